/*
 * Holds the scene tables, the draft room bytes and the scene record in static storage and copies
 * the first two to and from caller buffers. The copies take no length, so a buffer must have the
 * full size that the matching size getter reports. Tables are validated before they are read in,
 * and a refused buffer leaves the current ones as they were. The stage advance works on the league
 * state through the GameMode calls and touches none of these records.
 */
#include "modes/career/career_scenes.h"

#include <cstring>

#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"

namespace career_scenes_local {

constexpr int32_t kMaxStage = 5;
constexpr int32_t kStageLeague = 4;
constexpr int32_t kLeagueActions = 3;

CAREER_SCENE_TABLES scene_tables;
uint8_t draft_room[CAREER_DRAFT_ROOM_SIZE];
// The scenes keep no draft room content yet: the template is empty.
constexpr uint8_t kDraftRoomTemplate[CAREER_DRAFT_ROOM_SIZE] = {};
uint8_t scene_record[CAREER_SCENE_RECORD_SIZE];
int32_t scene_record_active = 0;

}  // namespace career_scenes_local

namespace CSCL = career_scenes_local;

int32_t Career_GetSceneTablesSize() { return CAREER_SCENE_TABLES_SIZE; }
void Career_WriteSceneTables(void* buffer) {
  if (buffer) std::memcpy(buffer, &CSCL::scene_tables, sizeof CSCL::scene_tables);
}
int32_t Career_ValidateSceneTables(const void* buffer) {
  if (!buffer) return 0;
  int32_t count;
  // The count is the first member of the tables, so it lies at offset 0; copying it out puts no
  // alignment demand on the buffer.
  std::memcpy(&count, buffer, sizeof count);
  // A count equal to the capacity is a full log and still valid.
  return count >= 0 && count <= CAREER_LOG_CAPACITY ? 1 : 0;
}
void Career_ReadSceneTables(const void* buffer) {
  if (Career_ValidateSceneTables(buffer)) std::memcpy(&CSCL::scene_tables, buffer, sizeof CSCL::scene_tables);
}
void Career_ClearSceneTables() { std::memset(&CSCL::scene_tables, 0, sizeof CSCL::scene_tables); }
const CAREER_SCENE_TABLES* Career_GetSceneTables() { return &CSCL::scene_tables; }

void Career_AppendEvent(uint32_t logged, int32_t kind, int32_t conference, uint32_t period_start, uint32_t date) {
  CAREER_SCENE_TABLES& t = CSCL::scene_tables;
  // The entry at index 999 is the last that fits and raises the count to 1000; later calls return
  // here, so older entries are never overwritten.
  if (t.log_count < 0 || t.log_count >= CAREER_LOG_CAPACITY) return;
  t.log[t.log_count++] = {logged, kind, conference, period_start, date};
}

int32_t Career_GetDraftRoomSceneSize() { return CAREER_DRAFT_ROOM_SIZE; }
void Career_WriteDraftRoomScene(void* buffer) {
  if (buffer) std::memcpy(buffer, CSCL::draft_room, sizeof CSCL::draft_room);
}
void Career_ReadDraftRoomScene(const void* buffer) {
  if (buffer) std::memcpy(CSCL::draft_room, buffer, sizeof CSCL::draft_room);
}
void Career_ResetDraftRoomScene() {
  std::memcpy(CSCL::draft_room, CSCL::kDraftRoomTemplate, sizeof CSCL::draft_room);
}

void Career_SetUpScenes() {
  // An earlier record and its active mark stay as they are in this case; they are not cleared.
  if (GameMode_IsCareerFlagSet()) return;
  std::memset(CSCL::scene_record, 0, sizeof CSCL::scene_record);
  CSCL::scene_record_active = 1;
}

void Career_ClearSceneRecord() {
  std::memset(CSCL::scene_record, 0, sizeof CSCL::scene_record);
  CSCL::scene_record_active = 0;
}

int32_t Career_IsSceneRecordActive() { return CSCL::scene_record_active; }
const uint8_t* Career_GetSceneRecord() { return CSCL::scene_record; }

void Career_AdvanceStage(void*) {
  const int32_t stage = GameMode_GetCareerStage();
  if (stage >= CSCL::kMaxStage) return;
  GameMode_SetCareerStage(stage + 1);
  // The stage is read back after the set, so only a career that really arrives at 4 goes on: 3 to
  // 4 resets the counters, 4 to 5 leaves them alone.
  if (GameMode_GetCareerStage() != CSCL::kStageLeague) return;
  // The league seasons start their counters afresh.
  GameMode_SetGamesPlayed(0);
  GameMode_SetActionCount(0);
  GameMode_SetActionsLeft(CSCL::kLeagueActions);
}
