/*
 * Forwards an open request to the wrapped editor object, which must not be null.
 */
#include "Morvane/Audio/Plugin/CPluginEditor.h"

namespace Morvane::Audio::Plugin
{

bool CPluginEditor::Open(void* parentView)
{
    const bool opened = m_GUI->Open(parentView);
    m_GUI->Show(true);
    return opened;
}

} // namespace Morvane::Audio::Plugin
