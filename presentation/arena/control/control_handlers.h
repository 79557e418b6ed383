// The transition handlers of the control states: small step machines
// under the machine's frame protocol that wait for a button pattern or a
// stick gesture, with windows timed by the node's stopwatch, and request
// the user's player's move. Their tuning values, the angle-sector tables
// and the sector moves are constant tables here. Main thread only.
#pragma once
#include <cstdint>

struct CONTROL_SECTOR_ROW {
  int32_t first, last, move;  // an inclusive 16-bit range
};
constexpr int32_t CONTROL_SECTOR_TABLES = 5;
constexpr int32_t CONTROL_SECTOR_ROWS = 5;
// Table 0..4 (A..E); the move of the first row holding the angle, 0 none.
int32_t Controller_LookUpSector(int32_t table, int32_t angle);
// The move of the stick-5 sector (index 0..3 gives 130..133).
int32_t Controller_GetSectorMove(int32_t index);

struct CONTROL_TUNING {
  float stick_idle;        // 0.3
  float dribble_push;      // 0.9
  float dribble_hold;      // 0.7
  int32_t quarter_turn;    // 16384
  int32_t eighth_turn;     // 8192
  float flick_first;       // 0.15
  float flick_second;      // 0.15
  float shot_distance;     // 1463.04
  float shot_clock_left;   // 4
  float shot_window_time;  // 0
  float action25_hold;     // 0
};
const CONTROL_TUNING& Controller_GetTuning();

// The input layer's steps that run as handlers.
void Controller_CaptureHeldActions();
void Controller_CaptureHeldMoveActions();
void Controller_PassTriggerHandler();
void Controller_SwallowAction25();

// Handlers of the transitions.
void Controller_HandleSelection40Slot();
void Controller_HandleStick4Flick();
void Controller_HandleStick5Move();
void Controller_HandleStick5Dribble();
// A team-mate column 34..38 of the action-29 and action-20 selections.
void Controller_HandleSelection29Slot(int32_t column);
void Controller_HandleSelection20Slot(int32_t column);
void Controller_HandleSelection29Slot1();
void Controller_HandleSelection29Slot2();
void Controller_HandleSelection29Slot3();
void Controller_HandleSelection29Slot4();
void Controller_HandleSelection29Slot5();
void Controller_HandleCallFollowUp();
void Controller_HandleSelection20Slot1();
void Controller_HandleSelection20Slot2();
void Controller_HandleSelection20Slot3();
void Controller_HandleSelection20Slot4();
void Controller_HandleSelection20Slot5();
void Controller_HandleAction2Hold();
void Controller_HandleAction6();
void Controller_HandleAction4();
void Controller_HandleSlotTap();
void Controller_HandleAction8Move();
void Controller_HandleStick0Angle();
void Controller_HandleDisabled();
void Controller_HandleStick3Flick();
void Controller_HandleStick3Gesture();
void Controller_HandleAction7Taps();
void Controller_HandleAction9Taps();
void Controller_HandleAction10();
void Controller_HandleAction0DoubleTap();
void Controller_HandleAction1DoubleTap();
void Controller_HandleStick0Turn();
void Controller_HandleSlotMove();
void Controller_HandleAction12();
void Controller_HandleAction13();
void Controller_HandleAction17Or12();
void Controller_HandleAction28();
void Controller_HandleAction16Or8();
void Controller_HandleAction27Or28();
void Controller_HandleAction16();
void Controller_HandleStick1Flick();
void Controller_HandleAction1Or2();
void Controller_HandleStick5Sector();
void Controller_HandleStick1Push();
void Controller_HandleAction18();
void Controller_HandleAction21();
void Controller_HandleAction21Tap();
void Controller_HandleAction22();
void Controller_HandleAction24();
void Controller_HandleAction24Release();
void Controller_HandleAction23();
void Controller_HandleStick6Push();
void Controller_HandleAction20();
void Controller_HandleAction29();
void Controller_HandleMove121Option();
void Controller_HandleSkipInput();

// Request helpers.
void Controller_RequestMoveForSlot(int32_t move, int32_t slot);
void Controller_RequestMoveAndClose(int32_t move);  // the action-40 entry to mode 2, the input consumed
void Controller_RequestSlotMoveAndClose(int32_t move, int32_t slot);
void Controller_RequestSlotPass(int32_t column, int32_t lob);
void Controller_RequestMove99Or114();
int32_t Controller_GetCallMove();
