// The rule editor's two shapes: adding them, loading them from the camera, picking, dragging and
// reshaping them on the video, their rows in "lst_rules", their parameter dialogs and deleting them.

#include <algorithm>
#include <optional>
#include <vector>

#include "configtool/features/rules/DlgRuleLPRSet.h"
#include "configtool/features/rules/DlgRuleRegionSet.h"
#include "configtool/features/rules/GraphObjectManager.h"
#include "configtool/features/rules/PolygonRing.h"
#include "configtool/features/rules/RuleCfgDlg.h"
#include "configtool/features/rules/RuleCoordinates.h"
#include "configtool/features/rules/RuleDefaults.h"
#include "configtool/features/rules/RuleListItemUI.h"
#include "configtool/features/rules/RuleRecords.h"

namespace {

constexpr std::uint32_t kShapeColor = 0x64FF0000;
constexpr int kVertexRadius = 10;
// The camera's loop record is always read as exactly 4 vertices.
constexpr int kLoopRecordVertices = 4;
// A region record is read as at most this many vertices, however many uNumVertex claims.
constexpr int kRegionRecordVertices = 12;
constexpr const char* kRegionName = "识别区域";
constexpr const char* kDefaultLoopName = "默认电子线圈";
constexpr int kDefaultInterval = 10;
constexpr int kDefaultMaxWidth = 400;
constexpr int kDefaultMinWidth = 45;
// The wide widths apply when the hardware type is 2 or 3; any other type, including a failed read,
// gets the default widths.
constexpr int kWideMaxWidth = 600;
constexpr int kWideMinWidth = 80;

// `read`, for vertices that came from the camera, holds where the camera keeps each of them.
void PlaceShape(CJqPolygen& shape, const std::vector<GraphPoint>& vertices, const CameraClientPoint* read,
                const std::string& name, RingClosing closing) {
  // Clearing first means placing a shape again replaces its ring instead of appending to the old
  // one.
  shape.ClearPoints();
  shape.SetColor(kShapeColor);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // With `read` null (a default shape), no vertex has a read position, so a save converts every
    // pixel to thousandths.
    shape.AppendVertex(vertices[i], read != nullptr ? std::optional<CameraClientPoint>(read[i]) : std::nullopt);
  }
  // Default shapes are closed with Uncrossed, shapes read from the camera with Always.
  CloseRing(shape, closing);
  shape.SetState(kShapeNormal);
  shape.SetName(name);
}

std::vector<GraphPoint> FromCamera(const CameraClientPoint* points, int count) {
  const GraphObjectManager& manager = GraphObjectManager::Instance();
  std::vector<GraphPoint> vertices;
  // Reads exactly `count` entries of `points`, converting each from thousandths to picture pixels.
  for (int i = 0; i < count; ++i) vertices.push_back(FromThousandths(points[i], manager));
  return vertices;
}

template <typename Dialog>
UINT ShowRuleDialog(Dialog* dialog, HWND owner, const char* layout, const char* name) {
  dialog->CreateWnd(layout, owner, name, nullptr, false, false, false, 0);
  dialog->CenterWindow();
  // The window is created and centered before ShowModal; the modal result is returned so the
  // caller can tell IDOK from a cancel.
  return dialog->ShowModal();
}

}  // namespace

// Registers the shape with the surface and the manager before making its row, so a failed row is
// undone by HideShape, which also empties the ring.
bool CRuleCfgDlg::ShowShape(CJqPolygen& shape, const std::string& label) {
  if (&shape == &m_loop) {
    m_surface.SetLoopShape(&shape);
  } else {
    m_surface.SetRegionShape(&shape);
  }
  GraphObjectManager::Instance().Add(&shape);
  // Without a list there is no row, and the shape is not shown.
  CRuleListItemUI* row = m_pListRules != nullptr ? CreateRuleRow(&m_pm) : nullptr;
  if (row == nullptr || !m_pListRules->Add(row)) {
    // The list did not take the row, so it is freed here.
    delete row;
    HideShape(shape);
    return false;
  }
  row->SetName("rule_item");
  row->BindParts(label);
  row->SetShape(&shape);
  return true;
}

void CRuleCfgDlg::HideShape(CJqPolygen& shape) {
  if (&shape == &m_loop) {
    m_surface.SetLoopShape(nullptr);
  } else {
    m_surface.SetRegionShape(nullptr);
  }
  GraphObjectManager::Instance().Remove(&shape);
  shape.ClearPoints();
  // The selection is dropped so no press or delete acts on a hidden shape.
  if (m_pSelected == &shape) m_pSelected = nullptr;
}

CRuleListItemUI* CRuleCfgDlg::RowOf(const CGOjbect* shape) const {
  if (m_pListRules == nullptr) return nullptr;
  for (int i = 0; i < m_pListRules->GetCount(); ++i) {
    // Rows are matched by shape pointer; the first match wins, and null comes back when no row
    // holds the shape.
    auto* row = dynamic_cast<CRuleListItemUI*>(m_pListRules->GetItemAt(i));
    if (row != nullptr && row->GetShape() == shape) return row;
  }
  return nullptr;
}

