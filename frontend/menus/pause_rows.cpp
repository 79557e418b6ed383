/*
 * Holds the two row tables and decides, from the conditions passed in, which rows are hidden,
 * disabled or usable and which texts the boxes show. The functions change no state, so equal
 * arguments give equal answers. The case numbers in FrontEndPage_GetPauseRowState and
 * FrontEndPage_GetQuitRowState are positions in the tables, so moving, adding or removing a row
 * needs the same change in its switch. A state of 0 means usable; hidden and disabled are separate
 * bits and can be set together.
 */
#include "frontend/menus/pause_rows.h"

// Action rows have a target of 0 and the others PAUSE_DO_NONE, as Run in pause_menu.cpp reads one
// or the other by the row's kind. Rows 16, 17, 18, 20 and 21 share the value 0x579f9169 and differ
// in what they do; the row rules choose between them.
const PAUSE_ROW PAUSE_PLAYING_LIST[PAUSE_PLAYING_ROWS] = {
    {0x0db19685u, PAUSE_ROW_ACTION, 0, PAUSE_DO_RESUME},
    {0xa7d8610fu, PAUSE_ROW_ACTION, 0, PAUSE_DO_INSTANT_REPLAY},
    {0xee65dc88u, PAUSE_ROW_SCREEN, 0x505c29dbu, PAUSE_DO_NONE},
    {0x6b7d0431u, PAUSE_ROW_ACTION, 0, PAUSE_DO_SPOTLIGHT},
    {0xc506b3a2u, PAUSE_ROW_ACTION, 0, PAUSE_DO_SUBSTITUTIONS},
    {0xe0afd515u, PAUSE_ROW_ACTION, 0, PAUSE_DO_COUNTER_RESET},
    {0xdb9556e2u, PAUSE_ROW_LIST, 0x7547d0a7u, PAUSE_DO_NONE},
    {0x8e86371fu, PAUSE_ROW_LIST, 0xfdeef9e4u, PAUSE_DO_NONE},
    {0x15f894c0u, PAUSE_ROW_SCREEN, 0x47439c03u, PAUSE_DO_NONE},
    {0x1ef2f52du, PAUSE_ROW_LIST, 0x146774bdu, PAUSE_DO_NONE},
    {0x7a7ee61eu, PAUSE_ROW_LIST, 0x17f61c4cu, PAUSE_DO_NONE},
    {0x2cae135fu, PAUSE_ROW_LIST, 0xcc17b64cu, PAUSE_DO_NONE},
    {0xfea69cdeu, PAUSE_ROW_SCREEN, 0x51b42f9cu, PAUSE_DO_NONE},
    {0x97dce16au, PAUSE_ROW_SCREEN, 0x7a341ee5u, PAUSE_DO_NONE},
    {0xe90ab5dfu, PAUSE_ROW_SCREEN, 0x18e4db6bu, PAUSE_DO_NONE},
    {0xdc287944u, PAUSE_ROW_ACTION, 0, PAUSE_DO_RESTART},
    {0x579f9169u, PAUSE_ROW_ACTION, 0, PAUSE_DO_LEAVE_ONLINE},
    {0x579f9169u, PAUSE_ROW_LIST, 0x37fa6aedu, PAUSE_DO_NONE},
    {0x579f9169u, PAUSE_ROW_LIST, 0xf7b7ae8du, PAUSE_DO_NONE},
    {0x2cb92d6eu, PAUSE_ROW_ACTION, 0, PAUSE_DO_QUIT},
    {0x579f9169u, PAUSE_ROW_ACTION, 0, PAUSE_DO_QUIT},
    {0x579f9169u, PAUSE_ROW_ACTION, 0, PAUSE_DO_QUIT_NEXT_STEP},
    {0x36145ad7u, PAUSE_ROW_LIST, 0xecdf72e8u, PAUSE_DO_NONE},
};

const PAUSE_ROW PAUSE_QUIT_LIST_A[PAUSE_QUIT_ROWS] = {
    {0x579f9169u, PAUSE_ROW_ACTION, 0, PAUSE_DO_QUIT},
    {0xbb9ebf99u, PAUSE_ROW_ACTION, 0, PAUSE_DO_FINISH_NOW},
    {0xd7d5f162u, PAUSE_ROW_ACTION, 0, PAUSE_DO_QUIT_TO_FRONT_END},
    {0xdc287944u, PAUSE_ROW_ACTION, 0, PAUSE_DO_RESTART_FROM_QUIT},
};

