/*
 * Checks a GAME_SESSION within one process, against a match-making service owned by the fixture
 * and PEER objects that play the other machines. Tests work in one of two ways. StartHost or
 * StartSessionFromInvite runs the session's own thread, and the test talks to it through packets
 * and waits for its states. HandMade fills in the session without a thread, and the test then
 * calls packet handlers, Heartbeat or UpdatePeerPings itself, so each step happens at a known
 * moment. The account service, the log and the global game session outlive a test, so tests that
 * change them directly often put them back.
 */
#include "net/session/game_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/time/timer.h"
#include "net/log/tangler_log.h"
#include "tests/net/session/session_fixture.h"

namespace game_session_test {
namespace {

using namespace KZTANGLER;
using session_fixture::As;
using session_fixture::Bytes;
using session_fixture::kHostAddress;
using session_fixture::kPeerAddress;
using session_fixture::PEER;
using session_fixture::WaitFor;

constexpr uint64_t kHost = 0xA1, kB = 0xB2, kC = 0xC3, kD = 0xD4;
constexpr uint32_t kThirdAddress = 0x7F000003u;

// A machine of its own with a match-making service, and a session on it.
class SessionTest : public ::testing::Test {
 protected:
  // The port is chosen first because it becomes part of this machine's identity. The PEER objects
  // in the tests are built with the same port, so machines here differ by address and not by port.
  void SetUp() override {
    session_fixture::Service() = &service;
    port = session_fixture::FreePort();
    session_fixture::BecomeMachine(kHost, "Alpha", kHostAddress, port);
    session = std::make_unique<GAME_SESSION>();
    params.public_slots = 4;
    params.allocator = &session_fixture::Heap();
  }
  // Several tests return with the session still up, so the session goes first, while its machine
  // and service are still in place. The service pointer is cleared last, because it points into
  // this fixture, which is destroyed after the test.
  void TearDown() override {
    session.reset();
    session_fixture::ForgetMachine();
    session_fixture::Service() = nullptr;
  }
  // Starts the thread and waits until the session is READY as host.
  void StartHost() {
    // These ASSERTs return from the helper and not from the test that called it, as is usual in
    // googletest. A failed start therefore shows up here first and may be followed by further
    // failures in the test body.
    ASSERT_EQ(session->StartSession(params), 1);
    // The wait is on thread_running and not on the state, since the session passes through other
    // states on its way. The next check relies on the flag becoming 1 no earlier than READY.
    ASSERT_TRUE(WaitFor([&] { return session->thread_running.load() == 1; }, 5000));
    ASSERT_EQ(session->GetState(), SESSION_READY);
  }
  // A session set up by hand, without its thread: registered, with the
  // given machines (this machine's id among them), in READY.
  void HandMade(uint64_t own, const std::vector<uint64_t>& machines, uint64_t session_id = 0x5E55) {
    // The own id is a parameter so that one session can play either side: with own = kHost and
    // kHost first in the list it acts as host, with own = kC and the same first entry it is a
    // client of kHost.
    session->ReadSettings();
    session->cached_public_port = session->game_port;
    session->own_id = own;
    // The id is set before the registration is created and has to survive it: later tests compare
    // GetSessionId with ids they put in themselves, and requests are built from it.
    session->info.session_id = session_id;
    ASSERT_EQ(XSessionCreate(0, 10, 0, nullptr, &session->info, &session->platform_session), XSESSION_OK);
    session->params.public_slots = 10;
    session->session_state.machine_count = static_cast<uint32_t>(machines.size());
    for (size_t i = 0; i < machines.size(); ++i) {
      session->session_state.Machine[i].Id = machines[i];
      // An id other than kB and kHost gets the third address. The record then carries the same
      // value for both of its addresses, and remote[i].primary repeats it, so both arrays agree at
      // index i, which the session's code depends on.
      const uint32_t a = machines[i] == kB ? kPeerAddress : machines[i] == kHost ? kHostAddress : kThirdAddress;
      session->session_state.Machine[i].address = MACHINE_ADDRESS{a, a, port};
      session->remote[i].primary = KZSOCKETADDRESS{a, port, 0};
    }
    session->state.store(SESSION_READY);
  }
  // The last argument of 1 also lists machines whose address is unknown, so the result is the full
  // membership in the session's own order, with the host first.
  std::vector<uint64_t> Ids() {
    std::vector<uint64_t> ids;
    MACHINE_INFO machines[10];
    const uint32_t n = session->GetMachines(10, machines, 1);
    for (uint32_t i = 0; i < n; ++i) ids.push_back(machines[i].user_id);
    return ids;
  }

