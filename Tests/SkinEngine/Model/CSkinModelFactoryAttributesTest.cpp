/*
 * Checks how the skin model factory turns element attributes into the state of objects, and how it
 * publishes that state as model parameters. Attributes go in through a fixture's factory, either
 * directly or from inside a running parse; the results are read from the object, the message log
 * and the model. A parameter such as "lnk.reverse" appears only when the element has an id and the
 * skin refers to the derived id, so the cases register references before the set-up call.
 * Published parameters work on the live object, which is why cases with local objects empty the
 * model before those objects go out of scope.
 */
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"

#include "Morvane/Core/CEnable.h"
#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/DataModel/CCurveFromParamOverTime.h"
#include "Morvane/DataModel/CMTSharedMetadata.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CParamValueToText.h"
#include "Morvane/DataModel/IDynamicPropertyValueLoader.h"
#include "Morvane/DataModel/IReverse.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"

#include "SkinEngine/SkinModelFactoryFixture.h"
#include "SkinEngine/SkinModelTestDoubles.h"
#include "Support/ManualTimerProvider.h"

#include <climits>
#include <cstring>
#include <functional>

namespace SkinModelFactoryTest
{
namespace
{

using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;
namespace Kinds = DataModel::Objects;

class CReverse : public DataModel::IReverse
{
public:
    void SetReverse(bool reverse) override
    {
        // Notifies on a real change only, so setting the same direction twice raises one event at
        // most.
        if (reverse != m_Reverse)
        {
            m_Reverse = reverse;
            m_Changed.Notify();
        }
    }
    bool IsReverse() const override { return m_Reverse; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_Changed; }

private:
    bool m_Reverse = false;
    // Mutable because the const getter hands out a non-const reference to it.
    mutable Core::CEventProvider m_Changed;
};

class CTimed : public Core::IRefreshTime
{
public:
    void SetRefreshTime(int milliseconds) override { m_Period = milliseconds; }
    int GetRefreshTime() const override { return m_Period; }
    // The 50 stands for the period an object has before any attribute is read; a later case
    // expects it as the published default.
    int m_Period = 50;
};

// Runs the function for the element while a parse runs, so that the readers see its name.
class CCallHandler : public CSkinParser::BeginHandler
{
public:
    explicit CCallHandler(std::function<void(const Containers::IConstNamedAttributes&)> call)
        : m_Call(std::move(call))
    {
    }
    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        // The result is true whatever the call found, so a bad attribute inside the function does
        // not show up as a failed handler.
        m_Call(attributes);
        return true;
    }

private:
    std::function<void(const Containers::IConstNamedAttributes&)> m_Call;
};

using CSkinModelFactoryAttributesTest = SkinModelFactoryFixture;

TEST_F(CSkinModelFactoryAttributesTest, OnlyFalseDisablesAndOnlyTrueReverses)
{
    struct SCase
    {
        const char* m_Text;
        bool m_Enabled;
        bool m_Reversed;
    };
    // Both switches compare the exact lower-case word. "False" leaves the object enabled and
    // "TRUE" leaves the link unreversed; a null text stands for an absent attribute.
    for (const SCase& c : {SCase{"0", true, false}, SCase{"no", true, false}, SCase{nullptr, true, false},
                           SCase{"false", false, false}, SCase{"False", true, false},
                           SCase{"TRUE", true, false}, SCase{"true", true, true}})
    {
        for (const char* prefix : {static_cast<const char*>(nullptr), "x_"})
        {
            const std::string p = prefix != nullptr ? prefix : "";
            const std::string enabledName = p + "enabled";
            const std::string reverseName = p + "reverse";
            Containers::CNamedAttributes attributes;
            if (c.m_Text != nullptr)
            {
                attributes.SetValue(enabledName.c_str(), c.m_Text);
                attributes.SetValue(reverseName.c_str(), c.m_Text);
            }
            Core::CEnable object;
            // Both objects start in the opposite state, so every call has to write its result,
            // even when the attribute is absent and the default applies.
            object.SetEnabled(!c.m_Enabled);
            CReverse link;
            link.SetReverse(!c.m_Reversed);
            EXPECT_TRUE(m_Factory->SetUpEnabledState(object, attributes, prefix));
            EXPECT_TRUE(m_Factory->SetUpReverse(link, attributes, prefix));
            const std::string label = (c.m_Text != nullptr ? c.m_Text : "absent") + (" " + p);
            EXPECT_EQ(object.IsEnabled(), c.m_Enabled) << label;
            EXPECT_EQ(link.IsReverse(), c.m_Reversed) << label;
        }
    }
    // Unknown words such as "no" fall back without a message.
    EXPECT_EQ(m_Log.GetMessagesCount(), 0);
}

TEST_F(CSkinModelFactoryAttributesTest, ValueFormatsAndTheOptionsThatResetOnEveryCall)
{
    CParamValueToText valueToText("%.2f", false, "{value}");
    Strings formats;
    m_Parser.SetRootElementName("MODEL");
    // The format is read from inside a parse because the warning below begins with the name of the
    // current element, PARAM.
    m_Parser.RegisterBeginHandler("PARAM",
                                  new CCallHandler(
                                      [&](const Containers::IConstNamedAttributes& attributes)
                                      {
                                          EXPECT_TRUE(m_Factory->ReadValueFormat(valueToText, attributes));
                                          formats.emplace_back(valueToText.GetNumberFormat());
                                      }));
    ASSERT_TRUE(m_Parser.ParseString("<MODEL><PARAM value_format='5.2'/><PARAM value_format='abc'/>"
                                     "<PARAM/><PARAM value_format=''/></MODEL>"));
    // "5.2" becomes "%5.2f". An unreadable or absent format keeps the one before it, so the value
    // repeats twice, while an empty one sets "%.1f".
    EXPECT_EQ(formats, (Strings{"%5.2f", "%5.2f", "%5.2f", "%.1f"}));
    EXPECT_EQ(Texts(m_Log, Core::IMessageLog::kWarning),
              Strings{"PARAM, 'abc' : Invalid value format. Using default."});

    const auto text = [&](double value)
    {
        char* buffer = nullptr;
        // The converter allocates the buffer and the caller releases it with delete[], so the text
        // is copied out first. The pointer may stay null, which gives an empty string.
        valueToText.ValueToText(value, buffer);
        const std::string result(buffer != nullptr ? buffer : "");
        delete[] buffer;
        return result;
    };
    m_Factory->ReadValueFormat(valueToText, Attributes({{"value_format", ".2"}}));
    EXPECT_EQ(text(1234.5), "1234.50");
    // Each of the four options changes the text on its own, and an absent attribute resets it.
    for (const char* option :
         {"value_suffix", "drop_trailing_zeros", "significant_digits", "add_space_after_value"})
    {
        // The number has to react to the option. Two significant digits alter 1234.5, while
        // 1234.0, printed as "1234.00", has the trailing zeros that drop_trailing_zeros needs.
        const bool digits = std::strcmp(option, "significant_digits") == 0;
        m_Factory->ReadValueFormat(valueToText,
                                   Attributes({{option, digits ? "2" : "true"}, {"content", "{value}Hz"}}));
        const std::string changed = text(digits ? 1234.5 : 1234.0);
        EXPECT_NE(changed, digits ? "1234.50Hz" : "1234.00Hz") << option;
        // An empty attribute set resets the four options but not the number format or the
        // template. That is why the text returns to two decimals and still ends in "Hz".
        m_Factory->ReadValueFormat(valueToText, Attributes({}));
        EXPECT_EQ(text(digits ? 1234.5 : 1234.0), digits ? "1234.50Hz" : "1234.00Hz")
            << option << " " << changed;
    }
    EXPECT_STREQ(valueToText.GetTemplate(), "{value}Hz");
}

const char* const kPropertyLoaderId = Ids::DataModel::Objects::IDynamicPropertyValueLoader::GUID;
constexpr const char* kWavLoaderClass = "{0C6B7E52-31A4-4E9D-8C0F-4D2B6A9E5F21}";

// Only the creation of a loader is checked, so Load has nothing to give.
class CWavLoader : public DataModel::Objects::IDynamicPropertyValueLoader
{
public:
    DataModel::Objects::IDynamicPropertyValue*
    Load(const char*, Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>*) override
    {
        return nullptr;
    }
};

class CWavLoaderClass : public Runtime::IObjectFactory
{
public:
    void* Create(const char*, const char* interfaceId) override
    {
        // The pointer leaves as void*, so it is converted to the interface first; whoever casts it
        // back to that interface then gets the right address. Any other interface id yields null.
        return std::strcmp(interfaceId, kPropertyLoaderId) == 0
                   ? static_cast<DataModel::Objects::IDynamicPropertyValueLoader*>(new CWavLoader)
                   : nullptr;
    }
};

class CSkinModelFactoryMetadataTest : public SkinModelFactoryFixture
{
protected:
    void SetUp() override
    {
        SkinModelFactoryFixture::SetUp();
        // Static because the registry is given its address; a local object would be gone before
        // TearDown unregisters it.
        static CWavLoaderClass loaderClass;
        ASSERT_TRUE(Runtime::RegisterObjectFactory(kWavLoaderClass, kPropertyLoaderId, &loaderClass));
    }
    void TearDown() override
    {
        // The registration reaches beyond one test. Without this, the next SetUp would register
        // the same class and interface a second time.
        Runtime::UnregisterObjectFactory(kWavLoaderClass, kPropertyLoaderId);
        SkinModelFactoryFixture::TearDown();
    }

