// The instant-replay viewer: from the pause menu the user scrubs the live
// replay stream with analogue speed, switches between ten preset replay
// cameras, the director's camera and a free orbit camera, hides the
// overlays, marks a clip's start and end, and keeps the clip or exports it.
// One static state block, a mode word, a user-interface flag word and one
// of five control mappings; the viewer plays the stream directly. The
// "Ir" channel's one setup record holds the first and last frame of live
// play since the last capture interruption. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "engine/util/replay_channel.h"
#include "render/view/orbit_camera.h"
#include "render/view/view.h"

struct REPLAY_STREAM;
struct MENU_DEFINITION;
struct MENU_PROCESS;

// State flags.
constexpr uint32_t INSTANT_REPLAY_OPEN = 1u << 0;
constexpr uint32_t INSTANT_REPLAY_PLAYING = 1u << 1;
constexpr uint32_t INSTANT_REPLAY_SOUND_SWITCHED = 1u << 2;
constexpr uint32_t INSTANT_REPLAY_CAMERA_MOVED = 1u << 3;
constexpr uint32_t INSTANT_REPLAY_EXPORT_STARTED = 1u << 4;

// Mode word: bits 0-3 the mode, 4-5 the marking state, 6-7 the picture
// action, and three flags.
constexpr uint32_t INSTANT_REPLAY_MODE_MASK = 0xFu;
constexpr uint32_t INSTANT_REPLAY_MARK_SHIFT = 4;
constexpr uint32_t INSTANT_REPLAY_MARK_MASK = 0x30u;
constexpr uint32_t INSTANT_REPLAY_PICTURE_SHIFT = 6;
constexpr uint32_t INSTANT_REPLAY_PICTURE_MASK = 0xC0u;
constexpr uint32_t INSTANT_REPLAY_HUD_SAVED = 1u << 8;
constexpr uint32_t INSTANT_REPLAY_PARKED = 1u << 9;
constexpr uint32_t INSTANT_REPLAY_STORE_HELD = 1u << 10;
enum INSTANT_REPLAY_MODE : uint32_t {
  INSTANT_REPLAY_MODE_VIEWING = 0,
  INSTANT_REPLAY_MODE_OPTIONS = 1,
  INSTANT_REPLAY_MODE_GRAB = 2,
  INSTANT_REPLAY_MODE_GRAB_WAIT = 3,
  INSTANT_REPLAY_MODE_GRABBED = 4,
  INSTANT_REPLAY_MODE_SAVE_PICTURE = 6,
  INSTANT_REPLAY_MODE_CHOOSE_CLIP = 8,
  INSTANT_REPLAY_MODE_CHOOSE_EXPORT = 9,
  INSTANT_REPLAY_MODE_EXPORTING = 10,
  INSTANT_REPLAY_MODE_KEEP_CLIP = 11,
};

// User-interface flag word.
constexpr uint32_t INSTANT_REPLAY_UI_ENTERING = 1u << 0;
constexpr uint32_t INSTANT_REPLAY_UI_INPUT_SUSPENDED = 1u << 1;
constexpr uint32_t INSTANT_REPLAY_UI_OVERLAYS_HIDDEN = 1u << 2;
constexpr uint32_t INSTANT_REPLAY_UI_OVERLAYS_BEFORE = 1u << 3;
constexpr uint32_t INSTANT_REPLAY_UI_OVERLAYS_KEPT = 1u << 4;
constexpr uint32_t INSTANT_REPLAY_UI_OVERLAYS_RESTORE = 1u << 5;
constexpr uint32_t INSTANT_REPLAY_UI_HUD_SHOWN = 1u << 6;
constexpr uint32_t INSTANT_REPLAY_UI_CAMERA_BUTTON = 1u << 7;

constexpr int32_t INSTANT_REPLAY_CAMERA_CHOICES = 10;
constexpr int32_t INSTANT_REPLAY_SLOTS = 10;
// The camera type of each preset choice 1..10 (index 0 unused).
extern const int32_t INSTANT_REPLAY_PRESET_CAMERAS[INSTANT_REPLAY_CAMERA_CHOICES + 1];