void CRuleCfgDlg::AddRegion() {
  if (m_regionRule.exists) return ShowMessage("只允许配置一个识别区域！");
  const GraphObjectManager& manager = GraphObjectManager::Instance();
  const SIZE view = ViewSize();
  const auto vertices = DefaultRegionVertices(static_cast<int>(view.cx), static_cast<int>(view.cy),
                                              manager.ImageWidth(), manager.ImageHeight());
  PlaceShape(m_region, std::vector<GraphPoint>(vertices.begin(), vertices.end()), nullptr, kRegionName,
             RingClosing::Uncrossed);
  // The record's flags and `exists` are set only after the shape is shown, so a failed show leaves
  // the rule absent.
  if (!ShowShape(m_region, kRegionName)) return;
  m_regionRule.record.byEnable = 1;
  m_regionRule.record.byDraw = 1;
  m_regionRule.exists = true;
  SwitchToWideAngleWithHint();
}

void CRuleCfgDlg::AddLoop() {
  if (m_loopRule.exists) return ShowMessage("只允许配置一个虚拟线圈！");
  const GraphObjectManager& manager = GraphObjectManager::Instance();
  const auto vertices = DefaultLoopVertices(manager.ImageWidth(), manager.ImageHeight());
  PlaceShape(m_loop, std::vector<GraphPoint>(vertices.begin(), vertices.end()), nullptr, kDefaultLoopName,
             RingClosing::Uncrossed);
  int hardwareType = 0;
  // The type is read before the shape is shown; without a handle or on a failed read it stays 0,
  // giving min 45 and max 400, while type 2 gives 80 and 600.
  if (m_handle != 0) CameraClient_GetHardwareType(m_handle, &hardwareType);
  if (!ShowShape(m_loop, kDefaultLoopName)) return;
  CameraClientPolygonRule& entry = m_loopRule.record.rule;
  StoreLoopName(entry, kDefaultLoopName);
  entry.direction = 0;
  entry.interval = kDefaultInterval;
  entry.enable = 1;
  entry.draw = 1;
  const bool wide = hardwareType == 2 || hardwareType == 3;
  entry.minWidth = wide ? kWideMinWidth : kDefaultMinWidth;
  entry.maxWidth = wide ? kWideMaxWidth : kDefaultMaxWidth;
  m_loopRule.record.count = 1;
  m_loopRule.exists = true;
  SwitchToWideAngleWithHint();
}

// A loop the operator drew before the camera's came stays; only the bytes it leaves are taken. A
// record a save read already is the camera's, and what the operator did after that save stands.
void CRuleCfgDlg::LoadLoop() {
  // A record already read (for instance by a save) is not read again; a fresh read with no shape
  // on screen replaces the record and clears `deleted`.
  if (!m_loopRule.loaded && !ReadRuleRecord(m_handle, &CameraClient_GetPolygonRules, m_loopRule)) return;
  // A shape already on screen, or one the operator deleted, is not rebuilt from the record.
  if (m_loopRule.exists || m_loopRule.deleted) return;
  const CameraClientPolygonRules& camera = m_loopRule.record;
  // A count of 0 means the camera holds no loop; the record stays as read.
  if (camera.count == 0) return;
  const std::string name = LoopNameOf(camera.rule);
  // The camera's points double as read positions, so unmoved vertices are saved back in the exact
  // thousandths they came in.
  PlaceShape(m_loop, FromCamera(camera.rule.points, kLoopRecordVertices), camera.rule.points, name,
             RingClosing::Always);
  // A loop that cannot be shown goes back as the camera gave it.
  m_loopRule.exists = ShowShape(m_loop, name);
}

void CRuleCfgDlg::LoadRegion() {
  if (!m_regionRule.loaded && !ReadRuleRecord(m_handle, &CameraClient_GetRecognitionRegion, m_regionRule)) return;
  if (m_regionRule.exists || m_regionRule.deleted) return;
  const CameraClientRegion& camera = m_regionRule.record;
  // Shown whether the camera uses it or not; a record without a ring is kept as it came.
  const int count = static_cast<int>(std::min<std::uint32_t>(camera.uNumVertex, kRegionRecordVertices));
  if (count < 3) return;
  PlaceShape(m_region, FromCamera(camera.vertices, count), camera.vertices, kRegionName, RingClosing::Always);
  m_regionRule.exists = ShowShape(m_region, kRegionName);
}

void CRuleCfgDlg::DeleteSelectedRule() {
  if (GraphObjectManager::Instance().Count() < 1 || m_pSelected == nullptr) return;
  // The pointer is copied because HideShape clears m_pSelected.
  CGOjbect* shape = m_pSelected;
  CRuleListItemUI* row = RowOf(shape);
  // Any selection that is not the region is treated as the loop.
  if (shape == &m_region) {
    HideShape(m_region);
    m_regionRule.record.byEnable = 0;
    m_regionRule.exists = false;
    // `deleted` makes the next save send an empty record and keeps LoadRegion from restoring the
    // shape.
    m_regionRule.deleted = true;
  } else {
    HideShape(m_loop);
    m_loopRule.record.count = 0;
    m_loopRule.exists = false;
    m_loopRule.deleted = true;
  }
  if (row != nullptr) m_pListRules->Remove(row);
  m_pSelected = nullptr;
}

