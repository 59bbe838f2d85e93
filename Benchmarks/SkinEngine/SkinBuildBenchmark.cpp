#include "Morvane/DataModel/ICollection.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/NativeBitmapContext.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/Widget/CGUISkinWidget.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Foundation/Foundation.h"
#include "Platform/World/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

// What building a large skin costs: a skin of n TEXT widgets, each at a position of its own, is
// loaded into a skin widget, which then makes its view in a window and draws once. Each iteration
// counts one skin; the time per widget stays flat while building is linear in the widgets. The
// largest skins take seconds each, so every size runs once.
//
// The same for a COLLECTION whose items are each one control of the product's skin: its own
// parameter, the name, a knob of 64 frames, the value text and a button, side by side in one row. A
// count above the largest one (1024) builds that many items, so the two largest rows cost the same.
//
// And the life of a collection of the product's controls, each with a persistent parameter and widgets
// under identifiers of their own: its build and its teardown are measured apart, both linear in the
// items (the teardown takes every item's objects out of the skin's model again). The same items also
// go and come back while the skin is shown, as when a skin's count parameter changes: all of them
// removed at once, then all of them added at once, into a layout that follows every change.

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

// A new folder holding "knob.png", a strip of 64 knob images; empty when it cannot be made.
std::string MakeFolderWithKnobStrip()
{
    char folder[] = "/tmp/mv-skin-build-XXXXXX";
    if (mkdtemp(folder) == nullptr)
    {
        return {};
    }
    const Morvane::Graphics::CBitmap strip(
        Morvane::Graphics::CreateNativeBitmapContext(Morvane::Core::C2DSize(48, 48 * 64), 32));
    if (!Morvane::Graphics::SaveBitmapToPNGFile(strip, (std::string(folder) + "/knob.png").c_str()))
    {
        return {};
    }
    return folder;
}

std::string WriteCollectionSkin(int count)
{
    const std::string folder = MakeFolderWithKnobStrip();
    if (folder.empty())
    {
        return {};
    }
    const std::string path = folder + "/skin.xml";
    std::ofstream(path)
        << "<SKIN background_color=\"#202020\" text_color=\"#E0E0E0\">\n<ROW spacing=\"4\">\n"
           "<COLLECTION id=\"controls\" count=\""
        << count
        << "\">\n<PARAM id=\"$item_id$.value\" min=\"-20\" max=\"20\" unit=\"dB\" value_format=\"0.1\"/>\n"
           "<COLUMN width=\"104\" h_align=\"center\" spacing=\"4\">\n"
           "<TEXT value=\"Control $item_index$\" font_size=\"11\" width=\"100\" h_align=\"center\"/>\n"
           "<IMAGE_PARAM_KNOB param_id=\"$item_id$.value\" image=\"knob.png\" images_count=\"64\" "
           "positions_count=\"-2\" pixel_range=\"200\"/>\n"
           "<PARAM_TEXT param_id=\"$item_id$.value\" font_size=\"11\" width=\"100\" height=\"14\"/>\n"
           "<INVISIBLE_PARAM_BUTTON param_id=\"$item_id$.value\" width=\"24\" height=\"24\"/>\n"
           "</COLUMN>\n</COLLECTION>\n</ROW>\n</SKIN>\n";
    return path;
}

// An item as the product's skin holds one control: a persistent parameter, its name, a knob with a
// tooltip, its value text and a button, each widget under an identifier of its own.
std::string WriteProductItemsSkin(int count)
{
    const std::string folder = MakeFolderWithKnobStrip();
    if (folder.empty())
    {
        return {};
    }
    const std::string path = folder + "/skin.xml";
    std::ofstream(path)
        << "<SKIN background_color=\"#202020\" text_color=\"#E0E0E0\">\n<COLUMN v_margin=\"12\">\n"
           "<ROW spacing=\"4\" h_align=\"center\">\n<COLLECTION id=\"controls\" persistent=\"true\" count=\""
        << count
        << "\">\n<PARAM id=\"$item_id$.value\" min=\"-20\" max=\"20\" unit=\"dB\" value_format=\"0.1\" "
           "persistent=\"true\"/>\n"
           "<COLUMN width=\"104\" h_align=\"center\" spacing=\"4\">\n"
           "<TEXT id=\"name$item_index$\" value=\"Control $item_index$\" text_color=\"#D9DEE6\" "
           "font_size=\"11\" width=\"100\" h_align=\"center\"/>\n"
           "<IMAGE_PARAM_KNOB id=\"control$item_index$\" param_id=\"$item_id$.value\" image=\"knob.png\" "
           "images_count=\"64\" positions_count=\"-2\" pixel_range=\"200\">"
           "<TOOLTIP text=\"Control $item_index$: a level from -20 to +20 dB\"/></IMAGE_PARAM_KNOB>\n"
           "<PARAM_TEXT id=\"value$item_index$\" param_id=\"$item_id$.value\" text_color=\"#FA9E2E\" "
           "font_size=\"11\" width=\"100\" height=\"14\"/>\n"
           "<INVISIBLE_PARAM_BUTTON id=\"reset$item_index$\" param_id=\"$item_id$.value\" width=\"24\" "
           "height=\"24\"/>\n"
           "</COLUMN>\n</COLLECTION>\n</ROW>\n</COLUMN>\n</SKIN>\n";
    return path;
}

