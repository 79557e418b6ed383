#include "gameplay/multianim/tendencies/matchup_stats.h"

#include <cstdio>
#include <initializer_list>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"

namespace matchup_stats_local {

MATCHUP_TABLE tables[2] = {};
int32_t hooks_off = 0;
int32_t overlay_on = 0;
GAME_ACTOR* shooter = nullptr;
GAME_ACTOR* rebounder = nullptr;
int32_t rebounder_kind = 0;
GAME_ACTOR* assister = nullptr;

// Counter ids the hooks credit.
enum : int32_t {
  kTwoMade = 1, kThreeMade = 2, kCredited = 5, kAssist = 6, kShotEnded = 8, kAttempt = 9, kMade = 10,
  kBlockMiss = 11, kThreeAttempt = 16, kThreeMadeB = 17, kAssisted = 18, kPlainTwo = 30, kReboundB = 32,
  kReboundA = 34, kPoints = 35,
};

void Add(GAME_ACTOR* player, int32_t counter, int32_t value) { MultiAnim_AddMatchupCounter(player, counter, value); }

// The possession's newest shot event: a payload of kind 5 credits its
// counter; for a two, kinds 0, 3 and 4 (or none) credit the plain two.
void CreditEvent(GAME_ACTOR* player, bool plain_two) {
  int32_t counter = 0, payload = 0;
  const int32_t found = MultiAnim_GetNewestShotEvent(&counter, &payload);
  if (found && payload == 5) {
    Add(player, counter, 1);
  } else if (plain_two && (!found || payload == 0 || payload == 3 || payload == 4)) {
    Add(player, kPlainTwo, 1);
  }
}

int32_t RowOf(const MATCHUP_TABLE& t, const PLAYERDATA* player) {
  const int32_t n = t.count < 0 ? 0 : (t.count > MATCHUP_PLAYERS ? MATCHUP_PLAYERS : t.count);
  for (int32_t i = 0; i < n && player; ++i)
    if (t.players[i] == player) return i;
  return -1;
}

MATCHUP_TABLE* TableOf(const GAME_ACTOR* actor) {
  return actor && actor->team ? MultiAnim_GetMatchupTable(actor->team->side_index) : nullptr;
}

// 1 when the passer was newly added to the scorer's assister list.
bool AddAssister(GAME_ACTOR* scorer, GAME_ACTOR* passer) {
  MATCHUP_TABLE* t = TableOf(scorer);
  const int32_t row = t ? RowOf(*t, Actor_GetPlayerRow(scorer)) : -1;
  PLAYERDATA* p = Actor_GetPlayerRow(passer);
  if (row < 0 || !p) return false;
  for (PLAYERDATA*& slot : t->assisters[row]) {
    if (slot == p) return false;
    if (!slot) {
      slot = p;
      return true;
    }
  }
  return false;
}

int32_t Value(const uint16_t* c, int32_t kind) {
  switch (kind) {
    case 0:
      return c[0] + 2 * c[1] + 3 * c[2] + c[3] + c[4] + c[5] + c[7] + c[8] - c[9] + c[10] - c[11] + c[12] - c[13];
    case 1:
      return c[0] + 2 * c[1] + 3 * c[2];
    case 2:
      return c[3];
    default:
      return c[4];
  }
}

}  // namespace matchup_stats_local
namespace MSS = matchup_stats_local;

MATCHUP_TABLE* MultiAnim_GetMatchupTable(int32_t side) {
  return side == 0 || side == 1 ? &MSS::tables[side] : nullptr;
}

void MultiAnim_ResetMatchupTables() {
  for (MATCHUP_TABLE& t : MSS::tables) t = MATCHUP_TABLE{};
  MSS::shooter = MSS::rebounder = MSS::assister = nullptr;
  MSS::rebounder_kind = 0;
}

void MultiAnim_StartMatchupTables() {
  MultiAnim_ResetMatchupTables();
  for (int32_t side = 0; side < 2; ++side) {
    MATCHUP_TABLE& t = MSS::tables[side];
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    for (GAME_ACTOR* a = team ? team->first_player : nullptr; a && t.count < MATCHUP_PLAYERS;
         a = Actor_GetNextTeammate(a))
      if (PLAYERDATA* row = Actor_GetPlayerRow(a)) t.players[t.count++] = row;
  }
}

void MultiAnim_SetMatchupHooksOff(int32_t off) { MSS::hooks_off = off ? 1 : 0; }
int32_t MultiAnim_AreMatchupHooksOff() { return MSS::hooks_off; }
void MultiAnim_SetMatchupShooter(GAME_ACTOR* shooter) { MSS::shooter = shooter; }
void MultiAnim_SetMatchupRebounder(GAME_ACTOR* rebounder, int32_t kind) {
  MSS::rebounder = rebounder;
  MSS::rebounder_kind = kind;
}
void MultiAnim_SetMatchupAssister(GAME_ACTOR* assister) { MSS::assister = assister; }
GAME_ACTOR* MultiAnim_GetMatchupShooter() { return MSS::shooter; }
GAME_ACTOR* MultiAnim_GetMatchupAssister() { return MSS::assister; }
GAME_ACTOR* MultiAnim_GetMatchupRebounder(int32_t* out_kind) {
  if (out_kind) *out_kind = MSS::rebounder_kind;
  return MSS::rebounder;
}

