#pragma once

// The script-loading side of a skin model's script engine: what the model factory and the skin element
// handlers call while a MODEL section is read. Every operation runs on the thread that owns the skin
// model. Messages go to the log passed in, and are dropped when none is.

#include <string>
#include <vector>

namespace Morvane::Core
{
class ICommand;
class IMessageLog;
} // namespace Morvane::Core

namespace Morvane::AppEngine
{

class IScriptLoader
{
public:
    // Adds the script file at the path to the sections built next.
    virtual bool AddScriptFile(const char* path, Core::IMessageLog* log) = 0;
    // Adds inline or preprocessed script text; lineOffset is the line of the skin file the code starts at.
    virtual bool AddScriptSection(const char* sectionName, const char* code, Core::IMessageLog* log,
                                  int lineOffset) = 0;
    // Offers a drawing API to the scripts: "Mv::Graphics" or "OpenGL".
    virtual bool RegisterGraphicsAPI(const char* apiName) = 0;
    // A command that runs the code snippet, with the object of thisId as "this"; never null, owned by
    // the caller. It is compiled when the scripts are built.
    virtual Core::ICommand* CreateCommand(const char* code, const char* thisId, const char* sectionName,
                                          int lineNumber) = 0;
    // The folders that the scripts' file types may reach: the skin's own folder (the folder of its
    // file; relative paths start there) and the plug-in's user folders, each with what lies below it.
    // Every other path is refused; until this is called, every path is.
    virtual void SetFileFolders(const std::string& skinFolder,
                                const std::vector<std::string>& userFolders) = 0;
    // Builds the module from the sections added so far and compiles the pending commands.
    virtual bool BuildScripts(Core::IMessageLog* log) = 0;
    virtual ~IScriptLoader() = default;
};

} // namespace Morvane::AppEngine
