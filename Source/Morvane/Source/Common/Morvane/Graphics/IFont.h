#pragma once

// Fonts as widgets and skin elements see them: a description (family, size and size mode, weight,
// italic, underline, rendering quality) and a font object that makes or fetches its native font
// (a Core Text font, handed out as a plain pointer) only when a surface or a native control asks.
// Descriptions and fonts belong to the GUI thread.

namespace Morvane::Graphics
{

// A Core Text font reference.
using NativeFont = const void*;

// Rendering qualities; the draw surface maps them to cairo antialias modes.
inline constexpr int kFontQualityDefault = 0;
inline constexpr int kFontQualityAntiAlias = 1;
inline constexpr int kFontQualityClearType = 2;
inline constexpr int kFontQualityNoAntiAlias = 3;

// Size modes: 1 gives the size in points; 0 in "normal" units, ceil(size × 0.75) points.
inline constexpr int kFontSizeModeNormal = 0;
inline constexpr int kFontSizeModeCharacter = 1;

inline constexpr int kFontWeightRegular = 400;
inline constexpr int kFontWeightBoldValue = 700;

class IFontDescription
{
public:
    virtual void SetName(const char* family) = 0;
    virtual const char* GetName() const = 0;
    // Size and mode are set together.
    virtual void SetSize(int size, int mode) = 0;
    virtual int GetSize() const = 0;
    virtual int GetSizeMode() const = 0;
    virtual void SetQuality(int quality) = 0;
    virtual int GetQuality() const = 0;
    virtual void SetWeight(int weight) = 0;
    virtual int GetWeight() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool IsItalic() const = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual bool IsUnderline() const = 0;
    // Carried along with the description; nothing in the graphics layer reads it.
    virtual void SetAuxiliaryFlag(bool flag) = 0;
    virtual bool GetAuxiliaryFlag() const = 0;
    virtual ~IFontDescription() = default;
};

class IFont
{
public:
    // The font's own description: changing it changes the font.
    virtual IFontDescription& GetDescription() = 0;
    virtual const IFontDescription& GetDescription() const = 0;
    // The native font's point size, 0 without one; the context takes no part.
    virtual double GetNativeFontSize(const void* nativeContext) const = 0;
    // A new font of the same class on a copy of the description, owned by the caller.
    virtual IFont* Clone() const = 0;
    // Made or fetched when the description changed since; the font keeps it.
    virtual NativeFont GetNativeFont() = 0;
    virtual NativeFont GetNativeFont() const = 0;
    virtual ~IFont() = default;
};

} // namespace Morvane::Graphics