// One control mapping: a button mask per action; the speed controls are
// digital buttons (strength 0.6 while held) or analogue axes (-1: none).
struct INSTANT_REPLAY_MAPPING {
  uint32_t rewind_button, forward_button;
  int32_t rewind_axis, forward_axis;
  uint32_t play, toggle_overlays, cycle_camera;
  uint32_t confirm, back, finish, cancel;
  uint32_t exit, options, sub_menu;
  float dead_radius;  // the left stick moves the free camera beyond it
  ORBIT_CAMERA_CONTROLS camera;
};
enum INSTANT_REPLAY_MAPPING_KIND : int32_t {
  INSTANT_REPLAY_MAP_KEYBOARD = 0,
  INSTANT_REPLAY_MAP_PAD3 = 1,
  INSTANT_REPLAY_MAP_MARKING = 2,
  INSTANT_REPLAY_MAP_DEFAULT = 3,
  INSTANT_REPLAY_MAP_DIALOG = 4,
};
extern const INSTANT_REPLAY_MAPPING INSTANT_REPLAY_MAPPINGS[5];

// The free camera's five bounds records (the orbit camera's tuning).
enum INSTANT_REPLAY_ORBIT_KIND : int32_t {
  INSTANT_REPLAY_ORBIT_DEFAULT = 0,
  INSTANT_REPLAY_ORBIT_DRILLS = 1,
  INSTANT_REPLAY_ORBIT_NARROW_A = 2,
  INSTANT_REPLAY_ORBIT_NARROW_B = 3,
  INSTANT_REPLAY_ORBIT_VARIANT = 4,
};
const ORBIT_CAMERA_TUNING* Replay_GetInstantReplayOrbitSettings(int32_t kind);
// The situation's record, in the order variant, narrow court, drills,
// default.
int32_t Replay_ChooseOrbitSettings(int32_t play_type, int32_t local_variant, int32_t network_game,
                                   int32_t venue_scene_bits, int32_t rule_bit5);

struct INSTANT_REPLAY_STATE {
  uint32_t flags;
  int32_t user;  // -1 keyboard
  REPLAY_STREAM* stream;
  uint32_t setup[2];  // the "Ir" record: first and last live frame (0 unknown)
  int32_t camera_choice;  // 0 the director's camera, 1..10 a preset
  ORBIT_CAMERA camera;
  int32_t camera_user;
  float preset_eye[4];
  float preset_target[4];
  float lens;
  float focus_blend;  // depth of field: 1 the near set, 0 the far set
  const INSTANT_REPLAY_MAPPING* mapping;
  float speed_accumulator;
  float clip_start, clip_end;
  int32_t saved_overlay_word;
  uint8_t* snapshot;
  uint32_t grab_buffer;
  const MENU_DEFINITION* exit_menu;
  MENU_PROCESS* screen_process;
  int32_t clip_id;
  float export_start, export_end;
  GFX_VIEW view;
};
INSTANT_REPLAY_STATE& Replay_GetInstantReplayState();
uint32_t& Replay_GetInstantReplayModeWord();
uint32_t& Replay_GetInstantReplayUiFlags();
uint32_t Replay_GetInstantReplayMode();
void Replay_SetInstantReplayMode(uint32_t mode);
uint32_t Replay_GetInstantReplayMarking();
void Replay_SetInstantReplayMarking(uint32_t state);

