#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// Text and image elements: TEXT, TEXT_FIELD, TEXT_EDIT_BOX, IMAGE and svg.

namespace Morvane::AppEngine::UIBuilders
{

// The shared steps of the text, native widget and tooltip elements.
bool PlaceTextWidget(CSkinUIBuildContext& build, GUI::ILightWidget* widget, Graphics::CTextDrawer& drawer,
                     const Containers::IConstNamedAttributes& attributes, bool mouseSensitive);

// Builds the drawing from the content recorded since the begin and places it; false when nothing
// was recorded.
bool EndSvg(CSkinUIBuildContext& build);

// Text and image elements. TEXT shows "value" or, with "string_id", the string; TEXT_FIELD a
// string the user edits through its fine-edit dialog; TEXT_EDIT_BOX a native field on a string.
// A text without "width" or "height" takes its text's size in that direction and never wraps
// without a width. IMAGE draws "image" once, tiled ("repeat") or stretched ("stretch", which
// wins); a tiled image takes a direction without a size from the layout. svg records its content
// and builds the drawing at its end, the other attributes going to the "svg" root; it fails
// without content.
class CTextBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"string_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CTextFieldBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"string_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CTextEditBoxBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"string_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CImageBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {}, ECollect::kIdsThenDragDrop);
    }
};

class CSvgBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndSvg(build); }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {}, ECollect::kIdsThenDragDrop);
    }
};

} // namespace Morvane::AppEngine::UIBuilders
