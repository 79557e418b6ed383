// The broadcast data panels in the program: the online input table, the
// team scores, the rules' end of the match and the sounds; the clipboard's
// questions about the join prompt and the substitution panel; the team
// AI's lineup snapshots, which the substitution panel pairs; the rules'
// score changes the rating indicator shows; the made baskets' score-change
// timers and broadcast messages; the overlay UI handler's routes; the
// floor rings' model, HUD test, colours and draw; what the dynamic-goals
// screen and the drills HUD read of the rules, the replay, the director,
// the drill module and the resources.
#include <iterator>

#include "audio/sound/positioned_sounds.h"
#include "camera/core/camera_system.h"
#include "camera/core/scene_hooks.h"
#include "camera/core/camera_module.h"
#include "camera/gameplay/gameplay_selection.h"
#include "camera/director/director.h"
#include "frontend/pages/ingame_pages.h"
#include "frontend/pages/event_pages.h"
#include "frontend/pages/instruction_panel.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/ladder_battle.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/static_context.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/drills/challenge_kinds.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/drills/knockout_challenge.h"
#include "gameplay/drills/training_camp.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/events/team_situation.h"
#include "presentation/overlay/presentation_subjects.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/teamai/core/substitutions.h"
#include "engine/input/match_input.h"
#include "online/input/controller_slots.h"
#include "shell/main/run/main_run.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/dynamic_goal_offers.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "presentation/arena/court/baskets.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/events/event_queries.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/hud/hud_components.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_ui.h"
#include "presentation/overlay/presentation_hub.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/ranking_rows.h"
#include "presentation/overlay/scorebug/contest_scorebugs.h"
#include "league/game_mode/state/shared_cache.h"
#include "stats/engine/broadcast_messages.h"
#include "stats/ranking/leader_tables.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_system.h"
#include "league/records/teams/team_data.h"
#include "presentation/overlay/panels/broadcast_panels.h"
#include "presentation/overlay/panels/career_cut_ins.h"
#include "presentation/overlay/presentation_sequences.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "presentation/overlay/panels/join_prompt.h"
#include "presentation/overlay/panels/legends_overlays.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/player_rings.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/panels/training_camp_tutorial.h"
#include "presentation/overlay/panels/substitution_panel.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "presentation/overlay/posed/super_sim.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/scorebug/street_scorebug.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/reel_session.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "shell/match/match_records.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "presentation/overlay/overlay_script.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "stats/value/stat_value.h"

namespace panels_wiring_local {

constexpr int32_t kPointsStat = 55;
constexpr int32_t kSlots = 10;
constexpr uint32_t kConfirm = 0x1u;
constexpr int32_t kPracticePlayType = 3, kLessonsOption = 6;
constexpr uint32_t kSeasonScope = 19;
constexpr uint32_t kLogoType = 0x5C369069u;
constexpr int32_t kCareerStatFormat = 20, kCareerStatWidth = 120;
constexpr int32_t kHalftimeFlowState = 8;

// A confirm of any user of this machine.
int32_t AnyConfirm() {
  for (int32_t slot = 0; slot < kSlots; ++slot)
    if (Online_IsLocalController(slot) && (Online_GetInputPressed(slot, 0) & kConfirm)) return 1;
  return 0;
}

// A scene's parts placed by the matrix and drawn.
void DrawSceneAt(GFX_SCENE_INSTANCE* scene, const KZMATRIX& m) {
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t i = 0; i < scene->part_count; ++i) {
    parts[i].local = m;
    Gfx_ComputeScenePartMatrices(&parts[i]);
    Arena_DrawScenePart(&parts[i]);
  }
}

// A floor ring: the model's parts placed at the position moved by the
// offset, every node's two colour parameters the player's colour.
void DrawRing(void* model, const float position[3], const float offset[3], uint32_t colour, uint32_t a, uint32_t b) {
  auto* scene = static_cast<GFX_SCENE_INSTANCE*>(model);
  if (!scene || !scene->parts) return;
  GFX_SCENE_NODE* nodes = scene->nodes ? scene->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) {
    Gfx_SetSceneParameter(&nodes[i], a, colour);
    Gfx_SetSceneParameter(&nodes[i], b, colour);
  }
  KZMATRIX m{};
  for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  for (int32_t i = 0; i < 3; ++i) m.m[3][i] = position[i] + offset[i];
  DrawSceneAt(scene, m);
}

// The clock glow's plate at a basket.
void DrawGlowModel(void* model, int32_t side) {
  auto* scene = static_cast<GFX_SCENE_INSTANCE*>(model);
  if (!scene || !scene->parts) return;
  KZMATRIX m{};
  Arena_GetBasketTransform(side, &m);
  DrawSceneAt(scene, m);
}

// The super-sim's live scene on the camera's scene-hook list while its
// screen runs.
void SuperSimSceneFrame() {
  if (Overlay_IsSuperSimRunning()) Camera_RenderHookedScene(&Overlay_RenderSuperSimScene);
}

// The drills HUD's package: one static context, its load's outcome told
// by the loading service's callback.
KZSTATICCONTEXT drills_context;
int32_t drills_status = DRILLS_LOAD_FAILED;

int32_t RequestDrillsPackage(const char16_t* name, uint32_t context) {
  if (drills_context.InUse()) return 0;
  drills_status = DRILLS_LOADING;
  auto done = [](int success, uintptr_t) {
    drills_status = success ? DRILLS_LOADED : DRILLS_LOAD_FAILED;
    return 1;
  };
  if (Loading_GetService().LoadStaticContext(&drills_context, context, name, nullptr, nullptr, nullptr, done, 0, 0,
                                             "panels_wiring"_kzhash, __LINE__))
    return 1;
  drills_status = DRILLS_LOAD_FAILED;
  return 0;
}

// The panels' overlay elements by name on layer 1: the shown record of the
// name, made when missing with the flag bits cleared (0 when the registry
// has no free record).
OVERLAY_ELEMENT* Shown(uint32_t name) { return Overlay_FindShownElement(Overlay_GetManager(), name); }
int32_t ShowElement(uint32_t name, uint32_t clear) {
  OVERLAY_ELEMENT* e = Shown(name);
  if (!e && (e = Overlay_Show(Overlay_GetManager(), name, 1))) e->flags &= ~clear;
  return e ? 1 : 0;
}
int32_t ElementExists(uint32_t name) { return Shown(name) ? 1 : 0; }
int32_t ElementReady(uint32_t name) {
  const OVERLAY_ELEMENT* e = Shown(name);
  return e && e->state == OVERLAY_STATE_READY ? 1 : 0;
}
// Idle once its scene has stopped animating, or when it has none.
int32_t ElementIdle(uint32_t name) {
  const OVERLAY_ELEMENT* e = Shown(name);
  return !e || !e->scene || !Overlay_IsElementAnimating(e->scene) ? 1 : 0;
}
// Hidden now, recycled by the registry's next update.
void RemoveElement(uint32_t name) { Overlay_Hide(Overlay_GetManager(), name); }
void SendEvent(uint32_t name, uint32_t event) {
  if (OVERLAY_ELEMENT* e = Shown(name)) Overlay_SendElementEvent(e, event);
}
void SetIntValue(uint32_t name, uint32_t key, int32_t v) {
  const OVERLAY_ELEMENT* e = Shown(name);
  if (KZUIDATABASE* db = e && e->ui_tree ? UiElement_Database(e->ui_tree) : nullptr) {
    const UI_VALUE value = UI_VALUE::Int(v);
    db->SetValue(key, &value);
  }
}

