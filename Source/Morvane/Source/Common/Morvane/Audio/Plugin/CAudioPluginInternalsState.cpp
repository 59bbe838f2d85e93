// The plug-in state document of the core: one record of named fields that serves as the host chunk,
// preset files, undo snapshots and the clipboard copy, told apart only by the stream's carrier and its
// "ApplicativeContext".

#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/CCustomPropertyValuePostCreateCallback.h"
#include "Morvane/Audio/Plugin/CInputParamsSerializer.h"
#include "Morvane/Audio/Plugin/CInputStringsSerializer.h"
#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Audio/Plugin/TInputObjectsSerializer.h"
#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Serialization/CEmptyDataObject.h"
#include "Morvane/Serialization/TVectorSerializer.h"

#include <cctype>
#include <cstring>
#include <memory>

namespace Morvane::Audio::Plugin
{

namespace
{

constexpr std::int32_t kStateVersion = 4;
constexpr const char* kVersionName = "version";
constexpr const char* kProgramNameName = "progName";
constexpr const char* kPresetFilePathName = "currentPresetFilePath";
constexpr const char* kPresetFileRootName = "currentPresetFileRoot";
constexpr const char* kMIDIInputDefaultName = "MIDIInputDefault";
constexpr const char* kMIDIInputSettingsName = "MIDIInputSettings";
constexpr const char* kMIDIOutputDefaultName = "MIDIOutputDefault";
constexpr const char* kMIDIOutputSettingsName = "MIDIOutputSettings";
constexpr const char* kInputParamsName = "inputParams";
constexpr const char* kInputStringsName = "inputStrings";
constexpr const char* kInputCurvesName = "inputCurves";
constexpr const char* kInputSurfacesName = "inputSurfaces";
constexpr const char* kInputCustomPropertiesName = "inputCustomProperties";
constexpr const char* kInternalStateName = "internalDSPState";
constexpr const char* kModelName = "model";
constexpr const char* kEditorName = "GUI";
constexpr const char* kCCSettingPrefix = "setting";
// The index of a preset path that lies in neither presets folder.
constexpr std::int32_t kNoPresetsFolder = -1;
constexpr int kPresetsFoldersCount = 2;

using CInputCurvesSerializer = TInputObjectsSerializer<CAudioPluginInternalsBase::CInputCurves>;
using CInputCurvesDeSerializer = TInputObjectsDeSerializer<CAudioPluginInternalsBase::CInputCurves>;
using CInputSurfacesSerializer = TInputObjectsSerializer<CAudioPluginInternalsBase::CInputSurfaces>;
using CInputSurfacesDeSerializer = TInputObjectsDeSerializer<CAudioPluginInternalsBase::CInputSurfaces>;
using CInputCustomPropertiesSerializer =
    TInputObjectsSerializer<CAudioPluginInternalsBase::CInputCustomProperties>;
using CInputCustomPropertiesDeSerializer =
    TInputObjectsDeSerializer<CAudioPluginInternalsBase::CInputCustomProperties>;

// The base folders of a stored preset path, factory first.
struct CPresetsFolders
{
    explicit CPresetsFolders(const IAudioPluginDataPath* dataPath)
        : folders{dataPath != nullptr ? dataPath->GetFactoryPresetsFolder() : "",
                  dataPath != nullptr ? dataPath->GetUserPresetsFolder() : ""}
    {
    }

    // The first folder that holds the path (ASCII case ignored), with the path cut relative to it;
    // otherwise -1 and the path unchanged.
    std::int32_t MakeRelative(Core::CCharString& path) const
    {
        for (int index = 0; index < kPresetsFoldersCount; ++index)
        {
            Core::CCharString relative(path);
            if (Core::CFilePath::MakeRelative(relative, folders[index]))
            {
                path = relative;
                return index;
            }
        }
        return kNoPresetsFolder;
    }

