/*
 * Drives everything around the rule evaluator that depends on time or on the match lifecycle. Each
 * update moves the timers, queued events and display cues forward before the rules clock, then
 * settles the gameplay and fade holds. Rules reach the same file-level state from the other side,
 * through natives installed in the registry tables and through the timer rows. Match start puts
 * that state in order and match end undoes what start switched off, so the two belong in pairs, as
 * do entering and leaving the legends rules.
 */
#include "script/bind/rule_layer.h"

#include "camera/core/camera_bell.h"
#include "engine/math/random.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "script/bind/court_zones.h"
#include "script/bind/layer_natives.h"
#include "script/bind/pregame_flags.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/director/career_database.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_instances.h"
#include "script/runtime/rule_slots.h"
#include "script/runtime/script_registry.h"

namespace rule_layer_local {

constexpr int32_t kFadeState = 12;
constexpr int32_t kLadderBattle = 3;
constexpr float kHoldLimit = 20.0f;
constexpr float kLadderHoldLimit = 60.0f;
constexpr int32_t kLegendsPlayType = 6;
constexpr int32_t kStreetPlayType = 3;
constexpr int32_t kTopicGlobal = 26;
constexpr int32_t kToneGlobal = 27;

float g_timers[SCRIPTBIND_TIMER_COUNT] = {};
int32_t g_hold = 0;
float g_hold_time = 0.0f;
int32_t g_fade_hold = 0;

// Elapsed counts up since the last content change; countdown runs down to the channel's event, or
// holds the disarmed value when none is due.
struct CUE_CHANNEL {
  float elapsed;
  float countdown;
};
int32_t g_cues_enabled = 0;
int32_t g_last_cue = 0;
CUE_CHANNEL g_cues[SCRIPTBIND_CUE_CHANNELS] = {};

// 1 from entering the legends rules until leaving them; only then does g_saved_active mean
// anything.
int32_t g_saved = 0;
int32_t g_saved_active[RULE_DATABASE_SLOTS] = {};

// The services are function pointers that may be null, so each use tests the pointer first;
// InMatch and Suspended take a missing one as no.
const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }
bool InMatch() { return S().active_match && S().active_match(); }
bool Suspended() { return S().Main_IsMatchSuspended && S().Main_IsMatchSuspended(); }

// Countdowns become disarmed rather than 0, because a channel at 0 would fire on the next running
// update.
void ClearCues() {
  g_cues_enabled = 0;
  g_last_cue = 0;
  for (CUE_CHANNEL& c : g_cues) c = {0.0f, SCRIPTBIND_CUE_DISARMED};
}

// Leaves rules alone outside play type 3. Within it they stay on for option 1, and for option 6
// only if the flag is set: match start passes true, the layer reset false. It never switches rules
// back on; ScriptBind_EndMatchRules does.
void EvaluationOffForStreet(bool option_six_too) {
  if (GameMode_GetPlayType() != kStreetPlayType) return;
  const int32_t option = GameMode_GetPlayTypeOption();
  if (option != 1 && !(option_six_too && option == 6)) Script_SetRulesEnabled(0);
}

// A row takes a getter without arguments, so the timer's index is fixed at compile time. The
// channel natives below fix their channel the same way.
template <int32_t K>
float Timer() {
  return g_timers[K];
}
constexpr SCRIPT_FIELD_ROW kTimerRows[] = {
    Script_RealRow(0, &Timer<0>),  Script_RealRow(0, &Timer<1>),  Script_RealRow(0, &Timer<2>),
    Script_RealRow(0, &Timer<3>),  Script_RealRow(0, &Timer<4>),  Script_RealRow(0, &Timer<5>),
    Script_RealRow(0, &Timer<6>),  Script_RealRow(0, &Timer<7>),  Script_RealRow(0, &Timer<8>),
    Script_RealRow(0, &Timer<9>),  Script_RealRow(0, &Timer<10>), Script_RealRow(0, &Timer<11>),
    Script_RealRow(0, &Timer<12>), Script_RealRow(0, &Timer<13>), Script_RealRow(0, &Timer<14>),
    Script_RealRow(0, &Timer<15>), Script_RealRow(0, &Timer<16>), Script_RealRow(0, &Timer<17>),
    Script_RealRow(0, &Timer<19>), Script_RealRow(0, &Timer<20>), Script_RealRow(0, &Timer<18>),
    SCRIPT_FIELD_ROW{},
};

