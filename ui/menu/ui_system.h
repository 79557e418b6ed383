// The UI system's listener lists as screens use them, the menu framework's
// front-end word, the framework's global context (the one "VelkoGlobal.iff"
// loads into) and the update-information package.
//
// A game-event listener is asked about the UI's game events in list order
// until one handles it; none is raised before the UI scenes exist. Main
// thread only.
#pragma once
#include <cstdint>

class KZSTATICCONTEXT;

class KZUIGAMEEVENTHANDLER {
 public:
  KZUIGAMEEVENTHANDLER() = default;
  KZUIGAMEEVENTHANDLER(const KZUIGAMEEVENTHANDLER&) = delete;
  KZUIGAMEEVENTHANDLER& operator=(const KZUIGAMEEVENTHANDLER&) = delete;

  // Nonzero when handled; the base handles nothing.
  virtual int HandleEvent(uint32_t event, uint32_t first, void* element);
  // The base passes the event on to HandleEvent without the second value.
  virtual int OnGameEvent(uint32_t event, uint32_t first, uint32_t second, void* element);
  // Takes the listener out of its list.
  virtual ~KZUIGAMEEVENTHANDLER();

  void Unlink();
  int IsLinked() const { return next != this; }

  KZUIGAMEEVENTHANDLER* prev = this;
  KZUIGAMEEVENTHANDLER* next = this;
};

struct UI_SYSTEM {
  KZUIGAMEEVENTHANDLER game_event_handlers;  // the list's sentinel

  // Appends the listener (moving it when it is in a list already).
  static void AddGameEventHandler(UI_SYSTEM* system, KZUIGAMEEVENTHANDLER* listener);
  // Offers the event to each listener in turn; 1 when one handled it.
  int DispatchGameEvent(uint32_t event, uint32_t first, uint32_t second, void* element);
};

UI_SYSTEM* VelkoMenu_GetUiSystem();
// Takes the listener out of the system's list (null: the UI system).
void VelkoMenu_RemoveUiHandler(UI_SYSTEM* system, KZUIGAMEEVENTHANDLER* listener);
int32_t VelkoMenu_CountUiHandlers(UI_SYSTEM* system);

// 1 in the front end, 0 outside; returns the previous value.
int32_t VelkoMenu_SetFrontEndWord(int32_t value);
int32_t VelkoMenu_GetFrontEndWord();

constexpr uint32_t VELKO_GLOBAL_CONTEXT_HASH = 0xFCB4B32Fu;
KZSTATICCONTEXT* VelkoMenu_GetGlobalContext();

// "updateinfo.iff" in the static context 0x5569FFF0: queued only when it is
// neither loaded nor loading; unloaded by its hash.
constexpr uint32_t VELKO_UPDATE_INFO_CONTEXT_HASH = 0x5569FFF0u;
void VelkoMenu_LoadUpdateInfo();
void VelkoMenu_UnloadUpdateInfo();
