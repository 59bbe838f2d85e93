#pragma once

// Growth policies of the framework's dynamic vectors. A policy turns the current
// capacity and the requested count into the capacity the vector should have; the
// vector decides whether a smaller target is applied (only when asked to shrink).

#include <climits>

namespace Morvane::Core
{

// Exponential growth used by the framework string: grows to 3/2 of the capacity,
// rounds to multiples of 4 and shrinks only below 2/3 of the capacity. The integer
// divisions truncate on purpose: stored capacities of strings depend on it.
class CExpGrowthStrategy
{
public:
    int ComputeCapacity(int capacity, int count) const
    {
        // Worked out wide: near the top of the int range the growth and the rounding stop at INT_MAX
        // instead of wrapping, and never below the count asked for.
        long long target;
        if (capacity < count)
        {
            const long long grown = (3LL * capacity) / 2;
            target = count > grown ? count : grown;
        }
        else if (count >= (2LL * capacity) / 3)
        {
            return capacity;
        }
        else
        {
            target = count;
        }
        if (target == 0)
        {
            return 0;
        }
        const long long rounded = ((target - 1) / 4) * 4 + 4;
        return rounded <= INT_MAX ? static_cast<int>(rounded) : INT_MAX;
    }
};

// Geometric growth for vectors that are appended to one item at a time without bound (a message
// log): doubles the capacity, so that n appends copy O(n) items in all, and shrinks to the count only
// below a quarter of the capacity. Stops at INT_MAX instead of wrapping.
class CGeometricGrowthStrategy
{
public:
    int ComputeCapacity(int capacity, int count) const
    {
        if (capacity < count)
        {
            const long long grown = 2LL * capacity;
            const long long target = count > grown ? count : grown;
            return target <= INT_MAX ? static_cast<int>(target) : INT_MAX;
        }
        if (count < capacity / 4)
        {
            return count;
        }
        return capacity;
    }
};

// Step growth used by every other vector: grows by at least m_Step items and
// shrinks to the exact count once it is more than m_Step below the capacity.
class CStepGrowthStrategy
{
public:
    explicit CStepGrowthStrategy(int step = 1) : m_Step(step) {}

    int ComputeCapacity(int capacity, int count) const
    {
        if (capacity < count)
        {
            const int grown = capacity + m_Step;
            return count > grown ? count : grown;
        }
        if (count < capacity - m_Step)
        {
            return count;
        }
        return capacity;
    }

    int GetStep() const { return m_Step; }
    void SetStep(int step) { m_Step = step; }

private:
    int m_Step;
};

} // namespace Morvane::Core
