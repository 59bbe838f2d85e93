#pragma once

#include "Morvane/DataModel/IParamValueToText.h"

#include <string>

namespace Morvane::Tests
{

// The text a value-to-text object gives for the value, with the handed-out array freed.
inline std::string ShowValue(const DataModel::Objects::IParamValueToText& converter, double value)
{
    char* text = nullptr;
    converter.ValueToText(value, text);
    std::string result = text != nullptr ? text : "<null>";
    delete[] text;
    return result;
}

} // namespace Morvane::Tests
