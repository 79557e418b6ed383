#include "shell/main/league/roster_services.h"

#include "audio/events/featured_stats.h"
#include "audio/music/mode_songs.h"
#include "engine/hash/name_hash.h"
#include "frontend/create_player/shoe_catalogue.h"
#include "frontend/pages/stat_splits_menu.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/league_news.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/season/player_search.h"
#include "league/game_mode/season/selection_teams.h"
#include "league/game_mode/season/player_progression.h"
#include "league/records/player_stat_value.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_season_record.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/record_book.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_operation_services.h"
#include "league/roster/standalone_player.h"
#include "league/schedule/schedule.h"
#include "league/season/season_stores.h"
#include "league/season/stats_link.h"
#include "modes/career/career_log.h"
#include "modes/franchise/franchise_prospects.h"
#include "modes/franchise/franchise_ratings.h"
#include "modes/franchise/franchise_scouting.h"
#include "net/log/tangler_log.h"
#include "online/franchise/franchise_state.h"
#include "online/input/controller_slots.h"
#include "online/sync/sync_service.h"
#include "presentation/arena/arena_math.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/subject_registers.h"
#include "presentation/overlay/stat_subjects.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "presentation/events/play_events.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "gameplay/rules/stats/stat_hooks.h"
#include "render/playermodel/player_model_slot.h"
#include "shell/main/run/seams.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "render/display/display.h"
#include "stats/availability/stat_availability.h"
#include "stats/context/stat_context.h"
#include "stats/ids/stat_ids.h"
#include "stats/ranking/leader_tables.h"
#include "stats/ranking/stat_ranking.h"
#include "stats/text/stat_text.h"
#include "stats/trackers/stat_trackers.h"
#include "stats/value/stat_value.h"
#include "stats/window/window_stats.h"
#include "ui/menu/roster_texts.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/text_value.h"
#include "engine/text/pipe.h"
#include "stats/engine/timed_notices.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_top.h"
#include "ui/text/game_mode_handlers.h"
#include "ui/text/record_parameters.h"
#include "ui/text/tokens/text_writers.h"

namespace roster_services_local {

int32_t (*poll)(float) = nullptr;

// The dialog stays up while the roster's poll answers 1.
int32_t KeepOpen(DIALOG_REQUEST*, float seconds) { return poll && poll(seconds) ? 1 : 0; }

void OpenWaitDialog(void*, uint32_t text_hash, int32_t (*keep_open)(float)) {
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  poll = keep_open;
  VelkoMenu_OpenDialog(&request, text_hash, nullptr, KeepOpen, nullptr);
  poll = nullptr;
  VelkoMenu_FreeDialogRequest(&request);
}

// The reset's lines go to the network library's log as module
// initialisation's do, and to the online log when it is on.
void LogLine(const char* label, int32_t line, const char* level, const char* message) {
  const TANGLER_LOG_VALUE values[] = {Tangler_LogInteger(line), Tangler_LogText(level), Tangler_LogText(message)};
  Tangler_LogLine(label, values, 3);
  if (Tangler_IsOnlineLoggingOn())
    Tangler_SendLogEvent(Util_HashNameConst(label), line, Util_HashNameConst(level), Util_HashNameConst(message));
}
int32_t match_marker = 0;
void* ActiveMatch() { return main_seam::GetActiveMatch() ? &match_marker : nullptr; }
// The menu's player is not ready while no create-player screen runs.
int32_t IsMenuPlayerReady() { return 0; }
void LogCareerEvent(uint32_t date, int32_t code, int32_t scope, int32_t stat_row, int32_t team_slot, uint32_t logged) {
  const CAREER_EVENT event = {date, code, scope, stat_row, team_slot};
  Career_LogEvent(&event, logged);
}

}  // namespace roster_services_local

