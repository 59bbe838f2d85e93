#pragma once

#include "Morvane/Containers/IConstNamedAttributes.h"

// The builder of one QSML element type of the UI vocabulary: how the element begins (creates its
// widget or cell and applies its attributes), how it ends, and what its pre-parse step marks. The
// element table registers one stateless instance per element name; every call gets the build context,
// the only place a builder keeps anything between elements.

namespace Morvane::AppEngine
{

class CSkinUIBuildContext;

class ISkinUIElementBuilder
{
public:
    using Attributes = Containers::IConstNamedAttributes;

    virtual ~ISkinUIElementBuilder() = default;

    // The element's begin: false when it reported an error (it still applies what it could).
    virtual bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const = 0;
    // The element's end; by default the end of a widget element, which pops its widget context, its
    // style and its cell.
    virtual bool End(CSkinUIBuildContext& build) const;
    // An element without an end registers none: it pushed nothing.
    virtual bool HasEnd() const { return true; }
    // The pre-parse step; an element without one is not registered in the pre-parse pass.
    virtual bool HasPreParse() const { return false; }
    virtual bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const;
};

} // namespace Morvane::AppEngine
