// Math-node computers: a rig program bound to one scene instance and run
// once a frame, either queued with the frame (a job of its job graph, or a
// frame callback) on the thread that replays it, or at once on the main
// thread. Queued runs write the instance's skin palette block; inline runs
// write the first part's own 4x4 palette. Models split their uniform scale
// off before the rig runs and the runtime multiplies it back afterwards.
//
// Every computer operation is the main thread's; queued work runs on the
// replaying thread and reads only its RIG_JOB_ARGS, the palette block and
// the tables the model wrote into frame memory.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/thread/thread.h"
#include "render/rig/rig_program.h"

struct GFX_COMMAND_BUFFER;
struct GFX_COMMAND_WRITER;
struct GFX_PALETTE_BLOCK;
class KZJOBGRAPH_JOB;

// One queued run, carved from the command writer at Schedule; it lives in
// the frame's memory until the frame is done, and is never stored.
struct RIG_JOB_ARGS {
  GFX_SCENE_INSTANCE* instance;
  RIG_PROGRAM program;
  GFX_PALETTE_BLOCK* palette;  // the instance's skin palette block of the frame
  float scale;
  const float* channels;
  const float* inputs;
  float* model_values;
  float* part_values;  // the first part's float array, taken at Schedule
  // The palette's matrix count (bits 18-31 of its header, up to 16383) of
  // 4x4 matrices, 16-byte aligned, carved with the record: the frame's
  // memory has room for them where the replaying thread's stack may not.
  float* outputs;
};

class NEW_MATHNODE_COMPUTER_INTERFACE {
 public:
  NEW_MATHNODE_COMPUTER_INTERFACE() = default;
  NEW_MATHNODE_COMPUTER_INTERFACE(const NEW_MATHNODE_COMPUTER_INTERFACE&) = delete;
  NEW_MATHNODE_COMPUTER_INTERFACE& operator=(const NEW_MATHNODE_COMPUTER_INTERFACE&) = delete;
  virtual ~NEW_MATHNODE_COMPUTER_INTERFACE() = default;
  // The sizes describe the tables the model supplies; nothing keeps them.
  virtual void Init(GFX_SCENE_INSTANCE* instance, RIG_PROGRAM program, int32_t channel_count,
                    int32_t input_bytes) = 0;
  // Waits until the frame of the last queued run is done, then unbinds.
  virtual void Finish() = 0;
  // A computer of the same class in `memory`, bound to `instance` with
  // this computer's program; null for null memory.
  virtual NEW_MATHNODE_COMPUTER_INTERFACE* Clone(void* memory, GFX_SCENE_INSTANCE* instance) = 0;
  virtual void Setup(const float* channels, float scale, const float* inputs, float* model_values) = 0;
  virtual void RunIfPending() = 0;
  // The dependent capacity is how many jobs may later wait for this one.
  virtual KZJOBGRAPH_JOB* Schedule(GFX_COMMAND_WRITER* writer, GFX_PALETTE_BLOCK* palette, float scale,
                                   const float* channels, const float* inputs, float* model_values,
                                   uint16_t dependent_capacity) = 0;
  virtual KZJOBGRAPH_JOB* GetJob() { return nullptr; }
};

// What both computer kinds hold between Init and Finish: the bound
// instance and program, and the tables the last Setup named.
struct RIG_BINDING {
  // Binds `bound` and `run` and forgets every table.
  void Bind(GFX_SCENE_INSTANCE* bound, RIG_PROGRAM run);
  // Keeps the tables of one run and the first part's palette and floats;
  // 0, keeping nothing, for an instance the runtime cannot write.
  int Store(const float* table, float s, const float* values, float* model);
  // Runs the program on the stored tables into the first part's palette.
  void RunStored() const;

  float scale = 0.0f;
  GFX_SCENE_INSTANCE* instance = nullptr;
  RIG_PROGRAM program = nullptr;
  const float* channels = nullptr;
  const float* inputs = nullptr;
  float* model_values = nullptr;
  GFX_COMMAND_BUFFER* scheduled_buffer = nullptr;  // null until a Schedule since Init
  float* part_palette = nullptr;
  float* part_values = nullptr;
};

// Runs its program as a job of the frame's job graph. Before its first
// Schedule after Init every RunIfPending runs the program inline with what
// the last Setup stored (timed as "MNStall"); from then on RunIfPending
// does nothing until Finish.
class NEW_MATHNODE_COMPUTER_JOBGRAPH final : public NEW_MATHNODE_COMPUTER_INTERFACE, public RIG_BINDING {
 public:
  NEW_MATHNODE_COMPUTER_JOBGRAPH() = default;
  ~NEW_MATHNODE_COMPUTER_JOBGRAPH() override;
  void Init(GFX_SCENE_INSTANCE* instance, RIG_PROGRAM program, int32_t channel_count, int32_t input_bytes) override;
  void Finish() override;
  NEW_MATHNODE_COMPUTER_INTERFACE* Clone(void* memory, GFX_SCENE_INSTANCE* instance) override;
  void Setup(const float* channels, float scale, const float* inputs, float* model_values) override;
  void RunIfPending() override;
  KZJOBGRAPH_JOB* Schedule(GFX_COMMAND_WRITER* writer, GFX_PALETTE_BLOCK* palette, float scale,
                           const float* channels, const float* inputs, float* model_values,
                           uint16_t dependent_capacity) override;
  KZJOBGRAPH_JOB* GetJob() override { return job; }

