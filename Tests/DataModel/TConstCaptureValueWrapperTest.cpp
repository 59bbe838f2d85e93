/*
 * Checks the wrappers that present a getter and setter pair of some owner object as a capturable
 * value with an information object, a change event and a capture state. A read calls the owner's
 * getter and widens the result to double; a write converts the double to the property's type,
 * calls the setter and then notifies, unless the event was supplied from outside. The early tests
 * take one conversion or one missing part at a time. Later ones put a pause switch over several
 * timer proxies and run a table of wrapper forms against an interface with virtual accessors.
 */
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "CaptureTestDoubles.h"
#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CConstCaptureParamTimerProxy.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/DataModel/TConstCaptureObjectTimerProxy.h"
#include "ProxyTestDoubles.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <cmath>
#include <limits>
#include <vector>

using Morvane::Core::CCapture;
using Morvane::Core::CEventProvider;
using Morvane::Core::TIConstValue;
using Morvane::DataModel::TCaptureValueWrapper;
using Morvane::DataModel::TConstCaptureObjectTimerProxy;
using Morvane::DataModel::TConstCaptureValueWrapper;
using Morvane::DataModel::Objects::CParamInfo;
using Morvane::DataModel::Objects::IConstParamInfo;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CManualTimerProvider;

namespace
{

// An object with one property of each type, counting the setter calls.
struct CProperties
{
    bool GetFlag() const { return m_Flag; }
    void SetFlag(bool flag)
    {
        m_Flag = flag;
        ++m_Sets;
    }
    int GetCount() const { return m_Count; }
    void SetCount(int count)
    {
        m_Count = count;
        ++m_Sets;
    }
    double GetLevel() const { return m_Level; }
    void SetLevel(double level)
    {
        m_Level = level;
        ++m_Sets;
    }

