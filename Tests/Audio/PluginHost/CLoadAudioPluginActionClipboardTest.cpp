// The plug-in menu's "Copy", "Cut", "Paste", "Paste with Map" and "Audio I/O..." items, between two
// load-plug-in actions of one skin model: the clipboard read back as the pasteboard holds it, and the
// modal boxes and the I/O window answered as the user would.

#include "Audio/PluginHost/LoadActionFixture.h"
#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/IObjectFactory.h"
#include "Morvane/Serialization/CObjectClipboard.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ITypeSerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/System/CClipboard.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/AppKit/Input.h"
#include "Platform/AppKit/NSPasteboard.h"
#include "Platform/World/World.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;
using Texts = std::vector<std::string>;
using Entries = std::vector<std::pair<int, int>>;

// The clipboard formats other installations read: the slot value, the custom name, the mapping list.
const std::string kSlotValueFormat = "_QuendrixAudio_-[]-{1CB9A905-C305-400d-8779-1D74B17255AB}";
const std::string kNameFormat = "_QuendrixAudio_-[PluginName]-{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}";
// The list is copied and read with a null second argument and the tag PluginParamsMap, which is
// why nothing follows the last dash here.
const std::string kParamsMapFormat = "_QuendrixAudio_-[PluginParamsMap]-";

// A slot value holding a plug-in with named parameters, whose stream keeps the plug-in's name, its
// parameter values and the I/O map, so that a value read back hosts a new plug-in in the same state.
// Registered for both the slot interface and the dynamic value interface, as the formats' values are.
class CClipboardSlotValue : public CParameterSlotValue
{
public:
    static constexpr const char* kClassId = "{C11B0A4D-5107-4E57-9A1E-7E57C1A55010}";
    // Upper limit for the count read from a stream: 0 to 16 are accepted, and 17 is refused before
    // a plug-in is loaded.
    static constexpr std::int32_t kMaxParameters = 16;

    CClipboardSlotValue() { SetClassId(kClassId); }
    CClipboardSlotValue(const CClipboardSlotValue& other) = default;

    // Host("Source Delay", 3) loads a plug-in with the parameters P0, P1 and P2.
    CFakeParameterPlugin* Host(const char* name, int parameters)
    {
        std::vector<CFakeParameter> list;
        for (int index = 0; index < parameters; ++index)
        {
            list.push_back({"P" + std::to_string(index)});
        }
        return LoadParameters(name, list);
    }
    // The cast relies on Host being the way a plug-in gets into this value. It gives null while
    // the value hosts none.
    CFakeParameterPlugin* Plugin() const { return static_cast<CFakeParameterPlugin*>(GetPlugin()); }

    DataModel::Objects::IDynamicPropertyValue* Clone() const override
    {
        return new CClipboardSlotValue(*this);
    }
    // Values hosting plug-ins of another name differ, as the formats' values of other plug-ins do.
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override
    {
        const auto* value = static_cast<const CClipboardSlotValue*>(other.GetInterface(kClassId));
        // A value of another class, such as the empty one, has no such interface and is unequal.
        // This matters because setting a slot to an equal value is no change.
        return value != nullptr && std::string(GetPluginName()) == value->GetPluginName() &&
               CParameterSlotValue::IsEqual(other);
    }

    // Three parameters are written as ioMap, name, count = 3, p0, p1 and p2. DeSerialize reads the
    // same names, so the two have to change together.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        bool written = stream.WriteObject("ioMap", GetIOMap());
        // The write stands before "&& written", so a failed field does not keep the later ones
        // from being written, but the result stays false.
        written = stream.WriteString("name", GetPluginName()) && written;
        CFakeParameterPlugin* plugin = Plugin();
        // A value without a plug-in writes a count of 0 and no parameter fields.
        const int count = plugin != nullptr ? plugin->Processor().GetParameters().GetCount() : 0;
        written = stream.WriteInt("count", count) && written;
        for (int index = 0; index < count; ++index)
        {
            written = stream.WriteDouble(("p" + std::to_string(index)).c_str(),
                                         plugin->Processor().Parameter(index).GetValue()) &&
                      written;
        }
        return written;
    }
    // All fields are read before Host is called, so data that breaks off halfway loads no plug-in.
    // The I/O map is the exception: it is read straight into the value first.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        char* name = nullptr;
        std::int32_t count = 0;
        if (!stream.ReadObject("ioMap", GetIOMapForRead()) || !stream.ReadString("name", name))
        {
            return false;
        }
        const Core::CCharString owned(name, true);
        // The sign is checked before the count becomes a size, as -1 would turn into a huge vector
        // length.
        if (!stream.ReadInt("count", count) || count < 0 || count > kMaxParameters)
        {
            return false;
        }
        std::vector<double> values(static_cast<std::size_t>(count));
        for (std::int32_t index = 0; index < count; ++index)
        {
            if (!stream.ReadDouble(("p" + std::to_string(index)).c_str(),
                                   values[static_cast<std::size_t>(index)]))
            {
                return false;
            }
        }
        // The parameters exist only once the plug-in is loaded, so the values wait in the vector
        // until here.
        CFakeParameterPlugin* plugin = Host(owned.GetString(), count);
        for (std::int32_t index = 0; index < count; ++index)
        {
            plugin->Processor().Parameter(index).SetValue(values[static_cast<std::size_t>(index)]);
        }
        return true;
    }
};

