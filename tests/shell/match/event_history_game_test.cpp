// The rules' view of the director-event history in the program's own game
// (tools/app/kzmatch_game.h): at every made basket, a rule expression
// evaluated as the made shot's posting starts it reads the history cursor,
// the latest shot start and its shooter, and the latest shot outcome's made
// byte, and the record's shot read as the rules read a shot gives the
// basket as its made result. The shooter it names is the made shot's own scorer whenever the
// possession had one shot (a put-back's shot start is the first shooter's),
// and the made shots' points by scorer with the free throws are the box
// score's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "league/game_mode/state/match_link.h"
#include "league/records/player_data.h"
#include "presentation/replay/director_events.h"
#include "script/bind/shot_event_types.h"
#include "script/runtime/script_dispatch.h"
#include "script/runtime/script_interpret.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace event_history_game_test {

constexpr int32_t kMadeShot = 3;

// V2 programs: global 49 (the history), field 0 (latest), then field 5 (the
// shot start) and its field 5 (the shooter); or field 101 (the shot
// outcome) and its field 7 (the made byte).
constexpr uint8_t kShooter[] = {1, 0, 49, 2, 0, 0, 2, 0, 5, 2, 0, 5, 0};
constexpr uint8_t kMade[] = {1, 0, 49, 2, 0, 0, 2, 0, 101, 2, 0, 7, 0};
// Global 9 (the record's shot), its field 9 (the result) and that one's
// field 0 (made).
constexpr uint8_t kShotMade[] = {1, 0, 9, 2, 0, 9, 2, 0, 0, 0};

struct WATCH {
  const DIRECTOR_EVENT* last_seen = nullptr;
  float last_stamp = -1.0f;
  int32_t baskets = 0;
  int32_t failed = 0;
  int32_t not_made = 0;
  int32_t single_shot = 0, named_scorer = 0;
  int32_t shots_read = 0, shot_mismatch = 0;
  std::map<int32_t, int32_t> rim_classes;
  std::map<const PLAYERDATA*, int32_t> points;  // the made shots' points by their scorer
  std::map<const PLAYERDATA*, int32_t> box;     // the box score's points less free throws, as of the last frame

  void Basket(const DIRECTOR_EVENT* made) {
    ++baskets;
    const SCRIPT_EVENT context = {kMadeShot, 0, 0, made, 0.0f, 0};
    SCRIPT_VALUE stack[2] = {};
    float result = 0.0f;
    const SCRIPT_STACK_HOLDER holder = {stack, 2, kShooter + sizeof kShooter};
    if (!Script_Interpret(&holder, &context, kShooter, &result, 0) || stack[0].type != 138) {
      ++failed;
      return;
    }
    const auto* shooter = static_cast<const PLAYERDATA*>(Script_GetValueObject(&stack[0]));
    const SCRIPT_STACK_HOLDER made_holder = {stack, 2, kMade + sizeof kMade};
    if (!Script_Interpret(&made_holder, &context, kMade, &result, 0) || result != 1.0f) ++not_made;
    // The made shot's own rows: its points (5) and scorer (6), registry B's
    // type of kind 3.
    SCRIPT_VALUE in = {};
    Script_SetPointerValueAlways(&in, made, 443);
    SCRIPT_VALUE out = {};
    if (!Script_CallMemberFieldB(&context, 5, &in, 0, &out)) ++failed;
    const int32_t made_points = static_cast<int32_t>(Script_GetValueNumber(&out));
    if (!Script_CallMemberFieldB(&context, 6, &in, 0, &out)) ++failed;
    const auto* scorer = static_cast<const PLAYERDATA*>(Script_GetValueObject(&out));
    points[scorer] += made_points;
    const DIRECTOR_EVENT* shoot = Replay_FindOlderEvent(made, 2);
    if (shoot && !Replay_FindOlderEventInPossession(shoot, 2)) {
      ++single_shot;
      named_scorer += shooter == scorer;
      Shot(made, made_points);
      const SCRIPT_STACK_HOLDER shot_holder = {stack, 2, kShotMade + sizeof kShotMade};
      if (!Script_Interpret(&shot_holder, &context, kShotMade, &result, 0) || result != 1.0f) ++shot_mismatch;
    }
  }

