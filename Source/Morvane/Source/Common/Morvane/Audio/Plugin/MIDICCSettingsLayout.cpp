/*
 * Supplies the building blocks of a MIDI CC settings table: header cells, text labels, the
 * background, the bold font and the native controls of a row. Cells are appended one after
 * another, so the order in AddHeaders defines the columns that each row has to follow. The table
 * owns the layout cells, while the native controls are handed back to the caller, who must keep
 * them alive as long as cells refer to them. Controls are bound to a captured value first, then
 * created under their host, and sized last.
 */
#include "Morvane/Audio/Plugin/MIDICCSettingsLayout.h"

#include "Morvane/Audio/Plugin/MIDICCSettingValues.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/CTextDrawer.h"
#include "Morvane/Layout/CGroupLayoutCell.h"
#include "Morvane/Layout/CTableLayoutCell.h"

namespace Morvane::Audio::Plugin::MIDICCSettingsLayout
{

namespace
{

using Layout::kOwned;

// Headers are aligned at the top so that their first lines stay level even if the fonts give the
// columns different heights.
Layout::CLayoutOptions AtTop()
{
    Layout::CLayoutOptions options;
    options.SetVAlign(Core::Align::kTop);
    options.SetHAlign(Core::Align::kHCenter);
    return options;
}

// Stacks two labels in a vertical group that takes up a single table cell. Separate fonts let a
// bold title stand above a range such as "(0-127)" in the normal weight.
void AddHeader(Layout::CTableLayoutCell& table, GUI::ILightWidget& root, const char* first,
               const Graphics::IFont& firstFont, const char* second, const Graphics::IFont& secondFont)
{
    auto* column = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kVertical);
    // The group goes into the table before it is filled: the table owns the group, and the group
    // owns the two label cells.
    table.AddCell(column, AtTop(), kOwned);
    column->AddCell(new GUI::CLightWidgetLayoutCell(&AddText(root, first, firstFont), 0, 0, 0, Layout::kHorizontal),
                    Centred(), kOwned);
    column->AddCell(new GUI::CLightWidgetLayoutCell(&AddText(root, second, secondFont), 0, 0, 0, Layout::kHorizontal),
                    Centred(), kOwned);
}

} // namespace

// Returns the options unchanged, so the placement is whatever CLayoutOptions has by default. A
// change of those defaults would move every cell that uses this.
Layout::CLayoutOptions Centred()
{
    return Layout::CLayoutOptions();
}

GUI::LightWidgets::CTextLightWidget& AddText(GUI::ILightWidget& root, const char* text, const Graphics::IFont& font)
{
    auto* label = new GUI::LightWidgets::CTextLightWidget(true);
    label->GetDrawer().SetFont(font);
    label->GetText().SetValue(text);
    // No pointer is kept here once the label has joined the root, so the returned reference is
    // good only while the label exists there.
    root.AddChild(label, true, nullptr);
    return *label;
}

// Yields ten columns for an output and nine for an input. A row must add its cells in the same
// order and number, or its controls end up under the wrong titles.
void AddHeaders(Layout::CTableLayoutCell& table, GUI::ILightWidget& root, bool isOutput, const Graphics::IFont& font,
                const Graphics::IFont& bold)
{
    // Matches the automation value, which exists only for outputs. An input row has to leave this
    // cell out as well, not add an empty one.
    if (isOutput)
    {
        AddHeader(table, root, "Enable", bold, "Autom.", bold);
    }
    AddHeader(table, root, "Enable", bold, "MIDI", bold);
    AddHeader(table, root, "Channel", bold, CMIDICCSettingValues::GetChannelRangeText(isOutput), font);
    AddHeader(table, root, "CC", bold, "(0-127)", font);
    // These three columns have no title but still need a cell each, otherwise the response,
    // minimum and maximum titles would move three columns to the left.
    for (int empty = 0; empty < 3; ++empty)
    {
        AddEmptyCell(table);
    }
    AddHeader(table, root, "Control", bold, "Response", bold);
    AddHeader(table, root, "Control", bold, "Min", bold);
    AddHeader(table, root, "Control", bold, "Max", bold);
}

