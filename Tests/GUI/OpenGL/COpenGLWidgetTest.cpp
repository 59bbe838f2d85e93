/*
 * Runs the OpenGL widget in a test window and checks its context, drawing, values and mouse
 * handling. Make creates the widget inside a plain host view, connects a listener to its events
 * and locks focus, which attaches the context to the view. From then on a test acts through
 * setters or simulated input and reads the results from three places: the log of event names, the
 * view's redraw request, and the GL state or window pixels. Direct GL calls need the context made
 * current first.
 */
#include "Morvane/GUI/OpenGL/COpenGLWidget.h"

#include "../WidgetTestSupport.h"
#include "Morvane/GUI/OpenGL/detail/OpenGLWidgetMath.h"
#include "Platform/OpenGL/OpenGL.h"
#include "Support/FunctionCommand.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

using namespace MvPlatform;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::GUI::OpenGL::COpenGLWidget;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CTestWidget;
using Morvane::Tests::Log;
namespace Input = MvPlatform::World::Input;
using TGLMatrix = Morvane::GUI::OpenGL::detail::TGLMatrix;

namespace
{

// tan(22.5 degrees): half the height of the view at distance 1.
constexpr double kHalfFieldTangent = 0.41421356237309503;

// Records the model view its objects are drawn in, and draws one point at the origin.
class CProbeWidget : public COpenGLWidget
{
public:
    void DrawObjects() override
    {
        // Read here because RenderGL pops the matrix again before it returns. It also has to come
        // before glBegin, as GL allows no queries between glBegin and glEnd.
        glGetFloatv(GL_MODELVIEW_MATRIX, m_DrawnIn.data());
        ++m_Draws;
        glBegin(GL_POINTS);
        glVertex3f(0, 0, 0);
        glEnd();
    }

    TGLMatrix m_DrawnIn{};
    int m_Draws = 0;
};

class COpenGLWidgetTest : public Morvane::Tests::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_Host.SetPosition(C2DPoint(0, 0));
        m_Host.SetSize(C2DSize(400, 300));
        ASSERT_TRUE(m_Host.CreatePlainView(Content()));
    }

    void TearDown() override
    {
        // The widget goes first: it lives in the host's view, and the listeners connected to it
        // would otherwise be destroyed before it, since members are destroyed in reverse order.
        m_Widget.reset();
        m_Host.DestroyNative();
        WidgetTest::TearDown();
    }

    // A widget of 200 x 100 at (20, 10) of the window, its events logged; its view has locked focus
    // once, as the first display does.
    template <typename Widget = COpenGLWidget>
    Widget& Make()
    {
        auto widget = std::make_unique<Widget>();
        Widget& made = *widget;
        // Replaces the widget of an earlier call, so a test can start afresh by calling Make
        // again. The reference taken above stays valid because only the ownership moves.
        m_Widget = std::move(widget);
        made.SetPosition(C2DPoint(20, 10));
        made.SetSize(C2DSize(200, 100));
        // Not an ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(made.Create(static_cast<Morvane::GUI::IWidget*>(&m_Host)));
        // Connected only now, so that nothing from placing and creating the widget gets into the
        // log.
        Connect(made);
        LockFocus();
        return made;
    }

    void Connect(COpenGLWidget& widget)
    {
        const std::pair<Morvane::Core::IEventProvider*, const char*> events[] = {
            {&widget.GetXChangedEvent(), "x"},
            {&widget.GetYChangedEvent(), "y"},
            {&widget.GetZChangedEvent(), "z"},
            {&widget.GetAngleXChangedEvent(), "ax"},
            {&widget.GetAngleYChangedEvent(), "ay"},
            {&widget.GetAngleZChangedEvent(), "az"},
            {&widget.GetCapture().GetBeginCaptureEvent(), "begin"},
            {&widget.GetCapture().GetEndCaptureEvent(), "end"},
        };
        for (const auto& [event, name] : events)
        {
            // Held through pointers because the widget keeps the address of the command, which
            // must not change when the vector grows.
            m_Listeners.push_back(
                std::make_unique<CFunctionCommand>([this, name = name] { m_Log.push_back(name); }));
            event->Connect(m_Listeners.back().get());
        }
    }

    // Asked for anew on each call, since creating the widget again gives it another view.
    NSView* View() { return static_cast<NSView*>(m_Widget->GetNativeHandle()); }
    NSOpenGLContext* Context() { return static_cast<NSOpenGLContext*>(m_Widget->GetNativeContext()); }
    void LockFocus() { objc_msgSend<void>(View(), sel_registerName("lockFocus")); }
    // The widget's top-left point (x, y) on the screen.
    NSPoint At(double x, double y) { return Input::At(View(), x, y); }

    // Takes the request as well as reporting it: a second call answers false until something asks
    // for a redraw again. Tests also call it just to drop an old request.
    bool Redrawn() { return TakeRedrawRequest(View()); }

    CTestWidget m_Host;
    std::unique_ptr<COpenGLWidget> m_Widget;
    std::vector<std::unique_ptr<CFunctionCommand>> m_Listeners;
    Log m_Log;
};

