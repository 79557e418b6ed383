/*
 * Runs the pregame from the teaser wait to the huddle break, with each state showing its elements
 * in Enter, polling in Update and tidying up or raising events in Exit. One shared lineup view,
 * picked by priority and chance, decides which lineup state is available and also which rule ends
 * the hype package. It must therefore be set before the hype state updates. Overlay, audio and
 * match systems are reached through a table of function pointers, checked for empty entries at
 * each use. The view states also write their times and flags to a telemetry record when one is
 * being kept.
 */
#include "presentation/flow/pregame_states.h"

#include <utility>

#include "engine/math/random.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/teams/team_queries.h"
#include "league/schedule/schedule.h"
#include "presentation/arena/arena_light_level.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/teaser/teaser.h"
#include "render/effects/screen_transition.h"
#include "script/bind/pregame_flags.h"
#include "script/bind/script_bind.h"
#include "stats/value/stat_value.h"

const PREGAME_ERA_ELEMENTS PREGAME_ERA_ELEMENT_TABLE[2] = {
    {0x03b15637u, 0x3f1bcf3fu, 0x41479582u},  // hype package
    {0xd144f3e4u, 0xda9c2546u, 0xa4c07ffbu},  // 2D two-team lineup
};

namespace pregame_states_local {

constexpr int32_t kHistoricPlayType = 8;
constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kLateEra = 6;
constexpr int32_t kHypeDoneEvent = 221;
constexpr int32_t kTipOffGameState = 4;
constexpr float kSideSeconds = 8.0f;
constexpr float kShortLineup = 30.0f;
// The presentation subjects of the two 3D team lineups, in the order they
// are handed over.
constexpr int32_t kFirstTeamSubjects[5] = {38, 39, 42, 40, 41};
// Each entry is five below the one in the same place of the first list (38 and 33, 42 and 37), so
// both teams are handed over in the same order.
constexpr int32_t kSecondTeamSubjects[5] = {33, 34, 37, 35, 36};

PREGAME_SERVICES services;
// Outlives the single states: the hype state reads it to pick its end rule and the view states
// compare it with their own id.
int32_t lineup_view = PREGAME_VIEW_NONE;

const PREGAME_SERVICES& S() { return services; }

int32_t IsHistoric() { return GameMode_GetPlayType() == kHistoricPlayType ? 1 : 0; }
int32_t IsCareerStageOne() {
  return GameMode_GetLeagueMode() == kCareerLeagueMode && GameMode_GetCareerStage() == 1 ? 1 : 0;
}

int32_t TeaserDone() { return Presentation_IsTeaserDone(); }
// Without the service this answers 0, which the hype state reads as a sequence that is over.
float SequenceTimeLeft() { return S().Audio_GetSequenceTimeLeft ? S().Audio_GetSequenceTimeLeft() : 0.0f; }
void ReleaseCue(int32_t key) {
  if (S().Audio_ReleaseSpeechCue) S().Audio_ReleaseSpeechCue(key);
}
void ReleaseAllCues() {
  if (S().Audio_ReleaseAllSpeechCues) S().Audio_ReleaseAllSpeechCues();
}
// Without the service a lineup never counts as done, so a running 3D lineup is left to a skip or
// the timeout.
int32_t LineupDone() { return S().Overlay_IsLineupDone ? S().Overlay_IsLineupDone() : 0; }
int32_t LineupAborted() { return S().Overlay_IsLineupAborted ? S().Overlay_IsLineupAborted() : 0; }
void LoadLineup(int32_t kind) {
  if (S().Overlay_LoadLineupPackage) S().Overlay_LoadLineupPackage(kind);
}
void UnloadLineup() {
  if (S().Overlay_UnloadLineupPackage) S().Overlay_UnloadLineupPackage();
}
void StartLineup(int32_t kind, const void* const five[5]) {
  if (S().Overlay_StartLineup) S().Overlay_StartLineup(kind, five);
}
void StartSubjectLineup(const int32_t (&subjects)[5]) {
  // The array lives only for this call, so Overlay_StartLineup has to take what it needs before it
  // returns.
  const void* five[5];
  for (int32_t i = 0; i < 5; ++i) five[i] = Overlay_GetSubjectObject(subjects[i]);
  StartLineup(1, five);
}
// Drops the fraction and keeps the low 8 bits: 29.9 becomes 29, and 260.5 becomes 4.
uint8_t Truncated(float seconds) { return static_cast<uint8_t>(static_cast<int32_t>(seconds)); }

// The lineup record while telemetry records; null otherwise.
PREGAME_LINEUP_TELEMETRY* Telemetry() {
  if (!S().Overlay_IsTelemetryRecording || !S().Overlay_IsTelemetryRecording()) return nullptr;
  return S().Overlay_GetLineupTelemetryRecord ? S().Overlay_GetLineupTelemetryRecord() : nullptr;
}
// One view's entry: its flag, its time in its byte, and its second flag.
void RecordView(int32_t slot, uint32_t flag, float seconds, uint32_t second_flag, bool second) {
  PREGAME_LINEUP_TELEMETRY* t = Telemetry();
  if (!t) return;
  // Flags add up while the time is replaced, so entering a view twice in one record keeps the
  // earlier flags but only the last time.
  t->flags |= flag;
  t->times[slot] = Truncated(seconds);
  if (second) t->flags |= second_flag;
}

OVERLAY_ELEMENT* Find(uint32_t hash) { return Overlay_FindElement(Overlay_GetManager(), hash, nullptr); }
int32_t IsShown(uint32_t hash) {
  // A missing element and one that exists without the visible flag both answer 0.
  const OVERLAY_ELEMENT* e = Find(hash);
  return e && (e->flags & OVERLAY_FLAG_VISIBLE) ? 1 : 0;
}
void Hide(uint32_t hash) {
  // Hiding an absent element does nothing, so callers may hide both sides without knowing which
  // one was up.
  if (OVERLAY_ELEMENT* e = Find(hash)) Overlay_HideElement(e);
}
OVERLAY_ELEMENT* Show(uint32_t hash) { return Overlay_Show(Overlay_GetManager(), hash, PREGAME_OVERLAY_LAYER); }
// A one-side element with its two commands; null when it cannot be shown.
OVERLAY_ELEMENT* ShowSide(uint32_t hash) {
  OVERLAY_ELEMENT* e = Show(hash);
  if (!e) return nullptr;
  for (const uint32_t command : {PREGAME_SIDE_COMMAND_A, PREGAME_SIDE_COMMAND_B})
    Overlay_QueueCommand(e, static_cast<int32_t>(command), 0.0f, PREGAME_OVERLAY_LAYER, 0, nullptr, nullptr);
  return e;
}

}  // namespace pregame_states_local

