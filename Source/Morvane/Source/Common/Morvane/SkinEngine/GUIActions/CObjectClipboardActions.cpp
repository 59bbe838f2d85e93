#include "Morvane/SkinEngine/GUIActions/CObjectClipboardActions.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Containers/TConstValueIteratorCArrayAdapter.h"
#include "Morvane/Core/ICapture.h"
#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/ModelValueSerialization.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/CObjectClipboard.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"
#include "Morvane/SkinEngine/GUIActions/CObjectFileActions.h"
#include "Morvane/SkinEngine/GUIActions/GUIActionAttributes.h"
#include "Morvane/System/CClipboard.h"
#include "Morvane/System/ITimerProvider.h"

namespace Morvane::AppEngine
{

namespace
{

constexpr const char* kPasteErrorText = "Could not paste data from clipboard.";
constexpr const char* kPasteErrorTitle = "Paste Error";

const DataModel::IDataModelPersistencyPolicy* Policy()
{
    return &DataModel::CDataModelPersistencyPolicy::GetInstance();
}

// The fixed prefix followed by the object's data type (nothing more without object or data type).
Core::CCharString ClipboardTypeName(const Runtime::IDynamicObject* object)
{
    Core::CCharString name(ObjectClipboardFormat::kTypeNamePrefix);
    const char* dataType = object != nullptr ? DataModel::GetModelValueTypeInfo(*object) : nullptr;
    if (dataType != nullptr)
    {
        name.Append(dataType);
    }
    return name;
}

Core::CCharString FormatName(const Runtime::IDynamicObject* object, const Core::CCharString& applicativeType)
{
    Core::CCharString name;
    const Core::CCharString typeName = ClipboardTypeName(object);
    Serialization::MakeObjectClipboardFormatName(typeName, applicativeType, name);
    return name;
}

// The object clipboard over a clipboard, with the context handed to the persistency policy.
class CContextClipboard
{
public:
    CContextClipboard(System::IClipboard& clipboard, const Core::CCharString& context)
        : m_Clipboard(&clipboard)
    {
        if (context.GetLength() > 0)
        {
            m_Attributes.SetValue(GUIActions::ObjectFile::kContextAttributeName, context);
            m_Clipboard.SetNamedAttributes(&m_Attributes);
        }
    }
    Serialization::CObjectClipboard& Get() { return m_Clipboard; }

private:
    Containers::CNamedAttributes m_Attributes;
    Serialization::CObjectClipboard m_Clipboard;
};

class CContentWriter : public Serialization::ISerialize
{
public:
    explicit CContentWriter(const Runtime::IDynamicObject& object) : m_Object(object) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return DataModel::SerializeModelValue(stream, GUIActions::ObjectFile::kContentName, m_Object,
                                              Policy());
    }

private:
    const Runtime::IDynamicObject& m_Object;
};

class CContentReader : public Serialization::IDeSerialize
{
public:
    explicit CContentReader(Runtime::IDynamicObject& object) : m_Object(object) {}
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        return DataModel::DeSerializeModelValue(stream, GUIActions::ObjectFile::kContentName, m_Object,
                                                Policy());
    }

private:
    Runtime::IDynamicObject& m_Object;
};

Containers::IConstValueIterator<const char*>* NewOneFormatIterator(const Core::CCharString& format)
{
    return new Containers::TConstValueIteratorCArrayAdapter<const char*, Core::CCharString>(&format, 1);
}

} // namespace

CObjectDataProvider::CObjectDataProvider(const char* copyContext, const char* applicativeType)
    : m_CopyContext(copyContext), m_ApplicativeType(applicativeType),
      m_FormatName(FormatName(nullptr, m_ApplicativeType))
{
}

Containers::IConstValueIterator<const char*>* CObjectDataProvider::NewFormatsIterator() const
{
    return NewOneFormatIterator(m_FormatName);
}

bool CObjectDataProvider::SaveDataForType(System::IClipboard& clipboard, const char* format) const
{
    if (m_Object == nullptr || (format != nullptr && !(m_FormatName == format)))
    {
        return false;
    }
    CContextClipboard objectClipboard(clipboard, m_CopyContext);
    const CContentWriter writer(*m_Object);
    const Core::CCharString typeName = ClipboardTypeName(m_Object);
    return objectClipboard.Get().Copy(
        writer, typeName, m_ApplicativeType.GetLength() > 0 ? m_ApplicativeType.GetString() : nullptr);
}

void CObjectDataProvider::SetObject(Runtime::IDynamicObject* object)
{
    m_Object = object;
    m_FormatName = FormatName(m_Object, m_ApplicativeType);
}

void CObjectDataProvider::Disconnect()
{
    m_Object = nullptr;
}

