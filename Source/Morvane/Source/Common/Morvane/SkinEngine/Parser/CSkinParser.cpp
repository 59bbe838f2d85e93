#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/RegularFile.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Serialization/CNamedAttributesSerializer.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/SkinEngine/Parser/CUTF8Text.h"
#include "Morvane/SkinEngine/Parser/CXMLNamedAttributes.h"
#include "Morvane/SkinEngine/Parser/XMLPlatform.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <cstring>
#include <locale.h>

namespace Morvane::AppEngine
{

namespace
{

constexpr char kVariableDelimiter = '$';

// Numbers in attributes and formulas read and print with a point whatever locale the host or the
// user set: the parse switches its own thread to the C locale and puts the thread's previous locale
// back at the end. The process-wide locale is never touched, since skins and scripted models parse
// on different threads at once and the host owns the global setting.
class CThreadCLocale
{
public:
    CThreadCLocale() : m_Previous(uselocale(CLocale())) {}
    ~CThreadCLocale() { uselocale(m_Previous); }
    CThreadCLocale(const CThreadCLocale&) = delete;
    CThreadCLocale& operator=(const CThreadCLocale&) = delete;

private:
    static locale_t CLocale()
    {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return locale;
    }

    locale_t m_Previous;
};

// A UTF-8 text of the reader as a string; a text the transcoder refuses gives the empty string.
Core::CCharString ToUTF8(const XMLCh* text)
{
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

std::int32_t ClampToInt32(XMLFileLoc value)
{
    return static_cast<std::int32_t>(std::min<XMLFileLoc>(value, 0x7fffffff));
}

// The reader's view of a file the parser opened itself, so that what is read is the regular file
// that was checked and not whatever the path names by the time the reader opens it. The file stays
// the caller's.
class CFileStream : public xercesc::BinInputStream
{
public:
    explicit CFileStream(std::FILE* file) : m_File(file) {}

    XMLFilePos curPos() const override { return m_Position; }
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        const std::size_t read = std::fread(toFill, 1, maxToRead, m_File);
        m_Position += read;
        return read;
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    std::FILE* m_File;
    XMLFilePos m_Position = 0;
};

class CFileSource : public xercesc::InputSource
{
public:
    CFileSource(std::FILE* file, const XMLCh* systemId) : xercesc::InputSource(systemId), m_File(file) {}

    xercesc::BinInputStream* makeStream() const override { return new CFileStream(m_File); }

private:
    std::FILE* m_File;
};

struct CFileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

// ---- construction and handlers ----

CSkinParser::CSkinParser(Core::IMessageLog* log)
    : m_Log(log), m_DefineParser(log), m_TemplateParser(kTemplateElement, kTemplateInnerContentElement, log),
      m_RepeatParser(kRepeatElement, nullptr, log)
{
    InitializeXMLPlatform();
    RegisterBuiltInElements();
}

CSkinParser::~CSkinParser()
{
    // Unfinished instances count against their templates: they go before the templates do.
    DeleteUnfinishedInstances();
}

bool CSkinParser::RegisterBeginHandler(const char* elementName, BeginHandler* handler)
{
    std::unique_ptr<BeginHandler> owned(handler);
    if (elementName == nullptr)
    {
        return false;
    }
    m_BeginHandlers.erase(Core::CCharString(elementName));
    if (owned != nullptr)
    {
        m_BeginHandlers.emplace(Core::CCharString(elementName), std::move(owned));
    }
    return true;
}

bool CSkinParser::RegisterEndHandler(const char* elementName, EndHandler* handler)
{
    std::unique_ptr<EndHandler> owned(handler);
    if (elementName == nullptr)
    {
        return false;
    }
    m_EndHandlers.erase(Core::CCharString(elementName));
    if (owned != nullptr)
    {
        m_EndHandlers.emplace(Core::CCharString(elementName), std::move(owned));
    }
    return true;
}

void CSkinParser::Reset()
{
    m_BeginHandlers.clear();
    m_EndHandlers.clear();
    RegisterBuiltInElements();
}

void CSkinParser::RegisterBuiltInElements()
{
    using Begin = Core::TArgReturnCommand<CSkinParser, bool, const Containers::IConstNamedAttributes&>;
    using End = Core::TReturnCommand<CSkinParser, bool>;
    RegisterBeginHandler(kIncludeElement, new Begin(this, &CSkinParser::BeginInclude));
    RegisterBeginHandler(kIncludeOnceElement, new Begin(this, &CSkinParser::BeginIncludeOnce));
    RegisterBeginHandler(kDefineElement, new Begin(this, &CSkinParser::BeginDefine));
    RegisterEndHandler(kDefineElement, new End(this, &CSkinParser::EndDefine));
    RegisterBeginHandler(kUndefineElement, new Begin(this, &CSkinParser::BeginUndefine));
    RegisterEndHandler(kUndefineElement, new End(this, &CSkinParser::EndUndefine));
    RegisterBeginHandler(kTemplateElement, new Begin(this, &CSkinParser::BeginTemplate));
    RegisterEndHandler(kTemplateElement, new End(this, &CSkinParser::EndTemplate));
    RegisterBeginHandler(kVariableElement, new Begin(this, &CSkinParser::BeginVariable));
    RegisterBeginHandler(kLocalVariableElement, new Begin(this, &CSkinParser::BeginLocalVariable));
    RegisterBeginHandler(kRepeatElement, new Begin(this, &CSkinParser::BeginRepeat));
    RegisterEndHandler(kRepeatElement, new End(this, &CSkinParser::EndRepeat));
}

bool CSkinParser::BeginDefine(const Containers::IConstNamedAttributes&)
{
    m_InDefine = true;
    return true;
}

bool CSkinParser::EndDefine()
{
    m_InDefine = false;
    return true;
}

bool CSkinParser::BeginUndefine(const Containers::IConstNamedAttributes&)
{
    m_InUndefine = true;
    return true;
}

bool CSkinParser::EndUndefine()
{
    m_InUndefine = false;
    return true;
}

bool CSkinParser::BeginTemplate(const Containers::IConstNamedAttributes& attributes)
{
    m_InTemplate = true;
    return m_TemplateParser.Begin(attributes);
}

bool CSkinParser::EndTemplate()
{
    m_TemplateParser.End();
    m_InTemplate = false;
    return true;
}

bool CSkinParser::CallBeginHandler(const char* name, const Containers::IConstNamedAttributes& attributes,
                                   bool* handled)
{
    *handled = false;
    const auto found = m_BeginHandlers.find(Core::CCharString(name));
    if (found != m_BeginHandlers.end())
    {
        *handled = true;
        return found->second->Execute(attributes);
    }
    Core::CCharString message("Skipping '");
    message.Append(name);
    message.Append("': unknown tag");
    LogMessage(Core::IMessageLog::kInformation, message);
    return true;
}

bool CSkinParser::CallEndHandler(const char* name, bool* handled)
{
    *handled = false;
    const auto found = m_EndHandlers.find(Core::CCharString(name));
    if (found != m_EndHandlers.end())
    {
        *handled = true;
        return found->second->Execute();
    }
    return true;
}

// ---- parsing ----

bool CSkinParser::ParseFile(const char* path)
{
    const CThreadCLocale locale;
    PrepareParse();
    bool result = false;
    if (path != nullptr)
    {
        Core::CFilePath file(path);
        file.Normalize();
        if (!file.IsAbsolute() && m_RootPath.GetLength() > 0)
        {
            Core::CCharString joined(m_RootPath);
            Core::CFilePath::Append(joined, file);
            file = joined;
        }
        m_RootPath.Attach(file.GetFolder());
        result = ReadFile(file);
    }
    EndParse();
    return result;
}

bool CSkinParser::ParseString(const char* text)
{
    const CThreadCLocale locale;
    PrepareParse();
    bool result = false;
    if (text != nullptr)
    {
        const xercesc::Locator* savedLocator = m_Locator;
        const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text), std::strlen(text), "",
                                                false);
        result = RunReader(source);
        // The reader that owned the locator is gone.
        m_Locator = savedLocator;
    }
    EndParse();
    return result;
}

void CSkinParser::PrepareParse()
{
    m_RepeatParser.Clear();
    ResetRepeatState();
    m_IncludedFiles.clear();
    m_RootSeen = false;
    m_InDefine = false;
    m_InUndefine = false;
    m_InTemplate = false;
    m_Depth = 0;
    m_DefinitionChain = 0;
    m_NestedFiles = 0;
    ResetBudget();
    m_Parsing = true;
    m_Ok = true;
    // After what callers put in, so that they cannot change them.
    SetSystemVariables();
}

void CSkinParser::ResetBudget()
{
    m_RecursiveFiles.clear();
    m_RecursiveTemplates.clear();
    m_ElementCount = 0;
    m_FileReads = 0;
    m_TextAllowance = static_cast<std::size_t>(kMaximumTextBytes);
    m_Nesting = 0;
    m_Stopped = false;
}

void CSkinParser::EndParse()
{
    m_Parsing = false;
    // A parse that stopped early leaves template calls open: their instances go before the templates
    // they replay.
    DeleteUnfinishedInstances();
    // An open recording's content and attributes go with it.
    m_Recorder.reset();
    m_RecorderData.reset();
    m_RecorderDepth = 0;
    m_DefineParser.Clear();
    m_TemplateParser.Clear();
    m_RepeatParser.Clear();
    ResetRepeatState();
    m_Variables.Clear();
    m_IncludedFiles.clear();
    m_LocalVariables.clear();
    m_RootSeen = false;
    m_InDefine = false;
    m_InUndefine = false;
    m_InTemplate = false;
    m_RootPath.Empty();
    m_Depth = 0;
    m_Nesting = 0;
}

void CSkinParser::DeleteUnfinishedInstances()
{
    for (IParsedTemplateInstance* instance : m_ElementStack)
    {
        delete instance;
    }
    m_ElementStack.clear();
    m_InstanceStack.clear();
}

void CSkinParser::ResetRepeatState()
{
    m_RepeatCount = 0;
    m_RepeatStart = 0;
    m_RepeatIndexList.Empty();
    m_RepeatIndexName.Empty();
    m_InRepeat = false;
}

void CSkinParser::SetFileVariables()
{
    Core::CCharString file(m_CurrentFile);
    file.ReplaceAll("\\", "/");
    Core::CCharString folder(Core::CFilePath::GetFolder(file), true);
    m_Variables.SetValue(kFileVariable, file);
    m_Variables.SetValue(kFolderVariable, folder);
}

bool CSkinParser::ReadFile(const char* path)
{
    const Core::CCharString savedFile(m_CurrentFile);
    const xercesc::Locator* savedLocator = m_Locator;
    Core::CFilePath file(path);
    file.Normalize();
    m_CurrentFile = file;
    SetFileVariables();
    bool result = false;
    if (m_RecursiveFiles.count(Core::CCharString(file)) != 0)
    {
        // Reported once, where the nesting bound was met.
        m_Ok = false;
    }
    else if (m_NestedFiles >= kMaximumNestedFiles)
    {
        Core::CCharString message(file);
        message.Append(": includes nested too deeply (the file includes itself)");
        LogMessage(Core::IMessageLog::kError, message);
        m_Ok = false;
        // A file including itself twice would meet this bound at every one of its 2^32 leaves: once
        // met, the file is never read again in this parse, and the reads around it end as they do.
        m_RecursiveFiles.insert(Core::CCharString(file));
    }
    else if (m_FileReads >= kMaximumFileReads)
    {
        Core::CCharString reason;
        reason.Format("the skin reads more than %d files", static_cast<int>(kMaximumFileReads));
        StopParse(reason);
    }
    else
    {
        ++m_FileReads;
        // Only a regular file is read, checked on the opened file: a FIFO or a device would block the
        // editor for ever, and takes the road of a missing file.
        std::unique_ptr<std::FILE, CFileCloser> opened;
        if (IsExistingFile(file))
        {
            opened.reset(Core::OpenRegularFileForReading(file));
        }
        if (opened == nullptr)
        {
            Core::CCharString message(file);
            message.Append(": file does not exist");
            LogMessage(Core::IMessageLog::kError, message);
        }
        else
        {
            // The path is UTF-8 whatever the local code page is.
            const xercesc::TranscodeFromStr systemId(reinterpret_cast<const XMLByte*>(file.GetString()),
                                                     static_cast<XMLSize_t>(file.GetLength()), "UTF-8");
            const CFileSource source(opened.get(), systemId.str());
            ++m_NestedFiles;
            result = RunReader(source);
            --m_NestedFiles;
        }
    }
    m_CurrentFile = savedFile;
    m_Locator = savedLocator;
    SetFileVariables();
    return result;
}

bool CSkinParser::RunReader(const xercesc::InputSource& source)
{
    xercesc::SAX2XMLReader* savedReader = m_CurrentReader;
    bool result = false;
    try
    {
        // Skin files are shared between users: the reader reads nothing but the file itself (no
        // external DTD, no external entity, over the network or not), and an entity bomb stops at
        // once. Internal entities still expand.
        xercesc::SecurityManager security;
        security.setEntityExpansionLimit(kEntityExpansionLimit);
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
            while (!m_Stopped && reader->parseNext(token))
            {
            }
        }
        if (m_Stopped)
        {
            reader->parseReset(token);
        }
        result = m_Ok;
    }
    catch (const xercesc::OutOfMemoryException&)
    {
        LogMessage(Core::IMessageLog::kError, "Out of memory");
        m_Ok = false;
    }
    catch (...)
    {
        LogMessage(Core::IMessageLog::kError, "Internal error");
        m_Ok = false;
    }
    m_CurrentReader = savedReader;
    return result;
}

