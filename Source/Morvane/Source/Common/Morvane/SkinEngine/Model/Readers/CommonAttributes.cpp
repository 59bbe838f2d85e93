// The attribute groups that many MODEL elements share, the MODEL root's own attributes, the parameters
// derived from elements, and the loading of script text files.

#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"

#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/Core/RegularFile.h"
#include "Morvane/DataModel/CCaptureSurfaceFromCurveOverTime.h"
#include "Morvane/DataModel/CCurveFromParamOverTime.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CMTSharedMetadata.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CParamValueToText.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/IDynamicPropertyValueLoader.h"
#include "Morvane/DataModel/IReverse.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/DerivedParams.h"
#include "Morvane/SkinEngine/Model/DictionaryNames.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Morvane/SkinEngine/Model/TRuntimeObjectFactory.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;

// A writable parameter over a pair of member functions of Owner: both the getter and the setter
// deal in T. The wrapper is given a pointer to the owner, so the owner has to outlive it.
template <class Owner, class T>
using TParamWrapper = DataModel::TCaptureValueWrapper<Owner, IConstParamInfo, CParamInfo, T, T>;
// The read-only counterpart, for owners whose value can be watched but not written: it takes a
// getter and no setter.
template <class Owner, class T>
using TConstParamWrapper = DataModel::TConstCaptureValueWrapper<Owner, IConstParamInfo, CParamInfo, T>;

using detail::IsEmpty;

using detail::Join;
using detail::ReadInteger;

// IEnable's getter sits in a virtual base, whose member pointers do not convert to the interface's: the
// switch wrapper reads and writes the object through this adapter, which it holds itself.
class CEnableAdapter
{
public:
    explicit CEnableAdapter(Core::IEnable& object) : m_Object(object) {}
    bool IsEnabled() const { return m_Object.IsEnabled(); }
    void SetEnabled(bool enabled) { m_Object.SetEnabled(enabled); }

private:
    // Borrowed: the adapter lives inside the wrapper, and the wrapper goes to the model, so the
    // enabled object must stay alive as long as the model holds that entry.
    Core::IEnable& m_Object;
};

// Built before the wrapper base, so the adapter exists when the wrapper takes its address.
struct CEnableAdapterHolder
{
    explicit CEnableAdapterHolder(Core::IEnable& object) : m_Adapter(object) {}
    CEnableAdapter m_Adapter;
};

// The writable 0/1 parameter over anything that can be enabled. Bases are constructed in the order
// they are listed, so the adapter holder has to stay first. The change event is the object's own
// and not the adapter's, so a switch made directly on the object is announced as well.
class CEnableWrapper : private CEnableAdapterHolder, public TParamWrapper<CEnableAdapter, bool>
{
public:
    explicit CEnableWrapper(Core::IEnable& object)
        : CEnableAdapterHolder(object), TParamWrapper<CEnableAdapter, bool>(
                                            &m_Adapter, &CEnableAdapter::IsEnabled,
                                            &CEnableAdapter::SetEnabled, &object.GetEnableChangedEvent())
    {
    }
};

} // namespace

