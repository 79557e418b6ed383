#include "gameplay/rules/dead_ball_scene.h"

namespace dead_ball_scene_local {
RULES_DEAD_BALL_SCENE scene = {};
}  // namespace dead_ball_scene_local

RULES_DEAD_BALL_SCENE* Rules_GetDeadBallScene() { return &dead_ball_scene_local::scene; }
void Rules_ResetDeadBallScene() { dead_ball_scene_local::scene = RULES_DEAD_BALL_SCENE{}; }
// No scene waits on its poses yet.
void Rules_OnScenePoseFinished(GAME_ACTOR*) {}
