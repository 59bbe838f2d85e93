#include "Morvane/Audio/PluginHost/AUHost/CAUEditorAdapter.h"

namespace Morvane::Audio::AUHost
{

bool CAUEditorAdapter::HasEditor(MvPlatform::AudioUnit) { return false; }

CAUEditorAdapter::CAUEditorAdapter(MvPlatform::AudioUnit unit) : m_Unit(unit)
{
    m_WindowNotifier.GetVisibilityChangedEvent().Connect(&m_VisibilityCommand);
}

CAUEditorAdapter::~CAUEditorAdapter()
{
    m_WindowNotifier.GetVisibilityChangedEvent().DisconnectAll(&m_VisibilityCommand);
    Close();
}

bool CAUEditorAdapter::Open(void*) { return false; }

void CAUEditorAdapter::Close() {}

void CAUEditorAdapter::UpdateSize() {}

void CAUEditorAdapter::SetSize(const Core::C2DSize& size) { m_Size = size; }

void CAUEditorAdapter::OnWindowVisibilityChanged() {}

bool CAUEditorAdapter::OpenCocoaView() { return false; }

bool CAUEditorAdapter::OpenCarbonView() { return false; }

} // namespace Morvane::Audio::AUHost