// Describes a parameter that the model derives from an element. The information starts as a plain
// Real with an empty range, and the setters then fill it in. A null unit or null valueTexts skips
// its setter. Callers list the texts in value order, separated by semicolons: "disabled;enabled"
// goes with the range 0 to 1.
CParamInfo MakeDerivedInfo(const char* name, double min, double max, const char* unit, const char* valueTexts,
                           double defaultValue, DataModel::Objects::ParamType type)
{
    CParamInfo info(DataModel::Objects::Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
    info.SetName(name);
    info.SetMin(min);
    info.SetMax(max);
    if (unit != nullptr)
    {
        info.SetUnit(unit);
    }
    if (valueTexts != nullptr)
    {
        info.SetValueToText(new DataModel::Objects::CEnumToText(valueTexts, 0), true);
    }
    info.SetDefault(defaultValue);
    info.SetType(type);
    return info;
}

namespace
{

// Both ends of a link or connection; false, logging the missing one (the second first), when either is
// absent or empty.
bool ReadNamedEnds(CSkinModelBuildContext& context, const Attributes& attributes, const char* kind,
                   const char* firstName, const char* secondName, Core::CCharString& first,
                   Core::CCharString& second)
{
    // An absent attribute is turned into an empty text, so the one length test below covers both
    // the absent and the empty case. The two outputs are written even when the answer is false, so
    // only the answer tells whether they form a usable pair.
    const char* firstValue = attributes.GetValue(firstName);
    const char* secondValue = attributes.GetValue(secondName);
    first = firstValue != nullptr ? firstValue : "";
    second = secondValue != nullptr ? secondValue : "";
    if (first.GetLength() == 0 || second.GetLength() == 0)
    {
        Core::CCharString text(context.CurrentElementName());
        text.Append(": invalid ");
        text.Append(kind);
        text.Append(", missing ");
        // With only "to" given, a link reports "invalid link, missing from attribute."; with
        // neither given it names "to" alone, so the skin's writer learns of the second gap after
        // mending the first.
        text.Append(second.GetLength() == 0 ? secondName : firstName);
        text.Append(" attribute.");
        context.LogError(text);
        return false;
    }
    return true;
}

} // namespace

bool ReadLinkEnds(CSkinModelBuildContext& context, const Attributes& attributes, Core::CCharString& from,
                  Core::CCharString& to)
{
    return ReadNamedEnds(context, attributes, "link", "from", "to", from, to);
}

bool ReadConnectionEnds(CSkinModelBuildContext& context, const Attributes& attributes, Core::CCharString& id1,
                        Core::CCharString& id2)
{
    return ReadNamedEnds(context, attributes, "connection", "id1", "id2", id1, id2);
}

// Works in two stages, as the other SetUp functions for a single object do: the attribute is
// applied to the object in any case, then a derived parameter is published only when the element
// has an id and the skin refers to the derived one. Having nothing to publish counts as success.
bool SetUpEnabledState(CSkinModelBuildContext& context, Core::IEnable& object, const Attributes& attributes,
                       const char* prefix)
{
    const Core::CCharString name = Join(prefix, "enabled");
    // Only "false" disables: "0" and "no" leave the object enabled.
    object.SetEnabled(!detail::Equals(attributes.GetValue(name), "false"));
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        return true;
    }
    // The derived id ends in the full attribute name, prefix included: id "knob" gives
    // "knob.enabled" with an empty prefix, and "knob.label_enabled" with the prefix "label_".
    const Core::CCharString derivedId = Join(Join(id, ".").GetString(), name);
    if (!context.IsReferenced(derivedId))
    {
        return true;
    }
    // The default is read back from the object after the attribute was applied, so it is the state
    // the skin starts in.
    const CParamInfo info = MakeDerivedInfo(derivedId, 0, 1, nullptr, "disabled;enabled",
                                            object.IsEnabled() ? 1 : 0, DataModel::Objects::Boolean);
    return AddDerivedParam(*context.TargetModel(), context.ReferencedIds(), derivedId,
                           std::make_unique<CEnableWrapper>(object), info);
}

// The direction switch, built like the enabled state but with the opposite rule for the attribute:
// only "true" reverses, and any other text gives the normal direction.
bool SetUpReverse(CSkinModelBuildContext& context, DataModel::IReverse& object, const Attributes& attributes,
                  const char* prefix)
{
    const Core::CCharString name = Join(prefix, "reverse");
    object.SetReverse(detail::Equals(attributes.GetValue(name), "true"));
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        return true;
    }
    const Core::CCharString derivedId = Join(Join(id, ".").GetString(), name);
    if (!context.IsReferenced(derivedId))
    {
        return true;
    }
    const CParamInfo info = MakeDerivedInfo(derivedId, 0, 1, nullptr, "normal;reverse",
                                            object.IsReverse() ? 1 : 0, DataModel::Objects::Boolean);
    // The interface's own member functions are passed directly here, with no adapter between. The
    // event lets the parameter follow a change of direction made elsewhere.
    auto wrapper = std::make_unique<TParamWrapper<DataModel::IReverse, bool>>(
        &object, &DataModel::IReverse::IsReverse, &DataModel::IReverse::SetReverse,
        &object.GetReverseChangedEvent());
    return AddDerivedParam(*context.TargetModel(), context.ReferencedIds(), derivedId, std::move(wrapper),
                           info);
}

