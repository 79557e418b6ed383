/*
 * Runs the broadcast panels in fixed orders and routes UI events and material requests to them.
 * Each lifecycle call walks one constant table of named rows, reports each row to the optional
 * trace, and then runs it. Rows point at panel functions or at small lambdas that go through the
 * shared calls table, where an empty entry is skipped. The routers match hashed events, values,
 * element names and samplers, and answer 1 when they take a request and 0 when they pass it on.
 * Hint elements are made from an overlay start row, and a shared flag stops later starts from
 * repeating that work.
 */
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/panels/player_rings.h"

#include "league/game_mode/state/league_header.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/broadcast_panels.h"
#include "presentation/overlay/panels/career_cut_ins.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "presentation/overlay/panels/join_prompt.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/panels/role_watch.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/panels/spotlight.h"
#include "presentation/overlay/panels/substitution_panel.h"
#include "presentation/overlay/panels/training_camp_tutorial.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_records.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"

namespace data_panels_local {

constexpr int32_t kCareerLeagueMode = 3;

OVERLAY_DATA_PANEL_CALLS calls;
void (*trace)(const char*, const char*) = nullptr;
// Set once the hint pass has completed. It outlives overlay end and start, and
// Overlay_ArmDataPanelHints clears it.
int32_t hints_made = 0;

// The table is read at the moment a row or router runs, so an entry filled in after start-up takes
// effect on the next call.
const OVERLAY_DATA_PANEL_CALLS& C() { return calls; }
bool Career() { return GameMode_GetLeagueMode() == kCareerLeagueMode; }
// Calls an optional entry and drops any result. The null test here is what lets an entry stay
// empty, so calls made through the table directly need a test of their own.
template <typename F, typename... A>
void Run(F f, A... a) {
  if (f) f(a...);
}

// The lambdas in the tables capture nothing, so they convert to these plain pointers and the
// tables can be constexpr. Any state a row needs has to be reached through globals or calls.
struct ROW {
  const char* name;
  void (*run)();
};
struct TIMED_ROW {
  const char* name;
  void (*run)(float dt);
};

// The array size is deduced, so adding a row needs no count to be changed. The trace is called
// before the row, so the last name traced is the row that is running or ran last.
template <size_t N>
void RunRows(const char* site, const ROW (&rows)[N]) {
  for (const ROW& r : rows) {
    if (trace) trace(site, r.name);
    r.run();
  }
}
template <size_t N>
void RunRows(const char* site, const TIMED_ROW (&rows)[N], float dt) {
  for (const TIMED_ROW& r : rows) {
    if (trace) trace(site, r.name);
    r.run(dt);
  }
}

// ---- presentation components
constexpr ROW RESET_ROWS[] = {
    {"clock glow", &Overlay_StartClockGlow},
    {"career objective tracker", &Overlay_StartCareerObjectives},
    {"user-role watch", &Overlay_StartRoleWatch},
    {"controller hints", &Overlay_ResetControllerHints},
    {"team notices", &Overlay_ResetTeamNotices},
    {"dynamic goals", &Overlay_StartDynamicGoals},
    {"highlight-reel watch", &Overlay_ResetReelWatch},
    {"drills-challenge hud", &Overlay_StartDrillsChallengeHud},
    {"play-call card", &Overlay_StartPlayCallCard},
    {"knockout card", &Overlay_StartKnockoutCard},
};
// This order is separate from the reset order: the clock glow starts first there but updates after
// the controller hints here. Team notices have no per-frame row.
constexpr TIMED_ROW UPDATE_ROWS[] = {
    {"career objective tracker", &Overlay_UpdateCareerObjectives},
    {"user-role watch", &Overlay_UpdateRoleWatch},
    {"controller hints", &Overlay_UpdateControllerHints},
    {"clock glow", &Overlay_UpdateClockGlow},
    {"dynamic goals", &Overlay_UpdateDynamicGoals},
    {"highlight-reel watch", &Overlay_UpdateReelWatch},
    {"drills-challenge hud", &Overlay_UpdateDrillsChallengeHud},
    {"play-call card", &Overlay_UpdatePlayCallCard},
    {"knockout card", &Overlay_UpdateKnockoutCard},
};
// Runs in the reverse of the reset order, so what started last ends first. A panel added to the
// reset table should take the mirrored place here. The highlight-reel watch and team notices use
// the same function for reset and shutdown.
constexpr ROW SHUTDOWN_ROWS[] = {
    {"knockout card", &Overlay_EndKnockoutCard},
    {"play-call card", &Overlay_EndPlayCallCard},
    {"drills-challenge hud", &Overlay_EndDrillsChallengeHud},
    {"highlight-reel watch", &Overlay_ResetReelWatch},
    {"dynamic goals", &Overlay_EndDynamicGoals},
    {"team notices", &Overlay_ResetTeamNotices},
    {"user-role watch", &Overlay_EndRoleWatch},
    {"career objective tracker", &Overlay_EndCareerObjectives},
    {"clock glow hook",
     [] {
       // The hook is removed only while it is reported as in place, so this row does nothing if
       // there is none.
       if (Overlay_IsClockGlowHooked()) Overlay_UnhookClockGlow();
     }},
};

// ---- the overlay system
void ArmHints();
// The super-sim row tests the league mode when it runs, and its update and end rows test it again.
// The mode therefore has to stay the same from start to end for the start and end calls to pair
// up. The tutorial row passes on whether the roster lookup finds the tutorial team.
constexpr ROW START_ROWS[] = {
    {"score-change state", &Overlay_ResetScoreChangeState},
    {"super-sim",
     [] {
       if (Career()) Run(C().Overlay_StartSuperSim);
     }},
    {"promo", [] { Run(C().Overlay_ResetPromo); }},
    {"career-update cut-in", &Overlay_InitCareerUpdateCutIn},
    {"career-stat cut-in", &Overlay_InitCareerStatCutIn},
    {"join prompt", &Overlay_StartJoinPrompt},
    {"upcoming-schedule card", &Overlay_ArmScheduleCard},
    {"hint elements", &ArmHints},
    {"tutorial overlay",
     [] { Overlay_StartTutorialIfTrainingCamp(RosterData_FindTeamById(TUTORIAL_TEAM_ID, nullptr) != nullptr); }},
};
// Mirrors the start order. The two cut-ins have a start row each but share a single reset row
// here.
constexpr ROW END_ROWS[] = {
    {"tutorial overlay", &Overlay_EndTutorial},
    {"upcoming-schedule card", &Overlay_DisarmScheduleCard},
    {"join prompt", &Overlay_StopJoinPrompt},
    {"career cut-ins", &Overlay_ResetCareerCutIns},
    {"promo", [] { Run(C().Overlay_StopPromo); }},
    {"super-sim",
     [] {
       if (Career()) Run(C().Overlay_EndSuperSim);
     }},
};
// The all-star capture appears only in this table, with no row at overlay start or end.
constexpr TIMED_ROW OVERLAY_UPDATE_ROWS[] = {
    {"super-sim",
     [](float dt) {
       if (Career()) Run(C().Overlay_UpdateSuperSim, dt);
     }},
    {"promo", [](float dt) { Run(C().Overlay_UpdatePromo, dt); }},
    {"career-update cut-in", &Overlay_UpdateCareerUpdateCutIn},
    {"career-stat cut-in", &Overlay_UpdateCareerStatCutIn},
    {"join prompt", &Overlay_UpdateJoinPrompt},
    {"upcoming-schedule card", &Overlay_UpdateUpcomingScheduleCard},
    {"all-star capture", [](float dt) { Run(C().Overlay_UpdateAllStarCapture, dt); }},
    {"tutorial overlay", &Overlay_UpdateTutorial},
};
constexpr ROW DRAW_ROWS[] = {
    {"promo", [] { Run(C().Overlay_DrawPromo); }},
};

// ---- the match
constexpr ROW MATCH_START_ROWS[] = {
    {"player spotlight", &Overlay_StartPlayerSpotlight},
    {"substitution panel", &Overlay_StartSubstitutionPanel},
    {"counters", &Overlay_StartCounters},
    {"player-ring model", &Overlay_FindPlayerRingModel},
    {"rating indicator", &Overlay_StartRatingIndicator},
};
// Unlike the shutdown and overlay end tables, this one follows the start order rather than
// reversing it.
constexpr ROW MATCH_END_ROWS[] = {
    {"player spotlight", &Overlay_EndPlayerSpotlight},
    {"substitution panel", &Overlay_EndSubstitutionPanel},
    {"player rings", &Overlay_ClearPlayerRings},
    {"rating indicator", &Overlay_EndRatingIndicator},
};
constexpr TIMED_ROW MATCH_UPDATE_ROWS[] = {
    {"player spotlight", &Overlay_UpdatePlayerSpotlight},
    {"spotlight active", [](float) { Overlay_IsPlayerSpotlightActive(); }},
    {"substitution panel", &Overlay_UpdateSubstitutionPanel},
    {"player rings", &Overlay_UpdatePlayerRings},
    {"rating sequencer", &Overlay_UpdateRatingIndicator},
};
// The join prompt is started, updated and stopped by the overlay tables, but it is drawn with the
// match.
constexpr ROW MATCH_DRAW_ROWS[] = {
    {"player spotlight", &Overlay_DrawPlayerSpotlight},
    {"join prompt", &Overlay_DrawJoinPrompt},
};
constexpr ROW WORLD_DRAW_ROWS[] = {
    {"player rings", &Overlay_DrawPlayerRings},
};

// Makes the hint elements ahead of use and clears the rules' hint table, once per arming.
void ArmHints() {
  RULES_HINT_TABLE* table = C().Rules_GetHintTable ? C().Rules_GetHintTable() : nullptr;
  // Leaving here does not set hints_made, so a start that finds no table, or one not marked
  // present, leaves the work to a later start.
  if (!table || !table->present || hints_made) return;
  OVERLAY_MANAGER* m = Overlay_GetManager();
  for (uint32_t hash : DATA_PANEL_HINT_ELEMENTS) {
    // An element that already exists keeps its flags and display time.
    if (Overlay_FindElement(m, hash, nullptr)) continue;
    if (OVERLAY_ELEMENT* e = Overlay_Show(m, hash, 1)) {
      // The new element is kept in existence but not visible. With the auto-hide and hide-all
      // flags cleared and an endless display time, it is left for other code to reveal.
      e->flags &= ~(OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL);
      e->display_time_left = OVERLAY_FOREVER;
    }
  }
  for (int32_t c = 0; c < DATA_PANEL_HINT_CATEGORIES; ++c) {
    table->counters[c] = 0;
    table->first_user_counts[c] = 0;
    // The pointer test in the loop condition skips a category that has a count but no record
    // array. Only bit 0, the shown bit, is cleared: a record of 0x7 becomes 0x6.
    for (int32_t r = 0; r < table->record_counts[c] && table->records[c]; ++r) table->records[c][r] &= ~1u;
  }
  hints_made = 1;
}

// ---- the routers
constexpr uint32_t kSuperSimScreen = 0x289662E0u;
constexpr uint32_t kSuperSimCourtEvent = 0x3D9AE4EEu;
constexpr uint32_t kSuperSimModelsEvent = 0x5805AF13u;
constexpr uint32_t kShowcaseEvent = 0x93F09C5Cu;
constexpr uint32_t kShowcaseValue = 0x9B7024CEu;
constexpr uint32_t kShowcaseSecondPass = 0xAFD74938u;

constexpr uint32_t kGoalsEvent = 0x41B24087u;
constexpr uint32_t kGoalsScreen = 0x528E802Cu;
constexpr uint32_t kGoalsAdvance = 0x049B34B5u;
constexpr uint32_t kHide = 0x920C269Fu;  // "HIDE"
constexpr uint32_t kKey8Event = 0x49B86E72u;
constexpr uint32_t kKnockoutEvent = 0x78A5BCEBu;  // "KNOCKOUT"
constexpr uint32_t kTransition = 0xFC8ABA65u;     // "TRANSITION"
constexpr uint32_t kKey1Event = 0x8715EC39u;
constexpr uint32_t kKey1ValueA = 0x3BAF4078u;
constexpr uint32_t kKey1ValueB = 0xF967D740u;
constexpr uint32_t kKey6Event = 0x9FED786Fu;
constexpr uint32_t kRatingEvent = 0xC93CFBB7u;
constexpr uint32_t kKey12Event = 0xD36C17C0u;
constexpr uint32_t kValueA = 0x141AD814u;
constexpr uint32_t kValueB = 0x1DEFF905u;
constexpr uint32_t kValueShift = 0x2A663FDAu;

struct SELECTION {
  uint32_t element;
  int32_t selection;
};
// Listed selections run from 1 to 4, which leaves 0 free to mean that no listed element sent the
// event.
constexpr SELECTION kKey12Selections[] = {
    {0x246C55D4u, 4}, {0x5406A15Bu, 1}, {0xBA08C077u, 3}, {0xCD0FF0E1u, 2}};

bool Up(int32_t kind) { return Overlay_GetScorebugOfKind(kind) != nullptr; }
// Answers 1 even if the calls table has no entry for passing events, so a matched event counts as
// handled either way.
int32_t Pass(int32_t kind, uint32_t event, uint32_t value, int32_t selection = 0) {
  Run(C().Overlay_PassScorebugUiEvent, kind, event, value, selection);
  return 1;
}

}  // namespace data_panels_local

