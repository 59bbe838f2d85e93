#pragma once

#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/DataModel/TBaseCaptureObjectLink.h"
#include "Morvane/System/CPreciseCPUWatch.h"
#include "Morvane/System/ITimerProvider.h"

#include <algorithm>

namespace Morvane::DataModel
{

// A link that glides instead of jumping: a change of the source starts a transition of the target from
// its current value to the source's value over a duration, stepped on every tick of a timer
// (PrepareTransition and Step, the subclass's interpolation). A gesture that the source ends during a
// glide ends on the target when the glide is over. Disabling or pausing does not stop a running glide.
//
// Threads: the tick runs on the thread of the timer provider, which must be the thread that owns the
// source, the target and the link. The tick stays registered for the link's whole life.
template <class TSource, class TTarget>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<TSource, TTarget>,
                               public virtual Core::IRefreshTime
{
public:
    using Base = TBaseCaptureObjectLink<TSource, TTarget>;

    static constexpr int kDefaultRefreshTime = 50;
    static constexpr double kDefaultDuration = 250.0;

    TCaptureObjectTimeLink(System::ITimerProvider* timerProvider, TSource* source, TTarget* target)
        : Base(source, target), m_TimerProvider(timerProvider),
          m_TickCommand(this, &TCaptureObjectTimeLink::OnTimer)
    {
        SetRefreshTime(kDefaultRefreshTime);
    }

    ~TCaptureObjectTimeLink() override
    {
        if (m_TimerProvider != nullptr)
        {
            m_TimerProvider->RemoveTimer(&m_TickCommand, false);
        }
    }

    // The tick period; a period below 1 ms is taken as 1 ms, so that no timer spins.
    void SetRefreshTime(int milliseconds) override
    {
        milliseconds = std::max(milliseconds, 1);
        if (milliseconds == m_RefreshTime)
        {
            return;
        }
        m_RefreshTime = milliseconds;
        if (m_TimerProvider != nullptr)
        {
            m_TimerProvider->RemoveTimer(&m_TickCommand, false);
            m_TimerProvider->AddTimer(m_RefreshTime, &m_TickCommand);
        }
    }

    int GetRefreshTime() const override { return m_RefreshTime; }

    // A duration of 0 or less makes the target jump; setting it during a glide finishes the glide at
    // once, unless the link is paused.
    virtual void SetDuration(int milliseconds)
    {
        const double duration = milliseconds;
        if (duration == m_Duration)
        {
            return;
        }
        const double previous = m_Duration;
        m_Duration = duration;
        if (duration < 1.0 && previous > 0.0 && !this->IsPaused() && m_TransitionRunning)
        {
            OnTimer();
        }
    }

    double GetDuration() const { return m_Duration; }
    bool IsTransitionRunning() const { return m_TransitionRunning; }
    // True while the link itself writes the target; owners use it to tell those writes from others.
    bool IsStepping() const { return m_Stepping; }

protected:
    // Records the start and the end of a transition; false when there is nothing to glide.
    virtual bool PrepareTransition() = 0;
    // Moves the target to the given progress (0 to 1); false once the target has arrived.
    virtual bool Step(double progress) = 0;

    // Every change of the source restarts the glide from wherever the target is, with the full duration.
    void UpdateTarget() override
    {
        m_Watch.Start();
        m_TransitionRunning = PrepareTransition();
        if (!m_TransitionRunning)
        {
            ForwardPendingEndCapture();
        }
        if (m_Duration > 0.0)
        {
            return;
        }
        if (m_TransitionRunning)
        {
            OnTimer();
        }
    }

    // A begin that arrives while a gesture is still forwarded (its end held back) does nothing.
    void OnSourceBeginCapture() override
    {
        if (!this->IsCaptureForwarded())
        {
            Base::OnSourceBeginCapture();
            m_EndCapturePending = false;
        }
    }

    void OnSourceEndCapture() override
    {
        if (!this->IsCaptureForwarded())
        {
            return;
        }
        if (!m_TransitionRunning)
        {
            Base::OnSourceEndCapture();
        }
        else
        {
            m_EndCapturePending = true;
        }
    }

private:
    // The elapsed share of the duration, 1 when the duration is not positive.
    double GetProgress() const
    {
        if (m_Duration <= 0.0)
        {
            return 1.0;
        }
        return std::clamp(m_Watch.GetElapsedMilliseconds() / m_Duration, 0.0, 1.0);
    }

    // A transition ends at progress 1 even when the target cannot take the end value (it clamps): the
    // held-back end of a gesture is forwarded whenever a transition ends.
    void OnTimer()
    {
        if (!m_TransitionRunning)
        {
            return;
        }
        const double progress = GetProgress();
        if (progress == 1.0)
        {
            m_TransitionRunning = false;
        }
        m_Stepping = true;
        const bool moving = Step(progress);
        m_Stepping = false;
        if (!moving)
        {
            m_TransitionRunning = false;
        }
        if (!m_TransitionRunning)
        {
            ForwardPendingEndCapture();
        }
    }

    // A gesture that was ended on the target meanwhile (disabling, a new target) is not ended again.
    void ForwardPendingEndCapture()
    {
        if (m_EndCapturePending)
        {
            m_EndCapturePending = false;
            this->EndForwardedCapture();
        }
    }

    System::CPreciseCPUWatch m_Watch;
    bool m_TransitionRunning = false;
    bool m_EndCapturePending = false;
    bool m_Stepping = false;
    System::ITimerProvider* m_TimerProvider;
    double m_Duration = kDefaultDuration;
    int m_RefreshTime = 0;
    Core::TCommand<TCaptureObjectTimeLink> m_TickCommand;
};

} // namespace Morvane::DataModel
