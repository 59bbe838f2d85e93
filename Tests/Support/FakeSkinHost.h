#pragma once

// A skin host for the skin UI factory's tests: a skin widget that records what the SKIN element sets on
// it, a skin UI over a real skin model and open list, and a sub-skin factory whose sub-skins pre-parse a
// given text into their own referenced identifiers.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/Core/IDestroy.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/IWindow.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"
#include "Morvane/SkinEngine/Model/CModelState.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"
#include "Morvane/SkinEngine/Widget/CWidgetOpenList.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/Widget/ISkinWidget.h"
#include "Morvane/SkinEngine/UI/CSkinUIFactory.h"
#include "Morvane/SkinEngine/UI/CSkinUIItemElementsHandler.h"
#include "Morvane/SkinEngine/Model/ISkinCollectionItemBuilders.h"
#include "Morvane/SkinEngine/Widget/ISubSkin.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace FakeSkinHost
{
using namespace Morvane;
using namespace Morvane::AppEngine;

// Ownership depends on the list: windows, widgets, detachables and owned objects belong to this
// object until Clear, disconnect commands until Unload, while captures and the parent open list
// stay with others.
class CFakeSkinUI : public ISkinUI
{
public:
    // The model ticks its timers on the provider, when one is given.
    explicit CFakeSkinUI(Core::IMessageLog* log, System::ITimerProvider* timers = nullptr)
        : m_Model(timers, nullptr, nullptr, log)
    {
    }
    // The model's objects go before what they wrap.
    ~CFakeSkinUI() override
    {
        // Disconnecting comes first, while the model and the widgets that the commands may reach
        // still exist. If an owner has already run these steps, the lists are empty and the loops
        // do nothing.
        Unload();
        m_Model.Clear();
        Clear();
    }

    // Takes the top-level widgets out of their parents, then runs and deletes the disconnect
    // commands, as an unload does.
    void Unload()
    {
        m_OpenList.Clear();
        // Goes from the last widget added to the first. The widgets stay in m_TopLevel after being
        // detached, because Clear still has to delete them.
        for (auto it = m_TopLevel.rbegin(); it != m_TopLevel.rend(); ++it)
        {
            (*it)->SetParent(nullptr, true, nullptr);
        }
        // Commands run in the order they were added, each deleted right after it has run. A
        // command must not add another while running, since that could move the vector under this
        // loop.
        for (Core::ICommand* command : m_Disconnects)
        {
            command->Execute();
            delete command;
        }
        m_Disconnects.clear();
        // Drops the pointers without deleting anything.
        m_Captures.clear();
    }

    // Destroys what the skin registered, in the order a skin's data does: detachables, owned objects,
    // windows, native widgets, top-level widgets; then unregisters each registered font file once.
    void Clear()
    {
        // Expects Unload to have run, so that no parent still points to a top-level widget deleted
        // here. An object must be registered once and in one list, or it would be deleted twice.
        DeleteAll(m_Detachables);
        DeleteAll(m_Owned);
        DeleteAll(m_Windows);
        DeleteAll(m_SystemWidgets);
        DeleteAll(m_TopLevel);
        for (const std::string& path : m_FontFiles)
        {
            Graphics::UnregisterFontFile(path.c_str());
        }
        m_FontFiles.clear();
    }

    // The begin-capture, end-capture and open-changed events are one and the same provider, so
    // notifying m_Event reaches the listeners of all three.
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_Event; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_Event; }
    bool IsCaptured() const override { return false; }
    void BeginCapture() override {}
    void EndCapture() override {}
    void AddFontFile(const char* path) override { m_FontFiles.emplace_back(path); }
    void AddWindow(GUI::IWindow* window) override { m_Windows.push_back(window); }
    void AddSystemWidget(GUI::IWidget* widget) override { m_SystemWidgets.push_back(widget); }
    void AddTopLevelWidget(GUI::ILightWidget* widget) override { m_TopLevel.push_back(widget); }
    void AddDetachable(Core::IDestroy* object) override { m_Detachables.push_back(object); }
    void AddOwnedObject(Core::IDestroy* object) override { m_Owned.push_back(object); }
    void AddDisconnectCommand(Core::ICommand* command) override { m_Disconnects.push_back(command); }
    void AddCapture(Core::IConstCapture* capture) override { m_Captures.push_back(capture); }
    // Removes every entry equal to the pointer; a capture that was not added changes nothing.
    void RemoveCapture(Core::IConstCapture* capture) override { std::erase(m_Captures, capture); }
    ISkinWidgetOpenList& GetOpenList() override { return m_OpenList; }
    void SetParentOpenList(ISkinWidgetOpenList* list) override { m_ParentOpenList = list; }
    void AddCloseListener(Core::ICommand*) override {}
    void RemoveCloseListener(Core::ICommand*) override {}
    unsigned GetRefreshPriority() const override { return 0; }
    void SetRefreshPriority(unsigned) override {}
    double GetZoom() const override { return m_Zoom; }
    double GetDisplayFactor() const override { return m_DisplayFactor; }
    void SetDisplayFactor(double factor) override { m_DisplayFactor = factor; }
    const ISkinModel& GetConstModel() const override { return m_Model; }
    ISkinModel& GetModel() override { return m_Model; }
    System::IThreadInvoker* GetGUIThreadInvoker() const override { return nullptr; }
    // Does nothing, so the disconnect commands wait for Unload, called directly or by the
    // destructor.
    void Disconnect() override {}
    // Answers closed whatever has been loaded; for a sub-skin the open state is kept by its
    // CRecordingSkinWidget.
    bool IsOpen() const override { return false; }
    Core::IEventProvider& GetOpenChangedEvent() override { return m_Event; }
    void SetGUIThreadInvoker(System::IThreadInvoker*) override {}

    // Deletes through T, the interface the list holds, so T needs a virtual destructor. Null
    // entries are harmless. The list is emptied afterwards, which lets Clear run again without
    // deleting twice.
    template <class T>
    static void DeleteAll(std::vector<T*>& objects)
    {
        for (T* object : objects)
        {
            delete object;
        }
        objects.clear();
    }

    CSkinModel m_Model;
    CWidgetOpenList m_OpenList;
    ISkinWidgetOpenList* m_ParentOpenList = nullptr;
    std::vector<Core::ICommand*> m_Disconnects;
    // The capture states the skin follows; not owned.
    std::vector<Core::IConstCapture*> m_Captures;
    std::vector<std::string> m_FontFiles;
    std::vector<GUI::IWindow*> m_Windows;
    std::vector<GUI::IWidget*> m_SystemWidgets;
    std::vector<GUI::ILightWidget*> m_TopLevel;
    std::vector<Core::IDestroy*> m_Detachables;
    std::vector<Core::IDestroy*> m_Owned;
    // Has no setter here; a test that needs another zoom writes the field.
    double m_Zoom = 1.0;
    double m_DisplayFactor = 1.0;
    // Mutable because the const event getters hand out a non-const reference to it.
    mutable Core::CEventProvider m_Event;
};

