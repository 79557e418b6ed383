/*
 * Scores players for the list, the starting five and the depth levels, and keeps a team's minutes
 * and lineup entries in step when a player moves. The scores are pure reads of the player and team
 * rows. Changes to minutes follow one path: store the allotments, add up a running sum, trim it
 * while it is above 240, then top it up while it is below. Setting one player's minutes first
 * brings him into the active slots, then rebalances the others, and only then compares him with
 * the starter, so that comparison sees the final minutes. The service table is the only state held
 * here.
 */
#include "league/records/teams/lineup_minutes.h"

#include <algorithm>

#include "engine/math/random.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace lineup_minutes_local {

// All entries start null, and each use below tests its entry before calling it, so the code also
// runs before any table is installed.
ROSTERRECORD_LINEUP_SERVICES services = {};

constexpr int32_t kListLimit = 20;
constexpr int32_t kMaxPasses = 240;
constexpr int32_t kLineupColumns = 5;  // positions of the starting five and of each level
// The twelve defaults add up to 240 (five times 32, then 80 over the bench), so a full roster
// without role bonuses needs no trimming. Changing one entry means changing another to match.
constexpr int32_t kDefaultMinutes[ROSTERRECORD_ACTIVE_SLOTS] = {32, 32, 32, 32, 32, 20, 15, 12, 10, 10, 8, 5};

// Weights on (overall, rating 21, composite, rating 32) and on
// (overall, rating 3), by position.
constexpr float kLevel3Weights[5][4] = {
    {0.2f, 0.4f, 0.05f, 0.35f}, {0.2f, 0.4f, 0.05f, 0.35f}, {0.2f, 0.4f, 0.05f, 0.35f},
    {0.7f, 0.3f, 0.0f, 0.3f},   {0.7f, 0.3f, 0.0f, 0.3f}};
// The table names carry the depth level, while the lineup value takes a mode that is one higher:
// the level 3 table serves mode 4 and this one mode 6.
constexpr float kLevel5Weights[5][2] = {{0.4f, 0.6f}, {0.3f, 0.7f}, {0.3f, 0.7f}, {0.7f, 0.7f}, {0.7f, 0.7f}};

int32_t Listed(const TEAMDATA* team) { return team->player_count < kListLimit ? team->player_count : kListLimit; }

// The primary position as a five-entry table index.
int32_t Position(const PLAYERDATA* player) {
  // The stored field can hold values above 4, but the weight tables and the starting five have
  // only five entries.
  const int32_t p = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  return p > 4 ? 4 : p;
}

int32_t Minutes(const PLAYERDATA* player) { return RosterRecord_ReadField(player, PLAYERDATA_MINUTES); }
int32_t Capped(int32_t minutes) { return minutes < ROSTERRECORD_MAX_PLAYER_MINUTES ? minutes : ROSTERRECORD_MAX_PLAYER_MINUTES; }

bool Available(const PLAYERDATA* player) { return GameMode_IsPlayerAvailable(player) != 0; }

// A lineup or list entry, written through the team's guard.
void SetEntry(TEAMDATA* team, KZPTR32<PLAYERDATA>& entry, PLAYERDATA* player) {
  // The guard and the modified mark belong to the team row, so the entry passed in must be one of
  // this team's own list, starter or depth entries.
  if (!RosterRecord_IsWritable(team)) return;
  entry = player;
  RosterRecord_MarkTeamModified(team);
}

KZPTR32<PLAYERDATA>* Level(TEAMDATA* team, int32_t level) {
  // The depth chart is one flat array of five entries per level: level 1 begins at index 0 and
  // level 3 at index 10. The level is not checked here, so callers must pass 0 to 6.
  return level == 0 ? team->starters : team->depth_chart + 5 * (level - 1);
}

