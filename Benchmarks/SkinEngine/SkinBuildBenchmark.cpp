#include "Morvane/SkinEngine/CGUISkinWidget.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Foundation/Foundation.h"
#include "Platform/World/World.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

// What building a large skin costs: a skin of n TEXT widgets, each at a position of its own, is
// loaded into a skin widget, which then makes its view in a window and draws once. Each iteration
// counts one skin; the time per widget stays flat while building is linear in the widgets. The
// largest skins take seconds each, so every size runs once.

namespace
{

using namespace MvPlatform;

std::string WriteTextSkin(int count)
{
    char folder[] = "/tmp/mv-skin-build-XXXXXX";
    if (mkdtemp(folder) == nullptr)
    {
        return {};
    }
    const std::string path = std::string(folder) + "/skin.xml";
    std::ofstream file(path);
    file << "<SKIN background_color=\"#202020\" text_color=\"#E0E0E0\">\n<LAYER_STACK width=\"800\" "
            "height=\"600\">\n";
    for (int index = 0; index < count; ++index)
    {
        // Spread over the window and beyond, as a skin of many pages would be.
        file << "<TEXT value=\"Label " << index << "\" h_position=\"" << (index % 10) * 80
             << "\" v_position=\"" << (index / 10) * 16 << "\" width=\"80\" height=\"16\"/>\n";
    }
    file << "</LAYER_STACK>\n</SKIN>\n";
    return path;
}

void BuildTextSkin(benchmark::State& state)
{
    World::SetRealTime(false);
    const int count = static_cast<int>(state.range(0));
    const std::string path = WriteTextSkin(count);
    if (path.empty())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state)
    {
        // The window and the skin widget are made and taken down outside the measured time.
        state.PauseTiming();
        NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
        NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 100, 800, 600), NSTitledWindowMask, 2, NO);
        window->setReleasedWhenClosed(NO);
        window->orderFront(nil);
        auto widget = std::make_unique<Morvane::AppEngine::CGUISkinWidget>(nullptr);
        state.ResumeTiming();
        if (!widget->LoadSkinIntoWidget(path.c_str(), 1.0) ||
            !widget->CreateNativeInView(window->contentView()))
        {
            state.SkipWithError("the skin did not load");
        }
        World::Display();
        state.PauseTiming();
        widget.reset();
        window->close();
        window->release();
        pool->drain();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BuildTextSkin)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
