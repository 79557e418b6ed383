// Writer of the pregame teaser's content: the teaser script items (2068
// bytes each: weight, UTF-16 music package name, three values, 64 slots of
// 28 bytes, the slot count) and "teaser.iff" with two made-up scripts, the
// teaser's own layout and its four layout effects (small timed UI scenes);
// "pg007.iff", the teaser's own scene set (one timed scene); the default
// venue's exterior picture pair (a day and a night picture); and per script
// its music package: a short made-up tone track as a stream bank over a
// bank file of 16-bit mono PCM at 22050 Hz with its beat table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace teaser_writer {

struct SLOT {
  int32_t kind = 0;
  float start = 0.0f;
  float end = 0.0f;
  int32_t subject = 0;
  int32_t transition = 0;
  float transition_time = 0.0f;
  int32_t layout_effect = 0;
};
struct SCRIPT {
  int32_t weight = 1;
  std::u16string music;      // the music package's path
  int32_t values[3] = {0, 0, 0};
  std::vector<SLOT> slots;
  int32_t slot_count = -1;   // -1: the slots' number
  bool terminate_music = true;
};

// The item's 2068 bytes (a music name of 128 units or more is cut to 128
// units, unterminated unless asked).
std::vector<uint8_t> TeaserWriter_BuildScript(const SCRIPT& script);
std::vector<SCRIPT> TeaserWriter_DefaultScripts();
// "teaser.iff": one script item per script (named by its music), the
// teaser layout 0x9F45D668 and the four layout effects with their scenes.
int TeaserWriter_BuildTeaserPackage(const std::vector<SCRIPT>& scripts, std::vector<uint8_t>* out);
int TeaserWriter_BuildScenePackage(std::vector<uint8_t>* out);  // "pg007.iff"
// The staged scenes' set packages "pg000.iff".."pg008.iff" by index 1..9
// (index 8 is "pg007.iff", the teaser's own): each one timed scene set.
int TeaserWriter_BuildSceneSet(int32_t index, std::vector<uint8_t>* out);
std::string TeaserWriter_SceneSetName(int32_t index);
// The animations the staged scenes and the ring ceremony cast: each one
// multi-actor clip (its actors side by side on the default skeleton) in
// its own package "animations_teaser_<name, lowered>.iff".
struct TEASER_ANIMATION {
  const char16_t* name;
  int32_t actors;
};
std::vector<TEASER_ANIMATION> TeaserWriter_SceneAnimations();
std::string TeaserWriter_AnimationPackageName(const char16_t* name);
int TeaserWriter_BuildAnimationPackage(const TEASER_ANIMATION& animation, std::vector<uint8_t>* out);
// The exterior picture package of a set ('d' or 'n').
// The hype moments' clips (TEASER_HYPE_PACKAGE): a standing clip
// for every single animation the teaser's two animation tables name (the
// catch at event 21, the arrival at event 95) and a set animation for every
// set that has one, as many actors as its roles.
int TeaserWriter_BuildHypePackage(std::vector<uint8_t>* out);

int TeaserWriter_BuildExteriorPackage(char set, std::vector<uint8_t>* out);
// The default venue's id (the exterior pair's file names).
int32_t TeaserWriter_DefaultVenue();
// A script's music package and the bank file it streams from (the name of
// the bank file: the package's name with ".bnk" for ".iff").
struct MUSIC {
  std::u16string package_name;
  std::u16string bank_name;
  std::vector<uint8_t> package;
  std::vector<uint8_t> bank;
};
int TeaserWriter_BuildMusic(const SCRIPT& script, MUSIC* out);
// The beat table item of a music package (the audio's beat-table type): a
// row count, the self-relative reference at offset 4 to the rows that
// follow, rows of {time in seconds, value}.
constexpr uint32_t TEASER_BEAT_TABLE_TYPE = 0x61A72B95u;
std::vector<uint8_t> TeaserWriter_BeatTable(float seconds, float beats_per_second);

}  // namespace teaser_writer
