/*
 * Turns property list objects into XML or binary bytes and back. Writing goes through Serialize to
 * CXMLWriter or CBinaryWriter, which sort values with KindOf and enforce limits on depth, objects
 * and bytes. Reading goes through Parse, which picks CBinaryReader or CXMLReader by the leading
 * magic bytes. The readers hold new objects in CMade, so an early return releases what was built
 * so far. A failure travels up as false or an empty CMade, with its reason in m_Error, and the
 * public functions report it if the caller gave a place for it.
 */
#include "Platform/CoreFoundation/CFPropertyList.h"

#include "Platform/CoreFoundation/CFNumber.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace MvPlatform
{
namespace
{

// Releases the objects it holds when it goes, unless they were handed on.
class CObjectList
{
public:
    // The slots start as nil and are filled in any order, so a read that fails early leaves many
    // nil, which the destructor skips.
    explicit CObjectList(std::size_t count) : m_Objects(count, nil) {}
    // A copy would hold the same references and release them a second time.
    CObjectList(const CObjectList&) = delete;
    CObjectList& operator=(const CObjectList&) = delete;
    ~CObjectList()
    {
        for (id object : m_Objects)
        {
            if (object != nil)
            {
                object->release();
            }
        }
    }
    id& operator[](std::size_t index) { return m_Objects[index]; }

private:
    std::vector<id> m_Objects;
};

// One reference to a new object, released unless taken.
class CMade
{
public:
    CMade() = default;
    explicit CMade(id object) : m_Object(object) {}
    // Leaves the other empty, so that the one reference is released once.
    CMade(CMade&& other) noexcept : m_Object(other.Take()) {}
    CMade& operator=(CMade&& other) noexcept
    {
        // Take runs before Reset looks at m_Object, so moving an object onto itself finds nil,
        // releases nothing and puts the same object back.
        Reset(other.Take());
        return *this;
    }
    ~CMade() { Reset(nil); }
    id Get() const { return m_Object; }
    // Passes the reference to the caller, who must release it or store it where something else
    // will; the destructor then has nothing to do.
    id Take()
    {
        id object = m_Object;
        m_Object = nil;
        return object;
    }
    explicit operator bool() const { return m_Object != nil; }

private:
    void Reset(id object)
    {
        if (m_Object != nil)
        {
            m_Object->release();
        }
        m_Object = object;
    }

    id m_Object = nil;
};

// Retains the shared constant so that the result is an owned reference, like that of the other
// makers, and CMade can release it without a special case.
id MakeBoolean(bool value)
{
    return ObjectOfReference(value ? kCFBooleanTrue : kCFBooleanFalse)->retain();
}

// The caller keeps its own references to the elements. The XML reader drops its own right after
// the call, so the array must stand on the references it took itself.
id MakeArray(const std::vector<id>& elements)
{
    return NSArray::alloc()->initWithObjects_count(elements.data(), elements.size());
}

// --- Writing -------------------------------------------------------------------------------------

enum class ValueKind
{
    Boolean,
    Integer,
    Real,
    String,
    Data,
    Array,
    Dictionary,
    Other
};

ValueKind KindOf(id value)
{
    // Must come before the NSNumber test: CFBoolean is a subclass of NSNumber, and true would
    // otherwise be written as the integer 1.
    if (value->isKindOfClass(CFBoolean::class_()))
    {
        return ValueKind::Boolean;
    }
    if (value->isKindOfClass(NSNumber::class_()))
    {
        return static_cast<NSNumber*>(value)->IsFloat() ? ValueKind::Real : ValueKind::Integer;
    }
    if (value->isKindOfClass(NSString::class_()))
    {
        return ValueKind::String;
    }
    if (value->isKindOfClass(NSData::class_()))
    {
        return ValueKind::Data;
    }
    if (value->isKindOfClass(NSArray::class_()))
    {
        return ValueKind::Array;
    }
    // The test accepts subclasses, so a mutable dictionary is written like any other.
    if (value->isKindOfClass(NSDictionary::class_()))
    {
        return ValueKind::Dictionary;
    }
    return ValueKind::Other;
}

std::string NotAListReason(id value)
{
    return std::string("property list: an object of class ") + object_getClassName(value) +
           " cannot be written";
}

// Shared parts are written out in full at every place they are held, so the objects and bytes to
// write are counted as they expand.
std::string TooManyObjectsReason()
{
    return "property list: more than " + std::to_string(kMaxExpandedObjects) + " objects to write";
}

std::string TooManyBytesReason()
{
    return "property list: more than " + std::to_string(kMaxExpandedBytes) + " bytes to write";
}

// The bytes of a string or a data object.
std::size_t PayloadSize(id value, ValueKind kind)
{
    if (kind == ValueKind::String)
    {
        return static_cast<NSString*>(value)->Bytes().size();
    }
    // The other kinds count as 0. A container's contents are counted when its elements are
    // written.
    return kind == ValueKind::Data ? static_cast<NSData*>(value)->length() : 0;
}

const char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each three bytes become four digits of six bits. A single byte 0x4D makes the group 0x4D0000,
// whose first two digits are 19 and 16, and gives "TQ==".
std::string Base64(const UInt8* bytes, std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; i += 3)
    {
        // Bytes beyond the end count as zero bits; the digits that would hold nothing but such
        // bits are replaced by '=' below.
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 |
                                    (i + 1 < length ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (i + 2 < length ? std::uint32_t{bytes[i + 2]} : 0);
        text += kBase64Digits[group >> 18 & 63];
        text += kBase64Digits[group >> 12 & 63];
        text += i + 1 < length ? kBase64Digits[group >> 6 & 63] : '=';
        text += i + 2 < length ? kBase64Digits[group & 63] : '=';
    }
    return text;
}

// The text of a string or a key as XML character data that a parser reads back as the same bytes:
// the markup characters as entities, a carriage return as a character reference (parsers turn a raw
// one, alone or before a line feed, into a line feed), and a string of nothing but white space as
// character references (parsers drop white space between tags). False, with the reason, for a
// control character, which XML cannot carry in any form.
bool EscapeText(const std::string& text, std::string& escaped, std::string& error)
{
    // A string " " becomes "&#32;", while the space in "a b" stays as it is. An empty string also
    // passes this test, but the loop then has nothing to write.
    const bool onlySpace = text.find_first_not_of(" \t\n\r") == std::string::npos;
    escaped.clear();
    for (const char c : text)
    {
        // Without the unsigned cast the bytes of non-ASCII UTF-8 text could be negative, and the
        // comparison below would refuse them as control characters.
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 && c != '\t' && c != '\n' && c != '\r')
        {
            char hex[8];
            std::snprintf(hex, sizeof(hex), "0x%02X", code);
            error = std::string("property list: a string holding the control character ") + hex +
                    " cannot be written in the XML form";
            return false;
        }
        // The control characters were refused above, so in a white space string this covers tab,
        // line feed, carriage return and space.
        if (c == '\r' || (onlySpace && code < 0x21))
        {
            escaped += "&#" + std::to_string(code) + ";";
        }
        else if (c == '&')
        {
            escaped += "&amp;";
        }
        else if (c == '<')
        {
            escaped += "&lt;";
        }
        else if (c == '>')
        {
            escaped += "&gt;";
        }
        else
        {
            escaped += c;
        }
    }
    return true;
}

// tinyxml2's printer, which also writes text escaped beforehand.
class CPropertyListPrinter : public tinyxml2::XMLPrinter
{
public:
    void PushEscapedText(const std::string& text)
    {
        // A start tag stays open for attributes until something follows it, so its '>' has to be
        // written before the raw text. PushText would do that too, but it would escape the
        // ampersands again and turn "&lt;" into "&amp;lt;".
        SealElementIfJustOpened();
        Write(text.data(), text.size());
    }
};

// Writes a value tree straight into the printer in one recursive pass. After a failure the printed
// document is cut off in the middle, so the writer is good for a single Document call and its text
// is handed out just on success.
class CXMLWriter
{
public:
    bool Write(id value, int depth)
    {
        // The root is at depth 1. The limit also ends the recursion for a container that holds
        // itself, which would otherwise not stop.
        if (depth > kMaxPropertyListDepth)
        {
            m_Error = "property list: nesting deeper than " + std::to_string(kMaxPropertyListDepth) + " levels";
            return false;
        }
        const ValueKind kind = KindOf(value);
        // Base 64 makes four characters of every three bytes.
        const std::size_t payload = PayloadSize(value, kind);
        // Four bytes of data need (4 + 2) / 3 * 4 = 8 characters. The cost is charged before the
        // text is built, so an oversized value is refused before it is encoded.
        if (!Spend(kind == ValueKind::Data ? (payload + 2) / 3 * 4 : payload))
        {
            return false;
        }
        switch (kind)
        {
        case ValueKind::Boolean:
            // The element has no content, so the value lies in its name alone and prints as an
            // empty element.
            m_Printer.OpenElement(static_cast<NSNumber*>(value)->boolValue() ? "true" : "false");
            m_Printer.CloseElement();
            return true;
        case ValueKind::Integer:
            Leaf("integer", std::to_string(static_cast<NSNumber*>(value)->longLongValue()));
            return true;
        case ValueKind::Real:
        {
            char text[64];
            // Without a format or precision, to_chars gives the shortest text that reads back as
            // the same double, with a point whatever the locale: 0.1 is written as "0.1".
            const auto written = std::to_chars(text, text + sizeof(text), static_cast<NSNumber*>(value)->doubleValue());
            Leaf("real", std::string(text, written.ptr));
            return true;
        }
        case ValueKind::String:
            return Text("string", static_cast<NSString*>(value)->Bytes());
        case ValueKind::Data:
        {
            auto* data = static_cast<NSData*>(value);
            Leaf("data", Base64(static_cast<const UInt8*>(data->bytes()), data->length()));
            return true;
        }
        case ValueKind::Array:
            m_Printer.OpenElement("array");
            for (id element : static_cast<NSArray*>(value)->Objects())
            {
                // A failed element ends the whole write, with m_Error already set by the call that
                // failed.
                if (!Write(element, depth + 1))
                {
                    return false;
                }
            }
            m_Printer.CloseElement();
            return true;
        case ValueKind::Dictionary:
            m_Printer.OpenElement("dict");
            for (const auto& [key, element] : static_cast<NSDictionary*>(value)->Entries())
            {
                // Checked for each key, because NSDictionary itself accepts keys of any class
                // while a property list names its entries with text.
                if (!key->isKindOfClass(NSString::class_()))
                {
                    m_Error = "property list: a dictionary key is not a string";
                    return false;
                }
                // The order matters: the key is charged, then written, then followed by its value,
                // since a reader pairs each key with the element after it. A key counts as an
                // object of its own.
                if (!Spend(static_cast<NSString*>(key)->Bytes().size()) ||
                    !Text("key", static_cast<NSString*>(key)->Bytes()) || !Write(element, depth + 1))
                {
                    return false;
                }
            }
            m_Printer.CloseElement();
            return true;
        case ValueKind::Other:
            break;
        }
        // Reached just by a value that is none of the kinds above; each other case returns.
        m_Error = NotAListReason(value);
        return false;
    }

    bool Document(id root, std::string& text)
    {
        // Asks for no byte order mark and for the XML declaration.
        m_Printer.PushHeader(false, true);
        m_Printer.OpenElement("plist");
        m_Printer.PushAttribute("version", "1.0");
        // Write charges each value before printing it, so tags and entities printed after the last
        // charge are not yet measured. Spend(0) measures the finished size once more.
        if (!Write(root, 1) || !Spend(0))
        {
            return false;
        }
        m_Printer.CloseElement();
        // CStrSize counts the terminating null, which is not part of the document.
        text.assign(m_Printer.CStr(), static_cast<std::size_t>(m_Printer.CStrSize() - 1));
        return true;
    }

    const std::string& Error() const { return m_Error; }

private:
    // Counts one object about to be written, which adds about payload bytes to what is written.
    bool Spend(std::size_t payload)
    {
        if (++m_Objects > kMaxExpandedObjects)
        {
            m_Error = TooManyObjectsReason();
            return false;
        }
        // CStrSize is what has been printed so far. Tags and escaped characters can make a value
        // longer than its payload; the surplus shows up in this size at the next call.
        if (static_cast<std::size_t>(m_Printer.CStrSize()) + payload > kMaxExpandedBytes)
        {
            m_Error = TooManyBytesReason();
            return false;
        }
        return true;
    }

    // For text made by this writer, such as numbers and base 64, which holds no null byte that
    // would end c_str early. The compact flags keep the printer from adding line breaks around the
    // content.
    void Leaf(const char* name, const std::string& text)
    {
        m_Printer.OpenElement(name, true);
        m_Printer.PushText(text.c_str());
        m_Printer.CloseElement(true);
    }

    bool Text(const char* name, const std::string& text)
    {
        std::string escaped;
        // Escapes before opening the element, so a refused string leaves no open tag behind. The
        // reason goes straight into m_Error.
        if (!EscapeText(text, escaped, m_Error))
        {
            return false;
        }
        // Compact for a reason: an indent or line break added here would be read back as part of
        // the string.
        m_Printer.OpenElement(name, true);
        m_Printer.PushEscapedText(escaped);
        m_Printer.CloseElement(true);
        return true;
    }

    CPropertyListPrinter m_Printer;
    std::size_t m_Objects = 0;
    std::string m_Error;
};

// Low byte first on any machine: 0x01020304 is stored as 04 03 02 01, the order U32 reads.
void PutU32(std::vector<UInt8>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<UInt8>(value >> shift));
    }
}

