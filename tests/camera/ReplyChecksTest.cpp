// The library against a camera that answers whatever the test scripts: every reply is checked
// before use, and a bad one fails its call without touching the caller's memory.

#include "cameraclient/CameraClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "CallOnVirtualTime.h"
#include "ScriptedCamera.h"
#include "platform/camera/protocol/DeviceMessages.h"
#include "platform/camera/protocol/FixedPayload.h"
#include "platform/camera/protocol/PayloadWriter.h"
#include "platform/camera/protocol/PlateMessages.h"
#include "platform/camera/protocol/WhiteListMessages.h"
#include "platform/os/Clock.h"

namespace camera::test {
namespace {

using protocol::Frame;
using protocol::Operation;
using protocol::Status;

// Fill byte written over out-values before a call that should fail. Any byte still equal to it
// afterwards shows the library left that memory alone.
constexpr std::uint8_t kUntouched = 0xAB;

// Answers each operation with what the test put in the table, else Ok with an empty payload.
class ReplyChecksTest : public testing::Test {
 protected:
  // The library is set up before the scripted camera starts. The camera's callback sends every
  // request through Answer, so a test can change the table while the camera is running.
  void SetUp() override {
    CameraClient_Setup();
    m_camera = std::make_unique<ScriptedCamera>([this](const Frame& request) { return Answer(request); });
  }

  // The library is cleaned up before the camera is destroyed. m_camera may already be null when a
  // test reset it, and resetting a null unique_ptr does nothing.
  void TearDown() override {
    CameraClient_Cleanup();
    m_camera.reset();
  }

  // A nonzero handle means success, and the tests compare it with 0. Tests that need other
  // arguments call CameraClient_Open directly.
  CameraClientHandle Open() { return CameraClient_Open("127.0.0.1", m_camera->Port(), "qorvt", "qorvt"); }

  // Replaces any earlier answer for the same operation. The lock is needed because Answer reads
  // the table from the camera's side while the test writes it.
  void On(Operation operation, std::function<camera::test::Answer(const Frame&)> answer) {
    std::lock_guard lock(m_mutex);
    m_answers[operation] = std::move(answer);
  }

  // The payload is captured by value, so it outlives the caller's copy. The reply echoes the
  // request header, so its operation and sequence match the request.
  void Reply(Operation operation, Bytes payload) {
    On(operation, [payload](const Frame& request) { return Answer::Reply(request.header, payload); });
  }

  // Copies the answer out under the lock and calls it after the lock is released. A slow scripted
  // answer therefore never holds m_mutex while a test calls On.
  camera::test::Answer Answer(const Frame& request) {
    std::function<camera::test::Answer(const Frame&)> answer;
    {
      std::lock_guard lock(m_mutex);
      const auto it = m_answers.find(request.header.operation);
      if (it != m_answers.end()) answer = it->second;
    }
    return answer ? answer(request) : Answer::Reply(request.header);
  }

