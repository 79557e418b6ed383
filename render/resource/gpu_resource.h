// The record in every object that owns a device object, and the lock-free
// protocol that decides who creates it, fills or reads it back, and
// releases it.
//
// Any thread may ask for the object, request a transfer or destroy the
// record; creation, transfers and releases run on the device thread, which
// drains the creation, transfer and release lists of GFX_GPU_RESOURCE_LISTS.
// The state and request words change only by compare-exchange, and every
// list (waiters included) is a lock-free stack of engine/memory/lockfree.h,
// so records, spares and waiter cells live in the address window.
//
// States: 0 empty, 1 not created, 2 creation posted, 3 creating, 4 ready,
// 5 ready with a transfer posted, 6 ready with a transfer running.
// Requests: 0 none, 1 read-back, 2 upload, 3 running, 4 cancelled.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/lockfree.h"
#include "engine/memory/window.h"
#include "platform/gpu/gpu_device.h"

enum GFX_GPU_STATE : int32_t {
  GFX_GPU_EMPTY = 0,
  GFX_GPU_NOT_CREATED = 1,
  GFX_GPU_CREATION_POSTED = 2,
  GFX_GPU_CREATING = 3,
  GFX_GPU_READY = 4,
  GFX_GPU_TRANSFER_POSTED = 5,
  GFX_GPU_TRANSFER_RUNNING = 6,
};
enum GFX_GPU_REQUEST : int32_t {
  GFX_GPU_REQUEST_NONE = 0,
  GFX_GPU_REQUEST_READ_BACK = 1,
  GFX_GPU_REQUEST_UPLOAD = 2,
  GFX_GPU_REQUEST_RUNNING = 3,
  GFX_GPU_REQUEST_CANCELLED = 4,
};
// Transfer directions.
constexpr int32_t GFX_TRANSFER_UPLOAD = 0, GFX_TRANSFER_READ_BACK = 1;
constexpr uint32_t GFX_GPU_RESOURCE_TYPES = 9;
// The device object of an alias whose creation pass ran.
constexpr GPU_HANDLE GFX_GPU_ALIAS_MARKER = 0xbadccbadu;

// The 48-byte device sub-record. Waiter cells are 32-bit words in the
// window: while registered a cell holds its link, afterwards the object.
struct GFX_GPU_RESOURCE {
  KZLOCKFREE_HEAD waiters;
  uint32_t tag;  // type 1: the texture kind; type 7: the aliased record (window offset)
  int32_t state;
  int32_t request;
  int32_t type;
  GPU_HANDLE object;
  KZPTR32<uint8_t> owner;  // the object that embeds the record
  KZPTR32<GFX_GPU_RESOURCE> link;  // next record on a device-thread list
  uint32_t last_use_frame;
  uint32_t reserved[2];
};
static_assert(sizeof(GFX_GPU_RESOURCE) == 48, "the device sub-record is 48 bytes");
static_assert(offsetof(GFX_GPU_RESOURCE, waiters) == 0 && alignof(GFX_GPU_RESOURCE) == 8,
              "the waiter head is first and 8-byte aligned for its 64-bit exchange");

struct GFX_GPU_RESOURCE_TYPE {
  GPU_HANDLE (*create)(void* owner, int32_t* needs_transfer);
  int32_t (*transfer)(void* owner, int32_t direction, int32_t* device_lost);
  void (*release)(GFX_GPU_RESOURCE* resource, GPU_HANDLE object);
};

constexpr uint32_t GFX_GPU_RESOURCE_SPARES = 16;
// The device thread's lists and the spare records of deferred releases;
// lives in the window (the GPU thread record).
struct GFX_GPU_RESOURCE_LISTS {
  KZLOCKFREE_HEAD creation;
  KZLOCKFREE_HEAD transfer;
  KZLOCKFREE_HEAD release;
  KZLOCKFREE_HEAD free;
  GFX_GPU_RESOURCE spares[GFX_GPU_RESOURCE_SPARES];
};

// What the protocol needs of the GPU thread module. The frame cycle
// installs its own; tests install a model of it.
struct GFX_GPU_RESOURCE_HOST {
  GFX_GPU_RESOURCE_LISTS* (*lists)();  // null: no device thread
  int32_t (*is_device_thread)();       // the caller holds the device
  GPU_DEVICE* (*device)();             // the caller's device
  int32_t (*module_running)();
  // 0 when the caller must not wait (the main thread recording a frame);
  // else 1, after the frame hook.
  int32_t (*begin_wait)();
  // One empty service packet through the GPU thread, waited for.
  void (*service)();
  // Lets the device thread drain its lists (destroy of a busy record).
  void (*wait_hook)();
  uint32_t (*last_replayed_frame)();
  GPU_HANDLE (*back_buffer)();
  // Hands a record in state 4 to deferred release (null: straight onto the
  // lists).
  void (*release_hook)(const GFX_GPU_RESOURCE* resource);
};
// 1 on the thread that holds the device: the GPU thread, or a borrower
// the module data records as the owner.
int32_t Gfx_IsDeviceThread();
void Gfx_SetGpuResourceHost(const GFX_GPU_RESOURCE_HOST* host);  // null restores the frame cycle's
const GFX_GPU_RESOURCE_HOST* Gfx_GetGpuResourceHost();

