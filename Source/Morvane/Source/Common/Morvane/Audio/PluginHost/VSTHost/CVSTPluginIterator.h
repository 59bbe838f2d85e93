#pragma once

#include "Morvane/Audio/Plugin/IAudioPluginPropertyValueFactory.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValueFactory.h"
#include "Morvane/Containers/IIterator.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/PathList.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Morvane::Audio::VSTHost
{

// The name of the environment variable where Linux hosts look for VST 2 effects, and its separator.
inline constexpr const char* kVSTPathVariable = "VST_PATH";
inline constexpr char kVSTPathSeparator = ':';

// The folders of VST_PATH, normalised, empty pieces dropped, in their order; empty when it is unset.
Core::TPathList GetVSTPathFolders();

// The folders where VST 2 plug-ins are looked for: those of the VST path preference's text (";"-
// separated) or, without a preference (null), the default folder as it is on disk; then those of
// VST_PATH that are not listed yet.
Core::TPathList GetVSTPluginFolders(const char* preferenceText);

// The VST 2 modules directly inside the folders, in folder order and by name within a folder: our
// ".vst" bundles and real effects (".so" files and ".vst" folders holding one) that pass the loader's
// file checks; libraries without an entry point, such as a core library beside its effects, are left
// out. Nothing is loaded.
std::vector<Core::CCharString> ListVSTModules(const Core::TPathList& folders);

// The plug-ins of one VST 2 bundle as slot-value factories: one per sub-plug-in of a shell, in the
// shell's order, or one with id 0 for a plain plug-in; or those of every module of a list of folders,
// module after module. The walk keeps the current module's effect open until it moves to the next
// module, Finish or destruction, so that one module is loaded at a time. Main thread.
class CVSTPluginIterator : public Containers::IConstIterator<PluginHost::IAudioPluginPropertyValueFactory>
{
public:
    explicit CVSTPluginIterator(const char* path);
    // Every module of the folders (ListVSTModules), listed when the walk starts.
    explicit CVSTPluginIterator(const Core::TPathList& folders);

    bool IsEnd() const override;
    CVSTPluginIterator& Finish() override;
    CVSTPluginIterator& Start() override;
    CVSTPluginIterator& Next() override;
    // The factory of the current plug-in: one object for every item, valid until the iterator moves; a
    // caller that keeps it clones it.
    const PluginHost::IAudioPluginPropertyValueFactory& GetCurrent() const override;

private:
    // Opens modules from the current one on until one offers a plug-in, or the list ends.
    void StartModule();

    mutable CVSTPluginPropertyValueFactory m_Current;
    Core::TPathList m_Folders;
    bool m_InFolders = false;
    std::vector<Core::CCharString> m_Modules;
    std::size_t m_Module = 0;
    std::unique_ptr<CVSTPluginAdapter::CVSTShellIterator> m_Shell;
};

} // namespace Morvane::Audio::VSTHost
