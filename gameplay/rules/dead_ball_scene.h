// The rules' dead-ball scene as the dead-ball behaviours read it: the scene
// step (0 while no scene runs), the player it names, its ball record's flag
// word and its own flag word, and the notice a finished pose gives it. No
// scene code runs yet: the record stays clear unless its owner (or a test)
// writes it, and the notice has nobody to tell. Cleared with the rules'
// state reset. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct RULES_DEAD_BALL_SCENE {
  int32_t step;         // 0 none
  GAME_ACTOR* player;   // the scene's named player
  uint32_t ball_flags;  // the scene's ball record; bit 16 asks for the watch
  uint32_t flags;       // bit 30 set by the watch once the ball is loose or dead
};
constexpr uint32_t RULES_SCENE_BALL_WATCH = 1u << 16;
constexpr uint32_t RULES_SCENE_BALL_SETTLED = 1u << 30;

RULES_DEAD_BALL_SCENE* Rules_GetDeadBallScene();
void Rules_ResetDeadBallScene();
// A dead-ball pose of the actor has finished.
void Rules_OnScenePoseFinished(GAME_ACTOR* actor);
