#include "render/scene/scene_format.h"

#include <cmath>
#include <cstring>

#include "engine/math/color.h"
#include "render/resource/mesh_state.h"
#include "render/scene/materials/texture_slot.h"

namespace scene_format_local {

constexpr uint32_t kFloatType = 0xc9a55e95u;
constexpr uint32_t kVectorType = 0x0f14fd0cu;
constexpr uint32_t kMatrixType = 0xf83341cfu;

// {type hash, flags, stride, format, scale}; value offset 0, element
// offsets 0, 4, 8, 12.
struct BUILTIN_ROW {
  uint32_t type_hash;
  uint16_t flags;
  uint16_t stride;
  uint32_t format;
  float scale;
};
constexpr BUILTIN_ROW kBuiltinRows[9] = {
    {kFloatType, 0x0000, 4, 0x00930204u, 1.0f},    {kFloatType, 0x0000, 8, 0x00a30204u, 1.0f},
    {kFloatType, 0x0000, 12, 0x00b30204u, 1.0f},   {kVectorType, 0x1000, 16, 0x00c30204u, 1.0f},
    {kMatrixType, 0x0000, 64, 0x00c80204u, 1.0f},  {kVectorType, 0x2800, 4, 0x00c20081u, 255.0f},
    {0x1451dab1u, 0x0200, 4, 0x00930204u, 1.0f},   {0x96b58c11u, 0x0400, 4, 0x00930204u, 1.0f},
    {0x55813692u, 0x0600, 4, 0x00930204u, 1.0f},
};

struct BUILTINS {
  GFX_SCENE_PARAMETER descriptors[10];
  BUILTINS() {
    std::memset(descriptors, 0, sizeof(descriptors));
    for (int i = 0; i < 9; ++i) {
      GFX_SCENE_PARAMETER& d = descriptors[i + 1];
      d.type_hash = kBuiltinRows[i].type_hash;
      d.flags = kBuiltinRows[i].flags;
      d.stride = kBuiltinRows[i].stride;
      d.format = kBuiltinRows[i].format;
      d.scale = kBuiltinRows[i].scale;
      for (uint8_t c = 0; c < 4; ++c) d.element_offsets[c] = static_cast<uint8_t>(c * 4);
    }
  }
};

uint64_t LoadElement(const uint8_t* at, uint32_t size) {
  uint64_t v = 0;
  std::memcpy(&v, at, size);
  return v;
}
void StoreElement(uint8_t* at, uint32_t size, uint64_t v) { std::memcpy(at, &v, size); }

uint32_t ElementSize(uint32_t format) {
  const uint32_t s = Gfx_FormatElementSize(format);
  return s == 1 || s == 2 || s == 4 || s == 8 ? s : 4;
}
uint32_t BitCount(uint32_t format) {
  const uint32_t size_bits = ElementSize(format) * 8, bits = Gfx_FormatBitCount(format),
                 pos = Gfx_FormatBitPosition(format);
  return bits == 0 || bits + pos > size_bits ? size_bits - (pos < size_bits ? pos : 0) : bits;
}

// A descriptor's row and column distances in bytes.
void Distances(const GFX_SCENE_PARAMETER* p, uint32_t* row, uint32_t* column) {
  const uint32_t es = ElementSize(p->format);
  if (p->format & GFX_FORMAT_COLUMN_MAJOR) {
    *row = es;
    *column = Gfx_FormatRows(p->format) * es;
  } else {
    *row = Gfx_FormatColumns(p->format) * es;
    *column = es;
  }
}

// Byte offset of (r, c), with the colour channel table on one index.
uint32_t ElementOffset(const GFX_SCENE_PARAMETER* p, uint32_t r, uint32_t c) {
  static constexpr uint32_t kChannels[4] = {2, 1, 0, 3};
  uint32_t row, column;
  Distances(p, &row, &column);
  if (Gfx_ParameterKind(p) == GFX_KIND_COLOUR) {
    if (row == ElementSize(p->format))
      r = r < 4 ? kChannels[r] : r;
    else
      c = c < 4 ? kChannels[c] : c;
  }
  return r * row + c * column;
}

int64_t FieldMin(const GFX_SCENE_PARAMETER* p) {
  const uint32_t bits = BitCount(p->format);
  if (Gfx_ParameterKind(p) != GFX_KIND_SIGNED) return 0;
  return bits >= 64 ? INT64_MIN : -(int64_t{1} << (bits - 1));
}
int64_t FieldMax(const GFX_SCENE_PARAMETER* p) {
  const uint32_t bits = BitCount(p->format);
  if (Gfx_ParameterKind(p) == GFX_KIND_SIGNED) return bits >= 64 ? INT64_MAX : (int64_t{1} << (bits - 1)) - 1;
  return bits >= 63 ? INT64_MAX : (int64_t{1} << bits) - 1;
}

// The source value of one element, as a float (float sources) or an
// integer.
struct VALUE {
  int is_float;
  float f;
  int64_t i;
};

VALUE Extract(const GFX_SCENE_PARAMETER* p, const uint8_t* at) {
  const uint32_t es = ElementSize(p->format), bits = BitCount(p->format), pos = Gfx_FormatBitPosition(p->format);
  const uint64_t raw = LoadElement(at, es) << (64 - pos - bits);
  VALUE v{0, 0.0f, 0};
  if (Gfx_ParameterKind(p) == GFX_KIND_SIGNED)
    v.i = static_cast<int64_t>(raw) >> (64 - bits);
  else
    v.i = static_cast<int64_t>(raw >> (64 - bits));
  if (Gfx_ParameterKind(p) == GFX_KIND_FLOAT) {
    v.is_float = 1;
    const uint32_t w = static_cast<uint32_t>(v.i);
    std::memcpy(&v.f, &w, 4);
  }
  return v;
}

// Converts and merges one value; 1 when the element changed.
int Insert(const GFX_SCENE_PARAMETER* src, const GFX_SCENE_PARAMETER* dst, VALUE v, uint8_t* at) {
  const uint32_t es = ElementSize(dst->format), bits = BitCount(dst->format), pos = Gfx_FormatBitPosition(dst->format);
  uint64_t result;
  const int dst_float = Gfx_ParameterKind(dst) == GFX_KIND_FLOAT;
  if (dst_float) {
    float f = v.is_float ? v.f : static_cast<float>(static_cast<double>(v.i) / src->scale);
    uint32_t w;
    std::memcpy(&w, &f, 4);
    result = w;
  } else if (v.is_float) {
    result = static_cast<uint64_t>(
        Gfx_RoundSaturate(static_cast<double>(v.f * dst->scale), FieldMin(dst), FieldMax(dst)));
  } else if (src->scale != dst->scale) {
    result = static_cast<uint64_t>(Gfx_RoundSaturate(
        std::trunc(static_cast<double>(v.i) * dst->scale / src->scale), FieldMin(dst), FieldMax(dst)));
  } else {
    result = static_cast<uint64_t>(v.i);
  }
  const uint64_t mask = bits >= 64 ? ~uint64_t{0} : ((uint64_t{1} << bits) - 1) << pos;
  const uint64_t old = LoadElement(at, es);
  const uint64_t merged = bits == es * 8 ? (result & mask) : ((old & ~mask) | ((result << pos) & mask));
  const uint64_t keep = es == 8 ? ~uint64_t{0} : ((uint64_t{1} << (es * 8)) - 1);
  if ((merged & keep) == (old & keep)) return 0;
  StoreElement(at, es, merged);
  return 1;
}

const GFX_RENDER_STATE_ROW* RowOf(uint32_t number) {
  return number < GFX_RENDER_STATE_COUNT ? &GFX_RENDER_STATE_TABLE[number] : nullptr;
}

// The sampler-state array and slot a class-4 value names (the slot's
// binding at the value offset).
uint32_t* SamplerEntry(const GFX_SCENE_PARAMETER* p, const uint8_t* value, GFX_TEXTURE_BINDING** binding) {
  auto* b = reinterpret_cast<GFX_TEXTURE_BINDING*>(const_cast<uint8_t*>(value));
  GFX_TEXTURE_SLOT* slot = b->slot.get();
  if (!slot || p->index >= 14) return nullptr;
  *binding = b;
  uint8_t* data = reinterpret_cast<uint8_t*>(b) - slot->binding_offset;
  return reinterpret_cast<uint32_t*>(data + slot->sampler_offset) + p->index;
}

}  // namespace scene_format_local

