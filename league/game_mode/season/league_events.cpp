#include "league/game_mode/season/league_events.h"

#include <cstring>

#include "league/game_mode/season/game_day.h"
#include "league/game_mode/season/league_event_handlers.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/roster/roster_data.h"
#include "league/schedule/schedule.h"

namespace league_events_local {

// The queue's words of the league state record.
struct QUEUE_VIEW {
  uint32_t& flags;
  int32_t& count;
  LEAGUE_EVENT* slots;
};
QUEUE_VIEW View() {
  LEAGUE_STATE* state = GameMode_GetLeagueState();
  return {state->season_flags, state->league_event_count, reinterpret_cast<LEAGUE_EVENT*>(state->league_events)};
}
static_assert(sizeof(LEAGUE_STATE::league_events) == sizeof(LEAGUE_EVENT) * GAMEMODE_LEAGUE_EVENT_SLOTS);
static_assert(alignof(LEAGUE_EVENT) <= 8);

constexpr uint32_t kBusy = 1u << GAMEMODE_SEASON_FLAG_EVENTS_BUSY;
constexpr uint32_t kSimulateAll = 1u << GAMEMODE_SEASON_FLAG_SIMULATE_ALL;

LEAGUE_CALENDAR_SERVICES services = {};
int32_t advancing = 0;
int32_t stop_request = 0;

bool CanWrite() { return RosterData_IsWriteLocked() == 0; }
void SetFlag(uint32_t mask, bool on) {
  if (CanWrite()) View().flags = on ? View().flags | mask : View().flags & ~mask;
}
// A count outside 0..1024 is never loaded; reads stay inside the slots anyway.
int32_t Count() {
  const int32_t count = View().count;
  return count < 0 ? 0 : count > GAMEMODE_LEAGUE_EVENT_SLOTS ? GAMEMODE_LEAGUE_EVENT_SLOTS : count;
}

void RemoveSlot(int32_t index) {
  if (!CanWrite()) return;
  const int32_t count = Count();
  std::memmove(&View().slots[index], &View().slots[index + 1], sizeof(LEAGUE_EVENT) * (count - 1 - index));
  View().count = count - 1;
}

// The first not-done event of exactly that date; -1 when the scan reaches a
// later date or the end first.
int32_t FindDue(LEAGUE_DATE date) {
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    const LEAGUE_EVENT& e = View().slots[i];
    if (e.date > date) return -1;
    if (e.date == date && !(e.flags & LEAGUE_EVENT_DONE)) return i;
  }
  return -1;
}

// The window of a calendar day: [start, end).
void DayWindow(LEAGUE_DATE date, LEAGUE_DATE* start, LEAGUE_DATE* end) {
  *start = RosterData_MakeDate(RosterData_GetDateYear(date), RosterData_GetDateMonth(date),
                               RosterData_GetDateDay(date), 0, 0);
  *end = RosterData_NextDay(*start);
}

// The match of a day search, or -1 with *stop the index the callers read.
int32_t FindOnDay(LEAGUE_DATE date, int32_t type, int32_t* stop) {
  LEAGUE_DATE start, end;
  DayWindow(date, &start, &end);
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    const LEAGUE_EVENT& e = View().slots[i];
    if (e.date >= end) {
      *stop = i;
      return -1;
    }
    if (e.date >= start && e.action.type == type) {
      *stop = i;
      return i;
    }
  }
  *stop = count - 1;
  return -1;
}

int32_t FindNth(int32_t type, int32_t n) {
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i)
    if (View().slots[i].action.type == type && n-- == 0) return i;
  return -1;
}

// ------------------------------------------------------------ handler table

int32_t MarkDone(LEAGUE_DATE, int32_t, void*) { return 1; }