// Replaces p by q and q by p among the level's first min(count, 5) entries.
void ExchangeInLevel(TEAMDATA* team, int32_t level, PLAYERDATA* p, PLAYERDATA* q) {
  KZPTR32<PLAYERDATA>* entries = Level(team, level);
  const int32_t n = team->player_count < 5 ? team->player_count : 5;
  for (int32_t i = 0; i < n; ++i) {
    // The entry is read once before either write, so a slot just changed from p to q is not turned
    // back. If only one of the two stands in the level, he is simply replaced by the other.
    PLAYERDATA* e = entries[i].get();
    if (e == p)
      SetEntry(team, entries[i], q);
    else if (e == q)
      SetEntry(team, entries[i], p);
  }
}

// The sum of the listed players' minutes, each at most 48.
int32_t CappedTeamSum(const TEAMDATA* team) {
  // Unavailable players count here too, and a player stored at 60 adds only 48.
  // RosterRecord_SumTeamMinutes differs on both points: it can leave out the unavailable and does
  // not cap.
  int32_t sum = 0;
  for (int32_t i = 0; i < Listed(team); ++i)
    if (const PLAYERDATA* p = team->players[i].get()) sum += Capped(Minutes(p));
  return sum;
}

// Takes minutes from the bottom of the active roster, then of the first
// `wrap` slots, one at a time, until the sum is 240; a pass that finds no
// one to take from ends it.
// `keep` is the player whose minutes were set; the distribution keeps the
// career player's instead (keep null).
bool Keeps(const PLAYERDATA* p, const PLAYERDATA* keep) { return keep ? p == keep : GameMode_IsCareerPlayer(p) != 0; }

// `sum` must already hold the team's capped total and is kept current by reference. The first
// sweep covers the whole active roster and later ones only the first `wrap` slots. With a sum of
// 243 and twelve active players who can all give, slots 11, 10 and 9 lose one minute each.
void TrimToRotation(TEAMDATA* team, int32_t& sum, int32_t wrap, const PLAYERDATA* keep) {
  const int32_t active = RosterRecord_GetActiveRosterCount(team);
  int32_t i = active - 1;
  bool changed = false;
  for (int32_t pass = 0; sum > ROSTERRECORD_ROTATION_MINUTES;) {
    if (i < 0) {
      // One sweep takes at most one minute from each player. A sweep without any change means that
      // everyone left is kept, unavailable or down to one minute, so further sweeps could not
      // lower the sum.
      if (!changed || ++pass >= kMaxPasses || wrap <= 0) return;
      changed = false;
      i = wrap - 1;
    }
    PLAYERDATA* p = team->players[i--].get();
    if (!p || Keeps(p, keep) || !Available(p)) continue;
    const int32_t m = Minutes(p);
    // Trimming never takes a player's last minute, so nobody drops out of the rotation through it.
    if (m <= 1) continue;
    RosterRecord_SetMinutesAllotment(p, m - 1);
    --sum;
    changed = true;
  }
}

// Gives minutes to the first `wrap` slots, one at a time, until the sum is
// 240 or 240 passes are made.
void TopUpRotation(TEAMDATA* team, int32_t& sum, int32_t wrap, const PLAYERDATA* keep) {
  // Works from the top slot down, so the first players gain first: with a sum of 238, slots 0 and
  // 1 get one minute each if both are available and below 48. The sum is tested again before each
  // slot so that it cannot pass 240.
  for (int32_t pass = 0; pass < kMaxPasses && sum < ROSTERRECORD_ROTATION_MINUTES; ++pass) {
    for (int32_t i = 0; i < wrap && sum < ROSTERRECORD_ROTATION_MINUTES; ++i) {
      PLAYERDATA* p = team->players[i].get();
      if (!p || Keeps(p, keep) || !Available(p)) continue;
      const int32_t m = Minutes(p);
      if (m >= ROSTERRECORD_MAX_PLAYER_MINUTES) continue;
      RosterRecord_SetMinutesAllotment(p, m + 1);
      ++sum;
    }
  }
}

int32_t RotationWrap(const TEAMDATA* team) {
  // The rotation cannot be longer than the active roster: a rotation size of 10 with nine active
  // players gives 9.
  return std::min(RosterRecord_GetActiveRosterCount(team), GameMode_GetRotationSize(team));
}

