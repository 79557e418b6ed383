// The kzmatch tool run as a child with user folders of its own (a fresh
// temporary folder), its stdout and stderr kept in files. The including
// source defines KZ_BINARY_DIR.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace kzmatch_child {

inline std::string TempFolder() {
  char pattern[] = "/tmp/kz_match_tool_XXXXXX";
  return mkdtemp(pattern) ? pattern : "";
}

inline bool IsEmptyFolder(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::is_empty(folder, ec) && !ec;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct CHILD {
  pid_t pid = -1;
  std::string home;
  // `env` is added to the user folders' variables.
  void Start(const std::vector<std::string>& arguments,
             const std::vector<std::pair<std::string, std::string>>& env = {}) {
    std::vector<std::string> argv{std::string(KZ_BINARY_DIR) + "/tools/kzmatch"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    home = TempFolder();
    std::vector<std::pair<std::string, std::string>> all{
        {"HOME", home}, {"XDG_DATA_HOME", home + "/data"}, {"XDG_CONFIG_HOME", home + "/config"}};
    all.insert(all.end(), env.begin(), env.end());
    pid = child_process::Spawn(argv, all, {home + ".out", home + ".err"});
  }
  // The exit code (128 + the signal when it was killed), -1 when unknown.
  int Wait() {
    const int code = child_process::WaitExit(pid, -1);
    pid = -1;
    return code;
  }
  std::string Output() const { return ReadFile(home + ".out"); }
  std::string Errors() const { return ReadFile(home + ".err"); }
  void Remove() const {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    std::filesystem::remove(home + ".out", ec);
    std::filesystem::remove(home + ".err", ec);
  }
};

}  // namespace kzmatch_child
