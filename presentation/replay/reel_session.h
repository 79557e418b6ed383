// The reel maker: one user cuts clips out of saved replays of one game,
// places timed edit events over them, previews the reel, saves it as an
// "HCR" file and exports it. This header holds the session record shared by
// the reel maker's modules (clips, events, texts, playback, cameras,
// drawing, export), its save block and the reel buffer's layout, and the
// session's operations: states, queries the rest of the game asks, the
// buffers, the save image and the reel save file.
//
// The reel buffer lies in the address window (clip references are 32-bit
// window pointers): a working area of 4 MB holding the replay document a
// clip is cut from, then the clip area. The save image is the document
// front and the save block laid out directly in front of the clip area.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "presentation/replay/reel_frame_time.h"
#include "engine/memory/window.h"
#include "render/view/orbit_camera.h"
#include "ui/menu/reel/reel_timeline.h"

class KZHEAPINTERFACE;
struct MENU_PROCESS;
struct OVERLAY_ELEMENT;
struct PLAYERDATA;
struct REPLAY_DOCUMENT;
struct REPLAY_STREAM;

// An edit event is the timeline container's key: the container holds,
// orders and deletes them, the reel maker gives them their meaning.
using ReelEditEvent = REEL_TIMELINE_KEY;
static_assert(sizeof(ReelEditEvent) == 80, "edit event");
static_assert(offsetof(ReelEditEvent, vector_b) == 16, "vector B");
static_assert(offsetof(ReelEditEvent, value) == 32, "lens");
static_assert(offsetof(ReelEditEvent, time) == 36, "time");
static_assert(offsetof(ReelEditEvent, type) == 40, "kind");
static_assert(offsetof(ReelEditEvent, slot_a) == 44, "first parameter");
static_assert(offsetof(ReelEditEvent, slot_b) == 52, "second parameter");
static_assert(offsetof(ReelEditEvent, int_value) == 60, "subject");
static_assert(offsetof(ReelEditEvent, flags) == 64, "bits");

struct ReelClipEntry {
  KZPTR32<REPLAY_STREAM> stream;  // 0: not in use
  int32_t size;
  float length;
  float start;
};
static_assert(sizeof(ReelClipEntry) == 16, "clip entry");

constexpr int32_t REEL_MAX_EVENTS = 400;
constexpr int32_t REEL_CLIP_ENTRIES = 30;
constexpr int32_t REEL_MAX_CLIPS = 29;
constexpr uint32_t REEL_WORKING_AREA = 0x400000;
constexpr uint32_t REEL_HISTORY_BLOCK = 131160;
constexpr uint32_t REEL_SAVED_CLIP_AREA = REEL_WORKING_AREA + REEL_HISTORY_BLOCK;  // 4,325,464
constexpr uint32_t REEL_BUFFER_NORMAL = REEL_WORKING_AREA + REEL_SAVED_CLIP_AREA;   // 8,519,768
constexpr uint32_t REEL_BUFFER_SMALLEST = 6291456;                                  // more than this
constexpr uint32_t REEL_SAVE_VERSION = 1;

struct ReelMakerSaveBlock {
  ReelEditEvent events[REEL_MAX_EVENTS];
  int32_t event_count;
  ReelClipEntry clips[REEL_CLIP_ENTRIES];
  char16_t second_title[28];
  char16_t first_title[28];
  uint32_t front_size;
  uint32_t zero[2];
};
static_assert(sizeof(ReelMakerSaveBlock) == 32608, "reel save block");
static_assert(offsetof(ReelMakerSaveBlock, event_count) == 32000, "event count");
static_assert(offsetof(ReelMakerSaveBlock, clips) == 32004, "clip table");
static_assert(offsetof(ReelMakerSaveBlock, second_title) == 32484, "second title");
static_assert(offsetof(ReelMakerSaveBlock, first_title) == 32540, "first title");
static_assert(offsetof(ReelMakerSaveBlock, front_size) == 32596, "front size");

// Session word bits 0-1.
constexpr uint32_t REEL_STATE_NONE = 0;
constexpr uint32_t REEL_STATE_CHOOSING = 1;
constexpr uint32_t REEL_STATE_LOADING = 2;
constexpr uint32_t REEL_STATE_EDITING = 3;

