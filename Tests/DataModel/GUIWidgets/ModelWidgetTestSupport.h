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

// Logs, in one sequence, the gestures of the capture object and each value written to it (also an
// unchanged one, which its events would not show).
template <class Capture, class Value>
class TLoggingCapture : public Capture
{
public:
    TLoggingCapture()
    {
        this->GetBeginCaptureEvent().Connect(&m_Begin);
        this->GetEndCaptureEvent().Connect(&m_End);
    }
    ~TLoggingCapture() override
    {
        this->GetBeginCaptureEvent().DisconnectAll(&m_Begin);
        this->GetEndCaptureEvent().DisconnectAll(&m_End);
    }

    void WriteValue(Value value) override
    {
        m_Log.push_back("=" + Text(value));
        Capture::WriteValue(value);
    }

    // What happened since the last call.
    Writes Take()
    {
        Writes taken;
        taken.swap(m_Log);
        return taken;
    }

private:
    static std::string Text(double value)
    {
        std::ostringstream text;
        text << value;
        return text.str();
    }
    static std::string Text(const char* value) { return value != nullptr ? value : "<null>"; }

    Writes m_Log;
    CFunctionCommand m_Begin{[this] { m_Log.push_back("begin"); }};
    CFunctionCommand m_End{[this] { m_Log.push_back("end"); }};
};

class CLoggingParam : public TLoggingCapture<DataModel::Objects::CCaptureParam, double>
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
        Take();
    }
};

class CLoggingString : public TLoggingCapture<DataModel::Objects::CCaptureString, const char*>
{
public:
    explicit CLoggingString(const char* value)
    {
        SetValue(value);
        Take();
    }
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
