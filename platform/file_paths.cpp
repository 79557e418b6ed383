/*
 * Wraps the POSIX path and folder calls behind small functions that answer 1 or 0 and, where they
 * take an error pointer, leave errno there. Two converters turn UTF-16 text into UTF-8 and back,
 * and the rest work on UTF-8 paths alone. The helpers in platform_file_local also serve the folder
 * search: SplitPath divides a search path and FillEntry turns a stat record into an entry. Calls
 * that build a path fail when the result does not fit rather than hand back a shortened one.
 */
#include "platform/file_paths.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/file_local.h"

namespace platform_file_local {

// Nanoseconds are cut down, not rounded: 2 s and 1,999,999 ns give 2001. Widening before the
// multiplication keeps a 32-bit tv_sec from overflowing.
int64_t ToMilliseconds(const struct timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Makes no file call itself: the caller has already run lstat and, for a link, stat, so one
// function serves both GetEntry and the search. Each field of entry is written, so entry may
// arrive uninitialised.
void FillEntry(PLATFORM_FILE_ENTRY* entry, const char* name, const struct stat& st,
               const struct stat* target) {
  size_t n = strlen(name);
  // A name of more than 255 bytes is cut so that its NUL still fits.
  if (n > sizeof(entry->name) - 1) n = sizeof(entry->name) - 1;
  memcpy(entry->name, name, n);
  entry->name[n] = 0;
  entry->attributes = 0;
  if (S_ISDIR(st.st_mode)) entry->attributes |= PLATFORM_ATTRIBUTE_DIRECTORY;
  if (S_ISLNK(st.st_mode)) entry->attributes |= PLATFORM_ATTRIBUTE_LINK;
  // Read-only means that none of the three write bits is set: mode 0444 has the attribute, 0464
  // does not. It tells nothing about whether this process may write.
  if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) entry->attributes |= PLATFORM_ATTRIBUTE_READONLY;
  // A link stays a link (searches never descend through it), but a link to a plain file
  // reads as that file, so its size is the file's: a data folder of links loads.
  const struct stat& sized = (S_ISLNK(st.st_mode) && target) ? *target : st;
  // Folders, devices and links that lead to no plain file report 0, since st_size is a file length
  // just for regular files.
  entry->size = S_ISREG(sized.st_mode) ? static_cast<uint64_t>(sized.st_size) : 0;
  // The creation field carries st_ctim, the time of the last status change, so a chmod or a rename
  // moves it.
  entry->creation_ms = ToMilliseconds(st.st_ctim);
  entry->access_ms = ToMilliseconds(st.st_atim);
  entry->write_ms = ToMilliseconds(st.st_mtim);
}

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
  // With the slash at index 0 the length would be 0 and the folder an empty string, so the slash
  // itself is kept.
  if (n == 0) n = 1;  // the root folder itself
  if (n + 1 > capacity) return 0;
  memcpy(folder, path, n);
  folder[n] = 0;
  *name = slash + 1;
  return 1;
}

}  // namespace platform_file_local

