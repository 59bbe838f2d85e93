#include "Platform/RTASHost/SnapshotCommand.h"

#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/RegularFile.h"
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
#include "Platform/RTASHost/StateChunkFile.h"
#include "Platform/RTASKit/RTASHostInterface.h"
#include "Platform/World/World.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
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
    // The range is checked before the conversion: a script's "1e12" or "inf" has no int.
    if (!ParseNumber(text, number) || !(number >= INT_MIN && number <= INT_MAX) ||
        number != std::floor(number))
    {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// A window's picture, children included, as PNG bytes with the image's size from their header.
struct SWindowPNG
{
    std::string bytes;
    int width = 0;
    int height = 0;
};

// Writes the window's picture into a file that is put in place only once whole, so that a write
// that fails (a full disk) leaves the picture that was there; false with the reason.
bool WriteWindowPNGFile(int windowNumber, const std::string& path, SWindowPNG& png, std::string& reason)
{
    if (!World::EncodeWindowPNG(windowNumber, png.bytes, {true}) || png.bytes.size() < 24)
    {
        reason = "the window has no picture";
        return false;
    }
    const auto word = [&](size_t at)
    {
        const auto byte = [&](size_t index)
        { return static_cast<int>(static_cast<unsigned char>(png.bytes[index])); };
        return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    };
    png.width = word(16);
    png.height = word(20);
    return Morvane::Core::SaveFileAtomically(path.c_str(), png.bytes.data(), png.bytes.size(), reason);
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

// The words a pointer command takes after its numbers: the right button (clicks and drags only) and
// the modifier keys held through it.
struct SPointerWords
{
    int button = World::Input::Left;
    NSUInteger modifiers = 0;
};

bool ParsePointerWords(std::istringstream& words, bool takesButton, SPointerWords& pointer)
{
    static const struct
    {
        const char* name;
        NSUInteger mask;
    } modifiers[] = {{"shift", NSShiftKeyMask},
                     {"option", NSAlternateKeyMask},
                     {"control", NSControlKeyMask},
                     {"command", NSCommandKeyMask}};
    for (std::string word; words >> word;)
    {
        if (takesButton && word == "right")
        {
            pointer.button = World::Input::Right;
            continue;
        }
        bool known = false;
        for (const auto& modifier : modifiers)
        {
            if (word == modifier.name)
            {
                pointer.modifiers |= modifier.mask;
                known = true;
            }
        }
        if (!known)
        {
            return false;
        }
    }
    return true;
}

// A menu path's titles: "/" parts them, and a backslash takes the next character as it is, so that
// "Audio I\/O..." names the one item "Audio I/O...".
std::vector<std::string> MenuTitles(const std::string& path)
{
    std::vector<std::string> titles(1);
    for (size_t at = 0; at < path.size(); ++at)
    {
        if (path[at] == '\\' && at + 1 < path.size())
        {
            titles.back() += path[++at];
        }
        else if (path[at] == '/')
        {
            titles.emplace_back();
        }
        else
        {
            titles.back() += path[at];
        }
    }
    return titles;
}

// One line of a script; a block ("window" or "floating") holds the lines up to its "end".
struct SScriptLine
{
    int number = 0;
    std::string command;
    std::string line;
    std::vector<SScriptLine> block;
};

// The commands that only queue an answer: a run of them at the top of a script is queued before the
// editor opens.
bool IsAnswer(const std::string& command)
{
    return command == "alert" || command == "menu" || command == "open" || command == "save" ||
           command == "cancel" || command == "choose" || command == "window" || command == "floating";
}

bool IsBlock(const std::string& command)
{
    return command == "window" || command == "floating";
}

std::string Rest(const std::string& line, const std::string& command)
{
    std::string rest = line.substr(line.find(command) + command.size());
    const size_t first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? "" : rest.substr(first);
}

// The text after the command without one pair of surrounding quotes: a window's title may hold
// quotes of its own.
std::string Unquoted(const std::string& line, const std::string& command)
{
    std::string text = Rest(line, command);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

// The window title and the item of a choose line's text: "TITLE" N, the title in one pair of quotes
// (it may hold quotes of its own) and N from 0; false for anything else.
bool ParseChoice(const std::string& line, std::string& title, int& item)
{
    const std::string text = line.substr(0, line.find_last_not_of(" \t") + 1);
    const size_t space = text.find_last_of(" \t");
    if (space == std::string::npos || !ParseInt(text.substr(space + 1), item) || item < 0)
    {
        return false;
    }
    const size_t end = text.find_last_not_of(" \t", space);
    if (end == std::string::npos || end < 2 || text.front() != '"' || text[end] != '"')
    {
        return false;
    }
    title = text.substr(1, end - 1);
    return true;
}

// The script's text; false with the reason when it cannot be read or is no regular file (a FIFO
// would block the run).
bool ReadScript(const std::string& path, std::istringstream& text, std::string& reason)
{
    std::string bytes;
    if (!Morvane::Core::ReadRegularFile(path.c_str(), bytes, reason))
    {
        return false;
    }
    text.str(bytes);
    return true;
}

// The longest wait of one script line, in milliseconds of the virtual clock.
constexpr double kMaxWaitMs = 60000;

// The script's lines as a tree of blocks; false with the error line for a block without end, an end
// without block or a script nested deeper than kMaxBlockDepth.
constexpr int kMaxBlockDepth = 16;
bool ParseScript(std::istream& file, std::vector<SScriptLine>& lines, std::string& error)
{
    std::vector<std::vector<SScriptLine>*> open{&lines};
    std::vector<const SScriptLine*> blocks;
    std::string line;
    int number = 0;
    while (std::getline(file, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#')
        {
            continue;
        }
        const std::string where = "error: script line " + std::to_string(number) + ": ";
        if (command == "end")
        {
            if (blocks.empty())
            {
                error = where + "end without window or floating";
                return false;
            }
            blocks.pop_back();
            open.pop_back();
            continue;
        }
        open.back()->push_back(SScriptLine{number, command, line, {}});
        if (IsBlock(command))
        {
            // A modal window may have no title ("Rename..."'s); a floating one is found by its title.
            const bool untitled = command == "window" && Rest(line, command) == "\"\"";
            if (Unquoted(line, command).empty() && !untitled)
            {
                error = where + command + " takes a window title" +
                        (command == "window" ? " (\"\" for an untitled window)" : "");
                return false;
            }
            if (static_cast<int>(blocks.size()) >= kMaxBlockDepth)
            {
                error = where + "blocks nest deeper than " + std::to_string(kMaxBlockDepth);
                return false;
            }
            blocks.push_back(&open.back()->back());
            open.push_back(&open.back()->back().block);
        }
    }
    if (!blocks.empty())
    {
        error = "error: script line " + std::to_string(blocks.back()->number) + ": " + blocks.back()->command +
                " has no end";
        return false;
    }
    return true;
}

// Plays a script over the host window's content and the windows its blocks meet (top-left content
// pixels at the backing scale); follows the editor's resize requests with the host window and
// prints each alert as it is shown.
class CScriptPlayer
{
public:
    CScriptPlayer(IRTASInstance& instance, WindowRef hostWindow, int scale, std::string scriptFolder,
                  std::string outputFolder, std::ostream& err)
        : m_Instance(instance), m_HostWindow(hostWindow), m_Scale(scale), m_ScriptFolder(std::move(scriptFolder)),
          m_OutputFolder(std::move(outputFolder)), m_Err(err)
    {
        m_Places.push_back(hostWindow->Number());
    }
    CScriptPlayer(const CScriptPlayer&) = delete;
    CScriptPlayer& operator=(const CScriptPlayer&) = delete;
    // An answer still queued outlives the player in the world: once the player is gone, it plays
    // nothing.
    ~CScriptPlayer() { *m_Alive = false; }

    // Queues the answers at the top of the script, before the editor opens.
    bool PlayLeadingAnswers(const std::vector<SScriptLine>& lines)
    {
        for (; m_Next < lines.size() && IsAnswer(lines[m_Next].command); ++m_Next)
        {
            if (!PlayLine(lines[m_Next]))
            {
                return false;
            }
        }
        return true;
    }

    // Plays the rest, then checks that every answer was taken.
    bool PlayRest(const std::vector<SScriptLine>& lines)
    {
        if (!Poll(0))
        {
            return false;
        }
        for (; m_Next < lines.size(); ++m_Next)
        {
            if (!PlayLine(lines[m_Next]) || !Poll(lines[m_Next].number))
            {
                return false;
            }
        }
        return CheckUnused();
    }

    // Follows resize requests and prints alerts; with a script, a failure the world recorded fails
    // it, naming the line of the answer that did not fit or else the line being played (0: the
    // editor's opening).
    bool Poll(int number)
    {
        FollowResizeRequests();
        PrintAlerts();
        if (m_Failed)
        {
            return false;
        }
        const std::vector<std::string> failures = World::Failures();
        if (m_FailuresSeen < failures.size())
        {
            const int culprit = UnfitAnswerLine();
            return Fail(Where(culprit != 0 ? culprit : number) + failures[m_FailuresSeen]);
        }
        PlayFloatingBlocks();
        return !m_Failed;
    }

    void FollowResizeRequests()
    {
        const int32_t count = m_Instance.GetHostLogSize();
        for (; m_HostLogSeen < count; ++m_HostLogSeen)
        {
            SRTASHostMessage message{};
            uint32_t code = 0;
            if (m_Instance.GetHostLogEntry(m_HostLogSeen, &message) != kRTASNoError || message.size < 12)
            {
                continue;
            }
            std::memcpy(&code, message.bytes + 8, sizeof(code));
            Rect editor{0, 0, 0, 0};
            if (code == kResizeRequest && m_Instance.GetEditorSize(&editor) == kRTASNoError &&
                editor.bottom > editor.top && editor.right > editor.left)
            {
                SizeWindow(m_HostWindow, static_cast<short>(editor.right - editor.left),
                           static_cast<short>(editor.bottom - editor.top), true);
            }
        }
    }

    void PrintAlerts()
    {
        const std::vector<World::ShownLoop> shown = World::Shown();
        for (; m_ShownSeen < shown.size(); ++m_ShownSeen)
        {
            const World::LoopInfo& loop = shown[m_ShownSeen].loop;
            if (loop.kind == "alert")
            {
                m_Err << "alert \"" << loop.title << "\"" << (loop.detail.empty() ? "" : ": " + loop.detail) << "\n";
            }
        }
    }

private:
    // The 'WNRS' code of the editor's resize request, as the message's third word holds it.
    static constexpr uint32_t kResizeRequest = 0x574E5253;

    // An answer the script queued: its line, and whether a loop of its kind took it.
    struct SQueued
    {
        int number;
        bool taken;
    };
    // A floating block waiting for its window.
    struct SFloating
    {
        const SScriptLine* line;
        std::string title;
    };

    static std::string Where(int number)
    {
        return number > 0 ? "error: script line " + std::to_string(number) + ": " : "error: script: ";
    }

    bool Fail(const std::string& line)
    {
        if (!m_Failed)
        {
            m_Err << line << "\n";
        }
        m_Failed = true;
        return false;
    }

    // The line of the first answer a loop took without playing it: one that did not fit.
    int UnfitAnswerLine() const
    {
        const size_t unused = World::UnusedAnswers().size();
        const size_t consumed = m_Queued.size() > unused ? m_Queued.size() - unused : 0;
        for (size_t index = 0; index < consumed; ++index)
        {
            if (!m_Queued[index]->taken)
            {
                return m_Queued[index]->number;
            }
        }
        return 0;
    }

    // The answers no loop took, and the floating blocks no window met, fail the script.
    bool CheckUnused()
    {
        const std::vector<std::string> unused = World::UnusedAnswers();
        if (!unused.empty())
        {
            const size_t first = m_Queued.size() - unused.size();
            return Fail(Where(m_Queued[first]->number) + "no dialog took the answer " + unused.front());
        }
        if (!m_Floating.empty())
        {
            return Fail(Where(m_Floating.front().line->number) + "no floating window \"" +
                        m_Floating.front().title + "\" appeared");
        }
        return true;
    }

    // Top-left screen points of a window's content.
    bool ContentOrigin(int windowNumber, double& left, double& top) const
    {
        for (const CGWindowRecord& record : World::Windows())
        {
            if (record.number == windowNumber)
            {
                left = record.content.origin.x;
                top = FirstScreenHeight() - (record.content.origin.y + record.content.size.height);
                return true;
            }
        }
        return false;
    }

    NSPoint At(double x, double y) const
    {
        double left = 0;
        double top = 0;
        ContentOrigin(m_Places.back(), left, top);
        return World::Input::AtScreen(left + x / m_Scale, top + y / m_Scale);
    }

    std::string Resolved(const std::string& path, const std::string& folder) const
    {
        return path.empty() || path.front() == '/' || folder.empty() ? path : folder + "/" + path;
    }

    // The count numbers that lead the rest of the line.
    static bool Numbers(std::istringstream& words, int count, std::vector<double>& values)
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
        return true;
    }

    static bool NothingMore(std::istringstream& words)
    {
        std::string extra;
        return !(words >> extra);
    }

    // Queues an answer that records being taken and then does what the script asks inside the loop.
    World::Answer& Queue(World::Answer& answer, int number, std::function<void()> inside = {})
    {
        m_Queued.push_back(std::make_shared<SQueued>(SQueued{number, false}));
        answer.Then(
            [queued = m_Queued.back(), alive = m_Alive, inside]
            {
                if (!*alive)
                {
                    return;
                }
                queued->taken = true;
                if (inside)
                {
                    inside();
                }
            });
        return answer;
    }

    // Plays a block's lines in the window, as the script's place; a line that fails stops the rest.
    void PlayBlock(const SScriptLine& block, int windowNumber)
    {
        m_Places.push_back(windowNumber);
        for (const SScriptLine& line : block.block)
        {
            if (!PlayLine(line) || !Poll(line.number))
            {
                break;
            }
        }
        m_Places.pop_back();
    }

    void PlayFloatingBlocks()
    {
        for (size_t index = 0; index < m_Floating.size() && !m_Failed; ++index)
        {
            for (const CGWindowRecord& record : World::Windows())
            {
                if (record.visible && record.title == m_Floating[index].title)
                {
                    const SScriptLine* block = m_Floating[index].line;
                    m_Floating.erase(m_Floating.begin() + static_cast<std::ptrdiff_t>(index));
                    PlayBlock(*block, record.number);
                    index = static_cast<size_t>(-1);
                    break;
                }
            }
        }
    }

    bool PlayLine(const SScriptLine& script)
    {
        const std::string& line = script.line;
        const std::string& command = script.command;
        std::istringstream words(line);
        std::string skipped;
        words >> skipped;
        const std::string where = Where(script.number);
        std::vector<double> values;
        if (command == "click" || command == "drag" || command == "wheel" || command == "move")
        {
            const int count = command == "click" || command == "move" ? 2 : command == "drag" ? 4 : 3;
            const bool takesButton = command == "click" || command == "drag";
            SPointerWords pointer;
            if (!Numbers(words, count, values) || !ParsePointerWords(words, takesButton, pointer))
            {
                return Fail(where + command + " takes " + std::to_string(count) + " numbers, then any of " +
                            (takesButton ? "right, " : "") + "shift, option, control and command");
            }
            // The keys are held around the gesture only, as a user presses them for it.
            const NSUInteger held = World::Input::HeldModifiers();
            if (pointer.modifiers != 0)
            {
                World::Input::SetModifiers(held | pointer.modifiers);
            }
            if (command == "click")
            {
                World::Input::Click(At(values[0], values[1]), pointer.button);
            }
            else if (command == "drag")
            {
                World::Input::MouseDown(At(values[0], values[1]), pointer.button);
                World::Input::MouseDrag(At(values[2], values[3]));
                World::Input::MouseUp(At(values[2], values[3]), pointer.button);
            }
            else if (command == "wheel")
            {
                World::Input::Wheel(At(values[0], values[1]), values[2]);
            }
            else
            {
                World::Input::MouseMove(At(values[0], values[1]));
            }
            if (pointer.modifiers != 0)
            {
                World::Input::SetModifiers(held);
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
            // The virtual clock runs every timer due on the way: a wait of days would take as long in
            // real time, so one line waits a minute at most.
            if (!Numbers(words, 1, values) || !NothingMore(words) ||
                !(values[0] >= 0 && values[0] <= kMaxWaitMs))
            {
                return Fail(where + "wait takes a number of milliseconds up to " + FormatNumber(kMaxWaitMs));
            }
            World::Advance(values[0]);
            return true;
        }
        if (command == "menu")
        {
            const std::string path = Unquoted(line, command);
            if (path.empty())
            {
                return Fail(where + "menu takes a path \"A/B/C\"");
            }
            Queue(World::Expect::Menu(), script.number).Choose(MenuTitles(path));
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
            Queue(World::Expect::Alert(), script.number).Choose(choice);
            return true;
        }
        if (command == "open" || command == "save")
        {
            const std::string path = Rest(line, command);
            if (path.empty())
            {
                return Fail(where + command + " takes a path");
            }
            World::Answer& panel = command == "open" ? World::Expect::OpenPanel() : World::Expect::SavePanel();
            Queue(panel, script.number)
                .Choose(std::vector<std::string>{Resolved(path, command == "open" ? m_ScriptFolder : m_OutputFolder)});
            return true;
        }
        if (command == "cancel")
        {
            std::string kind;
            words >> kind;
            if ((kind != "open" && kind != "save") || !NothingMore(words))
            {
                return Fail(where + "cancel takes open or save");
            }
            World::Answer& panel = kind == "open" ? World::Expect::OpenPanel() : World::Expect::SavePanel();
            Queue(panel, script.number).Dismiss();
            return true;
        }
        if (command == "choose")
        {
            std::string title;
            int item = 0;
            if (!ParseChoice(Rest(line, command), title, item))
            {
                return Fail(where + "choose takes a window title in quotes and an item number from 0");
            }
            Queue(World::Expect::Loop("modal window").WithTitle(title), script.number,
                  [this, title, item, where] { ChooseInModalWindow(title, item, where); });
            return true;
        }
        if (command == "window")
        {
            const std::string title = Unquoted(line, command);
            // The loop ends inside the block (a button, a key, close); a block that leaves it running
            // fails the script.
            Queue(World::Expect::Loop("modal window").WithTitle(title), script.number,
                  [this, &script]
                  {
                      NSWindow* window = NSApplication::sharedApplication()->ModalWindow();
                      if (window != nil)
                      {
                          PlayBlock(script, static_cast<int>(window->windowNumber()));
                      }
                  });
            return true;
        }
        if (command == "floating")
        {
            m_Floating.push_back(SFloating{&script, Unquoted(line, command)});
            return true;
        }
        if (command == "close")
        {
            if (m_Places.size() < 2)
            {
                return Fail(where + "close is for the window of a block");
            }
            if (NSWindow* window = WindowNumbered(m_Places.back()))
            {
                window->performClose(nil);
            }
            return true;
        }
        if (command == "snapshot")
        {
            const std::string path = Resolved(Rest(line, command), m_OutputFolder);
            if (path.empty())
            {
                return Fail(where + "snapshot takes a file name");
            }
            SWindowPNG png;
            std::string reason;
            if (!WriteWindowPNGFile(m_Places.back(), path, png, reason))
            {
                return Fail(where + "cannot write " + path + ": " + reason);
            }
            return true;
        }
        return Fail(where + "unknown command '" + command + "'");
    }

    // Inside the modal window's loop: picks the item of its first pop-up list, as a user does, and
    // presses "Ok". A window that cannot take the choice fails the script and is cancelled, so that
    // the caller goes on as after a cancel.
    void ChooseInModalWindow(const std::string& title, int item, const std::string& where)
    {
        NSApplication* application = NSApplication::sharedApplication();
        NSWindow* window = application->ModalWindow();
        const std::string shown = "the modal window \"" + title + "\" ";
        auto* list =
            window != nil ? static_cast<NSPopUpButton*>(World::FindByClass(window, "NSPopUpButton")) : nil;
        NSButton* ok = window != nil ? World::FindButton(window, "Ok") : nil;
        if (list == nil)
        {
            Fail(where + shown + "has no pop-up list");
        }
        else if (item >= list->numberOfItems())
        {
            Fail(where + shown + "has no item " + std::to_string(item) + ": its pop-up list holds " +
                 std::to_string(list->numberOfItems()));
        }
        else if (ok == nil)
        {
            Fail(where + shown + "has no \"Ok\" button");
        }
        else
        {
            World::Choose(list, item);
            World::Input::Click(ok);
            return;
        }
        application->abortModal();
    }

    static NSWindow* WindowNumbered(int number)
    {
        NSArray* windows = NSApplication::sharedApplication()->windows();
        for (NSUInteger index = 0; windows != nil && index < windows->count(); ++index)
        {
            auto* window = static_cast<NSWindow*>(windows->objectAtIndex(index));
            if (window->windowNumber() == number)
            {
                return window;
            }
        }
        return nil;
    }

    IRTASInstance& m_Instance;
    WindowRef m_HostWindow;
    int m_Scale;
    std::string m_ScriptFolder;
    std::string m_OutputFolder;
    std::ostream& m_Err;
    // The windows the lines play in, the host window first and the innermost block's last.
    std::vector<int> m_Places;
    size_t m_Next = 0;
    std::vector<std::shared_ptr<SQueued>> m_Queued;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    std::vector<SFloating> m_Floating;
    size_t m_FailuresSeen = 0;
    size_t m_ShownSeen = 0;
    int32_t m_HostLogSeen = 0;
    bool m_Failed = false;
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
    return SnapshotInstance(instance->Get(), title, options, out, err,
                            library.PlugIn().GetManufacturerCode());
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
                                argument == "--save-state" || argument == "--script" ||
                                argument == "--scale" || argument == "-o";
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
        else if (argument == "--save-state")
        {
            options.saveState = value;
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
                     std::ostream& out, std::ostream& err, uint32_t stateChunkType)
{
    // The script is read whole first, so that a mistake in it fails before anything opens.
    std::vector<SScriptLine> lines;
    if (!options.script.empty())
    {
        std::istringstream file;
        std::string error;
        if (!ReadScript(options.script, file, error))
        {
            err << "error: cannot read the script " << options.script << ": " << error << "\n";
            return 1;
        }
        if (!ParseScript(file, lines, error))
        {
            err << error << "\n";
            return 1;
        }
    }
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
    const auto folderOf = [](const std::string& path)
    {
        const size_t slash = path.find_last_of('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash);
    };
    CScriptPlayer player(instance, window, options.scale, folderOf(options.script), folderOf(options.output), err);
    // Answers at the top of the script are there for the boxes the editor raises as it opens, which
    // it may do as soon as it is asked for its size.
    int status = player.PlayLeadingAnswers(lines) ? 0 : 1;
    Rect editor{0, 0, 0, 0};
    instance.GetEditorSize(&editor);
    const bool hasEditor = editor.bottom > editor.top && editor.right > editor.left;
    if (hasEditor)
    {
        SizeWindow(window, static_cast<short>(editor.right - editor.left),
                   static_cast<short>(editor.bottom - editor.top), true);
    }
    if (status == 0)
    {
        instance.AttachEditorWindow(GetWindowPort(window));
        ShowWindow(window);
        World::Advance(kSettleMs);
        if (options.script.empty())
        {
            player.FollowResizeRequests();
            player.PrintAlerts();
        }
        else
        {
            status = player.PlayRest(lines) ? 0 : 1;
        }
    }
    SWindowPNG png;
    std::string reason;
    if (status == 0 && !WriteWindowPNGFile(window->Number(), options.output, png, reason))
    {
        err << "error: cannot write " << options.output << ": " << reason << "\n";
        status = 1;
    }
    // The state is taken with the editor still attached, as a host saves a session with the plug-in's
    // window open.
    if (status == 0 && !options.saveState.empty())
    {
        std::string error;
        if (!SaveStateChunkFile(instance, stateChunkType, options.plugIn, options.saveState, error))
        {
            err << error << "\n";
            status = 1;
        }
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
        instance.GetEditorSize(&editor);
        out << "plug-in view: " << editor.top << ", " << editor.left << ", " << editor.bottom << ", "
            << editor.right << (hasEditor ? "" : " (no editor)") << "\n";
        out << "wrote " << options.output << " (" << png.width << " x " << png.height << ")\n";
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
               "       [--load-state FILE] [--save-state FILE] [--script FILE] [--scale 2] -o FILE.png\n"
               "  --save-state FILE   write the state chunk after the script, as render does\n"
               "script lines: click X Y, drag X1 Y1 X2 Y2, wheel X Y DY, move X Y (each may end in\n"
               "       shift, option, control or command, held through it; click and drag in right),\n"
               "       key NAME, type TEXT, wait MS, snapshot FILE, menu \"A/B/C\" (\\/ for a / in\n"
               "       a title), alert N, open PATH, save PATH, cancel open|save, close,\n"
               "       choose \"TITLE\" N (item N of a modal window's pop-up list, then \"Ok\"), and the\n"
               "       blocks window \"TITLE\" ... end (a modal window; \"\" for an untitled one) and\n"
               "       floating \"TITLE\" ... end\n";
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