void Main_InstallRosterServices() {
  ROSTERDATA_SERVICES services = {};
  services.get_top_process_kind = VelkoMenu_GetTopProcessKind;
  services.open_wait_dialog = roster_services_local::OpenWaitDialog;
  services.pause_sync = Online_PauseSyncService;
  services.resume_sync = Online_ResumeSyncService;
  services.get_cached_file_crc = Online_GetCachedFileCrc;
  services.log_line = roster_services_local::LogLine;
  RosterData_SetServices(&services);

  ROSTERRECORD_SERVICES records = {};
  records.get_active_match = roster_services_local::ActiveMatch;
  records.get_shoe_rating_bonus = PlayerCreate_GetShoeRatingBonus;
  records.get_shoe_catalogue = PlayerCreate_GetShoeCatalogue;
  records.get_player_rating_modifier = Franchise_GetPlayerRatingModifier;
  records.get_team_field_modifier = Franchise_GetTeamFieldModifier;
  records.evaluate_field = Franchise_EvaluateField;
  records.get_player_value_tier = Franchise_GetPlayerValueTier;
  records.get_user_team = Franchise_GetUserTeam;
  records.get_player_model_object = PlayerModel_GetCurrentObject;
  records.is_player_model_slot_empty = PlayerModel_IsSlotEmpty;
  records.is_menu_player_ready = roster_services_local::IsMenuPlayerReady;
  RosterRecord_SetServices(&records);
  // The lists' stat columns read and round through the statistics engine.
  const ROSTERRECORD_STAT_SERVICES stat_values = {&Stats_GetPlayerValue, &Stats_PackRankValue};
  RosterRecord_SetStatServices(&stat_values);

  // The player, draft-class and team operations: the franchise engine's
  // names, prospect list and free-row search, and the player-record apply.
  // The menu's list and confirm box stay empty until the UI's list widgets
  // and dialogs exist.
  ROSTERDATA_OPERATION_SERVICES operations = {};
  operations.random_last_name = Franchise_RandomLastName;
  operations.random_first_name = Franchise_RandomFirstName;
  operations.get_prospect_count = Franchise_GetProspectCount;
  operations.get_prospect = Franchise_GetProspect;
  operations.reset_prospects = Franchise_ResetProspects;
  operations.add_prospect = Franchise_AddProspect;
  operations.take_free_roster_row = Franchise_TakeFreeRosterRow;
  operations.apply_player_record = RosterData_ApplyPlayerRecord;
  RosterData_SetOperationServices(&operations);

  // The team queries read the match's team copies while a match runs.
  static const RECORD_MATCH_SERVICES match = {main_seam::GetActiveMatch, Main_GetHomeGameTeam, Main_GetAwayGameTeam};
  RosterRecord_SetMatchServices(&match);

  // The record book reads stat values and logs career events.
  static const RECORDBOOK_SERVICES book = {Stats_GetPlayerValue, roster_services_local::LogCareerEvent};
  RosterData_SetRecordBookServices(&book);

  // The schedule reads the match, its team copies, the statistics engine and the match clock.
  SCHEDULE_SERVICES schedule = {};
  schedule.get_active_match = main_seam::GetActiveMatch;
  schedule.get_home_game_team = Main_GetHomeGameTeam;
  schedule.get_away_game_team = Main_GetAwayGameTeam;
  schedule.get_player_value = Stats_GetPlayerValue;
  schedule.get_team_value = Stats_GetTeamValue;
  schedule.is_derived = Stats_IsDerived;
  schedule.set_box_score_context = Stats_SetGameContext;
  schedule.get_regulation_time_left = Rules_GetRegulationTimeLeft;
  schedule.get_current_period = Rules_GetCurrentPeriod;
  schedule.get_period_length = Rules_GetPeriodLength;
  RosterData_SetScheduleServices(&schedule);

  // The season lines and splits join the schedule's block before module
  // initialisation builds the working copy.
  RosterData_InitSeasonStores();
  static const SEASON_STATS_CONTEXTS contexts = {Stats_SetPlayerLineContext, Stats_SetTeamLineContext,
                                                 Stats_SetPlayerRecordContext, Stats_SetTeamRecordContext};
  RosterData_SetSeasonStatsContexts(&contexts);

  // The stat aliases stand for the presentation's script stat and the
  // commentary's featured stat list.
  static const STATS_ALIAS_SERVICES aliases = {Overlay_GetStatRegister, Audio_GetStatLeader};
  Stats_SetAliasServices(&aliases);
  // Stat contexts ask the presentation about their subjects; it has no
  // calendar table, story picks or per-side records yet.
  STATS_CONTEXT_SERVICES context_services = {};
  context_services.get_league_team = Overlay_GetRosterTeam;
  context_services.get_roster_player = Overlay_GetRosterPlayer;
  context_services.get_team_of_object = Overlay_GetTeamOfObject;
  context_services.get_current_date = Overlay_GetPresentationDate;
  context_services.get_playoff_round = Overlay_GetPlayoffRound;
  context_services.is_match_updating = Main_IsMatchUpdating;
  Stats_SetContextServices(&context_services);
  // The window since a player's event measures the team's window stats; no
  // substitution or foul event is posted yet, so none is found.
  STATS_PRESENTATION_SERVICES presentation = {};
  presentation.playoff_round = Overlay_GetPlayoffRound;
  presentation.event_clock = Replay_GetEventClock;
  presentation.team_window_value_between = Stats_GetTeamTimeWindowValue;
  Stats_SetPresentationServices(&presentation);
  // The window stats walk the director-event history.
  STATS_HISTORY_SERVICES history = {};
  history.oldest = Replay_GetOldestEvent;
  history.newest = Replay_GetNewestEvent;
  history.newer = Replay_GetNewerEvent;
  history.older = Replay_GetOlderEvent;
  history.id = Replay_GetEventId;
  history.stamp = [](const DIRECTOR_EVENT* n) { return n->game_time; };
  history.part = [](const DIRECTOR_EVENT* n, int32_t i) -> const void* { return n->part[i & 1]; };
  history.find_after_until = Replay_FindEventAfterUntil;
  history.find_older_until = Replay_FindOlderEventUntil;
  history.possession_of = Replay_GetPossessionOfEvent;
  history.last_of_possession = Replay_FindLastEventOfPossession;
  history.event_clock = Replay_GetEventClock;
  history.possession_record = [](int32_t k) -> const void* { return Presentation_GetPossessionInfo(k); };
  Stats_SetHistoryServices(&history);
  // The rules reach the live-play stat trackers through their hook table;
  // the trackers mark the presentation's next shot outcome and hand a
  // credited assist to the team AI. No debug-text view exists.
  STATS_TRACKER_SERVICES trackers{};
  trackers.Presentation_MarkShotKind = &Presentation_MarkShotKind;
  trackers.TeamAI_OnAssist = &TeamAI_CreditAssist;
  Stats_SetTrackerServices(&trackers);
  RULES_STAT_HOOKS hooks;
  Stats_FillRulesHooks(&hooks);
  Rules_SetStatHooks(&hooks);
  // The leader tables' budget: no replay capture list or stream and no
  // presentation block exist; the frame target is the display's.
  STATS_LEADER_SERVICES leaders = {};
  leaders.frame_interval = Gfx_GetFrameInterval;
  leaders.frame_period = Gfx_GetFramePeriod;
  Stats_SetLeaderServices(&leaders);
  // Stat texts write their numbers and subjects with the text providers'
  // writers and expanders.
  STATS_TEXT_SERVICES text_services = {};
  text_services.format_int = GameText_FormatIntArgument;
  text_services.format_float = GameText_FormatFloatArgument;
  text_services.format_number = GameText_FormatNumberArgument;
  text_services.expand_player = GameText_ExpandPlayerToken;
  text_services.expand_team = GameText_ExpandTeamToken;
  text_services.expand_season_player = GameText_ExpandSeasonPlayerToken;
  text_services.active_match = Main_GetActiveMatch;
  Stats_SetTextServices(&text_services);
  Main_InstallStatNoteTexts();
  // The stat-splits page steps through the match's sides while one runs;
  // the league mode keeps no season schedule of its own apart from the
  // installed one, so the page never sets one.
  STATSPLITS_SERVICES splits = {};
  splits.active_match = Main_GetActiveMatch;
  splits.home_team = Main_GetHomeGameTeam;
  splits.away_team = Main_GetAwayGameTeam;
  Stats_SplitsSetServices(&splits);

  // The league header reads the match state, the online game, the franchise
  // engine's user team and the mode songs, and links the game mode's text
  // handlers, and local option A (the in-season mark and the mode's song
  // read it); the other services (the online franchise's team and capacity,
  // the online services' activity report, the user record's team) have no
  // routine yet.
  LEAGUE_HEADER_SERVICES header = {};
  header.get_match_state = Main_GetMatchState;
  header.is_online_game_in_progress = Online_IsGameInProgress;
  header.get_franchise_user_team = Franchise_GetUserTeam;
  header.set_franchise_user_team = Franchise_SetUserTeam;
  header.get_mode_song = Audio_GetModeSong;
  header.is_song_valid = Audio_IsSongValid;
  header.link_parameter_handler = GameText_LinkGameModeParameters;
  header.unlink_parameter_handler = GameText_UnlinkGameModeParameters;
  header.link_event_handler = GameText_LinkGameModeEventHandler;
  header.unlink_event_handler = GameText_UnlinkGameModeEventHandler;
  header.get_local_option_a = GameMode_GetLocalOptionA;
  GameMode_SetLeagueHeaderServices(&header);

  // The game mode's text events browse the header's teams.
  static const GAMETEXT_GAMEMODE_EVENT_CALLS browse = {[] { GameMode_BrowseNextTeam(); },
                                                       [] { GameMode_BrowsePrevTeam(); }, GameMode_ResetBrowseTeam};
  GameText_SetGameModeEventCalls(&browse);

  // The player search asks the franchise engine for its scouted ratings;
  // the selection teams write the online franchise's team order.
  static const GAMEMODE_SEARCH_SERVICES search = {Franchise_GetScoutedRating};
  GameMode_SetSearchServices(&search);
  static const GAMEMODE_SELECTION_SERVICES selection = {Online_GetFranchiseState,
                                                        Online_SetFranchiseTeamOrderEntry};
  GameMode_SetSelectionServices(&selection);
  // Progression reads the statistics engine's minutes and the arena's
  // floor; the franchise value table does not exist yet.
  GAMEMODE_PROGRESSION_SERVICES progression = {};
  progression.get_team_stat = Stats_GetTeamValue;
  progression.get_player_stat = Stats_GetPlayerValue;
  progression.floor_to_int = Arena_FloorToInt;
  GameMode_SetProgressionServices(&progression);

  // League news reads playoff series from the brackets and streaks from the
  // teams' season records; the season engine's entries do not exist yet.
  LEAGUE_NEWS_SERVICES news = {};
  news.find_series_of_game = GameMode_GetSeriesStateOfGame;
  news.get_win_streak = &RosterRecord_GetWinStreak;
  news.get_loss_streak = &RosterRecord_GetLossStreak;
  GameMode_SetLeagueNewsServices(&news);
}

