#pragma once

#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// The descriptions of a stereo filter's outputs made from those of its mono filter: the entries from
// first to last (-1: the last entry) are present twice, all of them with " (L)" appended to the name and
// then all with " (R)", so that stereo entry k and stereo value k always describe the same output; the
// entries outside that range appear once. The list owns copies of its entries and is not updated when
// the mono list changes later. Built on the thread that constructs the filter, then only read.
template <class TInfo, class IInfo>
class TMonoToStereoInfo
    : public CoreUtilities::TDynamicCollection<TInfo, IInfo, Containers::IConstVector<IInfo>>
{
public:
    explicit TMonoToStereoInfo(const Containers::IConstVector<IInfo>& mono, int32_t firstDoubled = 0,
                               int32_t lastDoubled = -1)
        : m_FirstDoubled(firstDoubled), m_LastDoubled(lastDoubled)
    {
        const int32_t count = mono.GetCount();
        const int32_t last = lastDoubled != -1 ? lastDoubled : count - 1;
        auto& entries = this->m_Vector;
        entries.Resize(count + (last - firstDoubled) + 1, true);
        int32_t target = 0;
        for (int32_t j = 0; j < firstDoubled; ++j)
        {
            entries[target++] = mono.GetItem(j);
        }
        if (firstDoubled <= last)
        {
            for (const char* suffix : {" (L)", " (R)"})
            {
                for (int32_t j = firstDoubled; j <= last; ++j)
                {
                    CopySuffixed(mono.GetItem(j), suffix, entries[target++]);
                }
            }
        }
        for (int32_t j = last + 1; j < count; ++j)
        {
            entries[target++] = mono.GetItem(j);
        }
    }

    TMonoToStereoInfo(const TMonoToStereoInfo&) = delete;
    TMonoToStereoInfo& operator=(const TMonoToStereoInfo&) = delete;
    ~TMonoToStereoInfo() override = default;

    int32_t GetFirstDoubled() const { return m_FirstDoubled; }
    int32_t GetLastDoubled() const { return m_LastDoubled; }

private:
    static void CopySuffixed(const IInfo& source, const char* suffix, TInfo& target)
    {
        Core::CCharString name(source.GetName());
        name.Append(suffix);
        TInfo renamed(source);
        renamed.SetName(name.GetString());
        target = renamed;
    }

    int32_t m_FirstDoubled;
    int32_t m_LastDoubled;
};

} // namespace Morvane::Audio::DSP
