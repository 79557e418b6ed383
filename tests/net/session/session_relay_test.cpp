/*
 * Runs a GAME_SESSION against matchmaking, relay, discovery and address servers that the fixture
 * owns, and checks when it uses a relay, what it publishes and which address it takes as its own.
 * Some tests call StartSession and poll with WaitFor, because the work then happens on the
 * session's thread. Others fill in the session's fields by hand and call its methods from the test
 * thread, so nothing runs in between. The session reaches the servers through process-wide hooks,
 * which SetUp installs before it creates the session and which have to outlive it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "net/session/game_session.h"
#include "tests/net/session/session_fixture.h"
#include "tests/support/net_test_server.h"

namespace session_relay_test {
namespace {

using namespace KZTANGLER;
using net_test_server::RELAY;
using session_fixture::kHostAddress;
using session_fixture::kPeerAddress;
using session_fixture::WaitFor;
namespace RS = KZTANGLER::RELAY_SERVICE;

constexpr uint64_t kHost = 0xA1, kB = 0xB2, kC = 0xC3;
// What a thread or the relay server must do in time, on a machine whose
// load may keep either from running for seconds.
constexpr int kPatienceMs = 30000;
// Receive and GetPackets take their wait in float seconds. One such wait is a third of
// kPatienceMs, so a loop bounded by the longer limit can repeat it.
constexpr float kPatienceSeconds = 10.0f;
// Four distinct ids, so that Property() can tell the published values apart.
constexpr uint32_t kRelay1 = 0x7E1A0001u, kRelay2 = 0x7E1A0002u, kRelay3 = 0x7E1A0003u, kRelayHost = 0x7E1A0004u;

// The relay and the address services as discovery and the service seams
// name them to this process.
net_test_server::NAT* g_nat_a = nullptr;
net_test_server::NAT* g_nat_b = nullptr;
// Answers for the two address services while their pointers are set. With a null pointer even
// those names fall through to the fixture's lookup, which is what happens in tests that do not
// derive from NatAddress. The eight bytes of service_id all differ, so a test can see their order
// in a request.
uint32_t FindServices(SERVICE* record, uint32_t name, uint64_t user) {
  net_test_server::NAT* nat = name == NAT_SERVICE_A ? g_nat_a : name == NAT_SERVICE_B ? g_nat_b : nullptr;
  if (!nat) return session_fixture::FindService(record, name, user);
  record->service_address = nat->Where();
  record->service_id = 0x0102030405060708ull;
  return TANGLER_RESULT_SUCCESS;
}
// The seams are installed by pointer, so the table has static storage and outlives each test.
const TANGLER_SERVICE_SEAMS kSeams = {&FindServices, &Tangler_GetAccountUserIdOfSlot};

class RelaySession : public ::testing::Test {
 protected:
  void SetUp() override {
    session_fixture::Service() = &service;
    port = session_fixture::FreePort();
    session_fixture::BecomeMachine(kHost, "Alpha", kHostAddress, port);
    Tangler_SetServiceSeams(&kSeams);
    discovery.Attach();
    session = std::make_unique<GAME_SESSION>();
    // The private slots keep their default, and the host test expects public and private slots
    // together to reserve a capacity of 4.
    params.public_slots = 4;
    params.allocator = &session_fixture::Heap();
    params.PropertyId_Relay_1 = kRelay1;
    params.PropertyId_Relay_2 = kRelay2;
    params.PropertyId_Relay_3 = kRelay3;
    params.PropertyId_Relay_HostId = kRelayHost;
  }
  void TearDown() override {
    // The session goes first, while the servers, discovery and machine identity it may still be
    // using are in place.
    session.reset();
    discovery.Detach();
    // These point into the NatAddress fixture, which is destroyed after the test. Left set, they
    // would send a later test's lookup to a dead object.
    g_nat_a = g_nat_b = nullptr;
    session_fixture::ForgetMachine();
    session_fixture::Service() = nullptr;
  }
  // A session by hand, without its thread, joined to a relay session.
  void HandMadeOnRelay(const std::array<uint8_t, 16>& id) {
    session->ReadSettings();
    session->cached_public_port = session->game_port;
    session->own_id = kHost;
    session->info.session_id = 0x5E55;
    // A failed ASSERT_ ends this helper but not the test that called it. The platform session made
    // here belongs to the caller, who has to delete it before calling the helper again.
    ASSERT_EQ(XSessionCreate(0, 10, 0, nullptr, &session->info, &session->platform_session), XSESSION_OK);
    session->session_state.machine_count = 2;
    session->session_state.Machine[0].Id = kHost;
    session->session_state.Machine[1].Id = kB;
    session->state.store(SESSION_READY);
    // JoinExistingRelay takes the forms a joiner would read from the published properties: the
    // address as two 32-bit words and the 16-byte relay session id as four.
    uint32_t published[2], halves[4];
    Tangler_PublishRelayAddress(relay.Where(), published);
    std::memcpy(halves, id.data(), 16);
    ASSERT_EQ(session->JoinExistingRelay(published, halves), TANGLER_RESULT_SUCCESS);
    ASSERT_EQ(session->IsUsingRelay(), 1);
  }
  // Reads a fresh copy of the first matchmaking session. The result is 0 when there is no session
  // or no such property, which looks the same as a published zero.
  uint64_t Property(uint32_t id) {
    const std::vector<net_test_server::MATCHMAKING::SESSION> s = service.Sessions();
    if (s.empty()) return 0;
    for (const auto& p : s[0].properties)
      if (p.first == id) return p.second;
    return 0;
  }

  net_test_server::MATCHMAKING service;
  RELAY relay;
  // Must stay below relay: members are constructed in the order they are declared, and this
  // initializer asks relay for its port.
  net_test_server::DISCOVERY_CHANNEL discovery{relay.DirectoryPort()};
  uint16_t port = 0;
  std::unique_ptr<GAME_SESSION> session;
  GAME_SESSION_PARAMS params;
};

TEST_F(RelaySession, AHostReservesARelayPublishesItPointsItAtTheSessionAndLeavesItAtTheEnd) {
  ASSERT_EQ(session->StartSession(params), 1);
  ASSERT_TRUE(WaitFor([&] { return session->thread_running.load() == 1; }, kPatienceMs));
  EXPECT_EQ(session->IsUsingRelay(), 1);
  EXPECT_EQ(relay.Members(), std::vector<uint64_t>{kHost});
  const std::vector<RELAY::SESSION> reserved = relay.Sessions();
  ASSERT_EQ(reserved.size(), 1u);
  EXPECT_EQ(reserved[0].capacity, 4u) << "reserved for public + private slots";
  // The relay session is filed under the game session's id, which is what lets the invited machine
  // below find it by that id alone.
  EXPECT_EQ(reserved[0].search_key, session->GetSessionId());
  // The address goes out with the halves of its port word exchanged.
  const KZSOCKETADDRESS where = relay.Where();
  // The address fills the upper 32 bits, the port bits 16 to 31, and extra the bits below. For
  // address 0x7F000001, port 0x1234 and extra 0 the value is 0x7F00000112340000.
  EXPECT_EQ(Property(kRelay1), uint64_t{where.address} << 32 | uint64_t{where.port} << 16 | where.extra);
  uint64_t halves[2];
  std::memcpy(halves, reserved[0].id.data(), 16);
  EXPECT_EQ(Property(kRelay2), halves[0]);
  EXPECT_EQ(Property(kRelay3), halves[1]);
  EXPECT_EQ(Property(kRelayHost), kHost);

  // A host alone keeps the relay alive with a join once a heartbeat.
  const int joins = relay.Counts().joins;
  // Startup has already joined at least once, so the count is compared with the one taken just
  // before and only a further join satisfies the wait.
  EXPECT_TRUE(WaitFor([&] { return relay.Counts().joins >= joins + 1; }, kPatienceMs));

  // A joiner reads the published values back into the relay's address.
  const uint32_t published[2] = {static_cast<uint32_t>(Property(kRelay1)), static_cast<uint32_t>(Property(kRelay1) >> 32)};
  // The first word is the low half of the property and the second the high half, so the example
  // value above is passed as {0x12340000, 0x7F000001}.
  EXPECT_EQ(Tangler_ReadPublishedRelayAddress(published), where);
  // An invited machine finds the same relay under the session id, and
  // nothing under another.
  GAME_SESSION invited;
  // This session is never started. The lookup runs on the calling thread and needs no more setup
  // here than an own id.
  invited.own_id = kB;
  uint32_t found[2] = {}, found_halves[4] = {};
  ASSERT_EQ(invited.FindExistingRelay(session->GetSessionId(), found, found_halves), TANGLER_RESULT_SUCCESS);
  EXPECT_EQ(Tangler_ReadPublishedRelayAddress(found), where);
  EXPECT_EQ(std::memcmp(found_halves, reserved[0].id.data(), 16), 0);
  EXPECT_EQ(invited.IsUsingRelay(), 0) << "finding is not joining";
  EXPECT_NE(invited.FindExistingRelay(session->GetSessionId() + 1, found, found_halves), TANGLER_RESULT_SUCCESS);

  // StartDestroy only begins the teardown; the session's state reaching SESSION_NONE marks its
  // end.
  session->StartDestroy(1);
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_NONE; }, kPatienceMs));
  // The leave is a datagram: the relay hears it a moment later.
  EXPECT_TRUE(WaitFor([&] { return relay.Members().empty(); }, kPatienceMs));
  EXPECT_EQ(session->IsUsingRelay(), 0);
}

TEST_F(RelaySession, TheRelayKeysDecideWhetherAHostCanBeCreated) {
  struct CASE {
    const char* what;
    int32_t never, always;
    // True in both NeverUseRelay rows, so a session without a relay there is the result of the key
    // and not of a failed search.
    bool relay_found;
    int32_t state;
    int using_relay;
  } cases[] = {
      {"NeverUseRelay: created without a relay", 1, 0, true, SESSION_READY, 0},
      {"NeverUseRelay and AlwaysUseRelay: creation fails", 1, 1, true, SESSION_NONE, 0},
      {"AlwaysUseRelay without a relay to find: creation fails", 0, 1, false, SESSION_NONE, 0},
      {"no relay to find: created without one", 0, 0, false, SESSION_READY, 0},
      {"AlwaysUseRelay with a relay: created on it", 0, 1, true, SESSION_READY, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // Neighbouring rows can ask for the same setting, so Attach and Detach must both accept a
    // channel that is already in that state.
    if (c.relay_found) discovery.Attach();
    else discovery.Detach();
    const int asked = discovery.Requests();
    GAME_SESSION_PARAMS p = params;
    p.NeverUseRelay = c.never;
    p.AlwaysUseRelay = c.always;
    // Returns 1 even in the rows where creation fails. The failure happens later and shows as a
    // state of SESSION_NONE.
    ASSERT_EQ(session->StartSession(p), 1);
    // Success raises thread_running and failure falls back to SESSION_NONE. Waiting for the first
    // alone would use up the whole 30 seconds in the failing rows.
    EXPECT_TRUE(WaitFor([&] { return session->thread_running.load() == 1 || session->GetState() == SESSION_NONE; }, kPatienceMs));
    EXPECT_EQ(session->GetState(), c.state);
    EXPECT_EQ(session->IsUsingRelay(), c.using_relay);
    if (c.never) EXPECT_EQ(discovery.Requests(), asked) << "no relay is even asked for";
    session->StartDestroy(1);
    ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_NONE; }, kPatienceMs));
    // The next row starts this same object again, so its finished thread is closed first.
    session->thread.Close();
  }
}

TEST_F(RelaySession, AtTheStartOfPlayTheRelayIsLeftOnlyWhenEveryMachineWasReachedDirectly) {
  struct CASE {
    const char* what;
    // Zero means that some machine has no direct round trip. The relay is left when this is above
    // zero and AlwaysUseRelay is 0, so 0.03 leaves it in the second row and keeps it in the third.
    float peer_ping;
    int32_t always;
    int kept;
  } cases[] = {
      {"session peer ping 0: kept", 0.0f, 0, 1},
      {"a direct ping: playing peer to peer", 0.03f, 0, 0},
      {"AlwaysUseRelay: kept", 0.03f, 1, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const std::array<uint8_t, 16> id = relay.Reserve(4);
    HandMadeOnRelay(id);
    // StartSession is not called here, so the key is written straight into the session's own copy
    // of the parameters.
    session->params.AlwaysUseRelay = c.always;
    session->session_state.peer_ping = c.peer_ping;
    EXPECT_EQ(session->StartPlayingSession(), 1);
    EXPECT_EQ(session->IsUsingRelay(), c.kept);
    // The leave is a datagram: the relay hears it a moment later.
    WaitFor([&] { return relay.Members().size() == static_cast<size_t>(c.kept); }, 10000);
    // The result of the wait is not used; checking again here makes a failure print the member
    // count.
    EXPECT_EQ(relay.Members().size(), static_cast<size_t>(c.kept));
    // Ends the membership in the rows that kept the relay, so that the next row's count starts
    // from none.
    session->LeaveRelay();
    XSessionDelete(session->platform_session);
    // Cleared so that the deleted handle is not used again when the session is torn down.
    session->platform_session = nullptr;
  }
}

TEST_F(RelaySession, WhileTheRelayIsInUseEverySendGoesThroughItAndItsDatagramsAreRead) {
  const std::array<uint8_t, 16> id = relay.Reserve(4);
  HandMadeOnRelay(id);
  KZSOCKETSTREAM b;
  // A bare socket stands in for the second machine, which lets the test see the relay's datagrams
  // before any session code has unpacked them.
  ASSERT_EQ(RS::Join(&b, id.data(), relay.Where(), kB), 1);
  // Gives an empty vector on a timeout, so a lost datagram fails the size check before anything
  // reads its bytes.
  auto next = [&](float seconds = kPatienceSeconds) {
    uint8_t buffer[1500];
    uint32_t got = 0;
    if (b.Receive(buffer, sizeof buffer, &got, seconds, seconds) != KZSOCKET_OK) return std::vector<uint8_t>{};
    return std::vector<uint8_t>(buffer, buffer + got);
  };
  auto ping = [] {
    PEER_PING_PACKET p;
    Tangler_StartPacket(&p, sizeof p, PEER_PING_PACKET_KIND);
    p.send_time = 5;
    return p;
  };
  struct CASE {
    const char* what;
    int relay_flag;
    std::function<int(PEER_PING_PACKET*)> send;
  } cases[] = {
      {"SendPacket, relay flag set: type 3", 1, [&](PEER_PING_PACKET* p) { return session->SendPacket(p, kB, 1); }},
      {"SendPacket, no flag: type 4", 0, [&](PEER_PING_PACKET* p) { return session->SendPacket(p, kB, 0); }},
      {"BroadcastPacket: all but this machine", 0, [&](PEER_PING_PACKET* p) { return session->BroadcastPacket(p, 0, 0); }},
      {"SendExternalPacket without an id: all but this machine", 1,
       [&](PEER_PING_PACKET* p) { return session->SendExternalPacket(MACHINE_ADDRESS{}, 0, p, 1); }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    PEER_PING_PACKET p = ping();
    ASSERT_EQ(c.send(&p), 1);
    const std::vector<uint8_t> got = next();
    // What the relay delivers is a 4-byte header word and the packet. The recipient count and ids
    // that a sender puts between them are gone.
    ASSERT_EQ(got.size(), 4 + sizeof p);
    // The type is in the top three bits: type 3 is 3 << 29, or 0x60000000, and type 4 is
    // 0x80000000.
    EXPECT_EQ(Util_LoadBigEndian32(got.data()) >> 29, c.relay_flag ? 3u : 4u);
    const PACKET h = Tangler_ReadPacketHeader(got.data() + 4);
    EXPECT_EQ(h.sender_id, kHost);
    EXPECT_EQ(h.kind, PEER_PING_PACKET_KIND);
  }
  // A broadcast with this machine included comes back to it.
  PEER_PING_PACKET all = ping();
  ASSERT_EQ(session->BroadcastPacket(&all, 1, 0), 1);
  EXPECT_EQ(next().size(), 4 + sizeof all);
  uint8_t buffer[PACKET_MAX_BYTES];
  uint32_t count = 0;
  ASSERT_EQ(session->GetPackets(sizeof buffer, buffer, kPatienceSeconds, 0.0f, &count), 1);
  // GetPackets takes the relay header off, so the count covers the packet alone and not the 4
  // extra bytes seen on the raw socket.
  EXPECT_EQ(count, sizeof all);

  // Two packets in one relay datagram both arrive; type 1 and a datagram
  // longer than the buffer are not read.
  std::vector<uint8_t> two(4 + 12 + 2 * sizeof(PEER_PING_PACKET));
  PEER_PING_PACKET first = ping(), second = ping();
  // These packets do not pass through the session's send path, so the sender is written by hand.
  first.header.sender_id = second.header.sender_id = kB;
  // The datagram holds the header word at 0, a recipient count of 1 at 4, the recipient's id at 8
  // and the packets from 16 on. The size in the header word covers the whole datagram.
  Util_StoreBigEndian32(two.data(), Tangler_RelayHeaderWord(3, RELAY_TO_ONE, static_cast<uint32_t>(two.size()), 7));
  Util_StoreBigEndian32(two.data() + 4, 1);
  Tangler_StoreBigEndian64(two.data() + 8, kHost);
  std::memcpy(two.data() + 16, &first, sizeof first);
  std::memcpy(two.data() + 16 + sizeof first, &second, sizeof second);
  ASSERT_EQ(RS::Send(&b, two.data(), relay.Where()), 1);
  ASSERT_EQ(session->GetPackets(sizeof buffer, buffer, kPatienceSeconds, 0.0f, &count), 1);
  EXPECT_EQ(count, 2 * sizeof(PEER_PING_PACKET));
  // The packets lie back to back, so the second starts exactly where the first one ends and takes
  // up all that remains.
  EXPECT_EQ(Tangler_NextPacketSize(buffer + sizeof first, count - sizeof first), sizeof second);

  std::vector<uint8_t> dropped = two;
  // Only the header word differs from the datagram that was just read, so the rest of its contents
  // cannot be why it is missing.
  Util_StoreBigEndian32(dropped.data(), Tangler_RelayHeaderWord(1, 0, static_cast<uint32_t>(dropped.size()), 7));
  ASSERT_EQ(RS::Send(&b, dropped.data(), relay.Where()), 1);  // the relay drops type 1 itself
  std::vector<uint8_t> big(4 + 12 + 1300, 0);
  Util_StoreBigEndian32(big.data(), Tangler_RelayHeaderWord(3, RELAY_TO_ONE, static_cast<uint32_t>(big.size()), 7));
  Util_StoreBigEndian32(big.data() + 4, 1);
  Tangler_StoreBigEndian64(big.data() + 8, kHost);
  PACKET h{};
  h.PacketSize = 1264;
  std::memcpy(big.data() + 16, &h, sizeof h);
  ASSERT_EQ(RS::Send(&b, big.data(), relay.Where()), 1);
  // Half a second of silence could also mean that the datagrams are late, so a marked packet is
  // sent behind them.
  EXPECT_EQ(session->GetPackets(sizeof buffer, buffer, 0.5f, 0.0f, &count), 0);
  EXPECT_EQ(count, 0u);
  // Nor later: the first packet read is the one sent after both.
  PEER_PING_PACKET last = ping();
  last.header.sender_id = kB;
  // The ping helper writes 5, so a 9 identifies this packet when it is read back.
  last.send_time = 9;
  std::vector<uint8_t> after(4 + 12 + sizeof last);
  Util_StoreBigEndian32(after.data(), Tangler_RelayHeaderWord(3, RELAY_TO_ONE, static_cast<uint32_t>(after.size()), 7));
  Util_StoreBigEndian32(after.data() + 4, 1);
  Tangler_StoreBigEndian64(after.data() + 8, kHost);
  std::memcpy(after.data() + 16, &last, sizeof last);
  ASSERT_EQ(RS::Send(&b, after.data(), relay.Where()), 1);
  int read = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
  // A call can end with nothing to hand over, so it is repeated until a packet arrives or the
  // deadline passes.
  while (!read && std::chrono::steady_clock::now() < end)
    read = session->GetPackets(sizeof buffer, buffer, kPatienceSeconds, 0.0f, &count);
  ASSERT_EQ(read, 1);
  ASSERT_EQ(count, sizeof last);
  PEER_PING_PACKET taken;
  std::memcpy(&taken, buffer, sizeof taken);
  EXPECT_EQ(taken.send_time, 9u);
  EXPECT_EQ(session->IsUsingRelay(), 1);
  b.Release();
}

TEST_F(RelaySession, AMachineWithoutADirectRoundTripKeepsTheWorstPeerPingAtZero) {
  const std::array<uint8_t, 16> id = relay.Reserve(4);
  HandMadeOnRelay(id);
  session->session_state.machine_count = 3;
  session->session_state.Machine[2].Id = kC;
  // Index 0 is this machine. A zero among the others overrides the maximum: 0.05 and 0 give 0,
  // where a plain maximum would give 0.05, while 0.05 and 0.02 give 0.05.
  session->remote[1].measured_peer_ping = 0.05f;
  session->remote[2].measured_peer_ping = 0.0f;
  EXPECT_EQ(session->GetWorstPeerPing(), 0.0f) << "one client it cannot reach directly";
  session->remote[2].measured_peer_ping = 0.02f;
  EXPECT_EQ(session->GetWorstPeerPing(), 0.05f);
  session->LeaveRelay();
}

// --- the address services ---

class NatAddress : public RelaySession {
 protected:
  void SetUp() override {
    RelaySession::SetUp();
    g_nat_a = &a;
    g_nat_b = &b;
    KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
    // The settings belong to the process-wide account service, so they are changed under its lock.
    s.lock.Enter();
    // Long enough for a loaded machine's loopback answer (a second was
    // not), short enough for the silent cases that wait it out.
    Tangler_AddF32Field(&s.settings, SESSION_SETTING_NAT_REPLY_TIMEOUT, 4.0f, 0);
    s.lock.Leave();
    // Has to follow the change above, or the session would not pick up the new reply timeout.
    session->ReadSettings();
    session->own_id = kHost;
    // The control session outlives a single test, so a type measured by an earlier one is cleared.
    Tangler_GetControlSession().nat_type.store(0);
  }
  net_test_server::NAT a{KZSOCKET_LOOPBACK, 0, 100}, b{KZSOCKET_LOOPBACK, 0, 300};
};

TEST_F(NatAddress, ThePairIsAsAddressWithBsPortAndTheirDifferenceIsTheNatType) {
  const KZSOCKETADDRESS pair = session->GetNatPublicAddressPair();
  // With a game port of 40000, A reports 40100 and B 40300. The pair carries port 40300, and the
  // type is 40300 - 40100 = 200.
  EXPECT_EQ(pair, (KZSOCKETADDRESS{kHostAddress, static_cast<uint16_t>(port + 300), 0}));
  EXPECT_EQ(Tangler_GetControlSession().nat_type.load(), 200);
  EXPECT_EQ(a.LastRequest().first, 0x0807060504030201ull) << "the service id with its bytes reversed";
  EXPECT_EQ(a.LastRequest().second, kHostAddress) << "the LAN address";

  struct CASE {
    const char* what;
    bool a_silent, b_silent;
  } cases[] = {{"A silent", true, false}, {"B silent", false, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // Both flags are written in each row, so A answers again in the second one.
    a.Silent(c.a_silent);
    b.Silent(c.b_silent);
    const int asked_b = b.Requests();
    // When A answers and B does not, the half that is known is dropped and the whole address comes
    // back empty.
    EXPECT_EQ(session->GetNatPublicAddressPair(), KZSOCKETADDRESS{});
    EXPECT_EQ(b.Requests(), asked_b + (c.a_silent ? 0 : 1)) << "B is asked only after A answered";
  }
}

TEST_F(NatAddress, OnlyTheServicesOwnDatagramIsTakenAsItsReply) {
  // With A silent, the forged datagram is the only reply that could arrive, so any address
  // returned would have come from it.
  a.Silent(true);
  session_fixture::PEER stranger(kC, kPeerAddress, port);
  std::thread forger([&] {
    // A well-formed reply from another address while the session waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    net_test_server::LIST reply;
    Tangler_AddMessageField(&reply.list, NAT_FIELD_PUBLIC, 0x0000BEEF0A0B0C0Dull, 0);
    stranger.SendRaw(reply.Wire());
  });
  // Blocks this thread until the reply timeout, which is why the forgery is sent from another
  // thread.
  const KZSOCKETADDRESS seen = session->GetNatPublicAddress(&session->nat_a, NAT_SERVICE_A);
  // The thread uses stranger by reference, so it has to finish before stranger goes out of scope.
  forger.join();
  EXPECT_EQ(seen, KZSOCKETADDRESS{});
}

TEST_F(NatAddress, TheSessionThreadAsksOnceAndTheMainThreadNeverWaits) {
  // The main thread takes the control session's address and asks nothing.
  MACHINE_ADDRESS here{};
  session->GetLocalAddress(&here);
  EXPECT_EQ(a.Requests() + b.Requests(), 0);
  EXPECT_EQ(here.public_address, kHostAddress);
  EXPECT_EQ(here.public_port, port);

  ASSERT_EQ(session->StartSession(params), 1);
  ASSERT_TRUE(WaitFor([&] { return session->thread_running.load() == 1; }, kPatienceMs));
  // The session thread's measured port, shifted by B's 300, replaces the plain game port that the
  // main thread was given above.
  EXPECT_EQ(session->GetHostAddress()->public_port, port + 300);
  EXPECT_EQ(a.Requests(), 1);
  EXPECT_EQ(b.Requests(), 1);
  // Gives the running session time to ask again, which would raise the counts.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(a.Requests(), 1) << "the cache holds until the next reset";
  session->StartDestroy(1);
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_NONE; }, kPatienceMs));
}

TEST_F(NatAddress, WithoutAnAnswerTheSessionKeepsTheControlSessionsAddressWithTheGamePort) {
  a.Silent(true);
  ASSERT_EQ(session->StartSession(params), 1);
  // The session first waits out the 4-second reply timeout for A, well within the 30 seconds
  // allowed here.
  ASSERT_TRUE(WaitFor([&] { return session->thread_running.load() == 1; }, kPatienceMs));
  EXPECT_EQ(session->GetHostAddress()->public_address, kHostAddress);
  EXPECT_EQ(session->GetHostAddress()->public_port, port);
  EXPECT_EQ(a.Requests(), 1);
  // B is not asked once A has failed to answer, so startup waits for one timeout and not two.
  EXPECT_EQ(b.Requests(), 0);
  session->StartDestroy(1);
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_NONE; }, kPatienceMs));
}

}  // namespace
}  // namespace session_relay_test
