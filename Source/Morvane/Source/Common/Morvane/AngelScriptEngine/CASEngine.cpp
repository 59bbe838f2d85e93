#include "Morvane/AngelScriptEngine/CASEngine.h"

#include "Morvane/AngelScriptEngine/CConfinedScriptFile.h"
#include "Morvane/AngelScriptEngine/CConfinedScriptFileSystem.h"
#include "Morvane/AngelScriptEngine/CScriptWatchdog.h"
#include "Morvane/AngelScriptEngine/GraphicsScriptBindings.h"
#include "Morvane/AngelScriptEngine/OpenGLScriptBindings.h"
#include "Morvane/AngelScriptEngine/detail/GenericStringCalls.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/RegularFile.h"
#include "Platform/AngelScriptJIT/AngelScriptJIT.h"

#include <angelscript.h>
#include <angelscript/datetime.h>
#include <angelscript/scriptany.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptbuilder.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scripthandle.h>
#include <angelscript/scriptmath.h>
#include <angelscript/scriptstdstring.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace AngelScript;

namespace Morvane::AngelScriptEngine
{

namespace
{

constexpr const char* kLocalScriptName = "_LocalScript_";
// The key of the engine's user data that points back to its wrapper.
constexpr asPWORD kWrapperUserData = 0x4D76;
// The library's exception text when a call would go deeper than its maximum call stack size.
constexpr const char* kStackOverflowException = "Stack overflow";

void PrepareLibraryOnce()
{
    // Before the first engine of the process; the library's own state goes at exit, or when the
    // plug-in that holds this code is unloaded. A static's destructor is tied to the module that
    // registered it; a bare atexit handler can outlive the module under some runtimes (the thread
    // sanitizer's, for one) and is then called into unmapped code.
    struct CLibraryPreparation
    {
        CLibraryPreparation() { asPrepareMultithread(); }
        ~CLibraryPreparation() { asUnprepareMultithread(); }
    };
    static const CLibraryPreparation preparation;
    (void)preparation;
}

std::string WorkingFolder()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof(buffer)) != nullptr ? std::string(buffer) : std::string("/");
}

// The path made absolute against the folder and normalised as written. A ".." above the root stays
// at the root, as the system takes it: a path that climbs higher than it goes down still names a
// file, and the text must not keep the climb.
std::string NormalisedScriptPath(const char* path, const std::string& folder)
{
    Core::CCharString text(path);
    if (!Core::CFilePath::IsAbsolute(text))
    {
        Core::CCharString joined(folder.c_str());
        Core::CFilePath::Append(joined, path);
        text = joined;
    }
    Core::CFilePath::Normalize(text);
    std::string normal = text.GetString();
    while (normal.compare(0, 3, "/..") == 0 && (normal.size() == 3 || normal[3] == '/'))
    {
        normal.erase(0, 3);
    }
    return normal.empty() ? std::string("/") : normal;
}

struct CScriptFileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Whether the library, catching the exception being raised now, would keep an object it must release
// (see kUnsafeCatchText): a variable in scope whose place an earlier variable of the same type, now out
// of scope, had. The place is what the context gives as a variable's address: the place itself for
// handles and values on the stack, the object an object variable's place holds otherwise; either is
// the same for two variables of one place. Variables are listed in the order they are declared.
bool CatchWouldLeak(asIScriptContext& context)
{
    for (asUINT level = 0; level < context.GetCallstackSize(); ++level)
    {
        // Frames without a function separate the states of nested runs; an exception is caught in the
        // innermost one only.
        if (context.GetFunction(level) == nullptr)
        {
            break;
        }
        std::set<std::pair<int, void*>> finished;
        const int count = context.GetVarCount(level);
        for (int index = 0; index < count; ++index)
        {
            const int typeId = context.GetVarTypeId(static_cast<asUINT>(index), level);
            void* place = context.GetAddressOfVar(static_cast<asUINT>(index), level);
            // Numbers hold nothing to release, and an empty object place nothing to leak.
            if ((typeId & asTYPEID_MASK_OBJECT) == 0 || place == nullptr)
            {
                continue;
            }
            const std::pair<int, void*> key(typeId, place);
            if (!context.IsVarInScope(static_cast<asUINT>(index), level))
            {
                finished.insert(key);
            }
            else if (finished.count(key) != 0)
            {
                return true;
            }
        }
    }
    return false;
}

// Does nothing: being a call, it is where the library stops a run that was asked to stop.
void CatchEntry(asIScriptGeneric*) {}

void BytecodeAddRef(ASScriptHolder* holder)
{
    holder->AddRef();
}

void BytecodeRelease(ASScriptHolder* holder)
{
    holder->Release();
}

} // namespace

