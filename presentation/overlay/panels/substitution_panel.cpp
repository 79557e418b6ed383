/*
 * Pairs the players who came in with those who went out and shows the pairs as rows through a
 * timeline of numbered phases. Overlay_ShowSubstitutions fills the shared state from the lineup
 * snapshots and enters phase 1. Each odd phase queues steps on the tracks;
 * Overlay_UpdateSubstitutionPanel plays them and moves on once the tracks are done and the phase's
 * minimum time has passed. Overlay_StartSubstitutionPanel has to run first, since showing and
 * updating both return early while started is 0. Phase changes within the timeline go through
 * Overlay_SetSubstitutionPhase, which restarts the phase clock and runs the entry function.
 */
#include "presentation/overlay/panels/substitution_panel.h"

#include "engine/hash/name_hash.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/panel_services.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/ui_system.h"

// Indexed by track, so the order must follow SUBSTITUTION_TRACK: header, two bars, title, then the
// five rows.
const uint32_t SUBSTITUTION_TRACK_NODES[SUBSTITUTION_TRACKS] = {0xC7C90AE0u, 0x1DF16C7Du, 0x0F38CF11u,
                                                                0x29236BAAu, 0x451E18ECu, 0xFD2D0675u,
                                                                0x8A2A36E3u, 0x144EA340u, 0x634993D6u};
const uint32_t SUBSTITUTION_ROW_PLAYERS[SUBSTITUTION_ROWS_PER_PAGE][2] = {{0x6E89D0ABu, 0x52D53EF8u},
                                                                          {0x7C3C7F45u, 0x15754428u},
                                                                          {0xC4801820u, 0x28156D98u},
                                                                          {0x59572099u, 0x9A35B188u},
                                                                          {0xE1EB47FCu, 0xA7559838u}};
// Indexed by the pair's court position 0..4, not by the row it is shown in.
const uint32_t SUBSTITUTION_POSITION_LABELS[SUBSTITUTION_ROWS_PER_PAGE] = {0xD9045696u, 0x14D5CDDFu, 0x668CDA2Cu,
                                                                           0xE5C8D2EFu, 0x1D66FD32u};

namespace substitution_panel_local {

constexpr int32_t kCareerLeagueMode = 3;
// Sizes both phase tables; the update also tests against it before indexing them.
constexpr int32_t kPhases = 10;
constexpr int32_t kClose = -1;
// Seconds a phase lasts at least. The even phases 2, 4, 6 and 8 queue nothing on entry, so these
// times are their whole hold; the odd ones have 0 and last as long as their tracks.
constexpr float kMinimumTime[kPhases] = {0.0f, 0.0f, 1.0f, 0.0f, 1.5f, 0.0f, 1.0f, 0.0f, 1.5f, 0.0f};
// Phase 4's next is 9 with one page; the table holds the two-page step.
constexpr int32_t kNextPhase[kPhases] = {kClose, 2, 3, 4, 5, 6, 7, 8, 9, kClose};
// Five sixths, the same length the second bar has with no rows: (0 + 5) / 6.
constexpr float kBarFull = 0.8333333f;
// Bars run at one length unit a second, times the phase's factor.
constexpr float kBarSpeed = 1.0f;

constexpr uint32_t kShow = 0x923C763Fu;
constexpr uint32_t kHide = 0x04AB6415u;
constexpr uint32_t kReset = Util_HashNameConst("Reset");
constexpr uint32_t kTitleOpen = 0xFE85C3CAu;
constexpr uint32_t kRowOpen = 0x4066B0F4u;
constexpr uint32_t kHeaderClose = 0xFA17C206u;
constexpr uint32_t kTitleClose = 0x4C28AFEBu;
constexpr uint32_t kRowsFirstClose = 0x2BEB1764u;
constexpr uint32_t kTitleSecond = 0x30FCE303u;
constexpr uint32_t kRowTurn = 0x4A163699u;
constexpr uint32_t kRowSwap = 0xDC8124B3u;
constexpr uint32_t kRowsSecondClose = 0xB2E246DEu;

// kSwap plays an animation as kPlay does and also changes the row's players. kSet and kCollapse
// take no time: the track goes on to its next step in the same update.
enum STEP_KIND : int32_t { kPlay = 1, kRun = 2, kSet = 3, kSwap = 4, kCollapse = 5 };

}  // namespace substitution_panel_local