int64_t Gfx_RoundSaturate(double value, int64_t lo, int64_t hi) {
  if (std::isnan(value)) return 0;
  const double r = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
  if (r <= static_cast<double>(lo)) return lo;
  if (r >= static_cast<double>(hi)) return hi;
  return static_cast<int64_t>(r);
}

const GFX_SCENE_PARAMETER* Gfx_GetBuiltinDescriptor(int32_t which) {
  static scene_format_local::BUILTINS builtins;
  return which >= 1 && which <= 9 ? &builtins.descriptors[which] : nullptr;
}

const GFX_RENDER_STATE_ROW* Gfx_GetRenderStateRow(uint32_t number) { return scene_format_local::RowOf(number); }

void Gfx_ReadParameterFloats(const GFX_SCENE_PARAMETER* p, const uint8_t* data, float* out, int32_t n) {
  const int32_t k = Gfx_ParameterKind(p), c = Gfx_ParameterClass(p);
  const uint8_t* value = data + p->value_offset;
  if (n < 1) return;
  if (n > 4) n = 4;
  if (k == GFX_KIND_FLOAT && c <= 1) {
    const int32_t columns = static_cast<int32_t>(Gfx_FormatColumns(p->format));
    const int32_t m = columns < n ? columns : n;
    std::memcpy(out, value, static_cast<size_t>(m) * 4);
    for (int32_t i = m; i < n; ++i) out[i] = 0.0f;
    return;
  }
  for (int32_t i = 0; i < n; ++i) out[i] = 0.0f;
  if (c < GFX_CLASS_RENDER_STATE && Gfx_FormatBitCount(p->format) == 32) {
    uint32_t w;
    std::memcpy(&w, value, 4);
    out[0] = k == GFX_KIND_SIGNED ? static_cast<float>(static_cast<int32_t>(w)) / p->scale
                                  : static_cast<float>(w) / p->scale;
    return;
  }
  if (c < GFX_CLASS_RENDER_STATE && k == GFX_KIND_COLOUR) {
    uint32_t w;
    std::memcpy(&w, value, 4);
    const float all[4] = {((w >> 16) & 255) / 255.0f, ((w >> 8) & 255) / 255.0f, (w & 255) / 255.0f,
                          (w >> 24) / 255.0f};
    std::memcpy(out, all, static_cast<size_t>(n) * 4);
    return;
  }
  float buffer[4] = {};
  Gfx_ConvertParameterValue(p, value, Gfx_GetBuiltinDescriptor(n), reinterpret_cast<uint8_t*>(buffer), 1);
  std::memcpy(out, buffer, static_cast<size_t>(n) * 4);
}

