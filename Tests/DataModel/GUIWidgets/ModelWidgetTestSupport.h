#pragma once

// The doubles of the model widget tests: a parameter and a string that log, in one sequence, the
// gestures ("begin", "end") and every value written to them ("=value"); a fixture whose shown key
// window has a plain host widget over its whole content for native widgets to be created in, and one
// with a light widget adapter there for light widgets; film strips whose frames tell, by their
// colour, which slot and frame a widget shows.

#include "GUI/LightWidgetTestSupport.h"
#include "GUI/WidgetTestSupport.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"

#include <cstdint>
#include <memory>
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

// The WidgetTest window with a light widget adapter over its whole content, at its top-left corner;
// the adapter's root is white, 400 x 300, and hit everywhere, so that a point beside a widget is a
// point of the root.
class LightModelWidgetTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_Root = new CTestLightWidget(m_Log, "root", Core::C2DRectangle(0, 0, 400, 300), kWhite);
        m_Adapter = std::make_unique<GUI::CLightWidgetAdapter>(m_Root, true);
        ASSERT_TRUE(m_Adapter->CreatePlainView(Content()));
    }

    void TearDown() override
    {
        MvPlatform::World::RunUntilIdle();
        m_Adapter.reset();
        WidgetTest::TearDown();
    }

    // The root owns the widget, which goes with the adapter.
    template <class Widget>
    Widget& Add(Widget* widget, const Core::C2DPoint& position)
    {
        widget->SetPosition(position);
        m_Root->AddChild(widget, true, nullptr);
        return *widget;
    }

    // A point of the widget, for the injected input.
    MvPlatform::NSPoint At(const GUI::ILightWidget& widget, int x, int y)
    {
        const Core::C2DPoint origin = widget.GetAbsolutePosition();
        return MvPlatform::World::Input::At(ViewOf(*m_Adapter), origin.GetX() + x, origin.GetY() + y);
    }

    // The window's pixel at a point of the widget, once the window is drawn.
    std::uint32_t PixelOf(const GUI::ILightWidget& widget, int x, int y)
    {
        MvPlatform::World::Display();
        const Core::C2DPoint origin = widget.GetAbsolutePosition();
        return MvPlatform::World::PixelAt(m_Window, origin.GetX() + x, origin.GetY() + y);
    }

    LightLog m_Log;
    CTestLightWidget* m_Root = nullptr;
    std::unique_ptr<GUI::CLightWidgetAdapter> m_Adapter;
};

// The opaque colour of one frame of the strip of one state slot: the slot in red, the frame (up to
// 63) in green.
constexpr std::uint32_t StripColor(int slot, int frame)
{
    return 0xFF000080u | std::uint32_t(0x20 + 0x30 * slot) << 16 | std::uint32_t(4 * frame) << 8;
}

// A strip of the slot's frames, each of the frame size and filled with its StripColor, stacked top to
// bottom or laid left to right.
inline std::unique_ptr<Graphics::CDIBBitmap> Strip(int slot, int frames, const Core::C2DSize& frameSize,
                                                   bool vertical = true)
{
    const int width = frameSize.GetWidth();
    const int height = frameSize.GetHeight();
    auto strip = std::make_unique<Graphics::CDIBBitmap>(
        vertical ? Core::C2DSize(width, height * frames) : Core::C2DSize(width * frames, height), Graphics::k32Bits);
    for (int frame = 0; frame < frames; ++frame)
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                SetPixelAt(*strip, vertical ? x : frame * width + x, vertical ? frame * height + y : y,
                           StripColor(slot, frame));
            }
        }
    }
    return strip;
}

} // namespace Morvane::Tests
