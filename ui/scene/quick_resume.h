// The quick-resume state: per mode the save last written or loaded, the
// modes in the order they were last used, and what the main menu's tiles
// show of them (the user team's names, colours, record and next opponent;
// for a career its player's portrait). One state for the program, made with
// the front-end packages; it is kept as a save of its own (save type 24),
// autosaved whenever it changed.
//
// Mode keys 1..6 (0 and 7 none): 1 franchise, 2 franchise with option word 0
// set, 3 career, 4 career with the career flag set, 5 online franchise, 6
// playoffs. Keys 1, 2 and 6 share the franchise records, 3 and 4 the career
// ones; an online franchise keeps up to three.
//
// The stored image is little-endian at fixed offsets; a damaged image is
// refused whole and the state kept. The summaries, the loads, the menus a
// resume goes to and the online client come through QUICK_RESUME_SERVICES.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/resource/texture.h"

struct MENU_PROCESS;
struct PLAYERDATA;
struct SAVE_ENTRY_INFO;
struct TEAMDATA;

constexpr int32_t QUICK_RESUME_KEYS = 8;
constexpr int32_t QUICK_RESUME_NAME_CHARS = 64;
constexpr int32_t QUICK_RESUME_TEXT_CHARS = 32;
constexpr int32_t QUICK_RESUME_ONLINE = 3;
constexpr int32_t QUICK_RESUME_NO_TYPE = 26;
constexpr int32_t QUICK_RESUME_SAVE_TYPE = 24;
constexpr int32_t QUICK_RESUME_OLD_SAVE_TYPE = 21;
constexpr int32_t QUICK_RESUME_DATA_KIND = 30;
constexpr uint32_t QUICK_RESUME_PORTRAIT_SIZE = 512;
constexpr uint32_t QUICK_RESUME_PORTRAIT_FORMAT = 21;  // A8R8G8B8
constexpr uint32_t QUICK_RESUME_PORTRAIT_LEVELS = 4;
// The save type of each key.
extern const int32_t QUICK_RESUME_KEY_TYPES[QUICK_RESUME_KEYS];

// The save services' descriptor with its leading word narrowed to a flag.
struct QUICK_RESUME_LAST_SAVE {
  uint8_t valid;  // the descriptor's leading word was 0
  uint8_t spare[3];
  int32_t first_id;
  int32_t second_id;
  char16_t file_name[QUICK_RESUME_NAME_CHARS];
  char16_t display_name[QUICK_RESUME_NAME_CHARS];
};
static_assert(sizeof(QUICK_RESUME_LAST_SAVE) == 268, "a last-save record is 268 bytes");

struct QUICK_RESUME_FRANCHISE {
  uint8_t present;
  uint8_t spare;
  char16_t team_name[QUICK_RESUME_TEXT_CHARS];   // name slot 2
  char16_t team_name0[QUICK_RESUME_TEXT_CHARS];  // name slot 0
  char16_t team_text[QUICK_RESUME_TEXT_CHARS];
  uint8_t colours[4][3];  // red, green, blue each
  uint8_t division;
  uint8_t status_kind;  // 4 a season record, else a playoff round
  uint8_t wins, losses;
  uint8_t place, place_shared;
  uint8_t home;
  uint8_t spare2;
  char16_t opponent[QUICK_RESUME_TEXT_CHARS];
};
static_assert(sizeof(QUICK_RESUME_FRANCHISE) == 278 && offsetof(QUICK_RESUME_FRANCHISE, colours) == 194 &&
                  offsetof(QUICK_RESUME_FRANCHISE, opponent) == 214,
              "a franchise summary is 278 bytes");

