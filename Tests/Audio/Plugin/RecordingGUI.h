/*
 * Stands in for a plug-in editor in tests. Opening, closing, zooming and showing each append a
 * short text to one vector, so a test can compare the calls and their order in a single check. The
 * other methods answer with fixed values or own event providers, or do nothing, and leave no trace
 * in the vector.
 */
#pragma once

#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Support/EmptyPluginGUIExtras.h"
#include "Morvane/Core/CEventProvider.h"

#include <string>
#include <vector>

namespace Morvane::Tests
{

// An editor object that records the calls it receives and counts its deletions.
class CRecordingGUI : public Morvane::Tests::CEmptyPluginGUIExtras
{
public:
    explicit CRecordingGUI(int* deletions = nullptr) : m_Deletions(deletions) {}
    ~CRecordingGUI() override
    {
        // The counter belongs to the caller and must outlive this object. Null means that nobody
        // counts.
        if (m_Deletions != nullptr)
        {
            ++*m_Deletions;
        }
    }

    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
    void Connect(const Audio::Plugin::IPluginGUIConnections*) override {}
    bool Open(void* parent) override
    {
        // The parent is only compared with null. The call is logged before the result is returned,
        // so a refused opening shows up too.
        m_Calls.push_back(parent != nullptr ? "open view" : "open");
        return m_OpenResult;
    }
    void Close() override { m_Calls.push_back("close"); }
    bool SetZoomFactor(double factor) override
    {
        // Logged as a whole percentage with the fraction cut off: 1.5 gives "zoom 150".
        m_Calls.push_back("zoom " + std::to_string(static_cast<int>(factor * 100)));
        return true;
    }
    void Show(bool visible) override { m_Calls.push_back(visible ? "show" : "hide"); }
    Core::C2DSize GetSize() const override { return Core::C2DSize(320, 200); }
    Core::IEventProvider& GetStateChangedEvent() override { return m_StateChanged; }
    void BeginStateLoad() override {}
    void EndStateLoad() override {}
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChanged; }
    double GetWindowOpacity() const override { return 1.0; }
    Core::IEventProvider& GetWindowOpacityChangedEvent() override { return m_OpacityChanged; }
    void SetBounds(int, int, int, int) override {}
    void* GetNativeView() const override { return nullptr; }
    Core::IEventProvider& GetOpenedEvent() override { return m_OpenedEvent; }
    Core::CEventProvider m_OpenedEvent;

    int* m_Deletions;
    // Set this to false before Open to play an editor that fails to open.
    bool m_OpenResult = true;
    std::vector<std::string> m_Calls;
    Core::CEventProvider m_StateChanged;
    Core::CEventProvider m_SizeChanged;
    Core::CEventProvider m_OpacityChanged;
};

} // namespace Morvane::Tests
