/*
 * Runs the screen on which a user swaps plays in a team's playbook for plays from a default
 * library. The menu framework calls the handlers in kEvents, which share one screen state and a
 * set of optional service callbacks. Enter resets the state and picks the team, Activate shows the
 * diagram, and Update recounts categories and follows the highlighted row. A swap takes two
 * confirms: the first stores a playbook slot, the second checks the library play and then writes
 * it or sends a request. Lookups answer 0 or -1 for an empty or bad row, so they can be chained
 * unchecked.
 */
#include "presentation/overlay/menus/playbook_editor.h"

#include <array>

#include "gameplay/ball/plays/play_book.h"
#include "gameplay/ball/plays/play_table.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/menus/play_diagram.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

// Play types 2 to 5 fold into category 2, and the name table repeats one text for them, so eleven
// types give eight categories. Both tables are indexed by play type and must keep the same order.
const int32_t PLAYBOOK_TYPE_CATEGORY[PLAYBOOK_PLAY_TYPES] = {0, 1, 2, 2, 2, 2, 3, 4, 5, 6, 7};
const uint32_t PLAYBOOK_TYPE_NAMES[PLAYBOOK_PLAY_TYPES] = {0xBCF2526Fu, 0x58693D5Du, 0x449F3E5Du, 0x449F3E5Du,
                                                            0x449F3E5Du, 0x449F3E5Du, 0x5D508C04u, 0x3B89F039u,
                                                            0x7DF8C6AFu, 0xFBD7BD7Au, 0x88D63FE0u};

namespace playbook_editor_local {
// Made-up default playbooks over the default play table's dozen plays
// (a zero ends a team's list, so index 0 is never listed): team t lists
// 8 + t % 4 of indices 1..11, from 1 + t % 11 on in steps of 5.
constexpr int32_t kListedPlays = 11;
// Steps of 5 modulo 11 do not repeat within eleven rows, so no team lists a play twice. Team 1
// gets 8 + 1 = 9 plays: 2, 7, 1, 6, 11, 5, 10, 4, 9. The rows after them keep their zero.
constexpr std::array<std::array<uint16_t, PLAYBOOK_SLOTS>, PLAYBOOK_SOURCE_TEAMS> MakeDefaults() {
  std::array<std::array<uint16_t, PLAYBOOK_SLOTS>, PLAYBOOK_SOURCE_TEAMS> t{};
  for (int32_t team = 0; team < PLAYBOOK_SOURCE_TEAMS; ++team)
    for (int32_t r = 0; r < 8 + team % 4; ++r) t[team][r] = static_cast<uint16_t>(1 + (team + 5 * r) % kListedPlays);
  return t;
}
constexpr auto kDefaults = MakeDefaults();
}  // namespace playbook_editor_local

