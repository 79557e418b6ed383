// kzmatch: one computer-against-computer game on the default data set (or
// a given roster), headless; prints the final score, the score by period
// and both box scores. Exit 0 when the game ended by the rules, 1 with the
// reason when it could not, 2 on bad input. Without --save nothing is
// written to the user's folders: the program's user folders are a
// temporary folder removed at the end.
//
// A debugging aid kept out of the normal output: with KZMATCH_FINGERPRINT
// naming a file, each match frame writes "frame hash" of the gameplay
// state there; KZMATCH_FINGERPRINT_WORDS=first[-last] adds every word of
// the state for those frames ("frame index name value", index -1 outside
// the actors). Two builds' files, compared, show the first frame and the
// first value where their games part.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/players/order/game_fingerprint.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/teams/team_data.h"
#include "presentation/teaser/teaser_moments.h"
#include "league/roster/roster_lookup.h"
#include "platform/process.h"
#include "presentation/flow/flow_state.h"
#include "presentation/teaser/teaser.h"
#include "tools/app/kzmatch_court.h"
#include "tools/app/kzmatch_game.h"
#include "tools/app/kzmatch_options.h"
#include "tools/app/kzmatch_roster.h"
#include "tools/app/kzmatch_shots.h"

namespace {

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out.push_back(*text < 128 ? static_cast<char>(std::tolower(*text)) : '?');
  return out;
}

// A roster index or an abbreviation (any case); -1 for none.
int32_t FindTeam(const std::string& name, int32_t fallback) {
  if (name.empty()) return fallback;
  const int32_t count = KzMatch_GetTeamCount();
  bool digits = true;
  for (char c : name) digits = digits && c >= '0' && c <= '9';
  if (digits) {
    const long index = name.size() <= 4 ? std::strtol(name.c_str(), nullptr, 10) : -1;
    return index >= 0 && index < count ? static_cast<int32_t>(index) : -1;
  }
  std::string lower;
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (int32_t i = 0; i < count; ++i) {
    const TEAMDATA* team = RosterData_GetTeam(i);
    if (team && Narrow(team->abbreviation.get()) == lower) return i;
  }
  return -1;
}

std::string DefaultDataFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0 ? argv0 : "kzmatch", ec);
  const std::filesystem::path dir = exe.parent_path();
  for (const std::filesystem::path& candidate : {dir / ".." / "bin", dir})
    if (std::filesystem::exists(candidate / "roster.iff", ec)) return candidate.lexically_normal().string() + "/";
  return (dir / ".." / "bin").lexically_normal().string() + "/";
}

// --flow: each presentation state entered and left, as it happens.
void PrintFlow(const FLOW_STATE* state, int32_t entered, int32_t code) {
  const int32_t game_state = GameType_GetCurrentStateId();
  const int32_t period = Rules_GetState()->period;
  if (entered)
    std::fprintf(stdout, "flow: enter %d, game state %d, period %d\n", state->id, game_state, period);
  else
    std::fprintf(stdout, "flow: leave %d exit %d, game state %d, period %d\n", state->id, code, game_state, period);
}

// --flow: the pregame teaser's moments (their start and end events, and a
// staged scene's cast) and its hand-over (the game start).
void PrintTeaser(int32_t what, int32_t index, const TEASER_MOMENT* moment) {
  if (what == 1 && moment && moment->kind == TEASER_KIND_CAMERA_SCENE)
    std::fprintf(stdout, "teaser: moment %d start %d, kind %d, cast %d\n", index, DIRECTOR_EVENT_TEASER_MOMENT_START,
                 moment->kind, static_cast<const CAMERA_SCENE*>(moment)->cast_count);
  else if (what == 1)
    std::fprintf(stdout, "teaser: moment %d start %d, kind %d\n", index, DIRECTOR_EVENT_TEASER_MOMENT_START,
                 moment ? moment->kind : -1);
  else if (what == 0)
    std::fprintf(stdout, "teaser: moment %d end %d\n", index, DIRECTOR_EVENT_TEASER_MOMENT_END);
  else
    std::fprintf(stdout, "teaser: game start %d\n", DIRECTOR_EVENT_GAME_START);
}

void Progress(const KZMATCH_PROGRESS& p, void*) {
  // A street game has no clock to show.
  const float clock = std::isfinite(p.game_clock) && p.game_clock >= 0.0f && p.game_clock < 86400.0f ? p.game_clock : 0.0f;
  const int32_t seconds = static_cast<int32_t>(clock + 0.999f);
  std::fprintf(stderr, "\r%s%d %2d:%02d  %3d-%-3d  frame %lld   ", p.period > 4 ? "OT" : "Q",
               p.period > 4 ? p.period - 4 : p.period, seconds / 60, seconds % 60, p.score[0], p.score[1],
               static_cast<long long>(p.frame));
  std::fflush(stderr);
}

