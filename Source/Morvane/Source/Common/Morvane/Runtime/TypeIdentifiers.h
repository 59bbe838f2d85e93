#pragma once

// The display name and identifier of every type that the framework creates by name or hands out by
// identifier. Class identifiers are written as the "type" of polymorphic members in presets, chunks,
// snapshots and clipboard texts, so every text here is kept byte for byte, letter case included, and is
// never parsed or normalised. Each type is a struct with two constant character arrays, Name and GUID,
// usable during static initialisation before any other code has run. TTypeInfo binds a C++ type to one of
// these structs (see TTypeInfo.h).

#define MV_TYPE_IDENTITY(Symbol, NameText, GUIDText)                                                         \
    struct Symbol                                                                                            \
    {                                                                                                        \
        static constexpr char Name[] = NameText;                                                             \
        static constexpr char GUID[] = GUIDText;                                                             \
    }

// Basic value types
namespace Morvane::Runtime::TypeIds
{
MV_TYPE_IDENTITY(Float32, "Float32", "{D7393EC0-18C1-4733-B0B0-26C5E5CBFBE9}");
MV_TYPE_IDENTITY(Float64, "Float64", "{78341601-E4A6-4c98-88F4-79B2619C9AE1}");
MV_TYPE_IDENTITY(Int32, "Int32", "{3D11DCDA-619C-4c63-A566-527B32603438}");
MV_TYPE_IDENTITY(Uint32, "Uint32", "{5F2EE21E-8567-4bd1-8775-4D11BF81D15E}");
MV_TYPE_IDENTITY(Char, "char", "{48317915-FFB3-43b3-BE98-21A9441D79C3}");
MV_TYPE_IDENTITY(UnsignedChar, "unsigned char", "{A96B382D-2DC3-43b7-81EA-659C058052E3}");
MV_TYPE_IDENTITY(Long, "long", "{A898C9B1-23FF-4e0f-B553-1C42BB381B19}");
MV_TYPE_IDENTITY(UnsignedLong, "unsigned long", "{E92FC8A6-9D03-477b-A398-00C2F51CED99}");
MV_TYPE_IDENTITY(Bool, "bool", "{6E9BB86C-F5DD-4a4e-BEC5-1085271310E1}");
} // namespace Morvane::Runtime::TypeIds

// Pointers to the basic value types
namespace Morvane::Runtime::TypeIds
{
MV_TYPE_IDENTITY(Float32Pointer, "Float32*", "{BA2F0DD1-981B-4e8f-B591-D73382EBE196}");
MV_TYPE_IDENTITY(Float64Pointer, "Float64*", "{F0CDC7F7-652A-4060-9F5C-0F90E981AE6E}");
MV_TYPE_IDENTITY(Int32Pointer, "Int32*", "{0F264C9C-BBCC-4ae1-839A-F8BD15EEC075}");
// No stored data names this pointer type; its identifier only has to be unique.
MV_TYPE_IDENTITY(Uint32Pointer, "Uint32*", "{0DBD7F81-FFC7-4564-8154-36377AF64D32}");
MV_TYPE_IDENTITY(CharPointer, "char*", "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}");
MV_TYPE_IDENTITY(UnsignedCharPointer, "unsigned char*", "{CBB2F3DB-5FBB-4e6c-A371-58431A03953D}");
MV_TYPE_IDENTITY(LongPointer, "long*", "{2733C1C6-A8B6-4b33-9705-3E531A47E993}");
MV_TYPE_IDENTITY(UnsignedLongPointer, "unsigned long*", "{DA1D5872-B240-47a7-B673-13255E112184}");
MV_TYPE_IDENTITY(BoolPointer, "bool*", "{99E4F6D8-436A-43f2-A427-80D5CB6EDAC2}");
} // namespace Morvane::Runtime::TypeIds

