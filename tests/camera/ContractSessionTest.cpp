// Sessions over the simulated camera: encryption and the second login, web sessions, a reboot
// and an update on virtual time, a new address, and the faults the camera can be made to show.

#include "cameraclient/CameraClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "CallOnVirtualTime.h"
#include "Eventually.h"
#include "SimCameras.h"
#include "platform/camera/protocol/FirmwareImage.h"
#include "platform/os/File.h"

namespace camera::test {
namespace {

using namespace std::chrono_literals;
using protocol::Operation;
using protocol::Status;

// One HTTP GET on the camera's port; the status code, or 0 when none came back.
int HttpStatus(const std::string& ip, std::uint16_t port, const std::string& target, const std::string& cookie) {
  // Plain blocking socket; close-on-exec keeps it out of any child process.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  ::inet_pton(AF_INET, ip.c_str(), &address.sin_addr);
  int status = 0;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    // Connection: close makes the camera end the reply, so the read below can wait for all of it.
    std::string request = "GET " + target + " HTTP/1.1\r\nHost: " + ip + "\r\nConnection: close\r\n";
    // The session cookie is sent only when one is given; an empty cookie tests the page without a
    // session.
    if (!cookie.empty()) request += "Cookie: sessionID=" + cookie + "\r\n";
    request += "\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char reply[64] = {};
    // Reads up to 63 bytes or until the close; "HTTP/1.1 " is 9 characters, so the code starts at
    // offset 9, e.g. "HTTP/1.1 200 OK" gives 200, and more than 12 bytes ensures all three digits
    // arrived.
    if (::recv(fd, reply, sizeof reply - 1, MSG_WAITALL) > 12) status = std::atoi(reply + 9);
  }
  ::close(fd);
  // Stays 0 when the connect fails or the reply is too short.
  return status;
}

// A fault with the fields `edit` sets.
template <typename Edit>
camsim::Fault MakeFault(Edit edit) {
  // Starts from a default fault, so only the fields the edit sets differ.
  camsim::Fault fault;
  edit(fault);
  return fault;
}

// Plate callback that counts plates into the atomic int passed as the user pointer.
int CountPlate(CameraClientHandle, void* user, const CameraClientPlateResult*, int, int, int, CameraClientImageHandle) {
  ++*static_cast<std::atomic<int>*>(user);
  return 0;
}

TEST(ContractEncryptionTest, ModeTwoDemandsTheSecondLogin) {
  SimCameras sim;
  camsim::CameraProfile profile;
  // Mode 2 requires a second login with the user password before other calls work.
  profile.encryptMode = 2;
  profile.userPassword = "123456";
  profile.masterPassword = "888888";
  ASSERT_TRUE(sim.Add(1, profile));
  const CameraClientHandle handle = sim.Open(0);
  ASSERT_NE(handle, 0);

  CameraClientEncryptInfo info{};
  ASSERT_EQ(CameraClient_GetEncryptInfo(handle, &info), 0);
  EXPECT_EQ(info.currentMode, 2);
  // At least three modes, so mode 2 is among those listed.
  ASSERT_GT(info.modeCount, 2);
  int a = 0, b = 0, c = 0, d = 0;
  // Before the second login, other calls fail.
  EXPECT_NE(CameraClient_GetFirmwareVersion(handle, &a, &b, &c, &d), 0);

  // The info is applied before the second login; a wrong password is still refused.
  ASSERT_EQ(CameraClient_ApplyEncryptInfo(handle, &info), 0);
  EXPECT_NE(CameraClient_LoginEncrypted(handle, "wrong"), 0);
  ASSERT_EQ(CameraClient_LoginEncrypted(handle, "123456"), 0);
  ASSERT_EQ(CameraClient_GetFirmwareVersion(handle, &a, &b, &c, &d), 0);

  // A new connection logs in twice again on its own.
  sim.Camera(0).CloseConnections();
  ASSERT_TRUE(Eventually([&] { return CameraClient_GetFirmwareVersion(handle, &a, &b, &c, &d) == 0; }));
  // The wrong login, the correct one and at least one after the reconnect make three or more.
  EXPECT_GE(sim.Camera(0).Calls().CountOf(Operation::LoginEncrypted), 3u);
}

// A new connection of a handle logs in as the camera's encryption now demands: after this handle
// changed the mode or the user password, and even when another client changed them meanwhile.
TEST(ContractEncryptionTest, AHandleReconnectsAfterTheEncryptionChanged) {
  struct Change {
    const char* name;
    int initialMode;
    bool byOtherClient;
    int (*apply)(CameraClientHandle);
    // Null means the handle's reconnect logs in by itself with no further call.
    const char* loginAfterwards;  // the second login the handle still has to make, or null
  };
  const Change changes[] = {
      {"this handle sets mode 2", 0, false, [](CameraClientHandle h) { return CameraClient_SetEncryptMode(h, "123456", 2); },
       nullptr},
      {"this handle sets mode 0", 2, false, [](CameraClientHandle h) { return CameraClient_SetEncryptMode(h, "123456", 0); },
       nullptr},
      {"this handle changes the password", 2, false,
       [](CameraClientHandle h) { return CameraClient_SetEncryptPassword(h, "123456", "654321"); }, nullptr},
      {"another client sets mode 0", 2, true,
       [](CameraClientHandle h) { return CameraClient_SetEncryptMode(h, "123456", 0); }, nullptr},
      {"another client changes the password", 2, true,
       [](CameraClientHandle h) { return CameraClient_ResetEncryptPassword(h, "888888", "654321"); }, "654321"},
  };
  // Opens a handle and makes the second login only when the camera is in mode 2.
  auto openLoggedIn = [](SimCameras& sim) {
    const CameraClientHandle handle = sim.Open(0);
    CameraClientEncryptInfo info{};
    CameraClient_GetEncryptInfo(handle, &info);
    if (info.currentMode == 2) {
      CameraClient_ApplyEncryptInfo(handle, &info);
      CameraClient_LoginEncrypted(handle, "123456");
    }
    return handle;
  };
  for (const Change& change : changes) {
    SimCameras sim;
    camsim::CameraProfile profile;
    profile.encryptMode = change.initialMode;
    profile.userPassword = "123456";
    profile.masterPassword = "888888";
    ASSERT_TRUE(sim.Add(1, profile));
    const CameraClientHandle handle = openLoggedIn(sim);
    int a = 0, b = 0, c = 0, d = 0;
    ASSERT_EQ(CameraClient_GetFirmwareVersion(handle, &a, &b, &c, &d), 0) << change.name;
    // For the other-client cases, a second handle makes the change, so the first handle doesn't
    // know of it.
    ASSERT_EQ(change.apply(change.byOtherClient ? openLoggedIn(sim) : handle), 0) << change.name;

    // Dropping every connection forces the first handle to reconnect under the new settings.
    sim.Camera(0).CloseConnections();
    int state = 0;
    ASSERT_TRUE(Eventually([&] { return CameraClient_GetConnectState(handle, &state) == 0 && state == 1; }))
        << change.name;
    // After another client changed the password, the handle's reconnect can't finish the second
    // login: calls fail until the new password is given.
    if (change.loginAfterwards != nullptr) {
      EXPECT_NE(CameraClient_GetFirmwareVersion(handle, &a, &b, &c, &d), 0) << change.name;
      ASSERT_EQ(CameraClient_LoginEncrypted(handle, change.loginAfterwards), 0) << change.name;
    }
    EXPECT_EQ(CameraClient_GetFirmwareVersion(handle, &a, &b, &c, &d), 0) << change.name;
  }
}

TEST(ContractEncryptionTest, ModesAndPasswordsChangeWithTheRightPassword) {
  SimCameras sim;
  camsim::CameraProfile profile;
  profile.userPassword = "123456";
  profile.masterPassword = "888888";
  ASSERT_TRUE(sim.Add(1, profile));
  const CameraClientHandle handle = sim.Open(0);
  // Each encryption change is refused with a wrong password.
  EXPECT_NE(CameraClient_SetEncryptMode(handle, "bad", 1), 0);
  ASSERT_EQ(CameraClient_SetEncryptMode(handle, "123456", 1), 0);
  CameraClientEncryptInfo info{};
  ASSERT_EQ(CameraClient_GetEncryptInfo(handle, &info), 0);
  EXPECT_EQ(info.currentMode, 1);
  EXPECT_NE(CameraClient_SetEncryptPassword(handle, "bad", "654321"), 0);
  ASSERT_EQ(CameraClient_SetEncryptPassword(handle, "123456", "654321"), 0);
  // After the password changed, the old password no longer works.
  EXPECT_NE(CameraClient_SetEncryptMode(handle, "123456", 0), 0);
  EXPECT_NE(CameraClient_ResetEncryptPassword(handle, "bad", "111111"), 0);
  // The master password resets the user password without knowing it.
  ASSERT_EQ(CameraClient_ResetEncryptPassword(handle, "888888", "111111"), 0);
  EXPECT_EQ(CameraClient_SetEncryptMode(handle, "111111", 0), 0);
}

TEST(ContractWebSessionTest, TheSessionIdOpensThePages) {
  SimCameras sim;
  ASSERT_TRUE(sim.Add(1));
  auto& camera = sim.Camera(0);
  int lifetime = 0, sessions = -1;
  // The web session is prepared by address and port, without a handle.
  ASSERT_EQ(CameraClient_PrepareWebSession(camera.Ip().c_str(), camera.Port(), &lifetime, &sessions), 0);
  EXPECT_GT(lifetime, 0);
  const CameraClientHandle handle = sim.Open(0);
  char id[256] = {};
  ASSERT_EQ(CameraClient_GetWebSessionId(handle, id, sizeof id), 0);
  ASSERT_GT(std::strlen(id), 0u);
  // The page opens only with the session id from this handle; no cookie or a made-up one is
  // refused.
  EXPECT_EQ(HttpStatus(camera.Ip(), camera.Port(), "/htmldata/SetNetPort.htm", id), 200);
  EXPECT_NE(HttpStatus(camera.Ip(), camera.Port(), "/htmldata/SetNetPort.htm", ""), 200);
  EXPECT_NE(HttpStatus(camera.Ip(), camera.Port(), "/htmldata/SetNetPort.htm", "forged"), 200);
  // The control protocol still works beside the pages on the same port.
  int type = -1;
  EXPECT_EQ(CameraClient_GetHardwareType(handle, &type), 0);
}

TEST(ContractAddressTest, TheCameraAnswersAtItsNewAddressAtOnce) {
  SimCameras sim;
  ASSERT_TRUE(sim.Add(1));
  const CameraClientHandle handle = sim.Open(0);
  CameraClientNetParam param{};
  ASSERT_EQ(CameraClient_GetNetParam(handle, &param), 0);
  const std::string oldIp = param.ip;
  // An unused address in the simulator's range.
  const std::string newIp = sim.SpareIp(250);
  // Clears the whole field before the copy, so the new address is zero-terminated even when
  // shorter than the old one.
  std::memset(param.ip, 0, sizeof param.ip);
  std::memcpy(param.ip, newIp.data(), newIp.size());
  ASSERT_EQ(CameraClient_SetNetParam(handle, &param), 0);
  EXPECT_EQ(sim.Camera(0).Ip(), newIp);

  // The simulator's default account, also used by the other opens.
  const CameraClientHandle reopened = CameraClient_Open(newIp.c_str(), param.port, "qorvt", "qorvt");
  EXPECT_NE(reopened, 0);
  // Nothing answers at the old address any more.
  EXPECT_EQ(CameraClient_Open(oldIp.c_str(), param.port, "qorvt", "qorvt"), 0);
  // The first handle follows the camera.
  int a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(CameraClient_GetFirmwareVersion(handle, &a, &b, &c, &d), 0);
  int state = 0;
  EXPECT_EQ(CameraClient_GetConnectState(handle, &state), 0);
  EXPECT_EQ(state, 1);
}

// Reboots and updates on the simulator's virtual clock.
class ContractRebootTest : public testing::Test {
 protected:
  ContractRebootTest() : m_sim(Options()) {}
  static SimCameras::Options Options() {
    SimCameras::Options options;
    // On the virtual clock, reboot downtime and update phases pass only when the test advances
    // time.
    options.virtualClock = true;
    options.timing.rebootDowntime = 20s;
    options.timing.updateWriting = 5s;
    options.timing.updateVerifying = 5s;
    return options;
  }
  void SetUp() override {
    ASSERT_TRUE(m_sim.Add(1));
    m_handle = m_sim.Open(0);
    ASSERT_NE(m_handle, 0);
  }
  // Moves the clock, then waits for the simulator to act on the time it reached.
  void Advance(std::chrono::milliseconds time) {
    m_sim.Clock()->Advance(time);
    ASSERT_TRUE(m_sim.Simulator().Settle());
  }
  // Reads the handle's connect state; the tests expect 1 when connected and 0 when not.
  int ConnectState() {
    int state = 0;
    EXPECT_EQ(CameraClient_GetConnectState(m_handle, &state), 0);
    return state;
  }

