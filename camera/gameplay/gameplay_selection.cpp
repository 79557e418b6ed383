/*
 * Chooses the gameplay camera preset and answers whether a given preset may run now.
 * Camera_SelectGameplayPresets rebuilds one static SELECTION from the current context, lays its
 * overrides over that in a fixed order (lone user, main user's choice, play type 6, blocked
 * presentation) and ends by replacing refused presets with the fallback. Later calls read or
 * change that same state: the getter and setter use the spectator entry while no controller is
 * active, else the selected one. The clear step has to come before a new selection, because it
 * puts back the mirror values forced on preset 5; the selection calls it itself. The per-frame
 * hook recounts the users and can move a lone user from preset 1 to 21.
 */
#include "camera/gameplay/gameplay_selection.h"

#include "camera/core/camera_module.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_settings.h"
#include "camera/core/camera_system.h"
#include "camera/gameplay/gameplay_presets.h"
#include "camera/gameplay/gameplay_solvers.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/history/arena_records.h"

namespace gameplay_selection_local {

constexpr int32_t kUserSlots = 10;
// StepList walks these in order and wraps at both ends. StartUserSlots starts at index 0 (preset
// 21), or at index 2 (preset 7) in a career game, so reordering the list changes both starts.
constexpr int32_t kPlayerList[4] = {21, 5, 7, 22};
constexpr int32_t kDunkContestPresets[] = {5, 7, 21};
constexpr int32_t kCareerMode = 3;

struct SELECTION {
  int32_t selected;
  int32_t spectator;
  int32_t user_preset[kUserSlots];
  // An index 0..3 into kPlayerList, not a preset number.
  int32_t list_position[kUserSlots];
  int32_t start_position;
  int32_t local_users;
  GAME_ACTOR* lone_user;
  GAME_ACTOR* remembered;
  // Preset 5's mirror switch and offer flag, forced in contexts 3 and 4.
  int32_t saved_mirror;
  int32_t saved_mirror_offer;
  // Set while the two saved values hold something real. Without it a clear with nothing forced
  // would write zeros over preset 5's mirror switch and offer flag.
  int32_t mirror_forced;
};
SELECTION selection{};

int32_t IsPresentation() { return GameType_GetRuleWord(5) & (1u << 3) ? 1 : 0; }
int32_t IsRuleWord2Bit5() { return GameType_GetRuleWord(2) & (1u << 5) ? 1 : 0; }
int32_t IsCareer() { return GameMode_GetLeagueMode() == kCareerMode; }
int32_t IsDunkContest() { return GameMode_IsLocalVariant2(); }
int32_t IsDrill() { return CourtEval_IsDrillMode(); }
int32_t IsDrillRunning() { return IsDrill() && (GameType_IsDrillRunning() || CourtEval_GetDrillOptionWord() == 2); }
int32_t IsPlayType3To6() {
  const int32_t t = GameMode_GetPlayType();
  return t >= 3 && t <= 6;
}

// Service pointers may be unset, and an unset one counts as "no". Here that means a controller is
// taken to be active, so the selected preset is used and not the spectator one.
int32_t IsNoControllerActive() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  return s.Main_IsNoControllerActive && s.Main_IsNoControllerActive();
}
int32_t IsPresentationBlocked() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  return s.Overlay_IsPresentationBlocked && s.Overlay_IsPresentationBlocked();
}
// A match that is still starting counts too, so the in-match rules already apply then.
int32_t IsInMatch() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  return (s.Main_GetActiveMatch && s.Main_GetActiveMatch()) || (s.Main_IsMatchUpdating && s.Main_IsMatchUpdating()) ||
         (s.Main_IsStartingMatch && s.Main_IsStartingMatch());
}

// The venue word's low 11 bits; 0 without a venue.
int32_t VenueCode() {
  const STADIUMDATA* venue = GameMode_GetVenue();
  return venue ? static_cast<int32_t>(venue->word48 & 0x7FFu) : 0;
}

// The first on-court player whose user slot is a controller of this machine.
GAME_ACTOR* FirstLocalUserPlayer() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    // With the service unset no player qualifies and the result is null, which in turn makes kind
    // 4 unavailable.
    if (Actor_GetCourtSlot(a) == 0 || !a->controller || a->controller->user_slot < 0) continue;
    if (s.Online_IsControllerSlotFree && s.Online_IsControllerSlotFree(a->controller->user_slot)) return a;
  }
  return nullptr;
}

// Filters 0 and 8 accept and refuse everything; 1 and 5 are opposites that split on contexts 2..5.
// Other values must equal the mode code, which is 2, 6 or 7. In context 6, for example, filter 1
// passes and 5 refuses, while filter 6 or 7 passes according to the rule-word bit.
int32_t PassesFilter(int32_t filter) {
  const int32_t context = Camera_GetGameplayContext();
  const bool shared = context >= 2 && context <= 5;
  switch (filter) {
    case 0:
      return 1;
    case 1:
      return !shared;
    case 5:
      return shared;
    case 8:
      return 0;
    default:
      return filter == Camera_GetGameplayModeCode();
  }
}

