/*
 * Builds head, hair and chest textures for created players out of painted layers, and copies
 * rookie chest pixels. PlayerTexture_Compose compares two records, plans the requests that are
 * needed and moves them from a fixed pool into a heap ordered by kind, then by source name. The
 * registered worker runs requests from the top of the heap and stops at the first whose resources
 * are still loading. Finish requests set the done flags, and the swap request publishes the result
 * only when all flags are set. Shared packages are queued before the worker can start, and a
 * single module object holds pool, heap and state.
 */
#include "render/playermodel/dress/player_texture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/hooks.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/format_braces.h"
#include "engine/text/string.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "render/device/headless_device.h"
#include "render/playermodel/head_morphs.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_names.h"
#include "render/playermodel/player_services.h"
#include "render/resource/data_format.h"
#include "render/resource/texture.h"
#include "render/resource/texture_copy.h"
#include "render/model/model.h"
#include "render/model/model_morph.h"
#include "render/scene/scene_instance.h"
#include "render/scene/skeleton_links.h"

namespace player_texture_local {

// The order is the target index used throughout: 0 head, 1 hair, 2 chest, 3 goggle. The plan
// functions and the done flags rely on these positions.
constexpr uint32_t kTargetNames[PLAYERTEXTURE_TARGETS] = {
    "head"_kzhash, "hair"_kzhash, "chest"_kzhash, "goggle"_kzhash};
constexpr uint32_t kHeadScene = 0xa7179c15u;
constexpr uint32_t kHeadSceneLow = 0xafdcae86u;
constexpr uint32_t kCreatedHeadContext = 0x2fae3e31u;
constexpr uint32_t kMorphContext = "PCMORPHS"_kzhash;

// Texture copy operations of the texture services: a raw copy, and the
// two layer blends. Layers of the face and chest are painted with soft
// edges (source over, the target's alpha kept); facial hair is cut out
// where its alpha reaches one half, so strands stay sharp.
struct BLEND {
  uint32_t operation;
  float factor;
};
constexpr BLEND kCopy = {0, 1.0f};
constexpr BLEND kBlendMode1 = {1, 1.0f};
constexpr BLEND kBlendMode4 = {3, 0.5f};

// The code here only tests whether batch_value is above zero, so 1 and 2 are treated alike.
struct SHARED_ROW {
  const char16_t* context;
  const char16_t* file;
  int32_t batch_value;  // 0: the row is skipped
};
constexpr SHARED_ROW kSharedRows[PLAYERTEXTURE_SHARED_ROWS] = {
    {u"PCFACE", u"pcface.iff", 1},       {u"PCHAIR", u"pchair.iff", 1},
    {u"PCCHEST", u"pcchest.iff", 1},     {nullptr, nullptr, 0},
    {u"PCARMTATS", u"pcarmtats.iff", 2}, {u"PCFACEHAIR", u"pcfacehair.iff", 2},
    {u"PCMORPHS", u"pcmorphs.iff", 1},   {u"ROOKIES", u"rookie2.iff", 1},
};
// Only PlayerTexture_GetSharedPackageFile reads this table. Loading and unloading in this module
// go by kSharedRows.
constexpr SHARED_ROW kReducedRows[PLAYERTEXTURE_SHARED_ROWS] = {
    {u"PCFACE", u"pcface_lo.iff", 1},    {u"PCHAIR", u"pchair.iff", 1},
    {u"PCCHEST", u"pcchest.iff", 1},     {nullptr, nullptr, 0},
    {u"PCARMTATS", u"pcarmtats.iff", 2}, {nullptr, nullptr, 0},
    {nullptr, nullptr, 0},               {u"ROOKIES", u"rookie2.iff", 1},
};

// Mip chains are rebuilt through this buffer (four bytes a base pixel), so
// composing never allocates; 512 x 512 targets fit.
constexpr uint32_t kMipScratchBytes = 512u * 512u * 4u;

class WORKER final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  // Runs on each update for as long as the hook is registered, which gives waiting requests their
  // next try.
  void Update() override { PlayerTexture_RunWorker(); }
};

// Each slot of the pool is either on free_list or named by one heap item. Heap items are 16-bit
// indices into the pool, so requests stay in place while the heap is reordered.
struct MODULE {
  PLAYERTEXTURE_REQUEST pool[PLAYERTEXTURE_POOL_SIZE];
  PLAYERTEXTURE_REQUEST* free_list = nullptr;
  int32_t free_count = 0;
  PLAYERTEXTURE_HEAP heap{};
  PLAYERTEXTURE_MODULE_STATE state = PLAYERTEXTURE_OFF;
  int32_t head_quality = 0;
  WORKER worker;
  KZSTATICCONTEXT shared[PLAYERTEXTURE_SHARED_ROWS];
  PLAYERTEXTURE_SERVICES services{};
  alignas(16) uint8_t mip_scratch[kMipScratchBytes];
};

MODULE& M() {
  static MODULE* module = new MODULE();  // lives for the process; the worker hook must outlive every frame
  return *module;
}

const PLAYERMODEL_SERVICES& S() { return PlayerModel_GetPlayerServices(); }
uint32_t HashOf(const char16_t* text) { return Util_HashWideString(text, 0x7fffffff); }

// Forgets every queued request of every state and rebuilds the free list. Walking down from the
// last slot leaves slot 0 at the head of the list.
void ResetPool() {
  MODULE& m = M();
  m.free_list = nullptr;
  for (int32_t i = PLAYERTEXTURE_POOL_SIZE - 1; i >= 0; --i) {
    m.pool[i] = PLAYERTEXTURE_REQUEST{};
    // The link is set after the slot is cleared, since clearing overwrites the whole request.
    m.pool[i].next_free = m.free_list;
    m.free_list = &m.pool[i];
  }
  m.free_count = PLAYERTEXTURE_POOL_SIZE;
  m.heap.count = 0;
}

