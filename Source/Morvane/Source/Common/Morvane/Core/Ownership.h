#pragma once

namespace Morvane::Core
{

// Whether a holder handed an object takes it over (and deletes it with itself) or only uses it while
// its creator keeps it alive. Where an object goes in through a plain pointer, this type says which,
// in place of a number or a flag.
enum class Ownership
{
    Borrowed,
    Owned,
};

} // namespace Morvane::Core
