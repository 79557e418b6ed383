#include "platform/file.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "platform/file_local.h"

namespace platform_file_local {

// Staged files: the descriptor of the temporary file and where it goes.
struct STAGED_FILE {
  int fd = -1;
  bool anonymous = false;  // O_TMPFILE: no name until it is committed
  char target[PLATFORM_PATH_CAPACITY];
  char temporary[PLATFORM_PATH_CAPACITY];
};

constexpr int kStagedCapacity = 32;

struct STAGED_TABLE {
  std::mutex lock;
  STAGED_FILE files[kStagedCapacity];
};

STAGED_TABLE& Staged() {
  static STAGED_TABLE table;
  return table;
}

std::atomic<uint32_t> g_temporary_counter{0};

constexpr char kStageMark[] = ".kzstage-";

int MakeTemporaryName(const char* target, char* out, uint32_t capacity) {
  char folder[PLATFORM_PATH_CAPACITY];
  const char* name = nullptr;
  if (!SplitPath(target, folder, sizeof(folder), &name)) return 0;
  int n = snprintf(out, capacity, "%s/.%s%s%d-%u", folder, name, kStageMark, static_cast<int>(getpid()),
                   g_temporary_counter.fetch_add(1));
  return n > 0 && static_cast<uint32_t>(n) < capacity;
}

// Digits from text up to stop; 0 when there are none or too many.
const char* ReadNumber(const char* text, char stop, unsigned long* value) {
  char* end = nullptr;
  if (*text < '0' || *text > '9') return nullptr;
  errno = 0;
  *value = strtoul(text, &end, 10);
  return errno == 0 && *end == stop ? end : nullptr;
}

// The process id in a name MakeTemporaryName made (".<name>.kzstage-<pid>-
// <n>"), or 0 when the name is not one.
pid_t StagingOwner(const char* name) {
  if (name[0] != '.') return 0;
  const char* mark = nullptr;
  for (const char* at = strstr(name + 1, kStageMark); at; at = strstr(at + 1, kStageMark)) mark = at;
  if (!mark || mark == name + 1) return 0;
  unsigned long pid = 0;
  unsigned long counter = 0;
  const char* rest = ReadNumber(mark + sizeof(kStageMark) - 1, '-', &pid);
  if (!rest || !ReadNumber(rest + 1, 0, &counter)) return 0;
  return pid > 0 && pid <= 0x7FFFFFFF && counter <= 0xFFFFFFFFu ? static_cast<pid_t>(pid) : 0;
}

int CopyContents(int from, int to) {
  char buffer[65536];
  for (;;) {
    ssize_t got = read(from, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 0;
    if (got == 0) return 1;
    ssize_t put = 0;
    while (put < got) {
      ssize_t w = write(to, buffer + put, static_cast<size_t>(got - put));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return 0;
      put += w;
    }
  }
}

int SyncFolderOf(const char* path) {
  char folder[PLATFORM_PATH_CAPACITY];
  const char* name = nullptr;
  if (!SplitPath(path, folder, sizeof(folder), &name)) return 0;
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  fsync(fd);
  close(fd);
  return 1;
}

// Runs one positioned transfer again while a signal interrupts it.
template <typename TRANSFER>
int Transfer(TRANSFER transfer, uint32_t* done, int32_t* error) {
  *done = 0;
  ssize_t moved;
  do {
    moved = transfer();
  } while (moved < 0 && errno == EINTR);
  if (moved < 0) {
    SetError(error, errno);
    return 0;
  }
  *done = static_cast<uint32_t>(moved);
  return 1;
}

}  // namespace platform_file_local

PLATFORM_FILE PlatformFile_Open(const char* path, uint32_t access, uint32_t disposition,
                                int32_t* error) {
  int flags = O_CLOEXEC;
  if ((access & PLATFORM_FILE_WRITE) && (access & PLATFORM_FILE_READ)) flags |= O_RDWR;
  else if (access & PLATFORM_FILE_WRITE) flags |= O_WRONLY;
  else flags |= O_RDONLY;
  switch (disposition) {
    case PLATFORM_OPEN_EXISTING: break;
    case PLATFORM_OPEN_ALWAYS: flags |= O_CREAT; break;
    case PLATFORM_CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case PLATFORM_CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    default: platform_file_local::SetError(error, EINVAL); return PLATFORM_FILE_NONE;
  }
  int fd;
  do {
    fd = open(path, flags, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    platform_file_local::SetError(error, errno);
    return PLATFORM_FILE_NONE;
  }
  // A folder opens on Linux but is no file here, as on Windows.
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    platform_file_local::SetError(error, EISDIR);
    return PLATFORM_FILE_NONE;
  }
  return fd;
}

PLATFORM_FILE PlatformFile_OpenStaged(const char* path, int keep_contents, int32_t* error) {
  using namespace platform_file_local;
  STAGED_TABLE& table = Staged();
  std::lock_guard<std::mutex> guard(table.lock);
  STAGED_FILE* slot = nullptr;
  for (STAGED_FILE& f : table.files) {
    if (f.fd < 0) {
      slot = &f;
      break;
    }
  }
  if (!slot) {
    SetError(error, EMFILE);
    return PLATFORM_FILE_NONE;
  }
  size_t length = strlen(path);
  if (length + 1 > sizeof(slot->target)) {
    SetError(error, ENAMETOOLONG);
    return PLATFORM_FILE_NONE;
  }
  // The target must not be a folder, like the plain create.
  struct stat st;
  if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
    SetError(error, EISDIR);
    return PLATFORM_FILE_NONE;
  }
  char folder[PLATFORM_PATH_CAPACITY];
  const char* name = nullptr;
  if (!SplitPath(path, folder, sizeof(folder), &name) || !name[0]) {
    SetError(error, ENAMETOOLONG);
    return PLATFORM_FILE_NONE;
  }
  int fd = open(folder, O_RDWR | O_TMPFILE | O_CLOEXEC, 0644);
  bool anonymous = fd >= 0;
  if (!anonymous) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      SetError(error, errno);
      return PLATFORM_FILE_NONE;
    }
    if (!MakeTemporaryName(path, slot->temporary, sizeof(slot->temporary))) {
      SetError(error, ENAMETOOLONG);
      return PLATFORM_FILE_NONE;
    }
    fd = open(slot->temporary, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      SetError(error, errno);
      return PLATFORM_FILE_NONE;
    }
  }
  if (keep_contents) {
    int old = open(path, O_RDONLY | O_CLOEXEC);
    if (old >= 0) {
      int copied = CopyContents(old, fd);
      int code = errno;
      close(old);
      if (!copied) {
        close(fd);
        if (!anonymous) unlink(slot->temporary);
        SetError(error, code ? code : EIO);
        return PLATFORM_FILE_NONE;
      }
    }
  }
  memcpy(slot->target, path, length + 1);
  slot->anonymous = anonymous;
  slot->fd = fd;
  return fd;
}

