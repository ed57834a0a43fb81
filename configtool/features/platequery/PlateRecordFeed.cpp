/*
 * Carries the plate query from the camera library to the window. Count asks for the number of
 * matches, NewPage re-registers the record callback and advances an atomic page stamp, and Ask
 * requests a range of records. The static callback copies each record into a heap message stamped
 * with the current page and posts it to the window, which owns it from then on.
 */
#include "configtool/features/platequery/PlateRecordFeed.h"

#include <memory>
#include <utility>

#include "platform/os/WindowSystem.h"

std::optional<PlateQueryTexts> MakePlateQueryTexts(const DateTimeValue& start, const DateTimeValue& end,
                                                   std::string plate) {
  // Only the validity of the dates is checked; an empty plate string is passed on as it is.
  if (!start.IsValid() || !end.IsValid()) return std::nullopt;
  return PlateQueryTexts{start.Format().Str(), end.Format().Str(), std::move(plate)};
}

PlateRecordFeed::~PlateRecordFeed() { Stop(); }

std::optional<int> PlateRecordFeed::Count(const PlateQueryTexts& query) const {
  const int count = CameraClient_QueryPlateCount(m_handle, query.start.c_str(), query.end.c_str(), query.plate.c_str());
  // Only a negative result means failure, so 0 is a real count of no records.
  if (count < 0) return std::nullopt;
  return count;
}

std::uint64_t PlateRecordFeed::NewPage() {
  // The mutex keeps each re-registration paired with its own increment when both the window and
  // the export's worker start pages. The first page is stamped 1.
  std::lock_guard lock(m_pageMutex);
  // Registered again first: once this returns, no record of an earlier page arrives, so every
  // record stamped with the new number below belongs to the page asked next.
  CameraClient_SetQueryCallback(m_handle, OnPlateQueryRecord, this);
  return ++m_page;
}

int PlateRecordFeed::Ask(const PlateQueryTexts& query, int first, int end) const {
  return CameraClient_QueryPlatePage(m_handle, query.start.c_str(), query.end.c_str(), query.plate.c_str(), first,
                                     end);
}

int PlateRecordFeed::RequestPage(const PlateQueryTexts& query, int first, int end) {
  NewPage();
  return Ask(query, first, end);
}

void PlateRecordFeed::Stop() { CameraClient_SetQueryCallback(m_handle, nullptr, nullptr); }

int PlateRecordFeed::OnPlateQueryRecord(CameraClientHandle handle, void* user, const CameraClientPlateResult* record,
                                        int, int trigger) {
  if (handle == 0 || user == nullptr || record == nullptr) return 0;
  auto* feed = static_cast<PlateRecordFeed*>(user);
  auto message = std::make_unique<PlateQueryRecordMessage>();
  message->record = *record;
  message->trigger = trigger;
  // The stamp is read when the record arrives, so a record carries the page that was current at
  // that moment.
  message->page = feed->m_page;
  // Ownership passes to the window only when the post succeeds; if the post fails, the unique_ptr
  // frees the message here.
  if (os::PostMessage(feed->m_window, WM_PLATE_QUERY_RECORD, reinterpret_cast<WPARAM>(message.get()), trigger)) {
    message.release();
  }
  return 0;
}
