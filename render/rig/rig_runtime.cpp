/*
 * Runs rig programs for scene instances along two paths that start from the same target check. The
 * inline path keeps its tables in RIG_BINDING through Setup, and RunIfPending later writes the
 * first part's own matrices. The queued path carves a RIG_JOB_ARGS record and an output block from
 * the command writer at Schedule, and the replay turns those outputs into the skin palette. A
 * computer goes through Init, then Setup or Schedule each frame, then Finish, which waits for the
 * queued work before it unbinds. Inline time of the job-graph class gathers in Rig_StallTicks
 * until the statistics report empties it.
 */
#include "render/rig/rig_runtime.h"

#include <cstring>
#include <new>

#include "engine/debug/timing_table.h"
#include "engine/time/timer.h"
#include "gameplay/anim/services/small_math.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_group.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/frame_stats.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

uint64_t Rig_StallTicks = 0;

namespace rig_runtime_local {

int32_t stall_statistic_starts = 0;

// Sixteen floats of four bytes, one output matrix of a program.
constexpr uint32_t kMatrixBytes = 64;
constexpr uint32_t kStallColour = 0xff7d00e1u;

// What a run writes into: the first part (its 4x4 palette and float
// array) and the first mesh. An instance lacking a part, a palette, a
// mesh or a bone gives nothing, and its computer is neither set up nor
// scheduled.
struct TARGETS {
  GFX_SCENE_PART* part;
  GFX_MODEL* mesh;
};

// Both bone counts are tested because each path uses its own: the inline scale loops over the
// joints of the part's model, the queued palette over those of the mesh. On 0, `out` is left
// unwritten.
int FindTargets(const GFX_SCENE_INSTANCE* instance, TARGETS* out) {
  if (!instance || instance->part_count <= 0 || !instance->parts) return 0;
  auto* part = reinterpret_cast<GFX_SCENE_PART*>(instance->Parts());
  GFX_MODEL* mesh = instance->GetFirstSkeleton();
  if (!part->world_matrices || Gfx_GetModelJointCount(part->model.get()) < 1 || Gfx_GetModelJointCount(mesh) < 1)
    return 0;
  out->part = part;
  out->mesh = mesh;
  return 1;
}

// Null when the part has no float array, and the program is then handed that null. The const_cast
// is needed because programs write through this pointer.
float* PartValues(const GFX_SCENE_PART* part) {
  return part->parameter_values ? reinterpret_cast<float*>(const_cast<uint8_t*>(part->parameter_values.get()))
                                : nullptr;
}

// The inline run both classes share: results straight into the first
// part's palette, then the scale unless it is exactly 1.0 (NaN is not).
void RunInline(RIG_PROGRAM program, const float* channels, const float* inputs, GFX_SCENE_INSTANCE* instance,
               float* palette, float* part_values, float* model_values, float scale) {
  TARGETS t;
  // Looked up again at run time for the bone count; the palette itself is the pointer Store took
  // earlier.
  if (!palette || !FindTargets(instance, &t)) return;
  if (program) program(channels, inputs, instance, palette, part_values, model_values);
  if (!(scale == 1.0f)) Rig_ScaleMatrices(palette, Gfx_GetModelJointCount(t.part->model.get()), &scale);
}

// Carves the record and its outputs for one queued run; null when the
// instance has nothing to write or the frame's memory is short.
RIG_JOB_ARGS* CarveRun(GFX_COMMAND_WRITER* writer, GFX_SCENE_INSTANCE* instance, RIG_PROGRAM program,
                       GFX_PALETTE_BLOCK* palette, float scale, const float* channels, const float* inputs,
                       float* model_values) {
  TARGETS t;
  // Rig_RunProgramJob uses the palette's data and the first skeleton without testing them, so they
  // are checked here, before anything is queued.
  if (!writer || !palette || !palette->data || !FindTargets(instance, &t)) return nullptr;
  const uint32_t matrices = Gfx_PaletteEntries(palette->header);
  // The palette takes one output per bone of the mesh.
  if (matrices < Gfx_GetModelJointCount(t.mesh)) return nullptr;
  // Sized by the palette's entries and not by the mesh's joints: 100 entries take 6400 bytes even
  // for a mesh of 60 bones. The block is not cleared; the program fills it.
  auto* outputs = static_cast<float*>(Gfx_CarveCommandMemory(writer, matrices * kMatrixBytes, 16));
  if (!outputs) return nullptr;
  auto* args = static_cast<RIG_JOB_ARGS*>(Gfx_CarveCommandMemory(writer, sizeof(RIG_JOB_ARGS), 16));
  if (!args) return nullptr;
  *args = RIG_JOB_ARGS{instance, program, palette, scale, channels, inputs, model_values, PartValues(t.part), outputs};
  return args;
}

}  // namespace rig_runtime_local

