/*
 * Checks how a plug-in core writes its state to XML data objects and reads it back: parameters,
 * string, curve, surface and custom property values, CC settings, preset path, program name and
 * the filter's internal state. Most tests build a core with the fixture's MakeCore, move it away
 * from its defaults, feed it XML text through Read or a saved document through DeSerialize, and
 * compare what the core then holds. Whether a stream is complete or incremental, its version and
 * its applicative context decide what a read resets, keeps or ignores. Tables of cases drive most
 * tests, usually with a new core for each case so that no value carries over.
 */
#include "StateFixtures.h"

#include "Morvane/Audio/Plugin/CInputMIDICCSetting.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/DataModel/CMTSharedMetadata.h"
#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"
#include "Support/TypeTables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace Morvane::Runtime::TypeIds::Tests
{
// Class name and id under which the fixtures' value type is registered; the custom property tests
// write the type's class id into the "type" attribute of stored elements.
struct CStateValue
{
    static constexpr char Name[] = "CStateValue";
    static constexpr char GUID[] = "{5E7A3B10-2C4D-4E5F-8A9B-35C0FFEE0035}";
};
} // namespace Morvane::Runtime::TypeIds::Tests

MV_RUNTIME_TYPE_INFO(Tests::CStateValue, Morvane::Tests::State::CStateValue);

// An explicit instantiation brings all members of the factory into this program, static data
// included, although no test names the factory.
template struct Morvane::Runtime::TStaticFactory<Morvane::Tests::State::CStateValue,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;

