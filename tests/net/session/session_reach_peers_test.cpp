// Machines as processes behind a faulty address-translating router: each
// binds 127.0.0.(10+k), is seen by the others and the match-making service
// at its public address 127.0.0.(20+k) where the fault relay listens, and
// tells them a LAN address 127.0.0.(40+k) that nothing answers. A relay
// server and its directory run beside the service in the coordinator.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "tests/net/session/session_fixture.h"
#include "tests/net/session/session_peers.h"
#include "tests/support/net_test_server.h"
#include "tests/support/udp_fault_relay.h"

namespace session_reach_peers_test {
namespace {

using namespace session_peers;
using KZTANGLER::GAME_SESSION;
using session_fixture::WaitFor;

constexpr uint32_t kAppPacket = "SESSION_REACH_TEST"_kzhash;
// Receivers' counts are compared for equality with this number, so a lost packet and a doubled one
// both fail.
constexpr int kAppPackets = 10;
uint64_t PeerId(int k) { return 0x2000u + static_cast<uint64_t>(k); }
uint32_t Bound(int k) { return 0x7F00000Au + static_cast<uint32_t>(k); }   // 127.0.0.10 + k
uint32_t Public(int k) { return 0x7F000014u + static_cast<uint32_t>(k); }  // 127.0.0.20 + k
uint32_t Lan(int k) { return 0x7F000028u + static_cast<uint32_t>(k); }     // 127.0.0.40 + k

uint16_t g_service_port = 0;
// Answers for the match-making service alone, at the port the coordinator put on the board; other
// names are reported as unknown.
uint32_t FindBoardService(KZTANGLER::SERVICE* record, uint32_t name, uint64_t) {
  if (name != MATCHMAKING_SERVICE_NAME) return TANGLER_RESULT_UNKNOWN;
  net_test_server::MATCHMAKING::DescribeAt(record, g_service_port);
  return TANGLER_RESULT_SUCCESS;
}
const TANGLER_SERVICE_SEAMS kSeams = {&FindBoardService, &Tangler_GetAccountUserIdOfSlot};

constexpr uint32_t kClientBytes = 21000, kHostBytes = 47000;
// Sender and receiver compute the same bytes independently, so no reference copy has to travel. Id
// 0x2000 seeds its client data with 8192 * 11 + 21000 = 111112 and its host data with 137112.
std::vector<uint8_t> DataOf(uint64_t id, uint32_t size) {
  std::vector<uint8_t> out(size);
  std::mt19937 random(static_cast<uint32_t>(id) * 11 + size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(random());
  return out;
}

// One per process, filled before the first START. The session gets raw pointers into these
// vectors, so their storage must stay put for as long as it runs.
struct PEER_DATA {
  PEER_BOARD* me = nullptr;
  uint64_t own = 0;
  std::vector<uint8_t> client, host, host_in = std::vector<uint8_t>(kHostBytes),
                                      area = std::vector<uint8_t>(10 * kClientBytes);
};
PEER_DATA g_data;

void OnApplicationPacket(uint32_t kind, const void* payload, uint32_t length, void*) {
  uint64_t from = 0;
  if (kind != kAppPacket || length != 8) return;
  std::memcpy(&from, payload, 8);
  // The payload is the sender's own id, so 0x2002 counts for peer 2. An id below the base wraps
  // around and turns negative in the cast, for example 0 becomes -8192, and the range check keeps
  // it from indexing the array.
  const int k = static_cast<int>(from - PeerId(0));
  if (k >= 0 && k < kPeers) g_data.me->from_peer[k].fetch_add(1);
}

// Built anew at each START from the board, which is how a test's choice to forbid the relay
// reaches every peer.
GAME_SESSION_PARAMS Params(const BOARD* board) {
  GAME_SESSION_PARAMS p;
  p.public_slots = 4;
  p.allocator = &session_fixture::Heap();
  p.rematch = 1;
  p.NeverUseRelay = board->never_relay.load();
  p.PropertyId_Relay_1 = 0x7E1A0001u;
  p.PropertyId_Relay_2 = 0x7E1A0002u;
  p.PropertyId_Relay_3 = 0x7E1A0003u;
  p.PropertyId_Relay_HostId = 0x7E1A0004u;
  p.client_data = g_data.client.data();
  p.client_data_size = kClientBytes;
  p.client_data_area = g_data.area.data();
  p.host_data_buffer = g_data.host_in.data();
  p.host_data_capacity = kHostBytes;
  p.application_packet_callback = &OnApplicationPacket;
  // Skips the machine's own data, then demands the exact length before comparing contents. Damage
  // counts as bad_blobs, which the tests require to stay 0 even when the router drops and reorders
  // datagrams.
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
    // The sender's id is not passed in, so it is taken from entry 0 of the machine list, where the
    // host stands.
    const uint64_t host = Tangler_GetGameSession()->session_state.Machine[0].Id;
    const bool same = n == kHostBytes && std::memcmp(d, DataOf(host, kHostBytes).data(), n) == 0;
    (same ? g_data.me->host_blobs : g_data.me->bad_blobs).fetch_add(1);
  };
  return p;
}

void Publish(GAME_SESSION* session, PEER_BOARD& me) {
  MACHINE_INFO machines[kMaxIds];
  const uint32_t n = session->GetMachines(kMaxIds, machines, 1);
  int32_t local = -1;
  // Slots past the list are zeroed, and the count follows only after the ids, so a longer list
  // never becomes visible before its entries. The test still reads field by field and has to poll
  // for a consistent view.
  for (uint32_t i = 0; i < kMaxIds; ++i) me.ids[i].store(i < n ? machines[i].user_id : 0);
  for (uint32_t i = 0; i < n; ++i)
    if (machines[i].local) local = static_cast<int32_t>(i);
  me.local_index.store(local);
  me.machine_count.store(static_cast<int32_t>(n));
  me.using_relay.store(session->IsUsingRelay());
  // Never reset, unlike using_relay: even a short spell on the relay stays visible to a test that
  // looks much later.
  if (session->IsUsingRelay()) me.relay_seen.store(1);
  me.state.store(session->GetState());
  me.states_seen.fetch_or(session->states_entered.load() | 1 << session->GetState());
}

int RunPeer(BOARD* board, int k) {
  PEER_BOARD& me = board->peers[k];
  if (!FollowCoordinator(board->coordinator_pid.load())) return 4;
  g_service_port = static_cast<uint16_t>(board->server_port.load());
  session_fixture::BecomeMachine(PeerId(k), ("Reach " + std::to_string(k)).c_str(), Bound(k),
                                 static_cast<uint16_t>(board->game_port.load()));
  // The socket is bound to Bound(k), yet the session is told these two addresses instead. Others
  // can then reach this machine directly only through the router at the public one, as nothing
  // answers at the LAN one.
  Tangler_GetControlSession().SetPublicAddress(KZSOCKETADDRESS{Public(k), 0, 0});
  Tangler_GetControlSession().SetPrivateAddress(KZSOCKETADDRESS{Lan(k), 0, 0});
  Tangler_SetServiceSeams(&kSeams);
  std::unique_ptr<net_test_server::DISCOVERY_CHANNEL> discovery;
  // A port of 0 means the coordinator offers no relay, and the discovery channel is then left out
  // altogether.
  if (board->relay_directory_port.load()) {
    discovery = std::make_unique<net_test_server::DISCOVERY_CHANNEL>(
        static_cast<uint16_t>(board->relay_directory_port.load()));
    discovery->Attach();
  }
  GAME_SESSION* session = Tangler_GetGameSession();
  g_data.me = &me;
  g_data.own = PeerId(k);
  g_data.client = DataOf(PeerId(k), kClientBytes);
  g_data.host = DataOf(PeerId(k), kHostBytes);
  me.pid.store(getpid());
  int32_t seen = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(150);
  while (std::chrono::steady_clock::now() < end) {
    // A changed counter announces a command, so repeats of the same one work too. Only the latest
    // command is kept on the board, so one must have taken effect before the next is posted.
    if (me.sequence.load() != seen) {
      seen = me.sequence.load();
      const int32_t command = me.command.load();
      if (command == QUIT) break;
      if (command == START) EXPECT_EQ(session->StartSession(Params(board)), 1);
      if (command == START_GAME) EXPECT_EQ(session->StartGame(), 1);
      if (command == END_GAME) session->EndGame(SESSION_RESULT_SUCCESS, 0.0f, 0.0f);
      if (command == BROADCAST) {
        // The id travels as the payload because the receiver's callback gets no sender, only kind,
        // bytes and length.
        const uint64_t own = PeerId(k);
        for (int i = 0; i < kAppPackets; ++i) EXPECT_EQ(session->BroadcastApplicationPacket(kAppPacket, &own, 8, 0, 1), 1);
      }
    }
    // Arrived application packets wait in a queue until someone delivers them. No match frames run
    // in this process, so the loop does it; without this call the from_peer counts would stay at
    // 0.
    if (session->GetState() != SESSION_NONE) session->DeliverApplicationPacketQueue();
    Publish(session, me);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The session ends first, then its thread, and the discovery channel is detached after both;
  // done is reported last.
  session->StartDestroy(1);
  WaitFor([&] { return session->GetState() == SESSION_NONE; }, 5000);
  session->thread.Close();
  if (discovery) discovery->Detach();
  me.done.store(1);
  return 0;
}

int RunCoordinator(BOARD* board) {
  if (!LoopbackUp()) {
    board->coordinator_failed.store(1);
    return 2;
  }
  board->coordinator_pid.store(getpid());
  const int n = board->peers_to_start.load();
  net_test_server::MATCHMAKING service;
  // Teaches the service the translation: a request arriving from Bound(k) is treated as coming
  // from Public(k), with Lan(k) as its private address.
  for (int k = 0; k < n; ++k) service.SeeAs(Bound(k), Public(k), Lan(k));
  net_test_server::RELAY relay;
  // Entry k of one list belongs to entry k of the other. The list called lan holds the addresses
  // the sockets are bound to, not the unanswered ones from Lan(k).
  std::vector<uint32_t> lan, pub;
  for (int k = 0; k < n; ++k) {
    lan.push_back(Bound(k));
    pub.push_back(Public(k));
  }
  udp_fault_relay::FAULTS faults;
  // Rates are in thousandths, so 100 means one datagram in ten. They are read once, here, so a
  // test has to set them before it calls Start.
  faults.drop_permille = board->drop_permille.load();
  faults.duplicate_permille = board->duplicate_permille.load();
  faults.hold_permille = board->hold_permille.load();
  // Equal values mean that no pair is cut off; SetUp writes -1 to both for that reason. With 1 and
  // 2 the router refuses traffic between those two peers.
  if (board->refuse_a.load() != board->refuse_b.load()) {
    faults.refuse_a = board->refuse_a.load();
    faults.refuse_b = board->refuse_b.load();
  }
  // Has to listen on the public addresses before any peer starts, since the peers have no other
  // direct way to each other. If it cannot, the failure flag makes the test skip.
  udp_fault_relay::UDP_FAULT_RELAY router(lan, pub, SESSION_GAME_PORT, board->fault_seed.load(), faults);
  if (!router.Ok()) {
    board->coordinator_failed.store(1);
    return 3;
  }
  board->server_port.store(service.Port());
  board->game_port.store(SESSION_GAME_PORT);
  // The relay runs in every test but is announced only where it is allowed; peers take a missing
  // port as "no relay".
  if (!board->never_relay.load()) board->relay_directory_port.store(relay.DirectoryPort());
  std::vector<pid_t> peers;
  const char* path = getenv("KZ_SESSION_BOARD");
  for (int i = 0; i < n; ++i)
    peers.push_back(Spawn({SelfPath(), "--gtest_filter=SessionReachRole.Run"},
                          {{"KZ_REACH_ROLE", "peer"}, {"KZ_SESSION_BOARD", path}, {"KZ_SESSION_PEER", std::to_string(i)}}));
  board->namespace_up.store(1);
  // Relay and router live in this process, so the test can see them only through these copies,
  // which may lag a little behind. The captured locals stay alive because WatchPeers runs inside
  // this function.
  return WatchPeers(board, peers, 170000, 15000, [&] {
    board->relay_members.store(static_cast<int32_t>(relay.Members().size()));
    const udp_fault_relay::COUNTS c = router.Counts();
    board->faults_applied.store(c.dropped + c.duplicated + c.held);
  });
}

// Uses a role variable of its own, so the children of this test and those of the other peer tests
// cannot take each other's part. Without it the test skips itself.
TEST(SessionReachRole, Run) {
  const char* role = getenv("KZ_REACH_ROLE");
  if (!role) GTEST_SKIP() << "a role the reachability tests run in a process of its own";
  BOARD* board = OpenBoard(getenv("KZ_SESSION_BOARD"));
  ASSERT_NE(board, nullptr);
  if (std::string(role) == "coordinator") EXPECT_EQ(RunCoordinator(board), 0);
  if (std::string(role) == "peer") EXPECT_EQ(RunPeer(board, std::atoi(getenv("KZ_SESSION_PEER"))), 0);
}

class ReachPeers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shared.board, nullptr);
    board = shared.board;
    board->refuse_a.store(-1);
    board->refuse_b.store(-1);
    // One fixed seed, named in every failure; KZ_REACH_SEED tries others
    // (the faults follow the datagrams' arrival order, itself the scheduler's).
    board->fault_seed.store(20261221u);
    if (getenv("KZ_REACH_SEED")) board->fault_seed.store(static_cast<uint32_t>(std::atoll(getenv("KZ_REACH_SEED"))));
    RecordProperty("fault_seed", static_cast<int>(board->fault_seed.load()));
    // Kept as a member because a SCOPED_TRACE here would end with SetUp; this one lasts as long as
    // the fixture and tags failures in the test body and in TearDown.
    trace = std::make_unique<::testing::ScopedTrace>(__FILE__, __LINE__,
                                                    "fault relay seed " + std::to_string(board->fault_seed.load()));
  }
  void Start(int peers) {
    board->peers_to_start.store(peers);
    coordinator = Spawn({"unshare", "-rn", SelfPath(), "--gtest_filter=SessionReachRole.Run"},
                        {{"KZ_REACH_ROLE", "coordinator"}, {"KZ_SESSION_BOARD", shared.path}});
    int status = 0;
    // Waits for success, for a reported failure or for the process to end. A process reaped here
    // is remembered in exited, since waiting for it a second time in TearDown would fail.
    const bool up = WaitFor(
        [&] {
          if (board->namespace_up.load() || board->coordinator_failed.load()) return true;
          return waitpid(coordinator, &status, WNOHANG) == coordinator && (exited = true);
        },
        20000);
    // A timeout is treated like a refused namespace: the test is skipped, and started stays 0 so
    // that TearDown does not check peers.
    if (!up || exited || board->coordinator_failed.load()) {
      skipped = true;
      return;
    }
    started = peers;
    std::string why;
    ASSERT_TRUE(PeersStarted(board, peers, 30000, &why)) << why;
  }
  // Every peer is told to quit; one that does not, or never started, is
  // killed by the coordinator and named here.
  void TearDown() override {
    if (!board || coordinator <= 0) return;
    for (PEER_BOARD& p : board->peers) Command(p, QUIT);
    board->stop.store(1);
    if (!exited) EXPECT_EQ(WaitExit(coordinator, 40000), 0);
    for (int k = 0; k < started; ++k)
      EXPECT_EQ(board->peers[k].killed.load(), 0) << "peer " << k << " " << DescribePeer(board->peers[k]);
  }
  // Command first, counter second: the peer checks them in the opposite order and so never acts on
  // a new count with the old command.
  static void Command(PEER_BOARD& p, int32_t command) {
    p.command.store(command);
    p.sequence.fetch_add(1);
  }
  std::vector<uint64_t> IdsOf(int peer) {
    std::vector<uint64_t> ids;
    for (int i = 0; i < board->peers[peer].machine_count.load(); ++i) ids.push_back(board->peers[peer].ids[i].load());
    return ids;
  }
  // Starts the machines in turn, each after the ones before share one list.
  void JoinAll(int n) {
    std::vector<uint64_t> model;
    // The fixed order makes peer 0 the host and puts peer k at entry k, which the tests rely on
    // when they name peers by number.
    for (int k = 0; k < n; ++k) {
      model.push_back(PeerId(k));
      Command(board->peers[k], START);
      for (int j = 0; j <= k; ++j)
        ASSERT_TRUE(WaitFor([&] { return board->peers[j].state.load() == SESSION_READY && IdsOf(j) == model; }, 25000))
            << "peer " << j << " after " << k + 1 << " started; it has " << IdsOf(j).size();
    }
  }
  // One bounded wait for a condition of every peer, then each peer's check.
  bool ForEachPeer(int n, const std::function<bool(int)>& done, int milliseconds) {
    // All peers share one time limit, so four slow peers cost one timeout and not four. The
    // conditions must hold in the same pass. Callers may ignore the result and then check each
    // peer separately, so that the message names the one that failed.
    return WaitFor(
        [&] {
          for (int k = 0; k < n; ++k)
            if (!done(k)) return false;
          return true;
        },
        milliseconds);
  }
  void DataArrive(int n) {
    // Data flows both ways: with three machines the host needs two clients' sets and each client
    // needs one from the host. More is accepted, as a set may be delivered again.
    ForEachPeer(
        n, [&](int k) { return k == 0 ? board->peers[0].client_blobs.load() >= n - 1 : board->peers[k].host_blobs.load() >= 1; },
        30000);
    EXPECT_GE(board->peers[0].client_blobs.load(), n - 1);
    for (int k = 1; k < n; ++k) EXPECT_GE(board->peers[k].host_blobs.load(), 1) << "peer " << k;
    for (int k = 0; k < n; ++k) EXPECT_EQ(board->peers[k].bad_blobs.load(), 0) << "peer " << k;
  }
  // Only the host is given the command; the clients have to follow through the session itself. The
  // assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void PlayAll(int n) {
    Command(board->peers[0], START_GAME);
    ForEachPeer(n, [&](int k) { return board->peers[k].state.load() == SESSION_PLAYING; }, 30000);
    for (int k = 0; k < n; ++k)
      ASSERT_EQ(board->peers[k].state.load(), SESSION_PLAYING) << "peer " << k;
  }

  SHARED_BOARD shared;
  BOARD* board = nullptr;
  std::unique_ptr<::testing::ScopedTrace> trace;
  pid_t coordinator = -1;
  bool exited = false;
  bool skipped = false;
  int started = 0;
};

