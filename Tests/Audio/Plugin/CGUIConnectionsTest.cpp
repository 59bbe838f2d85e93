/*
 * Checks that a connections record hands back exactly the references and configuration put into
 * it. Two helpers feed the tests: one fills a record with made-up unique addresses, the other
 * reads the reference getters into one list, so whole records can be compared at once. The
 * configuration is not a reference and is therefore checked apart from that list. The tests go
 * from an empty record to a filled one, a copy of it, and back to empty.
 */
#include "Morvane/Audio/Plugin/CGUIConnections.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Morvane::Audio::Plugin;

namespace
{

// Distinct, never dereferenced addresses for every reference of a record.
class CDistinctAddresses
{
public:
    // The post-increment moves on by one slot per call: the first call answers offset 0, the
    // second 16, the third 32. The type asked for only shapes the returned pointer, so two calls
    // with the same T still differ.
    template <class T>
    T* Next()
    {
        return reinterpret_cast<T*>(&m_Bytes[m_Used++ * 16]);
    }

private:
    // Room for 40 calls of 16 bytes each, without a bounds check in Next(). A filled record takes
    // 32 of them, so the array has to grow once a record needs more than eight further references.
    alignas(16) unsigned char m_Bytes[16 * 40] = {};
    int m_Used = 0;
};

using Answers = std::vector<const void*>;

// Every reference answer of a record, in getter order.
Answers ReadAll(const IPluginGUIConnections& record)
{
    // Each pointer is converted to const void*, which lets one == compare 32 differently typed
    // answers. A getter added to the record needs a line here, and its setter a line in
    // MakeFilledRecord, or the tests pass without looking at it.
    return {record.GetProductInfo(),
            record.GetPackageInfo(),
            record.GetProcessInfo(),
            record.GetConnectedInputsCount(),
            record.GetConnectedOutputsCount(),
            record.GetInputBussesCount(),
            record.GetOutputBussesCount(),
            record.GetInputParams(),
            record.GetInputStrings(),
            record.GetInputCurves(),
            record.GetInputSurfaces(),
            record.GetInputCustomProperties(),
            record.GetOutputParams(),
            record.GetPrivateOutputParams(),
            record.GetOutputStrings(),
            record.GetOutputCurves(),
            record.GetOutputSurfaces(),
            record.GetOutputCustomProperties(),
            record.GetPluginModel(),
            record.GetStateSerializer(),
            record.GetHistoryManager(),
            record.GetMIDIController(),
            record.GetDefaultSettings(),
            record.GetMIDIInputUsesDefaults(),
            record.GetMIDIOutputUsesDefaults(),
            record.GetPresetsManager(),
            record.GetDataPath(),
            record.GetSampleRate(),
            record.GetMaxBlockSize(),
            record.GetIdleCommand(),
            record.GetCustomPropertyInitFactory(),
            record.GetCustomPropertyFactory()};
}

// Draws one slot per reference setter, so a reference left unset would stay null and differ from
// its neighbours by accident only once. Nothing may call through the stored pointers, as no
// objects live at these addresses.
CGUIConnections MakeFilledRecord(CDistinctAddresses& addresses)
{
    using namespace GUIConnectionTypes;
    CGUIConnections record;
    record.SetProductInfo(addresses.Next<const Morvane::Audio::DSP::IConstFilterProductInfo>());
    record.SetPackageInfo(addresses.Next<const IPackageInfo>());
    record.SetProcessInfo(addresses.Next<const Morvane::Audio::DSP::IProcessInfo>());
    record.SetConnectedInputsCount(addresses.Next<const Morvane::Core::TIConstValue<int>>());
    record.SetConnectedOutputsCount(addresses.Next<const Morvane::Core::TIConstValue<int>>());
    record.SetInputBussesCount(addresses.Next<const Morvane::Core::TIConstValue<int>>());
    record.SetOutputBussesCount(addresses.Next<const Morvane::Core::TIConstValue<int>>());
    record.SetInputParams(addresses.Next<IInputParams>());
    record.SetInputStrings(addresses.Next<IInputStrings>());
    record.SetInputCurves(addresses.Next<IInputCurves>());
    record.SetInputSurfaces(addresses.Next<IInputSurfaces>());
    record.SetInputCustomProperties(addresses.Next<IInputCustomProperties>());
    record.SetOutputParams(addresses.Next<const IOutputParams>());
    record.SetPrivateOutputParams(addresses.Next<const IOutputParams>());
    record.SetOutputStrings(addresses.Next<const IOutputStrings>());
    record.SetOutputCurves(addresses.Next<const IOutputCurves>());
    record.SetOutputSurfaces(addresses.Next<const IOutputSurfaces>());
    record.SetOutputCustomProperties(addresses.Next<const IOutputCustomProperties>());
    record.SetPluginModel(addresses.Next<CAudioPluginModel>());
    record.SetStateSerializer(addresses.Next<Morvane::Serialization::ISerializable>());
    record.SetHistoryManager(addresses.Next<Morvane::Serialization::IHistoryManager>());
    record.SetMIDIController(addresses.Next<IMIDIController>());
    record.SetDefaultSettings(addresses.Next<IAudioPluginDefaultSettings>());
    record.SetMIDIInputUsesDefaults(addresses.Next<Morvane::Core::TIValue<bool>>());
    record.SetMIDIOutputUsesDefaults(addresses.Next<Morvane::Core::TIValue<bool>>());
    record.SetPresetsManager(addresses.Next<IPresetsManager>());
    record.SetDataPath(addresses.Next<const IAudioPluginDataPath>());
    record.SetSampleRate(addresses.Next<const Morvane::Core::TIConstValue<double>>());
    record.SetMaxBlockSize(addresses.Next<const Morvane::Core::TIConstValue<double>>());
    // Three fields leave their defaults: saveState goes from true to false, undoHistorySize from
    // 128 to 7 and programChangeOnIdle from false to true. A copy that dropped the configuration
    // would show the old values.
    AudioPluginConfiguration configuration;
    configuration.saveState = false;
    configuration.undoHistorySize = 7;
    configuration.programChangeOnIdle = true;
    record.SetConfiguration(configuration);
    record.SetIdleCommand(addresses.Next<Morvane::Core::ICommand>());
    record.SetCustomPropertyInitFactory(
        addresses.Next<Morvane::DataModel::Objects::ICustomPropertyInitFactory>());
    record.SetCustomPropertyFactory(addresses.Next<ICustomPropertyFactory>());
    return record;
}

void ExpectDefaultConfiguration(const AudioPluginConfiguration& configuration)
{
    // Serves both for a record that was never filled and for one emptied again, so both must end
    // in the same state.
    EXPECT_TRUE(configuration.saveState);
    EXPECT_EQ(configuration.undoHistorySize, 128);
    EXPECT_TRUE(configuration.skinChoiceEnabled);
    EXPECT_FALSE(configuration.hostFlag9);
    EXPECT_TRUE(configuration.hostFlag10);
    EXPECT_FALSE(configuration.numericEffectTypeIds);
    EXPECT_FALSE(configuration.hostFlag12);
    EXPECT_FALSE(configuration.customPropertiesOnIdle);
    EXPECT_FALSE(configuration.programChangeOnIdle);
}

} // namespace

