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
const CLoadFontBuilder kLoadFontBuilder;
const CColumnBuilder kColumnBuilder;
const CRowBuilder kRowBuilder;
const CCellBuilder kCellBuilder;
const CLayerStackBuilder kLayerStackBuilder;
const CTableBuilder kTableBuilder;
const CTableRowBuilder kTableRowBuilder;
const CImageGroupBoxBuilder kImageGroupBoxBuilder;
const CWindowBuilder kWindowBuilder;
const CWidgetBuilder kWidgetBuilder;
const CCanvasBuilder kCanvasBuilder;
const CQSMLWindowBuilder kQSMLWindowBuilder;
const CQSMLWidgetBuilder kQSMLWidgetBuilder;
const CSvgBuilder kSvgBuilder;
const CTextBuilder kTextBuilder;
const CTextFieldBuilder kTextFieldBuilder;
const CTextEditBoxBuilder kTextEditBoxBuilder;
const CImageBuilder kImageBuilder;
const CImageParamButtonBuilder kImageParamButtonBuilder;
const CImageParamToggleSwitchBuilder kImageParamToggleSwitchBuilder;
const CInvisibleParamToggleSwitchBuilder kInvisibleParamToggleSwitchBuilder;
const CImageParamSliderBuilder kImageParamSliderBuilder;
const CImageParamMeterBuilder kImageParamMeterBuilder;
const CImageParamLinearMeterBuilder kImageParamLinearMeterBuilder;
const CImageParamKnobBuilder kImageParamKnobBuilder;
const CImageParamMenuButtonBuilder kImageParamMenuButtonBuilder;
const CInvisibleParamMenuButtonBuilder kInvisibleParamMenuButtonBuilder;
const CXYZParamScratchPadBuilder kXYZParamScratchPadBuilder;
const CXYZImageParamJoystickBuilder kXYZImageParamJoystickBuilder;
const CXYParamPadBuilder kXYParamPadBuilder;
const CXYZoomSelectPadBuilder kXYZoomSelectPadBuilder;
const CParamTextBuilder kParamTextBuilder;
const CParamTextEditBoxBuilder kParamTextEditBoxBuilder;
const CInvisibleParamButtonBuilder kInvisibleParamButtonBuilder;
const CParamTextControlBuilder kParamTextControlBuilder;
const CParamTooltipBuilder kParamTooltipBuilder;
const CTooltipBuilder kTooltipBuilder;
const CRulerBuilder kRulerBuilder;
const CColorScaleBuilder kColorScaleBuilder;
const CGridBuilder kGridBuilder;
const CCurveGraphBuilder kCurveGraphBuilder;
const CXYCurvesGraphBuilder kXYCurvesGraphBuilder;
const CCurveGridBuilder kCurveGridBuilder;
const CCurveXScaleBuilder kCurveXScaleBuilder;
const CCurveYScaleBuilder kCurveYScaleBuilder;
const CCurveOverTimeColorMapBuilder kCurveOverTimeColorMapBuilder;
const CSurfaceColorMapBuilder kSurfaceColorMapBuilder;
const CImageActionButtonBuilder kImageActionButtonBuilder;
const CInvisibleActionButtonBuilder kInvisibleActionButtonBuilder;
const CPopupMenuBuilder kPopupMenuBuilder;
const CMenuItemBuilder kMenuItemBuilder;
const CMenuSeparatorBuilder kMenuSeparatorBuilder;
const CFileSelectMenuBuilder kFileSelectMenuBuilder;
const CView3DBuilder kView3DBuilder;
const CXYCurves3DBuilder kXYCurves3DBuilder;
const CColorSurface3DBuilder kColorSurface3DBuilder;
const CGrid3DBuilder kGrid3DBuilder;
const CGLObject3DBuilder kGLObject3DBuilder;
const CCollectionWidgetsBuilder kCollectionBuilder;
const CForEachWidgetsBuilder kForEachBuilder;
const CSystemParamCheckBoxBuilder kSystemParamCheckBoxBuilder;
const CSystemParamDropDownListBuilder kSystemParamDropDownListBuilder;
const CSystemActionButtonBuilder kSystemActionButtonBuilder;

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

std::span<const SSkinUIElementRow> GetSkinUIElementTable()
{
    return kSkinUIElementRows;
}

} // namespace Morvane::AppEngine