namespace PSL = pregame_states_local;

// The table is copied, so the caller's own need not stay alive; later changes to it have no effect
// until it is set again.
void Presentation_SetPregameServices(const PREGAME_SERVICES* s) { PSL::services = s ? *s : PREGAME_SERVICES{}; }
const PREGAME_SERVICES& Presentation_GetPregameServices() { return PSL::services; }

uint32_t Presentation_GetPregameElement(int32_t use) {
  // Any use other than the two-team lineup falls back to the hype row, so the index stays inside
  // the table.
  const PREGAME_ERA_ELEMENTS& row = PREGAME_ERA_ELEMENT_TABLE[use == PREGAME_TWO_TEAM_LINEUP ? 1 : 0];
  if (!PSL::IsHistoric()) return row.normal;
  // Era 5 takes the early element, era 6 the late one.
  return GameMode_GetHistoricEra(GameMode_GetHistoricGameIndex()) < PSL::kLateEra ? row.early : row.late;
}

// ---- the lineup view ----

int32_t Presentation_WantsTeamLineup3D() {
  if (Overlay_IsPresentationBlocked() || PSL::IsCareerStageOne() || PSL::IsHistoric()) return 0;
  const TEAMDATA* home = PSL::S().Main_GetHomeGameTeam ? PSL::S().Main_GetHomeGameTeam() : nullptr;
  const TEAMDATA* away = PSL::S().Main_GetAwayGameTeam ? PSL::S().Main_GetAwayGameTeam() : nullptr;
  // One team of the first set is enough to refuse the 3D lineup, but the test runs only when both
  // teams are known.
  if (home && away && (RosterRecord_IsTeamGroupInFirstSet(home) || RosterRecord_IsTeamGroupInFirstSet(away)))
    return 0;
  // Without a schedule there is no game to judge, so the 3D lineup gets a one in four chance.
  if (!RosterData_HasSchedule()) return Util_RandomChance(0.25f);
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  // Event 1 wins before the kind is looked at. Otherwise kind 3 needs the first game of its series
  // (index 0), and kind 2 needs both teams known with a value of exactly zero.
  if (RosterData_GetGameEvent(game) == 1) return 1;
  switch (RosterData_GetGameKind(game)) {
    case 3:
      return GameMode_GetGameIndexInSeries(game) == 0 ? 1 : 0;
    case 2:
      return home && away && Stats_GetTeamValue(home, 70, 20, 0) == 0.0f && Stats_GetTeamValue(away, 70, 20, 0) == 0.0f
                 ? 1
                 : 0;
    default:
      return 0;
  }
}

