/*
 * Names and describes the values an element publishes into the skin model. The element's id is
 * read once at construction; later each value goes through Wants, which builds its full identifier
 * and asks the factory's referenced identifiers about it, and only then are its description and
 * capture made and added.
 */
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"

#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CParamValueToText.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"

namespace Morvane::AppEngine
{

CElementValuePublisher::CElementValuePublisher(CSkinModelFactory& models,
                                               const Containers::IConstNamedAttributes& attributes)
    : m_Models(models)
{
    if (const char* id = attributes.GetValue("id"))
    {
        m_Id = id;
    }
}

bool CElementValuePublisher::Wants(const char* name, Core::CCharString& fullId) const
{
    // These tests come first, so fullId is untouched when one fails; when only the filter refuses,
    // it already holds the identifier. The id "cell" and the name "width" give "cell.width".
    if (!m_Ok || m_Stopped || !HasId())
    {
        return false;
    }
    fullId = m_Id;
    fullId.Append(".");
    fullId.Append(name);
    return GetFilter().IsExposed(fullId);
}

DataModel::Objects::CParamInfo CElementValuePublisher::MakeInfo(const SInfo& info, const char* fullId)
{
    DataModel::Objects::CParamInfo made = MakeDerivedInfo(info.m_Name != nullptr ? info.m_Name : fullId,
                                                          info.m_Min, info.m_Max, nullptr, info.m_Items,
                                                          info.m_Default, info.m_Type);
    // Only items that start at a value other than 0 need their own converter: with "Low;High" and
    // a first value of 1, the value 1 reads "Low". Items from 0 without a number format keep what
    // MakeDerivedInfo set up.
    if (info.m_Items != nullptr && info.m_FirstItemValue != 0)
    {
        made.SetValueToText(new DataModel::Objects::CEnumToText(info.m_Items, info.m_FirstItemValue), true);
    }
    else if (info.m_NumberFormat != nullptr)
    {
        made.SetValueToText(new DataModel::Objects::CParamValueToText(info.m_NumberFormat, false, "{value}"), true);
    }
    else if (info.m_Items == nullptr)
    {
        // Null gives back the texts the parameter makes for its type.
        made.SetValueToText(nullptr, true);
    }
    return made;
}

ISkinModel& CElementValuePublisher::GetModel() const
{
    // Needs a target model in the factory; the Add templates ask for it only after Wants has
    // agreed.
    return *m_Models.GetTargetModel();
}

ISkinModelExposure& CElementValuePublisher::GetFilter() const
{
    return m_Models.GetReferencedIds();
}

} // namespace Morvane::AppEngine
