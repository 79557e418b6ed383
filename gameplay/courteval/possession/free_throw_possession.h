// Court evaluation's start of a free throw and the last-event record it
// stamps: the free-throw set-up of the rules and the offence's line-up, the
// remembered shooter (kept only across a repeat start within 0.05 s), the
// free-throw start time, the free-throw director events and the glance
// timers of the free throw. The rules' set-up, the line-up and the
// director events are named entries (COURTEVAL_FREE_THROW_SERVICES);
// unset they do nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float COURTEVAL_FREE_THROW_REPEAT = 0.05f;

struct COURTEVAL_FREE_THROW_SERVICES {
  void (*free_throw_set_up)();
  void (*offence_line_up)();
  void (*post_free_throw_events)();
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetFreeThrowServices(const COURTEVAL_FREE_THROW_SERVICES* services);
const COURTEVAL_FREE_THROW_SERVICES& CourtEval_GetFreeThrowServices();

// The last-event record: the vector is (0, -1, 0, 274.32) at reset, its
// last float the free-throw start time.
struct COURTEVAL_EVENT_RECORD {
  int32_t last_kind;
  float last_time;
  float second_time;
  float vector[4];
  float times[3];
  GAME_ACTOR* actors[2];  // actors[0]: the remembered free-throw shooter
  int32_t flags[4];
  int32_t words[12];
};
COURTEVAL_EVENT_RECORD* CourtEval_GetEventRecord();
void CourtEval_ResetEventRecord();

void CourtEval_OnFreeThrowStart();
// 1 while the free-throw start is at most 2 s old.
int32_t CourtEval_IsFreeThrowStartRecent();
