#pragma once

#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/CSkinUIBuildContext.h"

#include <list>
#include <memory>
#include <vector>

// The factory of a skin build's UI vocabulary: it owns the build context (and with it the skin's model
// factory), registers with the skin parser one command per row of the element table, each forwarding to
// the element's builder with the context, and adds the custom element types. The pre-parse pass
// registers the builders' pre-parse steps instead, which only mark the identifiers the elements name.
//
// Threads: used by the one thread that loads the skin or builds the collection item; it holds no lock.

namespace Morvane::GUI
{
class IResourcesManager;
} // namespace Morvane::GUI

namespace Morvane::DataModel::GUIWidgets
{
class ICustomWidgetFactory;
}

namespace Morvane::AppEngine
{

class CCustomWidgetParser;
class ISkinUI;
class ISkinUIElementBuilder;
class ISkinUIItemBuilder;
class ISubSkinFactory;

class CSkinUIElementsHandler
{
public:
    using CHandlerState = CSkinUIBuildState;

    static constexpr const char* kRootElement = "SKIN";
    static constexpr const char* kPixelScaleFactor = CSkinUIBuildContext::kPixelScaleFactor;

    // The names of the action types the handler registers with its model factory, in order.
    static const std::vector<const char*>& GetActionTypeNames();

    // Nothing is owned; the log, parser and skin UI must outlive the handler. A parent skin UI is given
    // when the handler builds one collection item of that skin.
    CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                           GUI::IResourcesManager* resources, ISkinUI* parentSkinUI);
    CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
    CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;
    ~CSkinUIElementsHandler();

    // Empties every stack and list that points into a built skin, so that a handler reused after an
    // unload holds no pointer into freed objects; the root state, the custom types and the tooltip
    // font stay.
    void Reset() { m_Context.Reset(); }
    void RegisterElementHandlers();
    void RegisterPreParseHandlers();
    // Registers (or replaces) an element's builder, which must outlive the parser's registration.
    void RegisterElement(const char* name, const ISkinUIElementBuilder& builder);
    // Any begin and end command, owned by the parser.
    void RegisterElement(const char* name, CSkinParser::BeginHandler* begin, CSkinParser::EndHandler* end);
    // Takes effect with the next registration of the handlers. Always true.
    bool AddCustomElementType(const char* name, CSkinParser::BeginHandler* parser, bool owned);
    // An element type whose elements are custom widgets of the factory (owned when owned is set);
    // registered after the built-in types, in the build and in the pre-parse pass, with the next
    // registration of the handlers. Always true.
    bool AddCustomElementType(const char* name, DataModel::GUIWidgets::ICustomWidgetFactory* factory,
                              bool owned);

    // The build state, which every builder shares.
    CSkinUIBuildContext& GetContext() { return m_Context; }
    const CSkinUIBuildContext& GetContext() const { return m_Context; }
    void SetRootState(const CHandlerState& state) { m_Context.SetRootState(state); }
    const CHandlerState& GetRootState() const { return m_Context.GetRootState(); }
    CHandlerState GetState() const { return m_Context.GetState(); }
    CHandlerState GetCurrentState() const { return m_Context.GetCurrentState(); }
    void SetShowOnBuild(bool show) { m_Context.EndOptions().m_ShowOnBuild = show; }
    // With the root cell held, EndBuild leaves its layout and auto layout alone: the owner of the cell
    // lays it out once when its whole batch of builds is done (a collection adding many items).
    void SetRootCellHeld(bool held) { m_Context.EndOptions().m_RootCellHeld = held; }
    void SetSubSkinFactory(ISubSkinFactory* factory) { m_Context.SetSubSkinFactory(factory); }
    ISubSkinFactory* GetSubSkinFactory() const { return m_Context.GetSubSkinFactory(); }
    // Makes the widget items of the skin's collections; not owned, and it must outlive the skin.
    void SetItemBuilder(ISkinUIItemBuilder* builder) { m_Context.SetItemBuilder(builder); }
    ISkinUIItemBuilder* GetItemBuilder() const { return m_Context.GetItemBuilder(); }
    CSkinModelFactory& GetModelFactory() { return m_Context.GetModelFactory(); }
    ISkinUI* GetSkinUI() const { return m_Context.GetSkinUI(); }

private:
    // A begin handler of its own (the element builders' and the tests'), or a custom widget type.
    struct SCustomType
    {
        Core::CCharString m_Name;
        CSkinParser::BeginHandler* m_Parser;
        bool m_Owned;
        std::unique_ptr<CCustomWidgetParser> m_Widgets;
    };

    CSkinUIBuildContext m_Context;
    std::list<SCustomType> m_CustomTypes;
};

} // namespace Morvane::AppEngine
