#pragma once

#include "Morvane/Core/CCapture.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/DataModel/TICaptureObject.h"

#include <cmath>
#include <limits>
#include <memory>

namespace Morvane::DataModel
{

// How a property of type P becomes the value of a parameter capture and back. ToValue converts a
// getter's result; FromValue converts a written value into a setter's argument and returns false when
// the setter must not be called.
template <class P>
struct TCaptureValueWrapperTraits;

template <>
struct TCaptureValueWrapperTraits<double>
{
    static double ToValue(double property) { return property; }
    static bool FromValue(double value, double& property)
    {
        property = value;
        return true;
    }
};

template <>
struct TCaptureValueWrapperTraits<int>
{
    static double ToValue(int property) { return property; }
    // Truncation toward zero after clamping to the int range; NaN leaves the property as it is, since
    // skins and scripts write these values and the plain conversion would be undefined.
    static bool FromValue(double value, int& property)
    {
        if (std::isnan(value))
        {
            return false;
        }
        const double lowest = std::numeric_limits<int>::min();
        const double highest = std::numeric_limits<int>::max();
        property = static_cast<int>(value < lowest ? lowest : (value > highest ? highest : value));
        return true;
    }
};

template <>
struct TCaptureValueWrapperTraits<bool>
{
    static double ToValue(bool property) { return property ? 1.0 : 0.0; }
    // Any value other than 0 is true, except NaN, which is no value at all.
    static bool FromValue(double value, bool& property)
    {
        property = value != 0.0 && !std::isnan(value);
        return true;
    }
};

// A text property is the value of a string capture as it is: the owner's buffer is handed out unchanged
// (no copy, so it lives as long as the owner keeps it) and a written text goes to the setter unchanged.
template <>
struct TCaptureValueWrapperTraits<const char*>
{
    static const char* ToValue(const char* property) { return property; }
    static bool FromValue(const char* value, const char*& property)
    {
        property = value;
        return true;
    }
};

// One property of some object, read through a getter of Owner, seen as a read-only capture object: the
// pause switch of a timer proxy, an engine value, a setting of a MIDI controller. The wrapper holds its
// own information object (CInfo, built empty and configured by the creator through GetInfo), no value:
// every read calls the owner. Its value-changed event and capture state are the ones the creator gives,
// or its own when none is given. The getter may be a virtual member of an interface; the owner's override
// runs. The owner, a given event provider and a given capture state must outlive the wrapper.
//
// Threads: none of its own; every call runs the owner's getter or setter on the calling thread.
template <class Owner, class IConstInfo, class CInfo, class T>
class TConstCaptureValueWrapper
    : public virtual TIConstCaptureObject<typename TCaptureKind<IConstInfo>::Value, IConstInfo>
{
public:
    using Value = typename TCaptureKind<IConstInfo>::Value;
    using Getter = T (Owner::*)() const;

    TConstCaptureValueWrapper(Owner* owner, Getter getter, Core::IEventProvider* valueChangedEvent = nullptr,
                              const Core::IConstCapture* capture = nullptr)
        : m_Info(TCaptureKind<IConstInfo>::template CreateInfo<CInfo>()), m_Owner(owner), m_Getter(getter)
    {
        if (valueChangedEvent == nullptr)
        {
            m_OwnEventProvider = std::make_unique<Core::CEventProvider>();
            valueChangedEvent = m_OwnEventProvider.get();
        }
        if (capture == nullptr)
        {
            m_OwnCapture = std::make_unique<Core::CCapture>();
            capture = m_OwnCapture.get();
        }
        m_ValueChangedEvent = valueChangedEvent;
        m_Capture = capture;
    }

    TConstCaptureValueWrapper(const TConstCaptureValueWrapper&) = delete;
    TConstCaptureValueWrapper& operator=(const TConstCaptureValueWrapper&) = delete;
    ~TConstCaptureValueWrapper() override = default;

    Core::IEventProvider& GetValueChangedEvent() const override { return *m_ValueChangedEvent; }

    // The owner's property; without an owner, the information's default.
    Value GetValue() const override
    {
        if (m_Owner == nullptr)
        {
            return TCaptureKind<IConstInfo>::GetDefault(m_Info);
        }
        return TCaptureValueWrapperTraits<T>::ToValue((m_Owner->*m_Getter)());
    }

    const CInfo& GetInfo() const override { return m_Info; }
    // Writable, for the creator to configure; the range only describes the property, nothing is clamped.
    CInfo& GetInfo() override { return m_Info; }

    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_Capture->GetBeginCaptureEvent(); }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_Capture->GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_Capture->IsCaptured(); }

protected:
    Owner* GetOwner() const { return m_Owner; }
    // Null when the creator gave the event provider or the capture state.
    Core::CEventProvider* GetOwnEventProvider() const { return m_OwnEventProvider.get(); }
    Core::CCapture* GetOwnCapture() const { return m_OwnCapture.get(); }

private:
    CInfo m_Info;
    Owner* m_Owner;
    Getter m_Getter;
    Core::IEventProvider* m_ValueChangedEvent = nullptr;
    const Core::IConstCapture* m_Capture = nullptr;
    std::unique_ptr<Core::CEventProvider> m_OwnEventProvider;
    std::unique_ptr<Core::CCapture> m_OwnCapture;
};

// The writable form: a write converts the value for the owner's setter (taking TSet) and calls it. A
// wrapper with its own event provider fires it after every write, changed or not; one given the owner's
// event fires nothing itself, since the owner fires that event when its property changes.
template <class Owner, class IConstInfo, class CInfo, class T, class TSet>
class TCaptureValueWrapper
    : public TConstCaptureValueWrapper<Owner, IConstInfo, CInfo, T>,
      public virtual TICaptureObject<typename TCaptureKind<IConstInfo>::Value, IConstInfo>
{
public:
    using Base = TConstCaptureValueWrapper<Owner, IConstInfo, CInfo, T>;
    using Value = typename Base::Value;
    using Getter = typename Base::Getter;
    using Setter = void (Owner::*)(TSet);

    TCaptureValueWrapper(Owner* owner, Getter getter, Setter setter,
                         Core::IEventProvider* valueChangedEvent = nullptr, Core::ICapture* capture = nullptr)
        : Base(owner, getter, valueChangedEvent, capture), m_Setter(setter)
    {
        m_Capture = capture != nullptr ? capture : this->GetOwnCapture();
    }

    ~TCaptureValueWrapper() override = default;

    void SetValue(Value value) override
    {
        Owner* owner = this->GetOwner();
        TSet property{};
        if (owner != nullptr && TCaptureValueWrapperTraits<TSet>::FromValue(value, property))
        {
            (owner->*m_Setter)(property);
        }
        if (Core::CEventProvider* ownEvent = this->GetOwnEventProvider())
        {
            ownEvent->Notify();
        }
    }

    void BeginCapture() override { m_Capture->BeginCapture(); }
    void EndCapture() override { m_Capture->EndCapture(); }

private:
    Setter m_Setter;
    Core::ICapture* m_Capture = nullptr;
};

} // namespace Morvane::DataModel
