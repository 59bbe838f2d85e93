/*
 * Translates the categories reported by three kinds of hosted plug-in into one set of codes, and
 * those codes into host category bits, and stores the descriptive texts of a filter product. The
 * translations are stateless lookups, by index or by first match, with a fallback for input they
 * do not know. The product object changes through setters that compare, store and then notify.
 * Both copying constructors and the assignment operator go through Assign, so they follow the same
 * path.
 */
#include "Morvane/Audio/DSP/CFilterProductInfo.h"

#include <cstring>

namespace Morvane::Audio::DSP
{

namespace
{

// Puts the first character in the highest byte, so "aufx" becomes 0x61756678. The array reference
// takes exactly four characters plus the terminator, and the unsigned char casts keep a negative
// char from spreading its sign bits over the other bytes.
constexpr uint32_t FourCharCode(const char (&code)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

// Indexed directly by the FilterCategory codes 0 to 14, so the order must follow those constants:
// entry 7, distortion, gives the harmonic category.
constexpr uint32_t kHostCategoryOfCode[] = {
    HostPluginCategory::kEffect,
    HostPluginCategory::kSoftwareGenerator,
    HostPluginCategory::kNone,
    HostPluginCategory::kNone,
    HostPluginCategory::kDynamics,
    HostPluginCategory::kEQ,
    HostPluginCategory::kEffect,
    HostPluginCategory::kHarmonic,
    HostPluginCategory::kDelay,
    HostPluginCategory::kReverb,
    HostPluginCategory::kModulation,
    HostPluginCategory::kNone,
    HostPluginCategory::kSoftwareGenerator,
    HostPluginCategory::kNone,
    HostPluginCategory::kNone,
};

// VST 2 category numbers 0 (unknown) to 11 (generator).
constexpr int32_t kCodeOfVST2Category[] = {
    FilterCategory::kUnknown,  FilterCategory::kEffect,   FilterCategory::kInstrument,
    FilterCategory::kAnalysis, FilterCategory::kDynamics, FilterCategory::kOther,
    FilterCategory::kReverb,   FilterCategory::kOther,    FilterCategory::kOther,
    FilterCategory::kOther,    FilterCategory::kOther,    FilterCategory::kGenerator,
};

struct CategoryPrefix
{
    const char* prefix;
    int32_t category;
};

// Tested in this order; the more specific "Fx|..." texts come before the plain "Fx".
constexpr CategoryPrefix kVST3Prefixes[] = {
    {"Fx|Analyzer", FilterCategory::kAnalysis},     {"Fx|Dynamics", FilterCategory::kDynamics},
    {"Fx|Filter", FilterCategory::kFilter},         {"Fx|Distortion", FilterCategory::kDistortion},
    {"Fx|Delay", FilterCategory::kDelay},           {"Fx|Reverb", FilterCategory::kReverb},
    {"Fx|Modulation", FilterCategory::kModulation}, {"Instrument", FilterCategory::kInstrument},
    {"Fx|Generator", FilterCategory::kGenerator},   {"Fx", FilterCategory::kEffect},
};

struct ComponentTypeCategory
{
    uint32_t type;
    int32_t category;
};

// "aupn" is listed to give unknown, whereas a type absent from this table gives other.
constexpr ComponentTypeCategory kAudioUnitTypes[] = {
    {FourCharCode("aufx"), FilterCategory::kEffect},
    {FourCharCode("aumf"), FilterCategory::kEffect},
    {FourCharCode("aumu"), FilterCategory::kInstrument},
    {FourCharCode("aumi"), FilterCategory::kMIDIProcessor},
    {FourCharCode("augn"), FilterCategory::kGenerator},
    {FourCharCode("aupn"), FilterCategory::kUnknown},
};

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

uint32_t GetHostPluginCategory(int32_t category)
{
    constexpr int32_t count =
        static_cast<int32_t>(sizeof(kHostCategoryOfCode) / sizeof(kHostCategoryOfCode[0]));
    // The range is checked before the index is used: 14 reads the last entry, while -1 and 15 give
    // none.
    return category >= 0 && category < count ? kHostCategoryOfCode[category] : HostPluginCategory::kNone;
}

int32_t GetCategoryOfVST2Plugin(int32_t vstCategory, bool isSynth)
{
    if (isSynth)
    {
        return FilterCategory::kInstrument;
    }
    constexpr int32_t count =
        static_cast<int32_t>(sizeof(kCodeOfVST2Category) / sizeof(kCodeOfVST2Category[0]));
    // Number 4 gives dynamics and 0 gives unknown, but a number past the table, such as 12, gives
    // other.
    return vstCategory >= 0 && vstCategory < count ? kCodeOfVST2Category[vstCategory]
                                                   : FilterCategory::kOther;
}

int32_t GetCategoryOfVST3Plugin(const char* categoryText)
{
    if (categoryText != nullptr)
    {
        for (const CategoryPrefix& entry : kVST3Prefixes)
        {
            // Compares only as many characters as the prefix has, so "Fx|Reverb|Stereo" matches
            // "Fx|Reverb". "Fx|EQ" fails the longer entries and ends at "Fx", an effect.
            if (std::strncmp(categoryText, entry.prefix, std::strlen(entry.prefix)) == 0)
            {
                return entry.category;
            }
        }
    }
    return FilterCategory::kOther;
}

int32_t GetCategoryOfAudioUnit(uint32_t componentType)
{
    for (const ComponentTypeCategory& entry : kAudioUnitTypes)
    {
        if (entry.type == componentType)
        {
            return entry.category;
        }
    }
    return FilterCategory::kOther;
}

CFilterProductInfo::CFilterProductInfo(const char* maker, const char* name, const char* version,
                                       const char* copyright, const char* description, int32_t category,
                                       const char* shortName)
    : CObjectInfo(name, description), m_Maker(maker), m_ShortName(shortName), m_Version(version),
      m_Copyright(copyright), m_Category(category)
{
}

CFilterProductInfo::CFilterProductInfo(const IConstFilterProductInfo& other)
    : CObjectInfo(), m_Maker(""), m_ShortName(""), m_Version(""), m_Copyright("")
{
    Assign(other);
}

// The virtual bases are named because the most derived class constructs them. The event provider
// is not copied, so listeners of the source are not carried over.
CFilterProductInfo::CFilterProductInfo(const CFilterProductInfo& other)
    : DataModel::IConstObjectInfo(), DataModel::IObjectInfo(), DataModel::Objects::IConstProductInfo(),
      IConstFilterProductInfo(), CObjectInfo(), m_Maker(""), m_ShortName(""), m_Version(""), m_Copyright("")
{
    Assign(other);
}

CFilterProductInfo& CFilterProductInfo::operator=(const CFilterProductInfo& other)
{
    Assign(other);
    return *this;
}

const char* CFilterProductInfo::GetShortName() const
{
    return m_ShortName.GetLength() > 0 ? m_ShortName.GetString() : GetName();
}

// Null and "" count as the same text, so setting null over an empty text fires nothing. The text
// is stored before the event, so a listener that reads it back gets the new one.
void CFilterProductInfo::SetText(Core::CCharString& stored, const char* text)
{
    if (stored != TextOrEmpty(text))
    {
        stored = TextOrEmpty(text);
        m_InfoChangedEvent.Notify();
    }
}

void CFilterProductInfo::SetMaker(const char* maker)
{
    SetText(m_Maker, maker);
}
void CFilterProductInfo::SetShortName(const char* shortName)
{
    SetText(m_ShortName, shortName);
}
void CFilterProductInfo::SetVersion(const char* version)
{
    SetText(m_Version, version);
}
void CFilterProductInfo::SetCopyright(const char* copyright)
{
    SetText(m_Copyright, copyright);
}

void CFilterProductInfo::SetCategory(int32_t category)
{
    if (m_Category != category)
    {
        m_Category = category;
        m_InfoChangedEvent.Notify();
    }
}

void CFilterProductInfo::Assign(const IConstFilterProductInfo& source)
{
    CopyFromSilently(source);
    SetCopyright(source.GetCopyright());
    SetMaker(source.GetMaker());
    SetShortName(source.GetShortName());
    SetVersion(source.GetVersion());
    SetCategory(source.GetCategory());
    // Fires even when nothing differed, which also covers the object information copied silently
    // above. If only maker and version differ, listeners get three events, one from each of those
    // setters and this one; the first two arrive while the copy is still incomplete.
    m_InfoChangedEvent.Notify();
}

} // namespace Morvane::Audio::DSP
