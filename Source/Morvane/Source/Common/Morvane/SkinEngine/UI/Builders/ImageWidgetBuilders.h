#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// The image widgets: knob, slider, meters and group box.

namespace Morvane::AppEngine::UIBuilders
{

// The image widgets: IMAGE_PARAM_KNOB (a film strip per state, one frame per position),
// IMAGE_PARAM_SLIDER (a track filled up to a thumb, per widget state), IMAGE_PARAM_LINEAR_METER
// (the same, display-only, with normal and disabled images), IMAGE_PARAM_METER (one frame of a
// strip, a second strip while disabled) and IMAGE_GROUP_BOX (a nine-part frame, tiled or
// stretched). Each is as large as its images, or as "width" and "height" say where it takes them,
// and ends with AddLightWidget; the generic EndWidgetElement closes it. The knob and the slider
// publish *id*.pushed; the meters and the group box are mouse-insensitive by default.
class CImageParamKnobBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CImageParamSliderBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CImageParamLinearMeterBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CImageParamMeterBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CImageGroupBoxBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {}, ECollect::kIdsThenDragDrop);
    }
};

} // namespace Morvane::AppEngine::UIBuilders
