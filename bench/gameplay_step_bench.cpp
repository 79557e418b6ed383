// The per-frame gameplay step of a 10-player match built by the roster
// tools, against the same frames with the naive contact reference swapped
// in, the two alternated in one benchmark. Both sides start every pass from
// the same positions (a half-court set: five attackers on their spots, each
// guarded a metre away, so that the contact pass has pairs to push) and run
// kFrames calls of Player_StepGameFrame (1/60 s).
// The reference runs exactly the same frame step; only the contact pass's
// pair search is swapped (Actor_SetContactPairSearch) for the naive one:
// every pair of players measured into a list, sorted with std::sort and cut
// at the contact range. It gives the same pairs in the same order, so the
// two sides play the same frames; the set-up checks that once (the pair
// lists of every frame and the actors' positions at the end of a pass) and
// stops if they differ. Everything else in the frame, the contact pass's
// pushes and limb sub-steps included, is common to both sides, so the ratio
// can only move by the pair search's share of the frame: the goal row is the
// pair collection alone with each search, on the positions a pass leaves.
// Nothing in these frames steers an actor (the obstacle steering is not
// reached), so the naive steering reference has nothing to stand in for; it
// joins when the behaviours that steer run in the frame. Every actor plays
// a looping 21-joint clip from the start of each pass, so that the frame's
// animation passes advance and sample a pose for every actor, and every
// actor runs its animation state's step (locomotion, the move table and the
// play of its state's selected choice). Also printed:
// the time of one frame and its share of the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/contact_pass.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "tools/anim/clip_writer.h"
#include "tools/roster/roster_writer.h"
#include "tests/support/game_type_fixture.h"
#include "tools/app/kzmatch_game.h"

namespace gameplay_step_bench {

constexpr int kFrames = 8;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSideRows = 12;
constexpr int kCheckFrames = 600;
constexpr uint32_t kCheckSeed = 1234;
int32_t g_pairs_checked = 0;  // contact pairs over the check's frames

// ------------------------------------------------- the match

// One second of a looping 21-joint clip, every joint turning.
std::vector<uint8_t> WalkClip() {
  CLIP_DESCRIPTION d;
  d.key_rate = 30;
  d.duration = 1.0f;
  d.joint_count = 21;
  d.rotation_mask = (1u << 21) - 1;
  d.translation_mask = 1;
  d.flags = ANIM_CLIP_LOOPS;
  d.compact = 1;
  d.gaps.assign(30, 0);
  for (int k = 0; k < 31; ++k) {
    std::vector<ANIM_JOINT> key(21);
    for (int j = 0; j < 21; ++j) {
      const float a = 0.05f * static_cast<float>(k + j);
      key[j] = ANIM_JOINT{{std::cos(a), std::sin(a), 0.0f, 0.0f}, {0.0f, 100.0f, 0.0f, 1.0f}};
    }
    d.keys.push_back(key);
  }
  d.root_keys.assign(31, CLIP_WRITER_ROOT_KEY{});
  std::vector<uint8_t> out;
  if (!ClipWriter_Build(d, &out)) std::abort();
  return out;
}

struct MATCH {
  std::vector<float> layout;  // x, z per player
  std::vector<uint8_t> clip_bytes = WalkClip();
  ANIM_CLIP* clip = nullptr;

  MATCH() {
    // Clips keep 32-bit pointers: the clip lives in the window.
    void* pages = Window_AllocPages(clip_bytes.size(), 1);
    if (!pages) std::abort();
    std::memcpy(pages, clip_bytes.data(), clip_bytes.size());
    if (Anim_CheckClip(pages, clip_bytes.size()) != 1) std::abort();
    clip = static_cast<ANIM_CLIP*>(pages);
    Anim_FixUpRecord(clip);
    bench_rows::InstallSmallLeagueTeams(kSideRows);
    game_type_fixture::Install();  // a normal game, five players a side
    Player_StartGame(1);
    // A half-court set: five attackers on their spots, each guarded a
    // metre away toward the basket, with a little jitter.
    constexpr float kSpots[5][2] = {{0.0f, 700.0f}, {-500.0f, 900.0f}, {500.0f, 900.0f}, {-650.0f, 1250.0f},
                                    {150.0f, 1150.0f}};
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-30.0f, 30.0f);
    for (int side = 0; side < 2; ++side)
      for (const auto& spot : kSpots) {
        layout.push_back(spot[0] + jitter(random));
        layout.push_back(spot[1] + (side ? 100.0f : 0.0f) + jitter(random));
      }
  }
  void Place() {
    int i = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i) {
      float* pos = p->physics->position;
      pos[0] = layout[2 * static_cast<size_t>(i)];
      pos[2] = layout[2 * static_cast<size_t>(i) + 1];
      std::memcpy(p->physics->previous_position, pos, sizeof p->physics->previous_position);
    }
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->anim_player) Anim_PlayerStartClip(a->anim_player, clip, 0.0f, 1.0f);
  }
};

