// The search against scripted responders on loopback: each camera once per search, new ones and
// new addresses as they appear, and nothing reported once StopFindDevice has returned.

#include "cameraclient/CameraClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Eventually.h"
#include "platform/camera/protocol/SearchDatagram.h"

namespace camera::test {
namespace {

using namespace std::chrono_literals;

// Answers every probe with the answers it currently holds, `repeat` times each.
class SearchResponder {
 public:
  // Binds a UDP socket on loopback with port 0 (left zero by the value-initialised address), so
  // getsockname reports the port the system chose. Port() hands that port to Target. The serving
  // thread starts last, after m_fd and m_port are set, because it reads both.
  explicit SearchResponder(int repeat = 1) : m_repeat(repeat) {
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  // Setting m_stopping before join lets Serve leave its loop within one 20 ms poll timeout. The
  // socket is closed only once the thread can no longer read from it.
  ~SearchResponder() {
    m_stopping = true;
    m_thread.join();
    ::close(m_fd);
  }

  std::uint16_t Port() const { return m_port; }
  // Every answer shares netmask, gateway, port 8080 and value 2, so the tests tell cameras apart
  // only by ip and the id pair. The lock lets a test add answers while Serve is replying.
  void Add(const char* ip, std::uint32_t idLow, std::uint32_t idHigh) {
    protocol::SearchAnswer answer;
    answer.ip = ip;
    answer.netmask = "255.0.0.0";
    answer.gateway = "127.0.0.254";
    answer.port = 8080;
    answer.value = 2;
    answer.idLow = idLow;
    answer.idHigh = idHigh;
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
  }
  // Clear followed by Add makes a camera answer from a new address from the next probe on.
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_answers.clear();
  }
  // Counts only datagrams that decoded as probes, so tests can wait for a number of search rounds
  // to reach this responder.
  int Probes() const { return m_probes; }

