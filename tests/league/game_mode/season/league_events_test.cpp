#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace league_events_test {

constexpr SCHEDULE_CAPACITIES kSmall = {8, 4, 4, 1, 1};

// Day 1 is 1 November 2011.
LEAGUE_DATE At(int32_t day, int32_t hour = 0, int32_t minute = 0) {
  LEAGUE_DATE date = RosterData_AddDays(RosterData_MakeDate(2011, 10, 1, 0, 0), day - 1);
  RosterData_SetDateTime(&date, hour, minute);
  return date;
}
LEAGUE_DATE EndOfDay(int32_t day) { return RosterData_GetDayUpperBound(At(day)); }

// Types 43-48 are pure date marks.
constexpr int32_t kMark = 43;

std::vector<std::string> trace;
std::string Name(const char* what, LEAGUE_DATE date) { return std::string(what) + "@" + std::to_string(date); }

// Handler n records itself; handler 1 answers what `refuse` says, handler 2
// queues an earlier mark (which shifts its own event up one slot).
int32_t refuse = 0;
template <int32_t N>
int32_t Record(LEAGUE_DATE date, int32_t parameter, void*) {
  trace.push_back("franchise" + std::to_string(N) + ":" + std::to_string(parameter) + "@" + std::to_string(date));
  if (N == 1 && refuse) return 0;
  if (N == 2) GameMode_AddLeagueEvent(kMark, 99, date - 1, 0);
  return 1;
}
template <size_t... I>
constexpr std::array<LEAGUE_EVENT_HANDLER, sizeof...(I)> MakeHandlers(std::index_sequence<I...>) {
  return {Record<static_cast<int32_t>(I)>...};
}
const auto kRecorders = MakeHandlers(std::make_index_sequence<GAMEMODE_FRANCHISE_EVENT_HANDLERS>());

int32_t Career38(LEAGUE_DATE date, int32_t, void*) {
  trace.push_back(Name("career38", date));
  return 1;
}

SCHEDULE* schedule = nullptr;
int32_t Simulate(LEAGUE_DATE date, void*) {
  trace.push_back(Name("game", date));
  SCHEDULE_GAME* game = RosterData_FindScheduledGame(date);
  if (!game) return 0;
  RosterData_MarkGamePlayed(game, 1);
  RosterData_AdvanceFirstUnplayed(schedule);
  return 1;
}
int32_t cancel = 0;
std::vector<LEAGUE_DATE> turn_dates;
int32_t IsCancelRequested() {
  turn_dates.push_back(GameMode_GetLeagueDate());
  return cancel;
}
void SetCancel(int32_t value) { cancel = value; }
std::vector<int32_t> marked;
void Mark(int32_t slot) { marked.push_back(slot); }
int32_t flag_a = 0;
int32_t FlagA() { return flag_a; }
int32_t menu_flag3 = 0;
int32_t process_word = 0;
void* MainProcess() { return &process_word; }
int32_t IsFlag3(void*) { return menu_flag3; }
void SetFlag3(void*, int32_t flag) {
  menu_flag3 = flag;
  trace.push_back("flag3=" + std::to_string(flag));
}
int32_t Dispatch(void* process, int32_t event) {
  EXPECT_EQ(process, &process_word);
  trace.push_back("menu" + std::to_string(event) + (menu_flag3 ? "+flag3" : ""));
  return 1;
}
void Pump(void*, int32_t) { trace.push_back("pump"); }
uint32_t buttons[10] = {};
int32_t accepted_mask = 0x3FF;
int32_t Accepts(void*, int32_t slot) { return accepted_mask >> slot & 1; }
uint32_t Word7(int32_t slot, int32_t) { return buttons[slot]; }
std::vector<std::pair<int32_t, uint32_t>> consumed;
void Consume(int32_t slot, int32_t, uint32_t mask) { consumed.push_back({slot, mask}); }

