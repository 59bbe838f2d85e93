#pragma once

// Reads a type-tagged polymorphic member (written by CTypeSerializer) into a slot that holds a
// pointer to I. A stored class equal to the held object's class is read into that same object;
// another class is created through the objects factory under I's interface identifier and read
// into. The object the slot held before is never deleted here: its owner decides. I must be a
// type-serializable interface with a run-time type binding; it may be const-qualified, for slots of
// objects the framework otherwise only reads.
//
// A reader either fills the caller's slot or a slot of its own (default construction). A copy of a
// reader that uses its own slot uses the copy's own slot, so that vectors of readers can be resized.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/IReadDataStream.h"

#include <cstring>
#include <memory>
#include <type_traits>

namespace Morvane::Serialization
{

template <class I>
class TRuntimeDeSerializer : public virtual IDeSerialize
{
public:
    // A reader of its own slot, empty.
    TRuntimeDeSerializer() : m_Object(nullptr), m_Target(&m_Object), m_OnCreate(nullptr) {}
    // A reader of the caller's slot; a null slot makes every read fail. The command is not owned; it
    // runs on every object the reader creates, before the object's content is read.
    explicit TRuntimeDeSerializer(I** target, Core::TIArgCommand<I*>* onCreate = nullptr)
        : m_Object(nullptr), m_Target(target), m_OnCreate(onCreate)
    {
    }
    TRuntimeDeSerializer(const TRuntimeDeSerializer& other)
        : m_Object(other.m_Object), m_Target(other.UsesOwnSlot() ? &m_Object : other.m_Target),
          m_OnCreate(other.m_OnCreate)
    {
    }
    TRuntimeDeSerializer& operator=(const TRuntimeDeSerializer& other)
    {
        m_Object = other.m_Object;
        m_Target = other.UsesOwnSlot() ? &m_Object : other.m_Target;
        m_OnCreate = other.m_OnCreate;
        return *this;
    }

    // The object in the slot (the read result), or null.
    I* GetObject() const { return m_Target != nullptr ? *m_Target : nullptr; }
    // Primes the slot with the object a stored member of the same class is read into.
    void SetObject(I* object)
    {
        if (m_Target != nullptr)
        {
            *m_Target = object;
        }
    }
    void SetOnCreate(Core::TIArgCommand<I*>* onCreate) { m_OnCreate = onCreate; }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        if (m_Target == nullptr)
        {
            return false;
        }
        bool isNull = false;
        const bool hasIsNull = stream.ReadBool(CTypeSerializer::kIsNullName, isNull);
        if (hasIsNull && isNull)
        {
            *m_Target = nullptr;
            return true;
        }
        if (!hasIsNull && !stream.IsIncremental())
        {
            return false;
        }
        I* target = *m_Target;
        char* typeText = nullptr;
        if (!stream.ReadString(CTypeSerializer::kTypeName, typeText))
        {
            // An incremental stream without "type" applies its content to the current object.
            return stream.IsIncremental() && target != nullptr &&
                   ReadContent(stream, target->GetClassId(), *target);
        }
        const std::unique_ptr<char[]> type(typeText);
        const char* targetClass = target != nullptr ? target->GetClassId() : nullptr;
        if (targetClass != nullptr && std::strcmp(targetClass, type.get()) == 0)
        {
            return ReadContent(stream, type.get(), *target);
        }
        I* created = static_cast<I*>(Runtime::CreateObject(
            type.get(), Runtime::TTypeInfo<std::remove_const_t<I>>::GetInstance().GetGUID()));
        if (created == nullptr)
        {
            *m_Target = nullptr;
            return false;
        }
        if (m_OnCreate != nullptr)
        {
            m_OnCreate->Execute(created);
        }
        if (!ReadContent(stream, type.get(), *created))
        {
            delete created;
            *m_Target = nullptr;
            return false;
        }
        *m_Target = created;
        return true;
    }

private:
    bool UsesOwnSlot() const { return m_Target == &m_Object; }

    static bool ReadContent(const IReadDataStream& stream, const char* classId, I& object)
    {
        // A slot of const I still holds an object that was created writable (by the factory, a clone
        // or its owner), and reading into it is a write: the constness goes where it is read.
        IDeSerialize& content = const_cast<std::remove_const_t<I>&>(object);
        if (classId != nullptr)
        {
            Core::CCharString key;
            CTypeSerializer::MakeContentKey(classId, key);
            if (stream.ReadObject(key, content))
            {
                return true;
            }
        }
        return stream.ReadObject(CTypeSerializer::kContentName, content);
    }

    I* m_Object;
    I** m_Target;
    Core::TIArgCommand<I*>* m_OnCreate;
};

} // namespace Morvane::Serialization
