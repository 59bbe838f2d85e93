#pragma once

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Graphics/RGBColor.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/UI/CSkinUIBuildState.h"

#include <deque>
#include <list>
#include <memory>

// The state a skin build shares between its element builders: the services of the build (parser,
// log, resources, the skin UI and its model factory) and what nested elements inherit from the ones
// around them: the cell that receives new cells, where new widgets go, the current table, 3D object,
// menu and open list, and the style stacks (font, text colour, escapement). The elements handler owns
// one and hands it to every builder; a builder keeps nothing between elements except through it.
//
// Threads: used by the one thread that loads the skin or builds the collection item; it holds no lock.

namespace Morvane::GUI
{
class IResourcesManager;
} // namespace Morvane::GUI

namespace Morvane::Graphics
{
class CFont;
} // namespace Morvane::Graphics

namespace Morvane::Layout
{
class CTableLayoutCell;
class IGroupLayoutCell;
class ILayoutCell;
} // namespace Morvane::Layout

namespace Morvane::AppEngine
{

class CMenuItemConnect;
class CSkinParser;
class ISkinUI;
class ISkinUIItemBuilder;
class ISkinWidgetOpenList;
class ISubSkinFactory;

// The style stacks: the font record, text colour and escapement each element pushes.
class CSkinUIStyleStack
{
public:
    void Push(const SFontRecord& font, Graphics::RGBColor textColor, double escapement);
    // Pops the font, the escapement and the text colour, each when there is one.
    void Pop();
    void Clear();
    // The tops of the stacks, else the root state's.
    const SFontRecord& GetTopFont(const CSkinUIBuildState& root) const;
    Graphics::RGBColor GetTopTextColor(const CSkinUIBuildState& root) const;
    double GetTopFontEscapement(const CSkinUIBuildState& root) const;
    std::size_t GetDepth() const { return m_Fonts.size(); }

private:
    std::deque<SFontRecord> m_Fonts;
    std::deque<double> m_Escapements;
    std::deque<Graphics::RGBColor> m_TextColors;
};

// The open 3D objects, and per open 3D element (VIEW_3D and the 3D objects) whether its begin pushed
// one, so that its end pops exactly that.
class CSkinUI3DStack
{
public:
    void Clear();
    void Push(DataModel::GUIWidgets::I3DObject* object) { m_Objects.push_back(object); }
    // Records whether the element being begun pushed an object; a pushed one is the last closed none.
    void RecordBegun(bool pushed);
    // Pops the record of the element ending and, when it pushed one, the object, which becomes the
    // one closed last.
    void End();
    DataModel::GUIWidgets::I3DObject* GetTop(const CSkinUIBuildState& root) const;
    std::size_t GetDepth() const { return m_Objects.size(); }
    DataModel::GUIWidgets::I3DObject* GetLastClosed() const { return m_LastClosed; }
    void SetLastClosed(DataModel::GUIWidgets::I3DObject* object) { m_LastClosed = object; }

private:
    std::deque<DataModel::GUIWidgets::I3DObject*> m_Objects;
    std::deque<bool> m_Pushed;
    DataModel::GUIWidgets::I3DObject* m_LastClosed = nullptr;
};

// The menu under construction, its open entries (innermost last; their commands belong to the model
// factory) and, per open POPUP_MENU, whether it became the menu under construction.
class CSkinUIMenuStack
{
public:
    void Clear();
    ::CPopupMenuWidget* GetCurrentPopupMenu() const { return m_CurrentPopupMenu; }
    void SetCurrentPopupMenu(::CPopupMenuWidget* menu) { m_CurrentPopupMenu = menu; }
    std::deque<CMenuItemConnect*>& Items() { return m_Items; }
    std::deque<bool>& PopupMenusBegun() { return m_PopupMenusBegun; }

private:
    ::CPopupMenuWidget* m_CurrentPopupMenu = nullptr;
    std::deque<CMenuItemConnect*> m_Items;
    std::deque<bool> m_PopupMenusBegun;
};

class CSkinUIBuildContext
{
public:
    using Attributes = Containers::IConstNamedAttributes;

