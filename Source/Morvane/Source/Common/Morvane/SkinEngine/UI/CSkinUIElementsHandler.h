#pragma once

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Layout/IGroupLayoutCell.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/CSkinUIBuildContext.h"

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <vector>

// The spine of a skin build: it owns the skin's model factory, registers one begin handler (and most
// often an end handler) per QSML element with the skin parser, and keeps the state nested elements
// inherit from the ones around them: the cell that receives new cells, where new widgets go, the
// current table, 3D object and open list, and the style stacks (font, text colour, escapement). The
// pre-parse pass registers collectors instead, which only mark the identifiers the elements name.
//
// Threads: used by the one thread that loads the skin or builds the collection item; it holds no lock.

namespace Morvane::GUI
{
class CCursor;
class CLightWidgetLayoutCell;
class CWindow;
class CWidgetLayoutCell;
class IChildCreate;
class ICreatableWidget;
class IWidget;
class IResourcesManager;
class IWidgetBase;
} // namespace Morvane::GUI

namespace Morvane::GUI::Widgets
{
class CTextEditBoxBase;
class CTooltipBase;
} // namespace Morvane::GUI::Widgets

namespace Morvane::Graphics
{
class C2DGraphicsBase;
class CFont;
class CTextDrawer;
class I2DGraphics;
class ISharedBitmap;
} // namespace Morvane::Graphics

namespace Morvane::Layout
{
class CGroupLayoutCell;
class ILayoutOptions;
} // namespace Morvane::Layout

namespace Morvane::DataModel::Controls
{
class CParamControl;
class CParamViewerConfig;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
} // namespace Morvane::DataModel::Controls

namespace Morvane::DataModel::GUIWidgets
{
class CColorMapDrawerBase;
class CPushableWidgetState;
class ICustomWidgetFactory;
class CDropDownListButtonAction;
}

namespace Morvane::AppEngine
{

class CCustomWidgetParser;
class CSkinParser;
class ISkinUI;
class ISkinUIItemBuilder;
class ISubSkinFactory;

class CSkinUIElementsHandler
{
public:
    using CHandlerState = CSkinUIBuildState;
    using Attributes = Containers::IConstNamedAttributes;
    using BeginHandler = bool (CSkinUIElementsHandler::*)(const Attributes&);
    using EndHandler = bool (CSkinUIElementsHandler::*)();

    // One row of the element table. A null begin is an element whose builder is not there yet: it is
    // not registered, so the parser skips the element as unknown.
    struct SElementHandlers
    {
        const char* m_Element;
        BeginHandler m_Begin;
        EndHandler m_End;
    };

    // What a collector reads: single-identifier attributes, then the drag-and-drop lists when asked.
    enum ECollector
    {
        kIdsOnly,
        kIdsThenDragDrop,
        kRequiresThenDragDrop,
        kRequiresOnly,
        kMenuItem,
        kView3D,
        kSubSkin,
        kSubSkinWindow
    };
    struct SCollectorRow
    {
        const char* m_Element;
        std::vector<const char*> m_Ids;
        ECollector m_Kind;
    };

    // The kinds of control a connect-by-identifier creator binds.
    enum EConnectKind
    {
        kConnectReadOnlyString,
        kConnectString,
        kConnectParamText,
        kConnectParam,
        kConnectReadOnlyParam,
        kConnectCurve,
        kConnectSurface,
        kConnectParamTextControl,
        kConnectAction,
        kConnectParamInfo
    };

    static constexpr const char* kRootElement = "SKIN";
    static constexpr const char* kPixelScaleFactor = CSkinUIBuildContext::kPixelScaleFactor;

    // The UI element rows, in registration order, after the model factory's MODEL vocabulary.
    static const std::vector<SElementHandlers>& GetElementTable();
    static const std::vector<SCollectorRow>& GetCollectorTable();
    // The names of the action types the handler registers with its model factory, in order.
    static const std::vector<const char*>& GetActionTypeNames();
    // "%.20g" in the classic locale: 1.1 gives "1.1000000000000000888".
    static void FormatScaleFactor(double value, Core::CCharString& out)
    {
        CSkinUIBuildContext::FormatScaleFactor(value, out);
    }

    // Nothing is owned; the log, parser and skin UI must outlive the handler. A parent skin UI is given
    // when the handler builds one collection item of that skin.
    CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                           GUI::IResourcesManager* resources, ISkinUI* parentSkinUI);
    CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
    CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;
    ~CSkinUIElementsHandler();

    // Empties every stack and list that points into a built skin, so that a handler reused after an
    // unload holds no pointer into freed objects; the root state, the custom types and the tooltip
    // font stay.
    void Reset();
    void RegisterElementHandlers();
    void RegisterPreParseHandlers();
    // Registers (or replaces) a UI element's handlers; for the element builders and the tests.
    void RegisterElement(const char* name, BeginHandler begin, EndHandler end);
    // Any begin and end command, owned by the parser.
    void RegisterElement(const char* name, CSkinParser::BeginHandler* begin, CSkinParser::EndHandler* end);
    // Takes effect with the next registration of the handlers. Always true.
    bool AddCustomElementType(const char* name, CSkinParser::BeginHandler* parser, bool owned);
    // An element type whose elements are custom widgets of the factory (owned when owned is set);
    // registered after the built-in types, in the build and in the pre-parse pass, with the next
    // registration of the handlers. Always true.
    bool AddCustomElementType(const char* name, DataModel::GUIWidgets::ICustomWidgetFactory* factory, bool owned);