class LeagueEvents : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    schedule = roster_fixture::InstallFreshSchedule(kSmall);
    ASSERT_NE(schedule, nullptr);
    GameMode_SetLeagueMode(0);
    GameMode_ClearLeagueEvents();
    GameMode_SetLeagueDate(At(1, 10));
    trace.clear();
    turn_dates.clear();
    marked.clear();
    consumed.clear();
    refuse = cancel = flag_a = menu_flag3 = 0;
    std::memset(buttons, 0, sizeof(buttons));
    accepted_mask = 0x3FF;
    LEAGUE_CALENDAR_SERVICES s = {};
    s.franchise_handlers = kRecorders.data();
    s.career_on_league_event38 = Career38;
    s.franchise_set_cancel_flag = SetCancel;
    s.franchise_is_cancel_requested = IsCancelRequested;
    s.franchise_set_advance_marks = Mark;
    s.simulate_scheduled_game = Simulate;
    s.accepts_user_slot = Accepts;
    s.get_input_word7 = Word7;
    s.consume_input = Consume;
    s.is_calendar_flag_a = FlagA;
    s.get_main_process = MainProcess;
    s.is_menu_flag3_set = IsFlag3;
    s.set_menu_flag3 = SetFlag3;
    s.dispatch_menu_event = Dispatch;
    s.pump_progress_frame = Pump;
    GameMode_SetCalendarServices(&s);
  }
  void TearDown() override {
    GameMode_SetCalendarServices(nullptr);
    GameMode_ClearLeagueEvents();
    RosterData_FreeSchedule(schedule);
    schedule = nullptr;
    ROSTER_TEST::TearDown();
  }
  static LEAGUE_DATE Game(LEAGUE_DATE date) { return RosterData_GetGameDate(RosterData_InsertGame(schedule, date)); }
  static std::vector<LEAGUE_EVENT> Live() {
    std::vector<LEAGUE_EVENT> live;
    for (int32_t i = 0; i < GameMode_GetLeagueEventCount(); ++i) live.push_back(*GameMode_GetLeagueEvent(i));
    return live;
  }
};

// ------------------------------------------------------------ queue

struct MODEL_EVENT {
  LEAGUE_DATE date;
  int32_t type, parameter;
  uint32_t flags;
};

