/*
 * Provides the script natives that hide and show actors and balls, place the ball, wait for an
 * event and record presentation choices, and enters them in the two native tables. Most natives
 * either act on the engine at once or store a value in a namespace variable that a getter hands to
 * the rest of the game. Waits answer running or done and are polled through a resume function.
 * ScriptBind_ResetMatchFlags clears part of the stored values and ScriptBind_ResetLayerFlags
 * clears the rest too, so a new variable has to be placed in the right one.
 */
#include "script/bind/layer_natives.h"

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "script/bind/studio_segments.h"
#include "script/bind/career_hints.h"
#include "script/bind/stage_natives.h"
#include "script/bind/chatter_natives.h"
#include "script/bind/intro_topics.h"
#include "script/bind/rule_layer.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_instances.h"

namespace layer_natives_local {

constexpr uint32_t kHiddenBit = 1u << 0;
constexpr uint32_t kBallHiddenBit = 1u << 12;
constexpr int32_t kPickCapacity = 10;
constexpr float kConfirmWait = 10.0f;
constexpr int32_t kControllerSlots = 10;
constexpr int32_t kHomeSubject = 1260;
constexpr int32_t kAwaySubject = 1261;

int32_t ready_a = 0, ready_b = 0, backdown = 0;
uint16_t choice_a = 0, choice_b = 0;
// -1 means no overlay is chosen. The script setter takes a byte and so can't produce it; only the
// clear and the match reset do.
int32_t chosen_overlay = -1, chosen_flag = 0;
// Index 0 is the home side and 1 the away side. Only modes 1 to 4 lead to a lookup in
// ScriptBind_FindTeamGame, so the reset value 0 turns it off.
int32_t lookup_modes[2] = {};
uint16_t picks[kPickCapacity] = {};
int32_t pick_count = 0;
uint16_t picked = 0;
int32_t counters[2] = {};
int32_t presentation_mode = 0;
float confirm_countdown = 0.0f;

const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }

// Changes just the hidden bit and leaves the actor's other flags alone. Balls keep theirs in a
// different bit, so the two masks can't be exchanged.
void MarkKind(int32_t kind, bool hide) {
  for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a))
    a->flags = hide ? a->flags | kHiddenBit : a->flags & ~kHiddenBit;
}
void MarkBall(GAME_BALL* b, bool hide) {
  if (b) b->flags = hide ? b->flags | kBallHiddenBit : b->flags & ~kBallHiddenBit;
}
void PlayersHidden(int32_t hidden) {
  if (S().Actor_SetPlayersHidden) S().Actor_SetPlayersHidden(hidden);
}
// Only showing asks this. In play types 4 and 5 a bench that was hidden stays hidden through
// ScriptBind_ShowBench and ScriptBind_ShowAll.
bool BenchExempt() {
  const int32_t t = GameMode_GetPlayType();
  return t == 4 || t == 5;
}

// The ball must not be null; both callers test it. A held ball is released before it is moved,
// except in local variant 2, where the holder keeps it.
void PlaceCurrentBall(GAME_BALL* ball, float x, float y, float z, bool stop) {
  if (!GameMode_IsLocalVariant2() && ball->holder) Ball_ReleaseFromHolder(ball, 7);
  // The lowest height grows with the ball's scale. At scale 1 a requested y of 0 becomes 11.811
  // and the state becomes 2; a y at or above the limit is used as given and leaves the state
  // alone.
  const float floor = 11.811f * Ball_GetScale();
  if (floor > y) {
    y = floor;
    ball->state = 2;
  }
  ball->position[0] = x;
  ball->position[1] = y;
  ball->position[2] = z;
  ball->position[3] = 1.0f;
  // The model position is the same point at a hundredth of the size, so y 11.811 gives 0.11811.
  // Both copies must be written together or the model and the ball would part.
  ball->model_position[0] = x * 0.01f;
  ball->model_position[1] = y * 0.01f;
  ball->model_position[2] = z * 0.01f;
  ball->model_position[3] = 1.0f;
  if (stop) Ball_StopMotion(ball);
}

