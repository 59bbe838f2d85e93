#pragma once

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Containers/ICount.h"
#include "Morvane/Core/IDisconnect.h"

namespace Morvane::AppEngine
{

// One item of a skin collection: a sub-model or sub-skin built from the collection's recorded content.
// Disconnect detaches it from what it listens to and takes its objects out of the parent skin; the
// collection always disconnects an item before it destroys it.
class ISkinCollectionItem : public virtual Core::IDisconnect
{
public:
    ~ISkinCollectionItem() override = default;
};

// Creates, keeps and destroys the items of one collection in numbered slots 0..n-1. The collection owns
// its factory and drives it: BeginResize before the items change (a positive delta adds empty slots at
// the end), the items built or destroyed in rising slot order, EndResize after (a negative delta removes
// slots from the end). The item attributes belong to the caller and are read only during the call.
// Used on the thread of the skin model.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount
{
public:
    ~ISkinCollectionItemFactory() override = default;
    virtual void BeginResize(int delta) = 0;
    // True when the item was built without errors; the item is stored in every case.
    virtual bool CreateItem(int index, const Containers::CNamedAttributes& attributes) = 0;
    // The same, for the sample item built ahead of the model's first use.
    virtual bool PreCompileItem(int index, const Containers::CNamedAttributes& attributes) = 0;
    virtual void DestroyItem(int index) = 0;
    virtual ISkinCollectionItem* GetItem(int index) = 0;
    virtual void EndResize(int delta) = 0;
};

} // namespace Morvane::AppEngine
