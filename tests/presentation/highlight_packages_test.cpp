// The highlight packages over small stores: the clip rating, the period
// scope, the first clip of a kind, the moment picks' limits, the closing
// wipe, each selector against a plain search of the same records, every
// row's availability and build, and the recipes' edge cases; the leader
// story over a started match's box score.
#include <gtest/gtest.h>

#include "gameplay/players/order/match_teams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/hud/scoring_runs.h"
#include "presentation/packages/highlight_packages.h"
#include "presentation/packages/package_recipes.h"
#include "presentation/packages/package_table.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/replay_recorder.h"
#include "script/bind/script_globals.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/replay_fixture.h"

namespace highlight_packages_test {

// In the address window: a photo page names its player by a 32-bit reference.
PLAYERDATA* players = nullptr;
// Players 0 to 2 belong to the first team and players 3 to 5 to the second. The helpers below get
// the team by dividing the index by three, so player 4 gives team 1. Adding actors means extending
// this rule as well as the array.
TEAMDATA teams[2];
capture_fixture::ACTORS<6> actors;
GAME_ACTOR* Actor(int32_t i) { return actors[i]; }

REPLAY_CAPTURE_PLAY Clip(int32_t kind, float time, float importance, int32_t player, int32_t period = 1) {
  return capture_fixture::Play(kind, time, importance, Actor(player), player >= 0 ? &teams[player / 3] : nullptr, period);
}
// The tag takes its team from the tagged player, not from the clip's own player, so one clip can
// carry participants of both teams. The team searches rely on this when they compare a tag's team
// with the team asked for.
void Tag(REPLAY_CAPTURE_PLAY& c, int32_t key, int32_t player) {
  capture_fixture::Tag(c, key, Actor(player), player >= 0 ? &teams[player / 3] : nullptr);
}
// Unlike a clip, a moment must have a player: the team is indexed without a check for a negative
// number, so the index has to be 0 to 5.
REPLAY_CAPTURE_RECORD Moment(int32_t cls, int32_t kind, int32_t rating, float start, float end, int32_t player) {
  return capture_fixture::Record(cls, kind, rating, start, end, Actor(player), &teams[player / 3]);
}
// A clip's reads as the reference searches make them.
int32_t Kind(const REPLAY_CAPTURE_PLAY& c) { return c.Category(); }
const PLAYERDATA* Player(const REPLAY_CAPTURE_PLAY& c) { return c.player ? Actor_GetPlayerRow(c.player) : nullptr; }
const PLAYERDATA* TagPlayer(const REPLAY_CAPTURE_PLAY& c, int32_t t) {
  return c.participants[t].object ? Actor_GetPlayerRow(static_cast<const GAME_ACTOR*>(c.participants[t].object)) : nullptr;
}
// The result starts zeroed and the call's answer is not looked at, so the caller must pass an
// index below the capture's moment count to get a real moment.
REPLAY_MOMENT MomentOf(const REPLAY_CAPTURE* c, int32_t i) {
  REPLAY_MOMENT m{};
  Replay_GetMoment(c, i, &m);
  return m;
}

// Base of the tests that run without a match. The capture store, the highlight queue, the rules
// period, the current game type and the random generator are shared by the whole process, so SetUp
// brings them to a known state and TearDown empties or restores what later tests would otherwise
// inherit.
class Packages : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_period_ = Rules_GetState()->period;
    Rules_GetState()->period = 1;
    GameType_SetCurrent(&type_);
    // Clip ratings draw from this generator, so a fixed seed makes each test see the same ratings
    // on every run. Tests that need several draws seed it again themselves.
    Util_GetRandomGenerator().Seed(7);
    // The rows are allocated by the first test that gets here and kept for the later ones, which
    // find the pointer set and only bind the actors again. A failed allocation ends SetUp before
    // anything uses the rows.
    if (!players) {
      players = static_cast<PLAYERDATA*>(Window_AllocPages(6 * sizeof(PLAYERDATA), 1));
      ASSERT_NE(players, nullptr);
      for (int32_t i = 0; i < 6; ++i) players[i] = PLAYERDATA{};
    }
    actors.Bind(players);
    capture_fixture::ClearStore();
    Replay_ResetHighlights();
  }
  void TearDown() override {
    clips_.clear();
    capture_fixture::ClearStore();
    Replay_ResetHighlights();
    Rules_GetState()->period = kept_period_;
    GameType_SetCurrent(nullptr);
    GameMode_SetPlayType(0);
  }
  // The clips are the capture store's own slots already.
  void Attach() {}
  // Puts one possession in the store and copies the moments into it, up to the capture's fixed
  // record limit; moments past the limit are dropped silently. The returned reference is the
  // stored capture, and its address is kept so that a test can change it later through
  // possessions_.
  REPLAY_CAPTURE_AMBIENT& Possession(std::vector<REPLAY_CAPTURE_RECORD> moments, int32_t period = 1) {
    REPLAY_CAPTURE_AMBIENT& a = capture_fixture::AddAmbient({}, period);
    for (const REPLAY_CAPTURE_RECORD& m : moments)
      if (a.record_count < REPLAY_CAPTURE_ACTION_RECORDS) a.records[a.record_count++] = m;
    possessions_.push_back(&a);
    return a;
  }
  // Resets the captures in the store as well as forgetting their addresses. Clearing only the list
  // would leave the old possessions in the store, where the selectors would still find them.
  void ClearPossessions() {
    for (REPLAY_CAPTURE_AMBIENT* a : possessions_) a->Reset();
    possessions_.clear();
  }
  capture_fixture::PLAY_SLOTS clips_;
  std::vector<REPLAY_CAPTURE_AMBIENT*> possessions_;
  GAMETYPE_REPLAY type_;
  int32_t kept_period_ = 0;
};

// The importance of 2 scales the table's range: a kind-7 clip must rate from 12 up to but not
// including 20. Each rating is a fresh draw, so two calls on the same clip must differ, which is
// why later tests restore the generator before they rate the same clips again.
TEST_F(Packages, KindSevenRatesDifferentlyWithinItsRangeAndUnratedKindsRateZero) {
  struct CASE {
    int32_t kind;
    float low, high;
  } cases[] = {{7, 6, 10}, {8, 5, 8}, {9, 1, 5}, {10, 3, 5}, {15, 5, 10}, {18, 4, 9}, {19, 4, 9},
               {22, 0, 0}, {16, 0, 0}, {4, 0, 0}};
  for (const CASE& c : cases) {
    const REPLAY_CAPTURE_PLAY clip = Clip(c.kind, 10.0f, 2.0f, 0);
    const float a = Presentation_RateHighlightClip(&clip), b = Presentation_RateHighlightClip(&clip);
    // A high bound of zero marks a kind that has no rating. It has to leave the loop here, because
    // the half-open check below asks for a value under the high bound and zero is not below zero.
    if (c.high == 0) {
      EXPECT_EQ(a, 0.0f) << c.kind;
      EXPECT_EQ(b, 0.0f) << c.kind;
      continue;
    }
    for (float v : {a, b}) {
      EXPECT_GE(v, 2.0f * c.low) << c.kind;
      EXPECT_LT(v, 2.0f * c.high) << c.kind;
    }
    EXPECT_NE(a, b) << c.kind;
  }
}

// Scope 1 admits clips from the current period on, scope 2 from one period earlier, and scope 0
// admits even period 4 while period 1 is played. State 11 lowers the limit by one: with the rules
// at period 3, scope 1 then admits period 2 and scope 2 admits period 1, while in state 1 both of
// those are refused.
TEST_F(Packages, ThePeriodScopeInAndOutsideTheBreakAfterAPeriod) {
  struct CASE {
    int32_t state, P, scope, p, in;
  } cases[] = {
      {11, 3, 1, 2, 1}, {11, 3, 1, 1, 0}, {11, 3, 1, 3, 1}, {1, 3, 1, 2, 0},  // scope 1 after period 2
      {1, 3, 2, 2, 1},  {1, 3, 2, 3, 1},  {1, 3, 2, 1, 0},  {11, 3, 2, 1, 1}, {1, 1, 0, 4, 1},
  };
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    Rules_GetState()->period = c.P;
    const REPLAY_CAPTURE_PLAY clip = Clip(7, 0.0f, 1.0f, 0, c.p);
    EXPECT_EQ(Presentation_IsClipInPeriodScope(&clip, c.scope), c.in)
        << "state " << c.state << " P " << c.P << " scope " << c.scope << " p " << c.p;
  }
}