// Erases the signature so that natives with different arguments fit in one table. Nothing checks
// the arguments afterwards: whoever calls the pointer must turn it back into the real type, so a
// changed parameter list has to agree with what scripts pass.
template <class F>
SCRIPT_NATIVE_FN N(F f) {
  return reinterpret_cast<SCRIPT_NATIVE_FN>(f);
}

}  // namespace layer_natives_local

namespace LNL = layer_natives_local;

// The pick values themselves needn't be cleared, since a count of 0 makes them unreachable.
// Behaviour choices, lookup modes, possession counters, presentation mode and the confirm
// countdown survive this reset.
void ScriptBind_ResetMatchFlags() {
  LNL::ready_a = LNL::ready_b = LNL::backdown = 0;
  LNL::pick_count = 0;
  LNL::picked = 0;
  LNL::chosen_overlay = -1;
  LNL::chosen_flag = 0;
}

void ScriptBind_ResetLayerFlags() {
  ScriptBind_ResetMatchFlags();
  LNL::choice_a = LNL::choice_b = 0;
  // Has to follow the match reset, which sets the overlay to -1; after a full reset it is 0.
  LNL::chosen_overlay = 0;
  LNL::lookup_modes[0] = LNL::lookup_modes[1] = 0;
  LNL::counters[0] = LNL::counters[1] = 0;
  LNL::presentation_mode = 0;
  LNL::confirm_countdown = 0.0f;
}

void ScriptBind_SetPresentationReadyA() { LNL::ready_a = 1; }
void ScriptBind_SetPresentationReadyB() { LNL::ready_b = 1; }
int32_t ScriptBind_IsPresentationReadyA() { return LNL::ready_a; }
int32_t ScriptBind_IsPresentationReadyB() { return LNL::ready_b; }
void ScriptBind_SetBackdownAnnounced(int32_t value) { LNL::backdown = value; }
int32_t ScriptBind_IsBackdownAnnounced() { return LNL::backdown; }
uint16_t ScriptBind_GetBehaviourChoiceA() { return LNL::choice_a; }
uint16_t ScriptBind_GetBehaviourChoiceB() { return LNL::choice_b; }
int32_t ScriptBind_GetChosenOverlay() { return LNL::chosen_overlay; }
int32_t ScriptBind_GetChosenOverlayFlag() { return LNL::chosen_flag; }
int32_t ScriptBind_GetSideLookupMode(int32_t side) { return side == 0 || side == 1 ? LNL::lookup_modes[side] : 0; }
int32_t ScriptBind_GetPresentationMode() { return LNL::presentation_mode; }
uint16_t ScriptBind_GetPickedValue() { return LNL::picked; }
int32_t ScriptBind_GetPickCount() { return LNL::pick_count; }

void ScriptBind_ResetPossessionCounters() { LNL::counters[0] = LNL::counters[1] = 0; }
void ScriptBind_CountPossessionEventA() { ++LNL::counters[0]; }
void ScriptBind_CountPossessionEventB() { ++LNL::counters[1]; }
// Only the sum of the two arguments matters: base 1 with index 0 reads the second counter, while
// base 1 with index 1 gives 2 and answers 0.
int32_t ScriptBind_GetPossessionCounter(int32_t base, int32_t index) {
  const int32_t n = base + index;
  return n == 0 || n == 1 ? LNL::counters[n] : 0;
}

// Game state 12 counts as idle whatever the channels do; in other states a single busy channel of
// the four is enough to answer no.
int32_t ScriptBind_IsPresentationIdle() {
  if (Rules_GetGameState() == 12) return 1;
  for (int32_t channel : {10, 4, 3, 11})
    if (Script_IsChannelBusy(channel)) return 0;
  return 1;
}

