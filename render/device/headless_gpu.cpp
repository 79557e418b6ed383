#include "render/device/headless_gpu.h"

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <new>

#include "platform/thread.h"
#include "platform/time.h"
#include "render/resource/format_convert.h"
#include "render/resource/pixel_format.h"

namespace headless_gpu_local {

using gpu_object::Kind;
using enum gpu_object::Kind;

struct Object {
  uint32_t kind = kNone;
  uint32_t refs = 0;
  uint32_t width = 0, height = 0, format = 0, bytes = 0;
  uint8_t* data = nullptr;  // pixels (A8R8G8B8) or buffer bytes
  int32_t locked = 0;
  GPU_HANDLE parent = 0;    // a texture's level-0 surface: the texture
  GPU_HANDLE level0 = 0;    // a texture's surface
  uint32_t polls_left = 0;  // a query: S_FALSE answers still due
  int32_t issued = 0;
  uint32_t levels = 0;      // a texture's levels; a plain one keeps them one after another in data
  uint32_t faces = 1, depth = 1;  // a cube's six faces follow one another; a volume's slices per level
  uint32_t usage = 0, pool = 0;
  uint32_t multisample = 0, quality = 0;
  int32_t lockable = 0;
  int32_t target = 0;       // a render target's surface
  int32_t view = 0;         // a texture level's surface: data lies in the parent's, which it holds
  GPU_HANDLE faces_made[6] = {};  // a render-target cube's face surfaces
  // A surface cleared whole keeps the colour and writes its pixels only when
  // something reads or partly overwrites them (Pixels).
  bool fill_pending = false;
  uint32_t fill_colour = 0;
};

uint32_t Slices(const Object& o, uint32_t level) {
  const uint32_t v = level < 32 ? o.depth >> level : 0;
  return v ? v : 1;
}

// A plain texture level in its own format: row bytes, rows and where it
// starts.
uint32_t LevelPitch(const Object& o, uint32_t level) {
  const uint64_t block_bits = uint64_t{Gfx_GetFormatBits(o.format)} << Gfx_GetFormatBlockShift(o.format) <<
                              (Gfx_IsBlockCompressedFormat(o.format) ? 2 : 0);
  return static_cast<uint32_t>((Gfx_LevelBlocksAcross(o.format, o.width, level) * block_bits + 7) / 8);
}
uint32_t LevelRows(const Object& o, uint32_t level) { return Gfx_LevelBlockRows(o.format, o.height, level); }
uint64_t LevelOffset(const Object& o, uint32_t level) {
  uint64_t offset = 0;
  for (uint32_t l = 0; l < level; ++l) offset += uint64_t{LevelPitch(o, l)} * LevelRows(o, l) * Slices(o, l);
  return offset;
}
// A surface's rows in its own format; formats outside the table are held
// as A8R8G8B8.
int IsArgbLike(uint32_t format) { return format == GPU_FMT_A8R8G8B8 || format == GPU_FMT_X8R8G8B8 || !Gfx_GetFormatBits(format); }
uint32_t SurfacePitch(const Object& o) { return Gfx_GetFormatBits(o.format) ? LevelPitch(o, 0) : o.width * 4; }
uint32_t SurfaceRows(const Object& o) { return Gfx_GetFormatBits(o.format) ? LevelRows(o, 0) : o.height; }
// Pixels (or blocks, or pairs) a unit, and a unit's bytes.
uint32_t UnitWidth(uint32_t format) { return 1u << Gfx_GetFormatBlockShift(format); }
uint32_t UnitHeight(uint32_t format) { return Gfx_IsBlockCompressedFormat(format) ? 4u : 1u; }
uint32_t UnitBytes(uint32_t format) {
  const uint32_t bits = Gfx_GetFormatBits(format);
  return bits ? bits * UnitWidth(format) * UnitHeight(format) / 8 : 4;
}

constexpr uint32_t kMaxObjects = 4096;
constexpr uint32_t kTraceBytes = 256;
constexpr uint32_t kCallLog = GPU_HEADLESS_CALL_LOG;

std::atomic<GPU_DEVICE*> g_last_device{nullptr};

class Device final : public GPU_DEVICE {
 public:
  explicit Device(const GPU_PRESENT_PARAMETERS& p) : parameters(p) {
    objects = new Object[kMaxObjects];
    MakeSwapChain();
  }
  ~Device() override {
    for (uint32_t i = 1; i < kMaxObjects; ++i)
      if (!objects[i].view) delete[] objects[i].data;
    delete[] objects;
    delete[] calls;
    GPU_DEVICE* self = this;
    g_last_device.compare_exchange_strong(self, nullptr);
  }

  uint32_t AddRefDevice() override { return ++device_refs; }
  uint32_t ReleaseDevice() override {
    uint32_t left = --device_refs;
    if (left == 0) delete this;
    return left;
  }
  uint32_t AddRef(GPU_HANDLE h) override {
    Object* o = Find(h, kNone);
    return o ? ++o->refs : 0;
  }
  uint32_t Release(GPU_HANDLE h) override {
    Object* o = Find(h, kNone);
    if (!o) return 0;
    if (--o->refs == 0) Destroy(h);
    return o->refs;
  }

  int32_t TestCooperativeLevel() override {
    return lost == 1 ? GPU_DEVICELOST : lost == 2 ? GPU_DEVICENOTRESET : GPU_OK;
  }
  int32_t Reset(GPU_PRESENT_PARAMETERS* p) override {
    if (!p) return Invalid();
    if (lost == 1) return GPU_DEVICELOST;
    Trace('R');
    ++counts.resets;
    parameters = *p;
    lost = 0;
    Release(back_buffer);
    Release(depth_surface);
    MakeSwapChain();
    return GPU_OK;
  }
  int32_t SetPresentInterval(uint32_t interval) override {
    parameters.presentation_interval = interval;
    return GPU_OK;
  }
  int32_t Present() override {
    if (lost) return GPU_DEVICELOST;
    if (in_scene) return Invalid();
    Trace('P');
    ++counts.presents;
    WaitForBlank();
    return GPU_OK;
  }
  int32_t GetDeviceCaps(GPU_CAPS* caps) override {
    if (!caps) return Invalid();
    *caps = GPU_CAPS{0xFFFE0300u, 0xFFFF0300u, 256, 8, 16, 0xFFFFF, 64.0f, 0x3FF, max_anisotropy, 8192, 8192};
    return GPU_OK;
  }
  int32_t GetDisplayMode(uint32_t swap_chain, GPU_DISPLAY_MODE* mode) override {
    if (swap_chain != 0 || !mode) return Invalid();
    *mode = GPU_DISPLAY_MODE{parameters.back_buffer_width, parameters.back_buffer_height,
                             parameters.fullscreen_refresh_rate ? parameters.fullscreen_refresh_rate : 60,
                             GPU_FMT_X8R8G8B8};
    return GPU_OK;
  }
  int32_t BeginScene() override {
    if (in_scene) return Invalid();
    Trace('S');
    in_scene = 1;
    ++counts.scenes;
    return GPU_OK;
  }
  int32_t EndScene() override {
    if (!in_scene) return Invalid();
    Trace('E');
    in_scene = 0;
    return GPU_OK;
  }