TEST_F(LeagueEvents, QueueFollowsAModelOverRandomAddsAndRuns) {
  std::mt19937 rng(12345);
  // Few distinct dates, some with the top bit set, so ties and the unsigned
  // order both matter.
  const LEAGUE_DATE dates[] = {5, 9, 0x7FFFFFF0u, 0x80000000u, 0xFFFFFFE0u, 12, 9000};
  std::vector<MODEL_EVENT> model;
  int32_t refused = 0, ran = 0;
  for (int32_t op = 0; op < 6000; ++op) {
    const LEAGUE_DATE date = dates[rng() % 7];
    if (rng() % 100 < 70) {
      const int32_t type = kMark + static_cast<int32_t>(rng() % 6);
      const int32_t parameter = static_cast<int32_t>(rng());
      const int32_t kept = rng() % 4 == 0;
      const int32_t added = GameMode_AddLeagueEvent(type, parameter, date, kept);
      if (model.size() == 1024) {
        ASSERT_EQ(added, 0);
        ++refused;
      } else {
        ASSERT_EQ(added, 1);
        size_t at = model.size();
        while (at > 0 && model[at - 1].date > date) --at;
        model.insert(model.begin() + at, {date, type, parameter, kept ? LEAGUE_EVENT_KEPT : 0u});
      }
    } else {
      int32_t expected = 0;
      for (size_t i = 0; i < model.size(); ++i) {
        if (model[i].date != date || (model[i].flags & LEAGUE_EVENT_DONE)) continue;
        expected = 1;
        if (model[i].flags & LEAGUE_EVENT_KEPT) model[i].flags |= LEAGUE_EVENT_DONE;
        else model.erase(model.begin() + i);
        break;
      }
      ASSERT_EQ(GameMode_RunDueLeagueEvent(date, nullptr), expected);
      ran += expected;
    }
    ASSERT_EQ(GameMode_GetLeagueEventCount(), static_cast<int32_t>(model.size()));
    ASSERT_EQ(GameMode_IsLeagueEventQueueBusy(), 0);
    if (op % 50 == 0 || (model.size() == 1024 && op % 7 == 0)) {
      for (size_t i = 0; i < model.size(); ++i) {
        const LEAGUE_EVENT& e = *GameMode_GetLeagueEvent(static_cast<int32_t>(i));
        ASSERT_EQ(e.date, model[i].date) << i;
        ASSERT_EQ(e.action.type, model[i].type) << i;
        ASSERT_EQ(e.action.parameter, model[i].parameter) << i;
        ASSERT_EQ(e.flags, model[i].flags) << i;
      }
      LEAGUE_DATE next = 0;
      for (const MODEL_EVENT& m : model)
        if (!(m.flags & LEAGUE_EVENT_DONE)) {
          next = m.date;
          break;
        }
      ASSERT_EQ(GameMode_GetNextLeagueEventDate(), next);
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(ran, 100);
}

TEST_F(LeagueEvents, WriteLockRefusesEveryQueueWrite) {
  ASSERT_EQ(GameMode_AddLeagueEvent(kMark, 1, At(2), 0), 1);
  RosterData_PushWriteLock(1);
  EXPECT_EQ(GameMode_AddLeagueEvent(kMark, 2, At(1), 0), 0);
  EXPECT_EQ(GameMode_RemoveLeagueEventOnDay(kMark, At(2)), 0);
  GameMode_ClearLeagueEvents();
  RosterData_PopWriteLock();
  ASSERT_EQ(GameMode_GetLeagueEventCount(), 1);
  EXPECT_EQ(GameMode_GetLeagueEvent(0)->action.parameter, 1);
}

TEST_F(LeagueEvents, DaySearchesQueriesAndRemoval) {
  GameMode_AddLeagueEvent(kMark, 1, At(2, 9), 0);
  GameMode_AddLeagueEvent(kMark + 1, 2, At(3, 0), 0);
  GameMode_AddLeagueEvent(kMark, 3, At(3, 20), 0);
  GameMode_AddLeagueEvent(kMark, 4, EndOfDay(3), 0);
  GameMode_AddLeagueEvent(kMark, 5, At(4, 0), 0);
  int32_t index = -1;
  const LEAGUE_EVENT_ACTION* found = GameMode_FindLeagueEventOnDay(At(3, 15), kMark, &index);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->parameter, 3);
  EXPECT_EQ(index, 2);
  // Not on that day: the index of the first slot past it, or the last slot.
  EXPECT_EQ(GameMode_FindLeagueEventOnDay(At(3), kMark + 2, &index), nullptr);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(GameMode_FindLeagueEventOnDay(At(9), kMark, &index), nullptr);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(GameMode_HasLeagueEventOnDay(At(2, 23), kMark), 1);
  EXPECT_EQ(GameMode_CountLeagueEvents(kMark), 4);
  EXPECT_EQ(GameMode_GetNthLeagueEventDate(kMark, 2), EndOfDay(3));
  EXPECT_EQ(GameMode_GetNthLeagueEvent(kMark, 3)->parameter, 5);
  EXPECT_EQ(GameMode_GetNthLeagueEvent(kMark, 4), nullptr);
  EXPECT_EQ(GameMode_GetNthLeagueEventDate(kMark, 4), 0u);

  ASSERT_EQ(GameMode_RemoveLeagueEventOnDay(kMark, At(3, 23)), 1);
  ASSERT_EQ(GameMode_RemoveLeagueEventOnDay(kMark, At(3, 1)), 1);
  EXPECT_EQ(GameMode_RemoveLeagueEventOnDay(kMark, At(3, 1)), 0);
  std::vector<int32_t> left;
  for (const LEAGUE_EVENT& e : Live()) left.push_back(e.action.parameter);
  EXPECT_EQ(left, (std::vector<int32_t>{1, 2, 5}));
}

TEST_F(LeagueEvents, EveryTypeRunsItsOwnHandler) {
  // What each type reaches: a franchise handler number, the career handler,
  // or nothing above the league (-1).
  std::vector<std::string> expected(GAMEMODE_LEAGUE_EVENT_TYPES);
  const std::vector<int32_t> league_side = {0, 12, 18, 20, 26, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                            48, 51, 52, 53, 54, 55, 56, 57};
  for (int32_t t = 0; t < GAMEMODE_LEAGUE_EVENT_TYPES; ++t) {
    const int32_t number = t == 32 ? 31 : t >= 93 ? 93 : t >= 63 ? 63 : t;
    expected[t] = "franchise" + std::to_string(number) + ":" + std::to_string(t);
  }
  expected[38] = "career38";
  for (int32_t t : league_side) expected[t] = "";
  for (int32_t t : {43, 44, 45, 46, 47, 48, 51, 52, 53, 54, 55})
    EXPECT_EQ(GameMode_GetLeagueEventHandler(t), nullptr) << t;
  EXPECT_NE(GameMode_GetLeagueEventHandler(0), nullptr);
  EXPECT_EQ(GameMode_GetLeagueEventHandler(123), nullptr);
  EXPECT_EQ(GameMode_GetLeagueEventHandler(-1), nullptr);

  for (int32_t t = 0; t < GAMEMODE_LEAGUE_EVENT_TYPES; ++t) {
    if (t == 2) continue;  // queues a mark of its own; shown below
    trace.clear();
    const LEAGUE_DATE date = At(2) + static_cast<LEAGUE_DATE>(t) * 32;
    ASSERT_EQ(GameMode_AddLeagueEvent(t, t, date, 0), 1);
    ASSERT_EQ(GameMode_RunDueLeagueEvent(date, nullptr), 1) << t;
    const std::string seen = trace.empty() ? "" : trace[0].substr(0, trace[0].find('@'));
    EXPECT_EQ(seen, expected[t]) << "type " << t;
    EXPECT_EQ(GameMode_GetLeagueDate(), date) << "type " << t;
    // The daily news step queues its own next run.
    EXPECT_EQ(GameMode_GetLeagueEventCount(), t == 20 ? 1 : 0) << "type " << t;
    if (t == 20) GameMode_ClearLeagueEvents();
  }
}

TEST_F(LeagueEvents, TheEventRunIsFoundAgainAfterItsHandler) {
  // Handler 2 queues an earlier mark, which takes the ran event's slot.
  for (const int32_t kept : {0, 1}) {
    GameMode_ClearLeagueEvents();
    GameMode_AddLeagueEvent(kMark, 7, At(2), 0);
    GameMode_AddLeagueEvent(2, 0, At(3), kept);
    GameMode_AddLeagueEvent(kMark, 8, At(3), 0);
    ASSERT_EQ(GameMode_RunDueLeagueEvent(At(3), nullptr), 1);
    std::vector<std::pair<int32_t, uint32_t>> left;
    for (const LEAGUE_EVENT& e : Live()) left.push_back({e.action.type == 2 ? -1 : e.action.parameter, e.flags});
    std::vector<std::pair<int32_t, uint32_t>> want = {{7, 0}, {99, 0}};
    if (kept) want.push_back({-1, LEAGUE_EVENT_KEPT | LEAGUE_EVENT_DONE});
    want.push_back({8, 0});
    EXPECT_EQ(left, want) << "kept " << kept;
  }
}

TEST_F(LeagueEvents, RunDueWithNothingOfThatDateChangesNothing) {
  GameMode_AddLeagueEvent(kMark, 1, At(3), 1);
  ASSERT_EQ(GameMode_RunDueLeagueEvent(At(3), nullptr), 1);
  const std::vector<LEAGUE_EVENT> before = Live();
  const LEAGUE_DATE date = GameMode_GetLeagueDate();
  EXPECT_EQ(GameMode_RunDueLeagueEvent(At(3), nullptr), 0);  // only a done event
  EXPECT_EQ(GameMode_RunDueLeagueEvent(At(2), nullptr), 0);  // none at all
  ASSERT_EQ(Live().size(), before.size());
  EXPECT_EQ(std::memcmp(Live().data(), before.data(), sizeof(LEAGUE_EVENT)), 0);
  EXPECT_EQ(GameMode_GetLeagueDate(), date);
  EXPECT_EQ(GameMode_GetNextLeagueEventDate(), 0u);
}

TEST_F(LeagueEvents, SavedQueueResumesAndABadCountIsRefused) {
  GameMode_AddLeagueEvent(kMark, 1, At(3), 0);
  GameMode_AddLeagueEvent(kMark, 2, At(2), 1);
  std::vector<uint8_t> saved(GameMode_GetLeagueStateSize());
  GameMode_SaveLeagueState(saved.data());
  GameMode_ClearLeagueEvents();
  GameMode_AddLeagueEvent(kMark, 3, At(4), 0);
  for (const int32_t count : {-1, 1025, INT32_MIN}) {
    std::vector<uint8_t> bad = saved;
    std::memcpy(bad.data() + 1632, &count, 4);
    EXPECT_EQ(GameMode_LoadLeagueState(bad.data()), 0) << count;
    ASSERT_EQ(GameMode_GetLeagueEventCount(), 1) << count;
    EXPECT_EQ(GameMode_GetLeagueEvent(0)->action.parameter, 3);
  }
  ASSERT_EQ(GameMode_LoadLeagueState(saved.data()), 1);
  ASSERT_EQ(GameMode_GetLeagueEventCount(), 2);
  EXPECT_EQ(GameMode_GetLeagueEvent(0)->flags, LEAGUE_EVENT_KEPT);
  EXPECT_EQ(GameMode_RunDueLeagueEvent(At(3), nullptr), 1);
  EXPECT_EQ(GameMode_GetLeagueEventCount(), 1);
}

// ------------------------------------------------------------ calendar

TEST_F(LeagueEvents, CalendarRunCallsInDateOrder) {
  flag_a = 1;
  const LEAGUE_DATE g1 = Game(At(2, 19));
  const LEAGUE_DATE g2 = Game(At(2, 21));
  GameMode_AddLeagueEvent(1, 5, EndOfDay(2), 0);  // after the day's games
  GameMode_AddLeagueEvent(3, 0, g1, 0);           // the same moment as the first game
  GameMode_AddLeagueEvent(4, 0, At(2), 0);        // before every game
  ASSERT_EQ(GameMode_AdvanceCalendar(At(4, 12), &process_word, 0, 0, 0), 1);
  const std::vector<std::string> want = {
      "franchise4:0@" + std::to_string(At(2)), "pump",
      "franchise3:0@" + std::to_string(g1),    "pump",
      Name("game", g1), "flag3=1", "menu6+flag3", "flag3=0", "pump",
      Name("game", g2), "flag3=1", "menu6+flag3", "flag3=0", "pump",
      "franchise1:5@" + std::to_string(EndOfDay(2)), "pump",
  };
  EXPECT_EQ(trace, want);
  EXPECT_EQ(GameMode_GetLeagueDate(), At(4, 12));
  EXPECT_EQ(GameMode_IsCalendarAdvancing(), 0);
}

TEST_F(LeagueEvents, IdleDaysStepOneAtATimeAndEndOnTheTarget) {
  GameMode_AddLeagueEvent(kMark, 0, At(4, 12), 0);
  ASSERT_EQ(GameMode_AdvanceCalendar(At(4, 18), nullptr, 0, 0, 0), 1);
  EXPECT_EQ(turn_dates, (std::vector<LEAGUE_DATE>{At(2), At(3), At(4), At(4, 12)}));
  EXPECT_EQ(GameMode_GetLeagueDate(), At(4, 18));
}

TEST_F(LeagueEvents, PastTargetRunsWhatIsDueButNeverMovesTheDateBack) {
  GameMode_SetLeagueDate(At(6, 10));
  GameMode_AddLeagueEvent(5, 0, At(2), 0);
  GameMode_AddLeagueEvent(6, 0, At(4), 0);
  ASSERT_EQ(GameMode_AdvanceCalendar(At(3), nullptr, 0, 0, 0), 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"franchise5:0@" + std::to_string(At(2)), "pump"}));
  EXPECT_EQ(GameMode_GetLeagueDate(), At(6, 10));
  EXPECT_EQ(GameMode_GetNextLeagueEventDate(), At(4));
}

