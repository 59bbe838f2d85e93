#pragma once

// The commands of the host program rtas-host. Each takes the command's arguments (after its name),
// prints its report on out and its errors and warnings, one line each, on err, and answers the
// program's exit status: 0 on success, 1 on a failure, 2 on a usage error.

#include <ostream>
#include <string>
#include <vector>

namespace MvPlatform
{

// rtas-host list [--presets] [phaser-stereo|phaser-mono|PATH]...
// For each plug-in: the manufacturer; every effect type with its id, type code, category, stem
// formats and name lines; the controls of an instance of the type initialised at 48000 Hz with
// 512-sample blocks: number, name, steps, the value text at the current value and at both ends of the
// host range; and the folders of the factory presets, the user's presets and the preferences. With
// --presets, the presets instead, bank by bank, and the default preset. Every library is loaded
// before any is listed, so that all are held side by side.
int RunList(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// rtas-host render [options] [INPUT]; see RenderOptions.h. Answers 3 when the output, written all the
// same, holds NaN or infinite samples.
int RunRender(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// rtas-host snapshot [options]; see SnapshotCommand.h. The plug-in's editor in a host window on the
// virtual clock, written with its child windows as a PNG, and the windows listed.
int RunSnapshot(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace MvPlatform