    void SetRootState(const CHandlerState& state) { m_Context.SetRootState(state); }
    const CHandlerState& GetRootState() const { return m_Context.GetRootState(); }
    CHandlerState GetState() const { return m_Context.GetState(); }
    CHandlerState GetCurrentState() const { return m_Context.GetCurrentState(); }
    void SetShowOnBuild(bool show) { m_Context.SetShowOnBuild(show); }
    // With the root cell held, EndBuild leaves its layout and auto layout alone: the owner of the cell
    // lays it out once when its whole batch of builds is done (a collection adding many items).
    void SetRootCellHeld(bool held) { m_Context.SetRootCellHeld(held); }
    void SetSubSkinFactory(ISubSkinFactory* factory) { m_Context.SetSubSkinFactory(factory); }
    ISubSkinFactory* GetSubSkinFactory() const { return m_Context.GetSubSkinFactory(); }
    // Makes the widget items of the skin's collections; not owned, and it must outlive the skin.
    void SetItemBuilder(ISkinUIItemBuilder* builder) { m_Context.SetItemBuilder(builder); }
    ISkinUIItemBuilder* GetItemBuilder() const { return m_Context.GetItemBuilder(); }

    // The common begin and end of widget and layout elements. BeginElement evaluates "scaling",
    // defines PIXEL_SCALE_FACTOR and pushes the element's style: the enclosing font (the default one
    // with resetFont, for windows) scaled by the element and changed by its font attributes,
    // "text_color" and "font_escapement". False when "scaling" is no valid formula.
    bool BeginModelRoot(const Attributes& attributes, bool modelOnly);
    bool BeginElement(const Attributes& attributes, bool resetFont);
    // Pops the style and the cell an element pushed; true.
    bool EndElement();
    bool EndWidgetElement();
    bool EndBuild();

    // The layout elements: COLUMN, ROW, CELL and LAYER_STACK make group cells of the type they name,
    // TABLE and TABLE_ROW a table and its rows; LOAD_FONT registers a font file for the skin.
    bool BeginColumn(const Attributes& attributes);
    bool BeginRow(const Attributes& attributes);
    bool BeginCell(const Attributes& attributes);
    bool BeginLayerStack(const Attributes& attributes);
    bool BeginGroupCell(const Attributes& attributes, Layout::ELayoutType type);
    bool BeginTable(const Attributes& attributes);
    bool EndTable();
    bool BeginTableRow(const Attributes& attributes);
    bool EndTableRow();
    bool LoadFont(const Attributes& attributes);

    // WIDGET is an invisible container light widget; QSML_WIDGET fills one with a sub-skin, loaded after
    // the skin's build, whose sources, load state and (when "persistent") saved state are published.
    bool BeginWidgetElement(const Attributes& attributes);
    bool BeginQSMLWidgetElement(const Attributes& attributes);
    // The parser state a sub-skin imports: the paths always, then the variables, defines and templates
    // unless "import_variables", "import_defines" or "import_templates" is "false".
    static int ReadSubSkinImportFlags(const Attributes& attributes);

    // WINDOW and QSML_WINDOW: a window the skin opens, whose content (a WIDGET, a coloured background
    // or a QSML_WIDGET) the children fill; a window controller in the model shows, hides, centres and
    // runs it modally. Both end with EndWindowElement, which ends the content and then the window.
    bool BeginWindowElement(const Attributes& attributes);
    bool BeginQSMLWindowElement(const Attributes& attributes);
    bool EndWindowElement();
    static unsigned ReadWindowFlags(const Attributes& attributes);
    // The controller, creation, position and published values of the window, then a layout root for
    // its content and a context in which the window is the parent.
    void PlaceWindow(GUI::CWindow& window, const Attributes& attributes);
    void ReadWindowAttributes(GUI::CWindow& window, const Attributes& attributes);
    // The window's attributes as its content takes them: "id" becomes id + ".content", the window's own
    // placement and visibility stay behind, and the content is mouse sensitive; with flickerDefaults
    // and no "background_color", "anti_flicker" and "buffered" are "false" unless given.
    static void MakeWindowContentAttributes(const Attributes& attributes, bool flickerDefaults,
                                            Containers::CNamedAttributes& content);
    bool BeginBackgroundContent(const Attributes& attributes);

    // COLLECTION and FOREACH among widgets: the model factory's begin records the content, the end
    // binds it to an item factory that builds each item's widgets where the element stands.
    bool BeginCollection(const Attributes& attributes);
    bool BeginForEach(const Attributes& attributes);
    bool EndCollection();
    bool EndForEach();

    // An opacity text: with "%" a percentage (100 when unreadable), else a fraction (1 when unreadable),
    // held within 0..1.
    static float ReadOpacity(const char* text);

