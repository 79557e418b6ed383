#include "gameplay/coach/substitution_triggers.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/coach/lineup_search.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/team_match_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/record_fields.h"

namespace substitution_triggers_local {

COACH_TRIGGER_SERVICES services{};
int32_t blowout_flags[2] = {};

// [rule word 1 row][period 1..4]; rows 2..5, then every other word.
constexpr int32_t kFoulLimits[5][4] = {{1, 1, 1, 1}, {1, 2, 2, 2}, {1, 2, 3, 3}, {1, 2, 3, 4}, {2, 3, 4, 5}};
constexpr uint32_t kTroubleMask[5] = {0x3, 0x7, 0xE, 0x1C, 0x18};
constexpr TUNING_CURVE3 kBlowout = {120.0f, 600.0f, 1200.0f, 15.0f, 23.0f, 30.0f};
constexpr TUNING_CURVE2 kChangeInterval = {300.0f, 720.0f, 90.0f, 168.0f};
constexpr TUNING_CURVE2 kChangeIntervalMode1 = {300.0f, 720.0f, 60.0f, 150.0f};
constexpr TUNING_CURVE2 kCareerStint = {300.0f, 720.0f, 120.0f, 240.0f};
constexpr TUNING_CURVE3 kCourtFloor = {0.0f, 0.5f, 1.0f, 0.74f, 0.83f, 0.9f};
constexpr TUNING_CURVE3 kRestEnergy = {0.0f, 0.5f, 1.0f, 0.67f, 0.76f, 0.85f};
constexpr float kLateGameShare = 0.425f;
constexpr int32_t kInjuryOver = 17;

int32_t SideOf(const TEAM_GAME_RECORD* team) {
  if (!team) return -1;
  if (team == Player_GetTeamGameRecord(0)) return 0;
  if (team == Player_GetTeamGameRecord(1)) return 1;
  return -1;
}

const PLAYER_GAME_STATE* StateOf(const PLAYERDATA* p) { return p ? Player_GetGameState(p) : nullptr; }
bool Starter(const PLAYERDATA* p) {
  const PLAYER_GAME_STATE* s = StateOf(p);
  return s && s->projected_starter != 0;
}
bool LateMark(const PLAYERDATA* p) {
  const PLAYER_GAME_STATE* s = StateOf(p);
  return s && s->late_game_mark != 0;
}
int32_t Level(const PLAYERDATA* p) {
  const PLAYER_GAME_STATE* s = StateOf(p);
  return s ? s->form_level : 2;
}
bool FoulTrouble(const PLAYERDATA* p) { return GameType_IsOverPeriodLimit(StateOf(p)) != 0; }
bool SecondHalfOrOvertime(int32_t kind) { return kind == 3 || kind >= 5; }
int32_t RoundHalfAway(float x) { return static_cast<int32_t>(std::round(x)); }

}  // namespace substitution_triggers_local

namespace STL = substitution_triggers_local;

void GameType_SetCoachTriggerServices(const COACH_TRIGGER_SERVICES* services) {
  STL::services = services ? *services : COACH_TRIGGER_SERVICES{};
}
const COACH_TRIGGER_SERVICES& GameType_GetCoachTriggerServices() { return STL::services; }

void GameType_ResetBlowoutFlags() { STL::blowout_flags[0] = STL::blowout_flags[1] = 0; }

int32_t GameType_IsOverPeriodLimit(const PLAYER_GAME_STATE* state) {
  if (!state) return 0;
  const RULES_STATE* rules = Rules_GetState();
  const int32_t word = static_cast<int32_t>(GameType_GetRuleWord(1));
  const int32_t row = word >= 2 && word <= 5 ? word - 2 : 4;
  const int32_t period = std::clamp(rules->period, 1, 4);
  const int32_t n = STL::kFoulLimits[row][period - 1];
  const float clock = Rules_GetGameClock();
  if (rules->period >= 4 && clock <= 240.0f) return 0;
  int32_t f = state->fouls;
  const TEAM_GAME_RECORD* team = state->actor ? state->actor->team : nullptr;
  if (rules->period >= 2 && clock <= 0.25f * rules->period_length && team && Rules_GetScoreMargin(team) <= -5) --f;
  return f >= n ? 1 : 0;
}

uint32_t GameType_GetFoulTroublePositions(const TEAM_GAME_RECORD* team) {
  uint32_t mask = 0;
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    const PLAYERDATA* p = Actor_GetPlayerRow(a);
    if (p && STL::FoulTrouble(p)) mask |= STL::kTroubleMask[std::clamp(GameType_GetPlayingPosition(p), 0, 4)];
  }
  return mask;
}

