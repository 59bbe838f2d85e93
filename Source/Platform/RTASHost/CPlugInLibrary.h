#pragma once

// The host program's hold on one plug-in image: resolves a name or path to the image's file, opens it
// with dlopen (RTLD_NOW | RTLD_LOCAL, so that images loaded side by side keep their symbols apart),
// checks the three entry points and the routine descriptor, and opens the plug-in. Instances are held
// by CHostInstance, which releases them through the interface that made them. Used on one thread.

#include "Platform/RTASKit/RTASHostInterface.h"

#include <memory>
#include <string>

namespace MvPlatform
{

// The file of a plug-in given by name or path: a bundle folder gives
// <folder>/Contents/MacOS/<folder name without extension>.so (or Contents/x86_64-linux/...); a name
// without a slash that is no file or folder here is looked up as a deliverable beside the program,
// <program folder>/../<name>/Contents/MacOS/<name>.so; anything else is taken as it stands. A folder
// or file that exists is answered as an absolute path.
std::string ResolvePlugInPath(const std::string& nameOrPath);

class CHostInstance;

class CPlugInLibrary
{
public:
    CPlugInLibrary(const CPlugInLibrary&) = delete;
    CPlugInLibrary& operator=(const CPlugInLibrary&) = delete;
    // Closes the plug-in (every instance must be gone) and the image.
    ~CPlugInLibrary();

    // The opened plug-in, or null with error set to the line the program prints:
    // "error: cannot load PATH: reason" or "error: PATH is not a plug-in".
    static std::unique_ptr<CPlugInLibrary> Open(const std::string& nameOrPath, std::string& error);

    IRTASPlugIn& PlugIn() { return *m_PlugIn; }
    const std::string& GetPath() const { return m_Path; }

    // A new instance of the type, or null.
    std::unique_ptr<CHostInstance> CreateInstance(int32_t typeIndex);

private:
    CPlugInLibrary(void* handle, IRTASPlugIn* plugIn, CloseMachOPlugInProc close, std::string path);

    void* m_Handle;
    IRTASPlugIn* m_PlugIn;
    CloseMachOPlugInProc m_Close;
    std::string m_Path;
};

// One instance, released with its owner.
class CHostInstance
{
public:
    explicit CHostInstance(IRTASInstance* instance) : m_Instance(instance) {}
    CHostInstance(const CHostInstance&) = delete;
    CHostInstance& operator=(const CHostInstance&) = delete;
    ~CHostInstance() { m_Instance->Release(); }

    IRTASInstance* operator->() { return m_Instance; }
    IRTASInstance& Get() { return *m_Instance; }

    // Control texts in at most maxChars characters.
    std::string ControlName(int32_t control, int32_t maxChars = 31);
    std::string ValueText(int32_t control, int32_t value, int32_t maxChars = 31);
    // The number of the control with that name, or 0.
    int32_t FindControl(const std::string& name);

private:
    IRTASInstance* m_Instance;
};

// A four-character code as text, e.g. 'qdxt'.
std::string FourCharCodeText(uint32_t code);

} // namespace MvPlatform
