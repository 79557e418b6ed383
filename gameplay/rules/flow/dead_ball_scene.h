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

// The reactions of the scene's participants: the dead-ball launchers by
// kind, in the order of the dead-ball behaviour table.
enum RULES_SCENE_REACTION : int32_t {
  RULES_SCENE_NONE = -1,
  RULES_SCENE_FACE_OPPONENT = 0,
  RULES_SCENE_FACE_BASKET,
  RULES_SCENE_STAND,
  RULES_SCENE_WATCH_BALL,
  RULES_SCENE_MARK,
  RULES_SCENE_WANDER,
  RULES_SCENE_PAUSE,
  RULES_SCENE_WALK_TO_HANDLER,
  RULES_SCENE_WAIT_FOR_BALL,
  RULES_SCENE_HOLD_THEN_MOVE,
  RULES_SCENE_WALK_TO_BASKET,
  RULES_SCENE_POSE_A,
  RULES_SCENE_STEER,
  RULES_SCENE_POSE_B,
  RULES_SCENE_DROP_BALL,
  RULES_SCENE_LOOK,
  RULES_SCENE_REACTIONS
};
// A participant with the one or two reactions its kind gives (the second
// RULES_SCENE_NONE when it has one), the argument of a mark or a hold's
// move and the point of a steer.
struct RULES_SCENE_PARTICIPANT {
  GAME_ACTOR* actor;
  int32_t reactions[2];
  int32_t argument;
  float point[4];
};
// Each participant's stack cleared, the dead-ball idle pushed and its
// reactions launched on top, in order; a participant without an actor, or
// a reaction outside the table, is passed over.
void Rules_StartSceneReactions(const RULES_SCENE_PARTICIPANT* participants, int32_t count);
