// The arena light show: seven animated show scenes, one playing at a time
// with a fade between them, driving three texture projectors and two point
// lights through the shader constants every arena draw uses (projector
// textures from the show scene, else the home club's logo). Show 6 carries
// a spotlight that turns toward a presentation subject and is recorded as
// the 32-byte "Sp" keyframe. The render-mode bracket tells the renderer
// which lighting path the draws inside it take. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/util/replay_channel.h"

struct GFX_COMMAND_WRITER;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct GFX_VIEW;
struct ARENA_LOCATOR;

constexpr int32_t ARENA_SHOWS = 7;
constexpr int32_t ARENA_SPOTLIGHT_SHOW = 6;
constexpr uint16_t ARENA_SPOT_CHANNEL_TAG = 0x7053;  // "Sp"
constexpr uint32_t ARENA_SHOW_MATERIAL = 0xD9228F63u;
constexpr uint32_t ARENA_SHOW_SAMPLER_PARAMETER = 0xECA541CBu;
constexpr uint32_t ARENA_PROJECTOR_FOV_PARAMETER = 0x8BFD1E72u;
constexpr uint32_t ARENA_LIGHT_SCENE = 0x4E4F6B0Au;
constexpr uint32_t ARENA_LOGO_CONTEXT = 0xFD936591u;
constexpr int32_t ARENA_DEFAULT_PROJECTOR_FOV = 4096;  // 16-bit angle units

struct ARENA_SHOW_ROW {
  uint32_t scene;
  int32_t loop;
};
extern const ARENA_SHOW_ROW ARENA_SHOW_TABLE[ARENA_SHOWS];
struct ARENA_PROJECTOR_ROW {
  uint32_t marker;
  uint32_t texture_parameter;
  uint32_t first_register;  // four
  uint32_t sampler;
};
extern const ARENA_PROJECTOR_ROW ARENA_PROJECTOR_TABLE[3];
struct ARENA_POINT_LIGHT_ROW {
  uint32_t marker;
  uint32_t position_register;
  uint32_t colour_register;
};
extern const ARENA_POINT_LIGHT_ROW ARENA_POINT_LIGHT_TABLE[2];

struct ARENA_SPOT_KEYFRAME {
  float time;  // show 6's scene time
  float position[3];
  float orientation[4];  // w, x, y, z
};
static_assert(sizeof(ARENA_SPOT_KEYFRAME) == 32, "spotlight keyframe");

struct LightShowState {
  int32_t ready;
  int32_t current, requested;
  int32_t finished;
  float fade;
  float show_time, last_dt;
  GFX_SCENE_INSTANCE* scenes[ARENA_SHOWS];
  GFX_TEXTURE* logo;
  GFX_SCENE_NODE* material;
  const uint8_t* projectors[3];  // markers of the current show scene
  GFX_TEXTURE* projector_textures[3];
  const uint8_t* lights[2];
  struct {
    int32_t on;
    float intensity;
    float position[4];
  } slots[2];
  ARENA_LOCATOR* focus[3];
  const void* subject;
  const void* previous_subject;
  float aim[4], previous_aim[4];
  float blend;
  KZMATRIX spotlight;  // projector 0's matrix while show 6 plays
  KZQUATERNION orientation;
  REPLAY_CHANNEL channel;
};

// What a render-mode bracket saves.
struct ARENA_RENDER_MODE {
  GFX_COMMAND_WRITER* writer;
  int32_t mode;
};

struct ARENA_LIGHT_SHOW_SERVICES {
  int32_t (*Arena_ShoeCommercialIsActive)() = nullptr;
  // A started game whose rules hold the show off (rules bit 9, past period 1 or the clock moved).
  int32_t (*GameType_HoldsLightShowOff)() = nullptr;
  int32_t (*Replay_IsInstantReplayActive)() = nullptr;
  int32_t (*Replay_IsReelInPhase6)() = nullptr;
  int32_t (*Gfx_GetRenderEffectState)() = nullptr;  // null: 2
  // A presentation subject's position; 0 without one.
  int32_t (*Overlay_GetSubjectPosition)(const void* subject, float out[4]) = nullptr;
};
void Arena_SetLightShowServices(const ARENA_LIGHT_SHOW_SERVICES* services);  // null: none
const ARENA_LIGHT_SHOW_SERVICES& Arena_GetLightShowServices();

void Arena_StartLightShow();
// Over scenes the caller found (null for a show without one).
void Arena_SetUpLightShow(GFX_SCENE_INSTANCE* const scenes[ARENA_SHOWS], GFX_TEXTURE* logo);
void Arena_EndLightShow();
void Arena_UpdateLightShow(float dt);
void Arena_RequestLightShow(int32_t show);
void Arena_SetLightShowConstants();
void Arena_DrawLightShow(GFX_VIEW* view);
int32_t Arena_GetActiveLightShow();
int32_t Arena_IsLightShowFinished();
int32_t Arena_GetLightShowFocus(int32_t index, float out[4]);
void Arena_SetSpotlightSubject(const void* subject);
const KZMATRIX* Arena_GetSpotlightMatrices();
int32_t Arena_ApplySpotlightSample(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float f);
void Arena_BeginRenderMode(ARENA_RENDER_MODE* saved, GFX_VIEW* view);
void Arena_EndRenderMode(const ARENA_RENDER_MODE* saved);
// The lighting path of the draws: 1, 2, 4 or 8 (see the bracket).
int32_t Arena_GetRenderMode();
// A projector's four registers for its matrix, field of view (16-bit
// units; 0 or less takes 4096) and w of the fourth.
void Arena_ComputeProjectorRegisters(const KZMATRIX& matrix, int32_t fov, float w, float out[4][4]);
// The texture projector i projects: the show's own, else the home club's logo.
GFX_TEXTURE* Arena_GetProjectorTexture(int32_t index);
const LightShowState& Arena_GetLightShowState();
