#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/DataModel/IDisconnectAndPause.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace Morvane::DataModel
{

// A link from a list of sources to a list of targets: the subclass combines the sources' values into
// one (UpdateTargets) and writes it to the targets; edit gestures on any source are mirrored on the
// targets. A source may also be a target, so a group of controls keeps itself in line: a change that
// reaches the link while it is propagating is ignored. The link owns neither sources nor targets, and
// remembers the targets on which it began a gesture, so that disabling, Disconnect and destruction end
// exactly those.
//
// Threads: none of its own; everything runs on the thread that owns the linked objects. The guards
// are plain flags against re-entrance on that thread.
template <class TSource, class TTarget>
class TMultipleCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    TMultipleCaptureObjectLink() = default;
    TMultipleCaptureObjectLink(const TMultipleCaptureObjectLink&) = delete;
    TMultipleCaptureObjectLink& operator=(const TMultipleCaptureObjectLink&) = delete;

    ~TMultipleCaptureObjectLink() override
    {
        SetEnabled(false);
        RemoveAllSources();
    }

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChangedEvent; }

    // Enabling mirrors a gesture that a source is already in, then writes every target (unless
    // m_ModifyOnly); disabling ends the gestures the link began on its targets.
    void SetEnabled(bool enabled) override
    {
        const bool wasEnabled = m_Enabled;
        if (!wasEnabled && enabled)
        {
            m_Enabled = true;
            if (!m_Paused && IsAnySourceCaptured())
            {
                MirrorBeginCapture(nullptr);
            }
            if (!m_ModifyOnly && !m_Paused && !m_Propagating)
            {
                PropagateFrom(nullptr);
            }
        }
        if (!enabled)
        {
            m_Enabled = false;
            EndForwardedCaptures();
        }
        m_Enabled = enabled;
        if (enabled != wasEnabled)
        {
            m_EnableChangedEvent.Notify();
        }
    }

    // While paused nothing is written or mirrored; mirrored gestures stay open. Resuming an enabled link
    // switches it off and on again.
    void Pause(bool paused) override
    {
        if (paused == m_Paused)
        {
            return;
        }
        m_Paused = paused;
        if (!paused && m_Enabled)
        {
            SetEnabled(false);
            SetEnabled(true);
        }
    }

    // Empties both lists; the enabled flag does not change.
    void Disconnect() override
    {
        EndForwardedCaptures();
        m_Targets.clear();
        RemoveAllSources();
    }

    // Null is ignored; a source may be added twice. An enabled, running link writes the targets.
    void AddSource(TSource* source)
    {
        if (source == nullptr)
        {
            return;
        }
        SourceItem item{source, nullptr, nullptr, nullptr};
        item.m_BeginListener =
            new SourceCommand(this, &TMultipleCaptureObjectLink::OnSourceBeginCapture, source);
        item.m_EndListener = new SourceCommand(this, &TMultipleCaptureObjectLink::OnSourceEndCapture, source);
        item.m_ValueListener =
            new SourceCommand(this, &TMultipleCaptureObjectLink::OnSourceValueChanged, source);
        source->GetBeginCaptureEvent().Connect(item.m_BeginListener);
        source->GetEndCaptureEvent().Connect(item.m_EndListener);
        source->GetValueChangedEvent().Connect(item.m_ValueListener);
        m_Sources.push_back(item);
        OnSourceAdded();
        if (IsRunning())
        {
            PropagateFrom(source);
        }
    }

    // Null is ignored. An enabled, running link writes every target.
    void AddTarget(TTarget* target)
    {
        if (target == nullptr)
        {
            return;
        }
        m_Targets.push_back(TargetItem{target, false});
        if (IsRunning())
        {
            PropagateFrom(nullptr);
        }
    }

    // Takes out one addition of the source (the latest), with its listeners; a source that was not
    // added is ignored. The other sources and the targets are not written.
    void RemoveSource(TSource* source)
    {
        for (auto it = m_Sources.rbegin(); it != m_Sources.rend(); ++it)
        {
            if (it->m_Source == source)
            {
                source->GetBeginCaptureEvent().Disconnect(it->m_BeginListener, true);
                source->GetEndCaptureEvent().Disconnect(it->m_EndListener, true);
                source->GetValueChangedEvent().Disconnect(it->m_ValueListener, true);
                m_Sources.erase(std::next(it).base());
                return;
            }
        }
    }

    // Takes out one addition of the target (the latest), ending the gesture the link began on it.
    void RemoveTarget(TTarget* target)
    {
        for (auto it = m_Targets.rbegin(); it != m_Targets.rend(); ++it)
        {
            if (it->m_Target == target)
            {
                if (it->m_CaptureForwarded)
                {
                    it->m_CaptureForwarded = false;
                    target->EndCapture();
                }
                m_Targets.erase(std::next(it).base());
                return;
            }
        }
    }

    void RemoveAllSources()
    {
        for (SourceItem& item : m_Sources)
        {
            item.m_Source->GetBeginCaptureEvent().Disconnect(item.m_BeginListener, true);
            item.m_Source->GetEndCaptureEvent().Disconnect(item.m_EndListener, true);
            item.m_Source->GetValueChangedEvent().Disconnect(item.m_ValueListener, true);
        }
        m_Sources.clear();
        OnSourcesCleared();
    }

    std::size_t GetSourceCount() const { return m_Sources.size(); }
    TSource* GetSource(std::size_t index) const { return m_Sources[index].m_Source; }
    std::size_t GetTargetCount() const { return m_Targets.size(); }
    TTarget* GetTarget(std::size_t index) const { return m_Targets[index].m_Target; }

    // No write except on a source's value change.
    bool m_ModifyOnly = false;

