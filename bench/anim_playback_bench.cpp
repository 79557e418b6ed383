// Anim_AdvancePlayback of 30 actors for one 60 Hz frame, each cross-fading
// two 21-joint layers in a blend-in, against a naive advance of the same
// frame, the two alternated in one benchmark. The clips carry 48 events
// each (foot marks, sounds and a few cutting events) spread over their
// second; a second run gives them 480 to show how the event handling
// scales (only reported). Every pass restores the 30 players to the same saved start (the
// player records and their layers; the poses are outputs) and advances them
// 1/60 s with a root callback and the players' end callback.
// The reference plays the same slices with the same layer arithmetic and
// the same pose evaluation; only its event handling is naive: every slice
// walks the whole event list of layer A's clip to collect the swept
// events, walks it again for the cutting ones, and the early-end test walks
// the whole list as well. The set-up checks once that both sides leave the
// same poses, heights and root motion. The goal row is the event handling
// alone (BM_EventSweep): every slice's event collection of that frame, ours
// against the naive walk. Also printed: the time of one frame for the 30
// actors and its share of the 60 Hz budget, and the hash of the player
// tests' seeded cross-fade run in this optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/clip_timing.h"
#include "tests/support/anim_crossfade_run.h"
#include "tools/anim/clip_writer.h"

