// The people in suits who stand and talk on camera: the finals trophy
// presenter (slot 2) and, in the draft room, the commissioner (slot 3).
// Each is a per-person head scene with a face rig and the shared suit body
// scene with its own rig, both run as frame jobs over one frame block
// built in the head's bone block: the 23-channel block, the two secondary
// tracks and the face block the rigs read as their input. The four-slot
// table is drawn by the match draw in slot order.
//
// Main thread only; the rigs run on the thread that replays the frame.
#pragma once
#include <cstdint>

#include "presentation/arena/models/arena_model.h"

struct FACIAL_POSE;

constexpr int32_t ARENA_ANNOUNCER_SLOTS = 4;
constexpr int32_t ARENA_PRESENTER_SLOT = 2;
constexpr int32_t ARENA_COMMISSIONER_SLOT = 3;
constexpr uint32_t ARENA_PRESENTER_HEAD_SCENE = 0x719ed1d9u;
constexpr uint32_t ARENA_COMMISSIONER_HEAD_SCENE = 0x7478c057u;
constexpr uint32_t ARENA_ANNOUNCER_BODY_SCENE = 0xa4d32b2du;
constexpr uint32_t ARENA_ANNOUNCER_SUIT_TEXTURE = 0xf0752759u;
constexpr int32_t ARENA_ANNOUNCER_LIST_KIND = 4;

// The frame block: the channel block, the secondary tracks' 960 bytes
// each, then the face block the rigs read (1700 bytes), in a 5120-byte
// bone block.
constexpr uint32_t ARENA_ANNOUNCER_BONE_BYTES = 5120;
constexpr uint32_t ARENA_ANNOUNCER_TRACK_A = ARENA_CHANNEL_BLOCK_BYTES;
constexpr uint32_t ARENA_ANNOUNCER_TRACK_B = ARENA_ANNOUNCER_TRACK_A + 960;
constexpr uint32_t ARENA_ANNOUNCER_FACE_BLOCK = ARENA_ANNOUNCER_TRACK_B + 960;
constexpr uint32_t ARENA_ANNOUNCER_FACE_BYTES = 1700;
static_assert(ARENA_CHANNEL_BLOCK_BYTES == 1472 && ARENA_ANNOUNCER_TRACK_A == 1472 &&
                  ARENA_ANNOUNCER_TRACK_B == 2432 && ARENA_ANNOUNCER_FACE_BLOCK == 3392,
              "announcer frame block");
static_assert(ARENA_ANNOUNCER_FACE_BLOCK + ARENA_ANNOUNCER_FACE_BYTES <= ARENA_ANNOUNCER_BONE_BYTES,
              "the frame block fits one bone block");
constexpr int32_t ARENA_ANNOUNCER_RIG_CHANNELS = 53;
constexpr int32_t ARENA_ANNOUNCER_BODY_VALUES = 31;

// A frame's face: the pose vector (the face matrix's fourth row), the jaw
// (word 5) and blink (word 6) words, and the face animation blended from
// two poses.
struct ANNOUNCER_FACE {
  float pose[4];
  uint32_t word4;  // not read
  uint32_t jaw;
  uint32_t blink;
  float blend;
  const FACIAL_POSE* poses[2];
};

// Where expression value #k goes in the face block: one or two offsets,
// and whether the words just before and after are zeroed.
struct ANNOUNCER_VALUE_SLOT {
  uint16_t first;
  uint16_t second;  // 0: none
  uint8_t zero_neighbours;
};
extern const ANNOUNCER_VALUE_SLOT ARENA_ANNOUNCER_VALUE_SLOTS[ARENA_ANNOUNCER_BODY_VALUES];

// One person's fixed looks.
struct ANNOUNCER_PERSON {
  uint32_t head_scene;
  uint32_t body_scene;
  RIG_PROGRAM head_rig;
  RIG_PROGRAM body_rig;
  float height;
  uint32_t suit_colour;
  uint32_t skin_colour;
  uint32_t skin_normal;
  uint32_t shirt_value;
  float weights;  // the body's thin and fat weights
};
extern const ANNOUNCER_PERSON ARENA_PRESENTER;
extern const ANNOUNCER_PERSON ARENA_COMMISSIONER;

class ANNOUNCER final : public MODEL_ACTOR {
 public:
  ANNOUNCER(GFX_SCENE_INSTANCE* head, GFX_SCENE_INSTANCE* body, RIG_PROGRAM head_rig, RIG_PROGRAM body_rig);
  ~ANNOUNCER() override;
  ANNOUNCER(const ANNOUNCER&) = delete;
  ANNOUNCER& operator=(const ANNOUNCER&) = delete;

  int32_t IsReady() const override { return head_scene && body_scene; }
  void RenderPass(int32_t pass) override;
  virtual void SetAppearance(uint32_t suit_colour, uint32_t skin_colour, uint32_t skin_normal, uint32_t unused,
                             uint32_t shirt_value);
  void SetFrameInput(float* channel_block, const float* world, const ANNOUNCER_FACE* face_data, int32_t value,
                     const uint8_t* track_a, const uint8_t* track_b, const float* body_values);
  // The face block (1700 bytes) from the face and the 31 values (either may be null).
  static void WriteFaceChannels(uint8_t* block, const ANNOUNCER_FACE* face, const float* body_values);

  uint32_t part_word = 0;
  GFX_SCENE_INSTANCE* head_scene = nullptr;
  GFX_SCENE_INSTANCE* body_scene = nullptr;
  float height = 72.0f;
  NEW_MATHNODE_COMPUTER_STORAGE head_rig;
  NEW_MATHNODE_COMPUTER_STORAGE body_rig;
  float* channels = nullptr;
  const float* transform = nullptr;
  const ANNOUNCER_FACE* face = nullptr;
  const float* body_values = nullptr;
  int32_t value = 0;
  uint8_t track_states[64] = {};
  GFX_PALETTE_BLOCK* body_bones = nullptr;
  GFX_PALETTE_BLOCK* head_bones = nullptr;
  alignas(16) float head_output[12] = {};

 private:
  void ClearFrame();
  float scale_ = 1.0f;
};

void Arena_ClearAnnouncers();
void Arena_DestroyAnnouncers();
void Arena_CreatePresenter();
void Arena_CreateCommissioner();
void Arena_DestroyPresenter();
void Arena_DestroyCommissioner();
void Arena_DrawAnnouncers(int32_t pass);
// Slot 0..3's person, null when empty.
ANNOUNCER* Arena_GetAnnouncer(int32_t slot);
// height / 72 x 0.95; 1.0 for an empty slot.
float Arena_GetAnnouncerScale(int32_t slot);
void Arena_ScaleAnnouncerTransform(int32_t slot, float transform[16]);
void Arena_PlaceAnnouncer(int32_t slot, float* channels, const float* transform, const ANNOUNCER_FACE* face,
                          int32_t value, const uint8_t* track_a, const uint8_t* track_b, const float* body_values);
// The suit's tweakables, its texture on 0x41430a5f and the four suit maps.
void Arena_SetAnnouncerSuitMaterial(GFX_SCENE_NODE* entry, uint32_t texture, uint32_t value, GFX_TEXTURE* colour,
                                    GFX_TEXTURE* normal, GFX_TEXTURE* specular, GFX_TEXTURE* occlusion);
