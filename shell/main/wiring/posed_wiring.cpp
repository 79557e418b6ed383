// Players posed outside the game in the program: the portrait cache's
// match queries and its random draws (the presentation's own generator),
// the super-sim's match questions and the career's live simulation, the
// greatest-players screen's package in the match's shared cache, the
// promo's sides, poses ("animations_promo_crawl.iff") and draw among the
// data panels', the pregame's 3-D lineups as player
// showcases (a single player's lineup shows the featured player its five
// list first), and the player cards' autographs through the
// frame-animation reader. The lineups' sets come from "showcase_sets.iff",
// held in the match's shared cache while a lineup is loaded.
#include "audio/music/event_response_music.h"
#include "audio/speech/commentary_player.h"
#include "engine/hash/name_hash.h"
#include "shell/match/match_records.h"
#include "shell/menu_player/menu_player.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/game_mode/career/career_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "league/schedule/schedule.h"
#include "league/game_mode/state/league_header.h"
#include "frontend/pages/portrait_capture_switch.h"
#include "online/input/controller_slots.h"
#include "modes/career/career_live_sim.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "presentation/flow/break_services.h"
#include "presentation/flow/pregame_states.h"
#include "presentation/hud/signature_slots.h"
#include "online/session/online_frame.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_ui.h"
#include "presentation/overlay/presentation_hub.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/panels/substitution_panel.h"
#include "presentation/overlay/posed/allstar_capture.h"
#include "presentation/overlay/posed/game_promo.h"
#include "presentation/overlay/posed/game_promo_element.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "presentation/overlay/posed/posed_model.h"
#include "presentation/arena/commercial/shoe_commercial.h"
#include "presentation/overlay/posed/showcase_draw.h"
#include "presentation/overlay/posed/showcase_scenes.h"
#include "presentation/overlay/posed/showcase_sets.h"
#include "presentation/overlay/posed/super_sim.h"
#include "presentation/overlay/presentation_random.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_loader.h"
#include "script/bind/script_bind.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/screen_transition.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "shell/bootup/bootup.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/frame_view.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/timed/screen_fade.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "shell/match/match_services.h"

#include <chrono>

