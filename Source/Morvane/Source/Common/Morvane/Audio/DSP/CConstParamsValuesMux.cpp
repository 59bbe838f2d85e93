/*
 * Joins two borrowed value vectors by index arithmetic, copying no values. The mux keeps bare
 * pointers and never deletes them, so each vector must outlive its use here or be replaced through
 * SetVectors.
 */
#include "Morvane/Audio/DSP/CConstParamsValuesMux.h"

namespace Morvane::Audio::DSP
{

namespace
{

int CountOf(const Containers::IConstValueVector<double>* vector)
{
    return vector != nullptr ? vector->GetCount() : 0;
}

} // namespace

CConstParamsValuesMux::CConstParamsValuesMux(const Containers::IConstValueVector<double>* left,
                                             const Containers::IConstValueVector<double>* right)
    : m_Left(left), m_Right(right)
{
}

CConstParamsValuesMux::~CConstParamsValuesMux() = default;

void CConstParamsValuesMux::SetVectors(const Containers::IConstValueVector<double>* left,
                                       const Containers::IConstValueVector<double>* right)
{
    m_Left = left;
    m_Right = right;
}

int CConstParamsValuesMux::GetCount() const
{
    return CountOf(m_Left) + CountOf(m_Right);
}

double CConstParamsValuesMux::GetValue(int index) const
{
    const int leftCount = CountOf(m_Left);
    const int rightCount = CountOf(m_Right);
    // A negative index would pass the next test and reach the left vector.
    if (index < 0)
    {
        return 0.0;
    }
    if (index < leftCount)
    {
        return m_Left->GetValue(index);
    }
    // With counts 3 and 2, index 4 reads the right vector's value 1, and index 5 falls through to
    // 0.0.
    if (index - leftCount < rightCount)
    {
        return m_Right->GetValue(index - leftCount);
    }
    return 0.0;
}

} // namespace Morvane::Audio::DSP
