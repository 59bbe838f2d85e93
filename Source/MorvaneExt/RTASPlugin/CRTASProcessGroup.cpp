/*
 * Tells the host which effect types the product offers: their channel formats, names, category and
 * ids. CreateProcessGroup builds the group from the product hooks and the process information of a
 * temporary filter, sets the mono flag and passes ownership to its caller. DeclareEffectTypes then
 * combines the selected I/O configurations with the stem families and adds a type for each pair
 * whose busses all have a stem format. Ids are computed from configuration index and family, so a
 * type keeps its id only while both numberings stay as they are.
 */
#include "MorvaneExt/RTASPlugin/CRTASProcessGroup.h"

#include "Morvane/Audio/Plugin/HostIOConfigurations.h"
#include "Morvane/Audio/Plugin/ProductDefinition.h"
#include "Morvane/Core/StringHelpers.h"
#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"
#include "MorvaneExt/RTASPlugin/RTASIOConfiguration.h"

#include <iterator>
#include <memory>
#include <string>

namespace MorvaneExt::RTASPlugin
{

namespace
{

using Morvane::Audio::DSP::IIOConfiguration;
using Morvane::Core::CCharString;

// Family 2 is tried as well, but GetStemFormat has no format in it, so it yields no types.
constexpr std::int32_t kStemFamilies = 3;
constexpr std::int32_t kProductNameLength = 31;
constexpr std::int32_t kShortNameLengths[] = {16, 12, 8, 4};
// Type names are shortened word by word, punctuation first.
constexpr bool kTypeNameWordMode = true;

// Every occurrence of what replaced by with.
void ReplaceAll(std::string& text, const char* what, const char* with)
{
    const std::string pattern(what);
    const std::string replacement(with);
    // The search resumes behind the inserted text, so a replacement is not itself searched again.
    // The pattern must not be empty: find would match at every position and the loop would not
    // end.
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + replacement.size()))
    {
        text.replace(at, pattern.size(), replacement);
    }
}

// The name without its stereo suffix, with monoText for the mono suffix and " Dual" for the dual one.
std::string ReplaceVariantSuffixes(const char* text, const char* monoText)
{
    // A null text counts as an empty name.
    std::string name(text != nullptr ? text : "");
    // The form with the leading space goes first. Were the bare one removed first, "Echo (Stereo)"
    // would keep a trailing space.
    ReplaceAll(name, " (Stereo)", "");
    ReplaceAll(name, "(Stereo)", "");
    ReplaceAll(name, " (Mono)", monoText);
    ReplaceAll(name, "(Mono)", monoText);
    ReplaceAll(name, " (Dual)", " Dual");
    // "Echo (Dual)" and "Echo(Dual)" both end as "Echo Dual"; the reverse order would leave two
    // spaces in the former.
    ReplaceAll(name, "(Dual)", " Dual");
    return name;
}

bool FitsFamily(const Morvane::Containers::IConstVector<Morvane::Audio::DSP::IBusInfo>& busses,
                std::int32_t family)
{
    // One bus without a format rules out the whole family: 2 inputs and 6 outputs fail family 1 at
    // the 2-channel bus, although 6 channels have a format there. An empty list fits.
    for (int index = 0; index < busses.GetCount(); ++index)
    {
        if (GetStemFormat(busses.GetItem(index).GetChannelsCount(), family) == kUnsupportedStemFormat)
        {
            return false;
        }
    }
    return true;
}

bool FitsFamily(const IIOConfiguration& configuration, std::int32_t inputs, std::int32_t outputs,
                std::int32_t family)
{
    // With no busses on either side there is nothing to check, so the caller's channel counts
    // decide.
    if (configuration.GetInputBusses().GetCount() == 0 && configuration.GetOutputBusses().GetCount() == 0)
    {
        return GetStemFormat(inputs, family) != kUnsupportedStemFormat &&
               GetStemFormat(outputs, family) != kUnsupportedStemFormat;
    }
    return FitsFamily(configuration.GetInputBusses(), family) &&
           FitsFamily(configuration.GetOutputBusses(), family);
}

// The process information of the product's filter, asked of a throw-away filter on the first call in
// the process; the copy lives until the image unloads.
const Morvane::Audio::DSP::CProcessInfo& GetProductProcessInfo()
{
    // The initialiser runs once, even when several threads arrive together. The filter is
    // destroyed as the lambda returns, so its information is copied out first. Without a filter
    // the result is default process information.
    static const Morvane::Audio::DSP::CProcessInfo processInfo = []
    {
        const std::unique_ptr<Morvane::Audio::DSP::IFilter> filter(
            Morvane::Audio::Plugin::CreateProductFilter());
        return filter != nullptr ? Morvane::Audio::DSP::CProcessInfo(filter->GetProcessInfo())
                                 : Morvane::Audio::DSP::CProcessInfo();
    }();
    return processInfo;
}

} // namespace

