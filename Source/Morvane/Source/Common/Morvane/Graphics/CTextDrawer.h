#pragma once

// The graphic that shows a text value: skin labels, value texts, the texts of rulers and dialogs.
// It draws the text with its own font, colour and optional opaque background, aligned and rotated
// by its format, shortens a text too wide for it (cut, cut with an ellipsis, or abbreviated) and can
// size itself to the text. The text value must outlive the drawer. GUI thread only; the value's
// change event must be notified there.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/IFont.h"
#include "Morvane/Graphics/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Morvane::Graphics
{

class CTextDrawer : public C2DGraphicsBase
{
public:
    // Fitting modes. Any other value draws the text unfitted.
    static constexpr int32_t kFitNone = 0;
    static constexpr int32_t kFitTruncate = 1;
    static constexpr int32_t kFitEllipsis = 2;
    static constexpr int32_t kFitAbbreviate = 3;

    // Black text on an opaque black background, centred on one line, in a copy of the default font,
    // sized to the text.
    explicit CTextDrawer(const Core::TIConstValue<const char*>& text);
    CTextDrawer(const CTextDrawer&) = delete;
    CTextDrawer& operator=(const CTextDrawer&) = delete;
    ~CTextDrawer() override;

    void Draw(IDrawSurface& surface) const override;
    // Hits everywhere.
    bool HitTest(const Core::C2DPoint& point) const override;
    // Only a transparent drawer applies an opacity itself; an opaque one keeps 1 and answers false,
    // so that the owner applies it to the whole drawing.
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

    // Keeps a copy of the font, never the caller's. Always redraws and updates the automatic size.
    void SetFont(const IFont& font);
    const IFont& GetFont() const { return *m_Font; }
    // Always redraws and updates the automatic size.
    void SetTextFormat(const STextFormat& format);
    STextFormat GetTextFormat() const { return m_Format; }
    // Each redraws only on a change.
    void SetTextColor(const RGBColor& color);
    RGBColor GetTextColor() const { return m_TextColor; }
    void SetBackgroundColor(const RGBColor& color);
    RGBColor GetBackgroundColor() const { return m_BackgroundColor; }
    void SetTransparent(bool transparent);
    // Redraws on a change; the size stays, as fitting only shortens what is drawn.
    void SetTextFitting(int32_t mode);
    int32_t GetTextFitting() const { return m_FittingMode; }
    // Update the automatic size when a flag changes. An axis that is not automatic keeps its extent.
    void SetAutoSize(bool autoSize);
    void SetAutoSize(bool autoWidth, bool autoHeight);

    // The bounding size of the current text, rotated by the format, in the drawer's font.
    Core::C2DSize ComputeTextSize(int width, IDrawSurface* surface) const;

private:
    void OnTextChanged();
    void UpdateAutoSize();
    const char* GetText() const;
    // The text shortened to the width in the surface's current font.
    Core::CCharString FitText(IDrawSurface& surface, const char* text, int width) const;

    const Core::TIConstValue<const char*>& m_Text;
    std::unique_ptr<IFont> m_Font;
    STextFormat m_Format;
    RGBColor m_TextColor{0, 0, 0};
    RGBColor m_BackgroundColor{0, 0, 0};
    bool m_Transparent = false;
    bool m_AutoWidth = true;
    bool m_AutoHeight = true;
    int32_t m_FittingMode = kFitNone;
    Core::TCommand<CTextDrawer> m_TextListener{this, &CTextDrawer::OnTextChanged};
    double m_Opacity = 1.0;
    // The last size measured without a surface, and the text it was measured for: building a text
    // widget asks for the size of the same text twice, the automatic size and the layout's. A new
    // font or format forgets it.
    mutable bool m_HasMeasuredSize = false;
    mutable std::string m_MeasuredText;
    mutable Core::C2DSize m_MeasuredSize;
};

} // namespace Morvane::Graphics
