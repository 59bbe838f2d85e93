/*
 * Writes values into a custom property, copies it and makes clones fail, then checks what is
 * stored, when the change event fires and when an initializer is requested. The fake factory and
 * its initializers append to one log, which shows the order of steps across both objects. Clone
 * counts are static state shared between tests, so the fixture resets them first. Two tests repeat
 * their writes with and without a factory, because an equal value is handled differently in the
 * two cases.
 */
#include "Morvane/DataModel/CCaptureCustomProperty.h"

#include "CaptureTestDoubles.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvane::DataModel::Objects;
using CaptureTest::CIntValue;
using CaptureTest::Counts;
using Morvane::Tests::CFunctionCommand;

namespace
{

// An initializer that logs what it is told into its factory's log and marks the values it prepares.
class FakeInit : public ICustomPropertyInit
{
public:
    // The log belongs to the factory and is held by reference, so the factory must outlive its
    // initializers.
    explicit FakeInit(std::vector<std::string>& log) : m_Log(log) {}
    void Connect(const IConstCustomPropertyInfo* info) override
    {
        m_Log.push_back(info != nullptr ? "connect" : "connect null");
    }
    void Execute(IDynamicPropertyValue* value) override
    {
        m_Log.push_back("execute");
        // The cast is unchecked: a property using this initializer may only be given CIntValue
        // objects.
        static_cast<CIntValue*>(value)->m_Prepared = true;
    }

private:
    std::vector<std::string>& m_Log;
};

// Creates initializers, or gives null for its first m_NullAnswers requests.
class FakeInitFactory : public ICustomPropertyInitFactory
{
public:
    ICustomPropertyInit* Create() override
    {
        // Refused requests count too, so one refusal followed by one success gives 2 requests but
        // a single "create" in the log.
        ++m_Requests;
        if (m_NullAnswers > 0)
        {
            --m_NullAnswers;
            return nullptr;
        }
        m_Log.push_back("create");
        return new FakeInit(m_Log);
    }
    int m_Requests = 0;
    int m_NullAnswers = 0;
    std::vector<std::string> m_Log;
};

const CIntValue& Stored(const CCaptureCustomProperty& property)
{
    return static_cast<const CIntValue&>(property.GetValue());
}

class CaptureCustomPropertyTest : public ::testing::Test
{
protected:
    void SetUp() override { Counts::Reset(); }
    // Call this after the setup writes, so that the run count covers only the writes under test.
    void Watch(CCaptureCustomProperty& property) { property.GetValueChangedEvent().Connect(&m_Changed); }

