// The elements that draw in 3D or by script: CANVAS, whose render script draws a light widget;
// VIEW_3D, the OpenGL view of a tree of 3D objects; and the objects of that tree (XY_CURVES_3D,
// COLOR_SURFACE_3D, GRID_3D and GL_OBJECT_3D), which nest inside the view and inside each other.

#include "Morvane/SkinEngine/UI/Builders/Graphics3DBuilders.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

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
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"
#include "Morvane/SkinEngine/UI/AttributeValueSets.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace Morvane::AppEngine::UIBuilders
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

    // The wrapper captures itself: the base is given this and Get as its source. The base is
    // constructed before m_View and m_Text, so Get must not be called until the constructor has
    // finished.
    CGLText(const GUI::OpenGL::COpenGLWidgetBase& view, Text text)
        : TConstCaptureValueWrapper(this, &CGLText::Get), m_View(view), m_Text(text)
    {
    }

    // The getters return a reference to a string, so the pointer leads into that string and stays
    // good only as long as it is left unchanged.
    const char* Get() const { return (m_View.*m_Text)().GetString(); }

private:
    // Held by reference, so the view has to outlive this text.
    const GUI::OpenGL::COpenGLWidgetBase& m_View;
    // Selects which of the context's texts this object reads: vendor, renderer or version.
    Text m_Text;
};

// The published ratios and viewpoint of a 3D view, in publication order.
struct SViewValue
{
    // The part of the published name that belongs to this value; it is combined with the element's
    // id.
    const char* m_Name;
    // The limits published for the parameter. They are not applied to the starting value here,
    // which is whatever the view's getter returns.
    double m_Min;
    double m_Max;
    // Getter and setter of the same property, called on the view through the published wrapper.
    float (COpenGLWidget::*m_Get)() const;
    void (COpenGLWidget::*m_Set)(float);
    // Gets the event that reports a change of the value. It is null for the ratios, so it has to
    // be tested before it is called.
    Core::IEventProvider& (COpenGLWidget::*m_Event)() const;
    // Marks the values that persistent_viewpoint covers. The flag has no effect unless the element
    // sets that attribute to "true".
    bool m_Persistent;
};

// A new row is published without further code. Its name, limits, accessors and event must all
// belong to the same property, as nothing checks that they match. The lambda in
// CView3DBuilder::Begin refers to a row directly, which works because the table lasts for the
// whole program.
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
    // Passes no change event, only the getter and setter of the style.
    explicit CDrawStyleValue(C3DColorSurface* surface)
        : TCaptureValueWrapper(surface, &C3DColorSurface::GetDrawStyle, &C3DColorSurface::SetDrawStyle)
    {
    }

    // Clamps before the base converts and stores the value. With wireframe at 1 and solid at 2,
    // writing 0 gives 1 and writing 5 gives 2.
    void SetValue(double value) override
    {
        TCaptureValueWrapper::SetValue(std::clamp(value, double(DataModel::GUIWidgets::k3DDrawWireframe),
                                                  double(DataModel::GUIWidgets::k3DDrawSolid)));
    }
};

} // namespace

// There are three outcomes. False with a null command means an empty script, already logged. True
// with a null command means the model is only precompiling. True with a command means the model
// owns it, so the caller may use it but must not delete it.
bool CompileRenderScript(CSkinUIBuildContext& build, IAppScriptEngine& engine, const Attributes& attributes,
                         const char* api, Core::ICommand*& command)
{
    // Cleared first, so that the paths which make no command leave the caller with null and not an
    // old pointer.
    command = nullptr;
    const char* script = attributes.GetValue("render_script");
    if (IsEmpty(script))
    {
        build.LogError("render_script attribute is empty");
        return false;
    }
    // The ids the script says it needs are added to the exposed ones before the script is handed
    // to the engine. This also happens while precompiling, since the return for that comes later.
    if (const char* required = attributes.GetValue("requires"))
    {
        build.GetModelFactory().AddIdList(required, &build.GetModelFactory().GetExposedIds());
    }
    // The drawing functions must be known before a script that calls them is compiled. The canvas
    // asks for "Mv::Graphics" and the GL object for "OpenGL".
    engine.RegisterGraphicsAPI(api);
    // The provisional item of a collection only compiles the module: its objects go before the scripts
    // are built, so it makes no command the engine would compile after them.
    if (build.GetModelFactory().IsPreCompiling())
    {
        // Success without a command: both callers go on to build their object with a null command.
        return true;
    }
    // The id, the file path and the line go along with the script text. The parser's line is
    // reduced by one, so a current line of 40 is passed as 39.
    command = engine.CreateCommand(script, attributes.GetValue("id"), build.GetParser()->GetCurrentFilePath(),
                                   static_cast<int>(build.GetParser()->GetCurrentLine()) - 1);
    // The adapter lets the model keep the command among its owned objects, so the command's life
    // is tied to the model and not to the widget that draws with it.
    build.GetModelFactory().GetTargetModel()->TakeOwnership(
        new CoreUtilities::TDestroyAdapter<Core::ICommand>(command));
    return true;
}