std::int32_t GetStemFormat(std::int32_t channels, std::int32_t family)
{
    // Index: channel count 0 to 8.
    static constexpr std::int32_t kFamily0[] = {-1, 0, 1, 2, 3, 5, 6, 8, 10};
    // Family 1 has formats for 4, 6 and 7 channels only. Four channels are format 3 in family 0
    // and 4 here, so such a configuration can be declared twice; two channels are 1 in family 0
    // and unsupported here.
    static constexpr std::int32_t kFamily1[] = {-100, -100, -100, -100, 4, -100, 7, 9, -100};
    const bool known = channels >= 0 && channels < static_cast<std::int32_t>(std::size(kFamily0));
    switch (family)
    {
        case 0:
            // Zero channels give -1 here, which differs from kUnsupportedStemFormat, so FitsFamily
            // accepts a side without channels in this family.
            return known ? kFamily0[channels] : kUnsupportedStemFormat;
        case 1:
            return known ? kFamily1[channels] : kUnsupportedStemFormat;
        case 2:
            return kUnsupportedStemFormat;
        default:
            return -1;
    }
}

std::int32_t GetHostCategory(std::int32_t productCategory)
{
    // Indexed by product category, 0 to 14: category 4 gives 2 and category 7 gives 64. Several
    // categories share a value, so the mapping cannot be reversed.
    static constexpr std::int32_t kCategories[] = {8192, 2048, 0,  0, 2,    1, 8192, 64,
                                                   16,   8,    32, 0, 2048, 0, 0};
    if (productCategory < 0 || productCategory >= static_cast<std::int32_t>(std::size(kCategories)))
    {
        return 0;
    }
    return kCategories[productCategory];
}

CCharString CleanShortName(const char* shortName)
{
    // The mono suffix is dropped here: "Echo (Mono)" becomes "Echo", while the long name in
    // BuildProductTypeName becomes "Echo M".
    return CCharString(ReplaceVariantSuffixes(shortName, "").c_str());
}

CCharString BuildProductTypeName(const Morvane::Audio::DSP::IConstFilterProductInfo& productInfo)
{
    // Suffixes are replaced before shortening, because a suffix already cut by the length limit
    // would no longer match.
    const std::string name = ReplaceVariantSuffixes(productInfo.GetName(), " M");
    std::string lines =
        Morvane::Core::ShortenName(CCharString(name.c_str()), kProductNameLength, kTypeNameWordMode)
            .GetString();

    const CCharString shortName = CleanShortName(productInfo.GetShortName());
    // Each line is shortened from the full short name, not from the line before, so a cut made for
    // 12 characters does not carry into the 8.
    for (const std::int32_t length : kShortNameLengths)
    {
        lines += '\n';
        lines += Morvane::Core::ShortenName(shortName, length, kTypeNameWordMode).GetString();
    }
    return CCharString(lines.c_str());
}

CRTASProcessGroup::CRTASProcessGroup(std::uint32_t typeCode, ProcessFactory factory,
                                     const Morvane::Audio::DSP::IConstFilterProductInfo& productInfo,
                                     const Morvane::Audio::DSP::IProcessInfo& processInfo,
                                     std::int32_t nameOption)
    : m_Factory(factory), m_TypeCode(typeCode), m_ProductInfo(productInfo), m_ProcessInfo(processInfo)
{
    DefineManufacturerNamesAndID(m_ProductInfo.GetMaker(), Morvane::Audio::Plugin::GetManufacturerCode());
    DefinePlugInNamesAndVersion(BuildProductTypeName(m_ProductInfo).GetString(), nameOption);
}

CRTASProcessGroup::~CRTASProcessGroup() = default;

void CRTASProcessGroup::SetUpEffectType(MvPlatform::CEffectTypeRTAS& type) const
{
    // What all types have in common is set here; options that depend on the busses are added in
    // DeclareEffectTypes.
    type.DefineTypeNames(GetPlugInNames().c_str());
    type.DefineTypeValue(kTypeValue);
    for (const std::int32_t option : kTypeOptions)
    {
        type.AddOption(option);
    }
    type.DefineFactory(m_Factory);
}

std::uint32_t CRTASProcessGroup::MakePlugInID(std::int32_t number, bool numericIds) const
{
    return numericIds ? static_cast<std::uint32_t>(number) : Morvane::Core::NumberToFourCharCode(number);
}