    bool m_Flag = false;
    int m_Count = 0;
    double m_Level = 0.0;
    int m_Sets = 0;
};

// Getter and setter share the type T here. The two are separate template arguments because an
// enumeration is read as itself but written through int.
template <class T>
using TWrapper = TCaptureValueWrapper<CProperties, IConstParamInfo, CParamInfo, T, T>;

TEST(CaptureValueWrapper, BoolPropertyReadsOneOrZeroAndNaNWritesFalse)
{
    CProperties owner;
    TWrapper<bool> wrapper(&owner, &CProperties::GetFlag, &CProperties::SetFlag);
    EXPECT_EQ(wrapper.GetValue(), 0.0);
    owner.m_Flag = true;
    EXPECT_EQ(wrapper.GetValue(), 1.0);

    struct Case
    {
        double m_Written;
        bool m_Flag;
    };
    // Every nonzero number means true, so 0.5 and -1.0 both set the flag, and -0.0 compares equal
    // to zero. NaN needs its own rule: it also compares unequal to zero, so a bare comparison
    // would turn it into true.
    for (const Case& c :
         {Case{0.5, true}, Case{0.0, false}, Case{-1.0, true}, Case{NAN, false}, Case{-0.0, false}})
    {
        // Starting from the opposite state makes a write that never reached the setter show up as
        // a failure.
        owner.m_Flag = !c.m_Flag;
        wrapper.SetValue(c.m_Written);
        EXPECT_EQ(owner.m_Flag, c.m_Flag) << c.m_Written;
    }
}

TEST(CaptureValueWrapper, IntPropertyTruncatesTowardZeroWithinTheIntRange)
{
    CProperties owner;
    TWrapper<int> wrapper(&owner, &CProperties::GetCount, &CProperties::SetCount);
    owner.m_Count = 3;
    EXPECT_EQ(wrapper.GetValue(), 3.0);

    struct Case
    {
        double m_Written;
        int m_Count;
    };
    // Converting a double outside the int range is undefined in C++, so the value has to be
    // limited before the cast. 1e12 and infinity end at INT_MAX, while 2147483647.5 gets there by
    // losing its fraction.
    for (const Case& c : {Case{2.9, 2}, Case{-2.9, -2}, Case{1e12, INT_MAX}, Case{-1e12, INT_MIN},
                          Case{INFINITY, INT_MAX}, Case{2147483647.5, INT_MAX}, Case{-2147483648.9, INT_MIN}})
    {
        wrapper.SetValue(c.m_Written);
        EXPECT_EQ(owner.m_Count, c.m_Count) << c.m_Written;
    }

    // NaN names no number: the property keeps its value and the setter is not called.
    owner.m_Count = 7;
    const int sets = owner.m_Sets;
    wrapper.SetValue(NAN);
    EXPECT_EQ(owner.m_Count, 7);
    // An unchanged setter count rules out that the old 7 was simply written back, which the value
    // alone could not show.
    EXPECT_EQ(owner.m_Sets, sets);
}

TEST(CaptureValueWrapper, DoublePropertyPassesUnchanged)
{
    CProperties owner;
    TWrapper<double> wrapper(&owner, &CProperties::GetLevel, &CProperties::SetLevel);
    // The maximum of 1.0 describes the value but does not clamp it: the later read of 1e300 comes
    // through whole.
    wrapper.GetInfo().SetMax(1.0);
    wrapper.SetValue(-12.25);
    EXPECT_EQ(owner.m_Level, -12.25);
    owner.m_Level = 1e300;
    EXPECT_EQ(wrapper.GetValue(), 1e300);
}

TEST(CaptureValueWrapper, OwnEventFiresOnEveryWriteAndAGivenOneIsLeftToTheOwner)
{
    CProperties owner;
    CFunctionCommand listener(nullptr);

    TWrapper<int> own(&owner, &CProperties::GetCount, &CProperties::SetCount);
    own.GetValueChangedEvent().Connect(&listener);
    own.SetValue(0.0);
    // The count is already 0 and both writes store 0 again, yet each one notifies. A listener
    // cannot take the event as proof that the value differs.
    own.SetValue(0.0);
    EXPECT_EQ(listener.GetRunCount(), 2);
    own.GetValueChangedEvent().DisconnectAll(&listener);

    CEventProvider ownersEvent;
    TWrapper<int> given(&owner, &CProperties::GetCount, &CProperties::SetCount, &ownersEvent);
    EXPECT_EQ(&given.GetValueChangedEvent(), &ownersEvent);
    ownersEvent.Connect(&listener);
    given.SetValue(4.0);
    EXPECT_EQ(owner.m_Count, 4);
    // The listener has moved to the owner's event and its total stays at 2, although the setter
    // did run. With a supplied event the wrapper leaves notifying to the owner, which avoids a
    // second event for an owner that notifies from its setter.
    EXPECT_EQ(listener.GetRunCount(), 2);
    ownersEvent.DisconnectAll(&listener);
}

TEST(CaptureValueWrapper, WithoutOwnerReadsTheDefaultAndIgnoresWrites)
{
    TWrapper<int> wrapper(nullptr, &CProperties::GetCount, &CProperties::SetCount);
    wrapper.GetInfo().SetMax(10.0);
    // The maximum is raised first, so the default of 4 is not above it when it is set.
    wrapper.GetInfo().SetDefault(4.0);
    CFunctionCommand listener(nullptr);
    wrapper.GetValueChangedEvent().Connect(&listener);
    wrapper.SetValue(2.0);
    EXPECT_EQ(wrapper.GetValue(), 4.0);
    // The write had no owner to reach, but the wrapper's own event fires all the same.
    EXPECT_EQ(listener.GetRunCount(), 1);
    wrapper.GetValueChangedEvent().DisconnectAll(&listener);
}

TEST(CaptureValueWrapper, TextPropertyPassesTheOwnersBufferBothWays)
{
    using Morvane::DataModel::Objects::CStringInfo;
    using Morvane::DataModel::Objects::IConstStringInfo;
    using TextWrapper = TCaptureValueWrapper<CParamInfo, IConstStringInfo, CStringInfo, const char*, const char*>;

    CParamInfo owner(Morvane::DataModel::Objects::Real, 0, 1, 0, "Gain", "dB", nullptr);
    TextWrapper unit(&owner, &CParamInfo::GetUnit, &CParamInfo::SetUnit, &owner.GetChangedEvent());
    // Addresses are compared, not text: the wrapper hands out the owner's pointer and makes no
    // copy.
    EXPECT_EQ(unit.GetValue(), owner.GetUnit());
    const char* written = "%";
    unit.SetValue(written);
    EXPECT_STREQ(owner.GetUnit(), "%");
    // The pointer is asked for again after the write, because the setter may have given the owner
    // a different buffer. One read before the write should not be relied on afterwards.
    EXPECT_EQ(unit.GetValue(), owner.GetUnit());

    // Without an owner: the information's default text, and writes go nowhere.
    TextWrapper orphan(nullptr, &CParamInfo::GetUnit, &CParamInfo::SetUnit);
    orphan.GetInfo().SetDefault("none");
    orphan.SetValue("x");
    EXPECT_STREQ(orphan.GetValue(), "none");
}

TEST(CaptureValueWrapper, OwnCaptureStateAndGivenOnesOutliveTheWrapper)
{
    CProperties owner;
    {
        TWrapper<bool> wrapper(&owner, &CProperties::GetFlag, &CProperties::SetFlag);
        ProxyTest::CEventRecorder recorder(wrapper);
        wrapper.BeginCapture();
        // The repeated begin leaves the state as it is and fires nothing, so one end completes the
        // gesture.
        wrapper.BeginCapture();
        EXPECT_TRUE(wrapper.IsCaptured());
        wrapper.EndCapture();
        EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"begin", "end"}));
    }

    CEventProvider event;
    CCapture capture;
    CFunctionCommand listener(nullptr);
    event.Connect(&listener);
    {
        // The event and the capture state are borrowed here. They are declared outside the block
        // so that they can be used after the wrapper is gone.
        TWrapper<bool> wrapper(&owner, &CProperties::GetFlag, &CProperties::SetFlag, &event, &capture);
        wrapper.BeginCapture();
        EXPECT_TRUE(capture.IsCaptured());
        // The capture is ended on the object itself, and the wrapper reports it at once because it
        // looks at the same state and keeps no flag of its own.
        capture.EndCapture();
        EXPECT_FALSE(wrapper.IsCaptured());
    }
    event.Notify();
    // The listener is still connected, so destroying the wrapper did not clear the connections of
    // an event it does not own.
    EXPECT_EQ(listener.GetRunCount(), 1);
    capture.BeginCapture();
    EXPECT_TRUE(capture.IsCaptured());
    event.DisconnectAll(&listener);
}