void RegisterWorker() { KZLIBRARY::RegisterUpdateFunction(&M().worker, 0); }
void UnregisterWorker() { M().worker.Unlink(); }

void QueueSharedPackages() {
  for (int32_t i = 0; i < PLAYERTEXTURE_SHARED_ROWS; ++i) {
    const SHARED_ROW& row = kSharedRows[i];
    if (row.batch_value <= 0) continue;
    S().queue_static_load(HashOf(row.context), row.file, &M().shared[i], nullptr, 0);
  }
}

void UnloadSharedPackages() {
  for (const SHARED_ROW& row : kSharedRows)
    if (row.batch_value > 0) Loading_GetService().UnloadContextByHash(HashOf(row.context), nullptr, 0);
}

// ---- finding things

GFX_TEXTURE* FindTexture(uint32_t context_hash, uint32_t name_hash) {
  return static_cast<GFX_TEXTURE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, context_hash, name_hash, PLAYERLOADER_TEXTURE_TYPE, 0, nullptr, 0));
}

// With the batch empty and the loading thread idle nothing that is missing
// now can still arrive.
int32_t CanNeverArrive() { return S().is_batch_empty() && Loading_GetService().IsIdle() ? 1 : 0; }

// WAIT keeps the request at the top of the heap for the next update. DONE removes it, whether it
// did its work or gave up.
enum RESULT { WAIT = 0, DONE = 1 };

// Looks in the context of the current record, so a request queued before a swap and run after it
// would draw into the other record. Gives null until the record's package has reported success.
GFX_TEXTURE* FindTarget(PLAYERTEXTURE_STATE* state, uint32_t target) {
  PLAYERTEXTURE_RECORD* record = state->current;
  if (!record || !record->loaded) return nullptr;
  return FindTexture(HashOf(record->context_name), kTargetNames[target]);
}

// A texture that reports no levels counts as having one.
uint32_t Levels(const GFX_TEXTURE* t) { return std::max<uint32_t>(1, Gfx_GetTextureLevelCount(t)); }

// The source (from its origin) onto the destination at (x, y): the smaller
// of the two sizes and level counts, each level at half the position and
// size of the one above, clipped to the destination.
void CopyLevels(GFX_TEXTURE* destination, uint32_t x, uint32_t y, GFX_TEXTURE* source, uint32_t sx, uint32_t sy,
                BLEND blend) {
  const uint32_t levels = std::min(Levels(destination), Levels(source));
  for (uint32_t level = 0; level < levels; ++level) {
    const uint32_t dw = std::max<uint32_t>(1, destination->width >> level);
    const uint32_t dh = std::max<uint32_t>(1, destination->height >> level);
    const uint32_t sw = std::max<uint32_t>(1, source->width >> level);
    const uint32_t sh = std::max<uint32_t>(1, source->height >> level);
    const uint32_t lx = x >> level, ly = y >> level, lsx = sx >> level, lsy = sy >> level;
    // Smaller levels only shrink further, so once an origin falls outside a level the copy ends.
    // The check also keeps the subtractions below from wrapping around, as they are unsigned.
    if (lx >= dw || ly >= dh || lsx >= sw || lsy >= sh) break;
    // Example: a 128 wide source at x 448 of a 512 wide destination is cut to 64 at level 0. At
    // level 1 the position is 224, the widths are 64 and 256, and 32 are copied.
    const uint32_t w = std::min(dw - lx, sw - lsx), h = std::min(dh - ly, sh - lsy);
    Gfx_CopyTextureRect(destination, 0, level, lx, ly, 0, source, 0, level, lsx, lsy, 0, w, h, 1, blend.operation,
                        blend.factor, 0, nullptr);
  }
}

// ---- request kinds

RESULT RunDraw(PLAYERTEXTURE_REQUEST* r) {
  PLAYERTEXTURE_STATE* state = r->state;
  GFX_TEXTURE* target = FindTarget(state, r->target);
  // A missing texture is waited for only while something can still load. After that the request is
  // dropped, so that it does not block the heap for good.
  if (!target) return CanNeverArrive() ? DONE : WAIT;
  GFX_TEXTURE* source = FindTexture(0, HashOf(r->source));
  if (!source) return CanNeverArrive() ? DONE : WAIT;
  if (r->kind == PLAYERTEXTURE_COPY) {
    CopyLevels(target, 0, 0, source, 0, 0, kCopy);
  } else {
    // A request without a scratch name is handled like one whose scratch texture is not there.
    GFX_TEXTURE* scratch = r->scratch ? FindTexture(0, HashOf(r->scratch)) : nullptr;
    if (!scratch) return CanNeverArrive() ? DONE : WAIT;
    // The product first, then the shift, so small targets keep precision.
    const uint32_t x = static_cast<uint32_t>(target->width * std::clamp(r->x, 0, 512)) >> 9;
    // Positions are given on a 512 grid and scaled to the real size. The neck layer at (360, 314)
    // on a 256 x 256 target lands at 256 * 360 >> 9 = 180 and 256 * 314 >> 9 = 157.
    const uint32_t y = static_cast<uint32_t>(target->height * std::clamp(r->y, 0, 512)) >> 9;
    // The region under the layer goes to the scratch texture, the layer is blended there, and the
    // result goes back. Scratch is filled anew for each layer, so layers that name the same
    // scratch texture can share it, as requests run one after another.
    CopyLevels(scratch, 0, 0, target, x, y, kCopy);
    CopyLevels(scratch, 0, 0, source, 0, 0, r->kind == PLAYERTEXTURE_OVERLAY ? kBlendMode1 : kBlendMode4);
    CopyLevels(target, x, y, scratch, 0, 0, kCopy);
  }
  state->current->targets[r->target].changed = 1;
  return DONE;
}