template <int32_t N>
int32_t Franchise(LEAGUE_DATE date, int32_t parameter, void* context) {
  static_assert(N > 0 && N < GAMEMODE_FRANCHISE_EVENT_HANDLERS);
  const LEAGUE_EVENT_HANDLER handler = services.franchise_handlers ? services.franchise_handlers[N] : nullptr;
  return handler ? handler(date, parameter, context) : 1;
}
int32_t Career38(LEAGUE_DATE date, int32_t parameter, void* context) {
  return services.career_on_league_event38 ? services.career_on_league_event38(date, parameter, context) : 1;
}
template <int32_t SERVICE>
int32_t CareerServiceMonth(LEAGUE_DATE date, int32_t parameter, void* context) {
  return GameMode_OnCareerServiceMonth(SERVICE, date, parameter, context);
}

// Indexed by event type; null: a pure date mark.
constexpr LEAGUE_EVENT_HANDLER kHandlers[] = {
    MarkDone, Franchise<1>, Franchise<2>, Franchise<3>, Franchise<4>, Franchise<5>,          // 0-5
    Franchise<6>, Franchise<7>, Franchise<8>, Franchise<9>, Franchise<10>, Franchise<11>,    // 6-11
    GameMode_RunDailyRosterStep, Franchise<13>, Franchise<14>, Franchise<15>,                // 12-15
    Franchise<16>, Franchise<17>, MarkDone, Franchise<19>, GameMode_RunDailyNewsEvent,       // 16-20
    Franchise<21>, Franchise<22>, Franchise<23>, Franchise<24>, Franchise<25>,               // 21-25
    GameMode_PostPlayerNewsById, Franchise<27>, Franchise<28>, Franchise<29>,                // 26-29
    Franchise<30>, Franchise<31>, Franchise<31>, Franchise<33>, Franchise<34>,               // 30-34
    Franchise<35>, Franchise<36>, Franchise<37>, Career38, GameMode_OnCareerPaycheck,        // 35-39
    CareerServiceMonth<0>, CareerServiceMonth<1>, CareerServiceMonth<2>,                     // 40-42
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,                                    // 43-48
    Franchise<49>, Franchise<50>, nullptr, nullptr, nullptr, nullptr, nullptr,               // 49-55
    MarkDone, MarkDone, Franchise<58>, Franchise<59>, Franchise<60>, Franchise<61>,          // 56-61
    Franchise<62>,                                                                           // 62
    Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>,               // 63-67
    Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>,               // 68-72
    Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>,               // 73-77
    Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>,               // 78-82
    Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>,               // 83-87
    Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>, Franchise<63>,               // 88-92
    Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>,               // 93-97
    Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>,               // 98-102
    Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>,               // 103-107
    Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>,               // 108-112
    Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>,               // 113-117
    Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>, Franchise<93>,               // 118-122
};
static_assert(sizeof(kHandlers) / sizeof(kHandlers[0]) == GAMEMODE_LEAGUE_EVENT_TYPES);

// ------------------------------------------------------------ calendar helpers

bool DueBy(LEAGUE_DATE date, LEAGUE_DATE limit) { return date != 0 && date <= limit; }

void Pump(void* context) {
  if (services.pump_progress_frame) services.pump_progress_frame(context, 0);
}

// The main menu hears of each game while a front-end calendar screen asks.
void NotifyMainMenu() {
  const bool a = services.is_calendar_flag_a && services.is_calendar_flag_a();
  const bool b = services.is_calendar_flag_b && services.is_calendar_flag_b();
  if (!a && !b) return;
  void* process = services.get_main_process ? services.get_main_process() : nullptr;
  const int32_t old = services.is_menu_flag3_set ? services.is_menu_flag3_set(process) : 0;
  if (services.set_menu_flag3) services.set_menu_flag3(process, 1);
  if (services.dispatch_menu_event) services.dispatch_menu_event(process, 6);
  if (services.set_menu_flag3) services.set_menu_flag3(process, old);
}

