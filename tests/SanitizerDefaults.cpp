// Sanitizer defaults for every test program: Mesa, SDL and fontconfig keep small allocations past exit
// (some inside modules already unloaded, which no suppression can name), so leak checking stays off.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
