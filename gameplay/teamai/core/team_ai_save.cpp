#include "gameplay/teamai/core/team_ai_save.h"

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/courteval/game_state/gameplay_snapshot.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/player_data.h"

namespace team_ai_save_local {
constexpr int32_t kSideSlots = 12;
constexpr uint32_t kSideBits = 3u << 10;
}  // namespace team_ai_save_local

namespace team_ai_save_local {
void (*resume_follow_up)() = nullptr;
// The held snapshot is the resume buffer; a stream over it only reads it.
uint8_t* ResumeBuffer() { return const_cast<uint8_t*>(CourtEval_GetHeldSnapshot()); }
}  // namespace team_ai_save_local

uint32_t TeamAI_GetSavedStateSize() {
  uint8_t* base = team_ai_save_local::ResumeBuffer();
  GAMEPLAY_SNAPSHOT s{base, base, GAMEPLAY_SNAPSHOT_MEASURE, GAMEPLAY_SNAPSHOT_CAPACITY};
  return CourtEval_SerializeGameplay(&s) ? static_cast<uint32_t>(s.cursor - s.begin) : 0;
}

int32_t TeamAI_RestoreSavedStateAtStart() {
  int32_t read = 0;
  if (GameMode_GetLocalOptionB()) {
    uint8_t* base = team_ai_save_local::ResumeBuffer();
    GAMEPLAY_SNAPSHOT s{base, base, GAMEPLAY_SNAPSHOT_READ, GAMEPLAY_SNAPSHOT_CAPACITY};
    read = CourtEval_SerializeGameplay(&s);
    if (read && team_ai_save_local::resume_follow_up) team_ai_save_local::resume_follow_up();
  }
  GameMode_SetLocalOptionB(0);
  CourtEval_ClearSnapshot();
  return read;
}

void TeamAI_SetResumeFollowUp(void (*follow_up)()) { team_ai_save_local::resume_follow_up = follow_up; }

// The save file's team-AI section is the resume buffer itself.
uint32_t TeamAI_GetSaveDataSize() { return TeamAI_GetSavedStateSize(); }
void TeamAI_WriteSaveData(void* buffer) { CourtEval_SaveSnapshotTo(buffer, TeamAI_GetSaveDataSize()); }
// Bytes that fail the snapshot's checks leave nothing to resume.
void TeamAI_ReadSaveData(const void* buffer) {
  if (!CourtEval_LoadSnapshotFrom(buffer, TeamAI_GetSaveDataSize())) CourtEval_ClearSnapshot();
}

int32_t TeamAI_GetGameSlot(const PLAYERDATA* player) {
  if (!player) return -1;
  const int32_t slot = Player_GetGamePlayerSlot(player);
  if (slot < 0 || slot >= team_ai_save_local::kSideSlots) return -1;
  return (player->word116 & team_ai_save_local::kSideBits) ? slot + team_ai_save_local::kSideSlots : slot;
}

PLAYERDATA* TeamAI_GetPlayerOfGameSlot(int32_t slot) {
  if (slot < 0 || slot >= TEAMAI_GAME_SLOTS) return nullptr;
  // The side's walk may hold players beyond the match's twelve; the slot
  // names the in-match record, whatever its place in the walk.
  const bool away = slot >= team_ai_save_local::kSideSlots;
  for (PLAYERDATA* p = away ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer(); p;
       p = away ? Player_GetAwayNextPlayer(p) : Player_GetHomeNextPlayer(p))
    if (TeamAI_GetGameSlot(p) == slot) return p;
  return nullptr;
}

namespace team_ai_save_local {
// The word at the cursor, for a checking read; -1 when fewer than 4 bytes
// are left (the serialise then fails anyway).
int32_t PeekWord(const TEAMAI_STREAM* stream) {
  if (!stream->cursor || !stream->end || stream->end - stream->cursor < 4) return -1;
  const uint8_t* b = stream->cursor;
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}
}  // namespace team_ai_save_local

