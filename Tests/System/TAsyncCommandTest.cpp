#include "Morvane/System/TAsyncCommand.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Morvane;

namespace
{

// Keeps what was posted, with its owned flag, until the test runs it.
class CRecordingInvoker : public System::IThreadInvoker
{
public:
    bool Invoke(Core::ICommand* command, bool) override
    {
        command->Execute();
        return true;
    }
    bool Post(Core::ICommand* command, bool owned) override
    {
        m_Posts.emplace_back(command, owned);
        return true;
    }
    bool IsCurrentThread() const override { return false; }

    std::vector<std::pair<Core::ICommand*, bool>> m_Posts;
};

struct CTarget
{
    void Run() { ++m_Runs; }
    int m_Runs = 0;
};

} // namespace

TEST(TAsyncCommandTest, EachExecutionPostsTheInnerCommandWithoutGivingItAway)
{
    CRecordingInvoker invoker;
    CTarget target;
    System::TAsyncCommand<CTarget> command(&target, &CTarget::Run, &invoker);

    command.Execute();
    command.Execute();
    EXPECT_EQ(target.m_Runs, 0);
    ASSERT_EQ(invoker.m_Posts.size(), 2u);
    EXPECT_EQ(invoker.m_Posts[0].first, invoker.m_Posts[1].first);
    EXPECT_NE(invoker.m_Posts[0].first, static_cast<Core::ICommand*>(&command));
    for (const auto& [posted, owned] : invoker.m_Posts)
    {
        EXPECT_FALSE(owned);
        posted->Execute();
    }
    EXPECT_EQ(target.m_Runs, 2);
}
