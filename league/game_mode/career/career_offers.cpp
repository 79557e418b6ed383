#include "league/game_mode/career/career_offers.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"

namespace career_offers_local {

GAMEMODE_CAREER_OFFER_SERVICES services = {};
int32_t browse_index = 0;  // beside the saved block

constexpr float kPositionBonus[6] = {0.0f, 0.08f, 0.05f, 0.1f, 0.15f, 0.2f};
constexpr int32_t kSlots = 30;
constexpr int32_t kLongestInjuryPlayed = 21;
constexpr int32_t kNegotiationCost = 23;

constexpr uint32_t kToggleText = 1352915304u;
constexpr uint32_t kTeamMessageText = 1864538571u;
constexpr uint32_t kTeamMessageVariantText = 0x8f70b0d4u;
constexpr uint32_t kPlayThroughText = 0xae013d15u;
constexpr uint32_t kReviewInjuryText = 243826681u;

constexpr RECORD_FIELD kTeamRole = {116, 7, 3, 0};
constexpr RECORD_FIELD kToggleBit = {116, 12, 1, 0};
constexpr RECORD_FIELD kLookWordA = {28, 0, 16, 0};
constexpr RECORD_FIELD kLookWordB = {56, 16, 16, 0};  // the 16-bit word at +58
constexpr RECORD_FIELD kInjuryDays = {56, 0, 16, 0};
constexpr RECORD_FIELD kFeatureA = {296, 0, 6, 0};
constexpr RECORD_FIELD kFeatureB = {292, 26, 6, 0};
constexpr RECORD_FIELD kWornItem17 = {220, 8, 8, 0};  // the byte at +221
constexpr RECORD_FIELD kWornItem18 = {220, 16, 6, 0};  // bits 0-5 of the 16-bit word at +222
constexpr RECORD_FIELD kWornItem0 = {212, 4, 8, 0};

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float DrawFloat() { return Util_RandomBitsToFloat(Draw()); }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t RoundHalfAway(float v) { return static_cast<int32_t>(std::round(v)); }

TEAMDATA* TeamOfIndex(int32_t index) { return index < 0 ? nullptr : RosterData_GetTeam(index); }
int32_t IndexOfTeam(const TEAMDATA* team) { return team ? RosterData_GetTeamIndex(team) : -1; }

int32_t MinimumSalary() { return services.get_minimum_salary ? services.get_minimum_salary() : 0; }
int32_t MaximumSalary(const PLAYERDATA* player) {
  return services.get_maximum_salary ? services.get_maximum_salary(player) : 0;
}
float Evaluate(const FRANCHISE_ROSTER_FRAME* frame) {
  return services.evaluate_roster_frame ? services.evaluate_roster_frame(frame) : 0.0f;
}

int32_t IsLeagueSlot(int32_t slot) { return slot >= 0 && slot < kSlots; }

// The next team of the shuffled slots that is none of the excluded ones.
TEAMDATA* NextVisitTeam(const int32_t order[kSlots], int32_t* cursor, int32_t a, int32_t b, int32_t c) {
  while (*cursor < kSlots) {
    const int32_t slot = order[(*cursor)++];
    if (slot != a && slot != b && slot != c) return GameMode_GetTeamBySlot(slot);
  }
  return nullptr;
}

// Applies the cost of one negotiation move; 1 when the interest covered it.
int32_t PayInterest(const CONTRACT_OFFER* offer, int32_t interest) {
  const int32_t left = interest - kNegotiationCost;
  GameMode_SetTeamInterest(offer->slot, left < 0 ? 0 : left);
  return interest >= kNegotiationCost ? 1 : 0;
}

int32_t Allows(int32_t injury_type) { return GameMode_GetInjuryTypeRow(injury_type)->playable != 0; }

}  // namespace career_offers_local

namespace COL = career_offers_local;

void GameMode_SetCareerOfferServices(const GAMEMODE_CAREER_OFFER_SERVICES* services) {
  COL::services = services ? *services : GAMEMODE_CAREER_OFFER_SERVICES{};
}
const GAMEMODE_CAREER_OFFER_SERVICES& GameMode_GetCareerOfferServices() { return COL::services; }

// ------------------------------------------------------------ draft and visits