namespace DPL = data_panels_local;

// Returned by mutable reference: the program fills in its entries here, and they are empty until
// then.
OVERLAY_DATA_PANEL_CALLS& Overlay_GetDataPanelCalls() { return DPL::calls; }
// A null pointer turns tracing off.
void Overlay_SetDataPanelTrace(void (*trace)(const char*, const char*)) { DPL::trace = trace; }

void Overlay_ResetDataPanelComponents() { DPL::RunRows("presentation reset", DPL::RESET_ROWS); }
void Overlay_UpdateDataPanelComponents(float dt) { DPL::RunRows("presentation update", DPL::UPDATE_ROWS, dt); }
void Overlay_ShutdownDataPanelComponents() { DPL::RunRows("presentation shutdown", DPL::SHUTDOWN_ROWS); }
void Overlay_StartDataPanels() { DPL::RunRows("overlay start", DPL::START_ROWS); }
void Overlay_EndDataPanels() { DPL::RunRows("overlay end", DPL::END_ROWS); }
void Overlay_UpdateDataPanels(float dt) { DPL::RunRows("overlay update", DPL::OVERLAY_UPDATE_ROWS, dt); }
void Overlay_DrawDataPanels() { DPL::RunRows("overlay draw", DPL::DRAW_ROWS); }
void Overlay_StartMatchDataPanels() { DPL::RunRows("match start", DPL::MATCH_START_ROWS); }
void Overlay_EndMatchDataPanels() { DPL::RunRows("match end", DPL::MATCH_END_ROWS); }
void Overlay_UpdateMatchDataPanels(float dt) { DPL::RunRows("match update", DPL::MATCH_UPDATE_ROWS, dt); }
void Overlay_DrawMatchDataPanels() { DPL::RunRows("match draw", DPL::MATCH_DRAW_ROWS); }
void Overlay_DrawWorldDataPanels() { DPL::RunRows("world draw", DPL::WORLD_DRAW_ROWS); }

