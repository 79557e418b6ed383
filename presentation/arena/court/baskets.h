// The two baskets: parts of one shared hoop scene (side 0 at z = -1274.445,
// side 1 at z = +1274.445), animated over the scene's own animation. A rim
// event swings the side's unit and bends its rim (state 1 short, state 2
// long), two angular springs settle them back (state 0); the side behind
// which the camera stands fades to 0.6; each side's net part is placed at
// the ball nearest to it, the sphere of the net's cloth, which steps and
// draws with the after-main pass. Every match frame
// writes a 68-byte capture record (the clocks and lights, the balls put in
// the nets, the angles, the scene time) that replays rebuild the baskets
// from. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/util/replay_channel.h"

struct CLOTH_INSTANCE;
struct CLOTH_RESOURCE;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_PART;
struct GFX_SCENE_NODE;

constexpr uint32_t ARENA_HOOP_SCENE = 0xdcfb21efu;  // "baskets"
constexpr uint16_t ARENA_BASKET_CLIP_ID = 0x6b42;
constexpr float ARENA_BASKET_Z = 1274.445f;
constexpr float ARENA_BASKET_Y = 288.95673f;
constexpr float ARENA_BASKET_FADE_TARGET = 0.6f;
constexpr float ARENA_NET_BALL_RADIUS = 11.811f;
extern const uint32_t ARENA_BASKET_PART_TAGS[2][4];
extern const uint32_t ARENA_NET_NAMES[2];
extern const uint32_t ARENA_BASKET_TECHNIQUES[5];

// The 68-byte capture record of one frame.
struct ARENA_BASKET_CAPTURE {
  float shot_clock;
  float game_clock;
  int32_t light_flags[2];
  float ball_x[2], ball_y[2], ball_z[2], ball_scale[2];
  int32_t angle_a[2], angle_b[2];
  float scene_time;
};
static_assert(sizeof(ARENA_BASKET_CAPTURE) == 68, "basket capture record");

// An angular spring over 16-bit angles.
struct ARENA_ANGLE_SPRING {
  int32_t target;
  float current;
  float velocity;
  float stiffness;
  float damping;
};
// One step of dt seconds, in sub-steps small enough for the speed.
void Arena_StepAngleSpring(ARENA_ANGLE_SPRING* spring, float dt);

struct ARENA_BASKET_SIDE {
  int32_t swings;
  int32_t has_net;
  GFX_SCENE_PART* parts[4];
  GFX_SCENE_INSTANCE* net_scene;
  CLOTH_RESOURCE* net_cloth;
  CLOTH_INSTANCE* net_instance;  // the cloth's last step
  ARENA_ANGLE_SPRING spring_a;
  int32_t state;  // 0 settling, 1 short bend, 2 long hang
  ARENA_ANGLE_SPRING spring_b;
  int32_t target_a, target_b;
  float state_time;
  float fade;
  KZMATRIX* bones;  // part 0's four bone matrices
  KZMATRIX mirror_bones[4];
};

struct ARENA_BASKET_BALL {
  float position[4];
  float scale;
  int32_t identity;
};

// What one draw of the baskets submitted, in order (side, part or 4 for
// the net, technique), for the frame's read-back.
struct ARENA_BASKET_DRAW {
  int8_t side, part, technique, faded;
};

struct ARENA_BASKET_STATE {
  int32_t active;
  int32_t playback_only;
  GFX_SCENE_INSTANCE* hoop;
  float scene_time;
  ARENA_BASKET_SIDE sides[2];
  int32_t reset_pending;
  int32_t net_reset;
  float net_dt;
  ARENA_BASKET_BALL previous_ball[2];
  ARENA_BASKET_BALL net_ball_override;
  int32_t override_on;
  REPLAY_CHANNEL clip;
  int32_t clip_linked;
  float reel_time;
  int32_t remembered_a[2], remembered_b[2];
  // The nets' spheres last placed (position, radius), per side.
  float net_sphere[2][4];
  ARENA_BASKET_DRAW draws[24];
  int32_t draw_count;
};
const ARENA_BASKET_STATE& Arena_GetBasketState();

// Finds the hoop scene and the two nets, then sets up over them.
void Arena_InitBaskets(int32_t playback_only);
void Arena_SetUpBaskets(GFX_SCENE_INSTANCE* hoop, GFX_SCENE_INSTANCE* const nets[2], int32_t playback_only,
                        CLOTH_RESOURCE* const cloths[2] = nullptr);
void Arena_ReleaseBaskets();
void Arena_AdvanceBaskets(float dt);
void Arena_UpdateBasketsFrame(float dt);
void Arena_UpdateBaskets(float dt);
void Arena_DrawBaskets(int32_t mode);
// The glow pass's lighting of the baskets: the colour (0xAARRGGBB) and the
// reflection strength written into the hoop's nodes' glow parameters
// ("GLOW_COLOUR", "GLOW_REFLECTION"; a model without them is drawn as it
// is); colour 0 ends it.
void Arena_SetBasketGlow(uint32_t colour, float reflection);
uint32_t Arena_GetBasketGlowColour();
// Direction -1 side 0, any other side 1; v the value slot of the record.
int32_t Arena_OnRimEvent(int32_t event, int32_t direction, const float* record);
int32_t Arena_GetRimState(int32_t direction);
void Arena_GetBasketTransform(int32_t side, KZMATRIX* out);
// Piece of the animation code's frame: flag set the basket at +z.
void Arena_GetBasketMatrix(int32_t side_flag, KZMATRIX* out);
void Arena_SetNetBallOverride(const float position[4], float scale);
void Arena_ClearNetBallOverride();
// The ball of the game's list nearest to the side's basket; identity 0
// without a ball.
int32_t Arena_FindNearestBallToBasket(int32_t side, float position[4]);
void Arena_ApplyBasketReplayFrame(float reel_time, const ARENA_BASKET_CAPTURE* a, const ARENA_BASKET_CAPTURE* b,
                                  float t);
void Arena_ResetBasketSides();
void Arena_ResetNets();
// 1 when the camera at (x, z) stands behind the side's basket.
int32_t Arena_IsCameraBehindBasket(int32_t side, float x, float z);
// The fade gates of the draw.
int32_t Arena_IsBasketFadeAllowed();

// The ball seam of the ball physics: a rim contact (side -1 or +1, the
// ball's velocity in cm/s) and a dunk release (event 3).
void Arena_OnRimHit(int32_t event, int32_t side, const float velocity[4]);
