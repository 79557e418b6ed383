// The highlight packages in the program's own game: a store filled from
// the game's director events (a play clip and a possession moment for each
// made basket, tagged with its scorer) stands in for the captured clips;
// at the fourth period's break the flow's package row (the leading team's
// story) builds at least two items, and every item's in point precedes its
// out point.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/records/small_accessors.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_queries.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/packages/highlight_packages.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_queue.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace highlight_packages_game_test {

constexpr int32_t kSparkState = 15;  // the fourth period's package state

struct STORE {
  std::vector<REPLAY_CLIP> clips, possessions;
  REPLAY_HIGHLIGHT_STORE store{};
  DIRECTOR_EVENT_LISTENER listener{};
  bool registered = false;
  int32_t made = 0;
  // At the fourth period's break.
  int32_t checked = 0, items = 0, ordered = 0, scoring_items = 0, spark_seen = 0;

  static const TEAMDATA* TeamOf(const PLAYERDATA* p) {
    for (const TEAMDATA* team : {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()})
      for (const PLAYERDATA* q = team ? RosterRecord_GetFirstPlayer(team) : nullptr; q;
           q = RosterRecord_GetNextPlayer(team, q))
        if (q == p) return team;
    return nullptr;
  }
  void Attach() {
    store.clips = clips.data(), store.clip_count = static_cast<int32_t>(clips.size());
    store.possessions = possessions.data(), store.possession_count = static_cast<int32_t>(possessions.size());
    store.default_clip_end = 1.0e6f;
    Replay_AttachHighlightStore(&store);
  }
  void OnMadeShot(const DIRECTOR_EVENT* node) {
    const PLAYERDATA* scorer = Presentation_GetEventSubject(node);
    const TEAMDATA* team = TeamOf(scorer);
    if (!scorer || !team || clips.size() >= 300) return;
    REPLAY_CLIP c{};
    c.flags = Replay_MakeClipFlags(7);
    c.period = Rules_GetCurrentPeriod();
    c.time = node->game_time;
    c.importance = 2.0f;
    c.player = scorer, c.team = team, c.event = node;
    c.tags[c.tag_count++] = {3, scorer, team, 1.0f};
    clips.push_back(c);
    REPLAY_CLIP rec{};
    rec.flags = 1, rec.store = REPLAY_STORE_POSSESSION, rec.period = c.period;
    REPLAY_MOMENT& m = rec.moments[rec.moment_count++];
    m.word = 1u | (2u << 4);
    m.rating = 60;
    m.start = node->elapsed_time - 3.0f, m.end = node->elapsed_time + 1.0f;
    m.team = team, m.subject = scorer;
    if (possessions.size() < 50) possessions.push_back(rec);
    ++made;
    Attach();  // the vectors may have moved
  }
  static STORE* current;
  static void Listen(int32_t, const DIRECTOR_EVENT* newest) {
    if (newest && newest->id == DIRECTOR_EVENT_MADE_SHOT) current->OnMadeShot(newest);
  }
  void Frame() {
    if (!registered) {
      registered = true;
      listener.callback = &Listen;
      Presentation_AddDirectorEventListener(&listener);
      Attach();
    }
    spark_seen |= Presentation_IsFlowStateActive(kSparkState);
    // The package state builds its row as it is entered and leaves at once
    // (no reel plays the queue yet); the queue keeps what it built.
    if (checked || Rules_GetCurrentPeriod() != 4 || Replay_GetQueueCount() == 0) return;
    checked = 1;
    items = Replay_GetQueueCount();
    for (int32_t i = 0; i < items; ++i) {
      const float in = Presentation_GetPackageItemInPoint(i), out = Presentation_GetPackageItemOutPoint(i, in);
      ordered += in < out ? 1 : 0;
      const REPLAY_CLIP* clip = Replay_GetQueueClip(i);
      scoring_items += clip && Replay_GetClipKind(clip) == 7 ? 1 : 0;
      if (!(in < out)) std::printf("[ game ] item %d: in %.2f out %.2f\n", i, in, out);
    }
  }
  static void OnFrame(int64_t, void* context) { static_cast<STORE*>(context)->Frame(); }
};
STORE* STORE::current = nullptr;

class HIGHLIGHT_PACKAGES_GAME : public program_game::PROGRAM_GAME {};

TEST_F(HIGHLIGHT_PACKAGES_GAME, TheFourthPeriodsLeaderStoryBuildsFromTheGamesBasketsWithInPointsBeforeOutPoints) {
  STORE s;
  STORE::current = &s;
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 9;
  options.frame = &STORE::OnFrame;
  options.context = &s;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  Replay_AttachHighlightStore(nullptr);
  STORE::current = nullptr;
  std::printf("[ game ] %d made baskets; at the fourth period's break %d items, %d of them baskets\n", s.made,
              s.items, s.scoring_items);
  ASSERT_GE(s.made, 2);
  ASSERT_EQ(s.checked, 1) << "the fourth period's package state built its row";
  EXPECT_GE(s.items, 2);
  EXPECT_EQ(s.scoring_items, s.items);
  EXPECT_EQ(s.ordered, s.items);
}

}  // namespace highlight_packages_game_test
