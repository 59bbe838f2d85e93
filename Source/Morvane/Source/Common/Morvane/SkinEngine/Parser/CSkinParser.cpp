#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/RegularFile.h"
#include "Morvane/SkinEngine/Parser/XMLPlatform.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/TransService.hpp>

#include <cstdio>
#include <cstring>
#include <locale.h>

namespace Morvane::AppEngine
{

namespace
{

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
    m_Preprocessor.RegisterElements();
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
    m_Preprocessor.RegisterElements();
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
        const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text), std::strlen(text), "",
                                                false);
        result = m_Reader.Read(source);
    }
    EndParse();
    return result;
}

void CSkinParser::PrepareParse()
{
    m_RepeatParser.Clear();
    m_Preprocessor.Clear();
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
    m_Preprocessor.SetSystemVariables();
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
    m_Preprocessor.Clear();
    m_Variables.Clear();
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
            result = m_Reader.Read(source);
            --m_NestedFiles;
        }
    }
    m_CurrentFile = savedFile;
    SetFileVariables();
    return result;
}

} // namespace Morvane::AppEngine
