// Registry key files on hostile bytes: every read answers or refuses, and a
// write over a damaged file keeps its other lines and reads back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/registry.h"
#include "tests/fuzz/fuzz_temp_folder.h"

namespace {

constexpr const char* kKey = "Software\\RI Radadi\\KAV ZQ12";

// The lambda runs once, on the first input; later inputs reuse the same path and temporary folder.
const std::string& KeyFile() {
  static std::string path = [] {
    const std::string root = Fuzz_MakeTempFolder("kz_registry_fuzz");
    if (root.empty()) std::abort();
    // Must come before the path is asked for, so that the key file resolves under the temporary
    // root.
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    char file[1024];
    PlatformRegistry_GetKeyPath(kKey, file, sizeof(file));
    std::string folder = std::string(file).substr(0, std::string(file).rfind('/'));
    // mkdir makes one level at a time, so the parent comes first; fopen would create neither
    // folder.
    mkdir((root + "/Software").c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    return std::string(file);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = KeyFile();
  // Truncates, so nothing written during the previous input remains.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  uint32_t word = 0;
  char text[300];
  for (const char* name : {"SetupLanguage", "Saves", "Cache", "shoes", "Online Data", "="}) {
    PlatformRegistry_ReadDword(kKey, name, &word);
    // A text that is returned must end inside the buffer: at most 299 characters and the
    // terminator.
    if (PlatformRegistry_ReadString(kKey, name, text, sizeof(text)) && std::strlen(text) >= sizeof(text))
      __builtin_trap();
  }
  // A refused write is accepted; one reported as done must read back exactly.
  if (PlatformRegistry_WriteString(kKey, "Saves", "/x/")) {
    if (!PlatformRegistry_ReadString(kKey, "Saves", text, sizeof(text)) || std::strcmp(text, "/x/") != 0)
      __builtin_trap();
  }
  return 0;
}
