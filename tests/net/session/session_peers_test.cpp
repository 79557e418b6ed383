/*
 * Runs real game sessions between processes and checks what each machine ends up believing. In the
 * first half a test spawns a coordinator in its own network namespace, which spawns peers from
 * this same binary; everyone shares one memory-mapped board of atomics. The test posts commands
 * there, each peer's loop carries them out on its session and publishes its state back, and the
 * test polls until the board shows what it expects. In the second half the test process itself
 * hosts and one spawned client joins; both play a seeded match while trading frame packets, and
 * both must end with the hash of an offline run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

#include "tests/net/session/session_fixture.h"
#include "tests/net/session/session_peers.h"
#include "tests/support/match_fixture.h"
#include "tests/support/net_test_server.h"

namespace session_peers_test {
namespace {

using namespace session_peers;
using KZTANGLER::GAME_SESSION;
using session_fixture::WaitFor;

constexpr uint32_t kFramePacket = "SESSION_TEST_FRAME"_kzhash;
constexpr int kFrames = 90;
// The offline run, the host and the client all start from this seed; their hashes can only be
// compared because of it.
constexpr uint32_t kMatchSeed = 5;

// Starts well above 0, because Publish writes 0 into the unused id slots of the board.
uint64_t PeerId(int index) { return 0x1000u + static_cast<uint64_t>(index); }
uint32_t PeerAddress(int index) { return 0x7F00000Au + static_cast<uint32_t>(index); }  // 127.0.0.10 + index

// The lookup below is a plain function pointer without room for a port, so the port lives here. It
// has to be set from the board before the session looks for its service.
uint16_t g_service_port = 0;
uint32_t FindBoardService(KZTANGLER::SERVICE* record, uint32_t name, uint64_t) {
  if (name != MATCHMAKING_SERVICE_NAME) return TANGLER_RESULT_UNKNOWN;
  net_test_server::MATCHMAKING::DescribeAt(record, g_service_port);
  return TANGLER_RESULT_SUCCESS;
}
const TANGLER_SERVICE_SEAMS kBoardSeams = {&FindBoardService, &Tangler_GetAccountUserIdOfSlot};

// Copies the session's view to the board. The ids go in before the count, so when the list grows a
// reader never counts an entry that is not yet written. The fields are still separate atomics and
// not one snapshot: when four machines become three, ids[3] is already 0 while the count still
// says 4. Readers therefore poll until the whole list matches.
void Publish(GAME_SESSION* session, PEER_BOARD& me) {
  MACHINE_INFO machines[kMaxIds];
  const uint32_t n = session->GetMachines(kMaxIds, machines, 1);
  // Stays -1 while this machine is not in its own list, which keeps "no session" apart from index
  // 0, the host.
  int32_t local = -1;
  for (uint32_t i = 0; i < kMaxIds; ++i) me.ids[i].store(i < n ? machines[i].user_id : 0);
  for (uint32_t i = 0; i < n; ++i)
    if (machines[i].local) local = static_cast<int32_t>(i);
  me.local_index.store(local);
  me.machine_count.store(static_cast<int32_t>(n));
  me.state.store(session->GetState());
  // The loop samples the state only every 2 ms or so and could miss a short one, so the session's
  // own record of entered states is merged in. Shift binds tighter than or: state 3 adds bit value
  // 8. Bits are never cleared, so a set bit means "at some time since the process started".
  me.states_seen.fetch_or(session->states_entered.load() | 1 << session->GetState());
}

// Set-up data of tens of kilobytes: each machine's client data and the
// host's data follow from the sender's id.
constexpr uint32_t kClientBytes = 23456, kHostBytes = 61234;
// Any process can recompute any machine's data, since the standard fixes the mt19937 sequence. The
// size is part of the seed, so one machine's two sets differ: id 0x1000 seeds with 4096 * 7 +
// 23456 = 52128 for its client data and 89906 for its host data.
std::vector<uint8_t> DataOf(uint64_t id, uint32_t size) {
  std::vector<uint8_t> out(size);
  std::mt19937 random(static_cast<uint32_t>(id) * 7 + size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(random());
  return out;
}
// Holds the buffers whose raw pointers PeerParams hands to the session, so they must neither move
// nor be resized while a session runs. They are reached through a global because the callbacks are
// lambdas without captures.
struct PEER_DATA {
  PEER_BOARD* me = nullptr;
  uint64_t own = 0;
  std::vector<uint8_t> client, host, host_in = std::vector<uint8_t>(kHostBytes), area = std::vector<uint8_t>(10 * kClientBytes);
};
PEER_DATA g_data;

// Serves both halves of the tests. RunPeer sets g_data.me and so gets the data exchange and the
// rematch; the match tests leave it null and get a plain session with four public slots.
GAME_SESSION_PARAMS PeerParams() {
  GAME_SESSION_PARAMS p;
  p.public_slots = 4;
  p.PropertyId_Relay_1 = 0x7E1A0001u;
  p.PropertyId_Relay_2 = 0x7E1A0002u;
  p.PropertyId_Relay_3 = 0x7E1A0003u;
  p.PropertyId_Relay_HostId = 0x7E1A0004u;
  p.allocator = &session_fixture::Heap();
  if (g_data.me) {
    p.rematch = 1;
    p.client_data = g_data.client.data();
    p.client_data_size = kClientBytes;
    p.client_data_area = g_data.area.data();
    p.host_data_buffer = g_data.host_in.data();
    p.host_data_capacity = kHostBytes;
    // The machine's own data is not counted, so the host's tally rises only for its clients. The
    // length is compared first, which keeps memcmp from running past a short or long delivery.
    p.machine_data_callback = [](const void* d, uint32_t n, uint64_t id, void*) {
      if (id == g_data.own) return;
      const bool same = n == kClientBytes && std::memcmp(d, DataOf(id, kClientBytes).data(), n) == 0;
      (same ? g_data.me->client_blobs : g_data.me->bad_blobs).fetch_add(1);
    };
    p.host_data_callback = [](const void** d, uint32_t* n, void*) {
      *d = g_data.host.data();
      *n = kHostBytes;
    };
    p.host_data_received_callback = [](const void* d, uint32_t n, void*) {
      // Called on the session thread, which owns the machine list.
      const uint64_t host = Tangler_GetGameSession()->session_state.Machine[0].Id;
      // The callback is not told who sent the data, so the expected bytes are derived from the id
      // in entry 0, the host's place in the list.
      const bool same = n == kHostBytes && std::memcmp(d, DataOf(host, kHostBytes).data(), n) == 0;
      (same ? g_data.me->host_blobs : g_data.me->bad_blobs).fetch_add(1);
    };
  }
  return p;
}

// One machine: takes the board's commands until QUIT.
int RunPeer(BOARD* board, int index) {
  PEER_BOARD& me = board->peers[index];
  // The coordinator stores its pid and both ports before it spawns a peer, so they can be read
  // here without waiting.
  if (!FollowCoordinator(board->coordinator_pid.load())) return 4;
  g_service_port = static_cast<uint16_t>(board->server_port.load());
  session_fixture::BecomeMachine(PeerId(index), ("Peer " + std::to_string(index)).c_str(), PeerAddress(index),
                                 static_cast<uint16_t>(board->game_port.load()));
  Tangler_SetServiceSeams(&kBoardSeams);
  GAME_SESSION* session = Tangler_GetGameSession();
  // The test needs this pid for Kill. It is published before the data below is ready, which is
  // fine because START is only acted on in the loop further down.
  me.pid.store(getpid());
  g_data.me = &me;
  g_data.own = PeerId(index);
  g_data.client = DataOf(PeerId(index), kClientBytes);
  g_data.host = DataOf(PeerId(index), kHostBytes);
  // The sequence also begins at 0, so a command posted before the loop is reached shows up as a
  // change and is not lost.
  int32_t seen = 0;
  // A bound of its own: a peer that is never told to quit still leaves the loop after two minutes.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < end) {
    // The counter, not the command's value, marks something new, so the same command can be given
    // twice. The board holds just one command per peer: wait for the effect of one before posting
    // the next, or the earlier one may be overwritten unseen.
    if (me.sequence.load() != seen) {
      seen = me.sequence.load();
      const int32_t command = me.command.load();
      if (command == QUIT) break;
      if (command == START) EXPECT_EQ(session->StartSession(PeerParams()), 1);
      if (command == START_GAME) EXPECT_EQ(session->StartGame(), 1);
      if (command == LEAVE) session->StartDestroy(1);
      if (command == END_GAME) session->EndGame(SESSION_RESULT_SUCCESS, 0.0f, 0.0f);
    }
    Publish(session, me);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Teardown runs in this order: ask the session to end, give it up to 5 s to reach SESSION_NONE,
  // close its thread, and only then report done.
  session->StartDestroy(1);
  WaitFor([&] { return session->GetState() == SESSION_NONE; }, 5000);
  session->thread.Close();
  me.done.store(1);
  return 0;
}

// Inside the namespace: the loopback, the service, the peers.
int RunCoordinator(BOARD* board) {
  // A fresh network namespace starts with its loopback down, and every address used here is on it.
  // The failure flag lets the test's side skip instead of waiting out its timeout.
  if (!LoopbackUp()) {
    board->coordinator_failed.store(1);
    return 2;
  }
  board->coordinator_pid.store(getpid());
  net_test_server::MATCHMAKING service;
  board->server_port.store(service.Port());
  board->game_port.store(SESSION_GAME_PORT);
  std::vector<pid_t> peers;
  const char* path = getenv("KZ_SESSION_BOARD");
  for (int i = 0; i < board->peers_to_start.load(); ++i)
    peers.push_back(Spawn({SelfPath(), "--gtest_filter=SessionRole.Run"},
                          {{"KZ_SESSION_ROLE", "peer"}, {"KZ_SESSION_BOARD", path}, {"KZ_SESSION_PEER", std::to_string(i)}}));
  // Says that the peers have been spawned, not that they run; Start checks the latter with
  // PeersStarted.
  board->namespace_up.store(1);
  return WatchPeers(board, peers, 150000, 15000, nullptr);
}

// The entry point of both kinds of child process, which pick it by filter and tell their role by
// environment. In an ordinary run the variable is absent and the test skips itself.
TEST(SessionRole, Run) {
  const char* role = getenv("KZ_SESSION_ROLE");
  if (!role) GTEST_SKIP() << "a role the session peer tests run in a process of its own";
  BOARD* board = OpenBoard(getenv("KZ_SESSION_BOARD"));
  ASSERT_NE(board, nullptr);
  if (std::string(role) == "coordinator") EXPECT_EQ(RunCoordinator(board), 0);
  if (std::string(role) == "peer") EXPECT_EQ(RunPeer(board, std::atoi(getenv("KZ_SESSION_PEER"))), 0);
}

// The namespace and its peers, from the test's side.
class SessionPeers : public ::testing::Test {
 protected:
  void Start(int peers) {
    ASSERT_NE(shared.board, nullptr);
    board = shared.board;
    board->peers_to_start.store(peers);
    // The options ask for a user namespace with the caller mapped to root and a new network
    // namespace, but no pid namespace. Pids that peers publish therefore mean the same to the
    // test, which Kill depends on.
    coordinator = Spawn({"unshare", "-rn", SelfPath(), "--gtest_filter=SessionRole.Run"},
                        {{"KZ_SESSION_ROLE", "coordinator"}, {"KZ_SESSION_BOARD", shared.path}});
    int status = 0;
    // Ends on the first of three events: the namespace is up, the coordinator gave up, or its
    // process is gone. In the last case waitpid has already reaped it, and the assignment inside
    // the condition records that so TearDown does not wait for it again.
    const bool up = WaitFor(
        [&] {
          if (board->namespace_up.load() || board->coordinator_failed.load()) return true;
          return waitpid(coordinator, &status, WNOHANG) == coordinator && (exited = true);
        },
        20000);
    if (!up || exited || board->coordinator_failed.load()) {
      skipped = true;
      return;
    }
    // Set before the assertion below, so that TearDown also reports on peers that failed to start.
    // On the skip path it stays 0 and no peer is checked.
    started = peers;
    std::string why;
    ASSERT_TRUE(PeersStarted(board, peers, 30000, &why)) << why;
  }
  // A peer that does not quit, or never started, is killed by the
  // coordinator and named here.
  void TearDown() override {
    if (!board || coordinator <= 0) return;
    for (PEER_BOARD& p : board->peers) Command(p, QUIT);
    board->stop.store(1);
    // Quit commands and the stop flag are both posted by now, so the coordinator gets 30 s to wind
    // up. The loop after it expects 0 even for a peer the test killed itself, so the flag has to
    // stand only for kills by the coordinator.
    if (!exited) EXPECT_EQ(WaitExit(coordinator, 30000), 0);
    for (int k = 0; k < started; ++k)
      EXPECT_EQ(board->peers[k].killed.load(), 0) << "peer " << k << " " << DescribePeer(board->peers[k]);
  }
  // The command is stored before the counter moves. A peer looks at the counter first, so by the
  // time it sees a new value the matching command is there to read.
  static void Command(PEER_BOARD& p, int32_t command) {
    p.command.store(command);
    p.sequence.fetch_add(1);
  }
  // Reads the count and ids one by one while the peer may be rewriting them, so a single call can
  // return a mixture. Compare it inside WaitFor when the list may still be changing.
  std::vector<uint64_t> IdsOf(int peer) {
    std::vector<uint64_t> ids;
    for (int i = 0; i < board->peers[peer].machine_count.load(); ++i) ids.push_back(board->peers[peer].ids[i].load());
    return ids;
  }
  // SIGKILL cannot be caught, so the peer sends no farewell and the others can notice nothing but
  // its silence.
  void Kill(int peer) {
    kill(board->peers[peer].pid.load(), SIGKILL);
  }
  static double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  }

  SHARED_BOARD shared;
  BOARD* board = nullptr;
  pid_t coordinator = -1;
  bool exited = false;
  bool skipped = false;
  int started = 0;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside Start it would leave
// only Start and the test body would go on.
#define SKIP_WITHOUT_NAMESPACE()                                                                   \
  if (skipped) GTEST_SKIP() << "user namespaces are refused here (unshare -rn failed): no network " \
                               "namespace for the peers"

TEST_F(SessionPeers, FourPeersSearchJoinDeliverTheirDataLoseASilentClientThenPlayFinishAndRematch) {
  ASSERT_NO_FATAL_FAILURE(Start(kPeers));
  SKIP_WITHOUT_NAMESPACE();
  std::vector<int> order = {0, 1, 2, 3};
  // A new start order on each run, with the seed put into the report and into every failure
  // message so that a failing order can be traced.
  const uint32_t seed = std::random_device{}();
  std::shuffle(order.begin(), order.end(), std::mt19937(seed));
  RecordProperty("start_order_seed", static_cast<int>(seed));
  SCOPED_TRACE("start order seed " + std::to_string(seed));

  // The model: the host first, then the clients in the order they joined;
  // every machine's copy follows the host's heartbeats.
  std::vector<uint64_t> model;
  // Each machine starts only after all earlier ones agree on the list, which fixes the join order.
  // With order 2, 0, 3, 1 the second round waits until peers 2 and 0 both hold {0x1002, 0x1000}.
  for (int k = 0; k < kPeers; ++k) {
    model.push_back(PeerId(order[k]));
    Command(board->peers[order[k]], START);
    for (int j = 0; j <= k; ++j)
      ASSERT_TRUE(WaitFor([&] { return board->peers[order[j]].state.load() == SESSION_READY && IdsOf(order[j]) == model; },
                          15000))
          << "peer " << order[j] << " after " << k + 1 << " started";
  }
  for (int k = 0; k < kPeers; ++k) EXPECT_EQ(board->peers[order[k]].local_index.load(), k);

  // Every client's data reach the host whole, then the host's reach every
  // client (each is the host's own set).
  const int host = order[0];
  EXPECT_TRUE(WaitFor([&] { return board->peers[host].client_blobs.load() >= kPeers - 1; }, 15000));
  for (int k = 1; k < kPeers; ++k)
    EXPECT_TRUE(WaitFor([&] { return board->peers[order[k]].host_blobs.load() >= 1; }, 15000)) << "peer " << order[k];
  for (int k = 0; k < kPeers; ++k) EXPECT_EQ(board->peers[k].bad_blobs.load(), 0) << "peer " << k;

  // A client falls silent while READY: removed once 10 s pass without its
  // reply.
  const int silent = order[kPeers - 1];
  Kill(silent);
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor([&] { return board->peers[host].machine_count.load() == kPeers - 1; }, 15000));
  const double removed_after = Since(t0);
  // The limit is 9 and not 10 seconds because the silence counts from the last reply, which came
  // somewhat before the kill where t0 is taken.
  EXPECT_GE(removed_after, 9.0);
  // Removing the last entry is right only because the silenced peer was the last to join.
  model.pop_back();
  for (int k = 0; k < kPeers - 1; ++k)
    EXPECT_TRUE(WaitFor([&] { return IdsOf(order[k]) == model; }, 30000)) << "peer " << order[k];

  // The host starts: clients follow to STARTED; pings measured and the
  // data delivered, the session goes on to PLAYING.
  Command(board->peers[host], START_GAME);
  // Tests the collected bits and not the current state, since the host may pass through STARTING
  // between two polls.
  ASSERT_TRUE(WaitFor([&] { return board->peers[host].states_seen.load() & 1 << SESSION_STARTING; }, 30000));
  for (int k = 0; k < kPeers - 1; ++k)
    ASSERT_TRUE(WaitFor([&] { return board->peers[order[k]].state.load() == SESSION_PLAYING; }, 15000))
        << "peer " << order[k] << " state " << board->peers[order[k]].state.load();
  for (int k = 1; k < kPeers - 1; ++k) EXPECT_TRUE(board->peers[order[k]].states_seen.load() & 1 << SESSION_STARTED);

  // The game ends everywhere: FINISHED, then READY again for a rematch.
  for (int k = 0; k < kPeers - 1; ++k) Command(board->peers[order[k]], END_GAME);
  for (int k = 0; k < kPeers - 1; ++k) {
    EXPECT_TRUE(WaitFor([&] { return board->peers[order[k]].state.load() == SESSION_READY; }, 10000))
        << "peer " << order[k] << " state " << board->peers[order[k]].state.load();
    EXPECT_TRUE(board->peers[order[k]].states_seen.load() & 1 << SESSION_FINISHED) << "peer " << order[k];
  }
  EXPECT_EQ(IdsOf(host), model);
}

TEST_F(SessionPeers, AKilledHostIsReplacedAfterTenSilentSecondsAndAHostLeavingReadyHandsOverAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Start(3));
  SKIP_WITHOUT_NAMESPACE();
  Command(board->peers[0], START);
  ASSERT_TRUE(WaitFor([&] { return board->peers[0].state.load() == SESSION_READY; }, 15000));
  Command(board->peers[1], START);
  const std::vector<uint64_t> pair = {PeerId(0), PeerId(1)};
  ASSERT_TRUE(WaitFor([&] { return IdsOf(0) == pair && IdsOf(1) == pair; }, 15000));

  Kill(0);
  const auto t0 = std::chrono::steady_clock::now();
  // The wait is expected to time out: for 8.5 s peer 1 must not become host. The next line grants
  // the remaining 6.5 s of a 15 s total.
  ASSERT_FALSE(WaitFor([&] { return board->peers[1].local_index.load() == 0; }, 8500)) << "took over too early";
  ASSERT_TRUE(WaitFor([&] { return board->peers[1].local_index.load() == 0; }, 15000 - 8500));
  EXPECT_GE(Since(t0), 9.0);
  EXPECT_EQ(IdsOf(1), std::vector<uint64_t>{PeerId(1)});
  EXPECT_EQ(board->peers[1].state.load(), SESSION_READY);

  // The migrated session is found under its new host.
  Command(board->peers[2], START);
  const std::vector<uint64_t> next = {PeerId(1), PeerId(2)};
  ASSERT_TRUE(WaitFor([&] { return IdsOf(1) == next && IdsOf(2) == next; }, 15000));
  Command(board->peers[1], LEAVE);
  const auto t1 = std::chrono::steady_clock::now();
  // The wait is far longer than the 3 s allowed below, so a slow handover fails with its measured
  // time. The short limit separates an announced departure from one noticed only through ten
  // seconds of silence.
  ASSERT_TRUE(WaitFor([&] { return board->peers[2].local_index.load() == 0; }, 30000));
  EXPECT_LT(Since(t1), 3.0);
  EXPECT_EQ(IdsOf(2), std::vector<uint64_t>{PeerId(2)});
}

// --- application packets between frames of a match ---

uint64_t MatchHash() {
  // Bytes are folded in one at a time, so order counts as well as content. The generator's state
  // is included to expose one random draw too many or too few, even if no player has moved
  // differently yet. Positions go in as raw float bytes: equality means bit for bit, not nearly.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  const RANDOM_GENERATOR& r = Util_GetGameRandomGenerator();
  mix(&r.k, sizeof r.k);
  mix(&r.j, sizeof r.j);
  mix(r.words, sizeof r.words);
  const float clock = Rules_GetGameClock();
  mix(&clock, sizeof clock);
  for (int side = 0; side < 2; ++side)
    for (GAME_ACTOR* a = Player_GetTeamGameRecord(side)->first_player; a; a = Actor_GetNextTeammate(a))
      mix(a->physics->position, sizeof(float) * 3);
  return h;
}

struct FRAMES {
  int32_t next = 0;
  int32_t delivered = 0;
  int32_t out_of_order = 0;
};
// A packet of another kind or length leaves frame at -1, which never equals the expected number
// and so counts as out of order. Expectation then follows whatever came: frames 0, 1, 3, 4 give
// one error, at 3, and not a second at 4.
void OnFrame(uint32_t kind, const void* payload, uint32_t length, void* user) {
  FRAMES* f = static_cast<FRAMES*>(user);
  int32_t frame = -1;
  if (kind == kFramePacket && length == 12) std::memcpy(&frame, payload, 4);
  if (frame != f->next) ++f->out_of_order;
  f->next = frame + 1;
  ++f->delivered;
}

// Runs the match's frames; before each a frame packet goes to the other
// machine and the session's per-frame hook delivers what arrived. Neither
// machine runs more than 16 frames ahead of what the other has taken in,
// so the 32-entry queue never overflows.
void PlayOnline(match_fixture::GAME_START_TEST* test, GAME_SESSION* session, uint64_t other, FRAMES* frames,
                void (*start)(match_fixture::GAME_START_TEST*), std::atomic<int32_t>* mine,
                std::atomic<int32_t>* theirs) {
  start(test);
  for (int32_t f = 0; f < kFrames; ++f) {
    // Takes in packets while waiting; if it only waited, neither side's count would rise and both
    // could stall. Frames 0 to 16 pass at once, frame 40 needs the other side to have taken in 24.
    // After 2 s it goes on regardless, so a dead partner ends in failed checks and not in a hang.
    WaitFor([&] {
      session->hook.Update();
      mine->store(frames->delivered);
      return theirs->load() >= f - 16;
    }, 2000);
    // Bytes 0 to 3 carry the frame number and bytes 4 to 11 the hash; OnFrame insists on the total
    // of 12.
    uint8_t payload[12];
    const uint64_t h = MatchHash();
    std::memcpy(payload, &f, 4);
    std::memcpy(payload + 4, &h, 8);
    EXPECT_EQ(session->SendApplicationPacket(kFramePacket, payload, sizeof payload, 1, &other), 1);
    Player_StepGameFrame(1.0f / 60.0f);
    session->hook.Update();
    mine->store(frames->delivered);
  }
  // The partner may still be playing when this side's last frame is done. Draining and publishing
  // go on so that its throttle is released and its remaining packets arrive.
  WaitFor([&] {
    session->hook.Update();
    mine->store(frames->delivered);
    return frames->delivered >= kFrames;
  }, 30000);
}

void Command(PEER_BOARD& p, int32_t command) {
  p.command.store(command);
  p.sequence.fetch_add(1);
}

class SessionMatch : public match_fixture::GAME_START_TEST {
 public:
  static void Begin(match_fixture::GAME_START_TEST* t) { static_cast<SessionMatch*>(t)->StartLiveGame(kMatchSeed); }
  void PlayTwoMachines(bool through_relay);
};

// The frame packets between the frames of a match, directly or (with a
// relay that both machines keep) through the relay.
void SessionMatch::PlayTwoMachines(bool through_relay) {
  // The reference run, played without a session. PlayOnline later starts the match afresh from the
  // same seed and plays the same 90 frames.
  StartLiveGame(kMatchSeed);
  for (int f = 0; f < kFrames; ++f) Player_StepGameFrame(1.0f / 60.0f);
  const uint64_t offline = MatchHash();

  net_test_server::MATCHMAKING service;
  session_fixture::Service() = &service;
  const uint16_t port = session_fixture::FreePort();
  session_fixture::BecomeMachine(PeerId(0), "Host", session_fixture::kHostAddress, port);
  SHARED_BOARD shared;
  ASSERT_NE(shared.board, nullptr);
  shared.board->server_port.store(service.Port());
  shared.board->game_port.store(port);
  net_test_server::RELAY relay;
  net_test_server::DISCOVERY_CHANNEL discovery(relay.DirectoryPort());
  // The relay object exists in both variants, but only here does its port reach the board. The
  // client takes a port of 0 to mean that no relay is in use.
  if (through_relay) {
    discovery.Attach();
    shared.board->relay_directory_port.store(relay.DirectoryPort());
  }
  auto session = std::make_unique<GAME_SESSION>();
  FRAMES frames;
  GAME_SESSION_PARAMS params = PeerParams();
  params.AlwaysUseRelay = through_relay ? 1 : 0;
  params.application_packet_callback = &OnFrame;
  params.application_packet_user = &frames;
  ASSERT_EQ(session->StartSession(params), 1);
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_READY; }, 30000));
  EXPECT_EQ(session->IsUsingRelay(), through_relay ? 1 : 0);
  // Spawned only once this session is READY, so the client finds an existing session to join and
  // this process is the host.
  const pid_t client = Spawn({session_peers::SelfPath(), "--gtest_filter=SessionMatchRole.Client"},
                             {{"KZ_SESSION_BOARD", shared.path}});
  PEER_BOARD& other = shared.board->peers[1];
  MACHINE_INFO machines[2];
  const bool joined = WaitFor([&] { return session->GetMachines(2, machines, 1) == 2 && other.machine_count.load() == 2; },
                              20000);
  if (joined) {
    // The client only waits for the sequence to leave 0 and does not look at which command was
    // posted.
    Command(other, START_GAME);  // the client plays its frames now
    PlayOnline(this, session.get(), PeerId(1), &frames, &SessionMatch::Begin, &shared.board->peers[0].delivered,
               &other.delivered);
  }
  const bool client_done = WaitFor([&] { return other.done.load() == 1; }, 30000);
  if (through_relay) {
    // The client keeps its session until QUIT, so both machines are still members at this point.
    // Each sent 90 frame packets, hence at least 180 carried.
    EXPECT_EQ(other.using_relay.load(), 1);
    EXPECT_EQ(relay.Members().size(), 2u);
    EXPECT_GE(relay.Counts().carried_type4, 2 * kFrames) << "the frame packets went through the relay";
  }
  Command(other, QUIT);
  EXPECT_EQ(WaitExit(client, 20000), 0);
  session.reset();
  discovery.Detach();
  session_fixture::ForgetMachine();
  session_fixture::Service() = nullptr;
  // These assertions were put off until the client, the session and the service pointer are dealt
  // with, because a fatal one returns at once and would skip that work.
  ASSERT_TRUE(joined);
  ASSERT_TRUE(client_done);
  EXPECT_EQ(MatchHash(), offline);
  EXPECT_EQ(other.match_hash.load(), offline);
  EXPECT_EQ(frames.delivered, kFrames);
  EXPECT_EQ(frames.out_of_order, 0);
  EXPECT_EQ(other.delivered.load(), kFrames);
  EXPECT_EQ(other.out_of_order.load(), 0);
}

TEST_F(SessionMatch, FramePacketsArriveInOrderThroughTheHookAndTheMatchEqualsItsOfflineRun) { PlayTwoMachines(false); }

TEST_F(SessionMatch, FramePacketsThroughTheRelayArriveInOrderAndTheMatchEqualsItsOfflineRun) { PlayTwoMachines(true); }

class SessionMatchRole : public match_fixture::GAME_START_TEST {
 public:
  static void Begin(match_fixture::GAME_START_TEST* t) { static_cast<SessionMatchRole*>(t)->StartLiveGame(kMatchSeed); }
};

// The session here is the process-wide one and outlives this function, while its parameters point
// at the local frames. That is why it is destroyed and its thread closed before the end.
TEST_F(SessionMatchRole, Client) {
  const char* path = getenv("KZ_SESSION_BOARD");
  if (!path) GTEST_SKIP() << "the second machine of the session match test, run in a process of its own";
  BOARD* board = OpenBoard(path);
  ASSERT_NE(board, nullptr);
  PEER_BOARD& me = board->peers[1];
  g_service_port = static_cast<uint16_t>(board->server_port.load());
  session_fixture::BecomeMachine(PeerId(1), "Client", session_fixture::kPeerAddress,
                                 static_cast<uint16_t>(board->game_port.load()));
  Tangler_SetServiceSeams(&kBoardSeams);
  std::unique_ptr<net_test_server::DISCOVERY_CHANNEL> discovery;
  if (board->relay_directory_port.load()) {
    discovery = std::make_unique<net_test_server::DISCOVERY_CHANNEL>(
        static_cast<uint16_t>(board->relay_directory_port.load()));
    discovery->Attach();
  }
  GAME_SESSION* session = Tangler_GetGameSession();
  FRAMES frames;
  GAME_SESSION_PARAMS params = PeerParams();
  params.AlwaysUseRelay = board->relay_directory_port.load() ? 1 : 0;
  params.application_packet_callback = &OnFrame;
  params.application_packet_user = &frames;
  ASSERT_EQ(session->StartSession(params), 1);
  // Publishing has to continue during the wait: the host sends the go-ahead only after this board
  // entry shows two machines.
  ASSERT_TRUE(WaitFor([&] {
    Publish(session, me);
    return me.sequence.load() != 0;
  }, 30000));
  PlayOnline(this, session, PeerId(0), &frames, &SessionMatchRole::Begin, &me.delivered, &board->peers[0].delivered);
  me.match_hash.store(MatchHash());
  me.using_relay.store(session->IsUsingRelay());
  me.delivered.store(frames.delivered);
  me.out_of_order.store(frames.out_of_order);
  // Stored after all the results, since the test reads them as soon as it sees done.
  me.done.store(1);
  WaitFor([&] { return me.command.load() == QUIT; }, 30000);
  session->StartDestroy(1);
  WaitFor([&] { return session->GetState() == SESSION_NONE; }, 5000);
  session->thread.Close();
  if (discovery) discovery->Detach();
}

}  // namespace
}  // namespace session_peers_test
