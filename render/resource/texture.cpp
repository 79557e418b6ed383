/*
 * Builds texture records, measures their pixel storage, copies rectangles in and out, and turns
 * stored records into live ones and back. Pixels lie face by face, level by level, slice by slice
 * and row by row, and the size, offset and copy functions rest on the same row and level sums.
 * Creation fills a zeroed record and links it; loading checks a stored record, binds it in place,
 * may give it a private copy of its pixels, and links it. Release and unload unlink the record,
 * detach its users and wait for its last use, in that order, before memory goes. The texture lock
 * guards the list and the user bindings, and optional module services carry the notifications.
 */
#include "render/resource/texture.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/math/color.h"
#include "engine/thread/thread.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/device/texture_limits.h"
#include "render/resource/format_convert.h"
#include "render/resource/pixel_format.h"
#include "render/resource/texture_device.h"
#include "render/scene/materials/texture_slot.h"

namespace texture_local {

// Indexed by sampler slot, the same numbers the setters near the end of the file pass: slots 1 to
// 3 start at 3, slots 5 to 7 at 2, slot 10 at 1.
constexpr uint32_t kDefaultSampler[GFX_SAMPLER_STATE_COUNT] = {15, 3, 3, 3, 0, 2, 2, 2, 0, 0, 1, 2, 0, 256};
// Scales no larger than this in magnitude are not inverted by Gfx_SetColourScale.
constexpr float kEpsilon = 1.1920929e-7f;
// A texture's level count fits four bits; its dimensions 16 (depth 8).
constexpr uint32_t kMaxLevels = 15;

// Holds the caller's pointer, not a copy, so the table must outlive its installation. Users load
// it once into a local and test and call through that local, so a table swapped in between cannot
// turn a tested pointer into null.
std::atomic<const GFX_TEXTURE_MODULE_SERVICES*> services{nullptr};
const GFX_TEXTURE_MODULE_SERVICES* Services() { return services.load(); }

// Decides which surface kind a render usage gets, and exempts these codes from the converter
// lookup in Gfx_InitTexture.
int IsDepthFormat(uint32_t f) {
  switch (f) {
    case 70: case 71: case 73: case 75: case 77: case 79: case 80: case 82: case 83: return 1;
    default: return 0;
  }
}

// Packed pairs are two texels wide but one row high, so they have a width shift and no height
// shift; block-compressed formats have 2 in both directions.
uint32_t BlockWidthShift(uint32_t format) { return Gfx_GetFormatBlockShift(format); }
uint32_t BlockHeightShift(uint32_t format) { return Gfx_IsBlockCompressedFormat(format) ? 2u : 0u; }
// Scales the bits of one texel by the texels in a block. A block-compressed format at 4 bits gives
// 4 << (2 + 2) = 64 bits per block; a plain 32-bit format has no shift and stays at 32.
uint32_t BitsPerBlock(uint32_t format) {
  return Gfx_GetFormatBits(format) << (BlockWidthShift(format) + BlockHeightShift(format));
}

// m(x): ceil(log2 x) for x >= 2, 1 for x = 1.
uint32_t LevelTerm(uint32_t x) {
  // Zero also lands here, so an empty extent still yields a usable term.
  if (x <= 1) return 1;
  uint32_t m = 0;
  while ((1u << m) < x) ++m;
  // The smallest power of two not below x decides: 256 gives 8, and 5 gives 3 because 4 is too
  // small and 8 is enough.
  return m;
}

// Only window addresses fit a 32-bit reference: others are kept as none.
template <typename T>
T* InWindow(T* p) {
  return p && Window_Contains(p, 1) ? p : nullptr;
}

// A stored depth of 0 counts as one slice, so sizes do not collapse to zero for flat textures.
uint32_t Depth(const GFX_TEXTURE* t) { return t->depth ? t->depth : 1; }

// Rows are packed to the next whole byte with no further padding: 10 one-bit texels take (10 + 7)
// / 8 = 2 bytes. The sum is 64-bit so wide rows cannot wrap.
uint64_t RowBytes(const GFX_TEXTURE* t, uint32_t level) {
  const uint64_t across = Gfx_LevelBlocksAcross(t->format, t->width, level);
  return (across * BitsPerBlock(t->format) + 7) / 8;
}
uint64_t Slices(const GFX_TEXTURE* t, uint32_t level) {
  // Shifting a 32-bit value by 32 or more is undefined, hence the test on level. Depth 8 has 2
  // slices at level 2 and is held at 1 from level 3 on.
  const uint32_t d = level < 32 ? Depth(t) >> level : 0;
  return d ? d : 1;
}
uint64_t LevelBytes(const GFX_TEXTURE* t, uint32_t level) {
  return RowBytes(t, level) * Gfx_LevelBlockRows(t->format, t->height, level) * Slices(t, level);
}
// Sums the first levels of one face, so passing a level index instead of the full count gives that
// level's offset within the face.
uint64_t FaceBytes(const GFX_TEXTURE* t, uint32_t levels) {
  uint64_t sum = 0;
  for (uint32_t l = 0; l < levels; ++l) sum += LevelBytes(t, l);
  return sum;
}
// Saturates instead of wrapping, so an oversized texture reports the largest size and not a small,
// plausible one.
uint32_t Clamp32(uint64_t v) { return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v); }

// Surface kinds report size 0 and refuse texel access, rectangle copies and fills, even if their
// data reference is set.
int HasPixelMemory(uint32_t kind) { return kind != GFX_TEXTURE_KIND_COLOUR_SURFACE && kind != GFX_TEXTURE_KIND_DEPTH_SURFACE; }

// Must run again whenever the data reference or the dynamic or reference flag changes, since the
// flag is derived from them. A dynamic texture is marked as having no data even when a pointer is
// present.
void UpdateNoData(GFX_TEXTURE* t) {
  if (!t->data || (Gfx_LoadTextureFlags(t) & (GFX_TEXTURE_DYNAMIC | GFX_TEXTURE_REFERENCE)))
    Gfx_SetTextureFlagBits(t, GFX_TEXTURE_NO_DATA);
  else
    Gfx_ClearTextureFlagBits(t, GFX_TEXTURE_NO_DATA);
}

void SetLevels(GFX_TEXTURE* t, uint32_t levels) {
  // The shift binds before the mask, so bits of a count above the field are cut off and cannot
  // reach neighbouring flags.
  t->flags = (t->flags & ~GFX_TEXTURE_LEVELS_MASK) | (levels << GFX_TEXTURE_LEVELS_SHIFT & GFX_TEXTURE_LEVELS_MASK);
}

int GraphicsStarted() { return Gfx_GetModuleData()->pipeline_running > 0; }

void DataChanged(GFX_TEXTURE* t) {
  if (const GFX_TEXTURE_MODULE_SERVICES* s = Services(); s && s->data_changed) s->data_changed(t);
}

