#pragma once

// The fontconfig configuration that every font of the component is matched in, with the records
// World::Fonts() reads. Internal to the component.

#include "Platform/CoreText/CTFont.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>

namespace MvPlatform::detail
{

class FontSet
{
public:
    // The one set, made current for fontconfig when the component loads.
    static FontSet& Instance();

    // The family a name resolves to, recorded for World::Fonts().
    std::string Resolve(const std::string& name);
    // The matched pattern (one reference, the caller's) of the family's regular or bold face, or
    // null.
    FcPattern* Match(const std::string& family, bool bold);

    bool Register(const std::string& file);
    bool Unregister(const std::string& file);

    World::FontsState State();
    void Reset();

private:
    FontSet();
    ~FontSet();

    bool HasFamily(const std::string& family);
    // Gives the configuration's application set the fixed faces and the registered files again.
    void Rebuild();

    std::mutex m_Lock;
    FcConfig* m_Config = nullptr;
    World::FontsState m_State;
};

} // namespace MvPlatform::detail
