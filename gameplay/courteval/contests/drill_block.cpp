/*
 * Keeps one static block for the current drill and answers the rest of the game from it. A start
 * checks the descriptor, wipes the block, turns the game mode's override on, copies the flag words
 * and runs the set-up; after that, game code polls the flags and calls hooks at its own moments.
 * The per-frame step fires the clock's call-back and then the drill's own hook. Ending a drill
 * turns the override off but leaves the block as it was, so most readers test drill mode before
 * they trust what it holds. The clock has to be linked at game start before a drill can use it.
 */
#include "gameplay/courteval/contests/drill_block.h"

#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace drill_block_local {

// Bits of flag word 1 that the header gives no DRILL_FLAG name; they are kept so that the
// descriptors hold complete words.
constexpr uint32_t kBit200 = 0x200, kBit40 = 0x40, kBit1000 = 0x1000, kBit200000 = 0x200000,
                   kBit2000000 = 0x2000000;
// The same for flag word 2.
constexpr uint32_t F2_BIT20 = 0x20, F2_BIT40000 = 0x40000;

// Comes to 0x6080: 0x80, 0x2000 and 0x4000.
constexpr uint32_t kHalfCourtSet = DRILL_FLAG_HALF_COURT | DRILL_FLAG_NO_PLAYER_SWITCH | DRILL_FLAG_GAME_CLOCK;
// Comes to 0x40400000. It shares no bit with kHalfCourtSet, so the two can be combined freely.
constexpr uint32_t kQuiet = DRILL_FLAG_NO_ANNOUNCER | DRILL_FLAG_DEFAULT_SETTINGS;

// Five a side with both sides kept whole: the descriptor set-up leaves no
// place vacant, so the parking sync parks only what a drill's own set-up
// asks for (kept counts of 0 would park every player of both sides).
constexpr DRILL_DESCRIPTOR Drill(uint32_t flags, uint32_t flags2 = 0) {
  // Filled by position, so the values must follow the field order of DRILL_DESCRIPTOR. Kind 4
  // passes the 0..4 test in CourtEval_StartDrillFrom, and counts 5, 5, 0 make
  // CourtEval_GetDrillDescriptorCount1 answer 5 and CourtEval_GetDrillDescriptorCount2 answer 0.
  return DRILL_DESCRIPTOR{4, 0, {5, 5, 0}, nullptr, {nullptr, nullptr}, {0, 0}, flags, flags2, {0, 0}};
}

