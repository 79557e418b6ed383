#include "render/resource/pixel_convert.h"

#include <cmath>

namespace pixel_convert_local {

double Encode(double x) { return x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1.0 / 2.4) - 0.055; }
double Decode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// Table A covers 0..1 in 2047 steps, table B 0..37/255 in steps of 1/65535.
struct TABLES {
  uint8_t a[2048];
  uint8_t b[9510];
  float linear[256];
  TABLES() {
    for (int i = 0; i < 2048; ++i) a[i] = static_cast<uint8_t>(std::lround(255.0 * Encode(i / 2047.0)));
    for (int i = 0; i < 9510; ++i) b[i] = static_cast<uint8_t>(std::lround(255.0 * Encode(i / 65535.0)));
    for (int i = 0; i < 256; ++i) linear[i] = static_cast<float>(Decode(i / 255.0));
  }
};

const TABLES& Tables() {
  static const TABLES tables;
  return tables;
}

uint32_t Channel(float x) {
  const TABLES& t = Tables();
  if (x > 0.14509805f) {
    if (x >= 0.9999f) return 255;
    return t.a[static_cast<int32_t>(x * 2047.0f + 0.5f) & 2047];
  }
  if (x >= 0.0f) return t.b[static_cast<int32_t>(x * 65535.0f + 0.5f)];
  return 0;  // below 0, and NaN
}

}  // namespace pixel_convert_local

uint32_t Gfx_PackColorSrgb(float alpha, float red, float green, float blue) {
  using namespace pixel_convert_local;
  float a = std::nearbyint(alpha * 255.0f);
  a = a > 0.0f ? (a < 255.0f ? a : 255.0f) : 0.0f;
  return (static_cast<uint32_t>(a) << 24) | (Channel(red) << 16) | (Channel(green) << 8) |
         Channel(blue);
}

const float* Gfx_SrgbToLinearTable() { return pixel_convert_local::Tables().linear; }