// Completes a target after its layers: rebuilds the smaller levels from the finished base, creates
// the device texture and sets the done flag. If the target can never arrive, the flag stays 0,
// which makes RunSwap do nothing and the next PlayerTexture_Compose plan this target again.
RESULT RunFinish(PLAYERTEXTURE_REQUEST* r) {
  GFX_TEXTURE* target = FindTarget(r->state, r->target);
  if (!target) return CanNeverArrive() ? DONE : WAIT;
  const uint32_t levels = Levels(target);
  if (levels > 1)
    Gfx_GenerateMipLevels(target, nullptr, M().mip_scratch, kMipScratchBytes, 0, 0, 0, 1, levels - 1);
  Gfx_CreateDeviceTexture(target);
  r->state->done[r->target] = 1;
  return DONE;
}

// Publishes a composition. With one unfinished target it returns without any effect, and the
// request is still used up, so the player's row keeps its old values.
void RunSwap(PLAYERTEXTURE_REQUEST* r) {
  PLAYERTEXTURE_STATE* state = r->state;
  for (uint32_t done : state->done)
    if (!done) return;
  // Both the texture pointers and the records change places, which cancels out for the textures.
  // If record a was current with the new textures, b is current afterwards and holds them. The
  // context names stay with their records, so the next composition draws into b's context while
  // the textures just published stay untouched. A state with a single record skips this.
  if (state->current != state->previous && state->current && state->previous) {
    for (int32_t t = 0; t < PLAYERTEXTURE_TARGETS; ++t)
      std::swap(state->current->targets[t].texture, state->previous->targets[t].texture);
    std::swap(state->current, state->previous);
  }
  MATCH_PLAYER* player = r->player;
  // The record is only set when the composition had a live record to compare with. The first
  // composition, from PlayerTexture_Prepare, therefore ends here.
  if (!r->record || !player) return;
  const PLAYERDATA* record = r->record;
  // The player borrows the record's head data, so that data has to live as long as head_morph
  // points to it.
  if (record->appearance[0] & 0x100u) player->head_morph = record->head.get();
  // The caller may pass the player's own row as the record; then there is nothing to copy.
  if (record != &player->row) std::memmove(&player->row, record, sizeof(PLAYERDATA));
  if (RosterRecord_IsWritable(&player->row)) {
    player->row.word52 |= 0x4000u;
    RosterRecord_MarkPlayerModified(&player->row);
  }
  if (M().services.bind_color_textures) M().services.bind_color_textures(player);
}

// Stores the textures in the current record, where PlayerTexture_GetComposedTexture reads them. It
// has to run before the swap, which moves these pointers along. Targets that are not found become
// null.
void RunFindTargets(PLAYERTEXTURE_REQUEST* r) {
  PLAYERTEXTURE_RECORD* record = r->state->current;
  if (!record) return;
  for (uint32_t t = 0; t < PLAYERTEXTURE_TARGETS; ++t) record->targets[t].texture = FindTarget(r->state, t);
}

// Shapes the player's head by the weights computed from his head data, using the morph scene named
// by the request. A missing player, loader or head ends the request at once; only a missing morph
// scene is waited for.
RESULT RunMorph(PLAYERTEXTURE_REQUEST* r) {
  MATCH_PLAYER* player = r->player;
  if (!player || !player->loader) return DONE;
  // The low head scene is used only at detail level 2 and with head_quality 0. Any other
  // combination takes the full one.
  const uint32_t scene_hash =
      S().detail_level() == 2 && !M().head_quality ? kHeadSceneLow : kHeadScene;
  // When the override is set and its context already holds this head scene, the player's own head
  // is left as it is.
  if (player->created_head_override &&
      Util_FindResource(KZRESOURCE_DATA_KIND, kCreatedHeadContext, scene_hash, PLAYERMODEL_SCENE_TYPE, 0, nullptr, 0))
    return DONE;
  auto* head = static_cast<GFX_SCENE_INSTANCE*>(
      player->loader->FindResource(PLAYERLOADER_LOOKUP_PLAYER, PLAYERMODEL_SCENE_TYPE, scene_hash));
  if (!head) return DONE;
  auto* morphs = static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, kMorphContext, HashOf(r->source), PLAYERMODEL_SCENE_TYPE, 0, nullptr, 0));
  if (!morphs) return CanNeverArrive() ? DONE : WAIT;
  // The head is stored without its morph data: it borrows the morph
  // scene's for as long as the weights are applied.
  GFX_MODEL* skeleton = head->GetFirstSkeleton();
  const GFX_MODEL* donor = morphs->GetFirstSkeleton();
  // The link must be undone on the same pair below, after the weights are applied. No return may
  // be placed between the two calls.
  Gfx_LinkParameterBlocks(skeleton, donor);
  const PLAYERMODEL_FLOAT_BLOCK block = PlayerModel_GetPartFloatBlock(head);
  PlayerModel_ApplyHeadMorphs(&block, static_cast<const HEADDATA*>(player->head_morph));
  // Weights are applied only when there is one value for each morph of the skeleton.
  if (skeleton && block.values && block.count == skeleton->morph_count)
    Gfx_ApplyAllMorphWeights(skeleton, block.values);
  Gfx_UnlinkParameterBlocks(skeleton, donor);
  return DONE;
}

