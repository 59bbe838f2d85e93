/*
 * Builds a complete set of plug-in objects in memory and publishes it through one connections
 * record. The constructor sets the values and metadata, creates the objects through the add
 * helpers, and then hands the record the addresses of the members. Ownership and access are
 * separate: vectors of unique pointers own the objects, and lists of plain pointers present them
 * through the interfaces the record expects. A test must therefore keep the whole structure alive
 * and in place while the record is in use.
 */
#pragma once

// A plug-in as its connections record shows it, for the tests of what the plug-in hands its skins and
// model files: every object kind in both directions, held in the plug-in core's own thread-safe
// factories, a MIDI controller, a DSP state and a process information.

#include "SkinEngine/SkinModelTestDoubles.h"

#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/Plugin/CGUIConnections.h"
#include "Morvane/Audio/Plugin/CMIDIController.h"
#include "Morvane/Audio/Plugin/ICustomPropertyFactory.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CMTCaptureParam.h"
#include "Morvane/DataModel/CMTSharedMetadata.h"
#include "Morvane/DataModel/CParamValueToText.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/DataModel/TMTCaptureObjectFactory.h"
#include "Morvane/DataModel/TMTRefCountCaptureObjectFactory.h"
#include "Morvane/System/CMTEventProvider.h"

#include <memory>
#include <vector>

namespace PluginObjectsTest
{
using namespace Morvane;
using Audio::Plugin::CGUIConnections;
using Audio::Plugin::CMIDIController;
namespace Obj = DataModel::Objects;
using ParamCapture = DataModel::TICaptureObject<double, Obj::IConstParamInfo>;
using ConstParamCapture = DataModel::TIConstCaptureObject<double, Obj::IConstParamInfo>;

// A list of the fixture's objects, handed out through the interface the connections record names.
template <class I>
class TTestList : public virtual Containers::IVector<I>
{
public:
    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    // An index out of range throws std::out_of_range. A negative one does too, because the cast
    // turns it into a huge value.
    const I& GetItem(int index) const override { return *m_Items.at(static_cast<std::size_t>(index)); }
    I& GetItem(int index) override { return *m_Items.at(static_cast<std::size_t>(index)); }

    // These pointers own nothing. The objects belong to the vectors of unique pointers in the
    // structures below, which must live as long as the list is read.
    std::vector<I*> m_Items;
};

// The input and output objects of one kind, held in the plug-in core's own thread-safe factories.
template <class IConstInfo, class CInfo>
struct TObjects
{
    using Value = typename DataModel::TCaptureKind<IConstInfo>::Value;
    using Input = Audio::Plugin::TMTRefCountCaptureObjectFactory<Value, IConstInfo, CInfo>;
    using Output = Audio::Plugin::TMTCaptureObjectFactory<IConstInfo, CInfo>;

    Input& AddInput(const CInfo& info)
    {
        // Each object is allocated separately, so its address stays valid when the vector grows.
        // The list entry and the returned reference both rely on that.
        m_InputItems.push_back(std::make_unique<Input>());
        Input& item = *m_InputItems.back();
        item.SetInfo(info);
        // The starting value comes from the default in the given information, so an input begins
        // as a freshly loaded plug-in would show it.
        item.SetValue(DataModel::TCaptureKind<IConstInfo>::GetDefault(info));
        m_Inputs.m_Items.push_back(&item);
        return item;
    }

    // Unlike an input, an output gets its information but no value, and nothing is returned to the
    // caller.
    void AddOutput(const CInfo& info)
    {
        m_OutputItems.push_back(std::make_unique<Output>());
        m_OutputItems.back()->SetInfo(info);
        m_Outputs.m_Items.push_back(m_OutputItems.back().get());
    }

    std::vector<std::unique_ptr<Input>> m_InputItems;
    std::vector<std::unique_ptr<Output>> m_OutputItems;
    // Inputs are listed through the writable interface and outputs through the const one, so a
    // reader of the record cannot change an output.
    TTestList<DataModel::TICaptureObjectFactory<Value, IConstInfo>> m_Inputs;
    TTestList<DataModel::TIConstCaptureObjectFactory<Value, IConstInfo>> m_Outputs;
};

// Creates the DSP state property, named so that the table can tell it.
class CStateFactory : public Audio::Plugin::ICustomPropertyFactory
{
public:
    ICustomProperty* CreateCustomProperty() override
    {
        // Each call makes a new object and the factory keeps no pointer to it, so ending its life
        // is up to the caller.
        auto* state = new Obj::CCaptureCustomProperty();
        state->GetInfo().SetName("DSP State");
        return state;
    }
};

// A plug-in as its connections record shows it: four input parameters ("Hold" of type 3, "Gain" with
// value items in its metadata, one of them with metadata of its own), one output and one private
// output parameter, each object kind in both directions, two input custom properties of which the
// first is read-only, a MIDI controller with a setting per parameter, a DSP state and a process
// information whose main configuration has 2 inputs and 2 outputs and whose alternative has 3 input
// and 4 output busses.
struct CPluginObjects
{
    template <class T>
    using DSPValue = Core::TValue<T, System::CMTEventProvider, Core::DefaultEqualFunctor>;

