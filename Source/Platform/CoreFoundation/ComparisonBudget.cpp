#include "Platform/CoreFoundation/ComparisonBudget.h"

namespace MvPlatform
{
namespace
{

struct CThreadComparison
{
    int m_Open = 0;
    std::size_t m_Objects = 0;
    std::size_t m_Bytes = 0;
    bool m_Spent = false;
};

thread_local CThreadComparison t_Comparison;

} // namespace

CComparisonBudget::CComparisonBudget()
{
    if (t_Comparison.m_Open++ == 0)
    {
        t_Comparison.m_Objects = 0;
        t_Comparison.m_Bytes = 0;
        t_Comparison.m_Spent = false;
    }
}

CComparisonBudget::~CComparisonBudget()
{
    --t_Comparison.m_Open;
}

bool CComparisonBudget::SpendObjects(std::size_t objects)
{
    t_Comparison.m_Objects += objects;
    t_Comparison.m_Spent = t_Comparison.m_Spent || t_Comparison.m_Objects > kMaxExpandedObjects;
    return !t_Comparison.m_Spent;
}

bool CComparisonBudget::SpendBytes(std::size_t bytes)
{
    if (t_Comparison.m_Open == 0)
    {
        return true;
    }
    t_Comparison.m_Bytes += bytes;
    t_Comparison.m_Spent = t_Comparison.m_Spent || t_Comparison.m_Bytes > kMaxExpandedBytes;
    return !t_Comparison.m_Spent;
}

} // namespace MvPlatform
