// The venue's four video boards: two long ribbon boards (0 and 2) and two
// square screens (1 and 3). Each board shows one clip scene at a time,
// rendered every frame into its own colour target that the venue's board
// materials display. A cue fades the board out, switches the clip at black
// and fades it in again: with fade f the brightness is min(1, 2|f|); a cue
// sets f to min(|f|, 0.5), every update subtracts the frame time, and when
// f passes from 0 or more to below 0 the requested clip becomes current
// and f restarts just below zero. The boards record their clips, times and
// fades as the 48-byte "SQ" keyframe so that replays show the same clips.
//
// Calls into the match, the career scenes and the replay viewer go
// through ARENA_BOARD_SERVICES; an empty entry answers 0 or null.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/util/replay_channel.h"
#include "render/resource/texture.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_PARAMETER_HANDLE;
struct GFX_VIEW;
struct MATCH_PLAYER;
struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t ARENA_BOARDS = 4;
constexpr int32_t ARENA_BOARD_CLIP_SLOTS = 26;
constexpr int32_t ARENA_BOARD_COLOUR_SCALES = 8;  // per board, over both venue scenes
constexpr uint32_t ARENA_BOARD_COLOUR_FORMAT = 21;  // A8R8G8B8
constexpr uint32_t ARENA_BOARD_DEPTH_FORMAT = 75;   // D24S8
constexpr uint32_t ARENA_BOARD_SCENE_A = 0x2C91DFDBu;
constexpr uint32_t ARENA_BOARD_SCENE_B = 0x6453B532u;
constexpr int32_t ARENA_BOARD_VENUE_ITEM = 49;    // the game loader's items whose contexts
constexpr int32_t ARENA_BOARD_CLIP_ITEM = 51;     // hold the venue scene, the clip scenes
constexpr int32_t ARENA_BOARD_TEXTURE_ITEM = 13;  // and the boards' overlay texture
constexpr uint32_t ARENA_BOARD_OVERLAY_PARAMETER = 0x191D64F1u;
constexpr uint32_t ARENA_BOARD_OVERLAY_TEXTURE = 0xECD9D1F5u;
constexpr uint32_t ARENA_BOARD_SIZE_PARAMETER = 0x205A9C0Du;
constexpr uint32_t ARENA_BOARD_PORTRAIT_MATERIAL = 0xDBB2837Cu;
constexpr uint32_t ARENA_BOARD_DEFAULT_PORTRAIT = 0xD43CE53Bu;
constexpr uint16_t ARENA_BOARD_CHANNEL_ID = 0x5153;  // "SQ"
constexpr float ARENA_BOARD_FEATURE_PERIOD = 1.5f;
constexpr int32_t ARENA_BOARD_SCREEN_CLIP = 2;  // board 1's full-target quad
constexpr int32_t ARENA_BOARD_HIDDEN_CLIP = 13;  // board 0's material in scene A is not drawn

struct ARENA_BOARD_ROW {
  uint32_t material;
  uint16_t width, height;
  uint16_t career_width, career_height;  // 0: no target in a career scene
  float scale[2];
  float career_scale[2];
  int32_t clips;
};
extern const ARENA_BOARD_ROW ARENA_BOARD_TABLE[ARENA_BOARDS];

struct ARENA_BOARD_CLIP {
  uint32_t scene;  // 0: an empty slot
  int32_t loop;
};
extern const ARENA_BOARD_CLIP ARENA_BOARD_CLIPS[ARENA_BOARDS][ARENA_BOARD_CLIP_SLOTS];

// The "SQ" keyframe.
struct ARENA_BOARD_KEYFRAME {
  int32_t clip[ARENA_BOARDS];
  float time[ARENA_BOARDS];
  float fade[ARENA_BOARDS];
};
static_assert(sizeof(ARENA_BOARD_KEYFRAME) == 48, "board keyframe");

struct ARENA_BOARD_COLOUR_LIST {
  GFX_SCENE_NODE* materials[ARENA_BOARD_COLOUR_SCALES];
  int32_t count;
};

constexpr int32_t ARENA_BOARD_TEXT_ROWS = 44;
constexpr int32_t ARENA_BOARD_FACT_GROUPS = 48;
constexpr int32_t ARENA_BOARD_FACT_PLACES = 12;
constexpr int32_t ARENA_BOARD_FACT_SLOTS = 3;

class GAMETEXT;
struct ARENA_BOARD_TEXT_ROW {
  uint32_t element;
  void (*provider)(GAMETEXT* text, int32_t argument);
  int32_t argument;
};