using Attributes = std::vector<NSOpenGLPixelFormatAttribute>;
// The formats in the order in which the widget tries them. The first two differ only in their last
// value, 4 against 2; the plain one leaves out 72 and the four values from 55 on.
const Attributes kWithSamples4 = {73, 5, 72, 12, 32, 55, 1, 56, 4};
const Attributes kWithSamples2 = {73, 5, 72, 12, 32, 55, 1, 56, 2};
const Attributes kPlain = {73, 5, 12, 32};

TEST_F(COpenGLWidgetTest, PixelFormatsFallBackToOneWithoutMultisampling)
{
    COpenGLWidget& widget = Make();
    const std::vector<World::TriedPixelFormat>& tried = World::GL().TriedPixelFormats();
    // Multisampling is off unless a test turns it on, so two refusals come before the plain format
    // is accepted.
    ASSERT_EQ(tried.size(), 3u);
    EXPECT_EQ(tried[0].attributes, kWithSamples4);
    EXPECT_FALSE(tried[0].accepted);
    EXPECT_EQ(tried[1].attributes, kWithSamples2);
    EXPECT_FALSE(tried[1].accepted);
    EXPECT_EQ(tried[2].attributes, kPlain);
    EXPECT_TRUE(tried[2].accepted);
    ASSERT_NE(Context(), nil);
    // Read at creation; what they say is the renderer's.
    EXPECT_GT(widget.GetVendor().GetLength(), 0);
    EXPECT_GT(widget.GetVersion().GetLength(), 0);
    EXPECT_GT(widget.GetRenderer().GetLength(), 0);
}

TEST_F(COpenGLWidgetTest, WithMultisamplingTheFirstFormatIsTaken)
{
    // Must come before Make, because the pixel format is chosen during creation.
    World::GL().SetMultisample(true);
    Make();
    ASSERT_EQ(World::GL().TriedPixelFormats().size(), 1u);
    EXPECT_EQ(World::GL().TriedPixelFormats()[0].attributes, kWithSamples4);
    EXPECT_TRUE(World::GL().TriedPixelFormats()[0].accepted);
    EXPECT_NE(Context(), nil);
}

TEST_F(COpenGLWidgetTest, WithoutGLThereIsNoContextAndNothingHappens)
{
    World::GL().SetAvailable(false);
    CProbeWidget& widget = Make<CProbeWidget>();
    // With GL unavailable the plain format is refused too, and there is no fourth try.
    EXPECT_EQ(World::GL().TriedPixelFormats().size(), 3u);
    EXPECT_EQ(Context(), nil);
    EXPECT_EQ(widget.GetVendor().GetLength(), 0);

    widget.SetSize(C2DSize(150, 60));
    // Sent directly to reach the drawing code without a context; DrawObjects must not be called
    // then.
    objc_msgSend<void>(View(), sel_registerName("drawRect:"), NSMakeRect(0, 0, 150, 60));
    EXPECT_EQ(widget.m_Draws, 0);
    widget.MakeCurrent();
    EXPECT_EQ(NSOpenGLContext::currentContext(), nil);

    Input::MouseDown(At(75, 30));
    Input::MouseDrag(At(100, 30));
    Input::MouseUp(At(100, 30));
    // The capture does not depend on GL, so its two events still come; only the angle events are
    // missing.
    EXPECT_EQ(m_Log, (Log{"begin", "end"})) << "a drag without context turns nothing";
}

