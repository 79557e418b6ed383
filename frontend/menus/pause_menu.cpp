/*
 * Runs the pause screen and its quit list as two menu definitions whose events work on state
 * shared in this file: the services table, a cursor for each list, the hold flag and the return
 * menu. Moving or confirming gathers the game's state afresh into a PAUSE_CONDITIONS value, which
 * the rules in pause_rows.cpp turn into hidden and disabled bits. A confirmed row goes through
 * Run, which pushes a menu or carries out the action. The match's hold, state and restart are
 * reached through the services table, so it has to be set before the screen is entered for the
 * match to be held.
 */
#include "frontend/menus/pause_menu.h"

#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "online/input/controller_slots.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/replay/highlight_reel.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace pause_menu_local {

PAUSE_MENU_SERVICES g_services;
// Index into PAUSE_PLAYING_LIST. Enter sets it to 0 and Move wraps it, so it stays within the list
// and Confirm can index with it directly.
int32_t g_row = FRONTEND_PAUSE_ROW_RESUME;
// Set from Enter to Exit, even when no hold service is given, so that a repeated entry does not
// take a second hold and a repeated exit does not release twice.
int32_t g_held = 0;
// Borrowed, not owned. The resume looks for it on the stack before using it, so a menu that is no
// longer there leads to the plain pop instead.
const MENU_DEFINITION* g_return_menu = nullptr;

const PAUSE_MENU_SERVICES& S() { return g_services; }
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }

// An index outside the list answers hidden before any condition is gathered, so callers see it as
// a row that cannot be used.
uint32_t RowState(MENU_PROCESS* process, int32_t row) {
  if (row < 0 || row >= PAUSE_PLAYING_ROWS) return PAUSE_ROW_HIDDEN;
  return FrontEndPage_GetPauseRowState(row, FrontEndPage_GetPauseConditions(process));
}

// Entry takes the hold once and starts on the first row; the exit gives the
// hold back, whichever way the screen left.
void Enter() {
  g_row = FRONTEND_PAUSE_ROW_RESUME;
  if (!g_held && S().Main_HoldMatch) S().Main_HoldMatch();
  g_held = 1;
}
void Exit() {
  if (g_held && S().Main_ReleaseMatchHold) S().Main_ReleaseMatchHold();
  g_held = 0;
}
void Draw() {
  if (S().Main_DrawHeldMatch) S().Main_DrawHeldMatch();
}
using ROW_STATE = uint32_t (*)(int32_t row, const PAUSE_CONDITIONS& c);

// The next shown row in the step's direction, wrapping; the row itself when
// no other is shown.
void Move(MENU_PROCESS* process, int32_t* cursor, int32_t count, ROW_STATE state, int32_t step) {
  // Gathered once for the whole search, so the candidates are judged by the same state.
  const PAUSE_CONDITIONS c = FrontEndPage_GetPauseConditions(process);
  for (int32_t n = 1; n < count; ++n) {
    // The remainder of a negative number is negative in C++, hence the added count. From row 0
    // with step -1 and 23 rows, n = 1 gives (-1 + 23) % 23 = 22, which is never shown, and n = 2
    // gives 21.
    const int32_t row = ((*cursor + step * n) % count + count) % count;
    // Tests the hidden bit alone: a row that is only disabled can be reached, while one with both
    // bits is skipped.
    if (!(state(row, c) & PAUSE_ROW_HIDDEN)) {
      *cursor = row;
      return;
    }
  }
}
void Up(MENU_PROCESS* process) { Move(process, &g_row, PAUSE_PLAYING_ROWS, &FrontEndPage_GetPauseRowState, -1); }
void Down(MENU_PROCESS* process) { Move(process, &g_row, PAUSE_PLAYING_ROWS, &FrontEndPage_GetPauseRowState, 1); }

