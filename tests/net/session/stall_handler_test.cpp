#include "net/session/stall_handler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/time/timer.h"
#include "net/log/tangler_log.h"
#include "tests/net/session/session_fixture.h"
#include "tests/support/match_fixture.h"

namespace stall_handler_test {
namespace {

using KZTANGLER::GAME_SESSION;
using KZTANGLER::STALL_HANDLER;
using session_fixture::PEER;

constexpr uint64_t kLocalId = 0x5101, kPeerId = 0x5102, kThirdId = 0x5103;

// At least that many seconds of timer ticks.
uint64_t TicksOf(double seconds) { return static_cast<uint64_t>(seconds / Util_SecondsPerTick) + 1; }

// A STALL_DATA packet with its header, as the session hands it on.
std::vector<uint8_t> StallPacket(uint64_t sender, int32_t index, std::vector<int32_t> row) {
  row.resize(SESSION_MAX_MACHINES, -1);
  std::vector<uint8_t> out(PACKET_HEADER_BYTES + sizeof(STALL_DATA));
  Tangler_StartPacket(out.data(), static_cast<uint32_t>(out.size()), STALL_DATA_PACKET_KIND);
  PACKET h = Tangler_ReadPacketHeader(out.data());
  h.sender_id = sender;
  std::memcpy(out.data(), &h, sizeof h);
  STALL_DATA d;
  d.machine_index = index;
  std::memcpy(d.row, row.data(), sizeof d.row);
  std::memcpy(out.data() + PACKET_HEADER_BYTES, &d, sizeof d);
  return out;
}

// This machine (index 0, 127.0.0.1) in a session with the machines given,
// the second of them a real peer socket on 127.0.0.2.
class StallRig {
 public:
  explicit StallRig(uint32_t machines = 2) : port_(session_fixture::FreePort()) {
    session_fixture::BecomeMachine(kLocalId, "Local", session_fixture::kHostAddress, port_);
    session = std::make_unique<GAME_SESSION>();
    session->Reset();
    session->own_id = kLocalId;
    session->session_state.machine_count = machines;
    const uint64_t ids[] = {kLocalId, kPeerId, kThirdId};
    for (uint32_t i = 0; i < machines; ++i) {
      session->session_state.Machine[i].Id = ids[i];
      session->session_state.Machine[i].address = MACHINE_ADDRESS{0x7F000001u + i, 0x7F000001u + i, port_};
      if (i) session->remote[i].primary = KZSOCKETADDRESS{0x7F000001u + i, port_, 0};
    }
    peer = std::make_unique<PEER>(kPeerId, session_fixture::kPeerAddress, port_);
  }
  ~StallRig() {
    peer.reset();
    session.reset();
    session_fixture::ForgetMachine();
  }
  // What the peer hears next: the broadcast's payload, or empty.
  std::vector<int32_t> Heard(float seconds = 0.2f) {
    const std::vector<uint8_t> p = peer->Receive(STALL_DATA_PACKET_KIND, seconds);
    if (p.size() != PACKET_HEADER_BYTES + sizeof(STALL_DATA)) return {};
    STALL_DATA d;
    std::memcpy(&d, p.data() + PACKET_HEADER_BYTES, sizeof d);
    std::vector<int32_t> out = {d.machine_index};
    out.insert(out.end(), d.row, d.row + SESSION_MAX_MACHINES);
    return out;
  }
  void Drain() {
    while (!Heard(0.02f).empty()) {
    }
  }
  // The router's step: what waits on the game socket, STALL_DATA to the
  // handler.
  int Route(STALL_HANDLER* handler) {
    int routed = 0;
    uint8_t buffer[PACKET_MAX_BYTES];
    uint32_t count = 0;
    while (session->GetPackets(sizeof buffer, buffer, 0.0f, 0.02f, &count) && count) {
      for (uint32_t at = 0; at < count;) {
        const uint32_t n = Tangler_NextPacketSize(buffer + at, count - at);
        if (!n) break;
        if (Tangler_ReadPacketHeader(buffer + at).kind == STALL_DATA_PACKET_KIND) {
          handler->ProcessStallDataPacket(buffer + at, n);
          ++routed;
        }
        at += n;
      }
    }
    return routed;
  }

