#pragma once

#include "Morvane/Audio/Plugin/IAudioPluginPropertyValueFactory.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValueFactory.h"
#include "Morvane/Containers/IIterator.h"

namespace Morvane::Audio::VSTHost
{

// The plug-ins of one VST 2 bundle as slot-value factories: one per sub-plug-in of a shell, in the
// shell's order, or one with id 0 for a plain plug-in. The walk keeps the bundle's effect open until
// Finish or destruction. Main thread.
class CVSTPluginIterator : public Containers::IConstIterator<PluginHost::IAudioPluginPropertyValueFactory>
{
public:
    explicit CVSTPluginIterator(const char* path);

    bool IsEnd() const override;
    CVSTPluginIterator& Finish() override;
    CVSTPluginIterator& Start() override;
    CVSTPluginIterator& Next() override;
    // The factory of the current plug-in: one object for every item, valid until the iterator moves; a
    // caller that keeps it clones it.
    const PluginHost::IAudioPluginPropertyValueFactory& GetCurrent() const override;

private:
    mutable CVSTPluginPropertyValueFactory m_Current;
    CVSTPluginAdapter::CVSTShellIterator m_Shell;
};

} // namespace Morvane::Audio::VSTHost
