/*
 * Counts the recorded moments by actor type and, for players, by kind, then drives a menu over
 * them: level 0 lists types, level 1 player kinds, level 2 the moments themselves. The replay,
 * menu and camera are reached through a table of function pointers, tested for null before use.
 * Overlay_BuildMomentCounts has to run first, since lists and page sizes come from its counts, and
 * Overlay_ReleaseMomentBrowser makes a new build possible. No list of moments is kept: a cell's
 * number is turned back into a possession and moment by walking the replay again.
 */
#include "presentation/overlay/pressbook/moment_browser.h"

#include <cstring>

// Indexed by the type read from a moment's header, so the row order matters. The hash is the text
// a cell of that type shows.
const MOMENT_TYPE_ROW MOMENT_TYPES[MOMENT_ACTOR_TYPES] = {
    {"INVALID", 0x9c961b99u}, {"PLAYER", 0x9c961b99u}, {"BENCH_PLAYER", 0x11ee5319u},
    {"COACH", 0xa7c7618bu},   {"MASCOT", 0xdc88c595u}, {"CHEERLEADER", 0x7d2eb6f7u},
};

// Indexed by the kind read from a moment's header; reordering would mislabel the kind list.
const char* const MOMENT_KIND_NAMES[MOMENT_AMBIENT_KINDS] = {
    "NONE",       "PREGAME",       "STAND",         "STAND_STILL",
    "JOG",        "INJURY",        "TAKE_CHARGE",   "BALL_SAVE",
    "SIZEUP",     "DEFENDER_FAKED_OUT_BY_DRIBBLE_MOVE", "DEFENDER_FELL_BY_DRIBBLE_MOVE", "SLOWDOWN",
    "STUMBLE",    "MULTI_AMBIENT", "COLLISION_STANCHION", "COLLISION_SIDELINE",
    "COLLISION_BENCH", "COLLISION_SIDELINE_ACTOR", "DIVE_FOR_BALL", "GETUP",
    "CONTACT_SHOT", "FACIAL_ANIM",
};

namespace {

MOMENT_BROWSER_SERVICES browser_services;
// Zeroed as a whole by build and release, which also puts the menu back on level 0.
MOMENT_BROWSER_STATE browser;
// Words that outlive the block's clears.
int32_t store_opened = 0;
int32_t store_answer = 0;
// Set once a possession has been loaded; tells release that there is playback to undo.
int32_t moment_loaded = 0;
// List selection to restore on activation; -1 restores nothing.
int32_t saved_selection = -1;
// Index last chosen on each level, so that stepping back lands on the same entry; -1 when none
// was.
int32_t level_selection[3] = {-1, -1, -1};
// One buffer per list: a returned name holds until the next name of the same list is asked for.
char16_t type_text[256];
char16_t kind_text[256];

constexpr int32_t kTypeCoach = 3, kTypeMascot = 4;

// Widens char by char and cuts at 255, leaving room for the terminator in a 256-element buffer.
const char16_t* FormatName(char16_t* buffer, const char* name) {
  int32_t i = 0;
  for (; name[i] && i < 255; ++i) buffer[i] = static_cast<char16_t>(name[i]);
  buffer[i] = 0;
  return buffer;
}

// Index of the n-th (0-based) non-empty count. With counts {0, 4, 0, 2}, n = 0 gives 1 and n = 1
// gives 3. The test order matters: seen advances only on non-empty entries.
int32_t Listed(const int32_t* counts, int32_t size, int32_t n) {
  for (int32_t i = 0, seen = 0; i < size; ++i)
    if (counts[i] > 0 && seen++ == n) return i;
  // Past the end the answer is 0, the same as for a genuine entry 0.
  return 0;
}

// The moments of the selected type (and kind, for players).
int32_t SelectedCount() {
  if (browser.selected_type < 0 || browser.selected_type >= MOMENT_ACTOR_TYPES) return 0;
  if (browser.selected_type != MOMENT_TYPE_PLAYER) return browser.type_counts[browser.selected_type];
  if (browser.selected_kind < 0 || browser.selected_kind >= MOMENT_AMBIENT_KINDS) return 0;
  return browser.kind_counts[browser.selected_kind];
}

// Doubles as the page stride. With 3 moments and a larger page limit it is 3, so page 1 starts at
// moment 3, past the last one.
int32_t CellsPerPage() {
  const int32_t count = SelectedCount();
  return count < MOMENT_CELLS_PER_PAGE ? count : MOMENT_CELLS_PER_PAGE;
}

void SyncLevel() {
  if (browser_services.Menu_SetListLevel) browser_services.Menu_SetListLevel(browser.level);
}

}  // namespace

