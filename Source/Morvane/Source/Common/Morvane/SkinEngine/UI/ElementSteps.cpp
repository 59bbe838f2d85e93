#include "Morvane/SkinEngine/UI/ElementSteps.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/Layout/CTableLayoutCell.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "Morvane/SkinEngine/Widget/ISubSkin.h"

namespace Morvane::AppEngine
{

namespace
{
using Attributes = Containers::IConstNamedAttributes;
} // namespace

using detail::Equals;

// Common begin and end.

bool BeginModelRoot(CSkinUIBuildContext& build, const Attributes& attributes, bool modelOnly)
{
    const bool ok = build.GetModelFactory().SetUpModelRoot(attributes, modelOnly);
    build.GetSkinUI()->GetOpenList().SetOpen(false);
    if (!modelOnly)
    {
        build.PushOpenList(&build.GetSkinUI()->GetOpenList());
    }
    if (build.GetParentSkinUI() != nullptr)
    {
        build.GetSkinUI()->SetDisplayFactor(build.GetParentSkinUI()->GetDisplayFactor());
    }
    return ok;
}

bool BeginElement(CSkinUIBuildContext& build, const Attributes& attributes, bool resetFont)
{
    double scaling = 1.0;
    // An invalid formula is logged by the parser and leaves 1.0.
    const bool ok = build.GetParser()->ReadDoubleAttribute(attributes, "scaling", scaling);
    build.SetElementScaling(scaling);
    build.DefinePixelScaleFactor();

    SFontRecord font = resetFont ? SFontRecord::MakeDefault() : build.GetTopFont().CopyFont();
    Graphics::IFontDescription& description = font.m_Font->GetDescription();
    if (resetFont)
    {
        const Layout::IGroupLayoutCell* cell = build.GetTopCell();
        const double outer = cell != nullptr ? cell->GetEffectiveScaling() : build.GetSkinUI()->GetZoom();
        const Graphics::IFontDescription& defaults = Graphics::GetDefaultFontDescription();
        description.SetSize(RoundExtent(scaling * outer * defaults.GetSize()), defaults.GetSizeMode());
    }
    // With a reset the element's scaling applies a second time, as it always has for windows.
    if (scaling != 1.0)
    {
        description.SetSize(RoundExtent(description.GetSize() * scaling), description.GetSizeMode());
    }
    ReadFontAttributes(build, font, attributes);
    const Graphics::RGBColor textColor =
        Containers::GetColorAttribute(attributes, "text_color", build.GetTopTextColor());
    double escapement = build.GetTopFontEscapement();
    build.GetParser()->ReadDoubleAttribute(attributes, "font_escapement", escapement);
    build.Style().Push(font, textColor, escapement);
    return ok;
}

bool EndElement(CSkinUIBuildContext& build)
{
    build.Style().Pop();
    build.PopCell();
    return true;
}

bool EndWidgetElement(CSkinUIBuildContext& build)
{
    build.PopWidgetContext();
    EndElement(build);
    return true;
}

bool EndRecordedElement(CSkinUIBuildContext& build)
{
    CSkinUIBuildContext::SPushed pushed;
    if (!build.TakePushed(pushed))
    {
        return true;
    }
    if (pushed.m_Context)
    {
        build.PopWidgetContext();
    }
    if (pushed.m_Style)
    {
        build.Style().Pop();
    }
    if (pushed.m_Cell)
    {
        build.PopCell();
    }
    return true;
}

namespace
{
// The widget of a widget's cell is shown or hidden with the cell; a plain group has nothing to show.
void SetCellWidgetShown(Layout::ILayoutCell* cell, bool show)
{
    if (auto* widgetCell = dynamic_cast<GUI::CWidgetLayoutCell*>(cell))
    {
        widgetCell->SetWidgetShown(show);
    }
    else if (auto* lightCell = dynamic_cast<GUI::CLightWidgetLayoutCell*>(cell))
    {
        lightCell->SetWidgetShown(show);
    }
}

// Without show-on-build a cell keeps the shown state it has: the root cell of a sub-skin or of a
// collection item is a cell of the enclosing skin, which is not the item's to hide.
void ShowCell(Layout::ILayoutCell* cell, bool show)
{
    if (cell == nullptr)
    {
        return;
    }
    if (show)
    {
        SetCellWidgetShown(cell, true);
    }
    cell->Layout(Core::C2DDoublePoint());
    cell->SetAutoLayout(true, true);
}
} // namespace

void HideRootCell(Layout::ILayoutCell* cell)
{
    SetCellWidgetShown(cell, false);
}

bool EndBuild(CSkinUIBuildContext& build)
{
    const bool modelOnly = build.GetModelFactory().IsPreCompiling();
    bool ok = build.GetModelFactory().BuildModel();
    build.GetMessageLog()->AddMessage(Core::IMessageLog::kInformation, "Executing Post Open Commands", 0);
    std::list<Core::TIReturnCommand<bool>*>& commands = build.PostOpenCommands();
    for (Core::TIReturnCommand<bool>* command : commands)
    {
        ok = command->Execute() && ok;
    }
    for (Core::TIReturnCommand<bool>* command : commands)
    {
        delete command;
    }
    commands.clear();
    if (!modelOnly)
    {
        if (!build.EndOptions().m_RootCellHeld)
        {
            ShowCell(build.GetRootState().m_RootCell, build.EndOptions().m_ShowOnBuild);
        }
        for (Layout::ILayoutCell* cell : build.WindowsToShow())
        {
            ShowCell(cell, build.EndOptions().m_ShowOnBuild);
        }
        build.WindowsToShow().clear();
        build.PopOpenList();
    }
    build.GetMessageLog()->AddMessage(Core::IMessageLog::kInformation, "Building widgets...", 0);
    if (!modelOnly)
    {
        build.GetSkinUI()->SetParentOpenList(build.GetRootState().m_OpenList);
    }
    return ok;
}

} // namespace Morvane::AppEngine

namespace Morvane::AppEngine
{

bool ISkinUIElementBuilder::End(CSkinUIBuildContext& build) const
{
    return EndWidgetElement(build);
}

bool ISkinUIElementBuilder::PreParse(CSkinUIBuildContext& /*build*/, const Attributes& /*attributes*/) const
{
    return true;
}

} // namespace Morvane::AppEngine