class CClipboardSlotValueFactory : public Runtime::IObjectFactory
{
public:
    // The result travels as a void pointer, so it has to point at the very interface that was
    // asked for. The two bases may lie at different addresses in the object, and a caller casting
    // the plain class pointer back would reach the wrong one. The new object belongs to the
    // caller.
    void* Create(const char* classId, const char* interfaceId) override
    {
        // A null identifier or a foreign class gets null. The null checks come first because
        // strcmp needs two valid strings.
        if (classId == nullptr || interfaceId == nullptr ||
            std::strcmp(classId, CClipboardSlotValue::kClassId) != 0)
        {
            return nullptr;
        }
        auto* value = new CClipboardSlotValue();
        if (std::strcmp(interfaceId, Runtime::TypeIds::Audio::PluginHost::IAudioPluginPropertyValue::GUID) ==
            0)
        {
            return static_cast<Audio::PluginHost::IAudioPluginPropertyValue*>(value);
        }
        // Any interface other than the slot's gets the dynamic value, which is the second one
        // registered below.
        return static_cast<DataModel::Objects::IDynamicPropertyValue*>(value);
    }
};

// The registration takes this object's address, so it is a global defined ahead of the flag below:
// globals of one source file are initialised in order.
CClipboardSlotValueFactory g_ClipboardSlotValueFactory;
// Initialising the flag performs the registration before the tests run. The second interface is
// registered only if the first one was accepted.
const bool g_ClipboardSlotValueRegistered =
    Runtime::RegisterObjectFactory(CClipboardSlotValue::kClassId,
                                   Runtime::TypeIds::Audio::PluginHost::IAudioPluginPropertyValue::GUID,
                                   &g_ClipboardSlotValueFactory) &&
    Runtime::RegisterObjectFactory(CClipboardSlotValue::kClassId,
                                   Runtime::TypeIds::DataModel::Objects::IDynamicPropertyValue::GUID,
                                   &g_ClipboardSlotValueFactory);

// A typed object that names a class the clipboard's reader can create, with data of its own choosing.
class CForgedSlotData : public Serialization::ITypeSerializable
{
public:
    // Keeps the pointer and not a copy, so the identifier has to outlive the object. The tests
    // pass class constants.
    explicit CForgedSlotData(const char* classId) : m_ClassId(classId) {}
    const char* GetClassId() const override { return m_ClassId; }
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        // A name alone lacks the ioMap field that CClipboardSlotValue reads first, so a value
        // created from this data fails to read itself.
        return stream.WriteString("name", "Forged");
    }
    // Objects of this class are only written, and reading takes place in the class they name.
    bool DeSerialize(const Serialization::IReadDataStream&) override { return false; }

private:
    const char* m_ClassId;
};

// Writes a list in the clipboard's list form by its field names.
class CIndexListWriter : public Serialization::ISerialize
{
public:
    explicit CIndexListWriter(std::vector<int> items) : m_Items(std::move(items)) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        // The list {2, 0} becomes itemCount = 2, item0 = 2 and item1 = 0.
        bool written = stream.WriteInt("itemCount", static_cast<std::int32_t>(m_Items.size()));
        for (std::size_t index = 0; index < m_Items.size(); ++index)
        {
            written = stream.WriteInt(("item" + std::to_string(index)).c_str(), m_Items[index]) && written;
        }
        return written;
    }

private:
    std::vector<int> m_Items;
};

// Reads a list in the clipboard's list form by its field names.
class CIndexListReader : public Serialization::IDeSerialize
{
public:
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        std::int32_t count = 0;
        // Without a count there is no list. A count of 0 is a valid, empty one and succeeds.
        if (!stream.ReadInt("itemCount", count))
        {
            return false;
        }
        for (std::int32_t index = 0; index < count; ++index)
        {
            std::int32_t item = 0;
            if (!stream.ReadInt(("item" + std::to_string(index)).c_str(), item))
            {
                return false;
            }
            // Items read before a failure stay in the list, so the result has to be checked along
            // with the contents.
            m_Items.push_back(item);
        }
        return true;
    }
    std::vector<int> m_Items;
};

std::string TypeOf(const std::string& format)
{
    NSString* type = System::PasteboardTypeFromName(format.c_str());
    // The characters belong to the NSString, so they are copied before it is released.
    std::string text = type->UTF8String();
    type->release();
    return text;
}

// Two actions work on one model here, the source on slot 3 and the target on slot 5. Commands
// connected to the target slot and to the mapping table write each begin, set and end into a
// journal, so a test can tell a bare change from one wrapped in a gesture.
class ClipboardItemsTest : public LoadActionTest
{
protected:
    static constexpr const char* kTargetSlotId = "dsp.input_property5";

