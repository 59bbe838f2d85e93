/*
 * Tests AudioUnitCarbonViewCreate with two units defined here: a plain effect and a view component
 * that puts a pane into a window. The fixture registers both, opens a window and makes an instance
 * of each; the tests then ask for a view through Create. Static members of the view component let
 * a test steer it and see which unit it was given, so SetUp resets them each time. One test checks
 * the finished view's parent and size, the other that every failure gives an error and leaves the
 * window empty.
 */
#include "Platform/AudioUnit/AudioUnit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

// The smallest unit: no properties, no parameters, silence.
class CPlainUnit : public AudioUnitInstance
{
public:
    // Refuses any property, whatever its scope or element, and leaves the output arguments
    // untouched. The other property and parameter methods do the same.
    OSStatus GetPropertyInfo(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32*, Boolean*) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void*, UInt32*) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue*) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue,
                          UInt32) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus Render(AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32, AudioBufferList*) override
    {
        return noErr;
    }
};

// A view component whose view is a plain pane at the asked place and size; with s_MakeNone it
// answers success without making one.
class CPaneViewComponent : public CPlainUnit
{
public:
    // These are static because the factory makes the instance and the test sees it only as an
    // AudioUnit. Their values outlive a test, hence the reset in SetUp.
    static inline bool s_MakeNone = false;
    static inline AudioUnit s_ViewedUnit = nullptr;

    OSStatus CreateCarbonView(AudioUnit unit, WindowRef, ControlRef parent, const Float32Point& location,
                              const Float32Point& size, ControlRef* outControl) override
    {
        s_ViewedUnit = unit;
        if (s_MakeNone)
        {
            // Leaves outControl as it was, so the caller gets success without a control.
            return noErr;
        }
        const HIRect frame{{location.x, location.y}, {size.x, size.y}};
        HIViewRef pane = nullptr;
        HIViewCreatePlain(&frame, &pane);
        HIViewAddSubview(parent, pane);
        // The creation's reference is given up once the parent holds the pane. The pointer handed
        // out below stays valid as long as the pane remains in its parent, and the caller gets no
        // reference of its own.
        CFRelease(pane);
        *outControl = pane;
        return noErr;
    }
};

constexpr AudioComponentDescription kEffect{kAudioUnitType_Effect, MvFourCC("Plan"), MvFourCC("MvTs"), 0, 0};
constexpr AudioComponentDescription kView{kAudioUnitCarbonViewComponentType, MvFourCC("Pane"), MvFourCC("MvTs"), 0, 0};

class AUCarbonViewTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        CPaneViewComponent::s_MakeNone = false;
        CPaneViewComponent::s_ViewedUnit = nullptr;
        // Both units must be registered before the lookups below, which find them by these same
        // descriptions. The lambdas capture nothing and make a new instance on each call.
        World::AU().Register(kEffect, "Morvane Tests: Plain", [](const AudioComponentDescription*) -> AudioUnitInstance* {
            return new CPlainUnit;
        });
        World::AU().Register(kView, "Morvane Tests: Pane view", [](const AudioComponentDescription*) -> AudioUnitInstance* {
            return new CPaneViewComponent;
        });
        // The order is top, left, bottom, right, so the window is 320 wide and 200 high, the same
        // size Create asks for the view.
        const Rect bounds{100, 100, 300, 420};
        ASSERT_EQ(noErr, CreateNewWindow(6, 0, &bounds, &m_Window));
        ASSERT_EQ(noErr, AudioComponentInstanceNew(AudioComponentFindNext(nullptr, &kEffect), &m_Unit));
        ASSERT_EQ(noErr, AudioComponentInstanceNew(AudioComponentFindNext(nullptr, &kView), &m_ViewComponent));
    }
    void TearDown() override
    {
        // Taken down in the reverse of the order in which SetUp made them.
        AudioComponentInstanceDispose(m_ViewComponent);
        AudioComponentInstanceDispose(m_Unit);
        ReleaseWindow(m_Window);
        NativeWorldTest::TearDown();
    }

    // Fixes everything but the component and the output pointer, the two arguments the tests vary.
    // The viewed unit is always m_Unit, even when that same unit is passed as the component.
    OSStatus Create(AudioUnitCarbonView component, ControlRef* outControl)
    {
        const Float32Point location{0, 0};
        const Float32Point size{320, 200};
        return AudioUnitCarbonViewCreate(component, m_Unit, m_Window, HIViewGetRoot(m_Window), &location, &size,
                                         outControl);
    }

    WindowRef m_Window = nullptr;
    AudioUnit m_Unit = nullptr;
    AudioUnit m_ViewComponent = nullptr;
};

TEST_F(AUCarbonViewTest, AViewComponentMakesTheUnitsViewUnderTheRootAtTheAskedSize)
{
    ControlRef view = nullptr;
    ASSERT_EQ(noErr, Create(m_ViewComponent, &view));
    ASSERT_NE(nullptr, view);
    // The view component must be handed the unit to show, not itself.
    EXPECT_EQ(m_Unit, CPaneViewComponent::s_ViewedUnit);
    EXPECT_EQ(HIViewGetRoot(m_Window), HIViewGetSuperview(view));
    HIRect frame{};
    HIViewGetFrame(view, &frame);
    EXPECT_EQ(320, frame.size.width);
    EXPECT_EQ(200, frame.size.height);
}

TEST_F(AUCarbonViewTest, WhatMakesNoViewGivesAnErrorAndNoControl)
{
    // The bogus non-null start shows that a failed call clears the control.
    ControlRef view = reinterpret_cast<ControlRef>(1);
    EXPECT_EQ(kAudioUnitErr_NoViewComponent, Create(m_Unit, &view)) << "an effect is no view component";
    EXPECT_EQ(nullptr, view);
    CPaneViewComponent::s_MakeNone = true;
    // The component itself reports success here. The call still fails because no control came
    // back, so success always has to bring a view.
    EXPECT_EQ(kAudioUnitErr_FailedInitialization, Create(m_ViewComponent, &view));
    EXPECT_EQ(nullptr, view);
    EXPECT_EQ(paramErr, Create(nullptr, &view));
    EXPECT_EQ(paramErr, Create(m_ViewComponent, nullptr));
    // Counts after all four failed calls, so a pane left behind by any of them would show.
    EXPECT_EQ(0, HIViewCountSubviews(HIViewGetRoot(m_Window)));
}

} // namespace
} // namespace Morvane::Tests
