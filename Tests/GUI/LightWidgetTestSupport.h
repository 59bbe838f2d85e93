/*
 * Gives a test things to read back after it has driven a light widget: strings in one log, public
 * fields, and pixels. A CTestLightWidget owns its graphic and its two input targets and hands them
 * out by pointer, so they live exactly as long as the widget. The targets, the widget and the drop
 * target keep a reference to the LightLog, not a copy, so the log must outlive them; one log
 * shared by several widgets shows the order of calls between them. Drawing goes through
 * CWhiteCanvas, whose At() flushes before it reads a pixel.
 */
#pragma once

// The doubles of the light widget tests: a graphic that fills its whole area in one colour, a light
// widget over it whose mouse and keyboard targets log into a shared log under the widget's name, an
// input manager that only records, mouse events with buttons, and drawing into a white bitmap.

#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/IDragDrop.h"
#include "Morvane/GUI/IInputManager.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Support/BitmapPixels.h"
#include "Support/FakeGUIEvents.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Morvane::Tests
{

using LightLog = std::vector<std::string>;

// Fills (0, 0, size) in one colour, at the opacity it last accepted; hits everywhere unless told.
class CSolidGraphic : public virtual Graphics::I2DGraphics
{
public:
    CSolidGraphic(const Core::C2DSize& size, std::uint32_t colour) : m_Size(size), m_Colour(colour) {}

    void Draw(Graphics::IDrawSurface& surface) const override
    {
        // The interface makes Draw const, so the count and the scale seen here are mutable fields.
        ++m_Draws;
        m_SeenScale = surface.GetDeviceScale();
        // The path is emptied first, so that an outline left on the surface is not filled along
        // with the rectangle, and again at the end, so that the next drawing does not inherit this
        // one.
        surface.GetPath().Clear();
        surface.GetPath().Rectangle(0, 0, m_Size.GetWidth(), m_Size.GetHeight());
        // The colour word holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
        // 0xFF0000FF gives 0, 0, 1.0. Its top byte is ignored, since the alpha comes from
        // m_Opacity.
        surface.GetSource().SetRGBA((m_Colour >> 16 & 0xFF) / 255.0, (m_Colour >> 8 & 0xFF) / 255.0,
                                    (m_Colour & 0xFF) / 255.0, m_Opacity);
        surface.FillPath();
        surface.GetPath().Clear();
    }
    bool HitTest(const Core::C2DPoint&) const override { return m_Hits; }
    bool SetOpacity(double opacity) override
    {
        // The value is noted even when it is refused. With m_AcceptsOpacity false, a call with 0.5
        // adds 0.5 to m_Asked, sets m_Opacity back to 1.0 and returns false, so the next Draw is
        // fully opaque.
        m_Asked.push_back(opacity);
        m_Opacity = m_AcceptsOpacity ? opacity : 1.0;
        return m_AcceptsOpacity;
    }
    Core::C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_SizeChanged; }
    void SetSize(const Core::C2DSize& size) override
    {
        // An equal size raises no event. The new size is stored before the notification, so a
        // listener that calls GetSize already reads the new value.
        if (size != m_Size)
        {
            m_Size = size;
            m_SizeChanged.Notify();
        }
    }
    // Nothing in this class raises this event, not even SetSize; a test raises it by calling
    // Notify on m_RedrawRequest.
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawRequestEvent() const override
    {
        return m_RedrawRequest;
    }
    bool IsTransparent() const override { return m_Transparent; }

    Core::C2DSize m_Size;
    std::uint32_t m_Colour;
    // Only reported by IsTransparent; Draw does not look at it.
    bool m_Transparent = false;
    bool m_AcceptsOpacity = true;
    // When false, HitTest misses at every point, those inside the size included.
    bool m_Hits = true;
    double m_Opacity = 1.0;
    std::vector<double> m_Asked;
    mutable int m_Draws = 0;
    mutable Core::C2DDoublePoint m_SeenScale;
    mutable Core::CEventProvider m_SizeChanged;
    mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_RedrawRequest;
};

