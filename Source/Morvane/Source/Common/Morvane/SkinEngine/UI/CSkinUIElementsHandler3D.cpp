// The elements that draw in 3D or by script: CANVAS, whose render script draws a light widget;
// VIEW_3D, the OpenGL view of a tree of 3D objects; and the objects of that tree (XY_CURVES_3D,
// COLOR_SURFACE_3D, GRID_3D and GL_OBJECT_3D), which nest inside the view and inside each other.

#include "Morvane/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/GUIWidgets/C3DColorSurface.h"
#include "Morvane/DataModel/GUIWidgets/C3DCompositeObject.h"
#include "Morvane/DataModel/GUIWidgets/C3DGLScriptObject.h"
#include "Morvane/DataModel/GUIWidgets/C3DGrid.h"
#include "Morvane/DataModel/GUIWidgets/C3DXYZCurves.h"
#include "Morvane/DataModel/GUIWidgets/CGUI3DObjectViewer.h"
#include "Morvane/DataModel/GUIWidgets/CScriptCanvasGraphics.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/SkinEngine/UI/AttributeValueSets.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using DataModel::GUIWidgets::C3DColorSurface;
using DataModel::GUIWidgets::C3DCompositeObject;
using DataModel::GUIWidgets::C3DGLScriptObject;
using DataModel::GUIWidgets::C3DGrid;
using DataModel::GUIWidgets::C3DXYZCurves;
using DataModel::GUIWidgets::CGUI3DObjectViewer;
using DataModel::GUIWidgets::CScriptCanvasGraphics;
using DataModel::GUIWidgets::E3DDrawStyle;
using DataModel::GUIWidgets::I3DObject;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using GUI::OpenGL::COpenGLWidget;
using Info = CElementValuePublisher::SInfo;
namespace ParamTypes = DataModel::Objects;

using detail::TWrapper;

using detail::IsEmpty;

// A text of the view's OpenGL context, read when it is asked for: the view learns it only once its
// context is made, after the skin is built.
class CGLText : public DataModel::TConstCaptureValueWrapper<CGLText, DataModel::Objects::IConstStringInfo,
                                                            DataModel::Objects::CStringInfo, const char*>
{
public:
    using Text = const Core::CCharString& (GUI::OpenGL::COpenGLWidgetBase::*)() const;

    // The base is handed this object and its getter before m_View and m_Text are set, so the
    // getter may run only once construction is over. The view is held by reference and must
    // outlive the text.
    CGLText(const GUI::OpenGL::COpenGLWidgetBase& view, Text text)
        : TConstCaptureValueWrapper(this, &CGLText::Get), m_View(view), m_Text(text)
    {
    }

    const char* Get() const { return (m_View.*m_Text)().GetString(); }

private:
    const GUI::OpenGL::COpenGLWidgetBase& m_View;
    Text m_Text;
};

// The published ratios and viewpoint of a 3D view, in publication order.
struct SViewValue
{
    // One row drives the publication of one value: the loop in BeginView3D takes the name, range,
    // accessors and event from here, so a new value needs only a new row.
    const char* m_Name;
    double m_Min;
    double m_Max;
    float (COpenGLWidget::*m_Get)() const;
    void (COpenGLWidget::*m_Set)(float);
    // Null where the row names no change event, as for the three ratios; the loop must test it
    // before calling through it.
    Core::IEventProvider& (COpenGLWidget::*m_Event)() const;
    // Marks the values that persistent_viewpoint may keep: the angles and the translation, not the
    // ratios.
    bool m_Persistent;
};

