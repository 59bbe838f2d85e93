#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/Serialization/TVectorSerializer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <type_traits>

// Writing a list of n items into the XML data object, as presets and the host chunk do: once as numbers
// (attributes of the list element) and once as objects (its child elements). The time per item shows
// whether writing grows with n or with its square.

namespace
{

using namespace Morvane::Serialization;

struct CPoint : public ISerializable
{
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("x", m_X); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.ReadInt("x", m_X); }
    std::int32_t m_X = 1;
};

template <class Item>
void WriteList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Morvane::Core::TDynamicVector<Item> items(count);
    for (int i = 0; i < count; ++i)
    {
        if constexpr (std::is_arithmetic_v<Item>)
        {
            items[i] = static_cast<Item>(i) * 0.5;
        }
    }
    TVectorSerializer<decltype(items)> list(&items, "v");
    for (auto _ : state)
    {
        CXmlDataObject xml("R", CXmlBaseDataObject::kAttributeLayout);
        benchmark::DoNotOptimize(xml.WriteObject("l", list));
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK_TEMPLATE(WriteList, double)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(WriteList, CPoint)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace
