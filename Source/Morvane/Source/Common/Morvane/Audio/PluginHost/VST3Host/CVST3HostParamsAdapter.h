#pragma once

#include "Morvane/Audio/DSP/IAudioProcessor.h"
#include "Morvane/System/CMTEventProvider.h"
#include "Morvane/Core/CEventProvider.h"
#include "Platform/VST3/VST3Interfaces.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Audio::VST3Host
{

// One parameter of a hosted VST 3 controller as a framework capture object: plain values (the
// controller's own units) converted by the controller, gestures as capture events, and its
// information (name, unit, type, range, texts, position mapping) answered by the controller.
//
// Threads: SetValue, GetValue, the information and the gestures run on the framework thread that
// uses the parameter; NotifyValueChanged and the gestures also come from the thread the plug-in calls
// its component handler on. The value slot is one atomic 8-byte value that the audio processor reads
// on the audio thread; the events are thread-safe providers whose listeners run under their lock.
class CVST3HostParamAdapter : public DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>
{
public:
    // The parameter's information and value texts, answered by the controller.
    class CVST3ParamInfoAdapter : public DataModel::Objects::IConstParamInfo,
                                  public DataModel::Objects::IParamValueToText
    {
    public:
        explicit CVST3ParamInfoAdapter(const CVST3HostParamAdapter& owner);

        const char* GetName() const override { return m_Name.c_str(); }
        const char* GetComment() const override { return m_Comment.c_str(); }
        const Runtime::IClonableNamedObjectsFactory* GetMetadata() const override { return nullptr; }
        Core::IEventProvider& GetChangedEvent() const override { return m_ChangedEvent; }
        DataModel::Objects::ParamType GetType() const override;
        const char* GetUnit() const override { return m_Unit.c_str(); }
        const DataModel::Objects::IParamValueToText* GetValueToText() const override { return this; }
        const DataModel::Objects::IParamPositionMapper* GetPositionMapper() const override;
        double GetMin() const override;
        double GetDefault() const override;
        double GetMax() const override;

        void ValueToText(double value, char*& text) const override;
        bool TextToValue(const char* text, double& value) const override;
        DataModel::Objects::IParamValueToText* Clone() const override;

        // Reads the parameter's information again and the texts from it.
        void Update();

    private:
        const CVST3HostParamAdapter& m_Owner;
        std::string m_Unit;
        std::string m_Name;
        std::string m_Comment;
        mutable Core::CEventProvider m_ChangedEvent;
    };

    // A control's position is the plug-in's own normalized value.
    class CVST3PositionMapper : public DataModel::Objects::IParamPositionMapper
    {
    public:
        explicit CVST3PositionMapper(const CVST3HostParamAdapter& owner) : m_Owner(owner) {}
        double ValueToPosition(double value) const override;
        double PositionToValue(double position) const override;
        DataModel::Objects::IParamPositionMapper* Clone() const override;

    private:
        const CVST3HostParamAdapter& m_Owner;
    };

    CVST3HostParamAdapter();
    CVST3HostParamAdapter(const CVST3HostParamAdapter&) = delete;
    CVST3HostParamAdapter& operator=(const CVST3HostParamAdapter&) = delete;
    ~CVST3HostParamAdapter() override = default;

    // Binds the adapter to controller parameter index, its slot among the normalized values and the
    // counter that rises after each write of a slot.
    void Attach(MvPlatform::IEditController* controller, std::int32_t index, std::atomic<double>* valueSlot,
                std::atomic<std::uint64_t>* changes);
    // Forgets the controller and the slot: values read 0 and texts are empty afterwards.
    void Clear();

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    // Always the controller's current value, in plain units; 0 without a controller.
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_Info; }
    const DataModel::Objects::IConstParamInfo& GetInfo() override { return m_Info; }
    // Nothing happens when the normalized form equals the controller's value.
    void SetValue(double value) override;
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override { return m_Capturing.load() != 0; }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }

    // Hands a value to the controller without comparing and without an event.
    void SetValueSilently(double value);
    // Fires the value changed event unless this adapter is itself handing a value to the controller.
    void NotifyValueChanged();

    std::int32_t GetIndex() const { return m_Index; }
    const MvPlatform::ParameterInfo& GetParameterInfo() const { return m_ParameterInfo; }