// Flag word bits.
constexpr uint32_t REEL_FLAG_PHOTO_MASK = 7u;
constexpr uint32_t REEL_FLAG_FOLLOW = 1u << 5;
constexpr uint32_t REEL_FLAG_RESUME = 1u << 6;
constexpr uint32_t REEL_FLAG_CUT_FAILED = 1u << 7;
constexpr uint32_t REEL_FLAG_FREE_CAMERA = 1u << 8;
constexpr uint32_t REEL_FLAG_MENU_HOLD = 1u << 9;
constexpr uint32_t REEL_FLAG_EDITING_SCREEN = 1u << 10;
constexpr uint32_t REEL_FLAG_EXPORT_ASK = 1u << 13;

enum ReelMakerPage : int32_t {
  REEL_PAGE_CUT = 0,
  REEL_PAGE_TIMELINE = 1,
  REEL_PAGE_FREE_CAMERA = 2,
  REEL_PAGE_SAVING = 3,
  REEL_PAGE_EXPORTING = 4,
  REEL_PAGE_PLACING = 5,
  REEL_PAGE_PICKER = 6,
  REEL_PAGE_SLIDER = 7,
};

struct REEL_SOUND_VOICE {
  int32_t voice;  // 0 free
  float start;    // reel time of its last start; free: above every real time
};

struct ReelMakerSession {
  uint32_t session_word;  // bits 0-1 state, 2-5 tool configured, 6-7 camera sub-choice
  uint32_t flags;
  REEL_SOUND_VOICE voices[3];
  int32_t preview_width, preview_height;
  uint8_t* document_front;
  uint8_t* candidate_front;
  uint8_t* reel_buffer;
  int32_t buffer_size;
  uint8_t* clip_area_base;
  uint8_t* clip_write;
  int32_t clip_count;
  float reel_length;
  float playhead;
  int32_t current_clip;
  int32_t selected_event;
  float in_mark, out_mark;
  MENU_PROCESS* menu;
  int32_t user_slot;
  int32_t save_index;
  int32_t page;
  int32_t grid_row, grid_column;
  int32_t help_index;
  float help_fade;
  int32_t shortfall;
  // Playback.
  int32_t playing;
  int32_t reverse;
  float speed;
  float pause_remaining;
  int32_t ui_hidden;
  float letterbox;
  float caption_total, caption_remaining;
  int32_t caption_style;
  float caption_x, caption_y, caption_scale;
  float fade_total, fade_remaining;
  uint32_t fade_colour;
  int32_t overlay_style;  // -1 none shown
  float overlay_time;
  // Cameras.
  int32_t camera_choice, remembered_choice;
  float camera_position[4], camera_target[4];
  float lens;
  int32_t subject;
  int32_t side;
  ORBIT_CAMERA free_camera;
  int32_t free_locked_player;  // -1 none
  // Whether the free camera was active as the last frame left it: the
  // timeline re-applies the reel camera once it has ended.
  int32_t free_camera_seen;
  // Slider.
  int32_t slider_stage;
  float slider_value;
  float kept_duration;
  uint32_t slider_label;
  // Status values.
  float reel_minutes;
  int32_t reel_seconds;
  float used_clip_mb, clip_capacity_mb;
  float clip_position, clip_length;
  int32_t label_clip;
  int32_t no_clips_shown;
  float photo_zoom;
  int32_t photo_zoom_back;  // the zoom's direction toggle
  int32_t picker_row;
  uint32_t home_team_id, away_team_id;  // the media record's teams
  char16_t export_title[90];
  char16_t export_description[256];
  // The safe frame's half extents and the caption node's size, from the
  // editing screen's layout (0 until it binds).
  float safe_half_width, safe_half_height;
  float caption_node_width, caption_node_height;
  ReelMakerSaveBlock save;
  REEL_TIMELINE timeline;
};

ReelMakerSession& Replay_GetReelMaker();

