// Laying out and recording texts through the game's text object: 500
// one-line texts, each with two in-line commands (a colour and a case
// command), printed through GAMETEXT into a recording render-services
// table, against the same glyph quads laid out by a plain loop over the
// font's advances (no commands, no layout). The font is the UI font's shape:
// codes 32..127 with 8-unit advances.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/font/font.h"
#include "engine/font/font_services.h"
#include "engine/memory/window.h"
#include "tools/font/font_writer.h"
#include "ui/text/game_text_draw.h"

namespace {

constexpr int kTexts = 500;
const char16_t* kLine = u"Play |RED|0123|UPPER_CASE| now";
const char16_t* kPlain = u"PLAY 0123 NOW";

struct RECORDER {
  std::vector<KZTEXT_GLYPH_QUAD> quads;
  static RECORDER& Get() {
    static RECORDER r;
    return r;
  }
  static uint32_t Capability() { return 0; }
  static uint32_t None(void*, uint32_t) { return 0; }
  static uint32_t Material(void*, uint32_t hash) { return hash | 1u; }
  static void Sample(uint32_t) {}
  static int Size(uint32_t, uint32_t* w, uint32_t* h) {
    *w = *h = 128;
    return 1;
  }
  static void Parameter(uint32_t, uint32_t, const float*) {}
  static int NoView(float[4][4], float[2]) { return 0; }
  static void Draw(const KZTEXT_GLYPH_QUAD* q) { Get().quads.push_back(*q); }
};
const KZTEXT_RENDER_SERVICES kServices{&RECORDER::Capability, &RECORDER::None, &RECORDER::Material, &RECORDER::Sample,
                                       &RECORDER::Size,       &RECORDER::Parameter, &RECORDER::NoView,
                                       &RECORDER::Draw};

struct FIXTURE {
  uint8_t* data = nullptr;
  KZFONT_DATA* font = nullptr;
  GAMETEXT text;
  FIXTURE() {
    FONT_DESCRIPTION d;
    for (char16_t c = 32; c < 128; ++c) d.glyphs.push_back(FONT_WRITER_GLYPH{c, 8.0f, {0, 0}, {0, 0}});
    d.line_height = 16.0f;
    d.material_hash = 1;
    std::vector<uint8_t> bytes;
    if (!FontWriter_Build(d, &bytes)) std::abort();
    data = static_cast<uint8_t*>(Window_AllocPages(bytes.size(), 1));
    std::memcpy(data, bytes.data(), bytes.size());
    font = reinterpret_cast<KZFONT_DATA*>(data);
    Util_SetTextRenderServices(&kServices);
    if (!Util_BindFontData(font, nullptr, data, bytes.size())) std::abort();
    text.font = font;
    text.right = 640.0f;
    RECORDER::Get().quads.reserve(kTexts * 32);
  }
};
FIXTURE& Fixture() {
  static FIXTURE f;
  return f;
}

void ThroughGameText() {
  FIXTURE& f = Fixture();
  RECORDER::Get().quads.clear();
  for (int i = 0; i < kTexts; ++i) {
    f.text.top = static_cast<float>(i);
    f.text.colour = 0xFFFFFFFFu;
    f.text.PrintString(kLine);
  }
  benchmark::DoNotOptimize(RECORDER::Get().quads.data());
}

// The reference: each visible character's quad at a pen moved by its
// advance.
void PlainLoop() {
  FIXTURE& f = Fixture();
  std::vector<KZTEXT_GLYPH_QUAD>& out = RECORDER::Get().quads;
  out.clear();
  for (int i = 0; i < kTexts; ++i) {
    float pen = 0.0f;
    for (const char16_t* c = kPlain; *c; ++c) {
      const KZFONT_GLYPH* g = Util_FindFontGlyph(f.font, *c);
      if (Util_IsTextWhiteSpace(*c)) {  // blanks move the pen only
        pen += g->advance * f.font->scale;
        continue;
      }
      KZTEXT_GLYPH_QUAD q{};
      q.glyph_set = 1;
      q.quad_index = g->quad[0];
      q.colour = 0xFFFFFFFFu;
      q.origin[0] = pen;
      q.origin[1] = static_cast<float>(i);
      q.origin[3] = 1.0f;
      for (int r = 0; r < 4; ++r) q.axes[r][r] = 1.0f;
      out.push_back(q);
      pen += g->advance * f.font->scale;
    }
  }
  benchmark::DoNotOptimize(out.data());
}

void BM_UiText(benchmark::State& state) {
  Fixture();
  ThroughGameText();
  const size_t drawn = RECORDER::Get().quads.size();
  PlainLoop();
  if (drawn != RECORDER::Get().quads.size()) {
    std::fprintf(stderr, "GAMETEXT drew %zu quads, the plain loop %zu\n", drawn, RECORDER::Get().quads.size());
    std::abort();
  }
  bench_ratio::Alternate(state, {{"gametext", &ThroughGameText}, {"plain", &PlainLoop}});
}
BENCHMARK(BM_UiText);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio of printing texts through the game's text object to a plain glyph loop (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.1f us and %.1f us for %d texts", reporter.PassTime("BM_UiText", "gametext") / 1000,
                reporter.PassTime("BM_UiText", "plain") / 1000, kTexts);
  bench_ratio::PrintRatio(reporter, "500 one-line texts with two commands vs a plain advance loop", "BM_UiText",
                          "gametext", "plain", bench_ratio::RATIO_TIME, "<= 1.5", note);
  benchmark::Shutdown();
  return 0;
}