// O and U of the lineup values: the overall (cached while uninjured, the
// 0..1 fraction when injured) and the share of the ratings that counts.
struct OVERALL_TERMS {
  float overall;
  float share;
};
OVERALL_TERMS Overall(const PLAYERDATA* player) {
  const int32_t cached = RosterRecord_ReadField(player, PLAYERDATA_OVERALL);
  if (GameMode_GetInjuryType(player) == 0) return {static_cast<float>(cached), 1.0f};
  const float fraction = RosterRecord_GetOverallFraction(player);
  // The share scales single ratings down along with an injured player's overall. A cached overall
  // of 0 cannot be divided by, so it gives one half.
  return {fraction, cached > 0 ? fraction / static_cast<float>(cached) : 0.5f};
}

// The stored height, 0 when it is no number or out of any player's range.
float Height(const PLAYERDATA* player) {
  const float h = player->height_cm;
  // Both comparisons are false for a value that is no number, so it becomes 0 and the later
  // conversion to an integer stays defined.
  return h >= 0.0f && h <= 1000.0f ? h : 0.0f;
}

float Rating(const PLAYERDATA* player, int32_t index) {
  return static_cast<float>(RosterRecord_GetRating(player, index));
}

}  // namespace lineup_minutes_local

void RosterRecord_SetLineupServices(const ROSTERRECORD_LINEUP_SERVICES* services) {
  // The whole table is replaced, so an entry left null in the new one drops the earlier service
  // rather than keeping it.
  lineup_minutes_local::services = services ? *services : ROSTERRECORD_LINEUP_SERVICES{};
}
const ROSTERRECORD_LINEUP_SERVICES& RosterRecord_GetLineupServices() { return lineup_minutes_local::services; }

// ------------------------------------------------------------ small reads

int32_t RosterRecord_GetDefaultSlotMinutes(int32_t slot) {
  return slot >= 0 && slot < ROSTERRECORD_ACTIVE_SLOTS ? lineup_minutes_local::kDefaultMinutes[slot] : 0;
}

int32_t RosterRecord_GetRoleBonusMinutes(const PLAYERDATA* player) {
  const int32_t role = RosterRecord_ReadField(player, PLAYERDATA_TEAM_ROLE);
  return role == 4 ? 4 : (role == 5 ? 6 : 0);
}

int32_t RosterRecord_CountAvailablePlayers(const TEAMDATA* team) {
  if (!team) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < lineup_minutes_local::Listed(team); ++i)
    if (const PLAYERDATA* p = team->players[i].get(); p && lineup_minutes_local::Available(p)) ++n;
  return n;
}

// A player listed twice is found at his lower slot, and one stored past the twentieth entry counts
// as not listed.
int32_t RosterRecord_FindListSlot(const TEAMDATA* team, const PLAYERDATA* player) {
  if (!team || !player) return -1;
  for (int32_t i = 0; i < lineup_minutes_local::Listed(team); ++i)
    if (team->players[i].get() == player) return i;
  return -1;
}

PLAYERDATA* RosterRecord_GetStarterAtPosition(const TEAMDATA* team, int32_t position) {
  if (!team) return nullptr;
  return team->starters[position < 0 ? 0 : (position > 4 ? 4 : position)].get();
}

int32_t RosterRecord_IsInLineup(const TEAMDATA* team, const PLAYERDATA* player, int32_t* column) {
  constexpr int32_t kColumns = lineup_minutes_local::kLineupColumns;
  int32_t c = 0;
  int32_t found = 0;
  // Column by column: the starter of the position, then its six levels.
  for (; team && player && c < kColumns && !found; c += !found)
    for (int32_t row = 0; row < ROSTERRECORD_LINEUP_LEVELS && !found; ++row)
      found = (row == 0 ? team->starters[c] : team->depth_chart[(row - 1) * kColumns + c]).get() == player;
  if (column) *column = c;
  return found;
}

int32_t GameMode_IsCareerPlayerSittingOut() {
  const auto& s = lineup_minutes_local::services;
  return s.is_career_player_sitting_out ? s.is_career_player_sitting_out() : 0;
}

