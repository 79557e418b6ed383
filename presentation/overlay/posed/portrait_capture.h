// Player portraits: the one special portrait kept for a chosen player (saved
// with the league), the pictures of loaded portrait packages, and a cache of
// ten DXT1 textures into which players are rendered live from their model,
// one at a time, and compressed on the global request thread. A player must
// be asked for on two frames in a row before he is posed; the end of that
// frame renders him into the capture target, which is shown uncompressed
// until its compression lands at the front of the recency list. Queries
// fall back to the default portrait. Main thread, but for the requests'
// Execute on the request thread.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct GFX_TEXTURE;
struct PLAYERDATA;
struct COACHDATA;
struct TEAMDATA;
struct MENU_PROCESS;

constexpr uint32_t OVERLAY_DEFAULT_PORTRAIT = 0x6DD2264Cu;
constexpr uint32_t OVERLAY_PORTRAIT_TEXTURE_TYPE = 0x5C369069u;
constexpr int32_t OVERLAY_PORTRAIT_SIZE = 512;
constexpr uint32_t OVERLAY_PORTRAIT_BYTES = 131072;  // 512 x 512 DXT1
constexpr uint32_t OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE = 0x20004;
constexpr int32_t OVERLAY_PORTRAIT_PACKAGES = 2;
constexpr uint32_t OVERLAY_PORTRAIT_POPUP_TEXT = 0x2DE8030Fu;
constexpr float OVERLAY_PORTRAIT_POPUP_SECONDS = 15.0f;

// Capture flag word.
constexpr uint32_t OVERLAY_CAPTURE_ENABLED = 1u << 0;
constexpr uint32_t OVERLAY_CAPTURE_STATE_MASK = 3u << 1;  // 0 idle, 1 preparing, 2 running
constexpr uint32_t OVERLAY_CAPTURE_REQUESTED = 1u << 3;
constexpr uint32_t OVERLAY_CAPTURE_MODEL_ACQUIRED = 1u << 4;
constexpr uint32_t OVERLAY_CAPTURE_HOOK = 1u << 5;

struct GFX_VIEW;
struct MATCH_PLAYER;
struct PLAYERMODEL_DRAWREQUEST;

// A capture preset: the pose (a clip of the default set by name hash, a
// flag choosing its resource type, the time into it, a count word and a
// blend value), the eye and target offsets from the model's head and the
// two field-of-view values the player's height chooses between. The model
// that is captured takes the pose; the render draws the pose its request
// carries.
struct OVERLAY_PORTRAIT_PRESET {
  uint32_t pose_hash;
  int32_t resource_flag;
  float pose_time;
  int32_t count;
  float blend;
  float eye[3];
  float target[3];
  float fov[2];
};
constexpr int32_t OVERLAY_PORTRAIT_PRESETS = 6;
constexpr int32_t OVERLAY_HEAD_PORTRAIT = 3;  // rows 0-2 are the action poses
// Rows 0-5; any other row gives row 3.
const OVERLAY_PORTRAIT_PRESET& Overlay_GetPortraitPreset(int32_t row);
constexpr int32_t OVERLAY_PORTRAIT_PASSES[4] = {3, 1, 2, 7};

// The field of view for a player of `height_cm`: (first - second) x
// (height - 190.5) / 17.78 + second, held between the two values.
float Overlay_PortraitFieldOfView(const OVERLAY_PORTRAIT_PRESET& preset, float height_cm);
// The capture's camera over a target of w x h pixels (null: the back
// buffer): clip box -240 w/h .. 240 w/h across, 240 .. -240 down, depths -4
// and -10000; eye and target the head plus the preset's offsets; the
// height's field of view as the horizontal scale, the vertical following
// the box.
void Overlay_SetUpPortraitCamera(GFX_VIEW* view, const OVERLAY_PORTRAIT_PRESET& preset, const KZVECTOR4& head,
                                 float height_cm, GFX_TEXTURE* target, int32_t width, int32_t height);

// The view placed at `eye` looking at `target`, turned about its axis so
// that `up` (any vector off that axis) is its upward direction.
void Overlay_LookAtWithUp(GFX_VIEW* view, const float eye[3], const float target[3], const float up[3]);

