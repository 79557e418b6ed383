/*
 * Connects the arena's crowd code to the league records, the rules, the replay stream and the
 * overlay by filling tables of function pointers and passing each to its owner's setter. Where
 * signatures already agree the table takes the function itself; elsewhere a captureless lambda
 * casts opaque handles, picks bits out of packed words or chooses the answer for a missing record.
 * The interest table is built in its own helper, which the installer runs first. The close-up and
 * vendor tables share one static array of replay channels, filled on first use and looked up by id
 * when a channel is linked, unlinked or written.
 */
#include "shell/main/run/crowd_services.h"

#include "engine/math/random.h"
#include "frontend/menus/arena_ambience.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/records/teams/team_season_record.h"
#include "league/records/teams/team_strength.h"
#include "league/schedule/schedule.h"
#include "league/roster/history/arena_records.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/closeup_crowd.h"
#include "presentation/arena/crowd/closeup_replay.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_interest.h"
#include "presentation/arena/crowd/crowd_reaction.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/arena/crowd/crowd_spectators.h"
#include "presentation/arena/crowd/vendors.h"
#include "presentation/arena/venue/venue_services.h"
#include "presentation/hud/crowd_mood.h"
#include "presentation/overlay/pressbook/photo_spots.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "shell/config/config.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"

