/*
 * Keeps one dead-ball scene record and turns a list of participants into behaviour stacks. Each
 * valid reaction number indexes a table of launchers that push onto the actor's stack above a
 * dead-ball idle. Starting reactions neither reads nor writes the scene record.
 */
#include "gameplay/rules/flow/dead_ball_scene.h"

#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/defence_launchers.h"

namespace dead_ball_scene_local {
RULES_DEAD_BALL_SCENE scene = {};

using LAUNCH = void (*)(const RULES_SCENE_PARTICIPANT& p);
#define DBS_LAUNCH(call) [](const RULES_SCENE_PARTICIPANT& p) { call; }
// Indexed by RULES_SCENE_REACTION, so the order must match the enum: RULES_SCENE_MARK is 4 and
// reaches the fifth entry. An entry missing at the end would be a null pointer that the range
// check still lets through.
const LAUNCH kLaunchers[RULES_SCENE_REACTIONS] = {
    DBS_LAUNCH(Behavior_PushDeadBallFaceOpponent(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallFaceBasket(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallStand(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallWatchBall(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallMark(p.actor, p.argument)),
    DBS_LAUNCH(Behavior_PushDeadBallWander(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallPause(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallWalkToHandler(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallWaitForBall(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallHoldThenMove(p.actor, p.argument)),
    DBS_LAUNCH(Behavior_PushDeadBallWalkToBasket(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallPoseA(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallSteer(p.actor, p.point)),
    DBS_LAUNCH(Behavior_PushDeadBallPoseB(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallDropBall(p.actor)),
    DBS_LAUNCH(Behavior_PushDeadBallLook(p.actor)),
};
#undef DBS_LAUNCH
}  // namespace dead_ball_scene_local

RULES_DEAD_BALL_SCENE* Rules_GetDeadBallScene() { return &dead_ball_scene_local::scene; }
void Rules_ResetDeadBallScene() { dead_ball_scene_local::scene = RULES_DEAD_BALL_SCENE{}; }
// No scene waits on its poses yet.
void Rules_OnScenePoseFinished(GAME_ACTOR*) {}

void Rules_StartSceneReactions(const RULES_SCENE_PARTICIPANT* participants, int32_t count) {
  for (int32_t i = 0; participants && i < count; ++i) {
    const RULES_SCENE_PARTICIPANT& p = participants[i];
    if (!p.actor) continue;
    // The clear comes first, or it would take the new idle away.
    Behavior_ClearStack(p.actor);
    Behavior_PushUnderPinned(p.actor, &Behavior_DeadBallIdle);
    // RULES_SCENE_NONE is -1 and fails the range test, so a single reaction needs no special case.
    for (const int32_t r : p.reactions)
      if (r >= 0 && r < RULES_SCENE_REACTIONS) dead_ball_scene_local::kLaunchers[r](p);
  }
}