    // The relative path joined to the folder, when the result still lies inside it: a stored path
    // whose ".." components lead out of the folder would aim later saves at any file of the user.
    bool ResolveIn(int index, const Core::CCharString& relative, Core::CCharString& resolved) const
    {
        const char* folder = folders[index];
        if (folder == nullptr || folder[0] == '\0')
        {
            return false;
        }
        Core::CCharString joined(relative);
        Core::CFilePath::MakeAbsolute(joined, folder);
        Core::CFilePath::Normalize(joined);
        Core::CCharString inside(joined);
        if (!Core::CFilePath::MakeRelative(inside, folder))
        {
            return false;
        }
        resolved = joined;
        return true;
    }

    const char* folders[kPresetsFoldersCount];
};

bool HasPresetExtension(const Core::CCharString& path)
{
    const int length = path.GetLength();
    const char* presetExtension = CAudioPluginInternalsBase::kPresetExtension;
    const int extensionLength = static_cast<int>(std::strlen(presetExtension));
    if (length <= extensionLength)
    {
        return false;
    }
    const char* extension = path.GetString() + (length - extensionLength);
    for (int index = 0; index < extensionLength; ++index)
    {
        if (std::tolower(static_cast<unsigned char>(extension[index])) != presetExtension[index])
        {
            return false;
        }
    }
    return true;
}

// A stored preset path made absolute on this machine. A relative path goes to the folder of its root
// index, else to the first folder that takes it; a result that leaves its folder, or that names
// anything but a preset file, gives the empty path (no current preset).
Core::CCharString ResolveStoredPresetPath(Core::CCharString path, std::int32_t root,
                                          const CPresetsFolders& folders)
{
    Core::CFilePath::Normalize(path);
    if (path.GetLength() == 0)
    {
        return path;
    }
    if (!Core::CFilePath::IsAbsolute(path))
    {
        Core::CCharString resolved;
        bool found = root >= 0 && root < kPresetsFoldersCount && folders.ResolveIn(root, path, resolved);
        for (int index = 0; !found && index < kPresetsFoldersCount; ++index)
        {
            found = folders.ResolveIn(index, path, resolved);
        }
        if (!found)
        {
            return Core::CCharString();
        }
        path = resolved;
    }
    return HasPresetExtension(path) ? path : Core::CCharString();
}

template <class Settings>
using TSettingsVector = decltype(std::declval<Settings&>().m_Vector);

// A CC settings flag, and the list it stands for when the settings do not follow the defaults.
template <class Settings>
bool WriteCCSettings(Serialization::IWriteDataStream& stream, const char* flagName, const char* listName,
                     bool followsDefaults, const Containers::IConstVector<IMIDICCSetting>& settings)
{
    bool ok = stream.WriteBool(flagName, followsDefaults);
    if (!followsDefaults)
    {
        const auto& list = dynamic_cast<const Settings&>(settings);
        const Serialization::TVectorSerializer<TSettingsVector<const Settings>> serializer(&list.m_Vector,
                                                                                           kCCSettingPrefix);
        ok = stream.WriteObject(listName, serializer) && ok;
    }
    return ok;
}

// A missing flag keeps the current one; the stored list is read only when the flag says the settings
// do not follow the defaults, entry by entry into the existing settings.
template <class Settings, class Flag, class CopyDefaults>
void ReadCCSettings(const Serialization::IReadDataStream& stream, const char* flagName, const char* listName,
                    Flag& followsDefaults, Containers::IVector<IMIDICCSetting>& settings,
                    CopyDefaults copyDefaults)
{
    bool follows = followsDefaults.GetValue();
    stream.ReadBool(flagName, follows);
    followsDefaults.SetValue(follows);
    if (follows)
    {
        copyDefaults(settings);
        return;
    }
    auto& list = dynamic_cast<Settings&>(settings);
    Serialization::TVectorDeSerializer<TSettingsVector<Settings>> reader(&list.m_Vector, kCCSettingPrefix);
    stream.ReadObject(listName, reader);
}

// Begins or ends the edit gesture of every item of the collections, in the order given.
template <class... Collections>
void SetCaptures(bool begin, Collections&... collections)
{
    auto set = [begin](auto& objects)
    {
        for (int index = 0; index < objects.GetCount(); ++index)
        {
            if (begin)
            {
                objects.m_Vector[index].BeginCapture();
            }
            else
            {
                objects.m_Vector[index].EndCapture();
            }
        }
    };
    (set(collections), ...);
}

// Reads the sub-object, or, when it is missing from a complete stream, lets the object reset itself
// from the empty stream.
bool ReadSection(const Serialization::IReadDataStream& stream, const char* name,
                 Serialization::IDeSerialize& section, const Serialization::CEmptyDataObject& empty)
{
    if (stream.ReadObject(name, section))
    {
        return true;
    }
    if (!stream.IsIncremental())
    {
        section.DeSerialize(empty);
    }
    return false;
}

} // namespace

bool CAudioPluginInternalsBase::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt(kVersionName, kStateVersion);

