#pragma once

// The drag source that widgets and the skin layer build on: providers keyed by format name offer
// the data, after-move commands clean up when a drag ends with a move, and the dragging state and
// the current operation are published with change events. Nothing registered with it is owned; the
// owners unregister before destroying. Main thread.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEnable.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/GUI/IDragDrop.h"

#include <cstring>
#include <map>
#include <vector>

namespace Morvane::Core
{
class ICommand;
}

namespace Morvane::GUI
{

// Format names in byte order, as the native pasteboard and stored lists compare them.
struct SFormatNameLess
{
    bool operator()(const Core::CCharString& left, const Core::CCharString& right) const
    {
        return std::strcmp(left, right) < 0;
    }
};

class CDragDropSourceBase : public Core::CEnable, public virtual IDragDropSource
{
public:
    static constexpr int kDefaultAllowedOperations = kDragOperationCopy | kDragOperationMove;

    CDragDropSourceBase() = default;
    CDragDropSourceBase(const CDragDropSourceBase&) = delete;
    CDragDropSourceBase& operator=(const CDragDropSourceBase&) = delete;
    ~CDragDropSourceBase() override = default;

    // Maps each of the provider's formats that no provider serves yet to it; true when it got one.
    bool AddDataProvider(IClipboardDataProvider* provider);
    // Unmaps the formats served by the provider; a format it shared stays unmapped.
    bool RemoveDataProvider(IClipboardDataProvider* provider);
    // Commands run, in the order added, when a drag ends with an allowed move.
    void AddAfterMoveCommand(Core::ICommand* command);
    void RemoveAfterMoveCommand(Core::ICommand* command);
    void SetDragGraphics(Graphics::I2DGraphics* graphics) { m_DragGraphics = graphics; }
    void SetAllowedOperations(int mask) { m_AllowedOperations = mask; }
    int GetAllowedOperations() const { return m_AllowedOperations; }

    bool IsDragging() const { return m_Dragging; }
    Core::IEventProvider& GetDraggingChangedEvent() { return m_DraggingChangedEvent; }
    int GetOperation() const { return m_Operation; }
    Core::IEventProvider& GetOperationChangedEvent() { return m_OperationChangedEvent; }

    bool CanStartDrag(const Core::C2DPoint& point) override;
    Graphics::I2DGraphics* GetDragGraphics() override { return m_DragGraphics; }
    Core::C2DPoint GetDragGraphicsOffset() override { return {0, 0}; }
    Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override;
    bool HasFormat(const char* format) override;
    bool SaveDataForType(System::IClipboard& clipboard, const char* format) const override;
    // Resets the operation and, unless the drag is refused (no allowed operation), enters the
    // dragging state; answers the allowed operations.
    int BeginDrag(IMouseEvent& event) override;
    void SetOperation(int operation) override;
    void EndDrag(int operation) override;

private:
    using ProviderMap = std::map<Core::CCharString, IClipboardDataProvider*, SFormatNameLess>;

    void SetDragging(bool dragging);

    ProviderMap m_Providers;
    std::vector<Core::ICommand*> m_AfterMoveCommands;
    int m_Operation = kDragOperationNone;
    bool m_Dragging = false;
    Core::CEventProvider m_DraggingChangedEvent;
    Core::CEventProvider m_OperationChangedEvent;
    Graphics::I2DGraphics* m_DragGraphics = nullptr;
    int m_AllowedOperations = kDefaultAllowedOperations;
};

} // namespace Morvane::GUI
