#pragma once

#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"

#include <memory>

// The parameters that elements derive from their own objects and publish into the skin model under
// their "id" and a value name: how their information is made and how they are handed to the model,
// which owns them from then on.

namespace Morvane::AppEngine
{

// The information of a derived parameter. It starts as a real parameter of zero range and gets its type
// last, so that nothing on the way adapts the range or the texts to another type. Item texts, when
// given, are the enumeration texts from value 0.
DataModel::Objects::CParamInfo MakeDerivedInfo(const char* name, double min, double max, const char* unit,
                                               const char* valueTexts, double defaultValue,
                                               DataModel::Objects::ParamType type);

// Register the wrapper, owned by the model, through the filter; false when the model refuses it.
template <class Wrapper>
bool AddDerivedParam(ISkinModel& model, ISkinModelExposure* filter, const char* id, std::unique_ptr<Wrapper> wrapper,
                     const DataModel::Objects::CParamInfo& info)
{
    wrapper->GetInfo().CopyFrom(info);
    return model.AddParam(id, std::unique_ptr<SkinModelParam::Object>(std::move(wrapper)), filter);
}

template <class Wrapper>
bool AddDerivedConstParam(ISkinModel& model, ISkinModelExposure* filter, const char* id,
                          std::unique_ptr<Wrapper> wrapper, const DataModel::Objects::CParamInfo& info)
{
    wrapper->GetInfo().CopyFrom(info);
    return model.AddConstParam(id, std::unique_ptr<SkinModelParam::ConstObject>(std::move(wrapper)), filter);
}

} // namespace Morvane::AppEngine