TEST_F(COpenGLWidgetTest, TheContextIsAttachedAtTheFirstLockFocusAndSetUpForTheSize)
{
    COpenGLWidget& widget = Make();
    EXPECT_EQ(Context()->view(), View());
    EXPECT_EQ(Context()->DrawableWidth(), 200);
    EXPECT_EQ(Context()->DrawableHeight(), 100);

    // The GL queries below answer for whichever context is current, so the widget's own has to be
    // made current first.
    widget.MakeCurrent();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 100);

    // gluPerspective(45, 2, 0.1, 100) by its formula: f = 1 / tan(22.5 degrees).
    const double f = 1 / kHalfFieldTangent;
    // Column by column, as GL stores matrices. The 2 under f is the aspect ratio 200 / 100. With
    // near 0.1 and far 100 the depth terms are -(100 + 0.1) / (100 - 0.1) and -2 x 100 x 0.1 /
    // (100 - 0.1).
    const double expected[16] = {f / 2, 0, 0, 0, 0, f, 0, 0, 0, 0, -100.1 / 99.9, -1, 0, 0, -20 / 99.9, 0};
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(projection[i], expected[i], 1e-6) << "element " << i;
    }
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    // Setting the projection switches the matrix mode, and it has to be switched back, or later
    // model view calls would change the projection.
    EXPECT_EQ(matrixMode, GL_MODELVIEW);

    struct Enabled
    {
        GLenum capability;
        const char* name;
    };
    // The name is carried along for the failure message, where the bare capability number would
    // say little.
    for (const Enabled& state :
         {Enabled{GL_DEPTH_TEST, "depth test"}, Enabled{GL_BLEND, "blend"},
          Enabled{GL_LINE_SMOOTH, "line smooth"}, Enabled{GL_POINT_SMOOTH, "point smooth"},
          Enabled{GL_POLYGON_SMOOTH, "polygon smooth"}, Enabled{GL_MULTISAMPLE, "multisample"}})
    {
        EXPECT_EQ(glIsEnabled(state.capability), GL_TRUE) << state.name;
    }
    struct Value
    {
        GLenum name;
        GLint expected;
        const char* what;
    };
    for (const Value& value :
         {Value{GL_DEPTH_FUNC, GL_LEQUAL, "depth function"},
          Value{GL_BLEND_SRC, GL_SRC_ALPHA, "blend source"},
          Value{GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA, "blend destination"},
          Value{GL_SHADE_MODEL, GL_SMOOTH, "shading"}, Value{GL_LINE_SMOOTH_HINT, GL_NICEST, "line hint"},
          Value{GL_POINT_SMOOTH_HINT, GL_NICEST, "point hint"},
          Value{GL_POLYGON_SMOOTH_HINT, GL_NICEST, "polygon hint"},
          Value{GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST, "perspective hint"}})
    {
        GLint actual = 0;
        glGetIntegerv(value.name, &actual);
        EXPECT_EQ(actual, value.expected) << value.what;
    }
    // Starts at 1, so that a query that writes nothing cannot pass as the expected 0.
    GLfloat clearColour[4] = {1, 1, 1, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    // Components between 0 and 1 add up to 0 only when all four are 0.
    EXPECT_EQ(clearColour[0] + clearColour[1] + clearColour[2] + clearColour[3], 0);
    GLfloat clearDepth = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    EXPECT_EQ(clearDepth, 1);
    widget.ClearCurrent();
}

TEST_F(COpenGLWidgetTest, EveryFrameChangeSetsUpAgainAndANewViewIsAttachedAgain)
{
    COpenGLWidget& widget = Make();
    widget.SetSize(C2DSize(120, 80));
    EXPECT_EQ(Context()->DrawableWidth(), 120);
    EXPECT_EQ(Context()->DrawableHeight(), 80);
    widget.MakeCurrent();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 120);
    EXPECT_EQ(viewport[3], 80);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // The new aspect ratio is 120 / 80 = 1.5, so the projection was computed again and not just
    // the viewport.
    EXPECT_NEAR(projection[0], 1 / kHalfFieldTangent / 1.5, 1e-6);
    widget.ClearCurrent();

    // A second creation makes a new view; the context stays and moves to it when it locks focus.
    NSOpenGLContext* context = Context();
    widget.DestroyNative();
    EXPECT_EQ(context->view(), nil) << "the context does not outlive its view's reference";
    ASSERT_TRUE(widget.Create(static_cast<Morvane::GUI::IWidget*>(&m_Host)));
    EXPECT_EQ(Context(), context);
    LockFocus();
    EXPECT_EQ(Context()->view(), View());
    // Still the three tries of the first creation: the second one chose no format.
    EXPECT_EQ(World::GL().TriedPixelFormats().size(), 3u) << "the context is made once";
}

