#pragma once

#include <memory>

namespace Morvane::DataModel::Objects
{

// The default value of a curve or surface information: an explicit function when one was set, else a
// constant function (Constant, built from a number) at the value axis's default, built on demand and
// cached until the axes change. F is IFunction or IBinaryFunction.
template <class F, class Constant>
class TDefaultFunction
{
public:
    TDefaultFunction() = default;
    // Takes a clone of the given function as the explicit default.
    explicit TDefaultFunction(const F* explicitDefault)
        : m_Explicit(explicitDefault != nullptr ? explicitDefault->Clone() : nullptr)
    {
    }
    // The explicit default is cloned; a computed constant stays computed.
    TDefaultFunction(const TDefaultFunction& other) : TDefaultFunction(other.m_Explicit.get()) {}
    TDefaultFunction& operator=(const TDefaultFunction&) = delete;

    // The reference stays valid until the next SetExplicit or DropConstant.
    const F& Get(double axisDefault) const
    {
        if (m_Explicit != nullptr)
        {
            return *m_Explicit;
        }
        if (m_Constant == nullptr)
        {
            m_Constant = std::make_unique<Constant>(axisDefault);
        }
        return *m_Constant;
    }

    // Clones before anything is dropped, so the current default may be given.
    void SetExplicit(const F& function)
    {
        std::unique_ptr<F> clone(function.Clone());
        m_Constant.reset();
        m_Explicit = std::move(clone);
    }

    void DropConstant() { m_Constant.reset(); }

private:
    std::unique_ptr<F> m_Explicit;
    mutable std::unique_ptr<Constant> m_Constant;
};

} // namespace Morvane::DataModel::Objects