float Rig_SplitMatrixScale(const float* source, float* destination) {
  float m[16];
  // Worked on in a copy, which is what lets source and destination be the same matrix.
  std::memcpy(m, source, sizeof(m));
  // A row 0 of (0, 3, 4) gives s = 5, and the rows below are then multiplied by 0.2.
  const float s = Util_Sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
  if (s != 0.0f) {
    const float inverse = 1.0f / s;
    // Row 3 is divided too, so a 10 there becomes 2 at scale 5. Rig_ScaleMatrices multiplies all
    // four rows as well, which brings it back to 10.
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 3; ++k) m[4 * row + k] *= inverse;
  }
  std::memcpy(destination, m, sizeof(m));
  return s;
}

void Rig_ScaleMatrices(float* matrices, uint32_t count, const float* scale) {
  if (!matrices || !scale) return;
  const float s = *scale;
  for (uint32_t i = 0; i < count; ++i)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 3; ++k) matrices[16 * i + 4 * row + k] *= s;
}

void Rig_RunProgramJob(void* record) {
  auto* args = static_cast<RIG_JOB_ARGS*>(record);
  if (!args) return;
  if (args->program)
    args->program(args->channels, args->inputs, args->instance, args->outputs, args->part_values, args->model_values);
  // The scale goes to the palette builder here, where an inline run applies it with
  // Rig_ScaleMatrices. The skeleton is fetched from the instance at replay time, so the instance
  // must outlive the queued run; the wait in Finish covers that.
  Gfx_BuildSkinPalette(args->palette->data.get(), args->instance->GetFirstSkeleton(),
                       reinterpret_cast<const KZMATRIX*>(args->outputs), &args->scale);
}

void Rig_RunProgramCallback(GFX_COMMAND_BUFFER*, void* args) { Rig_RunProgramJob(args); }

// Does not wait for queued work, and it forgets scheduled_buffer, the only handle to wait on.
// Finish therefore waits first and binds null afterwards.
void RIG_BINDING::Bind(GFX_SCENE_INSTANCE* bound, RIG_PROGRAM run) {
  instance = bound;
  program = run;
  channels = inputs = nullptr;
  model_values = part_palette = part_values = nullptr;
  scheduled_buffer = nullptr;
  scale = 0.0f;
}

int RIG_BINDING::Store(const float* table, float s, const float* values, float* model) {
  rig_runtime_local::TARGETS t;
  // On failure the fields of an earlier successful Store stay as they were.
  if (!rig_runtime_local::FindTargets(instance, &t)) return 0;
  // Taken now and used at the run, so the part's matrices must stay where they are in between.
  part_palette = &t.part->world_matrices.get()->m[0][0];
  part_values = rig_runtime_local::PartValues(t.part);
  channels = table;
  scale = s;
  inputs = values;
  model_values = model;
  return 1;
}

void RIG_BINDING::RunStored() const {
  rig_runtime_local::RunInline(program, channels, inputs, instance, part_palette, part_values, model_values, scale);
}

void Rig_RunProgramInline(NEW_MATHNODE_COMPUTER_JOBGRAPH* c) {
  if (c) c->RunStored();
}

// Closes the event without waiting for queued work; that is the task of Finish.
NEW_MATHNODE_COMPUTER_JOBGRAPH::~NEW_MATHNODE_COMPUTER_JOBGRAPH() { completion_event.Close(); }

void NEW_MATHNODE_COMPUTER_JOBGRAPH::Init(GFX_SCENE_INSTANCE* bound, RIG_PROGRAM run, int32_t, int32_t) {
  completion_event.Close();  // a second Init keeps one event
  // Signalled straight after creation, so the endless wait in Finish returns at once unless
  // something has reset the event.
  if (completion_event.Create(0)) completion_event.Signal(0);
  Bind(bound, run);
  job = nullptr;
}

void NEW_MATHNODE_COMPUTER_JOBGRAPH::Finish() {
  // The frame that ran the last queued work is done: nothing reads this
  // computer's tables any more.
  Gfx_WaitForCommandBuffer(scheduled_buffer);
  Bind(nullptr, nullptr);
  // An event the system refused was never made: there is nothing to wait for.
  if (completion_event.handle) completion_event.Wait(THREAD_EVENT_INFINITE);
  completion_event.Close();
}

NEW_MATHNODE_COMPUTER_INTERFACE* NEW_MATHNODE_COMPUTER_JOBGRAPH::Clone(void* memory, GFX_SCENE_INSTANCE* bound) {
  if (!memory) return nullptr;
  // Built in the caller's memory, which must be large and aligned enough for this class and is
  // released by an explicit destructor call. Only the program carries over; the clone starts with
  // no tables.
  auto* clone = new (memory) NEW_MATHNODE_COMPUTER_JOBGRAPH();
  clone->Init(bound, program, 0, 0);
  return clone;
}

void NEW_MATHNODE_COMPUTER_JOBGRAPH::Setup(const float* table, float s, const float* values, float* model) {
  Store(table, s, values, model);
}

void NEW_MATHNODE_COMPUTER_JOBGRAPH::RunIfPending() {
  if (scheduled_buffer) return;  // a job computer since its first Schedule
  const uint64_t start = Util_ReadTimer();
  Rig_RunProgramInline(this);
  Rig_StallTicks += Util_ReadTimer() - start;
}

