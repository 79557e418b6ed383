#include "league/game_mode/season/draft_order.h"

#include <cstring>

#include "league/game_mode/career/career_offers.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_setters.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/standalone_player.h"

namespace draft_order_local {

GAMEMODE_DRAFT_SERVICES services = {};

LEAGUE_STATE* State() { return GameMode_GetLeagueState(); }
uint32_t* Flags() { return GameMode_GetSeasonFlagWord(); }

constexpr int32_t kPositions = 5;

// The round starts that bound the existing rounds: 0 .. count.
int32_t RoundCount() {
  const int32_t n = State()->draft_round_count;
  return n < 0 ? 0 : (n > GAMEMODE_DRAFT_MAX_ROUNDS ? GAMEMODE_DRAFT_MAX_ROUNDS : n);
}
int32_t Start(int32_t round) { return State()->draft_round_starts[round]; }
int32_t IsRound(int32_t round) { return round >= 0 && round < RoundCount(); }
int32_t IsPickIndex(int32_t n) { return n >= 0 && n < GAMEMODE_DRAFT_PICKS; }

// The absolute index of (round, pick), extending the round when the pick
// lies past its end; -1 when there is no such pick.
int32_t PickIndex(int32_t round, int32_t pick) {
  if (!IsRound(round) || pick < 0) return -1;
  const int32_t size = Start(round + 1) - Start(round);
  if (pick >= size && !GameMode_ExtendDraftRound(round, pick + 1 - size)) return -1;
  const int32_t n = Start(round) + pick;
  return IsPickIndex(n) ? n : -1;
}

FREEAGENTDATA* Unsigned() { return RosterData_GetFreeAgentBlock(0); }
int32_t UnsignedCount() {
  const FREEAGENTDATA* block = Unsigned();
  if (!block) return 0;
  return block->count > FREEAGENTDATA_SLOTS ? FREEAGENTDATA_SLOTS : block->count;
}
PLAYERDATA* UnsignedAt(int32_t i) { return Unsigned()->players[i].get(); }

void CountPositions(const TEAMDATA* team, int32_t counts[kPositions], int32_t with_secondary) {
  for (int32_t i = 0; i < kPositions; ++i) counts[i] = 0;
  const int32_t n = team->player_count > TEAMDATA_LIST_CAPACITY ? TEAMDATA_LIST_CAPACITY : team->player_count;
  for (int32_t i = 0; i < n; ++i) {
    const PLAYERDATA* p = team->players[i].get();
    if (!p) continue;
    const int32_t primary = RosterRecord_GetPrimaryPosition(p);
    if (primary >= 0 && primary < kPositions) ++counts[primary];
    if (with_secondary) {
      const int32_t secondary = RosterRecord_GetPlayerValue52(p);  // +52 bits 11-13
      if (secondary != primary && secondary >= 0 && secondary < kPositions) ++counts[secondary];
    }
  }
}

void SignAndStore(PLAYERDATA* player, TEAMDATA* team) {
  const int32_t n = GameMode_GetCurrentAbsolutePick();
  if (n < 0) return;
  GameMode_SetStateValue(&State()->draft_picks[n].player, RosterData_GetPlayerIndex(player) + 1);
  GameMode_SignDraftedPlayer(player, team);
  GameMode_AdvanceDraftPick();
}

}  // namespace draft_order_local

namespace DOL = draft_order_local;

void GameMode_SetDraftServices(const GAMEMODE_DRAFT_SERVICES* services) {
  DOL::services = services ? *services : GAMEMODE_DRAFT_SERVICES{};
}
const GAMEMODE_DRAFT_SERVICES& GameMode_GetDraftServices() { return DOL::services; }

// ------------------------------------------------------------ switches

int32_t GameMode_IsFantasyDraft() { return GameMode_GetLeagueFlag(DOL::Flags(), GAMEMODE_SEASON_FLAG_FANTASY_DRAFT); }
int32_t GameMode_IsDraftFinished() { return GameMode_GetLeagueFlag(DOL::Flags(), GAMEMODE_SEASON_FLAG_DRAFT_FINISHED); }
int32_t GameMode_HasDraftTime() { return DOL::State()->draft_time > 0; }
int32_t GameMode_IsDraftTimed() {
  return GameMode_HasDraftTime() || GameMode_GetLeagueFlag(DOL::Flags(), GAMEMODE_SEASON_FLAG_DRAFT_TIMED);
}
int32_t GameMode_IsCareerDraftStage() { return GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() == 3; }

