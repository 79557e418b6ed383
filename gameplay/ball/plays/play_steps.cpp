/*
 * Decodes the packed words of a set play into step objects, writes a decoded step into the running
 * play state, and walks a whole play to check that it is well formed. A step's kind picks its
 * object, Decode fills it and returns the words used, and Apply then changes the slots and the
 * option fields. Decoded paths point into the play words, which must therefore outlive them. The
 * step objects are shared statics, so decoding another step of the same kind, or running the
 * check, overwrites what they held.
 */
#include "gameplay/ball/plays/play_steps.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"

namespace play_steps_local {

// The left shift drops the bits above the field and the right shift copies its top bit down, so 11
// bits give -1024 to 1023.
int32_t Signed(uint32_t word, int32_t shift, int32_t bits) {
  return static_cast<int32_t>(word << (32 - shift - bits)) >> (32 - bits);
}
uint32_t Bits(uint32_t word, int32_t shift, int32_t bits) { return (word >> shift) & ((1u << bits) - 1u); }

// Bits 15-21 count sixteenths: 24 gives 1.5, and the largest value, 127, gives 7.9375.
float StartTime(uint32_t head) { return static_cast<float>(Bits(head, 15, 7)) * 0.0625f; }

// The end point of a path: its last point; false without points.
bool EndPoint(float out[4], const PLAY_PATH& p) {
  // out stays as it was, so a slot given an empty path keeps its old target.
  if (!p.points || p.count <= 0) return false;
  Ball_DecodePlayPoint(out, p.points[p.count - 1], p.x_scale, p.z_scale);
  return true;
}

// Must be built before the slot's target is overwritten, since the origin comes from the old one.
// The progress fields start at zero. With a scale of 1 or -1 the product returns the unscaled
// value: a target of -300 at scale -1 has origin 300.
PLAY_PATH_REQUEST Request(const PLAY_PATH& p, const float old_target[4]) {
  PLAY_PATH_REQUEST r{};
  r.points = p.points && p.count > 0 ? Window_ToOffset(p.points) : 0u;
  r.count = p.count;
  r.origin_x = static_cast<int32_t>(p.x_scale * old_target[0]);
  r.origin_z = static_cast<int32_t>(old_target[2] * p.z_scale);
  r.x_scale = p.x_scale;
  r.z_scale = p.z_scale;
  r.style = p.style;
  return r;
}

// Role r for the slot; false when the slot had one already.
bool TakeRole(PLAY_SLOT* s, int32_t role) {
  // The new role is written even over an old one. The result only reports the clash, which the
  // steps' Apply passes on as 0.
  const bool was_idle = s->role_state == PLAY_ROLE_IDLE;
  s->role_state = role;
  s->step_value = 0.0f;
  return was_idle;
}

}  // namespace play_steps_local

namespace PSL = play_steps_local;

void Ball_DecodePlayPoint(float out[4], uint32_t word, float x_scale, float z_scale) {
  out[0] = static_cast<float>(PSL::Signed(word, 8, 12)) * x_scale;
  out[1] = 0.0f;
  out[2] = static_cast<float>(PSL::Signed(word, 20, 12)) * z_scale;
  out[3] = 1.0f;
}

void Ball_AssignPlayPath(PLAY_SLOT* slot, const PLAY_PATH& path) {
  // Comes before the target is replaced below, so the origin is where the slot stood before this
  // path.
  slot->path[0] = PSL::Request(path, slot->target);
  slot->path_active = 1;
  slot->scratch[0] = slot->scratch[1] = 0;
  slot->lead_target_valid = 0;
  slot->no_wait = 0;
  PSL::EndPoint(slot->target, path);
  slot->path_mode = 1;
}

void Ball_AssignTwoPaths(PLAY_SLOT* slot, const PLAY_PATH& first, const PLAY_PATH& second) {
  // The first assignment moves the target, so the old one is kept to give both paths the same
  // origin.
  float old[4];
  std::memcpy(old, slot->target, sizeof old);
  Ball_AssignPlayPath(slot, first);
  slot->path[1] = PSL::Request(second, old);
  PSL::EndPoint(slot->second_target, second);
  // Has to follow the first assignment, which sets the mode to 1.
  slot->path_mode = 2;
}

