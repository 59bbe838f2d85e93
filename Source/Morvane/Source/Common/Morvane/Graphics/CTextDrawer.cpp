/*
 * Draws a text that follows an observed value, shortening it to the graphic's width when a fitting
 * mode asks for it, and can size the graphic to the text. Draw sets the font on the surface first,
 * since FitText measures with whatever font the surface holds. Changes of text, font or format
 * pass through UpdateAutoSize, which takes the size from ComputeTextSize. That size is remembered
 * for the text alone, so whatever else affects it must clear m_HasMeasuredSize.
 */
#include "Morvane/Graphics/CTextDrawer.h"

#include "Morvane/Core/StringHelpers.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/DrawingHelpers.h"

#include <cmath>
#include <string>

namespace Morvane::Graphics
{

namespace
{

constexpr const char* kEllipsis = "...";

bool IsContinuationByte(char byte)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so the two top bits decide.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Removes the last character with all its bytes: a text cut inside a character is not valid UTF-8,
// and would then draw nothing at all.
void RemoveLastCharacter(std::string& text)
{
    // Continuation bytes go first, then the lead byte: for C3 A9 the loop removes A9 and the step
    // after it C3.
    while (!text.empty() && IsContinuationByte(text.back()))
    {
        text.pop_back();
    }
    if (!text.empty())
    {
        text.pop_back();
    }
}

// Drops a character whose bytes a byte-wise cut left incomplete at the end.
void RemoveIncompleteLastCharacter(std::string& text)
{
    // Ends one past the last lead byte. For 61 E2 82 it stops at 2; the lead E2 expects 3 bytes,
    // only 2 are there, and the text is cut back to 61.
    std::size_t start = text.size();
    while (start > 0 && IsContinuationByte(text[start - 1]))
    {
        --start;
    }
    // No lead byte at all: the text is empty or made of continuation bytes only, and nothing of it
    // can be kept.
    if (start == 0)
    {
        text.clear();
        return;
    }
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    std::size_t expected = 1;
    if ((lead & 0xE0) == 0xC0)
    {
        expected = 2;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        expected = 3;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        expected = 4;
    }
    if (text.size() - (start - 1) < expected)
    {
        text.resize(start - 1);
    }
}

double MeasureWidth(IDrawSurface& surface, const std::string& text)
{
    return surface.GetFont().GetTextSize(text.c_str(), 1).GetWidth();
}

} // namespace

CTextDrawer::CTextDrawer(const Core::TIConstValue<const char*>& text)
    : m_Text(text), m_Font(GetDefaultFont().Clone())
{
    // The destructor takes the listener off again, as the value may outlive this drawer.
    m_Text.GetValueChangedEvent().Connect(&m_TextListener);
    UpdateAutoSize();
}

CTextDrawer::~CTextDrawer()
{
    m_Text.GetValueChangedEvent().DisconnectAll(&m_TextListener);
}

const char* CTextDrawer::GetText() const
{
    // A null value becomes an empty string here, so the other methods can build strings from the
    // result unchecked.
    const char* text = m_Text.GetValue();
    return text != nullptr ? text : "";
}

void CTextDrawer::Draw(IDrawSurface& surface) const
{
    const Core::C2DRectangle area(Core::C2DPoint(0, 0), GetSize());
    const CDrawStateGuard savedState(surface);
    if (!m_Transparent)
    {
        SetSourceColor(surface, m_BackgroundColor, m_Opacity);
        FillRectangle(surface, area);
    }
    SetSourceColor(surface, m_TextColor, m_Opacity);
    surface.GetFont().SetFont(m_Font.get());
    Core::CCharString text(GetText());
    // Only the known modes shorten: any other would never shorten and so never end the loop.
    if (m_FittingMode >= kFitTruncate && m_FittingMode <= kFitAbbreviate)
    {
        text = FitText(surface, text.GetString(), area.GetWidth());
    }
    DrawTextInRectangle(surface, text.GetString(), area, m_Format);
}

Core::CCharString CTextDrawer::FitText(IDrawSurface& surface, const char* text, int width) const
{
    const std::string whole(text);
    // The whole text is rounded up, each shortened one half up: a text that only just fits is kept.
    if (width >= std::ceil(MeasureWidth(surface, whole)))
    {
        return Core::CCharString(text);
    }
    std::string working = whole;
    // Each pass has to leave the text shorter than the one before, or the loop would not end; a
    // new mode must keep to this.
    while (!working.empty())
    {
        double measured = 0.0;
        switch (m_FittingMode)
        {
            case kFitTruncate:
                RemoveLastCharacter(working);
                measured = MeasureWidth(surface, working);
                break;
            case kFitEllipsis:
                RemoveLastCharacter(working);
                // The ellipsis is measured but not stored, so that the next pass removes a
                // character of the text and not a dot.
                measured = MeasureWidth(surface, working + kEllipsis);
                break;
            default:
                // The abbreviation always starts over from the whole text, one byte shorter each time.
                working =
                    Core::ShortenName(Core::CCharString(text), static_cast<int>(working.size()) - 1, true)
                        .GetString();
                RemoveIncompleteLastCharacter(working);
                measured = MeasureWidth(surface, working);
                break;
        }
        // In a width of 50, a shortened text measuring 50.4 passes and one of 50.5 does not; the
        // whole text would already need 51 for 50.4.
        if (static_cast<int>(measured + 0.5) <= width)
        {
            break;
        }
    }
    // If every character was removed, the ellipsis alone remains, whatever its width.
    if (working != whole && m_FittingMode == kFitEllipsis)
    {
        working += kEllipsis;
    }
    return Core::CCharString(working.c_str());
}

bool CTextDrawer::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CTextDrawer::SetOpacity(double opacity)
{
    // Only a text without background takes an opacity; otherwise the value is refused with false
    // and drawing returns to full opacity.
    if (m_Transparent)
    {
        m_Opacity = opacity;
        return true;
    }
    m_Opacity = 1.0;
    return false;
}

bool CTextDrawer::IsTransparent() const
{
    return m_Transparent;
}

void CTextDrawer::SetFont(const IFont& font)
{
    // The clone is made before the old font is deleted, so even this drawer's own font may be
    // passed in.
    m_Font.reset(font.Clone());
    // Must precede UpdateAutoSize, which would otherwise reuse the size measured with the old
    // font, the text being unchanged.
    m_HasMeasuredSize = false;
    RequestFullRedraw();
    UpdateAutoSize();
}

void CTextDrawer::SetTextFormat(const STextFormat& format)
{
    m_Format = format;
    m_HasMeasuredSize = false;
    RequestFullRedraw();
    UpdateAutoSize();
}

void CTextDrawer::SetTextColor(const RGBColor& color)
{
    if (color == m_TextColor)
    {
        return;
    }
    m_TextColor = color;
    RequestFullRedraw();
}

void CTextDrawer::SetBackgroundColor(const RGBColor& color)
{
    if (color == m_BackgroundColor)
    {
        return;
    }
    m_BackgroundColor = color;
    RequestFullRedraw();
}

void CTextDrawer::SetTransparent(bool transparent)
{
    if (transparent == m_Transparent)
    {
        return;
    }
    m_Transparent = transparent;
    RequestFullRedraw();
}

void CTextDrawer::SetTextFitting(int32_t mode)
{
    if (mode == m_FittingMode)
    {
        return;
    }
    // The size is not updated, because it is measured from the whole text, never from the
    // shortened one.
    m_FittingMode = mode;
    RequestFullRedraw();
}

void CTextDrawer::SetAutoSize(bool autoSize)
{
    SetAutoSize(autoSize, autoSize);
}

void CTextDrawer::SetAutoSize(bool autoWidth, bool autoHeight)
{
    if (autoWidth == m_AutoWidth && autoHeight == m_AutoHeight)
    {
        return;
    }
    m_AutoWidth = autoWidth;
    m_AutoHeight = autoHeight;
    // Switching an axis off keeps the size it had last; nothing restores an earlier one.
    UpdateAutoSize();
}

Core::C2DSize CTextDrawer::ComputeTextSize(int width, IDrawSurface* surface) const
{
    const char* text = GetText();
    if (surface != nullptr)
    {
        // A measurement on a given surface is neither taken from the remembered size nor stored in
        // it.
        return GetTextBoundingSize(text, m_Format, width, m_Font.get(), surface);
    }
    // The width takes no part in the size, so it is no part of what is remembered.
    if (!m_HasMeasuredSize || m_MeasuredText != text)
    {
        m_MeasuredSize = GetTextBoundingSize(text, m_Format, width, m_Font.get(), nullptr);
        m_MeasuredText = text;
        m_HasMeasuredSize = true;
    }
    return m_MeasuredSize;
}

void CTextDrawer::OnTextChanged()
{
    // The remembered size needs no clearing here, as ComputeTextSize compares the text itself.
    RequestFullRedraw();
    UpdateAutoSize();
}

void CTextDrawer::UpdateAutoSize()
{
    if (!m_AutoWidth && !m_AutoHeight)
    {
        return;
    }
    const Core::C2DSize current = GetSize();
    const Core::C2DSize measured = ComputeTextSize(m_AutoWidth ? 0 : current.GetWidth(), nullptr);
    // An axis that is not automatic keeps its length: with automatic height only, a graphic of 80
    // by 10 and a text of 60 by 14 give 80 by 14.
    SetSize(Core::C2DSize(m_AutoWidth ? measured.GetWidth() : current.GetWidth(),
                          m_AutoHeight ? measured.GetHeight() : current.GetHeight()));
}

} // namespace Morvane::Graphics
