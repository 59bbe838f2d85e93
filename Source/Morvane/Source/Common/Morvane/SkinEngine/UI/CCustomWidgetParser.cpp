/*
 * Builds a custom widget from a factory for one skin element, in two separate passes. The
 * pre-parse handler connects a temporary widget and drops it, while the begin handler makes the
 * lasting one and leaves its connection to a link command. Both handlers call back into the
 * parser, so it must outlive them.
 */
#include "Morvane/SkinEngine/UI/CCustomWidgetParser.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/GUIWidgets/CCustomWidgetWrapper.h"
#include "Morvane/SkinEngine/UI/CCustomWidgetConnect.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"

#include <memory>

namespace Morvane::AppEngine
{

namespace
{
using Attributes = Containers::IConstNamedAttributes;
using Command = Core::TArgReturnCommand<CCustomWidgetParser, bool, const Attributes&>;
using DataModel::GUIWidgets::CCustomWidgetWrapper;
using DataModel::GUIWidgets::ICustomWidgetGraphics;
} // namespace

// A null factory is accepted: both passes then return false for the element.
CCustomWidgetParser::CCustomWidgetParser(CSkinUIBuildContext& build, const char* name,
                                         DataModel::GUIWidgets::ICustomWidgetFactory* factory, bool owned)
    : m_Build(build), m_Name(name), m_Factory(factory), m_Owned(owned)
{
}

CCustomWidgetParser::~CCustomWidgetParser()
{
    if (m_Owned)
    {
        delete m_Factory;
    }
}

CSkinParser::BeginHandler* CCustomWidgetParser::NewBeginHandler()
{
    return new Command(this, &CCustomWidgetParser::Begin);
}

CSkinParser::BeginHandler* CCustomWidgetParser::NewPreParseHandler()
{
    return new Command(this, &CCustomWidgetParser::PreParse);
}

bool CCustomWidgetParser::Begin(const Attributes& attributes)
{
    // A failure here does not stop the build: the widget is still made and added, and only the
    // returned result turns false.
    bool ok = BeginElement(m_Build, attributes, false);
    // Recorded before the factory is asked, so that the early return below still leaves the style
    // to be popped at the element's end.
    m_Build.RecordPushed({.m_Style = true});
    auto* widget = m_Factory != nullptr ? m_Factory->CreateWidget(attributes) : nullptr;
    if (widget == nullptr)
    {
        return false;
    }
    auto* wrapper = new CCustomWidgetWrapper(widget);
    CSkinModelFactory& models = m_Build.GetModelFactory();
    models.AddLinkCommand(new CCustomWidgetConnect(models, *wrapper));

    const ICustomWidgetGraphics* graphics = widget->GetGraphics();
    // Without graphics the preference is 0, a fixed empty extent, and not -1, which would free the
    // direction.
    const int preferredWidth = graphics != nullptr ? graphics->GetPreferredWidth() : 0;
    const int preferredHeight = graphics != nullptr ? graphics->GetPreferredHeight() : 0;
    int width = GetExtentAttribute(attributes, "width", -1);
    int height = GetExtentAttribute(attributes, "height", -1);
    // With no "width" and a preferred width of 120 this gives 120; with a preferred width of -1 it
    // stays -1, so the width is free and 0 is passed as its size.
    width = width == -1 ? preferredWidth : width;
    height = height == -1 ? preferredHeight : height;
    const bool widthFree = width == -1;
    const bool heightFree = height == -1;
    // The skin owns the wrapper, which owns the widget.
    ok = AddLightWidget(m_Build, std::unique_ptr<GUI::ILightWidget>(wrapper), attributes, SPlacement{.mouseSensitive = widget->GetMouseHandler() != nullptr, .size = Core::C2DSize(widthFree ? 0 : width, heightFree ? 0 : height), .widthFree = widthFree, .heightFree = heightFree, .applySize = true}) &&
         ok;
    m_Build.MarkPushed(true, true);
    models.GetTargetModel()->AddDisconnectable(*wrapper);
    return ok;
}

bool CCustomWidgetParser::PreParse(const Attributes& attributes)
{
    // Comes before the factory call, so these identifiers are noted even when no widget is made.
    CollectDragDrop(m_Build, attributes);
    auto* widget = m_Factory != nullptr ? m_Factory->CreateWidget(attributes) : nullptr;
    if (widget == nullptr)
    {
        return false;
    }
    // The wrapper deletes the widget when it goes.
    CCustomWidgetWrapper wrapper(widget);
    Core::IMessageLog* previous = widget->SetMessageLog(nullptr);
    CPreProGuiConnect connection(m_Build.GetModelFactory(), wrapper);
    // The result is ignored, since no object can be found through this connection.
    widget->Connect(connection);
    // Must come while the connection still exists, as it is a local that goes before the wrapper.
    widget->Disconnect();
    widget->SetMessageLog(previous);
    return true;
}

} // namespace Morvane::AppEngine
