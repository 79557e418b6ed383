// Bytes from a relay and from the address services: each input is a run of
// records (a selector byte, a little-endian length, the bytes). Selector 0:
// a datagram the stand-in relay sends to a session's connected relay
// socket, read by GetPackets and dispatched; 1: a join reply; 2: a NAT
// reply datagram. The session's members have no direct address and the
// relay socket is connected to a socket of this process, so nothing leaves
// it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/account/user_account.h"
#include "net/session/game_session.h"
#include "platform/registry.h"
#include "tests/fuzz/fuzz_temp_folder.h"

namespace relay_datagram_fuzz {

constexpr uint64_t kOwn = 0xA1;
KZSOCKETSTREAM g_relay;  // the relay's side

void Prepare(KZTANGLER::GAME_SESSION* s) {
  s->LeaveRelay();
  s->Reset();
  s->own_id = kOwn;
  s->info.session_id = 0x5E55;
  KZTANGLER::XSESSION_HANDLE handle = nullptr;
  KZTANGLER::XSessionCreate(0, 10, 0, nullptr, &s->info, &handle);
  s->SetPlatformSession(handle);
  s->session_state.machine_count = 4;
  for (uint32_t i = 0; i < 4; ++i) {
    s->session_state.Machine[i].Id = kOwn + i;
    s->remote[i].heartbeat_count = 5;
  }
  s->state.store(SESSION_READY);
  s->relay.socket.OpenDatagram(KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0}, g_relay.local_address);
  s->relay.service_address = KZSOCKETADDRESS{g_relay.local_address.address, g_relay.local_address.port, 7};
  s->NoteRelayState();
}

}  // namespace relay_datagram_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string folder = Fuzz_MakeTempFolder("kz-relay-fuzz");
  if (!folder.empty()) setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "LocalAddress", "127.0.0.1");
  Tangler_LoadLocalAddress();
  Util_StartSockets();
  KZTANGLER::PRIVATE_USER_ACCOUNT& account = Tangler_GetAccountService().entries[0].account;
  account.ClearInfo();
  Tangler_AddMessageField(&account.info, FIELD_USERID, relay_datagram_fuzz::kOwn, 0);
  account.state = ACCOUNT_VALID;
  relay_datagram_fuzz::g_relay.OpenDatagram(KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0}, KZSOCKETADDRESS{});
  // A game port of this process's own (the socket binds it).
  KZSOCKETSTREAM probe;
  probe.OpenDatagram(KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0}, KZSOCKETADDRESS{});
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.lock.Enter();
  Tangler_AddMessageField(&s.settings, SESSION_SETTING_GAME_PORT, probe.local_address.port, 0);
  s.lock.Leave();
  probe.Release();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace relay_datagram_fuzz;
  if (size > 8192) return 0;
  static KZTANGLER::GAME_SESSION session;
  Prepare(&session);
  const KZSOCKETADDRESS to{KZSOCKET_LOOPBACK, session.relay.socket.local_address.port, 0};
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t selector = data[at] % 3;
    uint32_t n = static_cast<uint32_t>(data[at + 1] | data[at + 2] << 8) % 1400;
    at += 3;
    if (n > size - at) n = static_cast<uint32_t>(size - at);
    const uint8_t* bytes = data + at;
    at += n;
    if (selector == 0) {
      uint32_t sent = 0;
      if (g_relay.SendTo(bytes, to, n, &sent, 0.1f) != KZSOCKET_OK) continue;
      uint8_t buffer[PACKET_MAX_BYTES];
      uint32_t count = 0;
      if (session.GetPackets(sizeof buffer, buffer, 0.01f, 0.0f, &count)) {
        if (count > sizeof buffer) std::abort();
        session.DispatchPackets(buffer, count);
      }
    } else if (selector == 1) {
      uint32_t result = 0;
      uint64_t id = 0;
      if (Tangler_ReadRelayJoinReply(bytes, n, &result, &id) && n != RELAY_JOIN_REPLY_BYTES) std::abort();
    } else {
      KZSOCKETADDRESS seen;
      if (!Tangler_ReadNatReply(bytes, n, &seen) && (seen.address || seen.port || seen.extra)) std::abort();
    }
  }
  // Drain what the session answered through the relay.
  uint8_t scratch[2048];
  uint32_t got = 0;
  KZSOCKETADDRESS from;
  while (g_relay.ReceiveFrom(&from, scratch, sizeof scratch, &got, 0.0f, 0.001f) == KZSOCKET_OK) {
  }
  session.DeliverApplicationPacketQueue();
  Tangler_ResetPlatformSessions();
  return 0;
}
