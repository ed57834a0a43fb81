#pragma once
// The records of an import on their way to the camera: checked, gathered into batches of 300 and
// sent in order by a thread of its own, so that the next batch is read from the file while one is
// being sent. The sending thread, which mostly waits for the camera, also reads the records'
// schedules from their texts: that takes about as long as the rest of reading a line. Nothing is
// sent after a batch the camera refused, nor once the import was stopped: a stop leaves at most
// the camera call in flight.

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "cameraclient/CameraClient.h"
#include "configtool/features/whitelist/WlistCsvReader.h"
#include "configtool/features/whitelist/WlistSegmentCodec.h"

class WlistImportBatch {
 public:
  static constexpr int kCapacity = 300;

  // The rows left out because they cannot go as written: how many, and the first one's line.
  struct Skips {
    int count = 0;
    std::optional<int> firstLine;
    void Note(int line);
    void Add(const Skips& other);
  };

  // `goOn()` tells whether the import may go on; it is asked, under the lock the two threads
  // share, before each batch is handed over and before each camera call. `onSent(sent)` runs on
  // the sending thread after each batch the camera took, with the records taken so far.
  WlistImportBatch(CameraClientHandle handle, const WlistSegmentCodec& segments, std::function<bool()> goOn,
                   std::function<void(int sent)> onSent);
  // Waits for the batch being sent (if any); sends nothing more, not even one handed over.
  ~WlistImportBatch();
  WlistImportBatch(const WlistImportBatch&) = delete;
  WlistImportBatch& operator=(const WlistImportBatch&) = delete;

  // A record read from the file: skipped when it cannot go as written (its plate, a field the
  // reader could not read, or, found as it is sent, its schedule), else added; a full batch is
  // handed to the sender. False once a batch was refused or the import was stopped.
  bool Add(const WlistCsvRow& row);
  // Hands over what is pending (unless a batch was refused or the import was stopped) and waits
  // until every batch handed over has been answered.
  void Flush();

  int Sent() const;
  // The rows left out (all of them once Flush has returned).
  Skips Skipped() const;
  // The first line of the batch the camera refused.
  std::optional<int> RefusedLine() const;

 private:
  struct Batch {
    std::array<CameraClientWhiteListRecord, kCapacity> records{};
    std::array<CameraClientWhiteListEntry, kCapacity> entries{};
    std::array<CameraClientWhiteListEntry, kCapacity> zeroed{};
    // The schedules' texts, read into the records just before they are sent.
    std::array<std::string, kCapacity> segmentTexts;
    std::array<int, kCapacity> lines{};  // where each record starts in the file
    int count = 0;
  };

  bool HandOver();
  void WaitIdle();
  void Run();
  void Send(Batch& batch, std::unique_lock<std::mutex>& lock);
  Skips ReadSchedules(Batch& batch) const;

  const CameraClientHandle m_handle;
  const WlistSegmentCodec& m_segments;
  const std::function<bool()> m_goOn;
  const std::function<void(int)> m_onSent;
  std::array<Batch, 2> m_batches;
  int m_filling = 0;  // the batch the reader fills; the other one is the sender's
  Skips m_readerSkips;  // the reader's own: written by Add only

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  Batch* m_sending = nullptr;  // handed over, not yet answered
  bool m_quit = false;
  int m_sent = 0;
  Skips m_senderSkips;
  std::optional<int> m_refused;
  std::thread m_sender;  // last: it uses the members above
};