void PutU64(std::vector<UInt8>& bytes, std::uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8)
    {
        bytes.push_back(static_cast<UInt8>(value >> shift));
    }
}

// Works in two passes. Flatten numbers the objects, each parent before its children, and collects
// the references between them; Document then writes one record per object, the table of their
// offsets, and the header. An array of two integers becomes objects 0, 1 and 2, with references 1
// and 2 in object 0.
class CBinaryWriter
{
public:
    bool Document(id root, std::vector<UInt8>& bytes)
    {
        if (!Flatten(root, 1))
        {
            return false;
        }
        // Leaves room for the header, which is filled in last because it names the table's
        // position, unknown until the records are written.
        bytes.assign(kBinaryPropertyListHeaderSize, 0);
        std::vector<std::uint32_t> offsets;
        for (const Node& node : m_Nodes)
        {
            // Noted before the record is appended, so it is the position of the record's kind
            // byte.
            offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
            WriteRecord(node, bytes);
        }
        // Offsets have 32 bits, so the records and the four bytes per table entry must stay within
        // that range together.
        if (bytes.size() > UINT32_MAX - 4 * offsets.size())
        {
            m_Error = "property list: too large for the binary form";
            return false;
        }
        const auto tableStart = static_cast<std::uint32_t>(bytes.size());
        for (std::uint32_t offset : offsets)
        {
            PutU32(bytes, offset);
        }
        // The fields follow each other in the order the reader expects: magic at 0, version at 4,
        // object count at 8, root index at 12 and table start at 16, 20 bytes in all.
        std::vector<UInt8> header(kBinaryPropertyListMagic, kBinaryPropertyListMagic + 4);
        PutU32(header, kBinaryPropertyListVersion);
        PutU32(header, static_cast<std::uint32_t>(m_Nodes.size()));
        // The root is object 0, because Flatten numbers it before anything it holds.
        PutU32(header, 0);
        PutU32(header, tableStart);
        std::memcpy(bytes.data(), header.data(), header.size());
        return true;
    }