const uint32_t SUBSTITUTION_TRACK_ANIMATIONS[SUBSTITUTION_TRACK_ANIMATION_COUNT] = {
    substitution_panel_local::kReset,         substitution_panel_local::kTitleOpen,
    substitution_panel_local::kRowOpen,       substitution_panel_local::kHeaderClose,
    substitution_panel_local::kTitleClose,    substitution_panel_local::kRowsFirstClose,
    substitution_panel_local::kTitleSecond,   substitution_panel_local::kRowTurn,
    substitution_panel_local::kRowSwap,       substitution_panel_local::kRowsSecondClose};

namespace substitution_panel_local {

// All that one showing of the panel needs. Zeroed it means not started and closed, which is also
// how the program begins.
struct STATE {
  int32_t started;
  // Set from the rule word at start. When 1 the title track is held at 1 and none of the title
  // animations are queued.
  int32_t paged;
  int32_t phase;
  float phase_time;
  // Runs on across phases, unlike phase_time, and is zeroed on closing; the skip delay is measured
  // on it.
  float shown_time;
  int32_t total_rows;
  int32_t home_rows;
  int32_t away_rows;
  // Home pairs come first and away pairs follow directly, so home_rows is also the index where the
  // second page starts.
  SUBSTITUTION_PAIR pairs[SUBSTITUTION_MAX_PAIRS];
  SUBSTITUTION_TRACK_STATE tracks[SUBSTITUTION_TRACKS];
};
STATE state;
SUBSTITUTION_PANEL_SCENE scene;

const OVERLAY_PANEL_SERVICES& S() { return Overlay_GetPanelServices(); }
// A service that isn't set counts as a no.
bool Ask(int32_t (*f)()) { return f && f(); }

// The start delay of the nth row in seconds, a sixth of a second apart: row 3 starts after 0.5 s.
float Frac(int32_t n) { return static_cast<float>(n) * SUBSTITUTION_STAGGER; }

OVERLAY_ELEMENT* Element() { return Overlay_FindElement(Overlay_GetManager(), SUBSTITUTION_PANEL_ELEMENT, nullptr); }

// The page shown: the second from phase 5 on.
int32_t Page() { return state.phase >= 5 ? 1 : 0; }
int32_t PageStart(int32_t page) { return page == 0 ? 0 : state.home_rows; }
// Null for a row beyond the page's count, which callers use to blank the row or to report it as
// not shown.
const SUBSTITUTION_PAIR* RowPair(int32_t page, int32_t row) {
  if (row < 0 || row >= Overlay_CountSubstitutionRows(page)) return nullptr;
  return &state.pairs[PageStart(page) + row];
}

// A null pair clears both player parameters, so a row unused this time doesn't keep the players of
// an earlier showing.
void SetRowPlayers(int32_t row, const SUBSTITUTION_PAIR* pair) {
  OVERLAY_ELEMENT* e = Element();
  if (!e || row < 0 || row >= SUBSTITUTION_ROWS_PER_PAGE) return;
  Overlay_SetPlayerParameter(&e->parameters, SUBSTITUTION_ROW_PLAYERS[row][0], pair ? pair->incoming : nullptr, 0, 0);
  Overlay_SetPlayerParameter(&e->parameters, SUBSTITUTION_ROW_PLAYERS[row][1], pair ? pair->outgoing : nullptr, 0, 0);
}

// The panel drawn as a layout: its tracks are the items of their node
// names, its animations the layout's segments.
MENU_LAYOUT* Layout() {
  OVERLAY_ELEMENT* e = Element();
  return e && !e->ui_scene ? e->layout : nullptr;
}
// The scene hook comes first, then the element's own layout, and the UI system's elements last;
// just one of them gets the animation.
void PlayOnNode(uint32_t node, uint32_t animation) {
  if (scene.Overlay_PlaySceneAnimation) scene.Overlay_PlaySceneAnimation(node, animation);
  else if (MENU_LAYOUT* layout = Layout()) VelkoMenu_PlayItemSegmentByHash(layout, node, animation);
  else if (UI_SYSTEM* ui = VelkoMenu_GetUiSystem()) VelkoMenu_UpdateSceneElements(ui, node, animation);
}
// Without a hook the length comes from the layout's segment, its frame span in seconds divided by
// its rate: one second of frames at rate 2 lasts 0.5 s. A missing item or segment gives 0, so the
// step ends at once instead of holding up the phase.
float Length(uint32_t node, uint32_t animation) {
  if (scene.Overlay_GetSceneAnimationLength) return scene.Overlay_GetSceneAnimationLength(node, animation);
  MENU_LAYOUT* layout = Layout();
  const MENU_SEGMENT_ITEM* segment = layout && VelkoMenu_FindItem(layout, node) ? VelkoMenu_FindSegment(layout, animation) : nullptr;
  if (!segment) return 0.0f;
  const float seconds = VelkoMenu_FramesToSeconds(segment->end_frame - segment->start_frame);
  return segment->rate > 0.0f ? seconds / segment->rate : seconds;
}
// A bar's value is its node's time, held there (the item's own clock
// stopped).
void PlaceBar(int32_t t) {
  MENU_LAYOUT* layout = Layout();
  MENU_SCENE_ITEM* item = layout ? VelkoMenu_FindItem(layout, SUBSTITUTION_TRACK_NODES[t]) : nullptr;
  if (!item) return;
  item->rate = 0.0f;
  VelkoMenu_SetItemTime(item, state.tracks[t].value);
}

// ---- tracks
void Clear(int32_t t) {
  const float value = state.tracks[t].value;
  state.tracks[t] = SUBSTITUTION_TRACK_STATE{};
  state.tracks[t].value = value;
}
// Steps are appended behind those already there, and finished steps keep their place until Clear.
// A full list ignores the step. The title of an unpaged panel with two pages uses all four places:
// open, close, second open, close.
void Add(int32_t t, int32_t kind, float delay, uint32_t animation = 0, float target = 0.0f, float speed = 0.0f) {
  SUBSTITUTION_TRACK_STATE& k = state.tracks[t];
  if (k.count >= SUBSTITUTION_TRACK_STEPS) return;
  k.steps[k.count++] = SUBSTITUTION_TRACK_STEP{kind, delay, animation, target, speed};
}
void Play(int32_t t, uint32_t animation, float delay = 0.0f) { Add(t, kPlay, delay, animation); }
// Takes effect at once, ahead of steps still queued on the track.
void Set(int32_t t, float value) {
  state.tracks[t].value = value;
}
void RunTo(int32_t t, float target, float factor, float delay = 0.0f) {
  Add(t, kRun, delay, 0, target, kBarSpeed * factor);
}
void ResetRow(int32_t row) {
  Clear(SUB_TRACK_ROW0 + row);
  Set(SUB_TRACK_ROW0 + row, 0.0f);
}
// Leaves the row's track at the finished value with nothing queued; ResetRow is the same at the
// start value.
void EndRow(int32_t row) {
  Clear(SUB_TRACK_ROW0 + row);
  Set(SUB_TRACK_ROW0 + row, 1.0f);
}

bool Playing(const SUBSTITUTION_TRACK_STATE& k) { return k.current < k.count; }

// Runs once per step, after its delay; k.started keeps the following updates from playing the
// animation again.
void StartStep(int32_t t, const SUBSTITUTION_TRACK_STEP& s) {
  SUBSTITUTION_TRACK_STATE& k = state.tracks[t];
  k.started = 1;
  if (s.kind == kPlay || s.kind == kSwap) {
    PlayOnNode(SUBSTITUTION_TRACK_NODES[t], s.animation);
    k.length = Length(SUBSTITUTION_TRACK_NODES[t], s.animation);
    // The second page's players go in just as the swap animation starts, so the row keeps its
    // first pair through the turn before it. The index is right for row tracks only.
    if (s.kind == kSwap) SetRowPlayers(t - SUB_TRACK_ROW0, RowPair(1, t - SUB_TRACK_ROW0));
  } else if (s.kind == kSet) {
    k.value = s.target;
  } else if (s.kind == kCollapse) {
    // For this kind the target carries a track number, not a value.
    state.tracks[static_cast<int32_t>(s.target)].value = 0.0f;
  }
}

// k.time runs from the step's start through its delay and its play.
void AdvanceTrack(int32_t t, float dt) {
  // The loop spends dt across several steps: what a delay or an animation doesn't use passes to
  // what comes next. With a delay of 0.5 s and an update of 0.6 s on a fresh step, the animation
  // starts with 0.1 s already played, so the stagger doesn't depend on the frame rate.
  SUBSTITUTION_TRACK_STATE& k = state.tracks[t];
  float left = dt;
  while (Playing(k)) {
    const SUBSTITUTION_TRACK_STEP& s = k.steps[k.current];
    if (k.time < s.delay) {
      const float need = s.delay - k.time;
      if (left < need) {
        k.time += left;
        return;
      }
      k.time = s.delay;
      left -= need;
    }
    if (!k.started) StartStep(t, s);
    if (s.kind == kPlay || s.kind == kSwap) {
      // k.time still includes the delay, so it is taken off to get the time played. A length of 0
      // makes need 0 or less and the step finishes here.
      const float need = k.length - (k.time - s.delay);
      if (left < need) {
        k.time += left;
        return;
      }
      if (need > 0.0f) left -= need;
    } else if (s.kind == kRun) {
      const float step = s.speed * left;
      // The value stops exactly at the target, which the equality test below relies on to end the
      // step.
      if (k.value < s.target) k.value = k.value + step >= s.target ? s.target : k.value + step;
      else if (k.value > s.target) k.value = k.value - step <= s.target ? s.target : k.value - step;
      if (k.value != s.target) return;
      // A bar that arrives uses up the rest of the update, so a run queued behind it moves from
      // the next update on.
      left = 0.0f;
    }
    ++k.current;
    k.time = 0.0f;
    k.started = 0;
    k.length = 0.0f;
  }
}

bool AnyPlaying() {
  for (const SUBSTITUTION_TRACK_STATE& k : state.tracks)
    if (Playing(k)) return true;
  return false;
}

void Notify(int32_t shown) {
  if (S().Script_NotifySubstitutionPanel) S().Script_NotifySubstitutionPanel(shown);
}

// ---- phases
void EnterOpen() {
  if (OVERLAY_ELEMENT* e = Element()) e->flags |= OVERLAY_FLAG_VISIBLE;
  const int32_t c = Overlay_CountSubstitutionRows(0);
  // Needed because the tracks can still hold steps of an earlier showing.
  for (int32_t t = 0; t < SUBSTITUTION_TRACKS; ++t) Clear(t);
  Play(SUB_TRACK_HEADER, kShow);
  if (state.paged) Set(SUB_TRACK_TITLE, 1.0f);
  else Play(SUB_TRACK_TITLE, kTitleOpen);
  // Both bars start at a sixth and grow from there; for three rows the first runs to 8 / 6, which
  // takes about 1.17 s at one unit a second.
  Set(SUB_TRACK_FIRST_BAR, SUBSTITUTION_STAGGER);
  Set(SUB_TRACK_SECOND_BAR, SUBSTITUTION_STAGGER);
  RunTo(SUB_TRACK_FIRST_BAR, Overlay_GetSubstitutionFirstBarLength(c), 1.0f);
  RunTo(SUB_TRACK_SECOND_BAR, Overlay_GetSubstitutionSecondBarLength(state.home_rows), 1.0f);
  for (int32_t i = 0; i < SUBSTITUTION_ROWS_PER_PAGE; ++i) {
    if (i < c) {
      ResetRow(i);
      Play(SUB_TRACK_ROW0 + i, kRowOpen, Frac(i));
    } else {
      // Rows without a pair are put at their end value and play the reset animation without a
      // stagger.
      EndRow(i);
      Play(SUB_TRACK_ROW0 + i, kReset);
    }
  }
}

void EnterCloseFirst() {
  const int32_t c = Overlay_CountSubstitutionRows(0);
  Play(SUB_TRACK_HEADER, kHeaderClose);
  if (!state.paged) Play(SUB_TRACK_TITLE, kTitleClose);
  for (int32_t i = 0; i < c; ++i) Play(SUB_TRACK_ROW0 + i, kRowsFirstClose);
}

void EnterSecondPage() {
  if (!state.paged) Play(SUB_TRACK_TITLE, kTitleSecond);
  const int32_t c = Overlay_CountSubstitutionRows(0);
  const int32_t s = Overlay_CountSubstitutionRows(1);
  // A shrinking page runs the bars at double speed. From five rows to two the first bar goes from
  // 10 / 6 to 7 / 6, half a unit, in 0.25 s.
  const float factor = s < c ? 2.0f : 1.0f;
  if (c != s) {
    Set(SUB_TRACK_FIRST_BAR, Overlay_GetSubstitutionFirstBarLength(c));
    RunTo(SUB_TRACK_FIRST_BAR, Overlay_GetSubstitutionFirstBarLength(s), factor);
  }
  Set(SUB_TRACK_SECOND_BAR, Overlay_GetSubstitutionSecondBarLength(state.home_rows));
  RunTo(SUB_TRACK_SECOND_BAR, s == 0 ? 0.0f : kBarFull, factor);
  for (int32_t i = 0; i < SUBSTITUTION_ROWS_PER_PAGE; ++i) {
    const int32_t t = SUB_TRACK_ROW0 + i;
    if (i < c) {
      // The clear frees the places used on the first page; the row then turns, and swaps only when
      // the second page has a pair for it.
      Clear(t);
      Play(t, kRowTurn, Frac(i));
      if (i < s) Add(t, kSwap, 0.0f, kRowSwap);
    } else if (i < s) {
      ResetRow(i);
      // A row that is new on the second page has nothing to turn away, so it waits one stagger
      // more instead. With two rows before and four now, row 2 swaps in after 0.5 s.
      Add(t, kSwap, Frac(i + 1), kRowSwap);
    } else {
      EndRow(i);
    }
  }
}

void EnterCloseSecond() {
  if (!state.paged) Play(SUB_TRACK_TITLE, kTitleClose);
  const int32_t s = Overlay_CountSubstitutionRows(1);
  for (int32_t i = 0; i < s; ++i) Play(SUB_TRACK_ROW0 + i, kRowsSecondClose);
}

void EnterFinal(int32_t rows) {
  // The header waits one stagger before it hides.
  Play(SUB_TRACK_HEADER, kHide, SUBSTITUTION_STAGGER);
  RunTo(SUB_TRACK_FIRST_BAR, kBarFull, 1.0f);
  RunTo(SUB_TRACK_FIRST_BAR, 0.0f, 1.0f);
  Add(SUB_TRACK_FIRST_BAR, kCollapse, 0.0f, 0, static_cast<float>(SUB_TRACK_SECOND_BAR));
  // The rows leave from the bottom up: with three rows, row 2 goes at once, row 1 after a sixth of
  // a second and row 0 after a third.
  for (int32_t i = rows - 1; i >= 0; --i) Play(SUB_TRACK_ROW0 + i, kRowTurn, Frac(rows - 1 - i));
}

// The normal end and a user's skip both arrive here. Tracks are wiped outright, bar values
// included, and the script is told the panel is gone; started stays set, so the panel can be shown
// again.
void EnterClosed() {
  for (SUBSTITUTION_TRACK_STATE& k : state.tracks) k = SUBSTITUTION_TRACK_STATE{};
  if (OVERLAY_ELEMENT* e = Element()) Overlay_HideElement(e);
  state.shown_time = 0.0f;
  Notify(0);
}

// Clears started as well, and neither hides the element nor notifies the script as EnterClosed
// does.
void ClearState() {
  state = STATE{};
}

}  // namespace substitution_panel_local