bool CancelPressed(void* context) {
  if (!services.get_input_word7) return false;
  for (int32_t slot = 0; slot < 10; ++slot) {
    if (services.accepts_user_slot && !services.accepts_user_slot(context, slot)) continue;
    if (services.get_input_word7(slot, 0) & 8u) {
      if (services.consume_input) services.consume_input(slot, 0, 0xFFFFFFFFu);
      return true;
    }
  }
  return false;
}

bool CancelRequested() {
  return services.franchise_is_cancel_requested && services.franchise_is_cancel_requested();
}

// A franchise league marks every user team; other modes only the first.
void SetAdvanceMarks() {
  if (!services.franchise_set_advance_marks) return;
  const int32_t teams = GameMode_GetLeagueMode() == 1 ? GameMode_CountUserTeams() : 1;
  for (int32_t n = 0; n < teams; ++n)
    if (const TEAMDATA* team = GameMode_GetNthUserTeam(n)) services.franchise_set_advance_marks(GameMode_GetTeamSlot(team));
}

int32_t Finish(int32_t result) {
  advancing = 0;
  return result;
}

}  // namespace league_events_local

namespace LEV = league_events_local;

// ------------------------------------------------------------ services

void GameMode_SetCalendarServices(const LEAGUE_CALENDAR_SERVICES* services) {
  LEV::services = services ? *services : LEAGUE_CALENDAR_SERVICES{};
}
const LEAGUE_CALENDAR_SERVICES& GameMode_GetCalendarServices() { return LEV::services; }

int32_t GameMode_RunCalendarGame(LEAGUE_DATE date, void* context, int32_t play) {
  if (play) {
    if (LEV::services.play_scheduled_game) return LEV::services.play_scheduled_game(date, context, 0);
    return GameMode_PlayScheduledGame(date, context, 0);
  }
  if (LEV::services.simulate_scheduled_game) return LEV::services.simulate_scheduled_game(date, context);
  return GameMode_SimulateScheduledGame(date, context);
}

// ------------------------------------------------------------ queue

void GameMode_ClearLeagueEvents() {
  if (!LEV::CanWrite()) return;
  std::memset(LEV::View().slots, 0, sizeof(LEAGUE_EVENT) * GAMEMODE_LEAGUE_EVENT_SLOTS);
  LEV::View().count = 0;
  LEV::View().flags &= ~LEV::kBusy;
}
void GameMode_ResetLeagueEvents() { GameMode_ClearLeagueEvents(); }

int32_t GameMode_GetLeagueEventCount() { return LEV::View().count; }
const LEAGUE_EVENT* GameMode_GetLeagueEvent(int32_t index) {
  return index >= 0 && index < GAMEMODE_LEAGUE_EVENT_SLOTS ? &LEV::View().slots[index] : nullptr;
}
int32_t GameMode_IsLeagueEventQueueBusy() { return LEV::View().flags & LEV::kBusy ? 1 : 0; }

int32_t GameMode_AddLeagueEvent(int32_t type, int32_t parameter, LEAGUE_DATE date, int32_t kept) {
  const int32_t count = LEV::Count();
  if (count >= GAMEMODE_LEAGUE_EVENT_SLOTS || !LEV::CanWrite()) return 0;
  LEAGUE_EVENT* slots = LEV::View().slots;
  LEAGUE_EVENT& e = slots[count];
  e.date = date;
  e.action.type = static_cast<int8_t>(type);
  e.action.parameter = parameter;
  e.flags = (e.flags & ~(LEAGUE_EVENT_DONE | LEAGUE_EVENT_KEPT)) | (kept ? LEAGUE_EVENT_KEPT : 0u);
  for (int32_t i = count; i > 0 && slots[i].date < slots[i - 1].date; --i) {
    const LEAGUE_EVENT t = slots[i];
    slots[i] = slots[i - 1];
    slots[i - 1] = t;
  }
  LEV::View().count = count + 1;
  return 1;
}

