#pragma once

#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/PathList.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"

// Saving one model object (a parameter, string, curve, surface, custom property or objects group) to
// an object file and loading it back: "SaveObject" and "LoadObject" on a path from the model or the
// skin, "DisplayObjectSaveDialog" and "DisplayObjectLoadDialog" through a file dialog. The file is an
// XML data object document that names the skin's applicative type and the object's data type next to
// the content, so that a file of another kind is refused. Drop targets and the plug-in hosting action
// reuse the loader and the actions. GUI thread.

namespace Morvane::AppEngine::GUIActions
{

// Texts of the object file format, read back by other installations: kept as they are.
namespace ObjectFile
{
constexpr const char* kRootName = "Export";
constexpr const char* kApplicativeTypeName = "applicative_type";
constexpr const char* kDataTypeName = "data_type";
constexpr const char* kContentName = "content";
// The named attribute that hands the load, save, copy or paste context to the persistency policy.
constexpr const char* kContextAttributeName = "ApplicativeContext";
} // namespace ObjectFile

// Writes the object's value (and metadata) into a new object file; false, with nothing written, when a
// field could not be written, else the result of writing the file.
bool SaveObjectToFile(const Runtime::IDynamicObject& object, const char* path, const char* applicativeType,
                      const char* saveContext);

// Loads a model object from a file: through the object's own file loader when it has one that takes
// the file, else from an object file of the loader's applicative type and the object's data type. The
// load is one capture gesture on the object, and the model's "alive" parameter reads 0 meanwhile.
class CObjectFileLoader : public Core::IDisconnect
{
public:
    // Empty: any applicative type.
    void SetApplicativeType(const char* type) { m_ApplicativeType = type; }
    // Empty: no named attribute.
    void SetLoadContext(const char* context) { m_LoadContext = context; }
    // Neither is owned.
    void SetObject(Runtime::IDynamicObject* object) { m_Object = object; }
    void SetAliveParameter(ModelDynamicObjects::Param* alive) { m_AliveParam = alive; }
    Runtime::IDynamicObject* GetObject() const { return m_Object; }

    // False when there is no object or the file is refused or unreadable; a refused file leaves the
    // object unchanged.
    bool Load(const char* path);
    // Forgets the object and the alive parameter.
    void Disconnect() override;

private:
    Core::CCharString m_ApplicativeType;
    Core::CCharString m_LoadContext;
    Runtime::IDynamicObject* m_Object = nullptr;
    ModelDynamicObjects::Param* m_AliveParam = nullptr;
};

class CLoadObjectAction : public CBaseCustomAction
{
public:
    CLoadObjectAction(const char* objectId, const char* applicativeType, const char* loadContext);

    // Normalised; the path loaded when no file path string is connected.
    void SetFilePath(const char* path);
    void SetFilePathStringId(const char* id) { m_FilePathStringId = id; }
    void SetRootIndexParamId(const char* id) { m_RootIndexParamId = id; }
    void SetRootFolders(const Core::TPathList& folders) { m_RootFolders = folders; }

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    // Shows an error box when the file cannot be loaded.
    void Execute() override;

private:
    Core::CFilePath m_FilePath;
    Core::CCharString m_RootIndexParamId;
    Core::TPathList m_RootFolders;
    CObjectFileLoader m_Loader;
    ModelDynamicObjects::ConstString* m_FilePathString = nullptr;
    ModelDynamicObjects::ConstParam* m_RootIndexParam = nullptr;
    Core::CCharString m_ObjectId;
    Core::CCharString m_FilePathStringId;
};

class CSaveObjectAction : public CBaseCustomAction
{
public:
    CSaveObjectAction(const char* objectId, const char* applicativeType, const char* saveContext);

    void SetFilePath(const char* path);
    void SetFilePathStringId(const char* id) { m_FilePathStringId = id; }
    void SetRootIndexParamId(const char* id) { m_RootIndexParamId = id; }
    void SetRootFolders(const Core::TPathList& folders) { m_RootFolders = folders; }

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    // Shows an error box when the file cannot be written, so that nobody believes a lost value saved.
    void Execute() override;

private:
    Core::CCharString m_ApplicativeType;
    Core::CCharString m_SaveContext;
    Core::CFilePath m_FilePath;
    Core::TPathList m_RootFolders;
    Core::CCharString m_RootIndexParamId;
    Runtime::IDynamicObject* m_Object = nullptr;
    ModelDynamicObjects::ConstString* m_FilePathString = nullptr;
    ModelDynamicObjects::ConstParam* m_RootIndexParam = nullptr;
    Core::CCharString m_ObjectId;
    Core::CCharString m_FilePathStringId;
};

// What the two object dialogs share: the dialog's settings and the result parameter, which reads 1
// whenever a path was chosen.
struct ObjectDialogSettings
{
    bool m_ShowBundlesAsFolders = true;
    Core::CCharString m_Title;
    Core::CFilePath m_DefaultFolder;
    Core::CCharString m_ResultParamId;
    Core::CCharString m_FileTypes{"*"};
};

class CLaunchObjectLoadDialogAction : public CBaseCustomAction
{
public:
    CLaunchObjectLoadDialogAction(const ObjectDialogSettings& settings, const char* objectId,
                                  const char* applicativeType, const char* loadContext);

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    void Execute() override;
    // The embedded load reports to the same log.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;

private:
    ObjectDialogSettings m_Settings;
    CLoadObjectAction m_Load;
    ModelDynamicObjects::Param* m_ResultParam = nullptr;
};

class CLaunchObjectSaveDialogAction : public CBaseCustomAction
{
public:
    CLaunchObjectSaveDialogAction(const ObjectDialogSettings& settings, const char* objectId,
                                  const char* applicativeType, const char* saveContext);

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    void Execute() override;
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;

private:
    ObjectDialogSettings m_Settings;
    CSaveObjectAction m_Save;
    Core::CCharString m_DefaultExtension;
    ModelDynamicObjects::Param* m_ResultParam = nullptr;
};

class CLoadObjectActionFactory : public CBaseCustomActionFactory
{
public:
    // The concrete action, for callers that set its path themselves; owned by the caller.
    CLoadObjectAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

class CSaveObjectActionFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

class CLaunchObjectLoadDialogActionFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

class CLaunchObjectSaveDialogActionFactory : public CBaseCustomActionFactory
{
public:
    // The concrete action; owned by the caller.
    CLaunchObjectSaveDialogAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

} // namespace Morvane::AppEngine::GUIActions