namespace playbook_editor_local {

PLAYBOOK_SERVICES services;
PLAYBOOK_SCREEN screen = {0, 0, 0, -1, 0, {}, 0, 0};

// A service left null yields the fallback value, so callers need no null check of their own.
int32_t Ask(int32_t (*f)(), int32_t otherwise) { return f ? f() : otherwise; }
int32_t InMatch() { return Ask(services.Main_GetActiveMatch, 0); }
int32_t LeagueMode() { return Ask(services.GameMode_GetLeagueMode, 0); }
int32_t OnlineFranchise() { return LeagueMode() == 1 && Ask(services.is_online_franchise, 0) ? 1 : 0; }

// The screen holds roster indices, while the playbook calls take a team id. An index without a
// team gives -1, which the slot lookup turns into an empty slot.
int32_t TeamKey(int32_t index) {
  const TEAMDATA* t = RosterData_GetTeam(index);
  return t ? static_cast<int32_t>(t->team_id) : -1;
}

void Sound(int32_t s) {
  if (services.play_list_sound) services.play_list_sound(s);
}

// The focus decides both which list is asked for its row and which lookup reads it, so set the
// focus before calling this. Without the row service, row 0 is used.
uint32_t Highlighted() {
  const int32_t row = services.highlighted_row ? services.highlighted_row(screen.focus) : 0;
  return screen.focus == 0 ? Overlay_GetPlaybookSlotPlay(row) : Overlay_GetLibraryPlay(screen.source, row);
}

// The lists are refreshed before the highlighted row is read, so the diagram matches the row they
// show afterwards.
void Refresh() {
  if (services.refresh_lists) services.refresh_lists();
  screen.diagram_play = Highlighted();
  Overlay_PlayDiagramShow(screen.diagram_play);
}

// A running match decides the team first, except in mode 2, where the user's league team counts
// even during a match. There a negative user team falls back to the team of league slot 0.
int32_t TeamOnEntry() {
  const int32_t mode = LeagueMode();
  if (InMatch() && mode != 2) return Ask(services.in_match_team, 0);
  if (mode == 1) return Ask(services.Franchise_GetUserTeam, 0);
  if (mode == 2) {
    const int32_t user = Ask(services.GameMode_GetUserTeam, -1);
    return user >= 0 ? user : services.league_slot_team ? services.league_slot_team(0) : 0;
  }
  return 0;
}

// The early returns leave the team as it is and make no sound. A match locks the team except in
// mode 2, matching the choice made on entry.
void StepTeam(int32_t direction) {
  PLAYBOOK_SCREEN& s = screen;
  const int32_t mode = LeagueMode();
  if (InMatch() && mode != 2) return;
  if (mode == 1) {
    if (Ask(services.Franchise_CountUserTeams, 0) < 2) return;
    // The forward step goes to the previous user team, as the franchise lists them.
    const auto step = direction > 0 ? services.Franchise_PreviousUserTeam : services.Franchise_NextUserTeam;
    if (!step) return;
    s.team = step(s.team);
  } else if (mode == 2) {
    const auto step = direction > 0 ? services.GameMode_NextUserLeagueTeam : services.GameMode_PreviousUserLeagueTeam;
    if (!step) return;
    s.team = step(s.team);
  } else {
    s.team += direction > 0 ? 1 : -1;
    if (s.team >= PLAYBOOK_SOURCE_TEAMS) s.team = 0;
    if (s.team < 0) s.team = PLAYBOOK_SOURCE_TEAMS - 1;
  }
  Sound(direction > 0 ? 1 : 2);
  Refresh();
}

void StepSource(int32_t direction) {
  PLAYBOOK_SCREEN& s = screen;
  const int32_t count = RosterData_GetTeamCount();
  // Only the indices below 33 have a default playbook.
  for (int32_t n = 0; n <= count + PLAYBOOK_SOURCE_TEAMS; ++n) {
    // Going forward, the index wraps to 0 at the team count or at 33, whichever is smaller. Going
    // back from 0 with 40 teams, it jumps to 39 and the loop walks down to 32, the last index with
    // a default playbook. The loop bound leaves room for that walk.
    s.source += direction > 0 ? 1 : -1;
    if (s.source >= count || s.source >= PLAYBOOK_SOURCE_TEAMS) {
      if (direction > 0) s.source = 0;
    }
    if (s.source < 0) s.source = (count > 0 ? count : PLAYBOOK_SOURCE_TEAMS) - 1;
    if (s.source < PLAYBOOK_SOURCE_TEAMS) break;
  }
  Sound(direction > 0 ? 1 : 2);
  Refresh();
}

}  // namespace playbook_editor_local

namespace PBEL = playbook_editor_local;

PLAYBOOK_SERVICES& Overlay_GetPlaybookServices() { return PBEL::services; }
const PLAYBOOK_SCREEN& Overlay_GetPlaybookScreen() { return PBEL::screen; }

int32_t Overlay_GetPlayTypeCategory(int32_t play_type) {
  return play_type >= 0 && play_type < PLAYBOOK_PLAY_TYPES ? PLAYBOOK_TYPE_CATEGORY[play_type] : -1;
}

uint32_t Overlay_GetPlaybookCategoryLabel(int32_t category) {
  // The first play type of each category, the reverse of PLAYBOOK_TYPE_CATEGORY: category 3 starts
  // at type 6. A change to one table needs the same change here.
  constexpr int32_t kFirstType[PLAYBOOK_CATEGORIES] = {0, 1, 2, 6, 7, 8, 9, 10};
  return category >= 0 && category < PLAYBOOK_CATEGORIES ? PLAYBOOK_TYPE_NAMES[kFirstType[category]] : 0;
}

int32_t Overlay_GetHandlePlayType(uint32_t handle) {
  const PLAY_RECORD* r = Ball_ResolvePlayHandle(handle);
  return r ? Ball_PlayCategory(r) : -1;
}

uint32_t Overlay_GetPlaybookSlotPlay(int32_t slot) {
  if (slot < 0 || slot >= PLAYBOOK_SLOTS) return 0;
  const int32_t key = PBEL::TeamKey(PBEL::screen.team);
  return key >= 0 ? Ball_FindPlayBookPlay(key, slot) : 0u;
}

uint32_t Overlay_GetLibraryPlay(int32_t source, int32_t row) {
  if (source < 0 || source >= PLAYBOOK_SOURCE_TEAMS || row < 0 || row >= PLAYBOOK_SLOTS) return 0;
  // The zero test below works on the index because the handle made from index 0 is not itself
  // zero: (0 << 4) | 1 is 1.
  const uint16_t index = PBEL::kDefaults[source][row];
  const uint32_t handle = Ball_MakePlayHandle(index);
  // The zeros after a team's plays, and indices past the play data, are no play.
  if (index == 0) return 0;
  return Ball_ResolvePlayHandle(handle) ? handle : 0u;
}