// The selector alone doesn't decide: the era word must be nonzero as well, and a missing service
// answers 0.
int32_t ScriptBind_IsEraTwoGame() {
  if (!LNL::S().rules_era_word || !LNL::S().rules_era_word()) return 0;
  return LNL::S().era_selector && LNL::S().era_selector() == 2 ? 1 : 0;
}

// The club is matched by address against the two teams of the current game, so a copy of a team
// record is not recognised. The opposing team is passed along to the lookup, and the side's mode
// comes from ScriptBind_SetSideLookupMode.
const SCHEDULE_GAME* ScriptBind_FindTeamGame(uint32_t date_key, const void* club) {
  const TEAMDATA* home = GameMode_GetHomeTeam();
  const TEAMDATA* away = GameMode_GetAwayTeam();
  if (!home || !away || !club || (club != home && club != away)) return nullptr;
  const int32_t side = club == home ? 0 : 1;
  const int32_t mode = LNL::lookup_modes[side];
  if (mode < 1 || mode > 4 || !LNL::S().find_team_game) return nullptr;
  return LNL::S().find_team_game(mode, date_key, club, side == 0 ? static_cast<const void*>(away) : home);
}

// A record node is itself the event, so it is returned as it is; only a null node falls back to
// the newest event.
const void* ScriptBind_GetRecordEvent(const void* record_node) {
  if (record_node) return record_node;
  return LNL::S().newest_event ? LNL::S().newest_event() : nullptr;
}

// Unlike ScriptBind_GetRecordEvent, a null node finds nothing. The node's own id is tried first,
// and only on a mismatch is its possession searched for the wanted id.
const void* ScriptBind_FindRecordEvent(const void* record_node, int32_t id) {
  if (!record_node) return nullptr;
  const SCRIPT_GAME_SERVICES& s = LNL::S();
  if (s.Replay_GetEventId && s.Replay_GetEventId(record_node) == id) return record_node;
  if (!s.Replay_FindNewestEventInPossession || !s.Replay_GetPossessionOfEvent) return nullptr;
  return s.Replay_FindNewestEventInPossession(id, s.Replay_GetPossessionOfEvent(record_node));
}

// Answers 2 at its start and at every poll.
uint32_t ScriptBind_WaitForever() { return 2; }

// Players are moved far away as well as flagged. ScriptBind_ShowPlayers only clears the flag and
// doesn't bring them back, so a script that shows them must also place them again.
void ScriptBind_HidePlayers() {
  static const float kAway[4] = {14000.0f, 0.0f, 14000.0f, 1.0f};
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_PLAYER); a; a = Actor_GetNextOfKind(a)) {
    Actor_PlaceAt(a, kAway, 0, 1);
    a->flags |= LNL::kHiddenBit;
  }
  LNL::PlayersHidden(1);
}
void ScriptBind_HideBench() { LNL::MarkKind(ACTOR_KIND_BENCH, true); }
void ScriptBind_HideKind8() { LNL::MarkKind(ACTOR_KIND_CAMERA_OPERATOR, true); }
void ScriptBind_HideKind4() { LNL::MarkKind(ACTOR_KIND_COACH, true); }
void ScriptBind_HideKind3() { LNL::MarkKind(ACTOR_KIND_REFEREE, true); }
void ScriptBind_HideBalls() {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) LNL::MarkBall(b, true);
}
void ScriptBind_HideCurrentBall() { LNL::MarkBall(Ball_GetCurrentBall(), true); }
// Leaves kind 8 out, as ScriptBind_ShowAll does; camera operators are hidden only by their own
// native.
void ScriptBind_HideAll() {
  ScriptBind_HidePlayers();
  ScriptBind_HideBench();
  ScriptBind_HideKind4();
  ScriptBind_HideKind3();
  ScriptBind_HideBalls();
}
void ScriptBind_ShowPlayers() {
  LNL::MarkKind(ACTOR_KIND_PLAYER, false);
  LNL::PlayersHidden(0);
}
void ScriptBind_ShowBench() {
  if (!LNL::BenchExempt()) LNL::MarkKind(ACTOR_KIND_BENCH, false);
}
void ScriptBind_ShowKind4() { LNL::MarkKind(ACTOR_KIND_COACH, false); }
void ScriptBind_ShowKind3() { LNL::MarkKind(ACTOR_KIND_REFEREE, false); }
void ScriptBind_ShowBalls() {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) LNL::MarkBall(b, false);
}
void ScriptBind_ShowCurrentBall() { LNL::MarkBall(Ball_GetCurrentBall(), false); }
void ScriptBind_ShowAll() {
  ScriptBind_ShowPlayers();
  ScriptBind_ShowBench();
  ScriptBind_ShowKind4();
  ScriptBind_ShowKind3();
  ScriptBind_ShowBalls();
}

