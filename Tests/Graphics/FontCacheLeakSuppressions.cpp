// fontconfig and FreeType keep their caches of fonts and patterns until the process ends, once cairo's
// family selection has used them; LeakSanitizer would report those as leaks of every text test. Given
// here, compiled into this test program, they hold however the tests are run.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n";
}
