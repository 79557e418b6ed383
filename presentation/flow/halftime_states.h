// Halftime as a show: the halftime sequence (its show, then the return to
// play), the show itself (the quarter end, then the rookie showcase, the
// halftime panel, or the studio show and around the league with the award
// panels), the blimp fly-over and the studio segments. The tree
// (flow_tree.cpp) builds one static instance of each state with its id,
// times and edges; what they ask of modules not built yet comes through
// FLOW_SHOW_SERVICES (an empty entry answers as a world without that
// module: no element package, no telemetry, no user, no movie, no reel).
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/flow/flow_tree.h"
#include "ui/menu/ui_system.h"
#include "ui/text/game_text_parameters.h"

struct OVERLAY_ELEMENT;
struct PLAYERDATA;
struct TEAMDATA;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
class KZUIDATABASE;
class KZSTRINGBUFFER;

constexpr uint32_t HALFTIME_STUDIO_SHOW_PACKAGE_HASH = 0x1f37df75u;
constexpr uint32_t HALFTIME_WIPE_PACKAGE = 0x10548f6du;
constexpr uint32_t HALFTIME_STUDIO_SET_ELEMENT = 0x3d4726b0u;
constexpr uint32_t HALFTIME_PLAYER_AWARDS_ELEMENT = 0xf9aed700u;
constexpr uint32_t HALFTIME_COACH_AWARDS_ELEMENT = 0x1bf383c3u;
constexpr uint32_t HALFTIME_HISTORIC_PANEL_ELEMENT = 0x66299a99u;
constexpr uint32_t HALFTIME_BLOCKED_PANEL_ELEMENT = 0x283eea7eu;     // the substitution panel off
constexpr uint32_t HALFTIME_BLOCKED_PANEL_ELEMENT_B = 0x23b774efu;   // and on
constexpr uint32_t HALFTIME_ROOKIE_SHOWCASE_ELEMENT = 0xc9ab9f82u;
constexpr uint32_t HALFTIME_SCENE_IN = 0x923c763fu;
constexpr uint32_t HALFTIME_SCENE_OUT = 0x04ab6415u;
constexpr uint32_t HALFTIME_BLIMP_MENU = 0x23eea776u;
constexpr int32_t HALFTIME_SHOW_EVENT = 170;
constexpr int32_t HALFTIME_HIDDEN_ELEMENTS = 9;
extern const uint32_t HALFTIME_HIDDEN_ELEMENT_LIST[HALFTIME_HIDDEN_ELEMENTS];

constexpr uint32_t STUDIO_TEAM_STATS_ELEMENT = 0xf0c5dc81u;
constexpr uint32_t STUDIO_PLAYER_COMPARISON_ELEMENT = 0xe2a3f00fu;
constexpr uint32_t LEAGUE_GAME_ELEMENTS[3] = {0x06991cd2u, 0x94a09731u, 0x1ae4ac8cu};
constexpr uint32_t LEAGUE_LIST_ELEMENT = 0x4bfc86b5u;
constexpr uint32_t LEAGUE_TEAM_PARAMETER_0 = 0x2534c940u;
constexpr uint32_t LEAGUE_TEAM_PARAMETER_1 = 0xf2bd6741u;
constexpr uint32_t LEAGUE_STAR_PARAMETER = 0xc1d82a09u;
constexpr uint32_t LEAGUE_LIST_PAGE_EVENT = 0x283c226fu;
constexpr uint32_t LEAGUE_LIST_NEXT_PAGE = 0x73ec9863u;
constexpr int32_t STUDIO_GAME_EVENT = 210;
// League list rows 0..3: the two teams' parameters, the empty row's event
// and the refilled row's event.
struct LEAGUE_LIST_ROW {
  uint32_t team0, team1, empty_event, refill_event;
};
extern const LEAGUE_LIST_ROW LEAGUE_LIST_ROWS[4];