// Sets the refresh period and publishes it as a parameter in milliseconds. The attribute's name
// serves twice, to read the period and to end the derived id, so a caller that passes its own name
// changes both. With null, id "meter" gives "meter.refresh_time_ms".
bool SetUpRefreshTime(CSkinModelBuildContext& context, Core::IRefreshTime& object,
                      const Attributes& attributes, const char* attributeName)
{
    const char* name = attributeName != nullptr ? attributeName : "refresh_time_ms";
    // Has to be read before the attribute is applied, because it becomes the derived parameter's
    // default. An object that came with 50 and is set to 20 by the skin runs at 20, while its
    // parameter has the default 50.
    const int previous = object.GetRefreshTime();
    // Text that does not read as an integer is passed over without a message, and the object keeps
    // the period it had.
    if (const std::optional<int> period = ReadInteger(attributes.GetValue(name)))
    {
        object.SetRefreshTime(*period);
    }
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        return true;
    }
    const Core::CCharString derivedId = Join(Join(id, ".").GetString(), name);
    if (!context.IsReferenced(derivedId))
    {
        return true;
    }
    const CParamInfo info = MakeDerivedInfo(derivedId, 0, CSkinModelBuildContext::kMaximumRefreshTime, "ms",
                                            nullptr, previous, DataModel::Objects::Integer);
    // No change event is passed, unlike for the enabled and reverse switches.
    auto wrapper = std::make_unique<TParamWrapper<Core::IRefreshTime, int>>(
        &object, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime);
    return AddDerivedParam(*context.TargetModel(), context.ReferencedIds(), derivedId, std::move(wrapper),
                           info);
}

// The two marks are independent: an id may be persistent, exposed, both or neither. Each goes into
// its own filter in the context, and only the text "true" sets it.
void RegisterPersistenceAndExposure(CSkinModelBuildContext& context, const char* id,
                                    const Attributes& attributes)
{
    if (id == nullptr)
    {
        return;
    }
    if (detail::Equals(attributes.GetValue("persistent"), "true"))
    {
        AddPersistentId(context, id);
    }
    if (detail::Equals(attributes.GetValue("exposed"), "true"))
    {
        context.ExposedIds()->AddId(id);
    }
}

void AddPersistentId(CSkinModelBuildContext& context, const char* id)
{
    if (id != nullptr)
    {
        context.PersistentIds().AddId(id);
    }
}

// Carries an element's formatting attributes over to the converter. The answer is true in every
// case: a bad format is worth a warning, but it does not make the element fail.
bool ReadValueFormat(CSkinModelBuildContext& context, DataModel::Objects::CParamValueToText& valueToText,
                     const Attributes& attributes)
{
    if (const char* format = attributes.GetValue("value_format"))
    {
        // An empty format is accepted without the validity check, so a skin can clear the format
        // on purpose. A rejected one is never set, and the converter keeps the format it had
        // before the call.
        if (*format == '\0' || DataModel::Objects::CParamValueToText::IsValidValueFormat(format))
        {
            valueToText.SetValueFormat(format);
        }
        else
        {
            Core::CCharString text(context.CurrentElementName());
            text.Append(", '");
            text.Append(format);
            text.Append("' : Invalid value format. Using default.");
            context.LogMessage(Core::IMessageLog::kWarning, text);
        }
    }
    // Unlike the options below, the template is touched only when the attribute is there, so an
    // earlier template survives a call without it.
    if (const char* content = attributes.GetValue("content"))
    {
        valueToText.SetTemplate(content);
    }
    // Set on every call: an absent attribute puts the option back to its default.
    valueToText.SetValueSuffix(detail::Equals(attributes.GetValue("value_suffix"), "true"));
    valueToText.SetDropTrailingZeros(detail::Equals(attributes.GetValue("drop_trailing_zeros"), "true"));
    // An absent attribute and one that is not an integer both end as -1.
    valueToText.SetSignificantDigits(ReadInteger(attributes.GetValue("significant_digits")).value_or(-1));
    valueToText.SetAddSpaceAfterValue(detail::Equals(attributes.GetValue("add_space_after_value"), "true"));
    return true;
}

