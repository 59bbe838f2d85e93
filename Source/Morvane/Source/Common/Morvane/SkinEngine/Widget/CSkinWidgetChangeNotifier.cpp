/*
 * Turns model changes and gestures into the widget's notifications. A persistent change fires the
 * state-changed event directly on the GUI thread and goes through the widget's thread invoker
 * elsewhere. A tracked change only sets a flag, which the end of the gesture consumes.
 */
#include "Morvane/SkinEngine/Widget/CSkinWidgetChangeNotifier.h"

#include "Morvane/GUI/CWidgetBase.h"
#include "Morvane/Serialization/IHistoryManager.h"

namespace Morvane::AppEngine
{

CSkinWidgetChangeNotifier::CSkinWidgetChangeNotifier(GUI::CWidgetBase& widget)
    : m_Widget(widget), m_PersistentChangeListener(this, &CSkinWidgetChangeNotifier::OnPersistentChanged),
      m_TrackedChangeListener(this, &CSkinWidgetChangeNotifier::OnTrackedChanged),
      m_CaptureBeginListener(this, &CSkinWidgetChangeNotifier::OnCaptureBegin),
      m_CaptureEndListener(this, &CSkinWidgetChangeNotifier::OnCaptureEnd),
      m_StateChangedCommand(this, &CSkinWidgetChangeNotifier::FireStateChanged)
{
}

void CSkinWidgetChangeNotifier::OnPersistentChanged()
{
    if (m_Widget.GetNativeHandle() == nullptr)
    {
        return;
    }
    if (m_Widget.IsInGUIThread())
    {
        FireStateChanged();
        return;
    }
    m_PostedStateChanged.Post(*m_Widget.GetThreadInvoker(), m_StateChangedCommand);
}

void CSkinWidgetChangeNotifier::OnCaptureEnd()
{
    if (!m_TrackedChangePending)
    {
        return;
    }
    // Cleared before the history checks, so a change made during a restore or without a history
    // manager is dropped and not reported by a later gesture end.
    m_TrackedChangePending = false;
    if (m_HistoryManager != nullptr && !m_HistoryManager->IsRestoring())
    {
        m_GestureChangeEvent.Notify();
        m_HistoryManager->RecordUndoSnapshot();
    }
}

} // namespace Morvane::AppEngine
