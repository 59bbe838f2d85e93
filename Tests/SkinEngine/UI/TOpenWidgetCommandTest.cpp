// The open commands of a skin's open list: each calls the creation operation of its parent kind and
// answers its result; the widget form then orders the view against the sibling noted when it was made,
// at every attempt, and a failed creation is tried again at the next check of the open list.

#include "Morvane/SkinEngine/UI/TOpenWidgetCommand.h"

#include "GUI/WidgetTestSupport.h"
#include "SkinEngine/RecordingOpenWidget.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/SkinEngine/Widget/CWidgetOpenList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Morvane;
using Morvane::Tests::CFakeWindow;
using Morvane::Tests::CTestWidget;
using Log = std::vector<std::string>;

using CRecordingWidget = Morvane::Tests::CRecordingOpenWidget;

class OpenCommandTest : public Morvane::Tests::NativeWorldTest
{
protected:
    Log m_Log;
};

TEST_F(OpenCommandTest, TheWindowFormCreatesInItsParentKindAndAnswersTheCreation)
{
    GUI::LightWidgets::CGraphicsLightWidget light(nullptr, GUI::LightWidgets::CGraphicsLightWidget::kBorrowed);
    CTestWidget native;
    CFakeWindow window(&native);
    CRecordingWidget child(m_Log, "child");

    TOpenWindowCommand<GUI::ILightWidget> inLight(&child, &light);
    TOpenWindowCommand<GUI::IWidget> inNative(&child, &native);
    TOpenWindowCommand<GUI::IWindow> inWindow(&child, &window);
    EXPECT_TRUE(inLight.Execute());
    EXPECT_EQ(static_cast<const void*>(static_cast<GUI::ILightWidget*>(&light)), child.m_Parent);
    EXPECT_TRUE(inNative.Execute());
    EXPECT_EQ(static_cast<const void*>(static_cast<GUI::IWidget*>(&native)), child.m_Parent);
    child.m_Answer = false;
    EXPECT_FALSE(inWindow.Execute());
    EXPECT_EQ(static_cast<const void*>(static_cast<GUI::IWindow*>(&window)), child.m_Parent);
    // The window form orders nothing.
    EXPECT_EQ((Log{"child in light", "child in native", "child in window"}), m_Log);
}

TEST_F(OpenCommandTest, TheWidgetFormOrdersTheViewAtEveryAttemptEvenAfterAFailedCreation)
{
    GUI::LightWidgets::CGraphicsLightWidget light(nullptr, GUI::LightWidgets::CGraphicsLightWidget::kBorrowed);
    CTestWidget native;
    CFakeWindow window(&native);
    CRecordingWidget sibling(m_Log, "sibling");
    CRecordingWidget child(m_Log, "child");

    TOpenWidgetCommand<GUI::ILightWidget> inLight(&child, &light, &sibling);
    TOpenWidgetCommand<GUI::IWidget> inNative(&child, &native, nullptr);
    TOpenWidgetCommand<GUI::IWindow> inWindow(&child, &window, &sibling);
    EXPECT_TRUE(inLight.Execute());
    EXPECT_TRUE(inNative.Execute());
    child.m_Answer = false;
    EXPECT_FALSE(inWindow.Execute());
    EXPECT_EQ((Log{"child in light", "child above sibling", "child in native", "child to back", "child in window",
                   "child above sibling"}),
              m_Log);
}

TEST_F(OpenCommandTest, AFailedCreationIsTriedAgainAtTheNextCheckOfTheOpenList)
{
    CTestWidget native;
    CRecordingWidget child(m_Log, "child");
    child.m_Answer = false;
    AppEngine::CWidgetOpenList list;
    list.AddOpenCommand(new TOpenWidgetCommand<GUI::IWidget>(&child, &native, nullptr));

    EXPECT_FALSE(list.Execute());
    child.m_Answer = true;
    EXPECT_TRUE(list.Execute());
    // Opened: the next check leaves it alone.
    EXPECT_TRUE(list.Execute());
    EXPECT_EQ((Log{"child in native", "child to back", "child in native", "child to back"}), m_Log);
}

} // namespace
