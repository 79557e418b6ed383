/*
 * Works out what a user must do with both sticks and the buttons at a given moment of a drill.
 * Player_GetDrillStepPrompt looks up the active step, stores the player's position and facing in
 * the shared tracker when the step changes, and then builds the step's snapshot. That order
 * matters because stick angles are measured from the stored point and facing. Late in a step it
 * also builds the next step's snapshot and blends the sticks towards it.
 */
#include "gameplay/players/drills/drill_prompts.h"

#include <algorithm>

#include "engine/input/user_input.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/state/rules_state.h"

namespace drill_prompts_local {

constexpr float kBasketZ = 1274.445f;

// Offset bits in the order they are tested, with their angles.
struct OFFSET_ROW {
  uint32_t bit;
  int32_t angle;
};
// Angles here use 65536 units for a full turn, so 16384 is a quarter turn and 4187 is about 23
// degrees.
constexpr OFFSET_ROW kOffsets[] = {
    {DRILL_DIR_NO_OFFSET, 0},       {DRILL_DIR_OFFSET_23, 4187},    {DRILL_DIR_OFFSET_45, 8192},
    {DRILL_DIR_OFFSET_90, 16384},   {DRILL_DIR_OFFSET_135, 24576},  {DRILL_DIR_OFFSET_180, 32768},
};

// Gives 0 when no offence or court side is known. The basket then falls at z 0 and the side test
// in Player_GetDrillStickDirection yields 0.
int32_t AttackDirection() {
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* offence = rules ? rules->offence : nullptr;
  return offence && offence->court_side ? offence->court_side->attack_direction : 0;
}

bool DrillRuns() {
  const RULES_STATE* rules = Rules_GetState();
  return rules && rules->drill_word != 0;
}

int32_t AngleToOr(GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t fallback) {
  return other ? Player_GetAngleTo(actor, other) : fallback;
}

// The tests run in priority order, so a word with several base bits uses the first match. A
// missing opponent or handler falls back to the facing stored at the start of the step.
int32_t BaseAngle(uint32_t w, GAME_ACTOR* actor, const MoveDrillTracker& k) {
  if (w & DRILL_DIR_BASKET) return Player_GetAngleFromDrillPointToBasket();
  if (w & DRILL_DIR_OPPONENT) {
    const RULES_STATE* rules = Rules_GetState();
    const GAME_ACTOR* o = nullptr;
    if (DrillRuns()) {
      o = Rules_GetDrillTarget(actor);
    } else if (rules && actor->team && actor->team == rules->offence) {
      o = Player_FindMatchedOpponent(actor);
    } else {
      o = Actor_GetOpponent(actor);
    }
    return AngleToOr(actor, o, k.step_facing);
  }
  if (w & DRILL_DIR_HEADING) return actor->physics ? actor->physics->facing : 0;
  if (w & DRILL_DIR_CAPTURED_FACING) {
    MoveDrillTracker* t = Player_GetMoveDrillTracker();
    // The first step that asks for this base fixes it. Later calls reuse the stored facing even
    // after the player turns, until facing_captured is cleared.
    if (!t->facing_captured) {
      t->captured_facing = Anim_GetActorFacing(actor);
      t->facing_captured = 1;
    }
    return t->captured_facing;
  }
  if (w & DRILL_DIR_HANDLER_OPPONENT) {
    GAME_ACTOR* handler = Actor_GetBallHandler();
    if (!handler) return k.step_facing;
    const GAME_ACTOR* o = DrillRuns() ? Rules_GetDrillTarget(handler) : Player_FindMatchedOpponent(actor);
    return AngleToOr(actor, o, k.step_facing);
  }
  return k.step_facing;
}

}  // namespace drill_prompts_local

int32_t Player_GetAngleFromDrillPointToBasket() {
  const MoveDrillTracker* k = Player_GetMoveDrillTracker();
  // The basket lies on x = 0, so the vector is (-x, basket_z - z). With direction -1 and a stored
  // z of -1000, its z part is -274.445.
  const float basket_z = static_cast<float>(drill_prompts_local::AttackDirection()) * drill_prompts_local::kBasketZ;
  return static_cast<int32_t>(Util_Atan2Angle16(0.0f - k->step_point[0], basket_z - k->step_point[2]));
}

