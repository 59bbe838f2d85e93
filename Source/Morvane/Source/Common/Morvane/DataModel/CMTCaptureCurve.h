#pragma once

#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/TCaptureObject.h"
#include "Morvane/System/CMTEventProvider.h"

namespace Morvane::DataModel::Objects
{

// The thread-safe capture object of a curve: an owned clone of a function, starting at f(x) = x.
// Threads as for CMTCaptureParam: with a lock every change runs under it with its notification;
// GetValue reads without a lock, and the reference it returns is valid until the next change.
class CMTCaptureCurve : public virtual TCaptureObject<IConstCurveInfo, CCurveInfo, System::CMTEventProvider>
{
public:
    using Base = TCaptureObject<IConstCurveInfo, CCurveInfo, System::CMTEventProvider>;

    // The lock is not owned and must outlive the object.
    explicit CMTCaptureCurve(Core::ILock* lock = nullptr);
    // A clone of the other's curve; no lock and no listeners.
    CMTCaptureCurve(const CMTCaptureCurve& other);
    ~CMTCaptureCurve() override = default;
};

} // namespace Morvane::DataModel::Objects
