// One event against a 2,000-rule database whose conditions share their
// expressions by hand-over (20 groups of 100 rules, one expression per
// group), against the same rules with one condition expression per rule,
// alternated in one benchmark. One group's expression holds, so both start
// the same 100 candidates; the rest is the conditions' work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/memory/window.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_instances.h"
#include "script/runtime/rule_slots.h"
#include "tools/script/rule_text.h"
#include "tools/script/rule_writer.h"

namespace {

constexpr int kGroups = 20, kPerGroup = 100, kRules = kGroups * kPerGroup;
constexpr uint32_t kEvent = 9;

// Expression 0 comes to 0, expression 1 to 1; eight operations each.
const char* const kHead =
    "database v2 identity 1 stack 4 spare 0\n"
    "expression push 3 push 4 mul push 2 add push 14 sub\n"
    "expression push 3 push 4 mul push 2 add push 13 sub\n";

std::string Bits(int conditions) {
  std::string s = " bits 0x01";
  for (int b = 1; b < (conditions + 7) / 8; ++b) s += " 0x00";
  return s + "\n";
}

std::string Rules() {
  std::string s = "  owners";
  for (int k = 0; k < kRules; ++k) s += " 0";
  s += "\n  extra\n";
  for (int k = 0; k < kRules; ++k) s += "  rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n    action 2\n";
  return s + "end\n";
}

int Expression(int group) { return group == kGroups - 1 ? 1 : 0; }

// Condition 0 hands each group's slots to the group's condition, which runs
// its expression once and fires the whole group when it holds.
std::string Shared() {
  std::string s = kHead + std::string("event ") + std::to_string(kEvent) + " slots " + std::to_string(kRules) +
                  Bits(kGroups + 1);
  s += "  condition 0 at 0\n";
  for (int g = 0; g < kGroups; ++g)
    s += "  condition " + std::to_string(Expression(g)) + " at " + std::to_string(kGroups + 2 * g) + "\n";
  for (int g = 0; g < kGroups; ++g)
    s += std::string("  handover ") + (g + 1 < kGroups ? "0x83 " : "0x82 ") + std::to_string(g + 1) + " r" +
         std::to_string(g * kPerGroup) + "+" + std::to_string(kPerGroup) + "\n";
  for (int g = 0; g < kGroups; ++g)
    s += "  compare 0x04 0.5\n  fire 0x80 0 r" + std::to_string(g * kPerGroup) + "+" + std::to_string(kPerGroup) + "\n";
  return s + Rules();
}

// Every rule its own condition and its own run of the expression.
std::string PerRule() {
  std::string s = kHead + std::string("event ") + std::to_string(kEvent) + " slots " + std::to_string(kRules) +
                  Bits(kRules + 1);
  s += "  condition 0 at 0\n";
  for (int k = 0; k < kRules; ++k)
    s += "  condition " + std::to_string(Expression(k / kPerGroup)) + " at " + std::to_string(kRules + 2 * k) + "\n";
  for (int k = 0; k < kRules; ++k)
    s += std::string("  handover ") + (k + 1 < kRules ? "0x83 " : "0x82 ") + std::to_string(k + 1) + " r" +
         std::to_string(k) + "\n";
  for (int k = 0; k < kRules; ++k) s += "  compare 0x04 0.5\n  fire 0x80 0 r" + std::to_string(k) + "\n";
  return s + Rules();
}

struct PLACED {
  uint8_t* p = nullptr;
  size_t n = 0;
  const RULE_DATABASE* db = nullptr;
};

PLACED Place(const std::string& text) {
  RULE_WRITER_DATABASE m;
  std::string error;
  std::vector<uint8_t> bytes;
  if (!RuleText_Parse(text, &m, &error) || !RuleWriter_Build(m, &bytes, &error)) {
    std::fprintf(stderr, "rule_eval_bench: %s\n", error.c_str());
    std::abort();
  }
  PLACED out;
  out.n = bytes.size();
  out.p = static_cast<uint8_t*>(Window_AllocPages(out.n, 1));
  std::memcpy(out.p, bytes.data(), out.n);
  if (!Script_FixUpRuleDatabase(out.p, static_cast<uint32_t>(out.n), 0)) {
    std::fprintf(stderr, "rule_eval_bench: %s\n", Script_GetRuleDatabaseError());
    std::abort();
  }
  out.db = reinterpret_cast<const RULE_DATABASE*>(out.p);
  return out;
}

uint32_t g_started = 0;
void Started() { ++g_started; }

// One evaluation of the event with only this database bound.
void Evaluate(const PLACED& placed) {
  Script_BindDatabase(placed.db, static_cast<uint32_t>(placed.n), 0x77, 0);
  SCRIPT_EVENT e = {};
  e.kind = kEvent;
  e.engine_random = 1;
  Script_EvaluateEvents(&e, 1);
  Script_RemoveDatabaseSlot(placed.db);
}

void BM_RuleEvaluation(benchmark::State& state) {
  static const PLACED shared = Place(Shared());
  static const PLACED per_rule = Place(PerRule());
  Script_InitModule();
  Script_SetNativeRow(0, 2, &Started, nullptr);
  // Both start the same rules.
  g_started = 0;
  Evaluate(shared);
  const uint32_t a = g_started;
  g_started = 0;
  Evaluate(per_rule);
  if (a != g_started || a == 0) {
    std::fprintf(stderr, "rule_eval_bench: the two databases start %u and %u rules\n", a, g_started);
    std::abort();
  }
  bench_ratio::Alternate(state, {{"shared", [] { Evaluate(shared); }}, {"per_rule", [] { Evaluate(per_rule); }}});
}
BENCHMARK(BM_RuleEvaluation);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to one condition expression per rule (below 1 is faster):");
  char note[128];
  std::snprintf(note, sizeof note, "shared %.1f us, per rule %.1f us per event",
                reporter.PassTime("BM_RuleEvaluation", "shared") / 1000.0,
                reporter.PassTime("BM_RuleEvaluation", "per_rule") / 1000.0);
  bench_ratio::PrintRatio(reporter, "2,000 rules: expressions shared by hand-over vs one per rule", "BM_RuleEvaluation",
                          "shared", "per_rule", bench_ratio::RATIO_TIME, "0.5 or less", note);
  benchmark::Shutdown();
  return 0;
}
