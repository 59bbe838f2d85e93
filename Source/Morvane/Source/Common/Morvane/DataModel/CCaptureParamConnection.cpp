/*
 * Couples two parameters through six listeners, three on each end, that exist between Start and
 * Stop. Value events from either end go through Sync, which maps the value with TransferValue and
 * writes it to the other end; m_Depth tells an original change from the echo that this write
 * causes. Gesture events are forwarded separately, with a flag for each direction recording what
 * Stop still has to close. Replacing an end or resuming from a pause is done by switching the
 * connection off and on, so both go through Stop and Start.
 */
#include "Morvane/DataModel/CCaptureParamConnection.h"

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/EqualityPolicies.h"
#include "Morvane/Math/FunctionsLibrary.h"

#include <algorithm>

namespace Morvane::DataModel::Objects
{

using Math::FunctionsLibrary::DenormalizeFromRange;
using Math::FunctionsLibrary::NormalizeToRange;

namespace
{

constexpr ResponseCurve kLinearCurve = 6;

using ListenerMethod = void (CCaptureParamConnection::*)();

// A missing function counts as the identity.
double Apply(const Math::IFunction* function, double x)
{
    return function != nullptr ? function->GetValue(x) : x;
}

void StopListening(Core::IEventProvider& event, Core::ICommand*& listener)
{
    event.Disconnect(listener, true);
    listener = nullptr;
}

} // namespace

CCaptureParamConnection::CCaptureParamConnection(IParam* second, IParam* first)
    : m_First(first), m_Second(second)
{
    GetResponseCurveFunctions(kLinearCurve, m_Curve, m_InverseCurve);
}

CCaptureParamConnection::~CCaptureParamConnection()
{
    // Both ends must still exist here if they are set, since stopping unhooks from them and closes
    // mirrored gestures. Calls made from a destructor reach this class's handlers, not overrides
    // in a derived class.
    SetEnabled(false);
}

void CCaptureParamConnection::SetEnabled(bool enabled)
{
    // Read first because Start sets m_Enabled itself. With an end missing only the flag changes,
    // and the connection starts when ReplaceEnd later supplies that end.
    const bool wasEnabled = m_Enabled;
    if (m_First != nullptr && m_Second != nullptr)
    {
        if (!wasEnabled && enabled)
        {
            Start();
        }
        else if (!enabled)
        {
            Stop();
        }
    }
    m_Enabled = enabled;
    if (enabled != wasEnabled)
    {
        m_EnableChangedEvent.Notify();
    }
}

void CCaptureParamConnection::Pause(bool paused)
{
    if (paused == m_Paused)
    {
        return;
    }
    m_Paused = paused;
    if (!paused && m_Enabled)
    {
        // The restart reads both ends afresh. In absolute mode the first end overwrites whatever
        // the second did during the pause; in relative mode the second keeps its value, apart from
        // clamping. Listeners of the enable event see two changes.
        SetEnabled(false);
        SetEnabled(true);
    }
}

void CCaptureParamConnection::Disconnect()
{
    SetFirst(nullptr);
    SetSecond(nullptr);
}

void CCaptureParamConnection::SetReverse(bool reverse)
{
    if (reverse == m_Reverse)
    {
        return;
    }
    m_Reverse = reverse;
    UpdateIfEnabled();
    m_ReverseChangedEvent.Notify();
}

void CCaptureParamConnection::SetFirst(IParam* first)
{
    ReplaceEnd(m_First, first);
}

void CCaptureParamConnection::SetSecond(IParam* second)
{
    ReplaceEnd(m_Second, second);
}

void CCaptureParamConnection::SetResponseCurve(ResponseCurve code)
{
    GetResponseCurveFunctions(code, m_Curve, m_InverseCurve);
    UpdateIfEnabled();
}

void CCaptureParamConnection::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
    {
        return;
    }
    m_Normalized = normalized;
    UpdateIfEnabled();
}

void CCaptureParamConnection::SetRelative(bool relative)
{
    if (relative == m_Relative)
    {
        return;
    }
    m_Relative = relative;
    if (!relative)
    {
        UpdateIfEnabled();
    }
}