TEST_F(Packages, TheFirstClipOfKind22IsTheEarliestUnqueuedOne) {
  // The earliest kind-22 clip has the lowest importance of the three, so a selector that went by
  // worth would fail here. Asking a second time must pass over the clip already queued and take
  // the next in time, again without regard to worth.
  clips_ = {Clip(7, 1.0f, 5.0f, 0), Clip(22, 2.0f, 5.0f, 1), Clip(22, 3.0f, 9.0f, 2), Clip(22, 4.0f, 9.0f, 3)};
  Attach();
  ASSERT_EQ(Presentation_QueueFirstClipOfKind(0, 22), 1);
  EXPECT_EQ(Replay_GetQueueClip(0), &clips_[1]);
  ASSERT_EQ(Presentation_QueueFirstClipOfKind(0, 22), 1);
  EXPECT_EQ(Replay_GetQueueClip(1), &clips_[2]);
}

TEST_F(Packages, TheBestMomentNeverQueuesAThirdKindOneAndNoneInScopeTwoAfterPeriodTwo) {
  std::vector<REPLAY_CAPTURE_RECORD> ms;
  // The five moments have different players and start ten seconds apart, so the rule about similar
  // moments cannot be what stops the loop. Only the limit on kind 1 can end it at two.
  for (int32_t i = 0; i < 5; ++i) ms.push_back(Moment(1, 1, 90 - i, 10.0f * i, 10.0f * i + 2.0f, i));
  Possession(ms);
  Attach();
  int32_t queued = 0;
  while (Presentation_QueueBestMoment(0, nullptr, nullptr, &Presentation_LinearMomentWeight, 0)) ++queued;
  EXPECT_EQ(queued, 2);
  EXPECT_EQ(Replay_GetQueueCount(), 2);

  Replay_ClearHighlightQueue();
  Rules_GetState()->period = 3;
  GameType_SetState(1);
  EXPECT_EQ(Presentation_QueueBestMoment(2, nullptr, nullptr, &Presentation_LinearMomentWeight, 0), 0);
  // The first refusal could come from the moments being of period 1. Moving the possession into
  // period 3 puts them inside the scope, so the second refusal shows that scope 2 itself gives
  // nothing at this stage of the game.
  possessions_[0]->period = 3;
  EXPECT_EQ(Presentation_QueueBestMoment(2, nullptr, nullptr, &Presentation_LinearMomentWeight, 0), 0);
}

TEST_F(Packages, ACandidateOfTheSameActorWithinFourSecondsIsRejectedEvenAtTheTopRating) {
  // The second moment starts 3.5 s after the first one starts, has the same actor and carries the
  // top rating. The third has another actor and starts at 30 s. Once the first is queued, the
  // kind-4 pick must pass over the 99 and settle for the 60.
  Possession({Moment(1, 3, 50, 10.0f, 12.0f, 0), Moment(1, 4, 99, 13.5f, 16.0f, 0), Moment(1, 4, 60, 30.0f, 32.0f, 1)});
  Attach();
  ASSERT_EQ(Presentation_QueueBestMomentOfKind(0, nullptr, nullptr, 3, 0), 1);
  const REPLAY_MOMENT second = MomentOf(possessions_[0], 1), third = MomentOf(possessions_[0], 2);
  EXPECT_EQ(Presentation_IsMomentDistinct(&second, 0), 0);
  EXPECT_EQ(Presentation_IsMomentDistinct(&third, 0), 1);
  ASSERT_EQ(Presentation_QueueBestMomentOfKind(0, nullptr, nullptr, 4, 0), 1);
  EXPECT_EQ(Replay_GetQueuePresentation(1)->rating, 60);
  // A null moment counts as not distinct, so a caller that found no candidate gets a refusal
  // instead of a queued item.
  EXPECT_EQ(Presentation_IsMomentDistinct(nullptr, 0), 0);
}

TEST_F(Packages, KindsOneAndThreeEndWithTheDefaultWipe) {
  HIGHLIGHT_REEL reel{};
  clips_ = {Clip(7, 1.0f, 5.0f, 0), Clip(18, 2.0f, 5.0f, 3)};
  Tag(clips_[0], 3, 0), Tag(clips_[1], 3, 3);
  Attach();
  struct CASE {
    int32_t package, play_type;
  } cases[] = {{0, 0}, {14, 0}, {83, 0}, {84, 0}, {17, 0}, {59, 0}};
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    // The first case has package 0 and starts no reel, so the wipe is also checked before any
    // package has been chosen. Row 17 needs a team and row 59 a player as its subject, which is
    // why the arguments change with the package.
    if (c.package) Replay_StartReel(c.package == 17 ? &teams[0] : nullptr, c.package == 59 ? &players[0] : nullptr,
                                    nullptr, c.package, 4, 0);
    for (int32_t kind : {1, 3}) {
      Presentation_ChooseReelWipe(&reel, kind);
      EXPECT_EQ(Presentation_GetWipeDescriptor().scene_hash, 0xd9e9482du) << c.package << " kind " << kind;
      EXPECT_EQ(Presentation_GetWipeDescriptor().parameter_hash, 0x6d8ce5d8u);
      EXPECT_EQ(Replay_GetReelNextTransition().kind, 1);
      EXPECT_EQ(Replay_GetReelNextTransition().wipe.scene_hash, 0xd9e9482du);
    }
    // Kind 0 is the one that looks at the package. After kinds 1 and 3 have set the default wipe,
    // this call must replace it: row 17 gets a scene of its own together with its team, and row 83
    // another scene.
    Presentation_ChooseReelWipe(&reel, 0);
    if (c.package == 17) {
      EXPECT_EQ(Presentation_GetWipeDescriptor().scene_hash, 0x53acafccu);
      EXPECT_EQ(Presentation_GetWipeTeam(), &teams[0]);
    }
    if (c.package == 59) EXPECT_EQ(Replay_GetReelNextTransition().screen_player, nullptr) << "no moment leads";
    if (c.package == 83) EXPECT_EQ(Presentation_GetWipeDescriptor().scene_hash, 0x38f57715u);
  }
  EXPECT_EQ(Presentation_ChooseReelWipe(nullptr, 1), 0);
}

TEST_F(Packages, AClipboardSelectionFadesAndTheHistoricMatchupsUseTheirOwnTable) {
  HIGHLIGHT_REEL reel{};
  Replay_ClearReelTransitions();
  PACKAGE_WIPE_SERVICES s;
  // With a selection reported, the choice ends early: it returns 0 and sets only a translucent
  // white fade, and the next transition stays at kind 0. The transitions were cleared before this,
  // so an older one cannot hide a wrong result.
  s.Overlay_HasClipboardSelection = [] { return 1; };
  Presentation_SetPackageWipeServices(&s);
  EXPECT_EQ(Presentation_ChooseReelWipe(&reel, 1), 0);
  EXPECT_EQ(Replay_GetReelFade().colour, 0x96ffffffu);
  EXPECT_EQ(Replay_GetReelNextTransition().kind, 0) << "nothing else";
  Presentation_SetPackageWipeServices(nullptr);
  const int32_t kept = GameMode_GetHistoricGameIndex();
  GameMode_SetPlayType(8);
  const int32_t matchups[] = {5, 7, 10, 13};
  // In play type 8 the four listed matchups answer kind 1 with their place in the list, counted
  // from one, so matchup 10 gives 3. Kind 0 gives 0 for the same matchups and leaves an opaque
  // black fade.
  for (int32_t j = 0; j < 4; ++j) {
    GameMode_SetHistoricGameIndex(matchups[j]);
    EXPECT_EQ(Presentation_ChooseReelWipe(&reel, 1), j + 1) << matchups[j];
    EXPECT_EQ(Presentation_ChooseReelWipe(&reel, 0), 0);
    EXPECT_EQ(Replay_GetReelFade().colour, 0xff000000u);
  }
  // Another matchup: the historic form of the default wipe.
  GameMode_SetHistoricGameIndex(6);
  Presentation_ChooseReelWipe(&reel, 3);
  EXPECT_EQ(Presentation_GetWipeDescriptor().scene_hash, 0x0ffa8725u);
  GameMode_SetHistoricGameIndex(kept);
  Replay_ClearReelTransitions();
}

// These stand outside the test because the service lambdas below capture nothing and can reach
// only objects with static storage.
int32_t scorebug_visible = 1, scorebug_calls = 0;
TEST_F(Packages, TheScorebugComesBackAfterAReelOnlyWhenTheBeginHidIt) {
  PACKAGE_SCOREBUG_SERVICES s;
  s.Overlay_SetScorebugVisible = [](int32_t v) { scorebug_visible = v, ++scorebug_calls; };
  // The hold begins once the scorebug has been set twice. The first begin and end use up those two
  // calls, hiding and then showing it. The second begin finds it held and must not hide it, so the
  // matching end has nothing to bring back and the count stays at two.
  s.Overlay_IsScorebugHeld = [] { return scorebug_calls >= 2 ? 1 : 0; };
  Presentation_SetPackageScorebugServices(&s);
  Presentation_BeginPackageReel();
  EXPECT_EQ(scorebug_visible, 0);
  Presentation_EndPackageReel();
  EXPECT_EQ(scorebug_visible, 1);
  EXPECT_EQ(scorebug_calls, 2);
  Presentation_BeginPackageReel();  // held open now
  Presentation_EndPackageReel();
  EXPECT_EQ(scorebug_calls, 2);
  Presentation_SetPackageScorebugServices(nullptr);
}