  SimCameras m_sim;
  CameraClientHandle m_handle = 0;
};

TEST_F(ContractRebootTest, TheHandleSurvivesAReboot) {
  std::atomic<int> plates{0};
  // The callback is registered before the reboot, so its return below shows subscriptions were
  // restored.
  ASSERT_EQ(CameraClient_SetPlateCallback(m_handle, CountPlate, &plates, 0), 0);
  EXPECT_EQ(ConnectState(), 1);
  ASSERT_EQ(CameraClient_Reboot(m_handle), 0);
  ASSERT_TRUE(Eventually([&] { return !m_sim.Camera(0).IsUp(); }));
  EXPECT_EQ(ConnectState(), 0);
  // The downtime is 20 s: after 10 s the handle is still down, and after 20 s it is back.
  Advance(10s);
  EXPECT_EQ(ConnectState(), 0);  // still down
  Advance(10s);
  EXPECT_EQ(ConnectState(), 1);
  // Subscriptions came back with the connection.
  ASSERT_EQ(CameraClient_ForceTrigger(m_handle), 0);
  // Lets the simulator deliver the triggered plate before the count is checked.
  m_sim.Simulator().Settle();
  EXPECT_TRUE(Eventually([&] { return plates == 1; }));
}

TEST_F(ContractRebootTest, AnUpdateRunsItsStatesAndTheNewVersionComesWithTheReboot) {
  const auto folder = std::filesystem::temp_directory_path() / ("camera_fw_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "lpr_5.4.0.bin").string();
  const auto image = *protocol::BuildFirmwareImage(protocol::FirmwareVersion{{5, 4, 0, 1}}, std::vector<std::uint8_t>(5000, 7));
  ASSERT_TRUE(os::WriteWholeFile(path, std::string(image.begin(), image.end())));

  ASSERT_EQ(CameraClient_StartUpdate(m_handle, path.c_str()), 0);
  // The update state goes 2, then 3 after the 5 s of writing, then 1 after the 5 s of verifying.
  EXPECT_EQ(CameraClient_GetUpdateState(m_handle), 2);
  Advance(5s);
  EXPECT_EQ(CameraClient_GetUpdateState(m_handle), 3);
  Advance(5s);
  EXPECT_EQ(CameraClient_GetUpdateState(m_handle), 1);
  int a = 0, b = 0, c = 0, d = 0;
  ASSERT_EQ(CameraClient_GetFirmwareVersion(m_handle, &a, &b, &c, &d), 0);
  EXPECT_NE(a * 1000 + b * 100 + c * 10 + d, 5401);  // in force only after the reboot

  ASSERT_EQ(CameraClient_Reboot(m_handle), 0);
  ASSERT_TRUE(Eventually([&] { return !m_sim.Camera(0).IsUp(); }));
  // Seen down by the handle before the camera comes back: a call on the connection the reboot
  // ended fails once, however late its end is noticed.
  EXPECT_EQ(ConnectState(), 0);
  Advance(20s);
  EXPECT_EQ(ConnectState(), 1);
  ASSERT_EQ(CameraClient_GetFirmwareVersion(m_handle, &a, &b, &c, &d), 0);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{5, 4, 0, 1}));
  std::filesystem::remove_all(folder);
}

