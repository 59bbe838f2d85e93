/*
 * Moves parameter values to and from a stream through the shared input section layout. Both
 * directions pass the same prefix, count and information lookup, and differ in the last callback,
 * which handles one parameter at a time.
 */
#include "Morvane/Audio/Plugin/CInputParamsSerializer.h"

#include "Morvane/Audio/Plugin/ControlPositionMapping.h"
#include "Morvane/Audio/Plugin/InputSectionLayout.h"

namespace Morvane::Audio::Plugin
{

bool CAudioPluginInternalsBase::CInputParamsSerializer::Serialize(
    Serialization::IWriteDataStream& stream) const
{
    // May be null; GetCount() then gives 0, so there is no index for the callbacks to look up.
    GUIConnectionTypes::IInputParams* params = m_Params;
    return InputSection::Write(
        stream, InputSection::kParamPrefix, GetCount(),
        [params](int index) -> const DataModel::IConstObjectInfo&
        { return params->GetItem(index).GetInfo(); },
        [params, &stream](const char* name, int index)
        { return stream.WriteDouble(name, params->GetItem(index).GetValue()); });
}

bool CAudioPluginInternalsBase::CInputParamsSerializer::DeSerialize(
    const Serialization::IReadDataStream& stream)
{
    GUIConnectionTypes::IInputParams* params = m_Params;
    return InputSection::Read(
        stream, InputSection::kParamPrefix, GetCount(),
        [params](int index) -> const DataModel::IConstObjectInfo&
        { return params->GetItem(index).GetInfo(); },
        [params, &stream](const char* name, int index)
        {
            auto& param = params->GetItem(index);
            // Only a start value: when the read fails, this 0.0 reaches no parameter.
            double value = 0.0;
            if (stream.ReadDouble(name, value))
            {
                // The parameter's present value is read before the set and goes into the limiting
                // together with the stored one.
                param.SetValue(LimitToParamRange(param.GetInfo(), value, param.GetValue()));
            }
            else if (!stream.IsIncremental())
            {
                param.SetValue(param.GetInfo().GetDefault());
            }
        });
}

} // namespace Morvane::Audio::Plugin