    // The attribute readers every element shares. Each applies its settings whatever happens and
    // answers whether all its publications succeeded (see CElementValuePublisher). A widget element
    // begins with BeginElement, builds its widget, reads its own attributes and ends with
    // AddLightWidget (or, for a native widget it builds itself, ReadNativeWidgetAttributes and
    // AttachNativeWidget); the generic EndWidgetElement undoes what they pushed.
    //
    // Cell attributes: internal alignment, display, offset, scaling, minimum and maximum size, and the
    // published margins, alignments, display, scaling, size, limits, position and offset.
    bool ReadCellAttributes(Layout::IGroupLayoutCell& cell, const Attributes& attributes);
    // The cell attributes, then reflow, flip and spacing flex, and the published layout type, spacing
    // and reflow.
    bool ReadGroupCellAttributes(Layout::CGroupLayoutCell& cell, const Attributes& attributes);
    // Adds the cell (or null: a window's content) to the current parent cell with the child layout
    // options, hands the cells of the skin's top to the skin UI, and pushes the cell.
    bool AttachCell(Layout::IGroupLayoutCell* cell, const Attributes& attributes);
    // How the cell sits in its parent, and the published alignments and flex; true for null options.
    bool ReadChildLayoutOptions(Layout::ILayoutOptions* options, const Attributes& attributes);
    // The layout cell of a widget: margins, spacing and type from the attributes, fitting per
    // direction, the natural size unless both directions fit, the layout attributes, attachment and
    // the published *id*.visible. The cell is attached and pushed in every case; null when its
    // attributes or attachment failed.
    GUI::CLightWidgetLayoutCell* CreateLightWidgetCell(GUI::ILightWidget& widget, const Attributes& attributes,
                                                       const Core::C2DSize& naturalSize, bool fitWidth,
                                                       bool fitHeight, bool useNaturalSize);
    GUI::CWidgetLayoutCell* CreateWidgetCell(GUI::IWidget& widget, const Attributes& attributes,
                                             const Core::C2DSize& naturalSize, bool fitWidth, bool fitHeight,
                                             bool useNaturalSize);
    // Places a light widget built by an element: as a light child of the current light parent, after
    // the current sibling's last light widget, or inside a new native adapter (for "opengl",
    // "system_widget", outside a light parent, or out of light mode), which opens with the skin. The
    // size is in skin units; a free direction (no "width" or "height" given) passes 0 and fits the
    // content; applySize imposes the size unless both directions are free. With ownership 1 the skin
    // owns the widget. A light child takes its rendering cache and "blend_mode" (GetBlendModeCode)
    // first. Pushes the widget's cell and a context in which it is the light parent.
    bool AddLightWidget(GUI::ILightWidget* widget, const Attributes& attributes, bool mouseSensitive,
                        const Core::C2DSize& size, bool widthFree, bool heightFree, bool applySize, int ownership);
    // Drawing mode and deferred redraw of a native widget, then its widget base attributes.
    bool ReadNativeWidgetAttributes(GUI::IWidget& widget, const Attributes& attributes);
    // The layout cell of a native widget an element built itself, the scheduling of its opening when
    // open is set and it has no view yet (the skin UI then owns it), and a context in which it is the
    // native parent; true when the cell was made.
    bool AttachNativeWidget(GUI::ICreatableWidget& widget, const Attributes& attributes, const Core::C2DSize& size,
                            bool widthFree, bool heightFree, bool applySize, bool open);
    // Queues the creation of the widget's view in the current parent (light parent's host, native
    // parent or window) on the open list; nothing in a model-only build or without a parent.
    void ScheduleWidgetOpen(GUI::ICreatableWidget& widget);
    // Cursor (ReadCursorAttribute), visibility, automatic focus, enabled state and opacity, the drag
    // and drop attributes (ReadDragDropAttributes, which take the drag image), then the published
    // *id*.mouse_over, *id*.focus and *id*.opacity.
    bool ReadWidgetBaseAttributes(GUI::IWidgetBase& widget, const Attributes& attributes,
                                  Graphics::I2DGraphics* dragImage);
    // Drag and drop: "drag_source_ids" (not empty) makes the widget a drag source of those model
    // objects, with "drag_operations" (';'-separated "copy", "move", "link", any case; when present
    // it replaces copy and move), "drag_context" and "drag_applicative_types"; "drop_target_ids"
    // (present, even empty) makes it a drop target, with "drop_context", "drop_applicative_types",
    // "drop_file_types", "dropped_file_name_string_ids", "dropped_file_path_string_ids" and
    // "dropped_file_root_paths". The source and target belong to the skin model; their bindings run
    // when the model is linked. With an "id": the enabled states under the prefixes "drag_" and
    // "drop_", then the read-only *id*.dragging, drag_operation, dropping and drop_operation. The
    // drag image is drawn under the pointer while the widget's objects are dragged.
    bool ReadDragDropAttributes(GUI::IWidgetBase& widget, const Attributes& attributes,
                                Graphics::I2DGraphics* dragImage);
    // The drag image of a native widget that is a drag source: the widget with its subviews, owned by
    // the skin model; null for a widget that is no drag source.
    Graphics::I2DGraphics* MakeNativeDragImage(GUI::IWidget& widget, const Attributes& attributes);
    // "mouse_sensitive": sensitive by default unless "false", or insensitive unless "true".
    static void ApplyMouseSensitivity(GUI::IWidgetBase& widget, const Attributes& attributes,
                                      bool sensitiveByDefault);

