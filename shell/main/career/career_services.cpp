#include "shell/main/career/career_services.h"

#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/career/career_accomplishments.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_evaluations.h"
#include "league/game_mode/career/career_moments.h"
#include "league/game_mode/career/career_postgame.h"
#include "league/game_mode/career/career_record_ops.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_topics.h"
#include "league/game_mode/state/match_link.h"
#include "modes/career/career_scenes.h"
#include "online/session/presence_context.h"
#include "script/bind/career_hints.h"
#include "script/bind/named_directories.h"
#include "shell/main/run/main_run.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_value.h"
#include "ui/menu/dialogs/dialogs.h"

namespace career_services_local {

// The in-match record whose player has the player's unique id: home side,
// then away side.
PLAYERDATA* FindMatchPlayerById(const PLAYERDATA* player) {
  if (!player) return nullptr;
  for (MATCH_PLAYER* m = Main_GetFirstGamePlayer(0); m; m = Main_GetNextGamePlayer(m))
    if (m->row.unique_id == player->unique_id) return &m->row;
  return nullptr;
}

// A signature catalog is the name list of the slot of its kind: one item
// per display name, its cost the entry's career unlock value.
const SIGNATURE_ENTRY* CatalogItem(int32_t catalog, int32_t position) {
  const SIGNATURE_PACKAGE_SLOT* slot = Anim_GetSignaturePackage(catalog);
  if (!slot || position < 0 || position >= slot->name_count) return nullptr;
  return slot->names[position];
}

// A player's place in the league-wide list (group 0) of a table over this
// season (scope choice 0); 0 unranked.
int32_t SeasonRank(int32_t table, const PLAYERDATA* player) {
  return Stats_GetPlayerRankInGroup(table, 0, 0, player);
}

}  // namespace career_services_local

