#pragma once

// The description every font object keeps, with its change event. Two descriptions name the same
// font when family, size (brought to points when the size modes differ), weight and italic agree:
// the font cache keys its entries by that identity. GUI thread.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Graphics/IFont.h"

#include <cstddef>
#include <cstdint>

namespace Morvane::Graphics
{

class CFontDescription : public virtual IFontDescription
{
public:
    CFontDescription() = default;
    // Copies every field; the copy gets its own, empty change event.
    CFontDescription(const CFontDescription& other);
    explicit CFontDescription(const IFontDescription& other);
    CFontDescription& operator=(const CFontDescription&) = delete;
    ~CFontDescription() override = default;

    // Each setter stores and notifies only when the value changes.
    void SetName(const char* family) override;
    const char* GetName() const override { return m_Name.GetString(); }
    void SetSize(int size, int mode) override;
    int GetSize() const override { return m_Size; }
    int GetSizeMode() const override { return m_SizeMode; }
    void SetQuality(int quality) override;
    int GetQuality() const override { return m_Quality; }
    void SetWeight(int weight) override;
    int GetWeight() const override { return m_Weight; }
    void SetItalic(bool italic) override;
    bool IsItalic() const override { return m_Italic; }
    void SetUnderline(bool underline) override;
    bool IsUnderline() const override { return m_Underline; }
    void SetAuxiliaryFlag(bool flag) override;
    bool GetAuxiliaryFlag() const override { return m_AuxiliaryFlag; }

    // Nothing when the other names the same font, even if quality, underline or the auxiliary flag
    // differ; otherwise copies every field and notifies once.
    virtual void CopyFrom(const IFontDescription& other);
    void CopyFrom(const CFontDescription& other);

    Core::CEventProvider& GetChangeEvent() { return m_ChangeEvent; }

    // The font identity: FNV-1a of the family, and the comparison above.
    static std::uint32_t Hash(const IFontDescription& description);
    static bool IsSameFont(const IFontDescription& first, const IFontDescription& second);
    // The size in points: ceil(size × 0.75) in mode 0.
    static int PointSize(int size, int mode);

private:
    void Copy(const IFontDescription& other);

    Core::CCharString m_Name;
    int m_Size = 0;
    int m_Quality = kFontQualityAntiAlias;
    int m_Weight = kFontWeightRegular;
    bool m_Italic = false;
    bool m_Underline = false;
    bool m_AuxiliaryFlag = false;
    int m_SizeMode = kFontSizeModeCharacter;
    Core::CEventProvider m_ChangeEvent;
};

// Hash-map functors over the font identity.
struct CFontDescriptionHash
{
    std::size_t operator()(const CFontDescription& description) const { return CFontDescription::Hash(description); }
};
struct CFontDescriptionEquals
{
    bool operator()(const CFontDescription& first, const CFontDescription& second) const
    {
        return CFontDescription::IsSameFont(first, second);
    }
};

} // namespace Morvane::Graphics