namespace posed_wiring_local {
extern const MENU_DEFINITION PROMO_MENU;
// The running lineup's done word, set when its fade starts.
int32_t lineup_done = 0;

// The promo's two sides, each dressed by its loader in its team's default
// uniform. Their requests join the load batch that is open (the match's);
// without one the promo opens its own and closes it with the release.
GAMEPROMO_PLAYERLOADER promo_loaders[2];
int32_t promo_batch_opened = 0;

void RequestPromoSide(int32_t side, const TEAMDATA* team, const PLAYERDATA* player) {
  MATCH_PLAYER* record = Overlay_GetGamePromoSideRecord(side);
  if (!record) return;
  if (side == 0 && !PlayerLoader_IsLoadingEnabled()) {
    PlayerLoader_BeginBatch();
    promo_batch_opened = 1;
  }
  if (player)
    MatchPlayer_InitFromRecord(record, player, side, team, team ? RosterData_GetDefaultTeamUniform(side, team) : nullptr,
                               &promo_loaders[side], 0, 0, 0, 0, 0);
  if (side == 1) PlayerLoader_FlushBatch();
}

void ReleasePromoSide(int32_t side) {
  MATCH_PLAYER* record = Overlay_GetGamePromoSideRecord(side);
  if (record && record->loader) {
    MatchPlayer_Release(record);
    record->loader = nullptr;
  }
  if (side == 1 && promo_batch_opened) {
    PlayerLoader_EndBatch();
    promo_batch_opened = 0;
  }
}

// A promo animation: the first actor's clip of the group clip of that name.
const ANIM_CLIP* FindPromoAnimation(uint32_t name) {
  return Anim_GetMultiClipActorClip(static_cast<const ANIM_MULTI_CLIP*>(Util_FindResource(
                                        ANIM_CLIP_DATA_KIND, 0, name, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0)),
                                    0);
}

// The sides' draw models, made from their game-data records when the promo
// builds its players and ended with their release. Each side keeps its own
// copy of its pose: the frame replays after the promo poses again.
GAMEPROMO_ITERATOR promo_models;
OVERLAY_SHOWCASE_POSE* promo_poses = nullptr;

void CreatePromoModels() {
  if (promo_poses) return;
  promo_poses = Overlay_AllocShowcasePoses(2);
  if (promo_poses) PlayerModel_StartFromIterator(&promo_models, 2);
}

void ReleasePromoModels() {
  if (!promo_poses) return;
  PlayerModel_EndGroup(&promo_models);
  Overlay_FreeShowcasePoses(promo_poses, 2);
  promo_poses = nullptr;
}

// A side drawn alone from its pose, in the view the promo set: the match's
// own passes have ended their frame, so the passes walk only this request.
void DrawPromoSide(int32_t side, const OVERLAY_SHOWCASE_MODEL* model) {
  if (promo_poses && (side == 0 || side == 1))
    SHOWCASE_MODEL_SLOT::Draw(Overlay_GetGamePromoSideRecord(side), model, &promo_poses[side]);
}

// The overlay draw's posed scenes: the promo, then a running showcase. No
// showcase menu is pushed over the match, so its draw joins the overlay's.
void DrawPosedScenes() {
  Overlay_DrawGamePromo();
  Overlay_DrawShowcase(nullptr);
}

// The portrait capture's model: the front end's menu player, in the
// preset's pose held at its time.
// The preset's flag picks a group clip (its first actor's) over a clip.
const ANIM_CLIP* PortraitPose(const OVERLAY_PORTRAIT_PRESET& preset) {
  if (preset.resource_flag) return FindPromoAnimation(preset.pose_hash);
  return static_cast<const ANIM_CLIP*>(Util_FindResource(ANIM_CLIP_DATA_KIND, 0, preset.pose_hash,
                                                         ANM_SINGLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
}

int32_t PosePortraitModel(const PLAYERDATA* player, const OVERLAY_PORTRAIT_PRESET& preset) {
  if (player) MenuPlayer_SetSlot(0, player);
  const ANIM_CLIP* clip = PortraitPose(preset);
  if (!clip) return 0;
  MenuPlayer_PlayAnimationRange(0, clip, MENUPLAYER_STOP, preset.pose_time, preset.pose_time, 0.0f);
  return 1;
}

int32_t GetPortraitModel(const PLAYERDATA* player, MATCH_PLAYER** model, const PLAYERDATA** shown,
                         PLAYERMODEL_DRAWREQUEST* request) {
  if (player && MenuPlayer_GetSlot(0) != player) return 0;
  *shown = MenuPlayer_GetSlot(0);
  return MenuPlayer_GetDrawRecord(0, model, request);
}

// The portrait's wait popup: the menus' popup polls the caller's frame
// until it answers 0 or its time is up, when the timed-out call runs once
// (it cancels the capture, so the request thread never waits on a closed
// popup). The time is the wall clock's: the popup may hold the frames.
struct PORTRAIT_POPUP {
  int32_t (*frame)(void*) = nullptr;
  void (*timed_out)(void*) = nullptr;
  void* user = nullptr;
  std::chrono::steady_clock::time_point deadline;
  int32_t open = 0;
};
PORTRAIT_POPUP portrait_popup;

int32_t PortraitPopupDone() {
  PORTRAIT_POPUP& p = portrait_popup;
  if (!p.open) return 1;
  if (!p.frame(p.user)) {
    p.open = 0;
    return 1;
  }
  if (std::chrono::steady_clock::now() < p.deadline) return 0;
  p.open = 0;
  if (p.timed_out) p.timed_out(p.user);
  return 1;
}

int32_t OpenPortraitPopup(MENU_PROCESS* process, uint32_t text_hash, float seconds, int32_t (*frame)(void*),
                          void (*timed_out)(void*), void* user) {
  PORTRAIT_POPUP& p = portrait_popup;
  if (p.open || !frame) return 0;
  p.frame = frame;
  p.timed_out = timed_out;
  p.user = user;
  p.deadline = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(seconds));
  p.open = 1;
  VelkoMenu_OpenPopup(process, text_hash, &PortraitPopupDone, DIALOG_PAINTER_PERSPECTIVE_TASKS, nullptr, nullptr,
                      nullptr);
  return 1;
}

// The game promo's menu, pushed on the main process by a promo whose kind
// asks for it and popped by itself once the promo is idle. Its frame runs
// the overlay system (which steps the promo and the other panels), the
// rules, the public address and the flow tree, as the match frame would;
// its draw is the match beneath with its overlays for kind 0, the overlay
// pass alone for kind 1. The confirm button goes to the promo, which ends
// it early.
void PromoMenuUpdate(MENU_PROCESS* process) {
  const float dt = process ? process->frame_seconds : Main_GetFrameTime();
  // The buttons first: the frame's rules and overlays take the presses
  // they answer.
  VelkoMenu_PumpInput(process);
  if (VelkoMenu_GetCurrentMenu(process) != &PROMO_MENU) return;
  Overlay_Update(Overlay_GetManager(), process, dt, 0);
  Match_CallTimed("ScriptBind_UpdateRules", dt);
  Match_CallTimed("Arena_UpdatePASpeechLookup", dt);
  Overlay_UpdatePresentationFlow(dt);
  if (Overlay_IsGamePromoIdle() && VelkoMenu_GetCurrentMenu(process) == &PROMO_MENU) VelkoMenu_PopMenu(process);
}
void PromoMenuDraw() {
  if (Overlay_GetGamePromo().kind == 0)
    Main_OnMatchScreenDraw();
  else
    Main_DrawMatchOverlays();
}
constexpr MENU_EVENT kPromoMenuEvents[] = {
    {MENU_EVENT_UPDATE, MENU_CALLS<&PromoMenuUpdate>},
    {MENU_EVENT_DRAW, MENU_CALLS<&PromoMenuDraw>},
    {MENU_EVENT_CONFIRM, MENU_CALLS<&Overlay_OnGamePromoInput>},
    {0, nullptr},
};

int32_t PromoAssetsLoaded(int32_t kind, const PROMO_LAYOUT* layout) {
  if (!Loading_GetService().IsIdle()) return 0;
  for (int32_t side = 0; side < 2; ++side) {
    const MATCH_PLAYER* record = Overlay_GetGamePromoSideRecord(side);
    if (record->loader && !promo_loaders[side].IsLoaded()) return 0;
  }
  if (kind != 0 || !layout) return 1;
  for (const PROMO_PLACEMENT& p : layout->placements)
    if (p.animation && !FindPromoAnimation(p.animation)) return 0;
  return 1;
}
const MENU_DEFINITION PROMO_MENU = {
    .name_hash = "GamePromo"_kzhash, .events = kPromoMenuEvents, .flags = MENU_FLAG_CONFIRM};
}  // namespace posed_wiring_local

const MENU_DEFINITION* Main_GetGamePromoMenu() { return &posed_wiring_local::PROMO_MENU; }

void Main_InstallPosedWiring() {
  using main_wiring::Fill;
  // A posed model poses from its own source in a match, the commercial and
  // the boot-up sequence; it steps by the last frame's raw time, and its
  // draw sets the main view up with the frame's hooks held off.
  POSED_MODEL_SERVICES posed = Overlay_GetPosedModelServices();
  Fill(posed.Main_GetActiveMatch, &Main_GetActiveMatch);
  Fill(posed.Arena_IsCommercialSequenceActive, &Arena_ShoeCommercialIsActive);
  Fill(posed.Main_GetBootSequenceFlag, &Main_GetBootSequenceFlag);
  Fill(posed.Main_GetRawFrameTime, &Main_GetRawFrameSeconds);
  Fill(posed.Main_GetFrameHookA, &Main_GetFrameHookA);
  Fill(posed.Main_GetFrameHookB, &Main_GetFrameHookB);
  Fill(posed.Main_SetFrameHookA, &Main_SetFrameHookA);
  Fill(posed.Main_SetFrameHookB, &Main_SetFrameHookB);
  Fill(posed.Main_FlipViewBuffers, &Main_FlipViewBuffers);
  Fill(posed.Main_PrepareFrameView, &Main_PrepareFrameView);
  Fill(posed.Main_ApplyViewParameters, &Main_ApplyViewParameters);
  Overlay_SetPosedModelServices(&posed);

  OVERLAY_PORTRAIT_SERVICES s = Overlay_GetPortraitServices();
  Fill(s.Main_IsMatchRunning, &Main_IsMatchRunning);
  // A player of one of the two teams that play.
  Fill(s.Match_IsPlayerInMatch, [](const PLAYERDATA* player) {
    const TEAMDATA* team = player ? player->team.get() : nullptr;
    return team && (team == GameMode_GetHomeTeam() || team == GameMode_GetAwayTeam()) ? 1 : 0;
  });
  Fill(s.random, [](uint32_t range) {
    return range ? static_cast<uint32_t>(Overlay_GetPresentationRandom().Next() % range) : 0u;
  });
  // The front end's menu player is posed and captured.
  Fill(s.FrontEnd_IsPortraitCaptureAllowed, &FrontEnd_IsPortraitCaptureAllowed);
  Fill(s.MenuPlayer_Exists, &MenuPlayer_IsAcquired);
  Fill(s.MenuPlayer_IsReady, &MenuPlayer_IsReady);
  Fill(s.MenuPlayer_Acquire, &MenuPlayer_Acquire);
  Fill(s.MenuPlayer_Release, &MenuPlayer_Release);
  Fill(s.MenuPlayer_Advance, &MenuPlayer_Update);
  Fill(s.MenuPlayer_StopAnimation, [] { MenuPlayer_StopAnimation(0); });
  Fill(s.MenuPlayer_Pose, &posed_wiring_local::PosePortraitModel);
  Fill(s.MenuPlayer_GetCaptureModel, &posed_wiring_local::GetPortraitModel);
  Fill(s.MenuPlayer_GetSecondPicture, &MenuPlayer_GetSecondPicture);
  Fill(s.VelkoMenu_OpenPopup, &posed_wiring_local::OpenPortraitPopup);
  Overlay_SetPortraitServices(&s);

  OVERLAY_SHOWCASE_SERVICES showcase = Overlay_GetShowcaseServices();
  Overlay_FillShowcaseSetServices(&showcase);
  // A lineup's players are the match's own records, drawn by the
  // showcase's player pass while it holds them.
  Fill(showcase.Showcase_FindPlayerRecord, [](const PLAYERDATA* player) -> MATCH_PLAYER* {
    auto* record = reinterpret_cast<MATCH_PLAYER*>(const_cast<PLAYERDATA*>(player));
    return Main_IsGamePlayerRecord(record) ? record : Main_FindGamePlayerWithId(player);
  });
  Fill(showcase.Overlay_SubmitPlayerModel, &Overlay_AddShowcaseDrawSlot);
  Fill(showcase.random, [](uint32_t range) {
    return range ? static_cast<uint32_t>(Overlay_GetPresentationRandom().Next() % range) : 0u;
  });
  // The fade to black and back runs on the screen's top layer.
  Fill(showcase.Main_StartScreenFade, [](int32_t mode, uint32_t colour, float seconds) {
    Main_StartScreenFade(0, mode, colour, seconds, nullptr, 0);
  });
  Overlay_SetShowcaseServices(&showcase);
  OVERLAY_SUPERSIM_SERVICES sim = Overlay_GetSuperSimServices();
  Fill(sim.GameMode_IsCareer, [] { return GameMode_GetLeagueMode() == 3 ? 1 : 0; });
  Fill(sim.GameType_GetStateCode, &GameType_GetCurrentStateId);
  Fill(sim.Online_GetInputPressed, [](int32_t slot) { return Online_GetInputPressed(slot, 0); });
  Fill(sim.Main_IsStartingMatch, &Main_IsStartingMatch);
  Fill(sim.GameMode_IsOverrideEnabled, &GameMode_IsOverrideEnabled);
  Fill(sim.Main_IsMatchLive, &Main_IsMatchRunning);
  Fill(sim.GameMode_GetHomeTeam, []() -> const TEAMDATA* { return GameMode_GetHomeTeam(); });
  Fill(sim.GameMode_GetCareerPlayer, []() -> const PLAYERDATA* { return GameMode_GetCareerPlayer(); });
  Fill(sim.LiveSim_Start, [](const void* game, const PLAYERDATA* player) {
    return CareerLiveSim_Start(game, nullptr, player);
  });
  Fill(sim.LiveSim_Step, &CareerLiveSim_Step);
  Fill(sim.LiveSim_End, &CareerLiveSim_End);
  Fill(sim.LiveSim_GetQuarter, [] { return CareerLiveSim_Get().quarter; });
  Fill(sim.LiveSim_GetMinutesLeft, [] { return CareerLiveSim_Get().minutes_left; });
  Fill(sim.LiveSim_GetPause, [] { return CareerLiveSim_Get().pause; });
  Fill(sim.LiveSim_GetEventCount, [] { return CareerLiveSim_Get().event_count; });
  Fill(sim.LiveSim_GetEvent, [](int32_t index, OVERLAY_SUPERSIM_EVENT* out) {
    const CAREER_LIVE_SIM& live = CareerLiveSim_Get();
    if (!out || index < 0 || index >= live.event_count || !live.events) return 0;
    const CAREER_LIVE_SIM_EVENT& e = live.events[index];
    *out = OVERLAY_SUPERSIM_EVENT{e.team, e.kind, e.state, e.shot_result, e.x, e.z};
    return 1;
  });
  Fill(sim.LiveSim_GetTeam, [](int32_t which) { return CareerLiveSim_Get().teams[which == 1 ? 1 : 0]; });
  // Entering the screen closes a substitution panel that is up and lets
  // the rating indicator's gate hide it.
  Fill(sim.Overlay_ResetSubstitutionPanel, [] {
    if (Overlay_IsSubstitutionPanelUp()) Overlay_SetSubstitutionPhase(0);
  });
  Fill(sim.Overlay_UpdateRatingIndicator, &Overlay_UpdateRatingIndicator);
  Fill(sim.Audio_ResetCommentary, &Audio_ResetCommentary);
  // The screen's court and scene events go on to the overlay's own listener;
  // its update steps by the main frame's time; the match shows behind it.
  Fill(sim.Overlay_ForwardElementEvent,
       [](uint32_t event, KZUIELEMENT* element) { Overlay_GetUiHandler()->HandleCallback(event, element); });
  Fill(sim.Main_GetFrameSeconds, &Main_GetFrameTime);
  Fill(sim.Main_DrawMatchBehindScreen, &Main_OnMatchScreenDraw);
  Fill(sim.Gfx_GetDisplayAspect, [] {
    const float h = static_cast<float>(Gfx_GetBackBufferHeight());
    return h > 0.0f ? static_cast<float>(Gfx_GetBackBufferWidth()) / h : 16.0f / 9.0f;
  });
  Overlay_SetSuperSimServices(&sim);

  OVERLAY_ALLSTAR_SERVICES allstar = Overlay_GetAllStarServices();
  Fill(allstar.random, [](uint32_t range) {
    return range ? static_cast<uint32_t>(Overlay_GetPresentationRandom().Next() % range) : 0u;
  });
  Fill(allstar.Loading_IsIdle, [] { return Loading_GetService().IsIdle(); });
  Fill(allstar.GameMode_GetHistoricGameIndex, &GameMode_GetHistoricGameIndex);
  // A team of the installed roster by its index and a player of its rows.
  Fill(allstar.Roster_GetTeamPlayer, [](int32_t team_id, int32_t slot) -> const PLAYERDATA* {
    const TEAMDATA* team = RosterData_GetTeam(team_id);
    return team && slot >= 0 && slot < 20 ? team->players[slot].get() : nullptr;
  });
  // The greatest-players screen holds its package in the match's shared
  // cache and finds its textures there.
  Fill(allstar.Cache_Acquire, [](uint32_t key, const char* name) {
    char16_t path[96] = {};
    for (size_t i = 0; name && name[i] && i + 1 < sizeof path / sizeof path[0]; ++i) path[i] = static_cast<char16_t>(name[i]);
    GameMode_AcquireSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), key, path, nullptr, nullptr, 0,
                                   "posed_wiring.cpp"_kzhash, __LINE__);
  });
  Fill(allstar.Cache_Release, [](uint32_t key) {
    GameMode_ReleaseSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), key, nullptr);
  });
  Fill(allstar.Cache_IsLoaded,
       [](uint32_t key) { return GameMode_IsSharedResourceReady(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), key); });
  Fill(allstar.Cache_FindTexture, [](uint32_t key, uint32_t name) {
    return static_cast<GFX_TEXTURE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, key, name, OVERLAY_PORTRAIT_TEXTURE_TYPE, 0, nullptr, 0));
  });
  Overlay_SetAllStarServices(&allstar);
  UI_RegisterElementHandler(&Overlay_GetGreatestPlayersHandler());

  // The promo waits for the online sync point 0 and takes its layouts from
  // the presentation's generator.
  OVERLAY_PROMO_SERVICES promo = Overlay_GetPromoServices();
  Fill(promo.Online_ConsumeSyncPoint, &Online_ConsumeSyncPoint);
  Fill(promo.Online_IsSyncPointReached, &Online_IsSyncPointReached);
  Fill(promo.Online_SignalSyncPoint, &Online_SignalSyncPoint);
  Fill(promo.random, [] { return Overlay_GetPresentationRandom().Next(); });
  Fill(promo.Gfx_IsScreenTransitionBusy, &Gfx_IsScreenTransitionActive);
  Fill(promo.Overlay_IsPresentationBlocked, &Overlay_IsPresentationBlocked);
  // Without a promoted game the sides are teams 17 and 10 of the roster;
  // a side's player is his team's best starter, else the team's first row.
  Fill(promo.Team_FindById, [](int32_t id) -> const TEAMDATA* { return RosterData_FindTeamById(id, nullptr); });
  Fill(promo.Team_GetDefaultPlayer,
       [](const TEAMDATA* team) -> const PLAYERDATA* { return team ? team->players[0].get() : nullptr; });
  Fill(promo.Player_GetPrimaryPosition, &RosterRecord_GetPrimaryPosition);
  Fill(promo.Rules_RaiseGameEvent, [](int32_t event) { ScriptBind_RaiseGameEvent(event); });
  Fill(promo.Promo_RequestSide, &posed_wiring_local::RequestPromoSide);
  Fill(promo.Promo_ReleaseSide, &posed_wiring_local::ReleasePromoSide);
  Fill(promo.Promo_AcquireAnimations, [] {
    GameMode_AcquireSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), OVERLAY_PROMO_ANIMATIONS,
                                   u"animations_promo_crawl.iff", nullptr, nullptr, 0, "posed_wiring.cpp"_kzhash,
                                   __LINE__);
  });
  Fill(promo.Promo_ReleaseAnimations, [] {
    GameMode_ReleaseSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), OVERLAY_PROMO_ANIMATIONS, nullptr);
  });
  Fill(promo.Promo_AreAssetsLoaded, &posed_wiring_local::PromoAssetsLoaded);
  Fill(promo.Promo_FindAnimation, &posed_wiring_local::FindPromoAnimation);
  Fill(promo.Promo_CreateModels, &posed_wiring_local::CreatePromoModels);
  Fill(promo.Promo_ReleaseModels, &posed_wiring_local::ReleasePromoModels);
  Fill(promo.Promo_DrawSide, &posed_wiring_local::DrawPromoSide);
  // The element is the overlay layout of the kind's scene on the top layer.
  Fill(promo.Promo_ShowElement, &Promo_ShowElement);
  Fill(promo.Promo_IsElementReady, &Promo_IsElementReady);
  Fill(promo.Promo_QueueCommands, &Promo_QueueCommands);
  Fill(promo.Promo_SetNodeVisible, &Promo_SetNodeVisible);
  Fill(promo.Promo_SetElementVisible, &Promo_SetElementVisible);
  Fill(promo.Promo_RemoveElement, &Promo_RemoveElement);
  Fill(promo.Promo_ReleaseLogos, &Promo_ReleaseLogos);
  Fill(promo.Promo_FindMarker, &Promo_FindMarker);
  Fill(promo.Promo_GetNodeRectangle, &Promo_GetNodeRectangle);
  Fill(promo.Promo_GetElementRectangle, &Promo_GetElementRectangle);
  Fill(promo.Promo_DrawElementNodes, &Promo_DrawElementNodes);
  Fill(promo.Promo_PushMenu, [] { VelkoMenu_PushMenu(VelkoMenu_GetMainProcess(), &posed_wiring_local::PROMO_MENU); });
  // Its music: event 404 held on the soundtrack's stream from the show,
  // started with the element's play; the skip's level and the commentary's
  // reset.
  Fill(promo.Audio_StartMusicEvent, &Audio_StartMusicEvent);
  Fill(promo.Audio_StartPromoMusic, &Audio_StartPromoMusic);
  Fill(promo.Audio_SetMusicEventLevel, &Audio_SetMusicEventLevel);
  Fill(promo.Audio_ResetCommentary, &Audio_ResetCommentary);
  Fill(promo.Team_GetPresentationPlayer, &Team_GetPresentationPlayer);
  // A promoted game is a schedule game, side 0 its home team.
  Fill(promo.Game_GetTeam, [](const void* game, int32_t side) -> const TEAMDATA* {
    return RosterData_GetGameTeam(static_cast<const SCHEDULE_GAME*>(game), side);
  });
  Fill(promo.Team_IsExcluded, &Overlay_IsPromoTeamExcluded);
  Fill(promo.Game_IsExcluded, &Overlay_IsPromoGameExcluded);
  Overlay_SetPromoServices(&promo);
  // The breaks' promo panel is the game promo of the break's promo record:
  // set up (kept assets) as the break begins so that it loads during the
  // quarter's end, asked for by the commercial, which waits for it to end,
  // and let go with everything it holds as the break ends. The data panels
  // step it each frame.
  FLOW_BREAK_SERVICES breaks = Flow_GetBreakServices();
  Fill(breaks.Overlay_CanShowPromo, &Overlay_CanShowPromo);
  Fill(breaks.Overlay_GetCurrentPromoRecord, [] { return static_cast<const void*>(Overlay_GetCurrentPromoRecord()); });
  Fill(breaks.Overlay_RequestPromoPanel, &Overlay_SetGamePromo);
  Fill(breaks.Overlay_StartPromoPanel, &Overlay_RequestGamePromo);
  Fill(breaks.Overlay_FinishPromoPanel, &Overlay_OnGamePromoFlowEnd);
  Fill(breaks.Overlay_CancelPromoPanel, &Overlay_StopGamePromo);
  Fill(breaks.Overlay_IsPromoPanelIdle, &Overlay_IsGamePromoIdle);
  Fill(breaks.Overlay_IsPromoPanelPending, &Overlay_IsGamePromoActive);
  Flow_SetBreakServices(&breaks);

  // The 3-D lineups are showcases. Their sets' package is held in the
  // match's shared cache from the load to the unload. No showcase menu is
  // pushed over the match, so the lineup's owner steps it with its frame's
  // time when it asks whether the lineup is done: the models are handed
  // on, and once past the end the fade runs and answers done.
  PREGAME_SERVICES pregame = Presentation_GetPregameServices();
  Fill(pregame.Overlay_LoadLineupPackage, [](int32_t) {
    char16_t path[32] = {};
    for (size_t i = 0; OVERLAY_SHOWCASE_SETS_FILE[i]; ++i) path[i] = static_cast<char16_t>(OVERLAY_SHOWCASE_SETS_FILE[i]);
    GameMode_AcquireSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), OVERLAY_SHOWCASE_SETS_KEY, path,
                                   nullptr, nullptr, 0, "posed_wiring.cpp"_kzhash, __LINE__);
  });
  Fill(pregame.Overlay_UnloadLineupPackage, [] {
    Overlay_StopShowcase();
    GameMode_ReleaseSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), OVERLAY_SHOWCASE_SETS_KEY, nullptr);
  });
  // A row with the early fade fades once its last but one cue is reached,
  // so that the fade covers the last one; any other once past its end.
  Fill(pregame.Overlay_IsLineupDone, [] {
    Overlay_UpdateShowcase(Main_GetFrameTime());
    Overlay_SubmitShowcaseModels();
    const OVERLAY_SHOWCASE_ROW& row = Overlay_GetShowcaseRow(Overlay_GetShowcaseKind());
    int32_t segments = 0;
    while (segments < OVERLAY_SHOWCASE_MAX_SEGMENTS && row.timeline[segments] != OVERLAY_SHOWCASE_TIMELINE_END)
      ++segments;
    const int32_t last = segments > 0 ? segments - 1 : 0;
    const int32_t time_to_fade =
        row.early_fade && last > 0 ? Overlay_IsShowcaseAtCue(last - 1) : Overlay_IsShowcasePastEnd(last);
    if (time_to_fade) Overlay_ShowcaseFadeCheck(&posed_wiring_local::lineup_done, last);
    return posed_wiring_local::lineup_done;
  });
  // A lineup whose set is not there to start is given up on.
  Fill(pregame.Overlay_IsLineupAborted, [] { return Overlay_IsShowcaseActive() || Overlay_GetShowcaseRun().started ? 0 : 1; });
  Fill(pregame.Overlay_GetLineupTime, &Overlay_GetShowcaseTotalTime);
  Fill(pregame.Overlay_StartLineup, [](int32_t kind, const void* const five[5]) {
    const PLAYERDATA* players[5] = {};
    int32_t count = 0;
    while (count < 5 && five && five[count]) {
      players[count] = static_cast<const PLAYERDATA*>(five[count]);
      ++count;
    }
    posed_wiring_local::lineup_done = 0;
    Overlay_StartShowcase(kind, count, players, kind == 3 ? players[0] : nullptr);
  });
  Presentation_SetPregameServices(&pregame);

  PRESENTATION_SIGNATURE_SERVICES signatures = Presentation_GetSignatureServices();
  Fill(signatures.Overlay_ResetFlic, &Overlay_ResetFlic);
  Fill(signatures.Overlay_OpenFlic, &Overlay_OpenFlic);
  Fill(signatures.Overlay_PlayFlic, &Overlay_PlayFlic);
  Presentation_SetSignatureServices(&signatures);

  // The data panels' call sites: the overlay system's start, end and
  // frame run the super-sim screen, the game promo and the all-star
  // capture.
  OVERLAY_DATA_PANEL_CALLS& panels = Overlay_GetDataPanelCalls();
  Fill(panels.Overlay_StartSuperSim, &Overlay_StartSuperSim);
  Fill(panels.Overlay_ResetPromo, &Overlay_ResetGamePromo);
  Fill(panels.Overlay_StopPromo, &Overlay_EndGamePromo);
  Fill(panels.Overlay_EndSuperSim, &Overlay_EndSuperSim);
  Fill(panels.Overlay_UpdateSuperSim, &Overlay_UpdateSuperSim);
  Fill(panels.Overlay_UpdatePromo, &Overlay_UpdateGamePromo);
  Fill(panels.Overlay_UpdateAllStarCapture, &Overlay_UpdateAllStarCapture);
  Fill(panels.Overlay_DrawSuperSimCourt, &Overlay_DrawSuperSimCourt);
  Fill(panels.Overlay_DrawSuperSimModels, &Overlay_DrawSuperSimModels);
  Fill(panels.Overlay_DrawPromo, &posed_wiring_local::DrawPosedScenes);
}
