/*
 * Fills a skin model with named objects drawn from the plug-in's connections: process values,
 * parameters, curves, strings, surfaces, custom properties and MIDI CC settings. One CPublication
 * carries the model, the filter, the listeners and the polling flag through the steps. A typical
 * step formats an id, asks the filter, puts a timer proxy in front of the source, adds it to the
 * model and connects listeners to its changed event. Wrappers, callback helpers and metadata items
 * that have no entry of their own go into the model's ownership, where the order of creation
 * decides the order of deletion.
 */
#include "Morvane/Audio/Plugin/PublishPluginObjects.h"

#include "Morvane/Audio/DSP/IProcessInfo.h"
#include "Morvane/Audio/DSP/ProcessInfoUtils.h"
#include "Morvane/Audio/MIDI/CConstMIDICCMessageTimerProxy.h"
#include "Morvane/Audio/Plugin/ICustomPropertyFactory.h"
#include "Morvane/Audio/Plugin/IMIDIController.h"
#include "Morvane/Audio/Plugin/IPluginGUIConnections.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IValueChangedEventProvider.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/CoreUtilities/CCallbackHelper.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CConstCaptureParamTimerProxy.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CParamValueToText.h"
#include "Morvane/DataModel/ModelValueSerialization.h"
#include "Morvane/DataModel/TConstCaptureObjectTimerProxy.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/IValueSerializable.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <type_traits>

namespace Morvane::Audio::Plugin
{
namespace
{
namespace Ids = Runtime::TypeIds;
using AppEngine::CSkinModel;
using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Exposure = AppEngine::ISkinModelExposure;
// Gives a plain object the form that the model's TakeOwnership accepts.
template <class T>
using Adapter = CoreUtilities::TDestroyAdapter<T>;

// The largest finite double, used as the upper end of rates that have no limit of their own.
constexpr double kLargestDouble = 1.7976931348623157e308;
// The maximum of a channel or bus count when the plug-in gives no process information.
constexpr int kUnknownCountMax = 2147483647;
// Every identifier is formatted into a buffer of this size; the longest one built here is far
// shorter, and a longer one would be cut, never overrun.
constexpr std::size_t kIdSize = 50;
// Serves only as the default in the information of the ".cc" values; no setting is given this
// number here.
constexpr int kDefaultCCNumber = 65;

// A published boolean switch over a getter and setter of Owner.
template <class Owner>
using SwitchValue = DataModel::TCaptureValueWrapper<Owner, IConstParamInfo, CParamInfo, bool, bool>;
// Takes a getter but no setter, so nothing can be written back through it.
template <class Source, class T>
using ReadOnlyValue = DataModel::TConstCaptureValueWrapper<Source, IConstParamInfo, CParamInfo, T>;
// Reads and writes one value of a CC setting; the getter and the setter must use the same type T.
template <class T>
using SettingValue = DataModel::TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, T, T>;

// An identifier formatted on the stack, so that a rejected one costs no allocation.
class CId
{
public:
    // The arguments go on to a C variadic function that cannot check them: a %d needs an int and a
    // %s a plain character pointer, so another CId has to be passed through Get().
    template <class... Arguments>
    explicit CId(const char* format, Arguments... arguments)
    {
        std::snprintf(m_Text, sizeof(m_Text), format, arguments...);
    }
    // The pointer leads into this object's own buffer and is valid only as long as the object is.
    operator const char*() const { return m_Text; }
    const char* Get() const { return m_Text; }

private:
    char m_Text[kIdSize];
};

// What every step of one publication shares.
struct CPublication
{
    CSkinModel& m_Model;
    // Null accepts every id.
    Exposure* m_Filter;
    // Each may be null. The first two follow the writable inputs, their metadata values and the CC
    // settings; the third follows only input CC settings and the fourth only output ones.
    // Read-only outputs and pause switches get no listener.
    Core::ICommand* m_Listeners[4];
    // Handed to the proxies of parameters, process values and CC setting values; the proxies of
    // curves, strings, surfaces and custom properties are not given it.
    bool m_Polling;

    // Mostly asked before anything is allocated, so that a rejected id leaves no objects behind.
    bool Accepts(const char* id) const { return m_Filter == nullptr || m_Filter->IsExposed(id); }