// ---- reader callbacks ----

void CSkinParser::startElement(const XMLCh*, const XMLCh*, const XMLCh* qualifiedName,
                               const xercesc::Attributes& attributes)
{
    m_CurrentElementName = ToUTF8(qualifiedName);
    CXMLNamedAttributes table;
    for (XMLSize_t index = 0; index < attributes.getLength(); ++index)
    {
        table.SetXMLValue(attributes.getQName(index), attributes.getValue(index));
    }
    const Core::CCharString name(m_CurrentElementName);
    StartElement(name, table);
}

void CSkinParser::endElement(const XMLCh*, const XMLCh*, const XMLCh* qualifiedName)
{
    m_CurrentElementName = ToUTF8(qualifiedName);
    const Core::CCharString name(m_CurrentElementName);
    EndElement(name);
}

void CSkinParser::LogReaderMessage(int type, const char* prefix, const xercesc::SAXParseException& exception) const
{
    Core::CFilePath file(m_CurrentFile);
    file.MakeRelative(m_RootPath);
    Core::CCharString message;
    message.Format(prefix, static_cast<int>(ClampToInt32(exception.getLineNumber())));
    message.Append(ToUTF8(exception.getMessage()));
    message.Append(" (");
    message.Append(file);
    message.Append(")");
    LogMessage(type, message);
}