// Without the service this answers running at every poll, so the calling script stays in the wait.
uint32_t ScriptBind_WaitPlayersReady() {
  return LNL::S().players_ready && LNL::S().players_ready() ? SCRIPT_NATIVE_DONE : SCRIPT_NATIVE_RUNNING;
}

// Values past the tenth are dropped silently. Duplicates are kept, and adding a value twice
// doubles its chance.
void ScriptBind_AddPickValue(uint16_t value) {
  if (LNL::pick_count < LNL::kPickCapacity) LNL::picks[LNL::pick_count++] = value;
}
void ScriptBind_SetPlayersHidden(uint16_t value) { LNL::PlayersHidden(value != 0 ? 1 : 0); }
// With three values and a draw of 7, the index is 7 % 3 = 1, the second value. The list is emptied
// afterwards so that the next round starts fresh; an empty list keeps the earlier result and draws
// nothing.
void ScriptBind_PickValue() {
  if (LNL::pick_count == 0) return;
  const uint32_t r = static_cast<uint32_t>(Util_GetRandomGenerator().Next());
  LNL::picked = LNL::picks[r % static_cast<uint32_t>(LNL::pick_count)];
  LNL::pick_count = 0;
}

// Only arms the countdown; input isn't looked at until the first poll. There is a single
// countdown, so starting another wait while one is running restarts it for both.
uint32_t ScriptBind_StartConfirmWait() {
  LNL::confirm_countdown = LNL::kConfirmWait;
  return SCRIPT_NATIVE_RUNNING;
}
uint32_t ScriptBind_PollConfirmWait() {
  const SCRIPT_GAME_SERVICES& s = LNL::S();
  // Without a mask service the mask is 0 and no button can match, so only the countdown ends the
  // wait. Input is tested before time, and controllers known to be absent are skipped.
  const uint32_t mask = s.confirm_mask ? s.confirm_mask() : 0u;
  for (int32_t slot = 0; slot < LNL::kControllerSlots && s.Online_GetInputPressed; ++slot) {
    if (s.Online_IsControllerPresent && !s.Online_IsControllerPresent(slot)) continue;
    if (s.Online_GetInputPressed(slot) & mask) return SCRIPT_NATIVE_DONE;
  }
  // With 0.01 left and a frame time of 0.016 the result is negative and the wait ends. The
  // remainder is stored only while the wait goes on.
  const float left = LNL::confirm_countdown - Script_GetActionFrameTime();
  if (left <= 0.0f) return SCRIPT_NATIVE_DONE;
  LNL::confirm_countdown = left;
  return SCRIPT_NATIVE_RUNNING;
}

void ScriptBind_ClearChosenOverlay() {
  LNL::chosen_overlay = -1;
  LNL::chosen_flag = 0;
}
// Doesn't touch the flag, which ScriptBind_MarkChosenOverlay sets separately; a flag from an
// earlier overlay remains until a clear or a reset.
void ScriptBind_SetChosenOverlay(uint8_t value) { LNL::chosen_overlay = value; }
void ScriptBind_MarkChosenOverlay() { LNL::chosen_flag = 1; }
// Modes outside 38 to 41 are ignored and the earlier mode stays, so a script can't return to 0
// this way; that takes ScriptBind_ResetLayerFlags. Modes 38 and 39 make ScriptBind_PickIntroTopic
// skip its normal choice.
void ScriptBind_SetPresentationMode(uint8_t mode) {
  if (mode >= 38 && mode <= 41) LNL::presentation_mode = mode;
}
void ScriptBind_SetBehaviourChoiceA(uint16_t value) { LNL::choice_a = value; }
void ScriptBind_SetBehaviourChoiceB(uint16_t value) { LNL::choice_b = value; }

