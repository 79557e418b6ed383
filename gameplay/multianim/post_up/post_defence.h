// The defender's side of a back-down: the back-down defence state's
// per-frame update (its descriptor's update: the move spring, the partner
// displacement, the slot rule that ends the state, the break-off; no
// correction window record exists for the pair yet), the defender's push
// (requested move 0x6e), the chained follow-up reactions a post move
// queued (rows carrying animation event 0x5e), the release moves 0x70 and
// 0x72, the pressure level draw and the stick of a computer defender. For
// the defender contact_opponent holds the post player. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MULTIANIM_REACTION_ROW;

// The per-slot row of the defence update.
enum MULTIANIM_DEFENCE_GROUP : uint8_t {
  MULTIANIM_DEFENCE_NONE = 0,
  MULTIANIM_DEFENCE_FOLLOW_UP = 1,
  MULTIANIM_DEFENCE_PUSH_0 = 2,
  MULTIANIM_DEFENCE_PUSH_1 = 3,
  MULTIANIM_DEFENCE_RELEASE = 4,
};
struct MULTIANIM_DEFENCE_SLOT_ROW {
  uint8_t ends_without_post;  // outside game state 10 or without a post player
  uint8_t break_off;
  uint8_t group;
};
extern const MULTIANIM_DEFENCE_SLOT_ROW MULTIANIM_DEFENCE_SLOTS[24];
// Pressure tables: rows at x -25, 0 and 25 of seven level weights.
struct MULTIANIM_PRESSURE_ROW {
  float x;
  float weights[7];
};
static_assert(sizeof(MULTIANIM_PRESSURE_ROW) == 8 * 4, "x and seven weights");
extern const MULTIANIM_PRESSURE_ROW MULTIANIM_PUSH_LEVELS[3];
extern const MULTIANIM_PRESSURE_ROW MULTIANIM_FOLLOW_UP_LEVELS_RULE[3];  // rule word 2 = 1
extern const MULTIANIM_PRESSURE_ROW MULTIANIM_FOLLOW_UP_LEVELS[3];
// The post player's rating mix of a follow-up by reaction kind 0..7:
// {rating, weight} pairs (weight 0 ends the mix).
struct MULTIANIM_RATING_MIX {
  int32_t ratings[3];
  float weights[3];
};
extern const MULTIANIM_RATING_MIX MULTIANIM_FOLLOW_UP_MIXES[8];
// The computer defender's direction code by post-defence class 0..11 (-1 none).
extern const int32_t MULTIANIM_POST_DEFENCE_DIRECTIONS[12];

// 1 when a defender may front the post now: at least two players a side,
// not in the local variant, in live play or in a pressed inbound (kind 3
// or more), no shot in flight or ball knocked away, not in play type 7.
int32_t MultiAnim_IsPostFrontingAllowed();
int32_t MultiAnim_UpdateBackDownDefence(GAME_ACTOR* defender);
int32_t MultiAnim_HandleDefenderTurnMove(GAME_ACTOR* defender);
int32_t MultiAnim_ReleaseDefenderForMove(GAME_ACTOR* defender);
int32_t MultiAnim_PlayDefenderPush(GAME_ACTOR* defender, int32_t variant);
int32_t MultiAnim_PlayFollowUpReaction(GAME_ACTOR* defender);
int32_t MultiAnim_PlayChainedReaction(GAME_ACTOR* defender, const MULTIANIM_REACTION_ROW* row, int32_t position,
                                      int32_t level);
void MultiAnim_QueueChainedReaction(GAME_ACTOR* post, const MULTIANIM_REACTION_ROW* row, int32_t position, int32_t mode,
                                    int32_t event_id);
void MultiAnim_AlignChainedReaction(int32_t slot, int32_t event_id, int32_t mode);
// The previous queued row's end limit that the last alignment set (per slot).
float MultiAnim_GetChainEndLimit(int32_t slot);
int32_t MultiAnim_GetPushLevel(GAME_ACTOR* post, GAME_ACTOR* defender);
int32_t MultiAnim_GetFollowUpLevel(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t kind);
int32_t MultiAnim_DrawPressureLevel(GAME_ACTOR* defender, const MULTIANIM_PRESSURE_ROW* table, int32_t rows, float x);
int32_t MultiAnim_GetStickQuadrant(int32_t basket_angle, int32_t stick_angle);
int32_t MultiAnim_IsSideMatch(int32_t side, int32_t flag);
void MultiAnim_GetAIDefenderStick(GAME_ACTOR* defender, float* magnitude, int32_t* angle);
int32_t MultiAnim_TryBiteOnMove(GAME_ACTOR* post, GAME_ACTOR* defender, float* magnitude, int32_t* angle);