TEST_F(ContractRebootTest, ARejectedImageEndsFailed) {
  const auto folder = std::filesystem::temp_directory_path() / ("camera_fw_bad_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "lpr.bin").string();
  const auto image = *protocol::BuildFirmwareImage(protocol::FirmwareVersion{{5, 4, 0, 2}}, std::vector<std::uint8_t>(100, 1));
  ASSERT_TRUE(os::WriteWholeFile(path, std::string(image.begin(), image.end())));
  // The camera rejects the image once it has been written.
  m_sim.Camera(0).With([](camsim::CameraState& state) { state.rejectFirmware = true; });
  ASSERT_EQ(CameraClient_StartUpdate(m_handle, path.c_str()), 0);
  Advance(5s);
  Advance(5s);
  // After the writing and verifying phases, a rejected image leaves state 4, not the 1 of a
  // successful update.
  EXPECT_EQ(CameraClient_GetUpdateState(m_handle), 4);
  std::filesystem::remove_all(folder);
}

TEST_F(ContractRebootTest, ADroppedReplyTimesOutOnTheLibraryClock) {
  // The camera drops one reply to this call and answers normally after that.
  m_sim.Camera(0).Faults().Set(Operation::GetLedMode, MakeFault([](camsim::Fault& f) { f.dropReply = true; f.times = 1; }));
  int mode = -5;
  // The call runs on its own thread, because it waits on the virtual clock the test must move.
  CallOnVirtualTime call(*m_sim.Clock(), [&] { return CameraClient_GetLedMode(m_handle, &mode); });
  // Move the clock only once this call is waiting on it, so the time isn't spent while the request
  // is still in flight.
  ASSERT_TRUE(call.Waiting());
  ASSERT_TRUE(Eventually([&] { return m_sim.Camera(0).Calls().CountOf(Operation::GetLedMode) == 1; }));
  // Ten virtual seconds run out the call's reply timeout.
  m_sim.Clock()->Advance(10s);
  const std::optional<int> result = call.Result();
  ASSERT_TRUE(result.has_value()) << "the call outlasted its reply timeout";
  EXPECT_NE(*result, 0);
  // A failed call leaves its output untouched.
  EXPECT_EQ(mode, -5);
  // The fault applied only once, so the next call succeeds.
  EXPECT_EQ(CameraClient_GetLedMode(m_handle, &mode), 0);
}

TEST_F(ContractRebootTest, ARebootInsteadOfAnAnswerFailsTheCall) {
  // The camera reboots once instead of answering this call.
  m_sim.Camera(0).Faults().Set(Operation::GetFlip, MakeFault([](camsim::Fault& f) { f.reboot = true; f.times = 1; }));
  int flip = -5;
  EXPECT_NE(CameraClient_GetFlip(m_handle, &flip), 0);
  EXPECT_EQ(flip, -5);
  // The call fails and the handle reports itself down until the 20 s downtime passes.
  EXPECT_EQ(ConnectState(), 0);
  Advance(20s);
  EXPECT_EQ(ConnectState(), 1);
  EXPECT_EQ(CameraClient_GetFlip(m_handle, &flip), 0);
}

class ContractFaultTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_sim.Add(1));
    m_handle = m_sim.Open(0);
    ASSERT_NE(m_handle, 0);
  }
  camsim::FaultPlan& Faults() { return m_sim.Camera(0).Faults(); }

  SimCameras m_sim;
  CameraClientHandle m_handle = 0;
};

