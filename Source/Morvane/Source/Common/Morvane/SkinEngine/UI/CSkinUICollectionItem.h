#pragma once

#include "Morvane/SkinEngine/Widget/CGUISkinData.h"
#include "Morvane/SkinEngine/Model/ISkinCollectionItemBuilders.h"

namespace Morvane::GUI
{
class IResourcesManager;
}

namespace Morvane::AppEngine
{

class ISubSkinFactory;

// One widget item of a skin collection: a skin data of its own, nested in the skin that holds the
// collection, whose gestures count as that skin's while the item lives. GUI thread.
class CSkinUICollectionItem : public ISkinUICollectionItem
{
public:
    // The parent skin must outlive the item.
    explicit CSkinUICollectionItem(ISkinUI& parentSkin);
    CSkinUICollectionItem(const CSkinUICollectionItem&) = delete;
    CSkinUICollectionItem& operator=(const CSkinUICollectionItem&) = delete;
    // Disconnects first when the collection did not.
    ~CSkinUICollectionItem() override;

    void SetLoaded(bool loaded) override { m_SkinData.SetOpenFlag(loaded); }
    // Leaves the parent's gestures, takes the item's objects out of the parent's model, disconnects the
    // item's skin data and takes its cells and rows out of the enclosing layout.
    void Disconnect() override;
    CGUISkinData& GetSkinData() { return m_SkinData; }

private:
    CGUISkinData m_SkinData;
    ISkinUI& m_ParentSkin;
    bool m_Connected = true;
};

// Makes the widget items of the collections of one skin and the element handlers that fill them, on
// the skin's resources, with the sub-skin factory the skin gives and this builder for the collections
// inside items.
class CSkinUIItemBuilder : public ISkinUIItemBuilder
{
public:
    // Not owned; either may be null (no sub-skins in the items without a factory).
    explicit CSkinUIItemBuilder(GUI::IResourcesManager* resources, ISubSkinFactory* subSkins = nullptr)
        : m_Resources(resources), m_SubSkins(subSkins)
    {
    }

    // None without a parent skin.
    ISkinUICollectionItem* NewWidgetItem(ISkinUI* parentSkin) override;
    // Null for an item this builder did not make.
    ISkinUIItemBuild* NewElementsHandler(Core::IMessageLog& log, CSkinParser& parser,
                                         ISkinUICollectionItem& item, ISkinUI* parentSkin) override;

private:
    GUI::IResourcesManager* m_Resources;
    ISubSkinFactory* m_SubSkins;
};

} // namespace Morvane::AppEngine
