#include "Morvane/DataModel/CPostedCommandGuard.h"

#include "Support/FunctionCommand.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

namespace
{

using Morvane::DataModel::CPostedCommandGuard;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CQueueInvoker;

// An owned target goes with its post: after running, after a revoke, and when the queue drops it.
TEST(CPostedCommandGuardTest, AnOwnedTargetIsDeletedWhetherItRanWasRevokedOrDropped)
{
    struct Case
    {
        const char* what;
        bool revoke;
        bool run;
        int runs;
    } cases[] = {{"ran", false, true, 1}, {"revoked", true, true, 0}, {"dropped", false, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int runs = 0;
        bool destroyed = false;
        {
            CQueueInvoker invoker;
            CPostedCommandGuard guard;
            EXPECT_TRUE(guard.PostOwned(invoker, new CFunctionCommand([&runs] { ++runs; }, &destroyed)));
            EXPECT_FALSE(destroyed);
            if (c.revoke)
            {
                guard.Revoke();
            }
            if (c.run)
            {
                invoker.RunAll();
            }
        }
        EXPECT_EQ(runs, c.runs);
        EXPECT_TRUE(destroyed);
    }
}

TEST(CPostedCommandGuardTest, ARevokedGuardLeavesAKeptTargetAlone)
{
    CQueueInvoker invoker;
    CFunctionCommand target(nullptr);
    {
        CPostedCommandGuard guard;
        guard.Post(invoker, target);
        guard.Post(invoker, target);
        invoker.RunOne();
    }
    invoker.RunAll();
    EXPECT_EQ(target.GetRunCount(), 1);
}

} // namespace
