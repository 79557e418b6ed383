// The single-instance lock, in place of a named mutex: an exclusive record
// lock (fcntl) on a file "<name>.lock" in $XDG_RUNTIME_DIR (else
// $XDG_CONFIG_HOME, else ~/.config), whose folders are made when missing.
// A second instance asks the lock itself who holds it and asks that process
// to raise its window (SIGUSR1, see platform/signals.h); the process id the
// holder writes into the file is for people only, since it outlives the
// holder. The lock ends with the process, however it ends.
#pragma once
#include <cstdint>

enum PLATFORM_INSTANCE_LOCK_RESULT : int32_t {
  PLATFORM_INSTANCE_LOCK_ERROR = -1,   // the lock file cannot be made; see the error text
  PLATFORM_INSTANCE_LOCK_HELD_ELSEWHERE = 0,
  PLATFORM_INSTANCE_LOCK_ACQUIRED = 1,
};

// Installs the raise handler first, so that the holder always answers.
int32_t PlatformInstanceLock_Acquire(const char* name);
// Releases and closes the lock; nothing when not held.
void PlatformInstanceLock_Release();
int32_t PlatformInstanceLock_IsHeld();
// The process that holds the lock now, as the lock reports it (this
// process when it holds it); 0 when nobody does or the lock does not say.
int32_t PlatformInstanceLock_GetHolder(const char* name);
// Asks the holder to raise its window; 1 when the request was delivered.
// Only a process that holds the lock while it is signalled is signalled.
int PlatformInstanceLock_SignalHolder(const char* name);
const char* PlatformInstanceLock_GetError();
// The lock file's path for name (for messages and tests).
int PlatformInstanceLock_GetPath(const char* name, char* path, uint32_t capacity);
