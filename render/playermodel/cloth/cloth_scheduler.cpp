#include "render/playermodel/cloth/cloth_scheduler.h"

#include <atomic>
#include <cstring>
#include <new>

#include "platform/thread.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/frame_timing.h"
#include "render/model/model.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/resource/gpu_resource.h"

namespace cloth_scheduler_local {

// Never destroyed: the workers end in the shell's shutdown order
// (PlayerModel_StopClothThreads); a destructor at exit would join workers
// that still wait for work, for ever.
CLOTH_SCHEDULER& Scheduler() {
  alignas(CLOTH_SCHEDULER) static unsigned char storage[sizeof(CLOTH_SCHEDULER)];
  static CLOTH_SCHEDULER* const scheduler = new (storage) CLOTH_SCHEDULER();
  return *scheduler;
}
int32_t started = 0;

// The worker slots' timing stages.
constexpr uint32_t kWorkerStages[CLOTH_MAX_WORKERS] = {GFX_STAGE_CLOTH0, GFX_STAGE_CLOTH1, GFX_STAGE_CLOTH2,
                                                       GFX_STAGE_CLOTH3};
struct STAGE_NAME {
  uint32_t stage;
  const char16_t* name;
};
constexpr STAGE_NAME kStageNames[] = {
    {GFX_STAGE_CLOTH0, u"Cloth0"},
    {GFX_STAGE_CLOTH1, u"Cloth1"},
    {GFX_STAGE_CLOTH_GPU_STALL, u"ClsGpuStall"},
    {GFX_STAGE_CLOTH_FRAME_WAIT, u"ClsDLBlk"},
    {GFX_STAGE_CLOTH2, u"Cloth2"},
    {GFX_STAGE_CLOTH3, u"Cloth3"},
};

int32_t LoadState(CLOTH_JOB* job) { return std::atomic_ref<int32_t>(job->state).load(std::memory_order_acquire); }
void StoreState(CLOTH_JOB* job, int32_t state) {
  std::atomic_ref<int32_t>(job->state).store(state, std::memory_order_release);
}

// How far the frame lies behind the latest queued one.
uint32_t Age(const CLOTH_SCHEDULER* s, uint32_t frame_id) { return s->latest_frame - frame_id; }

void MakeEmpty(CLOTH_JOB* list) { list->next = list->prev = list; }

void Append(CLOTH_JOB* list, CLOTH_JOB* job) {
  job->prev = list->prev;
  job->next = list;
  list->prev->next = job;
  list->prev = job;
}

void Unlink(CLOTH_JOB* job) {
  job->prev->next = job->next;
  job->next->prev = job->prev;
  job->next = job->prev = job;
}

// Under the lock: the list's first queued job that no earlier job of its
// instance holds back.
CLOTH_JOB* FirstTakeable(CLOTH_SCHEDULER* s, CLOTH_JOB* list) {
  for (CLOTH_JOB* j = list->next; j != list; j = j->next)
    if (LoadState(j) == CLOTH_JOB_QUEUED && !PlayerModel_HasEarlierInstanceJob(s, j)) return j;
  return nullptr;
}

// Under the lock: a job of the frame or an older one heads either list.
int FrameAtHead(CLOTH_SCHEDULER* s, uint32_t frame_id) {
  const uint32_t age = Age(s, frame_id);
  for (CLOTH_JOB* list : {&s->output_list, &s->plain_list})
    if (list->next != list && Age(s, list->next->frame_id) >= age) return 1;
  return 0;
}

void Retire(CLOTH_JOB* job) {
  CLOTH_SCHEDULER* s = job->scheduler;
  StoreState(job, CLOTH_JOB_RETIRING);
  s->lock.Enter();
  Unlink(job);
  StoreState(job, CLOTH_JOB_IDLE);
  s->lock.Leave();
  s->retired_event.Signal();
}

}  // namespace cloth_scheduler_local

const void* Util_NextListValue(UTIL_COUNTED_LIST* list) {
  if (!list || list->cursor < 0 || list->cursor >= list->count || !list->entries) return nullptr;
  return list->entries[list->cursor++].first;
}

CLOTH_SCHEDULER* PlayerModel_GetClothScheduler() { return &cloth_scheduler_local::Scheduler(); }

void PlayerModel_InitClothScheduler(CLOTH_SCHEDULER* s) {
  namespace L = cloth_scheduler_local;
  if (!s || s->ready) return;
  s->lock.Init();
  s->work_event.Create(1);
  s->retired_event.Create(1);
  s->output_event.Create(1);
  L::MakeEmpty(&s->output_list);
  L::MakeEmpty(&s->plain_list);
  s->latest_frame = 0;
  s->queued = 0;
  s->waiting = s->stop = 0;
  s->ready = 1;
}

