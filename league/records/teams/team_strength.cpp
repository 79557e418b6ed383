/*
 * Rates a team's offence, defence, size and overall from its players' scores, weighted by minutes,
 * and from its head coach's grades. The weighted sum is stretched from a narrow band to a display
 * range and clamped to 0.6..0.99. The overall blends the three parts computed without the coach
 * and adds the coach once at the end. The thin functions at the bottom choose the adjusted and
 * coach flags and turn fractions into whole percentages.
 */
#include "league/records/teams/team_strength.h"

#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace team_strength_local {

constexpr RECORD_FIELD kMinutes = {52, 17, 7, 0};
constexpr RECORD_FIELD kOffenceGrade = {128, 27, 3, 0};
constexpr RECORD_FIELD kDefenceGrade = {132, 0, 3, 0};
constexpr RECORD_FIELD kThirdGrade = {132, 3, 3, 0};
constexpr int32_t kMaxListed = 20;
constexpr int32_t kStarterMinutes = 33;  // truncate(0.7 x 48)
constexpr int32_t kGameMinutes = 48;
constexpr int32_t kRotationMinutes = 240;
// 240 is five players on court for 48 minutes, so weights that add up to 240 make the sum a true
// weighted average.
constexpr float kPerMinute = 1.0f / 240.0f;
// Switches the coach's share for all ratings at once, since HeadCoach is the single way to obtain
// the coach here.
constexpr bool kCoachBlend = true;

struct BAND {
  float low, high;
};
// The raw range that Rescale spreads over 0.6..0.95.
constexpr BAND kOffenceBand = {0.688f, 0.78f};
constexpr BAND kDefenceBand = {0.657f, 0.82f};
constexpr BAND kSizeBand = {0.52f, 0.65f};

float Clamp(float x, float low, float high) { return x < low ? low : (x > high ? high : x); }
// Maps the band's low end to 0.6 and its high end to 0.95: in the offence band 0.734 is halfway
// and becomes 0.775. Values outside the band run on past these ends, so callers clamp afterwards.
float Rescale(float x, BAND band) { return 0.6f + 0.35f * (x - band.low) / (band.high - band.low); }
float Grade(const COACHDATA* coach, RECORD_FIELD field) {
  const int32_t g = RosterRecord_ReadField(coach, field);
  // Grade 1 gives 0.4 and grade 4 gives 0.99, in even steps of about 0.197. The 3-bit field can
  // also hold 0 and 5 to 7, which the clamp pulls to the nearer end.
  return Clamp(static_cast<float>(g - 1) * 0.59f / 3.0f + 0.4f, 0.4f, 0.99f);
}
// Reads the team directly, so callers rule out null first.
int32_t Listed(const TEAMDATA* team) { return team->player_count < kMaxListed ? team->player_count : kMaxListed; }
const COACHDATA* HeadCoach(const TEAMDATA* team, int32_t coach) {
  return kCoachBlend && coach ? RosterData_GetTeamStaff(team, 0, 0) : nullptr;
}
int32_t Group(const TEAMDATA* team) { return RosterRecord_ReadField(team, TEAMDATA_GROUP); }

// Offence and defence: the player score, its band and the coach grade.
float Strength(const TEAMDATA* team, int32_t adjusted, int32_t coach, float (*score)(const PLAYERDATA*, int32_t),
               BAND band, RECORD_FIELD grade) {
  const int32_t listed = Listed(team);
  const bool own = RosterRecord_HasOwnMinutes(team) != 0;
  // At least 1, to avoid dividing by zero or a negative number when five or fewer players are
  // listed.
  const int32_t bench_divisor = listed - 5 > 1 ? listed - 5 : 1;
  // The five starters leave 75 minutes, shared evenly in whole minutes: with 12 listed, each of 7
  // bench players gets 10, for a total of 235 out of 240.
  const int32_t bench = (kGameMinutes - kStarterMinutes) * 5 / bench_divisor;
  float sum = 0.0f;
  for (int32_t i = 0; i < listed; ++i) {
    const PLAYERDATA* p = team->players[i].get();
    if (!p) continue;
    // Teams with their own minutes use each player's stored value; for others, list order decides,
    // the first five being the starters.
    const int32_t w = own ? RosterRecord_GetPlayerMinutes(p) : (i < 5 ? kStarterMinutes : bench);
    if (own && w == 0) continue;
    sum += static_cast<float>(w) * kPerMinute * score(p, adjusted);
  }
  const COACHDATA* head = HeadCoach(team, coach);
  float v;
  // The coach's fifth is mixed in before the rescale for groups below 28 and after it for the
  // rest, and the order matters. With an offence sum of 0.734 and a coach grade of 0.99, blending
  // first gives about 0.97, blending last about 0.82.
  if (Group(team) < 28) {
    if (head) sum = 0.2f * Grade(head, grade) + 0.8f * sum;
    v = Rescale(sum, band);
  } else {
    v = Rescale(sum, band);
    if (head) v = 0.2f * Grade(head, grade) + 0.8f * v;
  }
  // Also the floor for an empty list: with no players and no coach, the rescaled sum of 0 falls
  // far below 0.6 and is raised to it.
  return Clamp(v, 0.6f, 0.99f);
}

bool AdjustedMode() {
  const int32_t mode = GameMode_GetLeagueMode();
  return mode == 1 || mode == 3;
}

}  // namespace team_strength_local

