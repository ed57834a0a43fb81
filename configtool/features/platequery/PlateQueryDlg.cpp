/*
 * Runs the plate record dialog on the window thread: a query counts the matches, keeps the query
 * texts and asks one page at a time through the shared PlateRecordFeed, whose records come back as
 * posted messages and fill the list. An export reuses the same feed and the same record messages,
 * and m_exporting decides whether a record goes to the list or to PlateCsvExport. BindControls
 * must run before any handler, because it creates m_feed and m_export, which the handlers
 * dereference without checks.
 */
#include "configtool/features/platequery/PlateQueryDlg.h"

#include <cstdio>

#include "configtool/controls/CalendarUI.h"
#include "configtool/controls/JqListTextElementUI.h"
#include "configtool/dialogs/DialogControls.h"
#include "configtool/features/platequery/PlateExportEvent.h"
#include "configtool/features/platequery/PlateQueryTexts.h"

namespace {

// Rounds up. For example, if a page holds 20 records, 45 records give 45 / 20 = 2 full pages plus
// 1 for the 5 left over, so 3 pages, while 40 gives exactly 2.
int PageCountOf(int count) { return count / kPlatePageRecords + (count % kPlatePageRecords != 0 ? 1 : 0); }

DateTimeValue ValueOf(const CCalendarUI* calendar) {
  // A calendar missing from the layout yields a default value, which MakePlateQueryTexts is then
  // left to reject.
  return calendar != nullptr ? calendar->GetValue() : DateTimeValue{};
}

}  // namespace

CPlateQueryDlg::CPlateQueryDlg(CameraClientHandle handle) : m_handle(handle) {}

CPlateQueryDlg::~CPlateQueryDlg() = default;

void CPlateQueryDlg::BindControls() {
  m_pBtnQuery = FindDialogControl<ui::CButtonUI>(m_pm, "btn_query");
  m_pBtnExport = FindDialogControl<ui::CButtonUI>(m_pm, "btn_export");
  m_pLblProgress = FindDialogControl<ui::CLabelUI>(m_pm, "lbl_progress_value");
  m_pBtnPrev = FindDialogControl<ui::CButtonUI>(m_pm, "btn_prev_page");
  m_pBtnNext = FindDialogControl<ui::CButtonUI>(m_pm, "btn_next_page");
  m_pBtnClose = FindDialogControl<ui::CButtonUI>(m_pm, "closebtn");
  m_pDtStart = FindDialogControl<CCalendarUI>(m_pm, "plate_dt_start");
  m_pDtEnd = FindDialogControl<CCalendarUI>(m_pm, "plate_dt_End");
  m_pList = FindDialogControl<ui::CListUI>(m_pm, "plate_record_list");
  m_pEditPlate = FindDialogControl<ui::CEditUI>(m_pm, "edit_plate");
  m_pLblMsg = FindDialogControl<ui::CLabelUI>(m_pm, "lbl_plate_msg");
  m_pImage = m_pm.FindControl("imgControl");
  // The start calendar opens at midnight of today, so by default a query covers the current day up
  // to the end calendar.
  if (m_pDtStart != nullptr) {
    const DateTimeValue now = DateTimeValue::Now();
    m_pDtStart->SetDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
  }
  // Records and pictures come with payloads, which the queue frees should the window go first.
  ui::SetPostedMessageDiscarder(m_hWnd, DeletePlateQueryPayload);
  // The export gets the same feed object that the window uses, so both page requests and both
  // kinds of records share one page stamp.
  m_feed = std::make_shared<PlateRecordFeed>(m_handle, m_hWnd);
  m_export = std::make_unique<PlateCsvExport>(m_feed, m_hWnd, GetPlateExportEvent());
}

void CPlateQueryDlg::Notify(ui::TNotifyUI& msg) {
  // The four button checks are separate ifs, so at most one of them matches a given sender; every
  // message, handled or not, still goes on to CDialogWnd::Notify.
  if (msg.sType == "click" && msg.pSender != nullptr) {
    if (msg.pSender == m_pBtnQuery) OnQuery();
    if (msg.pSender == m_pBtnPrev) ShowPrevPage();
    if (msg.pSender == m_pBtnNext) ShowNextPage();
    if (msg.pSender == m_pBtnExport) StartExport();
  } else if (msg.sType == "list_item_selected") {
    OnRecordSelected();
  } else if (msg.sType == "timer" && msg.pSender != nullptr && msg.pSender == m_pImage) {
    OnDownloadSlow();
  }
  CDialogWnd::Notify(msg);
}

void CPlateQueryDlg::EnableButtons(bool enable) {
  EnableControls({m_pBtnQuery, m_pBtnExport, m_pBtnPrev, m_pBtnNext, m_pBtnClose}, enable);
}

// Needs m_export, so it is valid only after BindControls.
void CPlateQueryDlg::UpdateButtons() { EnableButtons(!m_export->Running() && !m_downloadLate); }

std::optional<PlateQueryTexts> CPlateQueryDlg::QueryTexts() const {
  std::optional<PlateQueryTexts> query =
      MakePlateQueryTexts(ValueOf(m_pDtStart), ValueOf(m_pDtEnd), DialogControlText(m_pEditPlate));
  if (!query) ui::UIMessageBox(m_hWnd, "日期不合法!");
  return query;
}

