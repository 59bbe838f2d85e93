/*
 * Gathers the identifiers an element's attributes name and hands them to the model factory,
 * without building a cell or widget for the element. CollectElement marks the single identifiers
 * first, then follows the kind to CollectDragDrop, to CollectSubSkin or to a few attributes of
 * that kind. CollectSubSkin goes one level down: it pre-parses a temporary sub-skin and passes on
 * the identifiers that one refers to. Failure comes only from the sub-skin path; the other kinds
 * answer true.
 */
#include "Morvane/SkinEngine/UI/PreParse.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/Builders/WidgetBuilders.h"
#include "Morvane/SkinEngine/UI/Builders/WindowBuilders.h"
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

void CollectDragDrop(CSkinUIBuildContext& build, const Attributes& attributes)
{
    auto list = [&](const char* name)
    {
        if (const char* text = attributes.GetValue(name))
        {
            build.GetModelFactory().AddIdList(text);
        }
    };
    list("drag_source_ids");
    // The dropped-file strings and the alive parameter count only for a drop target: without
    // "drop_target_ids" they are not marked, even when the element has
    // "dropped_file_path_string_ids".
    if (attributes.GetValue("drop_target_ids") != nullptr)
    {
        list("drop_target_ids");
        build.GetModelFactory().GetReferencedIds().AddId(CSkinModelFactory::kAliveId);
        list("dropped_file_name_string_ids");
        list("dropped_file_path_string_ids");
    }
}

bool CollectElement(CSkinUIBuildContext& build, const Attributes& attributes,
                    std::initializer_list<const char*> ids, ECollect kind)
{
    for (const char* name : ids)
    {
        build.GetModelFactory().AddReferencedId(attributes, name);
    }
    switch (kind)
    {
        case ECollect::kIdsOnly:
            return true;
        case ECollect::kIdsThenDragDrop:
            CollectDragDrop(build, attributes);
            return true;
        case ECollect::kRequiresThenDragDrop:
        case ECollect::kRequiresOnly:
            if (const char* text = attributes.GetValue("requires"))
            {
                build.GetModelFactory().AddIdList(text);
            }
            // kRequiresOnly shares this case up to here and leaves out the drag and drop lists.
            if (kind == ECollect::kRequiresThenDragDrop)
            {
                CollectDragDrop(build, attributes);
            }
            return true;
        case ECollect::kMenuItem:
            CollectDragDrop(build, attributes);
            build.GetModelFactory().AddReferencedId(attributes, "checked_param_id");
            return true;
        case ECollect::kView3D:
        {
            const char* id = attributes.GetValue("id");
            // The six names are built on the element's own id, so an empty one marks nothing. With
            // the id "cam" they run from "cam.transform.tx" to "cam.transform.rz".
            if (id != nullptr && *id != 0 && Equals(attributes.GetValue("persistent_viewpoint"), "true"))
            {
                for (const char* part : {"tx", "ty", "tz", "rx", "ry", "rz"})
                {
                    Core::CCharString name(id);
                    name.Append(".transform.");
                    name.Append(part);
                    build.GetModelFactory().GetReferencedIds().AddId(name);
                }
            }
            CollectDragDrop(build, attributes);
            return true;
        }
        case ECollect::kSubSkin:
            return CollectSubSkin(build, attributes);
        case ECollect::kSubSkinWindow:
        {
            // The sub-skin is the window's content, which has the content's attributes.
            Containers::CNamedAttributes content;
            UIBuilders::MakeWindowContentAttributes(attributes, false, content);
            return CollectSubSkin(build, content);
        }
    }
    return true;
}

bool CollectSubSkin(CSkinUIBuildContext& build, const Attributes& attributes)
{
    // Done before anything can fail or return early, so the element's own lists are marked even
    // when it names no sub-skin.
    CollectDragDrop(build, attributes);
    const char* src = attributes.GetValue("src");
    const char* inner = attributes.GetValue("innerQSML");
    const bool hasFile = src != nullptr && *src != 0;
    // An empty "src" counts as absent, and with no inner text either there is nothing to
    // pre-parse, which is a success. When both are given, the file wins.
    if (!hasFile && (inner == nullptr || *inner == 0))
    {
        return true;
    }
    if (build.GetSubSkinFactory() == nullptr)
    {
        build.LogError("Cannot pre-parse a sub-skin: no sub-skin factory");
        return false;
    }
    const int flags = UIBuilders::ReadSubSkinImportFlags(attributes);
    ISkinUI* enclosing = build.GetParentSkinUI() != nullptr ? build.GetParentSkinUI() : build.GetSkinUI();
    // The sub-skin lives only until this function returns, so what it refers to has to reach the
    // factory's set before then. In a nested build it is created under the parent skin UI, not
    // under the one being built.
    const std::unique_ptr<ISubSkin> subSkin(build.GetSubSkinFactory()->CreateSubSkin(
        enclosing, build.GetResourcesManager(), build.GetCurrentState(), *build.GetParser(), flags));
    if (subSkin == nullptr)
    {
        return false;
    }
    subSkin->SetRootPath(attributes.GetValue("root_path"));
    const bool ok = hasFile ? subSkin->PreParseFile(src, build.GetMessageLog())
                            : subSkin->PreParseText(inner, build.GetMessageLog());
    // After a failed pre-parse none of the sub-skin's identifiers are passed on.
    if (ok)
    {
        const char* modelName = build.GetModelFactory().GetTargetModel()->GetName();
        subSkin->GetReferencedIds().ForEachId(&build.GetModelFactory().GetReferencedIds(),
                                              modelName != nullptr && *modelName != 0 ? modelName : nullptr,
                                              nullptr);
    }
    return ok;
}

} // namespace Morvane::AppEngine
