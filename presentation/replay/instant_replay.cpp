/*
 * Runs the replay viewer: it moves a play position through a recorded stream, drives either a
 * preset or a freely orbiting camera, marks a clip, exports video and feeds a timeline strip.
 * State sits in one shared block plus a mode word and a UI flag word, and outside systems are
 * reached through a table of optional function pointers. Replay_ResetInstantReplay and
 * Replay_OpenInstantReplay must run before the per-frame updates, because those dereference the
 * button mapping. Each input update reads buttons, steps the stream, keeps it within its recorded
 * span, then updates the camera. Marking moves through states 1 to 3 and can start an export,
 * which is stepped separately at its own frame time.
 */
#include "presentation/replay/instant_replay.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/replay/reel_frame_time.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"

namespace instant_replay_local {

INSTANT_REPLAY_STATE g_state{};
// Packs the viewer mode, the two-bit marking state and the saved-HUD bit in one word, so writers
// must mask and leave the other fields alone.
uint32_t g_mode = 0;
uint32_t g_ui = 0;
// Entries may be null. The small wrappers below test each pointer and substitute a neutral result,
// so a partly filled table still works.
INSTANT_REPLAY_SERVICES g_services{};
REPLAY_CHANNEL g_channel{Replay_ChannelId('I', 'r')};
// Remembers whether g_channel is in the recorder's list, so Reset links it once and Release
// unlinks it only when it was linked.
int32_t g_channel_linked = 0;
int32_t g_timeline_built = 0;
// A function-local static is constructed on the first call, so the handler does not depend on the
// order in which globals of different files are initialised.
INSTANTREPLAY_PARAMETER_HANDLER* Handler() {
  static INSTANTREPLAY_PARAMETER_HANDLER handler;
  return &handler;
}
const MENU_DEFINITION* g_menus[2] = {};
// Angles are whole numbers with 65536 units to a full turn, so a quarter turn is 16384 and
// wrapping is a mask with 0xFFFF.
constexpr float kAngleUnitsPerRadian = 65536.0f / 6.28318530717958647692f;
constexpr uint32_t kFileHash = 0x49525653u;

// Sound cues.
constexpr uint32_t kPlaySound = 0x6573d2d1u;
constexpr uint32_t kCameraSound = 0xcb9f3ed4u;

const INSTANT_REPLAY_SERVICES& S() { return g_services; }
void Play(uint32_t sound) {
  if (S().Ui_PlaySound) S().Ui_PlaySound(sound);
}
void Cut() {
  if (S().Camera_RequestCut) S().Camera_RequestCut();
}
// A negative slot reads as no buttons. Callers rely on this when they pass the -1 of
// FirstKeyboardSlot or of a viewer without a user.
uint32_t Pressed(int32_t slot) { return S().Input_GetPressed && slot >= 0 ? S().Input_GetPressed(slot) : 0; }
uint32_t Held(int32_t slot) { return S().Input_GetHeld && slot >= 0 ? S().Input_GetHeld(slot) : 0; }
float Axis(int32_t slot, int32_t axis) {
  return S().Input_GetAxis && slot >= 0 && axis >= 0 ? S().Input_GetAxis(slot, axis) : 0.0f;
}
int32_t ClassOf(int32_t slot) { return S().Input_GetClass && slot >= 0 ? S().Input_GetClass(slot) : 0; }
// Returns the lowest slot whose class is 3, or -1 when there is none. The result is looked up
// afresh on each call, so a change of device is picked up.
int32_t FirstKeyboardSlot() {
  for (int32_t slot = 0; slot < INSTANT_REPLAY_SLOTS; ++slot)
    if (ClassOf(slot) == 3) return slot;
  return -1;
}
// Without the service the overlays count as visible, so a toggle asks for hiding first.
bool OverlaysVisible() { return S().Overlay_AreOverlaysVisible ? S().Overlay_AreOverlaysVisible() != 0 : true; }
void SetOverlays(int32_t on) {
  if (S().Overlay_SetOverlaysVisible) S().Overlay_SetOverlaysVisible(on);
}
// Choice 0 is the free camera; 1 up to INSTANT_REPLAY_CAMERA_CHOICES select a preset. Much of the
// camera and overlay handling branches on this test.
bool PresetChosen() { return g_state.camera_choice >= 1 && g_state.camera_choice <= INSTANT_REPLAY_CAMERA_CHOICES; }
uint32_t Mode() { return g_mode & INSTANT_REPLAY_MODE_MASK; }
uint32_t Marking() { return (g_mode & INSTANT_REPLAY_MARK_MASK) >> INSTANT_REPLAY_MARK_SHIFT; }

// Uses x, y and z only; the fourth component is ignored.
float Distance(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The "Ir" record of a stream: its payload, or null.
uint32_t* FindSetup(const REPLAY_STREAM* stream) {
  const void* payload = nullptr;
  // Walks the setup records in stream order and returns the first match. The pointer leads into
  // the stream's own data, so writing through it changes the recording, which is how the capture
  // code updates its marks.
  for (const void* r = Replay_FirstSetupRecord(stream, &payload); r; r = Replay_NextSetupRecord(stream, r, &payload)) {
    uint32_t header;
    std::memcpy(&header, r, 4);
    // Three words are the header plus the two payload words that callers read. A shorter record is
    // passed over, as reading it would run past its end.
    if (Replay_RecordChannelId(header) == g_channel.id && Replay_RecordWords(header) >= 3)
      return static_cast<uint32_t*>(const_cast<void*>(payload));
  }
  return nullptr;
}

// Keyboard, pad of class 3, marking, default, dialog. The camera buttons
// are the orbit camera's own; the speed controls are buttons 8 and 9 on
// the digital mappings and the two trigger axes (12 and 13) on the others.
constexpr ORBIT_CAMERA_CONTROLS kCameraButtons = {
    .dead_zone = 0.35f, .zoom_in = 0x10, .zoom_out = 0x8, .stick_x_axis = 0, .stick_y_axis = 1,
    .move_pos_x = 0x2000, .move_neg_x = 0x1000, .move_pos_z = 0x400, .move_neg_z = 0x800,
    .move_pos_y = 0x40, .move_neg_y = 0x80, .pan_modifier = 0,
};
// Copies the shared button layout and changes only the dead zone. Being constexpr, it can fill the
// mapping table below at compile time.
constexpr ORBIT_CAMERA_CONTROLS WithDeadZone(float dead_zone) {
  ORBIT_CAMERA_CONTROLS c = kCameraButtons;
  c.dead_zone = dead_zone;
  return c;
}

}  // namespace instant_replay_local

namespace IRL = instant_replay_local;

// Indexed by camera_choice. Entry 0 is the free camera and has no replay type;
// Replay_ApplyReplayCamera returns before it could be looked up.
const int32_t INSTANT_REPLAY_PRESET_CAMERAS[INSTANT_REPLAY_CAMERA_CHOICES + 1] = {-1, 12, 0, 16, 14, 26, 17, 1, 13, 27, 15};

// Indexed by the INSTANT_REPLAY_MAP_ constants, so the order of rows matters. An axis of -1 reads
// as 0.0 and a button mask of 0 matches nothing, which is how a row switches a control off. State
// keeps a pointer into this table, not a copy.
const INSTANT_REPLAY_MAPPING INSTANT_REPLAY_MAPPINGS[5] = {
    // keyboard: digital speed buttons
    {0x100, 0x200, -1, -1, 0x1, 0x4, 0x2, 0x1, 0x20000, 0x4000, 0x8000, 0x20000, 0x10000, 0x40000, 1.0f,
     IRL::WithDeadZone(1.0f)},
    // pad of class 3
    {0x100, 0x200, -1, -1, 0x1, 0x4, 0x2, 0x1, 0x20000, 0x4000, 0x8000, 0x20000, 0x10000, 0x40000, 1.0f,
     IRL::WithDeadZone(1.0f)},
    // marking
    {0, 0, 12, 13, 0x1, 0x4, 0x2, 0x1, 0x20000, 0x4000, 0x8000, 0x20000, 0x10000, 0x40000, 0.35f,
     IRL::WithDeadZone(0.35f)},
    // default
    {0, 0, 12, 13, 0x1, 0x4, 0x2, 0x1, 0x20000, 0x4000, 0x8000, 0x20000, 0x10000, 0x40000, 0.35f,
     IRL::WithDeadZone(0.35f)},
    // dialog: speed and camera only
    {0, 0, 12, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f, IRL::WithDeadZone(1.0f)},
};

// Returns a pointer to static storage that stays valid for the whole run. An unknown kind gets
// record 0. The limits on x are symmetric, so the table holds one number for them, while z needs
// both ends: kind 2 keeps the target between 182.88 and 1249.68.
const ORBIT_CAMERA_TUNING* Replay_GetInstantReplayOrbitSettings(int32_t kind) {
  struct BOUNDS {
    float tx, tz_min, tz_max, ex, ey_min, ey_max, ez_min, ez_max, widening;
  };
  static const BOUNDS kBounds[5] = {
      {762.0f, -1432.56f, 1432.56f, 792.48f, 190.5f, 883.92f, -1499.62f, 1499.62f, 2.25f},
      {775.106f, -1424.94f, 1424.94f, 762.0f, 198.12f, 883.92f, -1432.56f, 1432.56f, 0.0f},
      {548.64f, 182.88f, 1249.68f, 670.56f, 198.12f, 883.92f, 0.0f, 1432.56f, 0.0f},
      {548.64f, -1249.68f, 1249.68f, 670.56f, 198.12f, 883.92f, -1432.56f, 1432.56f, 0.0f},
      {775.106f, -1424.94f, 1424.94f, 829.97f, 100.0f, 3000.15f, -1399.95f, 1399.95f, 0.0f},
  };
  // Built on first use: the default tuning lives in another file.
  static ORBIT_CAMERA_TUNING records[5];
  static bool built = false;
  if (!built) {
    for (int32_t i = 0; i < 5; ++i) {
      // Starting from the default tuning gives a proper value to the fields not set below.
      ORBIT_CAMERA_TUNING t = ORBIT_CAMERA_DEFAULT_TUNING;
      const BOUNDS& b = kBounds[i];
      t.smoothing_rate = 4.0f;
      t.distance_min = 200.0f;
      t.distance_max = 7500.0f;
      // In units of 65536 to a turn, these limits are -45 degrees and about 88 degrees, just short
      // of looking straight down.
      t.pitch_min = -8192;
      t.pitch_max = 16020;
      t.target_y_min = 114.3f;
      t.target_y_max = 914.4f;
      t.target_x_min = -b.tx;
      t.target_x_max = b.tx;
      t.target_z_min = b.tz_min;
      t.target_z_max = b.tz_max;
      t.eye_x_min = -b.ex;
      t.eye_x_max = b.ex;
      t.eye_y_min = b.ey_min;
      t.eye_y_max = b.ey_max;
      t.eye_z_min = b.ez_min;
      t.eye_z_max = b.ez_max;
      // Only kind 0 has a widening of 2.25 and so a real height of 213.36. The others get FLT_MAX,
      // a height that no eye position within the limits above can reach.
      t.widening_height = b.widening > 0.0f ? 213.36f : FLT_MAX;
      t.x_widening = b.widening;
      t.z_widening = b.widening;
      records[i] = t;
    }
    built = true;
  }
  return kind >= 0 && kind < 5 ? &records[kind] : &records[0];
}

// The tests run from most to least specific, and the first match wins. A local play type 4 with
// variant 2 takes the variant record whatever the venue; the same play type in a network game
// falls through to the drills record, unless the venue bits are 2.
int32_t Replay_ChooseOrbitSettings(int32_t play_type, int32_t local_variant, int32_t network_game,
                                   int32_t venue_scene_bits, int32_t rule_bit5) {
  if (play_type == 4 && local_variant == 2 && !network_game) return INSTANT_REPLAY_ORBIT_VARIANT;
  if (venue_scene_bits == 2) return rule_bit5 ? INSTANT_REPLAY_ORBIT_NARROW_A : INSTANT_REPLAY_ORBIT_NARROW_B;
  if (play_type >= 3 && play_type <= 5) return INSTANT_REPLAY_ORBIT_DRILLS;
  return INSTANT_REPLAY_ORBIT_DEFAULT;
}

INSTANT_REPLAY_STATE& Replay_GetInstantReplayState() { return IRL::g_state; }
uint32_t& Replay_GetInstantReplayModeWord() { return IRL::g_mode; }
uint32_t& Replay_GetInstantReplayUiFlags() { return IRL::g_ui; }
uint32_t Replay_GetInstantReplayMode() { return IRL::Mode(); }
// Replaces only the mode bits, so the marking state and the saved-HUD bit survive a change of
// mode.
void Replay_SetInstantReplayMode(uint32_t mode) {
  IRL::g_mode = (IRL::g_mode & ~INSTANT_REPLAY_MODE_MASK) | (mode & INSTANT_REPLAY_MODE_MASK);
}
uint32_t Replay_GetInstantReplayMarking() { return IRL::Marking(); }
void Replay_SetInstantReplayMarking(uint32_t state) {
  IRL::g_mode = (IRL::g_mode & ~INSTANT_REPLAY_MARK_MASK) | ((state & 3u) << INSTANT_REPLAY_MARK_SHIFT);
}

// The table is copied, so the caller's structure need not outlive the call. Null clears the
// services, and the wrappers then return their defaults.
void Replay_SetInstantReplayServices(const INSTANT_REPLAY_SERVICES* services) {
  IRL::g_services = services ? *services : INSTANT_REPLAY_SERVICES{};
}
const INSTANT_REPLAY_SERVICES& Replay_GetInstantReplayServices() { return IRL::g_services; }

// ---------------------------------------------------------------- queries

int32_t Replay_IsInstantReplayActive() { return IRL::g_state.flags & INSTANT_REPLAY_OPEN ? 1 : 0; }
int32_t Replay_IsInstantReplayPlaying() { return IRL::g_state.flags & INSTANT_REPLAY_PLAYING ? 1 : 0; }
// Clears the flag and nothing else. The next Replay_UpdateInstantReplayInput finds the sound
// objects still marked as resumed and holds them then.
void Replay_StopInstantReplayPlayback() { IRL::g_state.flags &= ~INSTANT_REPLAY_PLAYING; }
REPLAY_STREAM* Replay_GetInstantReplayStream() { return IRL::g_state.stream; }

// Keeps a copy of the stream's two marks next to the pointer. Replay_GetInstantReplaySpan falls
// back on that copy when the stream has no record of its own. A null stream or one without a
// record clears both marks.
void Replay_SetInstantReplayStream(REPLAY_STREAM* stream) {
  IRL::g_state.stream = stream;
  const uint32_t* setup = stream ? IRL::FindSetup(stream) : nullptr;
  IRL::g_state.setup[0] = setup ? setup[0] : 0;
  IRL::g_state.setup[1] = setup ? setup[1] : 0;
}

void Replay_SetInstantReplayExitMenu(const MENU_DEFINITION* menu) { IRL::g_state.exit_menu = menu; }
void Replay_SetInstantReplayClipId(int32_t id) { IRL::g_state.clip_id = id; }
GFX_VIEW* Replay_GetInstantReplayView() { return &IRL::g_state.view; }
const float* Replay_GetInstantReplayCameraTarget() { return IRL::g_state.camera.smoothed_target; }
ORBIT_CAMERA* Replay_GetInstantReplayOrbitCamera() { return &IRL::g_state.camera; }
int32_t Replay_GetInstantReplayHeading() { return IRL::g_state.camera.yaw; }
uint8_t* Replay_GetInstantReplaySnapshotBuffer() { return IRL::g_state.snapshot; }
int32_t Replay_IsReplayOverlayConfigured() {
  return IRL::S().Main_GetConfigValue && IRL::S().Main_GetConfigValue(10) != 0 ? 1 : 0;
}

void Replay_SetInstantReplayMenus(const MENU_DEFINITION* first, const MENU_DEFINITION* second) {
  IRL::g_menus[0] = first;
  IRL::g_menus[1] = second;
}
// While the viewer is closed any menu is allowed. While it is open only the two registered menus
// pass, and a null menu is refused even if a registered entry is null too.
int32_t Replay_IsInstantReplayMenuAllowed(const MENU_DEFINITION* menu) {
  if (!Replay_IsInstantReplayActive()) return 1;
  return menu && (menu == IRL::g_menus[0] || menu == IRL::g_menus[1]) ? 1 : 0;
}

// The first and last services are required: without the pause menu check or the reel check the
// answer is 0. The three between can only refuse, so leaving one of them out does not block
// opening.
int32_t Replay_CanOpenInstantReplay(MENU_PROCESS* process, int32_t play_type, int32_t league_mode) {
  const INSTANT_REPLAY_SERVICES& s = IRL::S();
  if (!s.Menu_IsPauseMenuOnStack || !s.Menu_IsPauseMenuOnStack(process)) return 0;
  if (s.Replay_IsCaptureListPlayback && s.Replay_IsCaptureListPlayback()) return 0;
  if (s.Replay_IsReelRunning && s.Replay_IsReelRunning()) return 0;
  if (s.Overlay_IsOverlayBlocked && s.Overlay_IsOverlayBlocked()) return 0;
  if (play_type == 3 || league_mode == 4) return 0;
  return s.Replay_CanPlayDvdReel && s.Replay_CanPlayDvdReel() ? 1 : 0;
}

uint32_t Replay_GetCaptureKindText(int32_t kind) {
  switch (kind) {
    case 3: return 1656638441u;
    case 4: return 0xf8a8e5b0u;
    case 23: return 0xf9cb21ebu;
    case 24: return 804620473u;
    default: return 0;
  }
}

// Turns the two stored frame values into times. A value of 0 means the mark is unset and gives
// -1.0, so callers test for >= 0 before they use a bound.
void Replay_GetInstantReplaySpan(const REPLAY_STREAM* stream, float* first, float* last) {
  const uint32_t* setup = stream ? IRL::FindSetup(stream) : nullptr;
  const uint32_t a = setup ? setup[0] : (stream == IRL::g_state.stream ? IRL::g_state.setup[0] : 0);
  const uint32_t b = setup ? setup[1] : (stream == IRL::g_state.stream ? IRL::g_state.setup[1] : 0);
  *first = a ? Replay_GetFrameTime(stream, a) : -1.0f;
  *last = b ? Replay_GetFrameTime(stream, b) : -1.0f;
}

int32_t Replay_CanViewStream(const REPLAY_STREAM* stream) {
  if (!stream) return 0;
  const float window = Replay_GetWindowLength(stream);
  float first, last;
  Replay_GetInstantReplaySpan(stream, &first, &last);
  float length = window;
  if (first >= 0.0f && last >= 0.0f) length = last - first;
  else if (first >= 0.0f) length = window - first;
  return length >= 0.25f ? 1 : 0;
}

// ---------------------------------------------------------------- the "Ir" channel

REPLAY_CHANNEL* Replay_GetInstantReplayChannel() { return &IRL::g_channel; }

// Sets both marks of the live stream back to unset. An existing record is overwritten in place, so
// repeated calls do not add further records to the stream.
void Replay_WriteInstantReplayMarks() {
  REPLAY_STREAM* live = Replay_GetLiveStream();
  if (!live) return;
  const uint32_t record[2] = {0, 0};
  if (uint32_t* existing = IRL::FindSetup(live)) {
    std::memcpy(existing, record, sizeof record);
  } else {
    Replay_WriteSetupRecord(live, &IRL::g_channel, record, sizeof record);
  }
  // The cached copy must follow, or the span lookup could still return the old marks for this
  // stream.
  if (live == IRL::g_state.stream) IRL::g_state.setup[0] = IRL::g_state.setup[1] = 0;
}

// Edits the marks inside the live stream: holding writes the end, releasing writes the start. It
// does nothing when there is no live stream or Replay_WriteInstantReplayMarks has not yet put a
// record in it.
void Replay_SetInstantReplayCaptureHeld(int32_t held) {
  REPLAY_STREAM* live = Replay_GetLiveStream();
  uint32_t* setup = live ? IRL::FindSetup(live) : nullptr;
  if (!setup) return;
  const REPLAY_FRAME* newest = Replay_GetWindowLast(live);
  const REPLAY_FRAME* oldest = Replay_GetWindowFirst(live);
  if (held) {
    // The hold closes the span at the newest frame when the span's start
    // lies before it.
    if (newest && (!setup[0] || Replay_GetFrameTime(live, setup[0]) <= Replay_GetFrameTime(live, newest->value)))
      setup[1] = newest->value;
  } else {
    // Release opens a new span at the next frame recorded: the newest
    // frame now, or the first when none is recorded yet.
    setup[0] = newest ? newest->value : (oldest ? oldest->value : 0);
  }
  // The viewer may be showing the stream that was just changed, so its cached marks are brought up
  // to date.
  if (live == IRL::g_state.stream) {
    IRL::g_state.setup[0] = setup[0];
    IRL::g_state.setup[1] = setup[1];
  }
}

// ---------------------------------------------------------------- lifecycle

void Replay_ResetInstantReplay() {
  IRL::g_state = INSTANT_REPLAY_STATE{};
  IRL::g_state.camera_choice = 10;
  IRL::g_state.clip_id = -1;
  IRL::g_state.mapping = &INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_DEFAULT];
  IRL::g_mode &= ~(0x3Fu | 0x700u);
  IRL::g_ui &= ~(INSTANT_REPLAY_UI_INPUT_SUSPENDED | INSTANT_REPLAY_UI_ENTERING);
  if (Replay_IsReplayOverlayConfigured()) IRL::g_ui |= INSTANT_REPLAY_UI_OVERLAYS_BEFORE;
  else IRL::g_ui &= ~INSTANT_REPLAY_UI_OVERLAYS_BEFORE;
  // The state block is reset here but the link flag lies outside it, so calling this twice does
  // not link the channel twice.
  if (!IRL::g_channel_linked) IRL::g_channel_linked = Replay_LinkChannel(&IRL::g_channel, 0);
  Replay_SetInstantReplayStream(Replay_GetLiveStream());
}

