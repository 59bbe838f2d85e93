#pragma once

// The graphic of image sliders and linear meters: a track image filled up to the parameter's
// position (the "selected" images up to it, the plain ones beyond) with a thumb image centred on the
// position. The reference points and the margins place both: the thumb's centre travels from the
// first pixel after the margin before (the minimum end: left, or bottom) to the last pixel before
// the margin after. The graphic follows the viewer's position and reversal and the widget's state by
// itself, and asks for the redraw of just the thumb's old and new places and the track. The viewer
// and the state are not owned and must outlive the graphic. GUI thread only.

#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "Morvane/DataModel/IParamViewer.h"
#include "Morvane/Graphics/CMultiImageDrawer.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Morvane::DataModel::GUIWidgets
{

// ImageIndex: what the catalogs are indexed by; SlotCount: the slots of each catalog; State: the
// value the graphic follows, which StateToImageIndex turns into a slot.
template <class ImageIndex, int SlotCount, class State>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    using StateValue = Core::TIConstValue<State>;

    // A reference point of -1 in a coordinate is the middle of the image in that coordinate.
    static constexpr int kDefaultCentre = -1;

    TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, const StateValue& state)
        : m_Viewer(viewer), m_State(state)
    {
        m_Track.GetEmptyCatalog().SetCount(SlotCount);
        m_Track.GetFilledCatalog().SetCount(SlotCount);
        m_Thumb.GetCatalog().SetCount(SlotCount);
        m_Viewer.GetPositionChangedEvent().Connect(&m_ValueCommand);
        m_Viewer.GetReverseChangedEvent().Connect(&m_ValueCommand);
        m_State.GetValueChangedEvent().Connect(&m_StateCommand);
    }
    TGUISkinParamLinearMeterGraphics(const TGUISkinParamLinearMeterGraphics&) = delete;
    TGUISkinParamLinearMeterGraphics& operator=(const TGUISkinParamLinearMeterGraphics&) = delete;
    ~TGUISkinParamLinearMeterGraphics() override
    {
        m_Viewer.GetPositionChangedEvent().DisconnectAll(&m_ValueCommand);
        m_Viewer.GetReverseChangedEvent().DisconnectAll(&m_ValueCommand);
        m_State.GetValueChangedEvent().DisconnectAll(&m_StateCommand);
    }

    // The plain and the selected track images, and the margins, the orientation and the level.
    CMultiBitmapLinearDrawer& GetTrackDrawer() { return m_Track; }
    const CMultiBitmapLinearDrawer& GetTrackDrawer() const { return m_Track; }
    Graphics::CMultiImageDrawer& GetThumbDrawer() { return m_Thumb; }
    const Graphics::CMultiImageDrawer& GetThumbDrawer() const { return m_Thumb; }
    Graphics::CDynamicImageCatalog& GetPlainCatalog() { return m_Track.GetEmptyCatalog(); }
    Graphics::CDynamicImageCatalog& GetSelectedCatalog() { return m_Track.GetFilledCatalog(); }
    Graphics::CDynamicImageCatalog& GetThumbCatalog() { return m_Thumb.GetCatalog(); }

    // In pixels of the images, as given (-1 for the middle).
    void SetTrackCentre(const Core::C2DPoint& centre) { m_TrackCentre = centre; }
    void SetThumbCentre(const Core::C2DPoint& centre) { m_ThumbCentre = centre; }
    Core::C2DPoint GetTrackCentre() const { return m_TrackCentre; }
    Core::C2DPoint GetThumbCentre() const { return m_ThumbCentre; }
    // The margin at the minimum end of the travel, and at the maximum end.
    void SetMarginBefore(int margin) { m_Track.SetStartMargin(margin); }
    void SetMarginAfter(int margin) { m_Track.SetEndMargin(margin); }
    int GetMarginBefore() const { return MarginBefore(); }
    int GetMarginAfter() const { return MarginAfter(); }
    // Whether the thumb image itself is under the point, in the graphic's coordinates.
    bool HitTestThumb(const Core::C2DPoint& point) const { return m_Thumb.HitTest(Less(point, GetThumbOffset())); }

    // The reference points with -1 replaced by the middle of the track or of the largest thumb.
    Core::C2DPoint GetEffectiveTrackCentre() const
    {
        const Core::C2DSize track = m_Track.GetSize();
        return Core::C2DPoint(Middle(m_TrackCentre.GetX(), track.GetWidth()),
                              Middle(m_TrackCentre.GetY(), track.GetHeight()));
    }
    Core::C2DPoint GetEffectiveThumbCentre() const
    {
        const Core::C2DSize thumb = m_Thumb.GetMaxImageSize();
        return Core::C2DPoint(Middle(m_ThumbCentre.GetX(), thumb.GetWidth()),
                              Middle(m_ThumbCentre.GetY(), thumb.GetHeight()));
    }

    // Where the track image is drawn inside the graphic.
    Core::C2DPoint GetTrackOffset() const
    {
        const Core::C2DPoint track = GetEffectiveTrackCentre();
        const Core::C2DPoint thumb = GetEffectiveThumbCentre();
        if (m_Track.IsHorizontal())
        {
            return Core::C2DPoint(std::max(0, thumb.GetX() - MarginBefore()),
                                  std::max(thumb.GetY(), track.GetY()) - track.GetY());
        }
        return Core::C2DPoint(std::max(thumb.GetX(), track.GetX()) - track.GetX(),
                              std::max(0, thumb.GetY() - MarginAfter()));
    }

    // The top-left corner of the thumb image inside the graphic.
    Core::C2DPoint GetThumbOffset() const
    {
        const Core::C2DPoint offset = GetTrackOffset();
        const Core::C2DPoint track = GetEffectiveTrackCentre();
        const Core::C2DPoint thumb = GetEffectiveThumbCentre();
        const Core::C2DSize size = m_Track.GetSize();
        const int before = MarginBefore();
        const int after = MarginAfter();
        const float level = m_Track.GetValue();
        if (m_Track.IsHorizontal())
        {
            return Core::C2DPoint(offset.GetX() + before + Travel(size.GetWidth() - 1 - before - after, level) -
                                      thumb.GetX(),
                                  std::max(thumb.GetY(), track.GetY()) - thumb.GetY());
        }
        return Core::C2DPoint(std::max(thumb.GetX(), track.GetX()) - thumb.GetX(),
                              offset.GetY() + after +
                                  Travel(size.GetHeight() - 1 - after - before, 1.0f - level) - thumb.GetY());
    }

    // The natural size of the whole graphic: the track with the thumb's overhang beyond each
    // margin, and the larger of both across the travel.
    Core::C2DSize ComputeSize() const
    {
        const Core::C2DSize trackSize = m_Track.GetSize();
        const Core::C2DSize thumbSize = m_Thumb.GetMaxImageSize();
        const Core::C2DPoint track = GetEffectiveTrackCentre();
        const Core::C2DPoint thumb = GetEffectiveThumbCentre();
        if (m_Track.IsHorizontal())
        {
            return Core::C2DSize(trackSize.GetWidth() + Overhang(thumbSize.GetWidth(), thumb.GetX()),
                                 std::max(track.GetY(), thumb.GetY()) +
                                     std::max(trackSize.GetHeight() - track.GetY(),
                                              thumbSize.GetHeight() - thumb.GetY()));
        }
        return Core::C2DSize(std::max(track.GetX(), thumb.GetX()) +
                                 std::max(trackSize.GetWidth() - track.GetX(), thumbSize.GetWidth() - thumb.GetX()),
                             trackSize.GetHeight() + Overhang(thumbSize.GetHeight(), thumb.GetY()));
    }

    // Stores the size (notified on a change), then stretches the track along the travel so that
    // the track and the thumb's overhang fill it, in every case.
    void SetSize(const Core::C2DSize& size) override
    {
        C2DGraphicsBase::SetSize(Core::C2DSize(std::max(0, size.GetWidth()), std::max(0, size.GetHeight())));
        const Core::C2DSize track = m_Track.GetSize();
        const Core::C2DSize thumbSize = m_Thumb.GetSize();
        const Core::C2DPoint thumb = GetEffectiveThumbCentre();
        if (m_Track.IsHorizontal())
        {
            m_Track.SetSize(Core::C2DSize(
                std::max(0, size.GetWidth() - Overhang(thumbSize.GetWidth(), thumb.GetX())), track.GetHeight()));
        }
        else
        {
            m_Track.SetSize(Core::C2DSize(
                track.GetWidth(), std::max(0, size.GetHeight() - Overhang(thumbSize.GetHeight(), thumb.GetY()))));
        }
    }

    void Draw(Graphics::IDrawSurface& surface) const override
    {
        const Core::C2DPoint track = GetTrackOffset();
        surface.GetTransform().Translate(track.GetX(), track.GetY());
        m_Track.Draw(surface);
        surface.GetTransform().Translate(-track.GetX(), -track.GetY());
        const Core::C2DPoint thumb = GetThumbOffset();
        surface.GetTransform().Translate(thumb.GetX(), thumb.GetY());
        m_Thumb.Draw(surface);
        surface.GetTransform().Translate(-thumb.GetX(), -thumb.GetY());
    }

    bool HitTest(const Core::C2DPoint& point) const override
    {
        return m_Track.HitTest(Less(point, GetTrackOffset())) || m_Thumb.HitTest(Less(point, GetThumbOffset()));
    }

    bool SetOpacity(double opacity) override
    {
        const bool track = m_Track.SetOpacity(opacity);
        const bool thumb = m_Thumb.SetOpacity(opacity);
        return track && thumb;
    }

    // Also when the track leaves part of the natural area uncovered.
    bool IsTransparent() const override
    {
        const Core::C2DSize natural = ComputeSize();
        const Core::C2DSize track = m_Track.GetSize();
        return m_Track.IsTransparent() || track.GetWidth() < natural.GetWidth() ||
               track.GetHeight() < natural.GetHeight();
    }

    // Shows the images of the state's slot.
    void OnStateChanged()
    {
        const int32_t index = StateToImageIndex(m_State.GetValue());
        m_Track.SetImageIndex(index);
        m_Thumb.SetImageIndex(index);
        RequestRedraw(GetThumbRectangle());
        RequestRedraw(GetTrackRectangle());
    }

    // Moves the level and the thumb to the viewer's position.
    void OnValueChanged()
    {
        RequestRedraw(GetThumbRectangle());
        m_Track.SetValue(static_cast<float>(m_Viewer.GetPosition()));
        m_Track.SetReversed(m_Viewer.IsReverse());
        RequestRedraw(GetThumbRectangle());
        RequestRedraw(GetTrackRectangle());
    }

    Core::C2DRectangle GetThumbRectangle() const
    {
        return Core::C2DRectangle(GetThumbOffset(), m_Thumb.GetMaxImageSize());
    }
    Core::C2DRectangle GetTrackRectangle() const { return Core::C2DRectangle(GetTrackOffset(), m_Track.GetSize()); }