TEST_F(COpenGLWidgetTest, RenderingDrawsInsideTranslationOrientationAndScale)
{
    CProbeWidget& widget = Make<CProbeWidget>();
    widget.SetX(0.5f);
    widget.SetY(-0.25f);
    widget.SetZ(-5);
    widget.SetAngleY(90);
    widget.SetScaleX(2);

    widget.MakeCurrent();
    glClearColor(1, 1, 1, 1);
    glMatrixMode(GL_MODELVIEW);
    // Starting from the identity makes the expected matrix below exactly the widget's own
    // transformation, and gives a known value to find again after the pop.
    glLoadIdentity();
    // The point at the origin lands where the translation projects, in GL's feedback.
    GLfloat feedback[64] = {};
    // GL wants the buffer before feedback mode is entered.
    glFeedbackBuffer(64, GL_3D, feedback);
    glRenderMode(GL_FEEDBACK);
    widget.RenderGL();
    // Leaving feedback mode returns the number of values written: one token and the x, y and z of
    // the single point, so 4.
    const GLint values = glRenderMode(GL_RENDER);
    // Read after RenderGL to show that the matrix from before has been restored.
    GLfloat modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    widget.ClearCurrent();

    ASSERT_EQ(widget.m_Draws, 1);
    ASSERT_EQ(values, 4);
    EXPECT_EQ(feedback[0], GL_POINT_TOKEN);
    // x: 100 + 100 x (0.5 / 5) / (2 tan 22.5), y: 50 + 50 x (-0.25 / 5) / tan 22.5.
    EXPECT_NEAR(feedback[1], 100 + 100 * 0.1 / (2 * kHalfFieldTangent), 1e-3);
    // About 43.96, with x at about 112.07. GL counts window y from the bottom, so a negative
    // translation lands below the middle at 50.
    EXPECT_NEAR(feedback[2], 50 - 50 * 0.05 / kHalfFieldTangent, 1e-3);

    // Translation, then M(0, pi/2, 0) (x goes to z), then the scale of 2 in x.
    const TGLMatrix expected = {0, 0, 2, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0.5f, -0.25f, -5, 1};
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(widget.m_DrawnIn[i], expected[i], 1e-6) << "element " << i;
        // Indices 0, 5, 10 and 15 are the diagonal of the identity.
        EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0f : 0.0f) << "popped, element " << i;
    }
}

// Whether each point of the widget's area shows something other than the cleared (opaque black)
// background, read from the window's backing store at the point's centre, rows top first.
std::vector<bool> InkOf(NSWindow* window, NSView* view, int scale)
{
    const NSRect frame = view->convertRect_toView(view->bounds(), nil);
    const int height = static_cast<int>(window->contentView()->frame().size.height);
    const int left = static_cast<int>(frame.origin.x);
    // Window coordinates start at the bottom, the backing store is read from the top. For the
    // widget at (20, 10) in a content view 300 high the frame starts at 190 and ends at 290, so
    // top is 10.
    const int top = height - static_cast<int>(frame.origin.y + frame.size.height);
    std::vector<bool> ink;
    for (int y = 0; y < static_cast<int>(frame.size.height); ++y)
    {
        for (int x = 0; x < static_cast<int>(frame.size.width); ++x)
        {
            // The offset of half the scale picks a pixel inside the point. At scale 2 point 0
            // reads pixel 1; at scale 1 the offset is 0 and the point is the pixel.
            const uint32_t pixel =
                World::PixelAt(window, (left + x) * scale + scale / 2, (top + y) * scale + scale / 2);
            ink.push_back(pixel != 0xFF000000);
        }
    }
    return ink;
}

