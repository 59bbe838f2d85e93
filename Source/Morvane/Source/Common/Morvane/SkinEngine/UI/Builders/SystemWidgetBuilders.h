#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// Native widgets bound to the model, and tooltips.

namespace Morvane::AppEngine::UIBuilders
{

// The attributes and attachment of a native widget an element built, opened with the skin.
bool PlaceNativeWidget(CSkinUIBuildContext& build, GUI::ICreatableWidget& widget,
                       const Containers::IConstNamedAttributes& attributes, const Core::C2DSize& size);

// Colours, delays and "show_on_click" (which the native tooltip ignores) and the tooltip's font:
// the handler's tooltip font with the current size mode and the font attributes applied. True.
bool ReadTooltipAttributes(CSkinUIBuildContext& build, GUI::Widgets::CTooltipBase& tooltip,
                           const Containers::IConstNamedAttributes& attributes);

// Hands a tooltip to the skin, created in the current parent when the skin opens.
void AddTooltip(CSkinUIBuildContext& build, GUI::Widgets::CTooltipBase* tooltip,
                const Containers::IConstNamedAttributes& attributes);

// Native widgets bound to the model: a parameter's check box (its native size kept at any scale),
// drop-down list and text field, and an action's push button, the default button of its window
// with "default_button". The list and the button are 80 x 25 skin units by default.
class CSystemParamCheckBoxBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CSystemParamDropDownListBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CSystemActionButtonBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"action_id", "action"}, ECollect::kIdsThenDragDrop);
    }
};

class CParamTextEditBoxBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

// Tooltips over the current parent, owned by the skin and created when it opens: a parameter's
// value text, or a string's ("string_id") or a fixed "text". They push nothing, so they end with
// nothing to pop.
class CParamTooltipBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasEnd() const override { return false; }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CTooltipBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasEnd() const override { return false; }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"string_id"}, ECollect::kIdsThenDragDrop);
    }
};

} // namespace Morvane::AppEngine::UIBuilders
