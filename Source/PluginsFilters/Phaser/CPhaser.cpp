#include "PluginsFilters/Phaser/CPhaser.h"

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/DSP/IConstFilterPropertiesVariations.h"
#include "Morvane/Containers/DecibelsToGain.h"
#include "Morvane/CoreUtilities/TCollection.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CFunctionPositionMapper.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CParamValueToText.h"
#include "Morvane/Math/TFunction.h"
#include "PluginsFilters/Phaser/detail/PhaserArithmetic.h"

#include <bit>
#include <cmath>

namespace PluginsFilters
{

using namespace Morvane;
using namespace Morvane::Audio::DSP;
using DataModel::Objects::CEnumToText;
using DataModel::Objects::CFunctionPositionMapper;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;
using DataModel::Objects::IConstParamInfo;

namespace
{

using CParamsCollection =
    CoreUtilities::TCollection<CParamInfo, IConstParamInfo, Containers::IConstVector<IConstParamInfo>>;

// The percentages that the records hold as fractions.
constexpr bool kIsPercent[CPhaser::kParamsCount] = {false, true, true, true, false, true, false, false, true};

CParamValueToText* Format(const char* numberFormat)
{
    return new CParamValueToText(numberFormat, false, "{value}");
}

// The nine descriptions, destroyed in reverse order at process exit.
struct CDescriptions
{
    CParamInfo params[CPhaser::kParamsCount] = {
        {2, -20.0, 20.0, 0.0, "Gain", "dB", nullptr, Format("%+.1f")},
        {2, 0.0, 100.0, 100.0, "Dry", "%", nullptr, Format("%.0f")},
        {2, -100.0, 100.0, 0.0, "Wet", "%", nullptr, Format("%.0f")},
        {2, -100.0, 100.0, 0.0, "Feedback", "%", nullptr, Format("%.0f")},
        {2, 0.0, 32.0, 4.0, "Stages", nullptr, "Number of phasing stages", Format("%.0f")},
        {2, 0.0, 100.0, 50.0, "Depth", "%", nullptr, Format("%.0f")},
        // The default is the single-precision 0.4 widened to double.
        {2, 0.0, 20.0, static_cast<double>(0.4f), "Rate", "Hz", "Rate of the LFO.", Format("%.2f"),
         new CFunctionPositionMapper(
             2, 0.0, 20.0, Math::TFunction<&Math::FunctionsLibrary::NormExp2>::Instance()->Clone(),
             Math::TFunction<&Math::FunctionsLibrary::NormLog2>::Instance()->Clone())},
        {1, 0.0, 1.0, 0.0, "Shape", nullptr, "0: Sine, 1:Triangle", new CEnumToText("Sine;Triangle", 0)},
        {2, 0.0, 100.0, 0.0, "Phase", "%", nullptr, Format("%.0f")},
    };
    // The ranges in the units of the parameter records (percentages as fractions).
    double minimum[CPhaser::kParamsCount] = {};
    double maximum[CPhaser::kParamsCount] = {};

