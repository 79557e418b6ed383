// The broadcast's segments in a short default game, in a child run of
// `kzmatch --flow` and in the program's own game in-process: the pregame
// before the tip-off, a quarter break after periods 1 and 3, halftime after
// period 2 (its show and studio show), the end of the game after the last;
// play waits for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "presentation/flow/retease_services.h"
#include "gameplay/courteval/offence/dunk_test.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "engine/math/random.h"
#include "league/roster/roster_lookup.h"
#include "presentation/flow/flow_state.h"
#include "presentation/flow/pregame_states.h"
#include "presentation/teaser/teaser.h"
#include "presentation/teaser/teaser_moments.h"
#include "presentation/teaser/teaser_anims.h"
#include "presentation/teaser/teaser_shots.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "engine/input/actor_controller.h"
#include "render/scene/scene_instance.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/court/player_queries.h"
#include "shell/match/match_records.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace flow_game_test {

struct FLOW_LINE {
  int32_t entered;
  int32_t id;
  int32_t code;
  int32_t game_state;
  int32_t period;
  int64_t frame = 0;  // in-process only: the match frame it happened in
};

// The root's segments: each start of the root (id 0) with the first state
// entered below it, and the game state in which the root was left.
struct SEGMENT {
  int32_t id;
  int32_t period;
  int32_t entered_state;
  int32_t left_state;
};

std::vector<SEGMENT> Segments(const std::vector<FLOW_LINE>& lines) {
  std::vector<SEGMENT> out;
  int32_t depth = 0;
  for (const FLOW_LINE& l : lines) {
    if (l.entered) {
      if (depth == 0) out.push_back({-1, l.period, l.game_state, -1});
      else if (depth == 1 && out.back().id < 0) out.back().id = l.id;
      ++depth;
    } else if (--depth == 0) {
      out.back().left_state = l.game_state;
    }
  }
  return out;
}

// The states entered inside segment k, in order (the root not counted).
std::vector<int32_t> SegmentStates(const std::vector<FLOW_LINE>& lines, size_t k) {
  std::vector<int32_t> ids;
  int32_t depth = 0;
  size_t segment = 0;
  bool any = false;
  for (const FLOW_LINE& l : lines) {
    if (l.entered) {
      if (depth == 0) {
        if (any) ++segment;
        any = true;
      } else if (segment == k) {
        ids.push_back(l.id);
      }
      ++depth;
    } else {
      --depth;
    }
  }
  return ids;
}

// The order a short default game shows: the pregame, the two quarter
// breaks around halftime, a break before each overtime a tie brings, and
// the end of the game.
void ExpectDefaultOrder(const std::vector<FLOW_LINE>& lines) {
  const std::vector<SEGMENT> s = Segments(lines);
  ASSERT_GE(s.size(), 5u);
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    const int32_t id = i == 0 ? 33 : i == 2 ? 8 : i + 1 == n ? 24 : 14;
    EXPECT_EQ(s[i].id, id) << i;
    EXPECT_EQ(s[i].period, static_cast<int32_t>(i) + 1) << i;
  }
  // The pregame plays in the opening (game state 2) the teaser's start
  // moved the game to, before the tip-off; each break is left while the
  // game still waits in state 12.
  EXPECT_EQ(s[0].entered_state, GAME_STATE_OPENING);
  EXPECT_EQ(s[0].left_state, GAME_STATE_OPENING);
  for (size_t i = 1; i < n; ++i) {
    EXPECT_EQ(s[i].entered_state, 12) << i;
    EXPECT_EQ(s[i].left_state, 12) << i;
  }
  // Inside the quarter breaks: the quarter end, its package (the leaders,
  // then a replay or the breakboard, or either alone), a commercial only
  // with a promo (none in an exhibition), the return with its substitution
  // panel, the fourth period's package when one was built, and the quarter
  // start. The end of the game: the celebration and the player of the game.
  for (const size_t i : {size_t{1}, size_t{3}}) {
    std::vector<int32_t> ids = SegmentStates(lines, i);
    SCOPED_TRACE(::testing::PrintToString(ids));
    ASSERT_GE(ids.size(), 6u);
    EXPECT_EQ(ids[0], 14);
    EXPECT_EQ(ids[1], 16);
    size_t k = 2;
    if (ids[k] == 21) ++k;
    ASSERT_TRUE(ids[k] == 22 || ids[k] == 23) << k;
    ++k;
    const std::vector<int32_t> rest(ids.begin() + static_cast<std::ptrdiff_t>(k), ids.end());
    const std::vector<int32_t> plain = {18, 19, 20}, spark = {18, 19, 15, 20};
    EXPECT_TRUE(rest == plain || (i == 3 && rest == spark));
  }
  EXPECT_EQ(SegmentStates(lines, n - 1), (std::vector<int32_t>{24, 26, 30}));
}

// Halftime (segment 2): the show (8) with the quarter end (16) and its
// package, then, once "StudioShow.iff" has loaded, the studio show (1) with
// its team stats (2) first; no schedule, so no around the league; then the
// quarter return (18) with halftime's return (8) and the quarter start
// (20) last.
void ExpectHalftimeShow(const std::vector<FLOW_LINE>& lines) {
  const std::vector<int32_t> ids = SegmentStates(lines, 2);
  SCOPED_TRACE(::testing::PrintToString(ids));
  ASSERT_GE(ids.size(), 8u);
  EXPECT_EQ(ids[0], 8);
  EXPECT_EQ(ids[1], 8);
  EXPECT_EQ(ids[2], 16);
  const auto at = [&](int32_t id, size_t from) {
    for (size_t i = from; i < ids.size(); ++i)
      if (ids[i] == id) return i;
    return ids.size();
  };
  const size_t studio = at(1, 3);
  ASSERT_LT(studio, ids.size());
  EXPECT_EQ(ids[studio + 1], 2);
  EXPECT_EQ(at(5, 0), ids.size()) << "no league games without a schedule";
  const size_t ret = at(18, studio);
  ASSERT_LT(ret, ids.size());
  EXPECT_EQ(ids[ret + 1], 8);
  EXPECT_EQ(ids.back(), 20);
}

