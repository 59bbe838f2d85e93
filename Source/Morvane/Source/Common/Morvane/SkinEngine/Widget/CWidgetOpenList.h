#pragma once

#include "Morvane/SkinEngine/UI/ISkinWidgetOpenList.h"

#include <list>

namespace Morvane::AppEngine
{

// The open list of one skin: open commands it owns and nested lists it does not, each with whether it
// opened. An entry that opened is not run again until ResetOpenStates; one that failed runs again at
// every check. Open at construction.
class CWidgetOpenList : public virtual ISkinWidgetOpenList
{
public:
    CWidgetOpenList() = default;
    CWidgetOpenList(const CWidgetOpenList&) = delete;
    CWidgetOpenList& operator=(const CWidgetOpenList&) = delete;
    ~CWidgetOpenList() override;

    bool Execute() override;
    void AddOpenCommand(Core::TIReturnCommand<bool>* command) override;
    void AddNestedList(ISkinWidgetOpenList* list) override;
    void RemoveNestedList(ISkinWidgetOpenList* list) override;
    void ResetOpenStates() override;
    bool IsOpen() const override { return m_Open; }
    void SetOpen(bool open) override;

    // Deletes every open command and forgets every entry (a skin that is unloaded).
    void Clear();
    // Runs every entry not opened yet, whatever the open flag (a skin leaving its parent's list while
    // open).
    void OpenPending();

private:
    struct SEntry
    {
        Core::TIReturnCommand<bool>* m_Command = nullptr;
        ISkinWidgetOpenList* m_Nested = nullptr;
        bool m_Opened = false;
    };

    static bool Run(SEntry& entry);

    std::list<SEntry> m_Entries;
    bool m_Open = true;
};

} // namespace Morvane::AppEngine