// Logs "<name> <what>" and the position of mouse events, "<name> leave" for a plain leave.
class CNamedMouseTarget : public virtual GUI::IMouseTarget
{
public:
    CNamedMouseTarget(LightLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}

    void OnLeftButtonDown(GUI::IMouseEvent& event) override { Add("down", event); }
    void OnLeftButtonUp(GUI::IMouseEvent& event) override { Add("up", event); }
    void OnLeftClick(GUI::IMouseEvent& event) override { Add("click", event); }
    void OnLeftDoubleClick(GUI::IMouseEvent& event) override { Add("double", event); }
    void OnRightButtonDown(GUI::IMouseEvent& event) override { Add("right down", event); }
    void OnRightButtonUp(GUI::IMouseEvent& event) override { Add("right up", event); }
    void OnRightClick(GUI::IMouseEvent& event) override { Add("right click", event); }
    void OnRightDoubleClick(GUI::IMouseEvent& event) override { Add("right double", event); }
    void OnMouseEnter(GUI::IMouseEvent& event) override { Add("enter", event); }
    void OnMouseMove(GUI::IMouseEvent& event) override { Add("move", event); }
    void OnMouseOver(GUI::IMouseEvent& event) override { Add("over", event); }
    void OnMouseLeave(GUI::IEvent&) override { m_Log.push_back(m_Name + " leave"); }
    bool OnMouseDrag(GUI::IMouseEvent& event) override
    {
        Add("drag", event);
        return m_HandlesDrags;
    }
    // Unlike the button and move entries, the wheel entry carries no position.
    void OnMouseWheel(GUI::IMouseWheelEvent&) override { m_Log.push_back(m_Name + " wheel"); }

    // A drag not handled lets the host start a native drag.
    bool m_HandlesDrags = true;

private:
    // Writes the position just as the event reports it, without converting it, so a test sees the
    // coordinates the target was given. For the name "a", Add("down", event) at (3, 4) logs "a
    // down 3,4".
    void Add(const char* what, GUI::IMouseEvent& event)
    {
        const Core::C2DPoint at = event.GetPosition();
        m_Log.push_back(m_Name + " " + what + " " + std::to_string(at.GetX()) + "," +
                        std::to_string(at.GetY()));
    }

    LightLog& m_Log;
    std::string m_Name;
};

// Accepts every key event and logs without the key itself. OnKeyOther leaves no entry, so such
// events do not show up in an expected log.
class CNamedKeyboardTarget : public virtual GUI::IKeyboardTarget
{
public:
    CNamedKeyboardTarget(LightLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}

    void OnKeyDown(GUI::IKeyEvent&) override { m_Log.push_back(m_Name + " key down"); }
    void OnKeyUp(GUI::IKeyEvent&) override { m_Log.push_back(m_Name + " key up"); }
    void OnKeyOther(GUI::IKeyEvent&) override {}
    bool AcceptsKeyEvent(GUI::IKeyEvent&) override { return true; }
    void OnFocus(GUI::IEvent&) override { m_Log.push_back(m_Name + " focus"); }
    void OnLoseFocus(GUI::IEvent&) override { m_Log.push_back(m_Name + " lose focus"); }

private:
    LightLog& m_Log;
    std::string m_Name;
};

// A light widget over a solid graphic, logging its input under its name and its deletion.
class CTestLightWidget : public GUI::CLightWidget
{
public:
    CTestLightWidget(LightLog& log, const std::string& name, const Core::C2DRectangle& rect,
                     std::uint32_t colour = kRed)
        : m_Graphic(rect.GetSize(), colour), m_Mouse(log, name), m_Keys(log, name), m_Log(log), m_Name(name)
    {
        // Called in the body, where m_Graphic is already built and a virtual call to GetGraphics
        // reaches the override of this class; during the base constructor neither would hold. The
        // graphic gets only the size of the rectangle, so the position is set separately.
        ConnectGraphics();
        SetPosition(rect.GetPosition());
    }
    ~CTestLightWidget() override
    {
        // The graphic is disconnected here because m_Graphic is destroyed before the base
        // destructor runs. The entry in the log lets a test check when, and in which order,
        // widgets are deleted.
        m_Log.push_back(m_Name + " deleted");
        DisconnectGraphics();
    }

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphic; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_Mouse; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_Keys; }

    // Mutable so that the const GetGraphics can hand out a non-const pointer to it.
    mutable CSolidGraphic m_Graphic;
    CNamedMouseTarget m_Mouse;

