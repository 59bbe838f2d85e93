#include "Platform/RTASKit/CEffectTypeRTAS.h"

#include <algorithm>

namespace MvPlatform
{

int32_t StemFormatChannelCount(int32_t stemFormat)
{
    // Index: stem format; both families of a channel count share it (4 and 3 are quad, 7 and 6 are
    // six channels, 9 and 8 seven).
    static constexpr int32_t kChannels[] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8};
    if (stemFormat < 0 || stemFormat >= static_cast<int32_t>(std::size(kChannels)))
    {
        return 0;
    }
    return kChannels[stemFormat];
}

CAOSInfo::CAOSInfo(int32_t stemFormat, int32_t firstChannel, const char* name)
    : m_StemFormat(stemFormat), m_FirstChannel(firstChannel), m_Name(name == nullptr ? "" : name)
{
    if (m_Name.size() > static_cast<size_t>(kMaxNameLength))
    {
        m_Name.resize(kMaxNameLength);
    }
}

CEffectTypeRTAS::CEffectTypeRTAS(uint32_t plugInID, uint32_t typeCode, int32_t category)
    : m_PlugInID(plugInID), m_TypeCode(typeCode), m_Category(category), m_TypeValue(0), m_Factory(nullptr),
      m_InputStemFormat(-1), m_OutputStemFormat(-1), m_ThirdStemFormat(0)
{
}

CEffectTypeRTAS::~CEffectTypeRTAS() = default;

void CEffectTypeRTAS::DefineTypeNames(const char* names)
{
    m_Names = names == nullptr ? "" : names;
}

void CEffectTypeRTAS::DefineTypeValue(int32_t value)
{
    m_TypeValue = value;
}

void CEffectTypeRTAS::AddOption(int32_t option)
{
    if (!HasOption(option))
    {
        m_Options.push_back(option);
    }
}

bool CEffectTypeRTAS::HasOption(int32_t option) const
{
    return std::find(m_Options.begin(), m_Options.end(), option) != m_Options.end();
}

void CEffectTypeRTAS::DefineFactory(ProcessFactory factory)
{
    m_Factory = factory;
}

void CEffectTypeRTAS::DefineStemFormats(int32_t inputStemFormat, int32_t outputStemFormat,
                                        int32_t thirdStemFormat)
{
    m_InputStemFormat = inputStemFormat;
    m_OutputStemFormat = outputStemFormat;
    m_ThirdStemFormat = thirdStemFormat;
}

void CEffectTypeRTAS::GetStemFormats(int32_t* inputStemFormat, int32_t* outputStemFormat,
                                     int32_t* thirdStemFormat) const
{
    if (inputStemFormat != nullptr)
    {
        *inputStemFormat = m_InputStemFormat;
    }
    if (outputStemFormat != nullptr)
    {
        *outputStemFormat = m_OutputStemFormat;
    }
    if (thirdStemFormat != nullptr)
    {
        *thirdStemFormat = m_ThirdStemFormat;
    }
}

} // namespace MvPlatform
