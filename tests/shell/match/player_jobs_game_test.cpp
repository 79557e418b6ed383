// The shown players' per-frame work in the program's own game on the built
// data set, frames seen: every on-court and bench player has his model set
// (his floor parts copied from resources whose materials were marked for
// the material resolver), each on-court player's three cloth slots are
// made in the game's block of model parts with his jersey and shorts
// instances, and in every frame of play his rig programs write his rig
// values, his jersey and shorts are solved and written once each on the
// cloth workers for their meshes' buffers, both slots carry the frame's
// stamp, the buffers hold the frame's vertices and no job is left once the
// frame is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/model_parts.h"
#include "platform/gpu/gpu_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/model/model.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_model_set.h"
#include "render/playermodel/player_model_variants.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_records.h"
#include "render/resource/gpu_resource.h"
#include "tests/shell/match/program_game.h"

namespace player_jobs_game_test {

constexpr float kUntouched = -12345.5f;
constexpr int64_t kFrom = 900, kTo = 960;

// What the cloth workers did in a frame, by instance.
struct WORK {
  std::mutex lock;
  std::map<const CLOTH_INSTANCE*, int32_t> solved, written;
  // The vertices each instance's job wrote for the upload.
  std::map<const CLOTH_INSTANCE*, std::vector<uint8_t>> output;
  void (*solve)(CLOTH_JOB_PARAMETERS*) = nullptr;
  void (*write)(CLOTH_JOB_PARAMETERS*) = nullptr;
};
WORK* g_work = nullptr;

void Solve(CLOTH_JOB_PARAMETERS* job) {
  g_work->solve(job);
  std::lock_guard<std::mutex> hold(g_work->lock);
  ++g_work->solved[job->instance];
}
void Write(CLOTH_JOB_PARAMETERS* job) {
  g_work->write(job);
  std::lock_guard<std::mutex> hold(g_work->lock);
  ++g_work->written[job->instance];
  if (job->output) {
    const auto* bytes = static_cast<const uint8_t*>(job->output);
    g_work->output[job->instance].assign(bytes, bytes + PlayerModel_ClothOutputSize(job->instance));
  }
}

struct WATCH {
  int32_t frames = 0, players_checked = 0, bench_sets = 0, bench_players = 0;
  int32_t rigged = 0, jerseys = 0, shorts = 0, stamped = 0, with_upload = 0, buffers = 0, buffers_held = 0;
  int32_t retired = 0, standing = 0;
  int32_t sets = 0, slots_in_block = 0, marked = 0;
  // What each garment buffer was sent this frame.
  std::map<GFX_MODEL_STREAM*, std::vector<std::vector<uint8_t>>> sent_to;

  static PLAYERMODEL_NODE* Node(GAME_ACTOR* a) {
    auto* record = reinterpret_cast<MATCH_PLAYER*>(Actor_GetPlayerRow(a));
    return record ? static_cast<PLAYERMODEL_NODE*>(record->draw_node) : nullptr;
  }
  // The device buffer's bytes are one of the outputs sent to it.
  static bool Holds(GFX_MODEL_STREAM* stream, const std::vector<std::vector<uint8_t>>& sent) {
    GPU_DEVICE* device = Gfx_GetModuleData()->shared_device;
    const GPU_HANDLE buffer = Gfx_PeekGpuObject(&stream->resource);
    void* at = nullptr;
    if (!device || !buffer || device->Lock(buffer, 0, 0, &at, GPU_LOCK_READONLY) != GPU_OK) return false;
    bool same = false;
    for (const std::vector<uint8_t>& bytes : sent) same = same || (at && std::memcmp(at, bytes.data(), bytes.size()) == 0);
    device->Unlock(buffer);
    return same;
  }