    const std::string& Error() const { return m_Error; }

private:
    // The value is borrowed from the caller's tree, which must stay alive and unchanged until the
    // records are written. For a dictionary, references alternates key and value.
    struct Node
    {
        id value;
        ValueKind kind;
        std::vector<std::uint32_t> references;
    };

    // Appends value and everything below it to m_Nodes. An object held in two places gets a node
    // at each of them, so the written file has no shared parts.
    bool Flatten(id value, int depth)
    {
        if (depth > kMaxPropertyListDepth)
        {
            m_Error = "property list: nesting deeper than " + std::to_string(kMaxPropertyListDepth) + " levels";
            return false;
        }
        const ValueKind kind = KindOf(value);
        if (kind == ValueKind::Other)
        {
            m_Error = NotAListReason(value);
            return false;
        }
        // Tested before each single push, so equality is enough to keep the count from passing the
        // limit.
        if (m_Nodes.size() == kMaxExpandedObjects)
        {
            m_Error = TooManyObjectsReason();
            return false;
        }
        // The 4 is the object's entry in the offset table. As m_Bytes starts with the header size,
        // the sum is the size of the finished data, and it is checked before any of that is
        // written.
        m_Bytes += RecordSize(value, kind) + 4;
        if (m_Bytes > kMaxExpandedBytes)
        {
            m_Error = TooManyBytesReason();
            return false;
        }
        // The place is remembered and not a reference to the node: the recursive calls push more
        // nodes, and a growing vector may move them all. For the same reason the references are
        // gathered in a local vector and stored at the end.
        const std::size_t index = m_Nodes.size();
        m_Nodes.push_back(Node{value, kind, {}});
        std::vector<std::uint32_t> references;
        if (kind == ValueKind::Array)
        {
            for (id element : static_cast<NSArray*>(value)->Objects())
            {
                // The size now is the number the next Flatten call gives its value, so it must be
                // read before that call.
                references.push_back(static_cast<std::uint32_t>(m_Nodes.size()));
                if (!Flatten(element, depth + 1))
                {
                    return false;
                }
            }
        }
        else if (kind == ValueKind::Dictionary)
        {
            // A root dictionary with the single entry "a": 1 gets references 1 and 2, the key's
            // node and then the value's.
            for (const auto& [key, element] : static_cast<NSDictionary*>(value)->Entries())
            {
                if (!key->isKindOfClass(NSString::class_()))
                {
                    m_Error = "property list: a dictionary key is not a string";
                    return false;
                }
                references.push_back(static_cast<std::uint32_t>(m_Nodes.size()));
                if (!Flatten(key, depth + 1))
                {
                    return false;
                }
                references.push_back(static_cast<std::uint32_t>(m_Nodes.size()));
                if (!Flatten(element, depth + 1))
                {
                    return false;
                }
            }
        }
        m_Nodes[index].references = std::move(references);
        return true;
    }

