#pragma once

#include "Morvane/Audio/DSP/IConstFilterProductInfo.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CObjectInfo.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// Category codes of a filter product. The host wrapper declares a host plug-in category for each, and
// the hosted-plug-in adapters give one for what a hosted plug-in reports.
namespace FilterCategory
{
constexpr int32_t kEffect = 0;
constexpr int32_t kInstrument = 1;
constexpr int32_t kMIDIProcessor = 2;
constexpr int32_t kAnalysis = 3;
constexpr int32_t kDynamics = 4;
constexpr int32_t kEqualiser = 5;
constexpr int32_t kFilter = 6;
constexpr int32_t kDistortion = 7;
constexpr int32_t kDelay = 8;
constexpr int32_t kReverb = 9;
constexpr int32_t kModulation = 10;
constexpr int32_t kUnassigned = 11;
constexpr int32_t kGenerator = 12;
constexpr int32_t kUnknown = 13;
constexpr int32_t kOther = 14;
} // namespace FilterCategory

// Host plug-in category bits of the Pro Tools host interface.
namespace HostPluginCategory
{
constexpr uint32_t kNone = 0;
constexpr uint32_t kEQ = 0x1;
constexpr uint32_t kDynamics = 0x2;
constexpr uint32_t kReverb = 0x8;
constexpr uint32_t kDelay = 0x10;
constexpr uint32_t kModulation = 0x20;
constexpr uint32_t kHarmonic = 0x40;
constexpr uint32_t kSoftwareGenerator = 0x800;
constexpr uint32_t kEffect = 0x2000;
} // namespace HostPluginCategory

// The host category declared for a category code; none for codes outside 0 to 14.
uint32_t GetHostPluginCategory(int32_t category);
// The code of a hosted VST 2 plug-in from its category number; a plug-in flagged as a synthesizer is
// an instrument whatever its number.
int32_t GetCategoryOfVST2Plugin(int32_t vstCategory, bool isSynth);
// The code of a hosted VST 3 plug-in from its category text: the first known prefix wins, so
// "Fx|Analyzer" is analysis and a plain "Fx|..." an effect. A null text is other.
int32_t GetCategoryOfVST3Plugin(const char* categoryText);
// The code of a hosted Audio Unit from its four-character component type.
int32_t GetCategoryOfAudioUnit(uint32_t componentType);

// The product information of a filter: each filter class keeps a static one, the plug-in's product
// hooks build the product's own, and the hosted-plug-in adapters fill one per hosted plug-in. The
// object information holds the product name (its name) and the description (its comment). Setters fire
// the info-changed event, which GetChangedEvent answers, only on a change. Not thread-safe: built once
// and then only read, or used on its owner's thread.
class CFilterProductInfo : public DataModel::CObjectInfo, public virtual IConstFilterProductInfo
{
public:
    // A null text is taken as "".
    CFilterProductInfo(const char* maker, const char* name, const char* version, const char* copyright,
                       const char* description, int32_t category, const char* shortName);
    // Empty texts, then Assign.
    explicit CFilterProductInfo(const IConstFilterProductInfo& other);
    CFilterProductInfo(const CFilterProductInfo& other);
    CFilterProductInfo& operator=(const CFilterProductInfo& other);
    ~CFilterProductInfo() override = default;

    Core::IEventProvider& GetChangedEvent() const override { return m_InfoChangedEvent; }

    const char* GetMaker() const override { return m_Maker.GetString(); }
    // The name when no short name is set.
    const char* GetShortName() const override;
    const char* GetVersion() const override { return m_Version.GetString(); }
    const char* GetCopyright() const override { return m_Copyright.GetString(); }
    int32_t GetCategory() const override { return m_Category; }

    void SetMaker(const char* maker);
    void SetShortName(const char* shortName);
    void SetVersion(const char* version);
    void SetCopyright(const char* copyright);
    void SetCategory(int32_t category);

    // Copies the object information silently, then copyright, maker, short name, version and category
    // through the setters' rule, then fires once more: an assignment always notifies at least once.
    void Assign(const IConstFilterProductInfo& source);

private:
    // Stores the text and fires when it differs from the stored one.
    void SetText(Core::CCharString& stored, const char* text);

    Core::CCharString m_Maker;
    Core::CCharString m_ShortName;
    Core::CCharString m_Version;
    Core::CCharString m_Copyright;
    int32_t m_Category = FilterCategory::kUnknown;
    mutable Core::CEventProvider m_InfoChangedEvent;
};

} // namespace Morvane::Audio::DSP
