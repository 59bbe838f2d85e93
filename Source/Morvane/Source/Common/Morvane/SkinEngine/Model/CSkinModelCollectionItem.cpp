/*
 * Gives a collection item a skin model of its own that borrows the parent's services, and
 * withdraws the item's objects from the parent when the item is disconnected or destroyed. The
 * builder makes an item first and then a factory that fills that item's model, both with a parent
 * model handed in by the caller.
 */
#include "Morvane/SkinEngine/Model/CSkinModelCollectionItem.h"

#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Widget/RemoveModelObjects.h"

namespace Morvane::AppEngine
{

namespace
{
// Lets the constructor fetch each service in its initializer list without a null check of its own:
// with a null parent, m_Model gets null for all three services.
template <class Value>
Value FromParent(ISkinModel* parent, Value (ISkinModel::*getter)() const)
{
    return parent != nullptr ? (parent->*getter)() : nullptr;
}
} // namespace

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel* parentModel)
    : m_ParentModel(parentModel),
      m_Model(FromParent(parentModel, &ISkinModel::GetTimerProvider),
              FromParent(parentModel, &ISkinModel::GetThreadInvoker),
              FromParent(parentModel, &ISkinModel::GetPropertyValueInitializer), nullptr)
{
}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
    if (m_Connected)
    {
        Disconnect();
    }
}

void CSkinModelCollectionItem::Disconnect()
{
    if (m_Connected && m_ParentModel != nullptr)
    {
        // The parent lists the item's objects under the item's own ids, without prefix.
        RemoveModelObjects(*m_ParentModel, m_Model);
    }
    // Must follow the removal above, which goes by the objects still in m_Model. The cleared flag
    // makes a second call, such as the destructor's, skip the parent.
    m_Connected = false;
    m_Model.RemoveAllObjects();
}

CSkinModelItemBuilder& CSkinModelItemBuilder::GetInstance()
{
    static CSkinModelItemBuilder builder;
    return builder;
}

ISkinCollectionItem* CSkinModelItemBuilder::NewModelItem(ISkinModel* parentModel)
{
    return new CSkinModelCollectionItem(parentModel);
}

ISkinModelItemBuild* CSkinModelItemBuilder::NewModelFactory(Core::IMessageLog& log, CSkinParser& parser,
                                                            ISkinCollectionItem& item,
                                                            ISkinModel* parentModel)
{
    auto* modelItem = dynamic_cast<CSkinModelCollectionItem*>(&item);
    if (modelItem == nullptr)
    {
        return nullptr;
    }
    return new CSkinModelFactory(&log, &parser, &modelItem->GetModel(), parentModel);
}

} // namespace Morvane::AppEngine
