#pragma once

#include "Morvane/Audio/PluginHost/CGuestCallGuard.h"
#include "Morvane/Audio/PluginHost/VST3Host/VST3FUnknown.h"
#include "Platform/VST3/VST3Interfaces.h"

namespace Morvane::Audio::VST3Host
{

class CVST3HostParamsAdapter;

// The component handler given to a hosted VST 3 controller: the plug-in's own edits (its editor, its
// automation) reach the parameter collection, which stores them for the audio processor and notifies
// the framework; begin and end of an edit become the parameter's capture events. Every other request
// is accepted and ignored.
//
// Threads: the controller may call any operation from any thread, the audio thread included (a plug-in
// may edit from inside its process call); the reference count is atomic. The edit calls reach the
// collection only through the guard, without a lock or a wait. Detach runs on the main thread before the
// collection goes away: it closes the guard and waits for the edits inside to end, so an edit racing with
// it either finished using the collection or never touches it; every later edit does nothing. Detach
// must not run from inside an edit (it would wait for itself).
class CVST3ComponentHandler final : public MvPlatform::IComponentHandler,
                                    public MvPlatform::IUnitHandler,
                                    public MvPlatform::IComponentHandler2,
                                    public VST3FUnknown
{
public:
    // One reference, the creator's.
    explicit CVST3ComponentHandler(CVST3HostParamsAdapter* parameters) : m_Parameters(parameters) {}

    void Detach();
    // The guard the edit calls pass; tests watch it while an edit is held inside.
    const PluginHost::CGuestCallGuard& GetGuard() const { return m_Guard; }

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

    PluginHost::CGuestCallGuard m_Guard;
    // Read only by calls inside the guard; Detach clears it once none can be.
    CVST3HostParamsAdapter* m_Parameters;
};

} // namespace Morvane::Audio::VST3Host