// What the viewer asks of the areas above it; empty entries do nothing or
// answer 0.
struct INSTANT_REPLAY_SERVICES {
  // The ten controller slots: this frame's pressed and held buttons, an
  // analogue value, the controller class (0 none, 3 keyboard and mouse).
  uint32_t (*Input_GetPressed)(int32_t slot) = nullptr;
  uint32_t (*Input_GetHeld)(int32_t slot) = nullptr;
  float (*Input_GetAxis)(int32_t slot, int32_t axis) = nullptr;
  int32_t (*Input_GetClass)(int32_t slot) = nullptr;
  void (*Ui_PlaySound)(uint32_t sound) = nullptr;
  // A message box with a replay menu text.
  void (*Ui_ShowMenuText)(int32_t entry) = nullptr;
  int32_t (*Overlay_AreOverlaysVisible)() = nullptr;
  void (*Overlay_SetOverlaysVisible)(int32_t on) = nullptr;
  void (*Overlay_ShowTimeline)(int32_t on) = nullptr;
  // A preset camera: the camera system switches to the type from the pose
  // (blend 600, 1, 1.0), cuts, updates with dt and answers the new pose.
  void (*Camera_ApplyReplayType)(int32_t type, const float eye[4], const float target[4], float dt, float out_eye[4],
                                 float out_target[4]) = nullptr;
  void (*Camera_RequestCut)() = nullptr;
  // The stream's recorded depth-of-field sets blended by t (1 the near).
  void (*Camera_BlendReplayFocus)(float t) = nullptr;
  void (*Arena_SetFocusDistance)(float distance) = nullptr;
  void (*Audio_HoldSoundObjects)() = nullptr;
  void (*Audio_ResumeSoundObjects)() = nullptr;
  int32_t (*Main_GetConfigValue)(int32_t key) = nullptr;
  // The export from the viewer: the description handed to the exporter
  // (0 when it refuses), and the match values of the game mode.
  int32_t (*Replay_BeginVideoExport)(const char16_t* description) = nullptr;
  void (*Replay_StopVideoExport)() = nullptr;
  void (*Menu_ClearHoldFlag)() = nullptr;
  void (*GameMode_GetMatchValues)(int32_t* a, int32_t* b) = nullptr;
  const char16_t* (*Replay_GetCaptureDescriptor)(int32_t id) = nullptr;
  // The opening checks.
  int32_t (*Menu_IsPauseMenuOnStack)(MENU_PROCESS* process) = nullptr;
  int32_t (*Replay_IsCaptureListPlayback)() = nullptr;
  int32_t (*Replay_IsReelRunning)() = nullptr;
  int32_t (*Overlay_IsOverlayBlocked)() = nullptr;
  int32_t (*Replay_CanPlayDvdReel)() = nullptr;
  int32_t (*Replay_IsDvdMenuActive)() = nullptr;
  // The timeline's scene (null until it has loaded) and the time formatter.
  void* (*VelkoMenu_FindUiResource)(uint32_t name, uint32_t type) = nullptr;
  void (*GameText_WriteTime)(KZSTRINGBUFFER* pipe, float seconds) = nullptr;
};
void Replay_SetInstantReplayServices(const INSTANT_REPLAY_SERVICES* services);
const INSTANT_REPLAY_SERVICES& Replay_GetInstantReplayServices();

// Queries and small setters.
int32_t Replay_IsInstantReplayActive();
int32_t Replay_IsInstantReplayPlaying();
void Replay_StopInstantReplayPlayback();
REPLAY_STREAM* Replay_GetInstantReplayStream();
void Replay_SetInstantReplayStream(REPLAY_STREAM* stream);
// (A menu, not a services table.)
void Replay_SetInstantReplayExitMenu(const struct MENU_DEFINITION* menu);
void Replay_SetInstantReplayClipId(int32_t id);
GFX_VIEW* Replay_GetInstantReplayView();
const float* Replay_GetInstantReplayCameraTarget();
ORBIT_CAMERA* Replay_GetInstantReplayOrbitCamera();
int32_t Replay_GetInstantReplayHeading();
uint8_t* Replay_GetInstantReplaySnapshotBuffer();
int32_t Replay_IsReplayOverlayConfigured();
// While the viewer is open only its own two menus are allowed (1 for any
// menu otherwise).
void Replay_SetInstantReplayMenus(const MENU_DEFINITION* first, const MENU_DEFINITION* second);
int32_t Replay_IsInstantReplayMenuAllowed(const MENU_DEFINITION* menu);
int32_t Replay_CanOpenInstantReplay(MENU_PROCESS* process, int32_t play_type, int32_t league_mode);
uint32_t Replay_GetCaptureKindText(int32_t kind);
int32_t Replay_CanViewStream(const REPLAY_STREAM* stream);
// The "Ir" channel and its record.
REPLAY_CHANNEL* Replay_GetInstantReplayChannel();
void Replay_WriteInstantReplayMarks();
void Replay_SetInstantReplayCaptureHeld(int32_t held);
// The "Ir" span of the stream in seconds of its window; -1 where unknown.
void Replay_GetInstantReplaySpan(const REPLAY_STREAM* stream, float* first, float* last);

