/*
 * Puts both teams and the referees on the rows of one constant table chosen by play type, in a
 * single pass over the actor lists. The pass runs first team, second team, placement hooks,
 * referees, court set-up, practice grid and final hook, so a later step can override the positions
 * an earlier one set. One ball cursor runs through the whole pass, which keeps a ball given to a
 * player from being given again to a referee. The hooks come from a service table that other code
 * installs beforehand, and an empty entry is skipped.
 */
#include "gameplay/ball/flow/game_start_placement.h"

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_catch.h"
#include "engine/input/actor_controller.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace game_start_placement_local {

// A quarter turn of the 16-bit angle, 65536 / 4; the negative value faces the opposite way.
constexpr int32_t kQuarter = 16384;
constexpr float kBasketZ = 1274.445f;

constexpr BALL_LAYOUT_ROW Row(float x, float z, int32_t facing, int32_t mode, int32_t ball = 0) {
  return BALL_LAYOUT_ROW{x, z, facing, mode, ball};
}
constexpr BALL_GAME_START_LAYOUT Usual(int32_t a, int32_t b) {
  // The initialiser follows the struct's order, second team before first: the positive z rows are
  // the second team's and the negative ones the first team's. Each line steps 152.4 along z.
  return BALL_GAME_START_LAYOUT{
      {Row(792.48f, 609.6f, kQuarter, 1), Row(792.48f, 762.0f, kQuarter, 1), Row(792.48f, 914.4f, kQuarter, 1),
       Row(792.48f, 1066.8f, kQuarter, 1), Row(792.48f, 1219.2f, kQuarter, 1)},
      {Row(792.48f, -609.6f, kQuarter, 1), Row(792.48f, -762.0f, kQuarter, 1), Row(792.48f, -914.4f, kQuarter, 1),
       Row(792.48f, -1066.8f, kQuarter, 1), Row(792.48f, -1219.2f, kQuarter, 1)},
      {Row(155.0f, -217.0f, 0, 0), Row(425.0f, -104.0f, kQuarter, 0), Row(200.0f, -324.0f, -kQuarter, 0, 1)},
      a,
      b};
}
// The teams face each other across x. Only the first team's leading row has mode 2 and a ball; the
// second team's rows all have mode 3.
constexpr BALL_GAME_START_LAYOUT kPractice{
    {Row(822.96f, -609.6f, -kQuarter, 3), Row(822.96f, -304.8f, -kQuarter, 3), Row(822.96f, 0.0f, -kQuarter, 3),
     Row(822.96f, 304.8f, -kQuarter, 3), Row(822.96f, 609.6f, -kQuarter, 3)},
    {Row(-822.96f, -609.6f, kQuarter, 2, 1), Row(-822.96f, -304.8f, kQuarter, 1), Row(-822.96f, 0.0f, kQuarter, 1),
     Row(-822.96f, 304.8f, kQuarter, 1), Row(-822.96f, 609.6f, kQuarter, 1)},
    {Row(155.0f, -217.0f, 0, 0), Row(425.0f, -104.0f, kQuarter, 0), Row(200.0f, -324.0f, -kQuarter, 0, 1)},
    1,
    0};
// Both lines stand at positive z on opposite sides of the court, and no player row carries a ball.
constexpr BALL_GAME_START_LAYOUT kContest{
    {Row(822.96f, 609.6f, -kQuarter, 1), Row(822.96f, 762.0f, -kQuarter, 1), Row(822.96f, 914.4f, -kQuarter, 1),
     Row(822.96f, 1066.8f, -kQuarter, 1), Row(822.96f, 1219.2f, -kQuarter, 1)},
    {Row(-822.96f, 609.6f, kQuarter, 1), Row(-822.96f, 762.0f, kQuarter, 1), Row(-822.96f, 914.4f, kQuarter, 1),
     Row(-822.96f, 1066.8f, kQuarter, 1), Row(-822.96f, 1219.2f, kQuarter, 1)},
    {Row(155.0f, -217.0f, 0, 0), Row(425.0f, -104.0f, kQuarter, 0), Row(200.0f, -324.0f, -kQuarter, 0, 1)},
    1,
    0};
