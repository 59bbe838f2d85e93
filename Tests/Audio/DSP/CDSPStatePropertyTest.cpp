#include "Morvane/Audio/DSP/CDSPStateProperty.h"

#include "Morvane/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TObjectFactory.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"
#include "Support/FunctionCommand.h"
#include "Support/RecordingLock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{

using namespace Morvane;
using Audio::Plugin::CDSPStateProperty;
using Audio::Plugin::CDSPStatePropertyValue;
using DataModel::Objects::IDynamicPropertyValue;
using Serialization::CXmlBaseDataObject;
using Serialization::CXmlDataObject;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

constexpr const char* kWriteStreamId = "{CD005E7F-EAE4-446C-9C58-0792258FEE3A}";
constexpr const char* kReadStreamId = "{1DADCCFF-B8D2-4C7D-9AAD-952FAAA2269E}";
constexpr const char* kValueClassId = "{05F50BE1-02C8-48A6-9340-CF3D48BBF570}";
constexpr const char* kPropertyValueId = "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}";

// An XML data object that reads as an undo snapshot.
class CIncrementalXml : public CXmlDataObject
{
public:
    CIncrementalXml() : CXmlDataObject("Snapshot", kAttributeLayout) { m_Incremental = true; }
};

IWriteDataStream* WriteStream(IDynamicPropertyValue& value)
{
    return static_cast<IWriteDataStream*>(value.GetInterface(kWriteStreamId));
}

const IReadDataStream* ReadStream(const IDynamicPropertyValue& value)
{
    return static_cast<const IReadDataStream*>(value.GetInterface(kReadStreamId));
}