namespace crowd_services_local {

// The interest table passes teams as untyped pointers and games as integers, and these helpers
// turn them back. They cast without checking, so a pointer of another type would be misread, and
// the entries that read team fields directly need a non-null team. A null game becomes handle 0,
// which is how "no game" travels through the table.
const TEAMDATA* Team(const void* t) { return static_cast<const TEAMDATA*>(t); }
const SCHEDULE_GAME* Game(uintptr_t g) { return reinterpret_cast<const SCHEDULE_GAME*>(g); }
uintptr_t Handle(const SCHEDULE_GAME* g) { return reinterpret_cast<uintptr_t>(g); }

// The league's records the crowd interest of a matchup reads: the teams'
// rows (fan interest +156, hype +160), their season records and the
// schedule. The transaction log is the franchise engine's and not kept.
void InstallInterest() {
  CROWD_INTEREST_SERVICES s{};
  s.league_mode = &GameMode_GetLeagueMode;
  s.team_id = [](const void* t) { return static_cast<int32_t>(Team(t)->team_id); };
  s.interest = [](const void* t) { return Team(t)->value156; };
  s.hype = [](const void* t) { return Team(t)->value160; };
  // The division is the four bits from bit 23 up, so it lies in 0 to 15: a word756 of 0x02800000
  // shifts down to 5 and gives division 5.
  s.division = [](const void* t) { return static_cast<int32_t>((Team(t)->word756 >> 23) & 15u); };
  s.conference = [](const void* t) { return RosterRecord_GetTeamConference(Team(t)); };
  // The table hands the team over as const, so the cast is needed to write to it. A record that is
  // not writable is left as it was and the caller is not told. The modified mark comes last, once
  // both values are in place.
  s.write_interest_hype = [](const void* t, float interest, float hype) {
    TEAMDATA* team = const_cast<TEAMDATA*>(Team(t));
    if (!RosterRecord_IsWritable(team)) return;
    team->value156 = interest;
    team->value160 = hype;
    RosterRecord_MarkTeamModified(team);
  };
  s.wins = [](const void* t, int32_t scope) {
    return static_cast<int32_t>(Stats_GetTeamValue(Team(t), STAT_WINS, scope, 0));
  };
  s.losses = [](const void* t, int32_t scope) {
    return static_cast<int32_t>(Stats_GetTeamValue(Team(t), STAT_LOSSES, scope, 0));
  };
  // One signed number carries both streaks: three straight wins with no losing streak give 3 - 0 =
  // 3, two straight losses give 0 - 2 = -2.
  s.streak = [](const void* t) {
    return RosterRecord_GetWinStreak(Team(t)) - RosterRecord_GetLossStreak(Team(t));
  };
  s.rating_word = [](const void* t) { return RosterRecord_GetTeamRatingWord(Team(t)); };
  s.player_count = [](const void* t) { return static_cast<int32_t>(Team(t)->player_count); };
  // The index is checked against the 20 roster slots, not against player_count, so a caller that
  // wants only the counted players must stop at the count itself. Outside 0 to 19 the answer is
  // null.
  s.player = [](const void* t, int32_t i) -> const void* {
    return i >= 0 && i < 20 ? Team(t)->players[i].get() : nullptr;
  };
  s.overall_fraction = [](const void* p) {
    return RosterRecord_GetOverallFraction(static_cast<const PLAYERDATA*>(p));
  };
  s.unique_id = [](const void* p) { return static_cast<int32_t>(static_cast<const PLAYERDATA*>(p)->unique_id); };
  s.league_size = &GameMode_GetLeagueSize;
  s.team_by_slot = [](int32_t slot) -> const void* { return GameMode_GetTeamBySlot(slot); };
  s.playoff_seed_team = [](int32_t seed) -> const void* { return GameMode_GetPlayoffSeedTeam(seed); };
  s.user_team = []() -> const void* { return GameMode_GetUserTeam(); };
  s.current_game = [] { return Handle(RosterData_GetCurrentScheduledGame()); };
  s.previous_game = [](uintptr_t g, const void* t) { return Handle(RosterData_GetPreviousGameOfTeam(Game(g), Team(t))); };
  // Fills the caller's struct and answers 1 in every case, so the answer does not tell whether the
  // handle named a game; the caller should rule out handle 0 first. The mask keeps the kind within
  // 0 to 3.
  s.describe_game = [](uintptr_t g, CROWD_INTEREST_GAME* out) {
    const SCHEDULE_GAME* game = Game(g);
    out->kind = RosterData_GetGameKind(game) & 3;
    out->winner = RosterData_GetGameWinner(game);
    out->loser = RosterData_GetGameLoser(game);
    out->first_team = RosterData_GetGameTeam0(game);
    out->date = static_cast<int32_t>(RosterData_GetGameDate(game));
    return 1;
  };
  Arena_SetCrowdInterestServices(&s);
}

// The close-up members' three channels and the vendors' one in the replay
// stream: "C8", "C7" and "Cw" played back from the latest frame, "C6"
// between the two frames around the playback time.
REPLAY_CHANNEL channels[4];

// Static storage starts at zero, so a zero id in the first entry means the array is still
// unfilled, and the setup runs on the first call only. This relies on the first channel's id being
// nonzero. The entries live as long as the program, so their addresses stay valid while linked. An
// id that matches none of the four gives null.
REPLAY_CHANNEL* Channel(uint32_t id) {
  if (!channels[0].id) {
    channels[0].id = static_cast<uint16_t>(CROWD_CLOSEUP_LINKS_CHANNEL);
    channels[0].apply.state = [](REPLAY_STREAM*, const void* p, uint32_t n, float) {
      Arena_PlayBackCloseUpLinks(static_cast<const uint8_t*>(p), static_cast<int32_t>(n));
    };
    channels[1].id = static_cast<uint16_t>(CROWD_CLOSEUP_MEMBERS_CHANNEL);
    channels[1].apply.state = [](REPLAY_STREAM*, const void* p, uint32_t n, float) {
      Arena_PlayBackCloseUpMembers(static_cast<const uint8_t*>(p), static_cast<int32_t>(n));
    };
    channels[2].id = static_cast<uint16_t>(CROWD_CLOSEUP_POSES_CHANNEL);
    // This channel sets the pair callback, not the state one: it receives two records, each with
    // its own byte count, and f to place the pose between them. The two sizes may differ, so both
    // are passed on.
    channels[2].apply.pair = [](REPLAY_STREAM*, const void* a, uint32_t na, const void* b, uint32_t nb, float f) {
      Arena_PlayBackCloseUpPoses(static_cast<const uint8_t*>(a), static_cast<int32_t>(na),
                                 static_cast<const uint8_t*>(b), static_cast<int32_t>(nb), f);
    };
    channels[3].id = static_cast<uint16_t>(VENDOR_CHANNEL);
    channels[3].apply.state = [](REPLAY_STREAM*, const void* p, uint32_t n, float) {
      Arena_SetRecordedVendors(static_cast<const uint8_t*>(p), static_cast<int32_t>(n));
    };
  }
  for (REPLAY_CHANNEL& c : channels)
    if (c.id == id) return &c;
  return nullptr;
}
void Link(uint32_t id) { Replay_LinkChannel(Channel(id), 0); }
void Unlink(uint32_t id) { Replay_UnlinkChannel(Channel(id)); }
// Reserves room for one record and returns where to write it, or null for an unknown id or a size
// of zero or less. The size test must come before the cast, since -1 would turn into 4294967295
// bytes. Callers have to check for null before writing.
uint8_t* AppendState(uint32_t id, int32_t bytes) {
  REPLAY_CHANNEL* c = Channel(id);
  return c && bytes > 0 ? static_cast<uint8_t*>(Replay_ReserveState(c, static_cast<uint32_t>(bytes))) : nullptr;
}
// Same guards as AppendState, but the room is reserved as a keyframe, for records that are blended
// on playback.
uint8_t* AppendKeyframe(uint32_t id, int32_t bytes) {
  REPLAY_CHANNEL* c = Channel(id);
  return c && bytes > 0 ? static_cast<uint8_t*>(Replay_ReserveKeyframe(c, static_cast<uint32_t>(bytes))) : nullptr;
}

}  // namespace crowd_services_local

