// A party of three machines, each a process of its own inside a network
// namespace with a match-making service and a relay: the host starts the
// party, the members join it from its invite record, then every member's
// game session waits, linked to the party, until the party host's game
// session is published, and joins it from the invite.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "net/session/party_session.h"
#include "tests/net/session/session_fixture.h"
#include "tests/net/session/session_peers.h"

namespace party_peers_test {
namespace {

using namespace session_peers;
using KZTANGLER::GAME_SESSION;
using KZTANGLER::PARTY_SESSION;
using session_fixture::WaitFor;

// Machine indexes run from 0 to 2 and serve as the slot on the board and as the offset in IdOf and
// AddressOf. Index 0 is the party host in every step below.
constexpr int kMachines = 3;
constexpr uint16_t kPartyPort = 3659;
// The values the test writes into a machine's command field. Writing one has no effect by itself:
// the machine looks at it only after its sequence number has changed.
enum PARTY_COMMAND : int32_t { P_NOTHING = 0, P_START = 1, P_JOIN = 2, P_GAME = 3, P_QUIT = 4, P_START_AGAIN = 5 };

// One machine's slot in the shared mapping. The test writes command and sequence, the machine
// writes the rest, and both sides work without a common lock, so every field is an atomic. The
// zeroed board means no command given and nothing published yet.
struct MACHINE_BOARD {
  std::atomic<int32_t> command, sequence, pid, done;
  std::atomic<int32_t> party_state, party_count, game_state, game_count;
  std::atomic<uint64_t> invited_host;  // the host a game session joined through an invite
  std::atomic<int32_t> start_again;  // 1 + StartParty's answer on a running party, 0 before
  std::atomic<uint64_t> party_session_id, game_ids[kMaxIds];
};
// The whole mapping, shared by the test, the coordinator and the machines. The coordinator fills
// in its process id and the two ports before it starts a machine, because the machines read them
// without waiting.
struct PARTY_BOARD {
  std::atomic<int32_t> namespace_up, coordinator_failed, server_port, directory_port, coordinator_pid;
  MACHINE_BOARD machines[kMachines];
};

// Machine 2, for example, has the id 0x2002 and the address 127.0.0.22.
uint64_t IdOf(int i) { return 0x2000u + static_cast<uint64_t>(i); }
uint32_t AddressOf(int i) { return 0x7F000014u + static_cast<uint32_t>(i); }  // 127.0.0.20 + i

// Only the test passes fresh, which sizes and zeroes the file. The roles map the same file later
// and must leave its contents alone, since the board is then already in use. Null is returned on
// any failure.
PARTY_BOARD* MapBoard(const char* path, bool fresh) {
  const int fd = open(path, O_RDWR);
  if (fd < 0) return nullptr;
  if (fresh && ftruncate(fd, sizeof(PARTY_BOARD)) != 0) {
    close(fd);
    return nullptr;
  }
  void* p = mmap(nullptr, sizeof(PARTY_BOARD), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  if (p == MAP_FAILED) return nullptr;
  if (fresh) std::memset(p, 0, sizeof(PARTY_BOARD));
  return static_cast<PARTY_BOARD*>(p);
}

uint16_t g_service_port = 0;
// Answers for the match-making service alone; any other name is unknown. The port comes from a
// global of this process, so RunMachine sets it before it installs the seams.
uint32_t FindService(KZTANGLER::SERVICE* record, uint32_t name, uint64_t) {
  if (name != MATCHMAKING_SERVICE_NAME) return TANGLER_RESULT_UNKNOWN;
  net_test_server::MATCHMAKING::DescribeAt(record, g_service_port);
  return TANGLER_RESULT_SUCCESS;
}
const TANGLER_SERVICE_SEAMS kSeams = {&FindService, &Tangler_GetAccountUserIdOfSlot};

void Publish(PARTY_SESSION* party, GAME_SESSION* game, MACHINE_BOARD& me) {
  MACHINE_INFO machines[kMaxIds];
  me.party_state.store(party->GetState());
  me.party_count.store(static_cast<int32_t>(party->GetMachines(kMaxIds, machines, 1)));
  // The session id is the thread's while it sets the party up.
  if (party->GetState() >= SESSION_READY) me.party_session_id.store(party->GetSessionId());
  const uint32_t n = game->GetMachines(kMaxIds, machines, 1);
  // Slots past the count are zeroed, so no id of an earlier, longer list stays behind. The count
  // is stored after the ids, so a reader that sees a new count finds the ids already written.
  for (uint32_t i = 0; i < kMaxIds; ++i) me.game_ids[i].store(i < n ? machines[i].user_id : 0);
  me.game_count.store(static_cast<int32_t>(n));
  me.game_state.store(game->GetState());
  UTIL_SCOPED_LOCK hold(game->state_lock);
  me.invited_host.store(game->invited_host_id);
}

// The life of one machine: take on an identity, install the seams and the discovery channel, then
// obey commands and publish until told to quit. The identity and the service must be in place
// before the sessions read their settings. The result becomes the expectation in PartyRole.Run.
int RunMachine(PARTY_BOARD* board, int index) {
  MACHINE_BOARD& me = board->machines[index];
  if (!FollowCoordinator(board->coordinator_pid.load())) return 4;
  g_service_port = static_cast<uint16_t>(board->server_port.load());
  session_fixture::BecomeMachine(IdOf(index), ("Member " + std::to_string(index)).c_str(), AddressOf(index),
                                 SESSION_GAME_PORT);
  session_fixture::SetServerSetting(SESSION_SETTING_PARTY_PORT, kPartyPort);
  Tangler_SetServiceSeams(&kSeams);
  net_test_server::DISCOVERY_CHANNEL discovery(static_cast<uint16_t>(board->directory_port.load()));
  discovery.Attach();
  PARTY_SESSION* party = Tangler_GetPartySession();
  GAME_SESSION* game = Tangler_GetGameSession();
  party->ReadSettings();
  // A nonzero pid tells the test that this machine is set up and can take commands, so it is
  // stored after the settings are read.
  me.pid.store(getpid());
  // The states the game session passes through, read without its lock: the
  // publishing loop waits on that lock while a join request runs, long
  // enough to miss a state the join then leaves.
  int32_t seen = 0;
  // The loop ends by itself after 120 seconds if no quit arrives, which is within the 150 seconds
  // the coordinator allows.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < end) {
    // A change of the number announces a command. A command sent before the previous one was
    // picked up replaces it, so the test waits for the effect of one before it sends the same
    // machine another.
    if (me.sequence.load() != seen) {
      seen = me.sequence.load();
      const int32_t command = me.command.load();
      if (command == P_QUIT) break;
      GAME_SESSION_PARAMS p;
      p.private_slots = kMachines;
      if (command == P_START) EXPECT_EQ(party->StartParty(p), 1);
      // Adding 1 keeps an answer apart from the zeroed field: a refusal (0) is published as 1, a
      // start (1) as 2.
      if (command == P_START_AGAIN) me.start_again.store(1 + party->StartParty(p));
      if (command == P_JOIN) {
        // The invite is put together by hand from the id machine 0 has published, so the test
        // sends P_JOIN only after that id is nonzero.
        INVITE_RECORD invite{};
        invite.id = IdOf(index);
        invite.inviter_id = IdOf(0);
        invite.session.session_id = board->machines[0].party_session_id.load();
        invite.session.host = MACHINE_ADDRESS{AddressOf(0), AddressOf(0), kPartyPort};
        EXPECT_EQ(party->StartPartyFromInvite(invite, p), 1);
      }
      // Host and members make the same start. Whether this machine hosts the linked party decides
      // if the session is created at once or waits for the invite.
      if (command == P_GAME) {
        p.is_private = 1;
        p.private_join = 1;
        p.linked_party = party;
        EXPECT_EQ(game->StartSession(p), 1);
      }
    }
    Publish(party, game, me);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The game session goes first because its parameters point at the party. Both must come back to
  // SESSION_NONE before their threads are closed, and the discovery channel is detached after
  // that.
  game->StartDestroy(1);
  party->StartDestroy(1);
  WaitFor([&] { return game->GetState() == SESSION_NONE && party->GetState() == SESSION_NONE; }, 5000);
  game->thread.Close();
  party->thread.Close();
  discovery.Detach();
  me.done.store(1);
  return 0;
}

// Runs inside the new network namespace. The service and the relay are locals of this function, so
// it has to wait for every machine before it returns. Gives 2 when the loopback cannot be brought
// up, else the last nonzero exit code of a machine, or 0.
int RunCoordinator(PARTY_BOARD* board, const char* path) {
  if (!LoopbackUp()) {
    board->coordinator_failed.store(1);
    return 2;
  }
  board->coordinator_pid.store(getpid());
  net_test_server::MATCHMAKING service;
  net_test_server::RELAY relay;
  board->server_port.store(service.Port());
  board->directory_port.store(relay.DirectoryPort());
  std::vector<pid_t> machines;
  for (int i = 0; i < kMachines; ++i)
    machines.push_back(Spawn({SelfPath(), "--gtest_filter=PartyRole.Run"},
                             {{"KZ_PARTY_ROLE", "machine"}, {"KZ_PARTY_BOARD", path}, {"KZ_PARTY_MACHINE", std::to_string(i)}}));
  board->namespace_up.store(1);
  int worst = 0;
  for (pid_t p : machines) {
    const int code = WaitExit(p, 150000);
    if (code != 0) worst = code;
  }
  return worst;
}

// One test binary plays all the roles, chosen by the environment. A nonzero role result fails the
// expectation, so the process exits with a failure that its parent sees.
TEST(PartyRole, Run) {
  const char* role = getenv("KZ_PARTY_ROLE");
  if (!role) GTEST_SKIP() << "a role the party test runs in a process of its own";
  PARTY_BOARD* board = MapBoard(getenv("KZ_PARTY_BOARD"), false);
  ASSERT_NE(board, nullptr);
  if (std::string(role) == "coordinator") EXPECT_EQ(RunCoordinator(board, getenv("KZ_PARTY_BOARD")), 0);
  if (std::string(role) == "machine") EXPECT_EQ(RunMachine(board, std::atoi(getenv("KZ_PARTY_MACHINE"))), 0);
}

// The outcome of each stage is kept in a bool and asserted only after finish() has run. An ASSERT
// in between would return with the processes still running and the board file left behind.
TEST(PartyPeers, APartyOfThreeFollowsItsHostIntoAGameSessionFromThePublishedInvite) {
  char pattern[] = "/tmp/kz-party-board-XXXXXX";
  const int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string path = pattern;
  PARTY_BOARD* board = MapBoard(path.c_str(), true);
  ASSERT_NE(board, nullptr);
  // unshare gives the coordinator a user and a network namespace of its own, in which it may
  // configure the loopback without being root outside.
  const pid_t coordinator = Spawn({"unshare", "-rn", SelfPath(), "--gtest_filter=PartyRole.Run"},
                                  {{"KZ_PARTY_ROLE", "coordinator"}, {"KZ_PARTY_BOARD", path}});
  auto command = [&](int i, int32_t c) {
    board->machines[i].command.store(c);
    board->machines[i].sequence.fetch_add(1);
  };
  int status = 0;
  bool exited = false;
  // Ends on whichever comes first: the namespace is up, the loopback failed, or the coordinator
  // ended. In the last case waitpid has already reaped it, so finish() must not wait for it again.
  WaitFor([&] {
    if (board->namespace_up.load() || board->coordinator_failed.load()) return true;
    return waitpid(coordinator, &status, WNOHANG) == coordinator && (exited = true);
  }, 20000);
  const bool up = board->namespace_up.load() && !exited && !board->coordinator_failed.load();
  auto finish = [&] {
    for (int i = 0; i < kMachines; ++i) command(i, P_QUIT);
    if (!exited) EXPECT_EQ(WaitExit(coordinator, 30000), 0);
    munmap(board, sizeof(PARTY_BOARD));
    unlink(path.c_str());
  };
  if (!up) {
    finish();
    GTEST_SKIP() << "user namespaces are refused here (unshare -rn failed): no network namespace for the machines";
  }
  const bool started = WaitFor([&] {
    for (const MACHINE_BOARD& m : board->machines)
      if (!m.pid.load()) return false;
    return true;
  }, 30000);
  // The party: its host, then both members from its invite record.
  bool party = false, waited = false, joined = false;
  if (started) {
    command(0, P_START);
    // The id is published after the state, so a READY host may still show an id of 0 for a moment.
    party = WaitFor([&] { return board->machines[0].party_state.load() == SESSION_READY && board->machines[0].party_session_id.load(); }, 15000);
  }
  if (party) {
    command(1, P_JOIN);
    command(2, P_JOIN);
    party = WaitFor([&] {
      for (const MACHINE_BOARD& m : board->machines)
        if (m.party_state.load() != SESSION_READY || m.party_count.load() != kMachines) return false;
      return true;
    }, 20000);
  }
  // A running party is not started again, and runs on.
  bool refused = false;
  if (party) {
    command(0, P_START_AGAIN);
    // The refusal must arrive, and then for half a second the count must not leave three: the
    // negated WaitFor succeeds only if the change never shows up.
    refused = WaitFor([&] { return board->machines[0].start_again.load() == 1; }, 5000) &&
              !WaitFor([&] { return board->machines[0].party_count.load() != kMachines; }, 500) &&
              board->machines[0].party_state.load() == SESSION_READY;
  }
  // The members' game sessions wait; the host's creates and is published.
  if (party) {
    command(1, P_GAME);
    command(2, P_GAME);
    auto both_wait = [&] {
      return board->machines[1].game_state.load() == SESSION_SEARCHING &&
             board->machines[2].game_state.load() == SESSION_SEARCHING;
    };
    // Both members must reach SEARCHING within 5 seconds and then stay there for a full second
    // before the host gets its command.
    waited = WaitFor(both_wait, 5000) && !WaitFor([&] { return !both_wait(); }, 1000);
    command(0, P_GAME);
    joined = WaitFor([&] {
      for (const MACHINE_BOARD& m : board->machines)
        if (m.game_state.load() != SESSION_READY || m.game_count.load() != kMachines) return false;
      return true;
    }, 30000);
  }
  // Copied out here because finish() unmaps the board.
  std::vector<uint64_t> ids[kMachines];
  for (int i = 0; i < kMachines; ++i)
    for (int k = 0; k < board->machines[i].game_count.load(); ++k) ids[i].push_back(board->machines[i].game_ids[k].load());
  const uint64_t invited1 = board->machines[1].invited_host.load(), invited2 = board->machines[2].invited_host.load();
  finish();
  ASSERT_TRUE(started);
  ASSERT_TRUE(party) << "the party did not gather its three machines";
  EXPECT_TRUE(refused) << "StartParty on the running party";
  EXPECT_TRUE(waited) << "a member's game session stopped waiting before the host published one";
  ASSERT_TRUE(joined) << "the members did not follow the party host into its game session";
  EXPECT_EQ(ids[0][0], IdOf(0)) << "the party host hosts the game";
  // Whole lists are compared, so the members must hold the same ids in the same order as the host.
  for (int i = 1; i < kMachines; ++i) EXPECT_EQ(ids[i], ids[0]) << "machine " << i;
  // Set only on the way through the party's published invite.
  EXPECT_EQ(invited1, IdOf(0)) << "machine 1 joined from the invite";
  EXPECT_EQ(invited2, IdOf(0)) << "machine 2 joined from the invite";
}

}  // namespace
}  // namespace party_peers_test