  net_test_server::MATCHMAKING service;
  uint16_t port = 0;
  std::unique_ptr<GAME_SESSION> session;
  GAME_SESSION_PARAMS params;
};

TEST_F(SessionTest, AJoinerIsAnsweredHeartbeatedAndTheHostStaysStartingWhileDirty) {
  // The search finds only a session of this machine's own: skipped.
  net_test_server::MATCHMAKING::SESSION own;
  // The id is arbitrary, but the host address is this machine's own, and that is what makes the
  // search result one to skip. With it skipped, the counts below must show one search followed by
  // one create.
  own.id = 0x999;
  own.flags = 8;
  own.open_public = 4;
  own.host = kHostAddress;
  service.AddForeignSession(own);
  StartHost();
  EXPECT_EQ(session->IsHost(), 1);
  EXPECT_EQ(session->join_attempts, 1u);
  EXPECT_EQ(service.Count(MM_COMMAND_SEARCH), 1);  // searched, joined none, created
  EXPECT_EQ(service.Count(MM_COMMAND_CREATE), 1);
  EXPECT_EQ(session->last_result, SESSION_RESULT_SUCCESS);
  PEER b(kB, kPeerAddress, port);
  ASSERT_TRUE(b.Send(session_fixture::JoinRequest(session->GetSessionId(), {kB}, b.Address())));
  const auto reply = As<ADD_REMOTE_MACHINE_REPLY_PACKET>(b.Receive(ADD_REMOTE_MACHINE_REPLY_PACKET_KIND, 3.0f));
  // The unary plus turns a packed field into a plain temporary value. The EXPECT macros take their
  // arguments by reference, and a reference cannot be bound to a packed field.
  EXPECT_EQ(+reply.result, SESSION_RESULT_SUCCESS);
  EXPECT_EQ(+reply.session_id, session->GetSessionId());
  EXPECT_EQ(+reply.host.public_address, kHostAddress);
  EXPECT_EQ(Ids(), (std::vector<uint64_t>{kHost, kB}));

  // Heartbeats once a second; an old copy keeps the session dirty, an
  // exact one cleans it on the heartbeat after.
  auto beat = As<HOST_HEARTBEAT_PACKET>(b.Receive(HOST_HEARTBEAT_PACKET_KIND, 3.0f));
  // The exact size pins the layout on the wire. A field added to or removed from the session state
  // or the heartbeat changes 912 and fails here, before the field checks below can mislead.
  ASSERT_EQ(beat.header.PacketSize, 912);
  EXPECT_EQ(+beat.state.machine_count, 2u);
  EXPECT_EQ(+beat.state.Machine[1].Id, kB);
  EXPECT_EQ(+beat.host_state, static_cast<uint32_t>(SESSION_READY));
  // Builds a client's answer by echoing the state of the heartbeat it was given. A stale answer
  // differs in one bit of the nonce, for example 6 becomes 7, which is enough for the host to
  // treat the copy as old. Each call must use the newest heartbeat, or an answer meant to be exact
  // would be stale as well.
  auto answer = [&](const HOST_HEARTBEAT_PACKET& h, uint32_t state, bool stale) {
    HOST_HEARTBEAT_REPLY_PACKET r;
    Tangler_StartPacket(&r, sizeof r, HOST_HEARTBEAT_REPLY_PACKET_KIND);
    r.state = h.state;
    if (stale) r.state.nonce ^= 1;
    r.client_state = state;
    r.result = SESSION_RESULT_SUCCESS;
    r.address = b.Address();
    return b.Send(Bytes(r));
  };
  ASSERT_TRUE(answer(beat, SESSION_READY, true));
  beat = As<HOST_HEARTBEAT_PACKET>(b.Receive(HOST_HEARTBEAT_PACKET_KIND, 3.0f));
  EXPECT_EQ(+beat.state.dirty, 1u);
  ASSERT_TRUE(answer(beat, SESSION_READY, false));
  beat = As<HOST_HEARTBEAT_PACKET>(b.Receive(HOST_HEARTBEAT_PACKET_KIND, 3.0f));
  EXPECT_EQ(+beat.state.dirty, 0u);

  // StartGame: STARTING at once with an immediate heartbeat; a client's
  // STARTED does not take a session without pings to PLAYING.
  EXPECT_EQ(session->StartGame(), 1);
  EXPECT_EQ(session->GetState(), SESSION_STARTING);
  // A regular heartbeat has just been received, so the next one is about a second away. The wait
  // of 0.5 s is shorter than that and so tells the immediate heartbeat from a regular one.
  beat = As<HOST_HEARTBEAT_PACKET>(b.Receive(HOST_HEARTBEAT_PACKET_KIND, 0.5f));
  EXPECT_EQ(+beat.host_state, static_cast<uint32_t>(SESSION_STARTING));
  // This copy is exact, unlike the first answer, yet the session must stay dirty and in STARTING:
  // no ping has been measured, as GetPing returning 0 shows.
  ASSERT_TRUE(answer(beat, SESSION_STARTED, false));
  beat = As<HOST_HEARTBEAT_PACKET>(b.Receive(HOST_HEARTBEAT_PACKET_KIND, 3.0f));
  EXPECT_EQ(+beat.host_state, static_cast<uint32_t>(SESSION_STARTING));
  EXPECT_EQ(session->IsDirty(), 1);
  EXPECT_EQ(session->GetPing(), 0.0f);
  // The comma expression sends first and then yields the received reply, which lets the result be
  // const. B is already a member, and in READY a repeated join succeeds, so the refusal here comes
  // from the state alone.
  const auto late = As<ADD_REMOTE_MACHINE_REPLY_PACKET>(
      (b.Send(session_fixture::JoinRequest(session->GetSessionId(), {kB}, b.Address())),
       b.Receive(ADD_REMOTE_MACHINE_REPLY_PACKET_KIND, 3.0f)));
  EXPECT_EQ(+late.result, JOIN_REPLY_WRONG_STATE);

  // Leaving: the client's farewell removes it.
  uint8_t bye[16];
  // The farewell is a bare 16-byte header with no payload. Who is leaving is told by the sender id
  // that goes out with it.
  Tangler_StartPacket(bye, 16, REMOVE_REMOTE_MACHINE_PACKET_KIND);
  ASSERT_TRUE(b.Send(std::vector<uint8_t>(bye, bye + 16)));
  EXPECT_TRUE(WaitFor([&] { return Ids().size() == 1; }, 3000));
}

TEST_F(SessionTest, JoinRequestsAreRefusedWithTheirCodes) {
  // The host takes one of the two slots, so one is left. B gets it, and C then finds the session
  // full.
  params.public_slots = 2;
  StartHost();
  const uint64_t id = session->GetSessionId();
  PEER b(kB, kPeerAddress, port);
  PEER c(kC, kThirdAddress, port);
  struct CASE {
    const char* what;
    PEER* peer;
    std::vector<uint8_t> packet;
    // The cases share one session and run in order. The refused requests must leave the slot free
    // for "room", and the repeated join must not take a second one. Moving "no room" ahead of
    // "room" would let C in and change the later results.
    uint32_t result;
  } cases[] = {
      {"another session id", &b, session_fixture::JoinRequest(id + 1, {kB}, b.Address()), JOIN_REPLY_WRONG_SESSION},
      {"a zero id", &b, session_fixture::JoinRequest(id, {kB, 0}, b.Address()), JOIN_REPLY_INVALID_ID},
      {"eleven ids", &b, session_fixture::JoinRequest(id, {kB}, b.Address(), "Peer", 11), JOIN_REPLY_INVALID_ID},
      {"the asker not first", &b, session_fixture::JoinRequest(id, {kC, kB}, b.Address()), JOIN_REPLY_INVALID_ID},
      {"room", &b, session_fixture::JoinRequest(id, {kB}, b.Address()), SESSION_RESULT_SUCCESS},
      {"a repeated join", &b, session_fixture::JoinRequest(id, {kB}, b.Address()), SESSION_RESULT_SUCCESS},
      {"no room", &c, session_fixture::JoinRequest(id, {kC}, c.Address()), JOIN_REPLY_FULL},
  };
  for (CASE& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(k.peer->Send(k.packet));
    const std::vector<uint8_t> r = k.peer->Receive(ADD_REMOTE_MACHINE_REPLY_PACKET_KIND, 3.0f);
    // Refusals and acceptances have the same length, so a joiner can read the result field
    // whichever answer it gets.
    ASSERT_EQ(r.size(), 40u);
    EXPECT_EQ(+As<ADD_REMOTE_MACHINE_REPLY_PACKET>(r).result, k.result);
  }
  EXPECT_EQ(Ids(), (std::vector<uint64_t>{kHost, kB}));
}

TEST_F(SessionTest, HostilePeersAreDroppedAndChangeNothing) {
  params.invite_data = "invite";
  // Seven bytes are the six letters and the terminating zero. The successful reply further down is
  // therefore 32 + 7 = 39 bytes, while a refusal carries no data and is 32.
  params.invite_data_size = 7;
  StartHost();
  PEER b(kB, kPeerAddress, port);
  PEER forger(kD, kThirdAddress, port);
  ASSERT_TRUE(b.Send(session_fixture::JoinRequest(session->GetSessionId(), {kB}, b.Address())));
  ASSERT_FALSE(b.Receive(ADD_REMOTE_MACHINE_REPLY_PACKET_KIND, 3.0f).empty());
  uint8_t bye[16];
  Tangler_StartPacket(bye, 16, REMOVE_REMOTE_MACHINE_PACKET_KIND);
  // B's farewell forged from another address, a heartbeat from a
  // non-host, a size below 16, a cut packet, an oversized datagram.
  ASSERT_TRUE(forger.Send(std::vector<uint8_t>(bye, bye + 16), kHostAddress, kB));
  HOST_HEARTBEAT_PACKET fake;
  Tangler_StartPacket(&fake, sizeof fake, HOST_HEARTBEAT_PACKET_KIND);
  fake.state.machine_count = 2;
  fake.state.Machine[0].Id = kD;
  fake.state.Machine[1].Id = kHost;
  ASSERT_TRUE(forger.Send(Bytes(fake)));
  // A raw datagram starts with a two-byte length, followed by the packet, whose header starts with
  // its own size. Both say 12 here, less than the 16-byte header, while the datagram itself is 18
  // bytes long.
  std::vector<uint8_t> small = {12, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(b.SendRaw(small));
  // Both lengths claim 100 bytes, but only 58 follow the two-byte prefix. Trusting them would read
  // past what was received.
  std::vector<uint8_t> cut(60, 0);
  cut[0] = 100;
  cut[2] = 100;
  ASSERT_TRUE(b.SendRaw(cut));
  // Here the lengths fit the datagram: 1296 bytes plus the prefix are within the 1300 sent. The
  // packet is refused for its size alone.
  std::vector<uint8_t> huge(1300, 0);
  const uint16_t big = 1296;
  std::memcpy(huge.data(), &big, 2);
  std::memcpy(huge.data() + 2, &big, 2);
  ASSERT_TRUE(b.SendRaw(huge));
  // Invite data only for this session's id.
  GET_INVITE_DATA_PACKET ask;
  Tangler_StartPacket(&ask, sizeof ask, GET_INVITE_DATA_PACKET_KIND);
  // A request for the wrong id is still answered, with a refusal. The forger is not a member and
  // yet gets the data once the id is right, so it is the id that decides. These answers also show
  // that the thread is still working after the bad datagrams.
  ask.session_id = session->GetSessionId() + 1;
  ask.address = forger.Address();
  ASSERT_TRUE(forger.Send(Bytes(ask)));
  auto data = forger.Receive(GET_INVITE_DATA_REPLY_PACKET_KIND, 3.0f);
  ASSERT_EQ(data.size(), 32u);
  EXPECT_EQ(+As<GET_INVITE_DATA_REPLY_PACKET>(data).result, SESSION_RESULT_REFUSED);
  ask.session_id = session->GetSessionId();
  ASSERT_TRUE(forger.Send(Bytes(ask)));
  data = forger.Receive(GET_INVITE_DATA_REPLY_PACKET_KIND, 3.0f);
  ASSERT_EQ(data.size(), 39u);
  EXPECT_STREQ(reinterpret_cast<const char*>(data.data() + 32), "invite");
  EXPECT_EQ(Ids(), (std::vector<uint64_t>{kHost, kB}));
  EXPECT_EQ(session->GetState(), SESSION_READY);
}

// Another thread reads the session id while the session thread creates the
// session, and again while it ends it: it sees 0, then the created id, then 0.
TEST_F(SessionTest, TheSessionIdIsReadFromAnotherThreadWhileTheSessionThreadSetsIt) {
  EXPECT_EQ(session->GetSessionId(), 0u);
  ASSERT_EQ(session->StartSession(params), 1);
  uint64_t seen = 0;
  // The lambda stores each reading and stops at the first one that is not zero, so seen holds the
  // very first id another thread could observe. It must already be the final one, which the
  // comparison with the service's own record checks.
  ASSERT_TRUE(WaitFor([&] { return (seen = session->GetSessionId()) != 0; }, 5000));
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_READY; }, 5000));
  const std::vector<net_test_server::MATCHMAKING::SESSION> created = service.Sessions();
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(seen, created[0].id);
  EXPECT_EQ(session->StartDestroy(2), 1);
  // The id and the state are waited for separately, since nothing here promises that both change
  // at the same moment.
  ASSERT_TRUE(WaitFor([&] { return session->GetSessionId() == 0; }, 5000));
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_NONE; }, 5000));
}

