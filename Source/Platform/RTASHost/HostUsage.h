#pragma once

// The usage texts of rtas-host: the short one printed after a usage error, and the full help of the
// program and of each command, every option with a one-line explanation.

namespace MvPlatform
{

// One line per command, for usage errors.
const char* ShortUsage();
// rtas-host --help and rtas-host help.
const char* ProgramHelp();
const char* ListHelp();
const char* RenderHelp();

} // namespace MvPlatform