// What the reel maker asks of the rest of the game; null entries answer
// no (a message shows nothing, a confirmation is refused).
struct REEL_MAKER_SERVICES {
  void (*Ui_ShowMessage)(uint32_t text) = nullptr;
  int32_t (*Ui_Confirm)(uint32_t text) = nullptr;
  void (*Ui_PlaySound)(uint32_t sound) = nullptr;
  // The heap of the shared resource cache the reel buffer comes from.
  KZHEAPINTERFACE* (*GameMode_GetReelHeap)() = nullptr;
  void (*Gfx_GetBackBufferSize)(int32_t* width, int32_t* height) = nullptr;
  int32_t (*Replay_IsExportHeapReady)() = nullptr;
  void (*Replay_AbandonToFrontEnd)() = nullptr;
  // Sound voices: a started voice id (0 refused), stop, pause, resume.
  int32_t (*Audio_StartSound)(uint32_t name, void (*ended)(int32_t voice)) = nullptr;
  void (*Audio_StopVoice)(int32_t voice) = nullptr;
  void (*Audio_PauseVoice)(int32_t voice, int32_t paused) = nullptr;
  // Cameras: availability, the broadcast request and side flag, presets.
  int32_t (*Camera_IsBroadcastAvailable)(int32_t n) = nullptr;
  int32_t (*Camera_IsPresetAvailable)(int32_t n) = nullptr;
  uint32_t (*Camera_GetVenueFlags)() = nullptr;
  void (*Camera_RequestBroadcastCamera)(int32_t n, const char* source, int32_t line, int32_t cut) = nullptr;
  void (*Camera_SetBroadcastSide)(int32_t n, int32_t side) = nullptr;
  // The active game camera's stages: the position stage following the
  // subject at an offset, at a fixed point or on preset n of the second
  // set, and read back (the offset in relative mode, else the point); the
  // focus stage in a mode (6 the ball) or on a point (a moved point keeps
  // the chase going, a new one cuts); the lens stage's preset flag and
  // value; the transition time with the hand-held and depth-of-field
  // effects off; a cut; the camera system's update (frame and replay step).
  void (*Camera_SetPositionRelative)(const float offset[4]) = nullptr;
  void (*Camera_SetPositionFixed)(const float point[4]) = nullptr;
  void (*Camera_SetPositionPreset)(int32_t n) = nullptr;
  void (*Camera_GetPositionStage)(int32_t relative, float out[4]) = nullptr;
  void (*Camera_SetFocusMode)(int32_t mode) = nullptr;
  void (*Camera_SetFocusPoint)(const float point[4], int32_t moved) = nullptr;
  void (*Camera_SetLens)(int32_t preset, float value) = nullptr;
  void (*Camera_SetReplayEffects)(float transition_time) = nullptr;
  void (*Camera_RequestCut)() = nullptr;
  void (*Camera_Update)(float dt, float replay_dt) = nullptr;
  // The players' replay records settle after a seek.
  void (*Player_ResyncReplayRecords)(float settle) = nullptr;
  // Menus: push one by name on the process (1 pushed, 0 no such menu);
  // the broadcast cameras' side flags.
  int32_t (*Ui_PushMenu)(MENU_PROCESS* process, uint32_t name) = nullptr;
  int32_t (*Camera_GetBroadcastSide)(int32_t n) = nullptr;
  int32_t (*Camera_IsBroadcastTwoSided)(int32_t n) = nullptr;
  // The match's layout package of the editing screen.
  int32_t (*GameMode_LoadReelMakerPackage)(uint32_t context, const char16_t* file) = nullptr;
  void (*GameMode_ReleaseReelMakerPackage)(uint32_t context) = nullptr;
  // The in-match teams' codes (top 6 bits of word 496) and players.
  void (*GameMode_GetTeamCodes)(int32_t* home, int32_t* away) = nullptr;
  int32_t (*GameMode_GetMatchPlayerCount)() = nullptr;
  // The in-match player records: the first of the run of `count` records
  // of `record_size` bytes that both sides' slots lie in; and the player of
  // row n of both teams, home first (a record begins with its row copy).
  // Null outside a match.
  const uint8_t* (*Main_GetMatchPlayerRecords)(int32_t* count, uint32_t* record_size) = nullptr;
  const PLAYERDATA* (*Main_GetMatchPlayer)(int32_t row) = nullptr;
  // Fills a shown overlay style's element from the match: its teams and
  // the chosen player (null when none).
  void (*FrontEnd_FillOverlayStyle)(OVERLAY_ELEMENT* element, int32_t style, const PLAYERDATA* player) = nullptr;
  // The opening user's controller this frame: buttons pressed, the two
  // triggers and the stick (0..1 and -1..1).
  // The game camera's eye and target now; the clip's players and ball at
  // the stream's position (1 when found); the free camera's rule bit.
  int32_t (*Camera_GetGameCameraPoints)(float eye[4], float target[4]) = nullptr;
  int32_t (*Player_GetReplayPlayerPosition)(int32_t index, float out[4]) = nullptr;
  int32_t (*Ball_GetReplayBallState)(float position[4], float velocity[4]) = nullptr;
  int32_t (*GameType_GetRuleBit5)() = nullptr;
  // The save-file manager reads a saved replay's whole document into the
  // bytes given: the bytes read, 0 when it cannot.
  uint32_t (*SaveFile_ReadReplay)(int32_t save_index, void* memory, uint32_t capacity) = nullptr;
  // A modal progress dialog with a text that calls the step each frame
  // until it answers 0; the button the user left by (0 none).
  int32_t (*Ui_RunProgressDialog)(MENU_PROCESS* menu, uint32_t text, int32_t (*step)(int32_t* percent)) = nullptr;
  // A modal choice list of text rows (two buttons or one): the chosen
  // row's result, -1 cancelled.
  int32_t (*Ui_RunChoiceList)(MENU_PROCESS* menu, uint32_t title, const uint32_t* rows, const int32_t* results,
                              int32_t count, int32_t two_buttons) = nullptr;
  void (*Ui_ReadReelInput)(MENU_PROCESS* menu, uint32_t* pressed, float* right_trigger, float* left_trigger,
                           float* stick_x, float* stick_y) = nullptr;
};
void Replay_SetReelMakerServices(const REEL_MAKER_SERVICES* services);
const REEL_MAKER_SERVICES& Replay_GetReelMakerServices();

