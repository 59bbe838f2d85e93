/*
 * Times third-party LADSPA phasers by loading them at run time and calling their C interface
 * directly. For each row, Peer asks Find for a descriptor by label, and Find searches the folders
 * that Folders lists. Peer then instantiates the plug-in, connects every port to a buffer or a
 * control value, runs it on one repeated block and reports time per sample. Default turns the
 * range hints of an input control into its setting. Without the LADSPA header, a single stub row
 * reports an error instead.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <string>
#include <vector>

// The build defines MV_HAVE_LADSPA when it finds the LADSPA header.
#ifdef MV_HAVE_LADSPA
#include <ladspa.h>
#endif

// The phasers a user would pick instead of this one, loaded as LADSPA plug-ins through the plug-in C
// API and run on the same 512-sample blocks at 48 kHz as the phaser's own benchmarks, with their
// default settings: ns per sample beside the mono phaser at the same stage counts. A plug-in that is
// not installed (scripts/bench installs caps and swh-plugins) skips its row with a message.

namespace
{

#ifdef MV_HAVE_LADSPA

constexpr unsigned long kBlockSize = 512;
constexpr unsigned long kSampleRate = 48000;

// The same block on every call, two sines at about 237 and 1659 Hz at this rate; the amplitudes
// 0.5 and 0.3 keep it within ±0.8.
std::vector<float> Signal()
{
    std::vector<float> samples(kBlockSize);
    for (unsigned long i = 0; i < kBlockSize; ++i)
    {
        samples[i] = static_cast<float>(0.5 * std::sin(i * 0.031) + 0.3 * std::sin(i * 0.2171));
    }
    return samples;
}

// The folders of LADSPA_PATH, or the usual ones.
std::vector<std::string> Folders()
{
    const char* path = std::getenv("LADSPA_PATH");
    // The variable replaces the usual folders rather than adding to them.
    std::string list = path != nullptr ? path : "/usr/lib/ladspa:/usr/local/lib/ladspa:/usr/lib/x86_64-linux-gnu/ladspa";
    std::vector<std::string> folders;
    size_t start = 0;
    // For "/a:/b" the first pass finds the colon at 2, stores "/a" and moves start to 3; the
    // second finds no colon, stores "/b" and leaves through the break.
    while (start <= list.size())
    {
        const size_t end = list.find(':', start);
        folders.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    return folders;
}

// The descriptor with the label in any library of the folders; the library stays loaded.
const LADSPA_Descriptor* Find(const char* label)
{
    for (const std::string& folder : Folders())
    {
        DIR* directory = opendir(folder.c_str());
        if (directory == nullptr)
        {
            continue;
        }
        const LADSPA_Descriptor* found = nullptr;
        while (dirent* entry = readdir(directory))
        {
            const std::string name = entry->d_name;
            // The length test comes first because size() - 3 would wrap around for names shorter
            // than three characters and compare would throw. Once a match exists, the remaining
            // entries are only read past.
            if (found != nullptr || name.size() < 4 || name.compare(name.size() - 3, 3, ".so") != 0)
            {
                continue;
            }
            void* library = dlopen((folder + "/" + name).c_str(), RTLD_NOW | RTLD_LOCAL);
            if (library == nullptr)
            {
                continue;
            }
            const auto function = reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(library, "ladspa_descriptor"));
            // Plug-ins in a library are numbered from 0 and a null descriptor ends the list. A
            // library without the entry point skips the loop and is closed below.
            for (unsigned long index = 0; function != nullptr && found == nullptr; ++index)
            {
                const LADSPA_Descriptor* descriptor = function(index);
                if (descriptor == nullptr)
                {
                    break;
                }
                if (std::string(descriptor->Label) == label)
                {
                    found = descriptor;
                }
            }
            if (found == nullptr)
            {
                // Only libraries without a match are closed: a found descriptor and its functions
                // live inside the library's image, so unloading it would leave the returned
                // pointer dangling.
                dlclose(library);
            }
        }
        closedir(directory);
        if (found != nullptr)
        {
            return found;
        }
    }
    return nullptr;
}

// The port's default as its hints give it.
LADSPA_Data Default(const LADSPA_PortRangeHint& hint)
{
    const LADSPA_PortRangeHintDescriptor h = hint.HintDescriptor;
    float low = hint.LowerBound;
    float high = hint.UpperBound;
    // With this hint the bounds are fractions of the sample rate, so an upper bound of 0.5 becomes
    // 24000.
    if (LADSPA_IS_HINT_SAMPLE_RATE(h))
    {
        low *= kSampleRate;
        high *= kSampleRate;
    }
    // Falls back to linear interpolation when a bound is zero or negative, where the logarithm has
    // no finite value.
    const bool logarithmic = LADSPA_IS_HINT_LOGARITHMIC(h) && low > 0.0f && high > 0.0f;
    const auto between = [&](float weight)
    {
        // Halfway between 20 and 20000 is about 632 on the logarithmic scale and 10010 on the
        // linear one.
        return logarithmic ? std::exp(std::log(low) * (1.0f - weight) + std::log(high) * weight)
                           : low * (1.0f - weight) + high * weight;
    };
    switch (h & LADSPA_HINT_DEFAULT_MASK)
    {
    case LADSPA_HINT_DEFAULT_MINIMUM:
        return low;
    case LADSPA_HINT_DEFAULT_LOW:
        return between(0.25f);
    case LADSPA_HINT_DEFAULT_MIDDLE:
        return between(0.5f);
    case LADSPA_HINT_DEFAULT_HIGH:
        return between(0.75f);
    case LADSPA_HINT_DEFAULT_MAXIMUM:
        return high;
    case LADSPA_HINT_DEFAULT_0:
        return 0.0f;
    case LADSPA_HINT_DEFAULT_1:
        return 1.0f;
    case LADSPA_HINT_DEFAULT_100:
        return 100.0f;
    case LADSPA_HINT_DEFAULT_440:
        return 440.0f;
    default:
        return LADSPA_IS_HINT_BOUNDED_BELOW(h) ? low : 0.0f;
    }
}

void Peer(benchmark::State& state, const char* label)
{
    const LADSPA_Descriptor* descriptor = Find(label);
    if (descriptor == nullptr)
    {
        state.SkipWithError((std::string("LADSPA plug-in ") + label + " is not installed").c_str());
        return;
    }
    LADSPA_Handle handle = descriptor->instantiate(descriptor, kSampleRate);
    if (handle == nullptr)
    {
        state.SkipWithError("the plug-in did not instantiate");
        return;
    }
    const std::vector<float> signal = Signal();
    std::vector<std::vector<float>> audio;
    // Sized once for all ports, since the plug-in keeps the address of each element it is
    // connected to. Slots of audio ports stay unused.
    std::vector<LADSPA_Data> controls(descriptor->PortCount, 0.0f);
    audio.reserve(descriptor->PortCount);
    int audioInputs = 0;
    for (unsigned long port = 0; port < descriptor->PortCount; ++port)
    {
        const LADSPA_PortDescriptor kind = descriptor->PortDescriptors[port];
        if (LADSPA_IS_PORT_AUDIO(kind))
        {
            audio.push_back(LADSPA_IS_PORT_INPUT(kind) ? signal : std::vector<float>(kBlockSize));
            audioInputs += LADSPA_IS_PORT_INPUT(kind) ? 1 : 0;
            descriptor->connect_port(handle, port, audio.back().data());
        }
        else
        {
            if (LADSPA_IS_PORT_INPUT(kind))
            {
                controls[port] = Default(descriptor->PortRangeHints[port]);
            }
            // Output controls are connected too, because the plug-in may write to them during run.
            descriptor->connect_port(handle, port, &controls[port]);
        }
    }
    // activate and deactivate are optional in LADSPA and may be null.
    if (descriptor->activate != nullptr)
    {
        descriptor->activate(handle);
    }
    for (auto _ : state)
    {
        descriptor->run(handle, kBlockSize);
        benchmark::ClobberMemory();
    }
    if (descriptor->deactivate != nullptr)
    {
        descriptor->deactivate(handle);
    }
    descriptor->cleanup(handle);
    // Counts a sample once per audio input; a plug-in without audio inputs counts as one channel,
    // which keeps the divisor above zero.
    const double samples = static_cast<double>(state.iterations()) * kBlockSize * (audioInputs > 0 ? audioInputs : 1);
    // The rate divides by elapsed seconds and the inversion flips it: 512000 samples in 0.00512 s
    // give 0.000512 / 0.00512 = 0.1, shown as 10 ns.
    state.counters["ns_per_sample"] =
        benchmark::Counter(samples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Their own stage counts: 12, 6 and 16; the mono phaser's rows at these counts are beside them.
BENCHMARK_CAPTURE(Peer, CAPS_PhaserII_12_stages, "PhaserII");
BENCHMARK_CAPTURE(Peer, SWH_lfoPhaser_6_stages, "lfoPhaser");
BENCHMARK_CAPTURE(Peer, SWH_fourByFourPole_16_stages, "fourByFourPole");

#else

void Peer(benchmark::State& state)
{
    state.SkipWithError("ladspa.h was not found when this benchmark was built (scripts/bench installs ladspa-sdk)");
}
BENCHMARK(Peer);

#endif

} // namespace
