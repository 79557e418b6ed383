// The replay screen's browser of the game's ambient moments: counted by
// actor type and, for players, by ambient kind, walked down three levels
// (types, kinds, a page of moments) and played or previewed from the
// replay store. The recorded possessions, the store, the reel player and
// the menu are handed in through MOMENT_BROWSER_SERVICES. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t MOMENT_ACTOR_TYPES = 6;
constexpr int32_t MOMENT_AMBIENT_KINDS = 22;
constexpr int32_t MOMENT_CELLS_PER_PAGE = 81;
constexpr int32_t MOMENT_TYPE_PLAYER = 1;
constexpr uint32_t MOMENT_COUNT_TEXT = 0x9c961b99u;
constexpr uint32_t MOMENT_SECOND_TEXT = 0x9ab23217u;
constexpr uint32_t MOMENT_LOAD_FAILED_TEXT = 0xf6a9a00bu;
constexpr int32_t MOMENT_REEL_KIND = 76;

struct MOMENT_TYPE_ROW {
  const char* name;
  uint32_t cell_text;
};
extern const MOMENT_TYPE_ROW MOMENT_TYPES[MOMENT_ACTOR_TYPES];
extern const char* const MOMENT_KIND_NAMES[MOMENT_AMBIENT_KINDS];

// The header word of a moment: bits 0-3 the actor type (signed), bits 4-11
// the ambient kind.
inline int32_t Overlay_GetMomentType(uint32_t header) { return static_cast<int32_t>(header << 28) >> 28; }
inline int32_t Overlay_GetMomentKind(uint32_t header) { return static_cast<int8_t>((header >> 4) & 0xffu); }

struct MOMENT_BROWSER_STATE {
  int32_t built;
  int32_t type_counts[MOMENT_ACTOR_TYPES];
  int32_t kind_counts[MOMENT_AMBIENT_KINDS];
  int32_t listed_types;
  int32_t listed_kinds;
  int32_t level;  // 0 actor types, 1 ambient kinds, 2 moments
  int32_t selected_type;
  int32_t selected_kind;
  int32_t selected_possession;
  int32_t selected_moment;
};
static_assert(sizeof(MOMENT_BROWSER_STATE) == 144, "moment browser block");

struct MOMENT_BROWSER_SERVICES {
  int32_t (*Replay_GetPossessionCount)() = nullptr;
  int32_t (*Replay_IsPossessionValid)(int32_t possession) = nullptr;
  int32_t (*Replay_GetMomentCount)(int32_t possession) = nullptr;
  // The moment's record: header word at 0, capture time at 12, actor at 20.
  const uint8_t* (*Replay_GetMoment)(int32_t possession, int32_t moment) = nullptr;
  GAME_ACTOR* (*Replay_GetMomentActor)(const uint8_t* moment) = nullptr;
  void (*Replay_EndCapture)() = nullptr;
  void (*Replay_ResumeCapture)() = nullptr;
  int32_t (*Replay_OpenStoreForReading)() = nullptr;
  void (*Replay_CloseStore)() = nullptr;
  void (*Replay_GetCaptureRecord)() = nullptr;
  int32_t (*Replay_LoadPossession)(int32_t possession) = nullptr;
  void (*Replay_SeekView)(float time) = nullptr;
  void (*Replay_AdvanceCurrentReel)(float dt) = nullptr;
  // The moment's actor resolved for its team (the home team for a coach).
  GAME_ACTOR* (*Overlay_ResolveActorTeam)(GAME_ACTOR* actor, int32_t home) = nullptr;
  void (*Camera_PointReplayAt)(GAME_ACTOR* actor) = nullptr;
  void (*Replay_StartReel)(int32_t kind) = nullptr;
  void (*Replay_PlayQueuedClips)() = nullptr;
  void (*Menu_ShowMessage)(uint32_t text) = nullptr;
  void (*Menu_SetListLevel)(int32_t level) = nullptr;
  void (*Menu_SetListSelection)(int32_t selection) = nullptr;
  int32_t (*Menu_GetListSelection)() = nullptr;
  void (*Menu_Refresh)() = nullptr;
  void (*Menu_Leave)() = nullptr;
};
MOMENT_BROWSER_SERVICES& Overlay_GetMomentBrowserServices();
const MOMENT_BROWSER_STATE& Overlay_GetMomentBrowserState();

// Menu events 1, 2, 3, 4, 6 and 10.
void Overlay_BuildMomentCounts();
void Overlay_ReleaseMomentBrowser();
void Overlay_ResetMomentBrowser();
void Overlay_ActivateMomentBrowser();
void Overlay_UpdateMomentBrowser(float dt);
// 1 when it left the menu (from level 0).
int32_t Overlay_BackMomentBrowser();

int32_t Overlay_FindMoment(int32_t type, int32_t kind, int32_t n, int32_t* possession, int32_t* moment);
// The index of the n-th listed type or kind (0 when none).
int32_t Overlay_GetListedType(int32_t n);
int32_t Overlay_GetListedKind(int32_t n);

// List providers.
int32_t Overlay_CountListedMomentTypes();
int32_t Overlay_CountListedMomentKinds();
// The moments on a page of the selected type or kind: at most 81.
int32_t Overlay_CountMomentCells();
const char16_t* Overlay_GetListedTypeName(int32_t n);
const char16_t* Overlay_GetListedKindName(int32_t n);
struct MOMENT_TEXT {
  uint32_t text;
  int32_t value;
};
MOMENT_TEXT Overlay_GetListedTypeCountText(int32_t n);
MOMENT_TEXT Overlay_GetListedKindCountText(int32_t n);
struct MOMENT_CELL {
  MOMENT_TEXT texts[3];
  int32_t value;  // always 1
};
MOMENT_CELL Overlay_GetMomentCell(int32_t page, int32_t cell);

void Overlay_SelectMomentLevel(int32_t list, int32_t page, int32_t index);
// 1 when the moment was loaded and the replay view set on it.
int32_t Overlay_PlayMoment(int32_t menu, int32_t page, int32_t index);
void Overlay_PreviewMoment();
int32_t Overlay_GetSelectedMomentPossession();
int32_t Overlay_GetSelectedMomentIndex();
void Overlay_ReturnFromMoment();