TEST_F(SessionTest, StartingDestroyingAndEndingFollowTheirStates) {
  EXPECT_EQ(session->StartDestroy(1), 0);
  params.is_private = 1;
  StartHost();
  EXPECT_EQ(service.Count(MM_COMMAND_SEARCH), 0);  // a private session never searches
  EXPECT_EQ(session->StartSession(params), 0);
  // EndGame returns 0 here and for the public session below, so the return value does not tell the
  // two apart. The state afterwards does: READY for the private session, DESTROYING or NONE for
  // the public one.
  EXPECT_EQ(session->EndGame(0, 0.0f, 0.0f), 0);  // a lone private session survives
  EXPECT_EQ(session->GetState(), SESSION_READY);
  EXPECT_EQ(session->StartDestroy(2), 1);
  // The second call is refused whether the thread is still destroying or has already reached NONE,
  // so the check does not depend on timing.
  EXPECT_EQ(session->StartDestroy(2), 0);
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_NONE; }, 5000));
  EXPECT_EQ(service.Sessions().size(), 0u);  // deleted on the way out

  params.is_private = 0;
  StartHost();
  EXPECT_EQ(session->EndGame(0, 0.0f, 0.0f), 0);
  // The thread may finish the whole teardown before this line runs, so either state is right.
  EXPECT_EQ(session->GetState() == SESSION_DESTROYING || session->GetState() == SESSION_NONE, true);
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_NONE; }, 5000));
  StartHost();
  // Dropping the machine's own id, here also the host's, ends the session and does not just
  // shorten the list.
  EXPECT_EQ(session->DropMachine(kHost), 1);
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_NONE; }, 5000));

  // No name: nothing starts.
  session->thread.Close();  // the thread's last steps follow NONE
  session_fixture::BecomeMachine(kHost, nullptr, kHostAddress, port);
  EXPECT_EQ(session->StartSession(params), 0);
  EXPECT_EQ(session->GetState(), SESSION_NONE);
}