  int32_t GetBackBuffer(uint32_t swap_chain, uint32_t index, GPU_HANDLE* out) override {
    if (swap_chain != 0 || index != 0 || !out) return Invalid();
    AddRef(back_buffer);
    *out = back_buffer;
    return GPU_OK;
  }
  int32_t GetDepthStencilSurface(GPU_HANDLE* out) override {
    if (!out) return Invalid();
    if (!depth_bound) {
      *out = 0;
      return GPU_NOTAVAILABLE;
    }
    AddRef(depth_bound);
    *out = depth_bound;
    return GPU_OK;
  }
  int32_t GetSurfaceDesc(GPU_HANDLE surface, uint32_t* width, uint32_t* height, uint32_t* format) override {
    const Object* o = Find(surface, kSurface);
    if (!o) return GPU_INVALIDCALL;
    if (width) *width = o->width;
    if (height) *height = o->height;
    if (format) *format = o->format;
    return GPU_OK;
  }
  int32_t GetSwapChainDepthStencil(GPU_HANDLE* out) override {
    if (!out) return Invalid();
    *out = depth_surface;
    if (!depth_surface) return GPU_NOTAVAILABLE;
    AddRef(depth_surface);
    return GPU_OK;
  }
  int32_t SetRenderTarget(uint32_t index, GPU_HANDLE surface) override {
    Log(17, {index, surface});
    if (index >= 4 || (index == 0 && !surface) || (surface && !Find(surface, kSurface))) return Invalid();
    targets[index] = surface;
    return GPU_OK;
  }
  int32_t SetDepthStencilSurface(GPU_HANDLE surface) override {
    Log(18, {surface});
    if (surface && !Find(surface, kSurface)) return Invalid();
    depth_bound = surface;
    return GPU_OK;
  }
  int32_t CreateDepthStencilSurface(uint32_t w, uint32_t h, uint32_t format, uint32_t multisample, uint32_t quality,
                                    int32_t, GPU_HANDLE* out) override {
    if (!out || !w || !h) return Invalid();
    if (!Samples(multisample, quality)) return GPU_NOTAVAILABLE;
    *out = Make(kSurface, w, h, format, 0);
    if (*out) objects[*out].multisample = multisample, objects[*out].quality = quality;
    return *out ? GPU_OK : GPU_OUTOFVIDEOMEMORY;
  }
  int32_t CreateRenderTarget(uint32_t w, uint32_t h, uint32_t format, uint32_t multisample, uint32_t quality,
                             int32_t lockable, GPU_HANDLE* out) override {
    if (!out || !w || !h || Gfx_IsBlockCompressedFormat(format)) return Invalid();
    if (!Samples(multisample, quality)) return GPU_NOTAVAILABLE;
    *out = MakeSurface(w, h, format);
    if (!*out) return GPU_OUTOFVIDEOMEMORY;
    Object& o = objects[*out];
    o.multisample = multisample, o.quality = quality, o.lockable = lockable, o.target = 1;
    return GPU_OK;
  }
  int32_t CreateOffscreenPlainSurface(uint32_t w, uint32_t h, uint32_t format, uint32_t pool,
                                      GPU_HANDLE* out) override {
    if (!out || !w || !h || !Gfx_GetFormatBits(format) || pool > GPU_POOL_SYSTEMMEM) return Invalid();
    *out = MakeSurface(w, h, format);
    if (!*out) return GPU_OUTOFVIDEOMEMORY;
    objects[*out].lockable = 1;
    objects[*out].pool = pool;
    return GPU_OK;
  }
  int32_t CreateTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                        GPU_HANDLE* out) override {
    return MakeTexture(w, h, 1, 1, levels, usage, format, pool, out);
  }
  int32_t CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                            GPU_HANDLE* out) override {
    return MakeTexture(edge, edge, 1, 6, levels, usage, format, pool, out);
  }
  int32_t CreateVolumeTexture(uint32_t w, uint32_t h, uint32_t d, uint32_t levels, uint32_t usage, uint32_t format,
                              uint32_t pool, GPU_HANDLE* out) override {
    if (usage & (GPU_USAGE_RENDERTARGET | GPU_USAGE_DEPTHSTENCIL)) return Invalid();
    return MakeTexture(w, h, d, 1, levels, usage, format, pool, out);
  }
  int32_t GetSurfaceLevel(GPU_HANDLE texture, uint32_t level, GPU_HANDLE* out) override {
    Object* t = Find(texture, kTexture);
    if (!t || t->faces != 1 || t->depth != 1 || !out) return Invalid();
    return FaceSurface(texture, 0, level, out);
  }
  int32_t GetCubeMapSurface(GPU_HANDLE cube, uint32_t face, uint32_t level, GPU_HANDLE* out) override {
    Object* t = Find(cube, kTexture);
    if (!t || t->faces != 6 || face >= 6 || !out) return Invalid();
    return FaceSurface(cube, face, level, out);
  }
  int32_t LockRect(GPU_HANDLE handle, uint32_t level, void** data, uint32_t* pitch, uint32_t) override {
    Object* o = Find(handle, kNone);
    if (!o || !data || !pitch) return Invalid();
    if (o->kind == kSurface) {
      if (level || !o->data || o->locked || !o->lockable || o->multisample || (o->view && objects[o->parent].locked))
        return Invalid();
      o->locked = 1;
      *data = Pixels(o);
      *pitch = SurfacePitch(*o);
      return GPU_OK;
    }
    if (o->kind != kTexture || o->faces != 1 || o->depth != 1) return Invalid();
    return LockLevel(*o, 0, level, data, pitch);
  }
  int32_t UnlockRect(GPU_HANDLE handle, uint32_t level) override {
    Object* o = Find(handle, kNone);
    if (o && o->kind == kSurface && !level && o->locked) {
      o->locked = 0;
      return GPU_OK;
    }
    if (!o || o->kind != kTexture || o->faces != 1 || o->depth != 1) return Invalid();
    return UnlockLevel(*o, 0, level);
  }
  int32_t LockCubeRect(GPU_HANDLE cube, uint32_t face, uint32_t level, void** data, uint32_t* pitch,
                       uint32_t) override {
    Object* o = Find(cube, kTexture);
    if (!o || o->faces != 6 || face >= 6 || !data || !pitch) return Invalid();
    return LockLevel(*o, face, level, data, pitch);
  }
  int32_t UnlockCubeRect(GPU_HANDLE cube, uint32_t face, uint32_t level) override {
    Object* o = Find(cube, kTexture);
    if (!o || o->faces != 6 || face >= 6) return Invalid();
    return UnlockLevel(*o, face, level);
  }
  int32_t LockBox(GPU_HANDLE volume, uint32_t level, void** data, uint32_t* row_pitch, uint32_t* slice_pitch,
                  uint32_t) override {
    Object* o = Find(volume, kTexture);
    if (!o || o->faces != 1 || !slice_pitch) return Invalid();
    const int32_t r = LockLevel(*o, 0, level, data, row_pitch);
    if (r == GPU_OK) *slice_pitch = LevelPitch(*o, level) * LevelRows(*o, level);
    return r;
  }
  int32_t UnlockBox(GPU_HANDLE volume, uint32_t level) override {
    Object* o = Find(volume, kTexture);
    if (!o || o->faces != 1) return Invalid();
    return UnlockLevel(*o, 0, level);
  }
  // Through the fast converters: other formats are not sampled here.
  int32_t GetTextureData(GPU_HANDLE texture, uint32_t level, void* pixels, uint32_t pitch) override {
    Object* t = Find(texture, kTexture);
    const uint32_t w = LevelExtent(t ? t->width : 0, level);
    if (!t || !t->data || t->faces != 1 || t->depth != 1 || level >= t->levels || !pixels || pitch < w * 4 ||
        Gfx_GetFormatBlockShift(t->format))
      return Invalid();
    const uint8_t* source = t->data + LevelOffset(*t, level);
    const int64_t bits = Gfx_GetFormatBits(t->format);
    for (uint32_t y = 0; y < LevelRows(*t, level); ++y)
      if (!Gfx_ReadPixelsToArgb(t->format, static_cast<int32_t>(w), source + size_t{y} * LevelPitch(*t, level), 0, bits,
                                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t{y} * pitch), 32))
        return GPU_NOTAVAILABLE;
    return GPU_OK;
  }
  static uint32_t LevelExtent(uint32_t size, uint32_t level) {
    const uint32_t v = level < 32 ? size >> level : 0;
    return v ? v : 1;
  }
  int32_t GetRenderTargetData(GPU_HANDLE surface, void* pixels, uint32_t pitch) override {
    Object* s = Find(surface, kSurface);
    if (!s || !s->data || s->multisample || !pixels || pitch < s->width * 4 || Gfx_GetFormatBlockShift(s->format))
      return Invalid();
    const uint8_t* data = Pixels(s);
    const uint32_t own = SurfacePitch(*s);
    for (uint32_t y = 0; y < s->height; ++y) {
      uint8_t* row = static_cast<uint8_t*>(pixels) + size_t{y} * pitch;
      if (IsArgbLike(s->format))
        std::memcpy(row, data + size_t{y} * own, s->width * 4);
      else if (!Gfx_ReadPixelsToArgb(s->format, static_cast<int32_t>(s->width), data + size_t{y} * own, 0,
                                     Gfx_GetFormatBits(s->format), reinterpret_cast<uint32_t*>(row), 32))
        return GPU_NOTAVAILABLE;
    }
    return GPU_OK;
  }
  int32_t GetRenderTargetData(GPU_HANDLE surface, GPU_HANDLE plain) override {
    Object* s = Find(surface, kSurface);
    Object* p = Find(plain, kSurface);
    if (!s || !p || !s->target || s->multisample || !s->data || !p->data || p->target || p->view ||
        p->pool != GPU_POOL_SYSTEMMEM || s->width != p->width || s->height != p->height || s->format != p->format)
      return Invalid();
    CopyRect(*s, GPU_RECT{0, 0, static_cast<int32_t>(s->width), static_cast<int32_t>(s->height)}, *p, 0, 0);
    return GPU_OK;
  }
  int32_t UpdateSurface(GPU_HANDLE source, const GPU_RECT* rect, GPU_HANDLE target, uint32_t x,
                        uint32_t y) override {
    Object* s = Find(source, kSurface);
    Object* t = Find(target, kSurface);
    if (!s || !t || !s->data || !t->data || s->format != t->format || s->multisample || t->multisample)
      return Invalid();
    const GPU_RECT r = rect ? *rect : GPU_RECT{0, 0, static_cast<int32_t>(s->width), static_cast<int32_t>(s->height)};
    if (!Inside(*s, r) || !Inside(*t, GPU_RECT{static_cast<int32_t>(x), static_cast<int32_t>(y),
                                               static_cast<int32_t>(x) + r.x2 - r.x1, static_cast<int32_t>(y) + r.y2 - r.y1}))
      return Invalid();
    return CopyRect(*s, r, *t, x, y) ? GPU_OK : Invalid();
  }
  int32_t ColorFill(GPU_HANDLE surface, const GPU_RECT* rect, uint32_t colour) override {
    Object* s = Find(surface, kSurface);
    if (!s || !s->data || s->pool == GPU_POOL_SYSTEMMEM || Gfx_GetFormatBlockShift(s->format)) return Invalid();
    const GPU_RECT r = rect ? *rect : GPU_RECT{0, 0, static_cast<int32_t>(s->width), static_cast<int32_t>(s->height)};
    if (!Inside(*s, r)) return Invalid();
    ++counts.fills;
    return Fill(*s, r, colour) ? GPU_OK : Invalid();
  }
  int32_t Clear(uint32_t count, const GPU_RECT* rects, uint32_t flags, uint32_t colour, float, uint32_t) override {
    if ((count && !rects) || !flags) return Invalid();
    Trace('C');
    ++counts.clears;
    if (!(flags & GPU_CLEAR_TARGET)) return GPU_OK;
    Object* t = Find(targets[0], kSurface);
    if (!t || !t->data) return GPU_OK;
    const GPU_RECT whole{0, 0, static_cast<int32_t>(t->width), static_cast<int32_t>(t->height)};
    // Every frame of a headless game clears its whole target, and nothing
    // reads it back: the fill waits for a reader. A level's surface fills at
    // once, as its texture reads the same bytes.
    if (!count && !t->view) {
      t->fill_pending = true;
      t->fill_colour = colour;
      return GPU_OK;
    }
    for (uint32_t r = 0; r < (count ? count : 1); ++r) {
      GPU_RECT c = count ? rects[r] : whole;
      c.x1 = c.x1 < 0 ? 0 : c.x1, c.x2 = c.x2 < whole.x2 ? c.x2 : whole.x2;
      c.y1 = c.y1 < 0 ? 0 : c.y1, c.y2 = c.y2 < whole.y2 ? c.y2 : whole.y2;
      if (c.x1 < c.x2 && c.y1 < c.y2) Fill(*t, c, colour);
    }
    return GPU_OK;
  }
  // A surface's pixels with any waiting whole-surface fill written.
  static uint8_t* Pixels(Object* s) {
    if (s->fill_pending) {
      s->fill_pending = false;
      Fill(*s, GPU_RECT{0, 0, static_cast<int32_t>(s->width), static_cast<int32_t>(s->height)}, s->fill_colour);
    }
    return s->data;
  }

  int32_t CreateVertexBuffer(uint32_t bytes, uint32_t, uint32_t, uint32_t, GPU_HANDLE* out) override {
    if (!out || !bytes) return Invalid();
    *out = Make(kVertexBuffer, 0, 0, 0, bytes);
    return *out ? GPU_OK : GPU_OUTOFVIDEOMEMORY;
  }
  int32_t CreateIndexBuffer(uint32_t bytes, uint32_t, uint32_t format, uint32_t, GPU_HANDLE* out) override {
    if (!out || !bytes || (format != GPU_FMT_INDEX16 && format != GPU_FMT_INDEX32)) return Invalid();
    *out = Make(kIndexBuffer, 0, 0, format, bytes);
    return *out ? GPU_OK : GPU_OUTOFVIDEOMEMORY;
  }
  // A discarding lock keeps the old bytes here; what it promises is only
  // that the caller writes them all.
  int32_t Lock(GPU_HANDLE buffer, uint32_t offset, uint32_t bytes, void** data, uint32_t flags) override {
    Object* b = Find(buffer, kNone);
    if (!b || (b->kind != kVertexBuffer && b->kind != kIndexBuffer) || !data || b->locked || offset > b->bytes ||
        bytes > b->bytes - offset)
      return Invalid();
    if (flags & GPU_LOCK_DISCARD) ++counts.discard_locks;
    b->locked = 1;
    *data = b->data + offset;
    return GPU_OK;
  }
  int32_t Unlock(GPU_HANDLE buffer) override {
    Object* b = Find(buffer, kNone);
    if (!b || !b->locked) return Invalid();
    b->locked = 0;
    return GPU_OK;
  }
  int32_t SetStreamSource(uint32_t stream, GPU_HANDLE buffer, uint32_t offset, uint32_t stride) override {
    Log(35, {stream, buffer, offset, stride});
    if (stream >= 16 || (buffer && !Find(buffer, kVertexBuffer))) return Invalid();
    state.streams[stream].buffer = buffer;
    state.streams[stream].offset = offset;
    state.streams[stream].stride = stride;
    return GPU_OK;
  }
  int32_t SetIndices(GPU_HANDLE buffer) override {
    Log(37, {buffer});
    if (buffer && !Find(buffer, kIndexBuffer)) return Invalid();
    state.indices = buffer;
    return GPU_OK;
  }
  int32_t SetFVF(uint32_t) override { return GPU_OK; }
  int32_t SetTexture(uint32_t stage, GPU_HANDLE texture) override {
    Log(23, {stage, texture});
    const int32_t at = SamplerIndex(stage);
    if (at < 0 || (texture && !Find(texture, kTexture))) return Invalid();
    state.textures[at] = texture;
    return GPU_OK;
  }
  int32_t CreateVertexShader(const char* code, GPU_HANDLE* out) override {
    if (!out || !code || !*code) return Invalid();
    *out = Make(kVertexShader, 0, 0, 0, 0);
    return *out ? GPU_OK : GPU_OUTOFVIDEOMEMORY;
  }
  int32_t CreatePixelShader(const char* code, GPU_HANDLE* out) override {
    if (!out || !code || !*code) return Invalid();
    *out = Make(kPixelShader, 0, 0, 0, 0);
    return *out ? GPU_OK : GPU_OUTOFVIDEOMEMORY;
  }
  int32_t SetVertexShader(GPU_HANDLE s) override {
    Log(31, {s});
    if (s && !Find(s, kVertexShader)) return Invalid();
    state.vertex_shader = s;
    return GPU_OK;
  }
  int32_t SetPixelShader(GPU_HANDLE s) override {
    Log(38, {s});
    if (s && !Find(s, kPixelShader)) return Invalid();
    state.pixel_shader = s;
    return GPU_OK;
  }
  int32_t DrawPrimitiveUP(uint32_t type, uint32_t count, const void* vertices, uint32_t stride) override {
    Log(28, {type, count, stride});
    if (!vertices || !stride || !count || type < 1 || type > 6) return Invalid();
    ++counts.draws;
    return GPU_OK;
  }
  int32_t CreateQuery(uint32_t type, GPU_HANDLE* out) override {
    if (type != GPU_QUERY_EVENT || !out) return Invalid();
    *out = Make(kQuery, 0, 0, 0, 0);
    return *out ? GPU_OK : GPU_OUTOFVIDEOMEMORY;
  }
  int32_t Issue(GPU_HANDLE query, uint32_t flags) override {
    Object* q = Find(query, kQuery);
    if (!q || flags != GPU_ISSUE_END) return Invalid();
    Trace('Q');
    q->issued = 1;
    q->polls_left = query_latency;
    return GPU_OK;
  }
  int32_t GetData(GPU_HANDLE query, void*, uint32_t, uint32_t) override {
    Object* q = Find(query, kQuery);
    if (!q) return Invalid();
    if (q->issued && q->polls_left) {
      --q->polls_left;
      Trace('W');
      ++counts.query_polls;
      return GPU_S_FALSE;
    }
    return GPU_OK;
  }

  int32_t EvictManagedResources() override {
    Log(13, {});
    return GPU_OK;
  }
  int32_t SetCursorProperties(uint32_t x, uint32_t y, GPU_HANDLE surface) override {
    Log(14, {x, y, surface});
    return !surface || Find(surface, kSurface) ? GPU_OK : Invalid();
  }
  // Colour pixels are copied (scaled to the nearest pixel, converted
  // through A8R8G8B8 between formats); depth surfaces keep none.
  int32_t StretchRect(GPU_HANDLE source, const GPU_RECT* from, GPU_HANDLE target, const GPU_RECT* to,
                      uint32_t filter) override {
    Log(16, {source, target, filter});
    Object* a = Find(source, kSurface);
    Object* b = Find(target, kSurface);
    if (!a || !b || a == b) return Invalid();
    if (!a->data || !b->data) return a->data || b->data ? Invalid() : GPU_OK;
    const GPU_RECT fa = from ? *from : GPU_RECT{0, 0, static_cast<int32_t>(a->width), static_cast<int32_t>(a->height)};
    const GPU_RECT fb = to ? *to : GPU_RECT{0, 0, static_cast<int32_t>(b->width), static_cast<int32_t>(b->height)};
    if (!Inside(*a, fa) || !Inside(*b, fb) || b->pool == GPU_POOL_SYSTEMMEM || a->pool == GPU_POOL_SYSTEMMEM)
      return Invalid();
    if (a->format == b->format && fa.x2 - fa.x1 == fb.x2 - fb.x1 && fa.y2 - fa.y1 == fb.y2 - fb.y1)
      return CopyRect(*a, fa, *b, static_cast<uint32_t>(fb.x1), static_cast<uint32_t>(fb.y1)) ? GPU_OK : Invalid();
    return ScaleRect(*a, fa, *b, fb) ? GPU_OK : Invalid();
  }
  int32_t SetTransform(uint32_t transform_state, const float* matrix) override {
    Log(20, {transform_state});
    return matrix ? GPU_OK : Invalid();
  }
  int32_t SetViewport(const GPU_VIEWPORT* viewport) override {
    if (!viewport) return Invalid();
    Log(21, {viewport->x, viewport->y, viewport->width, viewport->height});
    state.viewport = *viewport;
    return GPU_OK;
  }
  int32_t SetRenderState(uint32_t rs, uint32_t value) override {
    Log(22, {rs, value});
    if (rs >= 256) return Invalid();
    if (state.render_state_known[rs] && state.render_states[rs] == value) ++state.repeats;
    state.render_states[rs] = value;
    state.render_state_known[rs] = 1;
    return GPU_OK;
  }
  int32_t SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value) override {
    Log(24, {sampler, type, value});
    const int32_t at = SamplerIndex(sampler);
    if (at < 0 || type < 1 || type > 13) return Invalid();
    if (state.sampler_state_known[at][type] && state.sampler_states[at][type] == value) ++state.repeats;
    state.sampler_states[at][type] = value;
    state.sampler_state_known[at][type] = 1;
    return GPU_OK;
  }
  int32_t SetCurrentTexturePalette(uint32_t palette) override {
    Log(25, {palette});
    state.palette = palette;
    return GPU_OK;
  }
  int32_t DrawPrimitive(uint32_t type, uint32_t start, uint32_t count) override {
    Log(26, {type, start, count});
    if (!count || type < 1 || type > 6) return Invalid();
    ++counts.draws;
    return GPU_OK;
  }
  int32_t DrawIndexedPrimitive(uint32_t type, int32_t base, uint32_t min_index, uint32_t vertex_count,
                               uint32_t start_index, uint32_t count) override {
    Log(27, {type, static_cast<uint32_t>(base), min_index, vertex_count, start_index, count});
    if (!count || type < 1 || type > 6 || !state.indices) return Invalid();
    ++counts.draws;
    return GPU_OK;
  }
  int32_t DrawIndexedPrimitiveUP(uint32_t type, uint32_t min_index, uint32_t vertex_count, uint32_t count,
                                 const void* indices, uint32_t format, const void* vertices,
                                 uint32_t stride) override {
    Log(29, {type, min_index, vertex_count, count, format, stride});
    if (!count || type < 1 || type > 6 || !indices || !vertices || !stride ||
        (format != GPU_FMT_INDEX16 && format != GPU_FMT_INDEX32))
      return Invalid();
    ++counts.draws;
    return GPU_OK;
  }
  int32_t CreateVertexDeclaration(const GPU_VERTEX_ELEMENT* elements, GPU_HANDLE* out) override {
    if (!elements || !out) return Invalid();
    uint32_t n = 0;
    while (n < 64 && elements[n].stream != 0xFF) ++n;
    if (n == 64) return Invalid();
    *out = Make(kDeclaration, 0, 0, 0, (n + 1) * sizeof(GPU_VERTEX_ELEMENT));
    if (!*out) return GPU_OUTOFVIDEOMEMORY;
    std::memcpy(objects[*out].data, elements, (n + 1) * sizeof(GPU_VERTEX_ELEMENT));
    Log(100, {*out, n});
    return GPU_OK;
  }
  int32_t SetVertexDeclaration(GPU_HANDLE declaration) override {
    Log(30, {declaration});
    if (declaration && !Find(declaration, kDeclaration)) return Invalid();
    state.declaration = declaration;
    return GPU_OK;
  }
  int32_t SetStreamSourceFreq(uint32_t stream, uint32_t divider) override {
    Log(36, {stream, divider});
    if (stream >= 16) return Invalid();
    state.streams[stream].divider = divider;
    return GPU_OK;
  }
  int32_t SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) override {
    return Floats(32, state.vertex_constants, state.vertex_constant_known, start, data, count);
  }
  int32_t SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) override {
    return Floats(39, state.pixel_constants, state.pixel_constant_known, start, data, count);
  }
  int32_t SetVertexShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override {
    Log(33, {start, count});
    if (!data || start > 16 || count > 16 - start) return Invalid();
    std::memcpy(state.vertex_int_constants[start], data, size_t{count} * 16);
    return GPU_OK;
  }
  int32_t SetPixelShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override {
    Log(40, {start, count});
    if (!data || start > 16 || count > 16 - start) return Invalid();
    std::memcpy(state.pixel_int_constants[start], data, size_t{count} * 16);
    return GPU_OK;
  }
  int32_t SetVertexShaderConstantB(uint32_t start, const int32_t* data, uint32_t count) override {
    Log(34, {start, count});
    if (!data || start > 128 || count > 128 - start) return Invalid();
    std::memcpy(&state.vertex_bool_constants[start], data, size_t{count} * 4);
    return GPU_OK;
  }
  int32_t SetPixelShaderConstantB(uint32_t start, const int32_t* data, uint32_t count) override {
    Log(41, {start, count});
    if (!data || start > 128 || count > 128 - start) return Invalid();
    std::memcpy(&state.pixel_bool_constants[start], data, size_t{count} * 4);
    return GPU_OK;
  }

  const GPU_VERTEX_ELEMENT* Declaration(GPU_HANDLE h) {
    Object* o = Find(h, kDeclaration);
    return o ? reinterpret_cast<const GPU_VERTEX_ELEMENT*>(o->data) : nullptr;
  }

  GPU_HEADLESS_STATE state{};
  GPU_HEADLESS_CALL* calls = new GPU_HEADLESS_CALL[kCallLog];
  uint32_t max_anisotropy = 16;
  uint32_t max_multisample = 16, max_quality = 0;

  void Log(uint32_t method, std::initializer_list<uint32_t> args) {
    GPU_HEADLESS_CALL& c = calls[state.calls % kCallLog];
    c = GPU_HEADLESS_CALL{method, {}};
    uint32_t i = 0;
    for (uint32_t a : args) c.args[i++] = a;
    ++state.calls;
  }
  // Sampler numbers 0-15 and 256-260 to their slots.
  static int32_t SamplerIndex(uint32_t sampler) {
    if (sampler < 16) return static_cast<int32_t>(sampler);
    if (sampler >= GPU_DMAPSAMPLER && sampler <= GPU_VERTEXTEXTURESAMPLER0 + 3)
      return static_cast<int32_t>(sampler - 240);
    return -1;
  }
  int32_t Floats(uint32_t method, float (*bank)[4], uint8_t* known, uint32_t start, const float* data,
                 uint32_t count) {
    Log(method, {start, count, data && count ? Bits(data[0]) : 0u});
    if (!data || start > 256 || count > 256 - start) return Invalid();
    for (uint32_t r = 0; r < count; ++r) {
      if (known[start + r] && std::memcmp(bank[start + r], data + 4 * r, 16) == 0) ++state.repeats;
      std::memcpy(bank[start + r], data + 4 * r, 16);
      known[start + r] = 1;
    }
    return GPU_OK;
  }
  static uint32_t Bits(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
  }

  int32_t lost = 0;
  uint32_t query_latency = 0;
  GPU_HEADLESS_COUNTS counts{};
  GPU_PRESENT_PARAMETERS parameters;
  char trace[kTraceBytes] = {};
  uint32_t trace_length = 0;

  void Trace(char c) {
    if (trace_length + 1 >= kTraceBytes) {
      std::memmove(trace, trace + 1, trace_length - 1);
      --trace_length;
    }
    trace[trace_length++] = c;
    trace[trace_length] = 0;
  }

  Object* Find(GPU_HANDLE h, uint32_t kind) {
    if (h == 0 || h >= kMaxObjects || objects[h].kind == kNone) return nullptr;
    if (kind != kNone && objects[h].kind != kind) return nullptr;
    return &objects[h];
  }

 private:
  int32_t Invalid() {
    ++counts.invalid_calls;
    return GPU_INVALIDCALL;
  }
  GPU_HANDLE Make(uint32_t kind, uint32_t w, uint32_t h, uint32_t format, uint32_t bytes) {
    for (uint32_t i = 1; i < kMaxObjects; ++i) {
      uint32_t slot = (next_slot + i) % kMaxObjects;
      if (slot == 0 || objects[slot].kind != kNone) continue;
      uint8_t* data = nullptr;
      if (bytes) {
        data = new (std::nothrow) uint8_t[bytes];
        if (!data) return 0;
        std::memset(data, 0, bytes);
      }
      objects[slot] = Object{kind, 1, w, h, format, bytes, data};
      next_slot = slot;
      ++counts.live_objects;
      return slot;
    }
    return 0;
  }
  void Destroy(GPU_HANDLE h) {
    Object& o = objects[h];
    for (GPU_HANDLE& t : targets)
      if (t == h) t = 0;
    if (depth_bound == h) depth_bound = 0;
    const Object was = o;
    if (!o.view) delete[] o.data;
    o = Object{};
    --counts.live_objects;
    if (was.level0) Release(was.level0);
    for (GPU_HANDLE f : was.faces_made)
      if (f) Release(f);
    if (was.view) Release(was.parent);
  }
  int Samples(uint32_t type, uint32_t quality) const {
    if (type == 0) return quality == 0;
    return type <= 16 && type <= max_multisample && quality <= max_quality;
  }
  GPU_HANDLE MakeSurface(uint32_t w, uint32_t h, uint32_t format) {
    Object shape;
    shape.width = w, shape.height = h, shape.format = format;
    const uint64_t bytes = uint64_t{SurfacePitch(shape)} * SurfaceRows(shape);
    return bytes && bytes <= 0x10000000u ? Make(kSurface, w, h, format, static_cast<uint32_t>(bytes)) : 0;
  }
  int32_t MakeTexture(uint32_t w, uint32_t h, uint32_t d, uint32_t faces, uint32_t levels, uint32_t usage,
                      uint32_t format, uint32_t pool, GPU_HANDLE* out) {
    const int32_t target = (usage & (GPU_USAGE_RENDERTARGET | GPU_USAGE_DEPTHSTENCIL)) != 0;
    if (!out || !w || !h || !d || levels > 16 || (target && Gfx_IsBlockCompressedFormat(format))) return Invalid();
    GPU_HANDLE t = Make(kTexture, w, h, format, 0);
    if (!t) return GPU_OUTOFVIDEOMEMORY;
    Object& o = objects[t];
    o.faces = faces, o.depth = d, o.levels = levels, o.usage = usage, o.pool = pool;
    if (!target && Gfx_GetFormatBits(format) && levels) {
      // Plain textures keep their levels in their own format, as a lock sees them.
      const uint64_t bytes = LevelOffset(o, levels) * faces;
      o.data = bytes <= 0x10000000u ? new (std::nothrow) uint8_t[bytes]() : nullptr;
      if (!o.data) {
        Destroy(t);
        return GPU_OUTOFVIDEOMEMORY;
      }
      o.bytes = static_cast<uint32_t>(bytes);
    }
    for (uint32_t f = 0; target && f < faces; ++f) {
      GPU_HANDLE s = (usage & GPU_USAGE_RENDERTARGET) ? MakeSurface(w, h, format) : Make(kSurface, w, h, format, 0);
      if (!s) {
        Destroy(t);
        return GPU_OUTOFVIDEOMEMORY;
      }
      objects[s].parent = t;
      objects[s].target = (usage & GPU_USAGE_RENDERTARGET) != 0;
      (faces == 1 ? objects[t].level0 : objects[t].faces_made[f]) = s;
    }
    *out = t;
    return GPU_OK;
  }
  // A level of a face as a surface: a target's own, or a view into the
  // texture's pixels that holds the texture.
  int32_t FaceSurface(GPU_HANDLE texture, uint32_t face, uint32_t level, GPU_HANDLE* out) {
    Object& t = objects[texture];
    const GPU_HANDLE made = t.faces == 1 ? t.level0 : t.faces_made[face];
    if (made) {
      if (level) return Invalid();
      AddRef(made);
      *out = made;
      return GPU_OK;
    }
    if (!t.data || level >= t.levels || t.depth != 1) return Invalid();
    const GPU_HANDLE s = Make(kSurface, LevelExtent(t.width, level), LevelExtent(t.height, level), t.format, 0);
    if (!s) return GPU_OUTOFVIDEOMEMORY;
    Object& v = objects[s];
    Object& owner = objects[texture];
    v.view = 1, v.parent = texture, v.lockable = 1, v.pool = owner.pool;
    v.data = owner.data + face * LevelOffset(owner, owner.levels) + LevelOffset(owner, level);
    ++owner.refs;
    *out = s;
    return GPU_OK;
  }
  int32_t LockLevel(Object& o, uint32_t face, uint32_t level, void** data, uint32_t* pitch) {
    if (!data || !pitch || !o.data || level >= o.levels || o.locked) return Invalid();
    o.locked = static_cast<int32_t>(face * 16 + level) + 1;
    *data = o.data + face * LevelOffset(o, o.levels) + LevelOffset(o, level);
    *pitch = LevelPitch(o, level);
    return GPU_OK;
  }
  int32_t UnlockLevel(Object& o, uint32_t face, uint32_t level) {
    if (!o.locked || o.locked != static_cast<int32_t>(face * 16 + level) + 1) return Invalid();
    o.locked = 0;
    return GPU_OK;
  }
  static int Inside(const Object& o, const GPU_RECT& r) {
    return r.x1 >= 0 && r.y1 >= 0 && r.x1 < r.x2 && r.y1 < r.y2 && static_cast<uint32_t>(r.x2) <= o.width &&
           static_cast<uint32_t>(r.y2) <= o.height;
  }
  // Same format, unscaled; block formats by whole units.
  static int CopyRect(Object& s, const GPU_RECT& r, Object& t, uint32_t x, uint32_t y) {
    if (s.format != t.format) return 0;
    Pixels(&s);
    Pixels(&t);
    const uint32_t uw = UnitWidth(s.format), uh = UnitHeight(s.format), ub = UnitBytes(s.format);
    if (r.x1 % uw || r.y1 % uh || x % uw || y % uh) return 0;
    const uint32_t across = (static_cast<uint32_t>(r.x2 - r.x1) + uw - 1) / uw;
    const uint32_t rows = (static_cast<uint32_t>(r.y2 - r.y1) + uh - 1) / uh;
    const uint32_t sp = SurfacePitch(s), tp = SurfacePitch(t);
    if ((x / uw + across) * ub > tp || y / uh + rows > SurfaceRows(t)) return 0;
    for (uint32_t row = 0; row < rows; ++row)
      std::memmove(t.data + size_t{y / uh + row} * tp + size_t{x / uw} * ub,
                   s.data + size_t{static_cast<uint32_t>(r.y1) / uh + row} * sp + size_t{static_cast<uint32_t>(r.x1) / uw} * ub,
                   size_t{across} * ub);
    return 1;
  }
  // Nearest pixels through A8R8G8B8, for a scaled or converting blit.
  static int ScaleRect(Object& s, const GPU_RECT& a, Object& t, const GPU_RECT& b) {
    if (Gfx_GetFormatBlockShift(s.format) || Gfx_GetFormatBlockShift(t.format)) return 0;
    Pixels(&s);
    Pixels(&t);
    const uint32_t sw = static_cast<uint32_t>(a.x2 - a.x1), sh = static_cast<uint32_t>(a.y2 - a.y1);
    const uint32_t tw = static_cast<uint32_t>(b.x2 - b.x1), th = static_cast<uint32_t>(b.y2 - b.y1);
    const uint32_t sb = IsArgbLike(s.format) ? 32 : Gfx_GetFormatBits(s.format);
    const uint32_t tb = IsArgbLike(t.format) ? 32 : Gfx_GetFormatBits(t.format);
    uint32_t* in = new (std::nothrow) uint32_t[sw];
    uint32_t* out = new (std::nothrow) uint32_t[tw];
    int ok = in && out;
    for (uint32_t y = 0; ok && y < th; ++y) {
      const uint32_t sy = static_cast<uint32_t>(a.y1) + static_cast<uint32_t>(uint64_t{y} * sh / th);
      const uint8_t* from = s.data + size_t{sy} * SurfacePitch(s);
      uint8_t* to = t.data + size_t{static_cast<uint32_t>(b.y1) + y} * SurfacePitch(t);
      if (IsArgbLike(s.format))
        std::memcpy(in, from + size_t{static_cast<uint32_t>(a.x1)} * 4, size_t{sw} * 4);
      else
        ok = Gfx_ReadPixelsToArgb(s.format, static_cast<int32_t>(sw), from, int64_t{a.x1} * sb, sb, in, 32) != 0;
      for (uint32_t x = 0; ok && x < tw; ++x) out[x] = in[uint64_t{x} * sw / tw];
      if (ok && IsArgbLike(t.format))
        std::memcpy(to + size_t{static_cast<uint32_t>(b.x1)} * 4, out, size_t{tw} * 4);
      else if (ok)
        ok = Gfx_WritePixelsFromArgb(t.format, static_cast<int32_t>(tw), out, 32, to, int64_t{b.x1} * tb, tb) != 0;
    }
    delete[] in;
    delete[] out;
    return ok;
  }
  // A rectangle of a surface filled with a colour in the surface's format:
  // the first row by doubling copies, every other row copied from it, so a
  // cleared 1280 x 720 target costs a few hundred copies, not a million, as
  // every frame of a headless game clears one.
  static int Fill(Object& o, const GPU_RECT& r, uint32_t colour) {
    Pixels(&o);  // a waiting fill first: this one may cover only part
    uint8_t unit[16] = {};
    uint32_t bytes = 4;
    if (IsArgbLike(o.format)) {
      std::memcpy(unit, &colour, 4);
    } else {
      const uint32_t bits = Gfx_GetFormatBits(o.format);
      if (bits % 8 || bits > 128 || !Gfx_WritePixelsFromArgb(o.format, 1, &colour, 32, unit, 0, bits)) return 0;
      bytes = bits / 8;
    }
    const uint32_t pitch = SurfacePitch(o);
    const size_t row_bytes = static_cast<size_t>(r.x2 - r.x1) * bytes;
    uint8_t* first = o.data + size_t{static_cast<uint32_t>(r.y1)} * pitch + size_t{static_cast<uint32_t>(r.x1)} * bytes;
    std::memcpy(first, unit, bytes);
    for (size_t done = bytes; done < row_bytes; done *= 2)
      std::memcpy(first + done, first, done < row_bytes - done ? done : row_bytes - done);
    for (int32_t y = r.y1 + 1; y < r.y2; ++y) std::memcpy(first + size_t{static_cast<uint32_t>(y - r.y1)} * pitch, first, row_bytes);
    return 1;
  }
  void MakeSwapChain() {
    uint32_t w = parameters.back_buffer_width ? parameters.back_buffer_width : 1;
    uint32_t h = parameters.back_buffer_height ? parameters.back_buffer_height : 1;
    back_buffer = MakeSurface(w, h, parameters.back_buffer_format);
    if (back_buffer) objects[back_buffer].target = 1;
    targets[0] = back_buffer;
    depth_surface = parameters.enable_auto_depth_stencil ? Make(kSurface, w, h, parameters.auto_depth_stencil_format, 0) : 0;
    depth_bound = depth_surface;
  }

  // A present with an interval waits for the next 60 Hz blank, as a flip
  // does, so a loop with nothing on screen does not spin a processor.
  void WaitForBlank() {
    const uint32_t interval = parameters.presentation_interval;
    if (interval == GPU_PRESENT_INTERVAL_IMMEDIATE) return;
    const uint32_t blanks = interval == GPU_PRESENT_INTERVAL_TWO ? 2 : interval == GPU_PRESENT_INTERVAL_THREE ? 3
                            : interval == GPU_PRESENT_INTERVAL_FOUR ? 4 : 1;
    const uint64_t frequency = Platform_QueryPerformanceFrequency();
    const uint64_t period = frequency / 60 * blanks;
    const uint64_t now = Platform_QueryPerformanceCounter();
    if (next_blank > now && next_blank - now <= period) {
      Platform_SleepMicroseconds((next_blank - now) * 1000000 / frequency);
      next_blank += period;
    } else {
      next_blank = now + period;  // late, or the first frame: start again from now
    }
  }

  Object* objects;
  uint64_t next_blank = 0;
  uint32_t next_slot = 0;
  uint32_t device_refs = 1;
  int32_t in_scene = 0;
  GPU_HANDLE back_buffer = 0, depth_surface = 0, depth_bound = 0;
  GPU_HANDLE targets[4] = {};
};

