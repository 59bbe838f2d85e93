#pragma once

// A native widget for the open commands' tests: it records the creation and the ordering calls it
// gets, and answers creations as told, without making a view.

#include "GUI/WidgetTestSupport.h"

#include <string>
#include <vector>

namespace Morvane::Tests
{

class CRecordingOpenWidget : public CTestWidget
{
public:
    using Log = std::vector<std::string>;

    CRecordingOpenWidget(Log& log, std::string name) : m_Journal(log), m_Name(std::move(name)) {}

    bool Create(GUI::ILightWidget* parent) override { return Record("light", parent); }
    bool Create(GUI::IWidget* parent) override { return Record("native", parent); }
    bool Create(GUI::IWindow* window) override { return Record("window", window); }
    void PlaceAbove(GUI::IWidget* other) override
    {
        const auto* named = dynamic_cast<CRecordingOpenWidget*>(other);
        m_Journal.push_back(m_Name + " above " + (named != nullptr ? named->m_Name : "?"));
    }
    void SendToBack() override { m_Journal.push_back(m_Name + " to back"); }

    bool m_Answer = true;
    const void* m_Parent = nullptr;

private:
    bool Record(const char* kind, const void* parent)
    {
        m_Parent = parent;
        m_Journal.push_back(m_Name + " in " + kind);
        return m_Answer;
    }

    Log& m_Journal;
    std::string m_Name;
};

} // namespace Morvane::Tests