// A row's position is its drill index, so rows cannot be reordered or inserted without renumbering
// drills. A missing row would still compile as an all-zero descriptor, whose kind 0 is accepted.
// No row sets the bits of spots 0 to 2, which therefore have to be switched on after the start;
// rows 20 to 22 carry 0x8 and so have spot 3 on from the start.
constexpr DRILL_DESCRIPTOR kDrills[DRILL_DESCRIPTORS] = {
    Drill(DRILL_FLAG_NORMAL_OFFENCE_MODE | DRILL_FLAG_PLAY_CALLS | DRILL_FLAG_NO_PLAYER_SWITCH | DRILL_FLAG_GAME_CLOCK,
          DRILL_FLAG2_NO_BACKCOURT | DRILL_FLAG2_OWN_SCHEMES),
    Drill(DRILL_FLAG_NO_LOOSE_BALL_CALL | kHalfCourtSet | DRILL_FLAG_NO_MOVE_DECISION | DRILL_FLAG_NO_ANIM_CHOICE,
          DRILL_FLAG2_KEEP_BALL_FLAG),
    Drill(kBit200 | DRILL_FLAG_GAME_CLOCK | DRILL_FLAG_NO_PAIR_UPDATE),
    Drill(kBit200 | DRILL_FLAG_NO_PLAYER_SWITCH | DRILL_FLAG_GAME_CLOCK | DRILL_FLAG_NO_PAIR_UPDATE |
          DRILL_FLAG_NO_BEHAVIOUR_TEST | kQuiet),
    Drill(kBit40),
    Drill(kHalfCourtSet | DRILL_FLAG_NO_PAIR_UPDATE | DRILL_FLAG_NO_BEHAVIOUR_TEST | kBit200000 | kQuiet),
    Drill(kHalfCourtSet | kBit1000 | DRILL_FLAG_NO_PAIR_UPDATE | kBit200000 | kQuiet,
          DRILL_FLAG2_DRILL_BOUNDS | DRILL_FLAG2_FORCED_POST_PLAY | DRILL_FLAG2_NO_ANIM_LOOKUP |
              DRILL_FLAG2_NO_SHOT_METER | DRILL_FLAG2_EXTRA_PATH_TEST | DRILL_FLAG2_SCENE_FLAG),
    Drill(DRILL_FLAG_HALF_COURT | DRILL_FLAG_NO_PLAYER_SWITCH | DRILL_FLAG_MASCOT_DRILL_MOVE),
    Drill(kHalfCourtSet | DRILL_FLAG_KEEP_MATCHUPS | kQuiet),
    Drill(0),
    Drill(kBit2000000),
    Drill(kHalfCourtSet | DRILL_FLAG_KEEP_MATCHUPS | kQuiet, DRILL_FLAG2_DRILL_BOUNDS | F2_BIT40000),
    Drill(kBit1000 | DRILL_FLAG_NO_PAIR_UPDATE | DRILL_FLAG_FIXED_COURT_ENDS | kBit2000000),
    Drill(kBit40 | DRILL_FLAG_NO_BEHAVIOUR_TEST),
    Drill(kBit40 | kHalfCourtSet | DRILL_FLAG_KEEP_MATCHUPS | DRILL_FLAG_NO_PAIR_UPDATE | DRILL_FLAG_NO_BEHAVIOUR_TEST |
              kQuiet | DRILL_FLAG_NO_ANIM_SUBCHOICE | DRILL_FLAG_NO_BALL_OP,
          DRILL_FLAG2_DRILL_BOUNDS | DRILL_FLAG2_FORCED_POST_PLAY | DRILL_FLAG2_BALL_HOLDER_OPPONENT | F2_BIT40000),
    Drill(DRILL_FLAG_NO_BEHAVIOUR_TEST),
    Drill(DRILL_FLAG_KEEP_MATCHUPS | DRILL_FLAG_MASCOT_DRILL_MOVE),
    Drill(kHalfCourtSet | DRILL_FLAG_KEEP_MATCHUPS | DRILL_FLAG_NO_PAIR_UPDATE | DRILL_FLAG_NO_BEHAVIOUR_TEST | kQuiet,
          DRILL_FLAG2_DRILL_BOUNDS | DRILL_FLAG2_ALWAYS_PAIR | DRILL_FLAG2_NO_STATE_54),
    Drill(kBit40 | DRILL_FLAG_NO_BEHAVIOUR_TEST),
    Drill(kBit40 | kHalfCourtSet | DRILL_FLAG_KEEP_MATCHUPS | DRILL_FLAG_NO_PAIR_UPDATE | DRILL_FLAG_NO_BEHAVIOUR_TEST |
              kQuiet,
          DRILL_FLAG2_DRILL_BOUNDS | DRILL_FLAG2_FORCED_POST_PLAY | DRILL_FLAG2_BEHAVIOUR_OPTION),
    Drill(DRILL_FLAG_FIXED_SHOT_RESULT | DRILL_FLAG_NO_PLAYER_SWITCH | DRILL_FLAG_NO_PAIR_UPDATE),
    Drill(DRILL_FLAG_FIXED_SHOT_RESULT),
    Drill(DRILL_FLAG_FIXED_SHOT_RESULT | kHalfCourtSet | DRILL_FLAG_KEEP_MATCHUPS | DRILL_FLAG_NO_PAIR_UPDATE | kQuiet |
              DRILL_FLAG_NO_BALL_OP,
          F2_BIT20 | DRILL_FLAG2_NO_TEAM_REACTION),
    Drill(kHalfCourtSet | DRILL_FLAG_KEEP_MATCHUPS | kQuiet),
    Drill(kBit200),
    Drill(kHalfCourtSet | kQuiet, DRILL_FLAG2_ALWAYS_PAIR),
};