// The pregame's states in edge order below the pregame (33): the hype (35),
// the starting lineups (36) with one view (38..41) below them, the huddle
// (34); each left with a code, then the pregame and the root; the tip comes
// after the huddle's exit (`tip_at`: the lines read before the first tip).
void ExpectPregame(const std::vector<FLOW_LINE>& lines, size_t tip_at) {
  ASSERT_GE(lines.size(), 12u);
  const int32_t view = lines[5].id;
  EXPECT_TRUE(view >= 38 && view <= 41) << view;
  const struct {
    int32_t entered, id;
  } want[12] = {{1, 0},    {1, 33},   {1, 35}, {0, 35},  {1, 36}, {1, view},
                {0, view}, {0, 36},   {1, 34}, {0, 34},  {0, 33}, {0, 0}};
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(lines[i].entered, want[i].entered) << i;
    EXPECT_EQ(lines[i].id, want[i].id) << i;
    if (!lines[i].entered) EXPECT_TRUE(lines[i].code >= 0 && lines[i].code <= 4) << i;
  }
  EXPECT_EQ(tip_at, 12u);
}

TEST(KZMATCH_TOOL, FlowPrintsEachStateAndAShortGameShowsItsSegmentsInOrder) {
  kzmatch_child::CHILD child;
  child.Start({"--period-minutes", "1", "--seed", "3", "--quiet", "--flow"}, {{"SDL_VIDEODRIVER", "dummy"}});
  ASSERT_EQ(child.Wait(), 0) << child.Output() << child.Errors();
  std::istringstream out(child.Output());
  std::vector<FLOW_LINE> lines;
  std::string line;
  bool box_score_after = false;
  size_t tip_at = 0;
  // The teaser's lines and how many flow lines came before each.
  std::vector<std::pair<std::string, size_t>> teaser;
  while (std::getline(out, line)) {
    FLOW_LINE l{};
    if (line.rfind("teaser: ", 0) == 0) {
      teaser.emplace_back(line, lines.size());
      continue;
    }
    if (line.rfind("flow: tip", 0) == 0) {
      if (!tip_at) tip_at = lines.size();
      continue;
    }
    if (std::sscanf(line.c_str(), "flow: enter %d, game state %d, period %d", &l.id, &l.game_state, &l.period) == 3) {
      l.entered = 1;
      l.code = -1;
    } else if (std::sscanf(line.c_str(), "flow: leave %d exit %d, game state %d, period %d", &l.id, &l.code,
                           &l.game_state, &l.period) != 4) {
      box_score_after = box_score_after || line.rfind("Final: ", 0) == 0;
      continue;
    }
    EXPECT_FALSE(box_score_after) << line;
    lines.push_back(l);
  }
  EXPECT_TRUE(box_score_after);
  ExpectDefaultOrder(lines);
  ExpectHalftimeShow(lines);
  ExpectPregame(lines, tip_at);
  // The first teaser of the run is scripted: the default scripts' opening
  // slot filled by the arena's movie (kind 3), then this seed's script's
  // dunk (kind 8) and jumper (kind 7), each with its start (305) and end
  // (306), then the game start (113), all before the pregame's first state.
  ASSERT_EQ(teaser.size(), 7u) << child.Output();
  EXPECT_EQ(teaser[0].first, "teaser: moment 0 start 305, kind 3");
  EXPECT_EQ(teaser[1].first, "teaser: moment 0 end 306");
  EXPECT_EQ(teaser[2].first, "teaser: moment 1 start 305, kind 8");
  EXPECT_EQ(teaser[3].first, "teaser: moment 1 end 306");
  EXPECT_EQ(teaser[4].first, "teaser: moment 2 start 305, kind 7");
  EXPECT_EQ(teaser[5].first, "teaser: moment 2 end 306");
  EXPECT_EQ(teaser[6].first, "teaser: game start 113");
  for (const auto& [text, before] : teaser) EXPECT_EQ(before, 0u) << text;
  // Every state left says why, with a code 0..4.
  for (const FLOW_LINE& l : lines)
    if (!l.entered) EXPECT_TRUE(l.code >= 0 && l.code <= 4) << l.id;
  child.Remove();
}

class FLOW_GAME : public program_game::PROGRAM_GAME {};

struct WATCH {
  std::vector<FLOW_LINE> lines;
  // Per period: the first frame of live play, and the frame its segment
  // (the one that precedes it) ended.
  int64_t frame = 0;
  int64_t first_live[8] = {};
  int64_t segment_end[8] = {};
  int64_t first_tip = -1;
  int64_t pregame_end = -1;
  // The teaser script's music.
  std::u16string teaser_music;
};
WATCH* watch = nullptr;

void Note(const FLOW_STATE* state, int32_t entered, int32_t code) {
  const int32_t period = Rules_GetState()->period;
  watch->lines.push_back({entered, state->id, code, GameType_GetCurrentStateId(), period, watch->frame});
  if (!entered && state->id == 0 && period >= 1 && period < 8) {
    watch->segment_end[period] = watch->frame;
    if (period == 1) watch->pregame_end = watch->frame;
  }
}

// The teaser's moments and its hand-over, with the flow lines seen before.
std::vector<std::pair<int32_t, size_t>>* teaser_seen = nullptr;
// At each begin, the moment's kind and the kinds the shot, animation and
// dunk tests of gameplay read.
std::vector<std::vector<int32_t>>* kinds_seen = nullptr;
void NoteTeaser(int32_t what, int32_t, const TEASER_MOMENT* moment) {
  if (teaser_seen && watch) teaser_seen->emplace_back(what, watch->lines.size());
  if (kinds_seen && what == 1 && moment)
    kinds_seen->push_back({moment->kind, Anim_GetShotServices().Presentation_GetTeaserMode(),
                           Anim_GetActorQueryServices().Presentation_GetTeaserMomentType(),
                           CourtEval_GetDunkSeams().Presentation_GetTeaserMomentKind()});
}

