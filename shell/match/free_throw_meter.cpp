/*
 * Runs one free-throw attempt at a time in a single shared record, g_meter, and reaches the rest
 * of the game only through the function table that S() returns. An attempt goes from armed to
 * running to done: arming sets the heartbeat and clears the last release, the animation and window
 * setters place the timing window, and starting lets the per-frame update look for a release.
 * Finishing stores the timing error, aim and release time, which the query, grading and overlay
 * functions then read. The animation must be set before the window width, which is capped by it,
 * and arming or rearming must precede a start, which leaves the old release time in place.
 */
#include "shell/match/free_throw_meter.h"

#include <cmath>
#include <limits>

#include "engine/math/angle.h"
#include "render/display/display.h"

namespace freethrow_local {

constexpr uint32_t kMeterElement = 0x23966287;
constexpr uint32_t kResultElement = 0xdc62badb;
constexpr uint32_t kShotValueElement = 0x5ef37e23;
constexpr uint32_t kOffsetElement = 0x7f17f304;
constexpr int32_t kReleaseEvent = 19;
constexpr int32_t kButtonAction = 8;
constexpr int32_t kSubject = 83;
// Angles here run 65536 units to the full circle: 150 / 360 * 65536 is 27306.7, rounded up to
// 27307.
constexpr int16_t kAimLimit = 27307;  // 150 degrees

int32_t Zero() { return 0; }

FREETHROW_SERVICES MakeEmptyWorld() {
  FREETHROW_SERVICES s{};
  s.rule_bit = [](int32_t, int32_t) -> int32_t { return 0; };
  s.is_game_type_started = &Zero;
  s.play_type = &Zero;
  s.play_variant = &Zero;
  s.play_type_option = &Zero;
  s.is_play_type3_other = &Zero;
  s.league_mode = &Zero;
  // With 0.5 the window setter returns the base width unchanged, before its cap.
  s.meter_timing = [] { return 0.5f; };
  s.match_setting_d = &Zero;
  s.local_option_d = &Zero;
  s.local_option_f = &Zero;
  s.is_drill_running = &Zero;
  s.report_drill_grade = [](int32_t, int32_t) {};
  s.set_tutorial_shot_result = [](int32_t) {};
  s.shooter = []() -> void* { return nullptr; };
  s.pressure_value = [](void*) { return 0.0f; };
  s.is_home_actor = [](void*) -> int32_t { return 0; };
  s.actor_has_user = [](void*) -> int32_t { return 0; };
  s.team_controllers = [](void*, int32_t*, int32_t) -> int32_t { return 0; };
  s.free_throw_counter = &Zero;
  s.game_period = &Zero;
  s.offence_score_margin = &Zero;
  s.offence_side = &Zero;
  s.offence_user_flag = &Zero;
  s.request_vibration = [](void*, uint16_t, uint16_t, float) {};
  s.animation_length = [](const void*) { return 0.0f; };
  s.find_event_time = [](const void*, int32_t) { return -std::numeric_limits<float>::infinity(); };
  s.animation_state = [](void*) -> void* { return nullptr; };
  s.motion_time = [](void*) { return 0.0f; };
  s.is_match_held = &Zero;
  s.is_demonstration = &Zero;
  s.raise_game_event = [](int32_t, void*) {};
  s.request_camera_pulse = [](float, float) {};
  s.input_axis = [](int32_t, int32_t) { return 0.0f; };
  s.input_pressed = [](int32_t) -> uint32_t { return 0; };
  s.is_user_action_down = [](int32_t, int32_t) -> int32_t { return 0; };
  s.input_delay_frames = [](int32_t) -> int32_t { return 0; };
  s.frame_step = [] { return 0.0f; };
  s.is_controller_slot_free = [](int32_t) -> int32_t { return 0; };
  s.first_user_slot = []() -> int32_t { return -1; };
  s.next_user_slot = [](int32_t) -> int32_t { return -1; };
  s.slot_record = [](int32_t) -> const void* { return nullptr; };
  s.set_slot_flag = [](int32_t, int32_t) {};
  s.presentation_block = &Zero;
  s.has_side_subject = [](int32_t) -> int32_t { return 0; };
  s.subject_controller = [](int32_t) -> int32_t { return -1; };
  s.overlay_hide = [](uint32_t, int32_t) {};
  s.overlay_show = [](uint32_t, int32_t) -> void* { return nullptr; };
  s.overlay_element_flag = [](uint32_t) -> int32_t { return 0; };
  s.overlay_set_value = [](void*, uint32_t, uint32_t) {};
  s.overlay_set_kind5 = [](void*, uint32_t) {};
  s.overlay_set_float = [](void*, uint32_t, int32_t, float, int32_t) {};
  s.overlay_set_mode = [](void*, int32_t) {};
  s.overlay_set_display_words = [](void*, int32_t, int32_t) {};
  s.overlay_set_offsets = [](void*, float, float, float, float) {};
  s.overlay_set_visible = [](void*, int32_t) {};
  s.copy_current_view = []() -> void* { return nullptr; };
  s.gui_view = []() -> void* { return nullptr; };
  s.set_view = [](void*) {};
  return s;
}

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds a filled table.
FREETHROW_SERVICES& S() {
  static FREETHROW_SERVICES services = MakeEmptyWorld();
  return services;
}

MAIN_FREETHROW_METER g_meter = {};

// Rounds to the nearest hundredth, so 0.347 becomes 0.35 and tiny stick jitter near the centre
// reads as 0.
float Hundredths(float value) { return std::round(value * 100.0f) * 0.01f; }

// The subject's actor has a controller of this machine.
int SubjectControllerLocal() {
  // The sign test comes first, so a negative "none" is never passed on as a controller index.
  int32_t controller = S().subject_controller(kSubject);
  return controller >= 0 && S().is_controller_slot_free(controller);
}

// Hides and shows the meter element; the instance, or null.
void* ShowElement() {
  S().overlay_hide(kMeterElement, 1);
  return S().overlay_show(kMeterElement, 1);
}

// Shared last step of both show functions, which test the instance for null before coming here.
// The offsets are applied only when the offset element's flag is set; visibility is applied last,
// so an element may be set up in full and still stay hidden.
void FinishElement(void* instance, int32_t visible) {
  S().overlay_set_display_words(instance, 2, 1);
  if (S().overlay_element_flag(kOffsetElement)) S().overlay_set_offsets(instance, 0.0f, -0.13f, 0.0f, 0.0f);
  S().overlay_set_visible(instance, visible);
}

// The flags are bits: 1 early, 2 late, 4 poor aim.
struct DRILL_GRADE {
  int32_t grade, flags;
};

// Grade 1 needs error 0 and good aim; one near miss gives 4, and two, or a wide timing miss, give
// 5. An error of -0.1 with poor aim gives {5, 5}, early plus aim. Wide misses report only the
// timing bit, whatever the aim. The bands are not symmetric at their edges: exactly -0.25 is still
// a near miss, exactly 0.25 is already a wide one.
DRILL_GRADE DrillGrade(float error, bool aim_good, bool automatic) {
  if (automatic) return {5, 0};
  if (error == 0.0f) return aim_good ? DRILL_GRADE{1, 0} : DRILL_GRADE{4, 4};
  if (error < -0.25f) return {5, 1};
  if (error < 0.0f) return aim_good ? DRILL_GRADE{4, 1} : DRILL_GRADE{5, 5};
  if (error < 0.25f) return aim_good ? DRILL_GRADE{4, 2} : DRILL_GRADE{5, 6};
  return {5, 2};
}

}  // namespace freethrow_local