// Outlives a drill: only the next start clears it.
DRILL_OPTION_BLOCK block = {};
// Holds 372 words, 1488 bytes. The 16-byte alignment lets typed views with aligned vector members
// lie over it.
alignas(16) uint8_t scratch[DRILL_SCRATCH_WORDS * 4] = {};

// Wipes everything a previous drill left, including its hooks and a pending clock call-back. Hooks
// registered before a start are lost here, so a drill has to register them from its set-up or
// later.
void ResetBlock() {
  // The clock node stays linked where the game start put it, held at 0.
  const GameTimer clock = block.clock;
  // Value-initialising the whole block also clears the clock's links and flags, which is why they
  // are saved first and put back.
  block = DRILL_OPTION_BLOCK{};
  block.clock = clock;
  block.clock.value = 0.0f;
  GameTimer_Hold(&block.clock);
  // The fourth component is 1, as in the default that CourtEval_GetDrillSpot writes for a bad
  // index.
  for (auto& spot : block.spots) spot[3] = 1.0f;
}

// The range test comes before the shift, so spot n maps to bit n of flag word 1: spot 2 is tested
// against 0x4, spot 3 against 0x8.
int32_t SpotRange(int32_t spot, const float p[4]) {
  if (!CourtEval_IsDrillMode() || spot < 0 || spot > 3 || !(block.flags & (1u << spot))) return 3;
  const float dx = p[0] - block.spots[spot][0], dz = p[2] - block.spots[spot][2];
  const float d2 = dx * dx + dz * dz;
  // Compares squares, which saves the root, and ignores height. With dx 60 and dz 80, d2 is 10000:
  // above 3716.1 but below 14864.5, so the answer is 1. A point exactly on a limit belongs to the
  // nearer range.
  if (d2 <= 60.96f * 60.96f) return 0;
  return d2 <= 121.92f * 121.92f ? 1 : 2;
}

// Gives the slots without testing drill mode, unlike CourtEval_GetDrillHooks; callers here add
// that test where they need it.
const DRILL_HOOKS& Hooks() { return block.hooks; }

}  // namespace drill_block_local

namespace DBL = drill_block_local;

// Entry n must point at row n. A pointer left out would be null, and that drill would then refuse
// to start.
const DRILL_DESCRIPTOR* const DRILL_DESCRIPTOR_TABLE[DRILL_DESCRIPTORS] = {
    &DBL::kDrills[0],  &DBL::kDrills[1],  &DBL::kDrills[2],  &DBL::kDrills[3],  &DBL::kDrills[4],
    &DBL::kDrills[5],  &DBL::kDrills[6],  &DBL::kDrills[7],  &DBL::kDrills[8],  &DBL::kDrills[9],
    &DBL::kDrills[10], &DBL::kDrills[11], &DBL::kDrills[12], &DBL::kDrills[13], &DBL::kDrills[14],
    &DBL::kDrills[15], &DBL::kDrills[16], &DBL::kDrills[17], &DBL::kDrills[18], &DBL::kDrills[19],
    &DBL::kDrills[20], &DBL::kDrills[21], &DBL::kDrills[22], &DBL::kDrills[23], &DBL::kDrills[24],
    &DBL::kDrills[25],
};

DRILL_OPTION_BLOCK* CourtEval_GetDrillBlock() { return &DBL::block; }
void* CourtEval_GetDrillScratch() { return DBL::scratch; }
// The null result lets callers cover drill mode and the block with one test, leaving only the slot
// itself to check.
const DRILL_HOOKS* CourtEval_GetDrillHooks() { return CourtEval_IsDrillMode() ? &DBL::block.hooks : nullptr; }

void CourtEval_RunOverrideStart() {
  const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks();
  if (hooks && hooks->match_start) hooks->match_start();
}

// The hook takes the ball first and the shooter second, the reverse of this function's order.
void CourtEval_OnMadeShotOverride(GAME_ACTOR* shooter, GAME_BALL* ball) {
  const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks();
  if (hooks && hooks->through_hoop) hooks->through_hoop(ball, shooter);
}

int32_t CourtEval_OnMissedShotOverride(GAME_ACTOR* shooter, GAME_BALL* ball) {
  const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks();
  // 0 stands equally for drill mode off, an empty slot and a hook that did not handle the miss.
  return hooks && hooks->shot_ended ? hooks->shot_ended(ball, shooter) : 0;
}