void AddEmptyCell(Layout::CTableLayoutCell& table)
{
    // A group without children serves as the placeholder: it shows nothing but still uses up one
    // position in the table.
    table.AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kHorizontal), Centred(), kOwned);
}

void AddLightCell(Layout::CTableLayoutCell& table, GUI::ILightWidget& widget, const Layout::CLayoutOptions& options)
{
    table.AddCell(new GUI::CLightWidgetLayoutCell(&widget, 0, 0, 0, Layout::kHorizontal), options, kOwned);
}

// The widget owns its colour drawer, but the widget itself is returned as a plain pointer, so the
// caller must pass it to an owner or delete it.
GUI::ILightWidget* NewBackground()
{
    return new GUI::LightWidgets::CGraphicsLightWidget(
        new Graphics::CColorDrawer(
            GUI::NativeGUIUtils::GetSystemColor(GUI::NativeGUIUtils::kSystemColorControlBackground), true),
        GUI::LightWidgets::CGraphicsLightWidget::kOwned);
}

std::unique_ptr<Graphics::IFont> NewBoldFont(const Graphics::IFont& font)
{
    // The weight is changed on a clone, because the font passed in is also used for the texts of
    // normal weight.
    std::unique_ptr<Graphics::IFont> bold(font.Clone());
    bold->GetDescription().SetWeight(kBoldWeight);
    return bold;
}

void AddWidgetCell(Layout::CTableLayoutCell& table, GUI::IWidget& widget)
{
    table.AddCell(new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::kHorizontal), Centred(), kOwned);
}

std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> NewCheckBox(Capture* value, GUI::IWidget& host)
{
    auto box = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(value);
    box->Create(&host);
    return box;
}

// A check box that looks like a push button, so the captured value stays an on/off state and not a
// single click. The look is chosen before the native control is created.
std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> NewLearnButton(Capture* value, GUI::IWidget& host)
{
    auto learn = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(value);
    learn->SetPushButtonLook(true);
    learn->Create(&host);
    // The title reaches the native button only once it exists.
    learn->SetText("Learn");
    learn->SetSize(Core::C2DSize(kLearnWidth, kLearnHeight));
    return learn;
}

std::unique_ptr<DataModel::GUIWidgets::CGUISysParamTextEditBox> NewNumberBox(Capture* value, GUI::IWidget& host)
{
    auto box = std::make_unique<DataModel::GUIWidgets::CGUISysParamTextEditBox>(value);
    // Shows the bare number, without a unit or other text, and is set before the native box
    // exists.
    box->GetTextObject().SetTemplate("{value}");
    box->Create(&host);
    box->SetSize(Core::C2DSize(kNumberBoxWidth, kNumberBoxHeight));
    return box;
}

std::unique_ptr<DataModel::GUIWidgets::CGUISysParamDropDownList> NewCurveList(Capture* value, GUI::IWidget& host,
                                                                              bool isOutput,
                                                                              const Graphics::IFont& font)
{
    auto list = std::make_unique<DataModel::GUIWidgets::CGUISysParamDropDownList>(value, false);
    list->Create(&host);
    list->SetFont(font);
    // The list needs its native view to take items, so this follows Create. It also precedes the
    // redraw, since the current curve can be selected only once its item is there: curve code 6 is
    // the seventh item.
    CMIDICCSettingValues::AddCurveItems(*list, isOutput);
    // Selects the item of the current curve.
    list->Redraw();
    list->SetSize(Core::C2DSize(kCurveListWidth, kCurveListHeight));
    return list;
}

} // namespace Morvane::Audio::Plugin::MIDICCSettingsLayout