void ScriptBind_SetSideLookupMode(uint16_t subject, uint16_t mode) {
  const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
  if (!s.Overlay_GetSubjectValue) return;
  const void* team = s.Overlay_GetSubjectValue(subject);
  // Leaving on null keeps an unresolved subject from matching a home or away subject that is null
  // too.
  if (!team) return;
  // Sides are told apart by comparing resolved teams, so any subject that leads to the home or
  // away team works, not just 1260 and 1261. The mode is stored unchecked, and other teams change
  // nothing.
  if (team == s.Overlay_GetSubjectValue(LNL::kHomeSubject)) LNL::lookup_modes[0] = mode;
  else if (team == s.Overlay_GetSubjectValue(LNL::kAwaySubject)) LNL::lookup_modes[1] = mode;
}

// Serves as both start and poll: it finishes at once if the state isn't 18, otherwise at the first
// poll after the state has changed.
uint32_t ScriptBind_WaitGameState18() {
  return Rules_GetGameState() == 18 ? SCRIPT_NATIVE_RUNNING : SCRIPT_NATIVE_DONE;
}
void ScriptBind_RequestPeriodStart() {
  if (RULES_STATE* r = Rules_GetState()) r->period_start = 1;
}

void ScriptBind_PlaceBall(float x, float y, float z, uint8_t stop) {
  if (GAME_BALL* ball = Ball_GetCurrentBall()) LNL::PlaceCurrentBall(ball, x, y, z, stop != 0);
}

// Sets the motion only: position and holder stay as they are, so a held ball is not released here.
void ScriptBind_SetBallVelocity(float x, float y, float z) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  ball->velocity[0] = x;
  ball->velocity[1] = y;
  ball->velocity[2] = z;
  ball->velocity[3] = 0.0f;
  ball->state = 2;
}

void ScriptBind_PlaceSpinningBall(float x, float z, float spin) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  // Height 0 lies below the floor limit, so the ball ends up resting at that limit. Motion is
  // stopped in this call, before the spin is written, so that the stop can't undo the new spin.
  LNL::PlaceCurrentBall(ball, x, 0.0f, z, true);
  // Turns per second in 16-bit angle units, halves away from zero; the
  // ball keeps the same rate in radians.
  const float units = std::round(spin * 360.0f * 32768.0f * 2.0f * (1.0f / 360.0f));
  ball->spin[0] = 0.0f;
  ball->spin[1] = 0.0f;
  // One turn is 65536 units, and 65536 * 0.0000958738 is about 6.2832, a full circle in radians;
  // half a turn gives 32768 units and about 3.1416.
  ball->spin[2] = units * 0.0000958738f;
  ball->spin[3] = 0.0f;
}

