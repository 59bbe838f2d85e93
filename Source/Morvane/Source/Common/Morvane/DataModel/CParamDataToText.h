#pragma once

#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CParamValueToText.h"

namespace Morvane::DataModel::Objects
{

// A value-to-text object whose template can also show the data of a bound parameter: "{unit}",
// "{min}", "{max}", "{default}", "{comment}", "{name}" and "{text_value}" (the parameter's own text of
// the value), besides "{value}". Text viewers, drop-down lists and parameter-to-string links own one and
// rebind it with SetParamInfo whenever their parameter's information changes. Typed text goes first
// through the bound parameter's own value-to-text object.
class CParamDataToText : public CParamValueToText
{
public:
    CParamDataToText(const char* numberFormat, bool valueSuffix, const char* templateText);
    // The copy keeps the settings but starts with the default (unbound) information.
    CParamDataToText(const CParamDataToText& other);
    ~CParamDataToText() override = default;

    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

    // Copies the information and fires the changed event so that viewers re-render.
    void SetParamInfo(const IConstParamInfo& info);
    const IConstParamInfo& GetParamInfo() const { return m_DataInfo; }

protected:
    bool AppendPlaceholder(const Core::CCharString& placeholder, double value,
                           Core::CCharString& out) const override;

private:
    CParamInfo m_DataInfo;
};

} // namespace Morvane::DataModel::Objects
