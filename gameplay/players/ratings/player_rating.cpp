#include "gameplay/players/ratings/player_rating.h"

#include "gameplay/courteval/game_state/team_focus.h"
#include "gameplay/gametype/normal/rating_sliders.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/rating_terms.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/player_form.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

namespace player_rating_local {

enum SOURCE_KIND : int32_t {
  SOURCE_NONE,
  SOURCE_RATING,     // a rating byte or level, with the shoe bonus
  SOURCE_ATTRIBUTE,  // an attribute byte 0..100
  SOURCE_COMPOSITE,
  SOURCE_LEVEL_BLEND,  // the second composite
  SOURCE_MASKED_A,     // 100 x masked overall, truncated
  SOURCE_MASKED_B,
  SOURCE_OVERALL_FRACTION,
};
struct SOURCE {
  SOURCE_KIND kind;
  int32_t field;  // RATING_INDEX
};
constexpr SOURCE R(int32_t n) { return {SOURCE_RATING, n}; }
constexpr SOURCE A(int32_t n) { return {SOURCE_ATTRIBUTE, n}; }

constexpr SOURCE kSources[PLAYER_RATINGS] = {
    R(0),  R(1),  R(2),  R(3),  R(5),  R(4),  R(6),  R(7),  {SOURCE_COMPOSITE, 0},       // 0..8
    R(13), R(14), R(14), R(31), R(18), R(20), {SOURCE_LEVEL_BLEND, 0},                // 9..15
    R(41), R(40), R(46), R(17), R(15), {SOURCE_NONE, 0},                              // 16..21
    R(25), R(26), R(29), R(28), R(21), R(32), R(22), R(27),                           // 22..29
    A(58), A(59), A(60), A(61), A(62), A(88), R(9), A(111),                           // 30..37
    R(10), R(24), R(19), R(34), R(11), R(30),                                         // 38..43
    R(35), R(36), R(37), R(38), R(39), R(42), R(43), R(44), R(45),                    // 44..52
    R(47), R(48), R(49), R(50), R(51), R(52), R(53), R(54), R(55), R(56),             // 53..62
    R(23), R(12), {SOURCE_MASKED_A, 0}, {SOURCE_MASKED_B, 0}, {SOURCE_OVERALL_FRACTION, 0},  // 63..67
};

// The clamp table {low, high}, read as integers: every high bound is 99,
// the low bound 0 for indices 5, 7, 30..35, 37 and 44..67, else 25.
struct CLAMP {
  float low, high;
};
constexpr float kLowBounds[PLAYER_RATINGS] = {
    25, 25, 25, 25, 25, 0,  25, 0,  25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25,
    25, 25, 25, 25, 25, 25, 25, 0,  0,  0,  0,  0,  0,  25, 0,  25, 25, 25, 25, 25, 25, 0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
};
struct CLAMP_TABLE {
  CLAMP rows[PLAYER_RATINGS];
};
constexpr CLAMP_TABLE ClampTable() {
  CLAMP_TABLE t{};
  for (int32_t i = 0; i < PLAYER_RATINGS; ++i) t.rows[i] = {kLowBounds[i], 99.0f};
  return t;
}
constexpr CLAMP_TABLE kClamp = ClampTable();
int32_t Low(int32_t i) { return static_cast<int32_t>(kClamp.rows[i].low); }
int32_t High(int32_t i) { return static_cast<int32_t>(kClamp.rows[i].high); }

int32_t game_starting = 0;
int32_t game_started = 0;

bool ValidIndex(int32_t index) { return index >= 0 && index < PLAYER_RATINGS; }

constexpr uint32_t kAwaySideBits = 0x400u | 0x800u;  // word 29 of the in-match row

const TEAM_GAME_RECORD* TeamOf(const PLAYERDATA* player) {
  return Player_GetTeamGameRecord(player && (player->word116 & kAwaySideBits) ? 1 : 0);
}

}  // namespace player_rating_local

