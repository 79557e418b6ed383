// One frame of the two per-frame animation passes, Anim_StepPlayers and
// Anim_StepAllActors, for a started match built by the roster tools (10
// on-court players, 14 bench players, 3 referees and the court-side actors
// of a full arena), every actor playing a 21-joint writer clip whose feet
// step up and down, the sticks set, followed by each actor's pose
// evaluation into the joint matrices that the next frame's foot flags
// read. The reference runs the same frame with the benchmark's naive
// sampler in place of the pose evaluation: every joint's two keys decoded
// one value at a time and blended with Util_SlerpQuaternions. The set-up
// checks once that both give the same pose for every actor bit for bit.
// Also printed: the time of one frame and its share of the 60 Hz budget.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/actor_pass.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/ball_game_order.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/team_data.h"
#include "league/roster/roster_data.h"
#include "tests/support/anim_crossfade_run.h"
#include "tests/support/anim_pass_clips.h"
#include "tools/anim/key_reference.h"
#include "tools/roster/roster_writer.h"

namespace anim_pass_bench {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSideRows = 12;
constexpr uint32_t kJoints = anim_pass_clips::kJoints;

// ------------------------------------------------- the naive sampler

void TurnRoot(KZVECTOR4* t, int32_t angle) {
  float s, c;
  Util_AngleSinCos(angle, &s, &c);
  const float x = t->x, z = t->z;
  t->x = x * c + z * s;
  t->z = z * c - x * s;
}

// Joint by joint: find its channels, decode both keys, slerp and lerp.
void NaiveSample(const ANIM_CLIP* c, float t, ANIM_JOINT* out) {
  uint32_t k, k1;
  float u;
  Anim_FindKeySegment(c, &k, t, &k1, &u);
  const int32_t compact = (c->word_b & ANIM_CLIP_COMPACT) ? 1 : 0;
  const uint32_t stride = compact ? 4 : 6;
  const uint32_t values = Anim_ClipRotationCount(c) + Anim_ClipTranslationCount(c);
  const uint8_t* key0 = c->key_poses.get() + k * values * stride;
  const uint8_t* key1 = c->key_poses.get() + k1 * values * stride;
  const int32_t h0 = Anim_RootKeyHeading(c, k), h1 = Anim_RootKeyHeading(c, k1);
  uint32_t r = 0, tr = 0;
  for (uint32_t j = 0; j < kJoints; ++j) {
    ANIM_JOINT a{{1, 0, 0, 0}, {0, 0, 0, 1}}, b = a;
    if ((c->rotation_mask >> j) & 1) {
      a.rotation = KeyReference_Rotation(compact, key0 + r * stride);
      b.rotation = KeyReference_Rotation(compact, key1 + r * stride);
      ++r;
    }
    if ((c->translation_mask >> j) & 1) {
      const uint32_t at = (Anim_ClipRotationCount(c) + tr) * stride;
      a.translation = KeyReference_Translation(compact, key0 + at);
      b.translation = KeyReference_Translation(compact, key1 + at);
      ++tr;
    }
    if (j == 0) TurnRoot(&b.translation, h1 - h0);
    KZQUATERNION q;
    Util_SlerpQuaternions(&q, &a.rotation, &b.rotation, u);
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (n > 0.0f) {
      const float inv = 1.0f / n;
      q = {q.w * inv, q.x * inv, q.y * inv, q.z * inv};
    }
    const KZVECTOR4 p = a.translation, e = b.translation;
    out[j] = {q, {p.x + (e.x - p.x) * u, p.y + (e.y - p.y) * u, p.z + (e.z - p.z) * u, p.w + (e.w - p.w) * u}};
    if (j == 0) TurnRoot(&out[0].translation, static_cast<int32_t>(u * static_cast<float>(h0 - h1)));
  }
}

// ------------------------------------------------- the match

std::vector<PLAYERDATA> g_rows[2];
TEAMDATA g_teams[2];

PLAYERDATA* NextRow(const PLAYERDATA* p, int side) {
  std::vector<PLAYERDATA>& r = g_rows[side];
  if (p < r.data() || p >= r.data() + r.size()) return nullptr;
  const size_t i = static_cast<size_t>(p - r.data()) + 1;
  return i < r.size() ? &r[i] : nullptr;
}

struct MATCH {
  anim_crossfade_run::BOUND_CLIP clips[3] = {
      anim_crossfade_run::BOUND_CLIP(anim_pass_clips::StepClip(0, 0, 0x20)),
      anim_crossfade_run::BOUND_CLIP(anim_pass_clips::StepClip(7, 1, -0x30)),
      anim_crossfade_run::BOUND_CLIP(anim_pass_clips::StepClip(13, 0, 0x10))};
  int actors = 0, players = 0, bench = 0, referees = 0;