// The ranges describe the published parameters; the attributes read in BeginView3D are not held to
// them there. The table has static lifetime, which the publishing lambdas need, since they capture
// a reference to their row.
const SViewValue kViewValues[] = {
    {"x_ratio", 0, 1, &COpenGLWidget::GetScaleX, &COpenGLWidget::SetScaleX, nullptr, false},
    {"y_ratio", 0, 1, &COpenGLWidget::GetScaleY, &COpenGLWidget::SetScaleY, nullptr, false},
    {"z_ratio", 0, 1, &COpenGLWidget::GetScaleZ, &COpenGLWidget::SetScaleZ, nullptr, false},
    {"transform.rx", -180, 180, &COpenGLWidget::GetAngleX, &COpenGLWidget::SetAngleX,
     &COpenGLWidget::GetAngleXChangedEvent, true},
    {"transform.ry", -180, 180, &COpenGLWidget::GetAngleY, &COpenGLWidget::SetAngleY,
     &COpenGLWidget::GetAngleYChangedEvent, true},
    {"transform.rz", -180, 180, &COpenGLWidget::GetAngleZ, &COpenGLWidget::SetAngleZ,
     &COpenGLWidget::GetAngleZChangedEvent, true},
    {"transform.tx", -10, 10, &COpenGLWidget::GetX, &COpenGLWidget::SetX, &COpenGLWidget::GetXChangedEvent,
     true},
    {"transform.ty", -10, 10, &COpenGLWidget::GetY, &COpenGLWidget::SetY, &COpenGLWidget::GetYChangedEvent,
     true},
    {"transform.tz", -20, 0, &COpenGLWidget::GetZ, &COpenGLWidget::SetZ, &COpenGLWidget::GetZChangedEvent,
     true},
};

// The published draw style of a colour surface: a written value is held within wireframe and solid, so
// that the skin cannot select points through it.
class CDrawStyleValue : public TWrapper<C3DColorSurface, E3DDrawStyle, int>
{
public:
    explicit CDrawStyleValue(C3DColorSurface* surface)
        : TCaptureValueWrapper(surface, &C3DColorSurface::GetDrawStyle, &C3DColorSurface::SetDrawStyle)
    {
    }

    // Limits the value before the base converts and stores it: with wireframe as 1 and solid as 2,
    // a written 0 arrives as 1 and a written 5 as 2. A style set directly on the surface does not
    // pass through here.
    void SetValue(double value) override
    {
        TCaptureValueWrapper::SetValue(std::clamp(value, double(DataModel::GUIWidgets::k3DDrawWireframe),
                                                  double(DataModel::GUIWidgets::k3DDrawSolid)));
    }
};

} // namespace

// Has three outcomes for the caller: false with a null command when the script is empty, true with
// a null command while pre-compiling, and true with the result of CreateCommand otherwise. A
// caller therefore cannot take true to mean that there is a command.
bool CSkinUIElementsHandler::CompileRenderScript(IAppScriptEngine& engine, const Attributes& attributes,
                                                 const char* api, Core::ICommand*& command)
{
    command = nullptr;
    const char* script = attributes.GetValue("render_script");
    if (IsEmpty(script))
    {
        LogError("render_script attribute is empty");
        return false;
    }
    // The ids the script requires join the exposed ids before the command is created, and also in
    // the pre-compiling case, which returns further down.
    if (const char* required = attributes.GetValue("requires"))
    {
        m_Context.GetModelFactory().AddIdList(required, &m_Context.GetModelFactory().GetExposedIds());
    }
    // The API must be known to the engine before a script that draws with it is created, so this
    // comes before CreateCommand and before the early return.
    engine.RegisterGraphicsAPI(api);
    // The provisional item of a collection only compiles the module: its objects go before the scripts
    // are built, so it makes no command the engine would compile after them.
    if (m_Context.GetModelFactory().IsPreCompiling())
    {
        return true;
    }
    command = engine.CreateCommand(script, attributes.GetValue("id"), m_Context.GetParser()->GetCurrentFilePath(),
                                   static_cast<int>(m_Context.GetParser()->GetCurrentLine()) - 1);
    // The target model takes the command over through the adapter. The caller gets a plain pointer
    // that it must not delete.
    m_Context.GetModelFactory().GetTargetModel()->TakeOwnership(
        new CoreUtilities::TDestroyAdapter<Core::ICommand>(command));
    return true;
}

// Publishes an action only for an element that has an id and whose action is referred to: with the
// id plot, the name looked up is plot.Invalidate. In the other cases there is nothing to do and
// the result is true, so false means that the model did not take the action.
bool CSkinUIElementsHandler::PublishInvalidate(const Attributes& attributes, std::function<void()> call)
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        return true;
    }
    Core::CCharString fullId(id);
    fullId.Append(".Invalidate");
    ISkinModelExposure& referenced = m_Context.GetModelFactory().GetReferencedIds();
    if (!referenced.IsExposed(fullId))
    {
        return true;
    }
    auto* action = new DataModel::Objects::CAction(new SkinUIConnect::CCallCommand(std::move(call)), true);
    action->GetInfo().SetName("Invalidate");
    return m_Context.GetModelFactory().GetTargetModel()->AddAction(
        fullId, static_cast<DataModel::Objects::IConstActionWrapper*>(action), &referenced, 1);
}

