// Reachability (pings, NAT, the relay) and the reliable transfer, as a
// session without them behaves: no relay is started, found or joined, no
// ping goes out, no transfer starts, and their packets are dropped.
#include "net/log/tangler_log.h"
#include "net/session/game_session.h"

namespace KZTANGLER {

void GAME_SESSION::RELIABLE_SEND::Reset() {
  active = 0;
  transfer_id = 0;
  timer = 0.0f;
}

void GAME_SESSION::RELIABLE_RECEIVE::Reset() {
  sender_id = 0;
  best_rate = 0.0f;
  active = 0;
  transfer_id = 0;
}

int GAME_SESSION::StartNewRelay(uint32_t) { return 0; }
int GAME_SESSION::JoinExistingRelay(const uint32_t*, const uint32_t*) { return 0; }
int GAME_SESSION::FindExistingRelay(uint64_t, uint32_t*, uint32_t*) { return 0; }
void GAME_SESSION::LeaveRelay() {}
void GAME_SESSION::UpdateRelaySearchKey() {}
int GAME_SESSION::RelayHeartbeat() { return 0; }
void GAME_SESSION::UpdatePeerPings(float) {}

namespace {
void Drop(const char* label, const uint8_t* packet) {
  TANGLER_LOG(TANGLER_NAME(label), "DROPPED", TANGLER_CODE{Tangler_ReadPacketHeader(packet).kind});
}
}  // namespace

void GAME_SESSION::Process_Peer_Ping_Packet(const uint8_t* p, uint32_t) {
  Drop("KZTANGLER::GAME_SESSION::Process_Peer_Ping_Packet", p);
}
void GAME_SESSION::Process_Peer_Ping_Reply_Packet(const uint8_t* p, uint32_t) {
  Drop("KZTANGLER::GAME_SESSION::Process_Peer_Ping_Reply_Packet", p);
}
void GAME_SESSION::Process_Relay_Ping_Packet(const uint8_t* p, uint32_t) {
  Drop("KZTANGLER::GAME_SESSION::Process_Relay_Ping_Packet", p);
}
void GAME_SESSION::Process_Relay_Ping_Reply_Packet(const uint8_t* p, uint32_t) {
  Drop("KZTANGLER::GAME_SESSION::Process_Relay_Ping_Reply_Packet", p);
}
void GAME_SESSION::Process_Reliable_Transfer_Packet(const uint8_t* p, uint32_t) {
  Drop("KZTANGLER::GAME_SESSION::Process_Reliable_Transfer_Packet", p);
}
void GAME_SESSION::Process_Reliable_Transfer_Reply_Packet(const uint8_t* p, uint32_t) {
  Drop("KZTANGLER::GAME_SESSION::Process_Reliable_Transfer_Reply_Packet", p);
}

uint16_t GAME_SESSION::StartTransfer(int32_t, const void*, uint32_t) { return 0; }
void GAME_SESSION::TickReceiveSlots(float) {}
void GAME_SESSION::TickSender(float) {}

}  // namespace KZTANGLER
