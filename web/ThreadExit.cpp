// The browser's module runs on one thread that lasts as long as the page, so the
// destructors of thread-local objects are never due; the single-threaded WASI C library
// has no __cxa_thread_atexit for the C++ runtime to register them with.
extern "C" int __cxa_thread_atexit(void (*)(void*), void*, void*) { return 0; }
