/*
 * Two batches alternate between the reading thread and a sender thread. Add fills
 * m_batches[m_filling]; HandOver waits until the sender has answered the previous batch, publishes
 * the full one in m_sending and flips m_filling; Run takes it, reads its schedules and sends it.
 * m_sending, m_quit, m_sent, m_senderSkips and m_refused are shared under m_mutex, with m_changed
 * notified on each change, while m_filling and m_readerSkips belong to the reading thread alone.
 */
#include "configtool/features/whitelist/WlistImportBatch.h"

void WlistImportBatch::Skips::Note(int line) {
  ++count;
  // The lowest line is kept, so merged reader and sender skips name the earliest fault.
  if (!firstLine || line < *firstLine) firstLine = line;
}

void WlistImportBatch::Skips::Add(const Skips& other) {
  count += other.count;
  if (other.firstLine && (!firstLine || *other.firstLine < *firstLine)) firstLine = other.firstLine;
}

WlistImportBatch::WlistImportBatch(CameraClientHandle handle, const WlistSegmentCodec& segments,
                                   std::function<bool()> goOn, std::function<void(int sent)> onSent)
    : m_handle(handle),
      m_segments(segments),
      m_goOn(std::move(goOn)),
      m_onSent(std::move(onSent)),
      m_sender([this] { Run(); }) {
  for (Batch& batch : m_batches) {
    // Each entry points at its record slot once for all; only the records' contents change from
    // batch to batch.
    for (int i = 0; i < kCapacity; ++i) batch.entries[static_cast<std::size_t>(i)] = {0, &batch.records[static_cast<std::size_t>(i)]};
  }
}

WlistImportBatch::~WlistImportBatch() {
  {
    std::lock_guard lock(m_mutex);
    m_quit = true;
  }
  m_changed.notify_all();
  // Joining lets a camera call in flight finish before the batches it reads are destroyed.
  m_sender.join();
}

bool WlistImportBatch::Add(const WlistCsvRow& row) {
  if (row.plate != WlistPlateCheck::Fits || row.unreadableField) {
    m_readerSkips.Note(row.line);
    return true;
  }
  Batch& batch = m_batches[static_cast<std::size_t>(m_filling)];
  // After Add has returned false the batch may be full, so the caller must not add again.
  const auto slot = static_cast<std::size_t>(batch.count++);
  batch.records[slot] = row.record;
  batch.segmentTexts[slot].assign(row.segmentText);
  batch.lines[slot] = row.line;
  // The record that brings the count to 300 hands the batch over at once.
  return batch.count < kCapacity || HandOver();
}

void WlistImportBatch::Flush() {
  // An empty pending batch only waits; a failed handover returns without waiting, as HandOver
  // already waited for the sender.
  if (m_batches[static_cast<std::size_t>(m_filling)].count == 0 || HandOver()) WaitIdle();
}

int WlistImportBatch::Sent() const {
  std::lock_guard lock(m_mutex);
  return m_sent;
}

WlistImportBatch::Skips WlistImportBatch::Skipped() const {
  std::lock_guard lock(m_mutex);
  Skips skips = m_readerSkips;
  skips.Add(m_senderSkips);
  return skips;
}

std::optional<int> WlistImportBatch::RefusedLine() const {
  std::lock_guard lock(m_mutex);
  return m_refused;
}

// Waits until the sender is done with its batch.
void WlistImportBatch::WaitIdle() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [&] { return m_sending == nullptr; });
}

bool WlistImportBatch::HandOver() {
  {
    std::unique_lock lock(m_mutex);
    // Only one batch can be with the sender, so the reader blocks here while the previous one is
    // being sent.
    m_changed.wait(lock, [&] { return m_sending == nullptr; });
    // A batch filled as the import was stopped stays unsent.
    if (m_refused || !m_goOn()) return false;
    m_sending = &m_batches[static_cast<std::size_t>(m_filling)];
  }
  m_changed.notify_all();
  // Flipped outside the lock: the sender touches only the batch in m_sending.
  m_filling = 1 - m_filling;
  m_batches[static_cast<std::size_t>(m_filling)].count = 0;
  return true;
}

void WlistImportBatch::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    // Quit wins over a pending batch, so the destructor sends nothing more.
    m_changed.wait(lock, [&] { return m_sending != nullptr || m_quit; });
    if (m_quit) return;
    Batch& batch = *m_sending;
    // Schedules are read without the lock, so the reader keeps filling the other batch meanwhile.
    lock.unlock();
    const Skips skips = ReadSchedules(batch);
    lock.lock();
    m_senderSkips.Add(skips);
    // A batch handed over before a stop, or by a destructor's time, stays unsent.
    if (batch.count > 0 && !m_quit && m_goOn()) Send(batch, lock);
    // Clearing m_sending wakes HandOver and WaitIdle.
    m_sending = nullptr;
    m_changed.notify_all();
  }
}

// The camera call, made without the lock.
void WlistImportBatch::Send(Batch& batch, std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  const bool taken =
      CameraClient_ImportWhiteList(m_handle, batch.count, batch.entries.data(), batch.zeroed.data()) == 0;
  lock.lock();
  if (!taken) {
    // m_refused, once set, makes every later HandOver fail.
    m_refused = batch.lines[0];
    return;
  }
  m_sent += batch.count;
  const int sent = m_sent;
  lock.unlock();
  // The callback runs without the lock, so it does not hold up HandOver.
  if (m_onSent) m_onSent(sent);
  lock.lock();
}

// Reads each record's schedule from its text. A text that does not read whole takes its record
// out of the batch: sent without it, the plate would pass at any time.
WlistImportBatch::Skips WlistImportBatch::ReadSchedules(Batch& batch) const {
  Skips skips;
  int kept = 0;
  for (int i = 0; i < batch.count; ++i) {
    const auto from = static_cast<std::size_t>(i);
    const std::string& text = batch.segmentTexts[from];
    // An empty text leaves the record's schedule as the reader left it.
    if (!text.empty() && !m_segments.parse(text, batch.records[from].segments)) {
      skips.Note(batch.lines[from]);
      continue;
    }
    const auto to = static_cast<std::size_t>(kept++);
    // Kept records move down over skipped ones: with record 1 of 0 to 3 skipped, records 2 and 3
    // move to slots 1 and 2. The fixed entry pointers then send the moved records.
    if (to == from) continue;
    batch.records[to] = batch.records[from];
    batch.lines[to] = batch.lines[from];
  }
  batch.count = kept;
  return skips;
}