int32_t GameMode_RunDueLeagueEvent(LEAGUE_DATE date, void* context) {
  LEV::SetFlag(LEV::kBusy, true);
  const int32_t index = LEV::FindDue(date);
  if (index < 0) {
    LEV::SetFlag(LEV::kBusy, false);
    return 0;
  }
  const LEAGUE_EVENT event = LEV::View().slots[index];
  if (const LEAGUE_EVENT_HANDLER handler = GameMode_GetLeagueEventHandler(event.action.type)) {
    if (!handler(event.date, event.action.parameter, context)) {
      LEV::SetFlag(LEV::kBusy, false);
      return 0;
    }
  }
  GameMode_AdvanceLeagueDate(event.date);
  // The handler may have queued or removed events: the event is found again
  // rather than taken from its old slot.
  const int32_t count = LEV::Count();
  int32_t again = -1;
  for (int32_t i = 0; i < count && LEV::View().slots[i].date <= date; ++i) {
    const LEAGUE_EVENT& e = LEV::View().slots[i];
    if (e.date == date && !(e.flags & LEAGUE_EVENT_DONE) && e.action.type == event.action.type &&
        e.action.parameter == event.action.parameter && e.flags == event.flags) {
      again = i;
      break;
    }
  }
  if (again >= 0) {
    if (event.flags & LEAGUE_EVENT_KEPT) {
      if (LEV::CanWrite()) LEV::View().slots[again].flags |= LEAGUE_EVENT_DONE;
    } else {
      LEV::RemoveSlot(again);
    }
  }
  LEV::SetFlag(LEV::kBusy, false);
  return 1;
}

int32_t GameMode_RemoveLeagueEventOnDay(int32_t type, LEAGUE_DATE date) {
  int32_t stop = 0;
  const int32_t index = LEV::FindOnDay(date, type, &stop);
  if (index < 0 || !LEV::CanWrite()) return 0;
  LEV::RemoveSlot(index);
  return 1;
}

const LEAGUE_EVENT_ACTION* GameMode_FindLeagueEventOnDay(LEAGUE_DATE date, int32_t type, int32_t* index) {
  int32_t stop = 0;
  const int32_t found = LEV::FindOnDay(date, type, &stop);
  if (index) *index = stop;
  return found < 0 ? nullptr : &LEV::View().slots[found].action;
}
int32_t GameMode_HasLeagueEventOnDay(LEAGUE_DATE date, int32_t type) {
  return GameMode_FindLeagueEventOnDay(date, type, nullptr) ? 1 : 0;
}

LEAGUE_DATE GameMode_GetNextLeagueEventDate() {
  const int32_t count = LEV::Count();
  for (int32_t i = 0; i < count; ++i)
    if (!(LEV::View().slots[i].flags & LEAGUE_EVENT_DONE)) return LEV::View().slots[i].date;
  return 0;
}
LEAGUE_DATE GameMode_GetNthLeagueEventDate(int32_t type, int32_t n) {
  const int32_t i = LEV::FindNth(type, n);
  return i < 0 ? 0 : LEV::View().slots[i].date;
}
const LEAGUE_EVENT_ACTION* GameMode_GetNthLeagueEvent(int32_t type, int32_t n) {
  const int32_t i = LEV::FindNth(type, n);
  return i < 0 ? nullptr : &LEV::View().slots[i].action;
}
int32_t GameMode_CountLeagueEvents(int32_t type) {
  int32_t n = 0;
  const int32_t count = LEV::Count();
  for (int32_t i = 0; i < count; ++i) n += LEV::View().slots[i].action.type == type;
  return n;
}

LEAGUE_EVENT_HANDLER GameMode_GetLeagueEventHandler(int32_t type) {
  return type >= 0 && type < GAMEMODE_LEAGUE_EVENT_TYPES ? LEV::kHandlers[type] : nullptr;
}