// ------------------------------------------------------------ base

uint32_t PLAY_STEP::Word(const uint32_t* words, int32_t i) {
  // The upper limit exists only while DecodeChecked runs; a direct Decode has no end and reads
  // whatever the words' own counts ask for. A refused read gives 0 so that decoding can carry on
  // to its end.
  if (i < 0 || (end_ && words + i >= end_)) {
    Fault();
    return 0;
  }
  return words[i];
}

int32_t PLAY_STEP::Slot(uint32_t word, int32_t shift, bool allow_keep) {
  const int32_t s = static_cast<int32_t>(PSL::Bits(word, shift, 3));
  // Three bits can hold 0 to 7, but a slot index must stay below PLAY_SLOTS. The bad value becomes
  // 0 so that it can still index the slots.
  if (s >= PLAY_SLOTS && !(allow_keep && s == PLAY_KEEP_TARGET)) {
    Fault();
    return 0;
  }
  return s;
}

int32_t PLAY_STEP::ReadPath(PLAY_PATH* path, const uint32_t* words, int32_t i, float x_scale, float z_scale) {
  const uint32_t header = Word(words, i);
  // The header's low 11 bits count the points that follow, so a path takes n + 1 words and an
  // empty one just its header.
  int32_t n = PSL::Signed(header, 0, 11);
  if (n < 0) {
    Fault();
    n = 0;
  }
  // The last point must lie inside the limit too.
  if (n > 0) Word(words, i + n);
  *path = PLAY_PATH{Faulted() ? nullptr : words + i + 1, Faulted() ? 0 : n, x_scale, z_scale,
                    static_cast<int32_t>(PSL::Bits(header, 29, 3)), PSL::Signed(header, 23, 6)};
  // The full length is returned even after a fault, when the path itself is left without points.
  return n + 1;
}

int32_t PLAY_STEP::Decode(const uint32_t* words, float, float) {
  start_time = PSL::StartTime(Word(words, 0));
  return 1;
}
int32_t PLAY_STEP::Apply(PLAY_STATE*) { return 1; }
int32_t PLAY_STEP::Branches(int32_t[6]) const { return 0; }

int32_t PLAY_STEP::DecodeChecked(const uint32_t* words, uint32_t available, float x_scale, float z_scale) {
  // The limit and the fault flag are set for this one call and cleared again, because the object
  // is shared with later direct decodes.
  end_ = words + available;
  fault_ = 0;
  const int32_t used = Decode(words, x_scale, z_scale);
  const int32_t faulted = fault_;
  end_ = nullptr;
  fault_ = 0;
  // Besides a fault, a step that uses no words or more than are left is refused, so a caller that
  // advances by the result always moves and never passes the end.
  return faulted || used < 1 || static_cast<uint32_t>(used) > available ? -1 : used;
}

int32_t PLAY_STEP_END::Execute(SetPlayState*) { return 3; }

// ------------------------------------------------------------ move

int32_t PLAY_STEP_MOVE::Decode(const uint32_t* words, float x_scale, float z_scale) {
  const uint32_t head = Word(words, 0);
  start_time = PSL::StartTime(head);
  slot = Slot(head, 6);
  return 1 + ReadPath(&path, words, 1, x_scale, z_scale);
}

int32_t PLAY_STEP_MOVE::Apply(PLAY_STATE* state) {
  PLAY_SLOT* s = &state->slots[slot];
  Ball_AssignPlayPath(s, path);
  return PSL::TakeRole(s, PLAY_ROLE_ACTING) ? 1 : 0;
}

// ------------------------------------------------------------ pass

int32_t PLAY_STEP_PASS::Decode(const uint32_t* words, float, float) {
  const uint32_t head = Word(words, 0);
  start_time = PSL::StartTime(head);
  passer = Slot(head, 6);
  receiver = Slot(head, 9);
  pass_kind = PSL::Signed(head, 22, 3);
  lead = static_cast<int32_t>(PSL::Bits(head, 25, 7));
  return 1;
}