// Interfaces and types of the core foundation, serialization and math layers
namespace Morvane::Runtime::TypeIds::Runtime
{
MV_TYPE_IDENTITY(IDynamicObject, "Runtime::IDynamicObject", "{D8677D56-C42F-4831-BB39-F0F1036244A9}");
MV_TYPE_IDENTITY(INamedObjectsFactory, "Runtime::INamedObjectsFactory",
                 "{DAAB4E88-C323-49DE-A272-A0BB8AD91134}");
MV_TYPE_IDENTITY(CDynamicObject, "CDynamicObject", "{333790A5-1B99-4191-9302-B44A3503D4E4}");
} // namespace Morvane::Runtime::TypeIds::Runtime

namespace Morvane::Runtime::TypeIds::Core
{
MV_TYPE_IDENTITY(IEventProvider, "IEventProvider", "{BC06277B-720E-490E-A863-C52138618F0B}");
MV_TYPE_IDENTITY(IValueChangedEventProvider, "IValueChangedEventProvider",
                 "{DC3A7CEB-F679-4717-9E05-43AA308C0208}");
MV_TYPE_IDENTITY(IConstCapture, "IConstCapture", "{40047891-EDD1-426A-877A-93CEEF991585}");
MV_TYPE_IDENTITY(ICapture, "ICapture", "{34B7CD13-56B2-453F-95B4-15D0EC4D71FE}");
MV_TYPE_IDENTITY(IRefreshTime, "IRefreshTime", "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}");
} // namespace Morvane::Runtime::TypeIds::Core

namespace Morvane::Runtime::TypeIds::Serialization
{
MV_TYPE_IDENTITY(ISerialize, "Serialization::ISerialize", "{E7814C1C-DB6D-48FA-8D2B-67DC13DBC0DA}");
MV_TYPE_IDENTITY(IDeSerialize, "Serialization::IDeSerialize", "{0BF16DF5-090B-4790-BA52-56969B108685}");
MV_TYPE_IDENTITY(IValueSerialize, "Serialization::IValueSerialize", "{953AB8FA-6848-432F-8E73-D4F694BF659F}");
MV_TYPE_IDENTITY(IValueDeSerialize, "Serialization::IValueDeSerialize",
                 "{D1F0A0F3-3AD5-4A22-8010-78E0372FD076}");
MV_TYPE_IDENTITY(IValueSerializable, "Serialization::IValueSerializable",
                 "{4D6801CB-A793-4C49-ABD4-A1DC158287FA}");
MV_TYPE_IDENTITY(IReadDataStream, "Serialization::IReadDataStream", "{1DADCCFF-B8D2-4C7D-9AAD-952FAAA2269E}");
MV_TYPE_IDENTITY(IWriteDataStream, "Serialization::IWriteDataStream",
                 "{CD005E7F-EAE4-446C-9C58-0792258FEE3A}");
} // namespace Morvane::Runtime::TypeIds::Serialization

namespace Morvane::Runtime::TypeIds::Math
{
MV_TYPE_IDENTITY(IConstant, "IConstant", "{EAD44198-7EE3-4880-BC12-476597EF40AA}");
MV_TYPE_IDENTITY(IFunction, "IFunction", "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}");
MV_TYPE_IDENTITY(IBinaryFunction, "IBinaryFunction", "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}");
} // namespace Morvane::Runtime::TypeIds::Math

// Interfaces and types of the data model, graphics, audio and hosting layers
namespace Morvane::Runtime::TypeIds
{
MV_TYPE_IDENTITY(cairo_t, "cairo_t", "{EFF15238-B378-4259-BF2A-958202B7F8A2}");
MV_TYPE_IDENTITY(OSGraphicContext, "OSGraphicContext", "{C2CE2AC1-241E-42EF-8AE6-A24463B7B392}");
} // namespace Morvane::Runtime::TypeIds