struct FLOW_SHOW_SERVICES {
  // Overlay element packages by element hash.
  void (*Overlay_LoadElementPackage)(uint32_t element) = nullptr;
  void (*Overlay_UnloadElementPackage)(uint32_t element) = nullptr;
  // The kind-4 (halftime) telemetry record; null while nothing records.
  uint8_t* (*Overlay_GetHalftimeTelemetryRecord)() = nullptr;
  // Element parameters.
  void (*Overlay_SetTeamParameter)(OVERLAY_ELEMENT* element, uint32_t name, const TEAMDATA* team) = nullptr;
  void (*Overlay_SetPlayerParameter)(OVERLAY_ELEMENT* element, uint32_t name, const PLAYERDATA* player) = nullptr;
  void (*Overlay_SetTextParameter)(OVERLAY_ELEMENT* element, uint32_t name, const void* record) = nullptr;
  void (*Overlay_ApplyElementParameters)(OVERLAY_ELEMENT* element) = nullptr;
  // The user slot on a side (0 home, 1 away) whose position setting is the
  // slot index; -1 none.
  int32_t (*Overlay_GetUserForPosition)(int32_t side, int32_t slot) = nullptr;
  // The career player's rating of a goal category 0, 2..6 (0..5).
  int32_t (*Presentation_RateCareerGoal)(int32_t category) = nullptr;
  int32_t (*Overlay_GetDraftBucket)() = nullptr;
  // The blimp movie's draw and the blimp menu on the main process.
  void (*VelkoMenu_PushMenu)(uint32_t name) = nullptr;
  void (*VelkoMenu_PopMenu)() = nullptr;
  // The studio highlight reel (1 started) and the speech sequence's time
  // left.
  int32_t (*FrontEndPage_StartStudioHighlightReel)() = nullptr;
  float (*Audio_GetSequenceTimeLeft)() = nullptr;
  // The UI runtime's game-event listeners.
  void (*UI_AddGameEventHandler)(int32_t (*handler)(uint32_t event)) = nullptr;
  void (*UI_RemoveGameEventHandler)(int32_t (*handler)(uint32_t event)) = nullptr;
  // The screen fade of the re-tease: black, cleared over the seconds, on
  // a draw layer, held and released.
  void (*Main_StartBlackFade)(float seconds) = nullptr;
  void (*Main_SetScreenFadeLayer)(int32_t layer) = nullptr;
  void (*Main_HoldScreenFade)() = nullptr;
  void (*Main_ReleaseScreenFade)() = nullptr;
  // The panel's pictures: a user's online picture of a kind, a player's
  // portrait; the badge tier 0..5 of a user's level (null: tier 0).
  GFX_TEXTURE* (*Online_GetUserPicture)(int32_t user, int32_t kind) = nullptr;
  GFX_TEXTURE* (*Overlay_GetPlayerPortrait)(const PLAYERDATA* player) = nullptr;
  int32_t (*PlayerCreate_GetUserBadgeTier)(int32_t user) = nullptr;
};
void Flow_SetShowServices(const FLOW_SHOW_SERVICES* services);  // null: none
const FLOW_SHOW_SERVICES& Flow_GetShowServices();

// The halftime show's sequence: its own update waits for the studio set's
// package before walking on past the quarter end.
class HALFTIME_STATE : public FLOW_TREE_SEQUENCE {
 public:
  using FLOW_TREE_SEQUENCE::FLOW_TREE_SEQUENCE;
  void Enter() override;
  void Exit(int32_t code) override;
};

class HALFTIME_SHOW_STATE : public FLOW_TREE_SEQUENCE {
 public:
  using FLOW_TREE_SEQUENCE::FLOW_TREE_SEQUENCE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t studioShown = 0;
  int32_t packageHeld = 0;
};

struct HALFTIME_PANEL_SLOT {
  const PLAYERDATA* player;
  int32_t user;  // -1 none
};
constexpr int32_t HALFTIME_PANEL_SLOTS = 10;  // five a side, side 0 home

class HALFTIME_PANEL_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  uint32_t shownElement = 0;
};
// The panel's slots (filled on entry outside historic games when blocked).
const HALFTIME_PANEL_SLOT* Presentation_GetHalftimePanelSlots();
// Fills and sorts the ten slots from the in-match starting fives.
void Presentation_FillHalftimePanelSlots();
// The panel's game score of a player.
float Presentation_GetHalftimePanelScore(const PLAYERDATA* player);

// The panel's images: the scene elements whose value database names a slot
// (0..9) under 0x9fb57f53, and by the binding element's name the picture,
// the no-user and hidden parts and the six level badges.
constexpr uint32_t HALFTIME_PANEL_IMAGE_ELEMENTS[2] = {0x8e9a9665u, 0x9a0cae85u};
constexpr uint32_t HALFTIME_PANEL_IMAGE_SLOT = 0x9fb57f53u;
constexpr uint32_t HALFTIME_PANEL_PICTURES[3] = {0x9cf4554du, 0xdb542f9du, 0xdc2eafecu};
constexpr uint32_t HALFTIME_PANEL_NO_USER = 0x6967596cu;
constexpr uint32_t HALFTIME_PANEL_HIDDEN = 0xdf3cc287u;
constexpr uint32_t HALFTIME_PANEL_BADGES[6] = {0x17689f06u, 0x606faf90u, 0x890c0aa5u,
                                               0x67026b89u, 0xf966fe2au, 0xfe0b3a33u};
constexpr uint32_t HALFTIME_PANEL_PICTURE_KIND = 3;
// One request: 1 when the element and the binding name are the panel's
// (the material then shows or hides by them), else 0 and nothing changes.
// A picture writes 1 (none found) or 0 into the element's 0x656ac9cd.
int32_t Presentation_BindHalftimePanelMaterial(GFX_SCENE_NODE* material, uint32_t parameter, uint32_t element,
                                               KZUIDATABASE* element_values, uint32_t binding);
class HALFTIME_PANEL_MATERIAL_HANDLER final : public KZUIMATERIALCALLBACKHANDLER {
 public:
  int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) override;
};

