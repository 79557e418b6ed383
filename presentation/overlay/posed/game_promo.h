// The game promo: a broadcast card for a match with both teams' logos and,
// in front of it, one posed player of each team. A promo loads its sides'
// assets, waits for the online sync point, shows its element, builds and
// poses the two models, shows until its element's end or a finish, closes
// and releases everything (unless asked to keep the assets). Kind 0 is the
// in-match promo of the current game with a camera layout; kind 1 places
// the players on the promo scene's markers. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/overlay/posed/showcase_model.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/sequence_loaders.h"

struct GFX_TEXTURE;
struct GFX_VIEW;
struct GFX_VIEW_BOX;
struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t OVERLAY_PROMO_KINDS = 2;
constexpr int32_t OVERLAY_PROMO_LAYOUTS = 8;  // seven camera layouts, one marker layout
constexpr int32_t OVERLAY_PROMO_SYNC_POINT = 0;
constexpr int32_t OVERLAY_PROMO_DONE_EVENT = 222;
constexpr uint32_t OVERLAY_PROMO_ANIMATIONS = 0xa713097du;  // "animations_promo_crawl.iff"
constexpr uint32_t OVERLAY_PROMO_LOGOS = 0x9fab4ad9u;       // "logos_large.iff"

// One kind's sixteen words.
struct PROMO_KIND {
  uint32_t push_menu;
  uint32_t scene;
  uint32_t anchor_kind;
  float scale;
  uint32_t phase_nodes[3][2];
  uint32_t late_node;
  uint32_t marker_scene;
  uint32_t viewport_node;
  float closing_seconds;
  int32_t first_layout;
  int32_t layout_count;
};
static_assert(sizeof(PROMO_KIND) == 64, "sixteen words");
const PROMO_KIND& Overlay_GetPromoKind(int32_t kind);

struct PROMO_PLACEMENT {
  int32_t constraint;  // 0 any, 1 a guard, 2 a forward or centre
  uint32_t animation;
  uint32_t zero[2];
  float offset[4];
  float yaw;  // degrees
  float window[2];  // seconds the player is drawn
  uint32_t spare;
};
static_assert(sizeof(PROMO_PLACEMENT) == 48, "twelve words");

struct PROMO_LAYOUT {
  int32_t camera;  // 1 a camera layout, 0 a marker layout
  uint32_t zero0[3];
  float eye[4];
  float target[4];
  float up[4];
  float fov;
  uint32_t zero1[3];
  PROMO_PLACEMENT placements[2];
  float speed;
  float players_start;
  float late_time;
  uint32_t zero2;
};
static_assert(sizeof(PROMO_LAYOUT) == 192, "48 words");
const PROMO_LAYOUT& Overlay_GetPromoLayout(int32_t index);

// The promo's states.
constexpr int32_t PROMO_IDLE = 0, PROMO_REQUESTED = 1, PROMO_LOADING = 2, PROMO_SYNCING = 3, PROMO_READY = 4,
                  PROMO_LOADING_SCENE = 5, PROMO_SHOWING = 6, PROMO_CLOSING = 7;

struct PROMO_SIDE {
  float transform[12];  // position (x, y, z), the yaw (degrees), scale, valid ...
  const TEAMDATA* team;
  const PLAYERDATA* player;
  MATCH_PLAYER record;  // the player's game-data record
  OVERLAY_SHOWCASE_MODEL model;
  int32_t requested;
};

struct PROMO_STATE {
  int32_t initialised;
  int32_t state;
  int32_t kind;
  const void* game;
  int32_t layout;  // -1 none fitted
  int32_t element;
  float timer;
  int32_t use_models, keep_assets, go, animating, late_shown, finish_requested, models_built, set_up_done;
  int32_t element_ended;
  int32_t shown_count;
  const void* deferred_game;
  int32_t deferred_kind;
  PROMO_SIDE sides[2];
};
const PROMO_STATE& Overlay_GetGamePromo();

