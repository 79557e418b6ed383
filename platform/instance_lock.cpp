#include "platform/instance_lock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace instance_lock_local {

int fd = -1;
char error[600] = "";

int MakeFolder(const char* path) {
  if (mkdir(path, 0700) == 0 || errno == EEXIST) return 1;
  return 0;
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
  char path[512];
  if (!PlatformInstanceLock_GetPath(name, path, sizeof(path))) {
    snprintf(L::error, sizeof(L::error), "no folder for the instance lock (XDG_RUNTIME_DIR and HOME unset)");
    return PLATFORM_INSTANCE_LOCK_ERROR;
  }
  // The config folder may not exist yet on a fresh account.
  char folder[512];
  snprintf(folder, sizeof(folder), "%s", path);
  if (char* slash = strrchr(folder, '/')) {
    *slash = 0;
    if (*folder) L::MakeFolder(folder);
  }
  int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    snprintf(L::error, sizeof(L::error), "cannot open the instance lock %s: %s", path, strerror(errno));
    return PLATFORM_INSTANCE_LOCK_ERROR;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) return PLATFORM_INSTANCE_LOCK_HELD_ELSEWHERE;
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
  flock(L::fd, LOCK_UN);
  close(L::fd);
  L::fd = -1;
}

int32_t PlatformInstanceLock_IsHeld() { return instance_lock_local::fd >= 0 ? 1 : 0; }

int32_t PlatformInstanceLock_GetHolder(const char* name) {
  char path[512];
  if (!PlatformInstanceLock_GetPath(name, path, sizeof(path))) return 0;
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[32] = {};
  ssize_t n = read(fd, text, sizeof(text) - 1);
  close(fd);
  if (n <= 0) return 0;
  long pid = strtol(text, nullptr, 10);
  return pid > 0 && pid < 0x7FFFFFFF ? static_cast<int32_t>(pid) : 0;
}

int PlatformInstanceLock_SignalHolder(const char* name) {
  int32_t pid = PlatformInstanceLock_GetHolder(name);
  if (pid <= 0 || pid == getpid()) return 0;
  return kill(pid, SIGUSR1) == 0 ? 1 : 0;
}

const char* PlatformInstanceLock_GetError() { return instance_lock_local::error; }