namespace Morvane::Runtime::TypeIds::Graphics
{
MV_TYPE_IDENTITY(IBitmap, "IBitmap", "{B7124001-4058-4C35-8760-A88EF7DA49C8}");
} // namespace Morvane::Runtime::TypeIds::Graphics

namespace Morvane::Runtime::TypeIds::DataModel
{
MV_TYPE_IDENTITY(ICaptureParam, "ICaptureParam", "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}");
MV_TYPE_IDENTITY(IConstObjectInfo, "IConstObjectInfo", "{F72B56FD-F79E-4C90-9E81-D9C03EF13B48}");
MV_TYPE_IDENTITY(ICaptureCurve, "ICaptureCurve", "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}");
MV_TYPE_IDENTITY(ICaptureSurface, "ICaptureSurface", "{98B642F9-935C-4f63-94FD-66A23E6E11B2}");
MV_TYPE_IDENTITY(ICaptureString, "ICaptureString", "{1D41C51D-D802-4836-BFC9-14D33EDE6974}");
MV_TYPE_IDENTITY(ICaptureCustomProperty, "ICaptureCustomProperty", "{D6F430BF-27F2-4412-95D9-BFCACAB3FDDD}");
MV_TYPE_IDENTITY(IConstCaptureParam, "IConstCaptureParam", "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}");
MV_TYPE_IDENTITY(IConstCaptureCurve, "IConstCaptureCurve", "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}");
MV_TYPE_IDENTITY(IConstCaptureSurface, "IConstCaptureSurface", "{72BCFC64-1048-4321-BA13-3A56808BD2F3}");
MV_TYPE_IDENTITY(IConstCaptureString, "IConstCaptureString", "{30196F3F-B5D5-4571-930A-83D3F0E32D16}");
MV_TYPE_IDENTITY(IConstCaptureCustomProperty, "IConstCaptureCustomProperty",
                 "{3DBC9638-F75F-40c4-866D-74377031ECC8}");
MV_TYPE_IDENTITY(IConstCollection, "IConstCollection", "{678763D0-382C-4946-A1B9-5F13ACD72127}");
MV_TYPE_IDENTITY(ICollection, "ICollection", "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}");
MV_TYPE_IDENTITY(IConstObjectsGroup, "IConstObjectsGroup", "{0779F8E6-34E0-4DA5-9307-ECC37BE0FA8A}");
MV_TYPE_IDENTITY(IObjectsGroup, "IObjectsGroup", "{12663D68-42B5-49C5-B0FD-980E2E9CC844}");
MV_TYPE_IDENTITY(IFileLoader, "IFileLoader", "{8F8BF8FC-C260-4D18-9054-A725DBF8F679}");
MV_TYPE_IDENTITY(ICaptureParamProxy, "ICaptureParamProxy", "{A8AA2B66-EB69-4C72-9AC9-37369F16311C}");
MV_TYPE_IDENTITY(ICaptureCurveProxy, "ICaptureCurveProxy", "{7DA8231B-9D60-4743-AF67-5D5DF1D40180}");
MV_TYPE_IDENTITY(ICaptureSurfaceProxy, "ICaptureSurfaceProxy", "{2492DF0E-0252-4F8E-9EBA-88F489CF775E}");
MV_TYPE_IDENTITY(ICaptureStringProxy, "ICaptureStringProxy", "{F1B8BEA2-6A67-4A55-8861-D6F8FC80CB85}");
MV_TYPE_IDENTITY(ICaptureCustomPropertyProxy, "ICaptureCustomPropertyProxy",
                 "{2224A92F-9E26-465A-910E-FEF1186B5FF1}");
MV_TYPE_IDENTITY(IConstCaptureParamProxy, "IConstCaptureParamProxy",
                 "{BAC12AE3-7DDA-424B-A108-5576161281A6}");
MV_TYPE_IDENTITY(IConstCaptureCurveProxy, "IConstCaptureCurveProxy",
                 "{C4A61C8A-65F0-4933-8949-A12FDCE557FD}");
MV_TYPE_IDENTITY(IConstCaptureSurfaceProxy, "IConstCaptureSurfaceProxy",
                 "{91338A77-B291-40CF-8C1F-05E09722D0B5}");
MV_TYPE_IDENTITY(IConstCaptureStringProxy, "IConstCaptureStringProxy",
                 "{38FB6757-9CDB-44F1-AAF0-873477AE0819}");
MV_TYPE_IDENTITY(IConstCaptureCustomPropertyProxy, "IConstCaptureCustomPropertyProxy",
                 "{EF6F657A-84DA-4B14-B207-16850C0956A4}");
} // namespace Morvane::Runtime::TypeIds::DataModel

