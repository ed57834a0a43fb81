// The plate query's record feed, CSV export and picture download against a simulated camera in
// the process; the test stands in for the window and takes what they post.

#include "configtool/features/platequery/PlateCsvExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "configtool/features/platequery/PlateCsvFile.h"
#include "configtool/features/platequery/PlateExportEvent.h"
#include "configtool/features/platequery/PlateImageDownload.h"
#include "configtool/features/platequery/PlateRecordFeed.h"
#include "platform/os/File.h"
#include "sim/SeedData.h"
#include "tests/camera/SimCameras.h"
#include "tests/common/TempFolder.h"
#include "tests/configtool/whitelist/PostedMessages.h"

namespace {

using namespace std::chrono_literals;
using wlist::test::PostedMessages;

// The range spans 2000 to 2099 with an empty plate text, so counting with it covers every seeded
// record, as the first test asserts with 40.
const PlateQueryTexts kAllDay{"2000-01-01 00:00:00", "2099-12-31 23:59:59", ""};

class PlateQueryWorkersTest : public testing::Test {
 protected:
  // The clock choice goes through the constructor because m_sim is built in the initializer list;
  // the virtual-time fixture passes true.
  explicit PlateQueryWorkersTest(bool virtualClock = false) : m_sim(OnClock(virtualClock)) {}
  static camera::test::SimCameras::Options OnClock(bool virtualClock) {
    camera::test::SimCameras::Options options;
    options.virtualClock = virtualClock;
    return options;
  }

  // One simulated camera is added and opened; the feed posts to PostedMessages::Window, so
  // everything it sends arrives in m_posted.
  void SetUp() override {
    ASSERT_TRUE(m_sim.Add(1));
    m_handle = m_sim.Open(0);
    ASSERT_NE(m_handle, 0);
    m_feed = std::make_shared<PlateRecordFeed>(m_handle, PostedMessages::Window());
  }

  void Seed(std::size_t records) { camsim::SeedPlateRecords(m_sim.Camera(0), records, 7); }
  // Ids in the order the camera's store holds them; the tests take that order as page order.
  std::vector<int> StoredIds() {
    return m_sim.Camera(0).With([](camsim::CameraState& state) {
      std::vector<int> ids;
      for (const auto& record : state.plates.Records()) ids.push_back(record.result.recordId);
      return ids;
    });
  }

  // The window's part: records go to the export (or are dropped), until the export's end.
  std::optional<LPARAM> ServeExport(PlateCsvExport& exporter, std::chrono::milliseconds timeout = 20s) {
    // Every message other than the end is taken as a record whose wParam owns a heap
    // PlateQueryRecordMessage; the unique_ptr frees it after Take. The end's lParam is returned, 1
    // where every page was asked and 0 where the camera refused one; nullopt means no end came
    // within the timeout.
    while (const auto message = m_posted.Next(timeout)) {
      if (message->message == WM_PLATE_EXPORT_DONE) return message->lParam;
      std::unique_ptr<PlateQueryRecordMessage> record(reinterpret_cast<PlateQueryRecordMessage*>(message->wParam));
      exporter.Take(*record);
    }
    return std::nullopt;
  }
  // Frees the records posted while nobody served the export, until 300 ms pass without a message;
  // any other message, the export's end included, fails the check.
  void DropRecords() {
    while (const auto message = m_posted.Next(300ms)) {
      EXPECT_EQ(message->message, WM_PLATE_QUERY_RECORD);
      delete reinterpret_cast<PlateQueryRecordMessage*>(message->wParam);
    }
  }