// Keeps a reference to the skin UI, which must outlive it, and stores what it is told without
// acting on it, apart from the open event and the objects it takes over.
class CRecordingSkinWidget : public ISkinWidget
{
public:
    explicit CRecordingSkinWidget(ISkinUI& skinUI) : m_SkinUI(skinUI) {}
    // Goes through the setter so that an owned action is deleted by the same rule as when it is
    // replaced.
    ~CRecordingSkinWidget() override { SetContextAction(nullptr, false); }

    GUI::ICreatableWidget* GetCreatableWidget() override { return m_Native; }
    GUI::ILightWidget* GetRootLightWidget() override { return m_Light; }
    void SetSkinAuthor(const char* text) override { m_Author = Copy(text); }
    void SetSkinComment(const char* text) override { m_Comment = Copy(text); }
    void SetSkinName(const char* text) override { m_Name = Copy(text); }
    void SetSkinLanguageVersion(const char* text) override { m_LanguageVersion = Copy(text); }
    void SetEngineLanguageVersion(const char* text) override { m_EngineVersion = Copy(text); }
    void SetShowInfo(bool show) override { m_ShowInfo = show; }
    void SetShowWarnings(bool show) override { m_ShowWarnings = show; }
    const ISkinUI* GetConstSkinUI() const override { return &m_SkinUI; }
    ISkinUI* GetSkinUI() override { return &m_SkinUI; }
    void SetRefreshPriority(unsigned priority) override { m_RefreshPriority = priority; }
    bool IsOpen() const override { return m_Open; }
    Core::IEventProvider& GetOpenChangedEvent() override { return m_OpenChanged; }
    // Takes the graphics over and deletes the previous one, so each call needs a different object
    // or null.
    void SetBackgroundGraphics(Graphics::I2DGraphics* graphics) override { m_Background.reset(graphics); }
    void SetWindowOpacity(double opacity) override { m_Opacity = opacity; }
    double GetWindowOpacity() const override { return m_Opacity; }
    void SetContextAction(DataModel::Objects::IConstAction* action, bool owned) override
    {
        // The old action is deleted if it was owned and a different one replaces it. Giving the
        // same action again just changes who owns it: after (a, true), the call (a, false) deletes
        // nothing and hands a back to the caller.
        if (m_ActionOwned && m_Action != action)
        {
            delete m_Action;
        }
        m_Action = action;
        m_ActionOwned = owned;
        // Counts calls with null and with an unchanged action too. The overload without a flag
        // forwards here, so it counts once.
        ++m_ContextActionCalls;
    }
    void SetContextAction(DataModel::Objects::IConstAction* action) override
    {
        SetContextAction(action, false);
    }
    DataModel::Objects::IConstAction* GetContextAction() const override { return m_Action; }

