#pragma once

#include "Morvane/Core/CCapture.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/DataModel/TICaptureObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

namespace Morvane::DataModel
{

// How a property of type P becomes the value of a parameter capture and back. ToValue converts a
// getter's result; FromValue converts a written value into a setter's argument and returns false when
// the setter must not be called.
template <class P, class Enable = void>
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

// Widened on reading; a write is rounded to the nearest float. A finite value beyond the float range
// is held at the largest float of its sign, since the plain conversion would be undefined there.
template <>
struct TCaptureValueWrapperTraits<float>
{
    static double ToValue(float property) { return property; }
    static bool FromValue(double value, float& property)
    {
        const double highest = std::numeric_limits<float>::max();
        property = static_cast<float>(std::isfinite(value) ? std::clamp(value, -highest, highest) : value);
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

// An enumeration reads as its enumerator's value seen as an unsigned 32-bit number. It is written as
// the int trait writes (truncated toward zero, held within the int range, NaN ignored), and that
// integer is passed as the enumerator.
template <class P>
struct TCaptureValueWrapperTraits<P, std::enable_if_t<std::is_enum_v<P>>>
{
    static double ToValue(P property) { return static_cast<std::uint32_t>(property); }
    static bool FromValue(double value, P& property)
    {
        int number = 0;
        if (!TCaptureValueWrapperTraits<int>::FromValue(value, number))
        {
            return false;
        }
        property = static_cast<P>(number);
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

// What a setter takes for a property of type T stored as TSet: an enumeration stored as int reaches its
// setter as the enumerator, every other property as TSet itself.
template <class T, class TSet>
using TCaptureValueSetterArgument = std::conditional_t<std::is_enum_v<T> && std::is_same_v<TSet, int>, T, TSet>;

// Converts a written value to TSet and passes it, as the setter's argument type, to the call; nothing
// is called when the value converts to nothing.
template <class T, class TSet, class Value, class Call>
void WriteCaptureValue(Value value, Call&& call)
{
    TSet stored{};
    if (TCaptureValueWrapperTraits<TSet>::FromValue(value, stored))
    {
        call(static_cast<TCaptureValueSetterArgument<T, TSet>>(stored));
    }
}

// What every capture value wrapper holds beside its accessors: its own information object (CInfo,
// built empty and configured by the creator through GetInfo), its value-changed event and capture
// state, which are the ones the creator gives or else its own.
template <class IConstInfo, class CInfo>
class TCaptureValueWrapperBase
    : public virtual TIConstCaptureObject<typename TCaptureKind<IConstInfo>::Value, IConstInfo>
{
public:
    using Value = typename TCaptureKind<IConstInfo>::Value;

    TCaptureValueWrapperBase(const TCaptureValueWrapperBase&) = delete;
    TCaptureValueWrapperBase& operator=(const TCaptureValueWrapperBase&) = delete;
    ~TCaptureValueWrapperBase() override = default;

    Core::IEventProvider& GetValueChangedEvent() const override { return *m_ValueChangedEvent; }

    const CInfo& GetInfo() const override { return m_Info; }
    // Writable, for the creator to configure; the range only describes the property, nothing is clamped.
    CInfo& GetInfo() override { return m_Info; }

    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_Capture->GetBeginCaptureEvent(); }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_Capture->GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_Capture->IsCaptured(); }

protected:
    TCaptureValueWrapperBase(Core::IEventProvider* valueChangedEvent, const Core::IConstCapture* capture)
        : m_Info(TCaptureKind<IConstInfo>::template CreateInfo<CInfo>())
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

    Value GetDefaultValue() const { return TCaptureKind<IConstInfo>::GetDefault(m_Info); }
    // Null when the creator gave the event provider or the capture state.
    Core::CEventProvider* GetOwnEventProvider() const { return m_OwnEventProvider.get(); }
    Core::CCapture* GetOwnCapture() const { return m_OwnCapture.get(); }
    // After a write: an own event provider fires, changed or not; a given one is the owner's to fire.
    void NotifyWritten() const
    {
        if (m_OwnEventProvider != nullptr)
        {
            m_OwnEventProvider->Notify();
        }
    }

private:
    // Members go in reverse: the own event provider first (its listeners are dropped, not deleted),
    // then the own capture, the information last.
    CInfo m_Info;
    Core::IEventProvider* m_ValueChangedEvent = nullptr;
    const Core::IConstCapture* m_Capture = nullptr;
    std::unique_ptr<Core::CCapture> m_OwnCapture;
    std::unique_ptr<Core::CEventProvider> m_OwnEventProvider;
};

// The capture operations of the writable forms: the given capture, else the wrapper's own.
class CCaptureValueWrapperCapture
{
protected:
    explicit CCaptureValueWrapperCapture(Core::ICapture* capture) : m_Capture(capture) {}
    void Begin() { m_Capture->BeginCapture(); }
    void End() { m_Capture->EndCapture(); }

private:
    Core::ICapture* m_Capture;
};

// One property of some object, read through a getter of Owner, seen as a read-only capture object: the
// pause switch of a timer proxy, an engine value, a setting of a MIDI controller, a layout or widget
// property of a skin element. Every read calls the owner. The getter may be a virtual member of an
// interface; the owner's override runs. The owner, a given event provider and a given capture state
// must outlive the wrapper.
//
// Threads: none of its own; every call runs the owner's getter or setter on the calling thread.
template <class Owner, class IConstInfo, class CInfo, class T>
class TConstCaptureValueWrapper : public TCaptureValueWrapperBase<IConstInfo, CInfo>
{
public:
    using Base = TCaptureValueWrapperBase<IConstInfo, CInfo>;
    using Value = typename Base::Value;
    using Getter = T (Owner::*)() const;

    TConstCaptureValueWrapper(Owner* owner, Getter getter, Core::IEventProvider* valueChangedEvent = nullptr,
                              const Core::IConstCapture* capture = nullptr)
        : Base(valueChangedEvent, capture), m_Owner(owner), m_Getter(getter)
    {
    }

    ~TConstCaptureValueWrapper() override = default;

    // The owner's property; without an owner, the information's default.
    Value GetValue() const override
    {
        if (m_Owner == nullptr)
        {
            return this->GetDefaultValue();
        }
        return TCaptureValueWrapperTraits<T>::ToValue((m_Owner->*m_Getter)());
    }

protected:
    Owner* GetOwner() const { return m_Owner; }

private:
    Owner* m_Owner;
    Getter m_Getter;
};

// The writable form: a write converts the value for the owner's setter (taking TSet, or the enumeration
// T itself when an enumeration is stored as int) and calls it. A wrapper with its own event provider
// fires it after every write, changed or not; one given the owner's event fires nothing itself, since
// the owner fires that event when its property changes.
template <class Owner, class IConstInfo, class CInfo, class T, class TSet>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<Owner, IConstInfo, CInfo, T>,
                             private CCaptureValueWrapperCapture,
                             public virtual TICaptureObject<typename TCaptureKind<IConstInfo>::Value, IConstInfo>
{
public:
    using Base = TConstCaptureValueWrapper<Owner, IConstInfo, CInfo, T>;
    using Value = typename Base::Value;
    using Getter = typename Base::Getter;
    using Setter = void (Owner::*)(TCaptureValueSetterArgument<T, TSet>);

    TCaptureValueWrapper(Owner* owner, Getter getter, Setter setter,
                         Core::IEventProvider* valueChangedEvent = nullptr, Core::ICapture* capture = nullptr)
        : Base(owner, getter, valueChangedEvent, capture),
          CCaptureValueWrapperCapture(capture != nullptr ? capture : this->GetOwnCapture()), m_Setter(setter)
    {
    }

    ~TCaptureValueWrapper() override = default;

    void SetValue(Value value) override
    {
        if (Owner* owner = this->GetOwner())
        {
            WriteCaptureValue<T, TSet>(value, [owner, this](auto argument) { (owner->*m_Setter)(argument); });
        }
        this->NotifyWritten();
    }

    void BeginCapture() override { Begin(); }
    void EndCapture() override { End(); }

private:
    Setter m_Setter;
};

// One member (width, height, x or y) of a property whose value is a small struct (a size, a point, a
// vector), read-only: a read takes the whole value from the owner and answers the member. Without the
// owner or either accessor it answers the information's default.
template <class Owner, class IConstInfo, class CInfo, class Struct, class T>
class TConstCaptureValueSubStructWrapper : public TCaptureValueWrapperBase<IConstInfo, CInfo>
{
public:
    using Base = TCaptureValueWrapperBase<IConstInfo, CInfo>;
    using Value = typename Base::Value;
    using StructGetter = Struct (Owner::*)() const;
    using MemberGetter = T (Struct::*)() const;

    TConstCaptureValueSubStructWrapper(Owner* owner, StructGetter structGetter, MemberGetter memberGetter,
                                       Core::IEventProvider* valueChangedEvent = nullptr,
                                       const Core::IConstCapture* capture = nullptr)
        : Base(valueChangedEvent, capture), m_Owner(owner), m_MemberGetter(memberGetter),
          m_StructGetter(structGetter)
    {
    }

    ~TConstCaptureValueSubStructWrapper() override = default;

    Value GetValue() const override
    {
        if (m_Owner == nullptr || m_StructGetter == nullptr || m_MemberGetter == nullptr)
        {
            return this->GetDefaultValue();
        }
        const Struct whole = (m_Owner->*m_StructGetter)();
        return TCaptureValueWrapperTraits<T>::ToValue((whole.*m_MemberGetter)());
    }

protected:
    Owner* GetOwner() const { return m_Owner; }
    StructGetter GetStructGetter() const { return m_StructGetter; }

private:
    Owner* m_Owner;
    MemberGetter m_MemberGetter;
    StructGetter m_StructGetter;
};

// The writable sub-struct form: a write reads the whole value, replaces the member and hands the whole
// value back to the owner, so the other members go back as they were read. Nothing reaches the owner
// without it or without one of the three accessors a write needs; an own event provider still fires.
template <class Owner, class IConstInfo, class CInfo, class Struct, class T, class TSet>
class TCaptureValueSubStructWrapper
    : public TConstCaptureValueSubStructWrapper<Owner, IConstInfo, CInfo, Struct, T>,
      private CCaptureValueWrapperCapture,
      public virtual TICaptureObject<typename TCaptureKind<IConstInfo>::Value, IConstInfo>
{
public:
    using Base = TConstCaptureValueSubStructWrapper<Owner, IConstInfo, CInfo, Struct, T>;
    using Value = typename Base::Value;
    using StructGetter = typename Base::StructGetter;
    using MemberGetter = typename Base::MemberGetter;
    using StructSetter = void (Owner::*)(const Struct&);
    using MemberSetter = void (Struct::*)(TCaptureValueSetterArgument<T, TSet>);

    TCaptureValueSubStructWrapper(Owner* owner, StructGetter structGetter, StructSetter structSetter,
                                  MemberGetter memberGetter, MemberSetter memberSetter,
                                  Core::IEventProvider* valueChangedEvent = nullptr,
                                  Core::ICapture* capture = nullptr)
        : Base(owner, structGetter, memberGetter, valueChangedEvent, capture),
          CCaptureValueWrapperCapture(capture != nullptr ? capture : this->GetOwnCapture()),
          m_MemberSetter(memberSetter), m_StructSetter(structSetter)
    {
    }

    ~TCaptureValueSubStructWrapper() override = default;

    void SetValue(Value value) override
    {
        Owner* owner = this->GetOwner();
        const StructGetter structGetter = this->GetStructGetter();
        if (owner != nullptr && structGetter != nullptr && m_MemberSetter != nullptr && m_StructSetter != nullptr)
        {
            WriteCaptureValue<T, TSet>(value,
                                       [&](auto argument)
                                       {
                                           Struct whole = (owner->*structGetter)();
                                           (whole.*m_MemberSetter)(argument);
                                           (owner->*m_StructSetter)(whole);
                                       });
        }
        this->NotifyWritten();
    }

    void BeginCapture() override { Begin(); }
    void EndCapture() override { End(); }

private:
    MemberSetter m_MemberSetter;
    StructSetter m_StructSetter;
};

} // namespace Morvane::DataModel
