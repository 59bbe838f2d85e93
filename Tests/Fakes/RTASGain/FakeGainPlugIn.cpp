// A tiny plug-in image built on the kit alone: a gain effect with a master bypass, three controls,
// MIDI in and out, and a state chunk holding an XML text with the root "Preset". The host program's
// tests load it as they would a deliverable. Built twice: a stereo image and, with FAKE_GAIN_MONO, a
// mono one whose third control has another name, kept in a static of the image so that two images
// loaded side by side show whether their statics stay apart.
//
// MIDI: CC 7 on any channel sets the gain (0 .. 127 over -20 .. +20 dB) and reports it to the host as
// an automated change; every note-on is sent back out unchanged.

#include "Platform/RTASKit/RTASKit.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace MvPlatform;

namespace
{

constexpr uint32_t kManufacturerCode = 0x666B6175u; // 'fkau'
constexpr const char* kStateChunkName = "Fake Audio Plugin State";
// The state text starts right after the chunk header. A chunk's fSize counts the header, the text
// and its terminator, so a text of 60 characters needs kChunkTextOffset + 61 bytes.
constexpr int32_t kChunkTextOffset = static_cast<int32_t>(sizeof(SFicPlugInChunk));
constexpr double kMinimumGain = -20.0;
constexpr double kMaximumGain = 20.0;

#ifdef FAKE_GAIN_MONO
constexpr uint32_t kTypeCode = 0x666B6D6Fu; // 'fkmo'
constexpr int32_t kStemFormat = 0;
constexpr const char* kTypeNames = "Fake Gain M\nFkGain\nFkGn";
constexpr const char* kThirdControlName = "Phase";
#else
constexpr uint32_t kTypeCode = 0x666B7374u; // 'fkst'
constexpr int32_t kStemFormat = 1;
constexpr const char* kTypeNames = "Fake Gain\nFkGain\nFkGn";
constexpr const char* kThirdControlName = "Spread";
#endif

// Set from the image's static initialisation; another image has its own copy.
std::string thirdControlName;
// Must stay below thirdControlName: statics of one source file are constructed in the order they
// are defined, and this constructor assigns to that string, which has to exist by then.
const struct CNameInitializer
{
    CNameInitializer() { thirdControlName = kThirdControlName; }
} nameInitializer;

// A control over a value of minimum .. maximum with a unit; the host value maps the range linearly.
class CRangeControl : public CPluginControl
{
public:
    // Calls StoreValue and not SetValue, so building the control leaves the target alone;
    // CreateControls passes the target's current value in, and the two agree from the start.
    CRangeControl(const char* name, double minimum, double maximum, double value, const char* format,
                  std::atomic<double>& target)
        : CPluginControl(0, name, 0, true), m_minimum(minimum), m_maximum(maximum), m_format(format),
          m_target(target)
    {
        StoreValue(ToHost(value));
    }

    // For the gain control's range of -20 to +20, a value of 10 dB becomes (10 + 20) / 40 = 0.75
    // before it is turned into a host value. FromHost takes the same steps backwards.
    int32_t ToHost(double value) const
    {
        return NormalizedToHostValue((value - m_minimum) / (m_maximum - m_minimum));
    }
    double FromHost(int32_t value) const
    {
        return m_minimum + HostValueToNormalized(value) * (m_maximum - m_minimum);
    }

    // Keeps the host's integer for display and automation and passes the converted value on to the
    // atomic that the process reads.
    void SetValue(int32_t value) override
    {
        StoreValue(value);
        m_target.store(FromHost(value));
    }
    // Reads the leading number and ignores what follows, so "6.5 dB" gives 6.5. Numbers beyond the
    // range are clamped ("100" on the gain control gives +20), and a text without a number leaves
    // the current value as it is.
    int32_t GetValueFromText(const char* text) const override
    {
        char* end = nullptr;
        const double value = text == nullptr ? 0.0 : std::strtod(text, &end);
        if (text == nullptr || end == text)
            return GetValue();
        return ToHost(value < m_minimum ? m_minimum : (value > m_maximum ? m_maximum : value));
    }
    void GetValueString(char* text, int32_t maxChars, int32_t value) const override
    {
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), m_format, FromHost(value));
        CopyControlText(text, maxChars, buffer);
    }