namespace Morvane::Runtime::TypeIds::DataModel::Objects
{
MV_TYPE_IDENTITY(IConstParamInfo, "IConstParamInfo", "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}");
MV_TYPE_IDENTITY(IConstAction, "IConstAction", "{4C631B07-8FDD-4987-9124-736B79C0F3E0}");
MV_TYPE_IDENTITY(IDynamicPropertyValue, "IDynamicPropertyValue", "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}");
MV_TYPE_IDENTITY(IDynamicPropertyValueLoader, "IDynamicPropertyValueLoader",
                 "{B65A11D7-5588-436B-9418-4E0C965068B1}");
} // namespace Morvane::Runtime::TypeIds::DataModel::Objects

namespace Morvane::Runtime::TypeIds::Audio::DSP
{
MV_TYPE_IDENTITY(CProcessorIOMap, "CProcessorIOMap", "{9CBE95AB-0FFA-4D53-BDC3-E36467C9CCC0}");
MV_TYPE_IDENTITY(ISampleRate, "ISampleRate", "{574C8AD2-6323-4f69-8F26-2E156B5F914C}");
MV_TYPE_IDENTITY(IAudioInit, "IAudioInit", "{8A9E5CCD-CA2F-4624-9AB6-BFC70768FEBE}");
MV_TYPE_IDENTITY(IAudioInitConfig, "IAudioInitConfig", "{A0BE585B-1E48-4115-926B-735420DD2024}");
MV_TYPE_IDENTITY(IAudioData, "IAudioData", "{629F8BB5-C3C2-4F6E-8C12-F93F8A275F4F}");
} // namespace Morvane::Runtime::TypeIds::Audio::DSP

namespace Morvane::Runtime::TypeIds::Audio::Plugin
{
MV_TYPE_IDENTITY(IAudioPlugin, "IAudioPlugin", "{E900AD5C-B0A3-480f-A963-328411029EE6}");
MV_TYPE_IDENTITY(IPreferencesConnect, "IPreferencesConnect", "{E00CA5A9-58FA-4e78-B724-556D1F9F9E2D}");
MV_TYPE_IDENTITY(IMetadataConnect, "IMetadataConnect", "{0C7CC0AC-17AF-464C-B487-4463DAC47516}");
} // namespace Morvane::Runtime::TypeIds::Audio::Plugin

namespace Morvane::Runtime::TypeIds::Audio::PluginHost
{
MV_TYPE_IDENTITY(IAudioPluginPropertyValue, "IAudioPluginPropertyValue",
                 "{1CB9A905-C305-400d-8779-1D74B17255AB}");
MV_TYPE_IDENTITY(CAudioPluginPropertyValue, "CAudioPluginPropertyValue",
                 "{5E522DDD-C426-466f-ACBD-6CBAA35C2FE6}");
} // namespace Morvane::Runtime::TypeIds::Audio::PluginHost

namespace Morvane::Runtime::TypeIds::GUI
{
MV_TYPE_IDENTITY(IWidget, "IWidget", "{38101C8C-BF9A-4DC9-A467-2ED34D14D7CB}");
} // namespace Morvane::Runtime::TypeIds::GUI

