#include "Morvane/DataModel/ParamType.h"

#include "Morvane/Core/CCharString.h"

namespace Morvane::DataModel::Objects
{

namespace
{

bool IsWholeNumberType(ParamType type)
{
    return type == Boolean || type == Integer || type == TwoState;
}

} // namespace

bool ParseParamValueText(const char* text, double& value, ParamType type)
{
    if (!IsWholeNumberType(type))
    {
        double parsed = 0.0;
        if (Core::CCharString::ParseDouble(text, &parsed) == 0)
        {
            return false;
        }
        value = parsed;
        return true;
    }
    int parsed = 0;
    if (Core::CCharString::ParseInt(text, &parsed, 10) > 0)
    {
        value = parsed;
        return true;
    }
    if (type == Integer || text == nullptr)
    {
        return false;
    }
    const Core::CCharString word(text);
    if (word == "true" || word == "yes")
    {
        value = 1.0;
        return true;
    }
    if (word == "false" || word == "no")
    {
        value = 0.0;
        return true;
    }
    return false;
}

int FormatParamValueText(double value, char*& text, ParamType type)
{
    Core::CCharString formatted;
    formatted.Format(IsWholeNumberType(type) ? "%.0f" : "%.2f", value);
    text = formatted.CreateCopy();
    return 0;
}

} // namespace Morvane::DataModel::Objects
