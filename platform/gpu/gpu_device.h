// The graphics device in place of the Direct3D 9 object and device: the
// calls the frame cycle, the GPU thread and the device set-up make, with
// Direct3D 9's numbers for formats, results and flags.
//
// Device objects (surfaces, textures, buffers, shaders, queries) are
// reference-counted 32-bit handles; 0 is none. A handle the device does not
// know, or one of the wrong kind, is refused with GPU_INVALIDCALL and
// changes nothing. Two implementations: the headless device
// (render/device/headless_gpu.h), which keeps every object in memory, and
// the OpenGL 3.3 core device (platform/gpu/gl_device.h).
//
// A device is used by one thread at a time (its holder, see the frame
// cycle's ownership word), bound to it between BindThread and
// UnbindThread; creating it and its objects is not locked.
#pragma once
#include <cstdint>

using GPU_HANDLE = uint32_t;

// The kinds of object a device hands out handles to; both devices keep
// their objects by these kinds.
namespace gpu_object {
enum Kind : uint32_t {
  kNone = 0,
  kSurface,
  kTexture,
  kVertexBuffer,
  kIndexBuffer,
  kVertexShader,
  kPixelShader,
  kQuery,
  kDeclaration
};
}  // namespace gpu_object

// Results.
constexpr int32_t GPU_OK = 0;
constexpr int32_t GPU_S_FALSE = 1;
constexpr int32_t GPU_DEVICELOST = static_cast<int32_t>(0x88760868);
constexpr int32_t GPU_DEVICENOTRESET = static_cast<int32_t>(0x88760869);
constexpr int32_t GPU_NOTAVAILABLE = static_cast<int32_t>(0x8876086A);
constexpr int32_t GPU_INVALIDCALL = static_cast<int32_t>(0x8876086C);
constexpr int32_t GPU_OUTOFVIDEOMEMORY = static_cast<int32_t>(0x8876017C);

// Formats (Direct3D 9 numbers).
enum GPU_FORMAT : uint32_t {
  GPU_FMT_UNKNOWN = 0,
  GPU_FMT_A8R8G8B8 = 21,
  GPU_FMT_X8R8G8B8 = 22,
  GPU_FMT_R5G6B5 = 23,
  GPU_FMT_X1R5G5B5 = 24,
  GPU_FMT_A1R5G5B5 = 25,
  GPU_FMT_A2R10G10B10 = 35,
  GPU_FMT_A16B16G16R16 = 36,
  GPU_FMT_P8 = 41,
  GPU_FMT_D16_LOCKABLE = 70,
  GPU_FMT_D32 = 71,
  GPU_FMT_D15S1 = 73,
  GPU_FMT_D24S8 = 75,
  GPU_FMT_D24X8 = 77,
  GPU_FMT_D24X4S4 = 79,
  GPU_FMT_D16 = 80,
  GPU_FMT_D32F_LOCKABLE = 82,
  GPU_FMT_D24FS8 = 83,
  GPU_FMT_INDEX16 = 101,
  GPU_FMT_INDEX32 = 102,
  GPU_FMT_A16B16G16R16F = 113,
  GPU_FMT_A32B32G32R32F = 116,
};

// Presentation intervals.
constexpr uint32_t GPU_PRESENT_INTERVAL_DEFAULT = 0;
constexpr uint32_t GPU_PRESENT_INTERVAL_ONE = 1;
constexpr uint32_t GPU_PRESENT_INTERVAL_TWO = 2;
constexpr uint32_t GPU_PRESENT_INTERVAL_THREE = 4;
constexpr uint32_t GPU_PRESENT_INTERVAL_FOUR = 8;
constexpr uint32_t GPU_PRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// Clear flags, usages, pools, query kinds, lock and data flags.
constexpr uint32_t GPU_CLEAR_TARGET = 1, GPU_CLEAR_ZBUFFER = 2, GPU_CLEAR_STENCIL = 4;
constexpr uint32_t GPU_USAGE_RENDERTARGET = 1, GPU_USAGE_DEPTHSTENCIL = 2, GPU_USAGE_WRITEONLY = 8,
                   GPU_USAGE_DYNAMIC = 0x200;
