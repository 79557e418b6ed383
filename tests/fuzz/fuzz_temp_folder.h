// A folder of the run's own under /tmp for the targets that point the
// registry store or the XDG folders at one, removed when the process ends
// normally (each CI run starts every target afresh).
#pragma once
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fuzz_temp_folder {

inline std::vector<std::string>& Made() {
  static std::vector<std::string> made;
  return made;
}

inline int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  std::remove(path);
  return 0;
}

inline void RemoveAll() {
  for (const std::string& folder : Made()) nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace fuzz_temp_folder

// Makes /tmp/<prefix>-XXXXXX; "" when it cannot.
inline std::string Fuzz_MakeTempFolder(const char* prefix) {
  std::string folder = std::string("/tmp/") + prefix + "-XXXXXX";
  if (!mkdtemp(folder.data())) return "";
  std::vector<std::string>& made = fuzz_temp_folder::Made();
  if (made.empty()) std::atexit(fuzz_temp_folder::RemoveAll);
  made.push_back(folder);
  return folder;
}
