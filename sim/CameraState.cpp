/*
 * Builds a camera's running state from its profile and answers questions about it. The network
 * addresses are stored as text through SetFieldText and read back through FieldText, while the
 * port is kept as a plain number.
 */
#include "sim/CameraState.h"

#include <utility>

#include "sim/GbkText.h"

namespace camsim {

CameraState::CameraState(const CameraProfile& profile)
    : idLow(profile.idLow),
      idHigh(profile.idHigh),
      hardwareType(profile.hardwareType),
      modelId(profile.modelId),
      modelExtra(profile.modelExtra),
      firmwareVersion(profile.firmwareVersion),
      accounts(profile.accounts.begin(), profile.accounts.end()),
      encryption(profile.encryptMode, profile.userPassword, profile.masterPassword),
      settings(DefaultSettings(profile.hardwareType)),
      webSessions(profile.seed ^ 0x5EC5ULL) {
  SetFieldText(net.ip, profile.ip);
  SetFieldText(net.netmask, profile.netmask);
  SetFieldText(net.gateway, profile.gateway);
  SetFieldText(net.dns, profile.gateway);
  net.port = profile.port;
}

bool CameraState::IsAccount(std::string_view user, std::string_view password) const {
  const auto found = accounts.find(user);
  return found != accounts.end() && found->second == password;
}

void CameraState::StartFirmware() {
  // The pending version is taken and cleared in one step, so it is used up whether or not it
  // applies: with updateFailsToApply set the old version stays, and a later start finds nothing
  // pending.
  const std::optional<std::array<int, 4>> finished = std::exchange(pendingVersion, std::nullopt);
  if (finished && !updateFailsToApply) firmwareVersion = *finished;
}

std::string CameraState::Ip() const { return std::string(FieldText(net.ip)); }

}  // namespace camsim