TEST_F(FLOW_GAME, TheProgramsGameWaitsForEachSegmentInOrder) {
  WATCH w;
  watch = &w;
  Flow_SetTraceHook(&Note);
  std::vector<std::pair<int32_t, size_t>> seen;
  teaser_seen = &seen;
  std::vector<std::vector<int32_t>> kinds;
  kinds_seen = &kinds;
  TEASER_SERVICES teaser = Presentation_GetTeaserServices();
  teaser.trace = &NoteTeaser;
  Presentation_SetTeaserServices(&teaser);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.context = &w;
  options.frame = [](int64_t frame, void* context) {
    WATCH& w = *static_cast<WATCH*>(context);
    w.frame = frame + 1;
    const int32_t state = GameType_GetCurrentStateId();
    const int32_t period = Rules_GetState()->period;
    if (state == 7 && w.first_tip < 0) w.first_tip = frame;
    if (w.teaser_music.empty() && Presentation_GetTeaserScriptName()) w.teaser_music = Presentation_GetTeaserScriptName();
    if (state == 10 && period >= 1 && period < 8 && !w.first_live[period]) w.first_live[period] = frame;
  };
  KZMATCH_RESULT result;
  const int32_t ended = KzMatch_PlayGame(options, &result);
  Flow_SetTraceHook(nullptr);
  teaser.trace = nullptr;
  Presentation_SetTeaserServices(&teaser);
  teaser_seen = nullptr;
  kinds_seen = nullptr;
  watch = nullptr;
  ASSERT_EQ(ended, 1) << result.reason;
  ExpectDefaultOrder(w.lines);
  // Gameplay's tests read the playing moment's kind (the opening's, then
  // the dunk's, the jumper's), and 0 once it is over.
  ASSERT_EQ(kinds.size(), 3u);
  for (const std::vector<int32_t>& k : kinds) EXPECT_EQ(k, (std::vector<int32_t>(4, k[0])));
  EXPECT_NE(kinds[0][0], 0);
  EXPECT_EQ(kinds[1][0], TEASER_KIND_DUNK_ANIMATION);
  EXPECT_EQ(kinds[2][0], TEASER_KIND_JUMPER_ANIMATION);
  EXPECT_EQ(CourtEval_GetDunkSeams().Presentation_GetTeaserMomentKind(), 0);
  // The re-tease compares the teaser script's music name, narrowed, with
  // its templates' music.
  ASSERT_FALSE(w.teaser_music.empty());
  const char* narrow = Presentation_GetReteaseServices().Presentation_GetTeaserScriptName();
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(std::u16string(narrow, narrow + std::strlen(narrow)), w.teaser_music);
  ExpectHalftimeShow(w.lines);
  // The teaser played first: its moments began and ended, then the game
  // start, before any state of the flow.
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, size_t>>{{1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {2, 0}}));
  // A later match of the run is no longer forced scripted: for two teams of
  // different divisions without other ties it is scripted about half the
  // time (the engine's generator, restored after).
  EXPECT_EQ(Presentation_GetPushedTeaserCount(), 1);
  const RANDOM_GENERATOR saved = Util_GetRandomGenerator();
  int32_t scripted = 0;
  for (int32_t i = 0; i < 200; ++i)
    scripted += Presentation_ChooseTeaserMode(RosterData_GetTeam(0), RosterData_GetTeam(5)) == TEASER_MODE_SCRIPTED;
  Util_GetRandomGenerator() = saved;
  EXPECT_GT(scripted, 50);
  EXPECT_LT(scripted, 150);
  // The end of the game's pending action ended the match, in the frame its
  // segment ended.
  EXPECT_EQ(result.ended_by_presentation, 1);
  const int32_t last_period = static_cast<int32_t>(Segments(w.lines).size());
  ASSERT_LT(last_period, 8);
  EXPECT_LE(result.frames - w.segment_end[last_period], 1);
  // The tip-off waits for the pregame; each period's play for its break.
  ASSERT_GE(w.pregame_end, 0);
  EXPECT_GT(w.first_tip, w.pregame_end);
  for (int32_t period = 2; period <= 4; ++period) {
    EXPECT_GT(w.segment_end[period], 0) << period;
    EXPECT_GT(w.first_live[period], w.segment_end[period]) << period;
  }
}

// The pregame as the user lets it run and as the user skips it: without a
// press each state leaves by its own times (the hype's countdown, the
// chosen lineup view's own end or timeout, the huddle's 90 s timeout);
// with the skip button pressed through the controller each leaves by the
// skip once its skip time has passed (3 s for the hype, 1 s for the
// others) and the tip-off comes much sooner. Each game stops as the
// pregame ends.
TEST_F(FLOW_GAME, ASkipPressEndsEachPregameStateAtItsSkipTime) {
  struct LEFT {
    int32_t id, code;
    float seconds;  // from its entry, within two frames
  };
  // Each view as it ends unskipped: the 3D team view waits for a lineup
  // overlay that never reports done; the 3D player view without featured
  // players gives each side 8 s; the two-team view has 8 s; the one-team
  // view shows each side its 8 s (the registry gives the second side a
  // record at once).
  const LEFT views[] = {{38, FLOW_EXIT_TIMEOUT, 90.0f},
                        {39, FLOW_EXIT_DECIDED, 16.0f + 2.0f / 60.0f},
                        {40, FLOW_EXIT_DECIDED, 16.0f + 2.0f / 60.0f},
                        {41, FLOW_EXIT_TIMEOUT, 8.0f}};
  for (const int32_t skip : {0, 1}) {
    SCOPED_TRACE(skip);
    WATCH w;
    watch = &w;
    Flow_SetTraceHook(&Note);
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.seed = 3;
    options.skip_segments = skip;
    options.context = &w;
    options.frame = [](int64_t frame, void* context) { static_cast<WATCH*>(context)->frame = frame + 1; };
    options.stop = [](void* context) { return static_cast<WATCH*>(context)->pregame_end >= 0 ? 1 : 0; };
    KZMATCH_RESULT result;
    KzMatch_PlayGame(options, &result);
    Flow_SetTraceHook(nullptr);
    watch = nullptr;
    ASSERT_EQ(result.stopped, 1) << result.reason;
    int32_t view = 0;
    for (const FLOW_LINE& l : w.lines)
      if (l.entered && l.id >= 38 && l.id <= 41) view = l.id;
    ASSERT_NE(view, 0);
    const LEFT waited[] = {{35, FLOW_EXIT_COUNTDOWN, 4.0f}, views[view - 38], {34, FLOW_EXIT_TIMEOUT, 90.0f}};
    const LEFT skipped[] = {{35, FLOW_EXIT_SKIP, 3.0f}, {view, FLOW_EXIT_SKIP, 1.0f}, {34, FLOW_EXIT_SKIP, 1.0f}};
    float total = 0.0f;
    for (const LEFT& want : skip ? skipped : waited) {
      SCOPED_TRACE(want.id);
      total += want.seconds;
      int64_t entered = -1, left = -1;
      int32_t code = -1;
      for (const FLOW_LINE& l : w.lines) {
        if (l.id != want.id) continue;
        if (l.entered) entered = l.frame;
        else if (entered >= 0 && left < 0) left = l.frame, code = l.code;
      }
      ASSERT_GE(entered, 0);
      ASSERT_GE(left, entered);
      EXPECT_EQ(code, want.code);
      EXPECT_NEAR(static_cast<float>(left - entered) / 60.0f, want.seconds, 2.5f / 60.0f);
    }
    // The first press also ends the teaser, which played before (its
    // opening, the dunk and the jumper, 9 s).
    if (skip) EXPECT_LT(w.pregame_end, 16 * 60) << "the pregame in frames";
    else EXPECT_GT(w.pregame_end, static_cast<int64_t>(total * 60.0f)) << "the pregame in frames";
  }
}