    // Text. BeginElement pushes a copy of the enclosing element's font record with the font
    // attributes applied, so an element's handler finds its own font at the top (GetTopFont) and the
    // elements nested in it inherit it; a handler with a font of its own (a tooltip's) applies them to
    // that record itself.
    //
    // Font attributes, on the record in place: "font_face"; "font_size", or "font_height" when
    // "font_size" does not begin with an integer N: "+N" or "-N" (a sign anywhere) adds N times the
    // current scale to the size (never below 0), "N%" takes N percent of it, a plain N is N times the
    // current scale, rounded half away from zero; "font_size_mode" "character" measures the characters
    // rather than their cell (else the record's mode stays), and a relative size in a mode other than
    // the enclosing one logs a warning; "font_weight" "bold" or "normal", "text_decoration"
    // "underline" or "none", "font_style" "italic" or "normal", "font_quality" "default",
    // "anti_alias", "cleartype" or "no_anti_alias". Any other word changes nothing.
    void ReadFontAttributes(SFontRecord& font, const Attributes& attributes);
    // Text attributes, on a drawer the element built: no automatic size, a transparent background,
    // the current font, text colour and escapement; "fit_text" ("truncate", "ellipsis" or
    // "abbreviate"; else the drawer keeps its mode), "multiline" and "word_break" ("true"),
    // "text_h_align" ("left", "right"; else centred) and "text_v_align" ("top", "bottom"; else
    // centred). The element applies its own rules afterwards. True.
    bool ReadTextAttributes(Graphics::CTextDrawer& drawer, const Attributes& attributes);
    // Edit box attributes, for an element that built a native text box: the current text colour and
    // font, "background_color" for both backgrounds with "background_edit_color" for editing,
    // "show_edges" ("false": no border), "change_on_type" ("true": writes while typing); then the
    // native widget attributes and the attachment ("width" 100 and "height" 20 by default, both
    // imposed), which opens the box with the skin. The element then ends with EndWidgetElement, like
    // any native widget. True when both the attributes and the attachment succeeded.
    bool ReadEditBoxAttributes(GUI::Widgets::CTextEditBoxBase& box, const Attributes& attributes);

    // Images. The image attribute named by the joined parts ({"image", "_hover"} names "image_hover";
    // without it, a file named like the shorter part's file with the rest before its extension, as
    // CSkinParser::FindStateFile finds it) is loaded through the skin's image cache at the current
    // scale times "image_scaling", with its mask ("_mask" after the parts, or beside the file; looked
    // up for files other than ".png" and ".svg", always with "ignore_mask_file" "false", never with
    // it "true") and its hit-test image (the "_mouse_mask" file, else the image's own transparency
    // when it needs an alpha element; "ignore_mouse_mask_file" "true" drops the file, and
    // "ignore_mask_files" "true" drops both masks). Each bitmap is a new handle the caller owns, or
    // null (no attribute, or a file that cannot be loaded); an image catalog takes shares of its own,
    // so the handles may go once the catalog has them. The result: the image must be drawn through an
    // alpha element (SetImageWithAlpha with 255) rather than a plain one.
    bool ReadImageAttribute(const Attributes& attributes, const std::vector<const char*>& parts,
                            std::unique_ptr<Graphics::ISharedBitmap>& image,
                            std::unique_ptr<Graphics::ISharedBitmap>& hitTestImage);
    bool ReadImageAttribute(const Attributes& attributes, const char* name,
                            std::unique_ptr<Graphics::ISharedBitmap>& image,
                            std::unique_ptr<Graphics::ISharedBitmap>& hitTestImage);
    // The five state images of an image graphic: "image" and its "_disabled", "_hover", "_focus" and
    // "_pushed" forms, each through ReadImageAttribute, into the slots of the widget states (normal
    // 1, disabled 0, hover 3, focused 2, pushed 4); a missing image leaves its slot as it was. Graphic
    // has SetImage (slot, image, hit-test image or null), SetImageWithAlpha (the same and an alpha)
    // and FitSizeToImages, which runs last. Publishes nothing: true.
    template <class Graphic>
    bool ReadStateImages(Graphic& graphic, const Attributes& attributes);
    // The same reading for any base and slots (each a suffix after the base parts and the index it
    // fills), into a target with SetImage and SetImageWithAlpha; nothing is sized.
    template <class Target, class Slots>
    void ReadImageSlots(Target& target, const Attributes& attributes, const std::vector<const char*>& base,
                        const Slots& slots);
    // "cursor": "system::" and a cursor name ("normal", "hand", "cross", "wait", "up", "size",
    // "size_h", "size_v", "size_up_left", "size_up_right", "no", "working", "Ibeam", "open_hand"),
    // else a cursor file resolved against the skin's folder. A new cursor the caller owns, or null
    // for none; an unknown name or a file that does not load logs a warning and gives null, which
    // leaves the widget its default cursor. The widget base attributes call it for every widget.
    std::unique_ptr<GUI::CCursor> ReadCursorAttribute(const Attributes& attributes);

