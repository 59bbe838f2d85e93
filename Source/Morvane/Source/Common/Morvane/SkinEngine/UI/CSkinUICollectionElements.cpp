// COLLECTION and FOREACH among a skin's widgets: the model factory's begin handlers record the content
// and make the collection; the end binds the recorded content to a widget item factory, so that each
// item builds its widgets where the element stands, one item after the other.

#include "Morvane/SkinEngine/Model/CSkinCollectionItemFactories.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Morvane/SkinEngine/UI/CSkinUIItemElementsHandler.h"
#include "Morvane/SkinEngine/Parser/CTemplateParser.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"

#include <memory>

namespace Morvane::AppEngine
{

CSkinUIItemElementsHandler::CSkinUIItemElementsHandler(Core::IMessageLog& log, CSkinParser& parser, ISkinUI& itemSkin,
                                                       ISkinUI* parentSkin, GUI::IResourcesManager* resources)
    : m_Handler(&log, &parser, &itemSkin, resources, parentSkin)
{
}

bool CSkinUIElementsHandler::BeginCollection(const Attributes& attributes)
{
    return m_Context.GetModelFactory().BuildCollection(attributes);
}

bool CSkinUIElementsHandler::BeginForEach(const Attributes& attributes)
{
    return m_Context.GetModelFactory().BuildForEach(attributes);
}

bool CSkinUIElementsHandler::EndCollection()
{
    return BindCollectionItems(false);
}

bool CSkinUIElementsHandler::EndForEach()
{
    return BindCollectionItems(true);
}

bool CSkinUIElementsHandler::BindCollectionItems(bool forEach)
{
    IParsedTemplate* recorded = m_Context.GetParser()->EndContentRecording(nullptr);
    // An element without children recorded nothing to build.
    if (const auto* root = dynamic_cast<const CTemplateRootNode*>(recorded); root != nullptr && root->GetChildren().empty())
    {
        delete recorded;
        recorded = nullptr;
    }
    if (recorded == nullptr)
    {
        return true;
    }
    if (m_Context.GetItemBuilder() == nullptr)
    {
        delete recorded;
        LogError("Cannot build the items of a collection: no item builder");
        return false;
    }
    // Items of an item's collection belong to the skin that holds the outer collection.
    ISkinUI* enclosing = m_Context.GetParentSkinUI() != nullptr ? m_Context.GetParentSkinUI() : m_Context.GetSkinUI();
    // Only the paths travel to the items: the recording has resolved the variables and templates.
    const std::unique_ptr<CSkinParser::CPublicState> state(
        m_Context.GetParser()->CreatePublicState(CSkinParser::CPublicState::kPaths));
    auto* factory = new CSkinUICollectionItemFactory(*m_Context.GetItemBuilder(), enclosing, recorded,
                                                     m_Context.GetSkinUI()->GetGUIThreadInvoker(), GetCurrentState(), *state);
    // The pending collection takes the factory and builds the items its count asks for; with none
    // (its begin failed) the factory goes at once.
    return forEach ? m_Context.GetModelFactory().SetForEachItemFactory(factory) : m_Context.GetModelFactory().SetCollectionItemFactory(factory);
}

} // namespace Morvane::AppEngine