namespace SUB = substitution_panel_local;

SUBSTITUTION_PANEL_SCENE& Overlay_GetSubstitutionPanelScene() { return SUB::scene; }

// The row count is clamped to a page. One row gives 6 / 6 and five give 10 / 6.
float Overlay_GetSubstitutionFirstBarLength(int32_t rows) {
  if (rows <= 0) return 0.0f;
  if (rows > SUBSTITUTION_ROWS_PER_PAGE) rows = SUBSTITUTION_ROWS_PER_PAGE;
  return static_cast<float>(rows + 5) / 6.0f;
}
// Differs from the first bar only at no rows, where it gives 5 / 6 and not 0.
float Overlay_GetSubstitutionSecondBarLength(int32_t rows) {
  if (rows < 0) rows = 0;
  if (rows > SUBSTITUTION_ROWS_PER_PAGE) rows = SUBSTITUTION_ROWS_PER_PAGE;
  return static_cast<float>(rows + 5) / 6.0f;
}

int32_t Overlay_PairSubstitutions(int32_t side, PLAYERDATA* const earlier[5], PLAYERDATA* const current[5],
                                  SUBSTITUTION_PAIR* out, int32_t max) {
  auto among = [](const PLAYERDATA* p, PLAYERDATA* const five[5]) {
    for (int32_t i = 0; i < 5; ++i)
      if (five[i] == p) return true;
    return false;
  };
  // A player who merely changed position is in both lineups and so counts as neither leaving nor
  // arriving. Empty positions count as neither too.
  bool leaving[5];
  bool arriving[5];
  for (int32_t i = 0; i < 5; ++i) {
    leaving[i] = earlier[i] && !among(earlier[i], current);
    arriving[i] = current[i] && !among(current[i], earlier);
  }
  int32_t added = 0;
  int32_t cursor = 0;
  for (int32_t p = 0; p < 5 && added < max; ++p) {
    if (!arriving[p]) continue;
    PLAYERDATA* outgoing = nullptr;
    // Players at the same position are paired first. Going from A B C D E to A F C B G, F arrives
    // at position 1 and G at 4. B only moved, so F takes D, who left position 3 where no one new
    // arrived, while G takes E directly.
    if (leaving[p]) {
      outgoing = earlier[p];
    } else {
      // The next earlier player who left a position no one arrived at;
      // the cursor only moves forward.
      while (cursor < 5 && !(leaving[cursor] && !arriving[cursor])) ++cursor;
      // An arrival with no one left to pair him with gets no row.
      if (cursor >= 5) continue;
      outgoing = earlier[cursor++];
    }
    out[added++] = SUBSTITUTION_PAIR{side, p, current[p], outgoing};
  }
  return added;
}