KZJOBGRAPH_JOB* NEW_MATHNODE_COMPUTER_JOBGRAPH::Schedule(GFX_COMMAND_WRITER* writer, GFX_PALETTE_BLOCK* palette,
                                                         float s, const float* table, const float* values,
                                                         float* model, uint16_t dependent_capacity) {
  // Set before the checks, so with a writer given, inline runs stop and Finish waits on this
  // buffer even when no job comes of the call.
  scheduled_buffer = writer ? writer->owner : nullptr;
  if (!instance || !program) return nullptr;
  // Cleared before the carve, so that GetJob does not hand out an earlier job if the carve fails.
  job = nullptr;
  RIG_JOB_ARGS* args = rig_runtime_local::CarveRun(writer, instance, program, palette, s, table, values, model);
  if (!args) return nullptr;
  job = Gfx_ExternalJobScheduler() ? Gfx_CreateScheduledJob(writer, &Rig_RunProgramJob, args, nullptr, dependent_capacity)
                                   : Gfx_CreateJob(writer, &Rig_RunProgramJob, args, nullptr, dependent_capacity);
  return job;
}

void NEW_MATHNODE_COMPUTER_GENSRC::Init(GFX_SCENE_INSTANCE* bound, RIG_PROGRAM run, int32_t, int32_t) {
  Bind(bound, run);
  pending = 0;
}

void NEW_MATHNODE_COMPUTER_GENSRC::Finish() {
  Gfx_WaitForCommandBuffer(scheduled_buffer);
  Bind(nullptr, nullptr);
  pending = 0;
}

NEW_MATHNODE_COMPUTER_INTERFACE* NEW_MATHNODE_COMPUTER_GENSRC::Clone(void* memory, GFX_SCENE_INSTANCE* bound) {
  if (!memory) return nullptr;
  auto* clone = new (memory) NEW_MATHNODE_COMPUTER_GENSRC();
  // The new object's field defaults already match a fresh Bind, so only these two need setting.
  clone->instance = bound;
  clone->program = program;
  return clone;
}

void NEW_MATHNODE_COMPUTER_GENSRC::Setup(const float* table, float s, const float* values, float* model) {
  // Armed only when the instance can be written; a failed Store does not disturb a run armed
  // before.
  if (Store(table, s, values, model)) pending = 1;
}

// One run for each arming: without another Setup a second call does nothing. Unlike the job-graph
// class, a Schedule does not turn this off.
void NEW_MATHNODE_COMPUTER_GENSRC::RunIfPending() {
  if (!pending) return;
  RunStored();
  pending = 0;
}

KZJOBGRAPH_JOB* NEW_MATHNODE_COMPUTER_GENSRC::Schedule(GFX_COMMAND_WRITER* writer, GFX_PALETTE_BLOCK* palette,
                                                       float s, const float* table, const float* values,
                                                       float* model, uint16_t) {
  scheduled_buffer = writer ? writer->owner : nullptr;
  if (!instance || !program) return nullptr;
  RIG_JOB_ARGS* args = rig_runtime_local::CarveRun(writer, instance, program, palette, s, table, values, model);
  // The callback joins the current command buffer while Finish waits on the writer's owner, so the
  // writer must belong to the current buffer.
  if (args) Gfx_AddFrameCallback(Gfx_GetCurrentCommandBuffer(), &Rig_RunProgramCallback, args, 1);
  // There is no job for others to depend on, whether or not the callback was added.
  return nullptr;
}

NEW_MATHNODE_COMPUTER_INTERFACE* NEW_MATHNODE_COMPUTER_STORAGE::Construct(int32_t flag) {
  // Both classes are built in the same bytes, so the old object has to end before the new one
  // begins.
  Destroy();
  if (flag) computer = new (memory) NEW_MATHNODE_COMPUTER_GENSRC();
  else computer = new (memory) NEW_MATHNODE_COMPUTER_JOBGRAPH();
  return computer;
}

void NEW_MATHNODE_COMPUTER_STORAGE::Destroy() {
  if (!computer) return;
  computer->~NEW_MATHNODE_COMPUTER_INTERFACE();
  computer = nullptr;
}

void Rig_InitStallStatistic() {
  // The post-increment lets only the call that sees 0 register, so the callback is not added
  // twice.
  if (rig_runtime_local::stall_statistic_starts++ == 0) Rig_RegisterStallStatistic();
}

void Rig_RegisterStallStatistic() { Gfx_AddStatsCallback(&Rig_ReportStallStatistic, 1); }

void Rig_ReportStallStatistic() {
  // Ticks keep adding up while the display is off, so the first row after it is switched on covers
  // that whole time.
  if (!Gfx_IsStatsDisplayOn()) return;
  UTIL_TIMING_TABLE* table = Gfx_GetTimingTable();
  const int32_t row = Util_AddTimingRow(table, u"MNStall", rig_runtime_local::kStallColour, 0, Util_SecondsPerTick);
  Util_EndTimingRow(table, row, Rig_StallTicks);
  Rig_StallTicks = 0;
}