  MATCH() {
    ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
    shape.per_team = kSideRows;
    ROSTER_WRITER w(2 * ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
    if (RosterWriter_WriteLeague(&w, ROSTER_WRITER_DEFAULT_SEED, shape) != 1 ||
        w.Count(ROSTER_TABLE_PLAYERS) < 2 * kSideRows)
      std::abort();
    for (int side = 0; side < 2; ++side) {
      g_rows[side].resize(kSideRows);
      for (int i = 0; i < kSideRows; ++i) {
        std::memcpy(static_cast<void*>(&g_rows[side][i]), w.At(w.Row(ROSTER_TABLE_PLAYERS, side * kSideRows + i)),
                    sizeof(PLAYERDATA));
        PLAYERDATA& p = g_rows[side][i];
        p.first_name = p.last_name = nullptr;
        p.team = p.team2 = nullptr;
        p.college = nullptr;
        p.head = nullptr;
        p.reference48 = nullptr;
        p.text236 = nullptr;
        p.reference272 = p.reference276 = nullptr;
      }
      g_teams[side].player_count = kSideRows;
    }
    GAMEPLAY_MATCH_TEAMS t{};
    t.home_first = [] { return &g_rows[0][0]; };
    t.home_next = [](const PLAYERDATA* p) { return NextRow(p, 0); };
    t.away_first = [] { return &g_rows[1][0]; };
    t.away_next = [](const PLAYERDATA* p) { return NextRow(p, 1); };
    t.player_slot = [](const PLAYERDATA* p) -> int32_t {
      for (int side = 0; side < 2; ++side)
        if (p >= g_rows[side].data() && p < g_rows[side].data() + kSideRows)
          return static_cast<int32_t>(p - g_rows[side].data());
      return -1;
    };
    t.home_team = [] { return &g_teams[0]; };
    t.away_team = [] { return &g_teams[1]; };
    Player_SetMatchTeams(&t);
    GameType_SetRuleWord(4, 5);  // five players a side
    Player_StartGame(1);
    // Every actor walks on a clip from its own phase; the sticks differ.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int n = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      if (!a->anim_player || !a->anim_state) continue;
      ++actors;
      players += a->kind == ACTOR_KIND_PLAYER;
      bench += a->kind == ACTOR_KIND_BENCH;
      referees += a->kind == ACTOR_KIND_REFEREE;
      a->physics->position[0] = 1200.0f * unit(random) - 600.0f;
      a->physics->position[2] = 2400.0f * unit(random) - 1200.0f;
      Anim_PlayerStartClip(a->anim_player, clips[n++ % 3].Clip(), unit(random), 1.0f);
      if (a->controller) {
        a->controller->stick_magnitude = unit(random) < 0.4f ? 0.0f : unit(random);
        a->controller->stick_angle = static_cast<int32_t>(unit(random) * 65535.0f);
      }
      anim_pass_clips::PoseToJointMatrices(a);
    }
    if (players != 10 || bench != 14 || referees != 3) {
      std::fprintf(stderr, "anim_pass_bench: %d players, %d bench, %d referees\n", players, bench, referees);
      std::abort();
    }
  }
};

MATCH& Match() {
  static MATCH* m = new MATCH();
  return *m;
}

// The layers move on by the frame (the playback itself is not what is
// measured), then each actor's pose and joint matrices, then the
// post-animation pass (size correction and foot lock) for every actor.
template <bool NAIVE>
void Frame() {
  GameTimer_StepRoot(kFrame);
  Anim_StepPlayers();
  Anim_StepAllActors();
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    ANIM_PLAYER* p = a->anim_player;
    if (!p || !a->anim_state || !p->layer_a->clip) continue;
    ANIM_LAYER* l = p->layer_a;
    l->time = std::fmod(l->time + kFrame * l->rate, l->clip->duration);
    if constexpr (NAIVE) {
      NaiveSample(l->clip, l->time, p->pose);
      p->root_height = Anim_SampleRootHeight(l->clip, l->time);
    } else {
      Anim_EvaluatePlayerPose(p, a, nullptr);
    }
    anim_pass_clips::PoseToJointMatrices(a);
  }
  Ball_PostAnimationPass();
}

// Both samplers must leave the same pose, or the ratio compares different
// work.
void CheckSamePoses() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    ANIM_PLAYER* p = a->anim_player;
    if (!p || !a->anim_state || !p->layer_a->clip) continue;
    Anim_EvaluatePlayerPose(p, a, nullptr);
    ANIM_JOINT naive[ANIM_POSE_JOINTS];
    NaiveSample(p->layer_a->clip, p->layer_a->time, naive);
    if (std::memcmp(naive, p->pose, kJoints * sizeof(ANIM_JOINT)) != 0) {
      std::fprintf(stderr, "anim_pass_bench: the two samplers disagree for actor %d\n", a->id);
      std::abort();
    }
  }
}

void BM_AnimPasses(benchmark::State& state) {
  Match();
  static const bool checked = (CheckSamePoses(), true);
  (void)checked;
  bench_ratio::Alternate(state, {{"passes",
                                  [] {
                                    Frame<false>();
                                    benchmark::ClobberMemory();
                                  }},
                                 {"reference", [] {
                                    Frame<true>();
                                    benchmark::ClobberMemory();
                                  }}});
}
BENCHMARK(BM_AnimPasses);

}  // namespace anim_pass_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading(
      "Time ratio to the same frame with a naive joint-by-joint sampler for the poses (below 1 is faster):");
  char note[200] = "";
  const double pass = reporter.PassTime("BM_AnimPasses", "passes");
  if (pass > 0)
    std::snprintf(note, sizeof note, "%.1f us a frame for %d actors, %.4f of the 60 Hz budget (goal under 0.05)",
                  pass / 1000.0, anim_pass_bench::Match().actors, pass / (1e9 / 60.0));
  bench_ratio::PrintRatio(reporter, "Anim_StepPlayers + Anim_StepAllActors + poses + post pass vs naive sampler",
                          "BM_AnimPasses", "passes", "reference", bench_ratio::RATIO_TIME, "<= 0.7", note);
  benchmark::Shutdown();
  return 0;
}
