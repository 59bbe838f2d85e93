#include "Platform/RTASHost/SnapshotCommand.h"

#include "Platform/AppKit/AppKit.h"
#include "Platform/AppKit/Input.h"
#include "Platform/AppKit/NSAlert.h"
#include "Platform/AppKit/NSMenu.h"
#include "Platform/AppKit/NSSavePanel.h"
#include "Platform/AppKit/WindowPixels.h"
#include "Platform/Carbon/Carbon.h"
#include "Platform/CoreGraphics/CGWindowServer.h"
#include "Platform/RTASHost/CPlugInLibrary.h"
#include "Platform/RTASHost/HostCommands.h"
#include "Platform/RTASHost/HostInstanceSetup.h"
#include "Platform/RTASHost/HostUsage.h"
#include "Platform/RTASKit/RTASHostInterface.h"
#include "Platform/World/World.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace MvPlatform
{

namespace
{

// The host window's content, top-left screen points.
constexpr short kWindowLeft = 100;
constexpr short kWindowTop = 100;
// The content size of a window without editor.
constexpr short kPlaceholderWidth = 400;
constexpr short kPlaceholderHeight = 300;
// The time the editor is given before anything is read.
constexpr double kSettleMs = 200;

bool ParseInt(const std::string& text, int& value)
{
    double number = 0;
    if (!ParseNumber(text, number) || number != static_cast<double>(static_cast<int>(number)))
    {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// The PNG's width and height from its header; false for a file that is not a PNG.
bool PNGSize(const std::string& path, int& width, int& height)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof(header)) || header[1] != 'P' || header[2] != 'N' ||
        header[3] != 'G')
    {
        return false;
    }
    auto word = [&](int at)
    { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    width = word(16);
    height = word(20);
    return true;
}

double FirstScreenHeight()
{
    const std::vector<World::Screen> screens = World::Screens();
    return screens.empty() ? 0 : screens.front().height;
}

std::string FormatNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

void PrintWindow(const std::vector<CGWindowRecord>& records, const CGWindowRecord& record, int depth,
                 std::ostream& out)
{
    const double top = FirstScreenHeight() - (record.content.origin.y + record.content.size.height);
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << "window " << record.number << " \""
        << record.title << "\": content (" << FormatNumber(record.content.origin.x) << ", "
        << FormatNumber(top) << ", " << FormatNumber(record.content.size.width) << ", "
        << FormatNumber(record.content.size.height) << "), level " << record.level << ", alpha "
        << FormatNumber(record.alpha) << "\n";
    for (int child : record.children)
    {
        for (const CGWindowRecord& candidate : records)
        {
            if (candidate.number == child)
            {
                PrintWindow(records, candidate, depth + 1, out);
            }
        }
    }
}

// The key of a script's key command; false for an unknown name.
bool KeyNamed(const std::string& name, char32_t& key)
{
    static const struct
    {
        const char* name;
        char32_t key;
    } names[] = {{"Return", World::Input::Return},       {"Tab", World::Input::Tab},
                 {"Escape", World::Input::Escape},       {"Space", World::Input::Space},
                 {"Backspace", World::Input::Backspace}, {"Delete", World::Input::ForwardDelete},
                 {"Left", World::Input::LeftArrow},      {"Right", World::Input::RightArrow},
                 {"Up", World::Input::UpArrow},          {"Down", World::Input::DownArrow}};
    for (const auto& entry : names)
    {
        if (name == entry.name)
        {
            key = entry.key;
            return true;
        }
    }
    int number = 0;
    if (name.size() >= 2 && name[0] == 'F' && ParseInt(name.substr(1), number) && number >= 1 && number <= 12)
    {
        key = World::Input::F1 + static_cast<char32_t>(number - 1);
        return true;
    }
    if (name.size() == 1)
    {
        key = static_cast<unsigned char>(name[0]);
        return true;
    }
    return false;
}

// Plays a script over the host window's content (top-left screen points) at the backing scale.
class CScriptPlayer
{
public:
    CScriptPlayer(int windowNumber, double left, double top, int scale, std::ostream& err)
        : m_WindowNumber(windowNumber), m_Left(left), m_Top(top), m_Scale(scale), m_Err(err)
    {
    }

    bool Play(const std::string& path)
    {
        std::ifstream file(path);
        if (!file)
        {
            return Fail("error: cannot read the script " + path);
        }
        std::string line;
        int number = 0;
        while (std::getline(file, line))
        {
            ++number;
            if (!PlayLine(line, number))
            {
                return false;
            }
        }
        return CheckAnswers();
    }

private:
    bool Fail(const std::string& line)
    {
        m_Err << line << "\n";
        return false;
    }

    NSPoint At(double x, double y) const
    {
        return World::Input::AtScreen(m_Left + x / m_Scale, m_Top + y / m_Scale);
    }

    bool Numbers(std::istringstream& words, int count, std::vector<double>& values)
    {
        values.clear();
        for (int i = 0; i < count; ++i)
        {
            std::string word;
            double value = 0;
            if (!(words >> word) || !ParseNumber(word, value))
            {
                return false;
            }
            values.push_back(value);
        }
        std::string extra;
        return !(words >> extra);
    }

    static std::string Rest(const std::string& line, const std::string& command)
    {
        std::string rest = line.substr(line.find(command) + command.size());
        const size_t first = rest.find_first_not_of(" \t");
        return first == std::string::npos ? "" : rest.substr(first);
    }

    bool PlayLine(const std::string& raw, int number)
    {
        std::string line = raw;
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#')
        {
            return true;
        }
        const std::string where = "error: script line " + std::to_string(number) + ": ";
        std::vector<double> values;
        if (command == "click" || command == "drag" || command == "wheel")
        {
            const int count = command == "click" ? 2 : command == "drag" ? 4 : 3;
            if (!Numbers(words, count, values))
            {
                return Fail(where + command + " takes " + std::to_string(count) + " numbers");
            }
            if (command == "click")
            {
                World::Input::Click(At(values[0], values[1]));
            }
            else if (command == "drag")
            {
                World::Input::MouseDown(At(values[0], values[1]));
                World::Input::MouseDrag(At(values[2], values[3]));
                World::Input::MouseUp(At(values[2], values[3]));
            }
            else
            {
                World::Input::Wheel(At(values[0], values[1]), values[2]);
            }
            return true;
        }
        if (command == "key")
        {
            char32_t key = 0;
            std::string name;
            if (!(words >> name) || !KeyNamed(name, key))
            {
                return Fail(where + "unknown key '" + name + "'");
            }
            World::Input::Press(key);
            return true;
        }
        if (command == "type")
        {
            World::Input::Type(Rest(line, command));
            return true;
        }
        if (command == "wait")
        {
            if (!Numbers(words, 1, values) || values[0] < 0)
            {
                return Fail(where + "wait takes a number of milliseconds");
            }
            World::Advance(values[0]);
            return true;
        }
        if (command == "menu")
        {
            std::string path = Rest(line, command);
            if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
            {
                path = path.substr(1, path.size() - 2);
            }
            std::vector<std::string> titles;
            std::istringstream parts(path);
            for (std::string part; std::getline(parts, part, '/');)
            {
                titles.push_back(part);
            }
            if (titles.empty())
            {
                return Fail(where + "menu takes a path \"A/B/C\"");
            }
            World::Expect::Menu().Choose(titles);
            return true;
        }
        if (command == "alert")
        {
            int choice = 0;
            std::string word;
            if (!(words >> word) || !ParseInt(word, choice))
            {
                return Fail(where + "alert takes a button number");
            }
            World::Expect::Alert().Choose(choice);
            return true;
        }
        if (command == "open")
        {
            const std::string path = Rest(line, command);
            if (path.empty())
            {
                return Fail(where + "open takes a path");
            }
            World::Expect::OpenPanel().Choose(std::vector<std::string>{path});
            return true;
        }
        if (command == "snapshot")
        {
            const std::string path = Rest(line, command);
            if (path.empty() || !World::WriteWindowPNG(m_WindowNumber, path, {true}))
            {
                return Fail(where + "cannot write " + path);
            }
            return true;
        }
        return Fail(where + "unknown command '" + command + "'");
    }

    // A dialog that had no answer, and an answer no dialog took, fail the script.
    bool CheckAnswers()
    {
        const std::vector<std::string> failures = World::Failures();
        if (m_FailuresSeen < failures.size())
        {
            return Fail("error: script: " + failures[m_FailuresSeen]);
        }
        const std::vector<std::string> unused = World::UnusedAnswers();
        if (!unused.empty())
        {
            return Fail("error: script: no dialog took the answer " + unused.front());
        }
        return true;
    }

    int m_WindowNumber;
    double m_Left;
    double m_Top;
    int m_Scale;
    std::ostream& m_Err;
    size_t m_FailuresSeen = 0;
};

// Makes, sets up and snapshots an instance of the library's first effect type.
int SnapshotNewInstance(CPlugInLibrary& library, const std::string& title, const SSnapshotOptions& options,
                        std::ostream& out, std::ostream& err)
{
    std::unique_ptr<CHostInstance> instance = library.CreateInstance(0);
    if (instance == nullptr)
    {
        err << "error: " << options.plugIn << " refused an instance\n";
        return 1;
    }
    if ((*instance)->Initialize(48000, 512) != kRTASNoError)
    {
        err << "error: " << options.plugIn << " did not initialise\n";
        return 1;
    }
    std::string error;
    if (!LoadStateFile(library, *instance, options.plugIn, options.loadState, error) ||
        !ApplyParameterSettings(*instance, options.settings, &err, error))
    {
        err << error << "\n";
        return 1;
    }
    return SnapshotInstance(instance->Get(), title, options, out, err);
}

} // namespace

bool ParseSnapshotOptions(const std::vector<std::string>& arguments, SSnapshotOptions& options,
                          std::string& error)
{
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
        {
            options.help = true;
            return true;
        }
        const bool takesValue = argument == "--plugin" || argument == "--set" || argument == "--load-state" ||
                                argument == "--script" || argument == "--scale" || argument == "-o";
        if (!takesValue)
        {
            error = "error: unknown " + std::string(argument.rfind('-', 0) == 0 ? "option " : "argument ") +
                    argument;
            return false;
        }
        if (i + 1 >= arguments.size())
        {
            error = "error: " + argument + " needs a value";
            return false;
        }
        const std::string& value = arguments[++i];
        if (argument == "--plugin")
        {
            options.plugIn = value;
        }
        else if (argument == "--set")
        {
            const size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0)
            {
                error = "error: --set takes Name=value, not " + value;
                return false;
            }
            options.settings.push_back({value.substr(0, equals), value.substr(equals + 1)});
        }
        else if (argument == "--load-state")
        {
            options.loadState = value;
        }
        else if (argument == "--script")
        {
            options.script = value;
        }
        else if (argument == "--scale")
        {
            if (!ParseInt(value, options.scale) || (options.scale != 1 && options.scale != 2))
            {
                error = "error: --scale takes 1 or 2, not " + value;
                return false;
            }
        }
        else
        {
            options.output = value;
        }
    }
    if (options.output.empty())
    {
        error = "error: snapshot needs -o FILE.png";
        return false;
    }
    return true;
}