int32_t PLAY_STEP_PASS::Apply(PLAY_STATE* state) {
  state->ball_slot = receiver;
  // Both roles are taken in separate statements; joined by && in one expression, a busy passer
  // would keep the receiver from getting his role.
  const bool a = PSL::TakeRole(&state->slots[passer], PLAY_ROLE_PASSER);
  const bool b = PSL::TakeRole(&state->slots[receiver], PLAY_ROLE_RECEIVER);
  return a && b ? 1 : 0;
}

// ------------------------------------------------------------ shoot, iso, spot-up, post-up

int32_t PLAY_STEP_SLOT_VALUE::Decode(const uint32_t* words, float, float) {
  const uint32_t head = Word(words, 0);
  start_time = PSL::StartTime(head);
  slot = Slot(head, 6);
  // Ten bits of hundredths, 0 to 10.23: a field of 150 gives 1.5.
  value = static_cast<float>(PSL::Bits(head, 22, 10)) * 0.01f;
  return 1;
}

int32_t PLAY_STEP_SPOT_UP::Apply(PLAY_STATE* state) {
  // Takes no role, so a busy slot is no clash here. A later step that gives the slot a role sets
  // the value back to 0.
  state->slots[slot].step_value = value;
  return 1;
}

int32_t PLAY_STEP_POST_UP::Decode(const uint32_t* words, float, float) {
  const uint32_t head = Word(words, 0);
  start_time = PSL::StartTime(head);
  slot = Slot(head, 6);
  return 1;
}

int32_t PLAY_STEP_POST_UP_OFF_BALL::Decode(const uint32_t* words, float x_scale, float z_scale) {
  const uint32_t head = Word(words, 0);
  start_time = PSL::StartTime(head);
  slot = Slot(head, 6);
  Ball_DecodePlayPoint(post_spot, Word(words, 1), x_scale, z_scale);
  return 2;
}

int32_t PLAY_STEP_POST_UP_OFF_BALL::Apply(PLAY_STATE* state) {
  PLAY_SLOT* s = &state->slots[slot];
  std::memcpy(s->target, post_spot, sizeof s->target);
  s->lead_target_valid = 0;
  // The player has a spot but no path to follow, so the runner must not wait for his part.
  s->no_wait = 1;
  s->path[0] = s->path[1] = PLAY_PATH_REQUEST{};
  s->path_mode = 0;
  return PSL::TakeRole(s, PLAY_ROLE_ACTING) ? 1 : 0;
}

// ------------------------------------------------------------ pass option

int32_t PLAY_STEP_PASS_OPTION::Decode(const uint32_t* words, float, float) {
  const uint32_t head = Word(words, 0);
  start_time = PSL::StartTime(head);
  passer = Slot(head, 6);
  const int32_t c = static_cast<int32_t>(PSL::Bits(head, 22, 10));
  // The stored count is cut to the array's size, while the returned length below keeps the count
  // from the word. The fault makes DecodeChecked refuse the step in that case.
  if (c > PLAY_MAX_OPTIONS) Fault();
  count = c < PLAY_MAX_OPTIONS ? c : PLAY_MAX_OPTIONS;
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t w = Word(words, 1 + i);
    // Here, unlike in the other steps, the three-bit field may also hold the keep target, which
    // stands for no slot.
    options[i] = {Slot(w, 29, true), PSL::Signed(w, 11, 12), PSL::Signed(w, 23, 6), PSL::Signed(w, 0, 11)};
  }
  return 1 + c;
}