constexpr uint32_t GPU_POOL_DEFAULT = 0, GPU_POOL_MANAGED = 1, GPU_POOL_SYSTEMMEM = 2;
constexpr uint32_t GPU_QUERY_EVENT = 8;
constexpr uint32_t GPU_ISSUE_END = 1;
constexpr uint32_t GPU_GETDATA_FLUSH = 1;
constexpr uint32_t GPU_LOCK_READONLY = 0x10, GPU_LOCK_DISCARD = 0x2000;
constexpr uint32_t GPU_FVF_XYZ = 2;
constexpr uint32_t GPU_RTYPE_SURFACE = 1;
constexpr uint32_t GPU_DEVTYPE_HAL = 1;
constexpr uint32_t GPU_CREATE_SOFTWARE_VERTEXPROCESSING = 0x20, GPU_CREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr uint32_t GPU_SWAPEFFECT_DISCARD = 1;
constexpr uint32_t GPU_SDK_VERSION = 32;

enum GPU_PRIMITIVE : uint32_t { GPU_PT_TRIANGLELIST = 4, GPU_PT_TRIANGLESTRIP = 5 };

// The 14-word present-parameters record.
struct GPU_PRESENT_PARAMETERS {
  uint32_t back_buffer_width;
  uint32_t back_buffer_height;
  uint32_t back_buffer_format;
  uint32_t back_buffer_count;
  uint32_t multisample_type;
  uint32_t multisample_quality;
  uint32_t swap_effect;
  uint32_t window;  // a window token, 0 when none
  int32_t windowed;
  int32_t enable_auto_depth_stencil;
  uint32_t auto_depth_stencil_format;
  uint32_t flags;
  uint32_t fullscreen_refresh_rate;
  uint32_t presentation_interval;
};
static_assert(sizeof(GPU_PRESENT_PARAMETERS) == 56, "fourteen words");

struct GPU_DISPLAY_MODE {
  uint32_t width;
  uint32_t height;
  uint32_t refresh_rate;
  uint32_t format;
};

struct GPU_ADAPTER_IDENTIFIER {
  char driver[512];
  char description[512];
  char device_name[32];
  uint32_t vendor_id;
  uint32_t device_id;
};

// The capability words these callers read.
struct GPU_CAPS {
  uint32_t vertex_shader_version;  // 0xFFFEmmnn
  uint32_t pixel_shader_version;   // 0xFFFFmmnn
  uint32_t max_vertex_shader_constants;
  uint32_t max_simultaneous_textures;
  uint32_t max_streams;
  uint32_t max_primitive_count;
  float max_point_size;
  uint32_t decl_types;
  uint32_t max_anisotropy;
  uint32_t max_texture_width;
  uint32_t max_texture_height;
};

struct GPU_RECT {
  int32_t x1, y1, x2, y2;
};

// The six-word viewport of SetViewport.
struct GPU_VIEWPORT {
  uint32_t x, y, width, height;
  float min_z, max_z;
};

// One element of a vertex declaration (Direct3D 9's eight bytes); the
// array ends with {0xFF, 0, 17, 0, 0, 0}.
struct GPU_VERTEX_ELEMENT {
  uint16_t stream;
  uint16_t offset;
  uint8_t type;
  uint8_t method;
  uint8_t usage;
  uint8_t usage_index;
};
static_assert(sizeof(GPU_VERTEX_ELEMENT) == 8, "eight bytes an element");
constexpr uint8_t GPU_DECLTYPE_UNUSED = 17;

// Render-state numbers the devices map themselves.
constexpr uint32_t GPU_RS_ZENABLE = 7, GPU_RS_FILLMODE = 8, GPU_RS_ZWRITEENABLE = 14, GPU_RS_ALPHATESTENABLE = 15,
                   GPU_RS_SRCBLEND = 19, GPU_RS_DESTBLEND = 20, GPU_RS_CULLMODE = 22, GPU_RS_ZFUNC = 23,
                   GPU_RS_ALPHAREF = 24, GPU_RS_ALPHAFUNC = 25, GPU_RS_ALPHABLENDENABLE = 27,
                   GPU_RS_STENCILENABLE = 52, GPU_RS_CLIPPING = 136, GPU_RS_COLORWRITEENABLE = 168,
                   GPU_RS_BLENDOP = 171, GPU_RS_SCISSORTESTENABLE = 174, GPU_RS_SRGBWRITEENABLE = 194,
                   GPU_RS_SEPARATEALPHABLENDENABLE = 206, GPU_RS_SRCBLENDALPHA = 207, GPU_RS_DESTBLENDALPHA = 208,
                   GPU_RS_BLENDOPALPHA = 209;
