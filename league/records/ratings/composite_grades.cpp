#include "league/records/ratings/composite_grades.h"

#include "league/game_mode/season/season_baseline.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/league_rating_stats.h"

namespace composite_grades_local {

int32_t (*ratings_known)(const PLAYERDATA* player) = nullptr;

int32_t Position(int32_t position) { return position >= 5 && position <= 7 ? 4 : position; }

}  // namespace composite_grades_local
namespace CGL = composite_grades_local;

int32_t RosterRecord_GetCompositeGrade(const PLAYERDATA* player, int32_t composite) {
  if (!player || composite < 0 || composite >= COMPOSITE_GRADE_COUNT) return 0;
  return RosterRecord_GetSkillLevel(player, composite);
}

int32_t RosterRecord_GetBaselineCompositeGrade(const PLAYERDATA* player, int32_t composite) {
  if (!player || composite < 0 || composite >= COMPOSITE_GRADE_COUNT) return 0;
  // As the row's score, over the baseline fields; the terms' order is the
  // score's own.
  const SKILL_ROW& row = SKILL_ROWS[composite];
  float s = 0.0f;
  for (int32_t k = 0; k < row.term_count; ++k) {
    if (row.terms[k].index == RATING_INDEX_OVERALL) continue;
    s += GameMode_GetBaselineField(player, row.terms[k].index) * row.terms[k].weight;
  }
  if (composite == 7) {
    const float a = GameMode_GetBaselineField(player, 21);
    const float b = GameMode_GetBaselineField(player, 34);
    s += 0.25f * (a > b ? a : b);
  }
  return RosterRecord_GetSkillLevelOfScore(composite, s);
}

int32_t RosterRecord_GetLeagueFieldReference(int32_t field, int32_t position) {
  return static_cast<int32_t>(RosterRecord_GetLeagueFieldAverage(field, CGL::Position(position)));
}

int32_t RosterRecord_GetLeagueCompositeReference(int32_t composite, int32_t position) {
  return RosterRecord_GetLeagueSkillAverage(composite, CGL::Position(position));
}

int32_t RosterRecord_AreRatingsKnown(const PLAYERDATA* player) {
  if (GameMode_GetLeagueMode() != 1 || !CGL::ratings_known) return 1;
  return CGL::ratings_known(player) ? 1 : 0;
}

void RosterRecord_SetRatingsKnownQuery(int32_t (*query)(const PLAYERDATA* player)) { CGL::ratings_known = query; }