    if (!IsPresetContext(stream.GetNamedAttributes()))
    {
        // Other threads change the program name and the path under the preset lock.
        Core::CAutoLock lock(m_PresetLock);
        ok = stream.WriteString(kProgramNameName, m_ProgramName) && ok;
        Core::CCharString path(m_CurrentPresetFilePath);
        const std::int32_t root = CPresetsFolders(m_StaticSettings->GetDataPath()).MakeRelative(path);
        Core::CFilePath::ConvertBackslashes(path);
        // A project whose preset path cannot be written still holds its whole sound.
        stream.WriteString(kPresetFilePathName, path);
        stream.WriteInt(kPresetFileRootName, root);
    }

    ok = WriteCCSettings<CInputMIDICCSettings>(stream, kMIDIInputDefaultName, kMIDIInputSettingsName,
                                               m_MIDIInputUsesDefaults.GetValue(),
                                               m_MIDIController.GetConstInputCCSettings()) &&
         ok;
    ok = WriteCCSettings<COutputMIDICCSettings>(stream, kMIDIOutputDefaultName, kMIDIOutputSettingsName,
                                                m_MIDIOutputUsesDefaults.GetValue(),
                                                m_MIDIController.GetConstOutputCCSettings()) &&
         ok;

    if (m_HostInputParams != nullptr && m_HostInputParams->GetCount() > 0)
    {
        const CInputParamsSerializer serializer(m_HostInputParams);
        ok = stream.WriteObject(kInputParamsName, serializer) && ok;
    }
    if (m_InputStrings.GetCount() > 0)
    {
        ok = stream.WriteObject(kInputStringsName, CInputStringsSerializer(&m_InputStrings)) && ok;
    }
    if (m_InputCurves.GetCount() > 0)
    {
        ok = stream.WriteObject(kInputCurvesName, CInputCurvesSerializer(&m_InputCurves)) && ok;
    }
    if (m_InputSurfaces.GetCount() > 0)
    {
        ok = stream.WriteObject(kInputSurfacesName, CInputSurfacesSerializer(&m_InputSurfaces)) && ok;
    }
    if (m_InputCustomProperties.GetCount() > 0)
    {
        ok = stream.WriteObject(kInputCustomPropertiesName,
                                CInputCustomPropertiesSerializer(&m_InputCustomProperties)) &&
             ok;
    }

    Serialization::ISerializable* internalState =
        m_Filter != nullptr ? m_Filter->GetInternalState() : nullptr;
    if (internalState != nullptr && m_UseProcessingLock)
    {
        CProcessingLock lock(*this);
        ok = stream.WriteObject(kInternalStateName, *internalState) && ok;
    }

    ok = stream.WriteObject(kModelName, m_PluginModel) && ok;

    if (m_Editor != nullptr)
    {
        ok = stream.WriteObject(kEditorName, *m_Editor) && ok;
    }
    return ok;
}