template <int32_t C>
void SetContent(uint8_t content) {
  ScriptBind_SetDisplayContent(C, content);
}
template <int32_t C>
void Arm(float mean, float deviation) {
  ScriptBind_ArmDisplayCue(C, mean, deviation);
}

// The cast drops the signature, so a native must be called with its real parameter types; changing
// a native's parameters means changing its callers' view of it too.
template <class F>
SCRIPT_NATIVE_FN N(F f) {
  return reinterpret_cast<SCRIPT_NATIVE_FN>(f);
}

}  // namespace rule_layer_local

namespace RLL = rule_layer_local;

int32_t ScriptBind_UpdateRules(float dt) {
  for (float& t : RLL::g_timers) t += dt;
  // With neither a match nor a ready career database, events stay queued for a later update.
  if (ScriptBind_GetQueuedEventCount() > 0 && (RLL::InMatch() || Script_IsCareerDatabaseReady()))
    ScriptBind_FlushEventQueue();
  ScriptBind_UpdateDisplayCues(dt);
  Script_UpdateRules(dt);
  if (RLL::g_hold) {
    // A suspended match stops the hold's clock, not the hold. Exactly 20.0 still holds; the first
    // update above it releases, and the time stays readable until the next hold begins.
    if (!RLL::Suspended()) RLL::g_hold_time += dt;
    const float limit = GameType_GetCurrentKind() == RLL::kLadderBattle ? RLL::kLadderHoldLimit : RLL::kHoldLimit;
    if (RLL::g_hold_time > limit) RLL::g_hold = 0;
  }
  if (!GameType_IsStarted()) {
    RLL::g_fade_hold = 0;
    return 0;
  }
  const int32_t state = Rules_GetGameState();
  if (state == RLL::kFadeState && RLL::S().Main_IsScreenFadeActive && RLL::S().Main_IsScreenFadeActive()) {
    RLL::g_fade_hold = 1;
    return 1;
  }
  // When the fade ends while the state is still 12, the hold stays set although the call returns
  // 0; it clears only once the state changes or the game type is no longer started.
  if (state != RLL::kFadeState) RLL::g_fade_hold = 0;
  return 0;
}

void ScriptBind_ResetRuleLayer() {
  RLL::EvaluationOffForStreet(false);
  ScriptBind_DiscardEventQueue();
  ScriptBind_ClearStarCommentary();
  RLL::g_hold = 0;
  RLL::g_hold_time = 0.0f;
  RLL::g_fade_hold = 0;
  ScriptBind_ResetLayerFlags();
}

void ScriptBind_StartMatchRules() {
  if (GameMode_GetPlayType() == RLL::kLegendsPlayType) ScriptBind_EnterLegendsRules();
  RLL::EvaluationOffForStreet(true);
  ScriptBind_ResetScriptTimers();
  ScriptBind_ResetDisplayCues();
  ScriptBind_InitCourtZones();
  ScriptBind_DiscardEventQueue();
  RLL::g_hold = 0;
  RLL::g_hold_time = 0.0f;
  RLL::g_fade_hold = 0;
  ScriptBind_ResetMatchFlags();
  ScriptBind_ClearPregameFlags();
  if (RLL::S().Main_IsStartingMatch && RLL::S().Main_IsStartingMatch()) {
    // Both draws go into locals so that their order is fixed, and as unsigned values they can't
    // give a negative remainder. Draws of 40 and 7 give 40 % 19 = 2 for global 26 and 7 & 3 = 3
    // for global 27.
    RANDOM_GENERATOR& g = Util_GetRandomGenerator();
    const uint32_t first = static_cast<uint32_t>(g.Next());
    const uint32_t second = static_cast<uint32_t>(g.Next());
    Script_SetGlobalNumber(RLL::kTopicGlobal, static_cast<int32_t>(first % 19u));
    Script_SetGlobalNumber(RLL::kToneGlobal, static_cast<int32_t>(second & 3u));
  }
}

void ScriptBind_EndMatchRules() {
  ScriptBind_DiscardEventQueue();
  ScriptBind_ClearDisplayCues();
  // Undoes the switch-off that street play may have made, so the next match or scene does not
  // inherit it.
  Script_SetRulesEnabled(1);
  Script_StopAllRuleInstances();
  // The saved slots come back only if the play type is still the one the match started with.
  if (GameMode_GetPlayType() == RLL::kLegendsPlayType) ScriptBind_LeaveLegendsRules();
}

