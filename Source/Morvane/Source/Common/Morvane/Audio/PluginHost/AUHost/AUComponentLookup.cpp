/*
 * Lists the Audio Units a component bundle declares and opens a registered unit by its three
 * codes. Listing reads the bundle's information dictionary and turns to legacy resources when that
 * yields no entry; both routes end in AddEntry, which keeps a declaration only if its type is
 * accepted and the system's component registry finds it. Opening searches the same registry,
 * splits the registered name into maker and product, and hands the new instance to an adapter. The
 * preset methods reach a unit's factory presets by number, through the unit's properties.
 */
#include "Morvane/Audio/PluginHost/AUHost/AUComponentLookup.h"

#include "Morvane/Audio/PluginHost/AUHost/CAUPluginAdapter.h"
#include "Morvane/GUI/OSXGUIUtilsPasteboard.h"
#include "Platform/AudioUnit/AudioUnit.h"
#include "Platform/CoreServices/Resources.h"

#include <array>
#include <cctype>
#include <cstring>

namespace Morvane::Audio::AUHost
{

using namespace MvPlatform;

namespace
{

// The unit types a listing accepts; any other component (an output unit, a converter) is no plug-in.
constexpr std::array<std::uint32_t, 6> kAcceptedTypes = {kAudioUnitType_Effect,      kAudioUnitType_Generator,
                                                         kAudioUnitType_MusicEffect, kAudioUnitType_MIDIProcessor,
                                                         kAudioUnitType_MusicDevice, kAudioUnitType_Panner};

// The resource type of legacy component resources.
constexpr ResType kComponentResourceType = MvFourCC("thng");

bool IsAcceptedType(std::uint32_t type)
{
    for (std::uint32_t accepted : kAcceptedTypes)
    {
        if (accepted == type)
        {
            return true;
        }
    }
    return false;
}

// Flags and flag mask are zero, so the three codes alone decide the match. The registry takes a
// zero code as matching any value, and a search that starts from null returns the first component
// that fits.
AudioComponent FindComponent(std::uint32_t type, std::uint32_t subType, std::uint32_t manufacturer)
{
    const AudioComponentDescription description = {type, subType, manufacturer, 0, 0};
    return AudioComponentFindNext(nullptr, &description);
}

// The registry's name of the component; false when its description or name cannot be read.
bool CopyComponentName(AudioComponent component, Core::CCharString& name)
{
    AudioComponentDescription description{};
    CFStringRef copied = nullptr;
    if (AudioComponentGetDescription(component, &description) != noErr ||
        AudioComponentCopyName(component, &copied) != noErr || copied == nullptr)
    {
        return false;
    }
    // The copied name is a reference this function owns, so it is released whether or not the
    // conversion succeeded.
    const bool converted = GUI::OSXGUIUtils::CFStringToString(copied, name);
    CFRelease(copied);
    return converted;
}

// The position of the colon that separates maker and product: the first one, unless it is the first
// character (a name such as ":Tool" has no maker). -1 when there is none.
int MakerColon(const char* name)
{
    // Later colons belong to the product: "A: B: C" has the maker "A" and the product "B: C".
    const char* colon = std::strchr(name, ':');
    return colon != nullptr && colon != name ? int(colon - name) : -1;
}

// The cast to unsigned char matters: std::isspace is undefined for negative values, which bytes
// above 127 have where char is signed.
const char* SkipLeadingSpace(const char* text)
{
    while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text)) != 0)
    {
        ++text;
    }
    return text;
}

// Splits "Maker: Product" into its parts; a name without a maker colon is the product name alone.
void SplitComponentName(const Core::CCharString& full, Core::CCharString& name, Core::CCharString& maker)
{
    const char* text = full.GetString();
    const int colon = MakerColon(text);
    if (colon < 0)
    {
        name = full;
        maker = "";
        return;
    }
    // For "Acme : Tool" the colon is at 5: the name becomes "Tool", and end steps back from 5 to
    // 4, so the maker is "Acme". The text of full is still read after name is assigned, so the two
    // must be different strings.
    name = SkipLeadingSpace(text + colon + 1);
    int end = colon;
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0)
    {
        --end;
    }
    maker.AssignLeft(full, end);
}

