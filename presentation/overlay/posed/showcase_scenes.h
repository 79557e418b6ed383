// 3-D player showcases: a staged set (a UI scene or a model scene) with up
// to five player models on its anchors playing their clips, a timeline of
// segments with music cues, sounds and speeds fitted to the music, its own
// camera, a fade to black near the end and the hand-over of the shown
// models to the presentation's player pass. One showcase at a time; the
// five kinds are rows of data. Main thread only.
#pragma once
#include <cfloat>
#include <cstdint>

#include "presentation/overlay/posed/showcase_model.h"

struct ANIM_CLIP;
struct GFX_VIEW;
struct MATCH_PLAYER;
struct MENU_PROCESS;
struct PLAYERDATA;

constexpr int32_t OVERLAY_SHOWCASE_KINDS = 5;
constexpr int32_t OVERLAY_SHOWCASE_SLOTS = 5;
constexpr int32_t OVERLAY_SHOWCASE_MAX_ANCHORS = 6;
constexpr int32_t OVERLAY_SHOWCASE_MAX_SEGMENTS = 8;
constexpr float OVERLAY_SHOWCASE_TIMELINE_END = FLT_MAX;
constexpr float OVERLAY_SHOWCASE_FADE_SECONDS = 1.5f;
constexpr uint32_t OVERLAY_SHOWCASE_FADE_COLOUR = 0xff000000u;

// Slot timing modes.
constexpr int32_t OVERLAY_SHOWCASE_AT_SEGMENT_START = 0;
constexpr int32_t OVERLAY_SHOWCASE_OWN_TIMES = 1;
constexpr int32_t OVERLAY_SHOWCASE_AT_SEGMENT_END = 2;

// An anchor record (80 bytes): the player clip and the set's model that
// marks the spot, the clip's start and end (end < 0: its length), a second
// clip blended in with its weight, and the anchors a slot may draw from.
struct OVERLAY_SHOWCASE_ANCHOR {
  uint32_t clip_hash;
  uint32_t model_hash;
  float start;
  float end;
  uint32_t second_clip_hash;
  float second_weight;
  int32_t selector_first;
  int32_t selector_last;
  float corners[4][3];  // the stored corners of the spot (Overlay_GetShowcaseAnchor)
};
static_assert(sizeof(OVERLAY_SHOWCASE_ANCHOR) == 80, "anchor record");

struct OVERLAY_SHOWCASE_ROW {
  uint32_t set_hash;  // also the overlay element's name
  int32_t ui_scene;
  uint32_t first_pass[4];   // sub-models of the first and second drawing pass (0 ends)
  uint32_t second_pass[4];
  int32_t anchor_count;
  OVERLAY_SHOWCASE_ANCHOR anchors[OVERLAY_SHOWCASE_MAX_ANCHORS];
  int32_t body_model;
  int32_t wait_for_set;
  int32_t update_camera;
  int32_t model_slots;
  float reference_height;
  float speeds[2];
  float timeline[OVERLAY_SHOWCASE_MAX_SEGMENTS + 1];  // 60 Hz frames, ended by the end marker
  uint32_t music_cues[OVERLAY_SHOWCASE_MAX_SEGMENTS];
  int32_t music_sections[OVERLAY_SHOWCASE_MAX_SEGMENTS];
  float fit_min;
  float fit_max;
  int32_t slot_segment[OVERLAY_SHOWCASE_SLOTS];
  int32_t slot_timing[OVERLAY_SHOWCASE_SLOTS];
  uint32_t segment_sounds[OVERLAY_SHOWCASE_MAX_SEGMENTS];
  int32_t early_fade;
  float end_time;  // seconds
};
const OVERLAY_SHOWCASE_ROW& Overlay_GetShowcaseRow(int32_t kind);

// Where a set puts an anchor: its model's position, heading and height.
struct OVERLAY_SHOWCASE_SPOT {
  KZVECTOR4 position;
  int32_t heading;      // 16-bit angle
  int32_t has_heading;  // 0: faces along the sign of its axis (axis_sign)
  float axis_sign;
  float height;
};