    // What one begin pushed, so that its end pops exactly that (a begin that stopped early pushed
    // nothing, and its end must leave the enclosing element's cell and context alone).
    struct SPushed
    {
        bool m_Style = false;
        bool m_Cell = false;
        bool m_Context = false;
    };

    static constexpr const char* kPixelScaleFactor = "PIXEL_SCALE_FACTOR";

    // Nothing is owned but the model factory; the log, parser and skin UI must outlive the context. A
    // parent skin UI is given when the build makes one collection item of that skin.
    CSkinUIBuildContext(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                        GUI::IResourcesManager* resources, ISkinUI* parentSkinUI);
    CSkinUIBuildContext(const CSkinUIBuildContext&) = delete;
    CSkinUIBuildContext& operator=(const CSkinUIBuildContext&) = delete;
    ~CSkinUIBuildContext();

    // Empties every stack and list that points into a built skin, so that a context reused after an
    // unload holds no pointer into freed objects; the root state and the tooltip font stay.
    void Reset();

    CSkinModelFactory& GetModelFactory() { return m_ModelFactory; }
    ISkinUI* GetSkinUI() const { return m_SkinUI; }
    ISkinUI* GetParentSkinUI() const { return m_ParentSkinUI; }
    CSkinParser* GetParser() const { return m_Parser; }
    Core::IMessageLog* GetMessageLog() const { return m_Log; }
    GUI::IResourcesManager* GetResourcesManager() const { return m_Resources; }
    bool IsBuildingItem() const { return m_ParentSkinUI != nullptr; }
    void SetSubSkinFactory(ISubSkinFactory* factory) { m_SubSkinFactory = factory; }
    ISubSkinFactory* GetSubSkinFactory() const { return m_SubSkinFactory; }
    void SetItemBuilder(ISkinUIItemBuilder* builder) { m_ItemBuilder = builder; }
    ISkinUIItemBuilder* GetItemBuilder() const { return m_ItemBuilder; }
    // How the end of the build shows what it built.
    struct SEndOptions
    {
        // Whether the root cell and the windows are shown, or keep the shown state they have.
        bool m_ShowOnBuild = true;
        // Whether the root cell's layout is left to its owner (a collection adding many items).
        bool m_RootCellHeld = false;
    };
    SEndOptions& EndOptions() { return m_EndOptions; }
    void LogError(const char* text) const;
    void LogWarning(const Core::CCharString& text) const;

    // The state the build starts from (its cells, widget context, open list and style), what a
    // sub-skin or collection item continues from (GetState), and where the build stands now
    // (GetCurrentState).
    void SetRootState(const CSkinUIBuildState& state);
    const CSkinUIBuildState& GetRootState() const { return m_RootState; }
    CSkinUIBuildState GetState() const;
    CSkinUIBuildState GetCurrentState() const;
    // Makes the cell the root cell (in a default state with the light mode given), without touching
    // the stacks: the SKIN element's own cell, once the root widget is attached.
    void SetRootCell(Layout::IGroupLayoutCell* cell, bool lightMode);

    void PushCell(Layout::IGroupLayoutCell* cell) { m_Cells.push_back(cell); }
    void PopCell();
    Layout::IGroupLayoutCell* GetTopCell() const;
    std::size_t GetCellDepth() const { return m_Cells.size(); }
    std::deque<Layout::CTableLayoutCell*>& Tables() { return m_Tables; }

    void PushWidgetContext(const SWidgetContext& context, const SSiblingRecord& sibling);
    void PopWidgetContext();
    SSiblingRecord& GetCurrentSlot();
    const SWidgetContext& GetCurrentContext() const;
    std::size_t GetContextDepth() const { return m_Contexts.size(); }
    // A copy of the current sibling record with the last light (and, for native contexts, the last
    // native) widget cleared, for the context a new widget opens.
    SSiblingRecord NewSiblingRecord(bool clearNative);

