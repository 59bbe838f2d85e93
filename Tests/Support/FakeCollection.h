#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/DataModel/ICollection.h"

#include <vector>

// A collection that only keeps its count and remembers every count set on it, for the tests of code
// that saves and restores collections.

namespace Morvane::Tests
{

class CFakeCollection : public DataModel::ICollection
{
public:
    explicit CFakeCollection(int count = 0) : m_Count(count) {}

    int GetCount() const override { return m_Count; }
    void SetCount(int count) override
    {
        m_Count = count;
        m_CountsSet.push_back(count);
    }
    Core::TIArgEventProvider<int>& GetCountChangingEvent() const override { return m_Changing; }
    Core::IEventProvider& GetCountChangedEvent() const override { return m_Changed; }
    bool PreCompile() override { return true; }
    void Disconnect() override {}

    int m_Count;
    std::vector<int> m_CountsSet;

private:
    mutable Core::TArgEventProvider<int> m_Changing;
    mutable Core::CEventProvider m_Changed;
};

} // namespace Morvane::Tests
