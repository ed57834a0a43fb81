/*
 * Draws and edits a closed ring stored with its first vertex repeated at the end. The closing copy
 * is kept in step by PlaceVertex, SetReadPosition and DeleteRingVertex, and it is left out of
 * DistinctVertexCount and of the handle drawing. Hit testing reports the outline distance and
 * whether a point lies inside. DrawRing paints the label, the outline, an optional fill, the
 * vertex handles and an optional position hint, with the look given by RingLook.
 */
#include "configtool/features/rules/JqPolygen.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "configtool/features/rules/GraphObjectManager.h"
#include "platform/ui/render/Font.h"
#include "platform/ui/render/gfx/Graphics.h"

namespace {

constexpr std::uint32_t kLabelColor = 0x9933FAFF;
constexpr std::uint32_t kHighlightColor = 0xC800FF00;
constexpr std::uint32_t kRingFillColor = 0x64F86E81;
constexpr std::uint32_t kActiveHandleColor = 0xDC00FF00;
constexpr std::uint32_t kHandleColor = 0x96FF0000;
constexpr std::uint32_t kHintColor = 0xFFFF6666;
constexpr int kLabelRise = 16;
// Shown while a loop vertex lies in the top third of the picture.
constexpr const char* kLowerPartHint = "请调节线圈位置于屏幕中下方";

const ui::Font& LabelFont() {
  // Each font is created once, on first use, and shared by all rings.
  static const std::shared_ptr<const ui::Font> font = ui::Font::Create(ui::FontSpec{"宋体", 16});
  return *font;
}

const ui::Font& HintFont() {
  static const std::shared_ptr<const ui::Font> font = ui::Font::Create(ui::FontSpec{"黑体", 22});
  return *font;
}

void DrawHandle(ui::gfx::Graphics& graphics, ui::gfx::PointF at, float size, std::uint32_t color) {
  // Centres the circle on the vertex; for example, size 9 gives offset 4, so the square runs from
  // x - 4 and is 9 wide.
  const float offset = (size - 1) / 2;
  graphics.FillEllipse(ui::gfx::SolidBrush(color), ui::gfx::RectF{at.x - offset, at.y - offset, size, size});
}

}  // namespace

// The stored closing copy is not counted, so A B C D A gives 4.
int CJqPolygen::DistinctVertexCount() const { return std::max(0, VertexCount() - 1); }

void CJqPolygen::CloseWithFirstVertex() {
  if (!m_points.empty()) AppendCopyOf(0);
}

int CJqPolygen::HitTest(GraphPoint p, bool& inside) {
  inside = false;
  if (m_points.size() < 2) return 100;
  const int distance = OutlineDistance(p);
  // A point within tolerance of the outline counts as on the outline, and the inside test runs
  // only beyond it.
  if (distance > GraphObjectManager::Instance().Tolerance()) inside = PointInPolygon(m_points, p);
  return distance;
}

void CJqPolygen::Draw(ui::gfx::Graphics& graphics) { DrawRing(graphics, RingLook{1.0f, nullptr, true, true}); }

bool CJqPolygen::InsertVertex(int, int) { return false; }

// The loop's record has no vertex count: it always carries four vertices.
bool CJqPolygen::DeleteVertex() { return false; }

bool CJqPolygen::DeleteRingVertex(int minimumStored) {
  const int count = VertexCount();
  const int active = GetActiveVertex();
  if (count < minimumStored || active < 0 || active >= count) return false;
  // Deleting either end keeps the ring closed. For example, with A B C D A and active 0,
  // CopyPoint(1, 4) gives A B C D B, and the erase leaves B C D B. With active 4, A B C D A
  // becomes D B C D.
  if (active == 0) CopyPoint(1, count - 1);
  if (active == count - 1) CopyPoint(count - 2, 0);
  ErasePoint(active);
  return true;
}