const GPU_DISPLAY_MODE kDefaultModes[] = {
    {1024, 768, 60, GPU_FMT_X8R8G8B8}, {1280, 720, 60, GPU_FMT_X8R8G8B8}, {1920, 1080, 60, GPU_FMT_X8R8G8B8}};

class Direct3D final : public GPU_DIRECT3D {
 public:
  explicit Direct3D(const GPU_HEADLESS_MODE_TABLE& t) : table(t) {}
  uint32_t AddRefObject() override { return ++refs; }
  uint32_t ReleaseObject() override {
    uint32_t left = --refs;
    if (!left) delete this;
    return left;
  }
  uint32_t GetAdapterCount() override { return table.adapter_count; }
  int32_t GetAdapterIdentifier(uint32_t adapter, uint32_t, GPU_ADAPTER_IDENTIFIER* out) override {
    if (adapter >= table.adapter_count || !out) return GPU_INVALIDCALL;
    *out = GPU_ADAPTER_IDENTIFIER{};
    std::strcpy(out->description, "headless");
    std::strcpy(out->driver, "headless");
    return GPU_OK;
  }
  uint32_t GetAdapterModeCount(uint32_t adapter, uint32_t format) override {
    if (adapter >= table.adapter_count) return 0;
    uint32_t n = 0;
    for (uint32_t i = 0; i < table.mode_count; ++i) n += table.modes[i].format == format;
    return n;
  }
  int32_t EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t index, GPU_DISPLAY_MODE* out) override {
    if (adapter >= table.adapter_count || !out) return GPU_INVALIDCALL;
    for (uint32_t i = 0; i < table.mode_count; ++i) {
      if (table.modes[i].format != format) continue;
      if (index-- == 0) {
        *out = table.modes[i];
        return GPU_OK;
      }
    }
    return GPU_INVALIDCALL;
  }
  int32_t GetAdapterDisplayMode(uint32_t adapter, GPU_DISPLAY_MODE* out) override {
    if (adapter >= table.adapter_count || !out) return GPU_INVALIDCALL;
    *out = table.desktop;
    return GPU_OK;
  }
  // The headless device keeps A8R8G8B8 pixels whatever the format, so
  // every format of the tables is accepted except the palette one.
  int32_t CheckDeviceType(uint32_t adapter, uint32_t, uint32_t, uint32_t back, int32_t) override {
    return adapter < table.adapter_count && back != GPU_FMT_A1R5G5B5 ? GPU_OK : GPU_NOTAVAILABLE;
  }
  int32_t CheckDeviceFormat(uint32_t adapter, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t format) override {
    return adapter < table.adapter_count && format != GPU_FMT_P8 && format != GPU_FMT_D32F_LOCKABLE ? GPU_OK
                                                                                                     : GPU_NOTAVAILABLE;
  }
  int32_t CheckDepthStencilMatch(uint32_t adapter, uint32_t, uint32_t, uint32_t, uint32_t depth) override {
    return adapter < table.adapter_count && depth != GPU_FMT_D15S1 ? GPU_OK : GPU_NOTAVAILABLE;
  }
  int32_t GetDeviceCaps(uint32_t adapter, uint32_t, GPU_CAPS* caps) override {
    if (adapter >= table.adapter_count || !caps) return GPU_INVALIDCALL;
    *caps = GPU_CAPS{0xFFFE0300u, 0xFFFF0300u, 256, 8, 16, 0xFFFFF, 64.0f, 0x3FF, 16, 8192, 8192};
    return GPU_OK;
  }
  int32_t CreateDevice(uint32_t adapter, uint32_t, uint32_t, uint32_t, GPU_PRESENT_PARAMETERS* p,
                       GPU_DEVICE** out) override {
    if (adapter >= table.adapter_count || !p || !out) return GPU_INVALIDCALL;
    Device* d = new (std::nothrow) Device(*p);
    *out = d;
    if (!d) return GPU_OUTOFVIDEOMEMORY;
    g_last_device.store(d);
    return GPU_OK;
  }

 private:
  GPU_HEADLESS_MODE_TABLE table;
  uint32_t refs = 1;
};

