#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"

#include "FakeProduct.h"
#include "KitInstanceHarness.h"

#include "Morvane/Audio/Plugin/ProductDefinition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using MvPlatform::SFicPlugInChunk;

constexpr std::uint32_t kStateType = Morvane::Audio::Plugin::FourCharCode("qdxt");
constexpr int32_t kHeader = 56;
constexpr unsigned char kUnwritten = 0x5A;

// A chunk record of exactly the bytes the host allocated, so that the sanitizer catches any access
// past them; the bytes start out as kUnwritten.
class CChunk
{
public:
    explicit CChunk(int32_t capacity)
        : m_Bytes(new unsigned char[static_cast<size_t>(capacity)]), m_Capacity(capacity)
    {
        std::memset(m_Bytes.get(), kUnwritten, static_cast<size_t>(capacity));
        Get()->fSize = capacity;
        Get()->fChunkID = kStateType;
    }
    // A copy of the other's used bytes, in a record of exactly that size.
    static CChunk CopyOf(const CChunk& other)
    {
        CChunk copy(other.Get()->fSize);
        std::memcpy(copy.m_Bytes.get(), other.m_Bytes.get(), static_cast<size_t>(other.Get()->fSize));
        return copy;
    }

    SFicPlugInChunk* Get() const { return reinterpret_cast<SFicPlugInChunk*>(m_Bytes.get()); }
    unsigned char Byte(int32_t index) const { return m_Bytes[static_cast<size_t>(index)]; }
    void SetByte(int32_t index, unsigned char value) { m_Bytes[static_cast<size_t>(index)] = value; }
    std::string Text() const { return std::string(Get()->Data()); }

private:
    std::unique_ptr<unsigned char[]> m_Bytes;
    int32_t m_Capacity;
};

// An effect process over the stereo phaser in a kit instance at 48 kHz, driven through the host's chunk
// calls.
class CRTASEffectProcessChunkTest : public ::testing::Test
{
protected:
    CRTASEffectProcessChunkTest() : m_Process(new CRTASEffectProcess()), m_Harness(m_Process)
    {
        m_Harness.Instance().Initialize(48000, 512);
    }

    MvPlatform::CKitInstance& Host() { return m_Harness.Instance(); }

    // A size query and the write of a record of that size, as a host saves a project.
    CChunk Save(uint32_t type = kStateType)
    {
        int32_t size = 0;
        EXPECT_EQ(0, Host().QueryChunkSize(type, &size));
        CChunk chunk(size);
        EXPECT_EQ(0, Host().WriteChunk(type, chunk.Get()));
        return chunk;
    }

    bool Compare(const CChunk& chunk)
    {
        bool equal = false;
        EXPECT_EQ(0, Host().CompareChunk(chunk.Get()->fChunkID, chunk.Get(), &equal));
        return equal;
    }

    int32_t ControlNumber(const char* name)
    {
        for (int32_t control = 1; control <= Host().GetControlCount(); ++control)
        {
            char buffer[64] = {};
            Host().GetControlName(control, buffer, 31);
            if (std::strcmp(buffer, name) == 0)
                return control;
        }
        ADD_FAILURE() << "no control " << name;
        return 0;
    }

    void SetControl(const char* name, const char* text)
    {
        const int32_t control = ControlNumber(name);
        int32_t value = 0;
        ASSERT_EQ(0, Host().GetControlValueFromText(control, text, &value));
        ASSERT_EQ(0, Host().SetControlValue(control, value));
    }

    double StagesValue()
    {
        return m_Process->GetInputAdapters().GetAdapter(ControlNumber("Stages") - 1).GetValue();
    }

    CFakeProductScope m_Product;
    // Owned by the harness.
    CRTASEffectProcess* m_Process;
    CKitInstanceHarness m_Harness;
};

TEST_F(CRTASEffectProcessChunkTest, TheWriteFillsExactlyTheSizeTheQueryMeasured)
{
    int32_t size = 0;
    ASSERT_EQ(0, Host().QueryChunkSize(kStateType, &size));
    CChunk chunk(size);
    ASSERT_EQ(0, Host().WriteChunk(kStateType, chunk.Get()));

    EXPECT_EQ(size, chunk.Get()->fSize);
    EXPECT_EQ(0, chunk.Byte(size - 1));
    EXPECT_EQ(static_cast<size_t>(size - kHeader - 1), chunk.Text().size());
    EXPECT_NE(std::string::npos, chunk.Text().find("<Preset"));
    EXPECT_EQ(kStateType, chunk.Get()->fChunkID);
}