protected:
    // Writes the targets; origin is the source whose change caused the update, or null.
    virtual void UpdateTargets(TSource* origin) = 0;
    virtual void OnSourceAdded() {}
    virtual void OnSourcesCleared() {}

    bool IsPaused() const { return m_Paused; }
    void SetPropagating(bool propagating) { m_Propagating = propagating; }

    // Whether the target is the origin, compared as the same read-only interface: under virtual
    // inheritance the addresses of different interfaces of one object differ.
    static bool IsOrigin(TTarget* target, const TSource* origin)
    {
        return origin != nullptr && static_cast<const TSource*>(target) == origin;
    }

private:
    using SourceCommand = Core::TArgCommandWrapper<Core::TArgCommand<TMultipleCaptureObjectLink, TSource*>>;

    struct SourceItem
    {
        TSource* m_Source;
        Core::ICommand* m_BeginListener;
        Core::ICommand* m_EndListener;
        Core::ICommand* m_ValueListener;
    };

    struct TargetItem
    {
        TTarget* m_Target;
        // The link began the gesture the target is in.
        bool m_CaptureForwarded;
    };

    bool IsRunning() const { return m_Enabled && !m_ModifyOnly && !m_Paused && !m_Propagating; }

    void PropagateFrom(TSource* origin)
    {
        m_Propagating = true;
        UpdateTargets(origin);
        m_Propagating = false;
    }

    bool IsAnySourceCaptured() const
    {
        for (const SourceItem& item : m_Sources)
        {
            if (item.m_Source->IsCaptured())
            {
                return true;
            }
        }
        return false;
    }

    void OnSourceValueChanged(TSource* origin)
    {
        if (!m_Paused && m_Enabled && !m_Propagating)
        {
            PropagateFrom(origin);
        }
    }

    void OnSourceBeginCapture(TSource* origin)
    {
        if (!m_Paused && m_Enabled)
        {
            MirrorBeginCapture(origin);
        }
    }

    void OnSourceEndCapture(TSource* origin)
    {
        if (m_Paused || !m_Enabled || m_ForwardingEnd)
        {
            return;
        }
        m_ForwardingEnd = true;
        for (std::size_t i = 0; i < m_Targets.size(); ++i)
        {
            TTarget* target = m_Targets[i].m_Target;
            if (!IsOrigin(target, origin) && target->IsCaptured())
            {
                m_Targets[i].m_CaptureForwarded = false;
                target->EndCapture();
            }
        }
        m_ForwardingEnd = false;
    }

    // A target that is also a source echoes the begin back; the guard stops it there.
    void MirrorBeginCapture(TSource* origin)
    {
        if (m_ForwardingBegin)
        {
            return;
        }
        m_ForwardingBegin = true;
        for (std::size_t i = 0; i < m_Targets.size(); ++i)
        {
            TTarget* target = m_Targets[i].m_Target;
            if (!IsOrigin(target, origin) && !target->IsCaptured())
            {
                m_Targets[i].m_CaptureForwarded = true;
                target->BeginCapture();
            }
        }
        m_ForwardingBegin = false;
    }

    void EndForwardedCaptures()
    {
        const bool wasForwardingEnd = m_ForwardingEnd;
        m_ForwardingEnd = true;
        for (std::size_t i = 0; i < m_Targets.size(); ++i)
        {
            if (m_Targets[i].m_CaptureForwarded)
            {
                m_Targets[i].m_CaptureForwarded = false;
                m_Targets[i].m_Target->EndCapture();
            }
        }
        m_ForwardingEnd = wasForwardingEnd;
    }

    std::vector<SourceItem> m_Sources;
    std::vector<TargetItem> m_Targets;
    bool m_Enabled = false;
    bool m_Paused = false;
    bool m_Propagating = false;
    bool m_ForwardingBegin = false;
    bool m_ForwardingEnd = false;
    mutable Core::CEventProvider m_EnableChangedEvent;
};

} // namespace Morvane::DataModel