int32_t PLAY_STEP_PASS_OPTION::Apply(PLAY_STATE* state) {
  state->option_phase = PLAY_OPTION_PASS;
  state->option_owner = passer;
  state->option_time = PLAY_NEVER;
  bool idle = PSL::TakeRole(&state->slots[passer], PLAY_ROLE_PASSER);
  for (int32_t i = 0; i < count; ++i) {
    const PLAY_PASS_OPTION& o = options[i];
    if (o.target == PLAY_KEEP_TARGET) {
      // The keep target can't index the branches, so keeping the ball is filed under the passer's
      // own slot.
      state->branch[passer] = o.branch;
      state->option_phase = PLAY_OPTION_KEEP;
      continue;
    }
    // TakeRole stands on the left of && so that it runs for every receiver, even after a clash.
    idle = PSL::TakeRole(&state->slots[o.target], PLAY_ROLE_RECEIVER) && idle;
    state->branch[o.target] = o.branch;
  }
  if (state->first_receiver && count > 0) state->ball_slot = options[0].target;
  return idle ? 1 : 0;
}

int32_t PLAY_STEP_PASS_OPTION::Branches(int32_t out[6]) const {
  for (int32_t i = 0; i < count; ++i) out[i] = options[i].branch;
  return count;
}

// ------------------------------------------------------------ pass or dribble

int32_t PLAY_STEP_PASSDRIBBLEOPTION::Decode(const uint32_t* words, float x_scale, float z_scale) {
  const uint32_t head = Word(words, 0);
  start_time = PSL::StartTime(head);
  passer = Slot(head, 6);
  receiver = Slot(head, 9);
  radius = static_cast<float>(PSL::Bits(head, 22, 10));
  const int32_t n = 1 + ReadPath(&path, words, 1, x_scale, z_scale);
  // The branch word follows the path, so its index depends on the number of points: with 3 points
  // the path fills words 1 to 4 and the branches are in word 5.
  const uint32_t w = Word(words, n);
  first_branch = PSL::Signed(w, 0, 11);
  second_branch = PSL::Signed(w, 11, 12);
  return n + 1;
}

int32_t PLAY_STEP_PASSDRIBBLEOPTION::Apply(PLAY_STATE* state) {
  PLAY_SLOT* p = &state->slots[passer];
  const bool a = PSL::TakeRole(p, PLAY_ROLE_PASSER);
  const bool b = PSL::TakeRole(&state->slots[receiver], PLAY_ROLE_RECEIVER);
  // The dribble goes into the second path, so the passer's target and first path stay as they
  // were.
  p->path[1] = PSL::Request(path, p->target);
  PSL::EndPoint(p->second_target, path);
  p->dribble_radius = radius;
  p->scratch[0] = p->scratch[1] = 0;
  p->path_mode = 2;
  // Entries 0 and 1 are the option's two outcomes here, not slots as in a pass option, so a reader
  // needs the option phase to know how to index them.
  state->branch[0] = first_branch;
  state->branch[1] = second_branch;
  state->option_phase = PLAY_OPTION_DRIBBLE;
  state->option_owner = passer;
  state->ball_slot = receiver;
  return a && b ? 1 : 0;
}

int32_t PLAY_STEP_PASSDRIBBLEOPTION::Branches(int32_t out[6]) const {
  out[0] = first_branch;
  out[1] = second_branch;
  return 2;
}

// ------------------------------------------------------------ screen

