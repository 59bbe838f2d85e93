#pragma once

#include "Morvane/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Morvane/Audio/DSP/CLFO.h"
#include "Morvane/Audio/DSP/CProcessContext.h"

#include <cstdint>

namespace PluginsFilters
{

namespace Detail
{
struct CWavefrontJob;
}

// The product's phaser for one audio channel: the input plus the fed-back chain output runs through up to
// 32 first-order all-pass stages sharing one coefficient (a wavetable oscillator times the depth), one
// further stage blended in by a fraction, and the result is mixed with the dry input. Every coefficient
// follows sample-accurate parameter ramps. The phaser-mono plug-in uses it as its filter; the stereo
// phaser runs one per channel.
//
// The sample loops of ProcessSamples (constant parameters) and RunRamps (ramping blocks, CPhaserRamps.cpp,
// which steps the ramps ahead of each sample's stages, with a short step for ramps of the rate and the
// depth) are the definition of the arithmetic. Faster paths compute the same bits in other orders:
// ProcessPair runs the stereo phaser's two channels side by side (CPhaserInterleaved.cpp), and blocks
// with feedback 0 and no ramps but those of the rate and the depth run as a wavefront over the stages
// with AVX2 or SSE2 (CPhaserWavefront.cpp).
//
// Threads: as every filter, it takes no locks; its caller never runs two of its operations at once.
// ProcessBlock, Skip and UpdateCoefficients allocate nothing and call no power function; the fast
// paths' scratch space is part of the object.
class CPhaser : public Morvane::Audio::DSP::CBaseCoreDSPFilter
{
public:
    using CLFO = Morvane::Audio::DSP::Algorithm::CLFO;

    // The input parameters, in index order.
    enum EParam : int32_t
    {
        kGain = 0,
        kDry,
        kWet,
        kFeedback,
        kStages,
        kDepth,
        kRate,
        kShape,
        kPhase,
        kParamsCount
    };

    static constexpr int32_t kMaxStages = 32;
    static constexpr int32_t kTableSize = 4096;
    // The wavefront works through a block in segments of at most this many samples.
    static constexpr int32_t kWavefrontSegment = 512;
    static constexpr int32_t kWavefrontPadding = 32;

    // What a block's samples are computed with, derived from the current parameter record.
    struct Coefficients
    {
        float dryGain = 0.0f;
        float wetGain = 0.0f;
        float depth = 0.0f;
        float feedback = 0.0f;
        // Whole stages in use, 0 to 32.
        int32_t stagesCount = 0;
        // Weight of one extra, partial stage; 0 whenever all 32 stages are in use.
        float stageFraction = 0.0f;
        // The oscillator in use, not owned.
        CLFO* lfo = nullptr;
    };

    // One value per parameter in parameter order: gain in dB, then dry, wet, feedback as fractions,
    // stages, depth as a fraction, rate in Hz, shape, phase as a fraction of a cycle.
    struct ParamValues
    {
        double values[kParamsCount] = {};
    };

    // The filter memory.
    struct StageState
    {
        // The last chain output, fed back into the next input sample.
        float feedbackSample = 0.0f;
        float inputs[kMaxStages] = {};
        float outputs[kMaxStages] = {};

        void Reset();
    };

    // Ready to process with the default sound; the oscillator does not move until the filter is
    // initialised with a sample rate.
    CPhaser();
    // Keeps the coefficients, parameters and memory; the oscillators are fresh (position 0) and the
    // current one is the copy's own.
    CPhaser(const CPhaser& other);
    CPhaser& operator=(const CPhaser&) = delete;
    ~CPhaser() override;

    Morvane::Audio::DSP::IFilter* Clone() const override;
    const Morvane::Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override;
    const Morvane::Audio::DSP::IProcessInfo& GetProcessInfo() const override;

    // The process-wide parameter descriptions that every phaser copies into its own.
    static const InfoVector<Morvane::DataModel::Objects::IConstParamInfo>& GetParamsInfo();

    // An oscillator of the caller's, chosen by "Shape" values other than 0 and 1; the caller keeps it
    // alive while it is set.
    void SetExternalLFO(CLFO* lfo) { m_ExternalLFO = lfo; }
    void ClearExternalLFO() { m_ExternalLFO = nullptr; }

    const Coefficients& GetCoefficients() const { return m_Coefficients; }
    // Record 0: the current values; 1 and 2: per-sample differences of a ramp.
    const ParamValues& GetParamValues(int32_t record) const { return m_Params[record]; }
    const StageState& GetStageState() const { return m_State; }
    const CLFO& GetSineLFO() const { return m_SineLFO; }
    const CLFO& GetTriangleLFO() const { return m_TriangleLFO; }