private:
    friend class CVST3ParamInfoAdapter;
    friend class CVST3PositionMapper;

    // Writes the slot and the controller with the notify depth raised, so a report of the same edit
    // from inside setParamNormalized fires nothing.
    void HandToController(double normalized);

    std::int32_t m_Index = -1;
    MvPlatform::ParameterInfo m_ParameterInfo{};
    MvPlatform::IEditController* m_Controller = nullptr;
    mutable System::CMTEventProvider m_ValueChangedEvent;
    mutable System::CMTEventProvider m_BeginCaptureEvent;
    mutable System::CMTEventProvider m_EndCaptureEvent;
    std::atomic<std::int32_t> m_Capturing{0};
    std::atomic<std::int32_t> m_NotifyDepth{0};
    CVST3ParamInfoAdapter m_Info;
    CVST3PositionMapper m_PositionMapper;
    std::atomic<double>* m_ValueSlot = nullptr;
    std::atomic<std::uint64_t>* m_Changes = nullptr;
};

// The parameters of a hosted VST 3 controller, up to its last automatable one, as the framework's
// parameter collection; it also keeps every controller parameter's latest normalized value (from
// either side) for the audio processor, and finds parameters by id for the component handler.
//
// Threads: built and detached on the main thread; items are used as CVST3HostParamAdapter says.
// ReceiveEdit runs on the plug-in's calling thread; the normalized values are atomic 8-byte values
// read by the audio thread. Every write of a value is followed by a release increment of the change
// count, so a reader that acquires an unchanged count knows it has already read every value written
// before it. The list, the ids and the maps never change after construction.
class CVST3HostParamsAdapter : public Plugin::IAudioProcessor::Parameters
{
public:
    using Item = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;
    using ConstItem = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;

    // More parameters than any plug-in offers (the VST 2 and Audio Unit hosts stop at the same number):
    // a controller that declares more is damaged, and is refused at load; a count that grows beyond it
    // later is read as this many.
    static constexpr std::int32_t kMaxParameters = 16384;

    explicit CVST3HostParamsAdapter(MvPlatform::IEditController* controller);
    CVST3HostParamsAdapter(const CVST3HostParamsAdapter&) = delete;
    CVST3HostParamsAdapter& operator=(const CVST3HostParamsAdapter&) = delete;
    ~CVST3HostParamsAdapter() override;

    int GetCount() const override { return static_cast<int>(m_Adapters.size()); }
    const Item& GetItem(int index) const override { return *m_Adapters[static_cast<size_t>(index)]; }
    Item& GetItem(int index) override { return *m_Adapters[static_cast<size_t>(index)]; }
    CVST3HostParamAdapter& GetAdapter(int index) { return *m_Adapters[static_cast<size_t>(index)]; }
    // The read-only face of the same items.
    const Plugin::IAudioProcessor::ConstParameters& GetConstView() const { return m_ConstView; }

    // -1 for an index outside the list or a parameter whose information was not read.
    std::int32_t GetParameterId(int index) const;
    int GetParametersCount() const { return static_cast<int>(m_Ids.size()); }
    // The latest normalized value of controller parameter index (0 outside the list).
    double GetNormalizedValue(int index) const;
    // Rises after every write of a normalized value: while it reads the same, no value changed since.
    std::uint64_t GetChangeCount() const { return m_Changes.load(std::memory_order_acquire); }
    int FindAutomatableIndex(MvPlatform::uint32 id) const;
    int FindParameterIndex(MvPlatform::uint32 id) const;
    // A value change coming from the plug-in: stored, and notified when the parameter has an adapter.
    void ReceiveEdit(MvPlatform::uint32 id, double normalized);
    // Stores the latest value of controller parameter index (nothing outside the list), without an event:
    // the processor reading back what the controller shows.
    void SetNormalizedValue(int index, double normalized);
    // Every adapter forgets the controller and its slot, and the controller is released. The maps and
    // values stay.
    void Detach();

private:
    class CConstView : public Plugin::IAudioProcessor::ConstParameters
    {
    public:
        explicit CConstView(const CVST3HostParamsAdapter& owner) : m_Owner(owner) {}
        int GetCount() const override { return m_Owner.GetCount(); }
        const ConstItem& GetItem(int index) const override { return m_Owner.GetItem(index); }

    private:
        const CVST3HostParamsAdapter& m_Owner;
    };

    MvPlatform::IEditController* m_Controller = nullptr;
    std::unique_ptr<std::atomic<double>[]> m_Values;
    std::atomic<std::uint64_t> m_Changes{0};
    std::vector<std::int32_t> m_Ids;
    std::map<MvPlatform::uint32, int> m_AutomatableIndex;
    std::map<MvPlatform::uint32, int> m_ParameterIndex;
    std::vector<std::unique_ptr<CVST3HostParamAdapter>> m_Adapters;
    CConstView m_ConstView{*this};
};

} // namespace Morvane::Audio::VST3Host
