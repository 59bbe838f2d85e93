#pragma once

#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/SkinEngine/UI/BuilderSupport.h"

#include <cstdint>
#include <span>

// The font, text, edit box, image and cursor attributes elements share.

namespace Morvane::AppEngine
{

// Text. BeginElement pushes a copy of the enclosing element's font record with the font
// attributes applied, so an element's handler finds its own font at the top (GetTopFont) and the
// elements nested in it inherit it; a handler with a font of its own (a tooltip's) applies them to
// that record itself.
//
// Font attributes, on the record in place: "font_face"; "font_size", or "font_height" when
// "font_size" does not begin with an integer N: "+N" or "-N" (a sign anywhere) adds N times the
// current scale to the size (never below 0), "N%" takes N percent of it, a plain N is N times the
// current scale, rounded half away from zero; "font_size_mode" "character" measures the characters
// rather than their cell (else the record's mode stays), and a relative size in a mode other than
// the enclosing one logs a warning; "font_weight" "bold" or "normal", "text_decoration"
// "underline" or "none", "font_style" "italic" or "normal", "font_quality" "default",
// "anti_alias", "cleartype" or "no_anti_alias". Any other word changes nothing.
void ReadFontAttributes(CSkinUIBuildContext& build, SFontRecord& font,
                        const Containers::IConstNamedAttributes& attributes);

// Text attributes, on a drawer the element built: no automatic size, a transparent background,
// the current font, text colour and escapement; "fit_text" ("truncate", "ellipsis" or
// "abbreviate"; else the drawer keeps its mode), "multiline" and "word_break" ("true"),
// "text_h_align" ("left", "right"; else centred) and "text_v_align" ("top", "bottom"; else
// centred). The element applies its own rules afterwards. True.
bool ReadTextAttributes(CSkinUIBuildContext& build, Graphics::CTextDrawer& drawer,
                        const Containers::IConstNamedAttributes& attributes);

// Edit box attributes, for an element that built a native text box: the current text colour and
// font, "background_color" for both backgrounds with "background_edit_color" for editing,
// "show_edges" ("false": no border), "change_on_type" ("true": writes while typing); then the
// native widget attributes and the attachment ("width" 100 and "height" 20 by default, both
// imposed), which opens the box with the skin. The element then ends with EndWidgetElement, like
// any native widget. True when both the attributes and the attachment succeeded.
bool ReadEditBoxAttributes(CSkinUIBuildContext& build, GUI::Widgets::CTextEditBoxBase& box,
                           const Containers::IConstNamedAttributes& attributes);

// Images. The image attribute named by the joined parts ({"image", "_hover"} names "image_hover";
// without it, a file named like the shorter part's file with the rest before its extension, as
// CSkinParser::FindStateFile finds it) is loaded through the skin's image cache at the current
// scale times "image_scaling", with its mask ("_mask" after the parts, or beside the file; looked
// up for files other than ".png" and ".svg", always with "ignore_mask_file" "false", never with
// it "true") and its hit-test image (the "_mouse_mask" file, else the image's own transparency
// when it needs an alpha element; "ignore_mouse_mask_file" "true" drops the file, and
// "ignore_mask_files" "true" drops both masks). Each bitmap is a new handle the caller owns, or
// null (no attribute, or a file that cannot be loaded); an image catalog takes shares of its own,
// so the handles may go once the catalog has them. The result: the image must be drawn through an
// alpha element (SetImageWithAlpha with 255) rather than a plain one.
bool ReadImageAttribute(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes,
                        const std::vector<const char*>& parts,
                        std::unique_ptr<Graphics::ISharedBitmap>& image,
                        std::unique_ptr<Graphics::ISharedBitmap>& hitTestImage);

bool ReadImageAttribute(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes,
                        const char* name, std::unique_ptr<Graphics::ISharedBitmap>& image,
                        std::unique_ptr<Graphics::ISharedBitmap>& hitTestImage);

// "cursor": "system::" and a cursor name ("normal", "hand", "cross", "wait", "up", "size",
// "size_h", "size_v", "size_up_left", "size_up_right", "no", "working", "Ibeam", "open_hand"),
// else a cursor file resolved against the skin's folder. A new cursor the caller owns, or null
// for none; an unknown name or a file that does not load logs a warning and gives null, which
// leaves the widget its default cursor. The widget base attributes call it for every widget.
std::unique_ptr<GUI::CCursor> ReadCursorAttribute(CSkinUIBuildContext& build,
                                                  const Containers::IConstNamedAttributes& attributes);

namespace SkinUIStateImages
{
// The state suffixes of an image attribute and the slots of the widget states they fill (disabled 0,
// normal 1, focused 2, hover 3, pushed 4), in reading order.
struct SSlot
{
    const char* m_Suffix;
    int m_Index;
};
inline constexpr SSlot kSlots[] = {{"", 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};
// The widgets without a pushed state take the first four, the ones that are only enabled or disabled
// the first two.
inline constexpr std::span<const SSlot> kUnpushedSlots(kSlots, 4);
inline constexpr std::span<const SSlot> kEnabledSlots(kSlots, 2);
} // namespace SkinUIStateImages

// The five state images of an image graphic: "image" and its "_disabled", "_hover", "_focus" and
// "_pushed" forms, each through ReadImageAttribute, into the slots of the widget states (normal
// 1, disabled 0, hover 3, focused 2, pushed 4); a missing image leaves its slot as it was. Graphic
// has SetImage (slot, image, hit-test image or null), SetImageWithAlpha (the same and an alpha)
// and FitSizeToImages, which runs last. Publishes nothing: true.
template <class Graphic>
bool ReadStateImages(CSkinUIBuildContext& build, Graphic& graphic,
                     const Containers::IConstNamedAttributes& attributes);
// The same reading for any base and slots (each a suffix after the base parts and the index it
// fills), into a target with SetImage and SetImageWithAlpha; nothing is sized.
template <class Target, class Slots>
void ReadImageSlots(CSkinUIBuildContext& build, Target& target,
                    const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& base,
                    const Slots& slots);

template <class Target, class Slots>
void ReadImageSlots(CSkinUIBuildContext& build, Target& target,
                    const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& base,
                    const Slots& slots)
{
    for (const SkinUIStateImages::SSlot& slot : slots)
    {
        std::unique_ptr<Graphics::ISharedBitmap> image;
        std::unique_ptr<Graphics::ISharedBitmap> hitTestImage;
        std::vector<const char*> parts = base;
        if (*slot.m_Suffix != 0)
        {
            parts.push_back(slot.m_Suffix);
        }
        const bool alpha = ReadImageAttribute(build, attributes, parts, image, hitTestImage);
        if (image == nullptr)
        {
            continue;
        }
        if (alpha)
        {
            target.SetImageWithAlpha(slot.m_Index, *image, hitTestImage.get(), std::uint8_t{255});
        }
        else
        {
            target.SetImage(slot.m_Index, *image, hitTestImage.get());
        }
    }
}

template <class Graphic>
bool ReadStateImages(CSkinUIBuildContext& build, Graphic& graphic,
                     const Containers::IConstNamedAttributes& attributes)
{
    ReadImageSlots(build, graphic, attributes, {"image"}, SkinUIStateImages::kSlots);
    graphic.FitSizeToImages();
    return true;
}

} // namespace Morvane::AppEngine
