// The rules' small decisions on a shot and a foul: whether a released shot
// counts (ball flag 0x200) and the team fouls a foul adds; whether a player
// is busy, and the period-end mark a team's period-end word arms. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr uint32_t RULES_BALL_SHOT_COUNTS = 0x200u;

// By game state: in live play (10) and the injury stoppage (16) the shot
// counts while the game clock is above 0 (under drill flag-2 0x200000 the
// flag is left as it is); at the line (14) only the free-throw shooter's
// shot counts, and the free throw is marked in flight; in state 18 it
// counts when the pending hook holds a value; in every other state not.
void Rules_MarkShotCounts(const GAME_ACTOR* shooter, GAME_BALL* ball);
// With counts non-zero: one more team foul in the period for the player's
// team (with bit 10 of rule word 2 the team whose players list holds him),
// and one more late foul with under 120 s on the game clock.
void Rules_CountTeamFoul(const GAME_ACTOR* player, int32_t counts);

struct TEAM_GAME_RECORD;

// 0 while a replay reel other than kind 7 plays and in game states 16 and
// 17; else 1 unless some on-court player is in a shot state, is an
// offensive player in steps 0..4 of a category-0x50 state, is in category
// 16, 56 or 57, or has controller assist flag 0x400 or 0x800.
int32_t Rules_IsCourtSettled();
// 1 when some on-court player is in a shot state. (The animation contact
// flag that also makes a player busy has no word yet.)
int32_t Rules_IsAnyPlayerBusy();
// 1 when the player is in a shot or ball-holding shot category (10, 0x16,
// 0x17, 0x26, 0x27, 0x30) or is an offensive player in steps 0..4 of a
// category-0x50 state; 0 for null.
int32_t Rules_IsInShotState(const GAME_ACTOR* player);
// Run for each team while the rules' earliest mark is not set: by the
// team's period-end word (1..6, 0 nothing) and the ball's state, the mark
// is lowered to the word's delay (1, 0.75, 0.5, 1.5 or 0.25 s); only in
// game states 2, 8 (with no play phase), 9, 10, 12 and 18, where state 18
// also clears the pending hook. Null: nothing.
void Rules_ArmPeriodEndMark(TEAM_GAME_RECORD* team);
// The restart at once: unless drill flag 0x100 is set, an unset earliest
// mark is set to 0 (a set one stays); in play type 3 with option 4 the play
// practice's run ends too, the next one 0.5 s later.
constexpr float RULES_IMMEDIATE_PRACTICE_DELAY = 0.5f;
void Rules_ArmImmediateMark();
// Bit 16 of rule word 0, but 0 in play types 4 and 5 and in play type 3
// with option 4.
int32_t Rules_IsRuleBit16Effective();