// The shared cache's packages of the panels: loaded through the match's
// cache with the owner's completion for the keys that have one.
SHARED_RESOURCE_CACHE* MatchCache() { return GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH); }
void LoadPackage(const char* file, uint32_t key) {
  char16_t path[64] = {};
  for (size_t i = 0; file[i] && i + 1 < sizeof path / sizeof path[0]; ++i) path[i] = static_cast<char16_t>(file[i]);
  SHARED_RESOURCE_CALLBACK done = nullptr;
  if (key == LEGENDS_INTRO_KEY) done = [](int32_t result, SHARED_RESOURCE_ENTRY*) { Overlay_OnLegendsIntroLoaded(result); };
  if (key == SCHEDULE_LOGOS_KEY)
    done = [](int32_t result, SHARED_RESOURCE_ENTRY*) { Overlay_OnUpcomingLogosLoaded(result); };
  if (!GameMode_AcquireSharedResource(MatchCache(), key, path, nullptr, done, 0, "panels_wiring"_kzhash, __LINE__) && done)
    done(0, nullptr);
}
void ReleasePackage(uint32_t key) { GameMode_ReleaseSharedResource(MatchCache(), key, nullptr); }
int32_t IsPackageLoaded(uint32_t key) { return GameMode_IsSharedResourceReady(MatchCache(), key) ? 1 : 0; }

// The career cut-ins' menus, pushed on the main process while a cut-in
// plays: the match beneath is held (covered, not updated), the menu runs
// the cut-in's frame and draws the match screen.
// Each is the front end's overlay menu while it is entered.
template <uint32_t NAME>
void SetOverlayMenuWord() { FRONTEND_OVERLAY_MENU_WORD = NAME; }
template <void (*UPDATE)(float), uint32_t NAME>
constexpr MENU_EVENT kCutInEvents[] = {
    {MENU_EVENT_ENTER, MENU_CALLS<&SetOverlayMenuWord<NAME>, &Overlay_EnterCareerCutInMenu>},
    {MENU_EVENT_EXIT, MENU_CALLS<&Overlay_ExitCareerCutInMenu, &SetOverlayMenuWord<0>>},
    {MENU_EVENT_UPDATE, MENU_CALLS<UPDATE>},
    {MENU_EVENT_DRAW, MENU_CALLS<&Main_OnMatchScreenDraw>},
    {0, nullptr},
};
const MENU_DEFINITION kCutInMenus[2] = {
    {0, 0, 0, "CareerUpdateCutIn"_kzhash, 0,
     kCutInEvents<&Overlay_UpdateCareerUpdateCutInMenu, "CareerUpdateCutIn"_kzhash>},
    {0, 0, 0, "CareerStatCutIn"_kzhash, 0, kCutInEvents<&Overlay_UpdateCareerStatCutInMenu, "CareerStatCutIn"_kzhash>},
};

// The current game type while it is a ladder battle.
const GAMETYPE_LADDER_BATTLE* LadderBattle() {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  return type && type->GetKind() == 3 ? static_cast<const GAMETYPE_LADDER_BATTLE*>(type) : nullptr;
}

// The rules' natives of the career cut-ins: the career overlays' show and
// hide rows after the advertisement's (1480).
const OVERLAY_NATIVE_ROW kCutInNatives[] = {
    {1481, "", Overlay_Native([] { Overlay_ShowCareerUpdateCutIn(); })},
    {1482, "", Overlay_Native([] { Overlay_StartCareerUpdateCutIn(); })},
    {1483, "", Overlay_Native([] { Overlay_ContinueCareerUpdateCutIn(); })},
    {1484, "", Overlay_Native([] { Overlay_ShowCareerStatCutIn(); })},
    {1485, "", Overlay_Native([] { Overlay_StartCareerStatCutIn(); })},
    {1486, "", Overlay_Native([] { Overlay_ContinueCareerStatCutIn(); })},
};
// The live-season slab and tombstone overlays and their sorting: the
// slab's set-up for a conference, the tombstone's show and the tombstone
// stats ordered by the team's place.
const OVERLAY_NATIVE_ROW kSeasonOverlayNatives[] = {
    {1488, "B", Overlay_Native([](uint8_t conference) { Overlay_ScriptSetupSlabOverlay(conference); })},
    {1489, "", Overlay_Native([] { Overlay_ScriptShowTombstone(); })},
    {1490, "", Overlay_Native([] { Overlay_ScriptSortTombstoneStats(); })},
};
// The historic intro's start (three subject ids, a game-type dependent
// overlay) and close: rows only the V2 table inserts.
const OVERLAY_NATIVE_ROW kIntroNatives[] = {
    {1449, "HHH", Overlay_Native([](uint16_t a, uint16_t b, uint16_t c) { Overlay_StartLegendsIntro(a, b, c); })},
    {1450, "", Overlay_Native([] { Overlay_CloseLegendsIntro(); })},
};

// The tutorial's panels come and go by their in and out events once shown.
constexpr uint32_t kPanelIn = "In"_kzhash;
constexpr uint32_t kPanelOut = "Out"_kzhash;
// A broadcast message's game seconds on the queue.
constexpr float kMessageSeconds = 5.0f;

}  // namespace panels_wiring_local

