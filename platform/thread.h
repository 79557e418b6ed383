// Kernel thread services in place of the Win32 thread calls.
//
// A thread is created running, with at least the OS's minimum stack.
// Priorities use the Win32 scale (0 normal, 1 above normal, 2 highest,
// negative below normal) and are applied best-effort: raising a priority
// needs privileges on Linux, and a refusal is never a failure.
#pragma once
#include <cstdint>

struct PLATFORM_THREAD;  // opaque handle

using PLATFORM_THREAD_ENTRY = uint32_t (*)(void* parameter);

// Creates a running thread; stores its id in *out_id. Null on failure.
PLATFORM_THREAD* Platform_CreateThread(PLATFORM_THREAD_ENTRY entry, void* parameter,
                                       uint64_t stack_size, uint32_t* out_id);
// Waits without limit for the thread to end; 1 on success.
int Platform_JoinThread(PLATFORM_THREAD* thread, uint32_t* exit_code);
// Releases the handle; a thread not yet joined is joined first.
void Platform_CloseThread(PLATFORM_THREAD* thread);
// Priority boost has no Linux counterpart: the call is kept and does nothing.
void Platform_SetThreadPriorityBoost(PLATFORM_THREAD* thread, int boost_on);

// Names the calling thread for debuggers and `top`; the OS keeps at most
// 15 bytes, so the name is cut there (the caller keeps the whole name).
void Platform_SetCurrentThreadName(const char* name);
void Platform_SetCurrentThreadPriority(int priority);
int Platform_GetCurrentThreadPriority();
uint32_t Platform_GetCurrentThreadId();

// Sleeps for the given milliseconds; 0 only yields.
void Platform_Sleep(uint32_t milliseconds);
void Platform_SleepMicroseconds(uint64_t microseconds);
void Platform_Yield();

// The smallest stack a thread can be created with.
uint64_t Platform_MinimumStackSize();

// The ideal processor of a thread: 1 when the processor exists and the
// process may use it, 0 otherwise. It stays a preference: the thread's
// affinity is not narrowed (see the definition). The id is a
// Platform_GetCurrentThreadId value.
int Platform_SetThreadProcessor(uint32_t thread_id, int32_t processor);
// Narrows the calling thread's affinity to the one processor, for workers
// that are meant to stay there: 1 when the processor exists and the process
// may use it (the thread then runs only there), 0 otherwise (the affinity
// stays as it was).
int Platform_PinCurrentThread(int32_t processor);
