// Three career pieces of the broadcast: the career-update and career-stat
// cut-ins (an element about the career player, a pushed menu that holds
// the match while the cut-in plays, an entry animation and a wait for the
// rules' continue) and the upcoming-schedule card, which shows the logos
// of the next five opponents of the user's team during suitable camera
// shots. Elements, menus, sounds, stats, the schedule and the camera come
// through a services table. Main thread only.
#pragma once
#include "ui/menu/element_handler.h"
#include "ui/menu/ui_system.h"
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

constexpr uint32_t CAREER_UPDATE_ELEMENT = 0x61D790E8u;
constexpr uint32_t CAREER_STAT_ELEMENT = 0x2558E3C8u;
constexpr uint32_t CAREER_UPDATE_ENTRY_EVENT = 0x87C9EFC5u;
constexpr uint32_t CAREER_TITLE_TEXTS[2] = {0xF156EEBBu, 0xF139E012u};  // career flag clear, set
constexpr uint32_t CAREER_STAT_PARAMETER = 0x2D4E8801u;
constexpr uint32_t CAREER_STAT_TEXT_PARAMETER = 0xAB31AC76u;
constexpr int32_t CAREER_STAT_OVERLAY_TEXT = 120;
constexpr int32_t CAREER_PORTRAIT_KIND = 25;
constexpr int32_t CAREER_TRACKED_STATS = 6;
// The tracked stats and their ranking thresholds.
constexpr int32_t CAREER_STAT_IDS[CAREER_TRACKED_STATS] = {3, 4, 6, 7, 8, 11};
constexpr int32_t CAREER_STAT_THRESHOLDS[CAREER_TRACKED_STATS] = {20, 0, 10, 20, 10, 20};

constexpr uint32_t SCHEDULE_CARD_ELEMENT = 0x189AA353u;
constexpr uint32_t SCHEDULE_CARD_SCENE_TYPE = 0x86A1AC9Eu;
constexpr uint32_t SCHEDULE_CARD_SCREEN = 0x2DFC9023u;  // "UpcomingSchedule"
constexpr uint32_t SCHEDULE_LOGOS_KEY = 0x3B7DE0DBu;
constexpr uint32_t SCHEDULE_LOGO_SAMPLER = 0x9B7024CEu;
constexpr uint32_t SCHEDULE_LOGO_VALUE = 0x248027ABu;
constexpr uint32_t SCHEDULE_TEAM_VALUE = 0x64D20921u;  // "Team"
constexpr uint32_t SCHEDULE_PLACEHOLDER_VALUE = 0x656AC9CDu;
constexpr uint32_t SCHEDULE_REFRESH_EVENT = 0xF1889E57u;
constexpr uint32_t SCHEDULE_ROW_NAMES[5] = {0x83DCEFB7u, 0x1AD5BE0Du, 0x6DD28E9Bu, 0xF3B61B38u, 0x84B12BAEu};

enum CareerCutInRequest : int32_t { CAREER_REQUEST_NONE = 0, CAREER_REQUEST_GO = 1, CAREER_REQUEST_CONTINUE = 2 };

struct CAREER_CUT_IN {
  int32_t armed;
  int32_t state;  // 0 idle, 1 element shown, 2 waiting for go, 3 running, 4 leaving
  int32_t request;
  int32_t element;  // 1 while created
  uint32_t saved_scorebug_hold;
  int32_t saved_input_hold;
};
struct CAREER_STAT_CUT_IN {
  CAREER_CUT_IN base;
  int32_t qualified[CAREER_TRACKED_STATS];
  int32_t best;  // index into the tracked stats, -1 none
};

