// The career scenes' records that the career save block carries and a
// career's start and end touch, before the scenes themselves exist: the
// scene tables (20,004 bytes: the career log's count and its 1000 entries
// of 20 bytes) and the draft room record (424 bytes), kept byte for byte
// as the block saved them; the 716-byte scene record with its active mark;
// and the stage advance. A saved log count outside 0..1000 refuses the
// tables. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t CAREER_SCENE_TABLES_SIZE = 20004;
constexpr int32_t CAREER_DRAFT_ROOM_SIZE = 424;
constexpr int32_t CAREER_SCENE_RECORD_SIZE = 716;

constexpr int32_t CAREER_LOG_CAPACITY = 1000;

struct CAREER_LOG_ENTRY {
  uint32_t logged;  // LEAGUE_DATE it was logged on
  int32_t kind;
  int32_t conference;
  uint32_t period_start;
  uint32_t date;
};
static_assert(sizeof(CAREER_LOG_ENTRY) == 20, "career log entry");

struct CAREER_SCENE_TABLES {
  int32_t log_count;
  CAREER_LOG_ENTRY log[CAREER_LOG_CAPACITY];
};
static_assert(sizeof(CAREER_SCENE_TABLES) == CAREER_SCENE_TABLES_SIZE, "career scene tables");

int32_t Career_GetSceneTablesSize();
void Career_WriteSceneTables(void* buffer);
int32_t Career_ValidateSceneTables(const void* buffer);
void Career_ReadSceneTables(const void* buffer);
void Career_ClearSceneTables();
const CAREER_SCENE_TABLES* Career_GetSceneTables();
// Appends an entry to the career log; past 1000 entries it is dropped.
void Career_AppendEvent(uint32_t logged, int32_t kind, int32_t conference, uint32_t period_start, uint32_t date);

int32_t Career_GetDraftRoomSceneSize();
void Career_WriteDraftRoomScene(void* buffer);
void Career_ReadDraftRoomScene(const void* buffer);
// Back to its template.
void Career_ResetDraftRoomScene();

// Unless the career follows the pre-built player: the scene record
// cleared and marked active.
void Career_SetUpScenes();
// Releases the question rules (none are loaded yet) and clears the scene
// record, which is then no longer active.
void Career_ClearSceneRecord();
int32_t Career_IsSceneRecordActive();
const uint8_t* Career_GetSceneRecord();

// Raises the career stage by one, never beyond 5; entering stage 4 resets
// the games played and the action count and gives three actions.
void Career_AdvanceStage(void* screen);