// Stored reference -> address: self-relative from the field, else through
// the resolver; the byte count the resolver reports, or -1.
void* Resolve(uint32_t* field, int self_relative, GFX_TEXTURE_RESOLVER resolver, void* context, int64_t* bytes) {
  *bytes = -1;
  // References are stored plus one, which leaves 0 free to mean none while offset 0 can still be
  // expressed as 1.
  const uint32_t v = *field;
  if (v == 0) return nullptr;
  if (self_relative) return reinterpret_cast<uint8_t*>(field) + (v - 1);
  if (!resolver) return nullptr;
  // The starting value marks a resolver that reported no count; bytes then stays -1 and the caller
  // has no size to check against.
  uint32_t n = 0xFFFFFFFFu;
  void* p = resolver(v - 1, context, &n);
  if (n != 0xFFFFFFFFu) *bytes = n;
  return p;
}

// The inverse of Resolve. A target 0x40 bytes past the base is stored as 0x41; the base is the
// field itself for self-relative records and the caller's block otherwise.
uint32_t Unresolve(const uint32_t* field, const uint8_t* target, int self_relative, const void* block_base) {
  if (!target) return 0;
  const uint8_t* base = self_relative ? reinterpret_cast<const uint8_t*>(field) : static_cast<const uint8_t*>(block_base);
  return static_cast<uint32_t>(target - base + 1);
}

// The list of live textures, through each record's links (window offsets).
// Records in the window join it when created or bound and leave it when
// released or unloaded.
GFX_TEXTURE_LINKS* LinksAt(uint32_t offset) {
  auto* links = static_cast<GFX_TEXTURE_LINKS*>(Window_FromOffset(offset));
  return links && Window_Contains(links, sizeof(*links)) ? links : nullptr;
}

void LinkTexture(GFX_TEXTURE* t) {
  GFX_TEXTURE_LINKS* head = Gfx_GetTextureList();
  // A nonzero next means the record is already in the list, so linking twice changes nothing.
  if (!head || !InWindow(t) || t->all_links.next) return;
  UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
  // New records go in right behind the head. The list is circular: with no records in it the head
  // must name itself, because the neighbour found here is written through below.
  GFX_TEXTURE_LINKS* next = LinksAt(head->next);
  const uint32_t self = Window_ToOffset(&t->all_links);
  t->all_links = GFX_TEXTURE_LINKS{Window_ToOffset(head), head->next};
  next->previous = self;
  head->next = self;
}

void UnlinkTexture(GFX_TEXTURE* t) {
  // Records that were never linked, such as those outside the window, leave here without taking
  // the lock.
  if (!t->all_links.next) return;
  UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
  GFX_TEXTURE_LINKS* previous = LinksAt(t->all_links.previous);
  GFX_TEXTURE_LINKS* next = LinksAt(t->all_links.next);
  // A record linked into a list the device state has since emptied is no
  // longer its neighbours' neighbour: only its own links are cleared.
  const uint32_t self = Window_ToOffset(&t->all_links);
  if (previous && next && previous->next == self && next->previous == self) {
    previous->next = t->all_links.next;
    next->previous = t->all_links.previous;
  }
  t->all_links = GFX_TEXTURE_LINKS{};
}

// The bindings go with the texture whether or not the texture module has
// installed its services yet: a binding left in the list would name the
// freed record (a texture package unloaded before the scenes that bind it).
void DetachUsers(GFX_TEXTURE* t) {
  UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
  const GFX_TEXTURE_MODULE_SERVICES* s = Services();
  if (s && s->detach_users)
    s->detach_users(t);
  else
    Gfx_DetachTextureBindings(t);
  // Clears the record's own ends of the bindings too, whichever of the two routes removed them.
  t->users[0] = t->users[1] = 0;
}

// Byte-wise or in wider moves, by the alignment of both sides and the row.
void CopyRows(uint8_t* to, const uint8_t* from, uint64_t bytes) { std::memmove(to, from, bytes); }

// Shared body of the read and write calls. All positions and extents are in blocks, not texels,
// and everything is checked before the first byte moves, so a refused rectangle leaves both sides
// unchanged. An empty rectangle within range succeeds and copies nothing.
int RectCopy(GFX_TEXTURE* t, const GFX_TEXTURE_RECT& r, uint8_t* buffer, uint32_t row_bytes, uint32_t slice_bytes,
             int write) {
  if (!t || !buffer || !t->data || (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_REFERENCE)) return 0;
  const uint32_t levels = Gfx_GetTextureLevelCount(t);
  const uint32_t faces = Gfx_GetTextureKind(t) == GFX_TEXTURE_KIND_CUBE ? 6 : 1;
  if (r.level >= levels || r.face >= faces || !HasPixelMemory(Gfx_GetTextureKind(t))) return 0;
  const uint64_t across = Gfx_LevelBlocksAcross(t->format, t->width, r.level);
  const uint64_t rows = Gfx_LevelBlockRows(t->format, t->height, r.level);
  // Widened before adding, since x = 0xFFFFFFFF with across = 2 would wrap to 1 in 32 bits and
  // pass the test.
  if (uint64_t{r.x} + r.across > across || uint64_t{r.row} + r.rows > rows ||
      uint64_t{r.slice} + r.slices > Slices(t, r.level))
    return 0;
  const uint64_t bits = BitsPerBlock(t->format);
  // Rows are moved as bytes, so a 4-bit format needs an even x and width, and a 1-bit format
  // multiples of 8.
  if ((r.x * bits) % 8 || (r.across * bits) % 8) return 0;  // whole bytes only
  uint32_t bit = 0, trow = 0, tslice = 0;
  uint8_t* at = Gfx_GetTexelAddress(t, r.face, r.level, r.x, r.row, r.slice, &bit, &trow, &tslice);
  if (!at) return 0;
  const uint64_t line = r.across * bits / 8;
  for (uint32_t s = 0; s < r.slices; ++s)
    for (uint32_t y = 0; y < r.rows; ++y) {
      // The texture side steps by its own packed row and slice sizes, while the buffer side steps
      // by the caller's, which may include padding.
      uint8_t* tex = at + uint64_t{s} * tslice + uint64_t{y} * trow;
      uint8_t* buf = buffer + uint64_t{s} * slice_bytes + uint64_t{y} * row_bytes;
      if (write)
        CopyRows(tex, buf, line);
      else
        CopyRows(buf, tex, line);
    }
  return 1;
}

}  // namespace texture_local

void Gfx_SetTextureModuleServices(const GFX_TEXTURE_MODULE_SERVICES* s) { texture_local::services.store(s); }
const GFX_TEXTURE_MODULE_SERVICES* Gfx_GetTextureModuleServices() { return texture_local::services.load(); }