void GameMode_SetDraftTeam(int32_t k, const TEAMDATA* team) {
  if (k >= 0 && k < 3) GameMode_StoreCareerFlag(CAREER_FLAG_DRAFT_TEAMS + k, COL::IndexOfTeam(team));
}
TEAMDATA* GameMode_GetDraftTeam(int32_t k) {
  return k >= 0 && k < 3 ? COL::TeamOfIndex(GameMode_GetCareerFlag(CAREER_FLAG_DRAFT_TEAMS + k)) : nullptr;
}
void GameMode_SetVisitTeam(int32_t k, const TEAMDATA* team) {
  if (k >= 0 && k < 3) GameMode_StoreCareerFlag(CAREER_FLAG_VISIT_TEAMS + k, COL::IndexOfTeam(team));
}
TEAMDATA* GameMode_GetVisitTeam(int32_t k) {
  return k >= 0 && k < 3 ? COL::TeamOfIndex(GameMode_GetCareerFlag(CAREER_FLAG_VISIT_TEAMS + k)) : nullptr;
}
void GameMode_ClearVisitTeams() {
  for (int32_t k = 0; k < 3; ++k) GameMode_StoreCareerFlag(CAREER_FLAG_VISIT_TEAMS + k, -1);
}
void GameMode_ClearDraftTeams() {
  for (int32_t k = 0; k < 3; ++k) GameMode_StoreCareerFlag(CAREER_FLAG_DRAFT_TEAMS + k, -1);
}
void GameMode_SetDraftingTeam(const TEAMDATA* team) {
  GameMode_StoreCareerFlag(CAREER_FLAG_DRAFTING_SLOT, team ? GameMode_GetTeamSlot(team) : -1);
}
int32_t GameMode_GetDraftingTeamSlot() { return GameMode_GetCareerFlag(CAREER_FLAG_DRAFTING_SLOT); }

int32_t GameMode_IsListedPlayer(const PLAYERDATA* player) {
  if (!player) return 0;
  const int32_t index = RosterData_GetPlayerIndex(player);
  for (int32_t k = 0; k < 5; ++k)
    if (GameMode_GetCareerFlag(CAREER_FLAG_PLAYER_SLOTS + k) == index) return 1;
  return 0;
}

void GameMode_ChoosePreDraftTeams() {
  const TEAMDATA* own = GameMode_GetCareerPlayerTeam();
  if (!own) {
    GameMode_ClearVisitTeams();
    return;
  }
  const int32_t s = GameMode_GetTeamSlot(own);
  const int32_t d = GameMode_GetDraftingTeamSlot();
  int32_t order[COL::kSlots];
  for (int32_t j = 0; j < COL::kSlots; ++j) order[j] = j;
  for (int32_t j = 0; j < COL::kSlots; ++j) {
    const int32_t other = j + static_cast<int32_t>(COL::Draw() % static_cast<uint32_t>(COL::kSlots - j));
    const int32_t held = order[j];
    order[j] = order[other];
    order[other] = held;
  }
  TEAMDATA* pick = COL::services.get_pending_pick_team ? COL::services.get_pending_pick_team() : nullptr;
  const int32_t pick_slot = pick ? GameMode_GetTeamSlot(pick) : -1;
  int32_t cursor = 0;
  int32_t n = 0;
  if (pick && COL::IsLeagueSlot(pick_slot) && pick != own) {
    n = 2 + static_cast<int32_t>(COL::Draw() & 1u);
    const int32_t place = Util_RandomIntInRange(0, n - 1);
    for (int32_t k = 0; k < n; ++k) {
      if (k == place) {
        GameMode_SetVisitTeam(k, pick);
        ++cursor;  // the current entry is passed over
      } else {
        GameMode_SetVisitTeam(k, COL::NextVisitTeam(order, &cursor, s, pick_slot, d));
      }
    }
  } else {
    n = 1 + static_cast<int32_t>(COL::Draw() & 1u);
    for (int32_t k = 0; k < n; ++k) GameMode_SetVisitTeam(k, COL::NextVisitTeam(order, &cursor, s, d, d));
  }
  for (int32_t k = n; k < 3; ++k) GameMode_SetVisitTeam(k, nullptr);
}