void Sound(uint32_t sound) {
  if (S().Ui_PlaySound) S().Ui_PlaySound(sound);
}
// Nothing in the match changes until the box is agreed, and without a confirm service the restart
// is refused rather than run unasked. The later steps are skipped one by one where their service
// is empty; the restart itself comes last, after the pop to the match screen.
void Restart(MENU_PROCESS* process, int32_t from_quit_list) {
  Sound(FRONTEND_PAUSE_RESUME_SOUND);
  const uint32_t text = FrontEndPage_GetRestartConfirmText(from_quit_list, FrontEndPage_GetPauseConditions(process));
  if (!S().Ui_Confirm || !S().Ui_Confirm(process, text)) return;
  if (S().Audio_TakeHold) S().Audio_TakeHold();
  if (S().Main_PrepareRestart) S().Main_PrepareRestart();
  if (S().Main_PopToMatchScreen) S().Main_PopToMatchScreen(process);
  if (S().Main_RestartMatchInPlace) S().Main_RestartMatchInPlace(0);
}
// Runs a row: the quit list is pushed here, other lists and screens by
// their name.
void Run(MENU_PROCESS* process, const PAUSE_ROW& row) {
  if (row.kind != PAUSE_ROW_ACTION) {
    // The quit list is defined in this file, so it is pushed directly and works without the
    // Ui_PushMenu service.
    if (row.target == PAUSE_QUIT_LIST_A_HASH) FrontEndPage_OpenQuitList(process);
    else if (S().Ui_PushMenu) S().Ui_PushMenu(process, row.target);
    return;
  }
  switch (row.action) {
    case PAUSE_DO_RESUME:
      Sound(FRONTEND_PAUSE_RESUME_SOUND);
      FrontEndPage_ResumeFromPause(process);
      return;
    case PAUSE_DO_INSTANT_REPLAY:
      // Needs no null test here: Confirm refuses the row unless replay_clip_available is set, and
      // that requires both replay services to be present.
      S().Replay_OpenInstantReplay(process, VelkoMenu_GetEventController(process));
      return;
    case PAUSE_DO_RESTART:
    case PAUSE_DO_RESTART_FROM_QUIT:
      Restart(process, row.action == PAUSE_DO_RESTART_FROM_QUIT);
      return;
    case PAUSE_DO_QUIT:
      FrontEndPage_Quit(process);
      return;
    default:
      return;
  }
}
void Confirm(MENU_PROCESS* process) {
  // The state is asked again at the moment of confirming, since a row that was usable when the
  // cursor reached it may have become hidden or disabled.
  if (FrontEndPage_IsPauseRowDisabled(process, g_row)) return;
  Run(process, PAUSE_PLAYING_LIST[g_row]);
}

// Index into PAUSE_QUIT_LIST_A, kept apart from g_row so that moving here leaves the pause list's
// cursor alone. It starts on row 0, whose state is 0 whatever the conditions.
int32_t g_quit_row = 0;
void QuitEnter() { g_quit_row = 0; }
void QuitUp(MENU_PROCESS* process) { Move(process, &g_quit_row, PAUSE_QUIT_ROWS, &FrontEndPage_GetQuitRowState, -1); }
void QuitDown(MENU_PROCESS* process) { Move(process, &g_quit_row, PAUSE_QUIT_ROWS, &FrontEndPage_GetQuitRowState, 1); }
void QuitConfirm(MENU_PROCESS* process) {
  if (FrontEndPage_GetQuitRowState(g_quit_row, FrontEndPage_GetPauseConditions(process))) return;
  Run(process, PAUSE_QUIT_LIST_A[g_quit_row]);
}
// The list draws the held match but takes no hold of its own: taking and releasing it belong to
// the pause screen's Enter and Exit.
constexpr MENU_EVENT kQuitEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&QuitEnter>},
                                      {MENU_EVENT_DRAW, MENU_CALLS<&Draw>},
                                      {MENU_EVENT_UP, MENU_CALLS<&QuitUp>},
                                      {MENU_EVENT_DOWN, MENU_CALLS<&QuitDown>},
                                      {MENU_EVENT_CONFIRM, MENU_CALLS<&QuitConfirm>},
                                      {0, nullptr}};
const MENU_DEFINITION kQuitList = {.name_hash = PAUSE_QUIT_LIST_A_HASH,
                                   .events = kQuitEvents,
                                   .hook = &VelkoMenu_StandardScreenHook,
                                   .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

// Leave match with a state: the match screen on top, its state set; the
// online session's part and the audio hold where they are given.
void LeaveMatch(MENU_PROCESS* process, int32_t state) {
  VelkoMenu_SetInputFilter(process, nullptr);
  if (S().Audio_TakeHold) S().Audio_TakeHold();
  // Set before the pop, so that code run while the menus unwind already reads the new state.
  if (S().Main_SetMatchState) S().Main_SetMatchState(state);
  if (S().Main_PopToMatchScreen) S().Main_PopToMatchScreen(process);
  // Cleared a second time to drop a filter that was set while the services above ran.
  VelkoMenu_SetInputFilter(process, nullptr);
}

constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Enter>},
                                  {MENU_EVENT_EXIT, MENU_CALLS<&Exit>},
                                  {MENU_EVENT_DRAW, MENU_CALLS<&Draw>},
                                  {MENU_EVENT_UP, MENU_CALLS<&Up>},
                                  {MENU_EVENT_DOWN, MENU_CALLS<&Down>},
                                  {MENU_EVENT_CONFIRM, MENU_CALLS<&Confirm>},
                                  {0, nullptr}};