// An enumeration with a negative enumerator, and one without a fixed type, each written as int.
enum class EShade : int
{
    kBelow = -1,
    kDark = 0,
    kLight = 1,
    kBright = 2
};

struct CShaded
{
    EShade GetShade() const { return m_Shade; }
    void SetShade(EShade shade)
    {
        m_Shade = shade;
        ++m_Sets;
    }
    float GetFlex() const { return m_Flex; }
    void SetFlex(float flex) { m_Flex = flex; }

    EShade m_Shade = EShade::kDark;
    float m_Flex = 0.0F;
    int m_Sets = 0;
};

TEST(CaptureValueWrapper, EnumerationsReadAsUnsignedAndWriteThroughTheIntTrait)
{
    CShaded owner;
    // The getter returns EShade while the written double is converted as int, with the same
    // truncation and limits as an int property, and then cast to the enumeration.
    TCaptureValueWrapper<CShaded, IConstParamInfo, CParamInfo, EShade, int> wrapper(&owner, &CShaded::GetShade,
                                                                                     &CShaded::SetShade);
    owner.m_Shade = EShade::kBright;
    EXPECT_EQ(wrapper.GetValue(), 2.0);
    owner.m_Shade = EShade::kBelow;
    // kBelow is -1, whose 32 bits are all set; read as unsigned that is 2^32 - 1. A negative
    // enumerator therefore does not come back as the number that was written for it.
    EXPECT_EQ(wrapper.GetValue(), 4294967295.0) << "the enumerator's bits read as an unsigned 32-bit number";

    struct Case
    {
        double m_Written;
        int m_Shade;
    };
    // The range of the information does not limit what reaches the setter.
    wrapper.GetInfo().SetMax(2.0);
    // Values such as -2 and 7 name no enumerator, but an enumeration with int as its fixed
    // underlying type can hold any int, so the setter receives them as they are.
    for (const Case& c : {Case{1.9, 1}, Case{-2.9, -2}, Case{7.0, 7}, Case{1e12, INT_MAX}})
    {
        wrapper.SetValue(c.m_Written);
        EXPECT_EQ(static_cast<int>(owner.m_Shade), c.m_Shade) << c.m_Written;
    }
    const int sets = owner.m_Sets;
    wrapper.SetValue(NAN);
    // As with an int property, NaN skips the setter altogether.
    EXPECT_EQ(owner.m_Sets, sets);
}

TEST(CaptureValueWrapper, FloatPropertyStoresTheNearestFloatAndReadsItWidened)
{
    CShaded owner;
    TCaptureValueWrapper<CShaded, IConstParamInfo, CParamInfo, float, float> wrapper(&owner, &CShaded::GetFlex,
                                                                                      &CShaded::SetFlex);
    wrapper.SetValue(0.1);
    EXPECT_EQ(owner.m_Flex, 0.1F);
    EXPECT_EQ(wrapper.GetValue(), static_cast<double>(0.1F));
    // 0.1 has no exact binary form, and the nearest float, widened, is about 0.10000000149. Code
    // that compares a read with the double it wrote must allow for this.
    EXPECT_NE(wrapper.GetValue(), 0.1);
    // Beyond the float range the largest float of the sign is kept rather than an undefined value.
    wrapper.SetValue(1e300);
    EXPECT_EQ(owner.m_Flex, std::numeric_limits<float>::max());
    wrapper.SetValue(-INFINITY);
    // Infinity is a value float can represent, so it passes through as it is; the limit applies to
    // finite numbers too large for a float, such as 1e300 above.
    EXPECT_EQ(owner.m_Flex, -INFINITY);
}

// An owner of a size property that records every size handed to its setter.
struct CSized
{
    // The size is returned by value, so changing the width of the result does not touch the owner.
    // A member write has to read the struct, replace one part and hand the whole back to SetSize.
    Morvane::Core::C2DSize GetSize() const { return m_Size; }
    void SetSize(const Morvane::Core::C2DSize& size)
    {
        m_Size = size;
        m_Written.push_back(size);
    }

    Morvane::Core::C2DSize m_Size{50, 30};
    std::vector<Morvane::Core::C2DSize> m_Written;
};

