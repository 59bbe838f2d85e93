#pragma once

// One AngelScript engine with the framework's fixed configuration: the standard add-ons, one reused
// context, a current module filled through the script builder, compiler messages and script
// exceptions written to the current message log, loose code snippets compiled into callable scripts,
// and execution that also works from inside a running script. Every engine offers scripts the
// built-in functions print, rand, exec, compile, eval, compileEval and the type "bytecode"; the drawing
// interface ("Mv::Graphics") and the OpenGL binding ("OpenGL") are registered on request.
//
// Every run is under a budget, because the scripts come with skins that users share: a run that takes
// longer than the time budget is aborted by the process's script watchdog (CScriptWatchdog), and a
// call stack deeper than the depth budget raises the library's stack overflow; either ends the run
// with one error naming where the script stopped, in the current log, else in the run-time log, or on
// standard error without either.
//
// The application script engine of a skin model owns one. A wrapper and its scripts are used by one
// thread at a time, the thread that builds and runs the owning skin model; no lock is taken. Only the
// watchdog's thread touches the wrapper's contexts besides, to abort a run that is over its budget.

#include "Morvane/AngelScriptEngine/CScriptFileAccess.h"
#include "Morvane/AngelScriptEngine/IASScript.h"
#include "Morvane/Core/CRandomGenerator.h"
#include "Morvane/Core/IMessageLog.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace AngelScript
{
class asIScriptEngine;
class asIScriptContext;
class asIScriptModule;
class asIScriptFunction;
class CScriptBuilder;
class CScriptAny;
struct asSMessageInfo;
} // namespace AngelScript

namespace MvPlatform
{
class asCJITCompiler;
}

namespace Morvane::AngelScriptEngine
{

class CASEngine
{
public:
    // A snippet compiled by an engine. It must not outlive its engine's set-up: a new Setup or a
    // Release of the engine disconnects it, and it then runs nothing and answers false.
    class CASScript : public IASScript
    {
    public:
        CASScript(CASEngine& engine, AngelScript::asIScriptFunction* function);
        ~CASScript() override;
        CASScript(const CASScript&) = delete;
        CASScript& operator=(const CASScript&) = delete;

        bool Execute(Core::IMessageLog* log) override;
        bool ExecuteWithResult(void* result, int typeId, Core::IMessageLog* log) override;

        AngelScript::asIScriptFunction* GetFunction() const { return m_Function; }

    private:
        friend class CASEngine;
        bool Run(void* result, int typeId, bool withResult, Core::IMessageLog* log);
        void Disconnect();

        AngelScript::asIScriptFunction* m_Function;
        CASEngine& m_Engine;
    };

    // The budget of one run, nested runs (exec, eval, a compiled snippet run from a script) included.
    static constexpr int kRunTimeBudgetMilliseconds = 250;
    static constexpr int kMaxCallStackDepth = 10000;
    // What a stopped run reports, followed by " in " section "(" line ":" column ")".
    static constexpr const char* kRanTooLongText = "script stopped: ran longer than 250 ms";
    static constexpr const char* kCallStackTooDeepText = "script stopped: call stack deeper than 10000";
    // The script library (2.35.1) cannot catch an exception in a try block that declares a variable in
    // the place an earlier, finished variable of the same type had: the object of that variable is
    // never released, and a script repeating it ends the host on the library's reference-count
    // assertion. Such a catch stops the run instead, as an uncaught exception does, and says why.
    static constexpr const char* kUnsafeCatchText =
        "script stopped: this exception cannot be caught safely (the script library would keep a variable "
        "of the try block that reuses the place of an earlier one); a function of its own for the try "
        "block avoids it";
    // The name of the empty function that every catch block of the engine's code calls first (see
    // WithCatchEntries); a script must not declare it.
    static constexpr const char* kCatchEntryName = "__mv_catch_entry";
    // Script files (a SCRIPT element's file and every #include) are read by the wrapper, never by the
    // library, and only as regular files: an include chain deeper than this, or a file larger than
    // this, is refused with kScriptFileNotReadText and the reason.
    static constexpr int kMaxIncludeDepth = 32;
    static constexpr long kMaxScriptFileBytes = 16 * 1024 * 1024;
    static constexpr const char* kScriptFileNotReadText = "Failed to open script file '";
    static constexpr int kMaxRunTimeErrors = 100;
    static constexpr const char* kRunTimeErrorsStoppedText =
        "Error: further script errors are not reported until the scripts are loaded again";

