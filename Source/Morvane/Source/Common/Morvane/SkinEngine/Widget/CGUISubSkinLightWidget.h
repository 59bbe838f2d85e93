#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/SkinEngine/Widget/CGUISkinData.h"
#include "Morvane/SkinEngine/Widget/CInternalSkinLightWidget.h"
#include "Morvane/SkinEngine/Model/CModelState.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/CSkinUIBuildState.h"
#include "Morvane/SkinEngine/UI/CSkinUICollectionItem.h"
#include "Morvane/SkinEngine/Widget/CSubSkinReloadQueue.h"
#include "Morvane/SkinEngine/Widget/ISkinWidget.h"
#include "Morvane/SkinEngine/Widget/SkinInfoRecord.h"
#include "Morvane/SkinEngine/Widget/ISubSkin.h"

namespace Morvane::GUI
{
class IResourcesManager;
}

namespace Morvane::AppEngine
{

// A second skin shown inside a skin: a light widget whose content is built from another skin file or
// from skin text held in a string, with a model and registries of its own nested in the containing
// skin's (gestures inside it are gestures of the containing skin, and it is open only while the
// containing skin is). Each build runs a short-lived parser and UI factory of its own into the
// container the element made, continuing with the containing parser's imported state and the
// element's build state; the objects of the containing model that the sub-skin refers to are shown in
// its model, under the containing model's name when that has one.
//
// Setting another source rebuilds it: at once while it is closed and its model disabled, else one turn
// of the GUI thread later (of the model's invoker when it is not open), keeping the values of its
// persistent objects. A file that fails falls back to the element's own "src"; a file or text that
// exists but fails is reported in a message box titled with its path or "innerQSML".
//
// Threads: GUI thread only.
class CGUISubSkinLightWidget : public CInternalSkinLightWidget,
                               public virtual ISkinWidget,
                               public virtual ISubSkin
{
public:
    static constexpr const char* kTextLabel = "innerQSML";

    // The parent is the containing skin's data and must outlive the sub-skin; the parser state is read
    // during the call only; the resources manager (may be null) is not owned.
    CGUISubSkinLightWidget(ISkinUI& parent, GUI::IResourcesManager* resources, const CSkinUIBuildState& state,
                           const CSkinParser::CPublicState& parserState);
    CGUISubSkinLightWidget(const CGUISubSkinLightWidget&) = delete;
    CGUISubSkinLightWidget& operator=(const CGUISubSkinLightWidget&) = delete;
    ~CGUISubSkinLightWidget() override;

    // Makes the sub-skins of the elements handler; none without a containing skin.
    static ISubSkinFactory& GetFactory();

    // ISkinWidget.
    GUI::ICreatableWidget* GetCreatableWidget() override { return nullptr; }
    GUI::ILightWidget* GetRootLightWidget() override { return this; }
    void SetSkinAuthor(const char* text) override { m_Info.m_Author = text; }
    void SetSkinComment(const char* text) override { m_Info.m_Comment = text; }
    void SetSkinName(const char* text) override { m_Info.m_Name = text; }
    void SetSkinLanguageVersion(const char* text) override { m_Info.m_SkinLanguageVersion = text; }
    void SetEngineLanguageVersion(const char* text) override { m_Info.m_EngineLanguageVersion = text; }
    const char* GetSkinName() const { return m_Info.m_Name; }
    void SetShowInfo(bool show) override { m_Info.m_ShowInfo = show; }
    void SetShowWarnings(bool show) override { m_Info.m_ShowWarnings = show; }
    void SetReportLoadingMessages(bool report) { m_Info.m_ReportLoadingMessages = report; }
    const ISkinUI* GetConstSkinUI() const override { return &m_SkinData; }
    ISkinUI* GetSkinUI() override { return &m_SkinData; }
    // The containing skin's timers serve the sub-skin.
    void SetRefreshPriority(unsigned) override {}
    bool IsOpen() const override { return m_SkinData.IsOpen(); }
    Core::IEventProvider& GetOpenChangedEvent() override { return m_SkinData.GetOpenChangedEvent(); }
    // Sized to the sub-skin.
    void SetBackgroundGraphics(Graphics::I2DGraphics* graphics) override;
    // A sub-skin has no window of its own.
    void SetWindowOpacity(double) override {}
    double GetWindowOpacity() const override { return 1.0; }
    void SetContextAction(DataModel::Objects::IConstAction* action, bool owned) override
    {
        CInternalSkinLightWidget::SetContextAction(action, owned);
    }
    void SetContextAction(DataModel::Objects::IConstAction* action) override
    {
        CInternalSkinLightWidget::SetContextAction(action, false);
    }
    DataModel::Objects::IConstAction* GetContextAction() const override
    {
        return CInternalSkinLightWidget::GetContextAction();
    }

    // ISubSkin.
    void SetRootPath(const char* path) override;
    void SetDefaultSource(const char* path) override { m_DefaultSource = path != nullptr ? path : ""; }
    const char* GetDefaultSource() const override { return m_DefaultSource; }
    void InitSource(const char* source, int type) override;
    void SetSource(const char* source, int type, const CModelState* state) override;
    const char* GetSource(int& type) const override;
    const char* GetSrc() const override { return m_Sources[kFile]; }
    void SetSrc(const char* path) override { SetSource(path, kFile, nullptr); }
    const char* GetInnerQSML() const override { return m_Sources[kString]; }
    void SetInnerQSML(const char* text) override { SetSource(text, kString, nullptr); }
    Core::IEventProvider& GetSourceChangedEvent() override { return m_SourceChangedEvent; }
    Core::IEventProvider& GetTextChangedEvent() override { return m_TextChangedEvent; }
    void CaptureModelState(CModelState& state) override;
    void ApplyModelState(const CModelState& state);
    bool EnsureLoaded() override { return m_Loaded || Reload(); }
    bool PreParseFile(const char* path, Core::IMessageLog* log) override
    {
        return PreParse(path, kFile, log);
    }
    bool PreParseText(const char* text, Core::IMessageLog* log) override
    {
        return PreParse(text, kString, log);
    }
    const ISkinModelExposure& GetReferencedIds() const override;
    ISkinWidget& GetSkinWidget() override { return *this; }
    GUI::ILightWidget& GetLightWidget() override { return *this; }
    // Pending rebuilds do nothing from now on; the sub-skin is emptied.
    void Disconnect() override;

    // The current source, with the state (null for none) applied after the build, or the current
    // values when there is no state and the sub-skin was built. True when built, also when empty.
    bool Load(const CModelState* state);
    bool Reload() { return Load(nullptr); }
    // Empties the sub-skin; it leaves the containing skin's gestures.
    void Unload();
    bool IsLoaded() const { return m_Loaded; }
    CGUISkinData& GetSkinData() { return m_SkinData; }
    const CoreUtilities::CMemMessageLog& GetMessageLog() const { return m_Log; }

private:
    // One build of the source; found tells whether a failed file exists.
    bool Build(const char* source, int type, const CModelState* state, bool& found);
    bool PreParse(const char* source, int type, Core::IMessageLog* log);
    // The imported parser state and the sub-skin's root path, in the parser given.
    void RestoreParserState(CSkinParser& parser) const;
    void ReportAndClearLog(const char* label, bool report);
    void OnParentEnableChanged();
    // An empty sub-skin still fills its container, so that its area takes the mouse.
    void FillContainer();

    Core::CCharString m_DefaultSource;
    Core::CCharString m_Sources[2];
    int m_SourceType = kFile;
    ISkinUI& m_Parent;
    GUI::IResourcesManager* m_Resources;
    CSkinUIItemBuilder m_ItemBuilder;
    CSkinUIBuildState m_State;
    Serialization::CMemDataObject m_ImportedState;
    CoreUtilities::CMemMessageLog m_Log;
    CGUISkinData m_SkinData;
    SSkinInfoRecord m_Info;
    Core::TCommand<CGUISubSkinLightWidget> m_ParentEnableListener;
    Core::CEventProvider m_SourceChangedEvent;
    Core::CEventProvider m_TextChangedEvent;
    bool m_Loaded = false;
    bool m_Alive = true;
    Core::CCharString m_RootPath;
    CSubSkinReloadQueue m_Reloads{*this};
};

} // namespace Morvane::AppEngine