    // The state is stored before the event fires, and the event fires even when the state stays
    // the same, so a listener should read IsOpen and not assume a change.
    void SetOpen(bool open)
    {
        m_Open = open;
        m_OpenChanged.Notify();
    }

    static std::optional<std::string> Copy(const char* text)
    {
        return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    }

    ISkinUI& m_SkinUI;
    // The skin widget's own widgets, none by default; not owned.
    GUI::ICreatableWidget* m_Native = nullptr;
    GUI::ILightWidget* m_Light = nullptr;
    // No value means the text was not set or was set to null; an empty string means the skin set
    // an empty text.
    std::optional<std::string> m_Author, m_Comment, m_Name, m_LanguageVersion, m_EngineVersion;
    bool m_ShowInfo = false;
    bool m_ShowWarnings = false;
    std::optional<unsigned> m_RefreshPriority;
    bool m_Open = false;
    Core::CEventProvider m_OpenChanged;
    std::unique_ptr<Graphics::I2DGraphics> m_Background;
    double m_Opacity = 1.0;
    DataModel::Objects::IConstAction* m_Action = nullptr;
    bool m_ActionOwned = false;
    int m_ContextActionCalls = 0;
};

// Sub-skins that load their source with a real skin UI factory into a fake skin UI of their own, as the
// sub-skin widget does: the parser continues with the imported parser state, the handler starts from the
// state the element gave, and the model state given with a source is applied after the load. A load is
// synchronous. With a pre-parse callback set, the pre-parse hands the source to it instead, which fills
// the referenced identifiers. The set-up callback, when set, gets each factory a sub-skin makes (to add
// the test's own element types).
class CFakeSubSkinFactory : public ISubSkinFactory
{
public:
    using PreParse = std::function<bool(const std::string& source, bool isFile, ISkinModelExposure& ids)>;

    // Is both the light widget placed in the layout and the sub-skin that fills it. The
    // constructor saves the enclosing parser's state and loads nothing; InitSource stores a
    // source, and SetSource or EnsureLoaded builds it. After Disconnect, sources are still stored
    // but no longer built.
    class CSubSkin : public GUI::LightWidgets::CGraphicsLightWidget, public ISubSkin
    {
    public:
        CSubSkin(CFakeSubSkinFactory& factory, ISkinUI* enclosing, const CSkinUIBuildState& state, CSkinParser& parser,
                 int importFlags)
            : CGraphicsLightWidget(new Graphics::C2DEmptyGraphics(true, true), kOwned), m_SkinUI(&m_Log),
              m_Widget(m_SkinUI), m_Factory(factory), m_Enclosing(enclosing), m_State(state)
        {
            // Lets code that asks the skin widget for its root light widget arrive at this object.
            m_Widget.m_Light = this;
            // The state is copied now because the enclosing parser moves on after this call, while
            // loads may come much later. The flags choose which parts are saved.
            const std::unique_ptr<CSkinParser::CPublicState> imported(parser.CreatePublicState(importFlags));
            imported->Serialize(m_ImportedState);
            m_Factory.m_Made.push_back(this);
        }
        ~CSubSkin() override
        {
            // Done in the destructor's body, while the widget base that Unload asks for its parent
            // is still whole.
            Unload();
            // The constructor added this object, so the search finds it; erase needs a valid
            // position.
            m_Factory.m_Made.erase(std::find(m_Factory.m_Made.begin(), m_Factory.m_Made.end(), this));
        }