// Initialisers (the record in state 0 or zeroed).
void Gfx_InitGpuResource(GFX_GPU_RESOURCE* resource, void* owner, uint32_t tag);
void Gfx_InitGpuResourceType4(GFX_GPU_RESOURCE* resource, void* owner);
void Gfx_InitGpuResourceType5(GFX_GPU_RESOURCE* resource, void* owner);
void Gfx_InitBackBufferResource(GFX_GPU_RESOURCE* resource, void* owner);
void Gfx_InitAliasResource(GFX_GPU_RESOURCE* resource, void* owner, GFX_GPU_RESOURCE* aliased);
void Gfx_InitWrappedResource(GFX_GPU_RESOURCE* resource, void* owner, GPU_HANDLE object);
int32_t Gfx_IsAliasResource(const GFX_GPU_RESOURCE* resource);
// The state word as another thread may be changing it (an acquire load).
int32_t Gfx_GetGpuResourceState(const GFX_GPU_RESOURCE* resource);

void Gfx_RegisterGpuResourceType(int32_t type, const GFX_GPU_RESOURCE_TYPE& callbacks);
void Gfx_UnregisterGpuResourceType(int32_t type);

// Stores the object in the cell when ready; else null, and the cell (a
// window word) waits for creation. A null cell, or one outside the window,
// only posts: nothing writes it later.
void Gfx_RequestGpuObject(GFX_GPU_RESOURCE* resource, uint32_t frame, uint32_t* cell);
void Gfx_RequestTransfer(GFX_GPU_RESOURCE* resource, int32_t direction);
void Gfx_ScheduleTransfer(GFX_GPU_RESOURCE* resource, int32_t read_back);
void Gfx_SetTransferRequest(GFX_GPU_RESOURCE* resource, int32_t value);
void Gfx_WaitForTransfer(GFX_GPU_RESOURCE* resource);
void Gfx_DestroyGpuResource(GFX_GPU_RESOURCE* resource);

// Device thread.
GPU_HANDLE Gfx_GetGpuObject(GFX_GPU_RESOURCE* resource);
GPU_HANDLE Gfx_PeekGpuObject(const GFX_GPU_RESOURCE* resource);
void Gfx_FinishGpuObjectCreation(GFX_GPU_RESOURCE* resource);
int32_t Gfx_CreateGpuObjectNow(GFX_GPU_RESOURCE* resource);
int32_t Gfx_CompleteTransfer(GFX_GPU_RESOURCE* resource, KZLOCKFREE_HEAD* requeue);
void Gfx_ReleaseGpuObject(GFX_GPU_RESOURCE* spare);
void Gfx_ReinitGpuResource(GFX_GPU_RESOURCE* resource);
void Gfx_DetachAliasResource(GFX_GPU_RESOURCE* resource);
void Gfx_CopyGpuResourceIdentity(GFX_GPU_RESOURCE* spare, const GFX_GPU_RESOURCE* resource);

// The lists: every spare on the free list.
void Gfx_InitGpuResourceLists(GFX_GPU_RESOURCE_LISTS* lists);
// One pass over each list; the number of records taken.
int32_t Gfx_RunCreationList(GFX_GPU_RESOURCE_LISTS* lists);
int32_t Gfx_RunTransferList(GFX_GPU_RESOURCE_LISTS* lists);
// Spares whose last use lies in the replayed frame or the three after it
// stay for a later pass; the others are released and freed.
void Gfx_RunReleaseList(GFX_GPU_RESOURCE_LISTS* lists, uint32_t last_replayed_frame);
// Hands the record's object to the release list through a spare, waiting
// for one (on the device thread by running the release list, elsewhere by
// service packets).
void Gfx_QueueDeferredRelease(GFX_GPU_RESOURCE_LISTS* lists, const GFX_GPU_RESOURCE* resource);
// A record whose creation is posted, onto the device thread's creation list.
void Gfx_PushCreation(GFX_GPU_RESOURCE_LISTS* lists, GFX_GPU_RESOURCE* resource);
// Plain objects (types 2 and 3) for release once no frame uses them.
void Gfx_DeferGpuRelease(int32_t type, GPU_HANDLE object);