// Adds an action that runs the given call, but only if the skin refers to it. True is also
// returned when there was nothing to publish, so it does not prove that the action exists.
bool PublishInvalidate(CSkinUIBuildContext& build, const Attributes& attributes, std::function<void()> call)
{
    // Without an id there is no name to publish the action under.
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        return true;
    }
    // An element with the id "scope" gets the action "scope.Invalidate".
    Core::CCharString fullId(id);
    fullId.Append(".Invalidate");
    ISkinModelExposure& referenced = build.GetModelFactory().GetReferencedIds();
    // An action that nothing refers to is not created, and the call is then dropped unused.
    if (!referenced.IsExposed(fullId))
    {
        return true;
    }
    // The call is moved into the command and can run long after this function returns, so what it
    // captures has to live as long as the action can be run.
    auto action =
        std::make_unique<DataModel::Objects::CAction>(new SkinUIConnect::CCallCommand(std::move(call)), true);
    action->GetInfo().SetName("Invalidate");
    return build.GetModelFactory().GetTargetModel()->AddAction(
        fullId, std::unique_ptr<DataModel::Objects::IConstActionWrapper>(std::move(action)), &referenced);
}

// CANVAS.

bool CCanvasBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    // Remembered and joined to the result at the end; a failure here does not stop the canvas from
    // being built.
    const bool began = BeginElement(build, attributes, false);
    // Its end pops only what was pushed: an element that builds nothing leaves the enclosing cell and
    // context alone.
    build.RecordPushed({.m_Style = true});
    IAppScriptEngine* engine = build.GetModelFactory().GetScriptEngine();
    if (engine == nullptr)
    {
        // A missing engine is logged but does not count as a failure: the canvas is left out and
        // true is returned, whatever began holds.
        build.LogError("No script engine available, cannot use script canvas.");
        return true;
    }
    Core::ICommand* command = nullptr;
    if (!CompileRenderScript(build, *engine, attributes, "Mv::Graphics", command))
    {
        // Returns before anything is allocated or placed, so there is nothing to undo, and the
        // record still says that only the style was pushed.
        return false;
    }
    const double scale = build.GetCurrentScale();
    // Both options are off unless the attribute is "true". The graphic is given the scale as well
    // as the command, which is null while precompiling.
    auto* graphic = new CScriptCanvasGraphics(AttributeEquals(attributes, "mouse_sensitive", "true"),
                                              AttributeEquals(attributes, "script_handles_opacity", "true"),
                                              scale, command);
    build.GetModelFactory().GetTargetModel()->AddDisconnectable(*graphic);
    // kOwned makes the widget responsible for the graphic, so the graphic must not be deleted on
    // its own. The raw widget pointer is kept because the Invalidate action needs it after
    // ownership has passed on.
    auto* widget =
        new GUI::LightWidgets::CGraphicsLightWidget(graphic, GUI::LightWidgets::CGraphicsLightWidget::kOwned);
    const SElementSize size = ReadElementSize(attributes);
    // The placement is given in skin units, unscaled; the conversion to pixels is done separately
    // below.
    const bool ok = AddLightWidget(build, std::unique_ptr<GUI::ILightWidget>(widget), attributes,
                                   SPlacement{.size = Core::C2DSize(size.m_Width, size.m_Height),
                                              .widthFree = size.m_WidthFree,
                                              .heightFree = size.m_HeightFree,
                                              .applySize = true});
    // Comes only after the placement: from here on the element's end has more to pop than the
    // style.
    build.MarkPushed(true, true);
    // The graphic is given its size now only if both directions are fixed, for example 100 by 50
    // at scale 2 becomes 200 by 100 pixels. If either is free, the layout has yet to decide it.
    if (!size.m_WidthFree && !size.m_HeightFree)
    {
        graphic->SetSize(
            Core::C2DSize(RoundExtent(size.m_Width * scale), RoundExtent(size.m_Height * scale)));
    }
    // The lambda holds the raw widget pointer. The outcome of the publication does not count
    // towards the result of the element.
    PublishInvalidate(build, attributes, [widget] { widget->Redraw(); });
    return ok && began;
}