void GameType_GetGameSituation(const TEAM_GAME_RECORD* team, int32_t* blowout, int32_t* late_game) {
  const RULES_STATE* rules = Rules_GetState();
  const int32_t side = STL::SideOf(team);
  const float t = Rules_GetRegulationTimeLeft();
  int32_t threshold = STL::RoundHalfAway(TeamAI_EvalCurve3(&STL::kBlowout, t));
  if (side >= 0 && STL::blowout_flags[side]) threshold -= 5;
  const int32_t b = team && rules->period >= 3 && Rules_GetScoreMargin(team) >= threshold ? 1 : 0;
  const int32_t late = !b && rules->period >= 4 && t < STL::kLateGameShare * rules->period_length ? 1 : 0;
  if (side >= 0) STL::blowout_flags[side] = b;
  if (blowout) *blowout = b;
  if (late_game) *late_game = late;
}

int32_t GameType_IsCareerPlayerInMinStint(const PLAYERDATA* player) {
  if (!player || GameMode_GetLeagueMode() != 3 || player != GameMode_GetCareerPlayerInGame()) return 0;
  const int32_t may_rest = STL::services.GameMode_MayRestCareerPlayer ? STL::services.GameMode_MayRestCareerPlayer() : 1;
  if (!may_rest) return 1;
  const PLAYER_GAME_STATE* s = STL::StateOf(player);
  const float entered = s ? s->entry_time : 0.0f;
  const float stint = TeamAI_EvalCurve2(&STL::kCareerStint, Rules_GetState()->period_length);
  return Rules_GetElapsedGameTime() - entered < stint ? 1 : 0;
}

int32_t GameType_IsTooSoonForChange(const TeamCoachRecord* record, int32_t mode1) {
  if (!record) return 0;
  const TUNING_CURVE2* curve = mode1 ? &STL::kChangeIntervalMode1 : &STL::kChangeInterval;
  const float interval = TeamAI_EvalCurve2(curve, Rules_GetState()->period_length);
  return Rules_GetElapsedGameTime() - record->last_substitution_time < interval ? 1 : 0;
}

void GameType_RateBenchPlayers(LineupEntry* bench, int32_t count, float, int32_t period_start_kind, int32_t blowout,
                               int32_t late_game, uint32_t foul_trouble_mask, int32_t mode1) {
  for (int32_t i = 0; bench && i < count; ++i) {
    LineupEntry& e = bench[i];
    const bool s = STL::Starter(e.player);
    const bool m = STL::LateMark(e.player);
    if (STL::SecondHalfOrOvertime(period_start_kind)) {
      if (s) {
        e.energy += 0.1f;
        if (mode1) e.energy = std::max(e.energy, 1.0f);
        e.status = 0;
      } else {
        e.status = m ? 1 : 2;
      }
      continue;
    }
    const bool ok = !(mode1 && foul_trouble_mask == 0 && e.energy <= 0.55f);
    bool rule = false;
    if (s || m) {
      if (blowout) {
        e.status = 2;
      } else if (late_game) {
        if (m) {
          e.status = 0;
          if (mode1) e.energy = std::max(e.energy, 1.0f);
        } else {
          e.status = ok ? 1 : 2;
        }
      } else {
        rule = true;
      }
    } else if (late_game) {
      e.status = 2;
    } else {
      rule = true;
    }
    if (rule) e.status = STL::FoulTrouble(e.player) ? 2 : !ok ? 1 : 0;
  }
}

int32_t GameType_GetCourtPlayerStatus(LineupEntry* entry, float floor, const PLAYERDATA* protected_player,
                                      int32_t period_start_kind, int32_t changes_allowed, int32_t blowout,
                                      int32_t late_game, int32_t too_soon, int32_t mode1) {
  const PLAYERDATA* p = entry->player;
  const float e = entry->energy;
  const float limit = mode1 ? 0.6f : floor;
  const bool tired = e < limit;
  const bool big_minutes = mode1 && p && RosterRecord_ReadField(p, PLAYERDATA_MINUTES) >= 48;
  const bool high = STL::Level(p) > 2;
  const bool starter = STL::Starter(p);
  const bool mark = STL::LateMark(p);
  if (!p || !Actor_IsPlayerAvailable(p)) return COACH_STATUS_UNAVAILABLE;
  if (!changes_allowed || p == protected_player || (late_game && mark)) return COACH_STATUS_STAYS;
  if (STL::SecondHalfOrOvertime(period_start_kind))
    return starter || big_minutes ? COACH_STATUS_STAYS : COACH_STATUS_MAKE_WAY;
  const bool f = STL::FoulTrouble(p);
  if (GameType_IsCareerPlayerInMinStint(p) && !f) return COACH_STATUS_STAYS;
  if (late_game) return COACH_STATUS_LATE_GAME;
  if (blowout && (starter || mark)) return COACH_STATUS_BLOWOUT_REST;
  if (f) return COACH_STATUS_FOUL_TROUBLE;
  if (too_soon || big_minutes) return COACH_STATUS_STAYS;
  if (tired && !(high && starter && mode1 && e >= 0.3f)) return blowout ? COACH_STATUS_MAKE_WAY : COACH_STATUS_TIRED;
  if (!mode1 && !high && !starter) return COACH_STATUS_MAKE_WAY;
  const RULES_STATE* rules = Rules_GetState();
  if (rules->period_length <= 360.0f && rules->period == 3 && starter &&
      Rules_GetGameClock() < 0.8f * rules->period_length && !mode1 && e < 0.9f)
    return COACH_STATUS_TIRED;
  return COACH_STATUS_STAYS;
}

