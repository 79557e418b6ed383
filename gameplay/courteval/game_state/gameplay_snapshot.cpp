#include "gameplay/courteval/game_state/gameplay_snapshot.h"

#include <cstring>

#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/ball_snapshot.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/modules/module_routines.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_snapshot.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/settings/game_settings.h"

namespace gameplay_snapshot_local {

constexpr uint32_t kTagSize = 4;
constexpr uint32_t kTailSize = sizeof(GAMEPLAY_SNAPSHOT_SETTINGS);

// The module sections between the tag and the tail, in stream order.
int32_t (*const kSections[])(TEAMAI_STREAM*) = {
    &Actor_SerializePlayerRefs,       &Actor_SerializeBenchPlayerRefs,  &Player_SerializeGameStates,
    &Behavior_SerializeTeamAiRecords, &Rules_SnapshotRulesState,        &Ball_SerializeSnapshotSection,
};

COURTEVAL_SNAPSHOT_SERVICES services{};
uint8_t held[GAMEPLAY_SNAPSHOT_CAPACITY];
uint8_t scratch[GAMEPLAY_SNAPSHOT_CAPACITY];
uint32_t tag_cell = GAMEPLAY_SNAPSHOT_TAG;
int32_t frozen = 0;

void PutTag(uint8_t* at, uint32_t v) {
  for (uint32_t i = 0; i < kTagSize; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetTag(const uint8_t* at) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < kTagSize; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
  return v;
}

GAMEPLAY_SNAPSHOT_SETTINGS* Settings() {
  return services.GameMode_MatchTeamSettings ? services.GameMode_MatchTeamSettings() : nullptr;
}

// The sections over [cursor, end) in one stream mode; the bytes they took,
// or -1 when one refused.
int64_t RunSections(uint8_t* cursor, uint8_t* end, int32_t mode) {
  TEAMAI_STREAM s{cursor, end, mode};
  for (int32_t (*section)(TEAMAI_STREAM*) : kSections)
    if (!section(&s)) return -1;
  return s.cursor - cursor;
}

// Writes tag, sections and tail at the cursor; 0 when a section refused.
int32_t Write(uint8_t* cursor, uint32_t size) {
  PutTag(cursor, tag_cell);
  if (RunSections(cursor + kTagSize, cursor + size - kTailSize, TEAMAI_STREAM_WRITE) < 0) return 0;
  uint8_t* tail = cursor + size - kTailSize;
  if (const GAMEPLAY_SNAPSHOT_SETTINGS* settings = Settings())
    std::memcpy(tail, settings->bytes, kTailSize);
  else
    std::memset(tail, 0, kTailSize);
  return 1;
}

// Checks the bytes (already in the scratch buffer) as a read would take them.
int32_t Check(uint32_t size) {
  if (GetTag(scratch) != GAMEPLAY_SNAPSHOT_TAG) return 0;
  return RunSections(scratch + kTagSize, scratch + size - kTailSize, TEAMAI_STREAM_CHECK) >= 0 ? 1 : 0;
}

int32_t Read(uint32_t size) {
  if (RunSections(scratch + kTagSize, scratch + size - kTailSize, TEAMAI_STREAM_READ) < 0) return 0;
  tag_cell = GetTag(scratch);
  if (GAMEPLAY_SNAPSHOT_SETTINGS* settings = Settings())
    std::memcpy(settings->bytes, scratch + size - kTailSize, kTailSize);
  return 1;
}

void WriteHeld() {
  tag_cell = GAMEPLAY_SNAPSHOT_TAG;
  GAMEPLAY_SNAPSHOT s{held, held, GAMEPLAY_SNAPSHOT_WRITE, GAMEPLAY_SNAPSHOT_CAPACITY};
  CourtEval_SerializeGameplay(&s);
}

}  // namespace gameplay_snapshot_local

namespace gsl = gameplay_snapshot_local;

void CourtEval_SetSnapshotServices(const COURTEVAL_SNAPSHOT_SERVICES* services) {
  gsl::services = services ? *services : COURTEVAL_SNAPSHOT_SERVICES{};
}
const COURTEVAL_SNAPSHOT_SERVICES& CourtEval_GetSnapshotServices() { return gsl::services; }

uint32_t CourtEval_GetSnapshotSize() {
  const int64_t sections = gsl::RunSections(gsl::held, gsl::held + GAMEPLAY_SNAPSHOT_CAPACITY, TEAMAI_STREAM_MEASURE);
  return sections < 0 ? 0 : static_cast<uint32_t>(sections) + gsl::kTagSize + gsl::kTailSize;
}

int32_t CourtEval_SerializeGameplay(GAMEPLAY_SNAPSHOT* stream) {
  if (!stream || !stream->begin || !stream->cursor || stream->cursor < stream->begin) return 0;
  const uint64_t used = static_cast<uint64_t>(stream->cursor - stream->begin);
  if (used > stream->capacity) return 0;
  const uint32_t size = CourtEval_GetSnapshotSize();
  if (size == 0 || size > stream->capacity - used) return 0;
  switch (stream->mode) {
    case GAMEPLAY_SNAPSHOT_MEASURE:
      break;
    case GAMEPLAY_SNAPSHOT_WRITE:
      if (!gsl::Write(stream->cursor, size)) return 0;
      break;
    case GAMEPLAY_SNAPSHOT_READ:
      // The scratch copy keeps the checks and the reads on the same bytes,
      // whatever the stream's buffer is.
      std::memmove(gsl::scratch, stream->cursor, size);
      if (!gsl::Check(size) || !gsl::Read(size)) return 0;
      break;
    default:
      return 0;
  }
  stream->cursor += size;
  return 1;
}

int32_t CourtEval_SaveSnapshotTo(void* destination, uint32_t size) {
  const uint32_t n = CourtEval_GetSnapshotSize();
  if (!destination || n == 0 || size < n) return 0;
  std::memcpy(destination, gsl::held, n);
  return 1;
}

int32_t CourtEval_LoadSnapshotFrom(const void* source, uint32_t size) {
  const uint32_t n = CourtEval_GetSnapshotSize();
  if (!source || n == 0 || size < n) return 0;
  std::memmove(gsl::scratch, source, n);
  if (!gsl::Check(n)) return 0;
  std::memcpy(gsl::held, gsl::scratch, n);
  return 1;
}

void CourtEval_ClearSnapshot() { std::memset(gsl::held, 0, CourtEval_GetSnapshotSize()); }

void CourtEval_KeepSnapshot() {
  const int32_t match_state = gsl::services.Main_GetMatchState ? gsl::services.Main_GetMatchState() : 0;
  if (match_state != GAMEPLAY_SNAPSHOT_MATCH_STATE) {
    if (gsl::frozen) CourtEval_ClearSnapshot();
    return;
  }
  // Frozen at the moment play stops: later frames leave the held bytes.
  if (gsl::frozen) return;
  if (Rules_IsRestartState(0)) {
    if (gsl::services.GameType_PrepareSnapshot) gsl::services.GameType_PrepareSnapshot();
    gsl::WriteHeld();
    gsl::frozen = 1;
    return;
  }
  gsl::WriteHeld();
}

const uint8_t* CourtEval_GetHeldSnapshot() { return gsl::held; }
int32_t CourtEval_IsSnapshotFrozen() { return gsl::frozen; }
uint32_t CourtEval_GetSnapshotTagCell() { return gsl::tag_cell; }
void CourtEval_ResetSnapshotKeeper() { gsl::frozen = 0; }