// VIEW_3D.

bool CView3DBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    build.RecordPushed({.m_Style = true});
    // A current 3D object means that an enclosing view is still open, since the view's root is
    // pushed when it begins. The check must therefore come before this view pushes its own.
    if (build.GetCurrent3DObject() != nullptr)
    {
        // Refused: nothing is pushed, so that the enclosing view keeps its root and its context.
        build.Objects3D().RecordBegun(false);
        build.LogError("Cannot instantiate a 3D viewer within another");
        return false;
    }
    // One root serves two purposes: the view is built on it, and being pushed makes it the parent
    // that the nested object elements find through GetCurrent3DObject.
    auto* root = new C3DCompositeObject();
    build.Objects3D().Push(root);
    // Push and RecordBegun(true) belong together. The end handler runs End in either case, and the
    // record is what tells it whether this element opened an object.
    build.Objects3D().RecordBegun(true);
    auto* view = new CGUI3DObjectViewer(root);

    view->SetScaleX(Containers::GetFloatAttribute(attributes, "x_ratio", 1.0F));
    view->SetScaleY(Containers::GetFloatAttribute(attributes, "y_ratio", 1.0F));
    view->SetScaleZ(Containers::GetFloatAttribute(attributes, "z_ratio", 1.0F));
    // Position and angles are set as defaults, unlike the ratios above, which are set directly.
    // The default tz of -2 lies within the published range of -20 to 0.
    view->SetDefaultX(Containers::GetFloatAttribute(attributes, "transform.tx", 0.0F));
    view->SetDefaultY(Containers::GetFloatAttribute(attributes, "transform.ty", 0.0F));
    view->SetDefaultZ(Containers::GetFloatAttribute(attributes, "transform.tz", -2.0F));
    view->SetDefaultAngleX(Containers::GetFloatAttribute(attributes, "transform.rx", 0.0F));
    view->SetDefaultAngleY(Containers::GetFloatAttribute(attributes, "transform.ry", 0.0F));
    view->SetDefaultAngleZ(Containers::GetFloatAttribute(attributes, "transform.rz", 0.0F));
    // Follows once all six defaults are set, and precedes the loop below, which samples the
    // current viewpoint for the published values.
    view->Reset();

    const double scale = build.GetCurrentScale();
    const SElementSize size = ReadElementSize(attributes);
    // The view is sized in pixels: the attribute values are multiplied by the scale and rounded.
    view->SetSize(Core::C2DSize(RoundExtent(size.m_Width * scale), RoundExtent(size.m_Height * scale)));

    const bool persistent = AttributeEquals(attributes, "persistent_viewpoint", "true");
    for (const SViewValue& value : kViewValues)
    {
        Core::CCharString fullId;
        // A new publisher for each row, so that IsOk below speaks of this value alone and not of
        // an earlier one that failed.
        CElementValuePublisher publisher(build.GetModelFactory(), attributes);
        // Asked for separately because it also fills in the full id, which is needed below to
        // register the value as persistent.
        const bool wanted = publisher.Wants(value.m_Name, fullId);
        ok = publisher.AddParam(
                 value.m_Name,
                 Info{nullptr, ParamTypes::Real, value.m_Min, value.m_Max, (view->*value.m_Get)()},
                 [view, &value]
                 {
                     // The row holds a member function, so the event is fetched from this view,
                     // and only if the row has one. The ratios pass null.
                     return std::make_unique<TWrapper<COpenGLWidget, float>>(
                         view, value.m_Get, value.m_Set,
                         value.m_Event != nullptr ? &(view->*value.m_Event)() : nullptr);
                 }) &&
             ok;
        // A value is made persistent only if it is wanted, was published without error, the
        // element asked for it and the row allows it. With persistent_viewpoint="true",
        // transform.rx qualifies but x_ratio does not.
        if (wanted && publisher.IsOk() && persistent && value.m_Persistent)
        {
            build.GetModelFactory().AddPersistentId(fullId);
        }
    }
    const struct
    {
        const char* m_Name;
        CGLText::Text m_Text;
    } texts[] = {{"vendor", &GUI::OpenGL::COpenGLWidgetBase::GetVendor},
                 {"renderer", &GUI::OpenGL::COpenGLWidgetBase::GetRenderer},
                 {"version", &GUI::OpenGL::COpenGLWidgetBase::GetVersion}};
    for (const auto& text : texts)
    {
        Core::CCharString fullId;
        // Wants is tested first, so no text object is made for a name that is not wanted.
        if (CElementValuePublisher(build.GetModelFactory(), attributes).Wants(text.m_Name, fullId))
        {
            // The text keeps a reference to the view, so it depends on the view staying alive as
            // long as the model can read it.
            auto string = std::make_unique<CGLText>(*view, text.m_Text);
            string->GetInfo().SetName(fullId);
            // Added as a constant string: the skin can read it but not write it.
            ok = build.GetModelFactory().GetTargetModel()->AddConstString(
                     fullId, std::unique_ptr<SkinModelString::ConstObject>(std::move(string)),
                     &build.GetModelFactory().GetReferencedIds()) &&
                 ok;
        }
    }

    // Comes before the size is read back below, so the layout gets the size that the view has
    // after its attributes were applied.
    ok = ReadNativeWidgetAttributes(build, *view, attributes) && ok;
    // Converts the view's pixels back to skin units: 300 pixels at scale 1.5 become 200. A scale
    // of zero or less gives an empty size and avoids the division.
    const Core::C2DSize layoutSize = scale > 0.0
                                         ? Core::C2DSize(RoundExtent(view->GetSize().GetWidth() / scale),
                                                         RoundExtent(view->GetSize().GetHeight() / scale))
                                         : Core::C2DSize(0, 0);
    ok = AttachNativeWidget(build, *view, attributes,
                            SPlacement{.size = layoutSize,
                                       .widthFree = size.m_WidthFree,
                                       .heightFree = size.m_HeightFree,
                                       .applySize = true},
                            true) &&
         ok;
    // Marked whether or not the attachment reported success, so that the end closes what this
    // element opened.
    build.MarkPushed(true, true);
    return ok;
}