int SnapshotInstance(IRTASInstance& instance, const std::string& title, const SSnapshotOptions& options,
                     std::ostream& out, std::ostream& err)
{
    const Rect bounds{kWindowTop, kWindowLeft, static_cast<short>(kWindowTop + kPlaceholderHeight),
                      static_cast<short>(kWindowLeft + kPlaceholderWidth)};
    WindowRef window = nullptr;
    if (CreateNewWindow(kDocumentWindowClass, 0, &bounds, &window) != noErr)
    {
        err << "error: cannot create the host window\n";
        return 1;
    }
    if (CFStringRef text = CFStringCreateWithCString(nullptr, title.c_str(), kCFStringEncodingUTF8))
    {
        SetWindowTitleWithCFString(window, text);
        CFRelease(text);
    }
    Rect editor{0, 0, 0, 0};
    instance.GetEditorSize(&editor);
    const bool hasEditor = editor.bottom > editor.top && editor.right > editor.left;
    if (hasEditor)
    {
        SizeWindow(window, static_cast<short>(editor.right - editor.left),
                   static_cast<short>(editor.bottom - editor.top), true);
    }
    instance.AttachEditorWindow(GetWindowPort(window));
    ShowWindow(window);
    World::Advance(kSettleMs);

    int status = 0;
    if (!options.script.empty())
    {
        CScriptPlayer player(window->Number(), kWindowLeft, kWindowTop, options.scale, err);
        status = player.Play(options.script) ? 0 : 1;
    }
    if (status == 0 && !World::WriteWindowPNG(window->Number(), options.output, {true}))
    {
        err << "error: cannot write " << options.output << "\n";
        status = 1;
    }
    if (status == 0)
    {
        const std::vector<CGWindowRecord> records = World::Windows();
        for (const CGWindowRecord& record : records)
        {
            if (record.parent == 0 && record.visible)
            {
                PrintWindow(records, record, 0, out);
            }
        }
        out << "plug-in view: " << editor.top << ", " << editor.left << ", " << editor.bottom << ", "
            << editor.right << (hasEditor ? "" : " (no editor)") << "\n";
        int width = 0;
        int height = 0;
        PNGSize(options.output, width, height);
        out << "wrote " << options.output << " (" << width << " x " << height << ")\n";
    }
    instance.AttachEditorWindow(nullptr);
    ReleaseWindow(window);
    return status;
}

