
/*
 * Builds the root element of a model in three steps. The pre-parse names the target model after
 * the element's id, the opening step sets the root up from the attributes, and the closing step
 * runs the build phases, the only one of the three that can report failure.
 */
#include "Morvane/SkinEngine/Model/Builders/ModelRootBuilder.h"

#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/SkinModelBuildPhases.h"

namespace Morvane::AppEngine::ModelBuilders
{

bool CModelRootBuilder::Begin(CSkinModelBuildContext& context,
                              const Containers::IConstNamedAttributes& attributes) const
{
    SetUpModelRoot(context, attributes, false);
    return true;
}

bool CModelRootBuilder::End(CSkinModelBuildContext& context) const
{
    return RunModelBuildPhases(context);
}

bool CModelRootBuilder::PreParse(CSkinModelBuildContext& context,
                                 const Containers::IConstNamedAttributes& attributes) const
{
    context.TargetModel()->SetName(attributes.GetValue("id"));
    return true;
}

} // namespace Morvane::AppEngine::ModelBuilders