// Shared by kinds 3, 4 and 10. The pair of conditions on preset 27 is the one under which
// Camera_SelectGameplayPresets picks it, so the two places must stay in step.
int32_t Kind3Test(int32_t preset) {
  const int32_t venue = VenueCode();
  const int32_t play_type = GameMode_GetPlayType();
  if (preset == 4 && (venue == 604 || venue == 611)) return 0;
  if (preset == 4 && IsPresentationBlocked() && play_type != 4 && play_type != 6) return 0;
  if (preset == 9 && (venue == 604 || venue == 611)) return 0;
  if (preset == 27 && !(play_type == 6 && IsRuleWord2Bit5())) return 0;
  return 1;
}

// The rules a kind adds once the context filter has passed; nonzero means the preset may run.
// Kinds 6 and 8 are refused outright here, and kinds without a case have no extra rule.
int32_t KindTest(int32_t preset, int32_t kind) {
  const int32_t play_type = GameMode_GetPlayType();
  switch (kind) {
    case 0:
      // Has to come before the next line, which would otherwise let preset 14 through in a dunk
      // contest.
      if (preset == 14 && (play_type == 4 || play_type == 5) && GameMode_GetPlayVariant() == 0) return 0;
      if (preset == 14 || preset == 18) return IsDunkContest();
      return 1;
    case 1:
      if (preset == 23 || preset == 24) return IsDrillRunning();
      return 1;
    case 2: {
      const CAMERA_SERVICES& s = Camera_GetServices();
      return !(preset == 6 && s.Rules_IsDeadBallCodeSet && s.Rules_IsDeadBallCodeSet());
    }
    case 3:
      return Kind3Test(preset);
    case 4: {
      if (!Kind3Test(preset)) return 0;
      const GAME_ACTOR* user = FirstLocalUserPlayer();
      // The kind 4 solver does nothing without a locally controlled player, so it is refused here.
      if (!user) return 0;
      if (IsPresentation() || Rules_IsCareerGame()) return 1;
      // Word 6 of that user's set-up.
      return !IsDunkContest() && GameMode_GetUserRole(user->controller->user_slot) != 0;
    }
    case 5:
      return IsNoControllerActive();
    case 6:
    case 8:
      return 0;
    case 7: {
      if (preset != 21 && preset != 22) return 0;
      if (play_type == 3 && GameMode_GetPlayTypeOption() == 1) return 0;
      const CAMERA_SERVICES& s = Camera_GetServices();
      if (IsCareer() && s.GameMode_GetCareerPhase && s.GameMode_GetCareerPhase() == 5) return 0;
      // Uses the lone user found by the latest Camera_CountLocalUsers call, not a fresh search.
      return IsPresentation() || IsCareer() || selection.lone_user;
    }
    case 10: {
      if (selection.lone_user || IsCareer()) return 0;
      // The venue code read as a signed 11-bit number.
      const int32_t code = VenueCode();
      // Codes 32..1023 are refused. Codes 1024..2047 read as -1024..-1 and pass; the solver's
      // VenueIndex then gives them entry 0.
      if ((code & 0x400 ? code - 0x800 : code) > 31) return 0;
      return Kind3Test(preset);
    }
    default:
      return 1;
  }
}

void StartUserSlots() {
  const int32_t start = Rules_IsCareerGame() && IsCareer() ? 2 : 0;
  selection.start_position = start;
  for (int32_t& p : selection.list_position) p = start;
}

// Moves the slot's list position to the next available preset in the direction of step. If none of
// the four is available, the fourth step lands on the starting position again and that preset is
// returned although it was refused. A bad slot gets preset 21. Only the position changes;
// user_preset is left to Camera_SetUserPreset.
int32_t StepList(int32_t slot, int32_t step) {
  if (slot < 0 || slot >= kUserSlots) return kPlayerList[0];
  int32_t& at = selection.list_position[slot];
  for (int32_t tries = 0; tries < 4; ++tries) {
    // Adding 4 keeps the left side of % from going negative: from 0 with step -1 it is 3 % 4 = 3,
    // and from 3 with step 1 it is 8 % 4 = 0.
    at = (at + step + 4) % 4;
    if (Camera_IsPresetAvailable(kPlayerList[at])) break;
  }
  return kPlayerList[at];
}

}  // namespace gameplay_selection_local

namespace GSL = gameplay_selection_local;