private:
    double m_minimum;
    double m_maximum;
    const char* m_format;
    // Refers to a member of the owning process, which is also written by the MIDI and chunk code
    // there.
    std::atomic<double>& m_target;
};

// Two states shown as "Normal" and "Inverted".
class CPolarityControl : public CPluginControl
{
public:
    explicit CPolarityControl(std::atomic<bool>& target)
        : CPluginControl(0, "Polarity\nPol", INT32_MIN, true), m_target(target)
    {
    }

    void SetValue(int32_t value) override
    {
        StoreValue(value);
        // The upper half of the host range means inverted; 0 and INT32_MIN both count as normal.
        m_target.store(value > 0);
    }
    int32_t GetNumSteps() const override { return 2; }
    bool IsContinuous() const override { return false; }
    int32_t GetValueFromText(const char* text) const override
    {
        // The match is exact, including case. A null or unknown text returns the current value, so
        // it changes nothing.
        if (text != nullptr && std::strcmp(text, "Inverted") == 0)
            return INT32_MAX;
        if (text != nullptr && std::strcmp(text, "Normal") == 0)
            return INT32_MIN;
        return GetValue();
    }
    void GetValueString(char* text, int32_t maxChars, int32_t value) const override
    {
        CopyControlText(text, maxChars, value > 0 ? "Inverted" : "Normal");
    }

private:
    std::atomic<bool>& m_target;
};

// The three atomics hold the effect's real state. Controls, MIDI and state chunks write to them,
// and Render and StateText read from them, so no path has to ask the controls for a value.
class CFakeGainProcess : public CEffectProcessMIDI, public CEffectProcessRTAS
{
public:
    CFakeGainProcess()
        : m_gain(0.0), m_inverted(false), m_third(0.0), m_gainControl(nullptr), m_inputNode(nullptr),
          m_outputNode(nullptr), m_timeService(nullptr), m_receiveBuffer{}
    {
        AddChunk(kManufacturerCode, kStateChunkName, kKitChunkValue);
    }

    ~CFakeGainProcess() override
    {
        // MIDI was opened if a node exists. The connection is closed first and the nodes that were
        // registered on it are deleted afterwards.
        if (m_inputNode != nullptr || m_outputNode != nullptr)
            CloseMIDI();
        delete m_inputNode;
        delete m_outputNode;
        delete m_timeService;
    }

    // The order of the AddControl calls fixes the control numbers: bypass 1, gain 2, polarity 3,
    // third control 4. UpdateControlValue, HandleMIDI and SyncControls use these numbers directly,
    // and SyncControls casts 2 and 4 to CRangeControl, so a new control belongs at the end.
    void CreateControls() override
    {
        const int32_t bypass = AddControl(new CPluginControl_OnOff(0x62797061u, "Bypass\nByp", false, true));
        DefineMasterBypassControlIndex(bypass);
        m_gainControl =
            new CRangeControl("Gain", kMinimumGain, kMaximumGain, m_gain.load(), "%+.1f dB", m_gain);
        AddControl(m_gainControl);
        AddControl(new CPolarityControl(m_inverted));
        AddControl(
            new CRangeControl(thirdControlName.c_str(), 0.0, 100.0, m_third.load(), "%.0f %%", m_third));
        // A second call finds the input node and does not open MIDI again. If opening fails, the
        // nodes stay null, HandleMIDI returns early and the audio runs without MIDI.
        if (m_inputNode == nullptr && OpenMIDI() == kRTASNoError)
        {
            m_inputNode =
                new CEffectMIDIOtherBufferedNode(GetMIDIConnection(), 8192, 0, "Fake Gain", m_receiveBuffer);
            m_inputNode->Register(0xFFFF, 1);
            m_outputNode = new CEffectMIDIRTASBufferedOutputNode(GetMIDIConnection(), "Fake Gain Out", 8192);
            m_outputNode->Register(0xFFFF);
            m_timeService = new CTimeServiceHolder(GetMIDIConnection());
        }
    }

    void UpdateControlValue(int32_t control, int32_t value) override
    {
        if (control == 1)
            SetMasterBypass(value > 0);
        CEffectProcess::UpdateControlValue(control, value);
    }