    CPluginObjects()
    {
        m_SampleRate.SetValue(44100.0);
        m_MaxBlockSize.SetValue(512.0);
        // Two connected channels on one bus in each direction agree with the main configuration
        // built below.
        m_ConnectedInputs.SetValue(2);
        m_ConnectedOutputs.SetValue(2);
        m_InputBusses.SetValue(1);
        m_OutputBusses.SetValue(1);

        m_GainMetadata.Add("lock", true);
        m_GainMetadata.Add("hint", false);
        m_GainMetadata.Add("group", true);
        // "group" is an item of the gain metadata and also the name under which this second set is
        // nested, so "depth" lies one level below "lock" and "hint".
        m_GroupMetadata.Add("depth", true);
        m_GainMetadata.Nest("group", m_GroupMetadata);
        // The order of these calls fixes the indices tests use: Bypass 0, Gain 1, Stages 2, Hold
        // 3.
        AddInput(Obj::CParamInfo(Obj::Boolean, 0, 1, 0, "Bypass", nullptr, nullptr,
                                 new Obj::CEnumToText("Off;On")));
        // The metadata is attached through the returned reference, to the stored parameter's own
        // information. The temporary passed in is gone after this statement.
        AddInput(Obj::CParamInfo(Obj::Real, -24, 24, 0, "Gain", "dB", nullptr,
                                 new Obj::CParamValueToText("%.1f", false, "{value} dB")))
            .GetInfo()
            .SetMetadata(&m_GainMetadata);
        AddInput(Obj::CParamInfo(Obj::Integer, 1, 32, 4, "Stages", nullptr, nullptr));
        AddInput(Obj::CParamInfo(Obj::TwoState, 0, 1, 0, "Hold", nullptr, nullptr));
        // Outputs share the owning vector with the inputs, so they take places 4 and 5 there, but
        // each is index 0 in its own list.
        AddOutput(m_Outputs, Obj::CParamInfo(Obj::Real, -60, 0, -60, "Level", "dB", nullptr));
        AddOutput(m_PrivateOutputs, Obj::CParamInfo(Obj::Real, 0, 1, 0, "Meter", nullptr, nullptr));

        // Input and output of a kind have different names, so a test can see when the directions
        // are mixed up.
        m_Curves.AddInput(Obj::CCurveInfo("Response"));
        m_Curves.AddOutput(Obj::CCurveInfo("Spectrum"));
        m_Strings.AddInput(Obj::CStringInfo("Note"));
        m_Strings.AddOutput(Obj::CStringInfo("Status"));
        m_Surfaces.AddInput(Obj::CSurfaceInfo("Field"));
        m_Surfaces.AddOutput(Obj::CSurfaceInfo("Map"));
        m_ReadOnlyMetadata.AddReadOnlyDefinition();
        Obj::CCustomPropertyInfo lockedTable("Locked Table");
        // The information is a local variable, but the metadata it refers to is a member and
        // remains after the constructor returns.
        lockedTable.SetMetadata(&m_ReadOnlyMetadata);
        m_Properties.AddInput(lockedTable);
        m_Properties.AddInput(Obj::CCustomPropertyInfo("Table"));
        m_Properties.AddOutput(Obj::CCustomPropertyInfo("Analysis"));

        const Audio::DSP::CIOConfiguration main(2, 2, "Main");
        const Audio::DSP::CBusInfo inputBusses[3] = {Audio::DSP::CBusInfo("Main", 0, 1),
                                                     Audio::DSP::CBusInfo("Side Chain", 1, 1),
                                                     Audio::DSP::CBusInfo("Aux", 2, 1)};
        const Audio::DSP::CBusInfo outputBusses[4] = {
            Audio::DSP::CBusInfo("Main", 0, 1), Audio::DSP::CBusInfo("Aux 1", 1, 1),
            Audio::DSP::CBusInfo("Aux 2", 2, 1), Audio::DSP::CBusInfo("Aux 3", 3, 1)};
        // The counts 3 and 4 repeat the array lengths and must change with them. They differ from
        // each other, so swapped directions would be noticed.
        const Audio::DSP::CIOConfiguration wide(3, 4, inputBusses, outputBusses, "Wide");
        // The configurations and bus arrays are locals, so the record is given this member and not
        // them.
        m_ProcessInfo = Audio::DSP::CProcessInfo(main, 1, &wide, -1);

        m_Record.SetProcessInfo(&m_ProcessInfo);
        m_Record.SetSampleRate(&m_SampleRate);
        m_Record.SetMaxBlockSize(&m_MaxBlockSize);
        m_Record.SetConnectedInputsCount(&m_ConnectedInputs);
        m_Record.SetConnectedOutputsCount(&m_ConnectedOutputs);
        m_Record.SetInputBussesCount(&m_InputBusses);
        m_Record.SetOutputBussesCount(&m_OutputBusses);
        m_Record.SetCustomPropertyFactory(&m_StateFactory);
        // The record gets the list itself. Since a list reads its vector on each call, a parameter
        // added later is counted as well, though the controller would still be sized for four.
        m_Record.SetInputParams(&m_Inputs);
        m_Record.SetOutputParams(&m_Outputs);
        m_Record.SetPrivateOutputParams(&m_PrivateOutputs);
        m_Record.SetInputCurves(&m_Curves.m_Inputs);
        m_Record.SetOutputCurves(&m_Curves.m_Outputs);
        m_Record.SetInputStrings(&m_Strings.m_Inputs);
        m_Record.SetOutputStrings(&m_Strings.m_Outputs);
        m_Record.SetInputSurfaces(&m_Surfaces.m_Inputs);
        m_Record.SetOutputSurfaces(&m_Surfaces.m_Outputs);
        m_Record.SetInputCustomProperties(&m_Properties.m_Inputs);
        m_Record.SetOutputCustomProperties(&m_Properties.m_Outputs);
        m_Record.SetMIDIController(&m_Controller);
    }

