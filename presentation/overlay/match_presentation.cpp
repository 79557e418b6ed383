#include "presentation/overlay/match_presentation.h"

#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "presentation/flow/retease.h"
#include "presentation/overlay/cue_queue.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/presentation_hub.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/render_requests.h"
#include "presentation/overlay/replay_queries.h"
#include "presentation/overlay/subject_featured.h"
#include "presentation/overlay/subject_registers.h"
#include "presentation/overlay/telemetry.h"
#include "presentation/teaser/beat_tracker.h"
#include "render/command/module_data.h"
#include "script/bind/script_globals.h"

namespace match_presentation_local {
OVERLAY_PRESENTATION_SERVICES services;
OVERLAY_PRESENTATION_CONTEXT context{};

const OVERLAY_PRESENTATION_SERVICES& S() { return services; }
template <typename F, typename... A>
void Run(F f, A... a) {
  if (f) f(a...);
}
template <typename F>
auto Ask(F f) -> decltype(f()) {
  return f ? f() : decltype(f()){};
}

struct STEP {
  const char* name;
  void (*run)();
};
struct TIMED_STEP {
  const char* name;
  void (*run)(float dt);
};
void Trace(const char* step) { Run(services.trace, step); }
template <size_t N>
void RunSteps(const STEP (&steps)[N]) {
  for (const STEP& s : steps) {
    Trace(s.name);
    s.run();
  }
}

void StoreNotable(int32_t side, const TEAMDATA* team) {
  OVERLAY_NOTABLE_RECORD& n = context.subjects.notable[side];
  if (S().Overlay_FindNotableRecord) n.record = S().Overlay_FindNotableRecord(team, &n.slot, &n.player);
}
void StoreNotableAny(int32_t side, const TEAMDATA* team) {
  OVERLAY_NOTABLE_RECORD& n = context.subjects.notable_any[side];
  if (S().Overlay_FindNotableRecordAny) n.record = S().Overlay_FindNotableRecordAny(team, &n.slot, &n.player);
}

// Begin's second to fifteenth steps; the first (the started test) and the
// last four (started, the hub's start, the standings) are the routine's.
constexpr STEP BEGIN_STEPS[] = {
    {"ui handler", [] { Run(S().Overlay_AddUiHandler); }},
    {"rule links",
     [] {
       context.period_record = Ask(S().Rules_GetPeriodRecord);
       context.game_clock = Ask(S().Rules_GetGameClockNode);
       context.shot_clock = Ask(S().Rules_GetShotClockNode);
       context.director_context = Ask(S().Script_GetDirectorContext);
     }},
    {"holidays", &Overlay_RefreshHolidayTable},
    {"match subjects", &Overlay_SetUpMatchSubjects},
    {"pose cache and registers",
     [] {
       Overlay_ClearPoseCache();
       Overlay_ClearSubjectRegisters();
     }},
    {"script globals", &Script_InitGlobals},
    {"commentary queue", [] { Run(S().Audio_ResetCommentaryQueue); }},
    {"cue queue", &Overlay_ResetCueQueue},
    {"pressbook capture", [] { Run(S().Overlay_ResetPressbookCapture); }},
    {"speech stream index", [] { Run(S().Audio_OpenSpeechStreamIndex); }},
    {"beat tracking", &Presentation_BeginBeatTracking},
    {"re-tease templates", &Presentation_LoadReteaseTemplates},
    {"telemetry", &Overlay_BeginTelemetry},
    {"registers",
     [] {
       Overlay_SetTeamRegister1(-1);
       Overlay_SetTeamRegister2(-1);
       Overlay_SetPlayerRegister1(-1);
       Overlay_SetPlayerRegister2(-1);
       Overlay_SetStatRegister(0);
       Overlay_SetScopeRegister(0);
     }},
};

constexpr TIMED_STEP UPDATE_STEPS[] = {
    {"script timers", &Script_AdvanceGlobalTimers},
    {"commentary queue", [](float dt) { Run(S().Audio_UpdateCommentaryQueue, dt); }},
    {"cue queue", &Overlay_UpdateCueQueue},
    {"pressbook capture", [](float dt) { Run(S().Overlay_UpdatePressbookCapture, dt); }},
    {"speech stream index", [](float dt) { Run(S().Audio_UpdateSpeechStreamIndex, dt); }},
    {"beats", [](float dt) { Presentation_UpdateBeats(dt); }},
    {"re-tease", &Presentation_UpdateRetease},
};

// End's steps but the last (started cleared).
constexpr STEP END_STEPS[] = {
    {"telemetry", &Overlay_EndTelemetry},
    {"re-tease", &Presentation_ClearRetease},
    {"beat tracking", &Presentation_EndBeatTracking},
    {"pressbook capture", [] { Run(S().Overlay_ClearPressbookCapture); }},
    {"cue queue", &Overlay_ClearCueQueue},
    {"commentary queue", [] { Run(S().Audio_ClearCommentaryQueue); }},
    {"caches",
     [] {
       Overlay_ClearPoseCache();
       Run(S().Overlay_ClearHubCache);
       context.subjects = {};
     }},
    {"holidays", &Overlay_ClearHolidayTable},
    {"new shoes", &Overlay_ClearNewShoePlayers},
    {"speech stream index", [] { Run(S().Audio_CloseSpeechStreamIndex); }},
    {"hub", &Overlay_ShutdownPresentationComponents},
    {"ui handler", [] { Run(S().Overlay_RemoveUiHandler); }},
};
}  // namespace match_presentation_local