FREETHROW_SERVICES Main_FreeThrowEmptyWorld() { return freethrow_local::MakeEmptyWorld(); }

// Replaces the whole table in place, so a reference taken earlier from Main_GetFreeThrowServices
// sees the new functions.
void Main_SetFreeThrowServices(const FREETHROW_SERVICES* services) {
  freethrow_local::S() = services ? *services : freethrow_local::MakeEmptyWorld();
}
const FREETHROW_SERVICES& Main_GetFreeThrowServices() { return freethrow_local::S(); }

MAIN_FREETHROW_METER* Main_GetFreeThrowMeter() { return &freethrow_local::g_meter; }

// Clearing the record leaves controller at 0, which is a valid slot; only a negative slot means
// none. The release time must then be set to -1, since the cleared value 0 would read as released.
int Main_ResetFreeThrowMeter() {
  MAIN_FREETHROW_METER& m = freethrow_local::g_meter;
  m = {};
  m.animation_length = 0.0f;
  m.window_width = 0.2f;
  m.release_time = -1.0f;
  m.second_beat_offset = 0.35f;
  m.beat_period = 1.5f;
  m.beat_countdown = 1.5f;
  m.second_beat_countdown = 1.85f;
  m.pulse_length = 0.13f;
  m.state = FREETHROW_OFF;
  m.vibration[0] = 0xffff;
  m.vibration[1] = 0xbfff;
  return 1;
}

