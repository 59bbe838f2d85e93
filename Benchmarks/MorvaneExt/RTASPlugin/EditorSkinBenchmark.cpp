#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"
#include "Platform/RTASHost/CPlugInLibrary.h"
#include "Platform/RTASKit/RTASHostInterface.h"
#include "Platform/World/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// What opening the editor costs: a new instance of the stereo deliverable loads its factory skin (the
// skin file, its images and the widgets bound to the parameters) when the host asks for the editor's
// size, and draws it once into the host's window. Each iteration counts one editor.

namespace
{

using namespace MvPlatform;

void LoadAndDrawTheDefaultSkin(benchmark::State& state)
{
    World::SetRealTime(false);
    std::string error;
    std::unique_ptr<CPlugInLibrary> library = CPlugInLibrary::Open(MV_PHASER_STEREO_LIBRARY, error);
    if (library == nullptr)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
        std::unique_ptr<CHostInstance> instance = library->CreateInstance(0);
        if (instance == nullptr || (*instance)->Initialize(48000, 512) != kRTASNoError)
        {
            state.SkipWithError("no instance");
            pool->drain();
            break;
        }
        Rect size{0, 0, 0, 0};
        (*instance)->GetEditorSize(&size);
        const Rect bounds{100, 100, static_cast<short>(100 + size.bottom), static_cast<short>(100 + size.right)};
        WindowRef window = nullptr;
        CreateNewWindow(kDocumentWindowClass, 0, &bounds, &window);
        (*instance)->AttachEditorWindow(GetWindowPort(window));
        ShowWindow(window);
        World::Display();
        (*instance)->AttachEditorWindow(nullptr);
        ReleaseWindow(window);
        instance.reset();
        pool->drain();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(LoadAndDrawTheDefaultSkin)->Unit(benchmark::kMillisecond);

} // namespace
