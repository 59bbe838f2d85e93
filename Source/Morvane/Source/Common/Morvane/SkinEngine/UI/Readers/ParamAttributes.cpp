// The attribute readers of every element that shows or edits a parameter: display configurations,
// controls and viewers with their published values, the axes of curve and surface viewers, and the
// deferred creation of tooltips and menus.

#include "Morvane/SkinEngine/UI/Readers/ParamAttributes.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CSurfaceViewer.h"
#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/GUI/IWindow.h"
#include "Morvane/SkinEngine/Model/SkinModelKeywords.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "Morvane/SkinEngine/UI/TOpenWidgetCommand.h"

#include <climits>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using DataModel::Controls::IParamViewerConfig;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Info = CElementValuePublisher::SInfo;
namespace ParamTypes = DataModel::Objects;

using detail::TWrapper;
// The read-only counterpart of TWrapper: it takes a getter and no setter, for values that the skin
// may show but not change.
template <class Owner, class T>
using TConstWrapper = DataModel::TConstCaptureValueWrapper<Owner, IConstParamInfo, CParamInfo, T>;

// The attribute names of one reader: the prefix, then the name.
class CPrefixedNames
{
public:
    // A null prefix counts as an empty one, so readers can pass on their optional prefix
    // unchecked.
    explicit CPrefixedNames(const char* prefix) : m_Prefix(prefix != nullptr ? prefix : "") {}

    // Valid until the next call.
    const char* operator()(const char* name)
    {
        // The one buffer is rebuilt on each call: with prefix "x_", "zoom" gives "x_zoom", and the
        // next call overwrites that text. Never use two results of the same object in one
        // expression; copy the first if both are needed.
        m_Name = m_Prefix;
        m_Name.Append(name);
        return m_Name;
    }
    // Unlike the composed names, this stays valid across later calls, since they change only the
    // other string.
    const char* GetPrefix() const { return m_Prefix; }

private:
    Core::CCharString m_Prefix;
    Core::CCharString m_Name;
};

// Each publication of these readers is tried on its own, and the reader answers the AND of them.
template <class Make>
bool Publish(CSkinModelFactory& models, const Attributes& attributes, const char* name, const Info& info,
             Make make)
{
    // A new publisher for each value keeps the outcomes independent: the answer concerns this one
    // publication, and the caller combines it with the earlier ones.
    return CElementValuePublisher(models, attributes).AddParam(name, info, make);
}

template <class Make>
bool PublishConst(CSkinModelFactory& models, const Attributes& attributes, const char* name, const Info& info,
                  Make make)
{
    return CElementValuePublisher(models, attributes).AddConstParam(name, info, make);
}

// An empty id counts as none.
bool HasId(const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    return id != nullptr && *id != 0;
}

} // namespace

