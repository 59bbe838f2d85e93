/*
 * Covers a controller setting as an observable value and as a stored record. Setters notify on a
 * real change, assignment copies silently, and reading a record notifies at most once for all its
 * fields. Records come in several versions: older ones have one enabled flag, and automation then
 * falls back to the flag the setting was built with. The support types record writes, fail a
 * chosen one, imitate an undo snapshot or count notifications. Table-driven cases then compare the
 * whole setting after each step.
 */
#include "Morvane/Audio/MIDI/CMIDICCSetting.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/Serialization/CMemDataObject.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace Morvane::Audio::Plugin;
using Morvane::Serialization::CMemDataObject;
using Morvane::Tests::CFunctionCommand;

namespace
{

// Compares neither less than, greater than nor equal to any number, which the tests on min, max
// and equality depend on.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A write stream that records each write as "name=value" in order, and fails the write of one
// chosen name.
class CRecordingWriteStream : public Morvane::Serialization::IWriteDataStream
{
public:
    explicit CRecordingWriteStream(std::string failing = {}) : m_Failing(std::move(failing)) {}

    bool WriteBool(const char* name, bool value) override { return Record(name, value ? "true" : "false"); }
    bool WriteInt(const char* name, std::int32_t value) override
    {
        return Record(name, std::to_string(value));
    }
    bool WriteInt64(const char* name, std::int64_t value) override
    {
        return Record(name, std::to_string(value));
    }
    bool WriteFloat(const char* name, float value) override { return Record(name, std::to_string(value)); }
    // std::to_string prints six decimals, so 0.0 is recorded as "0.000000", the form the expected
    // writes use.
    bool WriteDouble(const char* name, double value) override { return Record(name, std::to_string(value)); }
    // The quotes tell text apart from numbers and flags in the log. The text must not be null,
    // since a std::string is built from it.
    bool WriteString(const char* name, const char* text) override
    {
        return Record(name, '"' + std::string(text) + '"');
    }
    bool WriteBytes(const char* name, const void*, std::int32_t) override { return Record(name, "bytes"); }
    bool WriteObject(const char* name, const Morvane::Serialization::ISerialize&) override
    {
        return Record(name, "object");
    }
    const Morvane::Containers::IConstNamedAttributes* GetNamedAttributes() const override { return nullptr; }

    std::vector<std::string> m_Writes;

private:
    // Logs the write before deciding on failure, so a write that is made to fail still counts
    // among m_Writes.
    bool Record(const char* name, const std::string& value)
    {
        m_Writes.push_back(std::string(name) + "=" + value);
        return m_Failing != name;
    }

    std::string m_Failing;
};

// The memory data object standing for an undo snapshot.
class CIncrementalStream : public CMemDataObject
{
public:
    // Switches DeSerialize to its incremental path, which picks the fields to read without regard
    // to the stored version.
    bool IsIncremental() const override { return true; }
};

// Counts the notifications of a setting's change event while it lives.
class CChangeCounter
{
public:
    explicit CChangeCounter(const CMIDICCSetting& setting) : m_Event(setting.GetChangedEvent())
    {
        m_Event.Connect(&m_Command);
    }
    ~CChangeCounter() { m_Event.DisconnectAll(&m_Command); }
    int Count() const { return m_Command.GetRunCount(); }

private:
    // Held by reference, so the setting must outlive the counter; the destructor still uses the
    // event to disconnect.
    Morvane::Core::IEventProvider& m_Event;
    // Has no function to call, as only the number of runs matters.
    CFunctionCommand m_Command{nullptr};
};

// A setting with every field away from its default.
CMIDICCSetting MakeEdited(bool enabled)
{
    CMIDICCSetting setting(enabled);
    setting.SetChannel(3);
    setting.SetNumber(74);
    setting.SetMIDIEnabled(true);
    // Automation starts out equal to the constructor argument, so the negation keeps it away from
    // its default for either value.
    setting.SetAutomationEnabled(!enabled);
    setting.SetCurve(2);
    setting.SetMin(-12.5);
    setting.SetMax(40.0);
    setting.SetType(CMIDICCSetting::kTypeNote);
    return setting;
}

} // namespace