  THREAD_EVENT completion_event;  // manual reset, created signalled by Init
  KZJOBGRAPH_JOB* job = nullptr;
};

// Runs its program as a frame callback of the command buffer; a Setup arms
// one inline run, which the next RunIfPending performs.
class NEW_MATHNODE_COMPUTER_GENSRC final : public NEW_MATHNODE_COMPUTER_INTERFACE, public RIG_BINDING {
 public:
  void Init(GFX_SCENE_INSTANCE* instance, RIG_PROGRAM program, int32_t channel_count, int32_t input_bytes) override;
  void Finish() override;
  NEW_MATHNODE_COMPUTER_INTERFACE* Clone(void* memory, GFX_SCENE_INSTANCE* instance) override;
  void Setup(const float* channels, float scale, const float* inputs, float* model_values) override;
  void RunIfPending() override;
  KZJOBGRAPH_JOB* Schedule(GFX_COMMAND_WRITER* writer, GFX_PALETTE_BLOCK* palette, float scale,
                           const float* channels, const float* inputs, float* model_values,
                           uint16_t dependent_capacity) override;

  int32_t pending = 0;  // 1 between Setup and the inline run
};

// A computer whose class is chosen at run time, held in place.
struct NEW_MATHNODE_COMPUTER_STORAGE {
  static constexpr size_t kBytes = sizeof(NEW_MATHNODE_COMPUTER_JOBGRAPH) > sizeof(NEW_MATHNODE_COMPUTER_GENSRC)
                                       ? sizeof(NEW_MATHNODE_COMPUTER_JOBGRAPH)
                                       : sizeof(NEW_MATHNODE_COMPUTER_GENSRC);
  static constexpr size_t kAlign = alignof(NEW_MATHNODE_COMPUTER_JOBGRAPH) > alignof(NEW_MATHNODE_COMPUTER_GENSRC)
                                       ? alignof(NEW_MATHNODE_COMPUTER_JOBGRAPH)
                                       : alignof(NEW_MATHNODE_COMPUTER_GENSRC);

  NEW_MATHNODE_COMPUTER_STORAGE() = default;
  NEW_MATHNODE_COMPUTER_STORAGE(const NEW_MATHNODE_COMPUTER_STORAGE&) = delete;
  NEW_MATHNODE_COMPUTER_STORAGE& operator=(const NEW_MATHNODE_COMPUTER_STORAGE&) = delete;
  ~NEW_MATHNODE_COMPUTER_STORAGE() { Destroy(); }

  // A GENSRC for a non-zero flag, a JOBGRAPH for 0 (a computer held before
  // is destroyed first).
  NEW_MATHNODE_COMPUTER_INTERFACE* Construct(int32_t flag);
  // Runs the held computer's destructor without freeing; nothing when none.
  void Destroy();

  alignas(kAlign) unsigned char memory[kBytes];
  NEW_MATHNODE_COMPUTER_INTERFACE* computer = nullptr;
};

// Splits the uniform scale off: s = the length of source row 0, the
// destination the source with x, y and z of every row times 1/s (the
// fourth column unchanged). A zero row 0 returns 0 and copies the matrix
// as it is. The destination may be the source.
float Rig_SplitMatrixScale(const float* source, float* destination);
// x, y and z of every row of `count` consecutive 4x4 matrices times *scale.
void Rig_ScaleMatrices(float* matrices, uint32_t count, const float* scale);

// A queued run on the replaying thread: the program writes the record's
// outputs, whose first bone-count entries become the palette (the channel
// table at the start of the block's data area is overwritten).
void Rig_RunProgramJob(void* args);
void Rig_RunProgramCallback(GFX_COMMAND_BUFFER* buffer, void* args);
// The program straight into the first part's 4x4 palette, then the scale.
void Rig_RunProgramInline(NEW_MATHNODE_COMPUTER_JOBGRAPH* computer);

// Main-thread ticks (Util_ReadTimer) of the JOBGRAPH inline runs since the
// last "MNStall" report.
extern uint64_t Rig_StallTicks;
// The shell's start-up call: counts its calls; the first registers the
// statistic with the frame statistics display.
void Rig_InitStallStatistic();
void Rig_RegisterStallStatistic();
// Once a frame while the statistics display is on: the "MNStall" row from
// tick 0 to Rig_StallTicks, which then starts again from 0.
void Rig_ReportStallStatistic();