// Fills in an object's name and comment and gathers its optional metadata: lock state, contexts
// and file loaders. Only the file loader attributes can make the answer false, and even then
// everything valid that was found is still attached to the information.
bool SetUpObjectMetadata(CSkinModelBuildContext& context, DataModel::CObjectInfo& info,
                         const Attributes& attributes, const char* prefix)
{
    info.SetName(attributes.GetValue(Join(prefix, "name")));
    info.SetComment(attributes.GetValue(Join(prefix, "comment")));
    DataModel::Objects::CMTSharedMetadata metadata;
    bool added = false;
    bool ok = true;
    // The presence of the attribute adds the item, not its value: locked="false" still gives the
    // object a writable lock item, which starts unlocked.
    if (const char* locked = attributes.GetValue(Join(prefix, "locked")))
    {
        if (detail::Equals(locked, "always"))
        {
            // Added first, the read-only item keeps the name: the writable one below is refused.
            metadata.AddLockedDefinition();
        }
        metadata.AddLocked(detail::Equals(locked, "true"));
        added = true;
    }
    // Inside this block and the next one, the name "context" means the attribute's text and hides
    // the build context, so nothing can be logged through the build context there.
    if (const char* context = attributes.GetValue(Join(prefix, "lock_context")))
    {
        metadata.AddLockContext(context);
        added = true;
    }
    if (const char* context = attributes.GetValue(Join(prefix, "persistence_context")))
    {
        metadata.AddPersistenceContextDefinition(context);
        added = true;
    }
    const char* fileTypes = attributes.GetValue(Join(prefix, "load_file_types"));
    if (!IsEmpty(fileTypes))
    {
        for (const std::string& fileType : SplitList(fileTypes))
        {
            // The type "*.wav" becomes "wav" and is looked up as "wav_file_loader"; a plain "wav"
            // gives the same name. The type "*.*" is looked up as "ANY_file_loader". The element's
            // prefix goes in front, so "ir_" leads to "ir_wav_file_loader".
            const std::string extension = fileType.rfind("*.", 0) == 0 ? fileType.substr(2) : fileType;
            const std::string loaderType =
                (fileType == "*.*" ? std::string("ANY") : extension) + "_file_loader";
            const Core::CCharString loaderName = Join(prefix, loaderType.c_str());
            const char* classId = attributes.GetValue(loaderName);
            if (IsEmpty(classId))
            {
                // A faulty entry is logged and the loop goes on, so one pass reports every bad
                // file type in the list and keeps the good ones.
                context.LogError(Join(Join("missing ", loaderName).GetString(), " attribute"));
                ok = false;
            }
            else if (Runtime::IsObjectFactoryRegistered(classId, CSkinModelBuildContext::kLoaderInterfaceId))
            {
                AddFileLoaderDefinition(metadata, loaderName, classId);
                added = true;
            }
            else
            {
                context.LogError(Join(classId, ": invalid file loader type"));
                ok = false;
            }
        }
    }
    if (added)
    {
        // The information keeps a clone of its own.
        info.SetMetadata(&metadata);
    }
    return ok;
}