// ---- each selector against a plain search over random records ----

class RandomStore : public Packages {
 protected:
  // Builds a store that depends only on the seed. The generator is a local one, so filling takes
  // no draws of its own from the shared generator that the ratings use. The old clips and
  // possessions go first; otherwise the records of several seeds would mix.
  void Fill(uint32_t seed) {
    RANDOM_GENERATOR g;
    g.Seed(seed);
    const auto u = [&](int32_t n) { return static_cast<int32_t>(g.Next() % static_cast<uint64_t>(n)); };
    clips_.clear(), ClearPossessions();
    const int32_t kinds[] = {4, 7, 8, 9, 10, 12, 15, 16, 18, 19, 20, 22};
    for (int32_t i = 0; i < 60; ++i) {
      // The sixty clips lie seven seconds apart, from 0 to 413, with importance 1 to 5 and periods
      // 1 to 3. The list of kinds includes ones that rate zero, such as 4, 16 and 22, so the
      // searches also meet clips with no worth.
      REPLAY_CAPTURE_PLAY c = Clip(kinds[u(12)], static_cast<float>(i) * 7.0f, 1.0f + static_cast<float>(u(5)), u(6), 1 + u(3));
      if (u(8) == 0) c.state = 0;
      if (u(10) == 0) c.state = 0;
      // A clip gets none, one or two tags with keys from 1 to 25. The same key can be drawn twice
      // for one clip, so the reference searches must settle which participant answers for a key:
      // the first one.
      for (int32_t t = u(3); t > 0; --t) Tag(c, 1 + u(25), u(6));
      clips_.push_back(c);
    }
    for (int32_t i = 0; i < 12; ++i) {
      std::vector<REPLAY_CAPTURE_RECORD> ms;
      for (int32_t m = u(4); m > 0; --m) {
        // Starts are whole seconds and lengths run from 0 to 4.75 s in quarter steps. Some moments
        // therefore fall under the half second that the kind pick asks for, and others lie exactly
        // on it.
        const float start = static_cast<float>(u(600));
        ms.push_back(Moment(1 + u(5), u(22), 1 + u(400), start, start + 0.25f * static_cast<float>(u(20)), u(6)));
      }
      Possession(ms, 1 + u(3));
    }
    // Scopes 1 and 2 cut clips away only when earlier periods exist. InScope below has the same 3
    // written into it, so the two must be changed together.
    Rules_GetState()->period = 3;
    Attach();
  }
  // Runs the selector and the reference from the same generator state.
  template <typename SEL, typename REF>
  void Compare(SEL&& selector, REF&& reference, const char* what) {
    int32_t found = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      Fill(seed);
      // Both sides must take the same random draws. A reference search may therefore call Rate
      // only for clips the selector rates too, and in the same store order: one extra call would
      // shift each later rating and change the winner. This is why the searches apply their
      // filters before they rate.
      const RANDOM_GENERATOR kept = Util_GetRandomGenerator();
      const int32_t got = selector();
      // The pick is read before the reference runs and before the queue is cleared. When nothing
      // was queued this has to be null, which then equals the reference's null.
      const REPLAY_CAPTURE* picked = Replay_GetQueueClip(0);
      Util_GetRandomGenerator() = kept;
      const REPLAY_CAPTURE* want = reference();
      EXPECT_EQ(got, want ? 1 : 0) << what << " seed " << seed;
      EXPECT_EQ(picked, want) << what << " seed " << seed;
      found += want ? 1 : 0;
      Replay_ClearHighlightQueue();
    }
    // Two searches that both find nothing also agree, so a fault in the filling could pass unseen.
    // More than five real picks in thirty stores rule that out.
    EXPECT_GT(found, 5) << what;  // the stores give most selectors a pick
  }
  float Rate(const REPLAY_CAPTURE_PLAY& c) { return Presentation_RateHighlightClip(&c); }
  bool Shown(const REPLAY_CAPTURE_PLAY& c) { return (c.state & 3u) != 0; }
  // The limit is 3 for scope 1 and 2 for scope 2, so a clip of period 2 passes scope 2 and fails
  // scope 1. Scope 0 lets each period through.
  bool InScope(const REPLAY_CAPTURE_PLAY& c, int32_t scope) { return scope == 0 || c.period >= 3 - (scope == 1 ? 0 : 1); }
};

TEST_F(RandomStore, EachClipSelectorPicksWhatAPlainSearchFinds) {
  const TEAMDATA* team = &teams[1];
  const PLAYERDATA* p = &players[2];
  Compare([&] { return Presentation_QueueBestBigPlay(2, team); },
          [&]() -> const REPLAY_CAPTURE* {
            const REPLAY_CAPTURE* best = nullptr;
            // Starting below zero lets a clip that rates zero win when nothing better fits: a
            // kind-4 clip tagged 1 is a valid big play. The searches further down start at zero
            // and compare strictly, so they never return a clip without a rating.
            float top = -1.0f;
            for (const REPLAY_CAPTURE_PLAY& c : clips_) {
              const int32_t k = Kind(c);
              // Four kinds are big by themselves; a clip of another kind becomes big through a tag
              // with key 1, 13 or 22, whoever the tagged player is. The team condition looks only
              // at the clip's own team.
              bool big = k == 18 || k == 7 || k == 8 || k == 10;
              for (int32_t t = 0; t < c.participant_count; ++t)
                big |= c.participants[t].key == 1 || c.participants[t].key == 13 || c.participants[t].key == 22;
              if (!Shown(c) || !InScope(c, 2) || c.team != team || !big) continue;
              const float r = Rate(c);
              if (r > top) top = r, best = &c;
            }
            return best;
          },
          "big play");
  Compare([&] { return Presentation_QueueBestPlayerScoringClip(p); },
          [&]() -> const REPLAY_CAPTURE* {
            const REPLAY_CAPTURE* best = nullptr;
            float top = 0.0f;
            for (const REPLAY_CAPTURE_PLAY& c : clips_) {
              const int32_t k = Kind(c);
              if (!Shown(c) || Player(c) != p || !((k >= 7 && k <= 10) || k == 15)) continue;
              const float r = Rate(c);
              if (r > top) top = r, best = &c;
            }
            return best;
          },
          "player scoring");
  Compare([&] { return Presentation_QueueBestTeamClipInWindow(team, 100.0f, 300.0f); },
          [&]() -> const REPLAY_CAPTURE* {
            const REPLAY_CAPTURE* best = nullptr;
            float top = 0.0f;
            for (const REPLAY_CAPTURE_PLAY& c : clips_) {
              const int32_t k = Kind(c);
              if (!(c.state & 3u) || c.team != team || !((k >= 7 && k <= 10) || k == 15)) continue;
              // Both ends of the window belong to it. With clips at multiples of seven seconds,
              // this keeps those from 105 to 294, places 15 to 42 of the store. No period scope
              // applies here, only the clock.
              if (c.event_clock < 100.0f || c.event_clock > 300.0f) continue;
              const float r = Rate(c);
              if (r > top) top = r, best = &c;
            }
            return best;
          },
          "team window");
  Compare([&] { return Presentation_QueueBestInvolvingClip(0, p); },
          [&]() -> const REPLAY_CAPTURE* {
            const REPLAY_CAPTURE* best = nullptr;
            float top = 0.0f;
            for (const REPLAY_CAPTURE_PLAY& c : clips_) {
              if (!Shown(c)) continue;
              const int32_t k = Kind(c);
              bool in = Player(c) == p;
              // A clip involves the player when it is his own or when one of these keys names him.
              // Key 6 counts only on kinds 7 and 8. The inner loop stops at the first participant
              // with the key, so a second one with the same key does not help.
              for (int32_t key : {6, 25, 8, 13, 1, 24, 22}) {
                if (in) break;
                for (int32_t t = 0; t < c.participant_count; ++t)
                  if (c.participants[t].key == key) {
                    if (TagPlayer(c, t) == p && (key != 6 || k == 7 || k == 8)) in = true;
                    break;
                  }
              }
              if (!in) continue;
              const float r = Rate(c);
              if (r > top) top = r, best = &c;
            }
            return best;
          },
          "involving");
  Compare([&] { return Presentation_QueueBestClipWithTag(0, p, 13); },
          [&]() -> const REPLAY_CAPTURE* {
            const REPLAY_CAPTURE* best = nullptr;
            float top = 0.0f;
            for (const REPLAY_CAPTURE_PLAY& c : clips_) {
              // The player's own clips are left out: this selector looks for clips of others in
              // which he appears under key 13. Only the first participant with that key is
              // compared, so if it names someone else the clip is passed over.
              if (!(c.state & 3u) || Player(c) == p) continue;
              int32_t t = 0;
              while (t < c.participant_count && c.participants[t].key != 13) ++t;
              if (t == c.participant_count || TagPlayer(c, t) != p) continue;
              const float r = Rate(c);
              if (r > top) top = r, best = &c;
            }
            return best;
          },
          "with tag");
}

