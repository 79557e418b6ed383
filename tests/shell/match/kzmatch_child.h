// The kzmatch tool run as a child with user folders of its own (a fresh
// temporary folder), its stdout and stderr kept in files. The including
// source defines KZ_BINARY_DIR.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
  void Start(const std::vector<std::string>& arguments) {
    const std::string tool = std::string(KZ_BINARY_DIR) + "/tools/kzmatch";
    home = TempFolder();
    pid = fork();
    if (pid != 0) return;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    if (!freopen((home + ".out").c_str(), "w", stdout) || !freopen((home + ".err").c_str(), "w", stderr)) _exit(99);
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(98);
  }
  // The exit code (128 + the signal when it was killed), -1 when unknown.
  int Wait() {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
