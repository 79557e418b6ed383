// Post moves of a back-down (requested moves 0x36 to 0x48) and the
// defender's graded reactions. Each move plays a contact reaction drawn
// from one of the move's reaction level sets (contact tables) at a level
// 0..6 drawn from both players' ratings, binds its contact slot, records
// the last contact and queues the follow-up reactions the defender's state
// plays next. The reaction queue is four rows (the contact tables' scratch
// record) with a count. A refused move changes nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MULTIANIM_LEVEL_SET;
struct MULTIANIM_REACTION_ROW;

// The level sets of the post moves, by index into the contact tables'.
enum MULTIANIM_POST_SET : int32_t {
  MULTIANIM_SET_3C = 0,
  MULTIANIM_SET_44 = 1,  // A, then B (the variant) at +1
  MULTIANIM_SET_45 = 3,
  MULTIANIM_SET_39 = 5,
  MULTIANIM_SET_3A = 7,
  MULTIANIM_SET_3B = 9,
  MULTIANIM_SET_3D = 11,
  MULTIANIM_SET_3E = 13,
  MULTIANIM_SET_42 = 15,
  MULTIANIM_SET_43 = 17,
  MULTIANIM_SET_3F = 19,
  MULTIANIM_SET_40 = 21,
  MULTIANIM_SET_41 = 23,
  MULTIANIM_SET_SIDE = 25,  // matching with variant, matching, other with variant, other
};
constexpr int32_t MULTIANIM_DIRECTION_BY_SIDE = -1;           // 3 on side 0, 1 on side 1
constexpr int32_t MULTIANIM_DIRECTION_BY_SIDE_REVERSED = -2;  // the opposite
// One post move: its reaction kind, direction code, event code (and the
// variant's), contact slot and its two level sets.
struct MULTIANIM_POST_MOVE_ROW {
  int32_t move;
  int32_t kind;
  int32_t direction;
  int32_t event_code;
  int32_t variant_event_code;
  int32_t slot;
  int32_t set_a;
};
constexpr int32_t MULTIANIM_POST_MOVE_ROWS = 13;
extern const MULTIANIM_POST_MOVE_ROW MULTIANIM_POST_MOVE_TABLE[MULTIANIM_POST_MOVE_ROWS];
// By level: the reaction cue, the two alternative entries and whether the
// drawn level is kept (else 1).
extern const int32_t MULTIANIM_REACTION_CUE[7];
extern const int32_t MULTIANIM_FIRST_ALTERNATIVE[7];
extern const int32_t MULTIANIM_SECOND_ALTERNATIVE[7];
extern const int32_t MULTIANIM_LEVEL_KEPT[7];
// (x, probability of level 6) over the post player's rating mix.
extern const float MULTIANIM_TOP_LEVEL_CHANCE[6];

MULTIANIM_LEVEL_SET* MultiAnim_GetPostLevelSet(int32_t index);

int32_t MultiAnim_HandlePostMove(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t move, int32_t variant);
int32_t MultiAnim_TryPostMove(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t move);
int32_t MultiAnim_HandleSideMove(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t move, int32_t variant);
int32_t MultiAnim_HandleReverseMove(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t move);
void MultiAnim_PlayHandChange(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t variant);
void MultiAnim_PlayContactReaction(GAME_ACTOR* post, GAME_ACTOR* defender, MULTIANIM_LEVEL_SET* set, int32_t direction,
                                   int32_t slot_code, int32_t kind, int32_t event_code);
void MultiAnim_PlayReactionAndBind(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t variant, int32_t kind,
                                   MULTIANIM_LEVEL_SET* set_a, MULTIANIM_LEVEL_SET* set_b, int32_t direction,
                                   int32_t slot, int32_t event_code);
int32_t MultiAnim_GetContactLevel(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t kind, int32_t direction,
                                  int32_t* out_side_code);
int32_t MultiAnim_PickWeightedLevel(const float weights[7]);
// The queue: the next free row (null when full) with the count raised; a
// row by index, null at or beyond the count; the count.
MULTIANIM_REACTION_ROW* MultiAnim_AppendQueuedReaction();
MULTIANIM_REACTION_ROW* MultiAnim_GetQueuedReaction(int32_t index);
int32_t MultiAnim_GetQueuedReactionCount();
void MultiAnim_StartReactionQueue();  // count 1
int32_t MultiAnim_UpdateReactionCue(GAME_ACTOR* post);
int32_t MultiAnim_GetSideAngle(const GAME_ACTOR* post, const GAME_ACTOR* defender, int32_t direction);