TEST_F(COpenGLWidgetTest, TheDemonstrationSceneReachesTheWindowOnBothSidesOfTheCentre)
{
    Make();
    World::Display();
    const std::vector<bool> ink = InkOf(m_Window, View(), 1);
    int left = 0;
    int right = 0;
    // The points come in rows of 200, so i % 200 is the x position and 100 the middle.
    for (size_t i = 0; i < ink.size(); ++i)
    {
        if (ink[i])
        {
            (i % 200 < 100 ? left : right) += 1;
        }
    }
    // A low bar, 200 of the 10000 points in each half, that asks for a visible shape without
    // fixing its outline.
    EXPECT_GT(left, 200) << "the pyramid";
    EXPECT_GT(right, 200) << "the cube";
    std::filesystem::create_directories(MV_TEST_OUTPUT_DIR);
    EXPECT_TRUE(World::WriteWindowPNG(m_Window, std::string(MV_TEST_OUTPUT_DIR) + "/OpenGLWidgetScene.png"));

    // At backing scale 2 the same points show the scene.
    World::SetScreens({World::Screen{1920, 1080, 2}});
    // Made after the screen was changed to scale 2, and of the same size in points, so the two ink
    // lists have the same length.
    NSWindow* sharp = NewWindow(NSMakeRect(100, 100, 400, 300));
    CTestWidget host;
    host.SetPosition(C2DPoint(0, 0));
    host.SetSize(C2DSize(400, 300));
    ASSERT_TRUE(host.CreatePlainView(sharp->contentView()));
    {
        COpenGLWidget widget;
        widget.SetPosition(C2DPoint(20, 10));
        widget.SetSize(C2DSize(200, 100));
        ASSERT_TRUE(widget.Create(static_cast<Morvane::GUI::IWidget*>(&host)));
        World::Display();
        // Compares all 20000 points, so the scene must cover the same area at both scales, not
        // merely look alike.
        EXPECT_EQ(InkOf(sharp, static_cast<NSView*>(widget.GetNativeHandle()), 2), ink);
    }
    host.DestroyNative();
}

TEST_F(COpenGLWidgetTest, TranslationAndAngleSettersNotifyOnlyAChange)
{
    COpenGLWidget& widget = Make();
    // Holds pointers to the setter and getter of one value, so that the six values go through the
    // same steps.
    struct Setter
    {
        const char* event;
        void (COpenGLWidget::*set)(float);
        float (COpenGLWidget::*get)() const;
    };
    const Setter setters[] = {
        {"x", &COpenGLWidget::SetX, &COpenGLWidget::GetX},
        {"y", &COpenGLWidget::SetY, &COpenGLWidget::GetY},
        {"z", &COpenGLWidget::SetZ, &COpenGLWidget::GetZ},
        {"ax", &COpenGLWidget::SetAngleX, &COpenGLWidget::GetAngleX},
        {"ay", &COpenGLWidget::SetAngleY, &COpenGLWidget::GetAngleY},
        {"az", &COpenGLWidget::SetAngleZ, &COpenGLWidget::GetAngleZ},
    };
    for (const Setter& setter : setters)
    {
        SCOPED_TRACE(setter.event);
        // Drops a request left by creation or by the setter before, which would make the check
        // below pass for nothing.
        Redrawn();
        m_Log.clear();
        (widget.*setter.set)(90);
        // Leaves room for rounding, which the angles need; the same check serves the translations.
        EXPECT_NEAR((widget.*setter.get)(), 90, 1e-4);
        EXPECT_EQ(m_Log, Log{setter.event});
        EXPECT_TRUE(Redrawn());
        (widget.*setter.set)(90);
        // The log is not cleared between the two calls, so a second notification would show up as
        // a second entry.
        EXPECT_EQ(m_Log, Log{setter.event}) << "unchanged";
        EXPECT_FALSE(Redrawn());
    }
}