int32_t PlatformFile_WideToUtf8(const char16_t* text, char* out, uint32_t capacity) {
  if (capacity == 0) return -1;
  uint32_t n = 0;
  out[0] = 0;
  if (!text) return 0;
  for (size_t i = 0; text[i]; ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      // Reading one unit ahead stays inside the text: text[i] is not the NUL, so at worst this is
      // the NUL, which fails the low-surrogate test.
      uint32_t low = text[i + 1];
      if (low < 0xDC00 || low > 0xDFFF) return -1;
      // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600.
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
      // U+00E9 becomes C3 A9: the top five bits go after the 110 mark and the low six after the 10
      // mark.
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
    // The whole character and the final NUL must fit before a byte of it is written, so no
    // character is split: a capacity of 4 holds one three-byte character and no more.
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
      // The mask strips the length mark from the lead byte and leaves its payload: C3 gives 3 with
      // one more byte to come.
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
      // The final NUL is no continuation byte either, so a sequence cut off by the end of the text
      // fails here and the loop does not read past it.
      if ((*s & 0xC0) != 0x80) {
        out[0] = 0;
        return -1;
      }
      c = (c << 6) | (*s & 0x3F);
    }
    uint32_t units = c >= 0x10000 ? 2 : 1;
    // One test covers values past Unicode's end, surrogates written as UTF-8 and text that leaves
    // no room for the NUL.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || n + units + 1 > capacity) {
      out[0] = 0;
      return -1;
    }
    if (units == 2) {
      // 0x1F600 less 0x10000 is 0xF600: the top ten bits give D83D, the low ten DE00.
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

int PlatformFile_Delete(const char* path, int32_t* error) {
  struct stat st;
  // lstat looks at the entry itself, so a link to a folder counts as a link and is removed without
  // touching the folder.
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
  // POSIX rename replaces an existing file without a word, so the name is tested first. lstat
  // makes a link that leads nowhere count as taken too.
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

int PlatformFile_CreateFolders(const char* path, int32_t* error) {
  size_t length = strlen(path);
  char partial[PLATFORM_PATH_CAPACITY];
  if (length == 0 || length >= sizeof(partial)) {
    platform_file_local::SetError(error, length ? ENAMETOOLONG : ENOENT);
    return 0;
  }
  memcpy(partial, path, length + 1);
  // A folder on the way that cannot be made (an existing one that the user
  // may not write, say) is no failure: only whether path ends up a folder.
  // When it does not, the cause is the last refusal other than a missing
  // parent: the folders below a refused one only find it missing.
  int32_t made = 0;
  // Cuts the path at each separator and makes the folder so far. "/a//b" makes "/a" at i = 2,
  // skips the doubled slash at i = 3 and makes "/a//b" at i = 5, where i equals the length and
  // takes in the last component.
  for (size_t i = 1; i <= length; ++i) {
    if (i < length && partial[i] != '/') continue;
    if (partial[i - 1] == '/') continue;
    char kept = partial[i];
    partial[i] = 0;
    if (mkdir(partial, 0700) != 0 && errno != EEXIST && (errno != ENOENT || !made)) made = errno;
    partial[i] = kept;
  }
  struct stat st;
  // stat follows links, so a link that leads to a folder counts as success.
  if (stat(path, &st) != 0) {
    platform_file_local::SetError(error, made ? made : errno);
    return 0;
  }
  if (!S_ISDIR(st.st_mode)) {
    platform_file_local::SetError(error, ENOTDIR);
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
  // f_bavail leaves out the blocks reserved for root, and both counts are in units of f_frsize.
  // Widening first keeps the product in 64 bits.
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
  struct stat target;
  // A link that leads nowhere leaves linked false, and FillEntry then works from the link's own
  // record.
  const bool linked = S_ISLNK(st.st_mode) && stat(path, &target) == 0;
  platform_file_local::FillEntry(entry, name, st, linked ? &target : nullptr);
  return 1;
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
  // The separator is left out when the working folder is "/", which avoids "//name"; an empty path
  // gives the working folder itself. "." and ".." are not resolved.
  int n = path[0] ? snprintf(out, capacity, "%s%s%s", cwd, strcmp(cwd, "/") ? "/" : "", path)
                  : snprintf(out, capacity, "%s", cwd);
  // snprintf answers the length it wanted to write, so a value of capacity or more means the text
  // was cut.
  return n > 0 && static_cast<uint32_t>(n) < capacity;
}

int PlatformFile_GetWorkingFolder(char* out, uint32_t capacity) {
  return getcwd(out, capacity) != nullptr;
}

int PlatformFile_SetWorkingFolder(const char* path) { return chdir(path) == 0; }

int PlatformFile_GetExecutableFolder(char* out, uint32_t capacity) {
  char buffer[PLATFORM_PATH_CAPACITY];
  // readlink adds no NUL, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return 0;
  buffer[n] = 0;
  // "/opt/game/app" is cut to "/opt/game", while for "/app" the cut falls after the slash so that
  // "/" remains.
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

int PlatformFile_GetUserDirectory(int32_t kind, char* out, uint32_t capacity) {
  // Both tables are indexed by kind, so their order must follow PLATFORM_USER_DIRECTORY.
  static const char* const kKeys[] = {"XDG_DESKTOP_DIR", "XDG_PICTURES_DIR", "XDG_DOCUMENTS_DIR"};
  static const char* const kNames[] = {"Desktop", "Pictures", "Documents"};
  if (kind < 0 || kind > 2 || !out || !capacity) return 0;
  const char* home = getenv("HOME");
  if (!home || home[0] != '/') return 0;
  char config[PLATFORM_PATH_CAPACITY];
  const char* config_home = getenv("XDG_CONFIG_HOME");
  int n = config_home && config_home[0] == '/' ? snprintf(config, sizeof config, "%s/user-dirs.dirs", config_home)
                                                : snprintf(config, sizeof config, "%s/.config/user-dirs.dirs", home);
  char value[PLATFORM_PATH_CAPACITY] = "";
  if (n > 0 && static_cast<uint32_t>(n) < sizeof config) {
    if (FILE* f = fopen(config, "r")) {
      char line[PLATFORM_PATH_CAPACITY];
      const size_t key_length = strlen(kKeys[kind]);
      // Reading goes on after a match, so the last usable line for the key wins.
      while (fgets(line, sizeof line, f)) {
        // KEY="$HOME/Folder" or KEY="/absolute/folder"; other lines and
        // relative values are not the user's folder.
        if (strncmp(line, kKeys[kind], key_length) != 0 || line[key_length] != '=' || line[key_length + 1] != '"')
          continue;
        const char* text = line + key_length + 2;
        const char* end = strchr(text, '"');
        if (!end) continue;
        const size_t length = static_cast<size_t>(end - text);
        // "$HOME/Pics" with a home of /home/u becomes "/home/u/Pics": the six characters of
        // "$HOME/" are dropped.
        if (length >= 6 && strncmp(text, "$HOME/", 6) == 0)
          n = snprintf(value, sizeof value, "%s/%.*s", home, static_cast<int>(length - 6), text + 6);
        else if (length && text[0] == '/')
          n = snprintf(value, sizeof value, "%.*s", static_cast<int>(length), text);
        else
          continue;
        // A value that does not fit is emptied, which leads to the default name below instead of a
        // shortened folder.
        if (n <= 0 || static_cast<uint32_t>(n) >= sizeof value) value[0] = 0;
      }
      fclose(f);
    }
  }
  if (!value[0]) n = snprintf(value, sizeof value, "%s/%s", home, kNames[kind]);
  if (n <= 0 || static_cast<uint32_t>(n) >= sizeof value) return 0;
  // Measured again because n may still hold an earlier snprintf's answer; the loop below needs the
  // true end to strip slashes.
  n = static_cast<int>(strlen(value));
  while (n > 1 && value[n - 1] == '/') value[--n] = 0;
  struct stat st;
  if (stat(value, &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  if (static_cast<uint32_t>(n) >= capacity) return 0;
  memcpy(out, value, static_cast<size_t>(n) + 1);
  return 1;
}
