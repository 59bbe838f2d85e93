#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/Runtime/CDynamicObjectsDictionary.h"

namespace Morvane::DataModel
{

// The objects group of a skin: model objects that live elsewhere, gathered under aliases. The group
// fires its value-changed event once for every value change of a member, and it is captured while at
// least one member is: begin-capture fires when the first member begins a gesture, end-capture when the
// last one ends. Members added or removed through the writable dictionary are handled like those of
// AddObject. Members are never owned.
//
// Threads: no lock and plain events. The group belongs to its skin model's thread, and its members must
// notify on that thread (objects of other threads reach it through proxies).
class CObjectsGroup : public virtual IObjectsGroup
{
public:
    // Empty, with an information object without name, comment or metadata.
    CObjectsGroup();
    CObjectsGroup(const CObjectsGroup&) = delete;
    CObjectsGroup& operator=(const CObjectsGroup&) = delete;
    // Every member leaves (and sees the group's listeners go); none is deleted.
    ~CObjectsGroup() override;

    // Every member leaves the group.
    void Disconnect() override;

    const IConstObjectInfo& GetInfo() const override { return m_Info; }
    // The creator names the group and gives it its metadata through this one.
    CObjectInfo& GetInfo() override { return m_Info; }
    const Runtime::IConstDynamicObjectsDictionary& GetObjects() const override { return m_Members; }
    bool AddObject(const char* alias, Runtime::IDynamicObject* object) override;
    Runtime::IDynamicObjectsDictionary& GetObjects() override { return m_Members; }

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_CapturedMembers > 0; }
    // Passed on to every writable member; the members' own capture events move the group's state.
    void BeginCapture() override;
    void EndCapture() override;

private:
    using Entry = Runtime::IConstDynamicObjectsDictionary::Entry;

    // In the dictionary's order, on every member that offers ICapture.
    void ForEachWritableMember(void (Core::ICapture::*operation)());
    void OnObjectAdded(Entry& entry);
    void OnObjectRemoved(Entry& entry);
    void OnMemberValueChanged();
    void OnMemberBeginCapture();
    void OnMemberEndCapture();

    CObjectInfo m_Info;
    Runtime::CDynamicObjectsDictionary m_Members;
    mutable Core::CEventProvider m_ValueChangedEvent;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    Core::TArgCommand<CObjectsGroup, Entry&> m_OnObjectAdded;
    Core::TArgCommand<CObjectsGroup, Entry&> m_OnObjectRemoved;
    Core::TCommand<CObjectsGroup> m_OnMemberValueChanged;
    Core::TCommand<CObjectsGroup> m_OnMemberBeginCapture;
    Core::TCommand<CObjectsGroup> m_OnMemberEndCapture;
    // The members that are captured now.
    int m_CapturedMembers = 0;
};

} // namespace Morvane::DataModel