TEST_F(COpenGLWidgetTest, ScaleRedrawsSilentlyAndDefaultsWaitForReset)
{
    COpenGLWidget& widget = Make();
    Redrawn();
    widget.SetScaleX(2);
    widget.SetScaleY(3);
    widget.SetScaleZ(4);
    EXPECT_TRUE(Redrawn());
    EXPECT_EQ(widget.GetScaleX(), 2);
    EXPECT_EQ(widget.GetScaleY(), 3);
    EXPECT_EQ(widget.GetScaleZ(), 4);
    // The value already held: no change, hence no redraw.
    widget.SetScaleY(3);
    EXPECT_FALSE(Redrawn());

    widget.SetDefaultX(1);
    widget.SetDefaultY(2);
    widget.SetDefaultZ(-3);
    widget.SetDefaultAngleX(10);
    widget.SetDefaultAngleY(20);
    widget.SetDefaultAngleZ(30);
    // Defaults are only remembered. They move nothing, ask for no redraw and send no event until
    // Reset applies them.
    EXPECT_FALSE(Redrawn());
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(widget.GetX(), 0);

    widget.Reset();
    EXPECT_TRUE(Redrawn());
    // The order is fixed: translations first, then angles. The scale setters above have left no
    // entry.
    EXPECT_EQ(m_Log, (Log{"x", "y", "z", "ax", "ay", "az"}));
    EXPECT_EQ(widget.GetX(), 1);
    EXPECT_EQ(widget.GetY(), 2);
    EXPECT_EQ(widget.GetZ(), -3);
    EXPECT_NEAR(widget.GetAngleX(), 10, 1e-4);
    EXPECT_NEAR(widget.GetAngleY(), 20, 1e-4);
    EXPECT_NEAR(widget.GetAngleZ(), 30, 1e-4);
    EXPECT_EQ(widget.GetScaleX(), 2) << "the scale has no default";
}

TEST_F(COpenGLWidgetTest, ARightClickResetsAsOneGestureEvenWhenNothingChanged)
{
    COpenGLWidget& widget = Make();
    Input::Click(At(50, 50), Input::Right);
    // All six events come although the values already were at their defaults, unlike with the
    // setters, which stay silent then. The begin and end around them make it one gesture for a
    // listener.
    EXPECT_EQ(m_Log, (Log{"begin", "x", "y", "z", "ax", "ay", "az", "end"}));
    EXPECT_EQ(widget.GetZ(), 0);
}

TEST_F(COpenGLWidgetTest, TheWheelMovesTheDistanceInStepsWithinItsRange)
{
    COpenGLWidget& widget = Make();
    Input::Wheel(At(50, 50), 1);
    // One step of the wheel takes z down by 0.3, away from the viewer.
    EXPECT_NEAR(widget.GetZ(), -0.3f, 1e-6);
    EXPECT_EQ(m_Log, (Log{"begin", "z", "end"}));

    Input::SetModifiers(NSShiftKeyMask);
    Input::Wheel(At(50, 50), 2);
    // With Shift a step is a tenth of that: two steps take -0.3 to -0.36.
    EXPECT_NEAR(widget.GetZ(), -0.36f, 1e-6);
    Input::SetModifiers(0);

    m_Log.clear();
    Input::Wheel(At(50, 50), -3);
    // Three steps back would give -0.36 + 0.9 = 0.54, which is above the range.
    EXPECT_EQ(widget.GetZ(), 0) << "stops at 0";
    Input::Wheel(At(50, 50), -1);
    // The second turn finds z at its limit already. The gesture is still opened and closed, but
    // without a change inside it.
    EXPECT_EQ(m_Log, (Log{"begin", "z", "end", "begin", "end"})) << "no event when z stays";

    Input::Wheel(At(50, 50), 40);
    // Forty steps would give -12.
    EXPECT_EQ(widget.GetZ(), -10) << "stops at -10";
}

TEST_F(COpenGLWidgetTest, ALeftPressHoldsTheCaptureUntilTheRelease)
{
    COpenGLWidget& widget = Make();
    Input::MouseDown(At(50, 50));
    EXPECT_TRUE(widget.GetCapture().IsCaptured());
    Input::MouseUp(At(50, 50));
    EXPECT_FALSE(widget.GetCapture().IsCaptured());
    EXPECT_EQ(m_Log, (Log{"begin", "end"}));
}

