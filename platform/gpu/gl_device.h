// The OpenGL 3.3 core device behind the graphics device interface, through
// libepoxy. Its context comes from the game window (made with OpenGL) or,
// without one, from EGL surfaceless (a pbuffer when that is refused).
//
// The back buffer is a framebuffer-object texture. Every vertex shader gets
// one prologue, the only place where Direct3D 9's conventions meet GL's: y
// is flipped in clip space (and the front face with it), so row 0 is the
// top of every target; z goes from 0..1 to GL's -1..1; the half-pixel offset
// that Direct3D 9 matrices carry is cancelled by half a pixel of the bound
// target. Present blits the back buffer flipped to the window; read-backs
// never flip. Event queries are fence syncs.
//
// The device and its objects belong to the thread that created it (its
// context is current there).
#pragma once
#include <cstdint>

#include "platform/gpu/gpu_device.h"

// The Direct3D object: adapters and modes from the desktop's displays.
// Its devices take their context from the game window when `use_window` is
// set and the window has one, else from EGL surfaceless; CreateDevice fails,
// with PlatformGl_GetError's text, when neither gives GL 3.3 core.
GPU_DIRECT3D* PlatformGl_CreateDirect3D(int32_t use_window);
const char* PlatformGl_GetError();
// Block-compressed textures ("DXT1" to "DXT5") go to the driver as blocks
// when it has GL_EXT_texture_compression_s3tc, else they are decoded into
// A8R8G8B8 on the device (a lock still reads back the blocks last written).
// Set forces the decoded form for textures made afterwards.
void PlatformGl_ForceS3tcFallback(int32_t force);
// A row of 4 x 4 blocks of a format into four rows of A8R8G8B8 words
// (row_bytes apart); the address after the last block. The renderer hands
// its own decoders down, so that what the decoded form draws is what the
// renderer reads from the same blocks; without one libsquish decodes.
using PLATFORMGL_BLOCK_DECODER = const uint8_t* (*)(uint32_t format, int32_t row_bytes, const uint8_t* source,
                                                    uint32_t* pixels, int32_t block_count);
void PlatformGl_SetBlockDecoder(PLATFORMGL_BLOCK_DECODER decoder);
// The prologue the device puts before every vertex shader's text.
const char* PlatformGl_GetVertexPrologue();