TEST(CaptureValueWrapper, SubStructWritesHandBackTheValueAsReadWithOnlyTheMemberReplaced)
{
    using Morvane::Core::C2DSize;
    using Width = Morvane::DataModel::TCaptureValueSubStructWrapper<CSized, IConstParamInfo, CParamInfo, C2DSize,
                                                                     int, int>;
    using ConstHeight =
        Morvane::DataModel::TConstCaptureValueSubStructWrapper<CSized, IConstParamInfo, CParamInfo, C2DSize, int>;
    CSized owner;
    Width width(&owner, &CSized::GetSize, &CSized::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth);
    ConstHeight height(&owner, &CSized::GetSize, &C2DSize::GetHeight);
    EXPECT_EQ(width.GetValue(), 50.0);
    EXPECT_EQ(height.GetValue(), 30.0);

    CFunctionCommand listener(nullptr);
    width.GetValueChangedEvent().Connect(&listener);
    // The owner changes behind the wrapper's back. The write of 80.7 must combine the width 80
    // with the current height 35; a struct remembered from construction would bring back the old
    // 30.
    owner.m_Size = C2DSize(60, 35);
    width.SetValue(80.7);
    EXPECT_EQ(owner.m_Written, std::vector<C2DSize>{C2DSize(80, 35)});
    EXPECT_EQ(height.GetValue(), 35.0);
    EXPECT_EQ(listener.GetRunCount(), 1);

    // Without an owner, or without the struct setter, nothing is written; the own event still fires.
    Width orphan(nullptr, &CSized::GetSize, &CSized::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth);
    orphan.GetInfo().SetMax(100.0);
    orphan.GetInfo().SetDefault(12.0);
    EXPECT_EQ(orphan.GetValue(), 12.0);
    // Reading would still work here, since the struct getter is present; it is the write that has
    // no way back to the owner.
    Width noSetter(&owner, &CSized::GetSize, nullptr, &C2DSize::GetWidth, &C2DSize::SetWidth);
    noSetter.GetValueChangedEvent().Connect(&listener);
    noSetter.SetValue(5.0);
    // The single entry is the earlier write of 80 by 35, so neither the wrapper without an owner
    // nor the one without a setter added a size.
    EXPECT_EQ(owner.m_Written.size(), 1u);
    EXPECT_EQ(listener.GetRunCount(), 2);
    noSetter.GetValueChangedEvent().DisconnectAll(&listener);
    width.GetValueChangedEvent().DisconnectAll(&listener);
}

// A plain value whose getter is an override of the interface's virtual GetValue.
template <class T>
class CPlainValue : public virtual TIConstValue<T>
{
public:
    explicit CPlainValue(T value) : m_Value(value) {}
    Morvane::Core::IEventProvider& GetValueChangedEvent() const override { return m_Event; }
    T GetValue() const override { return m_Value; }

    T m_Value;
    // Mutable because the const accessor hands out a non-const reference, through which listeners
    // connect.
    mutable CEventProvider m_Event;
};

TEST(CaptureValueWrapper, EngineValuesReadThroughTheInterfacesVirtualGetter)
{
    CPlainValue<double> sampleRate(48000.0);
    CPlainValue<int> busses(2);
    // The owner type is the interface, not the class that implements it. A pointer to a virtual
    // member still dispatches on the object, so the call ends in the override.
    TConstCaptureValueWrapper<TIConstValue<double>, IConstParamInfo, CParamInfo, double> rate(
        &sampleRate, &TIConstValue<double>::GetValue, &sampleRate.GetValueChangedEvent());
    TConstCaptureValueWrapper<TIConstValue<int>, IConstParamInfo, CParamInfo, int> count(
        &busses, &TIConstValue<int>::GetValue, &busses.GetValueChangedEvent());
    EXPECT_EQ(rate.GetValue(), 48000.0);
    EXPECT_EQ(count.GetValue(), 2.0);
    EXPECT_EQ(&rate.GetValueChangedEvent(), &sampleRate.m_Event);
    EXPECT_FALSE(rate.IsCaptured());
}

// The "paused" switch over each kind of timer proxy: a write pauses the proxy, which then delivers
// nothing until it is resumed.
template <class Proxy, class Owner, class Source>
struct TPauseCase
{
    using WrapperType = TCaptureValueWrapper<Owner, IConstParamInfo, CParamInfo, bool, bool>;

    // The order of the members below matters: the proxy takes pointers to the source and the
    // timer, and the wrapper takes one to the proxy. Construction follows declaration order and
    // destruction reverses it, so nothing outlives what it points to.
    TPauseCase() : m_Proxy(&m_Source, &m_Timer), m_Wrapper(&m_Proxy, &Owner::IsPaused, &Owner::SetPaused) {}

    Source m_Source;
    CManualTimerProvider m_Timer;
    Proxy m_Proxy;
    WrapperType m_Wrapper;
};

namespace Model = Morvane::DataModel;
namespace Obj = Morvane::DataModel::Objects;
using Morvane::Math::IBinaryFunction;
using Morvane::Math::IFunction;

template <class T, class IConstInfo>
using TObjectProxy = TConstCaptureObjectTimerProxy<T, IConstInfo>;
template <class IConstInfo, class Info>
using TFactory = ProxyTest::TCountingFactory<IConstInfo, Info>;