struct CAREER_CUT_IN_SERVICES {
  int32_t (*Overlay_IsGlobalHoldSet)() = nullptr;
  int32_t (*Main_IsMatchUpdating)() = nullptr;
  // Elements: shown on layer 1 (0 when it cannot be made), ready, idle,
  // removed; events, a player, text and stat parameter; the flagged
  // elements hidden.
  int32_t (*Element_Show)(uint32_t name) = nullptr;
  int32_t (*Element_IsReady)(uint32_t name) = nullptr;
  int32_t (*Element_IsSceneIdle)(uint32_t name) = nullptr;
  void (*Element_Remove)(uint32_t name) = nullptr;
  void (*Element_SendEvent)(uint32_t name, uint32_t event) = nullptr;
  void (*Element_SetPlayer)(uint32_t name, const PLAYERDATA* player) = nullptr;
  void (*Element_SetText)(uint32_t name, uint32_t parameter, uint32_t text) = nullptr;
  void (*Element_SetStat)(uint32_t name, uint32_t parameter, const PLAYERDATA* player, int32_t stat) = nullptr;
  void (*Overlay_HideFlaggedElements)() = nullptr;
  // The cut-in's menu on the main process (the career-stat cut-in's with
  // stat 1) and the holds it keeps.
  void (*Menu_PushCutIn)(int32_t stat) = nullptr;
  void (*Menu_PopCutIn)() = nullptr;
  uint32_t (*Overlay_GetScorebugHold)() = nullptr;
  void (*Overlay_SetScorebugHold)(uint32_t hold) = nullptr;
  int32_t (*Input_GetHold)() = nullptr;
  void (*Input_SetHold)(int32_t hold) = nullptr;
  void (*Overlay_UpdateScorebug)(float dt) = nullptr;
  // What the cut-ins' menu runs each frame besides the cut-in: the camera,
  // the rule system, the public-address speech and the overlays.
  void (*Camera_Update)(float dt) = nullptr;
  void (*Rules_UpdateSystem)(float dt) = nullptr;
  void (*Audio_UpdatePublicAddress)(float dt) = nullptr;
  void (*Overlay_Update)(float dt) = nullptr;
  void (*Cache_Load)(const char* file, uint32_t key) = nullptr;
  void (*Cache_Release)(uint32_t key) = nullptr;
  // Sounds by name (upper-case name hash) and a second argument.
  void (*Audio_PlayNamed)(const char* name, int32_t second) = nullptr;
  // The career player, the league's career flag, a portrait request, a
  // stat's ranking table finished and the player's rank in it.
  const PLAYERDATA* (*Career_GetPlayer)() = nullptr;
  int32_t (*Career_IsFlagSet)() = nullptr;
  void (*Overlay_RequestPortrait)(const PLAYERDATA* player, int32_t kind) = nullptr;
  int32_t (*Stats_GetLeagueRank)(const PLAYERDATA* player, int32_t stat) = nullptr;
  // The schedule card: the logo context, its scene, the camera and the
  // presentation flow; the user's team and its upcoming games' teams; a
  // team's logo number and the logo texture bound.
  int32_t (*Overlay_FindCardScene)() = nullptr;
  int32_t (*Element_Exists)(uint32_t name) = nullptr;
  void (*Element_SetVisible)(uint32_t name, int32_t visible) = nullptr;
  void (*Element_SetAnchor)(uint32_t name, int32_t kind) = nullptr;
  void (*Element_SetIntValue)(uint32_t name, uint32_t value, int32_t v) = nullptr;
  int32_t (*Presentation_IsHalftimeSequence)() = nullptr;
  int32_t (*Camera_IsPresetShot)() = nullptr;
  int32_t (*Camera_GetGameplayStyle)() = nullptr;
  int32_t (*Camera_IsGameplayActive)() = nullptr;
  int32_t (*Camera_GetPresetWord)() = nullptr;
  int32_t (*GameMode_IsCareer)() = nullptr;
  int32_t (*Overlay_IsSuperSimPromptShown)() = nullptr;
  const TEAMDATA* (*GameMode_GetUserTeam)() = nullptr;
  // The user's team's n-th upcoming game (0..4): its two teams; 0 none.
  int32_t (*Career_GetUpcomingGame)(int32_t n, const TEAMDATA** home, const TEAMDATA** away) = nullptr;
  int32_t (*Team_GetId)(const TEAMDATA* team) = nullptr;
  int32_t (*Team_GetLogoNumber)(const TEAMDATA* team) = nullptr;
  // Binds the texture of the name in the large logo package to the
  // material's node; 0 not found.
  int32_t (*Gfx_BindLogo)(void* node, const char* name) = nullptr;
};
void Overlay_SetCareerCutInServices(const CAREER_CUT_IN_SERVICES* services);
const CAREER_CUT_IN_SERVICES& Overlay_GetCareerCutInServices();

