// Writer of the play-data resource (gameplay/ball/plays/play_table.h): the
// header, the play records sorted by key and each play's words, with
// builders for every step kind's words (gameplay/ball/plays/play_steps.h). The
// made-up default plays and the package "playdata.iff" that the program
// loads them from. The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/ball/plays/play_table.h"

struct PLAY_WRITER_POINT {
  int32_t x;  // centimetres of the play frame, signed 12-bit
  int32_t z;
};

struct PLAY_WRITER_PLAY {
  uint32_t key = 0;
  uint32_t flags = 0;  // PlayWriter_Flags
  int16_t spots[PLAY_SLOTS][2] = {};
  uint32_t slot_mask = 0x1F;
  std::vector<uint32_t> words;
};

// The flag word: featured slots, handler slot (5 none), variant, category.
uint32_t PlayWriter_Flags(int32_t first, int32_t second, int32_t handler, int32_t variant, int32_t category);

// Step words, appended to a play's words. Delays are seconds (1/16 s steps,
// at most 7.9375).
uint32_t PlayWriter_Head(int32_t kind, int32_t slot, int32_t second_slot, float delay, uint32_t high_bits);
uint32_t PlayWriter_Point(int32_t x, int32_t z);
// A path: header (point count, style, slot) and its points.
void PlayWriter_Path(std::vector<uint32_t>* w, int32_t slot, int32_t style, const std::vector<PLAY_WRITER_POINT>& points);
void PlayWriter_End(std::vector<uint32_t>* w, float delay);
void PlayWriter_Move(std::vector<uint32_t>* w, int32_t slot, float delay, const std::vector<PLAY_WRITER_POINT>& path);
void PlayWriter_Pass(std::vector<uint32_t>* w, int32_t passer, int32_t receiver, float delay, int32_t kind,
                     int32_t lead);
// Shoot (7), isolation (8), spot-up (9) with its value (0..10.23), post-up (10).
void PlayWriter_SlotStep(std::vector<uint32_t>* w, int32_t kind, int32_t slot, float delay, float value);
void PlayWriter_PostUpOffBall(std::vector<uint32_t>* w, int32_t slot, float delay, PLAY_WRITER_POINT spot);
struct PLAY_WRITER_OPTION {
  int32_t target;  // 5: the passer keeps the ball
  int32_t branch;
  int32_t kind;
  int32_t lead;
};
void PlayWriter_PassOption(std::vector<uint32_t>* w, int32_t passer, float delay,
                           const std::vector<PLAY_WRITER_OPTION>& options);
void PlayWriter_PassDribble(std::vector<uint32_t>* w, int32_t passer, int32_t receiver, float delay,
                            int32_t radius, const std::vector<PLAY_WRITER_POINT>& path, int32_t first_branch,
                            int32_t second_branch);
struct PLAY_WRITER_PARTNER {
  int32_t slot;
  int32_t type;  // 0..6; 2-4 carry one point, 5 two
  int32_t degrees;
  int32_t value;
  std::vector<PLAY_WRITER_POINT> path;
  std::vector<PLAY_WRITER_POINT> points;
};
// Kinds 3 and 4: screen partners only; 5 and 6 add the hand-off path, its
// partners and the two branches.
void PlayWriter_Screen(std::vector<uint32_t>* w, int32_t kind, int32_t screener, float delay, int32_t style,
                       const std::vector<PLAY_WRITER_POINT>& screener_path,
                       const std::vector<PLAY_WRITER_PARTNER>& partners,
                       const std::vector<PLAY_WRITER_POINT>& handoff_path = {},
                       const std::vector<PLAY_WRITER_PARTNER>& handoff_partners = {}, int32_t first_branch = 0,
                       int32_t second_branch = 0);

// The resource bytes: header, the records sorted by key, every play's words
// behind them (a play without words gets none).
std::vector<uint8_t> PlayWriter_Build(std::vector<PLAY_WRITER_PLAY> plays);

// The shipped plays: a dozen over several categories (pick and roll, post
// entry, baseline inbound, isolation, pass option, ...). Their keys, in
// the order the default play books list them.
std::vector<PLAY_WRITER_PLAY> PlayWriter_DefaultPlays();
std::vector<uint32_t> PlayWriter_DefaultKeys();

// The package the program loads ("playdata.iff"): one play-data item, name
// hash 0, its bytes as the one data block. 1 with the file's bytes in out.
constexpr const char* PLAY_DATA_PACKAGE_FILE = "playdata.iff";
int PlayWriter_BuildPackage(const std::vector<PLAY_WRITER_PLAY>& plays, std::vector<uint8_t>* out);
