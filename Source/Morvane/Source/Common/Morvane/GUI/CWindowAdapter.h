#pragma once

// A framework window over a foreign NSWindow (the host's window, a wrapper over a Carbon window):
// the window's class is changed to a run-time subclass of its own class that adds no instance
// variable (an object cannot grow by a class change), so that its callbacks reach the adapter,
// which they find through a process-wide map keyed by the window. The adapter lives as long as the
// window stays adopted: it deletes itself when the window closes or is deallocated, and the image's
// unload list detaches and deletes every adapter still alive. The map is guarded by its own lock;
// everything else runs on the GUI thread.

#include "Morvane/Core/ICommand.h"
#include "Morvane/GUI/CWindowBase.h"
#include "Morvane/GUI/IObjectAdapter.h"

namespace Morvane::GUI
{

class CWindowAdapter : public CWindowBase, public virtual IObjectAdapter, public virtual Core::ICommand
{
public:
    // Null for nil; the window's framework window when it has one; otherwise a new adapter over
    // it, owned by the image's unload list.
    static IWindow* FromWindow(void* window);
    // The adapter the map holds for the window, or null.
    static CWindowAdapter* Find(void* window);
    // Detaches and deletes every live adapter, as the image's unload does.
    static void DetachAll();

    // Removes itself from the unload list and lets go of a window it still holds.
    ~CWindowAdapter() override;

    // The window gets its own class back and leaves the map; the adapter forgets it.
    void Detach() override;
    void Execute() override { Detach(); }

protected:
    // The callbacks without the null-window marker: the foreign object has no room for it.
    MvPlatform::Class CreateNativeClass(MvPlatform::Class superclass, const char* name) override;
    void OnNativeDealloc(IEvent& event) override;

private:
    explicit CWindowAdapter(void* window);
};

} // namespace Morvane::GUI
