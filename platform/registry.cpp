#include "platform/registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace registry_local {

constexpr size_t kMaxFile = 1 << 16;

int MakeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      std::string part = path.substr(0, i);
      if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return 0;
    }
  }
  return 1;
}

int Load(const char* key, std::string* text) {
  char path[1024];
  if (!PlatformRegistry_GetKeyPath(key, path, sizeof(path))) return 0;
  FILE* file = fopen(path, "rb");
  if (!file) return 0;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0 && text->size() < kMaxFile) text->append(buffer, n);
  fclose(file);
  return 1;
}

// The line's value text (after "name=") for a name, or npos.
size_t Find(const std::string& text, const char* name, char kind, size_t* end) {
  size_t length = strlen(name);
  size_t at = 0;
  while (at < text.size()) {
    size_t eol = text.find('\n', at);
    if (eol == std::string::npos) eol = text.size();
    if (eol - at >= length + 3 && text.compare(at, length, name) == 0 && text[at + length] == '=' &&
        text[at + length + 1] == kind && text[at + length + 2] == ':') {
      *end = eol;
      return at + length + 3;
    }
    at = eol + 1;
  }
  return std::string::npos;
}

int Store(const char* key, const char* name, char kind, const std::string& value) {
  if (!name || !*name || strchr(name, '=') || strchr(name, '\n') || value.find('\n') != std::string::npos)
    return 0;
  char path[1024];
  if (!PlatformRegistry_GetKeyPath(key, path, sizeof(path))) return 0;
  std::string text;
  Load(key, &text);
  std::string line = std::string(name) + '=' + kind + ':' + value;
  size_t end = 0;
  size_t at = std::string::npos;
  for (char k : {'d', 's'}) {
    size_t found = Find(text, name, k, &end);
    if (found != std::string::npos) {
      at = found - strlen(name) - 3;
      break;
    }
  }
  if (at != std::string::npos) text.replace(at, end - at, line);
  else text += line + '\n';
  std::string folder(path);
  folder.resize(folder.rfind('/'));
  if (!MakeFolders(folder)) return 0;
  std::string temporary = std::string(path) + ".tmp";
  FILE* file = fopen(temporary.c_str(), "wb");
  if (!file) return 0;
  int ok = fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = (fflush(file) == 0) && ok;
  ok = (fsync(fileno(file)) == 0) && ok;
  ok = (fclose(file) == 0) && ok;
  if (!ok || rename(temporary.c_str(), path) != 0) {
    unlink(temporary.c_str());
    return 0;
  }
  return 1;
}

}  // namespace registry_local

int PlatformRegistry_GetKeyPath(const char* key, char* path, uint32_t capacity) {
  if (!key || !*key || !path || capacity == 0 || strstr(key, "..")) return 0;
  std::string base;
  const char* config = getenv("XDG_CONFIG_HOME");
  if (config && *config) {
    base = config;
  } else {
    const char* home = getenv("HOME");
    if (!home || !*home) return 0;
    base = std::string(home) + "/.config";
  }
  std::string relative(key);
  for (char& c : relative)
    if (c == '\\') c = '/';
  std::string full = base + '/' + relative + ".reg";
  if (full.size() + 1 > capacity) return 0;
  memcpy(path, full.c_str(), full.size() + 1);
  return 1;
}

int PlatformRegistry_KeyExists(const char* key) {
  char path[1024];
  struct stat info;
  return PlatformRegistry_GetKeyPath(key, path, sizeof(path)) && stat(path, &info) == 0 ? 1 : 0;
}

int PlatformRegistry_ReadDword(const char* key, const char* name, uint32_t* value) {
  std::string text;
  if (!name || !value || !registry_local::Load(key, &text)) return 0;
  size_t end;
  size_t at = registry_local::Find(text, name, 'd', &end);
  if (at == std::string::npos) return 0;
  std::string digits = text.substr(at, end - at);
  char* stop = nullptr;
  errno = 0;
  unsigned long long number = strtoull(digits.c_str(), &stop, 10);
  if (digits.empty() || *stop || errno || number > 0xFFFFFFFFull) return 0;
  *value = static_cast<uint32_t>(number);
  return 1;
}

int PlatformRegistry_ReadString(const char* key, const char* name, char* value, uint32_t capacity) {
  std::string text;
  if (!name || !value || !registry_local::Load(key, &text)) return 0;
  size_t end;
  size_t at = registry_local::Find(text, name, 's', &end);
  if (at == std::string::npos || end - at + 1 > capacity) return 0;
  memcpy(value, text.data() + at, end - at);
  value[end - at] = 0;
  return 1;
}

int PlatformRegistry_WriteDword(const char* key, const char* name, uint32_t value) {
  return registry_local::Store(key, name, 'd', std::to_string(value));
}

int PlatformRegistry_WriteString(const char* key, const char* name, const char* value) {
  return registry_local::Store(key, name, 's', value ? value : "");
}
