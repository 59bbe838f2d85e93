#pragma once

#include "Morvane/Core/TIValueFactory.h"
#include "Morvane/Core/TValue.h"

namespace Morvane::Core
{

// The equality of the plain scalars that the plug-in core publishes about the running filter. A double
// is equal when neither value is below the other, so a NaN equals any value.
struct DefaultEqualFunctor
{
    static bool IsEqual(double held, double value) { return !(held < value) && !(value < held); }
    static bool IsEqual(int held, int value) { return held == value; }
    static bool IsEqual(bool held, bool value) { return held == value; }
};

// A value factory around one value holder: CreateValue copies the held value, SetValue is the holder's
// set (it fires the holder's event E only on a change by Equality). It takes no lock: its owner locks
// around it.
template <class V, class E, class Equality>
class TValueFactory : public virtual TIValueFactory<V>
{
public:
    using Holder = TValue<V, E, Equality>;
    using Created = typename TIConstValueFactory<V>::Created;

    TValueFactory() = default;
    TValueFactory(const TValueFactory&) = delete;
    TValueFactory& operator=(const TValueFactory&) = delete;
    ~TValueFactory() override = default;

    IEventProvider& GetValueChangedEvent() const override { return m_Value.GetValueChangedEvent(); }

    // An object kind needs a held value.
    Created CreateValue() const override
    {
        if constexpr (std::is_same_v<V, const char*>)
        {
            return TValueTraits<V>::Copy(m_Value.GetValue());
        }
        else if constexpr (std::is_reference_v<V>)
        {
            return m_Value.GetValue().Clone();
        }
        else
        {
            return m_Value.GetValue();
        }
    }

    void SetValue(V value) override { m_Value.SetValue(value); }

    Holder& GetHolder() { return m_Value; }
    const Holder& GetHolder() const { return m_Value; }

private:
    Holder m_Value;
};

} // namespace Morvane::Core
