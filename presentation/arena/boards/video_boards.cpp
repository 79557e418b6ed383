/*
 * Runs each board as a small fade state machine and renders its current clip into a texture that
 * the venue's materials sample. Set-up must come first: it fills one shared state with scenes,
 * targets, material lists and the replay channel, and other steps return early until its ready
 * flag is set. A cue only records a request and restarts the fade; the update makes the switch,
 * advances clip time and records a keyframe; the render then reads the result. Replay playback
 * writes the same state from keyframes and draws through the same path. Release undoes the set-up.
 */
#include "presentation/arena/boards/video_boards.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "camera/core/camera_module.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_registry.h"
#include "engine/util/sort.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/arena/boards/board_dressing.h"
#include "presentation/arena/boards/board_texts.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/venue/light_show.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/render_targets.h"
#include "render/effects/fullscreen_effects.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/gpu_resource.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/view/view.h"

// Board 0 ends its clip table with made-up slots the default data set
// carries; so do boards 1 and 2 after the rows that are fixed.
const ARENA_BOARD_ROW ARENA_BOARD_TABLE[ARENA_BOARDS] = {
    {0x6A7D9F4Du, 1024, 32, 1024, 128, {1.0f, 1.0f}, {0.25f, 1.0f}, 26},
    {0x7CD7BD7Cu, 256, 256, 256, 256, {1.0f, 1.0f}, {1.0f, 1.0f}, 16},
    {0x884286BCu, 1024, 32, 0, 0, {1.0f, 1.0f}, {0.5f, 1.0f}, 26},
    {0xD98A2CA4u, 256, 256, 0, 0, {1.0f, 1.0f}, {1.0f, 1.0f}, 8},
};

// Entries not listed here are zero, so a clip number below the board's count can still have no
// scene. Clip 0 on boards 0, 1 and 3 is such an empty slot and leaves the board cleared. Board 1's
// clip 2 has no scene either, because the draw code gives that number a quad of its own.
const ARENA_BOARD_CLIP ARENA_BOARD_CLIPS[ARENA_BOARDS][ARENA_BOARD_CLIP_SLOTS] = {
    {{0, 0},
     {0xCC070166u, 1},
     {0x4FD8DB39u, 1},
     {"board0_clip03"_kzhash, 1},
     {"board0_clip04"_kzhash, 1},
     {"board0_clip05"_kzhash, 0},
     {"board0_clip06"_kzhash, 1},
     {"board0_clip07"_kzhash, 1},
     {"board0_clip08"_kzhash, 0},
     {"board0_clip09"_kzhash, 1},
     {"board0_clip10"_kzhash, 1},
     {"board0_clip11"_kzhash, 1},
     {"board0_clip12"_kzhash, 0},
     {"board0_clip13"_kzhash, 1}},
    {{0, 0},
     {0, 0},
     {0, 0},
     {0x09D11D04u, 1},
     {0x9FDC8928u, 0},
     {"board1_clip05"_kzhash, 1},
     {"board1_clip06"_kzhash, 1},
     {"board1_clip07"_kzhash, 1},
     {"board1_clip08"_kzhash, 0},
     {"board1_clip09"_kzhash, 1}},
    {{0xC37E2101u, 1}, {0xC37E2101u, 1}, {"board2_clip02"_kzhash, 1}, {"board2_clip03"_kzhash, 1}},
    {{0, 0}, {0, 0}, {0, 0}, {0x82C59011u, 1}, {0x9FB4F30Au, 1}, {0x931AB5A8u, 1}, {0x3F581F60u, 1},
     {0x7C6E9802u, 1}},
};

