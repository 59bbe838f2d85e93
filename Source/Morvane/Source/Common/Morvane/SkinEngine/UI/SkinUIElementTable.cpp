/*
 * Pairs the element names of a skin with the builder objects that serve them and hands out the
 * whole list as one read-only span. The builders are constants defined first, the array after them
 * ties each name to a builder's address, and the function at the end is the way in from outside,
 * since everything else sits in an unnamed namespace. Nothing is searched, copied or allocated
 * here; matching a name is left to the caller. Builders and rows have static storage, so their
 * addresses hold while the program runs. A new element needs its header, a constant and a row.
 */
#include "Morvane/SkinEngine/UI/SkinUIElementTable.h"

#include "Morvane/SkinEngine/UI/Builders/ButtonBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/CollectionBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/ColorMapBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/Graphics3DBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/ImageWidgetBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/LayoutBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/MenuBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/PadBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/PlotBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/SystemWidgetBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/TextBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/WidgetBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/WindowBuilders.h"

namespace Morvane::AppEngine
{

namespace
{
// Stateless: one instance serves every element of its type in every build.
const UIBuilders::CLoadFontBuilder kLoadFontBuilder;
// A const object without an initialiser compiles only if its class can be default-constructed as
// const. A builder class without a constructor of its own that gains, say, an int member with no
// default value stops compiling at its line here.
const UIBuilders::CColumnBuilder kColumnBuilder;
// Elements of one type can nest, a ROW within a COLUMN within another ROW, and both rows then
// reach this same object. Anything a builder remembered in itself would be shared between them, so
// what belongs to one element has to be kept outside the builder.
const UIBuilders::CRowBuilder kRowBuilder;
const UIBuilders::CCellBuilder kCellBuilder;
const UIBuilders::CLayerStackBuilder kLayerStackBuilder;
const UIBuilders::CTableBuilder kTableBuilder;
const UIBuilders::CTableRowBuilder kTableRowBuilder;
const UIBuilders::CImageGroupBoxBuilder kImageGroupBoxBuilder;
const UIBuilders::CWindowBuilder kWindowBuilder;
const UIBuilders::CWidgetBuilder kWidgetBuilder;
const UIBuilders::CCanvasBuilder kCanvasBuilder;
const UIBuilders::CQSMLWindowBuilder kQSMLWindowBuilder;
const UIBuilders::CQSMLWidgetBuilder kQSMLWidgetBuilder;
// The one element whose name is lower case in the rows below, "svg"; the others are in capitals.
const UIBuilders::CSvgBuilder kSvgBuilder;
const UIBuilders::CTextBuilder kTextBuilder;
const UIBuilders::CTextFieldBuilder kTextFieldBuilder;
const UIBuilders::CTextEditBoxBuilder kTextEditBoxBuilder;
const UIBuilders::CImageBuilder kImageBuilder;
// Several names from here on differ by one word, such as ImageParamButton, InvisibleParamButton
// and ImageActionButton. The rows store them through one pointer field, so a row pointing at the
// wrong one of them would still compile; check the name against the constant when editing.
const UIBuilders::CImageParamButtonBuilder kImageParamButtonBuilder;
const UIBuilders::CImageParamToggleSwitchBuilder kImageParamToggleSwitchBuilder;
const UIBuilders::CInvisibleParamToggleSwitchBuilder kInvisibleParamToggleSwitchBuilder;
const UIBuilders::CImageParamSliderBuilder kImageParamSliderBuilder;
const UIBuilders::CImageParamMeterBuilder kImageParamMeterBuilder;
const UIBuilders::CImageParamLinearMeterBuilder kImageParamLinearMeterBuilder;
const UIBuilders::CImageParamKnobBuilder kImageParamKnobBuilder;
const UIBuilders::CImageParamMenuButtonBuilder kImageParamMenuButtonBuilder;
const UIBuilders::CInvisibleParamMenuButtonBuilder kInvisibleParamMenuButtonBuilder;
const UIBuilders::CXYZParamScratchPadBuilder kXYZParamScratchPadBuilder;
const UIBuilders::CXYZImageParamJoystickBuilder kXYZImageParamJoystickBuilder;
const UIBuilders::CXYParamPadBuilder kXYParamPadBuilder;
const UIBuilders::CXYZoomSelectPadBuilder kXYZoomSelectPadBuilder;
const UIBuilders::CParamTextBuilder kParamTextBuilder;
const UIBuilders::CParamTextEditBoxBuilder kParamTextEditBoxBuilder;
const UIBuilders::CInvisibleParamButtonBuilder kInvisibleParamButtonBuilder;
const UIBuilders::CParamTextControlBuilder kParamTextControlBuilder;
const UIBuilders::CParamTooltipBuilder kParamTooltipBuilder;
const UIBuilders::CTooltipBuilder kTooltipBuilder;
const UIBuilders::CRulerBuilder kRulerBuilder;
const UIBuilders::CColorScaleBuilder kColorScaleBuilder;
const UIBuilders::CGridBuilder kGridBuilder;
const UIBuilders::CCurveGraphBuilder kCurveGraphBuilder;
const UIBuilders::CXYCurvesGraphBuilder kXYCurvesGraphBuilder;
const UIBuilders::CCurveGridBuilder kCurveGridBuilder;
// The element name does not always split like the constant's: this one is "CURVE_XSCALE", with no
// underscore after the X. Take names from the rows rather than deriving them from the class.
const UIBuilders::CCurveXScaleBuilder kCurveXScaleBuilder;
const UIBuilders::CCurveYScaleBuilder kCurveYScaleBuilder;
const UIBuilders::CCurveOverTimeColorMapBuilder kCurveOverTimeColorMapBuilder;
// Its element name is "SURFACE_COLORMAP_2DPLOT", which cannot be worked out from the class name.
const UIBuilders::CSurfaceColorMapBuilder kSurfaceColorMapBuilder;
const UIBuilders::CImageActionButtonBuilder kImageActionButtonBuilder;
const UIBuilders::CInvisibleActionButtonBuilder kInvisibleActionButtonBuilder;
const UIBuilders::CPopupMenuBuilder kPopupMenuBuilder;
const UIBuilders::CMenuItemBuilder kMenuItemBuilder;
const UIBuilders::CMenuSeparatorBuilder kMenuSeparatorBuilder;
const UIBuilders::CFileSelectMenuBuilder kFileSelectMenuBuilder;
const UIBuilders::CView3DBuilder kView3DBuilder;
const UIBuilders::CXYCurves3DBuilder kXYCurves3DBuilder;
const UIBuilders::CColorSurface3DBuilder kColorSurface3DBuilder;
const UIBuilders::CGrid3DBuilder kGrid3DBuilder;
const UIBuilders::CGLObject3DBuilder kGLObject3DBuilder;
// The constants need to stand above the array because its rows take their addresses, and a name
// must be declared before it is used.
const UIBuilders::CCollectionBuilder kCollectionBuilder;
const UIBuilders::CForEachBuilder kForEachBuilder;
const UIBuilders::CSystemParamCheckBoxBuilder kSystemParamCheckBoxBuilder;
const UIBuilders::CSystemParamDropDownListBuilder kSystemParamDropDownListBuilder;
// The rows below follow the order of these constants, 63 of each, from LOAD_FONT to
// SYSTEM_ACTION_BUTTON. Keeping both in step lets a forgotten row or a wrong pairing be found by
// reading them side by side.
const UIBuilders::CSystemActionButtonBuilder kSystemActionButtonBuilder;

// The array takes its length from the rows, so adding one needs no count changed, and there is no
// closing null row: readers must go by the span's length. Each name appears once; keep it so, as a
// second row with the same name would make the result depend on how the caller searches. The names
// are plain string literals, and changing one changes what skins have to write.
const SSkinUIElementRow kSkinUIElementRows[] = {
    {"LOAD_FONT", &kLoadFontBuilder},
    {"COLUMN", &kColumnBuilder},
    {"ROW", &kRowBuilder},
    {"CELL", &kCellBuilder},
    {"LAYER_STACK", &kLayerStackBuilder},
    {"TABLE", &kTableBuilder},
    {"TABLE_ROW", &kTableRowBuilder},
    {"IMAGE_GROUP_BOX", &kImageGroupBoxBuilder},
    {"WINDOW", &kWindowBuilder},
    {"WIDGET", &kWidgetBuilder},
    {"CANVAS", &kCanvasBuilder},
    {"QSML_WINDOW", &kQSMLWindowBuilder},
    {"QSML_WIDGET", &kQSMLWidgetBuilder},
    {"svg", &kSvgBuilder},
    {"TEXT", &kTextBuilder},
    {"TEXT_FIELD", &kTextFieldBuilder},
    {"TEXT_EDIT_BOX", &kTextEditBoxBuilder},
    {"IMAGE", &kImageBuilder},
    {"IMAGE_PARAM_BUTTON", &kImageParamButtonBuilder},
    {"IMAGE_PARAM_TOGGLE_SWITCH", &kImageParamToggleSwitchBuilder},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", &kInvisibleParamToggleSwitchBuilder},
    {"IMAGE_PARAM_SLIDER", &kImageParamSliderBuilder},
    {"IMAGE_PARAM_METER", &kImageParamMeterBuilder},
    {"IMAGE_PARAM_LINEAR_METER", &kImageParamLinearMeterBuilder},
    {"IMAGE_PARAM_KNOB", &kImageParamKnobBuilder},
    {"IMAGE_PARAM_MENU_BUTTON", &kImageParamMenuButtonBuilder},
    {"INVISIBLE_PARAM_MENU_BUTTON", &kInvisibleParamMenuButtonBuilder},
    {"XYZ_PARAM_SCRATCH_PAD", &kXYZParamScratchPadBuilder},
    {"XYZ_IMAGE_PARAM_JOYSTICK", &kXYZImageParamJoystickBuilder},
    {"XY_PARAM_PAD", &kXYParamPadBuilder},
    {"XY_ZOOM_SELECT_PAD", &kXYZoomSelectPadBuilder},
    {"PARAM_TEXT", &kParamTextBuilder},
    {"PARAM_TEXT_EDIT_BOX", &kParamTextEditBoxBuilder},
    {"INVISIBLE_PARAM_BUTTON", &kInvisibleParamButtonBuilder},
    {"PARAM_TEXT_CONTROL", &kParamTextControlBuilder},
    {"PARAM_TOOLTIP", &kParamTooltipBuilder},
    {"TOOLTIP", &kTooltipBuilder},
    {"RULER", &kRulerBuilder},
    {"COLOR_SCALE", &kColorScaleBuilder},
    {"GRID", &kGridBuilder},
    {"CURVE_GRAPH", &kCurveGraphBuilder},
    {"XY_CURVES_GRAPH", &kXYCurvesGraphBuilder},
    {"CURVE_GRID", &kCurveGridBuilder},
    {"CURVE_XSCALE", &kCurveXScaleBuilder},
    {"CURVE_YSCALE", &kCurveYScaleBuilder},
    {"CURVE_OVER_TIME_COLOR_MAP", &kCurveOverTimeColorMapBuilder},
    {"SURFACE_COLORMAP_2DPLOT", &kSurfaceColorMapBuilder},
    {"IMAGE_ACTION_BUTTON", &kImageActionButtonBuilder},
    {"INVISIBLE_ACTION_BUTTON", &kInvisibleActionButtonBuilder},
    {"POPUP_MENU", &kPopupMenuBuilder},
    {"MENU_ITEM", &kMenuItemBuilder},
    {"MENU_SEPARATOR", &kMenuSeparatorBuilder},
    {"FILE_SELECT_MENU", &kFileSelectMenuBuilder},
    {"VIEW_3D", &kView3DBuilder},
    {"XY_CURVES_3D", &kXYCurves3DBuilder},
    {"COLOR_SURFACE_3D", &kColorSurface3DBuilder},
    {"GRID_3D", &kGrid3DBuilder},
    {"GL_OBJECT_3D", &kGLObject3DBuilder},
    {"COLLECTION", &kCollectionBuilder},
    {"FOREACH", &kForEachBuilder},
    {"SYSTEM_PARAM_CHECKBOX", &kSystemParamCheckBoxBuilder},
    {"SYSTEM_PARAM_DROPDOWN_LIST", &kSystemParamDropDownListBuilder},
    {"SYSTEM_ACTION_BUTTON", &kSystemActionButtonBuilder},
};
} // namespace

// Returns a view, a pointer and a length, rather than a copy, so calling it repeatedly costs next
// to nothing and the caller owns nothing. The view may be kept, since the array it points to is
// static, and its const elements keep callers from changing the rows.
std::span<const SSkinUIElementRow> GetSkinUIElementTable()
{
    // The span is built from the array itself, which gives it the length, 63 at present. Passing
    // through a bare pointer would lose that.
    return kSkinUIElementRows;
}

} // namespace Morvane::AppEngine
