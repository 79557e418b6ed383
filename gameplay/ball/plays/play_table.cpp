/*
 * Keeps one pointer and size to the current play data and answers lookups from the loaded bytes in
 * place. A resource bind runs the full check first and only then swaps the pointer, so the readers
 * below walk records and words without checking them again. Record lookups go by index; a key or a
 * play-book slot is first turned into an index by binary search, which relies on the order the
 * check enforced. Unbinding the current item clears the pointer, after which lookups find nothing.
 */
#include "gameplay/ball/plays/play_table.h"

#include "engine/memory/window.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/ball/plays/play_steps.h"
#include "gameplay/multianim/tendencies/gameplay_utilities.h"

namespace play_table_local {

// Borrowed, not copied: the bytes must stay in place and unchanged until another bind or a clear
// replaces them.
const PLAY_DATA* data = nullptr;
uint64_t data_size = 0;

const PLAY_RECORD* Records(const PLAY_DATA* d) {
  return reinterpret_cast<const PLAY_RECORD*>(Util_SelfRelativeTarget(&d->records, d->records));
}

// Holds the latest refusal only; a later successful check does not reset it, so read it just after
// a 0.
const char* last_error = "";

int32_t Refuse(const char* why) {
  last_error = why;
  return 0;
}

}  // namespace play_table_local

namespace PTL = play_table_local;

int32_t Ball_CheckPlayData(const void* bytes, uint64_t size) {
  const uint8_t* blob = static_cast<const uint8_t*>(bytes);
  if (!blob || size < sizeof(PLAY_DATA) || (reinterpret_cast<uintptr_t>(blob) & 3u) || !Window_Contains(blob, size))
    return PTL::Refuse("play data: no header");
  const PLAY_DATA* d = static_cast<const PLAY_DATA*>(bytes);
  if (d->count < 0) return PTL::Refuse("play data: negative play count");
  // Widened to 64 bits because a large count times 44 passes 32 bits: 100,000,000 records need
  // 4,400,000,000 bytes.
  const uint64_t need = static_cast<uint64_t>(d->count) * sizeof(PLAY_RECORD);
  if (d->count > 0 && d->records == 0) return PTL::Refuse("play data: plays without records");
  if (need > size || !Util_CheckSelfRelative(&d->records, blob, size, need, 4))
    return PTL::Refuse("play data: the records leave the item");
  const PLAY_RECORD* r = PTL::Records(d);
  for (int32_t i = 0; i < d->count; ++i) {
    // Equal neighbouring keys pass, so a key may occur twice; the search then returns whichever
    // copy its halving meets first.
    if (i > 0 && r[i].key < r[i - 1].key) return PTL::Refuse("play data: records not sorted by key");
    if (!Util_CheckSelfRelative(&r[i].words, blob, size, 4, 4))
      return PTL::Refuse("play data: a play's words leave the item");
    const uint32_t* words = reinterpret_cast<const uint32_t*>(Util_SelfRelativeTarget(&r[i].words, r[i].words));
    if (!words) continue;
    // Whole words left from the play's first word to the item's end, rounded down: words at byte
    // 100 of a 250-byte item leave 150 / 4 = 37.
    const uint64_t available = (blob + size - reinterpret_cast<const uint8_t*>(words)) / 4u;
    if (!Ball_CheckPlayWords(words, static_cast<uint32_t>(available < UINT32_MAX ? available : UINT32_MAX)))
      return PTL::Refuse("play data: a play's words do not decode within the item");
  }
  return 1;
}

int32_t Ball_SetPlayData(const void* bytes, uint64_t size) {
  if (!bytes) {
    PTL::data = nullptr;
    PTL::data_size = 0;
    return 1;
  }
  if (!Ball_CheckPlayData(bytes, size)) return 0;
  PTL::data = static_cast<const PLAY_DATA*>(bytes);
  PTL::data_size = size;
  return 1;
}

