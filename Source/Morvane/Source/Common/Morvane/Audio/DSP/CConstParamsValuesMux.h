#pragma once

#include "Morvane/Containers/IValueVector.h"

namespace Morvane::Audio::DSP
{

// Two read-only value vectors presented as one: the left vector's values followed by
// the right's. The stereo adapter shows the output values of its two mono filters to
// the plug-in core through it. Counts are asked at each call, so the mux follows its
// vectors as they change; a null vector counts as empty. Header-only, so that only the builds
// that use it carry it.
class CConstParamsValuesMux : public Containers::IConstValueVector<double>
{
public:
    CConstParamsValuesMux(const Containers::IConstValueVector<double>* left = nullptr,
                          const Containers::IConstValueVector<double>* right = nullptr);
    ~CConstParamsValuesMux() override;

    void SetVectors(const Containers::IConstValueVector<double>* left,
                    const Containers::IConstValueVector<double>* right);

    int GetCount() const override;
    // Indexes below 0 or not below GetCount() read 0.0.
    double GetValue(int index) const override;

private:
    const Containers::IConstValueVector<double>* m_Left;
    const Containers::IConstValueVector<double>* m_Right;
};

namespace Detail
{

inline int CountOf(const Containers::IConstValueVector<double>* vector)
{
    return vector != nullptr ? vector->GetCount() : 0;
}

} // namespace Detail

inline CConstParamsValuesMux::CConstParamsValuesMux(const Containers::IConstValueVector<double>* left,
                                                    const Containers::IConstValueVector<double>* right)
    : m_Left(left), m_Right(right)
{
}

inline CConstParamsValuesMux::~CConstParamsValuesMux() = default;

inline void CConstParamsValuesMux::SetVectors(const Containers::IConstValueVector<double>* left,
                                              const Containers::IConstValueVector<double>* right)
{
    m_Left = left;
    m_Right = right;
}

inline int CConstParamsValuesMux::GetCount() const
{
    return Detail::CountOf(m_Left) + Detail::CountOf(m_Right);
}

inline double CConstParamsValuesMux::GetValue(int index) const
{
    const int leftCount = Detail::CountOf(m_Left);
    const int rightCount = Detail::CountOf(m_Right);
    if (index < 0)
    {
        return 0.0;
    }
    if (index < leftCount)
    {
        return m_Left->GetValue(index);
    }
    if (index - leftCount < rightCount)
    {
        return m_Right->GetValue(index - leftCount);
    }
    return 0.0;
}

} // namespace Morvane::Audio::DSP