std::string SavedText(const IDynamicPropertyValue& value)
{
    CXmlDataObject stream("Test", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(value.Serialize(stream));
    char* text = nullptr;
    EXPECT_TRUE(stream.ReadString(CDSPStatePropertyValue::kDataName, text));
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// A filter's private state: one number, and an extra field it writes only while asked to. It records
// whether the lock was held while it was transferred.
class CStubState : public virtual Serialization::ISerializable
{
public:
    bool Serialize(IWriteDataStream& stream) const override
    {
        ++m_Writes;
        m_LockedWhileWriting = m_Lock != nullptr && m_Lock->IsHeld();
        stream.WriteInt("value", m_Value);
        if (m_WriteExtra)
        {
            stream.WriteInt("extra", 1);
        }
        return true;
    }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        ++m_Reads;
        m_LockedWhileReading = m_Lock != nullptr && m_Lock->IsHeld();
        const auto* xml = dynamic_cast<const CXmlBaseDataObject*>(&stream);
        m_ReadRoot = xml != nullptr && xml->GetElementName() != nullptr ? xml->GetElementName() : "";
        m_ReadFields = stream.ReadInt("value", m_Value) ? 1 : 0;
        return true;
    }

    int32_t m_Value = 0;
    bool m_WriteExtra = false;
    const Tests::CRecordingLock* m_Lock = nullptr;
    mutable int m_Writes = 0;
    mutable bool m_LockedWhileWriting = false;
    int m_Reads = 0;
    bool m_LockedWhileReading = false;
    std::string m_ReadRoot;
    int m_ReadFields = 0;
};

class CStateFilter : public Audio::DSP::CBaseCoreDSPFilter
{
public:
    explicit CStateFilter(bool hasState) : m_HasState(hasState) {}

    IFilter* Clone() const override { return new CStateFilter(*this); }
    const Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override
    {
        static const Audio::DSP::CFilterProductInfo info("Maker", "State", "1.0", "", "", 0, "");
        return info;
    }
    const Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    Serialization::ISerializable* GetInternalState() override { return m_HasState ? &m_State : nullptr; }

    CStubState m_State;

private:
    bool m_HasState;
    Audio::DSP::CProcessInfo m_ProcessInfo{1, 1};
};

TEST(DSPStatePropertyValueTest, AnswersTheDocumentOnlyForTheStreamInterfaces)
{
    CDSPStatePropertyValue value;
    const CDSPStatePropertyValue& constValue = value;
    struct Case
    {
        const char* id;
        bool writable;
        bool readable;
    };
    const Case cases[] = {
        {kWriteStreamId, true, false}, {kReadStreamId, false, true}, {kPropertyValueId, false, false},
        {kValueClassId, false, false}, {nullptr, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(value.GetInterface(c.id) != nullptr, c.writable) << (c.id != nullptr ? c.id : "null");
        EXPECT_EQ(constValue.GetInterface(c.id) != nullptr, c.readable) << (c.id != nullptr ? c.id : "null");
    }

    // Both faces are the same document.
    ASSERT_TRUE(WriteStream(value)->WriteInt("n", 42));
    int32_t n = 0;
    EXPECT_TRUE(ReadStream(value)->ReadInt("n", n));
    EXPECT_EQ(n, 42);
}

TEST(DSPStatePropertyValueTest, IdentityCloneAndEquality)
{
    CDSPStatePropertyValue value;
    WriteStream(value)->WriteString("name", "learned");
    const std::unique_ptr<IDynamicPropertyValue> clone(value.Clone());
    ASSERT_NE(clone, nullptr);
    char* text = nullptr;
    ASSERT_TRUE(ReadStream(*clone)->ReadString("name", text));
    EXPECT_STREQ(text, "learned");
    delete[] text;
    // The copy is independent of the original.
    WriteStream(value)->WriteString("name", "changed");
    EXPECT_EQ(SavedText(*clone).find("changed"), std::string::npos);

    EXPECT_FALSE(value.IsEqual(value));
    EXPECT_FALSE(value.IsEqual(*clone));
    EXPECT_STREQ(value.GetClassId(), kValueClassId);
    EXPECT_STREQ(Runtime::TTypeInfo<CDSPStatePropertyValue>::GetInstance().GetName(),
                 "CDSPStatePropertyValue");
    EXPECT_STREQ(Runtime::TTypeInfo<CDSPStatePropertyValue>::GetInstance().GetGUID(), kValueClassId);
}

TEST(DSPStatePropertyValueTest, SavesTheWholeDocumentAsOneTextField)
{
    CDSPStatePropertyValue value;
    WriteStream(value)->WriteInt("gain", 3);
    const std::string text = SavedText(value);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u) << text;
    EXPECT_NE(text.find("<Root gain=\"3\""), std::string::npos) << text;

    CXmlDataObject stream("Test", CXmlBaseDataObject::kAttributeLayout);
    ASSERT_TRUE(value.Serialize(stream));
    CDSPStatePropertyValue restored;
    EXPECT_TRUE(restored.DeSerialize(stream));
    int32_t gain = 0;
    EXPECT_TRUE(ReadStream(restored)->ReadInt("gain", gain));
    EXPECT_EQ(gain, 3);
}

TEST(DSPStatePropertyValueTest, ReadsFailOnCompleteStreamsOnly)
{
    enum class Data
    {
        Missing,
        NotXml,
    };
    struct Case
    {
        Data data;
        bool incremental;
        bool result;
        bool keepsField;
    };
    const Case cases[] = {
        {Data::NotXml, false, false, false},
        {Data::NotXml, true, true, false},
        // A complete stream without the field empties the document; a snapshot keeps it.
        {Data::Missing, false, false, false},
        {Data::Missing, true, true, true},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CXmlDataObject> stream =
            c.incremental ? std::make_unique<CIncrementalXml>()
                          : std::make_unique<CXmlDataObject>("Test", CXmlBaseDataObject::kAttributeLayout);
        if (c.data == Data::NotXml)
        {
            stream->WriteString(CDSPStatePropertyValue::kDataName, "not <xml");
        }
        CDSPStatePropertyValue value;
        WriteStream(value)->WriteInt("kept", 1);
        EXPECT_EQ(value.DeSerialize(*stream), c.result) << static_cast<int>(c.data) << " " << c.incremental;
        const IReadDataStream* read = ReadStream(value);
        int32_t kept = 0;
        EXPECT_EQ(read->ReadInt("kept", kept), c.keepsField)
            << static_cast<int>(c.data) << " " << c.incremental;
    }
}

TEST(DSPStatePropertyValueTest, ObjectsFactoryCreatesAndDestroysByIdentifier)
{
    void* object = Runtime::CreateObject(kValueClassId, kPropertyValueId);
    ASSERT_NE(object, nullptr);
    auto* value = static_cast<IDynamicPropertyValue*>(object);
    EXPECT_STREQ(value->GetClassId(), kValueClassId);
    EXPECT_NE(SavedText(*value).find("<Root/>"), std::string::npos);

    EXPECT_EQ(Runtime::CreateObject(kValueClassId, kWriteStreamId), nullptr);
    auto* factory = dynamic_cast<Runtime::TObjectFactory<CDSPStatePropertyValue, IDynamicPropertyValue>*>(
        Runtime::GetObjectFactory(kValueClassId, kPropertyValueId));
    ASSERT_NE(factory, nullptr);
    EXPECT_FALSE(factory->Destroy(kWriteStreamId, object));
    EXPECT_TRUE(factory->Destroy(kPropertyValueId, object));
}

class DSPStatePropertyTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Filter.m_State.m_Lock = &m_Lock; }

    Tests::CRecordingLock m_Lock;
    CStateFilter m_Filter{true};
};

TEST_F(DSPStatePropertyTest, ConstructionHandsTheStateAnEmptyDocument)
{
    const CDSPStateProperty property(&m_Filter, &m_Lock);
    EXPECT_EQ(m_Filter.m_State.m_Reads, 1);
    EXPECT_EQ(m_Filter.m_State.m_ReadRoot, "Root");
    EXPECT_EQ(m_Filter.m_State.m_ReadFields, 0);
    EXPECT_TRUE(m_Filter.m_State.m_LockedWhileReading);
    EXPECT_FALSE(m_Lock.IsHeld());
}

