// Starting a peer's process from a threaded process: the peer tests'
// coordinators run server threads that allocate while they start peers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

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

}  // namespace
}  // namespace peer_spawn_test