// ---- the career-update cut-in
const CAREER_CUT_IN& Overlay_GetCareerUpdateCutIn();
void Overlay_InitCareerUpdateCutIn();
void Overlay_ResetCareerUpdateCutIn();
void Overlay_ShowCareerUpdateCutIn();
void Overlay_StartCareerUpdateCutIn();
void Overlay_ContinueCareerUpdateCutIn();
void Overlay_UpdateCareerUpdateCutIn(float dt);
// The cut-ins' menu: enter saves and sets the scorebug and input holds,
// exit restores them and clears the request.
void Overlay_EnterCareerCutInMenu();
void Overlay_ExitCareerCutInMenu();
// The menus' frame: the cut-in with the menu's frame time, then the
// camera, the rules, the public address and the overlays.
void Overlay_UpdateCareerUpdateCutInMenu(float dt);
void Overlay_UpdateCareerStatCutInMenu(float dt);

// ---- the career-stat cut-in
const CAREER_STAT_CUT_IN& Overlay_GetCareerStatCutIn();
void Overlay_InitCareerStatCutIn();
void Overlay_ResetCareerStatCutIn();
void Overlay_ShowCareerStatCutIn();
void Overlay_StartCareerStatCutIn();
void Overlay_ContinueCareerStatCutIn();
void Overlay_UpdateCareerStatCutIn(float dt);
void Overlay_RankCareerStats();
// A stat id, or -1: shown when -1 and a best stat exists, or when it is
// the best stat.
int32_t Overlay_IsCareerStatShown(int32_t stat);
// Both cut-ins at the overlay's start and end.
void Overlay_InitCareerCutIns();
void Overlay_ResetCareerCutIns();

// ---- the upcoming-schedule card
struct SCHEDULE_CARD {
  int32_t armed;
  int32_t shown;
  int32_t logo_context;  // the large logo package loaded
};
const SCHEDULE_CARD& Overlay_GetScheduleCard();
void Overlay_ArmScheduleCard();
void Overlay_DisarmScheduleCard();
void Overlay_UpdateUpcomingScheduleCard(float dt);
// The screen's attach loads "logos_large.iff" into the shared cache (its
// completion comes back through the loaded callback); detach releases it.
void Overlay_AttachScheduleCardScreen();
void Overlay_DetachScheduleCardScreen();
void Overlay_OnUpcomingLogosLoaded(int32_t loaded);
// The logo listener's row (1..5) for an element's "Team" value, 0 for any
// other; the row's logo bound (1), or the row left invalid (0).
int32_t Overlay_GetScheduleCardRow(uint32_t team_value);
int32_t Overlay_BindUpcomingLogo(int32_t row, void* node);
// The game-event listener: the screen's refresh on its event; always
// handled.
int32_t Overlay_OnScheduleCardEvent(uint32_t event);

// The "UpcomingSchedule" screen's handler, registered while the card is
// armed: its attach adds the game-event and material listeners to the UI
// runtime and loads the logos, its detach removes both and releases them;
// a material request binds the logo of the requesting element's "Team"
// row.
class UPCOMING_SCHEDULE_HANDLER final : public ELEMENT_HANDLER,
                                        public KZUIGAMEEVENTHANDLER,
                                        public KZUIMATERIALCALLBACKHANDLER {
 public:
  void Attach(KZUIELEMENT* root) override;
  void Detach(KZUIELEMENT* root) override;
  int32_t Handles(uint32_t screen) const override { return screen == SCHEDULE_CARD_SCREEN ? 1 : 0; }
  int HandleEvent(uint32_t event, uintptr_t a, uintptr_t b, uintptr_t c) override;
  int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) override;
};
UPCOMING_SCHEDULE_HANDLER* Overlay_GetUpcomingScheduleHandler();
