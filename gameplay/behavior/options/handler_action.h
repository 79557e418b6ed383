// How a computer ball handler who must act starts his action: the action
// behaviour with a situation kind 0..7 and a requested move picked by
// weighted draw from lists by kind, clock, contest and tendencies; its
// finishing variant near the basket; and the reaction codes of the
// reaction behaviour turned into moves. Draws come from the game's
// generator in the order of each routine. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The action behaviour's words.
struct BEHAVIOR_HANDLER_ACTION_WORDS {
  int32_t kind;
  int32_t move;
  float timing;
  float start_time;
  int32_t decision;
  int32_t hold;
  int32_t facing;
  int32_t words7_8[2];
  int32_t step;  // kind 7: 1 or 2
  float force;   // finishing variant
};
static_assert(sizeof(BEHAVIOR_HANDLER_ACTION_WORDS) == 44, "words 0..10");

constexpr uint32_t BEHAVIOR_ACTION_NO_DRAW = 1u << 0;
constexpr uint32_t BEHAVIOR_ACTION_KIND_BIT = 1u << 1;
constexpr uint32_t BEHAVIOR_ACTION_HOLD = 1u << 2;

// 1 when the action behaviour is on the stack (already or now), 0 without
// a ball or when the push fails. Kind 0 asks the attack kind
// (Behavior_ChooseAttackKind) with the handler's contest, the kind bit as
// its no-finish flag.
int32_t Behavior_StartHandlerAction(GAME_ACTOR* actor, uint32_t option_bits, int32_t kind);
int32_t Behavior_StartFinishAction(GAME_ACTOR* actor, float force);
int32_t Behavior_ChooseHandlerMove(int32_t kind, GAME_ACTOR* actor);
// Codes 0 and 5 change the stack (1); 1..4 request a move (0); any other
// code changes nothing (0).
int32_t Behavior_ApplyReactionCode(int32_t code, int32_t argument, GAME_ACTOR* actor);