TEST_F(DSPStatePropertyTest, SettingTransfersUnderTheLockAndStoresAClone)
{
    Tests::CFunctionCommand changed(nullptr);
    CDSPStateProperty property(&m_Filter, &m_Lock);
    property.GetValueChangedEvent().Connect(&changed);

    CDSPStatePropertyValue value;
    WriteStream(value)->WriteInt("value", 7);
    const int locks = m_Lock.m_LockCount;
    property.SetValue(value);
    EXPECT_EQ(m_Filter.m_State.m_Value, 7);
    EXPECT_TRUE(m_Filter.m_State.m_LockedWhileReading);
    EXPECT_EQ(m_Lock.m_LockCount - locks, 1);
    EXPECT_FALSE(m_Lock.IsHeld());
    EXPECT_EQ(changed.GetRunCount(), 1);
    // Setting the same value again is still a change: a state never equals another.
    property.SetValue(value);
    EXPECT_EQ(changed.GetRunCount(), 2);
    property.GetValueChangedEvent().DisconnectAll(&changed);
}

TEST_F(DSPStatePropertyTest, ReadingAnswersTheStateOfThatMoment)
{
    const CDSPStateProperty property(&m_Filter, &m_Lock);
    m_Filter.m_State.m_Value = 9;
    m_Filter.m_State.m_WriteExtra = true;
    const IDynamicPropertyValue& first = property.GetValue();
    EXPECT_TRUE(m_Filter.m_State.m_LockedWhileWriting);
    EXPECT_FALSE(m_Lock.IsHeld());
    int32_t number = 0;
    EXPECT_TRUE(ReadStream(first)->ReadInt("value", number));
    EXPECT_EQ(number, 9);
    EXPECT_TRUE(ReadStream(first)->ReadInt("extra", number));

    // A field the state stopped writing is gone from the next read.
    m_Filter.m_State.m_Value = 10;
    m_Filter.m_State.m_WriteExtra = false;
    const IDynamicPropertyValue& second = property.GetValue();
    EXPECT_TRUE(ReadStream(second)->ReadInt("value", number));
    EXPECT_EQ(number, 10);
    EXPECT_FALSE(ReadStream(second)->ReadInt("extra", number));
}

TEST_F(DSPStatePropertyTest, WorksWithoutLockAndLeavesAStatelessFilterAlone)
{
    // Without a lock the transfer still runs.
    CDSPStateProperty unlocked(&m_Filter, nullptr);
    CDSPStatePropertyValue value;
    WriteStream(value)->WriteInt("value", 5);
    unlocked.SetValue(value);
    EXPECT_EQ(m_Filter.m_State.m_Value, 5);
    m_Filter.m_State.m_Value = 6;
    int32_t number = 0;
    EXPECT_TRUE(ReadStream(unlocked.GetValue())->ReadInt("value", number));
    EXPECT_EQ(number, 6);

    // Without a state the value is stored and read back as it is.
    CStateFilter stateless(false);
    CDSPStateProperty property(&stateless, &m_Lock);
    EXPECT_NE(SavedText(property.GetValue()).find("<Root/>"), std::string::npos);
    property.SetValue(value);
    EXPECT_EQ(stateless.m_State.m_Reads, 0);
    EXPECT_TRUE(ReadStream(property.GetValue())->ReadInt("value", number));
    EXPECT_EQ(number, 5);
    EXPECT_EQ(stateless.m_State.m_Writes, 0);
}

TEST_F(DSPStatePropertyTest, StoredAsTypeTaggedMemberComesBackByClassIdentifier)
{
    const CDSPStateProperty property(&m_Filter, &m_Lock);
    m_Filter.m_State.m_Value = 12;
    CXmlDataObject preset("Preset", CXmlBaseDataObject::kAttributeLayout);
    const Serialization::CTypeSerializer member(&property.GetValue());
    ASSERT_TRUE(preset.WriteObject("dsp.state", member));

    char* text = nullptr;
    ASSERT_TRUE(preset.SaveToString(text));
    CXmlDataObject loaded("Other", CXmlBaseDataObject::kAttributeLayout);
    ASSERT_TRUE(loaded.LoadFromString(text, CXmlDataObject::kTerminatedText));
    EXPECT_NE(std::string(text).find(kValueClassId), std::string::npos);
    delete[] text;

    Serialization::TRuntimeDeSerializer<IDynamicPropertyValue> reader;
    ASSERT_TRUE(loaded.ReadObject("dsp.state", reader));
    const std::unique_ptr<IDynamicPropertyValue> restored(reader.GetObject());
    ASSERT_NE(restored, nullptr);
    EXPECT_STREQ(restored->GetClassId(), kValueClassId);
    int32_t number = 0;
    EXPECT_TRUE(ReadStream(*restored)->ReadInt("value", number));
    EXPECT_EQ(number, 12);
}

} // namespace
