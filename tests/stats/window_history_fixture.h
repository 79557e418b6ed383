// Two in-match team copies and four players inside the address window
// (payload words name them by window offset), the director-event history
// lent to the window stats as the shell lends it, and posters of the
// events the window stats read. Statistics tests only.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "stats/window/window_stats.h"

namespace window_history_fixture {

struct WORLD {
  TEAMDATA teams[2];
  PLAYERDATA players[4];  // 0, 1 home; 2, 3 away
};

inline WORLD* World() {
  static WORLD* w = static_cast<WORLD*>(Window_AllocPages(sizeof(WORLD), 1));
  return w;
}

inline void InstallHistory() {
  STATS_HISTORY_SERVICES h = {};
  h.oldest = Replay_GetOldestEvent;
  h.newest = Replay_GetNewestEvent;
  h.newer = Replay_GetNewerEvent;
  h.older = Replay_GetOlderEvent;
  h.id = Replay_GetEventId;
  h.stamp = [](const DIRECTOR_EVENT* n) { return n->game_time; };
  h.part = [](const DIRECTOR_EVENT* n, int32_t i) -> const void* { return n->part[i & 1]; };
  h.find_after_until = Replay_FindEventAfterUntil;
  h.find_older_until = Replay_FindOlderEventUntil;
  h.possession_of = Replay_GetPossessionOfEvent;
  h.last_of_possession = Replay_FindLastEventOfPossession;
  h.event_clock = Replay_GetEventClock;
  h.possession_record = [](int32_t k) -> const void* { return Presentation_GetPossessionInfo(k); };
  Stats_SetHistoryServices(&h);
}

class WINDOW_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(World(), nullptr);
    std::memset(static_cast<void*>(World()), 0, sizeof(WORLD));
    for (int32_t i = 0; i < 4; ++i) {
      World()->players[i].word116 = i >= 2 ? 1u << 10 : 0u;
      TEAMDATA& t = World()->teams[i / 2];
      t.players[t.player_count++] = &World()->players[i];
    }
    saved_schedule_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_schedule_;
    s.get_home_game_team = [] { return &World()->teams[0]; };
    s.get_away_game_team = [] { return &World()->teams[1]; };
    RosterData_SetScheduleServices(&s);
    RULES_STATE* r = Rules_GetState();
    saved_values_[0] = r->free_throw_value, saved_values_[1] = r->two_point_value, saved_values_[2] = r->three_point_value;
    r->free_throw_value = 1, r->two_point_value = 2, r->three_point_value = 3;
    InstallHistory();
    Replay_ResetHistory();
  }
  void TearDown() override {
    Replay_ClearHistory();
    Stats_SetHistoryServices(nullptr);
    RULES_STATE* r = Rules_GetState();
    r->free_throw_value = saved_values_[0], r->two_point_value = saved_values_[1], r->three_point_value = saved_values_[2];
    RosterData_SetScheduleServices(&saved_schedule_);
  }

  static PLAYERDATA* P(int32_t i) { return &World()->players[i]; }
  static TEAMDATA* T(int32_t side) { return &World()->teams[side]; }
  static uint32_t Off(const void* p) { return p ? Window_ToOffset(const_cast<void*>(p)) : 0u; }

  static void Post(float t, int32_t id, const void* part0 = nullptr, const void* part1 = nullptr) {
    Replay_SetEventClock(t);
    DIRECTOR_EVENT e{};
    e.id = id;
    Replay_SetEventPart(&e, 0, part0);
    Replay_SetEventPart(&e, 1, part1);
    Replay_AppendDirectorEvent(&e);
  }
  static void Outcome(float t, const PLAYERDATA* shooter, int32_t made, int32_t points, int32_t kind = 0,
                      uint32_t situation = 0, const float spot[4] = nullptr) {
    uint8_t b[32] = {};
    const uint32_t s = Off(shooter);
    std::memcpy(b, &s, 4);
    if (spot) std::memcpy(b + 4, spot, 16);
    b[20] = static_cast<uint8_t>(made);
    b[22] = static_cast<uint8_t>(kind);
    b[24] = static_cast<uint8_t>(points);
    std::memcpy(b + 28, &situation, 4);
    Post(t, STATS_EVENT_SHOT_OUTCOME, b);
  }
  static void PlayStart(float t, const TEAMDATA* team) {
    const uint32_t w = Off(team);
    Post(t, STATS_EVENT_PLAY_START, &w);
  }
  static void Shoot(float t, const PLAYERDATA* shooter, const PLAYERDATA* defender, uint32_t w5 = 0, uint32_t w6 = 0,
                    uint32_t w8 = 0, uint32_t w15 = 0) {
    uint32_t w[18] = {Off(shooter), Off(defender)};
    w[5] = w5, w[6] = w6, w[8] = w8, w[15] = w15;
    Post(t, STATS_EVENT_SHOOT, nullptr, w);
  }
  static void Actor0(float t, int32_t id, const PLAYERDATA* actor, uint32_t part1_word5 = 0) {
    const uint32_t a[2] = {Off(actor), 0};
    uint32_t k[13] = {};
    k[5] = part1_word5;
    Post(t, id, a, k);
  }
  static void Rebound(float t, const PLAYERDATA* player, int32_t offensive) {
    uint8_t b[8] = {};
    const uint32_t w = Off(player);
    std::memcpy(b, &w, 4);
    b[4] = static_cast<uint8_t>(offensive);
    Post(t, STATS_EVENT_REBOUND, b);
  }

 private:
  SCHEDULE_SERVICES saved_schedule_ = {};
  int32_t saved_values_[3] = {};
};

}  // namespace window_history_fixture