// Makes a non-null log current for one call and puts the previous one back on every return path.
class CASEngine::CLogScope
{
public:
    CLogScope(CASEngine& engine, Core::IMessageLog* log)
        : m_Engine(engine), m_Previous(engine.m_MessageLog), m_Applied(log != nullptr)
    {
        if (m_Applied)
        {
            m_Engine.m_MessageLog = log;
        }
    }
    ~CLogScope()
    {
        if (m_Applied)
        {
            m_Engine.m_MessageLog = m_Previous;
        }
    }
    CLogScope(const CLogScope&) = delete;
    CLogScope& operator=(const CLogScope&) = delete;

private:
    CASEngine& m_Engine;
    Core::IMessageLog* m_Previous;
    bool m_Applied;
};

// One execution of a prepared context under the run budget. The outermost run on a context is
// registered with the watchdog while it executes; a nested run (its context's state pushed) counts
// against the run it is nested in, and an abort that stopped it is passed on to that run once the
// caller has popped the state (PassAbortOn), so that the whole run stops.
class CASEngine::CBudgetedRun
{
public:
    CBudgetedRun(CASEngine& engine, asIScriptContext& context, bool nested)
        : m_Engine(engine), m_Context(context), m_Nested(nested)
    {
    }
    // An abort can still reach the context between the end of Execute and the run's unregistering;
    // the library keeps it for the next run on the context, and only Unprepare clears it. Called after
    // the caller has read the results.
    ~CBudgetedRun()
    {
        // A run stopped otherwise (an exception that could not be caught safely) still holds the
        // objects of its frames: they go now, not at the next run.
        if (m_OverBudget || (!m_Nested && m_Outcome == asEXECUTION_ABORTED))
        {
            m_Context.Unprepare();
        }
    }
    CBudgetedRun(const CBudgetedRun&) = delete;
    CBudgetedRun& operator=(const CBudgetedRun&) = delete;

    int Execute()
    {
        if (m_Nested)
        {
            m_Outcome = m_Context.Execute();
            return m_Outcome;
        }
        m_Engine.m_LastRunTimeError.clear();
        {
            CScriptWatchdog::CRun run(m_Context, std::uint64_t(kRunTimeBudgetMilliseconds) * 1000000u);
            m_Outcome = m_Context.Execute();
            m_OverBudget = run.IsOverBudget();
        }
        if (m_OverBudget && m_Outcome == asEXECUTION_ABORTED)
        {
            int column = 0;
            const char* section = nullptr;
            const int line = m_Context.GetLineNumber(0, &column, &section);
            m_Engine.ReportStoppedRun(kRanTooLongText, section, line, column);
        }
        return m_Outcome;
    }

    // After the caller popped the state of a nested run.
    void PassAbortOn()
    {
        if (m_Nested && m_Outcome == asEXECUTION_ABORTED)
        {
            m_Context.Abort();
        }
    }

private:
    CASEngine& m_Engine;
    asIScriptContext& m_Context;
    bool m_Nested;
    int m_Outcome = asEXECUTION_UNINITIALIZED;
    bool m_OverBudget = false;
};

// --- CASScript

CASEngine::CASScript::CASScript(CASEngine& engine, asIScriptFunction* function)
    : m_Function(function), m_Engine(engine)
{
    m_Engine.m_Scripts.insert(this);
}

CASEngine::CASScript::~CASScript()
{
    m_Engine.m_Scripts.erase(this);
    Disconnect();
}

void CASEngine::CASScript::Disconnect()
{
    if (m_Function != nullptr)
    {
        m_Function->Release();
        m_Function = nullptr;
    }
}

bool CASEngine::CASScript::Execute(Core::IMessageLog* log)
{
    return Run(nullptr, 0, false, log);
}

bool CASEngine::CASScript::ExecuteWithResult(void* result, int typeId, Core::IMessageLog* log)
{
    return Run(result, typeId, true, log);
}

bool CASEngine::CASScript::Run(void* result, int typeId, bool withResult, Core::IMessageLog* log)
{
    CLogScope scope(m_Engine, log);
    asIScriptContext* context = m_Engine.GetContext();
    if (m_Function == nullptr || context == nullptr)
    {
        return false;
    }
    bool pushed = false;
    if (asGetActiveContext() == context)
    {
        if (context->PushState() < 0)
        {
            return false;
        }
        pushed = true;
    }
    bool succeeded = false;
    CBudgetedRun run(m_Engine, *context, pushed);
    if (context->Prepare(m_Function) >= 0 && run.Execute() == asEXECUTION_FINISHED)
    {
        if (!withResult)
        {
            succeeded = true;
        }
        else if (m_Function->GetReturnTypeId() == typeId)
        {
            succeeded = result == nullptr || typeId == 0 || m_Engine.CopyReturnValue(context, result, typeId);
        }
    }
    if (pushed)
    {
        context->PopState();
        run.PassAbortOn();
    }
    return succeeded;
}

// --- CASEngine

CASEngine::CASEngine() = default;