// A negative slot makes the update return before it reads input or advances the heartbeat, so a
// running meter stays running until a slot is set.
void Main_SetFreeThrowController(int32_t slot) { freethrow_local::g_meter.controller = slot; }

bool Main_HasNoFreeThrowController() { return freethrow_local::g_meter.controller < 0; }

// Prepares a new attempt and picks the heartbeat's pace and strength from the pressure on the
// shooter. Without the rule bit or a shooter it uses fixed values: the slowest tempo of the scale
// below with its weakest, shortest pulse.
void Main_ArmFreeThrowMeter() {
  MAIN_FREETHROW_METER& m = freethrow_local::g_meter;
  void* shooter = freethrow_local::S().shooter();
  if (freethrow_local::S().rule_bit(2, 4) && shooter) {
    float v = freethrow_local::S().pressure_value(shooter);
    if (v < 0.65f) v = 0.65f;
    // Maps 0.65..1 to 0..1, as the factor is 1 / 0.35. A pressure value of 1 for a home shooter
    // with a counter below 2 gives 1 - 0.2 - 0.2 = 0.6, hence a pulse of 0.126, a second-beat
    // offset of 0.27 and a period of 1.28.
    float f = (v - 0.65f) * 2.857142686843872f;
    if (freethrow_local::S().is_home_actor(shooter)) f -= 0.2f;
    if (freethrow_local::S().free_throw_counter() < 2) f -= 0.2f;
    int32_t margin = freethrow_local::S().offence_score_margin();
    // The scale counts only from period 4 on and with a margin of at most 10 either way; elsewhere
    // it is 0, as is a result the deductions pushed below 0.
    if (freethrow_local::S().game_period() < 4 || margin > 10 || margin < -10)
      f = 0.0f;
    else if (f < 0.0f)
      f = 0.0f;
    m.pulse_length = 0.09f + 0.06f * f;
    // A scale of 1 gives 49151 + 16384 = 65535, the top of the 16-bit range.
    m.vibration[1] = static_cast<uint16_t>(static_cast<int32_t>(49151.0f + 16384.0f * f));
    m.second_beat_offset = 0.15f + 0.2f * f;
    m.beat_period = 0.95f + 0.55f * f;
  } else {
    m.pulse_length = 0.09f;
    m.vibration[1] = 0xbfff;
    m.second_beat_offset = 0.35f;
    m.beat_period = 1.5f;
  }
  m.pressure_time = 60.0f;
  m.beat_countdown = m.beat_period;
  // The second beat comes first after arming, since its offset is shorter than the period: with
  // 0.35 and 1.5 the beats fall at about 0.35, 1.5, 1.85 and 3.0.
  m.second_beat_countdown = m.second_beat_offset;
  m.perfect = 0;
  m.state = FREETHROW_ARMED;
  m.release_time = -1.0f;
  m.automatic_subject = nullptr;
}

// Clears the last attempt's outcome but keeps the heartbeat settings, the countdowns and whatever
// pressure time is left from the last arming.
void Main_RearmFreeThrowMeter() {
  freethrow_local::g_meter.perfect = 0;
  freethrow_local::g_meter.state = FREETHROW_ARMED;
  freethrow_local::g_meter.release_time = -1.0f;
  freethrow_local::g_meter.automatic_subject = nullptr;
}

// Only the state changes. The release time and aim stay readable, while Main_GetFreeThrowResult
// falls back to 1 because the state is no longer done.
void Main_StopFreeThrowMeter() { freethrow_local::g_meter.state = FREETHROW_OFF; }

