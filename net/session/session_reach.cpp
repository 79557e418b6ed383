// The relay the session's machines fall back on, and this machine's public
// address as two address services see it.
#include <cstring>

#include "engine/thread/thread.h"
#include "engine/time/timer.h"
#include "net/control/control_session.h"
#include "net/discovery/service_discovery.h"
#include "net/log/tangler_log.h"
#include "net/session/game_session.h"

// Puts the port in the upper half of the first word, the extra word in its lower half and the
// address in the second. Port 0x0C02 with extra 0x0001 gives out[0] = 0x0C020001.
// Tangler_ReadPublishedRelayAddress undoes exactly this split, so the two must change together.
void Tangler_PublishRelayAddress(const KZSOCKETADDRESS& relay, uint32_t out[2]) {
  out[0] = uint32_t{relay.extra} | uint32_t{relay.port} << 16;
  out[1] = relay.address;
}

KZSOCKETADDRESS Tangler_ReadPublishedRelayAddress(const uint32_t published[2]) {
  return KZSOCKETADDRESS{published[1], static_cast<uint16_t>(published[0] >> 16),
                         static_cast<uint16_t>(published[0] & 0xffffu)};
}

// The reply carries one 64-bit value: address in the low 32 bits, port in the next 16, extra in
// the top 16. So 0x00010C02C0A80105 yields address 0xC0A80105, port 0x0C02, extra 1. Whenever 0 is
// returned, *out is the zero address.
int Tangler_ReadNatReply(const uint8_t* bytes, uint32_t length, KZSOCKETADDRESS* out) {
  *out = KZSOCKETADDRESS{};
  // Must come before the copy, since body holds only NAT_DATAGRAM_BYTES.
  if (length > NAT_DATAGRAM_BYTES) return 0;
  uint8_t body[NAT_DATAGRAM_BYTES];
  std::memcpy(body, bytes, length);
  FIELD_ENTRY entries[16];
  uint8_t data[NAT_DATAGRAM_BYTES];
  FIELD_LIST list;
  Tangler_InitFieldList(&list, entries, 16, data, sizeof data);
  Tangler_ReadFieldList(&list, body, length);
  const FIELD_ENTRY* e = Tangler_FindField(&list, NAT_FIELD_PUBLIC);
  // A missing field, or one that carries neither 64-bit tag, is refused before its value is read.
  if (!e || (e->tag != FIELD_TAG_U64 && e->tag != FIELD_TAG_U64_OTHER)) return 0;
  const uint64_t v = Tangler_Get64BitField(&list, NAT_FIELD_PUBLIC);
  *out = KZSOCKETADDRESS{static_cast<uint32_t>(v), static_cast<uint16_t>(v >> 32), static_cast<uint16_t>(v >> 48)};
  return 1;
}

namespace KZTANGLER {

namespace {

// True only when all three parts are zero; this is how the address queries below signal that they
// have no result.
bool Zero(const KZSOCKETADDRESS& a) { return a.address == 0 && a.port == 0 && a.extra == 0; }

}  // namespace

// Publishes the socket's state in a flag that can be read without socket_lock. JoinRelayRecord and
// LeaveRelay both call it under that lock, after their last change to the socket.
void GAME_SESSION::NoteRelayState() {
  relay_in_use.store(Tangler_IsRelayConnected(relay.socket), std::memory_order_release);
}

// Joins with whatever relay_session_id and relay.service_address hold, so callers fill both first.
int GAME_SESSION::JoinRelayRecord() {
  uint8_t id[16];
  std::memcpy(id, relay_session_id, 16);
  UTIL_SCOPED_LOCK hold(socket_lock);
  const int joined = RELAY_SERVICE::Join(&relay.socket, id, relay.service_address, own_id);
  // Released before the state is noted, so relay_in_use describes the socket as it is left.
  if (!joined) relay.socket.Release();
  NoteRelayState();
  return joined;
}

// Discovers a relay, joins it and only then fills the two outputs; on a failure return they are
// untouched.
uint32_t GAME_SESSION::StartNewRelay(uint32_t relay_address[2], uint32_t relay_session[4], uint32_t machines) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::StartNewRelay";
  // Tested before the teardown below, so a refusal leaves an existing relay connection alone.
  if (params.NeverUseRelay) {
    TANGLER_LOG(label, "INFO", "NeverUseRelay");
    return SESSION_RESULT_NEVER_RELAY;
  }
  // LeaveRelay sends to relay.service_address, so it has to run before the record is closed and
  // discovery fills it anew.
  LeaveRelay();
  relay.Close();
  std::memset(relay_session_id, 0, sizeof relay_session_id);
  const uint32_t found = Tangler_DiscoverService(&relay, RELAY_SERVICE_NAME, own_id, static_cast<int32_t>(machines));
  if (found != TANGLER_RESULT_SUCCESS) {
    TANGLER_LOG(label, "FAILED", "GetNewNonCachedService( 'RELAY')", TANGLER_CODE{found});
    return found;
  }
  relay.user_id = own_id;
  // JoinRelayRecord reads the id from relay_session_id, not from the record.
  std::memcpy(relay_session_id, relay.uuid, 16);
  if (!JoinRelayRecord()) {
    TANGLER_LOG(label, "FAILED", "Join", "UserId", own_id, TANGLER_IPV4{relay.service_address.address},
                TANGLER_PORT{relay.service_address.port, relay.service_address.extra});
    std::memset(relay_session_id, 0, sizeof relay_session_id);
    return SESSION_RESULT_RELAY_JOIN_FAILED;
  }
  Tangler_PublishRelayAddress(relay.service_address, relay_address);
  std::memcpy(relay_session, relay_session_id, 16);
  return TANGLER_RESULT_SUCCESS;
}