    // The model deletes the object when it is cleared, newest first: whatever is owned after an object
    // and listens to it goes before it.
    template <class T>
    T* Own(T* object)
    {
        // Ownership passes here, while the same pointer is returned so that the caller can go on
        // wiring the object up.
        m_Model.TakeOwnership(new Adapter<T>(object));
        return object;
    }

    // The connection is an object in the model's ownership, so no caller has to keep or undo it.
    // For a provider that went through Own earlier, newest-first deletion removes the connection
    // before the event it hangs on.
    void Listen(Core::IEventProvider& event, Core::ICommand* listener)
    {
        if (listener != nullptr)
        {
            Own(new CoreUtilities::CCallbackHelper(&event, listener));
        }
    }

    System::ITimerProvider* GetTimerProvider() const { return m_Model.GetTimerProvider(); }
};

Core::CCharString Join(const char* text, const char* suffix)
{
    // Appends to a copy, since the text passed in is usually a parameter's own name.
    Core::CCharString joined(text);
    joined.Append(suffix);
    return joined;
}

// Hands an object a metadata factory made back to it, or deletes it through its interface when the
// factory does not take that interface back.
template <class I>
void DestroyItem(const Runtime::INamedObjectsFactory& metadata, void* object, const char* interfaceId)
{
    if (!metadata.Destroy(object, interfaceId))
    {
        delete static_cast<I*>(object);
    }
}

// Connects the listeners to every metadata item of the information that is a value (one that can be
// saved), and to the value items of those items' own information, however deep.
void ConnectMetadataListeners(CPublication& publication, const DataModel::IConstObjectInfo& info,
                              Core::ICommand* listenerA, Core::ICommand* listenerB)
{
    const Runtime::INamedObjectsFactory* metadata = info.GetMetadata();
    // Without a listener the walk would create and destroy items to no effect, so it is not
    // started.
    if (metadata == nullptr || (listenerA == nullptr && listenerB == nullptr))
    {
        return;
    }
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(metadata->CreateNamesIterator());
    if (names == nullptr)
    {
        return;
    }
    System::IThreadInvoker* invoker = publication.m_Model.GetThreadInvoker();
    constexpr const char* valueId = Ids::Serialization::IValueSerializable::GUID;
    constexpr const char* eventId = Ids::Core::IValueChangedEventProvider::GUID;
    constexpr const char* infoId = Ids::DataModel::IConstObjectInfo::GUID;
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        const char* name = names->GetCurrent();
        if (name == nullptr)
        {
            continue;
        }
        // Only a question to the factory: an item that can be created through the value interface
        // counts as a value, and the probe is given back at once. An item that cannot is skipped
        // together with everything in its own information.
        void* probe = metadata->Create(name, valueId, invoker);
        if (probe == nullptr)
        {
            continue;
        }
        DestroyItem<Serialization::IValueSerializable>(*metadata, probe, valueId);

        // The same name is created again, now through its event interface. A value without that
        // interface gets no listeners, but its own information is still searched below.
        if (void* created = metadata->Create(name, eventId, invoker))
        {
            // Owned before the two connections are made, so that the connections are deleted
            // first.
            auto* provider = publication.Own(static_cast<Core::IValueChangedEventProvider*>(created));
            publication.Listen(provider->GetValueChangedEvent(), listenerA);
            publication.Listen(provider->GetValueChangedEvent(), listenerB);
        }
        if (void* created = metadata->Create(name, infoId, invoker))
        {
            // Both listeners are passed down unchanged. The recursion ends at an information that
            // has no metadata or no further value items with information of their own.
            ConnectMetadataListeners(publication, *static_cast<const DataModel::IConstObjectInfo*>(created),
                                     listenerA, listenerB);
            // The nested information was needed only to reach its metadata, so it goes back once
            // the walk below it is done.
            DestroyItem<const DataModel::IConstObjectInfo>(*metadata, created, infoId);
        }
    }
}

// "<element>.paused": 1 while the element's proxy is paused; writing it pauses or resumes the proxy.
template <class Proxy>
void AddPauseSwitch(CPublication& publication, const char* elementId, Proxy& proxy, bool namedAfterElement)
{
    // "dsp.input3" gives "dsp.input3.paused". The filter is asked about this id separately, so an
    // element can be published without its switch.
    const CId id("%s.paused", elementId);
    if (!publication.Accepts(id))
    {
        return;
    }
    // With namedAfterElement the display name is "dsp.output0", otherwise the full
    // "dsp.input0.paused"; the id in the model ends in ".paused" either way.
    const CParamInfo info(DataModel::Objects::Boolean, 0.0, 1.0, 0.0,
                          namedAfterElement ? elementId : id.Get(), nullptr, nullptr);
    // The switch reaches the proxy through a plain pointer and does not own it; the callers hand
    // the proxy to the model before they come here.
    auto* value = new SwitchValue<Proxy>(&proxy, &Proxy::IsPaused, &Proxy::SetPaused);
    // Copied because the local information ends with this function while the value stays in the
    // model.
    value->GetInfo().CopyFrom(info);
    publication.m_Model.AddParam(id, std::unique_ptr<AppEngine::SkinModelParam::Object>(value),
                                 publication.m_Filter);
}

// One value of the DSP description, read-only behind a polling-capable parameter proxy.
template <class T>
void PublishDSPValue(CPublication& publication, const char* id, const Core::TIConstValue<T>* source,
                     const CParamInfo& info)
{
    // The owner is only read: the wrapper calls its const getter alone.
    auto* owner = const_cast<Core::TIConstValue<T>*>(source);
    // The chain is source, wrapper, proxy. The wrapper has no id of its own, so it goes into the
    // model's ownership before the proxy that reads it is made.
    auto* value = publication.Own(new ReadOnlyValue<Core::TIConstValue<T>, T>(
        owner, &Core::TIConstValue<T>::GetValue, &owner->GetValueChangedEvent()));
    value->GetInfo().CopyFrom(info);
    // The proxy, not the wrapper, becomes the entry that skins see, so their reads go through its
    // timer.
    auto* proxy = new CConstCaptureParamTimerProxy(value, publication.GetTimerProvider());
    proxy->SetPolling(publication.m_Polling);
    publication.m_Model.AddConstParam(id, std::unique_ptr<AppEngine::SkinModelParam::ConstTimerProxy>(proxy),
                                      publication.m_Filter);
}

// A count of the DSP description; its maximum is computed before the filter is asked, as it needs
// only the process information.
void PublishDSPCount(CPublication& publication, const char* id, const Core::TIConstValue<int>* source,
                     const char* name, const DSP::IProcessInfo* processInfo,
                     std::int32_t (*maximumOf)(const DSP::IProcessInfo&))
{
    // A null source means that the connections do not offer this count, and no entry is made for
    // it.
    if (source == nullptr)
    {
        return;
    }
    // With process information that lists two inputs, the connected inputs range from 0 to 2;
    // without any, the same entry is still published, with a range of 0 to 2147483647.
    const double maximum = processInfo != nullptr ? maximumOf(*processInfo) : kUnknownCountMax;
    if (!publication.Accepts(id))
    {
        return;
    }
    PublishDSPValue(publication, id, source,
                    CParamInfo(DataModel::Objects::Integer, 0.0, maximum, 0.0, name, nullptr, nullptr));
}

void PublishDSPRate(CPublication& publication, const char* id, const Core::TIConstValue<double>* source,
                    const char* name, const char* unit)
{
    // The filter is asked only when there is a source.
    if (source == nullptr || !publication.Accepts(id))
    {
        return;
    }
    PublishDSPValue(publication, id, source,
                    CParamInfo(DataModel::Objects::Real, 0.0, kLargestDouble, 0.0, name, unit, nullptr));
}

void PublishDSPDescription(CPublication& publication, const IPluginGUIConnections& connections)
{
    using ProcessInfo = const DSP::IProcessInfo&;
    PublishDSPRate(publication, "dsp.sample_rate", connections.GetSampleRate(), "Sample Rate", "Hz");
    // The block size takes the same path as the sample rate because its source also delivers a
    // double.
    PublishDSPRate(publication, "dsp.max_block_size", connections.GetMaxBlockSize(), "Max Block Size",
                   "samples");
    // May be null; the four counts below are then published with the wide maximum.
    const DSP::IProcessInfo* processInfo = connections.GetProcessInfo();
    // The lambdas here capture nothing, which is what lets them convert to the plain function
    // pointer that PublishDSPCount takes.
    PublishDSPCount(publication, "dsp.connected_inputs_count", connections.GetConnectedInputsCount(),
                    "Connected Audio Inputs", processInfo,
                    [](ProcessInfo info) { return std::int32_t(info.GetInputs().GetCount()); });
    PublishDSPCount(publication, "dsp.connected_outputs_count", connections.GetConnectedOutputsCount(),
                    "Connected Audio Outputs", processInfo,
                    [](ProcessInfo info) { return std::int32_t(info.GetOutputs().GetCount()); });
    PublishDSPCount(publication, "dsp.input_busses_count", connections.GetInputBussesCount(),
                    "Audio Input Busses", processInfo, &DSP::ProcessInfoUtils::GetMaxInputBussesCount);
    PublishDSPCount(publication, "dsp.output_busses_count", connections.GetOutputBussesCount(),
                    "Audio Output Busses", processInfo, &DSP::ProcessInfoUtils::GetMaxOutputBussesCount);

    ICustomPropertyFactory* stateFactory = connections.GetCustomPropertyFactory();
    // The filter is asked before the property is created, so a rejected id never makes the factory
    // build one.
    if (stateFactory != nullptr && publication.Accepts("dsp.state"))
    {
        // The factory may return null, in which case there is no "dsp.state" entry.
        if (std::unique_ptr<ICustomPropertyFactory::ICustomProperty> state{
                stateFactory->CreateCustomProperty()})
        {
            publication.m_Model.AddCustomProperty("dsp.state", std::move(state), publication.m_Filter);
        }
    }
}

// Rows of parameters: writable inputs, which the listeners follow, and read-only outputs, whose pause
// switch is named after the element itself.
void PublishInputParams(CPublication& publication, GUIConnectionTypes::IInputParams* params)
{
    Core::ICommand* const listener1 = publication.m_Listeners[0];
    Core::ICommand* const listener2 = publication.m_Listeners[1];
    // A missing list is treated like an empty one: the null test in the loop condition comes
    // before the count is read.
    for (int index = 0; params != nullptr && index < params->GetCount(); ++index)
    {
        // The number is the position in the plug-in's list, not a running count of accepted items.
        // If the filter rejects "dsp.input1" of three, "dsp.input0" and "dsp.input2" keep their
        // ids.
        const CId id("dsp.input%d", index);
        if (!publication.Accepts(id))
        {
            continue;
        }
        // The proxy is given the address of the plug-in's own parameter, which therefore has to
        // stay in place for as long as the model holds the proxy.
        auto* proxy = new CCaptureParamTimerProxy(&params->GetItem(index), publication.GetTimerProvider());
        proxy->SetPolling(publication.m_Polling);
        publication.m_Model.AddParam(id, std::unique_ptr<AppEngine::SkinModelParam::TimerProxy>(proxy),
                                     publication.m_Filter);
        const IConstParamInfo& info = proxy->GetInfo();
        publication.Listen(proxy->GetValueChangedEvent(), listener1);
        // A two-state parameter runs only the first listener when it changes; every other type
        // runs both.
        if (info.GetType() != DataModel::Objects::TwoState)
        {
            publication.Listen(proxy->GetValueChangedEvent(), listener2);
        }
        // The explicit argument makes the switch work on the read-only base of the proxy, the same
        // type the outputs use; left to deduction, it would be built for the writable class.
        AddPauseSwitch<CConstCaptureParamTimerProxy>(publication, id, *proxy, false);
        // The second listener is passed here for two-state parameters too: the exception above
        // covers the parameter's own value, not its metadata.
        ConnectMetadataListeners(publication, info, listener1, listener2);
    }
}

void PublishOutputParams(CPublication& publication, const char* format,
                         const GUIConnectionTypes::IOutputParams* params)
{
    using Source = CConstCaptureParamTimerProxy::ISource;
    // Serves both the public and the private outputs, which differ only in the format; that format
    // must hold exactly one %d for the index.
    for (int index = 0; params != nullptr && index < params->GetCount(); ++index)
    {
        const CId id(format, index);
        if (!publication.Accepts(id))
        {
            continue;
        }
        // The proxy only reads the source and follows its events.
        auto* source = const_cast<Source*>(&params->GetItem(index));
        auto* proxy = new CConstCaptureParamTimerProxy(source, publication.GetTimerProvider());
        proxy->SetPolling(publication.m_Polling);
        publication.m_Model.AddConstParam(
            id, std::unique_ptr<AppEngine::SkinModelParam::ConstTimerProxy>(proxy), publication.m_Filter);
        // No listeners are connected for outputs; the switch is all that is added beside the
        // proxy.
        AddPauseSwitch<CConstCaptureParamTimerProxy>(publication, id, *proxy, true);
    }
}

// The model's registrations of one object kind, for the timer proxies of that kind.
template <class T, class IConstInfo>
struct TObjectRows
{
    using Kind = AppEngine::TSkinModelKind<T, IConstInfo>;
    using ConstProxy = DataModel::TConstCaptureObjectTimerProxy<T, IConstInfo>;
    using Proxy = DataModel::TCaptureObjectTimerProxy<T, IConstInfo>;
    // The owned forms of the model's adds, which are members of its registrations: they are called on
    // the registrations themselves, since applying them to the model would go through a virtual base.
    using Registrations = AppEngine::ISkinModelRegistrations;
    using AddWritable = bool (Registrations::*)(const char*, std::unique_ptr<typename Kind::TimerProxy>,
                                                Exposure*);
    using AddReadOnly = bool (Registrations::*)(const char*, std::unique_ptr<typename Kind::ConstTimerProxy>,
                                                Exposure*);
    using Inputs = Containers::IVector<DataModel::TICaptureObjectFactory<T, IConstInfo>>;
    using Outputs = Containers::IVector<DataModel::TIConstCaptureObjectFactory<T, IConstInfo>>;

