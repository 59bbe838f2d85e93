#include "Morvane/Audio/PluginHost/CGuestCallGuard.h"

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace Morvane::Audio::PluginHost
{

bool CGuestCallGuard::Enter()
{
    // Counted before the closed bit is looked at: Close, which sets the bit first, then sees this call
    // in the count and waits for it, or this call sees the bit and backs out.
    if ((m_State.fetch_add(1, std::memory_order_acq_rel) & kClosed) != 0)
    {
        Leave();
        return false;
    }
    return true;
}

void CGuestCallGuard::Leave()
{
    // Only the last call out of a closing guard wakes the closer; the audio thread never waits here.
    if (m_State.fetch_sub(1, std::memory_order_acq_rel) == kClosed + 1)
    {
        m_State.notify_all();
    }
}

void CGuestCallGuard::Close()
{
    std::uint32_t state = m_State.fetch_or(kClosed, std::memory_order_acq_rel) | kClosed;
    while (state != kClosed)
    {
        m_State.wait(state, std::memory_order_acquire);
        state = m_State.load(std::memory_order_acquire);
    }
}

void CGuestCallGuard::Reopen()
{
    // Only the bit: a refused call on its way out still counts itself, and takes itself off again.
    m_State.fetch_and(~kClosed, std::memory_order_acq_rel);
}

namespace
{

// Set when the pool below is destroyed, as the program ends or this code is unloaded.
std::atomic<bool> g_PoolGone{false};

} // namespace

// The records, made on demand and kept as long as this code is loaded: the callbacks that read them
// are this code too, so a plug-in's late call finds a record wherever it finds a callback to call.
class CGuestCallLinkPool
{
public:
    static CGuestCallLinkPool& Get()
    {
        static CGuestCallLinkPool pool;
        return pool;
    }

    // A host still open as the program ends (one that a static object holds) keeps its record: the
    // records are left to the end of the process then, and its Close only closes the record.
    ~CGuestCallLinkPool()
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        g_PoolGone.store(true);
        if (m_Free.size() != m_Records.size())
        {
            for (std::unique_ptr<CGuestCallLink>& record : m_Records)
            {
                static_cast<void>(record.release());
            }
        }
    }

    CGuestCallLink* Take()
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (m_Free.empty())
        {
            m_Records.push_back(std::unique_ptr<CGuestCallLink>(new CGuestCallLink));
            return m_Records.back().get();
        }
        // The oldest record first: a straggling call of its last host is the least likely to be
        // still on its way.
        CGuestCallLink* link = m_Free.front();
        m_Free.pop_front();
        link->m_Guard.Reopen();
        return link;
    }

    void Give(CGuestCallLink* link)
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Free.push_back(link);
    }

    std::size_t GetSize()
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_Records.size();
    }

private:
    std::mutex m_Lock;
    std::vector<std::unique_ptr<CGuestCallLink>> m_Records;
    std::deque<CGuestCallLink*> m_Free;
};

CGuestCallLink* CGuestCallLink::Open(void* host)
{
    CGuestCallLink* link = CGuestCallLinkPool::Get().Take();
    link->SetHost(host);
    return link;
}

void CGuestCallLink::Close()
{
    m_Guard.Close();
    m_Host.store(nullptr, std::memory_order_release);
    if (!g_PoolGone.load())
    {
        CGuestCallLinkPool::Get().Give(this);
    }
}

std::size_t CGuestCallLink::GetPoolSize()
{
    return CGuestCallLinkPool::Get().GetSize();
}

CGuestCallLink::CCall::CCall(CGuestCallLink* link)
{
    if (link != nullptr && link->m_Guard.Enter())
    {
        m_Link = link;
        m_Host = link->m_Host.load(std::memory_order_acquire);
    }
}

CGuestCallLink::CCall::~CCall()
{
    if (m_Link != nullptr)
    {
        m_Link->m_Guard.Leave();
    }
}

} // namespace Morvane::Audio::PluginHost
