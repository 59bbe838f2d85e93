#pragma once

// What the VST 3 slot-value tests share: copies of the test module placed in the test's folder root
// (each copy is an image of its own, with its own control record), slot streams written as another
// machine would, and the hosted plug-in's state record read back key by key.

#include "Audio/PluginHost/PluginHostTestSupport.h"
#include "Fakes/VST3/TestVST3Control.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyValue.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Tests
{

using Audio::VST3Host::CVST3PluginPropertyValue;

// The class ids of the test module as the slot stores them, worked out by hand from their bytes.
inline constexpr const char* kDelayClassText = "4D76546573745653543344656C617900";
inline constexpr const char* kGainClassText = "4D7654657374565354334761696E0000";

// The keys of a hosted VST 3 state as a reader finds them; absent ones stay empty.
struct CVST3StateRecord : public Serialization::IDeSerialize
{
    std::optional<std::int32_t> version;
    std::optional<bool> bypassed;
    std::optional<std::vector<char>> chunk;
    std::optional<std::vector<char>> controllerChunk;

    static std::optional<std::vector<char>> Bytes(const Serialization::IReadDataStream& stream,
                                                  const char* key)
    {
        void* data = nullptr;
        std::int32_t size = 0;
        if (!stream.ReadBytes(key, data, size))
        {
            return std::nullopt;
        }
        const auto* bytes = static_cast<const char*>(data);
        std::vector<char> copy(bytes, bytes + size);
        delete[] static_cast<char*>(data);
        return copy;
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        std::int32_t number = 0;
        bool flag = false;
        if (stream.ReadInt("version", number))
        {
            version = number;
        }
        if (stream.ReadBool("bypassed", flag))
        {
            bypassed = flag;
        }
        chunk = Bytes(stream, "chunk");
        controllerChunk = Bytes(stream, "controllerChunk");
        return true;
    }
    void WriteTo(Serialization::IWriteDataStream& stream) const
    {
        if (version)
        {
            stream.WriteInt("version", *version);
        }
        if (bypassed)
        {
            stream.WriteBool("bypassed", *bypassed);
        }
        if (chunk)
        {
            stream.WriteBytes("chunk", chunk->data(), static_cast<std::int32_t>(chunk->size()));
        }
        if (controllerChunk)
        {
            stream.WriteBytes("controllerChunk", controllerChunk->data(),
                              static_cast<std::int32_t>(controllerChunk->size()));
        }
    }
    bool operator==(const CVST3StateRecord& other) const
    {
        return version == other.version && bypassed == other.bypassed && chunk == other.chunk &&
               controllerChunk == other.controllerChunk;
    }
};

// A stream read as an undo snapshot is: incremental, fields may be missing.
class CIncrementalView : public Serialization::IReadDataStream
{
public:
    explicit CIncrementalView(const Serialization::CMemDataObject& stream) : m_Stream(stream) {}
    bool IsIncremental() const override { return true; }
    bool ReadBool(const char* name, bool& value) const override { return m_Stream.ReadBool(name, value); }
    bool ReadInt(const char* name, std::int32_t& value) const override
    {
        return m_Stream.ReadInt(name, value);
    }
    bool ReadInt64(const char* name, std::int64_t& value) const override
    {
        return m_Stream.ReadInt64(name, value);
    }
    bool ReadFloat(const char* name, float& value) const override { return m_Stream.ReadFloat(name, value); }
    bool ReadDouble(const char* name, double& value) const override
    {
        return m_Stream.ReadDouble(name, value);
    }
    bool ReadString(const char* name, char*& value) const override
    {
        return m_Stream.ReadString(name, value);
    }
    bool ReadBytes(const char* name, void*& data, std::uint32_t& size) const override
    {
        return m_Stream.ReadBytes(name, data, size);
    }
    bool ReadBytes(const char* name, void*& data, std::int32_t& size) const override
    {
        return m_Stream.ReadBytes(name, data, size);
    }
    bool ReadObject(const char* name, Serialization::IDeSerialize& object) const override
    {
        return m_Stream.ReadObject(name, object);
    }
    bool ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const override
    {
        return m_Stream.ReadBytesInto(name, buffer, size);
    }
    const Containers::IConstNamedAttributes* GetNamedAttributes() const override
    {
        return m_Stream.GetNamedAttributes();
    }

private:
    const Serialization::CMemDataObject& m_Stream;
};

// The state record stored under the key, empty when there is none.
inline std::optional<CVST3StateRecord> StateUnder(const Serialization::IReadDataStream& stream,
                                                  const std::string& key)
{
    CVST3StateRecord record;
    if (!stream.ReadObject(key.c_str(), record))
    {
        return std::nullopt;
    }
    return record;
}

// A state of the test module: a component chunk of one gain value and a controller chunk.
inline CVST3StateRecord ModuleState(double gain)
{
    CVST3StateRecord record;
    record.version = 1;
    record.bypassed = true;
    record.chunk = MvTestVST3::MakeState(MvTestVST3::kComponentStateMagic, {{MvTestVST3::kGainLId, gain}});
    record.controllerChunk =
        MvTestVST3::MakeState(MvTestVST3::kControllerStateMagic, {{MvTestVST3::kGainLId, gain}});
    return record;
}

// The left gain a state chunk of the test module carries; empty when the chunk does not parse or
// lacks it.
inline std::optional<double> GainIn(const std::optional<std::vector<char>>& chunk, MvPlatform::uint32 magic)
{
    MvTestVST3::Values values;
    if (!chunk || !MvTestVST3::ParseState(magic, *chunk, values))
    {
        return std::nullopt;
    }
    for (const auto& [id, value] : values)
    {
        if (id == MvTestVST3::kGainLId)
        {
            return value;
        }
    }
    return std::nullopt;
}

// Whether both chunks of a plug-in's state carry the gain: the component's to the component, and the
// controller's to the controller.
inline ::testing::AssertionResult CarriesGain(const std::optional<CVST3StateRecord>& state, double gain)
{
    if (!state)
    {
        return ::testing::AssertionFailure() << "no state";
    }
    const auto component = GainIn(state->chunk, MvTestVST3::kComponentStateMagic);
    const auto controller = GainIn(state->controllerChunk, MvTestVST3::kControllerStateMagic);
    if (component != gain || controller != gain)
    {
        return ::testing::AssertionFailure() << "component " << component.value_or(-1) << ", controller "
                                             << controller.value_or(-1) << ", not " << gain;
    }
    return ::testing::AssertionSuccess();
}

inline std::string HexOf(const CVST3PluginPropertyValue::ClassId& classId)
{
    return CVST3PluginPropertyValue::FormatClassId(classId.data()).data();
}

class VST3SlotTest : public PluginBundleTest
{
protected:
    static constexpr const char* kDefaultFolder = "/Library/Audio/Plug-Ins/VST3";

    static std::string TestModuleExecutable()
    {
        return std::string(MV_TEST_VST3_BUNDLE) + "/Contents/x86_64-linux/MvTestVST3.so";
    }

    // Copies the test module to the folder (relative to the folder root) under the module name given,
    // its executable named after it, as the bundle layout wants; answers the module's path.
    std::string PlaceModule(const std::string& relative,
                            const std::string& executable = TestModuleExecutable())
    {
        return PlaceBundleCopy(relative, executable);
    }
    // Takes a placed module away, as a user deletes it; its loaded code stays for the process.
    static void RemoveModule(const std::string& module)
    {
        KeepBundleForProcess(module);
        std::filesystem::remove_all(module);
    }
    // A stream of the slot's fields, as a value of another machine wrote it.
    static Serialization::CMemDataObject SlotStream(const char* path, const char* classId,
                                                    std::optional<bool> savedState = true)
    {
        Serialization::CMemDataObject stream;
        stream.WriteString("type", "vst3");
        if (path != nullptr)
        {
            stream.WriteString("path", path);
        }
        if (classId != nullptr)
        {
            stream.WriteString("pluginID", classId);
        }
        if (savedState)
        {
            stream.WriteBool("savedState", *savedState);
        }
        return stream;
    }
    static void WriteState(Serialization::CMemDataObject& stream, const std::string& key,
                           const CVST3StateRecord& record)
    {
        Serialization::CMemDataObject state;
        record.WriteTo(state);
        stream.WriteObject(key.c_str(), Serialization::CMemDataObjectWriter(&state));
    }

};

} // namespace Morvane::Tests
