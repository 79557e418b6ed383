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
  uint32_t levels = 0;      // a plain texture's levels, kept one after another in data
  // A surface cleared whole keeps the colour and writes its pixels only when
  // something reads or partly overwrites them (Pixels).
  bool fill_pending = false;
  uint32_t fill_colour = 0;
};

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
  for (uint32_t l = 0; l < level; ++l) offset += uint64_t{LevelPitch(o, l)} * LevelRows(o, l);
  return offset;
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
    for (uint32_t i = 1; i < kMaxObjects; ++i) delete[] objects[i].data;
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
    *caps = GPU_CAPS{0xFFFE0300u, 0xFFFF0300u, 256, 8, 16, 0xFFFFF, 64.0f, 0x3FF, max_anisotropy};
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
  int32_t SetRenderTarget(uint32_t index, GPU_HANDLE surface) override {
    if (index >= 4 || (index == 0 && !surface) || (surface && !Find(surface, kSurface))) return Invalid();
    targets[index] = surface;
    return GPU_OK;
  }
  int32_t SetDepthStencilSurface(GPU_HANDLE surface) override {
    if (surface && !Find(surface, kSurface)) return Invalid();
    depth_bound = surface;
    return GPU_OK;
  }
  int32_t CreateDepthStencilSurface(uint32_t w, uint32_t h, uint32_t format, GPU_HANDLE* out) override {
    if (!out || !w || !h) return Invalid();
    *out = Make(kSurface, w, h, format, 0);
    return *out ? GPU_OK : GPU_OUTOFVIDEOMEMORY;
  }
  int32_t CreateTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, uint32_t format, uint32_t,
                        GPU_HANDLE* out) override {
    if (!out || !w || !h || levels > 16) return Invalid();
    GPU_HANDLE t = Make(kTexture, w, h, format, 0);
    if (!t) return GPU_OUTOFVIDEOMEMORY;
    if (!(usage & (GPU_USAGE_RENDERTARGET | GPU_USAGE_DEPTHSTENCIL)) && Gfx_GetFormatBits(format) && levels) {
      // Plain textures keep their levels in their own format, as a lock sees them.
      Object& o = objects[t];
      o.levels = levels;
      const uint64_t bytes = LevelOffset(o, levels);
      o.data = bytes <= 0x10000000u ? new (std::nothrow) uint8_t[bytes]() : nullptr;
      if (!o.data) {
        Destroy(t);
        return GPU_OUTOFVIDEOMEMORY;
      }
      o.bytes = static_cast<uint32_t>(bytes);
    }
    if (usage & (GPU_USAGE_RENDERTARGET | GPU_USAGE_DEPTHSTENCIL)) {
      GPU_HANDLE s = Make(kSurface, w, h, format, w * h * 4);
      if (!s) {
        Destroy(t);
        return GPU_OUTOFVIDEOMEMORY;
      }
      objects[s].parent = t;
      objects[t].level0 = s;
    }
    *out = t;
    return GPU_OK;
  }
  int32_t GetSurfaceLevel(GPU_HANDLE texture, uint32_t level, GPU_HANDLE* out) override {
    Object* t = Find(texture, kTexture);
    if (!t || level != 0 || !out || !t->level0) return Invalid();
    AddRef(t->level0);
    *out = t->level0;
    return GPU_OK;
  }
  int32_t LockRect(GPU_HANDLE texture, uint32_t level, void** data, uint32_t* pitch, uint32_t) override {
    Object* t = Find(texture, kTexture);
    if (!t || !t->data || level >= t->levels || t->locked || !data || !pitch) return Invalid();
    t->locked = static_cast<int32_t>(level) + 1;
    *data = t->data + LevelOffset(*t, level);
    *pitch = LevelPitch(*t, level);
    return GPU_OK;
  }
  int32_t UnlockRect(GPU_HANDLE texture, uint32_t level) override {
    Object* t = Find(texture, kTexture);
    if (!t || t->locked != static_cast<int32_t>(level) + 1) return Invalid();
    t->locked = 0;
    return GPU_OK;
  }
  // Through the fast converters: other formats are not sampled here.
  int32_t GetTextureData(GPU_HANDLE texture, uint32_t level, void* pixels, uint32_t pitch) override {
    Object* t = Find(texture, kTexture);
    const uint32_t w = LevelExtent(t ? t->width : 0, level);
    if (!t || !t->data || level >= t->levels || !pixels || pitch < w * 4 || Gfx_GetFormatBlockShift(t->format))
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
    if (!s || !s->data || !pixels || pitch < s->width * 4) return Invalid();
    const uint8_t* data = Pixels(s);
    for (uint32_t y = 0; y < s->height; ++y)
      std::memcpy(static_cast<uint8_t*>(pixels) + size_t{y} * pitch, data + size_t{y} * s->width * 4, s->width * 4);
    return GPU_OK;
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
    // reads it back: the fill waits for a reader.
    if (!count) {
      t->fill_pending = true;
      t->fill_colour = colour;
      return GPU_OK;
    }
    uint8_t* data = Pixels(t);
    for (uint32_t r = 0; r < count; ++r) {
      const GPU_RECT c = rects[r];
      const int32_t x1 = c.x1 < 0 ? 0 : c.x1, x2 = c.x2 < whole.x2 ? c.x2 : whole.x2;
      const int32_t y1 = c.y1 < 0 ? 0 : c.y1, y2 = c.y2 < whole.y2 ? c.y2 : whole.y2;
      if (x1 >= x2 || y1 >= y2) continue;
      FillRect(data + (size_t{static_cast<uint32_t>(y1)} * t->width + static_cast<uint32_t>(x1)) * 4, t->width,
               static_cast<size_t>(x2 - x1), static_cast<uint32_t>(y2 - y1), colour);
    }
    return GPU_OK;
  }
  // The first row by doubling copies, every other row copied from it: a few
  // hundred copies for a 1280 x 720 target, not a million.
  static void FillRect(uint8_t* first, uint32_t width, size_t columns, uint32_t rows, uint32_t colour) {
    const size_t row_bytes = columns * 4;
    std::memcpy(first, &colour, 4);
    for (size_t done = 4; done < row_bytes; done *= 2)
      std::memcpy(first + done, first, done < row_bytes - done ? done : row_bytes - done);
    for (uint32_t y = 1; y < rows; ++y) std::memcpy(first + size_t{y} * width * 4, first, row_bytes);
  }
  // A surface's pixels with any waiting whole-surface fill written.
  static uint8_t* Pixels(Object* s) {
    if (s->fill_pending) {
      s->fill_pending = false;
      FillRect(s->data, s->width, s->width, s->height, s->fill_colour);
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
  int32_t Lock(GPU_HANDLE buffer, uint32_t offset, uint32_t bytes, void** data, uint32_t) override {
    Object* b = Find(buffer, kNone);
    if (!b || (b->kind != kVertexBuffer && b->kind != kIndexBuffer) || !data || b->locked || offset > b->bytes ||
        bytes > b->bytes - offset)
      return Invalid();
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
  int32_t StretchRect(GPU_HANDLE source, const GPU_RECT*, GPU_HANDLE target, const GPU_RECT*,
                      uint32_t filter) override {
    Log(16, {source, target, filter});
    return Find(source, kSurface) && Find(target, kSurface) ? GPU_OK : Invalid();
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
    GPU_HANDLE level0 = o.level0;
    delete[] o.data;
    o = Object{};
    --counts.live_objects;
    if (level0) Release(level0);
  }
  void MakeSwapChain() {
    uint32_t w = parameters.back_buffer_width ? parameters.back_buffer_width : 1;
    uint32_t h = parameters.back_buffer_height ? parameters.back_buffer_height : 1;
    back_buffer = Make(kSurface, w, h, parameters.back_buffer_format, w * h * 4);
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
    *caps = GPU_CAPS{0xFFFE0300u, 0xFFFF0300u, 256, 8, 16, 0xFFFFF, 64.0f, 0x3FF, 16};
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
  return o ? GPU_HEADLESS_OBJECT{o->width, o->height, o->format, o->levels} : GPU_HEADLESS_OBJECT{};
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
