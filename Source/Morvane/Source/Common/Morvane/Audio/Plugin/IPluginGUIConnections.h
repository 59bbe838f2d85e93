#pragma once

#include "Morvane/Audio/Plugin/AudioPluginCreationInfo.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/ISurfaceInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/DataModel/TICaptureObjectFactory.h"

namespace Morvane::Math
{
class IFunction;
class IBinaryFunction;
} // namespace Morvane::Math

namespace Morvane::Serialization
{
class ISerializable;
class IHistoryManager;
} // namespace Morvane::Serialization

namespace Morvane::DataModel::Objects
{
class IDynamicPropertyValue;
class ICustomPropertyInitFactory;
} // namespace Morvane::DataModel::Objects

namespace Morvane::Audio::DSP
{
class IProcessInfo;
} // namespace Morvane::Audio::DSP

namespace Morvane::Audio::Plugin
{

class CAudioPluginModel;
class IAudioPluginDataPath;
class IAudioPluginDefaultSettings;
class ICustomPropertyFactory;
class IMIDIController;
class IPresetsManager;

// The views of one plug-in instance's objects, as the editor and the plug-in model bind to them.
namespace GUIConnectionTypes
{
using IInputParams =
    Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>>;
using IOutputParams =
    Containers::IVector<DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>>;
using IInputStrings =
    Containers::IVector<DataModel::TICaptureObjectFactory<const char*, DataModel::Objects::IConstStringInfo>>;
using IInputCurves = Containers::IVector<
    DataModel::TICaptureObjectFactory<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>>;
using IInputSurfaces = Containers::IVector<
    DataModel::TICaptureObjectFactory<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>>;
using IInputCustomProperties =
    Containers::IVector<DataModel::TICaptureObjectFactory<const DataModel::Objects::IDynamicPropertyValue&,
                                                          DataModel::Objects::IConstCustomPropertyInfo>>;
using IOutputStrings = Containers::IVector<
    DataModel::TIConstCaptureObjectFactory<const char*, DataModel::Objects::IConstStringInfo>>;
using IOutputCurves = Containers::IVector<
    DataModel::TIConstCaptureObjectFactory<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>>;
using IOutputSurfaces =
    Containers::IVector<DataModel::TIConstCaptureObjectFactory<const Math::IBinaryFunction&,
                                                               DataModel::Objects::IConstSurfaceInfo>>;
using IOutputCustomProperties = Containers::IVector<DataModel::TIConstCaptureObjectFactory<
    const DataModel::Objects::IDynamicPropertyValue&, DataModel::Objects::IConstCustomPropertyInfo>>;
} // namespace GUIConnectionTypes

// Non-owning references to every object of a plug-in instance that an editor or a scripted model binds
// to. The plug-in core fills one and hands it to the plug-in model and to the editor, which each keep a
// copy of the references until the core's shut-down detaches them. Any getter may answer null.
class IPluginGUIConnections
{
public:
    virtual const DSP::IConstFilterProductInfo* GetProductInfo() const = 0;
    virtual const IPackageInfo* GetPackageInfo() const = 0;
    virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;
    virtual const Core::TIConstValue<int>* GetConnectedInputsCount() const = 0;
    virtual const Core::TIConstValue<int>* GetConnectedOutputsCount() const = 0;
    virtual const Core::TIConstValue<int>* GetInputBussesCount() const = 0;
    virtual const Core::TIConstValue<int>* GetOutputBussesCount() const = 0;
    virtual GUIConnectionTypes::IInputParams* GetInputParams() const = 0;
    virtual GUIConnectionTypes::IInputStrings* GetInputStrings() const = 0;
    virtual GUIConnectionTypes::IInputCurves* GetInputCurves() const = 0;
    virtual GUIConnectionTypes::IInputSurfaces* GetInputSurfaces() const = 0;
    virtual GUIConnectionTypes::IInputCustomProperties* GetInputCustomProperties() const = 0;
    virtual const GUIConnectionTypes::IOutputParams* GetOutputParams() const = 0;
    virtual const GUIConnectionTypes::IOutputParams* GetPrivateOutputParams() const = 0;
    virtual const GUIConnectionTypes::IOutputStrings* GetOutputStrings() const = 0;
    virtual const GUIConnectionTypes::IOutputCurves* GetOutputCurves() const = 0;
    virtual const GUIConnectionTypes::IOutputSurfaces* GetOutputSurfaces() const = 0;
    virtual const GUIConnectionTypes::IOutputCustomProperties* GetOutputCustomProperties() const = 0;
    virtual CAudioPluginModel* GetPluginModel() const = 0;
    // The plug-in's whole savable state, as preset files and the clipboard use it.
    virtual Serialization::ISerializable* GetStateSerializer() const = 0;
    virtual Serialization::IHistoryManager* GetHistoryManager() const = 0;
    virtual IMIDIController* GetMIDIController() const = 0;
    virtual IAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
    virtual Core::TIValue<bool>* GetMIDIInputUsesDefaults() const = 0;
    virtual Core::TIValue<bool>* GetMIDIOutputUsesDefaults() const = 0;
    virtual IPresetsManager* GetPresetsManager() const = 0;
    virtual const IAudioPluginDataPath* GetDataPath() const = 0;
    virtual const Core::TIConstValue<double>* GetSampleRate() const = 0;
    virtual const Core::TIConstValue<double>* GetMaxBlockSize() const = 0;
    virtual AudioPluginConfiguration GetConfiguration() const = 0;
    // A command the editor runs on its own idle timer while connected.
    virtual Core::ICommand* GetIdleCommand() const = 0;
    virtual DataModel::Objects::ICustomPropertyInitFactory* GetCustomPropertyInitFactory() const = 0;
    // Creates the property that carries the filter's internal state; null when it keeps none.
    virtual ICustomPropertyFactory* GetCustomPropertyFactory() const = 0;
    virtual ~IPluginGUIConnections() = default;
};

} // namespace Morvane::Audio::Plugin