    void SetUp() override
    {
        LoadActionTest::SetUp();
        // The clipboard is shared by the whole process and could still hold what an earlier test
        // left.
        System::GetSystemClipboard().Clear();
        // Five mapping controls in all.
        for (int index = 2; index < 5; ++index)
        {
            const std::string control = "ctl" + std::to_string(index);
            auto& param = m_Model.AddParam(control, 0, 0, 100);
            param.GetInfo().SetName(control.c_str());
            param.GetInfo().SetPositionMapper(
                new DataModel::Objects::CLinearPositionMapper(DataModel::Objects::Real, 0, 100), true);
            m_Model.AddString("n" + std::to_string(index));
            m_Model.AddParam("e" + std::to_string(index), 0, 0, 1);
            // The three identifier lists run in parallel: one index stands for one control with
            // its name string and its enabled parameter, so each control adds to all three.
            m_Settings.mappingParametersIds.emplace_back(control.c_str());
            m_Settings.mappingParametersNamesStringsIds.emplace_back(("n" + std::to_string(index)).c_str());
            m_Settings.mappingEnabledParamIds.emplace_back(("e" + std::to_string(index)).c_str());
        }
        for (const char* id : {"name5", "custom5"})
        {
            m_Model.AddString(id);
        }
        m_Model.AddParam("show5", 0, 0, 1);

        // The source slot hosts three parameters, the second moved away from its default.
        CClipboardSlotValue source;
        source.Host("Source Delay", 3)->Processor().Parameter(1).SetValue(0.75);
        SetSlot(source);
        m_Model.m_Strings.at("custom")->SetValue("My Delay");
        CClipboardSlotValue target;
        target.Host("Target Reverb", 2);
        m_Model.AddCustomProperty(kTargetSlotId, target);
        ResetTarget();

        // Connected after the slots got their first values, so the set-up leaves no entries in the
        // journals.
        auto& slot = *m_Model.m_CustomProperties.at(kTargetSlotId);
        slot.GetBeginCaptureEvent().Connect(&m_TargetBegin);
        slot.GetValueChangedEvent().Connect(&m_TargetSet);
        slot.GetEndCaptureEvent().Connect(&m_TargetEnd);
        auto& map = *m_Model.m_CustomProperties.at("map");
        map.GetBeginCaptureEvent().Connect(&m_MapBegin);
        map.GetValueChangedEvent().Connect(&m_MapSet);
        map.GetEndCaptureEvent().Connect(&m_MapEnd);
    }

    void TearDown() override
    {
        // The target exists only in tests that called ConnectBoth.
        if (m_Target != nullptr)
        {
            m_Target->Disconnect();
            // Calls still queued may lead back to the action, so they run while it is alive.
            m_Model.m_Invoker.RunAll();
            m_Target.reset();
        }
        // What a test put on the clipboard is no object the test may leave alive.
        System::GetSystemClipboard().Clear();
        LoadActionTest::TearDown();
    }

    // Both actions: the source on slot 3 with the fixture's objects, the target on slot 5 with a name,
    // custom name and show-editor parameter of its own; both share the mapping table and controls.
    void ConnectBoth()
    {
        ASSERT_TRUE(Connect());
        // The copy keeps the mapping lists, which both actions are meant to share. The identifiers
        // that would make the target drive the source's parameters are replaced or cleared below.
        Action::Settings settings = m_Settings;
        settings.pluginPropertyId = kTargetSlotId;
        settings.pluginNameStringId = "name5";
        settings.pluginCustomNameStringId = "custom5";
        settings.pluginShowEditorParamId = "show5";
        settings.pluginErrorParamId = settings.pluginLoadedParamId = settings.pluginBypassParamId = "";
        settings.pluginEditorHPositionParamId = settings.pluginEditorVPositionParamId = "";
        settings.trackPluginUndoParamId = settings.messageStringId = "";
        m_Target = std::make_unique<Action>(nullptr, nullptr);
        m_Target->SetSettings(settings);
        m_Target->SetMessageLog(&m_Model.m_Log);
        ASSERT_TRUE(m_Target->Connect(m_Model));
        // Connecting may itself touch the slot and the table, so the journals start empty from
        // here.
        m_TargetJournal.clear();
        m_MapJournal.clear();
    }

    // The target slot back to its own plug-in and name. Values of plug-ins of one name compare equal,
    // so the slot is emptied first.
    void ResetTarget()
    {
        auto& slot = *m_Model.m_CustomProperties.at(kTargetSlotId);
        slot.SetValue(DataModel::Objects::CEmptyDynamicPropertyValue());
        CClipboardSlotValue target;
        target.Host("Target Reverb", 2);
        slot.SetValue(target);
        m_Model.m_Strings.at("custom5")->SetValue("Old Name");
    }

    // Null when the slot holds a value of another class, as it does after a cut.
    const CClipboardSlotValue* SlotValue(const char* id)
    {
        return static_cast<const CClipboardSlotValue*>(
            m_Model.m_CustomProperties.at(id)->GetValue().GetInterface(CClipboardSlotValue::kClassId));
    }
    // Unlike TargetPlugin, this expects a filled slot and does not check for null.
    CFakeParameterPlugin* SourcePlugin() { return SlotValue(kSlotId)->Plugin(); }
    CFakeParameterPlugin* TargetPlugin()
    {
        const CClipboardSlotValue* value = SlotValue(kTargetSlotId);
        return value != nullptr ? value->Plugin() : nullptr;
    }
    std::string TargetName()
    {
        CFakeParameterPlugin* plugin = TargetPlugin();
        return plugin != nullptr ? plugin->GetProductInfo().GetName() : "(none)";
    }