int32_t Ball_DecodeScreenPartner(PLAY_STEP_SCREEN* screen, int32_t index, const uint32_t* words, float x_scale,
                                 float z_scale) {
  PLAY_STEP_SCREEN* r = screen;
  PLAY_SCREEN_PARTNER& p = screen->partners[index];
  const uint32_t w = r->Word(words, 0);
  // Clears what an earlier decode left in the shared step, such as points that this partner's type
  // doesn't have.
  p = PLAY_SCREEN_PARTNER{};
  p.value = PSL::Signed(w, 0, 8);
  p.type = PSL::Signed(w, 17, 8);
  const double degrees = static_cast<double>(PSL::Bits(w, 8, 9));
  // Degrees become 65536ths of a turn: 90 gives 16384 and 30 gives 5461.
  int32_t angle = static_cast<int32_t>(std::lround(degrees * 65536.0 / 360.0));
  // Mirroring x negates the angle and mirroring z takes it from half a turn. 90 degrees becomes
  // -16384 with x mirrored, stays 16384 with z mirrored, and becomes 49152 with both; the result
  // is not wrapped.
  if (x_scale < 0.0f) angle = -angle;
  if (z_scale < 0.0f) angle = 0x8000 - angle;
  p.angle = angle;
  int32_t used = 1 + r->ReadPath(&p.path, words, 1, x_scale, z_scale);
  // The partner's path names the partner's slot.
  if (p.path.slot >= PLAY_SLOTS) {
    r->Fault();
    p.path.slot = 0;
  }
  // An unknown type doesn't tell how many points follow, so decoding stops before them.
  if (p.type < 0 || p.type >= PLAY_PARTNER_TYPES) {
    r->Fault();
    return used;
  }
  // Types 2 to 4 carry one point word and type 5, the choice, carries two; the rest end with their
  // path.
  const int32_t points = p.type >= 2 && p.type <= 4 ? 1 : p.type == 5 ? 2 : 0;
  if (points >= 1) Ball_DecodePlayPoint(p.first_point, r->Word(words, used), x_scale, z_scale);
  if (points >= 2) Ball_DecodePlayPoint(p.second_point, r->Word(words, used + 1), x_scale, z_scale);
  return used + points;
}

int32_t PLAY_STEP_SCREEN::Decode(const uint32_t* words, float x_scale, float z_scale) {
  const uint32_t head = Word(words, 0);
  start_time = PSL::StartTime(head);
  kind = Ball_PlayWordKind(head);
  screener = Slot(head, 6);
  style = PSL::Signed(head, 22, 4);
  const bool handoff = kind == PLAY_KIND_SCREEN_HANDOFF || kind == PLAY_KIND_SCREEN_LAST;
  screen_count = static_cast<int32_t>(PSL::Bits(head, 26, 3));
  // Bits 29-31 count hand-off partners in two of the kinds; the others leave the count at 0
  // whatever those bits hold.
  handoff_count = handoff ? static_cast<int32_t>(PSL::Bits(head, 29, 3)) : 0;
  if (screen_count + handoff_count > PLAY_MAX_PARTNERS) {
    Fault();
    screen_count = screen_count < PLAY_MAX_PARTNERS ? screen_count : PLAY_MAX_PARTNERS;
    handoff_count = PLAY_MAX_PARTNERS - screen_count < handoff_count ? PLAY_MAX_PARTNERS - screen_count : handoff_count;
  }
  int32_t i = 1 + ReadPath(&screener_path, words, 1, x_scale, z_scale);
  // Every partner has its own length, so after a fault the position of the next one is unknown and
  // the loop stops.
  for (int32_t k = 0; k < screen_count && !Faulted(); ++k)
    i += Ball_DecodeScreenPartner(this, k, words + i, x_scale, z_scale);
  // Reset because the four screen kinds share one object and a plain screen returns before these
  // are read.
  handoff_path = PLAY_PATH{};
  first_branch = second_branch = 0;
  if (!handoff) return i;
  i += ReadPath(&handoff_path, words, i, x_scale, z_scale);
  for (int32_t k = 0; k < handoff_count && !Faulted(); ++k)
    i += Ball_DecodeScreenPartner(this, screen_count + k, words + i, x_scale, z_scale);
  const uint32_t w = Word(words, i);
  first_branch = PSL::Signed(w, 0, 11);
  second_branch = PSL::Signed(w, 11, 12);
  return i + 1;
}