// Reads 0 before any drill has started, which is also the index of the first drill, so the value
// means something only together with CourtEval_IsDrillMode.
int32_t CourtEval_GetDrillOptionWord() { return DBL::block.index; }
int32_t CourtEval_IsDrillMode() { return GameMode_IsOverrideEnabled() ? 1 : 0; }
// One matching bit is enough: a mask of 0x6080 answers 1 when only 0x80 is set. To require several
// bits, test them one at a time.
int32_t CourtEval_IsDrillFlagSet(uint32_t mask) { return CourtEval_IsDrillMode() && (DBL::block.flags & mask) ? 1 : 0; }
int32_t CourtEval_IsDrillFlag2Set(uint32_t mask) {
  return CourtEval_IsDrillMode() && (DBL::block.flags2 & mask) ? 1 : 0;
}
// Not the opposite of testing DRILL_FLAG_FULL_GAME: with drill mode off both answer 0.
int32_t CourtEval_IsDrillFlag100Clear() {
  return CourtEval_IsDrillMode() && !(DBL::block.flags & DRILL_FLAG_FULL_GAME) ? 1 : 0;
}
// These four change the block's copy and not the descriptor, so the next start brings the
// descriptor's words back. They work with drill mode off too.
void CourtEval_ClearDrillFlags(uint32_t mask) { DBL::block.flags &= ~mask; }
void CourtEval_ClearDrillFlags2(uint32_t mask) { DBL::block.flags2 &= ~mask; }
void CourtEval_SetDrillFlags(uint32_t mask) { DBL::block.flags |= mask; }
void CourtEval_SetDrillFlags2(uint32_t mask) { DBL::block.flags2 |= mask; }