    // The general pasteboard as the dump shows it: each type with the size of its data.
    static std::vector<std::pair<std::string, std::string>> Pasteboard()
    {
        std::vector<std::pair<std::string, std::string>> entries;
        std::istringstream lines(World::PasteboardDump(nullptr));
        for (std::string line; std::getline(lines, line);)
        {
            // Searched from the end, so a type name that contains the separator itself stays
            // whole. "com.example.other: 1" splits into the type and the size "1".
            const std::size_t colon = line.rfind(": ");
            entries.emplace_back(line.substr(0, colon), line.substr(colon + 2));
        }
        return entries;
    }
    static std::string ClipboardBytes(const std::string& format)
    {
        const std::unique_ptr<Core::IConstBuffer> data(System::GetSystemClipboard().GetData(format.c_str()));
        // Built with the explicit size, so zero bytes inside or at the end of the data are kept.
        return data != nullptr ? std::string(static_cast<const char*>(data->GetData()), data->GetSize())
                               : "(none)";
    }

    // Puts raw bytes under a format straight on the pasteboard, next to what it holds, as a process that
    // does not go through the object clipboard writes them.
    static void WriteRaw(const std::string& format, const std::string& bytes)
    {
        NSPasteboard* pasteboard = NSPasteboard::generalPasteboard();
        NSString* type = System::PasteboardTypeFromName(format.c_str());
        id types[] = {type};
        NSArray* array = NSArray::alloc()->initWithObjects_count(types, 1);
        NSData* data = NSData::alloc()->initWithBytes_length(bytes.data(), bytes.size());
        // Adding a type keeps the entries already there, whereas declaring types would replace the
        // whole contents.
        pasteboard->addTypes_owner(array, nil);
        EXPECT_TRUE(pasteboard->setData_forType(data, type));
        // Data, array and type name are all owned here, so each is released once the pasteboard
        // has been given the data.
        data->release();
        array->release();
        type->release();
    }

    // The target's menu, dismissed: its "Paste" items as the user sees them.
    std::string TargetPasteItems()
    {
        // The answer has to be scripted first, because the menu's modal loop runs inside Execute.
        World::Expect::Menu().Dismiss();
        // The list of shown loops keeps growing during a test, so only those after this point
        // belong to this menu.
        const std::size_t before = World::Shown().size();
        m_Target->Execute();
        const std::vector<World::ShownLoop> shown = World::Shown();
        std::string items;
        for (std::size_t index = before; index < shown.size(); ++index)
        {
            for (const std::string& item : shown[index].loop.items)
            {
                // A search limited to position 0 makes this a prefix test, so "Paste with Map" and
                // its disabled form match as well.
                if (item.rfind("Paste", 0) == 0)
                {
                    items += (items.empty() ? "" : "\n") + item;
                }
            }
        }
        return items;
    }

    std::unique_ptr<Action> m_Target;
    Texts m_TargetJournal;
    Texts m_MapJournal;
    CFunctionCommand m_TargetBegin{[this] { m_TargetJournal.push_back("begin"); }};
    CFunctionCommand m_TargetSet{[this] { m_TargetJournal.push_back("set"); }};
    CFunctionCommand m_TargetEnd{[this] { m_TargetJournal.push_back("end"); }};
    CFunctionCommand m_MapBegin{[this] { m_MapJournal.push_back("begin"); }};
    CFunctionCommand m_MapSet{[this] { m_MapJournal.push_back("set"); }};
    CFunctionCommand m_MapEnd{[this] { m_MapJournal.push_back("end"); }};
};

// ---------------------------------------------------------------------------------------------------
// Copy