// The 3D player view forced by the rules in the program's game: each side's
// featured player (here the fourth starter of the side's in-match team,
// standing in for the match's own featured player) leads his five, the
// others keep their roster order; away first, then home.
struct FEATURED_WATCH {
  PREGAME_SERVICES kept{};
  int32_t set = 0;
  int32_t view_left = -1;  // its exit code once the view left
  const PLAYERDATA* featured[2] = {};
  const PLAYERDATA* starters[2][5] = {};
  std::vector<std::vector<const void*>> fives;
};
FEATURED_WATCH* featured_watch = nullptr;

void NoteView(const FLOW_STATE* state, int32_t entered, int32_t code) {
  if (state->id == 39 && !entered) featured_watch->view_left = code;
}

TEST_F(FLOW_GAME, AForcedPlayerViewShowsEachSidesFeaturedPlayerFirst) {
  FEATURED_WATCH w;
  featured_watch = &w;
  Flow_SetTraceHook(&NoteView);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.skip_segments = 0;
  options.context = &w;
  options.frame = [](int64_t, void* context) {
    FEATURED_WATCH& w = *static_cast<FEATURED_WATCH*>(context);
    if (w.set) return;
    w.set = 1;
    Presentation_SetLineupView(39);
    w.kept = Presentation_GetPregameServices();
    PREGAME_SERVICES s = w.kept;
    s.Main_GetFeaturedPlayer = [](int32_t side) -> const PLAYERDATA* {
      FEATURED_WATCH& w = *featured_watch;
      const TEAMDATA* team = side == 1 ? Main_GetAwayGameTeam() : Main_GetHomeGameTeam();
      const PLAYERDATA* five[5] = {};
      if (Presentation_GetLineupFive(team, nullptr, five) < 5) return nullptr;
      for (int32_t i = 0; i < 5; ++i) w.starters[side][i] = five[i];
      return w.featured[side] = five[3];
    };
    s.Overlay_StartLineup = [](int32_t kind, const void* const five[5]) {
      EXPECT_EQ(kind, 3);
      featured_watch->fives.emplace_back(five, five + 5);
    };
    s.Overlay_IsLineupDone = [] { return 1; };
    Presentation_SetPregameServices(&s);
  };
  options.stop = [](void* context) { return static_cast<FEATURED_WATCH*>(context)->view_left >= 0 ? 1 : 0; };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  Flow_SetTraceHook(nullptr);
  Presentation_SetPregameServices(&w.kept);
  featured_watch = nullptr;
  ASSERT_EQ(result.stopped, 1) << result.reason;
  EXPECT_EQ(w.view_left, FLOW_EXIT_DECIDED);
  ASSERT_EQ(w.fives.size(), 2u);
  for (int32_t k = 0; k < 2; ++k) {
    const int32_t side = k == 0 ? 1 : 0;
    SCOPED_TRACE(side);
    ASSERT_NE(w.featured[side], nullptr);
    const std::vector<const void*> want = {w.starters[side][3], w.starters[side][0], w.starters[side][1],
                                           w.starters[side][2], w.starters[side][4]};
    EXPECT_EQ(w.fives[k], want);
  }
}

// The script with the hallway huddle: the opening's movie, then the staged
// camera scene from its shipped scene set and animation package. Every
// moment of the sequence reports its packages loaded, its start and end
// come in order before the pregame; the scene casts the huddle (subject 1,
// his four on-court team-mates and five from the bench), who leave their
// places for the set and walk through the clip in the cast's state; at the
// hand-over every actor is back where and as it was when the teaser began.
struct ACTOR_SNAPSHOT {
  const GAME_ACTOR* actor;
  float position[4];
  uint32_t flags;
  uint32_t state;
};
struct TEASER_WATCH {
  std::vector<std::string> events;
  std::vector<int32_t> load_states;
  std::vector<ACTOR_SNAPSHOT> before;
  // The staged scene's cast: its actors at the scene's start, how many had
  // left their places for the set, walked on through the clip by its end
  // and still played their parts in the cast's state then.
  std::vector<ACTOR_SNAPSHOT> cast_at_start;
  int32_t displaced = 0, walked = 0, staged = 0;
  // Its camera path's clock at the start (the window's start) and end.
  float path_start = -1.0f, path_end = -1.0f, window_start = 0.0f;
  int32_t moved = 0, flags_left = 0, still_staged = 0, marked = 0, dropped = 0;
  int32_t tipped = 0;
};
TEASER_WATCH* teaser_watch = nullptr;

std::vector<ACTOR_SNAPSHOT> SnapshotActors() {
  std::vector<ACTOR_SNAPSHOT> out;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    ACTOR_SNAPSHOT s{a, {}, a->flags, a->anim_state && a->anim_state->desc ? a->anim_state->desc->id : 0u};
    Player_GetPosition(a, s.position);
    out.push_back(s);
  }
  return out;
}

