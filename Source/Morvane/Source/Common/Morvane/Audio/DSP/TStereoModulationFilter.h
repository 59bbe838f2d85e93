#pragma once

#include "Morvane/Audio/DSP/CFilterPropertiesVariations.h"
#include "Morvane/Audio/DSP/TStereoFromMonoFilter.h"
#include "Morvane/CoreUtilities/TCollection.h"
#include "Morvane/DataModel/CParamValueToText.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// A stereo filter from two mono filters whose input parameter 8 is replaced by "Spread": the left
// filter receives -0.25 x "Spread" and the right one +0.25 x "Spread" as its own parameter 8, in the
// start values, the end values and every per-sample ramp of a block alike, so that each follows the
// block's "Spread" trajectory times its factor. Nothing limits the derived values: the left filter gets
// values below the range of its own parameter.
//
// Threads: as its base. The working variations (one per channel) are scratch space of SetInputValues,
// Process and ProcessWithoutInput, so no two of these may run at once; they are sized at Initialize and
// a block allocates nothing.
template <class T>
class TStereoModulationFilter : public TStereoFromMonoFilter<T>
{
    using Base = TStereoFromMonoFilter<T>;

public:
    using CParamsCollection =
        CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo,
                                   Containers::IConstVector<DataModel::Objects::IConstParamInfo>>;

    static constexpr int32_t kModulatedParam = 8;
    static constexpr double kLeftFactor = -0.25;
    static constexpr double kRightFactor = 0.25;

    TStereoModulationFilter()
        : Base(), m_StereoParams(this->m_LeftFilter.GetInputParamsInfo().GetCount(),
                                 CopyParams(this->m_LeftFilter.GetInputParamsInfo(), true)),
          m_Working(), m_RightWorking()
    {
    }

    // Fresh working variations; the rest copied.
    TStereoModulationFilter(const TStereoModulationFilter& other)
        : IFilter(), Base(other),
          m_StereoParams(other.m_StereoParams.GetCount(), CopyParams(other.m_StereoParams, false)),
          m_Working(), m_RightWorking()
    {
    }

    TStereoModulationFilter& operator=(const TStereoModulationFilter&) = delete;
    ~TStereoModulationFilter() override = default;

    IFilter* Clone() const override { return new TStereoModulationFilter(*this); }

    void Initialize(double sampleRate, const CProcessSetup& setup) override
    {
        Base::Initialize(sampleRate, setup);
        m_Working.Resize(this->m_LeftFilter, setup.variationSlots);
        m_RightWorking.Resize(this->m_RightFilter, setup.variationSlots);
    }

    const IFilter::InfoVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const override
    {
        return m_StereoParams;
    }

    // The caller's properties are never written: the derived values go through the working start values.
    void SetInputValues(const IConstFilterProperties& properties) override
    {
        CFilterProperties& start = m_Working.GetStartValues();
        start.Assign(properties);
        Scale(start, kLeftFactor);
        this->m_LeftFilter.SetInputValues(start);
        // -0.25 x "Spread" negated is exactly +0.25 x "Spread".
        Scale(start, -1.0);
        this->m_RightFilter.SetInputValues(start);
        start.ReleaseValues();
    }

    // The left filter gets the context's own lists (it uses their first stream), the right one views
    // over stream 1. Each channel's changes are derived into its own working variations, so both
    // contexts stay valid together while ProcessChannels runs.
    void Process(const CProcessContext* context) override
    {
        if (context == nullptr)
        {
            return;
        }
        const IConstFilterPropertiesVariations* changes = context->inputChanges;
        CProcessContext left = *context;
        left.inputChanges = Derive(changes, kLeftFactor, m_Working);

        CAudioStreamToStreams inputs(Base::StreamAt(context->inputs, 1), false);
        CAudioStreamToStreams outputs(Base::StreamAt(context->outputs, 1), false);
        CProcessContext right = *context;
        right.inputs = &inputs;
        right.outputs = &outputs;
        right.inputChanges = Derive(changes, kRightFactor, m_RightWorking);
        ProcessChannels(left, right);
        if (changes != nullptr)
        {
            m_Working.ReleaseValues();
            m_RightWorking.ReleaseValues();
        }
    }