void CPlateQueryDlg::OnQuery() {
  // A handle of 0 means there is no camera to ask, so nothing is cleared.
  if (m_handle == 0) return;
  const std::optional<PlateQueryTexts> query = QueryTexts();
  if (!query) return;
  // Clearing m_exporting sends records that still arrive to the page check instead of the CSV
  // text.
  m_pageCount = 0;
  m_exporting = false;
  if (m_pList != nullptr) m_pList->RemoveAll();
  const std::optional<int> count = m_feed->Count(*query);
  // A count of 0 and a failed count both leave m_query and m_page untouched, but only a failure
  // raises a message box.
  if (!count || *count < 1) {
    m_total = 0;
    SetDialogControlText(m_pLblMsg, "共0条记录");
    if (!count) ui::UIMessageBox(m_hWnd, kCountFailed);
    return;
  }
  m_total = *count;
  m_pageCount = PageCountOf(*count);
  // The texts are kept only after a successful count, so the page buttons repeat the last query
  // that found records.
  m_query = *query;
  m_page = 0;
  ShowPageLabel();
  LoadPage(0);
}

void CPlateQueryDlg::ShowNextPage() {
  m_exporting = false;
  // With m_pageCount at 0, which is the case before any query or after an empty one, even page 0
  // has no next page. For example, with m_page 2 of 3 pages, 3 >= 3 refuses.
  if (m_page + 1 >= m_pageCount) {
    ui::UIMessageBox(m_hWnd, "无下一页记录! ");
    return;
  }
  LoadPage(++m_page);
  ShowPageLabel();
}

void CPlateQueryDlg::ShowPrevPage() {
  m_exporting = false;
  // Page 0 has no previous page; otherwise the page index goes down by one before the load.
  if (m_page - 1 < 0) {
    ui::UIMessageBox(m_hWnd, "无上一页记录! ");
    return;
  }
  LoadPage(--m_page);
  ShowPageLabel();
}

void CPlateQueryDlg::LoadPage(int page) {
  if (m_pList != nullptr) m_pList->RemoveAll();
  // The new page is registered first: from then on nothing of the page before is posted.
  m_feed->NewPage();
  // Runs after NewPage. Once the callback is registered again, no further record of the earlier
  // page is posted, so emptying the queue now removes all of them and frees their payloads.
  DiscardQueuedRecords();
  // For example, page 2 with 20 records a page asks for records [40, 60).
  const int first = page * kPlatePageRecords;
  if (m_feed->Ask(m_query, first, first + kPlatePageRecords) != 0) ui::UIMessageBox(m_hWnd, kCountFailed);
}

void CPlateQueryDlg::DiscardQueuedRecords() {
  MSG msg;
  // The filter covers this message only; image and export messages stay queued.
  while (ui::PeekMessage(&msg, m_hWnd, WM_PLATE_QUERY_RECORD, WM_PLATE_QUERY_RECORD, PM_REMOVE)) {
    DeletePlateQueryPayload(msg.message, msg.wParam, msg.lParam);
  }
}

void CPlateQueryDlg::ShowPageLabel() {
  char text[64];
  // m_page is 0-based and is shown from 1, so with 45 records and m_page 0 the label reads 共45条记录,
  // 1/3.
  std::snprintf(text, sizeof text, "共%d条记录, %d/%d", m_total, m_page + 1, m_pageCount);
  SetDialogControlText(m_pLblMsg, text);
}

LRESULT CPlateQueryDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PLATE_QUERY_RECORD:
      // The payload is taken into a unique_ptr, so it is freed when the handler returns, whether
      // or not the record was used.
      OnRecord(std::unique_ptr<PlateQueryRecordMessage>(reinterpret_cast<PlateQueryRecordMessage*>(wParam)));
      break;
    case WM_PLATE_IMAGE_LOADED:
      OnPictureLoaded(std::unique_ptr<PlateImageLoaded>(reinterpret_cast<PlateImageLoaded*>(wParam)));
      break;
    case WM_PLATE_EXPORT_DONE:
      // A wParam of 0 is ignored; lParam says whether the camera took every page request.
      if (wParam != 0) OnExportDone(lParam != 0);
      break;
    default:
      break;
  }
  return CDialogWnd::HandleMessage(message, wParam, lParam);
}

void CPlateQueryDlg::OnRecord(std::unique_ptr<PlateQueryRecordMessage> message) {
  if (message == nullptr) return;
  // During an export every record goes to Take, without a page check, and the progress label
  // changes only when Take accepts the record.
  if (m_exporting) {
    if (m_export->Take(*message)) ShowExportProgress();
  } else if (m_feed->IsCurrent(*message)) {
    AddRow(*message);
  }
}

void CPlateQueryDlg::AddRow(const PlateQueryRecordMessage& message) {
  if (m_pList == nullptr) return;
  auto* row = new CJqListTextElementUI;
  m_pList->Add(row);
  // Texts are set by column index in order, so the list's column layout must match the order in
  // PlateQueryRowTexts.
  const PlateQueryRowTexts texts = MakePlateQueryRowTexts(message.record, message.trigger);
  for (std::size_t i = 0; i < texts.size(); ++i) row->SetText(static_cast<int>(i), texts[i].c_str());
}

// Whatever closes the window, the export's worker is stopped and gone, and no record is posted
// any more.
LRESULT CPlateQueryDlg::OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // The export is stopped and waited for first because its worker asks pages through the feed, and
  // RequestPage registers the callback again; stopping the feed first could let a late page undo
  // Stop.
  if (m_export != nullptr) m_export->StopAndWait();
  if (m_feed != nullptr) m_feed->Stop();
  return CDialogWnd::OnDestroy(message, wParam, lParam, handled);
}