void CSkinParser::error(const xercesc::SAXParseException& exception)
{
    m_Ok = false;
    LogReaderMessage(Core::IMessageLog::kError, "line %d: ", exception);
}

void CSkinParser::fatalError(const xercesc::SAXParseException& exception)
{
    m_Ok = false;
    LogReaderMessage(Core::IMessageLog::kError, "Fatal error line %d: ", exception);
}

void CSkinParser::warning(const xercesc::SAXParseException& exception)
{
    LogReaderMessage(Core::IMessageLog::kWarning, "%d: ", exception);
}

std::int32_t CSkinParser::GetCurrentLine() const
{
    return m_Locator != nullptr ? ClampToInt32(m_Locator->getLineNumber()) : 0;
}

std::int32_t CSkinParser::GetCurrentColumn() const
{
    return m_Locator != nullptr ? ClampToInt32(m_Locator->getColumnNumber()) : 0;
}

// ---- dispatch ----

bool CSkinParser::StartElement(const char* name, Containers::INamedAttributes& attributes)
{
    if (!m_Parsing && m_Nesting == 0 && m_DefinitionChain == 0)
    {
        ResetBudget();
    }
    if (m_Stopped)
    {
        return false;
    }
    // The steps of a definition chain are one element: only the first one counts and nests.
    const bool counted = m_DefinitionChain == 0;
    if (counted)
    {
        if (m_Nesting >= kMaximumNesting)
        {
            Core::CCharString reason;
            reason.Format("the skin nests elements more than %d deep", static_cast<int>(kMaximumNesting));
            StopParse(reason);
            return false;
        }
        if (!ChargeElement())
        {
            return false;
        }
        ++m_Nesting;
    }
    const bool result = DispatchStart(name, attributes);
    m_Ok = m_Ok && result;
    return result;
}

