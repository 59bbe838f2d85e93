/*
 * Holds the global settings in memory, derives their defaults and moves them to and from an XML
 * preferences file. The constructor takes the default skin and the factory folder from the data
 * path; InitCCSettings then sizes both CC lists to the parameters, and Load lays the file over
 * fresh defaults. That order matters, because reading fills only list entries that already exist.
 * Setters change memory alone, and nothing reaches the disk until Save.
 */
#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"

#include "Morvane/Audio/Plugin/CopyMIDICCSettings.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/Serialization/TVectorSerializer.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Audio::Plugin
{

using Containers::IConstVector;
using Containers::IVector;
using Core::CAutoLock;
using Core::CCharString;
using Core::CFilePath;
using DataModel::Objects::IConstParamInfo;

namespace
{

constexpr const char* kListPrefix = "item";
constexpr std::int32_t kNumbersPerChannel = 128;
constexpr std::int32_t kChannelsCount = 16;
// Below this many inputs every input gets its own controller on channel 0 (any channel).
constexpr int kInputsOnAnyChannel = 128;

// Gives the first count settings their controllers from (channel, number) on, one after the other,
// and the description's range as mapped at positions 0 and 1.
template <class Descriptions>
void AssignDefaults(const Descriptions& descriptions, IVector<IMIDICCSetting>& settings, std::int32_t channel,
                    std::int32_t number, bool automationEnabled)
{
    const int count = std::min(settings.GetCount(), descriptions.GetCount());
    for (int index = 0; index < count; ++index)
    {
        const IConstParamInfo& description = descriptions[index];
        const DataModel::Objects::IParamPositionMapper* mapper = description.GetPositionMapper();
        IMIDICCSetting& setting = settings.GetItem(index);
        setting.SetChannel(channel);
        setting.SetNumber(number);
        // MIDI control starts off on both sides; automation is the caller's choice, true for
        // inputs and false for outputs.
        setting.SetMIDIEnabled(false);
        setting.SetAutomationEnabled(automationEnabled);
        setting.SetMin(mapper != nullptr ? mapper->PositionToValue(0.0) : description.GetMin());
        setting.SetMax(mapper != nullptr ? mapper->PositionToValue(1.0) : description.GetMax());
        // Numbers run from 0 to 127 and channels from 1 to 16. Outputs start at channel 1, number
        // 1, so index 126 gets number 127 and index 127 gets channel 2, number 0. After 2048
        // entries the pairs repeat. A start on channel 0 never wraps, since it serves at most 127
        // entries.
        if (++number == kNumbersPerChannel)
        {
            number = 0;
            if (++channel > kChannelsCount)
            {
                channel = 1;
            }
        }
    }
}

bool IsNaN(double value)
{
    return std::isnan(value);
}

// A list of CC settings written as "itemCount" and "item0", "item1", ...
template <class Vector>
bool WriteSettings(Serialization::IWriteDataStream& stream, const char* name, const Vector& settings)
{
    Serialization::TVectorSerializer<Vector> writer(&settings, kListPrefix);
    return stream.WriteObject(name, writer);
}

// Reads the stored items into the existing settings; the stored count is not read.
template <class Vector>
bool ReadSettings(const Serialization::IReadDataStream& stream, const char* name, Vector& settings)
{
    Serialization::TVectorDeSerializer<Vector> reader(&settings, kListPrefix);
    return stream.ReadObject(name, reader);
}

} // namespace

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPath)
    : m_DataPath(dataPath)
{
    char* skinFile = nullptr;
    GetDefaultSkinFile(skinFile);
    m_SkinFile.Attach(skinFile);
    // The base of relative skin paths; the data path holds the plug-in's own factory data folder.
    m_FactoryDataFolder = GetDataPathText(&IAudioPluginDataPath::GetFactoryDataFolder);
}

CAudioPluginDefaultSettings::~CAudioPluginDefaultSettings() = default;

const char* CAudioPluginDefaultSettings::GetDataPathText(const char* (IAudioPluginDataPath::*getter)()
                                                             const) const
{
    return m_DataPath != nullptr ? (m_DataPath->*getter)() : "";
}

bool CAudioPluginDefaultSettings::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", kVersion);
    {
        CAutoLock lock(m_SkinLock);
        // Works on a copy, so the member keeps the full path while the file gets the relative one.
        CCharString skinFile(m_SkinFile);
        CFilePath::MakeRelative(skinFile, m_FactoryDataFolder);
        // The write stands left of && so that it runs even after an earlier failure; swapped, one
        // failed field would drop all later ones.
        ok = stream.WriteString("skinFile", skinFile) && ok;
    }
    {
        CAutoLock lock(m_InputLock);
        ok = WriteSettings(stream, "inputCCSettings", m_InputCCSettings.GetVector()) && ok;
    }
    {
        CAutoLock lock(m_OutputLock);
        ok = WriteSettings(stream, "outputCCSettings", m_OutputCCSettings.GetVector()) && ok;
    }
    ok = stream.WriteDouble("outputRefreshRate", GetOutputRefreshRate()) && ok;
    ok = stream.WriteInt("programChangeChannel", GetProgramChangeChannel()) && ok;
    return ok;
}

