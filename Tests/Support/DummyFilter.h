/*
 * Builds lists of input descriptions from five counts and hands them out through the filter
 * interface, while processing does nothing and the outputs stay empty. The default curves and
 * surfaces carry a counter object that points back into the filter, so a test can see whether code
 * that clones them also releases the clones. Values travel the other way through SetInputValues,
 * which records the parameters for the test to inspect. The counters are plain ints, so the clones
 * must be made and destroyed without concurrent access.
 */
#pragma once

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/DSP/CParamsValues.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/Containers/TPointersValueVector.h"
#include "Morvane/Containers/ValueVector.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CDirty.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"

#include <memory>
#include <string>
#include <vector>

// A filter that only describes inputs, for tests of what sizes, fills and drives itself from a filter's
// input descriptions. Parameter i defaults to 0.1 * (i + 1), string i to "default i", curve and surface
// i to the constant i; custom properties default to the empty value. Its curves and surfaces count
// their live instances (defaults and clones) in the filter's counters, so properties filled from a
// filter must release their items before the filter goes.

namespace Morvane::Tests
{

// Keeps *alive equal to the number of live objects that hold one.
class CLiveCount
{
public:
    // Holds a pointer that it does not own, so the int must outlive each object that counts in it.
    explicit CLiveCount(int* alive) : m_Alive(alive) { ++*m_Alive; }
    // A copy is a live object of its own and must add one. The implicit copy would take the
    // pointer without counting: an original and one copy would then go 1, 1 and end at -1 instead
    // of going 1, 2 and ending at 0.
    CLiveCount(const CLiveCount& other) : CLiveCount(other.m_Alive) {}
    // Assignment would swap the pointer without moving the count from one counter to the other.
    // Deleting it also makes the curves and surfaces below unassignable.
    CLiveCount& operator=(const CLiveCount&) = delete;
    ~CLiveCount() { --*m_Alive; }

private:
    int* m_Alive;
};

// A function that is never saved.
template <class I>
class TUnsavedFunction : public virtual I
{
public:
    const char* GetClassId() const override { return ""; }
    // Saving and loading report success without touching the stream, so a loaded function keeps
    // the value it was built with.
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }
};

// A constant curve: the argument is ignored, so any point tells which default it came from.
class CCountedCurve : public TUnsavedFunction<Morvane::Math::IFunction>
{
public:
    CCountedCurve(double value, int* alive) : m_Value(value), m_Count(alive) {}

    double GetValue(double) const override { return m_Value; }
    // The implicit copy constructor copies m_Count too, and that copy adds one to the same
    // counter. The clone takes it off again when it is deleted.
    Morvane::Math::IFunction* Clone() const override { return new CCountedCurve(*this); }

private:
    double m_Value;
    CLiveCount m_Count;
};

// The counterpart of CCountedCurve for functions of two arguments, counted in the same way.
class CCountedSurface : public TUnsavedFunction<Morvane::Math::IBinaryFunction>
{
public:
    CCountedSurface(double value, int* alive) : m_Value(value), m_Count(alive) {}

    double GetValue(double, double) const override { return m_Value; }
    Morvane::Math::IBinaryFunction* Clone() const override { return new CCountedSurface(*this); }

private:
    double m_Value;
    CLiveCount m_Count;
};

// A read-only list of owned descriptions.
template <class T, class I>
class CTestInfos : public virtual Morvane::Containers::IConstVector<I>
{
public:
    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    // There is no range check: the index must be from 0 to GetCount() - 1. The reference stays
    // good as long as the list keeps the item.
    const I& GetItem(int index) const override { return *m_Items[static_cast<std::size_t>(index)]; }

    // Public so that the filter's constructor can append items and call setters of the concrete T,
    // while callers of the interface see only a const I.
    std::vector<std::unique_ptr<T>> m_Items;
};

// Cannot be copied, as its lists own their items through unique_ptr. The default curves and
// surfaces also point at the counters of this very object, so Clone builds a new filter instead.
class CDummyFilter : public virtual Morvane::Audio::DSP::IFilter
{
public:
    // Without arguments the filter describes three parameters, one string and one curve, and no
    // surfaces or custom properties.
    explicit CDummyFilter(int params = 3, int strings = 1, int curves = 1, int surfaces = 0,
                          int customProperties = 0)
        : m_Counts{params, strings, curves, surfaces, customProperties}
    {
        using namespace Morvane::DataModel::Objects;
        for (int i = 0; i < params; ++i)
        {
            const std::string name = "param " + std::to_string(i);
            // Each parameter gets its own default, none of them zero, so a value left unset or put
            // at the wrong index shows up. Indices 0, 1 and 2 give 0.1, 0.2 and 0.3; the defaults
            // stay within the range of 0 to 10 for up to 100 parameters.
            m_Params.m_Items.push_back(
                std::make_unique<CParamInfo>(Real, 0.0, 10.0, 0.1 * (i + 1), name.c_str(), "", ""));
        }
        for (int i = 0; i < strings; ++i)
        {
            m_Strings.m_Items.push_back(std::make_unique<CStringInfo>("string"));
            // All strings share one name, so the default is what tells them apart.
            m_Strings.m_Items.back()->SetDefault(("default " + std::to_string(i)).c_str());
        }
        for (int i = 0; i < curves; ++i)
        {
            m_Curves.m_Items.push_back(std::make_unique<CCurveInfo>("curve"));
            // The curve passed in is a temporary that counts itself only until the end of this
            // statement. What remains in m_CurvesAlive afterwards is what the description keeps.
            // Curve 0 is the constant 0, curve 1 the constant 1.
            m_Curves.m_Items.back()->SetDefaultCurve(CCountedCurve(i, &m_CurvesAlive));
        }
        for (int i = 0; i < surfaces; ++i)
        {
            m_Surfaces.m_Items.push_back(std::make_unique<CSurfaceInfo>("surface"));
            m_Surfaces.m_Items.back()->SetDefaultSurface(CCountedSurface(i, &m_SurfacesAlive));
        }
        for (int i = 0; i < customProperties; ++i)
        {
            m_CustomProperties.m_Items.push_back(std::make_unique<CCustomPropertyInfo>("property"));
        }
    }