// Sampler-state numbers 1 to 13.
constexpr uint32_t GPU_SAMP_ADDRESSU = 1, GPU_SAMP_ADDRESSV = 2, GPU_SAMP_ADDRESSW = 3, GPU_SAMP_BORDERCOLOR = 4,
                   GPU_SAMP_MAGFILTER = 5, GPU_SAMP_MINFILTER = 6, GPU_SAMP_MIPFILTER = 7,
                   GPU_SAMP_MIPMAPLODBIAS = 8, GPU_SAMP_MAXMIPLEVEL = 9, GPU_SAMP_MAXANISOTROPY = 10,
                   GPU_SAMP_SRGBTEXTURE = 11, GPU_SAMP_ELEMENTINDEX = 12, GPU_SAMP_DMAPOFFSET = 13;
// Samplers beyond the 16 pixel samplers: the displacement map and the
// four vertex samplers.
constexpr uint32_t GPU_DMAPSAMPLER = 256, GPU_VERTEXTEXTURESAMPLER0 = 257;

class GPU_DEVICE {
 public:
  virtual ~GPU_DEVICE() = default;
  // The device itself is counted too: Release of the last reference
  // destroys it and every object it still holds.
  virtual uint32_t AddRefDevice() = 0;
  virtual uint32_t ReleaseDevice() = 0;
  // Object references: the new count, 0 for an unknown handle (the object
  // goes at 0).
  virtual uint32_t AddRef(GPU_HANDLE object) = 0;
  virtual uint32_t Release(GPU_HANDLE object) = 0;
  // The holder of the device's ownership word binds it to its thread when
  // it takes the device and unbinds it before it lets go (a GL context is
  // current on one thread at a time); the headless device needs neither.
  virtual int32_t BindThread() { return GPU_OK; }
  virtual void UnbindThread() {}

  virtual int32_t TestCooperativeLevel() = 0;
  virtual int32_t Reset(GPU_PRESENT_PARAMETERS* parameters) = 0;
  virtual int32_t Present() = 0;
  // The presentation interval of the presents that follow (no reset).
  virtual int32_t SetPresentInterval(uint32_t) { return GPU_NOTAVAILABLE; }
  virtual int32_t GetDeviceCaps(GPU_CAPS* caps) = 0;
  virtual int32_t GetDisplayMode(uint32_t swap_chain, GPU_DISPLAY_MODE* mode) = 0;
  virtual int32_t BeginScene() = 0;
  virtual int32_t EndScene() = 0;