 private:
  // Polls with a 20 ms timeout so that a stop is noticed even when no probe comes. For each
  // decoded probe it sends every held answer m_repeat times to the sender's address, each stamped
  // with that probe's searchId, and then one junk datagram.
  void Serve() {
    while (!m_stopping) {
      pollfd pfd{m_fd, POLLIN, 0};
      // A timeout or a poll error just goes round again to check m_stopping.
      if (::poll(&pfd, 1, 20) <= 0) continue;
      std::uint8_t datagram[64];
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t size = ::recvfrom(m_fd, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&from), &length);
      // A failed recvfrom returns -1; clamping it to 0 hands Decode an empty span instead of a
      // negative length.
      const auto probe = protocol::SearchProbe::Decode({datagram, static_cast<std::size_t>(std::max<ssize_t>(size, 0))});
      // Datagrams that are no probe are neither counted nor answered.
      if (!probe) continue;
      // The count rises before any answer is sent, so a test that sees Probes() rise may not have
      // the answers yet.
      ++m_probes;
      std::lock_guard lock(m_mutex);
      for (auto answer : m_answers) {
        // Each copy carries the searchId of the probe it replies to.
        answer.searchId = probe->searchId;
        const auto bytes = *answer.Encode();
        // With m_repeat 3, each answer goes out three times per probe.
        for (int i = 0; i < m_repeat; ++i) {
          ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
      }
      // Junk is ignored by the library.
      const std::uint8_t junk[76] = {'L', 'P', 'R', 'S', 1, 2};
      ::sendto(m_fd, junk, sizeof junk, 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  }

  // Number of copies of each answer per probe; defaults to 1.
  const int m_repeat;
  int m_fd = -1;
  std::uint16_t m_port = 0;
  // Written by the destructor and read by the serving thread, hence atomic.
  std::atomic<bool> m_stopping{false};
  // Incremented by the serving thread and read by the test thread.
  std::atomic<int> m_probes{0};
  // Guards m_answers between Add and Clear on the test thread and Serve on its own thread.
  std::mutex m_mutex;
  std::vector<protocol::SearchAnswer> m_answers;
  std::thread m_thread;
};

using Report = std::tuple<std::string, int, std::uint32_t, std::uint32_t, std::string, std::string>;

// Collects what the search callbacks report. Callbacks and test may run on different threads, so
// `all` is only touched under `mutex`. When stopFromInside is set, OnFoundEx calls StopFindDevice
// from inside the callback.
struct Reports {
  std::mutex mutex;
  std::vector<Report> all;
  std::atomic<bool> stopFromInside{false};
  std::size_t Size() {
    std::lock_guard lock(mutex);
    return all.size();
  }
};

// Appends ip, port, the id pair, netmask and gateway as one Report. The lock is released before
// the optional stop, so StopFindDevice is never called while this mutex is held.
int OnFoundEx(int, const char* ip, int port, int, uint32_t idLow, uint32_t idHigh, const char* netmask,
              const char* gateway, void* user) {
  auto* reports = static_cast<Reports*>(user);
  {
    std::lock_guard lock(reports->mutex);
    reports->all.emplace_back(ip, port, idLow, idHigh, netmask, gateway);
  }
  if (reports->stopFromInside) CameraClient_StopFindDevice();
  return 0;
}

// The basic callback gets no netmask or gateway. It stores the value as text in the netmask slot
// and an empty gateway, so both callbacks share one Report tuple.
int OnFound(int, const char* ip, int port, int value, uint32_t idLow, uint32_t idHigh, void* user) {
  auto* reports = static_cast<Reports*>(user);
  std::lock_guard lock(reports->mutex);
  reports->all.emplace_back(ip, port, idLow, idHigh, std::to_string(value), "");
  return 0;
}

// Saves CAMERACLIENT_SEARCH_TARGETS before Setup and restores it after Cleanup, so one test's list
// does not carry over to the next. A variable that was unset comes back set to an empty string.
class SearchTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* targets = std::getenv("CAMERACLIENT_SEARCH_TARGETS");
    m_savedTargets = targets != nullptr ? targets : "";
    CameraClient_Setup();
  }
  void TearDown() override {
    CameraClient_Cleanup();
    ::setenv("CAMERACLIENT_SEARCH_TARGETS", m_savedTargets.c_str(), 1);
  }
  void Target(std::initializer_list<const SearchResponder*> responders) {
    std::string list;
    for (const auto* responder : responders) {
      if (!list.empty()) list += ",";
      list += "127.0.0.1:" + std::to_string(responder->Port());
    }
    // Every list ends with an entry that is no address and one with port 0. The tests pass only if
    // the search still probes the real responders despite them.
    list += ",not-an-address:1,127.0.0.1:0";  // skipped
    ::setenv("CAMERACLIENT_SEARCH_TARGETS", list.c_str(), 1);
  }

