#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TCaptureObject.h"
#include "Morvane/System/CMTEventProvider.h"

#include <atomic>

namespace Morvane::DataModel::Objects
{

// The thread-safe capture object of a numeric parameter: the plug-in core keeps one per input
// parameter, and the shared metadata holds its numeric meta-properties in them. Values set through
// SetValue are clamped into the information's range at the time of the set.
//
// Threads: each event guards its listeners and its notifications with a mutex of its own, so any
// thread may connect and disconnect, also during a notification. With a lock, SetValue, StoreValue,
// BeginCapture and EndCapture run under it together with the listeners they fire; listeners run on
// the changing thread. GetValue, IsCaptured and GetInfo take no lock: GetValue reads the last stored
// value, and a reader that needs it in step with the writers holds their lock. The information object
// is not guarded: configure it before other threads see the object.
class CMTCaptureParam : public TCaptureObject<IConstParamInfo, CParamInfo, System::CMTEventProvider>
{
public:
    using Base = TCaptureObject<IConstParamInfo, CParamInfo, System::CMTEventProvider>;

    // A real parameter with the range 0 to 0 and the value 0. The lock is not owned and must outlive
    // the object.
    explicit CMTCaptureParam(Core::ILock* lock = nullptr);
    // The information, the value and the captured flag; no lock and no listeners.
    CMTCaptureParam(const CMTCaptureParam& other);
    ~CMTCaptureParam() override;

    double ReadValue() const override { return m_Value.load(std::memory_order_relaxed); }
    // Clamps as CCaptureParam does: an inverted range and a NaN give the maximum.
    void WriteValue(double value) override;
    void StoreValue(double value) override;

private:
    // Hands the value to the holder; the readable copy is updated first, so listeners read the new value.
    void Hold(double value);
    void OnInfoChanged();

    Core::TCommand<CMTCaptureParam> m_InfoListener;
    // The value as other threads read it, without a lock.
    std::atomic<double> m_Value{0.0};
};

} // namespace Morvane::DataModel::Objects