// The tables made here start from empty braces, so an entry that is not assigned holds no garbage;
// the scoring table is the exception and starts from the current one.
void Main_InstallCrowdServices() {
  crowd_services_local::InstallInterest();
  CROWD_ANIM_SERVICES anim{};
  anim.Arena_GetCrowdLevel = &Arena_GetCrowdLevel;
  anim.GameMode_GetPlayType = &GameMode_GetPlayType;
  anim.Arena_ChooseCrowdReaction = &Arena_ChooseCrowdReaction;
  Arena_SetCrowdAnimServices(&anim);

  CROWD_REACTION_SERVICES reaction{};
  reaction.Presentation_GetCrowdMoodProgress = &Presentation_GetCrowdMoodProgress;
  reaction.FrontEnd_GetArenaAmbienceFlag = &FrontEnd_GetArenaAmbienceFlag;
  reaction.GameMode_GetPlayType = &GameMode_GetPlayType;
  reaction.GameMode_IsOverrideEnabled = &GameMode_IsOverrideEnabled;
  reaction.GameMode_IsCareerOptionSet = &GameMode_IsCareerOptionSet;
  reaction.Main_IsPlayoffGame = &GameMode_IsPlayoffs;
  // The era is looked up from the index of the current historic game, as the reaction code asks
  // for it without an argument.
  reaction.GameMode_GetHistoricEra = [] { return GameMode_GetHistoricEra(GameMode_GetHistoricGameIndex()); };
  reaction.Rules_GetTeamOneScore = &Rules_GetTeamOneScore;
  reaction.Arena_GetVenueLightSetup = &Arena_GetVenueLightSetup;
  // The id is the low 11 bits of word48, so 0x1805 gives 5. Ids run from 0 to 2047, which leaves
  // -1 free to mean that there is no venue.
  reaction.venue_id = [] {
    const STADIUMDATA* venue = GameMode_GetVenue();
    return venue ? static_cast<int32_t>(venue->word48 & 0x7FFu) : -1;
  };
  reaction.home_team_id = [] {
    const TEAMDATA* home = GameMode_GetHomeTeam();
    return home ? static_cast<int32_t>(home->team_id) : -1;
  };
  // The home side's series won with this game, asked outside a match or
  // once its game is over: the series' wins take the game only when the
  // match has ended and its result is recorded, and the clinch test adds
  // the game's win while it is unrecorded.
  reaction.home_clinched_series = []() -> int32_t {
    // Without an active match the first test fails and the rules are not asked at all.
    if (Main_GetActiveMatch() && !Rules_IsGameOver()) return 0;
    return GameMode_CanTeamClinchSeries(GameMode_GetHomeTeam());
  };
  Arena_SetCrowdReactionServices(&reaction);

  CROWD_ATTENDANCE_SERVICES attendance{};
  attendance.GameMode_GetPlayType = &GameMode_GetPlayType;
  attendance.Arena_IsSceneOnlyMode = &Arena_IsSceneOnlyMode;
  // Phase 1 or 2 of the schedule's current game, or a home side of group 25.
  attendance.is_special_scheduled_game = [] {
    const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
    return game && (RosterData_IsGamePhase1(game) || RosterData_IsGameEvent2(game) || RosterData_IsHomeTeamGroup25(game))
               ? 1
               : 0;
  };
  attendance.GameMode_GetLocalOptionC = &GameMode_GetLocalOptionC;
  attendance.Util_RandomFloatInRange = &Util_RandomFloatInRange;
  // The league's record of the matchup: the home team's crowd interest
  // against the visitors in the game's venue.
  attendance.Arena_ComputeCrowdLevel = [](float out[4]) {
    Arena_ComputeCrowdLevel(out, GameMode_GetHomeTeam(), GameMode_GetAwayTeam(), GameMode_GetVenue());
  };
  // No venue gives a capacity of 0, so a caller must not divide by it untested.
  attendance.venue_capacity = [] {
    const STADIUMDATA* venue = GameMode_GetVenue();
    return venue ? static_cast<float>(venue->value44) : 0.0f;
  };
  // The in-match team copies: side 0 home.
  attendance.team_byte_124 = [](int32_t side) {
    const TEAMDATA* t = side == 0 ? Main_GetHomeGameTeam() : Main_GetAwayGameTeam();
    return t ? static_cast<int32_t>(t->bytes122[2]) : 0;
  };
  attendance.home_team_float_156 = [] {
    const TEAMDATA* t = Main_GetHomeGameTeam();
    return t ? t->value156 : 0.0f;
  };
  // The same four bits as the interest table's division, read here from the in-match copy; the two
  // shifts and masks must stay alike.
  attendance.home_division = [] {
    const TEAMDATA* t = Main_GetHomeGameTeam();
    return t ? static_cast<int32_t>((t->word756 >> 23) & 15u) : 0;
  };
  // The level at this moment of a league game: the record's energy by the
  // point margin and the time left (the whole period while state 11 holds
  // a game that is not over).
  attendance.Arena_GetCrowdLevelForPhase = [](const float record[4]) {
    const RULES_STATE* r = Rules_GetState();
    if (!r) return record[0];
    float clock = r->game_clock.value;
    if (!Rules_IsGameOver() && GameType_GetCurrentStateId() == 11) clock = r->period_length;
    return Arena_GetCrowdEnergy(record, 4, r->period_length, clock, Rules_GetTeamOneScore(), Rules_GetTeamTwoScore());
  };
  Arena_SetCrowdAttendanceServices(&attendance);

  CROWD_RENDERER_SERVICES renderer{};
  renderer.Main_GetConfigValue = &Main_GetConfigValue;
  renderer.GameType_IsDrillRunning = &GameType_IsDrillRunning;
  // Having an active match is what counts as running here; neither the clock nor the rules are
  // consulted.
  renderer.Main_IsMatchRunning = &Main_GetActiveMatch;
  Arena_SetCrowdRendererServices(&renderer);

  CROWD_CLOSEUP_SERVICES closeup{};
  closeup.Replay_LinkClip = &crowd_services_local::Link;
  closeup.Replay_UnlinkClip = &crowd_services_local::Unlink;
  closeup.Replay_AppendCaptureRecord = &crowd_services_local::AppendState;
  closeup.Replay_AppendBlendedCaptureRecord = &crowd_services_local::AppendKeyframe;
  closeup.Overlay_IsPresentationBlocked = &Overlay_IsPresentationBlocked;
  closeup.GameMode_GetPlayType = &GameMode_GetPlayType;
  closeup.GameType_GetStateKind = &GameType_GetCurrentStateId;
  // Answers 0 and leaves out untouched when the subject has no actor, so the caller must test the
  // answer before using the position.
  closeup.Overlay_GetSubjectPosition = [](int32_t subject, float out[4]) {
    const GAME_ACTOR* actor = Overlay_GetSubjectActor(subject);
    if (!actor) return 0;
    Overlay_GetSubjectPosition(actor, out);
    return 1;
  };
  Arena_SetCloseUpServices(&closeup);
  Arena_InstallSpectatorServices();
  // A home basket's cheer is the spectators' celebration at the seats.
  RULES_SCORING_SERVICES scoring = *Rules_GetScoringServices();
  // Only this entry changes: the table was copied from the one in force and is written back whole,
  // which keeps the entries others have set. Installing a fresh scoring table after this point
  // would drop the cheer.
  scoring.Actor_StartHomeBasketCheer = &Actor_StartSpectatorCelebration;
  Rules_SetScoringServices(&scoring);
  VENDOR_SERVICES vendors{};
  // Vendors use the same channel helpers as the close-ups, but need no keyframe writer because
  // their channel plays back a single record.
  vendors.Replay_LinkClip = &crowd_services_local::Link;
  vendors.Replay_UnlinkClip = &crowd_services_local::Unlink;
  vendors.Replay_AppendCaptureRecord = &crowd_services_local::AppendState;
  Arena_SetVendorServices(&vendors);

  // Side 0 is team one's crowd.
  PRESENTATION_MOOD_SERVICES mood{};
  mood.is_game_over = &Rules_IsGameOver;
  // Compares the scores as they stand, so during play it names the leader; it means a win only
  // together with is_game_over. At 101 to 99 side 0 gets 1 and side 1 gets 0, and a tie gives 0
  // for both.
  mood.side_won = [](int32_t side) {
    const int32_t one = Rules_GetTeamOneScore(), two = Rules_GetTeamTwoScore();
    return (side == 0 ? one > two : two > one) ? 1 : 0;
  };
  Presentation_SetCrowdMoodServices(&mood);
  Main_InstallCrowdSoundServices();
}