namespace video_boards_local {

constexpr uint32_t kFileHash = "video_boards.cpp"_kzhash;
constexpr uint32_t kBaseSampler = "BaseSampler"_kzhash;
constexpr uint32_t kColorScale = "ColorScale"_kzhash;
constexpr uint32_t kTextureType = 0x5C369069u;

// All fades start at 0, so the first update with a positive dt already counts as a crossing and
// makes the requested clip current, without a fade-out before it.
VideoBoardState Initial() {
  VideoBoardState s{};
  for (int b = 0; b < ARENA_BOARDS; ++b) s.current_clip[b] = s.requested_clip[b] = 0;
  s.featured_index = -1;
  s.featured_id = -1;
  s.cached_id = -1;
  return s;
}
// Release copies this over the whole live state, which also clears the ready flag and lets set-up
// run again.
const VideoBoardState kInitial = Initial();
VideoBoardState state = Initial();
ARENA_BOARD_SERVICES services{};

// Calls a service entry, or gives the fallback when the entry is null. R is deduced from both the
// function and the fallback, so the two types must match exactly.
template <typename R, typename... A>
R Ask(R (*f)(A...), R otherwise, A... a) {
  return f ? f(a...) : otherwise;
}

uint32_t Context(int32_t item) {
  return services.GameLoader_GetItemContext ? services.GameLoader_GetItemContext(item) : 0;
}

// Sampled once during set-up and kept in the state. Target sizes, view scales and material sizes
// all read that stored value, so they agree until the boards are released.
bool CareerScene() {
  return Ask(services.Career_GetDraftRoomWord, 0) != 0 || Ask(services.Career_GetPressSceneWord, 0) != 0;
}

// Symmetric around zero, so one falling value gives both halves of the fade: 0.25 gives 0.5, 0
// gives black, -0.1 gives 0.2, and anything at or beyond 0.5 either way gives full brightness.
float Brightness(float f) {
  const float b = 2.0f * std::fabs(f);
  return b < 1.0f ? b : 1.0f;
}

// The fade's step: 1 when it crossed from 0 or more to below 0.
int32_t StepFade(float* f, float dt) {
  const float before = *f;
  *f -= dt;
  // Restarting just below zero drops any overshoot, so the fade-in begins from black even after a
  // long frame: 0.01 less a dt of 0.03 becomes a tiny negative number, not -0.02. The value has to
  // be negative, since a plain 0 would count as another crossing on the next step.
  if (before >= 0.0f && *f < 0.0f) {
    *f = -std::numeric_limits<float>::denorm_min();
    return 1;
  }
  return 0;
}

// Null means either a number out of range or an empty slot. Callers that must tell the two apart
// use ValidClip, which accepts empty slots, so a board can be cued to a blank clip.
GFX_SCENE_INSTANCE* ClipScene(int32_t board, int32_t clip) {
  if (board < 0 || board >= ARENA_BOARDS || clip < 0 || clip >= ARENA_BOARD_TABLE[board].clips) return nullptr;
  return state.clip_scenes[board][clip];
}

bool ValidClip(int32_t board, int32_t clip) {
  return board >= 0 && board < ARENA_BOARDS && clip >= 0 && clip < ARENA_BOARD_TABLE[board].clips;
}

// Only red, green and blue follow the brightness; the fourth component stays at 1.
void WriteColourScales(int32_t board, float b) {
  const ARENA_BOARD_COLOUR_LIST& list = state.colour_scales[board];
  for (int32_t i = 0; i < list.count; ++i) Gfx_SetSceneFloat4Parameter(list.materials[i], kColorScale, b, b, b, 1.0f);
}

// Writes the mask in both cases, so leaving the hidden clip brings the material back.
void ShowBoardZeroMaterial(int32_t clip) {
  if (GFX_SCENE_NODE* m = Arena_FindSceneMaterial(state.scene_a, ARENA_BOARD_TABLE[0].material))
    m->pass_mask = clip == ARENA_BOARD_HIDDEN_CLIP ? 0u : 0xFFFFFFFFu;
}

// Compares instead of subtracting, because the difference of two 32-bit hashes does not fit an
// int: 0xF0000000 less 0x10000000 would turn negative and sort the larger one first.
int CompareTextRows(const void* a, const void* b) {
  const uint32_t x = static_cast<const ARENA_BOARD_TEXT_ROW*>(a)->element;
  const uint32_t y = static_cast<const ARENA_BOARD_TEXT_ROW*>(b)->element;
  return x < y ? -1 : x > y ? 1 : 0;
}

// The two texture records live inside the block being freed, so both are released before the
// memory goes. A null block pointer marks a board that never got targets.
void ReleaseTargets() {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  for (int b = 0; b < ARENA_BOARDS; ++b) {
    if (!state.target_memory[b]) continue;
    Gfx_ReleaseTexture(state.colour_targets[b]);
    Gfx_ReleaseTexture(state.depth_targets[b]);
    if (heap) heap->Free(state.target_memory[b], kFileHash, 681);
    state.target_memory[b] = nullptr;
    state.colour_targets[b] = state.depth_targets[b] = nullptr;
  }
}

void ApplyChannel(REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float f) {
  Arena_ApplyBoardSample(static_cast<const uint8_t*>(a), static_cast<int32_t>(la), static_cast<const uint8_t*>(b),
                         static_cast<int32_t>(lb), f);
}

}  // namespace video_boards_local

