/*
 * Exercises a small factory that offers a fixed list of names under one interface identifier. A
 * name and that identifier go into Create, which returns an untyped pointer; the same identifier
 * must accompany the pointer into Destroy, which deletes the object and so lowers the live count.
 * Clones and name iterators hold their own copies of the name list, so a later change to the
 * original does not reach them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Morvane/Runtime/IClonableNamedObjectsFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"

using namespace Morvane::Runtime;

namespace
{

const char kItemInterface[] = "{7E3D9A10-2B4C-4f5e-8A6B-1C2D3E4F5A6B}";

class CNamedItem
{
public:
    explicit CNamedItem(const std::string& name) : m_Name(name) { ++s_Alive; }
    virtual ~CNamedItem() { --s_Alive; }
    std::string m_Name;
    // Shared by the whole process, so a test that reads it sets it to zero first.
    static inline int s_Alive = 0;
};

class CNamesIterator : public Morvane::Containers::IConstValueIterator<const char*>
{
public:
    // The position begins at the end, so Start must be called before reading. m_Names is declared
    // before m_Position and is therefore already filled when its size is taken.
    explicit CNamesIterator(std::vector<std::string> names)
        : m_Names(std::move(names)), m_Position(m_Names.size())
    {
    }
    bool IsEnd() const override { return m_Position >= m_Names.size(); }
    CNamesIterator& Finish() override
    {
        m_Position = m_Names.size();
        return *this;
    }
    CNamesIterator& Start() override
    {
        m_Position = 0;
        return *this;
    }
    CNamesIterator& Next() override
    {
        m_Position += IsEnd() ? 0 : 1;
        return *this;
    }
    // Requires IsEnd to be false. The text belongs to the iterator and must not be used after it
    // is deleted.
    const char* GetCurrent() const override { return m_Names[m_Position].c_str(); }

private:
    std::vector<std::string> m_Names;
    std::size_t m_Position;
};

// Named under its base twice: the conversion to INamedObjectsFactory is only unambiguous because the
// clonable interface derives from it virtually.
class CTestFactory : public IClonableNamedObjectsFactory, public virtual INamedObjectsFactory
{
public:
    explicit CTestFactory(std::vector<std::string> names) : m_Names(std::move(names)) {}

    void* Create(const char* name, const char* interfaceId, Morvane::System::IThreadInvoker*) const override
    {
        if (name == nullptr || !Offers(interfaceId) ||
            std::find(m_Names.begin(), m_Names.end(), name) == m_Names.end())
        {
            return nullptr;
        }
        CNamedItem* item = new CNamedItem(name);
        return item;
    }
    bool Destroy(void* object, const char* interfaceId) const override
    {
        if (!Offers(interfaceId))
        {
            return false;
        }
        // Create converted exactly a CNamedItem pointer to void*, so this cast back is valid. A
        // null object deletes nothing and still yields true.
        delete static_cast<CNamedItem*>(object);
        return true;
    }
    Morvane::Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override
    {
        return new CNamesIterator(m_Names);
    }
    IClonableNamedObjectsFactory* Clone() const override { return new CTestFactory(*this); }

    std::vector<std::string> m_Names;

private:
    // Compares the text, not the address, and letter case counts; a null identifier is refused
    // before strcmp could read it.
    static bool Offers(const char* interfaceId)
    {
        return interfaceId != nullptr && std::strcmp(interfaceId, kItemInterface) == 0;
    }
};

} // namespace

TEST(INamedObjectsFactoryTest, CreatesAndDestroysByNameThroughTheInterface)
{
    CNamedItem::s_Alive = 0;
    CTestFactory concrete({"locked", "persistent"});
    const INamedObjectsFactory& factory = concrete;

    auto* item = static_cast<CNamedItem*>(factory.Create("locked", kItemInterface));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_Name, "locked");
    EXPECT_EQ(factory.Create("unknown", kItemInterface), nullptr);
    EXPECT_EQ(factory.Create("locked", TTypeInfo<IDynamicObject>::GetInstance().GetGUID(), nullptr), nullptr);

    // The refused call leaves the object alive, so the count stays at one and the pointer can
    // still be destroyed with the right identifier.
    EXPECT_FALSE(factory.Destroy(item, TTypeInfo<IDynamicObject>::GetInstance().GetGUID()));
    EXPECT_EQ(CNamedItem::s_Alive, 1);
    EXPECT_TRUE(factory.Destroy(item, kItemInterface));
    EXPECT_EQ(CNamedItem::s_Alive, 0);
}

TEST(INamedObjectsFactoryTest, NamesIteratorAndCloneBelongToTheCaller)
{
    CTestFactory original({"locked", "persistent"});
    std::unique_ptr<IClonableNamedObjectsFactory> clone(original.Clone());
    original.m_Names.push_back("read_only");

    std::unique_ptr<Morvane::Containers::IConstValueIterator<const char*>> names(
        clone->CreateNamesIterator());
    ASSERT_NE(names, nullptr);
    std::vector<std::string> seen;
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        seen.push_back(names->GetCurrent());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"locked", "persistent"}));
    EXPECT_EQ(clone->Create("read_only", kItemInterface), nullptr);

    // The clone is deleted through the base interface's virtual destructor.
    std::unique_ptr<INamedObjectsFactory> asBase(clone.release());
    // The base is virtual, so static_cast could not go back down to CTestFactory; dynamic_cast
    // can.
    EXPECT_NE(dynamic_cast<CTestFactory*>(asBase.get()), &original);
}