MATCH& Match() {
  static MATCH* m = new MATCH();
  return *m;
}

// ------------------------------------------------- the reference

struct NAIVE_PAIR {
  GAME_ACTOR* first;
  GAME_ACTOR* second;
  float distance_squared;
  int order;  // as met: ties keep it, as the built-in search does
};

bool TakesPart(const GAME_ACTOR* a) {
  return !(a->flags & ACTOR_FLAG_SKIP) && a->body && (a->body->flags & COLLISION_BODY_CONTACTS);
}

int32_t NaivePairSearch(ACTOR_CONTACT_PAIR* out, int32_t capacity) {
  NAIVE_PAIR pairs[ACTOR_PLAYER_POOL * ACTOR_PLAYER_POOL];
  GAME_ACTOR* players[ACTOR_PLAYER_POOL];
  int count = 0, n = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && count < ACTOR_PLAYER_POOL; p = Actor_GetNextOfKind(p))
    if (TakesPart(p)) players[count++] = p;
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j) {
      if (Actor_AreLinked(players[i], players[j])) continue;
      const float* a = players[i]->physics->position;
      const float* b = players[j]->physics->position;
      const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
      pairs[n] = {players[i], players[j], dx * dx + dy * dy + dz * dz, n};
      ++n;
    }
  std::sort(pairs, pairs + n, [](const NAIVE_PAIR& x, const NAIVE_PAIR& y) {
    return x.distance_squared != y.distance_squared ? x.distance_squared < y.distance_squared : x.order < y.order;
  });
  while (n > 0 && pairs[n - 1].distance_squared > CONTACT_PAIR_RANGE_SQUARED) --n;
  if (n > capacity) n = capacity;
  for (int k = 0; k < n; ++k) {
    out[k] = ACTOR_CONTACT_PAIR{};
    out[k].first = pairs[k].first;
    out[k].second = pairs[k].second;
    out[k].distance_squared = pairs[k].distance_squared;
    out[k].kind = CONTACT_PAIR_BODY;
  }
  return n;
}

// ------------------------------------------------- the two sides

void Pass(MATCH& m, CONTACT_PAIR_SEARCH search, int frames = kFrames) {
  Actor_SetContactPairSearch(search);
  m.Place();
  for (int f = 0; f < frames; ++f) Player_StepGameFrame(kFrame);
  Actor_SetContactPairSearch(nullptr);
}

// What one pass did: every frame's pair list and every actor's position
// at its end.
struct PASS_RECORD {
  std::vector<ACTOR_CONTACT_PAIR> pairs;
  std::vector<int32_t> pair_counts;
  std::vector<float> positions;
};
PASS_RECORD* g_recording = nullptr;

void RecordPairs(int32_t stage, const CONTACT_STEP_RECORD* r) {
  if (stage != 4 || !g_recording) return;
  g_recording->pair_counts.push_back(r->pair_count);
  g_recording->pairs.insert(g_recording->pairs.end(), r->pairs, r->pairs + r->pair_count);
}

// From a fresh start of the game on a seeded generator, so that both
// sides begin from the same state.
PASS_RECORD RecordPass(MATCH& m, CONTACT_PAIR_SEARCH search) {
  Util_GetGameRandomGenerator().Seed(kCheckSeed);
  Player_StartGame(1);
  PASS_RECORD record;
  g_recording = &record;
  Actor_SetContactStepTrace(&RecordPairs);
  Pass(m, search, kCheckFrames);
  Actor_SetContactStepTrace(nullptr);
  g_recording = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->physics) record.positions.insert(record.positions.end(), a->physics->position, a->physics->position + 4);
  return record;
}

