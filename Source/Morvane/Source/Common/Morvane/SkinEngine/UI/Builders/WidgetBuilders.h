#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// WIDGET and QSML_WIDGET.

namespace Morvane::AppEngine::UIBuilders
{

// The parser state a sub-skin imports: the paths always, then the variables, defines and templates
// unless "import_variables", "import_defines" or "import_templates" is "false".
int ReadSubSkinImportFlags(const Containers::IConstNamedAttributes& attributes);

// A container light widget drawing the graphic (which it owns), sized by "width" and "height": a
// missing one leaves its direction to the layout; with both the graphic takes the scaled size.
bool AddContainerWidget(CSkinUIBuildContext& build, Graphics::C2DGraphicsBase* graphics,
                        const Containers::IConstNamedAttributes& attributes);

// WIDGET is an invisible container light widget; QSML_WIDGET fills one with a sub-skin, loaded after
// the skin's build, whose sources, load state and (when "persistent") saved state are published.
class CWidgetBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {}, ECollect::kIdsThenDragDrop);
    }
};

class CQSMLWidgetBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {}, ECollect::kSubSkin);
    }
};

} // namespace Morvane::AppEngine::UIBuilders