void CRuleCfgDlg::DeleteActiveVertex() {
  if (GraphObjectManager::Instance().Count() < 1 || m_pSelected == nullptr || m_pSelected->GetActiveVertex() < 0)
    return;
  // Whether a vertex actually goes is up to the shape's DeleteVertex; the active vertex is cleared
  // either way.
  m_pSelected->DeleteVertex();
  m_pSelected->SetActiveVertex(-1);
}

void CRuleCfgDlg::PressOnVideo(const ui::TNotifyUI& msg) {
  GraphObjectManager& manager = GraphObjectManager::Instance();
  const GraphPoint p = ImagePoint(msg);
  CGOjbect* shape = manager.Pick(p);
  // A press that picks nothing clears the selection in both the dialog and the manager.
  m_pSelected = shape;
  manager.Select(shape);
  if (shape == nullptr || m_pPlayControl == nullptr) return;
  const int viewX = static_cast<int>(msg.wParam);
  const int viewY = static_cast<int>(msg.lParam);
  const HWND window = m_pPlayControl->GetHandle();
  const int vertex = shape->FindVertex(p.x, p.y, kVertexRadius);
  if (vertex < 0) {
    // The drag-start callback is set only around this DragMove and removed right after, so a later
    // drag does not call back into the dialog.
    shape->SetDragStartCallback(&CRuleCfgDlg::OnRuleDragStart, this);
    shape->DragMove(viewX, viewY, window);
    shape->SetDragStartCallback(nullptr, nullptr);
    shape->SetActiveVertex(-1);
    return;
  }
  // Grabbing a vertex switches to wide angle and shows the hint first, before dragging that
  // vertex.
  if (SwitchToWideAngle()) ShowWideAngleHint();
  shape->SetActiveVertex(vertex);
  shape->DragVertex(viewX, viewY, window, vertex);
}

void CRuleCfgDlg::OnRuleDragStart(void* user) {
  // `user` is the dialog passed with the callback in PressOnVideo.
  if (user != nullptr) static_cast<CRuleCfgDlg*>(user)->SwitchToWideAngleWithHint();
}

void CRuleCfgDlg::HoverOnVideo(const ui::TNotifyUI& msg) {
  GraphObjectManager& manager = GraphObjectManager::Instance();
  const GraphPoint p = ImagePoint(msg);
  manager.UpdateHover(p);
  // The shape hover and the vertex hover are both refreshed at the same picture point.
  manager.UpdateHoverVertex(p);
}

void CRuleCfgDlg::DoubleClickOnVideo(const ui::TNotifyUI& msg) {
  if (m_pSelected == nullptr) return;
  const GraphPoint p = ImagePoint(msg);
  // The shape decides whether the point is taken; CJqPolygen keeps its four vertices.
  m_pSelected->InsertVertex(p.x, p.y);
}

void CRuleCfgDlg::SelectByRow(ui::CControlUI* row) {
  auto* item = dynamic_cast<CRuleListItemUI*>(row);
  // Rows without a shape are ignored.
  if (item == nullptr || item->GetShape() == nullptr) return;
  m_pSelected = item->GetShape();
  GraphObjectManager::Instance().Select(m_pSelected);
}

void CRuleCfgDlg::OpenRuleParams(ui::CControlUI* button) {
  CRuleListItemUI* row = nullptr;
  // Walks up from the button through its parents until it reaches the row that holds it.
  for (ui::CControlUI* parent = button->GetParent(); parent != nullptr && row == nullptr;
       parent = parent->GetParent()) {
    row = dynamic_cast<CRuleListItemUI*>(parent);
  }
  if (row == nullptr || row->GetShape() == nullptr) return;
  if (row->GetShape() == &m_region) {
    auto* dialog = new CDlgRuleRegionSet;
    // The region dialog edits the record in place through this pointer; its result is not checked.
    dialog->SetRegionRecord(&m_regionRule.record);
    ShowRuleDialog(dialog, m_hWnd, "Dlg_Rule_RegionSet.xml", "ruleRegionSet");
    return;
  }
  auto* dialog = new CDlgRuleLPRSet;
  dialog->SetLoopEntry(&m_loopRule.record.rule);
  // The dialog edits the loop entry in place; the name on screen is refreshed only when it closes
  // with IDOK.
  if (ShowRuleDialog(dialog, m_hWnd, "Dlg_Rule_LpSet.xml", "ruleLPRSet") != IDOK) return;
  // The loop's name shows on its row and beside the drawn loop.
  const std::string name = LoopNameOf(m_loopRule.record.rule);
  m_loop.SetName(name);
  if (CRuleListItemUI* loopRow = RowOf(&m_loop)) loopRow->SetLabelText(name);
}
