#include "Morvane/SkinEngine/GUIActions/CObjectFileActions.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/ICapture.h"
#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/IFileLoader.h"
#include "Morvane/DataModel/ModelValueSerialization.h"
#include "Morvane/GUI/Dialogs/CFileDialog.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/SkinEngine/GUIActions/GUIActionAttributes.h"

#include <cstring>
#include <memory>

namespace Morvane::AppEngine::GUIActions
{

namespace Kinds = CustomActionKinds;

namespace
{

constexpr const char* kLoadErrorText = "Could not load data from file.";
constexpr const char* kLoadErrorTitle = "Load File Error";
constexpr const char* kSaveErrorText = "Could not save data to file.";
constexpr const char* kSaveErrorTitle = "Save File Error";

const DataModel::IDataModelPersistencyPolicy* Policy()
{
    return &DataModel::CDataModelPersistencyPolicy::GetInstance();
}

// The named attributes that carry a context to the persistency policy; none for an empty context.
class CContextAttributes
{
public:
    explicit CContextAttributes(const Core::CCharString& context)
    {
        if (context.GetLength() > 0)
        {
            m_Attributes.SetValue(ObjectFile::kContextAttributeName, context);
        }
        m_Given = context.GetLength() > 0;
    }
    const Containers::IConstNamedAttributes* Get() const { return m_Given ? &m_Attributes : nullptr; }

private:
    Containers::CNamedAttributes m_Attributes;
    bool m_Given = false;
};

// A string field of the document; false when there is none.
bool ReadText(const Serialization::CXmlDataObject& document, const char* name, Core::CCharString& text)
{
    char* value = nullptr;
    if (!document.ReadString(name, value))
    {
        delete[] value;
        return false;
    }
    text.Attach(value);
    return true;
}

// The current path of a load or save: the model's string when connected, resolved against the roots.
Core::CFilePath CurrentPath(const Core::CFilePath& filePath, const ModelDynamicObjects::ConstString* string,
                            const ModelDynamicObjects::ConstParam* rootIndex, const Core::TPathList& roots,
                            bool mustExist)
{
    Core::CFilePath path(string != nullptr ? string->GetValue() : filePath.GetString());
    path.Normalize();
    const int index = rootIndex != nullptr ? static_cast<int>(rootIndex->GetValue()) : -1;
    if (!roots.empty())
    {
        Core::ResolvePathListPath(roots, path, mustExist, index);
    }
    return path;
}

bool ConnectPathObjects(IAppModelConnect& model, Core::IMessageLog* log,
                        const Core::CCharString& pathStringId, ModelDynamicObjects::ConstString*& pathString,
                        const Core::CCharString& rootIndexId, ModelDynamicObjects::ConstParam*& rootIndex)
{
    bool result = true;
    if (pathStringId.GetLength() > 0)
    {
        result = ResolveCustomActionObject<Kinds::ObjectPath>(model, pathStringId, pathString, log) && result;
    }
    if (rootIndexId.GetLength() > 0)
    {
        result = ResolveCustomActionObject<Kinds::Parameter>(model, rootIndexId, rootIndex, log) && result;
    }
    return result;
}

void PrepareDialog(GUI::Dialogs::CFileDialog& dialog, const ObjectDialogSettings& settings)
{
    dialog.SetShowBundlesAsFolders(settings.m_ShowBundlesAsFolders);
    if (settings.m_DefaultFolder.GetLength() > 0)
    {
        if (!Core::CFilePath::Exists(settings.m_DefaultFolder))
        {
            Core::CFilePath::CreateFolders(settings.m_DefaultFolder);
        }
        dialog.SetInitialFolder(settings.m_DefaultFolder);
    }
    dialog.SetTitle(settings.m_Title);
    dialog.SetFileTypes(nullptr, settings.m_FileTypes);
}

// Shows the dialog; the chosen path, or false on cancel.
bool ShowDialog(GUI::Dialogs::CFileDialog& dialog, Core::CCharString& chosen)
{
    char* path = nullptr;
    const bool confirmed = dialog.Show(nullptr, path);
    const std::unique_ptr<char[]> owned(path);
    if (!confirmed || path == nullptr)
    {
        return false;
    }
    chosen = path;
    return true;
}

ObjectDialogSettings ReadDialogSettings(const Containers::IConstNamedAttributes& attributes)
{
    ObjectDialogSettings settings;
    settings.m_ShowBundlesAsFolders = ReadActionFlagAttribute(attributes, "open_bundles");
    settings.m_Title = ReadActionAttribute(attributes, "title");
    settings.m_DefaultFolder = ReadActionPathAttribute(attributes, "default_path");
    settings.m_ResultParamId = ReadActionAttribute(attributes, "result_param_id");
    settings.m_FileTypes = ReadActionAttribute(attributes, "file_types", "*");
    return settings;
}

} // namespace

bool SaveObjectToFile(const Runtime::IDynamicObject& object, const char* path, const char* applicativeType,
                      const char* saveContext)
{
    if (path == nullptr || path[0] == 0)
    {
        return false;
    }
    Serialization::CXmlDataObject document(ObjectFile::kRootName,
                                           Serialization::CXmlBaseDataObject::kAttributeLayout);
    const CContextAttributes context(saveContext);
    document.SetNamedAttributes(context.Get());
    const char* dataType = DataModel::GetModelValueTypeInfo(object);
    const bool written =
        document.WriteString(ObjectFile::kApplicativeTypeName,
                             applicativeType != nullptr ? applicativeType : "") &&
        document.WriteString(ObjectFile::kDataTypeName, dataType != nullptr ? dataType : "") &&
        DataModel::SerializeModelValue(document, ObjectFile::kContentName, object, Policy());
    return written && document.SaveToFile(path);
}

bool CObjectFileLoader::Load(const char* path)
{
    if (m_Object == nullptr || path == nullptr)
    {
        return false;
    }
    auto* fileLoader = static_cast<DataModel::IFileLoader*>(
        m_Object->GetInterface(Runtime::TypeIds::DataModel::IFileLoader::GUID));
    if (fileLoader != nullptr && fileLoader->Load(path))
    {
        return true;
    }

    Serialization::CXmlDataObject document("Root", Serialization::CXmlBaseDataObject::kAttributeLayout);
    const CContextAttributes context(m_LoadContext);
    document.SetNamedAttributes(context.Get());
    if (!document.LoadFromFile(path))
    {
        return false;
    }
    // A field the file lacks is not checked, so that files written by hand load.
    Core::CCharString stored;
    if (ReadText(document, ObjectFile::kApplicativeTypeName, stored) && m_ApplicativeType.GetLength() > 0 &&
        !(stored == m_ApplicativeType.GetString()))
    {
        return false;
    }
    const char* dataType = DataModel::GetModelValueTypeInfo(*m_Object);
    if (ReadText(document, ObjectFile::kDataTypeName, stored) && dataType != nullptr && dataType[0] != 0 &&
        !(stored == dataType))
    {
        return false;
    }

    auto* capture =
        static_cast<Core::ICapture*>(m_Object->GetInterface(Runtime::TypeIds::Core::ICapture::GUID));
    if (capture != nullptr)
    {
        capture->BeginCapture();
    }
    const bool silenced = m_AliveParam != nullptr && m_AliveParam->GetValue() != 0;
    if (silenced)
    {
        m_AliveParam->SetValue(0);
    }
    const bool result =
        DataModel::DeSerializeModelValue(document, ObjectFile::kContentName, *m_Object, Policy());
    if (silenced)
    {
        m_AliveParam->SetValue(1);
    }
    if (capture != nullptr)
    {
        capture->EndCapture();
    }
    return result;
}

void CObjectFileLoader::Disconnect()
{
    m_Object = nullptr;
    m_AliveParam = nullptr;
}

CLoadObjectAction::CLoadObjectAction(const char* objectId, const char* applicativeType,
                                     const char* loadContext)
    : m_ObjectId(objectId)
{
    m_Loader.SetApplicativeType(applicativeType);
    m_Loader.SetLoadContext(loadContext);
}

void CLoadObjectAction::SetFilePath(const char* path)
{
    m_FilePath = path;
    m_FilePath.Normalize();
}

bool CLoadObjectAction::Connect(IAppModelConnect& model)
{
    m_Loader.SetObject(FindCustomActionObject(model, m_ObjectId, GetMessageLog()));
    bool result = m_Loader.GetObject() != nullptr;
    result = ConnectPathObjects(model, GetMessageLog(), m_FilePathStringId, m_FilePathString,
                                m_RootIndexParamId, m_RootIndexParam) &&
             result;
    // The load works without it; only the message tells that it is missing.
    ModelDynamicObjects::Param* alive = nullptr;
    ResolveCustomActionObject<Kinds::AliveObject>(model, "alive", alive, GetMessageLog());
    m_Loader.SetAliveParameter(alive);
    return result;
}

void CLoadObjectAction::Disconnect()
{
    m_Loader.Disconnect();
    m_FilePathString = nullptr;
    m_RootIndexParam = nullptr;
}

void CLoadObjectAction::Execute()
{
    const Core::CFilePath path =
        CurrentPath(m_FilePath, m_FilePathString, m_RootIndexParam, m_RootFolders, true);
    if (!m_Loader.Load(path))
    {
        GUI::NativeGUIUtils::ShowErrorMessage(nullptr, kLoadErrorText, kLoadErrorTitle);
    }
}

CSaveObjectAction::CSaveObjectAction(const char* objectId, const char* applicativeType,
                                     const char* saveContext)
    : m_ApplicativeType(applicativeType), m_SaveContext(saveContext), m_ObjectId(objectId)
{
}

void CSaveObjectAction::SetFilePath(const char* path)
{
    m_FilePath = path;
    m_FilePath.Normalize();
}

bool CSaveObjectAction::Connect(IAppModelConnect& model)
{
    m_Object = FindCustomActionObject(model, m_ObjectId, GetMessageLog());
    const bool result = m_Object != nullptr;
    return ConnectPathObjects(model, GetMessageLog(), m_FilePathStringId, m_FilePathString,
                              m_RootIndexParamId, m_RootIndexParam) &&
           result;
}

void CSaveObjectAction::Disconnect()
{
    m_Object = nullptr;
    m_FilePathString = nullptr;
    m_RootIndexParam = nullptr;
}

void CSaveObjectAction::Execute()
{
    if (m_Object == nullptr)
    {
        return;
    }
    // A new file need not exist yet: a relative path goes under the indexed root, else the first.
    const Core::CFilePath path =
        CurrentPath(m_FilePath, m_FilePathString, m_RootIndexParam, m_RootFolders, false);
    if (!SaveObjectToFile(*m_Object, path, m_ApplicativeType, m_SaveContext))
    {
        // The previous file, if any, is left as it was; the box names the file the user chose.
        Core::CCharString text(kSaveErrorText);
        text.Append("\n\n");
        text.Append(path.GetString());
        GUI::NativeGUIUtils::ShowErrorMessage(nullptr, text.GetString(), kSaveErrorTitle);
    }
}

CLaunchObjectLoadDialogAction::CLaunchObjectLoadDialogAction(const ObjectDialogSettings& settings,
                                                             const char* objectId,
                                                             const char* applicativeType,
                                                             const char* loadContext)
    : m_Settings(settings), m_Load(objectId, applicativeType, loadContext)
{
}

Core::IMessageLog* CLaunchObjectLoadDialogAction::SetMessageLog(Core::IMessageLog* log)
{
    m_Load.SetMessageLog(log);
    return CBaseCustomAction::SetMessageLog(log);
}

bool CLaunchObjectLoadDialogAction::Connect(IAppModelConnect& model)
{
    bool result = m_Load.Connect(model);
    if (m_Settings.m_ResultParamId.GetLength() > 0)
    {
        result = ResolveCustomActionObject<Kinds::WritableParameter>(model, m_Settings.m_ResultParamId,
                                                                     m_ResultParam, GetMessageLog()) &&
                 result;
    }
    return result;
}

void CLaunchObjectLoadDialogAction::Disconnect()
{
    m_Load.Disconnect();
    m_ResultParam = nullptr;
}

void CLaunchObjectLoadDialogAction::Execute()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    PrepareDialog(dialog, m_Settings);
    Core::CCharString chosen;
    const bool confirmed = ShowDialog(dialog, chosen);
    if (confirmed)
    {
        m_Load.SetFilePath(chosen);
        m_Load.Execute();
    }
    // A plain change: it says a path was chosen, whether or not the load worked.
    if (m_ResultParam != nullptr)
    {
        m_ResultParam->SetValue(confirmed ? 1 : 0);
    }
}