MOMENT_BROWSER_SERVICES& Overlay_GetMomentBrowserServices() { return browser_services; }
const MOMENT_BROWSER_STATE& Overlay_GetMomentBrowserState() { return browser; }

void Overlay_BuildMomentCounts() {
  // Later calls keep the counts until release clears the flag.
  if (browser.built) return;
  std::memset(&browser, 0, sizeof(browser));
  const int32_t possessions = browser_services.Replay_GetPossessionCount ? browser_services.Replay_GetPossessionCount() : 0;
  for (int32_t p = 0; p < possessions; ++p) {
    // Without a validity service every possession counts as valid.
    if (browser_services.Replay_IsPossessionValid && !browser_services.Replay_IsPossessionValid(p)) continue;
    const int32_t moments = browser_services.Replay_GetMomentCount ? browser_services.Replay_GetMomentCount(p) : 0;
    for (int32_t m = 0; m < moments; ++m) {
      const uint8_t* moment = browser_services.Replay_GetMoment ? browser_services.Replay_GetMoment(p, m) : nullptr;
      if (!moment) continue;
      uint32_t header;
      // Copied rather than cast, as the record is a plain byte pointer with no promised alignment.
      std::memcpy(&header, moment, 4);
      const int32_t type = Overlay_GetMomentType(header);
      if (type < 0 || type >= MOMENT_ACTOR_TYPES) continue;  // a negative type counts nowhere
      ++browser.type_counts[type];
      const int32_t kind = Overlay_GetMomentKind(header);
      // A player moment with a kind out of range still counts under its type, but appears under no
      // kind.
      if (type == MOMENT_TYPE_PLAYER && kind >= 0 && kind < MOMENT_AMBIENT_KINDS) ++browser.kind_counts[kind];
    }
  }
  for (int32_t c : browser.type_counts) browser.listed_types += c > 0;
  for (int32_t c : browser.kind_counts) browser.listed_kinds += c > 0;
  browser.built = 1;
  // Capture ends here and is resumed by release, so a build needs its release.
  if (browser_services.Replay_EndCapture) browser_services.Replay_EndCapture();
}

void Overlay_ReleaseMomentBrowser() {
  if (!browser.built) return;
  if (moment_loaded) {
    if (store_opened) {
      if (browser_services.Replay_CloseStore) browser_services.Replay_CloseStore();
    } else if (browser_services.Replay_GetCaptureRecord) {
      browser_services.Replay_GetCaptureRecord();
    }
  }
  if (browser_services.Replay_ResumeCapture) browser_services.Replay_ResumeCapture();
  std::memset(&browser, 0, sizeof(browser));
  // These lie outside the cleared block and are reset by hand. The remembered selections are left
  // alone and survive a release.
  moment_loaded = store_opened = store_answer = 0;
}

void Overlay_ResetMomentBrowser() {
  store_opened = store_answer = 0;
  saved_selection = -1;
  for (int32_t& s : level_selection) s = -1;
}

void Overlay_ActivateMomentBrowser() {
  SyncLevel();
  if (saved_selection >= 0 && browser_services.Menu_SetListSelection) browser_services.Menu_SetListSelection(saved_selection);
  if (browser_services.Menu_Refresh) browser_services.Menu_Refresh();
}

void Overlay_UpdateMomentBrowser(float dt) {
  SyncLevel();
  if (browser_services.Replay_AdvanceCurrentReel) browser_services.Replay_AdvanceCurrentReel(dt);
}

