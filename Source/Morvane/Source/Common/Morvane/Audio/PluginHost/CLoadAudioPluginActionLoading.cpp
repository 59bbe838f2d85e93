// The plug-in menu's loading, relocation and preset-file items.

#include "Morvane/Audio/Plugin/InitDynamicPropertyValue.h"
#include "Morvane/Audio/PluginHost/AUHost/AUComponentLookup.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Morvane/Audio/PluginHost/CPluginEditorWindow.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginIterator.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"
#include "Morvane/Audio/PluginHost/detail/UserPluginModules.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/Core/PathList.h"
#include "Morvane/GUI/Dialogs/CDropDownDialog.h"
#include "Morvane/GUI/Dialogs/CFileDialog.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/System/IFileLoader.h"
#include "Morvane/System/IFileSaver.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Morvane::Audio::PluginHost
{

// What differs between the plug-in formats, kept as data so that the dialogs, messages and
// relocation can be written once. Handlers pass one of the three constants below by reference. A
// new format needs its own constant and, if its dialog opens elsewhere, a new StartFolder with a
// case in LoadStartFolder.
struct CLoadAudioPluginAction::LoadFormat
{
    // Names a rule rather than a path, because the folder is worked out each time a dialog opens
    // and may depend on the user's preference.
    enum class StartFolder
    {
        kVSTPathList,
        kVST3Default,
        kAUDefault
    };

    // Shown in the dialog's title and file type list, both times with the process width added by
    // LoadTypeName.
    const char* typeName;
    // Patterns for the open dialog, separated by ';'.
    const char* pattern;
    const char* chooserTitle;
    // Closes the sentence that FinishLoad builds, directly after the process width, hence the full
    // stop.
    const char* messageEnding;
    StartFolder start;

    static const LoadFormat kVST;
    static const LoadFormat kVST3;
    static const LoadFormat kAU;
};

// Our VST 2 plug-ins are ".vst" bundles; real Linux effects are plain ".so" modules.
const CLoadAudioPluginAction::LoadFormat CLoadAudioPluginAction::LoadFormat::kVST{
    "VST Plug-In", "*.vst;*.so", "VST Plug-In Shell - Select", "VST plug-in.", StartFolder::kVSTPathList};
const CLoadAudioPluginAction::LoadFormat CLoadAudioPluginAction::LoadFormat::kVST3{
    "VST3 Plug-In", "*.vst3", "VST3 Plug-In Shell - Select", "VST3 plug-in.", StartFolder::kVST3Default};
const CLoadAudioPluginAction::LoadFormat CLoadAudioPluginAction::LoadFormat::kAU{
    "Audio Unit", "*.component", "AU Plug-In Shell - Select", "Audio Unit plug-in.", StartFolder::kAUDefault};

namespace
{
// Named apart: the action's files are compiled together in one unit.
namespace LoadItems
{

constexpr const char* kOpenTitlePrefix = "Open ";
constexpr const char* kLocateTitlePrefix = "Locate ";
constexpr const char* kChooserLabel = "Please select the plug-in to insert:";
constexpr const char* kLoadErrorHeading = "Error Loading the Plug-In";
// Opens a quotation mark that the text following the plug-in's name has to close. The reload and
// preset prefixes below work the same way.
constexpr const char* kCouldNotLoadPrefix = "Could not load \"";
constexpr const char* kCheckCompatiblePrefix = "\"\n\nPlease check that this is a compatible ";
constexpr const char* kRelocateErrorHeading = "Error Relocating the Plug-In";
constexpr const char* kCouldNotReloadPrefix = "Could not reload \"";
constexpr const char* kCouldNotReloadSuffix = "\" from this file.\n\nPlease select a compatible plug-in.";
constexpr const char* kOpenPresetTitle = "Open Preset File";
constexpr const char* kSavePresetTitle = "Save Preset File";
constexpr const char* kPresetLoadErrorHeading = "Error Loading the Preset";
constexpr const char* kPresetSaveErrorHeading = "Error Saving the Preset";
constexpr const char* kCouldNotLoadPresetPrefix = "Could not load the preset file \"";
constexpr const char* kCouldNotSavePresetPrefix = "Could not save the preset file \"";
// Between a box's text and the loader's reason, which comes last.
constexpr const char* kReasonSeparator = "\n\n";
constexpr char kPathListSeparator = ';';
constexpr char kFileTypesSeparator = ';';

// " (64-bit)" on a 64-bit build: the process's width in brackets. Only modules as wide as the process
// load, so that is the width the user has to look for.
std::string ProcessWidthSuffix()
{
    // Trailing spaces are cut so that the bracket closes right after the width: "64-bit " becomes
    // " (64-bit)".
    std::string width = CLoadAudioPluginAction::ProcessWidthText();
    while (!width.empty() && width.back() == ' ')
    {
        width.pop_back();
    }
    return " (" + width + ")";
}

// Reads the code from its highest byte down, so 0x61756678 gives "aufx". A byte outside printable
// ASCII becomes '?', which keeps the text at four characters: 0x61750078 gives "au?x".
std::string FourCharCodeText(std::uint32_t code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const char c = static_cast<char>((code >> shift) & 0xFF);
        // Bytes from 0x80 up fail this test whether char is signed or not: as negative values they
        // are below 0x20, as positive ones above 0x7F.
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return text;
}

// The Audio Unit lookup gives no reason of its own; this line says which identity failed.
Core::CCharString AUFailureReason(const char* bundlePath, const AUHost::AUPluginID& id)
{
    std::string text = bundlePath;
    // LoadAU passes an identity it never filled in when the bundle listed no unit, which is a
    // different failure from a listed unit that would not open.
    if (id.IsNone())
    {
        text += ": the bundle declares no Audio Unit";
    }
    else
    {
        text += ": the Audio Unit '" + FourCharCodeText(id.type) + "' '" + FourCharCodeText(id.subType) +
                "' '" + FourCharCodeText(id.manufacturer) + "' is not registered or failed to open";
    }
    return Core::CCharString(text.c_str());
}

// "<path>: <reason>", or the path alone when no reason is known: the message log's line of a failed
// preset file.
Core::CCharString PresetFileFailure(const Core::CCharString& path, const char* reason)
{
    Core::CCharString line(path);
    if (reason != nullptr && reason[0] != '\0')
    {
        line.Append(": ");
        line.Append(reason);
    }
    return line;
}

// The box of a preset file that could not be loaded or saved: the file named, then why.
void ShowPresetFileFailure(GUI::IWidget* widget, const char* heading, const char* prefix,
                           const Core::CCharString& path, const char* reason)
{
    // Without a widget there is no parent for the box, so the failure is then told only by the log
    // line the callers write first.
    if (widget == nullptr)
    {
        return;
    }
    // Builds, for example, Could not load the preset file "a.fxp": reason. Without a reason the
    // full stop follows the closing quotation mark.
    Core::CCharString text(prefix);
    text.Append(path);
    text.Append("\"");
    if (reason != nullptr && reason[0] != '\0')
    {
        text.Append(": ");
        text.Append(reason);
    }
    text.Append(".");
    GUI::NativeGUIUtils::ShowErrorMessage(widget->GetNativeHandle(), text.GetString(), heading);
}

// Runs a set-up file dialog; the chosen path, or false when it was cancelled.
bool ShowFileDialog(GUI::Dialogs::CFileDialog& dialog, GUI::IWidget* parent, Core::CCharString& path)
{
    // The dialog hands back an array that this function has to free, on the failing path as well.
    // Deleting null there does nothing.
    char* chosen = nullptr;
    if (!dialog.Show(parent, chosen) || chosen == nullptr)
    {
        delete[] chosen;
        return false;
    }
    // The text is copied before the array goes. On a cancelled dialog path keeps its earlier
    // value.
    path = chosen;
    delete[] chosen;
    return true;
}

// The last preset file while it exists, else the reader's or writer's folder.
void ProposePresetFile(GUI::Dialogs::CFileDialog& dialog, const Core::CCharString& lastPath,
                       const char* defaultFolder)
{
    // The remembered file may have been moved or deleted since, and then the default folder is the
    // better start.
    if (lastPath.GetLength() > 0 && Core::CFilePath::Exists(lastPath.GetString()))
    {
        dialog.SetInitialFileName(lastPath.GetString());
    }
    else
    {
        dialog.SetInitialFolder(defaultFolder);
    }
}

// "*.fxp;*.fxb" gives "fxp": the first pattern without its "*.".
Core::CCharString DefaultExtensionOf(const char* types)
{
    std::string first = types != nullptr ? types : "";
    // Without a separator find gives npos, and substr then keeps the whole text. Null types have
    // become an empty text, so the result is empty too.
    first = first.substr(0, first.find(kFileTypesSeparator));
    // Each pass removes two characters, so the loop ends. Any further "*." inside the first
    // pattern goes as well.
    for (std::size_t at = first.find("*."); at != std::string::npos; at = first.find("*."))
    {
        first.erase(at, 2);
    }
    return Core::CCharString(first.c_str());
}

// A reference on the slot value's plug-in for the length of a handler, whose modal dialog may see the
// slot change under it.
class CHeldPlugin
{
public:
    // Takes a reference of its own, which the destructor gives back. A null item is allowed and
    // makes Get return null, so callers need to test only that one result.
    explicit CHeldPlugin(IAudioPluginPropertyValue::PluginItem* item) : m_Item(item)
    {
        if (m_Item != nullptr)
        {
            m_Item->AddRef();
        }
    }
    // A copy would release the same reference a second time, so copying is ruled out.
    CHeldPlugin(const CHeldPlugin&) = delete;
    CHeldPlugin& operator=(const CHeldPlugin&) = delete;
    ~CHeldPlugin()
    {
        if (m_Item != nullptr)
        {
            m_Item->Release();
        }
    }
    Plugin::IAudioPlugin* Get() const { return m_Item != nullptr ? m_Item->Get() : nullptr; }

private:
    IAudioPluginPropertyValue::PluginItem* m_Item;
};

} // namespace LoadItems
} // namespace

// Gives, for example, "Audio Unit (64-bit)" in a 64-bit process.
Core::CCharString CLoadAudioPluginAction::LoadTypeName(const LoadFormat& format)
{
    Core::CCharString name(format.typeName);
    name.Append(LoadItems::ProcessWidthSuffix().c_str());
    return name;
}

// Works out the folder a plug-in dialog opens in. An empty result means there is no suggestion,
// and RunPluginOpenDialog then passes null to the dialog.
Core::CCharString CLoadAudioPluginAction::LoadStartFolder(const LoadFormat& format) const
{
    switch (format.start)
    {
        case LoadFormat::StartFolder::kVSTPathList:
        {
            // Two things can be missing here, the bound string object and its text. Both end up as
            // an empty list of folders.
            const char* preference = m_VSTPathString != nullptr ? m_VSTPathString->GetValue() : nullptr;
            Core::TPathList folders;
            Core::AddPathListItems(folders, preference != nullptr ? preference : "",
                                   LoadItems::kPathListSeparator);
            if (folders.empty())
            {
                // Without folders of the preference, the folders where Linux hosts find real effects
                // come before the default one.
                for (const Core::CFilePath& folder : VSTHost::GetVSTPathFolders())
                {
                    // The first folder that exists wins and ends the search, so the order of
                    // GetVSTPathFolders matters.
                    if (Core::CFilePath::Exists(folder.GetString()))
                    {
                        return Core::CCharString(folder.GetString());
                    }
                }
                // The default folder is added only when no preference is bound at all. One that is
                // bound but holds no folders leaves the list empty.
                if (m_VSTPathString == nullptr)
                {
                    Core::AddPathListItems(folders, VSTHost::GetDefaultVSTFolder(),
                                           LoadItems::kPathListSeparator);
                }
            }
            const char* first = Core::GetPathListItem(folders, 0);
            return first != nullptr ? detail::SlotPathOnDisk(first) : Core::CCharString();
        }
        case LoadFormat::StartFolder::kVST3Default:
            return detail::SlotPathOnDisk(VST3Host::GetDefaultVST3Folder());
        case LoadFormat::StartFolder::kAUDefault:
            return detail::SlotPathOnDisk(AUHost::GetAUPluginsDefaultFolder());
    }
    // Every enumerator returns from its case above, so only a value outside the enum gets here.
    return Core::CCharString();
}

// Returns false on cancel and leaves path as it was. The dialog is modal and members may change
// while it is open, so callers have to test m_Slot again before they use it.
bool CLoadAudioPluginAction::RunPluginOpenDialog(const LoadFormat& format, const char* title,
                                                 Core::CCharString& path)
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle(title);
    // A plug-in bundle is chosen as one file, never browsed into.
    dialog.SetShowBundlesAsFolders(false);
    // Held in a named local so that the pointer from GetString stays valid while the dialog is
    // being set up.
    const Core::CCharString folder = LoadStartFolder(format);
    dialog.SetInitialFolder(folder.GetLength() > 0 ? folder.GetString() : nullptr);
    const Core::CCharString typeName = LoadTypeName(format);
    dialog.SetFileTypes(typeName.GetString(), format.pattern);
    return LoadItems::ShowFileDialog(dialog, m_Widget, path);
}