// FINISHED lasts one pass of the thread: only the states entered show it.
TEST_F(SessionTest, EveryStateEnteredSinceTheStartIsKeptThoughTheThreadLeavesItAtOnce) {
  params.is_private = 1;
  params.rematch = 1;
  StartHost();
  // Each state has its own bit, at the position of its enum value. SEARCHING is part of the set
  // although a private session sends no search to the service: the state is still passed through.
  // The comparison is exact, so an extra state entered on the way would fail it.
  const int32_t set_up = 1 << SESSION_NONE | 1 << SESSION_SEARCHING | 1 << SESSION_CREATING | 1 << SESSION_READY;
  EXPECT_EQ(session->states_entered.load(), set_up);
  ASSERT_EQ(session->StartGame(), 1);
  ASSERT_EQ(session->EndGame(SESSION_RESULT_SUCCESS, 0.0f, 0.0f), 1);
  // The state was STARTING before EndGame, so READY can only mean that the game has ended and the
  // rematch setting has led back. FINISHED is too short to be seen by polling, hence the bits
  // below.
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_READY; }, 10000));
  const int32_t game = 1 << SESSION_STARTING | 1 << SESSION_FINISHING | 1 << SESSION_FINISHED;
  // The set-up bits are still there as well, so the value is masked before it is compared.
  EXPECT_EQ(session->states_entered.load() & game, game);
  EXPECT_EQ(session->StartDestroy(2), 1);
  ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_NONE; }, 5000));
  EXPECT_TRUE(session->states_entered.load() & 1 << SESSION_DESTROYING);

  StartHost();  // a new start forgets the last run's states
  EXPECT_EQ(session->states_entered.load(), set_up);
}

TEST_F(SessionTest, TheApplicationQueueKeepsThirtyTwoAndDeliversInArrivalOrder) {
  std::vector<std::pair<uint32_t, uint32_t>> seen;
  // The callback is a plain function pointer and cannot capture, so the vector travels through the
  // user pointer. The same pattern is used for the other callbacks in these tests.
  session->params.application_packet_callback = [](uint32_t kind, const void* payload, uint32_t length, void* user) {
    uint32_t first = 0;
    std::memcpy(&first, payload, 4);
    static_cast<std::vector<std::pair<uint32_t, uint32_t>>*>(user)->push_back({kind, first + length * 0});
  };
  session->params.application_packet_user = &seen;
  // Sixteen bytes of header and four of payload. Both the kind and the payload carry the packet's
  // number, so a mix-up of entries shows as well as a wrong order.
  uint8_t packet[20];
  for (uint32_t i = 0; i < 33; ++i) {
    Tangler_StartPacket(packet, sizeof packet, 0x7000u + i);
    std::memcpy(packet + 16, &i, 4);
    // The packet with i = 32 is the thirty-third and is refused. It must not push out the oldest,
    // which the check of seen[0] below confirms.
    EXPECT_EQ(session->AddPacketToApplicationPacketQueue(packet, sizeof packet), i < 32 ? 1 : 0);
  }
  session->DeliverApplicationPacketQueue();
  ASSERT_EQ(seen.size(), 32u);
  for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(seen[i], std::make_pair(0x7000u + i, i));
  // A second delivery adds nothing, because the first one emptied the queue.
  session->DeliverApplicationPacketQueue();
  EXPECT_EQ(seen.size(), 32u);

  HandMade(kHost, {kHost, kB});
  // With the 16-byte header this makes 1265 bytes, one more than the largest packet the next test
  // sends successfully (1248 + 16 = 1264). The two sends after it use 10 bytes, so that their
  // failures cannot come from the size.
  std::vector<uint8_t> payload(1249, 1);
  EXPECT_EQ(session->BroadcastApplicationPacket(1, payload.data(), 1249, 0, 0), 0);  // 1265 bytes
  EXPECT_EQ(session->SendApplicationPeerPacket(1, kC, payload.data(), 10), 0);     // not a member
  session->remote[1].primary = KZSOCKETADDRESS{};
  EXPECT_EQ(session->SendApplicationPeerPacket(1, kB, payload.data(), 10), 0);  // address unknown
}

TEST_F(SessionTest, PiggyBackBytesRideOnlyOnPacketsThatLeaveRoom) {
  HandMade(kHost, {kHost, kB});
  PEER b(kB, kPeerAddress, port);
  std::vector<uint32_t> rooms;
  session->params.piggyback_send_callback = [](uint8_t* buffer, uint32_t room, uint64_t, void* user) {
    static_cast<std::vector<uint32_t>*>(user)->push_back(room);
    std::memset(buffer, 0x5A, room);
    return room + 5;  // more than the room: cut to it
  };
  session->params.piggyback_send_user = &rooms;
  std::vector<uint8_t> payload(1248, 3);
  EXPECT_EQ(session->SendApplicationPeerPacket(9, kB, payload.data(), 1245), 1);  // 1261 bytes: 1 byte of room
  EXPECT_EQ(session->SendApplicationPeerPacket(9, kB, payload.data(), 1248), 1);  // 1264 bytes: none
  // One entry means that the callback was not even called for the full packet. The other packet
  // offered one byte of room, and the claimed 6 bytes were cut to that. The sizes received below
  // are those of the packets alone, without the extra byte.
  EXPECT_EQ(rooms, std::vector<uint32_t>{1});
  EXPECT_EQ(b.Receive(9, 2.0f).size(), 1261u);
  EXPECT_EQ(b.Receive(9, 2.0f).size(), 1264u);
}

TEST_F(SessionTest, AJoinWhoseSecondMachineFailsLeavesNeither) {
  HandMade(kHost, {kHost});
  std::vector<uint64_t> removed;
  session->params.removed_callback = [](void* user, uint64_t id) { static_cast<std::vector<uint64_t>*>(user)->push_back(id); };
  session->params.removed_user = &removed;
  // Eight members the service knows of leave two entries free.
  const int32_t open = 0;
  // These ids are added on the service only, so the session's own list still holds just the host.
  // The service has 10 entries, 8 are taken, and C and D fill the last two. B, third in the
  // request, is the one that fails.
  for (uint64_t id = 100; id < 108; ++id) ASSERT_EQ(XSessionJoinRemote(session->platform_session, 1, &id, &open), XSESSION_OK);
  PEER c(kC, kThirdAddress, port);
  const std::vector<uint8_t> ask = session_fixture::JoinRequest(session->GetSessionId(), {kC, kD, kB}, c.Address());
  std::vector<uint8_t> framed = ask;
  // The handler is called directly, so the test writes the sender id into the header itself. It
  // has to be C, as the asker must be the first id in its own request. The header is copied out
  // and back because the bytes sit in a plain vector.
  PACKET h = Tangler_ReadPacketHeader(framed.data());
  h.sender_id = kC;
  std::memcpy(framed.data(), &h, sizeof h);
  session->Process_Add_Remote_Machine_Packet(framed.data(), static_cast<uint32_t>(framed.size()));
  EXPECT_EQ(Ids(), std::vector<uint64_t>{kHost});
  // The callback reports both machines that had been added before the failure, in the order they
  // came in. Whoever keeps data for each machine can thus release it for a join that never
  // completed.
  EXPECT_EQ(removed, (std::vector<uint64_t>{kC, kD}));
  EXPECT_EQ(As<ADD_REMOTE_MACHINE_REPLY_PACKET>(c.Receive(ADD_REMOTE_MACHINE_REPLY_PACKET_KIND, 2.0f)).result,
            SESSION_RESULT_FAILED);
}

