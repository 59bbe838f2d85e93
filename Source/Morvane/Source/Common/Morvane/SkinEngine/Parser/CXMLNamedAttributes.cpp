#include "Morvane/SkinEngine/Parser/CXMLNamedAttributes.h"

#include "Morvane/SkinEngine/Parser/CUTF8Text.h"

#include <xercesc/util/XMLException.hpp>

namespace Morvane::AppEngine
{

void CXMLNamedAttributes::SetXMLValue(const XMLCh* name, const XMLCh* value)
{
    if (name == nullptr)
    {
        return;
    }
    // The transcoder reports a text it cannot convert (a lone surrogate) by throwing; such a pair is
    // not stored, and no exception leaves the parser's boundary.
    try
    {
        const CUTF8Text utf8Name(name);
        const CUTF8Text utf8Value(value);
        SetValue(utf8Name.Get(), utf8Value.Get());
    }
    catch (const xercesc::XMLException&)
    {
    }
}

} // namespace Morvane::AppEngine
