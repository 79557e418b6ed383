// The career shoe commercial: a scripted arena scene without a game in
// which the career player, wearing the advertised shoe, and three named
// stars play eight animation groups while a simulated ball flies, bounces
// and drops through the net; a closing menu ends it, and every change it
// made (the featured player's shoe, its packages, the music context, the
// menu stack) is undone.
//
// The commercial is a screen of the menu framework: Start loads and
// resolves the cast behind the loading dialog, Begin builds the scene,
// Update runs one frame (at most one group starts per frame), End cleans
// up in the reverse order of loading and gives the front end back. Every
// call into another module goes through the services table, which the
// defaults fill with this layer's own modules and the shell completes with
// the front end's and the league mode's; a null entry does what a world
// without that module does. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/resource/static_context.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/sequence_loaders.h"
#include "ui/menu/dialogs/dialog_core.h"

struct ANIM_CLIP;
struct ANIM_EVENT;
struct MENU_DEFINITION;
struct MENU_PROCESS;
struct PLAYERDATA;
struct TEAMDATA;
struct UNIFORMDATA;

constexpr int32_t ARENA_COMMERCIAL_CAST = 4;
constexpr int32_t ARENA_COMMERCIAL_GROUPS = 8;
constexpr int32_t ARENA_COMMERCIAL_STEPS = 4;
constexpr int32_t ARENA_COMMERCIAL_SLOTS = 5;
constexpr int32_t ARENA_COMMERCIAL_FIXED_PACKAGES = 13;
constexpr int32_t ARENA_COMMERCIAL_STYLES = 7;
constexpr int32_t ARENA_COMMERCIAL_VARIANTS = 3;
constexpr int32_t ARENA_COMMERCIAL_PART_FLAGS = ARENA_COMMERCIAL_STYLES * (1 + ARENA_COMMERCIAL_VARIANTS);  // 28
constexpr int32_t ARENA_COMMERCIAL_CONTEXTS = ARENA_COMMERCIAL_FIXED_PACKAGES + ARENA_COMMERCIAL_PART_FLAGS;  // 41
constexpr int32_t ARENA_COMMERCIAL_NAME_CHARACTERS = 16;
constexpr int32_t ARENA_COMMERCIAL_FILE_CHARACTERS = 64;

constexpr int32_t ARENA_COMMERCIAL_FEATURED = 0x7fffffff;
constexpr uint32_t ARENA_COMMERCIAL_PACKAGE_CONTEXT = 0x42be78b2u;  // "shoecommercialsequence.iff"
constexpr uint32_t ARENA_COMMERCIAL_MENU_RESOURCE = 0x178d1e0du;    // the closing menu
constexpr uint32_t ARENA_COMMERCIAL_RELEASED_LAYOUT = 0x49636432u;  // released at start
constexpr uint32_t ARENA_COMMERCIAL_LAYOUT_TYPE = 0x86a1ac9eu;
constexpr uint32_t ARENA_COMMERCIAL_LOADING_TEXT = 0x0d157e8du;
constexpr uint32_t ARENA_COMMERCIAL_MUSIC = 0x68bff6afu;
constexpr int32_t ARENA_COMMERCIAL_GROUP_EVENT = 307;
constexpr int32_t ARENA_COMMERCIAL_ACTOR_KIND = 15;
constexpr int32_t ARENA_COMMERCIAL_PRESENTATION_FLAGS = 14;

// Ball events the groups' animations carry.
constexpr int32_t ARENA_COMMERCIAL_EVENT_RELEASE = 18;
constexpr int32_t ARENA_COMMERCIAL_EVENT_CAUGHT = 21;
constexpr int32_t ARENA_COMMERCIAL_EVENT_BASKET = 31;

constexpr float ARENA_COMMERCIAL_GRAVITY = -980.0f;
constexpr float ARENA_COMMERCIAL_BOUNCE = 0.6f;
constexpr float ARENA_COMMERCIAL_FLOOR_FACTOR = 11.811f;
constexpr float ARENA_COMMERCIAL_ANGLE_DEGREES = 0.005493164f;  // one 16-bit angle unit

