// The pregame teaser's world: the match's players and team copies, the
// allowed test's options, the rules' game events, the screen fade and
// transitions, the file system (a movie clip's file), the schedule's kind
// and tip-off hour, the league's ranks and ring stat, the full-screen look
// the bloom drives, and the behaviour's table that asks whether the teaser
// runs (audio's and the camera's own installers fill theirs). Entries of
// modules the program does not have (holidays, the capture list, the music
// voice, actor resets) stay empty. Only empty entries are filled.
#include "presentation/replay/instant_replay.h"
#include "engine/file/file_system.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "league/records/teams/team_data.h"
#include "modes/franchise/snapshot_handler.h"
#include "online/input/controller_slots.h"
#include "presentation/arena/models/finals_props.h"
#include "presentation/overlay/media/particle_system.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/teaser/beat_tracker.h"
#include "presentation/teaser/popup_gate.h"
#include "presentation/overlay/presentation_hub.h"
#include "presentation/teaser/teaser.h"
#include "presentation/teaser/teaser_exterior.h"
#include "presentation/teaser/teaser_moments.h"
#include "presentation/teaser/teaser_transitions.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/effects/screen_look.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/effects/screen_transition.h"
#include "script/bind/script_bind.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/courteval/offence/dunk_test.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/courtside/team_lineups.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/restarts/spot_rows.h"
#include "gameplay/players/clips/clip_points.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/actor_pass.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/multianim/core/multi_anim_cast.h"
#include "gameplay/multianim/scenes/scene_choice.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "presentation/overlay/presentation_subjects.h"
#include "league/roster/history/arena_records.h"
#include "presentation/teaser/teaser_anims.h"
#include "shell/config/config.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_league.h"
#include "stats/value/stat_value.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/timed/screen_fade.h"
#include "ui/menu/menu_process.h"

namespace teaser_wiring_local {

// The in-match players, home slots then away: the index-th one.
PLAYERDATA* GamePlayer(int32_t index) {
  int32_t i = 0;
  for (PLAYERDATA* p = Main_GetHomeFirstPlayer(); p; p = Main_GetHomeNextPlayer(p))
    if (i++ == index) return p;
  for (PLAYERDATA* p = Main_GetAwayFirstPlayer(); p; p = Main_GetAwayNextPlayer(p))
    if (i++ == index) return p;
  return nullptr;
}

// The current scheduled game: null without a league schedule.
const SCHEDULE_GAME* ScheduledGame() { return RosterData_HasSchedule() ? RosterData_GetCurrentScheduledGame() : nullptr; }

// The kind bits (0-1) of the game's flags byte; -1 without a schedule.
int32_t CurrentGameKind() {
  const SCHEDULE_GAME* game = ScheduledGame();
  return game ? game->flags & 3 : -1;
}

// The team's stat scope is its season's (the playoff part when the season
// keeps one); its position among the ranked scope choices names the table.
int32_t TeamRank(const TEAMDATA* team) {
  Stats_FinishRankingTable(0);
  const int32_t table = CurrentGameKind() == 3 ? 0 : Stats_FindScopeChoice(Stats_GetTeamSeasonScope());
  return team ? Stats_GetTeamLeagueRank(team, 0, 0, table) : 0;
}

// The full-screen look the bloom saves and drives: the tone section (mode
// 1), value A its contrast (-5..5), B its brightness and C its tone amount.
void GetLook(int32_t* mode, float* a, float* b, float* c) {
  if (mode) *mode = Gfx_GetLookMode();
  if (a) *a = Gfx_GetCurrentLookValue(LOOK_TONE_CONTRAST);
  if (b) *b = Gfx_GetCurrentLookValue(LOOK_TONE_BRIGHTNESS);
  if (c) *c = Gfx_GetCurrentLookValue(LOOK_TONE_AMOUNT);
}

// The kind of the moment the running teaser plays; 0 when none runs.
int32_t CurrentMomentKind() {
  const TEASER_MOMENT* m = Presentation_IsTeaserActive() ? Presentation_GetCurrentTeaserMoment() : nullptr;
  return m ? m->kind : 0;
}

// The world while a moment with actors covers the match: the animation
// clock, the actors' states and animations, the multi-actor groups and the
// balls, without the gameplay step (no AI, no rules, no game clock).
void UpdateTeaserWorld(float dt) {
  const float step = dt > 0.12f ? 0.12f : dt;
  GameTimer_StepRoot(step);
  MultiAnim_UpdatePlayerStates();
  Anim_StepPlayers();
  Anim_StepAllActors();
  Player_AdvancePlayerAnimations();
  // Bench players play their animations in place, as on the bench, except
  // those a staged scene cast: they walk with their parts.
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a)) {
    const bool active = !(a->flags & ACTOR_FLAG_SKIP) || (a->flags & ACTOR_FLAG_BENCH_ANIMATES);
    const bool cast = MultiAnim_GetCastParticipant(a) != nullptr;
    if (active && a->anim_player)
      Anim_AdvancePlayback(a->anim_player, a, step, cast ? &Anim_ApplyRootDelta : nullptr, &Anim_OnAnimationEnd, 0);
  }
  Player_AdvanceOtherActorAnimations();
  Ball_UpdateAll(step);
}