// ------------------------------------------------------------ league date and calendar

// The first unplayed game from the schedule's next-game cursor on: a game
// step that leaves the cursor behind does not make the run take it again.
LEAGUE_DATE GameMode_GetCalendarGameDate() {
  const int32_t count = RosterData_GetGameCount();
  for (int32_t i = RosterData_GetGameIndex(RosterData_GetNextUnplayedGame()); i >= 0 && i < count; ++i) {
    const SCHEDULE_GAME* game = RosterData_GetGameAt(i);
    if (!RosterData_IsGamePlayed(game)) return RosterData_GetGameDate(game);
  }
  return 0;
}

void GameMode_AdvanceLeagueDate(LEAGUE_DATE date) {
  if (date > GameMode_GetLeagueDate()) GameMode_SetLeagueDate(date);
}

int32_t GameMode_AdvanceCalendar(LEAGUE_DATE target, void* context, int32_t play, int32_t reset,
                                 int32_t interruptible) {
  if (target == 0) return 1;
  LEV::advancing = 1;
  LEAGUE_DATE game = GameMode_GetCalendarGameDate();
  LEAGUE_DATE event = GameMode_GetNextLeagueEventDate();
  LEAGUE_DATE next_day = RosterData_NextDay(GameMode_GetLeagueDate());
  if (reset) {
    if (LEV::services.franchise_set_cancel_flag) LEV::services.franchise_set_cancel_flag(0);
    LEV::SetFlag(LEV::kSimulateAll, false);
    LEV::SetAdvanceMarks();
  }
  if (GameMode_GetLeagueMode() == 3) interruptible = 0;
  LEV::stop_request = 0;
  for (;;) {
    if (!LEV::DueBy(game, target) && !LEV::DueBy(event, target)) {
      if (target > GameMode_GetLeagueDate()) GameMode_SetLeagueDate(target);
      return LEV::Finish(1);
    }
    if (interruptible && LEV::CancelPressed(context)) return LEV::Finish(0);
    if (LEV::DueBy(game, next_day) || LEV::DueBy(event, next_day)) {
      if (game != 0 && (event == 0 || game < event)) {
        GameMode_AdvanceLeagueDate(game);
        if (!GameMode_RunCalendarGame(game, context, play)) return LEV::Finish(0);
        LEV::NotifyMainMenu();
        LEV::Pump(context);
      } else {
        GameMode_AdvanceLeagueDate(event);
        if (!GameMode_RunDueLeagueEvent(event, context)) return LEV::Finish(0);
        LEV::Pump(context);
      }
    } else {
      // A league date that is not a date has no next day to step to.
      if (next_day == 0) return LEV::Finish(0);
      GameMode_AdvanceLeagueDate(next_day);
    }
    if (LEV::CancelRequested()) return LEV::Finish(0);
    game = GameMode_GetCalendarGameDate();
    event = GameMode_GetNextLeagueEventDate();
    next_day = RosterData_NextDay(GameMode_GetLeagueDate());
    if (LEV::stop_request) return LEV::Finish(1);
  }
}

int32_t GameMode_IsCalendarAdvancing() { return LEV::advancing; }
int32_t GameMode_IsCalendarStopRequested() { return LEV::stop_request; }
void GameMode_SetCalendarStopRequest(int32_t value) { LEV::stop_request = value; }
void GameMode_RequestCalendarStop(int32_t force) {
  if (!force && GameMode_GetLeagueMode() == 3) return;
  GameMode_SetCalendarStopRequest(1);
}

void GameMode_ScheduleBracketEvents() {
  const LEAGUE_DATE first = RosterData_GetGameDate(RosterData_GetFirstScheduledGame());
  if (!first) return;
  GameMode_AddLeagueEvent(0, 0, RosterData_PreviousDay(first) + 32, 0);
  GameMode_AddLeagueEvent(12, 0, RosterData_NextDay(first), 0);
}
