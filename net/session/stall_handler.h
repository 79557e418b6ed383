// The stall handler: while an online game is held for a machine's input,
// every machine tells every other, four times a second, what it last
// heard from each. The reports fill a status matrix, and at the end of a
// long stall it answers which machines nobody has heard from. Main thread
// only; the reports ride on the game session's application packets.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "net/session/session_records.h"

constexpr uint32_t STALL_DATA_PACKET_KIND = "STALL_DATA"_kzhash;
static_assert(STALL_DATA_PACKET_KIND == 0x8070CBFFu);

#pragma pack(push, 1)
// Little-endian, as every session payload.
struct STALL_DATA {
  int32_t machine_index;
  int32_t row[SESSION_MAX_MACHINES];
};
#pragma pack(pop)
static_assert(sizeof(STALL_DATA) == 44 && offsetof(STALL_DATA, row) == 4);

namespace KZTANGLER {

class GAME_SESSION;

class STALL_HANDLER {
 public:
  // Opens a stall cycle: every cell unset, every machine last heard now.
  void Begin(GAME_SESSION* session, int32_t local_index, int32_t count, int32_t unset);
  // One pass of the stall loop: the local status, the seconds since the
  // previous pass and now in timer ticks.
  void Update(int32_t status, float seconds, uint64_t now);
  // A received STALL_DATA packet with its 16-byte header: taken only from
  // the machine its index names.
  void ProcessStallDataPacket(const void* packet, uint32_t size);
  int IsMachineStalled(int32_t machine) const;

  GAME_SESSION* game_session = nullptr;
  int32_t machine_count = 0;
  int32_t local_machine = 0x7FFFFFFF;
  int32_t unset_marker = -1;
  float countdown = 0.0f;
  float broadcast_period = 0.25f;
  float silence_threshold = 10.0f;
  uint64_t last_heard[SESSION_MAX_MACHINES] = {};
  int32_t status[SESSION_MAX_MACHINES][SESSION_MAX_MACHINES] = {};
};

}  // namespace KZTANGLER

KZTANGLER::STALL_HANDLER* Tangler_GetStallHandler();