void ScriptBind_EnterLegendsRules() {
  // A second entry must not save again, or the legends-only state would replace the real one.
  if (RLL::g_saved) return;
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) {
    // Only a slot that is both enabled and filled counts as active, so an enabled but empty slot
    // comes back disabled.
    RLL::g_saved_active[i] = Script_IsDatabaseSlotEnabled(i) && Script_GetDatabaseInSlot(i) ? 1 : 0;
    Script_DisableDatabaseSlot(i);
  }
  const int32_t legends = Script_GetDatabaseSlotIndex(Script_FindDatabaseByKey(SCRIPTBIND_LEGENDS_KEY));
  // With no slot found for the legends database, every slot stays disabled until leaving.
  if (legends >= 0) Script_EnableDatabaseSlot(legends);
  RLL::g_saved = 1;
}

void ScriptBind_LeaveLegendsRules() {
  if (!RLL::g_saved) return;
  const int32_t legends = Script_GetDatabaseSlotIndex(Script_FindDatabaseByKey(SCRIPTBIND_LEGENDS_KEY));
  // Must come before the loop: if the legends slot was active beforehand, the loop enables it
  // again.
  if (legends >= 0) Script_DisableDatabaseSlot(legends);
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) {
    if (RLL::g_saved_active[i]) Script_EnableDatabaseSlot(i);
    else Script_DisableDatabaseSlot(i);
    RLL::g_saved_active[i] = 0;
  }
  RLL::g_saved = 0;
}

void ScriptBind_ResetScriptTimers() {
  // A timer holds the time since its last reset, so the large value reads as long ago, where 0
  // would read as just now.
  for (float& t : RLL::g_timers) t = SCRIPTBIND_TIMER_RESET;
}
void ScriptBind_ResetScriptTimer(uint8_t index) {
  if (index < SCRIPTBIND_TIMER_COUNT) RLL::g_timers[index] = 0.0f;
}
float ScriptBind_GetScriptTimer(int32_t index) {
  return index >= 0 && index < SCRIPTBIND_TIMER_COUNT ? RLL::g_timers[index] : 0.0f;
}

// Beginning again during a hold restarts the time limit.
void ScriptBind_BeginGameplayHold() {
  RLL::g_hold = 1;
  RLL::g_hold_time = 0.0f;
}
void ScriptBind_EndGameplayHold() { RLL::g_hold = 0; }
int32_t ScriptBind_IsGameplayFree() { return RLL::g_hold ? 0 : 1; }
float ScriptBind_GetGameplayHoldTime() { return RLL::g_hold_time; }
int32_t ScriptBind_IsFadeHeld() { return RLL::g_fade_hold; }

void ScriptBind_ResetDisplayCues() {
  RLL::ClearCues();
  // Bit 2 of the loading flags keeps the cues off; a missing service counts as no flags.
  const auto enable = [] {
    const int32_t loading = RLL::S().loading_flags ? RLL::S().loading_flags() : 0;
    if (!(loading & 2)) RLL::g_cues_enabled = 1;
  };
  switch (GameMode_GetPlayType()) {
    case 0: case 1: case 2: case 7: case 8: enable(); break;
    case 6:
      // Calls the service directly because ScriptBind_SetDisplayContent does nothing while cues
      // are disabled, as they are at this point.
      if (RLL::S().Arena_ShowDisplayContent) RLL::S().Arena_ShowDisplayContent(2, 1);
      enable();
      break;
    default: break;
  }
}

void ScriptBind_ClearDisplayCues() { RLL::ClearCues(); }

void ScriptBind_UpdateDisplayCues(float dt) {
  if (!RLL::g_cues_enabled || !RLL::InMatch() || RLL::Suspended()) return;
  for (int32_t c = 0; c < SCRIPTBIND_CUE_CHANNELS; ++c) {
    RLL::CUE_CHANNEL& ch = RLL::g_cues[c];
    ch.elapsed += dt;
    if (ch.countdown == SCRIPTBIND_CUE_DISARMED) continue;  // an unarmed channel never ends
    ch.countdown -= dt;
    if (ch.countdown > 0.0f) continue;
    // The channel is noted and disarmed before the event is raised, so a handler can read which
    // one fired, and a countdown it arms is not overwritten. If two channels end in one update,
    // the higher one remains as the last cue.
    RLL::g_last_cue = c;
    ch.countdown = SCRIPTBIND_CUE_DISARMED;
    ScriptBind_RaiseGameEvent(static_cast<int32_t>(DIRECTOR_EVENT_STADIUM_LED));
  }
}