    // Copies the information, starts the parameter at its default and returns the stored object.
    // The reference stays valid when more parameters are added.
    Obj::CMTCaptureParam& AddInput(const Obj::CParamInfo& info)
    {
        m_Params.push_back(std::make_unique<Obj::CMTCaptureParam>());
        Obj::CMTCaptureParam& param = *m_Params.back();
        param.GetInfo().CopyFrom(info);
        param.SetValue(info.GetDefault());
        m_Inputs.m_Items.push_back(&param);
        return param;
    }

    // The caller chooses the public or the private list. The parameter is owned in the same vector
    // either way.
    void AddOutput(TTestList<ConstParamCapture>& list, const Obj::CParamInfo& info)
    {
        m_Params.push_back(std::make_unique<Obj::CMTCaptureParam>());
        m_Params.back()->GetInfo().CopyFrom(info);
        m_Params.back()->SetValue(info.GetDefault());
        list.m_Items.push_back(m_Params.back().get());
    }

    // Lets a test write to an output that the list shows as const, as the processing side would.
    // Removing const is allowed because the objects were created non-const, and a wrong type
    // throws std::bad_cast.
    Obj::CMTCaptureParam& OutputParam(const TTestList<ConstParamCapture>& list, int index)
    {
        return dynamic_cast<Obj::CMTCaptureParam&>(const_cast<ConstParamCapture&>(list.GetItem(index)));
    }

    // Gives the concrete parameter behind the interface, so Input(1) is "Gain".
    Obj::CMTCaptureParam& Input(int index)
    {
        return dynamic_cast<Obj::CMTCaptureParam&>(m_Inputs.GetItem(index));
    }

    DSPValue<double> m_SampleRate;
    DSPValue<double> m_MaxBlockSize;
    DSPValue<int> m_ConnectedInputs;
    DSPValue<int> m_ConnectedOutputs;
    DSPValue<int> m_InputBusses;
    DSPValue<int> m_OutputBusses;
    Audio::DSP::CProcessInfo m_ProcessInfo;
    CStateFactory m_StateFactory;
    // The metadata members come before the parameters and properties that refer to them, so they
    // are destroyed later.
    SkinModelTest::CTrackedMetadata m_GainMetadata;
    SkinModelTest::CTrackedMetadata m_GroupMetadata;
    Obj::CMTSharedMetadata m_ReadOnlyMetadata;
    // Owns all input and output parameters, six after construction, and the three lists below
    // point into it.
    std::vector<std::unique_ptr<Obj::CMTCaptureParam>> m_Params;
    TTestList<ParamCapture> m_Inputs;
    TTestList<ConstParamCapture> m_Outputs;
    TTestList<ConstParamCapture> m_PrivateOutputs;
    TObjects<Obj::IConstCurveInfo, Obj::CCurveInfo> m_Curves;
    TObjects<Obj::IConstStringInfo, Obj::CStringInfo> m_Strings;
    TObjects<Obj::IConstSurfaceInfo, Obj::CSurfaceInfo> m_Surfaces;
    TObjects<Obj::IConstCustomPropertyInfo, Obj::CCustomPropertyInfo> m_Properties;
    // The 4 matches the number of input parameters and has to follow when one is added in the
    // constructor.
    CMIDIController m_Controller{4, 1};
    // Declared last, so it is destroyed before the members whose addresses it was given.
    CGUIConnections m_Record;
};

} // namespace PluginObjectsTest
