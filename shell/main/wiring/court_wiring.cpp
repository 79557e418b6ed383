// The court's baskets, stanchion clocks and balls joined to the program:
// the league's play type, venue and options, the rules' clocks, the boot
// sequence, the match and camera gates of the basket fade, the ball code's
// rim events, the scoreboard's readings of the rules and the floor rings'
// readings of the players, their controllers and zones.
#include <cstring>

#include "camera/core/camera_module.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/matchup_record.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/courteval/defence/team_record.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/players/court/zone_ellipse.h"
#include "gameplay/rules/state/pass_values.h"
#include "league/game_mode/settings/user_setup.h"
#include "online/input/controller_slots.h"
#include "presentation/hud/hud_components.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/history/arena_records.h"
#include "presentation/arena/court/arena_scoreboard.h"
#include "presentation/arena/court/baskets.h"
#include "presentation/arena/court/court_indicators.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/arena/court/court_services.h"
#include "presentation/replay/highlight_reel.h"
#include "shell/bootup/bootup.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"

void Main_InstallCourtWiring() {
  ARENA_COURT_SERVICES s{};
  s.play_type = &GameMode_GetPlayType;
  s.play_variant = &GameMode_GetPlayVariant;
  s.local_option_c = &GameMode_GetLocalOptionC;
  s.league_mode = &GameMode_GetLeagueMode;
  s.GameMode_CheckLeagueState = &GameMode_CheckLeagueState;
  s.venue_flags = [] {
    const STADIUMDATA* venue = GameMode_GetVenue();
    return venue ? venue->word48 : 0u;
  };
  // The venue word's kind (bits 22-24), not the bench props' kind.
  s.venue_kind = [] {
    const STADIUMDATA* venue = GameMode_GetVenue();
    return venue ? static_cast<int32_t>(venue->word48 >> 22 & 7u) : -1;
  };
  s.RosterData_IsStreetVenue = [] { return RosterData_IsArenaKind345(GameMode_GetVenue()); };
  s.boot_sequence = &Main_GetBootSequenceFlag;
  s.Rules_GetShotClockDisplay = &Rules_GetShotClock;
  s.game_clock = &Rules_GetGameClock;
  s.match_active = &Main_GetActiveMatch;
  s.match_updating = &Main_IsMatchUpdating;
  s.reel_in_phase6 = &Replay_IsReelInPhase6;
  s.gameplay_camera_active = &Camera_IsGameplayCameraActive;
  Arena_SetCourtServices(&s);

  // The scoreboard's score, period, clock and the two sides' fouls and
  // timeouts left (full and short).
  ARENA_SCOREBOARD_SOURCES board{};
  board.home_score = &Rules_GetTeamOneScore;
  board.away_score = &Rules_GetTeamTwoScore;
  board.period = &Rules_GetCurrentPeriod;
  board.clock = &Rules_GetGameClock;
  board.team_fouls = [](int32_t side) { return Rules_GetState()->court_sides[side & 1].period_fouls; };
  board.timeouts_left = [](int32_t side) {
    const RULES_COURT_SIDE& c = Rules_GetState()->court_sides[side & 1];
    return c.timeouts[0] + c.timeouts[1];
  };
  Arena_SetScoreboardSources(&board);

  // The floor rings: the players by court slot and in list order, the
  // sides, positions, angles and assignments the game keeps, the pass
  // options, controllers, zones and colours, and the draw's gates. The
  // zone's mirror flag stays empty: the coverage blend already turns the
  // zone's spots to the defender's side of the court. No gameplay module
  // keeps the state word the play-type-3 gate reads.
  ARENA_INDICATOR_SERVICES rings{};
  rings.player_by_slot = [](int32_t team, int32_t slot) { return Player_FindBySlot(Player_GetTeamRecord(team), slot); };
  rings.is_hidden = [](const GAME_ACTOR* a) { return static_cast<int32_t>((a->flags & ACTOR_FLAG_SKIP) != 0); };
  rings.is_offence = [](const GAME_ACTOR* a) { return static_cast<int32_t>(a->team && a->team == Rules_GetState()->offence); };
  rings.is_defence = [](const GAME_ACTOR* a) { return static_cast<int32_t>(a->team && a->team == Rules_GetState()->defence); };
  rings.CourtEval_IsPlayStopped = [](const GAME_ACTOR* a) {
    return CourtEval_IsPlayStopped(CourtEval_GetTeamRecord(a->team));
  };
  rings.first_team_mate = [](const GAME_ACTOR* a) { return a->team ? a->team->first_player : nullptr; };
  rings.next_team_mate = &Actor_GetNextTeammate;
  rings.first_opponent = [](const GAME_ACTOR* a) -> GAME_ACTOR* {
    TEAM_GAME_RECORD* other = a->team == Player_GetTeamRecord(0) ? Player_GetTeamRecord(1) : Player_GetTeamRecord(0);
    return a->team && other ? other->first_player : nullptr;
  };
  rings.Rules_GetPassValues = [](const GAME_ACTOR* a, float values[2], GAME_ACTOR* players[2], float extras[2]) {
    return Rules_GetPassValues(a, values, players, extras, 2);
  };
  rings.controller_id = [](const GAME_ACTOR* a) { return a->controller ? a->controller->user_slot : -1; };
  rings.controller_paused = [](const GAME_ACTOR* a) {
    return static_cast<int32_t>(a->controller && (a->controller->assist_flags >> 17 & 1u));
  };
  rings.is_controller_slot_free = &Online_IsLocalController;
  rings.GameMode_GetControllerUser = &GameMode_GetControllerUser;
  rings.Presentation_GetPlayerColour = [](const GAME_ACTOR* a) {
    return Presentation_GetPlayerHudColourGrey(const_cast<GAME_ACTOR*>(a), 255);
  };
  rings.zone = [](const GAME_ACTOR* d, float centre[4], float extents[4], int32_t* size) {
    const COURTEVAL_ZONE_SLOT* r = Actor_GetMatchupRecord(Actor_GetDefenceCoverage(d->team), d);
    if (!r) return 0;
    const float c[4] = {r->centre_x, 0.0f, r->centre_z, 1.0f}, e[4] = {r->half_width, 0.0f, r->half_depth, 1.0f};
    PLAYER_ZONE_ELLIPSE zone;
    *size = r->spot_id;
    if (!Player_GetZoneEllipse(&zone, d, c, e, r->spot_id)) return 0;
    // The defender's zone grows with his model, as his reach does.
    Player_ScaleZoneEllipse(&zone, d->scale > 0.0f ? d->scale : 1.0f);
    std::memcpy(centre, zone.centre, sizeof zone.centre);
    std::memcpy(extents, zone.extents, sizeof zone.extents);
    return 1;
  };
  rings.position = [](const GAME_ACTOR* a, float out[4]) { Player_GetPosition(a, out); };
  rings.feet = [](const GAME_ACTOR* a, float out[4]) {
    if (!a->pose) return;
    const float* f = a->pose[ANIM_JOINT_FOOT_A].m[3];
    const float* g = a->pose[ANIM_JOINT_FOOT_B].m[3];
    for (int32_t i = 0; i < 3; ++i) out[i] = (f[i] + g[i]) * 0.5f;
  };
  rings.distance_to_assignment = &Rules_GetDistanceToAssignment;
  rings.vector_to_angle = [](const float v[4]) { return TeamAI_VectorToAngle(KZVECTOR4{v[0], v[1], v[2], v[3]}); };
  rings.game_type_state = &GameType_GetCurrentStateId;
  rings.drill_actor_on_defence = [] {
    return static_cast<int32_t>(GameType_GetDrillActor(Rules_GetState()->defence) != nullptr);
  };
  rings.play_type = &GameMode_GetPlayType;
  rings.match_updating = &Main_IsMatchUpdating;
  rings.shared_word = &Arena_IsDofEnabled;
  rings.local_variant2 = &GameMode_IsLocalVariant2;
  Arena_SetIndicatorServices(&rings);

  BALL_FRAME_SEAMS frame = *Ball_GetFrameSeams();
  frame.Arena_OnRimHit = &Arena_OnRimHit;
  Ball_SetFrameSeams(&frame);
}
