#pragma once

// The process-wide set-up of the XML reader library that the skin parser reads with. Safe to call
// from any thread, any number of times.

namespace Morvane::AppEngine
{

// Initialises the XML platform the first time it is called (locale "en_US", the library's own
// memory manager); later calls do nothing. A failure of the library's set-up is swallowed: the
// parses that follow then fail and report it. The platform is terminated when the module is
// unloaded, never when a parser dies, since other parsers may still be alive.
void InitializeXMLPlatform();

} // namespace Morvane::AppEngine
