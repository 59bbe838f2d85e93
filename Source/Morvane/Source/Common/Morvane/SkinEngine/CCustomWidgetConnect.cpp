#include "Morvane/SkinEngine/CCustomWidgetConnect.h"

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/GUIWidgets/CCustomWidgetWrapper.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/CSkinModelFactory.h"

#include <memory>

namespace Morvane::AppEngine
{

bool CCustomWidgetConnect::Execute()
{
    DataModel::GUIWidgets::ICustomWidget* widget = m_Wrapper.GetCustomWidget();
    if (widget == nullptr)
    {
        return false;
    }
    // The entry lives in the dictionary the widget's lookups read, and only while it connects.
    IAppObjectsDictionary* objects = m_Factory.GetObjects();
    bool published = false;
    if (GUI::IWidget* host = m_Wrapper.GetHostWidget(); host != nullptr && objects != nullptr)
    {
        auto entry = std::make_unique<Runtime::CDynamicObject>(1);
        entry->AddInterface(new Core::TOwnership<GUI::IWidget>(host, false), Runtime::TypeIds::GUI::IWidget::GUID);
        published = objects->Add(kCurrentWidgetId, entry.release(), true);
    }
    Core::IMessageLog* previous = widget->SetMessageLog(m_Factory.GetMessageLog());
    CLinkGuiConnect connection(m_Factory, m_Wrapper);
    const bool connected = widget->Connect(connection);
    widget->SetMessageLog(previous);
    if (published)
    {
        objects->Remove(kCurrentWidgetId);
    }
    return connected;
}

} // namespace Morvane::AppEngine