// Back pops the screen: the match resumes.
const MENU_DEFINITION kPause = {.name_hash = FRONTEND_PAUSE_SCREEN_HASH,
                                .events = kEvents,
                                .hook = &VelkoMenu_StandardScreenHook,
                                .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

}  // namespace pause_menu_local

void FrontEndPage_SetPauseMenuServices(const PAUSE_MENU_SERVICES* services) {
  // The table is copied, so the caller's own need not outlive the call. It is also replaced whole:
  // an entry left empty in the new table clears the earlier one.
  pause_menu_local::g_services = services ? *services : PAUSE_MENU_SERVICES{};
}

const PAUSE_MENU_SERVICES& FrontEndPage_GetPauseMenuServices() { return pause_menu_local::g_services; }

const MENU_DEFINITION* FrontEndPage_GetPauseMenu() { return &pause_menu_local::kPause; }
const MENU_DEFINITION* FrontEndPage_GetQuitListMenu() { return &pause_menu_local::kQuitList; }
void FrontEndPage_OpenQuitList(MENU_PROCESS* process) {
  if (process) VelkoMenu_PushMenu(process, &pause_menu_local::kQuitList);
}
int32_t FrontEndPage_GetQuitRow() { return pause_menu_local::g_quit_row; }

void FrontEndPage_Quit(MENU_PROCESS* process) {
  namespace L = pause_menu_local;
  L::Sound(FRONTEND_PAUSE_RESUME_SOUND);
  // Taken before LeaveMatch changes the match state, so the choice of the next menu below rests on
  // the match as it was when quit was chosen.
  const PAUSE_CONDITIONS c = FrontEndPage_GetPauseConditions(process);
  const uint32_t text = FrontEndPage_GetQuitConfirmText(c);
  // A text of 0 means no question is asked and the match is left at once. With a text but no
  // confirm service, the quit is refused.
  if (text && !(L::S().Ui_Confirm && L::S().Ui_Confirm(process, text))) return;
  L::LeaveMatch(process, 0);
  // True where popping the match screen is enough. For example, league mode 0 with play type 1 is
  // plain; league mode 1 with play type 1 is plain only while a drill runs.
  const bool plain = (c.league_mode != 1 || c.drill_running) && c.league_mode != 2 && c.league_mode != 3 &&
                     c.play_type != 3 && c.play_type != 7 && c.play_type != 8;
  // Taking the target also clears it, so this is called only on the paths that use it; the plain
  // path leaves it kept.
  const auto take_target = [] {
    return L::S().Main_TakeMatchMenuTarget ? L::S().Main_TakeMatchMenuTarget() : nullptr;
  };
  // Has to be tested before plain, because both can hold: play type 4 in league mode 0 with no
  // drill running is plain too.
  if (c.play_type == 4 && !c.drill_running) {
    if (const MENU_DEFINITION* target = take_target()) VelkoMenu_ReturnAndSwitch(process, target);
  } else if (plain) {
    VelkoMenu_PopMenu(process);
  } else {
    const MENU_DEFINITION* target = take_target();
    VelkoMenu_PopMenu(process);
    if (target) VelkoMenu_ResetStack(process, target);
  }
}

void FrontEndPage_OpenPauseMenu(MENU_PROCESS* process) {
  // The whole stack is searched, not just its top, so a request made while the quit list covers
  // the pause screen is ignored as well.
  if (!process || FrontEndPage_IsPauseMenuOnStack(process)) return;
  VelkoMenu_PushMenu(process, &pause_menu_local::kPause);
}

void FrontEndPage_ResumeFromPause(MENU_PROCESS* process) {
  namespace L = pause_menu_local;
  if (!FrontEndPage_IsPauseMenuOnStack(process)) return;
  if (L::g_return_menu && VelkoMenu_IsMenuOnStack(process, L::g_return_menu)) {
    VelkoMenu_PopToMenu(process, L::g_return_menu);
    return;
  }
  // Popping to the pause screen first removes whatever lies over it, such as the quit list; the
  // second pop then removes the pause screen itself.
  VelkoMenu_PopToMenu(process, &L::kPause);
  VelkoMenu_PopMenu(process);
}