struct FINGERPRINT_FILE {
  FILE* file = nullptr;
  int64_t words_first = -1;
  int64_t words_last = -1;
  int64_t frame = 0;
};

void WriteWord(void* context, const char* name, int32_t index, uint32_t word) {
  FINGERPRINT_FILE* f = static_cast<FINGERPRINT_FILE*>(context);
  std::fprintf(f->file, "%lld %d %s %08x\n", static_cast<long long>(f->frame), index, name, word);
}

void WriteFingerprint(int64_t frame, void* context) {
  FINGERPRINT_FILE* f = static_cast<FINGERPRINT_FILE*>(context);
  f->frame = frame;
  std::fprintf(f->file, "%lld %016llx\n", static_cast<long long>(frame),
               static_cast<unsigned long long>(Player_GetGameFingerprint()));
  if (frame >= f->words_first && frame <= f->words_last) Player_VisitGameFingerprint(&WriteWord, f);
}

// What runs after each frame: the fingerprint when asked for, the
// pictures when taken.
struct AFTER_FRAME {
  FINGERPRINT_FILE* fingerprint = nullptr;
  int32_t shots = 0;
  std::string shot_error;
  // --plays: the offence and the ball's state the last frame ended with.
  int32_t plays = 0;
  const TEAM_GAME_RECORD* offence = nullptr;
  int32_t ball_state = -1;
  // --flow: the tip-offs (game state 7 entered), each said once.
  int32_t flow = 0;
  int32_t last_state = -1;
};

int32_t SideOf(const TEAM_GAME_RECORD* team) {
  return !team ? -1 : team == Player_GetTeamGameRecord(0) ? 0 : team == Player_GetTeamGameRecord(1) ? 1 : -1;
}

// --plays: a team gaining the ball starts a possession; a ball that goes
// up from a player's hands (state 3) in play is a shot, a free throw's
// included.
void PrintPlays(AFTER_FRAME* a) {
  const RULES_STATE* r = Rules_GetState();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t state = ball ? ball->state : -1;
  const auto line = [r](const char* what, const TEAM_GAME_RECORD* team) {
    std::fprintf(stdout, "play: %s %d, period %d, clock %.2f, shot clock %.2f, game state %d\n", what, SideOf(team),
                 r->period, Rules_GetGameClock(), Rules_GetShotClock(), GameType_GetCurrentStateId());
  };
  if (r->offence && r->offence != a->offence) {
    a->offence = r->offence;
    line("possession", r->offence);
  }
  // A ball let go once the period is over is no shot of the game (the
  // rules have moved on to the next period's number by then).
  if (state == 3 && a->ball_state != 3 && ball->shooter && GameType_GetCurrentStateId() != GAME_STATE_PERIOD_OVER)
    line("shot", ball->shooter->team);
  a->ball_state = state;
}

void AfterFrame(int64_t frame, void* context) {
  AFTER_FRAME* a = static_cast<AFTER_FRAME*>(context);
  if (a->fingerprint) WriteFingerprint(frame, a->fingerprint);
  if (a->plays) PrintPlays(a);
  if (a->flow) {
    const int32_t state = GameType_GetCurrentStateId();
    if (state == 7 && a->last_state != 7)
      std::fprintf(stdout, "flow: tip, game state 7, period %d\n", Rules_GetState()->period);
    a->last_state = state;
  }
  // A picture that cannot be written is said once; the game goes on.
  if (a->shots && !KzMatchShots_AfterFrame(&a->shot_error)) {
    std::fprintf(stderr, "kzmatch: %s\n", a->shot_error.c_str());
    a->shots = 0;
  }
}

int32_t StopAsked(void*) { return KzMatch_IsStopAsked(); }