// The name is the whole attribute name, prefix and "_file_loader" included, not the bare file
// extension. The class id should already have been checked against the registered factories, as
// the caller above does, because nothing is checked here.
void AddFileLoaderDefinition(DataModel::Objects::CMTSharedMetadata& metadata, const char* name,
                             const char* classId)
{
    const TRuntimeObjectFactory<DataModel::Objects::IDynamicPropertyValueLoader,
                                DataModel::Objects::IDynamicPropertyValueLoader>
        factory(name, classId);
    metadata.AddFactory(factory);
}

// Prepares the target model before its elements are built: sets the build flags, switches the
// model off, hands refresh times to the objects already in it, names it, and adds the "alive"
// switch where it is wanted.
bool SetUpModelRoot(CSkinModelBuildContext& context, const Attributes& attributes, bool preCompiling)
{
    context.SetPreCompiling(preCompiling);
    context.SetElementsBuilt(true);
    // The build enables the model again once it is complete.
    context.TargetModel()->SetEnabled(false);
    const std::optional<int> period = ReadInteger(attributes.GetValue("refresh_time_ms"));
    IAppObjectsDictionary& objects = *context.TargetModel()->GetAllObjects();
    const char* refreshTimeId = Runtime::TTypeInfo<Core::IRefreshTime>::GetInstance().GetGUID();
    for (const std::string& id : NamesOf(objects))
    {
        Runtime::IDynamicObject* object = objects.Find(id.c_str());
        // The interface is asked for by the id of IRefreshTime and the result is cast to that same
        // type, so the id and the cast must be changed together. Objects without the interface are
        // skipped.
        auto* timed = object != nullptr
                          ? static_cast<Core::IRefreshTime*>(object->GetInterface(refreshTimeId))
                          : nullptr;
        if (timed == nullptr)
        {
            continue;
        }
        // An object's own attribute wins over the root's general period. With
        // refresh_time_ms="100" and level_refresh_time="20", the object "level" gets 20 and the
        // other timed objects get 100. With neither attribute readable, an object keeps its
        // period.
        if (const std::optional<int> own = ReadInteger(attributes.GetValue((id + "_refresh_time").c_str())))
        {
            timed->SetRefreshTime(*own);
        }
        else if (period)
        {
            timed->SetRefreshTime(*period);
        }
    }
    if (const char* name = attributes.GetValue("id"))
    {
        context.TargetModel()->SetName(name);
    }
    // A MODEL element inside the SKIN element sets the same root up again: the model keeps its one
    // "alive" parameter.
    if (context.ParentModel() == nullptr &&
        context.ReferencedIds()->IsExposed(CSkinModelBuildContext::kAliveId) &&
        objects.Find(CSkinModelBuildContext::kAliveId) == nullptr)
    {
        // The default is written as 1 and not read from the model, because the model was disabled
        // at the top of this function and would answer 0.
        const CParamInfo info = MakeDerivedInfo(CSkinModelBuildContext::kAliveId, 0, 1, nullptr,
                                                "asleep;alive", 1, DataModel::Objects::Boolean);
        // The wrapped object is the model itself, so writing this parameter enables or disables
        // the whole model.
        AddDerivedParam(*context.TargetModel(), context.ReferencedIds(),
                        Core::CCharString(CSkinModelBuildContext::kAliveId),
                        std::make_unique<CEnableWrapper>(*context.TargetModel()), info);
    }
    return true;
}

namespace
{

// A template because it needs nothing from a recorder but IsPaused and SetPaused, so the two
// recorder classes below require no common interface. The filter is asked before anything is
// built. Id "scope" gives "scope.paused", where 1 means paused.
template <class Recorder>
bool PublishPaused(ISkinModel& model, ISkinModelExposure* filter, const char* id, Recorder& recorder)
{
    if (IsEmpty(id))
    {
        return true;
    }
    const Core::CCharString derivedId = Join(id, ".paused");
    if (!filter->IsExposed(derivedId))
    {
        return true;
    }
    const CParamInfo info = MakeDerivedInfo(derivedId, 0, 1, nullptr, "running;paused",
                                            recorder.IsPaused() ? 1 : 0, DataModel::Objects::Boolean);
    auto wrapper =
        std::make_unique<TParamWrapper<Recorder, bool>>(&recorder, &Recorder::IsPaused, &Recorder::SetPaused);
    return AddDerivedParam(model, filter, derivedId, std::move(wrapper), info);
}

} // namespace

