/*
 * Keeps the frame's list of balls and records their draws. Setup resolves the two ball models,
 * then each frame the balls are queued with their matrices, and the reflection, main and mirror
 * passes walk the list in that order. A pass first gathers part and matrix pointers and then
 * records them together, so queued entries must stay in place until the pass ends. The main pass
 * can take over the bone blocks built by the reflection pass, and anything that changes the queue
 * has to drop them. The mirror pass comes last because it empties the queue.
 */
#include "presentation/arena/court/ball_queue.h"

#include <cstring>

#include "camera/core/camera_system.h"
#include "engine/math/quaternion.h"
#include "engine/memory/main_heap.h"
#include "engine/time/timer.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "presentation/arena/court/court_services.h"
#include "presentation/arena/court/light_shadows.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/venue/venue_services.h"
#include "presentation/flow/global_lighting.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/effects/fx_tweakables.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

const uint32_t ARENA_BALL_PACKAGES[2] = {0x42a7a5efu, 0x3bf001deu};

namespace ball_queue_local {
constexpr uint32_t kTweakKey = 0x606be667u;
constexpr uint32_t kFallbackParameters[2] = {0xa2a1600du, 0xd53af3bfu};
constexpr uint32_t kFileHash = 0xba11c0deu;
ARENA_BALL_QUEUE g{};

// Null for a missing scene or one with no parts, so a model without geometry simply gathers no
// draw.
GFX_SCENE_PART* FirstPart(GFX_SCENE_INSTANCE* scene) {
  return scene && scene->parts && scene->part_count > 0 ? reinterpret_cast<GFX_SCENE_PART*>(scene->Parts()) : nullptr;
}

// The tagged part's scene stands for its skeleton reference: the caster
// pass draws every part of the scene it is given.
GFX_SCENE_INSTANCE* ShadowCasterOf(GFX_SCENE_INSTANCE* scene) {
  if (!scene || !scene->parts) return nullptr;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t i = 0; i < scene->part_count; ++i)
    if (parts[i].name_hash == ARENA_BALL_SHADOW_TAG) return scene;
  return nullptr;
}

// Decides at setup whether the second store is allocated: type 4 with variant 2 gets it, type 4
// with variant 3 does not and stays at ten balls.
int32_t ExtendedWanted() {
  const int32_t type = arena_court::PlayType(), variant = arena_court::PlayVariant();
  return (type == 4 || type == 5) && (variant == 1 || variant == 2);
}

// The queue holds the pointer to this store, so this has to run before the queue is overwritten.
// Nulling the pointer makes a second call harmless.
void FreeExtended() {
  if (g.extended)
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(g.extended, kFileHash, __LINE__);
  g.extended = nullptr;
}

void ZeroKeepingStore() {
  ARENA_BALL_ENTRY* extended = g.extended;
  g = ARENA_BALL_QUEUE{};
  g.extended = extended;
}

// A pass bracket of any value: the writer's mark word replaced while its
// two low bits are set.
class PASS_BRACKET {
 public:
  // The bracket must live until the pass's draws are recorded, since the mark word is read from
  // the writer. A word with both low bits clear stays in force: inside a bracket of 8 a nested 16
  // changes nothing, inside a bracket of 1 it takes over.
  explicit PASS_BRACKET(int32_t value) : writer_(Gfx_GetCommandWriter()) {
    if (!writer_) return;
    saved_ = writer_->mark_word;
    if (saved_ & 3) writer_->mark_word = static_cast<uint32_t>(value);
  }
  ~PASS_BRACKET() {
    if (writer_) writer_->mark_word = saved_;
  }
  PASS_BRACKET(const PASS_BRACKET&) = delete;
  PASS_BRACKET& operator=(const PASS_BRACKET&) = delete;

 private:
  GFX_COMMAND_WRITER* writer_;
  uint32_t saved_ = 0;
};

// A pass's draws are gathered first, then recorded with one writer and
// timed as one stretch of model recording: a ball is one small model, and
// reading the timer around each of its draws cost more than the draw. The
// balls of one part are recorded together, each lit from its matrix just
// before its draw.
struct PASS_DRAW {
  GFX_SCENE_PART* part;
  const KZMATRIX* matrix;
};
// 10 + 105 = 115, one slot for each ball both stores can hold. A ball gathers at most one draw a
// pass, so the pass arrays cannot fill up early.
constexpr int32_t kPassDraws = ARENA_BALL_STATIC_ENTRIES + ARENA_BALL_EXTENDED_ENTRIES;
PASS_DRAW pass_draws[kPassDraws];
const GFX_PALETTE_BLOCK* pass_palettes[kPassDraws];
// The mirror pass's matrices are made on the fly and gathered by address, so they need storage
// that lasts until the draws are recorded.
KZMATRIX mirrored[kPassDraws];
int32_t pass_count = 0;