// Only the flag changes here. The elements and the rules' table are dealt with when the next
// overlay start reaches its hint row.
void Overlay_ArmDataPanelHints() { DPL::hints_made = 0; }

// Answers 1 for a matched draw event even when the matching draw entry is empty. The two super-sim
// events count only on their own screen; anything else, from that screen too, goes on to the
// showcase test.
int32_t Overlay_OnDataPanelElementEvent(uint32_t event, KZUIELEMENT* element) {
  if (!element) return 0;
  if (element->name == DPL::kSuperSimScreen) {
    if (event == DPL::kSuperSimCourtEvent) {
      DPL::Run(DPL::C().Overlay_DrawSuperSimCourt);
      return 1;
    }
    if (event == DPL::kSuperSimModelsEvent) {
      DPL::Run(DPL::C().Overlay_DrawSuperSimModels);
      return 1;
    }
  }
  if (event == DPL::kShowcaseEvent) {
    uint32_t value = 0;
    // The event alone is not enough: the element's database must hold the value and it must equal
    // the second-pass hash. If the lookup fails, the event is left unhandled.
    if (KZUIDATABASE::GetHash(UiElement_Database(element), DPL::kShowcaseValue, &value) &&
        value == DPL::kShowcaseSecondPass) {
      DPL::Run(DPL::C().Overlay_DrawShowcaseSecondPass, element);
      return 1;
    }
  }
  return 0;
}

