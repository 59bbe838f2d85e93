#pragma once

// A filter of model identifiers: the ids a skin refers to, or marks persistent or exposed. The skin
// model builds an object's derived sub-ids only for ids its filter accepts. Used on the thread that
// owns the skin model.

namespace Morvane::AppEngine
{

class ISkinModelExposure
{
public:
    // Accepts the id and its prefixes; the text is read in place, never kept.
    virtual void AddId(const char* id) = 0;
    virtual bool IsExposed(const char* id) const = 0;
    // Hands every accepted id to the target's AddId, with "prefix." cut off (and "replacement." put in
    // its place when a replacement is given) from the ids that begin with it.
    virtual void ForEachId(ISkinModelExposure* target, const char* prefix, const char* replacement) const = 0;
    virtual ~ISkinModelExposure() = default;
};

} // namespace Morvane::AppEngine