CASEngine::~CASEngine()
{
    Release();
}

void CASEngine::CollectGarbageStep()
{
    if (m_Engine != nullptr)
    {
        m_Engine->GarbageCollect(asGC_ONE_STEP, 1);
    }
}

void CASEngine::CollectGarbage()
{
    if (m_Engine != nullptr)
    {
        m_Engine->GarbageCollect(asGC_FULL_CYCLE, 1);
    }
}

bool CASEngine::Setup(Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    Release();
    PrepareLibraryOnce();
    m_RunTimeErrors = 0;

    m_Engine = asCreateScriptEngine(ANGELSCRIPT_VERSION);
    if (m_Engine == nullptr)
    {
        return false;
    }
    if (m_Engine->SetMessageCallback(asFUNCTION(MessageCallback), this, asCALL_CDECL) < 0)
    {
        return false;
    }
    m_Engine->SetUserData(this, kWrapperUserData);
    m_Engine->SetEngineProperty(asEP_AUTO_GARBAGE_COLLECT, 0);
    m_Engine->SetEngineProperty(asEP_ALLOW_UNSAFE_REFERENCES, 1);
    m_Engine->SetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES, 1);
    m_Engine->SetEngineProperty(asEP_OPTIMIZE_BYTECODE, 1);
    const int characterLiterals = m_Engine->SetEngineProperty(asEP_USE_CHARACTER_LITERALS, 1);
    m_Engine->SetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS, 1);
    // Registered get_/set_ methods are the properties scripts read and write (bmp.width, ctx.path). This
    // library version takes them so only in accessor mode 2; its default wants a "property" keyword
    // in every registered declaration.
    m_Engine->SetEngineProperty(asEP_PROPERTY_ACCESSOR_MODE, 2);
    // The depth budget of a run. The call stack is reserved that deep from the start because the
    // library grows it by a few frames at a time, which would make a first deep descent quadratic.
    m_Engine->SetEngineProperty(asEP_MAX_CALL_STACK_SIZE, kMaxCallStackDepth);
    m_Engine->SetEngineProperty(asEP_INIT_CALL_STACK_SIZE, kMaxCallStackDepth + 1);
    // The initialisers of a module's global variables are the skin's code too: BuildScripts runs them
    // on the wrapper's context, under the budget, instead of the build on a context of its own.
    m_Engine->SetEngineProperty(asEP_INIT_GLOBAL_VARS_AFTER_BUILD, 0);

    m_JITCompiler = new MvPlatform::asCJITCompiler(1);
    m_Engine->SetJITCompiler(m_JITCompiler);
    if (characterLiterals < 0)
    {
        return false;
    }

    RegisterStdString(m_Engine);
    RegisterScriptArray(m_Engine, true);
    RegisterStdStringUtils(m_Engine);
    RegisterScriptMath(m_Engine);
    // Skins are shared files: their scripts get file types of ours, which reach only the folders that
    // the skin's loader gives the file access, in place of the add-ons' unconfined ones.
    RegisterConfinedScriptFile(m_Engine, *m_FileAccess);
    // The filesystem type returns datetime values, so datetime comes first.
    RegisterScriptDateTime(m_Engine);
    RegisterConfinedScriptFileSystem(m_Engine, *m_FileAccess);
    RegisterScriptHandle(m_Engine);
    RegisterScriptAny(m_Engine);
    RegisterScriptDictionary(m_Engine);

    m_AnyHandleTypeId = m_Engine->GetTypeIdByDecl("any@");

    if (!RegisterBuiltInFunctions())
    {
        return false;
    }

    m_Context = m_Engine->CreateContext();
    if (m_Context == nullptr)
    {
        return false;
    }
    m_Context->SetExceptionCallback(asFUNCTION(ExceptionCallback), this, asCALL_CDECL);
    m_Engine->SetContextCallbacks(RequestContextCallback, ReturnContextCallback, this);
    m_ScriptBuilder = new CScriptBuilder();
    // The library's own reading of included files would open whatever a script names, a FIFO
    // included, and loops for ever on a path that climbs above the root.
    m_ScriptBuilder->SetIncludeCallback(IncludeCallback, this);
    return true;
}