int RunSnapshot(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    SSnapshotOptions options;
    std::string error;
    if (!ParseSnapshotOptions(arguments, options, error))
    {
        err << error << "\n";
        return 2;
    }
    if (options.help)
    {
        out << "usage: rtas-host snapshot [--plugin phaser-stereo|phaser-mono|PATH] [--set Name=value]...\n"
               "       [--load-state FILE] [--script FILE] [--scale 2] -o FILE.png\n";
        return 0;
    }
    World::SetRealTime(false);
    if (options.scale == 2)
    {
        std::vector<World::Screen> screens = World::Screens();
        for (World::Screen& screen : screens)
        {
            screen.backingScale = 2;
        }
        World::SetScreens(screens);
    }
    std::unique_ptr<CPlugInLibrary> library = CPlugInLibrary::Open(options.plugIn, error);
    if (library == nullptr)
    {
        err << error << "\n";
        return 1;
    }
    if (library->PlugIn().GetEffectTypeCount() < 1)
    {
        err << "error: " << options.plugIn << " declares no effect type\n";
        return 1;
    }
    char names[1024] = {};
    library->PlugIn().GetEffectTypeName(0, names, static_cast<int32_t>(sizeof(names)) - 1);
    const std::string text(names);
    const std::string title = text.substr(0, text.find('\n'));

    // What the plug-in autoreleases while its instance lives goes with this pool, before the library
    // unloads: a caller's pool would release it after the plug-in's classes are gone.
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    const int status = SnapshotNewInstance(*library, title, options, out, err);
    pool->drain();
    return status;
}

} // namespace MvPlatform