Device* AsDevice(GPU_DEVICE* d) { return dynamic_cast<Device*>(d); }

}  // namespace headless_gpu_local

void GpuHeadless_SetLost(GPU_DEVICE* device, int32_t state) {
  if (auto* d = headless_gpu_local::AsDevice(device)) d->lost = state;
}

void GpuHeadless_SetQueryLatency(GPU_DEVICE* device, uint32_t polls) {
  if (auto* d = headless_gpu_local::AsDevice(device)) d->query_latency = polls;
}

GPU_HEADLESS_COUNTS GpuHeadless_GetCounts(GPU_DEVICE* device) {
  auto* d = headless_gpu_local::AsDevice(device);
  return d ? d->counts : GPU_HEADLESS_COUNTS{};
}

GPU_HEADLESS_OBJECT GpuHeadless_DescribeObject(GPU_DEVICE* device, GPU_HANDLE object) {
  auto* d = headless_gpu_local::AsDevice(device);
  const headless_gpu_local::Object* o = d ? d->Find(object, headless_gpu_local::kNone) : nullptr;
  return o ? GPU_HEADLESS_OBJECT{o->width, o->height, o->format, o->levels, o->depth, o->faces, o->multisample,
                                 o->quality, o->pool, o->usage, o->kind}
           : GPU_HEADLESS_OBJECT{};
}