int32_t Presentation_WantsOneTeamLineup2D() {
  if (PSL::IsHistoric() || PSL::IsCareerStageOne()) return 0;
  return Util_RandomChance(0.5f);
}

void Presentation_ChooseLineupView() {
  // The order sets the odds, since each test runs only after the one before it failed. With no
  // schedule and nothing refusing a view, 3D gets 25%, one team half of the remaining 75% (37.5%),
  // and two teams the other 37.5%. Career stage one refuses both tests and ends with no view;
  // other historic games get the two-team view. The 3D player view is not picked here and comes
  // only through Presentation_SetLineupView.
  if (Presentation_WantsTeamLineup3D())
    PSL::lineup_view = PREGAME_VIEW_3D_TEAM;
  else if (Presentation_WantsOneTeamLineup2D())
    PSL::lineup_view = PREGAME_VIEW_2D_ONE_TEAM;
  else if (PSL::IsCareerStageOne())
    PSL::lineup_view = PREGAME_VIEW_NONE;
  else
    PSL::lineup_view = PREGAME_VIEW_2D_TWO_TEAM;
}

void Presentation_ClearLineupView() { PSL::lineup_view = PREGAME_VIEW_NONE; }
int32_t Presentation_GetLineupView() { return PSL::lineup_view; }
void Presentation_SetLineupView(int32_t view) {
  // A value outside the range, 0 included, leaves the current view as it was;
  // Presentation_ClearLineupView is the way back to none.
  if (view >= PREGAME_VIEW_3D_TEAM && view <= PREGAME_VIEW_2D_TWO_TEAM) PSL::lineup_view = view;
}

int32_t Presentation_GetLineupFive(const TEAMDATA* team, const PLAYERDATA* featured, const PLAYERDATA* out[5]) {
  // An in-match copy lists the match's records while its starting five
  // still names the roster's rows: a starter is the same player.
  int32_t n = 0;
  // Walks the roster and keeps each player found among the five starters, so the result follows
  // roster order, not position order. A null team gives 0, and entries of out past the count are
  // not written.
  for (const PLAYERDATA* p = team ? RosterRecord_GetFirstPlayer(team) : nullptr; p && n < 5;
       p = RosterRecord_GetNextPlayer(team, p)) {
    for (int32_t slot = 0; slot < 5; ++slot) {
      const PLAYERDATA* starter = RosterRecord_GetStarterAtPosition(team, slot);
      if (starter && (starter == p || starter->unique_id == p->unique_id)) {
        out[n++] = p;
        // Stops at the first matching slot, so a player named in two slots is still added once.
        break;
      }
    }
  }
  // The featured player is matched by pointer alone, so it must be a record from this team's own
  // list. If it is not found, the index stays -1 and the order is unchanged.
  int32_t at = -1;
  for (int32_t i = 0; i < n; ++i)
    if (out[i] == featured) at = i;
  // Moves the featured player forward one place at a time, which keeps the others in order: A B C
  // D E with D featured becomes D A B C E.
  for (; at > 0; --at) std::swap(out[at - 1], out[at]);
  return n;
}

