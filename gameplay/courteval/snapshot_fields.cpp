#include "gameplay/courteval/snapshot_fields.h"

#include <cstring>

#include "gameplay/actors/game_actor.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/team_ai_save.h"

namespace snapshot_fields_local {

constexpr uint32_t kMaxRecord = SNAPSHOT_MAX_RECORD;

void PutWord(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
  at[2] = static_cast<uint8_t>(v >> 16);
  at[3] = static_cast<uint8_t>(v >> 24);
}
uint32_t GetWord(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

uint32_t ElementSize(int32_t kind) {
  switch (kind) {
    case SNAPSHOT_ACTOR:
    case SNAPSHOT_TEAM:
    case SNAPSHOT_PLAYER:
    case SNAPSHOT_SIDE:
      return sizeof(void*);
    default:
      return 4;
  }
}

int32_t TeamIndex(const TEAM_GAME_RECORD* team) {
  if (!team) return -1;
  for (int32_t side = 0; side < 2; ++side)
    if (Player_GetTeamGameRecord(side) == team) return side;
  return -2;
}

// Encodes one element of the record; 0 when the match cannot name it.
int32_t Encode(int32_t kind, const uint8_t* element, uint32_t* out) {
  void* p = nullptr;
  if (kind != SNAPSHOT_WORD && kind != SNAPSHOT_COUNT) std::memcpy(&p, element, sizeof p);
  int32_t v = 0;
  switch (kind) {
    case SNAPSHOT_ACTOR:
      v = p ? static_cast<const GAME_ACTOR*>(p)->id : -1;
      if (p && Snapshot_FindActor(v) != p) return 0;
      break;
    case SNAPSHOT_TEAM:
    case SNAPSHOT_SIDE:
      v = TeamIndex(static_cast<const TEAM_GAME_RECORD*>(p));
      if (v == -2 || (kind == SNAPSHOT_SIDE && v < 0)) return 0;
      break;
    case SNAPSHOT_PLAYER:
      v = TeamAI_GetGameSlot(static_cast<const PLAYERDATA*>(p));
      if (p && v < 0) return 0;
      break;
    default:
      std::memcpy(&v, element, 4);
  }
  *out = static_cast<uint32_t>(v);
  return 1;
}

// Decodes one element into the copy; 0 when the value names nothing.
int32_t Decode(const SNAPSHOT_FIELD& f, uint32_t word, uint8_t* element) {
  const int32_t v = static_cast<int32_t>(word);
  void* p = nullptr;
  switch (f.kind) {
    case SNAPSHOT_ACTOR:
      p = Snapshot_FindActor(v);
      if (v != -1 && !p) return 0;
      break;
    case SNAPSHOT_TEAM:
    case SNAPSHOT_SIDE:
      if (v < (f.kind == SNAPSHOT_SIDE ? 0 : -1) || v > 1) return 0;
      p = v < 0 ? nullptr : Player_GetTeamGameRecord(v);
      break;
    case SNAPSHOT_PLAYER:
      p = TeamAI_GetPlayerOfGameSlot(v);
      if (v != -1 && !p) return 0;
      break;
    case SNAPSHOT_COUNT:
      if (v < 0 || v > f.limit) return 0;
      std::memcpy(element, &v, 4);
      return 1;
    default:
      std::memcpy(element, &v, 4);
      return 1;
  }
  std::memcpy(element, &p, sizeof p);
  return 1;
}

int32_t Fits(const SNAPSHOT_FIELD& f, uint32_t record_size) {
  if (f.count < 1 || f.kind < SNAPSHOT_WORD || f.kind > SNAPSHOT_SIDE) return 0;
  const uint64_t end = f.offset + static_cast<uint64_t>(ElementSize(f.kind)) * static_cast<uint64_t>(f.count);
  return end <= record_size ? 1 : 0;
}

}  // namespace snapshot_fields_local

namespace sfl = snapshot_fields_local;

GAME_ACTOR* Snapshot_FindActor(int32_t id) {
  if (id < 0) return nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->id == id) return a;
  return nullptr;
}

uint32_t Snapshot_GetFieldsSize(const SNAPSHOT_FIELD* fields, int32_t n) {
  uint32_t size = 0;
  for (int32_t i = 0; fields && i < n; ++i) size += 4u * static_cast<uint32_t>(fields[i].count > 0 ? fields[i].count : 0);
  return size;
}

int32_t Snapshot_SerializeFields(TEAMAI_STREAM* stream, void* record, uint32_t record_size,
                                 const SNAPSHOT_FIELD* fields, int32_t n) {
  if (!stream || !record || !fields || n < 0 || !stream->cursor || !stream->end || stream->cursor > stream->end)
    return 0;
  if (record_size > sfl::kMaxRecord) return 0;
  for (int32_t i = 0; i < n; ++i)
    if (!sfl::Fits(fields[i], record_size)) return 0;
  const uint32_t size = Snapshot_GetFieldsSize(fields, n);
  if (static_cast<uint64_t>(stream->end - stream->cursor) < size) return 0;
  uint8_t* live = static_cast<uint8_t*>(record);
  const int32_t mode = stream->mode;
  if (mode == TEAMAI_STREAM_WRITE) {
    uint8_t* at = stream->cursor;
    for (int32_t i = 0; i < n; ++i)
      for (int32_t k = 0; k < fields[i].count; ++k, at += 4) {
        uint32_t word = 0;
        if (!sfl::Encode(fields[i].kind, live + fields[i].offset + k * sfl::ElementSize(fields[i].kind), &word))
          return 0;
        sfl::PutWord(at, word);
      }
  } else if (mode == TEAMAI_STREAM_READ || mode == TEAMAI_STREAM_CHECK) {
    uint8_t copy[sfl::kMaxRecord];
    std::memcpy(copy, live, record_size);
    const uint8_t* at = stream->cursor;
    for (int32_t i = 0; i < n; ++i)
      for (int32_t k = 0; k < fields[i].count; ++k, at += 4)
        if (!sfl::Decode(fields[i], sfl::GetWord(at), copy + fields[i].offset + k * sfl::ElementSize(fields[i].kind)))
          return 0;
    // Only the named fields are stored: the rest of the record (links and
    // pointers no section carries) stays as it is.
    if (mode == TEAMAI_STREAM_READ)
      for (int32_t i = 0; i < n; ++i)
        std::memcpy(live + fields[i].offset, copy + fields[i].offset,
                    sfl::ElementSize(fields[i].kind) * static_cast<uint32_t>(fields[i].count));
  }
  stream->cursor += size;
  return 1;
}