        void SetRootPath(const char* path) override
        {
            m_RootPath = path != nullptr ? path : "";
            Core::CFilePath::Normalize(m_RootPath);
            m_Factory.m_RootPath = m_RootPath.GetString();
        }
        void SetDefaultSource(const char* path) override { m_Default = path != nullptr ? path : ""; }
        const char* GetDefaultSource() const override { return m_Default.GetString(); }
        void InitSource(const char* source, int type) override
        {
            // Stores the source without loading or notifying. The type also indexes m_Sources,
            // which has two entries, so kFile and kString are the values that fit. The text kept
            // for the other type stays.
            m_Type = type;
            m_Sources[type] = source != nullptr ? source : "";
        }
        void SetSource(const char* source, int type, const CModelState* state) override
        {
            // Copied before anything is stored, since the caller may pass a pointer into m_Sources
            // itself, such as the result of GetSrc. Null is treated as an empty source.
            const std::string text = source != nullptr ? source : "";
            // The source already in place is not loaded again and fires no event; just the given
            // state is applied. This also holds for a source stored by InitSource and not loaded
            // yet, which EnsureLoaded then loads.
            if (type == m_Type && Same(text, m_Sources[type].GetString(), type))
            {
                if (state != nullptr)
                {
                    m_SkinUI.m_Model.ApplyState(*state);
                }
                return;
            }
            InitSource(text.c_str(), type);
            // The load is finished before the event fires, so a listener sees its result. The
            // event fires even if the load failed.
            Load(state);
            (type == kFile ? m_SourceChanged : m_TextChanged).Notify();
        }
        const char* GetSource(int& type) const override
        {
            type = m_Type;
            return m_Sources[m_Type].GetString();
        }
        // Reads its own slot whichever type is in use: after a file and then a text have been set,
        // GetSrc still answers the file, while GetSource answers the text.
        const char* GetSrc() const override { return m_Sources[kFile].GetString(); }
        void SetSrc(const char* path) override { SetSource(path, kFile, nullptr); }
        const char* GetInnerQSML() const override { return m_Sources[kString].GetString(); }
        void SetInnerQSML(const char* text) override { SetSource(text, kString, nullptr); }
        Core::IEventProvider& GetSourceChangedEvent() override { return m_SourceChanged; }
        Core::IEventProvider& GetTextChangedEvent() override { return m_TextChanged; }
        void CaptureModelState(CModelState& state) override { m_SkinUI.m_Model.CaptureState(state, nullptr, false); }
        // A failed load leaves the widget closed, so the next call tries again and raises m_Loads
        // once more.
        bool EnsureLoaded() override { return m_Widget.IsOpen() || Load(nullptr); }
        bool PreParseFile(const char* path, Core::IMessageLog* log) override { return PreParse(path, true, log); }
        bool PreParseText(const char* text, Core::IMessageLog* log) override { return PreParse(text, false, log); }
        const ISkinModelExposure& GetReferencedIds() const override { return m_Ids; }
        ISkinWidget& GetSkinWidget() override { return m_Widget; }
        GUI::ILightWidget& GetLightWidget() override { return *this; }
        void Disconnect() override
        {
            // Set before the teardown, so that a load started by something Unload triggers already
            // builds nothing.
            m_Disconnected = true;
            Unload();
        }

        ISkinUI* GetEnclosingSkin() const { return m_Enclosing; }
        const CSkinUIBuildState& GetBuildState() const { return m_State; }
        const char* GetRootPath() const { return m_RootPath.GetString(); }
        // Null when the last load came without a state. The copy is replaced by the next load,
        // which ends the life of this pointer.
        CModelState* GetLastState() const { return m_LastState.get(); }