// ------------------------------------------------------------ values

float RosterRecord_GetStarterValue(const PLAYERDATA* player) {
  if (!player) return 0.0f;
  const float o = lineup_minutes_local::Overall(player).overall;
  const int32_t mode = GameMode_GetLeagueMode();
  if ((mode != 1 && mode != 3) || !GameMode_GetFranchiseOption5()) return o;
  const auto& s = lineup_minutes_local::services;
  const float f = s.get_role_factor ? s.get_role_factor(player) : 1.0f;
  // Only three tenths of the role factor's distance from 1 counts: an overall of 80 with a factor
  // of 1.5 gives 80 × 1.15 = 92.
  return o * (1.0f + 0.3f * (f - 1.0f));
}

float RosterRecord_GetLineupValue(const TEAMDATA* team, const PLAYERDATA* player, int32_t mode) {
  namespace L = lineup_minutes_local;
  if (!team || !player || mode < 0 || mode >= ROSTERRECORD_LINEUP_MODES) return 0.0f;
  const bool available = L::Available(player);
  const L::OVERALL_TERMS t = L::Overall(player);
  const float o = t.overall, u = t.share;
  const int32_t pos = L::Position(player);
  float s = 0.0f;
  switch (mode) {
    case 0: {
      const int32_t k = RosterRecord_FindListSlot(team, player);
      // Slots 0 to 19 score 99 down to 80. Doubling puts every available lineup player ahead of
      // everyone outside it: slot 10 in the lineup scores 178, slot 0 outside it 99.
      s = k < 0 ? 0.0f : static_cast<float>(99 - k);
      if (available && RosterRecord_IsInLineup(team, player)) s *= 2.0f;
      break;
    }
    case 1:
      s = available ? RosterRecord_GetStarterValue(player) : 0.0f;
      break;
    case 2: {
      // Until the starting five is complete the least-used players come
      // first; then everyone but the starters ranks by starter value.
      bool complete = true, starter = false;
      // Both facts are collected in one walk over the five entries: whether any is empty, and
      // whether this player holds one.
      for (const auto& e : team->starters) {
        complete = complete && e.get() != nullptr;
        starter = starter || e.get() == player;
      }
      if (!complete)
        s = 1.0f - static_cast<float>(L::Minutes(player)) * 0.01f;
      else
        s = starter ? 0.1f : RosterRecord_GetStarterValue(player);
      break;
    }
    case 3: {
      const float h = static_cast<float>(RosterRecord_GetHeightRating(L::Height(player)));
      s = 0.5f * h + 0.2f * o + 0.1f * u * (L::Rating(player, 26) + L::Rating(player, 25) + L::Rating(player, 18));
      break;
    }
    case 4: {
      const float* w = L::kLevel3Weights[pos];
      s = w[0] * o + w[1] * u * L::Rating(player, 21) +
          w[2] * u * static_cast<float>(RosterRecord_GetCompositeRating(player)) + w[3] * u * L::Rating(player, 32);
      break;
    }
    case 5: {
      const float p = u * L::Rating(player, 31), q = u * L::Rating(player, 17);
      const float m = u * L::Rating(player, 18), n = u * L::Rating(player, 20);
      // In each pair the better rating counts seven tenths and the weaker three: 90 and 50 give 63
      // + 15 = 78, where a plain average would give 70.
      s = 0.1f * o + 0.35f * L::Rating(player, 28) + 0.35f * (0.7f * std::max(p, q) + 0.3f * std::min(p, q)) +
          0.2f * (0.7f * std::max(m, n) + 0.3f * std::min(m, n));
      break;
    }
    case 6: {
      const float* w = L::kLevel5Weights[pos];
      s = w[0] * o + w[1] * u * L::Rating(player, 3);
      break;
    }
    // The range check at the top leaves only mode 7 for this branch, so a new mode needs its own
    // case as well as a higher mode count.
    default:
      s = 0.5f * o + 0.5f * L::Rating(player, 4);
      break;
  }
  // Scaling rather than zeroing keeps unavailable players in order among themselves: a score of 80
  // becomes 8.
  return available ? s : s * 0.1f;
}