  // Surfaces come back with a reference the caller releases.
  virtual int32_t GetBackBuffer(uint32_t swap_chain, uint32_t index, GPU_HANDLE* surface) = 0;
  virtual int32_t GetDepthStencilSurface(GPU_HANDLE* surface) = 0;
  // The depth-stencil surface the device made with its swap chain (the
  // present parameters' automatic one), whatever is bound now; none when
  // they asked for none.
  virtual int32_t GetSwapChainDepthStencil(GPU_HANDLE* surface) { return GetDepthStencilSurface(surface); }
  virtual int32_t SetRenderTarget(uint32_t index, GPU_HANDLE surface) = 0;
  virtual int32_t SetDepthStencilSurface(GPU_HANDLE surface) = 0;
  // Depth-stencil surfaces and render targets with a multisample type
  // (0 none, 1 non-maskable, 2 to 16 samples) and quality; a type or
  // quality the device cannot make is refused with GPU_NOTAVAILABLE. A
  // multisampled surface cannot be locked or read back, only resolved by
  // StretchRect into a surface of one sample.
  virtual int32_t CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multisample,
                                            uint32_t quality, int32_t discard, GPU_HANDLE* out) = 0;
  virtual int32_t CreateRenderTarget(uint32_t width, uint32_t height, uint32_t format, uint32_t multisample,
                                     uint32_t quality, int32_t lockable, GPU_HANDLE* out) = 0;
  // A surface that is never a target: a lock reads and writes its pixels in
  // its own format; StretchRect, UpdateSurface and GetRenderTargetData move
  // pixels between it and the device's surfaces.
  virtual int32_t CreateOffscreenPlainSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t pool,
                                              GPU_HANDLE* out) = 0;
  virtual int32_t CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                                    GPU_HANDLE* out) = 0;
  virtual int32_t CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                      uint32_t usage, uint32_t format, uint32_t pool, GPU_HANDLE* out) = 0;
  // A face's level of a cube texture as a surface (with a reference).
  virtual int32_t GetCubeMapSurface(GPU_HANDLE cube, uint32_t face, uint32_t level, GPU_HANDLE* surface) = 0;
  // A cube face's level, and a volume level (its slices one after another,
  // `*slice_pitch` bytes apart), locked as LockRect locks a texture level.
  virtual int32_t LockCubeRect(GPU_HANDLE cube, uint32_t face, uint32_t level, void** data, uint32_t* pitch,
                               uint32_t flags) = 0;
  virtual int32_t UnlockCubeRect(GPU_HANDLE cube, uint32_t face, uint32_t level) = 0;
  virtual int32_t LockBox(GPU_HANDLE volume, uint32_t level, void** data, uint32_t* row_pitch,
                          uint32_t* slice_pitch, uint32_t flags) = 0;
  virtual int32_t UnlockBox(GPU_HANDLE volume, uint32_t level) = 0;
  // Copies a surface's rectangle (null: whole) to (x, y) of another of the
  // same format, unscaled.
  virtual int32_t UpdateSurface(GPU_HANDLE source, const GPU_RECT* rect, GPU_HANDLE target, uint32_t x,
                                uint32_t y) = 0;
  // Fills a surface's rectangle (null: whole) with an A8R8G8B8 colour.
  virtual int32_t ColorFill(GPU_HANDLE surface, const GPU_RECT* rect, uint32_t colour) = 0;
  // A texture of one or more levels. GetSurfaceLevel gives a level as a
  // surface; a render-target texture's level 0 can be set as a target.
  virtual int32_t CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                                uint32_t pool, GPU_HANDLE* out) = 0;
  virtual int32_t GetSurfaceLevel(GPU_HANDLE texture, uint32_t level, GPU_HANDLE* surface) = 0;
  // Copies a render target's pixels (A8R8G8B8 rows, row 0 the top) into
  // memory, `pitch` bytes a row.
  virtual int32_t GetRenderTargetData(GPU_HANDLE surface, void* pixels, uint32_t pitch) = 0;
  // A render target's pixels into a plain surface of its size and format.
  virtual int32_t GetRenderTargetData(GPU_HANDLE surface, GPU_HANDLE plain) = 0;
  virtual int32_t Clear(uint32_t count, const GPU_RECT* rects, uint32_t flags, uint32_t colour, float z,
                        uint32_t stencil) = 0;
  // A texture level's bytes in the texture's own format (rows of blocks for
  // block formats), `*pitch` bytes a row: the copy holds the level as the
  // device has it and goes back to the device at UnlockRect unless the lock
  // was GPU_LOCK_READONLY. One lock per texture at a time. A surface locks
  // as level 0 (a texture's level surface locks that level).
  virtual int32_t LockRect(GPU_HANDLE, uint32_t, void**, uint32_t*, uint32_t) { return GPU_NOTAVAILABLE; }
  virtual int32_t UnlockRect(GPU_HANDLE, uint32_t) { return GPU_NOTAVAILABLE; }
  // A surface's size and format (Direct3D 9's surface description).
  virtual int32_t GetSurfaceDesc(GPU_HANDLE, uint32_t*, uint32_t*, uint32_t*) { return GPU_NOTAVAILABLE; }
  // A texture level as the device samples it, in A8R8G8B8 rows.
  virtual int32_t GetTextureData(GPU_HANDLE, uint32_t, void*, uint32_t) { return GPU_NOTAVAILABLE; }

  virtual int32_t CreateVertexBuffer(uint32_t bytes, uint32_t usage, uint32_t fvf, uint32_t pool,
                                     GPU_HANDLE* out) = 0;
  virtual int32_t CreateIndexBuffer(uint32_t bytes, uint32_t usage, uint32_t format, uint32_t pool,
                                    GPU_HANDLE* out) = 0;
  virtual int32_t Lock(GPU_HANDLE buffer, uint32_t offset, uint32_t bytes, void** data, uint32_t flags) = 0;
  virtual int32_t Unlock(GPU_HANDLE buffer) = 0;
  virtual int32_t SetStreamSource(uint32_t stream, GPU_HANDLE buffer, uint32_t offset, uint32_t stride) = 0;
  virtual int32_t SetIndices(GPU_HANDLE buffer) = 0;
  virtual int32_t SetFVF(uint32_t fvf) = 0;
  virtual int32_t SetTexture(uint32_t stage, GPU_HANDLE texture) = 0;

  // Shaders from the device's own program text (GLSL 330 bodies for the
  // OpenGL device; any non-empty text for the headless one).
  virtual int32_t CreateVertexShader(const char* code, GPU_HANDLE* out) = 0;
  virtual int32_t CreatePixelShader(const char* code, GPU_HANDLE* out) = 0;
  virtual int32_t SetVertexShader(GPU_HANDLE shader) = 0;
  virtual int32_t SetPixelShader(GPU_HANDLE shader) = 0;
  virtual int32_t DrawPrimitiveUP(uint32_t type, uint32_t primitive_count, const void* vertices,
                                  uint32_t stride) = 0;

  // Event queries: GetData answers GPU_S_FALSE until the commands before
  // the issue are done, then GPU_OK.
  virtual int32_t CreateQuery(uint32_t type, GPU_HANDLE* out) = 0;
  virtual int32_t Issue(GPU_HANDLE query, uint32_t flags) = 0;
  virtual int32_t GetData(GPU_HANDLE query, void* data, uint32_t bytes, uint32_t flags) = 0;

  // What a replayed command list sends besides the above: states,
  // constants (four floats, ints or one bool word a register), samplers,
  // declarations, streams and draws from device buffers.
  virtual int32_t EvictManagedResources() = 0;
  virtual int32_t SetCursorProperties(uint32_t x, uint32_t y, GPU_HANDLE surface) = 0;
  virtual int32_t StretchRect(GPU_HANDLE source, const GPU_RECT* source_rect, GPU_HANDLE target,
                              const GPU_RECT* target_rect, uint32_t filter) = 0;
  virtual int32_t SetTransform(uint32_t state, const float* matrix) = 0;
  virtual int32_t SetViewport(const GPU_VIEWPORT* viewport) = 0;
  virtual int32_t SetRenderState(uint32_t state, uint32_t value) = 0;
  virtual int32_t SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value) = 0;
  virtual int32_t SetCurrentTexturePalette(uint32_t palette) = 0;
  virtual int32_t DrawPrimitive(uint32_t type, uint32_t start_vertex, uint32_t primitive_count) = 0;
  virtual int32_t DrawIndexedPrimitive(uint32_t type, int32_t base_vertex, uint32_t min_index, uint32_t vertex_count,
                                       uint32_t start_index, uint32_t primitive_count) = 0;
  virtual int32_t DrawIndexedPrimitiveUP(uint32_t type, uint32_t min_index, uint32_t vertex_count,
                                         uint32_t primitive_count, const void* indices, uint32_t index_format,
                                         const void* vertices, uint32_t stride) = 0;
  virtual int32_t CreateVertexDeclaration(const GPU_VERTEX_ELEMENT* elements, GPU_HANDLE* out) = 0;
  virtual int32_t SetVertexDeclaration(GPU_HANDLE declaration) = 0;
  virtual int32_t SetStreamSourceFreq(uint32_t stream, uint32_t divider) = 0;
  virtual int32_t SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) = 0;
  virtual int32_t SetVertexShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) = 0;
  virtual int32_t SetVertexShaderConstantB(uint32_t start, const int32_t* data, uint32_t count) = 0;
  virtual int32_t SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) = 0;
  virtual int32_t SetPixelShaderConstantI(uint32_t start, const int32_t* data, uint32_t count) = 0;
  virtual int32_t SetPixelShaderConstantB(uint32_t start, const int32_t* data, uint32_t count) = 0;
};

