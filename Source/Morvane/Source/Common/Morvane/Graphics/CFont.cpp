/*
 * Converts between font descriptions and Core Text fonts, and keeps one native font in step with a
 * description. A change in the description runs a listener that only marks the font dirty; the
 * next GetNativeFont releases the old font and creates the new one. Several changes in a row
 * therefore cost one creation. Adopting or detaching a native font clears the mark, so the font is
 * not rebuilt until the description changes again.
 */
#include "Morvane/Graphics/CFont.h"

#include "Platform/CoreText/CoreText.h"

#include <cmath>
#include <vector>

using namespace MvPlatform;

namespace Morvane::Graphics
{
namespace
{
CTFontRef AsCTFont(NativeFont font)
{
    return static_cast<CTFontRef>(font);
}

} // namespace

void ReleaseNativeFont(NativeFont font)
{
    if (font != nullptr)
    {
        CFRelease(font);
    }
}

NativeFont CreateNativeFont(const IFontDescription& description)
{
    CFStringRef name = CFStringCreateWithCString(nullptr, description.GetName(), kCFStringEncodingUTF8);
    if (name == nullptr)
    {
        return nullptr;
    }
    int size = description.GetSize();
    // A size of 0 is passed on as it is, which Core Text takes as its default size.
    if (size != 0)
    {
        size = CFontDescription::PointSize(size, description.GetSizeMode());
    }
    CTFontRef font = CTFontCreateWithName(name, size, nullptr);
    const bool bold = description.GetWeight() == kFontWeightBoldValue;
    if (font != nullptr && (description.IsItalic() || description.IsUnderline() || bold))
    {
        // Underline alone asks for a copy with no trait, which is the font as it was.
        const CTFontSymbolicTraits traits =
            (description.IsItalic() ? kCTFontItalicTrait : 0u) | (bold ? kCTFontBoldTrait : 0u);
        // The size 0 keeps the font's own size. The traits serve as value and mask, so they can be
        // switched on but none is switched off.
        CTFontRef copy = CTFontCreateCopyWithSymbolicTraits(font, 0, nullptr, traits, traits);
        // When the family has no such face the copy is null, and the plain font is returned
        // instead.
        if (copy != nullptr)
        {
            CFRelease(font);
            font = copy;
        }
    }
    CFRelease(name);
    return font;
}

void FillDescriptionFromNativeFont(NativeFont nativeFont, IFontDescription& description)
{
    CTFontRef font = AsCTFont(nativeFont);
    description.SetUnderline(false);
    description.SetAuxiliaryFlag(false);
    description.SetQuality(kFontQualityClearType);
    description.SetName("");
    CFStringRef family = CTFontCopyFamilyName(font);
    if (family != nullptr)
    {
        // The direct pointer is only a shortcut that Core Foundation may refuse for any string, so
        // the copy below must remain. The pointer belongs to the family string and is used before
        // its release.
        if (const char* ascii = CFStringGetCStringPtr(family, kCFStringEncodingASCII))
        {
            description.SetName(ascii);
        }
        else
        {
            // ASCII needs one byte per UTF-16 unit, plus one for the terminator. A name with other
            // characters fails to convert and leaves the name empty, as set above.
            std::vector<char> buffer(static_cast<std::size_t>(CFStringGetLength(family)) + 1);
            if (CFStringGetCString(family, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingASCII))
            {
                description.SetName(buffer.data());
            }
        }
        CFRelease(family);
    }
    // Rounded to whole points: 12.5 becomes 13.
    description.SetSize(static_cast<int>(CTFontGetSize(font) + 0.5), kFontSizeModeCharacter);
    const CTFontSymbolicTraits traits = CTFontGetSymbolicTraits(font);
    description.SetItalic((traits & kCTFontItalicTrait) != 0);
    description.SetWeight((traits & kCTFontBoldTrait) != 0 ? kFontWeightBoldValue : kFontWeightRegular);
}

CFont::CFont(const IFontDescription& description) : m_Description(description)
{
    Connect();
}

CFont::CFont(NativeFont nativeFont)
{
    // Runs before Connect, so filling the description does not reach this font's own listener.
    SetNativeFont(nativeFont);
    Connect();
}

CFont::CFont(const IFont& other) : m_Description(other.GetDescription())
{
    Connect();
}

// The cast selects the IFont constructor; without it this constructor would delegate to itself.
CFont::CFont(const CFont& other) : CFont(static_cast<const IFont&>(other)) {}

CFont::~CFont()
{
    ReleaseNativeFont(m_NativeFont);
    m_Description.GetChangeEvent().DisconnectAll(&m_Listener);
}

void CFont::Connect()
{
    m_Description.GetChangeEvent().Connect(&m_Listener);
}

double CFont::GetNativeFontSize(const void*) const
{
    NativeFont font = GetNativeFont();
    return font != nullptr ? CTFontGetSize(AsCTFont(font)) : 0.0;
}

IFont* CFont::Clone() const
{
    return new CFont(*this);
}

NativeFont CFont::GetNativeFont()
{
    // The const cast selects the other overload; without it the call would recurse without end.
    return static_cast<const CFont&>(*this).GetNativeFont();
}

NativeFont CFont::GetNativeFont() const
{
    if (m_Dirty)
    {
        // Drops this object's reference, so a pointer obtained earlier must not be used after a
        // change unless its user retained it.
        ReleaseNativeFont(m_NativeFont);
        m_NativeFont = CreateNativeFont(m_Description);
        // Cleared even when the creation gave null, so a failed font is not tried again until the
        // description changes.
        m_Dirty = false;
    }
    return m_NativeFont;
}

void CFont::Assign(const CFont& other)
{
    // The native font is replaced only through the change notification; when both descriptions
    // name the same font, the current one stays.
    m_Description.CopyFrom(other.GetDescription());
}

void CFont::SetFont(const IFont& other)
{
    m_Description.CopyFrom(other.GetDescription());
}

void CFont::SetNativeFont(NativeFont nativeFont)
{
    ReleaseNativeFont(m_NativeFont);
    m_NativeFont = nativeFont;
    if (nativeFont != nullptr)
    {
        FillDescriptionFromNativeFont(nativeFont, m_Description);
    }
    else
    {
        m_Description.CopyFrom(CFontDescription());
    }
    // Last: filling the description notifies, and those notifications must not leave the font dirty.
    m_Dirty = false;
}

NativeFont CFont::DetachNativeFont()
{
    // Fetched through the getter, so a pending change is built before the font is handed over.
    NativeFont font = GetNativeFont();
    m_NativeFont = nullptr;
    m_Dirty = false;
    return font;
}

} // namespace Morvane::Graphics