int32_t GameMode_GetRotationSize(const TEAMDATA* team) {
  const COACHDATA* coach = team ? RosterData_GetTeamStaff(team, 0, 0) : nullptr;
  const float v = coach ? static_cast<float>(coach->tendencies[5]) * 0.01f : 0.5f;
  const float x = 5.0f * v;
  // The cast cuts towards zero, so half is added first to round. A tendency of 80 gives 4.0, then
  // 4.5, then 4, and a rotation of 11.
  const int32_t r = static_cast<int32_t>(x < 0.0f ? x - 0.5f : x + 0.5f);
  if (r < 0) return 7;
  return 7 + r < 12 ? 7 + r : 12;
}

// ------------------------------------------------------------ minutes

void RosterRecord_SetMinutesAllotment(PLAYERDATA* player, int32_t minutes) {
  if (!player) return;
  // The field has seven bits, so 127 is the most it can hold. The limit of 48 is not applied here;
  // callers cap the value when they add it up.
  RosterRecord_StorePlayerField(player, PLAYERDATA_MINUTES, std::clamp(minutes, 0, 127));
}

void RosterRecord_ClearMinutesAllotment(PLAYERDATA* player) { RosterRecord_SetMinutesAllotment(player, 0); }

int32_t RosterRecord_SumTeamMinutes(const TEAMDATA* team, int32_t include_unavailable) {
  if (!team) return 0;
  int32_t sum = 0;
  for (int32_t i = 0; i < lineup_minutes_local::Listed(team); ++i) {
    const PLAYERDATA* p = team->players[i].get();
    if (p && (include_unavailable || lineup_minutes_local::Available(p))) sum += lineup_minutes_local::Minutes(p);
  }
  return sum;
}

int32_t RosterRecord_AreMinutesComplete(const TEAMDATA* team, int32_t include_unavailable) {
  return team && RosterRecord_SumTeamMinutes(team, include_unavailable) == ROSTERRECORD_ROTATION_MINUTES ? 1 : 0;
}

void GameMode_DistributeMinutes(TEAMDATA* team, int32_t fill_defaults, int32_t clear_first) {
  namespace L = lineup_minutes_local;
  if (!team) return;
  // The career player's team plays him his expected minutes (20..30 on a
  // team of group 16 or 17) and needs one or two more players beside him.
  int32_t required = 5;
  int32_t career_minutes = 0;
  const PLAYERDATA* career = GameMode_GetLeagueMode() == 3 ? GameMode_GetCareerPlayer() : nullptr;
  // A career player on another team has no effect here, and this team then needs only the usual
  // five.
  if (career && career->team.get() != team) career = nullptr;
  if (career) {
    required = 6;
    career_minutes = L::services.get_career_expected_minutes ? L::services.get_career_expected_minutes()
                                                             : L::Minutes(career);
    const int32_t group = RosterRecord_ReadField(team, TEAMDATA_GROUP);
    if (group == 16 || group == 17) {
      // The unsigned cast keeps the remainder within 0 to 10 even for a negative draw. The draw is
      // taken before the count of available players is checked, so the generator advances even
      // when the function then returns early.
      career_minutes = 20 + static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % 11u);
      required = 7;
    }
  }
  const int32_t available = RosterRecord_CountAvailablePlayers(team);
  // This test must come before the loop, which would otherwise clear or overwrite minutes on a
  // team that cannot fill a rotation.
  if (available < required) return;

  const int32_t wrap = L::RotationWrap(team);
  const int32_t active = RosterRecord_GetActiveRosterCount(team);
  const int32_t playing = std::min(active, available);
  int32_t sum = 0;
  for (int32_t i = 0; i < L::Listed(team); ++i) {
    PLAYERDATA* p = team->players[i].get();
    if (!p) continue;
    if (clear_first) RosterRecord_ClearMinutesAllotment(p);
    int32_t m = 0;
    // The bound is a slot index: with twelve active but ten available players, slots 10 and 11 are
    // set to 0 here, whoever holds them.
    if (i < playing && L::Available(p)) {
      m = L::Capped(L::Minutes(p));
      if (m == 0 && fill_defaults) m = RosterRecord_GetDefaultSlotMinutes(i) + RosterRecord_GetRoleBonusMinutes(p);
      if (p == career) m = career_minutes;
    }
    RosterRecord_SetMinutesAllotment(p, m);
    // The clamp repeats the one in the setter, so the sum follows the stored value. If slot 0 has
    // role 4, twelve fresh defaults reach 244 and the trim takes one minute from each of slots 11
    // to 8.
    sum += L::Capped(std::clamp(m, 0, 127));
  }
  // At most one of these two calls has work to do. With no player to keep, both leave the career
  // player's minutes alone.
  L::TrimToRotation(team, sum, wrap, nullptr);
  L::TopUpRotation(team, sum, wrap, nullptr);
}