void FrontEndPage_ResumeUnlessRestarting(MENU_PROCESS* process) {
  namespace L = pause_menu_local;
  // Without a match state service the resume goes ahead.
  if (L::S().Main_GetMatchState && L::S().Main_GetMatchState() == 3) return;
  FrontEndPage_ResumeFromPause(process);
}

void FrontEndPage_SetPauseReturnMenu(MENU_DEFINITION const* menu) { pause_menu_local::g_return_menu = menu; }
uint32_t FrontEndPage_GetQuitPromptText() { return PAUSE_TEXT_QUIT_NO_USER; }

int32_t FrontEndPage_IsPauseMenuOnStack(MENU_PROCESS* process) {
  return process && VelkoMenu_IsMenuOnStack(process, &pause_menu_local::kPause) ? 1 : 0;
}

int32_t FrontEndPage_GetPauseRow() { return pause_menu_local::g_row; }

int32_t FrontEndPage_IsPauseRowDisabled(MENU_PROCESS* process, int32_t row) {
  return pause_menu_local::RowState(process, row) ? 1 : 0;
}

// Builds a new value on each call and caches nothing, so a caller that needs a steady view across
// a change has to keep its copy, as FrontEndPage_Quit does. The process is used only for the
// replay query.
PAUSE_CONDITIONS FrontEndPage_GetPauseConditions(MENU_PROCESS* process) {
  namespace L = pause_menu_local;
  const PAUSE_MENU_SERVICES& s = L::S();
  PAUSE_CONDITIONS c{};
  c.in_match = L::Ask(s.Main_IsInMatch);
  c.match_state = L::Ask(s.Main_GetMatchState);
  c.league_mode = GameMode_GetLeagueMode();
  c.play_type = GameMode_GetPlayType();
  c.play_option = GameMode_GetPlayTypeOption();
  c.play_variant = GameMode_GetPlayVariant();
  c.dunk_variant = GameMode_IsLocalVariant2();
  c.override_switch = GameMode_IsOverrideEnabled();
  c.drill_option_word = CourtEval_GetDrillOptionWord();
  c.drill_flag_100 = CourtEval_IsDrillFlagSet(0x100);
  c.drill_running = GameType_IsDrillRunning();
  c.drill_kind_word = L::Ask(s.MultiAnim_GetDrillKindWord);
  c.online_game = Online_IsGameInProgress();
  c.local_option_c = GameMode_GetLocalOptionC();
  c.local_option_d = GameMode_GetLocalOptionD();
  c.rule_bit3 = GameType_TestRuleBit(7, 3);
  c.game_type_state = GameType_GetCurrentStateId();
  // Before a game type has started the kind is -1, which fails the kind test in ReelMaker and so
  // hides that row.
  c.game_type_kind = GameType_IsStarted() ? GameType_GetCurrentKind() : -1;
  c.presentation_blocked = Overlay_IsPresentationBlocked();
  c.game_over = Rules_IsGameOver();
  c.session_word = L::Ask(s.GameMode_HasSessionWord);
  c.flow_state_29 = L::Ask(s.Presentation_IsFlowState29Held);
  // The viewer's own gate stands for the replay clip's availability.
  c.replay_clip_available =
      s.Replay_CanOpenInstantReplay && s.Replay_OpenInstantReplay && s.Replay_CanOpenInstantReplay(process) ? 1 : 0;
  c.reel_maker_available = L::Ask(s.Replay_IsReelMakerAvailable);
  c.reel_current = Replay_GetCurrentReel() ? 1 : 0;
  c.stat_user_has_side = L::Ask(s.FrontEndPage_StatUserHasSide);
  c.legends_mode = L::Ask(s.FrontEndPage_GetLegendsMode);
  c.career_stage = GameMode_GetCareerStage();
  c.rules_game_state = Rules_GetGameState();
  // One user slot with a record is enough to set the flag, which selects the wording of the quit
  // and restart boxes.
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user)
    if (const USER_SETUP* u = GameMode_GetUserSetup(user); u && u->record) c.users_set_up = 1;
  c.online_franchise = GameMode_GetOnlineFranchise() ? 1 : 0;
  return c;
}
