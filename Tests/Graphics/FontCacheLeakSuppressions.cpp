// fontconfig and FreeType keep their caches of fonts and patterns until the process ends, once cairo's
// family selection has used them; LeakSanitizer would report those as leaks of every text test. Given
// here, compiled into this test program, they hold however the tests are run. cairo 1.16 also never
// frees the callback records of an observer surface, which the Quartz bridge's copy and shadow
// surfaces are.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n"
           "leak:cairo_surface_observer_add_flush_callback\n";
}