// ------------------------------------------------------------ cursor

int32_t GameMode_GetDraftRoundCount() { return DOL::State()->draft_round_count; }
int32_t GameMode_GetDraftRound() { return DOL::State()->draft_round; }
int32_t GameMode_GetDraftPickInRound() { return DOL::State()->draft_pick; }

int32_t GameMode_GetRoundPickCount(int32_t round) {
  if (round < 0 || round >= GAMEMODE_DRAFT_MAX_ROUNDS) return 0;
  return DOL::Start(round + 1) - DOL::Start(round);
}
int32_t GameMode_GetCurrentRoundPickCount() { return GameMode_GetRoundPickCount(GameMode_GetDraftRound()); }

int32_t GameMode_GetAbsolutePick(int32_t round, int32_t pick) {
  int32_t n = pick;
  for (int32_t r = 0; r < round && r < GAMEMODE_DRAFT_MAX_ROUNDS; ++r) n += GameMode_GetRoundPickCount(r);
  return n;
}

int32_t GameMode_SplitAbsolutePick(int32_t n, int32_t* round, int32_t* pick) {
  if (n < 0) return 0;
  for (int32_t r = 0; r < DOL::RoundCount(); ++r) {
    const int32_t size = GameMode_GetRoundPickCount(r);
    if (n < size) {
      if (round) *round = r;
      if (pick) *pick = n;
      return 1;
    }
    n -= size;
  }
  return 0;
}

int32_t GameMode_GetCurrentAbsolutePick() { return DOL::PickIndex(GameMode_GetDraftRound(), GameMode_GetDraftPickInRound()); }

int32_t GameMode_ExtendDraftRound(int32_t round, int32_t n) {
  // The picks and starts are fixed tables: an extension that leaves them is
  // refused rather than written past their ends.
  if (!DOL::IsRound(round) || n < 0) return 0;
  if (n == 0) return 1;
  if (!GameMode_IsLeagueStateWritable()) return 0;
  LEAGUE_STATE* s = DOL::State();
  const int32_t count = DOL::RoundCount();
  const int32_t end = s->draft_round_starts[count];
  const int32_t at = s->draft_round_starts[round + 1];
  if (end < 0 || end > GAMEMODE_DRAFT_PICKS || at < 0 || at > end || n > GAMEMODE_DRAFT_PICKS - end) return 0;
  std::memmove(&s->draft_picks[at + n], &s->draft_picks[at], sizeof(GAMEMODE_DRAFT_PICK) * (end - at));
  for (int32_t i = at; i < at + n; ++i) s->draft_picks[i] = GAMEMODE_DRAFT_PICK{0, 0};
  for (int32_t r = round + 1; r <= count; ++r) s->draft_round_starts[r] += n;
  return 1;
}

// ------------------------------------------------------------ picks

TEAMDATA* GameMode_GetPickTeam(int32_t round, int32_t pick) {
  const int32_t n = DOL::PickIndex(round, pick);
  if (n < 0) return nullptr;
  const int32_t participant = DOL::State()->draft_picks[n].participant;
  if (participant >= GAMEMODE_DRAFT_PARTICIPANTS) return nullptr;
  const uint8_t slot = DOL::State()->draft_participants[participant];
  return slot == GAMEMODE_DRAFT_EMPTY_SLOT ? nullptr : GameMode_GetTeamBySlot(slot);
}

TEAMDATA* GameMode_GetTeamOnClock() { return GameMode_GetPickTeam(GameMode_GetDraftRound(), GameMode_GetDraftPickInRound()); }

PLAYERDATA* GameMode_GetPickPlayer(int32_t round, int32_t pick) {
  const int32_t n = DOL::PickIndex(round, pick);
  if (n < 0) return nullptr;
  const int32_t player = DOL::State()->draft_picks[n].player;
  return player ? RosterData_GetPlayer(player - 1) : nullptr;
}

