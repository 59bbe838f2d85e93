#include "Platform/CoreText/FontSet.h"

#include "Platform/World/World.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace MvPlatform::detail
{
namespace
{
constexpr const char* kDefaultFamily = "DejaVu Sans";

struct Alias
{
    const char* name;
    const char* family;
};
constexpr Alias kAliases[] = {
    {"Helvetica", "DejaVu Sans"},   {"Arial", "DejaVu Sans"},      {"Lucida Grande", "DejaVu Sans"},
    {"Geneva", "DejaVu Sans"},      {"Verdana", "DejaVu Sans"},    {"Tahoma", "DejaVu Sans"},
    {"Courier", "DejaVu Sans Mono"}, {"Monaco", "DejaVu Sans Mono"}, {"Menlo", "DejaVu Sans Mono"},
    {"Times", "DejaVu Serif"},      {"Georgia", "DejaVu Serif"},
};

struct Face
{
    const char* family;
    const char* style;
};
constexpr Face kFaces[] = {
    {"DejaVu Sans", "Book"},      {"DejaVu Sans", "Bold"},  {"DejaVu Sans Mono", "Book"},
    {"DejaVu Sans Mono", "Bold"}, {"DejaVu Serif", "Book"}, {"DejaVu Serif", "Bold"},
};

const FcChar8* Text(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// The file of one face of the system's configuration, or empty when the system lacks it: the
// family and the style must be the face's own, not a substitute fontconfig offers.
std::string FindSystemFace(FcConfig* system, const Face& face)
{
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family));
    FcPatternAddString(wanted, FC_STYLE, reinterpret_cast<const FcChar8*>(face.style));
    // The condensed faces of the larger package also list the family and the style.
    FcPatternAddInteger(wanted, FC_WIDTH, FC_WIDTH_NORMAL);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_STYLE, nullptr);
    FcFontSet* found = FcFontList(system, wanted, objects);
    std::string file;
    for (int i = 0; found != nullptr && i < found->nfont && file.empty(); ++i)
    {
        FcChar8* path = nullptr;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
        {
            file = reinterpret_cast<const char*>(path);
        }
    }
    if (found != nullptr)
    {
        FcFontSetDestroy(found);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(wanted);
    return file;
}

bool IsFontFile(const std::string& file)
{
    struct stat status;
    if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    {
        return false;
    }
    int count = 0;
    FcPattern* query = FcFreeTypeQuery(Text(file), 0, nullptr, &count);
    if (query == nullptr)
    {
        return false;
    }
    FcPatternDestroy(query);
    return true;
}

// The set exists, and is fontconfig's current configuration, as soon as the component is loaded:
// cairo caches the faces of its own family selection, so it must never see another one.
const bool loaded = (FontSet::Instance(), true);
} // namespace

FontSet& FontSet::Instance()
{
    static FontSet set;
    return set;
}

FontSet::~FontSet()
{
    // fontconfig stores its patterns and character sets behind encoded offsets, which a leak
    // checker cannot follow: a set left at exit would read as a leak in every program that loads
    // the component. Fonts made from the set copy what they use, so it can go with the process.
    FcConfigDestroy(m_Config);
    FcFini();
}

FontSet::FontSet()
{
    FcInit();
    FcConfig* system = FcConfigGetCurrent();
    const char* mode = std::getenv("MV_PLATFORM_FONTS");
    m_State.systemConfiguration = mode != nullptr && std::strcmp(mode, "system") == 0;
    if (m_State.systemConfiguration)
    {
        m_Config = system;
        FcConfigReference(m_Config);
    }
    else
    {
        for (const Face& face : kFaces)
        {
            std::string file = FindSystemFace(system, face);
            if (!file.empty())
            {
                m_State.faces.push_back(file);
            }
        }
        m_Config = FcConfigCreate();
        Rebuild();
        FcConfigSetCurrent(m_Config);
    }
    World::OnReset([this] { Reset(); });
}

void FontSet::Rebuild()
{
    FcConfigAppFontClear(m_Config);
    for (const std::string& file : m_State.faces)
    {
        FcConfigAppFontAddFile(m_Config, Text(file));
    }
    for (const std::string& file : m_State.applicationFonts)
    {
        FcConfigAppFontAddFile(m_Config, Text(file));
    }
}

bool FontSet::HasFamily(const std::string& family)
{
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, Text(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = FcFontList(m_Config, wanted, objects);
    const bool has = found != nullptr && found->nfont > 0;
    if (found != nullptr)
    {
        FcFontSetDestroy(found);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(wanted);
    return has;
}

std::string FontSet::Resolve(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    World::FontResolution resolution{name, kDefaultFamily, "default"};
    if (!name.empty() && HasFamily(name))
    {
        resolution.family = name;
        resolution.how = "family";
    }
    else
    {
        const auto alias = std::find_if(std::begin(kAliases), std::end(kAliases),
                                        [&name](const Alias& entry) { return name == entry.name; });
        if (alias != std::end(kAliases))
        {
            resolution.family = alias->family;
            resolution.how = "alias";
        }
    }
    m_State.resolutions.push_back(resolution);
    return resolution.family;
}

FcPattern* FontSet::Match(const std::string& family, bool bold)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, Text(family));
    FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(m_Config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* matched = FcFontMatch(m_Config, wanted, &result);
    FcPatternDestroy(wanted);
    return matched;
}

bool FontSet::Register(const std::string& file)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    auto& files = m_State.applicationFonts;
    if (std::find(files.begin(), files.end(), file) != files.end() || !IsFontFile(file))
    {
        return false;
    }
    if (!FcConfigAppFontAddFile(m_Config, Text(file)))
    {
        return false;
    }
    files.push_back(file);
    return true;
}

bool FontSet::Unregister(const std::string& file)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    auto& files = m_State.applicationFonts;
    const auto found = std::find(files.begin(), files.end(), file);
    if (found == files.end())
    {
        return false;
    }
    files.erase(found);
    // fontconfig cannot take one file out of its application set, so the set is made again.
    Rebuild();
    return true;
}

World::FontsState FontSet::State()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_State;
}

void FontSet::Reset()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_State.resolutions.clear();
    if (!m_State.applicationFonts.empty())
    {
        m_State.applicationFonts.clear();
        Rebuild();
    }
}

} // namespace MvPlatform::detail

namespace MvPlatform::World
{

FontsState Fonts()
{
    return detail::FontSet::Instance().State();
}

} // namespace MvPlatform::World
