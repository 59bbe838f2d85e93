#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// The layout elements: COLUMN, ROW, CELL and LAYER_STACK, TABLE and TABLE_ROW, LOAD_FONT.

namespace Morvane::AppEngine::UIBuilders
{

// The begin COLUMN, ROW, CELL and LAYER_STACK share: a group cell of the type given.
bool BeginGroupCell(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes,
                    Layout::ELayoutType type);

// The ends of TABLE and TABLE_ROW: each pops what its begin pushed.
bool EndTable(CSkinUIBuildContext& build);

bool EndTableRow(CSkinUIBuildContext& build);

// The layout elements: COLUMN, ROW, CELL and LAYER_STACK make group cells of the type they name,
// TABLE and TABLE_ROW a table and its rows; LOAD_FONT registers a font file for the skin.
class CColumnBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndElement(build); }
};

class CRowBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndElement(build); }
};

class CCellBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndElement(build); }
};

class CLayerStackBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndElement(build); }
};

class CTableBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndTable(build); }
};

class CTableRowBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndTableRow(build); }
};

class CLoadFontBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasEnd() const override { return false; }
};

} // namespace Morvane::AppEngine::UIBuilders