int32_t Overlay_ComputeSubstitutions() {
  SUB::state.total_rows = SUB::state.home_rows = SUB::state.away_rows = 0;
  const TEAMDATA* teams[2] = {Presentation_GetSideTeam(0), Presentation_GetSideTeam(1)};
  const float times[2] = {teams[0] ? Presentation_GetLineup1Time(teams[0]) : 0.0f,
                          teams[1] ? Presentation_GetLineup1Time(teams[1]) : 0.0f};
  for (int32_t side = 0; side < 2; ++side) {
    // The side with the older change is left out; equal times let both through. A side without a
    // team is skipped and counts as time 0.
    if (!teams[side] || times[side] < times[1 - side]) continue;
    PLAYERDATA* earlier[5] = {};
    PLAYERDATA* current[5] = {};
    Presentation_ReadLineup1(earlier, teams[side]);
    Presentation_ReadLineup2(current, teams[side]);
    // Each side writes behind the pairs already there and gets only the room that is left.
    const int32_t n = Overlay_PairSubstitutions(side, earlier, current, &SUB::state.pairs[SUB::state.total_rows],
                                                SUBSTITUTION_MAX_PAIRS - SUB::state.total_rows);
    (side == 0 ? SUB::state.home_rows : SUB::state.away_rows) = n;
    SUB::state.total_rows += n;
  }
  return SUB::state.total_rows;
}

