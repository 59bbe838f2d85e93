#pragma once

// A skin host for the skin UI factory's tests: a skin widget that records what the SKIN element sets on
// it, a skin UI over a real skin model and open list, and a sub-skin factory whose sub-skins pre-parse a
// given text into their own referenced identifiers.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IDestroy.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/IWindow.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/I2DGraphics.h"
#include "Morvane/SkinEngine/CSkinModel.h"
#include "Morvane/SkinEngine/CSkinModelExposure.h"
#include "Morvane/SkinEngine/CWidgetOpenList.h"
#include "Morvane/SkinEngine/ISkinUI.h"
#include "Morvane/SkinEngine/ISkinWidget.h"
#include "Morvane/SkinEngine/ISubSkin.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace FakeSkinHost
{
using namespace Morvane;
using namespace Morvane::AppEngine;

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
        Unload();
        m_Model.Clear();
        Clear();
    }

    // Takes the top-level widgets out of their parents, then runs and deletes the disconnect
    // commands, as an unload does.
    void Unload()
    {
        m_OpenList.Clear();
        for (auto it = m_TopLevel.rbegin(); it != m_TopLevel.rend(); ++it)
        {
            (*it)->SetParent(nullptr, true, nullptr);
        }
        for (Core::ICommand* command : m_Disconnects)
        {
            command->Execute();
            delete command;
        }
        m_Disconnects.clear();
        m_Captures.clear();
    }

    // Destroys what the skin registered, in the order a skin's data does: detachables, owned objects,
    // windows, native widgets, top-level widgets; then unregisters each registered font file once.
    void Clear()
    {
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
    void Disconnect() override {}
    bool IsOpen() const override { return false; }
    Core::IEventProvider& GetOpenChangedEvent() override { return m_Event; }
    void SetGUIThreadInvoker(System::IThreadInvoker*) override {}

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
    double m_Zoom = 1.0;
    double m_DisplayFactor = 1.0;
    mutable Core::CEventProvider m_Event;
};

class CRecordingSkinWidget : public ISkinWidget
{
public:
    explicit CRecordingSkinWidget(ISkinUI& skinUI) : m_SkinUI(skinUI) {}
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
    void SetBackgroundGraphics(Graphics::I2DGraphics* graphics) override { m_Background.reset(graphics); }
    void SetWindowOpacity(double opacity) override { m_Opacity = opacity; }
    double GetWindowOpacity() const override { return m_Opacity; }
    void SetContextAction(DataModel::Objects::IConstAction* action, bool owned) override
    {
        if (m_ActionOwned && m_Action != action)
        {
            delete m_Action;
        }
        m_Action = action;
        m_ActionOwned = owned;
        ++m_ContextActionCalls;
    }
    void SetContextAction(DataModel::Objects::IConstAction* action) override
    {
        SetContextAction(action, false);
    }
    DataModel::Objects::IConstAction* GetContextAction() const override { return m_Action; }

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

// Sub-skins that "pre-parse" by handing their text to a callback, which fills their referenced ids.
class CFakeSubSkinFactory : public ISubSkinFactory
{
public:
    using PreParse = std::function<bool(const std::string& source, bool isFile, ISkinModelExposure& ids)>;

    class CSubSkin : public ISubSkin
    {
    public:
        explicit CSubSkin(CFakeSubSkinFactory& factory) : m_Factory(factory) {}
        void SetRootPath(const char* path) override { m_Factory.m_RootPath = path != nullptr ? path : ""; }
        void SetSource(const char*, int, const CModelState*) override {}
        const char* GetSource(int& type) const override
        {
            type = 0;
            return nullptr;
        }
        void CaptureModelState(CModelState&) override {}
        bool EnsureLoaded() override { return true; }
        bool PreParseFile(const char* path, Core::IMessageLog*) override { return Run(path, true); }
        bool PreParseText(const char* text, Core::IMessageLog*) override { return Run(text, false); }
        const ISkinModelExposure& GetReferencedIds() const override { return m_Ids; }

    private:
        bool Run(const char* source, bool isFile)
        {
            m_Factory.m_Sources.push_back(std::string(isFile ? "file:" : "text:") + source);
            return m_Factory.m_PreParse(source, isFile, m_Ids);
        }
        CFakeSubSkinFactory& m_Factory;
        CSkinModelExposure m_Ids;
    };

    ISubSkin* CreateSubSkin(ISkinUI*, GUI::IResourcesManager*, const CSkinUIBuildState&, CSkinParser&,
                            int importFlags) override
    {
        m_Flags.push_back(importFlags);
        return new CSubSkin(*this);
    }

    PreParse m_PreParse = [](const std::string&, bool, ISkinModelExposure&) { return true; };
    std::vector<int> m_Flags;
    std::vector<std::string> m_Sources;
    std::string m_RootPath;
};

} // namespace FakeSkinHost
