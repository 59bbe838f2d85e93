#include "Morvane/SkinEngine/UI/CCustomWidgetConnect.h"

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/GUIWidgets/CCustomWidgetWrapper.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"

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
        Runtime::IDynamicObject* object =
            m_Owner.m_Objects != nullptr ? m_Owner.m_Objects->Find(id) : m_Owner.m_Factory.FindObject(id);
        if (std::strcmp(id, kCurrentWidgetId) != 0)
        {
            m_Owner.NoteLookup(id, object != nullptr);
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
    StopWatching();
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
        published = m_Objects->Add(kCurrentWidgetId, entry.release(), true);
    }
    Core::IMessageLog* previous = widget->SetMessageLog(log);
    CRecordingConnect connection(*this);
    BeginConnect();
    const bool connected = widget->Connect(connection);
    EndConnect();
    widget->SetMessageLog(previous);
    if (published)
    {
        m_Objects->Remove(kCurrentWidgetId);
    }
    return connected;
}

bool CCustomWidgetConnect::Watch()
{
    // Without a custom widget there is nothing to let go of.
    return WatchAsked(m_Wrapper.GetCustomWidget() != nullptr ? m_Objects : nullptr);
}

void CCustomWidgetConnect::Unbind()
{
    if (LetGo())
    {
        if (DataModel::GUIWidgets::ICustomWidget* widget = m_Wrapper.GetCustomWidget())
        {
            widget->Disconnect();
        }
    }
}

void CCustomWidgetConnect::Rebind()
{
    if (IsWatched())
    {
        // The build reported what was missing; a widget's complaints now would be noise.
        Connect(nullptr);
    }
}

void CCustomWidgetConnect::ForgetDictionary()
{
    CAskedObjectsBinding::ForgetDictionary();
    m_Objects = nullptr;
}

} // namespace Morvane::AppEngine