    CASEngine();
    virtual ~CASEngine();
    CASEngine(const CASEngine&) = delete;
    CASEngine& operator=(const CASEngine&) = delete;

    virtual void CollectGarbageStep();
    virtual void CollectGarbage();

    // Starts over from a fresh engine; false when any step of the configuration fails.
    bool Setup(Core::IMessageLog* log);
    void Release();

    void SetMessageLog(Core::IMessageLog* log) { m_MessageLog = log; }
    Core::IMessageLog* GetMessageLog() const { return m_MessageLog; }
    // The log of the errors of runs made while no log is current (a skin's actions and callbacks as the
    // user works): script exceptions, compiler errors of code run as text, refused paths and stopped
    // runs, each once. A refused path is reported by its error alone, without the exception that
    // follows it. At most kMaxRunTimeErrors per set-up, then kRunTimeErrorsStoppedText once: a skin that
    // fails on every timer tick must not fill the memory. Kept across set-ups; may be null.
    void SetRunTimeLog(Core::IMessageLog* log) { m_RunTimeLog = log; }
    AngelScript::asIScriptEngine* GetScriptEngine() const { return m_Engine; }
    AngelScript::asIScriptContext* GetContext() const { return m_Context; }
    AngelScript::asIScriptModule* GetModule() const { return m_Module; }

    bool StartModule(const char* moduleName, Core::IMessageLog* log);
    // Adds the file's text as a section named by the file's absolute path. Its #include lines, and
    // those of every section, name files relative to the including section's folder (a section named
    // without one: the skin's folder), or absolute ones; ".." is taken as written, and above the
    // root it stays at the root. A file already added to the module is not added again.
    bool AddScriptFile(const char* filePath, Core::IMessageLog* log);
    bool AddScriptSection(const char* sectionName, const char* code, Core::IMessageLog* log, int lineOffset);
    bool BuildScripts(Core::IMessageLog* log);
    bool RegisterGlobalProperty(const char* declaration, void* address, Core::IMessageLog* log);

    // New scripts owned by the caller, or null. CompileScript's snippet returns nothing; its first line
    // is reported as line + 1 in the section (default "_LocalScript_").
    CASScript* CompileScript(const char* code, Core::IMessageLog* log, const char* sectionName, int line);
    CASScript* CompileExpression(const char* code, int returnTypeId, Core::IMessageLog* log);

    // Compile and run at once; true only when the run finished.
    bool ExecuteString(const char* code, Core::IMessageLog* log);
    bool EvaluateString(const char* code, void* result, int typeId, Core::IMessageLog* log);

    // Runs a function of this engine's scripts at once, under the run budget, from inside a running
    // script too (as exec does); the outcome of Execute (0 when it finished) or a negative code. The
    // model's event callbacks run so.
    int RunFunction(AngelScript::asIScriptFunction& function);
    // The wrapper that set the engine up, or null for an engine that no wrapper made.
    static CASEngine* FromScriptEngine(AngelScript::asIScriptEngine* engine);

    // "OpenGL" or "Mv::Graphics" (exact case): registers that API once per set-up and answers true.
    bool RegisterGraphicsAPI(const char* apiName);

    // The folders that the scripts' "file" and "filesystem" types may reach; none until the loader of
    // the scripts gives them. Kept across set-ups.
    CScriptFileAccess& GetFileAccess() { return *m_FileAccess; }

    // The engine's type id of "any@", read at set-up (0 before).
    int GetAnyHandleTypeId() const { return m_AnyHandleTypeId; }

    // The built-in script functions.
    void Print(const std::string& text);
    double Rand(double min, double max);
    bool Exec(const std::string& code);
    bool Exec(ASScriptHolder& bytecode);
    ASScriptHolder* Compile(const std::string& code);
    AngelScript::CScriptAny* Eval(const std::string& code);
    AngelScript::CScriptAny* Eval(ASScriptHolder& bytecode);
    ASScriptHolder* CompileEval(const std::string& code);

    // The body that eval and compileEval compile from an expression text: the text itself when it holds
    // "return", otherwise "return any(" + text without one final ";" + ");".
    static std::string MakeExpressionBody(const std::string& text);

private:
    class CLogScope;
    class CBudgetedRun;