// Storing a spot does not switch it on; the range queries answer 3 until the spot's bit is set in
// flag word 1.
void CourtEval_SetDrillSpot(const float spot[4], int32_t index) {
  if (spot && index >= 0 && index < 4) std::memcpy(DBL::block.spots[index], spot, sizeof DBL::block.spots[index]);
}
void CourtEval_GetDrillSpot(float out[4], int32_t index) {
  static constexpr float kUnset[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (out) std::memcpy(out, index >= 0 && index < 4 ? DBL::block.spots[index] : kUnset, 4 * sizeof(float));
}
void CourtEval_SetDrillStage(int32_t stage) { DBL::block.stage = stage; }

// There is one clock and one call-back, so a second start replaces the first. The value is written
// before the release, so the clock does not run on from an old time.
void CourtEval_StartDrillClock(void (*callback)(int32_t), int32_t argument, float seconds) {
  DBL::block.clock.value = seconds;
  GameTimer_Release(&DBL::block.clock);
  DBL::block.clock_callback = callback;
  DBL::block.clock_argument = argument;
}

TEAM_GAME_RECORD* CourtEval_GetDrillTeam() {
  const DRILL_DESCRIPTOR* d = CourtEval_GetDrillDescriptor(DBL::block.index);
  // An exclusive or: choice 1 with invert 0 gives the second team, choice 1 with invert 1 the
  // first. An index without a table descriptor counts as not inverted.
  const bool second = (DBL::block.team_choice != 0) != (d && d->invert != 0);
  return Player_GetTeamGameRecord(second ? 1 : 0);
}

const DRILL_DESCRIPTOR* CourtEval_GetDrillDescriptor(int32_t index) {
  return index >= 0 && index < DRILL_DESCRIPTORS ? DRILL_DESCRIPTOR_TABLE[index] : nullptr;
}
int32_t CourtEval_GetDrillDescriptorCount1(int32_t index) {
  const DRILL_DESCRIPTOR* d = CourtEval_GetDrillDescriptor(index);
  return d ? d->counts[1] : 0;
}
int32_t CourtEval_GetDrillDescriptorCount2(int32_t index) {
  const DRILL_DESCRIPTOR* d = CourtEval_GetDrillDescriptor(index);
  return d ? d->counts[2] : 0;
}

int32_t CourtEval_GetDrillSpotRange(int32_t spot, const float point[4]) {
  return point ? DBL::SpotRange(spot, point) : 3;
}

// Measures from the holder's position, not the ball's.
int32_t CourtEval_GetBallSpotRange(int32_t spot) {
  const GAME_ACTOR* holder = Rules_GetBallHolder();
  if (!holder || !holder->physics || GameMode_IsLocalVariant2()) return 3;
  return DBL::SpotRange(spot, holder->physics->position);
}

int32_t CourtEval_StartDrill(int32_t drill, int32_t team_choice) {
  return CourtEval_StartDrillFrom(CourtEval_GetDrillDescriptor(drill), drill, team_choice);
}

int32_t CourtEval_StartDrillFrom(const DRILL_DESCRIPTOR* d, int32_t drill, int32_t team_choice) {
  // A drill without a descriptor, or of a kind no drill has, would run
  // without flag words or set-up.
  if (!d || d->kind < 0 || d->kind > 4) return 0;
  // Both refusals come before this line, so a failed start leaves the block and the override
  // untouched.
  DBL::ResetBlock();
  std::memset(DBL::scratch, 0, sizeof DBL::scratch);
  GameMode_SetOverrideEnabled(1);
  GameMode_SetHomeVacantPlaces(1);
  GameMode_SetAwayVacantPlaces(0);
  DBL::block.index = drill;
  DBL::block.team_choice = team_choice;
  DBL::block.stage = 1;
  CourtEval_ApplyDrillDescriptorValues(d, team_choice);
  // Plain assignment replaces both words whole, so a bit set earlier in the start would be lost.
  // The set-up runs last and can add bits, place spots or register hooks that stay.
  DBL::block.flags = d->flags;
  DBL::block.flags2 = d->flags2;
  if (d->setup) d->setup();
  return 1;
}

void CourtEval_EndDrill() {
  // Runs while the override is still on, so the hook can use the flag and hook queries, which
  // answer 0 or null once it is off.
  if (CourtEval_IsDrillMode() && DBL::Hooks().end) DBL::Hooks().end();
  GameMode_SetOverrideEnabled(0);
  GameMode_SetHomeVacantPlaces(0);
  GameMode_SetAwayVacantPlaces(0);
  GameMode_SetDrillActive(0);
}

// Does more than stop the clock: it also walks the whole actor list and clears the low 15 bits of
// each controller's assist flags and bit 0x800 of each animation state, keeping the other bits.
// Actors without a controller or an animation state are passed over. The clock's value stays where
// it was.
void CourtEval_StopDrillClock() {
  DBL::block.clock_callback = nullptr;
  DBL::block.clock_argument = 0;
  GameTimer_Hold(&DBL::block.clock);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->controller) a->controller->assist_flags &= ~0x7fffu;
    if (a->anim_state) a->anim_state->state_flags &= ~0x800u;
  }
}

void CourtEval_InitDrillClock() {
  // A node still linked from the last game leaves its tree first.
  if (DBL::block.clock.timerFlags & GAMETIMER_LIVE) GameTimer_Detach(&DBL::block.clock);
  GameTimer_Init(&DBL::block.clock);
  GameTimer_Attach(&DBL::block.clock, nullptr);
  // CourtEval_StepDrill waits for the value to fall below zero, which a clock counting up from a
  // positive time would not do.
  DBL::block.clock.timerFlags &= ~GAMETIMER_COUNTS_UP;
  GameTimer_Hold(&DBL::block.clock);
}

void CourtEval_StepDrill(float dt) {
  if (!CourtEval_IsDrillMode()) return;
  DRILL_OPTION_BLOCK& b = DBL::block;
  // The clock has to be below zero, so one standing at exactly 0 does not fire. dt is not used
  // here to move the clock; it goes only to the hook.
  if (!(b.clock.timerFlags & GAMETIMER_HELD) && b.clock.value < 0.0f && b.clock_callback) {
    // Held before the call-back runs, so it fires once. A call-back that wants another round calls
    // CourtEval_StartDrillClock, which releases the clock again.
    GameTimer_Hold(&b.clock);
    void (*callback)(int32_t) = b.clock_callback;
    const int32_t argument = b.clock_argument;
    // Cleared before it runs, so a call-back that starts a new clock keeps it.
    b.clock_callback = nullptr;
    b.clock_argument = 0;
    callback(argument);
  }
  // Read after the call-back, so a hook that the call-back has just registered already runs this
  // frame.
  if (b.hooks.per_frame) b.hooks.per_frame(dt);
}

