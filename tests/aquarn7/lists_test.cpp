// Lists, the counted allocator, the dice, the flag words and printable text.
#include <advanced/printable.h>
#include <gtest/gtest.h>
#include <lists.h>
#include <random.h>

#include <cstring>
#include <string>

namespace {

struct DiceCase {
  int32_t count;
  int32_t sides;
  int32_t expected;
};

TEST(RollDice, FixedResults) {
  const DiceCase cases[] = {{0, 6, 0}, {3, 0, 3}, {2, 1, 2}, {4, -3, 4}};
  for (const DiceCase &c : cases) {
    EXPECT_EQ(roll_dice(c.count, c.sides), c.expected) << c.count << "d" << c.sides;
  }
}

TEST(RollDice, StaysWithinItsRangeAndReachesBothEnds) {
  seed_random(7);
  bool low = false;
  bool high = false;
  for (int i = 0; i < 5000; i++) {
    int32_t r = roll_dice(3, 6);
    ASSERT_GE(r, 3);
    ASSERT_LE(r, 18);
    low |= r == 3;
    high |= r == 18;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
}

// Three nodes a <-> b <-> c, a at the head.
struct ThreeNodes : ::testing::Test {
  ListNode a{}, b{}, c{};
  ListNode *head = nullptr;
  void SetUp() override {
    link_node_front(head, &c);
    link_node_front(head, &b);
    link_node_front(head, &a);
  }
};

TEST_F(ThreeNodes, LinkingPutsNodesAtTheFront) {
  EXPECT_EQ(head, &a);
  EXPECT_EQ(a.next, &b);
  EXPECT_EQ(b.prev, &a);
  EXPECT_EQ(c.prev, &b);
  EXPECT_EQ(c.next, nullptr);
}

TEST_F(ThreeNodes, UnlinkingTheMiddleJoinsItsNeighbours) {
  unlink_node(head, &b);
  EXPECT_EQ(a.next, &c);
  EXPECT_EQ(c.prev, &a);
  EXPECT_EQ(b.next, nullptr);
  EXPECT_EQ(b.prev, nullptr);
}

TEST_F(ThreeNodes, UnlinkingTheTailEndsTheList) {
  unlink_node(head, &c);
  EXPECT_EQ(b.next, nullptr);
  EXPECT_EQ(head, &a);
}

TEST_F(ThreeNodes, UnlinkingTheHeadMovesIt) {
  unlink_node(head, &a);
  EXPECT_EQ(head, &b);
  EXPECT_EQ(b.prev, nullptr);
}

TEST(Lists, UnlinkingTheOnlyNodeEmptiesTheList) {
  ListNode only{};
  ListNode *head = nullptr;
  link_node_front(head, &only);
  unlink_node(head, &only);
  EXPECT_EQ(head, nullptr);
}

TEST(Lists, NodesAreZeroedAndCounted) {
  int32_t before = alloc_count;
  ListNode *node = new_list_node(sizeof(ItemRec));
  EXPECT_EQ(alloc_count, before + 2);
  EXPECT_EQ(node->next, nullptr);
  EXPECT_EQ(node->prev, nullptr);
  ItemRec *item = static_cast<ItemRec *>(node->data);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->count, 0);
  EXPECT_EQ(item->contents, nullptr);
  free_item_node(node);
  EXPECT_EQ(alloc_count, before);

  ListNode *bare = new_bare_node();
  EXPECT_EQ(alloc_count, before + 1);
  EXPECT_EQ(bare->data, nullptr);
  free(bare);
  alloc_count--;
}

TEST(Lists, FreeingAContainerFreesWhatIsInsideToAnyDepth) {
  int32_t before = alloc_count;
  ListNode *outer = new_list_node(sizeof(ItemRec));
  ListNode *inner = new_list_node(sizeof(ItemRec));
  ListNode *innermost = new_list_node(sizeof(ItemRec));
  link_node_front(static_cast<ItemRec *>(inner->data)->contents, innermost);
  link_node_front(static_cast<ItemRec *>(outer->data)->contents, inner);
  ListNode *loose = new_list_node(sizeof(ItemRec));
  link_node_front(static_cast<ItemRec *>(outer->data)->contents, loose);
  free_item_node(outer);
  EXPECT_EQ(alloc_count, before);  // the sanitizer build checks the blocks went too
}

// A flag is tested, set and cleared only in the word its top four bits name.
TEST(CreatureFlags, WordComesFromTheTopFourBits) {
  const uint32_t flags[] = {CF_BLIND,    CF_STEALS_GOLD, CF_STEALS_ITEMS,  CF_FAINTING_WOUND,
                            CF_INFESTED, CF_HOLDING,     CF_BREATHES_SLOW, CF_GUARDIAN,
                            CF_CHARMED,  CF_LEFT_LEVEL};
  for (uint32_t flag : flags) {
    SCOPED_TRACE(flag);
    unsigned word = flag >> 28;
    CreatureRec c{};
    // The same low bits in every other word do not count.
    for (unsigned w = 0; w < kFlagWords; w++) {
      if (w != word) c.flags[w] = flag & 0x0FFFFFFFu;
    }
    EXPECT_FALSE(has_flag(c, flag));
    set_flag(c, flag);
    EXPECT_TRUE(has_flag(c, flag));
    EXPECT_EQ(c.flags[word], flag & 0x0FFFFFFFu);  // bits 28 to 31 stay clear
    clear_flag(c, flag);
    EXPECT_FALSE(has_flag(c, flag));
    EXPECT_EQ(c.flags[word], 0u);
    for (unsigned w = 0; w < kFlagWords; w++) {
      if (w != word) {
        EXPECT_EQ(c.flags[w], flag & 0x0FFFFFFFu);
      }
    }
  }
}

TEST(CreatureFlags, FlagsOfOneWordAreIndependent) {
  CreatureRec c{};
  set_flag(c, CF_HELD);
  set_flag(c, CF_CONFUSED);
  clear_flag(c, CF_HELD);
  EXPECT_FALSE(has_flag(c, CF_HELD));
  EXPECT_TRUE(has_flag(c, CF_CONFUSED));
}

struct PrintableCase {
  std::string source;
  std::string expected;
};

TEST(CopyPrintableText, ControlCharactersBecomeTwoCharacters) {
  const PrintableCase cases[] = {
      {"Fred", "Fred"},
      {"a\x01z", "a^Az"},
      {"\x1b[2J", "^[[2J"},
      {"del\x7f", "del^?"},
      {"c1\x9b", "c1~["},
      {std::string("a\0b", 3), "a^@b"},  // the length decides, not a terminator
  };
  for (const PrintableCase &c : cases) {
    char out[64];
    memset(out, 'X', sizeof out);
    copy_printable_text(out, sizeof out, c.source.data(), c.source.size());
    EXPECT_EQ(std::string(out), c.expected);
  }
}

}  // namespace
