#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"

// Binding a widget's control or viewer to a model object by identifier: a connect command that runs
// when the model is linked, and the command that disconnects it at unload.

#include "Morvane/DataModel/CActionControl.h"
#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/CParamTextViewer.h"
#include "Morvane/DataModel/CParamViewer.h"
#include "Morvane/DataModel/CStringControl.h"
#include "Morvane/DataModel/CStringViewer.h"
#include "Morvane/DataModel/CSurfaceViewer.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace Morvane::AppEngine
{

namespace SkinUIConnect
{
// The kind of object each control is bound to.
template <class Control>
struct TSource;
template <>
struct TSource<DataModel::Controls::CParamControl>
{
    using Type = AppObjectKinds::Param;
};
template <>
struct TSource<DataModel::Controls::CParamTextControl>
{
    using Type = AppObjectKinds::Param;
};
template <>
struct TSource<DataModel::Controls::CParamViewer>
{
    using Type = AppObjectKinds::ConstParam;
};
template <>
struct TSource<DataModel::Controls::CParamTextViewer>
{
    using Type = AppObjectKinds::ConstParam;
};
template <>
struct TSource<DataModel::Controls::CCurveViewer>
{
    using Type = AppObjectKinds::ConstCurve;
};
template <>
struct TSource<DataModel::Controls::CSurfaceViewer>
{
    using Type = AppObjectKinds::ConstSurface;
};
template <>
struct TSource<DataModel::Controls::CStringControl>
{
    using Type = AppObjectKinds::String;
};
template <>
struct TSource<DataModel::Controls::CStringViewer>
{
    using Type = AppObjectKinds::ConstString;
};
template <>
struct TSource<DataModel::Controls::CActionControl>
{
    using Type = DataModel::Objects::IConstAction;
};

// An unload command over any call.
class CCallCommand : public Core::ICommand
{
public:
    explicit CCallCommand(std::function<void()> call) : m_Call(std::move(call)) {}
    void Execute() override { m_Call(); }

private:
    std::function<void()> m_Call;
};
} // namespace SkinUIConnect

// Queues a connect command for the control named by prefix + attribute ("action" before
// "action_id"), and the command that disconnects the control at unload; the identifier may be
// absent, which the command reports when it runs.
template <class Control>
void ConnectById(CSkinUIBuildContext& build, const char* attribute, Control& control,
                 const Containers::IConstNamedAttributes& attributes, const char* prefix = nullptr);
// The text of prefix + attribute, with the "action" rule; null when absent.
const char* ReadIdAttribute(const Containers::IConstNamedAttributes& attributes, const char* attribute,
                            const char* prefix, Core::CCharString& name);
// Queues the binding of the configuration's parameter information to the object named by
// prefix + "param_info_id" (a parameter's information, which the model publishes as *param*.info)
// when the model is linked, and its disconnection at unload. True.
bool ReadParamInfoIdAttribute(CSkinUIBuildContext& build, DataModel::Controls::CParamViewerConfig& config,
                              const Containers::IConstNamedAttributes& attributes,
                              const char* prefix = nullptr);
// Queues the command on the model factory and the disconnection on the skin UI.
void AddConnectCommand(CSkinUIBuildContext& build, Core::TIReturnCommand<bool>* command,
                       Core::ICommand* disconnect);

template <class Control>
void ConnectById(CSkinUIBuildContext& build, const char* attribute, Control& control,
                 const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
    using Source = typename SkinUIConnect::TSource<Control>::Type;
    Core::CCharString name;
    const char* id = ReadIdAttribute(attributes, attribute, prefix, name);
    ISkinModel* model = build.GetModelFactory().GetParentModel() != nullptr
                            ? build.GetModelFactory().GetParentModel()
                            : build.GetModelFactory().GetTargetModel();
    auto* command = new TConnectCommand<Control, Source>(model->GetAllObjects(), &control,
                                                         &Core::TIConnect<Source>::Connect, id);
    Control* target = &control;
    AddConnectCommand(build, command, new SkinUIConnect::CCallCommand([target]() { target->Disconnect(); }));
}

} // namespace Morvane::AppEngine