private:
    CNamedKeyboardTarget m_Keys;
    LightLog& m_Log;
    std::string m_Name;
};

// Records what the light widgets ask of their host.
class CRecordingInputManager : public virtual GUI::IInputManager
{
public:
    // Returns the widget that had the focus before, or null: after SetFocus(a), SetFocus(b)
    // returns a. Only the pointer changes hands; no OnFocus or OnLoseFocus is sent to the targets.
    // SetCapture works the same way.
    GUI::ILightWidget* SetFocus(GUI::ILightWidget* widget) override
    {
        GUI::ILightWidget* previous = m_Focus;
        m_Focus = widget;
        return previous;
    }
    GUI::ILightWidget* GetFocus() const override { return m_Focus; }
    GUI::ILightWidget* SetCapture(GUI::ILightWidget* widget) override
    {
        GUI::ILightWidget* previous = m_Capture;
        m_Capture = widget;
        return previous;
    }
    GUI::ILightWidget* GetCapture() const override { return m_Capture; }
    bool IsCapture(const GUI::ILightWidget* widget) const override { return widget == m_Capture; }
    // Keeps a balance, not a flag: two enables and one disable leave 1, and a disable without an
    // enable leaves -1.
    void EnableDragSource(bool enable) override { m_DragSources += enable ? 1 : -1; }
    void RegisterDropFormat(const char* format, bool add) override
    {
        // Counts additions minus removals for each format, keyed by its text and not by the
        // pointer. An entry back at zero is erased, so an empty map means that additions and
        // removals balance; a removal without an addition stays visible as -1.
        m_Formats[format] += add ? 1 : -1;
        if (m_Formats[format] == 0)
        {
            m_Formats.erase(format);
        }
    }
    void ForgetWidget(const GUI::ILightWidget* widget) override
    {
        // Each call is recorded, repeats included. The pointer is compared and stored but not
        // dereferenced, so a widget may be passed while it is being destroyed. Dropping focus and
        // capture keeps the getters from returning a widget that is gone.
        m_Forgotten.push_back(widget);
        if (m_Focus == widget)
        {
            m_Focus = nullptr;
        }
        if (m_Capture == widget)
        {
            m_Capture = nullptr;
        }
    }

    GUI::ILightWidget* m_Focus = nullptr;
    GUI::ILightWidget* m_Capture = nullptr;
    int m_DragSources = 0;
    std::map<std::string, int> m_Formats;
    std::vector<const GUI::ILightWidget*> m_Forgotten;
};

// A drop target of some formats that logs each call, with the position, under its name.
class CNamedDropTarget : public virtual GUI::IDragDropTarget
{
public:
    CNamedDropTarget(LightLog& log, std::string name, std::vector<std::string> formats)
        : m_Log(log), m_Name(std::move(name)), m_Formats(std::move(formats))
    {
    }

    bool AcceptsDrop(const Core::C2DPoint&) override { return true; }
    // Allocates a new iterator on each call, over the format list given to the constructor.
    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() const override
    {
        return new Containers::TStdConstValueIterator<const char*, std::vector<std::string>, SText>(
            m_Formats);
    }
    int DragEnter(System::IClipboard&, GUI::IMouseEvent& event, int) override
    {
        return Add("drag enter", event);
    }
    int DragUpdate(System::IClipboard&, GUI::IMouseEvent& event, int) override
    {
        return Add("drag update", event);
    }
    // This call brings no event, so its entry has no position.
    void DragLeave() override { m_Log.push_back(m_Name + " drag leave"); }
    int PrepareDrop(System::IClipboard&, GUI::IMouseEvent& event, int) override
    {
        return Add("prepare", event);
    }
    int Drop(System::IClipboard&, GUI::IMouseEvent& event, int) override { return Add("drop", event); }

private:
    // Turns a stored string into the const char* that the iterator's interface deals in. The
    // pointer is valid only while that string lives unchanged.
    struct SText
    {
        static const char* Convert(const std::string& text) { return text.c_str(); }
    };