// Group states.
constexpr int32_t ARENA_COMMERCIAL_WAITING = 0, ARENA_COMMERCIAL_RUNNING = 1, ARENA_COMMERCIAL_DONE = 2;

struct ARENA_COMMERCIAL_PACKAGE {
  const char16_t* file;  // null: formatted from the career team's uniform or logo code
  uint32_t context_hash;
};
// The thirteen fixed packages in load order.
const ARENA_COMMERCIAL_PACKAGE* Arena_GetShoeCommercialPackages();

struct ARENA_COMMERCIAL_GROUP {
  int32_t id;
  float x, z;
  float heading;  // degrees
  float speed;
  float release_velocity[4];
  int32_t throw_ball;
  float throw_position[4];
  float throw_velocity[4];
  int32_t shared;
  int32_t height_scaled;
  int32_t step_count;
  uint32_t steps[ARENA_COMMERCIAL_STEPS];
  int32_t cast[ARENA_COMMERCIAL_SLOTS];  // cast table ids; 0 empty
  int32_t state;
  int32_t step;
};

// One slot's animation record.
struct ARENA_COMMERCIAL_ANIMATION {
  const ANIM_CLIP* clip;
  float time;
  float rate;
  float scale;
  KZVECTOR4 position;
  float heading;  // degrees
  int32_t blend_mode;
};

struct ARENA_COMMERCIAL_CAST_ENTRY {
  int32_t player_id;    // the table's id; ARENA_COMMERCIAL_FEATURED the career player
  int32_t resolved_id;  // 0: no player found
  int32_t active;
  int32_t group;  // the group whose animation he plays, -1 none
  PLAYERDATA* player;
  const TEAMDATA* team;
  SHOECOMMERCIALSEQUENCE_PLAYERLOADER* loader;
  KZMATRIX transform;
  ARENA_COMMERCIAL_ANIMATION animation;
  MATCH_PLAYER record;  // the floor player model's game-data record
  int32_t model;        // 1 while his floor player model exists
  const UNIFORMDATA* uniform;
};

struct ARENA_COMMERCIAL_BALL {
  int32_t motion;
  int32_t capture;
  float position[4];
  float velocity[4];
  float acceleration[4];
  float time_scale;
};

// The commercial's player records, in cast order: an entry left without a
// player has no record to show and is passed over.
class SHOECOMMERCIALSEQUENCE_ITERATOR final : public PLAYERGAMEDATA_ITERATOR {
 public:
  MATCH_PLAYER* First() override;
  MATCH_PLAYER* Next() override;
  int32_t step = -1;
};

struct ARENA_COMMERCIAL_STATE {
  int32_t active;
  int32_t prompt_shown;
  int32_t menu_confirmed;  // the closing menu's confirm came
  uint32_t brand;  // 3 bits
  uint32_t model;  // 12 bits
  char16_t shoe_name[ARENA_COMMERCIAL_NAME_CHARACTERS + 1];
  PLAYERDATA* featured;
  uint32_t saved_brand;
  uint32_t saved_model;
  float elapsed;
  ARENA_COMMERCIAL_BALL ball;
  void* closing_menu;
  int32_t part_flags[ARENA_COMMERCIAL_PART_FLAGS];  // 7 styles, then 3 x 7 variants
  uint32_t part_hashes[ARENA_COMMERCIAL_PART_FLAGS];  // the queued packages' context hashes
  int32_t music;  // the commercial's music voice, 0 none
  ARENA_COMMERCIAL_CAST_ENTRY cast[ARENA_COMMERCIAL_CAST];
  ARENA_COMMERCIAL_GROUP groups[ARENA_COMMERCIAL_GROUPS];
  char16_t team_files[2][ARENA_COMMERCIAL_FILE_CHARACTERS];  // the uniform and logo "{0}.iff"
  MENU_PROCESS* screen;
  DIALOG_REQUEST dialog;
  int32_t ended;
  int32_t loaded;   // the loading dialog has closed
  int32_t leaving;  // set while the end pops the screen
  int32_t begun;   // the scene is built (Begin ran, Exit has not)
};
const ARENA_COMMERCIAL_STATE& Arena_GetShoeCommercial();
// The group table as it starts (every group waiting at step 0).
const ARENA_COMMERCIAL_GROUP* Arena_GetShoeCommercialGroupTable();
// The cast table's ids in order.
const int32_t* Arena_GetShoeCommercialCastIds();

