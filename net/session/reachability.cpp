// Reachability: pings to every member, the smallest round trips kept, and
// the address variants tried in turn for a member that does not answer.
#include <cstring>

#include "engine/time/timer.h"
#include "net/log/tangler_log.h"
#include "net/session/game_session.h"

namespace KZTANGLER {

namespace {

bool Unknown(const KZSOCKETADDRESS& a) { return a.address == 0 && a.port == 0 && a.extra == 0; }

// The subtraction is unsigned, so a sent tick later than now would wrap to a huge trip. Both reply
// handlers return before calling this in that case.
float RoundTrip(uint64_t sent, uint64_t now) { return static_cast<float>(now - sent) * Util_SecondsPerTick; }

}  // namespace

// Moves member k to its next address variant once its pings are used up; 1 means it needs no ping
// this time. A member added with an address starts in state 1 on its public address, then goes to
// 3 (the alternate), to 2 (the alternate with game_port) and to 5, where probing ends. With
// pings_per_address at 4 that is 12 pings before the member is given up. State 0 falls to the
// default and only gets its pings refilled.
int GAME_SESSION::ProbeStep(int32_t k) {
  REMOTE_MACHINE& r = remote[k];
  if (r.reachable) return 1;
  r.pings_left = pings_per_address;
  switch (r.address_state) {
    case 1:
      r.address_state = 3;
      r.primary = r.alternate;
      break;
    case 3:
      r.address_state = 2;
      // Only the port changes here; the address is still the alternate's, copied one step earlier.
      r.primary.port = game_port;
      break;
    case 2:
    case 5:
      r.address_state = 5;
      r.pings_left = 0;
      return 1;
    default: break;
  }
  return 0;
}

void GAME_SESSION::UpdatePeerPings(float dt) {
  if (pings_disabled) return;
  ping_timer -= dt;
  if (ping_timer > 0.0f) return;
  // The timer restarts at the full interval, so a long frame causes one round of pings and not
  // several to catch up.
  ping_timer = ping_interval;
  const bool host = IsHost();
  MACHINE_ADDRESS own;
  GetLocalAddress(&own);
  for (uint32_t i = 0; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i) {
    const uint64_t id = session_state.Machine[i].Id;
    if (id == own_id) {
      UTIL_SCOPED_LOCK hold(machine_lock);
      remote[i].reachable = 1;
      // Zero stands for "not measured yet" in the reply handlers, so our own entry gets a tiny
      // positive ping instead.
      remote[i].measured_peer_ping = remote[i].measured_relay_ping = 0.0001f;
      remote[i].pings_left = 0;
      continue;
    }
    // The host counts heartbeat replies for each client, while a client has one count of the
    // host's heartbeats and applies it to every member.
    const int32_t heard = host ? remote[i].heartbeat_count : client_heartbeat_count;
    if (heard < heartbeats_before_pings) continue;
    {
      // The lock covers only the probe state and is released before the packets go out.
      UTIL_SCOPED_LOCK hold(machine_lock);
      const int32_t k = static_cast<int32_t>(i);
      if (remote[i].pings_left <= 0 && ProbeStep(k)) continue;
      // While no address is known, the pings are refilled each round, so the member never reaches
      // the end of its probing before LearnAddress moves it to state 1.
      if (remote[i].address_state == 0 && ProbeStep(k)) continue;
      --remote[i].pings_left;
    }
    // Both pings carry this tick and the replies echo it, so a trip is measured on our clock alone
    // and the machines' clocks need not agree.
    const uint64_t now = Util_ReadTimer();
    PEER_PING_PACKET peer;
    Tangler_StartPacket(&peer, sizeof peer, PEER_PING_PACKET_KIND);
    peer.send_time = now;
    SendPeerPacket(&peer, id);
    TANGLER_LOG("KZTANGLER::GAME_SESSION::UpdatePeerPings", "PEER PING SENT", "address", TANGLER_IPV4{remote[i].primary.address},
                TANGLER_PORT{remote[i].primary.port, 0});
    RELAY_PING_PACKET relay;
    Tangler_StartPacket(&relay, sizeof relay, RELAY_PING_PACKET_KIND);
    relay.send_time = now;
    relay.address = own;
    SendPacket(&relay, id, IsUsingRelay());
    TANGLER_LOG("KZTANGLER::GAME_SESSION::UpdatePeerPings", "RELAY PING SENT");
  }
}

// The checks shared by the four ping handlers: the sender's index, or -1 when the packet is
// dropped. The size test has to come first, because the header read here and the callers' copies
// of the whole packet rely on it.
int32_t GAME_SESSION::TakePingPacket(const char* label, const uint8_t* packet, uint32_t size, uint32_t least) {
  if (size < least) {
    TANGLER_LOG(label, "INVALID", "PacketSize");
    return -1;
  }
  if (!platform_session) {
    TANGLER_LOG(label, "UNEXPECTED", "Session already destroyed");
    return -1;
  }
  const uint64_t sender = Tangler_ReadPacketHeader(packet).sender_id;
  const int32_t member = FindMachine(sender);
  if (member < 0) TANGLER_LOG(label, "UNEXPECTED", "not one of our peers", sender);
  return member;
}

// Fills in an address only while none is known, so a ping cannot replace one that came with the
// member list or is being probed. Both variants take the port from the sender's packet header. It
// takes the lock itself.
void GAME_SESSION::LearnAddress(int32_t member, const MACHINE_ADDRESS& address, uint16_t port) {
  UTIL_SCOPED_LOCK hold(machine_lock);
  REMOTE_MACHINE& r = remote[member];
  if (!Unknown(r.primary)) return;
  r.primary = KZSOCKETADDRESS{address.public_address, port, 0};
  r.alternate = KZSOCKETADDRESS{address.lan_address, port, 0};
  r.address_state = 1;
}

void GAME_SESSION::Process_Peer_Ping_Packet(const uint8_t* packet, uint32_t size) {
  const int32_t member = TakePingPacket("KZTANGLER::GAME_SESSION::Process_Peer_Ping_Packet", packet, size,
                                        sizeof(PEER_PING_PACKET));
  if (member < 0) return;
  PEER_PING_PACKET ping;
  std::memcpy(&ping, packet, sizeof ping);
  {
    UTIL_SCOPED_LOCK hold(machine_lock);
    remote[member].ping_received = 1;
  }
  PEER_PING_REPLY_PACKET reply;
  Tangler_StartPacket(&reply, sizeof reply, PEER_PING_REPLY_PACKET_KIND);
  // The asker's own tick goes back unchanged; nothing is measured on this side.
  reply.send_time = ping.send_time;
  SendPeerPacket(&reply, ping.header.sender_id);
}

void GAME_SESSION::Process_Relay_Ping_Packet(const uint8_t* packet, uint32_t size) {
  const int32_t member = TakePingPacket("KZTANGLER::GAME_SESSION::Process_Relay_Ping_Packet", packet, size,
                                        sizeof(RELAY_PING_PACKET));
  if (member < 0) return;
  RELAY_PING_PACKET ping;
  std::memcpy(&ping, packet, sizeof ping);
  LearnAddress(member, ping.address, ping.header.port);
  RELAY_PING_REPLY_PACKET reply;
  Tangler_StartPacket(&reply, sizeof reply, RELAY_PING_REPLY_PACKET_KIND);
  reply.send_time = ping.send_time;
  GetLocalAddress(&reply.address);
  SendPacket(&reply, ping.header.sender_id, IsUsingRelay());
}

void GAME_SESSION::Process_Peer_Ping_Reply_Packet(const uint8_t* packet, uint32_t size) {
  const int32_t member = TakePingPacket("KZTANGLER::GAME_SESSION::Process_Peer_Ping_Reply_Packet", packet, size,
                                        sizeof(PEER_PING_REPLY_PACKET));
  if (member < 0) return;
  PEER_PING_REPLY_PACKET reply;
  std::memcpy(&reply, packet, sizeof reply);
  const uint64_t now = Util_ReadTimer();
  UTIL_SCOPED_LOCK hold(machine_lock);
  REMOTE_MACHINE& r = remote[member];
  // Any direct reply proves the path works, even if its time stamp is unusable, so this comes
  // before the time check. From then on ProbeStep no longer changes the address.
  r.reachable = 1;
  // An equal tick is dropped too: a trip of zero would read as "not measured".
  if (reply.send_time >= now) return;
  const float trip = RoundTrip(reply.send_time, now);
  // The smallest trip wins: after 0.080, 0.050 and 0.120 the value is 0.050.
  if (r.measured_peer_ping == 0.0f || trip < r.measured_peer_ping) r.measured_peer_ping = trip;
}

// Measures like the direct reply but leaves reachable alone, since an answer by this path says
// nothing about the direct one.
void GAME_SESSION::Process_Relay_Ping_Reply_Packet(const uint8_t* packet, uint32_t size) {
  const int32_t member = TakePingPacket("KZTANGLER::GAME_SESSION::Process_Relay_Ping_Reply_Packet", packet, size,
                                        sizeof(RELAY_PING_REPLY_PACKET));
  if (member < 0) return;
  RELAY_PING_REPLY_PACKET reply;
  std::memcpy(&reply, packet, sizeof reply);
  LearnAddress(member, reply.address, reply.header.port);
  const uint64_t now = Util_ReadTimer();
  if (reply.send_time >= now) return;
  const float trip = RoundTrip(reply.send_time, now);
  UTIL_SCOPED_LOCK hold(machine_lock);
  REMOTE_MACHINE& r = remote[member];
  if (r.measured_relay_ping == 0.0f || trip < r.measured_relay_ping) r.measured_relay_ping = trip;
}

}  // namespace KZTANGLER
