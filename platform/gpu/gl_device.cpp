/*
 * Carries a Direct3D 9 style device on OpenGL 3.3 core. Direct3D answers questions about adapters
 * and creates a Device over the SDL window's context or, failing that, an EGL context without a
 * window. The device keeps its resources in one table of Object records, and a handle is an index
 * into that table. State setters either call GL at once or store values that are applied at the
 * next draw, when Prepare links the shader pair and uploads the constants. Without libepoxy,
 * creation just leaves an error text and answers null.
 */
#include "platform/gpu/gl_device.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "platform/window.h"

#if defined(KZ_HAVE_SQUISH)
#include <squish.h>
#endif
#if defined(KZ_HAVE_EPOXY)
#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#endif

namespace gl_device_local {

// One buffer for the whole process: a new message overwrites the last, and a pointer from
// PlatformGl_GetError shows the new text from then on.
char error[256] = "";

// Text past 255 characters is cut, and null empties the message.
void KeepError(const char* text) {
  std::snprintf(error, sizeof(error), "%s", text ? text : "");
}

// Before every vertex shader (platform/gpu/vertex_prologue.glsl): the
// body's main becomes kz_main, and the real main moves the position by the
// stereo eye of vertex register 255 (zero outside a stereo frame), then
// fixes what it wrote from Direct3D's conventions to GL's.
extern const char* const kPrologue;

}  // namespace gl_device_local

namespace gl_device_local {
// Read in MakeTexture, so a change affects textures made afterwards; those that exist keep the
// storage they were given.
int32_t force_s3tc_fallback = 0;
// Looked up at each decode, so it may be set after textures exist. While it is null DecodeBlocks
// uses libsquish, where that is built in.
PLATFORMGL_BLOCK_DECODER block_decoder = nullptr;
}  // namespace gl_device_local

void PlatformGl_SetBlockDecoder(PLATFORMGL_BLOCK_DECODER decoder) { gl_device_local::block_decoder = decoder; }

void PlatformGl_ForceS3tcFallback(int32_t force) { gl_device_local::force_s3tc_fallback = force; }
const char* PlatformGl_GetError() { return gl_device_local::error; }
const char* PlatformGl_GetVertexPrologue() { return gl_device_local::kPrologue; }

#if !defined(KZ_HAVE_EPOXY)

GPU_DIRECT3D* PlatformGl_CreateDirect3D(int32_t) {
  gl_device_local::KeepError("built without libepoxy");
  return nullptr;
}

#else

namespace gl_device_local {

using gpu_object::Kind;
using enum gpu_object::Kind;

// One record type serves textures, surfaces, buffers, shaders, queries and declarations; fields
// that a kind does not use stay at their defaults. kNone marks a free slot. Assigning Object{}
// frees the slot but releases neither GL names nor heap blocks, so whoever does it must have let
// go of those first.
struct Object {
  uint32_t kind = kNone;
  // Slot starts this at 1 for the creator, a view adds one to its texture, and Release destroys
  // the object at 0.
  uint32_t refs = 0;
  uint32_t width = 0, height = 0, format = 0, bytes = 0;
  GLuint name = 0;         // texture, renderbuffer, buffer or shader
  GLuint framebuffer = 0;  // a colour surface's
  int32_t depth = 0;       // a depth surface (a renderbuffer)
  // Holds the locked range alone, starting at the lock's offset. Being non-null is also the mark
  // that the buffer is locked.
  uint8_t* shadow = nullptr;  // a buffer's bytes while locked
  GLsync fence = nullptr;
  // For a view, parent is the texture it holds a reference on. For a target texture's own surface
  // it is a plain back link without a reference, while level0 is the one reference the texture
  // holds on that surface; counting both ways would keep the two alive for ever.
  GPU_HANDLE parent = 0, level0 = 0;
  const struct GL_FORMAT* map = nullptr;  // a texture's format
  uint32_t levels = 0;
  int32_t decoded = 0;              // block format held as A8R8G8B8
  // Non-null marks the texture as locked, so one level of one face can be locked at a time.
  uint8_t* lock_copy = nullptr;     // a texture level while locked
  uint32_t lock_level = 0, lock_flags = 0, lock_face = 0;
  // Face 2, level 3 sits at 2 x 16 + 3 = 35. Six faces of 16 give the 96 entries, and the limit of
  // 16 levels in MakeTexture keeps the index inside them.
  uint8_t* kept[96] = {};           // a decoded texture's blocks per face and level (face x 16 + level)
  GLenum target = 0;                // a texture's: 2-D, cube or 3-D
  uint32_t slices = 1;              // a volume's depth
  int32_t samples = 0;              // a multisampled surface's (its name is a renderbuffer)
  int32_t lockable = 0;
  // A flag of its own is needed because plain surfaces and views are locked without a lock_copy on
  // the surface.
  int32_t surface_locked = 0;
  uint32_t pool = 0;
  uint8_t* memory = nullptr;        // a plain surface's pixels, in its own format
  int32_t view = 0;                 // a texture's face level as a surface; it holds the texture
  uint32_t view_face = 0, view_level = 0;
  GPU_VERTEX_ELEMENT* elements = nullptr;  // a declaration's, with its end marker
};

// Packs four characters with the first in the lowest byte: 'D', 'X', 'T', '1' gives 0x31545844.
// The step through uint8_t keeps a negative char from spreading its sign over the other bytes.
constexpr uint32_t Code(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// Device formats as GL keeps them: internal format, the client format and
// type of the texture's own bytes, the swizzle that samples them as the
// device format reads, the bytes of a pixel (of a 4 x 4 block when
// compressed) and the fallback decoder's flags.
struct GL_FORMAT {
  uint32_t code;
  GLenum internal, format, type;
  GLint swizzle[4];
  uint32_t bytes;
  int32_t compressed;
  // Zero means that the format has no fallback: MakeTexture then hands its blocks to GL as they
  // are.
  int32_t decode_flags;
};
#define KZ_SW(r, g, b, a) {r, g, b, a}
#define KZ_RGBA KZ_SW(GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA)
#if defined(KZ_HAVE_SQUISH)
constexpr int32_t kDecodeDxt1 = squish::kDxt1, kDecodeDxt3 = squish::kDxt3, kDecodeDxt5 = squish::kDxt5;
#else
// With zero flags MakeTexture does not choose the decoded form, so these formats go to GL
// compressed.
constexpr int32_t kDecodeDxt1 = 0, kDecodeDxt3 = 0, kDecodeDxt5 = 0;
#endif
// One row for each device format code, which must be unique because FindFormat takes the first
// match. A swizzle ending in GL_ONE makes alpha read as 1 whatever the texels hold; the row with
// three GL_ZERO entries shows its single channel as alpha over black. Codes may share a GL format,
// as DXT2 and DXT3 do.
const GL_FORMAT kFormats[] = {
    {21, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, KZ_RGBA, 4, 0, 0},
    {22, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, KZ_SW(GL_RED, GL_GREEN, GL_BLUE, GL_ONE), 4, 0, 0},
    {23, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, KZ_SW(GL_RED, GL_GREEN, GL_BLUE, GL_ONE), 2, 0, 0},
    {24, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, KZ_SW(GL_RED, GL_GREEN, GL_BLUE, GL_ONE), 2, 0, 0},
    {25, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, KZ_RGBA, 2, 0, 0},
    {26, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, KZ_RGBA, 2, 0, 0},
    {31, GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, KZ_RGBA, 4, 0, 0},
    {32, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, KZ_RGBA, 4, 0, 0},
    {34, GL_RG16, GL_RG, GL_UNSIGNED_SHORT, KZ_SW(GL_RED, GL_GREEN, GL_ONE, GL_ONE), 4, 0, 0},
    {35, GL_RGB10_A2, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV, KZ_RGBA, 4, 0, 0},
    {36, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, KZ_RGBA, 8, 0, 0},
    {28, GL_R8, GL_RED, GL_UNSIGNED_BYTE, KZ_SW(GL_ZERO, GL_ZERO, GL_ZERO, GL_RED), 1, 0, 0},
    {50, GL_R8, GL_RED, GL_UNSIGNED_BYTE, KZ_SW(GL_RED, GL_RED, GL_RED, GL_ONE), 1, 0, 0},
    {51, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, KZ_SW(GL_RED, GL_RED, GL_RED, GL_GREEN), 2, 0, 0},
    {81, GL_R16, GL_RED, GL_UNSIGNED_SHORT, KZ_SW(GL_RED, GL_RED, GL_RED, GL_ONE), 2, 0, 0},
    {111, GL_R16F, GL_RED, GL_HALF_FLOAT, KZ_SW(GL_RED, GL_ONE, GL_ONE, GL_ONE), 2, 0, 0},
    {112, GL_RG16F, GL_RG, GL_HALF_FLOAT, KZ_SW(GL_RED, GL_GREEN, GL_ONE, GL_ONE), 4, 0, 0},
    {113, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, KZ_RGBA, 8, 0, 0},
    {114, GL_R32F, GL_RED, GL_FLOAT, KZ_SW(GL_RED, GL_ONE, GL_ONE, GL_ONE), 4, 0, 0},
    {115, GL_RG32F, GL_RG, GL_FLOAT, KZ_SW(GL_RED, GL_GREEN, GL_ONE, GL_ONE), 8, 0, 0},
    {116, GL_RGBA32F, GL_RGBA, GL_FLOAT, KZ_RGBA, 16, 0, 0},
    {70, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, KZ_SW(GL_RED, GL_RED, GL_RED, GL_ONE), 2, 0, 0},
    {80, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, KZ_SW(GL_RED, GL_RED, GL_RED, GL_ONE), 2, 0, 0},
    {75, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, KZ_SW(GL_RED, GL_RED, GL_RED, GL_ONE), 4, 0, 0},
    {82, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, KZ_SW(GL_RED, GL_RED, GL_RED, GL_ONE), 4, 0, 0},
    {Code('D', 'X', 'T', '1'), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, KZ_RGBA, 8, 1, kDecodeDxt1},
    {Code('D', 'X', 'T', '2'), GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, KZ_RGBA, 16, 1, kDecodeDxt3},
    {Code('D', 'X', 'T', '3'), GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, KZ_RGBA, 16, 1, kDecodeDxt3},
    {Code('D', 'X', 'T', '4'), GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, KZ_RGBA, 16, 1, kDecodeDxt5},
    {Code('D', 'X', 'T', '5'), GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, KZ_RGBA, 16, 1, kDecodeDxt5},
    {Code('D', 'X', 'N', ' '), GL_COMPRESSED_RG_RGTC2, 0, 0, KZ_SW(GL_RED, GL_GREEN, GL_ONE, GL_ONE), 16, 1, 0},
};
#undef KZ_RGBA
#undef KZ_SW

// Null is the answer for a code without a row, and callers test for it before they use the map.
const GL_FORMAT* FindFormat(uint32_t code) {
  for (const GL_FORMAT& f : kFormats)
    if (f.code == code) return &f;
  return nullptr;
}
uint32_t LevelExtent(uint32_t size, uint32_t level) {
  // Each level halves the size and stops at 1: a width of 5 gives 5, 2, 1, 1. The test on level
  // comes first because shifting a 32-bit value by 32 or more is undefined.
  const uint32_t v = level < 32 ? size >> level : 0;
  return v ? v : 1;
}
// Row pitch and bytes of a level in the texture's own format.
uint32_t LevelPitch(const Object& o, uint32_t level) {
  const uint32_t w = LevelExtent(o.width, level);
  // A partly covered block is stored whole: 10 pixels at 8 bytes a block are (10 + 3) / 4 = 3
  // blocks, 24 bytes. Uncompressed at 4 bytes a pixel the same row takes 40.
  return o.map->compressed ? (w + 3) / 4 * o.map->bytes : w * o.map->bytes;
}
// Counts rows of blocks when compressed, so that pitch times rows is the size of a slice in both
// cases.
uint32_t LevelRows(const Object& o, uint32_t level) {
  const uint32_t h = LevelExtent(o.height, level);
  return o.map->compressed ? (h + 3) / 4 : h;
}
// All slices of a volume's level.
uint32_t LevelBytes(const Object& o, uint32_t level) {
  // Depth shrinks with the level as well: 16 x 16 x 8 at 4 bytes a pixel has 32 x 8 x 4 = 1024
  // bytes at level 1. Other textures have one slice.
  return LevelPitch(o, level) * LevelRows(o, level) * LevelExtent(o.slices, level);
}
// The two formats whose bytes match GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV, so surface pixels
// can be read and written without conversion.
int IsBgra(uint32_t format) { return format == GPU_FMT_A8R8G8B8 || format == GPU_FMT_X8R8G8B8; }

// Decodes a level of blocks into RGBA bytes, rows of w pixels: through the
// renderer's decoder when it handed one down, else libsquish.
void DecodeBlocks(const Object& o, uint32_t level, const uint8_t* blocks, uint8_t* rgba) {
  const uint32_t w = LevelExtent(o.width, level), h = LevelExtent(o.height, level);
  // Cleared first, so that a failed allocation or a build without a decoder gives transparent
  // black instead of stray memory.
  std::memset(rgba, 0, static_cast<size_t>(w) * h * 4);
  if (block_decoder) {
    const uint32_t across = (w + 3) / 4, down = (h + 3) / 4;
    // Room for one decoded row of blocks: four pixel rows of across x 4 pixels each.
    uint32_t* row = new (std::nothrow) uint32_t[static_cast<size_t>(across) * 16];
    if (!row) return;
    const uint8_t* source = blocks;
    for (uint32_t by = 0; by < down; ++by) {
      // The decoder answers where the next row of blocks starts, and that is fed back in as the
      // next source. The second argument is the row's pitch in bytes, across x 4 pixels of 4
      // bytes.
      source = block_decoder(o.format, static_cast<int32_t>(across * 16), source, row, static_cast<int32_t>(across));
      // Blocks reach past the edge of a level that is no multiple of 4: at a width of 6 two blocks
      // decode 8 pixels and the last two of each row are dropped. The height is trimmed the same
      // way.
      for (uint32_t y = 0; y < 4 && by * 4 + y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
          const uint32_t argb = row[y * across * 4 + x];
          uint8_t* out = rgba + ((static_cast<size_t>(by) * 4 + y) * w + x) * 4;
          // Turns a packed ARGB value into the byte order GL_RGBA expects: 0x80112233 becomes 11
          // 22 33 80.
          out[0] = static_cast<uint8_t>(argb >> 16), out[1] = static_cast<uint8_t>(argb >> 8);
          out[2] = static_cast<uint8_t>(argb), out[3] = static_cast<uint8_t>(argb >> 24);
        }
    }
    delete[] row;
    return;
  }
#if defined(KZ_HAVE_SQUISH)
  const uint32_t across = (w + 3) / 4, down = (h + 3) / 4;
  for (uint32_t by = 0; by < down; ++by)
    for (uint32_t bx = 0; bx < across; ++bx) {
      uint8_t block[64];
      // Decodes one block to 16 RGBA pixels, 64 bytes, which are then copied one by one so that
      // those outside the level can be skipped.
      squish::Decompress(block, blocks + (static_cast<size_t>(by) * across + bx) * o.map->bytes, o.map->decode_flags);
      for (uint32_t y = 0; y < 4 && by * 4 + y < h; ++y)
        for (uint32_t x = 0; x < 4 && bx * 4 + x < w; ++x)
          std::memcpy(rgba + ((static_cast<size_t>(by) * 4 + y) * w + bx * 4 + x) * 4, block + (y * 4 + x) * 4, 4);
    }
#else
  (void)o, (void)level, (void)blocks;
#endif
}

// Handle 0 means no object, so up to 4095 can exist together. The table does not grow, which lets
// code keep a reference into it while it makes further objects.
constexpr uint32_t kMaxObjects = 4096;

// Holds either an SDL context with its window or an EGL context with its display. window is set
// just for the SDL kind, and the device tells the two apart by it. The defaults make
// DestroyContext a no-op on an empty record.
struct CONTEXT {
  SDL_Window* window = nullptr;
  SDL_GLContext sdl = nullptr;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext egl = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
};

// Makes a context that needs no window, for runs without video or when the window's context cannot
// be had. On failure the display field goes back to none and the reason is kept for
// PlatformGl_GetError.
int MakeEgl(CONTEXT* c) {
  c->display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  // Where Mesa's surfaceless platform is not offered, the default display is tried.
  if (c->display == EGL_NO_DISPLAY) c->display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major = 0, minor = 0;
  if (c->display == EGL_NO_DISPLAY || !eglInitialize(c->display, &major, &minor)) {
    KeepError("EGL has no display");
    return 0;
  }
  // EGL creates OpenGL ES contexts unless told otherwise, so the API must be chosen before the
  // context is made.
  eglBindAPI(EGL_OPENGL_API);
  const EGLint config_attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(c->display, config_attributes, &config, 1, &count);
  const EGLint context_attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                       EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                       EGL_NONE};
  // When no configuration matched, the context is asked for without one. Such a context can be
  // current without a surface alone, as the pbuffer below needs a configuration.
  c->egl = eglCreateContext(c->display, count ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, context_attributes);
  if (c->egl == EGL_NO_CONTEXT) {
    KeepError("EGL gives no OpenGL 3.3 core context");
    c->display = EGL_NO_DISPLAY;
    return 0;
  }
  if (eglMakeCurrent(c->display, EGL_NO_SURFACE, EGL_NO_SURFACE, c->egl)) return 1;
  // Without surfaceless contexts: a small pbuffer.
  if (count) {
    const EGLint pbuffer_attributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    c->surface = eglCreatePbufferSurface(c->display, config, pbuffer_attributes);
    if (c->surface != EGL_NO_SURFACE && eglMakeCurrent(c->display, c->surface, c->surface, c->egl)) return 1;
  }
  KeepError("the EGL context cannot be made current");
  eglDestroyContext(c->display, c->egl);
  c->display = EGL_NO_DISPLAY;
  c->egl = EGL_NO_CONTEXT;
  return 0;
}

// The attributes must be set before the context is created, since SDL reads them at that moment.
// On failure c keeps no window, and the caller turns to MakeEgl.
int MakeWindowContext(CONTEXT* c, SDL_Window* window) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  c->sdl = SDL_GL_CreateContext(window);
  if (!c->sdl) return 0;
  c->window = window;
  return 1;
}

