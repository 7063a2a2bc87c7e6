// The mouse buffer both input backends keep: oldest first, full keeps what it has, and records
// wrap around its storage.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/input.h"

namespace {

using platform::MouseBuffer;
using platform::MouseRecord;

MouseRecord record(int32_t data) { return {0, data, 0, uint32_t(data), 0}; }

std::vector<int32_t> drain(MouseBuffer& buffer, int capacity) {
  MouseRecord records[16];
  const int n = platform::takeRecords(buffer, records, capacity);
  std::vector<int32_t> data;
  for (int i = 0; i < n; ++i) data.push_back(records[i].data);
  return data;
}

TEST(MouseBuffer, AnUnsizedBufferTakesNothing) {
  MouseBuffer buffer;
  buffer.push(record(1));
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(drain(buffer, 4), std::vector<int32_t>{});
}

TEST(MouseBuffer, AFullBufferLosesTheNewestRecords) {
  MouseBuffer buffer;
  buffer.setCapacity(3);
  for (int32_t d = 1; d <= 5; ++d) buffer.push(record(d));
  EXPECT_EQ(buffer.size(), 3u);
  EXPECT_EQ(drain(buffer, 16), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(buffer.empty());
}

// Against a deque as the oracle: records pushed and taken in uneven runs wrap the ring many times.
TEST(MouseBuffer, RecordsComeOutInOrderAcrossTheRingsEnd) {
  MouseBuffer buffer;
  buffer.setCapacity(5);
  std::deque<int32_t> oracle;
  int32_t next = 0;
  for (int round = 0; round < 40; ++round) {
    for (int k = 0; k < round % 4 + 1; ++k, ++next) {
      buffer.push(record(next));
      if (oracle.size() < 5) oracle.push_back(next);
    }
    const int take = round % 3 + 1;
    std::vector<int32_t> expected;
    for (int k = 0; k < take && !oracle.empty(); ++k) {
      expected.push_back(oracle.front());
      oracle.pop_front();
    }
    ASSERT_EQ(drain(buffer, take), expected) << "round " << round;
    ASSERT_EQ(buffer.size(), oracle.size()) << "round " << round;
  }
}

TEST(MouseBuffer, ResizingKeepsTheOldestRecords) {
  MouseBuffer buffer;
  buffer.setCapacity(4);
  for (int32_t d = 1; d <= 4; ++d) buffer.push(record(d));
  EXPECT_EQ(drain(buffer, 2), (std::vector<int32_t>{1, 2}));
  buffer.push(record(5));  // wraps to the front of the storage
  buffer.setCapacity(2);
  EXPECT_EQ(buffer.capacity(), 2u);
  EXPECT_EQ(drain(buffer, 16), (std::vector<int32_t>{3, 4}));
  buffer.push(record(6));
  buffer.clear();
  EXPECT_TRUE(buffer.empty());
}

}  // namespace