    // Parameter widgets. Every reader takes a prefix (null or "" for none; "x_", "y_" and "z_" for
    // the axes of graphs) put before each attribute it reads, and publishes, for an element with an
    // "id", the values the skin refers to under *id* "." prefix and the value's name. Each answers the
    // AND of its publications; a refused one leaves every setting applied. Connecting the viewer or
    // control to its parameter (ConnectById, "param_id") is the element's; it runs when the model is
    // built, after these readers, so a discrete parameter's own count of positions replaces the
    // "positions_count" read here.
    //
    // The display configuration, in this order: "positions_count" (when not -1), "response_curve"
    // (linear when absent), "reverse" ("true"; publishes reverse), "zoom" (below 1 gives 1), "offset",
    // "enable_positions_zoom", "positions_zoom_base_factor", "max_positions_zoom", "scale" ("log"),
    // "use_parameter_curve" (anything but "false" keeps the parameter's curve) and, with an "id",
    // "max_zoom" (10 by default, the top of the published zoom); then publishes positions_count,
    // zoom and offset.
    bool ReadViewerConfigAttributes(DataModel::Controls::IParamViewerConfig& config, const Attributes& attributes,
                                    const char* prefix = nullptr);
    // The configuration, "fine_ratio" (10 by default), the writable value (the control's position,
    // with the control's capture mirror as capture state), and the control's capture state handed to
    // the skin UI, which follows its gestures.
    bool ReadParamControlAttributes(DataModel::Controls::CParamControl& control, const Attributes& attributes,
                                    const char* prefix = nullptr);
    // The configuration without prefix and the read-only value (the viewer's position).
    bool ReadParamViewerAttributes(DataModel::Controls::IParamViewer& viewer, const Attributes& attributes);
    // Queues the binding of the configuration's parameter information to the object named by
    // prefix + "param_info_id" (a parameter's information, which the model publishes as *param*.info)
    // when the model is linked, and its disconnection at unload. True.
    bool ReadParamInfoIdAttribute(DataModel::Controls::CParamViewerConfig& config, const Attributes& attributes,
                                  const char* prefix = nullptr);
    // The X and Y configurations from prefix + "x_" and prefix + "y_" attributes, then "orientation"
    // ("vertical", without prefix) and the published orientation.
    bool ReadCurveViewerAxesAttributes(DataModel::Controls::ICurveViewer& viewer, const Attributes& attributes,
                                       const char* prefix = nullptr);
    // The X, Y and Z configurations from prefix + "x_", "y_" and "z_" attributes.
    bool ReadSurfaceViewerAxesAttributes(DataModel::Controls::ISurfaceViewer& viewer, const Attributes& attributes,
                                         const char* prefix = nullptr);
    // The buttons and switches: IMAGE_PARAM_BUTTON, IMAGE_PARAM_TOGGLE_SWITCH, IMAGE_ACTION_BUTTON,
    // INVISIBLE_ACTION_BUTTON, INVISIBLE_PARAM_BUTTON and INVISIBLE_PARAM_TOGGLE_SWITCH. Each builds
    // its widget unbound, binds it by identifier, reads its own attributes, publishes *id*.pushed
    // (and, for the parameter buttons, *id*.loop) and ends with AddLightWidget; the generic
    // EndWidgetElement closes it. An image widget is as large as one frame of its largest image, an
    // invisible one takes "width" and "height" (-1, the default, leaves that direction to the layout
    // cell, where a "flex" or a percentage stretches it). An action button is enabled exactly while
    // its action is, which is not before the model is linked.
    bool BeginImageParamButton(const Attributes& attributes);
    bool BeginImageParamToggleSwitch(const Attributes& attributes);
    bool BeginImageActionButton(const Attributes& attributes);
    bool BeginInvisibleActionButton(const Attributes& attributes);
    bool BeginInvisibleParamButton(const Attributes& attributes);
    bool BeginInvisibleParamToggleSwitch(const Attributes& attributes);
    // The pads: XYZ_PARAM_SCRATCH_PAD, XY_PARAM_PAD, XYZ_IMAGE_PARAM_JOYSTICK and XY_ZOOM_SELECT_PAD.
    // Each axis binds through its own prefixed attributes ("x_", "y_", "z_", "x_zoom_" ...: the
    // prefix before "param_id" and before every parameter control attribute). A pad bound to no axis
    // is still placed, with a warning. Sizes are "width" and "height" (-1, the default, leaves that
    // direction to the layout cell) and the joystick's margins, all scaled and rounded.
    bool BeginXYZParamScratchPad(const Attributes& attributes);
    bool BeginXYParamPad(const Attributes& attributes);
    bool BeginXYZImageParamJoystick(const Attributes& attributes);
    bool BeginXYZoomSelectPad(const Attributes& attributes);
    // Publishes *id*.pushed, read-only ("Pushed", "up;down"), following the state's pushed flag; the
    // skin cannot press a widget through it. True also when nothing is published.
    bool PublishPushedState(DataModel::GUIWidgets::CPushableWidgetState& state, const Attributes& attributes);
    // The image widgets: IMAGE_PARAM_KNOB (a film strip per state, one frame per position),
    // IMAGE_PARAM_SLIDER (a track filled up to a thumb, per widget state), IMAGE_PARAM_LINEAR_METER
    // (the same, display-only, with normal and disabled images), IMAGE_PARAM_METER (one frame of a
    // strip, a second strip while disabled) and IMAGE_GROUP_BOX (a nine-part frame, tiled or
    // stretched). Each is as large as its images, or as "width" and "height" say where it takes them,
    // and ends with AddLightWidget; the generic EndWidgetElement closes it. The knob and the slider
    // publish *id*.pushed; the meters and the group box are mouse-insensitive by default.
    bool BeginImageParamKnob(const Attributes& attributes);
    bool BeginImageParamSlider(const Attributes& attributes);
    bool BeginImageParamLinearMeter(const Attributes& attributes);
    bool BeginImageParamMeter(const Attributes& attributes);
    bool BeginImageGroupBox(const Attributes& attributes);
    // The parameter menus and texts. IMAGE_PARAM_MENU_BUTTON and INVISIBLE_PARAM_MENU_BUTTON place a
    // parameter drop-down list whose items the element's own value format titles, sized as the image
    // buttons and invisible areas are, with the published *id*.pushed. PARAM_TEXT shows a parameter's
    // value text; PARAM_TEXT_CONTROL makes it a control dragged like a knob, with a text colour per
    // state ("text_color_disabled", "_hover", "_focus", "_pushed", each falling back on the normal,
    // normal, hover and focus colour), "pixel_range" in skin units and "orientation" "horizontal".
    // Both take their text's size in a direction without a size and never wrap without a width. All
    // four end with EndWidgetElement.
    bool BeginImageParamMenuButton(const Attributes& attributes);
    bool BeginInvisibleParamMenuButton(const Attributes& attributes);
    bool BeginParamText(const Attributes& attributes);
    bool BeginParamTextControl(const Attributes& attributes);

