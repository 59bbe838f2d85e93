#pragma once

#include "Morvane/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Morvane/SkinEngine/UI/ElementSteps.h"
#include "Morvane/SkinEngine/Model/ISkinCollectionItemBuilders.h"

// The elements handler of one widget item of a skin collection, in the form the item factory drives:
// the item builder of the skin data makes one for each item it builds, on the item's own parser, log
// and skin UI, with the enclosing skin as parent, and may configure the handler (sub-skin factory,
// item builder for nested collections) before the build. Lives only while its item is built.
//
// Threads: the thread of the skin model, which builds the items.

namespace Morvane::AppEngine
{

class CSkinUIItemElementsHandler : public ISkinUIItemBuild
{
public:
    // Nothing is owned; all must outlive the handler.
    CSkinUIItemElementsHandler(Core::IMessageLog& log, CSkinParser& parser, ISkinUI& itemSkin, ISkinUI* parentSkin,
                               GUI::IResourcesManager* resources);

    void SetRootState(const CSkinUIBuildState& state) override { m_Handler.SetRootState(state); }
    void SetShowOnBuild(bool show) override { m_Handler.SetShowOnBuild(show); }
    void SetRootCellHeld(bool held) override { m_Handler.SetRootCellHeld(held); }
    // The item has no SKIN element: its model root stands for one.
    bool SetUpRoot(const Containers::CNamedAttributes& attributes, bool preCompile) override
    {
        return AppEngine::BeginModelRoot(m_Handler.GetContext(), attributes, preCompile);
    }
    bool EndBuild() override { return AppEngine::EndBuild(m_Handler.GetContext()); }
    CSkinUIBuildState GetState() const override { return m_Handler.GetState(); }

    CSkinUIElementsHandler& GetHandler() { return m_Handler; }

private:
    CSkinUIElementsHandler m_Handler;
};

} // namespace Morvane::AppEngine
