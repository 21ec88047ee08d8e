/*
 * Checks the doubly linked record list: push_front_node and unlink_node must keep the head, next
 * and prev in step. The fixture builds a list of three for the head, middle and last cases, and
 * the plain tests cover a single record and fresh allocation.
 */
#include <gtest/gtest.h>
#include <lists.h>

#include <cstdlib>

namespace {

struct ThreeRecords : ::testing::Test {
  void SetUp() override {
    for (EntityRec *&r : rec) {
      r = alloc_counted();
      ASSERT_NE(r, nullptr);
    }
    // New records go to the head: the list reads rec[2], rec[1], rec[0].
    for (EntityRec *r : rec) push_front_node(&head, r);
  }
  // Frees through rec rather than head, since a test may have unlinked a record that the list no
  // longer reaches.
  void TearDown() override {
    for (EntityRec *r : rec) free(r);
  }
  // Starts as nulls, so TearDown can still free every slot if an allocation check stops SetUp
  // early.
  EntityRec *rec[3] = {};
  EntityRec *head = nullptr;
};

TEST_F(ThreeRecords, PushGoesToTheHead) {
  EXPECT_EQ(head, rec[2]);
  EXPECT_EQ(rec[2]->next, rec[1]);
  EXPECT_EQ(rec[1]->prev, rec[2]);
  EXPECT_EQ(rec[0]->next, nullptr);
  EXPECT_EQ(rec[2]->prev, nullptr);
}

TEST_F(ThreeRecords, UnlinkingTheHeadMovesIt) {
  unlink_node(&head, rec[2]);
  EXPECT_EQ(head, rec[1]);
  EXPECT_EQ(rec[1]->prev, nullptr);
  EXPECT_EQ(rec[2]->next, nullptr);
}

TEST_F(ThreeRecords, UnlinkingTheLastClearsItsPredecessorsNext) {
  unlink_node(&head, rec[0]);
  EXPECT_EQ(rec[1]->next, nullptr);
  EXPECT_EQ(rec[0]->prev, nullptr);
}

TEST_F(ThreeRecords, UnlinkingTheMiddleJoinsItsNeighbours) {
  unlink_node(&head, rec[1]);
  EXPECT_EQ(rec[2]->next, rec[0]);
  EXPECT_EQ(rec[0]->prev, rec[2]);
}

TEST(Lists, UnlinkingTheOnlyRecordEmptiesTheList) {
  EntityRec *only = alloc_counted();
  EntityRec *head = nullptr;
  push_front_node(&head, only);
  unlink_node(&head, only);
  EXPECT_EQ(head, nullptr);
  free(only);
}

TEST(Lists, NewRecordsAreZeroed) {
  EntityRec *r = alloc_counted();
  EXPECT_EQ(r->next, nullptr);
  EXPECT_EQ(r->o.label, nullptr);
  EXPECT_EQ(r->o.count, 0);
  free(r);
}

}  // namespace