// Renders the posed player into `colour` (with `depth` as its depth target
// when given) inside the frame being recorded: the target cleared, the
// preset's camera on his head bone (world matrix 15 of the request), his
// request posted in mode 4 and the manager's passes drawn in the portrait's
// order (OVERLAY_PORTRAIT_PASSES: update, bodies, heads, end of frame). The
// frame's targets and view are put back. The passes walk every node of the
// open groups: run after the frame's own passes (whose end of frame leaves
// the others undrawn), so that only he is drawn. 0, recording nothing,
// without a frame's command buffer, for a player without a draw node, or
// without pose and world matrices.
int32_t Overlay_RunCaptureRender(MATCH_PLAYER* player, const PLAYERMODEL_DRAWREQUEST* request,
                                 const OVERLAY_PORTRAIT_PRESET& preset, GFX_TEXTURE* colour, GFX_TEXTURE* depth);

// ------------------------------------------------------------ the cache

// What the cache asks of the match, the front end and its model. Null
// entries: no match runs, the front end's capture switch is off (queries
// answer package pictures and the default portrait), no front-end model
// exists.
struct OVERLAY_PORTRAIT_SERVICES {
  int32_t (*Main_IsMatchRunning)() = nullptr;
  // 1 when the player is on a side of one of the running match's teams.
  int32_t (*Match_IsPlayerInMatch)(const PLAYERDATA* player) = nullptr;
  int32_t (*FrontEnd_IsPortraitCaptureAllowed)() = nullptr;
  // The front end's model: acquired for a capture and released after it.
  int32_t (*MenuPlayer_Exists)() = nullptr;
  int32_t (*MenuPlayer_IsReady)() = nullptr;
  void (*MenuPlayer_Acquire)(int32_t count, const TEAMDATA* team) = nullptr;
  void (*MenuPlayer_Release)() = nullptr;
  void (*MenuPlayer_Advance)(float dt) = nullptr;
  void (*MenuPlayer_StopAnimation)() = nullptr;
  // The model set up for the player in the preset's pose at its time.
  int32_t (*MenuPlayer_Pose)(const PLAYERDATA* player, const OVERLAY_PORTRAIT_PRESET& preset) = nullptr;
  // The posed model's record and draw request (the front end's, or in a
  // match the match's model of the player); 0 when there is none.
  int32_t (*MenuPlayer_GetCaptureModel)(const PLAYERDATA* player, MATCH_PLAYER** model,
                                        const PLAYERDATA** shown, PLAYERMODEL_DRAWREQUEST* request) = nullptr;
  // The model's second picture (the special capture's action pose).
  GFX_TEXTURE* (*MenuPlayer_GetSecondPicture)() = nullptr;
  // A popup with a text that calls `frame` every main-thread frame until it
  // answers 0 or `seconds` pass; `timed_out` then runs once.
  int32_t (*VelkoMenu_OpenPopup)(MENU_PROCESS* process, uint32_t text_hash, float seconds,
                                 int32_t (*frame)(void* user), void (*timed_out)(void* user), void* user) = nullptr;
  uint32_t (*random)(uint32_t range) = nullptr;  // the one generator: 0 .. range - 1
  // In place of the model render through the player-model passes (a
  // capture drawn by other means): 1 when the colour target holds the
  // picture.
  int32_t (*Overlay_RenderCapture)(const PLAYERDATA* player, const OVERLAY_PORTRAIT_PRESET& preset,
                                   GFX_TEXTURE* colour, GFX_TEXTURE* depth) = nullptr;
};
void Overlay_SetPortraitServices(const OVERLAY_PORTRAIT_SERVICES* services);
const OVERLAY_PORTRAIT_SERVICES& Overlay_GetPortraitServices();

// One capture's bookkeeping, readable for the frame's owners and tests.
struct OVERLAY_PORTRAIT_CAPTURE {
  uint32_t flags;
  const PLAYERDATA* requested;  // asked for this frame
  const PLAYERDATA* previous;   // asked for on the frame before
  const PLAYERDATA* posed;
  int32_t render_done;          // set by the end-of-frame render
  int32_t capture_ready;        // the target holds the posed player's picture
  int32_t in_progress;
  int32_t asked_again;
  const PLAYERDATA* pending;    // whose picture the running compression makes
  int64_t ticket;               // the compression's; INVALID when none
};
const OVERLAY_PORTRAIT_CAPTURE& Overlay_GetPortraitCapture();