// Returns the position in names of the user's choice, or -1 when there is no widget, the dialog
// could not be created, it was cancelled or its index is out of range. Callers build names in the
// order of their plug-in list, so the index fits both.
int CLoadAudioPluginAction::ChooseSubPlugin(const LoadFormat& format,
                                            const std::vector<Core::CCharString>& names)
{
    if (m_Widget == nullptr)
    {
        return -1;
    }
    GUI::Dialogs::CDropDownDialog dialog;
    dialog.SetTitle(format.chooserTitle);
    dialog.SetLabel(LoadItems::kChooserLabel);
    for (const Core::CCharString& name : names)
    {
        dialog.AddItem(name.GetString());
    }
    if (!dialog.CreateNative(m_Widget->GetNativeWindow()))
    {
        return -1;
    }
    int index = -1;
    // Callers index their list with the result after testing only for a negative value, so the
    // upper bound has to be enforced here.
    if (!dialog.RunModal(&index) || index < 0 || index >= static_cast<int>(names.size()))
    {
        return -1;
    }
    return index;
}

// Has to run before LoadPlugin on a new value. It works without a bound slot too, passing null for
// the slot's info.
void CLoadAudioPluginAction::InitNewSlotValue(DataModel::Objects::IDynamicPropertyValue& value)
{
    const DSP::AudioInitInfo info = GetAudioInitInfo();
    Plugin::InitDynamicPropertyValue(&value, m_Slot != nullptr ? &m_Slot->GetInfo() : nullptr, m_Global,
                                     &info);
}