TEST(MIDICCSetting, EnabledArgumentTurnsOnAutomationOnly)
{
    for (bool enabled : {false, true})
    {
        const CMIDICCSetting setting(enabled);
        EXPECT_FALSE(setting.IsMIDIEnabled());
        EXPECT_EQ(enabled, setting.IsAutomationEnabled());
        // 6 is the index of the "Linear" curve, as the record tests show.
        EXPECT_EQ(6, setting.GetCurve());
        EXPECT_EQ(CMIDICCSetting::kTypeCC, setting.GetType());
    }
}

TEST(MIDICCSetting, SettersNotifyOnlyOnAChange)
{
    struct Case
    {
        const char* m_Name;
        std::function<void(CMIDICCSetting&)> m_SetCurrent;
        std::function<void(CMIDICCSetting&)> m_SetNew;
        std::function<bool(const CMIDICCSetting&)> m_HasNew;
    };
    // The first lambda of each case writes the value a setting built with true already holds, the
    // second a different one. For max the current value is written as -0.0, which compares equal
    // to 0.0 and so must not notify, although its bits differ.
    const Case cases[] = {
        {"channel", [](auto& s) { s.SetChannel(0); }, [](auto& s) { s.SetChannel(5); },
         [](auto& s) { return s.GetChannel() == 5; }},
        {"number", [](auto& s) { s.SetNumber(0); }, [](auto& s) { s.SetNumber(7); },
         [](auto& s) { return s.GetNumber() == 7; }},
        {"midi", [](auto& s) { s.SetMIDIEnabled(false); }, [](auto& s) { s.SetMIDIEnabled(true); },
         [](auto& s) { return s.IsMIDIEnabled(); }},
        {"automation", [](auto& s) { s.SetAutomationEnabled(true); },
         [](auto& s) { s.SetAutomationEnabled(false); }, [](auto& s) { return !s.IsAutomationEnabled(); }},
        {"curve", [](auto& s) { s.SetCurve(6); }, [](auto& s) { s.SetCurve(0); },
         [](auto& s) { return s.GetCurve() == 0; }},
        {"type", [](auto& s) { s.SetType(0); }, [](auto& s) { s.SetType(1); },
         [](auto& s) { return s.GetType() == 1; }},
        {"min", [](auto& s) { s.SetMin(0.0); }, [](auto& s) { s.SetMin(-1.0); },
         [](auto& s) { return s.GetMin() == -1.0; }},
        {"max", [](auto& s) { s.SetMax(-0.0); }, [](auto& s) { s.SetMax(2.0); },
         [](auto& s) { return s.GetMax() == 2.0; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        CMIDICCSetting setting(true);
        CChangeCounter counter(setting);
        c.m_SetCurrent(setting);
        EXPECT_EQ(0, counter.Count());
        c.m_SetNew(setting);
        EXPECT_TRUE(c.m_HasNew(setting));
        EXPECT_EQ(1, counter.Count());
    }
}

TEST(MIDICCSetting, NaNNeverChangesMinOrMax)
{
    CMIDICCSetting setting(false);
    setting.SetMin(1.0);
    setting.SetMax(2.0);
    CChangeCounter counter(setting);
    // The setters drop a NaN without notifying, so the earlier 1.0 and 2.0 remain.
    setting.SetMin(kNaN);
    setting.SetMax(kNaN);
    EXPECT_EQ(1.0, setting.GetMin());
    EXPECT_EQ(2.0, setting.GetMax());
    EXPECT_EQ(0, counter.Count());
}

TEST(MIDICCSetting, EqualityIgnoresTheFallBackFlagAndUnorderedDoubles)
{
    EXPECT_EQ(MakeEdited(false), MakeEdited(false));

    // Built differently, with automation set equal: only the fall-back flag differs.
    CMIDICCSetting fromTrue(true);
    // Turns automation back off, so both settings agree in each visible field and differ only in
    // how they were built.
    fromTrue.SetAutomationEnabled(false);
    EXPECT_EQ(CMIDICCSetting(false), fromTrue);

    // Each compared field on its own makes a difference.
    const std::function<void(CMIDICCSetting&)> edits[] = {
        [](auto& s) { s.SetChannel(1); },        [](auto& s) { s.SetNumber(1); },
        [](auto& s) { s.SetMIDIEnabled(true); }, [](auto& s) { s.SetAutomationEnabled(true); },
        [](auto& s) { s.SetCurve(7); },          [](auto& s) { s.SetType(2); },
        [](auto& s) { s.SetMin(1.0); },          [](auto& s) { s.SetMax(1.0); },
    };
    // Each edit starts from a fresh setting, so a field left out of the comparison would show up
    // here as a false match.
    for (const auto& edit : edits)
    {
        CMIDICCSetting edited(false);
        edit(edited);
        EXPECT_NE(CMIDICCSetting(false), edited);
    }

    // A NaN read from a record is neither less nor greater than anything.
    CMemDataObject record;
    ASSERT_TRUE(CMIDICCSetting(false).Serialize(record));
    // Overwrites the min that Serialize just stored. Reading takes the NaN in, although SetMin
    // refuses one, so a record is the way to get a setting that holds it.
    record.WriteDouble("min", kNaN);
    CMIDICCSetting withNaN(false);
    withNaN.DeSerialize(record);
    ASSERT_TRUE(std::isnan(withNaN.GetMin()));
    EXPECT_EQ(CMIDICCSetting(false), withNaN);
}

TEST(MIDICCSetting, AssignCopiesValuesSilentlyAndKeepsListeners)
{
    const CMIDICCSetting source = MakeEdited(true);
    CMIDICCSetting target(false);
    CChangeCounter counter(target);

    target.Assign(source);
    EXPECT_EQ(source, target);
    EXPECT_EQ(0, counter.Count());

    // The listener was connected before Assign and still hears this change, so Assign leaves the
    // target's event and its connections in place. The source gave channel 3, which makes 9 a real
    // change.
    target.SetChannel(9);
    EXPECT_EQ(1, counter.Count());
}

TEST(MIDICCSetting, AssignAndCopiesCarryTheFallBackFlag)
{
    // An old record falls back to the fall-back flag, which shows what each copy took.
    CMemDataObject oldRecord;
    // Version 2 has no automation flag of its own, so reading it sets automation from the
    // fall-back flag.
    oldRecord.WriteInt("version", 2);
    oldRecord.WriteBool("enabled", false);

    const CMIDICCSetting source(true);
    CMIDICCSetting assigned(false);
    assigned.Assign(source);
    CMIDICCSetting copied(source);
    CMIDICCSetting fromInterface(static_cast<const IMIDICCSetting&>(source));

    // All three settings have automation on before this read, so a false afterwards can only come
    // from the fall-back flag. The result is ignored because the record lacks most fields.
    for (CMIDICCSetting* setting : {&assigned, &copied, &fromInterface})
        setting->DeSerialize(oldRecord);
    EXPECT_TRUE(assigned.IsAutomationEnabled());
    EXPECT_TRUE(copied.IsAutomationEnabled());
    // A copy made through the interface takes the visible values but not the flag, so the old
    // record turns its automation off.
    EXPECT_FALSE(fromInterface.IsAutomationEnabled());
}

TEST(MIDICCSetting, CopiesHaveTheirOwnChangeEvent)
{
    const CMIDICCSetting source = MakeEdited(false);
    CChangeCounter counter(source);
    CMIDICCSetting copy(source);
    CMIDICCSetting fromInterface(static_cast<const IMIDICCSetting&>(source));

    EXPECT_EQ(source, copy);
    EXPECT_EQ(source, fromInterface);
    EXPECT_NE(&source.GetChangedEvent(), &copy.GetChangedEvent());
    // The copies hold channel 3, so 12 is a real change and does notify. The counter on the source
    // must stay at 0.
    copy.SetChannel(12);
    fromInterface.SetChannel(12);
    EXPECT_EQ(0, counter.Count());
}

TEST(MIDICCSetting, VectorsCopyThroughAssign)
{
    using Vector = Morvane::Core::TDynamicVector<CMIDICCSetting, Morvane::Core::CStepGrowthStrategy,
                                                 Morvane::Core::TEqualOperatorCopier>;
    Vector settings(1);
    settings[0] = MakeEdited(false);
    // Growing to three items must carry item 0 across with its edited values.
    settings.Resize(3, false);

    EXPECT_EQ(MakeEdited(false), settings[0]);
    // New items are built disabled.
    EXPECT_EQ(CMIDICCSetting(false), settings[2]);

    const Vector copy(settings);
    EXPECT_EQ(settings[0], copy[0]);
}

TEST(MIDICCSetting, WritesTheRecordInOrder)
{
    for (bool enabled : {false, true})
    {
        CRecordingWriteStream stream;
        EXPECT_TRUE(CMIDICCSetting(enabled).Serialize(stream));
        const std::string automation = enabled ? "true" : "false";
        // The comparison covers order as well as content: channel comes before version, and nine
        // fields are written. Curve and type are stored by name, so index 6 appears as "Linear"
        // and type 0 as "CC".
        EXPECT_EQ((std::vector<std::string>{"channel=0", "version=3", "number=0", "midiEnabled=false",
                                            "automationEnabled=" + automation, "curve=\"Linear\"",
                                            "min=0.000000", "max=0.000000", "type=\"CC\""}),
                  stream.m_Writes);
    }
}

TEST(MIDICCSetting, WriteFailures)
{
    struct Case
    {
        const char* m_Name;
        std::function<void(CMIDICCSetting&)> m_Edit;
        const char* m_FailingWrite;
        const char* m_Omitted;
    };
    // Curves 0 to 12 and types 0 to 2 have names. The cases try the value just outside each end,
    // which leaves the field out of the record and makes Serialize return false. The last case
    // keeps valid values and fails one write instead.
    const Case cases[] = {
        {"curve 13", [](auto& s) { s.SetCurve(13); }, "", "curve"},
        {"curve -1", [](auto& s) { s.SetCurve(-1); }, "", "curve"},
        {"type 3", [](auto& s) { s.SetType(3); }, "", "type"},
        {"type -1", [](auto& s) { s.SetType(-1); }, "", "type"},
        {"failed write", [](auto&) {}, "min", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        CMIDICCSetting setting(false);
        c.m_Edit(setting);
        CRecordingWriteStream stream(c.m_FailingWrite);
        EXPECT_FALSE(setting.Serialize(stream));
        // Everything else is still written.
        const bool omits = *c.m_Omitted != '\0';
        // An unnamed curve or type leaves eight of the nine writes. A failed write is still
        // recorded, and the fields after min follow it, so the count stays at nine.
        EXPECT_EQ(omits ? 8u : 9u, stream.m_Writes.size());
        // rfind with position 0 matches only at the start of the text, so this tests for the
        // prefix "curve=" or "type=".
        for (const std::string& write : stream.m_Writes)
            EXPECT_FALSE(omits && write.rfind(std::string(c.m_Omitted) + "=", 0) == 0) << write;
    }
    CMIDICCSetting stored(false);
    // The setter accepts an index that has no name; only Serialize turns it down.
    stored.SetCurve(13);
    EXPECT_EQ(13, stored.GetCurve());
}

TEST(MIDICCSetting, RoundTripsThroughAMemoryStream)
{
    const CMIDICCSetting source = MakeEdited(true);
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));
    // Built with true, so automation is on here and off in the source. Every field therefore
    // differs before the read, and equality afterwards shows that each one was restored.
    CMIDICCSetting target(true);
    EXPECT_TRUE(target.DeSerialize(stream));
    EXPECT_EQ(source, target);
}

namespace
{

// One field of a stored record.
struct Field
{
    enum Kind
    {
        kInt,
        kBool,
        kDouble,
        kString
    };
    const char* m_Name;
    Kind m_Kind;
    // Carries integers, flags as 1.0 or 0.0, and doubles. A double holds any 32-bit integer
    // exactly, so Fill can cast it back without loss.
    double m_Number;
    // Set for kString only and null for the other kinds.
    const char* m_Text;
};

Field Int(const char* name, int value)
{
    return {name, Field::kInt, double(value), nullptr};
}
Field Bool(const char* name, bool value)
{
    return {name, Field::kBool, value ? 1.0 : 0.0, nullptr};
}
Field Double(const char* name, double value)
{
    return {name, Field::kDouble, value, nullptr};
}
Field String(const char* name, const char* text)
{
    return {name, Field::kString, 0.0, text};
}

// Writes just the listed fields, in list order, so a case can leave out a key or add one that its
// version must ignore.
void Fill(CMemDataObject& stream, const std::vector<Field>& fields)
{
    for (const Field& field : fields)
    {
        switch (field.m_Kind)
        {
            case Field::kInt:
                stream.WriteInt(field.m_Name, static_cast<std::int32_t>(field.m_Number));
                break;
            case Field::kBool:
                stream.WriteBool(field.m_Name, field.m_Number != 0.0);
                break;
            case Field::kDouble:
                stream.WriteDouble(field.m_Name, field.m_Number);
                break;
            case Field::kString:
                stream.WriteString(field.m_Name, field.m_Text);
                break;
        }
    }
}

// What a setting holds after a read.
struct Expected
{
    // The cases fill this by position: channel, number, MIDI, automation, curve, min, max, type.
    // Reordering the members would silently change what they mean.
    std::int32_t m_Channel, m_Number;
    bool m_MIDIEnabled, m_AutomationEnabled;
    int m_Curve;
    double m_Min, m_Max;
    std::int32_t m_Type;
};

// The setting every read starts from: built with enabled false, then edited so that kept fields
// show.
CMIDICCSetting MakeStart()
{
    CMIDICCSetting setting(false);
    setting.SetChannel(16);
    setting.SetNumber(1);
    // Automation is on while the fall-back flag is false. An old record must turn it off, and a
    // version 3 record without the key must leave it on, so the two outcomes can be told apart.
    setting.SetAutomationEnabled(true);
    setting.SetCurve(12);
    setting.SetMin(-5.0);
    setting.SetMax(5.0);
    setting.SetType(CMIDICCSetting::kTypeNoteOnOff);
    return setting;
}

} // namespace

TEST(MIDICCSetting, ReadsEveryVersion)
{
    struct Case
    {
        const char* m_Name;
        // Selects the stream that reports itself as incremental.
        bool m_Incremental;
        std::vector<Field> m_Record;
        // A false result does not undo the read: fields that could be read are stored all the
        // same, and m_Expected describes that mixed state.
        bool m_Result;
        Expected m_Expected;
    };
    const std::vector<Field> version3 = {Int("channel", 3),
                                         Int("version", 3),
                                         Int("number", 74),
                                         Bool("midiEnabled", true),
                                         Bool("automationEnabled", false),
                                         String("curve", "Exp2"),
                                         Double("min", 0.25),
                                         Double("max", 0.75),
                                         String("type", "Note")};
    // In versions 1 and 2, "enabled" becomes the MIDI flag, the two newer flags are ignored, and
    // automation ends up false from the fall-back. Version 1 also ignores "type", leaving 1. A
    // record without a version is read like version 1 but returns false. A missing or unknown
    // curve becomes 6 instead of keeping the start's 12, whereas other missing fields and an
    // unknown type keep their values. An incremental read uses the newest keys even where the
    // record says version 1, so "enabled" false loses to "midiEnabled" true.
    const Case cases[] = {
        {"version 3", false, version3, true, {3, 74, true, false, 11, 0.25, 0.75, 2}},
        {"version 2 with enabled",
         false,
         {Int("version", 2), Int("channel", 2), Int("number", 7), Bool("enabled", true),
          String("curve", "Log"), Double("min", 1.0), Double("max", 2.0), String("type", "CC")},
         true,
         {2, 7, true, false, 5, 1.0, 2.0, 0}},
        {"version 2 ignores the new flags",
         false,
         {Int("version", 2), Int("channel", 2), Int("number", 7), Bool("enabled", false),
          Bool("midiEnabled", true), Bool("automationEnabled", true), String("curve", "Log"),
          Double("min", 1.0), Double("max", 2.0), String("type", "CC")},
         true,
         {2, 7, false, false, 5, 1.0, 2.0, 0}},
        {"version 1 without type",
         false,
         {Int("version", 1), Int("channel", 1), Int("number", 9), Bool("enabled", true),
          String("curve", "Square Root"), Double("min", 3.0), Double("max", 4.0)},
         true,
         {1, 9, true, false, 4, 3.0, 4.0, 1}},
        {"version 1 ignores a type",
         false,
         {Int("version", 1), Int("channel", 1), Int("number", 9), Bool("enabled", true),
          String("curve", "Log3"), Double("min", 3.0), Double("max", 4.0), String("type", "CC")},
         true,
         {1, 9, true, false, 0, 3.0, 4.0, 1}},
        {"no version reads like version 1 and fails",
         false,
         {Int("channel", 1), Int("number", 9), Bool("enabled", true), String("curve", "Exp3"),
          Double("min", 3.0), Double("max", 4.0), String("type", "CC")},
         false,
         {1, 9, true, false, 12, 3.0, 4.0, 1}},
        {"missing curve falls back to Linear and fails",
         false,
         {Int("channel", 3), Int("version", 3), Int("number", 74), Bool("midiEnabled", true),
          Bool("automationEnabled", false), Double("min", 0.25), Double("max", 0.75), String("type", "Note")},
         false,
         {3, 74, true, false, 6, 0.25, 0.75, 2}},
        {"curve names match case and all",
         false,
         {Int("channel", 3), Int("version", 3), Int("number", 74), Bool("midiEnabled", true),
          Bool("automationEnabled", false), String("curve", "linear"), Double("min", 0.25),
          Double("max", 0.75), String("type", "Note")},
         false,
         {3, 74, true, false, 6, 0.25, 0.75, 2}},
        {"unknown type keeps the type and fails",
         false,
         {Int("channel", 3), Int("version", 3), Int("number", 74), Bool("midiEnabled", true),
          Bool("automationEnabled", false), String("curve", "Exp"), Double("min", 0.25), Double("max", 0.75),
          String("type", "cc")},
         false,
         {3, 74, true, false, 7, 0.25, 0.75, 1}},
        {"missing fields keep their values and fail",
         false,
         {Int("version", 3), Bool("midiEnabled", true), String("curve", "Square")},
         false,
         {16, 1, true, true, 8, -5.0, 5.0, 1}},
        {"incremental reads the newest fields",
         true,
         {Int("version", 1), Int("channel", 3), Int("number", 74), Bool("enabled", false),
          Bool("midiEnabled", true), Bool("automationEnabled", false), String("curve", "Exp0"),
          Double("min", 0.25), Double("max", 0.75), String("type", "Note")},
         true,
         {3, 74, true, false, 9, 0.25, 0.75, 2}},
        {"incremental still fails for missing keys",
         true,
         {Int("channel", 3), Bool("midiEnabled", true), String("curve", "Exp1")},
         false,
         {3, 1, true, true, 10, -5.0, 5.0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        CMemDataObject plain;
        CIncrementalStream incremental;
        // Both operands are lvalues, so the reference binds to one of the two objects without
        // copying. IsIncremental therefore still reaches the override.
        CMemDataObject& stream = c.m_Incremental ? incremental : plain;
        Fill(stream, c.m_Record);

        // Each case gets a new starting value, so nothing read by an earlier case can pass for a
        // kept field.
        CMIDICCSetting setting = MakeStart();
        EXPECT_EQ(c.m_Result, setting.DeSerialize(stream));
        const Expected& e = c.m_Expected;
        EXPECT_EQ(e.m_Channel, setting.GetChannel());
        EXPECT_EQ(e.m_Number, setting.GetNumber());
        EXPECT_EQ(e.m_MIDIEnabled, setting.IsMIDIEnabled());
        EXPECT_EQ(e.m_AutomationEnabled, setting.IsAutomationEnabled());
        EXPECT_EQ(e.m_Curve, setting.GetCurve());
        // Exact comparison works here because the limits used, such as 0.25 and -5.0, have exact
        // binary forms.
        EXPECT_EQ(e.m_Min, setting.GetMin());
        EXPECT_EQ(e.m_Max, setting.GetMax());
        EXPECT_EQ(e.m_Type, setting.GetType());
    }
}

TEST(MIDICCSetting, ReadingNotifiesOnceWhenSomethingChanged)
{
    CMIDICCSetting setting = MakeEdited(false);
    CMemDataObject same;
    ASSERT_TRUE(setting.Serialize(same));

    CChangeCounter counter(setting);
    // The record holds just what the setting holds, so the read succeeds without notifying.
    EXPECT_TRUE(setting.DeSerialize(same));
    EXPECT_EQ(0, counter.Count());

    CMemDataObject three;
    ASSERT_TRUE(setting.Serialize(three));
    // Replaces three values in a complete record. Reading it changes channel, number and max but
    // must notify once, not once for each field.
    three.WriteInt("channel", 10);
    three.WriteInt("number", 11);
    three.WriteDouble("max", 99.0);
    EXPECT_TRUE(setting.DeSerialize(three));
    EXPECT_EQ(1, counter.Count());
    EXPECT_EQ(10, setting.GetChannel());
    EXPECT_EQ(11, setting.GetNumber());
    EXPECT_EQ(99.0, setting.GetMax());
}

// The editor writes a setting while the audio thread reads it; the fields are atomics, so this
// runs free of data races.
TEST(MIDICCSettingThreads, EditorWriterAgainstAudioReader)
{
    CMIDICCSetting setting(true);
    std::thread editor(
        [&]
        {
            // The fields are written one by one, so the reader may combine a channel from one
            // round with a number from another. Only single values are whole, not the set of them.
            for (int i = 0; i < 20000; ++i)
            {
                setting.SetChannel(i % 17);
                setting.SetNumber(i % 128);
                setting.SetMIDIEnabled(i % 2 == 0);
                setting.SetMin(i * 0.5);
            }
        });
    // Touched by this thread alone. Each value read is zero or more, so the sum cannot go
    // negative, and checking it puts the reads to use.
    std::int64_t sum = 0;
    for (int i = 0; i < 20000; ++i)
        sum += setting.GetChannel() + setting.GetNumber() + (setting.IsMIDIEnabled() ? 1 : 0) +
               static_cast<std::int64_t>(setting.GetMin());
    // Joining first makes the last round visible: 19999 % 17 is 7, the channel expected below.
    editor.join();
    EXPECT_GE(sum, 0);
    EXPECT_EQ(19999 % 17, setting.GetChannel());
}