    // The bytes WriteRecord writes for the value.
    static std::size_t RecordSize(id value, ValueKind kind)
    {
        // Must change together with WriteRecord: one kind byte, then 8 for a number, or a 4-byte
        // count and the contents. A dictionary of two entries takes 1 + 4 + 8 * 2 = 21 bytes.
        switch (kind)
        {
            case ValueKind::Integer:
            case ValueKind::Real:
                return 1 + 8;
            case ValueKind::String:
            case ValueKind::Data:
                return 1 + 4 + PayloadSize(value, kind);
            case ValueKind::Array:
                return 1 + 4 + 4 * static_cast<NSArray*>(value)->Objects().size();
            case ValueKind::Dictionary:
                return 1 + 4 + 8 * static_cast<NSDictionary*>(value)->Entries().size();
            case ValueKind::Boolean:
            case ValueKind::Other:
                break;
        }
        // A boolean is its kind byte and nothing more.
        return 1;
    }

    static void WriteRecord(const Node& node, std::vector<UInt8>& bytes)
    {
        switch (node.kind)
        {
        case ValueKind::Boolean:
            bytes.push_back(static_cast<UInt8>(static_cast<NSNumber*>(node.value)->boolValue()
                                                   ? BinaryPropertyListKind::True
                                                   : BinaryPropertyListKind::False));
            return;
        case ValueKind::Integer:
            bytes.push_back(static_cast<UInt8>(BinaryPropertyListKind::Integer));
            // The cast keeps the bit pattern, so -1 becomes eight bytes of 0xFF, and the reader's
            // cast back restores the sign.
            PutU64(bytes, static_cast<std::uint64_t>(static_cast<NSNumber*>(node.value)->longLongValue()));
            return;
        case ValueKind::Real:
        {
            bytes.push_back(static_cast<UInt8>(BinaryPropertyListKind::Real));
            const double value = static_cast<NSNumber*>(node.value)->doubleValue();
            std::uint64_t bits;
            // Copies the bits, so the double comes back exactly, without a conversion through
            // text.
            std::memcpy(&bits, &value, sizeof(bits));
            PutU64(bytes, bits);
            return;
        }
        case ValueKind::String:
        case ValueKind::Data:
        {
            const bool isString = node.kind == ValueKind::String;
            bytes.push_back(static_cast<UInt8>(isString ? BinaryPropertyListKind::String : BinaryPropertyListKind::Data));
            const UInt8* first;
            std::size_t length;
            if (isString)
            {
                const std::string& text = static_cast<NSString*>(node.value)->Bytes();
                first = reinterpret_cast<const UInt8*>(text.data());
                length = text.size();
            }
            else
            {
                auto* data = static_cast<NSData*>(node.value);
                first = static_cast<const UInt8*>(data->bytes());
                length = data->length();
            }
            // The length comes first, so the bytes may include nulls and need no terminator.
            PutU32(bytes, static_cast<std::uint32_t>(length));
            bytes.insert(bytes.end(), first, first + length);
            return;
        }
        case ValueKind::Array:
        case ValueKind::Dictionary:
        {
            const bool isArray = node.kind == ValueKind::Array;
            bytes.push_back(
                static_cast<UInt8>(isArray ? BinaryPropertyListKind::Array : BinaryPropertyListKind::Dictionary));
            // A dictionary stores its number of entries, half its references, and the reader
            // multiplies by 8 bytes per entry to get back the same extent.
            PutU32(bytes, static_cast<std::uint32_t>(isArray ? node.references.size() : node.references.size() / 2));
            for (std::uint32_t reference : node.references)
            {
                PutU32(bytes, reference);
            }
            return;
        }
        case ValueKind::Other:
            return;
        }
    }

    std::vector<Node> m_Nodes;
    // Starts with the header, which no node accounts for.
    std::size_t m_Bytes = kBinaryPropertyListHeaderSize;
    std::string m_Error;
};

// --- Reading -------------------------------------------------------------------------------------

class CBinaryReader
{
public:
    // The bytes are borrowed and must outlast the reader.
    CBinaryReader(const UInt8* bytes, std::size_t size) : m_Bytes(bytes), m_Size(size) {}

