#include "presentation/overlay/clipboard/coach_settings_panels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/coach/coach_settings.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_fields.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/matchups_inbounding.h"
#include "presentation/overlay/clipboard/quick_menus.h"

namespace CSP {

// Clipboard setting -> gameplay coach block setting; the strategy
// snapshot's defensive group also keeps block setting 7.
constexpr int32_t kBlockSetting[CLIPBOARD_COACH_SETTINGS] = {0, 1, 2, 3, 4, 6};
constexpr int32_t kDefensiveExtra = 7;
// The snapshot groups as block settings: offence 3, 0, 4; defence 1, 7, 2.
constexpr int32_t kGroup[2][3] = {{3, 0, 4}, {1, kDefensiveExtra, 2}};
constexpr int32_t kSettingsSlot = 6;
constexpr int32_t kField1Threshold = 7;
constexpr float kStarRating = 0.8f;
constexpr int32_t kBigPosition = 3;

const OVERLAY_CLIPBOARD_SERVICES& S() { return Overlay_GetClipboardServices(); }
int32_t SideOf(int32_t controller) {
  const int32_t side = Overlay_GetControllerSide(controller);
  return side == 0 || side == 1 ? side : -1;
}
bool Blocked() { return S().Overlay_IsPresentationBlocked && S().Overlay_IsPresentationBlocked(); }
float FrameTime() { return S().Main_GetFrameTime ? S().Main_GetFrameTime() : 0.0f; }

void Move(CoachsClipboardPanel_CoachSettings* panel, int32_t controller, int32_t sign) {
  if (!panel || panel->row < 0 || panel->row >= CLIPBOARD_COACH_SETTINGS) return;
  const int32_t side = SideOf(controller);
  if (side < 0) return;
  // The whole part of the step, so that raising and lowering move alike.
  const float step = std::trunc(CLIPBOARD_SETTING_RATE * FrameTime() * 100.0f);
  const float value = std::clamp(Overlay_GetCoachSetting(side, panel->row) + sign * step, 0.0f, 100.0f);
  Overlay_SetControllerCoachSetting(controller, panel->row, value);
}

void Toggle(CoachsClipboardPanel_CoachOptions* panel, int32_t controller, bool forward) {
  if (!panel || panel->row < 0 || panel->row >= CLIPBOARD_COACH_OPTIONS) return;
  int32_t* word = GameType_GetCoachOptionWord(SideOf(controller), panel->row);
  if (!word) return;
  if (panel->row == 0) {
    if (!Blocked()) *word = *word == 0 ? 1 : 0;
  } else if (forward) {
    *word = *word <= 0 ? *word + 1 : 0;
  } else {
    *word = *word > 0 ? *word - 1 : 1;
  }
}

// The defensive choices, each over one opponent's five words.
struct OPPONENT {
  int32_t field1_high;  // roster field 1 at least 7
  int32_t position;       // primary position code
  int32_t star;           // overall fraction at least 0.8
};
void Choice0(int32_t* w, const OPPONENT& o) {
  if (!o.field1_high) return;
  w[1] = 4, w[0] = 3, w[3] = 1, w[4] = 3;
}
void Choice1(int32_t* w, const OPPONENT& o) {
  w[2] = 2;
  if (o.position <= 2) w[0] = 1;
  w[3] = 2;
  w[4] = o.field1_high ? 2 : 1;
}
void Choice2(int32_t* w, const OPPONENT& o) {
  if (!o.star) return;
  w[2] = 4, w[0] = 3, w[1] = 4, w[3] = 1, w[4] = 3;
}
void Choice3(int32_t* w, const OPPONENT& o) {
  w[2] = o.position >= kBigPosition ? 2 : 3;
  w[0] = w[1] = o.star ? 3 : 2;
  w[3] = 1;
  w[4] = 3;
}
void (*const kChoices[4])(int32_t*, const OPPONENT&) = {&Choice0, &Choice1, &Choice2, &Choice3};

}  // namespace CSP