TEST_F(SessionTest, RemovingTheSecondOfFourShiftsBothArrays) {
  HandMade(kHost, {kHost, kB, kC, kD});
  // The numbers 40 to 43 mark each entry with its old index. After index 1 is removed, the marks
  // 42 and 43 must sit at 1 and 2, in step with the ids. If one array moved without the other,
  // members would get each other's addresses.
  for (int i = 0; i < 4; ++i) session->remote[i].reported_state = 40 + i;
  session->RemoveRemoteMachine(kB);
  EXPECT_EQ(Ids(), (std::vector<uint64_t>{kHost, kC, kD}));
  EXPECT_EQ(session->remote[1].reported_state, 42);
  EXPECT_EQ(session->remote[2].reported_state, 43);
  // The freed last entry is put back to its starting values, so that the next member placed there
  // does not inherit D's record.
  EXPECT_EQ(session->remote[3].needs_state, 1);
  EXPECT_EQ(+session->session_state.Machine[3].Id, 0u);
  EXPECT_EQ(+session->session_state.dirty, 1u);
}

TEST_F(SessionTest, AMemberAddedFromItsRecordIsReachableAtItsAddressWithoutARelay) {
  // A client hears of another client only through the host's list.
  HandMade(kC, {kHost, kC});
  session->params.NeverUseRelay = 1;
  // Port 4321 differs from the fixture's port, so finding it in the entry proves that it came from
  // the record and was not filled in from this machine's settings.
  const MACHINE_ADDRESS b{kPeerAddress, kPeerAddress, 4321};
  ASSERT_EQ(session->AddRemoteMachine(0, kB, 0, "Bravo", &b), 1);
  EXPECT_EQ(session->remote[2].primary.address, kPeerAddress);
  EXPECT_EQ(session->remote[2].primary.port, 4321);
  EXPECT_EQ(session->remote[2].address_state, 1);
  // Without a record the address stays unknown.
  ASSERT_EQ(session->AddRemoteMachine(0, kD, 0, "Delta", nullptr), 1);
  EXPECT_EQ(session->remote[3].primary.address, 0u);
}

// Pings every 0.25 s, ten to each address variant of a member that does
// not answer: 1 (public), 3 (LAN with the public port), 2 (LAN with our
// game port), then given up (5) and no longer pinged.
TEST_F(SessionTest, ASilentMemberIsPingedTenTimesAtEachAddressThenGivenUp) {
  HandMade(kHost, {kHost, kB});
  REMOTE_MACHINE& b = session->remote[1];
  b.address_state = 1;
  b.alternate = KZSOCKETADDRESS{kThirdAddress, 4444, 0};
  b.heartbeat_count = 1;
  std::vector<int> pings_at(6, 0);
  for (int call = 0; call < 50; ++call) {
    const int32_t before = b.pings_left;
    session->UpdatePeerPings(1.0f);
    // address_state is read after the call, so the ping that opens a new allowance counts for the
    // new address. An example: 1 to 0 is the tenth ping at state 1, and the next call goes from 0
    // to 9 at state 3, which means that ten were granted and one was spent at once. Testing only
    // for a drop by one would miss that ping.
    if (b.pings_left == before - 1 || (before <= 0 && b.pings_left == 9)) ++pings_at[b.address_state];
  }
  // The index is the address state, so the tries made in the order 1, 3, 2 appear as three tens in
  // a row. They use 30 of the 50 calls, and the remaining calls show that nothing more is sent in
  // state 5.
  EXPECT_EQ(pings_at, (std::vector<int>{0, 10, 10, 10, 0, 0}));
  EXPECT_EQ(b.address_state, 5);
  // The entry keeps the last variant tried: the alternate address with this machine's game port in
  // place of 4444.
  EXPECT_EQ(b.primary.address, kThirdAddress);
  EXPECT_EQ(b.primary.port, session->game_port);
  // This machine's own entry: reachable at once with the smallest pings.
  EXPECT_EQ(session->remote[0].reachable, 1);
  EXPECT_EQ(session->remote[0].measured_peer_ping, 0.0001f);
}

TEST_F(SessionTest, AnsweredPingsKeepTheAddressAndTheSmallestRoundTrip) {
  HandMade(kHost, {kHost, kB});
  REMOTE_MACHINE& b = session->remote[1];
  b.address_state = 1;
  b.heartbeat_count = 1;
  PEER peer(kB, kPeerAddress, port);
  session->UpdatePeerPings(1.0f);
  auto ping = As<PEER_PING_PACKET>(peer.Receive(PEER_PING_PACKET_KIND, 2.0f));
  ASSERT_NE(ping.send_time, 0u);
  // Hands a reply straight to the handler, so the test can choose the echoed time and thereby the
  // round trip to be measured.
  auto reply = [&](uint64_t sent, uint64_t from = kB) {
    PEER_PING_REPLY_PACKET r;
    Tangler_StartPacket(&r, sizeof r, PEER_PING_REPLY_PACKET_KIND);
    r.header.sender_id = from;
    r.send_time = sent;
    session->Process_Peer_Ping_Reply_Packet(reinterpret_cast<const uint8_t*>(&r), sizeof r);
  };
  reply(ping.send_time, kD);  // not a member
  EXPECT_EQ(b.reachable, 0);
  // An echoed time not before now: reachable, no round trip.
  reply(Util_ReadTimer() + 1000000);
  EXPECT_EQ(b.reachable, 1);
  EXPECT_EQ(b.measured_peer_ping, 0.0f);
  // Ticks in one second. With a tick of one microsecond this would be 1000000, and tick / 10 would
  // be 100 ms.
  const uint64_t tick = static_cast<uint64_t>(1.0 / Util_SecondsPerTick);
  reply(Util_ReadTimer() - tick / 10);  // 100 ms
  reply(Util_ReadTimer() - tick / 2);   // 500 ms: the smaller stays
  // The earlier 0 stands for no measurement, so 100 ms replaces it although it is larger. The
  // tolerance covers the time between reading the timer and handling the reply.
  EXPECT_NEAR(b.measured_peer_ping, 0.1f, 0.02f);
  EXPECT_EQ(session->GetWorstPeerPing(), b.measured_peer_ping);
  // Once its allowance is used up it is no longer pinged, and keeps state 1.
  for (int call = 0; call < 30; ++call) session->UpdatePeerPings(1.0f);
  // A silent member would have moved on to state 3 after ten pings. This one has answered, so its
  // working address is kept when the allowance runs out.
  EXPECT_EQ(b.address_state, 1);
  EXPECT_EQ(b.pings_left, 0);
  int more = 0;
  while (!peer.Receive(PEER_PING_PACKET_KIND, 0.1f).empty()) ++more;
  // One ping was received at the start of the test, and nine more make up the ten. The other calls
  // in the loop above sent nothing.
  EXPECT_EQ(more, 9);  // the rest of the first allowance only

  // A relay ping teaches an unknown member's address and is answered.
  HandMade(kHost, {kHost, kB});
  // HandMade has just filled in B's address, so it is cleared again to give the relay ping
  // something to teach. The reply then reaches the peer's socket directly, which shows that the
  // learned address is usable.
  session->remote[1].primary = KZSOCKETADDRESS{};
  RELAY_PING_PACKET r;
  Tangler_StartPacket(&r, sizeof r, RELAY_PING_PACKET_KIND);
  r.header.sender_id = kB;
  r.header.port = port;
  r.send_time = 77;
  r.address = peer.Address();
  session->Process_Relay_Ping_Packet(reinterpret_cast<const uint8_t*>(&r), sizeof r);
  EXPECT_EQ(session->remote[1].primary.address, kPeerAddress);
  EXPECT_EQ(session->remote[1].address_state, 1);
  EXPECT_EQ(+As<RELAY_PING_REPLY_PACKET>(peer.Receive(RELAY_PING_REPLY_PACKET_KIND, 2.0f)).send_time, 77u);
}

