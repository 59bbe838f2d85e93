/*
 * Exercises the host side of a VST3 connection without a real plug-in: the memory and file
 * streams, the host application object that makes messages and attribute lists, and the preset
 * file. The stream tests drive one object through a chain of calls, so an expectation depends on
 * the position that the calls before it left. The preset tests put a scripted plug-in part, which
 * records the state calls it gets, on both ends of a save and a load, and compare the saved bytes
 * with a layout written out by hand. Streams are made with new and ended through release, not
 * delete.
 */
#include "Platform/VST3/VST3.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

std::vector<char> Contents(const MemoryStream& stream)
{
    // Copies the whole buffer from its first byte, so the result does not depend on the stream's
    // position.
    return std::vector<char>(stream.getData(), stream.getData() + stream.getSize());
}

TEST(VST3MemoryStream, ReadsWritesAndSeeksWithinItsBuffer)
{
    auto* stream = new MemoryStream;
    char text[] = "abcdef";
    int32 count = -1;
    ASSERT_EQ(kResultOk, stream->write(text, 6, &count));
    EXPECT_EQ(6, count);
    int64 position = -1;
    // Past the end, a write leaves zeros in the gap.
    ASSERT_EQ(kResultOk, stream->seek(2, IBStream::kIBSeekEnd, &position));
    EXPECT_EQ(8, position);
    ASSERT_EQ(kResultOk, stream->write(text, 1, &count));
    EXPECT_EQ((std::vector<char>{'a', 'b', 'c', 'd', 'e', 'f', 0, 0, 'a'}), Contents(*stream));

    struct Seek
    {
        int64 offset;
        int32 mode;
        tresult result;
        int64 position;
    };
    // Each row starts where the row before it ended. The stream holds 9 bytes: set 3 gives 3, one
    // back gives 2, ten back would give -8 and is refused with the position still 2, and one
    // before the end gives 8. The last two rows, an unknown mode and a negative target, leave it
    // at 8, where the reads below begin.
    const Seek seeks[] = {{3, IBStream::kIBSeekSet, kResultOk, 3},   {-1, IBStream::kIBSeekCur, kResultOk, 2},
                          {-10, IBStream::kIBSeekCur, kInvalidArgument, 2}, {-1, IBStream::kIBSeekEnd, kResultOk, 8},
                          {0, 7, kInvalidArgument, 8},                  {-1, IBStream::kIBSeekSet, kInvalidArgument, 8}};
    for (const Seek& seek : seeks)
    {
        // The result pointer may be null, so the position is asked for through tell, which also
        // shows that a refused seek moved nothing.
        EXPECT_EQ(seek.result, stream->seek(seek.offset, seek.mode, nullptr)) << seek.offset << " " << seek.mode;
        stream->tell(&position);
        EXPECT_EQ(seek.position, position) << seek.offset << " " << seek.mode;
    }

    // A read at the end gives what is left, then nothing, and is still a success.
    char read[4] = {};
    ASSERT_EQ(kResultOk, stream->read(read, 4, &count));
    EXPECT_EQ(1, count);
    EXPECT_EQ('a', read[0]);
    ASSERT_EQ(kResultOk, stream->read(read, 4, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(kInvalidArgument, stream->read(read, -1, &count));
    EXPECT_EQ(kInvalidArgument, stream->write(nullptr, 1, &count));
    EXPECT_EQ(0u, stream->release());
}

TEST(VST3MemoryStream, CopiesTheBytesItIsMadeOver)
{
    char bytes[] = {1, 2, 3};
    auto* stream = new MemoryStream(bytes, 3);
    // Changing the source after construction separates a copy from a borrowed pointer: the first
    // byte read must still be 1.
    bytes[0] = 9;
    char read[3] = {};
    int32 count = 0;
    ASSERT_EQ(kResultOk, stream->read(read, 3, &count));
    EXPECT_EQ(3, count);
    EXPECT_EQ(1, read[0]);
    void* face = nullptr;
    // A successful query adds a reference for the caller, so it takes two releases to end the
    // stream: the first returns 1, the second 0.
    ASSERT_EQ(kResultOk, stream->queryInterface(IBStream::iid, &face));
    EXPECT_EQ(static_cast<IBStream*>(stream), face);
    EXPECT_EQ(1u, stream->release());
    EXPECT_EQ(0u, stream->release());
}

TEST(VST3FileStream, WorksOverItsFileUntilClosed)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    auto* stream = new FileStream(file);
    char text[] = "preset";
    int32 count = 0;
    ASSERT_EQ(kResultOk, stream->write(text, 6, &count));
    EXPECT_EQ(6, count);
    int64 position = 0;
    // The seek is also needed between the write and the read, because the C library does not allow
    // input directly after output on one FILE. From offset 1 only five of the six bytes are left,
    // so the read for 8 reports 5, and the zeroed buffer ends the text.
    ASSERT_EQ(kResultOk, stream->seek(1, IBStream::kIBSeekSet, &position));
    EXPECT_EQ(1, position);
    char read[8] = {};
    ASSERT_EQ(kResultOk, stream->read(read, 8, &count));
    EXPECT_EQ(5, count);
    EXPECT_STREQ("reset", read);

    // Only the first close finds a file to close. The stream object outlives its file: later calls
    // fail with kInternalError, and the failed read sets the count to 0 instead of leaving the 5
    // of the read before.
    EXPECT_TRUE(stream->closeFile());
    EXPECT_FALSE(stream->closeFile());
    EXPECT_EQ(kInternalError, stream->read(read, 1, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(kInternalError, stream->tell(&position));
    EXPECT_EQ(0u, stream->release());
}

TEST(VST3HostApplication, NamesItselfAndMakesMessagesAndAttributeLists)
{
    HostApplication host;
    String128 name{};
    ASSERT_EQ(kResultOk, host.getName(name));
    EXPECT_EQ("MvPlatform VST3 Host", ConvertUTF16ToUTF8(name));
    void* face = nullptr;
    ASSERT_EQ(kResultOk, host.queryInterface(IHostApplication::iid, &face));
    EXPECT_EQ(static_cast<IHostApplication*>(&host), face);
    // The owner's object: the plug-in's release does not end it.
    EXPECT_EQ(1u, host.release());

    // TUID is an array type and cannot be initialised from another array, so the ids are copied as
    // bytes.
    TUID messageId;
    std::memcpy(messageId, IMessage::iid, sizeof(TUID));
    TUID attributesId;
    std::memcpy(attributesId, IAttributeList::iid, sizeof(TUID));
    TUID componentId;
    std::memcpy(componentId, IComponent::iid, sizeof(TUID));
    ASSERT_EQ(kResultOk, host.createInstance(messageId, messageId, &face));
    auto* message = static_cast<IMessage*>(face);
    EXPECT_STREQ("", message->getMessageID());
    message->setMessageID("levels");
    EXPECT_STREQ("levels", message->getMessageID());

    // The list belongs to the message: it is used without a release of its own, and the message's
    // single release below still returns 0.
    IAttributeList* attributes = message->getAttributes();
    ASSERT_NE(nullptr, attributes);
    EXPECT_EQ(kResultOk, attributes->setInt("count", -3));
    EXPECT_EQ(kResultOk, attributes->setFloat("gain", 0.5));
    EXPECT_EQ(kResultOk, attributes->setString("label", u"Left"));
    // The zero in the middle shows that binary data is kept by its length and does not end at the
    // first zero.
    const char blob[] = {7, 0, 8};
    EXPECT_EQ(kResultOk, attributes->setBinary("blob", blob, 3));
    int64 integer = 0;
    EXPECT_EQ(kResultOk, attributes->getInt("count", integer));
    EXPECT_EQ(-3, integer);
    double number = 0.0;
    EXPECT_EQ(kResultOk, attributes->getFloat("gain", number));
    EXPECT_EQ(0.5, number);
    // Room for three units: two of the text and the zero.
    char16 text[8] = {'x', 'x', 'x', 'x'};
    // The size is given in bytes, not units. Cutting "Left" to "Le" still counts as success, and
    // the x units put in beforehand would show up in the result if the zero were not written.
    EXPECT_EQ(kResultOk, attributes->getString("label", text, 3 * sizeof(char16)));
    EXPECT_EQ(u"Le", std::u16string(text));
    const void* data = nullptr;
    uint32 size = 0;
    EXPECT_EQ(kResultOk, attributes->getBinary("blob", data, size));
    ASSERT_EQ(3u, size);
    EXPECT_EQ(0, std::memcmp(blob, data, 3));
    // A name of another kind, or an unknown one, is not there; setting a name again replaces its kind.
    EXPECT_EQ(kResultFalse, attributes->getFloat("count", number));
    EXPECT_EQ(kResultFalse, attributes->getInt("none", integer));
    EXPECT_EQ(kResultOk, attributes->setFloat("count", 2.0));
    EXPECT_EQ(kResultFalse, attributes->getInt("count", integer));
    EXPECT_EQ(kInvalidArgument, attributes->setInt(nullptr, 1));
    EXPECT_EQ(0u, message->release());

    ASSERT_EQ(kResultOk, host.createInstance(attributesId, attributesId, &face));
    EXPECT_EQ(0u, static_cast<IAttributeList*>(face)->release());
    // Starting from a pointer that is not null proves that the refused call itself sets the result
    // to null.
    face = &host;
    EXPECT_EQ(kNoInterface, host.createInstance(componentId, componentId, &face));
    EXPECT_EQ(nullptr, face);
    EXPECT_EQ(kNoInterface, host.createInstance(messageId, componentId, &face));
    EXPECT_EQ(nullptr, face);
}

// A plug-in part whose state is a text; a text starting with '!' is refused.
class CStateObject final : public IComponent, public IEditController
{
public:
    explicit CStateObject(std::string state) : m_State(std::move(state)) {}

    tresult queryInterface(const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }
    // The count is fixed at 1, so a release by the code under test cannot end these objects, which
    // live on the test's stack.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult initialize(FUnknown*) override { return kResultOk; }
    tresult terminate() override { return kResultOk; }
    tresult getControllerClassId(TUID) override { return kNotImplemented; }
    tresult setIoMode(IoMode) override { return kNotImplemented; }
    int32 getBusCount(MediaType, BusDirection) override { return 0; }
    tresult getBusInfo(MediaType, BusDirection, int32, BusInfo&) override { return kResultFalse; }
    tresult getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kResultFalse; }
    tresult activateBus(MediaType, BusDirection, int32, TBool) override { return kResultFalse; }
    tresult setActive(TBool) override { return kResultOk; }
    // One override serves both interfaces, so the same class can play the component or the
    // controller. The call is logged before the text is judged, so m_Calls holds refused states
    // too, while m_State changes only on acceptance.
    tresult setState(IBStream* state) override
    {
        std::string text = Read(state);
        m_Calls.push_back("setState " + text);
        if (!text.empty() && text[0] == '!')
        {
            return kResultFalse;
        }
        m_State = text;
        return kResultOk;
    }
    // The state "fail" reports failure without writing a byte. Other texts go out as bare
    // characters with neither length nor zero, so the preset's chunk has to carry the length.
    tresult getState(IBStream* state) override
    {
        int32 written = 0;
        return m_State == "fail" ? kResultFalse
                                 : state->write(m_State.data(), static_cast<int32>(m_State.size()), &written);
    }
    // Only logs the text: a controller's m_State comes from setState alone, which lets a test tell
    // the two calls apart.
    tresult setComponentState(IBStream* state) override
    {
        m_Calls.push_back("setComponentState " + Read(state));
        return kResultOk;
    }
    int32 getParameterCount() override { return 0; }
    tresult getParameterInfo(int32, ParameterInfo&) override { return kResultFalse; }
    tresult getParamStringByValue(ParamID, ParamValue, String128) override { return kResultFalse; }
    tresult getParamValueByString(ParamID, TChar*, ParamValue&) override { return kResultFalse; }
    ParamValue normalizedParamToPlain(ParamID, ParamValue value) override { return value; }
    ParamValue plainParamToNormalized(ParamID, ParamValue value) override { return value; }
    ParamValue getParamNormalized(ParamID) override { return 0.0; }
    tresult setParamNormalized(ParamID, ParamValue) override { return kResultFalse; }
    tresult setComponentHandler(IComponentHandler*) override { return kResultOk; }
    IPlugView* createView(FIDString) override { return nullptr; }

    std::string m_State;
    std::vector<std::string> m_Calls;

private:
    // Does a single read of at most 64 bytes, enough for the short texts used here. It takes
    // whatever the stream gives, so a load must hand over a stream that ends with the chunk, or
    // the bytes after it would land in m_State.
    static std::string Read(IBStream* stream)
    {
        char piece[64];
        int32 read = 0;
        stream->read(piece, sizeof piece, &read);
        return std::string(piece, static_cast<size_t>(read));
    }
};

constexpr TUID kClass = {'c', 'l', 'a', 's', 's', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

// Joins the parts by explicit sizes, because several of them contain zero bytes at which a string
// length would stop. Both lists are walked in step, so every part needs its size at the same
// place.
std::vector<char> Bytes(std::initializer_list<const char*> parts, std::initializer_list<size_t> sizes)
{
    std::vector<char> bytes;
    auto size = sizes.begin();
    for (const char* part : parts)
    {
        bytes.insert(bytes.end(), part, part + *size++);
    }
    return bytes;
}

TEST(VST3PresetFile, WritesItsOwnLayoutAndReadsItBack)
{
    CStateObject component("abc");
    CStateObject controller("wxyz");
    auto* stream = new MemoryStream;
    ASSERT_TRUE(PresetFile::savePreset(stream, kClass, &component, &controller));
    // Magic, version 1, the class id, two chunks: "Comp" of 3 bytes, "Cont" of 4, little-endian sizes.
    const std::vector<char> expected = Bytes({"MvP3", "\1\0\0\0", kClass, "\2\0\0\0", "Comp", "\3\0\0\0", "abc", "Cont",
                                              "\4\0\0\0", "wxyz"},
                                             {4, 4, 16, 4, 4, 4, 3, 4, 4, 4});
    EXPECT_EQ(expected, Contents(*stream));

    CStateObject otherComponent("old");
    CStateObject otherController("old");
    // Loading starts from the stream's current position, so it is set back to the first byte after
    // the save.
    stream->seek(0, IBStream::kIBSeekSet, nullptr);
    ASSERT_TRUE(PresetFile::loadPreset(stream, kClass, &otherComponent, &otherController));
    EXPECT_EQ("abc", otherComponent.m_State);
    EXPECT_EQ("wxyz", otherController.m_State);
    // The order matters: the controller first learns the component's state and then receives its
    // own.
    EXPECT_EQ((std::vector<std::string>{"setComponentState abc", "setState wxyz"}), otherController.m_Calls);

    // Without a controller there is only the component's chunk.
    auto* single = new MemoryStream;
    ASSERT_TRUE(PresetFile::savePreset(single, kClass, &component));
    // By the layout above these are 28 bytes up to and including the chunk count, 8 for the
    // chunk's name and size, and 3 for "abc": 39 in all.
    EXPECT_EQ(PresetFile::kHeaderSize + PresetFile::kChunkHeaderSize + 3, single->getSize());
    stream->release();
    single->release();
}

TEST(VST3PresetFile, FailingPlugInsWriteNothingAndRefusingOnesFailTheLoad)
{
    CStateObject failing("fail");
    CStateObject controller("c");
    auto* stream = new MemoryStream;
    EXPECT_FALSE(PresetFile::savePreset(stream, kClass, &failing, &controller));
    // Not even the header may be there, so the component's state has to be obtained before
    // anything is written. The empty stream then serves the next save.
    EXPECT_EQ(0, stream->getSize());
    // A controller that cannot give its state is saved without its chunk.
    CStateObject component("abc");
    ASSERT_TRUE(PresetFile::savePreset(stream, kClass, &component, &failing));
    EXPECT_EQ(PresetFile::kHeaderSize + PresetFile::kChunkHeaderSize + 3, stream->getSize());
    stream->release();

    // Saving this state works, because only setState looks at the '!'; the refusal comes with the
    // load.
    CStateObject refusing("!no");
    auto* refused = new MemoryStream;
    ASSERT_TRUE(PresetFile::savePreset(refused, kClass, &refusing));
    refused->seek(0, IBStream::kIBSeekSet, nullptr);
    CStateObject target("kept");
    CStateObject targetController("kept");
    EXPECT_FALSE(PresetFile::loadPreset(refused, kClass, &target, &targetController));
    EXPECT_EQ("kept", target.m_State);
    EXPECT_TRUE(targetController.m_Calls.empty()) << "a refused component state is not mirrored";
    refused->release();
}

} // namespace
