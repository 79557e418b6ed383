// The single-instance lock, in place of a named mutex: an exclusive lock on
// a file "<name>.lock" in $XDG_RUNTIME_DIR (else $XDG_CONFIG_HOME, else
// ~/.config). The holder writes its process id into the file so that a
// second instance can ask it to raise its window (SIGUSR1, see
// platform/signals.h). The lock ends with the process, however it ends.
#pragma once
#include <cstdint>

enum PLATFORM_INSTANCE_LOCK_RESULT : int32_t {
  PLATFORM_INSTANCE_LOCK_ERROR = -1,   // the lock file cannot be made; see the error text
  PLATFORM_INSTANCE_LOCK_HELD_ELSEWHERE = 0,
  PLATFORM_INSTANCE_LOCK_ACQUIRED = 1,
};

int32_t PlatformInstanceLock_Acquire(const char* name);
// Releases and closes the lock; nothing when not held.
void PlatformInstanceLock_Release();
int32_t PlatformInstanceLock_IsHeld();
// The holder's process id as written in the lock file, 0 when unknown.
int32_t PlatformInstanceLock_GetHolder(const char* name);
// Asks the holder to raise its window; 1 when the request was delivered.
int PlatformInstanceLock_SignalHolder(const char* name);
const char* PlatformInstanceLock_GetError();
// The lock file's path for name (for messages and tests).
int PlatformInstanceLock_GetPath(const char* name, char* path, uint32_t capacity);