// Fills a record from nothing and links it. The unnamed parameter is the face count, which is not
// used here because kind already tells a cube from the rest.
int Gfx_InitTexture(GFX_TEXTURE* t, uint32_t kind, const GFX_DATA_FORMAT* layout, uint32_t width, uint32_t height,
                    uint32_t depth, uint32_t, uint32_t levels, const GFX_TEXTURE_OPTIONS* options, void* data,
                    uint32_t pool, uint32_t usage, uint32_t name_hash) {
  namespace L = texture_local;
  if (!t) return 0;
  // Wipes the record without looking at it, so one that is still linked or owns memory has to be
  // released before it is initialised again.
  std::memset(static_cast<void*>(t), 0, sizeof(*t));
  std::memcpy(t->sampler.values, L::kDefaultSampler, sizeof(L::kDefaultSampler));
  const uint32_t format = layout ? layout->code : 0;
  // Usage can override the requested kind: 3 selects the kind without a resource type, and 1 turns
  // a texture into a depth or colour surface according to its format. Usage 2 keeps the kind and
  // is marked dynamic further down.
  if (kind == GFX_TEXTURE_KIND_PLAIN || kind == GFX_TEXTURE_KIND_CUBE || kind == GFX_TEXTURE_KIND_VOLUME) {
    if (usage == 3)
      kind = GFX_TEXTURE_KIND_NONE;
    else if (usage == 1)
      kind = L::IsDepthFormat(format) ? GFX_TEXTURE_KIND_DEPTH_SURFACE : GFX_TEXTURE_KIND_COLOUR_SURFACE;
  }
  // Only the lockable depth formats keep system-memory pixels.
  if (kind == GFX_TEXTURE_KIND_DEPTH_SURFACE && format != 70 && format != 82) data = nullptr;
  t->name_hash = name_hash;
  if (layout) t->layout = *layout;
  t->format = format;
  // Keeps the two copies of the code equal, also when no layout was given;
  // Gfx_IsStoredTextureSound rejects a record where they differ.
  t->layout.code = format;
  t->flags |= (pool & 7) << GFX_TEXTURE_POOL_SHIFT;
  // The descriptor is looked up only to learn whether one exists. The resulting flag is what
  // Gfx_IsTextureUnsupported reads later.
  GFX_FORMAT_DESCRIPTOR descriptor;
  if (pool <= 1 && !L::IsDepthFormat(format) && !Gfx_LookUpTextureFormatDescriptor(format, &descriptor))
    t->flags |= GFX_TEXTURE_NO_CONVERTER;
  // Extents saturate at what their fields can hold: a width of 70000 becomes 65535, where a plain
  // cast would leave 4464.
  t->width = static_cast<uint16_t>(width > 0xFFFF ? 0xFFFF : width);
  t->height = static_cast<uint16_t>(height > 0xFFFF ? 0xFFFF : height);
  t->depth = static_cast<uint8_t>(depth > 0xFF ? 0xFF : depth);
  // Levels limited to 1 + max(m(w), m(h), m(d)).
  uint32_t limit = L::LevelTerm(t->width);
  // The largest extent sets the chain length: 256 x 64 gives max(8, 6) + 1 = 9 levels, from 256
  // down to 1. A 65535-wide texture would reach 17 and is held at 15, the most the four-bit field
  // can store.
  if (L::LevelTerm(t->height) > limit) limit = L::LevelTerm(t->height);
  if (L::LevelTerm(L::Depth(t)) > limit) limit = L::LevelTerm(L::Depth(t));
  limit += 1;
  if (limit > L::kMaxLevels) limit = L::kMaxLevels;
  if (levels > limit) levels = limit;
  L::SetLevels(t, levels);
  t->flags |= kind & GFX_TEXTURE_KIND_MASK;
  t->data = L::InWindow(static_cast<uint8_t*>(data));
  // A nonzero option word 11 replaces the kind for the device resource alone; the kind in the
  // record's flags stays as chosen above.
  Gfx_InitGpuResource(&t->device, L::InWindow(t), options && options->words[11] ? options->words[11] : kind);
  if (usage == 1 || usage == 2) t->flags |= GFX_TEXTURE_DYNAMIC;
  if (options) {
    const uint32_t* w = options->words;
    if (w[10] & 1) t->flags |= GFX_TEXTURE_OPTION_BIT;
    t->flags |= (w[4] & 0x7F) << GFX_TEXTURE_VALUE_SHIFT;
    t->option = static_cast<uint8_t>(w[5]);
    if (w[6]) t->flags |= GFX_TEXTURE_DYNAMIC;
    // A zero word sets the flag, so an all-zero option block makes Gfx_ApplyTextureLevelLimit
    // leave the texture alone, whereas passing no options does not.
    if (w[7] == 0) t->flags |= GFX_TEXTURE_KEEP_LEVELS;
    t->flags |= (w[8] & 7) << GFX_TEXTURE_DROP_SHIFT;
    // Word 3 is a fallback for word 4: it is used when the low seven bits of word 4 are zero, and
    // is capped at 15.
    if (!(t->flags & GFX_TEXTURE_VALUE_MASK) && w[3] >= 1)
      t->flags |= (w[3] > 15 ? 15u : w[3]) << GFX_TEXTURE_VALUE_SHIFT;
  }
  if (kind == GFX_TEXTURE_KIND_NONE || (options && options->words[9])) t->flags |= GFX_TEXTURE_SELF_RELATIVE;
  t->users[0] = t->users[1] = 0;
  // Comes after the option handling because the dynamic flag, which options can set, decides the
  // result.
  L::UpdateNoData(t);
  t->sampler.owner = L::InWindow(t);
  L::LinkTexture(t);
  // Reports whether the extents and format are usable. The record is filled and linked even when
  // this is 0, so it still needs releasing.
  return width && height && Gfx_GetFormatBits(format) ? 1 : 0;
}

int Gfx_InitTextureWithFormat(GFX_TEXTURE* t, uint32_t kind, uint32_t format, uint32_t width, uint32_t height,
                              uint32_t depth, uint32_t faces, uint32_t levels, const GFX_TEXTURE_OPTIONS* options,
                              void* data, uint32_t pool, uint32_t usage, uint32_t name_hash) {
  GFX_DATA_FORMAT layout{};
  layout.code = format;
  return Gfx_InitTexture(t, kind, &layout, width, height, depth, faces, levels, options, data, pool, usage, name_hash);
}

int Gfx_CreateTexture(GFX_TEXTURE* t, uint32_t format, uint32_t width, uint32_t height, uint32_t depth,
                      uint32_t faces, uint32_t levels, void* data, uint32_t pool, uint32_t usage,
                      const GFX_TEXTURE_OPTIONS* options, uint32_t name_hash) {
  // Six faces win over depth: a texture asked for with both becomes a cube.
  const uint32_t kind = faces == 6 ? GFX_TEXTURE_KIND_CUBE : depth > 1 ? GFX_TEXTURE_KIND_VOLUME : GFX_TEXTURE_KIND_PLAIN;
  return Gfx_InitTextureWithFormat(t, kind, format, width, height, depth, faces, levels, options, data, pool, usage,
                                   name_hash);
}