namespace
{

using namespace Morvane;
using namespace Morvane::Tests::State;
using Audio::Plugin::AudioPluginConfiguration;

// Must match the start of saved text character for character, with nothing between it and the root
// element: SettingElement cuts off exactly this length, and one test compares a whole saved text
// with it.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string
// instead of an exception, so the problem shows up as a failed comparison in the calling test.
std::string ReadGolden(const char* name)
{
    std::ifstream file(Morvane::Tests::GetTestDataFolder() / "Plugin" / name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string golden = text.str();
    // Line ends after the last element do not count, so "<a/>\r\n" compares as "<a/>". The empty
    // check comes first because back() needs at least one character.
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r'))
    {
        golden.pop_back();
    }
    return golden;
}

// Listeners in these tests are mostly locals declared after the core, so they are destroyed before
// it. They have to be taken off the event first, or the core would keep a pointer to a dead
// command.
void DisconnectListener(Core::IEventProvider& event, Core::ICommand* listener)
{
    event.Disconnect(listener, false);
}

std::string SaveTextOf(const Serialization::CXmlDataObject& document)
{
    // SaveToString hands back an array through the reference, and the caller has to release it
    // with delete[]. The text is copied into a string before that happens.
    char* text = nullptr;
    document.SaveToString(text);
    const std::string saved(text);
    delete[] text;
    return saved;
}

// Entry index of a stored CC settings list, as the setting itself writes it, with another controller.
std::string SettingElement(int index, int number)
{
    Audio::Plugin::CInputMIDICCSetting setting;
    setting.SetNumber(number);
    // The name carries the entry's index: SettingElement(1, 20) gives an element "setting1" that
    // holds controller number 20.
    const Serialization::CXmlDataObject element(("setting" + std::to_string(index)).c_str(),
                                                Serialization::CXmlDataObject::kAttributeLayout);
    setting.Serialize(const_cast<Serialization::CXmlDataObject&>(element));
    // Only the bare element is returned, since the text goes into the middle of another document,
    // where a second XML declaration would not be well formed.
    return SaveTextOf(element).substr(std::strlen(kDeclaration));
}

// The named attributes of a stream in an applicative context (null: none).
struct CContext
{
    explicit CContext(const char* context)
    {
        // Without a context the pointer stays null, so a document gets no attributes at all rather
        // than an empty set.
        if (context != nullptr)
        {
            m_Attributes.SetValue("ApplicativeContext", context);
            m_Pointer = &m_Attributes;
        }
    }
    Containers::CNamedAttributes m_Attributes;
    // Points into this same object. A copy would still point at the attributes of the original,
    // and the context has to live as long as the document that was given the pointer.
    const Containers::IConstNamedAttributes* m_Pointer = nullptr;
};

// The test framework builds a new fixture for each test, so log and settings start fresh there,
// but all cases inside one test share them. Being members, both outlive the cores that test bodies
// create and that hold pointers to them.
class StateTest : public ::testing::Test
{
protected:
    // Null settings select the fixture's own. Settings passed in stay with the caller and must be
    // declared before the core, so that they outlive it. The filter and the editor are new objects
    // for each core, and the editor writes into the fixture's log.
    std::unique_ptr<CStateCore> MakeCore(const StateFilterShape& shape = StateFilterShape(),
                                         CStateSettings* settings = nullptr,
                                         AudioPluginConfiguration configuration = AudioPluginConfiguration())
    {
        return std::make_unique<CStateCore>(new CStateFilter(shape), new CRecordingEditor(&m_Log),
                                            settings != nullptr ? settings : &m_Settings, configuration);
    }

    // Reads a document whose root holds the given attributes and children.
    static void Read(CStateCore& core, const std::string& root, bool incremental = false,
                     const char* context = nullptr)
    {
        // Held in a named local declared before the document, because the document receives a
        // pointer into it and must be destroyed first.
        const CContext attributes(context);
        const CStateDocument document(std::string(kDeclaration) + root, incremental, attributes.m_Pointer);
        EXPECT_TRUE(core.DeSerialize(document));
    }

    // Moves every input of the core away from its default.
    static void ChangeEverything(CStateCore& core)
    {
        core.SetParam(0, 1.0);
        // Numbers such as 7.5 and 2.25 have exact binary forms, so tests can compare them with
        // plain equality after a trip through text. The default of this parameter, 0.1, has none,
        // and is compared with EXPECT_DOUBLE_EQ.
        core.SetParam(1, 7.5);
        core.SetParam(2, 2.25);
        core.m_InputStrings.m_Vector[0].SetValue("changed");
        // Curve 5, surface 6 and property 9 differ from the defaults 1, 2 and 3 that the tests
        // expect after a reset, so a value that was read cannot be mistaken for one that was
        // reset.
        core.m_InputCurves.m_Vector[0].SetValue(Math::CConstantFunction(5.0));
        core.m_InputSurfaces.m_Vector[0].SetValue(Math::CConstantBinaryFunction(6.0));
        core.m_InputCustomProperties.m_Vector[0].SetValue(CStateValue(9, 10));
        // The level belongs to the filter's internal state, not to the inputs, and travels in the
        // "internalDSPState" element. It is set directly on the filter here.
        core.Filter().m_State.m_Level = 42;
    }

    // The recording editor and the listeners of the bracketing test write to this one log, which
    // is what allows their relative order to be compared.
    Log m_Log;
    CStateSettings m_Settings;
};

// The phaser-stereo core at its defaults writes the documents that stored projects and presets hold.
TEST(StateGoldenTest, PhaserCoreAtDefaultsWritesTheStoredDocuments)
{
    const struct
    {
        const char* context;
        const char* golden;
    } cases[] = {
        {nullptr, "StateChunkDefaults.xml"},
        {"Preset", "StatePresetDefaults.xml"},
    };
    CStateSettings settings;
    CStateCore core(new PluginsFilters::CStereoPhaser(), nullptr, &settings);
    // One core writes both documents in turn, so the first save must leave nothing behind that
    // would alter the second. The context picks the golden text: none for the full chunk, "Preset"
    // for the preset form.
    for (const auto& test : cases)
    {
        EXPECT_EQ(core.Save(test.context), ReadGolden(test.golden)) << test.golden;
    }
}

TEST_F(StateTest, RoundTripRestoresEveryValue)
{
    auto source = MakeCore();
    ChangeEverything(*source);
    // The list of CC settings is written only while its flag is false. The output flag is left
    // untouched as the counterpart, and the document then has no "MIDIOutputSettings".
    source->m_MIDIInputUsesDefaults.SetValue(false);
    source->GetMIDIController().GetInputCCSettings().GetItem(1).SetNumber(74);
    source->GetMIDIController().GetInputCCSettings().GetItem(1).SetMIDIEnabled(true);
    source->m_ProgramName = "My Sound";
    // Lies below the user presets folder of the fixture's settings, so it is stored as "Bank/My
    // Sound.preset" with root 1 and put together again by the target, which uses the same
    // settings.
    source->m_CurrentPresetFilePath = "/home/user/User Presets/Bank/My Sound.preset";

    Serialization::CXmlDataObject document("Preset", Serialization::CXmlDataObject::kAttributeLayout);
    ASSERT_TRUE(source->Serialize(document));
    EXPECT_TRUE(document.Exists("MIDIInputSettings"));
    EXPECT_FALSE(document.Exists("MIDIOutputSettings"));

    // The target starts at its defaults, so each changed value found in it afterwards must have
    // come from the document.
    auto target = MakeCore();
    EXPECT_TRUE(target->DeSerialize(document));
    EXPECT_EQ(target->Param(0), 1.0);
    EXPECT_EQ(target->Param(1), 7.5);
    EXPECT_EQ(target->Param(2), 2.25);
    EXPECT_EQ(target->String(), "changed");
    EXPECT_EQ(target->Curve(), 5.0);
    EXPECT_EQ(target->Surface(), 6.0);
    EXPECT_EQ(target->Property().m_Data, 9);
    EXPECT_EQ(target->Property().m_Extra, 10);
    EXPECT_FALSE(target->m_MIDIInputUsesDefaults.GetValue());
    EXPECT_TRUE(target->m_MIDIOutputUsesDefaults.GetValue());
    EXPECT_EQ(target->GetMIDIController().GetInputCCSettings().GetItem(1).GetNumber(), 74);
    EXPECT_TRUE(target->GetMIDIController().GetInputCCSettings().GetItem(1).IsMIDIEnabled());
    EXPECT_EQ(target->PresetPath(), "/home/user/User Presets/Bank/My Sound.preset");
    // The path names no listed preset, so the program takes the file's name.
    EXPECT_EQ(target->ProgramName(), "My Sound");
    EXPECT_EQ(target->Filter().m_State.m_Level, 42);
}

TEST_F(StateTest, OlderVersionsReadWhatTheyHold)
{
    // Parameters are read from any version, even a missing one. Strings, curves, surfaces and
    // custom properties need version 3, the filter's internal state version 4.
    const struct
    {
        const char* version;
        bool objectsRead;
        bool internalStateRead;
    } cases[] = {
        {nullptr, false, false},
        {"3", true, false},
        {"4", true, true},
    };
    for (const auto& test : cases)
    {
        auto source = MakeCore();
        ChangeEverything(*source);
        Serialization::CXmlDataObject document("Preset", Serialization::CXmlDataObject::kAttributeLayout);
        source->Serialize(document);
        // The document is written in full and only its version is replaced. The newer elements are
        // therefore still present, and the reader has to skip them because of the version, not
        // because they are absent.
        document.Remove("version");
        if (test.version != nullptr)
        {
            document.WriteString("version", test.version);
        }

        auto target = MakeCore();
        // Values the read must reset when the document is older.
        target->m_InputStrings.m_Vector[0].SetValue("other");
        target->m_InputCurves.m_Vector[0].SetValue(Math::CConstantFunction(8.0));
        // Unlike the objects above, the internal state has no reset: with version 3 the level
        // stays at 7, while the string goes from "other" to "default 0".
        target->Filter().m_State.m_Level = 7;
        target->DeSerialize(document);

        // A std::string must not be built from a null pointer, so the case without a version gets
        // a name of its own.
        const std::string name = test.version != nullptr ? test.version : "none";
        EXPECT_EQ(target->Param(1), 7.5) << name;
        EXPECT_EQ(target->String(), test.objectsRead ? "changed" : "default 0") << name;
        EXPECT_EQ(target->Curve(), test.objectsRead ? 5.0 : 1.0) << name;
        EXPECT_EQ(target->Surface(), test.objectsRead ? 6.0 : 2.0) << name;
        EXPECT_EQ(target->Property().m_Data, test.objectsRead ? 9 : 3) << name;
        EXPECT_EQ(target->Filter().m_State.m_Level, test.internalStateRead ? 42 : 7) << name;
    }
}

TEST_F(StateTest, IncrementalSnapshotChangesOnlyWhatItHolds)
{
    auto core = MakeCore();
    ChangeEverything(*core);
    core->m_ProgramName = "Kept";
    core->m_CurrentPresetFilePath = "/home/user/User Presets/Kept.preset";

    // Taken after the setup, because changing the input objects runs the command as well. Only
    // runs caused by the read may count.
    const int inputChanges = core->m_InputChange.GetRunCount();
    // An incremental snapshot needs neither a version nor a count. Only p1 goes from 7.5 to 3;
    // everything else must stay as ChangeEverything left it.
    Read(*core, "<Preset><inputParams p1=\"3\"/></Preset>", true, "Undo");

    EXPECT_EQ(core->Param(0), 1.0);
    EXPECT_EQ(core->Param(1), 3.0);
    EXPECT_EQ(core->Param(2), 2.25);
    EXPECT_EQ(core->String(), "changed");
    EXPECT_EQ(core->Curve(), 5.0);
    EXPECT_EQ(core->Property().m_Data, 9);
    EXPECT_EQ(core->Filter().m_State.m_Level, 42);
    EXPECT_EQ(core->ProgramName(), "Kept");
    EXPECT_EQ(core->PresetPath(), "/home/user/User Presets/Kept.preset");
    // A snapshot without the internal state leaves the filter alone and runs no input-change command.
    EXPECT_EQ(core->m_InputChange.GetRunCount(), inputChanges);
}

// A filter without input objects, whose changes would run the input-change command too.
TEST_F(StateTest, ReadInternalStateRunsTheInputChangeCommandOnce)
{
    StateFilterShape shape;
    shape.objects = false;
    // The command runs once if a level was really read and not at all otherwise. A complete stream
    // needs version 4 for that, an incremental one needs no version, and an "internalDSPState"
    // element without a level counts as nothing read.
    const struct
    {
        const char* root;
        bool incremental;
        int level;
        int runs;
    } cases[] = {
        {"<Preset version=\"4\"><internalDSPState level=\"42\"/></Preset>", false, 42, 1},
        {"<Preset><internalDSPState level=\"42\"/></Preset>", true, 42, 1},
        {"<Preset version=\"3\"><internalDSPState level=\"42\"/></Preset>", false, 7, 0},
        {"<Preset version=\"4\"/>", false, 7, 0},
        {"<Preset version=\"4\"><internalDSPState/></Preset>", false, 7, 0},
    };
    for (const auto& test : cases)
    {
        auto core = MakeCore(shape);
        core->Filter().m_State.m_Level = 7;
        Read(*core, test.root, test.incremental);
        EXPECT_EQ(core->Filter().m_State.m_Level, test.level) << test.root;
        // Compared without a baseline, so neither building the core nor setting the level directly
        // may run the command.
        EXPECT_EQ(core->m_InputChange.GetRunCount(), test.runs) << test.root;
    }
}

TEST_F(StateTest, UndoAndRedoRestoreWholeSnapshots)
{
    auto core = MakeCore();
    core->m_History.RecordUndoSnapshot();
    core->SetParam(1, 4.0);
    core->m_InputStrings.m_Vector[0].SetValue("second");
    // The second snapshot records the changed state. Undo goes from it back to the first, which
    // holds the defaults, and Redo has it to return to.
    core->m_History.RecordUndoSnapshot();

    core->m_History.Undo();
    EXPECT_DOUBLE_EQ(core->Param(1), 0.1);
    EXPECT_EQ(core->String(), "default 0");

    core->m_History.Redo();
    EXPECT_EQ(core->Param(1), 4.0);
    EXPECT_EQ(core->String(), "second");
}

// A stored count of 3 for the 4 parameters of the core: every parameter is visited; a missing value
// returns to its default in a complete stream and stays in an incremental one.
TEST_F(StateTest, ReadersWalkThePluginsParametersNotTheStoredCount)
{
    StateFilterShape shape;
    // Three filter parameters and the core's own parameter 0 make four, with indices 0 to 3.
    shape.params = 3;
    for (const bool incremental : {false, true})
    {
        auto core = MakeCore(shape);
        // The document has no p3, so this 9.0 tells the two modes apart: a complete stream returns
        // it to 0.3, an incremental one leaves 9.0.
        core->SetParam(3, 9.0);
        Read(*core, "<Preset version=\"4\"><inputParams count=\"3\" p0=\"1\" p1=\"2\" p2=\"3\"/></Preset>",
             incremental);
        EXPECT_EQ(core->Param(1), 2.0);
        EXPECT_EQ(core->Param(2), 3.0);
        EXPECT_DOUBLE_EQ(core->Param(3), incremental ? 9.0 : 0.3) << incremental;
    }
}

// In a preset load the locked "Bypass" keeps its value, whether or not the document holds the
// parameters; the other parameters are read or return to their defaults.
TEST_F(StateTest, PresetLoadKeepsTheLockedBypass)
{
    const struct
    {
        const char* content;
        double param1;
    } cases[] = {
        {"<inputParams count=\"3\" p0=\"0\" p1=\"5\" p2=\"6\"/>", 5.0},
        {"", 0.1},
    };
    for (const auto& test : cases)
    {
        auto core = MakeCore();
        // The first document stores p0 as 0, so a core that still holds 1 afterwards has ignored
        // the stored value; the second stores no parameters, and a reset would show as well.
        core->SetParam(0, 1.0);
        core->SetParam(1, 9.0);
        Read(*core, std::string("<Preset version=\"4\">") + test.content + "</Preset>", false, "Preset");
        EXPECT_EQ(core->Param(0), 1.0) << test.content;
        EXPECT_DOUBLE_EQ(core->Param(1), test.param1) << test.content;
    }
}

TEST_F(StateTest, PresetDocumentLeavesTheProgramAndPathAlone)
{
    auto core = MakeCore();
    core->m_ProgramName = "Current";
    // The attributes are well formed and would be read without a context. It is the "Preset"
    // context that makes the reader skip them, so the path stays empty as in a new core.
    Read(*core,
         "<Preset version=\"4\" progName=\"Stored\" currentPresetFilePath=\"/x/Stored.preset\" "
         "currentPresetFileRoot=\"-1\"/>",
         false, "Preset");
    EXPECT_EQ(core->ProgramName(), "Current");
    EXPECT_EQ(core->PresetPath(), "");
}

// The "obj0" element of "inputCurves" in a complete and in an incremental stream.
TEST_F(StateTest, TypedElementsCreateStoredClassesOrKeepValues)
{
    // The current curve is 8 and the default 1. An element marked null keeps the current curve
    // even in a complete stream. An unknown class or a missing element falls back to the default
    // in a complete stream and changes nothing in an incremental one.
    const struct
    {
        const char* name;
        std::string element;
        bool incremental;
        double curve;
    } cases[] = {
        {"null", "<obj0 isNull=\"1\"/>", false, 8.0},
        {"unknown class, complete", "<obj0 isNull=\"0\" type=\"{00000000-0000-0000-0000-000000000000}\"/>",
         false, 1.0},
        {"unknown class, incremental", "<obj0 isNull=\"0\" type=\"{00000000-0000-0000-0000-000000000000}\"/>",
         true, 8.0},
        {"missing, complete", "", false, 1.0},
        {"missing, incremental", "", true, 8.0},
    };
    for (const auto& test : cases)
    {
        auto core = MakeCore();
        core->m_InputCurves.m_Vector[0].SetValue(Math::CConstantFunction(8.0));
        Read(*core,
             "<Preset version=\"4\"><inputCurves count=\"1\">" + test.element + "</inputCurves></Preset>",
             test.incremental);
        EXPECT_EQ(core->Curve(), test.curve) << test.name;
    }
}

// A stored value of the current class read from a content record that lacks "extra": a new value keeps
// the class's default, a copy of the current value keeps the current one.
TEST_F(StateTest, ReferenceTypeObjectsAreReadIntoACopy)
{
    Core::CCharString key;
    // The name of the content element is derived from the class id, so the test asks the
    // serializer for it instead of spelling it out.
    Serialization::CTypeSerializer::MakeContentKey(CStateValue::kClassId, key);
    const std::string element = std::string("<obj0 isNull=\"0\" type=\"") + CStateValue::kClassId + "\"><" +
                                key.GetString() + " data=\"7\"/></obj0>";
    // Without "isNull" and "type" there is no class to create, so only the value already in place
    // can take the content.
    const std::string untyped = std::string("<obj0><") + key.GetString() + " data=\"7\"/></obj0>";
    const struct
    {
        const char* name;
        std::string element;
        bool reference;
        bool incremental;
        int extra;
    } cases[] = {
        {"typed", element, false, false, 0},
        {"typed, reference type", element, true, false, 5},
        {"content only, incremental", untyped, false, true, 5},
    };
    for (const auto& test : cases)
    {
        auto core = MakeCore();
        if (test.reference)
        {
            DataModel::Objects::CMTSharedMetadata metadata;
            metadata.AddIsReferenceDefinition();
            // The property gives out its info as const. The cast to a reference throws if the info
            // is of another class, so a wrong fixture stops the test instead of going unnoticed.
            auto& info = const_cast<DataModel::Objects::CCustomPropertyInfo&>(
                dynamic_cast<const DataModel::Objects::CCustomPropertyInfo&>(
                    core->m_InputCustomProperties.m_Vector[0].GetInfo()));
            info.SetMetadata(&metadata);
        }
        // Data is 1 before and 7 after the read in all cases. The extra value tells how it was
        // read: 0 means a new object with the class default, 5 means that the current value was
        // the starting point.
        core->m_InputCustomProperties.m_Vector[0].SetValue(CStateValue(1, 5));
        Read(*core,
             "<Preset version=\"4\"><inputCustomProperties count=\"1\">" + test.element +
                 "</inputCustomProperties></Preset>",
             test.incremental);
        EXPECT_EQ(core->Property().m_Data, 7) << test.name;
        EXPECT_EQ(core->Property().m_Extra, test.extra) << test.name;
    }
}

TEST_F(StateTest, CCListsReadIntoTheExistingSettings)
{
    StateFilterShape shape;
    shape.params = 5;
    auto core = MakeCore(shape);
    // This reference is taken before the read and used after it, so the reader has to fill the
    // existing list and may not replace it.
    auto& settings = core->GetMIDIController().GetInputCCSettings();
    // Five filter parameters and parameter 0 give six entries. The test stops here if that does
    // not hold, since the loops below index up to 5.
    ASSERT_EQ(settings.GetCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        settings.GetItem(i).SetNumber(100 + i);
    }
    std::string entries;
    for (int i = 0; i < 4; ++i)
    {
        entries += SettingElement(i, 10 + i);
    }
    // The flag must be 0, or the list would be ignored. Entries 0 to 3 then change from 100..103
    // to 10..13, and the two that the document does not hold keep 104 and 105.
    Read(*core, "<Preset version=\"4\" MIDIInputDefault=\"0\"><MIDIInputSettings settingCount=\"4\">" +
                    entries + "</MIDIInputSettings></Preset>");
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(settings.GetItem(i).GetNumber(), 10 + i);
    }
    EXPECT_EQ(settings.GetItem(4).GetNumber(), 104);
    EXPECT_EQ(settings.GetItem(5).GetNumber(), 105);
}

TEST_F(StateTest, DefaultFlagsDecideWhereTheCCSettingsComeFrom)
{
    // A stored flag wins over the current one, and a missing flag leaves the current one in force.
    // The resulting flag then picks the source: the defaults if true, the stored list if false.
    const struct
    {
        const char* name;
        bool current;
        const char* attribute;
        bool followsDefaults;
    } cases[] = {
        {"stored true", false, " MIDIInputDefault=\"1\"", true},
        {"stored false", true, " MIDIInputDefault=\"0\"", false},
        {"missing, current true", true, "", true},
        {"missing, current false", false, "", false},
    };
    for (const auto& test : cases)
    {
        auto core = MakeCore();
        auto& setting = core->GetMIDIController().GetInputCCSettings().GetItem(1);
        core->m_MIDIInputUsesDefaults.SetValue(test.current);
        // Differs from the stored 20, so in the cases that expect 20 an untouched setting would be
        // noticed.
        setting.SetNumber(90);
        int fired = 0;
        Morvane::Tests::CFunctionCommand listener([&fired] { ++fired; });
        core->m_MIDIInputUsesDefaults.GetValueChangedEvent().Connect(&listener);

        // The stored list is ignored whenever the flag says the defaults apply.
        Read(*core, std::string("<Preset version=\"4\"") + test.attribute + "><MIDIInputSettings>" +
                        SettingElement(1, 20) + "</MIDIInputSettings></Preset>");
        DisconnectListener(core->m_MIDIInputUsesDefaults.GetValueChangedEvent(), &listener);

        EXPECT_EQ(core->m_MIDIInputUsesDefaults.GetValue(), test.followsDefaults) << test.name;
        // The event fires only if the flag really changes. "stored true" goes from false to true
        // and gives 1, "missing, current true" gives 0.
        EXPECT_EQ(fired, test.followsDefaults != test.current ? 1 : 0) << test.name;
        // The expected number is taken from the same defaults the core was given, copied into a
        // controller with equally many input settings, so no default number is written down here.
        Audio::Plugin::CMIDIController defaults(core->GetMIDIController().GetInputCCSettings().GetCount(), 0);
        m_Settings.m_Defaults.CopyInputCCSettings(defaults.GetInputCCSettings());
        const std::int32_t defaultNumber = defaults.GetInputCCSettings().GetItem(1).GetNumber();
        // In "missing, current true" the flag does not change and no event fires, yet the 90 must
        // still give way to the default: the defaults are applied on each such read, not only when
        // the flag switches.
        EXPECT_EQ(setting.GetNumber(), test.followsDefaults ? defaultNumber : 20) << test.name;
    }
}

TEST_F(StateTest, PresetPathIsStoredRelativeToItsFolder)
{
    // Root 1 stands for the user presets folder, 0 for the factory folder and -1 for a path stored
    // whole. Folders match regardless of case, so "/HOME/user/user presets/Warm.preset" becomes
    // "Warm.preset" with root 1. Backslashes become slashes even outside both folders.
    const struct
    {
        const char* current;
        const char* path;
        int root;
    } cases[] = {
        {"/home/user/User Presets/Bank/Warm.preset", "Bank/Warm.preset", 1},
        {"/HOME/user/user presets/Warm.preset", "Warm.preset", 1},
        {"/data/Factory Presets/Slow.preset", "Slow.preset", 0},
        {"/elsewhere/Mine.preset", "/elsewhere/Mine.preset", -1},
        {"C:\\Presets\\Mine.preset", "C:/Presets/Mine.preset", -1},
        {"", "", -1},
    };
    for (const auto& test : cases)
    {
        auto core = MakeCore();
        core->m_CurrentPresetFilePath = test.current;
        Serialization::CXmlDataObject document("Preset", Serialization::CXmlDataObject::kAttributeLayout);
        core->Serialize(document);
        char* path = nullptr;
        // The test ends here if the attribute is missing, before the still null pointer is used as
        // a string. On success the array belongs to the caller, and the unique_ptr releases it.
        ASSERT_TRUE(document.ReadString("currentPresetFilePath", path));
        const std::unique_ptr<char[]> stored(path);
        // Equals none of the expected roots, so a document without the attribute fails the
        // comparison.
        std::int32_t root = 7;
        document.ReadInt("currentPresetFileRoot", root);
        EXPECT_STREQ(stored.get(), test.path) << test.current;
        EXPECT_EQ(root, test.root) << test.current;
    }
}

// Stored paths read on a machine whose user presets folder lies elsewhere. A relative path that would
// leave its folder, or a file that is no preset, gives no current preset; absolute preset files stay.
TEST_F(StateTest, StoredPresetPathResolvesOnTheReadingMachine)
{
    // Any root but 1 resolves a relative path in the factory folder, as -1 and 9 show. ".." is
    // resolved before the check: "Bank/../Warm.preset" stays inside and is accepted,
    // "../Other/Warm.preset" is not. The extension is compared regardless of case.
    const struct
    {
        const char* path;
        int root;
        const char* resolved;
    } cases[] = {
        {"Bank/Warm.preset", 1, "/Users/other/Documents/User Presets/Bank/Warm.preset"},
        {"Slow.preset", 0, "/opt/plugin/Factory Presets/Slow.preset"},
        {"Slow.preset", -1, "/opt/plugin/Factory Presets/Slow.preset"},
        {"Slow.preset", 9, "/opt/plugin/Factory Presets/Slow.preset"},
        {"Bank\\Warm.preset", 1, "/Users/other/Documents/User Presets/Bank/Warm.preset"},
        {"Bank/../Warm.preset", 1, "/Users/other/Documents/User Presets/Warm.preset"},
        {"/elsewhere/Mine.preset", -1, "/elsewhere/Mine.preset"},
        {"/elsewhere/../Mine.PRESET", -1, "/Mine.PRESET"},
        {"../../.ssh/config.preset", 1, ""},
        {"../Other/Warm.preset", 1, ""},
        {"Bank/notes.txt", 1, ""},
        {"/home/user/.bashrc", -1, ""},
        {"", -1, ""},
    };
    CStateSettings elsewhere("/opt/plugin/Factory Presets/", "/Users/other/Documents/User Presets/");
    for (const auto& test : cases)
    {
        auto core = MakeCore(StateFilterShape(), &elsewhere);
        // Gives the core a path to lose: a rejected path must end as an empty one, not leave the
        // previous preset in place.
        core->m_CurrentPresetFilePath = "/previous/Previous.preset";
        Read(*core, std::string("<Preset version=\"4\" currentPresetFilePath=\"") + test.path +
                        "\" currentPresetFileRoot=\"" + std::to_string(test.root) + "\"/>");
        EXPECT_EQ(core->PresetPath(), test.resolved) << test.path;
    }
}

TEST_F(StateTest, ProgramNameFollowsANewPresetPath)
{
    // A new path names the program after its file, so "/elsewhere/B.preset" gives "B" although the
    // document says "Stored". If the path is unchanged or cleared, the stored name is taken.
    const struct
    {
        const char* name;
        const char* currentPath;
        const char* storedPath;
        const char* programName;
        int events;
    } cases[] = {
        {"same path, same name", "/elsewhere/A.preset", "/elsewhere/A.preset", "Current", 0},
        {"same path, new name", "/elsewhere/A.preset", "/elsewhere/A.preset", "Stored", 1},
        {"new path", "/elsewhere/A.preset", "/elsewhere/B.preset", "B", 1},
        {"path cleared", "/elsewhere/A.preset", "", "Stored", 1},
    };
    for (const auto& test : cases)
    {
        auto core = MakeCore();
        core->m_CurrentPresetFilePath = test.currentPath;
        core->m_ProgramName = "Current";
        // Only a marker. None of these paths belongs to a listed preset, so an index worked out
        // anew is -1 and a 5 means that it was left alone.
        core->m_CurrentPresetIndex = 5;
        int events = 0;
        Morvane::Tests::CFunctionCommand listener([&events] { ++events; });
        core->m_PresetChangedEvent.Connect(&listener);

        // Only the first case stores the name the core already has; with the path unchanged too,
        // nothing differs and no event may fire.
        const std::string stored = std::strcmp(test.programName, "Current") == 0 ? "Current" : "Stored";
        Read(*core, "<Preset version=\"4\" progName=\"" + stored + "\" currentPresetFilePath=\"" +
                        test.storedPath + "\" currentPresetFileRoot=\"-1\"/>");
        DisconnectListener(core->m_PresetChangedEvent, &listener);

        EXPECT_EQ(core->ProgramName(), test.programName) << test.name;
        // Path, name and index may all change in one read, but listeners hear of it once.
        EXPECT_EQ(events, test.events) << test.name;
        // A new path recomputes the index; an unchanged one keeps it.
        EXPECT_EQ(core->m_CurrentPresetIndex, std::strcmp(test.currentPath, test.storedPath) == 0 ? 5 : -1)
            << test.name;
    }
}

// Every read, of a good or a broken document, is bracketed in the same order.
TEST_F(StateTest, ReadsAreBracketedOnEveryPath)
{
    StateFilterShape shape;
    shape.outputParams = 2;
    // A good document, one cut off inside a tag and an empty text. All three must give the same
    // log, the same resets and a successful result.
    for (const char* text : {"<Preset version=\"4\"/>", "<Preset version=\"4\"><inputParams count=\"x\"", ""})
    {
        // Declared before the core, so that they outlive its events.
        std::vector<std::unique_ptr<Morvane::Tests::CFunctionCommand>> listeners;
        bool loadingDuringRead = false;
        auto core = MakeCore(shape);
        // A value that no reset would leave behind. The read must set both entries, one for each
        // output parameter, to -1.
        core->m_LastCCSent.assign(core->m_LastCCSent.size(), 64);
        // Connects two logging commands to an input. The vector may move its pointers as it grows,
        // but the commands themselves keep their addresses, on which the events rely.
        auto watch = [&](Core::IConstCapture& capture, const std::string& name)
        {
            for (const bool begin : {true, false})
            {
                const std::string entry = (begin ? "begin " : "end ") + name;
                // The entry is captured by value, because the loop variable is gone by the time
                // the event fires.
                listeners.push_back(std::make_unique<Morvane::Tests::CFunctionCommand>(
                    [this, entry] { m_Log.push_back(entry); }));
                (begin ? capture.GetBeginCaptureEvent() : capture.GetEndCaptureEvent())
                    .Connect(listeners.back().get());
            }
        };
        watch(core->m_Params.m_Vector[0], "param");
        watch(core->m_InputStrings.m_Vector[0], "string");
        watch(core->m_InputCurves.m_Vector[0], "curve");
        watch(core->m_InputSurfaces.m_Vector[0], "surface");
        watch(core->m_InputCustomProperties.m_Vector[0], "property");
        // The read returns the curve to its default; the flag is looked at when that happens.
        core->m_InputCurves.m_Vector[0].SetValue(Math::CConstantFunction(3.0));
        Morvane::Tests::CFunctionCommand checkLoading([&]
                                                      { loadingDuringRead = core->m_LoadingState.load(); });
        core->m_InputCurves.m_Vector[0].GetValueChangedEvent().Connect(&checkLoading);
        // Drops whatever the setup has logged, so that the list starts with the read itself.
        m_Log.clear();

        const CStateDocument document(std::string(kDeclaration) + text);
        EXPECT_TRUE(core->DeSerialize(document)) << text;
        DisconnectListener(core->m_InputCurves.m_Vector[0].GetValueChangedEvent(), &checkLoading);

        // The parameter capture opens before the other inputs and closes after them. The others
        // close in the order in which they opened, not in reverse, and all captures end only after
        // "end load".
        const Log expected = {"begin load",    "begin param",    "begin string", "begin curve",
                              "begin surface", "begin property", "editor read",  "end load",
                              "end string",    "end curve",      "end surface",  "end property",
                              "end param"};
        EXPECT_EQ(m_Log, expected) << text;
        // Broken text is read as a complete stream that holds nothing, so the curve returns from 3
        // to its default here too.
        EXPECT_EQ(core->Curve(), 1.0) << text;
        EXPECT_TRUE(loadingDuringRead) << text;
        EXPECT_FALSE(core->m_LoadingState.load());
        EXPECT_EQ(core->m_LastCCSent, std::vector<std::int32_t>(2, -1)) << text;
    }
}

// A stream that refuses one top-level name.
class CRefusingDocument : public Serialization::CXmlDataObject
{
public:
    explicit CRefusingDocument(const char* refused)
        : CXmlDataObject("Preset", kAttributeLayout), m_Refused(refused)
    {
    }
    bool WriteInt(const char* name, std::int32_t value) override
    {
        // A refused name returns false before the base class is called, so the document gets no
        // such entry, and Exists can later tell refused names from written ones.
        return Accepts(name) && CXmlDataObject::WriteInt(name, value);
    }
    bool WriteBool(const char* name, bool value) override
    {
        return Accepts(name) && CXmlDataObject::WriteBool(name, value);
    }
    bool WriteString(const char* name, const char* text) override
    {
        return Accepts(name) && CXmlDataObject::WriteString(name, text);
    }
    bool WriteObject(const char* name, const Serialization::ISerialize& object) override
    {
        return Accepts(name) && CXmlDataObject::WriteObject(name, object);
    }

private:
    bool Accepts(const char* name) const { return std::strcmp(name, m_Refused) != 0; }
    // Kept as a pointer, not as a copy. The test passes string literals, which live as long as the
    // program.
    const char* m_Refused;
};

TEST_F(StateTest, FailedWritesFailTheStateButTheRestIsWritten)
{
    // A failed write of either preset path attribute is tolerated; each of the other names turns
    // the result to false.
    const struct
    {
        const char* refused;
        bool result;
    } cases[] = {
        {"version", false},
        {"progName", false},
        {"currentPresetFilePath", true},
        {"currentPresetFileRoot", true},
        {"MIDIInputDefault", false},
        {"inputParams", false},
        {"inputStrings", false},
        {"internalDSPState", false},
        {"model", false},
        {"GUI", false},
    };
    auto core = MakeCore();
    for (const auto& test : cases)
    {
        CRefusingDocument document(test.refused);
        EXPECT_EQ(core->Serialize(document), test.result) << test.refused;
        // Even if the very first names are refused, the core must go on: the later parts have to
        // be in the document unless they are the refused name themselves.
        EXPECT_TRUE(document.Exists("GUI") || std::strcmp(test.refused, "GUI") == 0) << test.refused;
        EXPECT_TRUE(document.Exists("model") || std::strcmp(test.refused, "model") == 0) << test.refused;
    }
}

TEST_F(StateTest, StateSavingFollowsTheConfiguration)
{
    AudioPluginConfiguration configuration;
    configuration.saveState = false;
    auto core = MakeCore(StateFilterShape(), nullptr, configuration);
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlDataObject::kAttributeLayout);
    // Switched off saving counts as success, not as failure, and leaves the document with its bare
    // root.
    EXPECT_TRUE(core->SaveStateIfEnabled(document));
    EXPECT_EQ(SaveTextOf(document), std::string(kDeclaration) + "<Preset/>");
}

