/*
 * Checks the helpers that choose, measure, store and load the I/O configurations a process info
 * offers. Layouts are mostly compared as one text from Describe or DescribeAll, so channels,
 * busses and the default index are checked together. For loading, Save or Record makes a text with
 * an "io" object, and Load reads it into a process info that already holds values, which shows
 * what a failed or partial read leaves alone. Records come in two forms: the main configuration's
 * own fields, or a list of alternatives with a default index.
 */
#include "Morvane/Audio/DSP/ProcessInfoUtils.h"

#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"

#include "Audio/DSP/IOConfigurationDescription.h"
#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Morvane::Audio::DSP;
using namespace Morvane::Audio::DSP::ProcessInfoUtils;
using Morvane::Serialization::CXmlDataObject;
using Morvane::Serialization::IReadDataStream;
using Morvane::Serialization::ISerialize;
using Morvane::Serialization::IWriteDataStream;
using Morvane::Tests::Describe;
using Morvane::Tests::DescribeAll;

namespace
{

// A configuration of plain channels without declared busses.
CIOConfiguration Plain(int inputs, int outputs, const char* name = nullptr)
{
    CIOConfiguration configuration(inputs, outputs, name);
    // The constructor declares a bus of its own where there are channels, as the "Input 0+3" of
    // CProcessInfo(3, 3) further down shows. Emptying both lists leaves channels that no declared
    // bus covers.
    configuration.GetInputBusses().GetVector().Resize(0, true);
    configuration.GetOutputBusses().GetVector().Resize(0, true);
    return configuration;
}

// The inputs should divide evenly by the bus count, since the division drops a remainder and the
// leftover channels would belong to no bus. Two inputs on two busses give 0+1 and 1+1.
CIOConfiguration WithEqualInputBusses(int inputs, int outputs, int bussesCount)
{
    CIOConfiguration configuration = Plain(inputs, outputs);
    configuration.GetInputBusses().GetVector().Resize(bussesCount, true);
    for (int index = 0; index < bussesCount; ++index)
    {
        // Multiplied before dividing, so the start is rounded once, from the full product.
        configuration.GetInputBusses().GetVector()[index].SetFirstChannel(index * inputs / bussesCount);
        configuration.GetInputBusses().GetVector()[index].SetChannelsCount(inputs / bussesCount);
    }
    return configuration;
}

// A default index of -1 names the main configuration and not an alternative.
CProcessInfo MakeProcessInfo(const CIOConfiguration& main, std::vector<CIOConfiguration> alternatives,
                             int defaultIndex = -1)
{
    return CProcessInfo(main, static_cast<int>(alternatives.size()), alternatives.data(), defaultIndex);
}

using CWriteFunction = Morvane::Tests::CFunctionSerializer;
using CTestXml = Morvane::Tests::CTestXmlDataObject;

std::string SaveText(const CXmlDataObject& xml)
{
    // SaveToString hands over an array that this function has to release with delete[], so the
    // text is copied into a string first.
    char* text = nullptr;
    EXPECT_TRUE(xml.SaveToString(text));
    const std::string saved(text);
    delete[] text;
    return saved;
}

std::string Save(const IProcessInfo& info)
{
    CXmlDataObject xml("state", CXmlDataObject::kAttributeLayout);
    EXPECT_TRUE(WriteProcessInfo(xml, "io", info));
    return SaveText(xml);
}

// A hand-written record under "io".
std::string Record(std::function<bool(IWriteDataStream&)> write)
{
    // The expectation on WriteObject also shows that the writer itself succeeded, so a later
    // failed load is not caused by a half-written record.
    CXmlDataObject xml("state", CXmlDataObject::kAttributeLayout);
    EXPECT_TRUE(xml.WriteObject("io", CWriteFunction(std::move(write))));
    return SaveText(xml);
}

// Parsing is expected to succeed apart from the returned result. A false result therefore means
// that ReadProcessInfo refused the values, not that the text was malformed. The caller fills info
// beforehand to see what survives.
bool Load(const std::string& text, CProcessInfo& info, bool incremental = false)
{
    CTestXml xml(incremental);
    EXPECT_TRUE(xml.LoadFromString(text.c_str(), CXmlDataObject::kTerminatedText));
    return ReadProcessInfo(xml, "io", info);
}

// A hand-written configuration body: "name", "inputs", "outputs", one input bus "Input" and one
// output bus "Output"; a negative bus list count is left out.
struct StoredBody
{
    // The defaults describe the same layout as CProcessInfo(3, 3). A test that changes one field
    // thus knows that whatever else is read leaves such a target as it was.
    const char* name = "Main";
    int inputs = 3;
    int outputs = 3;
    int inputBussesCount = 1;
    int inputBusChannels = 3;
    int outputBusChannels = 3;
};

// Stores a name and a number of channels but no first channel, like the bus records that
// WriteProcessInfo makes.
bool WriteBus(IWriteDataStream& list, const char* field, const char* name, int channels)
{
    return list.WriteObject(
        field,
        CWriteFunction([=](IWriteDataStream& bus)
                       { return bus.WriteString("name", name) && bus.WriteInt("channels", channels); }));
}

bool WriteBody(IWriteDataStream& stream, const StoredBody& body)
{
    const auto inputBusses = [&](IWriteDataStream& list)
    {
        // A negative count short-circuits to true: the field is skipped while the bus after it is
        // still written.
        const bool counted = body.inputBussesCount < 0 || list.WriteInt("count", body.inputBussesCount);
        // One bus is written whatever the count says, so a count of 4097 stands before a list
        // holding a single bus.
        return counted && WriteBus(list, "bus0", "Input", body.inputBusChannels);
    };
    const auto outputBusses = [&](IWriteDataStream& list)
    { return list.WriteInt("count", 1) && WriteBus(list, "bus0", "Output", body.outputBusChannels); };
    return stream.WriteString("name", body.name) && stream.WriteInt("inputs", body.inputs) &&
           stream.WriteInt("outputs", body.outputs) &&
           stream.WriteObject("input_busses", CWriteFunction(inputBusses)) &&
           stream.WriteObject("output_busses", CWriteFunction(outputBusses));
}

// The multiple form with one alternative of 1 input and 1 output, without "default_config".
bool WriteConfigs(IWriteDataStream& stream, int count)
{
    // The count is stored as given, but only config0 follows. WriteConfigs(stream, 4097) thus
    // claims far more than it holds, without a large record.
    const auto list = [count](IWriteDataStream& configs)
    {
        StoredBody body;
        body.name = "A";
        body.inputs = body.outputs = body.inputBusChannels = body.outputBusChannels = 1;
        return configs.WriteInt("count", count) &&
               configs.WriteObject(
                   "config0", CWriteFunction([&](IWriteDataStream& item) { return WriteBody(item, body); }));
    };
    return stream.WriteObject("configs", CWriteFunction(list));
}

// Records the path of every field written, and refuses the fields of one name.
class CRecordingStream : public IWriteDataStream
{
public:
    // The list of names is shared by reference, so the child streams append to the same list and
    // the paths end up in the order of writing.
    CRecordingStream(std::vector<std::string>& names, std::string prefix, std::string refused)
        : m_Names(names), m_Prefix(std::move(prefix)), m_Refused(std::move(refused))
    {
    }

