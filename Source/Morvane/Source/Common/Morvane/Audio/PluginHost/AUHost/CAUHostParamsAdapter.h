#pragma once

#include "Morvane/Audio/DSP/IAudioProcessor.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/CGrowthStrategy.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IParamPositionMapper.h"
#include "Morvane/DataModel/IParamValueToText.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/System/CMTEventProvider.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace MvPlatform
{
class ComponentInstanceRecord;
class AUEventListenerRecord;
struct AudioUnitEvent;
} // namespace MvPlatform

namespace Morvane::Audio::AUHost
{

// One global parameter of a hosted Audio Unit as a framework capture object: the unit holds the
// value; writes go to the unit and are announced to every listener of the unit; the unit's own value
// changes and gestures, and the announcements of our writes, arrive through an event listener on the
// main thread's run loop (at most every 50 ms, value changes within 50 ms merged) and become the
// three events. The information (name, unit label, type, range, value texts, position mapping) is
// read from the unit once, when the parameter is attached.
//
// Threads: Attach and the destructor run on the main thread. GetValue, SetValue, BeginCapture and
// EndCapture may run on any thread and call the unit directly. The events fire on the main thread,
// when its run loop runs; they are thread-safe providers. The captured flag is atomic: the callers'
// threads and the main thread's events both write it.
class CAUHostParamAdapter final : public DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>
{
public:
    // The parameter's information as the unit gave it when attached, and its value texts, which the
    // unit converts.
    class CAUParamInfoAdapter final : public virtual DataModel::Objects::IConstParamInfo,
                                      public DataModel::Objects::IParamValueToText
    {
    public:
        explicit CAUParamInfoAdapter(const CAUHostParamAdapter& owner);
        CAUParamInfoAdapter(const CAUParamInfoAdapter&) = delete;
        CAUParamInfoAdapter& operator=(const CAUParamInfoAdapter&) = delete;
        ~CAUParamInfoAdapter() override;

        // Reads the information from the owner's unit; nothing changes without a unit or when the
        // unit does not answer.
        void Update();

        const char* GetName() const override { return m_Name.GetString(); }
        const char* GetComment() const override { return m_Comment.GetString(); }
        const Runtime::IClonableNamedObjectsFactory* GetMetadata() const override { return nullptr; }
        // Provided for listeners; the information never changes after it was read.
        Core::IEventProvider& GetChangedEvent() const override { return m_ChangedEvent; }
        DataModel::Objects::ParamType GetType() const override { return m_Type; }
        const char* GetUnit() const override { return m_Unit.GetString(); }
        const DataModel::Objects::IParamValueToText* GetValueToText() const override { return this; }
        // Null until the information was read.
        const DataModel::Objects::IParamPositionMapper* GetPositionMapper() const override { return m_Mapper.get(); }
        double GetMin() const override { return m_Min; }
        double GetDefault() const override { return m_Default; }
        double GetMax() const override { return m_Max; }

        // The unit's name of an indexed value, else the unit's own text, else the framework's format
        // for the type. Without a unit, the framework's format.
        void ValueToText(double value, char*& text) const override;
        // The unit's parse, else the framework's for the type; false without a text or a unit.
        bool TextToValue(const char* text, double& value) const override;
        // A converter of the same parameter with the same texts, range, type and value strings and a
        // copy of the mapper.
        IParamValueToText* Clone() const override;

    private:
        CAUParamInfoAdapter(const CAUParamInfoAdapter& other, bool);

        const CAUHostParamAdapter& m_Owner;
        Core::CCharString m_Name;
        Core::CCharString m_Unit;
        Core::CCharString m_Comment;
        double m_Min = 0.0;
        double m_Max = 0.0;
        double m_Default = 0.0;
        mutable Core::CEventProvider m_ChangedEvent;
        std::unique_ptr<DataModel::Objects::IParamPositionMapper> m_Mapper;
        DataModel::Objects::ParamType m_Type = DataModel::Objects::Real;
        // A retained CFArray of CFStrings, or null.
        const void* m_ValueStrings = nullptr;
    };

    CAUHostParamAdapter();
    CAUHostParamAdapter(const CAUHostParamAdapter&) = delete;
    CAUHostParamAdapter& operator=(const CAUHostParamAdapter&) = delete;
    ~CAUHostParamAdapter() override;

    // Disposes the current listener, binds the unit and the parameter and, with a unit, creates the
    // listener and reads the information. With no unit the parameter is detached: it reads 0 and
    // writes nothing.
    void Attach(MvPlatform::ComponentInstanceRecord* unit, std::uint32_t parameterId);

    std::uint32_t GetParameterId() const { return m_ParameterId; }
    MvPlatform::ComponentInstanceRecord* GetUnit() const { return m_Unit; }
    // False when the listener could not be made: the events then never fire.
    bool HasListener() const { return m_Listener != nullptr; }

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ChangedEvent; }
    // The unit's value; 0 without a unit or when the unit fails.
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_Info; }
    const DataModel::Objects::IConstParamInfo& GetInfo() override { return m_Info; }
    // Nothing happens without a unit or for the current value. The changed event fires later, when the
    // listener hears of the write on the main thread.
    void SetValue(double value) override;
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override { return m_Captured.load(); }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }

private:
    static void OnUnitEvent(void* adapter, void* object, const MvPlatform::AudioUnitEvent* event,
                            std::uint64_t hostTime, float value);
    void Notify(std::uint32_t eventType) const;
    void DisposeListener();

    std::uint32_t m_ParameterId = 0;
    MvPlatform::ComponentInstanceRecord* m_Unit = nullptr;
    MvPlatform::AUEventListenerRecord* m_Listener = nullptr;
    mutable System::CMTEventProvider m_ChangedEvent;
    mutable System::CMTEventProvider m_BeginCaptureEvent;
    mutable System::CMTEventProvider m_EndCaptureEvent;
    std::atomic<bool> m_Captured{false};
    CAUParamInfoAdapter m_Info;
};

// The global parameters of a hosted Audio Unit, in the order of the unit's parameter list, read once
// at construction. Both parameter faces of the processor are this collection. The items are built
// once, in place, as their information objects point back to them.
//
// Threads: built, detached and destroyed on the main thread; the items follow CAUHostParamAdapter's
// rules.
class CAUHostParamsAdapter final : public Plugin::IAudioProcessor::Parameters,
                                   public Plugin::IAudioProcessor::ConstParameters
{
public:
    using Item = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

    // The most parameters a unit is given: each one holds a listener, and a unit may announce a list
    // of any size. Parameters beyond it are left out.
    static constexpr int kMaxParameters = 1 << 14;

    // Empty with no unit, or when the unit lists no global parameter.
    explicit CAUHostParamsAdapter(MvPlatform::ComponentInstanceRecord* unit);
    CAUHostParamsAdapter(const CAUHostParamsAdapter&) = delete;
    CAUHostParamsAdapter& operator=(const CAUHostParamsAdapter&) = delete;
    ~CAUHostParamsAdapter() override = default;

    int GetCount() const override { return m_Items.GetCount(); }
    const Item& GetItem(int index) const override { return m_Items[index]; }
    Item& GetItem(int index) override { return m_Items[index]; }
    CAUHostParamAdapter& GetAdapter(int index) { return m_Items[index]; }

    // Every parameter forgets the unit and disposes its listener; the processor calls it before it
    // disposes the unit.
    void Detach();

private:
    Core::TNCDynamicVector<CAUHostParamAdapter, Core::CStepGrowthStrategy> m_Items;
};

} // namespace Morvane::Audio::AUHost