// Up to five pairs share the first page whatever their side: 3 home and 2 away give 5 and 0. Above
// five the sides split: 4 home and 2 away give 4 and 2.
int32_t Overlay_CountSubstitutionRows(int32_t page) {
  const SUB::STATE& s = SUB::state;
  if (page == 0) {
    if (s.total_rows <= SUBSTITUTION_ROWS_PER_PAGE) return s.total_rows;
    return s.home_rows ? s.home_rows : s.away_rows;
  }
  return s.total_rows >= SUBSTITUTION_ROWS_PER_PAGE + 1 && s.home_rows > 0 ? s.away_rows : 0;
}

void Overlay_StartSubstitutionPanel() {
  // In this mode the panel stays off until the match start check answers yes.
  if (GameMode_GetLeagueMode() == SUB::kCareerLeagueMode && !SUB::Ask(SUB::S().Career_IsMatchStartChecked)) return;
  if (GameMode_GetPlayType() == 4 || SUB::Ask(SUB::S().Replay_IsCaptureListOpen)) return;
  SUB::ClearState();
  const uint32_t mode = GameType_GetRuleWord(5);
  SUB::state.paged = mode == 9 || mode == 10 ? 1 : 0;
  SUB::state.started = 1;
}

void Overlay_EndSubstitutionPanel() { SUB::ClearState(); }