#define SKIP_WITHOUT_NAMESPACE()                                                                   \
  if (skipped) GTEST_SKIP() << "user namespaces are refused here (unshare -rn failed): no network " \
                               "namespace for the peers"

TEST_F(ReachPeers, FourMachinesOnARelaySearchJoinDeliverTheirDataPlayPeerToPeerAndFinish) {
  ASSERT_NO_FATAL_FAILURE(Start(kPeers));
  SKIP_WITHOUT_NAMESPACE();
  ASSERT_NO_FATAL_FAILURE(JoinAll(kPeers));
  for (int k = 0; k < kPeers; ++k) EXPECT_EQ(board->peers[k].using_relay.load(), 1) << "peer " << k;
  EXPECT_EQ(board->relay_members.load(), kPeers);
  DataArrive(kPeers);
  ASSERT_NO_FATAL_FAILURE(PlayAll(kPeers));
  // Every machine answered direct pings: the relay is left at the start.
  ForEachPeer(kPeers, [&](int k) { return board->peers[k].using_relay.load() == 0; }, 30000);
  for (int k = 0; k < kPeers; ++k) EXPECT_EQ(board->peers[k].using_relay.load(), 0) << "peer " << k;
  // Waits instead of comparing at once, because the member count reaches the board by way of the
  // coordinator's watch loop.
  EXPECT_TRUE(WaitFor([&] { return board->relay_members.load() == 0; }, 30000));
  for (int k = 0; k < kPeers; ++k) Command(board->peers[k], END_GAME);
  ForEachPeer(kPeers, [&](int k) { return board->peers[k].state.load() == SESSION_READY; }, 15000);
  for (int k = 0; k < kPeers; ++k) {
    EXPECT_EQ(board->peers[k].state.load(), SESSION_READY) << "peer " << k;
    // The current state is READY again by now, so only the collected bits can show that FINISHED
    // was passed.
    EXPECT_TRUE(board->peers[k].states_seen.load() & 1 << SESSION_FINISHED) << "peer " << k;
  }
}

