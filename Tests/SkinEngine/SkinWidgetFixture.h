#pragma once

// A skin widget on the platform stand-ins, made fresh for each test, with the skin files the test
// writes into the folder root, and a history that counts the undo snapshots it is asked for.

#include "GUI/WidgetTestSupport.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Serialization/IHistoryManager.h"
#include "Morvane/SkinEngine/Widget/CGUISkinWidget.h"
#include "SkinEngine/SkinModelFactoryFixture.h"

#include <fstream>
#include <memory>
#include <string>

namespace Morvane::Tests
{

// Counts the snapshots it is asked for, and notes them in a shared log.
class CCountingHistory : public Serialization::IHistoryManager
{
public:
    explicit CCountingHistory(Log& log) : m_Log(log) {}
    bool CanRedo() const override { return false; }
    bool CanUndo() const override { return m_Snapshots > 0; }
    void Redo() override {}
    void Undo() override {}
    void RecordUndoSnapshot() override
    {
        ++m_Snapshots;
        m_Log.push_back("snapshot");
    }
    void UpdateCurrentSnapshot() override {}
    void ClearHistory() override {}
    bool IsRestoring() const override { return m_Restoring; }
    Core::CEventProvider& GetRedoStateChangedEvent() override { return m_Event; }
    Core::CEventProvider& GetUndoStateChangedEvent() override { return m_Event; }

    int m_Snapshots = 0;
    bool m_Restoring = false;

private:
    Log& m_Log;
    Core::CEventProvider m_Event;
};

class SkinWidgetTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // The process-wide default font is made once, before any test counts what it leaves alive.
        Graphics::GetDefaultFontDescription();
        WidgetTest::SetUp();
        m_Widget = std::make_unique<AppEngine::CGUISkinWidget>(nullptr);
    }

    void TearDown() override
    {
        m_Widget.reset();
        WidgetTest::TearDown();
    }

    // Writes the file under the folder root and answers its path.
    std::string WriteSkin(const std::string& name, const std::string& text)
    {
        const std::string path = FolderRoot() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    AppEngine::CSkinModel& Model() { return m_Widget->GetSkinData().GetSkinModel(); }
    ModelDynamicObjects::Param* Param(const char* id)
    {
        return SkinModelFactoryTest::WritableParam(Model(), id);
    }
    // -1 when there is no such parameter.
    double Value(const char* id)
    {
        auto* param = Param(id);
        return param != nullptr ? param->GetValue() : -1;
    }

    std::unique_ptr<AppEngine::CGUISkinWidget> m_Widget;
};

} // namespace Morvane::Tests
