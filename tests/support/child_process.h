// Another program started from a test, and the wait for its end. A child of
// fork() in a threaded process that allocates before it execs can wait for
// ever on a heap's lock another thread held at the fork, so every start here
// is posix_spawnp, whose child only execs: argv, the environment and the
// output files are all built before it.
//
// Each child gets a test home of its own, made by the parent below its own
// home and passed as KZ_TEST_HOME (tests/support/test_home.cpp points a test
// binary's HOME and XDG folders there). The parent removes it once it has
// seen the child end, so a child that was killed leaves nothing behind; the
// parent's home going at its own end takes any that were never waited for.
#pragma once
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace child_process {

inline std::string SelfPath() {
  char path[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// The homes of started children not yet seen to end, by process id: a
// fixed table, since a start or a wait may run while another thread holds
// the heap's lock (operator new goes through the main heap).
struct HOME_SLOT {
  pid_t pid = 0;
  char path[512] = {};
};
constexpr int kHomeSlots = 64;
inline std::mutex& HomesLock() {
  static std::mutex lock;
  return lock;
}
inline HOME_SLOT* Homes() {
  static HOME_SLOT homes[kHomeSlots];
  return homes;
}

inline int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;
}

// Removes the test home of a child the caller has seen end.
inline void ChildEnded(pid_t pid) {
  if (pid <= 0) return;
  char home[sizeof HOME_SLOT::path] = {};
  {
    const std::lock_guard<std::mutex> hold(HomesLock());
    for (int i = 0; i < kHomeSlots; ++i) {
      HOME_SLOT& slot = Homes()[i];
      if (slot.pid != pid) continue;
      std::memcpy(home, slot.path, sizeof home);
      slot = HOME_SLOT{};
    }
  }
  if (home[0]) nftw(home, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// The test home a started child was given, empty when none.
inline std::string HomeOf(pid_t pid) {
  const std::lock_guard<std::mutex> hold(HomesLock());
  for (int i = 0; i < kHomeSlots; ++i)
    if (Homes()[i].pid == pid && pid > 0) return Homes()[i].path;
  return std::string();
}

// Where a child's stdout and stderr go: a file path (made or emptied; the
// same path for both shares one file), or empty for the parent's own. By
// default stdout is dropped.
struct OUTPUT {
  std::string out = "/dev/null";
  std::string err;
};

// A program to start: argv, the environment (the parent's, the extra
// variables set over it and the shards' removed) and its output.
class SPAWN {
 public:
  SPAWN(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
        const OUTPUT& output = {})
      : args_(argv) {
    const char* removed[] = {"KZ_TEST_HOME", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"};
    for (char** e = environ; e && *e; ++e) {
      const std::string entry(*e);
      const std::string name = entry.substr(0, entry.find('='));
      bool keep = true;
      for (const char* r : removed) keep = keep && name != r;
      for (const auto& v : env) keep = keep && name != v.first;
      if (keep) env_.push_back(entry);
    }
    for (const auto& v : env) env_.push_back(v.first + "=" + v.second);
    const char* parent_home = getenv("KZ_TEST_HOME");
    home_pattern_ = std::string(parent_home && *parent_home ? parent_home : "/tmp") + "/kz-child-home-XXXXXX";
    env_.push_back("KZ_TEST_HOME=" + home_pattern_);
    for (std::string& a : args_) argv_.push_back(a.data());
    argv_.push_back(nullptr);
    for (std::string& e : env_) envp_.push_back(e.data());
    envp_.push_back(nullptr);
    ok_ = posix_spawn_file_actions_init(&actions_) == 0;
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    if (!output.out.empty()) ok_ = ok_ && posix_spawn_file_actions_addopen(&actions_, 1, output.out.c_str(), flags, 0600) == 0;
    if (!output.err.empty() && output.err == output.out)
      ok_ = ok_ && posix_spawn_file_actions_adddup2(&actions_, 1, 2) == 0;  // one file, one offset
    else if (!output.err.empty())
      ok_ = ok_ && posix_spawn_file_actions_addopen(&actions_, 2, output.err.c_str(), flags, 0600) == 0;
  }
  ~SPAWN() { posix_spawn_file_actions_destroy(&actions_); }
  SPAWN(const SPAWN&) = delete;
  SPAWN& operator=(const SPAWN&) = delete;

  // The child's id, -1 when it could not be started. Each start makes the
  // child a fresh test home; nothing here allocates.
  pid_t Start() {
    if (!ok_ || argv_.size() < 2) return -1;
    std::string& entry = env_.back();
    char* home = entry.data() + std::strlen("KZ_TEST_HOME=");
    std::memcpy(home, home_pattern_.data(), home_pattern_.size());
    if (home_pattern_.size() >= sizeof HOME_SLOT::path || !mkdtemp(home)) return -1;
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv_[0], &actions_, nullptr, argv_.data(), envp_.data()) != 0) {
      rmdir(home);
      return -1;
    }
    const std::lock_guard<std::mutex> hold(HomesLock());
    for (int i = 0; i < kHomeSlots; ++i) {
      HOME_SLOT& slot = Homes()[i];
      if (slot.pid != 0) continue;
      slot.pid = pid;
      std::memcpy(slot.path, home, home_pattern_.size());
      break;
    }
    return pid;
  }

 private:
  std::vector<std::string> args_, env_;
  std::vector<char*> argv_, envp_;
  std::string home_pattern_;
  posix_spawn_file_actions_t actions_;
  bool ok_ = false;
};

// Runs argv with the extra environment; stdout is dropped, stderr kept.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
                   const OUTPUT& output = {}) {
  return SPAWN(argv, env, output).Start();
}

inline int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// The exit code, 128 + the signal when killed, -1 when still running after
// the wait (then it is killed). A negative wait waits for ever.
inline int WaitExit(pid_t pid, int milliseconds) {
  if (pid <= 0) return -1;  // never a process group or every process
  int code = -1;
  for (int waited = 0; milliseconds < 0 || waited <= milliseconds; waited += 5) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      code = ExitCodeOf(status);
      break;
    }
    if (r < 0) {  // reaped elsewhere: its id may be another's by now
      ChildEnded(pid);
      return -1;
    }
    usleep(5000);
  }
  if (code == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  ChildEnded(pid);
  return code;
}

}  // namespace child_process
