#pragma once

// The connect-by-identifier creators of CSkinUIElementsHandler.

#include "Morvane/DataModel/CActionControl.h"
#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/CParamTextViewer.h"
#include "Morvane/DataModel/CParamViewer.h"
#include "Morvane/DataModel/CStringControl.h"
#include "Morvane/DataModel/CSurfaceViewer.h"
#include "Morvane/SkinEngine/ISkinModel.h"
#include "Morvane/SkinEngine/ISkinUI.h"
#include "Morvane/SkinEngine/TConnectCommand.h"

#include <functional>
#include <utility>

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

template <class Control>
void CSkinUIElementsHandler::ConnectById(const char* attribute, Control& control,
                                         const Attributes& attributes, const char* prefix)
{
    using Source = typename SkinUIConnect::TSource<Control>::Type;
    Core::CCharString name;
    const char* id = ReadIdAttribute(attributes, attribute, prefix, name);
    ISkinModel* model = m_ModelFactory.GetParentModel() != nullptr ? m_ModelFactory.GetParentModel()
                                                                   : m_ModelFactory.GetTargetModel();
    auto* command = new TConnectCommand<Control, Source>(model->GetAllObjects(), &control,
                                                         &Core::TIConnect<Source>::Connect, id);
    Control* target = &control;
    AddConnectCommand(command, new SkinUIConnect::CCallCommand([target]() { target->Disconnect(); }));
}

} // namespace Morvane::AppEngine