int Gfx_CreateRenderTarget(GFX_TEXTURE* t, uint32_t format, uint32_t width, uint32_t height, uint32_t depth,
                           uint32_t faces, uint32_t levels, const GFX_TEXTURE_OPTIONS* options, void* data,
                           uint32_t pool) {
  GFX_TEXTURE_OPTIONS defaults{};
  // Stands in when the caller passes no options. Word 7 must be nonzero here, since a zero would
  // set the keep-levels flag.
  defaults.words[7] = 1;
  if (!options) options = &defaults;
  uint32_t kind, usage = 1;
  if (texture_local::IsDepthFormat(format)) {
    kind = GFX_TEXTURE_KIND_DEPTH_SURFACE;
  } else if (options->words[4] != 0 && levels == 1) {
    // A single-level target with a nonzero word 4 becomes a plain surface without pixel memory;
    // other colour targets stay textures and take usage 2, which marks them dynamic but keeps the
    // kind.
    kind = GFX_TEXTURE_KIND_COLOUR_SURFACE;
  } else {
    kind = faces == 6 ? GFX_TEXTURE_KIND_CUBE : depth > 1 ? GFX_TEXTURE_KIND_VOLUME : GFX_TEXTURE_KIND_PLAIN;
    usage = 2;
  }
  return Gfx_InitTextureWithFormat(t, kind, format, width, height, depth, faces, levels, options, data, pool, usage, 0);
}

int Gfx_CreateTextureArray(GFX_TEXTURE* textures, uint32_t count, uint32_t width, uint32_t height, uint32_t levels,
                           uint32_t format) {
  if (!textures) return 0;
  int made = 1;
  // A failure clears the result but does not stop the loop, so all the records are initialised and
  // the whole array can be passed to Gfx_ReleaseTextureArray.
  for (uint32_t i = 0; i < count; ++i)
    made &= Gfx_CreateRenderTarget(&textures[i], format, width, height, 1, 1, levels, nullptr, nullptr, 0);
  return made;
}

int Gfx_CreateTextureSet(void* memory, GFX_TEXTURE* textures, uint32_t count, uint32_t format, uint32_t width,
                         uint32_t height, uint32_t depth, uint32_t faces, uint32_t levels, uint32_t pool,
                         uint32_t usage, const GFX_TEXTURE_OPTIONS* options, uint32_t name_hash) {
  if (!textures) return 0;
  uintptr_t at = reinterpret_cast<uintptr_t>(memory);
  int made = 1;
  for (uint32_t i = 0; i < count; ++i) {
    void* data = memory ? reinterpret_cast<void*>(at) : nullptr;
    made &= Gfx_CreateTexture(&textures[i], format, width, height, depth, faces, levels, data, pool, usage, options,
                              name_hash);
    // The size is read back from the record, so clipped levels and surface kinds are accounted
    // for. The next start is rounded up to 16: 21 bytes at 0x1000 put the next texture at 0x1020.
    // The first one sits exactly at memory, whatever its alignment.
    at = (at + Gfx_GetTextureByteSize(&textures[i]) + 15) & ~uintptr_t{15};
  }
  return made;
}

// Measures by building a real record and releasing it, so the answer includes the same clipping of
// extents and levels as creation. The result is 1 regardless; a format without a known bit count
// shows as size 0, and so does usage 1, which makes a surface.
int Gfx_ComputeTextureSize(uint32_t format, uint32_t width, uint32_t height, uint32_t depth, uint32_t faces,
                           uint32_t levels, uint32_t* size, uint32_t* alignment, uint32_t usage,
                           const GFX_TEXTURE_OPTIONS* options) {
  GFX_TEXTURE temporary;
  Gfx_CreateTexture(&temporary, format, width, height, depth, faces, levels, nullptr, 0, usage, options, 0x966f95a1u);
  if (size) *size = Gfx_GetTextureByteSize(&temporary);
  if (alignment) *alignment = 16;
  Gfx_ReleaseTexture(&temporary);
  return 1;
}

uint32_t Gfx_GetBitsPerBlock(const GFX_TEXTURE* t) { return t ? texture_local::BitsPerBlock(t->format) : 0; }

// Adds whole faces, then the levels before the wanted one. A 4 x 4 texture of 8 bits with 3 levels
// has 16 + 4 + 1 = 21 bytes per face, so face 2, level 1 starts at 2 * 21 + 16 = 58. A zero
// levels_per_face means the texture's own count, and extra is added after each face.
uint32_t Gfx_GetTextureDataOffset(const GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t levels_per_face,
                                  uint32_t extra) {
  namespace L = texture_local;
  if (!t) return 0;
  const uint32_t per_face = levels_per_face ? levels_per_face : Gfx_GetTextureLevelCount(t);
  return L::Clamp32(uint64_t{face} * (L::FaceBytes(t, per_face) + extra) + L::FaceBytes(t, level));
}

uint32_t Gfx_GetLevelDataOffset(const GFX_TEXTURE* t, uint32_t face, uint32_t level) {
  return Gfx_GetTextureDataOffset(t, face, level, 0, 0);
}

uint8_t* Gfx_GetLevelData(GFX_TEXTURE* t, uint32_t face, uint32_t level) {
  uint8_t* data = Gfx_GetTextureData(t);
  return data ? data + Gfx_GetLevelDataOffset(t, face, level) : nullptr;
}

// Asks for the offset just past the last level of the last face. With 21 bytes per face a cube
// gives 5 * 21 + 21 = 126, and other kinds give 21.
uint32_t Gfx_GetTextureByteSize(const GFX_TEXTURE* t) {
  if (!t || !texture_local::HasPixelMemory(Gfx_GetTextureKind(t))) return 0;
  const uint32_t levels = Gfx_GetTextureLevelCount(t);
  return Gfx_GetTextureDataOffset(t, Gfx_GetTextureKind(t) == GFX_TEXTURE_KIND_CUBE ? 5 : 0, levels, 0, 0);
}

uint32_t Gfx_GetLevelSliceSize(const GFX_TEXTURE* t, uint32_t level) {
  if (!t) return 0;
  return texture_local::Clamp32(texture_local::RowBytes(t, level) * Gfx_LevelBlockRows(t->format, t->height, level));
}

// Returns the byte holding block x, with the rest in bit_offset: x = 3 in a 4-bit format is bit
// 12, so byte 1, bit 4. Face, level and position are not range-checked here; callers must do that
// first, as RectCopy does. The three outputs may be null and stay unwritten when the result is
// null.
uint8_t* Gfx_GetTexelAddress(GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t x, uint32_t row, uint32_t slice,
                             uint32_t* bit_offset, uint32_t* row_bytes, uint32_t* slice_bytes) {
  namespace L = texture_local;
  uint8_t* data = Gfx_GetTextureData(t);
  if (!data || !L::HasPixelMemory(Gfx_GetTextureKind(t))) return nullptr;
  const uint64_t bits = L::BitsPerBlock(t->format);
  const uint64_t rb = L::RowBytes(t, level);
  const uint64_t sb = rb * Gfx_LevelBlockRows(t->format, t->height, level);
  if (bit_offset) *bit_offset = static_cast<uint32_t>((uint64_t{x} * bits) % 8);
  if (row_bytes) *row_bytes = L::Clamp32(rb);
  if (slice_bytes) *slice_bytes = L::Clamp32(sb);
  return data + Gfx_GetLevelDataOffset(t, face, level) + (uint64_t{x} * bits) / 8 + uint64_t{slice} * sb +
         uint64_t{row} * rb;
}