float GameType_GetSubstitutionThreshold(const TEAM_GAME_RECORD* team) {
  const int32_t side = STL::SideOf(team);
  if (side < 0) return 0.0f;
  const GAMEMODE_TEAM_SETTINGS settings = GameMode_GetTeamSettings(side);
  if (settings.energy_mode == 1) return 0.6f;
  return TeamAI_EvalCurve3(&STL::kCourtFloor, static_cast<float>(settings.percentage) / 100.0f);
}

int32_t GameType_RateCourtPlayers(LineupEntry* court, int32_t count, float setting, int32_t period_start_kind,
                                  int32_t changes_allowed, int32_t too_soon, int32_t blowout, int32_t late_game,
                                  int32_t mode1) {
  float floor = TeamAI_EvalCurve3(&STL::kCourtFloor, setting);
  if (GameType_GetCurrentStateId() == STL::kInjuryOver) floor = std::min(floor + 0.02f, 1.0f);
  const RULES_STATE* rules = Rules_GetState();
  const PLAYERDATA* shooter =
      rules->restart_count_left > 0 && rules->restart_actor ? Actor_GetPlayerRow(rules->restart_actor) : nullptr;
  int32_t moving = 0;
  for (int32_t i = 0; court && i < count; ++i) {
    court[i].status = GameType_GetCourtPlayerStatus(&court[i], floor, shooter, period_start_kind, changes_allowed,
                                                    blowout, late_game, too_soon, mode1);
    if (court[i].status != COACH_STATUS_STAYS) ++moving;
  }
  return moving;
}

int32_t GameType_CheckRestTimeout(const TEAM_GAME_RECORD* team) {
  const int32_t side = STL::SideOf(team);
  if (side < 0 || !team->control) return 0;
  TeamCoachRecord* record = team->control;
  const GAMEMODE_TEAM_SETTINGS settings = GameMode_GetTeamSettings(side);
  const float s = static_cast<float>(settings.percentage) * 0.01f;
  const int32_t mode1 = settings.energy_mode == 1 ? 1 : 0;
  int32_t blowout = 0, late = 0;
  GameType_GetGameSituation(team, &blowout, &late);
  if (blowout) return 0;
  if (late) {
    for (GAME_ACTOR* a = team->first_bench; a; a = Actor_GetNextTeammate(a)) {
      const PLAYERDATA* p = Actor_GetPlayerRow(a);
      if (p && Actor_IsPlayerAvailable(p) && STL::LateMark(p)) return 3;
    }
    return 0;
  }
  if (GameType_IsTooSoonForChange(record, mode1)) return 0;
  const float e = TeamAI_EvalCurve3(&STL::kRestEnergy, s);
  const TEAM_GAME_RECORD* running = nullptr;
  int32_t points = 0, opponent_points = 0;
  float start = 0.0f;
  Rules_GetBestRunOfMatch(&running, &points, &opponent_points, &start);
  const float elapsed = Rules_GetElapsedGameTime();
  const float v = elapsed - start;
  const float r = std::clamp(6.0f + (v - 60.0f) * 2.0f / 30.0f, 6.0f, 8.0f);
  if (points > 0 && running == team && points - opponent_points >= STL::RoundHalfAway(r)) return 0;
  const RULES_STATE* rules = Rules_GetState();
  if (elapsed - record->last_rest_timeout_time < 0.7f * rules->period_length) return 0;
  const float limit = mode1 ? e + 0.3f : e;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    const PLAYER_GAME_STATE* st = STL::StateOf(Actor_GetPlayerRow(a));
    if (!st) continue;
    if (st->energy < limit) {
      record->last_rest_timeout_time = elapsed;
      return 1;
    }
    // The state keeps one energy value: it is the secondary energy too.
    if (mode1 && st->energy < 0.1f) {
      record->last_rest_timeout_time = elapsed;
      return 2;
    }
  }
  return 0;
}
