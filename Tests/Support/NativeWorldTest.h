#pragma once

// The fixture of tests that use the platform stand-ins: each test starts in a reset world with a
// fresh folder root and runs inside an autorelease pool. A test fails when it leaves a recorded
// failure of the world, an answer no loop took, or a stand-in object it made still alive (objects
// alive before the test, immortal singletons and constant strings are not counted). At each failure,
// with MV_PLATFORM_SNAPSHOT_DIR set, the windows alive are written there as PNG files named after
// the test. Main thread.

#include "Platform/Foundation/Foundation.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Morvane::Tests
{

// Writes the world's snapshots when a test part fails, named "Suite.Test" ('/' of parameterised
// names becomes '_').
class SnapshotOnFailure : public ::testing::EmptyTestEventListener
{
public:
    // Made during a test's set-up: that test has started already.
    explicit SnapshotOnFailure(const ::testing::TestInfo* running)
    {
        if (running != nullptr)
        {
            OnTestStart(*running);
        }
    }

private:
    // gtest holds its lock while it reports a part result, so the name is kept from the start.
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        m_Name = std::string(test.test_suite_name()) + "." + test.name();
        for (char& c : m_Name)
        {
            c = c == '/' ? '_' : c;
        }
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (result.failed() && !m_Name.empty() && MvPlatform::World::IsMainThread())
        {
            MvPlatform::World::WriteSnapshots(m_Name);
        }
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_Name.clear(); }

    std::string m_Name;
};

class NativeWorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const bool listening = [] {
            ::testing::UnitTest::GetInstance()->listeners().Append(
                new SnapshotOnFailure(::testing::UnitTest::GetInstance()->current_test_info()));
            return true;
        }();
        (void)listening;
        MvPlatform::World::Reset();
        m_FolderRoot = std::make_unique<TemporaryFolder>();
        MvPlatform::World::SetFolderRoot(m_FolderRoot->Path());
        m_Mark = MvPlatform::World::ObjectMark();
        m_Pool = MvPlatform::NSAutoreleasePool::alloc()->init();
    }

    void TearDown() override
    {
        if (m_Pool != MvPlatform::nil)
        {
            m_Pool->drain();
            m_Pool = MvPlatform::nil;
        }
        for (const std::string& failure : MvPlatform::World::Failures())
        {
            ADD_FAILURE() << "the world recorded a failure: " << failure;
        }
        for (const std::string& answer : MvPlatform::World::UnusedAnswers())
        {
            ADD_FAILURE() << "no loop took the answer " << answer;
        }
        // What the world itself holds (queued performs, timers, the implicit pool) goes with the
        // reset; what is left was kept by the test.
        MvPlatform::World::Reset();
        for (const std::string& object : MvPlatform::World::ObjectsMadeSince(m_Mark))
        {
            ADD_FAILURE() << "the test left an object alive: " << object;
        }
        m_FolderRoot.reset();
    }

    const std::string& FolderRoot() const { return m_FolderRoot->Path(); }

private:
    std::unique_ptr<TemporaryFolder> m_FolderRoot;
    std::uint64_t m_Mark = 0;
    MvPlatform::NSAutoreleasePool* m_Pool = MvPlatform::nil;
};

} // namespace Morvane::Tests