// What the commercial asks of the modules around it.
struct ARENA_COMMERCIAL_SERVICES {
  // League mode and front end (the shell's).
  void (*RosterData_BackUpRoster)() = nullptr;
  void (*GameMode_EnterScene)(MENU_PROCESS* screen, int32_t flag) = nullptr;
  void (*GameMode_SetSceneMode)(int32_t a, int32_t b) = nullptr;
  void (*GameMode_LeaveScene)(MENU_PROCESS* screen, int32_t flag) = nullptr;
  void (*GameMode_LoadModeResources)(int32_t flag) = nullptr;
  void (*Main_UnloadFrontEndForScene)() = nullptr;
  void (*Main_ReloadFrontEndPackages)() = nullptr;
  void (*Main_ResumeFrontEnd)() = nullptr;
  // The game loader's uniform-part package names: a style 0..6, a variant
  // 0..2 of a style.
  const char* (*GameLoader_GetStylePackage)(int32_t style) = nullptr;
  const char* (*GameLoader_GetVariantPackage)(int32_t variant, int32_t style) = nullptr;
  // The career player and the roster.
  int32_t (*GameMode_GetCareerPlayerId)() = nullptr;  // -1: none
  uint32_t (*random)() = nullptr;                     // one raw draw
  // Menus and screens.
  void* (*VelkoMenu_FindLayout)(uint32_t name, uint32_t type) = nullptr;
  void (*VelkoMenu_ReleaseLayout)(void* layout) = nullptr;
  void (*VelkoMenu_BindLayoutElements)(void* layout) = nullptr;
  void (*VelkoMenu_PushMenu)(MENU_PROCESS* screen, const MENU_DEFINITION* menu) = nullptr;
  void (*VelkoMenu_PopMenu)(MENU_PROCESS* screen) = nullptr;
  // The return level: the commercial's own, so that its switches land on it.
  void (*VelkoMenu_MarkReturnLevel)(MENU_PROCESS* screen) = nullptr;
  void (*VelkoMenu_ReturnAndSwitch)(MENU_PROCESS* screen, const MENU_DEFINITION* menu) = nullptr;
  // The loading dialog, open until the test answers 1.
  void (*VelkoMenu_OpenLoadingDialog)(DIALOG_REQUEST* request, uint32_t text, int32_t (*loaded)(),
                                      MENU_PROCESS* screen) = nullptr;
  // The closing menu's frame and its done test (by default: its confirm
  // reached the commercial's screen).
  void (*closing_menu_update)(void* layout, float dt) = nullptr;
  int32_t (*closing_menu_done)(void* layout) = nullptr;
  void (*closing_menu_draw)(void* layout) = nullptr;
  // Loading.
  int32_t (*Loading_LoadStaticContext)(KZRESOURCECONTEXT* context, uint32_t name_hash, const char16_t* path) = nullptr;
  void (*Loading_WaitForAll)() = nullptr;
  void (*Loading_UnloadContextByHash)(uint32_t name_hash) = nullptr;
  int32_t (*Loading_IsIdle)() = nullptr;
  const ANIM_CLIP* (*find_animation)(uint32_t name) = nullptr;       // single-player
  const void* (*find_shared_animation)(uint32_t name) = nullptr;    // ANIM_MULTI_CLIP
  // Player models.
  void (*player_models_begin)() = nullptr;  // before the loaders' requests
  void (*player_models_submit)() = nullptr;  // after them
  int32_t (*player_models_ready)() = nullptr;
  void (*player_models_start)(PLAYERGAMEDATA_ITERATOR* players) = nullptr;
  void (*player_models_end)(PLAYERGAMEDATA_ITERATOR* players) = nullptr;
  float (*height_scale)(const PLAYERDATA* player) = nullptr;  // 0: none
  void (*cast_model_create)(int32_t entry, MATCH_PLAYER* record) = nullptr;
  void (*cast_model_start)(int32_t entry, const ARENA_COMMERCIAL_ANIMATION* animation) = nullptr;
  void (*cast_model_draw)(int32_t entry, const ARENA_COMMERCIAL_ANIMATION* animation) = nullptr;
  // The posed cast drawn, after every entry's draw.
  void (*cast_models_draw)() = nullptr;
  void (*cast_model_release)(int32_t entry) = nullptr;
  // The ball's floor height (the ball size x 11.811); null: 0.
  float (*floor_height)() = nullptr;
  // The scene.
  void (*render_effects_start)() = nullptr;
  void (*render_effects_end)() = nullptr;
  void (*Arena_StartLightShow)() = nullptr;
  void (*Arena_EndLightShow)() = nullptr;
  void (*Arena_RequestLightShow)(int32_t show) = nullptr;
  void (*Arena_UpdateLightShow)(float dt) = nullptr;
  int32_t (*is_replay_playback)() = nullptr;
  void (*Arena_ScoreboardStart)(int32_t replay_playback) = nullptr;
  void (*Arena_ScoreboardEnd)() = nullptr;
  void (*Arena_StartScene)() = nullptr;
  void (*Arena_EndScene)() = nullptr;
  void (*Arena_UpdateScene)(float dt) = nullptr;
  void (*Arena_DrawScene)() = nullptr;
  void (*Arena_SetLightLevel)(float level) = nullptr;
  void (*scene_queue_start)() = nullptr;
  void (*scene_queue_update)(float dt) = nullptr;
  void (*scene_queue_draw)() = nullptr;
  void (*scene_queue_end)() = nullptr;
  void (*queue_net_animation)(int32_t kind, int32_t value, uint32_t flags) = nullptr;
  void (*crowd_start)() = nullptr;
  void (*crowd_update)(int32_t mode, float dt) = nullptr;
  void (*crowd_draw)() = nullptr;
  void (*crowd_end)() = nullptr;
  void (*Arena_StartCameraFlashes)() = nullptr;
  void (*Arena_UpdateCameraFlashes)(float dt) = nullptr;
  int32_t (*Arena_StartStreetShadows)() = nullptr;
  void (*Arena_DrawStreetShadows)(uint32_t flags) = nullptr;
  void (*Arena_EndStreetShadows)() = nullptr;
  void (*Script_LoadDirectorDatabase)(int32_t group) = nullptr;
  void (*Script_ReleaseDirectorDatabase)(int32_t group) = nullptr;
  void (*camera_start)() = nullptr;
  void (*camera_update)(float dt, float replay_dt) = nullptr;
  void (*camera_end)() = nullptr;
  void (*view_begin)() = nullptr;
  void (*view_end)() = nullptr;
  void (*Main_StartScreenFade)(int32_t mode, uint32_t colour, float seconds) = nullptr;
  void (*clear_presentation_flag)(int32_t flag) = nullptr;
  int32_t (*ScriptBind_UpdateRules)(float dt) = nullptr;
  void (*ScriptBind_RaiseGameEventEx)(int32_t event) = nullptr;
  // Music.
  void (*Audio_SetMusicContext)(int32_t context) = nullptr;
  int32_t (*music_play)(uint32_t context, uint32_t sound, int32_t volume, float level) = nullptr;  // a voice, 0 none
  void (*music_stop)(int32_t voice) = nullptr;
  void (*music_release)() = nullptr;
  // Screen transitions.
  void (*Gfx_StartScreenTransition)(int32_t flag, float seconds) = nullptr;
  void (*Gfx_StopScreenTransition)() = nullptr;
  void (*Gfx_DrawScreenTransition)() = nullptr;
};
// This layer's modules in their entries; the shell's entries empty.
ARENA_COMMERCIAL_SERVICES Arena_GetShoeCommercialDefaultServices();
void Arena_SetShoeCommercialServices(const ARENA_COMMERCIAL_SERVICES* services);  // copied; null: the defaults
const ARENA_COMMERCIAL_SERVICES& Arena_GetShoeCommercialServices();