bool SamePass(const PASS_RECORD& x, const PASS_RECORD& y) {
  return x.pair_counts == y.pair_counts && x.pairs.size() == y.pairs.size() &&
         std::memcmp(x.pairs.data(), y.pairs.data(), x.pairs.size() * sizeof(ACTOR_CONTACT_PAIR)) == 0 &&
         x.positions.size() == y.positions.size() &&
         std::memcmp(x.positions.data(), y.positions.data(), x.positions.size() * sizeof(float)) == 0;
}

// The two sides must play the same frames, or the ratio compares
// different work. The benchmark then goes on from a fresh start.
void CheckSameFrames(MATCH& m) {
  const PASS_RECORD ours = RecordPass(m, nullptr);
  const PASS_RECORD naive = RecordPass(m, &NaivePairSearch);
  int32_t pairs = 0;
  for (int32_t c : ours.pair_counts) pairs += c;
  if (!SamePass(ours, naive) || pairs == 0) {
    std::fprintf(stderr, "gameplay_step_bench: the two sides play different frames (%d pairs)\n", pairs);
    std::abort();
  }
  g_pairs_checked = pairs;
  Util_GetGameRandomGenerator().Seed(kCheckSeed);
  Player_StartGame(1);
}

// A pass of the pair collection is kCollects collections: one is a few
// hundred nanoseconds, near the clock's own cost.
constexpr int kCollects = 8;

void Collect(CONTACT_PAIR_SEARCH search) {
  ACTOR_CONTACT_PAIR pairs[CONTACT_PAIR_CAPACITY];
  Actor_SetContactPairSearch(search);
  for (int i = 0; i < kCollects; ++i) {
    benchmark::DoNotOptimize(Actor_CollectContactPairs(nullptr, pairs, CONTACT_PAIR_CAPACITY));
    benchmark::ClobberMemory();
  }
  Actor_SetContactPairSearch(nullptr);
}

void BM_GameplayStep(benchmark::State& state) {
  MATCH& m = Match();
  static const bool checked = (CheckSameFrames(m), true);
  (void)checked;
  bench_ratio::Alternate(state, {{"step",
                                  [&m] {
                                    Pass(m, nullptr);
                                    benchmark::ClobberMemory();
                                  }},
                                 {"reference", [&m] {
                                    Pass(m, &NaivePairSearch);
                                    benchmark::ClobberMemory();
                                  }},
                                 // The pair collection alone, on the positions a pass
                                 // leaves, with each search.
                                 {"search", [] { Collect(nullptr); }},
                                 {"naive_search", [] { Collect(&NaivePairSearch); }}});
}
BENCHMARK(BM_GameplayStep);

// ------------------------------------------------- a live game

// The frames of a whole game through the program's own path, where the
// players move and decide: consecutive frames take the two searches in
// turn (both give the same pairs, so the game is the one the program
// plays), and each frame of live play is timed into its search's list.
struct LIVE_FRAMES {
  std::vector<double> ns[2];  // [0] ours, [1] naive
  std::chrono::steady_clock::time_point last;
  int32_t played = 0, ended = 0, frames = 0, points[2] = {};
};

void OnLiveFrame(int64_t frame, void* context) {
  auto* live = static_cast<LIVE_FRAMES*>(context);
  const auto now = std::chrono::steady_clock::now();
  const int side = static_cast<int>(frame & 1);
  if (GameType_GetCurrentStateId() == 10)
    live->ns[side].push_back(std::chrono::duration<double, std::nano>(now - live->last).count());
  // The next frame takes the other search.
  Actor_SetContactPairSearch(side ? nullptr : &NaivePairSearch);
  live->last = std::chrono::steady_clock::now();
}

