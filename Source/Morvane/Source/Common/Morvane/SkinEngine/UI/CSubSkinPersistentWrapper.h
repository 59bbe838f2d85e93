#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/SkinEngine/Widget/CSubSkinPersistentData.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"

// The persistent data of a sub-skin as a custom property of the enclosing skin's model: its value is
// the sub-skin's source and the state of the sub-skin's model, captured when read and applied when
// written, so that presets and the host's saved state bring the sub-skin back as it was. The QSML_WIDGET
// element makes it; the enclosing model owns it and disconnects it at unload.
//
// A saved state is outside input (a shared preset): it may bring back only skin files from the skin's
// own folders, or the element's own source; anything else keeps the current source, restores only the
// model state and logs a warning. Sources the skin itself writes (through ".src" and ".innerQSML") do
// not pass here.
//
// Threads: the thread of the skin model, like the sub-skin.

namespace Morvane::Core
{
class IMessageLog;
}

namespace Morvane::AppEngine
{

class ISubSkin;

class CSubSkinPersistentWrapper : public virtual SkinModelCustomProperty::Object, public virtual Core::IDisconnect
{
public:
    static constexpr const char* kRefusedSourceWarning =
        ": sub-skin source of a saved state refused, current source kept.";

    // Where a saved source may come from. The folders are absolute and normalised; either may be empty.
    struct SRestoreScope
    {
        // The element's "id", which the warning names.
        Core::CCharString m_Id;
        // The folder of the skin file that declares the element; relative sources resolve against it.
        Core::CCharString m_SkinFolder;
        // The sub-skin's root path; relative sources resolve against it instead when it is set.
        Core::CCharString m_RootPath;
        // The element's own "src" and "innerQSML".
        Core::CCharString m_OwnFile;
        Core::CCharString m_OwnText;
    };

    // The sub-skin must outlive the wrapper or disconnect it first. The log is the enclosing model's
    // and may be null; neither is owned.
    CSubSkinPersistentWrapper(ISubSkin& subSkin, const SRestoreScope& scope, Core::IMessageLog* log);
    CSubSkinPersistentWrapper(const CSubSkinPersistentWrapper&) = delete;
    CSubSkinPersistentWrapper& operator=(const CSubSkinPersistentWrapper&) = delete;
    ~CSubSkinPersistentWrapper() override;

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChanged; }
    // The sub-skin's current source and type, with its model state captured again when the model
    // changed since the last read.
    const DataModel::Objects::IDynamicPropertyValue& GetValue() const override;
    const DataModel::Objects::IConstCustomPropertyInfo& GetInfo() const override { return m_Info; }
    const DataModel::Objects::IConstCustomPropertyInfo& GetInfo() override { return m_Info; }
    // For the element's metadata.
    DataModel::Objects::CCustomPropertyInfo& GetWritableInfo() { return m_Info; }
    void Disconnect() override;
    // A sub-skin state: its source (when the restore scope allows it) and its model state; any other
    // value: the element's own file with an empty state.
    void SetValue(const DataModel::Objects::IDynamicPropertyValue& value) override;
    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCapture; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCapture; }
    bool IsCaptured() const override { return m_Capturing; }

    // Whether a saved source may replace the current one.
    bool IsRestorable(int type, const char* source) const;

private:
    void OnSourceChanged();
    void OnModelChanged();
    // The path made absolute against the folder relative sources resolve against, and normalised.
    Core::CCharString Resolve(const char* path) const;
    ISkinModel& GetSubSkinModel() const;

    DataModel::Objects::CCustomPropertyInfo m_Info;
    mutable Core::CEventProvider m_ValueChanged;
    mutable Core::CEventProvider m_BeginCapture;
    mutable Core::CEventProvider m_EndCapture;
    ISubSkin* m_SubSkin;
    Core::TCommand<CSubSkinPersistentWrapper> m_SourceListener;
    Core::TCommand<CSubSkinPersistentWrapper> m_TextListener;
    Core::TCommand<CSubSkinPersistentWrapper> m_ModelListener;
    mutable CSubSkinPersistentData m_Value;
    mutable bool m_StateStale = true;
    bool m_Applying = false;
    bool m_Capturing = false;
    SRestoreScope m_Scope;
    Core::IMessageLog* m_Log;
};

} // namespace Morvane::AppEngine
