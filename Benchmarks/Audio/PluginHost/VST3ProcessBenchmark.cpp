/*
 * Three benchmarks push the same constant stereo signal through one plug-in class and differ only
 * in who drives it. Two of them build a CInstances by hand: one wraps it in a hosting processor,
 * the other calls the plug-in's interfaces itself. The third lets an adapter load the module. Each
 * goes through the same stages: obtain the plug-in or skip with an error, prepare buffers and
 * setup outside the timed loop, process one block per iteration, then stop and report frames.
 */
#include "Fakes/VST3/TestVST3Control.h"
#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3AudioProcessor.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"
#include "Morvane/System/Bundles.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

// What the hosting costs on top of the plug-in: 512-sample stereo blocks at 48 kHz into the VST 3 test
// module, through CVST3AudioProcessor::Process over instances made by hand, through the processor of
// an adapter that CreateVST3PluginAdapter loaded, and through the module's own process with a
// ProcessData prepared beforehand. All count sample frames as items, so the ratio of their rates is
// the overhead.

namespace
{

using namespace MvPlatform;

// Serves as both the announced maximum and the actual length of each block, so every call
// processes a full one. A block lasts 512 / 48000 s, about 10.7 ms of audio; a reported rate of
// 48,000,000 items per second would thus be 1000 times real time.
constexpr int32_t kBlockSize = 512;
constexpr double kSampleRate = 48000.0;

// Minimal host context handed to initialize(). It lives as a plain member of CInstances, so the
// reference counts are constants and release() deletes nothing.
class CBenchHost final : public IHostApplication
{
public:
    tresult queryInterface(const TUID, void** object) override
    {
        *object = nullptr;
        // Every interface request is refused, with the out pointer nulled first so that a caller
        // ignoring the result doesn't read a stale value.
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult getName(String128 name) override
    {
        // Succeeds with an empty, terminated name.
        name[0] = 0;
        return kResultOk;
    }
    tresult createInstance(TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kNotImplemented;
    }
};

// The module's component and controller, initialised; the module records no calls.
struct CInstances
{
    // When a lookup fails, the three pointers stay null; callers test processor before using any
    // of them.
    CInstances()
    {
        void* bundle = Morvane::System::LoadBundle(MV_BENCH_VST3_BUNDLE);
        auto control = reinterpret_cast<MvTestVST3::FakeControlProc>(
            Morvane::System::GetBundleFunction(bundle, MvTestVST3::kFakeControlName));
        auto factory = reinterpret_cast<GetFactoryProc>(Morvane::System::GetBundleFunction(bundle, kGetPluginFactoryName));
        if (!control || !factory)
        {
            return;
        }
        control()->Reset();
        control()->recordProcess = false;
        void* object = nullptr;
        // The one local receives each created or queried interface in turn, so it has to be cast
        // and stored before the next call overwrites it.
        factory()->createInstance(MvTestVST3::kDelayClassId, IComponent::iid, &object);
        component = static_cast<IComponent*>(object);
        component->initialize(&host);
        // The processor is another interface of the same component, not a new object, but the
        // query adds a reference that the destructor gives back separately.
        component->queryInterface(IAudioProcessor::iid, &object);
        processor = static_cast<IAudioProcessor*>(object);
        factory()->createInstance(MvTestVST3::kControllerClassId, IEditController::iid, &object);
        controller = static_cast<IEditController*>(object);
        controller->initialize(&host);
    }
    ~CInstances()
    {
        // The controller is assigned last, so a non-null value means the other two are set as
        // well. Each object is terminated before its final release, and the processor reference
        // goes before the component it belongs to.
        if (controller)
        {
            controller->terminate();
            controller->release();
            processor->release();
            component->terminate();
            component->release();
        }
    }
    CBenchHost host;
    IComponent* component = nullptr;
    IAudioProcessor* processor = nullptr;
    IEditController* controller = nullptr;
};

// Presents two channel vectors as the stream list a process context expects. The argument must
// point to an array of two vectors of at least kBlockSize samples, which must neither be resized
// nor destroyed while the streams are in use, since the streams are built on their data pointers.
class CStreams : public Morvane::Containers::IVector<Morvane::Audio::DSP::IAudioStream>
{
public:
    explicit CStreams(std::vector<float>* buffers)
    {
        for (int c = 0; c < 2; ++c)
        {
            m_Streams[c] = Morvane::Audio::DSP::CAudioStream(buffers[c].data(), kBlockSize, 0, 1, false);
        }
    }
    int GetCount() const override { return 2; }
    const Morvane::Audio::DSP::IAudioStream& GetItem(int index) const override { return m_Streams[index]; }
    Morvane::Audio::DSP::IAudioStream& GetItem(int index) override { return m_Streams[index]; }

private:
    Morvane::Audio::DSP::CAudioStream m_Streams[2];
};

void BM_VST3ThroughProcessor(benchmark::State& state)
{
    CInstances instances;
    if (!instances.processor)
    {
        state.SkipWithError("the test module cannot be loaded");
        return;
    }
    // Declared after instances and therefore destroyed before it, while the interfaces it was
    // given still exist.
    Morvane::Audio::VST3Host::CVST3AudioProcessor processor(instances.processor, instances.component,
                                                            instances.controller);
    Morvane::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = kBlockSize;
    processor.Init(kSampleRate, setup);
    std::vector<float> in[2] = {std::vector<float>(kBlockSize, 0.25f), std::vector<float>(kBlockSize, -0.25f)};
    std::vector<float> out[2] = {std::vector<float>(kBlockSize), std::vector<float>(kBlockSize)};
    CStreams inputs(in);
    CStreams outputs(out);
    Morvane::Audio::DSP::CProcessContext block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = kBlockSize;
    for (auto _ : state)
    {
        processor.Process(block);
        benchmark::DoNotOptimize(out[0].data());
    }
    processor.Stop();
    // Done while the instances are alive; their destructor terminates and releases the plug-in
    // when the function returns.
    processor.DetachPlugin();
    // One iteration is one block, so 1000 iterations count as 512,000 frames.
    state.SetItemsProcessed(state.iterations() * kBlockSize);
}

// The same blocks through the plug-in as the plug-in slot hosts it: loaded by the adapter, with its
// controller, component handler, editor and presets in place.
void BM_VST3ThroughAdapter(benchmark::State& state)
{
    void* bundle = Morvane::System::LoadBundle(MV_BENCH_VST3_BUNDLE);
    auto control = reinterpret_cast<MvTestVST3::FakeControlProc>(
        Morvane::System::GetBundleFunction(bundle, MvTestVST3::kFakeControlName));
    Morvane::System::ReleaseBundle(bundle);
    if (!control)
    {
        state.SkipWithError("the test module cannot be loaded");
        return;
    }
    control()->Reset();
    control()->recordProcess = false;
    auto adapter = Morvane::Audio::VST3Host::CreateVST3PluginAdapter(MV_BENCH_VST3_BUNDLE, MvTestVST3::kDelayClassId);
    if (!adapter)
    {
        state.SkipWithError("the adapter cannot load the test module");
        return;
    }
    // Obtained from the adapter, which stays in scope until after Stop().
    Morvane::Audio::Plugin::IAudioProcessor& processor = adapter->GetAudioProcessor();
    Morvane::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = kBlockSize;
    processor.Init(kSampleRate, setup);
    processor.Start();
    std::vector<float> in[2] = {std::vector<float>(kBlockSize, 0.25f), std::vector<float>(kBlockSize, -0.25f)};
    std::vector<float> out[2] = {std::vector<float>(kBlockSize), std::vector<float>(kBlockSize)};
    CStreams inputs(in);
    CStreams outputs(out);
    Morvane::Audio::DSP::CProcessContext block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = kBlockSize;
    for (auto _ : state)
    {
        processor.Process(block);
        benchmark::DoNotOptimize(out[0].data());
    }
    processor.Stop();
    state.SetItemsProcessed(state.iterations() * kBlockSize);
}

// The baseline takes the host's role itself: format and bus arrangement are set while the
// component is inactive, then it is activated, and only then is processing switched on.
void BM_VST3Direct(benchmark::State& state)
{
    CInstances instances;
    if (!instances.processor)
    {
        state.SkipWithError("the test module cannot be loaded");
        return;
    }
    ProcessSetup setup{kRealtime, kSample32, kBlockSize, kSampleRate};
    instances.processor->setupProcessing(setup);
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    SpeakerArrangement stereoOut = SpeakerArr::kStereo;
    instances.processor->setBusArrangements(&stereo, 1, &stereoOut, 1);
    instances.component->setActive(1);
    instances.processor->setProcessing(1);
    std::vector<float> in[2] = {std::vector<float>(kBlockSize, 0.25f), std::vector<float>(kBlockSize, -0.25f)};
    std::vector<float> out[2] = {std::vector<float>(kBlockSize), std::vector<float>(kBlockSize)};
    // The bus structures below refer to these pointer arrays instead of holding samples, so both
    // the arrays and the vectors have to outlive the loop.
    float* ins[2] = {in[0].data(), in[1].data()};
    float* outs[2] = {out[0].data(), out[1].data()};
    AudioBusBuffers input{2, 0, {ins}};
    AudioBusBuffers output{2, 0, {outs}};
    // These three objects are reference counted, so they are created with new and given back
    // through release() after the loop, not deleted.
    auto* inputEvents = new EventList(2048);
    auto* outputEvents = new EventList(2048);
    auto* outputChanges = new ParameterChanges(instances.controller->getParameterCount());
    ProcessContext context{};
    context.sampleRate = kSampleRate;
    // One input and one output bus. The null is the input parameter changes: no automation reaches
    // the plug-in. The same structure is reused for every block, so building it costs nothing
    // inside the loop.
    ProcessData data{kRealtime, kSample32, kBlockSize, 1, 1, &input, &output, nullptr, outputChanges,
                     inputEvents, outputEvents, &context};
    for (auto _ : state)
    {
        instances.processor->process(data);
        // Empties what the plug-in may have emitted, so events don't pile up from block to block.
        // The input list needs no such step because nothing is added to it here.
        outputEvents->clear();
        benchmark::DoNotOptimize(out[0].data());
    }
    // Undoes the start in reverse order, before the CInstances destructor terminates the
    // component.
    instances.processor->setProcessing(0);
    instances.component->setActive(0);
    inputEvents->release();
    outputEvents->release();
    outputChanges->release();
    state.SetItemsProcessed(state.iterations() * kBlockSize);
}

BENCHMARK(BM_VST3Direct);
BENCHMARK(BM_VST3ThroughProcessor);
BENCHMARK(BM_VST3ThroughAdapter);

} // namespace