// Whole bytes of bit_offset move the start of the buffer; a remainder below 8 has no effect.
int Gfx_ReadTextureRect(GFX_TEXTURE* t, const GFX_TEXTURE_RECT& r, void* buffer, uint32_t bit_offset,
                        uint32_t row_bytes, uint32_t slice_bytes) {
  if (!buffer) return 0;
  return texture_local::RectCopy(t, r, static_cast<uint8_t*>(buffer) + bit_offset / 8, row_bytes, slice_bytes, 0);
}

int Gfx_WriteTextureRect(GFX_TEXTURE* t, const GFX_TEXTURE_RECT& r, const void* buffer, uint32_t bit_offset,
                         uint32_t row_bytes, uint32_t slice_bytes) {
  if (!buffer) return 0;
  // Dropping const is sound here because RectCopy with write set to 1 reads from the buffer and
  // writes to the texture.
  uint8_t* b = const_cast<uint8_t*>(static_cast<const uint8_t*>(buffer)) + bit_offset / 8;
  return texture_local::RectCopy(t, r, b, row_bytes, slice_bytes, 1);
}

// For callers of Gfx_WriteTextureRect, which does not notify: several rectangles can be written
// and announced once.
void Gfx_NotifyTextureDataChanged(GFX_TEXTURE* t) {
  if (t) texture_local::DataChanged(t);
}

int Gfx_WriteTextureRectAndNotify(GFX_TEXTURE* t, const GFX_TEXTURE_RECT& r, const void* buffer, uint32_t bit_offset,
                                  uint32_t row_bytes, uint32_t slice_bytes) {
  const int written = Gfx_WriteTextureRect(t, r, buffer, bit_offset, row_bytes, slice_bytes);
  if (written) texture_local::DataChanged(t);
  return written;
}

// Repeats one block value over all faces and levels. For a block-compressed format the value is a
// whole encoded block, and it must supply as many bytes as the block has, up to 16. Block sizes
// without a branch leave the pixels unchanged.
void Gfx_FillTexture(GFX_TEXTURE* t, const void* value) {
  uint8_t* data = Gfx_GetTextureData(t);
  if (!data || !value || !texture_local::HasPixelMemory(Gfx_GetTextureKind(t))) return;
  const uint32_t bits = Gfx_GetBitsPerBlock(t);
  const uint32_t size = Gfx_GetTextureByteSize(t);
  const uint8_t* v = static_cast<const uint8_t*>(value);
  if (bits == 1) {
    std::memset(data, (v[0] & 1) ? 0xFF : 0x00, size);
  } else if (bits == 4) {
    // Doubles the nibble to fill both halves of a byte: 0xA * 0x11 = 0xAA.
    std::memset(data, (v[0] & 0xF) * 0x11, size);
  } else if (bits <= 8) {
    std::memset(data, v[0], size);
  } else if (bits == 16 || bits == 32 || bits == 64 || bits == 128) {
    const uint32_t n = bits / 8;
    for (uint32_t at = 0; at + n <= size; at += n) std::memcpy(data + at, v, n);
  }
}

// Works out how many top levels to leave out and the resulting top extent, without changing the
// texture. Dynamic textures, and any texture before graphics has started, keep their full size
// with 0 dropped; a null texture reports 1 x 1 x 1.
void Gfx_SelectTextureLevels(const GFX_TEXTURE* t, uint32_t levels, uint32_t* width, uint32_t* height,
                             uint32_t* depth, uint32_t* dropped) {
  uint32_t w = t ? t->width : 1, h = t ? t->height : 1, d = t ? texture_local::Depth(t) : 1, drop = 0;
  if (t && !(Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DYNAMIC) && texture_local::GraphicsStarted()) {
    // No texture settings are kept: the device limits hold, and the record's
    // own count of top levels to drop starts.
    uint32_t limit_w = static_cast<uint32_t>(Gfx_GetMaxTextureSize(0)), limit_h = static_cast<uint32_t>(Gfx_GetMaxTextureSize(1));
    // A limit of 0 means none was given and becomes the largest extent a record can hold.
    if (limit_w == 0) limit_w = 0xFFFF;
    if (limit_h == 0) limit_h = 0xFFFF;
    // Within the device's: the height no larger than the width's limit.
    const uint32_t device_w = Gfx_GetModuleData()->caps.max_texture_width;
    if (device_w && device_w < limit_w) limit_w = device_w;
    if (limit_h > limit_w) limit_h = limit_w;
    const GFX_DEVICE_STATE* state = Gfx_GetDeviceState();
    const uint32_t depth_limit = state && state->max_volume_depth > 0 ? static_cast<uint32_t>(state->max_volume_depth) : 255u;
    const uint32_t limit_d = depth_limit < limit_w ? depth_limit : limit_w;
    const uint32_t start = (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DROP_MASK) >> GFX_TEXTURE_DROP_SHIFT;
    // The count stored in the record is applied first, whether or not the size already fits, and
    // always leaves one level.
    for (uint32_t k = 0; k < start && levels > 1; ++k) {
      w = w > 1 ? w >> 1 : 1, h = h > 1 ? h >> 1 : 1, d = d > 1 ? d >> 1 : 1;
      --levels, ++drop;
    }
    // Halves until all extents fit, one level remains or 7 are dropped in total. With limits of
    // 2048, an 8192 x 4096 texture goes to 4096 x 2048 and then 2048 x 1024, dropping 2.
    while (levels > 1 && drop < 7 && (w > limit_w || h > limit_h || d > limit_d)) {
      w = w > 1 ? w >> 1 : 1, h = h > 1 ? h >> 1 : 1, d = d > 1 ? d >> 1 : 1;
      --levels, ++drop;
    }
  }
  if (width) *width = w;
  if (height) *height = h;
  if (depth) *depth = d;
  if (dropped) *dropped = drop;
}

