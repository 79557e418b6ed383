// Chunks and acknowledgements from peers: each input is a run of packets
// (a selector byte, then a little-endian length and the packet's bytes)
// into a host session with a sender mid-transfer and ten receive slots,
// then ticked. The library binds an address that is not this machine's,
// so nothing leaves the process. Every write must stay inside the given
// buffers (their guard bytes stay as they were).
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

namespace reliable_transfer_fuzz {

constexpr uint64_t kOwn = 0xA1;
constexpr uint32_t kClientData = 8000, kHostData = 30000, kGuard = 64;

std::vector<uint8_t> client_area(10 * kClientData + kGuard, 0);
std::vector<uint8_t> host_area(kHostData + kGuard, 0);
std::vector<uint8_t> blob(20000, 0x5A);

void Prepare(KZTANGLER::GAME_SESSION* s, bool host) {
  s->Reset();
  s->own_id = host ? kOwn : kOwn + 1;
  s->info.session_id = 0x5E55;
  KZTANGLER::XSESSION_HANDLE handle = nullptr;
  KZTANGLER::XSessionCreate(0, 10, 0, nullptr, &s->info, &handle);
  s->SetPlatformSession(handle);
  s->session_state.machine_count = 10;
  for (uint32_t i = 0; i < 10; ++i) {
    s->session_state.Machine[i].Id = kOwn + i;
    s->remote[i].primary = KZSOCKETADDRESS{0x7F000001u + i, 3658, 0};
    s->remote[i].data_id_received = 1;
    s->remote[i].heartbeat_count = 5;
  }
  s->client_heartbeat_count = 5;
  s->params.client_data_area = client_area.data();
  s->params.client_data_size = kClientData;
  s->params.host_data_buffer = host_area.data();
  s->params.host_data_capacity = kHostData;
  s->sender.Start(s, host ? 0 : 1, blob.data(), static_cast<uint32_t>(blob.size()));
  s->state.store(SESSION_READY);
}

}  // namespace reliable_transfer_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string folder = Fuzz_MakeTempFolder("kz-transfer-fuzz");
  if (!folder.empty()) setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "LocalAddress", "192.0.2.1");  // TEST-NET: never bound
  Tangler_LoadLocalAddress();
  Util_StartSockets();
  // A signed-in account: platform sessions are registered under its id.
  KZTANGLER::PRIVATE_USER_ACCOUNT& account = Tangler_GetAccountService().entries[0].account;
  account.ClearInfo();
  Tangler_AddMessageField(&account.info, FIELD_USERID, 0xA1, 0);
  account.state = ACCOUNT_VALID;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace reliable_transfer_fuzz;
  if (size > 16384) return 0;
  static KZTANGLER::GAME_SESSION host, client;
  for (bool as_host : {true, false}) {
    KZTANGLER::GAME_SESSION& s = as_host ? host : client;
    std::memset(client_area.data() + 10 * kClientData, 0xC5, kGuard);
    std::memset(host_area.data() + kHostData, 0xC5, kGuard);
    Prepare(&s, as_host);
    size_t at = 0;
    while (at + 3 <= size) {
      const uint8_t selector = data[at];
      uint32_t n = static_cast<uint32_t>(data[at + 1] | data[at + 2] << 8) % (PACKET_MAX_BYTES + 1);
      at += 3;
      if (n > size - at) n = static_cast<uint32_t>(size - at);
      uint8_t packet[PACKET_MAX_BYTES] = {};
      std::memcpy(packet, data + at, n);
      at += n;
      if (n < PACKET_HEADER_BYTES) n = PACKET_HEADER_BYTES;
      PACKET h = Tangler_ReadPacketHeader(packet);
      h.PacketSize = static_cast<uint16_t>(n);
      h.kind = selector & 1 ? RELIABLE_TRANSFER_REPLY_PACKET_KIND : RELIABLE_TRANSFER_PACKET_KIND;
      if (selector & 2) h.sender_id = kOwn + (selector >> 2) % 11;  // members and one stranger
      std::memcpy(packet, &h, sizeof h);
      s.DispatchPacket(packet, n);
      if (selector & 0x80) {
        s.TickReceiveSlots(0.5f);
        s.sender.Tick(0.5f);
      }
      const float progress = s.GetDataProgress();
      if (!(progress >= 0.0f && progress <= 1.0f)) std::abort();
    }
    for (uint32_t i = 0; i < kGuard; ++i)
      if (client_area[10 * kClientData + i] != 0xC5 || host_area[kHostData + i] != 0xC5) std::abort();
    for (const auto& slot : s.receive_slots)
      if (slot.map.chunks > 9792 || slot.map.bitmap_bytes > TRANSFER_BITMAP_BYTES) std::abort();
    Tangler_ResetPlatformSessions();
  }
  return 0;
}