using ConstParamCase =
    TPauseCase<Obj::CConstCaptureParamTimerProxy, Obj::CConstCaptureParamTimerProxy, Obj::CCaptureParam>;
using ParamCase = TPauseCase<Obj::CCaptureParamTimerProxy, Obj::CCaptureParamTimerProxy, Obj::CCaptureParam>;
using StringCase = TPauseCase<Model::TCaptureObjectTimerProxy<const char*, Obj::IConstStringInfo>,
                              TObjectProxy<const char*, Obj::IConstStringInfo>,
                              TFactory<Obj::IConstStringInfo, Obj::CStringInfo>>;
using CurveCase = TPauseCase<TObjectProxy<const IFunction&, Obj::IConstCurveInfo>,
                             TObjectProxy<const IFunction&, Obj::IConstCurveInfo>,
                             TFactory<Obj::IConstCurveInfo, Obj::CCurveInfo>>;
using SurfaceCase = TPauseCase<TObjectProxy<const IBinaryFunction&, Obj::IConstSurfaceInfo>,
                               TObjectProxy<const IBinaryFunction&, Obj::IConstSurfaceInfo>,
                               TFactory<Obj::IConstSurfaceInfo, Obj::CSurfaceInfo>>;
using CustomPropertyCase = TPauseCase<
    Model::TCaptureObjectTimerProxy<const Obj::IDynamicPropertyValue&, Obj::IConstCustomPropertyInfo>,
    TObjectProxy<const Obj::IDynamicPropertyValue&, Obj::IConstCustomPropertyInfo>,
    TFactory<Obj::IConstCustomPropertyInfo, Obj::CCustomPropertyInfo>>;

// The fixture is empty because each test body builds its own case from the type parameter; the
// class exists to be instantiated once per listed type.
template <class Case>
class PauseSwitchTest : public ::testing::Test
{
};

using PauseCases =
    ::testing::Types<ConstParamCase, ParamCase, StringCase, CurveCase, SurfaceCase, CustomPropertyCase>;
TYPED_TEST_SUITE(PauseSwitchTest, PauseCases);

TYPED_TEST(PauseSwitchTest, WritingTheSwitchPausesAndResumesTheProxy)
{
    TypeParam c;
    ProxyTest::CEventRecorder recorder(c.m_Proxy);
    CFunctionCommand switchListener(nullptr);
    c.m_Wrapper.GetValueChangedEvent().Connect(&switchListener);

    c.m_Wrapper.SetValue(1.0);
    EXPECT_TRUE(c.m_Proxy.IsPaused());
    EXPECT_EQ(c.m_Wrapper.GetValue(), 1.0);
    // This event belongs to the switch and fires at the write, without a tick. It is separate from
    // the proxy's events, which the recorder collects.
    EXPECT_EQ(switchListener.GetRunCount(), 1);
    // The source changes while the proxy is paused, and the tick that follows must pass without an
    // event.
    c.m_Source.BeginCapture();
    c.m_Timer.TickAll();
    EXPECT_TRUE(recorder.Take().empty());

    c.m_Wrapper.SetValue(0.0);
    EXPECT_FALSE(c.m_Proxy.IsPaused());
    EXPECT_EQ(c.m_Wrapper.GetValue(), 0.0);
    c.m_Timer.TickAll();
    // The begin that happened during the pause arrives at the first tick after resuming; it is
    // delayed, not lost.
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"begin"});
    c.m_Wrapper.GetValueChangedEvent().DisconnectAll(&switchListener);
}


// An interface with one virtual property of each kind a wrapper forms over, and an owner that
// implements it, counting its getter and setter calls; the wrappers hold the interface's members, so
// every call has to reach the owner's overrides.
class IShape
{
public:
    virtual ~IShape() = default;
    virtual bool IsShown() const = 0;
    virtual void SetShown(bool shown) = 0;
    virtual int GetCount() const = 0;
    virtual void SetCount(int count) = 0;
    virtual EShade GetShade() const = 0;
    virtual void SetShade(EShade shade) = 0;
    virtual float GetFlex() const = 0;
    virtual void SetFlex(float flex) = 0;
    virtual double GetLevel() const = 0;
    virtual void SetLevel(double level) = 0;
    virtual const char* GetTitle() const = 0;
    virtual void SetTitle(const char* title) = 0;
    virtual Morvane::Core::C2DSize GetSize() const = 0;
    virtual void SetSize(const Morvane::Core::C2DSize& size) = 0;
    virtual Morvane::Core::C2DPoint GetPosition() const = 0;
    virtual void SetPosition(const Morvane::Core::C2DPoint& position) = 0;
    virtual Morvane::Core::C2DVector GetOffset() const = 0;
    virtual void SetOffset(const Morvane::Core::C2DVector& offset) = 0;
};

