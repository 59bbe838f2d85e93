#pragma once

// A skin host for the skin UI factory's tests: a skin widget that records what the SKIN element sets on
// it, a skin UI over a real skin model and open list, and a sub-skin factory whose sub-skins pre-parse a
// given text into their own referenced identifiers.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/DataModel/IAction.h"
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
    explicit CFakeSkinUI(Core::IMessageLog* log) : m_Model(nullptr, nullptr, nullptr, log) {}
    ~CFakeSkinUI() override { Unload(); }

    // Runs and deletes the disconnect commands, as an unload does.
    void Unload()
    {
        for (Core::ICommand* command : m_Disconnects)
        {
            command->Execute();
            delete command;
        }
        m_Disconnects.clear();
    }

    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_Event; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_Event; }
    bool IsCaptured() const override { return false; }
    void BeginCapture() override {}
    void EndCapture() override {}
    void AddFontFile(const char*) override {}
    void AddWindow(GUI::IWindow*) override {}
    void AddSystemWidget(GUI::IWidget*) override {}
    void AddTopLevelWidget(GUI::ILightWidget*) override {}
    void AddDetachable(Core::IDestroy*) override {}
    void AddOwnedObject(Core::IDestroy*) override {}
    void AddDisconnectCommand(Core::ICommand* command) override { m_Disconnects.push_back(command); }
    void AddCapture(Core::IConstCapture*) override {}
    void RemoveCapture(Core::IConstCapture*) override {}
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

    CSkinModel m_Model;
    CWidgetOpenList m_OpenList;
    ISkinWidgetOpenList* m_ParentOpenList = nullptr;
    std::vector<Core::ICommand*> m_Disconnects;
    double m_Zoom = 1.0;
    double m_DisplayFactor = 1.0;
    mutable Core::CEventProvider m_Event;
};

class CRecordingSkinWidget : public ISkinWidget
{
public:
    explicit CRecordingSkinWidget(ISkinUI& skinUI) : m_SkinUI(skinUI) {}
    ~CRecordingSkinWidget() override { SetContextAction(nullptr, false); }

    GUI::ICreatableWidget* GetCreatableWidget() override { return nullptr; }
    GUI::ILightWidget* GetRootLightWidget() override { return nullptr; }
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