int32_t Overlay_ShowSubstitutions() {
  if (!SUB::state.started || SUB::Ask(SUB::S().Rules_IsMatchOver)) return 0;
  // The pairs are worked out afresh on every call, before the phase is looked at.
  if (!Overlay_ComputeSubstitutions()) {
    SUB::Notify(0);
    return 0;
  }
  // With the panel already up the timeline isn't restarted; the portraits, row players and notice
  // below are still redone.
  if (SUB::state.phase == 0) {
    OVERLAY_MANAGER* m = Overlay_GetManager();
    OVERLAY_ELEMENT* e = SUB::Element();
    // A record the last close hid is going: a fresh one is made.
    if (e && (e->flags & OVERLAY_FLAG_HIDDEN)) {
      Overlay_RemoveElement(m, e);
      e = nullptr;
    }
    if (!e) e = Overlay_Show(m, SUBSTITUTION_PANEL_ELEMENT, 1);
    if (!e) return 0;
    // With automatic hiding off and an endless display time, the phase timeline decides when the
    // panel goes.
    e->flags &= ~(OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL);
    e->display_time_left = OVERLAY_FOREVER;
    Overlay_HideAll(m, 0);
    Overlay_ReleaseClipboardControllers();
    Overlay_SetSubstitutionPhase(1);
    if (SUB::S().Audio_PlayNamedSound) SUB::S().Audio_PlayNamedSound(SUBSTITUTION_OPEN_SOUND);
  }
  for (int32_t i = 0; i < SUB::state.total_rows; ++i)
    if (SUB::S().Overlay_RequestPortrait) {
      SUB::S().Overlay_RequestPortrait(SUB::state.pairs[i].incoming);
      SUB::S().Overlay_RequestPortrait(SUB::state.pairs[i].outgoing);
    }
  for (int32_t row = 0; row < SUBSTITUTION_ROWS_PER_PAGE; ++row) SUB::SetRowPlayers(row, SUB::RowPair(0, row));
  SUB::Notify(1);
  return 1;
}