bool CAudioPluginInternalsBase::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();

    m_LoadingState.store(true);
    // Every output CC is sent again at the next output update.
    for (std::int32_t& last : m_LastCCSent)
    {
        last = -1;
    }
    if (m_Editor != nullptr)
    {
        m_Editor->BeginStateLoad();
    }
    // Paused for the read, so that its scripts and formulas see the whole state at once.
    m_PluginModel.SetEnabled(false);

    std::int32_t version = 0;
    stream.ReadInt(kVersionName, version);

    // Each input object stays in one edit gesture for the whole read.
    const int paramsCount = m_HostInputParams != nullptr ? m_HostInputParams->GetCount() : 0;
    for (int index = 0; index < paramsCount; ++index)
    {
        m_HostInputParams->GetItem(index).BeginCapture();
    }
    SetCaptures(true, m_InputStrings, m_InputCurves, m_InputSurfaces, m_InputCustomProperties);

    if (!IsPresetContext(stream.GetNamedAttributes()))
    {
        ReadPresetFields(stream);
    }

    const CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    ReadCCSettings<CInputMIDICCSettings>(stream, kMIDIInputDefaultName, kMIDIInputSettingsName,
                                         m_MIDIInputUsesDefaults, m_MIDIController.GetInputCCSettings(),
                                         [&defaults](auto& settings)
                                         { defaults.CopyInputCCSettings(settings); });
    ReadCCSettings<COutputMIDICCSettings>(stream, kMIDIOutputDefaultName, kMIDIOutputSettingsName,
                                          m_MIDIOutputUsesDefaults, m_MIDIController.GetOutputCCSettings(),
                                          [&defaults](auto& settings)
                                          { defaults.CopyOutputCCSettings(settings); });

    // Stands in for every section a complete stream lacks: the objects the persistency policy lets load
    // return to their defaults, the others keep their values.
    const Serialization::CEmptyDataObject empty(incremental, stream.GetNamedAttributes());

    if (paramsCount > 0)
    {
        CInputParamsSerializer params(m_HostInputParams);
        ReadSection(stream, kInputParamsName, params, empty);
    }

    if (version > 2 || incremental)
    {
        if (m_InputStrings.GetCount() > 0)
        {
            CInputStringsDeSerializer strings(&m_InputStrings);
            ReadSection(stream, kInputStringsName, strings, empty);
        }
        if (m_InputCurves.GetCount() > 0)
        {
            CInputCurvesDeSerializer curves(&m_InputCurves);
            ReadSection(stream, kInputCurvesName, curves, empty);
        }
        if (m_InputSurfaces.GetCount() > 0)
        {
            CInputSurfacesDeSerializer surfaces(&m_InputSurfaces);
            ReadSection(stream, kInputSurfacesName, surfaces, empty);
        }
        if (m_InputCustomProperties.GetCount() > 0)
        {
            const DSP::AudioInitInfo audioInit = GetAudioInitInfo();
            CCustomPropertyValuePostCreateCallback postCreate(&m_PluginModel, &audioInit);
            CInputCustomPropertiesDeSerializer properties(&m_InputCustomProperties, &postCreate);
            ReadSection(stream, kInputCustomPropertiesName, properties, empty);
        }
    }
    else
    {
        // Documents before version 3 hold parameters only.
        ResetInputObjectsToDefaults();
    }

    bool internalStateRead = false;
    Serialization::ISerializable* internalState =
        m_Filter != nullptr ? m_Filter->GetInternalState() : nullptr;
    if (internalState != nullptr && m_UseProcessingLock && (version > 3 || incremental))
    {
        CProcessingLock lock(*this);
        internalStateRead = stream.ReadObject(kInternalStateName, *internalState);
    }

    ReadSection(stream, kModelName, m_PluginModel, empty);

    if (m_Editor != nullptr)
    {
        ReadSection(stream, kEditorName, *m_Editor, empty);
    }
    m_PluginModel.SetEnabled(true);
    if (m_Editor != nullptr)
    {
        m_Editor->EndStateLoad();
    }

    SetCaptures(false, m_InputStrings, m_InputCurves, m_InputSurfaces, m_InputCustomProperties);
    for (int index = 0; index < paramsCount; ++index)
    {
        m_HostInputParams->GetItem(index).EndCapture();
    }

    if (internalStateRead && m_InputChangeCommand != nullptr)
    {
        m_InputChangeCommand->Execute();
    }
    m_LoadingState.store(false);
    return true;
}