TEST_F(ClipboardItemsTest, CopyWritesTheSlotValueTheNameWithItsZeroAndThisSlotsMappedParameters)
{
    // Mapping entries are pairs of slot and parameter. In the first case the source's slot 3 has
    // parameters 2 and 0 in table order. The entry of slot 5 and the one without a parameter are
    // left out, which gives the list {2, 0}. The second case leaves nothing, so no list is written
    // and the menu disables "Paste with Map".
    const struct
    {
        const char* what;
        const char* customName;
        Entries mapping;
        std::vector<std::string> formats;
        std::vector<int> list;
        const char* pasteItems;
    } cases[] = {
        {"named and mapped",
         "My Delay",
         {{3, 2}, {5, 0}, {3, -1}, {3, 0}},
         {kSlotValueFormat, kNameFormat, kParamsMapFormat},
         {2, 0},
         "Paste\nPaste with Map"},
        {"unnamed, only other slots and free entries mapped",
         "",
         {{5, 0}, {-1, 1}, {3, -1}},
         {kSlotValueFormat},
         {},
         "Paste\nPaste with Map [disabled]"},
    };
    for (const auto& c : cases)
    {
        m_Model.m_Strings.at("custom")->SetValue(c.customName);
        SetMappingTable(c.mapping);
        ConnectBoth();
        // Whatever the clipboard held goes.
        System::GetSystemClipboard().SetData("x", 1, "com.example.other");
        m_Action->Copy();

        const auto entries = Pasteboard();
        std::vector<std::string> types;
        for (const auto& entry : entries)
        {
            types.push_back(entry.first);
        }
        std::vector<std::string> expected;
        for (const std::string& format : c.formats)
        {
            expected.push_back(TypeOf(format));
        }
        EXPECT_EQ(expected, types) << c.what;
        if (c.customName[0] != '\0')
        {
            EXPECT_EQ(std::string("My Delay") + '\0', ClipboardBytes(kNameFormat)) << c.what;
            // The size is asserted before the second entry is used. "My Delay" has 8 characters,
            // so with its zero the entry is 9 bytes long.
            ASSERT_EQ(3u, entries.size());
            EXPECT_EQ("9", entries[1].second) << c.what;
        }
        const Serialization::CObjectClipboard clipboard(&System::GetSystemClipboard());
        CIndexListReader list;
        // Reading succeeds exactly when a list was expected, so an empty list written by mistake
        // would fail here.
        EXPECT_EQ(!c.list.empty(), clipboard.Paste(list, nullptr, "PluginParamsMap")) << c.what;
        EXPECT_EQ(c.list, list.m_Items) << c.what;
        EXPECT_EQ(c.pasteItems, TargetPasteItems()) << c.what;

        // Both actions are disconnected before the next case changes the table and connects them
        // anew.
        m_Target->Disconnect();
        m_Action->Disconnect();
    }
}

TEST_F(ClipboardItemsTest, CopyOfAnEmptySlotLeavesTheClipboardAlone)
{
    SetSlot(DataModel::Objects::CEmptyDynamicPropertyValue());
    ConnectBoth();
    System::GetSystemClipboard().SetData("x", 1, "com.example.other");
    m_Action->Copy();
    // The foreign entry is still the only one: with nothing to copy, the clipboard is not even
    // cleared.
    ASSERT_EQ(1u, Pasteboard().size());
    EXPECT_EQ("com.example.other", Pasteboard()[0].first);
}

// ---------------------------------------------------------------------------------------------------
// Paste

TEST_F(ClipboardItemsTest, PasteRecreatesConnectsAndReadsTheValueAndSetsTheSlotWithoutAGesture)
{
    // The source owns the first entry and the target the other two, so the test can see whose
    // mappings a paste removes.
    SetMappingTable({{3, 0}, {5, 1}, {5, 0}});
    ConnectBoth();
    m_Action->Copy();
    m_Target->Paste();

    ASSERT_EQ("Source Delay", TargetName());
    // A plug-in of its own, in the state the copied one had.
    EXPECT_NE(SourcePlugin(), TargetPlugin());
    EXPECT_EQ(3, TargetPlugin()->Processor().GetParameters().GetCount());
    EXPECT_EQ(0.75, TargetPlugin()->Processor().Parameter(1).GetValue());
    const CClipboardSlotValue* value = SlotValue(kTargetSlotId);
    // The recreated value was connected to the preferences once and given the host's rate, so the
    // plug-in does not run on defaults.
    EXPECT_EQ(1, value->PreferencesConnections());
    EXPECT_EQ(48000.5, value->GetGivenInit().sampleRate);
    EXPECT_EQ(TargetPlugin(), m_Target->GetPlugin());

    // The slot changes without begin and end, unlike the mapping table, whose change is wrapped in
    // a gesture.
    EXPECT_EQ((Texts{"set"}), m_TargetJournal);
    // Only the target's own mappings went, in one gesture.
    EXPECT_EQ((Entries{{3, 0}, {-1, -1}, {-1, -1}}), MappingEntries());
    EXPECT_EQ((Texts{"begin", "set", "end"}), m_MapJournal);
    EXPECT_EQ("My Delay", S("custom5"));
    // Pasting also turns on the target's show-editor parameter.
    EXPECT_EQ(1.0, P("show5").GetValue());
    // The source is as it was.
    EXPECT_EQ("Source Delay", std::string(SourcePlugin()->GetProductInfo().GetName()));
    EXPECT_EQ("My Delay", S("custom"));
}

TEST_F(ClipboardItemsTest, PasteTakesTheNameUpToItsFirstZeroOrTheEntrysEnd)
{
    const struct
    {
        const char* what;
        bool entry;
        std::string bytes;
        const char* name;
    } cases[] = {
        {"no name entry", false, "", ""},
        {"empty entry", true, "", ""},
        {"with its zero", true, std::string("Echo") + '\0', "Echo"},
        {"another writer's, without a zero", true, "Raw Name", "Raw Name"},
        {"stopping at the first zero", true, std::string("Ab") + '\0' + "Cd", "Ab"},
    };
    // With no custom name, Copy writes no name entry, so the one that Paste finds is what WriteRaw
    // put there, or none.
    m_Model.m_Strings.at("custom")->SetValue("");
    ConnectBoth();
    for (const auto& c : cases)
    {
        m_Action->Copy();
        if (c.entry)
        {
            WriteRaw(kNameFormat, c.bytes);
        }
        // Puts "Old Name" back before each paste, so the cases that expect an empty name show that
        // the paste really cleared it.
        ResetTarget();
        m_Target->Paste();
        EXPECT_EQ("Source Delay", TargetName()) << c.what;
        EXPECT_EQ(c.name, S("custom5")) << c.what;
    }
}

