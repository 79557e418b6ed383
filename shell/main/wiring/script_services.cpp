/*
 * Connects the script natives and the rule layer to the presentation, audio, league and shell
 * functions that answer them. The installer fills one table of function pointers per subject and
 * hands it to that subject's setter, so later calls through a table land in a named function or in
 * a small lambda written here. Events, captures, players and teams cross the tables as const void
 * pointers and are cast back here, so a handle may only go to entries that expect the kind it came
 * as. Overlay natives take another path: BindOverlayRow writes them straight into the native rows,
 * after comparing the row's signature.
 */
#include "shell/main/wiring/script_services.h"

#include <cstring>

#include "audio/announcer/speech_lines.h"
#include "audio/crowd/crowd_momentum.h"
#include "audio/speech/chatter_lines.h"
#include "audio/speech/commentary_requests.h"
#include "audio/speech/speech_lookup.h"
#include "engine/memory/window.h"
#include "gameplay/actors/team/coaching_profile.h"
#include "gameplay/coach/announcer_lines.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "script/bind/outcome_tallies.h"
#include "script/bind/team_standings.h"
#include "presentation/overlay/overlay_standings.h"
#include "presentation/overlay/team_outcomes.h"
#include "presentation/overlay/presentation_script.h"
#include "script/natives/native_call.h"
#include "presentation/arena/commercial/shoe_commercial.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/event_query_rows.h"
#include "presentation/overlay/match_player.h"
#include "presentation/overlay/media/movie.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/scorebug/era_scorebugs.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/scorebug/street_scorebug.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/events/possession_events.h"
#include "presentation/events/possession_info.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/stat_subjects.h"
#include "presentation/replay/capture_records.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_packages.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/replay_captures.h"
#include "render/effects/screen_transition.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/arena/audio/commentary_listener.h"
#include "presentation/overlay/telemetry.h"
#include "script/bind/contest_types.h"
#include "script/bind/highlight_types.h"
#include "script/bind/league_show_types.h"
#include "script/bind/stage_natives.h"
#include "script/bind/player_types.h"
#include "script/bind/rule_cooldowns.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/bind/speech_line_sets.h"
#include "script/bind/speech_natives.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/timed/screen_fade.h"
#include "shell/timed/timed_callbacks.h"

