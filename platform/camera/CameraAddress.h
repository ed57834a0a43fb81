#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace camera {

struct CameraAddress {
  std::string ip;  // dotted quad
  std::uint16_t port = 0;
};

// A dotted-quad IPv4 address, exactly ("1.2.3.4"; no blanks, no part above 255).
bool IsDottedQuad(std::string_view text);

// The address an operator typed: surrounding blanks are dropped; nullopt unless the rest is a
// dotted-quad IPv4 address and the port is 1..65535.
std::optional<CameraAddress> ParseCameraAddress(const char* ip, int port);

}  // namespace camera
