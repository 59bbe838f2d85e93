#pragma once

namespace Morvane::Core
{

// A holder of one reference to a process-wide instance of T shared by every holder of the same T.
// The first holder to call Get creates the instance (CreateInstance), the last holder to be
// destroyed deletes it. A holder acquires at most once; one that never called Get releases
// nothing. L is the lock type guarding the shared count and instance; holders may be built,
// used and destroyed on any thread.
template <class T, class L>
class TSingletonInstance
{
public:
    TSingletonInstance() = default;
    TSingletonInstance(const TSingletonInstance&) = delete;
    TSingletonInstance& operator=(const TSingletonInstance&) = delete;

    virtual ~TSingletonInstance()
    {
        if (!m_Acquired)
            return;
        L& lock = GetClassLock();
        lock.Lock();
        if (--m_Count == 0)
        {
            // Deleted under the lock, so that a new first Get waits until the old instance is gone.
            delete m_Instance;
            m_Instance = nullptr;
        }
        lock.Unlock();
    }

    T* Get()
    {
        L& lock = GetClassLock();
        lock.Lock();
        if (!m_Acquired)
        {
            m_Acquired = true;
            if (m_Count++ == 0)
                m_Instance = CreateInstance();
        }
        T* instance = m_Instance;
        lock.Unlock();
        return instance;
    }

protected:
    virtual T* CreateInstance() { return new T(); }

private:
    static L& GetClassLock()
    {
        static L lock;
        return lock;
    }

    bool m_Acquired = false;
    static inline int m_Count = 0;
    static inline T* m_Instance = nullptr;
};

} // namespace Morvane::Core
