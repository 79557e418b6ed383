/*
 * Builds the game's presentation flow as one static tree of states and edges, and gives the rest
 * of the program the calls that start it and ask about it. Edge arrays name their target states,
 * states name their edge arrays, and conditions are plain functions polled when an edge is tested.
 * Overlay_StartPresentationFlow finishes a running tree, resets it and enters ROOT, whose edges
 * choose a branch from the period, the game-over test and the game type's state. The queries read
 * the same static objects, either through the list of all states or down the active chain from
 * ROOT. Several states share an id, so which of the two walks a query uses matters.
 */
#include "presentation/flow/flow_tree.h"

#include "engine/math/random.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "presentation/flow/end_game_states.h"
#include "presentation/flow/halftime_states.h"
#include "presentation/flow/pregame_states.h"
#include "presentation/flow/quarter_states.h"
#include "presentation/hud/league_data.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/teaser/teaser.h"
#include "stats/value/stat_value.h"

namespace flow_tree_local {

// FLOW_NEVER is the largest float. In the state definitions below it stands in the timeout or skip
// time of a state that has no such limit.
constexpr float N = FLOW_NEVER;
constexpr int32_t kBetweenPeriodsState = 12;
constexpr int32_t kHalftimePeriod = 3;
constexpr int32_t kLeaderSubjectA = 113;
constexpr int32_t kLeaderSubjectB = 114;
constexpr int32_t kLeaderStat = 55;
constexpr float kLeaderMinimum = 9.0f;
constexpr int32_t kCareerLeagueMode = 3;

// Latch for mode 2: set by the first such start and kept after the tree has finished, until
// Overlay_ClearPresentationFlowStarts drops it.
int32_t mode2_started = 0;
int32_t root_started = 0;

// The edge arrays below are filled during static initialisation. Calling getters that build the
// effects on first use keeps this independent of the order in which source files initialise their
// statics.
FLOW_STATE_TRANSITION_EXECUTION* Fade() { return Presentation_GetFadeTransition(); }
FLOW_STATE_TRANSITION_EXECUTION* Wipe() { return Presentation_GetWipeTransition(); }
FLOW_STATE_TRANSITION_EXECUTION* LongWipe() { return Presentation_GetLongWipeTransition(); }
FLOW_STATE_TRANSITION_EXECUTION* SubjectWipe() { return Presentation_GetSubjectWipeTransition(); }
FLOW_STATE_TRANSITION_EXECUTION* Cut() { return Presentation_GetCutTransition(); }

// The constructor sets isChild to 0, so the flag has to be written after construction. The exit
// code filter keeps the constructor's 0.
FLOW_STATE_TRANSITION Edge(int32_t child, FLOW_CONDITION condition, FLOW_STATE_TRANSITION_EXECUTION* effect,
                           FLOW_STATE* target) {
  FLOW_STATE_TRANSITION edge(condition, effect, target);
  edge.isChild = child;
  return edge;
}
// A child edge: the target runs below the state that owns the edge, and that state stays active
// meanwhile.
FLOW_STATE_TRANSITION C(FLOW_STATE* target, FLOW_CONDITION condition = nullptr,
                        FLOW_STATE_TRANSITION_EXECUTION* effect = nullptr) {
  return Edge(1, condition, effect, target);
}
// A sibling edge: the target replaces the owning state at its own level. A null target leaves to
// the parent.
FLOW_STATE_TRANSITION S(FLOW_STATE* target, FLOW_CONDITION condition = nullptr,
                        FLOW_STATE_TRANSITION_EXECUTION* effect = nullptr) {
  return Edge(0, condition, effect, target);
}

// Takes the length from the array's type, so a state's edge count follows when an edge is added or
// removed. A plain pointer does not compile here.
template <typename T, int32_t n>
constexpr int32_t Count(T (&)[n]) {
  return n;
}

// The states, declared first: edges name them before they are built.
extern DEFAULT_FLOW_STATE ROOT;
extern FLOW_TREE_SEQUENCE PREGAME_STATE;
extern PREGAME_INTRO_STATE PREGAME_INTRO;
extern PREGAME_HYPE_STATE PREGAME_HYPE;
extern PREGAME_STARTING_LINEUPS_STATE PREGAME_STARTING_LINEUPS;
extern PREGAME_STARTING_LINEUPS_3DTEAM_STATE PREGAME_LINEUPS_3DTEAM;
extern PREGAME_STARTING_LINEUPS_3DPLAYER_STATE PREGAME_LINEUPS_3DPLAYER;
extern PREGAME_STARTING_LINEUPS_2DONETEAM_STATE PREGAME_LINEUPS_2DONETEAM;
extern PREGAME_STARTING_LINEUPS_2DTWOTEAM_STATE PREGAME_LINEUPS_2DTWOTEAM;
extern PREGAME_BREAK_HUDDLE_STATE PREGAME_BREAK_HUDDLE;
// The break's and the end's states are their own classes (quarter_states.h,
// end_game_states.h), each instance named as its class.
extern ::BETWEEN_QUARTERS_STATE BETWEEN_QUARTERS_STATE;
// The leading :: is needed: inside this namespace the bare name finds the object declared here,
// which hides the class of the same name.
extern ::QUARTER_END_STATE QUARTER_END_STATE;
extern ::END_OF_QUARTER_LEADERS_STATE END_OF_QUARTER_LEADERS_STATE;
extern ::END_OF_QUARTER_BREAKSHELL_STATE END_OF_QUARTER_BREAKSHELL_STATE;
extern ::END_OF_QUARTER_BREAKBOARD_STATE END_OF_QUARTER_BREAKBOARD_STATE;
extern ::PROMO_COMMERCIAL_STATE PROMO_COMMERCIAL_STATE;
extern ::QUARTER_RETURN_STATE QUARTER_RETURN_STATE;
extern ::QUARTER_SUBSTITUTION_STATE QUARTER_SUBSTITUTION_STATE;
extern ::SPRITE_SPARK_STATE SPRITE_SPARK_STATE;
extern ::QUARTER_START_STATE QUARTER_START_STATE;
extern ::HALFTIME_STATE HALFTIME_STATE;
extern ::HALFTIME_SHOW_STATE HALFTIME_SHOW_STATE;
extern ::HALFTIME_PANEL_STATE HALFTIME_PANEL_STATE;
extern ::HALFTIME_ROOKIE_SHOWCASE_STATE HALFTIME_ROOKIE_SHOWCASE_STATE;
extern ::HALFTIME_RETURN_STATE HALFTIME_RETURN_STATE;
extern ::HALFTIME_BLIMP_STATE HALFTIME_BLIMP_STATE;
extern ::RETEASE_STATE RETEASE_STATE;
extern HALFTIME_AWARDS_STATE HALFTIME_PLAYER_AWARDS_STATE, HALFTIME_COACH_AWARDS_STATE, HALFTIME_ROOKIE_AWARDS_STATE;
extern ::STUDIO_SHOW_STATE STUDIO_SHOW_STATE;
extern ::STUDIO_SHOW_TEAM_STATS_STATE STUDIO_SHOW_TEAM_STATS_STATE;
extern ::STUDIO_SHOW_HIGHLIGHTS_STATE STUDIO_SHOW_HIGHLIGHTS_STATE;
extern ::STUDIO_SHOW_PLAYER_COMPARISON_STATE STUDIO_SHOW_PLAYER_COMPARISON_STATE;
extern ::AROUND_THE_LEAGUE_STATE AROUND_THE_LEAGUE_STATE;
extern ::AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE;
extern ::AROUND_THE_LEAGUE_LIST_STATE AROUND_THE_LEAGUE_LIST_STATE;
extern ::END_OF_GAME_STATE END_OF_GAME_STATE;
extern ::END_OF_GAME_SIMPLE_STATE END_OF_GAME_SIMPLE_STATE;
extern ::END_OF_GAME_EXIT_STATE END_OF_GAME_EXIT_STATE;
extern ::END_OF_GAME_CELEBRATE_STATE END_OF_GAME_CELEBRATE_STATE;
extern ::END_OF_GAME_TROPHY_STATE END_OF_GAME_TROPHY_STATE;
extern ::END_OF_GAME_CAREER_PLAYER_RECAP_STATE END_OF_GAME_CAREER_PLAYER_RECAP_STATE;
extern ::END_OF_GAME_POG_STATE END_OF_GAME_POG_STATE;
extern ::END_OF_GAME_HIGHLIGHT_STATE END_OF_GAME_HIGHLIGHT_STATE;

// The edges in walk order.
FLOW_STATE_TRANSITION ROOT_EDGES[] = {
    C(&PREGAME_STATE, Presentation_IsFirstPeriod),      C(&HALFTIME_STATE, Presentation_IsHalftimePeriod),
    C(&END_OF_GAME_STATE, Presentation_IsGameOver),     C(&BETWEEN_QUARTERS_STATE, Presentation_IsBetweenPeriods),
    S(nullptr),
};
// The starting lineups are not listed because PREGAME_HYPE hands over to them through its own
// sibling edge. When the hype is not shown, the lineups are therefore not reached either. The
// huddle has no condition.
FLOW_STATE_TRANSITION PREGAME_EDGES[] = {
    C(&PREGAME_INTRO, Presentation_IsTeaserActive),
    C(&PREGAME_HYPE, Presentation_CanShowHype),
    C(&PREGAME_BREAK_HUDDLE),
};
FLOW_STATE_TRANSITION HYPE_EDGES[] = {S(&PREGAME_STARTING_LINEUPS)};
FLOW_STATE_TRANSITION LINEUPS_EDGES[] = {
    C(&PREGAME_LINEUPS_3DTEAM),    C(&PREGAME_LINEUPS_3DPLAYER),
    C(&PREGAME_LINEUPS_2DONETEAM), C(&PREGAME_LINEUPS_2DTWOTEAM),
    S(nullptr),
};
// The promo edge reads promoRecord when it is tested, not when the table is built, so the record
// can be filled in while the break is already running.
FLOW_STATE_TRANSITION BETWEEN_QUARTERS_EDGES[] = {
    C(&QUARTER_END_STATE),
    C(&PROMO_COMMERCIAL_STATE, Presentation_HasPromoRecord),
    C(&QUARTER_RETURN_STATE),
};
FLOW_STATE_TRANSITION PROMO_EDGES[] = {C(nullptr)};
// Order matters. A showcase match leaves with a fade before a panel is considered. At the end, the
// conditioned fade has to stand before the plain exit: in period 2 the state leaves with a fade,
// in period 3 that condition fails and it leaves without an effect.
FLOW_STATE_TRANSITION QUARTER_END_EDGES[] = {
    S(nullptr, Overlay_IsShowcaseMatch, Fade()),
    C(&END_OF_QUARTER_LEADERS_STATE, Presentation_CanShowQuarterLeaders),
    C(&END_OF_QUARTER_BREAKSHELL_STATE, Presentation_ChooseBreakshell),
    C(&END_OF_QUARTER_BREAKBOARD_STATE),
    S(nullptr, Presentation_IsNotHalftimePeriod, Fade()),
    S(nullptr),
};
// Makes its own breakshell draw on leaving the leaders. In period 3 the chooser answers 0, which
// leaves the breakboard.
FLOW_STATE_TRANSITION LEADERS_EDGES[] = {
    S(&END_OF_QUARTER_BREAKSHELL_STATE, Presentation_ChooseBreakshell),
    S(&END_OF_QUARTER_BREAKBOARD_STATE),
};
// Used after both a normal break and halftime, since QUARTER_RETURN_STATE is a child in both
// tables. The first edge adds the halftime return in period 3 alone.
FLOW_STATE_TRANSITION QUARTER_RETURN_EDGES[] = {
    C(&HALFTIME_RETURN_STATE, Presentation_IsHalftimePeriod),
    C(&QUARTER_SUBSTITUTION_STATE),
    C(&SPRITE_SPARK_STATE),
    C(&QUARTER_START_STATE),
};
FLOW_STATE_TRANSITION HALFTIME_EDGES[] = {C(&HALFTIME_SHOW_STATE), C(&QUARTER_RETURN_STATE)};
// The rookie showcase edge must stand before the panel edge, which has no condition and would
// otherwise be met first. Both are sibling edges, so they replace the show state, while the studio
// show and the league round-up run below it.
FLOW_STATE_TRANSITION HALFTIME_SHOW_EDGES[] = {
    C(&QUARTER_END_STATE),
    S(nullptr, Overlay_IsShowcaseMatch),
    S(&HALFTIME_ROOKIE_SHOWCASE_STATE, Presentation_IsCareerRookieHalftime),
    S(&HALFTIME_PANEL_STATE),
    C(&STUDIO_SHOW_STATE),
    C(&AROUND_THE_LEAGUE_STATE, nullptr, LongWipe()),
};
FLOW_STATE_TRANSITION HALFTIME_RETURN_EDGES[] = {
    C(&HALFTIME_BLIMP_STATE, Presentation_ChooseBlimp),
    C(&RETEASE_STATE, Presentation_ChooseRetease),
    S(nullptr),
};
// Without league highlights the state leaves through a wipe. With them it leaves plainly, and the
// edge to AROUND_THE_LEAGUE_STATE in HALFTIME_SHOW_EDGES brings its own long wipe.
FLOW_STATE_TRANSITION STUDIO_SHOW_EDGES[] = {
    C(&STUDIO_SHOW_TEAM_STATS_STATE, nullptr, Wipe()),
    C(&STUDIO_SHOW_HIGHLIGHTS_STATE),
    C(&STUDIO_SHOW_PLAYER_COMPARISON_STATE),
    S(nullptr, Presentation_HasNoLeagueHighlights, Wipe()),
    S(nullptr),
};
// One state object serves all three featured games, with a rising threshold on each edge. With a
// game count of 2 the first two edges pass and the third fails.
FLOW_STATE_TRANSITION AROUND_THE_LEAGUE_EDGES[] = {
    C(&AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE, Presentation_HasLeagueGame1, SubjectWipe()),
    C(&AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE, Presentation_HasLeagueGame2, SubjectWipe()),
    C(&AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE, Presentation_HasLeagueGame3, SubjectWipe()),
    C(&AROUND_THE_LEAGUE_LIST_STATE, Presentation_HasLeagueList),
    S(nullptr, nullptr, Wipe()),
};
// Starts a chain of sibling hand-overs: league list, player awards, coach awards, rookie awards.
// The panels thus run at the list's level, below AROUND_THE_LEAGUE_STATE.
FLOW_STATE_TRANSITION LEAGUE_LIST_EDGES[] = {S(&HALFTIME_PLAYER_AWARDS_STATE, nullptr, Cut()), S(nullptr)};
FLOW_STATE_TRANSITION PLAYER_AWARDS_EDGES[] = {S(&HALFTIME_COACH_AWARDS_STATE), S(nullptr)};
FLOW_STATE_TRANSITION COACH_AWARDS_EDGES[] = {S(&HALFTIME_ROOKIE_AWARDS_STATE)};
// The first edge is a sibling: END_OF_GAME_SIMPLE_STATE takes this state's place under the root
// and then hands over to END_OF_GAME_EXIT_STATE. The other edges run below this state.
FLOW_STATE_TRANSITION END_OF_GAME_EDGES[] = {
    S(&END_OF_GAME_SIMPLE_STATE),         C(&END_OF_GAME_CELEBRATE_STATE),
    C(&END_OF_GAME_TROPHY_STATE),         C(&END_OF_GAME_CAREER_PLAYER_RECAP_STATE),
    C(&END_OF_GAME_POG_STATE),            C(&END_OF_GAME_HIGHLIGHT_STATE),
};
FLOW_STATE_TRANSITION SIMPLE_EDGES[] = {S(&END_OF_GAME_EXIT_STATE)};
// Every other state leaves to its parent.
FLOW_STATE_TRANSITION LEAVE_EDGES[] = {S(nullptr)};

// Expands to two constructor arguments, the edge array and its length, so it needs the array's own
// name.
#define FLOW_EDGES(a) a, Count(a)
// Many states share this one edge. That works because the position in the walk, transitionIndex,
// is kept in the state and not in the edge.
#define FLOW_LEAVE LEAVE_EDGES, 1

DEFAULT_FLOW_STATE ROOT(0, FLOW_EDGES(ROOT_EDGES), N, 0.0f);
// Ids are not unique: 33 is also PREGAME_INTRO, 14 is both the break and the promo, and 8 covers
// five halftime states. Check the id queries below before changing one.
FLOW_TREE_SEQUENCE PREGAME_STATE(33, FLOW_EDGES(PREGAME_EDGES), 120.0f, N);
PREGAME_INTRO_STATE PREGAME_INTRO(33, FLOW_LEAVE, 90.0f, 1.0f);
PREGAME_HYPE_STATE PREGAME_HYPE(35, FLOW_EDGES(HYPE_EDGES), 90.0f, 3.0f);
PREGAME_STARTING_LINEUPS_STATE PREGAME_STARTING_LINEUPS(36, FLOW_EDGES(LINEUPS_EDGES), 90.0f, 1.0f);
// The views set their times on entry.
PREGAME_STARTING_LINEUPS_3DTEAM_STATE PREGAME_LINEUPS_3DTEAM(38, FLOW_LEAVE, 0.0f, 0.0f);
PREGAME_STARTING_LINEUPS_3DPLAYER_STATE PREGAME_LINEUPS_3DPLAYER(39, FLOW_LEAVE, 0.0f, 0.0f);
PREGAME_STARTING_LINEUPS_2DONETEAM_STATE PREGAME_LINEUPS_2DONETEAM(40, FLOW_LEAVE, 0.0f, 0.0f);
PREGAME_STARTING_LINEUPS_2DTWOTEAM_STATE PREGAME_LINEUPS_2DTWOTEAM(41, FLOW_LEAVE, 0.0f, 0.0f);
PREGAME_BREAK_HUDDLE_STATE PREGAME_BREAK_HUDDLE(34, FLOW_LEAVE, 90.0f, 1.0f);
::BETWEEN_QUARTERS_STATE BETWEEN_QUARTERS_STATE(14, FLOW_EDGES(BETWEEN_QUARTERS_EDGES), 60.0f, N);
::QUARTER_END_STATE QUARTER_END_STATE(16, FLOW_EDGES(QUARTER_END_EDGES), 120.0f, N);
::END_OF_QUARTER_LEADERS_STATE END_OF_QUARTER_LEADERS_STATE(21, FLOW_EDGES(LEADERS_EDGES), 30.0f, N);
::END_OF_QUARTER_BREAKSHELL_STATE END_OF_QUARTER_BREAKSHELL_STATE(22, FLOW_LEAVE, 60.0f, N);
::END_OF_QUARTER_BREAKBOARD_STATE END_OF_QUARTER_BREAKBOARD_STATE(23, FLOW_LEAVE, 60.0f, 2.0f);
::PROMO_COMMERCIAL_STATE PROMO_COMMERCIAL_STATE(14, FLOW_EDGES(PROMO_EDGES), 60.0f, N);
::QUARTER_RETURN_STATE QUARTER_RETURN_STATE(18, FLOW_EDGES(QUARTER_RETURN_EDGES), 30.0f, N);
::QUARTER_SUBSTITUTION_STATE QUARTER_SUBSTITUTION_STATE(19, FLOW_LEAVE, 5.0f, N);
::SPRITE_SPARK_STATE SPRITE_SPARK_STATE(15, FLOW_LEAVE, 60.0f, 2.0f);
::QUARTER_START_STATE QUARTER_START_STATE(20, FLOW_LEAVE, 30.0f, 0.0f);
::HALFTIME_STATE HALFTIME_STATE(8, FLOW_EDGES(HALFTIME_EDGES), 120.0f, N);
::HALFTIME_SHOW_STATE HALFTIME_SHOW_STATE(8, FLOW_EDGES(HALFTIME_SHOW_EDGES), 240.0f, N);
// Its times are set on entry.
::HALFTIME_PANEL_STATE HALFTIME_PANEL_STATE(8, FLOW_LEAVE, N, 0.25f);
::HALFTIME_ROOKIE_SHOWCASE_STATE HALFTIME_ROOKIE_SHOWCASE_STATE(8, FLOW_LEAVE, N, 5.0f);
::HALFTIME_RETURN_STATE HALFTIME_RETURN_STATE(8, FLOW_EDGES(HALFTIME_RETURN_EDGES), 20.0f, N);
::HALFTIME_BLIMP_STATE HALFTIME_BLIMP_STATE(9, FLOW_LEAVE, 30.0f, 1.0f);
::RETEASE_STATE RETEASE_STATE(10, FLOW_LEAVE, 30.0f, N);
// The award panels set their timeout and countdown on entry.
HALFTIME_AWARDS_STATE HALFTIME_PLAYER_AWARDS_STATE(11, FLOW_EDGES(PLAYER_AWARDS_EDGES), 0);
// Three objects of one class, told apart by the last argument: 0 player, 1 coach, 2 rookie.
HALFTIME_AWARDS_STATE HALFTIME_COACH_AWARDS_STATE(13, FLOW_EDGES(COACH_AWARDS_EDGES), 1);
HALFTIME_AWARDS_STATE HALFTIME_ROOKIE_AWARDS_STATE(12, FLOW_LEAVE, 2);
::STUDIO_SHOW_STATE STUDIO_SHOW_STATE(1, FLOW_EDGES(STUDIO_SHOW_EDGES), 90.0f, N);
::STUDIO_SHOW_TEAM_STATS_STATE STUDIO_SHOW_TEAM_STATS_STATE(2, FLOW_LEAVE, 90.0f, 0.5f);
::STUDIO_SHOW_HIGHLIGHTS_STATE STUDIO_SHOW_HIGHLIGHTS_STATE(3, FLOW_LEAVE, 90.0f, 0.0f);
::STUDIO_SHOW_PLAYER_COMPARISON_STATE STUDIO_SHOW_PLAYER_COMPARISON_STATE(4, FLOW_LEAVE, 30.0f, 0.5f);
::AROUND_THE_LEAGUE_STATE AROUND_THE_LEAGUE_STATE(5, FLOW_EDGES(AROUND_THE_LEAGUE_EDGES), 90.0f, N);
::AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE(6, FLOW_LEAVE, 90.0f, 0.0f);
::AROUND_THE_LEAGUE_LIST_STATE AROUND_THE_LEAGUE_LIST_STATE(7, FLOW_EDGES(LEAGUE_LIST_EDGES), 45.0f, 0.0f);
::END_OF_GAME_STATE END_OF_GAME_STATE(24, FLOW_EDGES(END_OF_GAME_EDGES), 250.0f, N);
::END_OF_GAME_SIMPLE_STATE END_OF_GAME_SIMPLE_STATE(28, FLOW_EDGES(SIMPLE_EDGES), 4.0f, 0.0f);
::END_OF_GAME_EXIT_STATE END_OF_GAME_EXIT_STATE(32, FLOW_LEAVE, 1.0f, 0.0f);
// Its times are set on entry.
::END_OF_GAME_CELEBRATE_STATE END_OF_GAME_CELEBRATE_STATE(26, FLOW_LEAVE, 60.0f, 3.0f);
::END_OF_GAME_TROPHY_STATE END_OF_GAME_TROPHY_STATE(29, FLOW_LEAVE, 120.0f, 2.0f);
::END_OF_GAME_CAREER_PLAYER_RECAP_STATE END_OF_GAME_CAREER_PLAYER_RECAP_STATE(27, FLOW_LEAVE, 20.0f, 2.0f);
::END_OF_GAME_POG_STATE END_OF_GAME_POG_STATE(30, FLOW_LEAVE, 60.0f, 1.0f);
::END_OF_GAME_HIGHLIGHT_STATE END_OF_GAME_HIGHLIGHT_STATE(31, FLOW_LEAVE, 0.0f, 0.0f);

#undef FLOW_EDGES
#undef FLOW_LEAVE

}  // namespace flow_tree_local