CLaunchObjectSaveDialogAction::CLaunchObjectSaveDialogAction(const ObjectDialogSettings& settings,
                                                             const char* objectId,
                                                             const char* applicativeType,
                                                             const char* saveContext)
    : m_Settings(settings), m_Save(objectId, applicativeType, saveContext)
{
}

Core::IMessageLog* CLaunchObjectSaveDialogAction::SetMessageLog(Core::IMessageLog* log)
{
    m_Save.SetMessageLog(log);
    return CBaseCustomAction::SetMessageLog(log);
}

bool CLaunchObjectSaveDialogAction::Connect(IAppModelConnect& model)
{
    m_DefaultExtension = DeriveDefaultExtension(m_Settings.m_FileTypes);
    bool result = m_Save.Connect(model);
    if (m_Settings.m_ResultParamId.GetLength() > 0)
    {
        result = ResolveCustomActionObject<Kinds::WritableParameter>(model, m_Settings.m_ResultParamId,
                                                                     m_ResultParam, GetMessageLog()) &&
                 result;
    }
    return result;
}

void CLaunchObjectSaveDialogAction::Disconnect()
{
    m_Save.Disconnect();
    m_ResultParam = nullptr;
}

void CLaunchObjectSaveDialogAction::Execute()
{
    GUI::Dialogs::CFileSaveDialog dialog;
    PrepareDialog(dialog, m_Settings);
    if (m_DefaultExtension.GetLength() > 0)
    {
        dialog.SetDefaultExtension(m_DefaultExtension);
    }
    Core::CCharString chosen;
    const bool confirmed = ShowDialog(dialog, chosen);
    if (confirmed)
    {
        m_Save.SetFilePath(chosen);
        m_Save.Execute();
    }
    if (m_ResultParam != nullptr)
    {
        m_ResultParam->SetValue(confirmed ? 1 : 0);
    }
}