namespace VBL = video_boards_local;

// The table is copied, so the caller's need not outlive the call. Passing null empties every
// entry, which puts all service calls back on their fallbacks.
void Arena_SetBoardServices(const ARENA_BOARD_SERVICES* s) { VBL::services = s ? *s : ARENA_BOARD_SERVICES{}; }
const ARENA_BOARD_SERVICES& Arena_GetBoardServices() { return VBL::services; }
VideoBoardState& Arena_GetBoardState() { return VBL::state; }
const VideoBoardState& Arena_GetInitialBoardState() { return VBL::kInitial; }

// Needs the career flag and both venue scenes in the state beforehand. A board is skipped when its
// size is zero, when neither scene has its material, or when an allocation or creation fails; its
// block pointer then stays null, and drawing and binding test that pointer.
int32_t Arena_CreateBoardTargets() {
  VideoBoardState& s = VBL::state;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  int32_t made = 0;
  for (int b = 0; b < ARENA_BOARDS; ++b) {
    const ARENA_BOARD_ROW& row = ARENA_BOARD_TABLE[b];
    const uint32_t w = s.career ? row.career_width : row.width;
    const uint32_t h = s.career ? row.career_height : row.height;
    if (!w || !h || !heap) continue;
    if (!Arena_FindSceneMaterial(s.scene_a, row.material) && !Arena_FindSceneMaterial(s.scene_b, row.material)) continue;
    uint32_t bytes = 0, alignment = 0;
    if (!Gfx_ComputeTextureSize(ARENA_BOARD_COLOUR_FORMAT, w, h, 1, 1, 1, &bytes, &alignment, 0, nullptr) || !bytes)
      continue;
    constexpr uint32_t kRecords = 2 * sizeof(GFX_TEXTURE);
    // One block per board: the colour record, the depth record, then room for the colour pixels.
    // The colour record sits at the very start, and this same pointer is what gets freed later.
    auto* memory = static_cast<uint8_t*>(heap->Alloc(kRecords + bytes, 16, 0, VBL::kFileHash, 654));
    if (!memory) continue;  // the board goes without targets
    std::memset(memory, 0, kRecords);
    GFX_TEXTURE* colour = reinterpret_cast<GFX_TEXTURE*>(memory);
    GFX_TEXTURE* depth = colour + 1;
    // The pixel block is not handed to the device: uploads of a system copy
    // would overwrite what the board renders.
    if (!Gfx_CreateRenderTarget(colour, ARENA_BOARD_COLOUR_FORMAT, w, h, 1, 1, 1, nullptr, nullptr, 0) ||
        !Gfx_CreateRenderTarget(depth, ARENA_BOARD_DEPTH_FORMAT, w, h, 1, 1, 1, nullptr, nullptr, 0)) {
      // If the colour target failed, the depth call was never made and its record is still all
      // zero bytes from the memset above.
      Gfx_ReleaseTexture(colour);
      Gfx_ReleaseTexture(depth);
      heap->Free(memory, VBL::kFileHash, 681);
      continue;
    }
    if (Gfx_HoldsDevice()) {
      Gfx_CreateGpuObjectNow(&colour->device);
      Gfx_CreateGpuObjectNow(&depth->device);
    }
    s.colour_targets[b] = colour;
    s.depth_targets[b] = depth;
    s.target_memory[b] = memory;
    ++made;
  }
  return made;
}

