/*
 * Holds a number as a long long or a double, with m_IsFloat telling which field counts, and
 * converts when it is read. Public methods send messages to the Imp_ methods; the int and BOOL
 * initializers go through initWithLongLong. CFBoolean reuses all of this with the integer 1 or 0.
 * CFNumberCreate and CFNumberGetValue move raw values in and out according to a type tag.
 */
#include "Platform/CoreFoundation/CFNumber.h"

#include <cstdint>

namespace MvPlatform
{

MV_DEFINE_BUILTIN_CLASS(NSNumber, "NSNumber", NSObject::class_())

void NSNumber::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSNumber::Imp_initWithLongLong>(cls, "initWithLongLong:");
    AddBuiltinMethod<&NSNumber::Imp_initWithDouble>(cls, "initWithDouble:");
    AddBuiltinMethod<&NSNumber::Imp_intValue>(cls, "intValue");
    AddBuiltinMethod<&NSNumber::Imp_longLongValue>(cls, "longLongValue");
    AddBuiltinMethod<&NSNumber::Imp_doubleValue>(cls, "doubleValue");
    AddBuiltinMethod<&NSNumber::Imp_boolValue>(cls, "boolValue");
    AddBuiltinMethod<&NSNumber::Imp_isEqual>(cls, "isEqual:");
}

NSNumber* NSNumber::initWithLongLong(long long value)
{
    return objc_msgSend<NSNumber*>(Self(), MV_SEL("initWithLongLong:"), value);
}

NSNumber* NSNumber::initWithDouble(double value)
{
    return objc_msgSend<NSNumber*>(Self(), MV_SEL("initWithDouble:"), value);
}

int NSNumber::intValue() const
{
    return objc_msgSend<int>(Self(), MV_SEL("intValue"));
}

long long NSNumber::longLongValue() const
{
    return objc_msgSend<long long>(Self(), MV_SEL("longLongValue"));
}

double NSNumber::doubleValue() const
{
    return objc_msgSend<double>(Self(), MV_SEL("doubleValue"));
}

BOOL NSNumber::boolValue() const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("boolValue"));
}

NSNumber* NSNumber::initWithInt(int value)
{
    return initWithLongLong(value);
}

// Sets the field that m_IsFloat selects and leaves the other alone, so m_Float must not be read
// without looking at the flag.
NSNumber* NSNumber::Imp_initWithLongLong(long long value)
{
    m_Integer = value;
    m_IsFloat = false;
    return this;
}

NSNumber* NSNumber::Imp_initWithDouble(double value)
{
    m_Float = value;
    m_IsFloat = true;
    return this;
}

NSNumber* NSNumber::initWithBool(BOOL value)
{
    // Folds any BOOL other than NO to 1, so that two true values compare equal as integers.
    return initWithLongLong(value != NO ? 1 : 0);
}

NSNumber* NSNumber::numberWithInt(int value)
{
    return static_cast<NSNumber*>(alloc()->initWithInt(value)->autorelease());
}

NSNumber* NSNumber::numberWithDouble(double value)
{
    return static_cast<NSNumber*>(alloc()->initWithDouble(value)->autorelease());
}

NSNumber* NSNumber::numberWithBool(BOOL value)
{
    return static_cast<NSNumber*>(alloc()->initWithBool(value)->autorelease());
}

int NSNumber::Imp_intValue() const
{
    return static_cast<int>(longLongValue());
}

long long NSNumber::Imp_longLongValue() const
{
    // A double is cut toward zero: 3.9 gives 3 and -3.9 gives -3. intValue builds on this result.
    return m_IsFloat ? static_cast<long long>(m_Float) : m_Integer;
}

double NSNumber::Imp_doubleValue() const
{
    return m_IsFloat ? m_Float : static_cast<double>(m_Integer);
}

BOOL NSNumber::Imp_boolValue() const
{
    return (m_IsFloat ? m_Float != 0 : m_Integer != 0) ? YES : NO;
}

BOOL NSNumber::Imp_isEqual(id other) const
{
    if (other == nil || !other->isKindOfClass(class_()))
    {
        return NO;
    }
    const auto* number = static_cast<const NSNumber*>(other);
    // Two integers are compared as integers, because a double cannot tell 9007199254740992 from
    // 9007199254740993. As soon as one side is a double both are compared as doubles, so 1 equals
    // 1.0.
    if (!m_IsFloat && !number->m_IsFloat)
    {
        return m_Integer == number->m_Integer ? YES : NO;
    }
    return doubleValue() == number->doubleValue() ? YES : NO;
}

MV_DEFINE_BUILTIN_CLASS(CFBoolean, "CFBoolean", NSNumber::class_())

void CFBoolean::AddMethods(Class) {}

// m_IsFloat keeps its default of false, so the value is read from m_Integer. A CFBoolean is an
// NSNumber, hence true is equal to the number 1.
CFBoolean* CFBoolean::Make(bool value)
{
    CFBoolean* boolean = alloc();
    boolean->m_Integer = value ? 1 : 0;
    return static_cast<CFBoolean*>(MakeImmortal(boolean));
}

const CFBooleanRef kCFBooleanTrue = CFBoolean::Make(true);
const CFBooleanRef kCFBooleanFalse = CFBoolean::Make(false);

Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    return boolean != nullptr && boolean->boolValue() != NO;
}

// The type tag decides how many bytes are read from valuePtr, so it must match the variable behind
// the pointer. The caller owns the new number.
CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* valuePtr)
{
    if (valuePtr == nullptr)
    {
        return nullptr;
    }
    switch (type)
    {
        case kCFNumberSInt32Type:
        case kCFNumberIntType:
            return NSNumber::alloc()->initWithLongLong(*static_cast<const std::int32_t*>(valuePtr));
        case kCFNumberSInt64Type:
            return NSNumber::alloc()->initWithLongLong(*static_cast<const std::int64_t*>(valuePtr));
        case kCFNumberLongType:
        case kCFNumberCFIndexType:
            return NSNumber::alloc()->initWithLongLong(*static_cast<const long*>(valuePtr));
        case kCFNumberFloat64Type:
        case kCFNumberDoubleType:
            return NSNumber::alloc()->initWithDouble(*static_cast<const double*>(valuePtr));
        default:
            return nullptr;
    }
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* valuePtr)
{
    if (number == nullptr || valuePtr == nullptr)
    {
        return false;
    }
    const long long integer = number->longLongValue();
    const double value = number->doubleValue();
    // True when the value has no fraction to lose: 2.5 becomes 2, which differs from 2.5, while
    // 2.0 becomes 2 and matches.
    const bool whole = !number->IsFloat() || static_cast<double>(integer) == value;
    switch (type)
    {
        case kCFNumberSInt32Type:
        case kCFNumberIntType:
            *static_cast<std::int32_t*>(valuePtr) = static_cast<std::int32_t>(integer);
            // The output is written before the range is judged, so a false result still changes
            // it: 5000000000 stores its low 32 bits, 705032704, and returns false.
            return whole && integer >= INT32_MIN && integer <= INT32_MAX;
        case kCFNumberSInt64Type:
            *static_cast<std::int64_t*>(valuePtr) = integer;
            return whole;
        case kCFNumberLongType:
        case kCFNumberCFIndexType:
            *static_cast<long*>(valuePtr) = static_cast<long>(integer);
            return whole;
        case kCFNumberFloat64Type:
        case kCFNumberDoubleType:
            *static_cast<double*>(valuePtr) = value;
            return true;
        default:
            return false;
    }
}

} // namespace MvPlatform