// Classes created through the objects factory; the class identifier is the "type" of stored polymorphic
// members
namespace Morvane::Runtime::TypeIds::Audio::Plugin
{
MV_TYPE_IDENTITY(CDSPStatePropertyValue, "CDSPStatePropertyValue", "{05F50BE1-02C8-48A6-9340-CF3D48BBF570}");
} // namespace Morvane::Runtime::TypeIds::Audio::Plugin

namespace Morvane::Runtime::TypeIds::Math
{
MV_TYPE_IDENTITY(CBinaryFunctionComposition, "CBinaryFunctionComposition",
                 "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}");
MV_TYPE_IDENTITY(TBinaryFunction_Average, "TBinaryFunction<&FunctionsLibrary::Average>",
                 "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}");
MV_TYPE_IDENTITY(TBinaryFunction_Max, "TBinaryFunction<&FunctionsLibrary::Max>",
                 "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}");
MV_TYPE_IDENTITY(TBinaryFunction_Min, "TBinaryFunction<&FunctionsLibrary::Min>",
                 "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}");
MV_TYPE_IDENTITY(TBinaryFunction_Sum, "TBinaryFunction<&FunctionsLibrary::Sum>",
                 "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}");
MV_TYPE_IDENTITY(TBinaryFunction_Difference, "TBinaryFunction<&FunctionsLibrary::Difference>",
                 "{B32E9916-D75D-4a9f-B240-C07B49A87E16}");
MV_TYPE_IDENTITY(TBinaryFunction_Product, "TBinaryFunction<&FunctionsLibrary::Product>",
                 "{6CD1764A-CCA1-4872-B522-E5D286388A08}");
MV_TYPE_IDENTITY(TBinaryFunction_Power, "TBinaryFunction<&FunctionsLibrary::Power>",
                 "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}");
MV_TYPE_IDENTITY(TBinaryFunction_Division, "TBinaryFunction<&FunctionsLibrary::Division>",
                 "{B5669294-5F80-4c67-B405-5D4B61363532}");
MV_TYPE_IDENTITY(TBinaryFunction_Module, "TBinaryFunction<&FunctionsLibrary::Module>",
                 "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}");
MV_TYPE_IDENTITY(TBinaryFunction_Distance, "TBinaryFunction<&FunctionsLibrary::Distance>",
                 "{9704DD1D-629D-45ea-AB62-D54657D47EC9}");
MV_TYPE_IDENTITY(TBinaryFunction_Equality, "TBinaryFunction<&FunctionsLibrary::Equality>",
                 "{63B8D979-D152-438a-87B6-B48231AA2B6E}");
MV_TYPE_IDENTITY(TBinaryFunction_NotEqual, "TBinaryFunction<&FunctionsLibrary::NotEqual>",
                 "{BA4B3571-18B4-41af-90BE-C43889CFB186}");
MV_TYPE_IDENTITY(TBinaryFunction_LowerThan, "TBinaryFunction<&FunctionsLibrary::LowerThan>",
                 "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}");
MV_TYPE_IDENTITY(TBinaryFunction_LowerThanEqual, "TBinaryFunction<&FunctionsLibrary::LowerThanEqual>",
                 "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}");
MV_TYPE_IDENTITY(TBinaryFunction_GreaterThan, "TBinaryFunction<&FunctionsLibrary::GreaterThan>",
                 "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}");
MV_TYPE_IDENTITY(TBinaryFunction_GreaterThanEqual, "TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>",
                 "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}");
MV_TYPE_IDENTITY(TBinaryFunction_And, "TBinaryFunction<&FunctionsLibrary::And>",
                 "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}");
MV_TYPE_IDENTITY(TBinaryFunction_Or, "TBinaryFunction<&FunctionsLibrary::Or>",
                 "{31547569-62DE-4f2d-817B-E272ACD7E188}");
MV_TYPE_IDENTITY(TBinaryFunction_Modulo, "TBinaryFunction<&FunctionsLibrary::Modulo>",
                 "{531FD5C1-F795-41af-8E20-BB3B4C1DAEA4}");
MV_TYPE_IDENTITY(TBinaryFunction_X, "TBinaryFunction<&FunctionsLibrary::X>",
                 "{665E9CCB-3130-40d1-A010-CF45501EF826}");
MV_TYPE_IDENTITY(TBinaryFunction_Y, "TBinaryFunction<&FunctionsLibrary::Y>",
                 "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}");
MV_TYPE_IDENTITY(CBinaryFunctionProxy, "CBinaryFunctionProxy", "{3F409A8F-20F5-4531-80DA-99441215C125}");
MV_TYPE_IDENTITY(CBinaryFunctionsCombination, "CBinaryFunctionsCombination",
                 "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}");
MV_TYPE_IDENTITY(CConstant, "CConstant", "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}");
MV_TYPE_IDENTITY(CConstantBinaryFunction, "CConstantBinaryFunction",
                 "{D21815E0-885C-4996-B493-90E08E953055}");
MV_TYPE_IDENTITY(CConstantComposition, "CConstantComposition", "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}");
MV_TYPE_IDENTITY(CConstantFunction, "CConstantFunction", "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}");
MV_TYPE_IDENTITY(CConstantsCombination, "CConstantsCombination", "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}");
MV_TYPE_IDENTITY(TFunction_Identity, "TFunction<&FunctionsLibrary::Identity>",
                 "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}");
MV_TYPE_IDENTITY(TFunction_Negate, "TFunction<&FunctionsLibrary::Negate>",
                 "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}");
MV_TYPE_IDENTITY(TFunction_Square, "TFunction<&FunctionsLibrary::Square>",
                 "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}");
MV_TYPE_IDENTITY(TFunction_SquareRoot, "TFunction<&FunctionsLibrary::SquareRoot>",
                 "{9BA5267D-D300-4315-8C25-BDF46423F139}");
MV_TYPE_IDENTITY(TFunction_SignedSquare, "TFunction<&FunctionsLibrary::SignedSquare>",
                 "{9753A270-3E4D-48B8-AA98-37483A960268}");
MV_TYPE_IDENTITY(TFunction_SignedSquareRoot, "TFunction<&FunctionsLibrary::SignedSquareRoot>",
                 "{44A1E876-9610-4AF3-8684-D90A779E2E7B}");
MV_TYPE_IDENTITY(TFunction_NormSymSquare, "TFunction<&FunctionsLibrary::NormSymSquare>",
                 "{A5C847A7-CAE4-4950-AE75-F03245ACDAD9}");
MV_TYPE_IDENTITY(TFunction_NormSymSquareRoot, "TFunction<&FunctionsLibrary::NormSymSquareRoot>",
                 "{4C6119FA-911C-4C11-80D8-9BA9BBE844DA}");
MV_TYPE_IDENTITY(TFunction_Exp, "TFunction<&FunctionsLibrary::Exp>",
                 "{40211AEA-B310-4254-BE94-B7E5B99CE707}");
MV_TYPE_IDENTITY(TFunction_Log, "TFunction<&FunctionsLibrary::Log>",
                 "{7367BBAB-A156-48b9-A512-4F1912C56839}");
MV_TYPE_IDENTITY(TFunction_NormExp, "TFunction<&FunctionsLibrary::NormExp>",
                 "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}");
MV_TYPE_IDENTITY(TFunction_NormLog, "TFunction<&FunctionsLibrary::NormLog>",
                 "{94E073D9-BACD-49be-B08C-A70980F5E84E}");
MV_TYPE_IDENTITY(TFunction_NormExp1, "TFunction<&FunctionsLibrary::NormExp1>",
                 "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}");
MV_TYPE_IDENTITY(TFunction_NormLog1, "TFunction<&FunctionsLibrary::NormLog1>",
                 "{10DF14BD-357A-4458-905B-369AD2FD8B21}");
MV_TYPE_IDENTITY(TFunction_NormExp2, "TFunction<&FunctionsLibrary::NormExp2>",
                 "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}");
MV_TYPE_IDENTITY(TFunction_NormLog2, "TFunction<&FunctionsLibrary::NormLog2>",
                 "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}");
MV_TYPE_IDENTITY(TFunction_NormExp3, "TFunction<&FunctionsLibrary::NormExp3>",
                 "{F9CA1474-22AE-400b-AFC8-D9A077738A81}");
MV_TYPE_IDENTITY(TFunction_NormLog3, "TFunction<&FunctionsLibrary::NormLog3>",
                 "{7F4CF089-3DF2-40e4-83F3-736603B40160}");
MV_TYPE_IDENTITY(TFunction_TodB, "TFunction<&FunctionsLibrary::TodB>",
                 "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}");
MV_TYPE_IDENTITY(TFunction_FromdB, "TFunction<&FunctionsLibrary::FromdB>",
                 "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}");
MV_TYPE_IDENTITY(TFunction_Not, "TFunction<&FunctionsLibrary::Not>",
                 "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}");
MV_TYPE_IDENTITY(TFunction_Cos, "TFunction<&FunctionsLibrary::Cos>",
                 "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}");
MV_TYPE_IDENTITY(TFunction_Sin, "TFunction<&FunctionsLibrary::Sin>",
                 "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}");
MV_TYPE_IDENTITY(TFunction_Tan, "TFunction<&FunctionsLibrary::Tan>",
                 "{4E0F4888-B561-4e5a-9563-315B667D1E18}");
MV_TYPE_IDENTITY(TFunction_Cosh, "TFunction<&FunctionsLibrary::Cosh>",
                 "{83C7C189-D7BB-4b92-899F-892D82545E44}");
MV_TYPE_IDENTITY(TFunction_Sinh, "TFunction<&FunctionsLibrary::Sinh>",
                 "{07429AE8-D018-4df8-B2F3-C9534773818F}");
MV_TYPE_IDENTITY(TFunction_Tanh, "TFunction<&FunctionsLibrary::Tanh>",
                 "{37350F24-0D6A-43ac-BAF2-EC78838DA237}");
MV_TYPE_IDENTITY(TFunction_Floor, "TFunction<&FunctionsLibrary::Floor>",
                 "{D40F8690-718C-4618-8C0F-0557C0DE4093}");
MV_TYPE_IDENTITY(TFunction_Ceil, "TFunction<&FunctionsLibrary::Ceil>",
                 "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}");
MV_TYPE_IDENTITY(TFunction_Round, "TFunction<&FunctionsLibrary::Round>",
                 "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}");
MV_TYPE_IDENTITY(TFunction_Abs, "TFunction<&FunctionsLibrary::Abs>",
                 "{7D162F87-5903-4052-9DE6-1A40211A5812}");
MV_TYPE_IDENTITY(CFunctionProxy, "CFunctionProxy", "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}");
MV_TYPE_IDENTITY(CFunctionsCombination, "CFunctionsCombination", "{FA439331-DF20-4e00-8922-1FEEE83F9B39}");
MV_TYPE_IDENTITY(CFunctionsComposition, "CFunctionsComposition", "{C6B18AB7-10C4-46c3-975E-91255060ECA9}");
MV_TYPE_IDENTITY(CFunctionsDiff, "CFunctionsDiff", "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}");
MV_TYPE_IDENTITY(CFunctionsProduct, "CFunctionsProduct", "{3D5E106B-C306-476c-8817-24E755168A5C}");
MV_TYPE_IDENTITY(CFunctionsRatio, "CFunctionsRatio", "{41B8F3B2-540C-4c85-B874-FFA435C71129}");
MV_TYPE_IDENTITY(CFunctionsSum, "CFunctionsSum", "{B8280134-87FF-44ae-809E-1B645160B214}");
MV_TYPE_IDENTITY(CSweptCurvesFunction, "CSweptCurvesFunction", "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}");
MV_TYPE_IDENTITY(CSweptValues, "CSweptValues", "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}");
} // namespace Morvane::Runtime::TypeIds::Math

