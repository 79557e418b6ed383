// The multi-actor search in a 10-player match: MultiAnim_FindBestMatch over
// 40 two-player candidates written by the clip writer, the requester of the
// home side against a role of the away side's five on-court players,
// against a naive search that aligns and scores every assignment on both
// mirror sides of every candidate first and only then applies the flag,
// participant and in-use tests to a score that would improve its best.
// A quarter of the candidates pass the request's flag mask, and half of
// those bind their second slot to the requester's opponent. Both searches
// keep the same best score; the set-up checks it and stops if they differ.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_actors.h"
#include "bench/bench_clips.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/players/order/team_game_record.h"

namespace multianim_search_bench {

constexpr int kSideRows = 12;
constexpr int kCandidates = 40;
constexpr int kClips = 4;
constexpr int kLayouts = 32;
constexpr uint32_t kSituationBit = 1u << 20;

GAME_ACTOR* g_home[5];
GAME_ACTOR* g_away[5];
std::vector<uint32_t> g_clip_words[kClips];
MULTI_ANIM_CANDIDATE g_candidates[kCandidates];
const MULTI_ANIM_CANDIDATE* g_table[kCandidates];
std::vector<float> g_layouts;

void StartMatch() {
  static GAMEPLAY_MATCH_TEAMS teams = bench_rows::SmallLeagueTeams(kSideRows);
  bench_actors::StartCourt(&teams);
  bench_clips::TakeSides(g_home, g_away);
  const ANIM_MULTI_CLIP* clips[kClips];
  for (int k = 0; k < kClips; ++k) clips[k] = bench_clips::WritePairClip(&g_clip_words[k], 120.0f + 40.0f * k);
  for (int c = 0; c < kCandidates; ++c) {
    MULTI_ANIM_CANDIDATE& m = g_candidates[c];
    m = MULTI_ANIM_CANDIDATE{};
    m.animations[0] = {static_cast<uint32_t>(c + 1), reinterpret_cast<ANIM_CLIP*>(const_cast<ANIM_MULTI_CLIP*>(clips[c % kClips]))};
    m.animations[1] = {static_cast<uint32_t>(c + 101),
                       reinterpret_cast<ANIM_CLIP*>(const_cast<ANIM_MULTI_CLIP*>(clips[(c + 1) % kClips]))};
    m.participants[0] = {1, 0, 1.0f, 1.0f};
    m.participants[1] = {14, (c % 8 == 4) ? (1u << 5) : 0u, 1.0f, 1.0f};
    m.flags_a = MULTI_ANIM_SKIP_INTERRUPT | MULTI_ANIM_SKIP_PATH_TEST | ((c % 4 == 0) ? kSituationBit : 0u);
    m.weight = 0.5f + 0.1f * static_cast<float>(c % 5);
    m.distance_weight = 1.0f;
    m.angle_weight = 0.5f;
    g_table[c] = &m;
  }
  g_layouts = bench_clips::RandomLayouts(31, kLayouts);
}

void Place(int l) { bench_clips::PlaceLayout(g_layouts, l, g_home, g_away); }

MULTI_ANIM_REQUEST Request() {
  MULTI_ANIM_REQUEST r{};
  r.actors[0] = g_home[0];
  r.actors[1] = g_home[0];
  r.mask = kSituationBit;
  r.value = kSituationBit;
  return r;
}

int InUse(const ANIM_MULTI_CLIP* res) {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const ANIM_CLIP* cur = p->anim_player && p->anim_player->layer_a ? p->anim_player->layer_a->clip : nullptr;
    for (uint32_t i = 0; cur && i < res->actor_count; ++i)
      if (Anim_MultiClipEntries(res)[i].clip.get() == cur) return 1;
  }
  return 0;
}

// Every assignment of every candidate aligned and scored on both sides;
// the tests only for a score that would improve the best.
float Naive(const MULTI_ANIM_REQUEST& r) {
  const MULTI_ANIM_UTIL& u = *MultiAnim_GetBaseUtil();
  float best = MULTI_ANIM_NO_SCORE;
  for (int c = 0; c < kCandidates; ++c) {
    const MULTI_ANIM_CANDIDATE* cand = g_table[c];
    float cand_best = MULTI_ANIM_NO_SCORE;
    for (int k = 0; k < 5; ++k)
      for (int side = 0; side < 2; ++side) {
        MULTI_ANIM_MATCH m{};
        m.candidate = cand;
        m.mirrored = side;
        m.list.count = 2;
        m.list.actors[0] = g_home[0];
        m.list.actors[1] = g_away[k];
        m.list.weights[0] = {1.0f, 1.0f};
        m.list.weights[1] = {1.0f, 1.0f};
        m.list.resource = reinterpret_cast<const ANIM_MULTI_CLIP*>(cand->animations[side].animation.get());
        u.FillBlendParams(cand, &r, &m.list);
        u.AlignParticipants(&m);
        const float s = u.CheckCandidate(&m, cand->distance_weight, cand->angle_weight);
        if (s >= cand_best) continue;
        if (!u.FlagsMatch(cand, &r, side) || InUse(m.list.resource)) continue;
        if (!u.CheckParticipant(&m, &r, &m.list, 0) || !u.CheckParticipant(&m, &r, &m.list, 1)) continue;
        if (!u.ApplyDirectionConstraints(&r, &m) || !u.ValidateAgainstActors(&r, &m) || !u.Accept(&r, &m)) continue;
        cand_best = s;
      }
    if (cand_best != MULTI_ANIM_NO_SCORE && (best == MULTI_ANIM_NO_SCORE || cand_best < best + 10.0f * cand->weight))
      best = cand_best;
  }
  return best;
}

float Engine(const MULTI_ANIM_REQUEST& r) {
  MULTI_ANIM_MATCH out{};
  return MultiAnim_FindBestMatch(MultiAnim_GetBaseUtil(), g_table, kCandidates, &r, &out);
}

void Check() {
  const MULTI_ANIM_REQUEST r = Request();
  for (int l = 0; l < kLayouts; ++l) {
    Place(l);
    const float a = Naive(r), b = Engine(r);
    if (a != b) {
      std::fprintf(stderr, "layout %d: naive %f, engine %f\n", l, a, b);
      std::abort();
    }
  }
}

void BM_BestMatch(benchmark::State& state) {
  const MULTI_ANIM_REQUEST r = Request();
  bench_ratio::Alternate(state, {{"engine", [&] {
                                    float sum = 0.0f;
                                    for (int l = 0; l < kLayouts; ++l) {
                                      Place(l);
                                      sum += Engine(r);
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }},
                                 {"naive", [&] {
                                    float sum = 0.0f;
                                    for (int l = 0; l < kLayouts; ++l) {
                                      Place(l);
                                      sum += Naive(r);
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }}});
}
BENCHMARK(BM_BestMatch);

}  // namespace multianim_search_bench

int main(int argc, char** argv) {
  multianim_search_bench::StartMatch();
  multianim_search_bench::Check();
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Ratios to the references (goals as stated):");
  bench_ratio::PrintRatio(reporter, "best match vs align-and-score-everything", "BM_BestMatch", "engine", "naive",
                          bench_ratio::RATIO_TIME, "at most 0.3");
  benchmark::Shutdown();
  return 0;
}