TEST_F(RandomStore, TheMomentPicksFindWhatAPlainSearchFinds) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Fill(seed);
    // Kind pick: the highest rating of class-1 moments of kind 4 at least
    // 0.5 s long (no queue, so every moment is distinct).
    const REPLAY_CAPTURE_RECORD* want = nullptr;
    for (const REPLAY_CAPTURE_AMBIENT* rec : possessions_)
      for (int32_t m = 0; m < rec->record_count; ++m) {
        const REPLAY_CAPTURE_RECORD& c = rec->records[m];
        // The low four bits of the flags hold the class and the next eight the kind, so class 1
        // with kind 4 reads 0x41 in those bits. A moment exactly half a second long is kept, since
        // only shorter ones are skipped.
        if ((c.flags & 0xfu) != 1 || ((c.flags >> 4) & 0xffu) != 4 || c.end_time - c.start_time < 0.5f) continue;
        if (!want || c.value > want->value) want = &c;
      }
    const RANDOM_GENERATOR kept = Util_GetRandomGenerator();
    EXPECT_EQ(Presentation_QueueBestMomentOfKind(0, nullptr, nullptr, 4, 0), want ? 1 : 0) << seed;
    // The rating is compared instead of the moment itself, so when two moments share the highest
    // rating either of them is accepted.
    if (want) EXPECT_EQ(Replay_GetQueuePresentation(0)->rating, want->value) << seed;
    // The class pick below must start with an empty queue. A moment left from the kind pick could
    // make the best candidate of the class too similar and change the answer.
    Replay_ClearHighlightQueue();
    Util_GetRandomGenerator() = kept;
    // Class pick on an empty queue: the highest rating of the class.
    want = nullptr;
    for (const REPLAY_CAPTURE_AMBIENT* rec : possessions_)
      for (int32_t m = 0; m < rec->record_count; ++m)
        if ((rec->records[m].flags & 0xfu) == 3 && (!want || rec->records[m].value > want->value))
          want = &rec->records[m];
    EXPECT_EQ(Presentation_QueueBestMomentOfClass(0, 3, nullptr), want ? 1 : 0) << seed;
    if (want) EXPECT_EQ(Replay_GetQueuePresentation(0)->rating, want->value) << seed;
    Replay_ClearHighlightQueue();
  }
}

// A moment's count clip by clip, every condition read straight from the
// capture: what the kept digests and slot sets must give.
const PLAYERDATA* KeyPlayer(const REPLAY_CAPTURE_PLAY& c, int32_t key) {
  // The first participant with the key decides. If it has no object the answer is null, even when
  // a later participant with the same key has a player.
  for (int32_t i = 0; i < c.participant_count; ++i)
    if (c.participants[i].key == key)
      return c.participants[i].object ? Actor_GetPlayerRow(static_cast<const GAME_ACTOR*>(c.participants[i].object))
                                      : nullptr;
  return nullptr;
}
const TEAMDATA* KeyTeam(const REPLAY_CAPTURE_PLAY& c, int32_t key) {
  for (int32_t i = 0; i < c.participant_count; ++i)
    if (c.participants[i].key == key) return c.participants[i].team;
  return nullptr;
}
bool HasKey(const REPLAY_CAPTURE_PLAY& c, int32_t key) {
  for (int32_t i = 0; i < c.participant_count; ++i)
    if (c.participants[i].key == key) return true;
  return false;
}
// Decides whether one clip satisfies one criterion for the given subject. Enabled criteria with a
// recipe match any clip, because PlainCount has already asked the recipe, and those with an
// opening or closing chance match none. For the others, the period scope, each condition that is
// set and the subject must all fit; a zero kind or tag sets no condition.
bool PlainMatch(const REPLAY_CAPTURE_PLAY& c, const PACKAGE_ROW& row, const PACKAGE_CRITERION& k, const TEAMDATA* team,
                const PLAYERDATA* player, const PLAYERDATA* second) {
  if (!k.enabled) return false;
  if (k.recipe) return true;
  if (k.opening_chance > 0.0f || k.closing_chance > 0.0f) return false;
  if (!Presentation_IsClipInPeriodScope(&c, row.scope)) return false;
  if ((k.clip_kind && c.Category() != k.clip_kind) || (k.tag_a && !HasKey(c, k.tag_a)) ||
      (k.tag_b && !HasKey(c, k.tag_b)))
    return false;
  const bool any = k.clip_kind || k.tag_a || k.tag_b;
  const PLAYERDATA* own = c.player ? Actor_GetPlayerRow(c.player) : nullptr;
  if (row.mode == PACKAGE_MODE_PLAYER || row.mode == PACKAGE_MODE_PAIR) {
    // In pair mode either of the two fits, and a missing player never does, so a null second
    // cannot match a tag without a player. In player mode only the one asked for fits.
    const auto fits = [&](const PLAYERDATA* p) {
      return row.mode == PACKAGE_MODE_PAIR ? p && (p == player || p == second) : p == player;
    };
    // Each condition that is set must belong to the subject, not just one of them. A clip of
    // player 0 tagged 3 with player 0 and 6 with player 1 fits the pair, but it fits neither
    // player alone when both tags are asked for. With no condition set, the clip's own player
    // decides.
    return (!k.clip_kind || fits(own)) && (!k.tag_a || fits(KeyPlayer(c, k.tag_a))) &&
           (!k.tag_b || fits(KeyPlayer(c, k.tag_b))) && (any || fits(own));
  }
  if (row.mode == PACKAGE_MODE_TEAM)
    return (!k.clip_kind || c.team == team) && (!k.tag_a || KeyTeam(c, k.tag_a) == team) &&
           (!k.tag_b || KeyTeam(c, k.tag_b) == team) && (any || c.team == team);
  return row.mode == PACKAGE_MODE_GAME;
}
bool PlainMatchesRow(const REPLAY_CAPTURE_PLAY& c, const PACKAGE_ROW& row, const TEAMDATA* team,
                     const PLAYERDATA* player, const PLAYERDATA* second) {
  for (const PACKAGE_CRITERION& k : row.criteria)
    if (PlainMatch(c, row, k, team, player, second)) return true;
  return false;
}
// Gives the number of clips that match the row, or zero as soon as one demand fails: a recipe that
// refuses, a pair clip that suits only one of the two, a criterion below its own minimum, or a
// total below the row's minimum.
int32_t PlainCount(const std::vector<REPLAY_CAPTURE_PLAY*>& clips, int32_t r, const TEAMDATA* team,
                   const PLAYERDATA* player, const PLAYERDATA* second) {
  const PACKAGE_ROW& row = *Presentation_GetPackageRow(r);
  for (const PACKAGE_CRITERION& k : row.criteria)
    if (k.enabled && k.recipe && !k.recipe(team, player, second, r, 0, 0)) return 0;
  // A clip that meets two criteria raises both of their counters but counts once in the total. The
  // two minimums are therefore separate checks: the counters can add up to more than the number of
  // clips.
  int32_t per[PACKAGE_CRITERIA] = {}, matched = 0;
  for (const REPLAY_CAPTURE_PLAY* c : clips) {
    if (!(c->state & 3u)) continue;
    bool any = false;
    for (int32_t k = 0; k < PACKAGE_CRITERIA; ++k)
      if (PlainMatch(*c, row, row.criteria[k], team, player, second)) ++per[k], any = true;
    if (!any) continue;
    // The clip is tried for each player alone. If both tags name player A, it matches for A but
    // not for B, and the whole count becomes zero. If the tags name A and B, it matches neither
    // alone, the two answers agree and the clip counts.
    if (row.mode == PACKAGE_MODE_PAIR &&
        PlainMatchesRow(*c, row, team, player, nullptr) != PlainMatchesRow(*c, row, team, second, nullptr))
      return 0;
    ++matched;
  }
  for (int32_t k = 0; k < PACKAGE_CRITERIA; ++k)
    if (row.criteria[k].enabled && !row.criteria[k].recipe && per[k] < row.criteria[k].minimum_count) return 0;
  return matched >= row.minimum_clips ? matched : 0;
}

