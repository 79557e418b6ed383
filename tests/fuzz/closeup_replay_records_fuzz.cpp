// Close-up crowd replay records from a damaged saved replay: the input is
// split into a "C8", a "C7" and two "C6" records (three little-endian 16-bit
// lengths first, the last record takes the rest) and fed to the four
// playback operations over a small crowd of 300 seats and two machines of
// eight states, and each pose entry inside its frame is decoded alone; the
// whole input is also the vendors' "Cw" frame, kept and taken back. The
// playback bank and its links must stay inside their tables: every active
// member's chain ends within the pool and points at seats of the crowd.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "presentation/arena/crowd/closeup_crowd.h"
#include "presentation/arena/crowd/closeup_replay.h"
#include "presentation/arena/crowd/crowd_data.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_instance.h"
#include "presentation/arena/crowd/vendors.h"

namespace {

constexpr uint32_t kSeats = 300;
CROWD_DATA_HEADER* data = nullptr;
CROWD_INSTANCE instance;

void MakeCrowd() {
  const uint64_t bytes = sizeof(CROWD_DATA_HEADER) + kSeats * sizeof(CROWD_SEAT_RECORD) +
                         2 * (sizeof(CROWDANIM_FSM) + 8 * sizeof(CROWDANIM_FSM_STATE));
  auto* base = static_cast<uint8_t*>(Window_AllocPages(bytes, 1));
  if (!base) abort();
  std::memset(base, 0, bytes);
  data = reinterpret_cast<CROWD_DATA_HEADER*>(base);
  auto* seats = reinterpret_cast<CROWD_SEAT_RECORD*>(base + sizeof(CROWD_DATA_HEADER));
  for (uint32_t k = 0; k < kSeats; ++k) seats[k].pose_slot = static_cast<uint8_t>(k % 60);
  data->seat_count = kSeats;
  data->seats = seats;
  uint8_t* at = base + sizeof(CROWD_DATA_HEADER) + kSeats * sizeof(CROWD_SEAT_RECORD);
  CROWDANIM_FSM* machines[2];
  for (auto& m : machines) {
    m = reinterpret_cast<CROWDANIM_FSM*>(at);
    auto* states = reinterpret_cast<CROWDANIM_FSM_STATE*>(at + sizeof(CROWDANIM_FSM));
    for (uint32_t s = 0; s < 8; ++s) states[s].packed = (s % 4) << 27 | s;
    m->states = states;
    m->state_count = 8;
    m->list_count = 0;
    at += sizeof(CROWDANIM_FSM) + 8 * sizeof(CROWDANIM_FSM_STATE);
  }
  Arena_SetCrowdFsms(machines[0], machines[1]);
}

uint16_t Length(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Every entry of a "C6" frame that lies inside it decoded alone, as the
// playback decodes the entries it has checked; each decode steps by the
// entry's own length.
void DecodeEach(const uint8_t* frame, int32_t size) {
  if (size < 4) return;
  uint32_t count;
  std::memcpy(&count, frame, 4);
  int32_t at = 4;
  for (uint32_t i = 0; i < count && size - at >= 4; ++i) {
    uint32_t word;
    std::memcpy(&word, frame + at, 4);
    const int32_t length = (word & (1u << 9)) ? 4 + CROWD_CLOSEUP_TIED_EXTRA : 4;
    if (size - at < length) return;
    ANIM_JOINT pose[ANIM_POSE_JOINTS];
    const uint8_t* next = Arena_DecodeMemberRecord(pose, frame + at, static_cast<int32_t>(i & 1u));
    if (next != frame + at + length) abort();
    at += length;
  }
}

}  // namespace


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* in, size_t size) {
  if (!data) MakeCrowd();
  if (size < 6 || size > (1u << 16)) return 0;
  Arena_StartCloseUpCrowd(&instance, data);
  size_t rest = size - 6;
  const uint8_t* p = in + 6;
  const uint8_t* parts[4];
  int32_t lengths[4];
  for (int32_t k = 0; k < 4; ++k) {
    size_t n = k < 3 ? Length(in + 2 * k) : rest;
    if (n > rest) n = rest;
    parts[k] = p;
    lengths[k] = static_cast<int32_t>(n);
    p += n;
    rest -= n;
  }
  Arena_PlayBackCloseUpLinks(parts[0], lengths[0]);
  Arena_PlayBackCloseUpMembers(parts[1], lengths[1]);
  Arena_PlayBackCloseUpPoses(parts[2], lengths[2], parts[3], lengths[3], 0.5f);
  Arena_PlayBackCloseUpPoses(parts[3], lengths[3], parts[2], lengths[2], 0.25f);
  DecodeEach(parts[2], lengths[2]);
  DecodeEach(parts[3], lengths[3]);
  const CROWD_SEAT_LINK* pool = Arena_GetCloseUpLinks(1);
  const CROWD_SEAT_RECORD* seats = data->seats.get();
  for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) {
    const CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(1, i);
    if (!m->active) continue;
    int32_t n = 0;
    for (const CROWD_SEAT_LINK* l = m->seats; l; l = l->next) {
      if (l < pool || l >= pool + CROWD_CLOSEUP_LINKS || ++n > CROWD_CLOSEUP_LINKS) abort();
      if (l->seat < seats || l->seat >= seats + kSeats) abort();
    }
  }
  Arena_UnmarkCloseUpSeats();
  Arena_StopCloseUpCrowd();
  Arena_SetRecordedVendors(in, static_cast<int32_t>(size));
  static ARENA_VENDOR vendors[VENDOR_MAX];
  if (Arena_TakeRecordedVendors(vendors, VENDOR_MAX) > Arena_GetVendorCount()) abort();
  return 0;
}