// Run once per venue scene, after the targets exist: a board without a target keeps whatever
// texture its material already had. Each call appends to the colour-scale lists, so they must be
// emptied before a new set-up or materials would be listed twice.
void Arena_BindBoardMaterials(GFX_SCENE_INSTANCE* scene) {
  VideoBoardState& s = VBL::state;
  if (!scene) return;
  const float scale = s.career ? 0.2f : 0.1f;
  GFX_TEXTURE* overlay = static_cast<GFX_TEXTURE*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, VBL::Context(ARENA_BOARD_TEXTURE_ITEM), ARENA_BOARD_OVERLAY_TEXTURE, VBL::kTextureType, 0,
      nullptr, 0));
  for (int b = 0; b < ARENA_BOARDS; ++b) {
    const ARENA_BOARD_ROW& row = ARENA_BOARD_TABLE[b];
    GFX_SCENE_NODE* m = Arena_FindSceneMaterial(scene, row.material);
    if (!m) continue;
    GFX_PARAMETER_HANDLE h{};
    if (Gfx_FindSceneParameter(m, VBL::kBaseSampler, &h) && s.target_memory[b]) {
      Gfx_SetSceneTexture(m, VBL::kBaseSampler, s.colour_targets[b]);
      m->flags &= ~1u;
    }
    if (overlay && Gfx_FindSceneParameter(m, ARENA_BOARD_OVERLAY_PARAMETER, &h))
      Gfx_SetSceneTexture(m, ARENA_BOARD_OVERLAY_PARAMETER, overlay);
    // The material receives the target's size times the scale. Board 0 gets 102.4 by 3.2 from 1024
    // by 32 normally, and 204.8 by 25.6 from 1024 by 128 in a career scene.
    if (Gfx_FindSceneParameter(m, ARENA_BOARD_SIZE_PARAMETER, &h)) {
      const float w = s.career ? row.career_width : row.width;
      const float ht = s.career ? row.career_height : row.height;
      Gfx_SetSceneFloat4Parameter(m, ARENA_BOARD_SIZE_PARAMETER, w * scale, ht * scale, 0.0f, 0.0f);
    }
    ARENA_BOARD_COLOUR_LIST& list = s.colour_scales[b];
    if (Gfx_FindSceneParameter(m, VBL::kColorScale, &h) && list.count < ARENA_BOARD_COLOUR_SCALES)
      list.materials[list.count++] = m;
  }
}

// The output is cleared first, so clip slots without a scene name stay null.
void Arena_FindBoardScenes(ARENA_BOARD_SCENES* out) {
  *out = ARENA_BOARD_SCENES{};
  out->a = Arena_FindScene(ARENA_BOARD_SCENE_A, VBL::Context(ARENA_BOARD_VENUE_ITEM));
  out->b = Arena_FindScene(ARENA_BOARD_SCENE_B);
  const uint32_t clips = VBL::Context(ARENA_BOARD_CLIP_ITEM);
  for (int b = 0; b < ARENA_BOARDS; ++b)
    for (int c = 0; c < ARENA_BOARD_TABLE[b].clips; ++c)
      if (const uint32_t name = ARENA_BOARD_CLIPS[b][c].scene) out->clips[b][c] = Arena_FindScene(name, clips);
}

void Arena_StartVideoBoards() {
  if (VBL::state.ready) return;
  static ARENA_BOARD_SCENES scenes;
  Arena_FindBoardScenes(&scenes);
  Arena_SetUpVideoBoards(scenes);
}