namespace PRL = player_rating_local;

void Player_SetGameFlags(int32_t starting, int32_t started) {
  PRL::game_starting = starting ? 1 : 0;
  PRL::game_started = started ? 1 : 0;
}
int32_t Player_IsGameStarting() { return PRL::game_starting; }
int32_t Player_IsGameStarted() { return PRL::game_started; }

int32_t Player_GetBaseRating(const PLAYERDATA* player, int32_t index) {
  if (!player || !PRL::ValidIndex(index)) return 0;
  const PRL::SOURCE& s = PRL::kSources[index];
  switch (s.kind) {
    case PRL::SOURCE_RATING:
      return RosterRecord_GetRating(player, s.field);
    case PRL::SOURCE_ATTRIBUTE:
      return RosterRecord_GetAttribute(player, s.field - RATING_INDEX_FIRST_ATTRIBUTE);
    case PRL::SOURCE_COMPOSITE:
      return RosterRecord_GetCompositeRating(player);
    case PRL::SOURCE_LEVEL_BLEND:
      return RosterRecord_GetLevelCompositeRating(player);
    case PRL::SOURCE_MASKED_A:
      return static_cast<int32_t>(RosterRecord_GetMaskedOverall(player) * 100.0f);
    case PRL::SOURCE_MASKED_B:
      return static_cast<int32_t>(RosterRecord_GetMaskedOverallB(player) * 100.0f);
    case PRL::SOURCE_OVERALL_FRACTION:
      return static_cast<int32_t>(RosterRecord_GetOverallFraction(player) * 100.0f);
    case PRL::SOURCE_NONE:
      break;
  }
  return 0;
}

void Player_GetRatingRange(int32_t index, int32_t* low, int32_t* high) {
  const bool valid = PRL::ValidIndex(index);
  if (low) *low = valid ? PRL::Low(index) : 0;
  if (high) *high = valid ? PRL::High(index) : 0;
}

int32_t Player_HasTrait(PLAYER_GAME_STATE* state, int32_t trait) {
  return Player_GetRating(state, trait) >= PLAYER_TRAIT_RATING ? 1 : 0;
}

int32_t Player_GetRating(PLAYER_GAME_STATE* state, int32_t index) {
  if (!state || !state->player || !PRL::ValidIndex(index)) return 0;
  if (!PRL::game_starting && !PRL::game_started) return Player_GetBaseRating(state->player, index);
  if (state->rating_cache[index] >= 0) return state->rating_cache[index];
  const int32_t base = Player_GetBaseRating(state->player, index);
  const TEAM_GAME_RECORD* team = PRL::TeamOf(state->player);
  const int32_t side = Player_GetSliderSide(team);
  const int32_t team_side = team ? team->side_index : 0;
  const int32_t computer = team && team->control && (team->control->flags & 1u) ? 0 : 1;
  float v = static_cast<float>(base);
  GameType_ApplyRatingModifiers(&v, index, side, team_side, computer);
  v += Player_GetEnergyRatingTerm(state->energy, v, index);
  v += GameType_GetCrunchTerm(state, index);
  v += Rules_GetFormRatingModifier(state, index, v);
  v += Player_GetPlayTypeRatingBonus(index, v);
  v += CourtEval_GetTeamFocusRatingTerm(state, index, v);
  v = v * Player_GetInjuryRatingFactor(side, state, index);
  v = v >= 0.0f ? v + 0.5f : v - 0.5f;
  // A value beyond the integers (a damaged term) takes the bound it passed.
  int32_t r;
  if (!(v > -2147483520.0f))
    r = PRL::Low(index);
  else if (!(v < 2147483520.0f))
    r = PRL::High(index);
  else
    r = static_cast<int32_t>(v);
  if (r < PRL::Low(index)) r = PRL::Low(index);
  if (r >= PRL::High(index)) r = PRL::High(index);
  state->rating_cache[index] = r;
  return r;
}