protected:
    // The slot of a state; the state itself unless an instance says otherwise.
    virtual ImageIndex StateToImageIndex(State state) const { return static_cast<ImageIndex>(state); }

private:
    static int Middle(int centre, int size) { return centre == kDefaultCentre ? (size - 1) / 2 : centre; }

    // The product in single precision and the half added in double, as stored skins were laid out
    // with: the thumb lands on the same pixel.
    static int Travel(int length, float level)
    {
        return static_cast<int>(std::trunc(static_cast<double>(static_cast<float>(length) * level) + 0.5));
    }

    // The part of a thumb of that size beyond its centre at each end of the travel, less each end's
    // margin; none without a thumb.
    int Overhang(int thumbSize, int centre) const
    {
        if (thumbSize == 0)
        {
            return 0;
        }
        const bool horizontal = m_Track.IsHorizontal();
        // Horizontal: the minimum end lies before the centre; vertical: the maximum end does.
        const int first = horizontal ? MarginBefore() : MarginAfter();
        const int second = horizontal ? MarginAfter() : MarginBefore();
        return std::max(centre - first, 0) + std::max(thumbSize - 1 - centre - second, 0);
    }

    int MarginBefore() const { return m_Track.GetStartMargin(); }
    int MarginAfter() const { return m_Track.GetEndMargin(); }
    static Core::C2DPoint Less(const Core::C2DPoint& point, const Core::C2DPoint& offset)
    {
        return Core::C2DPoint(point.GetX() - offset.GetX(), point.GetY() - offset.GetY());
    }

    Controls::IParamViewer& m_Viewer;
    const StateValue& m_State;
    Core::C2DPoint m_TrackCentre{kDefaultCentre, kDefaultCentre};
    Core::C2DPoint m_ThumbCentre{kDefaultCentre, kDefaultCentre};
    CMultiBitmapLinearDrawer m_Track;
    Graphics::CMultiImageDrawer m_Thumb;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_ValueCommand{
        this, &TGUISkinParamLinearMeterGraphics::OnValueChanged};
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_StateCommand{
        this, &TGUISkinParamLinearMeterGraphics::OnStateChanged};
};

} // namespace Morvane::DataModel::GUIWidgets