int Gfx_WriteParameterFloatsOne(const GFX_SCENE_PARAMETER* p, uint8_t* data, const float* values, int32_t n) {
  const int32_t k = Gfx_ParameterKind(p), c = Gfx_ParameterClass(p);
  uint8_t* value = data + p->value_offset;
  if (n < 1) return 0;
  if (n > 4) n = 4;
  if (k == GFX_KIND_FLOAT && c <= 1) {
    const int32_t columns = static_cast<int32_t>(Gfx_FormatColumns(p->format));
    const size_t bytes = static_cast<size_t>(columns < n ? columns : n) * 4;
    if (std::memcmp(value, values, bytes) == 0) return 0;
    std::memcpy(value, values, bytes);
    return 1;
  }
  const GFX_SCENE_PARAMETER* source = Gfx_GetBuiltinDescriptor(n);
  if (c >= GFX_CLASS_RENDER_STATE)
    return Gfx_ConvertParameterValue(source, reinterpret_cast<const uint8_t*>(values), p, value, 1);
  if (Gfx_FormatBitCount(p->format) == 32) {
    uint32_t w;
    if (k == GFX_KIND_SIGNED)
      w = static_cast<uint32_t>(static_cast<int32_t>(
          Gfx_RoundSaturate(static_cast<double>(values[0] * p->scale), INT32_MIN, INT32_MAX)));
    else {
      const double x = static_cast<double>(values[0] * p->scale + 0.5f);
      w = static_cast<uint32_t>(std::isnan(x) ? 0
                                : x >= 9.2233720368547758e18 ? INT64_MAX
                                : x <= -9.2233720368547758e18 ? INT64_MIN
                                                              : static_cast<int64_t>(x));
    }
    uint32_t old;
    std::memcpy(&old, value, 4);
    if (old == w) return 0;
    std::memcpy(value, &w, 4);
    return 1;
  }
  if (k == GFX_KIND_COLOUR) {
    const float a = n > 3 ? values[3] : 0.0f, g = n > 1 ? values[1] : 0.0f, b = n > 2 ? values[2] : 0.0f;
    return Gfx_WriteParameterColorOne(p, data, Util_PackColorARGB(a, values[0], g, b));
  }
  return Gfx_ConvertParameterValue(source, reinterpret_cast<const uint8_t*>(values), p, value, 1);
}

