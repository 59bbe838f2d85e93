#include "Morvane/Audio/Plugin/ProductDefinition.h"
#include "Fakes/ProductHooks/ProductHooksTable.h"
#include "Morvane/Audio/Plugin/AudioPluginCreationInfo.h"
#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace Morvane::Audio::Plugin;
using Morvane::Audio::DSP::IFilter;

namespace
{

// The nine switches in field order.
std::vector<int> Fields(const AudioPluginConfiguration& c)
{
    return {c.saveState,          c.undoHistorySize,      c.skinChoiceEnabled, c.hostFlag9,
            c.hostFlag10,         c.numericEffectTypeIds, c.hostFlag12,        c.customPropertiesOnIdle,
            c.programChangeOnIdle};
}

TEST(AudioPluginCreationInfoTest, RecordsStartAtTheirDefaults)
{
    EXPECT_EQ(Fields(AudioPluginConfiguration()), (std::vector<int>{1, 128, 1, 0, 1, 0, 0, 0, 0}));

    AudioPluginCreationInfo info;
    EXPECT_EQ(info.filter, nullptr);
    EXPECT_EQ(info.editor, nullptr);
    EXPECT_EQ(info.defaultOutputRefreshRate, 50.0);
    EXPECT_EQ(info.productInfo, nullptr);
    EXPECT_EQ(info.packageInfo, nullptr);
    EXPECT_EQ(Fields(info.configuration), Fields(AudioPluginConfiguration()));
    EXPECT_EQ(info.extendModelFactory, nullptr);
}

TEST(AudioPluginCreationInfoTest, FourCharacterCodesPutTheFirstCharacterHighest)
{
    EXPECT_EQ(FourCharCode("0f7e"), 0x30663765u);
    EXPECT_EQ(FourCharCode("822x"), 0x38323278u);
    EXPECT_EQ(FourCharCode("qdxt"), 0x71647874u);
    EXPECT_EQ(FourCharCode("Qdxa"), 0x51647861u);
}

// A library opened for the test and closed at its end.
class CLibrary
{
public:
    explicit CLibrary(const char* path) : m_Handle(dlopen(path, RTLD_NOW | RTLD_LOCAL))
    {
        EXPECT_NE(m_Handle, nullptr) << path << ": " << dlerror();
    }
    ~CLibrary() { Close(); }
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;