// Returns 1 when the menu was left from the top level, 0 when it only moved up.
int32_t Overlay_BackMomentBrowser() {
  if (browser.level == 0) {
    if (browser_services.Menu_Leave) browser_services.Menu_Leave();
    return 1;
  }
  // Only players have a kind list, so a coach's moments go from level 2 straight to 0, a player's
  // to 1.
  browser.level = browser.level == 2 && browser.selected_type == MOMENT_TYPE_PLAYER ? 1 : 0;
  SyncLevel();
  if (level_selection[browser.level] >= 0 && browser_services.Menu_SetListSelection)
    browser_services.Menu_SetListSelection(level_selection[browser.level]);
  return 0;
}

// Finds the n-th (0-based) match in the walk order of the build. The kind is ignored except for
// players. Returns 0 and leaves the outputs untouched when there is no match; either output may be
// null.
int32_t Overlay_FindMoment(int32_t type, int32_t kind, int32_t n, int32_t* possession, int32_t* moment) {
  const int32_t possessions = browser_services.Replay_GetPossessionCount ? browser_services.Replay_GetPossessionCount() : 0;
  for (int32_t p = 0, seen = 0; p < possessions; ++p) {
    if (browser_services.Replay_IsPossessionValid && !browser_services.Replay_IsPossessionValid(p)) continue;
    const int32_t moments = browser_services.Replay_GetMomentCount ? browser_services.Replay_GetMomentCount(p) : 0;
    for (int32_t m = 0; m < moments; ++m) {
      const uint8_t* record = browser_services.Replay_GetMoment ? browser_services.Replay_GetMoment(p, m) : nullptr;
      if (!record) continue;
      uint32_t header;
      std::memcpy(&header, record, 4);
      if (Overlay_GetMomentType(header) != type) continue;
      if (type == MOMENT_TYPE_PLAYER && Overlay_GetMomentKind(header) != kind) continue;
      // Reached only by matches, so n = 2 passes over two of them and takes the third.
      if (seen++ != n) continue;
      if (possession) *possession = p;
      if (moment) *moment = m;
      return 1;
    }
  }
  return 0;
}

int32_t Overlay_GetListedType(int32_t n) { return Listed(browser.type_counts, MOMENT_ACTOR_TYPES, n); }
int32_t Overlay_GetListedKind(int32_t n) { return Listed(browser.kind_counts, MOMENT_AMBIENT_KINDS, n); }
int32_t Overlay_CountListedMomentTypes() { return browser.listed_types; }
int32_t Overlay_CountListedMomentKinds() { return browser.listed_kinds; }
// The cells of a page, capped at the page limit, not the total of moments.
int32_t Overlay_CountMomentCells() { return CellsPerPage(); }

const char16_t* Overlay_GetListedTypeName(int32_t n) {
  return FormatName(type_text, MOMENT_TYPES[Overlay_GetListedType(n)].name);
}
const char16_t* Overlay_GetListedKindName(int32_t n) {
  return FormatName(kind_text, MOMENT_KIND_NAMES[Overlay_GetListedKind(n)]);
}
MOMENT_TEXT Overlay_GetListedTypeCountText(int32_t n) {
  return {MOMENT_COUNT_TEXT, browser.type_counts[Overlay_GetListedType(n)]};
}
MOMENT_TEXT Overlay_GetListedKindCountText(int32_t n) {
  return {MOMENT_COUNT_TEXT, browser.kind_counts[Overlay_GetListedKind(n)]};
}

// The cell's number runs on across pages. A cell with no moment behind it still comes back filled,
// with the count text in place of a type text.
MOMENT_CELL Overlay_GetMomentCell(int32_t page, int32_t cell) {
  const int32_t m = page * CellsPerPage() + cell;
  uint32_t text = MOMENT_COUNT_TEXT;
  int32_t p = 0, index = 0;
  if (Overlay_FindMoment(browser.selected_type, browser.selected_kind, m, &p, &index) && browser_services.Replay_GetMoment) {
    uint32_t header;
    std::memcpy(&header, browser_services.Replay_GetMoment(p, index), 4);
    const int32_t type = Overlay_GetMomentType(header);
    if (type >= 0 && type < MOMENT_ACTOR_TYPES) text = MOMENT_TYPES[type].cell_text;
  }
  return {{{text, m}, {MOMENT_SECOND_TEXT, m}, {MOMENT_COUNT_TEXT, m}}, 1};
}