    // Skin menus. POPUP_MENU builds a context menu (publishing *id*.Popup and *id*.item_selected) that
    // the entries inside it fill; MENU_ITEM is an entry running "action_id" or showing
    // "checked_param_id" as a check mark, and a sub-menu titled "name" once it holds entries;
    // MENU_SEPARATOR is a separator. The entries are added by one connection command each, in document
    // order, once the model is built. FILE_SELECT_MENU lists the files of folders, as a sub-menu inside
    // a menu or as a context menu of its own, publishing *id*.Refresh and *id*.selected_file_index.
    bool BeginPopupMenu(const Attributes& attributes);
    bool EndPopupMenu();
    bool BeginMenuItem(const Attributes& attributes);
    bool EndMenuItem();
    bool BeginMenuSeparator(const Attributes& attributes);
    bool BeginFileSelectMenu(const Attributes& attributes);

    // Tooltips and menus: queues the creation of the child, on the current open list, inside the
    // current light widget, else native widget, else window, when the skin opens; nothing in a
    // model-only build or without a parent. The child must outlive the skin's open list.
    void ScheduleChildCreate(GUI::IChildCreate& child);

    // The colour maps: CURVE_OVER_TIME_COLOR_MAP (a curve's history, ticked by the skin model's
    // timers) and SURFACE_COLORMAP_2DPLOT, each bound by identifier, with its axes, colours,
    // orientation and sample rate, the published extra pixels (and, for the history, the writable
    // paused switch), placed as a light widget the skin owns. Both end with EndWidgetElement.
    bool BeginCurveOverTimeColorMap(const Attributes& attributes);
    bool BeginSurfaceColorMap(const Attributes& attributes);

