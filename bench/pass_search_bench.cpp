// The pass animation search in a 10-player match: MultiAnim_FindPassAnimation
// over the static pass candidate lists (212, 75 and 66), every candidate
// given a two-actor clip written by the clip writer and a record written by
// the pass table writer, for a decision of five receiver options, against a
// naive search that aligns and scores every candidate on both mirror sides
// first and only then applies the record's flag and window tests and the
// other checks to a score that would improve its best. One record in eight
// has a window that takes the pass angle, so most candidates fail their
// record tests. Both searches keep the same winning score; the set-up checks
// it and stops if they differ.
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
#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/multianim/passes/pass_strategy.h"
#include "gameplay/players/order/team_game_record.h"
#include "tools/anim/pass_table_resource_writer.h"

namespace pass_search_bench {

constexpr int kSideRows = 12;
constexpr int kClips = 4;
constexpr int kLayouts = 16;

GAME_ACTOR* g_home[5];
GAME_ACTOR* g_away[5];
std::vector<uint32_t> g_clip_words[kClips];
std::vector<PASS_ANIM_RECORD> g_records[3];
std::vector<float> g_layouts;

void StartMatch() {
  static GAMEPLAY_MATCH_TEAMS teams = bench_rows::SmallLeagueTeams(kSideRows);
  bench_actors::StartCourt(&teams);
  bench_clips::TakeSides(g_home, g_away);
  const ANIM_MULTI_CLIP* clips[kClips];
  for (int k = 0; k < kClips; ++k) clips[k] = bench_clips::WritePairClip(&g_clip_words[k], 150.0f + 100.0f * k);
  for (int kind = 0; kind < 3; ++kind) {
    const int n = MultiAnim_GetPassCandidateCount(kind);
    g_records[kind].clear();
    for (int c = 0; c < n; ++c) {
      // One in eight takes every angle; the others a 20-degree window off
      // to the side that the layouts' passes rarely fall in.
      const int open = c % 8 == 0;
      g_records[kind].push_back(
          PassTableResourceWriter_Record(0, 0, open ? 0 : 100 + c % 40, open ? 0 : 120 + c % 40, 0.0f, 120.0f));
    }
    MULTI_ANIM_CANDIDATE* const* list = MultiAnim_GetPassCandidates(kind);
    for (int c = 0; c < n; ++c) {
      auto* p = static_cast<PassAnimCandidate*>(list[c]);
      p->animations[0] = {static_cast<uint32_t>(c + 1),
                          reinterpret_cast<ANIM_CLIP*>(const_cast<ANIM_MULTI_CLIP*>(clips[c % kClips]))};
      p->animations[1] = {static_cast<uint32_t>(c + 1001),
                          reinterpret_cast<ANIM_CLIP*>(const_cast<ANIM_MULTI_CLIP*>(clips[(c + 1) % kClips]))};
      p->flags_a = MULTI_ANIM_SKIP_INTERRUPT | MULTI_ANIM_SKIP_PATH_TEST;
      p->weight = 0.5f + 0.1f * static_cast<float>(c % 5);
      p->angle_weight = 0.5f;
      p->record = &g_records[kind][c];
    }
  }
  g_layouts = bench_clips::RandomLayouts(47, kLayouts);
}

// Every player standing: the pass strategy refuses a root on the floor.
void Place(int l) {
  bench_clips::PlaceLayout(g_layouts, l, g_home, g_away);
  for (int k = 0; k < 5; ++k) g_home[k]->physics->position[1] = g_away[k]->physics->position[1] = 100.0f;
}

// Five options: the four team-mates over kinds 0, 0, 1, 2 and an opponent
// over kind 0; the target is the first team-mate.
MOVE_DECISION Decision() {
  MOVE_DECISION d{};
  d.option_count = 6;
  static constexpr int kKinds[5] = {0, 0, 1, 2, 0};
  for (int i = 1; i <= 5; ++i) {
    d.options[i].actor = i <= 4 ? g_home[i] : g_away[0];
    d.options[i].pass_kind = kKinds[i - 1];
  }
  for (int k = 0; k < 4; ++k) {
    d.predicted_point[k] = g_home[0]->physics->position[k];
    d.target_point[k] = g_home[1]->physics->position[k];
  }
  return d;
}

PASS_REQUEST Request(const MOVE_DECISION& d, int option) {
  PASS_REQUEST r{};
  r.actors[0] = g_home[0];
  r.actors[1] = d.options[option].actor;
  r.constraints[0].kind = 3;
  for (int k = 0; k < 4; ++k) r.constraints[0].point[k] = d.target_point[k];
  const float dx = d.target_point[0] - d.predicted_point[0], dz = d.target_point[2] - d.predicted_point[2];
  const int32_t a = static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(Util_Atan2Angle16(dx, dz))));
  r.angle = static_cast<int32_t>(std::lround(a * 360.0 / 65536.0));
  r.distance = std::sqrt(dx * dx + dz * dz) * 0.0328084f;
  MOVE_DECISION copy = d;
  copy.option_index = option;
  PASS_SITUATION s;
  MultiAnim_BuildPassSituation(&s, g_home[0], &copy);
  r.situation = s.situation;
  r.required = s.required;
  return r;
}

