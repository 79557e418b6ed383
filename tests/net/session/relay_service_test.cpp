#include "net/session/relay_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/net/session/session_fixture.h"
#include "tests/support/net_test_server.h"

namespace relay_service_test {
namespace {

using net_test_server::RELAY;
using session_fixture::WaitFor;
namespace RS = KZTANGLER::RELAY_SERVICE;

uint32_t HeaderOf(const std::vector<uint8_t>& d) { return d.size() >= 4 ? Util_LoadBigEndian32(d.data()) : 0; }

// A member's socket: joined to the relay's session under its own id.
struct MEMBER {
  KZSOCKETSTREAM socket;
  uint64_t id;
  explicit MEMBER(uint64_t user) : id(user) {}
  ~MEMBER() { socket.Release(); }
  // The next datagram the relay forwards, empty after the wait.
  std::vector<uint8_t> Next(float seconds = 0.5f) {
    uint8_t buffer[1500];
    uint32_t got = 0;
    if (socket.Receive(buffer, sizeof buffer, &got, seconds, seconds) != KZSOCKET_OK) return {};
    return std::vector<uint8_t>(buffer, buffer + got);
  }
};

// A data datagram: header, the destination list for mode 1, a 16-byte
// packet naming its sender.
std::vector<uint8_t> Data(uint32_t type, uint32_t mode, uint64_t destination, uint64_t sender, uint16_t relay_id) {
  PACKET p{};
  p.PacketSize = 16;
  p.kind = 0x1234u;
  p.sender_id = sender;
  uint8_t out[64];
  const uint32_t n = Tangler_FrameRelayPacket(&p, type, mode, relay_id, destination, out, sizeof out);
  return std::vector<uint8_t>(out, out + n);
}

class RelayService : public ::testing::Test {
 protected:
  void SetUp() override {
    session_fixture::BecomeMachine(0x51, "Relay tester", session_fixture::kHostAddress, session_fixture::FreePort());
    id = relay.Reserve(4);
  }
  void TearDown() override { session_fixture::ForgetMachine(); }
  RELAY relay;
  std::array<uint8_t, 16> id{};
};

TEST_F(RelayService, JoinAndLeaveGoOutWithTheirHeadersAndARejoinLeavesFirst) {
  EXPECT_EQ(RELAY_SERVICE_NAME, 0xaa6e2009u);
  KZSOCKETADDRESS where = relay.Where();
  where.extra = 5;
  KZSOCKETSTREAM socket;
  ASSERT_EQ(RS::Join(&socket, id.data(), where, 0x0102030405060708ull), 1);
  EXPECT_TRUE(Tangler_IsRelayConnected(socket));
  EXPECT_EQ(relay.Members(), std::vector<uint64_t>{0x0102030405060708ull});
  ASSERT_EQ(RS::Join(&socket, id.data(), where, 0x0102030405060708ull), 1);
  EXPECT_EQ(RS::Leave(&socket, where, 0x0102030405060708ull), 1);
  EXPECT_FALSE(socket.IsOpen());
  ASSERT_TRUE(WaitFor([&] { return relay.Received().size() == 4; }, 10000));
  const std::vector<std::vector<uint8_t>> got = relay.Received();
  const std::vector<uint32_t> headers = {HeaderOf(got[0]), HeaderOf(got[1]), HeaderOf(got[2]), HeaderOf(got[3])};
  const uint32_t join = 28u * 65536u + 5u, leave = 2u * (1u << 29) + 12u * 65536u + 5u;
  EXPECT_EQ(headers, (std::vector<uint32_t>{join, leave, join, leave}));
  ASSERT_EQ(got[0].size(), 28u);
  EXPECT_EQ(std::memcmp(got[0].data() + 4, id.data(), 16), 0);
  EXPECT_EQ(net_test_server::LoadBigEndian64(got[0].data() + 20), 0x0102030405060708ull);
  ASSERT_EQ(got[1].size(), 12u);
  EXPECT_EQ(net_test_server::LoadBigEndian64(got[1].data() + 4), 0x0102030405060708ull);
  EXPECT_TRUE(relay.Members().empty());
  EXPECT_EQ(relay.Counts().leaves, 2);
}

TEST_F(RelayService, WithoutAnyReplyTenJoinsGoOutOneSecondApartThenItFails) {
  relay.Silent(true);
  KZSOCKETSTREAM socket;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(RS::Join(&socket, id.data(), relay.Where(), 9), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_GE(seconds, 9.5);
  EXPECT_LT(seconds, 13.0);
  EXPECT_FALSE(socket.IsOpen());
  ASSERT_TRUE(WaitFor([&] { return relay.Counts().joins == 10; }, 10000));
  EXPECT_EQ(relay.Received().size(), 10u);
}

TEST_F(RelayService, TheAttemptsAndTheWaitComeFromTheServerSettings) {
  relay.Silent(true);
  session_fixture::SetServerSetting(RELAY_SETTING_JOIN_ATTEMPTS, 3);
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.lock.Enter();
  Tangler_AddF32Field(&s.settings, RELAY_SETTING_JOIN_WAIT, 0.1f, 0);
  s.lock.Leave();
  KZSOCKETSTREAM socket;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(RS::Join(&socket, id.data(), relay.Where(), 9), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Three waits of 0.1 s; the default's three of a second would take 3 s,
  // so anything short of 2.5 s (room for a loaded machine) is the setting's.
  EXPECT_GE(seconds, 0.25);
  EXPECT_LT(seconds, 2.5);
  ASSERT_TRUE(WaitFor([&] { return relay.Counts().joins == 3; }, 10000));
}

TEST_F(RelayService, ARefusedOrForeignReplyEndsTheJoinAtOnceAndClosesTheSocket) {
  struct CASE {
    const char* what;
    uint32_t result;
    uint64_t id;
    bool unknown_session;
  } cases[] = {
      {"result 0, another user's id", 0, 77, false},
      {"a non-zero result", 3, 9, false},
      {"a session the relay does not know", 0, 0, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    relay.AnswerJoinsWith(c.unknown_session ? 0 : c.result, c.unknown_session ? 0 : c.id);
    std::array<uint8_t, 16> other{};
    other[0] = 0xEE;
    KZSOCKETSTREAM socket;
    const int before = relay.Counts().joins;
    EXPECT_EQ(RS::Join(&socket, c.unknown_session ? other.data() : id.data(), relay.Where(), 9), 0);
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_EQ(relay.Counts().joins, before + 1) << "no retry after a refusal";
  }
  relay.AnswerJoinsWith(0, 0);
  EXPECT_TRUE(relay.Members().empty());
}

TEST_F(RelayService, HeartbeatNeedsAConnectedSocketAndSendsTheJoinOnce) {
  KZSOCKETSTREAM socket;
  EXPECT_EQ(RS::Heartbeat(&socket, id.data(), relay.Where(), 9), 0);
  ASSERT_EQ(RS::Join(&socket, id.data(), relay.Where(), 9), 1);
  EXPECT_EQ(RS::Heartbeat(&socket, id.data(), relay.Where(), 9), 1);
  ASSERT_TRUE(WaitFor([&] { return relay.Counts().joins == 2; }, 10000));
  EXPECT_EQ(relay.Received().back().size(), 28u);
  EXPECT_EQ(relay.Members(), std::vector<uint64_t>{9});
  RS::Leave(&socket, relay.Where(), 9);
  EXPECT_EQ(RS::Leave(&socket, relay.Where(), 9), 0) << "no socket: nothing went out";
}

// An empty datagram from the relay (before its join reply, then between
// forwarded ones) neither ends the join nor closes the member's socket: the
// member keeps its port, so the relay keeps reaching it.
TEST_F(RelayService, AnEmptyDatagramFromTheRelayLeavesTheMemberSocketOpen) {
  KZSOCKETSTREAM fake;
  ASSERT_EQ(fake.OpenDatagram(KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0}, KZSOCKETADDRESS{}), KZSOCKET_OK);
  const KZSOCKETADDRESS where{KZSOCKET_LOOPBACK, fake.local_address.port, 7};
  KZSOCKETSTREAM member;
  int joined = -1;
  std::thread joining([&] { joined = RS::Join(&member, id.data(), where, 9); });
  uint8_t buffer[64];
  uint32_t got = 0, sent = 0;
  KZSOCKETADDRESS first, second;
  ASSERT_EQ(fake.ReceiveFrom(&first, buffer, sizeof buffer, &got, 5.0f, 5.0f), KZSOCKET_OK);
  EXPECT_EQ(got, static_cast<uint32_t>(RELAY_JOIN_BYTES));
  ASSERT_EQ(fake.SendTo("", first, 0, &sent, 1.0f), KZSOCKET_OK);
  uint8_t reply[RELAY_JOIN_REPLY_BYTES] = {};
  Tangler_StoreBigEndian64(reply + 4, 9);
  ASSERT_EQ(fake.SendTo(reply, first, sizeof reply, &sent, 1.0f), KZSOCKET_OK);
  joining.join();
  EXPECT_EQ(joined, 1);
  // The empty datagram was no reply, so the join went out again: from the
  // same socket.
  ASSERT_EQ(fake.ReceiveFrom(&second, buffer, sizeof buffer, &got, 5.0f, 5.0f), KZSOCKET_OK);
  EXPECT_EQ(second, first);
  ASSERT_TRUE(Tangler_IsRelayConnected(member));
  EXPECT_EQ(member.local_address.port, first.port);
  ASSERT_EQ(fake.SendTo("", first, 0, &sent, 1.0f), KZSOCKET_OK);
  ASSERT_EQ(fake.SendTo("data", first, 4, &sent, 1.0f), KZSOCKET_OK);
  EXPECT_EQ(member.Receive(buffer, sizeof buffer, &got, 1.0f, 1.0f), KZSOCKET_OK);
  EXPECT_EQ(got, 0u);
  EXPECT_TRUE(Tangler_IsRelayConnected(member));
  ASSERT_EQ(member.Receive(buffer, sizeof buffer, &got, 1.0f, 1.0f), KZSOCKET_OK);
  EXPECT_EQ(got, 4u);
  member.Release();
}

TEST_F(RelayService, SendTakesItsLengthFromTheHeader) {
  MEMBER a(1);
  ASSERT_EQ(RS::Join(&a.socket, id.data(), relay.Where(), a.id), 1);
  std::vector<uint8_t> datagram(300, 0xAB);
  Util_StoreBigEndian32(datagram.data(), Tangler_RelayHeaderWord(3, RELAY_TO_ALL, 100, relay.RelayId()));
  ASSERT_EQ(RS::Send(&a.socket, datagram.data(), relay.Where()), 1);
  ASSERT_TRUE(WaitFor([&] { return relay.Received().size() == 2; }, 10000));
  EXPECT_EQ(relay.Received().back().size(), 100u);
  const std::vector<uint8_t> back = a.Next();
  ASSERT_EQ(back.size(), 100u) << "mode 2 reaches the sender too";
  EXPECT_EQ(HeaderOf(back), Tangler_RelayHeaderWord(3, 0, 100, relay.RelayId()));
}

TEST_F(RelayService, TheRelayForwardsByModeCarriesBothDataTypesAndRefusesWhatIsNotItsMembers) {
  MEMBER a(1), b(2), c(3);
  for (MEMBER* m : {&a, &b, &c}) ASSERT_EQ(RS::Join(&m->socket, id.data(), relay.Where(), m->id), 1);
  const uint16_t rid = relay.RelayId();
  struct CASE {
    uint32_t type, mode;
    uint64_t destination;
    std::vector<MEMBER*> reached;
  } cases[] = {
      {3, RELAY_TO_ONE, 2, {&b}},
      {4, RELAY_TO_ONE, 3, {&c}},
      {3, RELAY_TO_ALL, 0, {&a, &b, &c}},
      {4, RELAY_TO_OTHERS, 0, {&b, &c}},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE("type " + std::to_string(k.type) + " mode " + std::to_string(k.mode));
    ASSERT_EQ(RS::Send(&a.socket, Data(k.type, k.mode, k.destination, a.id, rid).data(), relay.Where()), 1);
    for (MEMBER* m : {&a, &b, &c}) {
      const bool wanted = std::find(k.reached.begin(), k.reached.end(), m) != k.reached.end();
      const std::vector<uint8_t> got = m->Next(wanted ? 1.0f : 0.1f);
      if (!wanted) {
        EXPECT_TRUE(got.empty()) << "member " << m->id;
        continue;
      }
      ASSERT_EQ(got.size(), 20u) << "member " << m->id << ": header and packet, no destination list";
      EXPECT_EQ(HeaderOf(got), Tangler_RelayHeaderWord(k.type, 0, 20, rid));
      EXPECT_EQ(Tangler_ReadPacketHeader(got.data() + 4).sender_id, a.id);
    }
  }
  const RELAY::COUNTS carried = relay.Counts();
  EXPECT_EQ(carried.carried_type3, 4);
  EXPECT_EQ(carried.carried_type4, 3);
  EXPECT_EQ(carried.refused, 0);

  // Refusals: a stranger's data, a header length that is not the size, a
  // destination outside the session, another type; type 1 is dropped.
  KZSOCKETSTREAM stranger;
  ASSERT_EQ(stranger.OpenDatagram(KZSOCKETADDRESS{}, KZSOCKETADDRESS{relay.Address(), relay.Port(), 0}), KZSOCKET_OK);
  std::vector<uint8_t> from_stranger = Data(3, RELAY_TO_ALL, 0, 99, rid);
  uint32_t sent = 0;
  stranger.Send(from_stranger.data(), static_cast<uint32_t>(from_stranger.size()), &sent, 1.0f);
  std::vector<uint8_t> long_header = Data(3, RELAY_TO_ALL, 0, a.id, rid);
  long_header.push_back(0);
  a.socket.Send(long_header.data(), static_cast<uint32_t>(long_header.size()), &sent, 1.0f);
  RS::Send(&a.socket, Data(3, RELAY_TO_ONE, 42, a.id, rid).data(), relay.Where());
  RS::Send(&a.socket, Data(5, RELAY_TO_ALL, 0, a.id, rid).data(), relay.Where());
  RS::Send(&a.socket, Data(1, RELAY_TO_ALL, 0, a.id, rid).data(), relay.Where());
  ASSERT_TRUE(WaitFor([&] { return relay.Counts().refused + relay.Counts().dropped == 5; }, 10000));
  EXPECT_EQ(relay.Counts().refused, 4);
  EXPECT_EQ(relay.Counts().dropped, 1);
  EXPECT_EQ(relay.Counts().forwarded, carried.forwarded);
  for (MEMBER* m : {&a, &b, &c}) EXPECT_TRUE(m->Next(0.1f).empty());
  stranger.Release();
}

TEST_F(RelayService, AFullSessionRefusesTheNextMember) {
  const std::array<uint8_t, 16> pair = relay.Reserve(2);
  MEMBER a(1), b(2), c(3);
  EXPECT_EQ(RS::Join(&a.socket, pair.data(), relay.Where(), a.id), 1);
  EXPECT_EQ(RS::Join(&b.socket, pair.data(), relay.Where(), b.id), 1);
  EXPECT_EQ(RS::Join(&c.socket, pair.data(), relay.Where(), c.id), 0);
  EXPECT_EQ(relay.Members(), (std::vector<uint64_t>{1, 2}));
}

}  // namespace
}  // namespace relay_service_test
