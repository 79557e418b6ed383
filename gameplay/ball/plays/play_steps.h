// The set-play steps: one object per step kind that decodes a run of play
// words (Decode), sets the step's players going (Execute) and writes the
// roles and targets it gives into the running play's PLAY_STATE (Apply).
// The objects are process-wide and hold only what the last Decode wrote, so
// the live play and the diagram preview can share them: every use decodes
// first.
//
// Play words: word 0 of a step holds the kind in bits 0-5 (signed, 0..13),
// the acting slot in bits 6-8, a second slot in bits 9-11, the start delay
// in 1/16 s in bits 15-21 and kind-specific bits 22-31. A path is a header
// word (bits 0-10 the signed point count n, 23-28 the signed style, 29-31
// the slot it belongs to) and n point words (bits 8-19 x, 20-31 z, signed
// centimetres). Decoded x is times the x scale, z times the z scale.
//
// Play words come from loaded data. Decode never reads past the limit
// given to DecodeChecked and never stores more than the objects hold (five
// options, four screen partners); the play-data check refuses words that
// break a limit, so valid bound data never does. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/plays/play_state.h"

enum PLAY_STEP_KIND : int32_t {
  PLAY_KIND_END = 0,
  PLAY_KIND_MOVE = 1,
  PLAY_KIND_PASS = 2,
  PLAY_KIND_SCREEN = 3,  // 3..6: 5 and 6 with a hand-off
  PLAY_KIND_SCREEN_HANDOFF = 5,
  PLAY_KIND_SCREEN_LAST = 6,
  PLAY_KIND_SHOOT = 7,
  PLAY_KIND_ISO = 8,
  PLAY_KIND_SPOT_UP = 9,
  PLAY_KIND_POST_UP = 10,
  PLAY_KIND_PASS_OPTION = 11,
  PLAY_KIND_POST_UP_OFF_BALL = 12,
  PLAY_KIND_PASS_DRIBBLE_OPTION = 13,
  PLAY_KINDS = 14,
};
constexpr int32_t PLAY_MAX_OPTIONS = 5;
constexpr int32_t PLAY_MAX_PARTNERS = 4;
constexpr int32_t PLAY_PARTNER_TYPES = 7;
constexpr int32_t PLAY_KEEP_TARGET = 5;

// The kind of a head word (its low six bits, signed).
inline int32_t Ball_PlayWordKind(uint32_t word) { return static_cast<int32_t>(word << 26) >> 26; }

struct PLAY_PATH {
  const uint32_t* points;
  int32_t count;
  float x_scale;
  float z_scale;
  int32_t slot;
  int32_t style;
};

struct PLAY_PASS_OPTION {
  int32_t target;  // 0..4 a receiver; 5 the passer keeps the ball
  int32_t branch;
  int32_t pass_kind;
  int32_t lead;
};

struct PLAY_SCREEN_PARTNER {
  float first_point[4];
  float second_point[4];
  PLAY_PATH path;
  int32_t value;
  int32_t type;   // 0..6; 2-4 carry one point, 5 two (Execute keeps one by the shot range)
  int32_t angle;  // 16-bit binary angle
};

class PLAY_STEP {
 public:
  virtual ~PLAY_STEP() = default;
  // Overwrites the fields from the words; the count of words used.
  virtual int32_t Decode(const uint32_t* words, float x_scale, float z_scale);
  // Sets the step's players going: 0 started (apply now), 1 not yet, 2
  // abort the play, 3 end of play. The base (spot-up) starts at once.
  virtual int32_t Execute(SetPlayState* play);
  // 1 when every slot it gave a role state was idle before, else 0.
  virtual int32_t Apply(PLAY_STATE* state);
  // The branch word indices the last Decode read (at most six); their count.
  virtual int32_t Branches(int32_t out[6]) const;

  // Decode reading at most `available` words: the count, or -1 when the
  // words run past the limit or break a limit of the step (slots outside
  // 0..4, more than five options or four partners, a partner type outside
  // 0..6, a negative point count).
  int32_t DecodeChecked(const uint32_t* words, uint32_t available, float x_scale, float z_scale);

  float start_time = 0.0f;

  // Reading helpers of the decoders. The word at i; 0 and a fault past the
  // limit.
  uint32_t Word(const uint32_t* words, int32_t i);
  // Reads a path whose header is words[i]; the words used (n + 1).
  int32_t ReadPath(PLAY_PATH* path, const uint32_t* words, int32_t i, float x_scale, float z_scale);
  // A slot field; a fault outside 0..4 (unless allow_keep and 5).
  int32_t Slot(uint32_t word, int32_t shift, bool allow_keep = false);
  void Fault() { fault_ = 1; }

  int32_t Faulted() const { return fault_; }

 private:
  const uint32_t* end_ = nullptr;  // null: no limit
  int32_t fault_ = 0;
};

class PLAY_STEP_END final : public PLAY_STEP {
 public:
  int32_t Execute(SetPlayState* play) override;
};

class PLAY_STEP_MOVE final : public PLAY_STEP {
 public:
  int32_t Decode(const uint32_t* words, float x_scale, float z_scale) override;
  int32_t Execute(SetPlayState* play) override;
  int32_t Apply(PLAY_STATE* state) override;
  PLAY_PATH path = {};
  int32_t slot = 0;
};

