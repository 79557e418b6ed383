#include "gameplay/gametype/core/game_type_save.h"

#include <cmath>
#include <cstring>

#include "gameplay/gametype/core/game_type_current.h"
#include "league/game_mode/settings/general_options.h"

namespace game_type_save_local {
uint8_t buffer[GAMETYPE_SNAPSHOT_SIZE] = {};

constexpr uint32_t kEntries = sizeof(GameTypeRules);

bool ValidEntry(const uint8_t* at) {
  GAMETYPE_STATE_ENTRY e;
  std::memcpy(&e, at, sizeof e);
  return e.id >= 0 && e.id < GAMETYPE_STATE_COUNT && std::isfinite(e.seconds) && e.seconds >= 0.0f;
}

// The buffer before any match has ended: what a league save made then carries.
bool IsEmpty(const uint8_t* block) {
  for (uint32_t i = 0; i < GAMETYPE_SNAPSHOT_SIZE; ++i)
    if (block[i]) return false;
  return true;
}
}  // namespace game_type_save_local

namespace GTS = game_type_save_local;

uint32_t GameType_GetSnapshotSize() { return GAMETYPE_SNAPSHOT_SIZE; }

int32_t GameType_IsSnapshotValid(const uint8_t* block) {
  if (!block) return 0;
  GameTypeRules rules;
  std::memcpy(&rules, block, sizeof rules);
  if (rules.words[4] < 1 || rules.words[4] > 5 || rules.words[5] > 12) return 0;
  return GTS::ValidEntry(block + GTS::kEntries) && GTS::ValidEntry(block + GTS::kEntries + sizeof(GAMETYPE_STATE_ENTRY))
             ? 1
             : 0;
}

void GameType_SaveSnapshot() {
  GAMETYPE_BASE* type = GameType_GetCurrent();
  if (!type) return;
  std::memset(GTS::buffer, 0, sizeof GTS::buffer);
  GAMETYPE_SNAPSHOT_STREAM s{GTS::buffer, 0, GAMETYPE_STREAM_WRITE, GAMETYPE_SNAPSHOT_SIZE};
  type->Serialize(&s);
}

int32_t GameType_RestoreSnapshot() {
  GAMETYPE_BASE* type = GameType_GetCurrent();
  if (!type || !GameMode_GetLocalOptionB() || !GameType_IsSnapshotValid(GTS::buffer)) return 0;
  GAMETYPE_SNAPSHOT_STREAM s{GTS::buffer, 0, GAMETYPE_STREAM_READ, GAMETYPE_SNAPSHOT_SIZE};
  type->Serialize(&s);
  return 1;
}

void GameType_StartAndRestore() {
  GameType_SetStarted(1);
  GameType_RestoreSnapshot();
}

void GameType_ExportSnapshot(void* destination) {
  if (destination) std::memcpy(destination, GTS::buffer, GAMETYPE_SNAPSHOT_SIZE);
}

int32_t GameType_CheckSnapshot(const void* source) {
  const uint8_t* block = static_cast<const uint8_t*>(source);
  return block && (GTS::IsEmpty(block) || GameType_IsSnapshotValid(block)) ? 1 : 0;
}

int32_t GameType_ImportSnapshot(const void* source) {
  if (!GameType_CheckSnapshot(source)) return 0;
  std::memcpy(GTS::buffer, source, GAMETYPE_SNAPSHOT_SIZE);
  return 1;
}
