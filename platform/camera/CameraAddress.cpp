/*
 * Validates operator-typed camera addresses, trimming blanks and using inet_pton for the strict
 * dotted-quad check.
 */
#include "platform/camera/CameraAddress.h"

#include <arpa/inet.h>

#include <string_view>

namespace camera {

bool IsDottedQuad(std::string_view text) {
  in_addr parsed{};
  return ::inet_pton(AF_INET, std::string(text).c_str(), &parsed) == 1;
}

std::optional<CameraAddress> ParseCameraAddress(const char* ip, int port) {
  if (ip == nullptr || port < 1 || port > 65535) return std::nullopt;
  std::string_view text(ip);
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (!IsDottedQuad(text)) return std::nullopt;
  return CameraAddress{std::string(text), static_cast<std::uint16_t>(port)};
}

}  // namespace camera
