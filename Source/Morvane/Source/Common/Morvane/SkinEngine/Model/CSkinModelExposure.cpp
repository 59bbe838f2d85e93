/*
 * Keeps a set of accepted identifiers and answers whether a given one is covered by it. Adding an
 * id breaks it into its container prefixes and files each piece either as an exact id or, when it
 * holds a "*", as a pattern. Lookups try the exact ids before the patterns, and the whole content
 * can be handed to another filter with a leading prefix exchanged.
 */
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"

#include "Morvane/CoreUtilities/CCharStringHash.h"

#include <cstring>
#include <string>
#include <vector>

namespace Morvane::AppEngine
{

// The set holds pointers, so hash and equality both work on the text behind them. They must keep
// agreeing: texts that compare equal have to hash alike.
std::size_t CSkinModelExposure::Hash::operator()(const char* text) const
{
    return CoreUtilities::CCharStringHash::Hash(text);
}

bool CSkinModelExposure::Equals::operator()(const char* a, const char* b) const
{
    return std::strcmp(a, b) == 0;
}

CSkinModelExposure::~CSkinModelExposure()
{
    Clear();
}

// Worked through, list[2].value adds list[2] at the ".", then the whole id, then list at the "[".
// An id such as a.* stores a as an exact id and a.* as a pattern.
void CSkinModelExposure::AddId(const char* id)
{
    if (id == nullptr || *id == 0)
    {
        return;
    }
    const std::size_t length = std::strlen(id);
    std::string prefix;
    prefix.reserve(length);
    // Every text before a "." (empty pieces included), then the whole id: a.b.c gives a, a.b, a.b.c.
    for (std::size_t at = 0; at < length; ++at)
    {
        if (id[at] == '.')
        {
            prefix.assign(id, at);
            AddOne(prefix.c_str());
        }
    }
    AddOne(id);
    // The text before every "[", so that list[2].value also accepts the container list.
    for (std::size_t at = 0; at < length; ++at)
    {
        if (id[at] == '[')
        {
            prefix.assign(id, at);
            AddOne(prefix.c_str());
        }
    }
}

void CSkinModelExposure::AddOne(const char* text)
{
    if (std::strchr(text, '*') != nullptr)
    {
        m_Patterns.insert(Core::CCharString(text));
        return;
    }
    // Looked up before copying, because insert() would refuse a duplicate and the fresh copy would
    // then belong to nobody.
    if (m_ExactIds.find(text) != m_ExactIds.end())
    {
        return;
    }
    const std::size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    m_ExactIds.insert(copy);
}

bool CSkinModelExposure::IsExposed(const char* id) const
{
    if (id == nullptr)
    {
        return false;
    }
    if (m_ExactIds.find(id) != m_ExactIds.end())
    {
        return true;
    }
    for (const Core::CCharString& pattern : m_Patterns)
    {
        if (Core::CCharString::MatchWildcard(id, pattern.GetString(), true, 0))
        {
            return true;
        }
    }
    return false;
}

void CSkinModelExposure::ForEachId(ISkinModelExposure* target, const char* prefix,
                                   const char* replacement) const
{
    if (target == nullptr)
    {
        return;
    }
    // The "." is part of what is cut, so prefix item matches item.value but neither items.value
    // nor item itself; those two are handed on unchanged. With replacement list, item.value
    // becomes list.value, and with a null replacement just value.
    std::string cut;
    if (prefix != nullptr && *prefix != 0)
    {
        cut.assign(prefix).append(".");
    }
    std::string handed;
    const auto handOn = [&](const char* id) {
        if (cut.empty() || std::strncmp(id, cut.c_str(), cut.size()) != 0)
        {
            target->AddId(id);
            return;
        }
        handed.clear();
        if (replacement != nullptr)
        {
            handed.assign(replacement).append(".");
        }
        handed.append(id + cut.size());
        target->AddId(handed.c_str());
    };
    // The target may be this filter itself: hand on from a snapshot, so that what it adds meanwhile
    // neither invalidates the walk nor is walked again.
    std::vector<std::string> ids;
    ids.reserve(m_ExactIds.size() + m_Patterns.size());
    for (const char* id : m_ExactIds)
    {
        ids.emplace_back(id);
    }
    for (const Core::CCharString& pattern : m_Patterns)
    {
        ids.emplace_back(pattern.GetString());
    }
    for (const std::string& id : ids)
    {
        handOn(id.c_str());
    }
}

void CSkinModelExposure::Clear()
{
    // The pointers are set aside so that the set is already empty when their texts are freed;
    // otherwise it would hold keys whose text its hash and equality could no longer read.
    std::vector<const char*> copies(m_ExactIds.begin(), m_ExactIds.end());
    m_ExactIds.clear();
    for (const char* copy : copies)
    {
        delete[] copy;
    }
    m_Patterns.clear();
}

} // namespace Morvane::AppEngine