// A mirrored begin that finds the other end already in a gesture (the echo of the connection's own
// forward, or a gesture of its own) is not recorded as sent, so that stopping never ends a gesture the
// connection did not open.
void CCaptureParamConnection::OnFirstBeginCapture()
{
    if (m_Second != nullptr && !m_Second->IsCaptured())
    {
        m_GestureSentToSecond = true;
        m_Second->BeginCapture();
    }
}

void CCaptureParamConnection::OnFirstValueChanged()
{
    Sync(m_First, m_Second, m_LastFirstValue);
}

void CCaptureParamConnection::OnFirstEndCapture()
{
    // The end event comes back through the opposite handler, so this relies on an end raising no
    // event for an EndCapture outside a gesture. Otherwise the two handlers would keep calling
    // each other.
    m_GestureSentToSecond = false;
    if (m_Second != nullptr)
    {
        m_Second->EndCapture();
    }
}

void CCaptureParamConnection::OnSecondBeginCapture()
{
    if (m_First != nullptr && !m_First->IsCaptured())
    {
        m_GestureSentToFirst = true;
        m_First->BeginCapture();
    }
}

void CCaptureParamConnection::OnSecondValueChanged()
{
    Sync(m_Second, m_First, m_LastSecondValue);
}

void CCaptureParamConnection::OnSecondEndCapture()
{
    m_GestureSentToFirst = false;
    if (m_First != nullptr)
    {
        m_First->EndCapture();
    }
}

double CCaptureParamConnection::TransferValue(const IParam& from, const IParam& to, double x) const
{
    const IConstParamInfo& fromInfo = from.GetInfo();
    const IConstParamInfo& toInfo = to.GetInfo();
    // The direction follows from which end is sending. Normalized and reversed, with a curve that
    // returns its input, a first end of 0 to 10 at 2.5 gives 0.25, then 0.75, and so 75 on a
    // second end of 0 to 100.
    if (&from == m_First)
    {
        if (m_Normalized)
        {
            double y = Apply(m_Curve, NormalizeToRange(x, fromInfo.GetMin(), fromInfo.GetMax()));
            if (m_Reverse)
            {
                y = 1.0 - y;
            }
            return DenormalizeFromRange(y, toInfo.GetMin(), toInfo.GetMax());
        }
        double y = Apply(m_Curve, x);
        if (m_Reverse)
        {
            // Mirrors inside the second end's range: with 2 to 10, a curve result of 3 becomes 10
            // - 3 + 2 = 9.
            y = toInfo.GetMax() - y + toInfo.GetMin();
        }
        return y;
    }

    // The mirror of the forward rules: undo the reverse, then the curve.
    if (m_Normalized)
    {
        double n = NormalizeToRange(x, fromInfo.GetMin(), fromInfo.GetMax());
        if (m_Reverse)
        {
            n = 1.0 - n;
        }
        return DenormalizeFromRange(Apply(m_InverseCurve, n), toInfo.GetMin(), toInfo.GetMax());
    }
    double y = x;
    if (m_Reverse)
    {
        // Uses the sender's range, because the second end is the sender here and the forward
        // reverse was made in its range. With 2 to 10, 9 goes back to 3.
        y = fromInfo.GetMax() - y + fromInfo.GetMin();
    }
    return Apply(m_InverseCurve, y);
}

// The receiving end's notification re-enters here at depth 2, where only the constraint (in absolute
// mode) lets it through; the explicit push-back runs at depth 1 only.
void CCaptureParamConnection::Sync(IParam* from, IParam* to, double lastFromValue)
{
    if (m_Paused)
    {
        return;
    }
    ++m_Depth;
    if (m_First != nullptr && m_Second != nullptr && (m_Depth < 2 || (m_Constraint && !m_Relative)))
    {
        const double value = from->GetValue();
        if (!m_Relative)
        {
            const double sent = TransferValue(*from, *to, value);
            to->SetValue(sent);
            if (!ParamFloatEquals::IsEqual(sent, to->GetValue()) && m_Constraint && m_Depth < 2)
            {
                // Needed when the receiver already sat at its limit and so may raise no event. If
                // the first end sends 8 and the second stays at 5, this call sets the first back
                // to 5. The 0.0 is not read, as this branch runs in absolute mode only.
                Sync(to, from, 0.0);
            }
        }
        else
        {
            const IConstParamInfo& toInfo = to->GetInfo();
            double moved =
                TransferValue(*from, *to, value) - TransferValue(*from, *to, lastFromValue) + to->GetValue();
            // Minimum after maximum, so an inverted range gives the minimum here. Example: the
            // sender goes from 2 to 3 and the receiver stands at 7 with a maximum of 7.5; 8 is cut
            // to 7.5.
            moved = std::min(moved, toInfo.GetMax());
            moved = std::max(moved, toInfo.GetMin());
            to->SetValue(moved);
        }
        // Both ends are recorded, not just the sender. If the second end was moved from 7 to 8 by
        // this write and 7 stayed on record, its next own step to 9 would send back a change of 2
        // instead of 1.
        m_LastFirstValue = m_First->GetValue();
        m_LastSecondValue = m_Second->GetValue();
    }
    --m_Depth;
}

