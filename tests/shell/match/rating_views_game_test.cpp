// The rating views in the program's own game: a playing player's rating
// rows read through his player value agree with the rating table's
// getters; his side's group-1 view (everyone on the side's in-match team)
// is the plain average of its players and its group-3 view weighs the five
// on the court 0.7 against the bench.
#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/small_accessors.h"
#include "script/bind/rating_views.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace rating_views_game_test {

// Follows fields from a value of the given type holding the object in word
// w; each step starts from the value before it, as the interpreter's does.
int32_t Follow(uint32_t type, const void* object, int32_t word, std::initializer_list<uint32_t> fields,
               SCRIPT_VALUE* out) {
  SCRIPT_VALUE v{};
  v.type = type;
  Script_PutValueObject(&v, word, object);
  for (uint32_t f : fields) {
    SCRIPT_VALUE next = v;
    if (!Script_CallMemberField(nullptr, f, &v, 0, &next)) return 0;
    v = next;
  }
  *out = v;
  return 1;
}

struct WATCH {
  int32_t read = 0, rows_wrong = 0, getter_wrong = 0, team_read = 0;
  uint32_t view_type = 0, group_type = 0;
  int32_t team_value = -1, team_average = -2;
  // Group 3: the five on the court weighed 0.7 against the bench.
  int32_t on_court = 0, court_value = -1, court_expected = -2;

  static void OnFrame(int64_t frame, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    if (frame != 60) return;
    const PLAYERDATA* player = Player_GetHomeFirstPlayer();
    SCRIPT_VALUE view{};
    if (!player || !Follow(138, player, 0, {36, 3}, &view)) return;
    w->read = 1;
    w->view_type = view.type;
    for (uint32_t k = 0; k < RATING_VIEW_ROW_COUNT; ++k) {
      SCRIPT_VALUE out{};
      if (!Script_CallMemberField(nullptr, k, &view, 0, &out) ||
          Script_GetValueNumber(&out) != static_cast<float>(Overlay_GetProfileValue(player, k)))
        ++w->rows_wrong;
    }
    const struct {
      uint32_t field;
      int32_t value;
    } direct[] = {{1, RosterRecord_GetRating(player, 1)},
                  {18, RosterRecord_GetRating(player, 40)},
                  {55, RosterRecord_GetOverallRating(player)}};
    for (const auto& d : direct) {
      SCRIPT_VALUE out{};
      if (!Script_CallMemberField(nullptr, d.field, &view, 0, &out) ||
          Script_GetValueNumber(&out) != static_cast<float>(d.value))
        ++w->getter_wrong;
    }
    // The side's in-match team through 106 -> 415 -> 414 -> 405 -> 403.
    const TEAMDATA* home = Player_GetHomeGameTeam();
    SCRIPT_VALUE group{};
    if (!home || !Follow(106, home, 0, {25, 2, 0, 0}, &group)) return;
    w->team_read = 1;
    w->group_type = group.type;
    SCRIPT_VALUE out{};
    if (Script_CallMemberField(nullptr, 1, &group, 0, &out)) w->team_value = static_cast<int32_t>(Script_GetValueNumber(&out));
    int32_t sum = 0, count = 0;
    for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(home); p; p = RosterRecord_GetNextPlayer(home, p))
      sum += RosterRecord_GetRating(p, 1), ++count;
    w->team_average = count ? sum / count : 0;

    int32_t in_sum = 0, in_count = 0, out_sum = 0, out_count = 0;
    for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(home); p; p = RosterRecord_GetNextPlayer(home, p)) {
      const int32_t v = RosterRecord_GetRating(p, 1);
      if (Player_GetOnCourtActorOf(p))
        in_sum += v, ++in_count;
      else
        out_sum += v, ++out_count;
    }
    w->on_court = in_count;
    if (in_count && out_count)
      w->court_expected = static_cast<int32_t>(0.7 * static_cast<double>(in_sum / in_count) +
                                               0.3 * static_cast<double>(out_sum / out_count));
    SCRIPT_VALUE court{};
    if (Follow(106, home, 0, {25, 2, 2, 0}, &court) && Script_CallMemberField(nullptr, 1, &court, 0, &out))
      w->court_value = static_cast<int32_t>(Script_GetValueNumber(&out));
  }
};

class RATING_VIEWS_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(RATING_VIEWS_GAME, APlayersRatingRowsThroughHisPlayerValueAgreeWithTheRatingTable) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;

  ASSERT_EQ(watch.read, 1) << "a home player plays at frame 60";
  EXPECT_EQ(watch.view_type, 399u);
  EXPECT_EQ(watch.rows_wrong, 0);
  EXPECT_EQ(watch.getter_wrong, 0);
  ASSERT_EQ(watch.team_read, 1);
  EXPECT_EQ(watch.group_type, 403u);
  EXPECT_EQ(watch.team_value, watch.team_average) << "every player of the side's team is in group 1";
  EXPECT_EQ(watch.on_court, 5);
  EXPECT_EQ(watch.court_value, watch.court_expected);
}

}  // namespace rating_views_game_test
