// One frame of the two per-frame animation passes, Anim_StepPlayers and
// Anim_StepAllActors, for a started match built by the roster tools (10
// on-court players, 14 bench players, 3 referees and the court-side actors
// of a full arena) with the default clip set ("kav_animations.iff", written
// by the clip set's writer) loaded as the match loads it: every actor
// starts on one of its loops, the sticks set, so that the players' choosers
// pick and blend the locomotion table's clips, followed by each actor's
// pose evaluation into the joint matrices that the next frame's foot flags
// read. The reference runs the same frame with the benchmark's naive
// sampler in place of the pose evaluation: every joint's two keys decoded
// one value at a time and blended with Util_SlerpQuaternions, a second
// layer sampled so and mixed in by its weight. The set-up checks once, after
// the choosers have run, that both give the same pose for every actor bit
// for bit. Also printed: the time of one frame and its share of the 60 Hz
// budget.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_default_clips.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/actor_pass.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "tests/support/anim_pass_clips.h"
#include "tools/anim/default_clips.h"
#include "tools/anim/key_reference.h"
#include "tools/roster/roster_writer.h"
#include "tests/support/game_type_fixture.h"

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

// Joint by joint: find its channels, decode both keys, slerp and lerp; a
// mirrored clip's values reflected into the side partner's slot.
void NaiveSample(const ANIM_CLIP* c, const ANIM_JOINT_MAP* map, float t, ANIM_JOINT* out) {
  uint32_t k, k1;
  float u;
  Anim_FindKeySegment(c, &k, t, &k1, &u);
  const int32_t compact = (c->word_b & ANIM_CLIP_COMPACT) ? 1 : 0;
  const int32_t mirrored = (c->word_b & ANIM_CLIP_MIRRORED) ? 1 : 0;
  const uint32_t stride = compact ? 4 : 6;
  const uint32_t values = Anim_ClipRotationCount(c) + Anim_ClipTranslationCount(c);
  const uint8_t* key0 = c->key_poses.get() + k * values * stride;
  const uint8_t* key1 = c->key_poses.get() + k1 * values * stride;
  const int32_t h0 = Anim_RootKeyHeading(c, k), h1 = Anim_RootKeyHeading(c, k1);
  if (!map) map = Anim_GetIdentityJointMap();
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
    if (mirrored)
      for (ANIM_JOINT* e : {&a, &b}) {
        e->rotation.y = -e->rotation.y;
        e->rotation.z = -e->rotation.z;
        e->translation.x = -e->translation.x;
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
    ANIM_JOINT& o = out[mirrored ? map->rows[j].mirrored_slot : map->rows[j].slot];
    o = {q, {p.x + (e.x - p.x) * u, p.y + (e.y - p.y) * u, p.z + (e.z - p.z) * u, p.w + (e.w - p.w) * u}};
    if (j == 0) TurnRoot(&o.translation, static_cast<int32_t>(u * static_cast<float>(h0 - h1)));
  }
}

// The player's pose the naive way: layer A, and layer B mixed in by its
// weight when it plays.
void NaiveEvaluate(ANIM_PLAYER* p) {
  const ANIM_LAYER* a = p->layer_a;
  const ANIM_LAYER* b = p->layer_b;
  NaiveSample(a->clip, p->joint_map, a->time, p->pose);
  p->root_height = Anim_SampleRootHeight(a->clip, a->time);
  if (!(p->player_flags & ANIM_PLAYER_LAYER_B) || !b->clip) return;
  ANIM_JOINT second[ANIM_POSE_JOINTS];
  NaiveSample(b->clip, p->joint_map, b->time, second);
  Anim_BlendPoseMasked(p->pose, second, p->active_mask & p->joint_mask, 0u, p->joint_map, b->weight, p->pose);
  if (p->active_mask & 1u)
    p->root_height = p->root_height * a->weight + Anim_SampleRootHeight(b->clip, b->time) * b->weight;
}

using bench_default_clips::SHARED_CLIPS;

// ------------------------------------------------- the match

struct MATCH {
  SHARED_CLIPS shared;
  const ANIM_CLIP* loops[6] = {SHARED_CLIPS::Clip(ANIM_CLIP_WALK),        SHARED_CLIPS::Clip(ANIM_CLIP_JOG),
                               SHARED_CLIPS::Clip(ANIM_CLIP_RUN),         SHARED_CLIPS::Clip(ANIM_CLIP_IDLE),
                               SHARED_CLIPS::Clip(ANIM_CLIP_DRIBBLE_WALK), SHARED_CLIPS::Clip(ANIM_CLIP_SHUFFLE_R)};
  int actors = 0, players = 0, bench = 0, referees = 0;

  MATCH() {
    bench_rows::InstallSmallLeagueTeams(kSideRows);
    game_type_fixture::Install();  // a normal game, five players a side
    Player_StartGame(1);
    // Every actor starts on a loop of the set from its own phase; the
    // sticks differ.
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
      const ANIM_CLIP* loop = loops[n++ % 6];
      Anim_PlayerStartClip(a->anim_player, loop, unit(random) * loop->duration, 1.0f);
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
      NaiveEvaluate(p);
    } else {
      Anim_EvaluatePlayerPose(p, a, nullptr);
    }
    anim_pass_clips::PoseToJointMatrices(a);
  }
  Ball_PostAnimationPass();
}

// Both samplers must leave the same pose, or the ratio compares different
// work: checked once the choosers have picked (and blended) their clips.
void CheckSamePoses() {
  for (int32_t frame = 0; frame < 30; ++frame) Frame<false>();
  int blended = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    ANIM_PLAYER* p = a->anim_player;
    if (!p || !a->anim_state || !p->layer_a->clip) continue;
    blended += (p->player_flags & ANIM_PLAYER_LAYER_B) != 0;
    Anim_EvaluatePlayerPose(p, a, nullptr);
    ANIM_JOINT ours[ANIM_POSE_JOINTS];
    std::memcpy(ours, p->pose, sizeof ours);
    const float height = p->root_height;
    NaiveEvaluate(p);
    if (std::memcmp(ours, p->pose, kJoints * sizeof(ANIM_JOINT)) != 0 || height != p->root_height) {
      std::fprintf(stderr, "anim_pass_bench: the two samplers disagree for actor %d\n", a->id);
      std::abort();
    }
  }
  if (blended == 0) {
    std::fprintf(stderr, "anim_pass_bench: no chooser blended two clips\n");
    std::abort();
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
