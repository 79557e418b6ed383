/*
 * Steps two career cut-ins, the update and the stat one, through the states 0 idle, 1 shown, 2
 * waiting for the go request, 3 menu open and 4 leaving, and runs the upcoming-schedule card
 * beside them. Start and continue functions only leave a request, which the cut-in's update
 * consumes in the matching state. On go the update pushes a menu, whose enter and exit functions
 * save and restore the scorebug and input holds, and whose frame keeps the camera, rules, audio
 * and overlays running. The schedule card is separate: its handler loads the logos when its screen
 * attaches, and the card is shown only once they are there.
 */
#include "presentation/overlay/panels/career_cut_ins.h"

#include <cstdio>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_sequences.h"
#include "presentation/service_calls.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"

namespace career_cut_ins_local {

UPCOMING_SCHEDULE_HANDLER schedule_handler;
constexpr uint32_t kTeamValue = "Team"_kzhash;

CAREER_CUT_IN_SERVICES services;
CAREER_CUT_IN update = {};
CAREER_STAT_CUT_IN stat = {};
SCHEDULE_CARD card = {};

constexpr uint32_t kShow = "Show"_kzhash;
constexpr uint32_t kHide = "Hide"_kzhash;

using service_calls::Ask;
using service_calls::Run;
const CAREER_CUT_IN_SERVICES& S() { return services; }

// The state the current menu belongs to: the cut-in that pushed it.
CAREER_CUT_IN* menu_owner = nullptr;

// Leaves the sequence list before the record is zeroed, so the list does not keep an entry for a
// cut-in that is no longer running. The element and the menu are not touched.
void Clear(CAREER_CUT_IN* c) {
  Overlay_RemovePresentationSequence(OVERLAY_SEQUENCE_MOMENTS, c);
  *c = CAREER_CUT_IN{};
}

// A running cut-in is one of the presentation's sequences until it is idle.
void Idle(CAREER_CUT_IN* c) {
  // Unlike Clear this keeps the cut-in armed, so it can be shown again without a new init.
  c->state = 0;
  Overlay_RemovePresentationSequence(OVERLAY_SEQUENCE_MOMENTS, c);
}

// While the global hold is set the record is left exactly as it was, so a cut-in that was not
// armed stays so.
void Arm(CAREER_CUT_IN* c) {
  if (Ask(S().Overlay_IsGlobalHoldSet)) return;
  Clear(c);
  c->armed = 1;
}

// Shown on layer 1; a cut-in whose element cannot be made stays idle.
bool ShowElement(CAREER_CUT_IN* c, uint32_t element) {
  if (!Ask(S().Element_Show, element)) return false;
  c->element = 1;
  c->state = 1;
  // The entry is keyed by the record's address; Idle and Clear take it out with the same pointer.
  Overlay_AddPresentationSequence(OVERLAY_SEQUENCE_MOMENTS, c, -1);
  return true;
}

void PushMenu(CAREER_CUT_IN* c) {
  // The owner is stored before the push so that the menu's enter function finds it, even if the
  // push calls that function at once.
  menu_owner = c;
  Run(S().Menu_PushCutIn, c == &stat.base ? 1 : 0);
}

// Set while the menu frame runs the match's own updates: the overlay update
// among them reaches the cut-ins again through the data panels, and one
// cut-in step (with its scorebug step) a frame is the menu's own.
int32_t in_menu_frame = 0;

// When this is false the whole step is skipped, including the scorebug step at its end, so the
// scorebug is not moved on twice in a frame.
bool Updating(const CAREER_CUT_IN& c) { return c.armed && !in_menu_frame && !Ask(S().Main_IsMatchUpdating); }

}  // namespace career_cut_ins_local

namespace CCI = career_cut_ins_local;

// Null puts the empty table back.
void Overlay_SetCareerCutInServices(const CAREER_CUT_IN_SERVICES* services) {
  CCI::services = services ? *services : CAREER_CUT_IN_SERVICES{};
}
const CAREER_CUT_IN_SERVICES& Overlay_GetCareerCutInServices() { return CCI::services; }

// ---- the career-update cut-in
const CAREER_CUT_IN& Overlay_GetCareerUpdateCutIn() { return CCI::update; }
void Overlay_InitCareerUpdateCutIn() { CCI::Arm(&CCI::update); }
void Overlay_ResetCareerUpdateCutIn() { CCI::Clear(&CCI::update); }

// Does nothing for a cut-in that is already running. It does not test armed, but the update does,
// so the init has to come first or the cut-in never leaves state 1.
void Overlay_ShowCareerUpdateCutIn() {
  if (CCI::update.state != 0) return;
  CCI::Run(CCI::S().Overlay_HideFlaggedElements);
  CCI::ShowElement(&CCI::update, CAREER_UPDATE_ELEMENT);
}