// The court objects of kind 1 (one at each basket end, shape kind mask 2):
// the first whose first depth bound (its solid box's nearer z) is negative,
// or not; the two bounds in court space.
int32_t FindCourtObjectBounds(int32_t want_negative, float* first, float* second) {
  COLLISION_WORLD_ITERATOR it{};
  for (int ok = Actor_FirstWorldItem(&it, 2); ok; ok = Actor_NextWorldItem(&it, 2)) {
    if (it.state != COLLISION_ITEM_SHAPE || !it.shape) continue;
    const float dz = it.owner ? it.owner->m[3][2] : 0.0f;
    const float a = it.shape->solid_min.z + dz, b = it.shape->solid_max.z + dz;
    if ((a < 0.0f) != (want_negative != 0)) continue;
    *first = a;
    *second = b;
    return 1;
  }
  return 0;
}

// The toss: the ball leaves its holder into the pass state (5), or a free
// ball is put in it (a shot in flight settled first); its bit 12 cleared,
// it is put at the start, its flight refreshed with a zero step and
// launched to the target in the time with one turn of spin; the ball on its
// way is recorded for the actor as a pass's receiver and arrival. The
// actor's own catch is his animation's, so his state is not switched.
void LaunchToss(GAME_BALL* ball, const float start[3], const float target[3], float time, GAME_ACTOR* actor) {
  if (!ball) return;
  if (ball->holder) Ball_ReleaseFromHolder(ball, 5);
  else Ball_SetState(ball, 5);
  ball->flags &= ~0x1000u;
  const float from[4] = {start[0], start[1], start[2], 1.0f};
  const float to[4] = {target[0], target[1], target[2], 1.0f};
  for (int32_t k = 0; k < 4; ++k) ball->position[k] = from[k];
  if (BALL_KINEMATIC_STATE* k = ball->kinematic) {
    for (int32_t i = 0; i < 4; ++i) k->position[i] = from[i];
    Ball_SyncPositionFromCentimetres(k);
    Ball_Integrate(k, k, 0.0f, 0, 1);
    Ball_LaunchToPoint(k, to, time, 360.0f, 1);
    for (int32_t i = 0; i < 4; ++i) ball->velocity[i] = k->velocity[i];
  }
  ball->receiver = actor;
  ball->catch_time = GameTimer_GetRootSeconds() + time;
}

}  // namespace teaser_wiring_local