namespace Morvane::Runtime::TypeIds::Audio::VST3Host
{
MV_TYPE_IDENTITY(CVST3PluginPropertyValue, "CVST3PluginPropertyValue",
                 "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}");
MV_TYPE_IDENTITY(CVST3PluginPropertyLoader, "CVST3PluginPropertyLoader",
                 "{5B0B1FE2-600B-465C-8475-406D0F298701}");
} // namespace Morvane::Runtime::TypeIds::Audio::VST3Host

namespace Morvane::Runtime::TypeIds::Audio::VSTHost
{
MV_TYPE_IDENTITY(CVSTPluginPropertyValue, "CVSTPluginPropertyValue",
                 "{37B3E375-2258-4189-8507-350088B68F4C}");
MV_TYPE_IDENTITY(CVSTPluginPropertyLoader, "CVSTPluginPropertyLoader",
                 "{E7787AC0-ACF0-4D05-835B-2B2873E09513}");
} // namespace Morvane::Runtime::TypeIds::Audio::VSTHost

namespace Morvane::Runtime::TypeIds::Serialization
{
MV_TYPE_IDENTITY(CDataBuffer, "Serialization::CDataBuffer", "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}");
} // namespace Morvane::Runtime::TypeIds::Serialization

namespace Morvane::Runtime::TypeIds::DataModel::Objects
{
MV_TYPE_IDENTITY(CEmptyDynamicPropertyValue, "CEmptyDynamicPropertyValue",
                 "{161949FE-1A10-44e5-80F6-0B946CA65F5B}");
MV_TYPE_IDENTITY(GenericPropertyValueWrapper_IFunction, "GenericPropertyValueWrapper<Math::IFunction>",
                 "{60E838D9-DCCA-411A-ACB4-8467D45379C0}");
MV_TYPE_IDENTITY(GenericPropertyValueWrapper_IBinaryFunction,
                 "GenericPropertyValueWrapper<Math::IBinaryFunction>",
                 "{07CCE9DC-E06A-43B9-B552-9D297CC5ED98}");
} // namespace Morvane::Runtime::TypeIds::DataModel::Objects

