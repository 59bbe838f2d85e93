#pragma once

namespace Morvane::AppEngine
{

class CSkinModelBuildContext;

// The end of MODEL: runs every build phase over what the elements queued in the context (pre-linking,
// pre-compiling collections and scripts, storing persistent and exposed objects, compiling scripts,
// collection counts, linking, post-build commands, cleaning), ANDing their results; no phase stops the
// build.
bool RunModelBuildPhases(CSkinModelBuildContext& context);

} // namespace Morvane::AppEngine
