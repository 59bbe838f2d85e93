#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// WINDOW and QSML_WINDOW.

namespace Morvane::AppEngine::UIBuilders
{

// The window flags the attributes give (the "enable_*" switches and "borderless").
unsigned ReadWindowFlags(const Containers::IConstNamedAttributes& attributes);

// The window's attributes as its content takes them: "id" becomes id + ".content", the window's own
// placement and visibility stay behind, and the content is mouse sensitive; with flickerDefaults
// and no "background_color", "anti_flicker" and "buffered" are "false" unless given.
void MakeWindowContentAttributes(const Containers::IConstNamedAttributes& attributes, bool flickerDefaults,
                                 Containers::CNamedAttributes& content);

// The window's visibility, modality, opacity, title and background colour from its attributes.
void ReadWindowAttributes(CSkinUIBuildContext& build, GUI::CWindow& window,
                          const Containers::IConstNamedAttributes& attributes);

// The controller, creation, position and published values of the window, then a layout root for
// its content and a context in which the window is the parent.
void PlaceWindow(CSkinUIBuildContext& build, GUI::CWindow& window,
                 const Containers::IConstNamedAttributes& attributes);

// Ends the window's content, then the window.
bool EndWindowElement(CSkinUIBuildContext& build);

// A window's content that is only a coloured background.
bool BeginBackgroundContent(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes);

// WINDOW and QSML_WINDOW: a window the skin opens, whose content (a WIDGET, a coloured background
// or a QSML_WIDGET) the children fill; a window controller in the model shows, hides, centres and
// runs it modally. Both end with EndWindowElement, which ends the content and then the window.
class CWindowBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndWindowElement(build); }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {}, ECollect::kIdsThenDragDrop);
    }
};

class CQSMLWindowBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndWindowElement(build); }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {}, ECollect::kSubSkinWindow);
    }
};

} // namespace Morvane::AppEngine::UIBuilders
