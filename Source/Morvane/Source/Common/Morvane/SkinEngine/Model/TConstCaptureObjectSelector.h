#pragma once

#include "Morvane/Core/CEventProviderWrapper.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"

#include <string>
#include <vector>

// A read-only capture object that stands for one of several others, chosen by an index: readers see the
// chosen object's value, a copy of its information (sharing its metadata) and its change and capture
// events. The candidates are not owned; the model disconnects the selector before they go, and a
// candidate that goes earlier (an object of a collection item) is released first, its place kept for
// the next object of its identifier. One thread, no lock.

namespace Morvane::AppEngine
{

template <class Object, class CInfo>
class TConstCaptureObjectSelector;

template <class T, class IConstInfo, class CInfo>
class TConstCaptureObjectSelector<DataModel::TIConstCaptureObject<T, IConstInfo>, CInfo>
    : public virtual DataModel::TIConstCaptureObject<T, IConstInfo>, public virtual Core::IDisconnect
{
public:
    using Object = DataModel::TIConstCaptureObject<T, IConstInfo>;

    TConstCaptureObjectSelector() : m_InfoCommand(this, &TConstCaptureObjectSelector::UpdateInfo) {}
    TConstCaptureObjectSelector(const TConstCaptureObjectSelector&) = delete;
    TConstCaptureObjectSelector& operator=(const TConstCaptureObjectSelector&) = delete;
    // Leaves the selection first, so that listeners see its capture gesture closed.
    ~TConstCaptureObjectSelector() override { SetSelectedIndex(-1); }

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChanged; }
    // With nothing selected, the information's default value.
    T GetValue() const override
    {
        if (const Object* selected = Selected())
        {
            return selected->GetValue();
        }
        return m_Info.GetDefaultValue();
    }
    const IConstInfo& GetInfo() const override { return m_Info; }
    const IConstInfo& GetInfo() override { return m_Info; }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCapture; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCapture; }
    bool IsCaptured() const override
    {
        const Object* selected = Selected();
        return selected != nullptr && selected->IsCaptured();
    }

    // Appends a candidate (the same one may come twice); the selection stays.
    virtual void AddObject(Object* object)
    {
        m_Objects.push_back(object);
        m_Ids.emplace_back();
    }

    // Puts the object in the first empty place of the identifier, else appends it there: an object that
    // comes again under a released candidate's identifier takes the candidate's index back.
    void SetCandidate(const char* id, Object& object)
    {
        const std::string name(id != nullptr ? id : "");
        for (std::size_t i = 0; i < m_Objects.size(); ++i)
        {
            if (m_Objects[i] == nullptr && !name.empty() && m_Ids[i] == name)
            {
                m_Objects[i] = &object;
                if (static_cast<int>(i) == m_Selected)
                {
                    // Selected again, with its relays, information and events.
                    m_Selected = -1;
                    SetSelectedIndex(static_cast<int>(i));
                }
                return;
            }
        }
        m_Objects.push_back(&object);
        m_Ids.push_back(name);
    }

    // The object is about to go: its places stay empty (the indices of the others do not move), and a
    // selection of one of them stands for nothing until an object comes there again.
    void ReleaseCandidate(Object& object)
    {
        for (std::size_t i = 0; i < m_Objects.size(); ++i)
        {
            if (m_Objects[i] != &object)
            {
                continue;
            }
            const int index = static_cast<int>(i);
            if (index == m_Selected)
            {
                SetSelectedIndex(-1);
                m_Selected = index;
            }
            m_Objects[i] = nullptr;
        }
    }

    // Clamps the index to -1 .. count - 1. A switch notifies one value change, and keeps begin-capture and
    // end-capture in pairs when the capturing state changes with it.
    virtual void SetSelectedIndex(int index)
    {
        const int last = static_cast<int>(m_Objects.size()) - 1;
        index = index < -1 ? -1 : (index > last ? last : index);
        if (index == m_Selected)
        {
            return;
        }
        if (const Object* previous = Selected())
        {
            previous->GetInfo().GetChangedEvent().DisconnectAll(&m_InfoCommand);
        }
        const bool wasCapturing = IsCaptured();
        m_Selected = index;
        if (const Object* selected = Selected())
        {
            m_BeginCapture.SetSource(&selected->GetBeginCaptureEvent());
            m_EndCapture.SetSource(&selected->GetEndCaptureEvent());
            m_ValueChanged.SetSource(&selected->GetValueChangedEvent());
            selected->GetInfo().GetChangedEvent().Connect(&m_InfoCommand);
        }
        else
        {
            DetachRelays();
        }
        UpdateInfo();
        if (wasCapturing)
        {
            m_ValueChanged.Notify();
            if (!IsCaptured())
            {
                m_EndCapture.Notify();
            }
        }
        else
        {
            if (IsCaptured())
            {
                m_BeginCapture.Notify();
            }
            m_ValueChanged.Notify();
        }
    }

    virtual int GetSelectedIndex() const { return m_Selected; }

    // Forgets the candidates and the selection without notifying anybody.
    void Disconnect() override
    {
        DetachRelays();
        if (const Object* selected = Selected())
        {
            selected->GetInfo().GetChangedEvent().DisconnectAll(&m_InfoCommand);
        }
        m_Objects.clear();
        m_Ids.clear();
        m_Selected = -1;
    }

private:
    const Object* Selected() const
    {
        return m_Selected >= 0 && m_Selected < static_cast<int>(m_Objects.size()) ? m_Objects[m_Selected]
                                                                                  : nullptr;
    }

    void DetachRelays()
    {
        m_BeginCapture.SetSource(nullptr);
        m_EndCapture.SetSource(nullptr);
        m_ValueChanged.SetSource(nullptr);
    }

    // A copy of the selected object's information that shares its metadata; an empty one otherwise.
    void UpdateInfo()
    {
        if (const Object* selected = Selected())
        {
            const IConstInfo& info = selected->GetInfo();
            m_Info.CopyFrom(info);
            m_Info.SetMetadata(info.GetMetadata(), false);
        }
        else
        {
            m_Info.CopyFrom(CInfo());
        }
    }

    mutable Core::CEventProviderWrapper m_ValueChanged;
    mutable Core::CEventProviderWrapper m_BeginCapture;
    mutable Core::CEventProviderWrapper m_EndCapture;
    CInfo m_Info;
    Core::TCommand<TConstCaptureObjectSelector> m_InfoCommand;
    // Null for a released candidate; m_Ids holds the identifier of each place (empty for AddObject's).
    std::vector<Object*> m_Objects;
    std::vector<std::string> m_Ids;
    int m_Selected = -1;
};

// The one selector the skin model builds: CONST_PROPERTY_SELECTOR over read-only custom properties.
using CCustomPropertySelector = TConstCaptureObjectSelector<
    DataModel::TIConstCaptureObject<const DataModel::Objects::IDynamicPropertyValue&,
                                    DataModel::Objects::IConstCustomPropertyInfo>,
    DataModel::Objects::CCustomPropertyInfo>;

} // namespace Morvane::AppEngine
