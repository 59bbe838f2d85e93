#pragma once

// Numbers: one class for NSNumber and CFNumber, holding an integer or a double; CFBoolean is its
// subclass with the two immortal values. Immutable; read from any thread.

#include "Platform/CoreFoundation/CFBase.h"

namespace MvPlatform
{

class MV_PLATFORM_API NSNumber : public NSObject
{
    MV_BUILTIN_CLASS(NSNumber)
    NSNumber* Imp_initWithLongLong(long long value);
    NSNumber* Imp_initWithDouble(double value);
    int Imp_intValue() const;
    long long Imp_longLongValue() const;
    double Imp_doubleValue() const;
    BOOL Imp_boolValue() const;

public:
    NSNumber* initWithInt(int value);
    NSNumber* initWithLongLong(long long value);
    NSNumber* initWithDouble(double value);
    NSNumber* initWithBool(BOOL value);
    // Autoreleased.
    static NSNumber* numberWithInt(int value);
    static NSNumber* numberWithDouble(double value);
    static NSNumber* numberWithBool(BOOL value);

    int intValue() const;
    long long longLongValue() const;
    double doubleValue() const;
    BOOL boolValue() const;
    bool IsFloat() const { return m_IsFloat; }

protected:
    NSNumber() = default;

    long long m_Integer = 0;
    double m_Float = 0;
    bool m_IsFloat = false;

private:
    BOOL Imp_isEqual(id other) const;
};

class MV_PLATFORM_API CFBoolean : public NSNumber
{
    MV_BUILTIN_CLASS(CFBoolean)

public:
    static CFBoolean* Make(bool value);

private:
    CFBoolean() = default;
};

typedef const NSNumber* CFNumberRef;
typedef const CFBoolean* CFBooleanRef;

typedef CFIndex CFNumberType;
enum : CFNumberType
{
    kCFNumberSInt32Type = 3,
    kCFNumberSInt64Type = 4,
    kCFNumberFloat64Type = 6,
    kCFNumberIntType = 9,
    kCFNumberLongType = 10,
    kCFNumberDoubleType = 13,
    kCFNumberCFIndexType = 14
};

MV_PLATFORM_API extern const CFBooleanRef kCFBooleanTrue;
MV_PLATFORM_API extern const CFBooleanRef kCFBooleanFalse;

MV_PLATFORM_API Boolean CFBooleanGetValue(CFBooleanRef boolean);
// Null for a type not listed above.
MV_PLATFORM_API CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType type, const void* valuePtr);
// Converts to the type; false when the conversion loses the value or the type is unknown.
MV_PLATFORM_API Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* valuePtr);

} // namespace MvPlatform