// The sender is the first id, so the packet speaks for whoever it lists as host. A count other
// than zero replaces the real number of machines, which allows a packet to claim eleven while only
// two are filled in.
HOST_HEARTBEAT_PACKET Beat(const std::vector<uint64_t>& ids, uint32_t host_state = SESSION_READY, uint32_t count = 0) {
  HOST_HEARTBEAT_PACKET p;
  Tangler_StartPacket(&p, sizeof p, HOST_HEARTBEAT_PACKET_KIND);
  p.header.sender_id = ids.empty() ? 0 : ids[0];
  for (size_t i = 0; i < ids.size(); ++i) {
    p.state.Machine[i].Id = ids[i];
    std::memset(p.state.Machine[i].name, 'n', 48);  // unterminated: cut on the way in
  }
  p.state.machine_count = count ? count : static_cast<uint32_t>(ids.size());
  p.host_state = host_state;
  return p;
}

TEST_F(SessionTest, AClientFollowsTheHostsListAndStateAndRefusesOtherHosts) {
  // All cases run on this one session, so each starts from the list and state the previous one
  // left. The three refused packets come first and must leave both unchanged. A host in STARTING
  // takes the client to STARTED, and a list without the client's own id makes it leave.
  HandMade(kC, {kHost, kC});
  struct CASE {
    const char* what;
    HOST_HEARTBEAT_PACKET packet;
    std::vector<uint64_t> ids;
    int32_t state;
  } cases[] = {
      {"another host", Beat({kD, kC}), {kHost, kC}, SESSION_READY},
      {"a zero id", Beat({kHost, 0, kC}), {kHost, kC}, SESSION_READY},
      {"eleven machines", Beat({kHost, kC}, SESSION_READY, 11), {kHost, kC}, SESSION_READY},
      {"a machine joined", Beat({kHost, kB, kC}), {kHost, kB, kC}, SESSION_READY},
      {"the host starts", Beat({kHost, kB, kC}, SESSION_STARTING), {kHost, kB, kC}, SESSION_STARTED},
      {"B left", Beat({kHost, kC}, SESSION_STARTING), {kHost, kC}, SESSION_STARTED},
      {"we are dropped", Beat({kHost, kB}, SESSION_STARTING), {kHost, kB}, SESSION_DESTROYING},
  };
  for (CASE& k : cases) {
    SCOPED_TRACE(k.what);
    session->Process_Host_Heartbeat_Packet(reinterpret_cast<const uint8_t*>(&k.packet), sizeof k.packet);
    EXPECT_EQ(Ids(), k.ids);
    EXPECT_EQ(session->GetState(), k.state);
  }
  // The name field has 48 bytes, all sent as letters. The last one is overwritten with zero on the
  // way in, leaving 47, so later string functions stop inside the field.
  EXPECT_EQ(+session->session_state.Machine[0].name[47], 0);
  EXPECT_EQ(std::strlen(session->session_state.Machine[0].name), 47u);
}

TEST_F(SessionTest, AMigratedClientTakesTheNewSessionInfoWithoutMigratingAgain) {
  HandMade(kC, {kHost, kB, kC});
  // This client drops its host by itself, so the migration packet below arrives when the work is
  // already done. Its old host is no longer in the list, and B must not be removed in its place.
  EXPECT_EQ(session->DropMachine(kHost), 1);  // the host's id: B is next
  EXPECT_EQ(Ids(), (std::vector<uint64_t>{kB, kC}));
  HOST_MIGRATION_PACKET p;
  Tangler_StartPacket(&p, sizeof p, HOST_MIGRATION_PACKET_KIND);
  p.header.sender_id = kB;
  // Copying the current info keeps the rest unchanged, so the id is the one difference for the
  // client to take over.
  p.info = session->info;
  p.info.session_id = 0x7777;
  p.old_host = kHost;
  p.new_host = kB;
  session->Process_Host_Migration_Packet(reinterpret_cast<const uint8_t*>(&p), sizeof p);
  EXPECT_EQ(Ids(), (std::vector<uint64_t>{kB, kC}));
  EXPECT_EQ(session->GetSessionId(), 0x7777u);
  // D is not a member, so its announcement is ignored even though it names itself consistently as
  // sender and new host.
  p.header.sender_id = kD;
  p.new_host = kD;
  p.info.session_id = 0x8888;
  session->Process_Host_Migration_Packet(reinterpret_cast<const uint8_t*>(&p), sizeof p);
  EXPECT_EQ(session->GetSessionId(), 0x7777u);
  EXPECT_EQ(session->GetState(), SESSION_READY);

  // The next host takes the registration over on the service.
  HandMade(kB, {kHost, kB});
  HOST_LEAVING_PACKET leaving;
  Tangler_StartPacket(&leaving, sizeof leaving, HOST_LEAVING_PACKET_KIND);
  leaving.header.sender_id = kHost;
  leaving.old_host = kHost;
  leaving.next_host = kB;
  session->Process_Host_Leaving_Packet(reinterpret_cast<const uint8_t*>(&leaving), sizeof leaving);
  EXPECT_EQ(Ids(), std::vector<uint64_t>{kB});
  EXPECT_EQ(session->IsHost(), 1);
  // The count covers the whole test. One migration therefore also means that the client in the
  // first part, which was not next in line, sent none to the service.
  EXPECT_EQ(service.Count(MM_COMMAND_MIGRATE), 1);
}

TEST_F(SessionTest, GetMachinesSkipsUnknownAddressesUnlessAskedAndInviteDataNeedsAnIdleSession) {
  HandMade(kHost, {kHost, kB, kC});
  session->session_state.Machine[1].address.public_address = 0;
  MACHINE_INFO machines[10];
  // The result is packed without gaps: B at index 1 is skipped, so C moves from index 2 to 1 and
  // the return value is the number written.
  EXPECT_EQ(session->GetMachines(10, machines, 0), 2u);
  EXPECT_EQ(machines[1].user_id, kC);
  EXPECT_EQ(machines[0].local, 1);
  // Three machines would qualify, but the caller's capacity of 2 limits both the writing and the
  // count returned.
  EXPECT_EQ(session->GetMachines(2, machines, 1), 2u);
  INVITE_RECORD invite{};
  uint8_t data[16];
  EXPECT_EQ(session->GetInviteData(invite, 0, data, sizeof data), INVITE_RESULT_BUSY);
  // Makes the session idle by hand. The state, the handle and the registrations are cleared
  // together, so that nothing is left pointing at a removed registration. The busy answer then
  // gives way to the next check, which compares the invited host with this machine.
  session->state.store(SESSION_NONE);
  session->platform_session = nullptr;
  Tangler_ResetPlatformSessions();
  invite.session.host = MACHINE_ADDRESS{kHostAddress, kHostAddress, 0};
  EXPECT_EQ(session->GetInviteData(invite, 0, data, sizeof data), INVITE_RESULT_OURSELVES);
}