TEST_F(COpenGLWidgetTest, APlainDragTurnsTheObjectLikeATrackball)
{
    COpenGLWidget& widget = Make();
    widget.SetZ(-5);
    // Drops the z event of the line above.
    m_Log.clear();
    // From the centre, where the translation shows, 20 points to the right.
    Input::MouseDown(At(100, 50));
    Input::MouseDrag(At(120, 50));
    Input::MouseUp(At(120, 50));
    // One drag reports all three angles, even those that stay near 0, because the orientation
    // changes as a whole.
    EXPECT_EQ(m_Log, (Log{"begin", "ax", "ay", "az", "end"}));

    // A turn about GL's y axis by asin(u), u = 2 x 20 / 199: GL's turn is M(0, -angle, 0).
    const double degrees = std::asin(40.0 / 199) * 180 / std::numbers::pi;
    // 40 / 199 is 0.201, whose arcsine is about 11.6 degrees; the divisor is one less than the
    // width of 200. The angle is negative because the widget's turn runs opposite to GL's.
    EXPECT_NEAR(widget.GetAngleY(), -degrees, 1e-3);
    EXPECT_NEAR(widget.GetAngleX(), 0, 1e-3);
    EXPECT_NEAR(widget.GetAngleZ(), 0, 1e-3);
    EXPECT_EQ(widget.GetX(), 0);
    // Turning leaves the translation alone.
    EXPECT_EQ(widget.GetZ(), -5);
}

TEST_F(COpenGLWidgetTest, ADragWithControlOrBothButtonsPansOnTheDepthPlane)
{
    // At distance 5 one point is 2 x 5 tan(22.5) / 100 in x and in y.
    const double perPoint = 2 * 5 * kHalfFieldTangent / 100;
    // Two ways to ask for the same movement, so they share the expected distances; only the events
    // around them differ.
    for (const bool control : {true, false})
    {
        SCOPED_TRACE(control ? "control" : "both buttons");
        // Past the double-click interval, so that the press is a first one.
        World::Advance(1000);
        // A fresh widget, so the first pass leaves no translation behind for the second.
        COpenGLWidget& widget = Make();
        // The right press of the two buttons resets the widget first.
        widget.SetDefaultZ(-5);
        // Equal to the default set above, so that the reset keeps the distance on which perPoint
        // is based.
        widget.SetZ(-5);
        m_Log.clear();
        if (control)
        {
            Input::SetModifiers(NSControlKeyMask);
        }
        Input::MouseDown(At(100, 50));
        if (!control)
        {
            // The left button is already down, so the drag that follows runs with both held.
            Input::MouseDown(At(100, 50), Input::Right);
        }
        // 10 points right and 5 up.
        Input::MouseDrag(At(110, 45));
        // One point is worth about 0.0414 here, so 10 points to the right give x = 0.414 and 5
        // points up give y = 0.207.
        EXPECT_NEAR(widget.GetX(), 10 * perPoint, 1e-4);
        // Positive although the pointer's y went from 50 to 45: points count downwards, GL's y
        // upwards.
        EXPECT_NEAR(widget.GetY(), 5 * perPoint, 1e-4);
        EXPECT_EQ(widget.GetZ(), -5);
        EXPECT_EQ(widget.GetAngleX(), 0);
        if (!control)
        {
            Input::MouseUp(At(110, 45), Input::Right);
        }
        Input::MouseUp(At(110, 45));
        // Modifiers stay set until changed, and would turn the next pass into a control drag.
        Input::SetModifiers(0);
        // The right press is a reset gesture of its own, whose end also ends the left press's capture.
        EXPECT_EQ(m_Log, (control ? Log{"begin", "x", "y", "end"}
                                  : Log{"begin", "x", "y", "z", "ax", "ay", "az", "end", "x", "y"}));
    }
}

TEST_F(COpenGLWidgetTest, DragsWithoutAPressOrInATinyWidgetTurnNothing)
{
    COpenGLWidget& widget = Make();
    // No button went down before, so there is no point to measure from and no gesture to report.
    Input::MouseDrag(At(120, 50));
    EXPECT_TRUE(m_Log.empty());

    // Going by the 199 used for a width of 200, a width of 1 would leave 0 to divide by; such a
    // drag must be ignored.
    widget.SetSize(C2DSize(1, 1));
    Input::MouseDown(At(0, 0));
    Input::MouseDrag(At(5, 5));
    // Back to a usable size: the drag goes on from the point the tiny widget remembered.
    widget.SetSize(C2DSize(200, 100));
    // The same point as in the drag before, so the distance is 0 and no angle event may come. Had
    // the tiny widget not stored the point, this would count as a drag from (0, 0) and turn the
    // object.
    Input::MouseDrag(At(5, 5));
    Input::MouseUp(At(5, 5));
    // The capture taken in the tiny widget lasts through the change of size and ends with the
    // release.
    EXPECT_EQ(m_Log, (Log{"begin", "end"}));
}

} // namespace
