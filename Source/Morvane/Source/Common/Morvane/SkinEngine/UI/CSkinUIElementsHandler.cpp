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

SFontRecord SFontRecord::MakeDefault()
{
    SFontRecord record;
    record.m_Font = std::make_shared<Graphics::CSharedFont>(Graphics::CFontManager::GetInstance(),
                                                            Graphics::GetDefaultFontDescription());
    record.m_Font->GetDescription().SetWeight(400);
    record.m_Font->GetDescription().SetUnderline(false);
    return record;
}

SFontRecord SFontRecord::CopyFont() const
{
    SFontRecord record;
    record.m_SizeMode = m_SizeMode;
    record.m_Font =
        m_Font != nullptr ? std::make_shared<Graphics::CSharedFont>(*m_Font) : MakeDefault().m_Font;
    return record;
}

CSkinUIBuildState::CSkinUIBuildState() : m_Font(SFontRecord::MakeDefault()) {}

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

void CSkinUIElementsHandler::FormatScaleFactor(double value, Core::CCharString& out)
{
    // to_chars writes as printf does in the classic locale, whatever the process locale is, and
    // without the stream and locale that every element would otherwise build for it.
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::general, 20);
    *written.ptr = '\0';
    out = text;
}

CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                                               GUI::IResourcesManager* resources, ISkinUI* parentSkinUI)
    : m_Parser(parser), m_Log(log), m_Resources(resources),
      m_ModelFactory(log, parser, &skinUI->GetModel(),
                     parentSkinUI != nullptr ? &parentSkinUI->GetModel() : nullptr),
      m_SkinUI(skinUI), m_ParentSkinUI(parentSkinUI)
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
        m_ModelFactory.RegisterBuiltInActionFactory(GetActionTypeNames()[i], factories[i], true);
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
    m_Cells.clear();
    m_Tables.clear();
    m_Contexts.clear();
    m_Siblings.clear();
    m_Fonts.clear();
    m_Escapements.clear();
    m_TextColors.clear();
    m_Pushed.clear();
    for (Core::TIReturnCommand<bool>* command : m_PostOpenCommands)
    {
        delete command;
    }
    m_PostOpenCommands.clear();
    // Left over after a parse that stopped midway, these would point into the unloaded skin.
    m_Objects3D.clear();
    m_Pushed3D.clear();
    m_OpenLists.clear();
    m_WindowsToShow.clear();
    m_CurrentPopupMenu = nullptr;
    m_MenuItems.clear();
    m_PopupMenusBegun.clear();
    m_LastClosed3D = nullptr;
    m_ModelFactory.Clean();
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
        m_Parser->RegisterBeginHandler(name, begin);
    }
    if (end != nullptr)
    {
        m_Parser->RegisterEndHandler(name, end);
    }
}

