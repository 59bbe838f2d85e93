#pragma once

// The XML data object that users create: it owns a tinyxml2 document (declaration plus one root
// element) and is a stream over its root. Writers serialize a record into it and save it as text
// (the host chunk, the DSP state, the clipboard: compact) or as a file (presets, "global.pref":
// indented by four spaces); readers load a text or a file, whatever its root name, and deserialize.
// Used by one thread at a time.

#include "Morvane/Serialization/CXmlBaseDataObject.h"

#include <cstddef>
#include <memory>

namespace tinyxml2
{
class XMLDocument;
}

namespace Morvane::Serialization
{

// The owner of one document, made with entity processing on and white space preserved.
class CXmlDocHolder
{
public:
    CXmlDocHolder();
    CXmlDocHolder(const CXmlDocHolder&) = delete;
    CXmlDocHolder& operator=(const CXmlDocHolder&) = delete;
    virtual ~CXmlDocHolder();

protected:
    std::unique_ptr<tinyxml2::XMLDocument> m_Document;
};

// The document holder comes first among the bases so that the document exists before the stream
// part is built and is destroyed after it.
class CXmlDataObject : public CXmlDocHolder, public CXmlBaseDataObject
{
public:
    // The length LoadFromString takes for a NUL-terminated text.
    static constexpr std::size_t kTerminatedText = static_cast<std::size_t>(-1);

    // A document holding the declaration and an empty root element of that name; not incremental,
    // no named attributes.
    CXmlDataObject(const char* rootName, std::int32_t layout);
    // An independent document with the other's text, layout, named attributes and flag.
    CXmlDataObject(const CXmlDataObject& other);
    CXmlDataObject& operator=(const CXmlDataObject&) = delete;
    ~CXmlDataObject() override;

    // The whole document in compact form, in a new array-new text; always true.
    bool SaveToString(char*& text) const;
    // Empties the document and parses length bytes of the text (kTerminatedText: up to its
    // terminator). On success the first element, whatever its name, becomes the current element;
    // on failure there is no current element and every read and write fails.
    bool LoadFromString(const char* text, std::size_t length);
    bool LoadFromFile(const char* path);
    // The document in indented form, saved so that a failure leaves the previous file as it was.
    bool SaveToFile(const char* path) const;
    // Not owned; set before a load or a save.
    void SetNamedAttributes(const Containers::IConstNamedAttributes* namedAttributes);
    // Appends a declaration and a root element of that name, and makes it the current element.
    void CreateRoot(const char* name);

private:
    bool TakeFirstElement(bool loaded);
};

} // namespace Morvane::Serialization