bool CSkinParser::EndElement(const char* name)
{
    if (m_Stopped)
    {
        return false;
    }
    const bool counted = m_DefinitionChain == 0;
    const bool result = DispatchEnd(name);
    if (counted && m_Nesting > 0)
    {
        --m_Nesting;
    }
    m_Ok = m_Ok && result;
    return result;
}

// ---- budget ----

bool CSkinParser::ChargeElement()
{
    if (m_ElementCount >= kMaximumElements)
    {
        Core::CCharString reason;
        reason.Format("the skin expands to more than %lld elements",
                      static_cast<long long>(kMaximumElements));
        StopParse(reason);
        return false;
    }
    ++m_ElementCount;
    return true;
}

bool CSkinParser::ChargeText(std::size_t bytes)
{
    if (bytes > m_TextAllowance)
    {
        m_TextAllowance = 0;
        Core::CCharString reason;
        reason.Format("the skin expands to more than %lld bytes of text",
                      static_cast<long long>(kMaximumTextBytes));
        StopParse(reason);
        return false;
    }
    m_TextAllowance -= bytes;
    return true;
}

bool CSkinParser::SubstituteVariables(Containers::INamedAttributes& attributes)
{
    if (!Containers::SubstituteDelimitedNamesInAttributesWithin(m_Variables, attributes, kVariableDelimiter,
                                                                m_TextAllowance))
    {
        ChargeText(1);
        return false;
    }
    return true;
}

