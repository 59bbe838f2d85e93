#pragma once

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/SkinEngine/UI/CSkinUIBuildState.h"
#include "Morvane/SkinEngine/Model/ISkinCollectionItem.h"

// What the item factories of skin collections need of the skin model factory, the skin UI element
// handler and the skin data: making an item with its own model or sub-skin, and the build steps of the
// factory or handler that fills it from the parser's elements. Those classes implement these
// interfaces; the item factories reach nothing else of them. Used on the thread of the skin model.

namespace Morvane::AppEngine
{

class CSkinParser;
class ISkinModel;
class ISkinUI;

// The model factory of one model item, its handlers registered on the item's parser.
class ISkinModelItemBuild
{
public:
    virtual bool SetUpModelRoot(const Containers::CNamedAttributes& attributes, bool preCompile) = 0;
    virtual bool BuildModel() = 0;
    virtual ~ISkinModelItemBuild() = default;
};

class ISkinModelItemBuilder
{
public:
    // A new item with its own skin model on the parent model's services; its objects appear in the
    // parent while it lives.
    virtual ISkinCollectionItem* NewModelItem(ISkinModel* parentModel) = 0;
    virtual ISkinModelItemBuild* NewModelFactory(Core::IMessageLog& log, CSkinParser& parser, ISkinCollectionItem& item,
                                                 ISkinModel* parentModel) = 0;
    virtual ~ISkinModelItemBuilder() = default;
};

// A widget item: a sub-skin registered with its parent skin while it lives.
class ISkinUICollectionItem : public ISkinCollectionItem
{
public:
    virtual void SetLoaded(bool loaded) = 0;
};

// The element handler of one widget item, its handlers registered on the item's parser.
class ISkinUIItemBuild
{
public:
    // Where the item's elements start: the layout cell current there, the insertion point, table row,
    // widget context and sibling order.
    virtual void SetRootState(const CSkinUIBuildState& state) = 0;
    virtual void SetShowOnBuild(bool show) = 0;
    // The root cell's layout is the caller's: the end of the build neither lays it out nor turns its
    // auto layout on.
    virtual void SetRootCellHeld(bool held) = 0;
    virtual bool SetUpRoot(const Containers::CNamedAttributes& attributes, bool preCompile) = 0;
    virtual bool EndBuild() = 0;
    // Where the item's elements ended, for the next item to continue from.
    virtual CSkinUIBuildState GetState() const = 0;
    virtual ~ISkinUIItemBuild() = default;
};

class ISkinUIItemBuilder
{
public:
    virtual ISkinUICollectionItem* NewWidgetItem(ISkinUI* parentSkin) = 0;
    virtual ISkinUIItemBuild* NewElementsHandler(Core::IMessageLog& log, CSkinParser& parser,
                                                 ISkinUICollectionItem& item, ISkinUI* parentSkin) = 0;
    virtual ~ISkinUIItemBuilder() = default;
};

} // namespace Morvane::AppEngine
