#pragma once

// The reader of QSML, the markup of skin and model files. It reads a file or a text with the Xerces-C
// SAX2 reader, runs the preprocessor (variables, templates, definitions, includes, repeats, the root
// check) and hands every other element, with its final attributes, to the begin and end handlers that
// the model factory, the UI element handlers and the skin widget register. Messages go to the log given at
// construction. A parser is used by one thread at a time (the GUI thread for skins, a message-loop
// thread for scripted models); parsers on different threads share nothing but the XML platform,
// which the first parser sets up once. Skins are shared files: a parse works within a budget of
// elements, files, text and nesting, and one beyond it stops with one error in the log.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/SkinEngine/Parser/CDefineParser.h"
#include "Morvane/SkinEngine/Parser/CSkinPreprocessor.h"
#include "Morvane/SkinEngine/Parser/CSkinXMLReader.h"
#include "Morvane/SkinEngine/Parser/CTemplateParser.h"
#include "Morvane/SkinEngine/Parser/IParsedTemplate.h"
#include "Morvane/SkinEngine/Parser/IParserElementHandler.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace Morvane::AppEngine
{

class CSkinParser : public IParserElementHandler
{
public:
    // Receives the element's attributes after every expansion; false reports a failed element.
    using BeginHandler = Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>;
    using EndHandler = Core::TIReturnCommand<bool>;

    static constexpr const char* kTemplateElement = "TEMPLATE";
    static constexpr const char* kTemplateInnerContentElement = "TEMPLATE_INNER_CONTENT";
    static constexpr const char* kRepeatElement = "REPEAT";
    static constexpr const char* kDefineElement = "DEFINE";
    static constexpr const char* kUndefineElement = "UNDEFINE";
    static constexpr const char* kIncludeElement = "INCLUDE";
    static constexpr const char* kIncludeOnceElement = "INCLUDE_ONCE";
    static constexpr const char* kVariableElement = "VARIABLE";
    static constexpr const char* kLocalVariableElement = "LOCAL_VARIABLE";
    static constexpr const char* kFileAttribute = "file";
    static constexpr const char* kRecordedContentId = "RecordedContent";
    static constexpr const char* kRepeatTemplateId = "RepeatTemplate";
    static constexpr const char* kFileVariable = "_FILE_";
    static constexpr const char* kFolderVariable = "_DIR_";
    // A template with more live instances than this refuses a further call.
    static constexpr std::int32_t kMaximumTemplateInstances = 127;
    // Entity references a document may expand; an entity bomb stops at once.
    static constexpr unsigned kEntityExpansionLimit = 10000;
    // Definitions one element may pass through to reach a registered element; a longer chain can only
    // be a cycle (A based on B, B based on A), which fails the element.
    static constexpr std::int32_t kMaximumDefinitionChain = 64;
    // Files read inside one another; a deeper nesting can only be a file including itself.
    static constexpr std::int32_t kMaximumNestedFiles = 32;
    // The budget of one parse, over everything the preprocessor produces, far above what any real
    // skin needs: the elements it dispatches (read, replayed by templates and repeats, from every
    // included file), each repeat turn counting as one, and the bytes of the attribute texts they carry
    // and that substitutions build. A skin beyond it stops with one error, whatever feature fans out.
    static constexpr std::int64_t kMaximumElements = 1000000;
    static constexpr std::int64_t kMaximumTextBytes = 64 * 1024 * 1024;
    // Reading a file costs far more than an element: the files a parse reads (includes of includes)
    // have their own count.
    static constexpr std::int32_t kMaximumFileReads = 10000;
    // Elements open inside one another, counted across includes and the replays of templates and
    // repeats; the replays recurse, so this also bounds the stack a parse takes.
    static constexpr std::int32_t kMaximumNesting = 256;

    // A view of a parser's state that a second parser reads to continue with the first one's paths,
    // templates and variables (sub-skins, collection items). It neither owns nor copies the parser.
    class CPublicState : public virtual Serialization::ISerializable
    {
    public:
        enum EFlags
        {
            kPaths = 1,
            kVariables = 2,
            kTemplates = 4,
            kDefinitions = 8
        };
        static constexpr const char* kRootFilePathField = "rootFilePath";
        static constexpr const char* kCurrentFileField = "currentFile";
        static constexpr const char* kDefinesField = "defines";
        static constexpr const char* kTemplatesField = "templates";
        static constexpr const char* kVariablesField = "variables";

        CPublicState(CSkinParser& parser, int flags) : m_Parser(parser), m_Flags(flags) {}

        // True when every write succeeded.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        // Paths are taken only when read, definitions and templates are added (a name already present
        // keeps its entry), variables replace the parser's table. True when every read succeeded, or on an
        // incremental stream.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    private:
        CSkinParser& m_Parser;
        int m_Flags;
    };

    // The log must not be null; it is not owned.
    explicit CSkinParser(Core::IMessageLog* log);
    CSkinParser(const CSkinParser&) = delete;
    CSkinParser& operator=(const CSkinParser&) = delete;
    ~CSkinParser() override;

    // The name the first element must have; empty for no check.
    void SetRootElementName(const char* name) { m_RootElementName = name; }
    // Sets a text variable for the next parse, or for the rest of the running one; the value is
    // copied. The system variables are set at the start of each parse and so win over these.
    void AddDefine(const char* name, const char* value) { m_Variables.SetValue(name, value); }
    // The parser owns the handler from now on and deletes one registered before under that name. With a
    // null name the handler is deleted at once and the result is false.
    bool RegisterBeginHandler(const char* elementName, BeginHandler* handler);
    bool RegisterEndHandler(const char* elementName, EndHandler* handler);
    // Deletes every handler and registers the built-in elements again (the preprocessor's eight);
    // variables, definitions and templates stay.
    void Reset();
    void SetRootPath(const char* path) { m_RootPath = path; }
    const char* GetRootPath() const { return m_RootPath; }
    // Owned by the caller.
    CPublicState* CreatePublicState(int flags) { return new CPublicState(*this, flags); }

    // A relative path is taken against the root path, and the file's folder becomes the root path.
    bool ParseFile(const char* path);
    // False for a null text; the current file is not changed.
    bool ParseString(const char* text);

    // Element dispatch, fed by the XML reader and by template replays.
    bool StartElement(const char* name, Containers::INamedAttributes& attributes) override;
    bool EndElement(const char* name) override;
    // handled receives whether a handler is registered for the name.
    virtual bool CallBeginHandler(const char* name, const Containers::IConstNamedAttributes& attributes, bool* handled);
    virtual bool CallEndHandler(const char* name, bool* handled);

    // The element the XML reader reported last (replayed elements do not change it).
    const char* GetCurrentElementName() const { return m_Reader.GetElementName(); }
    // Empty while parsing a text, unless a public state set it.
    const char* GetCurrentFilePath() const { return m_CurrentFile; }
    // 0 without a reader.
    std::int32_t GetCurrentLine() const { return m_Reader.GetLine(); }
    std::int32_t GetCurrentColumn() const { return m_Reader.GetColumn(); }
    const Containers::CNamedAttributes& GetVariables() const { return m_Variables; }

    // Called by a begin handler that needs the raw elements inside its element, with the attributes it
    // wants back at the end (or null); while a recording is open it does nothing and deletes them. Its
    // end handler then calls EndContentRecording, which hands back the attributes and the recorded
    // children (owned by the caller), or nulls without a recording. A parse that ends with a recording
    // open deletes both.
    void BeginContentRecording(std::unique_ptr<Containers::CNamedAttributes> data);
    IParsedTemplate* EndContentRecording(std::unique_ptr<Containers::CNamedAttributes>* data);

    // The text with the parameters of the innermost template call (and of the repeats inside it) and
    // then the variables replaced; out receives an array-new text. What the replacements produce is
    // charged to the parse's text budget: past it, or once the parse has stopped, out receives null
    // and the parse stops with its one error.
    void ExpandText(const char* text, char** out);
    // Replayed elements take their parameters through the parse's text budget.
    void SubstituteParameters(const Containers::IConstNamedAttributes& parameters,
                              Containers::INamedAttributes& attributes, char delimiter) override;

    // Attribute services for handlers. A number attribute is a decimal number or a constant formula;
    // neither logs an error with the current line and gives false. An absent or empty integer
    // attribute gives 0; an absent or empty double attribute leaves the value as it is.
    bool ReadIntAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, std::int32_t& out);
    bool ReadDoubleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, double& value);
    // An integral value within the 32-bit range as an integer, any other value as DoubleToString does.
    static void NumberToText(double value, Core::CCharString& out);
    // An existing regular file (no folder, FIFO or device); the answer for a path is asked once and kept
    // for the parser's life.
    bool IsExistingFile(const char* path);
    // File attributes, resolved against the root path, as array-new texts or null. GetFileAttribute:
    // the attribute name + suffix, else the attribute name with insertText put before the extension.
    // GetJoinedFileAttribute: the attribute named by all parts. FindFileWithSuffixes: for ever shorter
    // prefixes of the parts, the prefix's attribute with the remaining parts put before the extension,
    // when that file exists. FindStateFile ("image", "_hover"): image_hover as given, else image with
    // "_hover" inserted, else image itself, each when its file exists. FindCompanionFile: the same
    // search with the extra parts ("_mask") appended.
    char* GetFileAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, const char* suffix,
                           const char* insertText) const;
    char* GetJoinedFileAttribute(const Containers::IConstNamedAttributes& attributes,
                                 const std::vector<const char*>& parts) const;
    char* FindFileWithSuffixes(const Containers::IConstNamedAttributes& attributes,
                               const std::vector<const char*>& parts);
    char* FindStateFile(const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts);
    char* FindCompanionFile(const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts,
                            const std::vector<const char*>& extraParts);