// The panel's and the showcase's tokens: a slot or field hash and what it
// writes (a localized text hash; 0 for a field that expands a value).
struct HALFTIME_TOKEN_ROW {
  uint32_t token;
  int32_t side, slot;
};
extern const HALFTIME_TOKEN_ROW HALFTIME_PANEL_SLOT_TOKENS[HALFTIME_PANEL_SLOTS];
void Presentation_ExpandHalftimePanelToken(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Presentation_ExpandRookieShowcaseToken(KZSTRINGBUFFER* pipe, const char16_t** cursor);

// The panel's and the showcase's text handlers, linked while each shows.
// No namespace is given for their tokens (0 here), so only a caller that
// hands a token to them reaches them.
class HALFTIME_PANEL_PARAMETER_HANDLER final : public GAMETEXT_COUNTED_PARAMETER_HANDLER {
 public:
  HALFTIME_PANEL_PARAMETER_HANDLER() : GAMETEXT_COUNTED_PARAMETER_HANDLER(0) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};
class HALFTIME_ROOKIE_SHOWCASE_PARAMETER_HANDLER final : public GAMETEXT_COUNTED_PARAMETER_HANDLER {
 public:
  HALFTIME_ROOKIE_SHOWCASE_PARAMETER_HANDLER() : GAMETEXT_COUNTED_PARAMETER_HANDLER(0) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};

struct ROOKIE_SHOWCASE_ITEM {
  int32_t category;
  int32_t weak;
};
struct ROOKIE_SHOWCASE {
  int32_t rating[8];
  ROOKIE_SHOWCASE_ITEM items[2];
  int32_t draftBucket;  // 0..2
};
// Rates the career rookie: ratings 0..6 from the goals (category 1 from
// the draft position), 7 the ceiling of their mean; then the two items and
// the draft bucket.
void Presentation_RateCareerRookie(ROOKIE_SHOWCASE* showcase);
// The two items of seven ratings.
void Presentation_ChooseShowcaseItems(const int32_t rating[7], ROOKIE_SHOWCASE_ITEM items[2]);
const ROOKIE_SHOWCASE& Presentation_GetRookieShowcase();

class HALFTIME_ROOKIE_SHOWCASE_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class HALFTIME_AWARDS_STATE : public FLOW_STATE {
 public:
  HALFTIME_AWARDS_STATE(int32_t id, FLOW_STATE_TRANSITION* edges, int32_t count, int32_t kind);
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t kind;  // 0 players, 1 coaches, 2 rookies
  uint32_t element = 0;
};

class HALFTIME_RETURN_STATE : public FLOW_TREE_PARENT {
 public:
  using FLOW_TREE_PARENT::FLOW_TREE_PARENT;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

// The blimp movies: 11 rows of the venues that have one.
struct HALFTIME_BLIMP_ROW {
  int32_t venue;
  int32_t take;
  int32_t night;
};
constexpr int32_t HALFTIME_BLIMP_ROWS = 11;
extern const HALFTIME_BLIMP_ROW HALFTIME_BLIMP_TABLE[HALFTIME_BLIMP_ROWS];
// "blimp_" + the home team's short code + "_" + venue (3 digits) + "_" +
// take (2 digits) + "_N.mov"; 0 when it does not fit.
int32_t Presentation_FormatBlimpMovie(const HALFTIME_BLIMP_ROW& row, const char* short_code, char* out,
                                      int32_t capacity);
// The match's venue id (bits 0-10 of its word 12, signed) and whether it
// is night (no schedule: night; else a tip-off at 19:00 or later).
int32_t Presentation_GetBlimpVenue();
int32_t Presentation_IsNightGame();
// A row of the venue chosen uniformly; -1 none.
int32_t Presentation_PickBlimpRow(int32_t venue);

class HALFTIME_BLIMP_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t row = -1;
  int32_t pushed = 0;
};

// ---- the studio show and around the league ----

class STUDIO_SHOW_STATE : public FLOW_TREE_SEQUENCE {
 public:
  using FLOW_TREE_SEQUENCE::FLOW_TREE_SEQUENCE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class STUDIO_SHOW_TEAM_STATS_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  // Its steps read the speech sequence.
  int32_t WaitsForSpeech() override { return 1; }
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class STUDIO_SHOW_HIGHLIGHTS_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t done = 0;
};

class STUDIO_SHOW_PLAYER_COMPARISON_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  // Its steps read the speech sequence.
  int32_t WaitsForSpeech() override { return 1; }
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class AROUND_THE_LEAGUE_STATE : public FLOW_TREE_SEQUENCE {
 public:
  using FLOW_TREE_SEQUENCE::FLOW_TREE_SEQUENCE;
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  // Its steps read the speech sequence.
  int32_t WaitsForSpeech() override { return 1; }
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  OVERLAY_ELEMENT* element = nullptr;
};

class AROUND_THE_LEAGUE_LIST_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  // Its steps read the speech sequence.
  int32_t WaitsForSpeech() override { return 1; }
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t page = 0;
  float pageClock = 0.0f;
  float pageTime = 0.0f;
};
// The list's game-event handler: the next-page event advances the page and
// refills the rows; 1 when handled (also without the list element).
struct AROUND_THE_LEAGUE_LIST_HANDLER {
  static int32_t HandleGameEvent(uint32_t event);
};

class RETEASE_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t started = 0;
};