// Copies a shared texture over one the player's loader holds. For this kind the scratch field
// carries the destination's name, and the target index is not used.
RESULT RunCopyPixels(PLAYERTEXTURE_REQUEST* r) {
  MATCH_PLAYER* player = r->player;
  if (!player || !player->loader || !r->scratch) return DONE;
  auto* destination = static_cast<GFX_TEXTURE*>(
      player->loader->FindResource(PLAYERLOADER_LOOKUP_PLAYER, PLAYERLOADER_TEXTURE_TYPE, HashOf(r->scratch)));
  if (!destination) return CanNeverArrive() ? DONE : WAIT;
  uint8_t* to = Gfx_GetTextureData(destination);
  if (!to) return DONE;
  GFX_TEXTURE* source = FindTexture(0, HashOf(r->source));
  if (!source) return CanNeverArrive() ? DONE : WAIT;
  const uint8_t* from = Gfx_GetTextureData(source);
  if (!from) return DONE;
  // The smaller byte size limits the copy, so neither texture is overrun when their sizes differ.
  std::memcpy(to, from, std::min(Gfx_GetTextureByteSize(destination), Gfx_GetTextureByteSize(source)));
  static constexpr float kOne[4] = {1, 1, 1, 1}, kZero[4] = {0, 0, 0, 0};
  // The bytes are copied in the source's encoding, so the destination must also decode like the
  // source. Without a transform the scale is 1 and the bias 0, which clears values left from the
  // texture's earlier content.
  const bool transform = (source->layout.flags & GFX_FORMAT_TRANSFORM) != 0;
  Gfx_SetColourScale(destination, transform ? source->layout.decode_multiplier : kOne);
  Gfx_SetColourBias(destination, transform ? source->layout.offset : kZero);
  Gfx_NotifyTextureDataChanged(destination);
  return DONE;
}

RESULT Run(PLAYERTEXTURE_REQUEST* r) {
  switch (r->kind) {
    case PLAYERTEXTURE_COPY:
    case PLAYERTEXTURE_OVERLAY:
    case PLAYERTEXTURE_OVERLAY_HAIR: return RunDraw(r);
    case PLAYERTEXTURE_MORPH: return RunMorph(r);
    case PLAYERTEXTURE_FINISH: return RunFinish(r);
    case PLAYERTEXTURE_SWAP: RunSwap(r); return DONE;
    case PLAYERTEXTURE_FIND_TARGETS: RunFindTargets(r); return DONE;
    case PLAYERTEXTURE_COPY_PIXELS: return RunCopyPixels(r);
    default: return DONE;
  }
}

// The request must already be out of the heap, otherwise its index would be in the heap and on the
// free list at once.
void Free(PLAYERTEXTURE_REQUEST* r) {
  MODULE& m = M();
  *r = PLAYERTEXTURE_REQUEST{};
  r->next_free = m.free_list;
  m.free_list = r;
  ++m.free_count;
}

// ---- building a composition

// The requests of one composition, gathered before any is queued so that
// one that does not fit the pool whole queues nothing.
struct PLAN {
  static constexpr int32_t kCapacity = 32;
  PLAYERTEXTURE_REQUEST requests[kCapacity];
  int32_t count = 0;
  int32_t failed = 0;
  PLAYERTEXTURE_STATE* state;
  MATCH_PLAYER* player;

  // Gives null and marks the plan failed when it is full. Callers must check the result before
  // they fill in more fields.
  PLAYERTEXTURE_REQUEST* Add(uint32_t kind, uint32_t target) {
    if (count >= kCapacity) {
      failed = 1;
      return nullptr;
    }
    PLAYERTEXTURE_REQUEST& r = requests[count++];
    r = PLAYERTEXTURE_REQUEST{};
    r.kind = kind;
    r.state = state;
    r.target = target;
    r.player = player;
    return &r;
  }
  // Adds a request whose source name is built from the format. A name that is empty or does not
  // fit fails the whole plan, so a cut name is never looked up.
  template <typename... A>
  void Layer(uint32_t kind, uint32_t target, const char16_t* format, const char16_t* scratch, int32_t x, int32_t y,
             A... arguments) {
    PLAYERTEXTURE_REQUEST* r = Add(kind, target);
    if (!r) return;
    const int32_t n = Util_FormatBraces(r->source, PLAYERTEXTURE_SOURCE_CHARACTERS, format, arguments...);
    if (n <= 0 || n >= PLAYERTEXTURE_SOURCE_CHARACTERS) failed = 1;
    r->scratch = scratch;
    r->x = x;
    r->y = y;
  }
};

// The shift is done before the mask. Bits(0x6000, 13, 3) is 0x6000 >> 13 = 3, masked with 7. The
// count must stay below 32.
uint32_t Bits(uint32_t word, int32_t first, int32_t count) { return word >> first & ((1u << count) - 1u); }
// Reads seven bits as two's complement, range -64 to 63: raw 63 stays 63, raw 64 becomes -64 and
// raw 127 becomes -1.
int32_t Signed7(uint32_t word, int32_t first) {
  const int32_t v = static_cast<int32_t>(Bits(word, first, 7));
  return v >= 64 ? v - 128 : v;
}

int32_t SkinTone(const PLAYERDATA* p) { return static_cast<int32_t>(Bits(p->appearance[0], 13, 3)); }
int32_t Eyebrows(const PLAYERDATA* p) { return static_cast<int32_t>(Bits(p->appearance[1], 0, 4)); }
uint32_t Goggles(const PLAYERDATA* p) { return Bits(p->appearance[1], 4, 4); }
int32_t Moustache(const PLAYERDATA* p) { return static_cast<int32_t>(Bits(p->appearance[1], 10, 3)); }
int32_t HairColour(const PLAYERDATA* p) { return static_cast<int32_t>(Bits(p->appearance[1], 13, 4)); }
int32_t Beard(const PLAYERDATA* p) { return static_cast<int32_t>(Bits(p->appearance[1], 17, 4)); }
int32_t Goatee(const PLAYERDATA* p) { return static_cast<int32_t>(Bits(p->appearance[1], 21, 5)); }
int32_t HairStyle(const PLAYERDATA* p) { return static_cast<int32_t>(Bits(p->appearance[0], 16, 6)); }
int32_t Neck(const PLAYERDATA* p) { return static_cast<int32_t>(Bits(p->appearance[7], 7, 6)); }

