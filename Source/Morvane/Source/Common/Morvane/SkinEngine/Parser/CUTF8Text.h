#pragma once

// A UTF-16 text of the XML reader as UTF-8, whatever the local code page is: skin files announce
// UTF-8 and the rest of the framework handles 8-bit texts as UTF-8. The XML platform must be
// initialised. Used by the parsing thread only.

#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLUTF8Transcoder.hpp>
#include <xercesc/util/XMLUni.hpp>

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
            m_Text = std::make_unique<xercesc::TranscodeToStr>(text, &m_Transcoder);
        }
    }

    // Null for a null source.
    const char* Get() const { return m_Text != nullptr ? reinterpret_cast<const char*>(m_Text->str()) : nullptr; }

private:
    // The transcoder the library hands out for the name "UTF-8", made directly: looking the name up
    // costs more than converting an attribute, and every attribute of every element comes here.
    xercesc::XMLUTF8Transcoder m_Transcoder{xercesc::XMLUni::fgUTF8EncodingString, kBlockSize};
    std::unique_ptr<xercesc::TranscodeToStr> m_Text;

    // What TranscodeToStr asks for by name; converting to UTF-8 does not use it.
    static constexpr XMLSize_t kBlockSize = 1024;
};

} // namespace Morvane::AppEngine