// Tells whether the minutes stored on the players count for this team; otherwise the rating
// functions make up a split of their own.
int32_t RosterRecord_HasOwnMinutes(const TEAMDATA* team) {
  if (!team) return 0;
  const int32_t group = team_strength_local::Group(team);
  return group == 0 || group == 1 || group == 4 || group == 20 || group >= 28 ? 1 : 0;
}

int32_t RosterRecord_GetPlayerMinutes(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, team_strength_local::kMinutes) : 0;
}

float RosterRecord_ComputeTeamOffense(const TEAMDATA* team, int32_t adjusted, int32_t coach) {
  namespace L = team_strength_local;
  if (!team) return 0.0f;
  return L::Strength(team, adjusted, coach, RosterRecord_ComputeMaskedOverall, L::kOffenceBand, L::kOffenceGrade);
}

float RosterRecord_ComputeTeamDefense(const TEAMDATA* team, int32_t adjusted, int32_t coach) {
  namespace L = team_strength_local;
  if (!team) return 0.0f;
  return L::Strength(team, adjusted, coach, RosterRecord_ComputeMaskedOverallB, L::kDefenceBand, L::kDefenceGrade);
}

float RosterRecord_ComputeTeamSize(const TEAMDATA* team, int32_t adjusted) {
  namespace L = team_strength_local;
  if (!team) return 0.0f;
  const int32_t listed = L::Listed(team);
  const bool own = RosterRecord_HasOwnMinutes(team) != 0;
  // Size has no starter weighting: everyone listed gets an equal whole share, such as 240 / 13 =
  // 18 minutes. An empty list gets 0 to avoid the division.
  const int32_t share = listed ? L::kRotationMinutes / listed : 0;
  float sum = 0.0f;
  for (int32_t i = 0; i < listed; ++i) {
    const PLAYERDATA* p = team->players[i].get();
    if (!p) continue;
    const int32_t w = own ? RosterRecord_GetPlayerMinutes(p) : share;
    if (own && w == 0) continue;
    sum += static_cast<float>(w) * L::kPerMinute * RosterRecord_GetHeightComposite(p, adjusted);
  }
  return L::Clamp(L::Rescale(sum, L::kSizeBand), 0.6f, 0.99f);
}

float RosterRecord_ComputeTeamOverall(const TEAMDATA* team, int32_t adjusted, int32_t coach) {
  namespace L = team_strength_local;
  if (!team) return 0.0f;
  // The parts are asked for with the coach flag at 0; otherwise the coach would weigh in both here
  // and in the blend below.
  float v = 0.45f * RosterRecord_ComputeTeamOffense(team, adjusted, 0) +
            0.45f * RosterRecord_ComputeTeamDefense(team, adjusted, 0) +
            0.1f * RosterRecord_ComputeTeamSize(team, adjusted);
  if (const COACHDATA* head = L::HeadCoach(team, coach))
    v = 0.2f * (0.4f * L::Grade(head, L::kOffenceGrade) + 0.4f * L::Grade(head, L::kDefenceGrade) +
                0.2f * L::Grade(head, L::kThirdGrade)) +
        0.8f * v;
  // Not clamped again: the parts lie in 0.6..0.99, and a lowest-graded coach can bring the blend
  // down to 0.56.
  return v;
}

float RosterRecord_GetTeamOffense(const TEAMDATA* team) { return RosterRecord_ComputeTeamOffense(team, 0, 1); }
float RosterRecord_GetTeamDefense(const TEAMDATA* team) { return RosterRecord_ComputeTeamDefense(team, 0, 1); }
float RosterRecord_GetAdjustedTeamOverall(const TEAMDATA* team) { return RosterRecord_ComputeTeamOverall(team, 1, 1); }
float RosterRecord_GetTeamOverall(const TEAMDATA* team) { return RosterRecord_ComputeTeamOverall(team, 0, 1); }

int32_t RosterRecord_GetTeamOverallRating(const TEAMDATA* team) {
  const int32_t adjusted = team_strength_local::AdjustedMode() ? 1 : 0;
  // The cast truncates, so 0.789 shows as 78. A null team comes out as 0.
  return static_cast<int32_t>(100.0f * RosterRecord_ComputeTeamOverall(team, adjusted, 1));
}
int32_t RosterRecord_GetTeamRatingWord(const TEAMDATA* team) { return team ? RosterRecord_GetTeamOverallRating(team) : 0; }
int32_t RosterRecord_GetTeamOffenseRating(const TEAMDATA* team) {
  const int32_t adjusted = team_strength_local::AdjustedMode() ? 1 : 0;
  return static_cast<int32_t>(100.0f * RosterRecord_ComputeTeamOffense(team, adjusted, 1));
}
int32_t RosterRecord_GetTeamDefenseRating(const TEAMDATA* team) {
  const int32_t adjusted = team_strength_local::AdjustedMode() ? 1 : 0;
  return static_cast<int32_t>(100.0f * RosterRecord_ComputeTeamDefense(team, adjusted, 1));
}

// Unlike RosterRecord_GetTeamOverallRating, this and the two functions below use unadjusted scores
// in every league mode, so the two families can differ for the same team.
int32_t RosterData_GetTeamOverallPercent(const TEAMDATA* team) {
  return static_cast<int32_t>(RosterRecord_GetTeamOverall(team) * 100.0f);
}
int32_t RosterData_GetTeamRatingAPercent(const TEAMDATA* team) {
  return static_cast<int32_t>(RosterRecord_GetTeamOffense(team) * 100.0f);
}
int32_t RosterData_GetTeamRatingBPercent(const TEAMDATA* team) {
  return static_cast<int32_t>(RosterRecord_GetTeamDefense(team) * 100.0f);
}