namespace pause_rows_local {

constexpr uint32_t kHidden = PAUSE_ROW_HIDDEN;
constexpr uint32_t kDisabled = PAUSE_ROW_DISABLED;

uint32_t HiddenIf(bool hidden) { return hidden ? kHidden : 0u; }

uint32_t InstantReplay(const PAUSE_CONDITIONS& c) {
  // States 5 and 6 lie between the hiding ones and leave the row to the other tests.
  const bool state_hides = (c.game_type_state >= 1 && c.game_type_state <= 4) || c.game_type_state == 7;
  const bool restarting = c.match_state == 3 && (c.dunk_variant || (c.play_type == 4 && c.play_variant == 1));
  if (c.simulate_to_end || state_hides || restarting || c.play_type == 6 || c.override_switch ||
      (c.play_type == 3 && c.play_option == 6) || c.session_word || c.flow_state_29)
    return kHidden;
  // Reached only when nothing hides the row, so a missing clip disables it but leaves it in view.
  return c.replay_clip_available ? 0u : kDisabled;
}

uint32_t ReelMaker(const PAUSE_CONDITIONS& c) {
  // A kind of -1, no game type started, fails here. Kind 3 passes except in states 3 and 12.
  const bool kind_ok = c.game_type_kind >= 0 && c.game_type_kind != 2 &&
                       (c.game_type_kind != 3 || (c.game_type_state != 3 && c.game_type_state != 12));
  if (!(c.play_type == 6 && kind_ok && c.reel_maker_available)) return kHidden;
  return c.reel_current ? kDisabled : 0u;
}

uint32_t TeamManagement(const PAUSE_CONDITIONS& c) {
  if (c.play_type == 4 || c.play_type == 5 || c.override_switch || c.league_mode == 3 || c.league_mode == 4 ||
      (c.play_type == 3 && c.play_option != 1) || c.session_word)
    return kHidden;
  return c.stat_user_has_side ? 0u : kDisabled;
}

// Shown only in league mode 3 with no drill running. Unlike in TeamManagement, the override switch
// does not hide the row by itself: it also takes drill option word 2 or drill flag 0x100.
uint32_t CareerScreen(const PAUSE_CONDITIONS& c) {
  return HiddenIf((c.override_switch && (c.drill_option_word == 2 || c.drill_flag_100)) ||
                  !(c.league_mode == 3 && !c.drill_running) || c.session_word);
}

uint32_t Statistics(const PAUSE_CONDITIONS& c) {
  if (c.play_type == 3 && (!(c.override_switch && c.drill_flag_100) || c.play_option != 1)) return kHidden;
  if (c.play_type == 4 && (c.dunk_variant || c.play_variant == 1)) return kHidden;
  return HiddenIf(c.override_switch || c.session_word ||
                  (c.play_type == 6 && (c.legends_mode == 2 || c.legends_mode == 3)));
}

// The first two tests show the row early and the last one hides whatever is left, apart from play
// type 6. Play type 4 in league mode 3, for example, falls through both and is hidden.
uint32_t Practice(const PAUSE_CONDITIONS& c) {
  if ((c.play_type == 4 || c.play_type == 5) && c.league_mode != 3) return 0u;
  if (c.play_type == 3 && (c.drill_kind_word == 3 || c.drill_kind_word == 4)) return 0u;
  return HiddenIf(c.play_type != 6);
}

uint32_t QuitListA(const PAUSE_CONDITIONS& c) {
  // In a match rule_bit3 divides this row from row 16: when it is set, row 16 shows and this one
  // hides; when it is clear, row 16 hides and the tests below decide.
  if (c.in_match && c.rule_bit3) return kHidden;
  const bool play_type_four = c.play_type == 4 && !(c.override_switch && c.league_mode == 0);
  return HiddenIf(FrontEndPage_IsFranchiseSpecial(c) || play_type_four || c.league_mode == 3 || c.local_option_d);
}

// The quit list's row to the front end. The career option and the coach's
// clipboard slide state are not read here: career without it hides the row
// (as the career flag's absence), a slide never disables it.
uint32_t QuitToFrontEnd(const PAUSE_CONDITIONS& c) {
  // Bits are only added from here on, never cleared. Play type 3, for example, is disabled by the
  // type test and then hidden by the last one.
  uint32_t state = 0;
  if (c.in_match) {
    if (c.rules_game_state == 11 || c.rules_game_state == 13 || c.rules_game_state == 18) state |= kDisabled;
    if (c.game_type_state < 7 || c.game_over) state |= kHidden;
  } else {
    state |= kHidden | kDisabled;
  }
  const int32_t t = c.play_type;
  if (t == 5 || t == 6 || t == 7) state |= kHidden;
  else if (!(t <= 2 || t == 8)) state |= kDisabled;
  if (c.league_mode == 3 || c.local_option_d || c.session_word || t == 3 || c.presentation_blocked ||
      (c.league_mode == 1 && c.online_franchise))
    state |= kHidden;
  return state;
}

// Restart as the list after the game offers it.
uint32_t RestartAfter(const PAUSE_CONDITIONS& c) {
  if (c.local_option_d) return kHidden;
  // Play type 4 needs the dunk variant or match state 3 here, whereas the pause list's own
  // restart, row 15, asks for neither.
  const bool type_ok = c.play_type == 0 || (c.play_type == 4 && (c.dunk_variant || c.match_state == 3));
  return HiddenIf(!type_ok || c.override_switch || FrontEndPage_IsFranchiseSpecial(c) || c.session_word ||
                  c.presentation_blocked);
}

}  // namespace pause_rows_local

