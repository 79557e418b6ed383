#include "tools/anim/shot_table_writer.h"

#include <cstring>

#include "gameplay/anim/clip/default_clip_names.h"

namespace shot_table_writer_local {
int32_t Bits(float f) {
  int32_t w;
  std::memcpy(&w, &f, sizeof w);
  return w;
}
constexpr uint32_t kAllShotMoves = 0x1ffffffu;
constexpr int32_t kBothSides = 0x303;
// The words of the shot factor's range: standard rows keep it in 12-13,
// contact and approach rows in 17-18.
constexpr int32_t kFactorWord[BALL_SHOT_TABLE_KINDS] = {17, 12, 17};
constexpr int32_t kEighthTurn = 0x2000;
}  // namespace shot_table_writer_local
namespace SWL = shot_table_writer_local;

SHOT_TABLE_WRITER_ROW ShotTableWriter_Row(int32_t kind, uint32_t clip, float nearest, float farthest, uint32_t needs,
                                          int32_t turn, float factor_low, float factor_high, float start_offset) {
  SHOT_TABLE_WRITER_ROW r{};
  r.words[BALL_SHOT_ROW_ANIMATION] = static_cast<int32_t>(clip);
  r.words[BALL_SHOT_ROW_MOVES] = static_cast<int32_t>(SWL::kAllShotMoves);
  r.words[BALL_SHOT_ROW_NEAR] = SWL::Bits(nearest);
  r.words[BALL_SHOT_ROW_FAR] = SWL::Bits(farthest);
  r.words[BALL_SHOT_ROW_NEEDS] = static_cast<int32_t>(needs);
  r.words[BALL_SHOT_ROW_TURN] = turn;
  r.words[BALL_SHOT_ROW_TIME] = SWL::Bits(0.0f);
  r.words[BALL_SHOT_ROW_SIDES] = SWL::kBothSides;
  r.words[BALL_SHOT_ROW_START_OFFSET] = SWL::Bits(start_offset);
  const int32_t f = kind >= 0 && kind < BALL_SHOT_TABLE_KINDS ? SWL::kFactorWord[kind] : 12;
  r.words[f] = SWL::Bits(factor_low);
  r.words[f + 1] = SWL::Bits(factor_high);
  return r;
}

std::vector<SHOT_TABLE_WRITER_ROW> ShotTableWriter_DefaultRows(int32_t kind) {
  const uint32_t rim = BALL_SHOT_NEEDS_CAPABILITY;
  switch (kind) {
    case BALL_SHOT_TABLE_STANDARD:
      // The dunks start where their run-up brings the ball, at its release,
      // over the rim: the dunk's 300 cm and the drive dunk's 386 cm of root
      // travel and reach (a tall dunker's scale is about 1.05), ending
      // from a little past the hoop's centre to a little short of it. Every
      // row takes at most an eighth of a turn from the basket: the run-up
      // goes where the shooter faces, and from a wider turn it carries the
      // ball past the basket's side. The lay-up's run-up carries the ball
      // about 280 cm to its release: it starts where that lets it go at the
      // rim and in front of the ring, from 335 cm (closer in it would go
      // under the ring, where no flight goes in, or behind the board) to
      // 380 cm, past a close-shot holder's 366 cm. The shot factor by rating is the make
      // chance's release factor: a lay-up is the surest shot after the dunk
      // (0.75 for the weakest finisher, 0.95 for the best), the approach
      // lay-up off a move a little less sure.
      return {ShotTableWriter_Row(kind, ANIM_CLIP_SHOT_DUNK, 300.0f, 345.0f, rim, SWL::kEighthTurn, 0.85f, 0.98f, -0.1f),
              ShotTableWriter_Row(kind, ANIM_CLIP_SHOT_DUNK_DRIVE, 395.0f, 440.0f, rim, SWL::kEighthTurn, 0.85f, 0.98f,
                                  -0.1f),
              ShotTableWriter_Row(kind, ANIM_CLIP_SHOT_LAYUP, 335.0f, 380.0f, 0u, SWL::kEighthTurn, 0.75f, 0.95f,
                                  -0.1f)};
    case BALL_SHOT_TABLE_APPROACH:
      return {ShotTableWriter_Row(kind, ANIM_CLIP_SHOT_LAYUP, 335.0f, 390.0f, 0u, SWL::kEighthTurn, 0.7f, 0.9f,
                                  -0.15f)};
    default: return {};  // contact: its rows need a two-player clip
  }
}

std::vector<uint8_t> ShotTableWriter_Build(const std::vector<SHOT_TABLE_WRITER_ROW> rows[BALL_SHOT_TABLE_KINDS]) {
  BALL_SHOT_TABLE_HEAD head{BALL_SHOT_TABLE_MAGIC, BALL_SHOT_TABLE_VERSION, {}};
  for (int32_t k = 0; k < BALL_SHOT_TABLE_KINDS; ++k) head.counts[k] = static_cast<uint32_t>(rows[k].size());
  std::vector<uint8_t> bytes(sizeof head);
  std::memcpy(bytes.data(), &head, sizeof head);
  for (int32_t k = 0; k < BALL_SHOT_TABLE_KINDS; ++k)
    for (const SHOT_TABLE_WRITER_ROW& r : rows[k]) {
      const size_t at = bytes.size();
      bytes.resize(at + sizeof r.words);
      std::memcpy(bytes.data() + at, r.words, sizeof r.words);
    }
  return bytes;
}

std::vector<uint8_t> ShotTableWriter_BuildDefault() {
  const std::vector<SHOT_TABLE_WRITER_ROW> rows[BALL_SHOT_TABLE_KINDS] = {
      ShotTableWriter_DefaultRows(BALL_SHOT_TABLE_CONTACT), ShotTableWriter_DefaultRows(BALL_SHOT_TABLE_STANDARD),
      ShotTableWriter_DefaultRows(BALL_SHOT_TABLE_APPROACH)};
  return ShotTableWriter_Build(rows);
}