struct QUICK_RESUME_CAREER {
  uint8_t present;
  uint8_t byte1, byte2;
  uint8_t spare;
  char16_t name_b[QUICK_RESUME_TEXT_CHARS];  // the name text at +4
  char16_t name_a[QUICK_RESUME_TEXT_CHARS];  // at +0
  uint8_t colours[4][3];
  uint8_t home;
  uint8_t spare2;
  char16_t opponent[QUICK_RESUME_TEXT_CHARS];
  char16_t team_text[QUICK_RESUME_TEXT_CHARS];
};
static_assert(sizeof(QUICK_RESUME_CAREER) == 274 && offsetof(QUICK_RESUME_CAREER, colours) == 132 &&
                  offsetof(QUICK_RESUME_CAREER, opponent) == 146 && offsetof(QUICK_RESUME_CAREER, team_text) == 210,
              "a career summary is 274 bytes");

struct QUICK_RESUME_STATE {
  int32_t loaded;
  int32_t dirty;
  int32_t busy;
  int32_t portrait_changed;
  GFX_TEXTURE portrait;
  int32_t recent[QUICK_RESUME_KEYS];  // most recent first, 0 empty
  QUICK_RESUME_LAST_SAVE franchise_save;
  QUICK_RESUME_FRANCHISE franchise;
  QUICK_RESUME_LAST_SAVE career_save;
  QUICK_RESUME_CAREER career;
  uint8_t portrait_valid;
  uint32_t appearance_hash;
  void* portrait_pixels;  // owned; null when its allocation failed
  int32_t online_owners[QUICK_RESUME_ONLINE];  // franchise ids, most recent first
  QUICK_RESUME_LAST_SAVE online_saves[QUICK_RESUME_ONLINE];
  QUICK_RESUME_FRANCHISE online[QUICK_RESUME_ONLINE];
  uint32_t seen_update_version;
};

// Image offsets.
constexpr uint32_t QUICK_RESUME_IMAGE_FIXED = 2779;  // the portrait's pixels follow

struct QUICK_RESUME_SERVICES {
  // Rebuilds the summary of the key from the league (1 when its bytes
  // changed); the state and the key.
  int32_t (*QuickResume_BuildSummary)(QUICK_RESUME_STATE* state, int32_t key);
  // Loads the save whose descriptor the save services hold for the type
  // (the state's own, type 24, hands its image to QuickResume_ReadImage).
  int32_t (*Main_LoadSaveOfType)(MENU_PROCESS* process, int32_t type);
  // Goes on from a loaded save: into the next game (the mode's hub after
  // it), or to the mode's hub (franchise, playoffs, career by the type).
  void (*QuickResume_PlayNextGame)(MENU_PROCESS* process, int32_t type);
  void (*QuickResume_EnterHub)(MENU_PROCESS* process, int32_t type);
  void (*FrontEndPage_SelectLoadingScreenSet)(int32_t set);
  // The online client: connects and runs the callback; opens a franchise by
  // id; the running online franchise's id (0 none).
  void (*Online_ConnectAndRun)(MENU_PROCESS* process, void (*callback)(MENU_PROCESS* process));
  void (*Online_OpenFranchiseById)(MENU_PROCESS* process, int32_t id);
  int32_t (*Online_GetFranchiseId)();
  // Takes a portrait of kind 5 into the target texture (1 when taken).
  int32_t (*Overlay_CapturePortraitInto)(GFX_TEXTURE* target, int32_t kind, int32_t argument);
  // The front-end scene a portrait is taken in: the players' models
  // refreshed and the ball module set up for one ball; the front-end player
  // model taken for a team with the player in its slot 0; and, after, the
  // ball records released, the scene's model queue cleared and the model
  // let go.
  void (*Arena_RefreshPlayerModels)();
  void (*Ball_SetUpFrontEndBall)();
  void (*MenuPlayer_Acquire)(int32_t count, const TEAMDATA* team);
  void (*MenuPlayer_SetSlot)(int32_t slot, const PLAYERDATA* player);
  void (*MultiAnim_ReleaseBallRecords)();
  void (*Arena_ClearSceneModelQueue)();
  void (*MenuPlayer_Release)();
};
void QuickResume_SetServices(const QUICK_RESUME_SERVICES* services);  // null: none
const QUICK_RESUME_SERVICES& QuickResume_GetServices();

