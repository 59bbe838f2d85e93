#include "Morvane/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/DataModel/GUIWidgets/CScriptCanvasGraphics.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/NativeBitmapContext.h"

#include <benchmark/benchmark.h>

#include <memory>

// What running a skin's scripts costs, through the skin model's script engine as a skin uses it: a
// canvas whose render script draws a meter of eight bars, a script action that calls a function of
// the skin's script section, and a tight loop of plain arithmetic. Each iteration is one run. These
// are the rows to compare for the cost of the run budget: a run registers with the watchdog and
// leaves it again.
//
// And a first recursion 10000 calls deep on a fresh engine (one iteration each): the engine's call
// stack must take it in linear time.

namespace
{

using Morvane::AppEngine::IAppScriptEngine;

constexpr const char* kMeterScript =
    "Mv::Graphics::Context@ c = Mv::Graphics::GetCurrentContext();"
    "for (int i = 0; i < 8; i++) { c.path.Rectangle(i * 6, 20 - i * 2, 5, i * 2 + 1); }"
    "c.source.SetRGB(0.2, 0.8, 0.3); c.FillPath();";

constexpr const char* kSection = "double level = 0; int steps = 0;\n"
                                 "void step(double by) { level = level * 0.9 + by; steps++; }\n"
                                 "int down(int n) { return n == 0 ? 0 : down(n - 1) + 1; }\n";

// One engine with the skin's section and one command, built.
struct CScriptRig
{
    explicit CScriptRig(const char* code, bool drawing = false)
        : m_Engine(Morvane::AppEngineAngelScript::CASAppScriptEngineFactory().Create())
    {
        if (m_Engine == nullptr)
        {
            return;
        }
        if (drawing)
        {
            m_Engine->RegisterGraphicsAPI("Mv::Graphics");
        }
        m_Engine->AddScriptSection("skin.xml", kSection, nullptr, 0);
        m_Command.reset(m_Engine->CreateCommand(code, "", "skin.xml", 0));
        m_Built = m_Engine->BuildScripts(nullptr);
    }
    ~CScriptRig()
    {
        // The engine goes before the commands it made.
        m_Engine.reset();
        m_Command.reset();
    }
    CScriptRig(const CScriptRig&) = delete;
    CScriptRig& operator=(const CScriptRig&) = delete;

    std::unique_ptr<IAppScriptEngine> m_Engine;
    std::unique_ptr<Morvane::Core::ICommand> m_Command;
    bool m_Built = false;
};

void RunCommand(benchmark::State& state, const char* code)
{
    CScriptRig rig(code);
    if (!rig.m_Built)
    {
        state.SkipWithError("the script did not build");
        return;
    }
    for (auto _ : state)
    {
        rig.m_Command->Execute();
    }
    state.SetItemsProcessed(state.iterations());
}

void CanvasScript(benchmark::State& state)
{
    CScriptRig rig(kMeterScript, true);
    if (!rig.m_Built)
    {
        state.SkipWithError("the script did not build");
        return;
    }
    Morvane::DataModel::GUIWidgets::CScriptCanvasGraphics canvas(false, false, 1.0, rig.m_Command.get());
    Morvane::Graphics::CBitmap bitmap(
        Morvane::Graphics::CreateNativeBitmapContext(Morvane::Core::C2DSize(48, 24), 32));
    std::unique_ptr<Morvane::Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(nullptr));
    for (auto _ : state)
    {
        canvas.Draw(*surface);
    }
    canvas.Disconnect();
    state.SetItemsProcessed(state.iterations());
}

void ActionScript(benchmark::State& state)
{
    RunCommand(state, "step(0.5); if (steps > 1000) { steps = 0; }");
}

void ArithmeticLoopScript(benchmark::State& state)
{
    RunCommand(state, "int s = 0; for (int i = 0; i < 10000; i++) { s += i % 7; } level = s;");
}

void FirstDeepRecursion(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto rig = std::make_unique<CScriptRig>("down(9990);");
        if (!rig->m_Built)
        {
            state.SkipWithError("the script did not build");
            return;
        }
        state.ResumeTiming();
        rig->m_Command->Execute();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(CanvasScript);
BENCHMARK(ActionScript);
BENCHMARK(ArithmeticLoopScript);
BENCHMARK(FirstDeepRecursion)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
