/*
 * Runs one Xerces SAX2 reader per source and passes what it reports to the skin parser. Read pumps
 * the scan in pieces; each piece can call back into startElement and endElement, which convert
 * names and values to UTF-8 and hand them to the parser's element dispatch. Reader errors clear
 * the parser's good flag and are logged with their line and file. An element can lead to another
 * Read on this same object, so the members describe the innermost read and are put back when it
 * ends.
 */
#include "Morvane/SkinEngine/Parser/CSkinXMLReader.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/Parser/CUTF8Text.h"
#include "Morvane/SkinEngine/Parser/CXMLNamedAttributes.h"

#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{

// A UTF-8 text of the reader as a string; a text the transcoder refuses gives the empty string.
Core::CCharString ReaderTextToUTF8(const XMLCh* text)
{
    // Only XMLException is turned into the empty string; Xerces' OutOfMemoryException does not
    // derive from it and passes through.
    try
    {
        const CUTF8Text utf8(text);
        return Core::CCharString(utf8.Get());
    }
    catch (const xercesc::XMLException&)
    {
        return Core::CCharString();
    }
}

// Clamps instead of casting straight away, so a huge position cannot turn negative: 3000000000
// gives 2147483647.
std::int32_t ReaderPositionToInt32(XMLFileLoc value)
{
    return static_cast<std::int32_t>(std::min<XMLFileLoc>(value, 0x7fffffff));
}

} // namespace

// The result is the parser's overall state, not that of this source alone: a failure recorded
// before this read also makes it false. An exception leaves the result at false and clears the
// parser's flag as well.
bool CSkinXMLReader::Read(const xercesc::InputSource& source)
{
    xercesc::SAX2XMLReader* savedReader = m_CurrentReader;
    const xercesc::Locator* savedLocator = m_Locator;
    bool result = false;
    try
    {
        // Skin files are shared between users: the reader reads nothing but the file itself (no
        // external DTD, no external entity, over the network or not), and an entity bomb stops at
        // once. Internal entities still expand.
        xercesc::SecurityManager security;
        security.setEntityExpansionLimit(CSkinParser::kEntityExpansionLimit);
        // Declared after the security manager, to which it keeps a plain pointer, so that it is
        // destroyed first.
        const std::unique_ptr<xercesc::SAX2XMLReader> reader(
            xercesc::XMLReaderFactory::createXMLReader(xercesc::XMLPlatformUtils::fgMemoryManager));
        reader->setContentHandler(this);
        reader->setErrorHandler(this);
        reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &security);
        m_CurrentReader = reader.get();
        // Read piece by piece, so that a parse stopped by its budget reads no further: the rest of a
        // hostile file (a nesting a hundred thousand deep) is never scanned.
        xercesc::XMLPScanToken token;
        if (reader->parseFirst(source, token))
        {
            // The stop flag is tested between pieces, so the piece being scanned when the parser
            // stops still runs to its end.
            while (!m_Parser.m_Stopped && reader->parseNext(token))
            {
            }
        }
        if (m_Parser.m_Stopped)
        {
            // Ends a progressive scan that was left before the end of its source.
            reader->parseReset(token);
        }
        result = m_Parser.m_Ok;
    }
    catch (const xercesc::OutOfMemoryException&)
    {
        m_Parser.LogMessage(Core::IMessageLog::kError, "Out of memory");
        m_Parser.m_Ok = false;
    }
    catch (...)
    {
        m_Parser.LogMessage(Core::IMessageLog::kError, "Internal error");
        m_Parser.m_Ok = false;
    }
    // Reached on success and after either handler, as both swallow the exception. The reader was
    // local to the block above, so the member must not keep pointing to it.
    m_CurrentReader = savedReader;
    // The reader that owned the locator is gone.
    m_Locator = savedLocator;
    return result;
}

std::int32_t CSkinXMLReader::GetLine() const
{
    return m_Locator != nullptr ? ReaderPositionToInt32(m_Locator->getLineNumber()) : 0;
}

std::int32_t CSkinXMLReader::GetColumn() const
{
    return m_Locator != nullptr ? ReaderPositionToInt32(m_Locator->getColumnNumber()) : 0;
}

void CSkinXMLReader::startElement(const XMLCh*, const XMLCh*, const XMLCh* qualifiedName,
                                  const xercesc::Attributes& attributes)
{
    m_ElementName = ReaderTextToUTF8(qualifiedName);
    CXMLNamedAttributes table;
    for (XMLSize_t index = 0; index < attributes.getLength(); ++index)
    {
        table.SetXMLValue(attributes.getQName(index), attributes.getValue(index));
    }
    // A local copy, because the parser may start a nested read while it handles this element, and
    // that read overwrites m_ElementName.
    const Core::CCharString name(m_ElementName);
    m_Parser.StartElement(name, table);
}

void CSkinXMLReader::endElement(const XMLCh*, const XMLCh*, const XMLCh* qualifiedName)
{
    m_ElementName = ReaderTextToUTF8(qualifiedName);
    const Core::CCharString name(m_ElementName);
    m_Parser.EndElement(name);
}

void CSkinXMLReader::LogReaderMessage(int type, const char* prefix,
                                      const xercesc::SAXParseException& exception) const
{
    Core::CFilePath file(m_Parser.m_CurrentFile);
    file.MakeRelative(m_Parser.m_RootPath);
    Core::CCharString message;
    message.Format(prefix, static_cast<int>(ReaderPositionToInt32(exception.getLineNumber())));
    message.Append(ReaderTextToUTF8(exception.getMessage()));
    message.Append(" (");
    message.Append(file);
    message.Append(")");
    m_Parser.LogMessage(type, message);
}

void CSkinXMLReader::error(const xercesc::SAXParseException& exception)
{
    m_Parser.m_Ok = false;
    LogReaderMessage(Core::IMessageLog::kError, "line %d: ", exception);
}

// Returns normally, where the default handler of Xerces throws; the failure is thus logged with
// its line and does not end in Read's catch-all.
void CSkinXMLReader::fatalError(const xercesc::SAXParseException& exception)
{
    m_Parser.m_Ok = false;
    LogReaderMessage(Core::IMessageLog::kError, "Fatal error line %d: ", exception);
}

// Leaves the parser's good flag alone, so a warning does not fail the parse.
void CSkinXMLReader::warning(const xercesc::SAXParseException& exception)
{
    LogReaderMessage(Core::IMessageLog::kWarning, "%d: ", exception);
}

} // namespace Morvane::AppEngine