// Session.
void Replay_ResetReelMaker();
uint32_t Replay_GetReelMakerState();
void Replay_SetReelMakerState(uint32_t state);
int32_t Replay_IsReelMakerBusy();
int32_t Replay_IsReelMakerEditing();
REPLAY_STREAM* Replay_GetEditingClip();
int32_t Replay_IsReelMakerMuting();
int32_t Replay_IsReelSaving();
int32_t Replay_GetReelMakerClipCount();
uint8_t* Replay_GetReelMakerBuffer();
uint8_t* Replay_GetLoadedDocument();
uint8_t* Replay_GetCandidateDocument();
MENU_PROCESS* Replay_GetReelMakerProcess();
int32_t Replay_GetReelMakerClipIndex();
float Replay_GetPlayhead();
float Replay_GetReelLength();
void Replay_SetReelLength(float seconds);
uint32_t Replay_GetReplayDocumentFrontSize();
void Replay_MarkReelResume();
uint32_t Replay_GetPhotoDataSize();
// The working document in the reel buffer's working area; null without it.
REPLAY_DOCUMENT* Replay_GetWorkingDocument();
REPLAY_STREAM* Replay_GetWorkingStream();
// The photo's snapshot buffer while a session is open: the stream area of
// the working area's replay document; null otherwise.
void* Replay_GetReelMakerSnapshotBuffer();

// Buffers: the preview size for a back buffer, then the candidate block and
// the reel buffer from the heap (1 when both exist). Release gives all back.
void Replay_PickPreviewSize(int32_t back_width, int32_t back_height, int32_t* width, int32_t* height);
int32_t Replay_AllocReelBuffers();
void Replay_ReleaseReelMakerMemory();

// The save image: its size and start (building copies the document front
// and the save block in front of the clip area; locating copies nothing).
uint32_t Replay_GetReelSaveSize();
uint8_t* Replay_BuildReelSaveImage(int32_t only_locate);
// Saving: clip streams and subject words to their saved form, the document
// front too; 0 (nothing changed) when the reel buffer cannot hold the image.
int32_t Replay_PrepareReelSave();
void Replay_RestoreAfterSave();
// The "HCR" file over the image: CRC and version written in place.
void Replay_SealReelSave(uint8_t* image, uint32_t size);
// Loading: the file's bytes already at the image position. Checks all
// first; on refusal nothing of the session changes and 0 is returned.
int32_t Replay_RestoreReelFromSave();
// A loaded file's bytes checked (CRC, version, front, events, clip table,
// clip streams) without a session: 1 when every check holds.
int32_t Replay_CheckReelSave(uint8_t* image, uint32_t size, uint32_t clip_area_bytes);

// Subject words of edit events as distances from the first in-match player
// record and back.
void Replay_SetReelPlayerBase(const uint8_t* first, int32_t count, uint32_t record_size);
void Replay_MakeSubjectsRelative();
void Replay_MakeSubjectsAbsolute();
// The in-match player record an overlay event's subject names, or null
// when the word lies on none.
const PLAYERDATA* Replay_GetOverlaySubject(int32_t subject);