// Every row with subjects of its kind, over stores that change between
// the asks: the whole store refilled, a clip's kind changed, a participant
// added, a clip taken out.
TEST_F(RandomStore, EveryMomentCountsWhatAPlainPassOverTheClipsCounts) {
  int32_t nonzero = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Fill(seed);
    std::vector<REPLAY_CAPTURE_PLAY*> clips;
    for (REPLAY_CAPTURE_PLAY& c : clips_) clips.push_back(&c);
    // Step 0 asks about the fresh store, and each later step adds one change to those before it,
    // so the last step has all three. An evaluation that kept results from an earlier step without
    // noticing the change would differ from the plain count.
    for (int32_t change = 0; change < 4; ++change) {
      // The new kind always differs from the old one: a 9 becomes 10 and anything else becomes 9.
      // The position follows the seed, so each store has another clip changed.
      if (change == 1) clips[seed]->SetCategory(clips[seed]->Category() == 9 ? 10 : 9);
      if (change == 2) Tag(*clips[seed + 1], 3, 1);
      if (change == 3) clips[seed + 2]->state = 0;
      for (int32_t r = 1; r < PACKAGE_ROW_COUNT; ++r) {
        const int32_t mode = Presentation_GetPackageRow(r)->mode;
        for (int32_t who = 0; who < 3; ++who) {
          const TEAMDATA* team = mode == PACKAGE_MODE_TEAM ? &teams[who % 2] : nullptr;
          const PLAYERDATA* player =
              mode == PACKAGE_MODE_PLAYER || mode == PACKAGE_MODE_PAIR ? &players[who] : nullptr;
          // The three pairs are 0 with 1, 1 with 2 and 2 with 0, so the two are always different
          // players and both come from the first team.
          const PLAYERDATA* second = mode == PACKAGE_MODE_PAIR ? &players[(who + 1) % 3] : nullptr;
          // A row's recipe is asked again inside PlainCount. Putting the generator back gives it
          // the same state that the evaluation started from, so a draw in a recipe cannot make the
          // two counts differ.
          const RANDOM_GENERATOR kept = Util_GetRandomGenerator();
          const int32_t got = Replay_EvaluateMoment(team, player, second, r);
          Util_GetRandomGenerator() = kept;
          ASSERT_EQ(got, PlainCount(clips, r, team, player, second))
              << "seed " << seed << " change " << change << " row " << r << " subject " << who;
          nonzero += got > 0;
        }
      }
    }
  }
  EXPECT_GT(nonzero, 100);
}

TEST_F(RandomStore, AvailabilityLeavesTheQueueAloneAndNoBuildPassesEighteen) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    Fill(seed);
    for (int32_t row = 1; row < PACKAGE_ROW_COUNT; ++row) {
      const PACKAGE_ROW* r = Presentation_GetPackageRow(row);
      const TEAMDATA* team = r->mode == PACKAGE_MODE_TEAM ? &teams[0] : nullptr;
      const PLAYERDATA* player = r->mode == PACKAGE_MODE_PLAYER || r->mode == PACKAGE_MODE_PAIR ? &players[1] : nullptr;
      const PLAYERDATA* second = r->mode == PACKAGE_MODE_PAIR ? &players[2] : nullptr;
      Replay_ClearHighlightQueue();
      // One item is queued plainly and one with roles, so that the byte comparison covers both
      // forms. The copy takes two items starting at item 0, which relies on the queue keeping them
      // side by side in memory.
      Replay_QueueHighlightClip(&clips_[3]);
      Replay_QueueHighlightClipWithRoles(&clips_[5], 6, 2, &players[0], nullptr, &teams[1]);
      REPLAY_QUEUE_ITEM before[2];
      std::memcpy(static_cast<void*>(before), Replay_GetQueueItem(0), sizeof(before));
      Replay_IsMomentAvailable(team, player, second, row);
      ASSERT_EQ(Replay_GetQueueCount(), 2) << row;
      EXPECT_EQ(std::memcmp(before, Replay_GetQueueItem(0), sizeof(before)), 0) << row;
      // A count of 18 is the queue's full size and 30 asks for more than it can hold, so the
      // second shows that the request is capped.
      for (int32_t count : {18, 30}) {
        Replay_StartReel(team, player, second, row, count, 0);
        EXPECT_LE(Replay_GetQueueCount(), 18) << row;
        // The leader story starts the package it settles on in its place.
        if (row != 81) EXPECT_EQ(Replay_GetHighlightMoment(), row);
      }
    }
  }
  clips_.clear(), ClearPossessions();
  EXPECT_EQ(Replay_IsMomentAvailable(nullptr, nullptr, nullptr, 5), 0);
  EXPECT_EQ(Replay_StartReel(nullptr, nullptr, nullptr, 5, 18, 0), 0);
}

// ---- the recipes' edge cases ----

TEST_F(Packages, TheRandomMixOfTwentyBuildsAtMostEighteenAndStopsAtAnEmptySlot) {
  std::vector<REPLAY_CAPTURE_RECORD> ms;
  for (int32_t i = 0; i < 8; ++i) ms.push_back(Moment(1, 2 + i, 100 + i, 20.0f * i, 20.0f * i + 2.0f, i % 6));
  // Two moments go into each of four possessions, so the first possession holds numbers 0 and 1
  // and the last 6 and 7. Their starts are 20 s apart, which keeps neighbours from being refused
  // as similar.
  for (int32_t p = 0; p < 4; ++p) Possession({ms[2 * p], ms[2 * p + 1]});
  for (int32_t i = 0; i < 30; ++i) {
    clips_.push_back(Clip(7, 10.0f * i, 2.0f, i % 6));
    clips_.back().record_count = 1;
  }
  Attach();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Util_GetRandomGenerator().Seed(seed);
    // The fifth argument chooses between asking and building: 0 only tells whether the package can
    // be made and 1 fills the queue. The queue is cleared in between so that the size checked
    // below comes from the build alone.
    ASSERT_EQ(Presentation_PackageRandomMix(nullptr, nullptr, nullptr, 3, 0, 20), 1);
    Replay_ClearHighlightQueue();
    Presentation_PackageRandomMix(nullptr, nullptr, nullptr, 3, 1, 20);
    // Eight player moments, strict: at most eight moment slots, so the
    // first slot past them that is not the featured one ends the build.
    EXPECT_LE(Replay_GetQueueCount(), 9) << seed;
    EXPECT_GE(Replay_GetQueueCount(), 1) << seed;
  }
  // A rich store fills, but never past 18.
  ClearPossessions();
  // One moment per possession, with classes 1 to 5 and kinds 0 to 21 in turn, gives each sort of
  // slot something to take. The mix should then get past the nine items that the poor store
  // allowed.
  for (int32_t i = 0; i < 40; ++i)
    Possession({Moment(1 + i % 5, i % 22, 50 + i, 10.0f * i, 10.0f * i + 3.0f, i % 6)});
  Attach();
  Util_GetRandomGenerator().Seed(3);
  Presentation_PackageRandomMix(nullptr, nullptr, nullptr, 3, 1, 20);
  EXPECT_LE(Replay_GetQueueCount(), 18);
  EXPECT_GT(Replay_GetQueueCount(), 9);
}

TEST_F(Packages, ThePlayerStoryEndsOnAClosingKindOfMomentAndPlacesPhotosInTheMiddle) {
  const PLAYERDATA* p = &players[1];
  Possession({Moment(1, 2, 80, 10.0f, 12.0f, 1), Moment(1, 7, 90, 40.0f, 42.0f, 1), Moment(1, 8, 70, 70.0f, 72.0f, 1),
              Moment(1, 9, 60, 100.0f, 102.0f, 1)});
  for (int32_t i = 0; i < 6; ++i) clips_.push_back(Clip(7 + i % 2, 20.0f * i, 3.0f, 1));
  PHOTO_RECORD pages[2] = {};
  for (int32_t i = 0; i < 2; ++i) {
    pages[i].score = 5.0f - 2.0f * static_cast<float>(i);
    pages[i].player_a = &players[1];
    REPLAY_CAPTURE_PRESSBOOK_PHOTO& photo = Replay_GetCaptureBlock().photos[i];
    photo.state |= REPLAY_CAPTURE_COMPLETE;
    photo.page = &pages[i];
  }
  Attach();
  // An item closes the story when it has an end rule and its kind is 2, 4, 11 or 21. Of the four
  // moments above, with kinds 2, 7, 8 and 9, only the first qualifies, so the ending depends on
  // whether and where that moment was placed.
  const auto closes = [](int32_t i) {
    const int32_t k = Replay_GetQueueEndValue(i);
    return Replay_GetQueueEndRule(i) && (k == 2 || k == 4 || k == 11 || k == 21);
  };
  int32_t ended_on_closing = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Util_GetRandomGenerator().Seed(seed);
    Replay_ClearHighlightQueue();
    ASSERT_EQ(Presentation_PackagePlayerStory(nullptr, p, nullptr, 13, 1, 2), 1);
    const int32_t n = Replay_GetQueueCount();
    int32_t photos = 0;
    for (int32_t i = 0; i < n; ++i)
      if (Replay_GetCaptureCategory(Replay_GetQueueClip(i)) == REPLAY_CATEGORY_PHOTO) {
        ++photos;
        EXPECT_LT(i, n - 1) << seed;  // moved into the middle
      }
    EXPECT_EQ(photos, 2) << seed;
    EXPECT_GT(n, 4) << seed;  // the count of 2 is ignored
    // A last moment of another kind means no closing kind stood after
    // item 0 to take its place.
    if (Replay_GetQueueEndRule(n - 1) && !closes(n - 1))
      for (int32_t j = 1; j < n - 1; ++j) EXPECT_FALSE(closes(j)) << seed << " item " << j;
    ended_on_closing += closes(n - 1) ? 1 : 0;
  }
  EXPECT_GT(ended_on_closing, 0);
}