const PLAY_DATA* Ball_GetPlayData() { return PTL::data; }
const char* Ball_GetPlayDataError() { return PTL::last_error; }

const PLAY_RECORD* Ball_GetPlayRecord(uint32_t index) {
  // The check refused negative counts, so the cast keeps the value, and a negative index cast by a
  // caller becomes huge and gets null.
  if (!PTL::data || index >= static_cast<uint32_t>(PTL::data->count)) return nullptr;
  return &PTL::Records(PTL::data)[index];
}

int32_t Ball_GetPlayRecordCount() { return PTL::data ? PTL::data->count : 0; }

const uint32_t* Ball_GetPlayWords(const PLAY_RECORD* record) {
  return record ? reinterpret_cast<const uint32_t*>(Util_SelfRelativeTarget(&record->words, record->words)) : nullptr;
}

const PLAY_RECORD* Ball_ResolvePlayHandle(uint32_t handle) {
  return Ball_PlayHandleKind(handle) == PLAY_HANDLE_DATA ? Ball_GetPlayRecord(Ball_PlayHandleIndex(handle)) : nullptr;
}

int32_t Ball_FindPlayIndex(uint32_t key) {
  if (key == 0) return -1;
  // Without data the count is 0 and hi starts at -1, so the loop is skipped and the result is -1.
  int32_t lo = 0, hi = Ball_GetPlayRecordCount() - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const uint32_t k = Ball_GetPlayRecord(static_cast<uint32_t>(mid))->key;
    if (k == key) return mid;
    if (k < key)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

uint32_t Ball_FindPlayBookPlay(int32_t team_key, int32_t slot) {
  const int32_t index = Ball_FindPlayIndex(static_cast<uint32_t>(MultiAnim_GetPlayBookKey(team_key, slot)));
  // The handle has sixteen index bits: a record past them cannot be named.
  return index >= 0 && index <= 0xFFFF ? Ball_MakePlayHandle(static_cast<uint32_t>(index)) : 0u;
}

int32_t Ball_IsInPlayTable(uint32_t offset, uint32_t bytes) {
  if (!PTL::data || offset == 0 || bytes == 0) return 0;
  const uint64_t start = Window_ToOffset(PTL::data);
  // The sum is taken in 64 bits, so an offset near the top of the 32-bit range cannot wrap round
  // and pass.
  return offset >= start && static_cast<uint64_t>(offset) + bytes <= start + PTL::data_size ? 1 : 0;
}

int32_t Ball_PlayUsesRole(const PLAY_RECORD* play, int32_t role) {
  if (!play) return 1;
  // Shifting a 32-bit mask by a negative amount or by 32 or more is undefined, so such roles
  // answer 0 first.
  if (role < 0 || role > 31) return 0;
  return (play->slot_mask >> role) & 1u ? 1 : 0;
}

int32_t Ball_FindShotCue(int32_t, int32_t, int32_t) { return 0; }

// ------------------------------------------------------------ handler

int PLAYDATARESOURCEHANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  void* bytes = item && header ? Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, &size) : nullptr;
  if (!bytes || !Ball_CheckPlayData(bytes, size)) return 0;
  if (item->name_hash != PLAYDATA_PRIVATE_NAME) Ball_SetPlayData(bytes, size);
  return 1;
}

int PLAYDATARESOURCEHANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  if (item && item->name_hash != PLAYDATA_PRIVATE_NAME) {
    // Only the item that is current clears it: a refused or private item
    // leaves the current play data alone.
    void* bytes = header ? Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, nullptr) : nullptr;
    if (bytes && bytes == PTL::data) Ball_SetPlayData(nullptr, 0);
  }
  return KZRESOURCEHANDLER::Unbind(item, header);
}

PLAYDATARESOURCEHANDLER& Ball_GetPlayDataHandler() {
  static PLAYDATARESOURCEHANDLER handler;
  return handler;
}

void Ball_RegisterPlayDataHandler() { Util_RegisterResourceHandler(&Ball_GetPlayDataHandler()); }
