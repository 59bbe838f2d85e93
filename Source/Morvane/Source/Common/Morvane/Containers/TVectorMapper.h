#pragma once

#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/CGrowthStrategy.h"
#include "Morvane/Core/TDynamicVector.h"

namespace Morvane::Containers
{

// A vector whose item k is item m_Index of the source vector of map entry k, so that items coming from
// several vectors (the channels of a processor over several stream vectors) read as one list. The
// sources are not owned and must outlive the mapper.
template <class I, class V = IVector<I>>
class TVectorMapper : public virtual IVector<I>
{
public:
    struct MapItem
    {
        V* m_Source = nullptr;
        int m_Index = 0;
    };

    using Map = Core::TDynamicVector<MapItem, Core::CStepGrowthStrategy, Core::TMemoryCopier>;

    int GetCount() const override { return m_Map.GetCount(); }

    const I& GetItem(int index) const override
    {
        const MapItem& item = m_Map[index];
        const V& source = *item.m_Source;
        return source.GetItem(item.m_Index);
    }

    I& GetItem(int index) override
    {
        const MapItem& item = m_Map[index];
        return item.m_Source->GetItem(item.m_Index);
    }

    // Appends a map entry for item index of source.
    void Add(V* source, int index)
    {
        m_Map.Resize(m_Map.GetCount() + 1, false);
        m_Map[m_Map.GetCount() - 1] = MapItem{source, index};
    }

    Map& GetMap() { return m_Map; }
    const Map& GetMap() const { return m_Map; }

private:
    Map m_Map;
};

} // namespace Morvane::Containers
