/*
 * Lists folders by Windows-style patterns and finds path components whose case differs on disk.
 * FindFirst reads the whole listing, sorts it and answers the first entry; FindNext then hands out
 * the rest from memory, and FindClose frees the search, so changes on disk after FindFirst are not
 * seen. Pattern matching and case folding work on single bytes and fold ASCII letters alone.
 * ResolveCase is separate and keeps nothing between calls.
 */
#include "platform/file_search.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <vector>

#include "platform/file_local.h"

namespace file_search_local {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Folded order comes first; equal folded names fall back to strcmp, so "README" and "readme" still
// have a fixed order and the sort has no ties between different names.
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

// Matches greedily and returns to the last '*' on a mismatch. For "a*b" and "aXbYb" the first b
// matches, Y then finds the pattern used up, and the star takes one more character at a time until
// the final b fits. Earlier stars need no second try, as the last one can absorb whatever they
// could.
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

}  // namespace file_search_local

// A snapshot of the matches; next is the index FindNext will hand out.
struct PLATFORM_FILE_SEARCH {
  std::vector<PLATFORM_FILE_ENTRY> entries;
  size_t next = 0;
};

int PlatformFile_MatchPattern(const char* pattern, const char* name) {
  using file_search_local::Match;
  if (Match(pattern, name)) return 1;
  // A name with a dot has had its chance with the full pattern; the rules below are for names
  // without one.
  if (strchr(name, '.')) return 0;
  // A name without a dot also matches "X.*" and "X." when it matches X.
  size_t n = strlen(pattern);
  char stem[256];
  // "READ*.*" meets "README" through the stem "READ*", and "*.*" meets any dotless name through
  // "*".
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
  using file_search_local::CompareFolded;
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
  // Without wildcards the exact spelling is tried first; when it is missing, the listing below
  // finds the name in another case.
  bool wild = strpbrk(pattern, "*?") != nullptr;
  PLATFORM_FILE_ENTRY found;
  if (!wild) {
    // One name: the entry itself when it exists as written.
    struct stat st;
    if (lstat(path, &st) == 0) {
      struct stat target;
      const bool linked = S_ISLNK(st.st_mode) && stat(path, &target) == 0;
      FillEntry(&found, pattern, st, linked ? &target : nullptr);
      search->entries.push_back(found);
    }
  }
  if (search->entries.empty()) {
    DIR* dir = opendir(folder);
    if (!dir) {
      // errno is saved before the delete, which might change it.
      SetError(error, errno);
      delete search;
      return nullptr;
    }
    int dfd = dirfd(dir);
    while (struct dirent* d = readdir(dir)) {
      if (!strcmp(d->d_name, ".") || !strcmp(d->d_name, "..")) continue;
      if (!PlatformFile_MatchPattern(pattern, d->d_name)) continue;
      struct stat st;
      // An entry that vanished since readdir is passed over, not reported as a failure.
      if (fstatat(dfd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      struct stat target;
      const bool linked = S_ISLNK(st.st_mode) && fstatat(dfd, d->d_name, &target, 0) == 0;
      FillEntry(&found, d->d_name, st, linked ? &target : nullptr);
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
  // Entry 0 has just been handed out, so FindNext goes on from 1.
  search->next = 1;
  return search;
}

int PlatformFile_FindNext(PLATFORM_FILE_SEARCH* search, PLATFORM_FILE_ENTRY* entry) {
  if (!search || search->next >= search->entries.size()) return 0;
  *entry = search->entries[search->next++];
  return 1;
}

void PlatformFile_FindClose(PLATFORM_FILE_SEARCH* search) { delete search; }

// Walks the path from the left and corrects it in place, so each look-up already uses the
// corrected spelling of the folders before it. ASCII folding keeps the length, which lets a match
// overwrite the component. At the first component without a match the walk ends and the rest stays
// as written.
int PlatformFile_ResolveCase(const char* path, char* out, uint32_t capacity) {
  using file_search_local::EqualFolded;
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
        // The separator becomes a NUL for a moment so that out reads as the parent folder; it is
        // put back straight after opendir.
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
          // Several spellings may match; the lowest in byte order is taken, so "README" wins over
          // "Readme" whatever order readdir gives.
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
