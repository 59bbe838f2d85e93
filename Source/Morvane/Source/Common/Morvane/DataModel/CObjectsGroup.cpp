#include "Morvane/DataModel/CObjectsGroup.h"

#include "Morvane/Runtime/TTypeInfo.h"

#include <memory>

namespace Morvane::DataModel
{
namespace
{
template <class I>
I* FindInterface(Runtime::IDynamicObject* object)
{
    return object != nullptr
               ? static_cast<I*>(object->GetInterface(Runtime::TTypeInfo<I>::GetInstance().GetGUID()))
               : nullptr;
}
} // namespace

CObjectsGroup::CObjectsGroup()
    : m_OnObjectAdded(this, &CObjectsGroup::OnObjectAdded),
      m_OnObjectRemoved(this, &CObjectsGroup::OnObjectRemoved),
      m_OnMemberValueChanged(this, &CObjectsGroup::OnMemberValueChanged),
      m_OnMemberBeginCapture(this, &CObjectsGroup::OnMemberBeginCapture),
      m_OnMemberEndCapture(this, &CObjectsGroup::OnMemberEndCapture)
{
    m_Members.GetEntryAddedEventProvider().Connect(&m_OnObjectAdded);
    m_Members.GetEntryRemovedEventProvider().Connect(&m_OnObjectRemoved);
}

CObjectsGroup::~CObjectsGroup()
{
    Disconnect();
    m_Members.GetEntryAddedEventProvider().DisconnectAll(&m_OnObjectAdded);
    m_Members.GetEntryRemovedEventProvider().DisconnectAll(&m_OnObjectRemoved);
}

void CObjectsGroup::Disconnect()
{
    m_Members.Clear();
}

bool CObjectsGroup::AddObject(const char* alias, Runtime::IDynamicObject* object)
{
    return m_Members.Add(alias, object, false);
}

void CObjectsGroup::BeginCapture()
{
    ForEachWritableMember(&Core::ICapture::BeginCapture);
}

void CObjectsGroup::EndCapture()
{
    ForEachWritableMember(&Core::ICapture::EndCapture);
}

void CObjectsGroup::ForEachWritableMember(void (Core::ICapture::*operation)())
{
    const std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> members(m_Members.CreateIterator());
    if (members == nullptr)
    {
        return;
    }
    for (members->Start(); !members->IsEnd(); members->Next())
    {
        if (auto* capture = FindInterface<Core::ICapture>(&members->GetCurrent()))
        {
            (capture->*operation)();
        }
    }
}

void CObjectsGroup::OnObjectAdded(Entry& entry)
{
    if (auto* events = FindInterface<Core::IValueChangedEventProvider>(entry.object))
    {
        events->GetValueChangedEvent().Connect(&m_OnMemberValueChanged);
    }
    if (auto* capture = FindInterface<Core::IConstCapture>(entry.object))
    {
        capture->GetBeginCaptureEvent().Connect(&m_OnMemberBeginCapture);
        capture->GetEndCaptureEvent().Connect(&m_OnMemberEndCapture);
        if (capture->IsCaptured())
        {
            OnMemberBeginCapture();
        }
    }
}

void CObjectsGroup::OnObjectRemoved(Entry& entry)
{
    if (auto* events = FindInterface<Core::IValueChangedEventProvider>(entry.object))
    {
        events->GetValueChangedEvent().DisconnectAll(&m_OnMemberValueChanged);
    }
    if (auto* capture = FindInterface<Core::IConstCapture>(entry.object))
    {
        capture->GetBeginCaptureEvent().DisconnectAll(&m_OnMemberBeginCapture);
        capture->GetEndCaptureEvent().DisconnectAll(&m_OnMemberEndCapture);
        if (capture->IsCaptured())
        {
            OnMemberEndCapture();
        }
    }
}

void CObjectsGroup::OnMemberValueChanged()
{
    m_ValueChangedEvent.Notify();
}

void CObjectsGroup::OnMemberBeginCapture()
{
    if (m_CapturedMembers++ == 0)
    {
        m_BeginCaptureEvent.Notify();
    }
}

void CObjectsGroup::OnMemberEndCapture()
{
    if (--m_CapturedMembers == 0)
    {
        m_EndCaptureEvent.Notify();
    }
}

} // namespace Morvane::DataModel