// Keeps the pointer, not a copy: the matrix must not move or change before DrawGathered has run.
void Gather(GFX_SCENE_PART* part, const KZMATRIX* matrix) {
  if (pass_count < kPassDraws) pass_draws[pass_count++] = {part, matrix};
}

// The reflection pass's bone blocks, taken again by the main pass: a ball
// has the same matrix in both, and its block lives until the frame is
// replayed. Forgotten whenever the queue changes, and not taken in another
// frame or from a writer rewound since. Only a pass of two or more balls
// takes them: one ball's block would be the one the writer applied last,
// and its upload would then not be recorded again.
struct REFLECTED {
  GFX_COMMAND_WRITER* writer;
  uint32_t frame_stamp;
  int32_t count;
  PASS_DRAW draws[kPassDraws];
  const GFX_PALETTE_BLOCK* palettes[kPassDraws];
};
REFLECTED reflected{};

void ForgetReflected() { reflected.count = 0; }

// Gives the block kept for draw i, or null when it has to be built again. Draws are matched by
// position in the list as well as by part and matrix.
const GFX_PALETTE_BLOCK* ReflectedPalette(GFX_COMMAND_WRITER* writer, int32_t i, int32_t n) {
  if (n < 2 || i >= reflected.count || writer != reflected.writer || writer->frame_stamp != reflected.frame_stamp)
    return nullptr;
  const PASS_DRAW& r = reflected.draws[i];
  const auto* block = reinterpret_cast<const uint8_t*>(reflected.palettes[i]);
  // The block must still lie in the part of the command memory the writer holds in use, from top
  // up to end; after a rewind it may fall outside.
  const bool carved = block >= writer->top && block < writer->end;
  // Matrices are compared by address, not by content. That is enough because queueing or resetting
  // balls forgets the kept blocks first.
  return carved && r.part == pass_draws[i].part && r.matrix == pass_draws[i].matrix ? reflected.palettes[i] : nullptr;
}

// The lighting callback: first is the start of a run of draws and i counts within that run, not
// within the whole pass.
void Light(void* first, uint32_t i) {
  Presentation_SetupPropMaterial(&static_cast<const PASS_DRAW*>(first)[i].matrix->m[0][0], 0.0f);
}

// Each gathered part pointed at its matrix (the ball's one joint) and lit
// from it, in order; returns how many were submitted.
int32_t DrawGathered(int32_t pass) {
  const int32_t n = pass_count;
  // Emptied before any return, so the next pass starts from a fresh list even when there is no
  // writer.
  pass_count = 0;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) {
    for (int32_t i = 0; i < n; ++i) Light(pass_draws, static_cast<uint32_t>(i));
    return n;
  }
  const uint64_t start = Util_ReadTimer();
  for (int32_t i = 0; i < n; ++i) {
    const PASS_DRAW& d = pass_draws[i];
    // Asked for in the main pass alone. The mirror pass draws from other matrices, so its blocks
    // have to be built.
    const GFX_PALETTE_BLOCK* kept = pass == 1 ? ReflectedPalette(writer, i, n) : nullptr;
    pass_palettes[i] = kept              ? kept
                       : d.part->model ? Gfx_RecordSkinPalette(d.part->model.get(), d.matrix, writer)
                                       : nullptr;
  }
  // Whatever was kept has now been used or is out of date. The reflection pass then stores its own
  // blocks below, for the one main pass that follows.
  ForgetReflected();
  if (pass == 0) {
    reflected.writer = writer;
    reflected.frame_stamp = writer->frame_stamp;
    reflected.count = n;
    std::memcpy(reflected.draws, pass_draws, sizeof(PASS_DRAW) * static_cast<size_t>(n));
    std::memcpy(reflected.palettes, pass_palettes, sizeof(pass_palettes[0]) * static_cast<size_t>(n));
  }
  const uint64_t built = Util_ReadTimer();
  for (int32_t i = 0; i < n;) {
    // Neighbouring draws of the same part form one run and the order is kept: parts A A B A give
    // runs of 2, 1 and 1.
    int32_t end = i + 1;
    while (end < n && pass_draws[end].part == pass_draws[i].part) ++end;
    const uint32_t run = static_cast<uint32_t>(end - i);
    // A part without a model draws nothing, but its balls are still lit.
    if (!Arena_RecordScenePart(writer, pass_draws[i].part, pass_palettes + i, run, &Light, pass_draws + i))
      for (uint32_t k = 0; k < run; ++k) Light(pass_draws + i, k);
    i = end;
  }
  Gfx_SetWantedGeometry(writer, nullptr, nullptr, nullptr);
  const uint64_t end = Util_ReadTimer();
  // The palette time runs up to the end of the block building, the total covers that and the
  // recording after it.
  Gfx_AddModelTicks(GFX_MODEL_TIMER_PALETTE, built - start);
  Gfx_AddModelTicks(GFX_MODEL_TIMER_TOTAL, end - start);
  return n;
}

