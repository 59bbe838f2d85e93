#pragma once

#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/Layout/CLayoutOptions.h"

#include <memory>

namespace Morvane::Graphics
{
class IFont;
}

namespace Morvane::GUI
{
class ILightWidget;
class IWidget;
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
class CGUISysParamCheckBox;
class CGUISysParamDropDownList;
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

using Capture = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

constexpr int kColumnSpacing = 10;
constexpr int kRowSpacing = 5;
constexpr int kNumberBoxWidth = 30;
constexpr int kNumberBoxHeight = 20;
constexpr int kLearnWidth = 60;
constexpr int kLearnHeight = 25;
constexpr int kCurveListWidth = 72;
constexpr int kCurveListHeight = 22;
constexpr int kBoldWeight = 700;

Layout::CLayoutOptions Centred();
// The root of a host's light widgets: the system's control background everywhere.
GUI::ILightWidget* NewBackground();
// A copy of the font with weight 700.
std::unique_ptr<Graphics::IFont> NewBoldFont(const Graphics::IFont& font);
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
// A cell placing the native widget, centred.
void AddWidgetCell(Layout::CTableLayoutCell& table, GUI::IWidget& widget);
// The native controls over a value, created in the host: a check box; "Learn" as a push-on/push-off
// button of 60 x 25; a 30 x 20 box showing the bare value; a 72 x 22 list of the direction's curve texts.
std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> NewCheckBox(Capture* value, GUI::IWidget& host);
std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> NewLearnButton(Capture* value, GUI::IWidget& host);
std::unique_ptr<DataModel::GUIWidgets::CGUISysParamTextEditBox> NewNumberBox(Capture* value, GUI::IWidget& host);
std::unique_ptr<DataModel::GUIWidgets::CGUISysParamDropDownList> NewCurveList(Capture* value, GUI::IWidget& host,
                                                                              bool isOutput,
                                                                              const Graphics::IFont& font);

} // namespace Morvane::Audio::Plugin::MIDICCSettingsLayout