// Expects m_Slot to be bound and does not test it, so callers check after their last modal dialog.
// The capture pair encloses the write, and every BeginCapture needs its EndCapture.
void CLoadAudioPluginAction::WriteSlotInOneGesture(const DataModel::Objects::IDynamicPropertyValue& value)
{
    // The property stores its own copy; the caller's value goes when the handler ends.
    m_Slot->BeginCapture();
    m_Slot->SetValue(value);
    m_Slot->EndCapture();
}

void CLoadAudioPluginAction::LogLoaderReason(const Core::CCharString& reason)
{
    // An empty reason is dropped, so callers may pass on whatever the loader left without testing
    // it.
    if (Core::IMessageLog* log = GetMessageLog(); log != nullptr && reason.GetLength() > 0)
    {
        log->AddMessage(Core::IMessageLog::kError, reason.GetString(), 0);
    }
}

// Adds nothing for an empty reason, so a box never ends in a stray blank line.
void CLoadAudioPluginAction::AppendReason(Core::CCharString& text, const Core::CCharString& reason)
{
    if (reason.GetLength() > 0)
    {
        text.Append(LoadItems::kReasonSeparator);
        text.Append(reason);
    }
}

void CLoadAudioPluginAction::RememberPickedModule(const char* path)
{
    Core::CCharString reason;
    // A failure here is only logged. The plug-in is already loaded, and the load goes on as if the
    // module had been remembered.
    if (!detail::RememberUserModule(path, &reason))
    {
        // Told as the loader's reasons are: at once, never again at the next skin load.
        LogLoaderReason(reason);
    }
}