// The promo's outside: the teams of a game, players, the loading of the
// sides' packages and the scene, the sync point, the element and its
// commands, music and the rule system. Null entries: nothing to load (the
// assets count as loaded), the sync point reached, no element.
struct OVERLAY_PROMO_SERVICES {
  int32_t (*Overlay_IsPresentationBlocked)() = nullptr;
  int32_t (*Gfx_IsScreenTransitionBusy)() = nullptr;
  const TEAMDATA* (*Game_GetTeam)(const void* game, int32_t side) = nullptr;  // side 0 home, 1 away
  const TEAMDATA* (*Team_FindById)(int32_t id) = nullptr;
  int32_t (*Team_IsExcluded)(const TEAMDATA* team) = nullptr;
  int32_t (*Game_IsExcluded)(const void* game) = nullptr;
  const PLAYERDATA* (*Team_GetPresentationPlayer)(const TEAMDATA* team) = nullptr;
  const PLAYERDATA* (*Team_GetDefaultPlayer)(const TEAMDATA* team) = nullptr;
  int32_t (*Player_GetPrimaryPosition)(const PLAYERDATA* player) = nullptr;
  void (*Promo_RequestSide)(int32_t side, const TEAMDATA* team, const PLAYERDATA* player) = nullptr;
  void (*Promo_ReleaseSide)(int32_t side) = nullptr;
  void (*Promo_AcquireAnimations)() = nullptr;
  void (*Promo_ReleaseAnimations)() = nullptr;
  // 1 once the loading service is idle, the batch finished, both sides'
  // packages loaded and (kind 0) both placements' animations found.
  int32_t (*Promo_AreAssetsLoaded)(int32_t kind, const PROMO_LAYOUT* layout) = nullptr;
  const ANIM_CLIP* (*Promo_FindAnimation)(uint32_t name) = nullptr;
  void (*Online_ConsumeSyncPoint)(int32_t point) = nullptr;
  int32_t (*Online_IsSyncPointReached)(int32_t point) = nullptr;
  void (*Online_SignalSyncPoint)(int32_t point) = nullptr;
  int32_t (*Promo_ShowElement)(int32_t kind) = nullptr;  // the element's handle; the logo package load
  int32_t (*Promo_IsElementReady)(int32_t element) = nullptr;
  // The element's commands queued; `ended` is called when its end comes.
  void (*Promo_QueueCommands)(int32_t element, int32_t kind, void (*ended)()) = nullptr;
  void (*Promo_SetNodeVisible)(int32_t element, uint32_t node, int32_t visible) = nullptr;
  void (*Promo_SetElementVisible)(int32_t element, int32_t visible) = nullptr;
  void (*Promo_RemoveElement)(int32_t element) = nullptr;
  void (*Promo_ReleaseLogos)() = nullptr;
  void (*Promo_PushMenu)() = nullptr;
  void (*Audio_StartMusicEvent)(int32_t event) = nullptr;
  void (*Audio_StartPromoMusic)() = nullptr;
  void (*Audio_SetMusicEventLevel)(float level) = nullptr;
  void (*Audio_ResetCommentary)() = nullptr;
  void (*Rules_RaiseGameEvent)(int32_t event) = nullptr;
  uint64_t (*random)() = nullptr;  // the one generator
  // A marker node's position and 16-bit yaw under a scene node of the
  // promo's element.
  int32_t (*Promo_FindMarker)(uint32_t scene, uint32_t marker, float position[3], int32_t* angle) = nullptr;
  // The draw: a node's layout rectangle under the element (1 when it has
  // one), the element scene's screen rectangle, the text view cleared, a
  // side's model drawn through the current view, the element drawn with
  // only the given nodes (0 ends the pair).
  int32_t (*Promo_GetNodeRectangle)(int32_t element, uint32_t node, GFX_VIEW_BOX* rectangle) = nullptr;
  int32_t (*Promo_GetElementRectangle)(int32_t element, GFX_VIEW_BOX* rectangle) = nullptr;
  void (*Gfx_ClearTextView)() = nullptr;
  void (*Promo_DrawSide)(int32_t side, const OVERLAY_SHOWCASE_MODEL* model) = nullptr;
  // Both sides' draw models made from their game-data records once they
  // are built, and ended with their release.
  void (*Promo_CreateModels)() = nullptr;
  void (*Promo_ReleaseModels)() = nullptr;
  void (*Promo_DrawElementNodes)(int32_t element, const uint32_t nodes[2]) = nullptr;
};
void Overlay_SetPromoServices(const OVERLAY_PROMO_SERVICES* services);
const OVERLAY_PROMO_SERVICES& Overlay_GetPromoServices();