// Works in two passes: first the attributes are applied to the config, then positions count, zoom
// and offset are published with defaults read back from it. Publishing earlier would take the
// defaults from before the attributes were applied. Controls, viewers and each axis of the curve
// and surface viewers go through here, told apart by the prefix.
bool ReadViewerConfigAttributes(CSkinUIBuildContext& build, IParamViewerConfig& config,
                                const Attributes& attributes, const char* prefix)
{
    CPrefixedNames name(prefix);
    // Here -1 stands for a missing attribute, so writing -1 in the skin has the same effect: the
    // config keeps the count it already has.
    const int positions = Containers::GetIntAttribute(attributes, name("positions_count"), -1);
    if (positions != -1)
    {
        config.SetPositionsCount(positions);
    }
    config.SetResponseCurve(ReadResponseCurve(attributes, name("response_curve")));
    bool ok = build.GetModelFactory().SetUpReverse(config, attributes, name.GetPrefix());
    config.SetZoom(Containers::GetFloatAttribute(attributes, name("zoom"), 1.0f));
    config.SetOffset(Containers::GetFloatAttribute(attributes, name("offset"), 0.0f));
    // Off unless the text is "true", as the log scale below is off unless the text is "log".
    config.EnablePositionsZoom(AttributeEquals(attributes, name("enable_positions_zoom"), "true"));
    config.SetPositionsZoomBaseFactor(
        Containers::GetIntAttribute(attributes, name("positions_zoom_base_factor"), 1));
    config.SetMaxPositionsZoom(Containers::GetIntAttribute(attributes, name("max_positions_zoom"), -1));
    config.SetLogScale(AttributeEquals(attributes, name("scale"), "log"));
    // The default is the other way round here: the parameter's curve is used for a missing
    // attribute and for every text other than "false".
    config.SetUseParamCurve(!AttributeEquals(attributes, name("use_parameter_curve"), "false"));
    // Only the range of the published zoom uses this limit, so it is read only when there is an id
    // to publish under. It does not restrict the zoom attribute applied above.
    const double maxZoom =
        HasId(attributes) ? Containers::GetFloatAttribute(attributes, name("max_zoom"), 10.0f) : 10.0;

    IParamViewerConfig* owner = &config;
    // Here and below the publication stands before "&& ok", so it is tried even after an earlier
    // failure. The lambda copies the config pointer because the wrapper goes on using the config
    // after this reader returns; the config must live as long as the published value.
    ok = Publish(build.GetModelFactory(), attributes, name("positions_count"),
                 Info{nullptr, ParamTypes::Integer, 0, INT_MAX, double(config.GetZoomedPositionsCount())},
                 [owner]
                 {
                     return std::make_unique<TWrapper<IParamViewerConfig, int>>(
                         owner, &IParamViewerConfig::GetPositionsCount,
                         &IParamViewerConfig::SetPositionsCount);
                 }) &&
         ok;
    // With max_zoom="4" the published range is 1 to 4, and without the attribute 1 to 10. The
    // change event lets the published value follow a zoom that is changed elsewhere.
    ok = Publish(build.GetModelFactory(), attributes, name("zoom"),
                 Info{nullptr, ParamTypes::Real, 1, maxZoom, config.GetZoom()},
                 [owner]
                 {
                     return std::make_unique<TWrapper<IParamViewerConfig, double>>(
                         owner, &IParamViewerConfig::GetZoom, &IParamViewerConfig::SetZoom,
                         &owner->GetZoomChangedEvent());
                 }) &&
         ok;
    ok = Publish(build.GetModelFactory(), attributes, name("offset"),
                 Info{nullptr, ParamTypes::Real, 0, 1, config.GetOffset()},
                 [owner]
                 {
                     return std::make_unique<TWrapper<IParamViewerConfig, double>>(
                         owner, &IParamViewerConfig::GetOffset, &IParamViewerConfig::SetOffset,
                         &owner->GetOffsetChangedEvent());
                 }) &&
         ok;
    return ok;
}

bool ReadParamControlAttributes(CSkinUIBuildContext& build, DataModel::Controls::CParamControl& control,
                                const Attributes& attributes, const char* prefix)
{
    using DataModel::Controls::CParamControl;
    // The display settings come first, under the same prefix, so with prefix "a_" a control reads
    // "a_zoom" as well as "a_fine_ratio".
    bool ok = ReadViewerConfigAttributes(build, control, attributes, prefix);
    CPrefixedNames name(prefix);
    control.SetFineRatio(Containers::GetIntAttribute(attributes, name("fine_ratio"), 10));
    CParamControl* owner = &control;
    // The value is the control's position from 0 to 1, not the parameter's own unit. Besides the
    // change event the wrapper gets the control's parameter capture, which the zoom and offset
    // wrappers do without.
    ok = Publish(build.GetModelFactory(), attributes, name("value"),
                 Info{nullptr, ParamTypes::Real, 0, 1, control.GetPosition()},
                 [owner]
                 {
                     return std::make_unique<TWrapper<CParamControl, double>>(
                         owner, &CParamControl::GetPosition, &CParamControl::SetPosition,
                         &owner->GetPositionChangedEvent(), &owner->GetParamCapture());
                 }) &&
         ok;
    // The skin follows the gestures of the control's own capture state.
    build.GetSkinUI()->AddCapture(static_cast<DataModel::Controls::IParamViewer*>(&control));
    return ok;
}

bool ReadParamViewerAttributes(CSkinUIBuildContext& build, DataModel::Controls::IParamViewer& viewer,
                               const Attributes& attributes)
{
    using DataModel::Controls::IParamViewer;
    // Viewers have no prefix, so their attributes and published values carry the plain names.
    bool ok = ReadViewerConfigAttributes(build, viewer, attributes, nullptr);
    IParamViewer* owner = &viewer;
    // Published as a constant parameter because a viewer only shows its position; the control's
    // reader publishes the same name with a setter.
    ok = PublishConst(build.GetModelFactory(), attributes, "value",
                      Info{nullptr, ParamTypes::Real, 0, 1, viewer.GetPosition()},
                      [owner]
                      {
                          return std::make_unique<TConstWrapper<IParamViewer, double>>(
                              owner, &IParamViewer::GetPosition, &owner->GetPositionChangedEvent(),
                              &owner->GetParamCaptureState());
                      }) &&
         ok;
    return ok;
}

