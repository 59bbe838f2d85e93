#pragma once

#include <string>
#include <vector>

namespace Morvane::Runtime
{
class IConstDynamicObjectsDictionary;
}

namespace Morvane::AppEngine
{

// The names of a dictionary's entries in its own order, copied, so that a walk over them may change
// the dictionary (or one that shares its entries). Null names are left out. Runs on the dictionary's
// thread.
std::vector<std::string> NamesOf(const Runtime::IConstDynamicObjectsDictionary& dictionary);

} // namespace Morvane::AppEngine