  void OnFrame(int64_t frame) {
    if (frame < kFrom || frame >= kTo) return;
    const bool judged = frame > kFrom;
    if (judged) ++frames;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      PLAYERMODEL_NODE* n = Node(a);
      if (!judged || !n) continue;
      ++players_checked;
      sets += n->set && n->set->attached;
      // His parts were built from resources whose materials were marked:
      // the copies carry the mark.
      bool all_marked = n->set != nullptr;
      for (int32_t part = 0; all_marked && part < 4; ++part) {
        GFX_SCENE_INSTANCE* in = n->set->floor.parts[part].instance;
        GFX_SCENE_NODE* nodes = in ? in->Nodes() : nullptr;
        all_marked = nodes && in->node_count > 0;
        for (int32_t k = 0; all_marked && k < in->node_count; ++k) all_marked = (nodes[k].flags & GFX_NODE_COPY_MARK) != 0;
      }
      marked += all_marked;
      const auto* block = static_cast<const uint8_t*>(Player_GetModelPartsBlock());
      const auto* jersey = static_cast<PLAYERCLOTH_JERSEY_SLOT*>(n->jersey_slot);
      const auto* pants = static_cast<PLAYERCLOTH_SHORTS_SLOT*>(n->shorts_slot);
      slots_in_block += block && jersey && pants && reinterpret_cast<const uint8_t*>(jersey) >= block &&
                        reinterpret_cast<const uint8_t*>(pants) >= block;
      // His body stands as tall as its rest pose, toes to the skull's
      // base (the rig folds a pose without its joints' turns onto the root).
      if (GFX_SCENE_PART* body = PlayerModel_GetFirstPart(n->set->floor.parts[2].instance))
        if (const KZMATRIX* joints = body->world_matrices.get())
          standing += joints[26].m[3][1] - std::min(joints[10].m[3][1], joints[22].m[3][1]) > 120.0f;
      if (n->rig_values) {
        bool main = true, second = true;
        for (int32_t k = 0; k < 10; ++k) {
          main = main && n->rig_values[k] != kUntouched;
          second = second && n->rig_values[12 + k] != kUntouched;
        }
        rigged += main && second;
      }
      std::lock_guard<std::mutex> hold(g_work->lock);
      if (jersey && jersey->instance)
        jerseys += g_work->solved[jersey->instance] == 1 && g_work->written[jersey->instance] == 1;
      if (pants && pants->instance)
        shorts += g_work->solved[pants->instance] == 1 && g_work->written[pants->instance] == 1;
      stamped += jersey && pants && jersey->frame_token != 0 && jersey->frame_token == pants->frame_token;
      // Each garment's vertices go to its mesh's buffer at its draw.
      int32_t sent = 0;
      for (int32_t part : {0, 1}) {
        const CLOTH_INSTANCE* i = part == 0 ? (pants ? pants->instance : nullptr) : (jersey ? jersey->instance : nullptr);
        GFX_SCENE_PART* record = PlayerModel_GetFirstPart(n->set->floor.parts[part].instance);
        GFX_MESH_RECORD mesh{record ? record->model.get() : nullptr, nullptr, 0, nullptr};
        GFX_MODEL_STREAM* stream = PlayerModel_GetClothVertexBuffer(&mesh);
        auto found = g_work->output.find(i);
        if (!i || !stream || found == g_work->output.end() || found->second.size() < stream->byte_size) continue;
        ++sent;
        sent_to[stream].emplace_back(found->second.begin(), found->second.begin() + stream->byte_size);
      }
      with_upload += sent == 2;
    }
    if (judged) {
      // Uploads happen on the replay at each garment's draw, into the
      // garment mesh's buffer (shared by the players of one garment): each
      // buffer sent to holds one of the frame's outputs, and no job is left
      // after the frame.
      for (const auto& [stream, outputs] : sent_to) {
        ++buffers;
        buffers_held += Holds(stream, outputs);
      }
      sent_to.clear();
      CLOTH_SCHEDULER* s = PlayerModel_GetClothScheduler();
      s->lock.Enter();
      retired += s->output_list.next == &s->output_list && s->plain_list.next == &s->plain_list;
      s->lock.Leave();
    }
    if (judged) {
      for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
        ++bench_players;
        PLAYERMODEL_NODE* n = Node(b);
        bench_sets += n && n->set && n->set->attached;
      }
    }
    // Arm the next frame.
    std::lock_guard<std::mutex> hold(g_work->lock);
    g_work->solved.clear();
    g_work->written.clear();
    g_work->output.clear();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (PLAYERMODEL_NODE* n = Node(a))
        if (n->rig_values)
          for (int32_t k = 0; k < 24; ++k) n->rig_values[k] = kUntouched;
  }
  static void Callback(int64_t frame, void* context) { static_cast<WATCH*>(context)->OnFrame(frame); }
};

class PLAYER_JOBS_GAME : public program_game::PROGRAM_GAME {};

TEST_F(PLAYER_JOBS_GAME, EveryOnCourtPlayersRigAndClothJobsRunEachFrameAndHisVerticesAreUploaded) {
  // The program opened without a window shows no frames; this test looks
  // at the frames a window would show.
  PlayerModel_SetFramesShown(1);
  WORK work;
  CLOTH_SCHEDULER* scheduler = PlayerModel_GetClothScheduler();
  ASSERT_GT(scheduler->worker_count, 0);
  work.solve = scheduler->runner.solve;
  work.write = scheduler->runner.write;
  g_work = &work;
  scheduler->runner.solve = &Solve;
  scheduler->runner.write = &Write;
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame_limit = kTo + 1;
  options.frame = &WATCH::Callback;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  Gfx_WaitGpuIdle();
  scheduler->runner.solve = work.solve;
  scheduler->runner.write = work.write;
  g_work = nullptr;
  PlayerModel_SetFramesShown(0);

  ASSERT_EQ(watch.frames, static_cast<int32_t>(kTo - kFrom - 1));
  const int32_t n = watch.frames * 10;
  EXPECT_EQ(watch.players_checked, n);
  EXPECT_EQ(watch.sets, n) << "every on-court player has his attached set";
  EXPECT_EQ(watch.marked, n) << "his parts' materials were offered to the material resolver";
  EXPECT_EQ(watch.bench_sets, watch.bench_players);
  EXPECT_GT(watch.bench_players, 0);
  EXPECT_EQ(watch.slots_in_block, n) << "his cloth slots are the game's model parts";
  EXPECT_EQ(watch.rigged, n) << "both rig programs wrote his values every frame";
  EXPECT_EQ(watch.standing, n) << "his body stands at its height";
  EXPECT_EQ(watch.jerseys, n) << "his jersey solved and written once a frame";
  EXPECT_EQ(watch.shorts, n) << "his shorts solved and written once a frame";
  EXPECT_EQ(watch.stamped, n) << "both slots carry the frame that used them";
  EXPECT_EQ(watch.with_upload, n) << "both his garments' vertices go to their meshes' buffers";
  EXPECT_GE(watch.buffers, watch.frames);
  EXPECT_EQ(watch.buffers_held, watch.buffers) << "the frame's vertices reached the buffers";
  EXPECT_EQ(watch.retired, watch.frames) << "every job of the frame was finished";
}

}  // namespace player_jobs_game_test