    // Script-drawn and 3D elements. CANVAS: a light widget whose graphic runs the element's compiled
    // "render_script" at every draw (the skin model's script engine, created on first use), with the
    // published *id*.Invalidate; it ends with EndWidgetElement. VIEW_3D: the native 3D view over a new
    // root object, with its default viewpoint, the published ratios, viewpoint and OpenGL texts; it
    // refuses to open inside another 3D view. XY_CURVES_3D, COLOR_SURFACE_3D, GRID_3D and GL_OBJECT_3D
    // add their object to the open 3D object, in front of the sibling closed last, and open it in
    // turn. Each end pops exactly what its begin pushed, so a refused element leaves the enclosing
    // view and its objects as they were.
    bool BeginCanvas(const Attributes& attributes);
    bool BeginView3D(const Attributes& attributes);
    bool EndView3D();
    bool BeginXYCurves3D(const Attributes& attributes);
    bool BeginColorSurface3D(const Attributes& attributes);
    bool BeginGrid3D(const Attributes& attributes);
    bool BeginGLObject3D(const Attributes& attributes);
    bool End3DObject();
    // 3D attributes: "opacity" (1 by default), "visible" (false only for "false") and "x_position",
    // "y_position", "z_position", then the writable *id*.opacity and *id*.visible, each attempted
    // whatever became of the other and named by its full identifier.
    bool Read3DObjectAttributes(DataModel::GUIWidgets::I3DObject& object, const Attributes& attributes);
    // The plot elements, closed by EndWidgetElement: GRID and CURVE_GRID, CURVE_GRAPH,
    // XY_CURVES_GRAPH, RULER, CURVE_XSCALE and CURVE_YSCALE, and COLOR_SCALE.
    bool BeginGrid(const Attributes& attributes);
    bool BeginCurveGrid(const Attributes& attributes);
    bool BeginCurveGraph(const Attributes& attributes);
    bool BeginXYCurvesGraph(const Attributes& attributes);
    bool BeginRuler(const Attributes& attributes);
    bool BeginCurveXScale(const Attributes& attributes);
    bool BeginCurveYScale(const Attributes& attributes);
    bool BeginColorScale(const Attributes& attributes);
    // Text and image elements. TEXT shows "value" or, with "string_id", the string; TEXT_FIELD a
    // string the user edits through its fine-edit dialog; TEXT_EDIT_BOX a native field on a string.
    // A text without "width" or "height" takes its text's size in that direction and never wraps
    // without a width. IMAGE draws "image" once, tiled ("repeat") or stretched ("stretch", which
    // wins); a tiled image takes a direction without a size from the layout. svg records its content
    // and builds the drawing at its end, the other attributes going to the "svg" root; it fails
    // without content.
    bool BeginText(const Attributes& attributes);
    bool BeginTextField(const Attributes& attributes);
    bool BeginTextEditBox(const Attributes& attributes);
    bool BeginImage(const Attributes& attributes);
    bool BeginSvg(const Attributes& attributes);
    bool EndSvg();
    // Native widgets bound to the model: a parameter's check box (its native size kept at any scale),
    // drop-down list and text field, and an action's push button, the default button of its window
    // with "default_button". The list and the button are 80 x 25 skin units by default.
    bool BeginSystemParamCheckBox(const Attributes& attributes);
    bool BeginSystemParamDropDownList(const Attributes& attributes);
    bool BeginSystemActionButton(const Attributes& attributes);
    bool BeginParamTextEditBox(const Attributes& attributes);
    // Tooltips over the current parent, owned by the skin and created when it opens: a parameter's
    // value text, or a string's ("string_id") or a fixed "text". They push nothing, so they end with
    // nothing to pop.
    bool BeginParamTooltip(const Attributes& attributes);
    bool BeginTooltip(const Attributes& attributes);
    // Colours, delays and "show_on_click" (which the native tooltip ignores) and the tooltip's font:
    // the handler's tooltip font with the current size mode and the font attributes applied. True.
    bool ReadTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip, const Attributes& attributes);

    using SPushed = CSkinUIBuildContext::SPushed;
    void RecordPushed(const SPushed& pushed) { m_Context.RecordPushed(pushed); }
    // Adds to the record of the element being begun what it pushed after recording.
    void MarkPushed(bool cell, bool context) { m_Context.MarkPushed(cell, context); }
    // Pops what the matching begin recorded; true.
    bool EndRecordedElement();
    // The pre-parse step every element with drag and drop attributes shares: the drag source and drop
    // target identifiers, the dropped-file strings and the model's "alive" parameter become referenced.
    void CollectDragDrop(const Attributes& attributes);

    // The build state, kept by the context (see CSkinUIBuildContext).
    CSkinUIBuildContext& GetContext() { return m_Context; }
    void PushCell(Layout::IGroupLayoutCell* cell) { m_Context.PushCell(cell); }
    void PopCell() { m_Context.PopCell(); }
    Layout::IGroupLayoutCell* GetTopCell() const { return m_Context.GetTopCell(); }
    void PushWidgetContext(const SWidgetContext& context, const SSiblingRecord& sibling)
    {
        m_Context.PushWidgetContext(context, sibling);
    }
    void PopWidgetContext() { m_Context.PopWidgetContext(); }
    SSiblingRecord& GetCurrentSlot() { return m_Context.GetCurrentSlot(); }
    const SWidgetContext& GetCurrentContext() const { return m_Context.GetCurrentContext(); }
    void PushOpenList(ISkinWidgetOpenList* list) { m_Context.PushOpenList(list); }
    void PopOpenList() { m_Context.PopOpenList(); }
    ISkinWidgetOpenList& GetCurrentOpenList() { return m_Context.GetCurrentOpenList(); }
    void AddPostOpenCommand(Core::TIReturnCommand<bool>* command) { m_Context.AddPostOpenCommand(command); }
    void AddWindowToShow(Layout::ILayoutCell* cell) { m_Context.AddWindowToShow(cell); }
    // Hides a cell's widget until the end of the build shows it, without a layout pass.
    static void HideRootCell(Layout::ILayoutCell* cell);
    void SetRootCell(Layout::IGroupLayoutCell* cell, bool lightMode) { m_Context.SetRootCell(cell, lightMode); }
    void Push3DObject(DataModel::GUIWidgets::I3DObject* object) { m_Context.Objects3D().Push(object); }
    DataModel::GUIWidgets::I3DObject* GetCurrent3DObject() const { return m_Context.GetCurrent3DObject(); }
    void SetCurrentPopupMenu(::CPopupMenuWidget* menu) { m_Context.Menus().SetCurrentPopupMenu(menu); }
    ::CPopupMenuWidget* GetCurrentPopupMenu() const { return m_Context.Menus().GetCurrentPopupMenu(); }
    std::size_t Get3DObjectDepth() const { return m_Context.Objects3D().GetDepth(); }
    double GetElementScaling() const { return m_Context.GetElementScaling(); }
    void ResetElementScaling() { m_Context.SetElementScaling(1.0); }
    double GetCurrentScale() const { return m_Context.GetCurrentScale(); }
    void DefinePixelScaleFactor() { m_Context.DefinePixelScaleFactor(); }
    const SFontRecord& GetTopFont() const { return m_Context.GetTopFont(); }
    Graphics::RGBColor GetTopTextColor() const { return m_Context.GetTopTextColor(); }
    double GetTopFontEscapement() const { return m_Context.GetTopFontEscapement(); }
    std::size_t GetStyleDepth() const { return m_Context.Style().GetDepth(); }
    std::size_t GetContextDepth() const { return m_Context.GetContextDepth(); }
    std::size_t GetCellDepth() const { return m_Context.GetCellDepth(); }
    std::size_t GetOpenListDepth() const { return m_Context.GetOpenListDepth(); }

    // Queues a connect command for the control named by prefix + attribute ("action" before
    // "action_id"), and the command that disconnects the control at unload; the identifier may be
    // absent, which the command reports when it runs.
    template <class Control>
    void ConnectById(const char* attribute, Control& control, const Attributes& attributes,
                     const char* prefix = nullptr);
    // The text of prefix + attribute, with the "action" rule; null when absent.
    static const char* ReadIdAttribute(const Attributes& attributes, const char* attribute,
                                       const char* prefix, Core::CCharString& name);

    CSkinModelFactory& GetModelFactory() { return m_Context.GetModelFactory(); }
    ISkinUI* GetSkinUI() const { return m_Context.GetSkinUI(); }
    ISkinUI* GetParentSkinUI() const { return m_Context.GetParentSkinUI(); }
    CSkinParser* GetParser() const { return m_Context.GetParser(); }
    Core::IMessageLog* GetMessageLog() const { return m_Context.GetMessageLog(); }
    GUI::IResourcesManager* GetResourcesManager() const { return m_Context.GetResourcesManager(); }
    bool IsBuildingItem() const { return m_Context.IsBuildingItem(); }