void GameMode_EnterLeague(void* screen) {
  const auto& sv = COL::services;
  GameMode_SetCareerStage(4);
  if (sv.set_up_league) sv.set_up_league();
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  PLAYERDATA* stored = RosterData_GetStoredPlayer(0);
  if (player && stored && stored != player && RosterRecord_IsWritable(stored)) {
    std::memcpy(stored, player, sizeof(PLAYERDATA));
    RosterRecord_MarkPlayerModified(stored);
  }
  if (sv.load_signature_packages) sv.load_signature_packages();
  if (sv.release_pending_request) sv.release_pending_request(screen);
  if (sv.rebuild_signature_list) sv.rebuild_signature_list();
  if (player) {
    if (sv.unlock_worn_item) {
      sv.unlock_worn_item(17, RosterRecord_ReadField(player, COL::kWornItem17));
      sv.unlock_worn_item(18, RosterRecord_ReadField(player, COL::kWornItem18));
      sv.unlock_worn_item(0, RosterRecord_ReadField(player, COL::kWornItem0));
    }
    // Only entries of the two feature tables: a damaged record must not
    // reach the draft slots behind them.
    const int32_t a = RosterRecord_ReadField(player, COL::kFeatureA);
    const int32_t b = RosterRecord_ReadField(player, COL::kFeatureB);
    if (a < CAREER_FEATURES_FIRST) GameMode_StoreCareerFlag(a, 1);
    if (b < CAREER_FEATURES_SECOND) GameMode_StoreCareerFlag(CAREER_FEATURES_FIRST + b, 1);
  }
  if (sv.commit_signature_list) sv.commit_signature_list();
  GameMode_SetCareerStage(3);
  if (sv.advance_stage) sv.advance_stage(screen);
}

void GameMode_RegisterCareerPlayerWithTeam(TEAMDATA* team) {
  const auto& sv = COL::services;
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player || !team) return;
  TEAMDATA* current = player->team.get();
  if (current && sv.release_player) sv.release_player(current, player, 0);
  if (sv.make_roster_room) sv.make_roster_room(player, team);
  if (sv.add_player_to_team) sv.add_player_to_team(team, player);
  if (sv.assign_jersey_number) sv.assign_jersey_number(player, team, 1, 1);
}

// ------------------------------------------------------------ offers

float GameMode_GetTeamEvaluationWeight(int32_t evaluation) {
  return COL::Clamp(1.0f - static_cast<float>(evaluation - 25) / 45.0f, 0.0f, 1.0f);
}

int32_t GameMode_GetOfferCount(float overall) {
  const float count = COL::Clamp((overall - 0.6f) * 5.0f * 3.3333333f + 8.0f, 8.0f, 13.0f);
  int32_t n = 0;
  while (static_cast<float>(n) < count) ++n;
  return n;
}

void GameMode_MakeContractOffers() {
  const auto& sv = COL::services;
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return;
  const float b = GameMode_GetTeamEvaluationWeight(GameMode_GetCareerFlag(57));
  GAMEMODE_OFFER_ENTRY sorted[GAMEMODE_OFFER_TEAMS];
  int32_t count = 0;
  for (int32_t i = 0; i < COL::kSlots; ++i) {
    TEAMDATA* team = GameMode_GetTeamBySlot(i);
    if (!team) continue;
    FRANCHISE_ROSTER_FRAME frame = {};
    if (sv.fill_roster_frame) sv.fill_roster_frame(team, &frame);
    if (sv.remove_from_roster_frame) sv.remove_from_roster_frame(player, &frame);
    const float c = COL::Evaluate(&frame);
    if (sv.add_to_roster_frame) sv.add_to_roster_frame(player, team, &frame);
    const float e = COL::Evaluate(&frame);
    const float h = COL::Clamp((e - c) * 5.0f, 0.0f, 1.0f);
    int32_t need = sv.get_position_need ? sv.get_position_need(player, team) : 0;
    if (need < 0 || need > 5) need = 0;
    const float interest = (b * 0.5f + h * 0.3f + COL::kPositionBonus[need]) * 75.0f * 1.25f + 25.0f;
    GameMode_SetTeamInterest(i, COL::RoundHalfAway(COL::Clamp(interest, 25.0f, 100.0f)));
    const float key = team == player->team.get()
                          ? 1.0f
                          : (RosterRecord_GetTeamOverall(team) - 0.6f) * 3.3333333f * 0.2f + h * 0.8f;
    int32_t at = count;
    while (at > 0 && sorted[at - 1].key < key) {
      sorted[at] = sorted[at - 1];
      --at;
    }
    sorted[at] = {need, team, key};
    ++count;
  }
  const int32_t offers = GameMode_GetOfferCount(RosterRecord_GetOverallFraction(player));
  for (int32_t j = 0; j < offers && j < count; ++j) GameMode_BuildContractOffer(&sorted[j], player);
}