TEST_F(Packages, TheLastPlayGivesARecentReboundsPlaceToTheClipBefore) {
  // The rebound comes 4 s after the basket, so its place goes to the basket's clip. At 6 s it
  // keeps its place, and because kind 16 has no rating the package is then not available at all.
  clips_ = {Clip(7, 100.0f, 2.0f, 0), Clip(16, 104.0f, 2.0f, 1)};
  Attach();
  ASSERT_EQ(Presentation_PackageLastPlay(nullptr, nullptr, nullptr, 84, 0, 1), 1);
  ASSERT_EQ(Presentation_PackageLastPlay(nullptr, nullptr, nullptr, 84, 1, 1), 1);
  EXPECT_EQ(Replay_GetQueueClip(0), &clips_[0]);
  Replay_ClearHighlightQueue();
  clips_[1].event_clock = 106.0f;  // 6 s after the basket: the rebound's clip stands, but rates 0
  EXPECT_EQ(Presentation_PackageLastPlay(nullptr, nullptr, nullptr, 84, 0, 1), 0);
}

TEST_F(Packages, TheOpeningMomentLeadsAndTheClosingMomentTakesTheLastSlot) {
  REPLAY_CAPTURE_PLAY a = Clip(7, 10.0f, 3.0f, 0), b = Clip(8, 30.0f, 3.0f, 0);
  // The moments are added to the local clips before these are assigned to the store, so the stored
  // slots already hold them when the clips are queued.
  a.records[a.record_count++] = Moment(1, 5, 80, 5.0f, 7.0f, 0);
  b.records[b.record_count++] = Moment(1, 6, 70, 25.0f, 28.0f, 0);
  clips_ = {a, b};
  Possession({Moment(1, 4, 50, 1.0f, 3.0f, 0), Moment(1, 3, 99, 1.0f, 3.0f, 0)});
  Attach();
  // The queue starts as the kind-8 clip, then the kind-7 clip. The opening moment takes the front
  // and sends the kind-8 clip to the end: opening, 7, 8. The closing moment belongs to the kind-7
  // clip, rated 80 against 70, so the last two change places: opening, 8, 7.
  Replay_QueueHighlightClip(&clips_[1]);
  Replay_QueueHighlightClip(&clips_[0]);
  ASSERT_EQ(Presentation_QueueOpeningMoment(&players[0]), 1);
  EXPECT_EQ(Replay_GetQueueEndValue(0), 4);  // kind 3 may not open
  EXPECT_EQ(Replay_GetQueueClip(2), &clips_[1]) << "the first item swapped to the end";
  // The best closing moment is the kind-7 clip's (item 1): it is swapped
  // to the end with the queued kind of the item that was last.
  ASSERT_EQ(Presentation_QueueClosingMoment(&players[0]), 1);
  EXPECT_EQ(Replay_GetQueueClip(2), &clips_[0]);
  EXPECT_EQ(Replay_GetQueueClip(1), &clips_[1]);
  EXPECT_EQ(Replay_GetQueueEndValue(2), 5);
  EXPECT_EQ(Replay_GetQueueKind(2), 8);
}

// Row 60: two team-mates who connected (three clips with player A in role
// 3 and B in role 6).
TEST_F(Packages, APairMomentNeedsItsMinimumAndAClipOfOnlyOneOfThePairSpoilsIt) {
  const auto pair_clip = [&](int32_t a, int32_t b) {
    REPLAY_CAPTURE_PLAY c = Clip(7, 10.0f * static_cast<float>(clips_.size()), 2.0f, a);
    Tag(c, 3, a), Tag(c, 6, b);
    clips_.push_back(c);
  };
  // The second clip has the roles reversed, with player 1 under key 3 and player 0 under key 6. It
  // still counts for the pair, since either of the two may fill either role.
  pair_clip(0, 1), pair_clip(1, 0);
  EXPECT_EQ(Replay_EvaluateMoment(nullptr, &players[0], &players[1], 60), 0) << "two of the three needed";
  pair_clip(0, 1);
  EXPECT_EQ(Replay_EvaluateMoment(nullptr, &players[0], &players[1], 60), 3);
  EXPECT_EQ(Replay_IsMomentAvailable(nullptr, &players[0], &players[1], 60), 1);
  EXPECT_EQ(Replay_EvaluateMoment(nullptr, &players[0], nullptr, 60), 0) << "a pair's moment needs both";
  // Player 2 under key 6 fits neither the pair nor one of its players alone, so the clip is simply
  // not counted. The next clip is different: it suits player 0 alone and not player 1, and that
  // makes the whole count zero.
  pair_clip(0, 2);  // neither role pair: no matter
  EXPECT_EQ(Replay_EvaluateMoment(nullptr, &players[0], &players[1], 60), 3);
  pair_clip(0, 0);  // player A alone in both roles
  EXPECT_EQ(Replay_EvaluateMoment(nullptr, &players[0], &players[1], 60), 0);
  clips_.back().state = 0;
  EXPECT_EQ(Replay_EvaluateMoment(nullptr, &players[0], &players[1], 60), 3) << "gone once invalid";
}

// The rearrangements of a collected package: a pair's clips alternate
// between the two (row 60), a team's show different players (row 17).
TEST_F(Packages, APairsPackageAlternatesItsPlayersAndATeamsShowsDifferentPlayers) {
  // A negative last argument leaves out the key-6 tag, which the team clips for row 17 do not
  // need. The time grows with the number of clips, so they do not fall on the same moment.
  const auto clip = [&](int32_t own, float score, int32_t a, int32_t b) {
    REPLAY_CAPTURE_PLAY c = Clip(7, 10.0f * static_cast<float>(clips_.size()), score, own);
    Tag(c, 3, a);
    if (b >= 0) Tag(c, 6, b);
    clips_.push_back(c);
  };
  const auto own_players = [] {
    std::vector<const PLAYERDATA*> out;
    for (int32_t i = 0; i < Replay_GetQueueCount(); ++i) out.push_back(Replay_GetClipPlayer(Replay_GetQueueClip(i)));
    return out;
  };
  // Player A's three clips are worth more than B's one.
  clip(0, 9.0f, 0, 1), clip(0, 9.0f, 1, 0), clip(0, 9.0f, 0, 1), clip(1, 1.0f, 1, 0);
  // By worth alone the three clips scored 9 would fill the package and the one scored 1 would be
  // left out. Player 1 appearing once in three shows that the alternation outranks the score.
  ASSERT_EQ(Replay_CollectMomentClips(nullptr, &players[0], &players[1], 60, 3, 0), 3);
  const std::vector<const PLAYERDATA*> pair = own_players();
  EXPECT_EQ(std::count(pair.begin(), pair.end(), &players[1]), 1) << "B's clip takes a place between A's";

  Replay_ClearHighlightQueue();
  clips_.clear();
  // Four of player 0's role-3 clips outweigh the others: the package of two
  // shows him and one other.
  for (int32_t i = 0; i < 4; ++i) clip(0, 9.0f, 0, -1);
  clip(1, 2.0f, 1, -1), clip(2, 1.0f, 2, -1);
  ASSERT_EQ(Replay_CollectMomentClips(&teams[0], nullptr, nullptr, 17, 3, 0), 2);
  const std::vector<const PLAYERDATA*> team = own_players();
  EXPECT_NE(team[0], team[1]);
  EXPECT_EQ(std::count(team.begin(), team.end(), &players[0]), 1);
}