int32_t TeamAI_SerializeWord(TEAMAI_STREAM* stream, int32_t* value) {
  if (!stream || !value || !stream->cursor || !stream->end || stream->end - stream->cursor < 4) return 0;
  uint8_t* b = stream->cursor;
  if (stream->mode == TEAMAI_STREAM_WRITE) {
    const uint32_t v = static_cast<uint32_t>(*value);
    b[0] = static_cast<uint8_t>(v);
    b[1] = static_cast<uint8_t>(v >> 8);
    b[2] = static_cast<uint8_t>(v >> 16);
    b[3] = static_cast<uint8_t>(v >> 24);
  } else if (stream->mode == TEAMAI_STREAM_READ) {
    *value = team_ai_save_local::PeekWord(stream);
  }
  stream->cursor += 4;
  return 1;
}

int32_t TeamAI_SerializePlayerRef(TEAMAI_STREAM* stream, PLAYERDATA** reference) {
  if (!reference) return 0;
  int32_t slot = stream && stream->mode == TEAMAI_STREAM_WRITE ? TeamAI_GetGameSlot(*reference) : -1;
  const int32_t ok = stream && stream->mode == TEAMAI_STREAM_WRITE && *reference && slot < 0 ? 0 : 1;
  if (stream && stream->mode == TEAMAI_STREAM_CHECK) slot = team_ai_save_local::PeekWord(stream);
  if (!TeamAI_SerializeWord(stream, &slot)) return 0;
  if (stream->mode == TEAMAI_STREAM_CHECK) return slot == -1 || TeamAI_GetPlayerOfGameSlot(slot) ? 1 : 0;
  if (stream->mode != TEAMAI_STREAM_READ) return ok;
  *reference = TeamAI_GetPlayerOfGameSlot(slot);
  return slot != -1 && !*reference ? 0 : 1;
}

int32_t TeamAI_SerializeTeamRef(TEAMAI_STREAM* stream, TEAM_GAME_RECORD** reference) {
  if (!reference) return 0;
  int32_t index = stream && stream->mode == TEAMAI_STREAM_WRITE && *reference ? (*reference)->side_index : -1;
  if (!TeamAI_SerializeWord(stream, &index)) return 0;
  if (stream->mode == TEAMAI_STREAM_READ) *reference = index == -1 ? nullptr : Player_GetTeamGameRecord(index == 0 ? 0 : 1);
  return 1;
}

namespace team_ai_save_local {
GAME_ACTOR* ActorOfId(int32_t id) {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->id == id) return a;
  return nullptr;
}
}  // namespace team_ai_save_local

int32_t TeamAI_SerializeActorRef(TEAMAI_STREAM* stream, GAME_ACTOR** reference) {
  if (!reference) return 0;
  const bool writing = stream && stream->mode == TEAMAI_STREAM_WRITE;
  int32_t id = writing && *reference ? (*reference)->id : -1;
  const int32_t ok = writing && *reference && team_ai_save_local::ActorOfId(id) != *reference ? 0 : 1;
  if (stream && stream->mode == TEAMAI_STREAM_CHECK) id = team_ai_save_local::PeekWord(stream);
  if (!TeamAI_SerializeWord(stream, &id)) return 0;
  if (stream->mode == TEAMAI_STREAM_CHECK) return id == -1 || team_ai_save_local::ActorOfId(id) ? 1 : 0;
  if (stream->mode != TEAMAI_STREAM_READ) return ok;
  *reference = id == -1 ? nullptr : team_ai_save_local::ActorOfId(id);
  return id != -1 && !*reference ? 0 : 1;
}

int32_t TeamAI_SerializeBytes(TEAMAI_STREAM* stream, void* object, uint32_t n) {
  if (!stream || !stream->cursor || !stream->end || stream->cursor > stream->end) return 0;
  if (static_cast<uint64_t>(stream->end - stream->cursor) < n) return 0;
  if (n && !object && (stream->mode == TEAMAI_STREAM_WRITE || stream->mode == TEAMAI_STREAM_READ)) return 0;
  if (n && stream->mode == TEAMAI_STREAM_WRITE) std::memcpy(stream->cursor, object, n);
  if (n && stream->mode == TEAMAI_STREAM_READ) std::memcpy(object, stream->cursor, n);
  stream->cursor += n;
  return 1;
}

int32_t TeamAI_SerializeWordPair(TEAMAI_STREAM* stream, void* record) {
  if (!record) return 0;
  uint8_t* words = static_cast<uint8_t*>(record);
  if (!TeamAI_SerializeBytes(stream, words + 8, 4)) return 0;
  return TeamAI_SerializeBytes(stream, words + 12, 4);
}