    FakeInitFactory m_Factory;
    CFunctionCommand m_Changed{nullptr};
};

TEST_F(CaptureCustomPropertyTest, TheFirstWriteCreatesAndConnectsOneInitializerBeforePreparing)
{
    CCaptureCustomProperty property(&m_Factory);
    EXPECT_EQ(m_Factory.m_Requests, 0);
    property.SetValue(CIntValue(1));
    property.SetValue(CIntValue(2));
    EXPECT_EQ(m_Factory.m_Log, (std::vector<std::string>{"create", "connect", "execute", "execute"}));
    EXPECT_EQ(Stored(property).m_Value, 2);
    EXPECT_TRUE(Stored(property).m_Prepared);
}

TEST_F(CaptureCustomPropertyTest, AFactoryThatGaveNoInitializerIsAskedAgain)
{
    m_Factory.m_NullAnswers = 1;
    CCaptureCustomProperty property(&m_Factory);
    property.SetValue(CIntValue(1));
    EXPECT_FALSE(Stored(property).m_Prepared);
    // The refusal is not remembered: the first value was stored unprepared, and this write makes
    // request number 2.
    property.SetValue(CIntValue(2));
    EXPECT_EQ(m_Factory.m_Requests, 2);
    EXPECT_TRUE(Stored(property).m_Prepared);
}

TEST_F(CaptureCustomPropertyTest, WithAnInitializerAnEqualValueReplacesTheStoredObjectSilently)
{
    CCaptureCustomProperty property(&m_Factory);
    property.SetValue(CIntValue(4));
    Watch(property);
    const IDynamicPropertyValue* before = &property.GetValue();

    property.SetValue(CIntValue(4));
    // Both objects hold 4, so only the address tells them apart. The old object may be gone by
    // now, so before is compared but never read through.
    EXPECT_NE(&property.GetValue(), before);
    EXPECT_EQ(m_Changed.GetRunCount(), 0);
    property.SetValue(CIntValue(5));
    EXPECT_EQ(m_Changed.GetRunCount(), 1);
}

TEST_F(CaptureCustomPropertyTest, WithoutAnInitializerAnEqualValueKeepsTheStoredObject)
{
    CCaptureCustomProperty property;
    property.SetValue(CIntValue(4));
    Watch(property);
    const IDynamicPropertyValue* before = &property.GetValue();
    // Taken after the first write, whose own clone must not count.
    const int clones = Counts::s_Clones;

    property.SetValue(CIntValue(4));
    EXPECT_EQ(&property.GetValue(), before);
    EXPECT_EQ(Counts::s_Clones, clones);
    EXPECT_EQ(m_Changed.GetRunCount(), 0);
}

TEST_F(CaptureCustomPropertyTest, AValueThatIsNeverEqualFiresOnEveryWrite)
{
    CIntValue value(1);
    value.m_NeverEqual = true;
    // The casts give both list elements one type, which the loop needs to deduce the list.
    for (ICustomPropertyInitFactory* factory : {static_cast<ICustomPropertyInitFactory*>(nullptr),
                                                static_cast<ICustomPropertyInitFactory*>(&m_Factory)})
    {
        CCaptureCustomProperty property(factory);
        property.SetValue(value);
        CFunctionCommand changed(nullptr);
        property.GetValueChangedEvent().Connect(&changed);
        property.SetValue(value);
        property.SetValue(value);
        // Three equal writes were made, but the command was connected after the first, which
        // leaves 2.
        EXPECT_EQ(changed.GetRunCount(), 2) << (factory != nullptr ? "with" : "without") << " initializer";
        // The command is declared after the property and destroyed before it, so it has to leave
        // the event first.
        property.GetValueChangedEvent().DisconnectAll(&changed);
    }
}

TEST_F(CaptureCustomPropertyTest, AFailedCloneKeepsTheStoredValue)
{
    CIntValue failing(9);
    failing.m_CloneFails = true;
    for (ICustomPropertyInitFactory* factory : {static_cast<ICustomPropertyInitFactory*>(nullptr),
                                                static_cast<ICustomPropertyInitFactory*>(&m_Factory)})
    {
        CCaptureCustomProperty property(factory);
        property.SetValue(CIntValue(3));
        CFunctionCommand changed(nullptr);
        property.GetValueChangedEvent().Connect(&changed);
        property.SetValue(failing);
        EXPECT_EQ(Stored(property).m_Value, 3);
        EXPECT_EQ(changed.GetRunCount(), 0);
        property.GetValueChangedEvent().DisconnectAll(&changed);
    }
}

TEST_F(CaptureCustomPropertyTest, ACopyMakesItsOwnInitializerAtItsFirstWrite)
{
    CCaptureCustomProperty source(&m_Factory);
    source.SetValue(CIntValue(1));
    CCaptureCustomProperty copy(source);
    // Copying carries the value over but requests nothing; the copy's first write makes request
    // number 2.
    EXPECT_EQ(m_Factory.m_Requests, 1);
    EXPECT_EQ(Stored(copy).m_Value, 1);
    copy.SetValue(CIntValue(2));
    EXPECT_EQ(m_Factory.m_Requests, 2);
    EXPECT_TRUE(Stored(copy).m_Prepared);
}

} // namespace
