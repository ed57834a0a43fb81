#pragma once
// Whether two records are byte for byte the same; else where they first differ.

#include <cstddef>

#include <gtest/gtest.h>

template <typename Record>
::testing::AssertionResult SameBytes(const Record& actual, const Record& expected) {
  const auto* a = reinterpret_cast<const unsigned char*>(&actual);
  const auto* e = reinterpret_cast<const unsigned char*>(&expected);
  for (std::size_t i = 0; i < sizeof(Record); ++i) {
    if (a[i] != e[i]) {
      return ::testing::AssertionFailure() << "byte " << i << " is " << int{a[i]} << ", not " << int{e[i]};
    }
  }
  return ::testing::AssertionSuccess();
}