    // Checks the header and the extent of the offset table, then reads from the root, following
    // references. An object that the root does not reach is neither read nor checked.
    CMade Read()
    {
        // Comes before any field is read, because U32 itself does not check its bounds.
        if (m_Size < kBinaryPropertyListHeaderSize)
        {
            return Fail("truncated header (" + std::to_string(m_Size) + " bytes)");
        }
        if (std::memcmp(m_Bytes, kBinaryPropertyListMagic, 4) != 0)
        {
            return Fail("wrong magic");
        }
        if (U32(4) != kBinaryPropertyListVersion)
        {
            return Fail("unknown version " + std::to_string(U32(4)));
        }
        m_Count = U32(8);
        const std::uint32_t root = U32(12);
        m_TableStart = U32(16);
        // The offset table ends the data exactly, so that a count beyond what the data holds is refused
        // before anything is allocated for it.
        if (m_TableStart < kBinaryPropertyListHeaderSize || m_TableStart > m_Size ||
            (m_Size - m_TableStart) / 4 != m_Count || (m_Size - m_TableStart) % 4 != 0)
        {
            return Fail("offset table does not fit the data");
        }
        if (root >= m_Count)
        {
            return Fail("root object " + std::to_string(root) + " out of range");
        }
        // One slot per object in the table; the slots, states and heights share the object's
        // number as their index.
        m_Objects = std::make_unique<CObjectList>(m_Count);
        m_States.assign(m_Count, State::Unread);
        m_Heights.assign(m_Count, 1);
        id object = Object(root, 1);
        if (object == nil)
        {
            return CMade();
        }
        // The slot's reference goes when the reader is destroyed, so the result needs one of its
        // own.
        return CMade(object->retain());
    }

    const std::string& Error() const { return m_Error; }

private:
    enum class State : UInt8
    {
        Unread,
        Reading,
        Read
    };

    // Low byte first. The caller must have made sure that four bytes lie at this position.
    std::uint32_t U32(std::size_t at) const
    {
        return std::uint32_t{m_Bytes[at]} | std::uint32_t{m_Bytes[at + 1]} << 8 |
               std::uint32_t{m_Bytes[at + 2]} << 16 | std::uint32_t{m_Bytes[at + 3]} << 24;
    }

    std::uint64_t U64(std::size_t at) const { return std::uint64_t{U32(at)} | std::uint64_t{U32(at + 4)} << 32; }

    CMade Fail(const std::string& what)
    {
        // Keeps the first reason, which is the most precise one, should an outer call fail after
        // it.
        if (m_Error.empty())
        {
            m_Error = "binary property list: " + what;
        }
        return CMade();
    }

    id FailObject(const std::string& what)
    {
        Fail(what);
        return nil;
    }

    // Borrowed: the list of objects read keeps it.
    id Object(std::uint32_t index, int depth)
    {
        if (index >= m_Count)
        {
            return FailObject("object reference " + std::to_string(index) + " out of range");
        }
        if (m_States[index] == State::Read)
        {
            // An object referred to again is shared, not read again, but it nests as deep below this
            // reference as below its first one: a chain of shared parts must not reach past the limit.
            if (depth + m_Heights[index] - 1 > kMaxPropertyListDepth)
            {
                // An object spanning 3 levels that is met at depth 5 reaches level 5 + 3 - 1 = 7,
                // and that level is what the limit applies to.
                return FailObject("nesting deeper than " + std::to_string(kMaxPropertyListDepth) + " levels");
            }
            return (*m_Objects)[index];
        }
        // The object is still being built further up the call chain, so this reference leads back
        // to one of its own containers. Following it would recurse without end.
        if (m_States[index] == State::Reading)
        {
            return FailObject("cyclic reference to object " + std::to_string(index));
        }
        if (depth > kMaxPropertyListDepth)
        {
            return FailObject("nesting deeper than " + std::to_string(kMaxPropertyListDepth) + " levels");
        }
        // Set before Record runs, so that a reference back to this object from below is
        // recognised. After a failure it stays so, which does no harm because the whole read is
        // given up.
        m_States[index] = State::Reading;
        CMade made = Record(index, depth);
        if (!made)
        {
            return nil;
        }
        m_States[index] = State::Read;
        (*m_Objects)[index] = made.Take();
        return (*m_Objects)[index];
    }

    // An element of the container being read at depth, which nests as deep as its deepest element and
    // one level more.
    id Child(std::uint32_t child, std::uint32_t container, int depth)
    {
        // Must run before the heights are compared: the child's height is final once its own
        // elements have been read.
        id object = Object(child, depth + 1);
        if (object != nil)
        {
            // Heights stay within the depth limit, so they fit a byte.
            m_Heights[container] =
                std::max<UInt8>(m_Heights[container], static_cast<UInt8>(m_Heights[child] + 1));
        }
        return object;
    }

    // Whether length more bytes from at lie before the offset table.
    bool Fits(std::size_t at, std::uint64_t length) const { return at <= m_TableStart && length <= m_TableStart - at; }