void CourtEval_ResumeClocks() {
  if (!CourtEval_IsDrillMode()) return;
  // Either flag leaves the game clock alone; the resume hook runs in both cases.
  if (!(DBL::block.flags & DRILL_FLAG_FULL_GAME) && !(DBL::block.flags2 & DRILL_FLAG2_KEEP_CLOCKS))
    Rules_StartGameClock();
  if (DBL::Hooks().resume) DBL::Hooks().resume();
}

void CourtEval_PrepareDrillTeam() {
  if (!CourtEval_IsDrillMode()) return;
  TEAM_GAME_RECORD* team = CourtEval_GetDrillTeam();
  if (!team) return;
  // Overwrites the whole flags word rather than adding a bit.
  if (team->control) team->control->flags = 1;
  if (team->court_side) team->court_side->attack_direction = -1;
}

// Falls back to the game clock even with drill mode off, so callers get a usable time outside
// drills too.
float CourtEval_GetDrillTime() {
  if (CourtEval_IsDrillMode() && DBL::Hooks().clock_value) return DBL::Hooks().clock_value();
  return Rules_GetGameClock();
}

// Differs from CourtEval_GetDrillTime in two ways: the slot is used without a drill mode test, and
// the answer is 0 until the game has started.
float CourtEval_GetActiveClock() {
  if (DBL::Hooks().clock_value) return DBL::Hooks().clock_value();
  return GameType_IsStarted() ? Rules_GetGameClock() : 0.0f;
}

// Uses the raw team choice and leaves out the descriptor's invert, so it can name the other team
// than CourtEval_GetDrillTeam.
TEAM_GAME_RECORD* CourtEval_GetSelectedTeamRecord() {
  return Player_GetTeamGameRecord(DBL::block.team_choice != 0 ? 1 : 0);
}

int32_t CourtEval_GetDrillFocusPoint(float point[4]) {
  if (!point || !CourtEval_IsDrillMode() || !DBL::Hooks().focus_point) return 0;
  // The hook works on a copy that starts with the caller's values. If it writes something and then
  // answers 0, the caller's point is still unchanged.
  float at[4] = {point[0], point[1], point[2], point[3]};
  if (!DBL::Hooks().focus_point(at)) return 0;
  for (int32_t i = 0; i < 4; ++i) point[i] = at[i];
  return 1;
}

