#pragma once

// fontconfig and FreeType keep their caches of fonts and patterns until the process ends, once fonts
// have been matched; LeakSanitizer would report those as leaks of every text test. Included by one
// source of each test program that matches fonts, so that they hold however the tests are run.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n";
}