        // The order of these three members matters: the skin UI is built with the log and the
        // widget with the skin UI, and they are destroyed in reverse.
        CoreUtilities::CMemMessageLog m_Log;
        CFakeSkinUI m_SkinUI;
        CRecordingSkinWidget m_Widget;
        int m_Loads = 0;
        bool m_Disconnected = false;

    private:
        static bool Same(const std::string& source, const char* current, int type)
        {
            // Text must match exactly. Paths are normalised first, on copies, so two spellings of
            // one path do not cause a reload.
            if (type != kFile)
            {
                return source == current;
            }
            Core::CCharString a(source.c_str());
            Core::CCharString b(current);
            Core::CFilePath::Normalize(a);
            Core::CFilePath::Normalize(b);
            return std::string(a.GetString()) == b.GetString();
        }

        // A parser that continues where the enclosing one stood, under the sub-skin's root path.
        void Restore(CSkinParser& parser) const
        {
            // Asks for all four parts whatever importFlags was; the flags had their effect when
            // the constructor saved the state.
            const std::unique_ptr<CSkinParser::CPublicState> state(parser.CreatePublicState(
                CSkinParser::CPublicState::kPaths | CSkinParser::CPublicState::kVariables |
                CSkinParser::CPublicState::kTemplates | CSkinParser::CPublicState::kDefinitions));
            state->DeSerialize(m_ImportedState);
            // An empty root path keeps the imported one. Otherwise the path is resolved against
            // the root that DeSerialize has just brought in, so this must come second. It works on
            // a copy, so m_RootPath stays as given for the next call.
            if (m_RootPath.GetLength() > 0)
            {
                Core::CCharString root(m_RootPath);
                Core::CFilePath::MakeAbsolute(root, parser.GetRootPath());
                parser.SetRootPath(root);
            }
        }

        bool PreParse(const char* source, bool isFile, Core::IMessageLog* log)
        {
            // Noted before any parsing, so a failed pre-parse is listed too: the file main.xml
            // gives "file:main.xml". The source must not be null. The pre-parse inside Load calls
            // the factory directly and is not listed.
            m_Factory.m_Sources.push_back(std::string(isFile ? "file:" : "text:") + source);
            if (m_Factory.m_PreParse)
            {
                // The callback gets m_Ids as earlier pre-parses left it; it is not cleared between
                // calls.
                return m_Factory.m_PreParse(source, isFile, m_Ids);
            }
            // Messages go to the caller's log and not to m_Log, which keeps them out of the error
            // count that Load compares.
            CSkinParser parser(log);
            Restore(parser);
            CSkinUIFactory factory(log, &parser, &m_Widget, nullptr);
            factory.GetHandler().SetRootState(m_State);
            if (m_Factory.m_SetUp)
            {
                m_Factory.m_SetUp(factory);
            }
            const bool ok = isFile ? factory.PreParseSkinFile(source) : factory.PreParseSkinString(source);
            // The identifiers are gathered in the model and passed on to m_Ids, which
            // GetReferencedIds answers. This happens even if the pre-parse failed, so they may be
            // incomplete.
            m_SkinUI.m_Model.GetReferencedIds()->ForEachId(&m_Ids, nullptr, nullptr);
            return ok;
        }