namespace FTL = flow_tree_local;

// The countdown length is stored here and armed in Enter, because FLOW_STATE::Reset clears the
// running fields between runs.
FLOW_TREE_STATE::FLOW_TREE_STATE(int32_t id_in, FLOW_STATE_TRANSITION* edges, int32_t count, float timeout_in,
                                 float skip_time, float countdown_seconds)
    : FLOW_STATE(id_in, edges, count, timeout_in, skip_time), enterCountdown(countdown_seconds), available(1) {}

void FLOW_TREE_STATE::Enter() {
  // Zero or less means no countdown. With 5.0 the state is armed with five seconds on each entry
  // and, if nothing ends it earlier, leaves with exit code 3.
  if (enterCountdown <= 0.0f) return;
  countdownArmed = 1;
  countdown = enterCountdown;
}
// Update and Exit are pure virtual in FLOW_STATE, so the empty bodies are needed for a state that
// merely waits for its exits.
void FLOW_TREE_STATE::Update(float) {}
void FLOW_TREE_STATE::Exit(int32_t) {}
int32_t FLOW_TREE_STATE::IsAvailable() { return available ? 1 : 0; }
void FLOW_TREE_SEQUENCE::Exit(int32_t) {}
void FLOW_TREE_PARENT::Exit(int32_t) {}
void DEFAULT_FLOW_STATE::Exit(int32_t) { FTL::root_started = 0; }