void CAudioPluginInternalsBase::ReadPresetFields(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    bool nameChanged = false;
    bool pathChanged = false;
    {
        Core::CAutoLock lock(m_PresetLock);
        char* nameText = nullptr;
        if (stream.ReadString(kProgramNameName, nameText))
        {
            const std::unique_ptr<char[]> name(nameText);
            const char* newName = name != nullptr ? name.get() : "";
            nameChanged = !(m_ProgramName == newName);
            m_ProgramName = newName;
        }

        char* pathText = nullptr;
        const bool hasPath = stream.ReadString(kPresetFilePathName, pathText);
        const std::unique_ptr<char[]> storedPath(pathText);
        if (incremental || hasPath)
        {
            const CPresetsFolders folders(m_StaticSettings->GetDataPath());
            Core::CCharString path(m_CurrentPresetFilePath);
            std::int32_t root = folders.MakeRelative(path);
            stream.ReadInt(kPresetFileRootName, root);
            if (hasPath)
            {
                path = storedPath != nullptr ? storedPath.get() : "";
            }
            const Core::CCharString resolved = ResolveStoredPresetPath(path, root, folders);
            pathChanged = !(resolved == m_CurrentPresetFilePath);
            m_CurrentPresetFilePath = resolved;
        }
        else
        {
            pathChanged = m_CurrentPresetFilePath.GetLength() > 0;
            m_CurrentPresetFilePath = "";
        }
    }
    // The preset index and the event follow outside the lock, so that listeners may ask for the preset.
    if (pathChanged)
    {
        UpdatePresetIndexFromPath();
    }
    else if (nameChanged)
    {
        m_PresetChangedEvent.Notify();
    }
}

bool CAudioPluginInternalsBase::SaveStateIfEnabled(Serialization::IWriteDataStream& stream) const
{
    if (!m_Configuration.saveState)
    {
        return true;
    }
    return Serialize(stream);
}

bool CAudioPluginInternalsBase::LoadState(const Serialization::IReadDataStream& stream)
{
    // Virtual: a core that extends the document reads its own fields too.
    return DeSerialize(stream);
}

void CAudioPluginInternalsBase::SetCurrentPresetIndex(std::int32_t index)
{
    {
        Core::CAutoLock lock(m_PresetLock);
        const std::int32_t factoryCount = m_FactoryPresets.GetCount();
        const std::int32_t userCount = m_UserPresets.GetCount();
        m_CurrentPresetIndex = index;
        std::int32_t bank = 0;
        if (index < 0)
        {
            if (m_CurrentPresetFilePath.GetLength() > 0)
            {
                m_ProgramName.Attach(Core::CFilePath::GetFileNameWithoutExtension(m_CurrentPresetFilePath));
            }
        }
        else if (index < factoryCount)
        {
            m_ProgramName = m_FactoryPresets.GetItem(index).GetName();
        }
        else if (index < factoryCount + userCount)
        {
            m_ProgramName = m_UserPresets.GetItem(index - factoryCount).GetName();
            for (int start = 0; start < m_BankStarts.GetCount() && m_BankStarts[start] <= index; ++start)
            {
                ++bank;
            }
        }
        m_Bank.store(bank);
    }
    m_PresetChangedEvent.Notify();
}

void CAudioPluginInternalsBase::UpdatePresetIndexFromPath()
{
    std::int32_t index = -1;
    {
        Core::CAutoLock lock(m_PresetLock);
        if (m_CurrentPresetFilePath.GetLength() > 0)
        {
            Core::CCharString relative(m_CurrentPresetFilePath);
            const std::int32_t folder =
                CPresetsFolders(m_StaticSettings->GetDataPath()).MakeRelative(relative);
            // The folder is found ignoring case, the preset by its exact path.
            auto find = [this](const CPresetFiles& presets)
            {
                for (int position = 0; position < presets.GetCount(); ++position)
                {
                    if (std::strcmp(presets.m_Vector[position].GetPath(), m_CurrentPresetFilePath) == 0)
                    {
                        return position;
                    }
                }
                return -1;
            };
            if (folder == 0)
            {
                index = find(m_FactoryPresets);
            }
            else if (folder == 1)
            {
                const std::int32_t position = find(m_UserPresets);
                index = position >= 0 ? m_FactoryPresets.GetCount() + position : -1;
            }
        }
    }
    SetCurrentPresetIndex(index);
}

} // namespace Morvane::Audio::Plugin