// Indexed by play type, so the order matters: 3 is practice, 4 the contest, 5 runs hook A alone
// and 6 neither hook.
constexpr BALL_GAME_START_LAYOUT kLayouts[BALL_LAYOUT_PLAY_TYPES] = {
    Usual(1, 1), Usual(1, 1), Usual(1, 1), kPractice, kContest, Usual(1, 0), Usual(0, 0), Usual(1, 1)};

BALL_PLACEMENT_SERVICES services{};

// The turn goes through the animation's turn so that the playback's
// heading, the state's facing and its target facing (the motion record's)
// agree with the body's; a facing written alone is undone by the next pose.
void Place(GAME_ACTOR* a, const BALL_LAYOUT_ROW& row) {
  // An actor without physics is not moved, but he still uses up his row in the caller's loop.
  // Height, position[1], is left as it was.
  if (!a->physics) return;
  a->physics->position[0] = row.x;
  a->physics->position[2] = row.z;
  Anim_TurnActorTo(a, row.facing);
}

// A referee: his default animation back, moved by the difference with the
// placement flag set, as the practice set-up moves its players.
void PlaceReferee(GAME_ACTOR* a, const BALL_LAYOUT_ROW& row) {
  if (!a->physics) return;
  Ball_RestoreActorDefaultAnim(a);
  // The difference is measured after the default animation is back, so he lands on the row even if
  // restoring it shifted him.
  Actor_MoveBy(a, row.x - a->physics->position[0], row.z - a->physics->position[2]);
  a->physics->placed_flag = 1;
  Anim_ResetMoveSpring(a);
  Anim_TurnActorTo(a, row.facing);
}

// The pending move is cleared before the callback hears of move 0, and the mode is written last,
// so the row's mode stands whatever the callback does to it.
void SetControl(GAME_ACTOR* a, const BALL_LAYOUT_ROW& row) {
  ACTOR_CONTROLLER* c = a->controller;
  if (!c) return;
  c->requested_move = 0;
  if (c->on_move_changed) c->on_move_changed(c, 0);
  c->mode = row.mode;
}

// The next ball of the list not yet handed out; null when none is left.
GAME_BALL* NextBall(GAME_BALL*& cursor) {
  GAME_BALL* b = cursor;
  if (b) cursor = b->next;
  return b;
}

}  // namespace game_start_placement_local

namespace GSP = game_start_placement_local;

const BALL_GAME_START_LAYOUT& Ball_GetGameStartLayout(int32_t play_type) {
  // An index outside the table, such as -1 or 8, reads row 0. The reference is to constant data
  // and stays valid.
  return GSP::kLayouts[play_type >= 0 && play_type < BALL_LAYOUT_PLAY_TYPES ? play_type : 0];
}

void Ball_SetPlacementServices(const BALL_PLACEMENT_SERVICES* services) {
  // The table is copied whole, so the caller's struct need not outlive the call, and entries left
  // null drop hooks installed earlier.
  GSP::services = services ? *services : BALL_PLACEMENT_SERVICES{};
}
const BALL_PLACEMENT_SERVICES& Ball_GetPlacementServices() { return GSP::services; }

// Fills rows outward from the centre, odd columns to negative x and even ones to positive. Spots 0
// to 4 get x = 0, -274.32, 274.32, -548.64 and 548.64 at z = 0. For spot 5 the step would be
// 822.96, past the 792.48 limit, so it starts the next row at x = 0, z = 274.32.
void Ball_GetPracticeGridSpot(int32_t n, float* x, float* z) {
  float gx = 0.0f, gz = 0.0f;
  int32_t column = 0;
  for (int32_t i = 0; i < n; ++i) {
    ++column;
    const float step = static_cast<float>((column + 1) / 2) * BALL_PRACTICE_GRID_STEP;
    if (step >= BALL_PRACTICE_GRID_X_LIMIT) {
      column = 0;
      gz += BALL_PRACTICE_GRID_STEP;
    }
  }
  if (column > 0) gx = static_cast<float>((column + 1) / 2) * BALL_PRACTICE_GRID_STEP * (column % 2 ? -1.0f : 1.0f);
  if (x) *x = gx;
  if (z) *z = gz;
}

