// The locomotion state's step of the ten on-court players (kind handlers,
// transition search, entry playback) on writer tables over the default clip
// set, against the same step with the transition search replaced by a
// naive one that flattens the nested entry lists and scores every entry
// before choosing. Both searches pick the same entries (checked at set-up).
// A second ratio times the two searches alone, and the searches a frame
// tell how much of the step is the search's. The set-up fingerprints the
// first frames' results and stops if they differ from the recorded ones,
// so a speed-up of the step must leave its results bit for bit.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_default_clips.h"
#include "bench/bench_fingerprint.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/hash/name_hash.h"
#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/players/order/game_order.h"
#include "tools/anim/default_clips.h"
#include "tests/support/game_type_fixture.h"

namespace locomotion_bench {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSideRows = 12;

using bench_default_clips::SHARED_CLIPS;

LOCOMOTION_ENTRY Entry(uint32_t hash, uint32_t a, uint32_t b, int32_t tenths, uint32_t height) {
  return {hash, SHARED_CLIPS::Clip(hash), nullptr, a, b, 0.0f, static_cast<uint32_t>(tenths) << 17, 0, height};
}
LOCOMOTION_ENTRY Link(const LOCOMOTION_ENTRY* list) {
  LOCOMOTION_ENTRY e = {};
  e.flags_a = e.flags_b = ~0u;
  // The link's list is the entry's first bytes (written as bytes: the two
  // records do not alias).
  const LOCOMOTION_ENTRY_LINK link{list};
  std::memcpy(static_cast<void*>(&e), &link, sizeof link);
  return e;
}

// A list of n entries of the given clips and bits at spread turns and
// heights, each quarter nested one level deeper than the last.
struct NESTED {
  std::vector<std::vector<LOCOMOTION_ENTRY>> levels;
  NESTED(int n, const uint32_t* clips, int clip_count, uint32_t a, uint32_t turn_bits, std::mt19937* random) {
    levels.resize(4);
    std::uniform_int_distribution<int> turn(-1800, 1800), height(0, 31), pick(0, clip_count - 1), extra(0, 3);
    for (int i = 0; i < n; ++i) {
      const int t = turn(*random);
      const uint32_t bits = a | (turn_bits ? (std::abs(t) > 900 ? 0x20u : 0x10u) | (t >= 0 ? 0x40u : 0x80u) : 0u);
      // One draw a statement: as arguments of one call their order would be
      // the compiler's (g++ and clang built different tables).
      const int32_t h = height(*random), x = extra(*random), c = pick(*random);
      levels[i * 4 / n].push_back(Entry(clips[c], bits | (0x20000u << x), 0, t, static_cast<uint32_t>(h)));
    }
    for (int l = 3; l >= 0; --l) {
      if (l < 3) levels[l].push_back(Link(levels[l + 1].data()));
      levels[l].push_back(LOCOMOTION_ENTRY{});
    }
  }
  const LOCOMOTION_ENTRY* First() const { return levels[0].data(); }
};

struct TABLES {
  std::mt19937 random{93};
  const uint32_t moves[4] = {ANIM_CLIP_RUN_STOP, ANIM_CLIP_WALK, ANIM_CLIP_JOG, ANIM_CLIP_RUN};
  const uint32_t turns[4] = {ANIM_CLIP_TURN_L90, ANIM_CLIP_TURN_R90, ANIM_CLIP_TURN_L180, ANIM_CLIP_TURN_R180};
  NESTED stand_moves{48, moves, 4, 0x400000u, 0, &random}, stand_turns{48, turns, 4, 0x400000u, 1, &random};
  NESTED run_moves{48, moves, 4, 0x400000u, 0, &random}, run_turns{48, turns, 4, 0x400000u, 1, &random};
  LOCOMOTION_ENTRY stand_rest[2] = {Entry(ANIM_CLIP_IDLE, 0x200u, 0, 0, 10), {}};
  LOCOMOTION_ENTRY walk_rest[2] = {Entry(ANIM_CLIP_WALK, 0x4400u, 0, 0, 10), {}};
  LOCOMOTION_ENTRY run_rest[2] = {Entry(ANIM_CLIP_RUN, 0x5000u, 0, 0, 10), {}};
  LOCOMOTION_GROUP stand = {0.0f, 0.1f, 1.0f, 0x1u, {stand_rest, stand_moves.First(), stand_turns.First(), nullptr}};
  LOCOMOTION_GROUP walk = {0.1f, 0.5f, 1.0f, 0x10u, {walk_rest, run_moves.First(), run_turns.First(), nullptr}};
  LOCOMOTION_GROUP run = {0.5f, 1.0f, 1.0f, 0x40u, {run_rest, run_moves.First(), run_turns.First(), nullptr}};
  const LOCOMOTION_GROUP* groups[4] = {&stand, &walk, &run, nullptr};
  LOCOMOTION_SET set = {groups, 0, 0, 0};
  LOCOMOTION_SET_TABLE table = {nullptr, 0, &set};
};

// The reference: every entry of the nested lists (up to four levels, as the
// walk) copied out, then each scored in full before the same choice rules.
const LOCOMOTION_ENTRY* NaiveSearch(const LOCOMOTION_ENTRY* first, int32_t angle, uint64_t required,
                                    uint64_t preferred, uint64_t dont_care, int32_t tie_break, float player_height) {
  std::vector<const LOCOMOTION_ENTRY*> flat;
  struct FLATTEN {
    std::vector<const LOCOMOTION_ENTRY*>* out;
    void operator()(const LOCOMOTION_ENTRY* p, int depth) {
      for (int n = 0; p && n < LOCOMOTION_LIST_LIMIT && (p->flags_a || p->flags_b); ++p, ++n) {
        if (p->flags_a == ~0u && p->flags_b == ~0u) {
          if (depth < 4) (*this)(reinterpret_cast<const LOCOMOTION_ENTRY_LINK*>(p)->list, depth + 1);
        } else {
          out->push_back(p);
        }
      }
    }
  } flatten{&flat};
  flatten(first, 0);
  struct SCORED {
    const LOCOMOTION_ENTRY* e;
    int candidate, served;
    float error, score, height;
  };
  const uint32_t asked_hi = static_cast<uint32_t>((required | preferred) >> 32);
  const uint32_t range = asked_hi & LOCOMOTION_ENTRY_SPECIAL ? LOCOMOTION_REQ_SERVED_SPECIAL : LOCOMOTION_ENTRY_SERVED;
  const uint32_t served_asked = asked_hi & range, free_served = served_asked ? 0u : range;
  const uint32_t need_a = static_cast<uint32_t>(required), need_b = static_cast<uint32_t>(required >> 32);
  const uint32_t keep_a = need_a | static_cast<uint32_t>(dont_care);
  const uint32_t keep_b = need_b | static_cast<uint32_t>(dont_care >> 32) | free_served;
  const int preferred_bits = std::popcount(preferred);
  std::vector<SCORED> scored;
  for (const LOCOMOTION_ENTRY* e : flat) {
    const uint64_t m = MultiAnim_EntryMask(e);
    SCORED s = {e, (keep_a & e->flags_a) == need_a && (keep_b & e->flags_b) == need_b, e->flags_b & range ? 1 : 0,
                static_cast<float>(std::abs(static_cast<int16_t>(static_cast<uint16_t>(angle - MultiAnim_GetEntryTurn(e))))),
                preferred_bits ? static_cast<float>(std::popcount(m & preferred)) / static_cast<float>(preferred_bits) -
                                     0.01f * static_cast<float>(std::popcount(m & ~preferred))
                               : 1.0f,
                std::fabs(MultiAnim_GetEntryHeight(e) - player_height)};
    scored.push_back(s);
  }
  const SCORED* best = nullptr;
  int ties = 0, served_taken = 0;
  for (const SCORED& s : scored) {
    if (!s.candidate) continue;
    if (served_asked && (s.e->flags_b & served_asked) != served_asked && (served_taken || s.served)) continue;
    if (best && s.error > best->error) continue;
    const int first_served = served_asked && s.served && (s.e->flags_b & served_asked) == served_asked && !served_taken;
    int take = !best || s.error < best->error || s.score > best->score || first_served;
    if (!take && s.error == best->error && s.score == best->score) {
      if (s.height < best->height) {
        take = 1;
      } else if (s.height == best->height) {
        if (tie_break) {
          take = (s.e->flags_a & 0x3e0000u) < (best->e->flags_a & 0x3e0000u);
        } else {
          ++ties;
          if (Util_GetGameRandomGenerator().Next() % static_cast<uint64_t>(ties) == 0) best = &s;
          continue;
        }
      }
    }
    if (!take) continue;
    if (first_served) served_taken = 1;
    best = &s;
    ties = 1;
  }
  return best ? best->e : nullptr;
}

struct MATCH {
  SHARED_CLIPS shared;
  TABLES* tables = nullptr;
  GAME_ACTOR* players[10] = {};
  std::mt19937 random{7};
  int frame = 0;
  MATCH() {
    bench_rows::InstallSmallLeagueTeams(kSideRows);
    game_type_fixture::Install();  // a normal game, five players a side
    Player_StartGame(1);
    GameType_SetState(10);
    tables = new TABLES();
    MultiAnim_SetLocomotionSets(&tables->table);
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    int n = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && n < 10; a = Actor_GetNextOfKind(a)) {
      if (a->kind != ACTOR_KIND_PLAYER || !a->anim_state) continue;
      Anim_SwitchState(a, &ANIM_STATE_ACTION);
      players[n++] = a;
    }
    if (n != 10) std::abort();
  }
  // One frame: every 20 frames a player's stick changes, then each steps
// and his clip moves on.
  void Frame() {
    GameTimer_StepRoot(kFrame);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (GAME_ACTOR* a : players) {
      if (frame % 20 == 0) {
        a->controller->stick_magnitude = unit(random) < 0.3f ? 0.0f : unit(random);
        a->controller->stick_angle = static_cast<int32_t>(unit(random) * 65535.0f);
      }
      if (a->anim_state->desc == &ANIM_STATE_ACTION) MultiAnim_StepLocomotion(a, 0);
      // The clip moves on by the frame (its playback is not measured).
      ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
      if (l && l->clip) l->time = std::fmin(l->time + kFrame * l->rate, l->clip->duration);
    }
    ++frame;
  }
};