// The menus: the entry menu's enter, exit and activation, the editing
// screen's activation, the opening picker's activation; leaving to the front
// end; the pause menu's question.
constexpr uint32_t REEL_MENU_ENTRY = 0x9AB47864u;
constexpr uint32_t REEL_MENU_EDITING = 0x29D26A36u;
constexpr uint32_t REEL_MENU_OPENING_PICKER = 0x91A59844u;
constexpr uint32_t REEL_MENU_ADD_PICKER = 0xDE20F8C7u;
constexpr uint32_t REEL_LAYOUT_CONTEXT = 0x42166B07u;
void Replay_OpenReelMakerScreen(MENU_PROCESS* menu);
void Replay_CloseReelMakerScreen(MENU_PROCESS* menu);
void Replay_StartReelMaker(MENU_PROCESS* menu);
void Replay_ReelMakerActivated(MENU_PROCESS* menu);
void Replay_ShowNoClipsMessage(MENU_PROCESS* menu);
void Replay_AbandonReelMaker(MENU_PROCESS* menu);
int32_t Replay_ConfirmReplayView();
// The editing screen's frame: the page's step under the opening user's
// input, then the status values; its exit, the picker's activation, the
// add-clip picker's back, and the back button (held-input word 3 opens the
// leave menu).
void Replay_ReelMakerFrame(MENU_PROCESS* menu, float frame_time);
void Replay_ReelMakerExited(MENU_PROCESS* menu);
void Replay_ResetPickerFocus(MENU_PROCESS* menu);
void Replay_ClearCutFailed(MENU_PROCESS* menu);
void Replay_TimelineBack(MENU_PROCESS* menu, int32_t held_input);
// Page 1's accept: the tool under the cursor, or the selection's action.
void Replay_TimelineAccept(MENU_PROCESS* menu, uint32_t pressed);
void Replay_PickerStep(MENU_PROCESS* menu, uint32_t pressed);
void Replay_SliderStep(MENU_PROCESS* menu, uint32_t pressed);
// A saved replay opened for the reel maker: the front block on the main
// heap (state 2, 1) or none (state 1, 0); closing frees it.
int32_t Replay_OpenReplaySession(int32_t save_index);
void Replay_CloseReplaySession();
// The save manager's replay loads while a session is open: the block a
// saved replay's whole file is read into (made on first ask, 4 MB), and
// whether the reel maker takes the replay: its document holds and, once
// editing, it comes from the session's game. No message: the pickers' list
// asks it of every file.
uint8_t* Replay_GetReelReplayBuffer();
uint32_t Replay_GetReelReplaySize();
int32_t Replay_AcceptLoadedReplay(const void* image, uint32_t size);
void Replay_ReleaseReelReplayBuffer();
// The opening picker's choice, read whole into the block above: the
// session's front taken from it and its replay viewed under the editing
// screen, the block going with the viewing (1); 0 leaves all as it was.
int32_t Replay_OpenChosenReplay(MENU_PROCESS* menu, int32_t save_index);
// The add-clip picker's choice, read whole into the block above: it becomes
// the working document and is taken as a clip (1); 0 when editing has no
// reel buffer or the document does not hold.
int32_t Replay_TakeChosenReplayAsClip();
// Match hooks while a session is open.
void Replay_LoadReelMakerUi();
void Replay_BindReelMakerUi();
void Replay_UnloadReelMakerUi();

// Fills the session's document front from a replay document (its header,
// settings and roster; the stream reference cleared); 0 when it is larger
// than the front block.
int32_t Replay_TakeDocumentFront(const REPLAY_DOCUMENT* document);
// The front's saved form and back; the fix checks every size and reference
// first and changes nothing when one does not hold.
int32_t Replay_UnfixDocumentFront(uint8_t* front);
int32_t Replay_FixDocumentFront(uint8_t* front, uint32_t size);
// The candidate block's saved front fixed the checked way and its snapshot
// compared with the session's: 1 when both come from the same game (the
// venue, the players in order and the two teams); 0 when either front is
// missing or the candidate's does not hold.
int32_t Replay_IsSameGame();
// Lays a fresh replay document over the working area with clip n's stream
// in it, and seeks playback to the reel's start.
int32_t Replay_RestartFromLoadedReel();