TEST_F(LeagueEvents, RunsStopEarly) {
  // A refusing handler leaves its event due with the date moved to it.
  refuse = 1;
  GameMode_AddLeagueEvent(1, 0, At(3, 9), 0);
  EXPECT_EQ(GameMode_AdvanceCalendar(At(6), nullptr, 0, 0, 0), 0);
  EXPECT_EQ(GameMode_GetLeagueDate(), At(3, 9));
  EXPECT_EQ(GameMode_GetNextLeagueEventDate(), At(3, 9));
  EXPECT_EQ(GameMode_IsCalendarAdvancing(), 0);
  refuse = 0;

  // A game that cannot be played (it has no teams) stops the run.
  GameMode_ClearLeagueEvents();
  const LEAGUE_DATE g = Game(At(4, 19));
  EXPECT_EQ(GameMode_AdvanceCalendar(At(6), nullptr, 1, 0, 0), 0);
  EXPECT_EQ(GameMode_GetLeagueDate(), g);

  // The cancel flag stops after the step; a reset run clears it first.
  cancel = 1;
  GameMode_AddLeagueEvent(kMark, 0, At(5), 0);
  GameMode_AddLeagueEvent(kMark, 0, At(5, 1), 0);
  EXPECT_EQ(GameMode_AdvanceCalendar(At(6), nullptr, 0, 0, 0), 0);
  EXPECT_EQ(GameMode_GetLeagueDate(), g);  // the game ran, then the flag
  EXPECT_EQ(GameMode_AdvanceCalendar(At(6), nullptr, 0, 1, 0), 1);
  EXPECT_TRUE(marked.empty());  // no user team
  EXPECT_EQ(GameMode_GetLeagueDate(), At(6));

  // A league date that is not a date has no next day: the run stops.
  GameMode_SetLeagueDate(0);
  GameMode_AddLeagueEvent(kMark, 0, At(8), 0);
  EXPECT_EQ(GameMode_AdvanceCalendar(At(9), nullptr, 0, 0, 0), 0);
  EXPECT_EQ(GameMode_GetLeagueDate(), 0u);
}

