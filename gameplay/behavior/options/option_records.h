// The evaluation record the option selection's scorers read: up to four
// receiver candidates, each with its table of variants (eight words each,
// the first the variant's score) and its chosen variant, the candidate
// count, the last score of each option (index 0 none) and the chosen
// option with its result word. The calling behaviours build it; the
// scorers only read it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_EVAL_CANDIDATES = 4;
constexpr int32_t BEHAVIOR_VARIANT_WORDS = 8;

struct BEHAVIOR_EVAL_VARIANT {
  float score;
  int32_t words[BEHAVIOR_VARIANT_WORDS - 1];
};
struct BEHAVIOR_EVAL_CANDIDATE {
  GAME_ACTOR* actor;  // null none
  const BEHAVIOR_EVAL_VARIANT* variants;
  int32_t chosen;
};
struct BEHAVIOR_EVALUATION_RECORD {
  BEHAVIOR_EVAL_CANDIDATE candidates[BEHAVIOR_EVAL_CANDIDATES];
  int32_t count;
  float scores[12];
  int32_t chosen_option;
  uint32_t chosen_value;
};
