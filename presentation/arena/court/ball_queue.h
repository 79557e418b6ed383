// The balls drawn in a frame. Balls are not model actors: each one to be
// seen is queued with its world matrix and one of two ball models (the
// regular ball, and the alternate one a ball record asks for), and the
// match draw draws the whole queue in the floor-reflection pass, the main
// pass (each ball also queued as a shadow caster) and once more mirrored
// in the glass behind each basket, then empties it. Ten balls a frame; in
// the rack contests a second store takes 105 more. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_PART;
struct GAME_BALL;
struct KZQUATERNION;

constexpr uint32_t ARENA_BALL_SCENE = 0x7432485bu;         // "ball"
constexpr uint32_t ARENA_BALL_SHADOW_SCENE = 0x71208ccfu;  // "ball_shadow"
constexpr uint32_t ARENA_BALL_SHADOW_TAG = 0xd400e765u;    // "Ball"
extern const uint32_t ARENA_BALL_PACKAGES[2];              // BALL, ABABALL
constexpr int32_t ARENA_BALL_STATIC_ENTRIES = 10;
constexpr int32_t ARENA_BALL_EXTENDED_ENTRIES = 105;
constexpr float ARENA_BALL_MIRROR_Z = 1310.64f;

struct ARENA_BALL_MODEL {
  GFX_SCENE_INSTANCE* scene;
  GFX_SCENE_PART* main_part;
  GFX_SCENE_PART* reflection_part;
  GFX_SCENE_INSTANCE* shadow_caster;
  int32_t single_use;
};

struct ARENA_BALL_ENTRY {
  KZMATRIX matrix;
  int32_t model;
};

struct ARENA_BALL_QUEUE {
  ARENA_BALL_MODEL models[2];
  ARENA_BALL_ENTRY entries[ARENA_BALL_STATIC_ENTRIES];
  int32_t count;
  ARENA_BALL_ENTRY* extended;
  int32_t extended_count;
  uint32_t effect_switch;
  // Parts submitted by the last draws, per pass (0 reflection, 1 main,
  // 2 mirror), for the frame's read-back.
  int32_t drawn[3];
};
const ARENA_BALL_QUEUE& Arena_GetBallQueue();

// Finds the two ball scenes and "ball_shadow", then sets up over them.
void Arena_LoadBallModels();
void Arena_SetUpBallModels(GFX_SCENE_INSTANCE* const scenes[2], GFX_SCENE_INSTANCE* shadow);
void Arena_ClearSceneModelQueue();
int32_t Arena_QueueBall(const KZMATRIX* matrix, int32_t model);
void Arena_ClearBallSingleUse(int32_t model);
void Arena_ResetBallQueue();
void Arena_DrawQueuedBalls(int32_t pass);
void Arena_DrawMirroredBalls();
void Arena_SetBallEffectSwitch(uint32_t value);
// The mirror of a ball at the glass behind the basket it is nearer, as
// seen from a camera at camera_z: 1 with the mirrored matrix, 0 when not
// mirrored (z 0, or the camera on the other side of the glass).
int32_t Arena_MirrorBallMatrix(const KZMATRIX* matrix, float camera_z, KZMATRIX* out);

// The match draw's queueing: every ball of the game's list at its drawn
// place and turn, with the model its record asks for.
void Arena_BuildBallMatrix(const GAME_BALL* ball, KZMATRIX* out);
int32_t Arena_QueueGameBalls();
// A replayed ball for the next queueing of the game balls: the ball of
// that index is queued at the replay's place (x, y, z), turn (w, x, y, z)
// and scale in place of its own, once; the queueing forgets every replayed
// ball, so live play draws the game balls again. Nothing for an index
// outside 0..15 or no place.
void Arena_SetReplayBall(int32_t ball_id, const float position[4], const KZQUATERNION* rotation, float scale);
