/*
 * Stores named values in one small text file per key, and finds, parses and replaces single lines
 * in it. Reads and writes both check the name, turn the key into a path through
 * PlatformRegistry_GetKeyPath and load the whole file. A read then cuts one value out of its line,
 * while a write edits the text in memory and swaps the file for a new one. Nothing is cached
 * between calls, so each call sees the file as it is on disk.
 */
#include "platform/registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_paths.h"

namespace registry_local {

// A key file is a handful of short lines; anything larger is not ours.
constexpr size_t kMaxKeyFile = 1 << 16;

// Walks the key one component at a time, treating both slashes alike, because
// PlatformRegistry_GetKeyPath pastes the key below the config folder and a ".." would climb out of
// it. "A\B" passes; "A\\B" and "A\..\B" fail.
int IsKeyValid(const char* key) {
  if (!key || !*key || key[0] == '\\' || key[0] == '/') return 0;
  const char* part = key;
  for (const char* c = key;; ++c) {
    if (*c == '\\' || *c == '/' || *c == 0) {
      size_t length = static_cast<size_t>(c - part);
      if (length == 0) return 0;
      if (length == 1 && part[0] == '.') return 0;
      if (length == 2 && part[0] == '.' && part[1] == '.') return 0;
      if (*c == 0) return 1;
      part = c + 1;
    } else if (*c == '\n' || *c == '\r') {
      return 0;
    }
  }
}

int IsNameValid(const char* name) {
  return name && *name && !std::strpbrk(name, "=\n\r") ? 1 : 0;
}

// 1 with the file's text; 0 when it cannot be read (a missing file gives
// 1 with empty text only when allow_missing is set).
int Load(const char* path, std::string* text, int allow_missing) {
  text->clear();
  FILE* file = std::fopen(path, "rb");
  if (!file) return allow_missing && errno == ENOENT ? 1 : 0;
  char buffer[4096];
  size_t count;
  int ok = 1;
  while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
    // Checked before appending, so text never grows past 65536 bytes. An oversized file fails the
    // load instead of being cut short, which keeps Store from writing back a truncated copy.
    if (text->size() + count > kMaxKeyFile) {
      ok = 0;
      break;
    }
    text->append(buffer, count);
  }
  if (std::ferror(file)) ok = 0;
  std::fclose(file);
  return ok;
}

// Start of the line of the named value and the end of that line (without
// its line feed); npos when absent. kind 0 accepts either kind.
size_t FindLine(const std::string& text, const char* name, char kind, size_t* line_end) {
  size_t length = std::strlen(name);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    // A match needs the name plus three characters: '=', the kind and ':'. The length test comes
    // first to keep the indexing inside this line. For "Size=d:7" and the name "Size", 7
    // characters are needed and the line has 8.
    if (end - at >= length + 3 && text.compare(at, length, name) == 0 && text[at + length] == '=' &&
        text[at + length + 2] == ':' &&
        (kind ? text[at + length + 1] == kind
              : (text[at + length + 1] == 'd' || text[at + length + 1] == 's'))) {
      *line_end = end;
      return at;
    }
    at = end + 1;
  }
  return std::string::npos;
}

int WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;
    done += static_cast<size_t>(n);
  }
  return 1;
}