// 0 when the variables are unset; -1 when the file cannot be written.
int32_t OpenFingerprint(FINGERPRINT_FILE* f) {
  const char* path = std::getenv("KZMATCH_FINGERPRINT");
  if (!path || !*path) return 0;
  f->file = std::fopen(path, "w");
  if (!f->file) return -1;
  if (const char* words = std::getenv("KZMATCH_FINGERPRINT_WORDS")) {
    char* end = nullptr;
    f->words_first = std::strtoll(words, &end, 10);
    f->words_last = end && *end == '-' ? std::strtoll(end + 1, nullptr, 10) : f->words_first;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  KZMATCH_COMMAND command;
  std::string error;
  if (!KzMatch_ParseCommand(argc, argv, &command, &error)) {
    std::fprintf(stderr, "kzmatch: %s\n", error.c_str());
    return 2;
  }
  if (command.help) {
    std::fputs(KzMatch_Usage(), stdout);
    return 0;
  }
  std::string roster;
  if (!command.roster.empty() && !KzMatch_ReadRosterFile(command.roster, &roster, &error)) {
    std::fprintf(stderr, "kzmatch: %s\n", error.c_str());
    return 2;
  }
  // Without --save the user's folders are a temporary one.
  std::string home;
  if (!command.save) {
    char pattern[] = "/tmp/kzmatch_XXXXXX";
    if (!mkdtemp(pattern)) {
      std::fprintf(stderr, "kzmatch: cannot make a temporary folder\n");
      return 1;
    }
    home = pattern;
  }
  const auto finish = [&home](int code) {
    if (!home.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(home, ec);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // The program's statics stay as the match left them: no teardown.
    std::_Exit(code);
  };
  // The pictures' folder is checked before anything loads.
  if (!command.shots.empty() && !KzMatchShots_CheckFolder(command.shots, &error)) {
    std::fprintf(stderr, "kzmatch: %s\n", error.c_str());
    finish(2);
  }
  KZMATCH_DISPLAY display;
  display.window = command.window;
  display.width = command.width;
  display.height = command.height;
  display.fast = command.fast;
  display.headless_drawn = 0;  // headless, no picture of a frame is read
  KzMatch_SetDisplay(display);
  const std::string data = command.data.empty() ? DefaultDataFolder(argv[0]) : command.data;
  if (!KzMatch_OpenProgram(data, home.empty() ? nullptr : home.c_str(), roster.empty() ? nullptr : &roster, &error)) {
    std::fprintf(stderr, "kzmatch: %s\n", error.c_str());
    finish(2);
  }
  // A watched game draws the stand-in court; without it there is nothing
  // to watch.
  if (KzMatch_IsWindowShown()) {
    if (!KzMatchCourt_Load(&error)) {
      std::fprintf(stderr, "kzmatch: %s\n", error.c_str());
      finish(1);
    }
    KzMatchCourt_Start();
  }
  KZMATCH_OPTIONS options;
  options.home = FindTeam(command.home, 0);
  options.away = FindTeam(command.away, 1);
  for (const auto& [name, index] : {std::pair{command.home, options.home}, std::pair{command.away, options.away}}) {
    if (index >= 0) continue;
    std::fprintf(stderr, "kzmatch: unknown team '%s' (the league has teams 0..%d)\n", name.c_str(),
                 KzMatch_GetTeamCount() - 1);
    finish(2);
  }
  if (options.home == options.away) {
    std::fprintf(stderr, "kzmatch: a team cannot play itself\n");
    finish(2);
  }
  options.seed = command.seed;
  options.period_minutes = command.period_minutes;
  options.street_kind = command.street_kind;
  options.target_score = command.target_score;
  // Piped or written to a file, a progress line a game second is only noise.
  const bool progress = !command.quiet && Platform_IsErrorOutputTerminal();
  if (progress) options.progress = &Progress;
  FINGERPRINT_FILE fingerprint;
  const int32_t fingerprinting = OpenFingerprint(&fingerprint);
  if (fingerprinting < 0) {
    std::fprintf(stderr, "kzmatch: cannot write KZMATCH_FINGERPRINT's file\n");
    finish(2);
  }
  AFTER_FRAME after;
  if (fingerprinting) after.fingerprint = &fingerprint;
  if (!command.shots.empty()) {
    if (KzMatch_IsWindowShown()) {
      after.shots = 1;
      KzMatchShots_Start(command.shots);
    } else {
      std::fprintf(stderr, "kzmatch: --shots: without --window nothing is drawn, so there is no picture to write\n");
    }
  }
  after.plays = command.plays;
  after.flow = command.flow;
  if (after.fingerprint || after.shots || after.plays || after.flow) {
    options.frame = &AfterFrame;
    options.context = &after;
  }
  if (command.window) options.stop = &StopAsked;
  if (command.flow) {
    Flow_SetTraceHook(&PrintFlow);
    TEASER_SERVICES teaser = Presentation_GetTeaserServices();
    teaser.trace = &PrintTeaser;
    Presentation_SetTeaserServices(&teaser);
  }
  KZMATCH_RESULT result;
  const int32_t ended = KzMatch_PlayGame(options, &result);
  Flow_SetTraceHook(nullptr);
  if (progress) std::fputc('\n', stderr);
  if (fingerprint.file) std::fclose(fingerprint.file);
  if (!ended && result.stopped) {
    // The watcher stopped it: the box score so far.
    std::fprintf(stdout, "kzmatch: stopped before the end\n\n");
    std::fputs(KzMatch_FormatResult(result).c_str(), stdout);
    finish(1);
  }
  if (!ended) {
    std::fprintf(stdout, "kzmatch: the game did not end: %s\n", result.reason.c_str());
    finish(1);
  }
  std::fputs(KzMatch_FormatResult(result).c_str(), stdout);
  if (command.save && !KzMatch_SaveLeague(&error)) {
    std::fprintf(stderr, "kzmatch: %s\n", error.c_str());
    finish(1);
  }
  finish(0);
}