// The tattoo fields in table order: left and right upper arm, biceps,
// forearm.
void Tattoos(const PLAYERDATA* p, int32_t out[6]) {
  out[0] = static_cast<int32_t>(Bits(p->appearance[5], 23, 5));
  out[1] = static_cast<int32_t>(Bits(p->appearance[6], 0, 5));
  out[2] = Signed7(p->appearance[6], 5);
  out[3] = Signed7(p->appearance[6], 12);
  out[4] = Signed7(p->appearance[6], 19);
  out[5] = Signed7(p->appearance[7], 0);
}

// Plans the skin first, then one layer for each feature whose field is not 0. Facial hair names
// carry the hair colour and the style. Beards, moustaches and goatees count styles from 0,
// eyebrows use the field as it is: with colour 3, beard 5 gives beard0304 and eyebrows 5 give
// eyebrow0305.
void PlanFace(PLAN& plan, const PLAYERDATA* p) {
  const int32_t colour = HairColour(p);
  plan.Layer(PLAYERTEXTURE_COPY, 0, u"face_{0:D2}_color", nullptr, 0, 0, SkinTone(p));
  if (Neck(p)) plan.Layer(PLAYERTEXTURE_OVERLAY, 0, u"neck_{0:D2}", u"neck_temp", 360, 314, Neck(p));
  if (Beard(p))
    plan.Layer(PLAYERTEXTURE_OVERLAY_HAIR, 0, u"beard{0:D2}{1:D2}", u"beard_temp", 0, 158, colour, Beard(p) - 1);
  if (Moustache(p))
    plan.Layer(PLAYERTEXTURE_OVERLAY_HAIR, 0, u"stache{0:D2}{1:D2}", u"stache_temp", 188, 255, colour,
               Moustache(p) - 1);
  if (Goatee(p))
    plan.Layer(PLAYERTEXTURE_OVERLAY_HAIR, 0, u"goatee{0:D2}{1:D2}", u"goatee_temp", 194, 258, colour, Goatee(p) - 1);
  if (Eyebrows(p))
    plan.Layer(PLAYERTEXTURE_OVERLAY_HAIR, 0, u"eyebrow{0:D2}{1:D2}", u"eyebrow_temp", 128, 150, colour, Eyebrows(p));
  plan.Add(PLAYERTEXTURE_FINISH, 0);
}

// Here b is the new record. A new hair colour alone repaints the face only if b has facial hair or
// eyebrows, since no other face layer uses the colour.
int32_t FaceChanged(const PLAYERDATA* a, const PLAYERDATA* b) {
  if (SkinTone(a) != SkinTone(b) || Beard(a) != Beard(b) || Moustache(a) != Moustache(b) ||
      Goatee(a) != Goatee(b) || Eyebrows(a) != Eyebrows(b) || Neck(a) != Neck(b))
    return 1;
  const int32_t has_hair = Beard(b) || Moustache(b) || Goatee(b) || Eyebrows(b);
  return has_hair && HairColour(a) != HairColour(b);
}

// One row of the chest table: values from `threshold` up take the long
// layer, the rest the short one.
struct TATTOO_ROW {
  int32_t threshold;
  int32_t long_minus;
  int32_t long_x, long_y;
  const char16_t* short_format;
  const char16_t* short_scratch;
  int32_t short_x, short_y;
};
constexpr TATTOO_ROW kTattooRows[6] = {
    {13, 12, 100, 80, u"sho_{0:D2}", u"sho_temp", 60, 80},   {13, 12, 346, 80, u"sho_{0:D2}", u"sho_temp", 330, 80},
    {46, 45, 100, 150, u"bic_{0:D2}", u"bic_temp", 60, 150}, {46, 45, 346, 150, u"bic_{0:D2}", u"bic_temp", 330, 150},
    {45, 44, 100, 250, u"for_{0:D2}", u"for_temp", 30, 274}, {45, 44, 346, 250, u"l_for_{0:D2}", u"for_temp", 346, 274},
};

// A field of 0 means no tattoo in that place. Upper arm 12 gives sho_11 and 13 gives long_01 (13 -
// 12); biceps 45 gives bic_44 and 46 gives long_01 (46 - 45).
void PlanChest(PLAN& plan, const PLAYERDATA* p) {
  plan.Layer(PLAYERTEXTURE_COPY, 2, u"chest_{0:D2}_color", nullptr, 0, 0, SkinTone(p));
  int32_t tattoos[6];
  Tattoos(p, tattoos);
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t v = tattoos[i];
    if (v == 0) continue;
    const TATTOO_ROW& row = kTattooRows[i];
    if (v >= row.threshold)
      plan.Layer(PLAYERTEXTURE_OVERLAY, 2, u"long_{0:D2}", u"long_temp", row.long_x, row.long_y, v - row.long_minus);
    else
      plan.Layer(PLAYERTEXTURE_OVERLAY, 2, row.short_format, row.short_scratch, row.short_x, row.short_y, v - 1);
  }
  plan.Add(PLAYERTEXTURE_FINISH, 2);
}

int32_t ChestChanged(const PLAYERDATA* a, const PLAYERDATA* b) {
  int32_t ta[6], tb[6];
  Tattoos(a, ta);
  Tattoos(b, tb);
  return SkinTone(a) != SkinTone(b) || std::memcmp(ta, tb, sizeof ta) != 0;
}

