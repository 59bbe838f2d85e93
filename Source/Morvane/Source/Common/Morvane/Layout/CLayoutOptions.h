#pragma once

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Layout/ILayoutOptions.h"

namespace Morvane::Layout
{

// The options of one child inside its group; the group keeps its own copy per child. A copy has the
// same values and a new, empty changed event, so copies never share listeners.
class CLayoutOptions : public virtual ILayoutOptions
{
public:
    CLayoutOptions() = default;
    CLayoutOptions(const CLayoutOptions& other);
    CLayoutOptions& operator=(const CLayoutOptions& other);
    ~CLayoutOptions() override = default;

    void SetVAlign(Core::Align::EVAlign align) override;
    void SetHAlign(Core::Align::EHAlign align) override;
    void SetHPosition(int position) override;
    void SetVPosition(int position) override;
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    void SetFlex(float flex) override;
    Core::Align::EVAlign GetVAlign() const override { return m_VAlign; }
    Core::Align::EHAlign GetHAlign() const override { return m_HAlign; }
    int GetHPosition() const override { return m_Position.GetX(); }
    int GetVPosition() const override { return m_Position.GetY(); }
    float GetWidth() const override { return static_cast<float>(m_Width); }
    float GetHeight() const override { return static_cast<float>(m_Height); }
    float GetFlex() const override { return static_cast<float>(m_Flex); }
    Core::IEventProvider& GetChangedEvent() override { return m_ChangedEvent; }

    // A position takes part in the layout only once it has been set.
    bool IsHPositionSet() const { return m_HPositionSet; }
    bool IsVPositionSet() const { return m_VPositionSet; }

private:
    Core::Align::EHAlign m_HAlign = Core::Align::kHCenter;
    Core::Align::EVAlign m_VAlign = Core::Align::kVCenter;
    Core::C2DPoint m_Position;
    bool m_HPositionSet = false;
    bool m_VPositionSet = false;
    double m_Width = -1.0;
    double m_Height = -1.0;
    double m_Flex = 0.0;
    Core::CEventProvider m_ChangedEvent;
};

} // namespace Morvane::Layout
