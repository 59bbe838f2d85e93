#pragma once

// The folder layout of packages and bundles (README.md). Not part of the component's API.

#include <string>

namespace MvPlatform
{

// The last non-empty component of a path.
std::string LastPathComponent(const std::string& path);

// True when the name ends in one of the package extensions.
bool HasPackageExtension(const std::string& name);

// The shared object that holds a bundle's code: the path itself when it is a shared object,
// otherwise the first existing file of the layout; empty when there is none.
std::string FindBundleExecutable(const std::string& bundlePath);

// True for a regular file that begins with the ELF signature.
bool IsSharedObjectFile(const std::string& path);

} // namespace MvPlatform
