#include "Platform/RTASHost/CPlugInLibrary.h"
#include "Platform/RTASHost/HostCommands.h"

#include <memory>
#include <sstream>

namespace MvPlatform
{

namespace
{

constexpr int32_t kListSampleRate = 48000;
constexpr int32_t kListBlockSize = 512;
constexpr int32_t kNameLength = 255;

void ListControls(CHostInstance& instance, std::ostream& out)
{
    out << "  controls at " << kListSampleRate << " Hz, " << kListBlockSize << "-sample blocks:\n";
    for (int32_t control = 1; control <= instance->GetControlCount(); ++control)
    {
        int32_t steps = 0;
        int32_t value = 0;
        instance->GetControlSteps(control, &steps);
        instance->GetControlValue(control, &value);
        out << "    control " << control << ": " << instance.ControlName(control) << ", " << steps
            << " steps, " << instance.ValueText(control, value) << " ("
            << instance.ValueText(control, INT32_MIN) << " .. " << instance.ValueText(control, INT32_MAX)
            << ")\n";
    }
}

void ListPlugIn(CPlugInLibrary& library, std::ostream& out, std::ostream& err)
{
    IRTASPlugIn& plugIn = library.PlugIn();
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
        std::istringstream lines(names);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number)
        {
            out << "  name " << number << ": " << line << "\n";
        }
        std::unique_ptr<CHostInstance> instance = library.CreateInstance(index);
        if (instance == nullptr ||
            instance->Get().Initialize(kListSampleRate, kListBlockSize) != kRTASNoError)
        {
            err << "error: cannot create an instance of effect type " << index << " of " << library.GetPath()
                << "\n";
            continue;
        }
        ListControls(*instance, out);
    }
}

} // namespace

int RunList(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const std::vector<std::string> names =
        arguments.empty() ? std::vector<std::string>{"phaser-stereo", "phaser-mono"} : arguments;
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
        ListPlugIn(*library, out, err);
    }
    return 0;
}

} // namespace MvPlatform