TEST_F(ContractFaultTest, AnErrorStatusFailsTheCallAndLeavesTheOutputs) {
  Faults().Set(Operation::GetNetParam, camsim::Fault{.status = Status::Failed});
  CameraClientNetParam param;
  // A marker byte in every field shows whether a failed call wrote anything.
  std::memset(&param, 0x3C, sizeof param);
  EXPECT_NE(CameraClient_GetNetParam(m_handle, &param), 0);
  EXPECT_EQ(param.ip[0], 0x3C);
  Faults().Set(Operation::SetLedSchedule, camsim::Fault{.status = Status::InvalidArgument});
  CameraClientLedSchedule schedule{};
  EXPECT_NE(CameraClient_SetLedSchedule(m_handle, &schedule), 0);
  // With the faults cleared, the same call succeeds again.
  Faults().ClearAll();
  EXPECT_EQ(CameraClient_GetNetParam(m_handle, &param), 0);
}

TEST_F(ContractFaultTest, ASlowAnswerStillArrives) {
  // A 300 ms delay in real time, since this fixture does not use the virtual clock.
  Faults().Set(Operation::GetShutter, MakeFault([](camsim::Fault& f) { f.delay = 300ms; }));
  int shutter = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CameraClient_GetShutter(m_handle, &shutter), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

TEST_F(ContractFaultTest, ADisconnectFailsOneCallAndTheNextReconnects) {
  // The camera closes the connection once instead of answering.
  Faults().Set(Operation::GetFlip, MakeFault([](camsim::Fault& f) { f.disconnect = true; f.times = 1; }));
  int flip = -5;
  EXPECT_NE(CameraClient_GetFlip(m_handle, &flip), 0);
  EXPECT_EQ(flip, -5);
  // The next call reconnects and succeeds.
  EXPECT_EQ(CameraClient_GetFlip(m_handle, &flip), 0);
}

TEST_F(ContractFaultTest, ACameraThatRefusesConnectionsIsNotReachable) {
  auto& camera = m_sim.Camera(0);
  camera.RefuseConnections(true);
  // While connections are refused, opening a new handle fails.
  EXPECT_EQ(m_sim.Open(0), 0);
  camera.CloseConnections();
  int state = 7;
  // Once its connection is closed, the handle reports itself down.
  ASSERT_TRUE(Eventually([&] { return CameraClient_GetConnectState(m_handle, &state) == 0 && state == 0; }));
  camera.RefuseConnections(false);
  // Once connections are accepted again, the next state read already reports the handle connected.
  EXPECT_EQ(CameraClient_GetConnectState(m_handle, &state), 0);
  EXPECT_EQ(state, 1);
}

TEST_F(ContractFaultTest, AWrongLoginIsRefused) {
  // A wrong password and an unknown user are both refused, and neither opens a handle.
  EXPECT_EQ(m_sim.Open(0, "qorvt", "wrong"), 0);
  EXPECT_EQ(m_sim.Open(0, "nobody", "qorvt"), 0);
}

}  // namespace
}  // namespace camera::test