// Plays seed 7 with 2-minute periods (a smoke run its first game minute's
// frames); 0 when the program does not open.
int32_t PlayLiveGame(LIVE_FRAMES* live) {
  char pattern[] = "/tmp/kz_step_bench_XXXXXX";
  if (!mkdtemp(pattern)) return 0;
  const std::string home = pattern;
  std::string error;
  int32_t ok = KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home.c_str(), nullptr, &error);
  if (ok) {
    KZMATCH_OPTIONS options;
    options.seed = 7;
    options.period_minutes = 2;
    if (bench_ratio::Smoke()) options.frame_limit = 60 * 60;
    options.frame = &OnLiveFrame;
    options.context = live;
    KZMATCH_RESULT result;
    Actor_SetContactPairSearch(nullptr);
    live->last = std::chrono::steady_clock::now();
    live->played = 1;
    live->ended = KzMatch_PlayGame(options, &result);
    Actor_SetContactPairSearch(nullptr);
    live->frames = static_cast<int32_t>(result.frames);
    live->points[0] = result.teams[0].points, live->points[1] = result.teams[1].points;
  } else {
    std::printf("gameplay_step_bench: the live game does not open: %s\n", error.c_str());
  }
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return ok;
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// The same ratio over the frames of a live game: the frames differ, but
// the two searches take alternate frames of one game.
void PrintLive(const LIVE_FRAMES& live) {
  if (live.played && !live.ns[0].empty() && !live.ns[1].empty()) {
    const double ours = Quantile(live.ns[0], 0.5), naive = Quantile(live.ns[1], 0.5);
    std::printf("ratio %-58s %7.3f  (reported)  medians of %zu and %zu live frames, %.1f us and %.1f us (tenth "
                "of the way up %.3f); seed 7, 2-minute periods, %d frames, %s %d-%d\n",
                "live game frames vs alternate frames, naive pair search", ours / naive, live.ns[0].size(),
                live.ns[1].size(), ours / 1000.0, naive / 1000.0,
                Quantile(live.ns[0], 0.1) / Quantile(live.ns[1], 0.1), live.frames,
                live.ended ? "ended" : "did not end", live.points[0], live.points[1]);
  }
}

}  // namespace gameplay_step_bench

int main(int argc, char** argv) {
  // The live game first, on the program's own start-up (the frames below
  // install their own teams).
  gameplay_step_bench::LIVE_FRAMES live;
  gameplay_step_bench::PlayLiveGame(&live);
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading(
      "Time ratio to the same frames with the naive contact pair search (below 1 is faster):");
  char note[200] = "";
  const double pass = reporter.PassTime("BM_GameplayStep", "step");
  if (pass > 0) {
    const double frame_ns = pass / gameplay_step_bench::kFrames;
    std::snprintf(note, sizeof note,
                  "%.1f us a frame, %.4f of the 60 Hz budget (goal under 0.06); same frames: %d pairs in %d",
                  frame_ns / 1000.0, frame_ns / (1e9 / 60.0), gameplay_step_bench::g_pairs_checked,
                  gameplay_step_bench::kCheckFrames);
  }
  // The frame's ratio can only move by the pair search's share of the frame
  // (under 1%: the rest of the frame is the same on both sides), so the goal
  // is the pair collection's over the same frames' positions, each search in
  // the contact pass's own collection; the whole frame is reported.
  bench_ratio::PrintRatio(reporter, "contact pair collection vs the naive pair search", "BM_GameplayStep", "search",
                          "naive_search", bench_ratio::RATIO_TIME, "<= 0.8");
  bench_ratio::PrintRatio(reporter, "gameplay frame step vs the same frames, naive pair search", "BM_GameplayStep",
                          "step", "reference", bench_ratio::RATIO_TIME, nullptr, note);
  const double search = reporter.PassTime("BM_GameplayStep", "search") / gameplay_step_bench::kCollects;
  const double naive = reporter.PassTime("BM_GameplayStep", "naive_search") / gameplay_step_bench::kCollects;
  if (pass > 0 && search > 0 && naive > 0) {
    const double frame_ns = pass / gameplay_step_bench::kFrames;
    std::printf("the pair collection a frame: %.0f ns with ours, %.0f ns with the naive search, of a %.1f us frame; "
                "the frame's ratio were our search free: %.3f\n",
                search, naive, frame_ns / 1000.0, (frame_ns - search) / (frame_ns - search + naive));
  }
  gameplay_step_bench::PrintLive(live);
  benchmark::Shutdown();
  return 0;
}