    void Render(float** inputs, float** outputs, int32_t samples) override
    {
        // MIDI comes first, so a CC 7 anywhere in this block already sets the gain for all of its
        // samples.
        HandleMIDI(samples);
        // The state is read once per block. +20 dB gives a factor of 10, -20 dB gives 0.1, and
        // inverted polarity makes the factor negative.
        const float gain =
            static_cast<float>(std::pow(10.0, m_gain.load() / 20.0)) * (m_inverted.load() ? -1.0f : 1.0f);
        // Bypass skips both gain and polarity. An output channel without a matching input is
        // filled with silence in either case.
        const bool bypassed = GetMasterBypass();
        for (int32_t channel = 0; channel < GetNumOutputChannels(); ++channel)
        {
            const float* in = channel < GetNumInputChannels() ? inputs[channel] : nullptr;
            for (int32_t i = 0; i < samples; ++i)
            {
                const float sample = in == nullptr ? 0.0f : in[i];
                outputs[channel][i] = bypassed ? sample : sample * gain;
            }
        }
    }

    int32_t QueryChunkSize(uint32_t type, int32_t* size) override
    {
        if (type != kManufacturerCode)
            return CEffectProcess::QueryChunkSize(type, size);
        *size = static_cast<int32_t>(StateText().size()) + kChunkTextOffset + 1;
        return kRTASNoError;
    }

    int32_t WriteChunk(uint32_t type, SFicPlugInChunk* chunk) override
    {
        if (type != kManufacturerCode)
            return CEffectProcess::WriteChunk(type, chunk);
        std::string text = StateText();
        // The state may have changed since the host asked for the size: a gain of "0" that became
        // "0.10000000000000001" makes the text longer. A text that no longer fits is replaced by
        // an empty one, not cut in the middle.
        if (chunk->fSize < static_cast<int32_t>(text.size()) + kChunkTextOffset + 1)
            text.clear();
        std::memcpy(chunk->Data(), text.c_str(), text.size() + 1);
        chunk->fSize = static_cast<int32_t>(text.size()) + kChunkTextOffset + 1;
        return kRTASNoError;
    }

    int32_t ReadChunk(uint32_t type, SFicPlugInChunk* chunk) override
    {
        if (type == kManufacturerCode && chunk->fSize > kChunkTextOffset)
        {
            // The length is bounded by the chunk's size, so a text without a terminator is not
            // read past its end.
            const std::string text(
                chunk->Data(), strnlen(chunk->Data(), static_cast<size_t>(chunk->fSize - kChunkTextOffset)));
            double gain = 0.0;
            int inverted = 0;
            double third = 0.0;
            // All three values must be found before the first one is stored, so a text that does
            // not parse leaves the state as it was.
            if (std::sscanf(text.c_str(), "<Preset Gain=\"%lf\" Polarity=\"%d\" Third=\"%lf\"", &gain,
                            &inverted, &third) == 3)
            {
                m_gain.store(gain);
                m_inverted.store(inverted != 0);
                m_third.store(third);
                SyncControls();
            }
        }
        return CEffectProcess::ReadChunk(type, chunk);
    }

    int32_t CompareChunk(SFicPlugInChunk* chunk, bool* equal) override
    {
        // The base class supplies the return code; for this effect's own chunk its verdict is then
        // replaced by a byte comparison with the text the current state would write, terminator
        // included.
        const int32_t result = CEffectProcess::CompareChunk(chunk, equal);
        if (chunk->fChunkID == kManufacturerCode && chunk->fSize > kChunkTextOffset)
        {
            const std::string text = StateText();
            *equal = chunk->fSize == static_cast<int32_t>(text.size()) + kChunkTextOffset + 1 &&
                     std::memcmp(chunk->Data(), text.c_str(), text.size() + 1) == 0;
        }
        return result;
    }

private:
    std::string StateText() const
    {
        char text[160];
        // Seventeen significant digits let a double be read back to the same value. The longest
        // possible text is 87 characters: 38 fixed, 24 for each double and 1 for the polarity, so
        // the buffer holds it whole.
        std::snprintf(text, sizeof(text), "<Preset Gain=\"%.17g\" Polarity=\"%d\" Third=\"%.17g\"/>",
                      m_gain.load(), m_inverted.load() ? 1 : 0, m_third.load());
        return text;
    }

