// The information of a parameter or of an axis, read from an element's attributes: type, range,
// default, unit, metadata, and the value-to-text chain of a number format with an optional list of
// enumeration items, both of which the skin may publish as writable strings.

#include "Morvane/SkinEngine/Model/Readers/ParamInfoReader.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/CoreUtilities/CCallbackHelper.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CParamTextEnumValueBuilderString.h"
#include "Morvane/DataModel/CParamValueToText.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/SkinModelKeywords.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include <cstring>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{

using DataModel::Objects::CParamTextEnumValueBuilderString;
using DataModel::Objects::CParamValueToText;

using detail::Join;

using detail::IsEmpty;

int CountSeparators(const char* text)
{
    int count = 0;
    for (const char* at = text; *at != '\0'; ++at)
    {
        count += *at == ';' ? 1 : 0;
    }
    return count;
}

// Ties the item list to the published value format: a new format reaches the parameter's texts at once.
// The helper goes before the command it connects.
class CValueFormatFollower
{
public:
    CValueFormatFollower(CParamTextEnumValueBuilderString& items, Core::IEventProvider& formatChanged)
        : m_Update(&items, &CParamTextEnumValueBuilderString::Update), m_Connection(&formatChanged, &m_Update)
    {
    }

private:
    Core::TCommand<CParamTextEnumValueBuilderString> m_Update;
    CoreUtilities::CCallbackHelper m_Connection;
};

} // namespace

bool ReadParamInfo(CSkinModelBuildContext& context, DataModel::Objects::CParamInfo& info,
                   const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
    const Core::CCharString typeName = Join(prefix, "type");
    info.SetType(ReadParamType(attributes, typeName));
    if (info.GetType() == DataModel::Objects::Boolean)
    {
        info.SetMin(0.0);
        info.SetMax(1.0);
    }
    const Core::CCharString maxName = Join(prefix, "max");
    const bool hasMax = attributes.GetValue(maxName) != nullptr;
    info.SetMax(Containers::GetDoubleAttribute(attributes, maxName, info.GetMax()));
    info.SetMin(Containers::GetDoubleAttribute(attributes, Join(prefix, "min"), info.GetMin()));
    info.SetDefault(Containers::GetDoubleAttribute(attributes, Join(prefix, "default"), info.GetDefault()));
    info.SetUnit(attributes.GetValue(Join(prefix, "unit")));
    bool ok = SetUpObjectMetadata(context, info, attributes, prefix);

    auto valueFormat =
        std::make_unique<CParamValueToText>(CParamValueToText::kFallbackNumberFormat, false, "{value}");
    ReadValueFormat(context, *valueFormat, attributes);
    CParamValueToText& format = *valueFormat;
    // The item list owns the value format and shows it while it holds no items.
    auto items = std::make_unique<CParamTextEnumValueBuilderString>(&info, valueFormat.release());
    items->SetCaseSensitive(Containers::AttributeEquals(attributes, "case_sensitive", "true"));

    const char* itemsText = attributes.GetValue(Join(prefix, "enum_values"));
    const char* typeText = attributes.GetValue(typeName);
    if (itemsText != nullptr && typeText != nullptr && std::strcmp(typeText, "enumeration") == 0)
    {
        const int lastItem = CountSeparators(itemsText);
        if (hasMax && info.GetMax() - info.GetMin() != lastItem)
        {
            context.LogMessage(
                Core::IMessageLog::kWarning,
                "the number of values in the enumeration list is different from specified min/max range");
        }
        // The items decide the range, whatever maximum the element gave.
        info.SetMax(info.GetMin() + lastItem);
        items->GetInfo().SetDefault(itemsText);
        items->SetValue(itemsText);
    }
    items->GetInfo().SetName("Enum Values");

    const char* id = attributes.GetValue("id");
    CParamTextEnumValueBuilderString& itemList = *items;
    const Core::CCharString itemsId =
        Join(Join(id, ".").GetString(), Join(prefix, "enum_values").GetString());
    if (!IsEmpty(id) && context.IsReferenced(itemsId))
    {
        if (!context.TargetModel()->AddString(itemsId,
                                              std::unique_ptr<SkinModelString::Wrapper>(std::move(items)),
                                              context.ReferencedIds()))
        {
            // A refused list is still the model's to delete, but no longer on its disconnect list: it
            // must let go of the information before the parameter that holds it goes.
            context.TargetModel()->AddDisconnectable(static_cast<Core::IDisconnect&>(itemList));
            ok = false;
        }
    }
    else
    {
        // Unpublished, the list still has to live, and be disconnected, with the model.
        context.TargetModel()->AddDisconnectable(std::unique_ptr<Core::IDisconnect>(std::move(items)));
    }

    if (!IsEmpty(id))
    {
        const Core::CCharString formatId =
            Join(Join(id, ".").GetString(), Join(prefix, "value_format").GetString());
        if (context.IsReferenced(formatId))
        {
            const bool published = PublishValueFormatString(context, id, prefix, format);
            ok = published && ok;
            Runtime::IDynamicObject* object =
                published ? context.TargetModel()->GetAllObjects()->Find(formatId) : nullptr;
            auto* string = object != nullptr
                               ? static_cast<SkinModelString::ConstObject*>(object->GetInterface(
                                     Runtime::TypeIds::DataModel::IConstCaptureString::GUID))
                               : nullptr;
            if (string != nullptr)
            {
                context.TargetModel()->TakeOwnership(new CoreUtilities::TDestroyAdapter<CValueFormatFollower>(
                    new CValueFormatFollower(itemList, string->GetValueChangedEvent())));
            }
        }
    }
    return ok;
}

} // namespace Morvane::AppEngine