CONTRACT_OFFER* GameMode_BuildContractOffer(const GAMEMODE_OFFER_ENTRY* entry, PLAYERDATA* player) {
  const auto& sv = COL::services;
  if (!entry || !entry->team || !player) return nullptr;
  TEAMDATA* team = entry->team;
  CONTRACT_OFFER* offer = sv.find_contract_offer ? sv.find_contract_offer(player, team) : nullptr;
  if (!offer) {
    for (int32_t i = 0; i < GAMEMODE_CONTRACT_OFFERS && !offer; ++i) {
      CONTRACT_OFFER* candidate = GameMode_GetContractOffer(i);
      if (CONTRACT_OFFER_IN_USE::Get(candidate->word4) == 0) offer = candidate;
    }
    // Every offer is in use: none is taken over.
    if (!offer) return nullptr;
    GameMode_ResetContractOffer(offer);
    CONTRACT_OFFER_IN_USE::Set(&offer->word4, 1);
  }
  const int32_t own = team == player->team.get();
  CONTRACT_OFFER_KIND::Set(&offer->word4, own ? 1 : 4);
  GameMode_SetStateValue(&offer->player, RosterData_GetPlayerSlot(player));
  GameMode_SetStateValue(&offer->slot, RosterData_GetTeamSlot(team));
  CONTRACT_OFFER_STATUS::Set(&offer->word4, 3);
  CONTRACT_OFFER_FLAG10::Set(&offer->word4, 0);
  CONTRACT_OFFER_ROLE::Set(&offer->word4, own ? RosterRecord_ReadField(player, COL::kTeamRole) : entry->need);

  const int32_t minimum = COL::MinimumSalary();
  const int32_t maximum = COL::MaximumSalary(player);
  int32_t a = sv.get_expected_salary ? sv.get_expected_salary(player) : 0;
  if (a < minimum) a = minimum;
  if (a > maximum) a = maximum;
  const float m = COL::Clamp((RosterRecord_GetTeamOverall(team) - 0.7f) * -0.39999998f * 4.3478255f + 1.15f,
                             0.75f, 1.15f);
  const float r = COL::DrawFloat();
  float amount = static_cast<float>(a) * m * (0.95f + 0.099999964f * r);
  if (amount < static_cast<float>(minimum)) amount = static_cast<float>(minimum);
  if (amount > static_cast<float>(maximum)) amount = static_cast<float>(maximum);
  int32_t stored = static_cast<int32_t>(std::floor(amount * 0.00004f)) * GAMEMODE_OFFER_AMOUNT_STEP;
  // Rounding down must not take the offer under the league minimum.
  if (stored < minimum) {
    const int32_t up = (minimum + GAMEMODE_OFFER_AMOUNT_STEP - 1) / GAMEMODE_OFFER_AMOUNT_STEP *
                       GAMEMODE_OFFER_AMOUNT_STEP;
    stored = up <= maximum ? up : minimum;
  }
  GameMode_SetStateValue(&offer->amount, stored);

  if (sv.draw_offer_options) sv.draw_offer_options(offer, 0);

  const float overall = RosterRecord_GetOverallFraction(player);
  const int32_t y = COL::RoundHalfAway(COL::Clamp(2.0f + (overall - 0.7f) * 4.0f * 4.5454545f, 2.0f, 6.0f));
  const int32_t longest =
      own && sv.passes_long_contract_test && sv.passes_long_contract_test(player) ? 6 : 5;
  int32_t years = y < longest ? y : longest;
  if (CONTRACT_OFFER_OPTION_VALUE::Get(offer->word4) != 0 && years == longest) years = longest - 1;
  GameMode_SetStateValue(&offer->years, years);
  return offer;
}