// Goes on to the later fields after a failure. An incremental stream that lacks the skin, rate or
// channel leaves the current value, and the result is then true regardless. A full record of
// version 2 sets the rate to its default and the channel to -1, and neither counts as a failure.
bool CAudioPluginDefaultSettings::DeSerialize(const Serialization::IReadDataStream& stream)
{
    std::int32_t version = 0;
    bool ok = stream.ReadInt("version", version);

    char* text = nullptr;
    if (stream.ReadString("skinFile", text))
    {
        CCharString skinFile(text, true);
        // An empty name stays empty and is not resolved against the factory folder.
        if (skinFile.GetLength() > 0)
        {
            CFilePath::MakeAbsolute(skinFile, m_FactoryDataFolder);
        }
        CAutoLock lock(m_SkinLock);
        m_SkinFile = skinFile;
    }
    else
    {
        ok = false;
    }
    {
        CAutoLock lock(m_InputLock);
        ok = ReadSettings(stream, "inputCCSettings", m_InputCCSettings.GetVector()) && ok;
    }
    {
        CAutoLock lock(m_OutputLock);
        ok = ReadSettings(stream, "outputCCSettings", m_OutputCCSettings.GetVector()) && ok;
    }

    const bool incremental = stream.IsIncremental();
    if (version > 2 || incremental)
    {
        double rate = 0.0;
        const bool read = stream.ReadDouble("outputRefreshRate", rate);
        // The NaN test must come before the clamp, which cannot bring a NaN into range. A stored
        // 5000 becomes 1000 and a stored 0.2 becomes 1, while a NaN keeps the current rate and
        // does not count as a failed read.
        if (read && !IsNaN(rate))
        {
            m_OutputRefreshRate.store(std::clamp(rate, kMinStoredRefreshRate, kMaxStoredRefreshRate));
        }
        ok = read && ok;
    }
    else
    {
        m_OutputRefreshRate.store(GetDefaultOutputRefreshRate());
    }
    if (version > 3 || incremental)
    {
        std::int32_t channel = -1;
        const bool read = stream.ReadInt("programChangeChannel", channel);
        if (read)
        {
            m_ProgramChangeChannel.store(channel);
        }
        ok = read && ok;
    }
    else
    {
        m_ProgramChangeChannel.store(-1);
    }
    return ok || incremental;
}

// Resets the skin, the CC assignments and the rate before reading, so a missing or partial file
// leaves defaults there rather than earlier values. No event fires, so whoever calls this must
// have the values read again.
void CAudioPluginDefaultSettings::Load()
{
    const CCharString path(GetDataPathText(&IAudioPluginDataPath::GetGlobalPreferencesFilePath));
    if (path.GetLength() == 0)
    {
        return;
    }
    {
        char* skinFile = nullptr;
        GetDefaultSkinFile(skinFile);
        CAutoLock lock(m_SkinLock);
        m_SkinFile.Attach(skinFile);
    }
    {
        CAutoLock lock(m_InputLock);
        GetDefaultInputCCSettings(m_InputCCSettings);
    }
    {
        CAutoLock lock(m_OutputLock);
        GetDefaultOutputCCSettings(m_OutputCCSettings);
    }
    m_OutputRefreshRate.store(GetDefaultOutputRefreshRate());

    Serialization::CXmlDataObject document(kRootName, Serialization::CXmlBaseDataObject::kAttributeLayout);
    if (document.LoadFromFile(path))
    {
        DeSerialize(document);
    }
}

void CAudioPluginDefaultSettings::Save()
{
    const CCharString path(GetDataPathText(&IAudioPluginDataPath::GetGlobalPreferencesFilePath));
    if (path.GetLength() == 0)
    {
        return;
    }
    const CCharString folder(CFilePath::GetFolder(path), true);
    if (!CFilePath::CreateFolders(folder))
    {
        return;
    }
    // Serialize has released its locks before the file is written, so setters on other threads do
    // not wait for the disk.
    Serialization::CXmlDataObject document(kRootName, Serialization::CXmlBaseDataObject::kAttributeLayout);
    Serialize(document);
    document.SaveToFile(path);
}

void CAudioPluginDefaultSettings::SetSkinFile(const char* path)
{
    CAutoLock lock(m_SkinLock);
    m_SkinFile = path;
}

