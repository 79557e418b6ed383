// The receiver of a pass: a human passer names him (a receiver icon, or the
// stick toward a court area), the game forces one for a while, or every
// valid team-mate is scored by weighted evaluators (direction, distance,
// rating, role) whose lists depend on the pass context. The validity rules,
// the choosers, the evaluators with their curves, the pass context, a
// user's pass input and the forced-receiver record. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MOVE_DECISION;

// The module's forced-receiver record (cleared at gameplay initialisation
// with the fresh word 1, and on a restart with it 0).
struct FORCED_RECEIVER {
  GAME_ACTOR* passer;
  GAME_ACTOR* receiver;
  float valid_until;  // gameplay time
  int32_t lob;        // bit 3 of the last selection
  int32_t selection[2];
  int32_t fresh;
};
FORCED_RECEIVER* MultiAnim_GetForcedReceiverRecord();
void MultiAnim_ResetPassSelection();
void MultiAnim_ClearPassSelection();
int32_t MultiAnim_GetSelectionWord();
void MultiAnim_SetSelectionWord(int32_t word);
int32_t MultiAnim_GetSelectionWord2();
// 1 with the pair while the record holds (before its valid-until time).
int32_t MultiAnim_GetForcedReceiver(GAME_ACTOR** passer, GAME_ACTOR** receiver);
int32_t MultiAnim_IsLobSelected(const GAME_ACTOR* passer);

// The evaluators of the weighted choice and their list per pass context.
enum PASS_EVALUATOR : int32_t {
  PASS_EVAL_DIRECTION,
  PASS_EVAL_DISTANCE,
  PASS_EVAL_RATING,
  PASS_EVAL_POST_ROLE,
  PASS_EVAL_INBOUND_ROLE,
  PASS_EVAL_DIRECTION_SAME_SIDE,
};
struct PASS_EVALUATOR_ENTRY {
  int32_t evaluator;
  float weight;
};
constexpr int32_t PASS_CONTEXTS = 5;
constexpr int32_t PASS_EVALUATORS_MAX = 4;
struct PASS_EVALUATOR_LIST {
  int32_t count;
  PASS_EVALUATOR_ENTRY entries[PASS_EVALUATORS_MAX];
};
extern const PASS_EVALUATOR_LIST PASS_EVALUATOR_LISTS[PASS_CONTEXTS];

// The court areas of the stick choice (16-bit windows relative to the
// attack heading, points {x, z} in the attack frame, cm): the first window
// holding the angle wins.
struct PASS_AREA {
  int32_t low, high;
  float x, z;
};
constexpr int32_t PASS_AREAS = 6;
extern const PASS_AREA PASS_AREA_TABLE[PASS_AREAS];
// The receiver's court slot for the passer's slot 1..5 (row) and icon 0..3.
extern const int32_t PASS_SLOT_TABLE[5][4];

// The evaluator context of one weighted choice.
struct PASS_EVAL_CONTEXT {
  GAME_ACTOR* passer;
  int32_t angle;  // the wanted 16-bit angle
  int32_t nearest_set;
  int32_t nearest_direction;
  int32_t nearest_difference;
};

// The pass input: an AI controller's (or a special mode's) stick; a user's
// pass stick, 1.0 with the release angle for 0.1 s after a flick, or 1.0
// with the input angle for moves 15 and 16.
void MultiAnim_GetPassInput(GAME_ACTOR* passer, float* magnitude, int32_t* angle);
// The selected option's value: 1 above 0.9, 2 below 0.25, else 0.
int32_t MultiAnim_GetPassEntryBand(const MOVE_DECISION* decision);

// The selection of a call without one (0 is a selection: court slot 1).
constexpr int32_t PASS_NO_SELECTION = -1;
// The receiver of a pass of the kind (the requested move): the rules'
// designated receiver in game state 8, kind 6's set-play receiver, kind
// 12's nearest to the basket; a selection (a court slot, or a 0x7B handle);
// else the forced receiver, the stick choices and the weighted choice.
GAME_ACTOR* MultiAnim_ChooseReceiver(GAME_ACTOR* passer, int32_t kind, int32_t selection, float magnitude,
                                     int32_t angle, const void* request);
GAME_ACTOR* MultiAnim_ChooseReceiverFromInput(GAME_ACTOR* passer, int32_t kind, int32_t selection,
                                              const void* request);
// The team-mate a selection names (a 0x7B handle's player, or the court
// slot's mate; a user's selection counts its three low bits), whether or
// not he may receive; null for no selection.
GAME_ACTOR* MultiAnim_GetSelectedMate(const GAME_ACTOR* passer, int32_t selection);
int32_t MultiAnim_IsReceiverValid(GAME_ACTOR* passer, GAME_ACTOR* mate, int32_t relaxed);
// Non-zero when the receiver cannot take a pass now: a multi-actor claim
// younger than 10 s (an older one is cleared), or a locked state that may
// not be left and is not marked as taking the ball; 1 for null.
int32_t MultiAnim_IsBusyForPass(GAME_ACTOR* receiver);
int32_t MultiAnim_IsBackcourtPass(GAME_ACTOR* passer, GAME_ACTOR* mate);
int32_t MultiAnim_IsInsideCourtForPass(const GAME_ACTOR* passer, const GAME_ACTOR* mate);
int32_t MultiAnim_GetPassContext(const GAME_ACTOR* passer);
int32_t MultiAnim_IsBackwardPass(const GAME_ACTOR* passer, const GAME_ACTOR* receiver);

void MultiAnim_FindNearestTeammateByAngle(PASS_EVAL_CONTEXT* out, GAME_ACTOR* passer, int32_t angle);
float MultiAnim_ScoreDirection(const PASS_EVAL_CONTEXT* context, const GAME_ACTOR* candidate);
float MultiAnim_ScoreDirectionSameSide(const PASS_EVAL_CONTEXT* context, const GAME_ACTOR* candidate);
float MultiAnim_ScoreDistance(const PASS_EVAL_CONTEXT* context, GAME_ACTOR* candidate);
float MultiAnim_ScoreRating(const PASS_EVAL_CONTEXT* context, const GAME_ACTOR* candidate);

GAME_ACTOR* MultiAnim_ChooseReceiverWeighted(int32_t kind, GAME_ACTOR* passer, float magnitude, int32_t angle);
GAME_ACTOR* MultiAnim_ChooseReceiverNearestProjected(GAME_ACTOR* passer);
GAME_ACTOR* MultiAnim_ChooseReceiverNearestBasket(GAME_ACTOR* passer);
GAME_ACTOR* MultiAnim_ChooseReceiverInbound(GAME_ACTOR* passer);
GAME_ACTOR* MultiAnim_ChooseReceiverNearBasket(GAME_ACTOR* passer, float magnitude, int32_t angle);
// The area's point (x, z times the attack direction) in out when given.
GAME_ACTOR* MultiAnim_ChooseReceiverByArea(GAME_ACTOR* passer, int32_t angle, float out[4]);
GAME_ACTOR* MultiAnim_ChooseReceiverBySlot(GAME_ACTOR* passer, int32_t index);
GAME_ACTOR* MultiAnim_ChooseReceiverBest(GAME_ACTOR* passer);
