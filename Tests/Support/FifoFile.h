#pragma once

// A FIFO in a fresh temporary folder, for tests showing that a reader of user files refuses it at once
// instead of waiting for a writer for ever.

#include "Support/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <string>

namespace Morvane::Tests
{

class CFifoFile
{
public:
    explicit CFifoFile(const std::string& name = "fifo") : m_Path(m_Folder / name)
    {
        EXPECT_EQ(0, ::mkfifo(m_Path.c_str(), 0600));
    }

    const std::string& Path() const { return m_Path; }
    const TemporaryFolder& Folder() const { return m_Folder; }

    // Runs the read (or write) on a thread of its own; true when it ended within a generous time. An
    // open still waiting then is released by opening the FIFO at both ends and leaving, and the answer
    // is false.
    bool ReadEnds(const std::function<void()>& read) const
    {
        auto running = std::async(std::launch::async, read);
        if (running.wait_for(std::chrono::seconds(30)) == std::future_status::ready)
        {
            running.get();
            return true;
        }
        const int both = ::open(m_Path.c_str(), O_RDWR | O_NONBLOCK);
        if (both >= 0)
        {
            ::close(both);
        }
        running.get();
        return false;
    }

private:
    TemporaryFolder m_Folder;
    std::string m_Path;
};

} // namespace Morvane::Tests