bool CASEngine::RegisterBuiltInFunctions()
{
    using detail::CallMethod;
    using detail::EObject;
    asIScriptEngine* engine = m_Engine;
    // The functions that take script strings are called through the generic convention (see
    // GenericStringCalls.h): a script's local string may sit where a C++ object must not be read.
    engine->RegisterGlobalFunction("void print(const string &in)",
                                   asFunctionPtr(CallMethod<&CASEngine::Print, EObject::kAuxiliary>),
                                   asCALL_GENERIC, this);
    engine->RegisterGlobalFunction("double rand(double min=0,double max=1)", asMETHOD(CASEngine, Rand),
                                   asCALL_THISCALL_ASGLOBAL, this);
    engine->RegisterGlobalFunction((std::string("void ") + kCatchEntryName + "()").c_str(),
                                   asFUNCTION(CatchEntry), asCALL_GENERIC);
    // Scripts only receive bytecode handles from compile and compileEval: no factory.
    engine->RegisterObjectType("bytecode", 0, asOBJ_REF);
    engine->RegisterObjectBehaviour("bytecode", asBEHAVE_ADDREF, "void f()", asFUNCTION(BytecodeAddRef),
                                    asCALL_CDECL_OBJLAST);
    engine->RegisterObjectBehaviour("bytecode", asBEHAVE_RELEASE, "void f()", asFUNCTION(BytecodeRelease),
                                    asCALL_CDECL_OBJLAST);
    constexpr auto execText = static_cast<bool (CASEngine::*)(const std::string&)>(&CASEngine::Exec);
    constexpr auto evalText = static_cast<CScriptAny* (CASEngine::*)(const std::string&)>(&CASEngine::Eval);
    engine->RegisterGlobalFunction("bool exec(const string &in)",
                                   asFunctionPtr(CallMethod<execText, EObject::kAuxiliary>), asCALL_GENERIC,
                                   this);
    engine->RegisterGlobalFunction("bool exec(const bytecode &in)",
                                   asMETHODPR(CASEngine, Exec, (ASScriptHolder&), bool),
                                   asCALL_THISCALL_ASGLOBAL, this);
    engine->RegisterGlobalFunction("bytecode@ compile(const string &in)",
                                   asFunctionPtr(CallMethod<&CASEngine::Compile, EObject::kAuxiliary>),
                                   asCALL_GENERIC, this);
    engine->RegisterGlobalFunction("any@ eval(const string &in)",
                                   asFunctionPtr(CallMethod<evalText, EObject::kAuxiliary>), asCALL_GENERIC,
                                   this);
    engine->RegisterGlobalFunction("any@ eval(const bytecode &in)",
                                   asMETHODPR(CASEngine, Eval, (ASScriptHolder&), CScriptAny*),
                                   asCALL_THISCALL_ASGLOBAL, this);
    return engine->RegisterGlobalFunction(
               "bytecode@ compileEval(const string &in)",
               asFunctionPtr(CallMethod<&CASEngine::CompileEval, EObject::kAuxiliary>), asCALL_GENERIC,
               this) >= 0;
}

void CASEngine::Release()
{
    // Scripts still held by callers let go of their functions while the engine exists.
    for (CASScript* script : std::vector<CASScript*>(m_Scripts.begin(), m_Scripts.end()))
    {
        script->Disconnect();
    }
    if (m_Context != nullptr)
    {
        m_Context->Release();
        m_Context = nullptr;
    }
    if (m_Engine != nullptr)
    {
        m_Engine->ShutDownAndRelease();
        m_Engine = nullptr;
    }
    delete m_ScriptBuilder;
    m_ScriptBuilder = nullptr;
    delete m_JITCompiler;
    m_JITCompiler = nullptr;
    m_Module = nullptr;
    m_OpenGLRegistered = false;
    m_DrawingAPIRegistered = false;
    m_AnyHandleTypeId = 0;
    asThreadCleanup();
}

void CASEngine::MessageCallback(const asSMessageInfo* message, void* wrapper)
{
    auto* engine = static_cast<CASEngine*>(wrapper);
    Core::IMessageLog* log = engine->m_MessageLog;
    if (log == nullptr && message->type == asMSGTYPE_ERROR)
    {
        // At run time only errors are kept; the compiler's information lines around them are not.
        log = engine->ErrorLog();
        engine->m_LastRunTimeError = message->message != nullptr ? message->message : "";
    }
    if (log == nullptr)
    {
        return;
    }
    std::string text;
    if (message->type == asMSGTYPE_ERROR)
    {
        text = "Error: ";
    }
    else if (message->type == asMSGTYPE_WARNING)
    {
        text = "Warning: ";
    }
    text += message->message != nullptr ? message->message : "";
    if (message->section != nullptr && message->section[0] != '\0')
    {
        text += " in ";
        text += message->section;
        text += "(" + std::to_string(message->row) + ":" + std::to_string(message->col) + ")";
    }
    log->AddMessage(int(message->type), text.c_str(), 0);
}

