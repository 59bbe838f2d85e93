#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/THolder.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/CResourcesManager.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/SkinEngine/Widget/CGUISkinData.h"
#include "Morvane/SkinEngine/Widget/CGUISkinWidgetInfo.h"
#include "Morvane/SkinEngine/Widget/CInternalSkinLightWidget.h"
#include "Morvane/SkinEngine/Widget/CSkinWidgetChangeNotifier.h"
#include "Morvane/SkinEngine/Model/CModelState.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/CSkinUICollectionItem.h"
#include "Morvane/SkinEngine/UI/CSkinUIFactory.h"
#include "Morvane/SkinEngine/Widget/ISkinWidget.h"
#include "Morvane/System/CThreadInvokerSerializer.h"
#include "Morvane/System/CThreadedTimer.h"
#include "Morvane/System/CTimerSerializer.h"

namespace Morvane::AppEngine
{

class ISkinModelExposure;

// The native widget that hosts one whole skin: the plug-in editor and the skin-based About window
// each own one. It owns the skin's model and registries, the parser and the UI factory, one timer
// serializer through which every model timer runs and a queue that runs deferred model commands in
// 50 ms batches. It loads a skin at a zoom, reports loading problems, opens the skin while its native
// view exists and closes it when the view goes, and keeps the values of the model's persistent objects
// across closing, reopening and loading another skin; that state is its "skin" record.
//
// Threads: everything on the GUI thread, except that persistent objects may change on any thread
// (the state changed event is then posted to the GUI thread) and deferred commands may be posted to
// the model's invoker from any thread (the invoker queue locks). With refresh priority 1 or 2 the
// model's timers keep time on the threaded timer's own thread and still tick on the GUI thread.
class CGUISkinWidget : public Core::THolder<CInternalSkinLightWidget, 0>,
                       public GUI::CLightWidgetAdapter,
                       public virtual ISkinWidget,
                       public CGUISkinWidgetInfo,
                       public virtual Serialization::ISerializable
{
public:
    static constexpr const char* kModelThreadId = "morvaneUI.model_thread";
    static constexpr const char* kWidgetId = "morvaneUI.widget";
    static constexpr int kDeferredCommandsPeriod = 50;
    static constexpr std::int32_t kRecordVersion = 2;
    static constexpr const char* kStateNotRead = "Skin state could not be read; current values kept.";

    // The initializer (null for none) prepares the dynamic property values read from a state; not owned.
    explicit CGUISkinWidget(CSkinModel::Initializer* initializer);
    CGUISkinWidget(const CGUISkinWidget&) = delete;
    CGUISkinWidget& operator=(const CGUISkinWidget&) = delete;
    ~CGUISkinWidget() override;

    // "version" 2 and the "state" object: the model's present state while the native view exists,
    // else the state kept at the last closing.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads "state" and applies it; a state that cannot be read changes nothing and leaves a warning
    // in the message log. Always true.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    GUI::ICreatableWidget* GetCreatableWidget() override { return this; }
    GUI::ILightWidget* GetRootLightWidget() override { return &GetHeldObject(); }
    GUI::ILightWidget* GetRootLightWidget() const override
    {
        return const_cast<CInternalSkinLightWidget*>(&GetHeldObject());
    }
    // 1 and 2 run the model's timers on the threaded timer, anything else on the run loop.
    void SetRefreshPriority(unsigned priority) override;
    const ISkinUI* GetConstSkinUI() const override { return &m_SkinData; }
    ISkinUI* GetSkinUI() override { return &m_SkinData; }
    void SetBackgroundGraphics(Graphics::I2DGraphics* graphics) override;
    // The window's alpha follows the opacity; a NaN is ignored.
    void SetWindowOpacity(double opacity) override;
    double GetWindowOpacity() const override;
    // The window opacity's event; the const one beside it is the widget's own (IObject's) opacity event.
    virtual Core::IEventProvider& GetOpacityChangedEvent() { return m_OpacityChangedEvent; }
    using GUI::CLightWidgetAdapter::GetOpacityChangedEvent;
    void SetContextAction(DataModel::Objects::IConstAction* action, bool owned) override;
    void SetContextAction(DataModel::Objects::IConstAction* action) override { SetContextAction(action, false); }
    DataModel::Objects::IConstAction* GetContextAction() const override;
    bool IsOpen() const override { return m_SkinData.IsOpen(); }
    Core::IEventProvider& GetOpenChangedEvent() override { return m_SkinData.GetOpenChangedEvent(); }

    // The native view, of the kind "CWidget", inside the parent widget's or the parent view.
    bool CreateNative(GUI::IWidget* parent) override { return CreatePlainView(parent); }
    bool CreateNativeInView(void* parentView) { return CreatePlainView(parentView); }
    GUI::IWidgetEventsTarget* GetEventsTarget() override { return this; }
    bool OnCreate(GUI::IWindowCreateEvent& event) override;
    void OnDestroy(GUI::IEvent& event) override;
    void OnWindowChanged(GUI::IEvent& event) override;

    // Callers unload first. False, with the widget left empty, when the skin does not parse or build
    // or logs any error.
    bool LoadSkinIntoWidget(const char* path, double zoom);
    // The identifiers the skin refers to, or null when the pre-parse failed; a load of the same file
    // follows.
    const ISkinModelExposure* PreParseSkin(const char* path);
    // The exact zoom and the path (null counts as "").
    bool IsSkinLoaded(const char* path, double zoom) const;
    void UnloadSkin();
    // Applies the state without raising the tracked-change flag.
    void ApplyModelState(const CModelState& state);
    // The two halves of DeSerialize, for an owner that reads on one thread and applies on the GUI
    // thread. Reading the "state" object into the given state (which an incremental stream changes
    // only where it holds values) is false, with a warning in the message log, when it cannot be
    // read; applying keeps the state as the widget's own and applies it.
    bool ReadState(const Serialization::IReadDataStream& stream, CModelState& state);
    void ApplyReadState(const CModelState& state);
    void SetPropertyValueInitializer(CSkinModel::Initializer* initializer);
    // The host's own context action, run when the skin sets none; not owned.
    void SetDefaultContextAction(DataModel::Objects::IConstAction* action);
    // Not owned; null for none.
    void SetHistoryManager(Serialization::IHistoryManager* history) { m_Changes.SetHistoryManager(history); }
    Core::IEventProvider& GetStateChangedEvent() { return m_Changes.GetStateChangedEvent(); }
    Core::IEventProvider& GetGestureChangeEvent() { return m_Changes.GetGestureChangeEvent(); }
    CGUISkinData& GetSkinData() { return m_SkinData; }
    CSkinUIFactory& GetUIFactory() { return m_UIFactory; }
    // The factory that builds the skin's model; its constants are the parser's defines at each pass.
    CSkinModelFactory& GetModelFactory() { return m_UIFactory.GetHandler().GetModelFactory(); }
    // What an owner connects to the plug-in's persistent and tracked change events.
    Core::ICommand& GetPersistentChangeListener() { return m_Changes.GetPersistentChangeListener(); }
    Core::ICommand& GetTrackedChangeListener() { return m_Changes.GetTrackedChangeListener(); }
    // The messages of a load until its report empties it; between loads, the errors that the loaded
    // skin's scripts meet as they run (each once, naming the script and the reason).
    const CoreUtilities::CMemMessageLog& GetMessageLog() const { return m_Log; }
    const CModelState& GetKeptState() const { return m_KeptState; }

protected:
    void OpenSkin();
    void CloseSkin();

private:
    // Steps shared by a failed load, an unload and the destruction.
    void StopModel();
    void DisconnectModelListeners();
    void ReleaseSkin();
    void CaptureKeptState(const Containers::IConstNamedAttributes* attributes, bool incremental);

    GUI::CResourcesManagerProxy m_Resources;
    CoreUtilities::CMemMessageLog m_Log;
    CSkinWidgetChangeNotifier m_Changes{*this};
    Core::CEventProvider m_OpacityChangedEvent;
    System::CThreadedTimer m_ThreadedTimer;
    System::CTimerSerializer m_TimerSerializer;
    System::CThreadInvokerSerializer m_InvokerQueue;
    CSkinUIItemBuilder m_ItemBuilder;
    CGUISkinData m_SkinData;
    CSkinParser m_Parser;
    CSkinUIFactory m_UIFactory;
    Core::CCharString m_LoadedPath;
    double m_LoadedZoom = 0.0;
    double m_WindowOpacity = 1.0;
    CModelState m_KeptState;
};

} // namespace Morvane::AppEngine