// The common end of the three load handlers. A successful value that differs from the slot's is
// written to it, an equal one changes nothing, and a failed one is logged and shown while the slot
// keeps its old value.
void CLoadAudioPluginAction::FinishLoad(const LoadFormat& format, const IAudioPluginPropertyValue& value,
                                        bool loaded, const Core::CCharString& reason)
{
    // A modal dialog ran since the handler checked the binding: the action may have let it go.
    if (m_Slot == nullptr)
    {
        return;
    }
    if (loaded)
    {
        // Picking the plug-in that is already in the slot must not clear its custom name or write
        // the property again, so this test comes before any change.
        if (value.IsEqual(m_Slot->GetValue()))
        {
            return;
        }
        // The mapping and the custom name are dealt with before the new value goes into the slot,
        // so whatever reacts to the slot's change no longer finds the old custom name.
        UpdateMapping(-1);
        WriteString(m_CustomNameString, "");
        WriteSlotInOneGesture(value);
        // ReportLoad is called only while no editor window exists, and the test comes after the
        // write because a change of the slot may affect that window.
        if (m_EditorWindow == nullptr || !m_EditorWindow->IsCreated())
        {
            ReportLoad(true, true);
        }
        return;
    }
    // Logged before the widget test, so the reason is kept even when no box can be shown.
    LogLoaderReason(reason);
    if (m_Widget == nullptr)
    {
        return;
    }
    // The pieces join to: Could not load "Name", a blank line, then Please check that this is a
    // compatible 64-bit VST plug-in. The loader's reason follows after another blank line.
    Core::CCharString text(LoadItems::kCouldNotLoadPrefix);
    text.Append(value.GetPluginName());
    text.Append(LoadItems::kCheckCompatiblePrefix);
    text.Append(ProcessWidthText());
    text.Append(format.messageEnding);
    AppendReason(text, reason);
    GUI::NativeGUIUtils::ShowErrorMessage(m_Widget->GetNativeHandle(), text.GetString(),
                                          LoadItems::kLoadErrorHeading);
}

