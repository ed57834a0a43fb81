// Saving the rule editor's loop and region to the camera, in thousandths of the picture.

#include <optional>
#include <vector>

#include "configtool/features/rules/GraphObjectManager.h"
#include "configtool/features/rules/PolygonRing.h"
#include "configtool/features/rules/RuleCfgDlg.h"
#include "configtool/features/rules/RuleCoordinates.h"

namespace {

// The records hold 12 vertices; the loop always has 4 of them.
constexpr int kRecordVertices = 12;

// Writes the shape's vertices into `points` and returns how many; 0 when the shape holds no ring.
// A vertex still where it was read goes back as the camera gave it: converting its pixels again
// would move it by what the two conversions cut off. The slots after the written ones stay as
// they were.
int WriteVertices(const CJqPolygen& shape, CameraClientPoint* points) {
  std::vector<GraphPoint> vertices;
  if (!CollectVertices(shape, kRecordVertices, vertices)) return 0;
  const GraphObjectManager& manager = GraphObjectManager::Instance();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const std::optional<CameraClientPoint> read = shape.ReadPosition(static_cast<int>(i));
    points[i] = read ? *read : ToThousandths(vertices[i], manager);
  }
  return static_cast<int>(vertices.size());
}

// The camera took the first `count` vertices as `points`: that is where it holds them now, and
// where they go again until they move (even when the picture changes size meanwhile).
void KeepSentVertices(CJqPolygen& shape, const CameraClientPoint* points, int count) {
  for (int i = 0; i < count; ++i) shape.SetReadPosition(i, points[i]);
}

}  // namespace

void CRuleCfgDlg::SaveRules() {
  const bool loopSaved = SaveLoop();
  const bool regionSaved = SaveRegion();
  ShowMessage(loopSaved && regionSaved ? "保存配置成功！" : "保存失败，请重试！");
}

bool CRuleCfgDlg::SaveLoop() {
  int count = 0;
  const bool sent = SendRuleRecord(m_handle, &CameraClient_GetPolygonRules, &CameraClient_SetPolygonRules,
                                   m_loopRule, [&](CameraClientPolygonRules& record) {
                                     count = WriteVertices(m_loop, record.rule.points);
                                     return count > 0;
                                   });
  if (sent) KeepSentVertices(m_loop, m_loopRule.record.rule.points, count);
  return sent;
}

bool CRuleCfgDlg::SaveRegion() {
  int count = 0;
  const bool sent = SendRuleRecord(m_handle, &CameraClient_GetRecognitionRegion, &CameraClient_SetRecognitionRegion,
                                   m_regionRule, [&](CameraClientRegion& record) {
                                     count = WriteVertices(m_region, record.vertices);
                                     if (count > 0) record.uNumVertex = static_cast<std::uint32_t>(count);
                                     return count > 0;
                                   });
  if (sent) KeepSentVertices(m_region, m_regionRule.record.vertices, count);
  return sent;
}