void Overlay_ResetGamePromo();
// The overlay system's end: the promo stopped, everything it holds given
// back (kept assets too) and its state cleared.
void Overlay_EndGamePromo();
int32_t Overlay_CanStartGamePromo(const void* game);
// A promo may be shown in this match: it could start for the current
// scheduled game.
int32_t Overlay_CanShowPromo();
// The exclusion tests: a team not of the league's own (a team kind other
// than 0: all-star, historic and the other special teams), a schedule game
// of the special event.
int32_t Overlay_IsPromoTeamExcluded(const TEAMDATA* team);
int32_t Overlay_IsPromoGameExcluded(const void* game);
void Overlay_SetGamePromo(const void* game, int32_t kind);
void Overlay_RequestGamePromo(const void* game, int32_t kind);
void Overlay_StopGamePromo();
void Overlay_OnGamePromoFlowEnd();
int32_t Overlay_IsGamePromoActive();
int32_t Overlay_IsGamePromoShowing();
int32_t Overlay_IsGamePromoIdle();
void Overlay_StartGamePromoForGame(const void* current_game);
void Overlay_RequestGamePromoForGame(const void* current_game);
void Overlay_FinishGamePromo();
void Overlay_UpdateGamePromo(float dt);
// The input of the promo menu: after 2 s of showing it finishes the promo.
void Overlay_OnGamePromoInput();
// The layout a promo of this kind takes for the two players: among those
// whose constraints fit, evenly with the one generator; -1 when none fits.
int32_t Overlay_PickGamePromoLayout(int32_t kind, const PLAYERDATA* home, const PLAYERDATA* away);
// Once per promo: the sides (the promoted game's teams and presentation
// players, else teams 17 and 10), the layout, the sides' loads and the
// promo animations; then loading.
void Overlay_ChooseGamePromoLayout();
void Overlay_SetUpGamePromoSide(int32_t side);
int32_t Overlay_AreGamePromoAssetsLoaded();
void Overlay_BuildGamePromoPlayers();
void Overlay_ShowGamePromoElement();
// Marker layouts: each side on its marker node, turned by the placement.
void Overlay_PoseGamePromoPlayers();
// The side's large logo, "logo%03d" of its team's id in the large logos;
// null until its streamed read has come in (the first ask requests it).
GFX_TEXTURE* Overlay_FindGamePromoLogo(int32_t side);
// The logo binding: argument 0 the first side, else the second.
GFX_TEXTURE* Overlay_BindGamePromoLogo(int32_t argument);

// In the showing state with the players animating: the promo's own view,
// side 0 inside its window, the element's phase-1 nodes, side 1 inside its
// window, the element's phase-2 nodes; the view is put back.
void Overlay_DrawGamePromo();
// That view: the word-12 node's rectangle as its viewport (its top at
// least -1), else the element's screen rectangle with the layout's camera
// looking from its eye at its target. 0 without a layout.
int32_t Overlay_GetGamePromoView(GFX_VIEW* view);

// The two sides' game-data records, first then second.
class GAMEPROMO_ITERATOR final : public PLAYERGAMEDATA_ITERATOR {
 public:
  MATCH_PLAYER* First() override;
  MATCH_PLAYER* Next() override;
  int32_t step = 0;
};
void Overlay_ReleaseGamePromo();

// A promo side's player: the game's packages, then the package of the
// uniform his side wears ("%s_lo.iff" of the uniform's code at detail level
// 2, else "%s.iff") into his team slot under the context "uni{0:X}" of the
// slot, which is then his uniform key; the sequence loaders' unload.
class GAMEPROMO_PLAYERLOADER final : public BOOTUPSEQUENCE_PLAYERLOADER {
 public:
  int32_t RequestLoad(MATCH_PLAYER* player, int32_t argument) override;
};
// A side's game-data record, for its loader to dress; null outside 0, 1.
MATCH_PLAYER* Overlay_GetGamePromoSideRecord(int32_t side);
// The side to draw this frame (0, 1) when its window holds the timer.
int32_t Overlay_IsGamePromoSideDrawn(int32_t side);
