// cairo 1.16 never frees the callback records of an observer surface when the surface goes, and the
// Quartz bridge's copy and shadow surfaces are observers with one flush callback each. Given here,
// compiled into this test program, the suppression holds however the tests are run.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:cairo_surface_observer_add_flush_callback\n";
}