// The order matters. The career flag and venue scenes feed target creation, the targets must exist
// before materials are bound to them, and the colour-scale lists are emptied before binding fills
// them. The ready flag is set last, so updates, drawing and playback do nothing until all of it is
// in place.
void Arena_SetUpVideoBoards(const ARENA_BOARD_SCENES& scenes) {
  VideoBoardState& s = VBL::state;
  if (s.ready) return;
  s.career = VBL::CareerScene() ? 1 : 0;
  // 1: the text table, sorted by element for the binary search.
  Arena_FillBoardTextTable(s.text_table);
  Util_ShellSort(s.text_table, ARENA_BOARD_TEXT_ROWS, sizeof(ARENA_BOARD_TEXT_ROW), &VBL::CompareTextRows, 0);
  // 2-3: the venue scenes, the colour-scale lists and the targets.
  s.scene_a = scenes.a;
  s.scene_b = scenes.b;
  for (ARENA_BOARD_COLOUR_LIST& list : s.colour_scales) list = ARENA_BOARD_COLOUR_LIST{};
  Arena_CreateBoardTargets();
  // 4: the clip scenes, dressed with both clubs.
  for (int b = 0; b < ARENA_BOARDS; ++b)
    for (int c = 0; c < ARENA_BOARD_TABLE[b].clips; ++c) {
      const ARENA_BOARD_CLIP& row = ARENA_BOARD_CLIPS[b][c];
      GFX_SCENE_INSTANCE* scene = row.scene ? scenes.clips[b][c] : nullptr;
      s.clip_scenes[b][c] = scene;
      if (!scene) continue;
      if (row.loop)
        scene->flags |= GFX_INSTANCE_LOOPING;
      else
        scene->flags &= ~GFX_INSTANCE_LOOPING;
      // Starts with the clubs unswapped; each cue dresses its clip again according to the score at
      // that moment.
      Arena_DressClipSceneWithClubs(scene, 0);
    }
  // 5: the board materials of both venue scenes.
  Arena_BindBoardMaterials(s.scene_a);
  Arena_BindBoardMaterials(s.scene_b);
  // 6: the channel, the facts and the featured player.
  s.channel = REPLAY_CHANNEL{};
  s.channel.id = ARENA_BOARD_CHANNEL_ID;
  s.channel.apply.pair = &VBL::ApplyChannel;
  // The result is kept so that release unlinks the channel only if linking succeeded.
  s.linked = Replay_LinkChannel(&s.channel, 0);
  Arena_BuildFactGroups(s.fact_groups);
  // Slots start on three different values: 0, 1 and 2.
  for (int i = 0; i < ARENA_BOARD_FACT_SLOTS; ++i) s.fact_slots[i] = i;
  s.series_n = s.series_k = 5;
  s.featured_index = -1;
  s.featured_id = -1;
  s.cached_id = -1;
  s.featured_player = nullptr;
  s.featured_timer = 0.0f;
  s.default_portrait = Arena_FindTextureAnyPackage(ARENA_BOARD_DEFAULT_PORTRAIT);
  s.ready = 1;
}

void Arena_ReleaseVideoBoards() {
  VideoBoardState& s = VBL::state;
  if (!s.ready) return;
  // Must run before the state is reset, since the reset wipes the only pointers to the blocks.
  VBL::ReleaseTargets();
  for (ARENA_BOARD_COLOUR_LIST& list : s.colour_scales) list = ARENA_BOARD_COLOUR_LIST{};
  // The channel is a member of the state, so it has to leave the replay list before the reset
  // below overwrites it while still linked.
  if (s.linked) Replay_UnlinkChannel(&s.channel);
  s = VBL::kInitial;
}

// A paused frame changes nothing: fades, clip times and the featured timer hold, and no keyframe
// is recorded.
void Arena_UpdateVideoBoards(int32_t paused, float dt) {
  VideoBoardState& s = VBL::state;
  if (paused || !s.ready) return;
  s.featured_timer += dt;
  if (s.featured_timer > ARENA_BOARD_FEATURE_PERIOD) {
    Arena_NextFeaturedPlayer();
    // The timer restarts at zero and drops the excess: with a dt of 0.4 it fires at about 1.6 and
    // the extra 0.1 is not carried over.
    s.featured_timer = 0.0f;
  }
  for (int b = 0; b < ARENA_BOARDS; ++b) {
    // On the frame of the switch the new clip is set to its start time and not advanced, so its
    // first picture is the opening one. On other frames the current clip runs on, including while
    // it fades out.
    if (VBL::StepFade(&s.fade[b], dt)) {
      s.current_clip[b] = s.requested_clip[b];
      GFX_SCENE_INSTANCE* scene = VBL::ClipScene(b, s.current_clip[b]);
      s.board_time[b] = scene ? scene->start_time : 0.0f;
      if (scene) scene->SetTime(1, s.board_time[b]);
    } else if (GFX_SCENE_INSTANCE* scene = VBL::ClipScene(b, s.current_clip[b])) {
      Arena_AdvanceBoardClip(&s.board_time[b], scene, dt);
    }
  }
  // Recorded after the loop so the keyframe holds this frame's clips, times and fades. When no
  // space is reserved the frame goes unrecorded.
  if (void* record = Replay_ReserveKeyframe(&s.channel, sizeof(ARENA_BOARD_KEYFRAME))) {
    ARENA_BOARD_KEYFRAME k;
    for (int b = 0; b < ARENA_BOARDS; ++b) {
      k.clip[b] = s.current_clip[b];
      k.time[b] = s.board_time[b];
      k.fade[b] = s.fade[b];
    }
    // Copying from a local makes no demand on the alignment of the reserved record.
    std::memcpy(record, &k, sizeof k);
  }
}