    CMade Record(std::uint32_t index, int depth)
    {
        // Object has checked the index against m_Count, and the table holds exactly that many
        // entries, so this read stays in bounds. The multiplication is done in std::size_t to keep
        // it from wrapping at 32 bits where that type is wider.
        const std::size_t at = U32(m_TableStart + 4 * std::size_t{index});
        // A record may lie neither in the header nor in the offset table. One byte is enough for
        // now; each kind checks the rest of its own length.
        if (at < kBinaryPropertyListHeaderSize || !Fits(at, 1))
        {
            return Fail("object " + std::to_string(index) + " outside the data");
        }
        const auto kind = static_cast<BinaryPropertyListKind>(m_Bytes[at]);
        const std::size_t payload = at + 1;
        switch (kind)
        {
        case BinaryPropertyListKind::False:
        case BinaryPropertyListKind::True:
            return CMade(MakeBoolean(kind == BinaryPropertyListKind::True));
        case BinaryPropertyListKind::Integer:
        case BinaryPropertyListKind::Real:
        {
            if (!Fits(payload, 8))
            {
                return Fail("number " + std::to_string(index) + " truncated");
            }
            const std::uint64_t bits = U64(payload);
            if (kind == BinaryPropertyListKind::Integer)
            {
                // Undoes the writer's cast to unsigned, so a set top bit gives a negative number
                // again.
                return CMade(NSNumber::alloc()->initWithLongLong(static_cast<long long>(bits)));
            }
            double value;
            std::memcpy(&value, &bits, sizeof(value));
            return CMade(NSNumber::alloc()->initWithDouble(value));
        }
        case BinaryPropertyListKind::String:
        case BinaryPropertyListKind::Data:
        {
            // The first test has to pass before the length field is read for the second one.
            if (!Fits(payload, 4) || !Fits(payload + 4, U32(payload)))
            {
                return Fail("bytes of object " + std::to_string(index) + " past the end");
            }
            const UInt8* first = m_Bytes + payload + 4;
            const std::uint32_t length = U32(payload);
            if (kind == BinaryPropertyListKind::String)
            {
                // Built with an explicit length, so null bytes inside the text survive.
                return CMade(NSString::Make(std::string(reinterpret_cast<const char*>(first), length)));
            }
            return CMade(NSData::alloc()->initWithBytes_length(first, length));
        }
        case BinaryPropertyListKind::Array:
        case BinaryPropertyListKind::Dictionary:
        {
            const bool isArray = kind == BinaryPropertyListKind::Array;
            // The count is 0 if its own four bytes do not fit, which keeps U32 from reading them;
            // the test below then fails for the same cause. In 64 bits the largest count times 8
            // cannot overflow.
            const std::uint64_t count = Fits(payload, 4) ? U32(payload) : 0;
            const std::uint64_t referenceBytes = count * (isArray ? 4 : 8);
            if (!Fits(payload, 4) || !Fits(payload + 4, referenceBytes))
            {
                return Fail("references of object " + std::to_string(index) + " past the end");
            }
            const std::size_t references = payload + 4;
            if (isArray)
            {
                // The elements are borrowed from m_Objects, so an early return has nothing to
                // release.
                std::vector<id> elements;
                // The references were checked to lie in the data, so the count cannot ask for more
                // room than the data's size justifies.
                elements.reserve(count);
                for (std::uint64_t i = 0; i < count; ++i)
                {
                    id element = Child(U32(references + 4 * i), index, depth);
                    if (element == nil)
                    {
                        return CMade();
                    }
                    elements.push_back(element);
                }
                return CMade(MakeArray(elements));
            }
            // Held in a CMade, so that the returns below release a half-filled dictionary.
            CMade dictionary(NSMutableDictionary::alloc()->init());
            for (std::uint64_t i = 0; i < count; ++i)
            {
                // Each entry takes 8 bytes, the key's reference at 8 * i and the value's 4 bytes
                // later.
                id key = Child(U32(references + 8 * i), index, depth);
                if (key == nil)
                {
                    return CMade();
                }
                if (!key->isKindOfClass(NSString::class_()))
                {
                    return Fail("a key of object " + std::to_string(index) + " is not a string");
                }
                id value = Child(U32(references + 8 * i + 4), index, depth);
                if (value == nil)
                {
                    return CMade();
                }
                // A key that comes twice is not refused: the later value replaces the earlier one
                // at the first one's place.
                static_cast<NSMutableDictionary*>(dictionary.Get())->setObject_forKey(value, key);
            }
            return dictionary;
        }
        }
        // The kind byte comes from the data and may match no enumerator, in which case the switch
        // falls through to here.
        return Fail("object " + std::to_string(index) + " of unknown kind " + std::to_string(m_Bytes[at]));
    }

    const UInt8* m_Bytes;
    std::size_t m_Size;
    std::uint32_t m_Count = 0;
    std::size_t m_TableStart = 0;
    // Owns every object read until the reader goes, which is what lets Object and Child return
    // borrowed pointers.
    std::unique_ptr<CObjectList> m_Objects;
    std::vector<State> m_States;
    // For each object read, the levels it spans, itself included (1 for anything but a container).
    std::vector<UInt8> m_Heights;
    std::string m_Error;
};

int Base64Value(char c)
{
    // strchr also finds the terminating null, so without the test a zero character would count as
    // digit 64.
    const char* found = c != 0 ? std::strchr(kBase64Digits, c) : nullptr;
    return found != nullptr ? static_cast<int>(found - kBase64Digits) : -1;
}

// Appends to bytes, which on failure may already hold part of the data.
bool DecodeBase64(const char* text, std::vector<UInt8>& bytes)
{
    std::uint32_t group = 0;
    int digits = 0;
    bool ended = false;
    for (const char* c = text; *c != 0; ++c)
    {
        // Data in an XML list is often broken over indented lines, so white space may stand
        // anywhere, even within a group.
        if (*c == ' ' || *c == '\t' || *c == '\n' || *c == '\r')
        {
            continue;
        }
        if (*c == '=')
        {
            // Padding adds no bits; it marks the end, after which another digit is refused.
            ended = true;
            continue;
        }
        const int value = Base64Value(*c);
        if (value < 0 || ended)
        {
            return false;
        }
        // Collects six bits per digit, so four digits fill the 24 bits of three bytes.
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (++digits == 4)
        {
            bytes.push_back(static_cast<UInt8>(group >> 16));
            bytes.push_back(static_cast<UInt8>(group >> 8));
            bytes.push_back(static_cast<UInt8>(group));
            group = 0;
            digits = 0;
        }
    }
    // A single digit left over carries six bits, too few for a byte.
    if (digits == 1)
    {
        return false;
    }
    if (digits >= 2)
    {
        // Moves the digits to where a full group would have them. For "TQ==" the group is 19 * 64
        // + 16 = 0x4D0, shifted by 12 to 0x4D0000, whose top byte is the 0x4D that was encoded.
        group <<= 6 * (4 - digits);
        bytes.push_back(static_cast<UInt8>(group >> 16));
        if (digits == 3)
        {
            bytes.push_back(static_cast<UInt8>(group >> 8));
        }
    }
    return true;
}

