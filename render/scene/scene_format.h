// Parameter value formats: how a descriptor's kind, class and format word
// describe a stored value, the built-in descriptors of caller-side values,
// and reading, writing and converting between any two descriptors along
// alias chains. Every write reports whether stored bytes changed.
//
// Conversions into integers round half away from zero and saturate to the
// field's range (NaN stores 0).
#pragma once
#include <cstdint>

#include "render/command/render_state.h"
#include "render/scene/scene_records.h"

// Kinds (flags bits 9-11) and classes (bits 12-15, signed).
constexpr int32_t GFX_KIND_FLOAT = 0;
constexpr int32_t GFX_KIND_SIGNED = 1;
constexpr int32_t GFX_KIND_UNSIGNED = 2;
constexpr int32_t GFX_KIND_OWN_TYPE = 3;
constexpr int32_t GFX_KIND_COLOUR = 4;
constexpr int32_t GFX_CLASS_WRITTEN_BY_KIND = 2;
constexpr int32_t GFX_CLASS_RENDER_STATE = 3;
constexpr int32_t GFX_CLASS_SAMPLER_STATE = 4;

// Format word fields.
constexpr uint32_t GFX_FORMAT_SETS_CHANGED = 0x8000;
constexpr uint32_t GFX_FORMAT_COLUMN_MAJOR = 0x10000;

inline int32_t Gfx_ParameterKind(const GFX_SCENE_PARAMETER* p) { return (p->flags >> 9) & 7; }
inline int32_t Gfx_ParameterClass(const GFX_SCENE_PARAMETER* p) { return static_cast<int16_t>(p->flags) >> 12; }
inline uint32_t Gfx_FormatElementSize(uint32_t f) { return f & 0xf; }
inline uint32_t Gfx_FormatBitCount(uint32_t f) { return (f >> 4) & 0x3f; }
inline uint32_t Gfx_FormatBitPosition(uint32_t f) { return (f >> 10) & 0x1f; }
inline uint32_t Gfx_FormatRows(uint32_t f) { return (f >> 17) & 7; }
inline uint32_t Gfx_FormatColumns(uint32_t f) { return (f >> 20) & 7; }
inline uint32_t Gfx_FormatArrayLength(uint32_t f) { return f >> 23; }

// The built-in descriptors of caller-side values.
enum GFX_BUILTIN_DESCRIPTOR : int32_t {
  GFX_BUILTIN_FLOAT1 = 1,  // 1..4: n floats, indexed by n
  GFX_BUILTIN_FLOAT2 = 2,
  GFX_BUILTIN_FLOAT3 = 3,
  GFX_BUILTIN_FLOAT4 = 4,
  GFX_BUILTIN_MATRIX = 5,
  GFX_BUILTIN_COLOUR = 6,
  GFX_BUILTIN_SIGNED = 7,
  GFX_BUILTIN_UNSIGNED = 8,
  GFX_BUILTIN_OWN_TYPE = 9,
};
const GFX_SCENE_PARAMETER* Gfx_GetBuiltinDescriptor(int32_t which);

// The engine's render-state rows (GFX_RENDER_STATE_TABLE, value type 0
// float, else integer) and sampler-state types the special converter
// relies on.
constexpr int32_t GFX_RENDER_STATE_COUNT = 105;
const GFX_RENDER_STATE_ROW* Gfx_GetRenderStateRow(uint32_t number);  // null outside the table

void Gfx_ReadParameterFloats(const GFX_SCENE_PARAMETER* p, const uint8_t* data, float* out, int32_t n);
int Gfx_WriteParameterFloatsOne(const GFX_SCENE_PARAMETER* p, uint8_t* data, const float* values, int32_t n);
int Gfx_WriteParameterFloats(const GFX_SCENE_PARAMETER* p, uint8_t* data, const float* values, int32_t n);
int Gfx_WriteChainFloat(const GFX_SCENE_PARAMETER* p, uint8_t* data, const float* values, int32_t n);
uint32_t Gfx_ReadParameterColorRaw(const GFX_SCENE_PARAMETER* p, const uint8_t* data);
int Gfx_WriteParameterColorOne(const GFX_SCENE_PARAMETER* p, uint8_t* data, uint32_t colour);
int Gfx_WriteChainColor(const GFX_SCENE_PARAMETER* p, uint8_t* data, uint32_t colour);
// Source and destination data are the values' addresses (data block plus
// value offset); element_count array elements, each advancing by stride.
int Gfx_ConvertParameterValue(const GFX_SCENE_PARAMETER* src, const uint8_t* src_value,
                              const GFX_SCENE_PARAMETER* dst, uint8_t* dst_value, int32_t element_count);
int Gfx_ConvertSpecialValue(const GFX_SCENE_PARAMETER* src, const uint8_t* src_value,
                            const GFX_SCENE_PARAMETER* dst, uint8_t* dst_value);
// dst_data is the node's data block; src_value the source's first element.
int Gfx_WriteChainRange(const GFX_SCENE_PARAMETER* dst, uint8_t* dst_data, int32_t first, int32_t count,
                        const uint8_t* src_value, const GFX_SCENE_PARAMETER* src);
const GFX_SCENE_PARAMETER* Gfx_ChooseSourceDescriptor(const GFX_SCENE_PARAMETER* p);

// Float to integer: half away from zero, saturated to [lo, hi], NaN 0.
int64_t Gfx_RoundSaturate(double value, int64_t lo, int64_t hi);