// Resets a record and, for a created player, queues a private copy of the placeholder package for
// its targets to live in. The context name comes from the record's address, so the two records of
// one state get separate contexts.
void PrepareRecord(PLAYERTEXTURE_RECORD* record, MATCH_PLAYER* player) {
  record->loaded = 0;
  for (int32_t t = 0; t < PLAYERTEXTURE_TARGETS; ++t) record->targets[t] = {record, nullptr, 0};
  Util_FormatBraces(record->context_name, PLAYERTEXTURE_NAME_CHARACTERS, u"ptex{0:X}",
                    static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record)));
  const char16_t kPath[] = u"createpholder.iff";
  std::memcpy(record->path, kPath, sizeof kPath);
  // Other players get no package. Their record stays unloaded and FindTarget gives null for it.
  if (!player || !(player->row.appearance[0] & 0x100u)) return;
  // A failed load leaves loaded at 0. The callback writes through the record's address, so the
  // record has to stay in place while the load is pending.
  auto loaded = [](int success, uintptr_t user) -> int {
    if (success) reinterpret_cast<PLAYERTEXTURE_RECORD*>(user)->loaded = 1;
    return 0;
  };
  S().queue_static_load(HashOf(record->context_name), record->path, &record->context, loaded,
                        reinterpret_cast<uintptr_t>(record));
}

// Every queued request of a state back to the pool.
void RemoveRequestsOf(const PLAYERTEXTURE_STATE* state) {
  MODULE& m = M();
  for (int32_t i = m.heap.count - 1; i >= 0; --i)
    if (m.pool[m.heap.items[i]].state == state) Free(&m.pool[PlayerTexture_HeapRemove(&m.heap, m.pool, i)]);
}

// The context is unloaded before the name is cleared, because its hash is computed from the name.
// An empty name means there is nothing to unload, so a second call does no harm.
void ClearRecord(PLAYERTEXTURE_RECORD* record) {
  if (!record) return;
  if (record->context_name[0]) Loading_GetService().UnloadContextByHash(HashOf(record->context_name), nullptr, 0);
  record->loaded = 0;
  record->context_name[0] = 0;
  for (PLAYERTEXTURE_TARGET& t : record->targets) t = {record, nullptr, 0};
}

}  // namespace player_texture_local

namespace ptx = player_texture_local;

// ---- the heap

int32_t PlayerTexture_RequestLess(const PLAYERTEXTURE_REQUEST* a, const PLAYERTEXTURE_REQUEST* b) {
  if (a->kind != b->kind) return a->kind < b->kind;
  return Util_CompareWideStrings(a->source, b->source) < 0;
}

// Puts the index at the end and moves it up while it sorts before its parent. Item 4 compares with
// item (4 - 1) / 2 = 1, then with item 0. Gives 0 when the heap is full.
int32_t PlayerTexture_HeapPush(PLAYERTEXTURE_HEAP* heap, const PLAYERTEXTURE_REQUEST* pool, uint16_t index) {
  if (heap->count >= PLAYERTEXTURE_POOL_SIZE) return 0;
  int32_t i = heap->count++;
  heap->items[i] = index;
  while (i > 0) {
    const int32_t parent = (i - 1) / 2;
    if (!PlayerTexture_RequestLess(&pool[heap->items[i]], &pool[heap->items[parent]])) break;
    std::swap(heap->items[i], heap->items[parent]);
    i = parent;
  }
  return 1;
}

// Takes out the item at heap position i, which must be below count, and returns its pool index.
// The pool slot is not freed; that is left to the caller.
uint16_t PlayerTexture_HeapRemove(PLAYERTEXTURE_HEAP* heap, const PLAYERTEXTURE_REQUEST* pool, int32_t i) {
  const uint16_t removed = heap->items[i];
  const int32_t last = --heap->count;
  // The last item was the one removed, so there is no gap to fill.
  if (i == last) return removed;
  heap->items[i] = heap->items[last];
  // The moved item may have to go either way.
  while (i > 0) {
    const int32_t parent = (i - 1) / 2;
    if (!PlayerTexture_RequestLess(&pool[heap->items[i]], &pool[heap->items[parent]])) break;
    std::swap(heap->items[i], heap->items[parent]);
    i = parent;
  }
  // Moves the item down past the smaller of its two children. If it went up in the loop above,
  // this one stops at once.
  for (;;) {
    const int32_t l = 2 * i + 1, r = l + 1;
    int32_t best = i;
    if (l < heap->count && PlayerTexture_RequestLess(&pool[heap->items[l]], &pool[heap->items[best]])) best = l;
    if (r < heap->count && PlayerTexture_RequestLess(&pool[heap->items[r]], &pool[heap->items[best]])) best = r;
    if (best == i) break;
    std::swap(heap->items[i], heap->items[best]);
    i = best;
  }
  return removed;
}

// ---- the records and compositions

void PlayerTexture_SetServices(const PLAYERTEXTURE_SERVICES* services) {
  ptx::M().services = services ? *services : PLAYERTEXTURE_SERVICES{};
}

const PLAYERTEXTURE_SERVICES& PlayerTexture_GetServices() { return ptx::M().services; }