// Only looks the relay up, using the relay member itself as the record; nothing is joined and
// relay_session_id stays unchanged. The outputs are in the form JoinExistingRelay takes.
uint32_t GAME_SESSION::FindExistingRelay(uint64_t session_id, uint32_t relay_address[2], uint32_t relay_session[4]) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::FindExistingRelay";
  if (params.NeverUseRelay) {
    TANGLER_LOG(label, "INFO", "NeverUseRelay");
    return SESSION_RESULT_NEVER_RELAY;
  }
  // The relay record is not in use while a joiner looks its relay up.
  SERVICE& found = relay;
  const uint32_t r = Tangler_DiscoverServiceBySession(&found, RELAY_SERVICE_NAME, own_id, session_id);
  if (r != TANGLER_RESULT_SUCCESS) {
    TANGLER_LOG(label, "FAILED", "GetExistingService( 'RELAY')", TANGLER_CODE{r});
    return r;
  }
  Tangler_PublishRelayAddress(found.service_address, relay_address);
  std::memcpy(relay_session, found.uuid, 16);
  return TANGLER_RESULT_SUCCESS;
}

// Rebuilds the relay record from the published address and id instead of asking discovery, then
// joins it.
uint32_t GAME_SESSION::JoinExistingRelay(const uint32_t relay_address[2], const uint32_t relay_session[4]) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::JoinExistingRelay";
  LeaveRelay();
  relay.Close();
  relay.user_id = own_id;
  relay.service_name = RELAY_SERVICE_NAME;
  std::memcpy(relay_session_id, relay_session, 16);
  std::memcpy(relay.uuid, relay_session, 16);
  // The published words are unpacked first and then translated by the control session. The
  // translated address is the one that joining, leaving and heartbeats use.
  relay.service_address = Tangler_GetControlSession().TranslateAddress(Tangler_ReadPublishedRelayAddress(relay_address));
  if (!JoinRelayRecord()) {
    TANGLER_LOG(label, "FAILED", "Join", "UserId", own_id, TANGLER_IPV4{relay.service_address.address},
                TANGLER_PORT{relay.service_address.port, relay.service_address.extra});
    return SESSION_RESULT_RELAY_JOIN_FAILED;
  }
  return TANGLER_RESULT_SUCCESS;
}

// Does nothing without a relay in use; a failed update is logged but not reported to the caller.
void GAME_SESSION::UpdateRelaySearchKey() {
  if (!IsUsingRelay()) return;
  const uint32_t r = Tangler_UpdateServiceSearchKey(&relay, GetSessionId());
  if (r != TANGLER_RESULT_SUCCESS)
    TANGLER_LOG("KZTANGLER::GAME_SESSION::UpdateRelaySearchKey", "FAILED", "UpdateExistingNonCachedServiceSearchKey()",
                TANGLER_CODE{r});
}

// The leave message goes out only while connected, but the release and the flag update always run.
void GAME_SESSION::LeaveRelay() {
  UTIL_SCOPED_LOCK hold(socket_lock);
  if (Tangler_IsRelayConnected(relay.socket)) RELAY_SERVICE::Leave(&relay.socket, relay.service_address, own_id);
  relay.socket.Release();
  NoteRelayState();
}

int GAME_SESSION::RelayHeartbeat() {
  uint8_t id[16];
  std::memcpy(id, relay_session_id, 16);
  UTIL_SCOPED_LOCK hold(socket_lock);
  return RELAY_SERVICE::Heartbeat(&relay.socket, id, relay.service_address, own_id);
}

// --- the public address ---