    // The widest instructions that the wavefront uses, for tests that take each path on any processor;
    // every path gives the same results.
    enum class EVectorPath : int32_t
    {
        kScalar,
        kSse2,
        kAvx2
    };
    // The wavefront uses at most these instructions, and only those the processor has. AVX2 unless
    // set otherwise; copies keep the limit.
    void LimitVectorPath(EVectorPath most) { m_VectorLimit = most; }

    // Both phasers' blocks with the results of left.Process(&leftContext) followed by
    // right.Process(&rightContext), the two channels computed side by side where they can be. For the
    // stereo phaser, whose two phasers are never used apart during a block.
    static void ProcessPair(CPhaser& left, const Morvane::Audio::DSP::CProcessContext& leftContext,
                            CPhaser& right, const Morvane::Audio::DSP::CProcessContext& rightContext);

protected:
    void OnParamsChanged(const Morvane::Containers::IConstValueVector<double>& values) override;
    void Skip(int32_t samples) override;
    void OnInitialize(const Morvane::Audio::DSP::CProcessSetup& setup) override;
    void OnReset() override;
    void ProcessBlock(Morvane::Containers::IVector<Morvane::Audio::DSP::IAudioStream>& inputs,
                      Morvane::Containers::IVector<Morvane::Audio::DSP::IAudioStream>& outputs,
                      int32_t samplesCount,
                      const Morvane::Audio::DSP::IConstFilterPropertiesVariations* inputChanges) override;

    // Stores nine values, percentages as fractions, into a record; other counts are ignored.
    void ReadParameters(const Morvane::Containers::IConstValueVector<double>& values, int32_t record);
    // Derives the coefficients and the oscillator settings from record 0.
    void UpdateCoefficients();

private:
    // A block whose samples ProcessPair computes: ProcessBlock records it and leaves the samples and
    // the block's end to ProcessPair.
    struct CPendingBlock
    {
        const float* input = nullptr;
        int32_t inputIncrement = 0;
        float* output = nullptr;
        int32_t outputIncrement = 0;
        int32_t samplesCount = 0;
        int32_t rampsCount = 0;
        const Morvane::Audio::DSP::IConstFilterPropertiesVariations* changes = nullptr;
        bool filled = false;
    };

    // A wavefront segment's inputs, chain inputs and coefficients (backwards, with room on both sides
    // for the lanes that run ahead of or behind the segment), and the oscillator phases it reads. On a
    // cache line of its own: where the phaser lies in memory would otherwise change which of the
    // kernels' loads cross a line, and with it their speed by a quarter.
    struct alignas(64) CWavefrontScratch
    {
        double phases[kWavefrontSegment] = {};
        float inputs[kWavefrontSegment] = {};
        float chainInputs[kWavefrontSegment] = {};
        float coefficients[kWavefrontSegment + 2 * kWavefrontPadding] = {};
        // During an oscillator ramp: the depth's value and the rate after each sample's step, side by
        // side, and the depth and the oscillator's increment of each sample.
        double steps[2 * kWavefrontSegment] = {};
        float depths[kWavefrontSegment] = {};
        double increments[kWavefrontSegment] = {};
        // The memory at the segment's start, for the scalar loop to start again from.
        StageState start;
    };

    // A ramp of the depth or the rate alone, stepped without the general loops (CPhaserRamps.cpp).
    struct COscillatorRamp
    {
        bool active = false;
        bool depth = false;
        bool rate = false;
        double depthMinimum = 0.0;
        double depthMaximum = 0.0;
        CLFO* table = nullptr;
        CLFO::Params params;
    };

    void FillTables();
    // The ramp set-up of a block; answers the number of ramp entries read.
    int32_t BeginBlock(const Morvane::Audio::DSP::IConstFilterPropertiesVariations* inputChanges);
    // The oscillator wrap and the end values.
    void EndBlock(const Morvane::Audio::DSP::IConstFilterPropertiesVariations* inputChanges);
    // The fields of the records that a block's ramp steps can change (bit i: parameter i).
    uint32_t MovingParams(int32_t rampsCount) const;
    // One step of every ramp of the moving fields, and the coefficients of the values that it changed.
    void AdvanceRamps(int32_t rampsCount, uint32_t moving);
    static constexpr uint32_t kAllParams = (1u << kParamsCount) - 1;
    // The coefficients that depend on the fields of record 0 flagged in changed (bit i: parameter i).
    void UpdateCoefficients(uint32_t changed);
    // A block's samples by the fastest path that gives the scalar loop's results.
    void Run(const float* input, int32_t inputIncrement, float* output, int32_t outputIncrement,
             int32_t samplesCount, int32_t rampsCount);
    // A block without ramps by the scalar loop.
    void ProcessSamples(const float* input, int32_t inputIncrement, float* output, int32_t outputIncrement,
                        int32_t samplesCount);