// Every candidate aligned and scored on both sides before its record and
// other tests; the aimed alignment is scored again.
float Naive(const MOVE_DECISION& d) {
  const PASS_MULTI_ANIM_UTIL& u = *MultiAnim_GetPassUtil();
  float best = 15.0f;
  for (int option = 1; option <= 5; ++option) {
    const PASS_REQUEST r = Request(d, option);
    const int kind = d.options[option].pass_kind;
    MULTI_ANIM_CANDIDATE* const* list = MultiAnim_GetPassCandidates(kind);
    float option_best = MULTI_ANIM_NO_SCORE;
    for (int c = 0; c < MultiAnim_GetPassCandidateCount(kind); ++c) {
      const MULTI_ANIM_CANDIDATE* cand = list[c];
      float cand_best = MULTI_ANIM_NO_SCORE;
      for (int side = 0; side < 2; ++side) {
        MULTI_ANIM_MATCH m{};
        m.candidate = cand;
        m.mirrored = side;
        m.list.count = 2;
        m.list.actors[0] = r.actors[0];
        m.list.actors[1] = r.actors[1];
        m.list.weights[0] = m.list.weights[1] = {1.0f, 1.0f};
        m.list.resource = reinterpret_cast<const ANIM_MULTI_CLIP*>(cand->animations[side].animation.get());
        u.FillBlendParams(cand, &r, &m.list);
        u.AlignParticipants(&m);
        benchmark::DoNotOptimize(u.CheckCandidate(&m, cand->distance_weight, cand->angle_weight));
        if (!u.FlagsMatch(cand, &r, side)) continue;
        if (!u.CheckParticipant(&m, &r, &m.list, 0) || !u.CheckParticipant(&m, &r, &m.list, 1)) continue;
        if (!u.ApplyDirectionConstraints(&r, &m) || !u.ValidateAgainstActors(&r, &m) || !u.Accept(&r, &m)) continue;
        const float s = u.CheckCandidate(&m, cand->distance_weight, cand->angle_weight);
        if (s < cand_best) cand_best = s;
      }
      if (cand_best != MULTI_ANIM_NO_SCORE &&
          (option_best == MULTI_ANIM_NO_SCORE || cand_best < option_best + 10.0f * cand->weight))
        option_best = cand_best;
    }
    if (option_best < best) best = option_best;
  }
  return best;
}

float Engine(const MOVE_DECISION& d0) {
  MOVE_DECISION d = d0;
  static PASS_CHOICE out;
  if (!MultiAnim_FindPassAnimation(g_home[0], &d, &out, 0)) return 15.0f;
  return MultiAnim_GetPassUtil()->CheckCandidate(&out.match, out.match.candidate->distance_weight,
                                                  out.match.candidate->angle_weight);
}

void Check() {
  int found = 0;
  for (int l = 0; l < kLayouts; ++l) {
    Place(l);
    const MOVE_DECISION d = Decision();
    const float a = Naive(d), b = Engine(d);
    found += b < 15.0f;
    if (std::fabs(a - b) > 1e-3f) {
      std::fprintf(stderr, "layout %d: naive %f, engine %f\n", l, a, b);
      std::abort();
    }
  }
  if (!found) {
    std::fprintf(stderr, "no layout finds a pass\n");
    std::abort();
  }
}

void BM_PassSearch(benchmark::State& state) {
  auto run = [](float (*search)(const MOVE_DECISION&)) {
    float sum = 0.0f;
    for (int l = 0; l < kLayouts; ++l) {
      Place(l);
      sum += search(Decision());
    }
    benchmark::DoNotOptimize(sum);
  };
  bench_ratio::Alternate(state, {{"engine", [&] { run(Engine); }}, {"naive", [&] { run(Naive); }}});
}
BENCHMARK(BM_PassSearch);

}  // namespace pass_search_bench

int main(int argc, char** argv) {
  pass_search_bench::StartMatch();
  pass_search_bench::Check();
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Ratios to the references (goals as stated):");
  bench_ratio::PrintRatio(reporter, "pass search vs align-and-score-everything", "BM_PassSearch", "engine", "naive",
                          bench_ratio::RATIO_TIME, "at most 0.3");
  benchmark::Shutdown();
  return 0;
}