void Main_SetFreeThrowAnimation(const void* animation) {
  freethrow_local::g_meter.animation_length = freethrow_local::S().animation_length(animation);
  // An animation without the event gives minus infinity, so with a shooter motion the update's
  // forced check holds at once and the attempt ends as a late one.
  freethrow_local::g_meter.release_event_time =
      freethrow_local::S().find_event_time(animation, freethrow_local::kReleaseEvent);
  void* shooter = freethrow_local::S().shooter();
  // Without a shooter the motion is null; the clock then reads 0 and the meter refuses to finish.
  freethrow_local::g_meter.shooter_motion = shooter ? freethrow_local::S().animation_state(shooter) : nullptr;
}

void Main_SetFreeThrowWindowWidth(float base_width) {
  float u = 1.0f - freethrow_local::S().meter_timing();
  float width = u <= 0.5f ? 2.0f * base_width * u : base_width + (u - 0.5f) * 2.0f * 0.09f;
  float room = freethrow_local::g_meter.animation_length - freethrow_local::g_meter.release_event_time;
  // The width may not exceed the time between the release event and the end of the animation,
  // which is why the animation must be set first.
  if (width > room) width = room;
  // The negated test also turns a NaN into 0, which a plain "less than 0" would let through.
  if (!(width >= 0.0f)) width = 0.0f;
  freethrow_local::g_meter.window_width = width;
}

void Main_StartFreeThrowMeter(int32_t button_mode) {
  freethrow_local::g_meter.button_mode = button_mode;
  freethrow_local::g_meter.perfect = 0;
  freethrow_local::g_meter.state = FREETHROW_RUNNING;
  freethrow_local::S().overlay_hide(freethrow_local::kMeterElement, 1);
}

// Arming and rearming clear this, so it has to be set after them. It forces the automatic grades
// and result but does not affect the perfect flag.
void Main_SetFreeThrowAutoSubject(void* subject) { freethrow_local::g_meter.automatic_subject = subject; }

// Under the rule bit the controller's input delay is taken off, so a release is judged by an
// earlier moment: 3 frames with a step of 1/60 move it back by 0.05.
float Main_GetFreeThrowClock() {
  if (!freethrow_local::g_meter.shooter_motion) return 0.0f;
  float clock = freethrow_local::S().motion_time(freethrow_local::g_meter.shooter_motion);
  if (freethrow_local::S().rule_bit(2, 7))
    clock -= static_cast<float>(freethrow_local::S().input_delay_frames(freethrow_local::g_meter.controller)) *
             freethrow_local::S().frame_step();
  return clock;
}

float Main_GetFreeThrowTimingError(float offset) {
  float t = Main_GetFreeThrowClock() + offset;
  float start = freethrow_local::g_meter.release_event_time - freethrow_local::g_meter.window_width;
  float end = freethrow_local::g_meter.release_event_time + freethrow_local::g_meter.window_width / 2.0f;
  if (t < start) return t - start;
  if (t > end) return t - end;
  return 0.0f;
}

// Kind 3 must use the same two formulas as Main_GetFreeThrowTimingError, or the window reported
// here would differ from the one graded.
void Main_GetFreeThrowWindow(int32_t kind, float* out_start, float* out_end) {
  if (kind == 3) {
    *out_start = freethrow_local::g_meter.release_event_time - freethrow_local::g_meter.window_width;
    *out_end = freethrow_local::g_meter.release_event_time + freethrow_local::g_meter.window_width / 2.0f;
  } else {
    *out_start = 0.0f;
    *out_end = 1.0f;
  }
}

int16_t Main_FreeThrowAimAngle(float x, float y) {
  // (x / y, 1) has no heading when y is 0: straight to x's side.
  if (y == 0.0f) return x == 0.0f ? 0 : (x > 0.0f ? 0x4000 : -0x4000);
  return static_cast<int16_t>(static_cast<int32_t>(Util_Atan2Angle16(x / y, 1.0f)));
}