// Without a slot there is nowhere to put a plug-in, so the user is not asked for a file at all.
// Returns false in that case and on cancel.
bool CLoadAudioPluginAction::AskForPluginFile(const LoadFormat& format, Core::CCharString& path)
{
    if (m_Slot == nullptr)
    {
        return false;
    }
    Core::CCharString title(LoadItems::kOpenTitlePrefix);
    title.Append(LoadTypeName(format));
    return RunPluginOpenDialog(format, title.GetString(), path);
}

// Asks for a file, lists what it contains, lets the user choose if there are several, and loads
// the choice into a local value. The slot is touched only in FinishLoad, so leaving at an earlier
// step changes nothing.
void CLoadAudioPluginAction::LoadVST()
{
    Core::CCharString path;
    if (!AskForPluginFile(LoadFormat::kVST, path))
    {
        return;
    }
    const std::vector<VSTHost::CVSTShellPlugin> plugins = VSTHost::ListVSTShellPlugins(path.GetString());
    // A plain effect lists itself with id 0, a shell its sub-plug-ins. A shell listing a single one
    // loads that one: id 0 would instantiate the shell itself.
    std::int32_t uniqueID = plugins.size() == 1 ? plugins.front().uniqueID : 0;
    if (plugins.size() >= 2 && m_Widget != nullptr)
    {
        std::vector<Core::CCharString> names;
        for (const VSTHost::CVSTShellPlugin& plugin : plugins)
        {
            names.push_back(plugin.name);
        }
        const int chosen = ChooseSubPlugin(LoadFormat::kVST, names);
        // The user closed the chooser, which is a cancel and not an error, so nothing is reported.
        if (chosen < 0)
        {
            return;
        }
        // The chooser's index is a position in the list, not an id, and has to be translated:
        // choosing the third entry gives plugins[2].uniqueID.
        uniqueID = plugins[static_cast<std::size_t>(chosen)].uniqueID;
    }
    VSTHost::CVSTPluginPropertyValue value;
    // Connected like every new value, so that it stores its path against the preferences' folders and
    // its effect is initialised and resumed for the host's set-up at once.
    InitNewSlotValue(value);
    Core::CCharString reason;
    const bool loaded = value.LoadPlugin(path.GetString(), uniqueID, &reason);
    // The file is remembered on the strength of the load alone, even if FinishLoad then finds the
    // slot gone or already holding the same plug-in.
    if (loaded)
    {
        // Picked by hand: the user's own states and presets may open it from now on.
        RememberPickedModule(path.GetString());
    }
    FinishLoad(LoadFormat::kVST, value, loaded, reason);
}

