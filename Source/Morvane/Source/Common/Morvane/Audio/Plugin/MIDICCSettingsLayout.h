#pragma once

#include "Morvane/Layout/CLayoutOptions.h"

namespace Morvane::Graphics
{
class IFont;
}

namespace Morvane::GUI
{
class ILightWidget;
}

namespace Morvane::GUI::LightWidgets
{
class CTextLightWidget;
}

namespace Morvane::GUI::Widgets
{
class CDropDownListWidgetBase;
}

namespace Morvane::DataModel::GUIWidgets
{
class CGUISysParamTextEditBox;
}

namespace Morvane::Layout
{
class CTableLayoutCell;
}

// The pieces that the control setup window and the MIDI CC settings table lay out alike: the column
// headers, the number boxes, the curve lists and the cells of the table. GUI thread.
namespace Morvane::Audio::Plugin::MIDICCSettingsLayout
{

Layout::CLayoutOptions Centred();
// A text light widget, a child the root owns, as large as its text in the font.
GUI::LightWidgets::CTextLightWidget& AddText(GUI::ILightWidget& root, const char* text, const Graphics::IFont& font);
// Appends the column headers to the table's current row, each two lines at the top of its cell: for
// outputs "Enable"/"Autom.", then "Enable"/"MIDI", "Channel" over the channel range, "CC" over
// "(0-127)", three empty cells, "Control"/"Response", "Control"/"Min" and "Control"/"Max".
void AddHeaders(Layout::CTableLayoutCell& table, GUI::ILightWidget& root, bool isOutput, const Graphics::IFont& font,
                const Graphics::IFont& bold);
void AddEmptyCell(Layout::CTableLayoutCell& table);
// A cell placing the light widget, centred.
void AddLightCell(Layout::CTableLayoutCell& table, GUI::ILightWidget& widget,
                  const Layout::CLayoutOptions& options = Centred());
// The channel and controller boxes show the bare value.
void ConfigureNumberBox(DataModel::GUIWidgets::CGUISysParamTextEditBox& box);
// Fills a list whose native view exists with the curve texts of the direction, in the font.
void ConfigureCurveList(GUI::Widgets::CDropDownListWidgetBase& list, bool isOutput, const Graphics::IFont& font);

} // namespace Morvane::Audio::Plugin::MIDICCSettingsLayout
