#pragma once

#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Model/ISkinCollectionItemBuilders.h"

namespace Morvane::AppEngine
{

// One item of a collection in a skin's model section: a skin model of its own on the parent model's
// timers, thread invoker and initializer. The item's model factory publishes the item's objects in the
// parent as well; disconnecting the item takes them out of the parent again and empties its model.
// Used on the thread of the skin model.
class CSkinModelCollectionItem : public ISkinCollectionItem
{
public:
    // The parent is not owned and may be null; it must outlive the item.
    explicit CSkinModelCollectionItem(ISkinModel* parentModel);
    // Disconnects first when the collection did not.
    ~CSkinModelCollectionItem() override;

    void Disconnect() override;
    CSkinModel& GetModel() { return m_Model; }
    ISkinModel* GetParentModel() const { return m_ParentModel; }

private:
    ISkinModel* m_ParentModel;
    CSkinModel m_Model;
    bool m_Connected = true;
};

// Makes the items of model collections and the model factories that fill them. It has no state; every
// collection of every skin uses the one instance.
class CSkinModelItemBuilder : public ISkinModelItemBuilder
{
public:
    static CSkinModelItemBuilder& GetInstance();

    ISkinCollectionItem* NewModelItem(ISkinModel* parentModel) override;
    // Null for an item this builder did not make.
    ISkinModelItemBuild* NewModelFactory(Core::IMessageLog& log, CSkinParser& parser,
                                         ISkinCollectionItem& item, ISkinModel* parentModel) override;
};

} // namespace Morvane::AppEngine
