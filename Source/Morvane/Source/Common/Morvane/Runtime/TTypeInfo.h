#pragma once

#include "Morvane/Runtime/IRTTypeInfo.h"
#include "Morvane/Runtime/TypeIdentifiers.h"

namespace Morvane::Runtime
{

// Binds a C++ type to its display name and identifier: a specialisation derives from the TypeIds struct
// of the type (TypeIdentifiers.h), which gives it the constant arrays Name and GUID. Types without a
// binding have no TTypeInfo; the build fails where one is asked for. Each layer binds its own types
// where it defines them, with MV_RUNTIME_TYPE_INFO at global scope.
template <class T>
struct TTypeIdentity;

// The one run-time type information object of a type T. It has no state; GetInstance builds it on first
// use (safely when several threads ask first) and it lives until the process ends.
template <class T>
class TTypeInfo : public IRTTypeInfo
{
public:
    static TTypeInfo& GetInstance()
    {
        static TTypeInfo instance;
        return instance;
    }

    const char* GetName() const override { return TTypeIdentity<T>::Name; }
    const char* GetGUID() const override { return TTypeIdentity<T>::GUID; }

private:
    TTypeInfo() = default;
};

} // namespace Morvane::Runtime

// MV_RUNTIME_TYPE_INFO(TypeIds symbol relative to Morvane::Runtime::TypeIds, fully qualified type), e.g.
// MV_RUNTIME_TYPE_INFO(Math::IFunction, Morvane::Math::IFunction); the type may contain commas.
#define MV_RUNTIME_TYPE_INFO(Identity, ...)                                                                  \
    template <>                                                                                              \
    struct Morvane::Runtime::TTypeIdentity<__VA_ARGS__> : Morvane::Runtime::TypeIds::Identity                \
    {                                                                                                        \
    }

// The interfaces of the layers up to the math functions are asked for by identifier everywhere, also
// from code that does not see their definitions, so they are bound here.
namespace Morvane::Core
{
class IEventProvider;
class IValueChangedEventProvider;
class IConstCapture;
class ICapture;
class IRefreshTime;
} // namespace Morvane::Core

namespace Morvane::Runtime
{
class IDynamicObject;
class INamedObjectsFactory;
class CDynamicObject;
} // namespace Morvane::Runtime

namespace Morvane::Serialization
{
class ISerialize;
class IDeSerialize;
class IValueSerialize;
class IValueDeSerialize;
class IValueSerializable;
class IReadDataStream;
class IWriteDataStream;
} // namespace Morvane::Serialization

namespace Morvane::Math
{
class IConstant;
class IFunction;
class IBinaryFunction;
} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Float32, float);
MV_RUNTIME_TYPE_INFO(Float64, double);
MV_RUNTIME_TYPE_INFO(Int32, int);
MV_RUNTIME_TYPE_INFO(Uint32, unsigned int);
MV_RUNTIME_TYPE_INFO(Char, char);
MV_RUNTIME_TYPE_INFO(UnsignedChar, unsigned char);
MV_RUNTIME_TYPE_INFO(Long, long);
MV_RUNTIME_TYPE_INFO(UnsignedLong, unsigned long);
MV_RUNTIME_TYPE_INFO(Bool, bool);

MV_RUNTIME_TYPE_INFO(Float32Pointer, float*);
MV_RUNTIME_TYPE_INFO(Float64Pointer, double*);
MV_RUNTIME_TYPE_INFO(Int32Pointer, int*);
MV_RUNTIME_TYPE_INFO(Uint32Pointer, unsigned int*);
MV_RUNTIME_TYPE_INFO(CharPointer, char*);
MV_RUNTIME_TYPE_INFO(UnsignedCharPointer, unsigned char*);
MV_RUNTIME_TYPE_INFO(LongPointer, long*);
MV_RUNTIME_TYPE_INFO(UnsignedLongPointer, unsigned long*);
MV_RUNTIME_TYPE_INFO(BoolPointer, bool*);

MV_RUNTIME_TYPE_INFO(Runtime::IDynamicObject, Morvane::Runtime::IDynamicObject);
MV_RUNTIME_TYPE_INFO(Runtime::INamedObjectsFactory, Morvane::Runtime::INamedObjectsFactory);
MV_RUNTIME_TYPE_INFO(Runtime::CDynamicObject, Morvane::Runtime::CDynamicObject);
MV_RUNTIME_TYPE_INFO(Core::IEventProvider, Morvane::Core::IEventProvider);
MV_RUNTIME_TYPE_INFO(Core::IValueChangedEventProvider, Morvane::Core::IValueChangedEventProvider);
MV_RUNTIME_TYPE_INFO(Core::IConstCapture, Morvane::Core::IConstCapture);
MV_RUNTIME_TYPE_INFO(Core::ICapture, Morvane::Core::ICapture);
MV_RUNTIME_TYPE_INFO(Core::IRefreshTime, Morvane::Core::IRefreshTime);
MV_RUNTIME_TYPE_INFO(Serialization::ISerialize, Morvane::Serialization::ISerialize);
MV_RUNTIME_TYPE_INFO(Serialization::IDeSerialize, Morvane::Serialization::IDeSerialize);
MV_RUNTIME_TYPE_INFO(Serialization::IValueSerialize, Morvane::Serialization::IValueSerialize);
MV_RUNTIME_TYPE_INFO(Serialization::IValueDeSerialize, Morvane::Serialization::IValueDeSerialize);
MV_RUNTIME_TYPE_INFO(Serialization::IValueSerializable, Morvane::Serialization::IValueSerializable);
MV_RUNTIME_TYPE_INFO(Serialization::IReadDataStream, Morvane::Serialization::IReadDataStream);
MV_RUNTIME_TYPE_INFO(Serialization::IWriteDataStream, Morvane::Serialization::IWriteDataStream);
MV_RUNTIME_TYPE_INFO(Math::IConstant, Morvane::Math::IConstant);
MV_RUNTIME_TYPE_INFO(Math::IFunction, Morvane::Math::IFunction);
MV_RUNTIME_TYPE_INFO(Math::IBinaryFunction, Morvane::Math::IBinaryFunction);