MATCH& Match() {
  static MATCH* m = new MATCH();
  return *m;
}

// The first 240 frames of the match (the real search), fingerprinted by
// every player's selections, measurements, timers and body after each.
constexpr uint64_t kRecordedFingerprint = 0x3c082a5b95173b02ull;  // under the normal game, either compiler
constexpr int kFingerprintFrames = 240;

void AddSelection(bench_fingerprint::FINGERPRINT* f, const LOCOMOTION_SELECTION& s) {
  f->Add(s.kind);
  f->Add(s.entry ? s.entry->name_hash : 0u);
  f->Add(s.entry ? static_cast<int32_t>(MultiAnim_GetEntryTurn(s.entry)) : -1);
  f->Add(s.group ? s.group->flags : ~0u);
  f->Add(s.group ? s.group->speed_low : -1.0f);
  f->Add(s.set ? 1 : 0);
  f->Add(s.time);
  f->Add(s.flags);
}

void CheckFingerprint() {
  MATCH& m = Match();
  MultiAnim_SetTransitionSearch(nullptr);
  bench_fingerprint::FINGERPRINT f;
  for (int i = 0; i < kFingerprintFrames; ++i) {
    m.Frame();
    for (GAME_ACTOR* a : m.players) {
      f.Add(a->anim_state->desc == &ANIM_STATE_ACTION ? 1 : 0);
      const LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(a);
      if (b) {
        for (const LOCOMOTION_SELECTION* s : {&b->active, &b->assisted, &b->desired, &b->pending, &b->settled})
          AddSelection(&f, *s);
        for (const LOCOMOTION_MEASUREMENT& x : b->measure) {
          f.Add(x.speed);
          f.Add(x.direction);
          f.Add(x.facing);
        }
        f.Add(b->pending_move);
        f.Add(b->idle_deadline);
        f.Add(b->time_in_kind);
        f.Add(b->hold_stamp);
        f.Add(b->facing_mode);
      }
      const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
      f.Add(l && l->clip ? l->clip->duration : -1.0f);
      f.Add(l && l->clip ? l->clip->word_a : 0u);
      f.Add(l ? l->time : -1.0f);
      f.Add(l ? l->rate : -1.0f);
      if (a->physics) {
        f.Add(a->physics->facing);
        for (int k = 0; k < 3; ++k) f.Add(a->physics->velocity[k]);
      }
    }
  }
  if (f.hash != kRecordedFingerprint) {
    std::fprintf(stderr, "locomotion_bench: fingerprint %#llx, recorded %#llx\n", static_cast<unsigned long long>(f.hash),
                 static_cast<unsigned long long>(kRecordedFingerprint));
    std::abort();
  }
}

