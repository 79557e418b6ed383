// The three referee models of a match: built at match start with random
// heights and three different appearance rows, dressed (skin, head,
// uniform, the uniform chosen by the era of a historic game), placed each
// frame from the gameplay referees and drawn through the model passes; the
// rig runs as a frame job over a 3392-byte block (the 1472-byte channel
// block, then the two secondary tracks' 15 channels each).
//
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/models/arena_model.h"

constexpr int32_t ARENA_REFEREE_COUNT = 3;
constexpr uint32_t ARENA_REFEREE_SCENE = 0xd60fb342u;       // "referee"
constexpr uint32_t ARENA_REFEREE_ALT_SCENE = 0xbc4ae4fbu;
constexpr uint32_t ARENA_REFEREE_REFLECTION = 0xa7aac994u;  // "referee_reflection"
constexpr uint32_t ARENA_REFEREE_FRAME_BYTES = ARENA_CHANNEL_BLOCK_BYTES + 2 * 960;
static_assert(ARENA_REFEREE_FRAME_BYTES == 3392, "referee frame block");
constexpr int32_t ARENA_REFEREE_RIG_CHANNELS = 53;
constexpr int32_t ARENA_REFEREE_LIST_KIND = 7;

// One referee's looks: the head part shown on the alternate model, the
// skin tone, the uniform's five textures, the head's five and the body's.
struct REFEREE_APPEARANCE {
  uint32_t head_part;
  uint32_t tone;
  uint32_t uniform[5];
  uint32_t head[5];
  uint32_t body_colour;
  uint32_t body_normal;
  uint32_t unused56;
  uint32_t body_detail;
  uint32_t unused64;
};
static_assert(sizeof(REFEREE_APPEARANCE) == 68, "appearance row");
extern const REFEREE_APPEARANCE ARENA_REFEREE_APPEARANCES[3];

// What the referees ask of the game that the arena does not keep: the
// play state of the current game type (1..4 are live) and the camera's
// override (set, or the match update running).
struct ARENA_REFEREE_SERVICES {
  int32_t (*Rules_IsPlayStateActive)() = nullptr;
  int32_t (*Camera_IsOverrideActive)() = nullptr;
};
void Arena_SetRefereeServices(const ARENA_REFEREE_SERVICES* services);
const ARENA_REFEREE_SERVICES& Arena_GetRefereeServices();

class REFEREE final : public MODEL_ACTOR {
 public:
  REFEREE(GFX_SCENE_INSTANCE* main, GFX_SCENE_INSTANCE* alternate, GFX_SCENE_INSTANCE* reflection);
  REFEREE(const REFEREE& from, uint8_t** cursor, float height_scale);
  ~REFEREE() override;
  REFEREE& operator=(const REFEREE&) = delete;

  int32_t IsReady() const override { return main_scene != nullptr; }
  void RenderPass(int32_t pass) override;
  void SetFrameInput(float* channel_block, const float* world, const uint8_t* track_a, const uint8_t* track_b);
  void SetupAppearance(int32_t row);
  GFX_SCENE_INSTANCE* DrawnScene() const;
  void DrawMain(GFX_SCENE_INSTANCE* scene);

  int32_t owns_scenes = 0;
  float scale = 1.0f;
  GFX_SCENE_INSTANCE* main_scene = nullptr;
  GFX_SCENE_INSTANCE* alt_scene = nullptr;
  GFX_SCENE_INSTANCE* reflection_scene = nullptr;
  NEW_MATHNODE_COMPUTER_STORAGE rig;
  float* channels = nullptr;
  const float* transform = nullptr;
  GFX_PALETTE_BLOCK* bones = nullptr;
  uint8_t track_states[64] = {};
  int32_t use_main_model = 1;
  int32_t row = -1;  // the appearance row dressed, -1 before

 private:
  float scale_ = 1.0f;
};

void Arena_CreateReferees();
void Arena_DestroyReferees();
void Arena_DrawReferees(int32_t pass);
// Referee n (1-based), null outside 1..3 or without referees.
REFEREE* Arena_GetReferee(int32_t n);
// The referee's scale x 0.95; 0.95 without that referee.
float Arena_GetRefereeScale(int32_t n);
void Arena_ScaleRefereeTransform(int32_t n, float transform[16]);
void Arena_PlaceReferee(int32_t n, float* channels, const float* transform, const uint8_t* track_a,
                        const uint8_t* track_b);
// The uniform (or head) textures bound to the entry, the placeholder
// uniform colour replaced by the era's or the schedule's.
void Arena_SetRefereeUniformTextures(GFX_SCENE_NODE* entry, const uint32_t textures[5]);
// The era's uniform colour of a historic season year.
uint32_t Arena_GetRefereeEraTexture(int32_t year);