void Arena_PlayBoardClip(int32_t board, int32_t clip) {
  VideoBoardState& s = VBL::state;
  if (GameMode_GetPlayType() == 3 || !VBL::ValidClip(board, clip)) return;
  // Only the latest request is kept: a second cue before black replaces the first, which is then
  // never shown.
  s.requested_clip[board] = clip;
  if (GFX_SCENE_INSTANCE* scene = VBL::ClipScene(board, clip)) {
    // A tie counts as not swapped: 80 to 80 gives 0, while 78 to 80 gives 1.
    const int32_t swap = Rules_GetTeamOneScore() < Rules_GetTeamTwoScore() ? 1 : 0;
    Arena_DressClipSceneWithClubs(scene, swap);
  }
  // Taking the absolute value keeps the brightness continuous. A board halfway through fading in
  // at -0.2 turns to 0.2 and darkens from the same 0.4, while one long at rest at -30 is capped to
  // 0.5 and takes half a second to reach black.
  const float f = std::fabs(s.fade[board]);
  s.fade[board] = f < 0.5f ? f : 0.5f;
}
void Arena_PlayBoardClip0(int32_t clip) { Arena_PlayBoardClip(0, clip); }
void Arena_PlayBoardClip1(int32_t clip) { Arena_PlayBoardClip(1, clip); }
void Arena_PlayBoardClip2(int32_t clip) { Arena_PlayBoardClip(2, clip); }
void Arena_PlayBoardClip3(int32_t clip) { Arena_PlayBoardClip(3, clip); }

// A board number out of range also answers 0, which is a valid clip number too.
int32_t Arena_GetBoardClip(int32_t board) {
  const VideoBoardState& s = VBL::state;
  if (board < 0 || board >= ARENA_BOARDS) return 0;
  return s.fade[board] >= 0.0f ? s.requested_clip[board] : s.current_clip[board];
}
int32_t Arena_GetBoardClip0() { return Arena_GetBoardClip(0); }
int32_t Arena_GetBoardClip1() { return Arena_GetBoardClip(1); }
int32_t Arena_GetBoardClip2() { return Arena_GetBoardClip(2); }
int32_t Arena_GetBoardClip3() { return Arena_GetBoardClip(3); }

float Arena_GetBoardBrightness(int32_t board) {
  return board >= 0 && board < ARENA_BOARDS ? VBL::Brightness(VBL::state.fade[board]) : 0.0f;
}