TEST_F(ReachPeers, TenPercentLossWithReorderingAndDuplicationStillReachesPlayingWithWholeData) {
  // Without a relay all traffic between peers has to cross the faulty router. All four settings
  // must come before Start, where the coordinator picks them up.
  board->never_relay.store(1);
  board->drop_permille.store(100);
  board->duplicate_permille.store(100);
  board->hold_permille.store(100);
  ASSERT_NO_FATAL_FAILURE(Start(kPeers));
  SKIP_WITHOUT_NAMESPACE();
  ASSERT_NO_FATAL_FAILURE(JoinAll(kPeers));
  DataArrive(kPeers);
  ASSERT_NO_FATAL_FAILURE(PlayAll(kPeers));
  for (int k = 0; k < kPeers; ++k) EXPECT_EQ(board->peers[k].relay_seen.load(), 0) << "peer " << k;
  // Guards against a hollow pass: if the router had disturbed hardly anything, the checks above
  // would prove nothing about loss.
  EXPECT_GT(board->faults_applied.load(), 100);
}

TEST_F(ReachPeers, TwoClientsThatCannotReachEachOtherPlayThroughTheRelayAndKeepIt) {
  // Cuts off the two clients from each other and leaves both their paths to the host, peer 0,
  // open.
  board->refuse_a.store(1);
  board->refuse_b.store(2);
  ASSERT_NO_FATAL_FAILURE(Start(3));
  SKIP_WITHOUT_NAMESPACE();
  ASSERT_NO_FATAL_FAILURE(JoinAll(3));
  DataArrive(3);
  ASSERT_NO_FATAL_FAILURE(PlayAll(3));
  // The machines are expected to stay on the relay, so there is no event to wait for. The pause
  // gives a mistaken switch to direct traffic time to show.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(board->peers[k].using_relay.load(), 1) << "peer " << k;
  EXPECT_EQ(board->relay_members.load(), 3);
  // Application packets still reach both of them from each other.
  Command(board->peers[1], BROADCAST);
  Command(board->peers[2], BROADCAST);
  // The two directions are checked separately, each for exactly ten packets.
  EXPECT_TRUE(WaitFor([&] { return board->peers[2].from_peer[1].load() == kAppPackets; }, 30000));
  EXPECT_TRUE(WaitFor([&] { return board->peers[1].from_peer[2].load() == kAppPackets; }, 30000));
}

