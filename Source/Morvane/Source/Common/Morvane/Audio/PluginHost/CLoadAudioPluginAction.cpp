/*
 * Binds one plug-in slot of the skin to the model objects named in the settings and keeps all that
 * hangs on the slot in step with it: the held plug-in, its editor window, the status parameters,
 * the mapping to controls and the undo steps for edits made in the plug-in. Connect resolves the
 * objects, then ListenAll subscribes to them and runs the first handlers; a later slot change goes
 * through OnPluginChanged, which lets go of the old plug-in before it hooks the new one.
 * Disconnect takes this apart in a fixed order, and Connect starts with it. The suspend flags keep
 * the action's own writes from coming back as the user's, and the gesture state that hosted
 * parameters touch from other threads is kept under m_Lock.
 */
#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"

#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/CHostedPluginSkinEditor.h"
#include "Morvane/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/CPluginEditorWindow.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/detail/AudioSetupParams.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/DataModel/CPostedCommandGuard.h"
#include "Morvane/DataModel/IActionInfo.h"
#include "Morvane/DataModel/IParamPositionMapper.h"
#include "Morvane/GUI/CMenu.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/System/ITimerProvider.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace Morvane::Audio::PluginHost
{

namespace
{

namespace TypeIds = Runtime::TypeIds;
using ModelDynamicObjects::ConstCustomProperty;
using ModelDynamicObjects::ConstParam;
using ModelDynamicObjects::CustomProperty;
using ModelDynamicObjects::Param;
using ModelDynamicObjects::String;

// A run of a hosted plug-in's gestures settles as a MIDI controller's edit gesture does: its undo
// step waits until the plug-in has been quiet this long.
constexpr int kGestureSettleMs =
    static_cast<int>(Plugin::CAudioPluginInternalsBase::kMIDIEditGestureSeconds * 1000.0);

// Every failed binding is reported with the one word "object", whatever was asked for.
constexpr const char* kBindingWord = "object";

// The cast from the resolver's result is unchecked, so Interface has to be the type that
// interfaceId names; a mismatch compiles and gives a pointer to the wrong kind of object.
template <class Interface>
Interface* Bind(AppEngine::IAppModelConnect& model, const Core::CCharString& id, const char* interfaceId,
                Core::IMessageLog* log)
{
    // An empty identifier means the settings do not name such an object: the result is null and
    // the resolver is not asked, so nothing is logged for it.
    if (id.GetString()[0] == '\0')
    {
        return nullptr;
    }
    return static_cast<Interface*>(
        AppEngine::ResolveCustomActionObject(model, id.GetString(), interfaceId, kBindingWord, log));
}

// The index that follows the prefix in a slot identifier; -1 when the identifier is not of that form.
std::int32_t SlotIndexOf(const char* id)
{
    const size_t prefix = std::strlen(CLoadAudioPluginAction::kSlotIdPrefix);
    if (std::strncmp(id, CLoadAudioPluginAction::kSlotIdPrefix, prefix) != 0)
    {
        return -1;
    }
    // With the prefix followed by 12 the result is 12; with 12a after it, or nothing, the result
    // is -1.
    const char* digits = id + prefix;
    // strtol skips leading blanks and accepts a sign, so the first character is tested here:
    // without this " 3" would pass as 3 and "-3" as a negative index.
    if (*digits < '0' || *digits > '9')
    {
        return -1;
    }
    char* end = nullptr;
    const long value = std::strtol(digits, &end, 10);
    // The number has to run to the end of the text; end stops at the first character that is no
    // digit.
    if (*end != '\0' || value > INT_MAX)
    {
        return -1;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Parameter listeners

CParameterListener::CParameterListener(const Source* source, System::IThreadInvoker* invoker)
    : m_Source(source), m_BeginCaptureCommand(this, &CParameterListener::OnBeginCapture, invoker),
      m_ValueChangedCommand(this, &CParameterListener::OnValueChanged, invoker),
      m_EndCaptureCommand(this, &CParameterListener::OnEndCapture, invoker)
{
    // A listener may be made for no source; it then connects to nothing, and there is nothing to
    // detach later.
    if (m_Source != nullptr)
    {
        m_Source->GetBeginCaptureEvent().Connect(&m_BeginCaptureCommand);
        m_Source->GetValueChangedEvent().Connect(&m_ValueChangedCommand);
        m_Source->GetEndCaptureEvent().Connect(&m_EndCaptureCommand);
    }
}

// The commands are members and die right after this body, so an event that still held one would
// call into a dead object. After Disconnect the source is null and nothing is detached a second
// time.
CParameterListener::~CParameterListener()
{
    // Derived parts are gone here: only the source's events are left to let go of.
    if (m_Source != nullptr)
    {
        m_Source->GetBeginCaptureEvent().DisconnectAll(&m_BeginCaptureCommand);
        m_Source->GetValueChangedEvent().DisconnectAll(&m_ValueChangedCommand);
        m_Source->GetEndCaptureEvent().DisconnectAll(&m_EndCaptureCommand);
        m_Source = nullptr;
    }
}

// Detaching stops new calls, but one that was already posted through the invoker still runs.
// Clearing the source is what such a late call can notice, so handlers that must not act any more
// test GetSource.
void CParameterListener::Disconnect()
{
    if (m_Source != nullptr)
    {
        m_Source->GetBeginCaptureEvent().DisconnectAll(&m_BeginCaptureCommand);
        m_Source->GetValueChangedEvent().DisconnectAll(&m_ValueChangedCommand);
        m_Source->GetEndCaptureEvent().DisconnectAll(&m_EndCaptureCommand);
        m_Source = nullptr;
    }
}

CLoadAudioPluginAction::CMappedParameter::CMappedParameter(const Source* source, Target* target,
                                                           System::IThreadInvoker* invoker)
    : CParameterListener(source, invoker), m_Target(target)
{
    // A mapping may be made while the hosted parameter is in the middle of a gesture. Its begin
    // event has passed by then, so the gesture is opened here; otherwise m_Active would stay false
    // and OnValueChanged would drop the rest of the movement.
    if (source != nullptr && source->IsCaptured())
    {
        OnBeginCapture();
    }
}

void CLoadAudioPluginAction::CMappedParameter::Disconnect()
{
    // The source goes first, so no further event can open a gesture on the target after it has
    // been closed below.
    CParameterListener::Disconnect();
    // The source's end event can no longer arrive, so a capture still open on the target is closed
    // here; left open, the control would stay captured.
    if (m_Target != nullptr && m_Target->IsCaptured())
    {
        OnEndCapture();
    }
    m_Target = nullptr;
}

void CLoadAudioPluginAction::CMappedParameter::OnBeginCapture()
{
    // A begin that was queued before Disconnect must not capture the target again, as no end would
    // follow it.
    if (GetSource() == nullptr)
    {
        return;
    }
    m_Active = true;
    if (m_Target != nullptr)
    {
        m_Target->BeginCapture();
    }
}

void CLoadAudioPluginAction::CMappedParameter::OnValueChanged()
{
    const Source* source = GetSource();
    // Values that change outside a gesture are not passed on: m_Active is true only between the
    // begin and the end of a capture.
    if (source == nullptr || m_Target == nullptr || !m_Active)
    {
        return;
    }
    const DataModel::Objects::IParamPositionMapper* from = source->GetInfo().GetPositionMapper();
    const DataModel::Objects::IParamPositionMapper* to = m_Target->GetInfo().GetPositionMapper();
    if (from == nullptr || to == nullptr)
    {
        return;
    }
    // The value travels by position, because the two parameters may have different ranges and
    // curves. With linear mappers, 5 in a source from 0 to 10 lies halfway, and halfway in a
    // target from 0 to 200 is 100.
    m_Target->SetValue(to->PositionToValue(from->ValueToPosition(source->GetValue())));
}

// Unlike OnBeginCapture this does not test the source: Disconnect calls it when the source is
// already forgotten, to close the target's gesture.
void CLoadAudioPluginAction::CMappedParameter::OnEndCapture()
{
    if (m_Target != nullptr)
    {
        m_Target->EndCapture();
    }
    m_Active = false;
}

CLoadAudioPluginAction::CParamLearner::CParamLearner(const Source* source, CLoadAudioPluginAction* action,
                                                     std::int32_t parameterIndex,
                                                     System::IThreadInvoker* invoker)
    : CParameterListener(source, invoker), m_Action(action), m_ParameterIndex(parameterIndex)
{
}

void CLoadAudioPluginAction::CParamLearner::Disconnect()
{
    // The events are let go before the action is cleared; TryLearn tests both pointers, so a call
    // still in the queue ends without touching the action.
    CParameterListener::Disconnect();
    m_Action = nullptr;
}

void CLoadAudioPluginAction::CParamLearner::TryLearn()
{
    // A call queued before the learner was disconnected finds neither its source nor its action.
    if (!m_Armed || GetSource() == nullptr || m_Action == nullptr)
    {
        return;
    }
    CLoadAudioPluginAction& action = *m_Action;
    // The group's capture encloses the captures made further in, for the mapping table, the
    // control's value and the message, so that one learned parameter is one change.
    if (action.m_ChangeGroup != nullptr)
    {
        action.m_ChangeGroup->BeginCapture();
    }
    // False means that nothing was mapped: there is no mapping property, or no free entry and no
    // room for another one.
    const bool learned = action.UpdateMapping(m_ParameterIndex);
    // The rebuild that the mapping change caused may have disarmed this learner already.
    if (!learned)
    {
        // Armed again, so that the user can free an entry and try the same parameter once more.
        m_Armed = true;
        if (action.m_MessageString != nullptr)
        {
            action.m_MessageString->BeginCapture();
            action.m_MessageString->SetValue(kLearnFailedText);
            action.m_MessageString->EndCapture();
        }
    }
    else
    {
        // A mapped parameter has to stay disarmed: UpdateMapping called again with the same index
        // takes the mapping out, so the next touch of the knob would undo what was just learned.
        m_Armed = false;
    }
    if (action.m_ChangeGroup != nullptr)
    {
        action.m_ChangeGroup->EndCapture();
    }
}

// ---------------------------------------------------------------------------------------------------
// The action

CLoadAudioPluginAction::CLoadAudioPluginAction(Core::ICapture* changeGroup, Core::ICommand* changeCommand)
    : m_ChangeGroup(changeGroup), m_ChangeCommand(changeCommand)
{
}

CLoadAudioPluginAction::~CLoadAudioPluginAction()
{
    // Runs while the members are still whole: the commands that the model's events hold, the
    // editor window and the plug-in reference are all let go of here.
    Disconnect();
    // Setting null releases the reference to the directory menu, which Disconnect leaves alone
    // because it does not come from the model.
    SetDirectoryMenu(nullptr, Core::CCharString());
}

// The identifiers are read when Connect runs, so new ones take effect with the next Connect. The
// capture action gets its three here because it resolves its own objects.
void CLoadAudioPluginAction::SetSettings(const Settings& settings)
{
    m_Settings = settings;
    m_CaptureAction.SetIdentifiers(settings.pluginPropertyId, settings.sampleRateParamId,
                                   settings.maxBlockSizeParamId);
}

// Either pointer may be null, which means there is no such sub-action. The new ones are not
// connected here; Connect does that, so they are set before it.
void CLoadAudioPluginAction::SetLoadSaveActions(
    std::unique_ptr<AppEngine::GUIActions::CLaunchObjectSaveDialogAction> saveDialog,
    std::unique_ptr<AppEngine::GUIActions::CLoadObjectAction> load)
{
    // The old action is disconnected before the assignment below destroys it.
    if (m_SaveDialogAction != nullptr)
    {
        m_SaveDialogAction->Disconnect();
    }
    if (m_LoadAction != nullptr)
    {
        m_LoadAction->Disconnect();
    }
    m_SaveDialogAction = std::move(saveDialog);
    m_LoadAction = std::move(load);
}

void CLoadAudioPluginAction::SetDirectoryMenu(detail::CDirectoryMenuHolder* menu,
                                              const Core::CCharString& key)
{
    // The caller's reference to the menu passes to this object: none is added here, and it is
    // released when the next menu, or null, takes its place.
    if (m_DirectoryMenu != nullptr)
    {
        m_DirectoryMenu->Release();
    }
    m_DirectoryMenu = menu;
    m_DirectoryMenuKey = key;
}

// The log is handed only to the sub-actions present at this moment, so they are set before the log
// is.
Core::IMessageLog* CLoadAudioPluginAction::SetMessageLog(Core::IMessageLog* log)
{
    m_CaptureAction.SetMessageLog(log);
    if (m_SaveDialogAction != nullptr)
    {
        m_SaveDialogAction->SetMessageLog(log);
    }
    if (m_LoadAction != nullptr)
    {
        m_LoadAction->SetMessageLog(log);
    }
    return CBaseCustomAction::SetMessageLog(log);
}

const char* CLoadAudioPluginAction::ProcessWidthText()
{
    // The pointer size tells the width of the running process. The trailing space belongs to the
    // text, since ReportLoad appends the next words directly.
    return sizeof(void*) == 8 ? "64-bit " : "32-bit ";
}

bool CLoadAudioPluginAction::Connect(AppEngine::IAppModelConnect& model)
{
    // Connecting again starts from nothing: without this the listeners would be subscribed twice
    // and the mapping lists would grow behind their old entries.
    Disconnect();
    // Invoker and guard come before ListenAll, because hooking the plug-in there lets its events
    // arrive, and their handlers post through both.
    m_Invoker = model.GetThreadInvoker();
    m_Guard = std::make_unique<DataModel::CPostedCommandGuard>();
    Core::IMessageLog* log = GetMessageLog();
    const char* paramId = TypeIds::DataModel::ICaptureParam::GUID;
    const char* constParamId = TypeIds::DataModel::IConstCaptureParam::GUID;
    const char* stringId = TypeIds::DataModel::ICaptureString::GUID;
    const char* propertyId = TypeIds::DataModel::ICaptureCustomProperty::GUID;
    const Settings& s = m_Settings;

    // Resolved without a log: the same identifier is resolved for reading just below, and that
    // attempt reports a failure, so it is not reported twice.
    m_Slot = Bind<CustomProperty>(model, s.pluginPropertyId, propertyId, nullptr);
    m_SlotRead = Bind<const ConstCustomProperty>(model, s.pluginPropertyId,
                                                 TypeIds::DataModel::IConstCaptureCustomProperty::GUID, log);
    m_SampleRate = Bind<const ConstParam>(model, s.sampleRateParamId, constParamId, log);
    m_MaxBlockSize = Bind<const ConstParam>(model, s.maxBlockSizeParamId, constParamId, log);
    m_NameString = Bind<String>(model, s.pluginNameStringId, stringId, log);
    m_CustomNameString = Bind<String>(model, s.pluginCustomNameStringId, stringId, log);
    m_ErrorParam = Bind<Param>(model, s.pluginErrorParamId, paramId, log);
    m_LoadedParam = Bind<Param>(model, s.pluginLoadedParamId, paramId, log);
    m_BypassParam = Bind<Param>(model, s.pluginBypassParamId, paramId, log);
    m_ShowEditorParam = Bind<Param>(model, s.pluginShowEditorParamId, paramId, log);
    m_HPositionParam = Bind<Param>(model, s.pluginEditorHPositionParamId, paramId, log);
    m_VPositionParam = Bind<Param>(model, s.pluginEditorVPositionParamId, paramId, log);
    m_TrackUndoParam = Bind<Param>(model, s.trackPluginUndoParamId, paramId, log);
    m_AlwaysOnTop = Bind<const ConstParam>(model, s.alwaysOnTopParamId, constParamId, log);
    m_VSTPathString = Bind<String>(model, s.vstPathStringId, stringId, log);
    m_MessageString = Bind<String>(model, s.messageStringId, stringId, log);
    m_MappingProperty = Bind<CustomProperty>(model, s.paramMappingPropertyId, propertyId, log);
    m_MIDIRoutingProperty = Bind<CustomProperty>(model, s.midiRoutingPropertyId, propertyId, log);
    m_ConnectedInputs = Bind<const ConstParam>(model, kConnectedInputsId, constParamId, log);
    m_ConnectedOutputs = Bind<const ConstParam>(model, kConnectedOutputsId, constParamId, log);
    m_InputBusses = Bind<const ConstParam>(model, kInputBussesId, constParamId, log);
    m_OutputBusses = Bind<const ConstParam>(model, kOutputBussesId, constParamId, log);
    m_Alive = Bind<const ConstParam>(model, kAliveId, constParamId, log);
    m_Widget = Bind<GUI::IWidget>(model, kWidgetId, TypeIds::GUI::IWidget::GUID, log);
    // The preferences source exists only where the plug-in ships a global model; its absence is no error
    // of the skin, which errors refuse as a whole: new slot values then get no preferences.
    m_Global = static_cast<const Runtime::INamedObjectsFactory*>(AppEngine::ResolveOptionalCustomActionObject(
        model, kGlobalId, TypeIds::Runtime::INamedObjectsFactory::GUID, kBindingWord, log));

    // An identifier of another form gives -1, which turns mapping and learning off, as table
    // entries are matched by this index.
    m_SlotIndex = SlotIndexOf(s.pluginPropertyId.GetString());
    // A failed binding is pushed as null and not left out: position i in these three lists and
    // entry i of the mapping table all mean the same control.
    for (const Core::CCharString& id : s.mappingParametersIds)
    {
        m_MappingParams.push_back(Bind<Param>(model, id.GetString(), paramId, log));
    }
    for (const Core::CCharString& id : s.mappingParametersNamesStringsIds)
    {
        m_MappingNames.push_back(Bind<String>(model, id.GetString(), stringId, log));
    }
    for (const Core::CCharString& id : s.mappingEnabledParamIds)
    {
        m_MappingEnabled.push_back(Bind<Param>(model, id.GetString(), paramId, log));
    }

    // Comes after all bindings and the slot index, because the first handlers run inside it and
    // already read and write them.
    ListenAll();
    bool subActionsConnected = m_CaptureAction.Connect(model);
    if (m_LoadAction != nullptr)
    {
        // The call stands before the && so that this action is connected even when an earlier one
        // has failed.
        subActionsConnected = m_LoadAction->Connect(model) && subActionsConnected;
    }
    if (m_SaveDialogAction != nullptr)
    {
        subActionsConnected = m_SaveDialogAction->Connect(model) && subActionsConnected;
    }
    // Only these objects and the sub-actions decide the result; the others may be null, and the
    // code that uses them tests for that. After false the bindings and subscriptions made so far
    // stay until Disconnect.
    return m_SlotRead != nullptr && m_SampleRate != nullptr && m_Alive != nullptr && subActionsConnected;
}

void CLoadAudioPluginAction::ListenAll()
{
    m_Listening = true;
    if (m_SlotRead != nullptr)
    {
        // The events tell only of later changes, so the handler is run once by hand to take over
        // what the slot holds now.
        m_SlotRead->GetValueChangedEvent().Connect(&m_SlotCommand);
        OnPluginChanged();
    }
    if (m_MappingProperty != nullptr)
    {
        m_MappingProperty->GetValueChangedEvent().Connect(&m_MappingCommand);
        // Needed although OnPluginChanged may have rebuilt the mapping already: for an empty slot
        // it does not, and this call then resets the names and enabled flags of free controls.
        OnMappingChanged();
    }
    if (m_CustomNameString != nullptr)
    {
        m_CustomNameString->GetValueChangedEvent().Connect(&m_CustomNameCommand);
        UpdatePluginName();
    }
    // Only subscribed: the first handler call is left out because OnPluginChanged has just opened
    // or closed the window to match the slot.
    if (m_Alive != nullptr)
    {
        m_Alive->GetValueChangedEvent().Connect(&m_AliveCommand);
    }
    if (m_TrackUndoParam != nullptr)
    {
        m_TrackUndoParam->GetValueChangedEvent().Connect(&m_TrackCommand);
        OnTrackChangesChanged();
    }
    // Also without a first call: OnPluginChanged has copied the processor's bypass into the
    // parameter, and it did so before this subscription was there to react.
    if (m_BypassParam != nullptr)
    {
        m_BypassParam->GetValueChangedEvent().Connect(&m_BypassParamCommand);
    }
    if (m_ShowEditorParam != nullptr)
    {
        m_ShowEditorParam->GetValueChangedEvent().Connect(&m_ShowEditorCommand);
    }
    if (m_HPositionParam != nullptr)
    {
        // Both coordinates share one command, since the handler reads the two parameters together.
        m_HPositionParam->GetValueChangedEvent().Connect(&m_PositionCommand);
    }
    if (m_VPositionParam != nullptr)
    {
        m_VPositionParam->GetValueChangedEvent().Connect(&m_PositionCommand);
    }
    if (m_Widget != nullptr)
    {
        m_Widget->GetWindowChangedEvent().Connect(&m_WindowChangedCommand);
        m_Widget->GetCreatedEvent().Connect(&m_CreatedCommand);
        m_Widget->GetDestroyedEvent().Connect(&m_DestroyedCommand);
    }
}

void CLoadAudioPluginAction::UnlistenAll()
{
    // Makes a repeated Disconnect harmless, such as the one from the destructor after an explicit
    // one.
    if (!m_Listening)
    {
        return;
    }
    m_Listening = false;
    if (m_Widget != nullptr)
    {
        m_Widget->GetWindowChangedEvent().DisconnectAll(&m_WindowChangedCommand);
        m_Widget->GetCreatedEvent().DisconnectAll(&m_CreatedCommand);
        m_Widget->GetDestroyedEvent().DisconnectAll(&m_DestroyedCommand);
    }
    if (m_SlotRead != nullptr)
    {
        m_SlotRead->GetValueChangedEvent().DisconnectAll(&m_SlotCommand);
    }
    if (m_MappingProperty != nullptr)
    {
        m_MappingProperty->GetValueChangedEvent().DisconnectAll(&m_MappingCommand);
    }
    if (m_CustomNameString != nullptr)
    {
        m_CustomNameString->GetValueChangedEvent().DisconnectAll(&m_CustomNameCommand);
    }
    if (m_Alive != nullptr)
    {
        m_Alive->GetValueChangedEvent().DisconnectAll(&m_AliveCommand);
    }
    if (m_TrackUndoParam != nullptr)
    {
        m_TrackUndoParam->GetValueChangedEvent().DisconnectAll(&m_TrackCommand);
    }
    if (m_BypassParam != nullptr)
    {
        m_BypassParam->GetValueChangedEvent().DisconnectAll(&m_BypassParamCommand);
    }
    if (m_ShowEditorParam != nullptr)
    {
        m_ShowEditorParam->GetValueChangedEvent().DisconnectAll(&m_ShowEditorCommand);
    }
    if (m_HPositionParam != nullptr)
    {
        m_HPositionParam->GetValueChangedEvent().DisconnectAll(&m_PositionCommand);
    }
    if (m_VPositionParam != nullptr)
    {
        m_VPositionParam->GetValueChangedEvent().DisconnectAll(&m_PositionCommand);
    }
}

void CLoadAudioPluginAction::Disconnect()
{
    // The subscriptions go first, so that nothing the tear-down below changes comes back as a
    // change to follow.
    UnlistenAll();
    m_CaptureAction.Disconnect();
    if (m_LoadAction != nullptr)
    {
        m_LoadAction->Disconnect();
    }
    if (m_SaveDialogAction != nullptr)
    {
        m_SaveDialogAction->Disconnect();
    }
    // The window goes before the plug-in is released, because the editor it shows may belong to
    // the plug-in.
    DeleteEditorWindow();
    // The rename dialog's field listens to the custom name string, which goes with the bindings.
    m_RenameDialog.reset();
    // Has to run while m_Invoker is still set. DeleteListener queues its deletions there, behind
    // the listeners' calls already posted; with the invoker forgotten it would delete at once, and
    // those calls would run on freed listeners.
    ReleasePlugin();
    // Whatever the action itself still has queued does nothing now.
    if (m_Guard != nullptr)
    {
        m_Guard->Revoke();
        m_Guard.reset();
    }
    // Last, since the steps above still use the bindings.
    ForgetBindings();
}

// The pointers are borrowed from the model, so they are cleared and not released. A handler that
// runs after this finds null and returns.
void CLoadAudioPluginAction::ForgetBindings()
{
    m_SlotRead = nullptr;
    m_Slot = nullptr;
    m_SampleRate = m_MaxBlockSize = m_ConnectedInputs = m_ConnectedOutputs = nullptr;
    m_InputBusses = m_OutputBusses = m_Alive = m_AlwaysOnTop = nullptr;
    m_NameString = m_CustomNameString = m_VSTPathString = m_MessageString = nullptr;
    m_ErrorParam = m_LoadedParam = m_BypassParam = m_ShowEditorParam = nullptr;
    m_HPositionParam = m_VPositionParam = m_TrackUndoParam = nullptr;
    m_MappingProperty = m_MIDIRoutingProperty = nullptr;
    // Connect appends to these lists, so entries left from an earlier connection would shift each
    // control away from its table entry.
    m_MappingParams.clear();
    m_MappingNames.clear();
    m_MappingEnabled.clear();
    m_Widget = nullptr;
    m_Global = nullptr;
    m_Invoker = nullptr;
    m_SlotIndex = -1;
}

DSP::AudioInitInfo CLoadAudioPluginAction::GetAudioInitInfo() const
{
    return detail::ReadAudioSetup(m_SampleRate, m_MaxBlockSize, m_ConnectedInputs, m_ConnectedOutputs,
                                  m_InputBusses, m_OutputBusses);
}

Plugin::IAudioPlugin* CLoadAudioPluginAction::GetPlugin() const
{
    // Null for an empty slot and also for an item that holds no plug-in, so callers test this
    // result and not m_PluginItem.
    return m_PluginItem != nullptr ? m_PluginItem->Get() : nullptr;
}

// Asked for anew at each use and not kept, as the slot's value may be replaced between two calls.
// Null means that there is no slot or that its value is of another kind.
const IAudioPluginPropertyValue* CLoadAudioPluginAction::ReadSlotValue() const
{
    if (m_SlotRead == nullptr)
    {
        return nullptr;
    }
    return static_cast<const IAudioPluginPropertyValue*>(
        m_SlotRead->GetValue().GetInterface(TypeIds::Audio::PluginHost::IAudioPluginPropertyValue::GUID));
}

// Callers take null, for a missing property or a value that is no table, as an empty table.
const CParamsMappingTable* CLoadAudioPluginAction::ReadMappingTable() const
{
    if (m_MappingProperty == nullptr)
    {
        return nullptr;
    }
    return static_cast<const CParamsMappingTable*>(
        m_MappingProperty->GetValue().GetInterface(TypeIds::Audio::PluginHost::CParamsMappingTable::GUID));
}

// With gesture set the write stands inside its own capture, as an edit by the user would. The
// status writes (error, loaded, bypass) go without one. A null parameter is accepted, so callers
// need not test optional ones.
void CLoadAudioPluginAction::WriteParam(Param* param, double value, bool gesture)
{
    if (param == nullptr)
    {
        return;
    }
    if (gesture)
    {
        param->BeginCapture();
    }
    param->SetValue(value);
    if (gesture)
    {
        param->EndCapture();
    }
}

void CLoadAudioPluginAction::WriteString(String* string, const char* text)
{
    if (string != nullptr)
    {
        string->SetValue(text);
    }
}

// ---------------------------------------------------------------------------------------------------
// Following the slot

bool CLoadAudioPluginAction::EditorShouldBeVisible() const
{
    // Where the skin has a show parameter, it decides. Without one the present window does, so an
    // open editor stays open when the plug-in is replaced.
    if (m_ShowEditorParam != nullptr)
    {
        return m_ShowEditorParam->GetValue() != 0.0;
    }
    return m_EditorWindow != nullptr && m_EditorWindow->IsCreated();
}

void CLoadAudioPluginAction::OnPluginChanged()
{
    // Read before anything below changes: emptying the slot deletes the window and sets the show
    // parameter to 0, after which the answer would differ.
    const bool visible = EditorShouldBeVisible();
    const IAudioPluginPropertyValue* value = ReadSlotValue();
    IAudioPluginPropertyValue::PluginItem* item = value != nullptr ? value->GetPluginItem() : nullptr;
    // A new value around the same plug-in needs no work. Two nulls do not count as equal here: a
    // failed load after an empty slot must still update the error, the log and the name.
    if (item != nullptr && item == m_PluginItem)
    {
        return;
    }
    if (m_PluginItem != nullptr)
    {
        // An emptied slot loses its window and its stored place, so the next plug-in opens
        // centred. A slot that goes from one plug-in to another keeps both.
        if (item == nullptr)
        {
            DeleteEditorWindow();
            {
                // Without the flag these writes would go through OnPositionChanged and try to move
                // a window.
                const CSuspend positions(m_SuspendPositions);
                WriteParam(m_HPositionParam, kNoPosition, true);
                WriteParam(m_VPositionParam, kNoPosition, true);
            }
            if (m_ShowEditorParam != nullptr)
            {
                // The window is already gone, so the write only records that; the flag keeps
                // OnShowEditorChanged from acting on it.
                const CSuspend show(m_SuspendShowEditor);
                if (m_ChangeGroup != nullptr)
                {
                    m_ChangeGroup->BeginCapture();
                }
                WriteParam(m_ShowEditorParam, 0.0, true);
                if (m_ChangeGroup != nullptr)
                {
                    m_ChangeGroup->EndCapture();
                }
            }
        }
        else if (m_EditorWindow != nullptr)
        {
            // The window stays for the new plug-in, but it has to let go of the old editor before
            // the plug-in behind that editor is released.
            m_EditorWindow->SetEditor(nullptr, nullptr, nullptr);
        }
        ReleasePlugin();
    }
    if (item != nullptr)
    {
        // This object's own reference, given back in ReleasePlugin.
        item->AddRef();
        m_PluginItem = item;
    }
    Plugin::IAudioPlugin* plugin = GetPlugin();
    if (plugin != nullptr)
    {
        HookPlugin();
        WriteParam(m_ErrorParam, 0.0, false);
        {
            // The parameter follows the processor here; without the flag OnBypassParamChanged
            // would send the value straight back to it.
            const CSuspend bypass(m_SuspendBypass);
            WriteParam(m_BypassParam, plugin->GetAudioProcessor().GetBypass() ? 1.0 : 0.0, false);
        }
        // Learners come before the mapping, because the rebuild disarms the learners of parameters
        // that are already mapped.
        CreateLearners();
        RebuildMappedParameters();
    }
    else
    {
        // Error means that the slot holds a value but no plug-in could be had from it. A slot
        // without a value is empty, and that is no error: 0.
        WriteParam(m_ErrorParam, value != nullptr ? 1.0 : 0.0, false);
        const CSuspend bypass(m_SuspendBypass);
        WriteParam(m_BypassParam, 0.0, false);
    }
    LogLoadFailure(value);
    UpdatePluginName();
    // Written after the error and the name, so whoever listens to the loaded parameter finds both
    // already up to date.
    WriteParam(m_LoadedParam, plugin != nullptr ? 1.0 : 0.0, false);
    if (plugin != nullptr)
    {
        if (visible && m_Widget != nullptr)
        {
            OpenEditorWindow();
        }
        else
        {
            CloseEditorWindow();
        }
    }
}

const Core::CCharString* CLoadAudioPluginAction::LoadFailureOf(const IAudioPluginPropertyValue* value)
{
    const auto* common = value != nullptr ? static_cast<const CAudioPluginPropertyValue*>(value->GetInterface(
                                                TypeIds::Audio::PluginHost::CAudioPluginPropertyValue::GUID))
                                          : nullptr;
    // A failure text counts only while the value has no plug-in, and an empty text is no failure.
    // The pointer returned refers into the value, so it is used only while the value stands.
    if (common == nullptr || common->GetPluginItem() != nullptr || common->GetLoadFailure().GetLength() == 0)
    {
        return nullptr;
    }
    return &common->GetLoadFailure();
}

void CLoadAudioPluginAction::LogLoadFailure(const IAudioPluginPropertyValue* value)
{
    const Core::CCharString* failure = LoadFailureOf(value);
    if (failure == nullptr)
    {
        // Forgotten once the slot is empty or loads well, so that the same failure is logged again
        // if it comes back later.
        m_LoggedFailure.Empty();
        return;
    }
    // Once per failure: the slot is followed again when the action reconnects.
    if (*failure == m_LoggedFailure)
    {
        return;
    }
    m_LoggedFailure = *failure;
    // Information: the slot shows it is missing and "More Info" says why; a warning would also be
    // reported as one of the skin's at its next load, and an error would fail a load under way.
    if (Core::IMessageLog* log = GetMessageLog(); log != nullptr)
    {
        log->AddMessage(Core::IMessageLog::kInformation, failure->GetString(), 0);
    }
}

// Called only with a plug-in present. What is connected here is let go of in UnhookPlugin, and the
// two have to be changed together.
void CLoadAudioPluginAction::HookPlugin()
{
    Plugin::IAudioProcessor& processor = GetPlugin()->GetAudioProcessor();
    const Plugin::IAudioProcessor::ConstParameters& parameters = processor.GetConstParameters();
    for (int i = 0; i < parameters.GetCount(); ++i)
    {
        parameters.GetItem(i).GetBeginCaptureEvent().Connect(&m_HostedBeginCommand);
        parameters.GetItem(i).GetValueChangedEvent().Connect(&m_HostedValueCommand);
        parameters.GetItem(i).GetEndCaptureEvent().Connect(&m_HostedEndCommand);
    }
    // Null when the processor does not announce bypass changes; PollProcessor then compares the
    // state on each tick.
    m_ProcessorBypassEvent = processor.GetBypassChangedEvent();
    if (m_ProcessorBypassEvent != nullptr)
    {
        m_ProcessorBypassEvent->Connect(&m_ProcessorBypassCommand);
    }
    // Polled also with a bypass event: the processor's report of silenced output is only posted by the
    // audio thread, never delivered from it.
    if (m_Widget != nullptr)
    {
        m_BypassPollProvider = m_Widget->GetTimerProvider();
        if (m_BypassPollProvider != nullptr)
        {
            m_BypassPollTimer =
                new Core::TCommand<CLoadAudioPluginAction>(this, &CLoadAudioPluginAction::PollProcessor);
            m_BypassPollProvider->AddTimer(kBypassPollMs, m_BypassPollTimer);
            // Set once the timer runs: from now on the end of a gesture starts a countdown instead
            // of posting. The lock is needed because hosted parameters may end a gesture on
            // another thread.
            const Core::CAutoLock lock(m_Lock);
            m_SettleOnPoll = true;
        }
    }
}

// Each part tests its own pointer, since this also runs for an item without a plug-in, for which
// nothing was hooked.
void CLoadAudioPluginAction::UnhookPlugin()
{
    Plugin::IAudioPlugin* plugin = GetPlugin();
    if (plugin != nullptr)
    {
        const Plugin::IAudioProcessor::ConstParameters& parameters =
            plugin->GetAudioProcessor().GetConstParameters();
        for (int i = 0; i < parameters.GetCount(); ++i)
        {
            parameters.GetItem(i).GetBeginCaptureEvent().DisconnectAll(&m_HostedBeginCommand);
            parameters.GetItem(i).GetValueChangedEvent().DisconnectAll(&m_HostedValueCommand);
            parameters.GetItem(i).GetEndCaptureEvent().DisconnectAll(&m_HostedEndCommand);
        }
    }
    if (m_ProcessorBypassEvent != nullptr)
    {
        m_ProcessorBypassEvent->DisconnectAll(&m_ProcessorBypassCommand);
        m_ProcessorBypassEvent = nullptr;
    }
    if (m_BypassPollTimer != nullptr)
    {
        {
            // The flag goes before the timer does: a countdown started with no timer left to run
            // it down would never reach its end.
            const Core::CAutoLock lock(m_Lock);
            m_SettleOnPoll = false;
            m_SettleCountdownMs = 0;
        }
        m_BypassPollProvider->RemoveTimer(m_BypassPollTimer, true);
        m_BypassPollTimer = nullptr;
        m_BypassPollProvider = nullptr;
    }
}

// The order matters: learners, mapped parameters, the generic editor and the hooks all point into
// the plug-in, so they go before the reference that keeps it alive.
void CLoadAudioPluginAction::ReleasePlugin()
{
    // Learning ends with the plug-in it was started for; the next one in this slot does not go on
    // learning by itself.
    m_LearnMode = false;
    DestroyLearners();
    ClearMappedParameters();
    m_GenericEditor.reset();
    UnhookPlugin();
    if (m_PluginItem != nullptr)
    {
        m_PluginItem->Release();
        m_PluginItem = nullptr;
    }
    const Core::CAutoLock lock(m_Lock);
    // A gesture still open in the old plug-in will never report its end here, and a count left
    // above 0 would keep the next plug-in's gestures from ever finishing.
    m_GestureCount = 0;
    m_PendingChange = false;
    // A finish still queued is revoked with the guard, or finds nothing to record.
    m_FinishPosted = false;
    m_EndedWhilePosted = false;
}

void CLoadAudioPluginAction::UpdatePluginName()
{
    // Without a name string only the window's title has to follow the custom name.
    if (m_NameString == nullptr)
    {
        if (m_EditorWindow != nullptr)
        {
            m_EditorWindow->SetTitlePrefix(EditorTitle());
        }
        return;
    }
    Plugin::IAudioPlugin* plugin = GetPlugin();
    if (plugin != nullptr)
    {
        // The custom name wins over the product's own name; an empty one counts as none.
        const char* custom = m_CustomNameString != nullptr ? m_CustomNameString->GetValue() : "";
        WriteString(m_NameString,
                    custom != nullptr && custom[0] != '\0' ? custom : plugin->GetProductInfo().GetName());
        if (m_EditorWindow != nullptr)
        {
            m_EditorWindow->SetTitlePrefix(EditorTitle());
        }
    }
    else if (ReadSlotValue() != nullptr)
    {
        // A value without a plug-in means that the slot was filled but its plug-in is not there,
        // which gets another text than an empty slot.
        WriteString(m_NameString, kPluginMissingName);
    }
    else
    {
        WriteString(m_NameString, m_Settings.noPluginString);
    }
}

// For a prefix P and the custom name Lead the result is P, Lead and the separator; without a
// custom name it is P alone.
Core::CCharString CLoadAudioPluginAction::EditorTitle() const
{
    Core::CCharString title(m_Settings.displayPrefix);
    const char* custom = m_CustomNameString != nullptr ? m_CustomNameString->GetValue() : "";
    if (custom != nullptr && custom[0] != '\0')
    {
        title.Append(custom);
        title.Append(kNameSeparator);
    }
    return title;
}

void CLoadAudioPluginAction::OnMappingChanged()
{
    RebuildMappedParameters();
}

void CLoadAudioPluginAction::OnAliveChanged()
{
    if (m_Alive == nullptr || m_Alive->GetValue() <= 0.0)
    {
        return;
    }
    // Position changes are ignored while the model is not alive, so those that came in meanwhile
    // are applied now.
    ApplyEditorPosition();
    // Only a window that already exists is looked at; one that was never made is not opened from
    // here.
    if (m_EditorWindow != nullptr && GetPlugin() != nullptr)
    {
        if (EditorShouldBeVisible() && m_Widget != nullptr)
        {
            OpenEditorWindow();
        }
        else
        {
            CloseEditorWindow();
        }
    }
}

void CLoadAudioPluginAction::OnTrackChangesChanged()
{
    if (m_TrackUndoParam != nullptr)
    {
        m_TrackChanges = m_TrackUndoParam->GetValue() > 0.0;
    }
}

void CLoadAudioPluginAction::OnBypassParamChanged()
{
    // The flag is set while the action itself copies the processor's state into the parameter, so
    // only changes from elsewhere reach the processor.
    if (m_SuspendBypass || m_BypassParam == nullptr)
    {
        return;
    }
    if (Plugin::IAudioPlugin* plugin = GetPlugin())
    {
        plugin->GetAudioProcessor().SetBypass(m_BypassParam->GetValue() > 0.0);
    }
}

void CLoadAudioPluginAction::OnProcessorBypassChanged()
{
    PollBypass();
}

void CLoadAudioPluginAction::PollProcessor()
{
    Plugin::IAudioPlugin* plugin = GetPlugin();
    if (plugin == nullptr)
    {
        return;
    }
    // With a bypass event the processor tells of changes itself, and comparing on each tick would
    // be double work.
    if (m_ProcessorBypassEvent == nullptr)
    {
        PollBypass();
    }
    if (plugin->GetAudioProcessor().TakeNonFiniteOutputReport())
    {
        if (Core::IMessageLog* log = GetMessageLog(); log != nullptr)
        {
            Core::CCharString text(plugin->GetProductInfo().GetName());
            text.Append(kNonFiniteOutputText);
            log->AddMessage(Core::IMessageLog::kWarning, text.GetString(), 0);
        }
    }
    // The countdown takes off one poll period per call, so it relies on being called exactly once
    // per timer tick.
    CountDownGestures();
}

void CLoadAudioPluginAction::PollBypass()
{
    Plugin::IAudioPlugin* plugin = GetPlugin();
    if (plugin == nullptr || m_BypassParam == nullptr)
    {
        return;
    }
    const double bypass = plugin->GetAudioProcessor().GetBypass() ? 1.0 : 0.0;
    // Compared first, so a tick without a change writes nothing and the parameter's listeners stay
    // quiet.
    if (m_BypassParam->GetValue() != bypass)
    {
        const CSuspend suspend(m_SuspendBypass);
        m_BypassParam->SetValue(bypass);
    }
}

void CLoadAudioPluginAction::OnShowEditorChanged()
{
    if (m_SuspendShowEditor || m_ShowEditorParam == nullptr)
    {
        return;
    }
    // Showing needs both a plug-in and a widget; any other case closes the window. A parameter set
    // to 1 on an empty slot opens nothing now, but OnPluginChanged reads it when a plug-in
    // arrives.
    if (m_ShowEditorParam->GetValue() != 0.0 && GetPlugin() != nullptr && m_Widget != nullptr)
    {
        OpenEditorWindow();
    }
    else
    {
        CloseEditorWindow();
    }
}

void CLoadAudioPluginAction::OnPositionChanged()
{
    if (!m_SuspendPositions)
    {
        ApplyEditorPosition();
    }
}

// ---------------------------------------------------------------------------------------------------
// The editor window

void CLoadAudioPluginAction::ShowEditor(bool show, bool updateParameter)
{
    Plugin::IAudioPlugin* plugin = GetPlugin();
    if (plugin != nullptr)
    {
        if (show && m_Widget != nullptr)
        {
            OpenEditorWindow();
        }
        else
        {
            CloseEditorWindow();
        }
    }
    if (updateParameter && m_ShowEditorParam != nullptr)
    {
        // The window has been dealt with above, so the write must not come back through
        // OnShowEditorChanged.
        const CSuspend suspend(m_SuspendShowEditor);
        // Asked to show an editor without a plug-in, this writes 0, so the parameter does not
        // claim a window that cannot exist.
        WriteParam(m_ShowEditorParam, show && plugin != nullptr ? 1.0 : 0.0, true);
    }
}

void CLoadAudioPluginAction::ReportLoad(bool show, bool updateParameter)
{
    ShowEditor(show, updateParameter);
    const IAudioPluginPropertyValue* value = ReadSlotValue();
    // The message is only for a filled slot without a plug-in. An empty slot has nothing to
    // report, and without a widget there is no window to show the message over.
    if (GetPlugin() != nullptr || value == nullptr || m_Widget == nullptr)
    {
        return;
    }
    Core::CCharString heading(kErrorLoadingHeading);
    heading.Append(value->GetPluginName());
    Core::CCharString text(kCouldNotLoadText);
    // A VST value is known by its type identifier. It can name the file that was tried, which
    // helps more than the plug-in's name; other kinds give the name.
    const auto* vst = static_cast<const VSTHost::CVSTPluginPropertyValue*>(
        value->GetInterface(Runtime::TTypeInfo<VSTHost::CVSTPluginPropertyValue>::GetInstance().GetGUID()));
    // Only modules as wide as this process load: the text names the width of the running process.
    if (vst != nullptr)
    {
        text.Append(vst->GetPath());
        text.Append(kCheckVSTText);
        text.Append(ProcessWidthText());
        text.Append(kCompatibleVSTText);
    }
    else
    {
        text.Append(value->GetPluginName());
        text.Append(kCheckText);
        text.Append(ProcessWidthText());
        text.Append(kCompatibleText);
    }
    if (const Core::CCharString* failure = LoadFailureOf(value))
    {
        AppendReason(text, *failure);
    }
    GUI::NativeGUIUtils::ShowInformationMessage(m_Widget->GetNativeHandle(), text, heading);
}

// Callers make sure that m_Widget is not null. Calling this with the window already open is fine:
// the editor is left in place and the window comes to the front.
void CLoadAudioPluginAction::OpenEditorWindow()
{
    Plugin::IAudioPlugin* plugin = GetPlugin();
    if (plugin == nullptr)
    {
        return;
    }
    // The window object is made once and used again for later openings, so its two events are
    // connected just here; DeleteEditorWindow lets go of them.
    if (m_EditorWindow == nullptr)
    {
        m_EditorWindow = std::make_unique<CPluginEditorWindow>(m_Widget);
        m_EditorWindow->GetClosedByUserEvent().Connect(&m_EditorClosedCommand);
        m_EditorWindow->GetGeometryChangedEvent().Connect(&m_EditorMovedCommand);
    }
    m_EditorWindow->SetTitlePrefix(EditorTitle());
    // Hidden while the editor may change, and shown again below only if there is an editor to
    // show.
    m_EditorWindow->Show(false);
    Plugin::IPluginEditor* editor = plugin->GetEditor();
    // A plug-in without an editor of its own gets the generic one, provided that the settings name
    // a skin for it. With neither, editor stays null and the window stays hidden.
    if (editor == nullptr && m_Settings.genericEditorSkinPath.GetString()[0] != '\0')
    {
        // Made at the first use and kept until ReleasePlugin, as it is built on this plug-in.
        if (m_GenericEditor == nullptr)
        {
            m_GenericEditor = std::make_unique<Plugin::CHostedPluginSkinEditor>(plugin);
            m_GenericEditor->SetSkinFile(m_Settings.genericEditorSkinPath);
        }
        editor = &m_GenericEditor->GetEditor();
    }
    {
        // Creating the window moves it to its cached place: that is not the user moving it.
        const CSuspend move(m_SuspendWindowMove);
        // Opened when the window shows another editor, or in the branch below when it has this
        // editor but no native window; one already open with this editor is not opened again.
        if (editor != nullptr && m_EditorWindow->GetEditor() != editor)
        {
            m_EditorWindow->Open(editor, &plugin->GetProductInfo(), m_Widget);
        }
        else if (editor != nullptr && !m_EditorWindow->IsCreated())
        {
            m_EditorWindow->Open(editor, &plugin->GetProductInfo(), m_Widget);
        }
    }
    if (editor != nullptr)
    {
        m_EditorWindow->Show(true);
        ShowWindowInFront();
    }
    // Outside the block above and after the window exists, so that the stored position is what
    // finally counts.
    ApplyEditorPosition();
    UpdatePluginName();
}

void CLoadAudioPluginAction::ShowWindowInFront()
{
    if (m_EditorWindow == nullptr)
    {
        return;
    }
    if (m_AlwaysOnTop != nullptr && m_AlwaysOnTop->GetValue() > 0.0)
    {
        m_EditorWindow->ShowTopmost();
    }
    else
    {
        m_EditorWindow->BringToFront();
    }
}

void CLoadAudioPluginAction::CloseEditorWindow()
{
    // Destroys the native window only. The object stays, with its event connections, so
    // OpenEditorWindow can bring it back.
    if (m_EditorWindow != nullptr && m_EditorWindow->IsCreated())
    {
        // Moves reported while the window goes away must not be stored as the user's.
        const CSuspend move(m_SuspendWindowMove);
        m_EditorWindow->DestroyNative();
    }
}

void CLoadAudioPluginAction::DeleteEditorWindow()
{
    if (m_EditorWindow == nullptr)
    {
        return;
    }
    Core::ICommand* closed = &m_EditorClosedCommand;
    // Detached before the window is destroyed, so that nothing reported on the way reaches a
    // handler here.
    m_EditorWindow->GetClosedByUserEvent().Disconnect(closed, false);
    Core::ICommand* moved = &m_EditorMovedCommand;
    m_EditorWindow->GetGeometryChangedEvent().Disconnect(moved, false);
    {
        const CSuspend move(m_SuspendWindowMove);
        m_EditorWindow->DestroyNative();
    }
    m_EditorWindow.reset();
}

void CLoadAudioPluginAction::ApplyEditorPosition()
{
    if (m_EditorWindow == nullptr || (m_Alive != nullptr && m_Alive->GetValue() <= 0.0))
    {
        return;
    }
    const Core::C2DPoint current = m_EditorWindow->GetPosition();
    // A coordinate without a parameter keeps the window's present value, so a skin may store just
    // one of the two.
    const int x =
        m_HPositionParam != nullptr ? detail::TruncatedParamValue(m_HPositionParam, 0) : current.GetX();
    const int y =
        m_VPositionParam != nullptr ? detail::TruncatedParamValue(m_VPositionParam, 0) : current.GetY();
    const Core::C2DPoint target(x, y);
    // Without this each call would move or centre the window again, even where it already stands
    // in the right place.
    if (target == current)
    {
        return;
    }
    const CSuspend move(m_SuspendWindowMove);
    // One missing coordinate is enough to centre the window: with kNoPosition across and 40 down,
    // the 40 is not used.
    if (x == static_cast<int>(kNoPosition) || y == static_cast<int>(kNoPosition))
    {
        m_EditorWindow->CenterOnScreen();
    }
    else
    {
        m_EditorWindow->SetPosition(target);
    }
}

void CLoadAudioPluginAction::OnEditorWindowMoved()
{
    // The flag is set while this code moves, opens or destroys the window, so what gets past here
    // is a move by the user.
    if (m_SuspendWindowMove || m_EditorWindow == nullptr)
    {
        return;
    }
    const Core::C2DPoint position = m_EditorWindow->GetPosition();
    // Keeps the window from being moved between the two writes. After a move from (10, 10) to (50,
    // 80) the first write leaves the parameters at (50, 10), and OnPositionChanged would pull the
    // window there.
    const CSuspend positions(m_SuspendPositions);
    WriteParam(m_HPositionParam, position.GetX(), true);
    WriteParam(m_VPositionParam, position.GetY(), true);
}

void CLoadAudioPluginAction::OnEditorWindowClosed()
{
    if (m_ShowEditorParam == nullptr)
    {
        return;
    }
    // The user has closed the window already; the parameter only has to record it, without a
    // second close through OnShowEditorChanged.
    const CSuspend show(m_SuspendShowEditor);
    if (m_ChangeGroup != nullptr)
    {
        m_ChangeGroup->BeginCapture();
    }
    WriteParam(m_ShowEditorParam, 0.0, true);
    if (m_ChangeGroup != nullptr)
    {
        m_ChangeGroup->EndCapture();
    }
}

void CLoadAudioPluginAction::OnWidgetWindowChanged()
{
    const bool visible = EditorShouldBeVisible();
    // The editor is wanted but has no native window, which can be so when the widget had no window
    // earlier. ShowEditor then also sets the parameter to what came of it.
    if (visible && (m_EditorWindow == nullptr || !m_EditorWindow->IsCreated()))
    {
        ShowEditor(true, true);
        return;
    }
    if (m_EditorWindow != nullptr && m_EditorWindow->IsCreated() && m_Widget != nullptr &&
        m_Widget->GetNativeWindow() != nullptr)
    {
        // An open editor is given the widget's new window as its owner. It is brought forward
        // again after that, since the change of owner may alter which window lies in front.
        m_EditorWindow->SetOwner(m_Widget->GetNativeWindow(), true);
        ShowWindowInFront();
    }
}

void CLoadAudioPluginAction::OnWidgetCreated()
{
    // The counterpart of OnWidgetDestroyed, which closes the native window but keeps the object
    // and the show parameter: where that parameter still asks for the editor, it opens again with
    // the widget.
    if (m_EditorWindow != nullptr && m_Widget != nullptr && EditorShouldBeVisible())
    {
        OpenEditorWindow();
    }
}

void CLoadAudioPluginAction::OnWidgetDestroyed()
{
    // The window closes the hosted editor before its native window goes.
    CloseEditorWindow();
}

// ---------------------------------------------------------------------------------------------------
// Change tracking of the hosted parameters

void CLoadAudioPluginAction::OnHostedBeginCapture()
{
    const Core::CAutoLock lock(m_Lock);
    // A count and not a flag, because gestures on several parameters may overlap: begin A, begin
    // B, end A leaves 1, and the run is not over yet.
    ++m_GestureCount;
}

void CLoadAudioPluginAction::OnHostedValueChanged()
{
    {
        const Core::CAutoLock lock(m_Lock);
        // Only the first value of a run goes on to the change command; those after it return here
        // until the run is finished and the mark is cleared. A fast sweep so costs one command.
        if (m_PendingChange)
        {
            return;
        }
        m_PendingChange = true;
    }
    // The lock is released by now, as the change command is outside code that may lead back into
    // this object. A value from another thread is posted through the guard, which Disconnect
    // revokes.
    if (m_Invoker == nullptr || m_Invoker->IsCurrentThread())
    {
        RunChangeCommand();
    }
    else if (m_Guard != nullptr)
    {
        m_Guard->Post(*m_Invoker, m_RunChangeWork);
    }
}

void CLoadAudioPluginAction::OnHostedEndCapture()
{
    const bool posts = m_Invoker != nullptr && m_Guard != nullptr;
    {
        const Core::CAutoLock lock(m_Lock);
        // The action may have been hooked in the middle of a gesture and then see an end without
        // its begin; the count must not go below 0.
        if (m_GestureCount > 0)
        {
            --m_GestureCount;
        }
        // Only the end of the last open gesture goes on, and only while undo tracking is on.
        if (m_GestureCount != 0 || !m_TrackChanges)
        {
            return;
        }
        // Gestures that follow each other closely are one undo step, as a user sees a plug-in that
        // automates from its own modulators: each end starts the settle again, and the poll timer records
        // the step once the plug-in has been quiet for it (CountDownGestures). A run costs one state
        // capture, not one per value, and nothing is queued per gesture.
        if (m_SettleOnPoll)
        {
            // One period more, as the MIDI road adds a block: the first tick may come at once.
            m_SettleCountdownMs = kGestureSettleMs + kBypassPollMs;
            return;
        }
        // Without the poll timer, one finish at a time is queued, and gestures that end while it waits
        // make the whole run one gesture, whose step is recorded once the plug-in is quiet
        // (FinishGestures): the queue stays bounded.
        if (posts)
        {
            if (m_FinishPosted)
            {
                m_EndedWhilePosted = true;
                return;
            }
            m_FinishPosted = true;
        }
    }
    if (posts)
    {
        // Posted outside the lock, so the lock is never held while the invoker's code runs.
        m_Guard->Post(*m_Invoker, m_FinishGesturesWork);
    }
    else
    {
        FinishGestures();
    }
}

void CLoadAudioPluginAction::RunChangeCommand()
{
    if (m_ChangeCommand != nullptr)
    {
        m_ChangeCommand->Execute();
    }
}

void CLoadAudioPluginAction::FinishGestures()
{
    bool notify = false;
    bool again = false;
    {
        const Core::CAutoLock lock(m_Lock);
        // The plug-in is still automating: the step waits for the end of the run.
        again = m_EndedWhilePosted && m_Invoker != nullptr && m_Guard != nullptr;
        m_EndedWhilePosted = false;
        m_FinishPosted = again;
    }
    // If two more gestures end while a finish waits, that finish clears the mark and posts itself
    // once more; if the next round finds no new end, it records a single step for all three.
    if (again)
    {
        m_Guard->Post(*m_Invoker, m_FinishGesturesWork);
        return;
    }
    {
        const Core::CAutoLock lock(m_Lock);
        if (m_GestureCount > 0)
        {
            m_PendingChange = false;
            return;
        }
        // A gesture that changed no value leaves no undo step. The mark is cleared under the lock,
        // so a value that comes after this belongs to the next step.
        notify = m_PendingChange;
        m_PendingChange = false;
    }
    if (notify)
    {
        RecordChangeStep();
    }
}

void CLoadAudioPluginAction::CountDownGestures()
{
    {
        const Core::CAutoLock lock(m_Lock);
        // Zero means that no run is settling. Were the settle 500 ms and the poll period 100, the
        // count would start at 600 and the sixth tick would bring it to 0.
        if (m_SettleCountdownMs <= 0)
        {
            return;
        }
        // Each tick counts as its period, as the MIDI road counts its blocks' samples: a late tick
        // only makes the settle longer.
        m_SettleCountdownMs -= kBypassPollMs;
        // A gesture begun meanwhile carries the run on: its end starts the settle again.
        if (m_SettleCountdownMs > 0 || m_GestureCount > 0 || !m_PendingChange)
        {
            return;
        }
        // Cleared before the step is recorded, so a value that arrives while the command runs
        // starts a new run instead of being lost in this one.
        m_PendingChange = false;
    }
    // Called without the lock, because the change group and the command are outside code.
    RecordChangeStep();
}

void CLoadAudioPluginAction::RecordChangeStep()
{
    if (m_ChangeGroup != nullptr)
    {
        m_ChangeGroup->BeginCapture();
    }
    RunChangeCommand();
    if (m_ChangeGroup != nullptr)
    {
        m_ChangeGroup->EndCapture();
    }
}

// ---------------------------------------------------------------------------------------------------
// Mapping and learning

template <class Listener>
void CLoadAudioPluginAction::DeleteListener(Listener* listener)
{
    // Detached at once but deleted later: a handler call may still be waiting in the invoker's
    // queue with a pointer to this listener.
    listener->Disconnect();
    // With no invoker, nothing can have been queued through one, so there is nothing to wait for.
    if (m_Invoker == nullptr)
    {
        delete listener;
        return;
    }
    // Behind the handler calls its commands have posted already (not owned by the invoker): those
    // run first and find the listener disconnected, then this deletes it.
    class CDeletion : public virtual Core::ICommand
    {
    public:
        explicit CDeletion(Listener* target) : m_Target(target) {}
        // Relies on the queue's order: it runs after the calls posted before it, when nothing
        // queued refers to the listener any more.
        void Execute() override { delete m_Target; }

    private:
        Listener* m_Target;
    };
    m_Invoker->Post(new CDeletion(listener), true);
}

void CLoadAudioPluginAction::SetLearnMode(bool learn)
{
    if (learn == m_LearnMode)
    {
        return;
    }
    // Set before CreateLearners, which does nothing while the mode is off. Learning turned on for
    // an empty slot makes no learners yet; OnPluginChanged makes them when a plug-in comes.
    m_LearnMode = learn;
    if (learn)
    {
        CreateLearners();
    }
    else
    {
        DestroyLearners();
    }
}

void CLoadAudioPluginAction::CreateLearners()
{
    Plugin::IAudioPlugin* plugin = GetPlugin();
    // The test for an empty list keeps a second call from adding another set, with which one touch
    // would be learned twice and so be mapped and unmapped again.
    if (!m_LearnMode || !m_Learners.empty() || m_SlotIndex == -1 || m_MappingProperty == nullptr ||
        plugin == nullptr)
    {
        return;
    }
    const CParamsMappingTable* table = ReadMappingTable();
    const Plugin::IAudioProcessor::ConstParameters& parameters =
        plugin->GetAudioProcessor().GetConstParameters();
    for (int i = 0; i < parameters.GetCount(); ++i)
    {
        auto* learner = new CParamLearner(&parameters.GetItem(i), this, i, m_Invoker);
        bool mapped = false;
        if (table != nullptr)
        {
            for (const auto& entry : table->GetEntries())
            {
                // The slot has to match too: an entry for parameter 5 of slot 2 does not make
                // parameter 5 of slot 1 a mapped one.
                mapped = mapped || (entry.pluginPropIndex == m_SlotIndex && entry.paramIndex == i);
            }
        }
        // Parameters that are mapped already start disarmed, because learning one again would
        // remove its mapping.
        learner->SetArmed(!mapped);
        m_Learners.push_back(learner);
    }
}

void CLoadAudioPluginAction::DestroyLearners()
{
    std::vector<CParamLearner*> learners;
    // Taken out of the member first, so that nothing reached while the learners are deleted finds
    // half of them in the list.
    learners.swap(m_Learners);
    for (CParamLearner* learner : learners)
    {
        DeleteListener(learner);
    }
}

void CLoadAudioPluginAction::ClearMappedParameters()
{
    // The mappings that had disarmed the learners are going; RebuildMappedParameters disarms those
    // that are mapped in the new table.
    for (CParamLearner* learner : m_Learners)
    {
        learner->SetArmed(true);
    }
    std::vector<CMappedParameter*> mapped;
    mapped.swap(m_MappedParameters);
    for (CMappedParameter* parameter : mapped)
    {
        DeleteListener(parameter);
    }
}

void CLoadAudioPluginAction::RebuildMappedParameters()
{
    ClearMappedParameters();
    const CParamsMappingTable* table = ReadMappingTable();
    // This first pass does not need a plug-in, so controls are reset for an empty slot too.
    if (m_MappingProperty != nullptr)
    {
        const size_t length = table != nullptr ? table->GetEntries().size() : 0;
        // Runs to the longer of the two lists. Positions past the end of the table count as free.
        for (size_t i = 0; i < m_MappingNames.size() || i < m_MappingEnabled.size(); ++i)
        {
            // An entry in use by any slot is left alone: the table is shared, and another slot's
            // name must not be wiped from here.
            if (i < length && !table->GetEntries()[i].IsFree())
            {
                continue;
            }
            if (i < m_MappingNames.size() && m_MappingNames[i] != nullptr)
            {
                String& name = *m_MappingNames[i];
                name.BeginCapture();
                name.SetValue(name.GetInfo().GetDefault());
                name.EndCapture();
            }
            if (i < m_MappingEnabled.size())
            {
                WriteParam(m_MappingEnabled[i], 0.0, true);
            }
        }
    }
    Plugin::IAudioPlugin* plugin = GetPlugin();
    if (m_SlotIndex == -1 || table == nullptr || plugin == nullptr)
    {
        return;
    }
    const Plugin::IAudioProcessor::ConstParameters& parameters =
        plugin->GetAudioProcessor().GetConstParameters();
    const CParamsMappingTable::Entries& entries = table->GetEntries();
    for (size_t i = 0; i < entries.size() && i < m_MappingParams.size(); ++i)
    {
        const std::int32_t h = entries[i].paramIndex;
        // The table is data and may name a parameter that this plug-in does not have. Such an
        // entry is passed over but stays in the table.
        if (entries[i].pluginPropIndex != m_SlotIndex || h < 0 || h >= parameters.GetCount() ||
            m_MappingParams[i] == nullptr)
        {
            continue;
        }
        const auto& source = parameters.GetItem(h);
        // The new object listens to the hosted parameter and drives the control from now on;
        // ClearMappedParameters is where it is given up.
        m_MappedParameters.push_back(new CMappedParameter(&source, m_MappingParams[i], m_Invoker));
        for (CParamLearner* learner : m_Learners)
        {
            if (learner->GetParameterIndex() == h)
            {
                // The parameter has its control now, and a further touch must not unmap it.
                learner->SetArmed(false);
            }
        }
        if (i < m_MappingNames.size() && m_MappingNames[i] != nullptr)
        {
            m_MappingNames[i]->BeginCapture();
            m_MappingNames[i]->SetValue(source.GetInfo().GetName());
            m_MappingNames[i]->EndCapture();
        }
        if (i < m_MappingEnabled.size())
        {
            WriteParam(m_MappingEnabled[i], 1.0, true);
        }
    }
}

bool CLoadAudioPluginAction::UpdateMapping(std::int32_t parameterIndex)
{
    if (m_MappingProperty == nullptr)
    {
        return false;
    }
    // The capture is open before the table is read and is closed below whether or not anything
    // changed, so begin and end stay paired.
    m_MappingProperty->BeginCapture();
    const CParamsMappingTable* current = ReadMappingTable();
    // The edit is made on a copy, because the table in the property is read-only here; writing the
    // copy back is what sets off OnMappingChanged and so the rebuild.
    CParamsMappingTable copy = current != nullptr ? *current : CParamsMappingTable();
    const bool changed = EditMappingTable(copy, parameterIndex);
    if (changed)
    {
        m_MappingProperty->SetValue(copy);
    }
    m_MappingProperty->EndCapture();
    return changed;
}

bool CLoadAudioPluginAction::EditMappingTable(CParamsMappingTable& table, std::int32_t parameterIndex)
{
    CParamsMappingTable::Entries& entries = table.GetEntries();
    // The index -1 stands for all parameters of this slot: its entries are cleared and those of
    // other slots stay. The result is true even if there were none.
    if (parameterIndex == -1)
    {
        for (auto& entry : entries)
        {
            if (entry.pluginPropIndex == m_SlotIndex)
            {
                entry.Clear();
            }
        }
        return true;
    }
    bool unmapped = false;
    int firstFree = -1;
    // One pass does two things: it clears entries that hold this parameter and notes the first
    // free one. In slot 0 with the entries (0, 3), (1, 3) and a free one, index 3 clears the first
    // entry, while index 4 goes into the third.
    for (size_t i = 0; i < entries.size(); ++i)
    {
        auto& entry = entries[i];
        if (entry.pluginPropIndex == m_SlotIndex)
        {
            if (entry.paramIndex == parameterIndex)
            {
                entry.Clear();
                unmapped = true;
            }
        }
        else if (firstFree == -1 && entry.IsFree())
        {
            firstFree = static_cast<int>(i);
        }
    }
    // The parameter was mapped, so the call has unmapped it, and no new entry is made.
    if (unmapped)
    {
        return true;
    }
    if (firstFree == -1)
    {
        // The table grows only as far as there are controls: with 8 controls and 5 used entries a
        // sixth is added at index 5, and with 8 used entries the call fails and leaves the table
        // as it was.
        if (entries.size() >= m_MappingParams.size())
        {
            return false;
        }
        entries.emplace_back();
        firstFree = static_cast<int>(entries.size()) - 1;
    }
    entries[static_cast<size_t>(firstFree)] =
        CParamsMappingTable::PluginParamIndex(m_SlotIndex, parameterIndex);

    // A free entry may lie past the last control when the table is longer than the list, so the
    // control can be null.
    Param* control = static_cast<size_t>(firstFree) < m_MappingParams.size()
                         ? m_MappingParams[static_cast<size_t>(firstFree)]
                         : nullptr;
    Plugin::IAudioPlugin* plugin = GetPlugin();
    const IAudioPluginPropertyValue* value = ReadSlotValue();
    // A pasted list may hold any index: one that names no parameter is kept in the table but read
    // from nothing.
    if (control != nullptr && value != nullptr && plugin != nullptr && parameterIndex >= 0 &&
        parameterIndex < plugin->GetAudioProcessor().GetConstParameters().GetCount())
    {
        const auto& parameter = plugin->GetAudioProcessor().GetConstParameters().GetItem(parameterIndex);
        const auto* from = parameter.GetInfo().GetPositionMapper();
        const auto* to = control->GetInfo().GetPositionMapper();
        if (from != nullptr && to != nullptr)
        {
            // Brings the control to where the hosted parameter stands now, by position as in
            // CMappedParameter; otherwise it would show its old value until the next gesture.
            WriteParam(control, to->PositionToValue(from->ValueToPosition(parameter.GetValue())), true);
        }
        if (m_MessageString != nullptr)
        {
            Core::CCharString text(parameter.GetInfo().GetName());
            text.Append(kMappedToText);
            text.Append(control->GetInfo().GetName());
            m_MessageString->BeginCapture();
            m_MessageString->SetValue(text);
            m_MessageString->EndCapture();
        }
    }
    return true;
}

GUI::IMenu* CLoadAudioPluginAction::AddGroupedMenuItem(GUI::IMenu& menu,
                                                       DataModel::Objects::IConstAction* item,
                                                       GUI::IMenu*& currentSubmenu, int groupSize)
{
    // A group size below 1 means no grouping: the item goes straight into the menu.
    if (groupSize < 1)
    {
        menu.AddActionItem(item, true, nullptr);
        return &menu;
    }
    // The caller passes the same currentSubmenu variable for each item and starts it at null. With
    // a group size of 3, seven items give submenus of 3, 3 and 1.
    if (currentSubmenu == nullptr || currentSubmenu->GetItemCount() >= groupSize)
    {
        // A submenu is titled after the first item put into it, with the suffix added.
        Core::CCharString title(item != nullptr ? item->GetInfo().GetName() : "");
        title.Append(kGroupTitleSuffix);
        auto* submenu = new GUI::CMenu(title);
        menu.AddSubMenu(submenu, true);
        currentSubmenu = submenu;
    }
    currentSubmenu->AddActionItem(item, true, nullptr);
    return currentSubmenu;
}

} // namespace Morvane::Audio::PluginHost