DEFAULT_FLOW_STATE* Presentation_GetFlowRoot() { return &FTL::ROOT; }

// Mode 2 starts once until the latch is cleared, and a repeated call returns before it touches a
// running tree. Every other mode restarts the flow each time.
void Overlay_StartPresentationFlow(int32_t mode) {
  if (mode == 2) {
    if (FTL::mode2_started) return;
    FTL::mode2_started = 1;
  }
  // A running tree is finished first, so its active states' Exits run.
  if (FTL::ROOT.active || FTL::ROOT.effect) FLOW_STATE::Finish(&FTL::ROOT, FLOW_EXIT_DECIDED);
  // Reset runs no Exit, so it has to come after Finish; otherwise states that were still active
  // would lose their clean-up.
  FLOW_STATE::Reset(&FTL::ROOT);
  // Written before EnterState, so that whatever is entered by that call can already read the mode.
  FTL::ROOT.startValue = mode;
  // Must follow Finish, because the root's Exit sets this back to 0.
  FTL::root_started = 1;
  FLOW_STATE::EnterState(&FTL::ROOT, nullptr);
}

// Drops the latch alone; a running tree carries on.
void Overlay_ClearPresentationFlowStarts() { FTL::mode2_started = 0; }

// Answers for the first state with this id in the list, which runs from newest to oldest. Of the
// two states here with id 33, PREGAME_INTRO is built later and so is met before PREGAME_STATE.
int32_t Presentation_IsFlowStateActive(int32_t id) {
  for (const FLOW_STATE* s = FLOW_STATE::FirstOfAll(); s; s = s->nextInAll)
    if (s->id == id) return s->active ? 1 : 0;
  return 0;
}

