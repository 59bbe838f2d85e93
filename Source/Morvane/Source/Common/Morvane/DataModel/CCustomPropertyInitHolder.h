#pragma once

#include <memory>

#include "Morvane/DataModel/ICustomPropertyInit.h"

namespace Morvane::DataModel::Objects
{

// The initializer part of a custom property capture object, single-thread or thread-safe: the factory
// (not owned) and the initializer made from it at the first write, and the write step that has the
// initializer prepare a fresh clone of every value. The owner runs it under its own lock, if any.
class CCustomPropertyInitHolder
{
public:
    explicit CCustomPropertyInitHolder(ICustomPropertyInitFactory* factory = nullptr) : m_Factory(factory) {}
    // The same factory; the copy makes its own initializer when it first needs one.
    CCustomPropertyInitHolder(const CCustomPropertyInitHolder& other) : m_Factory(other.m_Factory) {}
    CCustomPropertyInitHolder& operator=(const CCustomPropertyInitHolder&) = delete;

    // Drops the initializer made from the previous factory.
    void SetFactory(ICustomPropertyInitFactory* factory);
    ICustomPropertyInitFactory* GetFactory() const { return m_Factory; }

    // Creates the initializer when there is a factory and none yet, and connects it to the information;
    // a factory that gave none is asked again next time. Null without one.
    ICustomPropertyInit* GetInit(const IConstCustomPropertyInfo& info);

    // Writes the value into the value holder of a custom property capture object. Without an initializer
    // an equal value changes nothing. With one, a prepared clone always replaces the stored value and
    // value-changed fires only when the stored value's own test finds it different. A clone that fails
    // (null) is never stored.
    template <class Holder>
    void Write(Holder& holder, const IConstCustomPropertyInfo& info, const IDynamicPropertyValue& value)
    {
        ICustomPropertyInit* init = GetInit(info);
        if (init == nullptr)
        {
            holder.SetValue(value);
            return;
        }
        IDynamicPropertyValue* clone = value.Clone();
        if (clone == nullptr)
        {
            // Readers get the stored value by reference: keep the previous one.
            return;
        }
        init->Execute(clone);
        const bool changed =
            !holder.IsHeld() || (&holder.GetValue() != clone && !holder.GetValue().IsEqual(*clone));
        holder.Attach(clone, true);
        if (changed)
        {
            holder.NotifyValueChanged();
        }
    }

private:
    ICustomPropertyInitFactory* m_Factory;
    std::unique_ptr<ICustomPropertyInit> m_Init;
};

} // namespace Morvane::DataModel::Objects
