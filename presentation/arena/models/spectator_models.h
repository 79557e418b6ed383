// The historic-roster games' spectators: individually modelled people near
// the court, copies of one template model each dressed with an outfit and
// a body variant (neighbours never share both), posed every frame by their
// gameplay actors, with two state numbers that switch between the model's
// alternative material sets (an arm in one of three positions). Only play
// type 6 creates them. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/models/arena_model.h"

constexpr uint32_t ARENA_SPECTATOR_SCENE = 0x51dbc4d7u;
constexpr int32_t ARENA_SPECTATOR_LIST_KIND = 4;
// The match start of a play-type-6 game builds this many.
constexpr int32_t ARENA_SPECTATORS_AT_START = 24;
constexpr int32_t ARENA_SPECTATOR_OUTFITS = 10;
constexpr int32_t ARENA_SPECTATOR_BODIES = 9;

// A body row: its key material, then textures 2..4.
struct SPECTATOR_BODY_ROW {
  uint32_t key;
  uint32_t textures[3];
};
struct SPECTATOR_BODY_CHOICE {
  int32_t row;
  uint32_t texture1;
};
extern const SPECTATOR_BODY_ROW ARENA_SPECTATOR_BODY_ROWS[3];
extern const SPECTATOR_BODY_CHOICE ARENA_SPECTATOR_BODY_CHOICES[ARENA_SPECTATOR_BODIES];
extern const uint32_t ARENA_SPECTATOR_OUTFIT_TEXTURES[ARENA_SPECTATOR_OUTFITS];
// The four texture parameters of a spectator material.
extern const uint32_t ARENA_SPECTATOR_PARAMETERS[4];
// The state materials, the skin-and-cloth materials.
extern const uint32_t ARENA_SPECTATOR_STATE_MATERIALS[4];
extern const uint32_t ARENA_SPECTATOR_CLOTH_MATERIALS[6];

// A state's shown materials: state 0, 1, 2 or more, each the four
// materials' words (drawn -1, not drawn 0).
struct SPECTATOR_STATE_TABLE {
  uint32_t materials[4];
  uint8_t drawn[3][4];
};
extern const SPECTATOR_STATE_TABLE ARENA_SPECTATOR_STATE_A;
extern const SPECTATOR_STATE_TABLE ARENA_SPECTATOR_STATE_B;

class SPECTATOR final : public MODEL_ACTOR_OLDSCHOOL {
 public:
  using MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL;
  ~SPECTATOR() override = default;
  // Pass 0 sets the state materials' words first; then the base pass.
  void RenderPass(int32_t pass) override;

  int32_t state_a = 0;
  int32_t state_b = 0;
  int32_t outfit = -1;  // the outfit texture and body choice dressed
  int32_t body = -1;
};

// 0 for a count below 1; else the spectators built (0 without the
// template or the block).
int32_t Arena_CreateSpectators(int32_t count);
void Arena_ReleaseSpectators();
void Arena_UpdateSpectators(int32_t pass);
void Arena_DressSpectator(SPECTATOR* spectator, uint32_t outfit, const SPECTATOR_BODY_CHOICE& body);
// The states and the world transform of the index's model; an index at or
// past the count does nothing.
void Arena_PoseSpectator(int32_t index, const KZMATRIX* world, int32_t state_a, int32_t state_b);
// The word gameplay packs: index << 6 | A << 3 | B.
inline int32_t Arena_SpectatorIndexOf(uint32_t word) { return static_cast<int32_t>(word >> 6); }
inline int32_t Arena_SpectatorStateAOf(uint32_t word) { return static_cast<int32_t>((word >> 3) & 7u); }
inline int32_t Arena_SpectatorStateBOf(uint32_t word) { return static_cast<int32_t>(word & 7u); }
// The nine rotation-scale components times 0.95.
void Arena_ShrinkPose(float matrix[16]);
// The skeleton's world matrices of the pose under the parent.
void Arena_BuildSpectatorMatrices(const KZMATRIX* pose, KZMATRIX* out, const KZMATRIX* parent);
int32_t Arena_GetSpectatorCount();
SPECTATOR* Arena_GetSpectator(int32_t index);
