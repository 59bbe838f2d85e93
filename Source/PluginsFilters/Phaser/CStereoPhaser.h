#pragma once

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/DSP/TStereoModulationFilter.h"
#include "PluginsFilters/Phaser/CPhaser.h"

namespace PluginsFilters
{

// The filter of the stereo phaser plug-in: one phaser per channel, with "Spread" in place of "Phase".
// The left phaser runs at -Spread/4 and the right one at +Spread/4 of a cycle, so at the default of
// 100 % the two oscillators are half a cycle apart. The two channels are computed in one pass. Kept in this header only, so that a product made of
// the mono phaser alone links nothing of the stereo filters.
class CStereoPhaser : public Morvane::Audio::DSP::TStereoModulationFilter<CPhaser>
{
public:
    CStereoPhaser() = default;
    CStereoPhaser(const CStereoPhaser& other) : IFilter(), TStereoModulationFilter(other) {}
    CStereoPhaser& operator=(const CStereoPhaser&) = delete;
    ~CStereoPhaser() override = default;

    Morvane::Audio::DSP::IFilter* Clone() const override { return new CStereoPhaser(*this); }

    // Both channels' limit, as CPhaser::LimitVectorPath.
    void LimitVectorPath(CPhaser::EVectorPath most)
    {
        m_LeftFilter.LimitVectorPath(most);
        m_RightFilter.LimitVectorPath(most);
    }

    const Morvane::Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override
    {
        static const Morvane::Audio::DSP::CFilterProductInfo info(
            "Quendrix Audio", "Ziradi (Vereva)", "2.0", "Copyright (c) Quendrix Audio",
            "Classic Stereo Phaser Effect", Morvane::Audio::DSP::FilterCategory::kUnknown, "");
        return info;
    }

protected:
    void ProcessChannels(const Morvane::Audio::DSP::CProcessContext& left,
                         const Morvane::Audio::DSP::CProcessContext& right) override
    {
        CPhaser::ProcessPair(m_LeftFilter, left, m_RightFilter, right);
    }
};

} // namespace PluginsFilters
