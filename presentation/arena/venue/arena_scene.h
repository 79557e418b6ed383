// The venue around the court: the arena package's scenes (main, alternate
// high-detail stadium, fly cameras, markers and a third scene searched for
// locators), what the match start finds in them, what every frame advances
// and records into the replay stream ("Sd"), the arena light level and the
// venue colour, and which scene parts each draw pass submits. One arena
// exists at a time: its state is one record, put back to its initial image
// at match end. While it is not ready every update, draw and query of the
// arena answers at once (0 or null).
//
// Calls into subsystems that are not built beside it (the scoreboard, the
// video boards, the camera's
// live flag, the player models' override view) go through
// ARENA_SCENE_SERVICES; a null entry does nothing or answers 0.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/replay/replay_codecs.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_SCENE_PART;
struct GFX_TEXTURE;
struct GFX_VIEW;
struct STADIUMDATA;
struct ARENA_LOCATOR;
struct ARENA_SECTION;

// Scene and item names of the arena package.
constexpr uint32_t ARENA_PACKAGE_CONTEXT = 0xD941FA55u;
constexpr uint32_t ARENA_SCENE_TYPE = 0xE26C9B5Du;
constexpr uint32_t ARENA_SCENE_DATA_KIND = 0xBB05A9C1u;
constexpr uint32_t ARENA_MAIN_SCENE = 0x2C91DFDBu;
constexpr uint32_t ARENA_ALTERNATE_SCENE = 0xE11EE94Du;
constexpr uint32_t ARENA_FLY_CAMERA_SCENE = 0x6B5F276Au;
constexpr uint32_t ARENA_MARKER_SCENE = 0x27E0422Cu;
constexpr uint32_t ARENA_THIRD_SCENE = 0x4189DF30u;
constexpr uint32_t ARENA_CENTRE_LOCATOR = 0x205748C7u;
constexpr uint32_t ARENA_VENUE_COLOUR_MATERIAL = 0x88BDDBF4u;
constexpr uint32_t ARENA_VENUE_COLOUR_PARAMETER = 0x5A0B1F97u;
constexpr uint32_t ARENA_ANCHOR_PART = 0xD4D1B16Au;
constexpr uint32_t ARENA_SECTION_PART = 0xE604044Fu;
constexpr uint32_t ARENA_PLAY_TYPE_MATERIAL = 0x001DE8D6u;
constexpr uint32_t ARENA_SWAP_MATERIALS[2] = {0xFACC66F4u, 0xF6ACA989u};
constexpr uint32_t ARENA_SWAP_TEXTURES[2] = {0x39E05BD9u, 0x174E789Au};
constexpr uint32_t ARENA_SWAP_PARAMETER = 0x49412C54u;
constexpr uint32_t ARENA_TEXTURE_TYPE = 0x5C369069u;

constexpr int32_t ARENA_LOCATOR_ROWS = 23;
constexpr int32_t ARENA_LOCATOR_SLOTS = 153;  // the rows' name counts together
constexpr int32_t ARENA_SECTIONS = 13;
constexpr float ARENA_STAND_HEIGHT = 1350.0f;
constexpr uint16_t ARENA_SCENE_CHANNEL_TAG = 0x6453;  // "Sd"

// Part flag bits of the cart and monitor toggles, and the arena flag word.
constexpr uint32_t ARENA_PART_SWITCHED_OFF = 0x400000u;
constexpr uint32_t ARENA_FLAG_LIVE = 0x1u;
constexpr uint32_t ARENA_FLAG_NOT_LIVE = 0x2u;
constexpr uint32_t ARENA_FLAG_MONITOR_SHOWN = 0x8u;
constexpr uint32_t ARENA_FLAG_CART_SHOWN = 0x10u;


struct ArenaSceneState {
  int32_t ready;
  GFX_SCENE_INSTANCE* main_scene;
  GFX_SCENE_INSTANCE* alternate_scene;
  GFX_SCENE_INSTANCE* fly_camera_scene;
  GFX_SCENE_INSTANCE* marker_scene;
  GFX_SCENE_INSTANCE* third_scene;
  ARENA_LOCATOR* locators[ARENA_LOCATOR_SLOTS];  // the rows, one after another
  ARENA_LOCATOR* centre_locator;
  GFX_TEXTURE* swap_textures[4];  // the two materials' own, then their alternates
  GFX_SCENE_NODE* venue_colour_material;
  GFX_SCENE_PART* anchor;
  float elapsed_time;
  float loop_time;
  float ramp_time;
  float ramp_end;
  int32_t ramping;
  int32_t* ramp_flags;  // one per main-scene node, from the main heap
  float alternate_time;
  int32_t alternate_texture_state;
  int32_t fly_camera_active;
  int32_t fly_camera_index;
  float light_vector[4];
  float venue_colour[4];
  float light_level;
  float light_target;
  float light_rate;
  const STADIUMDATA* venue;
  uint32_t flag_word;
  int32_t colour_refresh;
  int32_t cart_shown;
  int32_t helicopter_shown;
  int32_t monitor_shown;
  int32_t lights_and_glare;
  int32_t special_venue;
  int32_t floodlights_on;
  const ARENA_SECTION* sections[ARENA_SECTIONS];
  int32_t section_count;
  REPLAY_CHANNEL channel;
};