// Accepts null, which an element without text gives, and returns an empty string for it. For "
// 42\n" the first and last kept places are 1 and 2, so 2 + 1 - 1 = 2 characters remain.
std::string Trimmed(const char* text)
{
    std::string value(text != nullptr ? text : "");
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        return std::string();
    }
    return value.substr(first, value.find_last_not_of(" \t\r\n") + 1 - first);
}

// Parses the whole text into a tinyxml2 document and then builds the objects recursively, each
// call of Value returning one owned object or an empty CMade.
class CXMLReader
{
public:
    CMade Read(const char* text, std::size_t length)
    {
        // Owns all elements and their texts, which go when Read returns; names, numbers and
        // messages therefore have to be copied out of it.
        tinyxml2::XMLDocument document;
        if (document.Parse(text, length) != tinyxml2::XML_SUCCESS)
        {
            return Fail(std::string("not well-formed XML (") + document.ErrorStr() + ")");
        }
        const tinyxml2::XMLElement* plist = document.RootElement();
        if (plist == nullptr || std::strcmp(plist->Name(), "plist") != 0)
        {
            return Fail("the document is not a property list");
        }
        const tinyxml2::XMLElement* root = plist->FirstChildElement();
        // Child elements are counted here, so comments beside the object do not matter.
        if (root == nullptr || root->NextSiblingElement() != nullptr)
        {
            return Fail("a property list holds exactly one object");
        }
        return Value(root, 1);
    }

    const std::string& Error() const { return m_Error; }

private:
    CMade Fail(const std::string& what)
    {
        if (m_Error.empty())
        {
            m_Error = "XML property list: " + what;
        }
        return CMade();
    }

    // The depth limit bounds the recursion of this function as well as the nesting of the result.
    CMade Value(const tinyxml2::XMLElement* element, int depth)
    {
        if (depth > kMaxPropertyListDepth)
        {
            return Fail("nesting deeper than " + std::to_string(kMaxPropertyListDepth) + " levels");
        }
        const std::string name = element->Name();
        const int line = element->GetLineNum();
        if (name == "true" || name == "false")
        {
            return CMade(MakeBoolean(name == "true"));
        }
        if (name == "string")
        {
            const char* text = element->GetText();
            // GetText gives null for an element without text, so an empty string element becomes
            // an empty string and not a failure.
            return CMade(NSString::Make(text != nullptr ? text : ""));
        }
        if (name == "integer")
        {
            // from_chars does not skip leading white space, so it is removed first.
            const std::string text = Trimmed(element->GetText());
            long long value = 0;
            const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
            // All of the text has to be used: "12x" yields 12 but stops before the x and is
            // refused, as is a number too large for long long.
            if (text.empty() || read.ec != std::errc() || read.ptr != text.data() + text.size())
            {
                return Fail("line " + std::to_string(line) + ": \"" + text + "\" is not an integer");
            }
            return CMade(NSNumber::alloc()->initWithLongLong(value));
        }
        if (name == "real")
        {
            const std::string text = Trimmed(element->GetText());
            double value = 0;
            // Reads with a point as the decimal sign whatever the locale, which matches what the
            // writer's to_chars produces.
            const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || read.ec != std::errc() || read.ptr != text.data() + text.size())
            {
                return Fail("line " + std::to_string(line) + ": \"" + text + "\" is not a number");
            }
            return CMade(NSNumber::alloc()->initWithDouble(value));
        }
        if (name == "data")
        {
            std::vector<UInt8> bytes;
            if (!DecodeBase64(element->GetText() != nullptr ? element->GetText() : "", bytes))
            {
                return Fail("line " + std::to_string(line) + ": data that is not base 64");
            }
            return CMade(NSData::alloc()->initWithBytes_length(bytes.data(), bytes.size()));
        }
        if (name == "array")
        {
            // Keeps the reference to each finished element, so that a failure in a later one
            // releases them all.
            std::vector<CMade> elements;
            for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
                 child = child->NextSiblingElement())
            {
                CMade made = Value(child, depth + 1);
                if (!made)
                {
                    return CMade();
                }
                elements.push_back(std::move(made));
            }
            // The array is made from plain pointers while elements still holds its references;
            // those are dropped afterwards, when the function returns.
            std::vector<id> objects;
            for (const CMade& made : elements)
            {
                objects.push_back(made.Get());
            }
            return CMade(MakeArray(objects));
        }
        if (name == "dict")
        {
            CMade dictionary(NSMutableDictionary::alloc()->init());
            // Each round uses up two siblings, a key and its value: the body moves child on to the
            // value, and the loop's step then goes to the next key.
            for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
                 child = child->NextSiblingElement())
            {
                // Also catches two values in a row, since the second stands where a key is
                // expected.
                if (std::strcmp(child->Name(), "key") != 0)
                {
                    return Fail("line " + std::to_string(child->GetLineNum()) + ": <" + child->Name() +
                                "> where a <key> belongs");
                }
                const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
                if (valueElement == nullptr)
                {
                    return Fail("line " + std::to_string(child->GetLineNum()) + ": a key without a value");
                }
                CMade key(NSString::Make(child->GetText() != nullptr ? child->GetText() : ""));
                CMade value = Value(valueElement, depth + 1);
                if (!value)
                {
                    return CMade();
                }
                // The dictionary copies the key and retains the value, so both local references
                // can go at the end of the round. A repeated key replaces the earlier value.
                static_cast<NSMutableDictionary*>(dictionary.Get())->setObject_forKey(value.Get(), key.Get());
                child = valueElement;
            }
            return dictionary;
        }
        return Fail("line " + std::to_string(line) + ": unknown element <" + name + ">");
    }

    std::string m_Error;
};

bool IsBinary(const UInt8* bytes, std::size_t length)
{
    return length >= 4 && std::memcmp(bytes, kBinaryPropertyListMagic, 4) == 0;
}