namespace MPL = match_presentation_local;

OVERLAY_PRESENTATION_SERVICES& Overlay_GetPresentationServices() { return MPL::services; }
const OVERLAY_PRESENTATION_CONTEXT& Overlay_GetPresentationContext() { return MPL::context; }

void Overlay_SetUpMatchSubjects() {
  OVERLAY_MATCH_SUBJECTS& m = MPL::context.subjects;
  m = {};
  MPL::Run(MPL::S().Overlay_FillPromoGames, m.promo_games, OVERLAY_MATCH_LIST_GAMES);
  MPL::Run(MPL::S().Overlay_FillFeaturedGames, m.featured_games, OVERLAY_MATCH_LIST_GAMES);
  Overlay_FindNewShoePlayers();
  const TEAMDATA* home = GameMode_GetHomeTeam();
  const TEAMDATA* away = GameMode_GetAwayTeam();
  MPL::StoreNotable(0, home);
  MPL::StoreNotable(1, away);
  MPL::StoreNotableAny(0, home);
  MPL::StoreNotableAny(1, away);
  MPL::Run(MPL::S().Overlay_ResolvePresentationLists);
}

void Overlay_BeginMatchPresentation() {
  if (MPL::context.started) return;
  MPL::context = {};
  // Draw-driven picks have a generator of their own, seeded from the match's.
  Overlay_SeedPresentationRandom();
  MPL::RunSteps(MPL::BEGIN_STEPS);
  MPL::context.started = 1;
  MPL::Trace("hub");
  Overlay_ResetPresentationComponents();
  // Without a schedule, or with the presentation switched off, the
  // presentation runs but no standings are built.
  if (!Overlay_CanPresentSchedule()) return;
  MPL::Trace("standings");
  MPL::Run(MPL::S().Overlay_RankConferenceStandings);
  MPL::Run(MPL::S().Overlay_BuildConferenceTables);
  MPL::Run(MPL::S().Overlay_BuildDivisionTables);
}

void Overlay_UpdateMatchPresentation(float dt) {
  if (!MPL::context.started) return;
  MPL::Trace("pose mask");
  Overlay_ClearPoseMask();
  if (!MPL::context.player_of_the_game && MPL::Ask(MPL::S().Main_GetMatchValueOrDefault)) {
    MPL::Trace("player of the game");
    MPL::context.player_of_the_game = MPL::Ask(MPL::S().FrontEnd_PickPlayerOfTheGame);
  }
  for (const MPL::TIMED_STEP& s : MPL::UPDATE_STEPS) {
    MPL::Trace(s.name);
    s.run(dt);
  }
  MPL::Trace("hub");
  Overlay_UpdatePresentationComponents(dt);
}

void Overlay_EndMatchPresentation() {
  if (!MPL::context.started) return;
  MPL::RunSteps(MPL::END_STEPS);
  MPL::context = {};
}

int32_t Overlay_IsMatchPresentationStarted() { return MPL::context.started; }

const PLAYERDATA* Overlay_GetPlayerOfTheGame() {
  if (MPL::context.player_of_the_game) return MPL::context.player_of_the_game;
  return MPL::Ask(MPL::S().FrontEnd_PickPlayerOfTheGame);
}

int32_t Presentation_IsUnrecordedMatch() {
  if (GameMode_IsOverrideEnabled()) return 0;
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 4 || play_type == 5) return 1;
  const TEAMDATA* home = GameMode_GetHomeTeam();
  const uint32_t group = home ? home->word496 >> 26 : 0;
  return group == 1 || group == 21 ? 1 : 0;
}