// Life.
void QuickResume_Create();
void QuickResume_Destroy();
void QuickResume_Construct(QUICK_RESUME_STATE* state);
QUICK_RESUME_STATE* QuickResume_Get();  // null when missing

// Recording and forgetting.
void QuickResume_RecordSave(int32_t key, const SAVE_ENTRY_INFO* descriptor);
// The key of a save type (0 for one that no key resumes through).
int32_t QuickResume_KeyOfType(int32_t type);
// The key of the current league mode (0 outside the modes).
int32_t QuickResume_CurrentKey();
void QuickResume_ForgetKey(int32_t key);
void QuickResume_ForgetOnlineFranchise(MENU_PROCESS* process, int32_t franchise_id);
void QuickResume_SetSeenUpdateVersion(uint32_t version);
uint32_t QuickResume_HashCareerAppearance(const PLAYERDATA* player);
void QuickResume_CapturePortrait(MENU_PROCESS* process, int32_t key, int32_t argument);
// The same in a scene of its own: the ball's package loaded (the standard
// popup waits for it), the player posed with his team, and all of it taken
// down after.
constexpr uint32_t QUICK_RESUME_BALL_CONTEXT = 0x42A7A5EFu;
void QuickResume_CapturePortraitInScene(MENU_PROCESS* process, int32_t key, const PLAYERDATA* player,
                                        const TEAMDATA* team);

// Queries.
int32_t QuickResume_GetMostRecentKey(int32_t category);
GFX_TEXTURE* QuickResume_GetPortrait();
uint32_t QuickResume_GetSeenUpdateVersion();
uint32_t QuickResume_GetFranchiseColour1();
uint32_t QuickResume_GetFranchiseColour2();
uint32_t QuickResume_GetFranchiseColour3();
uint32_t QuickResume_GetFranchiseColour4();
const char16_t* QuickResume_GetFranchiseText();
uint32_t QuickResume_GetOnlineColour4();
const char16_t* QuickResume_GetOnlineText();
uint32_t QuickResume_GetCareerColour1();
uint32_t QuickResume_GetCareerColour2();
uint32_t QuickResume_GetCareerColour3();
uint32_t QuickResume_GetCareerColour4();
const char16_t* QuickResume_GetCareerText();
constexpr uint32_t QuickResume_GetDefaultColour1() { return 0xFFFF0000u; }
constexpr uint32_t QuickResume_GetDefaultColour2() { return 0xFF00FF00u; }
constexpr uint32_t QuickResume_GetDefaultColour3() { return 0xFF0000FFu; }

// Resuming.
int32_t QuickResume_ResumeMostRecent(MENU_PROCESS* process, int32_t category);
int32_t QuickResume_Resume(QUICK_RESUME_STATE* state, const QUICK_RESUME_LAST_SAVE* record, int32_t type,
                           MENU_PROCESS* process);
void QuickResume_ResumeLatestOnlineFranchise(MENU_PROCESS* process);
void QuickResume_ResumeOnlineFranchise(MENU_PROCESS* process, int32_t franchise_id);

// Each frame: a loaded, changed state whose save has a file queues its
// autosave unless a resume is loading.
void QuickResume_Update();
// Reads the state from its save (type 24), else starts empty; loaded is
// set either way.
void QuickResume_Load();

// The stored image.
uint32_t QuickResume_GetImageSize();
// 1 with the image in out (size bytes, at least the image's); clears dirty
// and portrait changed.
int32_t QuickResume_WriteImage(uint8_t* out, uint32_t size);
// 1 when the image was sound and read (up to 31 zero bytes of a save file's
// padding may follow it); 0 refuses it and keeps the state.
int32_t QuickResume_ReadImage(const uint8_t* image, uint32_t size);