void NoteStagedTeaser(int32_t what, int32_t index, const TEASER_MOMENT* moment) {
  TEASER_WATCH& w = *teaser_watch;
  const TEASER_STATE& st = Presentation_GetTeaserState();
  const auto cast_of = [](const TEASER_MOMENT* m) {
    std::vector<ACTOR_SNAPSHOT> out;
    if (!m || m->kind != TEASER_KIND_CAMERA_SCENE) return out;
    const CAMERA_SCENE* scene = static_cast<const CAMERA_SCENE*>(m);
    for (const ACTOR_SNAPSHOT& s : SnapshotActors())
      if (std::find(scene->cast, scene->cast + scene->cast_count, s.actor) != scene->cast + scene->cast_count)
        out.push_back(s);
    return out;
  };
  if (what == 1) {
    w.events.push_back("start " + std::to_string(index) + " kind " + std::to_string(moment ? moment->kind : -1));
    if (index == 0) {
      for (int32_t i = 0; i < st.count; ++i) w.load_states.push_back(st.sequence[i]->GetLoadState());
      w.before = SnapshotActors();
    }
    w.cast_at_start = cast_of(moment);
    if (moment && moment->kind == TEASER_KIND_CAMERA_SCENE) {
      const CAMERA_SCENE* scene = static_cast<const CAMERA_SCENE*>(moment);
      w.window_start = scene->window_start;
      if (scene->path) w.path_start = scene->path->time;
    }
    for (const ACTOR_SNAPSHOT& c : w.cast_at_start)
      for (const ACTOR_SNAPSHOT& b : w.before)
        if (b.actor == c.actor) w.displaced += std::hypot(c.position[0] - b.position[0], c.position[2] - b.position[2]) > 1.0f;
    return;
  }
  if (what == 0) {
    w.events.push_back("end " + std::to_string(index));
    if (moment && moment->kind == TEASER_KIND_CAMERA_SCENE && static_cast<const CAMERA_SCENE*>(moment)->path)
      w.path_end = static_cast<const CAMERA_SCENE*>(moment)->path->time;
    for (const ACTOR_SNAPSHOT& e : cast_of(moment))
      for (const ACTOR_SNAPSHOT& c : w.cast_at_start)
        if (c.actor == e.actor) {
          w.walked += std::hypot(e.position[0] - c.position[0], e.position[2] - c.position[2]) > 10.0f;
          w.staged += (e.state >> 24) == 0x51u;
        }
    return;
  }
  w.events.push_back("game start");
  for (int32_t i = 0; i < st.count; ++i) w.dropped += Presentation_IsTeaserMomentDropped(st.sequence[i]);
  const std::vector<ACTOR_SNAPSHOT> after = SnapshotActors();
  EXPECT_EQ(after.size(), w.before.size());
  for (size_t i = 0; i < after.size() && i < w.before.size(); ++i) {
    const ACTOR_SNAPSHOT &a = after[i], &b = w.before[i];
    if (a.actor != b.actor) continue;
    // Where on the court: the height is the pose's, which the world's
    // animation step settles whoever it was.
    w.moved += std::hypot(a.position[0] - b.position[0], a.position[2] - b.position[2]) > 0.01f;
    w.flags_left += ((a.flags ^ b.flags) & TEASER_ACTOR_FLAGS_OUT) != 0;
    w.still_staged += (a.state >> 24) == 0x51u || (a.state >> 24) == 0x55u;
    w.marked += Presentation_GetTeaserMark(const_cast<GAME_ACTOR*>(a.actor)) != 0;
  }
}

