#pragma once

#include "Morvane/Containers/IValueVector.h"

namespace Morvane::Audio::DSP
{

// Two read-only value vectors presented as one: the left vector's values followed by
// the right's. The stereo adapter shows the output values of its two mono filters to
// the plug-in core through it. Counts are asked at each call, so the mux follows its
// vectors as they change; a null vector counts as empty.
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

} // namespace Morvane::Audio::DSP
