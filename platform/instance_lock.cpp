#include "platform/instance_lock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/file_paths.h"
#include "platform/signals.h"

namespace instance_lock_local {

// A process-associated record lock, not flock: only these tell F_GETLK who
// holds them. Any close of the file in the holder drops such a lock, so the
// holder never opens the file a second time.
int fd = -1;
char error[600] = "";

struct flock WholeFile(short type) {
  struct flock lock;
  std::memset(&lock, 0, sizeof(lock));
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;  // l_start 0, l_len 0: the whole file
}

// The pid of the process holding the lock on path; 0 when none or unknown
// (an open-file-description lock reports -1).
int32_t AskLock(const char* path) {
  int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return 0;
  struct flock lock = WholeFile(F_WRLCK);
  int asked = fcntl(file, F_GETLK, &lock);
  close(file);
  if (asked != 0 || lock.l_type == F_UNLCK || lock.l_pid <= 0) return 0;
  return lock.l_pid;
}

// The system calls themselves: the C library's declarations of these lack
// C linkage in some versions.
int OpenProcess(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }
int SignalProcess(int process, int signal_number) {
  return static_cast<int>(syscall(SYS_pidfd_send_signal, process, signal_number, nullptr, 0));
}

}  // namespace instance_lock_local

int PlatformInstanceLock_GetPath(const char* name, char* path, uint32_t capacity) {
  if (!name || !*name || !path || capacity == 0) return 0;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  int n;
  if (runtime && *runtime) {
    n = snprintf(path, capacity, "%s/%s.lock", runtime, name);
  } else {
    const char* config = getenv("XDG_CONFIG_HOME");
    if (config && *config) {
      n = snprintf(path, capacity, "%s/%s.lock", config, name);
    } else {
      const char* home = getenv("HOME");
      if (!home || !*home) return 0;
      n = snprintf(path, capacity, "%s/.config/%s.lock", home, name);
    }
  }
  return n > 0 && static_cast<uint32_t>(n) < capacity ? 1 : 0;
}

int32_t PlatformInstanceLock_Acquire(const char* name) {
  namespace L = instance_lock_local;
  if (L::fd >= 0) return PLATFORM_INSTANCE_LOCK_ACQUIRED;
  // Before the lock: a second instance signals whoever holds it, at once.
  PlatformSignals_InstallRaiseHandler();
  char path[512];
  if (!PlatformInstanceLock_GetPath(name, path, sizeof(path))) {
    snprintf(L::error, sizeof(L::error), "no folder for the instance lock (XDG_RUNTIME_DIR and HOME unset)");
    return PLATFORM_INSTANCE_LOCK_ERROR;
  }
  // The folder may not exist yet on a fresh account; a failure shows in
  // the open below.
  char folder[512];
  snprintf(folder, sizeof(folder), "%s", path);
  if (char* slash = strrchr(folder, '/')) {
    *slash = 0;
    if (*folder) PlatformFile_CreateFolders(folder, nullptr);
  }
  int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    snprintf(L::error, sizeof(L::error), "cannot open the instance lock %s: %s", path, strerror(errno));
    return PLATFORM_INSTANCE_LOCK_ERROR;
  }
  struct flock lock = L::WholeFile(F_WRLCK);
  if (fcntl(fd, F_SETLK, &lock) != 0) {
    int err = errno;
    close(fd);
    if (err == EAGAIN || err == EACCES) return PLATFORM_INSTANCE_LOCK_HELD_ELSEWHERE;
    snprintf(L::error, sizeof(L::error), "cannot lock %s: %s", path, strerror(err));
    return PLATFORM_INSTANCE_LOCK_ERROR;
  }
  char pid[32];
  int length = snprintf(pid, sizeof(pid), "%d\n", static_cast<int>(getpid()));
  if (ftruncate(fd, 0) != 0 || pwrite(fd, pid, length, 0) != length) {
    snprintf(L::error, sizeof(L::error), "cannot write the instance lock %s: %s", path, strerror(errno));
    close(fd);
    return PLATFORM_INSTANCE_LOCK_ERROR;
  }
  L::fd = fd;
  return PLATFORM_INSTANCE_LOCK_ACQUIRED;
}

void PlatformInstanceLock_Release() {
  namespace L = instance_lock_local;
  if (L::fd < 0) return;
  struct flock lock = L::WholeFile(F_UNLCK);
  fcntl(L::fd, F_SETLK, &lock);
  close(L::fd);
  L::fd = -1;
}

int32_t PlatformInstanceLock_IsHeld() { return instance_lock_local::fd >= 0 ? 1 : 0; }

int32_t PlatformInstanceLock_GetHolder(const char* name) {
  // A lock never conflicts with its own process, and opening the file here
  // would drop it.
  if (instance_lock_local::fd >= 0) return static_cast<int32_t>(getpid());
  char path[512];
  if (!PlatformInstanceLock_GetPath(name, path, sizeof(path))) return 0;
  return instance_lock_local::AskLock(path);
}

int PlatformInstanceLock_SignalHolder(const char* name) {
  char path[512];
  if (instance_lock_local::fd >= 0 || !PlatformInstanceLock_GetPath(name, path, sizeof(path))) return 0;
  int32_t pid = instance_lock_local::AskLock(path);
  if (pid <= 0) return 0;
  // Pin the process, then ask the lock again: a holder that ended in
  // between and left its number to a stranger is not signalled.
  int process = instance_lock_local::OpenProcess(pid);
  if (process < 0 && errno != ENOSYS) return 0;
  int sent = 0;
  if (instance_lock_local::AskLock(path) == pid)
    sent = process >= 0 ? instance_lock_local::SignalProcess(process, SIGUSR1) == 0 : kill(pid, SIGUSR1) == 0;
  if (process >= 0) close(process);
  return sent;
}

const char* PlatformInstanceLock_GetError() { return instance_lock_local::error; }
