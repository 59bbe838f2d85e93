#pragma once

#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"

namespace Morvane::Audio::Plugin
{

// A parameter capture over a value whose accessors lie in a virtual base of its interface, which a
// member pointer of the interface's own class cannot name: the accessor object reaches them through a
// reference and the wrapper calls the accessor's Get and Set. The value is not owned and must outlive
// the capture. GUI thread.
template <class Access, class T>
class TAccessorCapture : private Access,
                         public DataModel::TCaptureValueWrapper<Access, DataModel::Objects::IConstParamInfo,
                                                                DataModel::Objects::CParamInfo, T, T>
{
public:
    using Wrapper = DataModel::TCaptureValueWrapper<Access, DataModel::Objects::IConstParamInfo,
                                                    DataModel::Objects::CParamInfo, T, T>;

    // The changed event is the value's own: the capture fires nothing itself.
    template <class Object>
    TAccessorCapture(Object& object, Core::IEventProvider* changed)
        : Access(object), Wrapper(this, &Access::Get, &Access::Set, changed)
    {
    }
};

// The enabled state of a control.
class CEnableAccess
{
public:
    explicit CEnableAccess(Core::IEnable& object) : m_Object(object) {}
    bool Get() const { return m_Object.IsEnabled(); }
    void Set(bool enabled) { m_Object.SetEnabled(enabled); }

private:
    Core::IEnable& m_Object;
};

template <class T>
class TValueAccess
{
public:
    explicit TValueAccess(Core::TIValue<T>& object) : m_Object(object) {}
    T Get() const { return m_Object.GetValue(); }
    void Set(T value) { m_Object.SetValue(value); }

private:
    Core::TIValue<T>& m_Object;
};

using CEnableCapture = TAccessorCapture<CEnableAccess, bool>;
template <class T>
using TValueCapture = TAccessorCapture<TValueAccess<T>, T>;

} // namespace Morvane::Audio::Plugin
