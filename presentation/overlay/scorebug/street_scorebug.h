// The pick-up games' scorebug: the "street_scorebug_bottombar" bar (two
// names, two scores and a clock) and, in the first variant of the street
// play types, an overlay of two score popups, one per side, that fade in
// and out over their three seconds. Unlike the other kinds it keeps its
// own hide count in step with whether the match may show overlays at all;
// only a hold keeps it hidden while play runs. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/scorebug/scorebug.h"

struct PLAYERDATA;
struct TEXT_VALUE;
struct VELKO_LAYOUT_BINDINGS;

constexpr int32_t SCOREBUG_KIND_STREET = 2;
constexpr int32_t SCOREBUG_KIND_STREET_B = 3;
constexpr uint32_t SCOREBUG_STREET_BAR = 0x88406fb9u;  // "street_scorebug_bottombar"
constexpr uint32_t SCOREBUG_STREET_POPUPS = 0x5bb6f1f7u;
constexpr int32_t SCOREBUG_STREET_NAME_SLOTS = 4;
constexpr int32_t SCOREBUG_STREET_NAME_CHARS = 32;  // the terminator included
// The bar's sub-elements the element callbacks fill.
constexpr uint32_t SCOREBUG_STREET_NAME[SCOREBUG_STREET_NAME_SLOTS] = {0xda3be719u, 0x9d9b9dc9u, 0xa0fbb479u,
                                                                       0x12db6869u};
constexpr uint32_t SCOREBUG_STREET_SCORE[4] = {0xbf15223du, 0x39815093u, 0xf2dd8336u, 0xefd8b38eu};
constexpr uint32_t SCOREBUG_STREET_CLOCK = 0xb93d6ae4u;
// The popups' items (side 0 and side 1).
constexpr uint32_t SCOREBUG_STREET_POPUP_ITEM_A = 0x70a18779u;
constexpr uint32_t SCOREBUG_STREET_POPUP_ITEM_B = 0xa7282978u;
// Localized texts and formats.
constexpr uint32_t SCOREBUG_STREET_HOME_TEXT = 0x45ea7b82u;
constexpr uint32_t SCOREBUG_STREET_AWAY_TEXT = 0x56b4db20u;
constexpr uint32_t SCOREBUG_STREET_NO_PLAYER_TEXT = 0x5d5b327du;
constexpr uint32_t SCOREBUG_STREET_SCORE_FORMAT = 0x1ffbdd73u;
constexpr uint32_t SCOREBUG_STREET_SHOT_CLOCK_FORMAT = 0x5ea8f184u;
constexpr uint32_t SCOREBUG_STREET_STAGE_FORMAT = 0x6fcdc74bu;
// Banner mode: the value and the events on the bar's banner node.
constexpr uint32_t SCOREBUG_STREET_BANNER_VALUE = 0x89f8ce65u;
constexpr uint32_t SCOREBUG_STREET_BANNER_NODE = 0x9bfcc56fu;
constexpr uint32_t SCOREBUG_STREET_BANNER_ON = 0x4035f7d6u;
constexpr uint32_t SCOREBUG_STREET_BANNER_OFF = 0xd1fae3feu;
constexpr int32_t SCOREBUG_STREET_BANNER_TEXT = 201;  // of the overlay texts

// What the street bar asks of the match, the replay reel and the current
// contest; an empty entry answers 0 (no contest: no contestants, stage 0).
struct SCOREBUG_STREET_SERVICES {
  int32_t (*Main_IsMatchUpdating)() = nullptr;
  int32_t (*Replay_IsReelPlaying)() = nullptr;
  // The n-th contestant (0..3) still in the current contest, its points
  // since the contest began, the contest's stage type and its time left.
  const PLAYERDATA* (*GameType_GetContestant)(int32_t n) = nullptr;
  int32_t (*CourtEval_GetContestPoints)(const PLAYERDATA* contestant) = nullptr;
  int32_t (*GameType_GetContestStageType)() = nullptr;
  float (*GameType_GetContestStageTimeLeft)() = nullptr;
  // The home and away team's first player (the bar's other variants).
  const PLAYERDATA* (*GameType_GetFirstPlayer)(int32_t side) = nullptr;
  // A team's or player's stat in scope 0; -1 when it cannot be read.
  int32_t (*Stats_GetTeamScore)(int32_t side) = nullptr;
  int32_t (*Stats_GetPlayerScore)(const PLAYERDATA* player) = nullptr;
};
// Copied; null: the program's defaults (the game mode's teams and the
// statistics engine; the match, reel and contest entries stay empty).
void Overlay_SetStreetScorebugServices(const SCOREBUG_STREET_SERVICES* services);
const SCOREBUG_STREET_SERVICES& Overlay_GetStreetScorebugServices();

// A popup's alpha at t seconds left of its three: in over the first half
// second, out over the last.
float Overlay_GetStreetPopupAlpha(float t);

class SCOREBUG_STREET final : public SCOREBUG_BASE {
 public:
  // The hide count and hold stay as they are.
  void Reset() override;
  void Stop() override;
  void Update(float dt) override;
  void SetHold(uint32_t value) override;
  void SetLayoutValue(int32_t value) override;
  void SetPriority(int32_t) override {}

  OVERLAY_ELEMENT* GetElement();
  void SetBannerMode(int32_t on);
  void ShowScorePopup(int32_t side);
  // A team or player subject (exactly one of them, or neither: two text
  // numbers for the away side).
  void SetScorePopupSubject(const void* team, const PLAYERDATA* player, uint32_t first, uint32_t second);

  int32_t banner_mode = 0;
};

// The module's words beside the object: the bar's time on screen and the
// two popup timers.
struct SCOREBUG_STREET_TIMES {
  float visible;
  float popup_a;
  float popup_b;
};
const SCOREBUG_STREET_TIMES& Overlay_GetStreetScorebugTimes();

SCOREBUG_BASE* Overlay_GetStreetScorebug();
// The current street scorebug (kind 2 or 3), or null.
SCOREBUG_STREET* Overlay_GetStreet();
// The rules' popup: the subject object of the id, else its value.
void Overlay_ScriptShowStreetPopup(int32_t subject_id, int32_t first, int32_t second);

// A player's name as the bar shows it: the no-player text for null; the
// name style of his number for a player with the special-name mark and a
// number in 1596..1798 (the style "none" leaves the value as it was);
// else the short name (number 0x38b: the given name).
void Overlay_MakePlayerNameText(TEXT_VALUE* out, const PLAYERDATA* player);
// The name style (0 none, 1..9) of a number, -1 outside 1596..1798.
int32_t Overlay_GetStreetNameStyle(int32_t number);

// The bar's element texts: the sub-element's text into a buffer of
// capacity characters (the terminator included; longer texts are cut).
// Names go through their slot's 32-character buffer. 0 when the
// sub-element writes nothing (no source, a negative time, a score of -1).
int32_t Overlay_GetStreetScorebugText(uint32_t sub_element, char16_t* out, int32_t capacity);
// The bar's text rows, for its layout's binding set.
const VELKO_LAYOUT_BINDINGS* Overlay_GetStreetScorebugBindings();
