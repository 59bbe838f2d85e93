#pragma once

// The image that holds a piece of the framework's code, as the dynamic linker names it: the test
// program where it links the framework statically, the layer's library where the test build links
// the layers as shared libraries. A plug-in finds its own folders from the image of its code and its
// host's from the process's executable; in a deliverable both images of its code are the bundle's
// executable.

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace Tests
{

inline std::string RealPath(const char* path)
{
    char resolved[PATH_MAX];
    return path != nullptr && realpath(path, resolved) != nullptr ? std::string(resolved) : std::string();
}

inline std::string ExecutablePath()
{
    return RealPath("/proc/self/exe");
}

inline std::string ImagePathOf(const void* code)
{
    Dl_info info{};
    if (dladdr(code, &info) == 0)
    {
        return std::string();
    }
    return RealPath(info.dli_fname);
}

} // namespace Tests
