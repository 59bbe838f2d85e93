#pragma once

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Core/CCharString.h"
#include "Platform/RTASKit/CEffectGroupMIDI.h"

#include <cstdint>

namespace MorvaneExt::RTASPlugin
{

// A host stem format that the host does not support for a channel count.
constexpr std::int32_t kUnsupportedStemFormat = -100;

// The host's stem format of a channel count in a stem family (0, 1 or 2); kUnsupportedStemFormat when
// the family has none for that count, -1 for a family the host does not know.
std::int32_t GetStemFormat(std::int32_t channels, std::int32_t family);

// The host's category value of a product category (CFilterProductInfo::GetCategory); 0 for the
// categories the host has no value for.
std::int32_t GetHostCategory(std::int32_t productCategory);

// The short name without its " (Stereo)" or " (Mono)" suffix, " (Dual)" written " Dual".
Morvane::Core::CCharString CleanShortName(const char* shortName);

// The five name lines of the plug-in's effect types, longest first, separated by line feeds: the product
// name (stereo suffix removed, mono written " M", dual " Dual") in 31 characters, then the cleaned
// short name in 16, 12, 8 and 4 characters.
Morvane::Core::CCharString
BuildProductTypeName(const Morvane::Audio::DSP::IConstFilterProductInfo& productInfo);

// The plug-in's process group: declares one effect type per usable I/O configuration of the filter and
// host stem family, each creating effect processes through the group's factory. Built once per load of
// the image by CreateProcessGroup and owned by the kit; used on the host's loading thread.
class CRTASProcessGroup : public MvPlatform::CEffectGroupMIDI
{
public:
    using ProcessFactory = MvPlatform::CEffectTypeRTAS::ProcessFactory;

    static constexpr std::int32_t kTypeValue = 6;
    static constexpr std::int32_t kTypeOptions[] = {8, 48, 55, 60};
    static constexpr std::int32_t kSideChainOption = 5;
    static constexpr std::int32_t kMultipleOutputsOption = 41;

    // Names the manufacturer (the product information's maker, with the product's manufacturer code)
    // and the plug-in (BuildProductTypeName with the name option).
    CRTASProcessGroup(std::uint32_t typeCode, ProcessFactory factory,
                      const Morvane::Audio::DSP::IConstFilterProductInfo& productInfo,
                      const Morvane::Audio::DSP::IProcessInfo& processInfo, std::int32_t nameOption = 1);
    ~CRTASProcessGroup() override;

    void DeclareEffectTypes() override;

    // With a single declared configuration that is not mono, a further mono type is declared.
    void SetAddMonoType(bool addMonoType) { m_AddMonoType = addMonoType; }
    bool GetAddMonoType() const { return m_AddMonoType; }

private:
    void SetUpEffectType(MvPlatform::CEffectTypeRTAS& type) const;
    std::uint32_t MakePlugInID(std::int32_t number, bool numericIds) const;

    ProcessFactory m_Factory;
    std::uint32_t m_TypeCode;
    Morvane::Audio::DSP::CFilterProductInfo m_ProductInfo;
    Morvane::Audio::DSP::CProcessInfo m_ProcessInfo;
    bool m_AddMonoType = false;
};

// The group of this image for the kit's entry point: the product's filter describes the I/O
// configurations (a throw-away filter, asked once per process), the product hooks everything else.
MvPlatform::CEffectGroupMIDI* CreateProcessGroup();

} // namespace MorvaneExt::RTASPlugin
