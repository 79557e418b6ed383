// Reachability (pings, NAT, the relay), as a session without it behaves:
// no relay is started, found or joined, no ping goes out, and ping packets
// are dropped.
#include "net/log/tangler_log.h"
#include "net/session/game_session.h"

namespace KZTANGLER {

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
}  // namespace KZTANGLER