namespace anim_playback_bench {

constexpr int kActors = 30;
constexpr float kFrame = 1.0f / 60.0f;
// Events a clip carries: the measured case, and a dense one that shows how
// the two sides scale with the list.
constexpr int kEvents = 48;
constexpr int kDenseEvents = 480;
constexpr uint32_t kJoints = 21;

// ------------------------------------------------------------ clips

CLIP_DESCRIPTION Clip21(uint32_t cycles, int compact, int shift, int events) {
  CLIP_DESCRIPTION d;
  d.key_rate = 30;
  d.duration = 1.0f;
  d.joint_count = kJoints;
  d.rotation_mask = (1u << kJoints) - 1u;
  d.translation_mask = 1u;
  d.flags = ANIM_CLIP_LOOPS;
  d.cycles = cycles;
  d.compact = compact;
  d.gaps.assign(30, 0);
  for (int k = 0; k < 31; ++k) {
    std::vector<ANIM_JOINT> key(kJoints);
    for (uint32_t j = 0; j < kJoints; ++j) {
      const float a = 0.04f * static_cast<float>(k + static_cast<int>(j) + shift);
      key[j] = ANIM_JOINT{{std::cos(a), std::sin(a) * 0.6f, std::sin(a) * 0.8f, 0.0f}, {0.0f, 100.0f, 0.0f, 1.0f}};
    }
    d.keys.push_back(key);
    CLIP_WRITER_ROOT_KEY r;
    r.y = 100.0f + static_cast<float>(k % 5);
    r.z = static_cast<float>(k * 4);
    r.heading = k * 0x40;
    d.root_keys.push_back(r);
  }
  // Marks and sounds that do nothing here, a cutting event every twelfth.
  const int32_t ids[] = {62, 26, 63, 22, 64, 26};
  for (int i = 0; i < events; ++i) {
    const int32_t id = i % 12 == 11 ? 92 : ids[i % 6];
    d.events.push_back({id, (static_cast<float>(i) + 0.5f) / static_cast<float>(events), {}});
  }
  return d;
}

// ------------------------------------------------------------ the naive reference

namespace naive {

int32_t Loops(const ANIM_CLIP* c) { return c && (c->word_b & ANIM_CLIP_LOOPS) != 0; }

// The whole list, every time.
int32_t NoSignificantEvent(const ANIM_CLIP* clip, float lower, float upper) {
  int32_t quiet = 1;
  for (const ANIM_EVENT* e = clip->events.get(); e && e->id != ANIM_EVENT_END_ID; ++e) {
    const ANIM_EVENT_KIND* kind = Anim_GetEventKind(e->id);
    if (e->time > lower && e->time < upper && kind && !(kind->flags & ANIM_EVENT_TAIL_SKIPPABLE)) quiet = 0;
  }
  return quiet;
}

// A slice's event sweep: what both sides' collections are asked.
struct SLICE {
  const ANIM_CLIP* clip;
  int32_t wrap;
  float from, to;
};
std::vector<SLICE>* g_slices = nullptr;  // when set, every sweep is kept here

int32_t Sweep(const ANIM_CLIP* clip, int32_t wrap, float from, float to, const ANIM_EVENT** out) {
  if (g_slices) g_slices->push_back({clip, wrap, from, to});
  int32_t n = 0;
  const ANIM_EVENT* first = clip->events.get();
  if (to > from) {
    if (from == 0.0f && wrap) from = -1.4e-45f;
    for (const ANIM_EVENT* e = first; e->id != ANIM_EVENT_END_ID; ++e)
      if (e->time > from && e->time <= to && n < ANIM_SLICE_EVENTS) out[n++] = e;
    return n;
  }
  if (to == clip->duration && wrap) to = Util_NextFloatUp(to);
  const ANIM_EVENT* last = nullptr;
  for (const ANIM_EVENT* e = first; e->id != ANIM_EVENT_END_ID; ++e)
    if (e->time < from) last = e;
  for (const ANIM_EVENT* e = last; e && e->time >= to && n < ANIM_SLICE_EVENTS; e = e == first ? nullptr : e - 1)
    out[n++] = e;
  return n;
}

float TimeToStop(const ANIM_PLAYER* p, const ANIM_LAYER* layer, int32_t* code) {
  *code = 0;
  if (!layer->clip) return ANIM_NO_END_TIME;
  const float rate = layer->rate;
  float t = rate == 0.0f ? ANIM_NO_END_TIME
                         : (rate > 0.0f ? (layer->clip->duration < layer->end_time ? layer->clip->duration
                                                                                     : layer->end_time) -
                                              layer->time
                                        : layer->time);
  if (t < 0.0f) t = 0.0f;
  *code = ANIM_SLICE_END;
  const int32_t blending = (p->player_flags & ANIM_PLAYER_BLENDING) != 0;
  if (blending) {
    float left = (p->blend_time > p->joint_blend_time ? p->blend_time : p->joint_blend_time) - p->blend_elapsed;
    if (left < 0.0f) left = 0.0f;
    if (t >= left) t = left, *code = ANIM_SLICE_BLEND_END;
  }
  if (rate != 0.0f) t /= std::fabs(rate);
  if (!blending && layer->time > 0.0f && t <= p->end_threshold && !Loops(layer->clip)) {
    const int32_t quiet = rate >= 0.0f ? NoSignificantEvent(layer->clip, layer->time, ANIM_NO_END_TIME)
                                       : NoSignificantEvent(layer->clip, -ANIM_NO_END_TIME, layer->time);
    if (quiet) t = 0.0f;
  }
  return t;
}

int32_t AdvanceSlice(ANIM_PLAYER* p, GAME_ACTOR* actor, float* t_io, ANIM_ROOT_CALLBACK root_callback) {
  float t = *t_io;
  ANIM_LAYER* a = p->layer_a;
  const ANIM_CLIP* clip = a->clip;
  int32_t result = 0;
  float step = a->rate * t;
  const ANIM_EVENT* swept[ANIM_SLICE_EVENTS];
  float from = a->time;
  const float to = a->time + step;
  if (p->first_slice && from != 0.0f) from = to > from ? Util_NextFloatDown(from) : Util_NextFloatUp(from);
  int32_t n = Sweep(clip, p->first_slice, from, to, swept);
  for (int32_t i = 0; i < n; ++i) {
    const ANIM_EVENT_KIND* kind = Anim_GetEventKind(swept[i]->id);
    if (!kind || !(kind->flags & ANIM_EVENT_STOPS_SLICE)) continue;
    const float at = swept[i]->time;
    step = at - a->time;
    if (a->rate != 0.0f) t = step / a->rate;
    result = ANIM_SLICE_EVENT_CUT;
    int32_t keep = i + 1;
    while (keep < n && swept[keep]->time == at) ++keep;
    n = keep;
    break;
  }
  Anim_MoveSliceLayers(p, actor, step, t, root_callback);
  for (int32_t i = 0; i < n; ++i) {
    const ANIM_EVENT_KIND* kind = Anim_GetEventKind(swept[i]->id);
    if (kind && kind->handler) kind->handler(swept[i], clip, actor);
  }
  *t_io = t;
  return result;
}

float PlaySlice(ANIM_PLAYER* p, GAME_ACTOR* actor, float remaining, ANIM_ROOT_CALLBACK root_callback,
                ANIM_END_CALLBACK end_callback) {
  int32_t code_a;
  const float ta = TimeToStop(p, p->layer_a, &code_a);
  float t = ta > remaining ? remaining : ta;
  int32_t code = ta > remaining ? 0 : code_a;
  int32_t code_b = 0;
  if ((p->player_flags & ANIM_PLAYER_LAYER_B) && p->layer_b->clip) {
    const float tb = TimeToStop(p, p->layer_b, &code_b);
    if (!(tb <= t) || Loops(p->layer_b->clip)) code_b = 0;
  }
  if (t > 0.0f) {
    const int32_t s = AdvanceSlice(p, actor, &t, root_callback);
    if (s & ANIM_SLICE_EVENT_CUT) code = remaining <= t ? code | s : s;
  }
  const ANIM_CLIP* clip_a = p->layer_a->clip;
  if (code & ANIM_SLICE_END) {
    end_callback(actor, clip_a);
    if (p->layer_a->clip == clip_a && Loops(clip_a) &&
        p->layer_a->time == (p->layer_a->rate < 0.0f ? clip_a->duration : 0.0f))
      p->first_slice = 1;
  } else if (code & ANIM_SLICE_BLEND_END) {
    p->player_flags &= ~(ANIM_PLAYER_BLENDING | ANIM_PLAYER_OLD_B_BLENDS);
  } else if ((code_b & ANIM_SLICE_END) && p->layer_b->clip) {
    end_callback(actor, p->layer_b->clip);
  }
  return t;
}

// The frames here never stall, so the restart after empty slices and the
// script hand-over are not reached.
void AdvancePlayback(ANIM_PLAYER* p, GAME_ACTOR* actor, float dt, ANIM_ROOT_CALLBACK root_callback,
                     ANIM_END_CALLBACK end_callback) {
  p->advanced_time = 0.0f;
  while (dt > 0.0f) dt -= PlaySlice(p, actor, dt, root_callback, end_callback);
  Anim_EvaluatePlayerPose(p, actor, nullptr);
}

}  // namespace naive

// ------------------------------------------------------------ actors

void MoveBy(GAME_ACTOR* actor, const ANIM_ROOT_DELTA* d) {
  actor->physics->position[0] += d->dx;
  actor->physics->position[2] += d->dz;
  actor->physics->facing = static_cast<int32_t>((static_cast<uint32_t>(actor->physics->facing) + d->heading) & 0xFFFFu);
}

struct SAVED {
  ANIM_PLAYER player;
  ANIM_LAYER layers[4];
  ACTOR_PHYSICS physics;
};

struct SCENE {
  std::vector<anim_crossfade_run::BOUND_CLIP*> clips;
  ANIM_PLAYER_RECORDS records[kActors];
  ACTOR_PHYSICS physics[kActors];
  ANIM_STATE states[kActors];
  GAME_ACTOR actors[kActors];
  SAVED saved[kActors];
  std::vector<naive::SLICE> slices;  // the frame's event sweeps

