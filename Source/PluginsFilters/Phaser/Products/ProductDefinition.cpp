// The product hooks of the phaser deliverables. Both builds compile this file; each finds its own
// ProductValues.h (the filter, the names, the type code and the class identifier) first on its
// include path.

#include "ProductValues.h"

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"
#include "Morvane/Audio/PluginHost/PluginHostActionFactories.h"
#include "Morvane/DataModel/CPackageInfo.h"

#include <new>

namespace Morvane::Audio::Plugin
{

namespace
{

constexpr const char* kMakerName = "Quendrix Audio";
constexpr const char* kPackageName = "Quendrix's Phaser 3";
constexpr const char* kVersion = "3.3";
constexpr const char* kCopyright = "Copyright (c) Quendrix Audio";
constexpr const char* kBundleIdPrefix = "com.quendrixaudio";
constexpr double kOutputRefreshRate = 50.0;

// The two singletons live in static storage: built by InitProductStatics when the image loads,
// before any hook can be called, and destroyed when it unloads (or the process exits).
alignas(DSP::CFilterProductInfo) unsigned char productInfoStorage[sizeof(DSP::CFilterProductInfo)];
alignas(CPackageInfo) unsigned char packageInfoStorage[sizeof(CPackageInfo)];
DSP::CFilterProductInfo* productInfo = nullptr;
CPackageInfo* packageInfo = nullptr;

void DestroyProductInfo()
{
    productInfo->~CFilterProductInfo();
    productInfo = nullptr;
}

void DestroyPackageInfo()
{
    packageInfo->~CPackageInfo();
    packageInfo = nullptr;
}

// Runs a destruction when the image unloads. Registered as a static object, the destruction belongs
// to this image, as the image's other static destructors do; an atexit handler may be run only at
// process exit (ThreadSanitizer does so), after the image and the handler are unmapped.
class CDestroyAtUnload
{
public:
    explicit CDestroyAtUnload(void (*destroy)()) : m_Destroy(destroy) {}
    CDestroyAtUnload(const CDestroyAtUnload&) = delete;
    CDestroyAtUnload& operator=(const CDestroyAtUnload&) = delete;
    ~CDestroyAtUnload() { m_Destroy(); }

private:
    void (*m_Destroy)();
};

void InitProductStatics()
{
    productInfo = new (productInfoStorage)
        DSP::CFilterProductInfo(kMakerName, PhaserProduct::kProductName, kVersion, kCopyright, "",
                                DSP::FilterCategory::kModulation, PhaserProduct::kShortName);
    static const CDestroyAtUnload productInfoDestruction(&DestroyProductInfo);
    packageInfo =
        new (packageInfoStorage) CPackageInfo(kMakerName, kPackageName, PhaserProduct::kVariantName);
    static const CDestroyAtUnload packageInfoDestruction(&DestroyPackageInfo);
}

// Runs InitProductStatics from the image's static initialisation.
const struct CProductStaticsInitializer
{
    CProductStaticsInitializer() { InitProductStatics(); }
} productStaticsInitializer;

} // namespace

DSP::IFilter* CreateProductFilter()
{
    return new PhaserProduct::Filter();
}

IPluginGUI* CreateProductGUI()
{
    // The product adds no custom part of its own to the skin editor.
    ICustomPluginGUI* custom = nullptr;
    return CreateEditorObject(custom);
}

const DSP::IConstFilterProductInfo& GetProductInfo()
{
    return *productInfo;
}

const IPackageInfo& GetPackageInfo()
{
    return *packageInfo;
}

bool CanCreatePluginInstance()
{
    return true;
}

bool GetExtraEffectTypeFlag()
{
    return false;
}

std::uint32_t GetPluginTypeCode()
{
    return PhaserProduct::kPluginTypeCode;
}

double GetProductOutputRefreshRate()
{
    return kOutputRefreshRate;
}

void GetProductConfiguration(AudioPluginConfiguration& configuration)
{
    configuration = AudioPluginConfiguration();
    configuration.hostFlag9 = true;
    configuration.numericEffectTypeIds = true;
}

std::uint32_t GetManufacturerCode()
{
    return FourCharCode("qdxt");
}

std::uint32_t GetManufacturerSignature()
{
    return FourCharCode("Qdxa");
}

const char* GetBundleIdPrefix()
{
    return kBundleIdPrefix;
}

void GetProductClassId(ProductClassId& classId)
{
    classId = PhaserProduct::kClassId;
}

void ExtendModelFactory(AppEngine::CSkinModelFactory*, const char*) {}

void RegisterProductActionFactories()
{
    // The skins may host other plug-ins and capture them.
    PluginHost::RegisterPluginHostActionFactories();
}

} // namespace Morvane::Audio::Plugin