TEST_F(SessionTest, DirectDatagramsMoveAMembersAddressAndHandOnTheirPiggyBackBytes) {
  HandMade(kHost, {kHost, kB});
  // Same address as the PEER below but another port, so a datagram from B has something to
  // correct.
  session->remote[1].primary = KZSOCKETADDRESS{kPeerAddress, 1, 0};
  std::vector<uint8_t> extra;
  session->params.piggyback_receive_callback = [](const uint8_t* bytes, uint32_t count, uint64_t sender, void* user) {
    if (sender == kB) static_cast<std::vector<uint8_t>*>(user)->assign(bytes, bytes + count);
  };
  session->params.piggyback_receive_user = &extra;
  // HandMade does not call this, and the socket must be open before the datagrams are sent, since
  // UDP does not keep them for a later listener.
  ASSERT_EQ(session->OpenGameSocket(), 1);
  PEER b(kB, kPeerAddress, port);
  PEER forger(kD, kThirdAddress, port);
  uint8_t packet[16];
  Tangler_StartPacket(packet, 16, 0x4321);
  // Two bytes of length (16, low byte first), the 16-byte packet and then three bytes beyond that
  // length. Those three are the piggy-back bytes, and they count neither in the packet's size nor
  // in the count that GetPackets returns.
  std::vector<uint8_t> datagram = {16, 0};
  PACKET h = Tangler_ReadPacketHeader(packet);
  h.sender_id = kB;
  h.port = port;
  std::memcpy(packet, &h, 16);
  datagram.insert(datagram.end(), packet, packet + 16);
  datagram.insert(datagram.end(), {7, 8, 9});
  ASSERT_TRUE(forger.SendRaw(datagram));  // claims B from another address
  ASSERT_TRUE(b.SendRaw(datagram));
  uint8_t buffer[PACKET_MAX_BYTES];
  uint32_t count = 0;
  // Both datagrams have identical bytes and differ only in where they come from. The forged one
  // uses up this call and returns 0 without touching B's address. The next call accepts the real
  // one: its address matches the member's and only the port has moved.
  EXPECT_EQ(session->GetPackets(sizeof buffer, buffer, 2.0f, 0.0f, &count), 0);
  EXPECT_EQ(session->remote[1].primary.port, 1);
  ASSERT_EQ(session->GetPackets(sizeof buffer, buffer, 2.0f, 0.0f, &count), 1);
  EXPECT_EQ(count, 16u);
  EXPECT_EQ(extra, (std::vector<uint8_t>{7, 8, 9}));
  EXPECT_EQ(session->remote[1].primary, (KZSOCKETADDRESS{kPeerAddress, port, 0}));
  EXPECT_EQ(session->remote[1].address_state, 4);
}

TEST_F(SessionTest, AnInvitedJoinerWaitsOutAReplyForAnotherSessionAndJoinsOnTheRightOne) {
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& a = Tangler_GetAccountService();
  a.lock.Enter();
  Tangler_RemoveField(&a.settings, SESSION_SETTING_JOIN_TIMEOUT);
  // The old value is removed before the new one is added, under the service's lock. This has to
  // happen before the session starts, and it keeps the first round, which runs until the time is
  // over, well within the 5 s wait.
  Tangler_AddF32Field(&a.settings, SESSION_SETTING_JOIN_TIMEOUT, 1.5f, 0);
  a.lock.Leave();
  PEER host(kB, kPeerAddress, port);
  INVITE_RECORD invite{};
  invite.inviter_id = kB;
  invite.session.session_id = 0xABC;
  invite.session.host = host.Address();
  // The wrong answer comes first. The joiner must not take it as a success, so the attempt ends in
  // NONE, and the same session object must then be able to join in the second round.
  for (const bool right : {false, true}) {
    SCOPED_TRACE(right ? "the right session" : "another session");
    host.Receive(0, 0.3f);  // the last round's requests
    ASSERT_EQ(session->StartSessionFromInvite(invite, params), 1);
    const auto ask = As<ADD_REMOTE_MACHINE_PACKET>(host.Receive(ADD_REMOTE_MACHINE_PACKET_KIND, 3.0f));
    EXPECT_EQ(+ask.session_id, 0xABCu);
    EXPECT_EQ(+ask.ids[0], kHost);
    EXPECT_EQ(+ask.private_flag, 1u);
    ADD_REMOTE_MACHINE_REPLY_PACKET reply;
    Tangler_StartPacket(&reply, sizeof reply, ADD_REMOTE_MACHINE_REPLY_PACKET_KIND);
    reply.result = SESSION_RESULT_SUCCESS;
    reply.session_id = right ? 0xABC : 0xABD;
    reply.host = host.Address();
    ASSERT_TRUE(host.Send(Bytes(reply)));
    if (!right) {
      ASSERT_TRUE(WaitFor([&] { return session->GetState() == SESSION_NONE; }, 5000));
      // NONE is set before the thread has quite finished, so the thread is closed before the next
      // start.
      session->thread.Close();
      continue;
    }
    ASSERT_TRUE(WaitFor([&] { return session->thread_running.load() == 1; }, 5000));
    EXPECT_EQ(Ids(), (std::vector<uint64_t>{kB, kHost}));
    EXPECT_EQ(session->IsHost(), 0);
    // The client answers its host's heartbeat with its copy and state.
    HOST_HEARTBEAT_PACKET beat;
    Tangler_StartPacket(&beat, sizeof beat, HOST_HEARTBEAT_PACKET_KIND);
    beat.state.machine_count = 2;
    beat.state.Machine[0].Id = kB;
    beat.state.Machine[0].address = host.Address();
    beat.state.Machine[1].Id = kHost;
    beat.host_state = SESSION_STARTING;
    ASSERT_TRUE(host.Send(Bytes(beat)));
    const auto answer = As<HOST_HEARTBEAT_REPLY_PACKET>(host.Receive(HOST_HEARTBEAT_REPLY_PACKET_KIND, 3.0f));
    EXPECT_EQ(+answer.result, SESSION_RESULT_SUCCESS);
    EXPECT_EQ(+answer.client_state, static_cast<uint32_t>(SESSION_STARTED));
    EXPECT_EQ(+answer.state.machine_count, 2u);
    EXPECT_EQ(session->GetState(), SESSION_STARTED);
    // Leaving: the farewell goes to the host.
    session->StartDestroy(1);
    EXPECT_FALSE(host.Receive(REMOVE_REMOTE_MACHINE_PACKET_KIND, 3.0f).empty());
  }
}