int32_t PLAY_STEP_SCREEN::Apply(PLAY_STATE* state) {
  PLAY_SLOT* s = &state->slots[screener];
  // Decided by the count and not the kind: a hand-off kind without hand-off partners opens no
  // option and stores no branches.
  if (handoff_count == 0) {
    Ball_AssignPlayPath(s, screener_path);
  } else {
    Ball_AssignTwoPaths(s, screener_path, handoff_path);
    state->branch[0] = first_branch;
    state->branch[1] = second_branch;
    state->option_phase = PLAY_OPTION_SCREEN;
    state->option_owner = screener;
  }
  bool idle = PSL::TakeRole(s, PLAY_ROLE_ACTING);
  for (int32_t i = 0; i < screen_count + handoff_count; ++i) {
    const PLAY_SCREEN_PARTNER& p = partners[i];
    PLAY_SLOT* q = &state->slots[p.path.slot];
    float before[4];
    // Saved before the path moves the target; it becomes the second target, unless a type's point
    // replaces it below.
    std::memcpy(before, q->target, sizeof before);
    Ball_AssignPlayPath(q, p.path);
    idle = PSL::TakeRole(q, i < screen_count ? PLAY_ROLE_SCREEN_PARTNER : PLAY_ROLE_HANDOFF_PARTNER) && idle;
    q->screener_slot = screener;
    q->screen_angle = p.angle;
    std::memcpy(q->second_target, before, sizeof before);
    // The partner's point overrides the path's end in a plain screen, but with a hand-off the
    // path's end stays the target and the point becomes the second one.
    if (p.type >= 2 && p.type <= 5)
      std::memcpy(handoff_count == 0 ? q->target : q->second_target, p.first_point, sizeof p.first_point);
    // Must come after the path is assigned, which clears the flag.
    if (p.type == 4) q->no_wait = 1;
  }
  return idle ? 1 : 0;
}

int32_t PLAY_STEP_SCREEN::Branches(int32_t out[6]) const {
  // Both are 0 for a plain screen, and the check follows only branches above 0.
  out[0] = first_branch;
  out[1] = second_branch;
  return 2;
}

// ------------------------------------------------------------ factory and check

PLAY_STEP* Ball_GetPlayStep(int32_t kind) {
  static PLAY_STEP_END end;
  static PLAY_STEP_MOVE move;
  static PLAY_STEP_PASS pass;
  static PLAY_STEP_SCREEN screen;
  static PLAY_STEP_SHOOT shoot;
  static PLAY_STEP_ISO iso;
  static PLAY_STEP_SPOT_UP spot_up;
  static PLAY_STEP_POST_UP post_up;
  static PLAY_STEP_PASS_OPTION pass_option;
  static PLAY_STEP_POST_UP_OFF_BALL off_ball;
  static PLAY_STEP_PASSDRIBBLEOPTION pass_dribble;
  // Indexed by kind, so the order must match the kind numbers. The screen object fills four places
  // and tells its kinds apart by the head word.
  static PLAY_STEP* const table[PLAY_KINDS] = {&end,         &move, &pass,    &screen,  &screen,
                                               &screen,      &screen, &shoot, &iso,     &spot_up,
                                               &post_up,     &pass_option, &off_ball, &pass_dribble};
  return kind >= 0 && kind < PLAY_KINDS ? table[kind] : nullptr;
}

int32_t Ball_CheckPlayWords(const uint32_t* words, uint32_t available) {
  if (!words) return 1;
  // One mark per word where a step was entered. It ends the walk when branches loop back or runs
  // meet, since no word is entered twice.
  std::vector<uint8_t> walked(available, 0);
  std::vector<uint32_t> starts = {0};
  while (!starts.empty()) {
    uint32_t i = starts.back();
    starts.pop_back();
    // Play words carry no count: every run must reach its END inside the item.
    for (;;) {
      if (i >= available) return 0;
      // The rest of this run has been walked already, and a failure there would have ended the
      // check.
      if (walked[i]) break;
      walked[i] = 1;
      PLAY_STEP* step = Ball_GetPlayStep(Ball_PlayWordKind(words[i]));
      if (!step) return 0;
      const int32_t used = step->DecodeChecked(words + i, available - i, 1.0f, 1.0f);
      if (used < 0) return 0;
      int32_t branches[6];
      // Branch indices count from the play's first word, not from the step. The words after an
      // option are walked too, so the path without a branch must also reach an END.
      const int32_t n = step->Branches(branches);
      for (int32_t b = 0; b < n; ++b)
        if (branches[b] > 0) starts.push_back(static_cast<uint32_t>(branches[b]));
      if (Ball_PlayWordKind(words[i]) == PLAY_KIND_END) break;
      i += static_cast<uint32_t>(used);
    }
  }
  return 1;
}