// Which part of a skin's life an iteration measures; the rest runs outside the measured time.
enum class EMeasured
{
    kBuild,
    kTearDown,
};

void BuildSkin(benchmark::State& state, const std::string& path, int count, EMeasured measured = EMeasured::kBuild)
{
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
        if (measured == EMeasured::kBuild)
        {
            state.ResumeTiming();
        }
        if (!widget->LoadSkinIntoWidget(path.c_str(), 1.0) ||
            !widget->CreateNativeInView(window->contentView()))
        {
            state.SkipWithError("the skin did not load");
        }
        World::Display();
        if (measured == EMeasured::kBuild)
        {
            state.PauseTiming();
        }
        else
        {
            state.ResumeTiming();
        }
        widget.reset();
        if (measured == EMeasured::kTearDown)
        {
            state.PauseTiming();
        }
        window->close();
        window->release();
        pool->drain();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    state.SetItemsProcessed(state.iterations() * count);
}

void BuildTextSkin(benchmark::State& state)
{
    World::SetRealTime(false);
    const int count = static_cast<int>(state.range(0));
    BuildSkin(state, WriteTextSkin(count), count);
}

void BuildCollectionSkin(benchmark::State& state)
{
    World::SetRealTime(false);
    const int count = static_cast<int>(state.range(0));
    BuildSkin(state, WriteCollectionSkin(count), count);
}

// Which way an iteration changes the count of the shown skin's collection.
enum class EResize
{
    kRemoveAll,
    kAddAll,
};

void ResizeProductItems(benchmark::State& state, EResize resize)
{
    World::SetRealTime(false);
    const int count = static_cast<int>(state.range(0));
    const std::string path = WriteProductItemsSkin(count);
    if (path.empty())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
        NSMakeRect(100, 100, 800, 600), NSTitledWindowMask, 2, NO);
    window->setReleasedWhenClosed(NO);
    window->orderFront(nil);
    auto widget = std::make_unique<Morvane::AppEngine::CGUISkinWidget>(nullptr);
    Morvane::Runtime::IDynamicObject* object = nullptr;
    if (widget->LoadSkinIntoWidget(path.c_str(), 1.0) && widget->CreateNativeInView(window->contentView()))
    {
        object = widget->GetSkinData().GetModel().GetAllObjects()->Find("controls");
    }
    auto* collection = object != nullptr ? static_cast<Morvane::DataModel::ICollection*>(object->GetInterface(
                                               Morvane::Runtime::TypeIds::DataModel::ICollection::GUID))
                                         : nullptr;
    if (collection == nullptr)
    {
        state.SkipWithError("the skin did not load");
    }
    World::Display();
    for (auto _ : state)
    {
        if (collection == nullptr)
        {
            break;
        }
        // The other change brings the items to where this one starts, outside the measured time.
        state.PauseTiming();
        collection->SetCount(resize == EResize::kRemoveAll ? count : 0);
        World::Display();
        state.ResumeTiming();
        collection->SetCount(resize == EResize::kRemoveAll ? 0 : count);
        World::Display();
    }
    widget.reset();
    window->close();
    window->release();
    pool->drain();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    state.SetItemsProcessed(state.iterations() * count);
}

void RemoveProductItems(benchmark::State& state)
{
    ResizeProductItems(state, EResize::kRemoveAll);
}

void AddProductItems(benchmark::State& state)
{
    ResizeProductItems(state, EResize::kAddAll);
}

void BuildProductItems(benchmark::State& state)
{
    World::SetRealTime(false);
    const int count = static_cast<int>(state.range(0));
    BuildSkin(state, WriteProductItemsSkin(count), count, EMeasured::kBuild);
}

void TearDownProductItems(benchmark::State& state)
{
    World::SetRealTime(false);
    const int count = static_cast<int>(state.range(0));
    BuildSkin(state, WriteProductItemsSkin(count), count, EMeasured::kTearDown);
}

BENCHMARK(BuildTextSkin)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BuildCollectionSkin)
    ->Arg(16)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BuildProductItems)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TearDownProductItems)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RemoveProductItems)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AddProductItems)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
