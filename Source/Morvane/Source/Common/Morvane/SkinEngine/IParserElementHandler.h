#pragma once

// The receiver of a stream of skin elements: the skin parser's own dispatch, into which the XML
// reader and the replay of recorded templates feed their elements, and any other consumer of a
// replayed element tree. Called by the parsing thread only.

#include "Morvane/Containers/INamedAttributes.h"

namespace Morvane::AppEngine
{

class IParserElementHandler
{
public:
    // The receiver may rewrite the attribute values in place (the skin parser expands its variables
    // there). False reports a failed element.
    virtual bool StartElement(const char* name, Containers::INamedAttributes& attributes) = 0;
    virtual bool EndElement(const char* name) = 0;
    virtual ~IParserElementHandler() = default;
};

} // namespace Morvane::AppEngine
