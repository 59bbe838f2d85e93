/*
 * Lets a test observe what a capture object does with the values it is given: whether it clones
 * them, deletes them or keeps them. Evidence comes through shared counters, through a flag owned
 * by the test, or through the stored number, which tells one object from another. The functions
 * use both counters and flag, the constant only the flag, and the property value only the
 * counters.
 */
#pragma once

#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IConstant.h"
#include "Morvane/Math/IFunction.h"

#include <cstring>

// Value objects for capture-object tests: functions, a constant and property values that count their
// clones and deletions in process-wide counters (reset them at the start of a test), and property
// values whose equality test or clone misbehaves on purpose.

namespace CaptureTest
{

// One set of counters serves the functions and the property values together, so a test that mixes
// them sees the sum. The counters are plain integers without locking, so use them from one thread
// at a time.
struct Counts
{
    static inline int s_Clones = 0;
    static inline int s_Deletes = 0;
    static void Reset() { s_Clones = s_Deletes = 0; }
};

class CCountingFunction : public Morvane::Math::IFunction
{
public:
    // The flag belongs to the caller and is written in the destructor, so it must outlive the
    // object.
    explicit CCountingFunction(double value, bool* deleted = nullptr) : m_Value(value), m_Deleted(deleted) {}
    ~CCountingFunction() override
    {
        ++Counts::s_Deletes;
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }
    double GetValue(double) const override { return m_Value; }
    IFunction* Clone() const override
    {
        ++Counts::s_Clones;
        // The clone gets no flag: the test's flag reports the deletion of the original only, while
        // the counter includes clones too.
        return new CCountingFunction(m_Value);
    }
    const char* GetClassId() const override { return "{CountingFunction}"; }
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    // Reports success without reading anything, so the value stays as it was.
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }

    double m_Value;
    bool* m_Deleted;
};

class CCountingBinaryFunction : public Morvane::Math::IBinaryFunction
{
public:
    explicit CCountingBinaryFunction(double value, bool* deleted = nullptr)
        : m_Value(value), m_Deleted(deleted)
    {
    }
    ~CCountingBinaryFunction() override
    {
        ++Counts::s_Deletes;
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }
    double GetValue(double, double) const override { return m_Value; }
    IBinaryFunction* Clone() const override
    {
        ++Counts::s_Clones;
        return new CCountingBinaryFunction(m_Value);
    }
    const char* GetClassId() const override { return "{CountingBinaryFunction}"; }
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }

    double m_Value;
    bool* m_Deleted;
};

class CCountingConstant : public Morvane::Math::IConstant
{
public:
    explicit CCountingConstant(double value, bool* deleted = nullptr) : m_Value(value), m_Deleted(deleted) {}
    ~CCountingConstant() override
    {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }
    double GetValue() const override { return m_Value; }
    IConstant* Clone() const override { return new CCountingConstant(m_Value); }
    const char* GetClassId() const override { return "{CountingConstant}"; }
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }

    double m_Value;
    bool* m_Deleted;
};

// A property value holding a number; equal to another CIntValue with the same number. With
// m_NeverEqual its test accepts nothing, with m_CloneFails its clone gives null.
class CIntValue : public Morvane::DataModel::Objects::IDynamicPropertyValue
{
public:
    static constexpr const char* kClassId = "{CaptureTest-CIntValue}";

    explicit CIntValue(int value = 0) : m_Value(value) {}
    ~CIntValue() override { ++Counts::s_Deletes; }

    // The pointer loses its type here, so a caller must cast it back to CIntValue and to no other
    // class, as IsEqual does.
    void* GetInterface(const char* id) override { return Matches(id) ? this : nullptr; }
    const void* GetInterface(const char* id) const override { return Matches(id) ? this : nullptr; }
    IDynamicPropertyValue* Clone() const override
    {
        // Counted before the failure check, so a failed clone raises the counter too. m_CloneFails
        // needs no copying, since a clone is made only when it is false.
        ++Counts::s_Clones;
        if (m_CloneFails)
            return nullptr;
        auto* clone = new CIntValue(m_Value);
        clone->m_NeverEqual = m_NeverEqual;
        clone->m_Prepared = m_Prepared;
        return clone;
    }
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        // Another class answers this id with null and so compares as unequal. m_NeverEqual is read
        // from this object only: a value that has it set differs even from itself, yet another
        // value may still call it equal.
        const auto* value = static_cast<const CIntValue*>(other.GetInterface(kClassId));
        return !m_NeverEqual && value != nullptr && value->m_Value == m_Value;
    }
    const char* GetClassId() const override { return kClassId; }
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }

    int m_Value;
    bool m_NeverEqual = false;
    bool m_CloneFails = false;
    // Set by the test initializer on the values it prepares.
    bool m_Prepared = false;

private:
    // A null id must be caught first, because strcmp requires valid strings.
    static bool Matches(const char* id) { return id != nullptr && std::strcmp(id, kClassId) == 0; }
};

} // namespace CaptureTest
