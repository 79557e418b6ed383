#include "gameplay/gametype/game_type_rules.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/team_game_record.h"

namespace game_type_rules_local {
uint32_t rules[GAMETYPE_RULE_WORDS] = {};
int32_t ring[2] = {};  // current, previous
float state_start = 0.0f;  // gameplay time the current state was set
float live_start = -3.4028235e38f;  // gameplay time live play was last entered
int32_t state_serial = 0;  // one more at every set
int32_t started = 0;
int32_t user_side_words[2] = {};
float rumble_pulse_time = 0.0f;
int32_t rumble_pulse_phase = 0;
int32_t SideGate() { return 0; }
}  // namespace game_type_rules_local

namespace GTR = game_type_rules_local;

const uint32_t* GameType_GetRules() { return GTR::rules; }
void GameType_SetRuleWord(int32_t word, uint32_t value) {
  if (word >= 0 && word < GAMETYPE_RULE_WORDS) GTR::rules[word] = value;
}
int32_t GameType_TestRuleBit(int32_t word, int32_t bit) {
  if (word < 0 || word >= GAMETYPE_RULE_WORDS || bit < 0 || bit > 31) return 0;
  return (GTR::rules[word] >> bit) & 1u;
}

void GameType_SetState(int32_t state) {
  if (state == GAMETYPE_STATE_LIVE && GTR::ring[0] != GAMETYPE_STATE_LIVE) GTR::live_start = GameTimer_GetRootSeconds();
  GTR::ring[1] = GTR::ring[0];
  GTR::ring[0] = state;
  GTR::state_start = GameTimer_GetRootSeconds();
  ++GTR::state_serial;
}
float GameType_GetLiveStartTime() { return GTR::live_start; }
int32_t GameType_GetStateSerial() { return GTR::state_serial; }
float GameType_GetStateTime() { return GameTimer_GetRootSeconds() - GTR::state_start; }
int32_t GameType_GetCurrentStateId() { return GTR::ring[0]; }
int32_t GameType_GetPreviousStateId() { return GTR::ring[1]; }
void GameType_ResetStates() {
  GTR::ring[0] = GTR::ring[1] = 0;
  GTR::state_start = GameTimer_GetRootSeconds();
  GTR::live_start = -3.4028235e38f;
  GTR::started = 0;
}
int32_t GameType_IsStarted() { return GTR::started; }
void GameType_SetStarted(int32_t started) { GTR::started = started ? 1 : 0; }

int32_t GameType_BuildMatchupOrder(GAME_ACTOR* out[5], const TEAM_GAME_RECORD*, const TEAM_GAME_RECORD* other) {
  int32_t n = 0;
  for (GAME_ACTOR* a = other ? other->first_player : nullptr; a && n < 5; a = Actor_GetNextTeammate(a)) out[n++] = a;
  return n;
}

void GameType_ResetRumblePulse() {
  GTR::rumble_pulse_time = 0.0f;
  GTR::rumble_pulse_phase = 0;
}

void GameType_MarkUserSides() {
  for (int32_t side = 0; side < 2; ++side) GTR::user_side_words[side] = GTR::SideGate();
}
void GameType_RefreshUserSides() { GameType_MarkUserSides(); }
int32_t GameType_GetUserSideWord(int32_t side) { return side == 0 || side == 1 ? GTR::user_side_words[side] : 0; }
