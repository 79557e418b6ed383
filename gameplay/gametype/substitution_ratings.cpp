/*
 * Stands in for the coach's substitution rules with neutral answers: zero for the masks, positions
 * and modes, and a keep verdict for the court candidates. The recent-substitution test is the one
 * that calculates something, from the rules state and the coach record.
 */
#include "gameplay/gametype/substitution_ratings.h"

#include "gameplay/actors/team_coach_record.h"
#include "gameplay/rules/rules_elapsed.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/team_ai_geometry.h"

uint32_t GameType_GetPositionCoverMask(const TEAM_GAME_RECORD*) { return 0; }

int32_t GameType_GetLineupPosition(const PLAYERDATA*) { return 0; }

void GameType_GetEndGameMode(const TEAM_GAME_RECORD*, int32_t* blowout, int32_t* crunch_time) {
  if (blowout) *blowout = 0;
  if (crunch_time) *crunch_time = 0;
}

void GameType_RateBenchPlayers(SUBSTITUTION_CANDIDATE*, int32_t, float, int32_t, int32_t, int32_t, uint32_t, int32_t) {}

int32_t GameType_RateCourtPlayers(int32_t, SUBSTITUTION_CANDIDATE* court, int32_t count, float, int32_t, int32_t,
                                  int32_t, int32_t, int32_t) {
  // Every verdict is set to keep, which agrees with the returned 0 replacements; a null court
  // skips the loop.
  for (int32_t i = 0; court && i < count; ++i) court[i].verdict = GAMETYPE_VERDICT_KEEP;
  return 0;
}

void GameType_PickSubstitutes(SUBSTITUTION_CANDIDATE**, SUBSTITUTION_CANDIDATE*, int32_t, SUBSTITUTION_CANDIDATE*,
                              int32_t, int32_t, float, int32_t, int32_t) {}

void GameType_ArrangeLineup(SUBSTITUTION_CANDIDATE**) {}

int32_t GameType_WasSubstitutedRecently(const TeamCoachRecord* record, int32_t energy_mode) {
  if (!record) return 0;
  const TUNING_CURVE2 curve = energy_mode ? TUNING_CURVE2{300.0f, 720.0f, 60.0f, 150.0f}
                                          : TUNING_CURVE2{300.0f, 720.0f, 90.0f, 168.0f};
  const float limit = TeamAI_EvalCurve2(&curve, Rules_GetState()->period_length);
  // The comparison is strict. With a 720 s period in energy mode the limit is 150 s: 149 s gives
  // 1, 150 s gives 0.
  return Rules_GetElapsedGameTime() - record->last_substitution_time < limit ? 1 : 0;
}