void CSkinParser::SubstituteParameters(const Containers::IConstNamedAttributes& parameters,
                                       Containers::INamedAttributes& attributes, char delimiter)
{
    // The parameters of an outermost element replayed outside a parse come before its start.
    if (!m_Parsing && m_Nesting == 0 && m_DefinitionChain == 0)
    {
        ResetBudget();
    }
    if (m_Stopped)
    {
        return;
    }
    if (!Containers::SubstituteDelimitedNamesInAttributesWithin(parameters, attributes, delimiter,
                                                                m_TextAllowance))
    {
        // The element that follows is refused: the parse has stopped.
        ChargeText(1);
    }
}

void CSkinParser::StopParse(const char* reason)
{
    if (m_Stopped)
    {
        return;
    }
    m_Stopped = true;
    m_Ok = false;
    Core::CFilePath file(m_CurrentFile);
    file.MakeRelative(m_RootPath);
    Core::CCharString message;
    message.Format("line %d: ", static_cast<int>(GetCurrentLine()));
    message.Append(reason);
    if (file.GetLength() > 0)
    {
        message.Append(" (");
        message.Append(file);
        message.Append(")");
    }
    LogMessage(Core::IMessageLog::kError, message);
}

bool CSkinParser::DispatchStart(const char* name, Containers::INamedAttributes& attributes)
{
    if (m_InRepeat)
    {
        m_RepeatParser.RecordElement(name, attributes);
        return true;
    }
    if (m_InDefine)
    {
        ++m_Depth;
        if (m_BeginHandlers.count(Core::CCharString(name)) != 0)
        {
            Core::CCharString message(name);
            message.Append(": you cannot redefine reserved elements. Please choose another name for your definition");
            LogMessage(Core::IMessageLog::kError, message);
            return false;
        }
        if (!SubstituteVariables(attributes))
        {
            return false;
        }
        m_DefineParser.Define(name, attributes);
        return true;
    }
    if (m_InTemplate)
    {
        m_TemplateParser.RecordElement(name, attributes);
        return true;
    }
    if (m_InUndefine)
    {
        ++m_Depth;
        m_DefineParser.Undefine(name);
        return true;
    }
    if (m_RootElementName.GetLength() > 0)
    {
        if (!m_RootSeen)
        {
            m_RootSeen = true;
            if (m_RootElementName != name)
            {
                Core::CCharString message("Invalid file: root element must be '");
                message.Append(m_RootElementName);
                message.Append("'");
                LogMessage(Core::IMessageLog::kError, message);
                return false;
            }
        }
        else if (m_RootElementName == name)
        {
            Core::CCharString message("Invalid file: '");
            message.Append(m_RootElementName);
            message.Append("' is reserved for root element");
            LogMessage(Core::IMessageLog::kError, message);
            return false;
        }
    }
    if (const char* baseType = m_DefineParser.Resolve(name, attributes))
    {
        return DispatchDefinedStart(name, baseType, attributes);
    }
    if (!SubstituteVariables(attributes))
    {
        return false;
    }
    if (IParsedTemplate* parsedTemplate = m_TemplateParser.GetTemplates().Find(name))
    {
        return CallTemplate(name, *parsedTemplate, attributes);
    }
    if (m_Recorder != nullptr && m_RecorderDepth >= 0)
    {
        ++m_RecorderDepth;
        m_Recorder->RecordElement(name, attributes);
        return true;
    }
    ++m_Depth;
    bool handled = false;
    return CallBeginHandler(name, attributes, &handled);
}

