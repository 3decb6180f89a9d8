// Fontconfig keeps its caches until the process ends; the real dialogs these tests show
// lay out text and so fill them. LeakSanitizer reads this list in sanitizer builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