uint32_t CLOTHTHREAD_WORKER::Run(uint32_t processor, uintptr_t data) {
  namespace L = cloth_scheduler_local;
  CLOTH_SCHEDULER* s = reinterpret_cast<CLOTH_SCHEDULER*>(data);
  pinned.store(Platform_PinCurrentThread(static_cast<int32_t>(processor)), std::memory_order_release);
  PlayerModel_SetClothTargetBlock(target);
  while (CLOTH_JOB* job = PlayerModel_TakeClothJob(s, 1)) {
    const uint32_t frame_id = job->frame_id;  // the job may be gone once it is done
    Gfx_BeginTimingStage(L::kWorkerStages[slot], frame_id);
    PlayerModel_RunClothJob(job);
    Gfx_EndTimingStage(L::kWorkerStages[slot], frame_id);
  }
  PlayerModel_SetClothTargetBlock(nullptr);
  // A worker that stopped while another still ran a job wakes the next.
  s->work_event.Signal();
  return 0;
}

int PlayerModel_StartClothThreads(int32_t count, UTIL_COUNTED_LIST* list) {
  namespace L = cloth_scheduler_local;
  CLOTH_SCHEDULER* s = &L::Scheduler();
  if (L::started) PlayerModel_StopClothThreads();
  PlayerModel_InitClothScheduler(s);
  s->lock.Enter();
  s->stop = 0;
  s->waiting = 0;
  s->lock.Leave();
  Gfx_AddFrameEndHook(&PlayerModel_ClothFrameHook, 1);
  for (const L::STAGE_NAME& n : L::kStageNames) Gfx_SetTimingStageName(n.stage, n.name);
  int32_t kept[CLOTH_MAX_WORKERS] = {};
  int32_t distinct = 0;
  if (list) list->cursor = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t* entry = static_cast<const int32_t*>(Util_NextListValue(list));
    const int32_t value = entry ? *entry : -1;
    if (value == -1) continue;
    int32_t seen = 0;
    for (int32_t k = 0; k < distinct; ++k) seen |= kept[k] == value;
    if (!seen && distinct < CLOTH_MAX_WORKERS) kept[distinct++] = value;
  }
  int32_t threads = distinct;
  if (count <= 0 || distinct < 2) {
    threads = 1;
    kept[0] = distinct == 1 ? kept[0] : 0;
  }
  s->worker_count = 0;
  for (int32_t i = 0; i < threads; ++i) {
    CLOTHTHREAD_WORKER& w = s->workers[s->worker_count];
    w.slot = s->worker_count;
    w.pinned.store(-1);
    if (w.Start("cloth", static_cast<uint32_t>(kept[i]), reinterpret_cast<uintptr_t>(s), 0, CLOTH_WORKER_STACK_BYTES,
                0, 1))
      ++s->worker_count;
  }
  L::started = s->worker_count > 0;
  return 1;
}

void PlayerModel_StopClothThreads() {
  namespace L = cloth_scheduler_local;
  CLOTH_SCHEDULER* s = &L::Scheduler();
  if (!L::started) return;
  L::started = 0;
  s->lock.Enter();
  s->stop = 1;
  s->lock.Leave();
  for (int32_t i = 0; i < s->worker_count; ++i) s->work_event.Signal();
  for (int32_t i = 0; i < s->worker_count; ++i) s->workers[i].Close();
  s->worker_count = 0;
  Gfx_RemoveFrameEndHook(&PlayerModel_ClothFrameHook);
}

void* PlayerModel_AllocFrameMemory(GFX_COMMAND_WRITER* node, uint32_t size, uint32_t alignment) {
  if (alignment < 8) alignment = 8;
  for (GFX_COMMAND_WRITER* w = node; w; w = w->next)
    if (void* p = Gfx_CarveCommandMemory(w, size, alignment)) return p;
  return nullptr;
}

