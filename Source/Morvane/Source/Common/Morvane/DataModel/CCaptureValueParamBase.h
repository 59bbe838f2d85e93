#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TICaptureObjectWrapper.h"

namespace Morvane::DataModel::Objects
{

// The common part of the parameters read off a curve or a surface at a position: their own events and
// information, and the merging of their inputs' gestures: one begin-capture when the first input
// begins one, one end-capture when the last input ends its gesture. Inputs are not owned and must
// outlive their attachment. No lock; inputs and readers are on the skin model's thread.
class CCaptureValueParamBase : public virtual TIConstCaptureObjectWrapper<double, IConstParamInfo>
{
public:
    CCaptureValueParamBase(const CCaptureValueParamBase&) = delete;
    CCaptureValueParamBase& operator=(const CCaptureValueParamBase&) = delete;
    ~CCaptureValueParamBase() override;

    const CParamInfo& GetInfo() const override { return m_Info; }
    const CParamInfo& GetInfo() override { return m_Info; }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    // True while any input is captured.
    bool IsCaptured() const override;

protected:
    // One input: its value-changed event drives the object's, its gestures are merged.
    class CInput
    {
    public:
        explicit CInput(CCaptureValueParamBase* owner) : m_Owner(owner) {}
        CInput(const CInput&) = delete;
        CInput& operator=(const CInput&) = delete;
        ~CInput() { Detach(); }

        // Detaches the previous input first; null only detaches. Fires no value-changed. A gesture of
        // the previous input ends with its detachment, since that input can no longer end it.
        template <class T>
        void Attach(TIConstCaptureValue<T>* input)
        {
            Attach(input, input);
        }
        bool IsCaptured() const { return m_Captured; }

    private:
        void Attach(Core::IValueChangedEventProvider* value, Core::IConstCapture* capture);
        void Detach();
        // True when another registered input is attached to the same value-changed event.
        bool SharesItsValueWithAnotherInput() const;
        void OnBeginCapture();
        void OnEndCapture();

        CCaptureValueParamBase* m_Owner;
        Core::IValueChangedEventProvider* m_Value = nullptr;
        Core::IConstCapture* m_Capture = nullptr;
        bool m_Captured = false;
        Core::ICommand* m_BeginListener = nullptr;
        Core::ICommand* m_EndListener = nullptr;
    };

    CCaptureValueParamBase();

    // The input that a subclass registers is taken into IsCaptured.
    void AddInput(CInput& input);
    // The information follows the source axis; fires its changed event.
    void SetInfo(const IConstParamInfo& axis) { m_Info.CopyFrom(axis); }

private:
    void OnValueChanged() { m_ValueChangedEvent.Notify(); }

    static constexpr int kMaxInputs = 3;

    mutable Core::CEventProvider m_ValueChangedEvent;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    CParamInfo m_Info;
    Core::TCommand<CCaptureValueParamBase> m_ValueListener;
    const CInput* m_Inputs[kMaxInputs] = {};
    int m_InputsCount = 0;
};

} // namespace Morvane::DataModel::Objects