void Overlay_SetSubstitutionPhase(int32_t phase) {
  // Kept because phase 9 needs to know which page it closes: coming from 4 it turns away the first
  // page's rows, coming from 8 the second's.
  const int32_t from = SUB::state.phase;
  SUB::state.phase = phase;
  SUB::state.phase_time = 0.0f;
  switch (phase) {
    case 1: SUB::EnterOpen(); break;
    case 3: SUB::EnterCloseFirst(); break;
    case 5: SUB::EnterSecondPage(); break;
    case 7: SUB::EnterCloseSecond(); break;
    case 9: SUB::EnterFinal(Overlay_CountSubstitutionRows(from >= 5 ? 1 : 0)); break;
    case 0: SUB::EnterClosed(); break;
    default: break;
  }
}

void Overlay_UpdateSubstitutionPanel(float dt) {
  SUB::STATE& s = SUB::state;
  if (!s.started || s.phase >= SUB::kPhases) return;
  s.phase_time += dt;
  // The tracks move before the phase test, so a phase can end in the same update that finishes its
  // last step. At most one phase change follows per update.
  for (int32_t t = 0; t < SUBSTITUTION_TRACKS; ++t) SUB::AdvanceTrack(t, dt);
  SUB::PlaceBar(SUB_TRACK_FIRST_BAR);
  SUB::PlaceBar(SUB_TRACK_SECOND_BAR);
  if (s.phase == 0) return;
  s.shown_time += dt;
  // A skip goes straight to phase 0 without the closing animations. Phase 1 can't be skipped,
  // however long it has been up.
  if (s.phase >= 2 && s.shown_time > SUBSTITUTION_SKIP_AFTER && SUB::Ask(SUB::S().Online_IsAnyConfirmPressed)) {
    Overlay_SetSubstitutionPhase(0);
    return;
  }
  // Both must hold: no track has steps left and the minimum time is over.
  if (SUB::AnyPlaying() || s.phase_time < SUB::kMinimumTime[s.phase]) return;
  int32_t next = SUB::kNextPhase[s.phase];
  // With a single page the second-page phases 5 to 8 are passed over.
  if (s.phase == 4 && s.total_rows <= SUBSTITUTION_ROWS_PER_PAGE) next = 9;
  Overlay_SetSubstitutionPhase(next == SUB::kClose ? 0 : next);
}

