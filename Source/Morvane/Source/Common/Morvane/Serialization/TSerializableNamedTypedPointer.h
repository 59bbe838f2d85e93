#pragma once

// A named value whose value is a polymorphic member (a function, a custom property value) written
// type-tagged. The object and the command run on every object the reader creates are held in
// reference-counted holders that copies share, so that lists of these wrappers can be copied and
// resized freely. Single-thread use.

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/RefCountItem.h"
#include "Morvane/Core/RefCountItemPtr.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"
#include "Morvane/Serialization/TSerializableNamedValue.h"

namespace Morvane::Serialization
{

template <class I>
class TSerializableNamedTypedPointer : public virtual ISerializable
{
public:
    using Command = Core::TIArgCommand<I*>;

    // An empty name and two holders of null.
    TSerializableNamedTypedPointer()
    {
        SetValue(nullptr);
        SetOnCreate(nullptr);
    }
    // Copies share both holders.
    TSerializableNamedTypedPointer(const TSerializableNamedTypedPointer&) = default;
    TSerializableNamedTypedPointer& operator=(const TSerializableNamedTypedPointer&) = default;
    ~TSerializableNamedTypedPointer() override
    {
        m_OnCreate.Set(nullptr);
        m_Value.Set(nullptr);
    }

    I* GetValue() const { return m_Value->Get(); }
    // Takes ownership of the object: a new holder replaces the old one (released, and with it the
    // old object once no copy shares it). The object already held changes nothing.
    void SetValue(I* object)
    {
        if (m_Value.Get() == nullptr || m_Value->Get() != object)
        {
            Adopt(m_Value, object);
        }
    }
    Command* GetOnCreate() const { return m_OnCreate->Get(); }
    // Takes ownership of the command, with the rule of SetValue.
    void SetOnCreate(Command* command)
    {
        if (m_OnCreate.Get() == nullptr || m_OnCreate->Get() != command)
        {
            Adopt(m_OnCreate, command);
        }
    }

    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool name = stream.WriteString(kNamedValueName, m_Name);
        const CTypeSerializer value(GetValue());
        const bool member = stream.WriteObject(kNamedValueValue, value);
        return name && member;
    }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool name = ReadNamedValueName(stream, m_Name);
        I* target = GetValue();
        TRuntimeDeSerializer<I> reader(&target, GetOnCreate());
        const bool member = stream.ReadObject(kNamedValueValue, reader);
        if (!member && !stream.IsIncremental())
        {
            target = nullptr;
        }
        SetValue(target);
        return (name && member) || stream.IsIncremental();
    }

    Core::CCharString m_Name;
    Core::RefCountItemPtr<I*> m_Value;
    Core::RefCountItemPtr<Command*> m_OnCreate;

private:
    template <class T>
    static void Adopt(Core::RefCountItemPtr<T*>& holder, T* object)
    {
        auto* item = new Core::RefCountItem<T*, Core::OwnedPtr<T>>(object);
        holder.Set(item);
        // The handle holds its own reference now; drop the creator's.
        item->Release();
    }
};

} // namespace Morvane::Serialization