    // Shared by the four calls that bring an event. The clipboard and the integer argument do not
    // matter: the answer is the copy operation each time, and the log tells the calls apart.
    int Add(const char* what, GUI::IMouseEvent& event)
    {
        const Core::C2DPoint at = event.GetPosition();
        m_Log.push_back(m_Name + " " + what + " " + std::to_string(at.GetX()) + "," +
                        std::to_string(at.GetY()));
        return GUI::kDragOperationCopy;
    }

    LightLog& m_Log;
    std::string m_Name;
    std::vector<std::string> m_Formats;
};

// A mouse event at a point, with or without a button held.
class CPressMouseEvent : public CFakeEvent, public GUI::IMouseEvent
{
public:
    CPressMouseEvent(int x, int y, bool buttonDown) : m_Position(x, y), m_ButtonDown(buttonDown) {}

    // The qualified name picks the version of CFakeEvent; an unqualified call would call this
    // function again without end.
    GUI::INativeEvent* GetNativeEvent() override { return CFakeEvent::GetNativeEvent(); }
    Core::C2DPoint GetPosition() override { return m_Position; }
    bool IsModifierDown(int) override { return false; }
    // The held button is the left one. With buttonDown true, another index still answers false,
    // while IsAnyButtonDown answers true.
    bool IsButtonDown(int index) override { return m_ButtonDown && index == GUI::kButtonLeft; }
    bool IsAnyButtonDown() override { return m_ButtonDown; }

private:
    Core::C2DPoint m_Position;
    bool m_ButtonDown;
};

// A white 32-bit bitmap and a surface on it, whose transform may be scaled first.
class CWhiteCanvas
{
public:
    explicit CWhiteCanvas(const Core::C2DSize& size) : m_Bitmap(Filled(size, kWhite))
    {
        m_Surface.reset(m_Bitmap->CreateDrawSurface(nullptr));
    }
    Graphics::IDrawSurface& Surface() { return *m_Surface; }
    std::uint32_t At(int x, int y)
    {
        // Drawing may still be pending in the surface, so it is flushed into the bitmap before the
        // pixel is read. Bitmap() does not do this for its caller.
        m_Surface->Flush();
        return PixelAt(*m_Bitmap, x, y);
    }
    Graphics::CDIBBitmap& Bitmap() { return *m_Bitmap; }

private:
    // Declared before the surface, so that the surface, which draws into this bitmap, is destroyed
    // first.
    std::unique_ptr<Graphics::CDIBBitmap> m_Bitmap;
    std::unique_ptr<Graphics::IDrawSurface> m_Surface;
};

// The graphics layer keeps its default fonts for the process: drawing one transparent text makes
// them, which a fixture does once, before any test's count of the objects it leaves alive.
inline void MakeTextFonts()
{
    GUI::LightWidgets::CTextLightWidget text(true);
    // The text is set before the size is asked for, so that the canvas is made to fit it.
    text.GetText().SetValue("warm");
    CWhiteCanvas canvas(text.GetSize());
    text.GetRecursiveGraphics().Draw(canvas.Surface());
}

// A channel of a premultiplied word.
inline int Channel(std::uint32_t word, int shift)
{
    // The shift binds tighter than the mask. Shifts of 0, 8, 16 and 24 pick blue, green, red and
    // alpha: for 0xFF00FF80, shift 8 gives 255 and shift 0 gives 128.
    return static_cast<int>(word >> shift & 0xFF);
}

} // namespace Morvane::Tests
