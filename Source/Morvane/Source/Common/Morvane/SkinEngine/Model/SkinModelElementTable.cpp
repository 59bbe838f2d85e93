#include "Morvane/SkinEngine/Model/SkinModelElementTable.h"

#include "Morvane/SkinEngine/Model/Builders/ActionBuilders.h"
#include "Morvane/SkinEngine/Model/Builders/CollectionBuilders.h"
#include "Morvane/SkinEngine/Model/Builders/CurveAndSurfaceBuilders.h"
#include "Morvane/SkinEngine/Model/Builders/DeclarationBuilders.h"
#include "Morvane/SkinEngine/Model/Builders/LinkBuilders.h"
#include "Morvane/SkinEngine/Model/Builders/ModelRootBuilder.h"
#include "Morvane/SkinEngine/Model/Builders/ParamBuilders.h"
#include "Morvane/SkinEngine/Model/Builders/ScriptBuilders.h"
#include "Morvane/SkinEngine/Model/Builders/TimerAndGroupBuilders.h"

#include <cstring>

namespace Morvane::AppEngine
{

namespace
{

const CModelRootBuilder kModelRootModelBuilder;
const CParamBuilder kParamModelBuilder;
const CFormulaParamBuilder kFormulaParamModelBuilder;
const CParamAnimatorBuilder kParamAnimatorModelBuilder;
const CCurveBuilder kCurveModelBuilder;
const CFormulaCurveBuilder kFormulaCurveModelBuilder;
const CCurveFromParamOverTimeBuilder kCurveFromParamOverTimeModelBuilder;
const CCurveValueParamBuilder kCurveValueParamModelBuilder;
const CSurfaceBuilder kSurfaceModelBuilder;
const CFormulaSurfaceBuilder kFormulaSurfaceModelBuilder;
const CSurfaceFromCurveOverTimeBuilder kSurfaceFromCurveOverTimeModelBuilder;
const CSurfaceValueParamBuilder kSurfaceValueParamModelBuilder;
const CStringBuilder kStringModelBuilder;
const CPropertyBuilder kPropertyModelBuilder;
const CPropertySelectorBuilder kPropertySelectorModelBuilder;
const CPersistentObjectsBuilder kPersistentObjectsModelBuilder;
const CExposedObjectsBuilder kExposedObjectsModelBuilder;
const CRequiredObjectsBuilder kRequiredObjectsModelBuilder;
const CParamLinkBuilder kParamLinkModelBuilder;
const CParamConnectionBuilder kParamConnectionModelBuilder;
const CCurveLinkBuilder kCurveLinkModelBuilder;
const CSurfaceLinkBuilder kSurfaceLinkModelBuilder;
const CStringLinkBuilder kStringLinkModelBuilder;
const CPropertyLinkBuilder kPropertyLinkModelBuilder;
const CParamToStringLinkBuilder kParamToStringLinkModelBuilder;
const CParamAnimatedLinkBuilder kParamAnimatedLinkModelBuilder;
const CParamMultiLinkBuilder kParamMultiLinkModelBuilder;
const CCurveMultiLinkBuilder kCurveMultiLinkModelBuilder;
const CStringMultiLinkBuilder kStringMultiLinkModelBuilder;
const CFunctionInvokeActionBuilder kFunctionInvokeActionModelBuilder;
const CActionBuilder kActionModelBuilder;
const CActionTriggerBuilder kActionTriggerModelBuilder;
const CTimerBuilder kTimerModelBuilder;
const CCollectionBuilder kCollectionModelBuilder;
const CForEachBuilder kForEachModelBuilder;
const CGroupBuilder kGroupModelBuilder;
const CScriptBuilder kScriptModelBuilder;
const CScriptObjectClassBuilder kScriptObjectClassModelBuilder;

} // namespace

const std::vector<SSkinModelElementRow>& GetSkinModelElementTable()
{
    static const std::vector<SSkinModelElementRow> table = {
        {"MODEL", &kModelRootModelBuilder},
        // The skin's own values.
        {"PARAM", &kParamModelBuilder},
        {"FORMULA_PARAM", &kFormulaParamModelBuilder},
        {"PARAM_ANIMATOR", &kParamAnimatorModelBuilder},
        {"CURVE", &kCurveModelBuilder},
        {"FORMULA_CURVE", &kFormulaCurveModelBuilder},
        {"CURVE_FROM_PARAM_OVER_TIME", &kCurveFromParamOverTimeModelBuilder},
        {"CURVE_VALUE_PARAM", &kCurveValueParamModelBuilder},
        {"SURFACE", &kSurfaceModelBuilder},
        {"FORMULA_SURFACE", &kFormulaSurfaceModelBuilder},
        {"SURFACE_FROM_CURVE_OVER_TIME", &kSurfaceFromCurveOverTimeModelBuilder},
        {"SURFACE_VALUE_PARAM", &kSurfaceValueParamModelBuilder},
        {"STRING", &kStringModelBuilder},
        {"PROPERTY", &kPropertyModelBuilder},
        {"CONST_PROPERTY_SELECTOR", &kPropertySelectorModelBuilder},
        {"PERSISTENT_PARAMS", &kPersistentObjectsModelBuilder},
        {"PERSISTENT_OBJECTS", &kPersistentObjectsModelBuilder},
        {"EXPOSED_OBJECTS", &kExposedObjectsModelBuilder},
        // Known to the pre-parse only.
        {"REQUIRED_OBJECTS", &kRequiredObjectsModelBuilder},
        // The links and connections between them.
        {"PARAM_LINK", &kParamLinkModelBuilder},
        {"PARAM_CONNECTION", &kParamConnectionModelBuilder},
        {"CURVE_LINK", &kCurveLinkModelBuilder},
        {"SURFACE_LINK", &kSurfaceLinkModelBuilder},
        {"STRING_LINK", &kStringLinkModelBuilder},
        {"PROPERTY_LINK", &kPropertyLinkModelBuilder},
        {"PARAM_TO_STRING_LINK", &kParamToStringLinkModelBuilder},
        {"PARAM_ANIMATED_LINK", &kParamAnimatedLinkModelBuilder},
        {"PARAM_MULTI_LINK", &kParamMultiLinkModelBuilder},
        {"CURVE_MULTI_LINK", &kCurveMultiLinkModelBuilder},
        {"STRING_MULTI_LINK", &kStringMultiLinkModelBuilder},
        // Actions, timers, collections, groups and scripts.
        {"FUNCTION_INVOKE_ACTION", &kFunctionInvokeActionModelBuilder},
        {"ACTION", &kActionModelBuilder},
        {"ACTION_TRIGGER", &kActionTriggerModelBuilder},
        {"TIMER", &kTimerModelBuilder},
        {"COLLECTION", &kCollectionModelBuilder},
        {"FOREACH", &kForEachModelBuilder},
        {"GROUP", &kGroupModelBuilder},
        {"SCRIPT", &kScriptModelBuilder},
        {"SCRIPT_OBJECT_CLASS", &kScriptObjectClassModelBuilder},
    };
    return table;
}

const ISkinModelElementBuilder* FindSkinModelElementBuilder(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    for (const SSkinModelElementRow& row : GetSkinModelElementTable())
    {
        if (std::strcmp(row.name, name) == 0)
        {
            return row.builder;
        }
    }
    return nullptr;
}

} // namespace Morvane::AppEngine