// The order of the tests matters because the conditions overlap. A running drill is also a drill,
// so 6 must be tried before 2, and play type 3 with option 6 must give 8 before the 3..6 test
// would turn it into 2.
int32_t Camera_GetGameplayContext() {
  if (GSL::IsPresentation()) return 9;
  if (GSL::IsCareer() && (GameMode_GetCareerOption() || CourtEval_IsDrillFlagSet(0x100))) return 10;
  if (GSL::IsDrillRunning()) return 6;
  if (GSL::IsDunkContest()) return 4;
  if (Player_IsPlayType4Variant1()) return 5;
  if (GameType_IsStarted() && GameType_GetCurrentKind() == 2) return 7;
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 6) return 8;
  if (GSL::IsPlayType3To6() || GSL::IsDrill()) return 2;
  return GSL::IsNoControllerActive() ? 1 : 0;
}

int32_t Camera_GetGameplayModeCode() {
  return GSL::IsPlayType3To6() || GSL::IsDrill() ? 6 + GSL::IsRuleWord2Bit5() : 2;
}

int32_t Camera_IsPresetAvailable(int32_t preset) {
  const GameplayCameraPreset* row = Camera_GetPresetRow(preset);
  if (!row) return 0;
  // Outside a match any preset that has a row is accepted; all the rules below apply inside one.
  if (!GSL::IsInMatch()) return 1;
  if (GSL::IsPresentationBlocked() && !row->ranges->blocked_presentation) return 0;
  if (GSL::IsDunkContest()) {
    bool listed = false;
    for (int32_t p : GSL::kDunkContestPresets) listed = listed || p == preset;
    if (!listed) return 0;
  }
  if (!GSL::PassesFilter(row->ranges->context_filter)) return 0;
  if (!GSL::KindTest(preset, row->kind)) return 0;
  const GameplayCameraSolver* solver = Camera_GetGameplaySolver(row->kind);
  // A kind with no availability function accepts. Otherwise the function judges the record for the
  // current display, so a preset can be available on one display shape and not on the other.
  if (!solver || !solver->available) return 1;
  const auto wide = Camera_GetServices().VelkoMenu_IsWidescreen;
  return solver->available(preset, wide && wide() ? row->wide_record : row->standard_record);
}

// Camera_SelectGameplayPresets uses this result without testing it for availability.
int32_t Camera_GetFallbackPreset() {
  const int32_t code = Camera_GetGameplayModeCode();
  return code == 6 || code == 7 ? 5 : 1;
}

void Camera_CountLocalUsers() {
  int32_t users = 0;
  for (int32_t u = 0; u < GSL::kUserSlots; ++u) users += GameMode_GetUserSide(u) != 0;
  GSL::selection.local_users = users;
  GSL::selection.lone_user = nullptr;
  if (users > 1) GSL::selection.remembered = nullptr;
  // With no users or one, the remembered player is kept. With one user, lone_user still stays null
  // until a player on court has a controller with a user slot.
  if (users != 1) return;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (Actor_GetCourtSlot(a) != 0 && a->controller && a->controller->user_slot >= 0) {
      GSL::selection.lone_user = a;
      return;
    }
  }
}

GAME_ACTOR* Camera_GetLoneUserPlayer() { return GSL::selection.lone_user; }
GAME_ACTOR* Camera_GetRememberedPlayer() { return GSL::selection.remembered; }

// The restore must come first, since the reset wipes the saved values. It also clears
// mirror_forced, so a second call restores nothing.
void Camera_ClearGameplayPresets() {
  GSL::SELECTION& s = GSL::selection;
  if (s.mirror_forced) {
    Camera_GetPresetSettings(5)->mirror = s.saved_mirror;
    Camera_GetPresetRanges(5)->offer_mirror = s.saved_mirror_offer;
  }
  s = GSL::SELECTION{};
}