int32_t Ball_PlaceActorsAtGameStart() {
  const int32_t play_type = GameMode_GetPlayType();
  const BALL_GAME_START_LAYOUT& layout = Ball_GetGameStartLayout(play_type);
  GAME_BALL* cursor = Ball_GetFirstBall();
  TEAM_GAME_RECORD* first = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* second = Player_GetTeamGameRecord(1);
  int32_t i = 0;
  for (GAME_ACTOR* a = first ? first->first_player : nullptr; a && i < 5; a = Actor_GetNextTeammate(a), ++i) {
    const BALL_LAYOUT_ROW& row = layout.first[i];
    GSP::Place(a, row);
    if (row.ball) {
      if (GAME_BALL* ball = GSP::NextBall(cursor)) {
        // The ball may still have a holder from earlier play, so it is released before it changes
        // hands.
        if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
        Rules_GiveBallToActor(ball, a);
      }
    }
    GSP::SetControl(a, row);
  }
  i = 0;
  for (GAME_ACTOR* a = second ? second->first_player : nullptr; a && i < 5; a = Actor_GetNextTeammate(a), ++i) {
    // The second team's ball flags are not read.
    GSP::Place(a, layout.second[i]);
    GSP::SetControl(a, layout.second[i]);
  }
  if (layout.placement_a && GSP::services.Player_PlacementHookA) GSP::services.Player_PlacementHookA();
  // The practice row has placement_b at 0, so play type 3 reaches hook B only through option 1.
  if ((layout.placement_b || (play_type == 3 && GameMode_GetPlayTypeOption() == 1)) &&
      GSP::services.Player_PlacementHookB)
    GSP::services.Player_PlacementHookB();
  i = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a && i < 3; a = Actor_GetNextOfKind(a), ++i) {
    const BALL_LAYOUT_ROW& row = layout.referees[i];
    GSP::PlaceReferee(a, row);
    // The cursor carries on from the players: in play type 3 the first ball has gone to a player,
    // and the referee gets the second if there is one.
    if (row.ball && play_type != 4 && play_type != 5) {
      if (GAME_BALL* ball = GSP::NextBall(cursor)) {
        if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
        Ball_GiveToActorByKind(ball, a);
      }
    }
    GSP::SetControl(a, row);
  }
  if (GSP::services.Player_TeamStartHooks) GSP::services.Player_TeamStartHooks();
  if (GSP::services.Actor_CommonCourtSetUp) GSP::services.Actor_CommonCourtSetUp();
  if (play_type == 3 && first) {
    const float d = first->court_side && first->court_side->attack_direction < 0 ? -1.0f : 1.0f;
    int32_t n = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      // n advances only for a user-controlled player with a body, so skipped players leave no gaps
      // in the grid.
      if (!a->controller || a->controller->user_slot < 0 || !a->physics) continue;
      float x = 0.0f, z = 0.0f;
      Ball_GetPracticeGridSpot(n++, &x, &z);
      a->physics->position[0] = x;
      a->physics->position[2] = z;
      // Facing the offence's basket.
      const float basket[4] = {0.0f, 0.0f, d * GSP::kBasketZ, 1.0f};
      // The angle is taken from the new grid position, so the move has to come first.
      a->physics->facing = player_geometry_inline::AngleTo(a->physics->position, basket);
    }
  }
  // Runs last, once the grid positions are final.
  return GSP::services.Actor_FinalCourtHook ? GSP::services.Actor_FinalCourtHook() : 0;
}