void GpuHeadless_SetMultisampleLimit(GPU_DEVICE* device, uint32_t type, uint32_t quality) {
  if (auto* d = headless_gpu_local::AsDevice(device)) {
    d->max_multisample = type;
    d->max_quality = quality;
  }
}

GPU_PRESENT_PARAMETERS GpuHeadless_GetParameters(GPU_DEVICE* device) {
  auto* d = headless_gpu_local::AsDevice(device);
  return d ? d->parameters : GPU_PRESENT_PARAMETERS{};
}

const char* GpuHeadless_GetTrace(GPU_DEVICE* device) {
  auto* d = headless_gpu_local::AsDevice(device);
  return d ? d->trace : "";
}

void GpuHeadless_ClearTrace(GPU_DEVICE* device) {
  if (auto* d = headless_gpu_local::AsDevice(device)) {
    d->trace_length = 0;
    d->trace[0] = 0;
  }
}

GPU_DIRECT3D* GpuHeadless_CreateDirect3D(const GPU_HEADLESS_MODE_TABLE* table) {
  namespace L = headless_gpu_local;
  GPU_HEADLESS_MODE_TABLE t = table ? *table
                                    : GPU_HEADLESS_MODE_TABLE{1, L::kDefaultModes, 3, {1280, 720, 60, GPU_FMT_X8R8G8B8}};
  return new (std::nothrow) L::Direct3D(t);
}

