#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// The pads: scratch pad, XY pad, joystick and zoom select pad.

namespace Morvane::AppEngine::UIBuilders
{

// The pads: XYZ_PARAM_SCRATCH_PAD, XY_PARAM_PAD, XYZ_IMAGE_PARAM_JOYSTICK and XY_ZOOM_SELECT_PAD.
// Each axis binds through its own prefixed attributes ("x_", "y_", "z_", "x_zoom_" ...: the
// prefix before "param_id" and before every parameter control attribute). A pad bound to no axis
// is still placed, with a warning. Sizes are "width" and "height" (-1, the default, leaves that
// direction to the layout cell) and the joystick's margins, all scaled and rounded.
class CXYZParamScratchPadBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"x_param_id", "y_param_id", "z_param_id"},
                              ECollect::kIdsThenDragDrop);
    }
};

class CXYParamPadBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"x_param_id", "y_param_id", "z_param_id"},
                              ECollect::kIdsThenDragDrop);
    }
};

class CXYZImageParamJoystickBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"x_param_id", "y_param_id", "z_param_id"},
                              ECollect::kIdsThenDragDrop);
    }
};

class CXYZoomSelectPadBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes,
                              {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id",
                               "x_offset_param_id", "y_offset_param_id"},
                              ECollect::kIdsThenDragDrop);
    }
};

} // namespace Morvane::AppEngine::UIBuilders
