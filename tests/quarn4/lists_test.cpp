/*
 * Checks the counting of allocated records and the linking and unlinking of a doubly linked list,
 * without the game fixture. Both list calls update the caller's head, and unlinking also clears
 * the removed record's own links.
 */
#include <gtest/gtest.h>
#include <lists.h>
#include <world.h>

namespace {

TEST(Lists, AllocationIsCountedAndZeroed) {
  // The counter is global, so only the difference from its starting value is compared.
  int before = live_records;
  EntityRec *record = alloc_counted();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(live_records, before + 1);
  EXPECT_EQ(record->next, nullptr);
  EXPECT_EQ(record->previous, nullptr);
  EXPECT_EQ(record->c.flags, 0);
  free_counted(record);
  EXPECT_EQ(live_records, before);
}

TEST(Lists, UnlinkFromFrontMiddleEndAndOnly) {
  // Records on the stack will do, because unlinking takes a record out of the list without freeing
  // it.
  EntityRec a{}, b{}, c{};
  EntityRec *head = nullptr;
  link_at_front(head, &c);
  link_at_front(head, &b);
  link_at_front(head, &a);  // a b c
  unlink_node(head, &b);
  EXPECT_EQ(head, &a);
  EXPECT_EQ(a.next, &c);
  EXPECT_EQ(c.previous, &a);
  EXPECT_EQ(b.next, nullptr);
  EXPECT_EQ(b.previous, nullptr);
  unlink_node(head, &c);  // the last: a is the new end
  EXPECT_EQ(a.next, nullptr);
  unlink_node(head, &a);  // the only record
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(a.next, nullptr);
  EXPECT_EQ(a.previous, nullptr);
}

}  // namespace