TEST_F(Packages, TheQueueRefusesANineteenthItemAndMovesBySwaps) {
  clips_.assign(20, Clip(7, 1.0f, 1.0f, 0));
  Attach();
  for (int32_t i = 0; i < 18; ++i) ASSERT_EQ(Replay_QueueHighlightClip(&clips_[i]), 1);
  EXPECT_EQ(Replay_QueueHighlightClip(&clips_[18]), 0);
  EXPECT_EQ(Replay_QueueHighlightClipWithRoles(&clips_[18], 6, 0, nullptr, nullptr, nullptr), 0);
  // Item 9 moves forward to place 2 and the items from 2 to 8 each go back by one, keeping their
  // order: the old item 2 is then at 3 and the old item 8 at 9. Exchanging just the two ends would
  // put the old item 2 at place 9.
  Replay_MoveQueueItem(9, 2);
  EXPECT_EQ(Replay_GetQueueClip(2), &clips_[9]);
  EXPECT_EQ(Replay_GetQueueClip(3), &clips_[2]);
  EXPECT_EQ(Replay_GetQueueClip(9), &clips_[8]);
}

}  // namespace highlight_packages_test

// ---- the leader story over a started match's box score ----

namespace highlight_packages_test {

// Runs the leader story on a started match, since it reads the box score. The base SetUp and the
// match start come first because the rows and actors used here belong to them. TearDown takes down
// this fixture's own state before the base's.
class LeaderStory : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    StartReplayMatch();
    Rules_StartBoxScores();
    capture_fixture::ClearStore();
    Replay_ResetHighlights();
    team_ = static_cast<TEAMDATA*>(Window_AllocPages(sizeof(TEAMDATA), 1));
    ASSERT_NE(team_, nullptr);
    *team_ = TEAMDATA{};
    for (int32_t i = 0; i < match_fixture::kSideRows; ++i) team_->players[i] = &replay_fixture::Rows().rows[0][i];
    team_->player_count = match_fixture::kSideRows;
    saved_ = RosterData_GetScheduleServices();
    // The override starts as a copy of the services in place, so only the active-match and
    // home-team answers change. The saved set goes back in TearDown before the team is freed, as
    // the replaced answer returns that team.
    SCHEDULE_SERVICES s = saved_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return team_; };
    RosterData_SetScheduleServices(&s);
    // Five baskets of the bench scorer (place 5), three clips of the team
    // tagged 20 (row 35) and two tagged 3 (row 17).
    for (int32_t i = 0; i < 5; ++i) clips_.push_back(Clip(7, 10.0f * i, 2.0f, 5));
    for (int32_t i = 0; i < 5; ++i) {
      clips_.push_back(Clip(8, 100.0f + i, 2.0f, 1));
      capture_fixture::Tag(clips_.back(), i < 3 ? 20 : 3, Player(1), team_);
    }
  }
  void TearDown() override {
    clips_.clear();
    Replay_ResetHighlights();
    RosterData_SetScheduleServices(&saved_);
    Window_FreePages(team_, sizeof(TEAMDATA));
    team_ = nullptr;
    Rules_ResetState();
    REPLAY_TEST::TearDown();
  }
  static const PLAYERDATA* Row(int32_t i) { return &replay_fixture::Rows().rows[0][i]; }
  REPLAY_CAPTURE_PLAY Clip(int32_t kind, float time, float importance, int32_t row) {
    return capture_fixture::Play(kind, time, importance, Player(row), team_);
  }
  // Looks through the players in play first and then the home bench, because an actor on the bench
  // is not expected in the first list. A row with no actor in either place gives null.
  static GAME_ACTOR* Player(int32_t i) {
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (Actor_GetPlayerRow(a) == Row(i)) return a;
    for (GAME_ACTOR* a = Home()->first_bench; a; a = Actor_GetNextTeammate(a))
      if (Actor_GetPlayerRow(a) == Row(i)) return a;
    return nullptr;
  }
  static void Baskets(int32_t i, int32_t made) {
    for (int32_t k = 0; k < made; ++k) Rules_RecordFieldGoal(Player(i), nullptr);
  }
  // (global 213, queue count, first clip) of one build.
  std::tuple<int32_t, int32_t, const REPLAY_CAPTURE*> Build() {
    // The global is zeroed and the queue emptied before each build, so a value or clip from the
    // previous build cannot pass for a result of this one.
    Script_SetGlobalNumber(213, 0);
    Replay_ClearHighlightQueue();
    Presentation_PackageLeaderStory(nullptr, nullptr, nullptr, 81, 1, 4);
    return {Script_GetGlobalInt(213), Replay_GetQueueCount(), Replay_GetQueueClip(0)};
  }
  // Static because the service lambdas capture nothing and still have to return the team.
  static TEAMDATA* team_;
  SCHEDULE_SERVICES saved_ = {};
  capture_fixture::PLAY_SLOTS clips_;
};
TEAMDATA* LeaderStory::team_ = nullptr;

// The subject cache over the match's teams: row 17 (kind 4, two clips
// tagged 3) finds the home team, its score is its clips' mean and leaves a
// queued package as it was; the cache holds until it is cleared.
TEST_F(LeaderStory, TheSubjectSearchFindsTheTeamOfRow17AndTheCacheHoldsUntilCleared) {
  const GAMEPLAY_MATCH_TEAMS kept = Player_GetMatchTeams();
  GAMEPLAY_MATCH_TEAMS teams = kept;
  teams.home_team = [] { return team_; };
  teams.away_team = []() -> TEAMDATA* { return nullptr; };
  Player_SetMatchTeams(&teams);
  // Subjects found earlier stay cached even when the match teams change, so the cache must be
  // dropped after the teams are replaced. The same is done at the end, once the real teams are
  // back.
  Replay_InvalidateMomentSubjects();
  EXPECT_EQ(Replay_FindMomentSubjects(17), 1);
  EXPECT_EQ(Replay_GetMomentBestTeam(17), team_);
  EXPECT_EQ(Replay_GetMomentBestPlayer(17), nullptr);
  EXPECT_EQ(Replay_IsHighlightPackageAvailable(17), 1);
  Replay_ClearHighlightQueue();
  ASSERT_EQ(Replay_QueueHighlightClip(&clips_[0]), 1);
  // The score is 2 because both clips tagged 3 have importance 2. It is not built from their
  // random ratings, which for kind 8 would lie between 10 and 16.
  EXPECT_FLOAT_EQ(Replay_GetMomentScore(17, 18), 2.0f);
  EXPECT_EQ(Replay_GetQueueCount(), 1);
  EXPECT_EQ(Replay_GetQueueClip(0), &clips_[0]) << "the queue as it was";
  // A kind-2 row asked with a second player has no count.
  EXPECT_EQ(Replay_EvaluateMoment(nullptr, Row(5), Row(1), 21), 0);
  // Nothing in the store supports the answer any more, so the team returned next can come only
  // from the cache. After the cache is cleared there is no subject, and the score for that is -1.
  clips_.clear();
  EXPECT_EQ(Replay_GetMomentBestTeam(17), team_) << "cached";
  Replay_InvalidateMomentSubjects();
  EXPECT_EQ(Replay_GetMomentBestTeam(17), nullptr);
  EXPECT_EQ(Replay_GetMomentScore(17, 18), -1.0f);
  Player_SetMatchTeams(&kept);
  Replay_InvalidateMomentSubjects();
}

// Row 21 (one player, three clips with one of kind 9): two home players
// with three each tie, and the game's generator decides between them;
// a fourth clip makes its player the winner in every draw.
TEST_F(LeaderStory, TiedPlayersAreDrawnByTheGamesGeneratorAndAHigherCountAlwaysWins) {
  const GAMEPLAY_MATCH_TEAMS kept = Player_GetMatchTeams();
  GAMEPLAY_MATCH_TEAMS teams = kept;
  teams.home_team = [] { return team_; };
  teams.away_team = []() -> TEAMDATA* { return nullptr; };
  Player_SetMatchTeams(&teams);
  clips_.clear();
  for (int32_t i = 0; i < 3; ++i) clips_.push_back(Clip(9, 10.0f * i, 1.0f, 1));
  for (int32_t i = 0; i < 3; ++i) clips_.push_back(Clip(9, 50.0f + i, 1.0f, 2));
  int32_t first = 0, second = 0;
  for (uint32_t seed = 1; seed <= 32; ++seed) {
    // Ties use the game's generator, a different one from the generator that rates clips. Seeding
    // the other one would not vary this draw, and without clearing the cache the first winner
    // would be returned for all 32 seeds.
    Util_GetGameRandomGenerator().Seed(seed);
    Replay_InvalidateMomentSubjects();
    ASSERT_EQ(Replay_FindMomentSubjects(21), 1);
    const PLAYERDATA* p = Replay_GetMomentBestPlayer(21);
    first += p == Row(1), second += p == Row(2);
  }
  // The sum shows that no third player ever wins, and the two checks after it that each of the
  // tied players wins at least once.
  EXPECT_EQ(first + second, 32);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  clips_.push_back(Clip(10, 90.0f, 1.0f, 2));
  for (uint32_t seed = 1; seed <= 32; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Replay_InvalidateMomentSubjects();
    ASSERT_EQ(Replay_FindMomentSubjects(21), 1);
    EXPECT_EQ(Replay_GetMomentBestPlayer(21), Row(2)) << seed;
  }
  Player_SetMatchTeams(&kept);
  Replay_InvalidateMomentSubjects();
}