void Main_InstallStatNoteTexts() {
  // The stat notes' texts are text values.
  static_assert(sizeof(TEXT_VALUE) <= sizeof(uintptr_t), "a note text holds one text value word");
  STATS_NOTE_TEXT_SERVICES note_texts = {};
  note_texts.set_format = [](void* out, uint32_t hash) {
    TEXT_VALUE::Release(static_cast<TEXT_VALUE*>(out));
    TEXT_VALUE format;
    format.word = hash | 1u;
    TEXT_VALUE::FromText(static_cast<TEXT_VALUE*>(out), &format, nullptr);
  };
  // The arguments go one by one onto the format's chain.
  note_texts.add_integer = [](void* v, int32_t n) { TextValue_ArgInt(static_cast<TEXT_VALUE*>(v)->Node(), &n); };
  note_texts.add_float = [](void* v, float f) { TextValue_ArgFloat(static_cast<TEXT_VALUE*>(v)->Node(), &f); };
  note_texts.add_text = [](void* v, const void* a) {
    if (a) TextValue_ArgText(static_cast<TEXT_VALUE*>(v)->Node(), a);
  };
  note_texts.set_empty = [](void* out) {
    TEXT_VALUE::Release(static_cast<TEXT_VALUE*>(out));
    static_cast<TEXT_VALUE*>(out)->word = 0;
  };
  note_texts.release = [](void* v) { TEXT_VALUE::Release(static_cast<TEXT_VALUE*>(v)); };
  note_texts.team_name = [](void* out, const TEAMDATA* team) {
    TEXT_VALUE::Release(static_cast<TEXT_VALUE*>(out));
    *static_cast<TEXT_VALUE*>(out) = RosterRecord_GetTeamNameText(team);
  };
  note_texts.player_name = [](void* out, const PLAYERDATA* player, int32_t form) {
    TEXT_VALUE* t = static_cast<TEXT_VALUE*>(out);
    TEXT_VALUE::Release(t);
    t->word = 0;
    if (form == 1) RosterData_GetShortNameText(t, player);
    else if (form == 2) RosterData_GetInitialAndFamilyText(t, player);
    else RosterData_GetFullNameText(t, player);
  };
  note_texts.short_name_key = [](const PLAYERDATA* player) -> uint32_t {
    TEXT_VALUE name;
    RosterData_GetShortNameText(&name, player);
    char16_t text[64] = {};
    KZSTRINGBUFFER written(text, 64);
    TEXT_VALUE::Write(&name, &written);
    TEXT_VALUE::Release(&name);
    uint32_t key = 2166136261u;  // FNV-1a over the written name; 0 for none
    for (int32_t i = 0; i < written.Length(); ++i) key = (key ^ written.WideBuffer()[i]) * 16777619u;
    return written.Length() > 0 ? key | 1u : 0u;
  };
  Stats_SetNoteTextServices(&note_texts);
}