// The game-state tests: 1 in the states before the ball is put in play
// (1..4); 1 unless the state is 3 or 4; at a throw-in (8) of restart kind
// 4; the restart kind 3 in any state.
int32_t Rules_IsPregameState();
// Play stands for a restart: in game states 8 and 17, and at the line (14)
// unless the free throw is in flight (ball state 3) or the shooter holds
// the ball in his meter state (category 0x1b); 0 otherwise. With the flag
// and the frame's restart word raised: 1 in every state but 11, 13 and 18.
int32_t Rules_IsRestartState(int32_t flag);
// 0 in live play, and at the line (14) while an on-court player stands in
// the free-throw idle state (category 0x1a); 1 otherwise.
int32_t Rules_IsOutOfLivePlay();
int32_t Rules_IsOutsideStates3And4();
int32_t Rules_IsPhase4Restart();
int32_t Rules_IsPhase3();
// 1 when the throw-in spot lies in the offence's back court, or from the
// fourth period on with under 120 s on the game clock.
int32_t Rules_IsBackcourtOrLateThrowIn();
// Bit 24 of rule word 0; drill flag-2 0x80.
int32_t Rules_IsRuleBit24Set();
int32_t Rules_IsDrillFlag2Bit7();
// A hook condition: 0 while a player is busy, else 1 once the gameplay time
// has reached the pending hook's due time.
int32_t Rules_IsRestartTimeUp();
// A hook condition: 1 unless some on-court player is in animation category
// 20, 21, 49 or 50. (The AI's restart guard has no service yet and never
// holds.)
int32_t Rules_IsRestartClear();
// 1 when a referee (actor kind 3) is on the actor list; the same but 0 in
// play type 3 with option 2 and in play types 4 and 5.
int32_t Rules_IsAnyKind3ActorFirst();
int32_t Rules_IsKind3ActorPresentForPlay();
// A box record's second word plus its third, each left out when mask bit 1
// (second) or bit 0 (third) is set; 0 for null.
int32_t Rules_SumMaskedPair(const int32_t* record, uint32_t mask);
// 1 in a career league game (league mode 3) with the career option on or
// drill flag 0x100.
int32_t Rules_IsCareerStoryGame();
// The camera's name for the same test (the career override being drill
// flag 0x100).
inline int32_t Rules_IsCareerGame() { return Rules_IsCareerStoryGame(); }
// 1 in play type 4 with the override switch off, local option C off and
// play variant 0.
int32_t Rules_IsLocalVariantStart();
// 1 while the game clock is held by itself or an ancestor, no replay reel
// plays and the game type's previous state was the injury stoppage (16),
// a timeout (17) or the wait for a restart callback (18).
int32_t Rules_IsClockHeldStoppage();
// The difficulty level the rules play at: 1 under the override switch
// with bit 30 of the override flags, else the game mode's scale level.
int32_t Rules_GetEffectiveScaleLevel();
// Once more than 0.1 s has passed since the time: clears the actor's AI
// flag 0x20 and answers 1; else 0 (also without an AI record).
int32_t Rules_ClearTimedFlag(GAME_ACTOR* actor, float time);

// The AI's possession record: five words, the value of the last reset and
// a word after it. Starts cleared. The statistics engine, a later layer,
// hands down its possession hook (null: none).
struct RULES_AI_POSSESSION_RECORD {
  int32_t words[5];
  int32_t value;
  int32_t last_word;
};
RULES_AI_POSSESSION_RECORD* Rules_GetAiPossessionRecord();
void Rules_SetPossessionResetHook(void (*hook)());
// Clears the five words, stores the value, clears the word after it, then
// runs the possession hook.
void Rules_ResetPossessionAiRecord(int32_t value);

// The out-of-bounds mark: bit 1 of the actor's AI flag word, which the
// catch code reads to walk a holder back inside the lines.
constexpr uint32_t RULES_AI_OUT_OF_BOUNDS = 0x2u;
constexpr float RULES_OUT_OF_BOUNDS_HALF_WIDTH = 609.6f;
constexpr float RULES_OUT_OF_BOUNDS_HALF_LENGTH = 1280.16f;
constexpr float RULES_OUT_OF_BOUNDS_STAMP_AGE = 4.25f;  // s; an older stamp makes a mark due
constexpr float RULES_OUT_OF_BOUNDS_STATE_TIME = 4.0f;  // s
// Sets the mark at once under drill flag-2 0x80 (the drill's own bounds).
// Otherwise only for an actor outside the court with a mark due: due, and
// the stamp renewed, when the stamp is more than 4.25 s old, the
// controller's flag 0x10 is set, the actor is in a catch state (category
// 0x11) or its animation flag 0x20000000 is clear; with that flag set, due
// only within the state's first 4 s. Never due for an unassisted human
// whose state has run more than 4 s and who has pushed the stick off the
// court for more than 4 s; in a catch state the catch readiness
// (Anim_CanCatchInState) must also hold. Nothing without an AI record.
void Rules_CheckOutOfBoundsStep(GAME_ACTOR* actor);