namespace video_boards_local {

void DrawScreenQuad(float w, float h) {
  GFX_MATERIAL_DESC d{};
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1 | GFX_DESC_UNTEXTURED;
  d.colour0 = 0xFFFFFFFFu;
  auto* v = reinterpret_cast<GFX_PLAIN_VERTEX*>(Gfx_BeginScreenPrimitives(5, &d, nullptr));
  // Without vertex space nothing was begun, so the matching end call is skipped as well.
  if (!v) return;
  // Corner order is top left, top right, bottom left, bottom right, with texture coordinates
  // running from 0 to 1 across the target.
  v[0] = GFX_PLAIN_VERTEX{0.0f, 0.0f, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
  v[1] = GFX_PLAIN_VERTEX{w, 0.0f, 0.0f, 0xFFFFFFFFu, 1.0f, 0.0f};
  v[2] = GFX_PLAIN_VERTEX{0.0f, h, 0.0f, 0xFFFFFFFFu, 0.0f, 1.0f};
  v[3] = GFX_PLAIN_VERTEX{w, h, 0.0f, 0xFFFFFFFFu, 1.0f, 1.0f};
  Gfx_EndPrimitives(4);
}

// One board's clip, as the live render and the replay render draw it.
void DrawBoard(int32_t b, GFX_COMMAND_WRITER* writer) {
  VideoBoardState& s = state;
  const ARENA_BOARD_ROW& row = ARENA_BOARD_TABLE[b];
  // The caller must have checked that the board has targets, because the colour record is read
  // without a test.
  GFX_TEXTURE* colour = s.colour_targets[b];
  Gfx_SetColorAndDepthTargets(writer, colour, s.depth_targets[b], 0, 0, 0);
  const float w = colour->width, h = colour->height;
  const float* scale = s.career ? row.career_scale : row.scale;
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, colour);
  const KZVECTOR4 eye{0.0f, 0.0f, 0.0f, 1.0f}, forward{0.0f, 0.0f, -1.0f, 0.0f}, up{0.0f, 1.0f, 0.0f, 0.0f},
      right{1.0f, 0.0f, 0.0f, 0.0f};
  view.SetOrientation(&eye, &forward, &up, &right);
  // Half extents of the view box. Board 0 uses 512 by 16 normally; in a career scene its width
  // scale of 0.25 gives 128 by 64 from a 1024 by 128 target.
  const float hw = w * scale[0] * 0.5f, hh = h * scale[1] * 0.5f;
  const GFX_VIEW_BOX clip{{-hw, hh, -1025.0f, 0.0f}, {hw, -hh, -100000.0f, 0.0f}};
  view.SetClipRect(&clip);
  view.SetHorizontalFov(0x4000, 1);
  const GFX_VIEW_BOX viewport{{0.0f, 0.0f, 0.0f, 0.0f}, {w, h, 1.0f, 0.0f}};
  view.SetViewport(&viewport);
  Gfx_SetView(&view);
  // Clearing comes before any drawing, so an empty slot shows a blank board and not the clip that
  // was there before.
  Gfx_ClearColor(writer, 1, 1.0f, 0, 1, 0x00000000u, 1);
  if (b == 1 && s.current_clip[1] == ARENA_BOARD_SCREEN_CLIP) {
    Gfx_SetScreenConstants(writer, w, h);
    DrawScreenQuad(w, h);
  } else if (GFX_SCENE_INSTANCE* scene = ClipScene(b, s.current_clip[b])) {
    // Set on every draw, before the parts are submitted, because the featured player can change
    // while the clip is running.
    if (GFX_SCENE_NODE* portrait = Arena_FindSceneMaterial(scene, ARENA_BOARD_PORTRAIT_MATERIAL))
      if (GFX_TEXTURE* t = Arena_GetFeaturedPortrait()) Gfx_SetSceneTexture(portrait, kBaseSampler, t);
    scene->SubmitParts();
    // Texts follow the scene's parts so that they are drawn over them.
    Arena_WriteBoardTexts(scene);
  }
  colour->sampler.values[0] = 0;
  colour->sampler.values[9] = 0;
  if (b == 1 && Arena_GetActiveLightShow() != 0 && !Ask(services.Gfx_IsFullScreenOverrideActive, 0))
    if (GFX_TEXTURE* picture = Ask(services.Gfx_GetFullScreenEffectTexture, static_cast<GFX_TEXTURE*>(nullptr))) {
      Gfx_SetScreenConstants(writer, w, h);
      Gfx_DrawTextureQuad(0.0f, 0.0f, picture, w, h);
    }
}

}  // namespace video_boards_local

void Arena_DrawBoardTargets() {
  VideoBoardState& s = VBL::state;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  bool any = false;
  for (void* memory : s.target_memory) any = any || memory;
  if (!s.ready || !writer || !any) return;  // a board without a target is never drawn
  // 1: the writer's five target slots (colour 0-3, depth 4), the view and
  // the render states, kept; the frame goes on with them afterwards. The
  // boards' texts draw through the flat glyph material, whose states, left
  // in force, the world's draws after them took (a referee drawn over a
  // nearer player).
  GFX_TEXTURE* kept[5];
  uint32_t selector[5], face[5], level[5];
  for (uint32_t i = 0; i < 5; ++i) kept[i] = Gfx_GetTargetSlot(writer, i, &selector[i], &face[i], &level[i]);
  GFX_VIEW kept_view;
  const int32_t had_view = Gfx_CopyCurrentView(&kept_view);
  uint32_t kept_states[GFX_RENDER_STATE_SLOTS];
  for (uint32_t i = 0; i < GFX_RENDER_STATE_SLOTS; ++i) kept_states[i] = Gfx_GetRenderStateValue(writer, i);
  // 2-5: each board with a target, in board order.
  for (int32_t b = 0; b < ARENA_BOARDS; ++b)
    if (s.target_memory[b]) VBL::DrawBoard(b, writer);
  // 6.
  for (uint32_t i = 0; i < 5; ++i) Gfx_SetTargetSlot(writer, i, kept[i], selector[i], face[i], level[i]);
  // If no view was current on entry, none is left current, so the last board's view does not leak
  // into the frame.
  Gfx_SetView(had_view ? &kept_view : nullptr);
  Gfx_SetRenderStates(writer, 0, kept_states, GFX_RENDER_STATE_SLOTS, 0);
}

