// Particle systems: a fixed-size ring of particles kept as compact vertex
// data in one memory block. The program writes a particle only when it is
// emitted (quantised position and speed, direction, two payload words);
// a shader animates it from the time it is given.
//
// Stream 0 holds four random 16-bit values per particle, stream 1 the
// particle records. PARTICLESYSTEM_BASE owns the block and the stream
// table; PARTICLESYSTEM_SIMPLE adds the ring writer and the quantisation of
// positions into the 16-bit range of its bounds.
//
// Main thread.
#pragma once
#include <cstdint>

#include "render/model/model.h"

class KZHEAPINTERFACE;
struct GFX_DATA_FORMAT;
struct GFX_COMMAND_WRITER;

constexpr uint32_t PARTICLESYSTEM_RANDOM_ELEMENT = 0x1AD58651u;
constexpr uint32_t PARTICLESYSTEM_POSITION_ELEMENT = 0x801F78B9u;
constexpr uint32_t PARTICLESYSTEM_PAYLOAD_ELEMENT = 0x3F840275u;
constexpr uint32_t PARTICLESYSTEM_TIME_PARAMETER = 0x41D14710u;
constexpr uint32_t PARTICLESYSTEM_VIEWPORT_PARAMETER = 0xEB311E7Eu;
constexpr uint32_t PARTICLESYSTEM_INVERSE_SCALE_PARAMETER = 0x9A981041u;
constexpr uint32_t PARTICLESYSTEM_INVERSE_BIAS_PARAMETER = 0xB27222DAu;
// Element types of the model's layout (engine formats): four shorts, two floats.
constexpr int32_t PARTICLESYSTEM_TYPE_SHORT4 = 20;
constexpr int32_t PARTICLESYSTEM_TYPE_FLOAT2 = 34;
constexpr uint32_t PARTICLESYSTEM_STREAM_COUNT = 2;
// Most particles in one draw: 63,488.
constexpr uint32_t PARTICLESYSTEM_BATCH = 0xF800;

constexpr uint32_t PARTICLESYSTEM_STREAM_DIRTY = 0x1;
constexpr uint32_t PARTICLESYSTEM_STREAM_BOUND = 0x2;  // its data lies in the block

struct PARTICLESYSTEM_STREAM {
  uint32_t flags;
  uint32_t draw_kind;  // 4 quads, 1 points
  uint32_t stride;
  uint32_t size;
  uint8_t* data;
};

struct PARTICLESYSTEM_STREAM_TABLE {
  uint32_t marked;  // set once the table is filled
  uint32_t count;
  PARTICLESYSTEM_STREAM streams[PARTICLESYSTEM_STREAM_COUNT];
  // The streams as the graphics module binds them: their device buffers.
  GFX_MODEL_STREAM device[PARTICLESYSTEM_STREAM_COUNT];
  GFX_MODEL_BUFFER_SET set;
};

struct PARTICLESYSTEM_SERVICES {
  // The "VIDEOSETTING_PARTICLEFFECT" setting; empty: drawn.
  int32_t (*Main_GetParticleEffectSetting)() = nullptr;
};
// Copied; null empties every entry.
void Particle_SetServices(const PARTICLESYSTEM_SERVICES* services);
const PARTICLESYSTEM_SERVICES& Particle_GetServices();

// A particle of stream 1.
struct PARTICLESYSTEM_RECORD {
  int16_t position[4];   // x, y, z, speed, quantised
  int16_t direction[4];  // unit vector x 32767, then 0
  float payload[2];      // (-2, -1) until emitted
};
static_assert(sizeof(PARTICLESYSTEM_RECORD) == 24, "a particle is 24 bytes");

class PARTICLESYSTEM_BASE;
using PARTICLESYSTEM_FORMAT_CHECK = int32_t (*)(const GFX_VERTEX_LAYOUT* format);

class PARTICLESYSTEM_BASE {
 public:
  // Stores the count, the model's vertex format and the allocator; builds
  // the system when the format passes the check (the base check when none
  // is given). The model must outlive the system.
  PARTICLESYSTEM_BASE(int32_t count, const GFX_MODEL* model, KZHEAPINTERFACE* allocator, int32_t no_vertex_memory,
                      PARTICLESYSTEM_FORMAT_CHECK check);
  virtual ~PARTICLESYSTEM_BASE();
  // Draws every particle at the time (seconds) through the current view:
  // a four-corner strip per particle, stream 1 (and the particle's stream
  // 0 values) stepping once a particle, one instanced draw per batch of at
  // most 63,488. Stream 1 is uploaded first when an emit changed it. 0
  // without drawing when unbuilt, without a writer or with the setting 0.
  virtual int32_t Draw(GFX_COMMAND_WRITER* writer, float time);
  PARTICLESYSTEM_BASE(const PARTICLESYSTEM_BASE&) = delete;
  PARTICLESYSTEM_BASE& operator=(const PARTICLESYSTEM_BASE&) = delete;

  // Stream 0: only the random element, four shorts at offset 0; a payload
  // element, where present, two floats.
  static int32_t CheckFormat(const GFX_VERTEX_LAYOUT* format);
  // The bytes one block of count particles takes with this format.
  static uint32_t BlockSize(int32_t count, const GFX_VERTEX_LAYOUT* format, int32_t no_vertex_memory);

  int32_t IsBuilt() const { return built; }
  const PARTICLESYSTEM_STREAM* GetStream(uint32_t index) const;

  int32_t count;
  const GFX_VERTEX_LAYOUT* format;
  PARTICLESYSTEM_STREAM_TABLE* streams;
  KZHEAPINTERFACE* allocator;
  void* memory;  // the one block: stream table, then each stream's data
  uint32_t memory_size;
  int32_t built;
  int32_t quad_mode;
  // The shader's parameters: time, viewport, and the quantisation's inverse.
  float inverse_quantise[2][4];

 protected:
  PARTICLESYSTEM_STREAM* Stream(uint32_t index);

 private:
  void Build(int32_t no_vertex_memory);
};

class PARTICLESYSTEM_SIMPLE : public PARTICLESYSTEM_BASE {
 public:
  // minimum and maximum: x, y, z and speed bounds.
  PARTICLESYSTEM_SIMPLE(int32_t count, const GFX_MODEL* model, KZHEAPINTERFACE* allocator, int32_t no_vertex_memory,
                        const float minimum[4], const float maximum[4]);
  // The base check, and in stream 1 the position element of four shorts at
  // 0, four more shorts at 8 and two floats at 16.
  static int32_t CheckFormat(const GFX_VERTEX_LAYOUT* format);
  // Writes the particle at the write index and marks stream 1 dirty: the
  // index written, -1 when the system is not built.
  int32_t Emit(const float position[3], const float velocity[3], float payload1, float payload2);

  float scale[4], bias[4], inverse_scale[4], inverse_bias[4];
  int32_t write_index;
};

// Rounded half away from zero into 16 bits; outside -32768..32767 a value
// would wrap, so it is held at the edge.
inline int16_t Particle_Quantise(float value) {
  if (!(value > -32768.0f)) return -32768;
  if (value >= 32767.0f) return 32767;
  // The fraction of a value below 2^15 is exact.
  const float a = value < 0.0f ? -value : value;
  int32_t t = int32_t(a);
  if (a - float(t) >= 0.5f) ++t;
  return int16_t(value < 0.0f ? -t : t);
}