CLoadObjectAction* CLoadObjectActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    auto* action = new CLoadObjectAction(ReadActionAttribute(attributes, "object_id"),
                                         ReadActionAttribute(attributes, "applicative_type"),
                                         ReadActionAttribute(attributes, "load_context"));
    action->SetFilePath(ReadActionPathAttribute(attributes, "file_path"));
    action->SetFilePathStringId(ReadActionAttribute(attributes, "file_path_string_id"));
    action->SetRootIndexParamId(ReadActionAttribute(attributes, "root_path_index_param_id"));
    action->SetRootFolders(ReadCustomActionRootPaths(ReadActionAttribute(attributes, "root_path")));
    return action;
}

ICustomAction* CSaveObjectActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    auto* action = new CSaveObjectAction(ReadActionAttribute(attributes, "object_id"),
                                         ReadActionAttribute(attributes, "applicative_type"),
                                         ReadActionAttribute(attributes, "save_context"));
    action->SetFilePath(ReadActionPathAttribute(attributes, "file_path"));
    action->SetFilePathStringId(ReadActionAttribute(attributes, "file_path_string_id"));
    action->SetRootIndexParamId(ReadActionAttribute(attributes, "root_path_index_param_id"));
    action->SetRootFolders(ReadCustomActionRootPaths(ReadActionAttribute(attributes, "root_path")));
    return action;
}

ICustomAction*
CLaunchObjectLoadDialogActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    return new CLaunchObjectLoadDialogAction(
        ReadDialogSettings(attributes), ReadActionAttribute(attributes, "object_id"),
        ReadActionAttribute(attributes, "applicative_type"), ReadActionAttribute(attributes, "load_context"));
}

CLaunchObjectSaveDialogAction*
CLaunchObjectSaveDialogActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    return new CLaunchObjectSaveDialogAction(
        ReadDialogSettings(attributes), ReadActionAttribute(attributes, "object_id"),
        ReadActionAttribute(attributes, "applicative_type"), ReadActionAttribute(attributes, "save_context"));
}

} // namespace Morvane::AppEngine::GUIActions