    // Live curve and surface objects: the descriptions' defaults and every clone of them.
    int m_CurvesAlive = 0;
    // Both counters are declared before the lists of descriptions. Members are destroyed in
    // reverse order, so the default curves and surfaces can still count down when the filter goes.
    int m_SurfacesAlive = 0;
    // What SetInputValues received.
    int m_SetInputValuesCalls = 0;
    // The parameter values of the latest call only, in index order; empty before the first call.
    std::vector<double> m_LastParams;

    IFilter* Clone() const override
    {
        // Rebuilds the same descriptions from the stored counts. The clone has live counters of
        // its own and starts with no recorded calls or values.
        return new CDummyFilter(m_Counts[0], m_Counts[1], m_Counts[2], m_Counts[3], m_Counts[4]);
    }
    const Morvane::Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override
    {
        return m_ProductInfo;
    }
    void Initialize(double, const Morvane::Audio::DSP::CProcessSetup&) override {}
    void Stop() override {}

    const InfoVector<Morvane::DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const override
    {
        return m_Params;
    }
    const InfoVector<Morvane::DataModel::Objects::IConstStringInfo>& GetInputStringsInfo() const override
    {
        return m_Strings;
    }
    const InfoVector<Morvane::DataModel::Objects::IConstCurveInfo>& GetInputCurvesInfo() const override
    {
        return m_Curves;
    }
    const InfoVector<Morvane::DataModel::Objects::IConstSurfaceInfo>& GetInputSurfacesInfo() const override
    {
        return m_Surfaces;
    }
    const InfoVector<Morvane::DataModel::Objects::IConstCustomPropertyInfo>&
    GetInputCustomPropertiesInfo() const override
    {
        return m_CustomProperties;
    }

    void SetInputValues(const Morvane::Audio::DSP::IConstFilterProperties& properties) override
    {
        // The counter tells a repeated call with equal values from no call at all, which
        // m_LastParams alone cannot show.
        ++m_SetInputValuesCalls;
        // Without the clear, the values of successive calls would pile up. Strings, curves,
        // surfaces and custom properties are not recorded.
        m_LastParams.clear();
        for (int i = 0; i < properties.GetParams().GetCount(); ++i)
        {
            m_LastParams.push_back(properties.GetParams().GetValue(i));
        }
    }

    // One object answers both this and GetCurrentIOConfiguration, so the two agree at all times.
    const Morvane::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    const Morvane::Audio::DSP::IIOConfiguration& GetCurrentIOConfiguration() const override
    {
        return m_ProcessInfo;
    }
    int32_t GetTailSamples() const override { return 0; }
    int32_t GetLatencySamples() const override { return 0; }
    // Leaves the context untouched, so the output buffers keep whatever the caller had in them.
    void Process(const Morvane::Audio::DSP::CProcessContext*) override {}
    bool ProcessWithoutInput(const Morvane::Audio::DSP::CProcessContext*) override { return false; }
    void Reset() override {}
    bool HandlesBypass() const override { return false; }
    void SetBypass(bool) override {}
    // Null, as there is no state to save beyond the input values; the same goes for the output
    // sync below.
    Morvane::Serialization::ISerializable* GetInternalState() override { return nullptr; }
    Morvane::Audio::DSP::IOutputDataSync* GetOutputDataSync() override { return nullptr; }
    void RefreshOutputParams() override {}
    void RefreshOutputObjects() override {}

