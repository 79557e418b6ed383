// Career moments, as far as the career rules need them before the moments
// themselves run: the constant table of the 38 moment kinds (row 0 is
// empty) with their title and description text hashes and a packed word of
// chance in percent (bits 0-6), priority (bits 7-13) and reward in career
// points (bits 14-24), and the 96-byte moment state that the career save
// block carries. The career scenes start and finish no moment yet, so the
// state stays as it was cleared or loaded. Main thread (the table is
// constant).
#pragma once
#include <cstddef>
#include <cstdint>

struct GAMEMODE_CAREER_SECTION;

struct CAREER_MOMENT_KIND_ROW {
  uint32_t title_hash;
  uint32_t description_hash;
  uint32_t packed;
};
static_assert(sizeof(CAREER_MOMENT_KIND_ROW) == 12, "moment kind row");

constexpr int32_t CAREER_MOMENT_KINDS = 39;  // kinds 1..38
extern const CAREER_MOMENT_KIND_ROW CAREER_MOMENT_KIND_TABLE[CAREER_MOMENT_KINDS];

// The kind's row; a kind outside 1..38 reads the empty row 0.
const CAREER_MOMENT_KIND_ROW* GameMode_GetMomentKindRow(int32_t kind);
int32_t GameMode_GetMomentReward(int32_t kind);

struct CAREER_MOMENT_RESULT {
  int32_t kind;
  int32_t result;  // 0 success, 1 failure
};

struct CAREER_MOMENT_STATE {
  int32_t active_kind;  // 0 none
  int32_t recent_count;  // 0..5
  CAREER_MOMENT_RESULT recent[5];  // newest first
  int32_t started_this_match;
  int32_t early_allowed;
  float cooldown_seconds;
  int32_t started_count;
  int32_t tracked_player_id;
  int32_t last_fouled_id;
  int32_t values[5];  // moment values A..E
  int32_t moment_time;
};
static_assert(offsetof(CAREER_MOMENT_STATE, recent) == 8 && offsetof(CAREER_MOMENT_STATE, started_this_match) == 48 &&
                  offsetof(CAREER_MOMENT_STATE, cooldown_seconds) == 56 &&
                  offsetof(CAREER_MOMENT_STATE, tracked_player_id) == 64 &&
                  offsetof(CAREER_MOMENT_STATE, values) == 72 && offsetof(CAREER_MOMENT_STATE, moment_time) == 92,
              "career moment state layout");
static_assert(sizeof(CAREER_MOMENT_STATE) == 96, "career moment state");

CAREER_MOMENT_STATE* GameMode_GetCareerMomentState();
int32_t GameMode_GetCareerMomentStateSize();
void GameMode_SaveCareerMoments(void* buffer);
// 0 (nothing changed) when the recent count is outside 0..5.
int32_t GameMode_ValidateCareerMoments(const void* buffer);
int32_t GameMode_LoadCareerMoments(const void* buffer);
// The state as the career save block's moment section.
const GAMEMODE_CAREER_SECTION* GameMode_GetCareerMomentSection();