// The accepted values depend on the event, and the same value hash can serve several events. A
// known event with an unexpected value answers 0, just like an unknown event.
int32_t Overlay_RouteDataPanelUiEvent(uint32_t event, uint32_t value, KZUIELEMENT* element) {
  switch (event) {
    case DPL::kGoalsEvent:
      // The element is required here because the name test reads it. The knockout and rating
      // events below ignore the element, and the kind-12 event accepts a null one.
      if (!element || element->name != DPL::kGoalsScreen) return 0;
      if (value == DPL::kGoalsAdvance) {
        Overlay_AdvanceDynamicGoals();
        return 1;
      }
      if (value == DPL::kHide) {
        Overlay_ReplayDynamicGoalsAnimation();
        return 1;
      }
      return 0;
    case DPL::kKey8Event:
      return DPL::Up(8) && value == DPL::kValueA ? DPL::Pass(8, event, value) : 0;
    case DPL::kKnockoutEvent:
      if (value != DPL::kValueB && value != DPL::kTransition) return 0;
      // The refill needs a started card, but the event is taken either way, so it goes no further
      // when there is no card.
      if (Overlay_IsKnockoutCardStarted()) Overlay_RefillKnockoutCard();
      return 1;
    case DPL::kKey1Event: {
      // Two scorebug kinds can take this event and kind 1 wins: with both 1 and 11 up, the event
      // goes to 1. Kind 11 gets it only when 1 is absent, and 0 means neither is up.
      const int32_t kind = DPL::Up(1) ? 1 : DPL::Up(11) ? 11 : 0;
      if (!kind || (value != DPL::kKey1ValueA && value != DPL::kKey1ValueB)) return 0;
      return DPL::Pass(kind, event, value);
    }
    case DPL::kKey6Event:
      return DPL::Up(6) && value == DPL::kValueA ? DPL::Pass(6, event, value) : 0;
    case DPL::kRatingEvent:
      // Each value triggers one step on the rating history, with no check for a scorebug. Other
      // values answer 0.
      if (value == DPL::kValueA) Overlay_TakeRatingSnapshotA();
      else if (value == DPL::kValueB) Overlay_TakeRatingSnapshotB();
      else if (value == DPL::kValueShift) Overlay_ShiftRatingHistory();
      else return 0;
      return 1;
    case DPL::kKey12Event: {
      if (!DPL::Up(12) || value != DPL::kValueB) return 0;
      // Stays 0 for a null element or an unlisted name, and the event is still passed on. An
      // element named 0xBA08C077, for example, sends selection 3.
      int32_t selection = 0;
      if (element)
        for (const DPL::SELECTION& s : DPL::kKey12Selections)
          if (s.element == element->name) selection = s.selection;
      return DPL::Pass(12, event, value, selection);
    }
    default: return 0;
  }
}