// The request may be set long before it is used: from idle the state becomes 1 with the request
// waiting, an update with the element ready moves it to 2, and the next update consumes the
// request and moves to 3.
void Overlay_StartCareerUpdateCutIn() {
  Overlay_ShowCareerUpdateCutIn();
  if (CCI::update.state != 0) CCI::update.request = CAREER_REQUEST_GO;
}

// Accepted only in state 3; a call that comes earlier is dropped and not remembered.
void Overlay_ContinueCareerUpdateCutIn() {
  if (CCI::update.state == 3) CCI::update.request = CAREER_REQUEST_CONTINUE;
}

void Overlay_UpdateCareerUpdateCutIn(float dt) {
  CAREER_CUT_IN& c = CCI::update;
  const CAREER_CUT_IN_SERVICES& s = CCI::S();
  if (!CCI::Updating(c)) return;
  switch (c.state) {
    case 1:
      // The player is set only when the element reports ready, and state 2 is not reached before
      // that.
      if (CCI::Ask(s.Element_IsReady, CAREER_UPDATE_ELEMENT)) {
        CCI::Run(s.Element_SetPlayer, CAREER_UPDATE_ELEMENT, CCI::Ask(s.Career_GetPlayer));
        c.state = 2;
      }
      break;
    case 2:
      if (c.request == CAREER_REQUEST_GO) {
        c.request = CAREER_REQUEST_NONE;
        CCI::PushMenu(&c);
        CCI::Run(s.Element_SendEvent, CAREER_UPDATE_ELEMENT, CAREER_UPDATE_ENTRY_EVENT);
        CCI::Run(s.Element_SendEvent, CAREER_UPDATE_ELEMENT, CCI::kShow);
        CCI::Run(s.Audio_PlayNamed, "Ambient: Career Update Intro", 0);
        c.state = 3;
      }
      break;
    case 3:
      if (c.request == CAREER_REQUEST_CONTINUE) {
        c.request = CAREER_REQUEST_NONE;
        CCI::Run(s.Element_SendEvent, CAREER_UPDATE_ELEMENT, CCI::kHide);
        CCI::Run(s.Audio_PlayNamed, "Ambient: Career Stat Away", 1);
        c.state = 4;
      }
      break;
    case 4:
      // The hide event went out in state 3. Waiting for an idle scene lets that animation end
      // before the element is removed and the menu popped.
      if (CCI::Ask(s.Element_IsSceneIdle, CAREER_UPDATE_ELEMENT)) {
        CCI::Run(s.Element_Remove, CAREER_UPDATE_ELEMENT);
        c.element = 0;
        CCI::Run(s.Menu_PopCutIn);
        CCI::Idle(&c);
      }
      break;
    default: break;
  }
  // Reached in each state of an armed cut-in, idle included.
  CCI::Run(s.Overlay_UpdateScorebug, dt);
}

void Overlay_EnterCareerCutInMenu() {
  CAREER_CUT_IN* c = CCI::menu_owner ? CCI::menu_owner : &CCI::update;
  const CAREER_CUT_IN_SERVICES& s = CCI::S();
  // Both holds are read before they are set; the other way round the exit function would restore
  // the value 1 written here and not the one from before the menu.
  c->saved_scorebug_hold = CCI::Ask(s.Overlay_GetScorebugHold);
  CCI::Run(s.Overlay_SetScorebugHold, 1u);
  c->saved_input_hold = CCI::Ask(s.Input_GetHold);
  CCI::Run(s.Input_SetHold, 1);
}

namespace career_cut_ins_local {
void MenuFrame(float dt) {
  in_menu_frame = 1;
  Run(S().Camera_Update, dt);
  Run(S().Rules_UpdateSystem, dt);
  Run(S().Audio_UpdatePublicAddress, dt);
  Run(S().Overlay_Update, dt);
  in_menu_frame = 0;
}
}  // namespace career_cut_ins_local

void Overlay_UpdateCareerUpdateCutInMenu(float dt) {
  // The cut-in steps before the menu frame, because inside that frame in_menu_frame blocks its
  // update.
  Overlay_UpdateCareerUpdateCutIn(dt);
  CCI::MenuFrame(dt);
}
void Overlay_UpdateCareerStatCutInMenu(float dt) {
  Overlay_UpdateCareerStatCutIn(dt);
  CCI::MenuFrame(dt);
}