  std::string m_savedTargets;
};

// The responder sends each answer three times per probe, and the wait lets at least two probes
// arrive. That is six copies per camera, yet exactly two reports are expected.
TEST_F(SearchTest, ReportsEachCameraOncePerSearch) {
  SearchResponder responder(3);
  responder.Add("127.0.10.1", 1, 100);
  responder.Add("127.0.10.2", 2, 100);
  Target({&responder});
  Reports reports;
  ASSERT_EQ(CameraClient_StartFindDeviceEx(OnFoundEx, &reports), 0);
  // Waiting for a second probe, not just two reports, checks that a later round of the same search
  // does not report the cameras again.
  ASSERT_TRUE(Eventually([&] { return reports.Size() == 2 && responder.Probes() >= 2; }));
  CameraClient_StopFindDevice();
  std::lock_guard lock(reports.mutex);
  ASSERT_EQ(reports.all.size(), 2u);
  // The set catches a camera reported twice even when the count happens to be right.
  std::set<Report> distinct(reports.all.begin(), reports.all.end());
  EXPECT_EQ(distinct.size(), 2u);
  EXPECT_TRUE(distinct.count(Report{"127.0.10.1", 8080, 1, 100, "255.0.0.0", "127.0.0.254"}));
}

// An answer whose address is no dotted quad names no camera anyone could open: it is dropped, and
// the camera that answers properly after it is reported alone.
TEST_F(SearchTest, AnswersWhoseAddressIsNoDottedQuadAreNotReported) {
  // Each malformed address gets its own id, 1 to 8, so none can be hidden as a repeat of another
  // camera. The valid address comes last with id 9.
  SearchResponder responder;
  std::uint32_t id = 1;
  for (const char* ip : {"999.999.999.999", "256.0.0.1", "127.0.10", "127.0.10.1.5", "camera-1", " 127.0.10.3",
                         "127.0.10.4 ", "127.0.-1.4"}) {
    responder.Add(ip, id++, 100);
  }
  responder.Add("127.0.10.1", id, 100);
  Target({&responder});
  Reports reports;
  ASSERT_EQ(CameraClient_StartFindDeviceEx(OnFoundEx, &reports), 0);
  // Answers are reported in the order they came, so the last one's report closes the round.
  ASSERT_TRUE(Eventually([&] { return reports.Size() >= 1; }));
  CameraClient_StopFindDevice();
  std::lock_guard lock(reports.mutex);
  ASSERT_EQ(reports.all.size(), 1u);
  EXPECT_EQ(std::get<0>(reports.all[0]), "127.0.10.1");
}

// The second responder starts empty. After the first report, a new id appears there, and id 1
// appears at a new address on the first responder. Three reports are expected in all.
TEST_F(SearchTest, ReportsNewCamerasAndNewAddressesAsTheyAppear) {
  SearchResponder first;
  SearchResponder second;
  first.Add("127.0.10.1", 1, 7);
  Target({&first, &second});
  Reports reports;
  ASSERT_EQ(CameraClient_StartFindDevice(OnFound, &reports), 0);
  ASSERT_TRUE(Eventually([&] { return reports.Size() == 1; }));
  second.Add("127.0.10.9", 9, 7);        // a camera switched on
  // Clearing first stops the first responder from still answering with the old address.
  first.Clear();
  first.Add("127.0.10.33", 1, 7);        // the first camera at a new address
  ASSERT_TRUE(Eventually([&] { return reports.Size() == 3; }));
  CameraClient_StopFindDevice();
  std::lock_guard lock(reports.mutex);
  EXPECT_EQ(std::get<0>(reports.all[0]), "127.0.10.1");
  EXPECT_EQ(std::get<4>(reports.all[0]), "2");  // the value travels
  std::set<std::string> addresses;
  for (const auto& report : reports.all) addresses.insert(std::get<0>(report));
  EXPECT_EQ(addresses, (std::set<std::string>{"127.0.10.1", "127.0.10.9", "127.0.10.33"}));
}

// The same search is started twice without a stop in between, and the camera must be reported in
// each. The count goes 1, then 2.
TEST_F(SearchTest, ANewSearchReportsEveryCameraAgain) {
  SearchResponder responder;
  responder.Add("127.0.10.1", 1, 1);
  Target({&responder});
  Reports reports;
  for (int search = 1; search <= 2; ++search) {
    ASSERT_EQ(CameraClient_StartFindDeviceEx(OnFoundEx, &reports), 0);
    ASSERT_TRUE(Eventually([&] { return reports.Size() == static_cast<std::size_t>(search); }));
  }
  CameraClient_StopFindDevice();
}

TEST_F(SearchTest, NothingIsReportedOnceStopReturns) {
  SearchResponder responder;
  responder.Add("127.0.10.1", 1, 1);
  Target({&responder});
  Reports reports;
  ASSERT_EQ(CameraClient_StartFindDeviceEx(OnFoundEx, &reports), 0);
  ASSERT_TRUE(Eventually([&] { return reports.Size() == 1; }));
  CameraClient_StopFindDevice();
  // This camera appears only after the stop returns, so any report of it would come from a search
  // that had ended.
  responder.Add("127.0.10.2", 2, 2);
  std::this_thread::sleep_for(1500ms);  // longer than a probe interval
  EXPECT_EQ(reports.Size(), 1u);
  CameraClient_StopFindDevice();  // harmless twice
}

// OnFoundEx stops the search inside the first report, while a second camera is still being
// answered. The 100 ms sleep gives a late second report time to show. No stop is called here, so
// TearDown's Cleanup ends the search.
TEST_F(SearchTest, ACallbackMayStopTheSearch) {
  SearchResponder responder;
  responder.Add("127.0.10.1", 1, 1);
  responder.Add("127.0.10.2", 2, 2);
  Target({&responder});
  Reports reports;
  reports.stopFromInside = true;
  ASSERT_EQ(CameraClient_StartFindDeviceEx(OnFoundEx, &reports), 0);
  ASSERT_TRUE(Eventually([&] { return reports.Size() == 1; }));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(reports.Size(), 1u);
}

// A target that has not answered is probed again within a fraction of a second; one that has
// answered waits the whole second.
TEST_F(SearchTest, ATargetThatHasNotAnsweredIsProbedAgainSooner) {
  // The silent responder holds no answers, so it never answers a probe.
  SearchResponder answering;
  SearchResponder silent;
  answering.Add("127.0.10.1", 1, 1);
  Target({&answering, &silent});
  Reports reports;
  ASSERT_EQ(CameraClient_StartFindDeviceEx(OnFoundEx, &reports), 0);
  ASSERT_TRUE(Eventually([&] { return silent.Probes() >= 4; }));  // at 0, 100, 300 and 700 ms
  EXPECT_LT(answering.Probes(), silent.Probes());
  CameraClient_StopFindDevice();
  // Only the answering responder's camera is reported, however often it was probed.
  EXPECT_EQ(reports.Size(), 1u);
}

// A gate for callbacks. `open` is guarded by `mutex`, and `released` wakes the callbacks waiting
// on it.
struct BlockedReports {
  Reports reports;
  std::mutex mutex;
  std::condition_variable released;
  bool open = false;
};

// Waits until the test opens the gate, then records as OnFoundEx does.
int OnFoundBlocking(int handle, const char* ip, int port, int value, uint32_t idLow, uint32_t idHigh,
                    const char* netmask, const char* gateway, void* user) {
  auto* blocked = static_cast<BlockedReports*>(user);
  {
    std::unique_lock lock(blocked->mutex);
    // The predicate covers a notify that comes before the wait starts, as well as spurious
    // wakeups.
    blocked->released.wait(lock, [&] { return blocked->open; });
  }
  // Forwards to the inner Reports, whose stopFromInside stays false, so nothing stops the search.
  return OnFoundEx(handle, ip, port, value, idLow, idHigh, netmask, gateway, &blocked->reports);
}

// Answers are read and probes sent while a callback takes its time; what came meanwhile is
// reported once the callback returns.
TEST_F(SearchTest, ASlowCallbackHoldsUpNeitherProbesNorAnswers) {
  // The first callback blocks at the gate. Probes must keep rising and the second camera's answer
  // must be taken in, so both reports come once the gate opens.
  SearchResponder responder;
  responder.Add("127.0.10.1", 1, 1);
  Target({&responder});
  BlockedReports blocked;
  ASSERT_EQ(CameraClient_StartFindDeviceEx(OnFoundBlocking, &blocked), 0);
  ASSERT_TRUE(Eventually([&] { return responder.Probes() >= 1; }));
  // Added while the first callback is blocked, so this answer can only arrive during the wait.
  responder.Add("127.0.10.2", 2, 2);
  ASSERT_TRUE(Eventually([&] { return responder.Probes() >= 3; }));  // the callback still waits
  {
    std::lock_guard lock(blocked.mutex);
    // Set under the mutex so that a callback cannot check `open` and then sleep past this change.
    blocked.open = true;
  }
  blocked.released.notify_all();
  ASSERT_TRUE(Eventually([&] { return blocked.reports.Size() == 2; }));
  CameraClient_StopFindDevice();
}

}  // namespace
}  // namespace camera::test