namespace data_panels_local {
constexpr uint32_t kTeamRequestA = 0x41718C72u;
constexpr uint32_t kTeamRequestB = 0xACA2C37Bu;
constexpr uint32_t kTeamSamplersA[2] = {0x139CB02Fu, 0xE4728208u};
constexpr uint32_t kTeamSamplersB[2] = {0x125EDA18u, 0xE5B0E83Fu};
constexpr uint32_t kScorebugTextureRequest = 0xD393965Du;
struct SAMPLER_INDEX {
  uint32_t sampler;
  int32_t index;
};
// Pairs each sampler with its texture index. The rows are not in index order, so the index must be
// read from the row and not taken from its position: the second row gives index 0.
constexpr SAMPLER_INDEX kScorebugSamplers[] = {
    {0x2E414F0Fu, 1}, {0x59467F99u, 0}, {0xB7481EB5u, 2}, {0xC04F2E23u, 3}};
constexpr uint32_t kTeamSubject = 0xF2754BABu;  // "TEAM"
constexpr int32_t kScorebugTextureKind = 7;
}  // namespace data_panels_local

// Answers 1 only for the scorebug texture request. The team requests give their result through the
// node and still answer 0.
int32_t Overlay_ResolveDataPanelMaterial(GFX_SCENE_NODE* node, uint32_t request, uint32_t sampler) {
  if (!node) return 0;
  if (request == DPL::kTeamRequestA || request == DPL::kTeamRequestB) {
    const uint32_t* samplers = request == DPL::kTeamRequestA ? DPL::kTeamSamplersA : DPL::kTeamSamplersB;
    if (sampler == samplers[0] || sampler == samplers[1]) {
      const void* team = Overlay_GetSubjectObject(Overlay_FindSubjectId(DPL::kTeamSubject));
      // The mask is 0 when the team subject resolves to an object and all ones when it does not. A
      // sampler outside the request's pair leaves the mask as it was.
      node->pass_mask = team ? 0u : 0xFFFFFFFFu;
    }
    return 0;
  }
  if (request != DPL::kScorebugTextureRequest) return 0;
  // Starts at -1 because 0 is a valid texture index.
  int32_t index = -1;
  for (const DPL::SAMPLER_INDEX& s : DPL::kScorebugSamplers)
    if (s.sampler == sampler) index = s.index;
  if (index >= 0 && DPL::C().Overlay_GetScorebugTexture)
    if (GFX_TEXTURE* t = DPL::C().Overlay_GetScorebugTexture(DPL::kScorebugTextureKind, index))
      Gfx_SetSceneTexture(node, sampler, t);
  // The request is taken even if the sampler is unlisted or no texture is available; the node's
  // texture is then left unchanged.
  return 1;
}