    static void MessageCallback(const AngelScript::asSMessageInfo* message, void* wrapper);
    static int IncludeCallback(const char* include, const char* from, AngelScript::CScriptBuilder* builder,
                               void* wrapper);
    // Reads the script file at the path as written (relative ones taken against folder) and adds it
    // as a section; the builder's code (1 added, 0 already there) or a negative code after an error
    // message in the section that named it (from, else the file itself).
    int AddScriptFileSection(const char* written, const std::string& folder, const char* from);
    // Forgets the files of the previous module; called whenever the builder starts one.
    void StartNewSections();
    static void ExceptionCallback(AngelScript::asIScriptContext* context, void* wrapper);
    // The contexts the library asks for itself (global initialisers of a build made from inside a
    // running script) get the same exception callback as the wrapper's own.
    static AngelScript::asIScriptContext* RequestContextCallback(AngelScript::asIScriptEngine* engine,
                                                                 void* wrapper);
    static void ReturnContextCallback(AngelScript::asIScriptEngine* engine,
                                      AngelScript::asIScriptContext* context, void* wrapper);
    // Reports a run stopped by its budget: the text and where the script stopped, to the current log
    // or, without one, to standard error.
    void ReportStoppedRun(const char* text, const char* section, int line, int column);
    // The log an error goes to now: the current one, else the run-time log while its count lasts (the
    // one that ends the count gets kRunTimeErrorsStoppedText), else none.
    Core::IMessageLog* ErrorLog();

    bool RegisterBuiltInFunctions();
    // The code with a call of kCatchEntryName put first in every catch block, on the line of its "{".
    // A run that the exception callback stops (kUnsafeCatchText) stops at that call, before the catch
    // block runs and while the frame that catches is still there: the library stops a run only at a
    // call, a loop or a return, and the frame's objects are released only while it exists.
    std::string WithCatchEntries(const char* code, std::size_t length) const;
    AngelScript::asIScriptModule* EnsureModule();
    // Runs the initialisers of the module's global variables under the run budget.
    bool InitializeGlobals(AngelScript::asIScriptModule& module);
    AngelScript::asIScriptFunction* CompileSnippet(const char* code, int returnTypeId,
                                                   AngelScript::asIScriptModule* module,
                                                   const char* sectionName, int line);
    int RunSnippet(const char* code, void* result, int typeId);
    int RunFunction(AngelScript::asIScriptFunction& function, void* result, int typeId);
    // Copies the return value of a finished run; false when the context gives none.
    bool CopyReturnValue(AngelScript::asIScriptContext* context, void* result, int typeId);
    // The context a run uses from here: the one running a script of this engine on this thread (its
    // state is pushed, pushed set), else the wrapper's own.
    AngelScript::asIScriptContext* ChooseContext(bool& pushed);

    AngelScript::asIScriptEngine* m_Engine = nullptr;
    AngelScript::asIScriptContext* m_Context = nullptr;
    AngelScript::asIScriptModule* m_Module = nullptr;
    MvPlatform::asCJITCompiler* m_JITCompiler = nullptr;
    AngelScript::CScriptBuilder* m_ScriptBuilder = nullptr;
    Core::IMessageLog* m_MessageLog = nullptr;
    Core::IMessageLog* m_RunTimeLog = nullptr;
    int m_RunTimeErrors = 0;
    // The text of the last compiler error written to the run-time log, so that the exception a refused
    // path raises after its error is not reported twice; cleared when a run starts.
    std::string m_LastRunTimeError;
    bool m_OpenGLRegistered = false;
    bool m_DrawingAPIRegistered = false;
    int m_AnyHandleTypeId = 0;
    Core::CRandomGenerator m_RandomGenerator;
    // The script files added to the current module (normalised paths), and how deep the include that
    // is being read now is nested.
    std::unordered_set<std::string> m_ScriptFiles;
    int m_IncludeDepth = 0;
    // Shared with the script file objects, which may outlive the engine inside values a caller holds.
    std::shared_ptr<CScriptFileAccess> m_FileAccess = std::make_shared<CScriptFileAccess>();
    // The live scripts compiled by this engine, disconnected when the engine goes.
    std::unordered_set<CASScript*> m_Scripts;
};

} // namespace Morvane::AngelScriptEngine