    bool WriteBool(const char* name, bool) override { return Record(name); }
    bool WriteInt(const char* name, std::int32_t) override { return Record(name); }
    bool WriteInt64(const char* name, std::int64_t) override { return Record(name); }
    bool WriteFloat(const char* name, float) override { return Record(name); }
    bool WriteDouble(const char* name, double) override { return Record(name); }
    bool WriteString(const char* name, const char*) override { return Record(name); }
    bool WriteBytes(const char* name, const void*, std::int32_t) override { return Record(name); }
    bool WriteObject(const char* name, const ISerialize& object) override
    {
        // The object's own name is recorded before its fields. Its contents are written even when
        // the name is refused, and the result is false if either the name or a field inside was
        // refused.
        const bool recorded = Record(name);
        // The prefix grows by one level: below "io/", the object input_busses gives its fields the
        // prefix "io/input_busses/".
        CRecordingStream child(m_Names, m_Prefix + name + "/", m_Refused);
        return object.Serialize(child) && recorded;
    }
    const Morvane::Containers::IConstNamedAttributes* GetNamedAttributes() const override { return nullptr; }

private:
    bool Record(const char* name)
    {
        // Recorded before the refusal is decided, so a refused field still appears in the list.
        m_Names.push_back(m_Prefix + name);
        // Compares the bare name and not the path, so refusing "name" hits that field at every
        // depth.
        return m_Refused != name;
    }