TEST_F(ClipboardItemsTest, ABadClipboardChangesNothing)
{
    const struct
    {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"only a name", [] { WriteRaw(kNameFormat, std::string("Stray") + '\0'); }},
        {"no document", [] { WriteRaw(kSlotValueFormat, "not a document"); }},
        {"a class that is no slot value",
         []
         {
             Serialization::CObjectClipboard clipboard(&System::GetSystemClipboard());
             // The named class is not the one registered in this test for the slot interface, so
             // Paste gets no slot value from it.
             clipboard.CopyTyped(CForgedSlotData(CTestPluginPropertyValue::kClassId),
                                 Runtime::TypeIds::Audio::PluginHost::IAudioPluginPropertyValue::GUID, "");
         }},
        {"data the slot value cannot read",
         []
         {
             Serialization::CObjectClipboard clipboard(&System::GetSystemClipboard());
             // Here the class can be created, but the forged data has no I/O map and the new value
             // refuses it. Paste has to drop it before it touches the slot.
             clipboard.CopyTyped(CForgedSlotData(CClipboardSlotValue::kClassId),
                                 Runtime::TypeIds::Audio::PluginHost::IAudioPluginPropertyValue::GUID, "");
         }},
    };
    SetMappingTable({{5, 1}});
    ConnectBoth();
    // Comparing the plug-in's address shows that the slot was not even refilled with an equal
    // value.
    CFakeParameterPlugin* before = TargetPlugin();
    for (const auto& c : cases)
    {
        System::GetSystemClipboard().Clear();
        c.write();
        // A readable list naming the target's mapped parameter: mapped onto the slot as it is, it would
        // unmap it.
        Serialization::CObjectClipboard(&System::GetSystemClipboard())
            .Copy(CIndexListWriter({1}), nullptr, "PluginParamsMap");
        // Both commands have to refuse the same data. Nothing is reset between them, since neither
        // may change anything.
        for (auto handler : {&Action::Paste, &Action::PasteWithMap})
        {
            (m_Target.get()->*handler)();
            EXPECT_EQ(before, TargetPlugin()) << c.what;
            EXPECT_EQ("Old Name", S("custom5")) << c.what;
            EXPECT_EQ((Entries{{5, 1}}), MappingEntries()) << c.what;
            // An empty journal rules out a gesture that begins and ends without a change, too.
            EXPECT_TRUE(m_TargetJournal.empty()) << c.what;
            EXPECT_TRUE(m_MapJournal.empty()) << c.what;
        }
    }
    // No alert or other modal loop came up for any of the bad clipboards.
    EXPECT_TRUE(World::Shown().empty());
}

TEST_F(ClipboardItemsTest, CutCopiesTheSlotBeforeItEmptiesIt)
{
    ConnectBoth();
    m_Action->Cut();
    // The slot and its custom name are both empty after the cut, so what the paste below restores
    // can have come only from the clipboard.
    EXPECT_EQ(nullptr, SlotValue(kSlotId));
    EXPECT_EQ("", S("custom"));
    m_Target->Paste();
    ASSERT_EQ("Source Delay", TargetName());
    EXPECT_EQ(0.75, TargetPlugin()->Processor().Parameter(1).GetValue());
    EXPECT_EQ("My Delay", S("custom5"));
}

// ---------------------------------------------------------------------------------------------------
// Paste with Map