private:
    class CCollector;
    // A begin handler of its own (the element builders' and the tests'), or a custom widget type.
    struct SCustomType
    {
        Core::CCharString m_Name;
        CSkinParser::BeginHandler* m_Parser;
        bool m_Owned;
        std::unique_ptr<CCustomWidgetParser> m_Widgets;
    };

    bool Collect(const SCollectorRow& row, const Attributes& attributes);
    // The names under which a drag source (drop target) publishes its enabled state, whether it is
    // active and its operation.
    struct SCaptureNames
    {
        const char* m_EnabledPrefix;
        const char* m_Active;
        const char* m_Operation;
    };
    // Hands a drag source or drop target to the skin as a gesture of its model, removes it from the
    // widget when the skin goes, queues its binding and, with an "id", publishes its state.
    template <class Capture, class Base>
    bool SetUpModelCapture(Capture& capture, std::function<void()> removeFromWidget,
                           Core::TIReturnCommand<bool>* bind, const Attributes& attributes,
                           const SCaptureNames& names, bool (Base::*active)() const,
                           Core::IEventProvider& (Base::*activeChanged)());
    bool CollectSubSkin(const Attributes& attributes);
    bool BindCollectionItems(bool forEach);
    // A container light widget drawing the graphic (which it owns), sized by "width" and "height": a
    // missing one leaves its direction to the layout; with both the graphic takes the scaled size.
    bool AddContainerWidget(Graphics::C2DGraphicsBase* graphics, const Attributes& attributes);
    void LogError(const char* text) const { m_Context.LogError(text); }
    void LogWarning(const Core::CCharString& text) const { m_Context.LogWarning(text); }
    void PopStyle() { m_Context.Style().Pop(); }
    SSiblingRecord NewSiblingRecord(bool clearNative) { return m_Context.NewSiblingRecord(clearNative); }
    // The widget's cell is a layout root or a child of the current parent; shared end of both cell
    // builders.
    template <class Cell>
    Cell* FinishWidgetCell(Cell* cell, const Attributes& attributes, const Core::C2DSize& naturalSize,
                           bool fitWidth, bool fitHeight, bool useNaturalSize);
    // The two forms of AddLightWidget; a widget that is its host's root already is not added again.
    bool PlaceLightChild(GUI::ILightWidget& widget, const Attributes& attributes, const Core::C2DSize& size,
                         bool widthFree, bool heightFree, bool applySize, int ownership, bool addToParent);
    bool PlaceInAdapter(GUI::ILightWidget& widget, const Attributes& attributes, bool& mouseSensitive,
                        const Core::C2DSize& size, bool widthFree, bool heightFree, bool applySize, int ownership);
    void AddConnectCommand(Core::TIReturnCommand<bool>* command, Core::ICommand* disconnect);
    // The size, scaled, of a colour map's drawer, and its placement; the AND with ok.
    bool PlaceColorMap(GUI::ILightWidget* widget, DataModel::GUIWidgets::CColorMapDrawerBase& drawer,
                       const Attributes& attributes, bool ok);
    // Adds a 3D object to the open one, in front of the last closed, and opens it; false (logged, the
    // object deleted) outside a 3D view. Records what the element's end pops.
    bool Open3DObject(DataModel::GUIWidgets::I3DObject* object);
    // The render script of CANVAS and GL_OBJECT_3D, with the "requires" identifiers exposed to scripts
    // and the graphics API offered: a command of the engine, owned by the skin model (none in a
    // pre-compiling build). False (logged) for an empty script.
    bool CompileRenderScript(IAppScriptEngine& engine, const Attributes& attributes, const char* api,
                             Core::ICommand*& command);
    // Publishes *id*.Invalidate, an action running the call.
    bool PublishInvalidate(const Attributes& attributes, std::function<void()> call);
    // The shared steps of the text, native widget and tooltip elements.
    bool PlaceTextWidget(GUI::ILightWidget* widget, Graphics::CTextDrawer& drawer, const Attributes& attributes,
                         bool mouseSensitive);
    // The parameter control attributes, the items' value format and the binding of a menu button's action.
    bool ReadParamMenuAttributes(DataModel::GUIWidgets::CDropDownListButtonAction& action,
                                 const Attributes& attributes);
    // The entry command of a MENU_ITEM or MENU_SEPARATOR: null (logged) outside a menu; an enclosing
    // entry becomes a sub-menu.
    CMenuItemConnect* MakeMenuItemConnect(const Attributes& attributes, bool separator);
    // A pop-up menu owned by the skin model, created in the current parent when the skin opens, and
    // its published *id*.Popup (named by "name"); whether that publication succeeded.
    bool BuildPopupMenu(const Attributes& attributes, ::CPopupMenuWidget*& menu);
    bool PlaceNativeWidget(GUI::ICreatableWidget& widget, const Attributes& attributes, const Core::C2DSize& size);
    void AddTooltip(GUI::Widgets::CTooltipBase* tooltip, const Attributes& attributes);

    CSkinUIBuildContext m_Context;
    std::list<SCustomType> m_CustomTypes;
};

} // namespace Morvane::AppEngine

#include "Morvane/SkinEngine/UI/CSkinUIElementsHandler.inl"