bool CSkinParser::DispatchDefinedStart(const char* name, const char* baseType,
                                       Containers::INamedAttributes& attributes)
{
    if (m_DefinitionChain >= kMaximumDefinitionChain)
    {
        Core::CCharString message(name);
        message.Append(": definition chain too long (cyclic definition)");
        LogMessage(Core::IMessageLog::kError, message);
        return false;
    }
    // The definition may go while its element is dispatched: the base type is copied.
    const Core::CCharString base(baseType);
    ++m_DefinitionChain;
    StartElement(base, attributes);
    --m_DefinitionChain;
    return true;
}

bool CSkinParser::DispatchDefinedEnd(const char* baseType)
{
    // The end of an element whose start stopped at the chain limit reaches nothing, as its start did.
    if (m_DefinitionChain >= kMaximumDefinitionChain)
    {
        return true;
    }
    const Core::CCharString base(baseType);
    ++m_DefinitionChain;
    EndElement(base);
    --m_DefinitionChain;
    return true;
}

bool CSkinParser::CallTemplate(const char* name, IParsedTemplate& parsedTemplate,
                               Containers::INamedAttributes& attributes)
{
    IParsedTemplateInstance* unfinished = nullptr;
    bool result = true;
    if (m_RecursiveTemplates.count(Core::CCharString(name)) != 0)
    {
        // Reported once, where the instance bound was met.
        result = false;
    }
    else if (parsedTemplate.GetInstancesCount() > kMaximumTemplateInstances)
    {
        // The text says 128 while the check allows 128 live instances: both are kept as users know them.
        Core::CCharString message("Recursion detected: '");
        message.Append(name);
        message.Append(" has been recursively instantiated more than 128 times.");
        LogMessage(Core::IMessageLog::kWarning, message);
        result = false;
        // A template calling itself twice would meet this bound at every leaf of its call tree: once
        // met, the template is called no more in this parse, and the calls around it end as they do.
        m_RecursiveTemplates.insert(Core::CCharString(name));
    }
    else
    {
        ++m_Depth;
        std::unique_ptr<IParsedTemplateInstance> instance(parsedTemplate.Instantiate(attributes, this));
        m_InstanceStack.push_back(nullptr);
        m_InstanceStack.push_back(instance.get());
        if (instance->Continue())
        {
            RemoveFromInstanceStack(instance.get());
        }
        else
        {
            // It stopped at its inner-content point: the calling element's children come next, and
            // its end tag finishes the replay.
            unfinished = instance.release();
        }
        --m_Depth;
        TrimLocalVariables();
    }
    m_ElementStack.push_back(unfinished);
    return result;
}