void GameMode_SetPickTeam(int32_t round, int32_t pick, const TEAMDATA* team) {
  const int32_t n = DOL::PickIndex(round, pick);
  if (n < 0) return;
  GameMode_SetStateValue(&DOL::State()->draft_picks[n].participant, GameMode_GetDraftParticipant(team));
}

int32_t GameMode_GetDraftParticipant(const TEAMDATA* team) {
  LEAGUE_STATE* s = DOL::State();
  const int32_t slot = GameMode_GetTeamSlot(team);
  for (int32_t i = 0; i < GAMEMODE_DRAFT_PARTICIPANTS; ++i)
    if (team && s->draft_participants[i] != GAMEMODE_DRAFT_EMPTY_SLOT && s->draft_participants[i] == slot) return i;
  for (int32_t i = 0; i < GAMEMODE_DRAFT_PARTICIPANTS; ++i) {
    const uint8_t held = s->draft_participants[i];
    if (held == GAMEMODE_DRAFT_EMPTY_SLOT || !GameMode_GetTeamBySlot(held)) {
      GameMode_SetStateValue(&s->draft_participants[i], slot);
      return i;
    }
  }
  return 0;
}

void GameMode_ResetDraft() {
  LEAGUE_STATE* s = DOL::State();
  GameMode_SetLeagueFlag(DOL::Flags(), GAMEMODE_SEASON_FLAG_DRAFT_FINISHED, 0);
  GameMode_SetLeagueFlag(DOL::Flags(), GAMEMODE_SEASON_FLAG_FANTASY_DRAFT, 0);
  for (uint8_t& slot : s->draft_participants) GameMode_SetStateValue(&slot, GAMEMODE_DRAFT_EMPTY_SLOT);
  for (GAMEMODE_DRAFT_PICK& pick : s->draft_picks) {
    GameMode_SetStateValue(&pick.participant, 0);
    GameMode_SetStateValue(&pick.player, 0);
  }
  for (int32_t& start : s->draft_round_starts) GameMode_SetStateValue(&start, 0);
  GameMode_SetStateValue(&s->draft_round, 0);
  GameMode_SetStateValue(&s->draft_pick, 0);
  GameMode_SetStateValue(&s->draft_round_count, 0);
  GameMode_SetStateValue(&s->draft_counter, 0);
}

void GameMode_MirrorFirstRound() {
  if (!GameMode_IsFantasyDraft()) return;
  LEAGUE_STATE* s = DOL::State();
  const int32_t snake = DOL::services.get_draft_order_setting && DOL::services.get_draft_order_setting() == 1;
  for (int32_t i = 1; i < DOL::RoundCount(); ++i) {
    const int32_t size = GameMode_GetRoundPickCount(i);
    for (int32_t j = 0; j < size; ++j) {
      const int32_t to = snake && (i & 1) ? DOL::Start(i + 1) - 1 - j : DOL::Start(i) + j;
      if (!DOL::IsPickIndex(to) || !DOL::IsPickIndex(j)) continue;
      GameMode_SetStateValue(&s->draft_picks[to].participant, s->draft_picks[j].participant);
    }
  }
}

int32_t GameMode_AdvanceDraftPick(int32_t* finished) {
  LEAGUE_STATE* s = DOL::State();
  int32_t round = s->draft_round;
  int32_t pick = s->draft_pick + 1;
  if (pick >= GameMode_GetRoundPickCount(round)) {
    ++round;
    pick = 0;
  }
  GameMode_SetStateValue(&s->draft_round, round);
  GameMode_SetStateValue(&s->draft_pick, pick);
  const int32_t ended = round >= s->draft_round_count;
  if (ended) GameMode_SetLeagueFlag(DOL::Flags(), GAMEMODE_SEASON_FLAG_DRAFT_FINISHED, 1);
  if (finished) *finished = ended;
  return pick;
}

void GameMode_EndFantasyDraft() {
  if (DOL::services.draft_wrap_up) DOL::services.draft_wrap_up();
  GameMode_SetLeagueFlag(DOL::Flags(), GAMEMODE_SEASON_FLAG_FANTASY_DRAFT, 0);
}