// Sets up a state for a player and plans its first composition in full, as there is no live record
// to compare with. With double_buffer the player draws into a and keeps b as the other record;
// without it both pointers name b.
void PlayerTexture_Prepare(PLAYERTEXTURE_STATE* state, MATCH_PLAYER* player, int32_t double_buffer) {
  if (!state) return;
  state->player = player;
  state->previous = &state->b;
  ptx::PrepareRecord(&state->b, player);
  if (double_buffer) {
    state->current = &state->a;
    ptx::PrepareRecord(&state->a, player);
  } else {
    state->current = &state->b;
  }
  // Created players start with nothing done, so the swap waits for their finish requests. Others
  // have no targets to build and start with all flags set.
  const uint32_t done = player && (player->row.appearance[0] & 0x100u) ? 0u : 1u;
  for (uint32_t& d : state->done) d = done;
  if (player) PlayerTexture_Compose(state, nullptr, &player->row, player);
}

// Plans what differs between live and record and queues it, or returns 0 with the queue and the
// state unchanged. A null live means everything is planned. The module must have its pool ready,
// but the worker need not run: requests then wait in the heap.
int32_t PlayerTexture_Compose(PLAYERTEXTURE_STATE* state, const PLAYERDATA* live, const PLAYERDATA* record,
                              MATCH_PLAYER* player) {
  ptx::MODULE& m = ptx::M();
  if (!state || !record || m.state < PLAYERTEXTURE_POOL_READY) return 0;
  ptx::PLAN plan;
  plan.state = state;
  plan.player = player;
  bool face = false;
  const bool created = (record->appearance[0] & 0x100u) != 0;
  if (created) {
    // A target whose flag is still 0 is planned again even if its fields match, as an earlier
    // composition did not complete it.
    face = !live || !state->done[0] || ptx::FaceChanged(live, record);
    if (face) ptx::PlanFace(plan, record);
    if (!live || ptx::HairStyle(live) != ptx::HairStyle(record) || !state->done[1]) {
      const char* name = RosterRecord_GetHairStyleName(ptx::HairStyle(record));
      PLAYERTEXTURE_REQUEST* r = plan.Add(PLAYERTEXTURE_COPY, 1);
      if (r && name) {
        int32_t i = 0;
        for (; name[i] && i < PLAYERTEXTURE_SOURCE_CHARACTERS - 1; ++i) r->source[i] = static_cast<char16_t>(name[i]);
        r->source[i] = 0;
        // The name was cut before its end, so the plan fails instead of asking for a wrong
        // texture.
        if (name[i]) plan.failed = 1;
      }
      // A style without a name leaves the hair source empty: it never
      // arrives and is skipped once loading is idle.
      plan.Add(PLAYERTEXTURE_FINISH, 1);
    }
    if (!live || ptx::ChestChanged(live, record) || !state->done[2]) ptx::PlanChest(plan, record);
    plan.Add(PLAYERTEXTURE_FIND_TARGETS, 0);
    if (PLAYERTEXTURE_REQUEST* r = plan.Add(PLAYERTEXTURE_MORPH, 0))
      if (!PlayerNames_BuildHeadPackage(record, 0, r->source, PLAYERTEXTURE_SOURCE_CHARACTERS)) r->source[0] = 0;
  } else {
    // The rookie test and the skin tone come from live if given, then from the player's row, and
    // from the record only when there is neither.
    const PLAYERDATA* judged = live ? live : player ? &player->row : record;
    if (RosterRecord_IsRookie(judged)) {
      plan.Layer(PLAYERTEXTURE_COPY_PIXELS, 2, u"rookie_{0:D2}_color", u"chest_color", 0, 0, ptx::SkinTone(judged));
      plan.Layer(PLAYERTEXTURE_COPY_PIXELS, 2, u"rookie_lo_{0:D2}_color", u"chest_color_lo", 0, 0, ptx::SkinTone(judged));
    }
  }
  // The request keeps the pointer and copies the record only when the swap runs. The caller's
  // record must stay alive and unchanged until then.
  if (PLAYERTEXTURE_REQUEST* r = plan.Add(PLAYERTEXTURE_SWAP, 0)) r->record = live ? record : nullptr;
  // Checked before anything is changed, so a plan that does not fit leaves the earlier composition
  // as it was.
  if (plan.failed || plan.count > m.free_count) return 0;

  // It fits whole: from here on nothing can fail.
  if (state->current)
    for (PLAYERTEXTURE_TARGET& t : state->current->targets) {
      t.texture = nullptr;
      t.changed = 0;
    }
  if (face) state->done[0] = 0;
  for (int32_t i = 0; i < plan.count; ++i) {
    const PLAYERTEXTURE_REQUEST& wanted = plan.requests[i];
    // Clearing the flag holds back the swap until this target's finish request has run.
    if (wanted.kind == PLAYERTEXTURE_FINISH) state->done[wanted.target] = 0;
    PLAYERTEXTURE_REQUEST* r = m.free_list;
    m.free_list = r->next_free;
    --m.free_count;
    *r = wanted;
    // The heap has as many places as the pool has slots, so a request that got a slot also finds a
    // place here.
    PlayerTexture_HeapPush(&m.heap, m.pool, static_cast<uint16_t>(r - m.pool));
  }
  // Goggles have no layers to draw. A change only drops the texture pointer and marks the target
  // changed, with the done flag set at once so that the swap is not held up.
  if (!(live && ptx::Goggles(live) == ptx::Goggles(record) && state->done[3])) {
    state->done[3] = 1;
    if (state->current) {
      state->current->targets[3].texture = nullptr;
      state->current->targets[3].changed = 1;
    }
  }
  return 1;
}

void PlayerTexture_Release(PLAYERTEXTURE_STATE* state) {
  if (!state) return;
  // Whatever the module state: a request queued while suspended must not
  // outlive the records it points at.
  ptx::RemoveRequestsOf(state);
  // Called even though the requests were removed above, since it also takes the worker off its
  // hook when the heap is empty.
  PlayerTexture_CancelRequests(state);
  ptx::ClearRecord(state->current);
  // Without double buffering both pointers name the same record, which is cleared once.
  if (state->previous != state->current) ptx::ClearRecord(state->previous);
  state->current = state->previous = nullptr;
  state->player = nullptr;
}

