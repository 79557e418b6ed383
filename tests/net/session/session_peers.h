// Machines of a game session as processes of their own: this test binary
// run again in a role (a peer, or the coordinator of a network namespace),
// steered and watched through a board of atomics in a shared file. A peer
// is a whole machine: its own account, addresses, "LocalAddress" and
// session; the coordinator runs inside `unshare -rn`, brings the loopback
// up, serves the match-making service and starts the peers there. Every
// wait is bounded; the test ends every process it started, by its id, and
// a peer ends with its coordinator.
#pragma once
#include <fcntl.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace session_peers {

constexpr int kPeers = 4;
constexpr int kMaxIds = 10;

enum COMMAND : int32_t { NOTHING = 0, START = 1, START_GAME = 2, LEAVE = 3, QUIT = 4, END_GAME = 5, BROADCAST = 6 };

struct PEER_BOARD {
  std::atomic<int32_t> command;
  std::atomic<int32_t> sequence;
  std::atomic<int32_t> pid;
  std::atomic<int32_t> state;
  std::atomic<int32_t> machine_count;
  std::atomic<uint64_t> ids[kMaxIds];
  std::atomic<int32_t> local_index;  // this machine's place in its list, -1 none
  std::atomic<uint64_t> match_hash;
  std::atomic<int32_t> delivered;    // application packets delivered in order
  std::atomic<int32_t> out_of_order;
  std::atomic<int32_t> done;
  std::atomic<int32_t> client_blobs;  // whole client data received (host)
  std::atomic<int32_t> host_blobs;    // whole host data received (client)
  std::atomic<int32_t> bad_blobs;     // data that arrived changed
  std::atomic<int32_t> states_seen;   // bit s: the session entered state s
  std::atomic<int32_t> using_relay;
  std::atomic<int32_t> relay_seen;     // the relay was in use at some time
  std::atomic<int32_t> from_peer[kPeers];  // application packets taken, by sender
  // The coordinator's view of the process it started for this peer.
  std::atomic<int32_t> spawned;    // its id, 0 before it was started
  std::atomic<int32_t> ended;      // 1 once the coordinator saw it end
  std::atomic<int32_t> exit_code;  // as WaitExit gives it, once ended
  std::atomic<int32_t> killed;     // 1: it had not ended when told to stop, so it was killed
};

struct BOARD {
  std::atomic<int32_t> namespace_up;
  std::atomic<int32_t> coordinator_failed;
  std::atomic<int32_t> server_port;
  std::atomic<int32_t> game_port;
  std::atomic<int32_t> peers_to_start;
  std::atomic<int32_t> coordinator_pid;
  std::atomic<int32_t> stop;  // the test is over: peers get a short grace, then are killed
  PEER_BOARD peers[kPeers];
  // Machines behind the fault relay (the reachability tests).
  std::atomic<int32_t> relay_directory_port;  // 0: no relay to be found
  std::atomic<int32_t> never_relay;
  std::atomic<uint32_t> fault_seed;
  std::atomic<uint32_t> drop_permille, duplicate_permille, hold_permille;
  std::atomic<int32_t> refuse_a, refuse_b;
  std::atomic<int32_t> relay_members;   // the relay's members, as the coordinator sees them
  std::atomic<int32_t> faults_applied;  // datagrams the fault relay dropped, doubled or held
};