// Removes the top levels in place and moves the data reference forward to the first kept one. That
// address may no longer be the start of an allocation, which is why Gfx_BindTexture calls this
// before making its owned copy. The stored drop count remains in the flags, so a second call would
// apply it again.
void Gfx_ApplyTextureLevelLimit(GFX_TEXTURE* t) {
  if (!t || (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_KEEP_LEVELS)) return;
  const uint32_t levels = Gfx_GetTextureLevelCount(t);
  uint32_t w, h, d, drop;
  Gfx_SelectTextureLevels(t, levels, &w, &h, &d, &drop);
  if (drop == 0 || drop >= levels) return;
  uint8_t* data = Gfx_GetTextureData(t);
  const uint32_t faces = Gfx_GetTextureKind(t) == GFX_TEXTURE_KIND_CUBE ? 6 : 1;
  GFX_TEXTURE reduced = *t;
  reduced.width = static_cast<uint16_t>(w);
  reduced.height = static_cast<uint16_t>(h);
  // A stored depth of 0 stays 0, so a flat texture keeps its form.
  reduced.depth = static_cast<uint8_t>(t->depth ? d : 0);
  texture_local::SetLevels(&reduced, levels - drop);
  if (data) {
    // Face 0 is already in place; later faces close the gaps left by the dropped levels. With 16 +
    // 4 + 1 bytes per face and one level dropped, face 1 moves from offset 37 to 21. Going upwards
    // is needed: each face moves towards the start and ends before the next unmoved source.
    // Offsets into the target use the reduced record, offsets into the source the unchanged one.
    uint8_t* start = data + Gfx_GetLevelDataOffset(t, 0, drop);
    for (uint32_t f = 1; f < faces; ++f)
      std::memmove(start + Gfx_GetLevelDataOffset(&reduced, f, 0), data + Gfx_GetLevelDataOffset(t, f, drop),
                   Gfx_GetLevelDataOffset(&reduced, 0, levels - drop));
    reduced.data = start;
  }
  t->width = reduced.width;
  t->height = reduced.height;
  t->depth = reduced.depth;
  t->flags = reduced.flags;
  t->data = reduced.data;
}

// Shortens the chain when the byte count is exactly a level boundary: with levels of 16, 4 and 1
// bytes, 16 leaves one level and 20 leaves two. Any other count changes nothing, and the size
// check in Gfx_BindTexture then decides.
void Gfx_TrimTextureLevels(GFX_TEXTURE* t, uint32_t bytes) {
  if (!t) return;
  const uint32_t levels = Gfx_GetTextureLevelCount(t);
  for (uint32_t l = 1; l < levels; ++l) {
    if (Gfx_GetLevelDataOffset(t, 0, l) != bytes) continue;
    // The item's bytes end where level l starts: they hold the top l levels.
    texture_local::SetLevels(t, l);
    return;
  }
}

// A reference texture holds a name hash in the data field, which must not be read as an address,
// so it has no data here.
uint8_t* Gfx_GetTextureData(const GFX_TEXTURE* t) {
  return t && !(Gfx_LoadTextureFlags(t) & GFX_TEXTURE_REFERENCE) ? t->data.get() : nullptr;
}

int Gfx_SetTextureData(GFX_TEXTURE* t, void* data) {
  if (!t) return 0;
  // The hash is cleared along with its flag, so the comparison below sees an empty field and not
  // the hash taken as an address.
  if (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_REFERENCE) {
    Gfx_ClearTextureFlagBits(t, GFX_TEXTURE_REFERENCE);
    t->data = nullptr;
  }
  // An address outside the window is stored as none, and the result is then 0. It is also 0 for a
  // dynamic texture, even with data.
  uint8_t* p = texture_local::InWindow(static_cast<uint8_t*>(data));
  if (t->data.get() != p) {
    t->data = p;
    texture_local::DataChanged(t);
  }
  texture_local::UpdateNoData(t);
  return (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_NO_DATA) ? 0 : 1;
}

// Gives a reference texture the pixels of the first other record whose name hash matches. Records
// that are references themselves are skipped, so a hash is never copied as data. The pixels are
// shared, not copied, so the other texture has to outlive this use; without a match the record
// stays a reference.
void Gfx_ResolveTextureReference(GFX_TEXTURE* t, uint32_t count, GFX_TEXTURE* textures) {
  if (!t || !textures || !(Gfx_LoadTextureFlags(t) & GFX_TEXTURE_REFERENCE)) return;
  const uint32_t wanted = t->data.offset;
  for (uint32_t i = 0; i < count; ++i) {
    GFX_TEXTURE& other = textures[i];
    if (&other == t || other.name_hash != wanted || (other.flags & GFX_TEXTURE_REFERENCE)) continue;
    Gfx_SetTextureData(t, other.data.get());
    return;
  }
}

uint32_t Gfx_GetTextureLastUse(const GFX_TEXTURE* t) {
  if (!t) return 0;
  UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
  uint32_t fence = t->last_use;
  if (const GFX_TEXTURE_MODULE_SERVICES* s = texture_local::Services(); s && s->user_fence) {
    const uint32_t user = s->user_fence(t);
    // Compares by signed difference so the counter may wrap: user 2 against fence 0xFFFFFFFE
    // differs by 4 and counts as later.
    if (static_cast<int32_t>(user - fence) > 0) fence = user;
  }
  return fence;
}

void Gfx_WaitForTexture(const GFX_TEXTURE* t) {
  // The lock is taken and dropped inside Gfx_GetTextureLastUse, so it is not held by this call
  // during the wait.
  if (t) Gfx_WaitForFrame(Gfx_GetTextureLastUse(t));
}

void Gfx_NotifyTextureUsers(GFX_TEXTURE* t) {
  if (!t) return;
  UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
  if (const GFX_TEXTURE_MODULE_SERVICES* s = texture_local::Services(); s && s->refresh_users) s->refresh_users(t);
}

// A missing converter counts as unsupported unless the installed display_setting16 service returns
// 0; without that service the answer is 1.
int Gfx_IsTextureUnsupported(const GFX_TEXTURE* t) {
  if (!t || !(Gfx_LoadTextureFlags(t) & GFX_TEXTURE_NO_CONVERTER)) return 0;
  const GFX_TEXTURE_MODULE_SERVICES* s = texture_local::Services();
  return (s && s->display_setting16 ? s->display_setting16() : 1) != 0;
}

// Unlinking and detaching come first so that neither the list nor a binding still leads to the
// record, and the wait comes before the free because earlier frames may still read the pixels.
// Borrowed pixels are left to their owner, and the record ends zeroed.
void Gfx_ReleaseTexture(GFX_TEXTURE* t) {
  if (!t) return;
  texture_local::UnlinkTexture(t);
  texture_local::DetachUsers(t);
  Gfx_WaitForTexture(t);
  if ((Gfx_LoadTextureFlags(t) & GFX_TEXTURE_OWNS_DATA) && t->data) Gfx_FreeGraphicsMemory(t->data.get());
  Gfx_ClearTextureFlagBits(t, GFX_TEXTURE_OWNS_DATA);
  t->data = nullptr;
  Gfx_DestroyGpuResource(&t->device);
  Gfx_ForgetTextureParameters(t);
  std::memset(static_cast<void*>(t), 0, sizeof(*t));
}