// CANVAS.

bool CSkinUIElementsHandler::BeginCanvas(const Attributes& attributes)
{
    // A failed begin does not stop the canvas from being built; its result is joined to the one
    // returned at the end.
    const bool began = BeginElement(attributes, false);
    // Its end pops only what was pushed: an element that builds nothing leaves the enclosing cell and
    // context alone.
    RecordPushed({true, false, false});
    // Without an engine the element is logged and passed over, not failed: nothing has been pushed
    // at this point, and the record above tells the end so.
    IAppScriptEngine* engine = m_Context.GetModelFactory().GetScriptEngine();
    if (engine == nullptr)
    {
        LogError("No script engine available, cannot use script canvas.");
        return true;
    }
    Core::ICommand* command = nullptr;
    if (!CompileRenderScript(*engine, attributes, "Mv::Graphics", command))
    {
        return false;
    }
    const double scale = GetCurrentScale();
    // The command may be null here, when the item is only pre-compiled.
    auto* graphic = new CScriptCanvasGraphics(AttributeEquals(attributes, "mouse_sensitive", "true"),
                                              AttributeEquals(attributes, "script_handles_opacity", "true"),
                                              scale, command);
    m_Context.GetModelFactory().GetTargetModel()->AddDisconnectable(graphic, 0);
    // The graphic goes to the widget as owned, so no path below may delete it.
    auto* widget =
        new GUI::LightWidgets::CGraphicsLightWidget(graphic, GUI::LightWidgets::CGraphicsLightWidget::kOwned);
    const SElementSize size = ReadElementSize(attributes);
    // The layout gets the size as the attributes give it, before scaling, while the graphic below
    // gets pixels: a width of 100 at scale 1.5 stays 100 here and becomes 150 there.
    const bool ok = AddLightWidget(widget, attributes, false, Core::C2DSize(size.m_Width, size.m_Height),
                                   size.m_WidthFree, size.m_HeightFree, true, 1);
    // Marked whatever AddLightWidget returned, so that the end pops the cell and the context even
    // when the attributes had errors.
    MarkPushed(true, true);
    // With either extent free there is no complete size to set yet, so the graphic is left without
    // one.
    if (!size.m_WidthFree && !size.m_HeightFree)
    {
        graphic->SetSize(
            Core::C2DSize(RoundExtent(size.m_Width * scale), RoundExtent(size.m_Height * scale)));
    }
    PublishInvalidate(attributes, [widget] { widget->Redraw(); });
    return ok && began;
}

// VIEW_3D.

