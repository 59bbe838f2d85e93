#pragma once

// A widget over a foreign NSView (one that Cocoa or a hosted plug-in made): the view's class is
// changed to a run-time subclass of its own class that adds no instance variable, so that its
// callbacks reach the adapter, which they find through a process-wide map keyed by the view. The
// adapter lives as long as the view stays adopted: it deletes itself when the view is deallocated,
// and the image's unload list detaches and deletes every adapter still alive. The map is guarded by
// its own lock; everything else runs on the GUI thread.

#include "Morvane/Core/ICommand.h"
#include "Morvane/GUI/CWidgetBase.h"
#include "Morvane/GUI/IObjectAdapter.h"

namespace Morvane::GUI
{

class CWidgetAdapter : public CWidgetBase, public virtual IObjectAdapter, public virtual Core::ICommand
{
public:
    // Null for nil; the view's framework widget when it has one; otherwise a new adapter over it,
    // owned by the image's unload list.
    static IWidget* FromView(void* view);
    // The adapter the map holds for the view, or null.
    static CWidgetAdapter* Find(void* view);
    // Detaches and deletes every live adapter, as the image's unload does.
    static void DetachAll();

    // Removes itself from the unload list and lets go of a view it still holds.
    ~CWidgetAdapter() override;

    // The view gets its own class back and leaves the map; the adapter forgets it.
    void Detach() override;
    // The unload list's command: Detach.
    void Execute() override { Detach(); }
    void ReservedOperationB() override {}
    void SetDrawingMode(int) override {}

protected:
    void OnNativeDealloc(IEvent& event) override;

private:
    explicit CWidgetAdapter(void* view);
};

} // namespace Morvane::GUI