    std::vector<std::string>& m_Names;
    std::string m_Prefix;
    std::string m_Refused;
};

} // namespace

TEST(ProcessInfoUtilsTest, FindBestIOConfigurationFollowsTheBoundAndTheBusRule)
{
    // The cases refer to these layouts by position, so a new one belongs at the end.
    const CProcessInfo layouts[] = {
        MakeProcessInfo(Plain(2, 2), {Plain(1, 1), Plain(2, 2), Plain(4, 4)}),
        MakeProcessInfo(Plain(2, 2), {Plain(4, 4), Plain(8, 8)}),
        MakeProcessInfo(Plain(1, 1), {Plain(4, 4)}),
        MakeProcessInfo(Plain(2, 2), {WithEqualInputBusses(2, 2, 2), WithEqualInputBusses(2, 2, 1)}),
        MakeProcessInfo(Plain(2, 2), {}),
        MakeProcessInfo(Plain(2, 2), {WithEqualInputBusses(4, 4, 1)}),
    };
    const struct
    {
        int layout;
        int inputs, outputs, inputBusses, outputBusses;
        // The position of the expected alternative, or -1 for the main configuration.
        int expected;
    } cases[] = {
        {0, 2, 2, 0, 0, 1},
        {0, 1, 1, 0, 0, 0},
        {0, 3, 3, 0, 0, 1},
        {0, -1, -1, 0, 0, 1},
        {1, 1, 1, 0, 0, 0},
        {2, 1, 1, 0, 0, -1},
        {3, 2, 2, 1, 0, 1},
        {3, 2, 2, 3, 0, 0},
        {4, 2, 2, 0, 0, -1},
        // Ties the bound, but a bus shortfall does not beat the bound's bus surplus.
        {5, 1, 1, 2, 0, -1},
    };
    // In layout 0, a request for 3/3 is one channel away from both 2/2 and 4/4, and 2/2 is
    // expected. In layout 1, a request for 1/1 takes the 4/4 alternative although the main 2/2 is
    // nearer, while layout 2 stays with its main configuration, which matches exactly. In layout 3
    // the channels tie and the busses decide: one requested bus picks the one-bus layout, three
    // pick the one with two.
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(FindBestIOConfiguration(layouts[testCase.layout], testCase.inputs, testCase.outputs,
                                          testCase.inputBusses, testCase.outputBusses),
                  testCase.expected)
            << "layout " << testCase.layout << " request " << testCase.inputs << "/" << testCase.outputs
            << "/" << testCase.inputBusses << "/" << testCase.outputBusses;
    }
}

TEST(ProcessInfoUtilsTest, SelectIOConfigurationLimitsTheCountsToTheChoice)
{
    const CProcessInfo info = MakeProcessInfo(Plain(2, 2), {Plain(1, 1), Plain(2, 2), Plain(4, 4)});
    const CProcessInfo single(2, 2);
    const struct
    {
        const CProcessInfo* info;
        int inputs, outputs;
        int index, limitedInputs, limitedOutputs;
    } cases[] = {
        {&info, 1, 1, 0, 1, 1},
        {&info, 3, 3, 1, 2, 2},
        {&single, 4, 1, -1, 2, 1},
    };
    for (const auto& testCase : cases)
    {
        CProcessSetup setup;
        // An old index that fits none of these layouts. It has to be overwritten, also with -1
        // when there are no alternatives.
        setup.ioConfigurationIndex = 7;
        setup.inputsCount = testCase.inputs;
        setup.outputsCount = testCase.outputs;
        SelectIOConfiguration(*testCase.info, setup);
        EXPECT_EQ(setup.ioConfigurationIndex, testCase.index) << testCase.inputs;
        // Counts are only lowered, each direction on its own. A request of 4/1 on the 2/2 layout
        // becomes 2/1: the inputs drop to 2, and the single output is not raised.
        EXPECT_EQ(setup.inputsCount, testCase.limitedInputs) << testCase.inputs;
        EXPECT_EQ(setup.outputsCount, testCase.limitedOutputs) << testCase.inputs;
    }
}