void Replay_ReleaseInstantReplay() {
  if (IRL::g_channel_linked) Replay_UnlinkChannel(&IRL::g_channel);
  IRL::g_channel_linked = 0;
  IRL::g_mode &= ~(0x3Fu | 0x700u);
  // The snapshot is owned by the state block and must be freed before the block is cleared, as the
  // assignment below drops the only pointer kept here.
  if (IRL::g_state.snapshot) Main_GetMainHeap()->Free(IRL::g_state.snapshot, IRL::kFileHash, __LINE__);
  IRL::g_state = INSTANT_REPLAY_STATE{};
}

// A negative user gets the keyboard row, then class 3 wins over marking, and marking over the
// default. So a class 3 user keeps the same buttons while marking a clip.
void Replay_ChooseInstantReplayMapping() {
  const INSTANT_REPLAY_STATE& s = IRL::g_state;
  int32_t kind = INSTANT_REPLAY_MAP_DEFAULT;
  if (s.user < 0) kind = INSTANT_REPLAY_MAP_KEYBOARD;
  else if (IRL::ClassOf(s.user) == 3) kind = INSTANT_REPLAY_MAP_PAD3;
  else if (IRL::Marking()) kind = INSTANT_REPLAY_MAP_MARKING;
  IRL::g_state.mapping = &INSTANT_REPLAY_MAPPINGS[kind];
}