  PostedMessages m_posted;
  camera::test::SimCameras m_sim;
  CameraClientHandle m_handle = 0;
  // Shared because each PlateCsvExport is given the feed too; every test calls Stop on it at its
  // end.
  std::shared_ptr<PlateRecordFeed> m_feed;
  TempFolder m_folder;
};

TEST_F(PlateQueryWorkersTest, RecordsOfAnEarlierPageAreNeverCurrent) {
  Seed(40);
  const std::vector<int> ids = StoredIds();
  ASSERT_EQ(m_feed->Count(kAllDay), 40);
  // The first page, rows 0 to 19; 0 means the request went out.
  ASSERT_EQ(m_feed->RequestPage(kAllDay, 0, 20), 0);
  // Only one record of the first page is taken before the second page is asked, so the rest of
  // page one still arrives after the newer request.
  const auto first = m_posted.Next();
  ASSERT_TRUE(first);
  std::vector<std::unique_ptr<PlateQueryRecordMessage>> messages;
  messages.emplace_back(reinterpret_cast<PlateQueryRecordMessage*>(first->wParam));
  ASSERT_EQ(m_feed->RequestPage(kAllDay, 20, 40), 0);
  // Collects what remains until 500 ms of quiet: the rest of page one and all of page two.
  while (const auto message = m_posted.Next(500ms)) {
    messages.emplace_back(reinterpret_cast<PlateQueryRecordMessage*>(message->wParam));
  }
  std::set<int> current;
  for (const auto& message : messages) {
    const int id = message->record.recordId;
    // Only records of the latest request are current; any stale one must be among the first 20
    // stored ids.
    if (m_feed->IsCurrent(*message)) {
      current.insert(id);
    } else {
      EXPECT_LT(std::find(ids.begin(), ids.end(), id) - ids.begin(), 20) << id;
    }
  }
  // The current records are exactly the stored ids from index 20 to 39, the second page.
  EXPECT_EQ(current, std::set<int>(ids.begin() + 20, ids.end()));
  m_feed->Stop();
}

// 45 records: three pages, the last one short, and hidden plates among them.
TEST_F(PlateQueryWorkersTest, ExportWritesEveryRecordWithoutWaitingOnTheShortLastPage) {
  Seed(45);
  PlateCsvExport exporter(m_feed, PostedMessages::Window(), GetPlateExportEvent());
  const auto start = std::chrono::steady_clock::now();
  // The expected total is given with the range; with pages of 20 the feed asks 20, 20 and 5.
  exporter.Start(kAllDay, 45);
  EXPECT_TRUE(exporter.Running());
  const auto asked = ServeExport(exporter);
  ASSERT_TRUE(asked);
  EXPECT_EQ(*asked, 1);
  // Well under the 15 s page wait, which shows the short last page ended the export without being
  // waited out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(exporter.Rows(), 45);
  const auto path = exporter.WriteFile(m_folder.Path().string(), os::LocalTime{2026, 3, 7, 9, 5, 4, 0, 6});
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, m_folder.File("plate_20260307_090504.csv"));
  const auto text = os::ReadWholeFile(*path);
  ASSERT_TRUE(text);
  // rfind at position 0 is a starts-with check: the header comes first.
  EXPECT_EQ(text->rfind(PlateCsvHeaderLine(), 0), 0u);
  std::vector<int> written;
  // Each row ends in CRLF, so stepping past every CRLF lands exactly on size() after the last row;
  // atoi reads the id up to its comma.
  for (std::size_t line = text->find("\r\n") + 2; line < text->size(); line = text->find("\r\n", line) + 2) {
    written.push_back(std::atoi(text->c_str() + line));
  }
  EXPECT_EQ(written, StoredIds());  // in page order, which is time order
  EXPECT_NE(text->find(",*******,"), std::string::npos);
  m_feed->Stop();
}

TEST_F(PlateQueryWorkersTest, AFileThatCannotBeWrittenIsReportedAndRemoved) {
  Seed(3);
  PlateCsvExport exporter(m_feed, PostedMessages::Window(), GetPlateExportEvent());
  exporter.Start(kAllDay, 3);
  ASSERT_TRUE(ServeExport(exporter));
  // The folder does not exist, so the write fails and no path is returned.
  EXPECT_FALSE(exporter.WriteFile(m_folder.File("missing"), os::LocalTime{}));
  m_feed->Stop();
}

TEST_F(PlateQueryWorkersTest, ACloseStopsTheExportWithoutItsFifteenSeconds) {
  Seed(45);
  {
    PlateCsvExport exporter(m_feed, PostedMessages::Window(), GetPlateExportEvent());
    exporter.Start(kAllDay, 45);
    // The worker posts the first page's records, which nobody takes, and then waits on the page
    // event.
    std::this_thread::sleep_for(100ms);  // the worker waits for a page nobody takes
    const auto start = std::chrono::steady_clock::now();
    // The stop has to cut that wait short, well inside 2 s instead of the 15 s.
    exporter.StopAndWait();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_FALSE(exporter.Running());
  }
  m_feed->Stop();
  DropRecords();  // and no end message among them
}

class PlateQueryOnVirtualTimeTest : public PlateQueryWorkersTest {
 protected:
  // Same fixture on the virtual clock, so the 15 s page wait is passed by advancing the clock and
  // not by sleeping.
  PlateQueryOnVirtualTimeTest() : PlateQueryWorkersTest(true) {}
};

// A page that does not come whole within 15 s is given up; the export ends with what arrived, every
// page having been asked.
TEST_F(PlateQueryOnVirtualTimeTest, APageThatDoesNotComeWholeTimesOut) {
  Seed(22);
  PlateCsvExport exporter(m_feed, PostedMessages::Window(), GetPlateExportEvent());
  // Pages of 20 and 5 are expected; the camera gives 20 and then 2.
  exporter.Start(kAllDay, 25);  // the camera has only 22: the second page stays three short
  // Its two records taken, the page's request has come back: the clock moves only the page's wait
  // from then on (a call still waiting for its reply would time out).
  while (exporter.Rows() < 22) {
    const auto message = m_posted.Next(20s);
    ASSERT_TRUE(message);
    ASSERT_EQ(message->message, WM_PLATE_QUERY_RECORD);
    const std::unique_ptr<PlateQueryRecordMessage> record(reinterpret_cast<PlateQueryRecordMessage*>(message->wParam));
    exporter.Take(*record);
  }
  std::optional<LPARAM> asked;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  // One virtual second per round, each round serving messages for 50 ms of real time; fifteen
  // rounds pass the page wait, and 60 s of real time bound the loop.
  while (!asked && std::chrono::steady_clock::now() < deadline) {
    m_sim.Clock()->Advance(1s);
    asked = ServeExport(exporter, 50ms);
  }
  ASSERT_TRUE(asked);
  EXPECT_EQ(*asked, 1);
  EXPECT_EQ(exporter.Rows(), 22);
  const auto path = exporter.WriteFile(m_folder.Path().string(), os::LocalTime{2026, 3, 7, 9, 5, 4, 0, 6});
  ASSERT_TRUE(path);
  const auto text = os::ReadWholeFile(*path);
  ASSERT_TRUE(text);
  // The header plus the 22 records that came, one line each.
  EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 23);
  m_feed->Stop();
}

