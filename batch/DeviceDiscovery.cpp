#include "batch/DeviceDiscovery.h"

#include <algorithm>

#include "batch/BatchMessages.h"
#include "batch/BatchThreads.h"
#include "batch/CountingSemaphore.h"
#include "batch/LoginStore.h"
#include "platform/os/WindowSystem.h"

namespace {

constexpr os::Milliseconds kBeforeLogin{500};
constexpr os::Milliseconds kBeforeSecondLogin{2000};

}  // namespace

int DeviceDiscovery::DeviceSearchCallback(int, const char* ip, int port, int value, std::uint32_t idLow,
                                          std::uint32_t idHigh, void* user) {
  if (user == nullptr || ip == nullptr || ip[0] == '\0') return 0;
  static_cast<DeviceDiscovery*>(user)->OnDeviceFound(ip, port, value, idLow, idHigh);
  return 0;
}

bool DeviceDiscovery::IsKnownLocked(const std::string& ip, std::uint16_t port) const {
  const auto same = [&](const std::shared_ptr<DeviceInfo>& device) { return device->Ip() == ip && device->Port() == port; };
  return std::any_of(m_found.begin(), m_found.end(), same) || std::any_of(m_starting.begin(), m_starting.end(), same);
}

bool DeviceDiscovery::OnDeviceFound(const char* ip, int port, int value, std::uint32_t idLow, std::uint32_t idHigh) {
  const auto port16 = static_cast<std::uint16_t>(port & 0xFFFF);
  if (ip == nullptr || ip[0] == '\0' || port16 == 0) return false;
  auto device = std::make_shared<DeviceInfo>();
  device->SetIp(ip);
  device->SetPort(port16);
  device->SetSearchNumbers(static_cast<std::uint16_t>(value & 0xFFFF), idLow, idHigh);
  if (const std::shared_ptr<DeviceInfo> saved = FindLoginInfo(GetLoginStore(), ip)) {
    device->SetLogin(saved->User(), saved->Password());
  }
  if (!BeginStarting(device)) return false;
  // Started outside the lock: a start first joins the threads that have ended, and one of them
  // may still be closing its camera, which must not hold up the window thread's TakeReady.
  bool started = true;
  try {
    GetBatchThreads().Start([self = shared_from_this(), device] { self->OpenDeviceThread(device); });
  } catch (...) {
    // No thread for the camera now: it stays unknown, so that its next answer is taken. Nothing
    // leaves the library's search thread.
    started = false;
  }
  EndStarting(device, started);
  return started;
}

bool DeviceDiscovery::BeginStarting(const std::shared_ptr<DeviceInfo>& device) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A camera that answers again, at the address it has now, is listed once.
  if (!m_accepting || IsKnownLocked(device->Ip(), device->Port())) return false;
  m_starting.push_back(device);
  return true;
}

void DeviceDiscovery::EndStarting(const std::shared_ptr<DeviceInfo>& device, bool started) {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::erase(m_starting, device);
  // Listed only with its device thread running: whoever sees the one sees the other.
  if (started) m_found.push_back(device);
}

void DeviceDiscovery::OpenDeviceThread(const std::shared_ptr<DeviceInfo>& device) {
  SlotPermit permit(DiscoverySlots());
  if (m_closing) return;
  GetBatchThreads().Pause(kBeforeLogin);
  if (!device->OpenDevice()) {
    GetBatchThreads().Pause(kBeforeSecondLogin);
    device->OpenDevice();
  }
  // Listed whether or not the login succeeded: the operator can log in from the row.
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ready.push_back(device);
  }
  os::PostMessage(m_window, WM_DEVICE_READY, 0, 0);
}

void DeviceDiscovery::StopAccepting() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_accepting = false;
}

bool DeviceDiscovery::IsAccepting() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_accepting;
}

std::vector<std::shared_ptr<DeviceInfo>> DeviceDiscovery::TakeReady() {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::shared_ptr<DeviceInfo>> ready;
  ready.swap(m_ready);
  return ready;
}

std::vector<std::shared_ptr<DeviceInfo>> DeviceDiscovery::FoundDevices() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_found;
}

void DeviceDiscovery::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_found.clear();
  m_ready.clear();
}