void Camera_SelectGameplayPresets() {
  GSL::SELECTION& s = GSL::selection;
  // The clear zeroes the whole struct, so this pointer is carried across it. The count further
  // down may still drop it when more than one user plays.
  GAME_ACTOR* remembered = s.remembered;
  Camera_ClearGameplayPresets();
  s.remembered = remembered;
  const int32_t c = Camera_GetGameplayContext();
  Camera_CountLocalUsers();
  GSL::StartUserSlots();

  if (c == 3 || c == 4) {
    s.selected = s.spectator = Camera_GetContextSelection(c);
    // The clear above has already undone any earlier forcing, so these are the preset's own values
    // and not the 1s written by a previous selection.
    s.saved_mirror = Camera_GetPresetSettings(5)->mirror;
    s.saved_mirror_offer = Camera_GetPresetRanges(5)->offer_mirror;
    s.mirror_forced = 1;
    Camera_GetPresetSettings(5)->mirror = 1;
    Camera_GetPresetRanges(5)->offer_mirror = 1;
  } else if (c == 9) {
    s.selected = s.spectator = GSL::kPlayerList[s.start_position];
  } else if (c >= 2 && c <= 10) {
    s.selected = s.spectator = Camera_GetContextSelection(c);
  } else {
    s.selected = Camera_GetContextSelection(0);
    s.spectator = Camera_GetContextSelection(1);
  }
  // Depends on the user count made above. Contexts 7, 9 and 10 keep their own choice even with a
  // lone user.
  if (c != 7 && c != 9 && c != 10 && s.lone_user) s.selected = s.spectator = 21;

  // The main user's own choice for the context (selected preset only).
  const auto main_user = Camera_GetServices().GameMode_GetMainUserRecord;
  const CAMERA_USER_CHOICES* choices = main_user ? main_user() : nullptr;
  if (choices && !GSL::IsDrill() && !Player_IsPlayType4Variant1() && !GSL::IsDunkContest() &&
      !(GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1)) {
    // Entry 1 serves context 10 and entry 0 the others. The six saved settings overwrite the
    // preset's live ones by position, so their order must match GameplayCameraSettings.
    const CAMERA_USER_CHOICE& choice = choices->choice[c == 10 ? 1 : 0];
    if (choice.enabled && Camera_GetPresetRow(choice.preset)) {
      s.selected = choice.preset;
      GameplayCameraSettings& live = *Camera_GetPresetSettings(choice.preset);
      live = {choice.settings[0], choice.settings[1], choice.settings[2],
              choice.settings[3], choice.settings[4], choice.settings[5]};
    }
  }
  // Comes after the user's choice and therefore overrides it.
  if (GameMode_GetPlayType() == 6) {
    if (c == 2 && GSL::IsRuleWord2Bit5()) s.selected = s.spectator = 27;
    if (c == 7) s.selected = s.spectator = 26;
  }
  // Discards what was chosen above and goes back to entries 0 and 1, except in context 9.
  if (GSL::IsPresentationBlocked() && c != 9) {
    s.selected = Camera_GetContextSelection(0);
    s.spectator = Camera_GetContextSelection(1);
  }
  // A refused preset becomes 5 in mode codes 6 and 7 and 1 otherwise. The user slots are filled
  // afterwards so that they get the settled preset.
  if (!Camera_IsPresetAvailable(s.selected)) s.selected = Camera_GetFallbackPreset();
  if (!Camera_IsPresetAvailable(s.spectator)) s.spectator = Camera_GetFallbackPreset();
  for (int32_t& p : s.user_preset) p = s.selected;
}

int32_t Camera_GetSelectedPreset() {
  return GSL::IsNoControllerActive() ? GSL::selection.spectator : GSL::selection.selected;
}

// Checks that the preset has a row, not that it is available; a caller that cares must ask
// Camera_IsPresetAvailable first. The user slots keep their presets.
void Camera_SetSelectedPreset(int32_t preset, int32_t reset) {
  if (!GSL::IsInMatch() || !Camera_GetPresetRow(preset)) return;
  (GSL::IsNoControllerActive() ? GSL::selection.spectator : GSL::selection.selected) = preset;
  if (reset) Camera_ResetToGameplay();
}

void Camera_SetContextPreset(int32_t preset) {
  if (!GSL::IsInMatch()) {
    Camera_SetContextSelection(0, preset);
    return;
  }
  const int32_t c = Camera_GetGameplayContext();
  // Context 9 takes its preset from kPlayerList and not from a selection entry, so there is
  // nothing to store.
  if (c != 9) Camera_SetContextSelection(c, preset);
}

void Camera_SetUserPreset(int32_t slot, int32_t preset) {
  if (slot >= 0 && slot < GSL::kUserSlots && Camera_GetPresetRow(preset)) GSL::selection.user_preset[slot] = preset;
}

int32_t Camera_GetUserPreset(int32_t slot) {
  return slot >= 0 && slot < GSL::kUserSlots ? GSL::selection.user_preset[slot] : 0;
}

int32_t Camera_NextPlayerPreset(int32_t slot) { return GSL::StepList(slot, 1); }
int32_t Camera_PreviousPlayerPreset(int32_t slot) { return GSL::StepList(slot, -1); }

void Camera_UpdateGameplayHook(float) {
  // The count must run first, as it refreshes the lone user tested on the next line.
  Camera_CountLocalUsers();
  if (!Camera_IsGameplayCameraActive() || !GSL::selection.lone_user) return;
  // A lone user watching the broadcast-venue preset gets the player camera.
  if (Camera_GetCurrentCamera()->position.gameplay.preset != 1) return;
  Camera_SetSelectedPreset(21, 0);
  // The setter is called without its reset flag and the reset is made here, so it happens even
  // when the setter declines outside a match.
  Camera_ResetToGameplay();
}
