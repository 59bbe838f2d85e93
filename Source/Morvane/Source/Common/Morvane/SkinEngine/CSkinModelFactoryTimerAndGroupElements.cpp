// The builders of the MODEL elements that declare a periodic event (TIMER) and a group of existing
// objects under aliases (GROUP).

#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CObjectsGroup.h"
#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/SkinEngine/CAppEngineTimer.h"
#include "Morvane/SkinEngine/CSkinModelFactory.h"
#include "Morvane/SkinEngine/ISkinModel.h"
#include "Morvane/SkinEngine/TConnectCommand.h"

#include <string>
#include <vector>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;

bool IsEmpty(const char* text)
{
    return text == nullptr || *text == '\0';
}

// Every ';'-separated piece; an absent list has none, an empty text one empty piece.
std::vector<std::string> SplitList(const char* text)
{
    std::vector<std::string> pieces;
    if (text == nullptr)
    {
        return pieces;
    }
    const std::string list(text);
    std::size_t start = 0;
    while (true)
    {
        const std::size_t separator = list.find(';', start);
        pieces.push_back(
            list.substr(start, separator == std::string::npos ? std::string::npos : separator - start));
        if (separator == std::string::npos)
        {
            return pieces;
        }
        start = separator + 1;
    }
}

// The group a GROUP element builds, with the by-reference member the link command calls.
class CSkinObjectsGroup : public DataModel::CObjectsGroup
{
public:
    bool AddMember(const char* alias, Runtime::IDynamicObject& object) { return AddObject(alias, &object); }
};

} // namespace

bool CSkinModelFactory::BuildTimer(const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogError("Cannot create timer, id field is empty.");
        return false;
    }
    // Built whether referenced or not: scripts and triggers may reach the event by other ways, and the
    // model owns the timer without pausing it with itself.
    auto* timer = new CAppEngineTimer(m_TargetModel->GetTimerProvider());
    SetUpEnabledState(*timer, attributes, nullptr);
    SetUpRefreshTime(*timer, attributes, "refresh_time_ms");
    Core::CCharString elapsedId(id);
    elapsedId.Append(".elapsed");
    m_TargetModel->AddEventProvider(elapsedId, &timer->GetElapsedEvent(), m_ReferencedIds, 0);
    m_TargetModel->TakeOwnership(new CoreUtilities::TDestroyAdapter<CAppEngineTimer>(timer));
    return true;
}

bool CSkinModelFactory::BuildGroup(const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogError("Cannot create group, id field is empty.");
        return false;
    }
    if (!IsReferenced(id))
    {
        return true;
    }
    auto* group = new CSkinObjectsGroup();
    bool result = SetUpObjectMetadata(group->GetInfo(), attributes, nullptr);
    const std::vector<std::string> ids = SplitList(attributes.GetValue("object_ids"));
    const std::vector<std::string> aliases = SplitList(attributes.GetValue("object_aliases"));
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const char* alias = i < aliases.size() ? aliases[i].c_str() : nullptr;
        if (alias != nullptr && *alias == '\0')
        {
            LogError("Cannot create group with empty alias.");
            result = false;
            alias = nullptr;
        }
        AddLinkCommand(new TConnectByRefWithIdCommand<CSkinObjectsGroup, Runtime::IDynamicObject>(
            m_Objects, group, &CSkinObjectsGroup::AddMember, ids[i].c_str(), alias));
    }
    m_TargetModel->AddObjectsGroup(id, group, m_ReferencedIds, 1);
    RegisterPersistenceAndExposure(id, attributes);
    return result;
}

} // namespace Morvane::AppEngine
