#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/DataModel/TMultipleCaptureObjectLink.h"
#include "Morvane/Math/TNFunctionsAggregate.h"

namespace Morvane::DataModel::Objects
{

// Combines several curves with a functions-library operation (the sum unless set otherwise: the
// difference, the product, the ratio) and writes the result into several curves. Each target keeps its
// own copy; the copies of the sources the link makes for an update are deleted after it.
class CMultipleCaptureCurveLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
                                        TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    using ISource = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using ITarget = TICaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using IOperation = Math::TNFunctionsAggregate<Math::IFunction>;

    CMultipleCaptureCurveLink();
    ~CMultipleCaptureCurveLink() override;

    // Keeps an emptied copy of the prototype that owns its items; the caller keeps the prototype.
    void SetOperation(const IOperation& prototype);

protected:
    void UpdateTargets(ISource* origin) override;

private:
    Core::TOwnership<IOperation> m_Operation;
};

} // namespace Morvane::DataModel::Objects