TEST_F(ReachPeers, FourOnTheRelayReachEachOtherAndLoseTheirHostInReadyToEntryOne) {
  ASSERT_NO_FATAL_FAILURE(Start(kPeers));
  SKIP_WITHOUT_NAMESPACE();
  ASSERT_NO_FATAL_FAILURE(JoinAll(kPeers));
  for (int k = 0; k < kPeers; ++k) Command(board->peers[k], BROADCAST);
  ForEachPeer(kPeers, [&](int k) {
    for (int from = 0; from < kPeers; ++from)
      if (from != k && board->peers[k].from_peer[from].load() != kAppPackets) return false;
    return true;
  }, 30000);
  // Repeats the condition of the wait pair by pair, twelve in all for four machines, so that a
  // failure names both receiver and sender.
  for (int k = 0; k < kPeers; ++k)
    for (int from = 0; from < kPeers; ++from)
      if (from != k) EXPECT_EQ(board->peers[k].from_peer[from].load(), kAppPackets) << "peer " << k << " from " << from;
  for (int k = 0; k < kPeers; ++k) EXPECT_EQ(board->peers[k].using_relay.load(), 1) << "peer " << k;

  kill(board->peers[0].pid.load(), SIGKILL);
  const std::vector<uint64_t> rest = {PeerId(1), PeerId(2), PeerId(3)};
  // Peer 0 is excused because it is dead and its board entry keeps the last values it wrote. The
  // others must drop it and keep their order, which moves peer 1 up to the first entry.
  ForEachPeer(kPeers, [&](int k) { return k == 0 || (IdsOf(k) == rest && board->peers[k].state.load() == SESSION_READY); },
              20000);
  for (int k = 1; k < kPeers; ++k) {
    EXPECT_EQ(IdsOf(k), rest) << "peer " << k;
    EXPECT_EQ(board->peers[k].state.load(), SESSION_READY) << "peer " << k;
  }
  EXPECT_EQ(board->peers[1].local_index.load(), 0) << "entry 1 hosts now";
}

}  // namespace
}  // namespace session_reach_peers_test