CLOTH_JOB_PARAMETERS* PlayerModel_SubmitClothJob(CLOTH_INSTANCE* instance, const GFX_SKINNED_PART* part,
                                                 const float force[4], float scale, int32_t reset, float dt,
                                                 int32_t with_output) {
  namespace L = cloth_scheduler_local;
  CLOTH_SCHEDULER* s = &L::Scheduler();
  if (!instance || !part || !L::started || !Gfx_IsFrameOpen()) return nullptr;
  // Bone indices are 10 bits: a palette shorter than the highest one the
  // skin bindings name would be read past its end.
  if (!PlayerModel_ClothPaletteFits(instance, part)) return nullptr;
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!buffer || !writer) return nullptr;
  CLOTH_JOB* job = static_cast<CLOTH_JOB*>(PlayerModel_AllocFrameMemory(writer, sizeof(CLOTH_JOB), 16));
  if (!job) return nullptr;
  new (job) CLOTH_JOB{};
  job->state = CLOTH_JOB_IDLE;
  job->scheduler = s;
  job->frame_id = buffer->frame_number;
  void* output = nullptr;
  if (with_output) {
    const uint32_t bytes = (static_cast<uint32_t>(PlayerModel_ClothOutputSize(instance)) + 63u) & ~63u;
    output = PlayerModel_AllocFrameMemory(writer, bytes, 128);
    if (!output) return nullptr;
  }
  CLOTH_JOB_PARAMETERS& p = job->parameters;
  p.instance = instance;
  p.part = part;
  p.vertex_buffer = nullptr;
  p.output = output;
  p.scale = scale;
  for (int i = 0; i < 4; ++i) p.force[i] = force ? force[i] : 0.0f;
  p.reset = reset;
  p.dt = dt;
  job->state = CLOTH_JOB_SUBMITTING;
  if (output) {
    // The upload runs where the frame reaches it, in the first pass only; a
    // job whose call could not be recorded would never be retired, so it is
    // not queued.
    const int32_t mode = writer->pass_mask;
    const uint8_t* before = writer->cur;
    Gfx_SetPassMask(writer, 1);
    const uint8_t* call =
        writer->cur != before ? Gfx_RecordAlwaysCallback(writer, &PlayerModel_FinishClothJobCommand, job) : nullptr;
    Gfx_SetPassMask(writer, mode);
    if (!call) return nullptr;
  }
  PlayerModel_QueueClothJob(s, job);
  return &job->parameters;
}

void PlayerModel_QueueClothJob(CLOTH_SCHEDULER* s, CLOTH_JOB* job) {
  namespace L = cloth_scheduler_local;
  s->lock.Enter();
  s->latest_frame = job->frame_id;
  job->order = s->queued++;
  L::StoreState(job, CLOTH_JOB_QUEUED);
  L::Append(job->parameters.output ? &s->output_list : &s->plain_list, job);
  s->lock.Leave();
  s->work_event.Signal();
}

int PlayerModel_HasOlderClothJob(CLOTH_SCHEDULER* s, const CLOTH_JOB* list, uint32_t frame_id) {
  namespace L = cloth_scheduler_local;
  const uint32_t age = L::Age(s, frame_id);
  for (CLOTH_JOB* j = list->next; j != list && L::Age(s, j->frame_id) > age; j = j->next) {
    const int32_t state = L::LoadState(j);
    if (state >= CLOTH_JOB_QUEUED && state <= CLOTH_JOB_WRITING) return 1;
  }
  return 0;
}

int PlayerModel_HasEarlierInstanceJob(CLOTH_SCHEDULER* s, const CLOTH_JOB* job) {
  namespace L = cloth_scheduler_local;
  // Each list is in queue order, so its walk ends at the first job queued
  // after this one (or at the job itself).
  for (CLOTH_JOB* list : {&s->output_list, &s->plain_list})
    for (CLOTH_JOB* j = list->next; j != list && static_cast<int32_t>(j->order - job->order) < 0; j = j->next) {
      if (j->parameters.instance != job->parameters.instance) continue;
      const int32_t state = L::LoadState(j);
      if (state >= CLOTH_JOB_QUEUED && state <= CLOTH_JOB_WRITING) return 1;
    }
  return 0;
}

CLOTH_JOB* PlayerModel_TakeClothJob(CLOTH_SCHEDULER* s, int32_t wait) {
  namespace L = cloth_scheduler_local;
  s->lock.Enter();
  for (;;) {
    CLOTH_JOB* plain = L::FirstTakeable(s, &s->plain_list);
    CLOTH_JOB* with_output = L::FirstTakeable(s, &s->output_list);
    CLOTH_JOB* job = with_output;
    if (!job || (plain && L::Age(s, plain->frame_id) > L::Age(s, job->frame_id))) job = plain;
    if (job && !PlayerModel_HasOlderClothJob(s, &s->output_list, job->frame_id) &&
        !PlayerModel_HasOlderClothJob(s, &s->plain_list, job->frame_id)) {
      L::StoreState(job, CLOTH_JOB_TAKEN);
      s->lock.Leave();
      return job;
    }
    if (!wait || s->stop) break;
    ++s->waiting;
    s->lock.Leave();
    s->work_event.Wait(THREAD_EVENT_INFINITE);
    s->lock.Enter();
    --s->waiting;
  }
  s->lock.Leave();
  return nullptr;
}

void PlayerModel_RunClothJob(CLOTH_JOB* job) {
  namespace L = cloth_scheduler_local;
  CLOTH_SCHEDULER* s = job->scheduler;
  L::StoreState(job, CLOTH_JOB_SOLVING);
  s->runner.solve(&job->parameters);
  L::StoreState(job, CLOTH_JOB_SOLVED);
  if (!job->parameters.output) {
    L::Retire(job);
    return;
  }
  L::StoreState(job, CLOTH_JOB_WRITING);
  s->runner.write(&job->parameters);
  // Release: the vertices are in memory before the replaying thread sees 8.
  L::StoreState(job, CLOTH_JOB_READY);
  s->output_event.Signal();
}