// The context is released from the thread before it is destroyed, since EGL puts off destroying
// one that is still current. The record is reset at the end, so a second call does nothing.
void DestroyContext(CONTEXT* c) {
  if (c->sdl) SDL_GL_DeleteContext(c->sdl);
  if (c->display != EGL_NO_DISPLAY) {
    eglMakeCurrent(c->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (c->surface != EGL_NO_SURFACE) eglDestroySurface(c->display, c->surface);
    if (c->egl != EGL_NO_CONTEXT) eglDestroyContext(c->display, c->egl);
    // The display stays initialised: it is the process's, and the driver
    // it loaded stays with it.
  }
  *c = CONTEXT{};
}

// A range test, which relies on the depth formats lying between these two codes.
int IsDepthFormat(uint32_t f) { return f >= GPU_FMT_D16_LOCKABLE && f <= GPU_FMT_D24FS8; }

// Owns the context and whatever is made through it. Handles are checked through Find, which
// refuses empty slots and wrong kinds, so a bad handle gives an error code and not a stray access.
// Methods assume that the context is current on the calling thread; BindThread and UnbindThread
// move it.
class Device final : public GPU_DEVICE {
 public:
  // Takes over the context, which must already be current because GL calls start at once. The swap
  // chain comes last and leaves its back buffer bound as the target.
  Device(const CONTEXT& c, const GPU_PRESENT_PARAMETERS& p) : context(c), parameters(p) {
    objects = new Object[kMaxObjects];
    glGenVertexArrays(1, &vertex_array);
    // A core profile draws nothing without a vertex array object. This one stays bound for the
    // device's life, so attribute settings carry over from one draw to the next and Prepare has to
    // switch them off.
    glBindVertexArray(vertex_array);
    glGenBuffers(1, &stream);
    glFrontFace(GL_CW);  // the prologue's y flip turns every winding round
    glGenBuffers(1, &index_stream);
    // Sampler objects keep filtering and wrapping apart from the textures, as Direct3D does, so
    // changing a texture leaves its stage's settings alone.
    glGenSamplers(kSamplerUnits, samplers);
    MakeSwapChain();
    ApplyInterval();
  }
  ~Device() override {
    // Destroying one object may release another, as a view does its texture, so the kind is tested
    // anew at each slot.
    for (uint32_t i = 1; i < kMaxObjects; ++i)
      if (objects[i].kind != kNone) Destroy(i);
    delete[] objects;
    glDeleteBuffers(1, &stream);
    glDeleteBuffers(1, &index_stream);
    glDeleteSamplers(kSamplerUnits, samplers);
    glDeleteVertexArrays(1, &vertex_array);
    for (PROGRAM& p : programs)
      if (p.name) glDeleteProgram(p.name);
    // Comes last because the deletions above need a current context.
    DestroyContext(&context);
  }

  uint32_t AddRefDevice() override { return ++device_refs; }
  // At 0 the device deletes itself, so the count is copied out beforehand and the caller must not
  // touch the device again.
  uint32_t ReleaseDevice() override {
    uint32_t left = --device_refs;
    if (!left) delete this;
    return left;
  }
  uint32_t AddRef(GPU_HANDLE h) override {
    // Passing kNone asks Find for an object of whatever kind.
    Object* o = Find(h, kNone);
    return o ? ++o->refs : 0;
  }
  uint32_t Release(GPU_HANDLE h) override {
    Object* o = Find(h, kNone);
    if (!o) return 0;
    // The count is kept in a local because Destroy clears the record.
    uint32_t left = --o->refs;
    if (!left) Destroy(h);
    return left;
  }
  // Makes the context current on the calling thread. GL allows it on one thread at a time, so the
  // thread that had it must call UnbindThread first.
  int32_t BindThread() override {
    if (context.window) return SDL_GL_MakeCurrent(context.window, context.sdl) == 0 ? GPU_OK : GPU_INVALIDCALL;
    return eglMakeCurrent(context.display, context.surface, context.surface, context.egl) ? GPU_OK : GPU_INVALIDCALL;
  }
  void UnbindThread() override {
    // Sends the queued commands on their way, so that another thread that takes the context up
    // does not find them still waiting.
    glFlush();
    if (context.window)
      SDL_GL_MakeCurrent(context.window, nullptr);
    else
      eglMakeCurrent(context.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  // A GL context is never lost.
  int32_t TestCooperativeLevel() override { return GPU_OK; }
  int32_t Reset(GPU_PRESENT_PARAMETERS* p) override {
    if (!p) return GPU_INVALIDCALL;
    parameters = *p;
    // Drops the device's own references. A caller who still holds one of these surfaces keeps it,
    // and the new pair gets slots of its own.
    Release(back_buffer);
    Release(depth_surface);
    MakeSwapChain();
    ApplyInterval();
    return GPU_OK;
  }
  int32_t SetPresentInterval(uint32_t interval) override {
    parameters.presentation_interval = interval;
    ApplyInterval();
    return GPU_OK;
  }
  // With a window the back buffer is blitted to the window's framebuffer, scaled to the drawable
  // size, and swapped. Without one there is nothing to show, so the commands are just flushed.
  int32_t Present() override {
    Object* back = Find(back_buffer, kSurface);
    if (context.window && back) {
      int w = 0, h = 0;
      SDL_GL_GetDrawableSize(context.window, &w, &h);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, back->framebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      // Row 0 of the back buffer is the top: flipped onto the window.
      glBlitFramebuffer(0, 0, static_cast<GLint>(back->width), static_cast<GLint>(back->height), 0, h, w, 0,
                        GL_COLOR_BUFFER_BIT, GL_LINEAR);
      SDL_GL_SwapWindow(context.window);
      // The blit changed both framebuffer bindings, so the render target is put back for the next
      // frame.
      BindTarget();
    } else {
      glFlush();
    }
    return GPU_OK;
  }
  int32_t GetDeviceCaps(GPU_CAPS* caps) override {
    if (!caps) return GPU_INVALIDCALL;
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    // The largest texture edge comes from the driver; 4096 is used when the query gives nothing.
    const uint32_t edge = most > 0 ? static_cast<uint32_t>(most) : 4096u;
    *caps = GPU_CAPS{0xFFFE0300u, 0xFFFF0300u, 256, 8, 16, 0xFFFFF, 64.0f, 0x3FF, MaxAnisotropy(), edge, edge};
    return GPU_OK;
  }
  int32_t GetDisplayMode(uint32_t swap_chain, GPU_DISPLAY_MODE* mode) override {
    if (swap_chain || !mode) return GPU_INVALIDCALL;
    SDL_DisplayMode shown;
    // Without a window, or with an unknown rate of 0, the mode reports 60 Hz. The size is that of
    // the back buffer, not of the screen.
    const int known = context.window && SDL_GetWindowDisplayMode(context.window, &shown) == 0;
    *mode = GPU_DISPLAY_MODE{parameters.back_buffer_width, parameters.back_buffer_height,
                             known && shown.refresh_rate ? static_cast<uint32_t>(shown.refresh_rate) : 60u,
                             GPU_FMT_X8R8G8B8};
    return GPU_OK;
  }
  int32_t BeginScene() override { return GPU_OK; }
  int32_t EndScene() override { return GPU_OK; }

  int32_t GetBackBuffer(uint32_t swap_chain, uint32_t index, GPU_HANDLE* out) override {
    if (swap_chain || index || !out) return GPU_INVALIDCALL;
    // The caller gets a reference of its own and must release it, as with the two depth getters
    // below.
    AddRef(back_buffer);
    *out = back_buffer;
    return GPU_OK;
  }
  int32_t GetDepthStencilSurface(GPU_HANDLE* out) override {
    if (!out) return GPU_INVALIDCALL;
    *out = depth_bound;
    // The handle is written even when it is 0, so the caller sees that no depth surface is bound.
    // This is the one in use now, while GetSwapChainDepthStencil gives the one made with the back
    // buffer.
    if (!depth_bound) return GPU_NOTAVAILABLE;
    AddRef(depth_bound);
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
    if (!out) return GPU_INVALIDCALL;
    *out = depth_surface;
    if (!depth_surface) return GPU_NOTAVAILABLE;
    AddRef(depth_surface);
    return GPU_OK;
  }
  int32_t SetRenderTarget(uint32_t index, GPU_HANDLE surface) override {
    Object* s = Find(surface, kSurface);
    if (index != 0 || !s || s->depth) return GPU_INVALIDCALL;  // one colour target here
    target = surface;
    BindTarget();
    return GPU_OK;
  }
  int32_t SetDepthStencilSurface(GPU_HANDLE surface) override {
    // Handle 0 is allowed and takes the depth buffer off; any other must name a depth surface.
    Object* s = surface ? Find(surface, kSurface) : nullptr;
    if (surface && (!s || !s->depth)) return GPU_INVALIDCALL;
    depth_bound = surface;
    BindTarget();
    return GPU_OK;
  }
  int32_t CreateDepthStencilSurface(uint32_t w, uint32_t h, uint32_t format, uint32_t multisample, uint32_t quality,
                                    int32_t, GPU_HANDLE* out) override {
    if (!out || !w || !h) return GPU_INVALIDCALL;
    const int32_t samples = Samples(multisample, quality);
    // Zero is a valid answer, meaning no multisampling, so just negative values are refused.
    if (samples < 0) return GPU_NOTAVAILABLE;
    *out = MakeSurface(w, h, format, 1, samples);
    return *out ? GPU_OK : GPU_OUTOFVIDEOMEMORY;
  }
  int32_t CreateRenderTarget(uint32_t w, uint32_t h, uint32_t format, uint32_t multisample, uint32_t quality,
                             int32_t lockable, GPU_HANDLE* out) override {
    if (!out || !w || !h || IsDepthFormat(format)) return GPU_INVALIDCALL;
    const GL_FORMAT* map = FindFormat(format);
    // GL cannot draw into block-compressed storage.
    if (map && map->compressed) return GPU_INVALIDCALL;
    const int32_t samples = Samples(multisample, quality);
    if (samples < 0) return GPU_NOTAVAILABLE;
    *out = MakeSurface(w, h, format, 0, samples);
    if (!*out) return GPU_OUTOFVIDEOMEMORY;
    // Locking reads the pixels back with glReadPixels, which does not work on a multisampled
    // framebuffer, so such a target is not lockable.
    objects[*out].lockable = lockable && !samples;
    return GPU_OK;
  }
  // Plain surfaces keep their pixels in memory, in their own format.
  int32_t CreateOffscreenPlainSurface(uint32_t w, uint32_t h, uint32_t format, uint32_t pool,
                                      GPU_HANDLE* out) override {
    const GL_FORMAT* map = FindFormat(format);
    if (!out || !w || !h || pool > GPU_POOL_SYSTEMMEM) return GPU_INVALIDCALL;
    if (!map) return GPU_NOTAVAILABLE;
    GPU_HANDLE s = Slot(kSurface);
    if (!s) return GPU_OUTOFVIDEOMEMORY;
    Object& o = objects[s];
    // LevelBytes below reads the map and the size, so they are set before the allocation. Its
    // empty parentheses zero the pixels.
    o.width = w, o.height = h, o.format = format, o.map = map, o.pool = pool, o.lockable = 1, o.levels = 1;
    o.memory = new (std::nothrow) uint8_t[LevelBytes(o, 0)]();
    if (!o.memory) {
      // No GL name exists yet, so clearing the record is enough to give the slot back.
      o = Object{};
      return GPU_OUTOFVIDEOMEMORY;
    }
    *out = s;
    return GPU_OK;
  }
  int32_t CreateTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                        GPU_HANDLE* out) override {
    return MakeTexture(GL_TEXTURE_2D, w, h, 1, levels, usage, format, pool, out);
  }
  int32_t CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                            GPU_HANDLE* out) override {
    return MakeTexture(GL_TEXTURE_CUBE_MAP, edge, edge, 1, levels, usage, format, pool, out);
  }
  int32_t CreateVolumeTexture(uint32_t w, uint32_t h, uint32_t d, uint32_t levels, uint32_t usage, uint32_t format,
                              uint32_t pool, GPU_HANDLE* out) override {
    if (usage & (GPU_USAGE_RENDERTARGET | GPU_USAGE_DEPTHSTENCIL)) return GPU_INVALIDCALL;
    return MakeTexture(GL_TEXTURE_3D, w, h, d, levels, usage, format, pool, out);
  }
  // One entry point for both kinds: surfaces go to LockSurface, 2-D textures to LockLevel. Cubes
  // and volumes have calls of their own because they need a face or a slice pitch.
  int32_t LockRect(GPU_HANDLE handle, uint32_t level, void** data, uint32_t* pitch, uint32_t flags) override {
    Object* o = Find(handle, kNone);
    if (!o || !data || !pitch) return GPU_INVALIDCALL;
    if (o->kind == kSurface) return LockSurface(*o, level, data, pitch, flags);
    if (o->kind != kTexture || o->target != GL_TEXTURE_2D) return GPU_INVALIDCALL;
    return LockLevel(*o, 0, level, data, pitch, flags);
  }
  int32_t UnlockRect(GPU_HANDLE handle, uint32_t level) override {
    Object* o = Find(handle, kNone);
    if (o && o->kind == kSurface) return UnlockSurface(*o, level);
    if (!o || o->kind != kTexture || o->target != GL_TEXTURE_2D) return GPU_INVALIDCALL;
    return UnlockLevel(*o, 0, level);
  }
  int32_t LockCubeRect(GPU_HANDLE cube, uint32_t face, uint32_t level, void** data, uint32_t* pitch,
                       uint32_t flags) override {
    Object* o = Find(cube, kTexture);
    if (!o || o->target != GL_TEXTURE_CUBE_MAP || face >= 6 || !data || !pitch) return GPU_INVALIDCALL;
    return LockLevel(*o, face, level, data, pitch, flags);
  }
  int32_t UnlockCubeRect(GPU_HANDLE cube, uint32_t face, uint32_t level) override {
    Object* o = Find(cube, kTexture);
    if (!o || o->target != GL_TEXTURE_CUBE_MAP || face >= 6) return GPU_INVALIDCALL;
    return UnlockLevel(*o, face, level);
  }
  int32_t LockBox(GPU_HANDLE volume, uint32_t level, void** data, uint32_t* row_pitch, uint32_t* slice_pitch,
                  uint32_t flags) override {
    Object* o = Find(volume, kTexture);
    if (!o || o->target != GL_TEXTURE_3D || !data || !row_pitch || !slice_pitch) return GPU_INVALIDCALL;
    const int32_t r = LockLevel(*o, 0, level, data, row_pitch, flags);
    // Slices lie one after another without gaps, so a slice takes its row pitch times its rows.
    // The value is written just when the lock succeeded.
    if (r == GPU_OK) *slice_pitch = LevelPitch(*o, level) * LevelRows(*o, level);
    return r;
  }
  int32_t UnlockBox(GPU_HANDLE volume, uint32_t level) override {
    Object* o = Find(volume, kTexture);
    if (!o || o->target != GL_TEXTURE_3D) return GPU_INVALIDCALL;
    return UnlockLevel(*o, 0, level);
  }
  // Reads a level as 32-bit BGRA whatever the texture's own format; GL converts on the way.
  // Render-target textures have no map and are refused here, as they are read through their
  // surface.
  int32_t GetTextureData(GPU_HANDLE texture, uint32_t level, void* pixels, uint32_t pitch) override {
    Object* t = Find(texture, kTexture);
    if (!t || !t->map || t->target != GL_TEXTURE_2D || level >= t->levels || !pixels ||
        pitch < LevelExtent(t->width, level) * 4)
      return GPU_INVALIDCALL;
    BindForWork(GL_TEXTURE_2D, t->name);
    // GL counts the row length in pixels, so a pitch of 1024 bytes is 256. It is set back to 0
    // afterwards because the setting belongs to the context and LockLevel expects tightly packed
    // rows.
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitch / 4));
    glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return glGetError() == GL_NO_ERROR ? GPU_OK : GPU_INVALIDCALL;
  }
  int32_t GetSurfaceLevel(GPU_HANDLE texture, uint32_t level, GPU_HANDLE* out) override {
    Object* t = Find(texture, kTexture);
    if (!t || t->target != GL_TEXTURE_2D || !out) return GPU_INVALIDCALL;
    // A target texture has a single level with a surface made for it, so repeated calls answer the
    // same handle with one more reference. Other textures get a new view each time.
    if (t->level0) {
      if (level) return GPU_INVALIDCALL;
      AddRef(t->level0);
      *out = t->level0;
      return GPU_OK;
    }
    return View(texture, 0, level, out);
  }
  int32_t GetCubeMapSurface(GPU_HANDLE cube, uint32_t face, uint32_t level, GPU_HANDLE* out) override {
    Object* t = Find(cube, kTexture);
    if (!t || t->target != GL_TEXTURE_CUBE_MAP || face >= 6 || !out) return GPU_INVALIDCALL;
    return View(cube, face, level, out);
  }
  int32_t GetRenderTargetData(GPU_HANDLE surface, void* pixels, uint32_t pitch) override {
    Object* s = Find(surface, kSurface);
    // Framebuffer stands last because it may create the view's framebuffer, which is pointless if
    // an earlier test fails. Multisampled surfaces are refused, as glReadPixels cannot read them.
    if (!s || s->depth || s->samples || !pixels || pitch < s->width * 4 || !Framebuffer(*s)) return GPU_INVALIDCALL;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s->framebuffer);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitch / 4));
    // Memory row 0 is the target's top row: the prologue put it there.
    glReadPixels(0, 0, static_cast<GLsizei>(s->width), static_cast<GLsizei>(s->height), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    BindTarget();
    return glGetError() == GL_NO_ERROR ? GPU_OK : GPU_INVALIDCALL;
  }
  int32_t GetRenderTargetData(GPU_HANDLE surface, GPU_HANDLE plain) override {
    Object* s = Find(surface, kSurface);
    Object* p = Find(plain, kSurface);
    // The plain surface must match the source in size and hold 32-bit pixels, because the read
    // below writes straight into its memory with no scaling or conversion.
    if (!s || !p || !p->memory || p->pool != GPU_POOL_SYSTEMMEM || s->width != p->width || s->height != p->height ||
        !IsBgra(p->format))
      return GPU_INVALIDCALL;
    return GetRenderTargetData(surface, p->memory, LevelPitch(*p, 0));
  }
  int32_t UpdateSurface(GPU_HANDLE source, const GPU_RECT* rect, GPU_HANDLE target, uint32_t x,
                        uint32_t y) override {
    Object* s = Find(source, kSurface);
    Object* t = Find(target, kSurface);
    if (!s || !t || !s->memory || s->format != t->format || t->memory) return GPU_INVALIDCALL;
    // Without a rectangle the full source is meant; a given one must say the same.
    const GPU_RECT r = rect ? *rect : GPU_RECT{0, 0, static_cast<int32_t>(s->width), static_cast<int32_t>(s->height)};
    if (r.x1 != 0 || r.y1 != 0 || x || y || static_cast<uint32_t>(r.x2) != s->width ||
        static_cast<uint32_t>(r.y2) != s->height || s->width != t->width || s->height != t->height)
      return GPU_INVALIDCALL;  // whole surfaces only
    return WriteSurface(*t, s->memory);
  }
  int32_t ColorFill(GPU_HANDLE surface, const GPU_RECT* rect, uint32_t colour) override {
    Object* s = Find(surface, kSurface);
    if (!s || s->depth || s->pool == GPU_POOL_SYSTEMMEM) return GPU_INVALIDCALL;
    const GPU_RECT r = rect ? *rect : GPU_RECT{0, 0, static_cast<int32_t>(s->width), static_cast<int32_t>(s->height)};
    // A plain surface is filled in memory: colour is already a packed ARGB value, the layout of
    // both accepted formats, so its four bytes are copied as they are.
    if (s->memory) {
      if (!IsBgra(s->format)) return GPU_INVALIDCALL;
      for (int32_t yy = r.y1; yy < r.y2; ++yy)
        for (int32_t xx = r.x1; xx < r.x2; ++xx)
          std::memcpy(s->memory + size_t{static_cast<uint32_t>(yy)} * s->width * 4 + size_t{static_cast<uint32_t>(xx)} * 4, &colour, 4);
      return GPU_OK;
    }
    if (!Framebuffer(*s)) return GPU_INVALIDCALL;
    glBindFramebuffer(GL_FRAMEBUFFER, s->framebuffer);
    glEnable(GL_SCISSOR_TEST);
    // glClear covers the framebuffer except where the scissor stops it, so the scissor box
    // confines the fill to the rectangle. Row 0 is the top, so y needs no flip.
    glScissor(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
    // Splits the packed ARGB colour into GL's 0 to 1 floats: 0x80FF0000 is red 1 with alpha 128 /
    // 255.
    glClearColor(static_cast<float>((colour >> 16) & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>(colour >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    BindTarget();
    return Done();
  }
  // Gathers the requested buffers into one mask, so colour, depth and stencil are cleared
  // together. Without rectangles one clear does; otherwise each rectangle becomes the scissor box
  // of a clear of its own.
  int32_t Clear(uint32_t count, const GPU_RECT* rects, uint32_t flags, uint32_t colour, float z,
                uint32_t stencil) override {
    if ((count && !rects) || !flags) return GPU_INVALIDCALL;
    GLbitfield mask = 0;
    if (flags & GPU_CLEAR_TARGET) {
      glClearColor(static_cast<float>((colour >> 16) & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>(colour >> 24) / 255.0f);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & GPU_CLEAR_ZBUFFER) {
      glClearDepth(z);
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & GPU_CLEAR_STENCIL) {
      glClearStencil(static_cast<GLint>(stencil));
      mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (!count) {
      glClear(mask);
      return GPU_OK;
    }
    glEnable(GL_SCISSOR_TEST);
    for (uint32_t i = 0; i < count; ++i) {
      const GPU_RECT& r = rects[i];
      glScissor(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
      glClear(mask);
    }
    glDisable(GL_SCISSOR_TEST);
    return GPU_OK;
  }

  int32_t CreateVertexBuffer(uint32_t bytes, uint32_t, uint32_t, uint32_t, GPU_HANDLE* out) override {
    return MakeBuffer(kVertexBuffer, bytes, 0, out);
  }
  int32_t CreateIndexBuffer(uint32_t bytes, uint32_t, uint32_t format, uint32_t, GPU_HANDLE* out) override {
    if (format != GPU_FMT_INDEX16 && format != GPU_FMT_INDEX32) return GPU_INVALIDCALL;
    return MakeBuffer(kIndexBuffer, bytes, format, out);
  }
  // A lock shows the buffer's bytes, except a discarding one, whose old
  // bytes are forgotten: its unlock orphans the storage (a fresh store of
  // the same size) so the upload never waits for draws still reading the
  // old one.
  int32_t Lock(GPU_HANDLE buffer, uint32_t offset, uint32_t bytes, void** data, uint32_t flags) override {
    Object* b = Find(buffer, kNone);
    if (!b || (b->kind != kVertexBuffer && b->kind != kIndexBuffer) || !data || b->shadow || offset > b->bytes)
      return GPU_INVALIDCALL;
    // A size of 0 means from the offset to the end of the buffer.
    if (!bytes) bytes = b->bytes - offset;
    // Compared by subtraction, since offset plus bytes could wrap round; offset has been checked
    // against the size above.
    if (bytes > b->bytes - offset) return GPU_INVALIDCALL;
    b->shadow = new (std::nothrow) uint8_t[bytes];
    if (!b->shadow) return GPU_OUTOFVIDEOMEMORY;
    // The read-back waits for the GPU to finish writing and copies the range, so it is skipped
    // when the caller gives up the old contents.
    if (!(flags & GPU_LOCK_DISCARD)) {
      glBindBuffer(GL_ARRAY_BUFFER, b->name);
      glGetBufferSubData(GL_ARRAY_BUFFER, offset, bytes, b->shadow);
    }
    // Kept for Unlock, which is told the buffer but not the range.
    lock_offset = offset;
    lock_bytes = bytes;
    buffer_lock_flags = flags;
    *data = b->shadow;
    return GPU_OK;
  }
  int32_t Unlock(GPU_HANDLE buffer) override {
    Object* b = Find(buffer, kNone);
    if (!b || !b->shadow) return GPU_INVALIDCALL;
    // A read-only lock has nothing to send back, so the upload is skipped and just the copy is
    // freed.
    if (!(buffer_lock_flags & GPU_LOCK_READONLY)) {
      glBindBuffer(GL_ARRAY_BUFFER, b->name);
      if (buffer_lock_flags & GPU_LOCK_DISCARD) glBufferData(GL_ARRAY_BUFFER, b->bytes, nullptr, GL_STREAM_DRAW);
      glBufferSubData(GL_ARRAY_BUFFER, lock_offset, lock_bytes, b->shadow);
    }
    delete[] b->shadow;
    b->shadow = nullptr;
    return GPU_OK;
  }
  int32_t SetStreamSource(uint32_t index, GPU_HANDLE buffer, uint32_t offset, uint32_t stride) override {
    if (index >= 16 || (buffer && !Find(buffer, kVertexBuffer))) return GPU_INVALIDCALL;
    // Recorded and no more: attribute pointers depend on the vertex declaration too, so
    // BindStreams sets them at the draw. Handle 0 empties the stream.
    streams[index].buffer = buffer;
    streams[index].offset = offset;
    streams[index].stride = stride;
    return GPU_OK;
  }
  int32_t SetIndices(GPU_HANDLE buffer) override {
    if (buffer && !Find(buffer, kIndexBuffer)) return GPU_INVALIDCALL;
    indices = buffer;
    return GPU_OK;
  }
  int32_t SetFVF(uint32_t value) override {
    // Read in BindUserVertices, and there just when no declaration is set.
    fvf = value;
    return GPU_OK;
  }
  int32_t SetTexture(uint32_t stage, GPU_HANDLE texture) override {
    Object* t = texture ? Find(texture, kTexture) : nullptr;
    const int32_t unit = Unit(stage);
    if (unit < 0 || (texture && !t)) return GPU_INVALIDCALL;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // A GL unit has a separate binding for each texture shape. The two shapes that do not apply
    // are set to 0, so a sampler of another shape does not find an earlier texture there.
    for (GLenum target : {GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_3D})
      glBindTexture(target, t && t->target == target ? t->name : 0);
    glActiveTexture(GL_TEXTURE0);
    return GPU_OK;
  }
  int32_t CreateVertexShader(const char* code, GPU_HANDLE* out) override {
    return MakeShader(kVertexShader, GL_VERTEX_SHADER, code, out);
  }
  int32_t CreatePixelShader(const char* code, GPU_HANDLE* out) override {
    return MakeShader(kPixelShader, GL_FRAGMENT_SHADER, code, out);
  }
  int32_t SetVertexShader(GPU_HANDLE s) override {
    if (s && !Find(s, kVertexShader)) return GPU_INVALIDCALL;
    vertex_shader = s;
    return GPU_OK;
  }
  int32_t SetPixelShader(GPU_HANDLE s) override {
    if (s && !Find(s, kPixelShader)) return GPU_INVALIDCALL;
    pixel_shader = s;
    return GPU_OK;
  }
  // Without a declaration attribute 0 takes the first three floats of each
  // vertex (four with pre-transformed positions, FVF 4).
  int32_t DrawPrimitiveUP(uint32_t type, uint32_t count, const void* vertices, uint32_t stride) override {
    // Answers 0 for an unknown type or a count of 0, and the draw is then refused before GL is
    // touched.
    const uint32_t n = VertexCount(type, count);
    if (!vertices || !stride || !n || !Prepare()) return GPU_INVALIDCALL;
    glBindBuffer(GL_ARRAY_BUFFER, stream);
    // Giving the stream buffer a new store at each draw lets GL keep the old one for draws still
    // under way instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n) * stride, vertices, GL_STREAM_DRAW);
    BindUserVertices(stride);
    glDrawArrays(Mode(type), 0, static_cast<GLsizei>(n));
    return Done();
  }
  int32_t DrawIndexedPrimitiveUP(uint32_t type, uint32_t min_index, uint32_t vertex_count, uint32_t count,
                                 const void* index_data, uint32_t format, const void* vertices,
                                 uint32_t stride) override {
    const uint32_t n = VertexCount(type, count);
    const uint32_t size = format == GPU_FMT_INDEX16 ? 2 : format == GPU_FMT_INDEX32 ? 4 : 0;
    if (!index_data || !vertices || !stride || !n || !size || !Prepare()) return GPU_INVALIDCALL;
    glBindBuffer(GL_ARRAY_BUFFER, stream);
    // Indices count from the start of vertices, not from min_index, so the upload runs from vertex
    // 0: min_index 10 with 4 vertices of 12 bytes sends 14 x 12 = 168 bytes.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(min_index + vertex_count) * stride, vertices,
                 GL_STREAM_DRAW);
    BindUserVertices(stride);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_stream);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(n) * size, index_data, GL_STREAM_DRAW);
    // The null pointer is an offset of 0 into the element buffer bound just before.
    glDrawElements(Mode(type), static_cast<GLsizei>(n), size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    return Done();
  }
  int32_t DrawPrimitive(uint32_t type, uint32_t start, uint32_t count) override {
    const uint32_t n = VertexCount(type, count);
    // The order matters: Prepare switches the attribute arrays off and BindStreams switches on
    // those that the declaration uses.
    if (!n || !declaration || !Prepare() || !BindStreams(0)) return GPU_INVALIDCALL;
    const GLsizei instances = Instances();
    if (instances > 1)
      glDrawArraysInstanced(Mode(type), static_cast<GLint>(start), static_cast<GLsizei>(n), instances);
    else
      glDrawArrays(Mode(type), static_cast<GLint>(start), static_cast<GLsizei>(n));
    return Done();
  }
  int32_t DrawIndexedPrimitive(uint32_t type, int32_t base, uint32_t, uint32_t, uint32_t start,
                               uint32_t count) override {
    const uint32_t n = VertexCount(type, count);
    Object* ib = Find(indices, kIndexBuffer);
    if (!n || !ib || !declaration || !Prepare() || !BindStreams(0)) return GPU_INVALIDCALL;
    const uint32_t size = ib->format == GPU_FMT_INDEX16 ? 2 : 4;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->name);
    // With an element buffer bound GL takes this pointer as a byte offset: start 6 with 16-bit
    // indices is byte 12.
    const void* at = reinterpret_cast<const void*>(static_cast<uintptr_t>(start) * size);
    const GLenum kind = size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    const GLsizei instances = Instances();
    if (instances > 1)
      glDrawElementsInstancedBaseVertex(Mode(type), static_cast<GLsizei>(n), kind, at, instances, base);
    else
      glDrawElementsBaseVertex(Mode(type), static_cast<GLsizei>(n), kind, at, base);
    return Done();
  }
  int32_t EvictManagedResources() override { return GPU_OK; }  // GL places its own memory
  // The window code owns the cursor's image.
  int32_t SetCursorProperties(uint32_t, uint32_t, GPU_HANDLE surface) override {
    return !surface || Find(surface, kSurface) ? GPU_OK : GPU_INVALIDCALL;
  }
  // Copies between surfaces on the device by a framebuffer blit. A plain surface as source goes
  // through WriteSurface instead, since its pixels are in memory, and a plain surface cannot be
  // the destination.
  int32_t StretchRect(GPU_HANDLE source, const GPU_RECT* from, GPU_HANDLE to_surface, const GPU_RECT* to,
                      uint32_t filter) override {
    Object* a = Find(source, kSurface);
    Object* b = Find(to_surface, kSurface);
    if (!a || !b || a->depth || b->depth || b->memory || a->pool == GPU_POOL_SYSTEMMEM) return GPU_INVALIDCALL;
    if (a->memory) {  // a plain surface onto the device: whole, unscaled
      if (from || to || a->width != b->width || a->height != b->height || a->format != b->format)
        return GPU_INVALIDCALL;
      return WriteSurface(*b, a->memory);
    }
    // A view gets its framebuffer here on first use; a surface that GL cannot attach ends the
    // call.
    if (!Framebuffer(*a) || !Framebuffer(*b)) return GPU_INVALIDCALL;
    const GPU_RECT fa = from ? *from : GPU_RECT{0, 0, static_cast<int32_t>(a->width), static_cast<int32_t>(a->height)};
    const GPU_RECT fb = to ? *to : GPU_RECT{0, 0, static_cast<int32_t>(b->width), static_cast<int32_t>(b->height)};
    GLuint read = a->framebuffer;
    GPU_RECT fr = fa;
    GPU_HANDLE resolved = 0;
    // Differing sizes mean scaling, which GL does not allow from a multisampled source, so the
    // samples are first merged into a temporary surface of the source's size and scaled from
    // there.
    if (a->samples && (fa.x2 - fa.x1 != fb.x2 - fb.x1 || fa.y2 - fa.y1 != fb.y2 - fb.y1)) {
      // GL resolves only unscaled: resolved first, then scaled.
      resolved = MakeSurface(a->width, a->height, a->format, 0);
      if (!resolved) return GPU_OUTOFVIDEOMEMORY;
      glBindFramebuffer(GL_READ_FRAMEBUFFER, a->framebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, objects[resolved].framebuffer);
      glBlitFramebuffer(fa.x1, fa.y1, fa.x2, fa.y2, fa.x1, fa.y1, fa.x2, fa.y2, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      read = objects[resolved].framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b->framebuffer);
    // Linear filtering is left out when the multisampled source is read directly: that copy is
    // unscaled, so nearest gives the same result.
    glBlitFramebuffer(fr.x1, fr.y1, fr.x2, fr.y2, fb.x1, fb.y1, fb.x2, fb.y2, GL_COLOR_BUFFER_BIT,
                      filter == 2 && !(a->samples && !resolved) ? GL_LINEAR : GL_NEAREST);
    // Drops the single reference on the temporary surface, which destroys it.
    if (resolved) Release(resolved);
    BindTarget();
    return Done();
  }
  // Shaders take their matrices from the constant banks.
  int32_t SetTransform(uint32_t, const float* matrix) override { return matrix ? GPU_OK : GPU_INVALIDCALL; }
  int32_t SetViewport(const GPU_VIEWPORT* v) override {
    // The edges are added in 64 bits below, because in 32 bits x = 0xFFFFFFFF with a width of 2
    // would wrap to 1 and pass the test.
    if (!v) return GPU_INVALIDCALL;
    // As Direct3D 9: a viewport reaching outside the bound target is
    // refused, and the target's own viewport stays.
    if (const Object* t = Find(target, kSurface))
      if (uint64_t{v->x} + v->width > t->width || uint64_t{v->y} + v->height > t->height) return GPU_INVALIDCALL;
    // Row 0 of a target is its top, as the prologue's y flip draws it.
    glViewport(static_cast<GLint>(v->x), static_cast<GLint>(v->y), static_cast<GLsizei>(v->width),
               static_cast<GLsizei>(v->height));
    glDepthRange(v->min_z, v->max_z);
    // Kept for Prepare, which works out half a pixel from the viewport's size.
    viewport_width = v->width;
    viewport_height = v->height;
    return GPU_OK;
  }
  int32_t SetRenderState(uint32_t state, uint32_t value) override {
    if (state >= 256) return GPU_INVALIDCALL;
    // Stored before it is applied, because several GL calls are built from more than one state and
    // read the others from this array.
    render_states[state] = value;
    ApplyRenderState(state);
    return GPU_OK;
  }
  int32_t SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value) override {
    const int32_t unit = Unit(sampler);
    // Types 1 to 13 index the row of 14 directly, so entry 0 stays unused.
    if (unit < 0 || type < 1 || type > 13) return GPU_INVALIDCALL;
    sampler_states[unit][type] = value;
    ApplySamplerState(static_cast<uint32_t>(unit), type);
    return GPU_OK;
  }
  int32_t SetCurrentTexturePalette(uint32_t palette) override {
    texture_palette = palette;
    return GPU_OK;
  }
  int32_t CreateVertexDeclaration(const GPU_VERTEX_ELEMENT* elements, GPU_HANDLE* out) override {
    if (!elements || !out) return GPU_INVALIDCALL;
    // Counts the elements before the end marker, stream 0xFF. The limit of 64 stops the search in
    // a list that has no marker, and a list that long is refused.
    uint32_t n = 0;
    while (n < 64 && elements[n].stream != 0xFF) ++n;
    if (n == 64) return GPU_INVALIDCALL;
    GPU_HANDLE h = Slot(kDeclaration);
    if (!h) return GPU_OUTOFVIDEOMEMORY;
    objects[h].elements = new (std::nothrow) GPU_VERTEX_ELEMENT[n + 1];
    if (!objects[h].elements) {
      objects[h] = Object{};
      return GPU_OUTOFVIDEOMEMORY;
    }
    // Copies the marker as well, since the draws walk the list until they meet it. The caller's
    // array may go away afterwards.
    std::memcpy(objects[h].elements, elements, sizeof(GPU_VERTEX_ELEMENT) * (n + 1));
    *out = h;
    return GPU_OK;
  }
  int32_t SetVertexDeclaration(GPU_HANDLE d) override {
    if (d && !Find(d, kDeclaration)) return GPU_INVALIDCALL;
    declaration = d;
    return GPU_OK;
  }
  int32_t SetStreamSourceFreq(uint32_t index, uint32_t divider) override {
    if (index >= 16) return GPU_INVALIDCALL;
    // Holds flag bits and a count in one word; Instances and BindStreams take them apart at the
    // draw.
    streams[index].divider = divider;
    return GPU_OK;
  }
  int32_t SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) override {
    // Constants stay in memory until Prepare uploads whole banks, so they may be set before a
    // shader is chosen and survive a change of program. A float or integer register has four
    // values, 16 bytes.
    return Bank(vertex_constants[0], 256, 16, start, data, count);
  }
  int32_t SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) override {
    return Bank(pixel_constants[0], 256, 16, start, data, count);
  }
  int32_t SetVertexShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override {
    return Bank(vertex_ints[0], 16, 16, start, data, count);
  }
  int32_t SetPixelShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) override {
    return Bank(pixel_ints[0], 16, 16, start, data, count);
  }
  int32_t SetVertexShaderConstantB(uint32_t start, const int32_t* data, uint32_t count) override {
    // Boolean registers are single 32-bit values, so a register is 4 bytes here and not 16.
    return Bank(vertex_bools, 128, 4, start, data, count);
  }
  int32_t SetPixelShaderConstantB(uint32_t start, const int32_t* data, uint32_t count) override {
    return Bank(pixel_bools, 128, 4, start, data, count);
  }
  int32_t CreateQuery(uint32_t type, GPU_HANDLE* out) override {
    if (type != GPU_QUERY_EVENT || !out) return GPU_INVALIDCALL;
    *out = Slot(kQuery);
    return *out ? GPU_OK : GPU_OUTOFVIDEOMEMORY;
  }
  int32_t Issue(GPU_HANDLE query, uint32_t flags) override {
    Object* q = Find(query, kQuery);
    if (!q || flags != GPU_ISSUE_END) return GPU_INVALIDCALL;
    // A query may be issued again, so the former fence is deleted before its place is taken.
    if (q->fence) glDeleteSync(q->fence);
    q->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return GPU_OK;
  }
  int32_t GetData(GPU_HANDLE query, void*, uint32_t, uint32_t flags) override {
    Object* q = Find(query, kQuery);
    if (!q) return GPU_INVALIDCALL;
    // A query that has not been issued has nothing to wait for and counts as finished.
    if (!q->fence) return GPU_OK;
    // The timeout of 0 makes this a poll. The flush flag sends the fence to the GPU; without a
    // flush from somewhere, a caller that loops on this answer could wait for ever.
    const GLenum r = glClientWaitSync(q->fence, (flags & GPU_GETDATA_FLUSH) ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0);
    return r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED ? GPU_OK : GPU_S_FALSE;
  }

 private:
  // Leaves the work unit active; SetTexture chooses its own unit before it binds.
  static void BindForWork(GLenum target, GLuint name) {
    glActiveTexture(GL_TEXTURE0 + kWorkUnit);
    glBindTexture(target, name);
  }
  // Turns a handle into its record, or null for 0, an index past the table, a free slot or another
  // kind. kNone as the wanted kind skips the last test.
  Object* Find(GPU_HANDLE h, uint32_t kind) {
    if (!h || h >= kMaxObjects || objects[h].kind == kNone) return nullptr;
    if (kind != kNone && objects[h].kind != kind) return nullptr;
    return &objects[h];
  }
  // Finds a free record and sets it up with one reference for the caller; 0 means that no slot was
  // found.
  GPU_HANDLE Slot(uint32_t kind) {
    for (uint32_t i = 1; i < kMaxObjects; ++i) {
      // The search starts after the last slot given out and wraps round, so a freed handle is not
      // reused at once. After 4095 comes 0, which is skipped because it means no object.
      uint32_t slot = (next_slot + i) % kMaxObjects;
      if (!slot || objects[slot].kind != kNone) continue;
      objects[slot] = Object{};
      objects[slot].kind = kind;
      objects[slot].refs = 1;
      next_slot = slot;
      return slot;
    }
    return 0;
  }
  // -1 for a multisample type and quality GL cannot make, else the number
  // of samples (0 none). Non-maskable quality q is 2 << q samples.
  static int32_t Samples(uint32_t type, uint32_t quality) {
    if (type == 0) return quality == 0 ? 0 : -1;
    // Refuses types past 16, quality above 3 for the non-maskable type and quality other than 0
    // for the rest. The cap on quality also bounds the shift below: 3 gives 2 << 3 = 16 samples.
    if (type > 16 || (type == 1 && quality > 3) || (type > 1 && quality > 0)) return -1;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int32_t n = type == 1 ? 2 << quality : static_cast<int32_t>(type);
    return n <= most ? n : -1;
  }
  // Makes a surface with GL storage of its own: a renderbuffer for depth or several samples,
  // otherwise a texture, so that it can be sampled and written to. Answers 0 on failure with the
  // slot freed again.
  GPU_HANDLE MakeSurface(uint32_t w, uint32_t h, uint32_t format, int32_t depth, int32_t samples = 0) {
    GPU_HANDLE s = Slot(kSurface);
    if (!s) return 0;
    Object& o = objects[s];
    o.width = w, o.height = h, o.format = format, o.depth = depth || IsDepthFormat(format), o.samples = samples;
    if (o.depth) {
      glGenRenderbuffers(1, &o.name);
      glBindRenderbuffer(GL_RENDERBUFFER, o.name);
      // A sample count of 0 gives an ordinary renderbuffer, so one call serves both cases.
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(w),
                                       static_cast<GLsizei>(h));
      if (glGetError() == GL_NO_ERROR) return s;
      Destroy(s);
      return 0;
    }
    glGenFramebuffers(1, &o.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, o.framebuffer);
    if (samples) {
      glGenRenderbuffers(1, &o.name);
      glBindRenderbuffer(GL_RENDERBUFFER, o.name);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, static_cast<GLsizei>(w),
                                       static_cast<GLsizei>(h));
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o.name);
    } else {
      glGenTextures(1, &o.name);
      BindForWork(GL_TEXTURE_2D, o.name);
      glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, o.name, 0);
    }
    // Both tests are needed: storage may fail for lack of memory, and a framebuffer may be
    // unusable without any GL error.
    const int complete = glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Making the surface bound its own framebuffer, so the current target is put back, on failure
    // as well.
    BindTarget();
    if (complete) return s;
    Destroy(s);
    return 0;
  }
  // The one path for 2-D, cube and volume textures. Target textures get a single RGBA8 level and
  // no map, which also keeps them from being locked; the others take their storage from the format
  // table.
  int32_t MakeTexture(GLenum target, uint32_t w, uint32_t h, uint32_t d, uint32_t levels, uint32_t usage,
                      uint32_t format, uint32_t pool, GPU_HANDLE* out) {
    if (!out || !w || !h || !d || !levels) return GPU_INVALIDCALL;
    GPU_HANDLE t = Slot(kTexture);
    if (!t) return GPU_OUTOFVIDEOMEMORY;
    Object& o = objects[t];
    o.width = w, o.height = h, o.format = format, o.target = target, o.slices = d, o.pool = pool;
    if ((usage & GPU_USAGE_RENDERTARGET) && target == GL_TEXTURE_2D) {
      // A 2-D target is a surface that the texture shares: both carry the same GL name, the
      // surface owns it, and Destroy leaves it alone for a texture with a level0.
      GPU_HANDLE s = MakeSurface(w, h, format, 0);
      if (!s) {
        objects[t] = Object{};
        return GPU_OUTOFVIDEOMEMORY;
      }
      // No reference goes with this link. Releasing the texture gives up its surface, while a
      // caller who still holds the surface keeps the pixels alive.
      objects[s].parent = t;
      o.level0 = s;
      o.name = objects[s].name;
      o.levels = 1;
      *out = t;
      return GPU_OK;
    }
    if (usage & GPU_USAGE_RENDERTARGET) {
      // A target cube: its faces are drawn through views of level 0.
      glGenTextures(1, &o.name);
      BindForWork(GL_TEXTURE_CUBE_MAP, o.name);
      glTexStorage2D(GL_TEXTURE_CUBE_MAP, 1, GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
      o.levels = 1;
    } else {
      // A format without a GL form gets no object: the default texture draws.
      const GL_FORMAT* map = FindFormat(format);
      uint32_t largest = w > h ? w : h;
      if (target == GL_TEXTURE_3D && d > largest) largest = d;
      // The levels down to 1 x 1 are one more than the highest set bit of the largest edge: 256 is
      // bit 8 and gives 9, and so does 300. The edge is not 0, as was checked above, and
      // __builtin_clz needs that.
      const uint32_t most = 1 + static_cast<uint32_t>(31 - __builtin_clz(largest));
      if (!map || levels > most || levels > 16 || (target == GL_TEXTURE_3D && map->compressed)) {
        o = Object{};
        return GPU_NOTAVAILABLE;
      }
      o.map = map;
      o.levels = levels;
      // Blocks are decoded to RGBA8 when the driver lacks S3TC or the fallback is forced. The
      // choice is fixed here for the texture's life, because it decides the storage.
      o.decoded = map->compressed && map->decode_flags &&
                  (force_s3tc_fallback || !epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc"));
      glGenTextures(1, &o.name);
      BindForWork(target, o.name);
      const GLenum internal = o.decoded ? GL_RGBA8 : map->internal;
      if (target == GL_TEXTURE_3D)
        glTexStorage3D(target, static_cast<GLsizei>(levels), internal, static_cast<GLsizei>(w), static_cast<GLsizei>(h),
                       static_cast<GLsizei>(d));
      else
        glTexStorage2D(target, static_cast<GLsizei>(levels), internal, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
      // The swizzle makes a shader see the channels as the device format defines them, so neither
      // shaders nor uploads need to rearrange them.
      glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, map->swizzle);
    }
    // Limits sampling to the levels that exist; GL's default maximum is far higher.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(o.levels - 1));
    if (glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &o.name);
      o = Object{};
      return GPU_NOTAVAILABLE;
    }
    *out = t;
    return GPU_OK;
  }
  // GL numbers the six cube faces one after another from positive X, so the face index is simply
  // added. Other shapes use their target as it is.
  static GLenum Part(const Object& o, uint32_t face) {
    return o.target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : o.target;
  }
  // Gives the caller a heap copy of a level in the texture's own format, filled with its present
  // contents. UnlockLevel sends the copy back, so the two must be paired with the same face and
  // level.
  int32_t LockLevel(Object& t, uint32_t face, uint32_t level, void** data, uint32_t* pitch, uint32_t flags) {
    if (!t.map || level >= t.levels || t.lock_copy || !data || !pitch) return GPU_INVALIDCALL;
    const uint32_t bytes = LevelBytes(t, level);
    t.lock_copy = new (std::nothrow) uint8_t[bytes]();
    if (!t.lock_copy) return GPU_OUTOFVIDEOMEMORY;
    BindForWork(t.target, t.name);
    // Rows are packed without gaps, as LevelPitch tells the caller. With GL's default of 4, a row
    // of three 16-bit pixels would take 8 bytes instead of 6.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (t.decoded) {
      // GL holds decoded pixels here, from which the blocks cannot be had back, so the ones from
      // the last upload are shown. Before a first upload the copy stays zero.
      if (t.kept[face * 16 + level]) std::memcpy(t.lock_copy, t.kept[face * 16 + level], bytes);
    } else if (t.map->compressed) {
      glGetCompressedTexImage(Part(t, face), static_cast<GLint>(level), t.lock_copy);
    } else {
      glGetTexImage(Part(t, face), static_cast<GLint>(level), t.map->format, t.map->type, t.lock_copy);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    t.lock_level = level;
    t.lock_face = face;
    t.lock_flags = flags;
    *data = t.lock_copy;
    *pitch = LevelPitch(t, level);
    return glGetError() == GL_NO_ERROR ? GPU_OK : GPU_INVALIDCALL;
  }
  int32_t UnlockLevel(Object& t, uint32_t face, uint32_t level) {
    // The level and face must be those of the lock, or the bytes would go to a level of another
    // size.
    if (!t.lock_copy || level != t.lock_level || face != t.lock_face) return GPU_INVALIDCALL;
    uint8_t* copy = t.lock_copy;
    // Cleared before the upload, so the texture counts as unlocked whatever the upload answers.
    t.lock_copy = nullptr;
    const int32_t r = (t.lock_flags & GPU_LOCK_READONLY) ? GPU_OK : UploadLevel(t, face, level, copy);
    if (t.decoded && !(t.lock_flags & GPU_LOCK_READONLY)) {
      // The copy changes owner: it replaces the blocks kept earlier for this level, and Destroy
      // frees it in the end.
      delete[] t.kept[face * 16 + level];
      t.kept[face * 16 + level] = copy;  // what a later lock reads back
    } else {
      delete[] copy;
    }
    return r;
  }
  // A level's bytes in the texture's own format onto the device; a decoded
  // block texture decodes them.
  int32_t UploadLevel(Object& t, uint32_t face, uint32_t level, const uint8_t* bytes) {
    const GLsizei w = static_cast<GLsizei>(LevelExtent(t.width, level));
    const GLsizei h = static_cast<GLsizei>(LevelExtent(t.height, level));
    const GLenum part = Part(t, face);
    BindForWork(t.target, t.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.decoded) {
      uint8_t* rgba = new (std::nothrow) uint8_t[static_cast<size_t>(w) * static_cast<size_t>(h) * 4];
      if (rgba) {
        // Decoding works on the whole level in a temporary RGBA image, which GL copies before it
        // is freed.
        DecodeBlocks(t, level, bytes, rgba);
        glTexSubImage2D(part, static_cast<GLint>(level), 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        delete[] rgba;
      }
    } else if (t.map->compressed) {
      // GL wants the exact byte count of the compressed level, which LevelBytes works out from
      // whole blocks.
      glCompressedTexSubImage2D(part, static_cast<GLint>(level), 0, 0, w, h, t.map->internal,
                                static_cast<GLsizei>(LevelBytes(t, level)), bytes);
    } else if (t.target == GL_TEXTURE_3D) {
      glTexSubImage3D(part, static_cast<GLint>(level), 0, 0, 0, w, h, static_cast<GLsizei>(LevelExtent(t.slices, level)),
                      t.map->format, t.map->type, bytes);
    } else {
      glTexSubImage2D(part, static_cast<GLint>(level), 0, 0, w, h, t.map->format, t.map->type, bytes);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return glGetError() == GL_NO_ERROR ? GPU_OK : GPU_INVALIDCALL;
  }
  // Makes a surface record that stands for one face and level and has no pixels of its own. Each
  // call makes a new one.
  int32_t View(GPU_HANDLE texture, uint32_t face, uint32_t level, GPU_HANDLE* out) {
    if (level >= objects[texture].levels) return GPU_INVALIDCALL;
    const GPU_HANDLE s = Slot(kSurface);
    if (!s) return GPU_OUTOFVIDEOMEMORY;
    Object& t = objects[texture];
    Object& v = objects[s];
    v.view = 1, v.parent = texture, v.view_face = face, v.view_level = level;
    v.width = LevelExtent(t.width, level), v.height = LevelExtent(t.height, level), v.format = t.format;
    // Without a map, as on a target cube, the level cannot be locked. The name is the texture's,
    // so Destroy must not delete it with the view.
    v.map = t.map, v.lockable = t.map != nullptr, v.pool = t.pool, v.name = t.name;
    // The view keeps its texture alive; Destroy gives this reference back.
    ++t.refs;
    *out = s;
    return GPU_OK;
  }
  // A view's framebuffer is made when it is first drawn or blitted; a level
  // GL cannot draw into has none.
  int Framebuffer(Object& s) {
    if (s.framebuffer) return 1;
    // Plain surfaces and depth surfaces have no framebuffer and cannot get one, so callers refuse
    // them on this answer.
    if (!s.view) return 0;
    const Object& t = objects[s.parent];
    glGenFramebuffers(1, &s.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, Part(t, s.view_face), t.name,
                           static_cast<GLint>(s.view_level));
    const int complete = glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
      // The name is reset to 0, so that a later call tries again and does not take the incomplete
      // framebuffer for a ready one.
      glDeleteFramebuffers(1, &s.framebuffer);
      s.framebuffer = 0;
    }
    BindTarget();
    return complete;
  }
  // Three ways to the pixels: a plain surface shows its memory directly, a view locks its
  // texture's level, and a lockable target is read into a copy. A surface has one level, so level
  // must be 0.
  int32_t LockSurface(Object& o, uint32_t level, void** data, uint32_t* pitch, uint32_t flags) {
    if (level || o.surface_locked) return GPU_INVALIDCALL;
    if (o.memory) {
      *data = o.memory;
      *pitch = LevelPitch(o, 0);
    } else if (o.view) {
      if (!o.lockable) return GPU_INVALIDCALL;
      const int32_t r = LockLevel(objects[o.parent], o.view_face, o.view_level, data, pitch, flags);
      if (r != GPU_OK) return r;
    } else {
      // A lockable target: its pixels read into a copy that goes back at unlock.
      if (!o.lockable || o.depth || o.samples || !IsBgra(o.format)) return GPU_INVALIDCALL;
      o.lock_copy = new (std::nothrow) uint8_t[size_t{o.width} * o.height * 4];
      if (!o.lock_copy) return GPU_OUTOFVIDEOMEMORY;
      glBindFramebuffer(GL_READ_FRAMEBUFFER, o.framebuffer);
      glReadPixels(0, 0, static_cast<GLsizei>(o.width), static_cast<GLsizei>(o.height), GL_BGRA,
                   GL_UNSIGNED_INT_8_8_8_8_REV, o.lock_copy);
      BindTarget();
      o.lock_flags = flags;
      *data = o.lock_copy;
      *pitch = o.width * 4;
    }
    // Set when the pixels are ready, so a lock that failed leaves the surface unlocked.
    o.surface_locked = 1;
    return GPU_OK;
  }
  int32_t UnlockSurface(Object& o, uint32_t level) {
    if (level || !o.surface_locked) return GPU_INVALIDCALL;
    o.surface_locked = 0;
    // A plain surface's memory was written directly, so there is nothing to send.
    if (o.memory) return GPU_OK;
    if (o.view) return UnlockLevel(objects[o.parent], o.view_face, o.view_level);
    uint8_t* copy = o.lock_copy;
    o.lock_copy = nullptr;
    // A read-only lock leaves the target alone; the copy is freed in both cases.
    const int32_t r = (o.lock_flags & GPU_LOCK_READONLY) ? GPU_OK : WriteSurface(o, copy);
    delete[] copy;
    return r;
  }
  // A whole surface's pixels, in its own format, onto the device.
  int32_t WriteSurface(Object& s, const uint8_t* bytes) {
    if (s.view) {
      Object& t = objects[s.parent];
      return t.map ? UploadLevel(t, s.view_face, s.view_level, bytes) : GPU_INVALIDCALL;
    }
    // What remains is a colour target stored as a texture. The 32-bit test is there because the
    // bytes are handed to GL as BGRA without conversion.
    if (s.memory || s.depth || s.samples || !IsBgra(s.format) || !s.name) return GPU_INVALIDCALL;
    BindForWork(GL_TEXTURE_2D, s.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(s.width), static_cast<GLsizei>(s.height), GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, bytes);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return Done();
  }
  int32_t MakeBuffer(uint32_t kind, uint32_t bytes, uint32_t format, GPU_HANDLE* out) {
    if (!out || !bytes) return GPU_INVALIDCALL;
    GPU_HANDLE b = Slot(kind);
    if (!b) return GPU_OUTOFVIDEOMEMORY;
    Object& o = objects[b];
    o.bytes = bytes;
    o.format = format;
    glGenBuffers(1, &o.name);
    // Index buffers are filled through GL_ARRAY_BUFFER too: the element binding belongs to the
    // vertex array object, and this leaves it alone. GL does not tie a buffer to the target it was
    // first bound to.
    glBindBuffer(GL_ARRAY_BUFFER, o.name);
    // Sets the size alone; the contents are undefined until a Lock writes them.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
    *out = b;
    return GPU_OK;
  }
  int32_t MakeShader(uint32_t kind, GLenum stage, const char* code, GPU_HANDLE* out) {
    if (!code || !*code || !out) return GPU_INVALIDCALL;
    GLuint shader = glCreateShader(stage);
    // GL joins the two strings into one source. GLSL accepts #version just at the very start, so
    // the pixel shader's code must not bring a line of its own.
    const char* texts[2] = {stage == GL_VERTEX_SHADER ? kPrologue : "#version 330 core\n", code};
    glShaderSource(shader, 2, texts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[256] = "";
      glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
      // The compiler's log becomes the error text, cut to what fits.
      KeepError(log);
      glDeleteShader(shader);
      return GPU_INVALIDCALL;
    }
    // The slot is taken after the compile has succeeded, so a faulty shader uses up none.
    GPU_HANDLE h = Slot(kind);
    if (!h) {
      glDeleteShader(shader);
      return GPU_OUTOFVIDEOMEMORY;
    }
    objects[h].name = shader;
    *out = h;
    return GPU_OK;
  }
  // GL links a vertex and a pixel shader together: one program for each
  // pair set together, kept until either shader goes.
  int Link() {
    PROGRAM* free_slot = nullptr;
    for (PROGRAM& p : programs) {
      // Pairs are compared by handle, which is why DropPrograms must remove a shader's programs
      // before its slot can be given to another.
      if (p.name && p.vertex == vertex_shader && p.pixel == pixel_shader) {
        program = p.name;
        glUseProgram(program);
        return 1;
      }
      if (!p.name && !free_slot) free_slot = &p;
    }
    if (!free_slot) {  // full: the oldest pair makes room
      free_slot = &programs[next_program];
      next_program = (next_program + 1) % kMaxPrograms;
      glDeleteProgram(free_slot->name);
      *free_slot = PROGRAM{};
    }
    GLuint made = glCreateProgram();
    glAttachShader(made, objects[vertex_shader].name);
    glAttachShader(made, objects[pixel_shader].name);
    // An attribute location takes effect at the next link, so it is bound before glLinkProgram.
    glBindAttribLocation(made, 0, "kz_position");
    glLinkProgram(made);
    GLint ok = 0;
    glGetProgramiv(made, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[256] = "";
      glGetProgramInfoLog(made, sizeof(log), nullptr, log);
      KeepError(log);
      glDeleteProgram(made);
      program = 0;
      return 0;
    }
    glUseProgram(made);
    // Sampler uniforms take their units by name once.
    char name[24];
    // Sampler n reads texture unit n, the numbering that Unit produces. The setting is stored in
    // the program, so it need not be repeated at each draw; names the program does not use answer
    // -1 and are passed over.
    for (uint32_t u = 0; u < kSamplerUnits; ++u) {
      std::snprintf(name, sizeof(name), "kz_sampler%u", u);
      const GLint at = glGetUniformLocation(made, name);
      if (at >= 0) glUniform1i(at, static_cast<GLint>(u));
    }
    *free_slot = PROGRAM{vertex_shader, pixel_shader, made};
    program = made;
    return 1;
  }
  void DropPrograms(GPU_HANDLE shader) {
    for (PROGRAM& p : programs)
      if (p.name && (p.vertex == shader || p.pixel == shader)) {
        // The current program is forgotten as well, so its deleted name is not taken up again.
        if (program == p.name) program = 0;
        glDeleteProgram(p.name);
        p = PROGRAM{};
      }
  }
  // Lets go of everything a record holds on the GL side and on the heap, frees the slot and then
  // gives up its references on other objects. Release calls it at 0, and so do the destructor and
  // failed constructions.
  void Destroy(GPU_HANDLE h) {
    Object& o = objects[h];
    // A target that goes away gives its place to the back buffer, or to none when it is the back
    // buffer itself.
    if (target == h) target = back_buffer != h ? back_buffer : 0;
    if (depth_bound == h) depth_bound = 0;
    switch (o.kind) {
      case kSurface: {
        const int plain = o.memory != nullptr;
        delete[] o.memory;
        delete[] o.lock_copy;
        if (o.framebuffer) glDeleteFramebuffers(1, &o.framebuffer);
        if (o.view || plain) break;  // a view's pixels are its texture's
        // The name is a renderbuffer for depth and multisampled surfaces and a texture otherwise,
        // matching the choice in MakeSurface.
        if (o.depth || o.samples)
          glDeleteRenderbuffers(1, &o.name);
        else
          glDeleteTextures(1, &o.name);  // a render-target texture's pixels are its surface's
        break;
      }
      case kTexture:
        if (!o.level0) glDeleteTextures(1, &o.name);
        delete[] o.lock_copy;
        for (uint8_t* k : o.kept) delete[] k;
        break;
      case kVertexBuffer:
      case kIndexBuffer:
        glDeleteBuffers(1, &o.name);
        delete[] o.shadow;
        break;
      case kVertexShader:
      case kPixelShader:
        DropPrograms(h);
        glDeleteShader(o.name);
        break;
      case kQuery:
        if (o.fence) glDeleteSync(o.fence);
        break;
      case kDeclaration:
        delete[] o.elements;
        if (declaration == h) declaration = 0;
        break;
      default:
        break;
    }
    // Copied out before the record is cleared. The slot is free by the time the releases run, and
    // these may call Destroy in turn.
    const GPU_HANDLE level0 = o.level0, parent = o.view ? o.parent : 0;
    o = Object{};
    if (level0) Release(level0);
    if (parent) Release(parent);
  }
  // Makes the chosen target current and attaches the bound depth surface, which must be redone for
  // each target because GL stores attachments in the framebuffer. Without a depth surface, name 0
  // detaches what was there. Code that binds other framebuffers calls this to return to the
  // target.
  void BindTarget() {
    Object* t = Find(target, kSurface);
    if (!t) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    Object* d = Find(depth_bound, kSurface);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, d ? d->name : 0);
    glViewport(0, 0, static_cast<GLsizei>(t->width), static_cast<GLsizei>(t->height));
    viewport_width = viewport_height = 0;  // a new target is its own viewport
  }
  void MakeSwapChain() {
    // A size of 0 in the parameters becomes 1, since GL storage cannot be empty.
    const uint32_t w = parameters.back_buffer_width ? parameters.back_buffer_width : 1;
    const uint32_t h = parameters.back_buffer_height ? parameters.back_buffer_height : 1;
    back_buffer = MakeSurface(w, h, parameters.back_buffer_format, 0);
    depth_surface = parameters.enable_auto_depth_stencil ? MakeSurface(w, h, parameters.auto_depth_stencil_format, 1) : 0;
    target = back_buffer;
    depth_bound = depth_surface;
    BindTarget();
  }
  void ApplyInterval() {
    // Without a window nothing is swapped, so there is no interval to set.
    if (!context.window) return;
    const uint32_t i = parameters.presentation_interval;
    const int n = i == GPU_PRESENT_INTERVAL_IMMEDIATE ? 0 : i == GPU_PRESENT_INTERVAL_TWO ? 2
                  : i == GPU_PRESENT_INTERVAL_THREE ? 3 : i == GPU_PRESENT_INTERVAL_FOUR ? 4 : 1;
    // A driver that swaps only every refresh still syncs.
    if (SDL_GL_SetSwapInterval(n) != 0 && n > 1) SDL_GL_SetSwapInterval(1);
  }

  static uint32_t VertexCount(uint32_t type, uint32_t count) {
    // Vertices are a fixed part plus a part for each primitive: ten triangles as a list (type 4)
    // need 0 + 3 x 10 = 30, as a strip (type 5) 2 + 10 = 12.
    static constexpr uint32_t kRule[7][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {0, 3}, {2, 1}, {2, 1}};
    return type >= 1 && type <= 6 && count ? kRule[type][0] + kRule[type][1] * count : 0;
  }
  static GLenum Mode(uint32_t type) {
    // Indexed by the primitive type from 1 to 6; entry 0 is a filler that out-of-range types also
    // get.
    static constexpr GLenum kModes[7] = {GL_POINTS, GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES,
                                         GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    return kModes[type <= 6 ? type : 0];
  }
  // Pixel samplers 0-15 are units 0-15; the displacement map and the four
  // vertex samplers 256-260 are units 16-20.
  static int32_t Unit(uint32_t sampler) {
    if (sampler < 16) return static_cast<int32_t>(sampler);
    // The vertex samplers follow the displacement map's number directly, so one subtraction covers
    // all five: 256 is taken down to 0 and becomes unit 16 when GPU_DMAPSAMPLER itself is given.
    if (sampler >= GPU_DMAPSAMPLER && sampler <= GPU_VERTEXTEXTURESAMPLER0 + 3)
      return static_cast<int32_t>(sampler - GPU_DMAPSAMPLER + 16);
    return -1;
  }
  static uint32_t MaxAnisotropy() {
    if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) return 1;
    GLfloat most = 1.0f;
    // Asked for just when the extension is there, as the query is an error without it; 1 means no
    // anisotropic filtering.
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    return most >= 1.0f ? static_cast<uint32_t>(most) : 1u;
  }
  // Copies registers into a bank. The memory is addressed in bytes, so one function serves
  // four-value and single-value registers.
  template <typename T>
  int32_t Bank(T* bank, uint32_t registers, uint32_t bytes, uint32_t start, const void* data, uint32_t count) {
    // Compared by subtraction, as start plus count could wrap: with 256 registers and start 250, a
    // count of 6 passes and 10 is refused.
    if (!data || start > registers || count > registers - start) return GPU_INVALIDCALL;
    std::memcpy(reinterpret_cast<uint8_t*>(bank) + size_t{start} * bytes, data, size_t{count} * bytes);
    return GPU_OK;
  }
  int32_t Done() { return glGetError() == GL_NO_ERROR ? GPU_OK : GPU_INVALIDCALL; }

  // Render states by table: each GL-side state from the Direct3D values it
  // is made of. CLIPPING and the fixed-function states are kept only.
  static GLenum Compare(uint32_t v) {
    // Indexed by the Direct3D comparison value; entry 0 and values past 8 let everything pass.
    static constexpr GLenum k[9] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL,
                                    GL_GEQUAL, GL_ALWAYS};
    return k[v <= 8 ? v : 0];
  }
  static GLenum Blend(uint32_t v) {
    static constexpr GLenum k[16] = {GL_ONE, GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                     GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR,
                                     GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE, GL_SRC_ALPHA,
                                     GL_ONE_MINUS_SRC_ALPHA, GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR};
    // Values past the table count as GL_ONE, entry 2, and so does 0.
    return k[v < 16 ? v : 2];
  }
  static GLenum Equation(uint32_t v) {
    static constexpr GLenum k[6] = {GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    return k[v < 6 ? v : 1];
  }
  static GLenum StencilOp(uint32_t v) {
    static constexpr GLenum k[9] = {GL_KEEP, GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP,
                                    GL_DECR_WRAP};
    return k[v < 9 ? v : 1];
  }
  static void Enable(GLenum cap, uint32_t on) { on ? glEnable(cap) : glDisable(cap); }
  // Each GL state from the Direct3D render states it is made of.
  static void DepthEnable(const uint32_t* r) { Enable(GL_DEPTH_TEST, r[GPU_RS_ZENABLE]); }
  static void FillMode(const uint32_t* r) {
    const uint32_t v = r[GPU_RS_FILLMODE];
    // Value 1 draws points, 2 lines, and whatever else comes fills the faces.
    glPolygonMode(GL_FRONT_AND_BACK, v == 1 ? GL_POINT : v == 2 ? GL_LINE : GL_FILL);
  }
  static void DepthWrite(const uint32_t* r) { glDepthMask(r[GPU_RS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE); }
  static void DepthFunc(const uint32_t* r) { glDepthFunc(Compare(r[GPU_RS_ZFUNC])); }
  // Front faces already carry the prologue's y flip (glFrontFace): the
  // modes stand as they are.
  static void Cull(const uint32_t* r) {
    const uint32_t v = r[GPU_RS_CULLMODE];
    // Culling is off for values other than 2 and 3; the face set below then has no effect.
    Enable(GL_CULL_FACE, v == 2 || v == 3);
    glCullFace(v == 2 ? GL_FRONT : GL_BACK);
  }
  static void BlendEnable(const uint32_t* r) { Enable(GL_BLEND, r[GPU_RS_ALPHABLENDENABLE]); }
  static void BlendEquation(const uint32_t* r) {
    // While the separate flag is off, alpha follows the colour settings, and the stored alpha
    // states wait until it is turned on.
    const int separate = r[GPU_RS_SEPARATEALPHABLENDENABLE] != 0;
    glBlendEquationSeparate(Equation(r[GPU_RS_BLENDOP]), Equation(separate ? r[GPU_RS_BLENDOPALPHA] : r[GPU_RS_BLENDOP]));
  }
  static void BlendFunc(const uint32_t* r) {
    const int separate = r[GPU_RS_SEPARATEALPHABLENDENABLE] != 0;
    glBlendFuncSeparate(Blend(r[GPU_RS_SRCBLEND]), Blend(r[GPU_RS_DESTBLEND]),
                        Blend(separate ? r[GPU_RS_SRCBLENDALPHA] : r[GPU_RS_SRCBLEND]),
                        Blend(separate ? r[GPU_RS_DESTBLENDALPHA] : r[GPU_RS_DESTBLEND]));
    // The separate flag decides the equation too, so a change to it must refresh both calls.
    BlendEquation(r);
  }
  static void BlendFactor(const uint32_t* r) {
    // Packed ARGB, split into GL's four floats as in Clear.
    const uint32_t c = r[193];
    glBlendColor(static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f);
  }
  static void ColourMask(const uint32_t* r) {
    const uint32_t m = r[GPU_RS_COLORWRITEENABLE];
    // Bits 1, 2, 4 and 8 allow writing red, green, blue and alpha, so 7 keeps the target's alpha
    // as it is.
    glColorMask(m & 1 ? GL_TRUE : GL_FALSE, m & 2 ? GL_TRUE : GL_FALSE, m & 4 ? GL_TRUE : GL_FALSE,
                m & 8 ? GL_TRUE : GL_FALSE);
  }
  static void SrgbWrite(const uint32_t* r) { Enable(GL_FRAMEBUFFER_SRGB, r[GPU_RS_SRGBWRITEENABLE]); }
  static void Scissor(const uint32_t* r) { Enable(GL_SCISSOR_TEST, r[GPU_RS_SCISSORTESTENABLE]); }
  static void Stencil(const uint32_t* r) { Enable(GL_STENCIL_TEST, r[GPU_RS_STENCILENABLE]); }
  static void StencilOps(const uint32_t* r) { glStencilOp(StencilOp(r[53]), StencilOp(r[54]), StencilOp(r[55])); }
  // GL takes comparison, reference and mask in one call, so a change to one of them sends all
  // three again from the stored states.
  static void StencilFunc(const uint32_t* r) { glStencilFunc(Compare(r[56]), static_cast<GLint>(r[57]), r[58]); }
  static void StencilWrite(const uint32_t* r) { glStencilMask(r[59]); }
  static void DepthBias(const uint32_t* r) {
    float slope, bias;
    // Render states are 32-bit words, and these two carry the bits of a float, so they are copied
    // and not converted as numbers.
    std::memcpy(&slope, &r[175], 4);
    std::memcpy(&bias, &r[195], 4);
    Enable(GL_POLYGON_OFFSET_FILL, slope != 0.0f || bias != 0.0f);
    // GL multiplies the offset by the smallest depth step, about 1 / 2^24, so a Direct3D bias of
    // 0.00001 becomes some 168 units.
    glPolygonOffset(slope, bias * 16777216.0f);  // depth units of a 24-bit buffer
  }
  // Pairs a render state with the function that rebuilds its GL state. Several states may name the
  // same function, which takes the whole array for that reason.
  struct STATE_RULE {
    uint32_t state;
    void (*apply)(const uint32_t* states);
  };
  // CLIPPING and the fixed-function states have no rule: they are kept.
  static constexpr STATE_RULE kStateRules[] = {
      {GPU_RS_ZENABLE, &DepthEnable},       {GPU_RS_FILLMODE, &FillMode},
      {GPU_RS_ZWRITEENABLE, &DepthWrite},   {GPU_RS_ZFUNC, &DepthFunc},
      {GPU_RS_CULLMODE, &Cull},             {GPU_RS_ALPHABLENDENABLE, &BlendEnable},
      {GPU_RS_SRCBLEND, &BlendFunc},        {GPU_RS_DESTBLEND, &BlendFunc},
      {GPU_RS_SEPARATEALPHABLENDENABLE, &BlendFunc}, {GPU_RS_SRCBLENDALPHA, &BlendFunc},
      {GPU_RS_DESTBLENDALPHA, &BlendFunc},  {GPU_RS_BLENDOP, &BlendEquation},
      {GPU_RS_BLENDOPALPHA, &BlendEquation}, {193, &BlendFactor},
      {GPU_RS_COLORWRITEENABLE, &ColourMask}, {GPU_RS_SRGBWRITEENABLE, &SrgbWrite},
      {GPU_RS_SCISSORTESTENABLE, &Scissor}, {GPU_RS_STENCILENABLE, &Stencil},
      {53, &StencilOps},                    {54, &StencilOps},
      {55, &StencilOps},                    {56, &StencilFunc},
      {57, &StencilFunc},                   {58, &StencilFunc},
      {59, &StencilWrite},                  {175, &DepthBias},
      {195, &DepthBias},
  };
  void ApplyRenderState(uint32_t state) {
    // A state without a rule falls through the loop: its value is stored and GL is left alone.
    for (const STATE_RULE& rule : kStateRules)
      if (rule.state == state) return rule.apply(render_states);
  }
  static GLint Address(uint32_t v) {
    switch (v) {
      case 2: return GL_MIRRORED_REPEAT;
      case 3: return GL_CLAMP_TO_EDGE;
      case 4: return GL_CLAMP_TO_BORDER;
      // Value 5 shares GL_MIRRORED_REPEAT with value 2; value 1 and unknown ones repeat.
      case 5: return GL_MIRRORED_REPEAT;
      default: return GL_REPEAT;
    }
  }
  void ApplySamplerState(uint32_t unit, uint32_t type) {
    const uint32_t* v = sampler_states[unit];
    const GLuint s = samplers[unit];
    // Binding here is enough: the sampler object stays on its unit and applies to whatever texture
    // is bound there.
    glBindSampler(unit, s);
    switch (type) {
      case GPU_SAMP_ADDRESSU: glSamplerParameteri(s, GL_TEXTURE_WRAP_S, Address(v[type])); break;
      case GPU_SAMP_ADDRESSV: glSamplerParameteri(s, GL_TEXTURE_WRAP_T, Address(v[type])); break;
      case GPU_SAMP_ADDRESSW: glSamplerParameteri(s, GL_TEXTURE_WRAP_R, Address(v[type])); break;
      case GPU_SAMP_BORDERCOLOR: {
        const uint32_t c = v[type];
        const GLfloat colour[4] = {static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                                   static_cast<float>((c >> 8) & 0xFF) / 255.0f, static_cast<float>(c & 0xFF) / 255.0f,
                                   static_cast<float>(c >> 24) / 255.0f};
        glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, colour);
        break;
      }
      case GPU_SAMP_MAGFILTER:
        // Linear is value 2, and higher filters count as linear as well.
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, v[type] >= 2 ? GL_LINEAR : GL_NEAREST);
        break;
      case GPU_SAMP_MINFILTER: case GPU_SAMP_MIPFILTER: {
        // GL has one setting for the minification and mipmap filters, so a change to either
        // rebuilds it from both. A linear filter gives GL_LINEAR with mip 0,
        // GL_LINEAR_MIPMAP_NEAREST with 1 and GL_LINEAR_MIPMAP_LINEAR with 2.
        const int linear = v[GPU_SAMP_MINFILTER] >= 2;
        const uint32_t mip = v[GPU_SAMP_MIPFILTER];
        const GLint f = mip == 0 ? (linear ? GL_LINEAR : GL_NEAREST)
                        : mip == 1 ? (linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                                   : (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR);
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, f);
        break;
      }
      case GPU_SAMP_MIPMAPLODBIAS: {
        float bias;
        // The state word holds the bits of a float, as with the depth bias.
        std::memcpy(&bias, &v[type], 4);
        glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, bias);
        break;
      }
      case GPU_SAMP_MAXMIPLEVEL:  // the most detailed level sampled
        // Level 0 is the largest, so a least level of 2 keeps levels 0 and 1 from being sampled.
        glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, static_cast<float>(v[type]));
        break;
      case GPU_SAMP_MAXANISOTROPY:
        if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
          glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(v[type] ? v[type] : 1));
        break;
      case GPU_SAMP_SRGBTEXTURE:
        if (epoxy_has_gl_extension("GL_EXT_texture_sRGB_decode"))
          glSamplerParameteri(s, GL_TEXTURE_SRGB_DECODE_EXT, v[type] ? GL_DECODE_EXT : GL_SKIP_DECODE_EXT);
        break;
      default:
        break;
    }
    // Reading the error also clears it, which keeps it from being taken for a failure of the next
    // draw or upload.
    glGetError();  // a parameter the driver lacks changes nothing
  }

  // The program and every bank before a draw.
  int Prepare() {
    // A draw needs both shaders. Link also makes the program current, which the uniform calls
    // below depend on.
    if (!vertex_shader || !pixel_shader || !Link()) return 0;
    Object* t = Find(target, kSurface);
    // A viewport size of 0 means that none has been set since the target was bound, so the
    // target's own size counts; without a target both stay 0 and no offset is made.
    const float w = viewport_width ? static_cast<float>(viewport_width) : t ? static_cast<float>(t->width) : 0.0f;
    const float h = viewport_height ? static_cast<float>(viewport_height) : t ? static_cast<float>(t->height) : 0.0f;
    // Clip space is 2 wide, so a pixel is 2 / w and half a pixel 1 / w: at 1280 x 720 that is
    // about 0.00078 and -0.00139. The sign on y belongs to the prologue's y flip.
    glUniform2f(glGetUniformLocation(program, "kz_half_pixel"), w ? 1.0f / w : 0.0f, h ? -1.0f / h : 0.0f);
    glUniform2f(glGetUniformLocation(program, "kz_stereo"), vertex_constants[255][0], vertex_constants[255][1]);
    const GLint vs = glGetUniformLocation(program, "kz_vs_constants");
    // Whole banks are sent at each draw, since uniforms belong to a program and the last one used
    // may have been another. A location of -1 means that the shader does not use the bank.
    if (vs >= 0) glUniform4fv(vs, 256, vertex_constants[0]);
    const GLint ps = glGetUniformLocation(program, "kz_ps_constants");
    if (ps >= 0) glUniform4fv(ps, 256, pixel_constants[0]);
    const GLint vi = glGetUniformLocation(program, "kz_vs_ints");
    if (vi >= 0) glUniform4iv(vi, 16, vertex_ints[0]);
    const GLint pi = glGetUniformLocation(program, "kz_ps_ints");
    if (pi >= 0) glUniform4iv(pi, 16, pixel_ints[0]);
    const GLint vb = glGetUniformLocation(program, "kz_vs_bools");
    if (vb >= 0) glUniform1iv(vb, 128, vertex_bools);
    const GLint pb = glGetUniformLocation(program, "kz_ps_bools");
    if (pb >= 0) glUniform1iv(pb, 128, pixel_bools);
    // Clears what the last draw enabled, as an array left on would make GL read from a buffer that
    // this draw has not set.
    for (GLuint u = 0; u < 16; ++u) glDisableVertexAttribArray(u);
    return 1;
  }
  // Attribute locations by usage: POSITION 0, BLENDWEIGHT 1, BLENDINDICES
  // 2, NORMAL 3, COLOR1 4, TANGENT 5, BINORMAL 6, COLOR0 7, TEXCOORD0-7
  // 8-15; others are not read.
  static int32_t Location(const GPU_VERTEX_ELEMENT& e) {
    // Answers -1 for a usage or index without a location, and the callers skip such elements.
    // TEXCOORD3, usage 5 with index 3, lands at 8 + 3 = 11.
    switch (e.usage) {
      case 0: return e.usage_index == 0 ? 0 : -1;
      case 1: return e.usage_index == 0 ? 1 : -1;
      case 2: return e.usage_index == 0 ? 2 : -1;
      case 3: return e.usage_index == 0 ? 3 : -1;
      case 5: return e.usage_index < 8 ? 8 + e.usage_index : -1;
      case 6: return e.usage_index == 0 ? 5 : -1;
      case 7: return e.usage_index == 0 ? 6 : -1;
      case 10: return e.usage_index == 0 ? 7 : e.usage_index == 1 ? 4 : -1;
      default: return -1;
    }
  }
  // One element's attribute from the bound buffer at `base` bytes.
  static void Attribute(GLuint at, const GPU_VERTEX_ELEMENT& e, GLsizei stride, uintptr_t base) {
    struct FORM {
      GLint size;
      GLenum type;
      GLboolean normalised;
    };
    // Indexed by the declaration's element type. Type 4 has GL_BGRA as its size, which makes GL
    // swap a packed ARGB colour into RGBA order. Normalised rows scale to 0 to 1 or -1 to 1, while
    // the others arrive as plain numbers: a byte of 200 reads as 200.0.
    static constexpr FORM kForms[17] = {
        {1, GL_FLOAT, GL_FALSE},          {2, GL_FLOAT, GL_FALSE},          {3, GL_FLOAT, GL_FALSE},
        {4, GL_FLOAT, GL_FALSE},          {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE}, {4, GL_UNSIGNED_BYTE, GL_FALSE},
        {2, GL_SHORT, GL_FALSE},          {4, GL_SHORT, GL_FALSE},          {4, GL_UNSIGNED_BYTE, GL_TRUE},
        {2, GL_SHORT, GL_TRUE},           {4, GL_SHORT, GL_TRUE},           {2, GL_UNSIGNED_SHORT, GL_TRUE},
        {4, GL_UNSIGNED_SHORT, GL_TRUE},  {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE},
        {4, GL_INT_2_10_10_10_REV, GL_TRUE}, {2, GL_HALF_FLOAT, GL_FALSE}, {4, GL_HALF_FLOAT, GL_FALSE}};
    if (e.type >= 17) return;
    const FORM& f = kForms[e.type];
    glEnableVertexAttribArray(at);
    // With a buffer bound the last argument is an offset in it: the stream's start plus the
    // element's place in the vertex. GL notes the buffer bound at this moment, so it must be bound
    // beforehand.
    glVertexAttribPointer(at, f.size, f.type, f.normalised, stride, reinterpret_cast<const void*>(base + e.offset));
  }
  // The declaration's elements of stream 0 over the uploaded user vertices,
  // or without a declaration the FVF position.
  void BindUserVertices(uint32_t stride) {
    Object* d = Find(declaration, kDeclaration);
    if (!d) {
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, fvf == 4 ? 4 : 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), nullptr);
      // The divisor stays in the shared vertex array object, so one left by an instanced draw is
      // set back to 0.
      glVertexAttribDivisor(0, 0);
      return;
    }
    for (const GPU_VERTEX_ELEMENT* e = d->elements; e->stream != 0xFF; ++e) {
      const int32_t at = Location(*e);
      // User vertices are a single block, so elements of other streams have no data here and are
      // passed over.
      if (at < 0 || e->stream != 0) continue;
      Attribute(static_cast<GLuint>(at), *e, static_cast<GLsizei>(stride), 0);
      glVertexAttribDivisor(static_cast<GLuint>(at), 0);
    }
  }
  // Every element from its stream's buffer; instance data (divider bit
  // 31) steps once an instance.
  int BindStreams(uint32_t) {
    Object* d = Find(declaration, kDeclaration);
    if (!d) return 0;
    for (const GPU_VERTEX_ELEMENT* e = d->elements; e->stream != 0xFF; ++e) {
      const int32_t at = Location(*e);
      if (at < 0 || e->stream >= 16) continue;
      const STREAM& s = streams[e->stream];
      Object* b = Find(s.buffer, kVertexBuffer);
      // An element whose stream has no buffer is skipped; its array stays off and the shader reads
      // GL's constant attribute value.
      if (!b) continue;
      glBindBuffer(GL_ARRAY_BUFFER, b->name);
      Attribute(static_cast<GLuint>(at), *e, static_cast<GLsizei>(s.stride), s.offset);
      // The low 30 bits give how many instances share an element: 0x80000001 moves on with each
      // one. Without bit 31 the divisor is 0 and the data steps by vertex.
      glVertexAttribDivisor(static_cast<GLuint>(at), (s.divider & 0x80000000u) ? (s.divider & 0x3FFFFFFFu) : 0);
    }
    return 1;
  }
  GLsizei Instances() const {
    // Bit 30 of stream 0's divider marks indexed instancing and the low 30 bits hold the count:
    // 0x40000005 draws five instances. Without the bit a draw happens once.
    const uint32_t d = streams[0].divider;
    return (d & 0x40000000u) ? static_cast<GLsizei>(d & 0x3FFFFFFFu) : 1;
  }

  // A stream as last set; the buffer is a handle looked up at each draw and no reference is held
  // on it.
  struct STREAM {
    GPU_HANDLE buffer;
    uint32_t offset, stride, divider;
  };
  // The 16 pixel samplers, the displacement map and the four vertex samplers, numbered as Unit
  // gives them.
  static constexpr uint32_t kSamplerUnits = 21;
  // The unit the device's own texture work (making, filling, reading)
  // binds on: past every sampler's, so a draw's bound textures stay as the
  // stages set them (3.3 core gives at least 48 units).
  static constexpr uint32_t kWorkUnit = kSamplerUnits;
  uint32_t render_states[256] = {};
  uint32_t sampler_states[kSamplerUnits][14] = {};
  GLuint samplers[kSamplerUnits] = {};
  // Register 255 is also read by Prepare as the stereo offset.
  float vertex_constants[256][4] = {};
  float pixel_constants[256][4] = {};
  int32_t vertex_ints[16][4] = {};
  int32_t pixel_ints[16][4] = {};
  int32_t vertex_bools[128] = {};
  int32_t pixel_bools[128] = {};
  STREAM streams[16] = {};
  GPU_HANDLE indices = 0, declaration = 0;
  GLuint index_stream = 0;
  uint32_t texture_palette = 0;
  // 0 means that the target's own size applies; BindTarget sets this state.
  uint32_t viewport_width = 0, viewport_height = 0;

  CONTEXT context;
  GPU_PRESENT_PARAMETERS parameters;
  Object* objects = nullptr;
  // The slot given out last, where the next search begins.
  uint32_t next_slot = 0;
  uint32_t device_refs = 1;
  GLuint vertex_array = 0, stream = 0, program = 0;
  // A linked pair of shaders; a name of 0 marks a free entry.
  struct PROGRAM {
    GPU_HANDLE vertex = 0, pixel = 0;
    GLuint name = 0;
  };
  static constexpr uint32_t kMaxPrograms = 64;
  PROGRAM programs[kMaxPrograms];
  // The entry to replace next once the table is full. It goes round in order, whatever the
  // entries' recent use.
  uint32_t next_program = 0;
  // back_buffer and depth_surface are the swap chain's and hold the device's references; target
  // and depth_bound are what draws go to now and hold none.
  GPU_HANDLE back_buffer = 0, depth_surface = 0, target = 0, depth_bound = 0;
  GPU_HANDLE vertex_shader = 0, pixel_shader = 0;
  uint32_t fvf = GPU_FVF_XYZ;
  // The range and flags of the latest buffer lock, one set for the whole device.
  uint32_t lock_offset = 0, lock_bytes = 0, buffer_lock_flags = 0;
};

