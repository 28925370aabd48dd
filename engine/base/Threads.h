#pragma once
// Whether this build can start threads. The browser build without shared memory cannot: its
// workers' jobs are then done by the thread that needs their result, when it needs it.
namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

}  // namespace eng
