#include "Morvane/DataModel/CParamDataToText.h"

namespace Morvane::DataModel::Objects
{

namespace
{

// The information of a value-to-text object that no parameter has been bound to yet.
CParamInfo MakeUnboundInfo()
{
    return CParamInfo(Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
}

} // namespace

CParamDataToText::CParamDataToText(const char* numberFormat, bool valueSuffix, const char* templateText)
    : CParamValueToText(numberFormat, valueSuffix, templateText), m_DataInfo(MakeUnboundInfo())
{
}

CParamDataToText::CParamDataToText(const CParamDataToText& other)
    : IParamValueToText(), CParamValueToText(other), m_DataInfo(MakeUnboundInfo())
{
}

bool CParamDataToText::TextToValue(const char* text, double& value) const
{
    if (m_DataInfo.GetValueToText()->TextToValue(text, value))
    {
        return true;
    }
    return ParseParamValueText(text, value, m_DataInfo.GetType());
}

IParamValueToText* CParamDataToText::Clone() const
{
    return new CParamDataToText(*this);
}

void CParamDataToText::SetParamInfo(const IConstParamInfo& info)
{
    m_DataInfo.CopyFrom(info);
    NotifyChanged();
}

bool CParamDataToText::AppendPlaceholder(const Core::CCharString& placeholder, double value,
                                         Core::CCharString& out) const
{
    if (placeholder == "{unit}")
    {
        out.Append(m_DataInfo.GetUnit());
    }
    else if (placeholder == "{min}")
    {
        AppendNumber(m_DataInfo.GetMin(), out);
    }
    else if (placeholder == "{max}")
    {
        AppendNumber(m_DataInfo.GetMax(), out);
    }
    else if (placeholder == "{default}")
    {
        AppendNumber(m_DataInfo.GetDefault(), out);
    }
    else if (placeholder == "{comment}")
    {
        out.Append(m_DataInfo.GetComment());
    }
    else if (placeholder == "{name}")
    {
        out.Append(m_DataInfo.GetName());
    }
    else if (placeholder == "{text_value}")
    {
        char* text = nullptr;
        m_DataInfo.GetValueToText()->ValueToText(value, text);
        out.Append(text);
        delete[] text;
    }
    else
    {
        return CParamValueToText::AppendPlaceholder(placeholder, value, out);
    }
    return true;
}

} // namespace Morvane::DataModel::Objects