void GameMode_StartDraft(int32_t fantasy, int32_t picks_per_round) {
  GameMode_ResetDraft();
  GameMode_SetLeagueFlag(DOL::Flags(), GAMEMODE_SEASON_FLAG_FANTASY_DRAFT, fantasy ? 1 : 0);
  const int32_t rounds = fantasy ? 12 : 2;
  int32_t size = picks_per_round < 0 ? 0 : picks_per_round;
  if (size * rounds > GAMEMODE_DRAFT_PICKS) size = GAMEMODE_DRAFT_PICKS / rounds;
  LEAGUE_STATE* s = DOL::State();
  GameMode_SetStateValue(&s->draft_round_count, rounds);
  for (int32_t i = 1; i <= rounds; ++i) GameMode_SetStateValue(&s->draft_round_starts[i], s->draft_round_starts[i - 1] + size);
  GameMode_FillDraftOrder(fantasy);
}

void GameMode_FillDraftOrder(int32_t fantasy) {
  const GAMEMODE_DRAFT_SERVICES& sv = DOL::services;
  if (fantasy) {
    GameMode_ReleaseAllForFantasyDraft();
    if (sv.set_team_value)
      for (int32_t t = 0; t < GAMEMODE_LEAGUE_SIZE; ++t) sv.set_team_value(t, 50.0f);
    return;
  }
  if (!GameMode_IsCareerDraftStage()) {
    if (sv.fill_draft_order) sv.fill_draft_order();
    return;
  }
  if (sv.set_career_draft_status) {
    if (PLAYERDATA* career = GameMode_GetCareerPlayer()) sv.set_career_draft_status(career, 1);
  }
  for (int32_t round = 0; round < 2; ++round) {
    const int32_t size = GameMode_GetRoundPickCount(round);
    for (int32_t j = 0; j < size; ++j) {
      TEAMDATA* team = sv.get_draft_list_team ? sv.get_draft_list_team(round * size + j) : nullptr;
      GameMode_SetPickTeam(round, j, team);
    }
  }
}

int32_t GameMode_MakePick(PLAYERDATA* player, TEAMDATA* team) {
  if (!player || GameMode_IsDraftFinished()) return 0;
  const int32_t n = GameMode_GetCurrentAbsolutePick();
  if (n < 0) return 0;
  if (!team) team = GameMode_GetTeamOnClock();
  DOL::SignAndStore(player, team);
  return 1;
}

void GameMode_SignDraftedPlayer(PLAYERDATA* player, TEAMDATA* team) {
  if (!player || !team) return;
  const GAMEMODE_DRAFT_SERVICES& sv = DOL::services;
  if (GameMode_IsFantasyDraft()) {
    RosterData_RemoveFreeAgent(player);
    if (TEAMDATA* former = player->team.get()) RosterRecord_RemovePlayerFromTeam(former, player);
    RosterRecord_AddPlayerToTeam(team, player);
    if (sv.refresh_roster_order) sv.refresh_roster_order(team);
    RosterRecord_UpdateTeamPayroll(team);
    return;
  }
  if (!GameMode_IsCareerDraftStage()) {
    if (sv.sign_draft_pick) sv.sign_draft_pick(player, team);
    return;
  }
  if (GameMode_IsCareerPlayer(player) && sv.career_signing_step) sv.career_signing_step(player, team);
  if (sv.refresh_roster_order) sv.refresh_roster_order(team);
  RosterRecord_AddPlayerToTeam(team, player);
}

