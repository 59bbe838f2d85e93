// The pushable state over a light widget in the window, driven by the pointer, the focus, enabling
// and the pushed flag.

#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"

#include "ModelWidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::DataModel::GUIWidgets::CPushableWidgetState;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CTestLightWidget;
using Morvane::Tests::LightLog;
namespace Input = MvPlatform::World::Input;

namespace
{

// A plain light widget that carries a state over itself, so that the state goes before it.
class CStateWidget : public CTestLightWidget
{
public:
    explicit CStateWidget(LightLog& log) : CTestLightWidget(log, "widget", C2DRectangle(0, 0, 40, 40)) {}
    CPushableWidgetState m_State{*this};
};

class CPushableWidgetStateTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    void SetUp() override
    {
        LightModelWidgetTest::SetUp();
        m_Widget = &Add(new CStateWidget(m_Log), C2DPoint(20, 30));
        m_Widget->m_State.GetValueChangedEvent().Connect(&m_ValueListener);
        m_Widget->m_State.GetPushedChangedEvent().Connect(&m_PushedListener);
    }

    void TearDown() override
    {
        m_Widget->m_State.GetValueChangedEvent().DisconnectAll(&m_ValueListener);
        m_Widget->m_State.GetPushedChangedEvent().DisconnectAll(&m_PushedListener);
        LightModelWidgetTest::TearDown();
    }

    CStateWidget* m_Widget = nullptr;
    std::vector<int> m_Values;
    int m_PushedChanges = 0;
    CFunctionCommand m_ValueListener{[this] { m_Values.push_back(m_Widget->m_State.GetValue()); }};
    CFunctionCommand m_PushedListener{[this] { ++m_PushedChanges; }};
};

TEST_F(CPushableWidgetStateTest, DisabledWinsOverPushedOverHoverOverFocusAndRepeatsFireNothing)
{
    CPushableWidgetState& state = m_Widget->m_State;
    EXPECT_EQ(1, state.GetValue());

    Input::MouseMove(At(*m_Widget, 5, 5));
    state.SetPushed(true);
    state.SetPushed(true);
    EXPECT_EQ(1, m_PushedChanges);
    m_Widget->SetEnabled(false);
    EXPECT_TRUE(state.IsPushed());
    m_Widget->SetEnabled(true);
    m_Widget->SetFocus(true);
    EXPECT_EQ((std::vector<int>{3, 4, 0, 4}), m_Values) << "the focus changes nothing while pushed";

    m_Values.clear();
    // The pointer leaving changes nothing either while pushed.
    Input::MouseMove(At(*m_Root, 300, 200));
    state.SetPushed(false);
    m_Widget->SetFocus(false);
    Input::MouseMove(At(*m_Widget, 5, 5));
    EXPECT_EQ((std::vector<int>{2, 1, 3}), m_Values);
    EXPECT_EQ(2, m_PushedChanges);
}

} // namespace
