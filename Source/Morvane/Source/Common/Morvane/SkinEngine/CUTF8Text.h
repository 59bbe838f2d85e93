#pragma once

// A UTF-16 text of the XML reader as UTF-8, whatever the local code page is: skin files announce
// UTF-8 and the rest of the framework handles 8-bit texts as UTF-8. The XML platform must be
// initialised. Used by the parsing thread only.

#include <xercesc/util/TransService.hpp>

#include <memory>

namespace Morvane::AppEngine
{

class CUTF8Text
{
public:
    // The transcoder reports a text it cannot convert (a lone surrogate) by throwing
    // xercesc::XMLException; the caller decides what such a text means.
    explicit CUTF8Text(const XMLCh* text)
    {
        if (text != nullptr)
        {
            m_Text = std::make_unique<xercesc::TranscodeToStr>(text, "UTF-8");
        }
    }

    // Null for a null source.
    const char* Get() const { return m_Text != nullptr ? reinterpret_cast<const char*>(m_Text->str()) : nullptr; }

private:
    std::unique_ptr<xercesc::TranscodeToStr> m_Text;
};

} // namespace Morvane::AppEngine