void Player_GetDrillStickDirection(uint32_t word, GAME_ACTOR* actor, float* weight, int32_t* angle) {
  using namespace drill_prompts_local;
  // A zero word means a stick at rest. Any other word asks for full magnitude, even if it has no
  // base bit.
  if (word == 0 || !actor) {
    *weight = 0.0f;
    *angle = 0;
    return;
  }
  *weight = 1.0f;
  const MoveDrillTracker& k = *Player_GetMoveDrillTracker();
  const int32_t d = AttackDirection();
  const float x = k.step_point[0];
  // Side is 1 when x and the attack direction have the same sign. It is 0 otherwise, including on
  // the centre line.
  const int32_t side = (x > 0.0f && d > 0) || (x < 0.0f && d < 0) ? 1 : 0;
  const int32_t base = BaseAngle(word, actor, k);

  int32_t offset = 0;
  for (const OFFSET_ROW& row : kOffsets) {
    if (word & row.bit) {
      offset = row.angle;
      break;
    }
  }
  // The tests are joined by "or", so two that hold together still mirror once and don't cancel
  // out.
  const bool mirror = (word & DRILL_DIR_MIRROR) || ((word & DRILL_DIR_MIRROR_BALL) && k.ball_latch != 0) ||
                      ((word & DRILL_DIR_MIRROR_NO_BALL) && k.ball_latch == 0) ||
                      ((word & DRILL_DIR_MIRROR_COIN) && k.coin_flip != 0) ||
                      ((word & DRILL_DIR_MIRROR_NO_COIN) && k.coin_flip == 0) ||
                      ((word & DRILL_DIR_MIRROR_SIDE0) && side == 0) || ((word & DRILL_DIR_MIRROR_SIDE1) && side != 0);
  // Only the offset changes sign, never the base. With base 30000 and offset 8192 the sum 38192
  // wraps to -27344, while the mirrored result is 21808. A half turn comes out the same either
  // way.
  if (mirror) offset = -offset;
  *angle = static_cast<int16_t>(base + offset);
}

void Player_BuildDrillStepSnapshot(GAME_ACTOR* actor, const MoveDrillStep* step, ControlSnapshot* out) {
  *out = ControlSnapshot{};
  const int32_t u = actor && actor->controller ? actor->controller->user_slot : -1;
  if (u == -1 || !step) return;
  MoveDrillTracker* k = Player_GetMoveDrillTracker();
  // The latch must be set before the directions below are computed, because they read it. Once set
  // it is kept, so gaining or losing the ball later doesn't flip the prompt.
  if (!k->ball_latch_set && (step->stick1_word & (DRILL_DIR_MIRROR_BALL | DRILL_DIR_MIRROR_NO_BALL))) {
    const ANIM_STATE* s = actor->anim_state;
    k->ball_latch = Rules_ActorHasBall(actor) && s && (s->flag_word1 & 0x2u) ? 1 : 0;
    k->ball_latch_set = 1;
  }
  Player_GetDrillStickDirection(step->stick1_word, actor, &out->stick1_magnitude, &out->stick1_angle);
  Player_GetDrillStickDirection(step->stick2_word, actor, &out->stick2_magnitude, &out->stick2_angle);
  out->action_count = std::clamp(step->action_count, 0, 3);
  for (int32_t i = 0; i < out->action_count; ++i) out->actions[i] = Controller_GetSlotBinding(u, step->actions[i]);
}

int32_t Player_GetDrillStepPrompt(int32_t mode, MoveDrillStepWindow* window, float current_time, GAME_ACTOR* actor,
                                  const MoveDrillSequence* sequence, float base_time, int32_t group_index,
                                  ControlSnapshot* out) {
  if (!Player_FindDrillStepAt(mode, group_index, actor, sequence, base_time, current_time, window)) return 0;
  const MoveDrillStep* step = sequence->steps[window->step_index];
  MoveDrillTracker* k = Player_GetMoveDrillTracker();
  // Refreshing only on a step change keeps the required direction from swinging as the player
  // moves within the step.
  if (k->actor && window->step_index != k->step_index) {
    const ACTOR_PHYSICS* p = k->actor->physics;
    if (p) std::copy(p->position, p->position + 4, k->step_point);
    k->step_facing = Anim_GetActorFacing(k->actor);
    k->step_index = window->step_index;
  }
  Player_BuildDrillStepSnapshot(actor, step, out);
  // A step that is not the last has a valid entry after it, so reading step_index + 1 stays inside
  // the list.
  if (!window->in_lead && !window->last_step) {
    ControlSnapshot next{};
    // The next step is measured from the current step's point and facing. Building it can also set
    // the ball latch or the captured facing before that step begins.
    Player_BuildDrillStepSnapshot(actor, sequence->steps[window->step_index + 1], &next);
    const float hold = Player_GetDrillStepHoldTime(step, actor);
    // Only the sticks blend; the actions remain those of the current step.
    if (hold > 0.0f) Player_BlendSnapshotSticks(out, &next, out, hold, window->lead_end);
  }
  return 1;
}
