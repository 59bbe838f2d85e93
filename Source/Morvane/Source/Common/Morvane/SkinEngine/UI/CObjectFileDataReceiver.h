#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/PathList.h"
#include "Morvane/GUI/IClipboardDataProvider.h"
#include "Morvane/SkinEngine/GUIActions/CObjectFileActions.h"

// The receiver through which a skin's drop target loads a model object from a dropped file: it takes
// the file URLs of the platform's file drags, accepts files by their extension, loads the object
// through the object file loader and tells the model where the file came from. GUI thread.

namespace Morvane::AppEngine
{

class CObjectFileDataReceiver : public virtual GUI::IClipboardDataReceiver
{
public:
    // The file types are ','-separated patterns, each a star, a dot and an extension ("*.wav,*.aif"):
    // empty or "*.*" accepts every file.
    CObjectFileDataReceiver(const char* applicativeType, const char* fileTypes);

    // Neither is owned.
    void SetObject(Runtime::IDynamicObject* object) { m_Loader.SetObject(object); }
    Runtime::IDynamicObject* GetObject() const { return m_Loader.GetObject(); }
    void SetAliveParameter(ModelDynamicObjects::Param* alive) { m_Loader.SetAliveParameter(alive); }
    // Where a loaded file's path (relative to the first root folder that holds it), its name without
    // extension and that folder's index (-1 for none) go; each may be null and none is owned.
    void SetPathString(ModelDynamicObjects::String* string) { m_PathString = string; }
    void SetNameString(ModelDynamicObjects::String* string) { m_NameString = string; }
    void SetFolderIndex(ModelDynamicObjects::Param* index) { m_FolderIndex = index; }
    ModelDynamicObjects::String* GetPathString() const { return m_PathString; }
    ModelDynamicObjects::String* GetNameString() const { return m_NameString; }
    // The ','-separated folders of one text, normalised, appended to the root folders.
    void AddRootFolders(const char* text);
    const Core::TPathList& GetRootFolders() const { return m_RootFolders; }

    // The file URL format alone.
    Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override;
    // A file URL of an accepted type: "*" followed by the file's extension (with its dot, none when
    // the name has no dot) is one whole item of the file types, compared exactly. Never without an
    // object.
    bool CanReceiveData(System::IClipboard& clipboard) override;
    // Loads the object from the dropped file; on success stores where it came from. False, with the
    // model untouched, when the file cannot be loaded.
    bool LoadData(System::IClipboard& clipboard) override;

private:
    GUIActions::CObjectFileLoader m_Loader;
    Core::CCharString m_FileTypes;
    Core::TPathList m_RootFolders;
    ModelDynamicObjects::String* m_PathString = nullptr;
    ModelDynamicObjects::String* m_NameString = nullptr;
    ModelDynamicObjects::Param* m_FolderIndex = nullptr;
};

} // namespace Morvane::AppEngine