// The sets' side: finding and loading a set, its anchors' spots, its clips,
// its time and items, its draw; the music, sounds, camera, fade and menus a
// showcase drives. Null entries: no set is found (the showcase stays
// active, not started), no music plays, nothing sounds.
struct OVERLAY_SHOWCASE_SERVICES {
  void* (*Showcase_FindSet)(uint32_t set_hash, int32_t ui_scene) = nullptr;
  int32_t (*Showcase_IsSetLoaded)(void* set) = nullptr;
  int32_t (*Showcase_FindSpot)(void* set, uint32_t model_hash, OVERLAY_SHOWCASE_SPOT* out) = nullptr;
  const ANIM_CLIP* (*Showcase_FindClip)(void* set, uint32_t clip_hash) = nullptr;
  float (*Showcase_GetSceneTime)(void* set) = nullptr;  // a UI scene's "SceneTime"
  void (*Showcase_AdvanceSet)(void* set, float dt) = nullptr;
  void (*Showcase_ReleaseSet)(void* set) = nullptr;
  void (*Showcase_DrawSet)(void* set, const uint32_t* sub_models) = nullptr;
  void (*Overlay_RequestElement)(uint32_t name_hash) = nullptr;
  void (*Overlay_ReleaseElement)(uint32_t name_hash) = nullptr;
  // The hand-over of a shown model to the presentation's player pass.
  void (*Overlay_SubmitPlayerModel)(OVERLAY_SHOWCASE_MODEL* model) = nullptr;
  // The game-data record a placed player is drawn with (null: not drawn).
  MATCH_PLAYER* (*Showcase_FindPlayerRecord)(const PLAYERDATA* player) = nullptr;
  int32_t (*Replay_IsHighlightReelPlaying)() = nullptr;
  void (*Replay_TrackPlayer)(const PLAYERDATA* player) = nullptr;
  void (*Camera_Update)(float dt) = nullptr;
  int32_t (*Audio_IsMusicSequencePlaying)() = nullptr;
  // Seconds until the music reaches the section: the rest of the current
  // music segment and the whole segments in between.
  float (*Audio_GetTimeToMusicSection)(int32_t section) = nullptr;
  void (*Audio_TriggerMusicCue)(uint32_t cue) = nullptr;
  void (*Audio_PlaySound)(uint32_t sound) = nullptr;
  void (*Main_StartScreenFade)(int32_t mode, uint32_t colour, float seconds) = nullptr;
  void (*Showcase_PushMenu)() = nullptr;
  void (*Showcase_PopMenu)() = nullptr;
  int32_t (*Showcase_IsMenuOnTop)() = nullptr;
  void (*ScriptBind_RaiseGameEvent)(int32_t event) = nullptr;
  const PLAYERDATA* (*Overlay_GetPresentationSubject)(uint16_t id) = nullptr;
  uint32_t (*random)(uint32_t range) = nullptr;
};
void Overlay_SetShowcaseServices(const OVERLAY_SHOWCASE_SERVICES* services);
const OVERLAY_SHOWCASE_SERVICES& Overlay_GetShowcaseServices();

struct OVERLAY_SHOWCASE_RUN {
  int32_t kind;
  int32_t count;
  const PLAYERDATA* players[OVERLAY_SHOWCASE_SLOTS];
  const PLAYERDATA* focus;
  float elapsed;
  float total;
  float timeline_time;
  float speed;
  int32_t segment;  // -1 before the first
  void* set;
  int32_t active, started, finished, fade_started, skip_hand_over, element_requested;
  uint32_t element;
  OVERLAY_SHOWCASE_MODEL models[OVERLAY_SHOWCASE_SLOTS];
  OVERLAY_SHOWCASE_ANCHOR anchors[OVERLAY_SHOWCASE_SLOTS];
  int32_t slot_anchor[OVERLAY_SHOWCASE_SLOTS];  // -1: idle slot
};
const OVERLAY_SHOWCASE_RUN& Overlay_GetShowcaseRun();

void Overlay_InitShowcases();
void Overlay_ShutdownShowcases();
void Overlay_StartShowcase(int32_t kind, int32_t count, const PLAYERDATA* const* players, const PLAYERDATA* focus);
void Overlay_StartPlayerShowcase(int32_t kind, const PLAYERDATA* player, const PLAYERDATA* focus);
void Overlay_ScriptStartShowcase(uint8_t kind, const uint16_t ids[5]);
void Overlay_UpdateShowcase(float dt);
// The set's first pass, the players handed over, its second pass, through
// the showcase's own view; the previous view comes back.
void Overlay_DrawShowcase(MENU_PROCESS* menu);
// The showcase's camera: from (0, 100, 0) towards (0, 100, 500), 60 degrees.
void Overlay_GetShowcaseView(GFX_VIEW* view);
int32_t Overlay_IsShowcaseAtCue(int32_t segment);
float Overlay_GetShowcaseCueTime(int32_t segment);
int32_t Overlay_IsShowcasePastEnd(int32_t segment);
void Overlay_SubmitShowcaseModels();
void Overlay_SkipShowcaseEndCheck();
// Once started: at most one fade, set going when the timeline is past 1 s
// and (with the early-fade flag) within 0.75 s of the segment's cue; the
// owner's done word is set when the fade starts.
void Overlay_ShowcaseFadeCheck(int32_t* owner_done, int32_t segment);
void Overlay_RequestShowcaseElement(int32_t kind);
void Overlay_ReleaseShowcaseElement();
int32_t Overlay_GetShowcaseAnchor(const PLAYERDATA* player, int32_t corner, float out[4]);
void Overlay_StopShowcase();
float Overlay_GetShowcaseTotalTime();
int32_t Overlay_IsShowcaseActive();
int32_t Overlay_GetShowcaseKind();
// The speed a segment of `length` seconds plays at so that it ends when the
// music reaches its section `until` seconds away: clamped to [min, max],
// the maximum when that time is 0.
float Overlay_FitShowcaseSpeed(float length, float until, float min, float max);