void CSkinParser::RemoveFromInstanceStack(IParsedTemplateInstance* instance)
{
    const auto found = std::find(m_InstanceStack.rbegin(), m_InstanceStack.rend(), instance);
    if (found == m_InstanceStack.rend())
    {
        return;
    }
    auto position = std::next(found).base();
    // The instance and the marker pushed before it.
    if (position != m_InstanceStack.begin() && *std::prev(position) == nullptr)
    {
        --position;
        m_InstanceStack.erase(position, position + 2);
    }
    else
    {
        m_InstanceStack.erase(position);
    }
}

void CSkinParser::EndTemplateCall()
{
    if (m_ElementStack.empty())
    {
        return;
    }
    std::unique_ptr<IParsedTemplateInstance> instance(m_ElementStack.back());
    m_ElementStack.pop_back();
    if (instance != nullptr)
    {
        instance->Continue();
        RemoveFromInstanceStack(instance.get());
    }
}

bool CSkinParser::DispatchEnd(const char* name)
{
    if (m_InRepeat && m_RepeatParser.RecordsEnd(name))
    {
        m_RepeatParser.RecordEnd(name);
        return true;
    }
    if (m_InTemplate && m_TemplateParser.RecordsEnd(name))
    {
        m_TemplateParser.RecordEnd(name);
        return true;
    }
    if (!m_InDefine && !m_InUndefine)
    {
        if (const char* baseType = m_DefineParser.GetBaseType(name))
        {
            return DispatchDefinedEnd(baseType);
        }
    }
    if (m_TemplateParser.GetTemplates().Find(name) != nullptr)
    {
        EndTemplateCall();
        return true;
    }
    if (m_Recorder != nullptr && m_RecorderDepth > 0)
    {
        --m_RecorderDepth;
        m_Recorder->RecordEnd(name);
        return true;
    }
    // Inside "DEFINE" and "UNDEFINE" only their own end reaches a handler.
    bool result = true;
    bool handled = false;
    if ((!m_InDefine || Core::CCharString::Equals(name, kDefineElement)) &&
        (!m_InUndefine || Core::CCharString::Equals(name, kUndefineElement)))
    {
        result = CallEndHandler(name, &handled);
    }
    --m_Depth;
    TrimLocalVariables();
    return result;
}

void CSkinParser::TrimLocalVariables()
{
    while (!m_LocalVariables.empty() && m_LocalVariables.back().m_OwnerDepth > m_Depth)
    {
        m_Variables.Remove(m_LocalVariables.back().m_Name);
        m_LocalVariables.pop_back();
    }
}

// ---- content recording and text expansion ----

void CSkinParser::BeginContentRecording(std::unique_ptr<Containers::CNamedAttributes> data)
{
    // A second begin changes nothing; its attributes go at once.
    if (m_Recorder != nullptr)
    {
        return;
    }
    m_Recorder = std::make_unique<CTemplateParser>("", "", nullptr);
    m_Recorder->CreateTemplate(kRecordedContentId, Containers::CNamedAttributes());
    m_RecorderData = std::move(data);
    m_RecorderDepth = 0;
}