void Overlay_ExitCareerCutInMenu() {
  // Must pick the same record as the enter function, as that one holds the saved values. The owner
  // is therefore cleared only at the end.
  CAREER_CUT_IN* c = CCI::menu_owner ? CCI::menu_owner : &CCI::update;
  const CAREER_CUT_IN_SERVICES& s = CCI::S();
  CCI::Run(s.Overlay_SetScorebugHold, c->saved_scorebug_hold);
  CCI::Run(s.Input_SetHold, c->saved_input_hold);
  // Drops a request that was never consumed, so the next showing waits for a new one.
  c->request = CAREER_REQUEST_NONE;
  CCI::menu_owner = nullptr;
}

// ---- the career-stat cut-in
const CAREER_STAT_CUT_IN& Overlay_GetCareerStatCutIn() { return CCI::stat; }
void Overlay_InitCareerStatCutIn() {
  CCI::Arm(&CCI::stat.base);
  if (!CCI::stat.base.armed) return;
  for (int32_t& q : CCI::stat.qualified) q = 0;
  // -1 means no stat; 0 would name the first tracked stat.
  CCI::stat.best = -1;
}
void Overlay_ResetCareerStatCutIn() {
  CCI::stat = CAREER_STAT_CUT_IN{};
  CCI::stat.best = -1;
}

// The best stat is the qualified one with the lowest rank number, and on a tie the one listed
// first. If ranks 7, 3 and 3 all pass their thresholds, the second stat wins: 3 beats 7, and the
// third is not lower than 3. Without a player each rank is 0, nothing qualifies and best stays -1.
void Overlay_RankCareerStats() {
  CAREER_STAT_CUT_IN& c = CCI::stat;
  const PLAYERDATA* player = CCI::Ask(CCI::S().Career_GetPlayer);
  c.best = -1;
  int32_t best_rank = 0;
  for (int32_t k = 0; k < CAREER_TRACKED_STATS; ++k) {
    const int32_t rank = player ? CCI::Ask(CCI::S().Stats_GetLeagueRank, player, CAREER_STAT_IDS[k]) : 0;
    // A threshold of 0 admits no rank.
    c.qualified[k] = rank > 0 && rank <= CAREER_STAT_THRESHOLDS[k];
    if (c.qualified[k] && (c.best < 0 || rank < best_rank)) {
      c.best = k;
      best_rank = rank;
    }
  }
}

void Overlay_ShowCareerStatCutIn() {
  CAREER_CUT_IN& c = CCI::stat.base;
  if (c.state != 0) return;
  // The ranking has to be done before state 1 runs, which reads best to fill in the element.
  Overlay_RankCareerStats();
  if (!CCI::ShowElement(&c, CAREER_STAT_ELEMENT)) return;
  CCI::Run(CCI::S().Overlay_RequestPortrait, CCI::Ask(CCI::S().Career_GetPlayer), CAREER_PORTRAIT_KIND);
}

void Overlay_StartCareerStatCutIn() {
  Overlay_ShowCareerStatCutIn();
  if (CCI::stat.base.state != 0) CCI::stat.base.request = CAREER_REQUEST_GO;
}

void Overlay_ContinueCareerStatCutIn() {
  if (CCI::stat.base.state == 3) CCI::stat.base.request = CAREER_REQUEST_CONTINUE;
}

void Overlay_UpdateCareerStatCutIn(float dt) {
  CAREER_STAT_CUT_IN& cs = CCI::stat;
  CAREER_CUT_IN& c = cs.base;
  const CAREER_CUT_IN_SERVICES& s = CCI::S();
  if (!CCI::Updating(c)) return;
  switch (c.state) {
    // This cut-in does not wait for a ready element: contents and show event go out on its first
    // update, and the menu follows only with the go request.
    case 1: {
      const PLAYERDATA* player = CCI::Ask(s.Career_GetPlayer);
      CCI::Run(s.Element_SetPlayer, CAREER_STAT_ELEMENT, player);
      CCI::Run(s.Element_SetText, CAREER_STAT_ELEMENT, "TITLE"_kzhash,
               CAREER_TITLE_TEXTS[CCI::Ask(s.Career_IsFlagSet) ? 1 : 0]);
      // Without a qualified stat the cut-in still appears, with only the player and the title.
      if (cs.best >= 0) {
        CCI::Run(s.Element_SetStat, CAREER_STAT_ELEMENT, CAREER_STAT_PARAMETER, player, CAREER_STAT_IDS[cs.best]);
        CCI::Run(s.Element_SetText, CAREER_STAT_ELEMENT, CAREER_STAT_TEXT_PARAMETER,
                 Overlay_GetPresentationText(CAREER_STAT_OVERLAY_TEXT));
      }
      CCI::Run(s.Element_SendEvent, CAREER_STAT_ELEMENT, CCI::kShow);
      c.state = 2;
      break;
    }
    case 2:
      if (c.request == CAREER_REQUEST_GO) {
        c.request = CAREER_REQUEST_NONE;
        CCI::PushMenu(&c);
        c.state = 3;
      }
      break;
    case 3:
      if (c.request == CAREER_REQUEST_CONTINUE) {
        c.request = CAREER_REQUEST_NONE;
        CCI::Run(s.Element_SendEvent, CAREER_STAT_ELEMENT, CCI::kHide);
        c.state = 4;
      }
      break;
    // The element goes on the update after the hide event, with no wait for an idle scene.
    case 4:
      CCI::Run(s.Menu_PopCutIn);
      CCI::Run(s.Element_Remove, CAREER_STAT_ELEMENT);
      c.element = 0;
      CCI::Idle(&c);
      break;
    default: break;
  }
  CCI::Run(s.Overlay_UpdateScorebug, dt);
}

