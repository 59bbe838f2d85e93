#include "Morvane/SkinEngine/CXMLNamedAttributes.h"

#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>

#include <memory>

namespace Morvane::AppEngine
{

namespace
{

// UTF-8 whatever the local code page is; the skin files announce UTF-8 and the rest of the
// framework handles 8-bit texts as UTF-8.
class CUTF8Text
{
public:
    explicit CUTF8Text(const XMLCh* text)
    {
        if (text != nullptr)
        {
            m_Text = std::make_unique<xercesc::TranscodeToStr>(text, "UTF-8");
        }
    }
    const char* Get() const
    {
        return m_Text != nullptr ? reinterpret_cast<const char*>(m_Text->str()) : nullptr;
    }

private:
    std::unique_ptr<xercesc::TranscodeToStr> m_Text;
};

} // namespace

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
