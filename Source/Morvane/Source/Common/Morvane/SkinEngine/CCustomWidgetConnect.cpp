/*
 * Connects a custom widget to the skin's model objects and remembers which identifiers it asked
 * for and which of them existed. Each connect hands the widget a short-lived connection that
 * answers its lookups and writes both records into the owner. Watching registers the asked
 * identifiers with the dictionary, so it has to follow a connect; after that the binding can be
 * undone and made again.
 */
#include "Morvane/SkinEngine/CCustomWidgetConnect.h"

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/GUIWidgets/CCustomWidgetWrapper.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/CSkinModelFactory.h"
#include "Morvane/SkinEngine/ISkinModel.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Morvane::AppEngine
{

// The model as the binding's widget sees it: the objects of the dictionary and the wrapper's notifier,
// noting what was asked for and what was found. The native host is not watched: it is published only
// while the widget connects.
class CCustomWidgetConnect::CRecordingConnect : public virtual DataModel::GUIWidgets::IAppGuiConnect
{
public:
    explicit CRecordingConnect(CCustomWidgetConnect& owner) : m_Owner(owner) {}
    Runtime::IDynamicObject* GetObject(const char* id) override
    {
        if (id == nullptr)
        {
            return nullptr;
        }
        // The factory is asked only when there is no dictionary; a miss in the dictionary is
        // final.
        Runtime::IDynamicObject* object =
            m_Owner.m_Objects != nullptr ? m_Owner.m_Objects->Find(id) : m_Owner.m_Factory.FindObject(id);
        if (std::strcmp(id, kCurrentWidgetId) != 0)
        {
            // Each identifier is noted once, found or not, and the list survives later connects,
            // whereas the found set is rebuilt by each one.
            if (std::find(m_Owner.m_Asked.begin(), m_Owner.m_Asked.end(), id) == m_Owner.m_Asked.end())
            {
                m_Owner.m_Asked.emplace_back(id);
            }
            if (object != nullptr)
            {
                m_Owner.m_Found.insert(id);
            }
        }
        return object;
    }
    System::IThreadInvoker* GetThreadInvoker() override { return m_Owner.m_Model.GetThreadInvoker(); }
    System::ITimerProvider* GetTimerProvider() override { return m_Owner.m_Model.GetTimerProvider(); }
    DataModel::GUIWidgets::IAppGuiNotifier* GetGuiNotifier() override { return &m_Owner.m_Wrapper; }

private:
    CCustomWidgetConnect& m_Owner;
};

CCustomWidgetConnect::CCustomWidgetConnect(CSkinModelFactory& factory,
                                           DataModel::GUIWidgets::CCustomWidgetWrapper& wrapper)
    : m_Factory(factory), m_Wrapper(wrapper), m_Objects(factory.GetObjects()), m_Model(factory.GetSkinModel())
{
}

CCustomWidgetConnect::~CCustomWidgetConnect()
{
    // Null unless Watch succeeded and the dictionary has not been forgotten since, so no call goes
    // to a dictionary already given up.
    if (m_Watched != nullptr)
    {
        for (const std::string& id : m_Asked)
        {
            m_Watched->RemoveBinding(id.c_str(), this);
        }
    }
}

bool CCustomWidgetConnect::Execute()
{
    return Connect(m_Factory.GetMessageLog());
}

bool CCustomWidgetConnect::Connect(Core::IMessageLog* log)
{
    DataModel::GUIWidgets::ICustomWidget* widget = m_Wrapper.GetCustomWidget();
    if (widget == nullptr)
    {
        return false;
    }
    // The entry lives in the dictionary the widget's lookups read, and only while it connects.
    bool published = false;
    if (GUI::IWidget* host = m_Wrapper.GetHostWidget(); host != nullptr && m_Objects != nullptr)
    {
        auto entry = std::make_unique<Runtime::CDynamicObject>(1);
        entry->AddInterface(new Core::TOwnership<GUI::IWidget>(host, false), Runtime::TypeIds::GUI::IWidget::GUID);
        // The dictionary owns the entry and deletes it even on refusal. The flag then stays false,
        // and the cleanup below leaves the entry that already held the identifier in place.
        published = m_Objects->Add(kCurrentWidgetId, entry.release(), true);
    }
    // The given log applies to this connect alone; the widget's previous one is put back
    // afterwards.
    Core::IMessageLog* previous = widget->SetMessageLog(log);
    CRecordingConnect connection(*this);
    m_Found.clear();
    const bool connected = widget->Connect(connection);
    // Set whatever the widget returned, so that Unbind still disconnects a widget that found only
    // some of its objects.
    m_Connected = true;
    widget->SetMessageLog(previous);
    if (published)
    {
        m_Objects->Remove(kCurrentWidgetId);
    }
    return connected;
}

bool CCustomWidgetConnect::Watch()
{
    if (m_Watched != nullptr)
    {
        return true;
    }
    // The cast also gives null when there is no dictionary, which the next test catches.
    auto* dictionary = dynamic_cast<CAppObjectsDictionary*>(m_Objects);
    if (dictionary == nullptr || m_Asked.empty() || m_Wrapper.GetCustomWidget() == nullptr)
    {
        return false;
    }
    m_Watched = dictionary;
    for (const std::string& id : m_Asked)
    {
        m_Watched->AddBinding(id.c_str(), this);
    }
    return true;
}

bool CCustomWidgetConnect::IsBound(const char* id) const
{
    // If the widget asked for "a" and "b" and only "a" existed, this is true for "a" and false for
    // "b", though both are watched.
    return m_Connected && id != nullptr && m_Found.count(id) != 0;
}

void CCustomWidgetConnect::Unbind()
{
    if (m_Connected)
    {
        // Cleared before Disconnect, so that a call coming back from the widget sees the binding
        // as already undone.
        m_Connected = false;
        m_Found.clear();
        if (DataModel::GUIWidgets::ICustomWidget* widget = m_Wrapper.GetCustomWidget())
        {
            widget->Disconnect();
        }
    }
}

void CCustomWidgetConnect::Rebind()
{
    if (m_Watched != nullptr)
    {
        // The build reported what was missing; a widget's complaints now would be noise.
        Connect(nullptr);
    }
}

void CCustomWidgetConnect::ForgetDictionary()
{
    // With both pointers null, the destructor and Rebind do nothing, and any later lookup goes to
    // the factory.
    m_Watched = nullptr;
    m_Objects = nullptr;
}

} // namespace Morvane::AppEngine
