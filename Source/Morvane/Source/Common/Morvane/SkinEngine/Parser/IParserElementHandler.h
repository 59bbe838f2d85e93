#pragma once

// The receiver of a stream of skin elements: the skin parser's own dispatch, into which the XML
// reader and the replay of recorded templates feed their elements, and any other consumer of a
// replayed element tree. Called by the parsing thread only.

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Containers/NamedAttributeLookups.h"

namespace Morvane::AppEngine
{

class IParserElementHandler
{
public:
    // The receiver may rewrite the attribute values in place (the skin parser expands its variables
    // there). False reports a failed element.
    virtual bool StartElement(const char* name, Containers::INamedAttributes& attributes) = 0;
    virtual bool EndElement(const char* name) = 0;
    // Puts the parameters of a replayed template into the attributes of one of its elements before
    // StartElement; a receiver that keeps a budget for what a file makes it build overrides it.
    virtual void SubstituteParameters(const Containers::IConstNamedAttributes& parameters,
                                      Containers::INamedAttributes& attributes, char delimiter)
    {
        Containers::SubstituteDelimitedNamesInAttributes(parameters, attributes, delimiter);
    }
    virtual ~IParserElementHandler() = default;
};

} // namespace Morvane::AppEngine
