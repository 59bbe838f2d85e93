#pragma once

// Visibility of the stand-in components' API: they are shared libraries loaded once per
// process, and everything they export says so with MV_PLATFORM_API.
#define MV_PLATFORM_API __attribute__((visibility("default")))