void Presentation_StartPlayerLineup(PREGAME_STARTING_LINEUPS_3DPLAYER_STATE* state, int32_t side) {
  const PREGAME_SERVICES& s = PSL::S();
  const TEAMDATA* team = side == 1 ? (s.Main_GetAwayGameTeam ? s.Main_GetAwayGameTeam() : nullptr)
                                   : (s.Main_GetHomeGameTeam ? s.Main_GetHomeGameTeam() : nullptr);
  const PLAYERDATA* featured = s.Main_GetFeaturedPlayer ? s.Main_GetFeaturedPlayer(side) : nullptr;
  // Update reads this to decide how the side ends: by the lineup's own end, or by the side timer
  // when there is no featured player.
  state->hasFeatured = featured ? 1 : 0;
  if (!featured) {
    PSL::ShowSide(side == 1 ? PREGAME_LINEUP_SIDE1_ELEMENT : PREGAME_LINEUP_SIDE0_ELEMENT);
    return;
  }
  PSL::LoadLineup(3);
  // Starts as nulls, so a team with fewer than five matching starters hands over null entries at
  // the end.
  const PLAYERDATA* five[5] = {};
  Presentation_GetLineupFive(team, featured, five);
  // An array of player pointers does not convert to an array of const void pointers, so the
  // entries are copied one by one.
  const void* handed[5];
  for (int32_t i = 0; i < 5; ++i) handed[i] = five[i];
  PSL::StartLineup(3, handed);
}

// ---- the states ----

void PREGAME_INTRO_STATE::Enter() {}
void PREGAME_INTRO_STATE::Update(float) {
  if (!Presentation_IsTeaserActive()) LeaveNow();
}
void PREGAME_INTRO_STATE::Exit(int32_t) {}
int32_t PREGAME_INTRO_STATE::LeaveOnSkip() { return 0; }

void PREGAME_HYPE_STATE::Enter() {
  countdownArmed = 1;
  countdown = 4.0f;
  // Cleared on each entry, so a state entered again waits for the teaser and shows the package
  // anew.
  shown = 0;
}

void PREGAME_HYPE_STATE::Update(float) {
  const uint32_t hype = Presentation_GetPregameElement(PREGAME_HYPE_PACKAGE);
  if (!shown) {
    // Until the teaser is done nothing is shown and none of the end rules below are tested.
    if (!PSL::TeaserDone()) return;
    PSL::Show(hype);
    // Set even when the element could not be shown; the missing element then counts as finished
    // below.
    shown = 1;
  }
  const OVERLAY_ELEMENT* e = PSL::Find(hype);
  const bool finished = !e || !(e->flags & OVERLAY_FLAG_VISIBLE) || (e->flags & PREGAME_HYPE_FINISHED_FLAG);
  const float left = PSL::SequenceTimeLeft();
  switch (Presentation_GetLineupView()) {
    case PREGAME_VIEW_3D_TEAM:
    case PREGAME_VIEW_3D_PLAYER:
      // The 3D views wait for silence: more than 5 seconds in and no sequence time left.
      if (elapsed > 5.0f && left == 0.0f) LeaveNow();
      break;
    case PREGAME_VIEW_2D_ONE_TEAM:
    case PREGAME_VIEW_2D_TWO_TEAM:
      if (RosterData_HasSchedule() || PSL::IsHistoric()) {
        // A sequence with 6 seconds or less to go is allowed to end first: with 7 left the state
        // leaves, with 4 left it waits until 0.
        if (elapsed > 9.0f && (left > 6.0f || left == 0.0f)) LeaveNow();
      } else if (finished && elapsed > 5.0f && left == 0.0f) {
        LeaveNow();
      }
      break;
    default:
      break;  // the countdown, a skip or the timeout ends it
  }
}

void PREGAME_HYPE_STATE::Exit(int32_t) {
  PSL::Hide(Presentation_GetPregameElement(PREGAME_HYPE_PACKAGE));
  // Only the 3D team view cuts the sequence off; for the other views it may play on into the
  // lineup.
  if (Presentation_GetLineupView() == PREGAME_VIEW_3D_TEAM) {
    const FLOW_SERVICES& f = Flow_GetServices();
    if (f.Audio_StopSequence) f.Audio_StopSequence();
  }
  ScriptBind_RaiseGameEventEx(PSL::kHypeDoneEvent);
}