// The order matters: the user decides the mapping, and the orbit camera is given the address of
// that mapping's controls. A stream chosen before opening is kept; otherwise the live one is
// taken.
void Replay_OpenInstantReplay(int32_t user) {
  INSTANT_REPLAY_STATE& s = IRL::g_state;
  s.flags &= ~(INSTANT_REPLAY_PLAYING | INSTANT_REPLAY_SOUND_SWITCHED);
  s.user = user;
  Replay_ChooseInstantReplayMapping();
  Gfx_InitOrbitCamera(&s.camera, -1, 600.0f, 0, 3277, Replay_GetInstantReplayOrbitSettings(INSTANT_REPLAY_ORBIT_DEFAULT),
                      &s.mapping->camera);
  s.camera_user = -1;
  s.flags |= INSTANT_REPLAY_OPEN;
  if (IRL::S().Overlay_ShowTimeline) IRL::S().Overlay_ShowTimeline(1);
  IRL::g_ui = (IRL::g_ui & ~INSTANT_REPLAY_UI_CAMERA_BUTTON) | INSTANT_REPLAY_UI_HUD_SHOWN;
  if (!s.stream) Replay_SetInstantReplayStream(Replay_GetLiveStream());
}

// The marker is drawn only in an open viewer with its HUD shown, and not while exporting, so it
// stays out of the exported picture.
void Replay_PlaceInstantReplayMarker() {
  if (!Replay_IsInstantReplayActive()) return;
  if (IRL::S().Replay_IsDvdMenuActive && IRL::S().Replay_IsDvdMenuActive()) return;
  if (!(IRL::g_ui & INSTANT_REPLAY_UI_HUD_SHOWN) || IRL::Mode() == INSTANT_REPLAY_MODE_EXPORTING) return;
  Gfx_PlaceOrbitCameraMarker(&IRL::g_state.camera);
}

