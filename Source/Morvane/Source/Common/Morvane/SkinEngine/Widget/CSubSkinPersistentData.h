#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/SkinEngine/Model/CModelState.h"

// The saved state of a sub-skin: which skin it shows (a file or QSML text) and the state of that skin's
// model. It is the value of a sub-skin's persistent-data property, so it travels inside presets and the
// host's saved state and is created again by its class identifier when they are read back (the objects
// factory knows it from program start). Used on the thread of the skin model.

namespace Morvane::AppEngine
{

class CSubSkinPersistentData : public virtual DataModel::Objects::IDynamicPropertyValue
{
public:
    enum ESourceType
    {
        kFile = 0,
        kString = 1
    };

    static constexpr const char* kSourceTypeKey = "srcType";
    static constexpr const char* kSourceKey = "src";
    static constexpr const char* kStateKey = "state";
    static constexpr const char* kFileType = "file";
    static constexpr const char* kStringType = "string";

    // A file source, empty, with an empty state.
    CSubSkinPersistentData() = default;
    CSubSkinPersistentData(const CSubSkinPersistentData& other) = default;
    CSubSkinPersistentData& operator=(const CSubSkinPersistentData& other) = default;
    ~CSubSkinPersistentData() override = default;

    // Itself for its own class identifier; null for any other identifier and for null.
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;
    IDynamicPropertyValue* Clone() const override { return new CSubSkinPersistentData(*this); }
    // Never equal, not even to itself: the sub-skin's model changes behind the value's back, so a
    // value set again must always reach the sub-skin.
    bool IsEqual(const IDynamicPropertyValue& other) const override;
    const char* GetClassId() const override;
    // "srcType" (only for a known type), "src" and the object "state"; true when all three were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // "srcType" "file" or "string" (another text leaves the type), "src" and "state"; true when "src" and
    // "state" were read, or on an incremental stream, which holds only what changed.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    int GetSourceType() const { return m_SourceType; }
    void SetSourceType(int type) { m_SourceType = type; }
    const char* GetSource() const { return m_Source.GetString(); }
    void SetSource(const char* source) { m_Source = source != nullptr ? source : ""; }
    const CModelState& GetState() const { return m_State; }
    CModelState& GetState() { return m_State; }

private:
    int m_SourceType = kFile;
    Core::CCharString m_Source;
    CModelState m_State;
};

} // namespace Morvane::AppEngine

MV_RUNTIME_TYPE_INFO(CSubSkinPersistentData, Morvane::AppEngine::CSubSkinPersistentData);