bool CSkinUIElementsHandler::BeginView3D(const Attributes& attributes)
{
    bool ok = BeginElement(attributes, false);
    RecordPushed({true, false, false});
    // A current 3D object means that a view is already open, because Open3DObject refuses objects
    // outside one and the view's root is the first to be pushed.
    if (GetCurrent3DObject() != nullptr)
    {
        // Refused: nothing is pushed, so that the enclosing view keeps its root and its context.
        m_Context.Objects3D().RecordBegun(false);
        LogError("Cannot instantiate a 3D viewer within another");
        return false;
    }
    // The root is pushed before any child element begins; it is the parent that Open3DObject finds
    // for the outermost objects of the tree.
    auto* root = new C3DCompositeObject();
    Push3DObject(root);
    m_Context.Objects3D().RecordBegun(true);
    auto* view = new CGUI3DObjectViewer(root);

    view->SetScaleX(Containers::GetFloatAttribute(attributes, "x_ratio", 1.0F));
    view->SetScaleY(Containers::GetFloatAttribute(attributes, "y_ratio", 1.0F));
    view->SetScaleZ(Containers::GetFloatAttribute(attributes, "z_ratio", 1.0F));
    // The viewpoint attributes set the defaults, and Reset comes after all six of them. The values
    // published further down are read from the view after that call, so the order of these three
    // steps must stay. Without attributes the view is given a z of -2 and no shift or rotation
    // otherwise.
    view->SetDefaultX(Containers::GetFloatAttribute(attributes, "transform.tx", 0.0F));
    view->SetDefaultY(Containers::GetFloatAttribute(attributes, "transform.ty", 0.0F));
    view->SetDefaultZ(Containers::GetFloatAttribute(attributes, "transform.tz", -2.0F));
    view->SetDefaultAngleX(Containers::GetFloatAttribute(attributes, "transform.rx", 0.0F));
    view->SetDefaultAngleY(Containers::GetFloatAttribute(attributes, "transform.ry", 0.0F));
    view->SetDefaultAngleZ(Containers::GetFloatAttribute(attributes, "transform.rz", 0.0F));
    view->Reset();

    const double scale = GetCurrentScale();
    const SElementSize size = ReadElementSize(attributes);
    // The view's size is in pixels: a height of 200 at scale 1.5 gives 300.
    view->SetSize(Core::C2DSize(RoundExtent(size.m_Width * scale), RoundExtent(size.m_Height * scale)));

    const bool persistent = AttributeEquals(attributes, "persistent_viewpoint", "true");
    // AddParam stands to the left of the && so that it runs for each row even after an earlier one
    // has failed. The publisher is made anew for each value, since its IsOk is asked about that
    // value alone.
    for (const SViewValue& value : kViewValues)
    {
        Core::CCharString fullId;
        CElementValuePublisher publisher(m_Context.GetModelFactory(), attributes);
        // Also fills fullId, which AddPersistentId needs below.
        const bool wanted = publisher.Wants(value.m_Name, fullId);
        ok = publisher.AddParam(
                 value.m_Name,
                 Info{nullptr, ParamTypes::Real, value.m_Min, value.m_Max, (view->*value.m_Get)()},
                 [view, &value]
                 {
                     return std::make_unique<TWrapper<COpenGLWidget, float>>(
                         view, value.m_Get, value.m_Set,
                         value.m_Event != nullptr ? &(view->*value.m_Event)() : nullptr);
                 }) &&
             ok;
        // A value is kept only when four things agree: something refers to it, it was published
        // without error, the element asks for a persistent viewpoint, and its row allows it. Thus
        // x_ratio is not kept even with persistent_viewpoint set to true.
        if (wanted && publisher.IsOk() && persistent && value.m_Persistent)
        {
            m_Context.GetModelFactory().AddPersistentId(fullId);
        }
    }
    const struct
    {
        const char* m_Name;
        CGLText::Text m_Text;
    } texts[] = {{"vendor", &GUI::OpenGL::COpenGLWidgetBase::GetVendor},
                 {"renderer", &GUI::OpenGL::COpenGLWidgetBase::GetRenderer},
                 {"version", &GUI::OpenGL::COpenGLWidgetBase::GetVersion}};
    // The wrapper is made only for a text that is wanted. Unlike the values above, it carries no
    // initial value, as the view has none to give before its context exists.
    for (const auto& text : texts)
    {
        Core::CCharString fullId;
        if (CElementValuePublisher(m_Context.GetModelFactory(), attributes).Wants(text.m_Name, fullId))
        {
            auto string = std::make_unique<CGLText>(*view, text.m_Text);
            string->GetInfo().SetName(fullId);
            // The release hands the string to the model within the call, so the unique_ptr no
            // longer deletes it, whatever the result.
            ok = m_Context.GetModelFactory().GetTargetModel()->AddConstString(
                     fullId, static_cast<SkinModelString::ConstObject*>(string.release()),
                     &m_Context.GetModelFactory().GetReferencedIds(), 1) &&
                 ok;
        }
    }

    ok = ReadNativeWidgetAttributes(*view, attributes) && ok;
    // Converts the view's pixels back to layout units, after the native attributes have been read,
    // so that the layout sees the size the view has by then: 300 pixels at scale 1.5 give 200. A
    // scale of zero or less gives an empty size instead of a division by zero.
    const Core::C2DSize layoutSize = scale > 0.0
                                         ? Core::C2DSize(RoundExtent(view->GetSize().GetWidth() / scale),
                                                         RoundExtent(view->GetSize().GetHeight() / scale))
                                         : Core::C2DSize(0, 0);
    ok = AttachNativeWidget(*view, attributes, layoutSize, size.m_WidthFree, size.m_HeightFree, true, true) &&
         ok;
    MarkPushed(true, true);
    return ok;
}

// Closes the 3D root first and the widget element second, the reverse of what the view pushed
// last. A refused view takes the same path: its two records say that nothing was pushed.
bool CSkinUIElementsHandler::EndView3D()
{
    End3DObject();
    return EndRecordedElement();
}

