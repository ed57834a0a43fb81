// The plate query's CSV export: every record of the query, page by page on the export's worker,
// into the file once the last page is in.

#include <cstdio>

#include "common/FileUtil.h"
#include "configtool/dialogs/DialogControls.h"
#include "configtool/features/platequery/PlateQueryDlg.h"
#include "platform/os/LocalTime.h"

void CPlateQueryDlg::StartExport() {
  if (m_handle == 0) return;
  const std::optional<PlateQueryTexts> query = QueryTexts();
  if (!query) return;
  const std::optional<int> count = m_feed->Count(*query);
  if (!count) {
    ui::UIMessageBox(m_hWnd, kCountFailed);
    return;
  }
  if (*count < 1) {
    ui::UIMessageBox(m_hWnd, "导出数据失败，未查询出车牌历史记录! ");
    return;
  }
  m_total = *count;
  m_query = *query;
  m_exporting = true;
  if (m_pList != nullptr) m_pList->RemoveAll();
  m_export->Start(*query, *count);
  ShowExportProgress();
  EnableButtons(false);
}

void CPlateQueryDlg::ShowExportProgress() {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", m_export->Rows(), m_total);
  SetDialogControlText(m_pLblProgress, text);
}

// A page request the camera refused leaves the file unwritten. Records that never came (they left
// the range while the export ran) are said to be missing, but what did come is kept.
void CPlateQueryDlg::OnExportDone(bool asked) {
  std::optional<std::string> path;
  if (asked) {
    path = m_export->WriteFile(GetAppDirectory(), os::GetLocalTime());
  } else {
    m_export->DropText();
  }
  ui::CDuiString notice("导出车牌查询失败，请重试!");
  if (path && m_export->Rows() == m_total) {
    notice.Format("导出成功,文件路径:%s\n", path->c_str());
  } else if (path) {
    notice.Format("导出未完成：已导出%d/%d条，文件路径:%s", m_export->Rows(), m_total, path->c_str());
  }
  ui::UIMessageBox(m_hWnd, notice);
  UpdateButtons();
}