KZSOCKETADDRESS GAME_SESSION::GetNatPublicAddress(SERVICE* service, uint32_t service_name) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::GetNatPublicAddress";
  // The service is looked up only while its address is all zero; later calls reuse the address
  // kept in the record.
  if (Zero(service->service_address) &&
      Tangler_FindService(service, service_name, own_id) != TANGLER_RESULT_SUCCESS)
    return KZSOCKETADDRESS{};
  FIELD_ENTRY entries[4];
  FIELD_LIST request;
  Tangler_InitFieldList(&request, entries, 4, nullptr, 0);
  Tangler_AddMessageField(&request, NAT_FIELD_SERVICE_ID, __builtin_bswap64(service->service_id), 0);
  Tangler_AddIntField(&request, NAT_FIELD_LAN_ADDRESS,
                      static_cast<int32_t>(Tangler_GetControlSession().GetPrivateAddress().address), 0);
  uint8_t buffer[NAT_DATAGRAM_BYTES];
  const uint32_t length = Tangler_WriteFieldList(&request, buffer, sizeof buffer);
  // The query leaves through the game socket because a NAT maps each local port separately;
  // another socket would reveal a different public port.
  if (!OpenGameSocket()) return KZSOCKETADDRESS{};
  const KZSOCKETADDRESS to{service->service_address.address, service->service_address.port, 0};
  {
    // The lock covers the send and, below, each receive, but not the wait between them, so other
    // threads can use the socket meanwhile.
    UTIL_SCOPED_LOCK hold(socket_lock);
    uint32_t sent = 0;
    if (!length || game_socket.SendTo(buffer, to, length, &sent, 0.0f) != KZSOCKET_OK || sent != length) {
      TANGLER_LOG(label, "FAILED", "unable to send");
      return KZSOCKETADDRESS{};
    }
  }
  // Only the service's own datagram is its answer; others on the game
  // socket in the meantime are dropped.
  const uint64_t began = Util_ReadTimer();
  for (;;) {
    // Recomputed from the start on each pass, so stray datagrams can't extend the wait: with a 2
    // second limit and 0.5 seconds gone, 1.5 remain.
    const float left = nat_reply_timeout - static_cast<float>(Util_ReadTimer() - began) * Util_SecondsPerTick;
    if (left <= 0.0f) break;
    KZSOCKETSTREAM* s = &game_socket;
    uint32_t index = 0;
    if (Util_WaitForSockets(1, &s, &index, left) != KZSOCKET_OK) break;
    KZSOCKETADDRESS from;
    uint32_t got = 0;
    int r;
    {
      UTIL_SCOPED_LOCK hold(socket_lock);
      // Zero time-outs keep the lock from being held while waiting for data.
      r = game_socket.ReceiveFrom(&from, buffer, sizeof buffer, &got, 0.0f, 0.0f);
    }
    if (r != KZSOCKET_OK) {
      // A closed socket ends the wait; after other errors the loop goes on until the time is used
      // up.
      if (!game_socket.IsOpen()) break;
      continue;
    }
    if (from.address != to.address || from.port != to.port) {
      TANGLER_LOG(label, "UNEXPECTED", "not the address service", TANGLER_IPV4{from.address},
                  TANGLER_PORT{from.port, 0});
      continue;
    }
    KZSOCKETADDRESS seen;
    // The first datagram from the service decides: if it can't be read, the query ends without
    // waiting for another.
    if (Tangler_ReadNatReply(buffer, got, &seen)) return seen;
    TANGLER_LOG(label, "INVALID", "reply");
    return KZSOCKETADDRESS{};
  }
  TANGLER_LOG(label, "TIMEOUT", TANGLER_NAME(service_name));
  return KZSOCKETADDRESS{};
}

// Asks both services in turn and stores the signed port difference as nat_type: ports 40000 and
// 40002 give 2, equal ports give 0. If either query fails, nat_type keeps its old value.
KZSOCKETADDRESS GAME_SESSION::GetNatPublicAddressPair() {
  const KZSOCKETADDRESS a = GetNatPublicAddress(&nat_a, NAT_SERVICE_A);
  if (Zero(a)) return KZSOCKETADDRESS{};
  const KZSOCKETADDRESS b = GetNatPublicAddress(&nat_b, NAT_SERVICE_B);
  if (Zero(b)) return KZSOCKETADDRESS{};
  Tangler_GetControlSession().nat_type.store(static_cast<int32_t>(b.port) - static_cast<int32_t>(a.port));
  return KZSOCKETADDRESS{a.address, b.port, a.extra};
}

void GAME_SESSION::GetLocalAddress(MACHINE_ADDRESS* out) {
  CONTROL_SESSION& control = Tangler_GetControlSession();
  out->lan_address = control.GetPrivateAddress().address;
  out->public_address = control.GetPublicAddress().address;
  const uint32_t me = KZTHREAD_PLATFORM::GetCurrentThreadId();
  // A query can block for the reply time-out, so only these two threads may start one; others get
  // the cached or fallback address.
  const bool may_ask = me == session_thread_id.load() || me == Tangler_GetServiceRequestThread()->worker.GetThreadId();
  if (cached_public_address == 0 && may_ask) {
    const KZSOCKETADDRESS pair = GetNatPublicAddressPair();
    if (pair.address != 0) {
      cached_public_address = pair.address;
      cached_public_port = pair.port;
      cached_public_extra = pair.extra;
    } else {
      // Caching the fallback stops the queries from being repeated on later calls. If this address
      // is itself 0, the cache still counts as empty and the next permitted call asks again.
      cached_public_address = out->public_address;
      cached_public_port = game_port;
      cached_public_extra = 0;
    }
  }
  if (cached_public_address != 0) {
    out->public_address = cached_public_address;
    out->public_port = cached_public_port;
  } else {
    out->public_port = game_port;
  }
}

}  // namespace KZTANGLER
