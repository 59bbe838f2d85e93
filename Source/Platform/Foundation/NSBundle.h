#pragma once

// Bundles seen from Foundation: one NSBundle over the CoreFoundation bundle of a path, for finding
// the classes a bundle's code defines. classNamed: loads the code when needed and answers only
// classes that the bundle's code registered as it loaded, never a class of another image. Any thread.

#include "Platform/CoreFoundation/CoreFoundation.h"

namespace MvPlatform
{

class MV_PLATFORM_API NSBundle : public NSObject
{
    MV_BUILTIN_CLASS(NSBundle)
    NSString* Imp_bundlePath() const;
    BOOL Imp_load();
    BOOL Imp_isLoaded() const;
    Class Imp_classNamed(NSString* className);

public:
    // Autoreleased; nil for nil, and for a path CFBundleCreate refuses (missing, or a file that is not a
    // shared object).
    static NSBundle* bundleWithPath(NSString* path);
    // Borrowed: the resolved path.
    NSString* bundlePath() const;
    // Loads the code; YES when it is loaded.
    BOOL load();
    BOOL isLoaded() const;
    // The class of that name that the bundle's code registered, loading the code first; Nil when the
    // code cannot be loaded or did not register it.
    Class classNamed(NSString* className);

private:
    NSBundle() = default;
    ~NSBundle() override;

    CFBundleRef m_Bundle = nullptr;
    NSString* m_Path = nil;
};

} // namespace MvPlatform
