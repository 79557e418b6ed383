// The GPU side of the frame cycle: packets, the graphics modules and the
// thread "pusher" that replays frames, presents them and pumps the window.
//
// Every closed frame and every device or window command reaches the GPU
// side as a GFX_GPU_PACKET. The default module queues them for "pusher";
// the lock-step module runs each on the submitting thread once the queue
// has drained. One lock guards the queue, packet states and the hand-back
// of command buffers; waiters sleep on the manual-reset done event, which
// each resets under the lock before it sleeps.
#pragma once
#include <cstdint>

#include "engine/thread/thread.h"
#include "platform/gpu/gpu_device.h"
#include "render/resource/gpu_resource.h"

struct GFX_COMMAND_BUFFER;
struct GFX_GPU_THREAD;

enum GFX_PACKET_STATE : int32_t { GFX_PACKET_IDLE = 0, GFX_PACKET_SUBMITTED = 1, GFX_PACKET_TAKEN = 2, GFX_PACKET_DONE = 3 };
enum GFX_PACKET_KIND : int32_t {
  GFX_PACKET_SERVICE = 0,
  GFX_PACKET_SYNC = 1,
  GFX_PACKET_QUIT = 2,
  GFX_PACKET_CREATE_WINDOW = 3,
  GFX_PACKET_DESTROY_WINDOW = 4,
  GFX_PACKET_CREATE_DEVICE = 5,
  GFX_PACKET_RELEASE_DEVICE = 6,
  GFX_PACKET_RESET_DEVICE = 7,
  GFX_PACKET_FRAME = 8,
};

struct GFX_GPU_PACKET {
  GFX_GPU_PACKET* next;
  GFX_GPU_PACKET* previous;
  int32_t state;  // read and written through std::atomic_ref
  int32_t kind;
  uint64_t time_submitted;
  uint64_t time_taken;
  uint64_t time_done;
};

// The graphics module interface, in slot order.
class KZGPUTHREAD_GRAPHICS_INTERFACE {
 public:
  virtual int32_t IsLockStep() = 0;                                     // 0
  virtual void Start(uint32_t (*body)(GFX_GPU_THREAD*), GFX_GPU_THREAD* record) = 0;  // 1
  virtual void AfterReplay() = 0;                                       // 2
  virtual void Spare() = 0;                                             // 3
  virtual void* GetWindow() = 0;                                        // 4
  virtual GPU_DIRECT3D* CreateDirect3D() = 0;                           // 5
  virtual GPU_DEVICE* CreateDevice(GPU_PRESENT_PARAMETERS* out) = 0;    // 6
  virtual void ReleaseDirect3D() = 0;                                   // 7
  virtual void ReleaseDevice() = 0;                                     // 8
  virtual void PumpMessages() = 0;                                      // 9
  virtual void ApplyWindowMode() = 0;                                   // 10
  virtual void CreateWindow(int32_t x, int32_t y) = 0;                  // 11
  virtual void DestroyWindow() = 0;                                     // 12
  virtual int32_t GetStatus(int32_t* exit_code) = 0;                    // 13
  virtual ~KZGPUTHREAD_GRAPHICS_INTERFACE() = default;                  // 14
};

// The default (threaded) and lock-step modules share every slot but 0 and
// 1, and add 15 to 18.
class KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE : public KZGPUTHREAD_GRAPHICS_INTERFACE {
 public:
  explicit KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE(GFX_GPU_THREAD** record) : record_(record) {}
  int32_t IsLockStep() override { return 0; }
  void Start(uint32_t (*)(GFX_GPU_THREAD*), GFX_GPU_THREAD*) override {}
  void AfterReplay() override {}
  void Spare() override {}
  void* GetWindow() override;
  GPU_DIRECT3D* CreateDirect3D() override;
  GPU_DEVICE* CreateDevice(GPU_PRESENT_PARAMETERS* out) override;
  void ReleaseDirect3D() override;
  void ReleaseDevice() override;
  void PumpMessages() override;
  void ApplyWindowMode() override;
  void CreateWindow(int32_t x, int32_t y) override;
  void DestroyWindow() override;
  int32_t GetStatus(int32_t* exit_code) override;
  virtual void BeginScene();                         // 15
  virtual void EndScene();                           // 16
  virtual void Present(GFX_COMMAND_BUFFER* buffer);  // 17
  virtual void ResetDevice();                        // 18

 protected:
  GFX_GPU_THREAD* Record() const { return *record_; }
  GFX_GPU_THREAD** record_;
};

class KZGPUTHREAD_LOCKSTEP_GRAPHICS_MODULE final : public KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE {
 public:
  using KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE;
  int32_t IsLockStep() override { return 1; }
};