void CRTASProcessGroup::DeclareEffectTypes()
{
    Morvane::Audio::Plugin::AudioPluginConfiguration configuration;
    Morvane::Audio::Plugin::GetProductConfiguration(configuration);
    const bool numericIds = configuration.numericEffectTypeIds;
    const std::int32_t hostCategory = GetHostCategory(m_ProductInfo.GetCategory());

    const Morvane::Core::Array<int> listed =
        Morvane::Audio::Plugin::SelectHostIOConfigurations(m_ProcessInfo);
    const std::int32_t alternatives = m_ProcessInfo.GetConfigurations().GetCount();
    // Numeric ids advance by this stride per family: with 3 alternatives, index 2 in family 1 is 1
    // * 3 + 2 = 5. The minimum of 1 keeps the families apart when there are no alternatives.
    const std::int32_t familyStride = alternatives > 1 ? alternatives : 1;

    // The plug-in id number of the last declared type, in either numbering.
    std::int32_t lastNumber = -1;
    const auto addType = [&](std::int32_t number, std::int32_t inputFormat, std::int32_t outputFormat,
                             const IIOConfiguration& configuration)
    {
        // The unique_ptr frees the type if a call below throws; release() hands it over once it is
        // complete.
        auto type = std::make_unique<MvPlatform::CEffectTypeRTAS>(MakePlugInID(number, numericIds),
                                                                  m_TypeCode, hostCategory);
        SetUpEffectType(*type);
        type->DefineStemFormats(inputFormat, outputFormat, 0);
        // The stem formats describe the first bus of each side only, so further busses show up
        // just as these options.
        if (configuration.GetInputBusses().GetCount() > 1)
        {
            type->AddOption(kSideChainOption);
        }
        if (configuration.GetOutputBusses().GetCount() > 1)
        {
            type->AddOption(kMultipleOutputsOption);
        }
        AddEffectType(type.release());
        lastNumber = number;
    };

    for (int position = 0; position < listed.GetCount(); ++position)
    {
        const std::int32_t index = listed[position];
        const IIOConfiguration& configuration =
            GetIOConfigurationOrMain(m_ProcessInfo, alternatives > 0 ? index : -1);
        std::int32_t inputs = 0;
        std::int32_t outputs = 0;
        GetFirstBusChannelCounts(configuration, inputs, outputs);
        for (std::int32_t family = 0; family < kStemFamilies; ++family)
        {
            if (!FitsFamily(configuration, inputs, outputs, family))
            {
                continue;
            }
            // Without numeric ids, index 2 in family 1 becomes 21, which MakePlugInID turns into a
            // four-character code. The factor 10 leaves room for the family digit, so no two pairs
            // share a number.
            const std::int32_t number = numericIds ? family * familyStride + index : 10 * index + family;
            addType(number, GetStemFormat(inputs, family), GetStemFormat(outputs, family), configuration);
        }
    }

    // With a single listed configuration, the number after the last declared one is free: a stereo
    // configuration at index 0 takes 0 and the mono type 1. If no family fitted, the mono type
    // gets 0. Its stem format is 0 on both sides, but its bus options still come from the listed
    // configuration.
    if (listed.GetCount() == 1 && m_AddMonoType)
    {
        std::int32_t inputs = 0;
        std::int32_t outputs = 0;
        GetFirstBusChannelCounts(m_ProcessInfo, inputs, outputs);
        if (inputs != 1 || outputs != 1)
        {
            addType(lastNumber + 1, 0, 0,
                    GetIOConfigurationOrMain(m_ProcessInfo, alternatives > 0 ? listed[0] : -1));
        }
    }
}

MvPlatform::CEffectGroupMIDI* CreateProcessGroup()
{
    // Every opening of the image asks for a process group; the action types are listed on the first,
    // before any instance or editor exists.
    static const bool actionTypesListed = []
    {
        Morvane::Audio::Plugin::RegisterProductActionFactories();
        return true;
    }();
    static_cast<void>(actionTypesListed);
    const std::uint32_t typeCode = Morvane::Audio::Plugin::GetPluginTypeCode();
    const Morvane::Audio::DSP::IConstFilterProductInfo& productInfo =
        Morvane::Audio::Plugin::GetProductInfo();
    // Held by a unique_ptr so that an exception in the set-up below frees the group; release()
    // passes it to the caller.
    auto group = std::make_unique<CRTASProcessGroup>(typeCode, &CreateEffectProcessCallback, productInfo,
                                                     GetProductProcessInfo(), 1);
    // Must be set before DeclareEffectTypes runs, which reads the flag after its loop over the
    // configurations.
    group->SetAddMonoType(Morvane::Audio::Plugin::GetExtraEffectTypeFlag());
    Morvane::Audio::Plugin::AudioPluginConfiguration configuration;
    Morvane::Audio::Plugin::GetProductConfiguration(configuration);
    group->DefineHostFeatureFlag(configuration.hostFlag9);
    return group.release();
}

} // namespace MorvaneExt::RTASPlugin