namespace script_services_local {

// The replay system's reel, clips, entry list and packages for the rules.
const SCRIPT_HIGHLIGHT_SERVICES& ShellHighlightServices() {
  // The table is built once, by a lambda run on the first call, and later calls return the same
  // object. Being static, it can be handed out by address for the rest of the program.
  static const SCRIPT_HIGHLIGHT_SERVICES services = [] {
    // The braces clear the table first, so an entry not assigned below keeps its default instead
    // of a stray pointer.
    SCRIPT_HIGHLIGHT_SERVICES h{};
    h.Replay_IsReelPlaying = &Replay_IsReelPlaying;
    h.Replay_IsReelInPhase6 = &Replay_IsReelInPhase6;
    h.Replay_CanReelContinue = &Replay_CanReelContinue;
    // Finished here means that the reel is on its last clip, so the answer can turn true while
    // that clip is still the current one.
    h.Replay_IsReelFinished = &Replay_IsReelOnLastClip;
    h.Replay_GetReelClipCount = &Replay_GetReelClipCount;
    h.Replay_GetCurrentClipIndex = [] { return Replay_GetReelClipIndex(); };
    // Returns 1 and fills all four values from the current reel, or returns 0 and leaves them
    // untouched. The caller has to test the result before reading the floats.
    h.reel_timing = [](float* start, float* end, float* time, float* speed) {
      const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
      if (!reel) return 0;
      *start = reel->start_time, *end = reel->end_time, *time = reel->current_time, *speed = reel->speed;
      return 1;
    };
    // A reel's clips are captures: the kind the rules read is the
    // capture's category, its participants' keys are the markers.
    h.Replay_GetReelClip = [](int32_t i) { return static_cast<const void*>(Replay_GetReelClipAt(i)); };
    // The clip entries cast without a check, so the pointer must be one that Replay_GetReelClip
    // gave out, not an event or a capture record.
    h.Replay_IsClipValid = [](const void* clip) { return Replay_IsCaptureValid(static_cast<const REPLAY_CAPTURE*>(clip)); };
    h.Replay_GetClipKind = [](const void* clip) {
      return Replay_GetCaptureCategory(static_cast<const REPLAY_CAPTURE*>(clip));
    };
    // The index is tested against the capture's own count before the key is read. With two
    // participants, 0 and 1 give keys, while -1 and 2 give 0, so a caller can walk upward without
    // knowing the count.
    h.Replay_GetClipParticipant = [](const void* clip, int32_t k) {
      const REPLAY_CAPTURE* c = static_cast<const REPLAY_CAPTURE*>(clip);
      return k >= 0 && k < Replay_GetCaptureParticipantCount(c) ? Replay_GetCaptureParticipantKey(c, k) : 0;
    };
    h.Replay_ClipHasMarker = [](const void* clip, int32_t key) {
      return Replay_HasCaptureParticipant(static_cast<const REPLAY_CAPTURE*>(clip), key);
    };
    h.Replay_GetEntryListPackage = &Replay_GetEntryListPackage;
    h.Replay_GetEntryListTeam = &Replay_GetEntryListTeam;
    h.Replay_GetEntryListPlayer = &Replay_GetEntryListPlayer;
    h.Replay_GetEntryListSecondPlayer = &Replay_GetEntryListSecondPlayer;
    h.Replay_GetEntryCount = &Replay_GetEntryCount;
    h.Replay_GetEntryWord = &Replay_GetEntryWord;
    h.Replay_GetEntryField = &Replay_GetEntryField;
    h.Replay_GetEntryPlayer = &Replay_GetEntryPlayer;
    h.Replay_GetEntrySecondPlayer = &Replay_GetEntrySecondPlayer;
    h.Replay_GetEntryTeam = &Replay_GetEntryTeam;
    h.Replay_IsHighlightPackageAvailable = &Replay_IsHighlightPackageAvailable;
    // The package questions from here to the availability test are answered by the replay system's
    // moment functions, whose names differ from the fields. Follow the assignment, not the field
    // name, when tracing one.
    h.Replay_GetHighlightPackageTeam = &Replay_GetMomentBestTeam;
    h.Replay_GetHighlightPackagePlayer = &Replay_GetMomentBestPlayer;
    h.Replay_GetHighlightPackageSecondPlayer = &Replay_GetMomentBestSecondPlayer;
    h.Replay_GetHighlightPackageRating = &Replay_GetMomentScore;
    h.Replay_TestHighlightPackage = &Replay_IsMomentAvailable;
    h.Main_IsMatchUpdating = &Main_IsMatchUpdating;
    return h;
  }();
  return services;
}

// An overlay native in its V1 row and the row V2 gives it, only where the
// row's class takes the native's arguments and reports no status.
void BindOverlayRow(uint32_t row, const char* kinds, SCRIPT_NATIVE_FN native) {
  // The row number indexes the V1 table, and its signature class is the key to both checks below.
  // V2 numbering comes in only at the end.
  const uint32_t signature = Script_GetNativesTable(1, nullptr)[row].signature_class;
  const char* has = Script_GetSignatureKinds(1, signature);
  // The native arrives with its type cast away, so this comparison is what ties its parameters to
  // the row's. The kinds must match in full: a native given as "b" is refused by a row whose kinds
  // are "Hf". A row with no kinds, other kinds or a status is left as it was, and nothing is
  // reported.
  if (!has || std::strcmp(has, kinds) != 0 || Script_SignatureHasStatus(1, signature)) return;
  Script_SetNativeRow(1, row, native, nullptr);
  // Table 1 holds the V1 rows and table 0 the V2 rows. A negative V2 row means there is no
  // counterpart, and it must be caught before the cast to unsigned, which would turn -1 into a
  // huge index.
  if (const int32_t v2 = Script_GetV2NativeRow(row); v2 >= 0) Script_SetNativeRow(0, static_cast<uint32_t>(v2), native, nullptr);
}

}  // namespace script_services_local

