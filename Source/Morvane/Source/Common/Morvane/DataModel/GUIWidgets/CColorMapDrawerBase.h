#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/IParamViewerConfig.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/CHSVColorGradient.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::DataModel::GUIWidgets
{

// What the two colour maps (the curve over time and the surface) share: the low and high colours of
// their HSV gradient, the sample rate, the stored anti-alias switch, the opacity, the orientation, the
// two events a skin publishes them through and the extra pixels of their zoomed axes. Opaque and hit
// everywhere. The two axis configurations are the viewer's, not owned. GUI thread only.
class CColorMapDrawerBase : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;

    CColorMapDrawerBase(const CColorMapDrawerBase&) = delete;
    CColorMapDrawerBase& operator=(const CColorMapDrawerBase&) = delete;
    ~CColorMapDrawerBase() override;

    bool HitTest(const Core::C2DPoint& point) const override;
    // Stored: the map applies it itself.
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return false; }

    // The gradient's start and end. Each fires the settings-changed event, only on a change.
    void SetLowColor(const Graphics::RGBColor& color);
    void SetHighColor(const Graphics::RGBColor& color);
    // Cells per widget pixel along a continuous axis. Fires the settings-changed event on a change.
    void SetSampleRate(float sampleRate);
    // Stored and reported; the drawing does not depend on it. Fires the settings-changed event on a
    // change.
    void SetAntiAlias(bool antiAlias);

    Graphics::RGBColor GetLowColor() const { return m_LowColor; }
    Graphics::RGBColor GetHighColor() const { return m_HighColor; }
    float GetSampleRate() const { return m_SampleRate; }
    bool GetAntiAlias() const { return m_AntiAlias; }
    double GetOpacity() const { return m_Opacity; }
    // kHorizontal, or kVertical (any other value counts as vertical).
    int GetOrientation() const { return m_Orientation; }
    const Graphics::CHSVColorGradient& GetGradient() const { return m_Gradient; }

    // The pixels by which the zoomed axes exceed the map: (zoom of the X configuration - 1) x width,
    // and (zoom of the Y configuration - 1) x height.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;

    // Fires after a colour, the sample rate or the anti-alias switch changed.
    Core::IEventProvider& GetSettingsChangedEvent() const { return m_SettingsChangedEvent; }
    // Fires after the map's size changed, and with it the extra pixels.
    Core::IEventProvider& GetContentsChangedEvent() const { return m_ContentsChangedEvent; }

protected:
    CColorMapDrawerBase(const Controls::IParamViewerConfig& xConfig,
                        const Controls::IParamViewerConfig& yConfig);

    // Stores the orientation; true on a change.
    bool StoreOrientation(int orientation);
    bool IsVertical() const { return m_Orientation != kHorizontal; }

private:
    void NotifyContentsChanged() { m_ContentsChangedEvent.Notify(); }

    const Controls::IParamViewerConfig& m_XConfig;
    const Controls::IParamViewerConfig& m_YConfig;
    Graphics::RGBColor m_LowColor{0, 0, 0};
    Graphics::RGBColor m_HighColor{255, 255, 255};
    mutable Core::CEventProvider m_SettingsChangedEvent;
    mutable Core::CEventProvider m_ContentsChangedEvent;
    Core::TCommand<CColorMapDrawerBase> m_ResizeListener{this, &CColorMapDrawerBase::NotifyContentsChanged};
    float m_SampleRate = 1.0F;
    bool m_AntiAlias = false;
    double m_Opacity = 1.0;
    Graphics::CHSVColorGradient m_Gradient;
    int m_Orientation = kHorizontal;
};

} // namespace Morvane::DataModel::GUIWidgets
