/*
 * Checks how the parameters of a test effect appear through CVSTHostParamsAdapter: their values,
 * capture gestures, texts and count. A value set on a parameter goes to the effect and out through
 * the host callback, and the fixture's route hands the request back to the adapter with that
 * index. Requests started by the effect take the same route, so the event log can be compared in
 * both directions. Build creates the adapters and the log together and then clears the recorded
 * calls, so a test sees just what it causes itself.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTHostParamAdapter.h"

#include "Audio/PluginHost/VSTHost/TestVST2Host.h"
#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::VSTHost::CVSTHostParamAdapter;
using Audio::VSTHost::CVSTHostParamsAdapter;

// The test effect with its parameters, the host callback routing the effect's parameter requests to
// them as the plug-in adapter does, and a log of the three events of every parameter.
class CVSTHostParamAdapterTest : public ::testing::Test
{
protected:
    CVSTHostParamAdapterTest()
    {
        m_Host.SetRoute([this](std::int32_t opcode, std::int32_t index, std::intptr_t, void*, float,
                               std::intptr_t& answer) {
            answer = 0;
            // The route is installed before Build, so a request may arrive while m_Params is still
            // null. GetAdapter also gives null for an index outside the collection, and both cases
            // are reported as not handled.
            CVSTHostParamAdapter* adapter = m_Params != nullptr ? m_Params->GetAdapter(index) : nullptr;
            if (adapter == nullptr)
            {
                return false;
            }
            switch (opcode)
            {
            case audioMasterAutomate:
                adapter->OnAutomate();
                return true;
            case audioMasterBeginEdit:
                adapter->OnBeginEdit();
                return true;
            case audioMasterEndEdit:
                adapter->OnEndEdit();
                return true;
            default:
                return false;
            }
        });
        Build();
    }

    void Build()
    {
        // The old log is replaced before the parameters it watches. The members are declared in
        // the order that gives the same sequence on destruction: log, parameters, then the host
        // with the effect.
        m_Log = std::make_unique<CEventLog>();
        m_Params = std::make_unique<CVSTHostParamsAdapter>(m_Host.Effect(), CTestVST2Host::HostCallback());
        for (int i = 0; i < m_Params->GetCount(); ++i)
        {
            const auto& param = m_Params->GetItem(i);
            m_Log->Watch(param.GetValueChangedEvent(), "changed " + std::to_string(i));
            m_Log->Watch(param.GetBeginCaptureEvent(), "begin " + std::to_string(i));
            m_Log->Watch(param.GetEndCaptureEvent(), "end " + std::to_string(i));
        }
        // Drops whatever was recorded while the adapters were built, so tests can expect empty
        // lists at their start.
        m_Host.ClearHostCalls();
        m_Host.Control().ClearCalls(m_Host.Effect());
    }

    std::string Text(int index, double value)
    {
        char* text = nullptr;
        // The converter hands over a new array through the reference, and the caller has to free
        // it with delete[]. A pointer left null shows up as "(none)" in a failed comparison.
        m_Params->GetItem(index).GetInfo().GetValueToText()->ValueToText(value, text);
        std::string result = text != nullptr ? text : "(none)";
        delete[] text;
        return result;
    }

    CTestVST2Host m_Host;
    std::unique_ptr<CVSTHostParamsAdapter> m_Params;
    std::unique_ptr<CEventLog> m_Log;
};

TEST_F(CVSTHostParamAdapterTest, PublishesEachParameterWithItsTextsOverZeroToOne)
{
    ASSERT_EQ(m_Params->GetCount(), 3);
    const Audio::Plugin::IAudioProcessor::ConstParameters& constFace = *m_Params;
    ASSERT_EQ(constFace.GetCount(), 3);
    const char* names[] = {"Gain L", "Gain R", "Mode"};
    for (int i = 0; i < 3; ++i)
    {
        const auto& info = m_Params->GetItem(i).GetInfo();
        EXPECT_STREQ(info.GetName(), names[i]);
        // The const view must give the very same info object, not an equal copy.
        EXPECT_EQ(&constFace.GetItem(i).GetInfo(), &info);
        EXPECT_EQ(info.GetType(), 2);
        EXPECT_EQ(info.GetMin(), 0.0);
        EXPECT_EQ(info.GetDefault(), 0.0);
        EXPECT_EQ(info.GetMax(), 1.0);
        EXPECT_STREQ(info.GetComment(), "");
        EXPECT_EQ(info.GetMetadata(), nullptr);
        // Positions equal values over this range, so 0.25 maps to 0.25.
        EXPECT_DOUBLE_EQ(info.GetPositionMapper()->ValueToPosition(0.25), 0.25);
    }
    EXPECT_STREQ(m_Params->GetItem(0).GetInfo().GetUnit(), "x");
    EXPECT_EQ(m_Params->GetItem(2).GetInfo().GetUnit(), nullptr);
    EXPECT_DOUBLE_EQ(m_Params->GetItem(1).GetValue(), 0.25);
    // The valid indexes are 0 to 2. The fixture's route depends on null for the others.
    EXPECT_EQ(m_Params->GetAdapter(3), nullptr);
    EXPECT_EQ(m_Params->GetAdapter(-1), nullptr);
}

TEST_F(CVSTHostParamAdapterTest, NameAndUnitAreCutAtTheirFirstZeroAndAtTheBufferEnd)
{
    char name[256];
    std::memset(name, 'n', sizeof(name));
    // Ten bytes are five letters, the zero and "junk", with no closing zero; the 'n' fill follows
    // directly. A reader that did not stop at byte 5 would pick up the rest.
    std::memcpy(name, "Drive\0junk", 10);
    char label[256];
    // No zero at all: the text ends with the buffer.
    std::memset(label, 'u', sizeof(label));
    m_Host.Control().SetParamTexts(m_Host.Effect(), 1, name, label);
    // The fixture's adapters were made before these texts were set, so they are built anew over
    // them.
    Build();
    EXPECT_STREQ(m_Params->GetItem(1).GetInfo().GetName(), "Drive");
    // Of the 256 bytes, 255 remain as text, which leaves one place for the terminating zero.
    EXPECT_EQ(std::string(m_Params->GetItem(1).GetInfo().GetUnit()), std::string(255, 'u'));
}

TEST_F(CVSTHostParamAdapterTest, SettingTheHeldValueSendsNothing)
{
    // The effect holds 0.5 as a float. Floats near 0.5 lie about 0.00000006 apart, so 0.5000000001
    // rounds to the same value. NaN differs from everything under !=, so a check written that way
    // would send it on and fail here.
    const double values[] = {0.5, 0.5000000001, std::numeric_limits<double>::quiet_NaN()};
    for (double value : values)
    {
        SCOPED_TRACE(value);
        m_Params->GetItem(0).SetValue(value);
        EXPECT_TRUE(m_Host.HostCalls().empty());
        EXPECT_TRUE(m_Log->Take().empty());
        EXPECT_FLOAT_EQ(m_Host.Effect()->getParameter(m_Host.Effect(), 0), 0.5f);
    }
    // A NaN held by the effect is never compared equal, and is never replaced either.
    m_Host.Effect()->setParameter(m_Host.Effect(), 0, std::numeric_limits<float>::quiet_NaN());
    m_Params->GetItem(0).SetValue(0.3);
    EXPECT_TRUE(m_Host.HostCalls().empty());
    EXPECT_TRUE(std::isnan(m_Host.Effect()->getParameter(m_Host.Effect(), 0)));
}

TEST_F(CVSTHostParamAdapterTest, SettingANewValueAutomatesThroughTheHostOnce)
{
    m_Params->GetItem(0).SetValue(0.3);
    EXPECT_FLOAT_EQ(m_Host.Effect()->getParameter(m_Host.Effect(), 0), 0.3f);
    ASSERT_EQ(m_Host.HostCalls().size(), 1u);
    EXPECT_EQ(m_Host.HostCalls()[0].opcode, audioMasterAutomate);
    EXPECT_EQ(m_Host.HostCalls()[0].index, 0);
    EXPECT_EQ(m_Host.HostCalls()[0].opt, 0.3f);
    // The route calls OnAutomate while SetValue is under way, yet the listeners must hear of the
    // change exactly once.
    EXPECT_EQ(m_Log->Take(), (std::vector<std::string>{"changed 0"}));
    // The value comes back from a float, so it is 0.3f widened to double, about 0.300000012, and
    // not the 0.3 that was passed in.
    EXPECT_DOUBLE_EQ(m_Params->GetItem(0).GetValue(), static_cast<double>(0.3f));
    // Values are not clamped.
    m_Params->GetItem(1).SetValue(1.5);
    EXPECT_FLOAT_EQ(m_Host.Effect()->getParameter(m_Host.Effect(), 1), 1.5f);
    EXPECT_EQ(m_Log->Take(), (std::vector<std::string>{"changed 1"}));
}

TEST_F(CVSTHostParamAdapterTest, GesturesSendOneBeginAndOneEnd)
{
    auto& param = m_Params->GetItem(2);
    // An end without a begin must stay silent, or the host would see an unmatched
    // audioMasterEndEdit.
    param.EndCapture();
    EXPECT_TRUE(m_Host.HostCalls().empty());
    param.BeginCapture();
    param.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    param.EndCapture();
    param.EndCapture();
    EXPECT_FALSE(param.IsCaptured());
    // Four calls leave two requests: the repeated begin and the repeated end add nothing, neither
    // here nor in the log.
    ASSERT_EQ(m_Host.HostCalls().size(), 2u);
    EXPECT_EQ(m_Host.HostCalls()[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(m_Host.HostCalls()[0].index, 2);
    EXPECT_EQ(m_Host.HostCalls()[1].opcode, audioMasterEndEdit);
    EXPECT_EQ(m_Log->Take(), (std::vector<std::string>{"begin 2", "end 2"}));
}

TEST_F(CVSTHostParamAdapterTest, TheEffectsOwnGesturesAndAutomationReachTheListeners)
{
    MvTestVST2::IControl& control = m_Host.Control();
    control.CallHost(m_Host.Effect(), audioMasterBeginEdit, 1, 0, nullptr, 0.0f);
    EXPECT_TRUE(m_Params->GetItem(1).IsCaptured());
    // Writing to the effect directly fires no event. The single "changed 1" below belongs to the
    // audioMasterAutomate request that follows.
    m_Host.Effect()->setParameter(m_Host.Effect(), 1, 0.75f);
    control.CallHost(m_Host.Effect(), audioMasterAutomate, 1, 0, nullptr, 0.75f);
    control.CallHost(m_Host.Effect(), audioMasterEndEdit, 1, 0, nullptr, 0.0f);
    EXPECT_FALSE(m_Params->GetItem(1).IsCaptured());
    EXPECT_EQ(m_Log->Take(), (std::vector<std::string>{"begin 1", "changed 1", "end 1"}));
    // The effect's own BeginCapture means the framework's BeginCapture adds nothing.
    control.CallHost(m_Host.Effect(), audioMasterBeginEdit, 1, 0, nullptr, 0.0f);
    // Cleared after the effect's own request, so that the empty list speaks for BeginCapture
    // alone.
    m_Host.ClearHostCalls();
    m_Params->GetItem(1).BeginCapture();
    EXPECT_TRUE(m_Host.HostCalls().empty());
}

TEST_F(CVSTHostParamAdapterTest, ValueTextsComeFromTheEffectOnlyForTheCurrentValue)
{
    struct CCase
    {
        int index;
        double value;
        bool emptyDisplay;
        const char* text;
    };
    const CCase cases[] = {
        {0, 0.5, false, "50 %"},  // the effect's own display of its value
        {2, 0.0, false, "Plain"}, //
        {0, 0.126, false, "0.13"}, // another value: two decimals
        {0, 1.0, false, "1.00"},  //
        {0, 0.5, true, "0.50"},   // an empty display: two decimals
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.text);
        m_Host.Control().SetEmptyDisplay(m_Host.Effect(), test.emptyDisplay);
        // Cleared for each case, because the count below must cover one conversion.
        m_Host.Control().ClearCalls(m_Host.Effect());
        EXPECT_EQ(Text(test.index, test.value), test.text);
        // The effect is asked only for the value it holds.
        const bool current = test.value == m_Params->GetItem(test.index).GetValue();
        EXPECT_EQ(m_Host.Control().CountCalls(m_Host.Effect(), effGetParamDisplay), current ? 1 : 0);
    }
    // The effect's label is not appended.
    m_Host.Control().SetEmptyDisplay(m_Host.Effect(), false);
    EXPECT_EQ(Text(1, 0.25), "25 %");
}

TEST_F(CVSTHostParamAdapterTest, TextsBecomeValuesAsNumbers)
{
    const auto* converter = m_Params->GetItem(0).GetInfo().GetValueToText();
    // A start value outside 0 to 1 reveals whether a failed conversion writes to its output; after
    // "loud" it must still be -1.
    double value = -1.0;
    EXPECT_TRUE(converter->TextToValue("0.75", value));
    EXPECT_DOUBLE_EQ(value, 0.75);
    value = -1.0;
    EXPECT_FALSE(converter->TextToValue("loud", value));
    EXPECT_EQ(value, -1.0);
    // A clone converts over the same parameter.
    std::unique_ptr<Morvane::DataModel::Objects::IParamValueToText> clone(converter->Clone());
    char* text = nullptr;
    clone->ValueToText(0.5, text);
    // "50 %" is the effect's own display. A clone that had lost its parameter could not tell that
    // 0.5 is the current value and would have no such text to give.
    EXPECT_STREQ(text, "50 %");
    delete[] text;
}

TEST_F(CVSTHostParamAdapterTest, TheCountIsReadOnceAndZeroGivesAnEmptyCollection)
{
    m_Host.Control().SetParamCount(m_Host.Effect(), 0);
    // A second collection over the same effect, built while the count is 0. The fixture's
    // collection was built earlier and keeps its three parameters.
    CVSTHostParamsAdapter none(m_Host.Effect(), CTestVST2Host::HostCallback());
    EXPECT_EQ(none.GetCount(), 0);
    // Raising the count afterwards must change neither collection, so a new count takes effect
    // just for adapters built after it.
    m_Host.Control().SetParamCount(m_Host.Effect(), 2);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(m_Params->GetCount(), 3);
}

} // namespace
} // namespace Morvane::Tests