    // Brings the controls' host values to the state just read, when the controls exist.
    void SyncControls()
    {
        // Before CreateControls has run there is nothing to bring up to date, and the state stays
        // in the atomics.
        if (GetNumControls() < 4)
            return;
        auto* gain = static_cast<CRangeControl*>(GetControl(2));
        gain->SetValue(gain->ToHost(m_gain.load()));
        GetControl(3)->SetValue(m_inverted.load() ? INT32_MAX : INT32_MIN);
        auto* third = static_cast<CRangeControl*>(GetControl(4));
        third->SetValue(third->ToHost(m_third.load()));
    }

    void HandleMIDI(int32_t samples)
    {
        const SRenderContext* context = GetRenderContext();
        if (m_inputNode == nullptr || context == nullptr)
            return;
        // The stream belongs to the render context and can differ from one call to the next, so
        // the node is pointed at the current one before events are fetched.
        if (m_inputNode->GetMIDIStream() != context->fMIDIStream)
            m_inputNode->SetMIDIStream(context->fMIDIStream);
        int32_t count = 0;
        if (m_inputNode->ReceiveEvents(context->fMIDITimeBase, samples, &count) != kRTASNoError)
            return;
        for (int32_t i = 0; i < count; ++i)
        {
            const SMIDIPacket& packet = m_receiveBuffer[i];
            // Drops the channel from the status byte, which makes the tests below match on all
            // sixteen channels.
            const uint8_t status = packet.data[0] & 0xF0;
            if (packet.length == 3 && status == 0xB0 && packet.data[1] == 7 && m_gainControl != nullptr)
            {
                // The controller's 0 .. 127 spans the gain range: 0 gives -20 dB, 127 gives +20
                // dB, and 64 gives -20 + 40 * 64 / 127, about +0.16 dB.
                const double gain = kMinimumGain + (kMaximumGain - kMinimumGain) * packet.data[2] / 127.0;
                m_gain.store(gain);
                // The atomic is already set, so the sound does not wait for this call, which tells
                // the host about the move under the gain's control number.
                SetControlValue(2, m_gainControl->ToHost(gain));
            }
            else if (packet.length == 3 && status == 0x90 && m_outputNode != nullptr)
                m_outputNode->SendPacket(packet);
        }
    }

    std::atomic<double> m_gain;
    std::atomic<bool> m_inverted;
    std::atomic<double> m_third;
    CRangeControl* m_gainControl;
    CEffectMIDIOtherBufferedNode* m_inputNode;
    CEffectMIDIRTASBufferedOutputNode* m_outputNode;
    CTimeServiceHolder* m_timeService;
    // Handed to the input node when that is made; HandleMIDI reads the packets here after
    // ReceiveEvents has reported their count.
    SMIDIPacket m_receiveBuffer[kMIDIReceiveBufferPackets];
};

CEffectProcess* CreateFakeGainProcess()
{
    return new CFakeGainProcess();
}

class CFakeGainGroup : public CEffectGroupMIDI
{
public:
    CFakeGainGroup()
    {
        DefineManufacturerNamesAndID("Fake Audio", kManufacturerCode);
        DefinePlugInNamesAndVersion(kTypeNames, 1);
    }

    void DeclareEffectTypes() override
    {
        auto* type = new CEffectTypeRTAS(0, kTypeCode, 32);
        type->DefineTypeNames(kTypeNames);
        type->DefineTypeValue(6);
        type->AddOption(8);
        type->DefineFactory(&CreateFakeGainProcess);
        type->DefineStemFormats(kStemFormat, kStemFormat, 0);
        AddEffectType(type);
    }
};

} // namespace

namespace MvPlatform
{

CEffectGroupMIDI* CreateProductProcessGroup()
{
    // FAKE_GAIN_NO_GROUP builds an image whose product gives no group.
#ifdef FAKE_GAIN_NO_GROUP
    return nullptr;
#else
    // Each call makes a new group and leaves it to the caller.
    return new CFakeGainGroup();
#endif
}

} // namespace MvPlatform