// Asks for the ranked stat, with -1 standing for whichever it is. The answer follows the last
// ranking and not the cut-in's state, so it stays the same until the next ranking, init or reset.
int32_t Overlay_IsCareerStatShown(int32_t stat) {
  const int32_t best = CCI::stat.best;
  if (best < 0) return 0;
  return stat == -1 || stat == CAREER_STAT_IDS[best] ? 1 : 0;
}

void Overlay_InitCareerCutIns() {
  Overlay_InitCareerUpdateCutIn();
  Overlay_InitCareerStatCutIn();
}
void Overlay_ResetCareerCutIns() {
  Overlay_ResetCareerUpdateCutIn();
  Overlay_ResetCareerStatCutIn();
}

// ---- the upcoming-schedule card
const SCHEDULE_CARD& Overlay_GetScheduleCard() { return CCI::card; }
void Overlay_ArmScheduleCard() {
  CCI::card.armed = 1;
  CCI::card.shown = 0;
  UI_RegisterElementHandler(&CCI::schedule_handler);
}
// The element is removed only if the card was up; the handler is unregistered in either case.
void Overlay_DisarmScheduleCard() {
  if (CCI::card.shown) CCI::Run(CCI::S().Element_Remove, SCHEDULE_CARD_ELEMENT);
  CCI::card.armed = CCI::card.shown = 0;
  UI_UnregisterElementHandler(&CCI::schedule_handler);
}
void Overlay_AttachScheduleCardScreen() { CCI::Run(CCI::S().Cache_Load, "logos_large.iff", SCHEDULE_LOGOS_KEY); }
void Overlay_DetachScheduleCardScreen() {
  CCI::Run(CCI::S().Cache_Release, SCHEDULE_LOGOS_KEY);
  // With the logos released the card may not be shown again until a new load reports success.
  CCI::card.logo_context = 0;
}
void Overlay_OnUpcomingLogosLoaded(int32_t loaded) { CCI::card.logo_context = loaded ? 1 : 0; }

// A card not yet up waits for the logos, and one that is up has its visibility and anchor set on
// each step. Showing and placing never share a step, so a new card is placed one step later.
void Overlay_UpdateUpcomingScheduleCard(float) {
  SCHEDULE_CARD& k = CCI::card;
  const CAREER_CUT_IN_SERVICES& s = CCI::S();
  if (!k.armed) return;
  if (!k.shown) {
    if (!k.logo_context) return;
    if (!CCI::Ask(s.Overlay_FindCardScene)) {
      // Without the card's scene there is nothing to show, so the card gives up until it is armed
      // again.
      k.armed = 0;
      return;
    }
    CCI::Ask(s.Element_Show, SCHEDULE_CARD_ELEMENT);
  } else {
    const bool prompt = CCI::Ask(s.Overlay_IsSuperSimPromptShown) != 0;
    const bool camera = CCI::Ask(s.Camera_IsGameplayActive) != 0;
    // Three cases allow the card: a preset shot; gameplay style 7 with the gameplay camera active;
    // or, in career mode, the prompt up, that camera active and preset word 25. The halftime
    // sequence overrides them all.
    const bool shot = CCI::Ask(s.Camera_IsPresetShot) || (CCI::Ask(s.Camera_GetGameplayStyle) == 7 && camera) ||
                      (CCI::Ask(s.GameMode_IsCareer) && prompt && camera && CCI::Ask(s.Camera_GetPresetWord) == 25);
    CCI::Run(s.Element_SetVisible, SCHEDULE_CARD_ELEMENT,
             !CCI::Ask(s.Presentation_IsHalftimeSequence) && shot ? 1 : 0);
    CCI::Run(s.Element_SetAnchor, SCHEDULE_CARD_ELEMENT, prompt ? 1 : 7);
  }
  // Existence is asked again on each step, so a failed show or an element removed elsewhere leads
  // to another try at the next step.
  k.shown = CCI::Ask(s.Element_Exists, SCHEDULE_CARD_ELEMENT) ? 1 : 0;
}

