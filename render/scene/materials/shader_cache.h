// The process-wide cache of device shaders: a shader program record of the
// scene data gets its device shader the first time a part that uses it is
// applied, shared with every registered record of the same kind whose
// bytes are identical (one more reference), and gives it up when its scene
// is unbound. A record's bytes are GLSL text (the device compiles it); a
// text that does not compile gets no object, and the part falls back to
// the default node's shaders.
//
// The registry lives in the address window and is published in the boot
// block under 0x74d2bd1b, so every module of the process shares one. The
// scene lock guards it; device access is taken around the device calls.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

// A shader program record (28 bytes, in scene data).
struct GFX_SHADER_PROGRAM {
  KZPTR32<GFX_SHADER_PROGRAM> next;  // registry links (run time)
  KZPTR32<GFX_SHADER_PROGRAM> previous;
  uint32_t flags;  // byte 0 kind (0 vertex, 1 pixel); bit 8 bytecode still self-relative
  uint32_t size;   // bytes of the program text
  uint32_t bytecode;  // window offset of the text once bound
  uint32_t reserved20;
  uint32_t device_object;  // GPU_HANDLE, 0 until created
  uint32_t Kind() const { return flags & 0xff; }
};
static_assert(sizeof(GFX_SHADER_PROGRAM) == 28, "shader program record");

constexpr uint32_t GFX_SHADER_REGISTRY_KEY = 0x74d2bd1bu;
constexpr uint32_t GFX_SHADER_BYTECODE_STORED = 0x100;

struct GFX_SHADER_REGISTRY {
  GFX_SHADER_PROGRAM head;  // next, previous; its flags word's bit 8 is clear
  uint32_t version;         // 0x10001
  uint32_t vertex_count;
  uint32_t pixel_count;
};

GFX_SHADER_REGISTRY* Gfx_GetShaderRegistry();
// The record's device shader, created (or shared) first when it has none
// and has text; 0 when it cannot be made.
uint32_t Gfx_GetShaderObject(GFX_SHADER_PROGRAM* record);
void Gfx_CreateShaderObject(GFX_SHADER_PROGRAM* record);
// Unlinks the record and hands its device object to deferred release;
// records of other kinds than 0 and 1 are left alone.
void Gfx_ReleaseShaderObject(void* unused, void* unused2, GFX_SHADER_PROGRAM* record);
// The device goes and its objects with it: every registered record forgets
// its object and leaves the registry (each is made again on the next
// device at its first use).
void Gfx_ForgetShaderObjects();
// Walks the registered definitions under the scene lock (the pipeline
// start's visit).
void Gfx_VisitSceneDefinitions();
