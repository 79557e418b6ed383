// The game loader: the one list of items that brings a match's packages
// into memory before the match screen is entered. Begin takes a snapshot of
// both teams and asks every item whether the coming match needs it; Update,
// run once a frame, starts the items strictly one at a time in array order,
// each only after the one before it has finished (loaded or failed), and
// answers 0 for a frame in which an item failed, 2 while one still works
// and 1 when all are done (or the loader is idle); Unload releases what was
// started, last first, and drops the snapshot.
//
// GameLoader_Get's loader is created once at module initialisation
// (GameLoader_Start) and lives as long as the program: its 97 items are
// built into one 8-aligned arena of the main heap sized from their classes.
// Everything here runs on the main thread.
#pragma once
#include <cstdint>

#include "engine/thread/thread.h"

struct TEAMDATA;
struct PLAYERDATA;

// Whatever takes (category, file name) pairs from LOADER::ReportFiles.
class LOADER_FILE_VISITOR {
 public:
  virtual ~LOADER_FILE_VISITOR() = default;
  virtual void Visit(const char16_t* category, const char16_t* file) = 0;
};

enum : int32_t { LOADER_STATE_IDLE = 0, LOADER_STATE_LOADING = 4 };
enum : int32_t { LOADER_ITEM_FAILED = 0, LOADER_ITEM_LOADED = 1, LOADER_ITEM_WORKING = 2 };

class LOADER {
 public:
  class ITEM {
   public:
    explicit ITEM(uint32_t tag_line) : tag_line(tag_line) {}
    virtual ~ITEM() = default;
    virtual int MustLoad() { return 1; }
    virtual void StartLoad() {}
    virtual int LoadStatus() { return LOADER_ITEM_LOADED; }
    virtual void Release() {}
    virtual void ReportFiles(LOADER_FILE_VISITOR* visitor);
    virtual uint32_t GetContextHash() { return 0; }
    virtual const char16_t* GetFileName() { return nullptr; }

    int32_t must_load = 0;
    uint32_t tag_file_hash = 0x1c11e001;
    uint32_t tag_line;
  };

  LOADER() = default;
  virtual ~LOADER() = default;
  virtual void Init(ITEM** items, int32_t count);
  virtual void Clear() {}
  virtual void ReportFiles(LOADER_FILE_VISITOR* visitor);
  // Hooks of the main loop, the roster reset, the save and reel screens and
  // the content screens: nothing to do.
  virtual void HookA() {}
  virtual void HookB() {}
  virtual void HookC() {}
  virtual void HookD() {}
  virtual int Begin();
  virtual void Unload();
  virtual int Update();
  virtual void StartItem(uint32_t context_hash);
  virtual void ReleaseItem(uint32_t context_hash);

  ITEM* GetItem(int32_t index) const { return items[index]; }
  bool IsPrepared() const { return false; }

  int32_t state = LOADER_STATE_IDLE;
  int32_t reserved = 0;
  ITEM** items = nullptr;
  int32_t count = 0;
  int32_t next_to_start = 0;
  int32_t next_to_check = 0;

 private:
  ITEM* FindByContext(uint32_t context_hash) const;
};

constexpr int32_t GAME_LOADER_ITEM_COUNT = 97;
constexpr int32_t GAME_LOADER_SIDE_PLAYERS = 12;

// What Begin took of one side: native pointers, the loader lives in
// ordinary memory.
struct GAME_LOADER_SIDE {
  const TEAMDATA* team;
  const void* uniform;  // the 68-byte uniform row
  const PLAYERDATA* players[GAME_LOADER_SIDE_PLAYERS];
};

// The loader's read-request queue (no request is ever added to it here).
struct GAME_LOADER_READ_QUEUE {
  void* head;
  void* current;
  int32_t queued;
  int32_t done;
};

class GAME_LOADER : public LOADER {
 public:
  GAME_LOADER() = default;
  ~GAME_LOADER() override;
  void Clear() override;
  int Begin() override;
  void Unload() override;
  // Builds the item list in the arena; 0 when the heap refuses.
  virtual int Create();

  // Builds the items in order into the arena, or with a null arena only
  // measures them; the count built.
  int32_t CreateItems(uint8_t* arena_base, uint32_t* out_size);

  uint8_t* arena = nullptr;
  uint32_t arena_size = 0;
  int32_t snapshot = 0;
  GAME_LOADER_SIDE sides[2] = {};
  GAME_LOADER_READ_QUEUE read_queue = {};
};

GAME_LOADER* GameLoader_Get();
// The uniform-part package names of the game loader's tables: the cloth of
// a style 0..6 and the shading of a variant 0..2 of a style; null outside.
const char* GameLoader_GetUniformStylePackage(int32_t style);
const char* GameLoader_GetUniformVariantPackage(int32_t variant, int32_t style);
// Module initialisation's start-up of the loader: creates it once.
void GameLoader_Start();
// The main loop's per-frame update (the result is not used there).
int GameLoader_Update();
// The loader's idle notification: nothing to do.
void GameLoader_NotifyIdle();
void GameLoader_ClearReadQueue();
// The side's uniform row for the coming match (null without one).
const void* GameLoader_GetSideUniform(GAME_LOADER* loader, int32_t side);
// The team and player of a side as the items see them: the snapshot's with
// the snapshot flag set, else the coming match's (active count at most 12).
const TEAMDATA* GameLoader_GetSideTeam(GAME_LOADER* loader, int32_t side);
const PLAYERDATA* GameLoader_GetSidePlayer(GAME_LOADER* loader, int32_t side, int32_t position);
// The staged scene sets' packages by index 1..9 ("pg000.iff" ..
// "pg008.iff"); null for any other index.
const char16_t* GameLoader_GetScenePackagePath(int32_t index);
// The loading screen's begin step.
void Main_BeginMatchLoad();
// Module initialisation: the memory file device in front of the default
// device.
void GameLoader_InitMemoryDevice();
