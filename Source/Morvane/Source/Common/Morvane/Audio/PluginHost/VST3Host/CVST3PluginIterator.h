#pragma once

#include "Morvane/Audio/Plugin/IAudioPluginPropertyValueFactory.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyValueFactory.h"
#include "Morvane/Containers/IIterator.h"

namespace Morvane::Audio::VST3Host
{

// The audio classes of one VST 3 module as slot-value factories, in the factory's class order. The walk
// keeps the module's factory until Finish or destruction; every Start enters the module again. Main
// thread.
class CVST3PluginIterator : public Containers::IConstIterator<PluginHost::IAudioPluginPropertyValueFactory>
{
public:
    explicit CVST3PluginIterator(const char* path);

    bool IsEnd() const override;
    CVST3PluginIterator& Finish() override;
    CVST3PluginIterator& Start() override;
    CVST3PluginIterator& Next() override;
    // The factory of the current class: one object for every item, valid until the iterator moves; a
    // caller that keeps it clones it.
    const PluginHost::IAudioPluginPropertyValueFactory& GetCurrent() const override;

private:
    mutable CVST3PluginPropertyValueFactory m_Current;
    CVST3PluginAdapter::CVST3ShellIterator m_Shell;
};

} // namespace Morvane::Audio::VST3Host