int32_t Overlay_IsSubstitutionPanelUp() { return SUB::state.phase != 0 ? 1 : 0; }
int32_t Overlay_GetSubstitutionPhase() { return SUB::state.phase; }
int32_t Overlay_IsSubstitutionPanelStarted() { return SUB::state.started; }
const SUBSTITUTION_PAIR* Overlay_GetSubstitutionPair(int32_t index) {
  return index >= 0 && index < SUB::state.total_rows ? &SUB::state.pairs[index] : nullptr;
}
int32_t Overlay_GetSubstitutionRowCounts(int32_t* home, int32_t* away) {
  if (home) *home = SUB::state.home_rows;
  if (away) *away = SUB::state.away_rows;
  return SUB::state.total_rows;
}
const SUBSTITUTION_TRACK_STATE* Overlay_GetSubstitutionTrack(int32_t track) {
  return track >= 0 && track < SUBSTITUTION_TRACKS ? &SUB::state.tracks[track] : nullptr;
}

int32_t Overlay_IsSubstitutionPanelUnpaged() { return SUB::state.paged ? 0 : 1; }
int32_t Overlay_IsSubstitutionRowShown(int32_t row) {
  return GameType_TestRuleBit(2, 4) && SUB::RowPair(SUB::Page(), row) ? 1 : 0;
}
uint32_t Overlay_GetSubstitutionRowLabel(int32_t row) {
  const SUBSTITUTION_PAIR* p = SUB::RowPair(SUB::Page(), row);
  // Checked because the position indexes the label table.
  return p && p->position >= 0 && p->position < SUBSTITUTION_ROWS_PER_PAGE ? SUBSTITUTION_POSITION_LABELS[p->position]
                                                                           : 0u;
}
