#pragma once

// The host context handed to a plug-in's initialize: it answers IHostApplication and FUnknown for
// itself, names the host, and creates the two objects plug-ins ask a host for, IMessage and
// IAttributeList (asked for by their interface ids as class ids). A host derives from it to give its
// own name. The host application belongs to whoever made it: addRef and release only count, and the
// owner deletes it once the plug-ins it was given to are terminated. Messages and attribute lists are
// created with one reference and deleted by their last release.

#include "Platform/VST3/VST3Interfaces.h"

#include <atomic>
#include <string>
#include <vector>

namespace MvPlatform
{

class HostApplication : public IHostApplication
{
public:
    static constexpr const char* kDefaultName = "MvPlatform VST3 Host";

    HostApplication() = default;
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;
    virtual ~HostApplication() = default;

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;

    // kDefaultName, at most 127 units and a zero.
    tresult getName(String128 name) override;
    // kNoInterface (and null) for any class but IMessage and IAttributeList, or an interface they
    // do not answer.
    tresult createInstance(TUID cid, TUID iid, void** object) override;

private:
    std::atomic<uint32> m_References{1};
};

// A list of named values of four kinds; setting a name again replaces its value, whatever its kind.
// Reading a name of another kind answers kResultFalse.
class HostAttributeList final : public IAttributeList
{
public:
    HostAttributeList() = default;

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;

    tresult setInt(AttrID id, int64 value) override;
    tresult getInt(AttrID id, int64& value) override;
    tresult setFloat(AttrID id, double value) override;
    tresult getFloat(AttrID id, double& value) override;
    tresult setString(AttrID id, const TChar* string) override;
    // Copies at most sizeInBytes / 2 − 1 units and a zero; kInvalidArgument without room for the zero.
    tresult getString(AttrID id, TChar* string, uint32 sizeInBytes) override;
    tresult setBinary(AttrID id, const void* data, uint32 sizeInBytes) override;
    // The data stays the list's, valid until the name is set again or the list goes.
    tresult getBinary(AttrID id, const void*& data, uint32& sizeInBytes) override;

private:
    enum class Kind
    {
        Int,
        Float,
        String,
        Binary
    };
    struct Attribute
    {
        std::string id;
        Kind kind = Kind::Int;
        int64 integer = 0;
        double number = 0.0;
        std::u16string text;
        std::vector<char> bytes;
    };

    ~HostAttributeList() = default;
    // The attribute of that name, made empty of that kind when set is true; null for a null id.
    Attribute* Find(AttrID id, Kind kind, bool set);

    std::atomic<uint32> m_References{1};
    std::vector<Attribute> m_Attributes;
};

// A message between a component and its controller: an id and an attribute list of its own.
class HostMessage final : public IMessage
{
public:
    HostMessage();

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;

    // "" until set.
    FIDString getMessageID() override { return m_Id.c_str(); }
    // Null clears the id.
    void setMessageID(FIDString id) override { m_Id = id != nullptr ? id : ""; }
    // The message's own list, without a new reference.
    IAttributeList* getAttributes() override { return m_Attributes; }

private:
    ~HostMessage();

    std::atomic<uint32> m_References{1};
    std::string m_Id;
    HostAttributeList* m_Attributes;
};

} // namespace MvPlatform