void CASEngine::ExceptionCallback(asIScriptContext* context, void* wrapper)
{
    auto* engine = static_cast<CASEngine*>(wrapper);
    const char* exception = context->GetExceptionString();
    // The callback runs when the exception is raised; one that a script catches is not reported.
    if (context->WillExceptionBeCaught())
    {
        if (CatchWouldLeak(*context))
        {
            // The library still moves into the catch block; the stop takes effect at its first
            // statement, the catch entry call, where the frame is cleaned as that of any stopped run,
            // which releases what the try block held.
            int column = 0;
            const char* section = nullptr;
            const int line = context->GetExceptionLineNumber(&column, &section);
            engine->ReportStoppedRun(kUnsafeCatchText, section, line, column);
            context->Abort();
        }
        return;
    }
    int column = 0;
    const char* section = nullptr;
    const int line = context->GetExceptionLineNumber(&column, &section);
    // The library raises its stack overflow when a call would go past the depth budget.
    if (exception != nullptr && std::strcmp(exception, kStackOverflowException) == 0 &&
        context->GetCallstackSize() > asUINT(kMaxCallStackDepth))
    {
        engine->ReportStoppedRun(kCallStackTooDeepText, section, line, column);
        return;
    }
    Core::IMessageLog* log = engine->m_MessageLog;
    if (log == nullptr)
    {
        // A refused path wrote its error where the call is; its exception would say the same again.
        if (exception != nullptr && !engine->m_LastRunTimeError.empty() &&
            engine->m_LastRunTimeError == exception)
        {
            engine->m_LastRunTimeError.clear();
            return;
        }
        log = engine->ErrorLog();
    }
    if (log == nullptr)
    {
        return;
    }
    std::string text = "Exception: ";
    text += exception != nullptr ? exception : "";
    if (section != nullptr && section[0] != '\0')
    {
        text += " in ";
        text += section;
        text += "(" + std::to_string(line) + ":" + std::to_string(column) + ")";
    }
    log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
}

asIScriptContext* CASEngine::RequestContextCallback(asIScriptEngine* engine, void* wrapper)
{
    asIScriptContext* context = engine->CreateContext();
    if (context != nullptr)
    {
        context->SetExceptionCallback(asFUNCTION(ExceptionCallback), wrapper, asCALL_CDECL);
    }
    return context;
}

void CASEngine::ReturnContextCallback(asIScriptEngine*, asIScriptContext* context, void*)
{
    if (context != nullptr)
    {
        context->Release();
    }
}