namespace flow_tree_local {
// Walks from the root downwards, so for a shared id the outermost busy state is found: for 14 the
// break, not the promo below it. A state whose effect is still running counts as busy even when it
// is no longer active.
const FLOW_STATE* BusyOnActiveChain(int32_t id) {
  for (const FLOW_STATE* s = &ROOT; s; s = s->activeChild)
    if (s->id == id && (s->active || s->effect)) return s;
  return nullptr;
}
}  // namespace flow_tree_local

int32_t Overlay_IsFlowStateRunning(int32_t id) { return FTL::BusyOnActiveChain(id) ? 1 : 0; }
// A result of 0 can mean a state just entered or one not running; Overlay_IsFlowStateRunning tells
// them apart.
float Overlay_GetFlowStateTime(int32_t id) {
  const FLOW_STATE* s = FTL::BusyOnActiveChain(id);
  return s ? s->elapsed : 0.0f;
}

int32_t Overlay_IsPresentationFlowRunning() { return FTL::ROOT.active ? 1 : 0; }
// Each active state's child is notified first, then the state.
void Overlay_NotifyPresentationFlow() { FLOW_STATE::NotifyActive(&FTL::ROOT); }
// Unlike Overlay_IsPresentationFlowRunning, this also counts the root's effect: with active 0 and
// an effect set, it answers 1 and the other 0.
int32_t Presentation_IsFlowHoldingStart() { return FTL::ROOT.active || FTL::ROOT.effect ? 1 : 0; }

