/*
 * Finds the attribute that names a model object and queues a pair of commands, one to connect and
 * one to disconnect. ReadIdAttribute supplies the identifier and AddConnectCommand files the pair;
 * ConnectById in the header uses both in the same way for controls. Nothing is connected while the
 * element is being read.
 */
#include "Morvane/SkinEngine/UI/Binding.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/Layout/CTableLayoutCell.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "Morvane/SkinEngine/Widget/ISubSkin.h"

namespace Morvane::AppEngine
{

namespace
{
using Attributes = Containers::IConstNamedAttributes;
} // namespace

using detail::Equals;

// Binding.

const char* ReadIdAttribute(const Attributes& attributes, const char* attribute, const char* prefix,
                            Core::CCharString& name)
{
    // On return, name holds the attribute name that was tried last, which is the one that matched
    // if the result is not null.
    name = prefix != nullptr ? prefix : "";
    if (Equals(attribute, "action_id"))
    {
        // The short form wins over the long one: with prefix "left_", "left_action" is tried first
        // and "left_action_id" only when that gives null.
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

void AddConnectCommand(CSkinUIBuildContext& build, Core::TIReturnCommand<bool>* command,
                       Core::ICommand* disconnect)
{
    build.GetModelFactory().AddLinkCommand(command);
    build.GetSkinUI()->AddDisconnectCommand(disconnect);
}

bool ReadParamInfoIdAttribute(CSkinUIBuildContext& build, DataModel::Controls::CParamViewerConfig& config,
                              const Attributes& attributes, const char* prefix)
{
    Core::CCharString name;
    const char* id = ReadIdAttribute(attributes, "param_info_id", prefix, name);
    // The parent model, when there is one, takes precedence over the target model, so the
    // identifier is looked up among the parent's objects. ConnectById makes the same choice; keep
    // the two alike.
    ISkinModel* model = build.GetModelFactory().GetParentModel() != nullptr
                            ? build.GetModelFactory().GetParentModel()
                            : build.GetModelFactory().GetTargetModel();
    auto* command =
        new TConnectCommand<DataModel::Controls::CParamViewerConfig, DataModel::Objects::IConstParamInfo>(
            model->GetAllObjects(), &config, &DataModel::Controls::CParamViewerConfig::SetParamInfo, id);
    DataModel::Controls::CParamViewerConfig* target = &config;
    // Both commands hold the address of config, so it must stay alive until the disconnect command
    // has run.
    AddConnectCommand(build, command, new SkinUIConnect::CCallCommand([target]() { target->Disconnect(); }));
    return true;
}

} // namespace Morvane::AppEngine