// Closes the root on the 3D object stack first, then the widget element itself. Both are needed,
// as Begin records on each. The first result can be ignored because End3DObject returns true in
// every case.
bool EndView3D(CSkinUIBuildContext& build)
{
    End3DObject(build);
    return EndRecordedElement(build);
}

// The 3D objects.

bool Open3DObject(CSkinUIBuildContext& build, I3DObject* object)
{
    // Takes charge of the object: it becomes a child of the current one, or is deleted if there is
    // none. After false the caller's pointer is dangling and must not be used. A null object is
    // accepted only on that refusing path, where deleting it does nothing.
    I3DObject* parent = build.GetCurrent3DObject();
    if (parent == nullptr)
    {
        delete object;
        // Recorded for refused elements too, so that the matching end knows there is nothing to
        // pop.
        build.Objects3D().RecordBegun(false);
        build.LogError("Cannot create 3D Object outside of a 3D Viewer");
        return false;
    }
    // Done before the push, while the parent is still the current object. After the push the new
    // object is current, and elements nested in it become its children.
    parent->AddChild(object, build.Objects3D().GetLastClosed());
    build.Objects3D().Push(object);
    build.Objects3D().RecordBegun(true);
    return true;
}

// Shared by the objects and the view. It does not ask whether the element was opened, but leaves
// that to the record made by RecordBegun.
bool End3DObject(CSkinUIBuildContext& build)
{
    build.Objects3D().End();
    return true;
}