// Rows count from 1 so that 0 can mean no match. A name at index 2 gives row 3, which
// Overlay_BindUpcomingLogo turns back into game index 2.
int32_t Overlay_GetScheduleCardRow(uint32_t team_value) {
  for (int32_t r = 0; r < 5; ++r)
    if (SCHEDULE_ROW_NAMES[r] == team_value) return r + 1;
  return 0;
}

int32_t Overlay_BindUpcomingLogo(int32_t row, void* node) {
  const CAREER_CUT_IN_SERVICES& s = CCI::S();
  const TEAMDATA* user = CCI::Ask(s.GameMode_GetUserTeam);
  const TEAMDATA *home = nullptr, *away = nullptr;
  int32_t bound = 0;
  if (row >= 1 && row <= 5 && user && CCI::Ask(s.Career_GetUpcomingGame, row - 1, &home, &away)) {
    // The opponent: the home team unless that is the user's own.
    const TEAMDATA* opponent = home && CCI::Ask(s.Team_GetId, home) == CCI::Ask(s.Team_GetId, user) ? away : home;
    if (opponent) {
      // Logo number 7 gives "logo007". Sixteen bytes hold even the longest int with its sign and
      // the terminator.
      char name[16];
      std::snprintf(name, sizeof name, "logo%03d", static_cast<int>(CCI::Ask(s.Team_GetLogoNumber, opponent)));
      bound = CCI::Ask(s.Gfx_BindLogo, node, static_cast<const char*>(name)) ? 1 : 0;
    }
  }
  // Each way of failing ends here: a bad row, no user team, no game, no opponent or a logo that
  // does not bind.
  if (!bound) CCI::Run(s.Element_SetIntValue, SCHEDULE_CARD_ELEMENT, SCHEDULE_PLACEHOLDER_VALUE, 1);
  return bound;
}

int32_t Overlay_OnScheduleCardEvent(uint32_t event) {
  if (event == SCHEDULE_REFRESH_EVENT) CCI::Run(CCI::S().Element_SendEvent, SCHEDULE_CARD_SCREEN, CCI::kHide);
  return 1;
}

void UPCOMING_SCHEDULE_HANDLER::Attach(KZUIELEMENT*) {
  UI_SYSTEM* ui = VelkoMenu_GetUiSystem();
  // The handler sits in two listener lists through separate base classes, so each link is tested
  // on its own; a repeated attach does not add either one twice.
  if (!KZUIGAMEEVENTHANDLER::IsLinked()) UI_SYSTEM::AddGameEventHandler(ui, this);
  if (!KZUIMATERIALCALLBACKHANDLER::IsLinked()) UI_SYSTEM::AddMaterialCallbackHandler(ui, this);
  Overlay_AttachScheduleCardScreen();
}

void UPCOMING_SCHEDULE_HANDLER::Detach(KZUIELEMENT*) {
  KZUIGAMEEVENTHANDLER::Unlink();
  KZUIMATERIALCALLBACKHANDLER::Unlink();
  Overlay_DetachScheduleCardScreen();
}

int UPCOMING_SCHEDULE_HANDLER::HandleEvent(uint32_t event, uintptr_t, uintptr_t, uintptr_t) {
  return Overlay_OnScheduleCardEvent(event);
}

// Returns 0 for other samplers, for an element without a team value and for a name outside the
// five rows. A known row returns 1 even when its logo could not be bound, since the placeholder
// value has then been set. The child's database is used in preference to the element's, as the
// child is the more specific of the two.
int UPCOMING_SCHEDULE_HANDLER::HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) {
  uint32_t team = 0;
  if (request != SCHEDULE_LOGO_SAMPLER) return 0;
  if (!KZUIDATABASE::GetHash(UiElement_Database(child ? child : element), CCI::kTeamValue, &team)) return 0;
  const int32_t row = Overlay_GetScheduleCardRow(team);
  if (!row) return 0;
  Overlay_BindUpcomingLogo(row, material);
  return 1;
}

UPCOMING_SCHEDULE_HANDLER* Overlay_GetUpcomingScheduleHandler() { return &CCI::schedule_handler; }
