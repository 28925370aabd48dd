#pragma once
// Whether this build can start threads. The browser build without shared memory cannot: its
// workers' jobs are then done by the thread that needs their result, when it needs it.
namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

// The browser build's threads come from a pool of web workers started with the program; a thread
// beyond it would start only after the main thread returns to the browser. Elsewhere: no limit.
#if defined(TD_WEB_THREAD_POOL)
constexpr int kThreadPoolSize = TD_WEB_THREAD_POOL;
#else
constexpr int kThreadPoolSize = 0;
#endif

}  // namespace eng