  uint16_t port_;
  std::unique_ptr<GAME_SESSION> session;
  std::unique_ptr<PEER> peer;
};

TEST(StallHandler, TheGlobalHoldsItsInitialTableAndPacketsBeforeBeginChangeNothing) {
  STALL_HANDLER fresh;
  EXPECT_EQ(fresh.game_session, nullptr);
  EXPECT_EQ(fresh.machine_count, 0);
  EXPECT_EQ(fresh.local_machine, 0x7FFFFFFF);
  EXPECT_EQ(fresh.unset_marker, -1);
  EXPECT_EQ(fresh.countdown, 0.0f);
  EXPECT_EQ(fresh.broadcast_period, 0.25f);
  EXPECT_EQ(fresh.silence_threshold, 10.0f);
  EXPECT_NE(Tangler_GetStallHandler(), nullptr);
  EXPECT_EQ(Tangler_GetStallHandler(), Tangler_GetStallHandler());
  // Before a Begin: no row to write, no index in range, no read outside.
  int32_t before[10][10];
  std::memcpy(before, fresh.status, sizeof before);
  fresh.Update(7, 1.0f, Util_ReadTimer());
  fresh.ProcessStallDataPacket(StallPacket(kPeerId, 0, {1, 2}).data(), PACKET_HEADER_BYTES + sizeof(STALL_DATA));
  EXPECT_EQ(std::memcmp(before, fresh.status, sizeof before), 0);
  for (int32_t m : {-1, 10, 0x7FFFFFFF}) EXPECT_EQ(fresh.IsMachineStalled(m), 0) << m;
}

TEST(StallHandler, BroadcastsOnTheFirstPassThenEveryThirdAtATenthOfASecond) {
  StallRig rig;
  STALL_HANDLER h;
  h.Begin(rig.session.get(), 0, 2, -1);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(h.status[i / 10][i % 10], -1);
  std::vector<int> sent;
  const uint64_t start = Util_ReadTimer();
  for (int pass = 0; pass < 8; ++pass) {
    h.Update(100 + pass, 0.1f, start + TicksOf(0.1 * pass));
    EXPECT_EQ(h.status[0][0], 100 + pass);
    const std::vector<int32_t> heard = rig.Heard(pass == 0 || pass % 3 == 0 ? 0.5f : 0.05f);
    if (heard.empty()) continue;
    sent.push_back(pass);
    EXPECT_EQ(heard[0], 0);
    EXPECT_EQ(heard[1], 100 + pass) << "the row goes out with this pass's own status";
  }
  // Countdown 0 -> 0.25, 0.15, 0.05, -0.05: passes 0, 3, 6.
  EXPECT_EQ(sent, (std::vector<int>{0, 3, 6}));
}

TEST(StallHandler, StalledOnlyWhenEveryReportShowsTheMarkerAndNeverAfterOneReport) {
  StallRig rig(3);
  STALL_HANDLER h;
  h.Begin(rig.session.get(), 0, 3, -1);
  EXPECT_EQ(h.IsMachineStalled(1), 1);
  EXPECT_EQ(h.IsMachineStalled(2), 1);
  // Machine 1 reports that it still hears from machine 2 (status 40):
  // nothing has arrived here from 2, yet 2 is not stalled.
  h.ProcessStallDataPacket(StallPacket(kPeerId, 1, {-1, 12, 40}).data(), PACKET_HEADER_BYTES + sizeof(STALL_DATA));
  EXPECT_EQ(h.status[0][1], 12) << "the sender's own status lands in the local row";
  EXPECT_EQ(h.IsMachineStalled(1), 0);
  EXPECT_EQ(h.IsMachineStalled(2), 0);
  // Its next report hears nobody: 2 is stalled now, 1 stays heard from
  // for the rest of the cycle.
  h.ProcessStallDataPacket(StallPacket(kPeerId, 1, {-1, -1, -1}).data(), PACKET_HEADER_BYTES + sizeof(STALL_DATA));
  EXPECT_EQ(h.IsMachineStalled(2), 1);
  EXPECT_EQ(h.IsMachineStalled(1), 1) << "a row of markers is no report of its own";
  h.ProcessStallDataPacket(StallPacket(kPeerId, 1, {-1, 13, -1}).data(), PACKET_HEADER_BYTES + sizeof(STALL_DATA));
  for (int pass = 0; pass < 5; ++pass) h.Update(1, 0.3f, Util_ReadTimer());
  EXPECT_EQ(h.IsMachineStalled(1), 0);
  // The next Begin forgets it.
  h.Begin(rig.session.get(), 0, 3, -1);
  EXPECT_EQ(h.IsMachineStalled(1), 1);
}

TEST(StallHandler, HostileReportsAreLoggedAndLeaveTheMatrixAlone) {
  StallRig rig(3);
  STALL_HANDLER h;
  h.Begin(rig.session.get(), 0, 3, -1);
  h.ProcessStallDataPacket(StallPacket(kThirdId, 2, {5, 6, 7}).data(), PACKET_HEADER_BYTES + sizeof(STALL_DATA));
  int32_t before[10][10];
  std::memcpy(before, h.status, sizeof before);
  const std::vector<uint8_t> good = StallPacket(kPeerId, 1, {1, 2, 3});
  const struct {
    const char* what;
    std::vector<uint8_t> packet;
    uint32_t size;
    const char* said;
  } cases[] = {
      {"short", good, PACKET_HEADER_BYTES + 43, "ERROR STALL_DATA too short"},
      {"no header", good, 12, "ERROR STALL_DATA too short"},
      {"index past the count", StallPacket(kPeerId, 3, {1}), 60, "ERROR invalid machine index"},
      {"negative index", StallPacket(kPeerId, -1, {1}), 60, "ERROR invalid machine index"},
      {"the local index", StallPacket(kPeerId, 0, {1}), 60, "UNEXPECTED we shouldn't be sending to ourselves!"},
      {"another machine's index", StallPacket(kThirdId, 1, {9, 9, 9}), 60, "ERROR invalid machine index"},
      {"a stranger", StallPacket(0x9999, 1, {9, 9, 9}), 60, "ERROR invalid machine index"},
  };
  Tangler_SetOnlineLoggingOn(1);
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    h.ProcessStallDataPacket(c.packet.data(), c.size);
    const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    EXPECT_NE(said.find("KZTANGLER::STALL_HANDLER::ProcessStallDataPacket"), std::string::npos) << c.what;
    EXPECT_EQ(std::memcmp(before, h.status, sizeof before), 0) << c.what;
  }
  Tangler_SetOnlineLoggingOn(0);
  Tangler_GetLogBuffer().Reset();
  // A longer payload is read as its first 44 bytes.
  std::vector<uint8_t> longer = good;
  longer.resize(longer.size() + 8, 0xEE);
  h.ProcessStallDataPacket(longer.data(), static_cast<uint32_t>(longer.size()));
  EXPECT_EQ(h.status[1][2], 3);
  EXPECT_EQ(h.status[0][1], 2);
}

// Two machines play match frames; the peer's reports come over the game
// socket until it stops. The stall loop's Begin then finds nothing from
// it, and from ten seconds on the local row keeps only what came in since
// its last broadcast.
class StallMatch : public match_fixture::GAME_START_TEST {};

TEST_F(StallMatch, APeerThatStopsIsJudgedStalledAndTheLocalRowForgetsAfterTenSeconds) {
  StartLiveGame(5);
  StallRig rig;
  STALL_HANDLER h;
  h.Begin(rig.session.get(), 0, 2, -1);
  int32_t frame = 0;
  auto step = [&](bool peer_reports) {
    if (peer_reports) rig.peer->Send(std::vector<uint8_t>(StallPacket(kPeerId, 1, {frame, frame + 1})), session_fixture::kHostAddress);
    Player_StepGameFrame(1.0f / 60.0f);
    h.Update(frame, 1.0f / 60.0f, Util_ReadTimer());
    ++frame;
    return rig.Route(&h);
  };
  int routed = 0;
  for (int f = 0; f < 20; ++f) routed += step(true);
  EXPECT_GT(routed, 0);
  EXPECT_EQ(h.IsMachineStalled(1), 0);
  // The peer stops; the stall restarts.
  for (int f = 0; f < 5; ++f) step(false);
  h.Begin(rig.session.get(), 0, 2, -1);
  for (int f = 0; f < 20; ++f) EXPECT_EQ(step(false), 0);
  EXPECT_EQ(h.IsMachineStalled(1), 1);
  EXPECT_EQ(h.IsMachineStalled(0), 0) << "this machine's own status is in its row";
  // A report arrives in this cycle: not stalled for the rest of it.
  // (A loopback datagram can take a few milliseconds on a loaded machine.)
  for (int f = 0; f < 500 && h.status[1][1] == -1; ++f) {
    step(true);
    if (h.status[1][1] == -1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_NE(h.status[1][1], -1);
  for (int f = 0; f < 20; ++f) step(false);
  EXPECT_EQ(h.IsMachineStalled(1), 0);

  // Ten seconds after a Begin: a report just after a broadcast goes out
  // with the next one and is cleared right after.
  rig.Drain();
  h.Begin(rig.session.get(), 0, 2, -1);
  const uint64_t later = h.last_heard[1] + TicksOf(10.0);
  h.Update(1, 0.0f, later);  // broadcast (countdown 0)
  rig.Heard(0.5f);
  h.ProcessStallDataPacket(StallPacket(kPeerId, 1, {-1, 77}).data(), PACKET_HEADER_BYTES + sizeof(STALL_DATA));
  EXPECT_EQ(h.status[0][1], 77);
  h.Update(2, 0.1f, later);
  EXPECT_EQ(h.status[0][1], 77) << "no broadcast yet, nothing cleared";
  h.Update(3, 0.2f, later + TicksOf(0.3));
  const std::vector<int32_t> heard = rig.Heard(0.5f);
  ASSERT_EQ(heard.size(), 11u);
  EXPECT_EQ(heard[2], 77) << "the report went out";
  EXPECT_EQ(h.status[0][1], -1) << "and was cleared after";
  // Before ten seconds the same report stays.
  h.Begin(rig.session.get(), 0, 2, -1);
  h.ProcessStallDataPacket(StallPacket(kPeerId, 1, {-1, 78}).data(), PACKET_HEADER_BYTES + sizeof(STALL_DATA));
  h.Update(1, 0.0f, h.last_heard[1] + TicksOf(9.9));
  EXPECT_EQ(h.status[0][1], 78);
}

}  // namespace
}  // namespace stall_handler_test