// ---------------------------------------------------------------- input and playback

float Replay_GetScrubSpeed(float strength) {
  if (!(strength > 0.05f)) return 0.0f;
  return 2.25f * strength * strength * strength + 0.25f;
}

// Moves the preset camera on by dt from its previous eye and target. The free camera is left
// alone. Clearing the moved flag makes the next Replay_UpdateReplayCamera line the orbit camera up
// with the preset again.
void Replay_ApplyReplayCamera(float dt) {
  INSTANT_REPLAY_STATE& s = IRL::g_state;
  if (!IRL::PresetChosen()) return;
  float eye[4], target[4];
  // The service reads the stored pose and writes to separate buffers. Filling those first keeps
  // the old pose when the service is missing.
  std::memcpy(eye, s.preset_eye, sizeof eye);
  std::memcpy(target, s.preset_target, sizeof target);
  if (IRL::S().Camera_ApplyReplayType)
    IRL::S().Camera_ApplyReplayType(INSTANT_REPLAY_PRESET_CAMERAS[s.camera_choice], s.preset_eye, s.preset_target, dt,
                                    eye, target);
  std::memcpy(s.preset_eye, eye, sizeof eye);
  std::memcpy(s.preset_target, target, sizeof target);
  s.flags &= ~INSTANT_REPLAY_CAMERA_MOVED;
}