void CCaptureParamConnection::Start()
{
    auto listen = [this](Core::IEventProvider& event, ListenerMethod method)
    {
        Core::ICommand* listener = new Core::TCommand<CCaptureParamConnection>(this, method);
        event.Connect(listener);
        return listener;
    };

    // A gesture already open raised its begin event before anyone listened, so it is mirrored by
    // hand. The second end has no listeners yet, so no echo arrives.
    if (m_First->IsCaptured())
    {
        OnFirstBeginCapture();
    }
    m_FirstValueListener =
        listen(m_First->GetValueChangedEvent(), &CCaptureParamConnection::OnFirstValueChanged);
    m_FirstBeginListener =
        listen(m_First->GetBeginCaptureEvent(), &CCaptureParamConnection::OnFirstBeginCapture);
    m_FirstEndListener = listen(m_First->GetEndCaptureEvent(), &CCaptureParamConnection::OnFirstEndCapture);
    // The first end's begin listener is connected by now, but its echo finds the second end
    // captured and stops there.
    if (!m_First->IsCaptured() && m_Second->IsCaptured())
    {
        OnSecondBeginCapture();
    }
    m_SecondValueListener =
        listen(m_Second->GetValueChangedEvent(), &CCaptureParamConnection::OnSecondValueChanged);
    m_SecondBeginListener =
        listen(m_Second->GetBeginCaptureEvent(), &CCaptureParamConnection::OnSecondBeginCapture);
    m_SecondEndListener =
        listen(m_Second->GetEndCaptureEvent(), &CCaptureParamConnection::OnSecondEndCapture);
    m_Enabled = true;
    // With the current values on record, the first relative write carries a change of zero. While
    // paused, the write below is skipped and left to the restart on resuming.
    m_LastFirstValue = m_First->GetValue();
    m_LastSecondValue = m_Second->GetValue();
    OnFirstValueChanged();
}

void CCaptureParamConnection::Stop()
{
    // Listeners go first, so closing the mirrored gestures below is not heard and sent back. This
    // also runs when the connection was already disabled.
    StopListening(m_First->GetValueChangedEvent(), m_FirstValueListener);
    StopListening(m_First->GetBeginCaptureEvent(), m_FirstBeginListener);
    StopListening(m_First->GetEndCaptureEvent(), m_FirstEndListener);
    StopListening(m_Second->GetValueChangedEvent(), m_SecondValueListener);
    StopListening(m_Second->GetBeginCaptureEvent(), m_SecondBeginListener);
    StopListening(m_Second->GetEndCaptureEvent(), m_SecondEndListener);
    if (m_GestureSentToSecond)
    {
        OnFirstEndCapture();
    }
    if (m_GestureSentToFirst)
    {
        OnSecondEndCapture();
    }
}

void CCaptureParamConnection::ReplaceEnd(IParam*& end, IParam* param)
{
    const bool wasEnabled = m_Enabled;
    // The end is a reference to the member, so this stops on the old parameter, which must still
    // exist, and the restart below uses the new one.
    SetEnabled(false);
    end = param;
    SetEnabled(wasEnabled);
}

void CCaptureParamConnection::UpdateIfEnabled()
{
    if (m_Enabled)
    {
        // A changed setting counts as a change of the first end, so the second is rewritten and
        // not the other way round. In relative mode the change is zero if the first end still has
        // its recorded value.
        OnFirstValueChanged();
    }
}

} // namespace Morvane::DataModel::Objects
