// The arena's LED advertising panels: 14 panel slots whose pixelmaps hold
// two pictures one above the other. The next advertisement is copied into
// the hidden half (DXT1 blocks, each panel its own slice of a wide ad) while
// the visible half shows the current one; every 12 s the panels slide to the
// other half in 1 s with a cosine ease. The blend and the half are recorded
// every frame as the 8-byte "Dn" keyframe so that replays show the same
// boards. Main thread only.
#pragma once
#include <cstdint>

#include "engine/util/replay_channel.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct GFX_VIEW;

constexpr int32_t ARENA_LED_SLOTS = 14;
constexpr uint16_t ARENA_LED_CHANNEL_TAG = 0x6E44;  // "Dn"
constexpr float ARENA_LED_PERIOD = 12.0f;
constexpr float ARENA_LED_SLIDE = 1.0f;
constexpr uint32_t ARENA_LED_SCROLL_PARAMETER = 0x49412C54u;
constexpr uint32_t ARENA_LED_PLAIN_PARAMETER = 0xB6E7AE40u;
constexpr uint32_t ARENA_LED_SCROLL_VALUES_PARAMETER = 0x205A9C0Du;
constexpr uint32_t ARENA_LED_BLEND_PARAMETERS[2] = {0x579FDAA5u, 0x01A7A464u};
constexpr uint32_t ARENA_LED_DXT1 = 0x31545844u;  // "DXT1"
constexpr int32_t ARENA_LED_AD_ITEM = 50;         // the match loader's ad package item

// Made-up names of the panel meshes (single and paired) and of the ads.
extern const uint32_t ARENA_LED_SINGLE_NODES[ARENA_LED_SLOTS];
extern const uint32_t ARENA_LED_PAIRED_NODES[ARENA_LED_SLOTS];
extern const uint32_t ARENA_LED_AD_TEXTURES[ARENA_LED_SLOTS];
extern const uint32_t ARENA_LED_MARKER_VECTORS[5];

struct ARENA_LED_KEYFRAME {
  float blend;
  uint32_t half_and_slide;  // current half in bits 0..30, slide flag in bit 31
};
static_assert(sizeof(ARENA_LED_KEYFRAME) == 8, "panel keyframe");

struct ARENA_LED_SLOT {
  int32_t paired;
  GFX_TEXTURE* pixelmap;
  GFX_SCENE_NODE* node;
};

// An ad-space marker's record: {panel, 1, status, 0, five vectors}.
struct ARENA_AD_MARKER {
  int32_t panel;
  int32_t one;
  int32_t status;
  int32_t zero;
  float vectors[5][4];
};

// Load states of a half.
constexpr int32_t ARENA_LED_IDLE = 0, ARENA_LED_REQUESTED = 1, ARENA_LED_LOADING = 2, ARENA_LED_LOADED = 3,
                  ARENA_LED_MARKERS = 4;

struct ARENA_LED_STATE {
  int32_t started;
  ARENA_LED_SLOT slots[ARENA_LED_SLOTS];
  uint32_t ad_context;
  int32_t list[ARENA_LED_SLOTS];  // the available ads
  int32_t count;
  int32_t position;
  int32_t current, next;
  int32_t load[2];
  float blend, from, to;
  int32_t sliding;
  float timer;
  int32_t instant;
  int32_t played_back;
  ARENA_AD_MARKER* markers[ARENA_LED_SLOTS];
  int32_t marker_count;
  int32_t marker_mode;
  int32_t requests;  // ad textures asked for, for reports
  REPLAY_CHANNEL channel;
};

struct ARENA_LED_SERVICES {
  // The league-state checks that make ads 0 and 1 available (which 0 or 1).
  int32_t (*GameMode_CheckLeagueState)(int32_t which) = nullptr;
  // The context of a loader item once loaded (0 while not), and whether it still loads.
  uint32_t (*GameLoader_GetLoadedContext)(int32_t item) = nullptr;
  int32_t (*GameLoader_IsItemLoading)(int32_t item) = nullptr;
  // A loader item's context, whatever its state (0 without the item).
  uint32_t (*GameLoader_GetItemContext)(int32_t item) = nullptr;
  // Asks for a texture of the context; the completion gets (flag, half).
  void (*Util_RequestTexture)(uint32_t context, uint32_t name, void (*done)(int32_t flag, int32_t half),
                              int32_t half) = nullptr;
};
void Arena_SetLedServices(const ARENA_LED_SERVICES* services);  // null: none
const ARENA_LED_SERVICES& Arena_GetLedServices();

int32_t Arena_PrepareLedAds();
// The ad package's load status asks it once the package has loaded: the
// ads of the item's context are listed; 1 when the first one is found (or
// there is none). It reads the item's context as it stands, since the
// item's own status is what waits on it.
int32_t Arena_BindLedPanels();
void Arena_StartLedPanels(GFX_SCENE_INSTANCE* scene);
void Arena_UpdateLedPanels(float dt);
void Arena_StopLedPanels();
void Arena_BindLedPanelNodes(GFX_SCENE_INSTANCE* scene);
void Arena_FindAdSpaceMarkers(GFX_SCENE_INSTANCE* scene);
// Replay playback of the channel; a record shorter than the keyframe is ignored.
void Arena_SetLedPanelBlend(const uint8_t* record, int32_t size, const uint8_t* next, int32_t next_size,
                            float fraction);
void Arena_ResetAdSpaceMarkers();
int32_t Arena_AllMarkersInState(int32_t status);
void Arena_RequestAdTexture(int32_t half, void (*done)(int32_t flag, int32_t half), int32_t ad);
void Arena_OnAdTextureLoaded(int32_t flag, int32_t half);
// The ad's texture, or null.
GFX_TEXTURE* Arena_FindAdTexture(int32_t ad);
// Each panel's slice of the ad into the half of its pixelmap: DXT1 blocks
// copied level by level, no re-encoding; a size or format mismatch skips
// that panel.
void Arena_CopyAdToPanels(int32_t ad, int32_t half);
void Arena_CopyAdTextureToPanels(GFX_TEXTURE* ad, int32_t half);
// The view of the frame being recorded, for the venue's panel pass.
GFX_VIEW* Arena_GetLedPanelView();
const ARENA_LED_STATE& Arena_GetLedState();