void Arena_PrepareDraw() { Arena_RenderVideoBoards(0, Gfx_GetCurrentView()); }

void Arena_RenderVideoBoards(int32_t mode, GFX_VIEW*) {
  VideoBoardState& s = VBL::state;
  if (!s.ready) return;
  if (mode != 0) {
    VBL::ShowBoardZeroMaterial(s.current_clip[0]);
    return;
  }
  // The fade is applied to the venue materials that show the target, not to the clip, so the
  // target itself is rendered undimmed at any stage of the fade.
  for (int b = 0; b < ARENA_BOARDS; ++b)
    if (s.colour_scales[b].count) VBL::WriteColourScales(b, VBL::Brightness(s.fade[b]));
  Arena_DrawBoardTargets();
}

// Overwrites the current clips, times and fades and then redraws the boards. The requested clips
// are left alone. Returns 1 when the pair was applied, else 0.
int32_t Arena_ApplyBoardSample(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float f) {
  constexpr int32_t n = sizeof(ARENA_BOARD_KEYFRAME);
  VideoBoardState& s = VBL::state;
  if (!s.ready || !a || !b || size_a < n || size_b < n) return 0;
  ARENA_BOARD_KEYFRAME ka, kb;
  std::memcpy(&ka, a, n);
  std::memcpy(&kb, b, n);
  // Blends small changes only: 2.00 to 2.05 at f 0.5 gives 2.025. A gap above 0.1 is taken as a
  // jump, such as a loop from 9.95 back to 0.02 or a cue lifting a fade from -2 to 0.5, and holds
  // the first value where a blend would sweep through everything between.
  auto blend = [f](float x, float y) { return std::fabs(y - x) > 0.1f ? x : x + (y - x) * f; };
  for (int i = 0; i < ARENA_BOARDS; ++i) {
    if (!VBL::ValidClip(i, ka.clip[i])) continue;  // a clip past the board's count is not shown
    const bool same = ka.clip[i] == kb.clip[i];
    s.current_clip[i] = ka.clip[i];
    // Times of two different clips cannot be blended, so across a switch the first keyframe's time
    // and fade stand until the next pair.
    s.board_time[i] = same ? blend(ka.time[i], kb.time[i]) : ka.time[i];
    if (GFX_SCENE_INSTANCE* scene = VBL::ClipScene(i, ka.clip[i])) scene->SetTime(1, s.board_time[i]);
    s.fade[i] = same ? blend(ka.fade[i], kb.fade[i]) : ka.fade[i];
    if (s.colour_scales[i].count) VBL::WriteColourScales(i, VBL::Brightness(s.fade[i]));
  }
  Arena_DrawBoardTargets();
  // Done here as well because playback does not pass through the render call that normally sets
  // this mask.
  VBL::ShowBoardZeroMaterial(ka.clip[0]);
  return 1;
}

GFX_TEXTURE* Arena_GetBoardScreenTexture() {
  VideoBoardState& s = VBL::state;
  return s.target_memory[1] ? s.colour_targets[1] : nullptr;
}

// Live play needs an active match, the gameplay camera and no instant replay. With no services
// installed the match query answers 0, so the result is 1.
int32_t Arena_IsPresentationView() {
  const ARENA_BOARD_SERVICES& sv = VBL::services;
  const bool live = VBL::Ask(sv.Main_GetActiveMatch, 0) != 0 && Camera_IsGameplayCameraActive() != 0 &&
                    VBL::Ask(sv.Replay_IsInstantReplayActive, 0) == 0;
  return live ? 0 : 1;
}