void Main_InstallDrillChallengeWiring() {
  using main_wiring::Fill;
  DRILLS_HUD_SERVICES& drills = Overlay_GetDrillsHudServices();
  // The drill challenge's session: its stage is the HUD's drill phase
  // (stages 1..5 pass one a call, 6 is the attempt in play); its records
  // mode rates against the record tiers, versus and turns give no medal,
  // the other modes rate against the kind's grade row; the kind's clock,
  // the hook clock's time, the record's score, the medals' names.
  Fill(drills.CourtEval_GetDrillPhase, &GameType_GetChallengeStage);
  Fill(drills.CourtEval_GetDrillScoringMode, [] {
    switch (GameType_GetChallengeMode()) {
      case CHALLENGE_MODE_RECORDS: return 3;
      case CHALLENGE_MODE_VERSUS:
      case CHALLENGE_MODE_TURNS: return 2;
      default: return 0;
    }
  });
  Fill(drills.CourtEval_GetDrillThreshold, [](int32_t mode, int32_t level) {
    if (level < 1 || level > 3) return 0.0f;
    if (mode == 3) return GameType_GetChallengeRecordTier(GameType_GetDrillState(), level);
    return GameType_GetChallengeGradeRow(GameType_GetDrillKind())[level];
  });
  Fill(drills.CourtEval_IsDrillTimed, [] { return GameType_DoesChallengeShowClock(GameType_GetDrillKind()); });
  Fill(drills.CourtEval_GetDrillTime, [] { return GameType_GetChallengeHookState()->clock.value; });
  Fill(drills.CourtEval_GetDrillScore,
       [] { return static_cast<float>((*GameType_GetDrillRecord())[CHALLENGE_WORD_SCORE]); });
  Fill(drills.CourtEval_IsChallengeActive,
       [] { return GameType_IsDrillRunning() && !GameType_IsChallengeIdle() ? 1 : 0; });
  Fill(drills.CourtEval_AdvanceDrill, [] { GameType_AdvanceChallengeStage(); });
  Fill(drills.CourtEval_GetMedalTextureName, &GameType_GetChallengeMedalTexture);
  Fill(drills.CourtEval_CountParticipants, &GameType_GetChallengeParticipantCount);
  Fill(drills.CourtEval_GetParticipantName, &GameType_GetChallengeParticipantName);
  // The session's pause (its introduction holds the drill), the drill
  // player's speed and knockout, who plays, the quit's advance, the menu,
  // the tip and the hidden score.
  Fill(drills.CourtEval_IsDrillPaused, &GameType_IsChallengePaused);
  Fill(drills.CourtEval_SetDrillPaused, &GameType_SetChallengePaused);
  Fill(drills.CourtEval_GetDrillPlayerSpeed, &GameType_GetChallengePlayerSpeed);
  Fill(drills.CourtEval_SetDrillPlayerSpeed, &GameType_SetChallengePlayerSpeed);
  Fill(drills.CourtEval_IsDrillPlayerOut, &GameType_IsChallengePlayerOut);
  Fill(drills.CourtEval_GetDrillUserMode, &GameType_GetChallengeUserMode);
  Fill(drills.CourtEval_GetDrillUserSlot, &GameType_GetChallengeUserSlot);
  Fill(drills.CourtEval_IsAdvanceRequested, &GameType_IsChallengeAdvanceRequested);
  Fill(drills.CourtEval_AllowsDrillMenu, &GameType_AllowsChallengeMenu);
  Fill(drills.CourtEval_IsShowingTip, &GameType_IsChallengeShowingTip);
  Fill(drills.CourtEval_IsDrillScoreHidden, &GameType_IsChallengeScoreHidden);
  // The drills scorebug hides while the drill is paused.
  SCOREBUG_DRILL_SERVICES scorebug = Overlay_GetDrillScorebugServices();
  Fill(scorebug.Drill_IsPaused, &GameType_IsChallengePaused);
  Overlay_SetDrillScorebugServices(&scorebug);
  // A knockout: the player knocked out stands first after the players
  // left in the knockout's order, so his row plays the elimination.
  KNOCKOUT_SERVICES knockout = GameType_GetKnockoutServices();
  Fill(knockout.Overlay_PostKnockoutStatus, [](int32_t left, int32_t knocked_out) {
    if (knocked_out) Overlay_QueueKnockoutElimination(Overlay_GetKnockoutRowEvent(left), static_cast<uint32_t>(left));
  });
  GameType_SetKnockoutServices(&knockout);
}

namespace panels_wiring_local {
// The goals screen's UI package joins the UI contexts, where the screen
// finds its scene; it loads until the match cache reports it ready or
// failed.
int32_t goals_package_loading = 0;
int32_t AcquireGoalsPackage(uint32_t screen, const char16_t* path) {
  goals_package_loading = 1;
  const auto done = [](int32_t, SHARED_RESOURCE_ENTRY*) { goals_package_loading = 0; };
  if (!GameMode_AcquireSharedResource(MatchCache(), screen, path, VelkoMenu_GetRootUiContext(), done, 0,
                                      "panels_wiring"_kzhash, __LINE__)) {
    goals_package_loading = 0;
    return 0;
  }
  return 1;
}
int32_t IsGoalsPackageLoading(uint32_t screen) {
  if (goals_package_loading && IsPackageLoaded(screen)) goals_package_loading = 0;
  return goals_package_loading;
}
void ReleaseGoalsPackage(uint32_t screen) {
  goals_package_loading = 0;
  ReleasePackage(screen);
}
}  // namespace panels_wiring_local

void Main_InstallDynamicGoalsWiring() {
  namespace L = panels_wiring_local;
  using main_wiring::Fill;
  // The dynamic-goals screen's scheduled game, reel test, game clock,
  // period, director reset and the match drawn behind it.
  DYNAMIC_GOALS_SERVICES& goals = Overlay_GetDynamicGoalsServices();
  Fill(goals.GameMode_HasScheduledGame, [] { return RosterData_GetCurrentScheduledGame() ? 1 : 0; });
  Fill(goals.Replay_IsReelPlaying, &Replay_IsReelPlaying);
  Fill(goals.Rules_GetGameClock, &Rules_GetGameClock);
  Fill(goals.Rules_GetCurrentPeriod, &Rules_GetCurrentPeriod);
  Fill(goals.Camera_ResetDirector, &Camera_ResetDirector);
  Fill(goals.Main_OnMatchScreenDraw, &Main_OnMatchScreenDraw);
  // The rules' clock state 3 is a held game clock (a stoppage); the
  // period ends at 0 on the clock; the possession's events; the career
  // player at the line: the free-throw shooter the rules keep and restart
  // with.
  Fill(goals.Rules_GetClockState, [] { return Rules_IsTimerRunning(Rules_GetGameClockTimer()) ? 0 : 3; });
  Fill(goals.Rules_GetPeriodEndClock, [] { return 0.0f; });
  Fill(goals.Replay_HasPossessionEvent, &Replay_HasEventInPossession);
  Fill(goals.Rules_IsCareerShooterAtLine, [] {
    const RULES_STATE* r = Rules_GetState();
    const PLAYERDATA* career = GameMode_GetCareerPlayerInGame();
    return r && career && r->protected_actor && r->restart_actor == r->protected_actor &&
                   Actor_GetPlayerRow(r->protected_actor) == career
               ? 1
               : 0;
  });
  // The career engine's goal: the stat its type counts.
  Fill(goals.Career_OfferDynamicGoal, [](int32_t kind, int32_t period) {
    const GAMEMODE_DYNAMIC_GOAL_TYPE* type = GameMode_GetDynamicGoalType(GameMode_OfferDynamicGoal(kind, period));
    return type ? type->stat : 0;
  });
  // The first user's record and the career's introduction flag.
  Fill(goals.Career_HasUserRecord, [] { return GameMode_GetUserRecord(0) ? 1 : 0; });
  Fill(goals.Career_GetGoalsIntroSeen, &GameMode_IsGoalsIntroSeen);
  Fill(goals.Career_SetGoalsIntroSeen, [] { GameMode_SetGoalsIntroSeen(1); });
  // The screen is a menu pushed by its name on the main process.
  static const MENU_DEFINITION* const menus[] = {Overlay_GetDynamicGoalsMenu()};
  VelkoMenu_RegisterMenus(menus, 1);
  // The screen is pushed once: a second offer while it is up finds it there.
  Fill(goals.VelkoMenu_PushGoalsScreen, [] {
    MENU_PROCESS* main = Main_GetMainProcess();
    if (!VelkoMenu_IsMenuOnStack(main, Overlay_GetDynamicGoalsMenu()))
      VelkoMenu_PushMenuByName(main, DYNAMIC_GOALS_SCREEN);
  });
  Fill(goals.GameMode_AcquireScreenPackage, &L::AcquireGoalsPackage);
  Fill(goals.GameMode_IsScreenPackageLoading, &L::IsGoalsPackageLoading);
  Fill(goals.GameMode_ReleaseScreenPackage, &L::ReleaseGoalsPackage);
}

