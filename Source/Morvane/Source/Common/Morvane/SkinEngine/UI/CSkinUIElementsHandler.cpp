#include "Morvane/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamViewerConfig.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/Layout/CTableLayoutCell.h"
#include "Morvane/SkinEngine/UI/CCustomWidgetParser.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/GUIActions/CLaunchFileDialogAction.h"
#include "Morvane/SkinEngine/GUIActions/CObjectClipboardActions.h"
#include "Morvane/SkinEngine/GUIActions/CObjectFileActions.h"
#include "Morvane/SkinEngine/GUIActions/COpenActions.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"
#include "Morvane/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "Morvane/SkinEngine/Widget/ISubSkin.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Morvane::AppEngine
{

namespace
{
using Attributes = Containers::IConstNamedAttributes;
using BeginCommand = Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const Attributes&>;
using EndCommand = Core::TReturnCommand<CSkinUIElementsHandler, bool>;

using detail::Equals;

// A custom type's begin handler as registered: the parser owns the command it is given, so the handler
// keeps its own parser and registers a forwarder to it.
class CForwardBegin : public CSkinParser::BeginHandler
{
public:
    explicit CForwardBegin(CSkinParser::BeginHandler* target) : m_Target(target) {}
    bool Execute(const Attributes& attributes) override { return m_Target->Execute(attributes); }

private:
    CSkinParser::BeginHandler* m_Target;
};
} // namespace

// One collector row bound to the handler.
class CSkinUIElementsHandler::CCollector : public CSkinParser::BeginHandler
{
public:
    CCollector(CSkinUIElementsHandler& handler, const SCollectorRow& row) : m_Handler(handler), m_Row(row) {}
    bool Execute(const Attributes& attributes) override { return m_Handler.Collect(m_Row, attributes); }

private:
    CSkinUIElementsHandler& m_Handler;
    const SCollectorRow& m_Row;
};

const std::vector<CSkinUIElementsHandler::SElementHandlers>& CSkinUIElementsHandler::GetElementTable()
{
    // The UI vocabulary in registration order. The element builders fill in their rows; a row without
    // a begin is not registered yet.
    static const std::vector<SElementHandlers> table = {
        {"LOAD_FONT", &CSkinUIElementsHandler::LoadFont, nullptr},
        {"COLUMN", &CSkinUIElementsHandler::BeginColumn, &CSkinUIElementsHandler::EndElement},
        {"ROW", &CSkinUIElementsHandler::BeginRow, &CSkinUIElementsHandler::EndElement},
        {"CELL", &CSkinUIElementsHandler::BeginCell, &CSkinUIElementsHandler::EndElement},
        {"LAYER_STACK", &CSkinUIElementsHandler::BeginLayerStack, &CSkinUIElementsHandler::EndElement},
        {"TABLE", &CSkinUIElementsHandler::BeginTable, &CSkinUIElementsHandler::EndTable},
        {"TABLE_ROW", &CSkinUIElementsHandler::BeginTableRow, &CSkinUIElementsHandler::EndTableRow},
        {"IMAGE_GROUP_BOX", &CSkinUIElementsHandler::BeginImageGroupBox,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"WINDOW", &CSkinUIElementsHandler::BeginWindowElement, &CSkinUIElementsHandler::EndWindowElement},
        {"WIDGET", &CSkinUIElementsHandler::BeginWidgetElement, &CSkinUIElementsHandler::EndWidgetElement},
        {"CANVAS", &CSkinUIElementsHandler::BeginCanvas, &CSkinUIElementsHandler::EndRecordedElement},
        {"QSML_WINDOW", &CSkinUIElementsHandler::BeginQSMLWindowElement,
         &CSkinUIElementsHandler::EndWindowElement},
        {"QSML_WIDGET", &CSkinUIElementsHandler::BeginQSMLWidgetElement,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"svg", &CSkinUIElementsHandler::BeginSvg, &CSkinUIElementsHandler::EndSvg},
        {"TEXT", &CSkinUIElementsHandler::BeginText, &CSkinUIElementsHandler::EndWidgetElement},
        {"TEXT_FIELD", &CSkinUIElementsHandler::BeginTextField, &CSkinUIElementsHandler::EndWidgetElement},
        {"TEXT_EDIT_BOX", &CSkinUIElementsHandler::BeginTextEditBox,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"IMAGE", &CSkinUIElementsHandler::BeginImage, &CSkinUIElementsHandler::EndWidgetElement},
        {"IMAGE_PARAM_BUTTON", &CSkinUIElementsHandler::BeginImageParamButton,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"IMAGE_PARAM_TOGGLE_SWITCH", &CSkinUIElementsHandler::BeginImageParamToggleSwitch,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", &CSkinUIElementsHandler::BeginInvisibleParamToggleSwitch,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"IMAGE_PARAM_SLIDER", &CSkinUIElementsHandler::BeginImageParamSlider,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"IMAGE_PARAM_METER", &CSkinUIElementsHandler::BeginImageParamMeter,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"IMAGE_PARAM_LINEAR_METER", &CSkinUIElementsHandler::BeginImageParamLinearMeter,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"IMAGE_PARAM_KNOB", &CSkinUIElementsHandler::BeginImageParamKnob,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"IMAGE_PARAM_MENU_BUTTON", &CSkinUIElementsHandler::BeginImageParamMenuButton,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"INVISIBLE_PARAM_MENU_BUTTON", &CSkinUIElementsHandler::BeginInvisibleParamMenuButton,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"XYZ_PARAM_SCRATCH_PAD", &CSkinUIElementsHandler::BeginXYZParamScratchPad,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"XYZ_IMAGE_PARAM_JOYSTICK", &CSkinUIElementsHandler::BeginXYZImageParamJoystick,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"XY_PARAM_PAD", &CSkinUIElementsHandler::BeginXYParamPad, &CSkinUIElementsHandler::EndWidgetElement},
        {"XY_ZOOM_SELECT_PAD", &CSkinUIElementsHandler::BeginXYZoomSelectPad,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"PARAM_TEXT", &CSkinUIElementsHandler::BeginParamText, &CSkinUIElementsHandler::EndWidgetElement},
        {"PARAM_TEXT_EDIT_BOX", &CSkinUIElementsHandler::BeginParamTextEditBox,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"INVISIBLE_PARAM_BUTTON", &CSkinUIElementsHandler::BeginInvisibleParamButton,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"PARAM_TEXT_CONTROL", &CSkinUIElementsHandler::BeginParamTextControl,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"PARAM_TOOLTIP", &CSkinUIElementsHandler::BeginParamTooltip, nullptr},
        {"TOOLTIP", &CSkinUIElementsHandler::BeginTooltip, nullptr},
        {"RULER", &CSkinUIElementsHandler::BeginRuler, &CSkinUIElementsHandler::EndWidgetElement},
        {"COLOR_SCALE", &CSkinUIElementsHandler::BeginColorScale, &CSkinUIElementsHandler::EndWidgetElement},
        {"GRID", &CSkinUIElementsHandler::BeginGrid, &CSkinUIElementsHandler::EndWidgetElement},
        {"CURVE_GRAPH", &CSkinUIElementsHandler::BeginCurveGraph, &CSkinUIElementsHandler::EndWidgetElement},
        {"XY_CURVES_GRAPH", &CSkinUIElementsHandler::BeginXYCurvesGraph,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"CURVE_GRID", &CSkinUIElementsHandler::BeginCurveGrid, &CSkinUIElementsHandler::EndWidgetElement},
        {"CURVE_XSCALE", &CSkinUIElementsHandler::BeginCurveXScale,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"CURVE_YSCALE", &CSkinUIElementsHandler::BeginCurveYScale,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"CURVE_OVER_TIME_COLOR_MAP", &CSkinUIElementsHandler::BeginCurveOverTimeColorMap,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"SURFACE_COLORMAP_2DPLOT", &CSkinUIElementsHandler::BeginSurfaceColorMap,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"IMAGE_ACTION_BUTTON", &CSkinUIElementsHandler::BeginImageActionButton,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"INVISIBLE_ACTION_BUTTON", &CSkinUIElementsHandler::BeginInvisibleActionButton,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"POPUP_MENU", &CSkinUIElementsHandler::BeginPopupMenu, &CSkinUIElementsHandler::EndPopupMenu},
        {"MENU_ITEM", &CSkinUIElementsHandler::BeginMenuItem, &CSkinUIElementsHandler::EndMenuItem},
        {"MENU_SEPARATOR", &CSkinUIElementsHandler::BeginMenuSeparator, nullptr},
        {"FILE_SELECT_MENU", &CSkinUIElementsHandler::BeginFileSelectMenu, nullptr},
        {"VIEW_3D", &CSkinUIElementsHandler::BeginView3D, &CSkinUIElementsHandler::EndView3D},
        {"XY_CURVES_3D", &CSkinUIElementsHandler::BeginXYCurves3D, &CSkinUIElementsHandler::End3DObject},
        {"COLOR_SURFACE_3D", &CSkinUIElementsHandler::BeginColorSurface3D,
         &CSkinUIElementsHandler::End3DObject},
        {"GRID_3D", &CSkinUIElementsHandler::BeginGrid3D, &CSkinUIElementsHandler::End3DObject},
        {"GL_OBJECT_3D", &CSkinUIElementsHandler::BeginGLObject3D, &CSkinUIElementsHandler::End3DObject},
        {"COLLECTION", &CSkinUIElementsHandler::BeginCollection, &CSkinUIElementsHandler::EndCollection},
        {"FOREACH", &CSkinUIElementsHandler::BeginForEach, &CSkinUIElementsHandler::EndForEach},
        {"SYSTEM_PARAM_CHECKBOX", &CSkinUIElementsHandler::BeginSystemParamCheckBox,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"SYSTEM_PARAM_DROPDOWN_LIST", &CSkinUIElementsHandler::BeginSystemParamDropDownList,
         &CSkinUIElementsHandler::EndWidgetElement},
        {"SYSTEM_ACTION_BUTTON", &CSkinUIElementsHandler::BeginSystemActionButton,
         &CSkinUIElementsHandler::EndWidgetElement},
    };
    return table;
}

const std::vector<CSkinUIElementsHandler::SCollectorRow>& CSkinUIElementsHandler::GetCollectorTable()
{
    static const std::vector<SCollectorRow> table = []
    {
        std::vector<SCollectorRow> rows;
        auto add = [&rows](std::initializer_list<const char*> elements, std::vector<const char*> ids,
                           ECollector kind)
        {
            for (const char* element : elements)
            {
                rows.push_back({element, ids, kind});
            }
        };
        add({"QSML_WIDGET"}, {}, kSubSkin);
        add({"QSML_WINDOW"}, {}, kSubSkinWindow);
        add({"IMAGE_GROUP_BOX", "WINDOW", "WIDGET", "svg", "IMAGE"}, {}, kIdsThenDragDrop);
        add({"CANVAS"}, {}, kRequiresThenDragDrop);
        add({"GL_OBJECT_3D"}, {}, kRequiresOnly);
        add({"TEXT", "TEXT_FIELD", "TEXT_EDIT_BOX", "TOOLTIP"}, {"string_id"}, kIdsThenDragDrop);
        add({"IMAGE_PARAM_BUTTON", "IMAGE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_TOGGLE_SWITCH",
             "IMAGE_PARAM_SLIDER", "IMAGE_PARAM_METER", "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_KNOB",
             "IMAGE_PARAM_MENU_BUTTON", "INVISIBLE_PARAM_MENU_BUTTON", "PARAM_TEXT", "PARAM_TEXT_EDIT_BOX",
             "INVISIBLE_PARAM_BUTTON", "PARAM_TEXT_CONTROL", "PARAM_TOOLTIP", "SYSTEM_PARAM_CHECKBOX",
             "SYSTEM_PARAM_DROPDOWN_LIST"},
            {"param_id"}, kIdsThenDragDrop);
        add({"XYZ_PARAM_SCRATCH_PAD", "XYZ_IMAGE_PARAM_JOYSTICK", "XY_PARAM_PAD"},
            {"x_param_id", "y_param_id", "z_param_id"}, kIdsThenDragDrop);
        add({"XY_ZOOM_SELECT_PAD"},
            {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id", "x_offset_param_id",
             "y_offset_param_id"},
            kIdsThenDragDrop);
        add({"COLOR_SCALE", "RULER"}, {"param_info_id"}, kIdsThenDragDrop);
        add({"GRID", "GRID_3D"}, {"x_param_info_id", "y_param_info_id", "z_param_info_id"}, kIdsThenDragDrop);
        add({"CURVE_GRAPH", "CURVE_GRID", "CURVE_XSCALE", "CURVE_YSCALE", "CURVE_OVER_TIME_COLOR_MAP"},
            {"curve_id"}, kIdsThenDragDrop);
        add({"XY_CURVES_GRAPH", "XY_CURVES_3D"}, {"x_curve_id", "y_curve_id"}, kIdsThenDragDrop);
        add({"SURFACE_COLORMAP_2DPLOT", "COLOR_SURFACE_3D"}, {"surface_id"}, kIdsThenDragDrop);
        add({"IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON", "SYSTEM_ACTION_BUTTON"},
            {"action_id", "action"}, kIdsThenDragDrop);
        add({"MENU_ITEM"}, {"action_id", "action"}, kMenuItem);
        // The menu binds its parameters too, which the model builds only when the skin refers to them.
        add({"FILE_SELECT_MENU"},
            {"file_path_string_id", "file_name_string_id", "root_path_index_param_id", "checked_param_id"},
            kIdsOnly);
        add({"VIEW_3D"}, {}, kView3D);
        return rows;
    }();
    return table;
}

const std::vector<const char*>& CSkinUIElementsHandler::GetActionTypeNames()
{
    static const std::vector<const char*> names = {"DisplayFileOpenDialog",
                                                   "DisplayFileSaveDialog",
                                                   "DisplayFolderSelectDialog",
                                                   "DisplayMessageBox",
                                                   "OpenUrl",
                                                   "OpenDirectory",
                                                   "DisplayObjectLoadDialog",
                                                   "DisplayObjectSaveDialog",
                                                   "CopyObject",
                                                   "PasteObject",
                                                   "LoadObject",
                                                   "SaveObject"};
    return names;
}

CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                                               GUI::IResourcesManager* resources, ISkinUI* parentSkinUI)
    : m_Context(log, parser, skinUI, resources, parentSkinUI)
{
    Reset();
    using namespace GUIActions;
    ICustomActionFactory* factories[] = {new CLaunchFileOpenDialogActionFactory(),
                                         new CLaunchFileSaveDialogActionFactory(),
                                         new CLaunchFolderSelectDialogActionFactory(),
                                         new CShowMessageBoxActionFactory(),
                                         new COpenURLActionFactory(),
                                         new COpenDirectoryActionFactory(),
                                         new CLaunchObjectLoadDialogActionFactory(),
                                         new CLaunchObjectSaveDialogActionFactory(),
                                         new CCopyObjectActionFactory(),
                                         new CPasteObjectActionFactory(),
                                         new CLoadObjectActionFactory(),
                                         new CSaveObjectActionFactory()};
    for (std::size_t i = 0; i < GetActionTypeNames().size(); ++i)
    {
        m_Context.GetModelFactory().RegisterBuiltInActionFactory(GetActionTypeNames()[i], factories[i], true);
    }
    RegisterElementHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    Reset();
    for (SCustomType& type : m_CustomTypes)
    {
        if (type.m_Owned)
        {
            delete type.m_Parser;
        }
    }
}

void CSkinUIElementsHandler::Reset()
{
    m_Context.Reset();
}

void CSkinUIElementsHandler::RegisterElement(const char* name, BeginHandler begin, EndHandler end)
{
    RegisterElement(name, begin != nullptr ? new BeginCommand(this, begin) : nullptr,
                    end != nullptr ? new EndCommand(this, end) : nullptr);
}

void CSkinUIElementsHandler::RegisterElement(const char* name, CSkinParser::BeginHandler* begin,
                                             CSkinParser::EndHandler* end)
{
    if (begin != nullptr)
    {
        m_Context.GetParser()->RegisterBeginHandler(name, begin);
    }
    if (end != nullptr)
    {
        m_Context.GetParser()->RegisterEndHandler(name, end);
    }
}

void CSkinUIElementsHandler::RegisterElementHandlers()
{
    m_Context.GetModelFactory().RegisterElementHandlers();
    for (const SElementHandlers& row : GetElementTable())
    {
        if (row.m_Begin != nullptr)
        {
            RegisterElement(row.m_Element, row.m_Begin, row.m_End);
        }
    }
    for (const SCustomType& type : m_CustomTypes)
    {
        if (type.m_Widgets != nullptr)
        {
            // A widget the factory does not make pushes nothing, so the end pops only what was pushed.
            RegisterElement(type.m_Name.GetString(), type.m_Widgets->NewBeginHandler(),
                            new EndCommand(this, &CSkinUIElementsHandler::EndRecordedElement));
            continue;
        }
        RegisterElement(type.m_Name.GetString(), new CForwardBegin(type.m_Parser),
                        new EndCommand(this, &CSkinUIElementsHandler::EndWidgetElement));
    }
}

void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    m_Context.GetModelFactory().RegisterPreParseHandlers();
    for (const SCollectorRow& row : GetCollectorTable())
    {
        m_Context.GetParser()->RegisterBeginHandler(row.m_Element, new CCollector(*this, row));
    }
    for (const SCustomType& type : m_CustomTypes)
    {
        if (type.m_Widgets != nullptr)
        {
            m_Context.GetParser()->RegisterBeginHandler(type.m_Name.GetString(), type.m_Widgets->NewPreParseHandler());
        }
    }
}