int32_t Overlay_GetCoachBlockSetting(int32_t setting) {
  return setting >= 0 && setting < CLIPBOARD_COACH_SETTINGS ? CSP::kBlockSetting[setting] : -1;
}
float Overlay_GetCoachSetting(int32_t side, int32_t setting) {
  if (side < 0 || side > 1 || setting < 0 || setting >= CLIPBOARD_COACH_SETTINGS) return 0.0f;
  return static_cast<float>(GameType_GetCoachSetting(side, CSP::kBlockSetting[setting]));
}
float Overlay_GetControllerCoachSetting(int32_t controller, int32_t setting) {
  return Overlay_GetCoachSetting(CSP::SideOf(controller), setting);
}
void Overlay_SetControllerCoachSetting(int32_t controller, int32_t setting, float value) {
  const int32_t side = CSP::SideOf(controller);
  if (side < 0 || setting < 0 || setting >= CLIPBOARD_COACH_SETTINGS) return;
  GameType_SetCoachSetting(side, CSP::kBlockSetting[setting], static_cast<int32_t>(value));
}
void Overlay_RaiseCoachSetting(CoachsClipboardPanel_CoachSettings* panel, int32_t controller) {
  CSP::Move(panel, controller, 1);
}
void Overlay_LowerCoachSetting(CoachsClipboardPanel_CoachSettings* panel, int32_t controller) {
  CSP::Move(panel, controller, -1);
}
void Overlay_SnapshotCoachSettings(CoachsClipboardPanel_CoachSettings* panel, int32_t side) {
  if (!panel || side < 0 || side > 1) return;
  for (int32_t i = 0; i < CLIPBOARD_COACH_SETTINGS; ++i)
    panel->snapshot[side * CLIPBOARD_COACH_SETTINGS + i] = Overlay_GetCoachSetting(side, i);
}
int32_t Overlay_HaveCoachSettingsChanged(const CoachsClipboardPanel_CoachSettings* panel, int32_t side) {
  if (!panel || side < 0 || side > 1) return 0;
  for (int32_t i = 0; i < CLIPBOARD_COACH_SETTINGS; ++i)
    if (panel->snapshot[side * CLIPBOARD_COACH_SETTINGS + i] != Overlay_GetCoachSetting(side, i)) return 1;
  return 0;
}
int32_t Overlay_HaveSideCoachSettingsChanged(int32_t side) {
  if (side < 0 || side > 1) return 0;
  return Overlay_HaveCoachSettingsChanged(
      static_cast<const CoachsClipboardPanel_CoachSettings*>(Overlay_GetClipboardPanel(CSP::kSettingsSlot + side)), side);
}

int32_t Overlay_GetCoachOption(int32_t side, int32_t option) {
  const int32_t* word = GameType_GetCoachOptionWord(side, option);
  return word ? *word : 0;
}
void Overlay_ToggleCoachOptionForward(CoachsClipboardPanel_CoachOptions* panel, int32_t controller) {
  CSP::Toggle(panel, controller, true);
}
void Overlay_ToggleCoachOptionBack(CoachsClipboardPanel_CoachOptions* panel, int32_t controller) {
  CSP::Toggle(panel, controller, false);
}

// ---- the panels
int32_t CoachsClipboardPanel_CoachSettings::Init() {
  std::memset(snapshot, 0, sizeof(snapshot));
  return CoachsClipboardPanel_HighlightPanel::Init();
}
int32_t CoachsClipboardPanel_CoachSettings::Shutdown() {
  std::memset(snapshot, 0, sizeof(snapshot));
  return CoachsClipboardPanel_HighlightPanel::Shutdown();
}
int32_t CoachsClipboardPanel_CoachSettings::ColumnBack(int32_t c) {
  if (!IsOwnedBy(c)) return 0;
  Overlay_LowerCoachSetting(this, c);
  return 1;
}
int32_t CoachsClipboardPanel_CoachSettings::ColumnBackReleased(int32_t c) { return ColumnBack(c); }
int32_t CoachsClipboardPanel_CoachSettings::ColumnForward(int32_t c) {
  if (!IsOwnedBy(c)) return 0;
  Overlay_RaiseCoachSetting(this, c);
  return 1;
}
int32_t CoachsClipboardPanel_CoachSettings::ColumnForwardReleased(int32_t c) { return ColumnForward(c); }
int32_t CoachsClipboardPanel_CoachOptions::ColumnBack(int32_t c) {
  if (!IsOwnedBy(c)) return 0;
  Overlay_ToggleCoachOptionBack(this, c);
  return 1;
}
int32_t CoachsClipboardPanel_CoachOptions::ColumnForward(int32_t c) {
  if (!IsOwnedBy(c)) return 0;
  Overlay_ToggleCoachOptionForward(this, c);
  return 1;
}