void GameMode_MoveIntoActiveRoster(TEAMDATA* team, PLAYERDATA* player) {
  namespace L = lineup_minutes_local;
  const int32_t slot = RosterRecord_FindListSlot(team, player);
  // An unlisted or null player has slot -1 and returns here too, so the code below can rely on a
  // listed player and a real team.
  if (slot < ROSTERRECORD_ACTIVE_SLOTS) return;
  int32_t sum = L::CappedTeamSum(team);
  PLAYERDATA* out = team->players[ROSTERRECORD_ACTIVE_SLOTS - 1].get();
  // This must be read before the clearing below, because the amount is taken off the sum
  // afterwards. If the displaced player had 5 of 240 minutes, the sum falls to 235 and the top-up
  // hands out five, passing over the incoming player.
  const int32_t out_minutes = out ? L::Capped(L::Minutes(out)) : 0;
  RosterRecord_ClearMinutesAllotment(out);
  L::SetEntry(team, team->players[ROSTERRECORD_ACTIVE_SLOTS - 1], player);
  L::SetEntry(team, team->players[slot], out);
  sum -= out_minutes;
  L::TopUpRotation(team, sum, L::RotationWrap(team), player);
}

void GameMode_SetPlayerMinutes(TEAMDATA* team, PLAYERDATA* player, int32_t minutes, int32_t starter_check) {
  namespace L = lineup_minutes_local;
  if (!team || !player) return;
  if (GameMode_IsCareerPlayer(player) && GameMode_IsCareerPlayerSittingOut())
    minutes = 0;
  else
    GameMode_MoveIntoActiveRoster(team, player);
  RosterRecord_SetMinutesAllotment(player, minutes);
  int32_t sum = L::CappedTeamSum(team);
  const int32_t wrap = L::RotationWrap(team);
  // Passing the player protects exactly the minutes just set; the career player is then trimmed
  // like the rest. Raising someone from 20 to 30 in a full rotation makes 250, and the others give
  // up ten.
  L::TrimToRotation(team, sum, wrap, player);
  L::TopUpRotation(team, sum, wrap, player);
  if (!starter_check) return;
  const int32_t pos = L::Position(player);
  PLAYERDATA* starter = RosterRecord_GetStarterAtPosition(team, pos);
  if (!starter) return;
  // The starter's minutes are read after rebalancing, so a starter level with the player before it
  // can lose his place through a minute trimmed from him.
  if (L::Minutes(starter) < minutes) {
    GameMode_MakeStarter(team, player);
  } else if (starter == player) {
    // The first depth row holds the level 1 player of each position, the one who takes over when
    // the starter's own minutes were cut below his.
    PLAYERDATA* next = team->depth_chart[pos].get();
    if (next && L::Minutes(next) > minutes) GameMode_MakeStarter(team, next);
  }
}

void GameMode_ClearPlayerMinutes(TEAMDATA* team, PLAYERDATA* player) {
  RosterRecord_ClearMinutesAllotment(player);
  // Defaults are filled in, so an available player in a playing slot gets his slot's default and
  // role bonus back before rebalancing. He stays at 0 if the team has too few available players.
  GameMode_DistributeMinutes(team, 1, 0);
}