// The Direct3D object: adapters, their modes and format checks, and
// device creation.
class GPU_DIRECT3D {
 public:
  virtual ~GPU_DIRECT3D() = default;
  virtual uint32_t AddRefObject() = 0;
  virtual uint32_t ReleaseObject() = 0;
  virtual uint32_t GetAdapterCount() = 0;
  virtual int32_t GetAdapterIdentifier(uint32_t adapter, uint32_t flags, GPU_ADAPTER_IDENTIFIER* out) = 0;
  virtual uint32_t GetAdapterModeCount(uint32_t adapter, uint32_t format) = 0;
  virtual int32_t EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t index, GPU_DISPLAY_MODE* out) = 0;
  virtual int32_t GetAdapterDisplayMode(uint32_t adapter, GPU_DISPLAY_MODE* out) = 0;
  virtual int32_t CheckDeviceType(uint32_t adapter, uint32_t type, uint32_t display_format, uint32_t back_format,
                                  int32_t windowed) = 0;
  virtual int32_t CheckDeviceFormat(uint32_t adapter, uint32_t type, uint32_t display_format, uint32_t usage,
                                    uint32_t resource_type, uint32_t format) = 0;
  virtual int32_t CheckDepthStencilMatch(uint32_t adapter, uint32_t type, uint32_t display_format,
                                         uint32_t target_format, uint32_t depth_format) = 0;
  virtual int32_t GetDeviceCaps(uint32_t adapter, uint32_t type, GPU_CAPS* caps) = 0;
  virtual int32_t CreateDevice(uint32_t adapter, uint32_t type, uint32_t focus_window, uint32_t behaviour,
                               GPU_PRESENT_PARAMETERS* parameters, GPU_DEVICE** out) = 0;
};
