#include "league/game_mode/career/career_moments.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/roster/history/record_book.h"

namespace career_moments_local {

CAREER_MOMENT_STATE state;

constexpr uint32_t Pack(uint32_t chance, uint32_t priority, uint32_t reward) {
  return chance | priority << 7 | reward << 14;
}

int32_t Validate(const void* buffer) { return GameMode_ValidateCareerMoments(buffer); }

GAMEMODE_MOMENT_SERVICES services = {};

// Stat ids.
constexpr int32_t kSteals = 15, kBlocks = 16, kAssists = 18, kPoints = 55, kMinutes = 72, kRebounds = 108;
// Value slots A..E.
constexpr int32_t A = 0, B = 1, C = 2, D = 3, E = 4;
// The record-book scopes the record kinds beat: the club's single games and
// the league's.
constexpr int32_t kTeamGameRecords = 0, kLeagueGameRecords = 2;
constexpr float kHeldSeconds = 120.0f;      // kind 1
constexpr float kQuickBasketSeconds = 2.5f;  // kind 26
constexpr float kRecordRestSeconds = 180.0f;
constexpr int32_t kCounterfoulKind = 13;  // kind 34
constexpr int32_t kTouchChannel = 10;     // kind 33

int32_t InCareerMatch() { return GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() == 4; }
int32_t Active() { return InCareerMatch() ? state.active_kind : 0; }

float Stat(int32_t stat, const PLAYERDATA* player) { return GameMode_GetPeriodPlayerStat(stat, 0, player); }

int32_t IdOf(const PLAYERDATA* player) { return player ? static_cast<int32_t>(player->unique_id) : -1; }
int32_t IsCareerPlayer(const PLAYERDATA* player) {
  return player && IdOf(player) == GameMode_GetCareerPlayerId();
}

int32_t OneOf(int32_t kind, std::initializer_list<int32_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The record kinds of one stat: the club's kind (15..18) and the league's
// (20..23) over the same record entry.
struct RECORD_KINDS {
  int32_t team_kind, league_kind, stat, entry;
};
constexpr RECORD_KINDS kRebounding = {15, 20, kRebounds, 4};
constexpr RECORD_KINDS kPassing = {16, 21, kAssists, 5};
constexpr RECORD_KINDS kStealing = {17, 22, kSteals, 7};
constexpr RECORD_KINDS kBlocking = {18, 23, kBlocks, 6};

float RecordValue(int32_t scope, int32_t entry) {
  const RECORDDATA* record = RosterData_GetRecordEntry(GameMode_GetCareerPlayerTeam(), scope, entry);
  return record ? record->value : 0.0f;
}

// The stat hooks: the record kinds complete when the career player's game
// now beats the record; kind 30 counts into its value slot.
void OnStat(const PLAYERDATA* player, const RECORD_KINDS& kinds, int32_t slot) {
  const int32_t kind = Active();
  if (!kind || !IsCareerPlayer(player)) return;
  if (kind == kinds.team_kind || kind == kinds.league_kind) {
    const int32_t scope = kind == kinds.team_kind ? kTeamGameRecords : kLeagueGameRecords;
    if (Stat(kinds.stat, player) > RecordValue(scope, kinds.entry)) GameMode_FinishCareerMoment(0);
    return;
  }
  if (kind == 30) {
    ++state.values[slot];
    if (GameMode_IsStatSheetMomentDone()) GameMode_FinishCareerMoment(0);
  }
}

int32_t OffenceSide() { return services.get_offence_side ? services.get_offence_side() : -1; }

const GAMEMODE_CAREER_SECTION section = {&GameMode_GetCareerMomentStateSize, &GameMode_SaveCareerMoments, &Validate,
                                         [](const void* buffer) { GameMode_LoadCareerMoments(buffer); }};

}  // namespace career_moments_local

#define KIND(chance, priority, reward, title, description) \
  {title, description, career_moments_local::Pack(chance, priority, reward)}

const CAREER_MOMENT_KIND_ROW CAREER_MOMENT_KIND_TABLE[CAREER_MOMENT_KINDS] = {
    {0, 0, 0},
    KIND(50, 50, 250, 0x18C59918, 0xA558D241),    // 1
    KIND(25, 50, 300, 0x5F6E96EE, 0x1EF457A0),    // 2
    KIND(25, 50, 500, 0xDE1C20F7, 0xB7C97CA6),    // 3
    KIND(60, 50, 100, 0x26F254FA, 0xE595F5FA),    // 4
    KIND(25, 50, 250, 0x859918E4, 0xFBD73651),    // 5
    KIND(30, 60, 500, 0x8EB309DC, 0xE01913F5),    // 6
    KIND(25, 50, 250, 0x31C3693B, 0xE01913F5),    // 7
    KIND(35, 50, 250, 0x3B105B36, 0xE01913F5),    // 8
    KIND(25, 50, 200, 0x4341F90C, 0x8ADA73F3),    // 9
    KIND(25, 50, 150, 0x4341F90C, 0xA96FA778),    // 10
    KIND(20, 40, 150, 0x6646E629, 0xCE2F3891),    // 11
    KIND(25, 50, 100, 0x6646E629, 0x573EDC04),    // 12
    KIND(75, 60, 500, 0xCF294382, 0x987BCB13),    // 13
    KIND(100, 90, 1000, 0xB76EDC01, 0x85D3E5E2),  // 14
    KIND(100, 90, 1000, 0xB76EDC01, 0xE1BB0CFB),  // 15
    KIND(100, 90, 1000, 0xB76EDC01, 0x5326F3C1),  // 16
    KIND(100, 90, 500, 0xB76EDC01, 0x3A4D6C73),   // 17
    KIND(100, 90, 500, 0xB76EDC01, 0x45BC9D89),   // 18
    KIND(100, 100, 2000, 0x308F3345, 0x77531ED2), // 19
    KIND(100, 100, 2000, 0x308F3345, 0x1492E31C), // 20
    KIND(100, 100, 2000, 0x308F3345, 0x750D4396), // 21
    KIND(100, 100, 1000, 0x308F3345, 0xC8CD9743), // 22
    KIND(100, 100, 1000, 0x308F3345, 0xB73C66B9), // 23
    KIND(20, 40, 250, 0xD51B4432, 0xAA51401F),    // 24
    KIND(50, 50, 400, 0x6382A0E9, 0xD184D238),    // 25
    KIND(25, 50, 350, 0x4F72BCBB, 0x335CD910),    // 26
    KIND(70, 50, 500, 0x4BC7F556, 0xAAFA5101),    // 27
    KIND(10, 40, 250, 0x9ABD72AB, 0x8DFEB83C),    // 28
    KIND(25, 50, 400, 0xEAAFD46A, 0x5A935E4F),    // 29
    KIND(20, 40, 200, 0x78FB8B10, 0x514BF9A3),    // 30
    KIND(20, 50, 250, 0x6B6B4BD8, 0x83759606),    // 31
    KIND(10, 50, 750, 0xB1DFC28C, 0x7F8686C6),    // 32
    KIND(10, 50, 300, 0x3B35B4C7, 0x5951F4D7),    // 33
    KIND(10, 40, 150, 0xD17DC2BE, 0xA1D7FAD3),    // 34
    KIND(20, 50, 100, 0x014EE6F3, 0xE1DCCAAE),    // 35
    KIND(20, 50, 100, 0x014EE6F3, 0xE1DCCAAE),    // 36
    KIND(25, 50, 150, 0x014EE6F3, 0xFEC07D79),    // 37
    KIND(10, 50, 100, 0x2B407E22, 0x9EBF0BF1),    // 38
};

#undef KIND

const CAREER_MOMENT_KIND_ROW* GameMode_GetMomentKindRow(int32_t kind) {
  return &CAREER_MOMENT_KIND_TABLE[kind >= 1 && kind < CAREER_MOMENT_KINDS ? kind : 0];
}

int32_t GameMode_GetMomentReward(int32_t kind) {
  return static_cast<int32_t>(GameMode_GetMomentKindRow(kind)->packed >> 14 & 0x7FFu);
}

CAREER_MOMENT_STATE* GameMode_GetCareerMomentState() { return &career_moments_local::state; }
int32_t GameMode_GetCareerMomentStateSize() { return static_cast<int32_t>(sizeof(CAREER_MOMENT_STATE)); }

void GameMode_SaveCareerMoments(void* buffer) {
  std::memcpy(buffer, &career_moments_local::state, sizeof(CAREER_MOMENT_STATE));
}

int32_t GameMode_ValidateCareerMoments(const void* buffer) {
  CAREER_MOMENT_STATE candidate;
  std::memcpy(&candidate, buffer, sizeof candidate);
  return candidate.recent_count >= 0 && candidate.recent_count <= CAREER_MOMENT_MAX_RECENT;
}

int32_t GameMode_LoadCareerMoments(const void* buffer) {
  if (!GameMode_ValidateCareerMoments(buffer)) return 0;
  std::memcpy(&career_moments_local::state, buffer, sizeof(CAREER_MOMENT_STATE));
  return 1;
}

const GAMEMODE_CAREER_SECTION* GameMode_GetCareerMomentSection() { return &career_moments_local::section; }

void GameMode_SetMomentServices(const GAMEMODE_MOMENT_SERVICES* services) {
  career_moments_local::services = services ? *services : GAMEMODE_MOMENT_SERVICES{};
}
const GAMEMODE_MOMENT_SERVICES& GameMode_GetMomentServices() { return career_moments_local::services; }

// ------------------------------------------------------------ moments

void GameMode_StartCareerMoment(int32_t kind) {
  namespace L = career_moments_local;
  if (kind < 1 || kind >= CAREER_MOMENT_KINDS) return;
  CAREER_MOMENT_STATE& s = L::state;
  s.active_kind = kind;
  s.started_this_match = 1;
  ++s.started_count;
  if (L::OneOf(kind, {1, 4, 24, 29, 38})) {
    const PLAYERDATA* cp = GameMode_GetCareerPlayerInGame();
    const PLAYERDATA* m = cp && L::services.get_matchup_opponent ? L::services.get_matchup_opponent(cp) : nullptr;
    if (m) s.tracked_player_id = L::IdOf(m);
    if (kind == 1) s.values[L::A] = static_cast<int32_t>(GameMode_MatchGetRegulationTimeLeft());
  }
  if (L::OneOf(kind, {11, 13, 25, 32, 33})) s.values[L::A] = 0;
  if (kind == 26 || kind == 30) std::fill(std::begin(s.values), std::end(s.values), 0);
  if (kind == 26) s.moment_time = 0;
  if (kind == 27) {
    s.values[L::A] = GameMode_GetCareerScoreMargin();
    s.values[L::B] = 0;
  }
  if (kind == 28) s.values[L::A] = s.values[L::B] = 0;
  if (kind == 29) s.values[L::A] = s.values[L::B] = s.values[L::C] = 0;
}

void GameMode_FinishCareerMoment(int32_t result) {
  namespace L = career_moments_local;
  CAREER_MOMENT_STATE& s = L::state;
  const int32_t kind = s.active_kind;
  if (kind < 1 || kind >= CAREER_MOMENT_KINDS) return;
  const int32_t kept = std::min(s.recent_count, CAREER_MOMENT_MAX_RECENT - 1);
  std::memmove(&s.recent[1], &s.recent[0], sizeof(CAREER_MOMENT_RESULT) * static_cast<size_t>(kept));
  s.recent[0] = {kind, result};
  s.recent_count = kept + 1;
  if (result == 0) {
    const CAREER_MOMENT_KIND_ROW* row = GameMode_GetMomentKindRow(kind);
    const int32_t banner = L::services.is_moment_banner_up ? L::services.is_moment_banner_up() : 0;
    if (banner && L::services.show_moment_result)
      L::services.show_moment_result(row->title_hash, row->description_hash);
    else if (!banner && L::services.queue_moment_message)
      L::services.queue_moment_message(row->title_hash);
    GameMode_AddCareerPoints(0, GameMode_GetMomentReward(kind));
    // The banner shows the points, so it hears the moment again after them.
    if (banner && L::services.show_moment_result)
      L::services.show_moment_result(row->title_hash, row->description_hash);
  }
  s.active_kind = 0;
  s.cooldown_seconds = CAREER_MOMENT_COOLDOWN_SECONDS;
}

void GameMode_StepCareerMoment(float seconds) {
  namespace L = career_moments_local;
  if (!L::InCareerMatch()) return;
  CAREER_MOMENT_STATE& s = L::state;
  s.cooldown_seconds = std::max(0.0f, s.cooldown_seconds - seconds);
  if (s.active_kind != 1) return;
  const PLAYERDATA* cp = GameMode_GetCareerPlayerInGame();
  const int32_t side = GameMode_GetMatchSideOfPlayer(cp);
  const int32_t offence = L::OffenceSide();
  if (side > 1 || offence < 0 || offence == side) return;
  if (static_cast<float>(s.values[L::A]) - GameMode_MatchGetRegulationTimeLeft() > L::kHeldSeconds)
    GameMode_FinishCareerMoment(0);
}

void GameMode_OnCareerAssist(const PLAYERDATA* player) {
  namespace L = career_moments_local;
  L::OnStat(player, L::kPassing, L::B);
}
void GameMode_OnCareerRebound(const PLAYERDATA* player) {
  namespace L = career_moments_local;
  L::OnStat(player, L::kRebounding, L::C);
}
void GameMode_OnCareerSteal(const PLAYERDATA* player) {
  namespace L = career_moments_local;
  L::OnStat(player, L::kStealing, L::D);
}
void GameMode_OnCareerBlock(const PLAYERDATA* player) {
  namespace L = career_moments_local;
  L::OnStat(player, L::kBlocking, L::E);
}

void GameMode_OnCareerFoulEvent(const PLAYERDATA* player, int32_t foul_kind) {
  namespace L = career_moments_local;
  if (L::Active() == 34 && L::IsCareerPlayer(player) && foul_kind != L::kCounterfoulKind)
    GameMode_FinishCareerMoment(1);
}

void GameMode_OnCareerPersonalFoul(const PLAYERDATA* player, int32_t remember) {
  namespace L = career_moments_local;
  const int32_t kind = L::Active();
  if (!kind) return;
  if (remember && player) L::state.last_fouled_id = L::IdOf(player);
  if (L::OneOf(kind, {35, 36, 37}) && L::IsCareerPlayer(player)) GameMode_FinishCareerMoment(1);
}

void GameMode_OnCareerPass(const PLAYERDATA* passer, const PLAYERDATA* receiver) {
  namespace L = career_moments_local;
  if (L::Active() != 26) return;
  CAREER_MOMENT_STATE& s = L::state;
  if (passer && receiver && passer != receiver && L::IsCareerPlayer(passer)) {
    s.values[L::B] = 1;
    s.values[L::C] = L::IdOf(receiver);
  } else {
    s.values[L::B] = s.values[L::C] = 0;
  }
}

void GameMode_OnCareerShot(const PLAYERDATA* shooter) {
  namespace L = career_moments_local;
  const int32_t kind = L::Active();
  CAREER_MOMENT_STATE& s = L::state;
  if (kind == 26) {
    if (shooter && s.values[L::B] && L::IdOf(shooter) == s.values[L::C]) {
      s.values[L::D] = L::IdOf(shooter);
      s.moment_time = static_cast<int32_t>(std::lround(GameMode_MatchGetRegulationTimeLeft()));
    } else {
      s.values[L::D] = 0;
    }
  } else if (kind == 38 && shooter && L::IdOf(shooter) == s.tracked_player_id) {
    GameMode_FinishCareerMoment(1);
  }
}

void GameMode_OnCareerBasket(const PLAYERDATA* scorer) {
  namespace L = career_moments_local;
  if (L::Active() != 26 || !scorer) return;
  CAREER_MOMENT_STATE& s = L::state;
  if (s.values[L::D] && L::IdOf(scorer) == s.values[L::D] &&
      static_cast<float>(s.moment_time) - GameMode_MatchGetRegulationTimeLeft() < L::kQuickBasketSeconds)
    s.values[L::E] = 1;
}

void GameMode_OnCareerPlayerEvent(int32_t channel, const PLAYERDATA* player) {
  namespace L = career_moments_local;
  if (L::Active() == 33 && channel == L::kTouchChannel && L::IsCareerPlayer(player)) GameMode_FinishCareerMoment(1);
}

void GameMode_OnCareerPossessionChange(int32_t offence_side) {
  namespace L = career_moments_local;
  if (L::Active() != 38) return;
  const int32_t side = GameMode_GetMatchSideOfPlayer(GameMode_GetCareerPlayerInGame());
  if (side <= 1 && offence_side == side) GameMode_FinishCareerMoment(0);
}

// ------------------------------------------------------------ queries

int32_t GameMode_GetActiveMoment() { return career_moments_local::state.active_kind; }

int32_t GameMode_IsMatchupChangeAllowed() {
  namespace L = career_moments_local;
  return L::OneOf(L::Active(), {1, 4, 24, 29, 38}) ? 0 : 1;
}

int32_t GameMode_IsCareerPlayerRestAllowed() {
  namespace L = career_moments_local;
  const int32_t kind = L::Active();
  if (L::OneOf(kind, {1, 2, 4, 5, 8, 9, 10, 13, 24, 25, 26, 27, 29, 38})) return 0;
  if (kind >= 14 && kind <= 23) return GameMode_MatchGetRegulationTimeLeft() <= L::kRecordRestSeconds ? 0 : 1;
  // Kinds 11 and 12 would refuse rest at a condition value of 60, which the
  // 0..1 value never reaches.
  return 1;
}

int32_t GameMode_GetRecentMomentCount() { return career_moments_local::state.recent_count; }

int32_t GameMode_GetRecentMoment(int32_t n) {
  const CAREER_MOMENT_STATE& s = career_moments_local::state;
  return n >= 1 && n <= s.recent_count ? s.recent[n - 1].kind : 0;
}

int32_t GameMode_GetMatchMomentCount() { return career_moments_local::state.started_count; }

int32_t GameMode_GetMatchMoment(int32_t n) {
  const CAREER_MOMENT_STATE& s = career_moments_local::state;
  const int32_t finished = s.started_count - (s.active_kind ? 1 : 0);
  return n >= 1 && n <= std::min(finished, s.recent_count) ? s.recent[n - 1].kind : 0;
}

int32_t GameMode_GetMomentShownStat(int32_t kind) { return kind == 31 ? CAREER_MOMENT_SHOWN_STAT : 0; }

PLAYERDATA* GameMode_FindMatchPlayerById(int32_t id) {
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t slot = 0, n = GameMode_MatchGetPlayerCount(side); slot < n; ++slot)
      if (PLAYERDATA* p = GameMode_MatchGetGamePlayer(side, slot); p && p->unique_id == id) return p;
  return nullptr;
}