// A page request the camera refuses ends the export at once, and says so.
TEST_F(PlateQueryWorkersTest, APageRequestTheCameraRefusesEndsTheExport) {
  Seed(45);
  camsim::Fault refused{camera::protocol::Status::Failed};
  // With after set to 1 the first page request is served and the second refused, as the row and
  // call counts below show.
  refused.after = 1;
  m_sim.Camera(0).Faults().Set(camera::protocol::Operation::PlateQueryPage, refused);
  PlateCsvExport exporter(m_feed, PostedMessages::Window(), GetPlateExportEvent());
  exporter.Start(kAllDay, 45);
  const auto asked = ServeExport(exporter);
  ASSERT_TRUE(asked);
  // 0 marks an export ended by a refusal; the 20 rows of the first page are kept.
  EXPECT_EQ(*asked, 0);
  EXPECT_EQ(exporter.Rows(), 20);
  EXPECT_EQ(m_sim.Camera(0).Calls().CountOf(camera::protocol::Operation::PlateQueryPage), 2u);
  m_feed->Stop();
}

TEST(PlateExportEvent, IsOneForTheProcessAndAWaitGivesUpAfterFifteenSeconds) {
  os::VirtualClock clock;
  // The clock is installed for the whole process and taken out again at the test's end.
  os::SetClock(&clock);
  os::ManualResetEvent& event = GetPlateExportEvent();
  EXPECT_EQ(&event, &GetPlateExportEvent());
  // Reset so that a state set by an earlier test cannot end the wait at once.
  event.Reset();
  std::atomic<int> result{-1};
  // -1 while the wait lasts; 1 if the event was set, 0 on a timeout.
  std::thread waiter([&] { result = event.Wait(kPlateExportPageWait) ? 1 : 0; });
  // Advancing only counts once the thread is sleeping on the virtual clock.
  ASSERT_TRUE(clock.WaitForSleepers(1));
  // One millisecond short of the 15 s; the real 50 ms gives the waiter a chance to return early if
  // it would.
  clock.Advance(14999ms);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(result, -1);
  clock.Advance(1ms);
  waiter.join();
  EXPECT_EQ(result, 0);
  os::SetClock(nullptr);
}

TEST_F(PlateQueryWorkersTest, DownloadsAPictureAndRefusesWhatItCannotHold) {
  Seed(2);
  const std::vector<int> ids = StoredIds();
  // A third record copied from the first under a new id, its JPEG one byte larger than
  // kPlatePictureBufferBytes.
  const int tooLarge = m_sim.Camera(0).With([&](camsim::CameraState& state) {
    camsim::PlateRecord record;
    record.result = state.plates.Records()[0].result;
    record.result.recordId = state.plates.NextId();
    record.jpeg = std::make_shared<const std::vector<std::uint8_t>>(kPlatePictureBufferBytes + 1, 0xFF);
    state.plates.Add(record);
    return record.result.recordId;
  });
  struct Case {
    CameraClientHandle handle;
    int id;
    bool saved;
  };
  // A stored picture is saved; the oversized one, id 0 and handle 0 are each refused.
  const Case cases[] = {{m_handle, ids[0], true}, {m_handle, tooLarge, false}, {m_handle, 0, false}, {0, ids[1], false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string path = m_folder.File(std::to_string(c.id) + ".jpg");
    // Each download posts one WM_PLATE_IMAGE_LOADED whose wParam owns a PlateImageLoaded; a
    // refusal carries an empty path and leaves no file.
    StartPlateImageDownload(c.handle, PostedMessages::Window(), c.id, path);
    const auto message = m_posted.Next();
    ASSERT_TRUE(message);
    ASSERT_EQ(message->message, WM_PLATE_IMAGE_LOADED);
    std::unique_ptr<PlateImageLoaded> loaded(reinterpret_cast<PlateImageLoaded*>(message->wParam));
    EXPECT_EQ(loaded->recordId, c.id);
    EXPECT_EQ(loaded->path, c.saved ? path : "");
    EXPECT_EQ(os::PathExists(path), c.saved);
  }
  const auto saved = os::ReadWholeFile(m_folder.File(std::to_string(ids[0]) + ".jpg"));
  const auto stored = m_sim.Camera(0).With([&](camsim::CameraState& state) { return state.plates.Image(ids[0]); });
  ASSERT_TRUE(saved && stored);
  // The saved file holds exactly the bytes the camera stores for that record.
  EXPECT_EQ(std::vector<std::uint8_t>(saved->begin(), saved->end()), *stored);
}

}  // namespace