// Every accessor goes through Got or Set, so the two counters cover all the properties together. A
// test can tell from them whether the wrapper called the owner, and how often, without knowing
// which property it used.
class CShape : public IShape
{
public:
    bool IsShown() const override { return Got(m_Shown); }
    void SetShown(bool shown) override { Set(m_Shown, shown); }
    int GetCount() const override { return Got(m_Count); }
    void SetCount(int count) override { Set(m_Count, count); }
    EShade GetShade() const override { return Got(m_Shade); }
    void SetShade(EShade shade) override { Set(m_Shade, shade); }
    float GetFlex() const override { return Got(m_Flex); }
    void SetFlex(float flex) override { Set(m_Flex, flex); }
    double GetLevel() const override { return Got(m_Level); }
    void SetLevel(double level) override { Set(m_Level, level); }
    const char* GetTitle() const override { return Got(m_Title); }
    void SetTitle(const char* title) override { Set(m_Title, title); }
    Morvane::Core::C2DSize GetSize() const override { return Got(m_Size); }
    void SetSize(const Morvane::Core::C2DSize& size) override { Set(m_Size, size); }
    Morvane::Core::C2DPoint GetPosition() const override { return Got(m_Position); }
    void SetPosition(const Morvane::Core::C2DPoint& position) override { Set(m_Position, position); }
    Morvane::Core::C2DVector GetOffset() const override { return Got(m_Offset); }
    void SetOffset(const Morvane::Core::C2DVector& offset) override { Set(m_Offset, offset); }

    bool m_Shown = true;
    int m_Count = 7;
    EShade m_Shade = EShade::kLight;
    float m_Flex = 0.5F;
    double m_Level = -3.5;
    const char* m_Title = "title";
    Morvane::Core::C2DSize m_Size{50, 30};
    Morvane::Core::C2DPoint m_Position{4, 9};
    Morvane::Core::C2DVector m_Offset{-2, 6};
    // Mutable so that the const getters can count their calls.
    mutable int m_Gets = 0;
    int m_Sets = 0;

private:
    template <class T>
    T Got(const T& value) const
    {
        ++m_Gets;
        return value;
    }
    // T is deduced from both arguments and must come out the same, so a field and its setter's
    // parameter cannot differ in type. Any conversion a test observes thus happened in the wrapper
    // and not in this class.
    template <class T>
    void Set(T& field, const T& value)
    {
        field = value;
        ++m_Sets;
    }
};

namespace Core = Morvane::Core;
using ParamObject = Morvane::DataModel::TICaptureObject<double, IConstParamInfo>;
using ConstParamObject = Morvane::DataModel::TIConstCaptureObject<double, IConstParamInfo>;
// TSet follows T unless given; the enumeration case passes int to select the conversion used for
// writing.
template <class T, class TSet = T>
using TShapeWrapper = TCaptureValueWrapper<IShape, IConstParamInfo, CParamInfo, T, TSet>;
template <class T>
using TConstShapeWrapper = TConstCaptureValueWrapper<IShape, IConstParamInfo, CParamInfo, T>;
template <class Struct>
using TShapeMember =
    Morvane::DataModel::TCaptureValueSubStructWrapper<IShape, IConstParamInfo, CParamInfo, Struct, int, int>;
template <class Struct>
using TConstShapeMember =
    Morvane::DataModel::TConstCaptureValueSubStructWrapper<IShape, IConstParamInfo, CParamInfo, Struct, int>;

// One form over the shape: how to make it for an owner (or none), the value it reads from a fresh
// shape, a value to write and what the shape holds then (read back through the same wrapper); the
// read-only forms have no write.
// The embedded information, which every wrapper lets its creator configure.
CParamInfo& InfoOf(ConstParamObject& wrapper)
{
    // Through the read-only interface the information comes back const. The cast to a reference
    // throws if it is of another class, and removing const is defined because the wrappers holding
    // it are not const objects.
    return const_cast<CParamInfo&>(dynamic_cast<const CParamInfo&>(wrapper.GetInfo()));
}

struct SFormCase
{
    const char* m_Form;
    // The function returns a new object that the caller owns; a null argument yields the form
    // without an owner.
    std::function<ConstParamObject*(IShape*)> m_Make;
    double m_Read;
    // NaN marks a form as read-only, so a case that writes NaN cannot be expressed in this table.
    double m_Written = NAN;
    double m_ReadAfterWrite = NAN;
    // Set for the struct members, where a write must leave the other half alone; an empty function
    // skips the check.
    std::function<bool(const CShape&)> m_OthersUntouched = nullptr;
};