  explicit SCENE(int events) {
    clips.push_back(new anim_crossfade_run::BOUND_CLIP(Clip21(2, 0, 0, events)));
    clips.push_back(new anim_crossfade_run::BOUND_CLIP(Clip21(2, 1, 7, events)));
    clips.push_back(new anim_crossfade_run::BOUND_CLIP(Clip21(1, 0, 13, events)));
    for (int i = 0; i < kActors; ++i) {
      GAME_ACTOR& a = actors[i];
      a = GAME_ACTOR{};
      physics[i] = ACTOR_PHYSICS{};
      states[i] = ANIM_STATE{};
      a.kind = ACTOR_KIND_REFEREE;
      a.scale = 1.0f;
      a.physics = &physics[i];
      a.anim_state = &states[i];
      a.anim_player = Anim_SetUpPlayer(&records[i], static_cast<int32_t>(kJoints), (1u << kJoints) - 1u, nullptr);
      const float t = static_cast<float>(i) / kActors;
      Anim_PlayerStartClip(a.anim_player, clips[i % 3]->Clip(), t, 1.0f);
      // Two layers, a blend-in of 0.3 s: it lasts the whole frame.
      Anim_PlayOnActor(&a, clips[(i + 1) % 3]->Clip(), clips[(i + 2) % 3]->Clip(), std::fmod(t + 0.37f, 1.0f),
                       std::fmod(t + 0.61f, 1.0f), 0.3f, 1.0f, 1.0f, 0, 0, 0.4f, 0, ~0u, nullptr);
      SAVED& s = saved[i];
      s.player = records[i].player;
      for (int l = 0; l < 4; ++l) s.layers[l] = records[i].layers[l];
      s.physics = physics[i];
    }
  }
  ~SCENE() {
    for (auto* c : clips) delete c;
  }
  void Restore() {
    for (int i = 0; i < kActors; ++i) {
      records[i].player = saved[i].player;
      std::memcpy(records[i].layers, saved[i].layers, sizeof(saved[i].layers));
      physics[i] = saved[i].physics;
    }
  }
  void Ours() {
    Restore();
    for (int i = 0; i < kActors; ++i)
      Anim_AdvancePlayback(actors[i].anim_player, &actors[i], kFrame, MoveBy, Anim_OnAnimationEnd, 0);
  }
  // The pose evaluation both advances end with, from the saved start: a
  // part of the frame the event handling cannot touch.
  void Pose() {
    Restore();
    for (int i = 0; i < kActors; ++i) Anim_EvaluatePlayerPose(actors[i].anim_player, &actors[i], nullptr);
  }
  void Naive() {
    Restore();
    for (int i = 0; i < kActors; ++i)
      naive::AdvancePlayback(actors[i].anim_player, &actors[i], kFrame, MoveBy, Anim_OnAnimationEnd);
  }
  // Poses, heights, layer times and positions after a pass.
  std::vector<uint8_t> Result() const {
    std::vector<uint8_t> out;
    auto put = [&out](const void* p, size_t n) {
      out.insert(out.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    for (int i = 0; i < kActors; ++i) {
      put(records[i].pose, sizeof(ANIM_JOINT) * kJoints);
      put(&records[i].player.root_height, sizeof(float));
      put(records[i].layers, sizeof(records[i].layers));
      put(physics[i].position, sizeof(physics[i].position));
    }
    return out;
  }
};

SCENE* Scene(int events) {
  static SCENE* scenes[2] = {};
  SCENE*& s = scenes[events == kEvents ? 0 : 1];
  if (!s) {
    s = new SCENE(events);
    s->Naive();
    const std::vector<uint8_t> reference = s->Result();
    s->Ours();
    if (s->Result() != reference) {
      std::fprintf(stderr, "the naive advance plays a different frame\n");
      std::abort();
    }
    naive::g_slices = &s->slices;
    s->Naive();
    naive::g_slices = nullptr;
    // Both collections take the same events from every sweep.
    for (const naive::SLICE& c : s->slices) {
      const ANIM_EVENT *x[ANIM_SLICE_EVENTS], *y[ANIM_SLICE_EVENTS];
      const int32_t n = static_cast<int32_t>(Anim_CollectEventsInRange(ANIM_SLICE_EVENTS, c.wrap, c.clip, c.from, c.to, x) - x);
      if (n != naive::Sweep(c.clip, c.wrap, c.from, c.to, y) || !std::equal(x, x + n, y)) {
        std::fprintf(stderr, "the naive sweep collects different events\n");
        std::abort();
      }
    }
  }
  return s;
}

void BM_AdvancePlayback(benchmark::State& state) {
  SCENE* s = Scene(static_cast<int>(state.range(0)));
  bench_ratio::Alternate(state,
                         {{"ours", [s] { s->Ours(); }}, {"reference", [s] { s->Naive(); }}, {"pose", [s] { s->Pose(); }}});
}
BENCHMARK(BM_AdvancePlayback)->Arg(kEvents)->Arg(kDenseEvents);

// The event handling alone: the collection of every slice's swept events
// of the same frame, ours against the naive walk of the whole list. The
// advance is mostly the pose evaluation and the layer moves both sides
// share, so its ratio can only move by the event handling's share; this is
// the part the two sides differ in.
void BM_EventSweep(benchmark::State& state) {
  SCENE* s = Scene(static_cast<int>(state.range(0)));
  const std::vector<naive::SLICE>& slices = s->slices;
  bench_ratio::Alternate(state, {{"ours",
                                  [&slices] {
                                    const ANIM_EVENT* out[ANIM_SLICE_EVENTS];
                                    size_t n = 0;
                                    for (const naive::SLICE& c : slices)
                                      n += static_cast<size_t>(
                                          Anim_CollectEventsInRange(ANIM_SLICE_EVENTS, c.wrap, c.clip, c.from, c.to, out) - out);
                                    benchmark::DoNotOptimize(n);
                                  }},
                                 {"reference", [&slices] {
                                    const ANIM_EVENT* out[ANIM_SLICE_EVENTS];
                                    size_t n = 0;
                                    for (const naive::SLICE& c : slices)
                                      n += static_cast<size_t>(naive::Sweep(c.clip, c.wrap, c.from, c.to, out));
                                    benchmark::DoNotOptimize(n);
                                  }}});
}
BENCHMARK(BM_EventSweep)->Arg(kEvents)->Arg(kDenseEvents);

}  // namespace anim_playback_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the naive advance of the same frame (below 1 is faster):");
  char note[200] = "";
  const double pass = reporter.PassTime("BM_AdvancePlayback/48", "ours");
  if (pass > 0)
    std::snprintf(note, sizeof note, "%.1f us a frame for %d actors, %.4f of the 60 Hz budget", pass / 1000.0,
                  anim_playback_bench::kActors, pass / (1e9 / 60.0));
  char sweeps[80];
  std::snprintf(sweeps, sizeof sweeps, "%zu sweeps a frame", anim_playback_bench::Scene(anim_playback_bench::kEvents)->slices.size());
  bench_ratio::PrintRatio(reporter, "event collection of the frame's slices, 48 events a clip", "BM_EventSweep/48",
                          "ours", "reference", bench_ratio::RATIO_TIME, "<= 0.5", sweeps);
  bench_ratio::PrintRatio(reporter, "the same with 480 events a clip", "BM_EventSweep/480", "ours", "reference",
                          bench_ratio::RATIO_TIME, nullptr);
  bench_ratio::PrintRatio(reporter, "Anim_AdvancePlayback, 30 actors, 48 events a clip, vs naive", "BM_AdvancePlayback/48",
                          "ours", "reference", bench_ratio::RATIO_TIME, nullptr, note);
  bench_ratio::PrintRatio(reporter, "the same with 480 events a clip", "BM_AdvancePlayback/480", "ours", "reference",
                          bench_ratio::RATIO_TIME, nullptr);
  // What the goal asks of the event handling: the pose evaluation alone is
  // most of both sides, so even a free event handling leaves the ratio near 1.
  const double reference = reporter.PassTime("BM_AdvancePlayback/48", "reference");
  const double pose = reporter.PassTime("BM_AdvancePlayback/48", "pose");
  if (pass > 0 && reference > 0 && pose > 0)
    std::printf("the pose evaluation both sides share: %.1f us of ours' %.1f us and the reference's %.1f us; the "
                "event handling and layer moves of ours %.1f us, of the reference %.1f us; the ratio were all but "
                "the pose free in ours: %.3f\n",
                pose / 1000.0, pass / 1000.0, reference / 1000.0, (pass - pose) / 1000.0, (reference - pose) / 1000.0,
                pose / reference);
  std::printf("seeded cross-fade run hash in this build: %016llx\n",
              static_cast<unsigned long long>(anim_crossfade_run::Run(77)));
  benchmark::Shutdown();
  return 0;
}