uint32_t FrontEndPage_GetQuitRowState(int32_t row, const PAUSE_CONDITIONS& c) {
  namespace L = pause_rows_local;
  switch (row) {
    // Usable under all conditions, so the quit list has at least one row to stand on and its
    // cursor can start there.
    case 0: return 0u;
    case 1:
      return L::HiddenIf(!((c.play_type == 1 || c.play_type == 2) && c.league_mode != 3 && !c.local_option_c &&
                           !c.game_over));
    case 2: return L::QuitToFrontEnd(c);
    case 3: return L::RestartAfter(c);
    default: return PAUSE_ROW_HIDDEN;
  }
}

// A result of 0 tells FrontEndPage_Quit to leave without asking; the first test in league mode 3
// gives it. Outside that mode the text depends only on whether a user is set up.
uint32_t FrontEndPage_GetQuitConfirmText(const PAUSE_CONDITIONS& c) {
  if (c.league_mode == 3) {
    if ((c.override_switch && c.drill_option_word == 2) || c.drill_flag_100) return 0;
    return c.career_stage == 1 ? 0xa96a3de7u : 0x3c4eda8du;
  }
  return c.users_set_up ? 0xd095302cu : PAUSE_TEXT_QUIT_NO_USER;
}

// Wider than its name: league mode 1 counts only with local_option_c, but play types 3 and 5 and
// the override switch count in any league mode.
int32_t FrontEndPage_IsFranchiseSpecial(const PAUSE_CONDITIONS& c) {
  return (c.league_mode == 1 && c.local_option_c) || c.play_type == 5 || c.override_switch || c.play_type == 3 ? 1
                                                                                                                : 0;
}

uint32_t FrontEndPage_GetPauseRowState(int32_t row, const PAUSE_CONDITIONS& c) {
  namespace L = pause_rows_local;
  // Rows 3, 4, 5 and 7 belong to play type 3 and depend on its option: option 2 shows rows 3 and
  // 4, option 3 shows rows 4 and 5, and option 6 shows none of them.
  const bool pt3 = c.play_type == 3;
  switch (row) {
    case 0: return 0u;
    case 1: return L::InstantReplay(c);
    case 2: return L::ReelMaker(c);
    case 3: return L::HiddenIf(!(pt3 && c.play_option == 2));
    case 4: return L::HiddenIf(!(pt3 && c.play_option != 6));
    case 5: return L::HiddenIf(!(pt3 && c.play_option == 3));
    case 6: return L::TeamManagement(c);
    case 7: return L::HiddenIf(!(pt3 && c.play_option == 4 && !c.session_word));
    case 8: return L::CareerScreen(c);
    case 9: return L::Statistics(c);
    case 11: return L::HiddenIf(c.dunk_variant || (c.play_type == 4 && c.play_variant == 1) || c.session_word);
    case 12:
    case 14: return L::HiddenIf(!c.dunk_variant);
    case 13: return L::Practice(c);
    case 15:
      return L::HiddenIf(!(c.play_type == 4 && c.league_mode != 3 && !FrontEndPage_IsFranchiseSpecial(c) &&
                           !c.presentation_blocked));
    case 16: return L::HiddenIf(c.in_match && !c.rule_bit3);
    case 17: return L::QuitListA(c);
    case 18: return L::HiddenIf(c.league_mode != 3 || c.game_over);
    // QuitListA hides its row on either of these two conditions, while this one needs one of them,
    // so rows 17 and 20 do not show together.
    case 20: return L::HiddenIf(!c.local_option_d && !FrontEndPage_IsFranchiseSpecial(c));
    case 21:
      return L::HiddenIf(FrontEndPage_IsFranchiseSpecial(c) || c.play_type != 4 || c.league_mode == 3 ||
                         c.drill_running);
    default: return PAUSE_ROW_HIDDEN;  // 10, 19 and 22 are never shown
  }
}

int32_t FrontEndPage_IsPauseOvertime(int32_t period, int32_t game_type_state, int32_t game_over) {
  // In state 12 of an unfinished game the period before is tested. Period 5 then counts as 4 and
  // gives 0, while in another state it gives 1; period 6 in state 12 counts as 5 and gives 1.
  const int32_t tested = game_type_state == 12 && !game_over && period != 1 ? period - 1 : period;
  return tested > 4 ? 1 : 0;
}

uint32_t FrontEndPage_GetPausePeriodText(int32_t period, int32_t game_type_state, int32_t game_over) {
  return FrontEndPage_IsPauseOvertime(period, game_type_state, game_over) ? PAUSE_TEXT_OVERTIME : PAUSE_TEXT_PERIOD;
}

uint32_t FrontEndPage_GetRestartConfirmText(int32_t from_quit_list, const PAUSE_CONDITIONS& c) {
  if (!from_quit_list) return 0x47c1aa7cu;
  // The condition is the whole "or": the last text needs both a user set up and a match state
  // other than 3.
  return !c.users_set_up || c.match_state == 3 ? 0x4bdb7cb3u : 0x80592b01u;
}