TEST(ProcessInfoUtilsTest, BusCountsAreImplicitExceptForTheLargestDeclared)
{
    // Two inputs without declared busses count as one implicit bus holding both channels, while no
    // outputs means no bus. The maximum counts declared busses only and gives 0, and there is no
    // bus object to return, hence the null pointer.
    const CProcessInfo plain = MakeProcessInfo(Plain(2, 0), {});
    EXPECT_EQ(GetInputBussesCount(plain), 1);
    EXPECT_EQ(GetOutputBussesCount(plain), 0);
    EXPECT_EQ(GetInputBusChannelsCount(plain, 0), 2);
    EXPECT_EQ(GetInputBusChannelsCount(plain, 1), 0);
    EXPECT_EQ(GetInputBusChannelsCount(plain, -1), 0);
    EXPECT_EQ(GetMaxInputBussesCount(plain), 0);
    EXPECT_EQ(GetInputBus(plain, 0), nullptr);

    // The maximum is taken per bus position over the main configuration and the alternatives. The
    // 4 for input bus 0 comes from the main configuration, whose one bus covers all four inputs;
    // in the alternatives that bus has at most 2. Bus 1 exists only where there is a side chain.
    const CProcessInfo sideChain = BuildMultiChannelSideChainProcessInfo(2);
    EXPECT_EQ(GetMaxInputBussesCount(sideChain), 2);
    EXPECT_EQ(GetMaxOutputBussesCount(sideChain), 1);
    EXPECT_EQ(GetMaxInputBusChannelsCount(sideChain, 0), 4);
    EXPECT_EQ(GetMaxInputBusChannelsCount(sideChain, 1), 2);
    EXPECT_EQ(GetMaxOutputBusChannelsCount(sideChain, 0), 2);
    EXPECT_EQ(GetMaxOutputBusChannelsCount(sideChain, 1), 0);

    // Alternative 1 has the two input busses Main 0+2 and Side Chain 2+2, so bus index 2 is the
    // first one past the end.
    const IIOConfiguration& withSideChain = sideChain.GetConfigurations().GetItem(1);
    ASSERT_NE(GetInputBus(withSideChain, 1), nullptr);
    EXPECT_STREQ(GetInputBus(withSideChain, 1)->GetName(), "Side Chain");
    EXPECT_EQ(GetInputBus(withSideChain, 2), nullptr);
    EXPECT_EQ(GetInputBus(withSideChain, -1), nullptr);
    // Compares addresses: the helper returns the configuration's own bus, not a copy.
    EXPECT_EQ(GetOutputBus(withSideChain, 0), &withSideChain.GetOutputBusses().GetItem(0));
    EXPECT_EQ(GetOutputBus(withSideChain, 1), nullptr);
}

