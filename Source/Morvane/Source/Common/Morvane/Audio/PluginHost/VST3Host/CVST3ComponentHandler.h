#pragma once

#include "Morvane/Audio/PluginHost/VST3Host/VST3FUnknown.h"
#include "Platform/VST3/VST3Interfaces.h"

#include <atomic>

namespace Morvane::Audio::VST3Host
{

class CVST3HostParamsAdapter;

// The component handler given to a hosted VST 3 controller: the plug-in's own edits (its editor, its
// automation) reach the parameter collection, which stores them for the audio processor and notifies
// the framework; begin and end of an edit become the parameter's capture events. Every other request
// is accepted and ignored.
//
// Threads: the controller may call any operation from any thread; the reference count is atomic.
// Detach runs on the main thread before the collection goes away; the pointer is atomic so a call
// racing with it sees either the collection or nothing.
class CVST3ComponentHandler final : public MvPlatform::IComponentHandler,
                                    public MvPlatform::IUnitHandler,
                                    public MvPlatform::IComponentHandler2,
                                    public VST3FUnknown
{
public:
    // One reference, the creator's.
    explicit CVST3ComponentHandler(CVST3HostParamsAdapter* parameters) : m_Parameters(parameters) {}

    void Detach() { m_Parameters.store(nullptr); }

    MvPlatform::tresult queryInterface(const MvPlatform::TUID iid, void** object) override;
    MvPlatform::uint32 addRef() override { return VST3FUnknown::addRef(); }
    MvPlatform::uint32 release() override { return VST3FUnknown::release(); }

    MvPlatform::tresult beginEdit(MvPlatform::ParamID id) override;
    MvPlatform::tresult performEdit(MvPlatform::ParamID id, MvPlatform::ParamValue normalized) override;
    MvPlatform::tresult endEdit(MvPlatform::ParamID id) override;
    MvPlatform::tresult restartComponent(MvPlatform::int32) override { return MvPlatform::kResultOk; }

    MvPlatform::tresult notifyUnitSelection(MvPlatform::UnitID) override { return MvPlatform::kResultOk; }
    MvPlatform::tresult notifyProgramListChange(MvPlatform::ProgramListID, MvPlatform::int32) override
    {
        return MvPlatform::kResultOk;
    }

    MvPlatform::tresult setDirty(MvPlatform::TBool) override { return MvPlatform::kResultOk; }
    MvPlatform::tresult requestOpenEditor(MvPlatform::FIDString) override { return MvPlatform::kNotImplemented; }
    MvPlatform::tresult startGroupEdit() override { return MvPlatform::kResultOk; }
    MvPlatform::tresult finishGroupEdit() override { return MvPlatform::kResultOk; }

private:
    ~CVST3ComponentHandler() override = default;

    std::atomic<CVST3HostParamsAdapter*> m_Parameters;
};

} // namespace Morvane::Audio::VST3Host