    // Both filters are always called; true when either produced output. The working variations release
    // their shared values at the end, as after Process.
    bool ProcessWithoutInput(const CProcessContext* context) override
    {
        if (context == nullptr)
        {
            return false;
        }
        const IConstFilterPropertiesVariations* changes = context->inputChanges;
        CProcessContext left = *context;
        left.inputChanges = Derive(changes, kLeftFactor, m_Working);
        const bool leftProcessed = this->m_LeftFilter.ProcessWithoutInput(&left);

        CAudioStreamToStreams outputs(Base::StreamAt(context->outputs, 1), false);
        CProcessContext right = *context;
        right.outputs = &outputs;
        right.inputChanges = Derive(changes, kRightFactor, m_Working);
        const bool rightProcessed = this->m_RightFilter.ProcessWithoutInput(&right);
        if (changes != nullptr)
        {
            m_Working.ReleaseValues();
        }
        return leftProcessed || rightProcessed;
    }

    const CParamsCollection& GetStereoParamsInfo() const { return m_StereoParams; }

protected:
    // The two channels' blocks of Process, their changes already derived: the left filter's, then the
    // right filter's. A type whose two filters can do better together overrides it.
    virtual void ProcessChannels(const CProcessContext& left, const CProcessContext& right)
    {
        this->m_LeftFilter.Process(&left);
        this->m_RightFilter.Process(&right);
    }

private:
    // The block's changes with parameter 8 scaled, in the given working variations; none without
    // changes. Each channel copies from the caller's changes anew, so the factor never applies to an
    // already scaled copy.
    static const IConstFilterPropertiesVariations* Derive(const IConstFilterPropertiesVariations* changes,
                                                          double factor, CFilterPropertiesVariations& working)
    {
        if (changes == nullptr)
        {
            return nullptr;
        }
        working.Assign(*changes);
        Scale(working.GetStartValues(), factor);
        Scale(working.GetEndValues(), factor);
        CFilterPropertiesVariations::Ramps& ramps = working.GetVariations(kFilterInputParams);
        for (int32_t entry = 0; entry < ramps.GetCount(); ++entry)
        {
            CDynamicParamsValues& differences = ramps.m_Vector[entry];
            if (differences.GetCount() > kModulatedParam)
            {
                differences.SetValue(kModulatedParam, differences.GetValue(kModulatedParam) * factor);
            }
        }
        return &working;
    }

    static void Scale(CFilterProperties& properties, double factor)
    {
        Containers::IValueVector<double>& params = properties.GetParams();
        if (params.GetCount() > kModulatedParam)
        {
            params.SetValue(kModulatedParam, params.GetValue(kModulatedParam) * factor);
        }
    }

    // Copies of the descriptions for the collection to own; with spread, "Spread" takes the place of
    // entry 8.
    static DataModel::Objects::CParamInfo**
    CopyParams(const IFilter::InfoVector<DataModel::Objects::IConstParamInfo>& source, bool spread)
    {
        using DataModel::Objects::CParamInfo;
        const int32_t count = source.GetCount();
        CParamInfo** items = count > 0 ? new CParamInfo*[count] : nullptr;
        for (int32_t i = 0; i < count; ++i)
        {
            items[i] =
                spread && i == kModulatedParam
                    ? new CParamInfo(2, 0.0, 100.0, 100.0, "Spread", "%", "Stereo effect proportion",
                                     new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"))
                    : new CParamInfo(source.GetItem(i));
        }
        return items;
    }

    CParamsCollection m_StereoParams;
    CFilterPropertiesVariations m_Working;
    CFilterPropertiesVariations m_RightWorking;
};

} // namespace Morvane::Audio::DSP