bool CSkinUIElementsHandler::AddCustomElementType(const char* name, CSkinParser::BeginHandler* parser,
                                                  bool owned)
{
    m_CustomTypes.push_back({Core::CCharString(name), parser, owned, nullptr});
    return true;
}

bool CSkinUIElementsHandler::AddCustomElementType(const char* name,
                                                  DataModel::GUIWidgets::ICustomWidgetFactory* factory, bool owned)
{
    m_CustomTypes.push_back(
        {Core::CCharString(name), nullptr, false, std::make_unique<CCustomWidgetParser>(*this, name, factory, owned)});
    return true;
}

// Common begin and end.

bool CSkinUIElementsHandler::BeginModelRoot(const Attributes& attributes, bool modelOnly)
{
    const bool ok = m_Context.GetModelFactory().SetUpModelRoot(attributes, modelOnly);
    m_Context.GetSkinUI()->GetOpenList().SetOpen(false);
    if (!modelOnly)
    {
        PushOpenList(&m_Context.GetSkinUI()->GetOpenList());
    }
    if (m_Context.GetParentSkinUI() != nullptr)
    {
        m_Context.GetSkinUI()->SetDisplayFactor(m_Context.GetParentSkinUI()->GetDisplayFactor());
    }
    return ok;
}

bool CSkinUIElementsHandler::BeginElement(const Attributes& attributes, bool resetFont)
{
    double scaling = 1.0;
    // An invalid formula is logged by the parser and leaves 1.0.
    const bool ok = m_Context.GetParser()->ReadDoubleAttribute(attributes, "scaling", scaling);
    m_Context.SetElementScaling(scaling);
    DefinePixelScaleFactor();

    SFontRecord font = resetFont ? SFontRecord::MakeDefault() : GetTopFont().CopyFont();
    Graphics::IFontDescription& description = font.m_Font->GetDescription();
    if (resetFont)
    {
        const Layout::IGroupLayoutCell* cell = GetTopCell();
        const double outer = cell != nullptr ? cell->GetEffectiveScaling() : m_Context.GetSkinUI()->GetZoom();
        const Graphics::IFontDescription& defaults = Graphics::GetDefaultFontDescription();
        description.SetSize(RoundExtent(scaling * outer * defaults.GetSize()), defaults.GetSizeMode());
    }
    // With a reset the element's scaling applies a second time, as it always has for windows.
    if (scaling != 1.0)
    {
        description.SetSize(RoundExtent(description.GetSize() * scaling), description.GetSizeMode());
    }
    ReadFontAttributes(font, attributes);
    const Graphics::RGBColor textColor = Containers::GetColorAttribute(attributes, "text_color", GetTopTextColor());
    double escapement = GetTopFontEscapement();
    m_Context.GetParser()->ReadDoubleAttribute(attributes, "font_escapement", escapement);
    m_Context.Style().Push(font, textColor, escapement);
    return ok;
}