class PLAY_STEP_PASS final : public PLAY_STEP {
 public:
  int32_t Decode(const uint32_t* words, float x_scale, float z_scale) override;
  int32_t Execute(SetPlayState* play) override;
  int32_t Apply(PLAY_STATE* state) override;
  int32_t passer = 0;
  int32_t receiver = 0;
  int32_t pass_kind = 0;  // 1: aim ahead on the receiver's path
  int32_t lead = 0;       // points before the end of the receiver's path
};

class PLAY_STEP_SCREEN final : public PLAY_STEP {
 public:
  int32_t Decode(const uint32_t* words, float x_scale, float z_scale) override;
  int32_t Execute(SetPlayState* play) override;
  int32_t Apply(PLAY_STATE* state) override;
  int32_t Branches(int32_t out[6]) const override;
  int32_t kind = PLAY_KIND_SCREEN;
  PLAY_PATH screener_path = {};
  PLAY_PATH handoff_path = {};
  int32_t first_branch = 0;
  int32_t second_branch = 0;
  PLAY_SCREEN_PARTNER partners[PLAY_MAX_PARTNERS] = {};
  int32_t style = 0;
  int32_t screen_count = 0;   // A
  int32_t handoff_count = 0;  // B
  int32_t screener = 0;
};

// Shoot (7), isolation (8) and spot-up (9) share the decode.
class PLAY_STEP_SLOT_VALUE : public PLAY_STEP {
 public:
  int32_t Decode(const uint32_t* words, float x_scale, float z_scale) override;
  int32_t slot = 0;
  float value = 0.0f;  // bits 22-31 x 0.01
};
class PLAY_STEP_SHOOT final : public PLAY_STEP_SLOT_VALUE {
 public:
  int32_t Execute(SetPlayState* play) override;
};
class PLAY_STEP_ISO final : public PLAY_STEP_SLOT_VALUE {
 public:
  int32_t Execute(SetPlayState* play) override;
};
class PLAY_STEP_SPOT_UP final : public PLAY_STEP_SLOT_VALUE {
 public:
  int32_t Apply(PLAY_STATE* state) override;
};

class PLAY_STEP_POST_UP final : public PLAY_STEP {
 public:
  int32_t Decode(const uint32_t* words, float x_scale, float z_scale) override;
  int32_t Execute(SetPlayState* play) override;
  int32_t slot = 0;
};

class PLAY_STEP_PASS_OPTION final : public PLAY_STEP {
 public:
  int32_t Decode(const uint32_t* words, float x_scale, float z_scale) override;
  int32_t Execute(SetPlayState* play) override;
  int32_t Apply(PLAY_STATE* state) override;
  int32_t Branches(int32_t out[6]) const override;
  PLAY_PASS_OPTION options[PLAY_MAX_OPTIONS] = {};
  int32_t count = 0;
  int32_t passer = 0;
};

class PLAY_STEP_POST_UP_OFF_BALL final : public PLAY_STEP {
 public:
  int32_t Decode(const uint32_t* words, float x_scale, float z_scale) override;
  int32_t Execute(SetPlayState* play) override;
  int32_t Apply(PLAY_STATE* state) override;
  float post_spot[4] = {};
  int32_t slot = 0;
};

class PLAY_STEP_PASSDRIBBLEOPTION final : public PLAY_STEP {
 public:
  int32_t Decode(const uint32_t* words, float x_scale, float z_scale) override;
  int32_t Execute(SetPlayState* play) override;
  int32_t Apply(PLAY_STATE* state) override;
  int32_t Branches(int32_t out[6]) const override;
  int32_t passer = 0;
  int32_t receiver = 0;
  PLAY_PATH path = {};
  float radius = 0.0f;  // centimetres
  int32_t first_branch = 0;
  int32_t second_branch = 0;
};

// The step object of a kind 0..13 (3..6 share the screen object); null for
// any other kind.
PLAY_STEP* Ball_GetPlayStep(int32_t kind);

// Decodes partner record `index` of the screen from the words; the words
// used.
int32_t Ball_DecodeScreenPartner(PLAY_STEP_SCREEN* screen, int32_t index, const uint32_t* words, float x_scale,
                                 float z_scale);
// The decoded position of a point word: (x times x scale, 0, z times z scale, 1).
void Ball_DecodePlayPoint(float out[4], uint32_t word, float x_scale, float z_scale);
// Gives the slot the path as its first path (a path without points keeps
// the slot's target).
void Ball_AssignPlayPath(PLAY_SLOT* slot, const PLAY_PATH& path);
// Gives the slot the first and second path (origin from one old target),
// the second target the second path's end and path mode 2.
void Ball_AssignTwoPaths(PLAY_SLOT* slot, const PLAY_PATH& first, const PLAY_PATH& second);

// Walks a play's words from word 0 and from every branch target, each run
// to its END, reading at most `available` words: 1 when every step decodes
// within them and keeps the limits, else 0.
int32_t Ball_CheckPlayWords(const uint32_t* words, uint32_t available);