// The viewer's frame step. It needs a mapping already set, and it runs in a fixed order: read
// input, handle buttons, step and limit the stream, switch sound, then choose the mapping again
// and update the camera.
void Replay_UpdateInstantReplayInput(float dt) {
  INSTANT_REPLAY_STATE& s = IRL::g_state;
  const uint32_t mode = IRL::Mode();
  // Outside viewing and choosing a clip input is suspended for this frame.
  const uint32_t saved_ui = IRL::g_ui, saved_camera = s.camera.flags;
  if (mode != 0 && mode != 8 && mode != 9) {
    IRL::g_ui |= INSTANT_REPLAY_UI_INPUT_SUSPENDED;
    s.camera.flags |= ORBIT_CAMERA_INPUT_OFF;
  }
  const INSTANT_REPLAY_MAPPING& m = *s.mapping;
  const int32_t keyboard = IRL::FirstKeyboardSlot();
  // Buttons of the first class 3 slot count as well as the user's own. When both are the same slot
  // it is read once.
  const uint32_t pressed = IRL::Pressed(s.user) | (keyboard != s.user ? IRL::Pressed(keyboard) : 0);
  const uint32_t held = IRL::Held(s.user) | (keyboard != s.user ? IRL::Held(keyboard) : 0);
  float rewind = 0.0f, forward = 0.0f;
  if (!(IRL::g_ui & INSTANT_REPLAY_UI_INPUT_SUSPENDED)) {
    // A digital button stands for strength 0.6, a speed of 0.736. If the button is not held the
    // axis is read, and an axis of -1 gives 0.
    rewind = m.rewind_button && (held & m.rewind_button) ? 0.6f : IRL::Axis(s.user, m.rewind_axis);
    forward = m.forward_button && (held & m.forward_button) ? 0.6f : IRL::Axis(s.user, m.forward_axis);
    // The keyboard's digital speed buttons count for a pad user too.
    const INSTANT_REPLAY_MAPPING& k = INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_KEYBOARD];
    if (keyboard >= 0 && keyboard != s.user) {
      const uint32_t kh = IRL::Held(keyboard);
      // The stronger input wins, so a trigger pulled beyond 0.6 is not slowed down by the button.
      if (kh & k.rewind_button) rewind = rewind > 0.6f ? rewind : 0.6f;
      if (kh & k.forward_button) forward = forward > 0.6f ? forward : 0.6f;
    }
  }
  // Taken before any button is handled, so the sound code below can tell a start of play from play
  // that goes on.
  const uint32_t was_playing = s.flags & INSTANT_REPLAY_PLAYING;
  // Modes 8 and 9 leave this button to Replay_UpdateInstantReplayMarking, which flips the same
  // flag in marking state 3. Flipping it in both places would cancel out.
  if ((pressed & m.play) && mode != 8 && mode != 9) {
    s.flags ^= INSTANT_REPLAY_PLAYING;
    IRL::Play(IRL::kPlaySound);
  }
  if ((pressed & m.toggle_overlays) && IRL::PresetChosen()) {
    IRL::SetOverlays(IRL::OverlaysVisible() ? 0 : 1);
    IRL::g_ui ^= INSTANT_REPLAY_UI_OVERLAYS_HIDDEN;
    s.speed_accumulator = 0.0f;
  }
  if (pressed & m.cycle_camera) {
    // Steps through the presets and wraps from the last one to 0, the free camera.
    s.camera_choice = s.camera_choice >= INSTANT_REPLAY_CAMERA_CHOICES ? 0 : s.camera_choice + 1;
    IRL::Play(IRL::kCameraSound);
    if (IRL::PresetChosen()) {
      // Overlays that were on when the free camera was chosen come back with the next preset. If
      // they were already off then, this flag is clear and they stay off.
      if (IRL::g_ui & INSTANT_REPLAY_UI_OVERLAYS_RESTORE) {
        IRL::SetOverlays(1);
        IRL::g_ui &= ~INSTANT_REPLAY_UI_OVERLAYS_RESTORE;
      }
      // Applied at once, so the new preset's pose is ready for the camera update later in this
      // same frame.
      Replay_ApplyReplayCamera(dt);
    } else {
      // Visibility is noted before hiding, because it could not be read back afterwards.
      if (IRL::OverlaysVisible()) IRL::g_ui |= INSTANT_REPLAY_UI_OVERLAYS_RESTORE;
      IRL::SetOverlays(0);
    }
    s.flags &= ~INSTANT_REPLAY_CAMERA_MOVED;
  }
  // Counts time up to a ceiling of 4.01 and then stops; toggling the overlays restarts it from
  // zero.
  if (s.speed_accumulator < 4.01f) s.speed_accumulator = std::fmin(4.01f, s.speed_accumulator + dt);

  // The step.
  float step = s.flags & INSTANT_REPLAY_PLAYING ? dt : 0.0f;
  // True for modes 0, 8 and 9 only. If both directions are held, forward wins, and either one ends
  // normal play.
  const bool speed_allowed = !(mode >= 1 && mode <= 7) && !(mode >= 10);
  if (speed_allowed && forward > 0.05f) {
    step = Replay_GetScrubSpeed(forward) * dt;
    s.flags &= ~INSTANT_REPLAY_PLAYING;
  } else if (speed_allowed && rewind > 0.05f) {
    step = -Replay_GetScrubSpeed(rewind) * dt;
    s.flags &= ~INSTANT_REPLAY_PLAYING;
  }
  REPLAY_STREAM* stream = s.stream;
  const float position = Replay_GetPlayPosition(stream);
  // While a clip is being marked the step is shortened so it lands on the clip's edge. With a
  // start of 10.0 and a position of 10.1, a step of -0.5 becomes -0.1. The end limits only in
  // state 3, once it has been set.
  if ((mode == 8 || mode == 9) && position >= 0.0f && IRL::Marking() >= 2) {
    if (position + step < s.clip_start) step = s.clip_start - position;
    if (IRL::Marking() == 3 && position + step > s.clip_end) step = s.clip_end - position;
  }
  // A step that fails, such as one past the recorded data, stops play. A zero step is not sent at
  // all.
  if (stream && step != 0.0f && !Replay_Step(stream, step)) s.flags &= ~INSTANT_REPLAY_PLAYING;
  float first, last;
  Replay_GetInstantReplaySpan(stream, &first, &last);
  const float now = Replay_GetPlayPosition(stream);
  // The recorded span limits the position whatever moved it. The jump back is not continuous
  // motion, so a camera cut is requested with it.
  if (first >= 0.0f && now >= 0.0f && now < first) {
    Replay_Seek(stream, first);
    s.flags &= ~INSTANT_REPLAY_PLAYING;
    IRL::Cut();
  } else if (last >= 0.0f && last > first && now > last) {
    Replay_Seek(stream, last);
    s.flags &= ~INSTANT_REPLAY_PLAYING;
    IRL::Cut();
  }

  // The sound objects follow play.
  const uint32_t playing = s.flags & INSTANT_REPLAY_PLAYING;
  // The flag makes resume and hold alternate: one resume when play starts and one hold when it
  // stops, whether a button, a scrub or the end of the span stopped it.
  if (playing && !was_playing && !(s.flags & INSTANT_REPLAY_SOUND_SWITCHED)) {
    if (IRL::S().Audio_ResumeSoundObjects) IRL::S().Audio_ResumeSoundObjects();
    s.flags |= INSTANT_REPLAY_SOUND_SWITCHED;
  } else if (!playing && (s.flags & INSTANT_REPLAY_SOUND_SWITCHED)) {
    if (IRL::S().Audio_HoldSoundObjects) IRL::S().Audio_HoldSoundObjects();
    s.flags &= ~INSTANT_REPLAY_SOUND_SWITCHED;
  }

  // Marking state or device class may have changed since the last frame. The camera gets the new
  // controls before it is updated, so it does not work with the old row.
  Replay_ChooseInstantReplayMapping();
  Gfx_SetOrbitCameraControls(&s.camera, &s.mapping->camera);
  Replay_UpdateReplayCamera(dt);
  if (IRL::g_ui & INSTANT_REPLAY_UI_OVERLAYS_HIDDEN) {
    // The floor keeps the focus distance above zero when eye and target coincide.
    const float d = std::fmax(0.01f, IRL::Distance(s.camera.smoothed_eye, s.camera.smoothed_target));
    if (IRL::S().Arena_SetFocusDistance) IRL::S().Arena_SetFocusDistance(d);
  }
  // Restores just the suspend bits. The rest of both words may have been changed on purpose during
  // this call and must be kept.
  IRL::g_ui = (IRL::g_ui & ~INSTANT_REPLAY_UI_INPUT_SUSPENDED) | (saved_ui & INSTANT_REPLAY_UI_INPUT_SUSPENDED);
  s.camera.flags = (s.camera.flags & ~ORBIT_CAMERA_INPUT_OFF) | (saved_camera & ORBIT_CAMERA_INPUT_OFF);
}

// ---------------------------------------------------------------- the free camera

float Replay_GetFocusBlend(float distance) { return IRL::Clamp(1.0f - (distance - 200.0f) / 600.0f, 0.0f, 1.0f); }
// Falls from 7.0 at distance 200 to 1.56893 at 7500, the nearest and farthest orbit distances set
// in the tuning records, and is held at those ends beyond them.
float Replay_GetLensValue(float distance) {
  return IRL::Clamp(7.0f - (distance - 200.0f) * 5.43107f / 7300.0f, 1.56893f, 7.0f);
}

