#pragma once

#include "Morvane/Audio/DSP/IAudioProcessor.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CLinearPositionMapper.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IParamValueToText.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/System/CMTEventProvider.h"

#include <cstdint>
#include <memory>

namespace MvPlatform
{
struct AEffect;
}

namespace Morvane::Audio::VSTHost
{

// The host callback every effect of the VST 2 adapter gets (the interface's audioMasterCallback).
using VSTHostCallback = std::intptr_t (*)(MvPlatform::AEffect* effect, std::int32_t opcode, std::int32_t index,
                                          std::intptr_t value, void* ptr, float opt);

// One parameter of a hosted VST 2 effect as a capture object: skins, mappings and the state restore read,
// set and observe it. The effect alone holds the value; every change and gesture, the framework's and
// the effect's, travels through the host callback, which calls OnAutomate, OnBeginEdit and OnEndEdit.
// GetValue and SetValue run on the caller's thread (effects take parameter calls from any thread); the
// three events are thread-safe providers notified on the thread of the host callback call. The
// capturing flag is a plain bool of the main thread.
class CVSTHostParamAdapter final : public DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>
{
public:
    // The information of one parameter: its name and unit as the effect gave them at construction, type
    // 2 over 0..1, and the effect's display text for the current value.
    class CVSTParamInfoAdapter final : public virtual DataModel::Objects::IConstParamInfo,
                                       public DataModel::Objects::IParamValueToText
    {
    public:
        explicit CVSTParamInfoAdapter(const CVSTHostParamAdapter& record);
        CVSTParamInfoAdapter(const CVSTParamInfoAdapter&) = delete;
        CVSTParamInfoAdapter& operator=(const CVSTParamInfoAdapter&) = delete;
        ~CVSTParamInfoAdapter() override = default;

        // Reads the name and the unit from the effect; nothing without an effect.
        void Update();

        const char* GetName() const override { return m_Name.GetString(); }
        const char* GetComment() const override { return m_Comment.GetString(); }
        const Runtime::IClonableNamedObjectsFactory* GetMetadata() const override { return nullptr; }
        Core::IEventProvider& GetChangedEvent() const override { return m_ChangedEvent; }
        DataModel::Objects::ParamType GetType() const override { return DataModel::Objects::Real; }
        // Null when the effect gave no unit.
        const char* GetUnit() const override { return m_Unit.GetLength() > 0 ? m_Unit.GetString() : nullptr; }
        const DataModel::Objects::IParamValueToText* GetValueToText() const override { return this; }
        const DataModel::Objects::IParamPositionMapper* GetPositionMapper() const override { return &m_Mapper; }
        double GetMin() const override { return 0.0; }
        double GetDefault() const override { return 0.0; }
        double GetMax() const override { return 1.0; }

        // The effect's display text for the current value; "%.2f" for any other value or an empty
        // display. Null without an effect.
        void ValueToText(double value, char*& text) const override;
        bool TextToValue(const char* text, double& value) const override;
        // A converter over the same parameter, with empty texts.
        IParamValueToText* Clone() const override;

    private:
        const CVSTHostParamAdapter& m_Record;
        Core::CCharString m_Unit;
        Core::CCharString m_Name;
        Core::CCharString m_Comment;
        mutable Core::CEventProvider m_ChangedEvent;
        DataModel::Objects::CLinearPositionMapper m_Mapper{DataModel::Objects::Real, 0.0, 1.0};
    };

    CVSTHostParamAdapter();
    CVSTHostParamAdapter(const CVSTHostParamAdapter&) = delete;
    CVSTHostParamAdapter& operator=(const CVSTHostParamAdapter&) = delete;
    ~CVSTHostParamAdapter() override = default;

    // Binds the parameter and reads its texts.
    void Attach(MvPlatform::AEffect* effect, VSTHostCallback hostCallback, std::int32_t index);

    std::int32_t GetIndex() const { return m_Index; }
    MvPlatform::AEffect* GetEffect() const { return m_Effect; }

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_Info; }
    const DataModel::Objects::IConstParamInfo& GetInfo() override { return m_Info; }
    // Equal floats (or a NaN on either side) change nothing; values are not clamped.
    void SetValue(double value) override;
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override { return m_Capturing; }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }

    // The host callback's side: the effect automated, began or ended an edit of this parameter.
    void OnAutomate();
    void OnBeginEdit();
    void OnEndEdit();

private:
    void CallHost(std::int32_t opcode, float opt) const;

    std::int32_t m_Index = 0;
    MvPlatform::AEffect* m_Effect = nullptr;
    mutable System::CMTEventProvider m_ValueChangedEvent;
    mutable System::CMTEventProvider m_BeginCaptureEvent;
    mutable System::CMTEventProvider m_EndCaptureEvent;
    bool m_Capturing = false;
    VSTHostCallback m_HostCallback = nullptr;
    CVSTParamInfoAdapter m_Info;
};

// The parameters of a hosted VST 2 effect, one adapter per index, read once at construction: the
// count never follows later changes of the effect's numParams. Both parameter faces of the processor
// are this collection. The adapters stay where they were made, as their information objects point
// back to them. Callers keep indexes in range; GetAdapter answers null outside it.
class CVSTHostParamsAdapter final : public Plugin::IAudioProcessor::Parameters,
                                    public Plugin::IAudioProcessor::ConstParameters
{
public:
    using Item = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

    CVSTHostParamsAdapter(MvPlatform::AEffect* effect, VSTHostCallback hostCallback);
    CVSTHostParamsAdapter(const CVSTHostParamsAdapter&) = delete;
    CVSTHostParamsAdapter& operator=(const CVSTHostParamsAdapter&) = delete;
    ~CVSTHostParamsAdapter() override = default;

    int GetCount() const override { return m_Count; }
    const Item& GetItem(int index) const override { return m_Adapters[static_cast<size_t>(index)]; }
    Item& GetItem(int index) override { return m_Adapters[static_cast<size_t>(index)]; }

    CVSTHostParamAdapter* GetAdapter(std::int32_t index);

private:
    int m_Count = 0;
    std::unique_ptr<CVSTHostParamAdapter[]> m_Adapters;
};

} // namespace Morvane::Audio::VSTHost