bool PublishPausedParam(CSkinModelBuildContext& context, const char* id,
                        DataModel::Objects::CCurveFromParamOverTime& recorder)
{
    return PublishPaused(*context.TargetModel(), context.ReferencedIds(), id, recorder);
}

bool PublishPausedParam(CSkinModelBuildContext& context, const char* id,
                        DataModel::Objects::CCaptureSurfaceFromCurveOverTime& recorder)
{
    return PublishPaused(*context.TargetModel(), context.ReferencedIds(), id, recorder);
}

// Works out how many items the collection starts with and publishes the count as a writable
// parameter. The collection is not resized here: the number goes back through initialCount, which
// is set on every path, those that publish nothing included.
bool PublishCountParam(CSkinModelBuildContext& context, const char* id, CSkinCollection& collection,
                       const Attributes& attributes, int& initialCount)
{
    const int minimum = ReadInteger(attributes.GetValue("min_count")).value_or(0);
    const std::optional<int> declaredMaximum = ReadInteger(attributes.GetValue("max_count"));
    const int maximum = declaredMaximum.value_or(INT_MAX);
    const int count = ReadInteger(attributes.GetValue("count")).value_or(0);
    // Raised to the minimum, then lowered to the maximum.
    initialCount = count < minimum ? minimum : count;
    // With min_count 2 and max_count 8, a count of 0 becomes 2 and a count of 12 becomes 8. The
    // maximum is applied last, so it wins when the two contradict each other: 10 and 4 give 4.
    initialCount = initialCount > maximum ? maximum : initialCount;
    // The collection builds no more than its largest count, whatever the skin asks for.
    constexpr int largest = CSkinCollection::kDefaultMaximumRestoredCount;
    if (initialCount > largest)
    {
        Core::CCharString text;
        text.Format("'%s' : count %d is more than %d, %d items are built.",
                    collection.GetIdentifier().GetString(), initialCount, largest, largest);
        context.LogMessage(Core::IMessageLog::kWarning, text.GetString());
        // Lowered only after the message was formatted, so that the warning shows the count the
        // skin asked for.
        initialCount = largest;
    }
    // Without a declared maximum a restored count stops at the default one (or at the minimum above it).
    collection.SetRestoreRange(minimum, declaredMaximum.value_or(std::max(minimum, largest)));
    if (IsEmpty(id))
    {
        return true;
    }
    const Core::CCharString derivedId = Join(id, ".count");
    if (!context.IsReferenced(derivedId))
    {
        return true;
    }
    // The count parameter's range says what a write can really make.
    const CParamInfo info = MakeDerivedInfo(derivedId, std::min(minimum, largest), std::min(maximum, largest),
                                            nullptr, nullptr, initialCount, DataModel::Objects::Integer);
    // A write to this parameter goes to SetCount and so changes the collection itself; the event
    // reports count changes that come from elsewhere.
    auto wrapper = std::make_unique<TParamWrapper<CSkinCollection, int>>(
        &collection, &CSkinCollection::GetCount, &CSkinCollection::SetCount,
        &collection.GetCountChangedEvent());
    return AddDerivedParam(*context.TargetModel(), context.ReferencedIds(), derivedId, std::move(wrapper),
                           info);
}

