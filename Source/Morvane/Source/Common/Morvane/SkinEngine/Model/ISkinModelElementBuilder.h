#pragma once

#include "Morvane/Containers/IConstNamedAttributes.h"

namespace Morvane::AppEngine
{

class CSkinModelBuildContext;

// Which of a builder's steps the factory registers with the parser: its begin and end in the parse
// pass, its begin and end in the pre-parse pass. An element without a step there is unknown to that
// pass.
struct SModelElementSteps
{
    bool begin = true;
    bool end = false;
    bool preParse = false;
    bool preParseEnd = false;
};

// The builder of one MODEL element: what its begin and end do in the parse pass, and which identifiers
// it marks as referenced in the pre-parse. Builders are stateless constants of the element table: all
// they keep between elements is in the context they are handed. Each answers whether the element was
// built (or pre-parsed) as written.
class ISkinModelElementBuilder
{
public:
    virtual SModelElementSteps Steps() const { return {}; }
    virtual bool Begin(CSkinModelBuildContext&, const Containers::IConstNamedAttributes&) const
    {
        return true;
    }
    virtual bool End(CSkinModelBuildContext&) const { return true; }
    virtual bool PreParse(CSkinModelBuildContext&, const Containers::IConstNamedAttributes&) const
    {
        return true;
    }
    virtual bool PreParseEnd(CSkinModelBuildContext&) const { return true; }
    virtual ~ISkinModelElementBuilder() = default;
};

// One row of the MODEL vocabulary: an element and its builder.
struct SSkinModelElementRow
{
    const char* name;
    const ISkinModelElementBuilder* builder;
};

} // namespace Morvane::AppEngine
