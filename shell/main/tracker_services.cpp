#include "shell/main/tracker_services.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/transition.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/ball_touches.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/court_positioning.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/tracker_ball.h"
#include "gameplay/reactions/tracker_screens.h"
#include "gameplay/reactions/tracker_services.h"
#include "gameplay/rules/rules_events.h"
#include "gameplay/rules/shot_ramps.h"
#include "gameplay/rules/stat_hooks.h"
#include "gameplay/teamai/jump_block.h"

namespace tracker_services_local {

constexpr uint32_t kPostCategory = 0x24;

// The transition coordinator runs only for the side on offence: its run
// state is the break's state (idle, running, holding = ending) and its
// option the phase word, 7 after a reset.
int32_t FastBreakState() { return Actor_GetTransitionCoordinator()->run_state; }
int32_t FastBreakPhase() { return Actor_GetTransitionCoordinator()->option; }
int32_t FastBreakRole(const GAME_ACTOR* player) {
  const int32_t slot = Actor_GetCourtSlot(player);
  return slot >= 1 && slot <= 5 ? Actor_GetTransitionCoordinator()->slots[slot].lane_kind : 0;
}

// How many attackers the break has over the defenders back, for the side
// whose player holds the current ball; 0 for the other side.
int32_t BreakNumbers(const TEAM_GAME_RECORD* team) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!team || !ball || !ball->holder || ball->holder->team != team) return 0;
  int32_t attackers = 0, defenders = 0;
  Behavior_CountBreakNumbers(&attackers, &defenders);
  return attackers - defenders;
}

int32_t InPostState(const GAME_ACTOR* player) {
  const ANIM_STATE* s = player ? player->anim_state : nullptr;
  return s && s->desc && (s->desc->id >> 24) == kPostCategory;
}

float ContestValue(const GAME_ACTOR* shooter) { return shooter->anim_state ? shooter->anim_state->release_contest : 0.0f; }

}  // namespace tracker_services_local

namespace TSVL = tracker_services_local;

void Main_InstallTrackerServices() {
  TRACKER_SERVICES t{};
  t.CourtEval_GetFastBreakState = &TSVL::FastBreakState;
  t.CourtEval_GetFastBreakPhase = &TSVL::FastBreakPhase;
  t.CourtEval_GetFastBreakRole = &TSVL::FastBreakRole;
  t.TeamAI_GetBreakNumbers = &TSVL::BreakNumbers;
  t.Rules_GetShotRamp = &Rules_GetSituationRamp;
  t.Rules_IsInPostState = &TSVL::InPostState;
  t.Anim_GetContestValue = &TSVL::ContestValue;
  t.Rules_GetShotStartPlayer = &Rules_CurrentShooter;
  GameType_SetTrackerServices(&t);

  // The block jump's tracker and the finished box-out's are the trackers'.
  TEAMAI_JUMP_BLOCK_SEAMS block{};
  block.GameType_TrackJumpBlock = [](GAME_ACTOR* defender, int32_t sides) {
    GameType_OnBlockJump(defender, static_cast<uint32_t>(sides));
  };
  // A block's touch is the rules' deflection notice (a block, or
  // goaltending on the ball's way down) and a velocity change of the ball.
  block.Rules_RecordBlocker = [](GAME_BALL* ball, GAME_ACTOR* blocker, int32_t) {
    Rules_OnBallDeflected(ball, blocker, 0);
  };
  block.Ball_ApplyTouch = [](GAME_BALL* ball, const TEAMAI_TOUCH_RECORD* touch, float, int32_t) {
    Ball_ApplyTouch(ball, touch->velocity);
  };
  TeamAI_SetJumpBlockSeams(&block);
  ANIM_BOX_OUT_SERVICES box{};
  box.Tracker_OnBoxOut = [](GAME_ACTOR*, GAME_ACTOR* defender) { GameType_OnBoxOut(defender, 1.0f); };
  Anim_SetBoxOutServices(&box);
}
