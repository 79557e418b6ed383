// A rule database as a package carries it: kzrules' package, loaded from a
// file into package blocks of the address window, fixed up in place by the
// handler of the director database type; a damaged one is refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "script/director/director.h"
#include "script/runtime/rule_database.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/script/rule_text.h"
#include "tools/script/rule_writer.h"

namespace rule_package_test {

struct FIXING_HANDLER final : KZRESOURCEHANDLER {
  FIXING_HANDLER() : KZRESOURCEHANDLER(DIRECTOR_RESOURCE_TYPE) {}
  const RULE_DATABASE* bound = nullptr;
  std::string refused;
  int BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, KZRESOURCECONTEXT*,
                       KZRESOURCE_ADDRESS_TRANSLATOR, void*) override {
    uint32_t size = 0;
    void* chunk = Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, &size);
    if (!chunk || !Script_FixUpRuleDatabase(chunk, size, 0)) {
      refused = Script_GetRuleDatabaseError();
      return 0;
    }
    bound = static_cast<const RULE_DATABASE*>(chunk);
    return 1;
  }
  int Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};

const char* const TEXT =
    "database v2 identity 0x77 stack 2 spare 0\n"
    "expression global 3 push 2 add\n"
    "event 12 slots 1 bits 0x01\n"
    "  condition 0 at 0\n"
    "  fire 0x80 0 r0\n"
    "  owners 0\n"
    "  extra\n"
    "  rule priority 4 cooldown 0 repeat 0 unit 0 channels 0x00000002\n"
    "    action 27 2.5\n"
    "end\n";

class RULE_PACKAGE_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(&handler_);
  }
  void TearDown() override {
    context_.Unload();
    handler_.Unlink();
  }
  int Load(const std::vector<uint8_t>& chunk) {
    std::vector<uint8_t> package;
    EXPECT_TRUE(RuleWriter_BuildPackage(chunk, package_test::Hash("director"), &package));
    files_.Add("rules.iff", package);
    return Util_LoadContext(&context_, package_test::Hash("rules.iff"), u"pkgmem:rules.iff", 0, &heap_.list,
                            nullptr, nullptr, 0, 0, package_test::kTag, __LINE__);
  }
  static std::vector<uint8_t> Chunk() {
    RULE_WRITER_DATABASE m;
    std::string error;
    std::vector<uint8_t> out;
    EXPECT_TRUE(RuleText_Parse(TEXT, &m, &error)) << error;
    EXPECT_TRUE(RuleWriter_Build(m, &out, &error)) << error;
    return out;
  }
  package_test::PACKAGE_FILES files_;
  package_test::TEST_HEAP heap_;
  FIXING_HANDLER handler_;
  KZSTATICCONTEXT context_;
};

TEST_F(RULE_PACKAGE_TEST, TheItemBindsFixedUpInItsBlock) {
  ASSERT_EQ(Load(Chunk()), 1);
  ASSERT_NE(handler_.bound, nullptr);
  EXPECT_TRUE(Window_Contains(handler_.bound, 28));
  EXPECT_EQ(handler_.bound->identity, 0x77u);
  const RULE_EVENT_TABLE* t = Script_GetRuleEventTable(handler_.bound, 0, 12);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Script_GetRuleRecord(t, 0)->channels, 2u);
}

TEST_F(RULE_PACKAGE_TEST, ADamagedItemIsRefused) {
  std::vector<uint8_t> chunk = Chunk();
  chunk[10] = 0;  // K above the header's maximum
  EXPECT_NE(Load(chunk), 1);
  EXPECT_EQ(handler_.bound, nullptr);
  EXPECT_EQ(handler_.refused, "an event table has more slots than the header's maximum");
}

}  // namespace rule_package_test
