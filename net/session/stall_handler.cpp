/*
 * Keeps a matrix in which row i holds what machine i reports about each machine, with its own
 * status on the diagonal. Update maintains and broadcasts the local row, ProcessStallDataPacket
 * replaces a sender's row, and IsMachineStalled reads rows and columns. Begin comes first, because
 * it sets the marker, indices and count the others rely on.
 */
#include "net/session/stall_handler.h"

#include <cstring>

#include "engine/time/timer.h"
#include "net/log/tangler_log.h"
#include "net/session/game_session.h"

namespace stall_handler_local {

constexpr const char* LABEL = "KZTANGLER::STALL_HANDLER::ProcessStallDataPacket";

bool IsMachine(int32_t index, int32_t count) {
  return index >= 0 && index < count && index < static_cast<int32_t>(SESSION_MAX_MACHINES);
}

}  // namespace stall_handler_local

KZTANGLER::STALL_HANDLER* Tangler_GetStallHandler() {
  static KZTANGLER::STALL_HANDLER handler;
  return &handler;
}

namespace KZTANGLER {

void STALL_HANDLER::Begin(GAME_SESSION* session, int32_t local_index, int32_t count, int32_t unset) {
  game_session = session;
  // The count bounds loops over the fixed arrays, so it is clamped to 0 through 10: -3 becomes 0
  // and 14 becomes 10.
  machine_count = count < 0 ? 0 : count > static_cast<int32_t>(SESSION_MAX_MACHINES) ? SESSION_MAX_MACHINES : count;
  local_machine = local_index;
  unset_marker = unset;
  countdown = 0.0f;
  const uint64_t now = Util_ReadTimer();
  for (uint64_t& t : last_heard) t = now;
  for (auto& row : status)
    for (int32_t& cell : row) cell = unset;
}

void STALL_HANDLER::Update(int32_t local_status, float seconds, uint64_t now) {
  // Before a Begin (or with a local index outside the matrix) there is no
  // row to keep or send.
  if (!stall_handler_local::IsMachine(local_machine, SESSION_MAX_MACHINES)) return;
  status[local_machine][local_machine] = local_status;
  // Begin leaves the countdown at 0, so the first pass sends at once. With 0.1 second passes and a
  // 0.25 second period, the next report goes out on the third pass after it.
  countdown -= seconds;
  if (countdown > 0.0f) return;
  countdown = broadcast_period;
  STALL_DATA packet;
  packet.machine_index = local_machine;
  std::memcpy(packet.row, status[local_machine], sizeof packet.row);
  if (game_session) game_session->BroadcastApplicationPacket(STALL_DATA_PACKET_KIND, &packet, sizeof packet, 0, 1);
  for (int32_t i = 0; i < machine_count; ++i) {
    if (i == local_machine) continue;
    const double silent = static_cast<double>(now - last_heard[i]) * Util_SecondsPerTick;
    if (silent >= silence_threshold) status[local_machine][i] = unset_marker;
  }
}

void STALL_HANDLER::ProcessStallDataPacket(const void* bytes, uint32_t size) {
  using namespace stall_handler_local;
  if (size < PACKET_HEADER_BYTES + sizeof(STALL_DATA)) {
    TANGLER_LOG(LABEL, "ERROR", "STALL_DATA too short", static_cast<int32_t>(size), 0);
    return;
  }
  const PACKET header = Tangler_ReadPacketHeader(bytes);
  STALL_DATA packet;
  std::memcpy(&packet, static_cast<const uint8_t*>(bytes) + PACKET_HEADER_BYTES, sizeof packet);
  const int32_t index = packet.machine_index;
  if (!IsMachine(index, machine_count)) {
    TANGLER_LOG(LABEL, "ERROR", "invalid machine index");
    return;
  }
  if (index == local_machine) {
    TANGLER_LOG(LABEL, "UNEXPECTED", "we shouldn't be sending to ourselves!");
    return;
  }
  // The index is only claimed: it must name the machine that sent it.
  MACHINE_INFO machines[SESSION_MAX_MACHINES];
  // The matrix index must equal the machine's position in the GetMachines list. Without a session
  // nothing is known, and each packet is refused.
  const uint32_t known = game_session ? game_session->GetMachines(SESSION_MAX_MACHINES, machines, 1) : 0;
  if (static_cast<uint32_t>(index) >= known || machines[index].user_id != header.sender_id) {
    TANGLER_LOG(LABEL, "ERROR", "invalid machine index");
    return;
  }
  std::memcpy(status[index], packet.row, sizeof packet.row);
  // The sender's own status, on its diagonal, also becomes what this machine last heard from it,
  // and so goes out with the next local row.
  if (IsMachine(local_machine, SESSION_MAX_MACHINES)) status[local_machine][index] = status[index][index];
}

// A single set cell in the machine's row or its column is enough for 0. With three machines,
// machine 2 needs status[0..2][2] and status[2][0..2] all unset.
int STALL_HANDLER::IsMachineStalled(int32_t machine) const {
  if (!stall_handler_local::IsMachine(machine, SESSION_MAX_MACHINES)) return 0;
  for (int32_t i = 0; i < machine_count; ++i)
    if (status[i][machine] != unset_marker || status[machine][i] != unset_marker) return 0;
  return 1;
}

}  // namespace KZTANGLER
