// The skin model's enabling and its saved state: capture, apply and the state record in a stream.

#include "Morvane/SkinEngine/Model/CSkinModel.h"

#include "Morvane/Core/IMessageLog.h"
#include "Morvane/DataModel/ICollection.h"
#include "Morvane/DataModel/IDisconnectAndPause.h"
#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/DataModel/IProxyValueUpdate.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/SkinEngine/Model/CModelState.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"

#include <string>

namespace Morvane::AppEngine
{

namespace
{

constexpr const char* kSkinModelStateObject = "state";
constexpr const char* kSkinModelStateNotRead = "Skin model state could not be read; current values kept.";

} // namespace

void CSkinModel::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
    {
        return;
    }
    if (enabled)
    {
        for (std::size_t at = 0; at < m_Proxies.size(); ++at)
        {
            m_Proxies[at]->Update();
        }
        for (std::size_t at = 0; at < m_Pausables.size(); ++at)
        {
            m_Pausables[at]->Pause(false);
        }
        m_Enabled = true;
        m_EnableChanged.Notify();
        return;
    }
    m_Enabled = false;
    m_EnableChanged.Notify();
    for (std::size_t at = 0; at < m_Pausables.size(); ++at)
    {
        m_Pausables[at]->Pause(true);
    }
}

void CSkinModel::CaptureState(CModelState& state, const Containers::IConstNamedAttributes* attributes,
                              bool incremental)
{
    state.Capture(m_PersistentObjects, attributes, incremental);
}

namespace
{

// A saved state comes from outside (a preset, the host's chunk): each stored collection count, those
// of the groups' nested states too, is limited into its collection's restore range before anything is
// resized, with one warning per count that had to change. Names are cut as the state's apply cuts them.
void LimitRestoredCounts(CModelState& state, Runtime::IDynamicObjectsDictionary& objects,
                         Core::IMessageLog* log)
{
    constexpr std::size_t kCountSuffixLength = 6; // ".count"
    for (CCountValue& element : state.GetCollectionCounts())
    {
        const std::string name = element.m_Name.GetString();
        const std::string id = name.size() > kCountSuffixLength
                                   ? name.substr(0, name.size() - kCountSuffixLength)
                                   : std::string();
        Runtime::IDynamicObject* object = objects.Find(id.c_str());
        auto* collection = object != nullptr ? static_cast<DataModel::ICollection*>(object->GetInterface(
                                                   Runtime::TypeIds::DataModel::ICollection::GUID))
                                             : nullptr;
        const auto* limited = dynamic_cast<const CSkinCollection*>(collection);
        if (limited == nullptr)
        {
            continue;
        }
        const int stored = element.m_Value;
        const int count = limited->LimitRestoredCount(stored);
        if (count == stored)
        {
            continue;
        }
        element.m_Value = count;
        if (log != nullptr)
        {
            Core::CCharString text;
            text.Format("'%s' : restored count %d is outside %d..%d, %d items are built.", id.c_str(), stored,
                        limited->GetMinimumRestoredCount(), limited->GetMaximumRestoredCount(), count);
            log->AddMessage(Core::IMessageLog::kWarning, text.GetString(), 0);
        }
    }
    for (CNestedStateValue& element : state.GetGroups())
    {
        Runtime::IDynamicObject* object = objects.Find(element.m_Name);
        auto* group = object != nullptr ? static_cast<DataModel::IObjectsGroup*>(object->GetInterface(
                                              Runtime::TypeIds::DataModel::IObjectsGroup::GUID))
                                        : nullptr;
        if (group != nullptr)
        {
            LimitRestoredCounts(element.m_Value, group->GetObjects(), log);
        }
    }
}

} // namespace

void CSkinModel::ApplyState(const CModelState& state)
{
    // The record runs its property initializers while applied, so it is applied as a copy of its own.
    CModelState record(state);
    LimitRestoredCounts(record, m_PersistentObjects, m_AllObjects.GetMessageLog());
    const bool wasEnabled = m_Enabled;
    if (wasEnabled)
    {
        SetEnabled(false);
    }
    record.Apply(m_PersistentObjects);
    if (wasEnabled)
    {
        SetEnabled(true);
    }
}

bool CSkinModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    CModelState state(m_ObjectCreator.m_InitializerFactory);
    state.Capture(m_PersistentObjects, stream.GetNamedAttributes(), false);
    return stream.WriteObject(kSkinModelStateObject, state);
}

bool CSkinModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CModelState state(m_ObjectCreator.m_InitializerFactory);
    if (stream.IsIncremental())
    {
        // An undo snapshot holds only changes: they are read over the current state.
        CaptureState(state, stream.GetNamedAttributes(), true);
    }
    // A state that cannot be read is not applied: emptied, it would reset every persistent value of the
    // skin to its default because of a damaged preset.
    if (!stream.ReadObject(kSkinModelStateObject, state))
    {
        if (Core::IMessageLog* log = m_AllObjects.GetMessageLog())
        {
            log->AddMessage(Core::IMessageLog::kWarning, kSkinModelStateNotRead, 0);
        }
        return false;
    }
    ApplyState(state);
    return true;
}

} // namespace Morvane::AppEngine