// The setters store without testing drill mode; null empties a slot, and a second hook replaces
// the first. What they store lasts until the next drill start.
void CourtEval_SetDrillLoaderQueryHook(int32_t (*hook)()) { DBL::block.hooks.loader_query = hook; }
void CourtEval_SetDrillMatchStartHook(void (*hook)()) { DBL::block.hooks.match_start = hook; }
void CourtEval_SetDrillFocusPointHook(int32_t (*hook)(float[4])) { DBL::block.hooks.focus_point = hook; }
void CourtEval_SetDrillLoaderItemHook(void (*hook)(int32_t, int32_t)) { DBL::block.hooks.loader_item = hook; }
// Called by CourtEval_EndDrill, which does not empty the slot.
void CourtEval_SetDrillEndHook(void (*hook)()) { DBL::block.hooks.end = hook; }
void CourtEval_SetDrillMatchupResetHook(void (*hook)()) { DBL::block.hooks.matchup_reset = hook; }
void CourtEval_SetDrillPerFrameHook(void (*hook)(float)) { DBL::block.hooks.per_frame = hook; }
void CourtEval_SetDrillMatchStateQueryHook(int64_t (*hook)(int32_t)) { DBL::block.hooks.match_state_query = hook; }
void CourtEval_SetDrillResumeHook(void (*hook)()) { DBL::block.hooks.resume = hook; }
void CourtEval_SetDrillReleaseValuesHook(void (*hook)(GAME_ACTOR*, GAME_BALL*, float, float)) {
  DBL::block.hooks.release_values = hook;
}
void CourtEval_SetDrillAnimationRequestHook(void (*hook)(GAME_ACTOR*, int32_t)) {
  DBL::block.hooks.animation_request = hook;
}
void CourtEval_SetDrillThroughHoopHook(void (*hook)(GAME_BALL*, GAME_ACTOR*)) { DBL::block.hooks.through_hoop = hook; }
void CourtEval_SetDrillShotEndedHook(int32_t (*hook)(GAME_BALL*, GAME_ACTOR*)) { DBL::block.hooks.shot_ended = hook; }
void CourtEval_SetDrillStealHook(void (*hook)(GAME_ACTOR*, GAME_ACTOR*)) { DBL::block.hooks.steal = hook; }
void CourtEval_SetDrillBallEventHook(void (*hook)(GAME_BALL*, GAME_ACTOR*)) { DBL::block.hooks.ball_event = hook; }
void CourtEval_SetDrillFoulHook(void (*hook)(GAME_ACTOR*, GAME_ACTOR*)) { DBL::block.hooks.foul = hook; }
void CourtEval_SetDrillShotOutcomeHook(void (*hook)(GAME_BALL*, GAME_ACTOR*)) { DBL::block.hooks.shot_outcome = hook; }
void CourtEval_SetDrillPeriodHook(void (*hook)(int32_t)) { DBL::block.hooks.period = hook; }
void CourtEval_SetDrillShotReleaseHook(void (*hook)(GAME_BALL*, GAME_ACTOR*)) { DBL::block.hooks.shot_release = hook; }
void CourtEval_SetDrillPassHook(void (*hook)(GAME_ACTOR*, GAME_ACTOR*)) { DBL::block.hooks.pass = hook; }
void CourtEval_SetDrillReboundHook(void (*hook)(GAME_ACTOR*)) { DBL::block.hooks.rebound = hook; }
// While set, this hook stands in for the game clock in both CourtEval_GetDrillTime and
// CourtEval_GetActiveClock.
void CourtEval_SetDrillClockValueHook(float (*hook)()) { DBL::block.hooks.clock_value = hook; }
void CourtEval_SetDrillPossessionChangeHook(void (*hook)(TEAM_GAME_RECORD*, TEAM_GAME_RECORD*)) {
  DBL::block.hooks.possession_change = hook;
}
void CourtEval_SetDrillAnimationPairHook(GAME_ACTOR* (*hook)(GAME_ACTOR*, GAME_ACTOR*)) {
  DBL::block.hooks.animation_pair = hook;
}
void CourtEval_SetDrillPickCollisionHook(void (*hook)(GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t)) {
  DBL::block.hooks.pick_collision = hook;
}
void CourtEval_SetDrillBehaviourChoiceHook(int32_t (*hook)(GAME_ACTOR*, int32_t)) {
  DBL::block.hooks.behaviour_choice = hook;
}
void CourtEval_SetDrillBallDeadHook(int32_t (*hook)(void*)) { DBL::block.hooks.ball_dead = hook; }
void CourtEval_SetDrillPeriodEndHook(int32_t (*hook)()) { DBL::block.hooks.period_end = hook; }
void CourtEval_SetDrillFormationHook(int32_t table, const void* (*hook)(const DRILL_DESCRIPTOR*, float (*)[4])) {
  // Tables count from 1 and slots from 0, so table 4 goes to formation[3].
  if (table >= 1 && table <= 4) DBL::block.hooks.formation[table - 1] = hook;
}
void CourtEval_SetDrillBehaviourStartHook(void (*hook)(GAME_ACTOR*, int32_t)) {
  DBL::block.hooks.behaviour_start = hook;
}
void CourtEval_SetDrillPlayStartHook(int32_t (*hook)()) { DBL::block.hooks.play_start = hook; }
void CourtEval_SetDrillUnusedHook(void* hook) { DBL::block.hooks.never_called = hook; }
void CourtEval_SetDrillShooterHook(void (*hook)(GAME_BALL*, GAME_ACTOR*)) { DBL::block.hooks.shooter = hook; }
void CourtEval_SetDrillImpactHook(void (*hook)(GAME_ACTOR*, int32_t, float)) { DBL::block.hooks.impact = hook; }