CMade Parse(const UInt8* bytes, std::size_t length, CFPropertyListFormat* format, std::string& reason)
{
    // Comes first because an empty data object has a null byte pointer, which must not reach
    // memcmp or the XML parser.
    if (length == 0)
    {
        reason = "property list: no data";
        return CMade();
    }
    // Everything that lacks the magic is taken for XML, so unknown data is reported with the XML
    // reader's reason.
    if (IsBinary(bytes, length))
    {
        CBinaryReader reader(bytes, length);
        CMade list = reader.Read();
        reason = reader.Error();
        // The format is stored after a successful read only, leaving the caller's variable
        // untouched on failure.
        if (list && format != nullptr)
        {
            *format = kCFPropertyListBinaryFormat_v1_0;
        }
        return list;
    }
    CXMLReader reader;
    CMade list = reader.Read(reinterpret_cast<const char*>(bytes), length);
    reason = reader.Error();
    if (list && format != nullptr)
    {
        *format = kCFPropertyListXMLFormat_v1_0;
    }
    return list;
}

// On failure bytes may hold a partial result; callers use it just when this returns true.
bool Serialize(CFPropertyListRef propertyList, CFPropertyListFormat format, std::vector<UInt8>& bytes,
               std::string& reason)
{
    if (propertyList == nullptr)
    {
        reason = "property list: none given";
        return false;
    }
    const id root = ObjectOfReference(propertyList);
    if (format == kCFPropertyListXMLFormat_v1_0)
    {
        CXMLWriter writer;
        std::string text;
        if (!writer.Document(root, text))
        {
            reason = writer.Error();
            return false;
        }
        bytes.assign(text.begin(), text.end());
        return true;
    }
    if (format == kCFPropertyListBinaryFormat_v1_0)
    {
        CBinaryWriter writer;
        if (!writer.Document(root, bytes))
        {
            reason = writer.Error();
            return false;
        }
        return true;
    }
    reason = "property list: format " + std::to_string(format) + " cannot be written";
    return false;
}

// The string carries one reference, which the caller has to release.
void ReportString(CFStringRef* errorString, const std::string& reason)
{
    if (errorString != nullptr)
    {
        *errorString = NSString::Make(reason);
    }
}

} // namespace

// The allocator and the options are ignored. The caller owns the returned object.
CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef data, CFOptionFlags,
                                               CFPropertyListFormat* format, CFErrorRef* error)
{
    if (data == nullptr)
    {
        ReportError(error, "property list: no data");
        return nullptr;
    }
    std::string reason;
    CMade list = Parse(CFDataGetBytePtr(data), static_cast<std::size_t>(CFDataGetLength(data)), format, reason);
    if (!list)
    {
        ReportError(error, reason);
    }
    // After a failure the list is empty, so Take gives nil and the caller gets null.
    return list.Take();
}

CFDataRef CFPropertyListCreateData(CFAllocatorRef, CFPropertyListRef propertyList, CFPropertyListFormat format,
                                   CFOptionFlags, CFErrorRef* error)
{
    std::vector<UInt8> bytes;
    std::string reason;
    if (!Serialize(propertyList, format, bytes, reason))
    {
        ReportError(error, reason);
        return nullptr;
    }
    return CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()));
}

CFIndex CFPropertyListWriteToStream(CFPropertyListRef propertyList, CFWriteStreamRef stream,
                                    CFPropertyListFormat format, CFStringRef* errorString)
{
    std::vector<UInt8> bytes;
    std::string reason;
    // Checked before anything is serialized, so a closed stream costs no work.
    if (stream == nullptr || CFWriteStreamGetStatus(stream) != kCFStreamStatusOpen)
    {
        ReportString(errorString, "property list: the stream is not open");
        return 0;
    }
    // The whole list is turned into bytes before the first write, so one that cannot be written
    // leaves the stream as it was.
    if (!Serialize(propertyList, format, bytes, reason))
    {
        ReportString(errorString, reason);
        return 0;
    }
    const CFIndex written = CFWriteStreamWrite(stream, bytes.data(), static_cast<CFIndex>(bytes.size()));
    if (written != static_cast<CFIndex>(bytes.size()))
    {
        ReportString(errorString, "property list: the stream took no bytes");
        return 0;
    }
    return written;
}

CFPropertyListRef CFPropertyListCreateFromStream(CFAllocatorRef, CFReadStreamRef stream, CFIndex streamLength,
                                                 CFOptionFlags, CFPropertyListFormat* format,
                                                 CFStringRef* errorString)
{
    const CFStreamStatus status = CFReadStreamGetStatus(stream);
    if (stream == nullptr || (status != kCFStreamStatusOpen && status != kCFStreamStatusAtEnd) || streamLength < 0)
    {
        ReportString(errorString, "property list: the stream is not open");
        return nullptr;
    }
    std::vector<UInt8> bytes;
    UInt8 buffer[4096];
    // A streamLength of 0 means to read until the stream ends.
    while (streamLength == 0 || static_cast<CFIndex>(bytes.size()) < streamLength)
    {
        // Asks for no more than is left, so bytes after the list stay in the stream: a length of
        // 5000 is read as 4096 and then at most 904. A read may return fewer, and the next round
        // asks for the rest.
        const CFIndex wanted =
            streamLength == 0 ? CFIndex{sizeof(buffer)}
                              : std::min<CFIndex>(sizeof(buffer), streamLength - static_cast<CFIndex>(bytes.size()));
        const CFIndex read = CFReadStreamRead(stream, buffer, wanted);
        if (read <= 0)
        {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + read);
    }
    std::string reason;
    // A stream that ends before streamLength is not an error in itself; the parser decides whether
    // the bytes it gave form a list.
    CMade list = Parse(bytes.data(), bytes.size(), format, reason);
    if (!list)
    {
        ReportString(errorString, reason);
    }
    return list.Take();
}

} // namespace MvPlatform