TEST_F(ClipboardItemsTest, PasteWithMapMapsTheListInOrderOntoFreeControlsUntilNoneIsLeft)
{
    // In the first case the source's list is {2, 0}. The paste frees the third control, which held
    // {5, 1}, so parameter 2 goes there and 0 to the fourth. In the second case the list is {0, 1,
    // 2} and three of the five controls are taken: 0 and 1 get the last two, and 2 is left over,
    // which brings up the alert.
    const struct
    {
        const char* what;
        Entries before;
        Entries after;
        // The paste's own clearing, then the mapping, each in a gesture of its own.
        Texts mapJournal;
        bool incomplete;
    } cases[] = {
        // The target's old entry is freed by the paste, then taken first.
        {"every parameter fits",
         {{3, 2}, {3, 0}, {5, 1}},
         {{3, 2}, {3, 0}, {5, 2}, {5, 0}},
         {"begin", "set", "end", "begin", "set", "end"},
         false},
        // Nothing of the target's to clear: an equal table is no change.
        {"three mapped parameters, two free controls",
         {{3, 0}, {3, 1}, {3, 2}},
         {{3, 0}, {3, 1}, {3, 2}, {5, 0}, {5, 1}},
         {"begin", "end", "begin", "set", "end"},
         true},
    };
    for (const auto& c : cases)
    {
        SetMappingTable(c.before);
        ConnectBoth();
        m_Action->Copy();
        // Starts as true, so the check below fails if the box's callback does not run.
        bool mapCapturedAtTheBox = true;
        if (c.incomplete)
        {
            // Scripted before the paste, because the alert blocks inside PasteWithMap until it is
            // answered.
            World::Expect::Alert()
                .Then([&] { mapCapturedAtTheBox = m_Model.m_CustomProperties.at("map")->IsCaptured(); })
                .Choose(0);
        }
        m_MapJournal.clear();
        const std::size_t shownBefore = World::Shown().size();
        m_Target->PasteWithMap();

        EXPECT_EQ("Source Delay", TargetName()) << c.what;
        EXPECT_EQ(c.after, MappingEntries()) << c.what;
        EXPECT_EQ(c.mapJournal, m_MapJournal) << c.what;
        const std::vector<World::ShownLoop> shown = World::Shown();
        ASSERT_EQ(shownBefore + (c.incomplete ? 1u : 0u), shown.size()) << c.what;
        if (c.incomplete)
        {
            EXPECT_EQ("alert", shown.back().loop.kind);
            EXPECT_EQ("Incomplete Parameter Mapping", shown.back().loop.title);
            EXPECT_EQ("Could not map all parameters: all controls are already assigned.",
                      shown.back().loop.detail);
            // The gesture on the mapping table was closed before the box opened, so the table is
            // not held captured while the user reads it.
            EXPECT_FALSE(mapCapturedAtTheBox);
        }
        m_Target->Disconnect();
        m_Action->Disconnect();
        // Values of plug-ins with one name compare equal, so without this reset the next paste of
        // "Source Delay" would not change the slot.
        ResetTarget();
    }
}

// ---------------------------------------------------------------------------------------------------
// Audio I/O

class AudioIOItemTest : public LoadActionTest
{
protected:
    void SetUp() override
    {
        LoadActionTest::SetUp();
        CFakeAudioPlugin::ResetJournals();
        // Three inputs and five outputs, with a state of its own: the gains of its outputs.
        CTestPluginPropertyValue value;
        value.Load(CFakePluginSettings{.inputs = 3, .outputs = 5, .gains = {0.5f, 0.25f}});
        SetSlot(value);
        auto& slot = *m_Model.m_CustomProperties.at(kSlotId);
        // Connected after the slot was filled, so the journal holds only what a test causes.
        slot.GetBeginCaptureEvent().Connect(&m_SlotBegin);
        slot.GetValueChangedEvent().Connect(&m_SlotSet);
        slot.GetEndCaptureEvent().Connect(&m_SlotEnd);
    }

    // Dereferences without a check, so the slot has to hold a CTestPluginPropertyValue when this
    // is called.
    const CTestPluginPropertyValue& Slot()
    {
        return *static_cast<const CTestPluginPropertyValue*>(
            m_Model.m_CustomProperties.at(kSlotId)->GetValue().GetInterface(
                CTestPluginPropertyValue::kClassId));
    }

    // Runs the item; the user's part runs inside the window's modal loop and must close it.
    void Run(const std::string& title, std::function<void(NSWindow*)> user)
    {
        // The window is modal, so the user's part is registered before the item runs and is called
        // from inside it.
        World::Expect::ModalWindow(title).Do(std::move(user));
        m_Action->EditAudioIO();
    }

    static NSPopUpButton* ListAt(NSWindow* window, int index)
    {
        int found = -1;
        return static_cast<NSPopUpButton*>(
            World::FindView(window, [&](NSView* view)
                            { return view->isKindOfClass(NSPopUpButton::class_()) && ++found == index; }));
    }

    // Lists 0 and 1 are the counts, list 2 the first input's channel: "None" and one item per host
    // channel offered.
    static constexpr int kInputsCount = 0;
    static constexpr int kFirstInputChannel = 2;

    Texts m_SlotJournal;
    CFunctionCommand m_SlotBegin{[this] { m_SlotJournal.push_back("begin"); }};
    CFunctionCommand m_SlotSet{[this] { m_SlotJournal.push_back("set"); }};
    CFunctionCommand m_SlotEnd{[this] { m_SlotJournal.push_back("end"); }};
};

TEST_F(AudioIOItemTest, TheWindowOffersTheRoundedLargerChannelCountAndIsTitledAfterTheSlot)
{
    // The larger count after rounding wins: 2.4 and 1.6 both round to 2, and 3.5 alone gives 4.
    // Without published counts the plug-in's 3 inputs and 5 outputs give 5. The title takes the
    // custom name if there is one, else the plug-in's name.
    const struct
    {
        const char* what;
        std::vector<std::pair<const char*, double>> counts;
        const char* customName;
        const char* title;
        int channels;
    } cases[] = {
        {"published counts",
         {{Action::kConnectedInputsId, 2.4}, {Action::kConnectedOutputsId, 1.6}},
         "My Delay",
         "My Delay Audio I/O",
         2},
        {"only outputs published", {{Action::kConnectedOutputsId, 3.5}}, "", "Fake Plug-in Audio I/O", 4},
        {"no published counts: the plug-in's own", {}, "", "Fake Plug-in Audio I/O", 5},
    };
    for (const auto& c : cases)
    {
        for (const auto& [id, count] : c.counts)
        {
            m_Model.AddParam(id, count, 0, 64);
        }
        m_Model.m_Strings.at("custom")->SetValue(c.customName);
        ASSERT_TRUE(Connect());
        int offered = -1;
        Run(c.title,
            [&](NSWindow* native)
            {
                // The list starts with "None", so one item is taken off to get the number of
                // channels.
                offered = static_cast<int>(ListAt(native, kFirstInputChannel)->numberOfItems()) - 1;
                Input::Press(Input::Escape);
            });
        EXPECT_EQ(c.channels, offered) << c.what;
        m_Action->Disconnect();
        for (const auto& [id, count] : c.counts)
        {
            // Erased only after the action has let go of them, so that the next case starts
            // without these counts.
            m_Model.m_Objects.erase(id);
        }
    }
}