void Main_InstallSuperSimScreenWiring() {
  // A menu of its name whose entry attaches its handler.
  static const MENU_DEFINITION screen = {.name_hash = OVERLAY_SUPERSIM_SCREEN,
                                         .events = Overlay_GetHandlerScreenEvents(),
                                         .hook = &VelkoMenu_StandardScreenHook,
                                         .flags = MENU_FLAG_BACK_POPS};
  static const MENU_DEFINITION* const menus[] = {&screen};
  VelkoMenu_RegisterMenus(menus, 1);
  OVERLAY_SUPERSIM_SERVICES sim = Overlay_GetSuperSimServices();
  main_wiring::Fill(sim.VelkoMenu_PushScreen,
                    [](uint32_t name) { VelkoMenu_PushMenuByName(Main_GetMainProcess(), name); });
  // Only the screen its push pushed: another menu on top stays.
  main_wiring::Fill(sim.VelkoMenu_PopScreen, [] {
    MENU_PROCESS* main = Main_GetMainProcess();
    const MENU_DEFINITION* top = VelkoMenu_GetCurrentMenu(main);
    if (top && top->name_hash == OVERLAY_SUPERSIM_SCREEN) VelkoMenu_PopMenu(main);
  });
  Overlay_SetSuperSimServices(&sim);
}

