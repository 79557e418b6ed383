#include "gameplay/courteval/game_state/snapshot_fields.h"

#include <cstring>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/teamai/core/team_ai_save.h"

namespace snapshot_fields_local {

constexpr uint32_t kMaxRecord = SNAPSHOT_MAX_RECORD;
constexpr uint32_t kTimerBits = GAMETIMER_LIVE | GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR | GAMETIMER_COUNTS_UP;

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

// A word at the cursor (the caller has checked that 4 bytes are left).
int32_t Peek(const TEAMAI_STREAM* stream) { return static_cast<int32_t>(GetWord(stream->cursor)); }

// A plain 32-bit word by its bits.
int32_t Word(TEAMAI_STREAM* stream, uint8_t* element) {
  int32_t v = 0;
  std::memcpy(&v, element, 4);
  if (!TeamAI_SerializeWord(stream, &v)) return 0;
  std::memcpy(element, &v, 4);
  return 1;
}

template <class T>
int32_t Reference(TEAMAI_STREAM* stream, uint8_t* element, int32_t (*codec)(TEAMAI_STREAM*, T**)) {
  T* p = nullptr;
  std::memcpy(&p, element, sizeof p);
  if (!codec(stream, &p)) return 0;
  std::memcpy(element, &p, sizeof p);
  return 1;
}

// One element through the team AI's codecs, on the record's copy; the
// cursor advances by 4. 0 when the value cannot be written or read.
int32_t Element(TEAMAI_STREAM* stream, const SNAPSHOT_FIELD& f, uint8_t* element) {
  const bool reading = stream->mode == TEAMAI_STREAM_READ || stream->mode == TEAMAI_STREAM_CHECK;
  switch (f.kind) {
    case SNAPSHOT_ACTOR:
      return Reference(stream, element, &TeamAI_SerializeActorRef);
    case SNAPSHOT_PLAYER:
      return Reference(stream, element, &TeamAI_SerializePlayerRef);
    case SNAPSHOT_TEAM:
      // The team reader takes any value but -1 and 0 as the away team; a
      // stream from outside must name one of the three.
      if (reading && (Peek(stream) < -1 || Peek(stream) > 1)) return 0;
      return Reference(stream, element, &TeamAI_SerializeTeamRef);
    case SNAPSHOT_SIDE: {
      TEAM_GAME_RECORD* team = nullptr;
      std::memcpy(&team, element, sizeof team);
      if (reading ? Peek(stream) < 0 || Peek(stream) > 1 : stream->mode == TEAMAI_STREAM_WRITE && !team) return 0;
      return Reference(stream, element, &TeamAI_SerializeTeamRef);
    }
    case SNAPSHOT_TIMER_FLAGS: {
      uint32_t own = 0;
      std::memcpy(&own, element, 4);
      const uint32_t in = static_cast<uint32_t>(Peek(stream));
      // Only the tree says whether a node is in it.
      if (reading && ((in & ~kTimerBits) || ((in ^ own) & GAMETIMER_LIVE))) return 0;
      return Word(stream, element);
    }
    case SNAPSHOT_COUNT:
      if (reading && (Peek(stream) < 0 || Peek(stream) > f.limit)) return 0;
      return Word(stream, element);
    default:
      return Word(stream, element);
  }
}

int32_t Fits(const SNAPSHOT_FIELD& f, uint32_t record_size) {
  if (f.count < 1 || f.kind < SNAPSHOT_WORD || f.kind > SNAPSHOT_TIMER_FLAGS) return 0;
  const uint64_t end = f.offset + static_cast<uint64_t>(ElementSize(f.kind)) * static_cast<uint64_t>(f.count);
  return end <= record_size ? 1 : 0;
}

}  // namespace snapshot_fields_local

namespace sfl = snapshot_fields_local;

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
  // Every mode walks a copy: a write encodes from it, a read decodes into
  // it and stores the named fields only once all of them passed.
  uint8_t copy[sfl::kMaxRecord];
  std::memcpy(copy, live, record_size);
  uint8_t* const begin = stream->cursor;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t k = 0; k < fields[i].count; ++k)
      if (!sfl::Element(stream, fields[i], copy + fields[i].offset + k * sfl::ElementSize(fields[i].kind))) {
        stream->cursor = begin;
        return 0;
      }
  // Only the named fields are stored: the rest of the record (links and
  // pointers no section carries) stays as it is.
  if (stream->mode == TEAMAI_STREAM_READ)
    for (int32_t i = 0; i < n; ++i)
      std::memcpy(live + fields[i].offset, copy + fields[i].offset,
                  sfl::ElementSize(fields[i].kind) * static_cast<uint32_t>(fields[i].count));
  return 1;
}
