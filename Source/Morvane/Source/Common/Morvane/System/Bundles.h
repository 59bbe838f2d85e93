#pragma once

// Loading other code: bundles (the plug-ins this one hosts) through the platform's bundle
// services, and plain dynamic libraries through the dynamic loader. Handles are opaque: a bundle
// reference is the platform's bundle object, a library handle the loader's.

namespace Morvane::System
{

// The bundle at the POSIX path (UTF-8) with its code loaded; null for a null or empty path, or
// when the bundle cannot be created or its code cannot be loaded. The bundle keeps one extra
// reference for the life of the process, so its code is never unloaded.
void* LoadBundle(const char* path);

// The exported function of that name; null when either argument is null or there is none.
void* GetBundleFunction(void* bundle, const char* name);

// Gives back the reference LoadBundle returned; null is ignored.
void ReleaseBundle(void* bundle);

// dlopen with RTLD_LAZY; null on failure (GetLibraryLoadError tells why).
void* OpenLibrary(const char* path);
void* GetLibraryFunction(void* library, const char* name);
void CloseLibrary(void* library);

// Stores in *error a new array-new copy of the loader's last error text (the caller deletes it
// with delete[]), or null when there is none; reading the error clears it.
void GetLibraryLoadError(char** error);

} // namespace Morvane::System
