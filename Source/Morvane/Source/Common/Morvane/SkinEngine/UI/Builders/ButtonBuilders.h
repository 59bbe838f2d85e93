#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// The buttons and switches.

namespace Morvane::AppEngine::UIBuilders
{

// The buttons and switches: IMAGE_PARAM_BUTTON, IMAGE_PARAM_TOGGLE_SWITCH, IMAGE_ACTION_BUTTON,
// INVISIBLE_ACTION_BUTTON, INVISIBLE_PARAM_BUTTON and INVISIBLE_PARAM_TOGGLE_SWITCH. Each builds
// its widget unbound, binds it by identifier, reads its own attributes, publishes *id*.pushed
// (and, for the parameter buttons, *id*.loop) and ends with AddLightWidget; the generic
// EndWidgetElement closes it. An image widget is as large as one frame of its largest image, an
// invisible one takes "width" and "height" (-1, the default, leaves that direction to the layout
// cell, where a "flex" or a percentage stretches it). An action button is enabled exactly while
// its action is, which is not before the model is linked.
class CImageParamButtonBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CImageParamToggleSwitchBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CImageActionButtonBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"action_id", "action"}, ECollect::kIdsThenDragDrop);
    }
};

class CInvisibleActionButtonBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"action_id", "action"}, ECollect::kIdsThenDragDrop);
    }
};

class CInvisibleParamButtonBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CInvisibleParamToggleSwitchBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

} // namespace Morvane::AppEngine::UIBuilders