struct VideoBoardState {
  int32_t ready;
  int32_t current_clip[ARENA_BOARDS];
  int32_t requested_clip[ARENA_BOARDS];
  GFX_SCENE_INSTANCE* clip_scenes[ARENA_BOARDS][ARENA_BOARD_CLIP_SLOTS];
  float board_time[ARENA_BOARDS];
  float fade[ARENA_BOARDS];
  // Each board's block from the main heap holds its two target records
  // (texture records live in the address window) and then the colour
  // target's pixel memory, the record's system copy.
  GFX_TEXTURE* colour_targets[ARENA_BOARDS];
  GFX_TEXTURE* depth_targets[ARENA_BOARDS];
  void* target_memory[ARENA_BOARDS];
  GFX_SCENE_INSTANCE* scene_a;
  GFX_SCENE_INSTANCE* scene_b;
  ARENA_BOARD_COLOUR_LIST colour_scales[ARENA_BOARDS];
  ARENA_BOARD_TEXT_ROW text_table[ARENA_BOARD_TEXT_ROWS];
  int32_t career;  // set up for a career scene
  // The featured player and the facts.
  int32_t fact_slots[ARENA_BOARD_FACT_SLOTS];
  uint32_t fact_groups[ARENA_BOARD_FACT_GROUPS][ARENA_BOARD_FACT_PLACES];
  int32_t featured_index;
  int32_t featured_id;
  int32_t cached_id;
  const PLAYERDATA* featured_player;
  float featured_timer;
  int32_t series_n, series_k;
  GFX_TEXTURE* default_portrait;
  REPLAY_CHANNEL channel;
  int32_t linked;
};

struct ARENA_BOARD_SERVICES {
  // The context hash of a game-loader item (0: any package).
  uint32_t (*GameLoader_GetItemContext)(int32_t item) = nullptr;
  int32_t (*Main_GetActiveMatch)() = nullptr;
  TEAMDATA* (*Main_GetHomeGameTeam)() = nullptr;
  TEAMDATA* (*Main_GetAwayGameTeam)() = nullptr;
  MATCH_PLAYER* (*Main_GetFirstGamePlayer)(int32_t with_staff) = nullptr;
  int32_t (*Career_GetDraftRoomWord)() = nullptr;
  int32_t (*Career_GetPressSceneWord)() = nullptr;
  int32_t (*Replay_IsInstantReplayActive)() = nullptr;
  int32_t (*Gfx_IsFullScreenOverrideActive)() = nullptr;
  // The full-screen effect's picture of the arena, copied into board 1.
  GFX_TEXTURE* (*Gfx_GetFullScreenEffectTexture)() = nullptr;
  // Historic-roster games: the game type's round count, the in-match
  // player reference i of a side (0 home), and whether a player stands on
  // the court as an actor whose flag bit 0 is clear.
  int32_t (*GameType_GetRoundCount)() = nullptr;
  const PLAYERDATA* (*Main_GetClubPlayer)(int32_t side, int32_t index) = nullptr;
  int32_t (*Arena_IsPlayerOnCourt)(const PLAYERDATA* player) = nullptr;
  // The player of the newest director event of the id, or null.
  const PLAYERDATA* (*Director_GetNewestEventPlayer)(int32_t id) = nullptr;
  // The "VIDEOSETTING_SIDELINECHARACTER" setting: at 1 the court-side
  // figure sets are not drawn.
  int32_t (*Main_GetSidelineSetting)() = nullptr;
};
void Arena_SetBoardServices(const ARENA_BOARD_SERVICES* services);
const ARENA_BOARD_SERVICES& Arena_GetBoardServices();

VideoBoardState& Arena_GetBoardState();
const VideoBoardState& Arena_GetInitialBoardState();

// The start-up finds the venue scenes and the clip scenes, then sets up
// over them (does nothing when ready).
struct ARENA_BOARD_SCENES {
  GFX_SCENE_INSTANCE* a;
  GFX_SCENE_INSTANCE* b;
  GFX_SCENE_INSTANCE* clips[ARENA_BOARDS][ARENA_BOARD_CLIP_SLOTS];
};
void Arena_FindBoardScenes(ARENA_BOARD_SCENES* out);
void Arena_StartVideoBoards();
void Arena_SetUpVideoBoards(const ARENA_BOARD_SCENES& scenes);
void Arena_ReleaseVideoBoards();
void Arena_UpdateVideoBoards(int32_t paused, float dt);
// Mode 0 renders the four boards into their targets; any other mode only
// sets whether board 0's material in scene A is drawn.
void Arena_RenderVideoBoards(int32_t mode, GFX_VIEW* view);
// The arena's pre-draw step, once a world draw before its views: the
// boards render for the current view into the targets the venue's board
// materials show.
void Arena_PrepareDraw();
void Arena_DrawBoardTargets();
void Arena_BindBoardMaterials(GFX_SCENE_INSTANCE* scene);
int32_t Arena_CreateBoardTargets();

// Cues (ignored in play type 3, and for a clip at or past the board's
// clip count).
void Arena_PlayBoardClip(int32_t board, int32_t clip);
void Arena_PlayBoardClip0(int32_t clip);
void Arena_PlayBoardClip1(int32_t clip);
void Arena_PlayBoardClip2(int32_t clip);
void Arena_PlayBoardClip3(int32_t clip);
// The requested clip while the fade is 0 or more, else the current one.
int32_t Arena_GetBoardClip(int32_t board);
int32_t Arena_GetBoardClip0();
int32_t Arena_GetBoardClip1();
int32_t Arena_GetBoardClip2();
int32_t Arena_GetBoardClip3();
float Arena_GetBoardBrightness(int32_t board);

// Replay playback of an "SQ" pair; a record shorter than the keyframe is
// ignored, and so is a board whose clip lies past its clip count.
int32_t Arena_ApplyBoardSample(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float f);

GFX_TEXTURE* Arena_GetBoardScreenTexture();
int32_t Arena_IsPresentationView();
