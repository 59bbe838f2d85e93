#include "Morvane/SkinEngine/Model/SkinModelKeywords.h"

#include <cstring>

namespace Morvane::AppEngine
{

namespace
{

struct SKeyword
{
    const char* m_Text;
    int m_Code;
};

// Codes 3 and 9 have no keyword, and the linear curve is the default rather than a word.
constexpr SKeyword kResponseCurves[] = {
    {"log3", 0}, {"log2", 1},   {"log1", 2},  {"square_root", 4}, {"log", 5},
    {"exp", 7},  {"square", 8}, {"exp1", 10}, {"exp2", 11},       {"exp3", 12},
};
constexpr int kLinearResponseCurve = 6;

bool Equals(const char* text, const char* keyword)
{
    return text != nullptr && std::strcmp(text, keyword) == 0;
}

} // namespace

DataModel::Objects::ResponseCurve ReadResponseCurve(const Containers::IConstNamedAttributes& attributes,
                                                    const char* name)
{
    const char* text = attributes.GetValue(name);
    for (const SKeyword& keyword : kResponseCurves)
    {
        if (Equals(text, keyword.m_Text))
        {
            return keyword.m_Code;
        }
    }
    return kLinearResponseCurve;
}

DataModel::Objects::ParamType ReadParamType(const Containers::IConstNamedAttributes& attributes,
                                            const char* name)
{
    const char* text = attributes.GetValue(name);
    if (Equals(text, "boolean"))
    {
        return DataModel::Objects::Boolean;
    }
    if (Equals(text, "integer") || Equals(text, "enumeration"))
    {
        return DataModel::Objects::Integer;
    }
    return DataModel::Objects::Real;
}

} // namespace Morvane::AppEngine