int32_t Overlay_CountPlaybookRows() {
  int32_t last = -1;
  for (int32_t s = 0; s < PLAYBOOK_SLOTS; ++s)
    if (Overlay_GetPlaybookSlotPlay(s)) last = s;
  if (last < 0) return PLAYBOOK_SLOTS;
  // The last filled slot is an index, so one is added for the count and one more for an empty row
  // where a play can be added. A last play in slot 9 gives 11 rows, and one in slot 49 stays at
  // 50. Gaps between plays count as rows.
  return last + 2 < PLAYBOOK_SLOTS ? last + 2 : PLAYBOOK_SLOTS;
}

int32_t Overlay_CountLibraryRows() {
  int32_t last = -1;
  for (int32_t r = 0; r < PLAYBOOK_SLOTS; ++r)
    if (Overlay_GetLibraryPlay(PBEL::screen.source, r)) last = r;
  return last < 0 ? PLAYBOOK_SLOTS : last + 1;
}

// Counts from zero on each call, so it can be repeated freely. An empty slot yields type -1, then
// category -1, and is not counted.
void Overlay_CountPlaybookCategories() {
  PLAYBOOK_SCREEN& s = PBEL::screen;
  for (int32_t& c : s.counts) c = 0;
  for (int32_t slot = 0; slot < PLAYBOOK_SLOTS; ++slot) {
    const int32_t c = Overlay_GetPlayTypeCategory(Overlay_GetHandlePlayType(Overlay_GetPlaybookSlotPlay(slot)));
    if (c >= 0) ++s.counts[c];
  }
}

int32_t Overlay_CanReplacePlaybookSlot(int32_t slot, uint32_t handle) {
  if (slot < 0 || slot >= PLAYBOOK_SLOTS || !Ball_ResolvePlayHandle(handle)) return 0;
  const uint32_t old = Overlay_GetPlaybookSlotPlay(slot);
  if (!old) return 1;
  const int32_t old_type = Overlay_GetHandlePlayType(old);
  if (Overlay_GetHandlePlayType(handle) == old_type) return 1;
  // The counts are rebuilt here so that the rule does not rest on those of the last update. The
  // old play still counts itself, so its category needs at least 2 for one to remain after the
  // swap.
  Overlay_CountPlaybookCategories();
  const int32_t c = Overlay_GetPlayTypeCategory(old_type);
  return c >= 0 && PBEL::screen.counts[c] > 1 ? 1 : 0;
}

int32_t Overlay_CountSelectablePlaybookTeams() {
  if (PBEL::InMatch()) return 1;
  switch (PBEL::LeagueMode()) {
    case 2: return PBEL::Ask(PBEL::services.league_team_count, 0);
    case 1: return PBEL::Ask(PBEL::services.Franchise_CountUserTeams, 0);
    default: return PLAYBOOK_OTHER_TEAMS;
  }
}

void Overlay_PlaybookEnter() {
  PLAYBOOK_SCREEN& s = PBEL::screen;
  s = PLAYBOOK_SCREEN{};
  // The reset leaves 0 here, which is a real slot, so "none" has to be set by hand.
  s.chosen_slot = -1;
  s.team = PBEL::TeamOnEntry();
}

void Overlay_PlaybookActivate() {
  if (PBEL::services.set_counter_words)
    PBEL::services.set_counter_words(Overlay_CountSelectablePlaybookTeams(), RosterData_GetTeamCount());
  // Focus goes back to the playbook before the highlighted play is read, since that lookup depends
  // on it.
  PBEL::screen.focus = 0;
  Overlay_PlayDiagramSetup();
  PBEL::screen.diagram_play = PBEL::Highlighted();
  Overlay_PlayDiagramShow(PBEL::screen.diagram_play);
}

void Overlay_PlaybookUpdate(float dt) {
  Overlay_CountPlaybookCategories();
  const uint32_t play = PBEL::Highlighted();
  // The diagram is set again only when the handle changes, while its animation advances on each
  // update.
  if (play != PBEL::screen.diagram_play) {
    PBEL::screen.diagram_play = play;
    Overlay_PlayDiagramShow(play);
  }
  Overlay_PlayDiagramAnimate(dt);
}

