#pragma once

// The skin parser's glue to the Xerces-C SAX2 reader: it runs one reader per file or text read (nested
// for includes), turns the reader's element callbacks into the parser's element dispatch and its
// errors into messages of the parser's log, and answers where the reader is. Owned by one skin parser
// and called on that parser's thread only.

#include "Morvane/Core/CCharString.h"

#include <xercesc/sax2/DefaultHandler.hpp>

#include <cstdint>

XERCES_CPP_NAMESPACE_BEGIN
class SAX2XMLReader;
class InputSource;
XERCES_CPP_NAMESPACE_END

namespace Morvane::AppEngine
{

class CSkinParser;

class CSkinXMLReader : public xercesc::DefaultHandler
{
public:
    // The parser outlives its reader glue.
    explicit CSkinXMLReader(CSkinParser& parser) : m_Parser(parser) {}
    CSkinXMLReader(const CSkinXMLReader&) = delete;
    CSkinXMLReader& operator=(const CSkinXMLReader&) = delete;

    // Runs a new reader over the source until its end or until the parse stops; the reader and the
    // position of an enclosing read are restored afterwards. True when the parse is still good.
    bool Read(const xercesc::InputSource& source);

    // The element the reader reported last.
    const char* GetElementName() const { return m_ElementName; }
    // 0 without a reader.
    std::int32_t GetLine() const;
    std::int32_t GetColumn() const;

    void setDocumentLocator(const xercesc::Locator* locator) override { m_Locator = locator; }
    void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName,
                      const xercesc::Attributes& attributes) override;
    void endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName) override;
    void characters(const XMLCh*, XMLSize_t) override {}
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;
    void warning(const xercesc::SAXParseException& exception) override;
    void resetErrors() override {}
    void resetDocument() override {}

private:
    void LogReaderMessage(int type, const char* prefix, const xercesc::SAXParseException& exception) const;

    CSkinParser& m_Parser;
    xercesc::SAX2XMLReader* m_CurrentReader = nullptr;
    const xercesc::Locator* m_Locator = nullptr;
    Core::CCharString m_ElementName;
};

} // namespace Morvane::AppEngine