TEST_F(FLOW_GAME, AScriptWithAStagedCameraSceneLoadsPlaysAndHandsTheActorsBack) {
  TEASER_WATCH w;
  teaser_watch = &w;
  TEASER_SERVICES teaser = Presentation_GetTeaserServices();
  teaser.trace = &NoteStagedTeaser;
  Presentation_SetTeaserServices(&teaser);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 2;  // draws the opening with the hallway huddle
  options.context = &w;
  options.frame = [](int64_t, void* context) {
    if (GameType_GetCurrentStateId() == 7) static_cast<TEASER_WATCH*>(context)->tipped = 1;
  };
  options.stop = [](void* context) { return static_cast<TEASER_WATCH*>(context)->tipped; };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  teaser.trace = nullptr;
  Presentation_SetTeaserServices(&teaser);
  teaser_watch = nullptr;
  ASSERT_EQ(w.tipped, 1) << result.reason;
  EXPECT_EQ(w.events, (std::vector<std::string>{"start 0 kind 3", "end 0", "start 1 kind 0", "end 1", "game start"}));
  EXPECT_EQ(w.load_states, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(w.dropped, 0);
  EXPECT_FALSE(w.before.empty());
  const int32_t cast = static_cast<int32_t>(w.cast_at_start.size());
  EXPECT_EQ(cast, 10);
  EXPECT_EQ(w.displaced, cast) << "the lead on the set's mark, the others on their places in the clip";
  EXPECT_EQ(w.walked, cast);
  EXPECT_EQ(w.staged, cast);
  EXPECT_EQ(w.path_start, w.window_start) << "the set's camera path starts at the window";
  EXPECT_GT(w.path_end, w.path_start + 1.0f);
  EXPECT_EQ(w.moved, 0);
  EXPECT_EQ(w.flags_left, 0);
  EXPECT_EQ(w.still_staged, 0);
  EXPECT_EQ(w.marked, 0);
}

// Seed 3 draws the opening with the featured player's dunk and jumper: the
// teaser runs in the opening state (2); at the dunk's start he holds the
// ball on the dunk's approach point with the computer's input held off and
// plays his dunk from its take-off; the ball goes up from his hands while
// the moment runs and the basket counts for nothing. At the jumper's start
// he plays his jump shot on his spot, on through the moment, with a
// defender in the teaser's own state facing him. The moments load and end
// before the game starts, and at the hand-over everyone stands as before.
struct DUNK_WATCH {
  TEASER_WATCH teaser;
  int32_t played = 0, holds = 0, held_off = 0, near_rim = 0;
  int32_t opening_state = 0, dunk_clip = 0, released = 0, score_at_tip = -1;
  GAME_ACTOR* dunker = nullptr;
  // The jumper: his clip at the start, how far it has played since, and
  // the defender's state then.
  GAME_ACTOR* shooter = nullptr;
  const ANIM_CLIP* jump_clip = nullptr;
  float jump_start = 0.0f, jump_played = 0.0f;
  int32_t jumper_played = 0, defender_staged = 0;
};
DUNK_WATCH* dunk_watch = nullptr;
void NoteJumperStart(DUNK_WATCH& d, const JUMPER_ANIMATION* jumper) {
  d.jumper_played = jumper->played;
  d.shooter = jumper->actor_count > 0 ? jumper->actors[0] : nullptr;
  const ANIM_LAYER* l = d.shooter && d.shooter->anim_player ? d.shooter->anim_player->layer_a : nullptr;
  d.jump_clip = l ? l->clip : nullptr;
  d.jump_start = l ? l->time : 0.0f;
  const GAME_ACTOR* guard = jumper->actor_count > 1 ? jumper->actors[1] : nullptr;
  d.defender_staged = guard && guard->anim_state && guard->anim_state->desc == &TEASER_SINGLE_ANIM_STATE;
}

void NoteDunkTeaser(int32_t what, int32_t index, const TEASER_MOMENT* moment) {
  NoteStagedTeaser(what, index, moment);
  DUNK_WATCH& d = *dunk_watch;
  if (what == 1 && moment && moment->kind == TEASER_KIND_JUMPER_ANIMATION)
    NoteJumperStart(d, static_cast<const JUMPER_ANIMATION*>(moment));
  if (what != 1 || !moment || moment->kind != TEASER_KIND_DUNK_ANIMATION) return;
  const DUNK_ANIMATION* dunk = static_cast<const DUNK_ANIMATION*>(moment);
  d.played = dunk->played && dunk->dunk && Presentation_GetTeaserDunk() == dunk->dunk;
  GAME_ACTOR* a = dunk->actor_count > 0 ? dunk->actors[0] : nullptr;
  if (!a) return;
  d.dunker = a;
  d.opening_state = GameType_GetCurrentStateId() == GAME_STATE_OPENING;
  // The shot state's choice has started a dunk clip at its take-off.
  const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
  const ANIM_EVENT* e40 = l && l->clip ? Anim_FindEvent(l->clip, TEASER_DUNK_TAKE_OFF_EVENT) : nullptr;
  d.dunk_clip = a->anim_state && a->anim_state->desc && (a->anim_state->desc->id >> 24) == 0x27u && e40 &&
                l->time == e40->time;
  d.holds = Ball_GetCurrentBall() && Ball_GetCurrentBall()->holder == a;
  d.held_off = a->controller && (a->controller->assist_flags & 0x4000u) != 0;
  float at[4];
  Player_GetPosition(a, at);
  // The attacked rim is read before the ball goes to him, which may hand
  // his team the offence: within the dunk rows' 12 ft of either rim.
  d.near_rim = std::min(std::hypot(at[0], at[2] - TEASER_BASKET_Z), std::hypot(at[0], at[2] + TEASER_BASKET_Z)) <
               12.0f * 30.48f;
}

TEST_F(FLOW_GAME, AScriptWithTheFeaturedPlayersDunkAndJumperPlaysThemAndHandsTheActorsBack) {
  DUNK_WATCH d;
  dunk_watch = &d;
  teaser_watch = &d.teaser;
  TEASER_SERVICES teaser = Presentation_GetTeaserServices();
  teaser.trace = &NoteDunkTeaser;
  Presentation_SetTeaserServices(&teaser);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;  // draws the opening with the dunk and the jumper
  options.context = &d;
  options.frame = [](int64_t, void* context) {
    DUNK_WATCH& dw = *static_cast<DUNK_WATCH*>(context);
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const TEASER_MOMENT* m = Presentation_IsTeaserActive() ? Presentation_GetCurrentTeaserMoment() : nullptr;
    if (ball && ball->state == 3 && ball->shooter == dw.dunker && dw.dunker && m &&
        m->kind == TEASER_KIND_DUNK_ANIMATION)
      dw.released = 1;
    const ANIM_LAYER* l = dw.shooter && dw.shooter->anim_player ? dw.shooter->anim_player->layer_a : nullptr;
    if (m && m->kind == TEASER_KIND_JUMPER_ANIMATION && l && dw.jump_clip && l->clip == dw.jump_clip)
      dw.jump_played = std::max(dw.jump_played, l->time - dw.jump_start);
    if (GameType_GetCurrentStateId() == 7 && !dw.teaser.tipped) {
      dw.teaser.tipped = 1;
      dw.score_at_tip = Rules_GetTeamOneScore() + Rules_GetTeamTwoScore();
    }
  };
  options.stop = [](void* context) { return static_cast<DUNK_WATCH*>(context)->teaser.tipped; };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  teaser.trace = nullptr;
  Presentation_SetTeaserServices(&teaser);
  teaser_watch = nullptr;
  dunk_watch = nullptr;
  const TEASER_WATCH& w = d.teaser;
  ASSERT_EQ(w.tipped, 1) << result.reason;
  EXPECT_EQ(w.events, (std::vector<std::string>{"start 0 kind 3", "end 0", "start 1 kind 8", "end 1", "start 2 kind 7",
                                                "end 2", "game start"}));
  EXPECT_EQ(w.load_states, (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(w.dropped, 0);
  EXPECT_EQ(d.played, 1);
  EXPECT_EQ(d.opening_state, 1);
  EXPECT_EQ(d.dunk_clip, 1);
  EXPECT_EQ(d.holds, 1);
  EXPECT_EQ(d.held_off, 1);
  EXPECT_EQ(d.near_rim, 1);
  EXPECT_EQ(d.released, 1) << "the dunk lets the ball go while its moment runs";
  EXPECT_EQ(d.score_at_tip, 0);
  EXPECT_EQ(d.jumper_played, 1);
  EXPECT_NE(d.jump_clip, nullptr);
  EXPECT_GT(d.jump_played, 1.0f) << "his jump shot plays on through the moment";
  EXPECT_EQ(d.defender_staged, 1);
  EXPECT_FALSE(w.before.empty());
  EXPECT_EQ(w.moved, 0);
  EXPECT_EQ(w.flags_left, 0);
  EXPECT_EQ(w.still_staged, 0);
  EXPECT_EQ(w.marked, 0);
}

// A later game of the run draws its teaser by the choice rule, and one of
// them the single mode: one moment, here a hype set from the shipped hype
// clips. It reports its clips loaded, plays its actors in the teaser's
// animation state, starts and ends before the pregame, and at the
// hand-over every actor is as it was when the teaser began.
struct SINGLE_WATCH {
  TEASER_WATCH teaser;
  int32_t snapped = 0, in_hype_state = 0, mode = -1, kind = -1;
};
SINGLE_WATCH* single_watch = nullptr;
void (*clear_photo_flags)() = nullptr;

// The hype's start clears the photo slots just before it places and plays
// anyone: the actors as they stood then, less the teaser's flags its start
// has just given every actor that had none.
void SnapshotAtHypeStart() {
  if (single_watch && !single_watch->snapped) {
    single_watch->snapped = 1;
    single_watch->teaser.before = SnapshotActors();
    for (ACTOR_SNAPSHOT& a : single_watch->teaser.before)
      if ((a.flags & TEASER_ACTOR_FLAGS_OUT) == TEASER_ACTOR_FLAGS_OUT) a.flags &= ~TEASER_ACTOR_FLAGS_OUT;
  }
  if (clear_photo_flags) clear_photo_flags();
}

void NoteSingleTeaser(int32_t what, int32_t index, const TEASER_MOMENT* moment) {
  SINGLE_WATCH& s = *single_watch;
  const std::vector<ACTOR_SNAPSHOT> before = s.teaser.before;
  NoteStagedTeaser(what, index, moment);
  if (what != 1 || index != 0) return;
  // A hype's own snapshot stands for the one taken at its start.
  if (s.snapped) s.teaser.before = before;
  s.mode = Presentation_GetTeaserState().mode;
  s.kind = moment ? moment->kind : -1;
  for (const ACTOR_SNAPSHOT& a : SnapshotActors()) s.in_hype_state += (a.state >> 24) == 0x55u;
}

TEST_F(FLOW_GAME, ALaterGamesSingleModeHypeLoadsPlaysAndHandsTheActorsBack) {
  TEASER_SERVICES teaser = Presentation_GetTeaserServices();
  teaser.trace = &NoteSingleTeaser;
  Presentation_SetTeaserServices(&teaser);
  TEASER_WORLD_SERVICES world = Presentation_GetTeaserWorldServices();
  clear_photo_flags = world.Franchise_ClearPhotoSlotFlags;
  world.Franchise_ClearPhotoSlotFlags = &SnapshotAtHypeStart;
  Presentation_SetTeaserWorldServices(&world);
  // The hooks come off however the test ends.
  struct RESTORE {
    ~RESTORE() {
      TEASER_WORLD_SERVICES ws = Presentation_GetTeaserWorldServices();
      ws.Franchise_ClearPhotoSlotFlags = clear_photo_flags;
      Presentation_SetTeaserWorldServices(&ws);
      TEASER_SERVICES ts = Presentation_GetTeaserServices();
      ts.trace = nullptr;
      Presentation_SetTeaserServices(&ts);
      single_watch = nullptr;
      teaser_watch = nullptr;
    }
  } restore;
  std::ostringstream drawn;
  SINGLE_WATCH w;
  // The run's first teaser is scripted; the later ones are drawn by the
  // choice rule, which scripts every game of two teams of one division.
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    w = SINGLE_WATCH{};
    single_watch = &w;
    teaser_watch = &w.teaser;
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.away = 8;  // of another division than the home team
    options.seed = seed;
    options.context = &w;
    options.frame = [](int64_t, void* context) {
      if (GameType_GetCurrentStateId() == 7) static_cast<SINGLE_WATCH*>(context)->teaser.tipped = 1;
    };
    options.stop = [](void* context) { return static_cast<SINGLE_WATCH*>(context)->teaser.tipped; };
    KZMATCH_RESULT result;
    KzMatch_PlayGame(options, &result);
    ASSERT_EQ(w.teaser.tipped, 1) << result.reason;
    drawn << seed << ": mode " << w.mode << " kind " << w.kind << "; ";
    if (w.mode == TEASER_MODE_SINGLE && w.kind == TEASER_KIND_HYPE_ANIMATION) break;
  }
  ASSERT_EQ(w.mode, TEASER_MODE_SINGLE) << drawn.str();
  ASSERT_EQ(w.kind, TEASER_KIND_HYPE_ANIMATION) << drawn.str();
  EXPECT_EQ(w.teaser.events, (std::vector<std::string>{"start 0 kind 2", "end 0", "game start"}));
  EXPECT_EQ(w.teaser.load_states, (std::vector<int32_t>{1}));
  EXPECT_EQ(w.teaser.dropped, 0);
  EXPECT_GT(w.in_hype_state, 0) << "the set's actors play in the teaser's animation state";
  EXPECT_FALSE(w.teaser.before.empty());
  EXPECT_EQ(w.teaser.moved, 0);
  EXPECT_EQ(w.teaser.flags_left, 0);
  EXPECT_EQ(w.teaser.still_staged, 0);
  EXPECT_EQ(w.teaser.marked, 0);
}

// A later game that draws the single mode's anthem: both teams stand on
// their anthem scenes' roles in the group scene's standing state while the
// match's own frame runs with the game clock stopped, and stay on their
// spots; the anthem reports its line-ups loaded, starts and ends before the
// game start, and at the hand-over every actor is back where and as he was
// when it began.
struct ANTHEM_WATCH {
  TEASER_WATCH teaser;
  std::vector<ACTOR_SNAPSHOT> requested, lined_up;
  int32_t mode = -1, kind = -1, lined_up_at_start = 0, on_spot_at_end = 0;
  float clock_at_start = -1.0f, clock_at_end = -2.0f;
};
ANTHEM_WATCH* anthem_watch = nullptr;
void (*request_lineups)(int32_t, int32_t, int32_t) = nullptr;
void (*reset_actor_state)(GAME_ACTOR*) = nullptr;
int32_t lineups_requested = 0;

bool IsTeamPlayer(const GAME_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH; }

void NoteLineupRequest(int32_t a, int32_t b, int32_t c) {
  lineups_requested = 1;
  if (request_lineups) request_lineups(a, b, c);
}
// The anthem's start resets its first player's state before it moves
// anyone: the actors as they stood then, less the teaser's flags its start
// has just given every actor that had none (that first player has had
// bits 0-1 of them taken back already).
void SnapshotAtAnthemStart(GAME_ACTOR* actor) {
  if (anthem_watch && lineups_requested && anthem_watch->requested.empty()) {
    anthem_watch->requested = SnapshotActors();
    for (ACTOR_SNAPSHOT& a : anthem_watch->requested)
      if ((a.flags & TEASER_ACTOR_FLAGS_OUT) == TEASER_ACTOR_FLAGS_OUT ||
          (a.actor == actor && (a.flags & TEASER_ACTOR_FLAGS_OUT) == (TEASER_ACTOR_FLAGS_OUT & ~3u)))
        a.flags &= ~TEASER_ACTOR_FLAGS_OUT;
  }
  if (reset_actor_state) reset_actor_state(actor);
}

void NoteAnthemTeaser(int32_t what, int32_t index, const TEASER_MOMENT* moment) {
  ANTHEM_WATCH& s = *anthem_watch;
  if (what == 2 && s.kind != TEASER_KIND_ANTHEMS) return;  // only the anthem's hand-over is judged
  NoteStagedTeaser(what, index, moment);
  if (index != 0 || what > 1) return;
  if (what == 1) {
    s.mode = Presentation_GetTeaserState().mode;
    s.kind = moment ? moment->kind : -1;
    // The hand-over is judged against the actors before the line-ups.
    if (!s.requested.empty()) s.teaser.before = s.requested;
    s.lined_up.clear();
    for (const ACTOR_SNAPSHOT& a : SnapshotActors())
      if (IsTeamPlayer(a.actor)) s.lined_up.push_back(a);
    for (const ACTOR_SNAPSHOT& a : s.lined_up) s.lined_up_at_start += (a.state >> 24) == 0x4Fu;
    s.clock_at_start = Rules_GetState()->game_clock.value;
  } else {
    for (const ACTOR_SNAPSHOT& e : SnapshotActors())
      for (const ACTOR_SNAPSHOT& l : s.lined_up)
        if (l.actor == e.actor)
          s.on_spot_at_end += std::hypot(e.position[0] - l.position[0], e.position[2] - l.position[2]) < 30.0f;
    s.clock_at_end = Rules_GetState()->game_clock.value;
  }
}

TEST_F(FLOW_GAME, ALaterGamesSingleModeAnthemLinesBothTeamsUpWithTheClockStoppedAndHandsThemBack) {
  TEASER_SERVICES teaser = Presentation_GetTeaserServices();
  teaser.trace = &NoteAnthemTeaser;
  Presentation_SetTeaserServices(&teaser);
  TEASER_WORLD_SERVICES world = Presentation_GetTeaserWorldServices();
  request_lineups = world.MultiAnim_RequestTeamLineups;
  reset_actor_state = world.Behavior_ResetActorState;
  world.MultiAnim_RequestTeamLineups = &NoteLineupRequest;
  world.Behavior_ResetActorState = &SnapshotAtAnthemStart;
  Presentation_SetTeaserWorldServices(&world);
  struct RESTORE {
    ~RESTORE() {
      TEASER_WORLD_SERVICES ws = Presentation_GetTeaserWorldServices();
      ws.MultiAnim_RequestTeamLineups = request_lineups;
      ws.Behavior_ResetActorState = reset_actor_state;
      Presentation_SetTeaserWorldServices(&ws);
      TEASER_SERVICES ts = Presentation_GetTeaserServices();
      ts.trace = nullptr;
      Presentation_SetTeaserServices(&ts);
      anthem_watch = nullptr;
      teaser_watch = nullptr;
    }
  } restore;
  std::ostringstream drawn;
  ANTHEM_WATCH w;
  // The run's first teaser is scripted; later ones are drawn by the choice
  // rule (seed 9 draws the anthem after eight earlier games).
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    w = ANTHEM_WATCH{};
    lineups_requested = 0;
    anthem_watch = &w;
    teaser_watch = &w.teaser;
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.away = 8;  // of another division than the home team
    options.seed = seed;
    options.context = &w;
    options.frame = [](int64_t, void* context) {
      if (GameType_GetCurrentStateId() == 7) static_cast<ANTHEM_WATCH*>(context)->teaser.tipped = 1;
    };
    options.stop = [](void* context) { return static_cast<ANTHEM_WATCH*>(context)->teaser.tipped; };
    KZMATCH_RESULT result;
    KzMatch_PlayGame(options, &result);
    ASSERT_EQ(w.teaser.tipped, 1) << result.reason;
    drawn << seed << ": mode " << w.mode << " kind " << w.kind << "; ";
    if (w.mode == TEASER_MODE_SINGLE && w.kind == TEASER_KIND_ANTHEMS) break;
  }
  ASSERT_EQ(w.mode, TEASER_MODE_SINGLE) << drawn.str();
  ASSERT_EQ(w.kind, TEASER_KIND_ANTHEMS) << drawn.str();
  EXPECT_EQ(w.teaser.events, (std::vector<std::string>{"start 0 kind 6", "end 0", "game start"}));
  EXPECT_EQ(w.teaser.load_states, (std::vector<int32_t>{1}));
  EXPECT_EQ(w.teaser.dropped, 0);
  EXPECT_EQ(w.lined_up.size(), 24u);
  EXPECT_EQ(w.lined_up_at_start, 24) << "both teams' twelve on their scenes' roles";
  EXPECT_EQ(w.on_spot_at_end, 24) << "the match's frame keeps them on their spots";
  EXPECT_EQ(w.clock_at_end, w.clock_at_start) << "the game clock stands while the anthem plays";
  EXPECT_FALSE(w.teaser.before.empty());
  EXPECT_EQ(w.teaser.moved, 0);
  EXPECT_EQ(w.teaser.flags_left, 0);
  EXPECT_EQ(w.teaser.still_staged, 0);
  EXPECT_EQ(w.teaser.marked, 0);
}

}  // namespace flow_game_test