// A null state drops the requests of all players. When nothing is left the worker is unregistered,
// and PlayerTexture_StartWorker must be called before later requests run.
void PlayerTexture_CancelRequests(PLAYERTEXTURE_STATE* state) {
  ptx::MODULE& m = ptx::M();
  if (m.state < PLAYERTEXTURE_READY) return;
  if (!state) {
    ptx::ResetPool();
  } else {
    ptx::RemoveRequestsOf(state);
  }
  if (m.state == PLAYERTEXTURE_WORKING && m.heap.count == 0) {
    ptx::UnregisterWorker();
    m.state = PLAYERTEXTURE_READY;
  }
}

GFX_TEXTURE* PlayerTexture_GetComposedTexture(const PLAYERTEXTURE_STATE* state, int32_t target) {
  if (!state || !state->current || target < 0 || target >= PLAYERTEXTURE_TARGETS) return nullptr;
  return state->current->targets[target].texture;
}

// ---- the worker and the module

void PlayerTexture_RunWorker() {
  ptx::MODULE& m = ptx::M();
  while (m.heap.count > 0) {
    PLAYERTEXTURE_REQUEST* top = &m.pool[m.heap.items[0]];
    if (ptx::Run(top) == ptx::WAIT) return;
    // Running may have cancelled requests (a rebind that released a
    // player): take the top again only when it is still this request.
    if (m.heap.count == 0 || &m.pool[m.heap.items[0]] != top) continue;
    ptx::Free(&m.pool[PlayerTexture_HeapRemove(&m.heap, m.pool, 0)]);
  }
}

// The pool is reset only when coming from OFF. After PlayerTexture_Suspend the state is
// POOL_READY, so requests queued in the meantime survive and run once the worker starts.
void PlayerTexture_LoadSharedPackages() {
  ptx::MODULE& m = ptx::M();
  if (m.state == PLAYERTEXTURE_OFF) ptx::ResetPool();
  if (m.state >= PLAYERTEXTURE_READY) return;
  ptx::QueueSharedPackages();
  m.state = PLAYERTEXTURE_READY;
}

// The head quality is stored even when the worker cannot be started or already runs, and RunMorph
// reads it when a morph request runs. The hook is registered only from READY, so it is never
// linked twice.
void PlayerTexture_StartWorker(int32_t head_quality) {
  ptx::MODULE& m = ptx::M();
  m.head_quality = head_quality;
  if (m.state != PLAYERTEXTURE_READY) return;
  ptx::RegisterWorker();
  m.state = PLAYERTEXTURE_WORKING;
}

// Drops all queued requests, not only the running one, and keeps the shared packages loaded.
void PlayerTexture_StopWorker() {
  ptx::MODULE& m = ptx::M();
  if (m.state < PLAYERTEXTURE_READY) return;
  ptx::ResetPool();
  if (m.state == PLAYERTEXTURE_WORKING) ptx::UnregisterWorker();
  m.state = PLAYERTEXTURE_READY;
}

// Stops the worker before the packages go, so no request runs against them. The pool stays usable,
// and PlayerTexture_Compose still accepts work.
void PlayerTexture_Suspend() {
  ptx::MODULE& m = ptx::M();
  if (m.state < PLAYERTEXTURE_READY) return;
  PlayerTexture_StopWorker();
  ptx::UnloadSharedPackages();
  m.state = PLAYERTEXTURE_POOL_READY;
}

// After this PlayerTexture_Compose returns 0 until the packages are loaded again, which also
// resets the pool.
void PlayerTexture_UnloadSharedPackages() {
  ptx::MODULE& m = ptx::M();
  if (m.state == PLAYERTEXTURE_WORKING) {
    ptx::ResetPool();
    ptx::UnregisterWorker();
  }
  if (m.state >= PLAYERTEXTURE_READY) ptx::UnloadSharedPackages();
  m.state = PLAYERTEXTURE_OFF;
}

PLAYERTEXTURE_MODULE_STATE PlayerTexture_GetModuleState() { return ptx::M().state; }

int32_t PlayerTexture_IsWorkerRegistered() {
  const KZLIBRARY::UPDATE_FUNCTION& w = ptx::M().worker;
  // An unlinked hook points to itself.
  return w.next != &w ? 1 : 0;
}

// Null means either a row out of range or a row without a package, such as row 3 in both tables or
// row 5 (facial hair) in the reduced one.
const char16_t* PlayerTexture_GetSharedPackageFile(int32_t row, int32_t reduced) {
  if (row < 0 || row >= PLAYERTEXTURE_SHARED_ROWS) return nullptr;
  return (reduced ? ptx::kReducedRows : ptx::kSharedRows)[row].file;
}

const char16_t* PlayerTexture_GetSharedPackageContext(int32_t row) {
  if (row < 0 || row >= PLAYERTEXTURE_SHARED_ROWS) return nullptr;
  // The context comes from the full table, so row 5 still has one although its reduced file is
  // null.
  return ptx::kSharedRows[row].context;
}

int32_t PlayerTexture_QueuedCount() { return ptx::M().heap.count; }
int32_t PlayerTexture_FreeCount() { return ptx::M().free_count; }
// The index is a position in the heap. Position 0 is the next to run, but the rest are not in full
// running order.
const PLAYERTEXTURE_REQUEST* PlayerTexture_QueuedRequest(int32_t i) {
  const ptx::MODULE& m = ptx::M();
  return i >= 0 && i < m.heap.count ? &m.pool[m.heap.items[i]] : nullptr;
}