// Returns 0 and changes nothing unless the meter is running with a shooter motion, so an attempt
// is graded once: the first finish moves the state to done.
int Main_FinishFreeThrowMeter(int32_t forced) {
  MAIN_FREETHROW_METER& m = freethrow_local::g_meter;
  if (!m.shooter_motion || m.state != FREETHROW_RUNNING) return 0;
  // A forced finish takes 0.26, just past the 0.25 limit, so it grades as a wide late miss.
  m.timing_error = forced ? 0.26f : Main_GetFreeThrowTimingError(0.0f);
  m.state = FREETHROW_DONE;
  // The release time and the aim angle must be stored before the aim test, which fails while the
  // release time is still -1.
  m.release_time = Main_GetFreeThrowClock();
  m.aim_angle = m.button_mode ? 0 : Main_FreeThrowAimAngle(m.stick_x, m.stick_y);
  bool aim_good = Main_IsFreeThrowAimGood();
  m.perfect = m.timing_error == 0.0f && aim_good ? 1 : 0;
  bool automatic = m.automatic_subject != nullptr;
  if (freethrow_local::S().is_drill_running()) {
    freethrow_local::DRILL_GRADE g = freethrow_local::DrillGrade(m.timing_error, aim_good, automatic);
    freethrow_local::S().report_drill_grade(g.grade, g.flags);
  }
  if (freethrow_local::S().play_type() == 3 && freethrow_local::S().play_type_option() == 3) {
    float e = m.timing_error;
    // Unlike Main_GradeFreeThrowTiming, this scale has no near-late grade: any late release is 5,
    // the same as an automatic one.
    int32_t grade = automatic ? 5 : e == 0.0f ? 3 : e < -0.25f ? 1 : e < 0.0f ? 2 : 5;
    freethrow_local::S().set_tutorial_shot_result(grade);
  }
  return 1;
}

// Handles the hint first, so that works without a controller, then looks for a release, and last
// advances the heartbeat.
void Main_UpdateFreeThrowMeter(float dt) {
  MAIN_FREETHROW_METER& m = freethrow_local::g_meter;
  if (m.hint_pending) {
    if (!freethrow_local::S().is_play_type3_other() && freethrow_local::S().offence_user_flag()) {
      for (int32_t slot = freethrow_local::S().first_user_slot(); slot >= 0;
           slot = freethrow_local::S().next_user_slot(slot)) {
        // Takes the first slot without a record. Setting the overlay mark back to 0 lets the meter
        // be shown again.
        if (freethrow_local::S().slot_record(slot)) continue;
        freethrow_local::S().set_slot_flag(slot, 1);
        m.overlay_mark = 0;
        break;
      }
    }
    // Both flags are cleared even if no slot matched, so the hint is tried once per enabling.
    m.hint_pending = 0;
    m.hint_armed = 0;
  }
  if (m.controller < 0) return;
  float x = freethrow_local::Hundredths(freethrow_local::S().input_axis(m.controller, 2));
  float y = freethrow_local::Hundredths(freethrow_local::S().input_axis(m.controller, 3));
  float distance = std::sqrt(x * x + y * y);
  if (m.state == FREETHROW_RUNNING) {
    // This test comes before the input tests, so a release first seen later than 0.15 past the
    // event counts as forced.
    if (m.shooter_motion && Main_GetFreeThrowClock() > m.release_event_time + 0.15f) {
      Main_FinishFreeThrowMeter(1);
    } else if (m.button_mode) {
      if (freethrow_local::S().is_user_action_down(m.controller, freethrow_local::kButtonAction))
        Main_FinishFreeThrowMeter(0);
    } else if (distance < 0.6f) {
      Main_FinishFreeThrowMeter(0);
    }
  }
  // Stored only after the finish check: on the frame of a release the stick has already dropped
  // towards the centre, so the aim is taken from the position held on the previous update.
  m.stick_x = x;
  m.stick_y = y;
  m.pressure_time -= dt;
  m.beat_countdown -= dt;
  m.second_beat_countdown -= dt;
  bool beat = false;
  if (m.beat_countdown <= 0.0f) {
    m.beat_countdown = m.beat_period;
    // The first beat restarts both countdowns, which keeps the second beat at its offset from the
    // first.
    m.second_beat_countdown = m.second_beat_offset;
    beat = true;
  } else if (m.second_beat_countdown <= 0.0f) {
    // Waits longer than the first beat's remaining time, so the first beat normally comes due and
    // resets this before it can fire again.
    m.second_beat_countdown = m.second_beat_offset + m.beat_period;
    beat = true;
  }
  // The countdowns keep running while the meter is off or the pressure time is spent; only the
  // vibration is withheld.
  if (!beat || m.state == FREETHROW_OFF || m.pressure_time <= 0.0f) return;
  if (void* shooter = freethrow_local::S().shooter())
    freethrow_local::S().request_vibration(shooter, m.vibration[0], m.vibration[1], m.pulse_length);
}

