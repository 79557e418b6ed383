#include "platform/file.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <vector>

namespace platform_file_local {

void SetError(int32_t* error, int32_t code) {
  if (error) *error = code;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

int CompareFolded(const char* a, const char* b) {
  for (size_t i = 0;; ++i) {
    char x = FoldAscii(a[i]), y = FoldAscii(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    if (!x) break;
  }
  return strcmp(a, b);
}

int EqualFolded(const char* a, const char* b) {
  for (size_t i = 0;; ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return 0;
    if (!a[i]) return 1;
  }
}

int64_t ToMilliseconds(const struct timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void FillEntry(PLATFORM_FILE_ENTRY* entry, const char* name, const struct stat& st) {
  size_t n = strlen(name);
  if (n > sizeof(entry->name) - 1) n = sizeof(entry->name) - 1;
  memcpy(entry->name, name, n);
  entry->name[n] = 0;
  entry->attributes = 0;
  if (S_ISDIR(st.st_mode)) entry->attributes |= PLATFORM_ATTRIBUTE_DIRECTORY;
  if (S_ISLNK(st.st_mode)) entry->attributes |= PLATFORM_ATTRIBUTE_LINK;
  if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) entry->attributes |= PLATFORM_ATTRIBUTE_READONLY;
  entry->size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
  entry->creation_ms = ToMilliseconds(st.st_ctim);
  entry->access_ms = ToMilliseconds(st.st_atim);
  entry->write_ms = ToMilliseconds(st.st_mtim);
}

// Splits path at its last '/': folder (or "." when there is none) and name.
int SplitPath(const char* path, char* folder, uint32_t capacity, const char** name) {
  const char* slash = strrchr(path, '/');
  if (!slash) {
    if (capacity < 2) return 0;
    folder[0] = '.';
    folder[1] = 0;
    *name = path;
    return 1;
  }
  size_t n = static_cast<size_t>(slash - path);
  if (n == 0) n = 1;  // the root folder itself
  if (n + 1 > capacity) return 0;
  memcpy(folder, path, n);
  folder[n] = 0;
  *name = slash + 1;
  return 1;
}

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

int MakeTemporaryName(const char* target, char* out, uint32_t capacity) {
  char folder[PLATFORM_PATH_CAPACITY];
  const char* name = nullptr;
  if (!SplitPath(target, folder, sizeof(folder), &name)) return 0;
  int n = snprintf(out, capacity, "%s/.%s.kzstage-%d-%u", folder, name, static_cast<int>(getpid()),
                   g_temporary_counter.fetch_add(1));
  return n > 0 && static_cast<uint32_t>(n) < capacity;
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

}  // namespace platform_file_local

struct PLATFORM_FILE_SEARCH {
  std::vector<PLATFORM_FILE_ENTRY> entries;
  size_t next = 0;
};

int32_t PlatformFile_WideToUtf8(const char16_t* text, char* out, uint32_t capacity) {
  if (capacity == 0) return -1;
  uint32_t n = 0;
  out[0] = 0;
  if (!text) return 0;
  for (size_t i = 0; text[i]; ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      uint32_t low = text[i + 1];
      if (low < 0xDC00 || low > 0xDFFF) return -1;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return -1;
    }
    uint8_t bytes[4];
    uint32_t count;
    if (c < 0x80) {
      bytes[0] = static_cast<uint8_t>(c);
      count = 1;
    } else if (c < 0x800) {
      bytes[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
      bytes[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
      count = 2;
    } else if (c < 0x10000) {
      bytes[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
      bytes[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
      bytes[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
      count = 3;
    } else {
      bytes[0] = static_cast<uint8_t>(0xF0 | (c >> 18));
      bytes[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
      bytes[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
      bytes[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
      count = 4;
    }
    if (n + count + 1 > capacity) {
      out[0] = 0;
      return -1;
    }
    for (uint32_t k = 0; k < count; ++k) out[n++] = static_cast<char>(bytes[k]);
  }
  out[n] = 0;
  return static_cast<int32_t>(n);
}

int32_t PlatformFile_Utf8ToWide(const char* text, char16_t* out, uint32_t capacity) {
  if (capacity == 0) return -1;
  uint32_t n = 0;
  out[0] = 0;
  if (!text) return 0;
  const uint8_t* s = reinterpret_cast<const uint8_t*>(text);
  while (*s) {
    uint32_t c = *s;
    uint32_t extra = 0;
    if (c < 0x80) {
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      c &= 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      c &= 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      c &= 0x07;
      extra = 3;
    } else {
      out[0] = 0;
      return -1;
    }
    ++s;
    for (uint32_t k = 0; k < extra; ++k, ++s) {
      if ((*s & 0xC0) != 0x80) {
        out[0] = 0;
        return -1;
      }
      c = (c << 6) | (*s & 0x3F);
    }
    uint32_t units = c >= 0x10000 ? 2 : 1;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || n + units + 1 > capacity) {
      out[0] = 0;
      return -1;
    }
    if (units == 2) {
      c -= 0x10000;
      out[n++] = static_cast<char16_t>(0xD800 + (c >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out[n++] = static_cast<char16_t>(c);
    }
  }
  out[n] = 0;
  return static_cast<int32_t>(n);
}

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

int PlatformFile_ReadAt(PLATFORM_FILE file, void* buffer, uint32_t count, uint64_t offset,
                        uint32_t* done, int32_t* error) {
  *done = 0;
  ssize_t got;
  do {
    got = pread(static_cast<int>(file), buffer, count, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    platform_file_local::SetError(error, errno);
    return 0;
  }
  *done = static_cast<uint32_t>(got);
  return 1;
}

int PlatformFile_WriteAt(PLATFORM_FILE file, const void* buffer, uint32_t count,
                         uint64_t offset, uint32_t* done, int32_t* error) {
  *done = 0;
  ssize_t put;
  do {
    put = pwrite(static_cast<int>(file), buffer, count, static_cast<off_t>(offset));
  } while (put < 0 && errno == EINTR);
  if (put < 0) {
    platform_file_local::SetError(error, errno);
    return 0;
  }
  *done = static_cast<uint32_t>(put);
  return 1;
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

int PlatformFile_Delete(const char* path, int32_t* error) {
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
    platform_file_local::SetError(error, EISDIR);
    return 0;
  }
  if (unlink(path) != 0) {
    platform_file_local::SetError(error, errno);
    return 0;
  }
  return 1;
}

int PlatformFile_Rename(const char* old_path, const char* new_path, int32_t* error) {
  // MoveFile refuses to replace an existing entry; callers delete it first.
  struct stat st;
  if (lstat(new_path, &st) == 0) {
    platform_file_local::SetError(error, EEXIST);
    return 0;
  }
  if (rename(old_path, new_path) != 0) {
    platform_file_local::SetError(error, errno);
    return 0;
  }
  return 1;
}

int PlatformFile_CreateFolder(const char* path, int32_t* error) {
  if (mkdir(path, 0755) != 0) {
    platform_file_local::SetError(error, errno);
    return 0;
  }
  return 1;
}

int PlatformFile_RemoveFolder(const char* path, int32_t* error) {
  struct stat st;
  if (lstat(path, &st) == 0 && !S_ISDIR(st.st_mode)) {
    platform_file_local::SetError(error, ENOTDIR);
    return 0;
  }
  if (rmdir(path) != 0) {
    platform_file_local::SetError(error, errno);
    return 0;
  }
  return 1;
}

int PlatformFile_GetSpace(const char* path, uint64_t* free_bytes, uint64_t* total_bytes,
                          int32_t* error) {
  struct statvfs vs;
  if (statvfs(path, &vs) != 0) {
    platform_file_local::SetError(error, errno);
    return 0;
  }
  if (free_bytes) *free_bytes = static_cast<uint64_t>(vs.f_bavail) * vs.f_frsize;
  if (total_bytes) *total_bytes = static_cast<uint64_t>(vs.f_blocks) * vs.f_frsize;
  return 1;
}

int PlatformFile_GetEntry(const char* path, PLATFORM_FILE_ENTRY* entry, int32_t* error) {
  struct stat st;
  if (lstat(path, &st) != 0) {
    platform_file_local::SetError(error, errno);
    return 0;
  }
  const char* name = strrchr(path, '/');
  name = name ? name + 1 : path;
  platform_file_local::FillEntry(entry, name, st);
  return 1;
}

namespace platform_file_local {

int Match(const char* p, const char* n) {
  // Iterative glob with one back-track point for the last '*'.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*n) {
    if (*p == '*') {
      star = p++;
      resume = n;
    } else if (*p == '?' || (*p && FoldAscii(*p) == FoldAscii(*n))) {
      ++p;
      ++n;
    } else if (star) {
      p = star + 1;
      n = ++resume;
    } else {
      return 0;
    }
  }
  while (*p == '*') ++p;
  return *p == 0;
}

}  // namespace platform_file_local

int PlatformFile_MatchPattern(const char* pattern, const char* name) {
  using namespace platform_file_local;
  if (Match(pattern, name)) return 1;
  if (strchr(name, '.')) return 0;
  // A name without a dot also matches "X.*" and "X." when it matches X.
  size_t n = strlen(pattern);
  char stem[256];
  if (n >= 2 && pattern[n - 2] == '.' && pattern[n - 1] == '*' && n - 2 < sizeof(stem)) {
    memcpy(stem, pattern, n - 2);
    stem[n - 2] = 0;
    return Match(stem, name);
  }
  if (n >= 1 && pattern[n - 1] == '.' && n - 1 < sizeof(stem)) {
    memcpy(stem, pattern, n - 1);
    stem[n - 1] = 0;
    return Match(stem, name);
  }
  return 0;
}

PLATFORM_FILE_SEARCH* PlatformFile_FindFirst(const char* path, PLATFORM_FILE_ENTRY* entry,
                                             int32_t* error) {
  using namespace platform_file_local;
  char folder[PLATFORM_PATH_CAPACITY];
  const char* pattern = nullptr;
  if (!SplitPath(path, folder, sizeof(folder), &pattern)) {
    SetError(error, ENAMETOOLONG);
    return nullptr;
  }
  if (!pattern[0]) {
    SetError(error, ENOENT);
    return nullptr;
  }
  PLATFORM_FILE_SEARCH* search = new (std::nothrow) PLATFORM_FILE_SEARCH;
  if (!search) {
    SetError(error, ENOMEM);
    return nullptr;
  }
  bool wild = strpbrk(pattern, "*?") != nullptr;
  PLATFORM_FILE_ENTRY found;
  if (!wild) {
    // One name: the entry itself when it exists as written.
    struct stat st;
    if (lstat(path, &st) == 0) {
      FillEntry(&found, pattern, st);
      search->entries.push_back(found);
    }
  }
  if (search->entries.empty()) {
    DIR* dir = opendir(folder);
    if (!dir) {
      SetError(error, errno);
      delete search;
      return nullptr;
    }
    int dfd = dirfd(dir);
    while (struct dirent* d = readdir(dir)) {
      if (!strcmp(d->d_name, ".") || !strcmp(d->d_name, "..")) continue;
      if (!PlatformFile_MatchPattern(pattern, d->d_name)) continue;
      struct stat st;
      if (fstatat(dfd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      FillEntry(&found, d->d_name, st);
      search->entries.push_back(found);
    }
    closedir(dir);
    std::sort(search->entries.begin(), search->entries.end(),
              [](const PLATFORM_FILE_ENTRY& a, const PLATFORM_FILE_ENTRY& b) {
                return CompareFolded(a.name, b.name) < 0;
              });
  }
  if (search->entries.empty()) {
    SetError(error, ENOENT);
    delete search;
    return nullptr;
  }
  *entry = search->entries[0];
  search->next = 1;
  return search;
}

int PlatformFile_FindNext(PLATFORM_FILE_SEARCH* search, PLATFORM_FILE_ENTRY* entry) {
  if (!search || search->next >= search->entries.size()) return 0;
  *entry = search->entries[search->next++];
  return 1;
}

void PlatformFile_FindClose(PLATFORM_FILE_SEARCH* search) { delete search; }

int PlatformFile_ResolveCase(const char* path, char* out, uint32_t capacity) {
  using namespace platform_file_local;
  size_t length = strlen(path);
  if (length + 1 > capacity) return 0;
  memcpy(out, path, length + 1);
  int changed = 0;
  size_t start = (out[0] == '/') ? 1 : 0;
  while (start < length) {
    size_t end = start;
    while (end < length && out[end] != '/') ++end;
    if (end > start) {
      char saved = out[end];
      out[end] = 0;
      struct stat st;
      if (lstat(out, &st) != 0) {
        // Look for the component in another case inside its folder.
        char name[256];
        size_t n = end - start;
        if (n >= sizeof(name)) {
          out[end] = saved;
          break;
        }
        memcpy(name, out + start, n);
        name[n] = 0;
        if (start > 0) out[start - 1] = 0;
        const char* folder = start == 0 ? "." : (start == 1 ? "/" : out);
        DIR* dir = opendir(folder);
        if (start > 0) out[start - 1] = '/';
        if (!dir) {
          out[end] = saved;
          break;
        }
        char best[256];
        best[0] = 0;
        while (struct dirent* d = readdir(dir)) {
          if (strlen(d->d_name) != n || !EqualFolded(d->d_name, name)) continue;
          if (!best[0] || strcmp(d->d_name, best) < 0) memcpy(best, d->d_name, n + 1);
        }
        closedir(dir);
        if (!best[0]) {
          out[end] = saved;
          break;
        }
        memcpy(out + start, best, n);
        changed = 1;
      }
      out[end] = saved;
    }
    start = end + 1;
  }
  return changed;
}

int PlatformFile_GetFullPath(const char* path, char* out, uint32_t capacity) {
  if (path[0] == '/') {
    size_t n = strlen(path);
    if (n + 1 > capacity) return 0;
    memcpy(out, path, n + 1);
    return 1;
  }
  char cwd[PLATFORM_PATH_CAPACITY];
  if (!getcwd(cwd, sizeof(cwd))) return 0;
  int n = path[0] ? snprintf(out, capacity, "%s%s%s", cwd, strcmp(cwd, "/") ? "/" : "", path)
                  : snprintf(out, capacity, "%s", cwd);
  return n > 0 && static_cast<uint32_t>(n) < capacity;
}

int PlatformFile_GetWorkingFolder(char* out, uint32_t capacity) {
  return getcwd(out, capacity) != nullptr;
}

int PlatformFile_SetWorkingFolder(const char* path) { return chdir(path) == 0; }

int PlatformFile_GetExecutableFolder(char* out, uint32_t capacity) {
  char buffer[PLATFORM_PATH_CAPACITY];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return 0;
  buffer[n] = 0;
  char* slash = strrchr(buffer, '/');
  if (!slash) return 0;
  *(slash == buffer ? slash + 1 : slash) = 0;
  size_t length = strlen(buffer);
  if (length + 1 > capacity) return 0;
  memcpy(out, buffer, length + 1);
  return 1;
}

int PlatformFile_GetUserDataFolder(char* out, uint32_t capacity) {
  const char* data = getenv("XDG_DATA_HOME");
  int n;
  if (data && data[0] == '/') {
    n = snprintf(out, capacity, "%s", data);
  } else {
    const char* home = getenv("HOME");
    if (!home || home[0] != '/') return 0;
    n = snprintf(out, capacity, "%s/.local/share", home);
  }
  if (n <= 0 || static_cast<uint32_t>(n) >= capacity) return 0;
  while (n > 1 && out[n - 1] == '/') out[--n] = 0;
  return 1;
}