IParsedTemplate* CSkinParser::EndContentRecording(std::unique_ptr<Containers::CNamedAttributes>* data)
{
    if (m_Recorder == nullptr)
    {
        if (data != nullptr)
        {
            data->reset();
        }
        return nullptr;
    }
    m_Recorder->End();
    IParsedTemplate* recorded = m_Recorder->GetTemplates().Detach(kRecordedContentId);
    m_Recorder.reset();
    if (data != nullptr)
    {
        *data = std::move(m_RecorderData);
    }
    m_RecorderData.reset();
    m_RecorderDepth = 0;
    return recorded;
}

void CSkinParser::ExpandText(const char* text, char** out)
{
    *out = nullptr;
    if (m_Stopped)
    {
        return;
    }
    // Only the innermost template call counts, with the repeats running inside it: the parameters of
    // the templates around that call are cut off by its marker.
    auto first = m_InstanceStack.begin();
    const auto marker = std::find(m_InstanceStack.rbegin(), m_InstanceStack.rend(), nullptr);
    if (marker != m_InstanceStack.rend())
    {
        first = marker.base();
    }
    // A script file is as shared as the skin: a name that stands for a long text, repeated, would
    // otherwise build gigabytes outside the budget.
    Core::CCharString expanded(text);
    for (auto instance = first; instance != m_InstanceStack.end(); ++instance)
    {
        if (!(*instance)->ExpandTextWithin(expanded, m_TextAllowance))
        {
            ChargeText(1);
            return;
        }
    }
    if (!Containers::SubstituteDelimitedNamesWithin(m_Variables, expanded, kVariableDelimiter, m_TextAllowance))
    {
        ChargeText(1);
        return;
    }
    *out = expanded.CreateCopy();
}

// ---- public state ----

bool CSkinParser::CPublicState::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool written = true;
    if ((m_Flags & kPaths) != 0)
    {
        written = stream.WriteString(kRootFilePathField, m_Parser.m_RootPath) && written;
        written = stream.WriteString(kCurrentFileField, m_Parser.m_CurrentFile) && written;
    }
    if ((m_Flags & kDefinitions) != 0)
    {
        written = stream.WriteObject(kDefinesField, m_Parser.m_DefineParser) && written;
    }
    if ((m_Flags & kTemplates) != 0)
    {
        written = stream.WriteObject(kTemplatesField, m_Parser.m_TemplateParser.GetTemplates()) && written;
    }
    if ((m_Flags & kVariables) != 0)
    {
        written = stream.WriteObject(kVariablesField, Serialization::CNamedAttributesSerializer(m_Parser.m_Variables)) &&
                  written;
    }
    return written;
}

bool CSkinParser::CPublicState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    bool read = true;
    if ((m_Flags & kPaths) != 0)
    {
        char* rootPath = nullptr;
        if (stream.ReadString(kRootFilePathField, rootPath))
        {
            m_Parser.m_RootPath.Attach(rootPath);
        }
        else
        {
            read = false;
        }
        char* currentFile = nullptr;
        if (stream.ReadString(kCurrentFileField, currentFile))
        {
            m_Parser.m_CurrentFile.Attach(currentFile);
        }
        else
        {
            read = false;
        }
    }
    if ((m_Flags & kDefinitions) != 0)
    {
        read = stream.ReadObject(kDefinesField, m_Parser.m_DefineParser) && read;
    }
    if ((m_Flags & kTemplates) != 0)
    {
        read = stream.ReadObject(kTemplatesField, m_Parser.m_TemplateParser.GetTemplates()) && read;
    }
    if ((m_Flags & kVariables) != 0)
    {
        Containers::CNamedAttributes variables;
        Serialization::CSerializableNamedAttributes serializable(variables);
        if (stream.ReadObject(kVariablesField, serializable))
        {
            m_Parser.m_Variables.Assign(variables);
        }
        else
        {
            read = false;
        }
    }
    return read || stream.IsIncremental();
}

} // namespace Morvane::AppEngine