    void* Symbol(const char* name) const { return m_Handle != nullptr ? dlsym(m_Handle, name) : nullptr; }
    bool Close()
    {
        bool closed = m_Handle == nullptr || dlclose(m_Handle) == 0;
        m_Handle = nullptr;
        return closed;
    }

private:
    void* m_Handle;
};

struct BuildCase
{
    const char* hooksModule;
    const char* filterType; // mangled class name
    int channels;
    const char* productName;
    const char* shortName;
    const char* variantName;
    std::uint32_t typeCode;
};

const BuildCase kBuilds[] = {
    {MV_PHASER_STEREO_HOOKS, "N14PluginsFilters13CStereoPhaserE", 2, "Quendrix's Phaser 3 (Stereo)",
     "QX Phaser 3 (Stereo)", "Stereo", 0x30663765},
    {MV_PHASER_MONO_HOOKS, "N14PluginsFilters7CPhaserE", 1, "Quendrix's Phaser 3 (Mono)",
     "QX Phaser 3 (Mono)", "Mono", 0x38323278},
};

const MvProductHooks* HooksOf(const CLibrary& library)
{
    using Getter = const MvProductHooks* (*)();
    auto getter = reinterpret_cast<Getter>(library.Symbol(MV_PRODUCT_HOOKS_SYMBOL));
    return getter != nullptr ? getter() : nullptr;
}

class ProductHooksTest : public testing::TestWithParam<BuildCase>
{
};

TEST_P(ProductHooksTest, EveryHookAnswersTheBuildsValue)
{
    const BuildCase& build = GetParam();
    CLibrary library(build.hooksModule);
    const MvProductHooks* hooks = HooksOf(library);
    ASSERT_NE(hooks, nullptr);

    std::unique_ptr<IFilter> filter(hooks->CreateProductFilter());
    ASSERT_NE(filter, nullptr);
    const IFilter& madeFilter = *filter;
    EXPECT_STREQ(typeid(madeFilter).name(), build.filterType);
    EXPECT_EQ(filter->GetProcessInfo().GetInputs().GetCount(), build.channels);
    EXPECT_EQ(filter->GetProcessInfo().GetOutputs().GetCount(), build.channels);
    std::unique_ptr<IFilter> second(hooks->CreateProductFilter());
    EXPECT_NE(second.get(), filter.get()) << "each call makes a new filter";
    std::unique_ptr<IPluginGUI> editor(hooks->CreateProductGUI());
    ASSERT_NE(editor, nullptr);
    const IPluginGUI& madeEditor = *editor;
    EXPECT_STREQ(typeid(madeEditor).name(), "N7Morvane5Audio6Plugin19CAudioPluginSkinGUIE")
        << "the skin editor";

    const auto& product = hooks->GetProductInfo();
    EXPECT_STREQ(product.GetMaker(), "Quendrix Audio");
    EXPECT_STREQ(product.GetName(), build.productName);
    EXPECT_STREQ(product.GetVersion(), "3.3");
    EXPECT_STREQ(product.GetComment(), "");
    EXPECT_EQ(product.GetCategory(), 10);
    EXPECT_STREQ(product.GetShortName(), build.shortName);
    EXPECT_NE(product.GetCopyright()[0], '\0');

    const auto& package = hooks->GetPackageInfo();
    EXPECT_STREQ(package.GetMakerName(), "Quendrix Audio");
    EXPECT_STREQ(package.GetPackageName(), "Quendrix's Phaser 3");
    EXPECT_STREQ(package.GetVariantName(), build.variantName);
    EXPECT_EQ(&hooks->GetProductInfo(), &product) << "the same singleton on every call";
    EXPECT_EQ(&hooks->GetPackageInfo(), &package);

    EXPECT_EQ(hooks->GetPluginTypeCode(), build.typeCode);
    EXPECT_EQ(hooks->GetManufacturerCode(), 0x71647874u);
    EXPECT_EQ(hooks->GetManufacturerSignature(), 0x51647861u);
    EXPECT_EQ(hooks->GetProductOutputRefreshRate(), 50.0);
    EXPECT_TRUE(hooks->CanCreatePluginInstance());
    EXPECT_FALSE(hooks->GetExtraEffectTypeFlag());
    EXPECT_NE(hooks->GetBundleIdPrefix()[0], '\0');
    hooks->ExtendModelFactory(nullptr, "model.model");

    AudioPluginConfiguration configuration;
    configuration.undoHistorySize = 7;
    configuration.hostFlag12 = true;
    hooks->GetProductConfiguration(configuration);
    EXPECT_EQ(Fields(configuration), (std::vector<int>{1, 128, 1, 1, 1, 1, 0, 0, 0}))
        << "the whole record is written";
}

// The hook lists the hosting layer's action types into the image's own list, once however often it
// runs; the test program's copy of the framework keeps its list apart.
TEST_P(ProductHooksTest, TheActionTypesHookListsEachHostingTypeOnceInTheImage)
{
    CLibrary library(GetParam().hooksModule);
    const MvProductHooks* hooks = HooksOf(library);
    ASSERT_NE(hooks, nullptr);
    const std::size_t ownBefore = GetActionFactoryTypes().size();
    hooks->RegisterProductActionFactories();
    hooks->RegisterProductActionFactories();
    std::vector<std::string> names;
    for (const ActionFactoryType& type : hooks->GetActionFactoryTypes())
    {
        names.emplace_back(type.typeName.GetString());
        EXPECT_NE(type.maker, nullptr);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"load_plugin_action", "capture_plugin_impulse_action"}));
    EXPECT_EQ(GetActionFactoryTypes().size(), ownBefore);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, ProductHooksTest, testing::ValuesIn(kBuilds),
                         [](const testing::TestParamInfo<BuildCase>& info)
                         { return std::string(info.param.variantName); });