// Until the meter is done this returns 1, which the timing grader would rate 5.
float Main_GetFreeThrowResult() {
  return freethrow_local::g_meter.state == FREETHROW_DONE ? freethrow_local::g_meter.timing_error : 1.0f;
}

int32_t Main_IsFreeThrowPerfect() { return freethrow_local::g_meter.perfect; }

// The exact comparison works because -1 is stored as a marker and not computed. A reset, arming or
// rearming has to have run first, as the zeroed record would read as released.
bool Main_IsFreeThrowReleased() { return freethrow_local::g_meter.release_time != -1.0f; }

bool Main_IsFreeThrowMeterRunning() { return freethrow_local::g_meter.state == FREETHROW_RUNNING; }

// Both limits are exclusive, and an attempt that has not been released never has good aim.
bool Main_IsFreeThrowAimGood() {
  return Main_IsFreeThrowReleased() && freethrow_local::g_meter.aim_angle > -freethrow_local::kAimLimit &&
         freethrow_local::g_meter.aim_angle < freethrow_local::kAimLimit;
}

// Runs from 1, far too early, through 3, inside the window, to 5, far too late. As in the drill
// grade, -0.25 is still near (2) while 0.25 is already far (5).
int32_t Main_GradeFreeThrowTiming(float error) {
  if (error == 0.0f) return 3;
  if (error < -0.25f) return 1;
  if (error < 0.0f) return 2;
  if (error < 0.25f) return 4;
  return 5;
}

// The match setting can veto everything. After it, one matching condition is enough; play types
// that fail their own option or variant test still get the league, local option and rule checks at
// the end.
bool Main_IsFreeThrowMeterAllowed() {
  if (!freethrow_local::S().match_setting_d()) return false;
  int32_t type = freethrow_local::S().play_type();
  if (type == 3) {
    int32_t option = freethrow_local::S().play_type_option();
    if (option == 1 || option == 3) return true;
  }
  if (type == 0 || type == 1 || type == 2 || type == 7 || type == 8) return true;
  if (type == 4 && freethrow_local::S().play_variant() == 0) return true;
  int32_t league = freethrow_local::S().league_mode();
  return league == 1 || league == 3 || freethrow_local::S().local_option_d() ||
         (freethrow_local::S().is_game_type_started() && freethrow_local::S().rule_bit(5, 3));
}

int32_t Main_ShowFreeThrowMeter(void* shooter) {
  MAIN_FREETHROW_METER& m = freethrow_local::g_meter;
  // A mark other than 0 means the meter was already shown or is done, so repeated calls do nothing
  // until something sets it back to 0.
  if (freethrow_local::S().is_demonstration() || !shooter || m.overlay_mark != 0) return 0;
  int32_t block = freethrow_local::S().presentation_block();
  int32_t offence = freethrow_local::S().offence_side();
  int32_t defence = 1 - offence;
  // Visibility is worked out apart from showing: the element is still set up when it is 0. With a
  // presentation block, an offence on side 1 hides it.
  int32_t visible = Main_IsFreeThrowMeterAllowed() && !(block && defence == 0);
  if (block && freethrow_local::S().has_side_subject(offence))
    visible = visible && freethrow_local::SubjectControllerLocal();
  if (void* instance = freethrow_local::ShowElement()) {
    int32_t subject_side = freethrow_local::S().has_side_subject(1) ? 1 : 0;
    int32_t type = freethrow_local::S().play_type();
    // Here the block must be exactly 1, whereas the visibility tests accept any nonzero value.
    bool marked = type != 4 && type != 5 && block == 1 && defence == subject_side;
    freethrow_local::S().overlay_set_value(instance, freethrow_local::kResultElement, marked ? 0xf5b0eade : 0x317b1981);
    freethrow_local::FinishElement(instance, visible);
  }
  m.overlay_mark = 1;
  // Hands an armed hint to the next update, which consumes it. The mark is set even when no
  // overlay instance was returned.
  m.hint_pending = m.hint_armed;
  return m.hint_armed;
}