void PREGAME_STARTING_LINEUPS_STATE::Enter() { Overlay_HideAll(Overlay_GetManager(), 0); }

void PREGAME_STARTING_LINEUPS_STATE::Update(float) {
  // While a child view runs, this state only waits. The hype element is tested in all three era
  // forms, so one still on screen delays the exit.
  if (activeChild) return;
  for (const PREGAME_ERA_ELEMENTS& row = PREGAME_ERA_ELEMENT_TABLE[PREGAME_HYPE_PACKAGE];
       const uint32_t hash : {row.normal, row.early, row.late})
    if (PSL::IsShown(hash)) return;
  if (elapsed > 1.0f && !Gfx_IsScreenTransitionActive()) LeaveNow();
}

void PREGAME_STARTING_LINEUPS_STATE::Exit(int32_t) {
  Arena_FadeLightLevel(1.0f, 1.5f);
  Arena_SetIntroMode(0);
  // Releases all cues at once, which also covers cues 3 and 0 when a view ended before reaching
  // its second team.
  PSL::ReleaseAllCues();
}

// The view constants equal the state ids, so at most one view matches, and with no view chosen (0)
// none of 38 to 41 does.
int32_t PREGAME_LINEUP_VIEW_STATE::IsAvailable() { return Presentation_GetLineupView() == id ? 1 : 0; }

void PREGAME_STARTING_LINEUPS_3DTEAM_STATE::Enter() {
  timeout = 90.0f;
  skipTime = 1.0f;
  firstTeam = 1;
  PSL::LoadLineup(1);
  PSL::StartSubjectLineup(PSL::kFirstTeamSubjects);
}

void PREGAME_STARTING_LINEUPS_3DTEAM_STATE::Update(float) {
  // An abort is tested before the normal end, so it leaves at once and the second team is not
  // started.
  if (PSL::LineupAborted()) {
    LeaveNow();
    return;
  }
  // The elapsed time is not reset between teams, so the one-second guard covers only the first.
  // After the second start, Overlay_IsLineupDone must answer 0 again or that lineup ends on the
  // next update.
  if (!PSL::LineupDone() || elapsed <= 1.0f) return;
  if (firstTeam) {
    firstTeam = 0;
    PSL::StartSubjectLineup(PSL::kSecondTeamSubjects);
    PSL::ReleaseCue(3);
  } else {
    LeaveNow();
  }
}

void PREGAME_STARTING_LINEUPS_3DTEAM_STATE::Exit(int32_t) {
  if (PREGAME_LINEUP_TELEMETRY* t = PSL::Telemetry()) {
    t->flags |= LINEUP_TELEMETRY_3D_TEAM;
    t->times[0] = PSL::Truncated(PSL::S().Overlay_GetLineupTime ? PSL::S().Overlay_GetLineupTime() : 0.0f);
    // Compares the stored whole seconds: 29.9 was stored as 29 and counts as short, 30.2 as 30 and
    // does not.
    if (t->times[0] < PSL::kShortLineup) t->flags |= LINEUP_TELEMETRY_3D_TEAM_SHORT;
  }
  PSL::UnloadLineup();
}

void PREGAME_STARTING_LINEUPS_3DPLAYER_STATE::Enter() {
  timeout = 90.0f;
  skipTime = 1.0f;
  sideTimer = PSL::kSideSeconds;
  firstSide = 1;
  Presentation_StartPlayerLineup(this, 1);
}

void PREGAME_STARTING_LINEUPS_3DPLAYER_STATE::Update(float dt) {
  sideTimer -= dt;
  // The timer runs down in both cases but decides only for a side without a featured player.
  const bool over = hasFeatured ? PSL::LineupDone() && elapsed > 1.0f : sideTimer < 0.0f;
  if (!over) return;
  if (firstSide) {
    firstSide = 0;
    sideTimer = PSL::kSideSeconds;
    PSL::Hide(PREGAME_LINEUP_SIDE1_ELEMENT);
    // Sets hasFeatured again for the home side, so one side may run as a 3D lineup and the other
    // as a 2D element.
    Presentation_StartPlayerLineup(this, 0);
  } else {
    PSL::Hide(PREGAME_LINEUP_SIDE0_ELEMENT);
    LeaveNow();
  }
}

