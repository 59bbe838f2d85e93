#pragma once

#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/IClipboardDataProvider.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"

// Copying the value of one model object to a clipboard and pasting it back ("CopyObject",
// "PasteObject"). The entry's format name encodes the skin's applicative type and the object's data
// type, so a value is only pasted into an object of the same data type and applicative type. The
// provider and the receiver also serve the skins' drag and drop. The paste action keeps its "enabled"
// parameter in step with the system clipboard through a 500 ms poll. GUI thread.

namespace Morvane::AppEngine
{

// Texts of the model-object clipboard format, read by other installations: kept as they are.
namespace ObjectClipboardFormat
{
// Put in front of the object's data type in the format's type part.
constexpr const char* kTypeNamePrefix = "{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}";
} // namespace ObjectClipboardFormat

// Writes a model object's value (and metadata) as the object clipboard's data under its one format.
class CObjectDataProvider : public virtual GUI::IClipboardDataProvider, public Core::IDisconnect
{
public:
    // Empty texts: no context attribute, no applicative type.
    CObjectDataProvider(const char* copyContext, const char* applicativeType);

    // One text: the format name.
    Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override;
    // False without an object or for a format that is not its own (null asks for its own).
    bool SaveDataForType(System::IClipboard& clipboard, const char* format) const override;
    // Not owned; recomputes the format name.
    void SetObject(Runtime::IDynamicObject* object);
    const char* GetFormatName() const { return m_FormatName; }
    // Forgets the object.
    void Disconnect() override;

private:
    Core::CCharString m_CopyContext;
    Core::CCharString m_ApplicativeType;
    Runtime::IDynamicObject* m_Object = nullptr;
    Core::CCharString m_FormatName;
};

} // namespace Morvane::AppEngine

namespace Morvane::AppEngine::GUIActions
{

// Reads a model object's value from the object clipboard's data of its one format, as one capture
// gesture on the object, with the model's "alive" parameter at 0 meanwhile.
class CObjectDataReceiver : public virtual GUI::IClipboardDataReceiver, public Core::IDisconnect
{
public:
    CObjectDataReceiver(const char* pasteContext, const char* applicativeType);

    Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override;
    // False without an object.
    bool CanReceiveData(System::IClipboard& clipboard) override;
    // False without an object or a readable entry; the object keeps its value then.
    bool LoadData(System::IClipboard& clipboard) override;
    void SetObject(Runtime::IDynamicObject* object);
    Runtime::IDynamicObject* GetObject() const { return m_Object; }
    // Not owned; may be null.
    void SetAliveParameter(ModelDynamicObjects::Param* alive) { m_AliveParam = alive; }
    const char* GetFormatName() const { return m_FormatName; }
    // Forgets the object.
    void Disconnect() override;

private:
    Core::CCharString TypeName() const;

    Core::CCharString m_PasteContext;
    Core::CCharString m_ApplicativeType;
    ModelDynamicObjects::Param* m_AliveParam = nullptr;
    Runtime::IDynamicObject* m_Object = nullptr;
    Core::CCharString m_FormatName;
};

class CCopyObjectAction : public CBaseCustomAction
{
public:
    CCopyObjectAction(const char* objectId, const char* applicativeType, const char* copyContext);

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    // Empties the system clipboard and puts the object's value on it.
    void Execute() override;

private:
    CObjectDataProvider m_Provider;
    Core::CCharString m_ObjectId;
};

class CPasteObjectAction : public CBaseCustomAction
{
public:
    // How often, in milliseconds, the clipboard's change count is looked at.
    static constexpr int kRefreshPeriod = 500;

    // Without an action identifier there is no enabled parameter and no poll.
    CPasteObjectAction(const char* actionId, const char* objectId, const char* applicativeType,
                       const char* pasteContext);
    ~CPasteObjectAction() override;

    bool Connect(IAppModelConnect& model) override;
    // Stops the poll and forgets every object.
    void Disconnect() override;
    // Shows an error box when nothing suitable could be pasted.
    void Execute() override;
    // Sets the enabled parameter from the clipboard, only when the clipboard changed since the last look.
    void RefreshEnabledState();

private:
    Core::CCharString m_EnabledParamId;
    CObjectDataReceiver m_Receiver;
    ModelDynamicObjects::Param* m_EnabledParam = nullptr;
    Core::CCharString m_ObjectId;
    System::ITimerProvider* m_TimerProvider = nullptr;
    int m_LastChangeCount = -1;
    Core::TCommand<CPasteObjectAction> m_RefreshCommand;
};

class CCopyObjectActionFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

class CPasteObjectActionFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;
};

} // namespace Morvane::AppEngine::GUIActions
