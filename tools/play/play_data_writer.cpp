#include "tools/play/play_data_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gameplay/ball/plays/play_steps.h"
#include "gameplay/gametype/hooks/scripted_plays.h"
#include "tools/package/package_writer.h"

namespace play_data_writer_local {

uint32_t Field(int32_t v, int32_t shift, int32_t bits) {
  return (static_cast<uint32_t>(v) & ((1u << bits) - 1u)) << shift;
}

void Partner(std::vector<uint32_t>* w, const PLAY_WRITER_PARTNER& p) {
  w->push_back(Field(p.value, 0, 8) | Field(p.degrees, 8, 9) | Field(p.type, 17, 8));
  PlayWriter_Path(w, p.slot, 0, p.path);
  for (const PLAY_WRITER_POINT& q : p.points) w->push_back(PlayWriter_Point(q.x, q.z));
}

void PutWord(std::vector<uint8_t>* out, size_t at, uint32_t v) { std::memcpy(out->data() + at, &v, 4); }

// Start spots: the ball handler up top, wings, a corner and the post. The
// handler, the wings and the corner stand beyond the three-point line (the
// arc 7.24 m from the basket at z 1274, the corner line 6.71 m out) as the
// court's perimeter spots do, the arc's by about 0.7 m: a player who walks
// to one stops up to about a metre short, still beyond the line. The corner
// keeps 0.47 m from the sideline (7.62 m out) so that a catch there keeps
// both feet in. The post stands just outside the lane (2.44 m either
// side of the middle) so that his wait is no lane violation.
constexpr int16_t kSpread[PLAY_SLOTS][2] = {{0, 480}, {-680, 840}, {680, 840}, {-715, 1250}, {290, 1150}};

PLAY_WRITER_PLAY Play(uint32_t key, uint32_t flags) {
  PLAY_WRITER_PLAY p;
  p.key = key;
  p.flags = flags;
  std::memcpy(p.spots, kSpread, sizeof p.spots);
  return p;
}

}  // namespace play_data_writer_local

namespace PDW = play_data_writer_local;

uint32_t PlayWriter_Flags(int32_t first, int32_t second, int32_t handler, int32_t variant, int32_t category) {
  return PDW::Field(first, 0, 3) | PDW::Field(second, 3, 3) | PDW::Field(handler, 6, 3) | PDW::Field(variant, 9, 2) |
         PDW::Field(category, 11, 5);
}

uint32_t PlayWriter_Head(int32_t kind, int32_t slot, int32_t second_slot, float delay, uint32_t high_bits) {
  const int32_t sixteenths = std::clamp(static_cast<int32_t>(std::lround(delay * 16.0f)), 0, 127);
  return PDW::Field(kind, 0, 6) | PDW::Field(slot, 6, 3) | PDW::Field(second_slot, 9, 3) |
         PDW::Field(sixteenths, 15, 7) | (high_bits & 0x3FFu) << 22;
}

uint32_t PlayWriter_Point(int32_t x, int32_t z) { return PDW::Field(x, 8, 12) | PDW::Field(z, 20, 12); }

void PlayWriter_Path(std::vector<uint32_t>* w, int32_t slot, int32_t style, const std::vector<PLAY_WRITER_POINT>& points) {
  w->push_back(PDW::Field(static_cast<int32_t>(points.size()), 0, 11) | PDW::Field(style, 23, 6) |
               PDW::Field(slot, 29, 3));
  for (const PLAY_WRITER_POINT& p : points) w->push_back(PlayWriter_Point(p.x, p.z));
}

void PlayWriter_End(std::vector<uint32_t>* w, float delay) { w->push_back(PlayWriter_Head(PLAY_KIND_END, 0, 0, delay, 0)); }

void PlayWriter_Move(std::vector<uint32_t>* w, int32_t slot, float delay, const std::vector<PLAY_WRITER_POINT>& path) {
  w->push_back(PlayWriter_Head(PLAY_KIND_MOVE, slot, 0, delay, 0));
  PlayWriter_Path(w, slot, 0, path);
}

void PlayWriter_Pass(std::vector<uint32_t>* w, int32_t passer, int32_t receiver, float delay, int32_t kind,
                     int32_t lead) {
  w->push_back(PlayWriter_Head(PLAY_KIND_PASS, passer, receiver, delay,
                               PDW::Field(kind, 0, 3) | PDW::Field(lead, 3, 7)));
}