// Picks one result by priority: an automatic subject outranks a missing release, which outranks
// poor aim, and timing is compared last. It neither tests nor changes the overlay mark.
void Main_ShowFreeThrowResult(float shot_value) {
  MAIN_FREETHROW_METER& m = freethrow_local::g_meter;
  int32_t visible = Main_IsFreeThrowMeterAllowed() && !freethrow_local::S().local_option_f();
  if (freethrow_local::S().presentation_block()) visible = visible && freethrow_local::SubjectControllerLocal();
  uint32_t result;
  if (m.automatic_subject)
    result = 0x46630649;
  else if (!Main_IsFreeThrowReleased())
    result = 0x7e989b0f;
  else if (!Main_IsFreeThrowAimGood())
    result = 0x25f0e98b;
  else if (m.timing_error == 0.0f)
    result = 0xac286521;
  else if (m.timing_error < -0.25f)
    result = 0x1ef41ae4;
  else if (m.timing_error < 0.0f)
    result = 0x65bf61bc;
  else
    result = 0x7e989b0f;
  void* instance = freethrow_local::ShowElement();
  if (!instance) return;
  freethrow_local::S().overlay_set_mode(instance, 3);
  freethrow_local::S().overlay_set_kind5(instance, freethrow_local::kShotValueElement);
  // The value is shown times 100, so 0.75 appears as 75.
  freethrow_local::S().overlay_set_float(instance, freethrow_local::kShotValueElement, 1, shot_value * 100.0f, 174);
  freethrow_local::S().overlay_set_value(instance, freethrow_local::kResultElement, result);
  freethrow_local::FinishElement(instance, visible);
}

void Main_MarkFreeThrowMeterDone() { freethrow_local::g_meter.overlay_mark = 2; }

// Returns the setting's own value, not just 1, when the hint is armed. Either way a pending hint
// from before is dropped.
int32_t Main_EnableFreeThrowHint() {
  int32_t setting = freethrow_local::S().match_setting_d();
  if (freethrow_local::S().rule_bit(5, 1) && setting) {
    freethrow_local::g_meter.hint_armed = 1;
    freethrow_local::g_meter.hint_pending = 0;
    return setting;
  }
  freethrow_local::g_meter.hint_armed = 0;
  freethrow_local::g_meter.hint_pending = 0;
  return 0;
}

// A null subject ends the event: it also turns the meter off and clears the overlay mark, so the
// next attempt can show the meter again.
void Main_SetMatchEventSubject(void* subject) {
  if (subject) {
    // Raised before the subject is stored, so a read during this call still gets the previous
    // subject.
    freethrow_local::S().raise_game_event(219, subject);
    freethrow_local::g_meter.event_subject = subject;
    return;
  }
  freethrow_local::g_meter.event_subject = nullptr;
  freethrow_local::g_meter.overlay_mark = 0;
  freethrow_local::g_meter.state = FREETHROW_OFF;
}

void* Main_GetMatchEventSubject() { return freethrow_local::g_meter.event_subject; }

// Acts only for a user-controlled actor that is not a home actor. Each controller with button bit
// 8 or 9 pressed requests its own pulse, so two controllers in one call make two requests.
void Main_PollFreeThrowTeamInput(void* actor) {
  if (!actor || !freethrow_local::S().actor_has_user(actor) || freethrow_local::S().is_home_actor(actor)) return;
  int32_t controllers[FREETHROW_MAX_TEAM_CONTROLLERS];
  int32_t n = freethrow_local::S().team_controllers(actor, controllers, FREETHROW_MAX_TEAM_CONTROLLERS);
  // Guards the array should the service report more controllers than the capacity it was given;
  // negative entries are skipped below.
  if (n > FREETHROW_MAX_TEAM_CONTROLLERS) n = FREETHROW_MAX_TEAM_CONTROLLERS;
  for (int32_t i = 0; i < n; ++i)
    if (controllers[i] >= 0 && (freethrow_local::S().input_pressed(controllers[i]) & ((1u << 8) | (1u << 9))))
      freethrow_local::S().request_camera_pulse(0.75f, 0.1f);
}

void Main_SetFreeThrowMeterView() {
  if (freethrow_local::S().is_match_held()) return;
  // The copy has to be taken before the view is switched, so that the last call can set it again.
  void* copy = freethrow_local::S().copy_current_view();
  freethrow_local::S().set_view(freethrow_local::S().gui_view());
  freethrow_local::S().set_view(copy);
}
