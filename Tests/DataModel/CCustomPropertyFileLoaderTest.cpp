/*
 * Checks a loader that fills a custom property from a file by asking the property's metadata for a
 * value loader named after the file extension, then for a general one. Fake metadata, fake loaders
 * and the initializer write into one shared log, so the tests can compare the exact order of
 * requests, loads and deletions. Live counters show whether loaders and values were deleted.
 */
#include "Morvane/DataModel/CCustomPropertyFileLoader.h"

#include "ModelValueTestDoubles.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/IDynamicPropertyValueLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace Morvane;
using namespace ModelValueTest;
using DataModel::Objects::CCaptureCustomProperty;
using DataModel::Objects::IDynamicPropertyValue;

namespace
{

// Logs "load <path>" and, with a command, runs it on the value it returns: a number value, or none
// when m_Number is negative.
class CFakeValueLoader : public DataModel::Objects::IDynamicPropertyValueLoader
{
public:
    // Must be back at zero after each load and at TearDown, which proves that whoever received a
    // loader from the metadata deleted it.
    static inline int s_Alive = 0;

    CFakeValueLoader(int number, std::vector<std::string>* log) : m_Number(number), m_Log(log) { ++s_Alive; }
    ~CFakeValueLoader() override { --s_Alive; }

    IDynamicPropertyValue* Load(const char* path,
                                Core::TIArgCommand<IDynamicPropertyValue*>* onCreate) override
    {
        m_Log->push_back(std::string("load ") + path + (onCreate != nullptr ? " with command" : ""));
        if (m_Number < 0)
        {
            return nullptr;
        }
        auto* value = new CNumberValue(m_Number);
        if (onCreate != nullptr)
        {
            // Runs before the value is returned, so the caller receives it already prepared.
            onCreate->Execute(value);
        }
        return value;
    }

private:
    int m_Number;
    // Borrowed from the fixture, which must outlive the loader.
    std::vector<std::string>* m_Log;
};

// Metadata that only hands out value loaders, by name, and logs every request.
class CLoaderMetadata : public Runtime::IClonableNamedObjectsFactory
{
public:
    explicit CLoaderMetadata(std::vector<std::string>* log) : m_Log(log) {}

    void* Create(const char* name, const char* interfaceId, System::IThreadInvoker*) const override
    {
        // Logged before the lookup, so a name that is not found shows up too.
        m_Log->push_back(std::string("ask ") + name);
        const auto found = m_Loaders.find(name);
        if (found == m_Loaders.end() ||
            std::strcmp(interfaceId,
                        Runtime::TypeIds::DataModel::Objects::IDynamicPropertyValueLoader::GUID) != 0)
        {
            return nullptr;
        }
        // The pointer becomes the interface type before it turns into void*. The receiver can then
        // cast the void* back to that interface; a void* made from the concrete class would not be
        // sure to hold the same address.
        DataModel::Objects::IDynamicPropertyValueLoader* loader = new CFakeValueLoader(found->second, m_Log);
        return loader;
    }
    bool Destroy(void*, const char*) const override { return false; }
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override { return nullptr; }
    IClonableNamedObjectsFactory* Clone() const override { return new CLoaderMetadata(*this); }

    std::map<std::string, int> m_Loaders;

private:
    std::vector<std::string>* m_Log;
};

class CustomPropertyFileLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Property.GetInfo().SetName("prop");
        // The metadata is a member of the fixture, so it is passed as not owned; the property is
        // declared after it and goes first.
        m_Property.GetInfo().SetMetadata(&m_Metadata, false);
        m_Property.SetValue(CNumberValue(1));
    }
    void TearDown() override { EXPECT_EQ(CFakeValueLoader::s_Alive, 0); }

    int Number() const
    {
        return static_cast<const CNumberValue*>(m_Property.GetValue().GetInterface(kNumberValueId))->m_Number;
    }

    std::vector<std::string> m_Log;
    CLoaderMetadata m_Metadata{&m_Log};
    CCaptureCustomProperty m_Property;
};

} // namespace