// Appends the entry of a declared unit the registry knows; nothing for another type or an unknown unit.
void AddEntry(std::vector<AUComponentEntry>& listing, std::uint32_t type, std::uint32_t subType,
              std::uint32_t manufacturer)
{
    if (!IsAcceptedType(type))
    {
        return;
    }
    AudioComponent component = FindComponent(type, subType, manufacturer);
    if (component == nullptr)
    {
        return;
    }
    AUComponentEntry entry;
    entry.type = type;
    entry.subType = subType;
    entry.manufacturer = manufacturer;
    Core::CCharString full;
    // A unit whose name cannot be read is still listed, with its name left empty. The maker is
    // split off only to keep it out of the name; an entry has no field for it.
    if (CopyComponentName(component, full))
    {
        Core::CCharString maker;
        SplitComponentName(full, entry.name, maker);
    }
    listing.push_back(std::move(entry));
}

// A missing key or a value that is no string reads as 0. For the type key this makes AddEntry drop
// the declaration, since 0 is no accepted type. The value is borrowed from the dictionary and must
// not be released here.
std::uint32_t CodeOfKey(CFDictionaryRef entry, CFStringRef key)
{
    std::uint32_t code = 0;
    auto value = static_cast<CFTypeRef>(CFDictionaryGetValue(entry, key));
    if (value != nullptr && CFGetTypeID(value) == CFStringGetTypeID())
    {
        ReadFourCharCode(static_cast<CFStringRef>(value), code);
    }
    return code;
}

void ListFromInfoDictionary(CFBundleRef bundle, std::vector<AUComponentEntry>& listing)
{
    auto components =
        static_cast<CFTypeRef>(CFBundleGetValueForInfoDictionaryKey(bundle, MV_NSSTR("AudioComponents")));
    // What a property list holds under a key can be of any type, so the array and each element are
    // checked before their casts; array or dictionary calls on another kind of object are
    // undefined.
    if (components == nullptr || CFGetTypeID(components) != CFArrayGetTypeID())
    {
        return;
    }
    auto array = static_cast<CFArrayRef>(components);
    const CFIndex count = CFArrayGetCount(array);
    for (CFIndex index = 0; index < count; ++index)
    {
        auto element = static_cast<CFTypeRef>(CFArrayGetValueAtIndex(array, index));
        // One malformed element is passed over; those after it are still listed.
        if (element == nullptr || CFGetTypeID(element) != CFDictionaryGetTypeID())
        {
            continue;
        }
        auto entry = static_cast<CFDictionaryRef>(element);
        const std::uint32_t manufacturer = CodeOfKey(entry, MV_NSSTR("manufacturer"));
        const std::uint32_t type = CodeOfKey(entry, MV_NSSTR("type"));
        const std::uint32_t subType = CodeOfKey(entry, MV_NSSTR("subtype"));
        AddEntry(listing, type, subType, manufacturer);
    }
}

// Bundles made before the information dictionary declared their units in legacy component resources.
// This platform has no resource maps, so the walk finds nothing; it is kept so that a platform that
// has them lists such bundles too.
void ListFromLegacyResources(CFBundleRef bundle, std::vector<AUComponentEntry>& listing)
{
    const ResFileRefNum map = CFBundleOpenBundleResourceMap(bundle);
    UseResFile(map);
    const ResourceCount count = Count1Resources(kComponentResourceType);
    // Resource indices start at 1, so the loop includes count itself.
    for (int index = 1; index <= int(count); ++index)
    {
        Handle resource = Get1IndResource(kComponentResourceType, ResourceIndex(index));
        if (resource == nullptr || *resource == nullptr)
        {
            ReleaseResource(resource);
            continue;
        }
        // A handle's block may be moved by the memory manager, so it stays locked while its first
        // twelve bytes are copied out as type, subtype and manufacturer.
        HLock(resource);
        std::uint32_t fields[3] = {};
        std::memcpy(fields, *resource, sizeof(fields));
        AddEntry(listing, fields[0], fields[1], fields[2]);
        HUnlock(resource);
        ReleaseResource(resource);
    }
    CFBundleCloseBundleResourceMap(bundle, map);
}

} // namespace

const char* GetAUPluginsDefaultFolder()
{
    return "/Library/Audio/Plug-ins/Components";
}

const char* GetAUPluginFileExtension()
{
    return "component";
}