TEST(ProductHooksTest, BuildsDifferOnlyInTheirOwnValuesAndKeepSeparateSingletons)
{
    CLibrary stereo(MV_PHASER_STEREO_HOOKS);
    CLibrary mono(MV_PHASER_MONO_HOOKS);
    const MvProductHooks* stereoHooks = HooksOf(stereo);
    const MvProductHooks* monoHooks = HooksOf(mono);
    ASSERT_NE(stereoHooks, nullptr);
    ASSERT_NE(monoHooks, nullptr);

    ProductClassId stereoId{};
    ProductClassId monoId{};
    stereoHooks->GetProductClassId(stereoId);
    monoHooks->GetProductClassId(monoId);
    EXPECT_NE(std::memcmp(stereoId.words, monoId.words, sizeof stereoId.words), 0);
    EXPECT_NE(&stereoHooks->GetProductInfo(), &monoHooks->GetProductInfo());
    EXPECT_STRNE(stereoHooks->GetProductInfo().GetName(), monoHooks->GetProductInfo().GetName());
    EXPECT_STREQ(stereoHooks->GetBundleIdPrefix(), monoHooks->GetBundleIdPrefix());
}

// The dynamic symbols of an ELF shared library: name, binding and whether it is defined there.
struct DynamicSymbol
{
    std::string name;
    unsigned binding;
    bool defined;
    bool hidden;
};

std::vector<DynamicSymbol> ReadDynamicSymbols(const char* path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<char> image(file ? static_cast<size_t>(file.tellg()) : 0);
    file.seekg(0);
    file.read(image.data(), static_cast<std::streamsize>(image.size()));
    std::vector<DynamicSymbol> symbols;
    if (image.size() < sizeof(Elf64_Ehdr))
    {
        ADD_FAILURE() << path << " is not an ELF file";
        return symbols;
    }
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
    for (int index = 0; index < header->e_shnum; ++index)
    {
        if (sections[index].sh_type != SHT_DYNSYM)
        {
            continue;
        }
        const char* names = image.data() + sections[sections[index].sh_link].sh_offset;
        const auto* table = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[index].sh_offset);
        const size_t count = sections[index].sh_size / sizeof(Elf64_Sym);
        for (size_t entry = 1; entry < count; ++entry)
        {
            symbols.push_back({names + table[entry].st_name,
                               static_cast<unsigned>(ELF64_ST_BIND(table[entry].st_info)),
                               table[entry].st_shndx != SHN_UNDEF,
                               ELF64_ST_VISIBILITY(table[entry].st_other) != STV_DEFAULT});
        }
    }
    return symbols;
}

const char* const kDeliverables[] = {MV_PHASER_STEREO_LIBRARY, MV_PHASER_MONO_LIBRARY};

TEST(DeliverableTest, ExportsOnlyTheKitEntryPointsAndNoUniqueSymbol)
{
    const std::set<std::string> allowed{"PI_GetRoutineDescriptor", "NewMachOPlugIn", "CloseMachOPlugIn"};
    for (const char* path : kDeliverables)
    {
        const std::vector<DynamicSymbol> symbols = ReadDynamicSymbols(path);
        EXPECT_FALSE(symbols.empty()) << path << " links the platform libraries dynamically";
        for (const DynamicSymbol& symbol : symbols)
        {
            EXPECT_NE(symbol.binding, static_cast<unsigned>(STB_GNU_UNIQUE))
                << path << ": " << symbol.name << " would merge across images";
            if (symbol.defined && !symbol.hidden && symbol.binding != STB_LOCAL)
            {
                EXPECT_TRUE(allowed.count(symbol.name) == 1) << path << " exports " << symbol.name;
            }
        }
    }
}

TEST(DeliverableTest, BothLoadSideBySideInEitherOrderAndUnload)
{
    for (int first = 0; first < 2; ++first)
    {
        {
            CLibrary one(kDeliverables[first]);
            CLibrary other(kDeliverables[1 - first]);
            EXPECT_TRUE(other.Close());
            EXPECT_TRUE(one.Close());
        }
        for (const char* path : kDeliverables)
        {
            // A library with a unique symbol could never be unloaded.
            void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
            EXPECT_EQ(handle, nullptr) << path << " stayed loaded";
            if (handle != nullptr)
            {
                dlclose(handle);
            }
        }
    }
}

} // namespace