TEST_F(AudioIOItemTest, AConfirmedChangeReloadsThePluginWithItsStateAndTheNewMapInOneGesture)
{
    ASSERT_TRUE(Connect());
    // Serials are compared and not addresses, since a new plug-in could be placed where the old
    // one was freed.
    const int before = Slot().FakePlugin()->GetSerial();
    Run("Fake Plug-in Audio I/O",
        [](NSWindow* native)
        {
            // Item 2 of the count list: one input.
            World::Choose(ListAt(native, kInputsCount), 2);
            Input::Click(World::FindButton(native, "Ok"));
        });

    EXPECT_EQ((Texts{"begin", "set", "end"}), m_SlotJournal);
    CFakeAudioPlugin* plugin = Slot().FakePlugin();
    ASSERT_NE(nullptr, plugin);
    EXPECT_NE(before, plugin->GetSerial());
    // The gains are the plug-in's own state, so finding them in the new instance shows that the
    // state was carried over.
    EXPECT_EQ((std::vector<float>{0.5f, 0.25f}), plugin->GetSettings().gains);
    EXPECT_EQ(1, Slot().GetIOMap().GetInputsCount());
    // Connected and initialised before it read its state, for the host's rate.
    EXPECT_EQ(1, Slot().PreferencesConnections());
    ASSERT_FALSE(CFakeAudioPlugin::Journal(plugin->GetSerial()).inits.empty());
    EXPECT_EQ(48000.5, CFakeAudioPlugin::Journal(plugin->GetSerial()).inits.back().first);
    EXPECT_EQ(plugin, m_Action->GetPlugin());
}

TEST_F(AudioIOItemTest, CancelOrNoChangeLeavesTheSlotUntouched)
{
    const struct
    {
        const char* what;
        std::function<void(NSWindow*)> user;
    } cases[] = {
        {"cancelled after a change",
         [](NSWindow* native)
         {
             World::Choose(ListAt(native, kInputsCount), 2);
             Input::Click(World::FindButton(native, "Cancel"));
         }},
        {"confirmed without a change",
         [](NSWindow* native) { Input::Click(World::FindButton(native, "Ok")); }},
        {"confirmed after changing back",
         [](NSWindow* native)
         {
             World::Choose(ListAt(native, kInputsCount), 2);
             // Item 0 takes the count back to -1, the value the map started with, so confirming
             // finds no difference and the plug-in is not reloaded.
             World::Choose(ListAt(native, kInputsCount), 0);
             Input::Press(Input::Return);
         }},
    };
    ASSERT_TRUE(Connect());
    const int before = Slot().FakePlugin()->GetSerial();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Run("Fake Plug-in Audio I/O", c.user);
        EXPECT_TRUE(m_SlotJournal.empty()) << c.what;
        EXPECT_EQ(before, Slot().FakePlugin()->GetSerial()) << c.what;
        // A count of -1 means that the map still has no number of inputs of its own.
        EXPECT_EQ(-1, Slot().GetIOMap().GetInputsCount()) << c.what;
    }
}

TEST_F(AudioIOItemTest, AChangeConfirmedAfterTheSlotChangedUnderTheWindowIsDropped)
{
    ASSERT_TRUE(Connect());
    CFakeAudioPlugin* replacement = nullptr;
    Run("Fake Plug-in Audio I/O",
        [&](NSWindow* native)
        {
            CTestPluginPropertyValue other;
            replacement = other.Load(CFakePluginSettings{.inputs = 1, .outputs = 1, .gains = {}});
            // Emptying the slot first makes the second set a change in any case, even if the two
            // values compared equal.
            SetSlot(DataModel::Objects::CEmptyDynamicPropertyValue());
            SetSlot(other);
            World::Choose(ListAt(native, kInputsCount), 2);
            Input::Click(World::FindButton(native, "Ok"));
        });
    // Both entries come from the test's own changes. The confirmed edit adds no gesture, as it was
    // made for a plug-in that is no longer in the slot.
    EXPECT_EQ((Texts{"set", "set"}), m_SlotJournal);
    EXPECT_EQ(replacement, Slot().FakePlugin());
    EXPECT_EQ(-1, Slot().GetIOMap().GetInputsCount());
}

} // namespace
} // namespace Morvane::Tests