bool CSkinUIElementsHandler::EndElement()
{
    PopStyle();
    PopCell();
    return true;
}

bool CSkinUIElementsHandler::EndWidgetElement()
{
    PopWidgetContext();
    EndElement();
    return true;
}

bool CSkinUIElementsHandler::EndRecordedElement()
{
    SPushed pushed;
    if (!m_Context.TakePushed(pushed))
    {
        return true;
    }
    if (pushed.m_Context)
    {
        PopWidgetContext();
    }
    if (pushed.m_Style)
    {
        PopStyle();
    }
    if (pushed.m_Cell)
    {
        PopCell();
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

void CSkinUIElementsHandler::HideRootCell(Layout::ILayoutCell* cell)
{
    SetCellWidgetShown(cell, false);
}

bool CSkinUIElementsHandler::EndBuild()
{
    const bool modelOnly = m_Context.GetModelFactory().IsPreCompiling();
    bool ok = m_Context.GetModelFactory().BuildModel();
    m_Context.GetMessageLog()->AddMessage(Core::IMessageLog::kInformation, "Executing Post Open Commands", 0);
    std::list<Core::TIReturnCommand<bool>*>& commands = m_Context.PostOpenCommands();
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
        if (!m_Context.IsRootCellHeld())
        {
            ShowCell(m_Context.GetRootState().m_RootCell, m_Context.IsShownOnBuild());
        }
        for (Layout::ILayoutCell* cell : m_Context.WindowsToShow())
        {
            ShowCell(cell, m_Context.IsShownOnBuild());
        }
        m_Context.WindowsToShow().clear();
        PopOpenList();
    }
    m_Context.GetMessageLog()->AddMessage(Core::IMessageLog::kInformation, "Building widgets...", 0);
    if (!modelOnly)
    {
        m_Context.GetSkinUI()->SetParentOpenList(m_Context.GetRootState().m_OpenList);
    }
    return ok;
}

// Pre-parse collectors.

void CSkinUIElementsHandler::CollectDragDrop(const Attributes& attributes)
{
    auto list = [&](const char* name)
    {
        if (const char* text = attributes.GetValue(name))
        {
            m_Context.GetModelFactory().AddIdList(text);
        }
    };
    list("drag_source_ids");
    if (attributes.GetValue("drop_target_ids") != nullptr)
    {
        list("drop_target_ids");
        m_Context.GetModelFactory().GetReferencedIds().AddId(CSkinModelFactory::kAliveId);
        list("dropped_file_name_string_ids");
        list("dropped_file_path_string_ids");
    }
}

bool CSkinUIElementsHandler::Collect(const SCollectorRow& row, const Attributes& attributes)
{
    for (const char* name : row.m_Ids)
    {
        m_Context.GetModelFactory().AddReferencedId(attributes, name);
    }
    switch (row.m_Kind)
    {
        case kIdsOnly:
            return true;
        case kIdsThenDragDrop:
            CollectDragDrop(attributes);
            return true;
        case kRequiresThenDragDrop:
        case kRequiresOnly:
            if (const char* text = attributes.GetValue("requires"))
            {
                m_Context.GetModelFactory().AddIdList(text);
            }
            if (row.m_Kind == kRequiresThenDragDrop)
            {
                CollectDragDrop(attributes);
            }
            return true;
        case kMenuItem:
            CollectDragDrop(attributes);
            m_Context.GetModelFactory().AddReferencedId(attributes, "checked_param_id");
            return true;
        case kView3D:
        {
            const char* id = attributes.GetValue("id");
            if (id != nullptr && *id != 0 && Equals(attributes.GetValue("persistent_viewpoint"), "true"))
            {
                for (const char* part : {"tx", "ty", "tz", "rx", "ry", "rz"})
                {
                    Core::CCharString name(id);
                    name.Append(".transform.");
                    name.Append(part);
                    m_Context.GetModelFactory().GetReferencedIds().AddId(name);
                }
            }
            CollectDragDrop(attributes);
            return true;
        }
        case kSubSkin:
            return CollectSubSkin(attributes);
        case kSubSkinWindow:
        {
            // The sub-skin is the window's content, which has the content's attributes.
            Containers::CNamedAttributes content;
            MakeWindowContentAttributes(attributes, false, content);
            return CollectSubSkin(content);
        }
    }
    return true;
}

bool CSkinUIElementsHandler::CollectSubSkin(const Attributes& attributes)
{
    CollectDragDrop(attributes);
    const char* src = attributes.GetValue("src");
    const char* inner = attributes.GetValue("innerQSML");
    const bool hasFile = src != nullptr && *src != 0;
    if (!hasFile && (inner == nullptr || *inner == 0))
    {
        return true;
    }
    if (m_Context.GetSubSkinFactory() == nullptr)
    {
        LogError("Cannot pre-parse a sub-skin: no sub-skin factory");
        return false;
    }
    const int flags = ReadSubSkinImportFlags(attributes);
    ISkinUI* enclosing = m_Context.GetParentSkinUI() != nullptr ? m_Context.GetParentSkinUI() : m_Context.GetSkinUI();
    const std::unique_ptr<ISubSkin> subSkin(
        m_Context.GetSubSkinFactory()->CreateSubSkin(enclosing, m_Context.GetResourcesManager(), GetCurrentState(), *m_Context.GetParser(), flags));
    if (subSkin == nullptr)
    {
        return false;
    }
    subSkin->SetRootPath(attributes.GetValue("root_path"));
    const bool ok = hasFile ? subSkin->PreParseFile(src, m_Context.GetMessageLog()) : subSkin->PreParseText(inner, m_Context.GetMessageLog());
    if (ok)
    {
        const char* modelName = m_Context.GetModelFactory().GetTargetModel()->GetName();
        subSkin->GetReferencedIds().ForEachId(&m_Context.GetModelFactory().GetReferencedIds(),
                                              modelName != nullptr && *modelName != 0 ? modelName : nullptr,
                                              nullptr);
    }
    return ok;
}

// Binding.

const char* CSkinUIElementsHandler::ReadIdAttribute(const Attributes& attributes, const char* attribute,
                                                    const char* prefix, Core::CCharString& name)
{
    name = prefix != nullptr ? prefix : "";
    if (Equals(attribute, "action_id"))
    {
        Core::CCharString action(name);
        action.Append("action");
        if (const char* text = attributes.GetValue(action))
        {
            name = action;
            return text;
        }
    }
    name.Append(attribute);
    return attributes.GetValue(name);
}

void CSkinUIElementsHandler::AddConnectCommand(Core::TIReturnCommand<bool>* command,
                                               Core::ICommand* disconnect)
{
    m_Context.GetModelFactory().AddLinkCommand(command);
    m_Context.GetSkinUI()->AddDisconnectCommand(disconnect);
}

bool CSkinUIElementsHandler::ReadParamInfoIdAttribute(DataModel::Controls::CParamViewerConfig& config,
                                                      const Attributes& attributes, const char* prefix)
{
    Core::CCharString name;
    const char* id = ReadIdAttribute(attributes, "param_info_id", prefix, name);
    ISkinModel* model = m_Context.GetModelFactory().GetParentModel() != nullptr ? m_Context.GetModelFactory().GetParentModel()
                                                                   : m_Context.GetModelFactory().GetTargetModel();
    auto* command =
        new TConnectCommand<DataModel::Controls::CParamViewerConfig, DataModel::Objects::IConstParamInfo>(
            model->GetAllObjects(), &config, &DataModel::Controls::CParamViewerConfig::SetParamInfo, id);
    DataModel::Controls::CParamViewerConfig* target = &config;
    AddConnectCommand(command, new SkinUIConnect::CCallCommand([target]() { target->Disconnect(); }));
    return true;
}

} // namespace Morvane::AppEngine