// This kind of collection gets a read-only count: the wrapper has no setter and the parameter is
// added as a const one. The range is left open up to INT_MAX, since no attribute limits it.
bool PublishCountParam(CSkinModelBuildContext& context, const char* id, CForEachSkinCollection& collection)
{
    if (IsEmpty(id))
    {
        return true;
    }
    const Core::CCharString derivedId = Join(id, ".count");
    if (!context.IsReferenced(derivedId))
    {
        return true;
    }
    const CParamInfo info = MakeDerivedInfo(derivedId, 0, INT_MAX, nullptr, nullptr, collection.GetCount(),
                                            DataModel::Objects::Integer);
    auto wrapper = std::make_unique<TConstParamWrapper<CForEachSkinCollection, int>>(
        &collection, &CForEachSkinCollection::GetCount, &collection.GetCountChangedEvent());
    return AddDerivedConstParam(*context.TargetModel(), context.ReferencedIds(), derivedId,
                                std::move(wrapper), info);
}

bool PublishValueFormatString(CSkinModelBuildContext& context, const char* id, const char* prefix,
                              DataModel::Objects::CParamValueToText& valueToText)
{
    if (IsEmpty(id))
    {
        return true;
    }
    const Core::CCharString derivedId =
        Join(Join(id, ".").GetString(), Join(prefix, "value_format").GetString());
    if (!context.IsReferenced(derivedId))
    {
        return true;
    }
    using Wrapper = DataModel::TCaptureValueWrapper<DataModel::Objects::CParamValueToText, IConstStringInfo,
                                                    CStringInfo, const char*, const char*>;
    auto wrapper =
        std::make_unique<Wrapper>(&valueToText, &DataModel::Objects::CParamValueToText::GetValueFormat,
                                  &DataModel::Objects::CParamValueToText::SetValueFormat);
    CStringInfo info(derivedId);
    info.SetDefault(valueToText.GetNumberFormat());
    // The information must be in the wrapper before the next statement, which moves the wrapper
    // away.
    wrapper->GetInfo().CopyFrom(info);
    // The conversion to the plain Object type decides which registration AddString picks, as that
    // follows from the pointer's type. The model owns the wrapper from here on, even if it refuses
    // the id.
    return context.TargetModel()->AddString(
        derivedId, std::unique_ptr<SkinModelString::Object>(std::move(wrapper)), context.ReferencedIds());
}

// Reads a whole file into a new zero-terminated buffer, which the caller must release with
// delete[]. True with a null out means that the file is empty or could not be measured, so callers
// have to test the pointer as well as the answer. The log may be null.
bool LoadTextFile(const char* path, char*& out, Core::IMessageLog* log)
{
    // Cleared first, so the early returns leave null behind. A buffer that out already pointed to
    // is not released.
    out = nullptr;
    auto report = [&](const char* what)
    {
        if (log != nullptr)
        {
            // Each message passed in ends with an opening quote, which is closed after the path.
            Core::CCharString text(what);
            text.Append(path != nullptr ? path : "");
            text.Append("'");
            log->AddMessage(Core::IMessageLog::kError, text, 0);
        }
    };
    // Only a regular file is a text file: a folder measures as a huge file, a FIFO blocks for ever.
    std::FILE* file = Core::OpenRegularFileForReading(path);
    if (file == nullptr)
    {
        report("Failed to open file '");
        return false;
    }
    // Stays at -1 when the seek fails, so that case takes the same quiet way out as an empty file.
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        length = std::ftell(file);
    }
    if (length < 1)
    {
        std::fclose(file);
        return true;
    }
    std::rewind(file);
    // One byte more than the file for the terminator: a file of 10 bytes gets a buffer of 11, and
    // a full read puts the zero at index 10.
    out = new char[static_cast<std::size_t>(length) + 1];
    const std::size_t read = std::fread(out, 1, static_cast<std::size_t>(length), file);
    std::fclose(file);
    // A file that shrank since it was measured gives fewer bytes: the text ends where they end.
    out[read] = '\0';
    if (read == 0)
    {
        // At this point out already holds an allocated empty text, so the buffer belongs to the
        // caller although the answer is false.
        report("Failed to load file '");
        return false;
    }
    return true;
}

} // namespace Morvane::AppEngine