// Queries over the four searched lists of the tables.
struct QUERY {
  const LOCOMOTION_ENTRY* list;
  uint64_t required, preferred, dont_care;
  int32_t angle, tie;
};
std::vector<QUERY> Queries(int count) {
  const TABLES& t = *Match().tables;
  std::mt19937 random(3);
  std::uniform_int_distribution<int> angle(-32768, 32767), bits(0, 7);
  const LOCOMOTION_ENTRY* lists[4] = {t.stand_moves.First(), t.stand_turns.First(), t.run_moves.First(),
                                      t.run_turns.First()};
  std::vector<QUERY> out;
  for (int q = 0; q < count; ++q) {
    QUERY x = {lists[q % 4], 0x400000u | ((q & 4) ? (0x10u | 0x40u) : 0u), 0, 0, 0, q & 1};
    x.preferred = x.required | (0x20000u << bits(random));
    x.dont_care = MultiAnim_CompleteEntryMask(0x80000000u, x.preferred);
    x.angle = angle(random);
    out.push_back(x);
  }
  return out;
}

// Both searches answer every query of the tables alike.
void CheckSameChoices() {
  const std::vector<QUERY> queries = Queries(4000);
  int found = 0;
  for (size_t q = 0; q < queries.size(); ++q) {
    const QUERY& c = queries[q];
    Util_GetGameRandomGenerator().Seed(static_cast<uint32_t>(q));
    const LOCOMOTION_ENTRY* x =
        MultiAnim_FindTransitionEntry(c.list, c.angle, c.required, c.preferred, c.dont_care, c.tie, 190.0f);
    Util_GetGameRandomGenerator().Seed(static_cast<uint32_t>(q));
    const LOCOMOTION_ENTRY* y = NaiveSearch(c.list, c.angle, c.required, c.preferred, c.dont_care, c.tie, 190.0f);
    if (x != y) {
      std::fprintf(stderr, "locomotion_bench: query %zu chose differently\n", q);
      std::abort();
    }
    found += x ? 1 : 0;
  }
  if (found == 0) std::abort();
}