GPU_DEVICE* GpuHeadless_GetLastDevice() { return headless_gpu_local::g_last_device.load(); }

const GPU_HEADLESS_STATE* GpuHeadless_GetState(GPU_DEVICE* device) {
  auto* d = headless_gpu_local::AsDevice(device);
  return d ? &d->state : nullptr;
}

const GPU_HEADLESS_CALL* GpuHeadless_GetCall(GPU_DEVICE* device, uint32_t index) {
  auto* d = headless_gpu_local::AsDevice(device);
  const uint32_t n = GpuHeadless_GetCallCount(device);
  if (!d || index >= n) return nullptr;
  return &d->calls[(d->state.calls - n + index) % headless_gpu_local::kCallLog];
}

uint32_t GpuHeadless_GetCallCount(GPU_DEVICE* device) {
  auto* d = headless_gpu_local::AsDevice(device);
  if (!d) return 0;
  return d->state.calls < headless_gpu_local::kCallLog ? static_cast<uint32_t>(d->state.calls)
                                                       : headless_gpu_local::kCallLog;
}

void GpuHeadless_ClearCalls(GPU_DEVICE* device) {
  if (auto* d = headless_gpu_local::AsDevice(device)) {
    d->state.calls = 0;
    d->state.repeats = 0;
  }
}

const GPU_VERTEX_ELEMENT* GpuHeadless_GetDeclaration(GPU_DEVICE* device, GPU_HANDLE declaration) {
  auto* d = headless_gpu_local::AsDevice(device);
  return d ? d->Declaration(declaration) : nullptr;
}

void GpuHeadless_SetMaxAnisotropy(GPU_DEVICE* device, uint32_t value) {
  if (auto* d = headless_gpu_local::AsDevice(device)) d->max_anisotropy = value;
}