void CSkinUIElementsHandler::RegisterElementHandlers()
{
    m_ModelFactory.RegisterElementHandlers();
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
    m_ModelFactory.RegisterPreParseHandlers();
    for (const SCollectorRow& row : GetCollectorTable())
    {
        m_Parser->RegisterBeginHandler(row.m_Element, new CCollector(*this, row));
    }
    for (const SCustomType& type : m_CustomTypes)
    {
        if (type.m_Widgets != nullptr)
        {
            m_Parser->RegisterBeginHandler(type.m_Name.GetString(), type.m_Widgets->NewPreParseHandler());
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

void CSkinUIElementsHandler::LogError(const char* text) const
{
    m_Log->AddMessage(Core::IMessageLog::kError, text, 0);
}

// State.

void CSkinUIElementsHandler::SetRootState(const CHandlerState& state)
{
    m_RootState = state;
    if (m_RootState.m_RootCell != nullptr)
    {
        m_RootState.m_RootCell->SetInsertionPoint(m_RootState.m_InsertionPoint);
    }
    if (m_RootState.m_RootTable != nullptr)
    {
        m_RootState.m_RootTable->SetCurrentRow(m_RootState.m_TableRow);
    }
    m_LastClosed3D = m_RootState.m_LastClosed3D;
    m_Siblings.push_back(m_RootState.m_Sibling);
}

void CSkinUIElementsHandler::SetRootCell(Layout::IGroupLayoutCell* cell, bool lightMode)
{
    // Like SetRootState, but in the middle of a build: the sibling stack already holds the record of
    // the position, and a second one would pair the wrong records with the contexts.
    m_RootState = CHandlerState();
    m_RootState.m_RootCell = cell;
    m_RootState.m_LightMode = lightMode;
    m_LastClosed3D = nullptr;
}

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetState() const
{
    CHandlerState state = m_RootState;
    state.m_Sibling = m_Siblings.empty() ? m_RootState.m_Sibling : m_Siblings.back();
    state.m_LastClosed3D = m_LastClosed3D;
    state.m_InsertionPoint =
        m_RootState.m_RootCell != nullptr ? m_RootState.m_RootCell->GetInsertionCell() : nullptr;
    state.m_TableRow =
        m_RootState.m_RootTable != nullptr ? m_RootState.m_RootTable->GetCurrentRow() : nullptr;
    return state;
}

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetCurrentState() const
{
    CHandlerState state;
    state.m_RootCell = GetTopCell();
    state.m_RootTable = m_Tables.empty() ? m_RootState.m_RootTable : m_Tables.back();
    const SWidgetContext& context = GetCurrentContext();
    state.m_WidgetContext = {context.m_Window, context.m_NativeParent, context.m_LightParent, false};
    state.m_Sibling = m_Siblings.empty() ? m_RootState.m_Sibling : m_Siblings.back();
    state.m_Object3D = m_Objects3D.empty() ? m_RootState.m_Object3D : m_Objects3D.back();
    state.m_LastClosed3D = m_LastClosed3D;
    if (!m_OpenLists.empty())
    {
        state.m_OpenList = m_OpenLists.back();
    }
    else if (m_RootState.m_OpenList != nullptr)
    {
        state.m_OpenList = m_RootState.m_OpenList;
    }
    else
    {
        state.m_OpenList = &m_SkinUI->GetOpenList();
    }
    state.m_TextColor = GetTopTextColor();
    state.m_Font = GetTopFont();
    state.m_LightMode = m_RootState.m_LightMode;
    state.m_InsertionPoint = state.m_RootCell != nullptr ? state.m_RootCell->GetInsertionCell() : nullptr;
    state.m_TableRow = state.m_RootTable != nullptr ? state.m_RootTable->GetCurrentRow() : nullptr;
    state.m_FontEscapement = 0.0;
    return state;
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetTopCell() const
{
    return m_Cells.empty() ? m_RootState.m_RootCell : m_Cells.back();
}

void CSkinUIElementsHandler::PopCell()
{
    if (!m_Cells.empty())
    {
        m_Cells.pop_back();
    }
}

const SFontRecord& CSkinUIElementsHandler::GetTopFont() const
{
    return m_Fonts.empty() ? m_RootState.m_Font : m_Fonts.back();
}

Graphics::RGBColor CSkinUIElementsHandler::GetTopTextColor() const
{
    return m_TextColors.empty() ? m_RootState.m_TextColor : m_TextColors.back();
}

double CSkinUIElementsHandler::GetTopFontEscapement() const
{
    return m_Escapements.empty() ? m_RootState.m_FontEscapement : m_Escapements.back();
}

const SWidgetContext& CSkinUIElementsHandler::GetCurrentContext() const
{
    return m_Contexts.empty() ? m_RootState.m_WidgetContext : m_Contexts.back();
}

SSiblingRecord& CSkinUIElementsHandler::GetCurrentSlot()
{
    return m_Siblings.empty() ? m_RootState.m_Sibling : m_Siblings.back();
}

void CSkinUIElementsHandler::PushWidgetContext(const SWidgetContext& context, const SSiblingRecord& sibling)
{
    m_Contexts.push_back(context);
    m_Siblings.push_back(sibling);
}

void CSkinUIElementsHandler::PopWidgetContext()
{
    if (m_Contexts.empty())
    {
        return;
    }
    const SWidgetContext popped = m_Contexts.back();
    m_Contexts.pop_back();
    if (m_Siblings.empty())
    {
        return;
    }
    const SSiblingRecord poppedSibling = m_Siblings.back();
    m_Siblings.pop_back();
    if (m_Siblings.empty())
    {
        return;
    }
    SSiblingRecord& top = m_Siblings.back();
    const SWidgetContext& current = GetCurrentContext();
    if (popped.m_NativeParent != nullptr)
    {
        if (popped.m_LightParent != nullptr && popped.m_LightParent != current.m_LightParent)
        {
            top.m_LastLight = popped.m_LightParent;
        }
        if (popped.m_NativeParent != current.m_NativeParent)
        {
            top.m_LastNative = popped.m_NativeParent;
        }
        else if (poppedSibling.m_LastNative != nullptr)
        {
            top.m_LastNative = poppedSibling.m_LastNative;
        }
    }
    if (popped.m_Window != nullptr)
    {
        if (popped.m_Window != current.m_Window)
        {
            top.m_LastWindow = popped.m_Window;
        }
        else if (poppedSibling.m_LastWindow != nullptr)
        {
            top.m_LastWindow = poppedSibling.m_LastWindow;
        }
    }
}

ISkinWidgetOpenList& CSkinUIElementsHandler::GetCurrentOpenList()
{
    if (!m_OpenLists.empty())
    {
        return *m_OpenLists.back();
    }
    return m_RootState.m_OpenList != nullptr ? *m_RootState.m_OpenList : m_SkinUI->GetOpenList();
}

SSiblingRecord CSkinUIElementsHandler::NewSiblingRecord(bool clearNative)
{
    SSiblingRecord record = GetCurrentSlot();
    record.m_LastLight = nullptr;
    if (clearNative)
    {
        record.m_LastNative = nullptr;
    }
    return record;
}

void CSkinUIElementsHandler::PopOpenList()
{
    if (!m_OpenLists.empty())
    {
        m_OpenLists.pop_back();
    }
}

void CSkinUIElementsHandler::AddPostOpenCommand(Core::TIReturnCommand<bool>* command)
{
    if (command != nullptr)
    {
        m_PostOpenCommands.push_back(command);
    }
}

void CSkinUIElementsHandler::AddWindowToShow(Layout::ILayoutCell* cell)
{
    if (cell != nullptr)
    {
        m_WindowsToShow.push_back(cell);
    }
}

// Common begin and end.

double CSkinUIElementsHandler::GetCurrentScale() const
{
    const Layout::IGroupLayoutCell* cell = GetTopCell();
    return m_ElementScaling * (cell != nullptr ? cell->GetEffectiveScaling() : m_SkinUI->GetZoom());
}

void CSkinUIElementsHandler::DefinePixelScaleFactor()
{
    Core::CCharString text;
    FormatScaleFactor(GetCurrentScale(), text);
    m_Parser->AddDefine(kPixelScaleFactor, text);
}

bool CSkinUIElementsHandler::BeginModelRoot(const Attributes& attributes, bool modelOnly)
{
    const bool ok = m_ModelFactory.SetUpModelRoot(attributes, modelOnly);
    m_SkinUI->GetOpenList().SetOpen(false);
    if (!modelOnly)
    {
        PushOpenList(&m_SkinUI->GetOpenList());
    }
    if (m_ParentSkinUI != nullptr)
    {
        m_SkinUI->SetDisplayFactor(m_ParentSkinUI->GetDisplayFactor());
    }
    return ok;
}

bool CSkinUIElementsHandler::BeginElement(const Attributes& attributes, bool resetFont)
{
    m_ElementScaling = 1.0;
    // An invalid formula is logged by the parser and leaves 1.0.
    const bool ok = m_Parser->ReadDoubleAttribute(attributes, "scaling", m_ElementScaling);
    DefinePixelScaleFactor();

    SFontRecord font = resetFont ? SFontRecord::MakeDefault() : GetTopFont().CopyFont();
    Graphics::IFontDescription& description = font.m_Font->GetDescription();
    if (resetFont)
    {
        const Layout::IGroupLayoutCell* cell = GetTopCell();
        const double outer = cell != nullptr ? cell->GetEffectiveScaling() : m_SkinUI->GetZoom();
        const Graphics::IFontDescription& defaults = Graphics::GetDefaultFontDescription();
        description.SetSize(RoundExtent(m_ElementScaling * outer * defaults.GetSize()), defaults.GetSizeMode());
    }
    // With a reset the element's scaling applies a second time, as it always has for windows.
    if (m_ElementScaling != 1.0)
    {
        description.SetSize(RoundExtent(description.GetSize() * m_ElementScaling), description.GetSizeMode());
    }
    ReadFontAttributes(font, attributes);
    m_Fonts.push_back(font);
    m_TextColors.push_back(Containers::GetColorAttribute(attributes, "text_color", GetTopTextColor()));
    double escapement = GetTopFontEscapement();
    m_Parser->ReadDoubleAttribute(attributes, "font_escapement", escapement);
    m_Escapements.push_back(escapement);
    return ok;
}

void CSkinUIElementsHandler::PopStyle()
{
    if (!m_Fonts.empty())
    {
        m_Fonts.pop_back();
    }
    if (!m_Escapements.empty())
    {
        m_Escapements.pop_back();
    }
    if (!m_TextColors.empty())
    {
        m_TextColors.pop_back();
    }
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
    if (m_Pushed.empty())
    {
        return true;
    }
    const SPushed pushed = m_Pushed.back();
    m_Pushed.pop_back();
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
    const bool modelOnly = m_ModelFactory.IsPreCompiling();
    bool ok = m_ModelFactory.BuildModel();
    m_Log->AddMessage(Core::IMessageLog::kInformation, "Executing Post Open Commands", 0);
    for (Core::TIReturnCommand<bool>* command : m_PostOpenCommands)
    {
        ok = command->Execute() && ok;
    }
    for (Core::TIReturnCommand<bool>* command : m_PostOpenCommands)
    {
        delete command;
    }
    m_PostOpenCommands.clear();
    if (!modelOnly)
    {
        if (!m_RootCellHeld)
        {
            ShowCell(m_RootState.m_RootCell, m_ShowOnBuild);
        }
        for (Layout::ILayoutCell* cell : m_WindowsToShow)
        {
            ShowCell(cell, m_ShowOnBuild);
        }
        m_WindowsToShow.clear();
        PopOpenList();
    }
    m_Log->AddMessage(Core::IMessageLog::kInformation, "Building widgets...", 0);
    if (!modelOnly)
    {
        m_SkinUI->SetParentOpenList(m_RootState.m_OpenList);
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
            m_ModelFactory.AddIdList(text);
        }
    };
    list("drag_source_ids");
    if (attributes.GetValue("drop_target_ids") != nullptr)
    {
        list("drop_target_ids");
        m_ModelFactory.GetReferencedIds().AddId(CSkinModelFactory::kAliveId);
        list("dropped_file_name_string_ids");
        list("dropped_file_path_string_ids");
    }
}

bool CSkinUIElementsHandler::Collect(const SCollectorRow& row, const Attributes& attributes)
{
    for (const char* name : row.m_Ids)
    {
        m_ModelFactory.AddReferencedId(attributes, name);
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
                m_ModelFactory.AddIdList(text);
            }
            if (row.m_Kind == kRequiresThenDragDrop)
            {
                CollectDragDrop(attributes);
            }
            return true;
        case kMenuItem:
            CollectDragDrop(attributes);
            m_ModelFactory.AddReferencedId(attributes, "checked_param_id");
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
                    m_ModelFactory.GetReferencedIds().AddId(name);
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
    if (m_SubSkinFactory == nullptr)
    {
        LogError("Cannot pre-parse a sub-skin: no sub-skin factory");
        return false;
    }
    const int flags = ReadSubSkinImportFlags(attributes);
    ISkinUI* enclosing = m_ParentSkinUI != nullptr ? m_ParentSkinUI : m_SkinUI;
    const std::unique_ptr<ISubSkin> subSkin(
        m_SubSkinFactory->CreateSubSkin(enclosing, m_Resources, GetCurrentState(), *m_Parser, flags));
    if (subSkin == nullptr)
    {
        return false;
    }
    subSkin->SetRootPath(attributes.GetValue("root_path"));
    const bool ok = hasFile ? subSkin->PreParseFile(src, m_Log) : subSkin->PreParseText(inner, m_Log);
    if (ok)
    {
        const char* modelName = m_ModelFactory.GetTargetModel()->GetName();
        subSkin->GetReferencedIds().ForEachId(&m_ModelFactory.GetReferencedIds(),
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
    m_ModelFactory.AddLinkCommand(command);
    m_SkinUI->AddDisconnectCommand(disconnect);
}

bool CSkinUIElementsHandler::ReadParamInfoIdAttribute(DataModel::Controls::CParamViewerConfig& config,
                                                      const Attributes& attributes, const char* prefix)
{
    Core::CCharString name;
    const char* id = ReadIdAttribute(attributes, "param_info_id", prefix, name);
    ISkinModel* model = m_ModelFactory.GetParentModel() != nullptr ? m_ModelFactory.GetParentModel()
                                                                   : m_ModelFactory.GetTargetModel();
    auto* command =
        new TConnectCommand<DataModel::Controls::CParamViewerConfig, DataModel::Objects::IConstParamInfo>(
            model->GetAllObjects(), &config, &DataModel::Controls::CParamViewerConfig::SetParamInfo, id);
    DataModel::Controls::CParamViewerConfig* target = &config;
    AddConnectCommand(command, new SkinUIConnect::CCallCommand([target]() { target->Disconnect(); }));
    return true;
}

} // namespace Morvane::AppEngine