namespace GUIActions
{

namespace Kinds = CustomActionKinds;

CObjectDataReceiver::CObjectDataReceiver(const char* pasteContext, const char* applicativeType)
    : m_PasteContext(pasteContext), m_ApplicativeType(applicativeType),
      m_FormatName(FormatName(nullptr, m_ApplicativeType))
{
}

Containers::IConstValueIterator<const char*>* CObjectDataReceiver::NewFormatsIterator() const
{
    return NewOneFormatIterator(m_FormatName);
}

Core::CCharString CObjectDataReceiver::TypeName() const
{
    return ClipboardTypeName(m_Object);
}

// Both the check and the paste take an empty applicative type as the empty category "[]": asking for no
// category at all would accept the entries of every other applicative type.
bool CObjectDataReceiver::CanReceiveData(System::IClipboard& clipboard)
{
    if (m_Object == nullptr)
    {
        return false;
    }
    CContextClipboard objectClipboard(clipboard, m_PasteContext);
    return objectClipboard.Get().CanPaste(TypeName(), m_ApplicativeType);
}

bool CObjectDataReceiver::LoadData(System::IClipboard& clipboard)
{
    if (m_Object == nullptr)
    {
        return false;
    }
    CContextClipboard objectClipboard(clipboard, m_PasteContext);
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
    CContentReader reader(*m_Object);
    const bool result = objectClipboard.Get().Paste(reader, TypeName(), m_ApplicativeType);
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

void CObjectDataReceiver::SetObject(Runtime::IDynamicObject* object)
{
    m_Object = object;
    m_FormatName = FormatName(m_Object, m_ApplicativeType);
}

void CObjectDataReceiver::Disconnect()
{
    m_Object = nullptr;
}

CCopyObjectAction::CCopyObjectAction(const char* objectId, const char* applicativeType,
                                     const char* copyContext)
    : m_Provider(copyContext, applicativeType), m_ObjectId(objectId)
{
}

bool CCopyObjectAction::Connect(IAppModelConnect& model)
{
    Runtime::IDynamicObject* object = FindCustomActionObject(model, m_ObjectId, GetMessageLog());
    if (object != nullptr)
    {
        m_Provider.SetObject(object);
    }
    return object != nullptr;
}

void CCopyObjectAction::Disconnect()
{
    m_Provider.Disconnect();
}

void CCopyObjectAction::Execute()
{
    System::IClipboard& clipboard = System::GetSystemClipboard();
    clipboard.Clear();
    m_Provider.SaveDataForType(clipboard, nullptr);
}

CPasteObjectAction::CPasteObjectAction(const char* actionId, const char* objectId,
                                       const char* applicativeType, const char* pasteContext)
    : m_Receiver(pasteContext, applicativeType), m_ObjectId(objectId),
      m_RefreshCommand(this, &CPasteObjectAction::RefreshEnabledState)
{
    if (actionId != nullptr && actionId[0] != 0)
    {
        m_EnabledParamId = actionId;
        m_EnabledParamId.Append(".enabled");
    }
}

CPasteObjectAction::~CPasteObjectAction()
{
    // The timer must not outlive the command it calls.
    Disconnect();
}

bool CPasteObjectAction::Connect(IAppModelConnect& model)
{
    Runtime::IDynamicObject* object = FindCustomActionObject(model, m_ObjectId, GetMessageLog());
    if (object != nullptr)
    {
        m_Receiver.SetObject(object);
    }
    ModelDynamicObjects::Param* alive = nullptr;
    ResolveCustomActionObject<Kinds::AliveObject>(model, "alive", alive, GetMessageLog());
    m_Receiver.SetAliveParameter(alive);
    m_TimerProvider = model.GetTimerProvider();
    if (m_EnabledParamId.GetLength() > 0)
    {
        // The enabled parameter exists only when something refers to it: no message when it is missing.
        m_EnabledParam = static_cast<ModelDynamicObjects::Param*>(
            ResolveCustomActionObject(model, m_EnabledParamId, Kinds::WritableParameter::InterfaceId(),
                                      Kinds::WritableParameter::Word(), nullptr));
        if (m_EnabledParam != nullptr && m_TimerProvider != nullptr)
        {
            m_TimerProvider->AddTimer(kRefreshPeriod, &m_RefreshCommand);
        }
        // A new connection looks at the clipboard whatever it looked like before.
        m_LastChangeCount = -1;
        RefreshEnabledState();
    }
    return object != nullptr && alive != nullptr;
}

void CPasteObjectAction::Disconnect()
{
    if (m_EnabledParam != nullptr && m_TimerProvider != nullptr)
    {
        m_TimerProvider->RemoveTimer(&m_RefreshCommand, false);
    }
    m_Receiver.Disconnect();
    m_Receiver.SetAliveParameter(nullptr);
    m_EnabledParam = nullptr;
    m_TimerProvider = nullptr;
}

void CPasteObjectAction::Execute()
{
    if (!m_Receiver.LoadData(System::GetSystemClipboard()))
    {
        GUI::NativeGUIUtils::ShowErrorMessage(nullptr, kPasteErrorText, kPasteErrorTitle);
    }
}

void CPasteObjectAction::RefreshEnabledState()
{
    if (m_EnabledParam == nullptr)
    {
        return;
    }
    System::IClipboard& clipboard = System::GetSystemClipboard();
    const int changeCount = clipboard.GetChangeCount();
    if (changeCount == m_LastChangeCount)
    {
        return;
    }
    m_LastChangeCount = changeCount;
    // A gesture already running on the parameter belongs to someone else: it is left open.
    const bool captured = m_EnabledParam->IsCaptured();
    m_EnabledParam->BeginCapture();
    m_EnabledParam->SetValue(m_Receiver.CanReceiveData(clipboard) ? 1 : 0);
    if (!captured)
    {
        m_EnabledParam->EndCapture();
    }
}

ICustomAction* CCopyObjectActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    return new CCopyObjectAction(ReadActionAttribute(attributes, "object_id"),
                                 ReadActionAttribute(attributes, "applicative_type"),
                                 ReadActionAttribute(attributes, "copy_context"));
}

ICustomAction* CPasteObjectActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    return new CPasteObjectAction(ReadActionAttribute(attributes, "id"),
                                  ReadActionAttribute(attributes, "object_id"),
                                  ReadActionAttribute(attributes, "applicative_type"),
                                  ReadActionAttribute(attributes, "paste_context"));
}

} // namespace GUIActions

} // namespace Morvane::AppEngine