// The plug-in module does nothing in every slot: no window, no device.
class KZGPUTHREAD_PLUGIN_GRAPHICS_MODULE final : public KZGPUTHREAD_GRAPHICS_INTERFACE {
 public:
  int32_t IsLockStep() override { return 0; }
  void Start(uint32_t (*)(GFX_GPU_THREAD*), GFX_GPU_THREAD*) override {}
  void AfterReplay() override {}
  void Spare() override {}
  void* GetWindow() override { return nullptr; }
  GPU_DIRECT3D* CreateDirect3D() override { return nullptr; }
  GPU_DEVICE* CreateDevice(GPU_PRESENT_PARAMETERS*) override { return nullptr; }
  void ReleaseDirect3D() override {}
  void ReleaseDevice() override {}
  void PumpMessages() override {}
  void ApplyWindowMode() override {}
  void CreateWindow(int32_t, int32_t) override {}
  void DestroyWindow() override {}
  int32_t GetStatus(int32_t* exit_code) override {
    if (exit_code) *exit_code = 0;
    return 0;
  }
};

// The thread object of "pusher".
class KZGPUTHREAD_THREADER final : public KZTHREAD {
 public:
  uint32_t Run(uint32_t start_value, uintptr_t user_data) override;
};

struct GFX_GPU_TIMING {
  uint64_t start, end, replay, present, wait, pump;
};

struct GFX_FRAME_QUERY {
  GPU_HANDLE query;
  GFX_FRAME_QUERY* previous;
  GFX_FRAME_QUERY* next;
};

struct GFX_GPU_THREAD {
  uint32_t device_type;
  uint32_t behaviour_flags;
  GPU_PRESENT_PARAMETERS present_parameters;
  GPU_ADAPTER_IDENTIFIER adapter_identifier;
  KZGPUTHREAD_THREADER threader;
  THREAD_EVENT work_event;
  THREAD_EVENT done_event;
  UTIL_LOCK queue_lock;
  GFX_GPU_PACKET queue;  // sentinel
  GFX_GPU_RESOURCE_LISTS resources;  // the creation, transfer and release lists
  uint32_t last_frame;
  void* window;
  int32_t fullscreen;
  int32_t terminate_on_quit;
  int32_t limiter_rebuild;
  int32_t lock_step;
  KZGPUTHREAD_GRAPHICS_INTERFACE* module;
  GFX_FRAME_QUERY queries[4];
  GFX_FRAME_QUERY* current_query;
  GFX_FRAME_QUERY* wait_query;
  uint64_t set_up_time;
  GFX_GPU_TIMING timing[3];
  GFX_GPU_TIMING* write_timing;
  GFX_GPU_TIMING* published_timing;
  int32_t quit;
  int32_t exit_code;
  int32_t started;
};

// The modules by index; the global index starts at 0 (the default one).
KZGPUTHREAD_GRAPHICS_INTERFACE* Gfx_GetGraphicsModule(int32_t index);
void Gfx_SetGraphicsModuleIndex(int32_t index);
int32_t Gfx_GetGraphicsModuleIndex();
// The Direct3D object module operation 5 makes: headless unless a maker is
// installed (the program's OpenGL device). Null restores the headless one.
void Gfx_SetDirect3DMaker(GPU_DIRECT3D* (*maker)());

int Gfx_InitGpuThread(GFX_GPU_THREAD* record, int32_t window_flag);
void Gfx_StartGpuThread(GFX_GPU_THREAD* record);
void Gfx_SubmitFrame(GFX_GPU_THREAD* record, GFX_GPU_PACKET* packet);
void Gfx_WaitPacket(GFX_GPU_THREAD* record, GFX_GPU_PACKET* packet);
// Builds a packet of the kind, submits it and waits for it.
void Gfx_SendPacket(GFX_GPU_THREAD* record, int32_t kind);
void Gfx_FlushQueue(GFX_GPU_THREAD* record);
void Gfx_FlushDeferred(GFX_GPU_THREAD* record);
uint32_t Gfx_GpuThreadMain(GFX_GPU_THREAD* record);
int32_t Gfx_ExecuteFrame(GFX_GPU_THREAD* record, GFX_GPU_PACKET* packet);
// A device command packet (window, device) run on the calling thread.
void Gfx_RunPacketDirect(GFX_GPU_THREAD* record, GFX_GPU_PACKET* packet);
void Gfx_PresentFrame(GFX_GPU_THREAD* record, GFX_COMMAND_BUFFER* buffer);
void Gfx_TestTerminate(GFX_GPU_THREAD* record);
void Gfx_SetGpuThreadProcessor(GFX_GPU_THREAD* record, int32_t processor);
void Gfx_SetTerminateOnQuit(int32_t flag);
int32_t Gfx_GetTerminateOnQuit();
void Gfx_SetThreadName(const char* name);
void Gfx_CreateFrameQueries(GFX_GPU_THREAD* record);
void Gfx_ReleaseFrameQueries(GFX_GPU_THREAD* record);
// Shutdown: release device (6), destroy window (4) and quit (2), each
// waited for, then "pusher" is joined and the record's events and lock
// closed.
void Gfx_StopGpuThread(GFX_GPU_THREAD* record);
// How a test sees the packets that the GPU side took, in order (kind in
// the low byte, frame number above); null turns it off.
void Gfx_SetPacketTrace(void (*trace)(int32_t kind, uint32_t frame));
