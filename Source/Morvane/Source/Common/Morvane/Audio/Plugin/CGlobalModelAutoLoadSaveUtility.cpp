/*
 * Restores a skin model from an XML file on construction, then rewrites that file on each change
 * the model reports. The change command joins the two halves: it is connected after the read and
 * removed in the destructor, and in between it runs OnChanged, which marks the state dirty and
 * saves at once.
 */
#include "Morvane/Audio/Plugin/CGlobalModelAutoLoadSaveUtility.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"

namespace Morvane::Audio::Plugin
{

CGlobalModelAutoLoadSaveUtility::CGlobalModelAutoLoadSaveUtility(AppEngine::ISkinModel* model,
                                                                 const char* path)
    : m_Model(model), m_FilePath(path), m_ChangeCommand(this, &CGlobalModelAutoLoadSaveUtility::OnChanged)
{
    const char* name = m_Model->GetName();
    // A null name and an empty one count the same: for the path "data/Main.xml" the object is then
    // called "Main".
    if (name != nullptr && name[0] != '\0')
    {
        m_ObjectName = name;
    }
    else
    {
        m_ObjectName.Attach(Core::CFilePath::GetFileNameWithoutExtension(m_FilePath));
    }

    Serialization::CXmlDataObject document(kRootName, Serialization::CXmlDataObject::kAttributeLayout);
    if (document.LoadFromFile(m_FilePath))
    {
        document.ReadObject(m_ObjectName, *m_Model);
    }
    // Connected after the read, so that restoring the saved values does not write them back.
    m_Model->GetPersistentValueChangedEvent()->Connect(&m_ChangeCommand);
}

CGlobalModelAutoLoadSaveUtility::~CGlobalModelAutoLoadSaveUtility()
{
    m_Model->GetPersistentValueChangedEvent()->DisconnectAll(&m_ChangeCommand);
}

void CGlobalModelAutoLoadSaveUtility::OnChanged()
{
    m_Dirty = true;
    Save();
}

void CGlobalModelAutoLoadSaveUtility::Save()
{
    if (!m_Dirty)
    {
        return;
    }
    // Cleared before the write, so a direct Save() does nothing until OnChanged sets the flag
    // again.
    m_Dirty = false;
    Serialization::CXmlDataObject document(kRootName, Serialization::CXmlDataObject::kAttributeLayout);
    if (document.WriteObject(m_ObjectName, *m_Model))
    {
        // The previous file stays whole when the write fails; the next change tries again.
        document.SaveToFile(m_FilePath);
    }
}

} // namespace Morvane::Audio::Plugin
