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
        return 0;
    return kChannels[stemFormat];
}

CAOSInfo::CAOSInfo(int32_t stemFormat, int32_t firstChannel, const char* name)
    : m_stemFormat(stemFormat), m_firstChannel(firstChannel), m_name(name == nullptr ? "" : name)
{
    if (m_name.size() > static_cast<size_t>(kMaxNameLength))
        m_name.resize(kMaxNameLength);
}

CEffectTypeRTAS::CEffectTypeRTAS(uint32_t plugInID, uint32_t typeCode, int32_t category)
    : m_plugInID(plugInID), m_typeCode(typeCode), m_category(category), m_typeValue(0), m_factory(nullptr),
      m_inputStemFormat(-1), m_outputStemFormat(-1), m_thirdStemFormat(0)
{
}

CEffectTypeRTAS::~CEffectTypeRTAS() = default;

void CEffectTypeRTAS::DefineTypeNames(const char* names)
{
    m_names = names == nullptr ? "" : names;
}

void CEffectTypeRTAS::DefineTypeValue(int32_t value)
{
    m_typeValue = value;
}

void CEffectTypeRTAS::AddOption(int32_t option)
{
    if (!HasOption(option))
        m_options.push_back(option);
}

bool CEffectTypeRTAS::HasOption(int32_t option) const
{
    return std::find(m_options.begin(), m_options.end(), option) != m_options.end();
}

void CEffectTypeRTAS::DefineFactory(ProcessFactory factory)
{
    m_factory = factory;
}

void CEffectTypeRTAS::DefineStemFormats(int32_t inputStemFormat, int32_t outputStemFormat,
                                        int32_t thirdStemFormat)
{
    m_inputStemFormat = inputStemFormat;
    m_outputStemFormat = outputStemFormat;
    m_thirdStemFormat = thirdStemFormat;
}

void CEffectTypeRTAS::GetStemFormats(int32_t* inputStemFormat, int32_t* outputStemFormat,
                                     int32_t* thirdStemFormat) const
{
    if (inputStemFormat != nullptr)
        *inputStemFormat = m_inputStemFormat;
    if (outputStemFormat != nullptr)
        *outputStemFormat = m_outputStemFormat;
    if (thirdStemFormat != nullptr)
        *thirdStemFormat = m_thirdStemFormat;
}

} // namespace MvPlatform
