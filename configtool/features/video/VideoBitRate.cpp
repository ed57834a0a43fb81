/*
 * Checks the bit rates typed on the encoding page. CheckBitRateLimit and BitRateLimitRangeText
 * pick their range through the same RangeOf, so the refusal box goes with the range that was
 * checked. StreamBitRate scales family 3's typed number by 1000 and leaves the bounds check to
 * IsWithinStreamLimits, which callers can also run on a bit rate that was not typed.
 */
#include "configtool/features/video/VideoBitRate.h"

#include <limits>

#include "common/StringUtil.h"
#include "common/DecimalText.h"

namespace {

struct BitRateRange {
  int lowest;
  int highest;
  const char* text;
};

constexpr BitRateRange kFamily0Range{100, 4096, "码流上限值范围应该在：[100, 4096)"};
constexpr BitRateRange kFamily2Range{512, 5000, "码流上限值范围应该在：[512, 5000)"};

// Any family other than 2 gets family 0's range: family 5 checks against 100 to 4096.
const BitRateRange& RangeOf(int family) { return family == 2 ? kFamily2Range : kFamily0Range; }

constexpr std::int64_t kStreamBitRateUnit = 1000;

}  // namespace

std::optional<int> CheckBitRateLimit(int family, const std::string& text) {
  if (!IsAllDigits(text)) return std::nullopt;
  const std::int64_t value = ParseDecimalText(text);
  const BitRateRange& range = RangeOf(family);
  if (value < range.lowest || value > range.highest) return std::nullopt;
  return static_cast<int>(value);
}

const char* BitRateLimitRangeText(int family) { return RangeOf(family).text; }

std::optional<std::int32_t> StreamBitRate(const std::string& text, std::int32_t lower, std::int32_t upper) {
  if (!IsAllDigits(text)) return std::nullopt;
  const std::int64_t value = ParseDecimalText(text);
  // Beyond this the product could not lie below an int32 limit (and would overflow 64 bits).
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  // The value is at most INT32_MAX here, so the product fits in 64 bits; typing "5" gives 5000,
  // kept only if lower < 5000 < upper.
  const std::int64_t bitRate = value * kStreamBitRateUnit;
  if (!IsWithinStreamLimits(bitRate, lower, upper)) return std::nullopt;
  return static_cast<std::int32_t>(bitRate);
}

bool IsWithinStreamLimits(std::int64_t bitRate, std::int32_t lower, std::int32_t upper) {
  // Both limits are excluded: a bit rate equal to lower or upper is refused.
  return bitRate > lower && bitRate < upper;
}