TEST(ProcessInfoUtilsTest, PositionsAndIndexesReachTheOfferedConfigurations)
{
    const CProcessInfo single(2, 2);
    EXPECT_EQ(GetIOConfigurationsCount(single), 1);
    // The cast gives both sides the same base type, so that the addresses of one object can be
    // compared.
    EXPECT_EQ(&GetIOConfigurationAt(single, 0), &static_cast<const IIOConfiguration&>(single));
    // Positions run over what is offered, indexes over the alternatives. Without alternatives the
    // main configuration is the only offer: it has position 0 but index -1.
    EXPECT_EQ(ToIOConfigurationIndex(single, 0), -1);
    EXPECT_EQ(&GetDefaultIOConfiguration(single), &static_cast<const IIOConfiguration&>(single));

    const CProcessInfo info = BuildMultiChannelSideChainProcessInfo(2);
    const IIOConfiguration& main = info;
    const auto alternative = [&](int index) { return &info.GetConfigurations().GetItem(index); };
    // As soon as there are alternatives, the main configuration is no longer counted among the
    // offers. It is reached only as the fallback for a position or index outside 0 to 3.
    EXPECT_EQ(GetIOConfigurationsCount(info), 4);
    EXPECT_EQ(&GetIOConfigurationAt(info, 0), alternative(0));
    EXPECT_EQ(&GetIOConfigurationAt(info, 3), alternative(3));
    EXPECT_EQ(&GetIOConfigurationAt(info, 4), &main);
    EXPECT_EQ(ToIOConfigurationIndex(info, 0), 0);
    EXPECT_EQ(&GetDefaultIOConfiguration(info), alternative(1));
    EXPECT_EQ(&GetIOConfiguration(info, 2), alternative(2));
    EXPECT_EQ(&GetIOConfiguration(info, -1), &main);
    EXPECT_EQ(&GetIOConfiguration(info, 4), &main);

    // With one alternative only index 0 is valid. A default of 1 therefore falls back to the main
    // configuration.
    const CProcessInfo pastTheEnd = MakeProcessInfo(Plain(1, 1), {Plain(1, 1)}, 1);
    EXPECT_EQ(&GetDefaultIOConfiguration(pastTheEnd), &static_cast<const IIOConfiguration&>(pastTheEnd));
}

// A refused field must not stop the writing. With each "name" refused the result is false, yet the
// fields after it are still attempted, in the listed order. The list for the multiple form also
// shows that the main configuration itself is not stored, only the alternatives and the default
// index.
TEST(ProcessInfoUtilsTest, WritingAttemptsEveryFieldInOrder)
{
    const struct
    {
        const char* label;
        CProcessInfo info;
        std::vector<std::string> expected;
    } cases[] = {
        {"single form",
         BuildSideChainProcessInfo(1),
         {"io", "io/name", "io/inputs", "io/outputs", "io/input_busses", "io/input_busses/count",
          "io/input_busses/bus0", "io/input_busses/bus0/name", "io/input_busses/bus0/channels",
          "io/input_busses/bus1", "io/input_busses/bus1/name", "io/input_busses/bus1/channels",
          "io/output_busses", "io/output_busses/count", "io/output_busses/bus0", "io/output_busses/bus0/name",
          "io/output_busses/bus0/channels"}},
        {"multiple form",
         MakeProcessInfo(Plain(1, 1), {Plain(1, 1, "A")}, 0),
         {"io", "io/configs", "io/configs/count", "io/configs/config0", "io/configs/config0/name",
          "io/configs/config0/inputs", "io/configs/config0/outputs", "io/configs/config0/input_busses",
          "io/configs/config0/input_busses/count", "io/configs/config0/output_busses",
          "io/configs/config0/output_busses/count", "io/default_config"}},
    };
    for (const auto& testCase : cases)
    {
        std::vector<std::string> accepted;
        // The same info is first written to a stream that refuses none of its fields, so the false
        // result below can be put down to the refusals alone.
        CRecordingStream acceptAll(accepted, "", "");
        EXPECT_TRUE(WriteProcessInfo(acceptAll, "io", testCase.info)) << testCase.label;

        std::vector<std::string> written;
        CRecordingStream refuseNames(written, "", "name");
        EXPECT_FALSE(WriteProcessInfo(refuseNames, "io", testCase.info)) << testCase.label;
        EXPECT_EQ(written, testCase.expected) << testCase.label;
    }
}

TEST(ProcessInfoUtilsTest, TheSingleFormRoundTripsWithRunningFirstChannels)
{
    CProcessInfo source = BuildAuxOutputsProcessInfo(2, 2);
    // A first channel that does not follow from the busses before it. It is not stored, so loading
    // adds up the bus sizes instead: 0+2, 2+2, and then 4+2 where the source said 9.
    source.GetOutputBusses().GetVector()[2].SetFirstChannel(9);
    CProcessInfo target = BuildMultiChannelProcessInfo(2);

    EXPECT_TRUE(Load(Save(source), target));

    EXPECT_EQ(
        DescribeAll(target),
        "Main | In,In | Out,Out,Out,Out,Out,Out | Main 0+2 | Main 0+2, Aux 1 2+2, Aux 2 4+2\ndefault -1");
}