// Visits the balls in the order they were queued, as the second store only fills once the first is
// full.
template <typename F>
void ForEach(F&& f) {
  for (int32_t i = 0; i < g.count; ++i) f(g.entries[i]);
  for (int32_t i = 0; g.extended && i < g.extended_count; ++i) f(g.extended[i]);
}
}  // namespace ball_queue_local

const ARENA_BALL_QUEUE& Arena_GetBallQueue() { return ball_queue_local::g; }

void Arena_LoadBallModels() {
  GFX_SCENE_INSTANCE* scenes[2] = {Arena_FindScene(ARENA_BALL_SCENE, ARENA_BALL_PACKAGES[0]),
                                   Arena_FindScene(ARENA_BALL_SCENE, ARENA_BALL_PACKAGES[1])};
  Arena_SetUpBallModels(scenes, Arena_FindScene(ARENA_BALL_SHADOW_SCENE, 0));
}

// Can be called again at any time between frames: kept blocks and the second store go first, then
// the queue starts from zero. A model whose scene is missing keeps null parts, so its balls are
// accepted by the queue but not drawn.
void Arena_SetUpBallModels(GFX_SCENE_INSTANCE* const scenes[2], GFX_SCENE_INSTANCE* shadow) {
  using namespace ball_queue_local;
  ForgetReflected();
  FreeExtended();
  g = ARENA_BALL_QUEUE{};
  const int32_t capable = Gfx_TestDeviceCapability();
  for (int32_t i = 0; i < 2; ++i) {
    ARENA_BALL_MODEL& m = g.models[i];
    m.single_use = 1;
    m.scene = scenes ? scenes[i] : nullptr;
    if (!m.scene) continue;
    m.main_part = FirstPart(m.scene);
    GFX_SCENE_NODE* nodes = m.scene->nodes ? m.scene->Nodes() : nullptr;
    for (int32_t n = 0; nodes && n < m.scene->node_count; ++n) {
      Gfx_ApplyFxTweakables(&nodes[n], ARENA_BALL_SCENE, ARENA_BALL_SCENE, kTweakKey);
      // Without the device capability the reflection and mirror passes are skipped too, so these
      // nodes get the fallback textures in place of their own sources.
      if (!capable)
        for (int32_t t = 0; t < 2; ++t)
          if (GFX_TEXTURE* fallback = Arena_GetFallbackTexture(t))
            Gfx_BindParameterSource(&nodes[n], kFallbackParameters[t], fallback);
    }
    m.reflection_part = m.main_part;
    if (m.main_part) m.main_part->flags |= 8u;
    m.shadow_caster = ShadowCasterOf(shadow);
  }
  // If there is no heap the pointer stays null and the queue ends at ten balls.
  if (ExtendedWanted())
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap())
      g.extended = static_cast<ARENA_BALL_ENTRY*>(
          heap->Alloc(sizeof(ARENA_BALL_ENTRY) * ARENA_BALL_EXTENDED_ENTRIES, 16, 4, kFileHash, __LINE__));
}

void Arena_ClearSceneModelQueue() {
  ball_queue_local::ForgetReflected();
  ball_queue_local::FreeExtended();
  ball_queue_local::g = ARENA_BALL_QUEUE{};
}