int32_t GameMode_GetMatchSideOfPlayer(const PLAYERDATA* player) {
  if (!player) return 2;
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t slot = 0, n = GameMode_MatchGetPlayerCount(side); slot < n; ++slot)
      if (const PLAYERDATA* p = GameMode_MatchGetGamePlayer(side, slot); p && p->unique_id == player->unique_id)
        return side;
  return 2;
}

PLAYERDATA* GameMode_FindTopScorer(int32_t side) {
  PLAYERDATA* best = nullptr;
  float most = 0.0f;
  for (int32_t slot = 0, n = GameMode_MatchGetPlayerCount(side); slot < n; ++slot) {
    PLAYERDATA* p = GameMode_MatchGetGamePlayer(side, slot);
    if (!p) continue;
    const float points = career_moments_local::Stat(career_moments_local::kPoints, p);
    if (!best || points > most) best = p, most = points;
  }
  return best;
}

int32_t GameMode_GetCareerScoreMargin() {
  const int32_t side = GameMode_GetMatchSideOfPlayer(GameMode_GetCareerPlayerInGame());
  const int32_t home = GameMode_MatchGetTeamOneScore(), away = GameMode_MatchGetTeamTwoScore();
  return side == 0 ? home - away : side == 1 ? away - home : 0;
}

float GameMode_GetExpectedPlayShare(const PLAYERDATA* player) {
  if (!player) return 0.0f;
  const float expected = static_cast<float>(RosterRecord_ReadField(player, PLAYERDATA_MINUTES));
  const float left = std::max(0.0f, expected - career_moments_local::Stat(career_moments_local::kMinutes, player));
  const float time_left = GameMode_MatchGetRegulationTimeLeft();
  if (time_left <= 0.0f) return left > 0.0f ? 1.0f : 0.0f;
  return std::clamp(left * 60.0f / time_left, 0.0f, 1.0f);
}

int32_t GameMode_IsStatSheetMomentDone() {
  namespace L = career_moments_local;
  const int32_t* v = L::state.values;
  return v[L::A] > 0 && v[L::B] > 0 && v[L::C] > 0 && (v[L::D] > 0 || v[L::E] > 0);
}
