#include "Platform/AppKit/NSButton.h"

#include <gtest/gtest.h>

#include <string>

using namespace MvPlatform;

namespace
{

std::string TitleOf(const NSButton* button)
{
    return button->title()->UTF8String();
}

struct ClickLog
{
    int m_Clicks = 0;
    NSButton* m_Sender = nullptr;
};

void RecordClick(void* target, NSButton* sender)
{
    auto* log = static_cast<ClickLog*>(target);
    ++log->m_Clicks;
    log->m_Sender = sender;
}

class NSButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Button = NSButton::alloc()->initWithFrame(NSMakeRect(1, 2, 80, 25)); }
    void TearDown() override { m_Button->release(); }

    NSButton* m_Button = nullptr;
};

TEST_F(NSButtonTest, StartsEnabledWithItsFrameAndAnEmptyTitle)
{
    EXPECT_EQ(YES, m_Button->isEnabled());
    EXPECT_EQ(80.0, m_Button->frame().size.width);
    EXPECT_EQ(25.0, m_Button->frame().size.height);
    EXPECT_EQ(2.0, m_Button->frame().origin.y);
    EXPECT_EQ("", TitleOf(m_Button));
    EXPECT_EQ(YES, m_Button->isKindOfClass(NSObject::class_()));
}

TEST_F(NSButtonTest, KeepsItsOwnReferenceToTheTitle)
{
    NSString* title = NSString::alloc()->initWithUTF8String("Run");
    m_Button->setTitle(title);
    EXPECT_EQ(2u, title->retainCount());
    title->release();
    EXPECT_EQ("Run", TitleOf(m_Button));

    // The title shown may be set again; null shows an empty one.
    m_Button->setTitle(m_Button->title());
    EXPECT_EQ("Run", TitleOf(m_Button));
    m_Button->setTitle(nullptr);
    EXPECT_EQ("", TitleOf(m_Button));
}

TEST_F(NSButtonTest, AClickSendsTheActionToTheTargetOnlyWhileEnabled)
{
    ClickLog log;
    m_Button->performClick(nullptr);
    m_Button->setTarget(&log);
    m_Button->setAction(&RecordClick);

    m_Button->performClick(nullptr);
    EXPECT_EQ(1, log.m_Clicks);
    EXPECT_EQ(m_Button, log.m_Sender);

    m_Button->setEnabled(NO);
    m_Button->performClick(nullptr);
    EXPECT_EQ(1, log.m_Clicks);

    m_Button->setEnabled(YES);
    m_Button->performClick(nullptr);
    EXPECT_EQ(2, log.m_Clicks);
}

} // namespace