TEST_F(SessionTest, InviteDataComeFromTheInvitedHostAndAFriendsSessionIsFoundById) {
  PEER host(kB, kPeerAddress, port);
  INVITE_RECORD invite{};
  invite.session.session_id = 0xABC;
  invite.session.host = host.Address();
  // GetInviteData waits for the reply in the calling thread, so the host has to answer from
  // another one.
  std::thread answer([&] {
    const auto ask = As<GET_INVITE_DATA_PACKET>(host.Receive(GET_INVITE_DATA_PACKET_KIND, 5.0f));
    GET_INVITE_DATA_REPLY_PACKET reply;
    // The size covers 32 bytes and the six of "hello" with its zero. The structure itself has room
    // for more data, so the bytes are cut to 38 below to match the size in the header.
    Tangler_StartPacket(&reply, 32 + 6, GET_INVITE_DATA_REPLY_PACKET_KIND);
    reply.result = SESSION_RESULT_SUCCESS;
    reply.session_id = ask.session_id;
    std::memcpy(reply.data, "hello", 6);
    std::vector<uint8_t> bytes = Bytes(reply);
    bytes.resize(38);
    host.Send(bytes);
  });
  char data[4] = {};
  EXPECT_EQ(session->GetInviteData(invite, 0, data, sizeof data), SESSION_RESULT_SUCCESS);
  answer.join();
  // Four bytes leave no room for a terminator, so the string is built with an explicit length.
  EXPECT_EQ(std::string(data, 4), "hell");  // cut to the caller's capacity
  // The invite names no inviter, so this id was learned from the reply's sender.
  EXPECT_EQ(session->invited_host_id, kB);
  EXPECT_EQ(session->GetState(), SESSION_NONE);
  EXPECT_EQ(Tangler_FindPlatformSession(&session->info), nullptr);  // the registration went again

  // A friend's session, by the id the friend entry carries.
  SESSION_INFO hosted{};
  XSESSION_HANDLE handle = nullptr;
  ASSERT_EQ(XSessionCreate(0x42F, 4, 0, nullptr, &hosted, &handle), XSESSION_OK);
  PRIVATE_USER_ACCOUNT& account = Tangler_GetAccountService().entries[0].account;
  account.friends[0].user_id = kC;
  // The id given out by XSessionCreate is all that links the friend to the session. The host
  // address checked below has to come from looking that id up.
  account.friends[0].extra = hosted.session_id;
  account.friend_count = 1;
  INVITE_RECORD found{};
  EXPECT_EQ(session->GetFriendOsInviteData(0, &found, &session_fixture::Heap()), 1);
  EXPECT_EQ(+found.id, kHost);
  EXPECT_EQ(+found.inviter_id, kC);
  EXPECT_EQ(+found.session.session_id, hosted.session_id);
  EXPECT_EQ(+found.session.host.public_address, kHostAddress);
  EXPECT_EQ(session->GetFriendOsInviteData(1, &found, &session_fixture::Heap()), 0);  // no such friend
  // The account service is shared between tests, so the friend is taken out again.
  account.friend_count = 0;
}

// With logging on, a silent client's removal logs its id, a field of the
// packed session state.
TEST_F(SessionTest, ASilentClientIsRemovedAndLoggedWithItsId) {
  HandMade(kHost, {kHost, kB});
  // Tick 1 lies far enough back to exceed the allowed silence. With the time of the last heartbeat
  // at 0, one is due at once, so a single call is enough to find and remove the client.
  session->remote[1].last_heard = 1;
  session->last_heartbeat_sent.store(0);
  Tangler_SetOnlineLoggingOn(1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  session->Heartbeat();
  const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  Tangler_SetOnlineLoggingOn(0);
  Tangler_GetLogBuffer().Reset();
  EXPECT_NE(said.find("SecondsSinceLastClientReply > MaxMissingHeartbeatTime"), std::string::npos) << said;
  EXPECT_EQ(Ids(), std::vector<uint64_t>{kHost});
  session->Reset();
}

TEST_F(SessionTest, AFriendIsInvitedIntoTheGameSessionWhenItUsesPresence) {
  // Tangler_InviteFriend takes no session and works on the global one, so the fixture's session
  // plays no part here. The global one is reset at the end, or later tests would find it in READY.
  GAME_SESSION* global = Tangler_GetGameSession();
  session_fixture::CHANNEL channel;
  Tangler_GetAccountService().channel = &channel;
  PRIVATE_FRIEND pal;
  pal.user_id = kC;
  EXPECT_EQ(Tangler_InviteFriend(&pal, u"Come"), 1);  // no session: nothing sent
  global->own_id = kHost;
  global->info.session_id = 0x5E55;
  ASSERT_EQ(XSessionCreate(0, 4, 0, nullptr, &global->info, &global->platform_session), XSESSION_OK);
  global->session_state.machine_count = 1;
  global->session_state.Machine[0].Id = kHost;
  // The two addresses differ on purpose: the first is the private one and the second the public
  // one, as the two fields checked below show. Swapping them would go unnoticed if they were
  // equal, as they are in HandMade.
  global->session_state.Machine[0].address = MACHINE_ADDRESS{kHostAddress, 0x0A000001u, 3658};
  global->state.store(SESSION_READY);
  EXPECT_EQ(Tangler_InviteFriend(&pal, u"Come"), 1);  // no presence
  global->uses_presence = 1;
  EXPECT_EQ(Tangler_InviteFriend(&pal, u"Come"), 0);
  // A single entry after three calls also proves that the two calls that returned 1 sent nothing.
  ASSERT_EQ(channel.kinds, std::vector<int>{212});
  FIELD_ENTRY entries[16];
  uint8_t data[256];
  FIELD_LIST list;
  // The list owns no memory: its entries and their data live in the two arrays above, which must
  // outlast the reads below.
  Tangler_InitFieldList(&list, entries, 16, data, sizeof data);
  Tangler_ReadFieldList(&list, channel.body.data(), static_cast<uint32_t>(channel.body.size()));
  EXPECT_EQ(Tangler_GetU64Field(&list, FIELD_FRIENDID), kC);
  EXPECT_EQ(Tangler_GetU64Field(&list, FIELD_SESSIONID), 0x5E55u);
  EXPECT_EQ(Tangler_GetAddressField(&list, FIELD_PUBLIC_ADDRESS), (KZSOCKETADDRESS{0x0A000001u, 3658, 0}));
  EXPECT_EQ(Tangler_GetAddressField(&list, FIELD_PRIVATE_ADDRESS), (KZSOCKETADDRESS{kHostAddress, 3658, 0}));
  EXPECT_STREQ(Tangler_GetStringField(&list, FIELD_MESSAGE_TEXT), "Come");
  // The channel is a local object, so the shared service must let go of it before the test
  // returns.
  Tangler_GetAccountService().channel = nullptr;
  global->Reset();
}

}  // namespace
}  // namespace game_session_test
