// The dance team: cheerleader model actors cloned from one template on the
// cheerleader scene and dressed in one of six looks (every group of six
// shows the six looks once, in a shuffled order); the gameplay actors hand
// each model its place every frame. The sideline setting (configuration
// key 16) turns their draws off. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/models/arena_model.h"

constexpr uint32_t ARENA_CHEERLEADER_SCENE = 0xd1a8e513u;
constexpr uint32_t ARENA_CHEERLEADER_SKELETON = 0x2090db43u;
constexpr int32_t ARENA_CHEERLEADER_LOOKS = 6;
constexpr int32_t ARENA_CHEERLEADER_LIST_KIND = 6;
constexpr float ARENA_CHEERLEADER_SCALE = 0.83599997f;  // 0.836 as the actor pools have always taken it

// The model's part names: the six alternative bodies, the two skin parts,
// the uniform, shoes and pom-poms, and the second list's face, hair and
// uniform detail.
extern const uint32_t ARENA_CHEERLEADER_BODIES[ARENA_CHEERLEADER_LOOKS];
extern const uint32_t ARENA_CHEERLEADER_SKIN_PARTS[2];
constexpr uint32_t ARENA_CHEERLEADER_UNIFORM = 0x5b1e40c2u;
constexpr uint32_t ARENA_CHEERLEADER_SHOES = 0x3d90a6e7u;
constexpr uint32_t ARENA_CHEERLEADER_POMPOMS = 0x8e27c5b1u;
constexpr uint32_t ARENA_CHEERLEADER_FACE = 0x14f3b8d9u;
constexpr uint32_t ARENA_CHEERLEADER_HAIR = 0xa2c7e064u;
constexpr uint32_t ARENA_CHEERLEADER_DETAIL = 0x6c0d9f3au;

// One look: 20 words.
struct CHEERLEADER_LOOK {
  uint32_t body;          // the one visible alternative
  uint32_t tweak;         // tweakables value of the body
  uint32_t colour;        // skin tone
  uint32_t diffuse;       // the body's texture
  uint32_t skin_colour;
  uint32_t skin_normal;
  uint32_t skin_detail;
  uint32_t uniform;
  uint32_t shoes;
  uint32_t pompoms;
  uint32_t face;
  uint32_t hair;
  uint32_t detail;
  uint32_t unused[7];
};
static_assert(sizeof(CHEERLEADER_LOOK) == 80, "a look is 20 words");
extern const CHEERLEADER_LOOK ARENA_CHEERLEADER_LOOK_TABLE[ARENA_CHEERLEADER_LOOKS];

class CHEERLEADER final : public MODEL_ACTOR_OLDSCHOOL {
 public:
  using MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL;
  ~CHEERLEADER() override = default;
  int32_t look = -1;
};

// Builds `count` cheerleaders (none for a count below 1 or without the
// model), look shuffled[i mod 6] for the i-th.
void Arena_CreateCheerleaders(int32_t count);
void Arena_DestroyCheerleaders();
void Arena_DressCheerleader(CHEERLEADER* cheerleader, int32_t look);
// Every cheerleader's pass, unless the sideline setting is 1.
void Arena_UpdateCheerleaders(int32_t pass);
// The world transform of the index's model (scaled by the caller); an
// index at or past the count does nothing.
void Arena_PoseCheerleader(int32_t index, const KZMATRIX* world, const float motion[3], const uint8_t* pose);
float Arena_GetCheerleaderScale();
void Arena_ScaleCheerleaderActor(float* model_scale);
int32_t Arena_GetCheerleaderCount();
CHEERLEADER* Arena_GetCheerleader(int32_t index);
