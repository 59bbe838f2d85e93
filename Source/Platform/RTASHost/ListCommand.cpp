/*
 * Prints what each plug-in named on the command line offers. RunList reads the arguments, opens
 * all libraries, then hands them one by one to ListPlugIn or, with --presets, to PrintPresets.
 * ListPlugIn makes an instance for each effect type and passes it to ListControls once Initialize
 * has succeeded. Reports go to out and errors to err. The libraries stay open until RunList
 * returns, while instances are released earlier, as a library may close only when its instances
 * are gone.
 */
#include "Platform/RTASHost/CPlugInLibrary.h"
#include "Platform/RTASHost/HostCommands.h"
#include "Platform/RTASHost/HostUsage.h"
#include "Platform/RTASHost/PresetFolders.h"

#include <memory>
#include <sstream>

namespace MvPlatform
{

namespace
{

constexpr int32_t kListSampleRate = 48000;
constexpr int32_t kListBlockSize = 512;
constexpr int32_t kNameLength = 255;

// Needs an initialised instance. Control numbers start at 1, and FindControl uses 0 for no match,
// so the loop runs up to and including the count.
void ListControls(CHostInstance& instance, std::ostream& out)
{
    out << "  controls at " << kListSampleRate << " Hz, " << kListBlockSize << "-sample blocks:\n";
    for (int32_t control = 1; control <= instance->GetControlCount(); ++control)
    {
        // Steps and value start at 0, so a call that fails without writing them prints 0 and not a
        // leftover from the control before.
        int32_t steps = 0;
        int32_t value = 0;
        instance->GetControlSteps(control, &steps);
        instance->GetControlValue(control, &value);
        // INT32_MIN and INT32_MAX are the two ends of the host range. Names and value texts use
        // the default limit of 31 characters.
        out << "    control " << control << ": " << instance.ControlName(control) << ", " << steps
            << " steps, " << instance.ValueText(control, value) << " ("
            << instance.ValueText(control, INT32_MIN) << " .. " << instance.ValueText(control, INT32_MAX)
            << ")\n";
    }
}

void ListFolders(CPlugInLibrary& library, std::ostream& out)
{
    const SPlugInFolders folders = FindPlugInFolders(library);
    out << "folders:\n  factory presets: " << folders.factoryPresets
        << "\n  user presets: " << folders.userPresets
        << " (Default.preset there is the default preset)\n  preferences: " << folders.preferences
        << "/global.pref\n";
}

// Relies on the list holding the factory presets, bank 0, before the user's banks.
void PrintPresets(CPlugInLibrary& library, std::ostream& out)
{
    const SPlugInFolders folders = FindPlugInFolders(library);
    const SPresetList list = ListPresets(folders);
    out << "plug-in " << library.GetPath() << "\n";
    out << "factory presets, bank 0, in " << folders.factoryPresets << ":\n";
    int bank = 0;
    for (size_t index = 0; index < list.presets.size(); ++index)
    {
        const SPresetEntry& entry = list.presets[index];
        // True only at the step from bank 0 to a user bank: for banks 0, 0, 1, 1, 2 the heading
        // comes once, before the third entry.
        if (entry.bank > 0 && bank == 0)
        {
            out << "user presets, " << list.userBanks << (list.userBanks == 1 ? " bank" : " banks") << ", in "
                << folders.userPresets << ":\n";
        }
        bank = entry.bank;
        out << "  bank " << entry.bank << " program " << entry.program << ": " << entry.name
            << (static_cast<int>(index) == list.defaultPreset ? " (default)" : "") << "\n";
    }
    // Still 0 when no user preset came by, which includes an empty list.
    if (bank == 0)
    {
        out << "user presets: none in " << folders.userPresets << "\n";
    }
    out << "default preset: "
        << (list.defaultPreset >= 0 ? list.presets[static_cast<size_t>(list.defaultPreset)].name
                                    : std::string("none (the plug-in starts at its defaults)"))
        << "\n";
}

void ListPlugIn(CPlugInLibrary& library, std::ostream& out, std::ostream& err)
{
    IRTASPlugIn& plugIn = library.PlugIn();
    // One character more than the length passed on, and zeroed, which leaves room for the
    // terminator.
    char name[kNameLength + 1] = {};
    plugIn.GetManufacturerName(name, kNameLength);
    out << "plug-in " << library.GetPath() << "\n";
    out << "manufacturer: " << name << " " << FourCharCodeText(plugIn.GetManufacturerCode()) << "\n";
    for (int32_t index = 0; index < plugIn.GetEffectTypeCount(); ++index)
    {
        SRTASEffectTypeInfo info{};
        plugIn.GetEffectTypeInfo(index, &info);
        out << "effect type " << index << ": id " << info.plugInID << ", type code "
            << FourCharCodeText(info.typeCode) << ", category " << info.category << ", stem formats "
            << info.inputStemFormat << "/" << info.outputStemFormat << "\n";
        char names[1024] = {};
        plugIn.GetEffectTypeName(index, names, static_cast<int32_t>(sizeof(names)) - 1);
        // The name lines arrive as one text separated by newlines; they are numbered from 1 in the
        // order given.
        std::istringstream lines(names);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number)
        {
            out << "  name " << number << ": " << line << "\n";
        }
        // Released at the end of each pass, so one type's instance is gone before the next is
        // made.
        std::unique_ptr<CHostInstance> instance = library.CreateInstance(index);
        if (instance == nullptr ||
            instance->Get().Initialize(kListSampleRate, kListBlockSize) != kRTASNoError)
        {
            err << "error: cannot create an instance of effect type " << index << " of " << library.GetPath()
                << "\n";
            // Skips only this type's controls; the remaining types and the folders are still
            // listed.
            continue;
        }
        ListControls(*instance, out);
    }
    ListFolders(library, out);
}

} // namespace

int RunList(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    bool presets = false;
    std::vector<std::string> names;
    for (const std::string& argument : arguments)
    {
        if (argument == "--help" || argument == "-h")
        {
            out << ListHelp();
            return 0;
        }
        if (argument == "--presets")
        {
            presets = true;
        }
        else if (!argument.empty() && argument[0] == '-')
        {
            err << "error: unknown option " << argument << "\n" << ShortUsage();
            return 2;
        }
        else
        {
            names.push_back(argument);
        }
    }
    // Tested after all options are read, so "list --presets" alone also covers both default
    // plug-ins.
    if (names.empty())
    {
        names = {"phaser-stereo", "phaser-mono"};
    }
    // One library that fails to open ends the command with status 1 before any report is printed,
    // even if those named before it opened.
    std::vector<std::unique_ptr<CPlugInLibrary>> libraries;
    for (const std::string& name : names)
    {
        std::string error;
        std::unique_ptr<CPlugInLibrary> library = CPlugInLibrary::Open(name, error);
        if (library == nullptr)
        {
            err << error << "\n";
            return 1;
        }
        libraries.push_back(std::move(library));
    }
    for (std::unique_ptr<CPlugInLibrary>& library : libraries)
    {
        if (!presets)
        {
            ListPlugIn(*library, out, err);
            continue;
        }
        // The plug-in makes the user's folders when its first instance is built.
        if (library->CreateInstance(0) == nullptr)
        {
            err << "error: cannot create an instance of " << library->GetPath() << "\n";
            return 1;
        }
        PrintPresets(*library, out);
    }
    return 0;
}

} // namespace MvPlatform