int Gfx_WriteChainFloat(const GFX_SCENE_PARAMETER* p, uint8_t* data, const float* values, int32_t n) {
  int changed = 0;
  for (; p; p = p->next.get()) changed |= Gfx_WriteParameterFloatsOne(p, data, values, n);
  return changed;
}

int Gfx_WriteParameterFloats(const GFX_SCENE_PARAMETER* p, uint8_t* data, const float* values, int32_t n) {
  return Gfx_WriteChainFloat(p, data, values, n);
}

uint32_t Gfx_ReadParameterColorRaw(const GFX_SCENE_PARAMETER* p, const uint8_t* data) {
  const uint8_t* value = data + p->value_offset;
  uint32_t w = 0;
  if (Gfx_ParameterClass(p) >= GFX_CLASS_RENDER_STATE) {
    Gfx_ConvertParameterValue(p, value, Gfx_GetBuiltinDescriptor(GFX_BUILTIN_COLOUR), reinterpret_cast<uint8_t*>(&w), 1);
    return w;
  }
  if (Gfx_ParameterKind(p) == GFX_KIND_COLOUR) {
    std::memcpy(&w, value, 4);
    return w;
  }
  float f[4];
  Gfx_ReadParameterFloats(p, data, f, 4);
  return Util_PackColorARGB(f[3], f[0], f[1], f[2]);
}

int Gfx_WriteParameterColorOne(const GFX_SCENE_PARAMETER* p, uint8_t* data, uint32_t colour) {
  uint8_t* value = data + p->value_offset;
  if (Gfx_ParameterClass(p) >= GFX_CLASS_RENDER_STATE)
    return Gfx_ConvertParameterValue(Gfx_GetBuiltinDescriptor(GFX_BUILTIN_COLOUR),
                                     reinterpret_cast<const uint8_t*>(&colour), p, value, 1);
  if (Gfx_ParameterKind(p) == GFX_KIND_COLOUR) {
    uint32_t old;
    std::memcpy(&old, value, 4);
    if (old == colour) return 0;
    std::memcpy(value, &colour, 4);
    return 1;
  }
  const float f[4] = {((colour >> 16) & 255) / 255.0f, ((colour >> 8) & 255) / 255.0f, (colour & 255) / 255.0f,
                      (colour >> 24) / 255.0f};
  return Gfx_WriteParameterFloatsOne(p, data, f, 4);
}

int Gfx_WriteChainColor(const GFX_SCENE_PARAMETER* p, uint8_t* data, uint32_t colour) {
  int changed = 0;
  for (; p; p = p->next.get()) changed |= Gfx_WriteParameterColorOne(p, data, colour);
  return changed;
}