// The caller must pass the list, lock and event of one and the same side, since nothing here ties
// them together. The event fires even when the new settings equal the old. As the lock is still
// held during Notify, a listener must not wait for another thread that needs it.
void CAudioPluginDefaultSettings::SetSettings(const IConstVector<IMIDICCSetting>& source, CSettings& settings,
                                              System::CCriticalSection& lock,
                                              const System::CMTEventProvider& changedEvent)
{
    CAutoLock guard(lock);
    CopyMIDICCSettings(source, settings);
    changedEvent.Notify();
}

void CAudioPluginDefaultSettings::SetInputCCSettings(const IConstVector<IMIDICCSetting>& settings)
{
    SetSettings(settings, m_InputCCSettings, m_InputLock, m_InputCCSettingsChangedEvent);
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(const IConstVector<IMIDICCSetting>& settings)
{
    SetSettings(settings, m_OutputCCSettings, m_OutputLock, m_OutputCCSettingsChangedEvent);
}

void CAudioPluginDefaultSettings::SetOutputRefreshRate(double rate)
{
    // "Differs" alone would let a NaN through, since a NaN differs from everything.
    if (IsNaN(rate) || rate == m_OutputRefreshRate.load())
    {
        return;
    }
    // Stored before the event, so a listener that reads the rate back gets the new one.
    m_OutputRefreshRate.store(rate);
    m_OutputRefreshRateChangedEvent.Notify();
}

void CAudioPluginDefaultSettings::SetProgramChangeChannel(std::int32_t channel)
{
    m_ProgramChangeChannel.store(channel);
}

// Hands out a copy, since a pointer into the member could dangle once another thread sets a new
// skin.
void CAudioPluginDefaultSettings::GetSkinFile(char*& path) const
{
    CAutoLock lock(m_SkinLock);
    path = m_SkinFile.CreateCopy();
}

void CAudioPluginDefaultSettings::CopyInputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    CAutoLock lock(m_InputLock);
    CopyMIDICCSettings(m_InputCCSettings, settings);
}

void CAudioPluginDefaultSettings::CopyOutputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    CAutoLock lock(m_OutputLock);
    CopyMIDICCSettings(m_OutputCCSettings, settings);
}

double CAudioPluginDefaultSettings::GetOutputRefreshRate() const
{
    return m_OutputRefreshRate.load();
}

std::int32_t CAudioPluginDefaultSettings::GetProgramChangeChannel() const
{
    return m_ProgramChangeChannel.load();
}

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char*& path) const
{
    path = CCharString(GetDataPathText(&IAudioPluginDataPath::GetDefaultSkinFilePath)).CreateCopy();
}

void CAudioPluginDefaultSettings::GetDefaultInputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    CAutoLock lock(m_InputLock);
    // The shorter list decides the channel: 127 entries use channel 0, numbers 0 to 126, while 129
    // fill channel 1 and put the last on channel 2, number 0. A list of 100 settings gets channel
    // 0 even when 200 inputs are described.
    const int count = std::min(settings.GetCount(), m_InputDescriptions.GetCount());
    const std::int32_t firstChannel = count < kInputsOnAnyChannel ? 0 : 1;
    AssignDefaults(m_InputDescriptions, settings, firstChannel, 0, true);
}

void CAudioPluginDefaultSettings::GetDefaultOutputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    CAutoLock lock(m_OutputLock);
    AssignDefaults(m_OutputDescriptions, settings, 1, 1, false);
}

// Leaves the rate in use alone; the new default applies at the next Load that has a path, or when
// a full record below version 3 is read.
void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate)
{
    m_DefaultOutputRefreshRate.store(rate);
}

double CAudioPluginDefaultSettings::GetDefaultOutputRefreshRate() const
{
    return m_DefaultOutputRefreshRate.load();
}

// The caller must hold the side's lock. Both lists end at the same length, which lets the default
// assignment reach each entry.
void CAudioPluginDefaultSettings::InitSide(const IConstVector<IConstParamInfo>& source,
                                           CDescriptions& descriptions, CSettings& settings)
{
    const int count = source.GetCount();
    descriptions.Resize(count, true);
    for (int index = 0; index < count; ++index)
    {
        descriptions[index] = source.GetItem(index);
    }
    settings.GetVector().Resize(count, true);
}

// Must run before Load, because it overwrites both lists with defaults and would discard
// assignments already read. Each side is sized first, as the default assignment stops at the
// shorter list.
void CAudioPluginDefaultSettings::InitCCSettings(const IConstVector<IConstParamInfo>& inputs,
                                                 const IConstVector<IConstParamInfo>& outputs)
{
    {
        CAutoLock lock(m_InputLock);
        InitSide(inputs, m_InputDescriptions, m_InputCCSettings);
        GetDefaultInputCCSettings(m_InputCCSettings);
    }
    {
        CAutoLock lock(m_OutputLock);
        InitSide(outputs, m_OutputDescriptions, m_OutputCCSettings);
        GetDefaultOutputCCSettings(m_OutputCCSettings);
    }
}

} // namespace Morvane::Audio::Plugin