TEST(CGUIConnectionsTest, AnEmptyRecordAnswersNullAndTheDefaultConfiguration)
{
    const CGUIConnections record;
    for (const void* answer : ReadAll(record))
    {
        EXPECT_EQ(answer, nullptr);
    }
    ExpectDefaultConfiguration(record.GetConfiguration());
}

TEST(CGUIConnectionsTest, AssignTakesEveryAnswerAndNullEmptiesTheRecord)
{
    CDistinctAddresses addresses;
    const CGUIConnections source = MakeFilledRecord(addresses);
    const Answers expected = ReadAll(source);
    // Compares each answer with those before it. Were two getters to answer alike, a copy that
    // swapped them would go unnoticed in the list comparison below. ASSERT stops here, because the
    // later checks mean little without distinct answers.
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        for (std::size_t j = 0; j < i; ++j)
        {
            ASSERT_NE(expected[i], expected[j]) << "getters " << j << " and " << i << " answer alike";
        }
    }

    CGUIConnections copy;
    copy.Assign(&source);
    EXPECT_EQ(ReadAll(copy), expected);
    EXPECT_FALSE(copy.GetConfiguration().saveState);
    EXPECT_EQ(copy.GetConfiguration().undoHistorySize, 7);
    EXPECT_TRUE(copy.GetConfiguration().programChangeOnIdle);
    // The constructor taking a pointer must give the same result as Assign on a default record.
    EXPECT_EQ(ReadAll(CGUIConnections(&source)), expected);

    // The copy is full at this point, so null has to clear 32 references and restore the
    // configuration rather than leave the record as it was.
    copy.Assign(nullptr);
    EXPECT_EQ(ReadAll(copy), Answers(expected.size(), nullptr));
    ExpectDefaultConfiguration(copy.GetConfiguration());
}