// ------------------------------------------------------------ lineup moves

int32_t GameMode_MakeStarter(TEAMDATA* team, PLAYERDATA* player) {
  if (!team || !player) return 0;
  for (int32_t i = 0; i < 5; ++i)
    if (team->starters[i].get() == player) return i;
  PLAYERDATA* starter = RosterRecord_GetStarterAtPosition(team, lineup_minutes_local::Position(player));
  // Both slots must be looked up before the first swap, since that swap exchanges them. An empty
  // starter entry has slot -1, so the swap refuses and nothing moves.
  const bool beyond = RosterRecord_FindListSlot(team, player) >= ROSTERRECORD_ACTIVE_SLOTS ||
                      RosterRecord_FindListSlot(team, starter) >= ROSTERRECORD_ACTIVE_SLOTS;
  const int32_t first = GameMode_SwapPlayers(team, player, starter, 0);
  // From beyond the active roster the first swap has moved every level
  // already; the second would undo it.
  if (beyond) return first;
  return GameMode_SwapPlayers(team, player, starter, 1);
}

// Level 0 also exchanges the two list slots. A player beyond the active
// roster takes over the other's every lineup entry (and, at a depth level,
// his list slot); two active players change places at the one level only.
int32_t GameMode_SwapPlayers(TEAMDATA* team, PLAYERDATA* p, PLAYERDATA* q, int32_t level) {
  namespace L = lineup_minutes_local;
  // The slots are fixed here, before any write, and the exchange below relies on these original
  // positions.
  const int32_t a = RosterRecord_FindListSlot(team, p), b = RosterRecord_FindListSlot(team, q);
  if (a < 0 || b < 0 || level < 0 || level >= ROSTERRECORD_LINEUP_LEVELS) return 0;
  auto exchange_slots = [&] {
    L::SetEntry(team, team->players[a], q);
    L::SetEntry(team, team->players[b], p);
  };
  if (level == 0) exchange_slots();
  const bool a_out = a >= ROSTERRECORD_ACTIVE_SLOTS, b_out = b >= ROSTERRECORD_ACTIVE_SLOTS;
  // Two players beyond the active roster need no lineup change; at level 0 their list slots have
  // already been exchanged.
  if (a_out && b_out) return 1;
  if (a_out != b_out) {
    if (level != 0) exchange_slots();
    // If p is at slot 14 and q at slot 2, p takes q's place in every level, so nobody outside the
    // active roster is left in the lineup.
    for (int32_t t = 0; t < ROSTERRECORD_LINEUP_LEVELS; ++t) L::ExchangeInLevel(team, t, p, q);
    return 1;
  }
  L::ExchangeInLevel(team, level, p, q);
  return 1;
}

int32_t GameMode_SortFiveByPosition(PLAYERDATA* five[5]) {
  if (!five) return 0;
  int32_t key[5];
  for (int32_t i = 0; i < 5; ++i) {
    const PLAYERDATA* p = five[i];
    // All keys are built before anything is moved, so a null player leaves the caller's array as
    // it was.
    if (!p) return 0;
    const int32_t primary = RosterRecord_ReadField(p, PLAYERDATA_POSITION);
    const int32_t secondary = RosterRecord_ReadField(p, PLAYERDATA_SECONDARY_POSITION);
    // A secondary position above 4 means none and is replaced by the primary: primary 2 with
    // secondary 6 gives 3000 + 300 before the height is added.
    key[i] = 1000 * (primary + 1) + 100 * ((secondary > 4 ? primary : secondary) + 1) +
             static_cast<int32_t>(lineup_minutes_local::Height(p) * 2.54f);
  }
  // Four passes over neighbouring pairs are enough to order five entries. The strict comparison
  // leaves equal keys in their given order, and each key moves together with its player.
  for (int32_t pass = 0; pass < 4; ++pass)
    for (int32_t i = 0; i < 4; ++i)
      if (key[i] > key[i + 1]) {
        std::swap(key[i], key[i + 1]);
        std::swap(five[i], five[i + 1]);
      }
  return 1;
}