// The 3D objects.

bool CSkinUIElementsHandler::Open3DObject(I3DObject* object)
{
    I3DObject* parent = GetCurrent3DObject();
    if (parent == nullptr)
    {
        delete object;
        m_Context.Objects3D().RecordBegun(false);
        LogError("Cannot create 3D Object outside of a 3D Viewer");
        return false;
    }
    // The object closed last goes along as the place for the new child, and it is read before the
    // push changes the stack.
    parent->AddChild(object, m_Context.Objects3D().GetLastClosed());
    Push3DObject(object);
    m_Context.Objects3D().RecordBegun(true);
    return true;
}

// Answers one RecordBegun. A begin must therefore record exactly once on each of its paths, with
// false when it pushed nothing; a missing record would make this close an object that belongs to
// an enclosing element.
bool CSkinUIElementsHandler::End3DObject()
{
    m_Context.Objects3D().End();
    return true;
}

// Reads what the object types have in common and publishes opacity and visibility. Without
// attributes an object is opaque, visible and at the origin; it is hidden only by a visible
// attribute of false. The object's attributes are set before publication because the published
// initial values are read back from it.
bool CSkinUIElementsHandler::Read3DObjectAttributes(I3DObject& object, const Attributes& attributes)
{
    object.SetOpacity(static_cast<float>(Containers::GetDoubleAttribute(attributes, "opacity", 1.0)));
    object.SetVisible(!AttributeEquals(attributes, "visible", "false"));
    object.SetPosition(static_cast<float>(Containers::GetDoubleAttribute(attributes, "x_position", 0.0)),
                       static_cast<float>(Containers::GetDoubleAttribute(attributes, "y_position", 0.0)),
                       static_cast<float>(Containers::GetDoubleAttribute(attributes, "z_position", 0.0)));
    // The lambdas copy this pointer, so they do not depend on the reference parameter; the object
    // must live as long as the values published on it.
    I3DObject* owner = &object;
    // Each is attempted whatever became of the other.
    const bool opacity = CElementValuePublisher(m_Context.GetModelFactory(), attributes)
                             .AddParam("opacity", Info{nullptr, ParamTypes::Real, 0, 1, object.GetOpacity()},
                                       [owner]
                                       {
                                           return std::make_unique<TWrapper<I3DObject, float>>(
                                               owner, &I3DObject::GetOpacity, &I3DObject::SetOpacity);
                                       });
    const bool visible =
        CElementValuePublisher(m_Context.GetModelFactory(), attributes)
            .AddParam("visible",
                      Info{nullptr, ParamTypes::Boolean, 0, 1, object.IsVisible() ? 1.0 : 0.0, "false;true"},
                      [owner]
                      {
                          return std::make_unique<TWrapper<I3DObject, bool>>(owner, &I3DObject::IsVisible,
                                                                             &I3DObject::SetVisible);
                      });
    return opacity && visible;
}

// The object is opened before its attributes are read, so an element outside a view connects and
// publishes nothing. The later steps each run whatever the earlier ones returned, and any failure
// shows in the result.
bool CSkinUIElementsHandler::BeginXYCurves3D(const Attributes& attributes)
{
    auto* curves = new C3DXYZCurves();
    if (!Open3DObject(curves))
    {
        return false;
    }
    bool ok = Read3DObjectAttributes(*curves, attributes);
    ConnectById("curve_id", curves->GetXCurveViewer(), attributes, "x_");
    ConnectById("curve_id", curves->GetYCurveViewer(), attributes, "y_");
    ok = ReadCurveViewerAxesAttributes(curves->GetXCurveViewer(), attributes, "x_curve.") && ok;
    ok = ReadCurveViewerAxesAttributes(curves->GetYCurveViewer(), attributes, "y_curve.") && ok;
    // Without a color attribute the curves take the text colour in force where the element stands.
    curves->SetColor(Containers::GetColorAttribute(attributes, "color", GetTopTextColor()));
    curves->SetPositionsCount(
        Containers::GetIntAttribute(attributes, "positions_count", C3DXYZCurves::kDefaultPositionsCount));
    // Published after the count is set, so the initial value is what the object reports and not
    // the raw attribute.
    ok = CElementValuePublisher(m_Context.GetModelFactory(), attributes)
             .AddParam("positions_count",
                       Info{nullptr, ParamTypes::Integer, 0, INT_MAX, double(curves->GetPositionsCount())},
                       [curves]
                       {
                           return std::make_unique<TWrapper<C3DXYZCurves, int>>(
                               curves, &C3DXYZCurves::GetPositionsCount, &C3DXYZCurves::SetPositionsCount);
                       }) &&
         ok;
    return ok;
}