TEST(ProcessInfoUtilsTest, TheMultipleFormRebuildsTheMainConfigurationAndKeepsItsName)
{
    // The main configuration is missing from the stored list, so its channels and busses are
    // rebuilt. They come out like alternative 1, which is both the default and the largest here:
    // four inputs, two outputs. Only the name "Kept" stays from the target.
    CProcessInfo target = MakeProcessInfo(CIOConfiguration(1, 1, "Kept"), {});

    EXPECT_TRUE(Load(Save(BuildMultiChannelSideChainProcessInfo(2)), target));

    EXPECT_EQ(DescribeAll(target), "Kept | In,In,In,In | Out,Out | Main 0+2, Side Chain 2+2 | Main 0+2\n"
                                   "0:  | In,In | Out | Main 0+1, Side Chain 1+1 | Main 0+1\n"
                                   "1:  | In,In,In,In | Out,Out | Main 0+2, Side Chain 2+2 | Main 0+2\n"
                                   "2:  | In | Out | Main 0+1 | Main 0+1\n"
                                   "3:  | In,In | Out,Out | Main 0+2 | Main 0+2\n"
                                   "default 1");
}

TEST(ProcessInfoUtilsTest, TheMultipleFormOnAPlainStreamNeedsItsFields)
{
    // The target starts with default index 1. On a full stream a record without default_config
    // still loads, but resets that index to -1, so the old choice does not carry over to the new
    // list.
    CProcessInfo withoutDefault = BuildMultiChannelSideChainProcessInfo(2);
    EXPECT_TRUE(
        Load(Record([](IWriteDataStream& stream) { return WriteConfigs(stream, 1); }), withoutDefault));
    EXPECT_EQ(DescribeAll(withoutDefault), "Main | In | Out | Input 0+1 | Output 0+1\n"
                                           "0: A | In | Out | Input 0+1 | Output 0+1\n"
                                           "default -1");

    CProcessInfo tooMany = BuildMultiChannelSideChainProcessInfo(2);
    // The record has no default_config either. Starting from -1 means a reset of the index could
    // not change the text, so the comparison below shows only whether the list was left alone.
    tooMany.SetDefaultConfigurationIndex(-1);
    const std::string before = DescribeAll(tooMany);
    EXPECT_FALSE(Load(Record([](IWriteDataStream& stream) { return WriteConfigs(stream, 4097); }), tooMany));
    EXPECT_EQ(DescribeAll(tooMany), before);
}

TEST(ProcessInfoUtilsTest, DamagedCountsFailAndLeaveTheirValues)
{
    // The layout of CProcessInfo(3, 3), which a failed read has to leave as it was.
    const std::string unchanged = "Main | In,In,In | Out,Out,Out | Input 0+3 | Output 0+3";
    // A failing case changes one field and leaves the rest equal to the target, so the expected
    // text stays the same whether or not the remaining fields are applied. The "valid" case shows
    // that a record of this shape does load and changes the inputs and their bus from 3 to 2.
    const struct
    {
        const char* label;
        StoredBody body;
        bool result;
        std::string expected;
    } cases[] = {
        {"valid", {"Main", 2, 3, 1, 2}, true, "Main | In,In | Out,Out,Out | Input 0+2 | Output 0+3"},
        {"negative inputs", {"Main", -1, 3, 1, 3}, false, unchanged},
        {"huge inputs", {"Main", 4097, 3, 1, 3}, false, unchanged},
        {"negative outputs", {"Main", 3, -5, 1, 3}, false, unchanged},
        {"negative bus count", {"Main", 3, 3, -7, 3}, false, unchanged},
        {"huge bus count", {"Main", 3, 3, 4097, 3}, false, unchanged},
        {"negative bus channels", {"Main", 3, 3, 1, -2}, false, unchanged},
        {"huge bus channels", {"Main", 3, 3, 1, 4097}, false, unchanged},
    };
    for (const auto& testCase : cases)
    {
        // A new target for each case, so values read by one case cannot reach the next.
        CProcessInfo target(3, 3);
        const std::string text =
            Record([&](IWriteDataStream& stream) { return WriteBody(stream, testCase.body); });
        EXPECT_EQ(Load(text, target), testCase.result) << testCase.label;
        EXPECT_EQ(Describe(target), testCase.expected) << testCase.label;
    }
}

