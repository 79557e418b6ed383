// Machines of a game session as processes of their own: this test binary
// run again in a role (a peer, or the coordinator of a network namespace),
// steered and watched through a board of atomics in a shared file. A peer
// is a whole machine: its own account, addresses, "LocalAddress" and
// session; the coordinator runs inside `unshare -rn`, brings the loopback
// up, serves the match-making service and starts the peers there. Every
// wait is bounded; the test ends every process it started, by its id.
#pragma once
#include <fcntl.h>
#include <net/if.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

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
};

struct BOARD {
  std::atomic<int32_t> namespace_up;
  std::atomic<int32_t> coordinator_failed;
  std::atomic<int32_t> server_port;
  std::atomic<int32_t> game_port;
  std::atomic<int32_t> peers_to_start;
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

// Runs argv with the extra environment; stdout is dropped, stderr kept.
// The child makes a test home of its own.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  for (const auto& e : env) setenv(e.first.c_str(), e.second.c_str(), 1);
  unsetenv("KZ_TEST_HOME");
  unsetenv("GTEST_TOTAL_SHARDS");
  unsetenv("GTEST_SHARD_INDEX");
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// The exit code, 128 + the signal when killed, -1 when still running after
// the wait (then it is killed).
inline int WaitExit(pid_t pid, int milliseconds) {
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
