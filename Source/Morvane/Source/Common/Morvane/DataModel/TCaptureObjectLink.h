#pragma once

#include "Morvane/DataModel/TBaseCaptureObjectLink.h"

namespace Morvane::DataModel
{

// The link between two capture objects of the same value type: the target takes the source's value as
// it is (a curve, a surface, a text or a property value is copied by the target).
template <class TSource, class TTarget>
class TCaptureObjectLink : public TBaseCaptureObjectLink<TSource, TTarget>
{
public:
    TCaptureObjectLink(TSource* source, TTarget* target)
        : TBaseCaptureObjectLink<TSource, TTarget>(source, target)
    {
    }
    ~TCaptureObjectLink() override = default;

protected:
    void UpdateTarget() override
    {
        TSource* source = this->GetSource();
        TTarget* target = this->GetTarget();
        if (source != nullptr && target != nullptr)
        {
            target->SetValue(source->GetValue());
        }
    }
};

} // namespace Morvane::DataModel
