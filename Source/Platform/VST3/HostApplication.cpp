/*
 * Answers a plug-in's requests to its host: the host's name, and new messages or attribute lists.
 * createInstance makes the object, asks it for the wanted interface and passes the resulting
 * reference to the caller. Each HostMessage holds one HostAttributeList, whose typed setters and
 * getters all reach their entry through Find. The three queryInterface methods share AnswerOne,
 * but release differs: messages and lists delete themselves at 0, the host application does not.
 */
#include "Platform/VST3/HostApplication.h"

#include "Platform/VST3/UTF16.h"

#include <algorithm>
#include <cstring>

namespace MvPlatform
{

namespace
{

// Shared queryInterface for a class with one interface besides FUnknown. Callers name Face
// explicitly, so their this pointer is converted to Face* before it is stored through the untyped
// object pointer, which is the address the plug-in will use. A successful answer carries a new
// reference that the plug-in must release.
template <class Face>
tresult AnswerOne(Face* face, const TUID iid, void** object)
{
    if (object == nullptr)
    {
        return kInvalidArgument;
    }
    if (IidEqual(iid, Face::iid) || IidEqual(iid, FUnknown::iid))
    {
        face->addRef();
        *object = face;
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

} // namespace

tresult HostApplication::queryInterface(const TUID iid, void** object)
{
    return AnswerOne<IHostApplication>(this, iid, object);
}

uint32 HostApplication::addRef()
{
    return m_References.fetch_add(1) + 1;
}

uint32 HostApplication::release()
{
    // The owner deletes the host application; a plug-in's last release only counts.
    return m_References.fetch_sub(1) - 1;
}

tresult HostApplication::getName(String128 name)
{
    if (name == nullptr)
    {
        return kInvalidArgument;
    }
    // 128 is the whole buffer in UTF-16 units, the closing zero included.
    ConvertUTF8ToUTF16(kDefaultName, name, 128);
    return kResultOk;
}

tresult HostApplication::createInstance(TUID cid, TUID iid, void** object)
{
    if (object == nullptr)
    {
        return kInvalidArgument;
    }
    *object = nullptr;
    FUnknown* made = nullptr;
    if (IidEqual(cid, IMessage::iid))
    {
        made = new HostMessage;
    }
    else if (IidEqual(cid, IAttributeList::iid))
    {
        made = new HostAttributeList;
    }
    else
    {
        return kNoInterface;
    }
    // The new object starts with one reference, held here. If the interface is answered, the count
    // goes from 1 to 2 and the release below leaves 1 for the caller. If it is refused, that
    // release takes the count from 1 to 0 and deletes the object, so nothing leaks and object
    // stays null.
    const tresult result = made->queryInterface(iid, object);
    made->release();
    return result;
}

tresult HostAttributeList::queryInterface(const TUID iid, void** object)
{
    return AnswerOne<IAttributeList>(this, iid, object);
}

uint32 HostAttributeList::addRef()
{
    return m_References.fetch_add(1) + 1;
}

uint32 HostAttributeList::release()
{
    // The count comes from the subtraction itself, not from a second read: once this reference is
    // gone, another thread may delete the object.
    const uint32 count = m_References.fetch_sub(1) - 1;
    if (count == 0)
    {
        delete this;
    }
    return count;
}

// With set false, a missing name and a name of another kind both give null, which the getters turn
// into kResultFalse. With set true, the entry is found or appended, then reset, so a name set as
// Int and later as String keeps no old integer and there is one entry per name. The pointer leads
// into m_Attributes and may dangle once another name is added, so callers use it at once.
HostAttributeList::Attribute* HostAttributeList::Find(AttrID id, Kind kind, bool set)
{
    if (id == nullptr)
    {
        return nullptr;
    }
    // The stored id is a std::string, so names are compared by their characters and not by
    // pointer.
    auto found = std::find_if(m_Attributes.begin(), m_Attributes.end(),
                              [id](const Attribute& attribute) { return attribute.id == id; });
    if (!set)
    {
        return found != m_Attributes.end() && found->kind == kind ? &*found : nullptr;
    }
    if (found == m_Attributes.end())
    {
        m_Attributes.emplace_back();
        // Appending may move the vector's storage, which makes the earlier iterator invalid.
        found = m_Attributes.end() - 1;
    }
    *found = Attribute{};
    found->id = id;
    found->kind = kind;
    return &*found;
}

tresult HostAttributeList::setInt(AttrID id, int64 value)
{
    Attribute* attribute = Find(id, Kind::Int, true);
    if (attribute == nullptr)
    {
        return kInvalidArgument;
    }
    attribute->integer = value;
    return kResultOk;
}

tresult HostAttributeList::getInt(AttrID id, int64& value)
{
    const Attribute* attribute = Find(id, Kind::Int, false);
    if (attribute == nullptr)
    {
        return kResultFalse;
    }
    value = attribute->integer;
    return kResultOk;
}

tresult HostAttributeList::setFloat(AttrID id, double value)
{
    Attribute* attribute = Find(id, Kind::Float, true);
    if (attribute == nullptr)
    {
        return kInvalidArgument;
    }
    attribute->number = value;
    return kResultOk;
}

tresult HostAttributeList::getFloat(AttrID id, double& value)
{
    const Attribute* attribute = Find(id, Kind::Float, false);
    if (attribute == nullptr)
    {
        return kResultFalse;
    }
    value = attribute->number;
    return kResultOk;
}

tresult HostAttributeList::setString(AttrID id, const TChar* string)
{
    Attribute* attribute = Find(id, Kind::String, true);
    if (attribute == nullptr)
    {
        return kInvalidArgument;
    }
    // A null string is stored as empty text, so a later getString succeeds and gives just the
    // zero.
    attribute->text = string != nullptr ? std::u16string(string) : std::u16string();
    return kResultOk;
}

tresult HostAttributeList::getString(AttrID id, TChar* string, uint32 sizeInBytes)
{
    const Attribute* attribute = Find(id, Kind::String, false);
    if (attribute == nullptr)
    {
        return kResultFalse;
    }
    // The size is in bytes but the text is in 2-byte units: 10 bytes give room for 5, so at most 4
    // units and the zero are copied, and longer text is cut. With 1 byte the room is 0 and the
    // call is refused, which also keeps room - 1 from wrapping around.
    const size_t room = sizeInBytes / sizeof(TChar);
    if (string == nullptr || room == 0)
    {
        return kInvalidArgument;
    }
    const size_t count = std::min(attribute->text.size(), room - 1);
    std::copy_n(attribute->text.data(), count, string);
    string[count] = 0;
    return kResultOk;
}

tresult HostAttributeList::setBinary(AttrID id, const void* data, uint32 sizeInBytes)
{
    // Checked before Find, since Find would already have wiped the value stored under this name.
    // Null with size 0 is accepted and stores an empty block.
    if (data == nullptr && sizeInBytes > 0)
    {
        return kInvalidArgument;
    }
    Attribute* attribute = Find(id, Kind::Binary, true);
    if (attribute == nullptr)
    {
        return kInvalidArgument;
    }
    const char* bytes = static_cast<const char*>(data);
    attribute->bytes.assign(bytes, bytes + sizeInBytes);
    return kResultOk;
}

tresult HostAttributeList::getBinary(AttrID id, const void*& data, uint32& sizeInBytes)
{
    const Attribute* attribute = Find(id, Kind::Binary, false);
    if (attribute == nullptr)
    {
        return kResultFalse;
    }
    data = attribute->bytes.data();
    sizeInBytes = static_cast<uint32>(attribute->bytes.size());
    return kResultOk;
}

HostMessage::HostMessage() : m_Attributes(new HostAttributeList) {}

HostMessage::~HostMessage()
{
    // Drops the message's own reference; a list that a plug-in has also referenced outlives the
    // message.
    m_Attributes->release();
}

tresult HostMessage::queryInterface(const TUID iid, void** object)
{
    return AnswerOne<IMessage>(this, iid, object);
}

uint32 HostMessage::addRef()
{
    return m_References.fetch_add(1) + 1;
}

uint32 HostMessage::release()
{
    const uint32 count = m_References.fetch_sub(1) - 1;
    if (count == 0)
    {
        delete this;
    }
    return count;
}

} // namespace MvPlatform