namespace Morvane::Runtime::TypeIds
{
MV_TYPE_IDENTITY(CSubSkinPersistentData, "CSubSkinPersistentData", "{C01F507E-1AD7-494C-819F-CD269B04257B}");
} // namespace Morvane::Runtime::TypeIds

namespace Morvane::Runtime::TypeIds::Audio::MIDI
{
MV_TYPE_IDENTITY(CMIDIRoutingTable, "CMIDIRoutingTable", "{8AEA2701-2745-4DF5-A676-A38410DC2723}");
} // namespace Morvane::Runtime::TypeIds::Audio::MIDI

namespace Morvane::Runtime::TypeIds::Audio::PluginHost
{
MV_TYPE_IDENTITY(CParamsMappingTable, "CParamsMappingTable", "{D0A22DA4-83B1-4dd4-A037-7509D066EE26}");
} // namespace Morvane::Runtime::TypeIds::Audio::PluginHost

namespace Morvane::Runtime::TypeIds::Audio::AUHost
{
MV_TYPE_IDENTITY(CAUPluginPropertyValue, "CAUPluginPropertyValue", "{79935EFF-4C1D-46F0-8D57-A07A821A3345}");
MV_TYPE_IDENTITY(CAUPluginPropertyLoader, "CAUPluginPropertyLoader",
                 "{6D417F36-D3DA-4B72-A851-31C975FA50C9}");
} // namespace Morvane::Runtime::TypeIds::Audio::AUHost

#undef MV_TYPE_IDENTITY