// The static objects, built at start-up in one written order (the state
// record, the 41 contexts, the four loaders; the iterator is constant) and
// torn down at exit in reverse. The program's list builds them one by one;
// the Statics pair does all four in that order (a second build does
// nothing).
void Arena_BuildShoeCommercialState();
void Arena_BuildShoeCommercialContexts();
void Arena_DestroyShoeCommercialContexts();
void Arena_BuildShoeCommercialLoaders();
void Arena_DestroyShoeCommercialLoaders();
void Arena_ResetShoeCommercialIterator();
void Arena_BuildShoeCommercialStatics();
void Arena_DestroyShoeCommercialStatics();
KZSTATICCONTEXT* Arena_GetShoeCommercialContext(int32_t index);  // 0..40
SHOECOMMERCIALSEQUENCE_PLAYERLOADER* Arena_GetShoeCommercialLoader(int32_t index);  // 0..3
SHOECOMMERCIALSEQUENCE_ITERATOR* Arena_GetShoeCommercialIterator();
// An entry's floor model pose as the default draw hands it to the player
// models: 23 joint matrices and their 23 world matrices (joint 0 the
// actor's, joints past the skeleton's the identity); null before his first
// draw or after his release.
const KZMATRIX* Arena_GetShoeCommercialCastWorld(int32_t entry);

