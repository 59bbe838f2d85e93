#include "Platform/VST3/VST3.h"

#include <gtest/gtest.h>

#include <string>

using namespace MvPlatform;

namespace
{

Event NoteOn(int16 pitch, int32 offset)
{
    Event event{};
    event.type = Event::kNoteOnEvent;
    event.sampleOffset = offset;
    event.noteOn.pitch = pitch;
    return event;
}

TEST(VST3EventList, KeepsEventsUpToItsRoomAndClearsWithoutLosingIt)
{
    auto* list = new EventList(2);
    Event first = NoteOn(60, 0);
    Event second = NoteOn(61, 5);
    Event third = NoteOn(62, 9);
    EXPECT_EQ(kResultOk, list->addEvent(first));
    EXPECT_EQ(kResultOk, list->addEvent(second));
    EXPECT_EQ(kOutOfMemory, list->addEvent(third));
    ASSERT_EQ(2, list->getEventCount());
    Event read{};
    ASSERT_EQ(kResultOk, list->getEvent(1, read));
    EXPECT_EQ(61, read.noteOn.pitch);
    EXPECT_EQ(5, read.sampleOffset);
    EXPECT_EQ(kInvalidArgument, list->getEvent(2, read));
    EXPECT_EQ(kInvalidArgument, list->getEvent(-1, read));

    list->clear();
    EXPECT_EQ(0, list->getEventCount());
    EXPECT_EQ(kResultOk, list->addEvent(third));
    EXPECT_EQ(2, list->getMaxSize());

    void* face = nullptr;
    ASSERT_EQ(kResultOk, list->queryInterface(IEventList::iid, &face));
    EXPECT_EQ(static_cast<IEventList*>(list), face);
    EXPECT_EQ(kNoInterface, list->queryInterface(IParameterChanges::iid, &face));
    EXPECT_EQ(nullptr, face);
    EXPECT_EQ(1u, list->release());
    EXPECT_EQ(0u, list->release());
}

TEST(VST3ParameterChanges, GivesOneQueuePerIdWithinItsRoom)
{
    auto* changes = new ParameterChanges(2);
    int32 index = -1;
    IParamValueQueue* a = changes->addParameterData(7, index);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(0, index);
    EXPECT_EQ(7u, a->getParameterId());
    EXPECT_EQ(a, changes->addParameterData(7, index));
    IParamValueQueue* b = changes->addParameterData(9, index);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(1, index);
    EXPECT_EQ(nullptr, changes->addParameterData(11, index));
    EXPECT_EQ(2, changes->getParameterCount());
    EXPECT_EQ(b, changes->getParameterData(1));
    EXPECT_EQ(nullptr, changes->getParameterData(2));

    int32 point = 0;
    a->addPoint(0, 0.5, point);
    changes->clearQueue();
    EXPECT_EQ(0, changes->getParameterCount());
    IParamValueQueue* again = changes->addParameterData(11, index);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(11u, again->getParameterId());
    EXPECT_EQ(0, again->getPointCount());
    changes->release();
}

TEST(VST3ParameterValueQueue, KeepsPointsInOffsetOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int32, double>> added;
        std::vector<std::pair<int32, double>> expected;
    };
    const Case cases[] = {
        {"in order", {{0, 0.1}, {5, 0.2}}, {{0, 0.1}, {5, 0.2}}},
        {"earlier inserted", {{5, 0.2}, {0, 0.1}}, {{0, 0.1}, {5, 0.2}}},
        {"same offset replaces", {{3, 0.1}, {3, 0.9}}, {{3, 0.9}}},
        {"full drops", {{0, 0.1}, {1, 0.2}, {2, 0.3}, {3, 0.4}}, {{0, 0.1}, {1, 0.2}, {2, 0.3}}},
    };
    for (const Case& c : cases)
    {
        ParameterValueQueue queue(3);
        int32 index = 0;
        for (const auto& [offset, value] : c.added)
        {
            queue.addPoint(offset, value, index);
        }
        ASSERT_EQ(static_cast<int32>(c.expected.size()), queue.getPointCount()) << c.name;
        for (int32 i = 0; i < queue.getPointCount(); ++i)
        {
            int32 offset = -1;
            double value = -1.0;
            ASSERT_EQ(kResultOk, queue.getPoint(i, offset, value)) << c.name;
            EXPECT_EQ(c.expected[size_t(i)].first, offset) << c.name;
            EXPECT_EQ(c.expected[size_t(i)].second, value) << c.name;
        }
    }
    ParameterValueQueue full(1);
    int32 index = 0;
    full.addPoint(0, 0.0, index);
    EXPECT_EQ(kOutOfMemory, full.addPoint(4, 1.0, index));
}