void Overlay_PlaybookSelect() {
  PLAYBOOK_SCREEN& s = PBEL::screen;
  const PLAYBOOK_SERVICES& sv = PBEL::services;
  if (s.focus == 0) {
    if (!sv.VelkoMenu_ConfirmBox || !sv.VelkoMenu_ConfirmBox(PLAYBOOK_CHOOSE_SLOT_TEXT)) return;
    // The row is read while the playbook still has the focus. From here on the slot is remembered
    // and the highlight belongs to the library.
    s.chosen_slot = sv.highlighted_row ? sv.highlighted_row(0) : 0;
    s.slot_chosen = 1;
    s.focus = 1;
    return;
  }
  // The focus can also reach the library through the list toggle, with no slot picked and
  // chosen_slot at -1.
  if (!s.slot_chosen) return;
  const uint32_t play = PBEL::Highlighted();
  const PLAY_RECORD* record = Ball_ResolvePlayHandle(play);
  if (!record) return;  // a library row without a play
  // A refusal keeps the chosen slot and the library focus, so the user can try another play at
  // once.
  if (!Overlay_CanReplacePlaybookSlot(s.chosen_slot, play)) {
    if (sv.VelkoMenu_MessageBox) sv.VelkoMenu_MessageBox(PLAYBOOK_REFUSED_TEXT);
    return;
  }
  // The online franchise gets a request with the roster index and the play's key, and the local
  // playbook is not written here. Otherwise the handle is stored under the team id and the change
  // is noted for Leave.
  if (PBEL::OnlineFranchise()) {
    if (sv.OnlineFranchiseReplacePlayRequest) sv.OnlineFranchiseReplacePlayRequest(s.team, s.chosen_slot, record->key);
  } else {
    Ball_SetPlayBookPlay(PBEL::TeamKey(s.team), s.chosen_slot, play);
    s.changed = 1;
  }
  // The pick is cleared before the refresh, so that the diagram returns to the playbook's
  // highlighted row.
  s.chosen_slot = -1;
  s.slot_chosen = 0;
  s.focus = 0;
  PBEL::Refresh();
}

void Overlay_PlaybookToggleList() {
  PBEL::screen.focus ^= 1;
  PBEL::Refresh();
}

void Overlay_PlaybookNextSource() { PBEL::StepSource(1); }
void Overlay_PlaybookPreviousSource() { PBEL::StepSource(-1); }
void Overlay_PlaybookNextTeam() { PBEL::StepTeam(1); }
void Overlay_PlaybookPreviousTeam() { PBEL::StepTeam(-1); }

// Acts only after a local write and outside an online game. The changed mark stays set until the
// next Enter clears it.
void Overlay_PlaybookLeave() {
  if (PBEL::screen.changed && !PBEL::Ask(PBEL::services.Online_IsGameInProgress, 0) &&
      PBEL::services.Audio_SetSoundtrackSlot)
    PBEL::services.Audio_SetSoundtrackSlot(1, 1);
}

uint32_t Overlay_GetPlaybookRowCategoryText(int32_t list, int32_t row) {
  const uint32_t play = list == 0 ? Overlay_GetPlaybookSlotPlay(row) : Overlay_GetLibraryPlay(PBEL::screen.source, row);
  return Overlay_GetPlaybookCategoryLabel(Overlay_GetPlayTypeCategory(Overlay_GetHandlePlayType(play)));
}

// Shows the counts as last taken by an update or a replacement check; it does not recount.
PLAYBOOK_TEXT Overlay_GetPlaybookCountText(int32_t category) {
  if (category < 0 || category >= PLAYBOOK_CATEGORIES) return {0, 0};
  return {PLAYBOOK_COUNT_TEXT, PBEL::screen.counts[category]};
}

namespace playbook_editor_local {
// The entry with id 0 and no handler ends the table, so new events go before it.
constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Overlay_PlaybookEnter>},
                                  {MENU_EVENT_EXIT, MENU_CALLS<&Overlay_PlaybookLeave>},
                                  {MENU_EVENT_ACTIVATED, MENU_CALLS<&Overlay_PlaybookActivate>},
                                  {MENU_EVENT_UPDATE, MENU_CALLS<&Overlay_PlaybookUpdate>},
                                  {MENU_EVENT_CONFIRM, MENU_CALLS<&Overlay_PlaybookSelect>},
                                  {MENU_EVENT_PAGE_NEXT, MENU_CALLS<&Overlay_PlaybookNextSource>},
                                  {MENU_EVENT_PAGE_PREVIOUS, MENU_CALLS<&Overlay_PlaybookPreviousSource>},
                                  {MENU_EVENT_TAB_NEXT, MENU_CALLS<&Overlay_PlaybookNextTeam>},
                                  {MENU_EVENT_TAB_PREVIOUS, MENU_CALLS<&Overlay_PlaybookPreviousTeam>},
                                  {0, nullptr}};
constexpr MENU_DEFINITION kMenu = {
    .name_hash = 0x9E0B5C11u, .events = kEvents, .hook = &VelkoMenu_StandardScreenHook, .flags = MENU_FLAG_CONFIRM};
}  // namespace playbook_editor_local

const MENU_DEFINITION* Overlay_GetPlaybookMenu() { return &PBEL::kMenu; }
