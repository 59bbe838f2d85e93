#pragma once

// The doubles of the native model widget tests: a parameter and a string that log, in one sequence,
// the gestures ("begin", "end") and every value written to them ("=value"), and a fixture whose
// shown key window has a plain host widget over its whole content for the widgets to be created in.

#include "GUI/WidgetTestSupport.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Support/FunctionCommand.h"

#include <sstream>
#include <string>
#include <vector>

namespace Morvane::Tests
{

using Writes = std::vector<std::string>;

// Logs its gestures and each write, also of an unchanged value, which its events would not show.
class CLoggingParam : public DataModel::Objects::CCaptureParam
{
public:
    // The default is the minimum; the value texts are those of the type ("%.0f" for whole numbers).
    CLoggingParam(DataModel::Objects::ParamType type, double min, double max, double value,
                  const char* name = "Level", const char* unit = nullptr)
    {
        GetInfo().SetType(type);
        GetInfo().SetMin(min);
        GetInfo().SetMax(max);
        GetInfo().SetDefault(min);
        GetInfo().SetName(name);
        GetInfo().SetUnit(unit);
        // The type's own texts: the type alone keeps those of the type the parameter was made with.
        GetInfo().SetValueToText(nullptr, false);
        SetValue(value);
        GetBeginCaptureEvent().Connect(&m_Begin);
        GetEndCaptureEvent().Connect(&m_End);
        m_Log.clear();
    }
    ~CLoggingParam() override
    {
        GetBeginCaptureEvent().DisconnectAll(&m_Begin);
        GetEndCaptureEvent().DisconnectAll(&m_End);
    }

    void WriteValue(double value) override
    {
        std::ostringstream text;
        text << "=" << value;
        m_Log.push_back(text.str());
        CCaptureParam::WriteValue(value);
    }

    // What happened since the last call.
    Writes Take()
    {
        Writes taken;
        taken.swap(m_Log);
        return taken;
    }

private:
    Writes m_Log;
    CFunctionCommand m_Begin{[this] { m_Log.push_back("begin"); }};
    CFunctionCommand m_End{[this] { m_Log.push_back("end"); }};
};

// Logs its gestures and every text it is given.
class CLoggingString : public DataModel::Objects::CCaptureString
{
public:
    explicit CLoggingString(const char* value)
    {
        SetValue(value);
        GetBeginCaptureEvent().Connect(&m_Begin);
        GetEndCaptureEvent().Connect(&m_End);
        m_Log.clear();
    }
    ~CLoggingString() override
    {
        GetBeginCaptureEvent().DisconnectAll(&m_Begin);
        GetEndCaptureEvent().DisconnectAll(&m_End);
    }

    void WriteValue(const char* value) override
    {
        m_Log.push_back(std::string("=") + (value != nullptr ? value : "<null>"));
        CCaptureString::WriteValue(value);
    }

    Writes Take()
    {
        Writes taken;
        taken.swap(m_Log);
        return taken;
    }

private:
    Writes m_Log;
    CFunctionCommand m_Begin{[this] { m_Log.push_back("begin"); }};
    CFunctionCommand m_End{[this] { m_Log.push_back("end"); }};
};

// The WidgetTest window (400 x 300 points of content at (100, 100)) with a host widget over it.
class ModelWidgetTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_TRUE(CreateAt(m_Host, Core::C2DRectangle(0, 0, 400, 300)));
    }

    void TearDown() override
    {
        // Calls still queued for the run loop (closes the panels posted, redraws) run as they would.
        MvPlatform::World::RunUntilIdle();
        m_Host.DestroyNative();
        WidgetTest::TearDown();
    }

    CTestWidget m_Host;
};

} // namespace Morvane::Tests
