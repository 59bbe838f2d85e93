#pragma once

// The tests' own custom widgets: graphics that fill a rectangle in one colour on the cairo context,
// mouse and keyboard handlers that answer as told, a widget made of the parts a test asks for that
// logs what the framework asks of it into one shared log, and a factory of such widgets.

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/DataModel/GUIWidgets/ICustomWidget.h"

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{

using CustomLog = std::vector<std::string>;

// Fills (0, 0, fill width, fill height) with one colour; hits only left of the hit edge.
class CTestCustomGraphics : public DataModel::GUIWidgets::ICustomWidgetGraphics
{
public:
    explicit CTestCustomGraphics(CustomLog& log) : m_Log(log) {}

    int GetPreferredWidth() const override { return m_PreferredWidth; }
    int GetPreferredHeight() const override { return m_PreferredHeight; }
    void SetWidth(int width) override { m_Log.push_back("width " + std::to_string(width)); }
    void SetHeight(int height) override { m_Log.push_back("height " + std::to_string(height)); }
    void Draw(cairo_t* context) override
    {
        ++m_Draws;
        cairo_rectangle(context, 0, 0, m_FillWidth, m_FillHeight);
        cairo_set_source_rgb(context, m_Red, m_Green, m_Blue);
        cairo_fill(context);
        if (m_LeavesStateChanged)
        {
            // What careless custom code leaves behind: its owner must not draw the next widget with it.
            cairo_translate(context, 7, 7);
            cairo_set_source_rgb(context, 0, 1, 1);
        }
    }
    bool IsTransparent() const override { return m_Transparent; }
    bool HitTest(int x, int) const override { return x < m_HitEdge; }

    void SetColor(double red, double green, double blue)
    {
        m_Red = red;
        m_Green = green;
        m_Blue = blue;
    }

    int m_PreferredWidth = 30;
    int m_PreferredHeight = 20;
    double m_FillWidth = 1000;
    double m_FillHeight = 1000;
    bool m_Transparent = false;
    bool m_LeavesStateChanged = false;
    int m_HitEdge = 1000;
    int m_Draws = 0;

private:
    CustomLog& m_Log;
    double m_Red = 1;
    double m_Green = 0;
    double m_Blue = 0;
};

// Logs "custom <notification>" and answers m_Handles for every notification.
class CTestCustomMouse : public DataModel::GUIWidgets::ICustomWidgetMouseHandler
{
public:
    explicit CTestCustomMouse(CustomLog& log) : m_Log(log) {}

    bool OnLeftButtonDown(GUI::IMouseEvent&) override { return Add("down"); }
    bool OnLeftButtonUp(GUI::IMouseEvent&) override { return Add("up"); }
    bool OnLeftClick(GUI::IMouseEvent&) override { return Add("click"); }
    bool OnLeftDoubleClick(GUI::IMouseEvent&) override { return Add("double"); }
    bool OnRightButtonDown(GUI::IMouseEvent&) override { return Add("right down"); }
    bool OnRightButtonUp(GUI::IMouseEvent&) override { return Add("right up"); }
    bool OnRightClick(GUI::IMouseEvent&) override { return Add("right click"); }
    bool OnRightDoubleClick(GUI::IMouseEvent&) override { return Add("right double"); }
    bool OnMouseEnter(GUI::IMouseEvent&) override { return Add("enter"); }
    bool OnMouseMove(GUI::IMouseEvent&) override { return Add("move"); }
    bool OnMouseOver(GUI::IMouseEvent&) override { return Add("over"); }
    bool OnMouseLeave(GUI::IEvent&) override { return Add("leave"); }
    bool OnMouseDrag(GUI::IMouseEvent&) override { return Add("drag"); }
    bool OnMouseWheel(GUI::IMouseWheelEvent&) override { return Add("wheel"); }

    bool m_Handles = true;

private:
    bool Add(const char* what)
    {
        m_Log.push_back(std::string("custom ") + what);
        return m_Handles;
    }

    CustomLog& m_Log;
};

class CTestCustomKeys : public DataModel::GUIWidgets::ICustomWidgetKeyboardHandler
{
public:
    explicit CTestCustomKeys(CustomLog& log) : m_Log(log) {}

    bool AcceptsKeyEvent(GUI::IKeyEvent&) override
    {
        m_Log.push_back("custom accepts");
        return m_Accepts;
    }
    bool OnKeyDown(GUI::IKeyEvent& event) override
    {
        m_Log.push_back("custom key down " + std::to_string(event.GetKey()));
        return m_Handles;
    }
    bool OnKeyUp(GUI::IKeyEvent& event) override
    {
        m_Log.push_back("custom key up " + std::to_string(event.GetKey()));
        return m_Handles;
    }
    void OnFocus() override { m_Log.push_back("custom focus"); }
    void OnLoseFocus() override { m_Log.push_back("custom lose focus"); }

    bool m_Accepts = true;
    bool m_Handles = true;

private:
    CustomLog& m_Log;
};

// A custom widget with the parts asked for. Connect runs the test's function (which answers the
// result) with the connection and the log set at that moment.
class CTestCustomWidget : public DataModel::GUIWidgets::ICustomWidget
{
public:
    struct SParts
    {
        bool m_Graphics = true;
        bool m_Mouse = false;
        bool m_Keys = false;
    };
    using ConnectFunction =
        std::function<bool(DataModel::GUIWidgets::IAppGuiConnect& connection, Core::IMessageLog* log)>;

    CTestCustomWidget(CustomLog& log, const SParts& parts) : m_Log(log)
    {
        if (parts.m_Graphics)
        {
            m_Graphics = std::make_unique<CTestCustomGraphics>(log);
        }
        if (parts.m_Mouse)
        {
            m_Mouse = std::make_unique<CTestCustomMouse>(log);
        }
        if (parts.m_Keys)
        {
            m_Keys = std::make_unique<CTestCustomKeys>(log);
        }
    }
    ~CTestCustomWidget() override
    {
        m_Log.push_back("widget deleted");
        if (m_OnDelete)
        {
            m_OnDelete();
        }
    }

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override
    {
        Core::IMessageLog* previous = m_MessageLog;
        m_MessageLog = log;
        return previous;
    }
    bool Connect(DataModel::GUIWidgets::IAppGuiConnect& connection) override
    {
        m_Log.push_back("connect");
        return m_Connect ? m_Connect(connection, m_MessageLog) : true;
    }
    void Disconnect() override { m_Log.push_back("disconnect"); }
    DataModel::GUIWidgets::ICustomWidgetGraphics* GetGraphics() override { return m_Graphics.get(); }
    DataModel::GUIWidgets::ICustomWidgetKeyboardHandler* GetKeyboardHandler() override { return m_Keys.get(); }
    DataModel::GUIWidgets::ICustomWidgetMouseHandler* GetMouseHandler() override { return m_Mouse.get(); }

    CustomLog& m_Log;
    std::unique_ptr<CTestCustomGraphics> m_Graphics;
    std::unique_ptr<CTestCustomMouse> m_Mouse;
    std::unique_ptr<CTestCustomKeys> m_Keys;
    ConnectFunction m_Connect;
    std::function<void()> m_OnDelete;
    Core::IMessageLog* m_MessageLog = nullptr;
};

// Makes test widgets with the parts asked for, or none when told; the last one made is at hand.
class CTestCustomWidgetFactory : public DataModel::GUIWidgets::ICustomWidgetFactory
{
public:
    explicit CTestCustomWidgetFactory(CustomLog& log) : m_Log(log) {}

    DataModel::GUIWidgets::ICustomWidget* CreateWidget(const Containers::IConstNamedAttributes&) override
    {
        if (!m_Makes)
        {
            return nullptr;
        }
        m_Last = new CTestCustomWidget(m_Log, m_Parts);
        m_Last->m_Connect = m_Connect;
        ++m_Made;
        return m_Last;
    }

    CTestCustomWidget::SParts m_Parts;
    CTestCustomWidget::ConnectFunction m_Connect;
    bool m_Makes = true;
    int m_Made = 0;
    CTestCustomWidget* m_Last = nullptr;

private:
    CustomLog& m_Log;
};

} // namespace Morvane::Tests
