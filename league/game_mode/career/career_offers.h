// The career's steps between the pre-draft games and the league seasons,
// and its injuries: the draft and visit team slots (CareerFlags 59..65 of
// CAREER_DATA, -1 for none), the choice of the pre-draft visits, entering
// the league directly, the registration of the career player with a team,
// the teams' interest and their contract offers with the three negotiation
// moves, the team browser, the injury prompts, the expected role and the
// look update of a created career player.
//
// Offers are the CONTRACT_OFFERs of LEAGUE_STATE. An offer in use is never
// overwritten: when none of the 1000 is free and none is in use for the
// player and team, no offer is built. Draws come from the game's generator
// in the order the operations state.
//
// What the season engine, the career scenes, the signature packages and
// the message boxes do comes through GAMEMODE_CAREER_OFFER_SERVICES; a null
// entry answers as a world without it: roster frames evaluate to 0, no
// position need, no offer found, salaries 0, nothing released or added, no
// pending draft pick, no scene step, a message box answers 0. Main thread.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct CONTRACT_OFFER;

// The season engine's roster evaluation frame: the three best values of
// each position.
struct FRANCHISE_ROSTER_FRAME {
  const PLAYERDATA* players[5][3];
  float values[5][3];
};

struct GAMEMODE_CAREER_OFFER_SERVICES {
  // Season engine: roster frames and their evaluation.
  void (*fill_roster_frame)(TEAMDATA* team, FRANCHISE_ROSTER_FRAME* frame);
  void (*remove_from_roster_frame)(const PLAYERDATA* player, FRANCHISE_ROSTER_FRAME* frame);
  void (*add_to_roster_frame)(const PLAYERDATA* player, TEAMDATA* team, FRANCHISE_ROSTER_FRAME* frame);
  float (*evaluate_roster_frame)(const FRANCHISE_ROSTER_FRAME* frame);
  // 0..5.
  int32_t (*get_position_need)(const PLAYERDATA* player, const TEAMDATA* team);
  // Salaries and offers.
  int32_t (*get_expected_salary)(const PLAYERDATA* player);
  int32_t (*get_minimum_salary)();
  int32_t (*get_maximum_salary)(const PLAYERDATA* player);
  CONTRACT_OFFER* (*find_contract_offer)(const PLAYERDATA* player, const TEAMDATA* team);
  void (*draw_offer_options)(CONTRACT_OFFER* offer, int32_t keep);
  // The player's record allows a contract of six years.
  int32_t (*passes_long_contract_test)(const PLAYERDATA* player);
  // Team moves.
  void (*release_player)(TEAMDATA* team, PLAYERDATA* player, int32_t flag);
  void (*make_roster_room)(PLAYERDATA* player, TEAMDATA* team);
  int32_t (*add_player_to_team)(TEAMDATA* team, PLAYERDATA* player);
  void (*assign_jersey_number)(PLAYERDATA* player, TEAMDATA* team, int32_t keep_own, int32_t resolve);
  // Career scenes: the team of a pending draft scene (event 38) whose
  // record names a pick, null when none; the league set-up; one stage
  // advance; the injury loop.
  TEAMDATA* (*get_pending_pick_team)();
  void (*set_up_league)();
  void (*advance_stage)(void* screen);
  void (*run_injury_loop)(void* screen);
  // Signature packages: loaded once; the screen's pending request
  // released; the list rebuilt on the main heap and committed; the first
  // item of a catalog with the id marked unlocked.
  void (*load_signature_packages)();
  void (*release_pending_request)(void* screen);
  void (*rebuild_signature_list)();
  void (*commit_signature_list)();
  void (*unlock_worn_item)(int32_t catalog, int32_t id);
  // A message box with the team's name, or with an injury type and two
  // day counts; its result.
  int32_t (*show_team_message)(void* screen, uint32_t text_hash, const TEAMDATA* team);
  int32_t (*show_injury_message)(void* screen, uint32_t text_hash, int32_t injury_type, int32_t days,
                                 int32_t half_days);
};
// Copies the table; null restores the empty world.
void GameMode_SetCareerOfferServices(const GAMEMODE_CAREER_OFFER_SERVICES* services);
const GAMEMODE_CAREER_OFFER_SERVICES& GameMode_GetCareerOfferServices();