    static void AddConst(CPublication& publication, AddReadOnly add, const char* id, ConstProxy* proxy)
    {
        // The member pointer belongs to the registrations base, so the model is first bound to a
        // reference of that type.
        Registrations& model = publication.m_Model;
        (model.*add)(id, std::unique_ptr<typename Kind::ConstTimerProxy>(proxy), publication.m_Filter);
    }

    // A custom property whose information says read-only is published read-only, and its writable proxy,
    // which the listeners and the pause switch follow, under the id followed by ".rw".
    static void PublishInputs(CPublication& publication, const char* format, Inputs* items, AddWritable add,
                              AddReadOnly addReadOnly)
    {
        // Known at compile time and true only for the custom property rows, so curves, strings and
        // surfaces always take the writable path.
        constexpr bool mayBeReadOnly =
            std::is_same_v<IConstInfo, DataModel::Objects::IConstCustomPropertyInfo>;
        Core::ICommand* const listener1 = publication.m_Listeners[0];
        Core::ICommand* const listener2 = publication.m_Listeners[1];
        for (int index = 0; items != nullptr && index < items->GetCount(); ++index)
        {
            const CId id(format, index);
            if (!publication.Accepts(id))
            {
                continue;
            }
            auto& item = items->GetItem(index);
            // The left side stops the call for the other kinds at run time, but this is no "if
            // constexpr": IsReadOnlyObject must still compile with the information type of each
            // kind.
            const bool readOnly = mayBeReadOnly && DataModel::IsReadOnlyObject(item.GetInfo());
            if (readOnly)
            {
                // Two proxies then stand on one item: read-only property 2 appears as
                // "dsp.input_property2" and its writable twin as "dsp.input_property2.rw".
                AddConst(publication, addReadOnly, id, new ConstProxy(&item, publication.GetTimerProvider()));
            }
            auto* proxy = new Proxy(&item, publication.GetTimerProvider());
            // The ".rw" id is left to the model's own test of the filter.
            const CId writableId(readOnly ? "%s.rw" : "%s", id.Get());
            Registrations& model = publication.m_Model;
            (model.*add)(writableId, std::unique_ptr<typename Kind::TimerProxy>(proxy), publication.m_Filter);
            // Both listeners are connected whatever the item is; the two-state exception exists
            // only for parameters.
            publication.Listen(proxy->GetValueChangedEvent(), listener1);
            publication.Listen(proxy->GetValueChangedEvent(), listener2);
            // The switch keeps the plain id, "dsp.input_property2.paused", even for a read-only
            // property, and it pauses the writable proxy, not the read-only one.
            AddPauseSwitch<ConstProxy>(publication, id, *proxy, false);
            ConnectMetadataListeners(publication, proxy->GetInfo(), listener1, listener2);
        }
    }

