/*
 * Checks that an object without a virtual destructor can be deleted through an IDestroy pointer
 * when an adapter that knows its real type owns it.
 */
#include "Morvane/CoreUtilities/TDestroyAdapter.h"

#include <gtest/gtest.h>

#include <memory>

using Morvane::Core::IDestroy;
using Morvane::CoreUtilities::TDestroyAdapter;

namespace
{
// Not polymorphic: only the adapter knows how to delete it.
struct CPlain
{
    explicit CPlain(int* destroyed) : m_Destroyed(destroyed) {}
    ~CPlain() { ++*m_Destroyed; }
    int* m_Destroyed;
};
} // namespace

TEST(DestroyAdapter, DeletesThroughTheObjectsOwnDestructor)
{
    int destroyed = 0;
    std::unique_ptr<IDestroy> entry(new TDestroyAdapter<CPlain>(new CPlain(&destroyed)));
    entry.reset();
    EXPECT_EQ(destroyed, 1);
    // Destroyed at the end of the test: an adapter around null must cope with having nothing to
    // delete.
    std::unique_ptr<IDestroy> empty(new TDestroyAdapter<CPlain>(nullptr));
}
