// Starting a peer's process from a threaded process (the peer tests'
// coordinators run server threads that allocate while they start peers),
// and the coordinator's watch over the peers it started.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/memory/main_heap.h"
#include "tests/net/session/session_peers.h"

namespace peer_spawn_test {
namespace {

using namespace session_peers;

// Another thread holds the main heap's lock while the child starts, as a
// server thread inside an allocation does: a child that allocated before its
// exec would wait on that lock for ever. The child sees the extra variable
// (over the parent's own value) and not the test home's.
TEST(PeerSpawn, AChildStartsWithItsEnvironmentWhileAnotherThreadHoldsTheHeapLock) {
  ASSERT_NE(Main_GetMainHeap(), nullptr);
  ASSERT_NE(getenv("KZ_TEST_HOME"), nullptr);
  setenv("KZ_SPAWN_PROBE", "parent", 1);
  const SPAWN child({"sh", "-c", "test \"$KZ_SPAWN_PROBE\" = child && test -z \"$KZ_TEST_HOME\""},
                    {{"KZ_SPAWN_PROBE", "child"}});
  unsetenv("KZ_SPAWN_PROBE");

  std::atomic<int> held{0}, release{0};
  std::thread holder([&] {
    Main_GetMainHeap()->Lock();
    held.store(1);
    while (!release.load()) usleep(1000);
    Main_GetMainHeap()->Unlock();
  });
  while (!held.load()) usleep(1000);
  // Nothing here allocates until the lock is given back.
  const pid_t pid = child.Start();
  const int code = WaitExit(pid, 10000);
  release.store(1);
  holder.join();
  EXPECT_GT(pid, 0);
  EXPECT_EQ(code, 0) << "-1: the child did not end within 10 s";
}

// A process that cannot be started gives -1, and waiting on -1 touches no
// other process.
TEST(PeerSpawn, AProgramThatIsNotThereGivesNoProcess) {
  EXPECT_EQ(Spawn({"/nonexistent/kz-no-such-program"}, {}), -1);
  EXPECT_EQ(WaitExit(-1, 0), -1);
}

// The coordinator's watch: a peer that ended before it started fails the
// start at once with its exit code, and when the test stops, a peer that
// never published its id is killed without waiting out the grace.
TEST(PeerWatch, APeerThatEndedIsNamedAndOneThatNeverStartedIsKilledAtTheStop) {
  SHARED_BOARD shared;
  ASSERT_NE(shared.board, nullptr);
  BOARD* board = shared.board;
  const std::vector<pid_t> peers = {Spawn({"sleep", "60"}, {}), Spawn({"sh", "-c", "exit 3"}, {})};
  int worst = 0;
  std::thread watch([&] { worst = WatchPeers(board, peers, 60000, 30000, nullptr); });

  std::string why;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(PeersStarted(board, 2, 20000, &why));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10)) << "the ended peer did not end the wait";
  EXPECT_NE(why.find("peer 0 (process " + std::to_string(peers[0]) + ") is running"), std::string::npos) << why;
  EXPECT_NE(why.find("peer 1 (process " + std::to_string(peers[1]) + ") ended with code 3"), std::string::npos) << why;

  const auto t1 = std::chrono::steady_clock::now();
  board->stop.store(1);
  watch.join();
  EXPECT_LT(std::chrono::steady_clock::now() - t1, std::chrono::seconds(10)) << "the unstarted peer waited for its grace";
  EXPECT_EQ(board->peers[0].killed.load(), 1);
  EXPECT_EQ(board->peers[1].killed.load(), 0);
  EXPECT_EQ(board->peers[1].exit_code.load(), 3);
  EXPECT_EQ(worst, 128 + SIGKILL);
  EXPECT_EQ(kill(peers[0], 0), -1) << "the killed peer was reaped";
}

}  // namespace
}  // namespace peer_spawn_test