void PREGAME_STARTING_LINEUPS_3DPLAYER_STATE::Exit(int32_t code) {
  PSL::UnloadLineup();
  PSL::RecordView(1, LINEUP_TELEMETRY_3D_PLAYER,
                  PSL::S().Overlay_GetLineupTime ? PSL::S().Overlay_GetLineupTime() : 0.0f,
                  LINEUP_TELEMETRY_3D_PLAYER_SKIPPED, code == FLOW_EXIT_SKIP);
}

void PREGAME_STARTING_LINEUPS_2DONETEAM_STATE::Enter() {
  sideTimer = PSL::kSideSeconds;
  timeout = 30.0f;
  firstSide = 1;
  skipTime = 1.0f;
  PSL::ShowSide(PREGAME_LINEUP_SIDE1_ELEMENT);
}

void PREGAME_STARTING_LINEUPS_2DONETEAM_STATE::Update(float dt) {
  // Tested before the timer is reduced, so each side gets its full 8 seconds; both together fit
  // well inside the 30-second timeout.
  if (sideTimer <= 0.0f) {
    if (!firstSide) {
      LeaveNow();
      return;
    }
    PSL::Hide(PREGAME_LINEUP_SIDE1_ELEMENT);
    // A side 0 that cannot be shown keeps the first side: tried again next
    // frame, until the timeout.
    if (PSL::ShowSide(PREGAME_LINEUP_SIDE0_ELEMENT)) {
      firstSide = 0;
      sideTimer = PSL::kSideSeconds;
      PSL::ReleaseCue(0);
    }
  }
  sideTimer -= dt;
}

void PREGAME_STARTING_LINEUPS_2DONETEAM_STATE::Exit(int32_t code) {
  // The exit can come during either side, so both elements are hidden.
  PSL::Hide(PREGAME_LINEUP_SIDE1_ELEMENT);
  PSL::Hide(PREGAME_LINEUP_SIDE0_ELEMENT);
  PSL::RecordView(2, LINEUP_TELEMETRY_2D_ONE_TEAM, elapsed, LINEUP_TELEMETRY_2D_ONE_TEAM_SKIPPED,
                  code == FLOW_EXIT_SKIP);
}

void PREGAME_STARTING_LINEUPS_2DTWOTEAM_STATE::Enter() {
  PSL::Show(Presentation_GetPregameElement(PREGAME_TWO_TEAM_LINEUP));
  timeout = 8.0f;
  skipTime = 1.0f;
}

// This view has no end test of its own: the 8-second timeout or a skip ends it. Both teams are on
// one element, so cues are released on every update and not per team.
void PREGAME_STARTING_LINEUPS_2DTWOTEAM_STATE::Update(float) { PSL::ReleaseAllCues(); }

void PREGAME_STARTING_LINEUPS_2DTWOTEAM_STATE::Exit(int32_t code) {
  // The element is looked up again, not remembered, so play type and era must not change while the
  // view is up.
  PSL::Hide(Presentation_GetPregameElement(PREGAME_TWO_TEAM_LINEUP));
  PSL::RecordView(3, LINEUP_TELEMETRY_2D_TWO_TEAM, elapsed, LINEUP_TELEMETRY_2D_TWO_TEAM_SKIPPED,
                  code == FLOW_EXIT_SKIP);
}

void PREGAME_BREAK_HUDDLE_STATE::Enter() {
  // The tip-off is prepared only in game state 4, while the two script flags are set in every
  // case.
  if (GameType_GetCurrentStateId() == PSL::kTipOffGameState && PSL::S().Ball_PrepareTipOff)
    PSL::S().Ball_PrepareTipOff();
  ScriptBind_SetPregameFlagA();
  ScriptBind_SetPregameFlagB();
}
void PREGAME_BREAK_HUDDLE_STATE::Update(float) {}
void PREGAME_BREAK_HUDDLE_STATE::Exit(int32_t) {
  // The jump ball is set up only on leaving, after Enter has prepared the tip-off.
  if (PSL::S().Behavior_SetUpJumpBall) PSL::S().Behavior_SetUpJumpBall();
}