    COscillatorRamp PrepareOscillatorRamp(int32_t rampsCount, uint32_t moving) const;
    // One ramp step: the oscillator ramp's when it is active, else AdvanceRamps.
    void StepRamps(COscillatorRamp& ramp, int32_t rampsCount, uint32_t moving);
    // One step of an active oscillator ramp.
    void StepOscillatorRamp(COscillatorRamp& ramp);
    // Whether a block with rampsCount ramp entries keeps every coefficient but the depth and the
    // oscillator's increment: it has no ramps, or an oscillator ramp, which is then set into ramp.
    bool IsSteady(int32_t rampsCount, COscillatorRamp& ramp) const;
    // A ramping block by the scalar loop, with the cheap step of an oscillator ramp (CPhaserRamps.cpp).
    void RunRamps(const float* input, int32_t inputIncrement, float* output, int32_t outputIncrement,
                  int32_t samplesCount, int32_t rampsCount);
    static void RunRampsPair(CPhaser& left, const CPendingBlock& leftBlock, CPhaser& right,
                             const CPendingBlock& rightBlock);

    static bool Overlaps(const CPendingBlock& left, const CPendingBlock& right);
    static void ProcessSamplesPair(CPhaser& left, const CPendingBlock& leftBlock, CPhaser& right,
                                   const CPendingBlock& rightBlock);
    // The side-by-side sample loop; kSteady: both blocks are without ramps or with oscillator ramps
    // only, which leave every coefficient but the depth and the oscillator's increment as they are.
    template <bool kSteady>
    static void ProcessPairSamples(CPhaser& left, const CPendingBlock& leftBlock, CPhaser& right,
                                   const CPendingBlock& rightBlock);

    // The path of a block without ramps or with an oscillator ramp: kScalar when the wavefront cannot
    // take it.
    EVectorPath WavefrontPath() const;
    bool CanRunWavefront() const { return WavefrontPath() != EVectorPath::kScalar; }
    // ramp: the block's oscillator ramp, or an inactive one for a block without ramps.
    void RunWavefront(const float* input, int32_t inputIncrement, float* output, int32_t outputIncrement,
                      int32_t samplesCount, EVectorPath path, COscillatorRamp& ramp);
    void RunWavefrontSegment(const float* input, int32_t inputIncrement, float* output,
                             int32_t outputIncrement, int32_t count, EVectorPath path, COscillatorRamp& ramp);
    // A segment's scratch space and kernel job, and the scalar loop's redo when a chain output was not
    // finite.
    void PrepareWavefrontSegment(const float* input, int32_t inputIncrement, float* output,
                                 int32_t outputIncrement, int32_t count, EVectorPath path,
                                 COscillatorRamp& ramp, Detail::CWavefrontJob& job);
    // An active oscillator ramp's count coefficients and steps, the coefficients stored backwards into
    // reversed, with AVX2; false, with nothing changed, when a phase needs the oscillator's folding.
    bool ReadRampCoefficients(COscillatorRamp& ramp, float* reversed, int32_t count);
    void FinishWavefrontSegment(bool overflow, float* output, int32_t outputIncrement, int32_t count);
    // Both channels' blocks as one AVX2 wavefront, for channels with the same stage count; the ramps
    // are what IsSteady set for each block.
    static void RunWavefrontPair(CPhaser& left, const CPendingBlock& leftBlock, COscillatorRamp& leftRamp,
                                 CPhaser& right, const CPendingBlock& rightBlock, COscillatorRamp& rightRamp);
    // The scalar loop over the segment held in the scratch space.
    void RunScalarSegment(float* output, int32_t outputIncrement, int32_t count);

    Coefficients m_Coefficients;
    ParamValues m_Params[3];
    StageState m_State;
    CLFO m_TriangleLFO;
    CLFO m_SineLFO;
    CLFO* m_ExternalLFO;
    CPendingBlock* m_Pending;
    // The linear gain of record 0's level, kept for ramp steps that change only dry or wet.
    double m_Gain;
    CWavefrontScratch m_Wavefront;
    EVectorPath m_VectorLimit;
};

} // namespace PluginsFilters