TEST_F(StateTest, LoadStateReachesTheCoresOwnReader)
{
    // Counts the calls of the overridden reader. LoadState has to go through the virtual call, or
    // a derived core's own reader would be passed over.
    class CCountingCore : public CStateCore
    {
    public:
        using CStateCore::CStateCore;
        bool DeSerialize(const Serialization::IReadDataStream& stream) override
        {
            ++m_Reads;
            return CStateCore::DeSerialize(stream);
        }
        int m_Reads = 0;
    };
    CCountingCore core(new CStateFilter(), nullptr, &m_Settings);
    const CStateDocument document(std::string(kDeclaration) + "<Preset version=\"4\" progName=\"Loaded\"/>");
    EXPECT_TRUE(core.LoadState(document));
    EXPECT_EQ(core.m_Reads, 1);
    EXPECT_EQ(core.ProgramName(), "Loaded");
}

TEST_F(StateTest, CurrentPresetIndexRenamesAfterThePresetFile)
{
    // The name follows the file only if the index is -1 and there is a path. Just the last
    // extension is cut, so "Warm Pad.v2.preset" gives "Warm Pad.v2". A real index such as 3 leaves
    // the name alone.
    const struct
    {
        const char* path;
        std::int32_t index;
        const char* name;
    } cases[] = {
        {"/elsewhere/Warm Pad.v2.preset", -1, "Warm Pad.v2"},
        {"", -1, "Current"},
        {"/elsewhere/Warm.preset", 3, "Current"},
    };
    for (const auto& test : cases)
    {
        auto core = MakeCore();
        core->m_CurrentPresetFilePath = test.path;
        core->m_ProgramName = "Current";
        // Starts away from 0 so that the reset is visible; setting the index returns the bank to 0
        // in all three cases.
        core->m_Bank.store(2);
        bool lockFree = false;
        int events = 0;
        Morvane::Tests::CFunctionCommand listener(
            [&]
            {
                ++events;
                // Another thread can take the preset lock: the event fires after it was released.
                std::thread other(
                    [&]
                    {
                        // The thread that takes the lock also releases it, and only if it got it,
                        // so the core finds the lock as it was.
                        lockFree = core->m_PresetLock.TryLock();
                        if (lockFree)
                        {
                            core->m_PresetLock.Unlock();
                        }
                    });
                // Waits inside the handler: the thread uses locals by reference, a joinable
                // std::thread must not be destroyed, and after the join the flag can be read
                // without a race.
                other.join();
            });
        core->m_PresetChangedEvent.Connect(&listener);
        core->SetCurrentPresetIndex(test.index);
        DisconnectListener(core->m_PresetChangedEvent, &listener);

        EXPECT_EQ(core->m_CurrentPresetIndex, test.index) << test.path;
        EXPECT_EQ(core->ProgramName(), test.name) << test.path;
        EXPECT_EQ(core->m_Bank.load(), 0) << test.path;
        EXPECT_EQ(events, 1) << test.path;
        EXPECT_TRUE(lockFree) << test.path;
    }
}

TEST_F(StateTest, PresetIndexFromAPathOutsideTheListsIsNone)
{
    // Lying in the user presets folder is not enough: the first path is there but not among the
    // listed presets, so it gives -1 just like a foreign or an empty one.
    for (const char* path : {"/home/user/User Presets/Bank/Warm.preset", "/elsewhere/Warm.preset", ""})
    {
        auto core = MakeCore();
        core->m_CurrentPresetFilePath = path;
        // Must be replaced, which shows that a failed search clears the old index instead of
        // keeping it.
        core->m_CurrentPresetIndex = 4;
        core->UpdatePresetIndexFromPath();
        EXPECT_EQ(core->m_CurrentPresetIndex, -1) << path;
    }
}

} // namespace
