#pragma once

// rtas-host snapshot: a plug-in's editor in a host window on the virtual clock, written as a PNG.
//   snapshot [--plugin phaser-stereo|phaser-mono|PATH] [--set Name=value]... [--load-state FILE]
//            [--save-state FILE] [--script FILE] [--scale 2] -o FILE.png
// The script has one command per line, in the top-left content pixels of the window it plays in (the
// PNG's pixels; halved into points at scale 2): click X Y, drag X1 Y1 X2 Y2, wheel X Y DY, move X Y
// (each may end in shift, option, control and command, held through it, and a click or a drag in
// right for the right button), key NAME, type TEXT, wait MS and snapshot FILE act; menu "A/B/C" (a
// backslash takes the next character as it is, so that "\/" is a "/" inside a title), alert N, open
// PATH, save PATH and cancel open|save answer the next menu, alert, open or save panel, and choose
// "TITLE" N the next modal window of that title by picking item N (from 0) of its first pop-up list
// and pressing its "Ok" button. A block answers a window: window "TITLE" (the next modal window; ""
// for one without title) or floating "TITLE" (the next floating window to show) up to its end line;
// its lines, nested blocks and answers included, play inside that window (close closes it). The
// answers at the top of the script are queued before the editor opens. A relative path of snapshot
// or save lies beside the output, one of open beside the script. Blank lines and lines starting with
// # are skipped. The host window follows the editor's resize requests, and each alert is printed to
// the error stream (its title and message) as it is shown. Every PNG reaches its name only once it
// is written whole. With --save-state, the state chunk is written after the script, as render writes
// it. Main thread.

#include "Platform/RTASHost/RenderOptions.h"

#include <ostream>
#include <string>
#include <vector>

namespace MvPlatform
{

class IRTASInstance;

struct SSnapshotOptions
{
    bool help = false;
    std::string plugIn = "phaser-stereo";
    std::vector<SParameterSetting> settings;
    std::string loadState;
    std::string saveState;
    std::string script;
    int scale = 1;
    std::string output;
};

// False with the error line for a malformed or unknown option, a missing -o or a scale other than
// 1 or 2.
bool ParseSnapshotOptions(const std::vector<std::string>& arguments, SSnapshotOptions& options,
                          std::string& error);

// The snapshot of an instance already made and set up: the host window titled title, the editor
// attached, the script played, the PNG written, the state saved (into the chunk of stateChunkType,
// the plug-in's manufacturer code; 0 for an instance whose state is unknown, which --save-state then
// fails on) and the report printed. Answers 0, or 1 on a failure (one error line on err, naming the
// script line and the window it met). Leaves the editor detached and the window released.
int SnapshotInstance(IRTASInstance& instance, const std::string& title, const SSnapshotOptions& options,
                     std::ostream& out, std::ostream& err, uint32_t stateChunkType = 0);

} // namespace MvPlatform
