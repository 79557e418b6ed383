// The rows of the pause list while a match plays (23 rows, in their order)
// and the rules that hide or disable each of them, read from the game's
// state as a set of conditions; and the period text of the pause screen.
// A row's state has bit 0 (hidden: the cursor skips it) and bit 1 (disabled:
// shown but not usable). Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t PAUSE_ROW_HIDDEN = 1u;
constexpr uint32_t PAUSE_ROW_DISABLED = 2u;

// What a row does: 3 runs its action, 4 moves to its target list, 5 opens
// its target screen.
constexpr int32_t PAUSE_ROW_ACTION = 3;
constexpr int32_t PAUSE_ROW_LIST = 4;
constexpr int32_t PAUSE_ROW_SCREEN = 5;

enum PAUSE_ROW_DO : int32_t {
  PAUSE_DO_NONE = 0,
  PAUSE_DO_RESUME,
  PAUSE_DO_INSTANT_REPLAY,
  PAUSE_DO_SPOTLIGHT,
  PAUSE_DO_SUBSTITUTIONS,
  PAUSE_DO_COUNTER_RESET,
  PAUSE_DO_RESTART,
  PAUSE_DO_LEAVE_ONLINE,
  PAUSE_DO_QUIT,
  PAUSE_DO_QUIT_NEXT_STEP,
  PAUSE_DO_FINISH_NOW,
  PAUSE_DO_QUIT_TO_FRONT_END,
  PAUSE_DO_RESTART_FROM_QUIT,
};

struct PAUSE_ROW {
  uint32_t label;
  int32_t kind;
  uint32_t target;  // the list or screen of kinds 4 and 5
  int32_t action;   // PAUSE_ROW_DO of kind 3
};
constexpr int32_t PAUSE_PLAYING_ROWS = 23;
extern const PAUSE_ROW PAUSE_PLAYING_LIST[PAUSE_PLAYING_ROWS];
// Quit sub-list A (0x37fa6aed): quit, finish now, quit to the front end,
// restart.
constexpr uint32_t PAUSE_QUIT_LIST_A_HASH = 0x37fa6aedu;
constexpr int32_t PAUSE_QUIT_ROWS = 4;
extern const PAUSE_ROW PAUSE_QUIT_LIST_A[PAUSE_QUIT_ROWS];

// The game's state as the rows' rules read it.
struct PAUSE_CONDITIONS {
  int32_t in_match;
  int32_t match_state;
  int32_t league_mode;
  int32_t play_type, play_option, play_variant;
  int32_t dunk_variant;
  int32_t override_switch;
  int32_t drill_option_word;
  int32_t drill_flag_100;
  int32_t drill_running;
  int32_t drill_kind_word;
  int32_t online_game;
  int32_t local_option_c, local_option_d;
  int32_t rule_bit3;             // of the game type's last rule word
  int32_t game_type_state;       // the current state's id
  int32_t game_type_kind;        // of a started game type, -1 none
  int32_t presentation_blocked;
  int32_t simulate_to_end;
  int32_t game_over;
  int32_t session_word;          // the game-settings session word is set
  int32_t flow_state_29;         // flow state 29 active while a flow flag is set
  int32_t replay_clip_available;
  int32_t reel_maker_available;
  int32_t reel_current;
  int32_t stat_user_has_side;
  int32_t legends_mode;
  int32_t career_stage;
  int32_t rules_game_state;  // the rules' game state (Rules_GetGameState)
  int32_t users_set_up;      // a user set-up holds a user record
  int32_t online_franchise;
};

// League mode 1 with local option C, play type 5, the override switch or
// play type 3.
int32_t FrontEndPage_IsFranchiseSpecial(const PAUSE_CONDITIONS& c);
uint32_t FrontEndPage_GetPauseRowState(int32_t row, const PAUSE_CONDITIONS& c);
uint32_t FrontEndPage_GetQuitRowState(int32_t row, const PAUSE_CONDITIONS& c);
// The quit confirmation: in career 0x3c4eda8d (0xa96a3de7 at career stage
// 1), else 0xd095302c with a user set up, 0x5266d48a without; 0 where no
// box is asked (career with the override switch on drill option word 2, or
// drill flag 0x100).
constexpr uint32_t PAUSE_TEXT_QUIT_NO_USER = 0x5266d48au;
uint32_t FrontEndPage_GetQuitConfirmText(const PAUSE_CONDITIONS& c);
// Restart's confirmation: 0x47c1aa7c from the pause list; from the quit
// list 0x80592b01, or 0x4bdb7cb3 with nobody set up or in match state 3.
uint32_t FrontEndPage_GetRestartConfirmText(int32_t from_quit_list, const PAUSE_CONDITIONS& c);

// The period text: 0xebe62806 in overtime, else 0x7a6006d7 (with the period
// as an ordinal); the overtime test reads one period less in a game type
// whose state is 12 while the game is not over, unless the period is 1.
constexpr uint32_t PAUSE_TEXT_OVERTIME = 0xebe62806u;
constexpr uint32_t PAUSE_TEXT_PERIOD = 0x7a6006d7u;
int32_t FrontEndPage_IsPauseOvertime(int32_t period, int32_t game_type_state, int32_t game_over);
uint32_t FrontEndPage_GetPausePeriodText(int32_t period, int32_t game_type_state, int32_t game_over);