// The "Sd" keyframe, written every frame.
struct ARENA_SCENE_KEYFRAME {
  float elapsed_time;
  float loop_time;
  float ramp_time;
  float alternate_time;
  uint8_t alternate_texture_state;
  uint8_t shown;  // bit 0 cart, bit 1 monitor
  uint8_t padding[2];
  uint8_t lighting[40];  // the scene lighting state (the arena spotlight record)
};
static_assert(sizeof(ARENA_SCENE_KEYFRAME) == 60, "arena scene keyframe");

struct ARENA_SCENE_SERVICES {
  int32_t (*Camera_IsMatchLive)() = nullptr;
  const GFX_VIEW* (*PlayerModel_GetOverrideView)() = nullptr;
  int32_t (*Gfx_IsFullScreenOverrideActive)() = nullptr;
  // The front-end setting and the shader-detail setting (1 when null).
  int32_t (*GameMode_GetMenuSetting)() = nullptr;
  int32_t (*Main_GetShaderDetail)() = nullptr;
  void (*Arena_ScoreboardBind)(GFX_SCENE_INSTANCE* scene) = nullptr;
  void (*Arena_ScoreboardUpdate)() = nullptr;
  int32_t (*ScriptBind_IsVideoBoardCue)() = nullptr;
  int32_t (*Arena_IsVideoBoardShowing)(int32_t board, int32_t clip) = nullptr;
  void (*Arena_PlayVideoBoardClip)(int32_t board, int32_t clip) = nullptr;
  void (*Gfx_RegisterGlowScene)(GFX_SCENE_INSTANCE* scene) = nullptr;
  // Selects the technique of that name in every material of the scene that has one.
  void (*Gfx_SelectSceneTechnique)(GFX_SCENE_INSTANCE* scene, uint32_t technique) = nullptr;
  // The material-callback module's scene (a value of 800, then a reset of its slots).
  void (*GameText_SetMaterialCallbackScene)(GFX_SCENE_INSTANCE* scene, int32_t value) = nullptr;
  // The crowd's two counts together.
  int32_t (*Arena_GetCrowdCounts)() = nullptr;
};
void Arena_SetSceneServices(const ARENA_SCENE_SERVICES* services);  // null: none
const ARENA_SCENE_SERVICES& Arena_GetSceneServices();

// Life cycle.
void Arena_InitVenue();  // the initial image over the state
// The set-up finds the five scenes in the arena package and sets up over them.
struct ARENA_SCENES {
  GFX_SCENE_INSTANCE* main;
  GFX_SCENE_INSTANCE* alternate;
  GFX_SCENE_INSTANCE* third;
  GFX_SCENE_INSTANCE* fly_camera;
  GFX_SCENE_INSTANCE* marker;
};
void Arena_StartScene();
void Arena_SetUpScene(const ARENA_SCENES& scenes);
void Arena_EndScene();
void Arena_UpdateScene(float dt);
// Playback of an "Sd" keyframe pair at the fraction; a record shorter than
// the keyframe is ignored. The replay channel's form.
int32_t Arena_ApplyReplaySample(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float f);

// Drawing: type 0 the glare, 1 the main pass, 2 the reflection, 3 the floodlights.
void Arena_DrawPass(int32_t type, GFX_VIEW* view);
void Arena_DrawShadowPass(GFX_VIEW* view);
void Arena_DrawScene(uint32_t pass_bits);
// The world pass's late step through the current view: the floodlights'
// pass, the current light show's scene, then the glare.
void Arena_DrawLightsAndGlare();
// Render parameter 24 of the current command writer: (venue R, G, B, light level).
void Arena_ApplyVenueColour(int32_t flags, GFX_VIEW* view);

// The light level.
void Arena_SetLightLevel(float level);
void Arena_FadeLightLevel(float target, float seconds);
float Arena_GetLightLevel();
float Arena_SwapLightLevel(float level);

// Scene animation.
void Arena_StartRamp();
void Arena_StopRamp();
int32_t Arena_IsRamping();
void Arena_SetAltTextureState(int32_t state);
// Wrap-or-clamp advance of a scene's time; 1 when the new time lies past its end.
int32_t Arena_AdvanceSceneTime(GFX_SCENE_INSTANCE* scene, float* time, float dt);

// The arena words.
void Arena_SetCartShown(int32_t value);
void Arena_SetMonitorShown(int32_t value);
void Arena_HideHelicopter();
void Arena_SetFloodlightsOn(int32_t value);
int32_t Arena_IsReady();
int32_t Arena_IsSpecialVenue();
void Arena_ShowCartParts(int32_t shown);
void Arena_ShowMonitorParts(int32_t shown);

// Small queries.
const float* Arena_GetLightVector();
float Arena_GetStandHeight();
int32_t Arena_GetCrowdMemberCount();

// The whole state, for the other venue files and tests.
ArenaSceneState& Arena_GetSceneState();
const ArenaSceneState& Arena_GetInitialSceneState();
uint32_t Arena_GetVenueWord();