TEST(CaptureValueWrapper, EveryFormReadsAndWritesTheOwnersVirtualAccessorsWithItsConversion)
{
    using Core::C2DPoint;
    using Core::C2DSize;
    using Core::C2DVector;
    // The last number of a writable case is the value read back, not the one written. Writing -1.5
    // to the enumeration truncates to -1, which reads as 4294967295, and writing -0.0 to the bool
    // stores false, which reads as 0.0.
    const SFormCase cases[] = {
        {"bool", [](IShape* o) { return new TShapeWrapper<bool>(o, &IShape::IsShown, &IShape::SetShown); }, 1.0,
         -0.0, 0.0},
        {"bool from 0.5", [](IShape* o) { return new TShapeWrapper<bool>(o, &IShape::IsShown, &IShape::SetShown); },
         1.0, 0.5, 1.0},
        {"int", [](IShape* o) { return new TShapeWrapper<int>(o, &IShape::GetCount, &IShape::SetCount); }, 7.0,
         -2.9, -2.0},
        {"int beyond the maximum",
         [](IShape* o) { return new TShapeWrapper<int>(o, &IShape::GetCount, &IShape::SetCount); }, 7.0, 1000.9,
         1000.0},
        {"enumeration stored as int",
         [](IShape* o) { return new TShapeWrapper<EShade, int>(o, &IShape::GetShade, &IShape::SetShade); }, 1.0,
         2.9, 2.0},
        {"enumeration below zero reads unsigned",
         [](IShape* o) { return new TShapeWrapper<EShade, int>(o, &IShape::GetShade, &IShape::SetShade); }, 1.0,
         -1.5, 4294967295.0},
        {"float", [](IShape* o) { return new TShapeWrapper<float>(o, &IShape::GetFlex, &IShape::SetFlex); }, 0.5,
         0.1, static_cast<double>(0.1F)},
        {"double", [](IShape* o) { return new TShapeWrapper<double>(o, &IShape::GetLevel, &IShape::SetLevel); },
         -3.5, 0.1, 0.1},
        {"size width",
         [](IShape* o)
         { return new TShapeMember<C2DSize>(o, &IShape::GetSize, &IShape::SetSize, &C2DSize::GetWidth,
                                            &C2DSize::SetWidth); },
         50.0, 80.7, 80.0, [](const CShape& s) { return s.m_Size.GetHeight() == 30; }},
        {"point y",
         [](IShape* o)
         { return new TShapeMember<C2DPoint>(o, &IShape::GetPosition, &IShape::SetPosition, &C2DPoint::GetY,
                                             &C2DPoint::SetY); },
         9.0, -1.2, -1.0, [](const CShape& s) { return s.m_Position.GetX() == 4; }},
        {"vector dx",
         [](IShape* o)
         { return new TShapeMember<C2DVector>(o, &IShape::GetOffset, &IShape::SetOffset, &C2DVector::GetDx,
                                              &C2DVector::SetDx); },
         -2.0, 3.0, 3.0, [](const CShape& s) { return s.m_Offset.GetDy() == 6; }},
        {"read-only bool", [](IShape* o) { return new TConstShapeWrapper<bool>(o, &IShape::IsShown); }, 1.0},
        {"read-only enumeration", [](IShape* o) { return new TConstShapeWrapper<EShade>(o, &IShape::GetShade); },
         1.0},
        {"read-only size height",
         [](IShape* o) { return new TConstShapeMember<C2DSize>(o, &IShape::GetSize, &C2DSize::GetHeight); }, 30.0},
        {"read-only point x",
         [](IShape* o) { return new TConstShapeMember<C2DPoint>(o, &IShape::GetPosition, &C2DPoint::GetX); }, 4.0},
        {"read-only vector dy",
         [](IShape* o) { return new TConstShapeMember<C2DVector>(o, &IShape::GetOffset, &C2DVector::GetDy); },
         6.0},
    };
    for (const SFormCase& c : cases)
    {
        SCOPED_TRACE(c.m_Form);
        CShape shape;
        std::unique_ptr<ConstParamObject> wrapper(c.m_Make(&shape));
        // Nothing is cached: each read asks the owner again.
        EXPECT_EQ(wrapper->GetValue(), c.m_Read);
        EXPECT_EQ(wrapper->GetValue(), c.m_Read);
        // Two reads must make exactly two getter calls: a cached value would give one, and a
        // struct form that fetched its struct twice per read would give more.
        EXPECT_EQ(shape.m_Gets, 2);

        // Without an owner: the information's default, whatever the property type.
        std::unique_ptr<ConstParamObject> orphan(c.m_Make(nullptr));
        CParamInfo& orphanInfo = InfoOf(*orphan);
        orphanInfo.SetMax(10.0);
        orphanInfo.SetDefault(6.0);
        EXPECT_EQ(orphan->GetValue(), 6.0);

        // The cast gives null for the read-only forms, and the next check ties that to the NaN
        // marker, so a form that gained or lost its write interface by mistake is caught.
        auto* writable = dynamic_cast<ParamObject*>(wrapper.get());
        EXPECT_EQ(writable != nullptr, !std::isnan(c.m_Written));
        if (writable == nullptr)
        {
            continue;
        }
        // Each interface is there once: reached through any base, it is the one object.
        EXPECT_EQ(static_cast<Core::TIConstValue<double>*>(writable),
                  static_cast<Core::TIConstValue<double>*>(wrapper.get()));
        EXPECT_EQ(static_cast<Core::IConstCapture*>(writable), static_cast<Core::IConstCapture*>(wrapper.get()));

        // The information's range limits nothing, the same value written twice notifies twice.
        CFunctionCommand listener(nullptr);
        writable->GetValueChangedEvent().Connect(&listener);
        // With the maximum at 1.0, the case that writes 1000.9 still has to store 1000.
        InfoOf(*writable).SetMax(1.0);
        writable->SetValue(c.m_Written);
        writable->SetValue(c.m_Written);
        EXPECT_EQ(listener.GetRunCount(), 2);
        // The getter count is not checked after the writes, since a struct form also reads the
        // struct before it replaces a member.
        EXPECT_EQ(shape.m_Sets, 2);
        EXPECT_EQ(writable->GetValue(), c.m_ReadAfterWrite);
        if (c.m_OthersUntouched)
        {
            // For the width this confirms that the height is still 30 after 80 was written twice.
            EXPECT_TRUE(c.m_OthersUntouched(shape));
        }
        writable->GetValueChangedEvent().DisconnectAll(&listener);

        // Without an owner a write reaches nothing and still notifies.
        auto* orphanWritable = dynamic_cast<ParamObject*>(orphan.get());
        // The cast cannot have given null here: the same function made both wrappers, and the
        // read-only forms have already left the loop.
        orphanWritable->GetValueChangedEvent().Connect(&listener);
        orphanWritable->SetValue(c.m_Written);
        // The listener is the one used above, so its total goes from 2 to 3.
        EXPECT_EQ(listener.GetRunCount(), 3);
        orphanWritable->GetValueChangedEvent().DisconnectAll(&listener);
    }
}

