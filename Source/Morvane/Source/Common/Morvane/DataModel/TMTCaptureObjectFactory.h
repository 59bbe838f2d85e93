#pragma once

#include "Morvane/Containers/IValueVector.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/TValueFactory.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CMTCaptureFactoryBase.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/DataModel/TICaptureObjectFactory.h"

#include <type_traits>

namespace Morvane::Audio::Plugin
{

// The thread-safe home of one of the filter's output strings, curves, surfaces or custom properties:
// a copy of its information, its value (normally the filter's own object, referenced without
// ownership) and a changed flag. Readers never get the value itself, only copies made under the lock.
//
// Threads: the owner (the audio thread) re-points the value with ReferenceValue while it holds the
// output lock, then for each dirty factory calls ClearDirty and fires GetValueChangedEvent outside the
// lock. CreateValue and SetValue take the lock on the caller's thread; the value-changed event fires
// after it is released. The held value's inner event fires under the lock. Gestures take no lock.
template <class IConstInfo, class CInfo>
class TMTCaptureObjectFactory
    : public virtual DataModel::TICaptureObjectFactory<typename DataModel::TCaptureKind<IConstInfo>::Value,
                                                       IConstInfo>,
      public CMTCaptureFactoryBase
{
public:
    using Kind = DataModel::TCaptureKind<IConstInfo>;
    using Value = typename Kind::Value;
    using ValueFactory = Core::TValueFactory<Value, System::CMTEventProvider, typename Kind::Equality>;
    using Created = typename ValueFactory::Created;

    // Empty information, no value, no lock, not captured, dirty.
    TMTCaptureObjectFactory() = default;
    TMTCaptureObjectFactory(const TMTCaptureObjectFactory&) = delete;
    ~TMTCaptureObjectFactory() override = default;

    // For the collection's vector only: the information, a copy of the value, the lock pointer and the
    // dirty flag; never the events, their listeners or the gesture state.
    TMTCaptureObjectFactory& operator=(const TMTCaptureObjectFactory& other)
    {
        if (&other != this)
        {
            m_Info = other.m_Info;
            const typename ValueFactory::Holder& source = other.m_ValueFactory.GetHolder();
            if (source.IsHeld())
            {
                m_ValueFactory.SetValue(source.GetValue());
            }
            else
            {
                m_ValueFactory.GetHolder().Clear();
            }
            SetLock(other.GetLock());
            m_Dirty.store(other.m_Dirty.load());
        }
        return *this;
    }

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }

    // A copy made under the lock, owned by the caller; null when an object kind holds no value.
    Created CreateValue() const override
    {
        CScopedLock lock(*this);
        if constexpr (std::is_reference_v<Value>)
        {
            if (!m_ValueFactory.GetHolder().IsHeld())
            {
                return nullptr;
            }
        }
        return m_ValueFactory.CreateValue();
    }

    const IConstInfo& GetInfo() const override { return m_Info; }
    const IConstInfo& GetInfo() override { return m_Info; }

    // Stores a copy unless the value is equal to the held one; marks the factory dirty and fires its
    // value-changed event in every case.
    void SetValue(Value value) override
    {
        {
            CScopedLock lock(*this);
            m_ValueFactory.SetValue(value);
            m_Dirty.store(true);
        }
        m_ValueChangedEvent.Notify();
    }

    // Owner operations.

    // Makes the given object (or text) the value without copying or owning it; an owned previous value
    // is deleted unless it is that very object. Fires the held value's inner event when the value is
    // not equal to the previous one, and marks the factory dirty. The caller holds the lock.
    void ReferenceValue(Value value)
    {
        typename ValueFactory::Holder& holder = m_ValueFactory.GetHolder();
        const bool equal = holder.IsEqual(value);
        if constexpr (std::is_reference_v<Value>)
        {
            holder.Attach(&value, false);
        }
        else
        {
            holder.Attach(const_cast<char*>(value), false);
        }
        if (!equal)
        {
            holder.NotifyValueChanged();
        }
        m_Dirty.store(true);
    }

    bool IsDirty() const { return m_Dirty.load(); }

    void ClearDirty()
    {
        CScopedLock lock(*this);
        m_Dirty.store(false);
    }

    // Fires the factory's value-changed event; the owner calls it outside the lock after ClearDirty.
    void NotifyValueChanged() const { m_ValueChangedEvent.Notify(); }

    // Copies the object's information into the factory (the information fires its changed event).
    void SetInfo(const IConstInfo& info) { m_Info = info; }

    // The held value's own event, fired under the lock on every real change.
    Core::IEventProvider& GetInnerValueChangedEvent() const { return m_ValueFactory.GetValueChangedEvent(); }

private:
    ValueFactory m_ValueFactory;
    CInfo m_Info;
    mutable System::CMTEventProvider m_ValueChangedEvent;
    std::atomic<bool> m_Dirty{true};
};

// The filter's output objects of one kind, one factory per object in the filter's order, handed out
// read-only: holders copy values, read information and follow events but cannot set a value. The
// plug-in core reaches the concrete factories through GetVector.
template <class IConstInfo, class CInfo>
class TConstMTCaptureObjectFactories
    : public CoreUtilities::TDynamicCollection<
          TMTCaptureObjectFactory<IConstInfo, CInfo>,
          DataModel::TIConstCaptureObjectFactory<typename DataModel::TCaptureKind<IConstInfo>::Value,
                                                 IConstInfo>>
{
public:
    using Factory = TMTCaptureObjectFactory<IConstInfo, CInfo>;
    using Value = typename Factory::Value;

    // Infos and values have the same count and order; the objects stay the filter's, which must outlive
    // the collection. Every factory starts dirty, so the first output update announces them all.
    TConstMTCaptureObjectFactories(const Containers::IConstVector<IConstInfo>& infos,
                                   const Containers::IConstValueVector<Value>& values, Core::ILock* lock)
    {
        const int count = infos.GetCount();
        this->m_Vector.Resize(count, true);
        for (int index = 0; index < count; ++index)
        {
            Factory& factory = this->m_Vector[index];
            factory.SetInfo(infos.GetItem(index));
            // A shorter list of values leaves the remaining factories empty instead of reading past it.
            if (index < values.GetCount())
            {
                factory.ReferenceValue(values.GetValue(index));
            }
            factory.SetLock(lock);
        }
    }

    TConstMTCaptureObjectFactories(const TConstMTCaptureObjectFactories&) = delete;
    TConstMTCaptureObjectFactories& operator=(const TConstMTCaptureObjectFactories&) = delete;
};

} // namespace Morvane::Audio::Plugin