CONTRACT_OFFER* GameMode_AskMoreYears(CONTRACT_OFFER* offer) {
  if (!offer) return nullptr;
  const int32_t interest = GameMode_GetTeamInterest(offer->slot);
  if (COL::DrawFloat() < static_cast<float>(interest) * 0.01f) GameMode_SetStateValue(&offer->years, offer->years + 1);
  return COL::PayInterest(offer, interest) ? offer : nullptr;
}

CONTRACT_OFFER* GameMode_AskMoreMoney(CONTRACT_OFFER* offer) {
  if (!offer) return nullptr;
  const int32_t interest = GameMode_GetTeamInterest(offer->slot);
  if (COL::DrawFloat() < static_cast<float>(interest) * 0.01f) {
    const int32_t raised = static_cast<int32_t>(static_cast<float>(offer->amount) * 1.1f);
    int32_t amount = COL::RoundHalfAway(static_cast<float>(raised) * 0.0001f) * 10000;
    const int32_t minimum = COL::MinimumSalary();
    const int32_t maximum = COL::MaximumSalary(RosterData_GetRecordPlayer(offer));
    if (amount < minimum) amount = minimum;
    if (amount > maximum) amount = maximum;
    GameMode_SetStateValue(&offer->amount, amount);
  }
  return COL::PayInterest(offer, interest) ? offer : nullptr;
}

CONTRACT_OFFER* GameMode_AskOtherRole(CONTRACT_OFFER* offer) {
  if (!offer) return nullptr;
  const int32_t interest = GameMode_GetTeamInterest(offer->slot);
  if (COL::DrawFloat() < static_cast<float>(interest) * 0.01f) {
    const int32_t role = CONTRACT_OFFER_ROLE::Get(offer->word4);
    CONTRACT_OFFER_ROLE::Set(&offer->word4, role == 0 ? 2 : (role == 2 ? 2 : 0));
  }
  COL::PayInterest(offer, interest);
  return offer;
}

// ------------------------------------------------------------ team browser

int32_t GameMode_GetCareerBrowserTeamCount() { return GameMode_GetCareerStage() == 4 ? COL::kSlots : 0; }

TEAMDATA* GameMode_GetCareerBrowserTeam(int32_t i) {
  return GameMode_GetCareerStage() == 4 ? RosterData_FindTeamByGroup(0, i) : nullptr;
}

void GameMode_ResetTeamBrowser() { COL::browse_index = 0; }
int32_t GameMode_GetTeamBrowseIndex() { return COL::browse_index; }

TEAMDATA* GameMode_GetBrowsedTeam() { return GameMode_GetCareerBrowserTeam(COL::browse_index); }

TEAMDATA* GameMode_CareerBrowserNext() {
  if (++COL::browse_index >= GameMode_GetCareerBrowserTeamCount()) COL::browse_index = 0;
  return GameMode_GetBrowsedTeam();
}

TEAMDATA* GameMode_CareerBrowserPrevious() {
  if (--COL::browse_index < 0) COL::browse_index = GameMode_GetCareerBrowserTeamCount() - 1;
  return GameMode_GetBrowsedTeam();
}

// ------------------------------------------------------------ injuries and role

int32_t GameMode_CheckCareerInjury(const PLAYERDATA* player, int32_t days, int32_t injury_type,
                                   int32_t* days_in_out) {
  if (!GameMode_IsCareerPlayer(player)) return 1;
  if (GameMode_GetCareerStage() != 4) return 0;
  if (COL::Allows(injury_type)) return 1;
  if (days > COL::kLongestInjuryPlayed || GameMode_GetSeasonPhase() != 13) return 0;
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  if (!current) return 0;
  int32_t out = days_in_out ? *days_in_out : 0;
  if (out > COL::kLongestInjuryPlayed) out = COL::kLongestInjuryPlayed;
  const TEAMDATA* team = GameMode_GetCareerPlayerTeam();
  const SCHEDULE_GAME* next =
      team ? RosterData_GetNextGameOfTeamAfterDate(team, RosterData_GetDayUpperBound(RosterData_GetGameDate(current)))
           : nullptr;
  if (next) {
    const int32_t d = RosterData_DaysBetween(GameMode_GetLeagueDate(), RosterData_GetGameDate(next));
    if (days >= d) return 0;
    if (out >= d) out = days;
  }
  if (days_in_out) *days_in_out = out;
  GameMode_SetInjuryCheckFlag(1);
  GameMode_SetCareerPlayerSittingOut(1);
  return 1;
}

