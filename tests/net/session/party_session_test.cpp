/*
 * Runs a party session and a game session linked to it inside one process, against a match-making
 * service that lives in the fixture. Most tests write the party's fields directly instead of
 * gathering a party, then start the game session and watch what it sends and which state it
 * reaches. A PEER at a second address plays the remote game host, receiving the join request and
 * answering it by hand. The link between the two sessions is the party's party_invite record: a
 * member's game session waits for it, the party host's game session writes it. Session threads run
 * alongside the tests, so shared fields are touched under the sessions' locks while such a thread
 * is alive.
 */
#include "net/session/party_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/control/status_overlay.h"
#include "net/log/tangler_log.h"
#include "tests/net/session/session_fixture.h"

namespace party_session_test {
namespace {

using namespace KZTANGLER;
using session_fixture::As;
using session_fixture::Bytes;
using session_fixture::kHostAddress;
using session_fixture::kPeerAddress;
using session_fixture::PEER;
using session_fixture::WaitFor;

// The ids must differ, since the tests tell machines apart by id alone. kMember + 1 (0xD5) serves
// as a second member and must stay free too.
constexpr uint64_t kSelf = 0xA1, kGameHost = 0xB2, kPartyHost = 0xC3, kMember = 0xD4;

// Gives each test a service of its own, a machine identity and two idle sessions.
class PartyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service and the identity come before the sessions, which are built for a machine that
    // already exists.
    session_fixture::Service() = &service;
    port = session_fixture::FreePort();
    session_fixture::BecomeMachine(kSelf, "Alpha", kHostAddress, port);
    party = std::make_unique<PARTY_SESSION>();
    game = std::make_unique<GAME_SESSION>();
  }
  void TearDown() override {
    // The game session is destroyed before the party because its parameters may still point at it.
    // The identity and the service are taken away last.
    game.reset();
    party.reset();
    session_fixture::ForgetMachine();
    session_fixture::Service() = nullptr;
  }
  // Runs the start and its thread to the end, logging on; what it said.
  std::string RunToEnd(const std::function<int()>& start) {
    Tangler_SetOnlineLoggingOn(1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Fits only starts whose run ends on its own, as it waits for NONE and then joins the thread.
    // The join comes before logging is turned off, so the thread's last lines are captured.
    EXPECT_EQ(start(), 1);
    WaitFor([&] { return party->GetState() == SESSION_NONE; }, 5000);
    party->thread.Join();
    Tangler_SetOnlineLoggingOn(0);
    Tangler_GetLogBuffer().Reset();
    return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  }
  // A party this machine is a member of (not its host), in READY.
  void MemberParty() {
    // Machine[0] holds another id than own_id, which is what makes this machine a member and not
    // the host. READY is stored last, when the list is complete.
    party->own_id = kSelf;
    party->session_state.machine_count = 2;
    party->session_state.Machine[0].Id = kPartyHost;
    party->session_state.Machine[1].Id = kSelf;
    party->state.store(SESSION_READY);
  }
  // A party this machine hosts, with two members, in READY.
  void HostedParty() {
    party->own_id = kSelf;
    // The id is set before XSessionCreate, so the call makes a local registration of a known
    // session and sends the service no request.
    party->info.session_id = 0x9A47;
    ASSERT_EQ(XSessionCreate(0, 10, 0, nullptr, &party->info, &party->platform_session), XSESSION_OK);
    party->session_state.machine_count = 3;
    const uint64_t ids[] = {kSelf, kMember, kMember + 1};
    for (int i = 0; i < 3; ++i) party->session_state.Machine[i].Id = ids[i];
    party->state.store(SESSION_READY);
    // Any nonzero time will do: it lets a test see the value being set back to 0.
    party->last_heartbeat_sent.store(12345);
  }
  // The ids in the order the session lists them, at most ten.
  std::vector<uint64_t> Ids(GAME_SESSION* s) {
    std::vector<uint64_t> ids;
    MACHINE_INFO machines[10];
    const uint32_t n = s->GetMachines(10, machines, 1);
    for (uint32_t i = 0; i < n; ++i) ids.push_back(machines[i].user_id);
    return ids;
  }

  net_test_server::MATCHMAKING service;
  uint16_t port = 0;
  std::unique_ptr<PARTY_SESSION> party;
  std::unique_ptr<GAME_SESSION> game;
};

// Most values here are the opposite of what StartParty forces, for example rematch 0 and
// NeverUseRelay 1, so a field it failed to force would show. The slots, the user byte and the game
// mode must come through unchanged.
GAME_SESSION_PARAMS CallersParams() {
  GAME_SESSION_PARAMS p;
  p.public_slots = 6;
  p.rematch = 0;
  p.AlwaysUseRelay = 0;
  p.NeverUseRelay = 1;
  p.arbitrated = 1;
  p.search_procedure = 3;
  p.search_result_count = 10;
  p.allocator = &session_fixture::Heap();
  p.extra_property_count = 2;
  p.search_property_count = 2;
  p.reserved = 9;
  p.private_join = 0;
  p.user_index = 2;
  p.user_byte = 7;
  p.game_mode = 5;
  return p;
}

TEST_F(PartyTest, TheStartsForceTheirFieldsAndTheGameSessionStartsDoNothing) {
  const SESSION_PROPERTY properties[2] = {{1, 0, 2}, {3, 0, 4}};
  GAME_SESSION_PARAMS given = CallersParams();
  given.extra_properties = properties;
  given.search_properties = properties;
  // The game session's starts, called through the base: nothing starts.
  GAME_SESSION* base = party.get();
  EXPECT_EQ(base->StartSession(given), 0);
  EXPECT_EQ(base->StartSessionFromInvite(INVITE_RECORD{}, given), 0);
  EXPECT_EQ(party->GetState(), SESSION_NONE);
  // No handle means that not even a thread was created.
  EXPECT_EQ(party->thread.handle, nullptr);
  EXPECT_EQ(party->is_party, 1);

  // StartParty: a host of a private, always relayed, rematching party. No
  // relay is found here, so the run ends in creation, for that reason.
  const std::string said = RunToEnd([&] { return party->StartParty(given); });
  EXPECT_NE(said.find("AlwaysUseRelay set and StartNewRelay() failed"), std::string::npos) << said;
  // The parameters stay in the party after the run has ended, so they can be read here without a
  // lock.
  const GAME_SESSION_PARAMS& p = party->params;
  EXPECT_EQ(p.party, 1);
  EXPECT_EQ(p.is_private, 1);
  EXPECT_EQ(p.rematch, 1);
  EXPECT_EQ(p.NeverUseRelay, 0);
  EXPECT_EQ(p.AlwaysUseRelay, 1);
  EXPECT_EQ(p.arbitrated, 0);
  EXPECT_EQ(p.search_procedure, 0u);
  EXPECT_EQ(p.search_result_count, 0u);
  EXPECT_EQ(p.allocator, nullptr);
  EXPECT_EQ(p.extra_property_count, 0u);
  EXPECT_EQ(p.extra_properties, nullptr);
  EXPECT_EQ(p.search_property_count, 0u);
  EXPECT_EQ(p.search_properties, nullptr);
  EXPECT_EQ(p.reserved, 0u);
  EXPECT_EQ(p.private_join, 1);
  EXPECT_EQ(p.user_index, 0);
  // The caller's own fields.
  EXPECT_EQ(p.public_slots, 6);
  EXPECT_EQ(p.user_byte, 7);
  EXPECT_EQ(p.game_mode, 5);

  // From an invite: the record is taken, the caller's rematch 0 kept.
  INVITE_RECORD record{};
  record.inviter_id = kPartyHost;
  record.session.session_id = 0x9A47;
  record.session.host = MACHINE_ADDRESS{kPeerAddress, kPeerAddress, port};
  const std::string joined = RunToEnd([&] { return party->StartPartyFromInvite(record, given); });
  EXPECT_NE(joined.find("AlwaysUseRelay set and no FindExistingRelay() failed"), std::string::npos) << joined;
  EXPECT_EQ(party->params.rematch, 0);
  EXPECT_EQ(party->params.AlwaysUseRelay, 1);
  EXPECT_EQ(std::memcmp(&party->invite, &record, sizeof record), 0);

  // Not NONE: refused, the party left as it runs.
  party->state.store(SESSION_READY);
  // A marker: the given parameters hold rematch 0, so a refused start that had copied them would
  // leave 0 here.
  party->params.rematch = 1;
  EXPECT_EQ(party->StartParty(given), 0);
  EXPECT_EQ(party->StartPartyFromInvite(record, given), 0);
  EXPECT_EQ(party->GetState(), SESSION_READY);
  EXPECT_EQ(party->params.rematch, 1);
  party->state.store(SESSION_NONE);

  // No user id: refused before any state change.
  Tangler_GetAccountService().entries[0].account.ClearInfo();
  EXPECT_EQ(party->StartParty(given), 0);
  EXPECT_EQ(party->GetState(), SESSION_NONE);
}

TEST_F(PartyTest, AMembersGameSessionWaitsForThePublishedSessionAndJoinsItFromTheInvite) {
  MemberParty();
  // The peer uses the same port as this machine and differs by its address.
  PEER host(kGameHost, kPeerAddress, port);
  GAME_SESSION_PARAMS params;
  params.is_private = 1;
  params.private_slots = 4;
  params.linked_party = party.get();
  ASSERT_EQ(game->StartSession(params), 1);
  // Nothing published: it waits in SEARCHING and asks nobody.
  EXPECT_TRUE(host.Receive(ADD_REMOTE_MACHINE_PACKET_KIND, 0.3f).empty());
  EXPECT_EQ(game->GetState(), SESSION_SEARCHING);
  // The party host's heartbeat brings the game session it created.
  INVITE_RECORD published{};
  published.inviter_id = kGameHost;
  published.session.session_id = 0x5E55;
  published.session.host = host.Address();
  {
    // The waiting game session's thread may read the record at any moment, so it is replaced as a
    // whole under the lock.
    UTIL_SCOPED_LOCK hold(party->machine_lock);
    party->session_state.party_invite = published;
  }
  const auto ask = As<ADD_REMOTE_MACHINE_PACKET>(host.Receive(ADD_REMOTE_MACHINE_PACKET_KIND, 3.0f));
  // The unary plus hands the macro a value instead of a reference to the packet's field.
  EXPECT_EQ(+ask.session_id, 0x5E55u);
  EXPECT_EQ(+ask.ids[0], kSelf);
  EXPECT_EQ(+ask.count, 1u) << "a member asks for itself only";
  EXPECT_EQ(+ask.private_flag, 1u);
  {
    // Written by the session thread under this lock.
    UTIL_SCOPED_LOCK hold(game->state_lock);
    EXPECT_EQ(std::memcmp(&game->invite, &published, sizeof published), 0);
    EXPECT_EQ(game->invited_host_id, kGameHost);
  }
  // The peer has not answered yet, which holds the join in this state and makes the check free of
  // a race.
  EXPECT_EQ(game->GetState(), SESSION_CREATING_FROM_INVITE);
  ADD_REMOTE_MACHINE_REPLY_PACKET reply;
  Tangler_StartPacket(&reply, sizeof reply, ADD_REMOTE_MACHINE_REPLY_PACKET_KIND);
  reply.result = SESSION_RESULT_SUCCESS;
  // The reply repeats the session id that was asked for and gives the peer's own address as the
  // host.
  reply.session_id = 0x5E55;
  reply.host = host.Address();
  ASSERT_TRUE(host.Send(Bytes(reply)));
  ASSERT_TRUE(WaitFor([&] { return game->thread_running.load() == 1; }, 5000));
  // The game host comes first in the list, and this machine follows.
  EXPECT_EQ(Ids(game.get()), (std::vector<uint64_t>{kGameHost, kSelf}));
  game->StartDestroy(1);
  ASSERT_TRUE(WaitFor([&] { return game->GetState() == SESSION_NONE; }, 5000));
}

TEST_F(PartyTest, AMemberDestroyedWhileWaitingStopsWaiting) {
  MemberParty();
  PEER host(kGameHost, kPeerAddress, port);
  GAME_SESSION_PARAMS params;
  params.is_private = 1;
  params.private_slots = 4;
  params.linked_party = party.get();
  ASSERT_EQ(game->StartSession(params), 1);
  // Passing means the state stayed SEARCHING for the whole 300 ms.
  EXPECT_FALSE(WaitFor([&] { return game->GetState() != SESSION_SEARCHING; }, 300));
  game->StartDestroy(1);
  EXPECT_TRUE(WaitFor([&] { return game->GetState() == SESSION_NONE; }, 2000));
  // The state alone is not enough: the waiting thread must have ended as well.
  EXPECT_EQ(game->thread.Join(), 1);
  EXPECT_TRUE(host.Receive(ADD_REMOTE_MACHINE_PACKET_KIND, 0.2f).empty());
  // The party is as it was.
  EXPECT_EQ(+party->session_state.party_invite.inviter_id, 0u);
}

// Covers both ways a party host can enter a game session: creating one through the thread, then
// joining another host's by a direct call. In both, all three party machines must be listed and
// the party's invite must name the game's host.
TEST_F(PartyTest, ThePartyHostTakesItsMembersIntoTheGameSessionAndPublishesIt) {
  HostedParty();
  // Creating: the members join the new session's list, and the party's
  // state names the session with this machine as its host.
  GAME_SESSION_PARAMS params;
  params.is_private = 1;
  params.private_slots = 6;
  params.private_join = 1;
  params.linked_party = party.get();
  ASSERT_EQ(game->StartSession(params), 1);
  ASSERT_TRUE(WaitFor([&] { return game->thread_running.load() == 1; }, 5000));
  // The host itself, then its members in the order of the party's list.
  EXPECT_EQ(Ids(game.get()), (std::vector<uint64_t>{kSelf, kMember, kMember + 1}));
  {
    UTIL_SCOPED_LOCK hold(party->machine_lock);
    EXPECT_EQ(+party->session_state.party_invite.inviter_id, kSelf);
    EXPECT_EQ(+party->session_state.party_invite.session.session_id, game->GetSessionId());
    EXPECT_NE(game->GetSessionId(), 0u);
  }
  EXPECT_EQ(party->last_heartbeat_sent.load(), 0u) << "the party tells its members at once";
  EXPECT_EQ(party->dirty_requested.load(), 1) << "its own thread marks it dirty";
  EXPECT_EQ(game->UsesPresence(), 0) << "a linked party's game session does not use presence";
  game->StartDestroy(1);
  ASSERT_TRUE(WaitFor([&] { return game->GetState() == SESSION_NONE; }, 5000));
  // The thread has to be gone before the same object is reset and filled by hand below.
  game->thread.Join();

  // Joining another host's session: the ask names the whole party, and
  // the party's state names that host.
  std::memset(&party->session_state.party_invite, 0, sizeof party->session_state.party_invite);
  game->Reset();
  game->own_id = kSelf;
  game->params = params;
  // A nonzero id again makes the registration below a local one, as for any session hosted
  // elsewhere.
  game->info.session_id = 0x77;
  ASSERT_EQ(XSessionCreate(0, 10, 0, nullptr, &game->info, &game->platform_session), XSESSION_OK);
  PEER host(kGameHost, kPeerAddress, port);
  // The ask blocks until the reply arrives, so the peer has to answer from a second thread.
  std::thread answer([&] {
    const auto ask = As<ADD_REMOTE_MACHINE_PACKET>(host.Receive(ADD_REMOTE_MACHINE_PACKET_KIND, 3.0f));
    EXPECT_EQ(+ask.count, 3u);
    EXPECT_EQ(+ask.ids[0], kSelf);
    EXPECT_EQ(+ask.ids[1], kMember);
    EXPECT_EQ(+ask.ids[2], kMember + 1);
    ADD_REMOTE_MACHINE_REPLY_PACKET reply;
    Tangler_StartPacket(&reply, sizeof reply, ADD_REMOTE_MACHINE_REPLY_PACKET_KIND);
    reply.result = SESSION_RESULT_SUCCESS;
    reply.session_id = 0x77;
    reply.host = host.Address();
    EXPECT_TRUE(host.Send(Bytes(reply)));
  });
  const uint32_t no_relay[4] = {};
  const int joined = game->AskHostIfWeCanJoin(host.Address(), no_relay, no_relay, kGameHost, 1);
  // Joined before the ASSERT: returning with the thread still joinable would end the whole
  // process.
  answer.join();
  ASSERT_EQ(joined, 1);
  EXPECT_EQ(Ids(game.get()), (std::vector<uint64_t>{kGameHost, kSelf, kMember, kMember + 1}));
  EXPECT_EQ(+party->session_state.party_invite.inviter_id, kGameHost);
  EXPECT_EQ(+party->session_state.party_invite.session.session_id, 0x77u);
  game->Reset();
}

TEST_F(PartyTest, TheOverlayAndInvitationsReadThePartyWhenItRuns) {
  TANGLER_OVERLAY_SESSION overlay;
  Tangler_GetSessionOverlay(1, &overlay);
  EXPECT_STREQ(overlay.state_name, "NONE");
  // This is the party of the whole process, not the fixture's, so it must be reset at the end or
  // later tests would find it READY.
  PARTY_SESSION* global = Tangler_GetPartySession();
  EXPECT_EQ(global, Tangler_GetPartySession());
  EXPECT_EQ(global->is_party, 1);
  global->own_id = kSelf;
  global->info.session_id = 0x9A47;
  global->session_state.machine_count = 2;
  global->session_state.Machine[0].Id = kSelf;
  global->session_state.Machine[1].Id = kMember;
  global->state.store(SESSION_READY);
  Tangler_GetSessionOverlay(1, &overlay);
  EXPECT_STREQ(overlay.state_name, "READY");
  EXPECT_EQ(overlay.machine_count, 2u);
  EXPECT_EQ(overlay.session_id, 0x9A47u);
  // An invitation names the party when it uses presence, else the game
  // session (here idle: nothing is sent).
  session_fixture::CHANNEL channel;
  // The service keeps a pointer to a local, which is cleared again before the channel goes out of
  // scope.
  Tangler_GetAccountService().channel = &channel;
  PRIVATE_FRIEND pal;
  pal.user_id = kMember + 5;
  // Without presence the idle game session is asked, which gives 1 here. With presence the party's
  // invitation goes out and the call gives 0.
  EXPECT_EQ(Tangler_InviteFriend(&pal, u"Join"), 1);
  global->uses_presence = 1;
  EXPECT_EQ(Tangler_InviteFriend(&pal, u"Join"), 0);
  // Exactly one message over both calls, so the first sent nothing.
  ASSERT_EQ(channel.kinds, std::vector<int>{212});
  FIELD_ENTRY entries[16];
  uint8_t data[256];
  FIELD_LIST list;
  Tangler_InitFieldList(&list, entries, 16, data, sizeof data);
  Tangler_ReadFieldList(&list, channel.body.data(), static_cast<uint32_t>(channel.body.size()));
  // The message carries the id of the party set above.
  EXPECT_EQ(Tangler_GetU64Field(&list, FIELD_SESSIONID), 0x9A47u);
  Tangler_GetAccountService().channel = nullptr;
  global->Reset();
}

}  // namespace
}  // namespace party_session_test