    void PushOpenList(ISkinWidgetOpenList* list) { m_OpenLists.push_back(list); }
    void PopOpenList();
    // The open list new open commands go to: the top of the stack, else the root state's, else the
    // skin's own.
    ISkinWidgetOpenList& GetCurrentOpenList();
    std::size_t GetOpenListDepth() const { return m_OpenLists.size(); }
    // Owned until the end of the build runs them.
    void AddPostOpenCommand(Core::TIReturnCommand<bool>* command);
    std::list<Core::TIReturnCommand<bool>*>& PostOpenCommands() { return m_PostOpenCommands; }
    void AddWindowToShow(Layout::ILayoutCell* cell);
    std::list<Layout::ILayoutCell*>& WindowsToShow() { return m_WindowsToShow; }

    void RecordPushed(const SPushed& pushed) { m_Pushed.push_back(pushed); }
    // Adds to the record of the element being begun what it pushed after recording.
    void MarkPushed(bool cell, bool context);
    // Takes the record of the element ending; false when there is none.
    bool TakePushed(SPushed& pushed);

    double GetElementScaling() const { return m_ElementScaling; }
    void SetElementScaling(double scaling) { m_ElementScaling = scaling; }
    // The element scaling times the top cell's effective scaling, or the skin's zoom without a cell.
    double GetCurrentScale() const;
    // Defines PIXEL_SCALE_FACTOR for the parser at the current scale.
    void DefinePixelScaleFactor();
    // "%.20g" in the classic locale: 1.1 gives "1.1000000000000000888".
    static void FormatScaleFactor(double value, Core::CCharString& out);
    CSkinUIStyleStack& Style() { return m_Style; }
    const SFontRecord& GetTopFont() const { return m_Style.GetTopFont(m_RootState); }
    Graphics::RGBColor GetTopTextColor() const { return m_Style.GetTopTextColor(m_RootState); }
    double GetTopFontEscapement() const { return m_Style.GetTopFontEscapement(m_RootState); }
    // Made on first use; every tooltip starts from it. Kept across unloads.
    std::shared_ptr<Graphics::CFont>& TooltipFont() { return m_TooltipFont; }

    CSkinUI3DStack& Objects3D() { return m_Objects3D; }
    // The open 3D object: the top of the 3D-object stack, else the root state's.
    DataModel::GUIWidgets::I3DObject* GetCurrent3DObject() const { return m_Objects3D.GetTop(m_RootState); }
    CSkinUIMenuStack& Menus() { return m_Menus; }

private:
    double m_ElementScaling = 1.0;
    CSkinParser* m_Parser;
    Core::IMessageLog* m_Log;
    GUI::IResourcesManager* m_Resources;
    CSkinModelFactory m_ModelFactory;
    ISkinUI* m_SkinUI;
    ISkinUI* m_ParentSkinUI;
    ISubSkinFactory* m_SubSkinFactory = nullptr;
    ISkinUIItemBuilder* m_ItemBuilder = nullptr;
    SEndOptions m_EndOptions;
    CSkinUIBuildState m_RootState;
    std::deque<Layout::IGroupLayoutCell*> m_Cells;
    std::deque<Layout::CTableLayoutCell*> m_Tables;
    std::deque<SWidgetContext> m_Contexts;
    std::deque<SSiblingRecord> m_Siblings;
    std::deque<ISkinWidgetOpenList*> m_OpenLists;
    std::deque<SPushed> m_Pushed;
    CSkinUIStyleStack m_Style;
    CSkinUI3DStack m_Objects3D;
    CSkinUIMenuStack m_Menus;
    std::list<Core::TIReturnCommand<bool>*> m_PostOpenCommands;
    std::list<Layout::ILayoutCell*> m_WindowsToShow;
    std::shared_ptr<Graphics::CFont> m_TooltipFont;
};

} // namespace Morvane::AppEngine
