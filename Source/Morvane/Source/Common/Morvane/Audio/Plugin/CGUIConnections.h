/*
 * Holds what an editor needs to reach its plug-in: parameters, state, presets, MIDI, settings and
 * audio information, each behind a getter of the connection interface. One side fills the record
 * through the setters, or Assign takes everything from another record, and the reader then asks
 * the getters. Apart from the configuration, which is held by value, the fields are plain pointers
 * to objects that live elsewhere and have to outlive their use through the record. Any of them may
 * be null, so callers test before they use one. Nothing here locks or notifies, so a setter's
 * change is seen at the next call of the getter.
 */
#pragma once

#include "Morvane/Audio/Plugin/IPluginGUIConnections.h"

namespace Morvane::Audio::Plugin
{

// A value copy of the connection record: the plug-in core fills one for its instance, and the editor
// keeps one from its connection on. The references are borrowed, never owned or deleted.
class CGUIConnections : public virtual IPluginGUIConnections
{
public:
    // Every reference null, the configuration at its record defaults.
    CGUIConnections() = default;
    // A copy of the source's answers; null gives the empty record.
    explicit CGUIConnections(const IPluginGUIConnections* source);
    // Memberwise copying is right because the pointers are borrowed: two records may share them,
    // and neither deletes anything.
    CGUIConnections(const CGUIConnections& other) = default;
    CGUIConnections& operator=(const CGUIConnections& other) = default;
    ~CGUIConnections() override = default;

    // Takes every getter's answer of the source, the configuration included; null empties the record.
    void Assign(const IPluginGUIConnections* source);

