// The locomotion state's pressure values of a defender: how well he
// pressures the ball handler (0..1, by his angle off the handler-basket
// line at the guard point) and whether he pressures his man (0 or 1, by
// the angle off the man-basket line and the reach). Both answer 0 for an
// actor that is not an on-court player or plays on the offence. A pressure
// set is a set whose mask low word has 0x800000 without 0x80000. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct LOCOMOTION_SELECTION;
struct LOCOMOTION_SET;
struct STICK_GESTURE_PATTERN;

int32_t MultiAnim_IsPressureSet(const LOCOMOTION_SET* set);
float MultiAnim_GetBallPressure(const GAME_ACTOR* actor, const GAME_ACTOR* handler);
float MultiAnim_GetGuardPressure(const GAME_ACTOR* actor, const GAME_ACTOR* man);
// The rating mix of variant 0..7 that contact code compares (0 outside):
// height, weight and ratings 41, 27 with rating 15 (offensive) or 19
// (defensive); a few variants are one rating. The difference is the
// attacker's offensive mix less the defender's defensive one.
float MultiAnim_GetReachRating(const GAME_ACTOR* actor, int32_t variant, int32_t offensive);
float MultiAnim_GetReachDifference(const GAME_ACTOR* attacker, const GAME_ACTOR* defender, int32_t variant);

// Contact-side bits (low word): 0x2000000 or 0x4000000 from a plain active
// entry's flag word A, else 0x1000000; with base that alone. Otherwise
// 0x1000000 unless the matchup is the ball handler, has reached his goal,
// stands within 213.36 cm and is faced within 60 degrees; then active
// flags 0x2000000 or 0x4000000 join the entry's side (0x1000000 dropped).
uint64_t MultiAnim_GetGuardSideMask(const GAME_ACTOR* actor, int32_t base);
// The hand bits with the contact-side bits: 1 for an actor that is no
// player; for a player his style's entry mask when his style is enabled,
// else 2 under 0.05 of the rating-modifier float, else 1.
uint64_t MultiAnim_GetBallSideMask(const GAME_ACTOR* actor, int32_t base);
// The served request of a defender reacting to his man's dribble move (0
// none): at most once while the pending-move word keeps 0x40000, 0.3 s
// into the state, while the man's base clip is 0.2-0.5 s into a dribble
// row of 0x31 (the side by his travel against the reference facing); a
// chance by rating 12 adds 0x200000. It marks 0x200 and moves the idle
// deadline 1 s on.
uint64_t MultiAnim_GetDribbleReactionMask(GAME_ACTOR* actor);
// A glance's target: the kind of the assignment that names it (1 an actor,
// 5 and 6 points), that actor and the point.
struct LOCOMOTION_GLANCE_TARGET {
  int32_t kind;
  const GAME_ACTOR* actor;
  float point[4];
};
// The pass code's test whether a glance turns toward the point; null: it
// does not.
using LOCOMOTION_GLANCE_POINT_TEST = int32_t (*)(const GAME_ACTOR* actor, const GAME_ACTOR* out_actor,
                                                  const float point[4]);
void MultiAnim_SetGlancePointTest(LOCOMOTION_GLANCE_POINT_TEST test);
// How a player glances at a target player p (0 none): 3 at p (kinds other
// than 1, or a point the pass code turns to); on an actor target that is p,
// within 213.36 cm of the point: 1 while p passes (category 0x1d), 2 once
// p's pass state has run the dribble-reaction time at the glancer's
// rating 25, the out point then p's release spot and the out actor his
// receiver (the glancer without one). No p in play types 0, 2, 3, 4, 6: 0.
int32_t MultiAnim_GetGlanceKind(const LOCOMOTION_GLANCE_TARGET* target, GAME_ACTOR* actor, const GAME_ACTOR* p,
                                const GAME_ACTOR** out_actor, float out_point[4]);
// The entry masks by style index (39 entries).
extern const uint64_t LOCOMOTION_STYLE_MASKS[39];

// The man's move speed value against a defender: 25, or the man's dribble
// rating by his dribble row's index (none from index 10: 0), less the
// defender's rating 12.
float MultiAnim_GetMoveSpeedValue(const GAME_ACTOR* man, const GAME_ACTOR* actor);
// Contact-slot tests of the back-down (0x24) and contact (0x25) states:
// sub-kind slots {17, 18, 20, 21, 23} in either; slot 23 in either; free
// unless 0x24 with {6, 9, 12, 15, 16, 19, 22, 23}; back-down slots {1, 2,
// 4-8, 10, 11} in 0x24, answered with the category byte in the high word.
int32_t MultiAnim_IsInContactSubKind(const ANIM_STATE* state);
int32_t MultiAnim_IsInContactSlot23(const GAME_ACTOR* actor);
int32_t MultiAnim_IsFreeOfContactSlot(const ANIM_STATE* state);
uint32_t MultiAnim_IsInBackDownSlot(const ANIM_STATE* state);
// Entry and set tests: a special start entry (flag word A & 0x310000 is
// 0x10000 or 0x100000); a special start or stop entry (& 0x330000 is
// 0x10000, 0x20000 or 0x100000; that value in the high word); a special
// mask (high 0x40000000) without its 0x400000 low and 0x40000000 high bits;
// a set's class (1: low & 0xd is 5 or 9; 3: & 0x302 is 0x102; else 0).
int32_t MultiAnim_IsStartEntry(const LOCOMOTION_ENTRY* entry);
uint64_t MultiAnim_IsStartOrStopEntry(const LOCOMOTION_ENTRY* entry);
uint64_t MultiAnim_ClearSpecialBits(uint32_t low, uint32_t high);
int32_t MultiAnim_ClassifySet(const LOCOMOTION_SELECTION* selection);

// Requested-move callbacks of the input rows the locomotion state serves.
// The pending move takes the row's input word (bits 12 and 13 dropped when
// both are set) only while none is pending; 0x8000 (re-pick under a turn
// lock) marks a served active entry that lacks the pending move's tags, and
// 0x1000 is released. Outside the state nothing happens.
void MultiAnim_SetPendingMove(GAME_ACTOR* actor, STICK_GESTURE_PATTERN* row);
// Sets 0x10000 in the active flags (the measurement then reads the stick).
void MultiAnim_MarkFreshSelection(GAME_ACTOR* actor, STICK_GESTURE_PATTERN* row);
// 0x20000000 of the active flags: set for an unassisted human, whose user
// slot has presentation entry 12 active and who is not the presentation's
// own actor, while move 95 or 96 is requested or entered (else kept);
// cleared for everyone else.
void MultiAnim_UpdateScriptedFlag(GAME_ACTOR* actor);