void GameMode_AskPlayThroughInjury(int32_t injury_type, int32_t days, void* screen) {
  const int32_t allows = COL::Allows(injury_type);
  if (!allows && days != 0) return;
  if (allows && days != 0) {
    const int32_t result = COL::services.show_injury_message
                               ? COL::services.show_injury_message(screen, COL::kPlayThroughText, injury_type,
                                                                   days, days / 2)
                               : 0;
    if (result == 0) {
      GameMode_SetCareerPlayerSittingOut(1);
      PLAYERDATA* player = GameMode_GetCareerPlayer();
      if (player) RosterRecord_StorePlayerField(player, COL::kInjuryDays, days / 2);
      return;
    }
  }
  GameMode_SetCareerPlayerSittingOut(0);
  GameMode_RequestCalendarStop(1);
}

void GameMode_ReviewCareerInjury(void* screen) {
  GameMode_SetInjuryCheckFlag(0);
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  const int32_t type = player ? GameMode_GetInjuryType(player) : 0;
  if (!type) return;
  if (COL::Allows(type)) {
    int32_t days = player->injury_days;
    const int32_t result = COL::services.show_injury_message
                               ? COL::services.show_injury_message(screen, COL::kReviewInjuryText, type, days,
                                                                   days / 2)
                               : 0;
    if (result) {
      GameMode_SetCareerPlayerSittingOut(0);
    } else {
      GameMode_SetCareerPlayerSittingOut(1);
      days /= 2;
    }
    RosterRecord_StorePlayerField(player, COL::kInjuryDays, days);
  } else {
    GameMode_SetCareerPlayerSittingOut(1);
  }
  TEAMDATA* team = player->team.get();
  if (team) GameMode_FillDepthChart(team, 1, 0);
  if (COL::services.run_injury_loop) COL::services.run_injury_loop(screen);
}

int32_t GameMode_GetCareerRole(const PLAYERDATA* player, TEAMDATA* team) {
  if (GameMode_GetSittingOutInjured()) return 8;
  if (!player || !team) return 0;
  const int32_t t = GameMode_GetExpectedMinutes();
  int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  if (position > 4) position = 4;
  const PLAYERDATA* starter = team->starters[position].get();
  // The starters to the list's first five, so that the bench follows.
  GameMode_AlignRosterToStarters(team);
  if (!starter || starter == player || t >= RosterRecord_ReadField(starter, PLAYERDATA_MINUTES)) return 0;
  const int32_t count = team->player_count < TEAMDATA_LIST_CAPACITY ? team->player_count : TEAMDATA_LIST_CAPACITY;
  for (int32_t i = 5; i < count; ++i) {
    const PLAYERDATA* other = team->players[i].get();
    if (other && RosterRecord_ReadField(other, PLAYERDATA_MINUTES) <= t) return i - 4;
  }
  return 7;
}

void GameMode_AskCareerToggle(void* screen) {
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player || !COL::services.show_team_message) return;
  const int32_t result = COL::services.show_team_message(screen, COL::kToggleText, player->team.get());
  if (result == 2) RosterRecord_StorePlayerField(player, COL::kToggleBit, 1);
  else if (result == 3) RosterRecord_StorePlayerField(player, COL::kToggleBit, 0);
}

void GameMode_ShowTeamMessage(void* screen, int32_t variant) {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!COL::services.show_team_message) return;
  COL::services.show_team_message(screen, variant ? COL::kTeamMessageVariantText : COL::kTeamMessageText,
                                  player ? player->team.get() : nullptr);
}

int32_t GameMode_UpdateCareerPlayerLook() {
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player || GameMode_GetCreateSession() == 0) return 0;
  const int32_t season = GameMode_GetSeasonIndex();
  const int32_t current = RosterRecord_ReadField(player, COL::kLookWordA);
  const int32_t v = season >= 4 ? 1759 : (season >= 2 ? 1733 : current);
  if (v == current) return 0;
  RosterRecord_StorePlayerField(player, COL::kLookWordA, v);
  RosterRecord_StorePlayerField(player, COL::kLookWordB, v);
  return 1;
}