int Store(const char* key, const char* name, char kind, const std::string& value) {
  if (!IsNameValid(name) || value.find_first_of("\n\r") != std::string::npos) return 0;
  char path[4096];
  if (!PlatformRegistry_GetKeyPath(key, path, sizeof(path))) return 0;
  std::string text;
  // An unreadable key file is not overwritten: it may hold values we
  // would lose.
  if (!Load(path, &text, 1)) return 0;
  std::string line = std::string(name) + '=' + kind + ':' + value;
  size_t end = 0;
  // Kind 0 finds the name under either kind, so writing a string over a word replaces that line
  // rather than leaving two entries.
  size_t at = FindLine(text, name, 0, &end);
  if (at != std::string::npos) {
    text.replace(at, end - at, line);
  } else {
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += line + '\n';
  }
  // Load would refuse a larger file from then on, so the write is rejected while the old file is
  // still in place.
  if (text.size() > kMaxKeyFile) return 0;

  std::string target(path);
  std::string folder = target.substr(0, target.rfind('/'));
  if (!PlatformFile_CreateFolders(folder.c_str(), nullptr)) return 0;
  // The temporary file sits in the target's folder because rename works only within one
  // filesystem; the process id keeps two processes off each other's file.
  std::string temporary = target + ".tmp" + std::to_string(static_cast<long>(getpid()));
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  int ok = WriteAll(fd, text);
  // Flushed before the rename, so the new file does not take the old one's place with data still
  // unwritten. fsync and close stand left of && so that both run even after a failed write.
  ok = (::fsync(fd) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return 0;
  }
  // Make the rename itself durable; a failure here leaves a valid file.
  int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
  return 1;
}

// The value text of a line of the given kind; 0 when absent.
int Read(const char* key, const char* name, char kind, std::string* value) {
  if (!IsNameValid(name)) return 0;
  char path[4096];
  if (!PlatformRegistry_GetKeyPath(key, path, sizeof(path))) return 0;
  std::string text;
  if (!Load(path, &text, 0)) return 0;
  size_t end = 0;
  size_t at = FindLine(text, name, kind, &end);
  if (at == std::string::npos) return 0;
  size_t start = at + std::strlen(name) + 3;
  // A key file edited elsewhere may end its lines in CR LF.
  if (end > start && text[end - 1] == '\r') --end;
  *value = text.substr(start, end - start);
  return 1;
}

}  // namespace registry_local

int PlatformRegistry_GetKeyPath(const char* key, char* path, uint32_t capacity) {
  if (!registry_local::IsKeyValid(key) || !path || capacity == 0) return 0;
  std::string full;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  if (config && config[0] == '/') {
    full = config;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return 0;
    full = std::string(home) + "/.config";
  }
  while (full.size() > 1 && full.back() == '/') full.pop_back();
  full += '/';
  for (const char* c = key; *c; ++c) full += *c == '\\' ? '/' : *c;
  full += ".reg";
  if (full.size() + 1 > capacity) return 0;
  std::memcpy(path, full.c_str(), full.size() + 1);
  return 1;
}

int PlatformRegistry_KeyExists(const char* key) {
  char path[4096];
  struct stat info;
  return PlatformRegistry_GetKeyPath(key, path, sizeof(path)) && ::stat(path, &info) == 0 &&
                 S_ISREG(info.st_mode)
             ? 1
             : 0;
}

int PlatformRegistry_ReadDword(const char* key, const char* name, uint32_t* value) {
  std::string digits;
  if (!value || !registry_local::Read(key, name, 'd', &digits)) return 0;
  // Ten digits hold the largest word, 4294967295, and keep the sum far from 64-bit overflow.
  // 4294967296 also has ten digits and is caught by the range test after the loop.
  if (digits.empty() || digits.size() > 10) return 0;
  uint64_t number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  if (number > 0xFFFFFFFFull) return 0;
  *value = static_cast<uint32_t>(number);
  return 1;
}

int PlatformRegistry_ReadString(const char* key, const char* name, char* value, uint32_t capacity) {
  std::string text;
  if (!value || capacity == 0 || !registry_local::Read(key, name, 's', &text)) return 0;
  // A NUL inside the stored text would make the C string look shorter than the value, so the read
  // fails instead.
  if (text.size() + 1 > capacity || text.find('\0') != std::string::npos) return 0;
  std::memcpy(value, text.c_str(), text.size() + 1);
  return 1;
}

int PlatformRegistry_WriteDword(const char* key, const char* name, uint32_t value) {
  return registry_local::Store(key, name, 'd', std::to_string(value));
}

int PlatformRegistry_WriteString(const char* key, const char* name, const char* value) {
  if (!value) return 0;
  return registry_local::Store(key, name, 's', value);
}