void Gfx_ReleaseTextureArray(GFX_TEXTURE* textures, uint32_t count) {
  if (!textures) return;
  // Releases in reverse order of creation. Counting i down to 0 and indexing i - 1 avoids an
  // unsigned index that would wrap below zero.
  for (uint32_t i = count; i > 0; --i) Gfx_ReleaseTexture(&textures[i - 1]);
}

// Takes a record back to its stored form instead of wiping it. An owned copy is freed and cleared
// before unbinding, so its data reference is stored as 0; borrowed pixels are stored as a
// reference again. block_base must be the base the resolver measured from.
void Gfx_UnloadTexture(GFX_TEXTURE* t, const void* block_base) {
  if (!t) return;
  texture_local::UnlinkTexture(t);
  texture_local::DetachUsers(t);
  Gfx_WaitForTexture(t);
  if ((Gfx_LoadTextureFlags(t) & GFX_TEXTURE_OWNS_DATA) && t->data) {
    Gfx_FreeGraphicsMemory(t->data.get());
    t->data = nullptr;
  }
  Gfx_ClearTextureFlagBits(t, GFX_TEXTURE_OWNS_DATA);
  Gfx_DestroyGpuResource(&t->device);
  Gfx_ForgetTextureParameters(t);
  t->sampler.owner = nullptr;
  Gfx_UnbindTexture(t, block_base);
}

// Checks a loaded record before its fields are used for size arithmetic. Kind 0 passes without
// further checks; others need nonzero extents, a known format and a level count within the limit
// Gfx_InitTexture uses, so at most 9 for 256 x 64.
int Gfx_IsStoredTextureSound(const GFX_TEXTURE* t) {
  namespace L = texture_local;
  if (!t) return 0;
  const uint32_t kind = Gfx_GetTextureKind(t);
  if (kind != 0 && kind != 2 && kind != 3 && kind != 4 && kind != 6 && kind != 7) return 0;
  if (kind == 0) return 1;
  if (!t->width || !t->height || !Gfx_GetFormatBits(t->format) || t->layout.code != t->format) return 0;
  const uint32_t levels = Gfx_GetTextureLevelCount(t);
  uint32_t limit = L::LevelTerm(t->width);
  if (L::LevelTerm(t->height) > limit) limit = L::LevelTerm(t->height);
  if (L::LevelTerm(L::Depth(t)) > limit) limit = L::LevelTerm(L::Depth(t));
  if (levels == 0 || levels > limit + 1) return 0;
  if (kind != GFX_TEXTURE_KIND_VOLUME && t->depth > 1) return 0;
  return 1;
}

int Gfx_BindTexture(GFX_TEXTURE* t, uint32_t item_bytes, GFX_TEXTURE_RESOLVER resolver, void* context) {
  namespace L = texture_local;
  if (!t || item_bytes < sizeof(GFX_TEXTURE) || !Gfx_IsStoredTextureSound(t)) return 0;
  // All work goes into a copy, and the record is overwritten after the last check, so a refusal
  // leaves it as it was stored.
  GFX_TEXTURE bound = *t;
  const int self = (bound.flags & GFX_TEXTURE_SELF_RELATIVE) != 0;
  const uint8_t* item_end = reinterpret_cast<const uint8_t*>(t) + item_bytes;
  uint32_t pool = Gfx_GetTexturePool(&bound);
  // Pools 6 and 7 are stored forms of 2 and 3 and are mapped back here.
  if (pool == 6 || pool == 7) pool -= 4;
  bound.flags = (bound.flags & ~GFX_TEXTURE_POOL_MASK) | pool << GFX_TEXTURE_POOL_SHIFT;
  // A stored record owns no memory: only the copy below is freed later.
  bound.flags &= ~(GFX_TEXTURE_UNBOUND | GFX_TEXTURE_OWNS_DATA);
  bound.last_use = 0;
  bound.users[0] = bound.users[1] = 0;
  bound.all_links = GFX_TEXTURE_LINKS{};  // stored links mean nothing
  // What the stored references reach must lie in the item (self-relative)
  // or in what the resolver reports; the texture then takes the bytes.
  const uint8_t* record = reinterpret_cast<const uint8_t*>(t);
  // A null address passes when nothing is needed. Self-relative data must lie after the record and
  // inside the item; resolver data must fit the reported count, and without a count the overlap
  // test alone applies.
  auto fits = [&](const uint8_t* p, int64_t reported, uint64_t need) {
    if (!p) return need == 0;
    if (p < record + sizeof(GFX_TEXTURE) && p + need > record) return false;  // over the record itself
    if (self) return p >= reinterpret_cast<const uint8_t*>(t) + sizeof(GFX_TEXTURE) && p <= item_end &&
                     need <= static_cast<uint64_t>(item_end - p);
    return reported < 0 || need <= static_cast<uint64_t>(reported);
  };
  uint8_t* data = nullptr;
  if (!(bound.flags & GFX_TEXTURE_REFERENCE)) {
    int64_t n = -1;
    data = static_cast<uint8_t*>(L::Resolve(&t->data.offset, self, resolver, context, &n));
    // A zero reference is allowed and means no pixels, but a nonzero one that does not resolve
    // refuses the record.
    if (t->data.offset && !data) return 0;
    // Has to precede the size calculation below, because it can lower the level count and with it
    // the bytes needed.
    if (n >= 0) Gfx_TrimTextureLevels(&bound, static_cast<uint32_t>(n));
    // Rounded down to 16 before the checks, so it is the address really used that is tested:
    // 0x1008 becomes 0x1000.
    data = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(data) & ~uintptr_t{15});
    if (data && !Window_Contains(data, 1)) return 0;
    const uint64_t need = data ? Gfx_GetTextureByteSize(&bound) : 0;
    if (!fits(data, n, need)) return 0;
    bound.data = data;
  }
  int64_t pn = -1;
  uint8_t* palette = static_cast<uint8_t*>(L::Resolve(&t->palette.offset, self, resolver, context, &pn));
  if (t->palette.offset && (!palette || !Window_Contains(palette, 1))) return 0;
  // Palettes have four bytes per entry and two to the power of the format's bits entries: 8 bits
  // need 4 << 8 = 1024 bytes. Formats without an index need none.
  if (!fits(palette, pn, palette && Gfx_IsIndexedFormat(bound.format) ? 4u << Gfx_GetFormatBits(bound.format) : 0))
    return 0;
  bound.palette = palette;
  *t = bound;
  L::UpdateNoData(t);
  // Records loaded through a resolver get their own graphics memory, so freeing later applies to
  // the copy's start address. If allocation fails the texture goes on using the loaded bytes and
  // the ownership flag stays clear.
  if (!self && t->data && !(Gfx_LoadTextureFlags(t) & GFX_TEXTURE_REFERENCE) && L::GraphicsStarted()) {
    Gfx_ApplyTextureLevelLimit(t);
    const uint32_t size = Gfx_GetTextureByteSize(t);
    if (void* copy = Gfx_AllocGraphicsMemory(size, 16)) {
      std::memcpy(copy, t->data.get(), size);
      t->data = static_cast<uint8_t*>(copy);
      Gfx_SetTextureFlagBits(t, GFX_TEXTURE_OWNS_DATA);
    }
  }
  // Both the owner and the device part name this record's present address, so they are set anew
  // for each binding.
  t->sampler.owner = L::InWindow(t);
  Gfx_InitGpuResource(&t->device, L::InWindow(t), Gfx_GetTextureKind(t));
  return 1;
}

