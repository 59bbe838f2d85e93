/*
 * Keeps the position of a skin build as a set of stacks over one root state. Begins push what they
 * open and ends pop it, and a getter that finds its stack empty falls back to the root state, so a
 * nested build can continue where another stands. Closing a widget context also hands the widgets
 * it closed to the enclosing level as the latest siblings. The stacks hold plain pointers to
 * cells, widgets and 3D objects, so Reset has to run before a context is used again after an
 * unload; only the post-open commands are deleted here.
 */
#include "Morvane/SkinEngine/UI/CSkinUIBuildContext.h"

#include "Morvane/Layout/CTableLayoutCell.h"
#include "Morvane/Layout/IGroupLayoutCell.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/UI/ISkinWidgetOpenList.h"

#include <charconv>

namespace Morvane::AppEngine
{

SFontRecord SFontRecord::MakeDefault()
{
    SFontRecord record;
    record.m_Font = std::make_shared<Graphics::CSharedFont>(Graphics::CFontManager::GetInstance(),
                                                            Graphics::GetDefaultFontDescription());
    record.m_Font->GetDescription().SetWeight(400);
    record.m_Font->GetDescription().SetUnderline(false);
    return record;
}

// Makes a separate font object, so changing the copy's description leaves this record's font
// alone, which a plain copy of the record would share. A record without a font yields the default
// one, and apart from the font only the size mode is carried over.
SFontRecord SFontRecord::CopyFont() const
{
    SFontRecord record;
    record.m_SizeMode = m_SizeMode;
    record.m_Font =
        m_Font != nullptr ? std::make_shared<Graphics::CSharedFont>(*m_Font) : MakeDefault().m_Font;
    return record;
}

CSkinUIBuildState::CSkinUIBuildState() : m_Font(SFontRecord::MakeDefault()) {}

// Style.

void CSkinUIStyleStack::Push(const SFontRecord& font, Graphics::RGBColor textColor, double escapement)
{
    // The three stacks grow and shrink together, so one Pop undoes one Push. The stored record
    // shares its font object with the caller's; use CopyFont first if the font is to be changed
    // for this level alone.
    m_Fonts.push_back(font);
    m_TextColors.push_back(textColor);
    m_Escapements.push_back(escapement);
}

void CSkinUIStyleStack::Pop()
{
    if (!m_Fonts.empty())
    {
        m_Fonts.pop_back();
    }
    if (!m_Escapements.empty())
    {
        m_Escapements.pop_back();
    }
    if (!m_TextColors.empty())
    {
        m_TextColors.pop_back();
    }
}

void CSkinUIStyleStack::Clear()
{
    m_Fonts.clear();
    m_Escapements.clear();
    m_TextColors.clear();
}

// The reference points into the stack or into root, so it must not be kept past the Pop of that
// level.
const SFontRecord& CSkinUIStyleStack::GetTopFont(const CSkinUIBuildState& root) const
{
    return m_Fonts.empty() ? root.m_Font : m_Fonts.back();
}

Graphics::RGBColor CSkinUIStyleStack::GetTopTextColor(const CSkinUIBuildState& root) const
{
    return m_TextColors.empty() ? root.m_TextColor : m_TextColors.back();
}

double CSkinUIStyleStack::GetTopFontEscapement(const CSkinUIBuildState& root) const
{
    return m_Escapements.empty() ? root.m_FontEscapement : m_Escapements.back();
}

// 3D objects.

void CSkinUI3DStack::Clear()
{
    m_Objects.clear();
    m_Pushed.clear();
    m_LastClosed = nullptr;
}

void CSkinUI3DStack::RecordBegun(bool pushed)
{
    m_Pushed.push_back(pushed);
    // Opening a new object forgets the one closed before it; an element that pushed none leaves
    // that memory as it is.
    if (pushed)
    {
        m_LastClosed = nullptr;
    }
}

void CSkinUI3DStack::End()
{
    if (m_Pushed.empty())
    {
        return;
    }
    const bool pushed = m_Pushed.back();
    m_Pushed.pop_back();
    // For a view that pushed nothing around an object that pushed itself, the first End pops the
    // object and makes it the last closed, and the second drops only the view's record.
    if (pushed && !m_Objects.empty())
    {
        m_LastClosed = m_Objects.back();
        m_Objects.pop_back();
    }
}

DataModel::GUIWidgets::I3DObject* CSkinUI3DStack::GetTop(const CSkinUIBuildState& root) const
{
    return m_Objects.empty() ? root.m_Object3D : m_Objects.back();
}

// Menus.

void CSkinUIMenuStack::Clear()
{
    m_CurrentPopupMenu = nullptr;
    m_Items.clear();
    m_PopupMenusBegun.clear();
}

// The context.

CSkinUIBuildContext::CSkinUIBuildContext(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                                         GUI::IResourcesManager* resources, ISkinUI* parentSkinUI)
    : m_Parser(parser), m_Log(log), m_Resources(resources),
      m_ModelFactory(log, parser, &skinUI->GetModel(),
                     parentSkinUI != nullptr ? &parentSkinUI->GetModel() : nullptr),
      m_SkinUI(skinUI), m_ParentSkinUI(parentSkinUI)
{
}

CSkinUIBuildContext::~CSkinUIBuildContext()
{
    // Commands still listed are owned here. Code that deletes one itself must also take it out of
    // the list, or it would be deleted twice.
    for (Core::TIReturnCommand<bool>* command : m_PostOpenCommands)
    {
        delete command;
    }
}

void CSkinUIBuildContext::Reset()
{
    m_Cells.clear();
    m_Tables.clear();
    m_Contexts.clear();
    m_Siblings.clear();
    m_Style.Clear();
    m_Pushed.clear();
    for (Core::TIReturnCommand<bool>* command : m_PostOpenCommands)
    {
        delete command;
    }
    m_PostOpenCommands.clear();
    // Left over after a parse that stopped midway, these would point into the unloaded skin.
    m_Objects3D.Clear();
    m_OpenLists.clear();
    m_WindowsToShow.clear();
    // The open entries' commands belong to the model factory, so the pointers to them go before
    // the factory is cleaned.
    m_Menus.Clear();
    m_ModelFactory.Clean();
}

void CSkinUIBuildContext::LogError(const char* text) const
{
    m_Log->AddMessage(Core::IMessageLog::kError, text, 0);
}

void CSkinUIBuildContext::LogWarning(const Core::CCharString& text) const
{
    m_Log->AddMessage(Core::IMessageLog::kWarning, text, 0);
}

// State.

void CSkinUIBuildContext::SetRootState(const CSkinUIBuildState& state)
{
    m_RootState = state;
    // The insertion point and the current row live in the cell and the table, not in this context,
    // so they are put back there for the build to continue at the saved place.
    if (m_RootState.m_RootCell != nullptr)
    {
        m_RootState.m_RootCell->SetInsertionPoint(m_RootState.m_InsertionPoint);
    }
    if (m_RootState.m_RootTable != nullptr)
    {
        m_RootState.m_RootTable->SetCurrentRow(m_RootState.m_TableRow);
    }
    m_Objects3D.SetLastClosed(m_RootState.m_LastClosed3D);
    // This record lies below those of the widget contexts, so the sibling stack is one deeper than
    // the context stack. When the outermost context is popped, there is still a record to receive
    // its widgets.
    m_Siblings.push_back(m_RootState.m_Sibling);
}

void CSkinUIBuildContext::SetRootCell(Layout::IGroupLayoutCell* cell, bool lightMode)
{
    // Like SetRootState, but in the middle of a build: the sibling stack already holds the record of
    // the position, and a second one would pair the wrong records with the contexts.
    m_RootState = CSkinUIBuildState();
    m_RootState.m_RootCell = cell;
    m_RootState.m_LightMode = lightMode;
    m_Objects3D.SetLastClosed(nullptr);
}

CSkinUIBuildState CSkinUIBuildContext::GetState() const
{
    // Starts from the root state, so the cells, style and open list pushed since are not included;
    // only the positions that move during the build are refreshed. GetCurrentState takes the tops
    // of the stacks instead.
    CSkinUIBuildState state = m_RootState;
    state.m_Sibling = m_Siblings.empty() ? m_RootState.m_Sibling : m_Siblings.back();
    state.m_LastClosed3D = m_Objects3D.GetLastClosed();
    state.m_InsertionPoint =
        m_RootState.m_RootCell != nullptr ? m_RootState.m_RootCell->GetInsertionCell() : nullptr;
    state.m_TableRow =
        m_RootState.m_RootTable != nullptr ? m_RootState.m_RootTable->GetCurrentRow() : nullptr;
    return state;
}

CSkinUIBuildState CSkinUIBuildContext::GetCurrentState() const
{
    CSkinUIBuildState state;
    state.m_RootCell = GetTopCell();
    state.m_RootTable = m_Tables.empty() ? m_RootState.m_RootTable : m_Tables.back();
    const SWidgetContext& context = GetCurrentContext();
    state.m_WidgetContext = {context.m_Window, context.m_NativeParent, context.m_LightParent, false};
    state.m_Sibling = m_Siblings.empty() ? m_RootState.m_Sibling : m_Siblings.back();
    state.m_Object3D = GetCurrent3DObject();
    state.m_LastClosed3D = m_Objects3D.GetLastClosed();
    // The same order of choice as in GetCurrentOpenList, so the state names a list even when the
    // root state has none.
    if (!m_OpenLists.empty())
    {
        state.m_OpenList = m_OpenLists.back();
    }
    else if (m_RootState.m_OpenList != nullptr)
    {
        state.m_OpenList = m_RootState.m_OpenList;
    }
    else
    {
        state.m_OpenList = &m_SkinUI->GetOpenList();
    }
    state.m_TextColor = GetTopTextColor();
    state.m_Font = GetTopFont();
    state.m_LightMode = m_RootState.m_LightMode;
    state.m_InsertionPoint = state.m_RootCell != nullptr ? state.m_RootCell->GetInsertionCell() : nullptr;
    state.m_TableRow = state.m_RootTable != nullptr ? state.m_RootTable->GetCurrentRow() : nullptr;
    // Unlike the font and the text colour, the escapement is not inherited through this state: it
    // starts again at 0.
    state.m_FontEscapement = 0.0;
    return state;
}

Layout::IGroupLayoutCell* CSkinUIBuildContext::GetTopCell() const
{
    return m_Cells.empty() ? m_RootState.m_RootCell : m_Cells.back();
}

void CSkinUIBuildContext::PopCell()
{
    if (!m_Cells.empty())
    {
        m_Cells.pop_back();
    }
}

const SWidgetContext& CSkinUIBuildContext::GetCurrentContext() const
{
    return m_Contexts.empty() ? m_RootState.m_WidgetContext : m_Contexts.back();
}

// Gives a reference so that callers can update the record in place. With an empty stack that is
// the root state's own record.
SSiblingRecord& CSkinUIBuildContext::GetCurrentSlot()
{
    return m_Siblings.empty() ? m_RootState.m_Sibling : m_Siblings.back();
}

void CSkinUIBuildContext::PushWidgetContext(const SWidgetContext& context, const SSiblingRecord& sibling)
{
    m_Contexts.push_back(context);
    m_Siblings.push_back(sibling);
}

void CSkinUIBuildContext::PopWidgetContext()
{
    if (m_Contexts.empty())
    {
        return;
    }
    // Copied, because pop_back destroys the element, and GetCurrentContext must already see the
    // enclosing context when the two are compared below.
    const SWidgetContext popped = m_Contexts.back();
    m_Contexts.pop_back();
    if (m_Siblings.empty())
    {
        return;
    }
    const SSiblingRecord poppedSibling = m_Siblings.back();
    m_Siblings.pop_back();
    if (m_Siblings.empty())
    {
        return;
    }
    SSiblingRecord& top = m_Siblings.back();
    const SWidgetContext& current = GetCurrentContext();
    // A parent that differs from the enclosing one was opened by this context and becomes the last
    // sibling outside. With native parent A outside and B popped, the last native becomes B; with
    // A in both, the last native widget made inside is passed up instead, if there was one.
    // Without this the next widget would follow an outdated sibling.
    if (popped.m_NativeParent != nullptr)
    {
        if (popped.m_LightParent != nullptr && popped.m_LightParent != current.m_LightParent)
        {
            top.m_LastLight = popped.m_LightParent;
        }
        if (popped.m_NativeParent != current.m_NativeParent)
        {
            top.m_LastNative = popped.m_NativeParent;
        }
        else if (poppedSibling.m_LastNative != nullptr)
        {
            top.m_LastNative = poppedSibling.m_LastNative;
        }
    }
    // Windows follow the same rule as native parents: a window this context opened becomes the
    // last one, otherwise the last one recorded inside is passed up.
    if (popped.m_Window != nullptr)
    {
        if (popped.m_Window != current.m_Window)
        {
            top.m_LastWindow = popped.m_Window;
        }
        else if (poppedSibling.m_LastWindow != nullptr)
        {
            top.m_LastWindow = poppedSibling.m_LastWindow;
        }
    }
}

SSiblingRecord CSkinUIBuildContext::NewSiblingRecord(bool clearNative)
{
    // Works on a copy, so the enclosing record keeps its widgets. The last window stays in the
    // copy in either case, and the last native widget stays unless clearNative is set.
    SSiblingRecord record = GetCurrentSlot();
    record.m_LastLight = nullptr;
    if (clearNative)
    {
        record.m_LastNative = nullptr;
    }
    return record;
}

ISkinWidgetOpenList& CSkinUIBuildContext::GetCurrentOpenList()
{
    if (!m_OpenLists.empty())
    {
        return *m_OpenLists.back();
    }
    return m_RootState.m_OpenList != nullptr ? *m_RootState.m_OpenList : m_SkinUI->GetOpenList();
}

void CSkinUIBuildContext::PopOpenList()
{
    if (!m_OpenLists.empty())
    {
        m_OpenLists.pop_back();
    }
}

void CSkinUIBuildContext::AddPostOpenCommand(Core::TIReturnCommand<bool>* command)
{
    // Null is ignored. Anything else is owned from here on, so the same command must not be added
    // twice.
    if (command != nullptr)
    {
        m_PostOpenCommands.push_back(command);
    }
}

void CSkinUIBuildContext::AddWindowToShow(Layout::ILayoutCell* cell)
{
    if (cell != nullptr)
    {
        m_WindowsToShow.push_back(cell);
    }
}

void CSkinUIBuildContext::MarkPushed(bool cell, bool context)
{
    if (!m_Pushed.empty())
    {
        // The flags are only ever added to: a record with the cell set, marked with (false, true),
        // ends up with both cell and context set, and its style flag is not touched. Without a
        // record the call does nothing.
        m_Pushed.back().m_Cell = m_Pushed.back().m_Cell || cell;
        m_Pushed.back().m_Context = m_Pushed.back().m_Context || context;
    }
}

bool CSkinUIBuildContext::TakePushed(SPushed& pushed)
{
    // With no record left, pushed keeps the values the caller gave it, so the result has to be
    // checked or the flags start out false.
    if (m_Pushed.empty())
    {
        return false;
    }
    pushed = m_Pushed.back();
    m_Pushed.pop_back();
    return true;
}

// Scale.

double CSkinUIBuildContext::GetCurrentScale() const
{
    const Layout::IGroupLayoutCell* cell = GetTopCell();
    // An element scaling of 1.5 in a cell with an effective scaling of 2 gives 3. The zoom counts
    // only while there is neither a pushed cell nor a root cell.
    return m_ElementScaling * (cell != nullptr ? cell->GetEffectiveScaling() : m_SkinUI->GetZoom());
}

void CSkinUIBuildContext::FormatScaleFactor(double value, Core::CCharString& out)
{
    // to_chars writes as printf does in the classic locale, whatever the process locale is, and
    // without the stream and locale that every element would otherwise build for it.
    char text[64];
    // One byte is held back because to_chars writes no terminator. With 20 significant digits the
    // longest finite result, with sign, point and a three-digit exponent, takes 27 characters, so
    // the buffer cannot run out.
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::general, 20);
    *written.ptr = '\0';
    out = text;
}

void CSkinUIBuildContext::DefinePixelScaleFactor()
{
    // The define is the text of the scale at this moment, so it has to be made again after the top
    // cell or the element scaling changes.
    Core::CCharString text;
    FormatScaleFactor(GetCurrentScale(), text);
    m_Parser->AddDefine(kPixelScaleFactor, text);
}

} // namespace Morvane::AppEngine