int Gfx_ConvertParameterValue(const GFX_SCENE_PARAMETER* src, const uint8_t* src_value,
                              const GFX_SCENE_PARAMETER* dst, uint8_t* dst_value, int32_t element_count) {
  using namespace scene_format_local;
  if (Gfx_ParameterClass(src) > 2 || Gfx_ParameterClass(dst) > 2)
    return Gfx_ConvertSpecialValue(src, src_value, dst, dst_value);
  const uint32_t sr = Gfx_FormatRows(src->format), sc = Gfx_FormatColumns(src->format);
  const uint32_t dr = Gfx_FormatRows(dst->format), dc = Gfx_FormatColumns(dst->format);
  // A scalar destination takes the source's first element only: walking
  // the source's shape would write past the destination.
  const int scalar_source = sr == 1 && sc == 1;
  const uint32_t rows = dr == 1 && dc == 1 ? 1 : dr, columns = dr == 1 && dc == 1 ? 1 : dc;
  uint32_t one_r = 99, one_c = 99;
  if (rows >= 2 && columns >= 2) {
    one_r = 3;
    one_c = 3;
  } else if (rows == 1 && columns >= 2) {
    one_r = 0;
    one_c = 3;
  } else if (columns == 1 && rows >= 2) {
    one_r = 3;
    one_c = 0;
  }
  const int src_float = Gfx_ParameterKind(src) == GFX_KIND_FLOAT;
  int changed = 0;
  for (int32_t e = 0; e < element_count; ++e) {
    for (uint32_t r = 0; r < rows; ++r) {
      for (uint32_t c = 0; c < columns; ++c) {
        VALUE v{src_float, 0.0f, 0};
        if (scalar_source) {
          v = Extract(src, src_value + ElementOffset(src, 0, 0));
        } else if (r < sr && c < sc) {
          v = Extract(src, src_value + ElementOffset(src, r, c));
        } else if (r == one_r && c == one_c) {
          v.f = 1.0f;
          v.i = Gfx_RoundSaturate(std::trunc(static_cast<double>(dst->scale)), INT64_MIN, INT64_MAX);
        }
        changed |= Insert(src, dst, v, dst_value + ElementOffset(dst, r, c));
      }
    }
    src_value += src->stride;
    dst_value += dst->stride;
  }
  return changed;
}