inline std::string SelfPath() {
  char path[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// A board in a fresh shared file; the path goes to the roles.
struct SHARED_BOARD {
  SHARED_BOARD() {
    char pattern[] = "/tmp/kz-session-board-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return;
    path = pattern;
    if (ftruncate(fd, sizeof(BOARD)) == 0)
      board = static_cast<BOARD*>(mmap(nullptr, sizeof(BOARD), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    close(fd);
    if (board == MAP_FAILED) board = nullptr;
    if (board) std::memset(static_cast<void*>(board), 0, sizeof(BOARD));
  }
  ~SHARED_BOARD() {
    if (board) munmap(board, sizeof(BOARD));
    if (!path.empty()) unlink(path.c_str());
  }
  std::string path;
  BOARD* board = nullptr;
};

inline BOARD* OpenBoard(const char* path) {
  const int fd = open(path, O_RDWR);
  if (fd < 0) return nullptr;
  void* p = mmap(nullptr, sizeof(BOARD), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  return p == MAP_FAILED ? nullptr : static_cast<BOARD*>(p);
}

// A process to start: argv, the environment (the extra variables set, the
// test home's and the shards' removed) and stdout sent to /dev/null, all
// built here. Start() allocates nothing: it may run while another thread
// holds a heap's lock. A child of fork() in a threaded process that
// allocates before it execs can wait forever on a lock that thread held, so
// the start is posix_spawnp, whose child only execs.
class SPAWN {
 public:
  SPAWN(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env)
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
    for (std::string& a : args_) argv_.push_back(a.data());
    argv_.push_back(nullptr);
    for (std::string& e : env_) envp_.push_back(e.data());
    envp_.push_back(nullptr);
    ok_ = posix_spawn_file_actions_init(&actions_) == 0;
    ok_ = ok_ && posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0) == 0;
  }
  ~SPAWN() { posix_spawn_file_actions_destroy(&actions_); }
  SPAWN(const SPAWN&) = delete;
  SPAWN& operator=(const SPAWN&) = delete;

  // The child's id, -1 when it could not be started.
  pid_t Start() const {
    pid_t pid = -1;
    if (!ok_ || argv_.size() < 2) return -1;
    return posix_spawnp(&pid, argv_[0], &actions_, nullptr, argv_.data(), envp_.data()) == 0 ? pid : -1;
  }

 private:
  std::vector<std::string> args_, env_;
  std::vector<char*> argv_, envp_;
  posix_spawn_file_actions_t actions_;
  bool ok_ = false;
};

// Runs argv with the extra environment; stdout is dropped, stderr kept.
// The child makes a test home of its own.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env) {
  return SPAWN(argv, env).Start();
}

// The exit code, 128 + the signal when killed, -1 when still running after
// the wait (then it is killed).
inline int WaitExit(pid_t pid, int milliseconds) {
  if (pid <= 0) return -1;  // never a process group or every process
  for (int waited = 0; waited <= milliseconds; waited += 5) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    usleep(5000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

inline int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// The coordinator's watch over the peers it started: each one's id goes on
// the board at once and its exit code when it ends; `tick` runs every 20 ms.
// It returns when every peer has ended, after `limit_ms`, or once the test
// has asked it to stop: a peer that has published its id then gets
// `grace_ms` to end, one that never did is killed at once (it cannot take a
// command). A killed peer is marked on the board. The result is the worst
// exit code, an ending by SIGKILL from the test excepted.
inline int WatchPeers(BOARD* board, const std::vector<pid_t>& peers, int limit_ms, int grace_ms,
                      const std::function<void()>& tick) {
  using clock = std::chrono::steady_clock;
  int worst = 0;
  std::vector<bool> ended(peers.size(), false);
  for (size_t i = 0; i < peers.size(); ++i) {
    board->peers[i].spawned.store(peers[i] > 0 ? peers[i] : 0);
    if (peers[i] <= 0) {
      ended[i] = true;
      board->peers[i].exit_code.store(127);
      board->peers[i].ended.store(1);
      worst = 127;
    }
  }
  const auto limit = clock::now() + std::chrono::milliseconds(limit_ms);
  auto grace_end = clock::time_point::max();
  for (;;) {
    if (tick) tick();
    bool all = true;
    for (size_t i = 0; i < peers.size(); ++i) {
      if (ended[i]) continue;
      int status = 0;
      if (waitpid(peers[i], &status, WNOHANG) != peers[i]) {
        all = false;
        continue;
      }
      ended[i] = true;
      const int code = ExitCodeOf(status);
      board->peers[i].exit_code.store(code);
      board->peers[i].ended.store(1);
      if (code != 0 && code != 128 + SIGKILL) worst = code;
    }
    if (all) break;
    const auto now = clock::now();
    if (board->stop.load() && grace_end == clock::time_point::max()) grace_end = now + std::chrono::milliseconds(grace_ms);
    const bool out_of_time = now >= limit || now >= grace_end;
    for (size_t i = 0; i < peers.size(); ++i) {
      if (ended[i]) continue;
      if (!out_of_time && !(board->stop.load() && board->peers[i].pid.load() == 0)) continue;
      kill(peers[i], SIGKILL);
      waitpid(peers[i], nullptr, 0);
      ended[i] = true;
      board->peers[i].killed.store(1);
      board->peers[i].exit_code.store(128 + SIGKILL);
      board->peers[i].ended.store(1);
      worst = 128 + SIGKILL;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return worst;
}

// A peer's first step: it dies with its coordinator, so no peer outlives a
// test. False when the coordinator is already gone.
inline bool FollowCoordinator(int32_t coordinator_pid) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  return getppid() == coordinator_pid;
}

// What became of a peer's process, for a failure's message.
inline std::string DescribePeer(const PEER_BOARD& p) {
  const int32_t pid = p.spawned.load();
  if (pid == 0) return "was not started";
  if (p.killed.load()) return "(process " + std::to_string(pid) + ") was killed by its coordinator";
  if (p.ended.load()) return "(process " + std::to_string(pid) + ") ended with code " + std::to_string(p.exit_code.load());
  std::string state = "?", wchan;
  if (FILE* f = fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r")) {
    char line[512] = {};
    if (fgets(line, sizeof line, f)) {
      const char* close = strrchr(line, ')');
      if (close && close[1] == ' ') state = std::string(1, close[2]);
    }
    fclose(f);
  }
  if (FILE* f = fopen(("/proc/" + std::to_string(pid) + "/wchan").c_str(), "r")) {
    char text[128] = {};
    if (fgets(text, sizeof text, f)) wchan = text;
    fclose(f);
  }
  return "(process " + std::to_string(pid) + ") is running, state " + state + (wchan.empty() ? "" : ", in " + wchan);
}

// Waits up to `milliseconds` for the first `n` peers to publish their ids;
// on failure `why` names each peer that did not, and what became of it. An
// ended peer fails the wait at once.
inline bool PeersStarted(const BOARD* board, int n, int milliseconds, std::string* why) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    bool all = true, lost = false;
    for (int i = 0; i < n; ++i) {
      all = all && board->peers[i].pid.load() != 0;
      lost = lost || (board->peers[i].pid.load() == 0 && board->peers[i].ended.load());
    }
    if (all) return true;
    if (lost || std::chrono::steady_clock::now() > end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (why) {
    why->clear();
    for (int i = 0; i < n; ++i)
      if (board->peers[i].pid.load() == 0) *why += "peer " + std::to_string(i) + " " + DescribePeer(board->peers[i]) + "; ";
  }
  return false;
}

inline bool LoopbackUp() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool ok = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags |= IFF_UP | IFF_RUNNING;
  ok = ok && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  close(fd);
  return ok;
}

}  // namespace session_peers
