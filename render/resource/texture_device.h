// Textures on the device: the process-wide device state with its two
// default textures, the device objects behind GFX_TEXTURE records (GPU
// resource type 1: create, transfer, release) and the upload and read-back
// entry points any thread may call.
//
// Device objects are made and filled only on a thread that holds the
// device; other threads post requests through the texture's GPU resource.
#pragma once
#include <cstdint>

#include "platform/gpu/gpu_device.h"
#include "render/resource/texture.h"

constexpr uint32_t GFX_DEVICE_STATE_HASH = 0x601cc54au;
// Device-side flag bits of a texture.
constexpr uint32_t GFX_TEXTURE_DEFAULT_POOL = 1u << 9;    // also "no usable data" before creation
constexpr uint32_t GFX_TEXTURE_DEVICE_ARGB = 1u << 13;    // the device copy is A8R8G8B8
constexpr uint32_t GFX_TEXTURE_DEVICE_TOUCHED = 1u << 10;  // cleared at each creation

struct GFX_DEVICE_STATE {
  int32_t use_count;
  float mip_lod_bias;
  GFX_TEXTURE default_2d;
  GFX_TEXTURE default_cube;
  GFX_TEXTURE sentinel;  // links only
  int32_t max_texture_width;
  int32_t max_texture_height;
  int32_t max_volume_depth;
  int32_t max_anisotropy;
  void (*pixel_change_hook)(GFX_TEXTURE* texture);
  alignas(16) uint8_t white[6 * 8 * 8 * 4];  // the pixels of both defaults
};

// The state, found in or published to the boot block; null before the
// first init could make it.
GFX_DEVICE_STATE* Gfx_GetDeviceState();
// The head of the list of live textures while the state lives; else null.
GFX_TEXTURE_LINKS* Gfx_GetTextureList();
void Gfx_InitDeviceState(void* context, void* argument);
void Gfx_ReleaseDeviceState();
int Gfx_GetDeviceStateUsers();
float Gfx_GetMipLodBias();
void Gfx_OnTexturePixelsChanged(GFX_TEXTURE* texture);

// The default 2-D and cube textures that draw in place of a missing one
// while the state lives; else null.
GFX_TEXTURE* Gfx_GetFallbackTexture0();
GFX_TEXTURE* Gfx_GetFallbackTexture1();
// The device reset's walk: every live texture of the default pool that
// has a device object gets a fresh GPU resource (made again on next use).
// How many.
uint32_t Gfx_ReinitDefaultPoolTextures();

// Device objects (a thread holding the device).
int32_t Gfx_CreateDeviceObject(GFX_TEXTURE* texture, uint32_t format, GPU_HANDLE* object);
GPU_HANDLE Gfx_CreateTextureObject(void* texture, int32_t* needs_upload);
int32_t Gfx_TransferTexture(void* texture, int32_t direction, int32_t* device_lost);
void Gfx_ReleaseTextureObject(GFX_GPU_RESOURCE* resource, GPU_HANDLE object);
GPU_HANDLE Gfx_GetTextureSurface(GFX_TEXTURE* texture, GPU_HANDLE object, uint32_t face, uint32_t level);
void Gfx_ReleaseComObject(GPU_HANDLE object);

// An image: its row pitch and first byte.
struct GFX_IMAGE {
  uint32_t pitch;
  uint8_t* bytes;
};
// Rows between pixel memory and a device image in the transfer's direction;
// with the A8R8G8B8 device copy the pixels are converted. 1 when every row
// was copied.
int32_t Gfx_CopyTextureRows(const GFX_IMAGE& destination, const GFX_IMAGE& source, uint32_t rows,
                            GFX_TEXTURE* texture, int32_t direction);
// A volume's level: row and slice pitch, first byte.
struct GFX_BOX {
  uint32_t row_pitch;
  uint32_t slice_pitch;
  uint8_t* bytes;
};
// Slice by slice through Gfx_CopyTextureRows, as many rows a slice as the
// smaller box holds.
int32_t Gfx_CopyTextureSlices(const GFX_BOX& destination, const GFX_BOX& source, uint32_t slices,
                              GFX_TEXTURE* texture, int32_t direction);
// A level between memory and a device surface through a staging surface
// the caller made: 1 when it went through.
int32_t Gfx_TransferThroughStaging(GFX_TEXTURE* texture, GPU_HANDLE surface, GPU_HANDLE staging,
                                   const GFX_IMAGE& memory, uint32_t rows, int32_t direction, int32_t* device_lost);
// count pixels of the texture's format into A8R8G8B8 words; P8 through the
// palette. The number converted.
int32_t Gfx_ExpandPixelsToArgb(const uint8_t* source, uint32_t* destination, uint32_t count,
                               uint32_t source_bytes_per_pixel, GFX_TEXTURE* texture);

// A binding's sampler states from the texture's defaults (the default 2-D
// or cube texture for none, or for an unresolved reference), normalised;
// the texture applied, null with neither texture nor slot.
struct GFX_TEXTURE_BINDING;
GFX_TEXTURE* Gfx_ApplySamplerStates(GFX_TEXTURE_BINDING* binding, GFX_TEXTURE* texture);

// Upload and read-back (any thread).
void Gfx_UploadTexture(GFX_TEXTURE* texture);
void Gfx_ReadBackTexture(GFX_TEXTURE* texture);
void Gfx_ReadBackTextureNow(GFX_TEXTURE* texture);