TEST(VST3UTF16, ConvertsBothWaysAndReplacesMalformedText)
{
    struct Case
    {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {"ascii", u"Gain L", "Gain L"},
        {"two and three bytes", u"\u00e9\u20ac", "\xc3\xa9\xe2\x82\xac"},
        {"surrogate pair", u"\U0001F3B9", "\xf0\x9f\x8e\xb9"},
        {"empty", u"", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.utf8, ConvertUTF16ToUTF8(c.utf16.c_str())) << c.name;
        EXPECT_EQ(c.utf16, ConvertUTF8ToUTF16(c.utf8.c_str())) << c.name;
    }
    const char16 lone[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ("a\xef\xbf\xbd"
              "b",
              ConvertUTF16ToUTF8(lone));
    EXPECT_EQ(u"\uFFFDz", ConvertUTF8ToUTF16("\xc3z"));
    EXPECT_EQ(u"\uFFFD", ConvertUTF8ToUTF16("\xc0\x80"));
    EXPECT_EQ("", ConvertUTF16ToUTF8(nullptr));
    EXPECT_EQ(u"", ConvertUTF8ToUTF16(nullptr));

    // Stops at the length given even without a zero.
    const char16 unterminated[3] = {u'a', u'b', u'c'};
    EXPECT_EQ("ab", ConvertUTF16ToUTF8(unterminated, 2));
}

TEST(VST3UTF16, FillsAString128WithAtMost127UnitsAndNeverSplitsAPair)
{
    String128 out;
    ConvertUTF8ToUTF16(std::string(200, 'x').c_str(), out, 128);
    EXPECT_EQ(std::u16string(127, u'x'), std::u16string(out));

    std::string text(126, 'y');
    text += "\xf0\x9f\x8e\xb9";
    ConvertUTF8ToUTF16(text.c_str(), out, 128);
    EXPECT_EQ(std::u16string(126, u'y'), std::u16string(out));

    char16 untouched[1] = {u'q'};
    ConvertUTF8ToUTF16("abc", untouched, 0);
    EXPECT_EQ(u'q', untouched[0]);
}

TEST(VST3Records, ArrangementsAndFlagsHoldTheirValues)
{
    EXPECT_EQ(1, SpeakerArr::getChannelCount(SpeakerArr::kMono));
    EXPECT_EQ(2, SpeakerArr::getChannelCount(SpeakerArr::kStereo));
    EXPECT_EQ(0x3Fu, SpeakerArr::k51);
    EXPECT_EQ(0x80000u, SpeakerArr::kMono);
    EXPECT_EQ(0x1, ParameterInfo::kCanAutomate);
    EXPECT_EQ(0x8000, ParameterInfo::kIsProgramChange);
    EXPECT_EQ(0x10000, ParameterInfo::kIsBypass);
    EXPECT_EQ(0x2E00u, ProcessContext::kTempoValid | ProcessContext::kTimeSigValid |
                           ProcessContext::kProjectTimeMusicValid | ProcessContext::kBarPositionValid);
    EXPECT_EQ(0, kResultOk);
    EXPECT_STREQ("MvVST3ModuleIdentity", kVST3ModuleIdentityName);
    EXPECT_FALSE(IidEqual(IComponentHandler::iid, IComponentHandler2::iid));
}

} // namespace