// ---- conditions ----

int32_t Presentation_IsFirstPeriod() { return Rules_GetState()->period == 1 ? 1 : 0; }
int32_t Presentation_IsHalftimePeriod() { return Rules_GetState()->period == FTL::kHalftimePeriod ? 1 : 0; }
int32_t Presentation_IsNotHalftimePeriod() { return Rules_GetState()->period != FTL::kHalftimePeriod ? 1 : 0; }
int32_t Presentation_IsGameOver() { return Rules_IsGameOver() ? 1 : 0; }
// Tests the game type's state and not the period, so it can hold together with the first-period or
// halftime condition. Those edges stand earlier in ROOT_EDGES and are met first.
int32_t Presentation_IsBetweenPeriods() { return GameType_GetCurrentStateId() == FTL::kBetweenPeriodsState ? 1 : 0; }
int32_t Presentation_CanShowHype() {
  const FLOW_SERVICES& s = Flow_GetServices();
  // A missing service entry counts as a flag that is not set, so the hype is allowed.
  return s.Main_GetMatchStartFlag && s.Main_GetMatchStartFlag() ? 0 : 1;
}
int32_t Presentation_HasPromoRecord() { return FTL::BETWEEN_QUARTERS_STATE.promoRecord ? 1 : 0; }

int32_t Overlay_IsShowcaseMatch() {
  // An enabled override rules out a showcase before the play type or the team is looked at.
  if (GameMode_IsOverrideEnabled()) return 0;
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 4 || play_type == 5) return 1;
  const TEAMDATA* home = GameMode_GetHomeTeam();
  if (!home) return 0;
  // The group is the top six bits of the word. For example, 0x54000000 >> 26 gives 21, and
  // 0x04000000 gives 1.
  const uint32_t group = home->word496 >> 26;
  return group == 1 || group == 21 ? 1 : 0;
}

