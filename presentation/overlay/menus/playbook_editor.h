// The team playbook editor: a team's playbook of fifty slots beside a
// library (the default playbook of a chosen source team); the user picks a
// slot, then a library play, and the play goes in when the playbook keeps
// a play of every category it had. The play diagram animates the
// highlighted play. The menu lists, boxes, sounds, the franchise and the
// online franchise are handed in through PLAYBOOK_SERVICES. Main thread
// only.
#pragma once
#include <cstdint>

constexpr int32_t PLAYBOOK_SLOTS = 50;
constexpr int32_t PLAYBOOK_SOURCE_TEAMS = 33;
constexpr int32_t PLAYBOOK_PLAY_TYPES = 11;
constexpr int32_t PLAYBOOK_CATEGORIES = 8;
constexpr int32_t PLAYBOOK_OTHER_TEAMS = 69;  // selectable teams outside a match and the leagues
constexpr uint32_t PLAYBOOK_CHOOSE_SLOT_TEXT = 0x08DFADCDu;
constexpr uint32_t PLAYBOOK_REFUSED_TEXT = 0xE0236908u;
constexpr uint32_t PLAYBOOK_COUNT_TEXT = 0x2CD7A284u;
constexpr uint32_t PLAYBOOK_NO_LOGO = 0xCCB719DAu;

extern const int32_t PLAYBOOK_TYPE_CATEGORY[PLAYBOOK_PLAY_TYPES];
extern const uint32_t PLAYBOOK_TYPE_NAMES[PLAYBOOK_PLAY_TYPES];

struct PLAYBOOK_SCREEN {
  int32_t team;    // the edited team's roster index
  int32_t source;  // 0..32
  int32_t focus;   // 0 the playbook, 1 the library
  int32_t chosen_slot;  // -1 none
  int32_t slot_chosen;
  int32_t counts[PLAYBOOK_CATEGORIES];
  int32_t changed;
  uint32_t diagram_play;
};

struct PLAYBOOK_SERVICES {
  int32_t (*highlighted_row)(int32_t list) = nullptr;  // the focused row of list 0 or 1
  int32_t (*VelkoMenu_ConfirmBox)(uint32_t text) = nullptr;  // 1 yes
  void (*VelkoMenu_MessageBox)(uint32_t text) = nullptr;
  void (*play_list_sound)(int32_t sound) = nullptr;  // 1 next, 2 previous
  void (*refresh_lists)() = nullptr;
  void (*set_counter_words)(int32_t selectable_teams, int32_t team_count) = nullptr;
  int32_t (*Main_GetActiveMatch)() = nullptr;
  int32_t (*in_match_team)() = nullptr;  // the roster index of the opening user's side's team
  int32_t (*GameMode_GetLeagueMode)() = nullptr;
  int32_t (*Franchise_GetUserTeam)() = nullptr;
  int32_t (*Franchise_NextUserTeam)(int32_t team) = nullptr;
  int32_t (*Franchise_PreviousUserTeam)(int32_t team) = nullptr;
  int32_t (*Franchise_CountUserTeams)() = nullptr;
  int32_t (*GameMode_GetUserTeam)() = nullptr;  // -1 none
  int32_t (*league_slot_team)(int32_t slot) = nullptr;
  int32_t (*league_team_count)() = nullptr;
  int32_t (*GameMode_NextUserLeagueTeam)(int32_t team) = nullptr;
  int32_t (*GameMode_PreviousUserLeagueTeam)(int32_t team) = nullptr;
  int32_t (*is_online_franchise)() = nullptr;
  void (*OnlineFranchiseReplacePlayRequest)(int32_t team, int32_t slot, uint32_t play_id) = nullptr;
  int32_t (*Online_IsGameInProgress)() = nullptr;
  void (*Audio_SetSoundtrackSlot)(int32_t slot, int32_t pending) = nullptr;
};
PLAYBOOK_SERVICES& Overlay_GetPlaybookServices();
const PLAYBOOK_SCREEN& Overlay_GetPlaybookScreen();

// Screen handlers.
void Overlay_PlaybookEnter();
void Overlay_PlaybookActivate();
void Overlay_PlaybookUpdate(float dt);
void Overlay_PlaybookSelect();
void Overlay_PlaybookToggleList();
void Overlay_PlaybookNextSource();
void Overlay_PlaybookPreviousSource();
void Overlay_PlaybookNextTeam();
void Overlay_PlaybookPreviousTeam();
void Overlay_PlaybookLeave();

// The category of a play type 0..10; -1 for another value.
int32_t Overlay_GetPlayTypeCategory(int32_t play_type);
uint32_t Overlay_GetPlaybookCategoryLabel(int32_t category);
// The play type of a handle's play; -1 when it names none.
int32_t Overlay_GetHandlePlayType(uint32_t handle);
// The handle in a slot of the edited team's playbook (0 empty or unknown).
uint32_t Overlay_GetPlaybookSlotPlay(int32_t slot);
// The library's handle at (source team, row) from the default playbooks
// (33 teams x 50 play-table indices, each team's plays first, zeros after):
// (index << 4) | 1, or 0 for a zero, outside the table or past the play data.
uint32_t Overlay_GetLibraryPlay(int32_t source, int32_t row);
// Row counts: the last filled slot + 2 (at most 50, 50 when empty); the
// library's last filled row + 1 (50 when empty).
int32_t Overlay_CountPlaybookRows();
int32_t Overlay_CountLibraryRows();
void Overlay_CountPlaybookCategories();
// The replacement rule for a play into the chosen slot.
int32_t Overlay_CanReplacePlaybookSlot(int32_t slot, uint32_t handle);
int32_t Overlay_CountSelectablePlaybookTeams();
// List providers: a row's category name text (0 for an empty row) of
// list 0 (the playbook) or 1 (the library), and a category's count text.
uint32_t Overlay_GetPlaybookRowCategoryText(int32_t list, int32_t row);
struct PLAYBOOK_TEXT {
  uint32_t text;
  int32_t value;
};
PLAYBOOK_TEXT Overlay_GetPlaybookCountText(int32_t category);

// The screen on the menu framework: enter (1), exit (2, the leave),
// activated (4), update (6), confirm (11, the select), the page buttons
// (14, 15: the source team) and the tab buttons (16, 17: the edited team).
struct MENU_DEFINITION;
const MENU_DEFINITION* Overlay_GetPlaybookMenu();
