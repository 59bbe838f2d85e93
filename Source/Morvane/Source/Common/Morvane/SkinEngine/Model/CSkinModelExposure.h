#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"

#include <cstddef>
#include <set>
#include <unordered_set>

namespace Morvane::AppEngine
{

// The skin model's filter of identifiers. An added id makes every "."-prefix of it accepted, and the
// text before every "[", so that the containers of an indexed id are accepted too; an id holding "*"
// is a pattern in which "*" stands for any run of characters, "." included. Exact ids are looked up in
// a hash set, patterns tried one by one; matching is case-sensitive. Only what is stored is copied.
// Single-thread: used on the thread that owns the skin model.
class CSkinModelExposure : public virtual ISkinModelExposure
{
public:
    CSkinModelExposure() = default;
    CSkinModelExposure(const CSkinModelExposure&) = delete;
    CSkinModelExposure& operator=(const CSkinModelExposure&) = delete;
    ~CSkinModelExposure() override;

    // A null or empty id adds nothing.
    void AddId(const char* id) override;
    // A null id is not exposed.
    bool IsExposed(const char* id) const override;
    void ForEachId(ISkinModelExposure* target, const char* prefix, const char* replacement) const override;
    void Clear();

private:
    struct Hash
    {
        std::size_t operator()(const char* text) const;
    };
    struct Equals
    {
        bool operator()(const char* a, const char* b) const;
    };

    void AddOne(const char* text);

    // Copies made with new[], freed with delete[].
    std::unordered_set<const char*, Hash, Equals> m_ExactIds;
    std::set<Core::CCharString> m_Patterns;
};

} // namespace Morvane::AppEngine
