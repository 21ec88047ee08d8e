/*
 * Checks how a seed is read from text, how a save file's path is built from a player's name, and
 * how nodes join and leave a doubly linked list. The seed and path tests compare results with
 * fixed texts and numbers. The list tests follow the head and both links through each removal, and
 * use the live_records counter to see that what was allocated is released.
 */
#include <gtest/gtest.h>
#include <lists.h>
#include <startup.h>

#include <climits>
#include <string>

namespace {

TEST(SeedText, ReadsDigitsWithinRange) {
  struct Case {
    const char *text;
    int32_t value;
  } cases[] = {
      {"5", 5},
      {"  -3", -3},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"99999999999999999999", INT32_MAX},
      {"4294967296", INT32_MAX},
      {"-99999999999999999999", INT32_MIN},
  };
  for (const Case &c : cases) EXPECT_EQ(read_seed_text(c.text), c.value) << c.text;
}

TEST(NamedSavePath, StaysInTheWorkingFolder) {
  char path[256];
  EXPECT_TRUE(make_named_save_path("bob", path, sizeof path));
  EXPECT_STREQ(path, "./42-bob.q3sav");
  EXPECT_TRUE(make_named_save_path("../../etc/x\n\\y", path, sizeof path));
  EXPECT_STREQ(path, "./42-.._.._etc_x__y.q3sav");
  std::string name(200, 'n');
  EXPECT_TRUE(make_named_save_path(name.c_str(), path, sizeof path));
  // A 200-letter name is cut to 79 letters and still counts as success.
  EXPECT_EQ(std::string(path), "./42-" + std::string(79, 'n') + ".q3sav");
  char small[16];
  // The full path would need 24 characters and a terminator, so 16 bytes cannot hold it and the
  // call reports failure.
  EXPECT_FALSE(make_named_save_path("bob-the-great", small, sizeof small));
}

TEST(Lists, UnlinkingTheOnlyNodeEmptiesTheList) {
  int32_t before = live_records;
  ListNode *head = nullptr;
  ListNode *node = new_list_node(sizeof(ItemRec));
  // One call counts as two records, the node and its data.
  EXPECT_EQ(live_records, before + 2);
  link_at_head(&head, node);
  unlink_node(&head, node);
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(node->next, nullptr);
  EXPECT_EQ(node->prev, nullptr);
  free_item_node(node);
  EXPECT_EQ(live_records, before);
}

TEST(Lists, UnlinkJoinsTheNeighbours) {
  ListNode *head = nullptr;
  ListNode *nodes[3];
  for (ListNode *&node : nodes) {
    node = new_list_node(sizeof(CreatureRec));
    link_at_head(&head, node);
  }
  // head: nodes[2], nodes[1], nodes[0]
  unlink_node(&head, nodes[1]);
  EXPECT_EQ(head, nodes[2]);
  EXPECT_EQ(nodes[2]->next, nodes[0]);
  EXPECT_EQ(nodes[0]->prev, nodes[2]);
  unlink_node(&head, nodes[2]);
  EXPECT_EQ(head, nodes[0]);
  EXPECT_EQ(nodes[0]->prev, nullptr);
  for (ListNode *node : nodes) free_item_node(node);
}

}  // namespace