namespace platform_file_local {

// Takes the staged record of fd out of the table; false when fd is plain.
bool TakeStaged(int fd, STAGED_FILE* out) {
  STAGED_TABLE& table = Staged();
  std::lock_guard<std::mutex> guard(table.lock);
  for (STAGED_FILE& f : table.files) {
    if (f.fd == fd) {
      *out = f;
      f.fd = -1;
      return true;
    }
  }
  return false;
}

int CommitStaged(const STAGED_FILE& staged, int32_t* error) {
  int fd = staged.fd;
  if (fsync(fd) != 0) {
    SetError(error, errno);
    return 0;
  }
  char temporary[PLATFORM_PATH_CAPACITY];
  if (staged.anonymous) {
    if (!MakeTemporaryName(staged.target, temporary, sizeof(temporary))) {
      SetError(error, ENAMETOOLONG);
      return 0;
    }
    char self[64];
    snprintf(self, sizeof(self), "/proc/self/fd/%d", fd);
    if (linkat(fd, "", AT_FDCWD, temporary, AT_EMPTY_PATH) != 0 &&
        linkat(AT_FDCWD, self, AT_FDCWD, temporary, AT_SYMLINK_FOLLOW) != 0) {
      SetError(error, errno);
      return 0;
    }
  } else {
    memcpy(temporary, staged.temporary, sizeof(temporary));
  }
  if (rename(temporary, staged.target) != 0) {
    SetError(error, errno);
    unlink(temporary);
    return 0;
  }
  SyncFolderOf(staged.target);
  return 1;
}

}  // namespace platform_file_local

int PlatformFile_Close(PLATFORM_FILE file, int32_t* error) {
  using namespace platform_file_local;
  if (file < 0) {
    SetError(error, EBADF);
    return 0;
  }
  int fd = static_cast<int>(file);
  STAGED_FILE staged;
  if (TakeStaged(fd, &staged)) {
    int ok = CommitStaged(staged, error);
    if (!ok && !staged.anonymous) unlink(staged.temporary);
    close(fd);
    return ok;
  }
  if (close(fd) != 0 && errno != EINTR) {
    SetError(error, errno);
    return 0;
  }
  return 1;
}

int PlatformFile_Discard(PLATFORM_FILE file) {
  using namespace platform_file_local;
  if (file < 0) return 0;
  int fd = static_cast<int>(file);
  STAGED_FILE staged;
  if (TakeStaged(fd, &staged) && !staged.anonymous) unlink(staged.temporary);
  close(fd);
  return 1;
}

int32_t PlatformFile_RemoveStagingLeftovers(const char* folder) {
  DIR* dir = opendir(folder);
  if (!dir) return -1;
  int32_t removed = 0;
  while (dirent* entry = readdir(dir)) {
    pid_t owner = platform_file_local::StagingOwner(entry->d_name);
    // A process that still runs may be about to rename its file.
    if (owner == 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (unlinkat(dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  closedir(dir);
  return removed;
}

int PlatformFile_ReadAt(PLATFORM_FILE file, void* buffer, uint32_t count, uint64_t offset,
                        uint32_t* done, int32_t* error) {
  return platform_file_local::Transfer(
      [&] { return pread(static_cast<int>(file), buffer, count, static_cast<off_t>(offset)); }, done, error);
}

int PlatformFile_WriteAt(PLATFORM_FILE file, const void* buffer, uint32_t count,
                         uint64_t offset, uint32_t* done, int32_t* error) {
  return platform_file_local::Transfer(
      [&] { return pwrite(static_cast<int>(file), buffer, count, static_cast<off_t>(offset)); }, done, error);
}

int PlatformFile_GetSize(PLATFORM_FILE file, uint64_t* size, int32_t* error) {
  struct stat st;
  if (fstat(static_cast<int>(file), &st) != 0) {
    platform_file_local::SetError(error, errno);
    return 0;
  }
  *size = static_cast<uint64_t>(st.st_size);
  return 1;
}
