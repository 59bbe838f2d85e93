#pragma once

// System libraries that keep memory until the process ends, which LeakSanitizer would report as leaks of
// every test that reaches them:
// - fontconfig and FreeType keep their caches of fonts and patterns once fonts have been matched;
// - cairo 1.16 never frees the callback records of an observer surface, which the Quartz bridge's copy
//   and shadow surfaces are;
// - Mesa's software GL (libOSMesa, its dispatch libglapi and the LLVM it compiles shaders with) keeps
//   per-process caches of its screen, compiled code and dispatch tables.
// Included by one source of each test program that needs them, so that they hold however the tests are run.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n"
           "leak:cairo_surface_observer_add_flush_callback\n"
           "leak:libOSMesa.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n";
}