// Keeps the orbit camera in line with a preset until the user moves it, updates it, then rebuilds
// the view and lens value from the smoothed result.
void Replay_UpdateReplayCamera(float dt) {
  INSTANT_REPLAY_STATE& s = IRL::g_state;
  ORBIT_CAMERA& c = s.camera;
  // A closed viewer's camera is cleared: nothing to move.
  if (!c.tuning || !s.mapping) return;
  // Until the user takes over, the orbit camera copies the preset's direction, so manual control
  // starts from a matching view instead of jumping. Target (0, 100, 0) and eye (300, 500, 0) give
  // d = 500, a pitch of asin(0.8) or about 9672, a yaw of about 49152 and a distance of 250.
  if (IRL::PresetChosen() && !(s.flags & INSTANT_REPLAY_CAMERA_MOVED)) {
    // The floor avoids a division by zero when target and eye coincide.
    const float d = std::fmax(0.1f, IRL::Distance(c.smoothed_target, s.preset_eye));
    std::memcpy(c.target, c.smoothed_target, sizeof c.target);
    // The clamp matters because rounding can push the ratio slightly beyond 1, where asin returns
    // NaN.
    c.pitch = static_cast<int32_t>(std::asin(IRL::Clamp((s.preset_eye[1] - c.smoothed_target[1]) / d, -1.0f, 1.0f)) *
                                   IRL::kAngleUnitsPerRadian);
    // The mask brings negative angles into 0 to 65535: a quarter turn to the left, -16384, becomes
    // 49152.
    c.yaw = static_cast<int32_t>(std::atan2(c.smoothed_target[0] - s.preset_eye[0], c.smoothed_target[2] - s.preset_eye[2]) *
                                 IRL::kAngleUnitsPerRadian) & 0xFFFF;
    c.distance = d * 0.5f;
  }
  // Measured before the orbit camera moves, so the focus blend uses the previous frame's pose,
  // while the lens value at the end uses the new one.
  const float e = IRL::Distance(c.smoothed_eye, c.smoothed_target);
  s.focus_blend = Replay_GetFocusBlend(e);
  if (IRL::S().Camera_BlendReplayFocus) IRL::S().Camera_BlendReplayFocus(s.focus_blend);

  const INSTANT_REPLAY_MAPPING& m = *s.mapping;
  const ORBIT_CAMERA_CONTROLS& b = m.camera;
  const uint32_t buttons = b.zoom_in | b.zoom_out | b.move_pos_x | b.move_neg_x | b.move_pos_z | b.move_neg_z;
  const uint32_t held = IRL::Held(s.user);
  const float sx = IRL::Axis(s.user, b.stick_x_axis), sy = IRL::Axis(s.user, b.stick_y_axis);
  const bool input = (held & buttons) != 0 || std::sqrt(sx * sx + sy * sy) > m.dead_radius;
  // From here on the preset no longer overwrites the orbit camera. The flag stays until the camera
  // is cycled or Replay_ApplyReplayCamera runs.
  if (IRL::PresetChosen() && input) s.flags |= INSTANT_REPLAY_CAMERA_MOVED;
  const uint32_t saved_flags = c.flags;
  // Input is shut off during an export so that a touched stick cannot disturb the recorded
  // picture. The caller's own setting of the bit is restored after the update.
  if (IRL::Mode() == INSTANT_REPLAY_MODE_EXPORTING) c.flags |= ORBIT_CAMERA_INPUT_OFF;
  int32_t slot = -1;
  // The first class 3 slot steers the camera while the user is idle. Any input from the user, or
  // the lack of such a slot, gives it to the user; without a user the update gets slot 0.
  for (int32_t i = 0; i < INSTANT_REPLAY_SLOTS && slot < 0; ++i)
    if (IRL::ClassOf(i) == 3) slot = i;
  if (slot < 0 || input) slot = s.user;
  s.camera_user = slot;
  Gfx_UpdateOrbitCamera(&c, slot < 0 ? 0 : slot, dt, nullptr, 0);
  if (IRL::Mode() == INSTANT_REPLAY_MODE_EXPORTING) c.flags = (c.flags & ~ORBIT_CAMERA_INPUT_OFF) | (saved_flags & ORBIT_CAMERA_INPUT_OFF);

  KZVECTOR4 eye{c.smoothed_eye[0], c.smoothed_eye[1], c.smoothed_eye[2], 1.0f};
  KZVECTOR4 target{c.smoothed_target[0], c.smoothed_target[1], c.smoothed_target[2], 1.0f};
  s.view.LookAt(&eye, &target);
  s.lens = Replay_GetLensValue(IRL::Distance(c.smoothed_eye, c.smoothed_target));
}

// ---------------------------------------------------------------- marking and export

void Replay_UpdateInstantReplayMarking() {
  INSTANT_REPLAY_STATE& s = IRL::g_state;
  REPLAY_STREAM* stream = s.stream;
  const float window = Replay_GetWindowLength(stream);
  if (!stream || window <= 0.0f) return;
  const INSTANT_REPLAY_MAPPING& m = *s.mapping;
  const uint32_t pressed = IRL::Pressed(s.user) | IRL::Pressed(IRL::FirstKeyboardSlot());
  const auto message = [](int32_t entry) {
    if (IRL::S().Ui_ShowMenuText) IRL::S().Ui_ShowMenuText(entry);
  };
  if (pressed & m.cancel) {
    if (IRL::S().Replay_StopVideoExport) IRL::S().Replay_StopVideoExport();
    // An export hides the HUD and notes that it was shown; only then is it switched on again here.
    if (IRL::g_mode & INSTANT_REPLAY_HUD_SAVED) IRL::g_ui |= INSTANT_REPLAY_UI_HUD_SHOWN;
    IRL::g_mode &= ~INSTANT_REPLAY_HUD_SAVED;
    Replay_SetInstantReplayMarking(0);
    Replay_SetInstantReplayMode(0);
    s.clip_start = s.clip_end = 0.0f;
    return;
  }
  const float position = Replay_GetPlayPosition(stream);
  switch (IRL::Marking()) {
    case 1:
      if (pressed & m.confirm) {
        // A clip needs at least one second, so a start that close to the end of the window is
        // refused with a message.
        if (window - position < 1.0f) {
          message(41);
        } else {
          s.clip_start = position;
          Replay_SetInstantReplayMarking(2);
        }
      }
      return;
    case 2:
      if (pressed & m.confirm) {
        const float length = position - s.clip_start;
        if (length < 1.0f) message(42);
        else if (length >= std::fmax(1.0f, 0.015f * window)) {
          s.clip_end = position;
          Replay_SetInstantReplayMarking(3);
        }
      } else if (pressed & m.back) {
        // Going back puts the position at the mark being given up, so the user can adjust it from
        // there.
        Replay_Seek(stream, s.clip_start);
        Replay_SetInstantReplayMarking(1);
      }
      return;
    case 3:
      if (pressed & m.finish) {
        // The current mode tells whether the clip was being chosen for export or to be kept. The
        // mode is set first because Replay_StartInstantReplayExport clears it again if the export
        // cannot begin.
        Replay_SetInstantReplayMode(IRL::Mode() == INSTANT_REPLAY_MODE_CHOOSE_EXPORT ? INSTANT_REPLAY_MODE_EXPORTING
                                                                                      : INSTANT_REPLAY_MODE_KEEP_CLIP);
        if (IRL::Mode() == INSTANT_REPLAY_MODE_EXPORTING) Replay_StartInstantReplayExport();
      } else if (pressed & m.back) {
        Replay_Seek(stream, s.clip_end);
        Replay_SetInstantReplayMarking(2);
      } else if (pressed & m.play) {
        Replay_Seek(stream, s.clip_start);
        // A time step of 0 places the preset for the clip's first frame without advancing it.
        Replay_ApplyReplayCamera(0.0f);
        s.flags ^= INSTANT_REPLAY_PLAYING;
      }
      return;
    default:
      return;
  }
}

