// STALL_DATA from peers: each input is one packet, header included, into
// a handler mid-cycle of a four-machine session (this machine index 0).
// A packet changes the matrix only by a whole row of a machine that is
// not this one, sent by that machine, and the local row's cell for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/session/game_session.h"
#include "net/session/stall_handler.h"

namespace stall_data_fuzz {

constexpr uint64_t kIds[4] = {0xA0, 0xA1, 0xA2, 0xA3};

}  // namespace stall_data_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace stall_data_fuzz;
  if (size > 4096) return 0;
  static KZTANGLER::GAME_SESSION session;
  static KZTANGLER::STALL_HANDLER handler;
  session.own_id = kIds[0];
  session.session_state.machine_count = 4;
  for (uint32_t i = 0; i < 4; ++i) session.session_state.Machine[i].Id = kIds[i];
  handler.Begin(&session, 0, 4, -1);
  handler.Update(30, 0.0f, 0);
  for (int32_t i = 1; i < 4; ++i)
    for (int32_t c = 0; c < 10; ++c) handler.status[i][c] = i * 100 + c;
  int32_t before[10][10];
  std::memcpy(before, handler.status, sizeof before);
  handler.ProcessStallDataPacket(data, static_cast<uint32_t>(size));
  int32_t expected[10][10];
  std::memcpy(expected, before, sizeof expected);
  if (size >= PACKET_HEADER_BYTES + sizeof(STALL_DATA)) {
    STALL_DATA d;
    std::memcpy(&d, data + PACKET_HEADER_BYTES, sizeof d);
    const int32_t i = d.machine_index;
    if (i >= 1 && i <= 3 && Tangler_ReadPacketHeader(data).sender_id == kIds[i]) {
      std::memcpy(expected[i], d.row, sizeof d.row);
      expected[0][i] = d.row[i];
    }
  }
  if (std::memcmp(expected, handler.status, sizeof expected) != 0) abort();
  for (int32_t m = -2; m < 12; ++m) handler.IsMachineStalled(m);
  return 0;
}
