/*
 * Passes a plug-in's edit gestures to the parameter collection until Detach ends that path. The
 * edit calls share one pattern: enter m_Guard, read m_Parameters if the entry succeeded, then act
 * on the id. They answer kResultOk in every case, so an unknown id or an edit after Detach looks
 * accepted to the plug-in.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3ComponentHandler.h"

#include "Morvane/Audio/PluginHost/VST3Host/CVST3HostParamsAdapter.h"

using namespace MvPlatform;

namespace Morvane::Audio::VST3Host
{

tresult CVST3ComponentHandler::queryInterface(const TUID iid, void** object)
{
    if (!object)
    {
        return kInvalidArgument;
    }
    void* face = nullptr;
    if (IidEqual(iid, IComponentHandler::iid))
    {
        face = static_cast<IComponentHandler*>(this);
    }
    else if (IidEqual(iid, IComponentHandler2::iid))
    {
        face = static_cast<IComponentHandler2*>(this);
    }
    else if (IidEqual(iid, IUnitHandler::iid))
    {
        face = static_cast<IUnitHandler*>(this);
    }
    else if (IidEqual(iid, FUnknown::iid))
    {
        // Several bases lead to FUnknown, so the cast has to name one path; asking through any
        // face then gives the same pointer.
        face = static_cast<FUnknown*>(static_cast<VST3FUnknown*>(this));
    }
    *object = face;
    if (!face)
    {
        return kNoInterface;
    }
    addRef();
    return kResultOk;
}

void CVST3ComponentHandler::Detach()
{
    // Closing comes first because m_Parameters is a plain pointer: clearing it earlier would race
    // with an edit still reading it.
    m_Guard.Close();
    m_Parameters = nullptr;
}

tresult CVST3ComponentHandler::beginEdit(ParamID id)
{
    PluginHost::CGuestCallGuard::CScope call(m_Guard);
    if (CVST3HostParamsAdapter* parameters = call.IsInside() ? m_Parameters : nullptr)
    {
        // -1 for an id that is unknown or not automatable; such a gesture is dropped.
        const int index = parameters->FindAutomatableIndex(id);
        if (index >= 0 && index < parameters->GetCount())
        {
            parameters->GetAdapter(index).BeginCapture();
        }
    }
    return kResultOk;
}

tresult CVST3ComponentHandler::performEdit(ParamID id, ParamValue normalized)
{
    PluginHost::CGuestCallGuard::CScope call(m_Guard);
    if (CVST3HostParamsAdapter* parameters = call.IsInside() ? m_Parameters : nullptr)
    {
        // No index check is needed: ReceiveEdit does its own lookups and also stores values of
        // parameters without an adapter.
        parameters->ReceiveEdit(id, normalized);
    }
    return kResultOk;
}

tresult CVST3ComponentHandler::endEdit(ParamID id)
{
    PluginHost::CGuestCallGuard::CScope call(m_Guard);
    if (CVST3HostParamsAdapter* parameters = call.IsInside() ? m_Parameters : nullptr)
    {
        const int index = parameters->FindAutomatableIndex(id);
        if (index >= 0 && index < parameters->GetCount())
        {
            parameters->GetAdapter(index).EndCapture();
        }
    }
    return kResultOk;
}

} // namespace Morvane::Audio::VST3Host
