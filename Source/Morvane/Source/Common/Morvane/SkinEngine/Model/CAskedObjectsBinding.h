#pragma once

#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Morvane::AppEngine
{

// The binding of a holder that looks its objects up by itself while it connects (a custom action, a
// plug-in's custom widget): it notes every identifier asked for and those an object was found for, and
// watches all the asked ones, so that an object that comes later under one of them binds the holder too.
class CAskedObjectsBinding : public IAppObjectBinding
{
public:
    CAskedObjectsBinding(const CAskedObjectsBinding&) = delete;
    CAskedObjectsBinding& operator=(const CAskedObjectsBinding&) = delete;

    bool IsBound(const char* id) const override
    {
        return m_Connected && id != nullptr && m_Found.count(id) != 0;
    }
    void ForgetDictionary() override { m_Watched = nullptr; }

protected:
    CAskedObjectsBinding() = default;
    ~CAskedObjectsBinding() override { StopWatching(); }

    // The holder's destructor calls this first, so that the dictionary never reaches a holder that is
    // half gone.
    void StopWatching()
    {
        if (m_Watched != nullptr)
        {
            for (const std::string& id : m_Asked)
            {
                m_Watched->RemoveBinding(id.c_str(), this);
            }
            m_Watched = nullptr;
        }
    }

    // Around each connection of the holder, and each lookup it makes meanwhile.
    void BeginConnect() { m_Found.clear(); }
    void NoteLookup(const char* id, bool found)
    {
        if (std::find(m_Asked.begin(), m_Asked.end(), id) == m_Asked.end())
        {
            m_Asked.emplace_back(id);
        }
        if (found)
        {
            m_Found.insert(id);
        }
    }
    void EndConnect() { m_Connected = true; }

    // Registers under every identifier asked for with the dictionary, if it keeps bindings. True when
    // watching.
    bool WatchAsked(IAppObjectsDictionary* objects)
    {
        if (m_Watched != nullptr)
        {
            return true;
        }
        auto* dictionary = dynamic_cast<CAppObjectsDictionary*>(objects);
        if (dictionary == nullptr || m_Asked.empty())
        {
            return false;
        }
        m_Watched = dictionary;
        for (const std::string& id : m_Asked)
        {
            m_Watched->AddBinding(id.c_str(), this);
        }
        return true;
    }
    bool IsWatched() const { return m_Watched != nullptr; }

    // True when the holder was connected and must let go now; it is no longer bound afterwards.
    bool LetGo()
    {
        if (!m_Connected)
        {
            return false;
        }
        m_Connected = false;
        m_Found.clear();
        return true;
    }

private:
    // In the order asked.
    std::vector<std::string> m_Asked;
    std::set<std::string> m_Found;
    bool m_Connected = false;
    CAppObjectsDictionary* m_Watched = nullptr;
};

} // namespace Morvane::AppEngine