void Main_InstallTeaserWiring() {
  using main_wiring::Fill;
  namespace L = teaser_wiring_local;
  TEASER_SERVICES t = Presentation_GetTeaserServices();
  Fill(t.Main_GetGamePlayer, &L::GamePlayer);
  Fill(t.Main_GetGamePlayerSlot, [](int32_t index) {
    PLAYERDATA* p = L::GamePlayer(index);
    return p ? Main_GetGamePlayerSlot(reinterpret_cast<MATCH_PLAYER*>(p)) : -1;
  });
  Fill(t.Main_GetTeamPlayer, [](int32_t side, int32_t i) -> PLAYERDATA* {
    const TEAMDATA* team = side == 0 ? Main_GetHomeGameTeam() : Main_GetAwayGameTeam();
    return team && i >= 0 && i < 5 && team->players[i] ? team->players[i].get() : nullptr;
  });
  Fill(t.Main_GetTeamCopy, [](int32_t side) { return side == 0 ? Main_GetHomeGameTeam() : Main_GetAwayGameTeam(); });
  Fill(t.Online_IsGameInProgress, &Online_IsGameInProgress);
  Fill(t.Schedule_GetCurrentGameKind, &L::CurrentGameKind);
  // Stat 28 of the home team over its season.
  Fill(t.Stats_GetRingStat, [](const TEAMDATA* home) {
    return static_cast<int32_t>(Stats_GetTeamValue(home, 28, Stats_GetTeamSeasonScope(), 0));
  });
  Fill(t.Stats_GetTeamRank, &L::TeamRank);
  Fill(t.GameMode_IsCareerStageOne, [] { return GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() == 1 ? 1 : 0; });
  Fill(t.Overlay_LoadPresentationPackages, &Overlay_LoadMatchPackages);
  Fill(t.Overlay_IsPresentationBlocked, &Overlay_IsPresentationBlocked);
  Fill(t.GameMode_GetLocalOptionB, &GameMode_GetLocalOptionB);
  Fill(t.GameMode_IsHomeArenaTheVenue, [] {
    const TEAMDATA* home = GameMode_GetHomeTeam();
    const STADIUMDATA* venue = GameMode_GetVenue();
    return home && venue && home->arena.get() == venue ? 1 : 0;
  });
  Fill(t.GameMode_GetPlayType, &GameMode_GetPlayType);
  Fill(t.ScriptBind_RaiseGameEvent, [](int32_t event) { ScriptBind_RaiseGameEvent(event); });
  Fill(t.Main_StartScreenFade, [](uint32_t layer, int32_t mode, uint32_t colour, float seconds) {
    Main_StartScreenFade(layer, mode, colour, seconds, nullptr, 0);
  });
  Fill(t.Gfx_StartScreenTransition, [](float seconds) { Gfx_StartScreenTransition(0, seconds); });
  Fill(t.Gfx_IsScreenTransitionRunning, &Gfx_IsScreenTransitionActive);
  Fill(t.Gfx_EnableScreenTransitions, &Gfx_SetScreenTransitionsEnabled);
  Fill(t.VelkoMenu_GetMainProcess, &VelkoMenu_GetMainProcess);
  Fill(t.Player_ClearTeaserMarks, [] {
    PLAYER_GAME_STATE* states = Player_GetGameStates();
    for (int32_t i = 0; states && i < PLAYER_GAME_STATES; ++i) states[i].teaser_mark = 0;
  });
  Fill(t.Presentation_ResetTeaserActors, &Presentation_ResetTeaserActors);
  // The teaser's start puts the game in its opening state (2).
  Fill(t.GameType_SetState, &GameType_SetState);
  Presentation_SetTeaserServices(&t);

  // The moments with actors: the match world they act on (a started match
  // with its actors), the scene sets' paths and the match's own frame and
  // world draw.
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  Fill(w.Main_IsMatchWorldActive, [] { return Main_GetActiveMatch() && Actor_GetFirstActor() ? 1 : 0; });
  Fill(w.GameLoader_GetScenePackagePath, &GameLoader_GetScenePackagePath);
  Fill(w.Main_UpdateMatch, &Main_UpdateMatch);
  Fill(w.Main_UpdateTeaserWorld, &L::UpdateTeaserWorld);
  // The staged scenes' cast: subject 1 leads, the multi-actor search
  // places and starts the rest.
  Fill(w.Overlay_GetSubjectActor, &Overlay_GetSubjectActor);
  Fill(w.MultiAnim_PlaceCast, &MultiAnim_PlaceCast);
  Fill(w.MultiAnim_StartCast, &MultiAnim_StartCast);
  // A staged scene's set and camera path in its scene set, and the path's
  // clock.
  Fill(w.Util_FindSceneInstance, [](uint32_t context, uint32_t item) {
    return static_cast<GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, context, item, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
  });
  Fill(w.Gfx_SetSceneTime, [](GFX_SCENE_INSTANCE* path, float time) { path->SetTime(1, time); });
  Fill(w.Gfx_AdvanceSceneTime, [](GFX_SCENE_INSTANCE* path, float dt) { path->AdvanceTime(dt); });
  Fill(w.Gfx_GetSceneTime, [](GFX_SCENE_INSTANCE* path) { return path->time; });
  // The anthem's line-ups: the two sides' remembered group-scene choices
  // are its line-up slots; the request chooses both sides' anthem scenes
  // (kind a, the first pick left out with b; the third word asks for both
  // sides, which this choice always makes); their clips come from the
  // resident clip set or the standing entries' presentation group, which
  // the readiness test asks.
  Fill(w.MultiAnim_ResetTeamLineups, &MultiAnim_ResetSceneChoice);
  Fill(w.MultiAnim_RequestTeamLineups,
       [](int32_t kind, int32_t no_first_pick, int32_t) { MultiAnim_ChooseAnthemScenesBothSides(kind, no_first_pick); });
  Fill(w.MultiAnim_AreTeamLineupsLoaded, [] { return MultiAnim_AreSidesReady(1); });
  Fill(w.Behavior_StartTeamLineups, [] { Behavior_StartTeamLineups(); });
  Fill(w.Behavior_StartCourtsideSequence, &Behavior_StartCourtsideSequence);
  Fill(w.Behavior_ClearCourtsideSequence, &Behavior_ClearCourtsideSequence);
  Fill(w.Main_DrawMatchWorld, &Main_DrawMatchWorld);
  // The staged world draws the match's world passes.
  Fill(w.Main_DrawTeaserWorld, [](MENU_PROCESS*) { Main_DrawMatchWorld(); });
  Fill(w.Main_GetConfigValue, &Main_GetConfigValue);
  Fill(w.GameMode_GetMenuSetting, &GameMode_GetPlayerDetailLevel);
  Fill(w.Behavior_ResetActorState, &Behavior_ResetActorState);
  Fill(w.Ball_RestoreActorDefaultAnim, &Ball_RestoreActorDefaultAnim);
  Fill(w.Ball_PlaceActorAt, [](GAME_ACTOR* a, const float p[4], int32_t heading) { Actor_PlaceAt(a, p, heading, 0); });
  Fill(w.Franchise_ClearPhotoSlotFlags, &Franchise_ClearPhotoSlotFlags);
  // A hype set's listed partners: a ring through their bodies' links.
  Fill(w.Actor_LinkAIPartners, &Actor_LinkActors);
  // The hype moments' clips.
  Fill(w.Anim_RequestAnimation, &Presentation_RequestTeaserAnimation);
  Fill(w.Anim_IsAnimationPackageLoaded, &Presentation_IsTeaserAnimationLoaded);
  Fill(w.Anim_ReleaseAnimation, &Presentation_ReleaseTeaserAnimation);
  // The ring ceremony's finals props ("kavfinals.iff").
  Fill(w.Arena_RequestFinalsProps, &Arena_LoadFinalsProps);
  Fill(w.Arena_ReleaseFinalsProps, &Arena_UnloadFinalsProps);
  Fill(w.Arena_AreFinalsPropsLoaded, &Arena_IsFinalsLoaded);
  Fill(w.Arena_HaveFinalsPropsFailed, &Arena_HasFinalsLoadFailed);
  Fill(w.Arena_CreateFinalsProps, &Arena_CreateFinalsProps);
  Fill(w.Arena_ShowFinalsProps, &Arena_ShowFinalsProps);
  Fill(w.Arena_HideFinalsProps, &Arena_HideFinalsProps);
  Presentation_SetTeaserWorldServices(&w);

  // The staged animations' game time, ball, venue and placement.
  TEASER_ANIM_SERVICES an = Presentation_GetTeaserAnimServices();
  Fill(an.Util_GetGameTime, &GameTimer_GetRootSeconds);
  Fill(an.Ball_GetFirst, &Ball_GetFirstBall);
  Fill(an.GameMode_IsVenueMirrored, [] {
    const STADIUMDATA* venue = GameMode_GetVenue();
    return venue && (venue->word48 & (1u << 29)) ? 1 : 0;
  });
  Fill(an.Ball_GiveToActor, [](GAME_BALL* ball, GAME_ACTOR* a) {
    Ball_ReleaseFromHolder(ball, 8);
    Ball_GiveToActorByKind(ball, a);
  });
  Fill(an.Player_GetCourtPosition, [](GAME_ACTOR* a, float out[3]) {
    float p[4] = {};
    Player_GetPosition(a, p);
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
  });
  Fill(an.Anim_GetActorFacing, [](GAME_ACTOR* a) { return Anim_GetActorFacing(a); });
  // A joint's point in the clip's root frame (0 and no offset for a joint
  // the player skeleton does not have).
  Fill(an.Player_GetAnimBoneOffset, [](const ANIM_CLIP* clip, int32_t bone, float time, float out[3]) {
    KZVECTOR4 p{};
    const int32_t found = Player_GetClipJointPoint(clip, bone, time, &p);
    out[0] = found ? p.x : 0.0f;
    out[1] = found ? p.y : 0.0f;
    out[2] = found ? p.z : 0.0f;
    return found;
  });
  Fill(an.Anim_PlayFromTime, [](GAME_ACTOR* a, const ANIM_CLIP* clip, float time, float rate) {
    if (clip) Anim_PlayOnActorSimple(a, clip, time, 0.0f, rate, 0, 0, 0, nullptr);
  });
  Fill(an.Ball_PlaceActor, [](GAME_ACTOR* a, const float p[4], int32_t heading) { Actor_PlaceAt(a, p, heading, 0); });
  Fill(an.Actor_FindCourtObjectBounds, &L::FindCourtObjectBounds);
  Fill(an.Ball_LaunchToss, &L::LaunchToss);
  Presentation_SetTeaserAnimServices(&an);

  TEASER_EXTERIOR_SERVICES x = Presentation_GetTeaserExteriorServices();
  Fill(x.Schedule_GetGameHour, [] {
    const SCHEDULE_GAME* game = L::ScheduledGame();
    return game ? RosterData_GetDateHour(RosterData_GetGameDate(game)) : -1;
  });
  Fill(x.KZFILE_GetFileInfo, [](const char16_t* path) {
    KZFILEINFO info{};
    return File_GetFileSystem().GetFileInfo(&info, path) ? 1 : 0;
  });
  Presentation_SetTeaserExteriorServices(&x);
  TEASER_LOOK_SERVICES look = Presentation_GetTeaserLookServices();
  Fill(look.Gfx_GetFullScreenLook, &L::GetLook);
  Fill(look.Gfx_SetFullScreenLookMode, &Gfx_SetLookMode);
  Fill(look.Gfx_SetFullScreenLookValueA, [](float a) { Gfx_SetCurrentLookValue(LOOK_TONE_CONTRAST, a); });
  Fill(look.Gfx_SetFullScreenLookValuesBC, [](float b, float c) {
    Gfx_SetCurrentLookValue(LOOK_TONE_BRIGHTNESS, b);
    Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, c);
  });
  Presentation_SetTeaserLookServices(&look);
  // The beats' director events and the popup gate's user setup word.
  BEAT_SERVICES beats = Presentation_GetBeatServices();
  Fill(beats.ScriptBind_RaiseGameEvent, [](int32_t event) { ScriptBind_RaiseGameEvent(event); });
  Presentation_SetBeatServices(&beats);
  POPUP_GATE_SERVICES gate = Presentation_GetPopupGateServices();
  Fill(gate.GameMode_GetUserSetupWord14, [](int32_t user_slot) {
    const USER_SETUP* setup = GameMode_GetUserSetup(user_slot);
    return setup ? setup->word14 : 0;
  });
  Fill(gate.GameType_GetCurrentStateId, &GameType_GetCurrentStateId);
  Fill(gate.Replay_IsInstantReplayActive, &Replay_IsInstantReplayActive);
  Presentation_SetPopupGateServices(&gate);

  // The overlay movie pauses while the match frame update runs.
  OVERLAY_MOVIE_SERVICES movie = Overlay_GetMovieServices();
  Fill(movie.Main_IsMatchUpdating, &Main_IsMatchUpdating);
  Overlay_SetMovieServices(&movie);
  // The particle systems draw only with the video setting on.
  PARTICLESYSTEM_SERVICES particles = Particle_GetServices();
  Fill(particles.Main_GetParticleEffectSetting,
       [] { return Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_PARTICLEFFECT); });
  Particle_SetServices(&particles);

  BEHAVIOR_CONTROL_SERVICES b = Behavior_GetControlServices();
  Fill(b.Presentation_IsTeaserActive, &Presentation_IsTeaserActive);
  Behavior_SetControlServices(&b);
  // The shot, animation and dunk tests ask the current moment's kind (8:
  // a dunk moment plays).
  ANIM_SHOT_SERVICES shot = Anim_GetShotServices();
  Fill(shot.Presentation_GetTeaserMode, &L::CurrentMomentKind);
  Anim_SetShotServices(&shot);
  ANIM_ACTOR_QUERY_SERVICES query = Anim_GetActorQueryServices();
  Fill(query.Presentation_GetTeaserMomentType, &L::CurrentMomentKind);
  Anim_SetActorQueryServices(&query);
  COURTEVAL_DUNK_SEAMS dunk = CourtEval_GetDunkSeams();
  Fill(dunk.Presentation_GetTeaserMomentKind, &L::CurrentMomentKind);
  CourtEval_SetDunkSeams(&dunk);
}