        // The sub-skin widget keeps its container's shown state across a load, so the build's hiding of
        // the root cell is undone here.
        bool Load(const CModelState* state)
        {
            // The earlier skin goes before the new source is tried, so a failed load does not
            // bring it back.
            Unload();
            ++m_Loads;
            m_LastState.reset(state != nullptr ? new CModelState(*state) : nullptr);
            const char* source = m_Sources[m_Type].GetString();
            bool ok = true;
            // An empty source, or a load after Disconnect, builds nothing and still counts as a
            // success: ok stays true and the widget is opened.
            if (*source != 0 && !m_Disconnected)
            {
                // The cast gives null when there is no root cell or it is of another kind; there
                // is then no shown state to restore.
                auto* container = dynamic_cast<GUI::CLightWidgetLayoutCell*>(m_State.m_RootCell);
                const bool shown = container == nullptr || container->IsWidgetShown();
                // The log keeps its messages from one load to the next, so errors are compared
                // with this count and not with zero: with 2 errors before, 2 afterwards is a
                // success and 3 a failure.
                const auto errorsBefore = m_Log.GetMessagesCount(Core::IMessageLog::kError);
                CSkinParser parser(&m_Log);
                Restore(parser);
                CSkinUIFactory factory(&m_Log, &parser, &m_Widget, nullptr);
                factory.GetHandler().SetRootState(m_State);
                factory.GetHandler().SetShowOnBuild(false);
                // Sub-skins nested in this one come from the same factory, so they appear in the
                // same m_Made and use the same callbacks.
                factory.GetHandler().SetSubSkinFactory(&m_Factory);
                if (m_Factory.m_SetUp)
                {
                    m_Factory.m_SetUp(factory);
                }
                // Each pass ends with a parser emptied of the imported state: it is given again to both.
                ok = m_Type == kFile ? factory.PreParseSkinFile(source) : factory.PreParseSkinString(source);
                Restore(parser);
                ok = ok && (m_Type == kFile ? factory.LoadSkinFile(source, nullptr)
                                            : factory.LoadSkinString(source, nullptr));
                // A load that answers true but has logged a new error counts as failed. This
                // includes errors from the pre-parse above.
                ok = ok && m_Log.GetMessagesCount(Core::IMessageLog::kError) == errorsBefore;
                // A state given with a failed load is not applied, though m_LastState still holds
                // it.
                if (ok && state != nullptr)
                {
                    m_SkinUI.m_Model.ApplyState(*state);
                }
                if (container != nullptr)
                {
                    container->SetWidgetShown(shown);
                }
            }
            // Removes whatever a failed build had already registered.
            if (!ok)
            {
                Unload();
            }
            // Notifies on failure as well. Loading over an open skin gives two notifications,
            // false from the first Unload and then the result; loading while closed gives one.
            m_Widget.SetOpen(ok);
            return ok;
        }

        void Unload()
        {
            // The sub-skin's own widget leaves its parent first, so a load begins with it outside
            // the layout.
            if (GetParent() != nullptr)
            {
                SetParent(nullptr, false, nullptr);
            }
            m_SkinUI.Unload();
            m_SkinUI.m_Model.Clear();
            m_SkinUI.Clear();
            // Listeners hear of the closing once the skin is gone, and not at all if it was
            // already closed.
            if (m_Widget.IsOpen())
            {
                m_Widget.SetOpen(false);
            }
        }

        CFakeSubSkinFactory& m_Factory;
        ISkinUI* m_Enclosing;
        // A copy, but its m_RootCell still points to the enclosing skin's cell, which must exist
        // whenever a load runs.
        CSkinUIBuildState m_State;
        Serialization::CMemDataObject m_ImportedState;
        CSkinModelExposure m_Ids;
        Core::CCharString m_RootPath;
        Core::CCharString m_Default;
        Core::CCharString m_Sources[2];
        int m_Type = kFile;
        Core::CEventProvider m_SourceChanged;
        Core::CEventProvider m_TextChanged;
        std::unique_ptr<CModelState> m_LastState;
    };

    ISubSkin* CreateSubSkin(ISkinUI* enclosing, GUI::IResourcesManager*, const CSkinUIBuildState& state,
                            CSkinParser& parser, int importFlags) override
    {
        // The flags are noted for each request in order. The new object is not owned here: m_Made
        // holds a plain pointer, and the object is left to the caller to delete.
        m_Flags.push_back(importFlags);
        return new CSubSkin(*this, enclosing, state, parser, importFlags);
    }

    // Empty: a real pre-parse.
    PreParse m_PreParse;
    // Read at each use, so a change also reaches sub-skins already made. A load calls it once for
    // its two passes; a pre-parse handed to m_PreParse does not call it.
    std::function<void(CSkinUIFactory&)> m_SetUp;
    std::vector<int> m_Flags;
    std::vector<std::string> m_Sources;
    // The normalised path last given to SetRootPath on one of the sub-skins, whichever it was.
    std::string m_RootPath;
    // The sub-skins alive, in the order they were made.
    std::vector<CSubSkin*> m_Made;
};