    // The value of a metadata item through the interface, or -1 when the metadata has no such item.
    static double ItemValue(const CParamInfo& info, const char* name, const char* interfaceId)
    {
        const Runtime::IClonableNamedObjectsFactory* metadata = info.GetMetadata();
        // Create hands out an item that has to go back through Destroy with the same interface id,
        // so the value is read before that. The result of -1 cannot be mistaken for a lock state,
        // which is 0 or 1 here.
        void* item = metadata != nullptr ? metadata->Create(name, interfaceId) : nullptr;
        if (item == nullptr)
        {
            return -1;
        }
        const double value = static_cast<ModelDynamicObjects::ConstParam*>(item)->GetValue();
        EXPECT_TRUE(metadata->Destroy(item, interfaceId));
        return value;
    }
};

TEST_F(CSkinModelFactoryMetadataTest, EveryFileTypeNeedsARegisteredLoaderUnderItsPrefix)
{
    for (const char* prefix : {"", "x_"})
    {
        const std::string p = prefix;
        m_Log.Clear();
        CParamInfo info;
        // The pattern "*.wav" asks for a "wav_file_loader" attribute and "*.*" for an
        // "ANY_file_loader", both with the prefix in front. With "x_", the plain "wav_file_loader"
        // carries a class that must not be looked at, or it would add a second error.
        const Containers::CNamedAttributes attributes =
            Attributes({{(p + "load_file_types").c_str(), "*.wav;*.*"},
                        {(p + "wav_file_loader").c_str(), kWavLoaderClass},
                        {(p + "ANY_file_loader").c_str(), "{UNKNOWN}"},
                        {"wav_file_loader", p.empty() ? kWavLoaderClass : "{NOT-READ}"}});
        // One bad loader makes the call fail, but the good one is kept: the metadata exists
        // afterwards and still creates the wav loader.
        EXPECT_FALSE(m_Factory->SetUpObjectMetadata(info, attributes, prefix));
        EXPECT_EQ(Texts(m_Log, Core::IMessageLog::kError), Strings{"{UNKNOWN}: invalid file loader type"})
            << p;
        const Runtime::IClonableNamedObjectsFactory* metadata = info.GetMetadata();
        ASSERT_NE(metadata, nullptr) << p;
        void* loader = metadata->Create((p + "wav_file_loader").c_str(), kPropertyLoaderId);
        EXPECT_NE(loader, nullptr) << p;
        EXPECT_TRUE(metadata->Destroy(loader, kPropertyLoaderId));

        m_Log.Clear();
        // With neither loader named, each file type logs its own error and no metadata is
        // attached.
        CParamInfo missing;
        EXPECT_FALSE(m_Factory->SetUpObjectMetadata(
            missing, Attributes({{(p + "load_file_types").c_str(), "*.wav;*.*"}}), prefix));
        EXPECT_EQ(Texts(m_Log, Core::IMessageLog::kError),
                  (Strings{"missing " + p + "wav_file_loader attribute",
                           "missing " + p + "ANY_file_loader attribute"}));
        EXPECT_EQ(missing.GetMetadata(), nullptr);
    }
}

TEST_F(CSkinModelFactoryMetadataTest, LockedNamesAndUntouchedMetadata)
{
    const char* const constParam = Ids::DataModel::IConstCaptureParam::GUID;
    const char* const param = Ids::DataModel::ICaptureParam::GUID;
    struct SCase
    {
        const char* m_Locked;
        double m_Value;
        bool m_Writable;
    };
    // "always" and "true" both start at 1, but only "true" can be changed later; "always" offers
    // no writable item.
    for (const SCase& c : {SCase{"always", 1, false}, SCase{"false", 0, true}, SCase{"true", 1, true}})
    {
        CParamInfo info;
        EXPECT_TRUE(m_Factory->SetUpObjectMetadata(
            info, Attributes({{"x_locked", c.m_Locked}, {"x_name", "Cutoff"}, {"x_comment", "Filter"}}),
            "x_"));
        EXPECT_EQ(ItemValue(info, "locked", constParam), c.m_Value) << c.m_Locked;
        // ItemValue gives -1 when the item lacks the writable interface, so a result of 0 or more
        // means it can be written.
        EXPECT_EQ(ItemValue(info, "locked", param) >= 0, c.m_Writable) << c.m_Locked;
        EXPECT_STREQ(info.GetName(), "Cutoff");
        EXPECT_STREQ(info.GetComment(), "Filter");
    }

    CParamInfo info;
    DataModel::Objects::CMTSharedMetadata own;
    own.AddLockedDefinition();
    info.SetMetadata(&own);
    const Runtime::IClonableNamedObjectsFactory* before = info.GetMetadata();
    // A name is not metadata, so the existing metadata must stay the very same object.
    EXPECT_TRUE(m_Factory->SetUpObjectMetadata(info, Attributes({{"name", "Gain"}}), nullptr));
    EXPECT_EQ(info.GetMetadata(), before);
    // lock_context does need metadata, and new metadata then takes the place of the old. The
    // "locked" item added by hand is not carried over, hence the -1 below.
    EXPECT_TRUE(m_Factory->SetUpObjectMetadata(info, Attributes({{"lock_context", "presets"}}), nullptr));
    EXPECT_NE(info.GetMetadata(), before);
    EXPECT_EQ(ItemValue(info, "locked", constParam), -1);
}

TEST_F(CSkinModelFactoryAttributesTest, ModelRootSetsRefreshTimesNameAndPublishesAlive)
{
    SkinModelTest::CCallLog calls;
    SkinModelTest::CLoggingParamProxy obj(calls, "obj");
    SkinModelTest::CLoggingParamProxy other(calls, "other");
    CSkinModelExposure all;
    all.AddId("obj");
    all.AddId("other");
    ASSERT_TRUE(m_Model.AddParam("obj", static_cast<SkinModelParam::TimerProxy&>(obj), &all));
    ASSERT_TRUE(m_Model.AddParam("other", static_cast<SkinModelParam::TimerProxy&>(other), &all));
    AddParam(m_Model, "plain");
    // "alive" is published only when the skin refers to it, so the reference has to be there
    // before the root is set up.
    Referenced().AddId("alive");
    // The model starts enabled so that the set-up can be seen to disable it; BuildModel then
    // enables it again.
    m_Model.SetEnabled(true);
    // refresh_time_ms applies to every refreshed object, and an attribute that starts with an
    // object's id overrides it: "obj" gets 20 and "other" gets 100.
    ASSERT_TRUE(m_Factory->SetUpModelRoot(
        Attributes({{"refresh_time_ms", "100"}, {"obj_refresh_time", "20"}, {"id", "synth"}}), false));
    EXPECT_EQ(obj.m_RefreshTime, 20);
    EXPECT_EQ(other.m_RefreshTime, 100);
    EXPECT_FALSE(m_Model.IsEnabled());
    EXPECT_STREQ(m_Model.GetName(), "synth");

    ModelDynamicObjects::Param* alive = WritableParam(m_Model, "alive");
    ASSERT_NE(alive, nullptr);
    EXPECT_EQ(alive->GetInfo().GetDefault(), 1);
    EXPECT_EQ(alive->GetInfo().GetType(), Kinds::Boolean);
    EXPECT_TRUE(m_Factory->BuildModel());
    EXPECT_EQ(ValueText(*alive), "alive");
    // Writing the parameter switches the model itself, and its text follows the state.
    alive->SetValue(0);
    EXPECT_FALSE(m_Model.IsEnabled());
    EXPECT_EQ(ValueText(*alive), "asleep");
    alive->SetValue(1);
    EXPECT_TRUE(m_Model.IsEnabled());
    // The model goes before the proxies it does not own.
    m_Factory.reset();
    m_Model.Clear();

    // A collection item's model has no "alive" of its own.
    CSkinModel item(nullptr, nullptr, nullptr, nullptr);
    CSkinModelFactory itemFactory(&m_Log, &m_Parser, &item, &m_Model);
    Referenced().AddId("alive");
    // The id is referenced here as well, so its absence cannot come from nobody asking for it.
    itemFactory.SetUpModelRoot(Attributes({}), false);
    EXPECT_EQ(item.GetAllObjects()->Find("alive"), nullptr);
}

// The parameters published beside an element, each only when the element has an id and the skin
// refers to the derived id.
TEST_F(CSkinModelFactoryAttributesTest, SwitchesAndRefreshTimesArePublishedWhenReferenced)
{
    Referenced().AddId("lnk.x_enabled");
    Referenced().AddId("lnk.reverse");
    Referenced().AddId("t.refresh_time_ms");
    Referenced().AddId("t.poll_ms");
    // This is the id that an empty element id would lead to. It is referenced on purpose, to show
    // that an element without an id still publishes nothing.
    Referenced().AddId(".enabled");
    Core::CEnable object;
    CReverse link;
    CTimed timed;
    CTimed polled;
    const auto attributes = Attributes({{"id", "lnk"}, {"x_enabled", "false"}, {"reverse", "true"}});
    // The prefix becomes part of the derived id: "lnk" with "x_" gives "lnk.x_enabled", not
    // "lnk.enabled".
    EXPECT_TRUE(m_Factory->SetUpEnabledState(object, attributes, "x_"));
    EXPECT_TRUE(m_Factory->SetUpReverse(link, attributes, nullptr));
    EXPECT_TRUE(SetUpRefreshTime(m_Factory->Context(), timed, Attributes({{"id", "t"}, {"refresh_time_ms", "200"}})));
    // "x" is not a number. The period stays at 50, but the call succeeds, logs no error and still
    // publishes the parameter.
    EXPECT_TRUE(SetUpRefreshTime(m_Factory->Context(), polled, Attributes({{"id", "t"}, {"poll_ms", "x"}}), "poll_ms"));
    // No id, or a derived id nobody names: nothing is published.
    EXPECT_TRUE(m_Factory->SetUpEnabledState(object, Attributes({{"x_enabled", "false"}}), "x_"));
    EXPECT_TRUE(
        m_Factory->SetUpEnabledState(object, Attributes({{"id", "unnamed"}, {"enabled", "false"}}), nullptr));
    EXPECT_EQ(m_Model.GetAllObjects()->Find("unnamed.enabled"), nullptr);
    EXPECT_EQ(m_Model.GetAllObjects()->Find(".enabled"), nullptr);

    ModelDynamicObjects::Param* enabled = WritableParam(m_Model, "lnk.x_enabled");
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(enabled->GetValue(), 0);
    EXPECT_EQ(ValueText(*enabled), "disabled");
    enabled->SetValue(1);
    EXPECT_TRUE(object.IsEnabled());
    EXPECT_EQ(ValueText(*enabled), "enabled");

    ModelDynamicObjects::Param* reverse = WritableParam(m_Model, "lnk.reverse");
    ASSERT_NE(reverse, nullptr);
    // The default is the state read from the attribute, here reversed, so a reset returns to what
    // the skin asked for.
    EXPECT_EQ(reverse->GetInfo().GetDefault(), 1);
    EXPECT_EQ(ValueText(*reverse), "reverse");
    reverse->SetValue(0);
    EXPECT_FALSE(link.IsReverse());
    EXPECT_EQ(ValueText(*reverse), "normal");

    ModelDynamicObjects::Param* refresh = WritableParam(m_Model, "t.refresh_time_ms");
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(timed.m_Period, 200);
    EXPECT_EQ(refresh->GetValue(), 200);
    // Unlike the switch above, the default here is the period from before the attribute was
    // applied: 50, while the value is 200.
    EXPECT_EQ(refresh->GetInfo().GetDefault(), 50);
    EXPECT_EQ(refresh->GetInfo().GetType(), Kinds::Integer);
    EXPECT_STREQ(refresh->GetInfo().GetUnit(), "ms");
    EXPECT_EQ(refresh->GetInfo().GetMin(), 0);
    EXPECT_EQ(refresh->GetInfo().GetMax(), 1000000);
    // The fraction is cut off, not rounded: 30.7 sets 30 milliseconds.
    refresh->SetValue(30.7);
    EXPECT_EQ(timed.m_Period, 30);
    ASSERT_NE(WritableParam(m_Model, "t.poll_ms"), nullptr);
    EXPECT_EQ(polled.m_Period, 50);
    EXPECT_EQ(m_Log.GetMessagesCount(Core::IMessageLog::kError), 0);
}

TEST_F(CSkinModelFactoryAttributesTest, RecorderPausedAndCollectionCounts)
{
    Tests::CManualTimerProvider timers;
    DataModel::Objects::CCaptureParam source;
    DataModel::Objects::CCurveFromParamOverTime recorder(&source, &timers);
    // Paused before publishing, so the parameter has to take its first value from the recorder.
    recorder.SetPaused(true);
    CSkinCollection voices("voices");
    CSkinCollection a("a");
    CSkinCollection b("b");
    a.SetCount(3);
    b.SetCount(5);
    CForEachSkinCollection both("both");
    both.AddSourceCollection("a", &a);
    both.AddSourceCollection("b", &b);
    for (const char* id : {"rec.paused", "voices.count", "both.count"})
    {
        Referenced().AddId(id);
    }
    EXPECT_TRUE(PublishPausedParam(m_Factory->Context(), "rec", recorder));
    // Starts at -1, which neither call returns, so both have to write it.
    int initial = -1;
    // The requested count is held to max_count: 5 with a limit of 3 gives 3, which also becomes
    // the parameter's maximum and default.
    EXPECT_TRUE(PublishCountParam(m_Factory->Context(), "voices", voices,
                                             Attributes({{"count", "5"}, {"max_count", "3"}}), initial));
    EXPECT_EQ(initial, 3);
    EXPECT_TRUE(PublishCountParam(m_Factory->Context(), "both", both));
    // With an empty id and no attributes the call still succeeds and reports a first count of 0.
    EXPECT_TRUE(PublishCountParam(m_Factory->Context(), "", voices, Attributes({}), initial));
    EXPECT_EQ(initial, 0);

    ModelDynamicObjects::Param* paused = WritableParam(m_Model, "rec.paused");
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->GetValue(), 1);
    EXPECT_EQ(ValueText(*paused), "paused");
    paused->SetValue(0);
    EXPECT_FALSE(recorder.IsPaused());
    EXPECT_EQ(ValueText(*paused), "running");
    // Any value other than zero pauses. -0.5 shows that the value is neither cut to an integer,
    // which would give 0, nor tested for being positive.
    paused->SetValue(-0.5);
    EXPECT_TRUE(recorder.IsPaused());