    // From here on each output getter returns a member that the filter itself never fills. The
    // interface hands out references, so an empty list has to exist for each element type.
    const InfoVector<Morvane::DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override
    {
        return m_NoParams;
    }
    const Morvane::Containers::IConstValueVector<double>& GetOutputParamsValues() const override
    {
        return m_NoValues;
    }
    const InfoVector<Morvane::DataModel::Objects::IConstParamInfo>&
    GetPrivateOutputParamsInfo() const override
    {
        return m_NoParams;
    }
    const Morvane::Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override
    {
        return m_NoValues;
    }
    const InfoVector<Morvane::DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() const override
    {
        return m_NoStrings;
    }
    const Morvane::Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return m_NoTexts;
    }
    // Strings, curves, surfaces and custom properties share this one list of flags, which works
    // because none of them has an output to flag.
    Morvane::Containers::IVector<Morvane::Core::IDirty>& GetOutputStringsDirty() override
    {
        return m_NoFlags;
    }
    const InfoVector<Morvane::DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() const override
    {
        return m_NoCurves;
    }
    const Morvane::Containers::IConstValueVector<const Morvane::Math::IFunction&>&
    GetOutputCurvesValues() const override
    {
        return m_NoCurveValues;
    }
    Morvane::Containers::IVector<Morvane::Core::IDirty>& GetOutputCurvesDirty() override { return m_NoFlags; }
    const InfoVector<Morvane::DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() const override
    {
        return m_NoSurfaces;
    }
    const Morvane::Containers::IConstValueVector<const Morvane::Math::IBinaryFunction&>&
    GetOutputSurfacesValues() const override
    {
        return m_NoSurfaceValues;
    }
    Morvane::Containers::IVector<Morvane::Core::IDirty>& GetOutputSurfacesDirty() override
    {
        return m_NoFlags;
    }
    const InfoVector<Morvane::DataModel::Objects::IConstCustomPropertyInfo>&
    GetOutputCustomPropertiesInfo() const override
    {
        return m_NoCustomProperties;
    }
    const Morvane::Containers::IConstValueVector<const Morvane::DataModel::Objects::IDynamicPropertyValue&>&
    GetOutputCustomPropertiesValues() const override
    {
        return m_NoPropertyValues;
    }
    Morvane::Containers::IVector<Morvane::Core::IDirty>& GetOutputCustomPropertiesDirty() override
    {
        return m_NoFlags;
    }
    bool ReservedQuery1() const override { return false; }
    int32_t ReservedQuery2() const override { return -1; }

private:
    // In the order of the constructor's arguments: parameters, strings, curves, surfaces, custom
    // properties. Clone passes them on by index, so the two must change together.
    int m_Counts[5];
    Morvane::Audio::DSP::CFilterProductInfo m_ProductInfo{"", "Dummy", "", "", "", 13, ""};
    Morvane::Audio::DSP::CProcessInfo m_ProcessInfo;
    // The input descriptions, filled once in the constructor and not changed by the filter
    // afterwards, so references to their items stay good for the filter's life.
    CTestInfos<Morvane::DataModel::Objects::CParamInfo, Morvane::DataModel::Objects::IConstParamInfo>
        m_Params;
    CTestInfos<Morvane::DataModel::Objects::CStringInfo, Morvane::DataModel::Objects::IConstStringInfo>
        m_Strings;
    CTestInfos<Morvane::DataModel::Objects::CCurveInfo, Morvane::DataModel::Objects::IConstCurveInfo>
        m_Curves;
    CTestInfos<Morvane::DataModel::Objects::CSurfaceInfo, Morvane::DataModel::Objects::IConstSurfaceInfo>
        m_Surfaces;
    CTestInfos<Morvane::DataModel::Objects::CCustomPropertyInfo,
               Morvane::DataModel::Objects::IConstCustomPropertyInfo>
        m_CustomProperties;

    // The output lists reuse the types of the input lists but stay apart from them, so inputs are
    // never reported as outputs.
    CTestInfos<Morvane::DataModel::Objects::CParamInfo, Morvane::DataModel::Objects::IConstParamInfo>
        m_NoParams;
    CTestInfos<Morvane::DataModel::Objects::CStringInfo, Morvane::DataModel::Objects::IConstStringInfo>
        m_NoStrings;
    CTestInfos<Morvane::DataModel::Objects::CCurveInfo, Morvane::DataModel::Objects::IConstCurveInfo>
        m_NoCurves;
    CTestInfos<Morvane::DataModel::Objects::CSurfaceInfo, Morvane::DataModel::Objects::IConstSurfaceInfo>
        m_NoSurfaces;
    CTestInfos<Morvane::DataModel::Objects::CCustomPropertyInfo,
               Morvane::DataModel::Objects::IConstCustomPropertyInfo>
        m_NoCustomProperties;
    // Serves both the public and the private output parameters.
    Morvane::Audio::DSP::CParamsValues m_NoValues;
    Morvane::Containers::ValueVector<const char*, Morvane::Core::CCharString> m_NoTexts;
    Morvane::CoreUtilities::TDynamicCollection<Morvane::Core::CDirty, Morvane::Core::IDirty> m_NoFlags;
    Morvane::Containers::TPointersValueVector<Morvane::Math::IFunction> m_NoCurveValues;
    Morvane::Containers::TPointersValueVector<Morvane::Math::IBinaryFunction> m_NoSurfaceValues;
    Morvane::Containers::TPointersValueVector<Morvane::DataModel::Objects::IDynamicPropertyValue>
        m_NoPropertyValues;
};

} // namespace Morvane::Tests
