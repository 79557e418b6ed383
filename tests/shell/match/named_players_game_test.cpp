// The rules' directories and enumerations in the program's own game on the
// built data set: a named player is the roster's record before and after
// the match and his in-match record while he plays; a flow-state id reads whether the
// broadcast's segment on screen is that state, and for how long.
#include <gtest/gtest.h>

#include <cstdint>

#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/flow/flow_tree.h"
#include "script/bind/named_directories.h"
#include "script/bind/script_types.h"
#include "script/bind/script_value.h"
#include "script/bind/team_compare.h"
#include "gameplay/players/order/match_teams.h"
#include "stats/value/stat_value.h"
#include "script/runtime/script_dispatch.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace named_players_game_test {

struct READ {
  int32_t ok = 0;
  SCRIPT_VALUE out{};
};
READ Read(uint32_t type, uint32_t field, float number = 0.0f) {
  SCRIPT_VALUE object{};
  object.type = type;
  Script_PutValueNumber(&object, 0, number);
  READ r;
  r.ok = Script_CallMemberField(nullptr, field, &object, 0, &r.out);
  return r;
}

const void* ObjectOf(const READ& r) { return Script_GetValueObject(&r.out); }

struct WATCH {
  // A listed place whose player plays in the match, and one whose player
  // is in the roster but not in the match.
  int32_t playing = -1, resting = -1;
  const PLAYERDATA* playing_match_record = nullptr;
  const void* playing_read = nullptr;
  const void* resting_read = nullptr;
  // The deepest busy flow state seen with the rules' reading of it.
  int32_t flow_id = -1, flow_ok = 0, unused_running = -1, unused_time_ok = -1;
  float flow_running = 0.0f, flow_time = -1.0f, flow_elapsed = -2.0f;
  // The team comparisons: each row's code is the two clubs' values' by the
  // row's margin, or no value under its volume rule.
  int32_t compared = 0, compare_wrong = 0;
  uint32_t compare_type = 0;

  void Compare() {
    const TEAMDATA* home = Player_GetHomeGameTeam();
    const TEAMDATA* away = Player_GetAwayGameTeam();
    if (!home || !away) return;
    SCRIPT_VALUE stats{};
    stats.type = 134;
    Script_PutValueObject(&stats, 0, home);
    SCRIPT_VALUE compare{};
    if (!Script_CallMemberField(nullptr, 0, &stats, 0, &compare)) return;
    compare_type = compare.type;
    const struct {
      uint32_t row;
      int32_t stat;
      float volume, margin;
    } rows[] = {{7, 29, 8, 10}, {8, 22, 8, 10}, {13, 108, 3, 10}};
    for (const auto& r : rows) {
      SCRIPT_VALUE out{};
      const int32_t ok = Script_CallMemberField(nullptr, r.row, &compare, 0, &out);
      const float own = Stats_GetTeamValue(home, r.stat, 0, 0), other = Stats_GetTeamValue(away, r.stat, 0, 0);
      const bool volume = own >= r.volume || other >= r.volume;
      if (ok != (volume ? 1 : 0)) ++compare_wrong;
      if (!ok) continue;
      ++compared;
      if (Script_GetValueNumber(&out) != static_cast<float>(ScriptBind_CompareCode(own, other, r.margin))) ++compare_wrong;
    }
  }

  static void OnFrame(int64_t frame, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    if (frame == 30) {
      for (int32_t k = 0; k < LISTED_PLAYER_COUNT; ++k) {
        const uint16_t id = static_cast<uint16_t>(LISTED_PLAYER_IDS[k]);
        const PLAYERDATA* match = ScriptBind_FindMatchPlayer(id);
        const PLAYERDATA* roster = RosterData_FindPlayerById(id);
        if (match && w->playing < 0) w->playing = k, w->playing_match_record = match;
        if (!match && roster && w->resting < 0) w->resting = k;
      }
      if (w->playing >= 0) w->playing_read = ObjectOf(Read(155, w->playing));
      if (w->resting >= 0) w->resting_read = ObjectOf(Read(155, w->resting));
    }
    if (frame % 300 == 0) w->Compare();
    const FLOW_STATE* deepest = nullptr;
    for (const FLOW_STATE* s = Presentation_GetFlowRoot(); s && s->active; s = s->activeChild) deepest = s;
    if (w->flow_id < 0 && deepest && deepest->id != 0 && deepest->elapsed > 0.5f) {
      w->flow_id = deepest->id;
      w->flow_elapsed = deepest->elapsed;
      const READ running = Read(717, 0, static_cast<float>(deepest->id));
      const READ time = Read(717, 1, static_cast<float>(deepest->id));
      w->flow_ok = running.ok && time.ok;
      w->flow_running = Script_GetValueNumber(&running.out);
      w->flow_time = Script_GetValueNumber(&time.out);
      const READ none = Read(717, 0, 17.0f);
      w->unused_running = none.ok ? static_cast<int32_t>(Script_GetValueNumber(&none.out)) : -1;
      w->unused_time_ok = Read(717, 1, 17.0f).ok;
    }
  }
};

class NAMED_PLAYERS_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(NAMED_PLAYERS_GAME, ANamedPlayerIsTheRostersRecordOutsideTheMatchAndHisMatchRecordWhilePlaying) {
  static const void* before[LISTED_PLAYER_COUNT];
  for (int32_t k = 0; k < LISTED_PLAYER_COUNT; ++k) before[k] = ObjectOf(Read(155, static_cast<uint32_t>(k)));
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 2;  // its one-minute game reaches the comparisons' volume
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  options.skip_segments = 0;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;

  ASSERT_GE(watch.playing, 0) << "some listed id plays in the default game";
  ASSERT_GE(watch.resting, 0);
  EXPECT_EQ(watch.playing_read, watch.playing_match_record);
  const PLAYERDATA* roster = RosterData_FindPlayerById(static_cast<int32_t>(LISTED_PLAYER_IDS[watch.playing]));
  ASSERT_NE(roster, nullptr);
  EXPECT_NE(watch.playing_read, roster) << "the in-match record, not the roster's";
  EXPECT_EQ(watch.resting_read, RosterData_FindPlayerById(static_cast<int32_t>(LISTED_PLAYER_IDS[watch.resting])));
  EXPECT_EQ(before[watch.playing], roster) << "before the match the roster's record";
  EXPECT_EQ(ObjectOf(Read(155, watch.playing)), roster) << "and after it";
  EXPECT_EQ(before[0], nullptr) << "no player of the default league carries 1436";

  ASSERT_GT(watch.flow_id, 0) << "a broadcast segment ran";
  EXPECT_EQ(watch.flow_ok, 1);
  EXPECT_EQ(watch.flow_running, 1.0f);
  EXPECT_EQ(watch.flow_time, watch.flow_elapsed);
  EXPECT_EQ(watch.unused_running, 0) << "id 17 belongs to no state";

  // The clubs compared during the game through the team stat namespace.
  EXPECT_GT(watch.compared, 0) << "the game reaches some volume";
  EXPECT_EQ(watch.compare_wrong, 0);
  EXPECT_EQ(watch.compare_type, 68u);
  EXPECT_EQ(watch.unused_time_ok, 0);
}

}  // namespace named_players_game_test