// How many searches of a list (a group without the list is asked too, for
// nothing) a frame of the step makes: counted on the naive side's timed
// frames.
long naive_step_searches = 0, naive_step_frames = 0;
int counting = 0;
const LOCOMOTION_ENTRY* CountedNaiveSearch(const LOCOMOTION_ENTRY* first, int32_t angle, uint64_t required,
                                           uint64_t preferred, uint64_t dont_care, int32_t tie_break, float height) {
  naive_step_searches += counting && first ? 1 : 0;
  return NaiveSearch(first, angle, required, preferred, dont_care, tie_break, height);
}

// A pass is one stick period (a stick changes every 20 frames), so every
// pass holds the same mix of searching and quiet frames: a pass of one
// frame let the harness's undisturbed (tenth) pass be a frame without any
// search, and the ratio read 1.0 whatever the search cost.
constexpr int kFramesAPass = 20;

void BM_LocomotionStep(benchmark::State& state) {
  Match();
  static const bool checked = (CheckFingerprint(), CheckSameChoices(), true);
  (void)checked;
  bench_ratio::Alternate(state, {{"step",
                                  [] {
                                    MultiAnim_SetTransitionSearch(nullptr);
                                    for (int f = 0; f < kFramesAPass; ++f) Match().Frame();
                                    benchmark::ClobberMemory();
                                  }},
                                 {"naive", [] {
                                    MultiAnim_SetTransitionSearch(CountedNaiveSearch);
                                    counting = 1;
                                    for (int f = 0; f < kFramesAPass; ++f) Match().Frame();
                                    counting = 0;
                                    naive_step_frames += kFramesAPass;
                                    benchmark::ClobberMemory();
                                  }}});
  MultiAnim_SetTransitionSearch(nullptr);
}
BENCHMARK(BM_LocomotionStep);