std::vector<AUComponentEntry> ListAUComponentsInBundle(const char* bundlePath)
{
    std::vector<AUComponentEntry> listing;
    if (bundlePath == nullptr || *bundlePath == '\0')
    {
        return listing;
    }
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(bundlePath), CFIndex(std::strlen(bundlePath)), false);
    if (url == nullptr)
    {
        return listing;
    }
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    // The URL is needed only to create the bundle. Releasing it before the null check covers the
    // failing path too.
    CFRelease(url);
    if (bundle == nullptr)
    {
        return listing;
    }
    ListFromInfoDictionary(bundle, listing);
    // The listing is also empty when the dictionary declared units but AddEntry refused every one
    // of them, so such a bundle takes the legacy route as well.
    if (listing.empty())
    {
        ListFromLegacyResources(bundle, listing);
    }
    CFRelease(bundle);
    return listing;
}

void ReadFourCharCode(CFStringRef string, std::uint32_t& code)
{
    if (string == nullptr || CFGetTypeID(string) != CFStringGetTypeID())
    {
        return;
    }
    Core::CCharString text;
    GUI::OSXGUIUtils::CFStringToString(string, text);
    const char* characters = text.GetString();
    // The pointer stops at the terminator, so the remaining bytes become 0 and nothing behind a
    // short text is read. "aufx" gives 0x61756678 and "ab" gives 0x61620000.
    std::uint32_t value = 0;
    for (int index = 0; index < 4; ++index)
    {
        const std::uint32_t character = characters[0] != '\0' ? static_cast<unsigned char>(*characters++) : 0;
        value |= character << (8 * (3 - index));
    }
    code = value;
}

std::unique_ptr<CAUPluginAdapter> CreateAUPluginFromDescription(const AUPluginID& id)
{
    // Checked before the search because zero codes match anything: the registry would otherwise
    // offer its first component for "no plug-in".
    if (id.IsNone())
    {
        return nullptr;
    }
    AudioComponent component = FindComponent(id.type, id.subType, id.manufacturer);
    if (component == nullptr)
    {
        return nullptr;
    }
    Core::CCharString name;
    Core::CCharString maker;
    Core::CCharString full;
    // An unreadable name does not stop the opening; the adapter then gets an empty name and maker.
    if (CopyComponentName(component, full))
    {
        SplitComponentName(full, name, maker);
    }
    AudioComponentInstance instance = nullptr;
    if (AudioComponentInstanceNew(component, &instance) != noErr || instance == nullptr)
    {
        return nullptr;
    }
    return std::make_unique<CAUPluginAdapter>(instance, name.GetString(), maker.GetString(), id);
}

void CAUPreset::Set(AudioUnit unit, std::int32_t presetNumber)
{
    m_Unit = unit;
    m_PresetNumber = presetNumber;
}

const char* CAUPreset::GetName() const
{
    // The unit hands over a reference to the preset array, which is released below. The name is
    // converted before that, as the preset structures are reached through the array. Presets are
    // matched by number, not by position, since a unit may number them as it likes.
    CFArrayRef presets = nullptr;
    UInt32 size = sizeof(presets);
    if (m_Unit != nullptr &&
        AudioUnitGetProperty(m_Unit, kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, &presets, &size) ==
            noErr &&
        presets != nullptr)
    {
        const CFIndex count = CFArrayGetCount(presets);
        for (CFIndex index = 0; index < count; ++index)
        {
            const AUPreset* preset = AUPresetFromArrayValue(CFArrayGetValueAtIndex(presets, index));
            if (preset != nullptr && preset->presetNumber == m_PresetNumber)
            {
                GUI::OSXGUIUtils::CFStringToString(preset->presetName, m_Name);
                break;
            }
        }
        CFRelease(presets);
    }
    return m_Name.GetString();
}

void CAUPreset::Load()
{
    if (m_Unit == nullptr)
    {
        return;
    }
    // The present preset is set as a number with a name; the number selects the factory preset,
    // and the empty string only gives the name field a valid object. It is released after the
    // call, and only if it was created, because CFRelease does not accept null.
    CFStringRef empty = CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
    const AUPreset preset = {m_PresetNumber, empty};
    AudioUnitSetProperty(m_Unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &preset,
                         sizeof(preset));
    if (empty != nullptr)
    {
        CFRelease(empty);
    }
}

} // namespace Morvane::Audio::AUHost
