#pragma once

namespace Morvane::Serialization
{
class IDeSerialize;
class ISerialize;
class ITypeSerializable;

// Puts serializable objects and presets on a clipboard as XML texts under private formats made of a
// category and a type name, and finds, tests, re-creates and reads them back. Nothing here clears the
// clipboard: callers that want the object alone on it call Clear first. Used from the thread that runs
// the editor and its actions.
class IObjectClipboard
{
public:
    virtual bool Clear() = 0;
    // Copies the object under its class identifier as the data type, named after the type name, or
    // after the class identifier without one.
    virtual bool CopyTyped(const ITypeSerializable& object, const char* typeName, const char* category) = 0;
    virtual bool Copy(const ISerialize& object, const char* typeName, const char* category) = 0;
    // A null type name or category matches any.
    virtual bool CanPaste(const char* typeName, const char* category) const = 0;
    // True when a format of the category holds an object that the objects factory can create as the
    // interface.
    virtual bool CanPasteAs(const char* interfaceId, const char* category) const = 0;
    // Reads the object from the first matching format only.
    virtual bool Paste(IDeSerialize& object, const char* typeName, const char* category) const = 0;
    // A new object, as the interface, of the class the first fitting format names; not filled: callers
    // Paste into it. Null when there is none or the factory cannot make it.
    virtual void* CreatePastedObject(const char* interfaceId, const char* category) const = 0;
    virtual ~IObjectClipboard() = default;
};

} // namespace Morvane::Serialization
