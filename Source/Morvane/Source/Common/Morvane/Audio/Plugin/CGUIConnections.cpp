/*
 * Fills a connection record by asking another one for its answers, one getter after the other.
 * What is copied are mostly pointers, so both records then refer to the same objects.
 */
#include "Morvane/Audio/Plugin/CGUIConnections.h"

namespace Morvane::Audio::Plugin
{

// The fields already hold their null defaults when Assign runs.
CGUIConnections::CGUIConnections(const IPluginGUIConnections* source)
{
    Assign(source);
}

void CGUIConnections::Assign(const IPluginGUIConnections* source)
{
    // Assigning a freshly built record resets all the fields at once, so no reference from an
    // earlier source stays behind.
    if (source == nullptr)
    {
        *this = CGUIConnections();
        return;
    }
    // A reference that the source replaces later is not followed until Assign is called again. A
    // new getter needs its line here too, or the field would keep its former value.
    m_ProductInfo = source->GetProductInfo();
    m_PackageInfo = source->GetPackageInfo();
    m_ProcessInfo = source->GetProcessInfo();
    m_ConnectedInputsCount = source->GetConnectedInputsCount();
    m_ConnectedOutputsCount = source->GetConnectedOutputsCount();
    m_InputBussesCount = source->GetInputBussesCount();
    m_OutputBussesCount = source->GetOutputBussesCount();
    m_InputParams = source->GetInputParams();
    m_InputStrings = source->GetInputStrings();
    m_InputCurves = source->GetInputCurves();
    m_InputSurfaces = source->GetInputSurfaces();
    m_InputCustomProperties = source->GetInputCustomProperties();
    m_OutputParams = source->GetOutputParams();
    m_PrivateOutputParams = source->GetPrivateOutputParams();
    m_OutputStrings = source->GetOutputStrings();
    m_OutputCurves = source->GetOutputCurves();
    m_OutputSurfaces = source->GetOutputSurfaces();
    m_OutputCustomProperties = source->GetOutputCustomProperties();
    m_PluginModel = source->GetPluginModel();
    m_StateSerializer = source->GetStateSerializer();
    m_HistoryManager = source->GetHistoryManager();
    m_MIDIController = source->GetMIDIController();
    m_DefaultSettings = source->GetDefaultSettings();
    m_MIDIInputUsesDefaults = source->GetMIDIInputUsesDefaults();
    m_MIDIOutputUsesDefaults = source->GetMIDIOutputUsesDefaults();
    m_PresetsManager = source->GetPresetsManager();
    m_DataPath = source->GetDataPath();
    m_SampleRate = source->GetSampleRate();
    m_MaxBlockSize = source->GetMaxBlockSize();
    // Copied by value, unlike the pointers around it, so later changes to the source's
    // configuration do not show here.
    m_Configuration = source->GetConfiguration();
    m_IdleCommand = source->GetIdleCommand();
    m_CustomPropertyInitFactory = source->GetCustomPropertyInitFactory();
    m_CustomPropertyFactory = source->GetCustomPropertyFactory();
}

} // namespace Morvane::Audio::Plugin