// The commercial's screen.
extern const MENU_DEFINITION ARENA_SHOE_COMMERCIAL_SCREEN;

void Arena_ShoeCommercialStart(MENU_PROCESS* screen, uint32_t brand, uint32_t model, const char16_t* shoe_name);
// The loads and the cast, in the order the commercial needs them.
void Arena_ShoeCommercialLoad();
// One cast entry's resolution: at most (player count + 4) random draws,
// after which the entry stays empty.
void Arena_ShoeCommercialResolveCast(int32_t entry);
int32_t Arena_ShoeCommercialIsLoaded();
void Arena_ShoeCommercialBegin();
void Arena_ShoeCommercialUpdate(float dt);
void Arena_ShoeCommercialDraw();
void Arena_ShoeCommercialExit();
void Arena_ShoeCommercialEnd(MENU_PROCESS* screen);
void Arena_ShoeCommercialCleanUp();

void Arena_ShoeCommercialStartGroup(int32_t group);
void Arena_ShoeCommercialUpdateGroup(int32_t group, float dt);
void Arena_ShoeCommercialStartSlot(int32_t group, int32_t slot);
// The ball's step over dt (position, velocity, the floor bounce).
void Arena_ShoeCommercialStepBall(float dt);
void Arena_ShoeCommercialHandleBallEvent(const ANIM_EVENT* event);
// The animated ball position in, the shown one out.
void Arena_ShoeCommercialBallOverride(float position[4]);

int32_t Arena_ShoeCommercialIsActive();
int32_t Arena_ShoeCommercialGetGroupId();  // the first running group's, -1 none
// The first running group's first slot's entry; -1 when inactive or none.
int32_t Arena_ShoeCommercialGetFeaturedActor();
const char16_t* Arena_ShoeCommercialGetShoeName();
void Arena_ShoeCommercialSetSpeed(float speed);
// A cast entry's position and facing (degrees): 1 only while active, for an
// actor of the commercial's kind.
int32_t Arena_ShoeCommercialGetActorPlace(int32_t kind, int32_t entry, float position[4], float* facing);
