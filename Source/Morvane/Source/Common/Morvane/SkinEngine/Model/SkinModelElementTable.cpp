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

const ModelBuilders::CModelRootBuilder kModelRootModelBuilder;
const ModelBuilders::CParamBuilder kParamModelBuilder;
const ModelBuilders::CFormulaParamBuilder kFormulaParamModelBuilder;
const ModelBuilders::CParamAnimatorBuilder kParamAnimatorModelBuilder;
const ModelBuilders::CCurveBuilder kCurveModelBuilder;
const ModelBuilders::CFormulaCurveBuilder kFormulaCurveModelBuilder;
const ModelBuilders::CCurveFromParamOverTimeBuilder kCurveFromParamOverTimeModelBuilder;
const ModelBuilders::CCurveValueParamBuilder kCurveValueParamModelBuilder;
const ModelBuilders::CSurfaceBuilder kSurfaceModelBuilder;
const ModelBuilders::CFormulaSurfaceBuilder kFormulaSurfaceModelBuilder;
const ModelBuilders::CSurfaceFromCurveOverTimeBuilder kSurfaceFromCurveOverTimeModelBuilder;
const ModelBuilders::CSurfaceValueParamBuilder kSurfaceValueParamModelBuilder;
const ModelBuilders::CStringBuilder kStringModelBuilder;
const ModelBuilders::CPropertyBuilder kPropertyModelBuilder;
const ModelBuilders::CPropertySelectorBuilder kPropertySelectorModelBuilder;
const ModelBuilders::CPersistentObjectsBuilder kPersistentObjectsModelBuilder;
const ModelBuilders::CExposedObjectsBuilder kExposedObjectsModelBuilder;
const ModelBuilders::CRequiredObjectsBuilder kRequiredObjectsModelBuilder;
const ModelBuilders::CParamLinkBuilder kParamLinkModelBuilder;
const ModelBuilders::CParamConnectionBuilder kParamConnectionModelBuilder;
const ModelBuilders::CCurveLinkBuilder kCurveLinkModelBuilder;
const ModelBuilders::CSurfaceLinkBuilder kSurfaceLinkModelBuilder;
const ModelBuilders::CStringLinkBuilder kStringLinkModelBuilder;
const ModelBuilders::CPropertyLinkBuilder kPropertyLinkModelBuilder;
const ModelBuilders::CParamToStringLinkBuilder kParamToStringLinkModelBuilder;
const ModelBuilders::CParamAnimatedLinkBuilder kParamAnimatedLinkModelBuilder;
const ModelBuilders::CParamMultiLinkBuilder kParamMultiLinkModelBuilder;
const ModelBuilders::CCurveMultiLinkBuilder kCurveMultiLinkModelBuilder;
const ModelBuilders::CStringMultiLinkBuilder kStringMultiLinkModelBuilder;
const ModelBuilders::CFunctionInvokeActionBuilder kFunctionInvokeActionModelBuilder;
const ModelBuilders::CActionBuilder kActionModelBuilder;
const ModelBuilders::CActionTriggerBuilder kActionTriggerModelBuilder;
const ModelBuilders::CTimerBuilder kTimerModelBuilder;
const ModelBuilders::CCollectionBuilder kCollectionModelBuilder;
const ModelBuilders::CForEachBuilder kForEachModelBuilder;
const ModelBuilders::CGroupBuilder kGroupModelBuilder;
const ModelBuilders::CScriptBuilder kScriptModelBuilder;
const ModelBuilders::CScriptObjectClassBuilder kScriptObjectClassModelBuilder;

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