// Both subjects must pass before the draw is made; one failure answers 0 at once. Each call draws
// afresh, so asking twice can give different answers.
int32_t Presentation_CanShowQuarterLeaders() {
  for (const int32_t subject : {FTL::kLeaderSubjectA, FTL::kLeaderSubjectB}) {
    // The kind has to be tested before the cast below, which turns an untyped pointer into a
    // player without any check of its own.
    if (const int32_t kind = Overlay_GetSubjectKind(subject); kind != 0 && kind != 1) return 0;
    const auto* player = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(subject));
    // The null test comes first, so no stat is read without a player. The minimum is inclusive:
    // 9.0 passes, 8.5 does not.
    if (!player || Stats_GetPlayerValue(player, FTL::kLeaderStat, 0, 0) < FTL::kLeaderMinimum) return 0;
  }
  return Util_RandomChance(0.5f);
}

// In period 3 it answers 0 without a draw, which sends the edge walk on to the breakboard. Two
// tables use this condition, and each test is a separate draw.
int32_t Presentation_ChooseBreakshell() {
  if (Rules_GetState()->period == FTL::kHalftimePeriod) return 0;
  return Util_RandomChance(0.7f);
}
int32_t Presentation_ChooseBlimp() { return Util_RandomChance(0.7f); }
int32_t Presentation_ChooseRetease() { return Util_RandomChance(0.0f); }

int32_t Presentation_IsCareerRookieHalftime() {
  return GameMode_GetLeagueMode() == FTL::kCareerLeagueMode && GameMode_GetCareerStage() == 1 &&
                 !GameMode_IsCareerFlagSet()
             ? 1
             : 0;
}

// FLOW_CONDITION takes no arguments and edges cannot negate, so an inverted test or another
// threshold needs a function of its own.
int32_t Presentation_HasNoLeagueHighlights() { return Presentation_HasLeagueHighlights() ? 0 : 1; }
int32_t Presentation_HasLeagueGame1() { return Presentation_GetLeagueGameCount() >= 1 ? 1 : 0; }
int32_t Presentation_HasLeagueGame2() { return Presentation_GetLeagueGameCount() >= 2 ? 1 : 0; }
int32_t Presentation_HasLeagueGame3() { return Presentation_GetLeagueGameCount() >= 3 ? 1 : 0; }
// The list's count is already the games after the featured ones.
int32_t Presentation_HasLeagueList() { return Presentation_GetLeagueListCount() > 0 ? 1 : 0; }