const GPU_DISPLAY_MODE kFallbackModes[] = {
    {1024, 768, 60, GPU_FMT_X8R8G8B8}, {1280, 720, 60, GPU_FMT_X8R8G8B8}, {1920, 1080, 60, GPU_FMT_X8R8G8B8}};

// Adapters are the desktop's displays; without video, one with three modes.
class Direct3D final : public GPU_DIRECT3D {
 public:
  explicit Direct3D(int32_t window) : use_window(window) {}
  uint32_t AddRefObject() override { return ++refs; }
  uint32_t ReleaseObject() override {
    uint32_t left = --refs;
    if (!left) delete this;
    return left;
  }
  uint32_t GetAdapterCount() override {
    const int32_t n = PlatformWindow_GetMonitorCount();
    // At least one adapter is reported, so a machine without video can still create a device on
    // adapter 0.
    return n > 0 ? static_cast<uint32_t>(n) : 1;
  }
  int32_t GetAdapterIdentifier(uint32_t adapter, uint32_t, GPU_ADAPTER_IDENTIFIER* out) override {
    if (adapter >= GetAdapterCount() || !out) return GPU_INVALIDCALL;
    *out = GPU_ADAPTER_IDENTIFIER{};
    std::snprintf(out->description, sizeof(out->description), "OpenGL 3.3 core");
    std::snprintf(out->device_name, sizeof(out->device_name), "display %u", adapter);
    return GPU_OK;
  }
  uint32_t GetAdapterModeCount(uint32_t adapter, uint32_t format) override {
    // Modes exist for one format alone; 0 for the others makes EnumAdapterModes refuse each index.
    if (format != GPU_FMT_X8R8G8B8 || adapter >= GetAdapterCount()) return 0;
    const int32_t n = PlatformWindow_GetModeCount(static_cast<int32_t>(adapter));
    // Three is the length of kFallbackModes, which EnumAdapterModes serves when the window layer
    // has no modes; the two must stay in step.
    return n > 0 ? static_cast<uint32_t>(n) : 3;
  }
  int32_t EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t index, GPU_DISPLAY_MODE* out) override {
    if (!out || index >= GetAdapterModeCount(adapter, format)) return GPU_INVALIDCALL;
    PLATFORM_DISPLAY_MODE m;
    // When the window layer cannot name the mode, the fallback list answers in its place.
    if (PlatformWindow_GetMode(static_cast<int32_t>(adapter), static_cast<int32_t>(index), &m)) {
      *out = GPU_DISPLAY_MODE{static_cast<uint32_t>(m.width), static_cast<uint32_t>(m.height),
                              static_cast<uint32_t>(m.refresh_rate), GPU_FMT_X8R8G8B8};
      return GPU_OK;
    }
    *out = kFallbackModes[index % 3];
    return GPU_OK;
  }
  int32_t GetAdapterDisplayMode(uint32_t adapter, GPU_DISPLAY_MODE* out) override {
    if (!out || adapter >= GetAdapterCount()) return GPU_INVALIDCALL;
    PLATFORM_DISPLAY_MODE m;
    if (PlatformWindow_GetDesktopMode(static_cast<int32_t>(adapter), &m)) {
      *out = GPU_DISPLAY_MODE{static_cast<uint32_t>(m.width), static_cast<uint32_t>(m.height),
                              static_cast<uint32_t>(m.refresh_rate), GPU_FMT_X8R8G8B8};
      return GPU_OK;
    }
    *out = kFallbackModes[1];
    return GPU_OK;
  }
  // The framebuffer objects hold RGBA8 and D24S8 whatever is asked: the
  // 16-bit and 10-bit rows are refused, as are the palette and float
  // depth formats.
  int32_t CheckDeviceType(uint32_t adapter, uint32_t, uint32_t, uint32_t back, int32_t) override {
    return adapter < GetAdapterCount() && (back == GPU_FMT_A8R8G8B8 || back == GPU_FMT_X8R8G8B8) ? GPU_OK
                                                                                                   : GPU_NOTAVAILABLE;
  }
  int32_t CheckDeviceFormat(uint32_t adapter, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t format) override {
    return adapter < GetAdapterCount() && (format == GPU_FMT_D24S8 || format == GPU_FMT_D24X8 || format == GPU_FMT_D16)
               ? GPU_OK
               : GPU_NOTAVAILABLE;
  }
  int32_t CheckDepthStencilMatch(uint32_t adapter, uint32_t, uint32_t, uint32_t, uint32_t) override {
    return adapter < GetAdapterCount() ? GPU_OK : GPU_NOTAVAILABLE;
  }
  int32_t GetDeviceCaps(uint32_t adapter, uint32_t, GPU_CAPS* caps) override {
    if (adapter >= GetAdapterCount() || !caps) return GPU_INVALIDCALL;
    *caps = GPU_CAPS{0xFFFE0300u, 0xFFFF0300u, 256, 8, 16, 0xFFFFF, 64.0f, 0x3FF, 16, 4096, 4096};
    return GPU_OK;
  }
  int32_t CreateDevice(uint32_t adapter, uint32_t, uint32_t, uint32_t, GPU_PRESENT_PARAMETERS* p,
                       GPU_DEVICE** out) override {
    if (!p || !out || adapter >= GetAdapterCount()) return GPU_INVALIDCALL;
    *out = nullptr;
    CONTEXT c;
    SDL_Window* window = use_window ? static_cast<SDL_Window*>(PlatformWindow_GetHandle()) : nullptr;
    // The window's context is tried first, if one is wanted and there is a window. When that fails
    // the device runs without it, and Present then shows nothing.
    if (!(window && MakeWindowContext(&c, window)) && !MakeEgl(&c)) return GPU_NOTAVAILABLE;
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Versions are compared as one number, so 4.1 gives 41 and passes while 3.2 gives 32 and is
    // refused.
    if (major * 10 + minor < 33) {
      KeepError("the context is older than OpenGL 3.3");
      DestroyContext(&c);
      return GPU_NOTAVAILABLE;
    }
    // The device copies the context record and owns it from here on, so the context is destroyed
    // here just when the allocation fails.
    Device* d = new (std::nothrow) Device(c, *p);
    if (!d) {
      DestroyContext(&c);
      return GPU_OUTOFVIDEOMEMORY;
    }
    *out = d;
    return GPU_OK;
  }

 private:
  int32_t use_window;
  uint32_t refs = 1;
};

}  // namespace gl_device_local

GPU_DIRECT3D* PlatformGl_CreateDirect3D(int32_t use_window) {
  // The object starts with one reference, which the caller gives back through ReleaseObject; null
  // means that memory ran out.
  return new (std::nothrow) gl_device_local::Direct3D(use_window);
}

#endif