void Main_InstallPanelWiring() {
  namespace L = panels_wiring_local;
  using main_wiring::Fill;
  OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
  Fill(s.Online_GetInputPressed, [](int32_t slot) { return Online_GetInputPressed(slot, 0); });
  Fill(s.Online_IsControllerSlotFree, &Online_IsLocalController);
  Fill(s.Stat_GetTeamScore, [](int32_t side) {
    return Stats_GetTeamValue(side ? Player_GetAwayGameTeam() : Player_GetHomeGameTeam(), L::kPointsStat, 0, 0);
  });
  Fill(s.Rules_IsMatchOver, &Rules_IsGameOver);
  // The broadcast messages, each due a few game seconds after its post.
  Fill(s.Stats_PostMessage, [](int32_t message) {
    Stats_PostBroadcastMessage(message, 0, 0, nullptr, Rules_GetElapsedGameTime() + L::kMessageSeconds);
  });
  Fill(s.Stats_ExpireDueMessages, [] { Stats_ExpireDueBroadcastMessages(Rules_GetElapsedGameTime()); });
  Fill(s.Stats_ExpireAllMessages, &Stats_ExpireAllBroadcastMessages);
  Fill(s.Online_IsAnyConfirmPressed, &L::AnyConfirm);
  // The clock glow's drill test: the drill challenge's running flag (the
  // local override is a test of its own).
  Fill(s.CourtEval_IsDrillRunning, &GameType_IsDrillRunning);
  Fill(s.Audio_PlayNamedSound, [](uint32_t hash) {
    Audio_PlaySound(hash, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr);
  });
  // The clock glow: the camera's scene-hook list renders its scene, found
  // in the overlay package, its plate at each basket.
  Fill(s.Camera_HasSceneHooks, &Camera_HasSceneHooks);
  Fill(s.Camera_AddSceneHook, [](void (*hook)(), int32_t priority) { Camera_AddSceneHook(hook, priority); });
  Fill(s.Camera_RemoveSceneHook, &Camera_RemoveSceneHook);
  Fill(s.Camera_RenderGlowScene, &Camera_RenderHookedScene);
  Fill(s.VelkoMenu_FindUiResource, [](uint32_t name, uint32_t type) {
    return Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, type, 0, nullptr, 0);
  });
  Fill(s.Overlay_DrawGlowModel, &L::DrawGlowModel);
  // The super-sim's live scene is hooked from its start to its end.
  OVERLAY_SUPERSIM_SERVICES sim = Overlay_GetSuperSimServices();
  Fill(sim.Camera_IsSceneActive, [] { return Camera_IsSceneHooked(&L::SuperSimSceneFrame); });
  Fill(sim.Camera_RenderScene, &Camera_RenderHookedScene);
  Overlay_SetSuperSimServices(&sim);
  Main_InstallSuperSimScreenWiring();
  OVERLAY_DATA_PANEL_CALLS& calls = Overlay_GetDataPanelCalls();
  Fill(calls.Overlay_StartSuperSim, [] {
    Overlay_StartSuperSim();
    Camera_AddSceneHook(&L::SuperSimSceneFrame, 2);
  });
  Fill(calls.Overlay_EndSuperSim, [] {
    Camera_RemoveSceneHook(&L::SuperSimSceneFrame);
    Overlay_EndSuperSim();
  });

  OVERLAY_CLIPBOARD_SERVICES& clipboard = Overlay_GetClipboardServices();
  Fill(clipboard.Overlay_IsJoinPromptUp, &Overlay_IsJoinPromptUp);
  Fill(clipboard.Overlay_IsSubstitutionPanelUp, &Overlay_IsSubstitutionPanelUp);
  Fill(clipboard.Overlay_StartControllerHint, &Overlay_StartControllerHint);

  // The rating indicator: the user's score changes become grade-change
  // events.
  RATING_INDICATOR_SERVICES& rating = Overlay_GetRatingServices();
  Fill(rating.Online_IsControllerSlotFree, &Online_IsLocalController);
  Fill(rating.Audio_PlayNamedSound, s.Audio_PlayNamedSound);
  // Its start's drill test, its gate's and suppression's reel, reel-maker
  // and super-sim tests.
  Fill(rating.CourtEval_IsDrillOn, s.CourtEval_IsDrillRunning);
  Fill(rating.Replay_IsReelPlaying, &Replay_IsReelPlaying);
  Fill(rating.Replay_IsReelMakerBusy, &Replay_IsReelMakerBusy);
  Fill(rating.Overlay_IsSuperSimRunning, &Overlay_IsSuperSimRunning);
  Rules_SetScoreChangeListener([](int32_t user, int32_t channel, uint32_t flags, float before, float after) {
    Overlay_QueueGradeChangeEvent(user, before, after, channel, static_cast<int32_t>(flags), 0);
  });

  // A made basket starts its team's score-change timer (side flag 1: home).
  RULES_SCORING_SERVICES scoring = *Rules_GetScoringServices();
  Fill(scoring.Overlay_OnScoreChanged,
       [](int32_t points, int32_t home) { Overlay_StartScoreChangeTimer(points, home ? 0 : 1); });
  // The made basket marks the broadcast messages' basket; a change of
  // possession posts them.
  Fill(scoring.Overlay_OnTeamScored, [](TEAM_GAME_RECORD* team) { Overlay_MarkBasketMade(Rules_IsHomeSide(team) ? 0 : 1); });
  Rules_SetScoringServices(&scoring);
  RULES_POSSESSION_SERVICES possession = *Rules_GetPossessionServices();
  Fill(possession.Overlay_OnPossessionChange, &Overlay_PostBroadcastMessages);
  Rules_SetPossessionServices(&possession);

  // The overlay's UI handler routes the panels' element and game events.
  OVERLAY_UI_SERVICES ui = Overlay_GetUiServices();
  Fill(ui.Overlay_HandleScorebugEvent, [](uint32_t event, const UI_VALUE* value, KZUIELEMENT* element) -> int {
    return Overlay_RouteDataPanelUiEvent(event, value ? value->payload : 0u, element);
  });
  Fill(ui.Overlay_HandleScorebugElement,
       [](uint32_t event, KZUIELEMENT* element) -> int { return Overlay_OnDataPanelElementEvent(event, element); });
  Overlay_SetUiServices(&ui);

  // The lineup before a change (with the change's time) and after it.
  TEAMAI_SUBSTITUTION_SERVICES sub = TeamAI_GetSubstitutionServices();
  Fill(sub.Presentation_GetLineupStintStart,
       [](const TEAM_GAME_RECORD* team) { return Presentation_GetLineup1Time(Player_GetGameTeamData(team)); });
  Fill(sub.Presentation_BeginLineupStint, [](const TEAM_GAME_RECORD* team, GAME_ACTOR* const actors[5], float time) {
    Presentation_StoreLineup1(Player_GetGameTeamData(team), actors, time);
  });
  Fill(sub.Presentation_SetLineup, [](const TEAM_GAME_RECORD* team, GAME_ACTOR* const actors[5]) {
    Presentation_StoreLineup2(Player_GetGameTeamData(team), actors);
  });
  TeamAI_SetSubstitutionServices(&sub);
  // The router's scorebug rows reach the scorebug of their kind.
  Fill(Overlay_GetDataPanelCalls().Overlay_PassScorebugUiEvent, &Overlay_PassScorebugUiEvent);
  // The street bar follows the match frame and the highlight reel.
  SCOREBUG_STREET_SERVICES street = Overlay_GetStreetScorebugServices();
  Fill(street.Main_IsMatchUpdating, &Main_IsMatchUpdating);
  Fill(street.Replay_IsReelPlaying, &Replay_IsReelPlaying);
  Overlay_SetStreetScorebugServices(&street);
  // The floor rings: the game data's ring model, the HUD's player-level
  // gate, the player's HUD colour.
  PLAYER_RING_SERVICES& rings = Overlay_GetPlayerRingServices();
  Fill(rings.Resource_FindModel, [](uint32_t context, uint32_t name, uint32_t type) {
    return Util_FindResource(KZRESOURCE_DATA_KIND, context, name, type, 0, nullptr, 0);
  });
  Fill(rings.Hud_IsPlayerShown,
       [](const GAME_ACTOR* a) { return Presentation_IsPlayerHudShown(const_cast<GAME_ACTOR*>(a)); });
  Fill(rings.Overlay_GetPlayerColour,
       [](const GAME_ACTOR* a) { return Presentation_GetPlayerHudColourGrey(const_cast<GAME_ACTOR*>(a), 255); });
  Fill(rings.Model_Draw, &L::DrawRing);
  Main_InstallDynamicGoalsWiring();
  // The drills HUD: whether a drill runs, its package's items.
  DRILLS_HUD_SERVICES& drills = Overlay_GetDrillsHudServices();
  Fill(drills.CourtEval_IsDrillRunning, s.CourtEval_IsDrillRunning);
  Fill(drills.Resource_Find, rings.Resource_FindModel);
  Main_InstallDrillChallengeWiring();
  // Its load waits on the loading service: one step finishes every request.
  Fill(drills.Loader_RequestPackage, &L::RequestDrillsPackage);
  Fill(drills.Loader_GetStatus, [](uint32_t) { return L::drills_status; });
  Fill(drills.Loader_Step, [] {
    Loading_GetService().WaitForAll();
    return 0;
  });
  Fill(drills.Loader_UnloadPackage, [](uint32_t context) {
    Loading_GetService().UnloadContextByHash(context, nullptr, 0);
    L::drills_status = DRILLS_LOAD_FAILED;
  });
  // The overlay tokens' controller test and the league's career flag;
  // their other sources are their own defaults.
  OVERLAY_TOKEN_SERVICES tokens = Overlay_GetTokenServices();
  tokens.Main_IsNoControllerActive = &Main_IsNoControllerActive;
  tokens.GameMode_IsCareerFlagSet = &GameMode_IsCareerFlagSet;
  Fill(tokens.Contest_IsDrillsChallengeDrillRunning, s.CourtEval_IsDrillRunning);
  // The front end's instruction panel.
  Fill(tokens.FrontEndPage_GetInstructionPanel, [](int32_t* side, int32_t* slot, int32_t* mode) {
    const FRONTEND_INSTRUCTION_PANEL& p = FrontEndPage_GetInstructionPanel();
    if (side) *side = p.side;
    if (slot) *slot = p.slot;
    if (mode) *mode = p.mode;
    return p.open;
  });
  Fill(tokens.FrontEndPage_GetInstructionPrompt, [](int32_t n, uint32_t* glyph, uint32_t* text) {
    const FRONTEND_INSTRUCTION_PROMPT* p = FrontEndPage_GetInstructionPrompt(n);
    if (!p) return 0;
    if (glyph) *glyph = p->glyph_text;
    if (text) *text = p->prompt_text;
    return 1;
  });
  // The in-game event pages' player and his line.
  Fill(tokens.FrontEndPage_IsEventPageActive, &FrontEndPage_IsEventPageActive);
  Fill(tokens.FrontEndPage_PickEventPagePlayer, &FrontEndPage_PickEventPagePlayer);
  Fill(tokens.FrontEndPage_GetEventPageLine, &FrontEndPage_GetEventPageLine);
  Overlay_SetTokenServices(&tokens);
  // The career cut-ins: the match frame, their menus, the scorebug's and the
  // input's holds, the career's player and flag and career mode (league
  // mode 3). A cut-in steps only while the match is not held (the replay
  // viewer runs the restricted pass that skips the data panels); under its
  // own menu a guard keeps the menu's step its only one.
  CAREER_CUT_IN_SERVICES cuts = Overlay_GetCareerCutInServices();
  // The cut-ins' "match updating" is the match's hold count, not the match
  // frame's own run: the frame's overlay pass is what carries a cut-in the
  // rules start to its menu.
  Fill(cuts.Main_IsMatchUpdating, &Main_IsMatchHeld);
  // The global hold: the match held under a menu (a restart from the pause
  // menu starts the overlay with the match held once), which arms no cut-in.
  Fill(cuts.Overlay_IsGlobalHoldSet, &Main_IsMatchHeld);
  Fill(cuts.Overlay_UpdateScorebug, &Overlay_UpdateScorebug);
  // The menu's frame runs the match's own camera, rule-system and
  // public-address updates as the match frame does, and the overlay
  // system's full pass.
  Fill(cuts.Camera_Update, [](float dt) { Match_CallTimed("Camera_Update", dt); });
  Fill(cuts.Rules_UpdateSystem, [](float dt) { Match_CallTimed("ScriptBind_UpdateRules", dt); });
  Fill(cuts.Audio_UpdatePublicAddress, [](float dt) { Match_CallTimed("Arena_UpdatePASpeechLookup", dt); });
  Fill(cuts.Overlay_Update, [](float dt) { Overlay_Update(Overlay_GetManager(), Main_GetMainProcess(), dt, 0); });
  // The halftime sequence is the presentation flow's halftime state.
  Fill(cuts.Presentation_IsHalftimeSequence,
       [] { return Overlay_IsPresentationSequenceOfStateActive(L::kHalftimeFlowState); });
  // A preset shot: the current camera on an available gameplay preset.
  Fill(cuts.Camera_IsPresetShot, [] {
    const int32_t preset = Camera_GetGameplayPreset(Camera_GetCurrentCamera());
    return preset >= 0 && Camera_IsPresetAvailable(preset) ? 1 : 0;
  });
  Fill(cuts.Overlay_GetScorebugHold, &Overlay_GetScorebugHold);
  Fill(cuts.Overlay_SetScorebugHold, &Overlay_SetScorebugHold);
  Fill(cuts.Menu_PushCutIn, [](int32_t stat) { VelkoMenu_PushMenu(Main_GetMainProcess(), &L::kCutInMenus[stat ? 1 : 0]); });
  // Only the cut-in's own menu is popped.
  Fill(cuts.Menu_PopCutIn, [] {
    MENU_PROCESS* process = Main_GetMainProcess();
    const MENU_DEFINITION* top = VelkoMenu_GetCurrentMenu(process);
    if (top == &L::kCutInMenus[0] || top == &L::kCutInMenus[1]) VelkoMenu_PopMenu(process);
  });
  // The elements the hide-all flag marks give way to the cut-in.
  Fill(cuts.Overlay_HideFlaggedElements, [] { Overlay_HideAll(Overlay_GetManager(), 0); });
  // A sound by the hash of its upper-cased name; the second argument (the
  // leaving sound's 1) has no bearing here: the sound plays either way.
  Fill(cuts.Audio_PlayNamed, [](const char* name, int32_t) {
    char16_t wide[64] = {};
    for (size_t i = 0; name && name[i] && i + 1 < std::size(wide); ++i) wide[i] = static_cast<char16_t>(name[i]);
    Audio_PlaySound(Util_HashWideStringUpper(wide, KZHASH_NO_LIMIT), nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr,
                    nullptr);
  });
  // The card's camera tests: the gameplay camera active, its style (the
  // user's gameplay camera setting) and the current camera's preset (-1
  // off the gameplay camera).
  Fill(cuts.Camera_IsGameplayActive, &Camera_IsGameplayCameraActive);
  Fill(cuts.Camera_GetGameplayStyle, &Camera_GetGameplayCameraSetting);
  Fill(cuts.Camera_GetPresetWord, [] { return Camera_GetGameplayPreset(Camera_GetCurrentCamera()); });
  Fill(cuts.Input_GetHold, &Controller_GetInputHold);
  Fill(cuts.Input_SetHold, &Controller_SetInputHold);
  Fill(cuts.Career_GetPlayer, [] { return static_cast<const PLAYERDATA*>(GameMode_GetCareerPlayer()); });
  Fill(cuts.Career_IsFlagSet, &GameMode_IsCareerFlagSet);
  Fill(cuts.GameMode_IsCareer, [] { return GameMode_GetLeagueMode() == 3 ? 1 : 0; });
  // Their elements on layer 1 (the cut-ins' with bits 1 and 2 cleared, the
  // card's with bits 0 and 1: the card's update makes it visible), the
  // element's parameters, the card's logo package and placeholder value,
  // the league ranking's place of the career player and the user's team.
  Fill(cuts.Element_Show, [](uint32_t name) {
    return L::ShowElement(name, name == SCHEDULE_CARD_ELEMENT ? OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE
                                                               : OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL);
  });
  Fill(cuts.Element_IsReady, &L::ElementReady);
  Fill(cuts.Element_IsSceneIdle, &L::ElementIdle);
  Fill(cuts.Element_Remove, &L::RemoveElement);
  Fill(cuts.Element_SendEvent, &L::SendEvent);
  Fill(cuts.Element_Exists, &L::ElementExists);
  Fill(cuts.Element_SetIntValue, &L::SetIntValue);
  Fill(cuts.Element_SetPlayer, [](uint32_t name, const PLAYERDATA* player) {
    if (OVERLAY_ELEMENT* e = L::Shown(name)) {
      Overlay_SetPlayerParameter(&e->parameters, "PLAYER"_kzhash, player, 0, 0);
      Overlay_ApplyElementParameters(e);
    }
  });
  Fill(cuts.Element_SetText, [](uint32_t name, uint32_t parameter, uint32_t text) {
    if (OVERLAY_ELEMENT* e = L::Shown(name)) Overlay_SetElementValue(&e->parameters, parameter, text);
  });
  // The career player's season value of the stat (the league ranks season
  // values), format 20 at width 120.
  Fill(cuts.Element_SetStat, [](uint32_t name, uint32_t parameter, const PLAYERDATA* player, int32_t stat) {
    OVERLAY_ELEMENT* e = L::Shown(name);
    if (!e || !player) return;
    Overlay_SetStatParameter(&e->parameters, parameter, player, player, 0, static_cast<uint32_t>(stat),
                             L::kSeasonScope, 0, L::kCareerStatFormat);
    if (OVERLAY_PARAMETER* p = Overlay_FindParameter(e->parameters, parameter)) p->format2 = L::kCareerStatWidth;
    Overlay_ApplyElementParameters(e);
  });
  Fill(cuts.Element_SetVisible, [](uint32_t name, int32_t visible) {
    if (OVERLAY_ELEMENT* e = L::Shown(name))
      e->flags = visible ? e->flags | OVERLAY_FLAG_VISIBLE : e->flags & ~OVERLAY_FLAG_VISIBLE;
  });
  Fill(cuts.Element_SetAnchor, [](uint32_t name, int32_t kind) {
    if (OVERLAY_ELEMENT* e = L::Shown(name)) {
      e->anchor = kind;
      e->placement_pending = 1;
    }
  });
  Fill(cuts.Cache_Load, &L::LoadPackage);
  Fill(cuts.Cache_Release, &L::ReleasePackage);
  // The place in the league's first ranking scope.
  Fill(cuts.Stats_GetLeagueRank, [](const PLAYERDATA* player, int32_t stat) {
    const int32_t column = Overlay_GetStatRankingColumn(stat);
    return column < 0 ? 0 : Stats_GetRankPlace(player, STATS_RANK_PLAYERS, column, 0);
  });
  Fill(cuts.GameMode_GetUserTeam, [] { return static_cast<const TEAMDATA*>(GameMode_GetUserTeam()); });
  Fill(cuts.Team_GetId, [](const TEAMDATA* team) { return team ? static_cast<int32_t>(team->team_id) : -1; });
  // A team's logo is numbered by its id, as the league HUD's and the
  // promo's are; the card's sampler takes it from any loaded package.
  // The card's scene among the loaded packages.
  Fill(cuts.Overlay_FindCardScene, [] {
    return Util_FindResource(KZRESOURCE_DATA_KIND, 0, SCHEDULE_CARD_ELEMENT, SCHEDULE_CARD_SCENE_TYPE, 0, nullptr, 0) ? 1
                                                                                                                : 0;
  });
  // The user's team's n-th game after the current scheduled one; none
  // without a scheduled game.
  Fill(cuts.Career_GetUpcomingGame, [](int32_t n, const TEAMDATA** home, const TEAMDATA** away) {
    const auto* user = static_cast<const TEAMDATA*>(GameMode_GetUserTeam());
    const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
    if (!user || n < 0) return 0;
    for (int32_t i = 0; i <= n && game; ++i) game = RosterData_GetNextGameOfTeam(game, user);
    if (!game) return 0;
    if (home) *home = RosterData_GetGameTeam0(game);
    if (away) *away = RosterData_GetGameTeam1(game);
    return 1;
  });
  Fill(cuts.Team_GetLogoNumber, [](const TEAMDATA* team) { return team ? static_cast<int32_t>(team->team_id) : -1; });
  Fill(cuts.Gfx_BindLogo, [](void* node, const char* name) {
    auto* texture = static_cast<GFX_TEXTURE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, Util_HashString(name, KZHASH_NO_LIMIT), L::kLogoType, 0, nullptr, 0));
    if (!texture || !node) return 0;
    Gfx_SetSceneTexture(static_cast<GFX_SCENE_NODE*>(node), SCHEDULE_LOGO_SAMPLER, texture);
    return 1;
  });
  Fill(cuts.Overlay_IsSuperSimPromptShown, &Overlay_IsSuperSimPromptShown);
  // The portrait asked for with capture allowed (one portrait a player,
  // whatever its kind).
  Fill(cuts.Overlay_RequestPortrait, [](const PLAYERDATA* player, int32_t) {
    if (player) Overlay_GetPlayerPortrait(player, 1);
  });
  Overlay_SetCareerCutInServices(&cuts);
  Overlay_BindNativeRows(L::kCutInNatives, static_cast<int32_t>(std::size(L::kCutInNatives)));
  Overlay_BindV2NativeRows(L::kIntroNatives, static_cast<int32_t>(std::size(L::kIntroNatives)));
  Overlay_BindNativeRows(L::kSeasonOverlayNatives, static_cast<int32_t>(std::size(L::kSeasonOverlayNatives)));
  // The historic contests' overlays: the recap holds the scorebug; their
  // elements on layer 1 with bit 1 cleared, the winner card's queued hold,
  // out event and hide; their packages through the match's cache.
  LEGENDS_SERVICES legends = Overlay_GetLegendsServices();
  Fill(legends.Overlay_SetScorebugHold, &Overlay_SetScorebugHold);
  Fill(legends.Element_Show, [](uint32_t name) { return L::ShowElement(name, OVERLAY_FLAG_AUTO_HIDE); });
  Fill(legends.Element_Exists, &L::ElementExists);
  Fill(legends.Element_IsSceneIdle, &L::ElementIdle);
  Fill(legends.Element_HasValues, [](uint32_t name) {
    const OVERLAY_ELEMENT* e = L::Shown(name);
    return e && e->scene && e->scene->database ? 1 : 0;
  });
  Fill(legends.Element_SendEvent, &L::SendEvent);
  Fill(legends.Element_QueueHoldAndHide, [](uint32_t name, float seconds, uint32_t event) {
    if (OVERLAY_ELEMENT* e = L::Shown(name)) {
      Overlay_QueueCommand(e, OVERLAY_COMMAND_WAIT, seconds, 0, 0, nullptr, nullptr);
      Overlay_QueueCommand(e, OVERLAY_COMMAND_EVENT, 0.0f, event, 0, nullptr, nullptr);
      Overlay_QueueCommand(e, OVERLAY_COMMAND_HIDE, 0.0f, 0, 0, nullptr, nullptr);
    }
  });
  Fill(legends.Element_Remove, &L::RemoveElement);
  Fill(legends.Cache_Load, &L::LoadPackage);
  Fill(legends.Cache_Release, &L::ReleasePackage);
  Fill(legends.Cache_IsLoaded, &L::IsPackageLoaded);
  // The game type's contest (HORSE kind 2, ladder battle 3, 21 kind 7),
  // its players a side (rules word 4), the sides' scores and the camera's
  // heading.
  Fill(legends.GameType_GetLegendsContest, [] {
    switch (GameType_GetCurrentKind()) {
      case GAMETYPE_HORSE_KIND: return static_cast<int32_t>(LEGENDS_CONTEST_HORSE);
      case 3: return static_cast<int32_t>(LEGENDS_CONTEST_LADDER);
      case 7: return static_cast<int32_t>(LEGENDS_CONTEST_TWENTY_ONE);
      default: return static_cast<int32_t>(LEGENDS_CONTEST_NONE);
    }
  });
  Fill(legends.GameType_GetPlayersPerSide, [] {
    const GAMETYPE_BASE* type = GameType_GetCurrent();
    return type ? static_cast<int32_t>(type->rules.words[4]) : 0;
  });
  Fill(legends.GameType_Exists, [] { return GameType_GetCurrent() ? 1 : 0; });
  Fill(legends.Game_GetSideScore, [](int32_t side) {
    return static_cast<int32_t>(Overlay_GetPanelServices().Stat_GetTeamScore(side));
  });
  Fill(legends.Camera_GetHeading, &Camera_GetHeading);
  // The camera's eye and a player's actor on the floor (x, z); a subject's
  // player only when the subject names a player.
  Fill(legends.Camera_GetPosition, [](float* x, float* z) {
    const KZVECTOR4* eye = Camera_GetEyePosition();
    if (!eye) return 0;
    if (x) *x = eye->x;
    if (z) *z = eye->z;
    return 1;
  });
  Fill(legends.Player_GetModelPosition, [](const PLAYERDATA* player, float* x, float* z) {
    const GAME_ACTOR* actor = player ? Player_FindActorOfPlayer(player) : nullptr;
    if (!actor || !actor->physics) return 0;
    if (x) *x = actor->physics->position[0];
    if (z) *z = actor->physics->position[2];
    return 1;
  });
  Fill(legends.Overlay_GetSubjectPlayer, [](int32_t subject) -> const PLAYERDATA* {
    const int32_t kind = Overlay_GetSubjectKind(subject);
    return kind == 1 || kind == 0 ? static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(subject)) : nullptr;
  });
  // A side's n-th player in its match order (side 0 home).
  Fill(legends.Game_GetSidePlayer, [](int32_t side, int32_t n) -> const PLAYERDATA* {
    const PLAYERDATA* p = side ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer();
    for (int32_t i = 0; p && i < n; ++i) p = side ? Player_GetAwayNextPlayer(p) : Player_GetHomeNextPlayer(p);
    return n >= 0 ? p : nullptr;
  });
  // Portraits asked for with capture allowed and found once they are
  // there; a player's club is his roster team.
  Fill(legends.Overlay_RequestPortrait, [](const PLAYERDATA* player) {
    if (player) Overlay_GetPlayerPortrait(player, 1);
  });
  Fill(legends.Overlay_FindPortrait, [](const PLAYERDATA* player) { return Overlay_GetPlayerPortrait(player, 0); });
  Fill(legends.Player_GetClub,
       [](const PLAYERDATA* player) { return static_cast<const TEAMDATA*>(RosterData_GetPlayerTeam(player)); });
  // The ladder's data: the front end keeps no ladder progress beyond the
  // match's own record, so the ladder is the ladder battle's (its rung
  // being played, its rungs, its side size and each rung's opponents) and
  // the game type counts the rung it has just won.
  Fill(legends.Ladder_GetCurrentRung, [] {
    const GAMETYPE_LADDER_BATTLE* l = L::LadderBattle();
    return l ? l->current_rung : -1;
  });
  Fill(legends.GameType_GetRungCount, [] {
    const GAMETYPE_LADDER_BATTLE* l = L::LadderBattle();
    return l ? l->won : 0;
  });
  Fill(legends.Ladder_GetTotalRungs, [] {
    const GAMETYPE_LADDER_BATTLE* l = L::LadderBattle();
    return l ? l->ladder.rung_count : 0;
  });
  Fill(legends.Ladder_GetTeamSize, [] {
    const GAMETYPE_LADDER_BATTLE* l = L::LadderBattle();
    return l ? l->ladder.players_per_side : 0;
  });
  Fill(legends.Ladder_GetRungPlayer, [](int32_t rung, int32_t column) -> const PLAYERDATA* {
    const GAMETYPE_LADDER_BATTLE* l = L::LadderBattle();
    if (!l || rung < 0 || rung >= LADDER_MAX_RUNGS || column < 0 || column > 2) return nullptr;
    return l->opponents[rung][column];
  });
  Overlay_SetLegendsServices(&legends);
  // The tutorial runs outside the match frame. Its panels on layer 1, in
  // and out by their events; its coach panel's items by their own names;
  // the text panel (bit 1 set) with its two values and priority; the
  // training-camp scorebug; the users' presses; the presentation's random
  // stream, which play does not draw from.
  TUTORIAL_SERVICES tutorial = Overlay_GetTutorialServices();
  // As the cut-ins': the tutorial steps in the match frames' overlay pass.
  Fill(tutorial.Main_IsMatchUpdating, &Main_IsMatchHeld);
  // A training-camp game: the practice play type with the lessons' option,
  // whose game type takes the camp's rules.
  Fill(tutorial.GameMode_IsTrainingCamp, [] {
    return GameMode_GetPlayType() == L::kPracticePlayType && GameMode_GetPlayTypeOption() == L::kLessonsOption ? 1 : 0;
  });
  Fill(tutorial.Panel_IsLive, [](uint32_t panel) { return Scorebug_IsElementLive(L::Shown(panel)); });
  Fill(tutorial.Panel_IsBusy, [](uint32_t panel) { return L::ElementIdle(panel) ? 0 : 1; });
  Fill(tutorial.Panel_Show, [](uint32_t panel, int32_t in) {
    if (in && !L::Shown(panel)) L::ShowElement(panel, OVERLAY_FLAG_AUTO_HIDE);
    L::SendEvent(panel, in ? L::kPanelIn : L::kPanelOut);
  });
  Fill(tutorial.Panel_SendItemEvent, [](uint32_t item, uint32_t event) {
    if (UI_SYSTEM* ui = VelkoMenu_GetUiSystem()) UI_SYSTEM::PostElementEvent(ui, item, event);
  });
  Fill(tutorial.Panel_ShowItem, [](uint32_t item, int32_t in) {
    if (UI_SYSTEM* ui = VelkoMenu_GetUiSystem()) UI_SYSTEM::PostElementEvent(ui, item, in ? L::kPanelIn : L::kPanelOut);
  });
  Fill(tutorial.Panel_ShowText, [](uint32_t first, uint32_t second, int32_t priority) {
    OVERLAY_ELEMENT* e = L::Shown(TUTORIAL_TEXT_PANEL);
    if (!e && !(e = Overlay_Show(Overlay_GetManager(), TUTORIAL_TEXT_PANEL, 1))) return;
    e->flags |= OVERLAY_FLAG_AUTO_HIDE;
    e->draw_priority = priority;
    // The lesson's numbered texts are presentation texts; the drills' titles
    // are text ids already.
    auto id = [](uint32_t text) {
      return text < OVERLAY_PRESENTATION_TEXTS ? Overlay_GetPresentationText(static_cast<int32_t>(text)) : text;
    };
    Overlay_SetElementValue(&e->parameters, OVERLAY_TEXT_PARAMETER, id(first));
    Overlay_SetElementValue(&e->parameters, TUTORIAL_TEXT_SECOND_VALUE, id(second));
  });
  Fill(tutorial.Panel_CloseText, [] { L::RemoveElement(TUTORIAL_TEXT_PANEL); });
  // The stored menu closes with the menus opened over it; one no longer on
  // the main process's stack is left alone.
  Fill(tutorial.Panel_CloseMenu, [](void* menu) {
    MENU_PROCESS* process = Main_GetMainProcess();
    const auto* definition = static_cast<const MENU_DEFINITION*>(menu);
    if (!definition || !VelkoMenu_IsMenuOnStack(process, definition)) return;
    VelkoMenu_PopToMenu(process, definition);
    VelkoMenu_PopMenu(process);
  });
  Fill(tutorial.Scorebug_Show, [](int32_t shown) {
    if (SCOREBUG_TRAINING_CAMP* camp = Overlay_GetTrainingCamp()) shown ? camp->Show() : camp->Hide();
  });
  Fill(tutorial.Scorebug_Update, [] {
    if (SCOREBUG_TRAINING_CAMP* camp = Overlay_GetTrainingCamp()) camp->Update(0.0f);
  });
  // Busy while result lines are on screen.
  Fill(tutorial.Scorebug_IsBusy, [] {
    const SCOREBUG_TRAINING_CAMP* camp = Overlay_GetTrainingCamp();
    return camp && camp->slot_count > 0 ? 1 : 0;
  });
  Fill(tutorial.Scorebug_IsHidden, [] {
    SCOREBUG_TRAINING_CAMP* camp = Overlay_GetTrainingCamp();
    return !camp || !camp->IsVisible() ? 1 : 0;
  });
  Fill(tutorial.Scorebug_ClearFeed, [] {
    if (SCOREBUG_TRAINING_CAMP* camp = Overlay_GetTrainingCamp()) camp->ClearFeed();
  });
  Fill(tutorial.Input_GetPressed,
       [](int32_t slot) { return Online_IsLocalController(slot) ? Online_GetInputPressed(slot, 0) : 0u; });
  Fill(tutorial.Input_Consume, [](int32_t slot, uint32_t mask) { Online_ConsumeInput(slot, 0, mask); });
  Fill(tutorial.Util_NextRandom, [] { return static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()); });
  // The camp's driver and drills.
  Fill(tutorial.Driver_SetUpItem, &TrainingCamp_SetUpItem);
  Fill(tutorial.Driver_ShowInstructions, &TrainingCamp_ShowInstructions);
  Fill(tutorial.Driver_Demonstrate, &TrainingCamp_Demonstrate);
  Fill(tutorial.Driver_StartPractice, &TrainingCamp_StartPractice);
  Fill(tutorial.Driver_ScoreItem, &TrainingCamp_ScoreItem);
  Fill(tutorial.Driver_EnterFreePlay, &TrainingCamp_EnterFreePlay);
  Fill(tutorial.Driver_Resume, &TrainingCamp_Resume);
  Fill(tutorial.Drill_GetItemCount, &TrainingCamp_GetItemCount);
  Fill(tutorial.Drill_IsItemDone, &TrainingCamp_IsItemDone);
  Fill(tutorial.Drill_GetCoachLines, &TrainingCamp_GetCoachLines);
  Fill(tutorial.Drill_IsRequirementMet, &TrainingCamp_IsRequirementMet);
  Fill(tutorial.Drill_GetRecordText, &TrainingCamp_GetRecordText);
  Fill(tutorial.Drill_GetTitleText, &TrainingCamp_GetTitleText);
  Fill(tutorial.Drill_GetItemNameText, &TrainingCamp_GetItemNameText);
  Fill(tutorial.Drill_ResetProgress, &TrainingCamp_ResetProgress);
  Overlay_SetTutorialServices(&tutorial);
}