void ScriptBind_InstallRuleNatives() {
  using LNL::N;
  // A native has its own number in each table: a goes with table 1 and b with table 0. They agree
  // up to 22, differ by one from 31 and by five from 1491, so a new row needs both looked up. A
  // null resume marks a native that has nothing to poll.
  struct ROW {
    uint32_t a, b;
    SCRIPT_NATIVE_FN native, resume;
  };
  const ROW rows[] = {
      {4, 4, N(&ScriptBind_WaitForever), N(&ScriptBind_WaitForever)},
      {5, 5, N(&ScriptBind_HidePlayers), nullptr},
      {6, 6, N(&ScriptBind_HideBench), nullptr},
      {7, 7, N(&ScriptBind_HideKind8), nullptr},
      {15, 15, N(&ScriptBind_HideKind8), nullptr},
      {8, 8, N(&ScriptBind_HideKind4), nullptr},
      {9, 9, N(&ScriptBind_HideKind3), nullptr},
      {10, 10, N(&ScriptBind_HideBalls), nullptr},
      {11, 11, N(&ScriptBind_HideCurrentBall), nullptr},
      {12, 12, N(&ScriptBind_HideAll), nullptr},
      {13, 13, N(&ScriptBind_ShowPlayers), nullptr},
      {14, 14, N(&ScriptBind_ShowBench), nullptr},
      {16, 16, N(&ScriptBind_ShowKind4), nullptr},
      {17, 17, N(&ScriptBind_ShowKind3), nullptr},
      {18, 18, N(&ScriptBind_ShowBalls), nullptr},
      {19, 19, N(&ScriptBind_ShowCurrentBall), nullptr},
      {20, 20, N(&ScriptBind_ShowAll), nullptr},
      {21, 21, N(+[](float v) {
                 if (LNL::S().shoe_commercial_advance) LNL::S().shoe_commercial_advance(v);
               }),
       nullptr},
      {22, 22, N(&ScriptBind_WaitPlayersReady), N(&ScriptBind_WaitPlayersReady)},
      {31, 32, N(&ScriptBind_AddPickValue), nullptr},
      {32, 33, N(&ScriptBind_SetPlayersHidden), nullptr},
      {33, 34, N(&ScriptBind_PickValue), nullptr},
      {34, 35, N(&ScriptBind_StartConfirmWait), N(&ScriptBind_PollConfirmWait)},
      {39, 40, N(&ScriptBind_ClearChosenOverlay), nullptr},
      {40, 41, N(&ScriptBind_SetChosenOverlay), nullptr},
      {41, 42, N(&ScriptBind_MarkChosenOverlay), nullptr},
      {42, 43, N(&ScriptBind_PickIntroTopic), nullptr},
      {43, 44, N(&ScriptBind_PlayTopicSegment), nullptr},
      {45, 46, N(&ScriptBind_SetPresentationMode), nullptr},
      {49, 50, N(&ScriptBind_SetBehaviourChoiceA), nullptr},
      {50, 51, N(+[](uint16_t n) {
                 if (LNL::S().dunk_prompt) LNL::S().dunk_prompt(n);
               }),
       nullptr},
      {51, 52, N(+[] {
                 if (LNL::S().set_play_restart) LNL::S().set_play_restart();
               }),
       nullptr},
      {75, 76, N(&ScriptBind_SetSideLookupMode), nullptr},
      {1435, 1436, N(&ScriptBind_WaitGameState18), N(&ScriptBind_WaitGameState18)},
      {1436, 1437, N(&ScriptBind_RequestPeriodStart), nullptr},
      {1491, 1496, N(&ScriptBind_SetBehaviourChoiceB), nullptr},
      {1503, 1508, N(&ScriptBind_PlaceBall), nullptr},
      {1504, 1509, N(&ScriptBind_SetBallVelocity), nullptr},
      {1505, 1510, N(&ScriptBind_PlaceSpinningBall), nullptr},
  };
  for (const ROW& r : rows) {
    Script_SetNativeRow(1, r.a, r.native, r.resume);
    Script_SetNativeRow(0, r.b, r.native, r.resume);
  }
  // Registered apart from the rows because it exists only in table 0. It acts only when the
  // current game type is of kind 3 and the service is present.
  Script_SetNativeRow(0, 26, N(+[] {
                        if (GameType_GetCurrentKind() == 3 && LNL::S().ladder_rung) LNL::S().ladder_rung();
                      }),
                      nullptr);
  ScriptBind_InstallLayerNatives();
  ScriptBind_InstallChatterNatives();
  ScriptBind_InstallStudioNatives();
  ScriptBind_InstallHintNatives();
  ScriptBind_InstallStageNatives();
}