void PlayerModel_UploadClothOutput(CLOTH_JOB* job) {
  const CLOTH_JOB_PARAMETERS& p = job->parameters;
  GFX_MODEL_STREAM* stream = p.vertex_buffer;
  if (!stream || !p.output) return;
  const GPU_HANDLE buffer = Gfx_PeekGpuObject(&stream->resource);
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  // Only the cloth mesh's own buffer, V vertices of 36 bytes, takes the
  // output: another mesh's (a garment drawn as a plain mesh, shared by every
  // player wearing it) would be read as its own layout and drawn as spikes.
  const uint32_t bytes = stream->byte_size;
  if (!buffer || !device || !PlayerModel_IsClothVertexBuffer(stream, p.instance)) return;
  void* target = nullptr;
  if (device->Lock(buffer, 0, 0, &target, GPU_LOCK_DISCARD) != GPU_OK) return;
  if (target) std::memcpy(target, p.output, bytes);
  device->Unlock(buffer);
}

void PlayerModel_FinishClothJob(CLOTH_JOB* job) {
  namespace L = cloth_scheduler_local;
  CLOTH_SCHEDULER* s = job->scheduler;
  while (L::LoadState(job) != CLOTH_JOB_READY) {
    Gfx_BeginTimingStage(GFX_STAGE_CLOTH_GPU_STALL, job->frame_id);
    s->output_event.Wait(THREAD_EVENT_INFINITE);
    Gfx_EndTimingStage(GFX_STAGE_CLOTH_GPU_STALL, job->frame_id);
  }
  PlayerModel_UploadClothOutput(job);
  L::Retire(job);
}

void PlayerModel_FinishClothJobCommand(void* job) { PlayerModel_FinishClothJob(static_cast<CLOTH_JOB*>(job)); }

void PlayerModel_ClothFrameHook() {
  namespace L = cloth_scheduler_local;
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!buffer || !writer) return;
  auto* record = static_cast<CLOTH_FRAME_RECORD*>(PlayerModel_AllocFrameMemory(writer, sizeof(CLOTH_FRAME_RECORD), 8));
  if (record) {
    record->scheduler = &L::Scheduler();
    record->frame_id = buffer->frame_number;
    if (Gfx_RecordAlwaysCallback(writer, &PlayerModel_ClothFrameCommand, record)) return;
  }
  // No room for the wait: the frame's jobs without output must not outlive
  // the frame memory, so the main thread sees them retired itself (those
  // with output retire at their calls, before the replay ends).
  CLOTH_SCHEDULER* s = &L::Scheduler();
  if (!s->ready) return;
  const uint32_t frame_id = buffer->frame_number;
  for (;;) {
    s->lock.Enter();
    const int pending = s->plain_list.next != &s->plain_list && L::Age(s, s->plain_list.next->frame_id) >= L::Age(s, frame_id);
    s->lock.Leave();
    if (!pending) return;
    KZTHREAD_PLATFORM::Sleep(1000);
  }
}

void PlayerModel_ClothFrameCommand(void* data) {
  const CLOTH_FRAME_RECORD* record = static_cast<const CLOTH_FRAME_RECORD*>(data);
  PlayerModel_WaitClothFrame(record->scheduler, record->frame_id);
}

void PlayerModel_WaitClothFrame(CLOTH_SCHEDULER* s, uint32_t frame_id) {
  namespace L = cloth_scheduler_local;
  if (!s || !s->ready) return;
  Gfx_BeginTimingStage(GFX_STAGE_CLOTH_FRAME_WAIT, frame_id);
  s->lock.Enter();
  while (L::FrameAtHead(s, frame_id)) {
    s->lock.Leave();
    s->retired_event.Wait(THREAD_EVENT_INFINITE);
    s->lock.Enter();
  }
  s->lock.Leave();
  Gfx_EndTimingStage(GFX_STAGE_CLOTH_FRAME_WAIT, frame_id);
}

int PlayerModel_ClothFramePending(uint32_t frame_id) {
  namespace L = cloth_scheduler_local;
  CLOTH_SCHEDULER* s = &L::Scheduler();
  if (!s->ready) return 0;
  s->lock.Enter();
  const int pending = L::FrameAtHead(s, frame_id);
  s->lock.Leave();
  return pending;
}

void PlayerModel_FlushClothFrame(uint32_t frame_id) {
  if (PlayerModel_ClothFramePending(frame_id)) Gfx_CallFrameHook();
}