int Gfx_ConvertSpecialValue(const GFX_SCENE_PARAMETER* src, const uint8_t* src_value,
                            const GFX_SCENE_PARAMETER* dst, uint8_t* dst_value) {
  using namespace scene_format_local;
  // Read the source as a float or an integer.
  int is_float = 0;
  float f = 0.0f;
  int64_t i = 0;
  const int32_t sc = Gfx_ParameterClass(src);
  if (sc == GFX_CLASS_SAMPLER_STATE) {
    GFX_TEXTURE_BINDING* binding = nullptr;
    const uint32_t* entry = SamplerEntry(src, src_value, &binding);
    if (!entry) return 0;
    is_float = GFX_SAMPLER_STATE_TYPES[src->index] == 0;
    if (is_float) std::memcpy(&f, entry, 4); else i = *entry;
  } else if (sc == GFX_CLASS_RENDER_STATE) {
    const GFX_RENDER_STATE_ROW* row = RowOf(src->index);
    if (!row || !row->read) return 0;
    const uint32_t w = row->read(reinterpret_cast<const uint32_t*>(src_value));
    is_float = row->value_type == 0;
    if (is_float) std::memcpy(&f, &w, 4); else i = w;
  } else if (Gfx_FormatColumns(src->format) == 4) {
    if (Gfx_ParameterKind(src) == GFX_KIND_FLOAT) {
      float c[4];
      std::memcpy(c, src_value, 16);
      i = Util_PackColorARGB(c[3], c[0], c[1], c[2]);
    } else {
      uint32_t w;
      std::memcpy(&w, src_value, 4);
      i = w;
    }
  } else {
    uint32_t w;
    std::memcpy(&w, src_value, 4);
    if (Gfx_ParameterKind(src) == GFX_KIND_FLOAT) {
      is_float = 1;
      std::memcpy(&f, &w, 4);
    } else {
      i = Gfx_ParameterKind(src) == GFX_KIND_SIGNED ? static_cast<int32_t>(w) : static_cast<int64_t>(w);
    }
  }
  auto to_word = [&](int want_float) -> uint32_t {
    uint32_t w;
    if (want_float) {
      const float x = is_float ? f : static_cast<float>(i);
      std::memcpy(&w, &x, 4);
    } else {
      w = is_float ? static_cast<uint32_t>(static_cast<int32_t>(Gfx_RoundSaturate(f, INT32_MIN, INT32_MAX)))
                   : static_cast<uint32_t>(i);
    }
    return w;
  };
  const int32_t dc = Gfx_ParameterClass(dst);
  if (dc == GFX_CLASS_SAMPLER_STATE) {
    GFX_TEXTURE_BINDING* binding = nullptr;
    uint32_t* entry = SamplerEntry(dst, dst_value, &binding);
    if (!entry) return 0;
    const uint32_t w = to_word(GFX_SAMPLER_STATE_TYPES[dst->index] == 0);
    if (*entry == w) return 0;
    *entry = w;
    Gfx_ReapplySamplerStates(binding);
    return 1;
  }
  if (dc == GFX_CLASS_RENDER_STATE) {
    const GFX_RENDER_STATE_ROW* row = RowOf(dst->index);
    if (!row || !row->write) return 0;
    return row->write(reinterpret_cast<uint32_t*>(dst_value), to_word(row->value_type == 0)) ? 1 : 0;
  }
  if (Gfx_FormatColumns(dst->format) == 4) {
    if (Gfx_ParameterKind(dst) == GFX_KIND_FLOAT) {
      const uint32_t v = to_word(0);
      const float c[4] = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, (v >> 24) / 255.0f};
      if (std::memcmp(dst_value, c, 16) == 0) return 0;
      std::memcpy(dst_value, c, 16);
      return 1;
    }
  }
  const uint32_t w = to_word(Gfx_ParameterKind(dst) == GFX_KIND_FLOAT);
  uint32_t old;
  std::memcpy(&old, dst_value, 4);
  if (old == w) return 0;
  std::memcpy(dst_value, &w, 4);
  return 1;
}

int Gfx_WriteChainRange(const GFX_SCENE_PARAMETER* dst, uint8_t* dst_data, int32_t first, int32_t count,
                        const uint8_t* src_value, const GFX_SCENE_PARAMETER* src) {
  int changed = 0;
  for (; dst; dst = dst->next.get()) {
    // Never past the member's array (a scalar is an array of one).
    const int32_t length = static_cast<int32_t>(Gfx_FormatArrayLength(dst->format) ? Gfx_FormatArrayLength(dst->format) : 1);
    if (first < 0 || first >= length) continue;
    const int32_t n = count < length - first ? count : length - first;
    changed |= Gfx_ConvertParameterValue(src, src_value, dst,
                                         dst_data + dst->value_offset + static_cast<int64_t>(first) * dst->stride, n);
  }
  return changed;
}

const GFX_SCENE_PARAMETER* Gfx_ChooseSourceDescriptor(const GFX_SCENE_PARAMETER* p) {
  const int32_t k = Gfx_ParameterKind(p);
  if (k == GFX_KIND_OWN_TYPE) return Gfx_GetBuiltinDescriptor(GFX_BUILTIN_OWN_TYPE);
  if (k == 6) return Gfx_GetBuiltinDescriptor(GFX_BUILTIN_UNSIGNED);
  if ((k == 1 || k == 2 || k == 5) && p->scale == 1.0f)
    return Gfx_GetBuiltinDescriptor(k == 1 ? GFX_BUILTIN_SIGNED : GFX_BUILTIN_UNSIGNED);
  const uint32_t rows = Gfx_FormatRows(p->format), columns = Gfx_FormatColumns(p->format);
  if (rows > 1 && columns > 1) return Gfx_GetBuiltinDescriptor(GFX_BUILTIN_MATRIX);
  if ((rows == 1 || columns == 1) && rows != columns) return Gfx_GetBuiltinDescriptor(GFX_BUILTIN_FLOAT4);
  return Gfx_GetBuiltinDescriptor(GFX_BUILTIN_FLOAT1);
}