// ------------------------------------------------------------ draft and visits

// k 0..2; another k reads null and stores nothing.
void GameMode_SetDraftTeam(int32_t k, const TEAMDATA* team);
TEAMDATA* GameMode_GetDraftTeam(int32_t k);
void GameMode_SetVisitTeam(int32_t k, const TEAMDATA* team);
TEAMDATA* GameMode_GetVisitTeam(int32_t k);
void GameMode_ClearVisitTeams();
void GameMode_ClearDraftTeams();
void GameMode_SetDraftingTeam(const TEAMDATA* team);
int32_t GameMode_GetDraftingTeamSlot();
int32_t GameMode_IsListedPlayer(const PLAYERDATA* player);
// One to three visit teams in random order, never the career player's own
// team or the drafting team; none without a team.
void GameMode_ChoosePreDraftTeams();
void GameMode_EnterLeague(void* screen);
void GameMode_RegisterCareerPlayerWithTeam(TEAMDATA* team);

// ------------------------------------------------------------ offers

// One entry of the sorted interest list.
struct GAMEMODE_OFFER_ENTRY {
  int32_t need;  // the position-need index 0..5
  TEAMDATA* team;
  float key;
};
constexpr int32_t GAMEMODE_OFFER_TEAMS = 30;
constexpr int32_t GAMEMODE_OFFER_AMOUNT_STEP = 25000;

// b of the interest formula from the published team evaluation.
float GameMode_GetTeamEvaluationWeight(int32_t evaluation);
// How many offers a player of that overall fraction gets: 8..13.
int32_t GameMode_GetOfferCount(float overall);
// Fills TeamInterest and builds the offers of the best-keyed teams.
void GameMode_MakeContractOffers();
// The offer built or refreshed, null when none could be (no team or
// player, no free offer).
CONTRACT_OFFER* GameMode_BuildContractOffer(const GAMEMODE_OFFER_ENTRY* entry, PLAYERDATA* player);
// Each returns the offer, or null when the interest was below 23 (or no
// offer is given).
CONTRACT_OFFER* GameMode_AskMoreYears(CONTRACT_OFFER* offer);
CONTRACT_OFFER* GameMode_AskMoreMoney(CONTRACT_OFFER* offer);
CONTRACT_OFFER* GameMode_AskOtherRole(CONTRACT_OFFER* offer);

// ------------------------------------------------------------ team browser

int32_t GameMode_GetCareerBrowserTeamCount();
TEAMDATA* GameMode_GetCareerBrowserTeam(int32_t i);
void GameMode_ResetTeamBrowser();
int32_t GameMode_GetTeamBrowseIndex();
TEAMDATA* GameMode_GetBrowsedTeam();
TEAMDATA* GameMode_CareerBrowserNext();
TEAMDATA* GameMode_CareerBrowserPrevious();

// ------------------------------------------------------------ injuries and role

// days_in_out may be null.
int32_t GameMode_CheckCareerInjury(const PLAYERDATA* player, int32_t days, int32_t injury_type,
                                   int32_t* days_in_out);
void GameMode_AskPlayThroughInjury(int32_t injury_type, int32_t days, void* screen);
void GameMode_ReviewCareerInjury(void* screen);
// 0 starter, 1..n place on the bench, 7 out of the rotation, 8 sitting
// out injured.
int32_t GameMode_GetCareerRole(const PLAYERDATA* player, TEAMDATA* team);
void GameMode_AskCareerToggle(void* screen);
void GameMode_ShowTeamMessage(void* screen, int32_t variant);
int32_t GameMode_UpdateCareerPlayerLook();