// The widget items of skin collections as the skin data makes them: each item has a fake skin UI of its
// own and is built by a real item elements handler over the enclosing skin, which gets this builder for
// the collections nested in the item, the sub-skin factory given and, through the set-up callback, the
// test's own element types.
class CFakeSkinUIItemBuilder : public ISkinUIItemBuilder
{
public:
    class CItem : public ISkinUICollectionItem
    {
    public:
        CItem(CFakeSkinUIItemBuilder& builder, ISkinUI* parent)
            : m_SkinUI(&m_Log), m_Builder(builder), m_Parent(parent)
        {
            m_Builder.m_Made.push_back(this);
        }
        ~CItem() override
        {
            // Takes the skin down while the item's other members still exist; the skin UI's own
            // destructor then finds its lists empty.
            m_SkinUI.Unload();
            m_SkinUI.m_Model.Clear();
            m_SkinUI.Clear();
            std::erase(m_Builder.m_Made, this);
        }
        // Just records the flag; nothing is loaded or unloaded.
        void SetLoaded(bool loaded) override { m_Loaded = loaded; }
        // Detaches the widgets and runs the disconnect commands, but leaves the model and the
        // widgets themselves until the item is destroyed.
        void Disconnect() override { m_SkinUI.Unload(); }
        ISkinUI* GetParentSkin() const { return m_Parent; }

        CoreUtilities::CMemMessageLog m_Log;
        CFakeSkinUI m_SkinUI;
        bool m_Loaded = false;
        // The messages of the item's build, kept from its build log: "type: text".
        std::vector<std::string> m_BuildLog;

    private:
        CFakeSkinUIItemBuilder& m_Builder;
        ISkinUI* m_Parent;
    };

    // Keeps the build log's messages with the item when the build ends.
    class CBuild : public CSkinUIItemElementsHandler
    {
    public:
        CBuild(Core::IMessageLog& log, CSkinParser& parser, CItem& item, ISkinUI* parentSkin,
               GUI::IResourcesManager* resources)
            : CSkinUIItemElementsHandler(log, parser, item.m_SkinUI, parentSkin, resources), m_BuildLog(log),
              m_Item(item)
        {
        }
        bool EndBuild() override
        {
            // The base ends the build first, so that messages it writes while doing so are copied
            // too.
            const bool ok = CSkinUIItemElementsHandler::EndBuild();
            // With a log of another kind the cast gives null, and the item's m_BuildLog simply
            // stays empty.
            if (const auto* messages = dynamic_cast<const CoreUtilities::CMemMessageLog*>(&m_BuildLog))
            {
                // Copies from the first message on, so anything written to the same log before
                // this build is included.
                for (int i = 0; i < messages->GetMessages().GetCount(); ++i)
                {
                    const auto& message = messages->GetMessages()[i];
                    // The text is copied and so outlives the log: type 2 with the text "bad"
                    // becomes "2: bad".
                    m_Item.m_BuildLog.push_back(std::to_string(message.m_Type) + ": " + message.m_Text.GetString());
                }
            }
            return ok;
        }

    private:
        Core::IMessageLog& m_BuildLog;
        CItem& m_Item;
    };

    ISkinUICollectionItem* NewWidgetItem(ISkinUI* parentSkin) override { return new CItem(*this, parentSkin); }
    ISkinUIItemBuild* NewElementsHandler(Core::IMessageLog& log, CSkinParser& parser, ISkinUICollectionItem& item,
                                         ISkinUI* parentSkin) override
    {
        // The cast is not checked, so the item must be one that NewWidgetItem made.
        auto* build = new CBuild(log, parser, static_cast<CItem&>(item), parentSkin, m_Resources);
        CSkinUIElementsHandler& handler = build->GetHandler();
        handler.SetItemBuilder(this);
        handler.SetSubSkinFactory(m_SubSkins);
        // Runs after the item builder and the sub-skin factory are in place, so the callback can
        // replace either.
        if (m_SetUp)
        {
            m_SetUp(handler, log);
            // The test's types join the registered ones.
            handler.RegisterElementHandlers();
        }
        return build;
    }

    // This and m_SubSkins are not owned. They are read when a handler is made, so a later change
    // affects just the builds that follow.
    GUI::IResourcesManager* m_Resources = nullptr;
    ISubSkinFactory* m_SubSkins = nullptr;
    // Given each item's handler and build log.
    std::function<void(CSkinUIElementsHandler&, Core::IMessageLog&)> m_SetUp;
    // The items alive, in the order they were made.
    std::vector<CItem*> m_Made;
};

} // namespace FakeSkinHost