private:
    // The SAX glue and the preprocessor elements work on the parse's state.
    friend class CSkinXMLReader;
    friend class CSkinPreprocessor;

    using BeginHandlers = std::unordered_map<Core::CCharString, std::unique_ptr<BeginHandler>,
                                             CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;
    using EndHandlers = std::unordered_map<Core::CCharString, std::unique_ptr<EndHandler>,
                                           CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;
    struct CLocalVariable
    {
        std::int32_t m_OwnerDepth;
        Core::CCharString m_Name;
    };

    void PrepareParse();
    void EndParse();
    void DeleteUnfinishedInstances();
    bool ReadFile(const char* path);
    void SetFileVariables();

    // Counts one element or one repeat turn; false, the parse stopped, past the budget. The texts are
    // counted where the variables and parameters are put into them.
    bool ChargeElement();
    // False, the parse stopped as ChargeElement stops it, when that many more elements would pass the
    // budget: a repeat whose turns cannot all fit is refused before its first turn. Nothing is counted.
    bool CanChargeElements(std::int64_t elements);
    bool ChargeText(std::size_t bytes);
    bool SubstituteVariables(Containers::INamedAttributes& attributes);
    // Logs the reason with the file and line where the budget ran out, once, and stops the parse.
    void StopParse(const char* reason);
    // A fresh budget for each parse, and for each outermost element replayed into the parser outside a
    // parse (collection items).
    void ResetBudget();
    bool DispatchStart(const char* name, Containers::INamedAttributes& attributes);
    bool DispatchEnd(const char* name);
    bool DispatchDefinedStart(const char* name, const char* baseType, Containers::INamedAttributes& attributes);
    bool DispatchDefinedEnd(const char* baseType);
    bool CallTemplate(const char* name, IParsedTemplate& parsedTemplate, Containers::INamedAttributes& attributes);
    void EndTemplateCall();
    void RemoveFromInstanceStack(IParsedTemplateInstance* instance);
    void TrimLocalVariables();

    void LogMessage(int type, const char* text) const { m_Log->AddMessage(type, text, 0); }
    bool ReadNumberFormula(const char* text, double& value) const;
    char* ResolvedFileAttribute(const Containers::IConstNamedAttributes& attributes, const char* name) const;

    std::unordered_map<Core::CCharString, bool, CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>
        m_ExistingFiles;
    BeginHandlers m_BeginHandlers;
    EndHandlers m_EndHandlers;
    Core::IMessageLog* m_Log;
    bool m_Ok = true;
    bool m_RootSeen = false;
    CDefineParser m_DefineParser;
    CTemplateParser m_TemplateParser;
    CTemplateParser m_RepeatParser;
    bool m_InRepeat = false;
    std::unique_ptr<CTemplateParser> m_Recorder;
    std::unique_ptr<Containers::CNamedAttributes> m_RecorderData;
    std::int32_t m_RecorderDepth = 0;
    bool m_InDefine = false;
    bool m_InUndefine = false;
    bool m_InTemplate = false;
    Containers::CNamedAttributes m_Variables;
    Core::CCharString m_RootElementName;
    Core::CCharString m_CurrentFile;
    Core::CCharString m_RootPath;
    // One entry per open template call element: its unfinished instance (owned here) or null.
    std::deque<IParsedTemplateInstance*> m_ElementStack;
    // Running template and repeat instances, not owned; a template call pushes a null marker first.
    std::vector<IParsedTemplateInstance*> m_InstanceStack;
    std::deque<CLocalVariable> m_LocalVariables;
    std::int32_t m_Depth = 0;
    std::int32_t m_DefinitionChain = 0;
    std::int32_t m_NestedFiles = 0;
    bool m_Parsing = false;
    // Files and templates that met their recursion bound in this parse.
    std::set<Core::CCharString> m_RecursiveFiles;
    std::set<Core::CCharString> m_RecursiveTemplates;
    // The running parse's budget: elements dispatched, files read, text bytes still allowed, elements
    // open. Once spent the parse is stopped: the reader reads no further and every dispatch is refused.
    std::int64_t m_ElementCount = 0;
    std::int32_t m_FileReads = 0;
    std::size_t m_TextAllowance = static_cast<std::size_t>(kMaximumTextBytes);
    std::int32_t m_Nesting = 0;
    bool m_Stopped = false;
    CSkinXMLReader m_Reader{*this};
    CSkinPreprocessor m_Preprocessor{*this};
};

} // namespace Morvane::AppEngine
