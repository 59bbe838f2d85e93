// COLLECTION and FOREACH among a skin's widgets: the model factory's begin handlers record the content
// and make the collection; the end binds the recorded content to a widget item factory, so that each
// item builds its widgets where the element stands, one item after the other.

#include "Morvane/SkinEngine/UI/Builders/CollectionBuilders.h"
#include "Morvane/SkinEngine/Model/CSkinCollectionItemFactories.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/Parser/CTemplateParser.h"
#include "Morvane/SkinEngine/UI/CSkinUIItemElementsHandler.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include <memory>

namespace Morvane::AppEngine
{

CSkinUIItemElementsHandler::CSkinUIItemElementsHandler(Core::IMessageLog& log, CSkinParser& parser,
                                                       ISkinUI& itemSkin, ISkinUI* parentSkin,
                                                       GUI::IResourcesManager* resources)
    : m_Handler(&log, &parser, &itemSkin, resources, parentSkin)
{
}

} // namespace Morvane::AppEngine

namespace Morvane::AppEngine::UIBuilders
{

namespace
{
using Attributes = Containers::IConstNamedAttributes;
} // namespace

bool CCollectionBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    return build.GetModelFactory().BuildCollection(attributes);
}

bool CForEachBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    return build.GetModelFactory().BuildForEach(attributes);
}

bool EndCollection(CSkinUIBuildContext& build)
{
    return BindCollectionItems(build, false);
}

bool EndForEach(CSkinUIBuildContext& build)
{
    return BindCollectionItems(build, true);
}

bool BindCollectionItems(CSkinUIBuildContext& build, bool forEach)
{
    IParsedTemplate* recorded = build.GetParser()->EndContentRecording(nullptr);
    // An element without children recorded nothing to build.
    if (const auto* root = dynamic_cast<const CTemplateRootNode*>(recorded);
        root != nullptr && root->GetChildren().empty())
    {
        delete recorded;
        recorded = nullptr;
    }
    if (recorded == nullptr)
    {
        return true;
    }
    if (build.GetItemBuilder() == nullptr)
    {
        delete recorded;
        build.LogError("Cannot build the items of a collection: no item builder");
        return false;
    }
    // Items of an item's collection belong to the skin that holds the outer collection.
    ISkinUI* enclosing = build.GetParentSkinUI() != nullptr ? build.GetParentSkinUI() : build.GetSkinUI();
    // Only the paths travel to the items: the recording has resolved the variables and templates.
    const std::unique_ptr<CSkinParser::CPublicState> state(
        build.GetParser()->CreatePublicState(CSkinParser::CPublicState::kPaths));
    auto* factory = new CSkinUICollectionItemFactory(*build.GetItemBuilder(), enclosing, recorded,
                                                     build.GetSkinUI()->GetGUIThreadInvoker(),
                                                     build.GetCurrentState(), *state);
    // The pending collection takes the factory and builds the items its count asks for; with none
    // (its begin failed) the factory goes at once.
    return forEach ? build.GetModelFactory().SetForEachItemFactory(factory)
                   : build.GetModelFactory().SetCollectionItemFactory(factory);
}

} // namespace Morvane::AppEngine::UIBuilders