// Builds a comma-separated description and asks the service to begin. Viewer state for the export
// is changed only after that succeeds; a failure clears the mode and returns 0.
int32_t Replay_StartInstantReplayExport() {
  INSTANT_REPLAY_STATE& s = IRL::g_state;
  const INSTANT_REPLAY_SERVICES& sv = IRL::S();
  int32_t a = 0, b = 0;
  if (sv.GameMode_GetMatchValues) sv.GameMode_GetMatchValues(&a, &b);
  const char16_t* descriptor = sv.Replay_GetCaptureDescriptor ? sv.Replay_GetCaptureDescriptor(s.clip_id) : nullptr;
  char narrow[256] = {};
  // Copies at most 255 characters, leaving the last byte as the terminator. Characters outside
  // ASCII become a question mark.
  for (int32_t i = 0; descriptor && descriptor[i] && i < 255; ++i)
    narrow[i] = descriptor[i] < 0x80 ? static_cast<char>(descriptor[i]) : '?';
  char text[320];
  // With values 3 and 7 and the descriptor "abc" the text is "3,7,0,0,abc". The longest numbers
  // and a full descriptor still fit in 320 characters.
  std::snprintf(text, sizeof text, "%d,%d,%d,%d,%s", a, b, 0, 0, narrow);
  char16_t wide[320];
  int32_t n = 0;
  for (; text[n] && n < 319; ++n) wide[n] = static_cast<char16_t>(static_cast<uint8_t>(text[n]));
  wide[n] = 0;
  if (!sv.Replay_BeginVideoExport || !sv.Replay_BeginVideoExport(wide)) {
    if (sv.Menu_ClearHoldFlag) sv.Menu_ClearHoldFlag();
    IRL::g_mode &= ~INSTANT_REPLAY_MODE_MASK;
    return 0;
  }
  Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_EXPORTING);
  // The export starts at time 0 and its end is the window length, so the stream is moved there
  // before the first step.
  Replay_Seek(s.stream, 0.0f);
  IRL::Cut();
  s.export_start = 0.0f;
  s.export_end = Replay_GetWindowLength(s.stream);
  // Noted before the HUD is hidden below, because cancelling depends on this bit to bring it back.
  if (IRL::g_ui & INSTANT_REPLAY_UI_HUD_SHOWN) IRL::g_mode |= INSTANT_REPLAY_HUD_SAVED;
  IRL::SetOverlays(0);
  IRL::g_ui &= ~INSTANT_REPLAY_UI_HUD_SHOWN;
  s.flags |= INSTANT_REPLAY_EXPORT_STARTED;
  return 1;
}

// Advances stream and camera by the same export frame time, not by real time, so the motion in the
// video does not depend on how fast frames are produced. Returns 1 while there is more to do. For
// a span of 0 to 8, position 2 reports 25 percent; an empty span reports 100.
int32_t Replay_StepInstantReplayExport(float* progress) {
  INSTANT_REPLAY_STATE& s = IRL::g_state;
  Replay_Step(s.stream, Replay_GetExportFrameTime());
  Replay_UpdateReplayCamera(Replay_GetExportFrameTime());
  const float position = Replay_GetPlayPosition(s.stream);
  const float span = s.export_end - s.export_start;
  if (progress) *progress = span > 0.0f ? (position - s.export_start) / span * 100.0f : 100.0f;
  // The small margin lets the export end even if rounding leaves the position just short of the
  // end.
  return position < s.export_end - 0.00001f ? 1 : 0;
}

// ---------------------------------------------------------------- timeline

const uint32_t INSTANT_REPLAY_TIMELINE_KEYS[INSTANT_REPLAY_TIMELINE_VALUES] = {
    0x70154953u, 0xc9393c03u, 0x8857e0dau, 0x6ade79c7u, 0x5e129f71u, 0x2bb17b2u, 0xe57f0d3bu,
};

// Takes fractions of the window and turns them into offsets on a strip 256 units wide. A start of
// 0.25 gives 64, an end of 0.75 gives -64 and a play head at 0.5 gives 0. The order must match
// INSTANT_REPLAY_TIMELINE_KEYS.
void Replay_GetTimelineParameters(float play_head, float start, float end, float out[INSTANT_REPLAY_TIMELINE_VALUES]) {
  for (int32_t i = 0; i < 3; ++i) out[i] = start * 256.0f;
  for (int32_t i = 3; i < 6; ++i) out[i] = end * 256.0f - 256.0f;
  out[6] = play_head * 256.0f - 128.0f;
}

// Each bit stands for an entry of INSTANT_REPLAY_MARKER_ITEMS: the first in state 1, the first two
// in state 2, all four in state 3.
uint32_t Replay_GetTimelineMarkerItems(uint32_t marking) {
  switch (marking) {
    case 1: return 0x1u;
    case 2: return 0x3u;
    case 3: return 0xFu;
    default: return 0;
  }
}

// ---------------------------------------------------------------- small functions

uint32_t Replay_GetBlackColour() { return 0xff000000u; }
// Classes 0 and 3 give 0. A negative slot counts as class 0, so it gives 0 as well.
int32_t Replay_UsesPadPrompts(int32_t slot) {
  const int32_t c = IRL::ClassOf(slot);
  return c == 0 || c == 3 ? 0 : 1;
}
// Static storage keeps the returned pointer valid after the call.
const float* Replay_GetZeroVector() {
  static const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  return zero;
}
const float* Replay_GetZeroPoint() {
  static const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  return zero;
}

// Casts a ray through a screen point and returns where its line meets the plane y = 0. With no
// view the result is the origin.
void Replay_GroundPointThroughView(GFX_VIEW* view, float x, float y, float out[4]) {
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!view) return;
  KZVECTOR4 screen_near{x, y, 0.0f, 1.0f}, screen_far{x, y, 1.0f, 1.0f};
  KZVECTOR4 a{}, b{};
  view->Unproject(&screen_near, &a, 0);
  view->Unproject(&screen_far, &b, 0);
  const float dy = b.y - a.y;
  // A ray parallel to the ground has no single crossing, and dividing by dy would give huge or
  // infinite numbers, so the near point is returned.
  if (std::fabs(dy) <= 0.00001f) {
    out[0] = a.x, out[1] = a.y, out[2] = a.z;
    return;
  }
  // The share of the way from near to far point at which y reaches 0: heights of 100 and -300 give
  // 0.25. It is not limited to 0 to 1, so the crossing may lie outside that stretch.
  const float t = -a.y / dy;
  out[0] = a.x + (b.x - a.x) * t;
  out[1] = 0.0f;
  out[2] = a.z + (b.z - a.z) * t;
}

