// What the ball module puts into the players' reaction slots
// (multianim/services/reaction_slots.h, rules/state/reaction_slot_rules.h): the posting
// routines, the conditions and actions it adds to the reaction rows, and
// the moves it pushes onto a player's behaviour stack under its pinned top.
// A posted happening carries {subject (the target word), other player
// (parameter 1), flag, value (parameter 2)} and the gameplay time it was
// posted. At most 30 happenings exist; a player whose slot is occupied
// gets no second one. Spots are clamped to |x| 640.08 and |z| 1310.64.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct HAPPENING_RECORD;

constexpr float BALL_SPOT_LIMIT_X = 640.08f;
constexpr float BALL_SPOT_LIMIT_Z = 1310.64f;

// The reaction happenings of one slot; 0 when nothing was posted (play
// type 3 outside options 1, 2 and 4, no free happening, slot occupied).
int32_t Ball_PostToSlot21(GAME_ACTOR* player, GAME_ACTOR* other);
int32_t Ball_PostToSlot22(GAME_ACTOR* player, GAME_ACTOR* other, GAME_ACTOR* subject, float value);
int32_t Ball_PostToSlot23(GAME_ACTOR* player, GAME_ACTOR* other, GAME_ACTOR* subject);
int32_t Ball_PostToSlot16(GAME_ACTOR* player, float value, int32_t extra);
int32_t Ball_PostToSlot17(GAME_ACTOR* player, GAME_ACTOR* subject, float value);
int32_t Ball_PostToSlot18(GAME_ACTOR* player);
// Removes every node of the player's slot whose happening was posted
// before the time.
void Ball_ExpireSlotHappenings(GAME_ACTOR* player, int32_t slot, float time);

// The rows' conditions and actions.
int32_t Ball_SlotCondition8(GAME_ACTOR* actor, const HAPPENING_RECORD* argument);
int32_t Ball_SlotCondition9(GAME_ACTOR* actor, const HAPPENING_RECORD* argument);
int32_t Ball_SlotConditionDefence(GAME_ACTOR* actor);
int32_t Ball_SlotCondition14(GAME_ACTOR* actor, const HAPPENING_RECORD* argument);
int32_t Ball_SlotCondition15();
int32_t Ball_SlotCondition22(GAME_ACTOR* actor, const HAPPENING_RECORD* argument);
int32_t Ball_SlotAction2(GAME_ACTOR* actor, const HAPPENING_RECORD* argument);
int32_t Ball_SlotAction3(GAME_ACTOR* actor, const HAPPENING_RECORD* argument);
int32_t Ball_SlotAction4(GAME_ACTOR* actor, const HAPPENING_RECORD* argument);
void Ball_SlotAction17(GAME_ACTOR* actor, const HAPPENING_RECORD* argument);
void Ball_SlotAction18(GAME_ACTOR* actor);
// The subject the player's last slot-2 or slot-4 happening named, and the
// value slot 17 stored; null and 0 without one.
GAME_ACTOR* Ball_GetLastReactionSubject(const GAME_ACTOR* player);
float Ball_GetStoredReactionValue(const GAME_ACTOR* player);
void Ball_ResetReactionPosts();

// Reaction delays: rating 25 through {35: 0.35, 50: 0.25, 75: 0.1, 99: 0.03}
// plus the primary position's delay (0, 0, 0.1, 0.35, 0.5) plus 0.15 r;
// and r x rating 25 through {35: 0.65, 67: 0.25, 99: 0.05} plus 0.1.
float Ball_DrawReactionDelayA(const GAME_ACTOR* player);
float Ball_DrawReactionDelayB(const GAME_ACTOR* player);
// Within 640.08 of the basket it attacks, faster than 91.44 cm/s and
// moving within 60 degrees of the direction to it.
int32_t Ball_IsDrivingToBasket(const GAME_ACTOR* player);

// 1 when the actor holds the ball or receives the ball in flight.
int32_t Ball_IsInBallSituation(const GAME_ACTOR* actor);

// The move to a spot (mode 4 within 152.4 of it, else the given mode, as
// the run's speed index) and the run to a spot (mode 1), under the pinned
// top, the spot clamped to the court. 1 when pushed.
int32_t Ball_PushMoveToSpot(GAME_ACTOR* player, const float spot[4], int32_t mode, int32_t flag);
int32_t Ball_PushRunToSpot(GAME_ACTOR* player, const float spot[4]);
void Ball_ClampSpot(const float spot[4], float out[4]);
// The hold, until popped; and the timed hold, which pops itself once the
// seconds have passed (nothing while the stack already holds a timed one).
int32_t Ball_PushHold(GAME_ACTOR* player);
int32_t Ball_PushTimedHold(GAME_ACTOR* player, float seconds);
// The drive to a point (the player's own without one): the run to it.
int32_t Ball_PushFollow(GAME_ACTOR* player, const float point[4], float value, float extra);
// The basket cut: the cut row and, above it, the run to the basket he
// attacks (mode 1, the flag); with the flag a hold first, under both.
int32_t Ball_PushDriveToBasket(GAME_ACTOR* player, int32_t with_hold);
// The happening's action for a player whose stack holds the referee's
// baseline row: he is put on the baseline's centre, (0, attack direction x
// 1432.56) (his team's, or the offence's), standing still.
void Ball_MoveToBaselineCentre(const HAPPENING_RECORD* happening, int32_t unused, GAME_ACTOR* player);
// 1 while the cut row is on the actor's stack.
int32_t MultiAnim_HasBasketCut(GAME_ACTOR* actor);

// The team's current play call (its first spot record and step,
// multianim/tendencies/tendency_counters.h), for a team applying a tendency record:
// the team-mate in the called court slot while the player stands no more
// than 609.6 into his attack half (within 152.4 of the spot unless its bit 4
// is set); the called spot of the step's target (a kind-10 step's is the
// nearest own-spot cluster's, Ball_FindNearestTeamCluster); and the
// target's move to a called spot nearer
// the basket than he is, more than 121.92 away.
int32_t Ball_GetCalledSlotPlayer(const GAME_ACTOR* player, GAME_ACTOR** out);
int32_t Ball_GetCalledSpot(const GAME_ACTOR* player, float out[4]);
int32_t Ball_PushMoveToCalledSpot(GAME_ACTOR* player);

// What the rows hand on outside the ball module; empty entries do nothing.
struct BALL_REACTION_SERVICES {
  void (*TeamAI_NoteReactionValue)(GAME_ACTOR* actor, int32_t code);
  void (*Behavior_SetAiTarget)(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value);
  int32_t (*Game_TestFlagBit)(int32_t word, int32_t bit);
  int32_t (*Behavior_HasSubjectRow)(const GAME_ACTOR* actor);  // row 14's particular behaviour
};
void Ball_SetReactionServices(const BALL_REACTION_SERVICES* services);  // copied; null: all empty
const BALL_REACTION_SERVICES& Ball_GetReactionServices();