    ModelDynamicObjects::Param* count = WritableParam(m_Model, "voices.count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetInfo().GetMax(), 3);
    EXPECT_EQ(count->GetInfo().GetDefault(), 3);
    // The count is cut down, so 2.9 leaves two items.
    count->SetValue(2.9);
    EXPECT_EQ(voices.GetCount(), 2);

    // The count over several collections comes from its sources, here 3 for sources of 3 and 5
    // items, so it is published as read-only.
    EXPECT_EQ(WritableParam(m_Model, "both.count"), nullptr);
    ModelDynamicObjects::ConstParam* forEachCount = ReadOnlyParam(m_Model, "both.count");
    ASSERT_NE(forEachCount, nullptr);
    EXPECT_EQ(forEachCount->GetValue(), 3);
    EXPECT_EQ(forEachCount->GetInfo().GetMax(), INT_MAX);
    // The collections and the recorder go before the model that wraps them.
    m_Factory.reset();
    m_Model.Clear();
}

TEST_F(CSkinModelFactoryAttributesTest, ValueFormatStringWritesTheNumberFormat)
{
    CParamValueToText valueToText("%.2f", false, nullptr);
    Referenced().AddId("gain.x_value_format");
    EXPECT_TRUE(PublishValueFormatString(m_Factory->Context(), "gain", "x_", valueToText));
    // Without the prefix the derived id is "gain.value_format", which nobody refers to. That
    // counts as success and publishes nothing.
    EXPECT_TRUE(PublishValueFormatString(m_Factory->Context(), "gain", nullptr, valueToText));
    EXPECT_EQ(m_Model.GetAllObjects()->Find("gain.value_format"), nullptr);
    auto* format = Interface<ModelDynamicObjects::String>(m_Model, "gain.x_value_format",
                                                          Ids::DataModel::ICaptureString::GUID);
    ASSERT_NE(format, nullptr);
    EXPECT_STREQ(format->GetInfo().GetDefault(), "%.2f");
    format->SetValue(".3");
    EXPECT_STREQ(valueToText.GetNumberFormat(), "%.3f");
    // The string returns the text as written, ".3", while the converter holds the complete format
    // "%.3f".
    EXPECT_STREQ(format->GetValue(), ".3");
    // An unreadable format written here sets "%.1f", whereas ReadValueFormat keeps the previous
    // format for the same text.
    format->SetValue("abc");
    EXPECT_STREQ(valueToText.GetNumberFormat(), "%.1f");
    // The converter is a local and goes before the fixture's members, so the factory and the model
    // that work on it are emptied first.
    m_Factory.reset();
    m_Model.Clear();
}

// Counts its own deletion; holds no items.
class CEmptyItems : public ISkinCollectionItemFactory
{
public:
    // Holds a reference to the caller's counter, which must outlive the object because the
    // destructor writes to it.
    explicit CEmptyItems(int& deleted) : m_Deleted(deleted) {}
    ~CEmptyItems() override { ++m_Deleted; }
    int GetCount() const override { return 0; }
    void BeginResize(int) override {}
    bool CreateItem(int, const Containers::CNamedAttributes&) override { return true; }
    bool PreCompileItem(int, const Containers::CNamedAttributes&) override { return true; }
    void DestroyItem(int) override {}
    ISkinCollectionItem* GetItem(int) override { return nullptr; }
    void EndResize(int) override {}

private:
    int& m_Deleted;
};

TEST_F(CSkinModelFactoryAttributesTest, ItemFactoriesGoToThePendingCollectionOrAway)
{
    // Declared ahead of the collections and therefore destroyed after them, so a factory deleted
    // along with its collection can still count.
    int deleted = 0;
    CSkinCollection voices("voices");
    CForEachSkinCollection each("each");
    // The set-up calls take no collection; they hand the item factory to whichever one is pending
    // in the context.
    m_Factory->Context().SetPendingCollection(&voices);
    m_Factory->Context().SetPendingForEach(&each);
    auto* items = new CEmptyItems(deleted);
    auto* eachItems = new CEmptyItems(deleted);
    EXPECT_TRUE(m_Factory->SetCollectionItemFactory(items));
    EXPECT_TRUE(m_Factory->SetForEachItemFactory(eachItems));
    EXPECT_EQ(voices.GetItemFactory(), items);
    EXPECT_EQ(each.GetItemFactory(), eachItems);
    // The first factories have already been handed over, so these two find no taker. They are
    // deleted at once, which makes the count 2, and the call still reports success.
    EXPECT_TRUE(m_Factory->SetCollectionItemFactory(new CEmptyItems(deleted)));
    EXPECT_TRUE(m_Factory->SetForEachItemFactory(new CEmptyItems(deleted)));
    // Null is accepted and changes nothing: the count stays at 2 and the collection keeps its
    // first factory.
    EXPECT_TRUE(m_Factory->SetCollectionItemFactory(nullptr));
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(voices.GetItemFactory(), items);
}

} // namespace
} // namespace SkinModelFactoryTest
