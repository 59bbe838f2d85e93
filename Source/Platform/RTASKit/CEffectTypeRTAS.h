#pragma once

// An effect type of the kit: one variant of a plug-in that the host lists and instantiates (an id, the
// plug-in's type code, a category, names, the type value and options, the stem formats and the factory
// of its processes), and the stem-format facts the kit knows.

#include <cstdint>
#include <string>
#include <vector>

namespace MvPlatform
{

class CEffectProcess;

// The number of channels of a host stem format; 0 for -1 (no channels) and for unknown formats.
int32_t StemFormatChannelCount(int32_t stemFormat);

// An auxiliary output stem that a process declares beside its main output stem.
class CAOSInfo
{
public:
    static constexpr int32_t kMaxNameLength = 255;

    // The name is cut to kMaxNameLength characters; null is an empty name.
    CAOSInfo(int32_t stemFormat, int32_t firstChannel, const char* name);

    int32_t GetStemFormat() const { return m_StemFormat; }
    int32_t GetFirstChannel() const { return m_FirstChannel; }
    const std::string& GetName() const { return m_Name; }

private:
    int32_t m_StemFormat;
    int32_t m_FirstChannel;
    std::string m_Name;
};

// Built and set up by the plug-in's process group, then owned by it; read by the kit's host side.
class CEffectTypeRTAS
{
public:
    using ProcessFactory = CEffectProcess* (*)();

    CEffectTypeRTAS(uint32_t plugInID, uint32_t typeCode, int32_t category);
    CEffectTypeRTAS(const CEffectTypeRTAS&) = delete;
    CEffectTypeRTAS& operator=(const CEffectTypeRTAS&) = delete;
    virtual ~CEffectTypeRTAS();

    // Name lines, longest first, separated by line feeds.
    void DefineTypeNames(const char* names);
    void DefineTypeValue(int32_t value);
    // Options are kept in the order given, each once.
    void AddOption(int32_t option);
    void DefineFactory(ProcessFactory factory);
    void DefineStemFormats(int32_t inputStemFormat, int32_t outputStemFormat, int32_t thirdStemFormat);

    uint32_t GetPlugInID() const { return m_PlugInID; }
    uint32_t GetTypeCode() const { return m_TypeCode; }
    int32_t GetCategory() const { return m_Category; }
    const std::string& GetTypeNames() const { return m_Names; }
    int32_t GetTypeValue() const { return m_TypeValue; }
    const std::vector<int32_t>& GetOptions() const { return m_Options; }
    bool HasOption(int32_t option) const;
    ProcessFactory GetFactory() const { return m_Factory; }
    void GetStemFormats(int32_t* inputStemFormat, int32_t* outputStemFormat, int32_t* thirdStemFormat) const;

private:
    uint32_t m_PlugInID;
    uint32_t m_TypeCode;
    int32_t m_Category;
    std::string m_Names;
    int32_t m_TypeValue;
    std::vector<int32_t> m_Options;
    ProcessFactory m_Factory;
    int32_t m_InputStemFormat;
    int32_t m_OutputStemFormat;
    int32_t m_ThirdStemFormat;
};

} // namespace MvPlatform