    static void PublishOutputs(CPublication& publication, const char* format, const Outputs* items,
                               AddReadOnly add)
    {
        using Source = typename ConstProxy::ISource;
        for (int index = 0; items != nullptr && index < items->GetCount(); ++index)
        {
            const CId id(format, index);
            if (!publication.Accepts(id))
            {
                continue;
            }
            // The proxy only reads the source and follows its events.
            auto* proxy =
                new ConstProxy(const_cast<Source*>(&items->GetItem(index)), publication.GetTimerProvider());
            AddConst(publication, add, id, proxy);
            // Here the switch is named by its full id, unlike the one of an output parameter,
            // which takes the element's name.
            AddPauseSwitch<ConstProxy>(publication, id, *proxy, false);
        }
    }
};

using CurveRows = TObjectRows<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using StringRows = TObjectRows<const char*, DataModel::Objects::IConstStringInfo>;
using SurfaceRows = TObjectRows<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;
using PropertyRows = TObjectRows<const DataModel::Objects::IDynamicPropertyValue&,
                                 DataModel::Objects::IConstCustomPropertyInfo>;

void PublishCollections(CPublication& publication, const IPluginGUIConnections& connections)
{
    // Each kind has its own id prefix, so numbering starts at 0 in every list without ids meeting.
    PublishInputParams(publication, connections.GetInputParams());
    PublishOutputParams(publication, "dsp.output%d", connections.GetOutputParams());
    PublishOutputParams(publication, "dsp.private_output%d", connections.GetPrivateOutputParams());
    // The parameter types AddWritable and AddReadOnly select the forms of these members that take
    // a unique_ptr.
    CurveRows::PublishInputs(publication, "dsp.input_curve%d", connections.GetInputCurves(),
                             &CSkinModel::AddCurve, &CSkinModel::AddConstCurve);
    CurveRows::PublishOutputs(publication, "dsp.output_curve%d", connections.GetOutputCurves(),
                              &CSkinModel::AddConstCurve);
    StringRows::PublishInputs(publication, "dsp.input_string%d", connections.GetInputStrings(),
                              &CSkinModel::AddString, &CSkinModel::AddConstString);
    StringRows::PublishOutputs(publication, "dsp.output_string%d", connections.GetOutputStrings(),
                               &CSkinModel::AddConstString);
    SurfaceRows::PublishInputs(publication, "dsp.input_surface%d", connections.GetInputSurfaces(),
                               &CSkinModel::AddSurface, &CSkinModel::AddConstSurface);
    SurfaceRows::PublishOutputs(publication, "dsp.output_surface%d", connections.GetOutputSurfaces(),
                                &CSkinModel::AddConstSurface);
    PropertyRows::PublishInputs(publication, "dsp.input_property%d", connections.GetInputCustomProperties(),
                                &CSkinModel::AddCustomProperty, &CSkinModel::AddConstCustomProperty);
    PropertyRows::PublishOutputs(publication, "dsp.output_property%d",
                                 connections.GetOutputCustomProperties(),
                                 &CSkinModel::AddConstCustomProperty);
}

// One value of a CC setting: a wrapper over its getter and setter that follows the setting's changed
// event, behind a writable parameter proxy that the listeners follow.
template <class T>
void PublishSettingValue(CPublication& publication, const char* id, IMIDICCSetting& setting,
                         T (IMIDICCSetting::*getter)() const, void (IMIDICCSetting::*setter)(T),
                         const CParamInfo& info, Core::ICommand* directionListener)
{
    // A setting has one changed event for all its values, so a change of its channel also reaches
    // the wrappers of its number, range and enabled flag. A write from the skin runs the other
    // way, through the proxy and this wrapper into the setter.
    auto* value = publication.Own(new SettingValue<T>(&setting, getter, setter, &setting.GetChangedEvent()));
    value->GetInfo().CopyFrom(info);
    auto* proxy = new CCaptureParamTimerProxy(value, publication.GetTimerProvider());
    proxy->SetPolling(publication.m_Polling);
    publication.m_Model.AddParam(id, std::unique_ptr<AppEngine::SkinModelParam::TimerProxy>(proxy),
                                 publication.m_Filter);
    publication.Listen(proxy->GetValueChangedEvent(), publication.m_Listeners[0]);
    publication.Listen(proxy->GetValueChangedEvent(), publication.m_Listeners[1]);
    // The direction's listener comes on top of the two general ones, so one change can run up to
    // three commands.
    publication.Listen(proxy->GetValueChangedEvent(), directionListener);
}

CParamInfo MakeCountInfo(const Core::CCharString& name, double maximum, double defaultValue)
{
    // The minimum is 0 for both uses, which gives channels 0 to 16 and controllers 0 to 127. The
    // "%.0f" format writes the value without decimals, so 65.0 reads "65".
    return CParamInfo(DataModel::Objects::Integer, 0.0, maximum, defaultValue, name, nullptr, nullptr,
                      new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"));
}

// The CC range in the parameter's own terms: a copy of its information under another name.
CParamInfo MakeRangeInfo(const IConstParamInfo& paramInfo, const char* suffix)
{
    // Only the copy is renamed, so the parameter keeps its own name: "Gain" gives "Gain min" while
    // range and default stay those of the parameter.
    CParamInfo info(paramInfo);
    info.SetName(Join(paramInfo.GetName(), suffix));
    return info;
}

// Setting i belongs to parameter i, whose name and information its values take. The parameter list of
// a host may be shorter than the settings list, or missing: only the settings that have a parameter
// are published, so nothing is read past the end of the parameters.
template <class Params>
void PublishCCSettings(CPublication& publication, const char* prefix,
                       Containers::IVector<IMIDICCSetting>& settings, const Params* params,
                       Core::ICommand* directionListener)
{
    // With eight settings and five parameters, settings 0 to 4 are published.
    for (int index = 0; params != nullptr && index < settings.GetCount() && index < params->GetCount();
         ++index)
    {
        IMIDICCSetting& setting = settings.GetItem(index);
        const IConstParamInfo& paramInfo = params->GetItem(index).GetInfo();
        const char* name = paramInfo.GetName();

        // Prefix "midi.input" and index 3 give "midi.input3.channel". The filter is asked for each
        // of the five ids by itself, so a skin can have the controller number of a setting without
        // its channel.
        const CId channelId("%s%d.channel", prefix, index);
        if (publication.Accepts(channelId))
        {
            PublishSettingValue<std::int32_t>(
                publication, channelId, setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel,
                MakeCountInfo(Join(name, " Channel"), 16, 0), directionListener);
        }
        const CId ccId("%s%d.cc", prefix, index);
        if (publication.Accepts(ccId))
        {
            PublishSettingValue<std::int32_t>(
                publication, ccId, setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber,
                MakeCountInfo(Join(name, " CC"), 127, kDefaultCCNumber), directionListener);
        }
        const CId minId("%s%d.min", prefix, index);
        if (publication.Accepts(minId))
        {
            // The limits are doubles in the parameter's own range, not controller values from 0 to
            // 127.
            PublishSettingValue<double>(publication, minId, setting, &IMIDICCSetting::GetMin,
                                        &IMIDICCSetting::SetMin, MakeRangeInfo(paramInfo, " min"),
                                        directionListener);
        }
        const CId maxId("%s%d.max", prefix, index);
        if (publication.Accepts(maxId))
        {
            PublishSettingValue<double>(publication, maxId, setting, &IMIDICCSetting::GetMax,
                                        &IMIDICCSetting::SetMax, MakeRangeInfo(paramInfo, " max"),
                                        directionListener);
        }
        const CId enabledId("%s%d.enabled", prefix, index);
        if (publication.Accepts(enabledId))
        {
            const CParamInfo info(DataModel::Objects::Boolean, 0.0, 1.0, 0.0, Join(name, " Enabled"), nullptr,
                                  nullptr, new DataModel::Objects::CEnumToText("Off;On"));
            PublishSettingValue<bool>(publication, enabledId, setting, &IMIDICCSetting::IsMIDIEnabled,
                                      &IMIDICCSetting::SetMIDIEnabled, info, directionListener);
        }
    }
}

void PublishLastMessageValue(CPublication& publication, const char* id,
                             CConstMIDICCMessageTimerProxy& message,
                             std::int32_t (IConstMIDICCMessage::*getter)() const, const CParamInfo& info)
{
    // The wrapper template and the getter are both written against the interface, so the proxy is
    // first converted to it.
    IConstMIDICCMessage* source = &message;
    // Added to the model directly, without a timer proxy of its own, because the message it reads
    // already is one.
    auto* value =
        new ReadOnlyValue<IConstMIDICCMessage, std::int32_t>(source, getter, &message.GetValueChangedEvent());
    value->GetInfo().CopyFrom(info);
    publication.m_Model.AddConstParam(id, std::unique_ptr<AppEngine::SkinModelParam::ConstObject>(value),
                                      publication.m_Filter);
}

void PublishMIDI(CPublication& publication, const IPluginGUIConnections& connections)
{
    IMIDIController* controller = connections.GetMIDIController();
    // Without a controller no "midi." id is published at all.
    if (controller == nullptr)
    {
        return;
    }
    // Published whatever the filter says: MIDI learn and the settings windows follow it.
    auto* message = publication.Own(
        new CConstMIDICCMessageTimerProxy(&controller->GetLastCCMessage(), publication.GetTimerProvider()));
    auto entry = std::make_unique<Runtime::CDynamicObject>(1);
    // The message already belongs to the model through Own, so the entry refers to it without
    // owning it; a second owner would delete it twice.
    entry->AddInterface(new Core::TOwnership<Core::IRefreshTime>(message, false),
                        Ids::Core::IRefreshTime::GUID);
    // The entry itself is released to the model's object list. It offers only the refresh time
    // interface; the channel and controller values get entries of their own below.
    publication.m_Model.GetAllObjects()->Add("midi.last_message", entry.release(), true);

    // From here on the filter decides again. Both values read the same message proxy, so they are
    // refreshed together.
    if (publication.Accepts("midi.last_message.channel"))
    {
        // This range starts at 1, while the channel of a CC setting starts at 0.
        PublishLastMessageValue(
            publication, "midi.last_message.channel", *message, &IConstMIDICCMessage::GetChannel,
            CParamInfo(DataModel::Objects::Integer, 1.0, 16.0, 1.0, "Channel", nullptr, nullptr));
    }
    if (publication.Accepts("midi.last_message.cc"))
    {
        PublishLastMessageValue(
            publication, "midi.last_message.cc", *message, &IConstMIDICCMessage::GetControllerNumber,
            CParamInfo(DataModel::Objects::Integer, 0.0, 127.0, 0.0, "CC", nullptr, nullptr));
    }

    // Input settings are paired with the input parameters and output settings with the public
    // outputs, by index. Private outputs have no settings published.
    PublishCCSettings(publication, "midi.input", controller->GetInputCCSettings(),
                      connections.GetInputParams(), publication.m_Listeners[2]);
    PublishCCSettings(publication, "midi.output", controller->GetOutputCCSettings(),
                      connections.GetOutputParams(), publication.m_Listeners[3]);
}

} // namespace

// The proxies and connections made here keep pointers to the objects behind the connections and to
// the listeners, so these must stay valid until the model has been cleared. A null filter
// publishes everything, and any listener may be null.
void PublishPluginObjects(AppEngine::CSkinModel& model, const IPluginGUIConnections& connections,
                          AppEngine::ISkinModelExposure* filter, Core::ICommand* listener1,
                          Core::ICommand* listener2, Core::ICommand* listener3, Core::ICommand* listener4,
                          bool polling)
{
    // Filled by position, so the values must follow the order in which CPublication declares its
    // members. The object itself is needed only during this call.
    CPublication publication{model, filter, {listener1, listener2, listener3, listener4}, polling};
    PublishDSPDescription(publication, connections);
    PublishCollections(publication, connections);
    PublishMIDI(publication, connections);
}

} // namespace Morvane::Audio::Plugin