void GameMode_ReleaseAllForFantasyDraft() {
  if (!GameMode_IsFantasyDraft()) return;
  const GAMEMODE_DRAFT_SERVICES& sv = DOL::services;
  for (int32_t i = 0; i < DOL::UnsignedCount(); ++i) {
    PLAYERDATA* p = DOL::UnsignedAt(i);
    if (!p) continue;
    if (TEAMDATA* former = p->team.get())
      RosterRecord_RemovePlayerFromTeam(former, p);
    else if (sv.set_fantasy_pool_state)
      sv.set_fantasy_pool_state(p);
  }
  for (int32_t t = 0; t < RosterData_GetTeamCount(); ++t) {
    TEAMDATA* team = RosterData_GetTeam(t);
    if (!team) continue;
    const int32_t division = RosterRecord_GetTeamDivision(team);
    const int32_t group = static_cast<int32_t>(team->word496 >> 26);
    if (division > 5 && group != 4) continue;
    if (sv.mark_team_for_fantasy) sv.mark_team_for_fantasy(team);
    // The list closes up as players leave: take from the front.
    for (int32_t guard = 0; team->player_count > 0 && guard < TEAMDATA_LIST_CAPACITY; ++guard) {
      PLAYERDATA* p = team->players[0].get();
      if (!p) break;
      if (sv.mark_player_for_fantasy) sv.mark_player_for_fantasy(p);
      const uint8_t before = team->player_count;
      if (sv.release_player)
        sv.release_player(team, p);
      else
        RosterRecord_RemovePlayerFromTeam(team, p);
      if (team->player_count == before) break;
      // The whole pool is drafted: a released player is unsigned.
      RosterData_AddFreeAgent(p);
    }
  }
}

void GameMode_AutoDraftRemaining() {
  // Each pass takes one pick or stops: a pick without a team or player
  // would otherwise never move the cursor.
  for (int32_t guard = 0; !GameMode_IsDraftFinished() && guard <= GAMEMODE_DRAFT_PICKS; ++guard) {
    TEAMDATA* team = GameMode_GetTeamOnClock();
    PLAYERDATA* player = team ? GameMode_GetPickForTeam(team) : nullptr;
    if (player)
      DOL::SignAndStore(player, team);
    else
      GameMode_AdvanceDraftPick();
  }
  if (DOL::services.draft_wrap_up) DOL::services.draft_wrap_up();
  GameMode_SetLeagueFlag(DOL::Flags(), GAMEMODE_SEASON_FLAG_FANTASY_DRAFT, 0);
}

int32_t GameMode_MakeTimedPick(int64_t* time, PLAYERDATA* player, TEAMDATA* team) {
  const GAMEMODE_DRAFT_SERVICES& sv = DOL::services;
  const int64_t now = sv.get_online_time ? sv.get_online_time() : 0;
  LEAGUE_STATE* s = DOL::State();
  RosterData_PushWriteLock(0);
  GameMode_SetStateValue(&s->long_pick_deadline, now + 93000);
  GameMode_SetStateValue(&s->short_pick_deadline, now + (GameMode_GetSeasonPhase() == 8 ? 15000 : 4000));
  const int32_t made = GameMode_MakePick(player, team);
  int64_t result = 0;
  if (GameMode_IsDraftFinished()) {
    GameMode_SetLeagueFlag(DOL::Flags(), GAMEMODE_SEASON_FLAG_DRAFT_TIMED, 0);
    if (!GameMode_IsFantasyDraft()) {
      if (sv.advance_after_draft) sv.advance_after_draft();
      result = now + 90000;
    } else {
      if (sv.fantasy_wrap_up) sv.fantasy_wrap_up();
      if (sv.notify_fantasy_draft_done) sv.notify_fantasy_draft_done();
      GameMode_GetPickDeadline(&result);
    }
  } else {
    GameMode_GetPickDeadline(&result);
  }
  RosterData_PopWriteLock();
  if (time) *time = result;
  return made;
}

void GameMode_GetPickDeadline(int64_t* time) {
  if (!time) return;
  TEAMDATA* team = GameMode_GetTeamOnClock();
  const int32_t member = team && GameMode_IsUserTeam(team) && DOL::services.is_member_present &&
                         DOL::services.is_member_present(team);
  *time = member ? DOL::State()->long_pick_deadline : DOL::State()->short_pick_deadline;
}

PLAYERDATA* GameMode_ChooseOnlinePick(void*) {
  TEAMDATA* team = GameMode_GetTeamOnClock();
  if (!team) return nullptr;
  const GAMEMODE_DRAFT_SERVICES& sv = DOL::services;
  int32_t counts[DOL::kPositions];
  DOL::CountPositions(team, counts, team->player_count > 4);
  int32_t need = counts[0];
  for (int32_t i = 1; i < DOL::kPositions; ++i)
    if (counts[i] < need) need = counts[i];
  if (need > 20) need = 20;
  need += team->player_count < 5 ? 1 : 2;
  if (sv.get_board_count && sv.get_board_player) {
    for (int32_t marked = GameMode_IsFantasyDraft() ? 1 : 0; marked >= 0; --marked) {
      const int32_t n = sv.get_board_count(team, marked);
      for (int32_t i = 0; i < n; ++i) {
        PLAYERDATA* p = sv.get_board_player(team, marked, i);
        if (!p || p->team.get() || (sv.is_player_flagged && sv.is_player_flagged(p))) continue;
        const int32_t position = RosterRecord_GetPrimaryPosition(p);
        if (position >= 0 && position < DOL::kPositions && counts[position] < need) return p;
      }
    }
  }
  return GameMode_GetPickForTeam(team);
}