TEST_F(LeagueEvents, CancelButtonAndStopRequest) {
  GameMode_AddLeagueEvent(kMark, 0, At(3), 0);
  GameMode_AddLeagueEvent(kMark, 0, At(3, 1), 0);
  GameMode_AddLeagueEvent(kMark, 0, At(3, 2), 0);
  buttons[4] = 8;
  GameMode_SetLeagueMode(3);  // a career run never listens
  EXPECT_EQ(GameMode_AdvanceCalendar(At(3), nullptr, 0, 0, 1), 1);
  GameMode_SetLeagueMode(0);
  accepted_mask = 0x3FF & ~(1 << 4);  // nor does a menu that filters the slot out
  EXPECT_EQ(GameMode_AdvanceCalendar(At(3, 1), nullptr, 0, 0, 1), 1);
  EXPECT_TRUE(consumed.empty());
  accepted_mask = 0x3FF;
  EXPECT_EQ(GameMode_AdvanceCalendar(At(5), nullptr, 0, 0, 1), 0);
  EXPECT_EQ(consumed, (std::vector<std::pair<int32_t, uint32_t>>{{4, 0xFFFFFFFFu}}));
  EXPECT_EQ(GameMode_GetLeagueDate(), At(3, 1));
  EXPECT_EQ(GameMode_IsCalendarAdvancing(), 0);
  buttons[4] = 0;
  GameMode_ClearLeagueEvents();
  GameMode_AddLeagueEvent(kMark, 0, At(3), 0);
  GameMode_SetLeagueDate(At(1, 10));

  // A stop request set by a step ends the run with 1 where it stands.
  static LEAGUE_EVENT_HANDLER stopper[GAMEMODE_FRANCHISE_EVENT_HANDLERS] = {};
  stopper[7] = [](LEAGUE_DATE, int32_t, void*) -> int32_t {
    GameMode_RequestCalendarStop(1);
    return 1;
  };
  LEAGUE_CALENDAR_SERVICES s = GameMode_GetCalendarServices();
  s.franchise_handlers = stopper;
  GameMode_SetCalendarServices(&s);
  GameMode_AddLeagueEvent(7, 0, At(2, 12), 0);
  EXPECT_EQ(GameMode_AdvanceCalendar(At(5), nullptr, 0, 0, 0), 1);
  EXPECT_EQ(GameMode_IsCalendarStopRequested(), 1);
  EXPECT_EQ(GameMode_GetLeagueDate(), At(2, 12));
  EXPECT_EQ(GameMode_GetNextLeagueEventDate(), At(3));
}