bool CSkinUIElementsHandler::BeginColorSurface3D(const Attributes& attributes)
{
    auto* surface = new C3DColorSurface();
    if (!Open3DObject(surface))
    {
        return false;
    }
    bool ok = Read3DObjectAttributes(*surface, attributes);
    ConnectById("surface_id", surface->GetSurfaceViewer(), attributes);
    ok = ReadSurfaceViewerAxesAttributes(surface->GetSurfaceViewer(), attributes) && ok;
    surface->SetLowColor(Containers::GetColorAttribute(attributes, "low_color", Graphics::RGBColor{0, 0, 0}));
    surface->SetHighColor(
        Containers::GetColorAttribute(attributes, "high_color", Graphics::RGBColor{255, 255, 255}));
    // Set before the published info is built, which reads the style back from the surface.
    surface->SetDrawStyle(static_cast<E3DDrawStyle>(Get3DDrawStyleAttribute(attributes)));
    // Published, the style is only wireframe (1) or solid (2).
    Info info{nullptr, ParamTypes::Integer, 1, 2, double(surface->GetDrawStyle()), "wireframe;solid"};
    // The item names start at value 1, not 0, so 1 shows as wireframe and 2 as solid; without this
    // the names would not line up with the range.
    info.m_FirstItemValue = 1;
    ok =
        CElementValuePublisher(m_Context.GetModelFactory(), attributes)
            .AddParam("draw_style", info, [surface] { return std::make_unique<CDrawStyleValue>(surface); }) &&
        ok;
    return ok;
}

bool CSkinUIElementsHandler::BeginGrid3D(const Attributes& attributes)
{
    auto* grid = new C3DGrid();
    if (!Open3DObject(grid))
    {
        return false;
    }
    bool ok = Read3DObjectAttributes(*grid, attributes);
    const struct
    {
        const char* m_Prefix;
        DataModel::Controls::CParamViewerConfig& m_Config;
    } axes[] = {{"x_", grid->GetXConfig()}, {"y_", grid->GetYConfig()}, {"z_", grid->GetZConfig()}};
    // Both reads are made for each axis even after a failure, so an error on x does not leave y
    // and z without their settings.
    for (const auto& axis : axes)
    {
        ok = ReadViewerConfigAttributes(axis.m_Config, attributes, axis.m_Prefix) && ok;
        ok = ReadParamInfoIdAttribute(axis.m_Config, attributes, axis.m_Prefix) && ok;
    }
    return ok;
}

bool CSkinUIElementsHandler::BeginGLObject3D(const Attributes& attributes)
{
    // Checked before the script is compiled, unlike in the other objects, because the command must
    // exist before the object does. The null goes to Open3DObject only for its refusal: deleting
    // null does nothing, and the record and the message are made there.
    if (GetCurrent3DObject() == nullptr)
    {
        return Open3DObject(nullptr);
    }
    IAppScriptEngine* engine = m_Context.GetModelFactory().GetScriptEngineIfAny();
    if (engine == nullptr)
    {
        // Nothing was pushed on this path, nor when the script is refused below, so each records
        // false itself; otherwise the record comes from Open3DObject.
        m_Context.Objects3D().RecordBegun(false);
        LogError("no script engine available, cannot use script.");
        return true;
    }
    Core::ICommand* command = nullptr;
    if (!CompileRenderScript(*engine, attributes, "OpenGL", command))
    {
        m_Context.Objects3D().RecordBegun(false);
        return false;
    }
    auto* object = new C3DGLScriptObject(command);
    // The result needs no check: the parent was found at the top, and a missing parent is the one
    // reason for refusal.
    Open3DObject(object);
    const bool ok = Read3DObjectAttributes(*object, attributes);
    m_Context.GetModelFactory().GetTargetModel()->AddDisconnectable(object, 0);
    PublishInvalidate(attributes, [object] { object->NotifyChanged(); });
    return ok;
}

} // namespace Morvane::AppEngine
