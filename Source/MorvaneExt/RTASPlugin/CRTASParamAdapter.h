#pragma once

#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/System/CMTEventProvider.h"

#include <atomic>
#include <cstdint>

namespace MvPlatform
{
class CProcess;
}

namespace MorvaneExt::RTASPlugin
{

using CParamCaptureObject =
    Morvane::DataModel::TICaptureObject<double, Morvane::DataModel::Objects::IConstParamInfo>;
using CConstParamCaptureObject =
    Morvane::DataModel::TIConstCaptureObject<double, Morvane::DataModel::Objects::IConstParamInfo>;

// One plug-in parameter as the core, the GUI connections and the editor see it, bound to a numbered host
// control; the home of the parameter's value, which the host control asks for. It maps values to the host's
// signed 32-bit control values through the parameter's MIDI CC setting (range and response curve) and reports
// changes made inside the plug-in to the host.
//
// Threads: SetFromHost runs on the host's control thread; SetValue, UpdateDisplayValue and the gestures
// on the editor's thread or on the audio thread (MIDI control, output values). The value is atomic and
// read by the core's audio thread without a lock; the events deliver through CMTEventProvider. The
// information and the binding are set once, before other threads see the adapter.
class CRTASParamAdapter : public virtual CParamCaptureObject
{
public:
    // Control number 0, no process, a real parameter with the range 0 to 0, no CC setting, value 0.
    CRTASParamAdapter() = default;
    CRTASParamAdapter(const CRTASParamAdapter&) = delete;
    CRTASParamAdapter& operator=(const CRTASParamAdapter&) = delete;
    ~CRTASParamAdapter() override = default;

    // Binds the adapter: a copy of the information, its default as the value, the setting (not owned,
    // may be null: the information's own mapping over its whole range is used), the process (not owned)
    // and the host control number.
    void Bind(const Morvane::DataModel::Objects::IConstParamInfo& info,
              const Morvane::Audio::Plugin::IMIDICCSetting* setting, MvPlatform::CProcess* process,
              std::int32_t controlNumber);

    Morvane::Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChanged; }
    double GetValue() const override { return m_Value.load(std::memory_order_relaxed); }
    const Morvane::DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_Info; }
    const Morvane::DataModel::Objects::IConstParamInfo& GetInfo() override { return m_Info; }
    // A change made inside the plug-in: stored, set on the host control (the host records it as
    // automation) and announced. An unchanged value does nothing.
    void SetValue(double value) override;
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override { return m_Captured.load(std::memory_order_relaxed); }
    Morvane::Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginEdit; }
    Morvane::Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndEdit; }

    // A value shown by the host without being recorded (an output parameter).
    void UpdateDisplayValue(double value);
    // A change made by the host: the host value of the stored value is taken as an echo and ignored, so
    // that rounding never moves the value; otherwise the value is mapped once, stored and announced,
    // without calling the host back.
    void SetFromHost(std::int32_t hostValue);
    // The host form of the value: the kit's stored value of the control (its only cache, kept by every
    // change reported to the kit), or the mapped value while the kit has no such control.
    std::int32_t GetHostValue() const;

    std::int32_t ValueToHost(double value) const;
    double HostToValue(std::int32_t hostValue) const;

    std::int32_t GetControlNumber() const { return m_ControlNumber; }
    const Morvane::Audio::Plugin::IMIDICCSetting* GetCCSetting() const { return m_CCSetting; }

private:
    double ValueToPosition(double value) const;
    double PositionToValue(double position) const;
    // Stores a new value, tells the host through report and announces it; an unchanged value does nothing.
    template <class Report>
    void Change(double value, Report report);

    std::int32_t m_ControlNumber = 0;
    MvPlatform::CProcess* m_Process = nullptr;
    Morvane::DataModel::Objects::CParamInfo m_Info;
    const Morvane::Audio::Plugin::IMIDICCSetting* m_CCSetting = nullptr;
    mutable Morvane::System::CMTEventProvider m_ValueChanged;
    mutable Morvane::System::CMTEventProvider m_BeginEdit;
    mutable Morvane::System::CMTEventProvider m_EndEdit;
    std::atomic<bool> m_Captured{false};
    std::atomic<double> m_Value{0.0};
};

using CRTASParamAdapterVector =
    Morvane::Core::TNCDynamicVector<CRTASParamAdapter, Morvane::Core::CStepGrowthStrategy>;

// Adapters kept by value and handed out through the item interface I. Filled once; the adapters never
// move afterwards, since controls and the core keep pointers to them.
template <class I>
class TRTASParamsAdapter
    : public Morvane::CoreUtilities::TDynamicCollection<CRTASParamAdapter, I, Morvane::Containers::IVector<I>,
                                                        CRTASParamAdapterVector>
{
public:
    // One adapter per information, with setting i (none beyond the settings' count) and the control
    // numbers first, first + 1, ...
    void Fill(MvPlatform::CProcess* process,
              const Morvane::Containers::IConstVector<Morvane::DataModel::Objects::IConstParamInfo>& infos,
              const Morvane::Containers::IConstVector<Morvane::Audio::Plugin::IMIDICCSetting>& settings,
              std::int32_t firstControlNumber)
    {
        this->m_Vector.Resize(infos.GetCount(), true);
        for (int index = 0; index < infos.GetCount(); ++index)
        {
            this->m_Vector[index].Bind(infos.GetItem(index),
                                       index < settings.GetCount() ? &settings.GetItem(index) : nullptr,
                                       process, firstControlNumber + index);
        }
    }
    CRTASParamAdapter& GetAdapter(int index) { return this->m_Vector[index]; }
};

// The adapters of the input parameters ("Bypass" first), for the core and the editor.
class CRTASParamsAdapter : public TRTASParamsAdapter<CParamCaptureObject>
{
};

// The adapters of the filter's output parameters, read-only for the core and the editor.
class CConstRTASParamsAdapter : public TRTASParamsAdapter<CConstParamCaptureObject>
{
};

} // namespace MorvaneExt::RTASPlugin