void ScriptBind_SetDisplayContent(int32_t channel, uint8_t content) {
  if (!RLL::g_cues_enabled || channel < 0 || channel >= SCRIPTBIND_CUE_CHANNELS) return;
  const int32_t now = RLL::S().Arena_GetDisplayContent ? RLL::S().Arena_GetDisplayContent(channel) : 0;
  // Showing the same content again leaves elapsed time and countdown running. Without the getter
  // the current content counts as 0, so a request for 0 does nothing.
  if (now == content) return;
  if (RLL::S().Arena_ShowDisplayContent) RLL::S().Arena_ShowDisplayContent(channel, content);
  RLL::g_cues[channel] = {0.0f, SCRIPTBIND_CUE_DISARMED};
}

void ScriptBind_ArmDisplayCue(int32_t channel, float mean, float deviation) {
  if (channel < 0 || channel >= SCRIPTBIND_CUE_CHANNELS) return;
  // Replaces any running countdown. A draw at or below 0 fires on the next running update; while
  // cues are disabled the countdown stands still.
  RLL::g_cues[channel].countdown = Camera_RandomBellFrom(Util_GetRandomGenerator(), mean, deviation);
}

int32_t ScriptBind_GetLastDisplayCue() { return RLL::g_last_cue; }
float ScriptBind_GetDisplayCueElapsed(int32_t channel) {
  return channel >= 0 && channel < SCRIPTBIND_CUE_CHANNELS ? RLL::g_cues[channel].elapsed : 0.0f;
}
float ScriptBind_GetDisplayCueCountdown(int32_t channel) {
  return channel >= 0 && channel < SCRIPTBIND_CUE_CHANNELS ? RLL::g_cues[channel].countdown : SCRIPTBIND_CUE_DISARMED;
}
int32_t ScriptBind_AreDisplayCuesEnabled() { return RLL::g_cues_enabled; }

const SCRIPT_FIELD_ROW* ScriptBind_GetTimerRows(int32_t* count) {
  // Leaves out the empty row that ends the table.
  if (count) *count = SCRIPTBIND_TIMER_COUNT;
  return RLL::kTimerRows;
}

void ScriptBind_InstallLayerNatives() {
  using RLL::N;
  for (int32_t v1 = 0; v1 < 2; ++v1) {
    Script_SetNativeRow(v1, 24, N(&ScriptBind_BeginGameplayHold), nullptr);
    Script_SetNativeRow(v1, 25, N(&ScriptBind_EndGameplayHold), nullptr);
  }
  // The two tables number the same native differently, so a native added or moved needs its row
  // checked in each.
  Script_SetNativeRow(1, 35, N(&ScriptBind_ResetScriptTimer), nullptr);
  Script_SetNativeRow(0, 36, N(&ScriptBind_ResetScriptTimer), nullptr);
  // Registry A has no natives of channel 2.
  Script_SetNativeRow(1, 1448, N(&RLL::SetContent<0>), nullptr);
  Script_SetNativeRow(1, 1449, N(&RLL::Arm<0>), nullptr);
  Script_SetNativeRow(1, 1450, N(&RLL::SetContent<1>), nullptr);
  Script_SetNativeRow(1, 1451, N(&RLL::Arm<1>), nullptr);
  Script_SetNativeRow(1, 1452, N(&RLL::SetContent<3>), nullptr);
  Script_SetNativeRow(1, 1453, N(&RLL::Arm<3>), nullptr);
  // Here the channels come in the order 0, 2, 1, 3, each with its content row followed by its
  // arming row.
  Script_SetNativeRow(0, 1451, N(&RLL::SetContent<0>), nullptr);
  Script_SetNativeRow(0, 1452, N(&RLL::Arm<0>), nullptr);
  Script_SetNativeRow(0, 1453, N(&RLL::SetContent<2>), nullptr);
  Script_SetNativeRow(0, 1454, N(&RLL::Arm<2>), nullptr);
  Script_SetNativeRow(0, 1455, N(&RLL::SetContent<1>), nullptr);
  Script_SetNativeRow(0, 1456, N(&RLL::Arm<1>), nullptr);
  Script_SetNativeRow(0, 1457, N(&RLL::SetContent<3>), nullptr);
  Script_SetNativeRow(0, 1458, N(&RLL::Arm<3>), nullptr);
}