// Follows the same steps as LoadVST, but a class id selects the plug-in within the module.
void CLoadAudioPluginAction::LoadVST3()
{
    Core::CCharString path;
    if (!AskForPluginFile(LoadFormat::kVST3, path))
    {
        return;
    }
    const std::vector<VST3Host::CVST3ModulePlugin> plugins =
        VST3Host::ListVST3ModulePlugins(path.GetString());
    VST3Host::CVST3PluginPropertyValue::ClassId classId{};
    // A module that lists nothing still goes on to LoadPlugin, which supplies the reason that
    // FinishLoad shows.
    if (!plugins.empty())
    {
        // The first entry is taken without asking when it is the only one, or when there is no
        // widget to show the chooser on.
        std::size_t chosen = 0;
        if (plugins.size() >= 2 && m_Widget != nullptr)
        {
            std::vector<Core::CCharString> names;
            for (const VST3Host::CVST3ModulePlugin& plugin : plugins)
            {
                names.push_back(plugin.name);
            }
            const int index = ChooseSubPlugin(LoadFormat::kVST3, names);
            if (index < 0)
            {
                return;
            }
            chosen = static_cast<std::size_t>(index);
        }
        classId = plugins[chosen].classId;
    }
    VST3Host::CVST3PluginPropertyValue value;
    InitNewSlotValue(value);
    Core::CCharString reason;
    const bool loaded = value.LoadPlugin(path.GetString(), classId.data(), &reason);
    if (loaded)
    {
        RememberPickedModule(path.GetString());
    }
    FinishLoad(LoadFormat::kVST3, value, loaded, reason);
}