void Overlay_SelectMomentLevel(int32_t list, int32_t page, int32_t index) {
  // Stored before the level changes, so the index stays with the list it was chosen from.
  if (browser.level >= 0 && browser.level < 3) level_selection[browser.level] = index;
  switch (browser.level) {
    case 0:
      browser.selected_type = Overlay_GetListedType(index);
      browser.level = browser.selected_type == MOMENT_TYPE_PLAYER ? 1 : 2;
      break;
    case 1:
      browser.selected_kind = Overlay_GetListedKind(index);
      browser.level = 2;
      break;
    default:
      // Playing leaves the level as it is, so there is nothing to sync afterwards.
      Overlay_PlayMoment(list, page, index);
      return;
  }
  SyncLevel();
}

// Returns 1 once the moment is loaded and its record read, even if no actor was found for the
// camera; 0 otherwise.
int32_t Overlay_PlayMoment(int32_t, int32_t page, int32_t index) {
  int32_t p = 0, m = 0;
  if (!Overlay_FindMoment(browser.selected_type, browser.selected_kind, page * CellsPerPage() + index, &p, &m)) return 0;
  // Opened on the first play and kept open for later ones until release closes it.
  if (!store_opened && browser_services.Replay_OpenStoreForReading) {
    store_answer = browser_services.Replay_OpenStoreForReading();
    store_opened = 1;
  }
  // A missing load service is treated like a failed load. The previously selected moment then
  // stays selected.
  if (!browser_services.Replay_LoadPossession || !browser_services.Replay_LoadPossession(p)) {
    if (browser_services.Menu_ShowMessage) browser_services.Menu_ShowMessage(MOMENT_LOAD_FAILED_TEXT);
    return 0;
  }
  browser.selected_possession = p;
  browser.selected_moment = m;
  moment_loaded = 1;
  const uint8_t* record = browser_services.Replay_GetMoment ? browser_services.Replay_GetMoment(p, m) : nullptr;
  if (!record) return 0;
  float captured;
  std::memcpy(&captured, record + 12, 4);
  // The time is a float at byte 12 of the record; negative ones start at zero, so -0.5 seeks to 0
  // and 3.25 stays.
  const float time = captured < 0.0f ? 0.0f : captured;
  if (browser_services.Replay_SeekView) browser_services.Replay_SeekView(time);
  uint32_t header;
  std::memcpy(&header, record, 4);
  const int32_t type = Overlay_GetMomentType(header);
  GAME_ACTOR* actor = browser_services.Replay_GetMomentActor ? browser_services.Replay_GetMomentActor(record) : nullptr;
  // Coach and mascot actors are passed through a further lookup, with the flag true for a coach
  // and false for a mascot.
  if ((type == kTypeCoach || type == kTypeMascot) && browser_services.Overlay_ResolveActorTeam)
    actor = browser_services.Overlay_ResolveActorTeam(actor, type == kTypeCoach);
  if (actor && browser_services.Camera_PointReplayAt) browser_services.Camera_PointReplayAt(actor);
  return 1;
}

void Overlay_PreviewMoment() {
  if (browser.level != 2) return;
  if (browser_services.Replay_StartReel) browser_services.Replay_StartReel(MOMENT_REEL_KIND);
  if (browser_services.Replay_PlayQueuedClips) browser_services.Replay_PlayQueuedClips();
}

// Zero before anything is played, which is also the first possession's index.
int32_t Overlay_GetSelectedMomentPossession() { return browser.selected_possession; }
int32_t Overlay_GetSelectedMomentIndex() { return browser.selected_moment; }

// The level is set first because activation sends it to the menu, followed by the selection last
// made on level 2.
void Overlay_ReturnFromMoment() {
  browser.level = 2;
  saved_selection = level_selection[2];
  Overlay_ActivateMomentBrowser();
}
