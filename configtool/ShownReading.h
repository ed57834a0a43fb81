#pragma once
// A value the camera gave, with what its control showed once the value was put there. A control
// often shows less than the camera holds (percent for pixels, thousands for a bit rate, half-hours
// for a time of day); while it still shows the same, the operator has not changed the value, and
// the camera's own value goes back rather than what the control's conversion makes of it.

#include <optional>
#include <utility>

template <typename Shown, typename Value>
class ShownReading {
 public:
  // Replaces what was remembered before.
  void Remember(Shown shown, Value value) { m_reading.emplace(std::move(shown), std::move(value)); }
  void Forget() { m_reading.reset(); }

  // The camera's value while its control shows `shown`, as it did after the read (a control changed
  // and changed back counts as unchanged); nothing once it shows anything else, or without a read.
  std::optional<Value> Unchanged(const Shown& shown) const {
    if (!m_reading || !(m_reading->first == shown)) return std::nullopt;
    return m_reading->second;
  }

 private:
  std::optional<std::pair<Shown, Value>> m_reading;
};
