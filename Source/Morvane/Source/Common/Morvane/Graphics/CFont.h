#pragma once

// A font that owns its native font: made from its description on first use and again after each
// change of the description, or adopted from the platform. Also the two conversions between
// descriptions and native fonts that every font class uses. GUI thread.

#include "Morvane/Core/TCommand.h"
#include "Morvane/Graphics/CFontDescription.h"

namespace Morvane::Graphics
{

class CFont : public IFont
{
public:
    // Copies the description; the native font is made on first use.
    explicit CFont(const IFontDescription& description);
    // Adopts the native font (null allowed) and fills the description from it.
    explicit CFont(NativeFont nativeFont);
    explicit CFont(const IFont& other);
    CFont(const CFont& other);
    CFont& operator=(const CFont&) = delete;
    ~CFont() override;

    IFontDescription& GetDescription() override { return m_Description; }
    const IFontDescription& GetDescription() const override { return m_Description; }
    double GetNativeFontSize(const void* nativeContext) const override;
    IFont* Clone() const override;
    NativeFont GetNativeFont() override;
    NativeFont GetNativeFont() const override;

    // Both copy the other font's description (CopyFrom).
    virtual void Assign(const CFont& other);
    virtual void SetFont(const IFont& other);
    // Releases the current native font and adopts this one; the description follows it, or goes
    // back to the defaults for null.
    virtual void SetNativeFont(NativeFont nativeFont);
    // Hands the native font to the caller; GetNativeFont is then null until the description changes.
    virtual NativeFont DetachNativeFont();

private:
    void MarkDirty() { m_Dirty = true; }
    void Connect();

    mutable NativeFont m_NativeFont = nullptr;
    mutable bool m_Dirty = true;
    Core::TCommand<CFont> m_Listener{this, &CFont::MarkDirty};
    CFontDescription m_Description;
};

// A new native font for the description, owned by the caller; null when the family name cannot be
// made into a string. Only weight 700 asks for the bold face (the family selection of the draw
// surface, by contrast, takes any weight above 400 as bold).
NativeFont CreateNativeFont(const IFontDescription& description);
// Gives back a reference to a native font; null does nothing.
void ReleaseNativeFont(NativeFont font);
// Fills the description from the native font through its setters, so each change notifies.
void FillDescriptionFromNativeFont(NativeFont nativeFont, IFontDescription& description);

} // namespace Morvane::Graphics
