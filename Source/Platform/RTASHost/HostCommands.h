#pragma once

// The commands of the host program rtas-host. Each takes the command's arguments (after its name),
// prints its report on out and its errors and warnings, one line each, on err, and answers the
// program's exit status: 0 on success, 1 on a failure, 2 on a usage error.

#include <ostream>
#include <string>
#include <vector>

namespace MvPlatform
{

// rtas-host list [phaser-stereo|phaser-mono|PATH]...
// For each plug-in: the manufacturer; every effect type with its id, type code, category, stem
// formats and name lines; and the controls of an instance of the type initialised at 48000 Hz with
// 512-sample blocks: number, name, steps, the value text at the current value and at both ends of the
// host range. Every library is loaded before any is listed, so that all are held side by side.
int RunList(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// rtas-host render [options] [INPUT]; see RenderOptions.h.
int RunRender(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace MvPlatform