TEST(CaptureValueWrapper, SubStructFormsLackingAnAccessorAnswerTheDefaultAndStillNotify)
{
    using Core::C2DSize;
    CShape shape;
    TShapeMember<C2DSize> noStructGetter(&shape, nullptr, nullptr, &C2DSize::GetWidth, &C2DSize::SetWidth);
    // The struct can be read and written back here, but nothing can replace its width.
    TShapeMember<C2DSize> noMemberSetter(&shape, &IShape::GetSize, &IShape::SetSize, &C2DSize::GetWidth, nullptr);
    TConstShapeMember<C2DSize> noMemberGetter(&shape, &IShape::GetSize, nullptr);
    // One loop can configure all three because each form, writable or not, embeds the same
    // information class.
    for (CParamInfo* info : {&noStructGetter.GetInfo(), &noMemberSetter.GetInfo(), &noMemberGetter.GetInfo()})
    {
        info->SetMax(100.0);
        info->SetDefault(12.0);
    }
    EXPECT_EQ(noStructGetter.GetValue(), 12.0);
    EXPECT_EQ(noMemberGetter.GetValue(), 12.0);
    // A read needs the struct getter and the member getter, and both are present, so the missing
    // setter does not bring in the default.
    EXPECT_EQ(noMemberSetter.GetValue(), 50.0);

    CFunctionCommand listener(nullptr);
    noStructGetter.GetValueChangedEvent().Connect(&listener);
    noMemberSetter.GetValueChangedEvent().Connect(&listener);
    noStructGetter.SetValue(5.0);
    noMemberSetter.SetValue(5.0);
    // A wrapper without a member setter must not hand the unchanged size back through SetSize,
    // which would count as a call here.
    EXPECT_EQ(shape.m_Sets, 0);
    EXPECT_EQ(listener.GetRunCount(), 2);
    noStructGetter.GetValueChangedEvent().DisconnectAll(&listener);
    noMemberSetter.GetValueChangedEvent().DisconnectAll(&listener);
}

TEST(CaptureValueWrapper, TheStringFormHandsPointersThroughAndDefaultsToTheEmptyText)
{
    using Morvane::DataModel::Objects::CStringInfo;
    using Morvane::DataModel::Objects::IConstStringInfo;
    using Title = TCaptureValueWrapper<IShape, IConstStringInfo, CStringInfo, const char*, const char*>;
    CShape shape;
    Title title(&shape, &IShape::GetTitle, &IShape::SetTitle);
    EXPECT_EQ(title.GetValue(), shape.m_Title);
    // The shape keeps the bare pointer, so the array has to live as long as the title may be read.
    static const char kWritten[] = "written";
    title.SetValue(kWritten);
    // The address reaches the setter unchanged; any copying of text is left to the owner.
    EXPECT_EQ(shape.m_Title, kWritten);
    EXPECT_EQ(title.GetValue(), kWritten);

    Title orphan(nullptr, &IShape::GetTitle, &IShape::SetTitle);
    // With no default set, the answer is an empty text and not a null pointer, so a reader without
    // an owner still gets a valid string. The assertion ends the test here if that fails.
    ASSERT_NE(orphan.GetValue(), nullptr);
    EXPECT_STREQ(orphan.GetValue(), "");
    orphan.GetInfo().SetDefault("No Name");
    EXPECT_STREQ(orphan.GetValue(), "No Name");
    CFunctionCommand listener(nullptr);
    orphan.GetValueChangedEvent().Connect(&listener);
    orphan.SetValue(kWritten);
    EXPECT_EQ(listener.GetRunCount(), 1);
    orphan.GetValueChangedEvent().DisconnectAll(&listener);
}

} // namespace
