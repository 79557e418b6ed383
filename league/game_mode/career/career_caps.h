// The career player's rating caps and what rating upgrades cost: the caps
// of his archetype copied into CAREER_DATA's RatingCaps, the cap a rating
// may reach now, raising a cap (never past 99), the career-point cost of an
// upgrade, the settlement of goal costs against the career moments, and the
// height table's bounds and factor. The tables themselves are
// career_tables.h's.
//
// Without a career player the table cap reads 99, an upgrade costs 0 and
// the height factor is 1.0. A field outside 0..150 reads the cap 99 and
// raises nothing. The career scenes' stage advance and post-game hook come
// through GAMEMODE_CAREER_CAPS_SERVICES; a null entry does nothing, as a
// world without the scenes. Main thread.
#pragma once
#include <cstdint>

struct GAMEMODE_CAREER_CAPS_SERVICES {
  void (*advance_stage)(void* screen);
  // (0, 1, null) from the settlement: null means no points to show.
  void (*post_game_hook)(int32_t first, int32_t second, const int32_t* points);
};
// Copies the table; null restores the empty world.
void GameMode_SetCareerCapsServices(const GAMEMODE_CAREER_CAPS_SERVICES* services);
const GAMEMODE_CAREER_CAPS_SERVICES& GameMode_GetCareerCapsServices();

// RatingCaps[i] := the cap table's value of field i for the career player's
// archetype (nothing without a career player); then one stage advance of
// the career scenes.
void GameMode_CopyRatingCaps(void* screen);
// 95 for the two-bit level fields (35..56); else the cap table's value for
// the career player's archetype.
int32_t GameMode_GetTableRatingCap(int32_t field);
// 95 for the level fields; 99 in a career that follows the pre-built
// player; else RatingCaps[field].
int32_t GameMode_GetRatingCap(int32_t field);
// RatingCaps[field] := min(RatingCaps[field] + amount, 99), not below 0.
void GameMode_RaiseRatingCap(int32_t field, int32_t amount);
// 0 when to < from + 1; else truncate(0.5 + sum over L = from + 1 .. to of
// (m d + d) 1.75) with d = L L 0.03 + 20 and m the field's cost multiplier
// for the career player's archetype, in single precision.
int32_t GameMode_GetUpgradeCost(int32_t field, int32_t from, int32_t to);
// League options 0 and 1 := 1, CostsSettled := 1, the career scenes'
// post-game hook (0, 1, no points); then the rewards of the recent moments
// that were successes are taken back from the career points (not below 0)
// and the active moment is cleared.
void GameMode_SettleGoalCosts(void* screen);

// The first height of the position's row; 0.0 outside 0..5.
float GameMode_GetMinHeight(int32_t position);
// The row's tallest entry: the last height before the heights stop rising.
float GameMode_GetMaxHeight(int32_t position);
// For the career player (position bits 8-10 of +52, height +12): the factor
// of the first of his row's entries whose height is at least his; 1.0 when
// none is or without a career player.
float GameMode_GetHeightFactor();
