// The locomotion state's transition machinery: the speed class and start
// request of a selection, the turn classes, the stop-phase bits, the three
// starters that look for a transition entry in the pending group and write
// it as the pending selection, the search over nested entry lists with its
// tie-breaks, the dwell check and the re-pick of a resting entry. Requests
// are 64-bit masks: an entry's flag word A is the low word, B the high.
// Operations on an actor outside the state do nothing and answer 0. Main
// thread only; every random draw comes from the gameplay generator.
#pragma once
#include <cstdint>

#include "gameplay/multianim/locomotion/action_block.h"

struct GAME_ACTOR;

// Request bits of flag word A.
constexpr uint32_t LOCOMOTION_REQ_STAND = 0x200u;  // speed classes 0x200..0x2000
constexpr uint32_t LOCOMOTION_REQ_WALK = 0x400u;
constexpr uint32_t LOCOMOTION_REQ_JOG = 0x800u;
constexpr uint32_t LOCOMOTION_REQ_RUN = 0x1000u;
constexpr uint32_t LOCOMOTION_REQ_SPRINT = 0x2000u;
constexpr uint32_t LOCOMOTION_REQ_CLASSES = 0x3e00u;
constexpr uint32_t LOCOMOTION_REQ_STAND_PARTS = 0x3e0000u;  // 0x20000 stand .. 0x200000 sprint
constexpr uint32_t LOCOMOTION_REQ_START_MOVING = 0x400000u;
constexpr uint32_t LOCOMOTION_REQ_START_STANCE = 0x800000u;
constexpr uint32_t LOCOMOTION_REQ_TURN_SMALL = 0x08u;
constexpr uint32_t LOCOMOTION_REQ_TURN_MEDIUM = 0x10u;
constexpr uint32_t LOCOMOTION_REQ_TURN_LARGE = 0x20u;
constexpr uint32_t LOCOMOTION_REQ_TURN_POSITIVE = 0x40u;
constexpr uint32_t LOCOMOTION_REQ_TURN_NEGATIVE = 0x80u;
constexpr uint32_t LOCOMOTION_REQ_TURN_BITS = 0xf8u;
constexpr uint32_t LOCOMOTION_REQ_STOP_NEAR = 0x40000000u;
constexpr uint32_t LOCOMOTION_REQ_STOP_MIDDLE = 0x20000000u;
constexpr uint32_t LOCOMOTION_REQ_STOP_FAR = 0x10000000u;
constexpr uint32_t LOCOMOTION_REQ_STOP_PHASES = 0x70000000u;
constexpr uint32_t LOCOMOTION_REQ_AI_PLAYER = 0x80000000u;
constexpr uint32_t LOCOMOTION_REQ_HUMAN_PLAYER = 0x8000000u;
// Flag word B: the served ranges and the facing-change bits.
constexpr uint32_t LOCOMOTION_REQ_SERVED_SPECIAL = 0x40fff000u;
constexpr uint32_t LOCOMOTION_REQ_FACING_SMALL = 0x1000000u;
constexpr uint32_t LOCOMOTION_REQ_FACING_LARGE = 0x2000000u;
constexpr uint32_t LOCOMOTION_REQ_FACING_NEGATIVE = 0x4000000u;

// Turn tables A-F: three thresholds in degrees.
enum LOCOMOTION_TURN_TABLE_ID : int32_t {
  LOCOMOTION_TURN_A,
  LOCOMOTION_TURN_B,
  LOCOMOTION_TURN_C,
  LOCOMOTION_TURN_D,
  LOCOMOTION_TURN_E,
  LOCOMOTION_TURN_F,
};
extern const float LOCOMOTION_TURN_TABLES[6][3];
// The stop-phase curves: by play type (other, 6) over the move speed value,
// and by rating 42. {x0, x1, x2, y0, y1, y2}.
extern const float LOCOMOTION_STOP_CURVE_OTHER[6];
extern const float LOCOMOTION_STOP_CURVE_PLAY6[6];
extern const float LOCOMOTION_STOP_CURVE_RATING[6];

// Degrees (or tenths with tenths set) to a binary angle, half away from zero.
int32_t MultiAnim_DegreesToAngle(float degrees);
// An entry's turn: bits 17-31 of its sixth word, tenths of a degree.
int32_t MultiAnim_GetEntryTurn(const LOCOMOTION_ENTRY* entry);
uint64_t MultiAnim_EntryMask(const LOCOMOTION_ENTRY* entry);
// 1 when the entry's mask carries every bit of the mask (0 for no entry).
int32_t MultiAnim_HasEntryMask(const LOCOMOTION_ENTRY* entry, uint64_t mask);
// The served range of an entry (0x40fff000 special, 0xfff000 plain) and
// whether it holds a bit of it.
uint32_t MultiAnim_GetServedRange(const LOCOMOTION_ENTRY* entry);
int32_t MultiAnim_IsServedEntry(const LOCOMOTION_ENTRY* entry);
// Served, or start bits in flag word A (0x70000100): an entry that plays at
// part rate and takes no stop phase.
int32_t MultiAnim_IsStartOrServedEntry(const LOCOMOTION_ENTRY* entry);
// Flag word B's special bit (0x40000000).
int32_t MultiAnim_IsSpecialEntry(const LOCOMOTION_ENTRY* entry);