void Replay_GroundPointAtScreen(float x, float y, float out[4]) {
  Replay_GroundPointThroughView(Gfx_GetCurrentView(), x, y, out);
}

// Searches entries of 40 bytes whose first word is the key and returns the first match, or null.
// The key is copied out with memcpy, so the table needs no particular alignment.
const void* Replay_FindParamEntry(const void* entries, int32_t count, uint32_t key) {
  const uint8_t* e = static_cast<const uint8_t*>(entries);
  for (int32_t i = 0; e && i < count; ++i) {
    uint32_t first;
    std::memcpy(&first, e + 40 * i, 4);
    if (first == key) return e + 40 * i;
  }
  return nullptr;
}

// ---------------------------------------------------------------- the timeline and its texts

const uint32_t INSTANT_REPLAY_MARKER_ITEMS[4] = {0x32950766u, 0xebc03ef0u, 0xd4249dfcu, 0x1e24047cu};

// Reuses elements that already exist and shows missing ones, so repeated calls do not stack them.
// It returns 0 if the scene resource cannot be found or either element is missing, and the update
// and text code then stay idle.
int32_t Replay_BuildInstantReplayTimeline() {
  IRL::g_timeline_built = 0;
  const INSTANT_REPLAY_SERVICES& s = IRL::S();
  if (!s.VelkoMenu_FindUiResource || !s.VelkoMenu_FindUiResource(INSTANT_REPLAY_TIMELINE_SCENE, INSTANT_REPLAY_TIMELINE_TYPE))
    return 0;
  OVERLAY_MANAGER* m = Overlay_GetManager();
  OVERLAY_ELEMENT* bar = Overlay_FindElement(m, INSTANT_REPLAY_TIMELINE_BAR, nullptr);
  if (!bar) bar = Overlay_Show(m, INSTANT_REPLAY_TIMELINE_BAR, 1);
  OVERLAY_ELEMENT* markers = Overlay_FindElement(m, INSTANT_REPLAY_TIMELINE_MARKERS, nullptr);
  if (!markers) markers = Overlay_Show(m, INSTANT_REPLAY_TIMELINE_MARKERS, 1);
  // The strip stays while the viewer shows it, its scenes' end or a hide of
  // every overlay notwithstanding; closing the viewer takes it down. It steps
  // in the viewer's restricted pass.
  for (OVERLAY_ELEMENT* e : {bar, markers})
    if (e) e->flags = (e->flags & ~(OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL)) | OVERLAY_FLAG_RESTRICTED;
  IRL::g_timeline_built = bar && markers ? 1 : 0;
  return IRL::g_timeline_built;
}

// Takes down the strip and its four marker items, then clears the built flag so that later updates
// do not show the items again.
void Replay_HideInstantReplayTimeline() {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  for (uint32_t name : {INSTANT_REPLAY_TIMELINE_BAR, INSTANT_REPLAY_TIMELINE_MARKERS}) Overlay_Hide(m, name);
  for (uint32_t name : INSTANT_REPLAY_MARKER_ITEMS) Overlay_Hide(m, name);
  IRL::g_timeline_built = 0;
}

int32_t Replay_IsInstantReplayTimelineBuilt() { return IRL::g_timeline_built; }

void Replay_UpdateInstantReplayTimeline() {
  if (!IRL::g_timeline_built) return;
  const INSTANT_REPLAY_STATE& s = IRL::g_state;
  const float window = Replay_GetWindowLength(s.stream);
  // Guards the divisions by the window length below.
  if (window <= 0.0f) return;
  const float play = Replay_GetPlayPosition(s.stream) / window;
  float values[INSTANT_REPLAY_TIMELINE_VALUES];
  Replay_GetTimelineParameters(play, s.clip_start / window, s.clip_end / window, values);
  OVERLAY_MANAGER* m = Overlay_GetManager();
  OVERLAY_ELEMENT* bar = Overlay_FindElement(m, INSTANT_REPLAY_TIMELINE_BAR, nullptr);
  OVERLAY_ELEMENT* markers = Overlay_FindElement(m, INSTANT_REPLAY_TIMELINE_MARKERS, nullptr);
  for (int32_t i = 0; i < INSTANT_REPLAY_TIMELINE_VALUES; ++i) {
    // Value 6 is the play head and belongs to the bar; the first six place the markers.
    OVERLAY_ELEMENT* e = i == 6 ? bar : markers;
    if (e) Overlay_SetParameterWord(&e->parameters, INSTANT_REPLAY_TIMELINE_KEYS[i], 0, values[i], 0);
  }
  const uint32_t shown = Replay_GetTimelineMarkerItems(IRL::Marking());
  for (int32_t i = 0; i < 4; ++i) {
    const bool on = (shown >> i) & 1u;
    const bool is = Overlay_FindElement(m, INSTANT_REPLAY_MARKER_ITEMS[i], nullptr) != nullptr;
    // Compares what should be shown with what exists and acts only on a difference, so a shown
    // item is not started again each frame. New items get the same flags as the strip, or they
    // could vanish while it stays.
    if (on && !is) {
      if (OVERLAY_ELEMENT* e = Overlay_Show(m, INSTANT_REPLAY_MARKER_ITEMS[i], 1))
        e->flags = (e->flags & ~(OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL)) | OVERLAY_FLAG_RESTRICTED;
    }
    else if (!on && is) Overlay_Hide(m, INSTANT_REPLAY_MARKER_ITEMS[i]);
  }
}

INSTANTREPLAY_PARAMETER_HANDLER::INSTANTREPLAY_PARAMETER_HANDLER()
    : KZLOCALIZE_PARAMETER_HANDLER("INSTANTREPLAY"_kzhash) {}

// Writes the clip's start or end time into the text, depending on the token that follows. Nothing
// is written while the timeline is not built, for another token or without the time service, and
// the result is 0 in each case.
intptr_t INSTANTREPLAY_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                 const char16_t** cursor) {
  if (!cursor || !*cursor || !IRL::g_timeline_built) return 0;
  const uint32_t token = Util_ReadTokenNameHash(cursor);
  const INSTANT_REPLAY_STATE& s = IRL::g_state;
  float seconds;
  if (token == 254025578u) seconds = s.clip_start;
  else if (token == static_cast<uint32_t>(-513752349)) seconds = s.clip_end;
  else return 0;
  if (IRL::S().GameText_WriteTime) IRL::S().GameText_WriteTime(pipe, seconds);
  return 0;
}

// Checks the link first, so repeated calls are harmless; linking a node that is already in the
// list would damage it.
void Replay_LinkInstantReplayTexts() {
  INSTANTREPLAY_PARAMETER_HANDLER* h = IRL::Handler();
  if (!h->IsLinked()) h->LinkFront(&KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL);
}
// May be called without a matching link, since an unlinked handler is left as it is.
void Replay_UnlinkInstantReplayTexts() {
  INSTANTREPLAY_PARAMETER_HANDLER* h = IRL::Handler();
  if (h->IsLinked()) h->Unlink();
}