// Returns 1 when the ball was taken and 0 when refused. The eleventh ball goes to the second store
// if there is one, otherwise it is dropped.
int32_t Arena_QueueBall(const KZMATRIX* matrix, int32_t model) {
  using namespace ball_queue_local;
  if (!matrix || model < 0 || model > 1) return 0;
  // A new ball can land at the address of an old matrix, which the address comparison would not
  // notice.
  ForgetReflected();
  if (g.count < ARENA_BALL_STATIC_ENTRIES) {
    g.entries[g.count++] = {*matrix, model};
    // The first ball of a frame leaves the single-use mark alone. From the second on, the model of
    // the ball just queued loses it.
    if (g.count == 1) return 1;
  } else if (g.extended && g.extended_count < ARENA_BALL_EXTENDED_ENTRIES) {
    g.extended[g.extended_count++] = {*matrix, model};
  } else {
    return 0;
  }
  if (g.models[model].single_use) Arena_ClearBallSingleUse(model);
  return 1;
}

// Clears bit 0 on the model's nodes as well as the mark. Neither comes back with the next frame's
// queue, only with a new setup.
void Arena_ClearBallSingleUse(int32_t model) {
  if (model < 0 || model > 1) return;
  ARENA_BALL_MODEL& m = ball_queue_local::g.models[model];
  m.single_use = 0;
  GFX_SCENE_NODE* nodes = m.scene && m.scene->nodes ? m.scene->Nodes() : nullptr;
  for (int32_t n = 0; nodes && n < m.scene->node_count; ++n) nodes[n].flags &= ~1u;
}

// Drops the balls but keeps the models and the second store for the next frame.
void Arena_ResetBallQueue() {
  ball_queue_local::ForgetReflected();
  ball_queue_local::g.count = 0;
  ball_queue_local::g.extended_count = 0;
}

void Arena_SetBallEffectSwitch(uint32_t value) { ball_queue_local::g.effect_switch = value; }

void Arena_DrawQueuedBalls(int32_t pass) {
  using namespace ball_queue_local;
  const int32_t p = pass ? 1 : 0;
  // Zeroed first, so a skipped pass reads back as 0 and not as the count of an earlier frame.
  g.drawn[p] = 0;
  if (p == 0 && !Gfx_TestDeviceCapability()) return;
  // Declared before the gathering and alive through DrawGathered, where the recording happens.
  PASS_BRACKET bracket(p == 0 ? 8 : 1);
  ForEach([p](ARENA_BALL_ENTRY& e) {
    ARENA_BALL_MODEL& m = g.models[e.model];
    if (p == 0) {
      if (m.reflection_part) Gather(m.reflection_part, &e.matrix);
      return;
    }
    if (m.main_part) Gather(m.main_part, &e.matrix);
    // Queued in the main pass alone, so a ball that also has a reflection casts one shadow.
    Arena_QueueShadowCaster(m.shadow_caster, &e.matrix);
  });
  g.drawn[p] = DrawGathered(p);
}

// Leaves out untouched when it returns 0. With the ball at z 1200 and the camera at 0, both lie on
// the court side of 1310.64 and the ball is mirrored; with the camera at 1400 they lie on
// different sides and it is not.
int32_t Arena_MirrorBallMatrix(const KZMATRIX* matrix, float c, KZMATRIX* out) {
  const float z = matrix->m[3][2];
  const float p = ARENA_BALL_MIRROR_Z;
  const bool mirrored = (z > 0.0f && (c > p) == (z > p)) || (z < 0.0f && (c < -p) == (z < -p));
  if (!mirrored) return 0;
  *out = *matrix;
  // Negating the z column of the three axes reflects the ball's turn, and the place is reflected
  // about the plane: z 1200 becomes 2621.28 - 1200 = 1421.28, and -1200 becomes -1421.28.
  for (int32_t r = 0; r < 3; ++r) out->m[r][2] = -out->m[r][2];
  out->m[3][2] = 2.0f * (z > 0.0f ? p : -p) - z;
  return 1;
}

void Arena_DrawMirroredBalls() {
  using namespace ball_queue_local;
  g.drawn[2] = 0;
  if (Gfx_TestDeviceCapability()) {
    float c = 0.0f;
    if (GFX_VIEW* view = Gfx_GetCurrentView()) c = view->camera_to_world.m[3][2];
    PASS_BRACKET bracket(16);
    ForEach([c](ARENA_BALL_ENTRY& e) {
      ARENA_BALL_MODEL& m = g.models[e.model];
      // The next free slot. A ball that is not mirrored gathers nothing, so the slot is used again
      // for the next one.
      KZMATRIX* copy = &mirrored[pass_count];
      if (m.reflection_part && Arena_MirrorBallMatrix(&e.matrix, c, copy)) Gather(m.reflection_part, copy);
    });
    g.drawn[2] = DrawGathered(2);
  }
  // Outside the capability test, so the queue is emptied even on a device that draws no mirror.
  Arena_ResetBallQueue();
}

