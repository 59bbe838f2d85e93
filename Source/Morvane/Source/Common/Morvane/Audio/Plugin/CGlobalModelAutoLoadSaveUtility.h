#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TCommand.h"

namespace Morvane::AppEngine
{
class ISkinModel;
}

namespace Morvane::Audio::Plugin
{

// Keeps the global model's state in a file: an XML document with the root element "Global" holding one
// object, named after the model (or after the file without its extension when the model has none), with
// the model's saved state. The file is read once at construction and written again, through the atomic
// save, whenever a persistent object of the model changes; a missing or broken file leaves the model's
// values, and a failed save is not reported.
//
// Threads: the thread of the model (the process-wide model thread), which notifies the changes.
class CGlobalModelAutoLoadSaveUtility
{
public:
    static constexpr const char* kRootName = "Global";

    // The model is not owned; it owns the utility (TakeOwnership) and so outlives it.
    CGlobalModelAutoLoadSaveUtility(AppEngine::ISkinModel* model, const char* path);
    CGlobalModelAutoLoadSaveUtility(const CGlobalModelAutoLoadSaveUtility&) = delete;
    CGlobalModelAutoLoadSaveUtility& operator=(const CGlobalModelAutoLoadSaveUtility&) = delete;
    ~CGlobalModelAutoLoadSaveUtility();

    // Writes the file when a change is pending.
    void Save();

    const char* GetObjectName() const { return m_ObjectName.GetString(); }

private:
    void OnChanged();

    AppEngine::ISkinModel* m_Model;
    bool m_Dirty = false;
    Core::CCharString m_FilePath;
    Core::CCharString m_ObjectName;
    Core::TCommand<CGlobalModelAutoLoadSaveUtility> m_ChangeCommand;
};

} // namespace Morvane::Audio::Plugin
