/*
 * Formats through a stream of its own, so the locale and precision set here affect no other
 * output.
 */
#include "Morvane/SkinEngine/Parser/DoubleToString.h"

#include <locale>
#include <sstream>

namespace Morvane::AppEngine
{

void DoubleToString(double value, Core::CCharString& out)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(20);
    stream << value;
    out = stream.str().c_str();
}

} // namespace Morvane::AppEngine