// The search alone on the same tables: 64 queries a pass.
void BM_TransitionSearch(benchmark::State& state) {
  Match();
  static const std::vector<QUERY> queries = Queries(64);
  static const LOCOMOTION_ENTRY* sink = nullptr;
  auto pass = [](LOCOMOTION_SEARCH_FN search) {
    for (const QUERY& c : queries)
      sink = search(c.list, c.angle, c.required, c.preferred, c.dont_care, c.tie, 190.0f);
    benchmark::DoNotOptimize(sink);
  };
  bench_ratio::Alternate(state, {{"search", [&] { pass(MultiAnim_FindTransitionEntry); }},
                                 {"naive", [&] { pass(NaiveSearch); }}});
}
BENCHMARK(BM_TransitionSearch);

}  // namespace locomotion_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the same step with a flatten-and-score-everything search (below 1 is faster):");
  char note[200] = "";
  const double pass = reporter.PassTime("BM_LocomotionStep", "step") / locomotion_bench::kFramesAPass;
  if (pass > 0)
    std::snprintf(note, sizeof note, "%.1f us a frame for 10 players, %.4f of the 60 Hz budget (goal under 0.04)",
                  pass / 1000.0, pass / (1e9 / 60.0));
  // The two steps differ only in the list search, a few hundred ns of a
  // frame whose rest both share: the search alone is judged below, the
  // whole step only against its frame budget.
  bench_ratio::PrintRatio(reporter, "MultiAnim_StepLocomotion x 10 vs naive transition search", "BM_LocomotionStep",
                          "step", "naive", bench_ratio::RATIO_TIME, nullptr, note);
  // Where the step's time goes: the search's share is its calls a frame
  // times the time of one call.
  char search_note[200] = "";
  const double one = reporter.PassTime("BM_TransitionSearch", "search") / 64.0;
  const double naive = reporter.PassTime("BM_TransitionSearch", "naive") / 64.0;
  const double per_frame = locomotion_bench::naive_step_frames > 0
                               ? static_cast<double>(locomotion_bench::naive_step_searches) /
                                     static_cast<double>(locomotion_bench::naive_step_frames)
                               : 0.0;
  if (one > 0 && naive > 0 && pass > 0)
    std::snprintf(search_note, sizeof search_note,
                  "%.2f list searches a frame: %.0f ns of the step (naive %.0f ns), the rest of the step %.0f ns", per_frame,
                  per_frame * one, per_frame * naive, pass - per_frame * one);
  bench_ratio::PrintRatio(reporter, "MultiAnim_FindTransitionEntry alone vs naive search", "BM_TransitionSearch",
                          "search", "naive", bench_ratio::RATIO_TIME, "<= 0.5", search_note);
  // What the naive search costs inside the step is the two sides' pass
  // difference; were the rest of the step free, the step's ratio would be
  // the search's time over that time plus the difference.
  const double naive_pass = reporter.PassTime("BM_LocomotionStep", "naive") / locomotion_bench::kFramesAPass;
  if (one > 0 && pass > 0 && naive_pass > 0) {
    const double added = naive_pass - pass, search = per_frame * one;
    std::printf("the naive search adds %.0f ns a frame to the step; with the rest of the step free the ratio would be %.2f\n",
                added, search + added > 0 ? search / (search + added) : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
