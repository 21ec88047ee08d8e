// List links and the counted allocator.
#include <advanced/lists.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Three nodes a <-> b <-> c, a at the head.
struct ThreeNodes : ::testing::Test {
  // The nodes are members of the fixture, not blocks from new_list_node, so a test may unlink them
  // but must not pass them to free_item_node.
  ListNode a{}, b{}, c{};
  ListNode *head = nullptr;
  void SetUp() override {
    // Linking puts the new node in front, so the order here is reversed: c goes in first and a
    // last.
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
  // The removed node's own links are cleared too, so it no longer points into the list it left.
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
  // The node is one block and its sizeof(ItemRec) data is another, so the count rises by two.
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
  // A bare node is a single block with no data, so plain free is enough, and the count has to be
  // lowered by hand to match.
  free(bare);
  alloc_count--;
}

TEST(Lists, FreeingAContainerFreesWhatIsInsideToAnyDepth) {
  int32_t before = alloc_count;
  ListNode *outer = new_list_node(sizeof(ItemRec));
  ListNode *inner = new_list_node(sizeof(ItemRec));
  ListNode *innermost = new_list_node(sizeof(ItemRec));
  // The tree is outer holding loose and inner, with innermost inside inner. At two blocks a node
  // the count stands eight higher, and the one free_item_node call must walk both siblings and
  // both depths to bring it back.
  link_node_front(static_cast<ItemRec *>(inner->data)->contents, innermost);
  link_node_front(static_cast<ItemRec *>(outer->data)->contents, inner);
  ListNode *loose = new_list_node(sizeof(ItemRec));
  link_node_front(static_cast<ItemRec *>(outer->data)->contents, loose);
  free_item_node(outer);
  EXPECT_EQ(alloc_count, before);  // the sanitizer build checks the blocks went too
}

}  // namespace