// Differs from the other two handlers in that the value is loaded by the unit's identity and name.
// The picked path serves to list the bundle's units and to word a failure, and it is not
// remembered.
void CLoadAudioPluginAction::LoadAU()
{
    Core::CCharString path;
    if (!AskForPluginFile(LoadFormat::kAU, path))
    {
        return;
    }
    const std::vector<AUHost::AUComponentEntry> units = AUHost::ListAUComponentsInBundle(path.GetString());
    AUHost::AUPluginID id;
    Core::CCharString name;
    if (units.empty())
    {
        // With no unit listed, the file's name stands in so that the failure box can name
        // something: "Echo.component" gives "Echo". The returned array is freed here.
        char* stem = Core::CFilePath::GetFileNameWithoutExtension(path.GetString());
        name = stem != nullptr ? stem : "";
        delete[] stem;
    }
    else
    {
        std::size_t chosen = 0;
        if (units.size() >= 2 && m_Widget != nullptr)
        {
            std::vector<Core::CCharString> names;
            for (const AUHost::AUComponentEntry& unit : units)
            {
                names.push_back(unit.name);
            }
            const int index = ChooseSubPlugin(LoadFormat::kAU, names);
            if (index < 0)
            {
                return;
            }
            chosen = static_cast<std::size_t>(index);
        }
        const AUHost::AUComponentEntry& unit = units[chosen];
        // The three codes together identify the unit, so they have to come from the same entry as
        // the name.
        id = AUHost::AUPluginID{unit.type, unit.subType, unit.manufacturer};
        name = unit.name;
    }
    AUHost::CAUPluginPropertyValue value;
    InitNewSlotValue(value);
    const bool loaded = value.LoadPlugin(id, name.GetString());
    // LoadPlugin returns only success or failure here, so the reason is put together from the path
    // and the identity, and left empty on success.
    FinishLoad(LoadFormat::kAU, value, loaded,
               loaded ? Core::CCharString() : LoadItems::AUFailureReason(path.GetString(), id));
}

// Lets the user point the slot's plug-in to another file. Value has to be the property class that
// belongs to format, as in the two callers below, because the slot's value is cast to it.
template <class Value>
void CLoadAudioPluginAction::Relocate(const LoadFormat& format)
{
    if (m_Slot == nullptr)
    {
        return;
    }
    // The cast is valid because the interface is asked for by the GUID of Value itself. A slot
    // holding another format gives null and the handler ends.
    const auto* current = static_cast<const Value*>(
        m_Slot->GetValue().GetInterface(Runtime::TTypeInfo<Value>::GetInstance().GetGUID()));
    if (current == nullptr)
    {
        return;
    }
    // The slot stays as it is until the copy found a compatible file.
    Value copy(*current);
    // Read once before the loop, so the title and every error box name the plug-in the same way,
    // whatever a failed attempt does to the copy.
    Core::CCharString name(copy.GetPluginName());
    name.Append(LoadItems::ProcessWidthSuffix().c_str());
    Core::CCharString title(LoadItems::kLocateTitlePrefix);
    title.Append(name);
    // Asks again after each unsuitable file. The loop ends when a file fits, the user cancels or
    // the slot is gone.
    for (;;)
    {
        Core::CCharString path;
        // The order matters: the slot is tested after the dialog closes, since it may have been
        // let go while the dialog was open.
        if (!RunPluginOpenDialog(format, title.GetString(), path) || m_Slot == nullptr)
        {
            return;
        }
        Core::CCharString reason;
        if (copy.RelocatePlugin(path.GetString(), &reason))
        {
            RememberPickedModule(path.GetString());
            // Unlike FinishLoad, this leaves the mapping and the custom name alone, since the same
            // plug-in is only being found in another place.
            WriteSlotInOneGesture(copy);
            return;
        }
        LogLoaderReason(reason);
        if (m_Widget != nullptr)
        {
            Core::CCharString text(LoadItems::kCouldNotReloadPrefix);
            text.Append(name);
            text.Append(LoadItems::kCouldNotReloadSuffix);
            AppendReason(text, reason);
            GUI::NativeGUIUtils::ShowErrorMessage(m_Widget->GetNativeHandle(), text.GetString(),
                                                  LoadItems::kRelocateErrorHeading);
        }
    }
}

void CLoadAudioPluginAction::RelocateVST()
{
    Relocate<VSTHost::CVSTPluginPropertyValue>(LoadFormat::kVST);
}

void CLoadAudioPluginAction::RelocateVST3()
{
    Relocate<VST3Host::CVST3PluginPropertyValue>(LoadFormat::kVST3);
}