bool ReadCurveViewerAxesAttributes(CSkinUIBuildContext& build, DataModel::Controls::ICurveViewer& viewer,
                                   const Attributes& attributes, const char* prefix)
{
    using DataModel::Controls::ICurveViewer;
    CPrefixedNames name(prefix);
    // Prefixes nest: with prefix "a_" the x axis reads "a_x_zoom", and without one "x_zoom". The
    // pointer from name() holds for the whole call, because the inner reader composes its names in
    // an object of its own.
    bool ok = ReadViewerConfigAttributes(build, viewer.GetXConfigForEdit(), attributes, name("x_"));
    ok = ReadViewerConfigAttributes(build, viewer.GetYConfigForEdit(), attributes, name("y_")) && ok;
    viewer.SetVertical(AttributeEquals(attributes, "orientation", "vertical"));
    ICurveViewer* owner = &viewer;
    // The texts follow the values: 0 is "horizontal" and 1 is "vertical". No change event is
    // passed, unlike for zoom and offset.
    ok = Publish(
             build.GetModelFactory(), attributes, name("orientation"),
             Info{nullptr, ParamTypes::Boolean, 0, 1, viewer.IsVertical() ? 1.0 : 0.0, "horizontal;vertical"},
             [owner]
             {
                 return std::make_unique<TWrapper<ICurveViewer, bool>>(owner, &ICurveViewer::IsVertical,
                                                                       &ICurveViewer::SetVertical);
             }) &&
         ok;
    return ok;
}

// Each axis is a full viewer config with its own prefix, and all three are read even if one fails.
bool ReadSurfaceViewerAxesAttributes(CSkinUIBuildContext& build, DataModel::Controls::ISurfaceViewer& viewer,
                                     const Attributes& attributes, const char* prefix)
{
    CPrefixedNames name(prefix);
    bool ok = ReadViewerConfigAttributes(build, viewer.GetXConfigForEdit(), attributes, name("x_"));
    ok = ReadViewerConfigAttributes(build, viewer.GetYConfigForEdit(), attributes, name("y_")) && ok;
    ok = ReadViewerConfigAttributes(build, viewer.GetZConfigForEdit(), attributes, name("z_")) && ok;
    return ok;
}

// Queues the creation of a tooltip or menu as an open command instead of creating it now. The
// command keeps the child's address, so the child has to exist until the command has run.
void ScheduleChildCreate(CSkinUIBuildContext& build, GUI::IChildCreate& child)
{
    if (build.GetModelFactory().IsPreCompiling())
    {
        return;
    }
    const SWidgetContext& context = build.GetCurrentContext();
    Core::TIReturnCommand<bool>* command = nullptr;
    // The order sets the priority: a light parent wins over a native one, and the window serves
    // only when neither is set. A context with both a light parent and a window therefore gives
    // the child the light parent.
    if (context.m_LightParent != nullptr)
    {
        command = new TOpenWindowCommand<GUI::ILightWidget>(&child, context.m_LightParent);
    }
    else if (context.m_NativeParent != nullptr)
    {
        command = new TOpenWindowCommand<GUI::IWidget>(&child, context.m_NativeParent);
    }
    else if (context.m_Window != nullptr)
    {
        command = new TOpenWindowCommand<GUI::IWindow>(&child, context.m_Window);
    }
    // Without a parent of any kind nothing is queued, and the caller is not told.
    if (command != nullptr)
    {
        build.GetCurrentOpenList().AddOpenCommand(command);
    }
}

bool PublishPushedState(CSkinUIBuildContext& build, DataModel::GUIWidgets::CPushableWidgetState& state,
                        const Attributes& attributes)
{
    using Wrapper = DataModel::TConstCaptureValueWrapper<DataModel::GUIWidgets::CPushableWidgetState,
                                                         IConstParamInfo, CParamInfo, bool>;
    // The default is the state at the time of building, so a widget that is already pushed gets 1,
    // shown as "down".
    const double pushed = state.IsPushed() ? 1.0 : 0.0;
    return CElementValuePublisher(build.GetModelFactory(), attributes)
        .AddConstParam("pushed", Info{"Pushed", ParamTypes::Boolean, 0, 1, pushed, "up;down"},
                       [&state]
                       {
                           // Read-only for the skin: the wrapper has the getter and the change
                           // event but no setter. It points at the state, which must outlive it.
                           return std::make_unique<Wrapper>(
                               &state, &DataModel::GUIWidgets::CPushableWidgetState::IsPushed,
                               &state.GetPushedChangedEvent());
                       });
}

} // namespace Morvane::AppEngine
