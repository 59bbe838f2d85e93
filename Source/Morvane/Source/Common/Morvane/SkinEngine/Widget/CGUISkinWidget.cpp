#include "Morvane/SkinEngine/Widget/CGUISkinWidget.h"

#include "Morvane/Core/IMessageLog.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/SkinEngine/Widget/CGUISubSkinLightWidget.h"
#include "Morvane/SkinEngine/Parser/ReportSkinLoadingMessages.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Morvane::AppEngine
{

namespace
{

constexpr const char* kVersionField = "version";
constexpr const char* kStateField = "state";

bool SkinWidgetHasNativeView(const CGUISkinWidget& widget)
{
    return widget.GetNativeHandle() != nullptr;
}

void* SkinWidgetWindowHandle(const CGUISkinWidget& widget)
{
    return SkinWidgetHasNativeView(widget) ? widget.GetNativeWindow() : nullptr;
}

// The objects of the widget itself that a skin may refer to: the model thread and the widget.
void PublishSkinWidgetObjects(IAppObjectsDictionary& objects, Core::IRefreshTime& modelThread,
                              GUI::IWidget& widget)
{
    auto* modelThreadObject = new Runtime::CDynamicObject(1);
    modelThreadObject->AddInterface(new Core::TOwnership<Core::IRefreshTime>(&modelThread, false),
                                    Runtime::TypeIds::Core::IRefreshTime::GUID);
    objects.Add(CGUISkinWidget::kModelThreadId, modelThreadObject, true);
    auto* widgetObject = new Runtime::CDynamicObject(1);
    widgetObject->AddInterface(new Core::TOwnership<GUI::IWidget>(&widget, false),
                               Runtime::TypeIds::GUI::IWidget::GUID);
    objects.Add(CGUISkinWidget::kWidgetId, widgetObject, true);
}

// Takes the errors that the loaded skin logged while it ran out of the log, before a load.
void RemoveSkinRunTimeErrors(CoreUtilities::CMemMessageLog& log)
{
    // Between two loads only the skin that ran meanwhile logs errors (its scripts' and its lookups'):
    // they are not this load's, so they neither fail it nor show in its report. Warnings stay: a state
    // that could not be read is told with the next load.
    log.RemoveMessages(Core::IMessageLog::kError);
}

} // namespace

CGUISkinWidget::CGUISkinWidget(CSkinModel::Initializer* initializer)
    : GUI::CLightWidgetAdapter(&GetHeldObject(), false), m_Resources(GUI::CResourcesManager::GetInstance()),
      m_ThreadedTimer(GetThreadInvoker(), false),
      m_TimerSerializer(GetTimerProvider(), false),
      m_InvokerQueue(GetThreadInvoker(), &m_TimerSerializer, kDeferredCommandsPeriod), m_ItemBuilder(&m_Resources),
      m_SkinData(&m_TimerSerializer, &m_InvokerQueue, nullptr, initializer, &m_Log), m_Parser(&m_Log),
      m_UIFactory(&m_Log, &m_Parser, this, &m_Resources)
{
    m_SkinData.SetGUIThreadInvoker(GetThreadInvoker());
    m_UIFactory.GetHandler().SetSubSkinFactory(&CGUISubSkinLightWidget::GetFactory());
    m_UIFactory.GetHandler().SetItemBuilder(&m_ItemBuilder);
    // Bitmaps the open skin does not use are released at once.
    m_Resources.GetGraphicResources().SetCacheLimit(0);
    m_SkinData.GetBeginCaptureEvent().Connect(&m_Changes.GetCaptureBeginListener());
    m_SkinData.GetEndCaptureEvent().Connect(&m_Changes.GetCaptureEndListener());
}

CGUISkinWidget::~CGUISkinWidget()
{
    ReleaseSkin();
    m_SkinData.GetBeginCaptureEvent().DisconnectAll(&m_Changes.GetCaptureBeginListener());
    m_SkinData.GetEndCaptureEvent().DisconnectAll(&m_Changes.GetCaptureEndListener());
    // The root light widget outlives the members; its background must not.
    delete GetHeldObject().GetGraphicsWrapper().SetGraphics(nullptr);
    GetHeldObject().GetSkinMouseTarget().SetFirstAction(nullptr, false);
}

void CGUISkinWidget::StopModel()
{
    m_ThreadedTimer.SetEnabled(false);
    m_TimerSerializer.SetEnabled(false);
    m_InvokerQueue.Stop();
    m_InvokerQueue.ClearPendingCommands();
    DisconnectModelListeners();
}

void CGUISkinWidget::DisconnectModelListeners()
{
    CSkinModel& model = m_SkinData.GetSkinModel();
    model.GetPersistentValueChangedEvent()->DisconnectAll(&m_Changes.GetPersistentChangeListener());
    model.GetTrackedValueChangedEvent()->DisconnectAll(&m_Changes.GetTrackedChangeListener());
}

void CGUISkinWidget::ReleaseSkin()
{
    // A state-changed notification still queued must not reach a widget that goes.
    m_Changes.RevokePostedStateChanged();
    StopModel();
    m_SkinData.Clear();
    // Clearing may have posted again.
    m_InvokerQueue.ClearPendingCommands();
}

bool CGUISkinWidget::LoadSkinIntoWidget(const char* path, double zoom)
{
    m_LoadedPath = "";
    m_LoadedZoom = 0.0;
    PublishSkinWidgetObjects(*m_SkinData.GetSkinModel().GetAllObjects(), m_InvokerQueue, *this);
    m_SkinData.SetZoom(zoom);
    RemoveSkinRunTimeErrors(m_Log);
    const bool built = m_UIFactory.LoadSkinFile(path, &m_KeptState);
    // A skin that builds but logs an error counts as failed: the caller falls back to another skin.
    const bool loaded = built && m_Log.GetMessagesCount(Core::IMessageLog::kError) == 0;
    m_SkinData.GetSkinModel().SetEnabled(true);
    if (m_Info.m_ReportLoadingMessages)
    {
        ReportSkinLoadingMessages(&m_Log, SkinWidgetWindowHandle(*this), m_Info.m_ShowWarnings,
                                  m_Info.m_ShowInfo, path);
    }
    m_Log.Clear();
    m_Resources.TrimCache();
    m_Parser.Reset();
    m_UIFactory.ResetBuildState();
    if (loaded)
    {
        m_LoadedZoom = zoom;
        m_LoadedPath = path != nullptr ? path : "";
        if (SkinWidgetHasNativeView(*this))
        {
            OpenSkin();
            // A view made before the load opened the empty widget already; the build closed the
            // skin's open list, so its windows open now.
            CWidgetOpenList& openList = m_SkinData.GetWidgetOpenList();
            openList.SetOpen(true);
            openList.Execute();
        }
        return true;
    }
    // The pending commands are deleted before and after the clear: clearing may post again.
    StopModel();
    m_SkinData.Clear();
    m_InvokerQueue.ClearPendingCommands();
    return false;
}

const ISkinModelExposure* CGUISkinWidget::PreParseSkin(const char* path)
{
    RemoveSkinRunTimeErrors(m_Log);
    const bool parsed =
        m_UIFactory.PreParseSkinFile(path) && m_Log.GetMessagesCount(Core::IMessageLog::kError) == 0;
    if (m_Info.m_ReportLoadingMessages)
    {
        ReportSkinLoadingMessages(&m_Log, SkinWidgetWindowHandle(*this), m_Info.m_ShowWarnings,
                                  m_Info.m_ShowInfo, path);
    }
    m_Log.Clear();
    return parsed ? m_SkinData.GetSkinModel().GetReferencedIds() : nullptr;
}

bool CGUISkinWidget::IsSkinLoaded(const char* path, double zoom) const
{
    // Exact on purpose: a skin loaded at another zoom has other bitmaps and sizes.
    return zoom == m_LoadedZoom && std::strcmp(path != nullptr ? path : "", m_LoadedPath.GetString()) == 0;
}

void CGUISkinWidget::UnloadSkin()
{
    CloseSkin();
    StopModel();
    m_SkinData.Clear();
    m_InvokerQueue.ClearPendingCommands();
    m_LoadedPath = "";
    m_LoadedZoom = 0.0;
}

void CGUISkinWidget::OpenSkin()
{
    if (IsOpen())
    {
        return;
    }
    CSkinModel& model = m_SkinData.GetSkinModel();
    model.SetEnabled(true);
    CWidgetOpenList& openList = m_SkinData.GetWidgetOpenList();
    openList.SetOpen(true);
    openList.Execute();
    model.GetPersistentValueChangedEvent()->Connect(&m_Changes.GetPersistentChangeListener());
    model.GetTrackedValueChangedEvent()->Connect(&m_Changes.GetTrackedChangeListener());
    m_InvokerQueue.Start();
    if (m_SkinData.GetRefreshPriority() != 0)
    {
        m_ThreadedTimer.SetEnabled(true);
    }
    m_TimerSerializer.SetEnabled(true);
    m_InvokerQueue.Execute();
    m_SkinData.SetOpenFlag(true);
}

void CGUISkinWidget::CaptureKeptState(const Containers::IConstNamedAttributes* attributes, bool incremental)
{
    m_SkinData.GetSkinModel().CaptureState(m_KeptState, attributes, incremental);
}

void CGUISkinWidget::CloseSkin()
{
    if (!IsOpen())
    {
        return;
    }
    if (SkinWidgetHasNativeView(*this))
    {
        CaptureKeptState(nullptr, false);
        // The values are initialised again for the objects of the model they go to next.
        m_KeptState.ResetPropertyValueInits();
        m_Resources.TrimCache();
    }
    m_ThreadedTimer.SetEnabled(false);
    m_TimerSerializer.SetEnabled(false);
    m_InvokerQueue.Flush();
    m_InvokerQueue.Stop();
    DisconnectModelListeners();
    CWidgetOpenList& openList = m_SkinData.GetWidgetOpenList();
    openList.SetOpen(false);
    openList.ResetOpenStates();
    m_SkinData.GetSkinModel().SetEnabled(false);
    m_SkinData.Close();
    m_SkinData.SetOpenFlag(false);
}

bool CGUISkinWidget::OnCreate(GUI::IWindowCreateEvent& event)
{
    // The new window's alpha is its own; the stored value is applied again when the view has a window.
    m_WindowOpacity = 1.0;
    const bool created = GUI::CWidgetEventsTarget::OnCreate(event);
    if (created)
    {
        OpenSkin();
    }
    return created;
}

void CGUISkinWidget::OnDestroy(GUI::IEvent& event)
{
    CloseSkin();
    GUI::CLightWidgetAdapter::OnDestroy(event);
}

void CGUISkinWidget::OnWindowChanged(GUI::IEvent& event)
{
    GUI::CLightWidgetAdapter::OnWindowChanged(event);
    if (SkinWidgetWindowHandle(*this) != nullptr)
    {
        SetWindowOpacity(m_WindowOpacity);
        // Windows that could not open without a host window open now.
        m_SkinData.GetWidgetOpenList().Execute();
    }
}

void CGUISkinWidget::SetRefreshPriority(unsigned priority)
{
    if (priority == m_SkinData.GetRefreshPriority())
    {
        return;
    }
    m_SkinData.SetRefreshPriority(priority);
    const bool threaded = priority == 1 || priority == 2;
    m_TimerSerializer.SetTimerProvider(threaded ? static_cast<System::ITimerProvider*>(&m_ThreadedTimer)
                                                : GetTimerProvider());
    // An open skin keeps ticking: the threaded timer runs exactly while the open skin uses it.
    if (IsOpen())
    {
        m_ThreadedTimer.SetEnabled(threaded);
    }
}

void CGUISkinWidget::SetBackgroundGraphics(Graphics::I2DGraphics* graphics)
{
    CInternalSkinLightWidget& root = GetHeldObject();
    delete root.GetGraphicsWrapper().SetGraphics(graphics);
    if (graphics != nullptr)
    {
        graphics->SetSize(CWidgetRoot::GetSize());
    }
    root.Redraw();
}

void CGUISkinWidget::SetWindowOpacity(double opacity)
{
    // A NaN would reach the window as an alpha no window system takes.
    if (std::isnan(opacity))
    {
        return;
    }
    const double previous = m_WindowOpacity;
    m_WindowOpacity = opacity;
    void* window = SkinWidgetWindowHandle(*this);
    if (window == nullptr)
    {
        return;
    }
    // 0 keeps the window faintly visible; 1 gives a little more than 1, hence the clamp.
    const float alpha = static_cast<float>(opacity * 220.0 + 35.5) * (1.0f / 255.0f);
    GUI::NativeGUIUtils::SetWindowAlpha(window, std::clamp(alpha, 0.0f, 1.0f));
    if (opacity != previous)
    {
        m_OpacityChangedEvent.Notify();
    }
}

double CGUISkinWidget::GetWindowOpacity() const
{
    void* window = SkinWidgetWindowHandle(*this);
    if (window != nullptr && GUI::NativeGUIUtils::IsWindowOpaque(window))
    {
        return 1.0;
    }
    return m_WindowOpacity;
}

void CGUISkinWidget::SetContextAction(DataModel::Objects::IConstAction* action, bool owned)
{
    GetHeldObject().SetContextAction(action, owned);
}

DataModel::Objects::IConstAction* CGUISkinWidget::GetContextAction() const
{
    return GetHeldObject().GetContextAction();
}

void CGUISkinWidget::SetDefaultContextAction(DataModel::Objects::IConstAction* action)
{
    GetHeldObject().GetSkinMouseTarget().SetDefaultAction(action, false);
}

void CGUISkinWidget::SetPropertyValueInitializer(CSkinModel::Initializer* initializer)
{
    m_SkinData.GetSkinModel().SetPropertyValueInitializer(initializer);
    m_KeptState.SetPropertyValueInitializer(initializer);
}

void CGUISkinWidget::ApplyModelState(const CModelState& state)
{
    Core::IEventProvider* tracked = m_SkinData.GetSkinModel().GetTrackedValueChangedEvent();
    tracked->DisconnectAll(&m_Changes.GetTrackedChangeListener());
    m_SkinData.GetSkinModel().ApplyState(state);
    // The listener is connected exactly while the skin is open.
    if (IsOpen())
    {
        tracked->Connect(&m_Changes.GetTrackedChangeListener());
    }
}

bool CGUISkinWidget::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (SkinWidgetHasNativeView(*this))
    {
        // Writing the record takes the present values first; the kept state is the widget's cache.
        const_cast<CGUISkinWidget*>(this)->CaptureKeptState(stream.GetNamedAttributes(), false);
    }
    stream.WriteInt(kVersionField, kRecordVersion);
    stream.WriteObject(kStateField, m_KeptState);
    return true;
}

bool CGUISkinWidget::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Read into a scratch state: a damaged preset or host chunk must not reset every value of the skin.
    CModelState read(m_KeptState.GetPropertyValueInitializer());
    if (ReadState(stream, read))
    {
        ApplyReadState(read);
    }
    return true;
}

bool CGUISkinWidget::ReadState(const Serialization::IReadDataStream& stream, CModelState& state)
{
    if (stream.IsIncremental())
    {
        // An incremental stream only changes what it holds.
        if (SkinWidgetHasNativeView(*this))
        {
            m_SkinData.GetSkinModel().CaptureState(state, stream.GetNamedAttributes(), true);
        }
        else
        {
            state = m_KeptState;
        }
    }
    if (!stream.ReadObject(kStateField, state))
    {
        m_Log.AddMessage(Core::IMessageLog::kWarning, kStateNotRead, 0);
        return false;
    }
    return true;
}

void CGUISkinWidget::ApplyReadState(const CModelState& state)
{
    m_KeptState = state;
    ApplyModelState(CModelState(m_KeptState));
}

} // namespace Morvane::AppEngine