PLAYERDATA* GameMode_GetPickForTeam(TEAMDATA* team) {
  const GAMEMODE_DRAFT_SERVICES& sv = DOL::services;
  if (!GameMode_IsFantasyDraft()) {
    if (GameMode_IsCareerDraftStage()) {
      const int32_t round = GameMode_GetDraftRound();
      const int32_t pick = GameMode_GetDraftPickInRound();
      PLAYERDATA* career = GameMode_GetCareerPlayer();
      const int32_t career_pick = round == 0 && career && GameMode_GetTeamSlot(team) == GameMode_GetDraftingTeamSlot();
      if (!career_pick) {
        const int32_t position = round * GameMode_GetCurrentRoundPickCount() + pick;
        return sv.get_draft_list_player ? sv.get_draft_list_player(position) : nullptr;
      }
      if (sv.post_career_draft_news)
        sv.post_career_draft_news(GameMode_GetLeagueDate(), GameMode_GetTeamSlot(team), pick + 1, round + 1);
      if (sv.sign_career_player) sv.sign_career_player(team, pick + 1);
      return career;
    }
    return sv.choose_pick ? sv.choose_pick(team) : nullptr;
  }
  if (team && team->player_count < 15 && DOL::UnsignedCount() > 0) return GameMode_PickBestAvailable(team);
  return nullptr;
}

float GameMode_GetDraftAgeFactor(int32_t age) {
  float f = 1.0f - 0.006f * static_cast<float>(age - 28);
  if (f > 1.0f) f = 1.0f;
  if (f < 0.94f) f = 0.94f;
  return f;
}

PLAYERDATA* GameMode_PickBestAvailable(TEAMDATA* team) {
  if (!team) return nullptr;
  const GAMEMODE_DRAFT_SERVICES& sv = DOL::services;
  int32_t counts[DOL::kPositions];
  DOL::CountPositions(team, counts, 0);
  float base = sv.get_team_strength ? sv.get_team_strength(team, nullptr) : 0.0f;
  if (!(base >= 0.05f)) base = 0.05f;
  const int32_t early = GameMode_GetDraftRound() >= 0 && GameMode_GetDraftRound() <= 4;
  PLAYERDATA* best[DOL::kPositions] = {};
  float best_value[DOL::kPositions] = {};
  for (int32_t i = 0; i < DOL::UnsignedCount(); ++i) {
    PLAYERDATA* p = DOL::UnsignedAt(i);
    if (!p) continue;
    const int32_t position = RosterRecord_GetPrimaryPosition(p);
    if (position < 0 || position >= DOL::kPositions) continue;
    float value = sv.get_player_value ? sv.get_player_value(p, team) : 0.0f;
    if (early) value *= GameMode_GetDraftAgeFactor(RosterRecord_GetAge(p));
    if (!best[position] || value > best_value[position]) {
      best[position] = p;
      best_value[position] = value;
    }
  }
  PLAYERDATA* chosen = nullptr;
  float chosen_score = 0.0f;
  for (int32_t k = 0; k < DOL::kPositions; ++k) {
    if (!best[k]) continue;
    const float strength = sv.get_team_strength ? sv.get_team_strength(team, best[k]) : 0.0f;
    float need = 1.0f - 0.0667f * static_cast<float>(counts[k]);
    if (need > 1.0f) need = 1.0f;
    if (need < 0.8f) need = 0.8f;
    const float score = strength / base * best_value[k] * need;
    if (!chosen || score > chosen_score) {
      chosen = best[k];
      chosen_score = score;
    }
  }
  return chosen;
}
