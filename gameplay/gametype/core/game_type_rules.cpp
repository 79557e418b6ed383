#include "gameplay/gametype/core/game_type_rules.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/team_game_record.h"

namespace game_type_rules_local {
constexpr GameTypeRules kDefaults = {{0xFDFFFFFFu, 6u, 0x58u, 2u, 5u, 0u, 2u, 0u}};
float live_start = -3.4028235e38f;  // gameplay time live play was last entered
int32_t state_serial = 0;           // one more at every set
int32_t user_side_words[2] = {};
int32_t SideGate() { return 0; }
bool ValidWord(int32_t word) { return word >= 0 && word < GAMETYPE_RULE_WORDS; }
}  // namespace game_type_rules_local

namespace GTR = game_type_rules_local;

void GameType_InitRules(GameTypeRules* rules) {
  if (rules) *rules = GTR::kDefaults;
}
void GameType_InitSettingsRules(uint32_t words[2]) {
  if (!words) return;
  words[0] = GTR::kDefaults.words[0];
  words[1] = GTR::kDefaults.words[1];
}

const uint32_t* GameType_GetRules() {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  return type ? type->rules.words : nullptr;
}
const uint32_t* GameType_GetMenuRules() {
  const uint32_t* rules = GameType_GetRules();
  return rules ? rules + 7 : nullptr;
}
uint32_t GameType_GetRuleWord(int32_t word) {
  const uint32_t* rules = GameType_GetRules();
  return rules && GTR::ValidWord(word) ? rules[word] : 0u;
}
void GameType_SetRuleWord(int32_t word, uint32_t value) {
  GAMETYPE_BASE* type = GameType_GetCurrent();
  if (type && GTR::ValidWord(word)) type->rules.words[word] = value;
}
int32_t GameType_TestRuleBit(int32_t word, int32_t bit) {
  return static_cast<int32_t>((GameType_GetRuleWord(word) >> (static_cast<uint32_t>(bit) & 31u)) & 1u);
}
int32_t GameType_TestNextRuleBit(int32_t word, int32_t bit) { return GameType_TestRuleBit(word + 1, bit); }
void GameType_SetRuleBit(int32_t word, int32_t bit, int32_t on) {
  const uint32_t mask = 1u << (static_cast<uint32_t>(bit) & 31u);
  const uint32_t value = GameType_GetRuleWord(word);
  GameType_SetRuleWord(word, on ? value | mask : value & ~mask);
}

void GameType_SetState(int32_t state) {
  GAMETYPE_BASE* type = GameType_GetCurrent();
  if (!type) return;
  const int32_t from = type->states[type->current].id;
  type->OnStateChange(state, from);
  if (state == GAME_STATE_LIVE && from != GAME_STATE_LIVE) GTR::live_start = GameTimer_GetRootSeconds();
  type->states[type->current].leave_stamp = GameTimer_GetStepCount();
  type->previous = type->current;
  type->current ^= 1;
  type->states[type->current] = GAMETYPE_STATE_ENTRY{state, 0.0f, 0};
  ++GTR::state_serial;
}
float GameType_GetLiveStartTime() { return GTR::live_start; }
int32_t GameType_GetStateSerial() { return GTR::state_serial; }
const GAMETYPE_STATE_ENTRY* GameType_GetCurrentStateEntry() {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  return type ? &type->states[type->current] : nullptr;
}
const GAMETYPE_STATE_ENTRY* GameType_GetPreviousStateEntry() {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  return type ? &type->states[type->previous] : nullptr;
}
float GameType_GetStateTime() {
  const GAMETYPE_STATE_ENTRY* e = GameType_GetCurrentStateEntry();
  return e ? e->seconds : 0.0f;
}
int32_t GameType_GetCurrentStateId() {
  const GAMETYPE_STATE_ENTRY* e = GameType_GetCurrentStateEntry();
  return e ? e->id : 0;
}
int32_t GameType_GetPreviousStateId() {
  const GAMETYPE_STATE_ENTRY* e = GameType_GetPreviousStateEntry();
  return e ? e->id : 0;
}
void GameType_ResetStates() {
  if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->GAMETYPE_BASE::Reset();
  GTR::live_start = -3.4028235e38f;
  ++GTR::state_serial;  // the first state is a new entry
}

void GameType_MarkUserSides() {
  for (int32_t side = 0; side < 2; ++side) GTR::user_side_words[side] = GTR::SideGate();
}
void GameType_RefreshUserSides() { GameType_MarkUserSides(); }
int32_t GameType_GetUserSideWord(int32_t side) { return side == 0 || side == 1 ? GTR::user_side_words[side] : 0; }
