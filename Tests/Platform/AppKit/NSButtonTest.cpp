#include "Platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <string>

using namespace MvPlatform;

namespace
{

std::string TitleOf(const NSButton* button)
{
    const char* text = CFStringGetCStringPtr(button->title(), kCFStringEncodingUTF8);
    return text != nullptr ? text : "<null>";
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
    EXPECT_EQ(1, m_Button->retainCount());
}

TEST_F(NSButtonTest, KeepsItsOwnReferenceToTheTitle)
{
    CFStringRef title = CFStringCreateWithCString(kCFAllocatorDefault, "Run", kCFStringEncodingUTF8);
    m_Button->setTitle(title);
    EXPECT_EQ(2, CFGetRetainCount(title));
    CFRelease(title);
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

TEST_F(NSButtonTest, LivesUntilTheLastRelease)
{
    EXPECT_EQ(m_Button, m_Button->retain());
    EXPECT_EQ(2, m_Button->retainCount());
    m_Button->release();
    EXPECT_EQ(1, m_Button->retainCount());
}

} // namespace