  // The shot that started it, as the rules see a shot: its result is this
  // basket, worth the basket's points, and the basket's rim class is a
  // make's (never the miss without contact).
  void Shot(const DIRECTOR_EVENT* made, int32_t made_points) {
    const DIRECTOR_EVENT* start = Replay_FindOlderEventInPossession(made, 6);
    if (!start) return;
    ++shots_read;
    SCRIPT_VALUE in = {};
    Script_SetPointerValueAlways(&in, start, SCRIPT_TYPE_SHOT);
    SCRIPT_VALUE out = {};
    if (!Script_CallMemberFieldB(nullptr, 9, &in, 0, &out) || Script_GetValueObject(&out) != made) ++shot_mismatch;
    if (!Script_CallMemberFieldB(nullptr, 6, &in, 0, &out) ||
        static_cast<int32_t>(Script_GetValueNumber(&out)) != made_points)
      ++shot_mismatch;
    Script_SetPointerValueAlways(&in, made, SCRIPT_TYPE_SHOT_RESULT);
    if (!Script_CallMemberFieldB(nullptr, 2, &in, 0, &out) || Script_GetValueNumber(&out) == 0.0f) ++shot_mismatch;
    else ++rim_classes[static_cast<int32_t>(Script_GetValueNumber(&out))];
  }

  static void OnFrame(int64_t, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    // The made shots stored since the last frame, oldest first.
    const DIRECTOR_EVENT* fresh[64];
    int32_t n = 0;
    for (const DIRECTOR_EVENT* e = Replay_FindEvent(kMadeShot); e && n < 64; e = Replay_FindOlderEvent(e, kMadeShot)) {
      if (e == w->last_seen && e->elapsed_time == w->last_stamp) break;
      if (e->elapsed_time < w->last_stamp) break;
      fresh[n++] = e;
    }
    for (int32_t i = n - 1; i >= 0; --i) w->Basket(fresh[i]);
    if (n > 0) {
      w->last_seen = fresh[0];
      w->last_stamp = fresh[0]->elapsed_time;
    }
    for (const auto& entry : w->points)
      w->box[entry.first] = GameMode_MatchGetBoxPoints(entry.first, GAMEMODE_BOX_TOTAL) -
                            GameMode_MatchGetBoxCounter(entry.first, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_FREE_THROWS_MADE);
  }
};

class EVENT_HISTORY_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(EVENT_HISTORY_GAME, EveryMadeBasketsRuleNamesTheBoxScoresScorer) {
  // The first seed of the list whose game makes ten baskets (play moves
  // them; a change that silences the rule's reads still fails below).
  WATCH watch;
  KZMATCH_RESULT result;
  for (uint32_t seed : {3u, 4u, 5u, 6u, 7u, 8u}) {
    watch = WATCH{};
    KZMATCH_OPTIONS options;
    options.period_minutes = 2;
    options.seed = seed;
    options.frame = &WATCH::OnFrame;
    options.context = &watch;
    ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
    if (watch.baskets >= 10) break;
  }
  int32_t tallied = 0;
  for (const auto& [player, points] : watch.points) tallied += points;
  int32_t free_throws = 0;
  for (const KZMATCH_TEAM& team : result.teams) free_throws += team.totals.free_throws_made;
  std::printf("[ game ] %d made baskets, %d of them the possession's only shot, %d of those named the scorer; "
              "%zu scorers, %d points from made shots + %d free throws; score %d-%d; %d reads failed, %d outcomes "
              "not made\n",
              watch.baskets, watch.single_shot, watch.named_scorer, watch.points.size(), tallied, free_throws,
              result.teams[0].points, result.teams[1].points, watch.failed, watch.not_made);
  ASSERT_GE(watch.baskets, 10);
  EXPECT_EQ(watch.failed, 0);
  EXPECT_EQ(watch.not_made, 0) << "the latest outcome at a made basket is made";
  EXPECT_GT(watch.single_shot, watch.baskets / 2);
  EXPECT_EQ(watch.named_scorer, watch.single_shot);
  for (const auto& [player, points] : watch.points) EXPECT_EQ(points, watch.box[player]) << player;
  EXPECT_EQ(tallied + free_throws, result.teams[0].points + result.teams[1].points);
  std::printf("[ game ] %d shots read as a shot:", watch.shots_read);
  for (const auto& [rim_class, count] : watch.rim_classes) std::printf(" class %d x%d", rim_class, count);
  std::printf("\n");
  EXPECT_GT(watch.shots_read, watch.single_shot / 2);
  EXPECT_EQ(watch.shot_mismatch, 0) << "a single shot's result is its basket, worth its points";
}

}  // namespace event_history_game_test