void Main_InstallCareerServices() {
  GAMEMODE_CAREER_STATE_SERVICES services = {};
  services.get_active_match = Main_GetActiveMatch;
  services.is_starting_match = Main_IsStartingMatch;
  services.find_match_player_by_id = career_services_local::FindMatchPlayerById;
  services.get_drill_option_word = CourtEval_GetDrillOptionWord;
  services.is_drill_flag_set = CourtEval_IsDrillFlagSet;
  services.set_up_scenes = Career_SetUpScenes;
  services.clear_scene_record = Career_ClearSceneRecord;
  services.reset_accomplishments = GameMode_ResetAccomplishments;
  services.set_presence_context = Online_SetPresenceContext;
  GameMode_SetCareerStateServices(&services);

  static const GAMEMODE_CAREER_SECTION script = {ScriptBind_GetHintStateSize, ScriptBind_SaveHintState, nullptr,
                                                 ScriptBind_LoadHintState};
  static const GAMEMODE_CAREER_SECTION scenes = {Career_GetSceneTablesSize, Career_WriteSceneTables,
                                                 Career_ValidateSceneTables, Career_ReadSceneTables};
  static const GAMEMODE_CAREER_SECTION draft_room = {Career_GetDraftRoomSceneSize, Career_WriteDraftRoomScene,
                                                     nullptr, Career_ReadDraftRoomScene};
  GameMode_SetCareerSaveSection(CAREER_SECTION_SCRIPT, &script);
  GameMode_SetCareerSaveSection(CAREER_SECTION_SCENES, &scenes);
  GameMode_SetCareerSaveSection(CAREER_SECTION_DRAFT_ROOM, &draft_room);
  GameMode_SetCareerSaveSection(CAREER_SECTION_ACCOMPLISHMENTS, GameMode_GetAccomplishmentSection());
  GameMode_SetCareerSaveSection(CAREER_SECTION_TOPICS, GameMode_GetCareerTopicSection());

  // The game's stored statistics, the statistics engine's season rankings
  // (a ranking table finished on demand, then the player's league place in
  // it), the script player-id table and the career's team evaluation and
  // the rules' grades; the match actors are the career player's in-game
  // actor and an actor's court slot. The award leaders have no routine yet.
  GAMEMODE_TOPIC_SERVICES topics = {};
  topics.finish_ranking = Stats_FinishRankingTable;
  topics.get_stat_rank = career_services_local::SeasonRank;
  topics.get_player_stat = [](const PLAYERDATA* player, int32_t stat, int32_t scope) {
    return Stats_GetPlayerValue(player, stat, scope, 0);
  };
  topics.get_team_stat = [](const TEAMDATA* team, int32_t stat, int32_t scope) {
    return Stats_GetTeamValue(team, stat, scope, 0);
  };
  topics.get_team_evaluation = GameMode_GetTeamEvaluation;
  topics.grade_from_score = GameMode_MatchGradeFromScore;
  topics.get_script_player_id = [](int32_t index) {
    return index >= 0 && index < LISTED_PLAYER_COUNT ? static_cast<int32_t>(ScriptBind_GetNamedPlayerId(index)) : -1;
  };
  topics.get_career_actor = []() -> void* { return Player_FindActorOfPlayer(GameMode_GetCareerPlayerInGame()); };
  topics.get_actor_court_slot = [](const void* actor) {
    return Actor_GetCourtSlot(static_cast<const GAME_ACTOR*>(actor));
  };
  GameMode_SetTopicServices(&topics);

  GAMEMODE_ACCOMPLISHMENT_SERVICES accomplishments = {};
  accomplishments.get_career_stat = GameMode_GetCareerStat;
  accomplishments.finish_ranking = Stats_FinishRankingTable;
  accomplishments.get_stat_rank = career_services_local::SeasonRank;
  GameMode_SetAccomplishmentServices(&accomplishments);

  // The statistics engine's values. The sub-scores have no routine yet;
  // the season engine's simulator, the player of the game, the record
  // bonus, form value and evaluation words and the career scenes' post-game
  // hook belong to the overlays, scripts, franchise and career scenes.
  GAMEMODE_CAREER_POSTGAME_SERVICES post_game = {};
  post_game.get_player_value = Stats_GetPlayerValue;
  post_game.get_team_value = Stats_GetTeamValue;
  post_game.show_message_box = [](void*, uint32_t text) {
    VelkoMenu_MessageBox(Main_GetMainProcess(), text);
  };
  GameMode_SetCareerPostGameServices(&post_game);

  // The career record operations' main process and drill test; the match's
  // per-period record, the menu's control word and owner test, the league
  // start's set-up step and the phase table are not in the program.
  GAMEMODE_CAREER_RECORD_SERVICES records = {};
  records.get_main_process = []() -> void* { return Main_GetMainProcess(); };
  records.is_drill_running = &GameType_IsDrillRunning;
  GameMode_SetCareerRecordServices(&records);

  CAREER_DATA_SERVICES data = {};
  data.get_catalog_count = [](int32_t catalog) {
    const SIGNATURE_PACKAGE_SLOT* slot = Anim_GetSignaturePackage(catalog);
    return slot ? slot->name_count : 0;
  };
  data.get_catalog_item_id = [](int32_t catalog, int32_t position) {
    const SIGNATURE_ENTRY* e = career_services_local::CatalogItem(catalog, position);
    return e ? static_cast<int32_t>(e->id) : -1;
  };
  data.get_catalog_item_cost = [](int32_t catalog, int32_t position) {
    const SIGNATURE_ENTRY* e = career_services_local::CatalogItem(catalog, position);
    return e ? e->unlock_value : 0;
  };
  data.load_signature_packages = Anim_LoadSignatureAnimations;
  data.rebuild_signature_list = [] {
    Anim_ReleaseSignaturePackages();
    Anim_BuildSignaturePackages(Main_GetMainHeap());
  };
  data.reset_draft_room_scene = Career_ResetDraftRoomScene;
  data.clear_scene_tables = Career_ClearSceneTables;
  data.advance_stage = Career_AdvanceStage;
  data.clear_script_career_values = ScriptBind_ClearHintChannels;
  data.show_message_box = [](void*, uint32_t text) { VelkoMenu_MessageBox(Main_GetMainProcess(), text); };
  data.get_player_stat = [](const PLAYERDATA* player, int32_t stat, int32_t scope) {
    return Stats_GetPlayerValue(player, stat, scope, 0);
  };
  data.get_match_score = &Rules_GetSideScore;
  GameMode_SetCareerDataServices(&data);

  // The moments' offence and matchup opponent come from the rules; the
  // dynamic-goal banner and the queued messages are the overlay's, not in
  // the program.
  GAMEMODE_MOMENT_SERVICES moments = {};
  moments.get_offence_side = [] {
    const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
    return !offence ? -1 : offence == Player_GetTeamGameRecord(0) ? 0 : 1;
  };
  moments.get_matchup_opponent = [](const PLAYERDATA* match_player) -> PLAYERDATA* {
    const GAME_ACTOR* actor = Player_GetOnCourtActorOf(match_player);
    const GAME_ACTOR* opponent = actor ? Rules_GetMatchupOpponent(actor) : nullptr;
    return opponent ? Actor_GetPlayerRow(opponent) : nullptr;
  };
  GameMode_SetMomentServices(&moments);
}