void PlayWriter_SlotStep(std::vector<uint32_t>* w, int32_t kind, int32_t slot, float delay, float value) {
  const int32_t hundredths = std::clamp(static_cast<int32_t>(std::lround(value * 100.0f)), 0, 1023);
  w->push_back(PlayWriter_Head(kind, slot, 0, delay, static_cast<uint32_t>(hundredths)));
}

void PlayWriter_PostUpOffBall(std::vector<uint32_t>* w, int32_t slot, float delay, PLAY_WRITER_POINT spot) {
  w->push_back(PlayWriter_Head(PLAY_KIND_POST_UP_OFF_BALL, slot, 0, delay, 0));
  w->push_back(PlayWriter_Point(spot.x, spot.z));
}

void PlayWriter_PassOption(std::vector<uint32_t>* w, int32_t passer, float delay,
                           const std::vector<PLAY_WRITER_OPTION>& options) {
  w->push_back(PlayWriter_Head(PLAY_KIND_PASS_OPTION, passer, 0, delay, static_cast<uint32_t>(options.size())));
  for (const PLAY_WRITER_OPTION& o : options)
    w->push_back(PDW::Field(o.lead, 0, 11) | PDW::Field(o.branch, 11, 12) | PDW::Field(o.kind, 23, 6) |
                 PDW::Field(o.target, 29, 3));
}

void PlayWriter_PassDribble(std::vector<uint32_t>* w, int32_t passer, int32_t receiver, float delay,
                            int32_t radius, const std::vector<PLAY_WRITER_POINT>& path, int32_t first_branch,
                            int32_t second_branch) {
  w->push_back(PlayWriter_Head(PLAY_KIND_PASS_DRIBBLE_OPTION, passer, receiver, delay, static_cast<uint32_t>(radius)));
  PlayWriter_Path(w, passer, 0, path);
  w->push_back(PDW::Field(first_branch, 0, 11) | PDW::Field(second_branch, 11, 12));
}

void PlayWriter_Screen(std::vector<uint32_t>* w, int32_t kind, int32_t screener, float delay, int32_t style,
                       const std::vector<PLAY_WRITER_POINT>& screener_path,
                       const std::vector<PLAY_WRITER_PARTNER>& partners,
                       const std::vector<PLAY_WRITER_POINT>& handoff_path,
                       const std::vector<PLAY_WRITER_PARTNER>& handoff_partners, int32_t first_branch,
                       int32_t second_branch) {
  const bool handoff = kind == PLAY_KIND_SCREEN_HANDOFF || kind == PLAY_KIND_SCREEN_LAST;
  const uint32_t high = PDW::Field(style, 0, 4) | PDW::Field(static_cast<int32_t>(partners.size()), 4, 3) |
                        (handoff ? PDW::Field(static_cast<int32_t>(handoff_partners.size()), 7, 3) : 0u);
  w->push_back(PlayWriter_Head(kind, screener, 0, delay, high));
  PlayWriter_Path(w, screener, 0, screener_path);
  for (const PLAY_WRITER_PARTNER& p : partners) PDW::Partner(w, p);
  if (!handoff) return;
  PlayWriter_Path(w, screener, 0, handoff_path);
  for (const PLAY_WRITER_PARTNER& p : handoff_partners) PDW::Partner(w, p);
  w->push_back(PDW::Field(first_branch, 0, 11) | PDW::Field(second_branch, 11, 12));
}

std::vector<uint8_t> PlayWriter_Build(std::vector<PLAY_WRITER_PLAY> plays) {
  std::stable_sort(plays.begin(), plays.end(),
                   [](const PLAY_WRITER_PLAY& a, const PLAY_WRITER_PLAY& b) { return a.key < b.key; });
  const size_t records = sizeof(PLAY_DATA);
  size_t words = records + plays.size() * sizeof(PLAY_RECORD);
  size_t total = words;
  for (const PLAY_WRITER_PLAY& p : plays) total += 4u * p.words.size();
  std::vector<uint8_t> out(total, 0);
  PDW::PutWord(&out, 0, static_cast<uint32_t>(plays.size()));
  PDW::PutWord(&out, 4, plays.empty() ? 0u : static_cast<uint32_t>(records - 4u + 1u));
  for (size_t i = 0; i < plays.size(); ++i) {
    const PLAY_WRITER_PLAY& p = plays[i];
    PLAY_RECORD r{};
    r.key = p.key;
    r.flags = p.flags;
    std::memcpy(r.spots, p.spots, sizeof r.spots);
    r.slot_mask = p.slot_mask;
    const size_t at = records + i * sizeof(PLAY_RECORD);
    const size_t field = at + offsetof(PLAY_RECORD, words);
    if (!p.words.empty()) {
      r.words = static_cast<uint32_t>(words - field + 1u);
      std::memcpy(out.data() + words, p.words.data(), 4u * p.words.size());
      words += 4u * p.words.size();
    }
    std::memcpy(out.data() + at, &r, sizeof r);
  }
  return out;
}