// The arena's line calls are left null until the arena builds them: no
// arena line. The game type's subject line is the public-address
// announcer's player request. The raised events read the director-event
// history and post into it; the rule layer reads the shell's fade and
// match start.
void Main_InstallScriptServices() {
  // Static because its address is handed over at the end of the block and has to stay valid after
  // this function returns. The braces clear the entries that nothing below assigns.
  static SCRIPT_GAME_SERVICES services{};
  // The session keeps its records after a match ends; from then until the
  // next match every player is his roster record.
  services.find_match_player = [](const void* player) -> const void* {
    // The currency test comes first, so the lookup is not made once the records belong to a
    // finished match. Null then tells the caller to use the roster record.
    return Main_AreMatchRecordsCurrent() ? Overlay_FindMatchPlayer(static_cast<const PLAYERDATA*>(player)) : nullptr;
  };
  // The same test that guards find_match_player, given on its own so that both answers agree about
  // when a match's records count.
  services.match_records_current = &Main_AreMatchRecordsCurrent;
  services.ScriptBind_RunShotQuery = &ScriptBind_RunShotQuery;
  services.Presentation_GetPerformanceScore = &Presentation_GetPerformanceScore;
  services.Speech_FindPlayerNameLine = &Audio_GetPlayerSpokenNameId;
  // A nonzero second argument picks the long-term momentum, zero the recent one. Only the lowest
  // bit of the side is used, which keeps the index inside the two entries: side 2 reads entry 0
  // and side -1 reads entry 1.
  services.Crowd_GetSideMomentum = [](int32_t side, int32_t which) {
    const AUDIO_MOMENTUM& m = Audio_GetMomentumRecord();
    return which ? m.long_term[side & 1] : m.recent[side & 1];
  };
  services.Actor_FindFacedDefender = [](const void* actor) -> const void* {
    return Presentation_FindFacedOpponent(static_cast<const GAME_ACTOR*>(actor));
  };
  services.Replay_FindNewestCaptureRecord = [](const void* object) -> const void* {
    return Replay_FindNewestCaptureRecord(object);
  };
  // The record is read directly here and in the parameters entry below, with no null test, so the
  // caller must first make sure that the capture search found one.
  services.Replay_GetCaptureRecordStart = [](const void* r) {
    return static_cast<const REPLAY_CAPTURE_RECORD*>(r)->start_time;
  };
  services.Replay_GetCaptureRecordParameters = [](const void* r) {
    return static_cast<const REPLAY_CAPTURE_RECORD*>(r)->parameters;
  };
  services.newest_event = []() -> const void* { return Replay_GetNewestEvent(); };
  services.coach_profile_set = &ScriptBind_IsCoachProfileSet;
  // Either of the two matchup words being nonzero is enough for a 1. A side without a profile
  // answers 0, the same as a profile with both words zero.
  services.coach_matchups_set = [](int32_t side) {
    const TEAM_COACHING_PROFILE* profile = Player_GetCoachingProfile(side);
    return profile && (profile->matchups[0] != 0 || profile->matchups[1] != 0) ? 1 : 0;
  };
  services.event_clock = &Replay_GetEventClock;
  services.elapsed_time = &Replay_GetElapsedTime;
  services.active_match = &Main_GetActiveMatch;
  services.is_match_updating = &Main_IsMatchUpdating;
  services.add_timed_callback = &Main_AddTimedCallback;
  services.is_rule_on_long_cooldown = &ScriptBind_IsRuleCoolingDown;
  services.start_long_cooldown = &ScriptBind_AddRuleCooldown;
  services.Replay_GetEventId = [](const void* n) { return Replay_GetEventId(static_cast<const DIRECTOR_EVENT*>(n)); };
  // A null event gives time 0, so the result of a failed search can be passed straight in. A
  // caller that must tell this from an event stamped 0 has to test the pointer itself.
  services.Replay_GetEventStamp = [](const void* n) {
    return n ? static_cast<const DIRECTOR_EVENT*>(n)->game_time : 0.0f;
  };
  // An event has two parts, and the number is checked before it indexes them. Part 2, a negative
  // part or a null event all give null.
  services.Replay_GetEventPart = [](const void* n, int32_t part) -> const void* {
    return n && (part == 0 || part == 1) ? static_cast<const DIRECTOR_EVENT*>(n)->part[part] : nullptr;
  };
  services.Replay_GetPossessionOfEvent = [](const void* n) {
    return Replay_GetPossessionOfEvent(static_cast<const DIRECTOR_EVENT*>(n));
  };
  services.Replay_GetPossessionIndex = &Replay_GetPossessionIndex;
  // Copies one possession's figures into the script's own layout. It returns 0 without writing
  // when the number is negative, no info exists or there is no output, so the caller must not read
  // the output after a 0.
  services.possession_standing = [](int32_t k, SCRIPT_POSSESSION_STANDING* out) {
    // Negative numbers are stopped here and are not passed on to the possession lookup.
    const PRESENTATION_POSSESSION_INFO* info = k >= 0 ? Presentation_GetPossessionInfo(k) : nullptr;
    if (!info || !out) return 0;
    // The info keeps its featured players as window offsets, with 0 for nobody. Zero is turned
    // into null before the conversion, so it is not taken for an offset. The block below is filled
    // by position, with home before away in each pair, so a field moved in the struct has to be
    // moved there too.
    const auto featured = [](uint32_t word) {
      return word ? static_cast<const PLAYERDATA*>(Window_FromOffset(word)) : nullptr;
    };
    *out = {info->offence == 1 ? 1 : 0,
            info->streak,
            info->lead_changes,
            {info->home.fell_behind, info->away.fell_behind},
            {info->home.lost_lead, info->away.lost_lead},
            {info->home.largest_lead, info->away.largest_lead},
            {info->home.ten_up_start, info->away.ten_up_start},
            {info->home.last_ten, info->away.last_ten},
            {featured(info->home.featured), featured(info->away.featured)}};
    return 1;
  };
  // Side 0 is home and side 1 is away, the order the standing's pairs use as well. Other numbers
  // give null and are not folded onto a side, unlike the crowd momentum entry above.
  services.side_team = [](int32_t side) -> const TEAMDATA* {
    return side == 0 ? Main_GetHomeGameTeam() : side == 1 ? Main_GetAwayGameTeam() : nullptr;
  };
  services.Overlay_GetQueryTeam = &Overlay_GetQueryTeam;
  services.Main_IsNoControllerActive = &Main_IsNoControllerActive;
  // The crowd-excitement rows: the level, each side's recent and long
  // momentum and their differences, the score-state term and the time curve
  // at its step and between steps.
  services.crowd_excitement = [](int32_t row) -> float {
    // In both momentum pairs side 1 comes before side 0: row 1 reads the recent value of side 1
    // and row 2 that of side 0, and rows 3 and 4 do the same for the long term. Putting them in
    // ascending order would swap the sides for the scripts. A row outside 0 to 9 reads 0.
    switch (row) {
      case 0: return Audio_GetMomentum();
      case 1: return Audio_GetMomentumPart(AUDIO_MOMENTUM_RECENT_1);
      case 2: return Audio_GetMomentumPart(AUDIO_MOMENTUM_RECENT_0);
      case 3: return Audio_GetMomentumPart(AUDIO_MOMENTUM_LONG_1);
      case 4: return Audio_GetMomentumPart(AUDIO_MOMENTUM_LONG_0);
      case 5: return Audio_GetMomentumPart(AUDIO_MOMENTUM_RECENT_DIFFERENCE);
      case 6: return Audio_GetMomentumPart(AUDIO_MOMENTUM_LONG_DIFFERENCE);
      case 7: return Audio_GetMomentumPart(AUDIO_MOMENTUM_SCORE_STATE);
      // This row passes the record's stored time curve through the step lookup, while row 9 asks
      // for the curve's value directly, so the two can differ at the same moment.
      case 8: return Audio_GetMomentumStepValue(Audio_GetMomentumRecord().time_curve);
      case 9: return Audio_GetMomentumTimeCurveValue();
      default: return 0.0f;
    }
  };
  services.Replay_FindEvent = [](int32_t id) -> const void* { return Replay_FindEvent(id); };
  services.Replay_FindOlderEvent = [](const void* n, int32_t id) -> const void* {
    return Replay_FindOlderEvent(static_cast<const DIRECTOR_EVENT*>(n), id);
  };
  // The field says newer and the function says after, but both search from the given event toward
  // later ones and stay in a possession. The entry without that limit is Replay_FindEventAfter,
  // further down.
  services.Replay_FindNewerEventInPossession = [](const void* n, int32_t id) -> const void* {
    return Replay_FindEventAfterInPossession(static_cast<const DIRECTOR_EVENT*>(n), id);
  };
  services.Replay_FindNewestEventInPossession = [](int32_t id, int32_t possession) -> const void* {
    return Replay_FindLastEventOfPossession(id, possession);
  };
  // Reads the event's elapsed time, a different field from the game time that Replay_GetEventStamp
  // returns. Null gives 0 here too.
  services.Replay_GetEventElapsed = [](const void* n) {
    return n ? static_cast<const DIRECTOR_EVENT*>(n)->elapsed_time : 0.0f;
  };
  services.Replay_GetNewerEvent = [](const void* n) -> const void* {
    return Replay_GetNewerEvent(static_cast<const DIRECTOR_EVENT*>(n));
  };
  services.Replay_GetOlderEvent = [](const void* n) -> const void* {
    return Replay_GetOlderEvent(static_cast<const DIRECTOR_EVENT*>(n));
  };
  services.Replay_FindEventInPossession = [](int32_t id) -> const void* { return Replay_FindEventInPossession(id); };
  services.Replay_FindEventAfter = [](const void* n, int32_t id) -> const void* {
    return Replay_FindEventAfter(static_cast<const DIRECTOR_EVENT*>(n), id);
  };
  services.Replay_FindOlderEventInPossession = [](const void* n, int32_t id) -> const void* {
    return Replay_FindOlderEventInPossession(static_cast<const DIRECTOR_EVENT*>(n), id);
  };
  services.Replay_FindFirstEventInPossession = [](int32_t id) -> const void* {
    return Replay_FindFirstEventInPossession(id);
  };
  services.Replay_FindFirstEventOfPossession = [](int32_t id, int32_t k) -> const void* {
    return Replay_FindFirstEventOfPossession(id, k);
  };
  services.Replay_HasEventInPossession = &Replay_HasEventInPossession;
  services.Replay_GetPossessionStart = [](int32_t id, int32_t k) -> const void* {
    return Replay_GetPossessionStart(id, k);
  };
  // The event's player, as the scripts ask for it, is whatever the presentation picks as the
  // event's subject.
  services.Presentation_GetEventPlayer = [](const void* n) -> const void* {
    return Presentation_GetEventSubject(static_cast<const DIRECTOR_EVENT*>(n));
  };
  services.Presentation_PostDirectorEvent = [](int32_t id, const void* part0, const void* part1) {
    // An id below 0 or above the history's maximum is dropped silently; the maximum itself is
    // accepted. The const casts are needed because the poster takes plain pointers while the
    // script side holds const ones.
    if (id >= 0 && id <= DIRECTOR_EVENT_HISTORY_EVENTS_MAX)
      Presentation_PostDirectorEventParts(id, const_cast<void*>(part0), const_cast<void*>(part1));
  };
  services.presentation_blocked = &Overlay_IsPresentationBlocked;
  services.reel_playing = &Replay_IsReelPlaying;
  // The pregame topics ask the player and team commentary banks.
  services.Audio_HasPlayerLine = [](const void* player, int32_t line) { return Audio_HasPlayerLine(1, line, player); };
  // The first argument is fixed at 2 for teams and at 1 for players above. The line services
  // installed further down pass the same two functions on whole, so there the caller chooses that
  // argument.
  services.Audio_HasTeamLine = [](const void* team, int32_t line) { return Audio_HasTeamLine(2, line, team); };
  // The rule layer's suspended match is the match screen's hold.
  // The league's reads behind the intro topics and the side lookups: arena
  // ids of the venue and of a team's arena, the schedule game's kind (1,
  // 3), phase (11: 1, 12: 2) and category-25 tests, a team's game before
  // the current one, and the game a side's lookup mode names (mode 4, the
  // presentation's featured game, has no owner yet).
  services.venue_arena_id = [] {
    // The answer -1 stands for no venue. The team entry below uses the same value for a null team
    // or a team without an arena, so two equal ids of -1 don't mean a shared arena.
    const STADIUMDATA* venue = GameMode_GetVenue();
    return venue ? RosterData_GetStadiumVenueId(venue) : -1;
  };
  services.team_arena_id = [](const void* team) {
    const STADIUMDATA* arena = team ? static_cast<const TEAMDATA*>(team)->arena.get() : nullptr;
    return arena ? RosterData_GetStadiumVenueId(arena) : -1;
  };
  services.game_test = [](const SCHEDULE_GAME* game, int32_t test) {
    // The test numbers are the scripts' own and have gaps. A number without a case answers 0,
    // which a script can't tell from a test that failed.
    switch (test) {
      case 1: return RosterData_IsGameKind1(game);
      case 3: return RosterData_IsGameKind3(game);
      case 11: return RosterData_IsGamePhase1(game);
      case 12: return RosterData_IsGameEvent2(game);
      case 25: return RosterData_IsHomeTeamGroup25(game);
      default: return 0;
    }
  };
  services.has_previous_game = [](const void* team) {
    // The current game is checked first, so the search backwards runs only when there is a game to
    // start from. The game it finds is reduced to 1 or 0.
    const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
    return current && RosterData_GetPreviousGameOfTeam(current, static_cast<const TEAMDATA*>(team)) ? 1 : 0;
  };
  // The date and the club are read in all three modes, the other team in mode 3 alone. Null covers
  // both an unknown mode and a search that found nothing.
  services.find_team_game = [](int32_t mode, uint32_t date, const void* club,
                               const void* other) -> const SCHEDULE_GAME* {
    const auto* team = static_cast<const TEAMDATA*>(club);
    switch (mode) {
      case 1: return RosterData_FindTeamGameOfDay(date, team);
      case 2: return RosterData_GetNextGameOfTeamAfterDate(team, date);
      // Mode 3 takes the club's game of that day and keeps it only if the other team plays in it.
      // If the club meets a third team that day the answer is null, even though mode 1 would
      // return that game.
      case 3: {
        const SCHEDULE_GAME* game = RosterData_FindTeamGameOfDay(date, team);
        return RosterData_GameInvolvesTeam(game, static_cast<const TEAMDATA*>(other)) ? game : nullptr;
      }
      default: return nullptr;
    }
  };
  services.Main_IsMatchSuspended = &Main_IsMatchHeld;
  services.Main_IsScreenFadeActive = &Main_IsScreenFadeActive;
  services.Main_IsStartingMatch = &Main_IsStartingMatch;
  // The script gives only a colour and a duration. The remaining arguments are fixed here at 0,
  // null and 0, and the transition entry below fixes its first argument at 0 in the same way.
  services.Main_FadeInFromColour = [](uint32_t colour, float seconds) {
    Main_FadeInFromColour(0, colour, seconds, nullptr, 0);
  };
  services.Gfx_StartScreenTransition = [](float seconds) { Gfx_StartScreenTransition(0, seconds); };
  services.Audio_QueueChatterLine = &Audio_QueueChatterLine;
  services.Audio_QueueChatterLineNoSubject = &Audio_QueueChatterLineNoSubject;
  services.Audio_QueueChatterLineEx = &Audio_QueueChatterLineEx;
  // The float goes to the commercial while it runs (its playback speed).
  services.shoe_commercial_advance = [](float amount) {
    // An amount that arrives while the commercial isn't running is dropped and not kept for its
    // next start.
    if (Arena_ShoeCommercialIsActive()) Arena_ShoeCommercialSetSpeed(amount);
  };
  // Natives 1506 and 1510 are the commentary listener's two line functions,
  // their words in its order: (line, number, x, variant, extra) and (line,
  // number, extra).
  services.Arena_PlaySubjectLineVariant = [](int32_t line, int32_t number, int32_t x, int32_t variant, int32_t extra) {
    // The commentary call's own outcome isn't passed on. This entry and the follow-up entry below
    // answer 1 each time, so a script can't learn from them whether a line was heard.
    Arena_PlayCommentaryVariantPair(line, number, x, variant, extra);
    return 1;
  };
  services.Arena_PlayCallWithFollowUp = [](int32_t line, int32_t number, int32_t extra) {
    Arena_PlayTwoPartCommentary(line, number, extra);
    return 1;
  };
  // Handed over after the last entry is set, so the table is complete when the script side first
  // receives it. An entry added to it belongs above this line.
  Script_SetGameServices(&services);
  // The overlays keep no object skeletons yet: a presentation object's
  // heading, facing and joints stay unanswered.
  SCRIPT_SUBJECT_SERVICES subjects;
  subjects.Overlay_GetSubjectObject = &Overlay_GetSubjectObject;
  subjects.Overlay_GetSubjectValue = &Overlay_GetSubjectValue;
  // The entity of the register ids 1306 and 1307 is their coach.
  subjects.Overlay_GetSubjectEntity = &Overlay_GetSubjectCoach;
  subjects.Overlay_GetPlayerTeamIndex = &Overlay_GetPlayerTeamIndex;
  subjects.Overlay_GetRosterTeam = &Overlay_GetRosterTeam;
  // The same coach lookup also serves Overlay_GetSubjectEntity above, so a change to it reaches
  // both entries.
  subjects.Overlay_GetSubjectCoach = &Overlay_GetSubjectCoach;
  subjects.Overlay_IsFlowStateRunning = &Overlay_IsFlowStateRunning;
  subjects.Overlay_GetFlowStateTime = &Overlay_GetFlowStateTime;
  subjects.Overlay_GetPresentationDate = &Overlay_GetPresentationDate;
  Script_SetSubjectServices(&subjects);
  // This call is what builds the highlight table on the first run. A reference to its static
  // object comes back, so the address passed on is not that of a temporary.
  ScriptBind_SetHighlightServices(&script_services_local::ShellHighlightServices());
  // The loading screens' own lookups belong to their pages, not built: the
  // loading lines outside a match answer no line.
  SCRIPT_LINE_SERVICES lines{};
  lines.Audio_HasPlayerLine = &Audio_HasPlayerLine;
  lines.Audio_HasTeamLine = &Audio_HasTeamLine;
  lines.Audio_HasCoachLine = &Audio_HasCoachLine;
  // The lookup is an untyped pointer on the script side and must really be a SPEECH_LOOKUP, as the
  // cast can't check it. The team version below has the same condition.
  lines.Audio_HasPlayerLineInLookup = [](void* lookup, int32_t line, const void* player) {
    return Audio_HasPlayerLineInLookup(static_cast<SPEECH_LOOKUP*>(lookup), line, player);
  };
  lines.Audio_HasTeamLineInLookup = [](void* lookup, int32_t line, const void* team) {
    return Audio_HasTeamLineInLookup(static_cast<SPEECH_LOOKUP*>(lookup), line, team);
  };
  lines.Audio_PickLineTake = &Audio_PickLineTake;
  lines.Audio_GetPlayerSpeechIndex = &Audio_GetPlayerSpeechIndex;
  lines.Audio_GetPlayerNameSpeechIndex = &Audio_GetPlayerNameSpeechIndex;
  lines.Audio_GetTeamSpeechIndex = &Audio_GetTeamSpeechIndex;
  ScriptBind_SetLineServices(&lines);
  // The arena's props, level and feature scene, the overlay elements and
  // the announcers' sequence builders are not built: their natives do
  // nothing yet.
  SCRIPT_STAGE_SERVICES stage{};
  // The shared word that the scripts set is the arena's DOF switch, so a script writing it goes
  // straight to Arena_SetDofEnabled.
  stage.Arena_SetSharedWord = &Arena_SetDofEnabled;
  stage.Overlay_IsTelemetryRecording = &Overlay_IsTelemetryRecording;
  stage.Overlay_SetTelemetryFlag = &Overlay_SetTelemetryFlag;
  ScriptBind_SetStageServices(&stage);
  SCRIPT_CONTEST_SERVICES contest{};
  // The dunker is asked for at each call and not stored at install time, so the answer follows the
  // contest as it moves on. The cast gives the scripts an opaque pointer in place of the actor
  // type.
  contest.Contest_GetDunkerActor = [] { return static_cast<const void*>(GameType_GetDunker()); };
  ScriptBind_SetContestServices(&contest);
  SCRIPT_LEAGUE_SHOW_SERVICES show{};
  show.Overlay_GetTeamOfObject = [](const void* object) -> const TEAMDATA* { return Overlay_GetTeamOfObject(object); };
  ScriptBind_SetLeagueShowServices(&show);
  SCRIPT_STANDINGS_SERVICES standings{};
  standings.Overlay_GetConferenceRank = &Overlay_GetConferenceRank;
  standings.Overlay_GetDivisionRank = &Overlay_GetDivisionRank;
  standings.Overlay_GetBracketLine = &Overlay_GetBracketLine;
  standings.Overlay_GetGamesBehindConferenceRank = &Overlay_GetGamesBehindConferenceRank;
  standings.Overlay_GetGamesBehindDivisionRank = &Overlay_GetGamesBehindDivisionRank;
  standings.Overlay_GetGamesBehindBracketTeam = &Overlay_GetGamesBehindBracketTeam;
  ScriptBind_SetStandingsServices(&standings);
  // The tallies need a single function, so their setter takes it directly and there is no table to
  // fill.
  ScriptBind_SetOutcomeTallySource(&Overlay_GetOutcomeBlock);
  // Native 1862 (no arguments): the presentation flow's exit request. The
  // scorebug rows: 1850 shows the current scorebug, 1851 hides it (no
  // arguments), 1852 sets its draw priority (one signed byte); 1848 posts
  // the sixties' notification (a look index and seconds), 1855 the street
  // bar's score popup (a subject id and its two values): the two rows of
  // the scorebug range whose arguments are theirs.
  script_services_local::BindOverlayRow(1862, "", reinterpret_cast<SCRIPT_NATIVE_FN>(&Overlay_RequestFlowExit));
  // 1439 and 1440 (no arguments, no status: the answers stay here): the
  // capture buffer lent to the arena's end-of-game resources and taken back.
  script_services_local::BindOverlayRow(
      1439, "", reinterpret_cast<SCRIPT_NATIVE_FN>(+[] { Overlay_LendCaptureBufferToArena(); }));
  // The unary plus turns the lambda into an ordinary function pointer, which the cast requires; a
  // lambda object can't be cast that way. The braces around the call drop its result, which fits a
  // row without a status.
  script_services_local::BindOverlayRow(1440, "",
                                        reinterpret_cast<SCRIPT_NATIVE_FN>(+[] { Overlay_ReclaimCaptureBuffer(); }));
  // 1480, the first of the advertising overlays' rows: the lower-corner
  // advertisement movie.
  script_services_local::BindOverlayRow(1480, "", reinterpret_cast<SCRIPT_NATIVE_FN>(&Overlay_PlayCornerAd));
  script_services_local::BindOverlayRow(1850, "", reinterpret_cast<SCRIPT_NATIVE_FN>(&Overlay_ShowScorebug));
  script_services_local::BindOverlayRow(1851, "", reinterpret_cast<SCRIPT_NATIVE_FN>(&Overlay_HideScorebug));
  // The single kind "b" goes with the int8_t parameter. If the parameter's type changes, the
  // string has to change with it, because the cast hides a mismatch from the compiler.
  script_services_local::BindOverlayRow(
      1852, "b", reinterpret_cast<SCRIPT_NATIVE_FN>(+[](int8_t priority) { Overlay_SetScorebugPriority(priority); }));
  // "Hf" describes a uint16_t followed by a float, in the order of the lambda's parameters. "fH"
  // would fail the comparison and leave the row unbound.
  script_services_local::BindOverlayRow(1848, "Hf", reinterpret_cast<SCRIPT_NATIVE_FN>(+[](uint16_t look, float seconds) {
                                          Overlay_ScriptPostSixtiesNotification(look, seconds);
                                        }));
  // Three letters for three uint16_t parameters: the subject and then its two values. All have the
  // same type, so the signature check can't notice if two of them are swapped.
  script_services_local::BindOverlayRow(
      1855, "HHH", reinterpret_cast<SCRIPT_NATIVE_FN>(+[](uint16_t subject, uint16_t first, uint16_t second) {
        Overlay_ScriptShowStreetPopup(subject, first, second);
      }));
  SCRIPT_SPEECH_SERVICES speech{};
  speech.GameType_PlaySubjectLine = &GameType_AnnouncePlayer;
  speech.Audio_PlaySourceSevenLine = &Audio_PlaySourceSevenLine;
  speech.Audio_EndLineSequence = &Audio_EndLineSequence;
  // The natives' argument lists are the commentary requests' in order.
  speech.Audio_PlayPlayerLine = [](int32_t line, int32_t subject, int32_t avoid_repeat, int32_t use_id, int32_t use_name,
                                   int32_t allow_generic, int32_t fallback_line, int32_t fallback_stat, int32_t chance,
                                   int32_t take, int32_t variant, int32_t minutes, int32_t check) {
    // The first two of the thirteen arguments go to the call itself and the other eleven fill the
    // options by position. All are int32_t, so a wrong order would still compile and quietly put,
    // say, the chance in the place of the take.
    const COMMENTARY_PLAYER_OPTIONS o = {avoid_repeat, use_id,  use_name, allow_generic, fallback_line, fallback_stat,
                                         chance,       take,    variant,  minutes,       check};
    return Audio_PlayPlayerLine(line, subject, o);
  };
  speech.Audio_PlayTeamLine = [](int32_t line, int32_t subject, int32_t chance, int32_t set_subject, int32_t take,
                                 int32_t minutes, int32_t check) {
    // The same positional filling with five options. The team list has its own order, with the
    // chance first and set_subject second, so the player list can't serve as a model for it.
    return Audio_PlayTeamLine(line, subject, COMMENTARY_TEAM_OPTIONS{chance, set_subject, take, minutes, check});
  };
  speech.Audio_PlayCommentaryLine = &Audio_PlayCommentaryLine;
  speech.Audio_PlayCoachLine = &Audio_PlayCoachLine;
  // The loading entries swap the word order: PlayerLoadingLine here is LoadingPlayerLine in the
  // audio code, and the team entry below follows suit. Searching for the field's name alone won't
  // find the function.
  speech.Audio_PlayPlayerLoadingLine = &Audio_PlayLoadingPlayerLine;
  speech.Audio_PlayTeamLoadingLine = &Audio_PlayLoadingTeamLine;
  speech.Audio_PlayTeamVoiceLoadingLine = &Audio_PlayTeamVoiceLoadingLine;
  speech.Audio_PlaySubjectLine = &Audio_PlaySubjectLine;
  speech.Audio_PlayOpponentTeamLine = &Audio_PlayOpponentTeamLine;
  speech.Audio_QueueLineRequest = &Audio_QueueLineRequest;
  speech.Audio_PlayQueuedLineRequest = &Audio_PlayQueuedLineRequest;
  speech.Audio_ClearLineRequest = &Audio_ClearLineRequest;
  speech.Audio_SetLineSubject = &Audio_SetLineSubject;
  speech.Audio_AddLineMarker = &Audio_AddLineMarker;
  speech.Audio_TakeLineMarker = &Audio_TakeLineMarker;
  speech.Audio_SkipToLineMarker = &Audio_SkipToLineMarker;
  // The last hand-over; like the other tables, this one is filled completely before its setter is
  // called.
  Script_SetSpeechServices(&speech);
}
