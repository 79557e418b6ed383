// The item classes of the game loader. A context item holds one resource
// context of its kind, a load status (0 failed, 1 loaded, 2 loading) and
// the name hash it loaded under; it loads through the loading service and
// unloads by that hash. The static and context-set families come in a
// dynamic form (name hash and file name computed by the subclass), a
// dynamic-file-name form and a fixed form; the asynchronous one is fixed
// and carries a slot count. The game's own kinds (the 97 items) derive from
// these in loader_items.cpp and are reached through LOADER::GetItem.
//
// A file name is at most 64 characters of roster or fixed text plus its
// suffix; roster text that could leave the folder (':', '/', '\\') or that
// is longer than 64 characters gives the empty name, whose load fails.
#pragma once
#include <cstdint>

#include "engine/resource/async_context.h"
#include "engine/resource/context_set.h"
#include "engine/resource/static_context.h"
#include "shell/match/game_loader.h"

constexpr int32_t LOADER_NAME_CHARS = 64;
// A 64-character name with the longest suffix ("_wm.iff", "_lo.iff").
constexpr int32_t LOADER_FILE_CHARS = LOADER_NAME_CHARS + 16;

// The completion callback of every context item (user: the item).
int LoaderItem_OnLoaded(int success, uintptr_t user);

// Formats "prefix" + name + "suffix" into out (LOADER_FILE_CHARS + 1):
// empty when the name is null, longer than 64 characters or holds ':',
// '/' or '\\'. Returns 1 when something was written.
int LoaderItem_FormatName(char16_t* out, const char* prefix, const char16_t* name, const char* suffix);
// printf-style of an ASCII pattern with one integer.
void LoaderItem_FormatNumber(char16_t* out, const char* pattern, int32_t value);

class LOADER_CONTEXT_ITEM : public LOADER::ITEM {
 public:
  explicit LOADER_CONTEXT_ITEM(uint32_t line) : ITEM(line) {}
  int LoadStatus() override { return status; }
  void Release() override;
  void ReportFiles(LOADER_FILE_VISITOR* visitor) override;

  int32_t status = LOADER_ITEM_FAILED;
  uint32_t loaded_hash = 0;

 protected:
  // A refused post ends the wait: loaded when the context is already
  // linked, else failed.
  void Posted(int posted, const KZRESOURCECONTEXT& context);
};

class LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC : public LOADER_CONTEXT_ITEM {
 public:
  explicit LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC(uint32_t line) : LOADER_CONTEXT_ITEM(line) {}
  void StartLoad() override;
  KZSTATICCONTEXT context;
};

class LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC {
 public:
  LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME(uint32_t line, uint32_t hash)
      : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC(line), hash(hash) {}
  uint32_t GetContextHash() override { return hash; }
  uint32_t hash;
  char16_t file[LOADER_FILE_CHARS + 1] = {};
};

class LOADER_ITEM_KZSTATICCONTEXT : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC {
 public:
  LOADER_ITEM_KZSTATICCONTEXT(uint32_t line, uint32_t hash, const char* file);
  uint32_t GetContextHash() override { return hash; }
  const char16_t* GetFileName() override { return file; }
  uint32_t hash;
  char16_t file[LOADER_FILE_CHARS + 1] = {};
};

class LOADER_ITEM_KZCONTEXTSET_DYNAMIC : public LOADER_CONTEXT_ITEM {
 public:
  explicit LOADER_ITEM_KZCONTEXTSET_DYNAMIC(uint32_t line) : LOADER_CONTEXT_ITEM(line) {}
  void StartLoad() override;
  KZCONTEXTSET context;
};

class LOADER_ITEM_KZCONTEXTSET : public LOADER_ITEM_KZCONTEXTSET_DYNAMIC {
 public:
  LOADER_ITEM_KZCONTEXTSET(uint32_t line, uint32_t hash, const char* file);
  uint32_t GetContextHash() override { return hash; }
  const char16_t* GetFileName() override { return file; }
  uint32_t hash;
  char16_t file[LOADER_FILE_CHARS + 1] = {};
};

class LOADER_ITEM_KZASYNCCONTEXT : public LOADER_CONTEXT_ITEM {
 public:
  LOADER_ITEM_KZASYNCCONTEXT(uint32_t line, uint32_t hash, const char* file, int32_t slots);
  void StartLoad() override;
  uint32_t GetContextHash() override { return hash; }
  const char16_t* GetFileName() override { return file; }
  KZASYNCCONTEXT context;
  uint32_t hash;
  int32_t slots;
  char16_t file[LOADER_FILE_CHARS + 1] = {};
};