std::vector<PLAY_WRITER_PLAY> PlayWriter_DefaultPlays() {
  using PDW::Play;
  std::vector<PLAY_WRITER_PLAY> v;
  // Categories, as the play books' category masks test them: 1 the
  // ball handler's plays, 2-5 plays for a featured team-mate (3 inside,
  // 4 outside), 6-10 the play types 4-8.
  // A partner who goes on with the ball after the screen (the handler who
  // passes next) is of the no-wait type 4: the runner frees him for his
  // next step at once; a partner of another type stays bound to the screen.
  {  // High pick and roll: the post screens for the handler, rolls and gets the ball.
    PLAY_WRITER_PLAY p = Play(0x1001, PlayWriter_Flags(4, 0, 0, 0, 1));
    PlayWriter_Screen(&p.words, PLAY_KIND_SCREEN, 4, 0.0f, 0, {{120, 700}, {60, 580}},
                      {{0, 4, 90, 0, {{-150, 640}, {-300, 820}}, {{-200, 760}}}});
    PlayWriter_Move(&p.words, 4, 1.0f, {{40, 1000}, {0, 1150}});
    PlayWriter_Pass(&p.words, 0, 4, 0.5f, 1, 0);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 4, 0.25f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Side pick and pop: the wing screens on the side and pops out for the shot.
    PLAY_WRITER_PLAY p = Play(0x1002, PlayWriter_Flags(2, 0, 0, 0, 1));
    PlayWriter_Screen(&p.words, PLAY_KIND_SCREEN, 2, 0.0f, 0, {{300, 640}, {160, 560}},
                      {{0, 4, 45, 0, {{260, 640}, {420, 960}}, {{420, 960}}}});
    PlayWriter_Move(&p.words, 2, 0.75f, {{500, 700}, {700, 880}});
    PlayWriter_Pass(&p.words, 0, 2, 0.5f, 0, 0);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 2, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Post entry: the post seals on the block and gets the entry pass from the wing.
    PLAY_WRITER_PLAY p = Play(0x1003, PlayWriter_Flags(4, 2, 0, 0, 3));
    PlayWriter_Pass(&p.words, 0, 2, 0.0f, 0, 0);
    PlayWriter_Move(&p.words, 4, 0.0f, {{320, 1180}, {260, 1220}});
    PlayWriter_Pass(&p.words, 2, 4, 1.0f, 0, 0);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_POST_UP, 4, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Elbow entry: the post flashes to the elbow, the corner cuts off him.
    PLAY_WRITER_PLAY p = Play(0x1004, PlayWriter_Flags(4, 3, 0, 0, 2));
    PlayWriter_Move(&p.words, 4, 0.0f, {{220, 1050}, {240, 960}});
    PlayWriter_Pass(&p.words, 0, 4, 0.75f, 0, 0);
    PlayWriter_Move(&p.words, 3, 0.25f, {{-400, 1150}, {-100, 1250}});
    PlayWriter_Pass(&p.words, 4, 3, 1.0f, 1, 0);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 3, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Baseline inbound: the corner comes off a screen to the ball under the basket.
    PLAY_WRITER_PLAY p = Play(0x1005, PlayWriter_Flags(3, 0, 1, 1, 4));
    const int16_t spots[PLAY_SLOTS][2] = {{0, 900}, {-300, 1380}, {-160, 1150}, {160, 1150}, {400, 1050}};
    std::memcpy(p.spots, spots, sizeof spots);
    PlayWriter_Screen(&p.words, PLAY_KIND_SCREEN, 2, 0.0f, 0, {{-200, 1200}},
                      {{3, 3, 180, 0, {{-100, 1250}, {-420, 1200}}, {{-480, 1220}}}});
    PlayWriter_Pass(&p.words, 1, 3, 1.0f, 0, 0);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 3, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Isolation on the right wing: the others clear the side.
    PLAY_WRITER_PLAY p = Play(0x1006, PlayWriter_Flags(2, 0, 0, 0, 6));
    PlayWriter_Pass(&p.words, 0, 2, 0.0f, 0, 0);
    PlayWriter_Move(&p.words, 0, 0.0f, {{-300, 800}, {-600, 820}});
    PlayWriter_Move(&p.words, 4, 0.0f, {{-100, 1200}, {-300, 1260}});
    PlayWriter_SlotStep(&p.words, PLAY_KIND_ISO, 2, 0.5f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Isolation at the top: everybody spaces to the arc.
    PLAY_WRITER_PLAY p = Play(0x1007, PlayWriter_Flags(0, 0, 0, 0, 6));
    PlayWriter_Move(&p.words, 4, 0.0f, {{500, 1200}, {715, 1250}});
    PlayWriter_Move(&p.words, 1, 0.0f, {{-720, 960}});
    PlayWriter_SlotStep(&p.words, PLAY_KIND_ISO, 0, 0.5f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Swing option: the handler reads the two wings; each side ends in a shot.
    PLAY_WRITER_PLAY p = Play(0x1008, PlayWriter_Flags(1, 2, 0, 0, 7));
    PlayWriter_Move(&p.words, 1, 0.0f, {{-720, 960}});
    PlayWriter_Move(&p.words, 2, 0.0f, {{720, 960}});
    // Pass option (1 + 2 words), then each branch: shoot, end.
    const int32_t left = static_cast<int32_t>(p.words.size()) + 3;
    PlayWriter_PassOption(&p.words, 0, 0.5f, {{1, left, 0, 0}, {2, left + 2, 0, 0}});
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 1, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 2, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Keep option: the handler may hit the cutter or keep it and drive.
    PLAY_WRITER_PLAY p = Play(0x1009, PlayWriter_Flags(3, 0, 0, 0, 7));
    PlayWriter_Move(&p.words, 3, 0.0f, {{-500, 1200}, {-150, 1150}});
    const int32_t after = static_cast<int32_t>(p.words.size()) + 3;
    PlayWriter_PassOption(&p.words, 0, 0.25f, {{3, after, 1, 0}, {PLAY_KEEP_TARGET, after + 2, 0, 0}});
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 3, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_ISO, 0, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Dribble hand-off: the wing hands the ball to the handler curling off him.
     // A hand-off partner stays bound to the screen, so the taken hand-off
     // ends the play and the handler plays on with the ball.
    PLAY_WRITER_PLAY p = Play(0x100A, PlayWriter_Flags(0, 1, 1, 0, 8));
    const int16_t spots[PLAY_SLOTS][2] = {{-200, 480}, {-640, 800}, {680, 840}, {-715, 1250}, {290, 1150}};
    std::memcpy(p.spots, spots, sizeof spots);
    std::vector<uint32_t> head;
    PlayWriter_Screen(&head, PLAY_KIND_SCREEN_HANDOFF, 1, 0.0f, 0, {{-440, 640}}, {}, {{-340, 600}},
                      {{0, 5, 270, 0, {{-320, 560}, {-200, 760}}, {{-340, 600}, {-100, 900}}}}, 0, 0);
    const int32_t after = static_cast<int32_t>(head.size());
    head.back() = PDW::Field(after, 0, 11) | PDW::Field(after + 1, 11, 12);
    p.words = head;
    PlayWriter_End(&p.words, 0.0f);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_ISO, 1, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Pass or drive: the handler dribbles at the elbow or hits the wing.
    PLAY_WRITER_PLAY p = Play(0x100B, PlayWriter_Flags(0, 2, 0, 0, 9));
    const int32_t n = 2;  // dribble points
    const int32_t after = 1 + (n + 1) + 1;
    PlayWriter_PassDribble(&p.words, 0, 2, 0.25f, 90, {{150, 880}, {260, 1000}}, after, after + 2);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 2, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_ISO, 0, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Corner spot-ups: the corners fill, the post posts off the ball, the ball swings.
    PLAY_WRITER_PLAY p = Play(0x100C, PlayWriter_Flags(3, 1, 0, 0, 10));
    PlayWriter_Move(&p.words, 3, 0.0f, {{-715, 1300}});
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SPOT_UP, 3, 0.0f, 1.5f);
    PlayWriter_PostUpOffBall(&p.words, 4, 0.0f, {180, 1200});
    PlayWriter_Pass(&p.words, 0, 1, 0.5f, 0, 0);
    PlayWriter_Pass(&p.words, 1, 3, 0.5f, 0, 0);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 3, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  // The game type's scripted plays, under their own keys: play books do not
  // list them.
  {  // Post play: the featured post seals on the block for the entry from the wing.
    PLAY_WRITER_PLAY p = Play(GAMETYPE_SCRIPT_POST_KEY, PlayWriter_Flags(4, 2, 0, 0, 0));
    PlayWriter_Pass(&p.words, 0, 2, 0.25f, 0, 0);
    PlayWriter_Move(&p.words, 4, 0.0f, {{320, 1180}, {280, 1230}});
    PlayWriter_Pass(&p.words, 2, 4, 0.75f, 0, 0);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_POST_UP, 4, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Isolation: the featured wing gets the ball on a cleared side and
     // attacks the elbow, or kicks out to the corner.
    PLAY_WRITER_PLAY p = Play(GAMETYPE_SCRIPT_ISOLATION_KEY, PlayWriter_Flags(2, 0, 0, 0, 0));
    PlayWriter_Move(&p.words, 4, 0.0f, {{-100, 1200}, {-300, 1260}});
    PlayWriter_Pass(&p.words, 0, 2, 0.25f, 0, 0);
    PlayWriter_Move(&p.words, 0, 0.0f, {{-300, 800}, {-600, 820}});
    const int32_t at = static_cast<int32_t>(p.words.size());
    const int32_t after = at + 1 + (2 + 1) + 1;
    PlayWriter_PassDribble(&p.words, 2, 3, 0.5f, 90, {{420, 1020}, {240, 1120}}, after, after + 2);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 3, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 2, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  {  // Motion: the ball swings top to wing, in to the elbow and out to the
     // far wing, who attacks the basket or hits the filled corner.
    PLAY_WRITER_PLAY p = Play(GAMETYPE_SCRIPT_MOTION_KEY, PlayWriter_Flags(2, 1, 0, 0, 0));
    PlayWriter_Move(&p.words, 4, 0.0f, {{300, 1000}});
    PlayWriter_Pass(&p.words, 0, 2, 0.0f, 0, 0);
    PlayWriter_Move(&p.words, 0, 0.0f, {{-200, 800}});
    PlayWriter_Pass(&p.words, 2, 4, 0.25f, 0, 0);
    PlayWriter_Move(&p.words, 3, 0.0f, {{-715, 1300}});
    PlayWriter_Pass(&p.words, 4, 1, 0.25f, 0, 0);
    const int32_t at = static_cast<int32_t>(p.words.size());
    const int32_t after = at + 1 + (2 + 1) + 1;
    PlayWriter_PassDribble(&p.words, 1, 3, 0.5f, 90, {{-450, 1050}, {-250, 1150}}, after, after + 2);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 3, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    PlayWriter_SlotStep(&p.words, PLAY_KIND_SHOOT, 1, 0.0f, 0.0f);
    PlayWriter_End(&p.words, 0.0f);
    v.push_back(p);
  }
  return v;
}

std::vector<uint32_t> PlayWriter_DefaultKeys() {
  std::vector<uint32_t> keys;
  for (const PLAY_WRITER_PLAY& p : PlayWriter_DefaultPlays())
    if (p.key != GAMETYPE_SCRIPT_POST_KEY && p.key != GAMETYPE_SCRIPT_ISOLATION_KEY &&
        p.key != GAMETYPE_SCRIPT_MOTION_KEY)
      keys.push_back(p.key);
  return keys;
}

int PlayWriter_BuildPackage(const std::vector<PLAY_WRITER_PLAY>& plays, std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data = PlayWriter_Build(plays);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = 0;
  item.type_hash = PLAYDATA_RESOURCE_TYPE;
  item.offsets = {0};
  d.items.push_back(item);
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}