bool CJqPolygen::MoveWouldCross(int index, GraphPoint p) const {
  const int count = VertexCount();
  // Fewer than 4 stored vertices is less than a closed triangle.
  if (count < 4) return false;
  const int last = count - 1;
  const bool closing = index == 0 || index == last;
  const auto at = [this](int i) { return m_points[static_cast<std::size_t>(i)]; };
  // For either end the neighbours are vertex count-2 and vertex 1, and segments 0 and count-2 are
  // the ones that touch it.
  const GraphPoint previous = closing ? at(count - 2) : at(index - 1);
  const GraphPoint next = closing ? at(1) : at(index + 1);
  for (int i = 0; i + 1 < count; ++i) {
    const bool adjacent = closing ? (i == 0 || i == count - 2) : (i == index - 1 || i == index);
    if (adjacent) continue;
    if (SegmentsIntersect(previous, p, at(i), at(i + 1)) || SegmentsIntersect(p, next, at(i), at(i + 1))) return true;
  }
  return false;
}

void CJqPolygen::PlaceVertex(int index, GraphPoint p) {
  if (index == 0 || index == VertexCount() - 1) {
    // Both ends move together, so the ring stays closed during a drag.
    m_points.front() = p;
    m_points.back() = p;
    return;
  }
  m_points[static_cast<std::size_t>(index)] = p;
}

void CJqPolygen::SetReadPosition(int i, CameraClientPoint held) {
  CJqBrokenLine::SetReadPosition(i, held);
  // The closing copy is the first vertex.
  if (i == 0 && VertexCount() > 1 && m_points.front() == m_points.back()) {
    CJqBrokenLine::SetReadPosition(VertexCount() - 1, held);
  }
}

void CJqPolygen::DrawRing(ui::gfx::Graphics& graphics, const RingLook& look) const {
  if (m_points.size() < 2) return;
  const GraphObjectManager& manager = GraphObjectManager::Instance();
  std::vector<ui::gfx::PointF> view;
  view.reserve(m_points.size());
  // top is the smallest screen y of all vertices, which the hint test uses.
  int top = manager.ImageToScreenY(m_points.front().y);
  for (const GraphPoint& p : m_points) {
    const int y = manager.ImageToScreenY(p.y);
    top = std::min(top, y);
    view.push_back(ui::gfx::PointF{static_cast<float>(manager.ImageToScreenX(p.x)), static_cast<float>(y)});
  }

  // A fixed label from the look replaces the shape's own name.
  const std::string label = look.fixedLabel != nullptr ? std::string(look.fixedLabel) : m_name;
  graphics.DrawString(label, LabelFont(), ui::gfx::SolidBrush(kLabelColor),
                      ui::gfx::PointF{view.front().x, view.front().y - kLabelRise});
  graphics.SetSmoothingMode(ui::gfx::SmoothingMode::HighQuality);

  ui::gfx::GraphicsPath path;
  path.AddLines(view.data(), static_cast<int>(view.size()));
  // States other than normal, hover and selected draw no outline and no fill.
  if (m_state == kShapeNormal || m_state == kShapeHover || m_state == kShapeSelected) {
    const std::uint32_t outline = m_state == kShapeNormal ? m_color : kHighlightColor;
    graphics.DrawPath(ui::gfx::Pen(outline, look.penWidth), path);
    // An open ring, one whose ends differ, is outlined but not filled.
    if (look.fillClosedRing && m_points.front() == m_points.back()) {
      graphics.FillPath(ui::gfx::SolidBrush(kRingFillColor), path);
    }
  }
  if (m_state == kShapeSelected) {
    // Handles are drawn only for the distinct vertices, so the closing copy gets none. The active
    // vertex takes precedence over the hover vertex, and both get size 9 against 7 for the rest.
    for (int i = 0; i < DistinctVertexCount(); ++i) {
      const ui::gfx::PointF at = view[static_cast<std::size_t>(i)];
      if (i == m_activeVertex) {
        DrawHandle(graphics, at, 9, kActiveHandleColor);
      } else if (i == m_hoverVertex) {
        DrawHandle(graphics, at, 9, kHandleColor);
      } else {
        DrawHandle(graphics, at, 7, kHandleColor);
      }
    }
  }
  // The hint appears once any vertex is higher than a third of the view height, for example top <
  // 200 in a view 600 high.
  if (look.positionHint && top < manager.ViewHeight() / 3) {
    graphics.DrawString(kLowerPartHint, HintFont(), ui::gfx::SolidBrush(kHintColor),
                        ui::gfx::PointF{static_cast<float>(manager.ViewWidth() / 3 - 20),
                                        static_cast<float>(manager.ViewHeight() / 4)});
  }
}