TEST_F(CRTASEffectProcessChunkTest, TheMeasuredTextIsWrittenEvenWhenTheStateChangesInBetween)
{
    const CChunk before = Save();

    int32_t size = 0;
    ASSERT_EQ(0, Host().QueryChunkSize(kStateType, &size));
    SetControl("Stages", "12");
    CChunk written(size);
    ASSERT_EQ(0, Host().WriteChunk(kStateType, written.Get()));
    EXPECT_EQ(before.Text(), written.Text());

    // The write emptied the cache: a second write makes a fresh text, with the change.
    CChunk again(size + 4096);
    ASSERT_EQ(0, Host().WriteChunk(kStateType, again.Get()));
    EXPECT_NE(before.Text(), again.Text());
    EXPECT_EQ(static_cast<int32_t>(again.Text().size()) + kHeader + 1, again.Get()->fSize);
}

TEST_F(CRTASEffectProcessChunkTest, AWriteWithoutAQueryNeverPassesTheRecordTheHostAllocated)
{
    // Too small for the state: an empty text, which a read ignores, and nothing after its zero.
    CChunk small(kHeader + 40);
    ASSERT_EQ(0, Host().WriteChunk(kStateType, small.Get()));
    EXPECT_EQ(kHeader + 1, small.Get()->fSize);
    EXPECT_EQ(0, small.Byte(kHeader));
    EXPECT_EQ(kUnwritten, small.Byte(kHeader + 1));

    const CChunk saved = Save();
    SetControl("Stages", "12");
    ASSERT_EQ(0, Host().ReadChunk(kStateType, small.Get()));
    EXPECT_NEAR(12.0, StagesValue(), 1e-6);

    // With room enough, the whole state.
    CChunk large(saved.Get()->fSize + 4096);
    ASSERT_EQ(0, Host().WriteChunk(kStateType, large.Get()));
    EXPECT_NE(std::string::npos, large.Text().find("<Preset"));
}

TEST_F(CRTASEffectProcessChunkTest, CompareTellsWhetherTheStoredChunkHoldsTheCurrentSettings)
{
    const CChunk saved = Save();
    EXPECT_TRUE(Compare(saved));

    SetControl("Stages", "12");
    EXPECT_FALSE(Compare(saved));

    // Without its terminating zero the stored text is never read, let alone past the chunk.
    CChunk unterminated = CChunk::CopyOf(saved);
    unterminated.SetByte(saved.Get()->fSize - 1, 'x');
    EXPECT_FALSE(Compare(unterminated));

    CChunk headerOnly(kHeader);
    EXPECT_FALSE(Compare(headerOnly));
}

TEST_F(CRTASEffectProcessChunkTest, ReadingAChunkRestoresTheSettings)
{
    const CChunk saved = Save();
    SetControl("Stages", "12");
    ASSERT_NEAR(12.0, StagesValue(), 1e-6);
    ASSERT_EQ(0, Host().ReadChunk(kStateType, saved.Get()));
    EXPECT_NEAR(4.0, StagesValue(), 1e-6);
    EXPECT_TRUE(Compare(saved));
}

TEST_F(CRTASEffectProcessChunkTest, AChunkWithoutAReadableTextLeavesTheSettingsAlone)
{
    SetControl("Stages", "12");
    const CChunk current = Save();

    CChunk headerOnly(kHeader);
    EXPECT_EQ(0, Host().ReadChunk(kStateType, headerOnly.Get()));

    const char garbage[] = "<Preset version=";
    CChunk damaged(kHeader + static_cast<int32_t>(sizeof(garbage)));
    std::memcpy(damaged.Get()->Data(), garbage, sizeof(garbage));
    EXPECT_EQ(0, Host().ReadChunk(kStateType, damaged.Get()));

    // A text that runs to the end of the chunk without a zero is read only up to the chunk's end.
    CChunk unterminated(kHeader + 8);
    std::memcpy(unterminated.Get()->Data(), "<Preset>", 8);
    EXPECT_EQ(0, Host().ReadChunk(kStateType, unterminated.Get()));

    EXPECT_NEAR(12.0, StagesValue(), 1e-6);
    EXPECT_TRUE(Compare(current));
}

TEST_F(CRTASEffectProcessChunkTest, TheKitKeepsItsOwnChunk)
{
    const uint32_t controlsType = MvPlatform::kCompleteControlsChunkType;
    const CChunk controls = Save(controlsType);
    // The kit's chunk holds a count and a pair per control, the master bypass left out.
    EXPECT_EQ(kHeader + 4 + 8 * (Host().GetControlCount() - 1), controls.Get()->fSize);
    EXPECT_TRUE(Compare(controls));

    SetControl("Stages", "12");
    EXPECT_FALSE(Compare(controls));
    ASSERT_EQ(0, Host().ReadChunk(controlsType, controls.Get()));
    EXPECT_NEAR(4.0, StagesValue(), 1e-6);
    EXPECT_TRUE(Compare(controls));
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
