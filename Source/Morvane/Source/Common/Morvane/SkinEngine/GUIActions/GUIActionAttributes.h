#pragma once

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"

// How the built-in action factories read an ACTION element's attributes: a missing attribute reads as
// the fallback (empty unless given), paths are normalised. Used by the factories on the thread that
// builds the skin model.

namespace Morvane::AppEngine::GUIActions
{

inline Core::CCharString ReadActionAttribute(const Containers::IConstNamedAttributes& attributes,
                                             const char* name, const char* fallback = "")
{
    const char* value = attributes.GetValue(name);
    return Core::CCharString(value != nullptr ? value : fallback);
}

inline Core::CFilePath ReadActionPathAttribute(const Containers::IConstNamedAttributes& attributes,
                                               const char* name)
{
    Core::CFilePath path(ReadActionAttribute(attributes, name).GetString());
    path.Normalize();
    return path;
}

// Any text but "false" is true.
inline bool ReadActionFlagAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return !(ReadActionAttribute(attributes, name) == "false");
}

// The object of a non-empty identifier, whatever its interfaces; logs the identifier when there is
// none. An empty identifier names nothing and logs nothing.
Runtime::IDynamicObject* FindCustomActionObject(IAppModelConnect& model, const char* id,
                                                Core::IMessageLog* log);

// The default extension a save dialog appends to a name typed without a dot: the first pattern of the
// ';'-separated file types with every "*." removed. A pattern that still holds a star ("*", "*.*")
// names no extension, so that such a name is not saved as "name.*".
Core::CCharString DeriveDefaultExtension(const char* fileTypes);

} // namespace Morvane::AppEngine::GUIActions