TEST_F(LeaderStory, WithNoFactTheLeadersRecapOfRow17AndWithBenchFactsAnEvenDrawBetweenRow35AndTheBenchScorer) {
  EXPECT_EQ(std::get<0>(Build()), 5);
  EXPECT_EQ(std::get<1>(Build()), 2) << "row 17: the team's two clips tagged 3";
  // Starters 10 points spread thin, the bench 16 of 26 with a rebound: a
  // bench production and a bench scorer, no go-to scorer.
  Baskets(0, 2), Baskets(1, 2), Baskets(2, 1), Baskets(5, 4), Baskets(7, 4);
  for (int32_t k = 0; k < 3; ++k) Rules_RecordDefensiveRebound(Player(1));
  Rules_RecordDefensiveRebound(Player(8));
  ASSERT_EQ(Presentation_TestTeamStory(2), 1);
  ASSERT_EQ(Presentation_TestTeamStory(3), 1);
  ASSERT_EQ(Presentation_TestTeamStory(4), 0);
  int32_t row35 = 0, scorer = 0;
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    Util_GetRandomGenerator().Seed(seed);
    const auto first = Build();
    // The same seed must give the same global, count and first clip, so the story may depend on
    // nothing random except this generator.
    Util_GetRandomGenerator().Seed(seed);
    EXPECT_EQ(Build(), first) << "seed " << seed << " draws one result";
    const auto [global, count, clip] = first;
    if (global == 2) {
      ++row35;
      EXPECT_EQ(count, 3);
      EXPECT_EQ(Replay_GetHighlightMoment(), 35);
    } else {
      ASSERT_EQ(global, 3) << seed;
      ++scorer;
      EXPECT_EQ(count, 3);
      EXPECT_EQ(Replay_GetClipPlayer(clip), Row(5));
    }
  }
  std::printf("[ story ] row 35 %d, the bench scorer %d of 64\n", row35, scorer);
  // An even draw would give about 32 of 64 to each side. The bound of more than 16 leaves wide
  // room for chance and still fails if one side is clearly favoured.
  EXPECT_GT(row35, 16);
  EXPECT_GT(scorer, 16);
}

}  // namespace highlight_packages_test

// ---- in and out points over a short history ----

namespace highlight_packages_test {

class InOutPoints : public Packages {
 protected:
  void SetUp() override {
    Packages::SetUp();
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
    // Stamps are read against the live recording's window when there is
    // one: an earlier test's recorder would move every point.
    Replay_ClearRecorder();
  }
  void TearDown() override {
    Presentation_SetPackageReelHooks(nullptr);
    Replay_ResetHistory();
    Packages::TearDown();
  }
  // Appends an event with no payload at elapsed time t.
  const DIRECTOR_EVENT* At(float t, int32_t id) {
    // The clock moves on by the difference from the current time, so events have to be added in
    // rising order of time.
    Replay_AdvanceHistoryClocks(1, t - Replay_GetElapsedTime());
    DIRECTOR_EVENT e{};
    e.id = id;
    Replay_AppendDirectorEvent(&e);
    // Returns the event kept in the history, not the local one, which is gone once the function
    // returns. The clips need a pointer that stays valid.
    return Replay_GetNewestEvent();
  }
};

TEST_F(InOutPoints, EachKindStartsAndEndsAtItsEventsAndMomentItemsAtTheirMoments) {
  const DIRECTOR_EVENT* steal = At(10.0f, DIRECTOR_EVENT_STEAL);
  const DIRECTOR_EVENT* made = At(12.0f, DIRECTOR_EVENT_MADE_SHOT);
  const DIRECTOR_EVENT* foul = At(20.0f, DIRECTOR_EVENT_FOUL);
  const DIRECTOR_EVENT* ft1 = At(22.0f, DIRECTOR_EVENT_FT1);
  const DIRECTOR_EVENT* block = At(30.0f, DIRECTOR_EVENT_BLOCK);
  ASSERT_TRUE(steal && made && foul && ft1 && block);
  struct CASE {
    int32_t kind;
    const DIRECTOR_EVENT* event;
    float in_low, in_high, out_low, out_high;
  };
  const float E = Replay_GetDefaultClipEnd();
  // The ranges follow from the event times. The basket at 12 begins 0.5 to 1.5 s before the steal
  // at 10, and the foul at 20 runs until 0.5 to 1.5 s after the free throw at 22. The block at 30
  // has a wider window under kind 17 than under kind 22.
  const CASE cases[] = {
      {7, made, 8.5f, 9.5f, 12.5f, 13.0f},     // from the steal less than 5 s before
      {4, foul, 18.5f, 19.5f, 22.5f, 23.5f},   // to the first free throw
      {4, ft1, 20.5f, 21.5f, E, E},    // no throw after it: the default end
      {17, block, 26.5f, 27.5f, 32.0f, 33.0f},
      {22, block, 28.5f, 29.0f, 31.5f, 32.0f},
      {7, nullptr, E, E, E, E},  // no event
  };
  Attach();
  for (const CASE& c : cases) {
    REPLAY_CAPTURE_PLAY clip = Clip(c.kind, 0.0f, 1.0f, 0);
    clip.event = c.event;
    for (int32_t k = 0; k < 4; ++k) {
      const float in = Presentation_GetClipInPoint(&clip), out = Presentation_GetClipOutPoint(&clip);
      // The lower bound is strict, so a case with equal bounds would fail on the exact value it
      // expects. The small allowance is for those cases only, where the in point is the default
      // end itself.
      EXPECT_GT(in, c.in_low - (c.in_low == c.in_high ? 1e-3f : 0.0f)) << c.kind;
      EXPECT_LE(in, c.in_high) << c.kind;
      EXPECT_GE(out, c.out_low) << c.kind;
      EXPECT_LE(out, c.out_high) << c.kind;
    }
  }
  // Moment items: a long moment starts half a second or more in and ends
  // 2 to 2.5 s after it; a short one plays whole; a kind-queued item ends
  // within 2 s of the moment's start.
  Possession({Moment(1, 3, 50, 40.0f, 45.0f, 0), Moment(1, 4, 50, 50.0f, 51.0f, 1)});
  Attach();
  ASSERT_EQ(Presentation_QueueBestMomentOfKind(0, nullptr, nullptr, 3, 0), 1);
  ASSERT_EQ(Presentation_QueueBestMomentOfKind(0, nullptr, nullptr, 4, 0), 1);
  // The in point is kept and handed to the out point, which measures its length from it. Asking
  // for the in point again could give another value within the range and make the difference
  // meaningless.
  const float in0 = Presentation_GetPackageItemInPoint(0), out0 = Presentation_GetPackageItemOutPoint(0, in0);
  EXPECT_GE(in0, 40.5f);
  EXPECT_LT(in0, 41.0f);
  EXPECT_GE(out0 - in0, 2.0f);
  EXPECT_LT(out0 - in0, 2.5f);
  EXPECT_EQ(Presentation_GetPackageItemInPoint(1), 50.0f);
  EXPECT_EQ(Presentation_GetPackageItemOutPoint(1, 50.0f), 51.0f);
  // Giving the item a kind changes the rule for its end. The moment starts at 40, so the end now
  // lies from 41.5 up to 42, where before it lay 2 to 2.5 s after the in point.
  Replay_SetQueueKind(0, 7);
  const float kinded = Presentation_GetPackageItemOutPoint(0, in0);
  EXPECT_GE(kinded, 41.5f);
  EXPECT_LT(kinded, 42.0f);
  // The re-tease's hook answers first while it answers.
  PACKAGE_REEL_HOOKS hooks;
  // Returning 1 says that the hook has answered, and its value replaces the moment's own start of
  // 50. The slot is added to 77, so the 78 expected for item 1 also proves that the right slot was
  // passed.
  hooks.Presentation_GetReteaseInPoint = [](const REPLAY_CAPTURE*, int32_t slot, float* out) {
    *out = 77.0f + static_cast<float>(slot);
    return 1;
  };
  Presentation_SetPackageReelHooks(&hooks);
  EXPECT_EQ(Presentation_GetPackageItemInPoint(1), 78.0f);
}

}  // namespace highlight_packages_test