void MultiAnim_OnShotCredited(GAME_ACTOR* player, uint32_t shot_flags) {
  if (MSS::hooks_off || !player) return;
  MSS::Add(player, MSS::kCredited, 1);
  const int32_t points = MultiAnim_GetMatchupFlag(0) ? MultiAnim_GetPointValue(2)
                                                      : MultiAnim_GetPointValue((shot_flags & 0x400u) ? 1 : 0);
  MSS::Add(player, MSS::kPoints, points);
  GAME_ACTOR* passer = MultiAnim_GetBallLastPasser();
  if (passer && passer != player && passer->team == player->team && MSS::AddAssister(player, passer))
    MSS::Add(passer, MSS::kAssist, 1);
}

void MultiAnim_OnShotEnded(GAME_ACTOR* player) {
  if (!MSS::hooks_off && player) MSS::Add(player, MSS::kShotEnded, 1);
}

void MultiAnim_OnThreePointerMade(GAME_ACTOR* player) {
  if (MSS::hooks_off || !player) return;
  for (int32_t c : {MSS::kThreeMade, MSS::kAttempt, MSS::kMade, MSS::kThreeAttempt, MSS::kThreeMadeB})
    MSS::Add(player, c, 1);
  MSS::Add(player, MSS::kPoints, MultiAnim_GetPointValue(1));
  MSS::CreditEvent(player, false);
  MSS::shooter = nullptr;
}

void MultiAnim_OnTwoPointerMade(GAME_ACTOR* player) {
  if (MSS::hooks_off || !player) return;
  for (int32_t c : {MSS::kTwoMade, MSS::kMade, MSS::kAttempt}) MSS::Add(player, c, 1);
  MSS::Add(player, MSS::kPoints, MultiAnim_GetPointValue(0));
  MSS::CreditEvent(player, true);
  if (MSS::assister) MSS::Add(MSS::assister, MSS::kAssisted, 1);
  MSS::assister = nullptr;
  MSS::shooter = nullptr;
}

void MultiAnim_OnShotMissed() {
  const uint32_t ball = MultiAnim_GetBallFlagWord();
  if (MSS::hooks_off || !(ball & 0x200u) || !MultiAnim_GetMatchupFlag(2)) return;
  if (GAME_ACTOR* s = MSS::shooter) {
    if (ball & 0x400u) MSS::Add(s, MSS::kThreeAttempt, 1);
    MSS::Add(s, MultiAnim_GetMatchupFlag(1) ? MSS::kBlockMiss : MSS::kAttempt, 1);
    MSS::CreditEvent(s, false);
  }
  if (MSS::rebounder && (MSS::rebounder_kind == 2 || MSS::rebounder_kind == 3))
    MSS::Add(MSS::rebounder, MSS::rebounder_kind == 2 ? MSS::kReboundA : MSS::kReboundB, 1);
  MSS::rebounder = MSS::assister = MSS::shooter = nullptr;
}

int32_t MultiAnim_GetMatchupValues(int32_t side, const PLAYERDATA* player, int32_t* out_own, int32_t* out_opponent,
                                   int32_t kind) {
  const MATCHUP_TABLE* t = MultiAnim_GetMatchupTable(side);
  const int32_t row = t ? MSS::RowOf(*t, player) : -1;
  if (row < 0) return 0;
  if (out_own) *out_own = MSS::Value(t->own[row], kind);
  if (out_opponent) *out_opponent = MSS::Value(t->mirrored[row], kind);
  return 1;
}

void MultiAnim_SetMatchupOverlay(int32_t enabled) { MSS::overlay_on = enabled ? 1 : 0; }

void MultiAnim_DrawMatchupOverlay() {
  if (!MSS::overlay_on) return;
  for (int32_t side = 0; side < 2; ++side) {
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    if (!team) continue;
    int32_t line = 0;
    for (GAME_ACTOR* a = team->first_player; a && a != team->first_bench && line < MATCHUP_PLAYERS;
         a = Actor_GetNextTeammate(a)) {
      int32_t own = 0, opponent = 0;
      MultiAnim_GetMatchupValues(side, Actor_GetPlayerRow(a), &own, &opponent, 0);
      char text[32];
      std::snprintf(text, sizeof text, "%d %d", own, opponent);
      MultiAnim_DrawGameTextLine(side == 0 ? 75.0f : 565.0f, 50.0f + 22.0f * static_cast<float>(line++), text);
    }
  }
}