int Gfx_BindTextureResource(GFX_TEXTURE* t, uint32_t item_bytes, GFX_TEXTURE_RESOLVER resolver, void* context) {
  if (!t || !Gfx_IsStoredTextureSound(t)) return 0;
  // The flags are the one thing changed before binding. Since a failed Gfx_BindTexture leaves the
  // record alone, restoring them undoes everything.
  const uint32_t flags = t->flags;
  if (Gfx_GetTextureKind(t) != 0 && t->format == GFX_TEXTURE_FORMAT_INDEX8) t->flags |= GFX_TEXTURE_PACKAGE_INDEX8;
  if (!Gfx_BindTexture(t, item_bytes, resolver, context)) {
    t->flags = flags;
    return 0;
  }
  // Linking waits until binding has succeeded, as binding clears the stored links and a refused
  // record must not enter the list.
  texture_local::LinkTexture(t);
  return 1;
}

// Rewrites addresses as stored references. It neither frees memory nor unlinks; Gfx_UnloadTexture
// does both beforehand. A reference texture's data field already holds its hash and is left alone.
void Gfx_UnbindTexture(GFX_TEXTURE* t, const void* block_base) {
  namespace L = texture_local;
  if (!t) return;
  t->flags |= GFX_TEXTURE_UNBOUND;
  L::DetachUsers(t);
  const int self = (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_SELF_RELATIVE) != 0;
  if (!(Gfx_LoadTextureFlags(t) & GFX_TEXTURE_REFERENCE))
    t->data.offset = L::Unresolve(&t->data.offset, t->data.get(), self, block_base);
  t->palette.offset = L::Unresolve(&t->palette.offset, t->palette.get(), self, block_base);
  t->last_use = GFX_TEXTURE_UNBOUND_USE;
}

uint32_t Gfx_GetSamplerValue(const GFX_TEXTURE* t, uint32_t index) {
  return t && index < GFX_SAMPLER_STATE_COUNT ? t->sampler.values[index] : 0;
}

// An unchanged value returns early, so users are not refreshed for nothing. With notify 0, several
// slots can be set before one call to Gfx_NotifyTextureUsers.
void Gfx_SetSamplerValue(GFX_TEXTURE* t, uint32_t index, uint32_t value, int32_t notify) {
  if (!t || index >= GFX_SAMPLER_STATE_COUNT || t->sampler.values[index] == value) return;
  t->sampler.values[index] = value;
  if (notify) Gfx_NotifyTextureUsers(t);
}

// Replaces all slots with a single notification, and with none when the block is identical.
void Gfx_SetSamplerBlock(GFX_TEXTURE* t, const uint32_t values[GFX_SAMPLER_STATE_COUNT]) {
  if (!t || !values || std::memcmp(t->sampler.values, values, sizeof(t->sampler.values)) == 0) return;
  std::memcpy(t->sampler.values, values, sizeof(t->sampler.values));
  Gfx_NotifyTextureUsers(t);
}

// Axes 0, 1 and 2 map to slots 1, 2 and 3. The result tells whether the axis was in range, not
// whether anything changed.
int32_t Gfx_SetTextureAddressMode(GFX_TEXTURE* t, uint32_t axis, uint32_t mode) {
  if (axis > 2) return 0;
  Gfx_SetSamplerValue(t, axis + 1, mode, 1);
  return 1;
}
void Gfx_SetTextureSampler0(GFX_TEXTURE* t, uint32_t v) { Gfx_SetSamplerValue(t, 0, v, 1); }
void Gfx_SetTextureBorderColor(GFX_TEXTURE* t, uint32_t v) { Gfx_SetSamplerValue(t, 4, v, 1); }
void Gfx_SetTextureMagFilter(GFX_TEXTURE* t, uint32_t v) { Gfx_SetSamplerValue(t, 5, v, 1); }
void Gfx_SetTextureMinFilter(GFX_TEXTURE* t, uint32_t v) { Gfx_SetSamplerValue(t, 6, v, 1); }
void Gfx_SetTextureMipFilter(GFX_TEXTURE* t, uint32_t v) { Gfx_SetSamplerValue(t, 7, v, 1); }
void Gfx_SetTextureMaxMipLevel(GFX_TEXTURE* t, uint32_t v) { Gfx_SetSamplerValue(t, 9, v, 1); }
void Gfx_SetTextureMaxAnisotropy(GFX_TEXTURE* t, uint32_t v) { Gfx_SetSamplerValue(t, 10, v, 1); }
uint32_t Gfx_GetTextureBorderColor(const GFX_TEXTURE* t) { return Gfx_GetSamplerValue(t, 4); }

namespace texture_local {
// Derives the flag from both scale and bias, so it has to run after either is changed. The
// comparison is by bytes, so a bias of -0.0 counts as a transform.
void UpdateTransformBit(GFX_TEXTURE* t) {
  static constexpr float kOne[4] = {1, 1, 1, 1}, kZero[4] = {0, 0, 0, 0};
  const bool identity = std::memcmp(t->layout.decode_multiplier, kOne, 16) == 0 && std::memcmp(t->layout.offset, kZero, 16) == 0;
  if (identity)
    t->layout.flags &= ~GFX_FORMAT_TRANSFORM;
  else
    t->layout.flags |= GFX_FORMAT_TRANSFORM;
}
}  // namespace texture_local

void Gfx_SetColourScale(GFX_TEXTURE* t, const float scale[4]) {
  if (!t || !scale || Util_Vec4NearlyEqual(t->layout.decode_multiplier, scale)) return;
  for (int i = 0; i < 4; ++i) {
    t->layout.decode_multiplier[i] = scale[i];
    // The encode side holds the reciprocal, so a scale of 4 stores 0.25. A scale near zero has no
    // usable reciprocal and stores 1 instead.
    t->layout.encode_multiplier[i] = std::fabs(scale[i]) <= texture_local::kEpsilon ? 1.0f : 1.0f / scale[i];
  }
  texture_local::UpdateTransformBit(t);
  Gfx_NotifyTextureUsers(t);
}

// Nearly equal values are ignored without a notification. Unlike the scale, the bias has a single
// stored copy, so there is no inverse to keep in step.
void Gfx_SetColourBias(GFX_TEXTURE* t, const float bias[4]) {
  if (!t || !bias || Util_Vec4NearlyEqual(t->layout.offset, bias)) return;
  std::memcpy(t->layout.offset, bias, 16);
  texture_local::UpdateTransformBit(t);
  Gfx_NotifyTextureUsers(t);
}