void CASEngine::ReportStoppedRun(const char* text, const char* section, int line, int column)
{
    std::string message = text;
    if (section != nullptr && section[0] != '\0')
    {
        message += " in ";
        message += section;
        message += "(" + std::to_string(line) + ":" + std::to_string(column) + ")";
    }
    // Unlike other script errors, a stopped run is never silent: it is why the editor hesitated.
    if (m_MessageLog != nullptr || m_RunTimeLog != nullptr)
    {
        if (Core::IMessageLog* log = ErrorLog())
        {
            log->AddMessage(Core::IMessageLog::kError, message.c_str(), 0);
        }
    }
    else
    {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

Core::IMessageLog* CASEngine::ErrorLog()
{
    if (m_MessageLog != nullptr)
    {
        return m_MessageLog;
    }
    if (m_RunTimeLog == nullptr || m_RunTimeErrors > kMaxRunTimeErrors)
    {
        return nullptr;
    }
    if (++m_RunTimeErrors > kMaxRunTimeErrors)
    {
        m_RunTimeLog->AddMessage(Core::IMessageLog::kError, kRunTimeErrorsStoppedText, 0);
        return nullptr;
    }
    return m_RunTimeLog;
}

void CASEngine::StartNewSections()
{
    m_ScriptFiles.clear();
    m_IncludeDepth = 0;
}

int CASEngine::IncludeCallback(const char* include, const char* from, CScriptBuilder*, void* wrapper)
{
    auto* engine = static_cast<CASEngine*>(wrapper);
    // Relative to the including section's folder; a section named without one (text given from
    // memory) has the skin's folder.
    const std::string section = from != nullptr ? from : "";
    const std::size_t slash = section.rfind('/');
    const std::string folder = slash == std::string::npos ? engine->m_FileAccess->GetSkinFolder()
                               : slash == 0               ? std::string("/")
                                                          : section.substr(0, slash);
    return engine->AddScriptFileSection(include != nullptr ? include : "",
                                        folder.empty() ? WorkingFolder() : folder, from);
}

int CASEngine::AddScriptFileSection(const char* written, const std::string& folder, const char* from)
{
    const bool tooLong = std::strlen(written) > CScriptFileAccess::kMaxPathLength;
    const std::string path = tooLong ? std::string(written, 512) : NormalisedScriptPath(written, folder);
    const auto fail = [this, &path, from](const std::string& reason)
    {
        const std::string text = std::string(kScriptFileNotReadText) + path + "': " + reason;
        m_Engine->WriteMessage(from != nullptr ? from : path.c_str(), 0, 0, asMSGTYPE_ERROR, text.c_str());
        return -1;
    };
    if (tooLong)
    {
        return fail("path too long");
    }
    if (m_ScriptFiles.count(path) != 0)
    {
        return 0;
    }
    if (m_IncludeDepth >= kMaxIncludeDepth)
    {
        return fail("includes nested deeper than " + std::to_string(kMaxIncludeDepth));
    }
    std::string reason;
    const std::unique_ptr<std::FILE, CScriptFileCloser> file(
        Core::OpenRegularFileForReading(path.c_str(), reason));
    if (file == nullptr)
    {
        return fail(reason);
    }
    const long length = std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) : -1;
    if (length > kMaxScriptFileBytes)
    {
        return fail("larger than " + std::to_string(kMaxScriptFileBytes) + " bytes");
    }
    // A file that grows meanwhile is read as long as it was measured.
    std::string text(static_cast<std::size_t>(std::max(length, 0L)), '\0');
    std::rewind(file.get());
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    if (length < 0 || std::ferror(file.get()) != 0)
    {
        return fail("cannot read the file");
    }
    m_ScriptFiles.insert(path);
    const std::string code = WithCatchEntries(text.data(), text.size());
    // The section's own includes are read from inside the builder's call, one level deeper.
    ++m_IncludeDepth;
    const int result = m_ScriptBuilder->AddSectionFromMemory(path.c_str(), code.data(),
                                                             static_cast<unsigned>(code.size()), 0);
    --m_IncludeDepth;
    return result;
}

std::string CASEngine::WithCatchEntries(const char* code, std::size_t length) const
{
    const std::string call = std::string(" ::") + kCatchEntryName + "();";
    std::string result;
    result.reserve(length);
    bool afterCatch = false;
    std::size_t position = 0;
    while (position < length)
    {
        asUINT tokenLength = 0;
        const asETokenClass kind = m_Engine->ParseToken(code + position, length - position, &tokenLength);
        const std::size_t size = std::max<std::size_t>(tokenLength, 1);
        result.append(code + position, std::min(size, length - position));
        if (kind == asTC_KEYWORD)
        {
            const std::string_view token(code + position, size);
            if (afterCatch && token == "{")
            {
                result += call;
            }
            afterCatch = token == "catch";
        }
        else if (kind != asTC_WHITESPACE && kind != asTC_COMMENT)
        {
            afterCatch = false;
        }
        position += size;
    }
    return result;
}

asIScriptModule* CASEngine::EnsureModule()
{
    if (m_Module == nullptr && m_ScriptBuilder != nullptr && m_Engine != nullptr)
    {
        StartNewSections();
        if (m_ScriptBuilder->StartNewModule(m_Engine, "") >= 0)
        {
            m_Module = m_ScriptBuilder->GetModule();
        }
    }
    return m_Module;
}

bool CASEngine::StartModule(const char* moduleName, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    m_Module = nullptr;
    if (m_ScriptBuilder == nullptr || m_Engine == nullptr)
    {
        return false;
    }
    StartNewSections();
    if (m_ScriptBuilder->StartNewModule(m_Engine, moduleName != nullptr ? moduleName : "") < 0)
    {
        return false;
    }
    m_Module = m_ScriptBuilder->GetModule();
    return m_Module != nullptr;
}

bool CASEngine::AddScriptFile(const char* filePath, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    if (filePath == nullptr || EnsureModule() == nullptr)
    {
        return false;
    }
    return AddScriptFileSection(filePath, WorkingFolder(), nullptr) >= 0;
}

bool CASEngine::AddScriptSection(const char* sectionName, const char* code, Core::IMessageLog* log,
                                 int lineOffset)
{
    CLogScope scope(*this, log);
    if (code == nullptr || EnsureModule() == nullptr)
    {
        return false;
    }
    const std::string text = WithCatchEntries(code, std::strlen(code));
    return m_ScriptBuilder->AddSectionFromMemory(sectionName != nullptr ? sectionName : "", text.c_str(),
                                                 unsigned(text.size()), lineOffset) >= 0;
}

bool CASEngine::BuildScripts(Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    if (EnsureModule() == nullptr)
    {
        return false;
    }
    return m_ScriptBuilder->BuildModule() >= 0 && InitializeGlobals(*m_Module);
}

bool CASEngine::InitializeGlobals(asIScriptModule& module)
{
    // A build from inside a running script leaves the busy context alone; the library then uses one
    // of its own.
    if (m_Context == nullptr || m_Context->GetState() == asEXECUTION_ACTIVE)
    {
        return module.ResetGlobalVars(nullptr) >= 0;
    }
    int result = 0;
    bool overBudget = false;
    {
        CScriptWatchdog::CRun run(*m_Context, std::uint64_t(kRunTimeBudgetMilliseconds) * 1000000u);
        result = module.ResetGlobalVars(m_Context);
        overBudget = run.IsOverBudget();
    }
    if (overBudget)
    {
        if (result < 0)
        {
            int column = 0;
            const char* section = nullptr;
            const int line = m_Context->GetLineNumber(0, &column, &section);
            ReportStoppedRun(kRanTooLongText, section, line, column);
        }
        // An abort that came after the last initialiser must not stop the next run.
        m_Context->Unprepare();
    }
    return result >= 0;
}

bool CASEngine::RegisterGlobalProperty(const char* declaration, void* address, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    if (m_Engine == nullptr || declaration == nullptr)
    {
        return false;
    }
    return m_Engine->RegisterGlobalProperty(declaration, address) >= 0;
}

asIScriptFunction* CASEngine::CompileSnippet(const char* code, int returnTypeId, asIScriptModule* module,
                                             const char* sectionName, int line)
{
    std::string text = returnTypeId == 0 ? std::string("void")
                                         : std::string(m_Engine->GetTypeDeclaration(returnTypeId, true));
    text += " _LocalScript_() {\n";
    text += code != nullptr ? WithCatchEntries(code, std::strlen(code)) : std::string();
    // The closing ";" lets a last statement without its semicolon compile.
    text += "\n;}";

    asITypeInfo* returnType = nullptr;
    if ((returnTypeId & asTYPEID_MASK_OBJECT) != 0)
    {
        returnType = m_Engine->GetTypeInfoById(returnTypeId);
        if (returnType != nullptr)
        {
            returnType->AddRef();
        }
    }
    if (module == nullptr)
    {
        module = m_Engine->GetModule(kLocalScriptName, asGM_ALWAYS_CREATE);
    }
    if (returnType != nullptr)
    {
        returnType->Release();
    }
    if (module == nullptr)
    {
        return nullptr;
    }
    const char* section = sectionName != nullptr && sectionName[0] != '\0' ? sectionName : kLocalScriptName;
    asIScriptFunction* function = nullptr;
    // The wrapper adds one line in front of the code, so the code's first line is reported as line + 1.
    if (module->CompileFunction(section, text.c_str(), line - 1, 0, &function) < 0)
    {
        if (function != nullptr)
        {
            function->Release();
        }
        return nullptr;
    }
    return function;
}

CASEngine::CASScript* CASEngine::CompileScript(const char* code, Core::IMessageLog* log,
                                               const char* sectionName, int line)
{
    CLogScope scope(*this, log);
    if (m_Engine == nullptr || m_Context == nullptr)
    {
        return nullptr;
    }
    asIScriptModule* module = EnsureModule();
    if (module == nullptr)
    {
        return nullptr;
    }
    asIScriptFunction* function = CompileSnippet(code, 0, module, sectionName, line);
    return function != nullptr ? new CASScript(*this, function) : nullptr;
}

CASEngine::CASScript* CASEngine::CompileExpression(const char* code, int returnTypeId, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    if (m_Engine == nullptr || m_Context == nullptr)
    {
        return nullptr;
    }
    asIScriptModule* module = EnsureModule();
    if (module == nullptr)
    {
        return nullptr;
    }
    asIScriptFunction* function = CompileSnippet(code, returnTypeId, module, nullptr, 0);
    return function != nullptr ? new CASScript(*this, function) : nullptr;
}

bool CASEngine::CopyReturnValue(asIScriptContext* context, void* result, int typeId)
{
    if ((typeId & asTYPEID_OBJHANDLE) != 0)
    {
        void* object = context->GetReturnObject();
        *static_cast<void**>(result) = object;
        if (object != nullptr)
        {
            m_Engine->AddRefScriptObject(object, m_Engine->GetTypeInfoById(typeId));
        }
        return true;
    }
    if ((typeId & asTYPEID_MASK_OBJECT) != 0)
    {
        void* object = context->GetReturnObject();
        if (object == nullptr)
        {
            return false;
        }
        return m_Engine->AssignScriptObject(result, object, m_Engine->GetTypeInfoById(typeId)) >= 0;
    }
    void* address = context->GetAddressOfReturnValue();
    if (address == nullptr)
    {
        return false;
    }
    std::memcpy(result, address, std::size_t(m_Engine->GetSizeOfPrimitiveType(typeId)));
    return true;
}

asIScriptContext* CASEngine::ChooseContext(bool& pushed)
{
    pushed = false;
    asIScriptContext* context = asGetActiveContext();
    if (context == nullptr || context->GetEngine() != m_Engine)
    {
        // A script of another engine may be running; this engine's own context can then still be busy
        // further down the call stack.
        context = m_Context;
        if (context == nullptr || context->GetState() != asEXECUTION_ACTIVE)
        {
            return context;
        }
    }
    if (context->PushState() < 0)
    {
        return nullptr;
    }
    pushed = true;
    return context;
}

int CASEngine::RunSnippet(const char* code, void* result, int typeId)
{
    asIScriptModule* module = EnsureModule();
    if (module == nullptr)
    {
        return -1;
    }
    asIScriptFunction* function = CompileSnippet(code, typeId, module, nullptr, 0);
    if (function == nullptr)
    {
        return -1;
    }
    const int outcome = RunFunction(*function, result, typeId);
    function->Release();
    return outcome;
}

int CASEngine::RunFunction(asIScriptFunction& function)
{
    return RunFunction(function, nullptr, 0);
}

int CASEngine::RunFunction(asIScriptFunction& function, void* result, int typeId)
{
    if (m_Engine == nullptr)
    {
        return -1;
    }
    bool pushed = false;
    bool created = false;
    asIScriptContext* context = ChooseContext(pushed);
    if (context == nullptr && m_Context == nullptr)
    {
        context = m_Engine->CreateContext();
        created = context != nullptr;
    }
    int outcome = -1;
    if (context != nullptr)
    {
        {
            CBudgetedRun run(*this, *context, pushed);
            outcome = context->Prepare(&function);
            if (outcome >= 0)
            {
                outcome = run.Execute();
                if (outcome == asEXECUTION_FINISHED && result != nullptr && typeId != 0 &&
                    !CopyReturnValue(context, result, typeId))
                {
                    outcome = -1;
                }
            }
            if (pushed)
            {
                context->PopState();
                run.PassAbortOn();
            }
        }
        if (created)
        {
            context->Release();
        }
    }
    return outcome;
}

CASEngine* CASEngine::FromScriptEngine(asIScriptEngine* engine)
{
    return engine != nullptr ? static_cast<CASEngine*>(engine->GetUserData(kWrapperUserData)) : nullptr;
}

bool CASEngine::ExecuteString(const char* code, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    if (m_Engine == nullptr)
    {
        return false;
    }
    return RunSnippet(code, nullptr, 0) == asEXECUTION_FINISHED;
}

bool CASEngine::EvaluateString(const char* code, void* result, int typeId, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    if (m_Engine == nullptr)
    {
        return false;
    }
    return RunSnippet(code, result, typeId) == asEXECUTION_FINISHED;
}

bool CASEngine::RegisterGraphicsAPI(const char* apiName)
{
    if (apiName == nullptr || m_Engine == nullptr)
    {
        return false;
    }
    if (std::strcmp(apiName, "OpenGL") == 0)
    {
        if (!m_OpenGLRegistered)
        {
            m_OpenGLRegistered = true;
            RegisterOpenGLScriptBindings(m_Engine);
        }
        return m_OpenGLRegistered;
    }
    if (std::strcmp(apiName, "Mv::Graphics") == 0)
    {
        if (!m_DrawingAPIRegistered)
        {
            m_DrawingAPIRegistered = true;
            RegisterGraphicsScriptBindings(m_Engine, *m_FileAccess);
        }
        return m_DrawingAPIRegistered;
    }
    return false;
}

// --- Built-in script functions

void CASEngine::Print(const std::string& text)
{
    if (m_MessageLog != nullptr)
    {
        m_MessageLog->AddMessage(Core::IMessageLog::kInformation, text.c_str(), 0);
    }
    else if (!text.empty())
    {
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
}

double CASEngine::Rand(double min, double max)
{
    return m_RandomGenerator.RandomDouble(min, max);
}

bool CASEngine::Exec(const std::string& code)
{
    return RunSnippet(code.c_str(), nullptr, 0) == asEXECUTION_FINISHED;
}

bool CASEngine::Exec(ASScriptHolder& bytecode)
{
    return bytecode.Get().Execute(nullptr);
}

ASScriptHolder* CASEngine::Compile(const std::string& code)
{
    CASScript* script = CompileScript(code.c_str(), nullptr, nullptr, 0);
    return script != nullptr ? new ASScriptHolder(script) : nullptr;
}

std::string CASEngine::MakeExpressionBody(const std::string& text)
{
    if (text.find("return") != std::string::npos)
    {
        return text;
    }
    std::string expression = text;
    if (!expression.empty() && expression.back() == ';')
    {
        expression.pop_back();
    }
    return "return any(" + expression + ");";
}

CScriptAny* CASEngine::Eval(const std::string& code)
{
    CScriptAny* result = nullptr;
    if (RunSnippet(MakeExpressionBody(code).c_str(), &result, m_AnyHandleTypeId) != asEXECUTION_FINISHED)
    {
        return nullptr;
    }
    return result;
}

CScriptAny* CASEngine::Eval(ASScriptHolder& bytecode)
{
    CScriptAny* result = nullptr;
    if (!bytecode.Get().ExecuteWithResult(&result, m_AnyHandleTypeId, nullptr))
    {
        return nullptr;
    }
    return result;
}

ASScriptHolder* CASEngine::CompileEval(const std::string& code)
{
    CASScript* script = CompileExpression(MakeExpressionBody(code).c_str(), m_AnyHandleTypeId, nullptr);
    return script != nullptr ? new ASScriptHolder(script) : nullptr;
}

} // namespace Morvane::AngelScriptEngine