uint32_t MultiAnim_GetSpeedClass(const LOCOMOTION_SELECTION* selection, uint64_t extra);
uint64_t MultiAnim_GetSpeedMask(const LOCOMOTION_SELECTION* selection, uint64_t request);
int32_t MultiAnim_IsFasterGroup(const LOCOMOTION_SELECTION* a, const LOCOMOTION_SELECTION* b);
// 0 for no turn, else one class bit with its direction bit.
uint64_t MultiAnim_ClassifyTurn(const GAME_ACTOR* actor, int32_t angle, int32_t table);
// The defender's bonus (degrees) on the first threshold.
float MultiAnim_GetTurnBonus(const GAME_ACTOR* actor);
uint64_t MultiAnim_GetStopPhaseMask(GAME_ACTOR* actor, int32_t force);
uint32_t MultiAnim_GetStopPhaseByRating(GAME_ACTOR* actor, int32_t ignore_ball, int32_t force);
uint64_t MultiAnim_CompleteEntryMask(uint64_t dont_care, uint64_t request);

// 0 nothing found, 1 found without an animation, 2 written but waiting for
// the dwell, 3 written and ready.
int32_t MultiAnim_TryStartTransition(GAME_ACTOR* actor, int32_t angle, uint64_t required, uint64_t optional,
                                     uint32_t admitted, int32_t kind);
int32_t MultiAnim_TryStartTransitionWithFallback(GAME_ACTOR* actor, int32_t angle, uint64_t required,
                                                 uint64_t optional, uint32_t admitted, int32_t kind);
// 1 written and ready, else 0 (a waiting entry stays pending).
int32_t MultiAnim_TryStartTurnTransition(GAME_ACTOR* actor, int32_t angle, uint64_t turn, uint64_t required,
                                         uint64_t optional, int32_t kind);
// The best candidate of the nested lists from first (null none). A list
// ends at a zero entry or after LOCOMOTION_LIST_LIMIT entries.
constexpr int32_t LOCOMOTION_LIST_LIMIT = 256;
const LOCOMOTION_ENTRY* MultiAnim_FindTransitionEntry(const LOCOMOTION_ENTRY* first, int32_t angle, uint64_t required,
                                                      uint64_t preferred, uint64_t dont_care, int32_t tie_break,
                                                      float player_height);
// The search the starters call; null restores MultiAnim_FindTransitionEntry
// (the benchmark measures it against a reference search).
using LOCOMOTION_SEARCH_FN = const LOCOMOTION_ENTRY* (*)(const LOCOMOTION_ENTRY* first, int32_t angle,
                                                        uint64_t required, uint64_t preferred, uint64_t dont_care,
                                                        int32_t tie_break, float player_height);
void MultiAnim_SetTransitionSearch(LOCOMOTION_SEARCH_FN search);
// The height an entry was made for (cm).
float MultiAnim_GetEntryHeight(const LOCOMOTION_ENTRY* entry);
// 1 when the entry's height difference to the player's is under the given
// one (or equal with or_equal).
int32_t MultiAnim_FitsHeightBetter(const LOCOMOTION_ENTRY* entry, float player_height, float difference,
                                   int32_t or_equal);
int32_t MultiAnim_MustWaitForKind(GAME_ACTOR* actor, int32_t kind);
// The bits a resting entry for request q must not carry: the stand parts
// and stance starts q lacks (0x2f0000 for AI and assisted players and for a
// special or stance request while move 110 or the active 0x40000 holds,
// else 0x6f0000; a special request of one stance 0x1000, 0x2000 or 0x8000
// adds 0x800000), the facing sides q lacks and, for a special request
// naming no served bit, every served bit.
uint64_t MultiAnim_GetRestingMasks(const GAME_ACTOR* actor, uint64_t q);
// The wanted turn of a resting pick: the entry's turn, or for a served
// request the stick angle off the start facing (measurement 2's).
int32_t MultiAnim_GetServedTurn(const LOCOMOTION_ENTRY* entry, const GAME_ACTOR* actor, uint64_t q);
// Re-picks a served or idle entry in the pending group's request list for
// the requested move: 1 when it became the pending entry.
int32_t MultiAnim_PickRestingEntry(GAME_ACTOR* actor, uint32_t result, uint64_t served);
// The catch-up start toward the block's catch-up point, while the player
// already heads within 30 degrees of it: the desired set's group for the
// catch-up facing mode's facing at rest, its transition entry for the
// angle whose root travel reaches the point made the pending selection as
// kind 6 (1). Else measurement 0 and the facing mode are restored (0).
int32_t MultiAnim_TryCatchUpStart(GAME_ACTOR* actor, int32_t angle, uint64_t required, uint64_t optional,
                                  uint32_t flags);