TEST_F(LeagueEvents, AResetRunMarksTheUserTeams) {
  LoadDefault();
  GameMode_SetLeagueMode(1);
  for (int32_t slot = 0; slot < 30; ++slot) GameMode_SetTeamSlot(slot, RosterData_GetTeam(29 - slot));
  GameMode_SetUserTeamFlag(RosterData_GetTeam(20), 1);  // slot 9
  GameMode_SetUserTeamFlag(RosterData_GetTeam(5), 1);   // slot 24
  GameMode_SetLeagueDate(At(1, 10));
  ASSERT_EQ(GameMode_AdvanceCalendar(At(2), nullptr, 0, 1, 0), 1);
  EXPECT_EQ(marked, (std::vector<int32_t>{9, 24}));
  marked.clear();
  GameMode_SetLeagueMode(3);  // a career league marks its first user team only
  ASSERT_EQ(GameMode_AdvanceCalendar(At(3), nullptr, 0, 1, 0), 1);
  EXPECT_EQ(marked, (std::vector<int32_t>{9}));
  GameMode_SetUserTeamFlag(RosterData_GetTeam(20), 0);
  GameMode_SetUserTeamFlag(RosterData_GetTeam(5), 0);
  GameMode_ClearLeagueHeader();
}

TEST_F(LeagueEvents, BracketModeQueuesItsStartAndDailyStep) {
  Game(At(10, 19));
  GameMode_ScheduleBracketEvents();
  const std::vector<LEAGUE_EVENT> live = Live();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].date, At(9, 0, 1));
  EXPECT_EQ(live[0].action.type, 0);
  EXPECT_EQ(live[1].date, At(11));
  EXPECT_EQ(live[1].action.type, 12);
  EXPECT_EQ(live[1].flags, 0u);
}


TEST_F(LeagueEvents, ACareerLeagueStopsTheCalendarOnlyWhenForced) {
  struct CASE {
    int32_t mode, force, stops;
  };
  for (const CASE& c : {CASE{3, 0, 0}, CASE{3, 1, 1}, CASE{1, 0, 1}, CASE{0, 0, 1}}) {
    GameMode_SetLeagueMode(c.mode);
    GameMode_SetCalendarStopRequest(0);
    GameMode_RequestCalendarStop(c.force);
    EXPECT_EQ(GameMode_IsCalendarStopRequested(), c.stops) << "mode " << c.mode << " force " << c.force;
  }
  GameMode_SetLeagueMode(0);
  GameMode_SetCalendarStopRequest(0);
}

}  // namespace league_events_test