// Applies the attributes first and then publishes opacity and visibility from the object itself,
// so the starting values are those it really holds. The position is set but not published.
bool Read3DObjectAttributes(CSkinUIBuildContext& build, I3DObject& object, const Attributes& attributes)
{
    // By default an object is opaque, visible and at the origin.
    object.SetOpacity(static_cast<float>(Containers::GetDoubleAttribute(attributes, "opacity", 1.0)));
    object.SetVisible(!AttributeEquals(attributes, "visible", "false"));
    object.SetPosition(static_cast<float>(Containers::GetDoubleAttribute(attributes, "x_position", 0.0)),
                       static_cast<float>(Containers::GetDoubleAttribute(attributes, "y_position", 0.0)),
                       static_cast<float>(Containers::GetDoubleAttribute(attributes, "z_position", 0.0)));
    // The lambdas copy this pointer, so the published wrappers refer to the object and not to the
    // parameter of this function.
    I3DObject* owner = &object;
    // Each is attempted whatever became of the other.
    const bool opacity = CElementValuePublisher(build.GetModelFactory(), attributes)
                             .AddParam("opacity", Info{nullptr, ParamTypes::Real, 0, 1, object.GetOpacity()},
                                       [owner]
                                       {
                                           return std::make_unique<TWrapper<I3DObject, float>>(
                                               owner, &I3DObject::GetOpacity, &I3DObject::SetOpacity);
                                       });
    // Kept in a variable of its own; chaining the two calls with && would skip this one after a
    // failed opacity.
    const bool visible =
        CElementValuePublisher(build.GetModelFactory(), attributes)
            .AddParam("visible",
                      Info{nullptr, ParamTypes::Boolean, 0, 1, object.IsVisible() ? 1.0 : 0.0, "false;true"},
                      [owner]
                      {
                          return std::make_unique<TWrapper<I3DObject, bool>>(owner, &I3DObject::IsVisible,
                                                                             &I3DObject::SetVisible);
                      });
    return opacity && visible;
}

bool CXYCurves3DBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    auto* curves = new C3DXYZCurves();
    // The object is opened before anything is configured. On refusal it has already been deleted,
    // so the function must leave at once.
    if (!Open3DObject(build, curves))
    {
        return false;
    }
    bool ok = Read3DObjectAttributes(build, *curves, attributes);
    // One attribute name serves both curves, and the prefix tells them apart. The axes below use
    // the longer prefixes "x_curve." and "y_curve.".
    ConnectById(build, "curve_id", curves->GetXCurveViewer(), attributes, "x_");
    ConnectById(build, "curve_id", curves->GetYCurveViewer(), attributes, "y_");
    ok = ReadCurveViewerAxesAttributes(build, curves->GetXCurveViewer(), attributes, "x_curve.") && ok;
    ok = ReadCurveViewerAxesAttributes(build, curves->GetYCurveViewer(), attributes, "y_curve.") && ok;
    // Without a colour of its own the curve takes the text colour in force where the element
    // stands.
    curves->SetColor(Containers::GetColorAttribute(attributes, "color", build.GetTopTextColor()));
    // Set before the publication, which reads the count back from the object instead of using the
    // attribute.
    curves->SetPositionsCount(
        Containers::GetIntAttribute(attributes, "positions_count", C3DXYZCurves::kDefaultPositionsCount));
    ok = CElementValuePublisher(build.GetModelFactory(), attributes)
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

