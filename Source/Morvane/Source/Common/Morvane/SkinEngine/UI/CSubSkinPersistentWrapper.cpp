/*
 * Presents a sub-skin's source and model state as one persistent value that can be saved and
 * restored. Events from the sub-skin and its model only mark the state stale and notify; GetValue
 * captures the state when somebody asks for it. SetValue goes the other way: it checks the source
 * against the restore scope, falls back to the current source if it is refused, and hands source
 * and state to the sub-skin together. After Disconnect the last stored value can still be read,
 * but setting one has no effect.
 */
#include "Morvane/SkinEngine/UI/CSubSkinPersistentWrapper.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/Widget/ISkinWidget.h"
#include "Morvane/SkinEngine/Widget/ISubSkin.h"

#include <cstring>

namespace Morvane::AppEngine
{

namespace
{
// Null and the empty string count as the same text.
bool SameText(const char* a, const char* b)
{
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

// Inside the folder, or the folder itself; both normalised. A relative or empty folder holds nothing.
bool LiesUnder(const Core::CCharString& path, const Core::CCharString& folder)
{
    if (folder.GetLength() == 0 || !Core::CFilePath::IsAbsolute(folder))
    {
        return false;
    }
    const std::size_t length = static_cast<std::size_t>(folder.GetLength());
    // An exact comparison of characters, so both paths must use the same spelling and forward
    // slashes.
    if (std::strncmp(path.GetString(), folder.GetString(), length) != 0)
    {
        return false;
    }
    // The prefix alone is not enough: "/skins/a" must hold "/skins/a/x" but not "/skins/ab". The
    // last test below covers a folder that itself ends in a slash, such as "/". Reading at this
    // index is valid because the path has matched that many characters.
    const char next = path.GetString()[length];
    return next == 0 || next == '/' || folder.GetString()[length - 1] == '/';
}
} // namespace

CSubSkinPersistentWrapper::CSubSkinPersistentWrapper(ISubSkin& subSkin, const SRestoreScope& scope,
                                                     Core::IMessageLog* log)
    : m_SubSkin(&subSkin), m_SourceListener(this, &CSubSkinPersistentWrapper::OnSourceChanged),
      m_TextListener(this, &CSubSkinPersistentWrapper::OnSourceChanged),
      m_ModelListener(this, &CSubSkinPersistentWrapper::OnModelChanged), m_Scope(scope), m_Log(log)
{
    subSkin.GetSourceChangedEvent().Connect(&m_SourceListener);
    subSkin.GetTextChangedEvent().Connect(&m_TextListener);
    GetSubSkinModel().GetPersistentValueChangedEvent()->Connect(&m_ModelListener);
    // Custom property values read back with a state are initialised for the sub-skin's model.
    m_Value.GetState().SetPropertyValueInitializer(GetSubSkinModel().GetPropertyValueInitializer());
}

// The sub-skin must still exist here, unless Disconnect was called before it went away.
CSubSkinPersistentWrapper::~CSubSkinPersistentWrapper()
{
    Disconnect();
}

// Needs a connected sub-skin: after Disconnect the pointer is null.
ISkinModel& CSubSkinPersistentWrapper::GetSubSkinModel() const
{
    return m_SubSkin->GetSkinWidget().GetSkinUI()->GetModel();
}

void CSubSkinPersistentWrapper::Disconnect()
{
    if (m_SubSkin == nullptr)
    {
        return;
    }
    m_SubSkin->GetSourceChangedEvent().DisconnectAll(&m_SourceListener);
    m_SubSkin->GetTextChangedEvent().DisconnectAll(&m_TextListener);
    GetSubSkinModel().GetPersistentValueChangedEvent()->DisconnectAll(&m_ModelListener);
    // Cleared last, because GetSubSkinModel above still goes through it. A second call then
    // returns at once.
    m_SubSkin = nullptr;
}

// No stale mark is needed for the source, which GetValue reads afresh while the sub-skin is
// connected.
void CSubSkinPersistentWrapper::OnSourceChanged()
{
    m_ValueChanged.Notify();
}

void CSubSkinPersistentWrapper::OnModelChanged()
{
    // What is being applied is the value already; it need not be captured again.
    if (!m_Applying)
    {
        m_StateStale = true;
    }
    m_ValueChanged.Notify();
}

const DataModel::Objects::IDynamicPropertyValue& CSubSkinPersistentWrapper::GetValue() const
{
    if (m_SubSkin != nullptr)
    {
        // Capturing is put off until the value is read, so a run of model changes costs one
        // capture.
        if (m_StateStale)
        {
            m_SubSkin->CaptureModelState(m_Value.GetState());
            m_StateStale = false;
        }
        int type = ISubSkin::kFile;
        // GetSource also writes the type, so it has to run before the type is stored.
        const char* source = m_SubSkin->GetSource(type);
        m_Value.SetSource(source);
        m_Value.SetSourceType(type);
    }
    return m_Value;
}

// The root path is the base for relative paths when there is one, otherwise the skin folder.
// Normalising comes last, so that the comparisons in IsRestorable see one form of each path.
Core::CCharString CSubSkinPersistentWrapper::Resolve(const char* path) const
{
    Core::CCharString resolved(path != nullptr ? path : "");
    Core::CFilePath::ConvertBackslashes(resolved);
    const Core::CCharString& base = m_Scope.m_RootPath.GetLength() > 0 ? m_Scope.m_RootPath : m_Scope.m_SkinFolder;
    Core::CFilePath::MakeAbsolute(resolved, base);
    Core::CFilePath::Normalize(resolved);
    return resolved;
}

bool CSubSkinPersistentWrapper::IsRestorable(int type, const char* source) const
{
    if (m_SubSkin != nullptr)
    {
        // Keeping what is shown brings nothing new in.
        int currentType = ISubSkin::kFile;
        const char* current = m_SubSkin->GetSource(currentType);
        // Files are compared as resolved paths, so a relative and an absolute spelling of one file
        // match; text is compared as it stands.
        if (type == currentType &&
            (type == ISubSkin::kFile ? SameText(Resolve(source), Resolve(current)) : SameText(source, current)))
        {
            return true;
        }
    }
    if (type == ISubSkin::kString)
    {
        // QSML text may carry scripts: only the element's own text, which the skin chose.
        return SameText(source, m_Scope.m_OwnText);
    }
    if (type != ISubSkin::kFile || source == nullptr || *source == 0)
    {
        return false;
    }
    const Core::CCharString path = Resolve(source);
    // The element's own file is accepted even when it lies outside both folders.
    if (m_Scope.m_OwnFile.GetLength() > 0 && SameText(path, Resolve(m_Scope.m_OwnFile)))
    {
        return true;
    }
    return LiesUnder(path, m_Scope.m_RootPath) || LiesUnder(path, m_Scope.m_SkinFolder);
}

void CSubSkinPersistentWrapper::SetValue(const DataModel::Objects::IDynamicPropertyValue& value)
{
    if (m_SubSkin == nullptr)
    {
        return;
    }
    // Tells OnModelChanged that the changes caused by SetSource below come from the value being
    // applied.
    m_Applying = true;
    const auto* data = static_cast<const CSubSkinPersistentData*>(
        value.GetInterface(Runtime::TTypeInfo<CSubSkinPersistentData>::GetInstance().GetGUID()));
    if (data != nullptr)
    {
        m_Value.SetSourceType(data->GetSourceType());
        m_Value.SetSource(data->GetSource());
        m_Value.GetState() = data->GetState();
        if (!IsRestorable(data->GetSourceType(), data->GetSource()))
        {
            int type = ISubSkin::kFile;
            // Only the source and its type go back to the current ones. The restored state is kept
            // and applied to the sub-skin already shown.
            m_Value.SetSource(m_SubSkin->GetSource(type));
            m_Value.SetSourceType(type);
            if (m_Log != nullptr)
            {
                Core::CCharString warning(m_Scope.m_Id);
                warning.Append(kRefusedSourceWarning);
                m_Log->AddMessage(Core::IMessageLog::kWarning, warning, 0);
            }
        }
    }
    else
    {
        // A value of another kind resets the sub-skin to its default file with an empty state.
        m_Value.SetSource(m_SubSkin->GetDefaultSource());
        m_Value.SetSourceType(ISubSkin::kFile);
        m_Value.GetState().Clear();
    }
    // Set again because the state was just overwritten or cleared, and before SetSource, which
    // receives that state.
    m_Value.GetState().SetPropertyValueInitializer(GetSubSkinModel().GetPropertyValueInitializer());
    m_SubSkin->SetSource(m_Value.GetSource(), m_Value.GetSourceType(), &m_Value.GetState());
    m_Applying = false;
}

void CSubSkinPersistentWrapper::BeginCapture()
{
    // A flag and not a count: repeated begins notify once, and the first end closes the capture.
    if (!m_Capturing)
    {
        m_Capturing = true;
        m_BeginCapture.Notify();
    }
}

void CSubSkinPersistentWrapper::EndCapture()
{
    if (m_Capturing)
    {
        m_Capturing = false;
        m_EndCapture.Notify();
    }
}

} // namespace Morvane::AppEngine