// The recency list: entry 0 is the most recent; null player: free or being
// filled. Null while the cache is off.
GFX_TEXTURE* Overlay_GetPortraitCacheTexture(int32_t place);
const PLAYERDATA* Overlay_GetPortraitCachePlayer(int32_t place);
int32_t Overlay_GetPortraitCacheCount();
GFX_TEXTURE* Overlay_GetPortraitCaptureTarget();
// 1 while a compression runs (its event is not signalled).
int32_t Overlay_IsPortraitCompressing();

int32_t Overlay_InitPortraitCache(int32_t count);
void Overlay_ShutdownPortraitCache();
void Overlay_UpdatePortraitCapture(float dt);
// The end-of-frame render: the posed model into the capture target.
void Overlay_RunPortraitFrameHook();
GFX_TEXTURE* Overlay_GetPlayerPortrait(const PLAYERDATA* player, int32_t allow_capture);
int32_t Overlay_HasPlayerPortrait(const PLAYERDATA* player);
// Coaches have no portraits of their own.
GFX_TEXTURE* Overlay_GetCoachPortrait(const COACHDATA* coach);
void Overlay_ForgetPlayerPortrait(const PLAYERDATA* player);
GFX_TEXTURE* Overlay_FindDefaultPortrait();
GFX_TEXTURE* Overlay_FindPackagePortrait(uint32_t package_hash, const PLAYERDATA* player);
GFX_TEXTURE* Overlay_FindPackagePortraitByNumber(uint32_t package_hash, uint32_t record_word);
int32_t Overlay_PackageHasPortrait(uint32_t package_hash, const PLAYERDATA* player);
// 1 when the load was queued.
int32_t Overlay_LoadPortraitPackage(uint32_t name_hash, const char16_t* path, uint32_t flags, void* parent_set);
void Overlay_UnloadPortraitPackage(uint32_t name_hash);
uint32_t Overlay_GetFirstPortraitPackage();
int32_t Overlay_IsPortraitCaptureBusy();
int32_t Overlay_IsPortraitCaptureRequested();
void Overlay_PreparePortraitCapture();
void Overlay_StopPortraitCapture();
void Overlay_ResetPortraitCapture();
// The posed player's model set up in a preset's pose.
int32_t Overlay_PosePortraitModel(const PLAYERDATA* player, int32_t row);

// ------------------------------------------------- the special portrait

void Overlay_InitSpecialPortrait();
void Overlay_ShutdownSpecialPortrait();
GFX_TEXTURE* Overlay_GetSpecialPortraitSlot(const PLAYERDATA* player);
void Overlay_SetSpecialPortraitValid(const PLAYERDATA* player, int32_t valid);
void Overlay_ClearSpecialPortrait();
GFX_TEXTURE* Overlay_GetSpecialPortrait();
int32_t Overlay_IsSpecialPortraitValid();
uint32_t Overlay_GetSpecialPortraitSaveSize();
// The saved form (size word 0x20000 and the pixels) when the special
// portrait is valid for the player, else a size word 0. 0 while portraits
// are off.
int32_t Overlay_SaveSpecialPortrait(void* buffer, const PLAYERDATA* player);
// 1 when the block (of `size` bytes) was taken: exactly the saved size with
// the size word 0x20000. Anything else empties the special portrait.
int32_t Overlay_LoadSpecialPortrait(const void* buffer, uint32_t size, const PLAYERDATA* player);
int32_t Overlay_CaptureSpecialPortrait(MENU_PROCESS* process, const PLAYERDATA* player);
int32_t Overlay_IsSpecialCapturePending();
int32_t Overlay_RenderPortraitToTexture(MENU_PROCESS* process, int32_t row, GFX_TEXTURE* texture, int32_t model_slot,
                                        const OVERLAY_PORTRAIT_PRESET* own);