TEST(ProcessInfoUtilsTest, AMissingListCountOnAPlainStreamFailsAndLeavesTheList)
{
    CProcessInfo target(3, 3);
    StoredBody body;
    // Leaves the "count" field out of the input bus list, while bus0 is still written with 5
    // channels. A full stream needs the count, so the read fails and the bus stays at 0+3 instead
    // of becoming 0+5.
    body.inputBussesCount = -1;
    body.inputBusChannels = 5;

    EXPECT_FALSE(Load(Record([&](IWriteDataStream& stream) { return WriteBody(stream, body); }), target));

    EXPECT_EQ(Describe(target), "Main | In,In,In | Out,Out,Out | Input 0+3 | Output 0+3");
}

TEST(ProcessInfoUtilsTest, IncrementalStreamsReadOnlyTheFormPresent)
{
    // The main configuration starts with one bus, Input 0+4. Reading the multiple form rebuilds it
    // from the alternatives, even from an unchanged snapshot, so it then has the busses Main and
    // Side Chain.
    const std::string rebuiltMain = "Main | In,In,In,In | Out,Out | Main 0+2, Side Chain 2+2 | Main 0+2\n";
    const std::string alternatives = "0:  | In,In | Out | Main 0+1, Side Chain 1+1 | Main 0+1\n"
                                     "1:  | In,In,In,In | Out,Out | Main 0+2, Side Chain 2+2 | Main 0+2\n"
                                     "2:  | In | Out | Main 0+1 | Main 0+1\n"
                                     "3:  | In,In | Out,Out | Main 0+2 | Main 0+2\n";
    const std::string renamedAlternative =
        "1: Renamed | In,In,In,In | Out,Out | Main 0+2, Side Chain 2+2 | Main 0+2\n";
    const CProcessInfo original = BuildMultiChannelSideChainProcessInfo(2);
    // A lone "name" at the top belongs to the single form: the main configuration is renamed and
    // keeps its busses, the alternatives are dropped, and the default index stays at 1. A record
    // with no fields succeeds and changes nothing.
    const struct
    {
        const char* label;
        std::string text;
        std::string expected;
    } cases[] = {
        {"unchanged snapshot", Save(original), rebuiltMain + alternatives + "default 1"},
        {"one alternative renamed",
         Record(
             [](IWriteDataStream& stream)
             {
                 // Only the name of config1 is stored, with neither a list count nor other fields.
                 // The list keeps its four entries, and alternative 1 keeps its channels and
                 // busses.
                 return stream.WriteObject(
                     "configs", CWriteFunction(
                                    [](IWriteDataStream& list)
                                    {
                                        return list.WriteObject(
                                            "config1",
                                            CWriteFunction([](IWriteDataStream& body)
                                                           { return body.WriteString("name", "Renamed"); }));
                                    }));
             }),
         rebuiltMain + alternatives.substr(0, alternatives.find("1: ")) + renamedAlternative +
             alternatives.substr(alternatives.find("2: ")) + "default 1"},
        {"single form field",
         Record([](IWriteDataStream& stream) { return stream.WriteString("name", "Renamed"); }),
         "Renamed | In,In,In,In | Out,Out | Input 0+4 | Output 0+2\ndefault 1"},
        {"nothing stored", Record([](IWriteDataStream&) { return true; }), DescribeAll(original)},
    };
    // The renamed case builds its expected text by cutting the list at "1: " and "2: ". This finds
    // the line starts, because in these texts a digit is followed by a colon only in the leading
    // index.
    for (const auto& testCase : cases)
    {
        // Each case starts from its own copy of the original, since an incremental read changes
        // only what is stored and builds on the rest.
        CProcessInfo target(original);
        EXPECT_TRUE(Load(testCase.text, target, true)) << testCase.label;
        EXPECT_EQ(DescribeAll(target), testCase.expected) << testCase.label;
    }
}