void Replay_ResetInstantReplay();
void Replay_ReleaseInstantReplay();
void Replay_OpenInstantReplay(int32_t user);
void Replay_PlaceInstantReplayMarker();
void Replay_ChooseInstantReplayMapping();

// The scrub speed of a strength (0 at or below 0.05).
float Replay_GetScrubSpeed(float strength);
void Replay_UpdateInstantReplayInput(float dt);
void Replay_ApplyReplayCamera(float dt);
void Replay_UpdateReplayCamera(float dt);
// Depth-of-field blend and lens value of an eye-to-target distance.
float Replay_GetFocusBlend(float distance);
float Replay_GetLensValue(float distance);
void Replay_UpdateInstantReplayMarking();
int32_t Replay_StartInstantReplayExport();
// One exported frame: steps by the export frame time, updates the camera;
// 1 while the position is still before the span's end.
int32_t Replay_StepInstantReplayExport(float* progress);

// The timeline's seven element values from the play head and marks
// (fractions of the window), in the order of INSTANT_REPLAY_TIMELINE_KEYS.
constexpr int32_t INSTANT_REPLAY_TIMELINE_VALUES = 7;
extern const uint32_t INSTANT_REPLAY_TIMELINE_KEYS[INSTANT_REPLAY_TIMELINE_VALUES];
void Replay_GetTimelineParameters(float play_head, float start, float end, float out[INSTANT_REPLAY_TIMELINE_VALUES]);
// Which of the four marker items show in a marking state (bit i item i).
uint32_t Replay_GetTimelineMarkerItems(uint32_t marking);
constexpr uint32_t INSTANT_REPLAY_TIMELINE_SCENE = 0x21b8be35u;
constexpr uint32_t INSTANT_REPLAY_TIMELINE_TYPE = 0x86a1ac9eu;
constexpr uint32_t INSTANT_REPLAY_TIMELINE_BAR = 0x8875cacu;
constexpr uint32_t INSTANT_REPLAY_TIMELINE_MARKERS = 0x8135de1au;
constexpr uint32_t INSTANT_REPLAY_VIEWER_ELEMENT = 1255496239u;
extern const uint32_t INSTANT_REPLAY_MARKER_ITEMS[4];
// Finds the timeline's scene and shows its two elements: 1 when both are
// there (the text handler expands its tokens only then).
int32_t Replay_BuildInstantReplayTimeline();
// Writes this frame's play head and marks into the two elements and shows
// the marker items the marking state names.
void Replay_UpdateInstantReplayTimeline();
int32_t Replay_IsInstantReplayTimelineBuilt();
// Takes the strip, its markers and marker items down (the viewer's close).
void Replay_HideInstantReplayTimeline();

// "INSTANTREPLAY": the marked start (token 254025578) and end (token
// -513752349) times through the game-text time formatter.
class INSTANTREPLAY_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  INSTANTREPLAY_PARAMETER_HANDLER();
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};
void Replay_LinkInstantReplayTexts();
void Replay_UnlinkInstantReplayTexts();

// Small functions used elsewhere.
uint32_t Replay_GetBlackColour();
int32_t Replay_UsesPadPrompts(int32_t slot);
const float* Replay_GetZeroVector();
const float* Replay_GetZeroPoint();
// Where the ray through a screen point meets the floor (height 0); the
// near point when the ray is parallel to it.
void Replay_GroundPointAtScreen(float x, float y, float out[4]);
void Replay_GroundPointThroughView(GFX_VIEW* view, float x, float y, float out[4]);
// The 40-byte parameter entry whose first word is the key, or null.
const void* Replay_FindParamEntry(const void* entries, int32_t count, uint32_t key);