    // The settings dialogs put this product's name before their titles and use the bare title when
    // it is null.
    const DSP::IConstFilterProductInfo* GetProductInfo() const override { return m_ProductInfo; }
    const IPackageInfo* GetPackageInfo() const override { return m_PackageInfo; }
    const DSP::IProcessInfo* GetProcessInfo() const override { return m_ProcessInfo; }
    // A pointer to a value object rather than a number, so a reader that keeps the pointer sees
    // later changes of the count. The other counts, the sample rate and the block size work the
    // same way.
    const Core::TIConstValue<int>* GetConnectedInputsCount() const override { return m_ConnectedInputsCount; }
    const Core::TIConstValue<int>* GetConnectedOutputsCount() const override
    {
        return m_ConnectedOutputsCount;
    }
    const Core::TIConstValue<int>* GetInputBussesCount() const override { return m_InputBussesCount; }
    const Core::TIConstValue<int>* GetOutputBussesCount() const override { return m_OutputBussesCount; }
    // The input parameters, strings, curves, surfaces and custom properties are handed out
    // writable, while their output counterparts are const: the editor can change inputs but just
    // read outputs.
    GUIConnectionTypes::IInputParams* GetInputParams() const override { return m_InputParams; }
    GUIConnectionTypes::IInputStrings* GetInputStrings() const override { return m_InputStrings; }
    GUIConnectionTypes::IInputCurves* GetInputCurves() const override { return m_InputCurves; }
    GUIConnectionTypes::IInputSurfaces* GetInputSurfaces() const override { return m_InputSurfaces; }
    GUIConnectionTypes::IInputCustomProperties* GetInputCustomProperties() const override
    {
        return m_InputCustomProperties;
    }
    const GUIConnectionTypes::IOutputParams* GetOutputParams() const override { return m_OutputParams; }
    // Has the same type as the public output parameters but is a separate list. The settings
    // dialogs take their output count from the public one.
    const GUIConnectionTypes::IOutputParams* GetPrivateOutputParams() const override
    {
        return m_PrivateOutputParams;
    }
    const GUIConnectionTypes::IOutputStrings* GetOutputStrings() const override { return m_OutputStrings; }
    const GUIConnectionTypes::IOutputCurves* GetOutputCurves() const override { return m_OutputCurves; }
    const GUIConnectionTypes::IOutputSurfaces* GetOutputSurfaces() const override { return m_OutputSurfaces; }
    const GUIConnectionTypes::IOutputCustomProperties* GetOutputCustomProperties() const override
    {
        return m_OutputCustomProperties;
    }
    CAudioPluginModel* GetPluginModel() const override { return m_PluginModel; }
    // While this is null, the presets menu leaves out its load, save, copy, paste and user default
    // commands.
    Serialization::ISerializable* GetStateSerializer() const override { return m_StateSerializer; }
    // Optional: after a change of the global skin, the undo snapshot is simply not recorded when
    // this is null.
    Serialization::IHistoryManager* GetHistoryManager() const override { return m_HistoryManager; }
    // Needed by both settings dialogs; neither opens without it.
    IMIDIController* GetMIDIController() const override { return m_MIDIController; }
    // Without it the global settings dialog does not open and the presets menu has no
    // program-change channels or preset numbers.
    IAudioPluginDefaultSettings* GetDefaultSettings() const override { return m_DefaultSettings; }
    // Writable, because the preset settings dialog stores its choice here. Null makes the dialog
    // start with the flag off and store nothing; the output flag behaves alike.
    Core::TIValue<bool>* GetMIDIInputUsesDefaults() const override { return m_MIDIInputUsesDefaults; }
    Core::TIValue<bool>* GetMIDIOutputUsesDefaults() const override { return m_MIDIOutputUsesDefaults; }
    // Null leaves the presets menu without any entries.
    IPresetsManager* GetPresetsManager() const override { return m_PresetsManager; }
    const IAudioPluginDataPath* GetDataPath() const override { return m_DataPath; }
    const Core::TIConstValue<double>* GetSampleRate() const override { return m_SampleRate; }
    const Core::TIConstValue<double>* GetMaxBlockSize() const override { return m_MaxBlockSize; }
    // Returns a copy, so changing the result does not alter the record; that takes
    // SetConfiguration.
    AudioPluginConfiguration GetConfiguration() const override { return m_Configuration; }
    Core::ICommand* GetIdleCommand() const override { return m_IdleCommand; }
    DataModel::Objects::ICustomPropertyInitFactory* GetCustomPropertyInitFactory() const override
    {
        return m_CustomPropertyInitFactory;
    }
    ICustomPropertyFactory* GetCustomPropertyFactory() const override { return m_CustomPropertyFactory; }
    // Like the other pointer setters, this replaces the reference and nothing more: the previous
    // object is not released, null is accepted, and nobody is told of the change.
    void SetProductInfo(const DSP::IConstFilterProductInfo* value) { m_ProductInfo = value; }
    void SetPackageInfo(const IPackageInfo* value) { m_PackageInfo = value; }
    void SetProcessInfo(const DSP::IProcessInfo* value) { m_ProcessInfo = value; }
    void SetConnectedInputsCount(const Core::TIConstValue<int>* value) { m_ConnectedInputsCount = value; }
    void SetConnectedOutputsCount(const Core::TIConstValue<int>* value) { m_ConnectedOutputsCount = value; }
    void SetInputBussesCount(const Core::TIConstValue<int>* value) { m_InputBussesCount = value; }
    void SetOutputBussesCount(const Core::TIConstValue<int>* value) { m_OutputBussesCount = value; }
    void SetInputParams(GUIConnectionTypes::IInputParams* value) { m_InputParams = value; }
    void SetInputStrings(GUIConnectionTypes::IInputStrings* value) { m_InputStrings = value; }
    void SetInputCurves(GUIConnectionTypes::IInputCurves* value) { m_InputCurves = value; }
    void SetInputSurfaces(GUIConnectionTypes::IInputSurfaces* value) { m_InputSurfaces = value; }
    void SetInputCustomProperties(GUIConnectionTypes::IInputCustomProperties* value)
    {
        m_InputCustomProperties = value;
    }
    void SetOutputParams(const GUIConnectionTypes::IOutputParams* value) { m_OutputParams = value; }
    // Easily confused with SetOutputParams, as both accept the same type and the compiler cannot
    // tell a mix-up.
    void SetPrivateOutputParams(const GUIConnectionTypes::IOutputParams* value)
    {
        m_PrivateOutputParams = value;
    }
    void SetOutputStrings(const GUIConnectionTypes::IOutputStrings* value) { m_OutputStrings = value; }
    void SetOutputCurves(const GUIConnectionTypes::IOutputCurves* value) { m_OutputCurves = value; }
    void SetOutputSurfaces(const GUIConnectionTypes::IOutputSurfaces* value) { m_OutputSurfaces = value; }
    void SetOutputCustomProperties(const GUIConnectionTypes::IOutputCustomProperties* value)
    {
        m_OutputCustomProperties = value;
    }
    // Stored without const, so the model can be changed by whoever reads the record.
    void SetPluginModel(CAudioPluginModel* value) { m_PluginModel = value; }
    void SetStateSerializer(Serialization::ISerializable* value) { m_StateSerializer = value; }
    void SetHistoryManager(Serialization::IHistoryManager* value) { m_HistoryManager = value; }
    void SetMIDIController(IMIDIController* value) { m_MIDIController = value; }
    void SetDefaultSettings(IAudioPluginDefaultSettings* value) { m_DefaultSettings = value; }
    void SetMIDIInputUsesDefaults(Core::TIValue<bool>* value) { m_MIDIInputUsesDefaults = value; }
    void SetMIDIOutputUsesDefaults(Core::TIValue<bool>* value) { m_MIDIOutputUsesDefaults = value; }
    void SetPresetsManager(IPresetsManager* value) { m_PresetsManager = value; }
    void SetDataPath(const IAudioPluginDataPath* value) { m_DataPath = value; }
    void SetSampleRate(const Core::TIConstValue<double>* value) { m_SampleRate = value; }
    void SetMaxBlockSize(const Core::TIConstValue<double>* value) { m_MaxBlockSize = value; }
    // Replaces the whole configuration. To change one setting, take the copy from
    // GetConfiguration, alter it and pass it back.
    void SetConfiguration(AudioPluginConfiguration value) { m_Configuration = value; }
    void SetIdleCommand(Core::ICommand* value) { m_IdleCommand = value; }
    void SetCustomPropertyInitFactory(DataModel::Objects::ICustomPropertyInitFactory* value)
    {
        m_CustomPropertyInitFactory = value;
    }
    void SetCustomPropertyFactory(ICustomPropertyFactory* value) { m_CustomPropertyFactory = value; }

private:
    // The null initialisers of the pointers are what makes the defaulted constructor give an empty
    // record, and Assign relies on that to clear one. A new pointer field needs one as well, or it
    // would start with an indeterminate value.
    const DSP::IConstFilterProductInfo* m_ProductInfo = nullptr;
    const IPackageInfo* m_PackageInfo = nullptr;
    const DSP::IProcessInfo* m_ProcessInfo = nullptr;
    const Core::TIConstValue<int>* m_ConnectedInputsCount = nullptr;
    const Core::TIConstValue<int>* m_ConnectedOutputsCount = nullptr;
    const Core::TIConstValue<int>* m_InputBussesCount = nullptr;
    const Core::TIConstValue<int>* m_OutputBussesCount = nullptr;
    GUIConnectionTypes::IInputParams* m_InputParams = nullptr;
    GUIConnectionTypes::IInputStrings* m_InputStrings = nullptr;
    GUIConnectionTypes::IInputCurves* m_InputCurves = nullptr;
    GUIConnectionTypes::IInputSurfaces* m_InputSurfaces = nullptr;
    GUIConnectionTypes::IInputCustomProperties* m_InputCustomProperties = nullptr;
    const GUIConnectionTypes::IOutputParams* m_OutputParams = nullptr;
    const GUIConnectionTypes::IOutputParams* m_PrivateOutputParams = nullptr;
    const GUIConnectionTypes::IOutputStrings* m_OutputStrings = nullptr;
    const GUIConnectionTypes::IOutputCurves* m_OutputCurves = nullptr;
    const GUIConnectionTypes::IOutputSurfaces* m_OutputSurfaces = nullptr;
    const GUIConnectionTypes::IOutputCustomProperties* m_OutputCustomProperties = nullptr;
    CAudioPluginModel* m_PluginModel = nullptr;
    Serialization::ISerializable* m_StateSerializer = nullptr;
    Serialization::IHistoryManager* m_HistoryManager = nullptr;
    IMIDIController* m_MIDIController = nullptr;
    IAudioPluginDefaultSettings* m_DefaultSettings = nullptr;
    // These two point at the flags themselves, so a value set through them reaches their owner and
    // each copy of this record that shares the pointer.
    Core::TIValue<bool>* m_MIDIInputUsesDefaults = nullptr;
    Core::TIValue<bool>* m_MIDIOutputUsesDefaults = nullptr;
    const IAudioPluginDataPath* m_DataPath = nullptr;
    IPresetsManager* m_PresetsManager = nullptr;
    const Core::TIConstValue<double>* m_SampleRate = nullptr;
    const Core::TIConstValue<double>* m_MaxBlockSize = nullptr;
    // The one field held by value. It has no initialiser here and takes its defaults from its own
    // type.
    AudioPluginConfiguration m_Configuration;
    Core::ICommand* m_IdleCommand = nullptr;
    DataModel::Objects::ICustomPropertyInitFactory* m_CustomPropertyInitFactory = nullptr;
    ICustomPropertyFactory* m_CustomPropertyFactory = nullptr;
};

} // namespace Morvane::Audio::Plugin