// ---- strategies
void Overlay_SnapshotStrategySettings() {
  float* snap = Overlay_GetQuickMenuBlock()->settings_snapshot;
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t group = 0; group < 2; ++group)
      for (int32_t i = 0; i < 3; ++i)
        snap[side * 6 + group * 3 + i] = static_cast<float>(GameType_GetCoachSetting(side, CSP::kGroup[group][i]));
}

void Overlay_RestoreSettingsGroup(int32_t offence, int32_t side) {
  if (side < 0 || side > 1) return;
  const int32_t group = offence ? 0 : 1;
  const float* snap = Overlay_GetQuickMenuBlock()->settings_snapshot;
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t low = static_cast<int32_t>(snap[side * 6 + group * 3 + i]) & 0xFF;
    GameType_SetCoachSetting(side, CSP::kGroup[group][i], low <= 0 ? 0 : low >= 100 ? 100 : low);
  }
}

int32_t Overlay_OnOffensiveStrategyEntry(int32_t entry, int32_t controller, int32_t side) {
  const int32_t choice = Overlay_GetQuickMenuEntryChoice(entry);
  if (choice < 0 || side < 0 || side > 1) return 0;
  QUICK_MENU_BLOCK* block = Overlay_GetQuickMenuBlock();
  if (choice < 4) {
    if (choice == 3) GameType_SetCoachSetting(side, COACH_SETTING_OFFENSIVE_REBOUNDING, 100);
    Overlay_CloseQuickMenu(controller, 0);
    block->offensive_strategy[side] = choice + 1;
  } else {
    Overlay_RestoreSettingsGroup(1, side);
    Overlay_CloseQuickMenu(controller, 0);
    block->offensive_strategy[side] = 0;
  }
  return 1;
}

void Overlay_ApplyDefensiveStrategy(int32_t side, int32_t choice) {
  if (side < 0 || side > 1) return;
  const TEAM_GAME_RECORD* other = Player_GetTeamGameRecord(1 - side);
  if (!other) return;
  for (PLAYERDATA* p = other->first_player_fn ? other->first_player_fn() : nullptr; p;
       p = other->next_player_fn ? other->next_player_fn(p) : nullptr) {
    int32_t* w = Overlay_GetDefensiveInstructions(side, Player_GetGamePlayerSlot(p));
    if (!w) continue;
    std::memset(w, 0, sizeof(int32_t) * INSTRUCTION_WORDS);
    if (choice < 0 || choice > 3) continue;
    const CSP::OPPONENT o{RosterRecord_GetFieldByIndex(p, 1) >= CSP::kField1Threshold ? 1 : 0,
                          RosterRecord_ReadField(p, PLAYERDATA_POSITION),
                          RosterRecord_GetOverallFraction(p) >= CSP::kStarRating ? 1 : 0};
    CSP::kChoices[choice](w, o);
  }
}

int32_t Overlay_OnDefensiveStrategyEntry(int32_t entry, int32_t side, int32_t controller) {
  const int32_t choice = Overlay_GetQuickMenuEntryChoice(entry);
  if (choice < 0 || side < 0 || side > 1) return 0;
  Overlay_ApplyDefensiveStrategy(side, choice);
  Overlay_CloseQuickMenu(controller, 0);
  Overlay_GetQuickMenuBlock()->defensive_strategy[side] = choice < 4 ? choice + 1 : 0;
  return 1;
}
