#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/IDisconnectAndPause.h"

namespace Morvane::DataModel
{

// A one-way tie between two capture objects: while enabled, every change of the source writes the
// target (UpdateTarget, the subclass's rule) and every edit gesture on the source is forwarded to the
// target, so that a host or an undo history sees a single gesture. Skins wire knobs to hidden values
// with links; dialogs build them in code. The link owns neither end, and both must outlive it.
//
// TSource is a read-only capture interface (TIConstCaptureObject), TTarget a writable one
// (TICaptureObject); their value types may differ. Links keep no re-entrancy guard: a chain or a cycle
// of links comes to rest because capture objects fire only on real changes and an event provider skips
// a listener that is still running.
//
// Threads: none of its own; everything runs on the thread that owns both ends.
template <class TSource, class TTarget>
class TBaseCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    using Source = TSource;
    using Target = TTarget;

    // Both ends may be null. The link starts disabled and writes nothing. Subclass hooks do not run
    // here: subclasses attach to the ends they are given in their own constructors.
    TBaseCaptureObjectLink(TSource* source, TTarget* target)
        : m_ValueListener(this, &TBaseCaptureObjectLink::OnSourceValueChanged),
          m_BeginListener(this, &TBaseCaptureObjectLink::OnSourceBeginCapture),
          m_EndListener(this, &TBaseCaptureObjectLink::OnSourceEndCapture)
    {
        SetSource(source);
        AttachTarget(target);
    }

    TBaseCaptureObjectLink(const TBaseCaptureObjectLink&) = delete;
    TBaseCaptureObjectLink& operator=(const TBaseCaptureObjectLink&) = delete;

    // Detaches from both ends, ending a gesture forwarded to the target.
    ~TBaseCaptureObjectLink() override
    {
        Disconnect();
        m_Enabled = false;
    }

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChangedEvent; }

    // Enabling forwards a gesture the source is already in, then writes the target (unless
    // m_ModifyOnly); disabling ends a forwarded gesture. The event fires when the flag changes.
    void SetEnabled(bool enabled) override
    {
        if (enabled == m_Enabled)
        {
            return;
        }
        if (m_Source != nullptr)
        {
            m_Enabled = enabled;
            if (enabled)
            {
                RunEnableSteps();
            }
            else
            {
                RunDisableSteps();
            }
        }
        m_Enabled = enabled;
        m_EnableChangedEvent.Notify();
    }

    // While paused nothing is written and no gesture is forwarded; a forwarded gesture stays open.
    // Resuming an enabled link brings it back in step without firing enable-changed.
    void Pause(bool paused) override
    {
        if (paused == m_Paused)
        {
            return;
        }
        m_Paused = paused;
        if (!paused && m_Enabled && m_Source != nullptr)
        {
            RunDisableSteps();
            RunEnableSteps();
        }
    }

    // Clears both ends; the enabled flag keeps its value, so new ends start working at once.
    void Disconnect() override
    {
        EndForwardedCapture();
        AttachTarget(nullptr);
        SetSource(nullptr);
    }

    // An enabled link is switched off and on again around the change: enable-changed fires twice and
    // the new source writes the target.
    void SetSource(TSource* source)
    {
        const bool wasEnabled = m_Enabled;
        SetEnabled(false);
        if (m_Source != nullptr)
        {
            m_Source->GetValueChangedEvent().DisconnectAll(&m_ValueListener);
            m_Source->GetBeginCaptureEvent().DisconnectAll(&m_BeginListener);
            m_Source->GetEndCaptureEvent().DisconnectAll(&m_EndListener);
        }
        OnSourceChanging();
        m_Source = source;
        if (m_Source != nullptr)
        {
            m_Source->GetValueChangedEvent().Connect(&m_ValueListener);
            m_Source->GetBeginCaptureEvent().Connect(&m_BeginListener);
            m_Source->GetEndCaptureEvent().Connect(&m_EndListener);
        }
        OnSourceChanged();
        SetEnabled(wasEnabled);
    }

    // A gesture forwarded to the previous target is ended on it first. The new target is written at
    // once (when the link is enabled and running, and unless m_ModifyOnly).
    void SetTarget(TTarget* target)
    {
        if (target != m_Target)
        {
            EndForwardedCapture();
        }
        AttachTarget(target);
        if (!m_ModifyOnly && m_Target != nullptr)
        {
            OnSourceValueChanged();
        }
    }

    TSource* GetSource() const { return m_Source; }
    TTarget* GetTarget() const { return m_Target; }

    // Write the target only when the source's value changes: no write on enabling, resuming, a new
    // target or a change of the link's settings.
    bool m_ModifyOnly = false;

protected:
    // Writes the target from the source.
    virtual void UpdateTarget() = 0;

    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    // Around a change of the source pointer: the old source is still set, then the new one.
    virtual void OnSourceChanging() {}
    virtual void OnSourceChanged() {}
    virtual void OnTargetChanging() {}
    virtual void OnTargetChanged() {}

    virtual void OnSourceBeginCapture()
    {
        if (!m_Paused && m_Enabled && m_Target != nullptr)
        {
            m_CaptureForwarded = true;
            m_Target->BeginCapture();
        }
    }

    virtual void OnSourceValueChanged()
    {
        if (!m_Paused && m_Enabled)
        {
            UpdateTarget();
        }
    }

    virtual void OnSourceEndCapture()
    {
        if (!m_Paused && m_Enabled && m_Target != nullptr)
        {
            m_CaptureForwarded = false;
            m_Target->EndCapture();
        }
    }

    bool IsPaused() const { return m_Paused; }
    bool IsCaptureForwarded() const { return m_CaptureForwarded; }

    void EndForwardedCapture()
    {
        if (m_CaptureForwarded)
        {
            m_CaptureForwarded = false;
            if (m_Target != nullptr)
            {
                m_Target->EndCapture();
            }
        }
    }

private:
    void AttachTarget(TTarget* target)
    {
        OnTargetChanging();
        m_Target = target;
        OnTargetChanged();
    }

    void RunDisableSteps()
    {
        EndForwardedCapture();
        OnDisabled();
    }

    void RunEnableSteps()
    {
        if (m_Source->IsCaptured())
        {
            OnSourceBeginCapture();
        }
        OnEnabled();
        if (!m_ModifyOnly)
        {
            OnSourceValueChanged();
        }
    }

    TSource* m_Source = nullptr;
    TTarget* m_Target = nullptr;
    bool m_CaptureForwarded = false;
    Core::TCommand<TBaseCaptureObjectLink> m_ValueListener;
    Core::TCommand<TBaseCaptureObjectLink> m_BeginListener;
    Core::TCommand<TBaseCaptureObjectLink> m_EndListener;
    bool m_Enabled = false;
    bool m_Paused = false;
    mutable Core::CEventProvider m_EnableChangedEvent;
};

} // namespace Morvane::DataModel