TEST_F(CustomPropertyFileLoaderTest, LoaderIsPickedByTheLowerCasedExtensionThenAny)
{
    struct Case
    {
        const char* name;
        std::map<std::string, int> loaders;
        bool loaded;
        // The property's number afterwards; 1 when nothing was loaded.
        int number;
        std::vector<std::string> log;
    };
    // The general loader is asked for only when the named one is missing. A loader that exists but
    // returns no value ends the search, as the last case shows, and the path reaches the loader
    // with its case unchanged.
    const Case cases[] = {
        {"by extension",
         {{"xyz_file_loader", 5}, {"ANY_file_loader", 6}},
         true,
         5,
         {"ask xyz_file_loader", "load a/b.XYZ"}},
        {"any",
         {{"ANY_file_loader", 6}},
         true,
         6,
         {"ask xyz_file_loader", "ask ANY_file_loader", "load a/b.XYZ"}},
        {"none", {}, false, 1, {"ask xyz_file_loader", "ask ANY_file_loader"}},
        {"no value", {{"xyz_file_loader", -1}}, false, 1, {"ask xyz_file_loader", "load a/b.XYZ"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Log.clear();
        m_Metadata.m_Loaders = c.loaders;
        // Resets the number, so that 1 afterwards means this case loaded nothing.
        m_Property.SetValue(CNumberValue(1));
        CCustomPropertyFileLoader loader(&m_Property, nullptr);

        EXPECT_EQ(loader.Load("a/b.XYZ"), c.loaded);
        EXPECT_EQ(m_Log, c.log);
        EXPECT_EQ(Number(), c.number);
        EXPECT_EQ(CFakeValueLoader::s_Alive, 0);
    }
}

TEST_F(CustomPropertyFileLoaderTest, PathWithoutExtensionFailsWithoutAskingTheMetadata)
{
    m_Metadata.m_Loaders = {{"ANY_file_loader", 6}};
    CCustomPropertyFileLoader loader(&m_Property, nullptr);
    // A missing dot, a dot with nothing after it and an empty path all count as no extension, so
    // even the available general loader is not tried.
    for (const char* path : {"a/b", "a/b.", ""})
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(loader.Load(path));
    }
    EXPECT_FALSE(loader.Load(nullptr));
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(Number(), 1);
}

TEST_F(CustomPropertyFileLoaderTest, PropertyWithoutMetadataFailsAtOnce)
{
    m_Property.GetInfo().SetMetadata(nullptr);
    CCustomPropertyFileLoader loader(&m_Property, nullptr);
    EXPECT_FALSE(loader.Load("a/b.xyz"));
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(CustomPropertyFileLoaderTest, InitializerIsConnectedBeforeTheLoadAndHandedToTheLoader)
{
    m_Metadata.m_Loaders = {{"xyz_file_loader", 5}};
    // Taken after SetUp, so it includes the value the property already holds.
    const int liveBefore = CNumberValue::s_Counts.m_Live;
    {
        // The loader deletes the initializer, hence the inner scope: "deleted" has to be logged
        // before the log is compared.
        CCustomPropertyFileLoader loader(&m_Property, new CLogInitializer(&m_Log));
        EXPECT_TRUE(loader.Load("b.xyz"));
    }
    EXPECT_EQ(m_Log,
              (std::vector<std::string>{"ask xyz_file_loader", "connect prop", "load b.xyz with command",
                                        std::string("execute ") + kNumberValueId, "deleted"}));
    EXPECT_EQ(Number(), 5);
    EXPECT_TRUE(
        static_cast<const CNumberValue*>(m_Property.GetValue().GetInterface(kNumberValueId))->m_Prepared);
    // The loaded value went to the property as a clone and was deleted: the count is that of before.
    EXPECT_EQ(CNumberValue::s_Counts.m_Live, liveBefore);
}