  std::unique_ptr<ScriptedCamera> m_camera;
  std::mutex m_mutex;
  // One answer per operation. A later On or Reply for the same operation overwrites the earlier
  // one.
  std::map<Operation, std::function<camera::test::Answer(const Frame&)>> m_answers;
};

// Blanks around the address are accepted, but a blank inside it is refused. Ports 0 and 65536 are
// refused, as is a null address. Three login answers then each make Open fail: an error status,
// raw bytes that are not a frame, and a Login reply carrying a payload.
TEST_F(ReplyChecksTest, OpenNeedsAReachableCameraAndAnAcceptedLogin) {
  EXPECT_NE(Open(), 0);
  EXPECT_NE(CameraClient_Open("  127.0.0.1 ", m_camera->Port(), "qorvt", "qorvt"), 0);  // typed with blanks
  EXPECT_EQ(CameraClient_Open("127.0.0. 1", m_camera->Port(), "qorvt", "qorvt"), 0);
  EXPECT_EQ(CameraClient_Open("127.0.0.1", 0, "qorvt", "qorvt"), 0);
  EXPECT_EQ(CameraClient_Open("127.0.0.1", 65536, "qorvt", "qorvt"), 0);
  EXPECT_EQ(CameraClient_Open(nullptr, m_camera->Port(), "qorvt", "qorvt"), 0);

  m_camera->SetLoginAnswer([](const Frame& login) { return Answer::Reply(login.header, {}, Status::LoginFailed); });
  EXPECT_EQ(Open(), 0);
  // The second member is true here, as in the Disconnect case below, and the first holds raw bytes
  // rather than a built frame.
  m_camera->SetLoginAnswer([](const Frame&) { return camera::test::Answer{{{'H', 'T', 'T', 'P', '/', '1'}}, true}; });
  EXPECT_EQ(Open(), 0);
  m_camera->SetLoginAnswer([](const Frame& login) { return Answer::Reply(login.header, {1, 2, 3}); });
  EXPECT_EQ(Open(), 0);  // Login has no reply payload
}

TEST_F(ReplyChecksTest, OpenFailsWhenNothingListens) {
  // The port is read before the camera is destroyed, so Open targets a port where nothing listens
  // any more.
  const std::uint16_t port = m_camera->Port();
  m_camera.reset();
  EXPECT_EQ(CameraClient_Open("127.0.0.1", port, "qorvt", "qorvt"), 0);
}

// A named scripted answer. The name becomes the parameterized test's suffix through the lambda
// passed to INSTANTIATE_TEST_SUITE_P.
struct BadReply {
  const char* name;
  std::function<Answer(const Frame&)> answer;
};

// The record starts zeroed, so a short ip keeps its terminating NUL. An ip as long as the field,
// or longer, fills it completely with no NUL; UnterminatedText relies on this.
Bytes NetParamBytes(const char* ip) {
  CameraClientNetParam param{};
  std::memcpy(param.ip, ip, std::min(std::strlen(ip), sizeof param.ip));
  std::strcpy(param.netmask, "255.0.0.0");
  param.port = 8080;
  return protocol::EncodeRecord(param);
}

// Fixture joining ReplyChecksTest with one BadReply parameter per instantiated case.
class BadNetParamReply : public ReplyChecksTest, public testing::WithParamInterface<BadReply> {};

// Scripts the bad answer, opens, and fills the record with kUntouched. It then expects a failure
// with every byte intact, and finally a success on the same handle once a good reply is scripted.
TEST_P(BadNetParamReply, FailsTheCallAndLeavesTheRecord) {
  On(Operation::GetNetParam, GetParam().answer);
  const CameraClientHandle handle = Open();
  ASSERT_NE(handle, 0);
  CameraClientNetParam param;
  std::memset(&param, kUntouched, sizeof param);
  EXPECT_NE(CameraClient_GetNetParam(handle, &param), 0);
  // ASSERT stops at the first changed byte and reports its index.
  for (std::size_t i = 0; i < sizeof param; ++i) {
    ASSERT_EQ(reinterpret_cast<const std::uint8_t*>(&param)[i], kUntouched) << "byte " << i;
  }
  // The handle is still usable: a good reply works (after a reconnect when the stream broke).
  Reply(Operation::GetNetParam, NetParamBytes("127.0.10.7"));
  ASSERT_EQ(CameraClient_GetNetParam(handle, &param), 0);
  EXPECT_STREQ(param.ip, "127.0.10.7");
}

// Overwrites offsets 16 to 19 with length, lowest byte first; for example, 1000 (0x3E8) becomes E8
// 03 00 00. The frame must be at least 20 bytes long. The tests use it so the declared length
// disagrees with the payload actually sent.
Bytes WithLength(Bytes frame, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) frame[16 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return frame;
}

// Short (65 bytes) and Long (67 bytes) bracket the 66-byte payload that the length cases send.
// OversizedLength declares 32u << 20 = 33554432 bytes.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadNetParamReply,
    testing::Values(
        BadReply{"Short", [](const Frame& r) { return Answer::Reply(r.header, Bytes(65)); }},
        BadReply{"Long", [](const Frame& r) { return Answer::Reply(r.header, Bytes(67)); }},
        BadReply{"Empty", [](const Frame& r) { return Answer::Reply(r.header); }},
        BadReply{"ErrorStatus", [](const Frame& r) { return Answer::Reply(r.header, {}, Status::Failed); }},
        BadReply{"ErrorStatusWithARecord",
                 [](const Frame& r) { return Answer::Reply(r.header, NetParamBytes("1.2.3.4"), Status::Busy); }},
        BadReply{"UnterminatedText", [](const Frame& r) { return Answer::Reply(r.header, NetParamBytes("127.000.000.0001")); }},
        BadReply{"OtherOperation",
                 [](const Frame& r) {
                   // The record is well formed, but the header names another operation, so it must
                   // not be accepted as the GetNetParam reply.
                   auto header = r.header;
                   header.operation = Operation::GetProvinceInfo;
                   return Answer::Reply(header, NetParamBytes("1.2.3.4"));
                 }},
        BadReply{"Garbage", [](const Frame&) { return Answer::Raw(Bytes(40, 0x5A)); }},
        BadReply{"HttpResponse", [](const Frame&) { return Answer::Raw({'H', 'T', 'T', 'P', '/', '1', '.', '1', ' ', '2',
                                                                         '0', '0', ' ', 'O', 'K', '\r', '\n', '\r', '\n',
                                                                         0}); }},
        BadReply{"OversizedLength",
                 [](const Frame& r) { return Answer::Raw(WithLength(ReplyFrame(r.header, Bytes(66)), 32u << 20)); }},
        BadReply{"LengthBeyondPayloadThenClose",
                 [](const Frame& r) {
                   // Declares 1000 bytes but sends only the 66-byte payload, then passes true. The
                   // reader is left with a frame shorter than its declared length.
                   return camera::test::Answer{{WithLength(ReplyFrame(r.header, Bytes(66)), 1000)}, true};
                 }},
        BadReply{"Disconnect", [](const Frame&) { return camera::test::Answer{{}, true}; }}),
    [](const testing::TestParamInfo<BadReply>& info) { return info.param.name; });

TEST_F(ReplyChecksTest, ABrokenStreamMakesTheNextCallReconnect) {
  // Twenty 0xFF bytes cannot be parsed as a reply. The next call must reconnect, so the camera
  // counts two connections: one from Open and one from the reconnect.
  On(Operation::GetLedMode, [](const Frame&) { return Answer::Raw(Bytes(20, 0xFF)); });
  const CameraClientHandle handle = Open();
  int mode = 7;
  EXPECT_NE(CameraClient_GetLedMode(handle, &mode), 0);
  EXPECT_EQ(mode, 7);
  Reply(Operation::GetLedMode, protocol::EncodeInt32s({2}));
  EXPECT_EQ(CameraClient_GetLedMode(handle, &mode), 0);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(m_camera->Connections(), 2);
}

// Fixed-size replies of every shape the library unpacks into out-values.
TEST_F(ReplyChecksTest, IntegerRepliesNeedTheirExactSize) {
  const CameraClientHandle handle = Open();
  // Three ints (12 bytes) are one short of the four out-values, so the call fails and a keeps -1.
  // Four ints then succeed.
  Reply(Operation::GetFirmwareVersion, protocol::EncodeInt32s({5, 1, 7}));
  int a = -1, b = -1, c = -1, d = -1;
  EXPECT_NE(CameraClient_GetFirmwareVersion(handle, &a, &b, &c, &d), 0);
  EXPECT_EQ(a, -1);
  Reply(Operation::GetFirmwareVersion, protocol::EncodeInt32s({5, 1, 7, 3}));
  EXPECT_EQ(CameraClient_GetFirmwareVersion(handle, &a, &b, &c, &d), 0);
  EXPECT_EQ(d, 3);

  // Two ints for a call with three out-values fail the call, and chinese keeps 9.
  Reply(Operation::GetWhiteListFuzzy, protocol::EncodeInt32s({1, 2}));
  int fuzzy = -1, length = -1;
  std::uint8_t chinese = 9;
  EXPECT_NE(CameraClient_GetWhiteListFuzzy(handle, &fuzzy, &length, &chinese), 0);
  EXPECT_EQ(chinese, 9);
}

TEST_F(ReplyChecksTest, CountsAndTextsFromTheCameraAreBounded) {
  const CameraClientHandle handle = Open();

  CameraClientEncryptInfo info{};
  // A modeCount of 16 from the camera is refused, and received keeps its currentMode of 42.
  info.modeCount = 16;
  Reply(Operation::GetEncryptInfo, protocol::EncodeRecord(info));
  CameraClientEncryptInfo received{};
  received.currentMode = 42;
  EXPECT_NE(CameraClient_GetEncryptInfo(handle, &received), 0);
  EXPECT_EQ(received.currentMode, 42);

  // Seventeen characters need 18 bytes with the NUL, one more than server[17]. Sixteen characters,
  // at the next step, fit exactly.
  Reply(Operation::GetNtpParam, protocol::PayloadWriter().Text(std::string(17, 'n')).U8(1).I32(60).Take());
  char server[17] = "untouched";
  std::uint8_t enable = 7;
  int interval = 7;
  EXPECT_NE(CameraClient_GetNtpParam(handle, server, &enable, &interval), 0);
  EXPECT_STREQ(server, "untouched");
  Reply(Operation::GetNtpParam, protocol::NtpParam{std::string(16, 'n'), 1, 60}.Encode());
  EXPECT_EQ(CameraClient_GetNtpParam(handle, server, &enable, &interval), 0);
  EXPECT_EQ(std::string(server), std::string(16, 'n'));

  // Eight bytes with no NUL would fill text[8] with no terminator, so the call fails and "keep"
  // survives.
  Reply(Operation::GetRealShowText, Bytes(8, 'x'));
  char text[8] = "keep";
  EXPECT_NE(CameraClient_GetRealShowText(handle, text), 0);
  EXPECT_STREQ(text, "keep");

  CameraClientRegion region{};
  // A uNumVertex of 13 in the reply fails the call.
  region.uNumVertex = 13;
  Reply(Operation::GetRecognitionRegion, protocol::EncodeRecord(region));
  CameraClientRegion regionOut{};
  EXPECT_NE(CameraClient_GetRecognitionRegion(handle, &regionOut), 0);
}

TEST_F(ReplyChecksTest, BuffersAreNeverOverrun) {
  const CameraClientHandle handle = Open();

  // Ten characters plus a NUL need 11 bytes, one more than id holds.
  Reply(Operation::GetWebSessionId, protocol::PayloadWriter().Text("0123456789").Take());
  char id[10];
  std::memset(id, kUntouched, sizeof id);
  EXPECT_NE(CameraClient_GetWebSessionId(handle, id, sizeof id), 0);  // needs 11 bytes
  EXPECT_EQ(static_cast<std::uint8_t>(id[0]), kUntouched);
  char enough[11];
  EXPECT_EQ(CameraClient_GetWebSessionId(handle, enough, sizeof enough), 0);
  EXPECT_STREQ(enough, "0123456789");

  // A 101-byte log into a 100-byte buffer fails, and length still reads 100. An exactly 100-byte
  // log succeeds.
  Reply(Operation::GetSystemLog, Bytes(101, 'L'));
  char log[100];
  int length = sizeof log;
  EXPECT_NE(CameraClient_GetSystemLog(handle, 0, log, &length), 0);
  EXPECT_EQ(length, 100);
  Reply(Operation::GetSystemLog, Bytes(100, 'L'));
  EXPECT_EQ(CameraClient_GetSystemLog(handle, 0, log, &length), 0);
  EXPECT_EQ(length, 100);

  // A 65-byte picture is refused for a 64-byte buffer. An empty payload also fails, as the
  // existing comment on that call notes.
  Reply(Operation::LoadPlateImage, Bytes(65, 0xD8));
  std::uint8_t picture[64];
  int size = sizeof picture;
  EXPECT_NE(CameraClient_LoadPlateImage(handle, 3, picture, &size), 0);
  EXPECT_EQ(size, 64);
  Reply(Operation::LoadPlateImage, {});
  EXPECT_NE(CameraClient_LoadPlateImage(handle, 3, picture, &size), 0);  // no picture is no success
}

// The request carries the caller's buffer size as maxBytes, here 0x200000 = 2097152. length comes
// back as the 10 bytes actually received.
TEST_F(ReplyChecksTest, TheSystemLogAsksForNoMoreThanTheBuffer) {
  const CameraClientHandle handle = Open();
  std::int32_t asked = 0;
  On(Operation::GetSystemLog, [&](const Frame& request) {
    asked = protocol::SystemLogRequest::Decode(request.payload)->maxBytes;
    return Answer::Reply(request.header, Bytes(10, 'L'));
  });
  std::vector<char> log(0x200000);
  int length = static_cast<int>(log.size());
  ASSERT_EQ(CameraClient_GetSystemLog(handle, 0, log.data(), &length), 0);
  EXPECT_EQ(asked, 0x200000);
  EXPECT_EQ(length, 10);
}

// strcpy into plate, so callers must pass plates that fit the field.
CameraClientWhiteListRecord Row(int id, const char* plate) {
  CameraClientWhiteListRecord row{};
  row.recordId = id;
  std::strcpy(row.plate, plate);
  return row;
}

// Counts each delivered row through the int behind user and returns 0.
int CountRow(CameraClientHandle, void* user, const CameraClientWhiteListRecord*) {
  ++*static_cast<int*>(user);
  return 0;
}

TEST_F(ReplyChecksTest, AWhiteListPageLargerThanAskedDeliversNothing) {
  const CameraClientHandle handle = Open();
  int rows = 0;
  CameraClient_SetWhiteListCallback(handle, CountRow, &rows);
  const std::vector<CameraClientWhiteListRecord> three = {Row(1, "A1"), Row(2, "A2"), Row(3, "A3")};
  // The camera always sends three rows for this page, whatever range was asked.
  Reply(Operation::WhiteListPage, protocol::EncodeWhiteListRecords(three));

  CameraClientWhiteListKeyValue item{"PlateID", "A"};
  CameraClientWhiteListSearch search{0, 1, &item};
  // Asks for two rows starting at 0. The three-row reply is refused whole and the callback sees
  // none; with a count of 3 all three arrive.
  CameraClientWhiteListRange range{0, 2};
  CameraClientWhiteListLimit limit{CAMERACLIENT_WHITELIST_LIMIT_RANGE, &range};
  CameraClientWhiteListCondition condition{&search, &limit, 0};
  EXPECT_NE(CameraClient_QueryWhiteList(handle, &condition), 0);
  EXPECT_EQ(rows, 0);

  range.count = 3;
  EXPECT_EQ(CameraClient_QueryWhiteList(handle, &condition), 0);
  EXPECT_EQ(rows, 3);

  auto bad = three;
  // One plate filled with 'P' and no NUL makes the whole page fail, so even the two valid rows are
  // not delivered.
  std::memset(bad[1].plate, 'P', sizeof bad[1].plate);
  Reply(Operation::WhiteListPage, protocol::EncodeWhiteListRecords(bad));
  rows = 0;
  EXPECT_NE(CameraClient_QueryWhiteList(handle, &condition), 0);
  EXPECT_EQ(rows, 0);
}

TEST_F(ReplyChecksTest, WhiteListQueriesRefuseConditionsTheyCannotHonour) {
  const CameraClientHandle handle = Open();
  CameraClientWhiteListKeyValue item{"PlateID", ""};
  CameraClientWhiteListSearch search{0, 1, &item};
  // Each condition below is refused in turn: a first row of -1, a changed limit type, the key
  // "CustomerID", a key of 'K' with no NUL, and a null condition. The count query refuses the same
  // search keys.
  CameraClientWhiteListRange range{-1, 20};
  CameraClientWhiteListLimit limit{CAMERACLIENT_WHITELIST_LIMIT_RANGE, &range};
  CameraClientWhiteListCondition condition{&search, &limit, 0};
  EXPECT_NE(CameraClient_QueryWhiteList(handle, &condition), 0);  // a first row below 0
  range.first = 0;
  limit.type = 1;
  EXPECT_NE(CameraClient_QueryWhiteList(handle, &condition), 0);
  limit.type = CAMERACLIENT_WHITELIST_LIMIT_RANGE;
  std::strcpy(item.key, "CustomerID");
  EXPECT_NE(CameraClient_QueryWhiteList(handle, &condition), 0);
  std::uint32_t count = 0;
  EXPECT_NE(CameraClient_QueryWhiteListCount(handle, &count, &search), 0);
  std::memset(item.key, 'K', sizeof item.key);
  EXPECT_NE(CameraClient_QueryWhiteListCount(handle, &count, &search), 0);
  EXPECT_NE(CameraClient_QueryWhiteList(handle, nullptr), 0);
  // None of these reached the camera.
  for (const auto& header : m_camera->Requests()) {
    EXPECT_NE(header.operation, Operation::WhiteListPage);
    EXPECT_NE(header.operation, Operation::WhiteListCount);
  }
}

// The counter is atomic because records arrive on a library thread while the test thread polls it.
int CountQueryRecord(CameraClientHandle, void* user, const CameraClientPlateResult*, int, int) {
  ++*static_cast<std::atomic<int>*>(user);
  return 0;
}

TEST_F(ReplyChecksTest, PlateQueriesCheckTimesAndRecords) {
  const CameraClientHandle handle = Open();
  std::atomic<int> records{0};
  CameraClient_SetQueryCallback(handle, CountQueryRecord, &records);
  const char* start = "2026-01-01 00:00:00";
  const char* end = "2026-01-02 00:00:00";

  // A start that is not a valid time makes the count return less than 1, and no request is sent.
  EXPECT_LT(CameraClient_QueryPlateCount(handle, "\xC8\xD5\xC6\xDA\xB2\xBB\xBA\xCF\xB7\xA8!", end, ""), 1);
  // February 30 is refused, as are the index pairs (20, 20) and (-20, 0), all before any request.
  EXPECT_NE(CameraClient_QueryPlatePage(handle, start, "2026-02-30 00:00:00", "", 0, 20), 0);
  EXPECT_NE(CameraClient_QueryPlatePage(handle, start, end, "", 20, 20), 0);
  EXPECT_NE(CameraClient_QueryPlatePage(handle, start, end, "", -20, 0), 0);
  // A negative count from the camera gives a negative result, and 45 is returned as is.
  Reply(Operation::PlateQueryCount, protocol::EncodeInt32s({-3}));
  EXPECT_LT(CameraClient_QueryPlateCount(handle, start, end, ""), 0);
  Reply(Operation::PlateQueryCount, protocol::EncodeInt32s({45}));
  EXPECT_EQ(CameraClient_QueryPlateCount(handle, start, end, ""), 45);

  std::vector<protocol::PlateQueryRecord> page(3);
  // Trigger 9 fails the page. With trigger 2, three records for two asked fail, and three for
  // three succeed.
  for (auto& record : page) record.trigger = 9;
  Reply(Operation::PlateQueryPage, protocol::EncodePlateQueryRecords(page));
  EXPECT_NE(CameraClient_QueryPlatePage(handle, start, end, "", 0, 20), 0);
  for (auto& record : page) record.trigger = 2;
  Reply(Operation::PlateQueryPage, protocol::EncodePlateQueryRecords(page));
  EXPECT_NE(CameraClient_QueryPlatePage(handle, start, end, "", 0, 2), 0);  // three for two asked
  EXPECT_EQ(CameraClient_QueryPlatePage(handle, start, end, "", 0, 3), 0);
  // Records arrive on a library thread, possibly after the call returned.
  for (int i = 0; i < 500 && records < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(records.load(), 3);
  // Only the valid requests travelled.
  int counts = 0;
  int pages = 0;
  for (const auto& header : m_camera->Requests()) {
    counts += header.operation == Operation::PlateQueryCount;
    pages += header.operation == Operation::PlateQueryPage;
  }
  EXPECT_EQ(counts, 2);
  EXPECT_EQ(pages, 3);
}

TEST_F(ReplyChecksTest, EventsBetweenARequestAndItsReplyAreHandledApart) {
  // Before the reply, the camera sends a 3-byte plate event and a video frame. The call still gets
  // mode 1 on its only connection, so the events did not break the stream.
  On(Operation::GetLedMode, [](const Frame& request) {
    camera::test::Answer answer;
    answer.writes.push_back(EventFrame(Operation::PlateEvent, Bytes(3)));  // malformed: dropped
    answer.writes.push_back(EventFrame(Operation::VideoFrame, Bytes(20)));
    answer.writes.push_back(ReplyFrame(request.header, protocol::EncodeInt32s({1})));
    return answer;
  });
  const CameraClientHandle handle = Open();
  int mode = -1;
  EXPECT_EQ(CameraClient_GetLedMode(handle, &mode), 0);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(m_camera->Connections(), 1);
}

// A reply that never comes, or comes for another request, fails the call after the timeout on
// the library's clock; a late reply does not answer the next call.
TEST_F(ReplyChecksTest, ALostReplyTimesOutAndALateOneIsDropped) {
  // The library's timeout is measured on this virtual clock, so the test advances time instead of
  // waiting.
  os::VirtualClock clock;
  os::SetClock(&clock);
  std::atomic<int> calls{0};
  On(Operation::GetLedMode, [&](const Frame& request) {
    if (++calls == 1) {
      auto stale = request.header;
      // Shifting the sequence by 100 makes the reply match no outstanding request.
      stale.sequence += 100;
      return Answer::Reply(stale, protocol::EncodeInt32s({1}));
    }
    return Answer::Reply(request.header, protocol::EncodeInt32s({2}));
  });
  const CameraClientHandle handle = Open();
  int mode = -1;
  CallOnVirtualTime first(clock, [&] { return CameraClient_GetLedMode(handle, &mode); });
  // The call must still be blocked before time moves. Ten seconds must exceed the library's reply
  // timeout for the call to return.
  ASSERT_TRUE(first.Waiting());
  clock.Advance(std::chrono::seconds(10));
  const std::optional<int> result = first.Result();
  ASSERT_TRUE(result.has_value()) << "the call outlasted its reply timeout";
  EXPECT_NE(*result, 0);
  EXPECT_EQ(mode, -1);
  // The stale reply with mode 1 was dropped, so this call gets the fresh answer, 2.
  EXPECT_EQ(CameraClient_GetLedMode(handle, &mode), 0);
  EXPECT_EQ(mode, 2);
  // The library is cleaned up while the local clock is still installed and alive, then the default
  // clock is restored. TearDown calls Cleanup again afterwards.
  CameraClient_Cleanup();
  os::SetClock(nullptr);
}

}  // namespace
}  // namespace camera::test
