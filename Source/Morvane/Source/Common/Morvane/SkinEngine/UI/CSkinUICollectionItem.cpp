/*
 * Ties one collection item's skin data to the skin around it and undoes that tie again. The
 * constructor registers the data as a capture of the parent skin, and Disconnect, which the
 * destructor also runs, takes it back before shutting the item down. The builder makes such items
 * and the handlers that fill them, passing itself on for collections nested inside.
 */
#include "Morvane/SkinEngine/UI/CSkinUICollectionItem.h"

#include "Morvane/SkinEngine/UI/CSkinUIItemElementsHandler.h"
#include "Morvane/SkinEngine/Widget/RemoveModelObjects.h"

namespace Morvane::AppEngine
{

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI& parentSkin)
    : m_SkinData(parentSkin.GetModel().GetTimerProvider(), parentSkin.GetModel().GetThreadInvoker(),
                 &parentSkin, parentSkin.GetModel().GetPropertyValueInitializer(), nullptr),
      m_ParentSkin(parentSkin)
{
    m_ParentSkin.AddCapture(&m_SkinData);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
    Disconnect();
}

// May run twice, from the collection and then from the destructor: m_Connected limits the parent's
// part to the first call, while the two calls on the skin data repeat.
void CSkinUICollectionItem::Disconnect()
{
    if (m_Connected)
    {
        m_ParentSkin.RemoveCapture(&m_SkinData);
        // The parent lists the item's objects under the item's own ids.
        RemoveModelObjects(m_ParentSkin.GetModel(), m_SkinData.GetSkinModel());
        m_Connected = false;
    }
    m_SkinData.Disconnect();
    // The collection may keep the item a little longer than its place in the layout.
    m_SkinData.ReleaseLayout();
}

ISkinUICollectionItem* CSkinUIItemBuilder::NewWidgetItem(ISkinUI* parentSkin)
{
    return parentSkin != nullptr ? new CSkinUICollectionItem(*parentSkin) : nullptr;
}

ISkinUIItemBuild* CSkinUIItemBuilder::NewElementsHandler(Core::IMessageLog& log, CSkinParser& parser,
                                                         ISkinUICollectionItem& item, ISkinUI* parentSkin)
{
    auto* widgetItem = dynamic_cast<CSkinUICollectionItem*>(&item);
    if (widgetItem == nullptr)
    {
        return nullptr;
    }
    auto* build =
        new CSkinUIItemElementsHandler(log, parser, widgetItem->GetSkinData(), parentSkin, m_Resources);
    build->GetHandler().SetItemBuilder(this);
    build->GetHandler().SetSubSkinFactory(m_SubSkins);
    return build;
}

} // namespace Morvane::AppEngine
