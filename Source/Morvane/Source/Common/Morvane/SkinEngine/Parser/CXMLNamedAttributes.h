#pragma once

// The attributes of a parsed skin element as a named attributes table: the skin parser fills one
// per element from the UTF-16 attribute list of the XML parser (Xerces-C) and hands it to the element
// handlers. The XML platform must be initialised (InitializeXMLPlatform) before SetXMLValue is
// called. Used by the parsing thread only.

#include "Morvane/Containers/CNamedAttributes.h"

#include <xercesc/util/XercesDefs.hpp>

namespace Morvane::AppEngine
{

class CXMLNamedAttributes : public Containers::CNamedAttributes
{
public:
    using Containers::CNamedAttributes::CNamedAttributes;

    // Stores the pair as UTF-8 texts: a new name is added, an existing name gets the new value.
    // A null name does nothing; a null value stores the empty text.
    virtual void SetXMLValue(const XMLCh* name, const XMLCh* value);
};

} // namespace Morvane::AppEngine