void Arena_BuildBallMatrix(const GAME_BALL* ball, KZMATRIX* out) {
  // The drawn place and turn (w, x, y, z) of the ball as a row-vector frame.
  const float* q = ball->display_orientation;
  float w = q[0], x = q[1], y = q[2], z = q[3];
  const float n = w * w + x * x + y * y + z * z;
  // A zero or NaN quaternion becomes no turn. Other lengths are not normalised, so the orientation
  // is expected to be a unit one: w = z = 0.7071 gives the first row (0, 1, 0), a quarter turn
  // about z.
  if (!(n > 0.0f)) w = 1.0f, x = y = z = 0.0f;
  *out = {};
  out->m[0][0] = 1 - 2 * (y * y + z * z), out->m[0][1] = 2 * (x * y + w * z), out->m[0][2] = 2 * (x * z - w * y);
  out->m[1][0] = 2 * (x * y - w * z), out->m[1][1] = 1 - 2 * (x * x + z * z), out->m[1][2] = 2 * (y * z + w * x);
  out->m[2][0] = 2 * (x * z + w * y), out->m[2][1] = 2 * (y * z - w * x), out->m[2][2] = 1 - 2 * (x * x + y * y);
  out->m[3][0] = ball->display_position[0];
  out->m[3][1] = ball->display_position[1];
  out->m[3][2] = ball->display_position[2];
  out->m[3][3] = 1.0f;
}

namespace ball_queue_local {
constexpr int32_t kReplayBalls = 16;
struct REPLAY_BALL {
  int32_t set;
  KZMATRIX matrix;
};
REPLAY_BALL replay_balls[kReplayBalls] = {};
}  // namespace ball_queue_local

// A null rotation counts as no turn. The fourth float of position is not read.
void Arena_SetReplayBall(int32_t ball_id, const float position[4], const KZQUATERNION* rotation, float scale) {
  if (ball_id < 0 || ball_id >= ball_queue_local::kReplayBalls || !position) return;
  ball_queue_local::REPLAY_BALL& r = ball_queue_local::replay_balls[ball_id];
  float w = rotation ? rotation->w : 1.0f, x = rotation ? rotation->x : 0.0f, y = rotation ? rotation->y : 0.0f,
        z = rotation ? rotation->z : 0.0f;
  const float n = w * w + x * x + y * y + z * z;
  if (!(n > 0.0f)) w = 1.0f, x = y = z = 0.0f;
  KZMATRIX& m = r.matrix;
  m = {};
  m.m[0][0] = 1 - 2 * (y * y + z * z), m.m[0][1] = 2 * (x * y + w * z), m.m[0][2] = 2 * (x * z - w * y);
  m.m[1][0] = 2 * (x * y - w * z), m.m[1][1] = 1 - 2 * (x * x + z * z), m.m[1][2] = 2 * (y * z + w * x);
  m.m[2][0] = 2 * (x * z + w * y), m.m[2][1] = 2 * (y * z - w * x), m.m[2][2] = 1 - 2 * (x * x + y * y);
  // The scale goes on the three axes alone, so the ball grows about its own centre and its place
  // does not shift.
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t c = 0; c < 3; ++c) m.m[row][c] *= scale;
  m.m[3][0] = position[0], m.m[3][1] = position[1], m.m[3][2] = position[2], m.m[3][3] = 1.0f;
  r.set = 1;
}

// Returns how many balls the queue accepted, so twelve balls without the second store give 10. A
// ball whose index is outside the replay table is drawn at its own place.
int32_t Arena_QueueGameBalls() {
  namespace L = ball_queue_local;
  int32_t queued = 0;
  for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next) {
    KZMATRIX m;
    if (ball->index >= 0 && ball->index < L::kReplayBalls && L::replay_balls[ball->index].set)
      m = L::replay_balls[ball->index].matrix;
    else
      Arena_BuildBallMatrix(ball, &m);
    // No ball record names the alternate model: every ball is the regular one.
    queued += Arena_QueueBall(&m, 0);
  }
  // Clears entries whose ball was not in the list as well, so none can turn up in a later frame.
  for (L::REPLAY_BALL& r : L::replay_balls) r.set = 0;
  return queued;
}