    CDescriptions()
    {
        for (int32_t i = 0; i < CPhaser::kParamsCount; ++i)
        {
            const double scale = kIsPercent[i] ? 0.01 : 1.0;
            minimum[i] = params[i].GetMin() * scale;
            maximum[i] = params[i].GetMax() * scale;
        }
    }
};

const CDescriptions& GetDescriptions()
{
    static const CDescriptions descriptions;
    return descriptions;
}

// An array of copies of the descriptions, for the collection that takes it over.
CParamInfo** CopyDescriptions(const CDescriptions& descriptions)
{
    CParamInfo** items = new CParamInfo*[CPhaser::kParamsCount];
    for (int32_t i = 0; i < CPhaser::kParamsCount; ++i)
    {
        items[i] = new CParamInfo(descriptions.params[i]);
    }
    return items;
}

const CParamsCollection& GetParamsCollection()
{
    static const CParamsCollection collection(CPhaser::kParamsCount, CopyDescriptions(GetDescriptions()));
    return collection;
}

using Detail::Flush;

constexpr uint32_t Bit(int32_t param)
{
    return 1u << param;
}

using Detail::Limit;

} // namespace

void CPhaser::StageState::Reset()
{
    for (int32_t k = 0; k < kMaxStages; ++k)
    {
        inputs[k] = 0.0f;
        outputs[k] = 0.0f;
    }
    feedbackSample = 0.0f;
}

CPhaser::CPhaser()
    : CBaseCoreDSPFilter(), m_Coefficients(), m_Params(), m_State(), m_TriangleLFO(kTableSize),
      m_SineLFO(kTableSize), m_ExternalLFO(nullptr), m_Pending(nullptr), m_Gain(0.0), m_Wavefront(),
      m_VectorLimit(EVectorPath::kAvx2)
{
    const CDescriptions& descriptions = GetDescriptions();
    SetInputParamsInfo(GetParamsCollection());
    FillTables();
    m_Coefficients.lfo = &m_SineLFO;
    // The defaults, so that a block processed before the first parameter push reads valid stage counts
    // and gives the default sound.
    for (int32_t i = 0; i < kParamsCount; ++i)
    {
        const double value = descriptions.params[i].GetDefault();
        m_Params[0].values[i] = kIsPercent[i] ? value * 0.01 : value;
    }
    UpdateCoefficients();
}

CPhaser::CPhaser(const CPhaser& other)
    : IFilter(), CBaseCoreDSPFilter(other),
      m_Coefficients(other.m_Coefficients), m_Params{other.m_Params[0], other.m_Params[1], other.m_Params[2]},
      m_State(other.m_State), m_TriangleLFO(kTableSize), m_SineLFO(kTableSize),
      m_ExternalLFO(other.m_ExternalLFO), m_Pending(nullptr), m_Gain(other.m_Gain), m_Wavefront(),
      m_VectorLimit(other.m_VectorLimit)
{
    const CLFO* current = other.m_Coefficients.lfo;
    if (current == &other.m_SineLFO)
    {
        m_Coefficients.lfo = &m_SineLFO;
    }
    else if (current == &other.m_TriangleLFO)
    {
        m_Coefficients.lfo = &m_TriangleLFO;
    }
    else if (current == other.m_ExternalLFO)
    {
        m_Coefficients.lfo = m_ExternalLFO;
    }
    else
    {
        m_Coefficients.lfo = nullptr;
    }
    FillTables();
}

CPhaser::~CPhaser() = default;

void CPhaser::FillTables()
{
    m_SineLFO.FillSine(-1.0f, 1.0f);
    m_TriangleLFO.FillTriangle();
}

IFilter* CPhaser::Clone() const
{
    return new CPhaser(*this);
}

const IConstFilterProductInfo& CPhaser::GetProductInfo() const
{
    static const CFilterProductInfo info("Quendrix Audio", "Ridaro (Ruzu)", "2.0",
                                         "Copyright (c) Quendrix Audio", "Analog Phaser Effect",
                                         FilterCategory::kUnknown, "");
    return info;
}

const IProcessInfo& CPhaser::GetProcessInfo() const
{
    static const CProcessInfo info(1, 1);
    return info;
}

const IFilter::InfoVector<IConstParamInfo>& CPhaser::GetParamsInfo()
{
    return GetParamsCollection();
}

void CPhaser::OnParamsChanged(const Containers::IConstValueVector<double>& values)
{
    // Values pushed before initialisation are pushed again once the sample rate is known.
    if (m_SampleRate == 0.0 || std::isnan(m_SampleRate))
    {
        return;
    }
    ReadParameters(values, 0);
    UpdateCoefficients();
}

void CPhaser::ReadParameters(const Containers::IConstValueVector<double>& values, int32_t record)
{
    if (values.GetCount() != kParamsCount)
    {
        return;
    }
    // Ramp entries are scaled like values, so a ramp's differences are fractions too.
    for (int32_t i = 0; i < kParamsCount; ++i)
    {
        const double value = values.GetValue(i);
        m_Params[record].values[i] = kIsPercent[i] ? value * 0.01 : value;
    }
}

void CPhaser::UpdateCoefficients()
{
    UpdateCoefficients(kAllParams);
}

void CPhaser::UpdateCoefficients(uint32_t changed)
{
    // Each coefficient is a function of a few fields of record 0 only (the oscillator also of the
    // sample rate and the external oscillator, which no block changes): the parts whose fields did not
    // change would compute the same values again, so a ramp step skips them.
    const double* p = m_Params[0].values;
    const CDescriptions& descriptions = GetDescriptions();
    // The record keeps what it received so that ramps stay exact; only the coefficients are limited: a
    // stage count outside 0..32 would index past the stage memory, a feedback beyond 100 % makes the
    // loop diverge, and a depth, a mix or a gain beyond its range (from a damaged state or preset) would
    // drive the output far beyond full scale.
    const auto limited = [&descriptions, p](int32_t index)
    { return Limit(p[index], descriptions.minimum[index], descriptions.maximum[index]); };
    if (changed & Bit(kGain))
    {
        m_Gain = Core::DecibelsToGain(limited(kGain));
    }
    if (changed & (Bit(kGain) | Bit(kDry) | Bit(kWet)))
    {
        m_Coefficients.dryGain = static_cast<float>(limited(kDry) * m_Gain);
        m_Coefficients.wetGain = static_cast<float>(m_Gain * limited(kWet));
    }
    if (changed & Bit(kFeedback))
    {
        m_Coefficients.feedback = static_cast<float>(Limit(p[kFeedback], -1.0, 1.0));
    }
    if (changed & Bit(kStages))
    {
        const double stages = Limit(p[kStages], 0.0, static_cast<double>(kMaxStages));
        const int32_t whole = static_cast<int32_t>(stages);
        if (whole > kMaxStages - 1)
        {
            m_Coefficients.stagesCount = kMaxStages;
            m_Coefficients.stageFraction = 0.0f;
        }
        else
        {
            m_Coefficients.stagesCount = whole;
            m_Coefficients.stageFraction = static_cast<float>(stages - whole);
        }
    }
    if (changed & Bit(kDepth))
    {
        m_Coefficients.depth = static_cast<float>(limited(kDepth));
    }

    // An external oscillator may be shared and set by others: it is set again at every step.
    if ((changed & (Bit(kRate) | Bit(kShape) | Bit(kPhase))) == 0 && m_ExternalLFO == nullptr)
    {
        return;
    }
    const double shape = p[kShape];
    CLFO* chosen = &m_SineLFO;
    if (shape == 1.0)
    {
        chosen = &m_TriangleLFO;
    }
    else if (shape != 0.0 && !std::isnan(shape) && m_ExternalLFO != nullptr)
    {
        chosen = m_ExternalLFO;
    }
    if (chosen != m_Coefficients.lfo)
    {
        // Both tables cover one cycle in the same number of points, so the new waveform continues at
        // the same point of the cycle.
        if (m_Coefficients.lfo != nullptr)
        {
            chosen->SetPhase(m_Coefficients.lfo->GetPhase());
        }
        m_Coefficients.lfo = chosen;
    }
    CLFO::Params params;
    params.frequency = p[kRate];
    params.phase = static_cast<double>(static_cast<float>(p[kPhase]));
    chosen->SetParams(params, m_SampleRate);
}

void CPhaser::OnInitialize(const CProcessSetup& /*setup*/) {}

void CPhaser::OnReset()
{
    m_State.Reset();
    if (m_Coefficients.lfo != nullptr)
    {
        m_Coefficients.lfo->SetPosition(0);
    }
}

void CPhaser::Skip(int32_t samples)
{
    m_State.Reset();
    if (m_Coefficients.lfo != nullptr)
    {
        m_Coefficients.lfo->Advance(samples);
        m_Coefficients.lfo->Wrap();
    }
}

void CPhaser::ProcessBlock(Containers::IVector<IAudioStream>& inputs,
                           Containers::IVector<IAudioStream>& outputs, int32_t samplesCount,
                           const IConstFilterPropertiesVariations* inputChanges)
{
    if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
    {
        // Nothing is processed, but the block's end values still apply: the caller commits them and
        // would not send them again.
        if (inputChanges != nullptr)
        {
            SetInputValues(inputChanges->GetEndValues());
        }
        return;
    }

    const int32_t rampsCount = BeginBlock(inputChanges);
    const IAudioStream& input = inputs.GetItem(0);
    IAudioStream& output = outputs.GetItem(0);
    const float* inputSamples = input.GetSamples();
    const int32_t inputIncrement = input.GetIncrement();
    float* outputSamples = output.GetSamplesForWrite();
    const int32_t outputIncrement = output.GetIncrement();
    if (m_Pending != nullptr)
    {
        *m_Pending = CPendingBlock{inputSamples, inputIncrement, outputSamples, outputIncrement,
                                   samplesCount, rampsCount, inputChanges, true};
        return;
    }
    Run(inputSamples, inputIncrement, outputSamples, outputIncrement, samplesCount, rampsCount);
    EndBlock(inputChanges);
}

int32_t CPhaser::BeginBlock(const IConstFilterPropertiesVariations* inputChanges)
{
    int32_t rampsCount = 0;
    if (inputChanges != nullptr)
    {
        SetInputValues(inputChanges->GetStartValues());
        const Containers::IConstVector<Containers::IConstValueVector<double>>& ramps =
            inputChanges->GetVariations(kFilterInputParams);
        // Three records hold the current values and two orders of differences.
        rampsCount = ramps.GetCount() < 2 ? ramps.GetCount() : 2;
        for (int32_t e = 0; e < rampsCount; ++e)
        {
            ReadParameters(ramps.GetItem(e), e + 1);
        }
    }
    return rampsCount;
}

void CPhaser::EndBlock(const IConstFilterPropertiesVariations* inputChanges)
{
    // The position grows through the block (the table index wraps by its mask) and is folded here.
    if (m_Coefficients.lfo != nullptr)
    {
        m_Coefficients.lfo->Wrap();
    }
    // The exact end values, whatever rounding the ramp accumulated.
    if (inputChanges != nullptr)
    {
        SetInputValues(inputChanges->GetEndValues());
    }
}

void CPhaser::Run(const float* input, int32_t inputIncrement, float* output, int32_t outputIncrement,
                  int32_t samplesCount, int32_t rampsCount)
{
    COscillatorRamp ramp;
    const EVectorPath path =
        samplesCount > 0 && IsSteady(rampsCount, ramp) ? WavefrontPath() : EVectorPath::kScalar;
    if (path != EVectorPath::kScalar)
    {
        RunWavefront(input, inputIncrement, output, outputIncrement, samplesCount, path, ramp);
        return;
    }
    if (rampsCount > 0)
    {
        RunRamps(input, inputIncrement, output, outputIncrement, samplesCount, rampsCount);
        return;
    }
    ProcessSamples(input, inputIncrement, output, outputIncrement, samplesCount);
}

uint32_t CPhaser::MovingParams(int32_t rampsCount) const
{
    // Adding a zero difference leaves every value as it is except a -0, which +0 turns into +0, and a
    // NaN, whose bits may change: only those and the fields with a difference other than zero move.
    uint32_t moving = 0;
    for (int32_t p = 0; p < kParamsCount; ++p)
    {
        const double value = m_Params[0].values[p];
        bool moves = std::isnan(value) || (value == 0.0 && std::signbit(value));
        for (int32_t r = 1; r <= rampsCount; ++r)
        {
            const double difference = m_Params[r].values[p];
            moves = moves || difference != 0.0 || std::isnan(difference) || std::isnan(m_Params[r - 1].values[p]) ||
                    (m_Params[r - 1].values[p] == 0.0 && std::signbit(m_Params[r - 1].values[p]));
        }
        if (moves)
        {
            moving |= Bit(p);
        }
    }
    return moving;
}

void CPhaser::AdvanceRamps(int32_t rampsCount, uint32_t moving)
{
    // The fields that do not move keep their bits under the additions, which are therefore skipped.
    for (int32_t r = rampsCount; r >= 2; --r)
    {
        for (int32_t p = 0; p < kParamsCount; ++p)
        {
            if (moving & Bit(p))
            {
                m_Params[r - 1].values[p] += m_Params[r].values[p];
            }
        }
    }
    // A field counts as changed when its bits changed: adding +0 to -0 changes the sign of a zero.
    uint32_t changed = 0;
    for (int32_t p = 0; p < kParamsCount; ++p)
    {
        if ((moving & Bit(p)) == 0)
        {
            continue;
        }
        const double before = m_Params[0].values[p];
        m_Params[0].values[p] += m_Params[1].values[p];
        if (std::bit_cast<uint64_t>(before) != std::bit_cast<uint64_t>(m_Params[0].values[p]))
        {
            changed |= Bit(p);
        }
    }
    UpdateCoefficients(changed);
}

CPhaser::COscillatorRamp CPhaser::PrepareOscillatorRamp(int32_t rampsCount, uint32_t moving) const
{
    // Automation mostly moves only the depth and the rate, with one difference each. Their coefficients
    // are functions of their own fields alone (the rate's also of the phase, the sample rate and the
    // chosen table, none of which such a ramp changes), so computing them at every step gives what
    // UpdateCoefficients gives whether or not the bits moved.
    COscillatorRamp ramp;
    const double shape = m_Params[0].values[kShape];
    CLFO* const table = shape == 1.0 ? const_cast<CLFO*>(&m_TriangleLFO) : const_cast<CLFO*>(&m_SineLFO);
    ramp.active = rampsCount == 1 && (moving & ~(Bit(kDepth) | Bit(kRate))) == 0 && m_ExternalLFO == nullptr &&
                  m_Coefficients.lfo == table;
    ramp.depth = (moving & Bit(kDepth)) != 0;
    ramp.rate = (moving & Bit(kRate)) != 0;
    ramp.depthMinimum = GetDescriptions().minimum[kDepth];
    ramp.depthMaximum = GetDescriptions().maximum[kDepth];
    ramp.table = table;
    ramp.params.phase = static_cast<double>(static_cast<float>(m_Params[0].values[kPhase]));
    return ramp;
}

bool CPhaser::IsSteady(int32_t rampsCount, COscillatorRamp& ramp) const
{
    if (rampsCount == 0)
    {
        ramp = COscillatorRamp();
        return true;
    }
    ramp = PrepareOscillatorRamp(rampsCount, MovingParams(rampsCount));
    return ramp.active;
}

void CPhaser::ProcessSamples(const float* input, int32_t inputIncrement, float* output,
                             int32_t outputIncrement, int32_t samplesCount)
{
    float* stageInputs = m_State.inputs;
    float* stageOutputs = m_State.outputs;
    float feedbackSample = m_State.feedbackSample;
    // A local copy: the stage memories cannot alias it, so it stays in registers through the stages.
    const Coefficients k = m_Coefficients;
    for (int32_t i = 0; i < samplesCount; ++i)
    {
        const float x = input[static_cast<intptr_t>(i) * inputIncrement];
        const float c = k.lfo != nullptr ? k.lfo->Read() * k.depth : 0.0f;

        float s = Flush(feedbackSample * k.feedback + x);
        for (int32_t stage = 0; stage < k.stagesCount; ++stage)
        {
            const float y = Flush((stageOutputs[stage] - s) * c + stageInputs[stage]);
            stageOutputs[stage] = y;
            stageInputs[stage] = s;
            s = y;
        }
        if (k.stageFraction > 0.0f)
        {
            // The stage count is below 32 whenever there is a fraction.
            const int32_t stage = k.stagesCount;
            const float y = Flush((stageOutputs[stage] - s) * c + stageInputs[stage]);
            stageOutputs[stage] = y;
            stageInputs[stage] = s;
            s = (y - s) * k.stageFraction + s;
        }
        feedbackSample = s;
        output[static_cast<intptr_t>(i) * outputIncrement] = s * k.wetGain + x * k.dryGain;
    }
    m_State.feedbackSample = feedbackSample;
}

} // namespace PluginsFilters
