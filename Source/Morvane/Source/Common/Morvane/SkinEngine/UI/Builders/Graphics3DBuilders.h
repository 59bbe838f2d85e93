#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// The elements that draw by script or in 3D: CANVAS, VIEW_3D and the 3D objects.

namespace Morvane::AppEngine::UIBuilders
{

// The render script of CANVAS and GL_OBJECT_3D, with the "requires" identifiers exposed to scripts
// and the graphics API offered: a command of the engine, owned by the skin model (none in a
// pre-compiling build). False (logged) for an empty script.
bool CompileRenderScript(CSkinUIBuildContext& build, IAppScriptEngine& engine,
                         const Containers::IConstNamedAttributes& attributes, const char* api,
                         Core::ICommand*& command);

// Publishes *id*.Invalidate, an action running the call.
bool PublishInvalidate(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes,
                       std::function<void()> call);

// Ends the view's root object, then what the begin recorded.
bool EndView3D(CSkinUIBuildContext& build);

// Adds a 3D object to the open one, in front of the last closed, and opens it; false (logged, the
// object deleted) outside a 3D view. Records what the element's end pops.
bool Open3DObject(CSkinUIBuildContext& build, DataModel::GUIWidgets::I3DObject* object);

// Pops the object its begin pushed, which becomes the one closed last; nothing for a refused one.
bool End3DObject(CSkinUIBuildContext& build);

// 3D attributes: "opacity" (1 by default), "visible" (false only for "false") and "x_position",
// "y_position", "z_position", then the writable *id*.opacity and *id*.visible, each attempted
// whatever became of the other and named by its full identifier.
bool Read3DObjectAttributes(CSkinUIBuildContext& build, DataModel::GUIWidgets::I3DObject& object,
                            const Containers::IConstNamedAttributes& attributes);

// Script-drawn and 3D elements. CANVAS: a light widget whose graphic runs the element's compiled
// "render_script" at every draw (the skin model's script engine, created on first use), with the
// published *id*.Invalidate; it ends with EndWidgetElement. VIEW_3D: the native 3D view over a new
// root object, with its default viewpoint, the published ratios, viewpoint and OpenGL texts; it
// refuses to open inside another 3D view. XY_CURVES_3D, COLOR_SURFACE_3D, GRID_3D and GL_OBJECT_3D
// add their object to the open 3D object, in front of the sibling closed last, and open it in
// turn. Each end pops exactly what its begin pushed, so a refused element leaves the enclosing
// view and its objects as they were.
class CCanvasBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndRecordedElement(build); }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {}, ECollect::kRequiresThenDragDrop);
    }
};

class CView3DBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndView3D(build); }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {}, ECollect::kView3D);
    }
};

class CXYCurves3DBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return End3DObject(build); }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"x_curve_id", "y_curve_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CColorSurface3DBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return End3DObject(build); }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"surface_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CGrid3DBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return End3DObject(build); }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"x_param_info_id", "y_param_info_id", "z_param_info_id"},
                              ECollect::kIdsThenDragDrop);
    }
};

class CGLObject3DBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return End3DObject(build); }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {}, ECollect::kRequiresOnly);
    }
};

} // namespace Morvane::AppEngine::UIBuilders