// Loads a preset file into the slot's current plug-in through the reader that the plug-in
// provides. Does nothing when the slot is empty or the plug-in offers no reader.
void CLoadAudioPluginAction::LoadPresetFile()
{
    const IAudioPluginPropertyValue* value = ReadSlotValue();
    // Has to be a named local that lives to the end of the method: the reader comes from this
    // plug-in and is used again after the modal dialog.
    const LoadItems::CHeldPlugin plugin(value != nullptr ? value->GetPluginItem() : nullptr);
    System::IFileLoader* reader = plugin.Get() != nullptr ? plugin.Get()->GetPresetFileReader() : nullptr;
    if (reader == nullptr)
    {
        return;
    }
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle(LoadItems::kOpenPresetTitle);
    // Folders that look like bundles can be opened here, unlike in the dialog that picks a
    // plug-in.
    dialog.SetShowBundlesAsFolders(true);
    LoadItems::ProposePresetFile(dialog, m_LastPresetPath, reader->GetDefaultFolder());
    const char* types = reader->GetFileTypes();
    if (types != nullptr && types[0] != '\0')
    {
        // The pattern text doubles as its own description, as the reader supplies no separate
        // name.
        dialog.SetFileTypes(types, types);
    }
    Core::CCharString path;
    if (!LoadItems::ShowFileDialog(dialog, m_Widget, path))
    {
        return;
    }
    // A refused file changes nothing in the plug-in; the user is told which file and why.
    m_LastPresetPath = path;
    if (!reader->Load(path.GetString()))
    {
        LogLoaderReason(LoadItems::PresetFileFailure(path, reader->GetFailureReason()));
        LoadItems::ShowPresetFileFailure(m_Widget, LoadItems::kPresetLoadErrorHeading,
                                         LoadItems::kCouldNotLoadPresetPrefix, path,
                                         reader->GetFailureReason());
    }
}

// The saving counterpart of LoadPresetFile: the same hold on the plug-in across the dialog and the
// same remembered path, but with the plug-in's writer.
void CLoadAudioPluginAction::SavePresetFileAs()
{
    const IAudioPluginPropertyValue* value = ReadSlotValue();
    const LoadItems::CHeldPlugin plugin(value != nullptr ? value->GetPluginItem() : nullptr);
    System::IFileSaver* writer = plugin.Get() != nullptr ? plugin.Get()->GetPresetFileWriter() : nullptr;
    if (writer == nullptr)
    {
        return;
    }
    GUI::Dialogs::CFileSaveDialog dialog;
    dialog.SetTitle(LoadItems::kSavePresetTitle);
    dialog.SetShowBundlesAsFolders(false);
    const char* types = writer->GetFileTypes();
    // The first pattern is the one used for a name typed without an extension. DefaultExtensionOf
    // accepts null, so this needs no test, unlike SetFileTypes below.
    dialog.SetDefaultExtension(LoadItems::DefaultExtensionOf(types).GetString());
    LoadItems::ProposePresetFile(dialog, m_LastPresetPath, writer->GetDefaultFolder());
    if (types != nullptr && types[0] != '\0')
    {
        dialog.SetFileTypes(types, types);
    }
    Core::CCharString path;
    if (!LoadItems::ShowFileDialog(dialog, m_Widget, path))
    {
        return;
    }
    // A failed save leaves the previous file as it was; the user is told which file and why.
    m_LastPresetPath = path;
    if (!writer->Save(path.GetString()))
    {
        // The log line carries the bare path and reason, while the box wraps the same two in a
        // sentence for the user.
        LogLoaderReason(LoadItems::PresetFileFailure(path, writer->GetFailureReason()));
        LoadItems::ShowPresetFileFailure(m_Widget, LoadItems::kPresetSaveErrorHeading,
                                         LoadItems::kCouldNotSavePresetPrefix, path,
                                         writer->GetFailureReason());
    }
}

} // namespace Morvane::Audio::PluginHost
