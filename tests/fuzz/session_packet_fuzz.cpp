// Datagrams from peers: the direct framing, the back-to-back walk and the
// dispatch into a host session with members and into a client session,
// and the replies the join and invite-data waits read. The library binds
// an address that is not this machine's, so no reply leaves the process:
// a session without a socket sends nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/account/user_account.h"
#include "net/control/control_session.h"
#include "net/session/game_session.h"
#include "platform/registry.h"
#include "tests/fuzz/fuzz_temp_folder.h"

namespace session_packet_fuzz {

constexpr uint64_t kOwn = 0xA1, kOther = 0xB2, kThird = 0xC3;

void Prepare(KZTANGLER::GAME_SESSION* s, bool host) {
  s->Reset();
  s->own_id = host ? kOwn : kOther;
  s->info.session_id = 0x5E55;
  KZTANGLER::XSESSION_HANDLE handle = nullptr;
  KZTANGLER::XSessionCreate(0, 10, 0, nullptr, &s->info, &handle);
  s->SetPlatformSession(handle);
  s->params.public_slots = 4;
  s->session_state.machine_count = 3;
  const uint64_t ids[3] = {kOwn, kOther, kThird};
  for (uint32_t i = 0; i < 3; ++i) {
    s->session_state.Machine[i].Id = ids[i];
    s->session_state.Machine[i].address = MACHINE_ADDRESS{0x7F000001u + i, 0x7F000001u + i, 3658};
    s->remote[i].primary = KZSOCKETADDRESS{0x7F000001u + i, 3658, 0};
  }
  s->state.store(SESSION_READY);
}

void Check(const KZTANGLER::GAME_SESSION& s) {
  if (s.session_state.machine_count > SESSION_MAX_MACHINES) std::abort();
  for (uint32_t i = 0; i < s.session_state.machine_count; ++i)
    if (std::memchr(s.session_state.Machine[i].name, 0, SESSION_NAME_BYTES) == nullptr) std::abort();
}

}  // namespace session_packet_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string folder = Fuzz_MakeTempFolder("kz-session-fuzz");
  if (!folder.empty()) setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "LocalAddress", "192.0.2.1");  // TEST-NET: never bound
  Tangler_LoadLocalAddress();
  Util_StartSockets();
  // A signed-in account: without its id no platform session is registered
  // and every handler would stop at its first check.
  KZTANGLER::PRIVATE_USER_ACCOUNT& account = Tangler_GetAccountService().entries[0].account;
  account.ClearInfo();
  Tangler_AddMessageField(&account.info, FIELD_USERID, session_packet_fuzz::kOwn, 0);
  account.state = ACCOUNT_VALID;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace session_packet_fuzz;
  if (size > 2048) return 0;
  static KZTANGLER::GAME_SESSION host, client;
  std::vector<uint8_t> datagram(data, data + size);
  SESSION_DATAGRAM d;
  if (Tangler_ReadDirectDatagram(datagram.data(), static_cast<uint32_t>(datagram.size()), &d)) {
    if (d.packets + d.packet_bytes + d.piggyback_bytes > datagram.data() + datagram.size()) std::abort();
    for (bool as_host : {true, false}) {
      KZTANGLER::GAME_SESSION& s = as_host ? host : client;
      Prepare(&s, as_host);
      s.DispatchPackets(d.packets, d.packet_bytes);
      Check(s);
      Tangler_ResetPlatformSessions();
    }
  }
  // The same bytes as a relay datagram's run of packets.
  if (Tangler_ReadRelayDatagram(datagram.data(), static_cast<uint32_t>(datagram.size()), &d)) {
    Prepare(&host, true);
    host.DispatchPackets(d.packets, d.packet_bytes);
    Check(host);
    Tangler_ResetPlatformSessions();
  }
  // The waits' readers on the bytes as one packet.
  if (size >= 16) {
    const JOIN_WAIT_PACKET w = Tangler_ReadJoinWaitPacket(data, static_cast<uint32_t>(size), 0x5E55);
    if (w.outcome == JOIN_WAIT_ACCEPTED && w.host_id == 0) std::abort();
    uint8_t invite[64];
    INVITE_WAIT_PACKET i;
    if (Tangler_ReadInviteWaitPacket(data, static_cast<uint32_t>(size), 0x5E55, invite, sizeof invite, &i) &&
        i.copied > sizeof invite)
      std::abort();
  }
  return 0;
}
