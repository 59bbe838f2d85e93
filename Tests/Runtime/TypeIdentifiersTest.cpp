/*
 * Compares the type name and GUID constants of the identifier header with tables loaded through
 * the test support code. One array lists the constants next to the type text that serves as lookup
 * key, and the tests walk it in different ways: matched against the stored rows, checked for GUID
 * shape and uniqueness, and used as the set of known identifiers for the registered class and
 * interface pairs. The expected totals are tied to each other, so adding or removing a constant or
 * a stored row means adjusting several of them together.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Support/TypeTables.h"

using namespace Morvane::Runtime;

namespace
{

// One line of the constants table below. The members are plain pointers to string literals and to
// the constants' static arrays, so a row owns nothing and stays valid for the whole run. The
// initialisers rely on the member order: type text, then name, then identifier. All three are of
// the same pointer type, so the compiler would not notice two swapped columns; the comparison with
// the stored table would.
struct CConstantRow
{
    // Lookup key, which has to equal the type text of a stored row character for character. It is
    // not always a C++ type name: some rows hold a description, such as the one for the cairo
    // drawing context. Long keys are split over several literals that the compiler joins without
    // adding anything, so the space at the end of a piece is part of the key.
    const char* m_Type;
    // The name the library reports, which can differ from the key. For example, the row keyed
    // "Math::IFunction" has the name "IFunction", while "Serialization::CDataBuffer" has the same
    // text in both places.
    const char* m_Name;
    // The GUID as text with its braces and hyphens and with its letter case kept, since the tests
    // compare it as a string and not as a parsed value.
    const char* m_Identifier;
};

// Every constant of the identifier header, keyed by the type text of the stored table.
const CConstantRow kConstants[] = {
    {"float", TypeIds::Float32::Name, TypeIds::Float32::GUID},
    {"double", TypeIds::Float64::Name, TypeIds::Float64::GUID},
    {"int", TypeIds::Int32::Name, TypeIds::Int32::GUID},
    {"unsigned int", TypeIds::Uint32::Name, TypeIds::Uint32::GUID},
    {"char", TypeIds::Char::Name, TypeIds::Char::GUID},
    {"unsigned char", TypeIds::UnsignedChar::Name, TypeIds::UnsignedChar::GUID},
    {"long", TypeIds::Long::Name, TypeIds::Long::GUID},
    {"unsigned long", TypeIds::UnsignedLong::Name, TypeIds::UnsignedLong::GUID},
    {"bool", TypeIds::Bool::Name, TypeIds::Bool::GUID},
    {"float*", TypeIds::Float32Pointer::Name, TypeIds::Float32Pointer::GUID},
    {"double*", TypeIds::Float64Pointer::Name, TypeIds::Float64Pointer::GUID},
    {"int*", TypeIds::Int32Pointer::Name, TypeIds::Int32Pointer::GUID},
    {"unsigned int*", TypeIds::Uint32Pointer::Name, TypeIds::Uint32Pointer::GUID},
    {"char*", TypeIds::CharPointer::Name, TypeIds::CharPointer::GUID},
    {"unsigned char*", TypeIds::UnsignedCharPointer::Name, TypeIds::UnsignedCharPointer::GUID},
    {"long*", TypeIds::LongPointer::Name, TypeIds::LongPointer::GUID},
    {"unsigned long*", TypeIds::UnsignedLongPointer::Name, TypeIds::UnsignedLongPointer::GUID},
    {"bool*", TypeIds::BoolPointer::Name, TypeIds::BoolPointer::GUID},
    {"Runtime::IDynamicObject", TypeIds::Runtime::IDynamicObject::Name,
     TypeIds::Runtime::IDynamicObject::GUID},
    {"Runtime::INamedObjectsFactory", TypeIds::Runtime::INamedObjectsFactory::Name,
     TypeIds::Runtime::INamedObjectsFactory::GUID},
    {"Runtime::CDynamicObject", TypeIds::Runtime::CDynamicObject::Name,
     TypeIds::Runtime::CDynamicObject::GUID},
    {"Core::IEventProvider", TypeIds::Core::IEventProvider::Name, TypeIds::Core::IEventProvider::GUID},
    {"Core::IValueChangedEventProvider", TypeIds::Core::IValueChangedEventProvider::Name,
     TypeIds::Core::IValueChangedEventProvider::GUID},
    {"Core::IConstCapture", TypeIds::Core::IConstCapture::Name, TypeIds::Core::IConstCapture::GUID},
    {"Core::ICapture", TypeIds::Core::ICapture::Name, TypeIds::Core::ICapture::GUID},
    {"Core::IRefreshTime", TypeIds::Core::IRefreshTime::Name, TypeIds::Core::IRefreshTime::GUID},
    {"Serialization::ISerialize", TypeIds::Serialization::ISerialize::Name,
     TypeIds::Serialization::ISerialize::GUID},
    {"Serialization::IDeSerialize", TypeIds::Serialization::IDeSerialize::Name,
     TypeIds::Serialization::IDeSerialize::GUID},
    {"Serialization::IValueSerialize", TypeIds::Serialization::IValueSerialize::Name,
     TypeIds::Serialization::IValueSerialize::GUID},
    {"Serialization::IValueDeSerialize", TypeIds::Serialization::IValueDeSerialize::Name,
     TypeIds::Serialization::IValueDeSerialize::GUID},
    {"Serialization::IValueSerializable", TypeIds::Serialization::IValueSerializable::Name,
     TypeIds::Serialization::IValueSerializable::GUID},
    {"Serialization::IReadDataStream", TypeIds::Serialization::IReadDataStream::Name,
     TypeIds::Serialization::IReadDataStream::GUID},
    {"Serialization::IWriteDataStream", TypeIds::Serialization::IWriteDataStream::Name,
     TypeIds::Serialization::IWriteDataStream::GUID},
    {"Math::IConstant", TypeIds::Math::IConstant::Name, TypeIds::Math::IConstant::GUID},
    {"Math::IFunction", TypeIds::Math::IFunction::Name, TypeIds::Math::IFunction::GUID},
    {"Math::IBinaryFunction", TypeIds::Math::IBinaryFunction::Name, TypeIds::Math::IBinaryFunction::GUID},
    {"cairo drawing context (cairo's cairo_t)", TypeIds::cairo_t::Name, TypeIds::cairo_t::GUID},
    {"Quartz graphics context (CGContext)", TypeIds::OSGraphicContext::Name, TypeIds::OSGraphicContext::GUID},
    {"Graphics::IBitmap", TypeIds::Graphics::IBitmap::Name, TypeIds::Graphics::IBitmap::GUID},
    {"DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo> (writable parameter capture)",
     TypeIds::DataModel::ICaptureParam::Name, TypeIds::DataModel::ICaptureParam::GUID},
    {"DataModel::Objects::IConstParamInfo", TypeIds::DataModel::Objects::IConstParamInfo::Name,
     TypeIds::DataModel::Objects::IConstParamInfo::GUID},
    {"DataModel::IConstObjectInfo", TypeIds::DataModel::IConstObjectInfo::Name,
     TypeIds::DataModel::IConstObjectInfo::GUID},
    {"DataModel::Objects::IConstAction", TypeIds::DataModel::Objects::IConstAction::Name,
     TypeIds::DataModel::Objects::IConstAction::GUID},
    {"DataModel::TICaptureObject<Math::IFunction const&, DataModel::Objects::IConstCurveInfo> (writable "
     "curve capture)",
     TypeIds::DataModel::ICaptureCurve::Name, TypeIds::DataModel::ICaptureCurve::GUID},
    {"DataModel::TICaptureObject<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo> "
     "(writable surface capture)",
     TypeIds::DataModel::ICaptureSurface::Name, TypeIds::DataModel::ICaptureSurface::GUID},
    {"DataModel::TICaptureObject<char const*, DataModel::Objects::IConstStringInfo> (writable string "
     "capture)",
     TypeIds::DataModel::ICaptureString::Name, TypeIds::DataModel::ICaptureString::GUID},
    {"DataModel::TICaptureObject<DataModel::Objects::IDynamicPropertyValue const&, "
     "DataModel::Objects::IConstCustomPropertyInfo> (writable custom-property capture)",
     TypeIds::DataModel::ICaptureCustomProperty::Name, TypeIds::DataModel::ICaptureCustomProperty::GUID},
    {"DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo> (read-only parameter "
     "capture)",
     TypeIds::DataModel::IConstCaptureParam::Name, TypeIds::DataModel::IConstCaptureParam::GUID},
    {"DataModel::TIConstCaptureObject<Math::IFunction const&, DataModel::Objects::IConstCurveInfo> "
     "(read-only curve capture)",
     TypeIds::DataModel::IConstCaptureCurve::Name, TypeIds::DataModel::IConstCaptureCurve::GUID},
    {"DataModel::TIConstCaptureObject<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo> "
     "(read-only surface capture)",
     TypeIds::DataModel::IConstCaptureSurface::Name, TypeIds::DataModel::IConstCaptureSurface::GUID},
    {"DataModel::TIConstCaptureObject<char const*, DataModel::Objects::IConstStringInfo> (read-only string "
     "capture)",
     TypeIds::DataModel::IConstCaptureString::Name, TypeIds::DataModel::IConstCaptureString::GUID},
    {"DataModel::TIConstCaptureObject<DataModel::Objects::IDynamicPropertyValue const&, "
     "DataModel::Objects::IConstCustomPropertyInfo> (read-only custom-property capture)",
     TypeIds::DataModel::IConstCaptureCustomProperty::Name,
     TypeIds::DataModel::IConstCaptureCustomProperty::GUID},
    {"DataModel::IConstCollection", TypeIds::DataModel::IConstCollection::Name,
     TypeIds::DataModel::IConstCollection::GUID},
    {"DataModel::ICollection", TypeIds::DataModel::ICollection::Name, TypeIds::DataModel::ICollection::GUID},
    {"DataModel::Objects::IDynamicPropertyValue", TypeIds::DataModel::Objects::IDynamicPropertyValue::Name,
     TypeIds::DataModel::Objects::IDynamicPropertyValue::GUID},
    {"DataModel::IConstObjectsGroup", TypeIds::DataModel::IConstObjectsGroup::Name,
     TypeIds::DataModel::IConstObjectsGroup::GUID},
    {"DataModel::IObjectsGroup", TypeIds::DataModel::IObjectsGroup::Name,
     TypeIds::DataModel::IObjectsGroup::GUID},
    {"DataModel::IFileLoader", TypeIds::DataModel::IFileLoader::Name, TypeIds::DataModel::IFileLoader::GUID},
    {"DataModel::Objects::IDynamicPropertyValueLoader",
     TypeIds::DataModel::Objects::IDynamicPropertyValueLoader::Name,
     TypeIds::DataModel::Objects::IDynamicPropertyValueLoader::GUID},
    {"DataModel::TICaptureObjectProxy over the writable parameter capture",
     TypeIds::DataModel::ICaptureParamProxy::Name, TypeIds::DataModel::ICaptureParamProxy::GUID},
    {"DataModel::TICaptureObjectProxy over the writable curve capture",
     TypeIds::DataModel::ICaptureCurveProxy::Name, TypeIds::DataModel::ICaptureCurveProxy::GUID},
    {"DataModel::TICaptureObjectProxy over the writable surface capture",
     TypeIds::DataModel::ICaptureSurfaceProxy::Name, TypeIds::DataModel::ICaptureSurfaceProxy::GUID},
    {"DataModel::TICaptureObjectProxy over the writable string capture",
     TypeIds::DataModel::ICaptureStringProxy::Name, TypeIds::DataModel::ICaptureStringProxy::GUID},
    {"DataModel::TICaptureObjectProxy over the writable custom-property capture",
     TypeIds::DataModel::ICaptureCustomPropertyProxy::Name,
     TypeIds::DataModel::ICaptureCustomPropertyProxy::GUID},
    {"DataModel::TIConstCaptureObjectProxy over the read-only parameter capture",
     TypeIds::DataModel::IConstCaptureParamProxy::Name, TypeIds::DataModel::IConstCaptureParamProxy::GUID},
    {"DataModel::TIConstCaptureObjectProxy over the read-only curve capture",
     TypeIds::DataModel::IConstCaptureCurveProxy::Name, TypeIds::DataModel::IConstCaptureCurveProxy::GUID},
    {"DataModel::TIConstCaptureObjectProxy over the read-only surface capture",
     TypeIds::DataModel::IConstCaptureSurfaceProxy::Name,
     TypeIds::DataModel::IConstCaptureSurfaceProxy::GUID},
    {"DataModel::TIConstCaptureObjectProxy over the read-only string capture",
     TypeIds::DataModel::IConstCaptureStringProxy::Name, TypeIds::DataModel::IConstCaptureStringProxy::GUID},
    {"DataModel::TIConstCaptureObjectProxy over the read-only custom-property capture",
     TypeIds::DataModel::IConstCaptureCustomPropertyProxy::Name,
     TypeIds::DataModel::IConstCaptureCustomPropertyProxy::GUID},
    {"Audio::DSP::CProcessorIOMap", TypeIds::Audio::DSP::CProcessorIOMap::Name,
     TypeIds::Audio::DSP::CProcessorIOMap::GUID},
    {"Audio::DSP::ISampleRate", TypeIds::Audio::DSP::ISampleRate::Name,
     TypeIds::Audio::DSP::ISampleRate::GUID},
    {"Audio::DSP::IAudioInit", TypeIds::Audio::DSP::IAudioInit::Name, TypeIds::Audio::DSP::IAudioInit::GUID},
    {"Audio::DSP::IAudioInitConfig", TypeIds::Audio::DSP::IAudioInitConfig::Name,
     TypeIds::Audio::DSP::IAudioInitConfig::GUID},
    {"Audio::DSP::IAudioData", TypeIds::Audio::DSP::IAudioData::Name, TypeIds::Audio::DSP::IAudioData::GUID},
    {"Audio::Plugin::IAudioPlugin", TypeIds::Audio::Plugin::IAudioPlugin::Name,
     TypeIds::Audio::Plugin::IAudioPlugin::GUID},
    {"Audio::Plugin::IPreferencesConnect", TypeIds::Audio::Plugin::IPreferencesConnect::Name,
     TypeIds::Audio::Plugin::IPreferencesConnect::GUID},
    {"Audio::Plugin::IMetadataConnect", TypeIds::Audio::Plugin::IMetadataConnect::Name,
     TypeIds::Audio::Plugin::IMetadataConnect::GUID},
    {"Audio::PluginHost::IAudioPluginPropertyValue",
     TypeIds::Audio::PluginHost::IAudioPluginPropertyValue::Name,
     TypeIds::Audio::PluginHost::IAudioPluginPropertyValue::GUID},
    {"Audio::PluginHost::CAudioPluginPropertyValue",
     TypeIds::Audio::PluginHost::CAudioPluginPropertyValue::Name,
     TypeIds::Audio::PluginHost::CAudioPluginPropertyValue::GUID},
    {"GUI::IWidget", TypeIds::GUI::IWidget::Name, TypeIds::GUI::IWidget::GUID},
    {"Audio::Plugin::CDSPStatePropertyValue", TypeIds::Audio::Plugin::CDSPStatePropertyValue::Name,
     TypeIds::Audio::Plugin::CDSPStatePropertyValue::GUID},
    {"Math::CBinaryFunctionComposition", TypeIds::Math::CBinaryFunctionComposition::Name,
     TypeIds::Math::CBinaryFunctionComposition::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Average>", TypeIds::Math::TBinaryFunction_Average::Name,
     TypeIds::Math::TBinaryFunction_Average::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Max>", TypeIds::Math::TBinaryFunction_Max::Name,
     TypeIds::Math::TBinaryFunction_Max::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Min>", TypeIds::Math::TBinaryFunction_Min::Name,
     TypeIds::Math::TBinaryFunction_Min::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Sum>", TypeIds::Math::TBinaryFunction_Sum::Name,
     TypeIds::Math::TBinaryFunction_Sum::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Difference>", TypeIds::Math::TBinaryFunction_Difference::Name,
     TypeIds::Math::TBinaryFunction_Difference::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Product>", TypeIds::Math::TBinaryFunction_Product::Name,
     TypeIds::Math::TBinaryFunction_Product::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Power>", TypeIds::Math::TBinaryFunction_Power::Name,
     TypeIds::Math::TBinaryFunction_Power::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Division>", TypeIds::Math::TBinaryFunction_Division::Name,
     TypeIds::Math::TBinaryFunction_Division::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Module>", TypeIds::Math::TBinaryFunction_Module::Name,
     TypeIds::Math::TBinaryFunction_Module::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Distance>", TypeIds::Math::TBinaryFunction_Distance::Name,
     TypeIds::Math::TBinaryFunction_Distance::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Equality>", TypeIds::Math::TBinaryFunction_Equality::Name,
     TypeIds::Math::TBinaryFunction_Equality::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::NotEqual>", TypeIds::Math::TBinaryFunction_NotEqual::Name,
     TypeIds::Math::TBinaryFunction_NotEqual::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::LowerThan>", TypeIds::Math::TBinaryFunction_LowerThan::Name,
     TypeIds::Math::TBinaryFunction_LowerThan::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::LowerThanEqual>",
     TypeIds::Math::TBinaryFunction_LowerThanEqual::Name,
     TypeIds::Math::TBinaryFunction_LowerThanEqual::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::GreaterThan>",
     TypeIds::Math::TBinaryFunction_GreaterThan::Name, TypeIds::Math::TBinaryFunction_GreaterThan::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>",
     TypeIds::Math::TBinaryFunction_GreaterThanEqual::Name,
     TypeIds::Math::TBinaryFunction_GreaterThanEqual::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::And>", TypeIds::Math::TBinaryFunction_And::Name,
     TypeIds::Math::TBinaryFunction_And::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Or>", TypeIds::Math::TBinaryFunction_Or::Name,
     TypeIds::Math::TBinaryFunction_Or::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Modulo>", TypeIds::Math::TBinaryFunction_Modulo::Name,
     TypeIds::Math::TBinaryFunction_Modulo::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::X>", TypeIds::Math::TBinaryFunction_X::Name,
     TypeIds::Math::TBinaryFunction_X::GUID},
    {"Math::TBinaryFunction<&FunctionsLibrary::Y>", TypeIds::Math::TBinaryFunction_Y::Name,
     TypeIds::Math::TBinaryFunction_Y::GUID},
    {"Audio::VST3Host::CVST3PluginPropertyValue", TypeIds::Audio::VST3Host::CVST3PluginPropertyValue::Name,
     TypeIds::Audio::VST3Host::CVST3PluginPropertyValue::GUID},
    {"Audio::VST3Host::CVST3PluginPropertyLoader", TypeIds::Audio::VST3Host::CVST3PluginPropertyLoader::Name,
     TypeIds::Audio::VST3Host::CVST3PluginPropertyLoader::GUID},
    {"Math::CBinaryFunctionProxy", TypeIds::Math::CBinaryFunctionProxy::Name,
     TypeIds::Math::CBinaryFunctionProxy::GUID},
    {"Math::CBinaryFunctionsCombination", TypeIds::Math::CBinaryFunctionsCombination::Name,
     TypeIds::Math::CBinaryFunctionsCombination::GUID},
    {"Audio::VSTHost::CVSTPluginPropertyValue", TypeIds::Audio::VSTHost::CVSTPluginPropertyValue::Name,
     TypeIds::Audio::VSTHost::CVSTPluginPropertyValue::GUID},
    {"Audio::VSTHost::CVSTPluginPropertyLoader", TypeIds::Audio::VSTHost::CVSTPluginPropertyLoader::Name,
     TypeIds::Audio::VSTHost::CVSTPluginPropertyLoader::GUID},
    {"Math::CConstant", TypeIds::Math::CConstant::Name, TypeIds::Math::CConstant::GUID},
    {"Math::CConstantBinaryFunction", TypeIds::Math::CConstantBinaryFunction::Name,
     TypeIds::Math::CConstantBinaryFunction::GUID},
    {"Math::CConstantComposition", TypeIds::Math::CConstantComposition::Name,
     TypeIds::Math::CConstantComposition::GUID},
    {"Math::CConstantFunction", TypeIds::Math::CConstantFunction::Name,
     TypeIds::Math::CConstantFunction::GUID},
    {"Math::CConstantsCombination", TypeIds::Math::CConstantsCombination::Name,
     TypeIds::Math::CConstantsCombination::GUID},
    {"Serialization::CDataBuffer", TypeIds::Serialization::CDataBuffer::Name,
     TypeIds::Serialization::CDataBuffer::GUID},
    {"DataModel::Objects::CEmptyDynamicPropertyValue",
     TypeIds::DataModel::Objects::CEmptyDynamicPropertyValue::Name,
     TypeIds::DataModel::Objects::CEmptyDynamicPropertyValue::GUID},
    {"Math::TFunction<&FunctionsLibrary::Identity>", TypeIds::Math::TFunction_Identity::Name,
     TypeIds::Math::TFunction_Identity::GUID},
    {"Math::TFunction<&FunctionsLibrary::Negate>", TypeIds::Math::TFunction_Negate::Name,
     TypeIds::Math::TFunction_Negate::GUID},
    {"Math::TFunction<&FunctionsLibrary::Square>", TypeIds::Math::TFunction_Square::Name,
     TypeIds::Math::TFunction_Square::GUID},
    {"Math::TFunction<&FunctionsLibrary::SquareRoot>", TypeIds::Math::TFunction_SquareRoot::Name,
     TypeIds::Math::TFunction_SquareRoot::GUID},
    {"Math::TFunction<&FunctionsLibrary::SignedSquare>", TypeIds::Math::TFunction_SignedSquare::Name,
     TypeIds::Math::TFunction_SignedSquare::GUID},
    {"Math::TFunction<&FunctionsLibrary::SignedSquareRoot>", TypeIds::Math::TFunction_SignedSquareRoot::Name,
     TypeIds::Math::TFunction_SignedSquareRoot::GUID},
    {"Math::TFunction<&FunctionsLibrary::NormSymSquare>", TypeIds::Math::TFunction_NormSymSquare::Name,
     TypeIds::Math::TFunction_NormSymSquare::GUID},
    {"Math::TFunction<&FunctionsLibrary::NormSymSquareRoot>",
     TypeIds::Math::TFunction_NormSymSquareRoot::Name, TypeIds::Math::TFunction_NormSymSquareRoot::GUID},
    {"Math::TFunction<&FunctionsLibrary::Exp>", TypeIds::Math::TFunction_Exp::Name,
     TypeIds::Math::TFunction_Exp::GUID},
    {"Math::TFunction<&FunctionsLibrary::Log>", TypeIds::Math::TFunction_Log::Name,
     TypeIds::Math::TFunction_Log::GUID},
    {"Math::TFunction<&FunctionsLibrary::NormExp>", TypeIds::Math::TFunction_NormExp::Name,
     TypeIds::Math::TFunction_NormExp::GUID},
    {"Math::TFunction<&FunctionsLibrary::NormLog>", TypeIds::Math::TFunction_NormLog::Name,
     TypeIds::Math::TFunction_NormLog::GUID},
    {"Math::TFunction<&FunctionsLibrary::NormExp1>", TypeIds::Math::TFunction_NormExp1::Name,
     TypeIds::Math::TFunction_NormExp1::GUID},
    {"Math::TFunction<&FunctionsLibrary::NormLog1>", TypeIds::Math::TFunction_NormLog1::Name,
     TypeIds::Math::TFunction_NormLog1::GUID},
    {"Math::TFunction<&FunctionsLibrary::NormExp2>", TypeIds::Math::TFunction_NormExp2::Name,
     TypeIds::Math::TFunction_NormExp2::GUID},
    {"Math::TFunction<&FunctionsLibrary::NormLog2>", TypeIds::Math::TFunction_NormLog2::Name,
     TypeIds::Math::TFunction_NormLog2::GUID},
    {"Math::TFunction<&FunctionsLibrary::NormExp3>", TypeIds::Math::TFunction_NormExp3::Name,
     TypeIds::Math::TFunction_NormExp3::GUID},
    {"Math::TFunction<&FunctionsLibrary::NormLog3>", TypeIds::Math::TFunction_NormLog3::Name,
     TypeIds::Math::TFunction_NormLog3::GUID},
    {"Math::TFunction<&FunctionsLibrary::TodB>", TypeIds::Math::TFunction_TodB::Name,
     TypeIds::Math::TFunction_TodB::GUID},
    {"Math::TFunction<&FunctionsLibrary::FromdB>", TypeIds::Math::TFunction_FromdB::Name,
     TypeIds::Math::TFunction_FromdB::GUID},
    {"Math::TFunction<&FunctionsLibrary::Not>", TypeIds::Math::TFunction_Not::Name,
     TypeIds::Math::TFunction_Not::GUID},
    {"Math::TFunction<&FunctionsLibrary::Cos>", TypeIds::Math::TFunction_Cos::Name,
     TypeIds::Math::TFunction_Cos::GUID},
    {"Math::TFunction<&FunctionsLibrary::Sin>", TypeIds::Math::TFunction_Sin::Name,
     TypeIds::Math::TFunction_Sin::GUID},
    {"Math::TFunction<&FunctionsLibrary::Tan>", TypeIds::Math::TFunction_Tan::Name,
     TypeIds::Math::TFunction_Tan::GUID},
    {"Math::TFunction<&FunctionsLibrary::Cosh>", TypeIds::Math::TFunction_Cosh::Name,
     TypeIds::Math::TFunction_Cosh::GUID},
    {"Math::TFunction<&FunctionsLibrary::Sinh>", TypeIds::Math::TFunction_Sinh::Name,
     TypeIds::Math::TFunction_Sinh::GUID},
    {"Math::TFunction<&FunctionsLibrary::Tanh>", TypeIds::Math::TFunction_Tanh::Name,
     TypeIds::Math::TFunction_Tanh::GUID},
    {"Math::TFunction<&FunctionsLibrary::Floor>", TypeIds::Math::TFunction_Floor::Name,
     TypeIds::Math::TFunction_Floor::GUID},
    {"Math::TFunction<&FunctionsLibrary::Ceil>", TypeIds::Math::TFunction_Ceil::Name,
     TypeIds::Math::TFunction_Ceil::GUID},
    {"Math::TFunction<&FunctionsLibrary::Round>", TypeIds::Math::TFunction_Round::Name,
     TypeIds::Math::TFunction_Round::GUID},
    {"Math::TFunction<&FunctionsLibrary::Abs>", TypeIds::Math::TFunction_Abs::Name,
     TypeIds::Math::TFunction_Abs::GUID},
    {"Math::CFunctionProxy", TypeIds::Math::CFunctionProxy::Name, TypeIds::Math::CFunctionProxy::GUID},
    {"Math::CFunctionsCombination", TypeIds::Math::CFunctionsCombination::Name,
     TypeIds::Math::CFunctionsCombination::GUID},
    {"Math::CFunctionsComposition", TypeIds::Math::CFunctionsComposition::Name,
     TypeIds::Math::CFunctionsComposition::GUID},
    {"Math::TFunctionsOperation<&FunctionsLibrary::Difference>", TypeIds::Math::CFunctionsDiff::Name,
     TypeIds::Math::CFunctionsDiff::GUID},
    {"Math::TFunctionsOperation<&FunctionsLibrary::Product>", TypeIds::Math::CFunctionsProduct::Name,
     TypeIds::Math::CFunctionsProduct::GUID},
    {"Math::TFunctionsOperation<&FunctionsLibrary::Division>", TypeIds::Math::CFunctionsRatio::Name,
     TypeIds::Math::CFunctionsRatio::GUID},
    {"Math::TFunctionsOperation<&FunctionsLibrary::Sum>", TypeIds::Math::CFunctionsSum::Name,
     TypeIds::Math::CFunctionsSum::GUID},
    {"CSubSkinPersistentData", TypeIds::CSubSkinPersistentData::Name, TypeIds::CSubSkinPersistentData::GUID},
    {"Audio::MIDI::CMIDIRoutingTable", TypeIds::Audio::MIDI::CMIDIRoutingTable::Name,
     TypeIds::Audio::MIDI::CMIDIRoutingTable::GUID},
    {"DataModel::Objects::GenericPropertyValueWrapper<Math::IFunction>",
     TypeIds::DataModel::Objects::GenericPropertyValueWrapper_IFunction::Name,
     TypeIds::DataModel::Objects::GenericPropertyValueWrapper_IFunction::GUID},
    {"DataModel::Objects::GenericPropertyValueWrapper<Math::IBinaryFunction>",
     TypeIds::DataModel::Objects::GenericPropertyValueWrapper_IBinaryFunction::Name,
     TypeIds::DataModel::Objects::GenericPropertyValueWrapper_IBinaryFunction::GUID},
    {"Math::CSweptCurvesFunction", TypeIds::Math::CSweptCurvesFunction::Name,
     TypeIds::Math::CSweptCurvesFunction::GUID},
    {"Math::CSweptValues", TypeIds::Math::CSweptValues::Name, TypeIds::Math::CSweptValues::GUID},
    {"Audio::PluginHost::CParamsMappingTable", TypeIds::Audio::PluginHost::CParamsMappingTable::Name,
     TypeIds::Audio::PluginHost::CParamsMappingTable::GUID},
    {"Audio::AUHost::CAUPluginPropertyValue", TypeIds::Audio::AUHost::CAUPluginPropertyValue::Name,
     TypeIds::Audio::AUHost::CAUPluginPropertyValue::GUID},
    {"Audio::AUHost::CAUPluginPropertyLoader", TypeIds::Audio::AUHost::CAUPluginPropertyLoader::Name,
     TypeIds::Audio::AUHost::CAUPluginPropertyLoader::GUID},
};

// Tells whether the text is a braced GUID: 32 hexadecimal digits in five groups separated by
// hyphens. The outer form is tested first, then a single position walks through the inside, with
// each group taking its digits and the hyphen behind it. Upper and lower case digits are both
// accepted, so letter case has to be checked elsewhere. An empty text returns false.
bool HasGUIDShape(const std::string& text)
{
    // Digits per group. They add up to 32, and with four hyphens and two braces that gives the 38
    // characters demanded below; a change to one number must be carried through to the others.
    static const int kGroups[] = {8, 4, 4, 4, 12};
    // The length has to be tested first: front and back must not be called on an empty string, and
    // the short circuit prevents that. The fixed length also keeps every index used in the loops
    // inside the text.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
    {
        return false;
    }
    // Index 0 is the opening brace, so the digits begin at 1.
    std::size_t position = 1;
    for (int group = 0; group < 5; ++group)
    {
        // The position advances with each digit and is kept across groups. The first group covers
        // indexes 1 to 8 and leaves the position at 9, where the first hyphen belongs.
        for (int digit = 0; digit < kGroups[group]; ++digit, ++position)
        {
            // The cast is needed because isxdigit is defined only for unsigned char values and
            // EOF; a plain char may be negative for bytes outside ASCII.
            if (!std::isxdigit(static_cast<unsigned char>(text[position])))
            {
                return false;
            }
        }
        // Tests for the hyphen and steps over it in one go. After the first group it reads index 9
        // and moves on to 10; the later hyphens are at 14, 19 and 24. For the last group the left
        // side is false, so the increment is not carried out and the position stays on the closing
        // brace.
        if (group < 4 && text[position++] != '-')
        {
            return false;
        }
    }
    // The last group covers indexes 25 to 36, so a full walk ends at 37, the index of the closing
    // brace that was already checked above. This ties the group lengths to the total length of 38.
    return position == 37;
}

} // namespace

// Goes from the stored rows to the constants: each row looks up its constant by type text, and
// then name and identifier must agree exactly. Rows are also counted per table, so a row that
// moved from one table to another is noticed even if the total stays the same.
TEST(TypeIdentifiersTest, ConstantsMatchTheStoredTable)
{
    // Holds pointers into the constants array, which has static storage, so no rows are copied and
    // the pointers stay valid.
    std::map<std::string, const CConstantRow*> byType;
    // The loop variable must be a reference. With a copy, the address stored in the map would be
    // that of a loop variable that is gone after each round.
    for (const auto& constant : kConstants)
    {
        // Assignment through the index operator means that a repeated type text would replace the
        // earlier entry instead of being reported. The keys therefore need to be unique within the
        // array.
        byType[constant.m_Type] = &constant;
    }
    const auto rows = Morvane::Tests::LoadTypeIdentifiers();
    // Stops the test if the load gave a different number of rows. Without this, an empty result
    // would skip the loop and its comparisons altogether. The number is the sum of the per-table
    // counts at the end: 9 + 9 + 18 + 44 + 86 = 166.
    ASSERT_EQ(rows.size(), 166u);
    std::map<std::string, int> perTable;
    for (const auto& row : rows)
    {
        // The index operator creates a missing counter with the value zero, so tables need not be
        // announced beforehand.
        ++perTable[row.m_Table];
        auto found = byType.find(row.m_Type);
        // Has to be an assertion that ends the test, because the next lines dereference the
        // iterator. The streamed type text tells which row has no constant.
        ASSERT_NE(found, byType.end()) << row.m_Type;
        // Compares characters, not pointers, and is sensitive to case. The row's strings belong to
        // the loaded container, which lives until the end of the test.
        EXPECT_STREQ(found->second->m_Name, row.m_Name.c_str()) << row.m_Type;
        EXPECT_STREQ(found->second->m_Identifier, row.m_Identifier.c_str()) << row.m_Type;
    }
    // Asking for a table name that never occurred yields zero, so a renamed table fails as a wrong
    // count instead of crashing. The types in the first three groups stand in the same order at
    // the top of the constants array: nine basic types, nine pointers and eighteen framework
    // types.
    EXPECT_EQ(perTable["basic"], 9);
    EXPECT_EQ(perTable["pointer"], 9);
    EXPECT_EQ(perTable["framework"], 18);
    EXPECT_EQ(perTable["other"], 44);
    EXPECT_EQ(perTable["registered"], 86);
}

// Looks at the constants alone, without the stored table. Each identifier must have the GUID shape
// and each name must contain something. Uniqueness is not tested pair by pair but follows from
// comparing the size of a set with the length of the array.
TEST(TypeIdentifiersTest, EveryIdentifierIsAWellFormedDistinctGUID)
{
    std::set<std::string> identifiers;
    for (const auto& constant : kConstants)
    {
        // A failed expectation does not end the loop, so a single run reports all malformed
        // identifiers, each with its type and text.
        EXPECT_TRUE(HasGUIDShape(constant.m_Identifier)) << constant.m_Type << " " << constant.m_Identifier;
        EXPECT_NE(std::strlen(constant.m_Name), 0u) << constant.m_Type;
        // The set stores strings, so two constants with equal text in different arrays collapse
        // into one entry. A set of raw pointers would compare addresses and miss that. Two GUIDs
        // that differ merely in letter case would count as distinct here.
        identifiers.insert(constant.m_Identifier);
    }
    // 162 tabulated identifiers plus the one chosen for "Uint32*"; float, double and char appear twice.
    EXPECT_EQ(identifiers.size(), 163u);
    // The array is as long as the set is large, which means that no two rows share an identifier.
    // The number also fits the stored table: 166 rows less the three repeated types make 163. A
    // new constant raises both expectations in this test by one.
    EXPECT_EQ(std::size(kConstants), 163u);
}

// Fixes a few texts as literals in the source, independent of the loaded table, so that a change
// made to the header and the table alike would still be noticed for these. The samples mix styles
// on purpose of comparison: one GUID has a lower case letter in its third group, another is upper
// case throughout, one name is bare and one carries its namespace.
TEST(TypeIdentifiersTest, LetterCaseIsKeptExactly)
{
    // The "c" in "421c" is lower case while the other letters are upper case. Normalising the text
    // to either case would break this exact comparison.
    EXPECT_STREQ(TypeIds::Math::IFunction::GUID, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}");
    EXPECT_STREQ(TypeIds::Math::IFunction::Name, "IFunction");
    EXPECT_STREQ(TypeIds::Runtime::INamedObjectsFactory::GUID, "{DAAB4E88-C323-49DE-A272-A0BB8AD91134}");
    EXPECT_STREQ(TypeIds::Serialization::CDataBuffer::Name, "Serialization::CDataBuffer");
    EXPECT_STREQ(TypeIds::Float64::GUID, "{78341601-E4A6-4c98-88F4-79B2619C9AE1}");
}

// The identifiers must be constant expressions, usable by registrations during static initialisation.
static_assert(sizeof(TypeIds::Math::TFunction_Abs::GUID) == 39);
// Index 18 is the last digit of the third group: the brace is at 0, the first group at 1 to 8, the
// second at 10 to 13 and the third, "413b", at 15 to 18. The check thus covers letter case at
// compile time. The size of 39 in the assertion before it is the 38 characters of a GUID plus the
// terminating zero.
static_assert(TypeIds::Math::IBinaryFunction::GUID[18] == 'b');

// Checks the table that pairs each registered class with an interface. Both identifiers of a pair
// must belong to constants listed above, and the totals are fixed. The class total is lower than
// the pair total because a class may appear with more than one interface.
TEST(TypeIdentifiersTest, RegisteredPairsTableHas86ClassesIn89Pairs)
{
    const auto pairs = Morvane::Tests::LoadRegisteredPairs();
    // Ends the test on a wrong row count, so that an empty table cannot slip through the loop
    // below with none of its identifiers looked up.
    ASSERT_EQ(pairs.size(), 89u);
    std::set<std::string> classes;
    // Built from the whole constants array before the pairs are read, so that both the class and
    // the interface side of a pair can be looked up by identifier text.
    std::set<std::string> known;
    for (const auto& constant : kConstants)
    {
        known.insert(constant.m_Identifier);
    }
    // These two count pairs and not distinct classes, unlike the set above. A library function
    // listed with a second interface would raise them.
    int libraryFunctions = 0;
    int binaryLibraryFunctions = 0;
    for (const auto& pair : pairs)
    {
        // Repeated classes collapse here. With 89 pairs and 86 distinct classes, three pairs
        // repeat a class that another pair already names.
        classes.insert(pair.m_ClassIdentifier);
        // A set holds a text at most once, so the count is either 0 or 1, and 0 means that the
        // identifier belongs to no listed constant. The lookup is exact, so a difference in letter
        // case is enough to fail. The message names the class as the table writes it.
        EXPECT_EQ(known.count(pair.m_ClassIdentifier), 1u) << pair.m_Class;
        EXPECT_EQ(known.count(pair.m_InterfaceIdentifier), 1u) << pair.m_Interface;
        // Searching backwards from position 0 can match at the very start alone, so this is a test
        // for the prefix that does not scan the rest of the text. The comparison gives a bool,
        // which adds 0 or 1. The "<" belongs to the prefix: without it, a text such as
        // "Math::TFunctionsOperation<&FunctionsLibrary::Sum>" would be counted as well.
        libraryFunctions += pair.m_Class.rfind("Math::TFunction<", 0) == 0;
        // The two prefixes already differ in the letter after "Math::T", so no pair can be counted
        // by both lines.
        binaryLibraryFunctions += pair.m_Class.rfind("Math::TBinaryFunction<", 0) == 0;
    }
    // The same number as the "registered" rows expected in the stored type table, so the two
    // totals have to change together.
    EXPECT_EQ(classes.size(), 86u);
    // The constants array lists the same numbers of these types, 31 rows for "Math::TFunction<"
    // and 21 for "Math::TBinaryFunction<". Together they account for 52 of the 89 pairs, which
    // leaves 37 for all other classes.
    EXPECT_EQ(libraryFunctions, 31);
    EXPECT_EQ(binaryLibraryFunctions, 21);
}