// Opens the object, applies the common attributes, binds the surface and then publishes the draw
// style last, when the surface already has it.
bool CColorSurface3DBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    auto* surface = new C3DColorSurface();
    if (!Open3DObject(build, surface))
    {
        return false;
    }
    bool ok = Read3DObjectAttributes(build, *surface, attributes);
    ConnectById(build, "surface_id", surface->GetSurfaceViewer(), attributes);
    ok = ReadSurfaceViewerAxesAttributes(build, surface->GetSurfaceViewer(), attributes) && ok;
    surface->SetLowColor(Containers::GetColorAttribute(attributes, "low_color", Graphics::RGBColor{0, 0, 0}));
    surface->SetHighColor(
        Containers::GetColorAttribute(attributes, "high_color", Graphics::RGBColor{255, 255, 255}));
    // Set directly, without the clamp in CDrawStyleValue, which applies only to values written
    // later through the published parameter.
    surface->SetDrawStyle(static_cast<E3DDrawStyle>(Get3DDrawStyleAttribute(attributes)));
    // Published, the style is only wireframe (1) or solid (2).
    Info info{nullptr, ParamTypes::Integer, 1, 2, double(surface->GetDrawStyle()), "wireframe;solid"};
    // The named items start at 1 instead of 0, so "wireframe" stands for 1 and "solid" for 2,
    // matching the limits above.
    info.m_FirstItemValue = 1;
    ok =
        CElementValuePublisher(build.GetModelFactory(), attributes)
            .AddParam("draw_style", info, [surface] { return std::make_unique<CDrawStyleValue>(surface); }) &&
        ok;
    return ok;
}

// The grid is bound to no curve or surface: each axis gets its range from its own attributes or
// from a parameter named by id.
bool CGrid3DBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    auto* grid = new C3DGrid();
    if (!Open3DObject(build, grid))
    {
        return false;
    }
    bool ok = Read3DObjectAttributes(build, *grid, attributes);
    const struct
    {
        const char* m_Prefix;
        // A reference, so the loop edits the grid's own configuration and not a copy.
        DataModel::Controls::CParamViewerConfig& m_Config;
    } axes[] = {{"x_", grid->GetXConfig()}, {"y_", grid->GetYConfig()}, {"z_", grid->GetZConfig()}};
    for (const auto& axis : axes)
    {
        // The axis attributes are read before the parameter id, and both steps are tried for all
        // three axes even after a failure.
        ok = ReadViewerConfigAttributes(build, axis.m_Config, attributes, axis.m_Prefix) && ok;
        ok = ReadParamInfoIdAttribute(build, axis.m_Config, attributes, axis.m_Prefix) && ok;
    }
    return ok;
}

bool CGLObject3DBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    // Checked before the script is touched, so that an object outside a view does not get compiled
    // first and refused afterwards.
    if (build.GetCurrent3DObject() == nullptr)
    {
        // Passing null uses only the refusing path: it records that nothing was opened, logs the
        // error and returns false.
        return Open3DObject(build, nullptr);
    }
    IAppScriptEngine* engine = build.GetModelFactory().GetScriptEngineIfAny();
    if (engine == nullptr)
    {
        // This path does not reach Open3DObject, so it has to make the record itself to keep the
        // element's end from closing the enclosing object. As with the canvas, a missing engine is
        // logged but returns true.
        build.Objects3D().RecordBegun(false);
        build.LogError("no script engine available, cannot use script.");
        return true;
    }
    Core::ICommand* command = nullptr;
    if (!CompileRenderScript(build, *engine, attributes, "OpenGL", command))
    {
        // The same record is needed after a failed script. The error has already been logged by
        // CompileRenderScript.
        build.Objects3D().RecordBegun(false);
        return false;
    }
    // The command belongs to the model and can be null while precompiling.
    auto* object = new C3DGLScriptObject(command);
    // The result needs no check, as the parent was tested at the top and the object is therefore
    // accepted.
    Open3DObject(build, object);
    const bool ok = Read3DObjectAttributes(build, *object, attributes);
    build.GetModelFactory().GetTargetModel()->AddDisconnectable(*object);
    // The action keeps a bare pointer to the object and tells it that it has changed; the canvas
    // redraws its widget instead. The result of publishing is not part of the element's result.
    PublishInvalidate(build, attributes, [object] { object->NotifyChanged(); });
    return ok;
}

} // namespace Morvane::AppEngine::UIBuilders
