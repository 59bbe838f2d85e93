#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TArgCommand.h"

#include "Support/CountingItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Morvane::Core;
using Morvane::Tests::CCountingItem;

namespace
{

class CBase
{
public:
    virtual ~CBase() = default;
    virtual void Run() { m_Log += "base "; }
    void Take(int value) { m_Log += "take" + std::to_string(value) + " "; }
    void Show(int value) const { m_ConstLog += "show" + std::to_string(value) + " "; }
    void Look() const { m_ConstLog += "look "; }
    bool Answer() { return m_Answer; }
    int Twice(int value) { return 2 * value; }

    std::string m_Log;
    mutable std::string m_ConstLog;
    bool m_Answer = true;
};

class CDerived : public CBase
{
public:
    void Run() override { m_Log += "derived "; }
};

class CTaker
{
public:
    void Take(CCountingItem* item) { m_Seen = item; }
    void TakeRef(const CCountingItem& item) { m_Seen = &item; }
    void TakeText(const char* text) { m_Text = text; }

    const CCountingItem* m_Seen = nullptr;
    std::string m_Text;
};

} // namespace

TEST(TCommandTest, BoundVirtualMemberDispatchesOnTheDynamicType)
{
    CDerived object;
    TCommand<CBase> command(&object, &CBase::Run);
    command.Execute();
    TCommand<CBase> copy(command);
    copy.Execute();
    EXPECT_EQ(object.m_Log, "derived derived ");
}

TEST(TCommandTest, EachTemplateCallsItsMemberAndReturnsItsResult)
{
    CBase object;
    TConstCommand<CBase>(&object, &CBase::Look).Execute();
    TConstArgCommand<CBase, int>(&object, &CBase::Show).Execute(7);
    TArgCommand<CBase, int>(&object, &CBase::Take).Execute(3);
    EXPECT_EQ(object.m_ConstLog, "look show7 ");
    EXPECT_EQ(object.m_Log, "take3 ");

    TReturnCommand<CBase, bool> answer(&object, &CBase::Answer);
    EXPECT_TRUE(answer.Execute());
    object.m_Answer = false;
    EXPECT_FALSE(answer.Execute());
    EXPECT_EQ((TArgReturnCommand<CBase, int, int>(&object, &CBase::Twice).Execute(21)), 42);
}

TEST(TCommandTest, NullObjectOrMemberIsANoOp)
{
    CBase object;
    TArgCommand<CBase, int> nullObject(nullptr, &CBase::Take);
    TArgCommand<CBase, int> nullMember(&object, nullptr);
    nullObject.Execute(1);
    nullMember.Execute(2);
    TArgCommandWrapper<TArgCommand<CBase, int>>(nullObject, 3).Execute();
    TArgCommandWrapper<TArgCommand<CBase, int>>(nullMember, 4).Execute();
    TCommand<CBase>(nullptr, &CBase::Run).Execute();
    TCommand<CBase>(&object, nullptr).Execute();
    EXPECT_EQ(object.m_Log, "");

    EXPECT_FALSE((TReturnCommand<CBase, bool>(nullptr, &CBase::Answer).Execute()));
    EXPECT_EQ((TArgReturnCommand<CBase, int, int>(&object, nullptr).Execute(5)), 0);
}

TEST(TCommandTest, WrapperRunsItsCommandWithTheStoredArgument)
{
    CBase object;
    TArgCommandWrapper<TArgCommand<CBase, int>> wrapper(&object, &CBase::Take, 9);
    wrapper.Execute();
    wrapper.Execute();
    EXPECT_EQ(object.m_Log, "take9 take9 ");
}

TEST(TCommandTest, WrapperDeletesItsArgumentOnlyWhenItOwnsIt)
{
    CTaker taker;
    for (bool owned : {false, true})
    {
        CCountingItem::ResetCounts();
        auto* item = new CCountingItem(5);
        {
            TArgCommandWrapper<TArgCommand<CTaker, CCountingItem*>> wrapper(&taker, &CTaker::Take, item,
                                                                            owned);
            TArgCommandWrapper<TArgCommand<CTaker, CCountingItem*>> copy(wrapper);
            copy.Execute();
            EXPECT_EQ(taker.m_Seen, item);
        }
        EXPECT_EQ(CCountingItem::s_Destroyed, owned ? 1 : 0) << "owned " << owned;
        if (!owned)
        {
            delete item;
        }
    }

    CCountingItem::ResetCounts();
    {
        TArgCommandWrapper<TArgCommand<CTaker, const CCountingItem&>> byReference(
            &taker, &CTaker::TakeRef, *new CCountingItem(1), true);
        char* text = new char[3]{'h', 'i', 0};
        TArgCommandWrapper<TArgCommand<CTaker, const char*>> byText(&taker, &CTaker::TakeText, text, true);
        byText.Execute();
        EXPECT_EQ(taker.m_Text, "hi");
    }
    EXPECT_EQ(CCountingItem::s_Destroyed, 1);
}

TEST(TCommandTest, DestroyingACommandLeavesTheBoundObjectAlone)
{
    CCountingItem::ResetCounts();
    CCountingItem object(1);
    CTaker taker;
    {
        auto command = std::make_unique<TArgCommand<CTaker, CCountingItem*>>(&taker, &CTaker::Take);
        auto wrapper = std::make_unique<TArgCommandWrapper<TArgCommand<CTaker, CCountingItem*>>>(
            &taker, &CTaker::Take, &object, false);
        std::unique_ptr<ICommand> asInterface = std::move(wrapper);
    }
    EXPECT_EQ(CCountingItem::s_Destroyed, 0);
}
