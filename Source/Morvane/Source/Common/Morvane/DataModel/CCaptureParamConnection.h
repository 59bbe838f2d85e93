#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/DataModel/IDisconnectAndPause.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IReverse.h"
#include "Morvane/DataModel/ResponseCurve.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/Math/IFunction.h"

namespace Morvane::DataModel::Objects
{

// Keeps two parameters in step both ways: a change of either end is mapped onto the other through the
// parameter link's transfer rules (response curve, reverse, normalized, relative "diff" mode), and an
// edit gesture on either end is mirrored on the other. The first end drives the second through the
// curve; the second drives the first through the inverse curve, undoing the reverse first, so that a
// value sent across and back returns unchanged. With the constraint on (absolute mode), a value the
// receiving end did not take as sent (clamped, snapped) is pushed back to the sending end.
//
// Threads: none of its own; everything runs on the thread that owns both ends. Neither end is owned.
class CCaptureParamConnection : public virtual Core::IEnable,
                                public virtual IReverse,
                                public virtual IDisconnectAndPause
{
public:
    using IParam = TICaptureObject<double, IConstParamInfo>;

    // The second end comes first. The connection starts disabled.
    explicit CCaptureParamConnection(IParam* second = nullptr, IParam* first = nullptr);
    CCaptureParamConnection(const CCaptureParamConnection&) = delete;
    CCaptureParamConnection& operator=(const CCaptureParamConnection&) = delete;
    ~CCaptureParamConnection() override;

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChangedEvent; }
    // Enabling with both ends set starts listening and writes the first end into the second.
    void SetEnabled(bool enabled) override;
    // While paused nothing is synchronised but gestures are still mirrored; resuming restarts.
    void Pause(bool paused) override;
    // Clears the first end, then the second; the enabled flag keeps its value.
    void Disconnect() override;

    void SetReverse(bool reverse) override;
    bool IsReverse() const override { return m_Reverse; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_ReverseChangedEvent; }

    // An enabled connection restarts around the change of an end.
    void SetFirst(IParam* first);
    void SetSecond(IParam* second);
    IParam* GetFirst() const { return m_First; }
    IParam* GetSecond() const { return m_Second; }

    void SetResponseCurve(ResponseCurve code);
    void SetNormalized(bool normalized);
    bool IsNormalized() const { return m_Normalized; }
    // Switching relative mode on writes nothing.
    void SetRelative(bool relative);
    bool IsRelative() const { return m_Relative; }
    // Only stores the flag.
    void SetConstraint(bool constraint) { m_Constraint = constraint; }
    bool IsConstraint() const { return m_Constraint; }

protected:
    virtual void OnFirstBeginCapture();
    virtual void OnFirstValueChanged();
    virtual void OnFirstEndCapture();
    virtual void OnSecondBeginCapture();
    virtual void OnSecondValueChanged();
    virtual void OnSecondEndCapture();

private:
    // The value for the receiving end of a value x of the sending end.
    double TransferValue(const IParam& from, const IParam& to, double x) const;
    void Sync(IParam* from, IParam* to, double lastFromValue);
    void Start();
    void Stop();
    // Remembers the enabled flag, stops, stores the end and restores the flag.
    void ReplaceEnd(IParam*& end, IParam* param);
    void UpdateIfEnabled();

    IParam* m_First;
    IParam* m_Second;
    Core::ICommand* m_FirstValueListener = nullptr;
    Core::ICommand* m_FirstBeginListener = nullptr;
    Core::ICommand* m_FirstEndListener = nullptr;
    Core::ICommand* m_SecondValueListener = nullptr;
    Core::ICommand* m_SecondBeginListener = nullptr;
    Core::ICommand* m_SecondEndListener = nullptr;
    bool m_Enabled = false;
    const Math::IFunction* m_Curve = nullptr;
    const Math::IFunction* m_InverseCurve = nullptr;
    bool m_Reverse = false;
    mutable Core::CEventProvider m_ReverseChangedEvent;
    bool m_Normalized = false;
    bool m_Constraint = false;
    int m_Depth = 0;
    bool m_Relative = false;
    double m_LastFirstValue = 0.0;
    double m_LastSecondValue = 0.0;
    mutable Core::CEventProvider m_EnableChangedEvent;
    bool m_Paused = false;
    bool m_GestureSentToSecond = false;
    bool m_GestureSentToFirst = false;
};

} // namespace Morvane::DataModel::Objects
