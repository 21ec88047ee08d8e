// The monster kind table: names by letter.
#include <gtest/gtest.h>
#include <monster_kinds.h>

namespace {

TEST(MonsterKinds, IdentifyNamesTheKind) {
  EXPECT_STREQ(monster_kind_name('Z'), "zombie");
  EXPECT_STREQ(monster_kind_name('F'), "venus flytrap");
  EXPECT_STREQ(monster_kind_name('@'), "unknown character");
}

}  // namespace
