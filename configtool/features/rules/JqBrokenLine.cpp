/*
 * Implements an open polyline editable on the image. The drags run a modal loop through
 * RunShapeDrag, and each one takes a VertexSnapshot first so that a cancelled drag restores the
 * vertices. Every change to the vertex count goes through CopyPoint, AppendCopyOf, InsertPoint,
 * ErasePoint or AppendVertex, which keep m_read one-for-one with m_points; ReadPosition depends on
 * that pairing.
 */
#include "configtool/features/rules/JqBrokenLine.h"

#include <algorithm>

#include "configtool/features/rules/GraphObjectManager.h"
#include "configtool/features/rules/ShapeDrag.h"
#include "platform/ui/core/NativeWindow.h"

namespace {

// Both the distance reported when there is no segment and the upper bound on any distance found.
constexpr int kFarAway = 100;

}  // namespace

int CJqBrokenLine::OutlineDistance(GraphPoint p) const {
  int best = kFarAway;
  // With fewer than two vertices the loop does not run, and the result stays at 100.
  for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
    best = std::min(best, PointToSegmentDistance(p, m_points[i], m_points[i + 1]));
  }
  return best;
}

int CJqBrokenLine::HitTest(GraphPoint p, bool& inside) {
  // An open line has no inside, so only the distance to its outline counts.
  inside = false;
  if (m_points.size() < 2) return kFarAway;
  return OutlineDistance(p);
}

void CJqBrokenLine::Draw(ui::gfx::Graphics&) {}

GraphPoint CJqBrokenLine::ClampDelta(GraphPoint delta) const {
  const GraphObjectManager& manager = GraphObjectManager::Instance();
  // The limits are W-2 and H-2, and the max keeps them at 0 or above for an image narrower than 2
  // pixels.
  const int right = std::max(0, manager.ImageWidth() - 2);
  const int bottom = std::max(0, manager.ImageHeight() - 2);
  for (const GraphPoint& v : m_points) {
    // Each clamp only shrinks the delta toward 0, so a delta valid for a later vertex stays valid
    // for the earlier ones. For example, with W 640 the limit is 638, and a vertex at x 630 cuts a
    // delta of +20 down to 8.
    delta.x = std::clamp(v.x + delta.x, 0, right) - v.x;
    delta.y = std::clamp(v.y + delta.y, 0, bottom) - v.y;
  }
  return delta;
}

void CJqBrokenLine::DragMove(int viewX, int viewY, HWND window) {
  const GraphObjectManager& manager = GraphObjectManager::Instance();
  const VertexSnapshot before = TakeSnapshot();
  // last is the image point the shape has actually followed so far.
  GraphPoint last = manager.ScreenToImage(GraphPoint{viewX, viewY});
  const ShapeDragEnd end = RunShapeDrag(window, ui::IDC_SIZEALL, false, [&](GraphPoint view) {
    const GraphPoint now = manager.ScreenToImage(view);
    const GraphPoint delta = ClampDelta(GraphPoint{now.x - last.x, now.y - last.y});
    if (delta.x == 0 && delta.y == 0) return;
    MoveBy(delta.x, delta.y);
    // last moves only by the part of the delta that was applied, so after a move stopped at an
    // edge the cursor must come back before the shape follows it again.
    last.x += delta.x;
    last.y += delta.y;
    NotifyDragStart();
  });
  if (end == ShapeDragEnd::Cancelled) PutBack(before);
}

// The view coordinates are not used; the vertex follows the cursor from the first move on.
void CJqBrokenLine::DragVertex(int, int, HWND window, int index) {
  if (index < 0 || index >= VertexCount()) return;
  const GraphObjectManager& manager = GraphObjectManager::Instance();
  const VertexSnapshot before = TakeSnapshot();
  const ShapeDragEnd end = RunShapeDrag(window, ui::IDC_SIZENESW, true, [&](GraphPoint view) {
    const GraphPoint p = manager.ClampToImage(manager.ScreenToImage(view));
    // A move that would cross is skipped, and the vertex stays at the last position that was
    // accepted.
    if (!MoveWouldCross(index, p)) PlaceVertex(index, p);
  });
  if (end == ShapeDragEnd::Cancelled) PutBack(before);
}

CJqBrokenLine::VertexSnapshot CJqBrokenLine::TakeSnapshot() const {
  const GraphObjectManager& manager = GraphObjectManager::Instance();
  // The image size is stored so that PutBack can tell whether the picture changed size during the
  // drag.
  return VertexSnapshot{m_points, m_read, manager.ImageWidth(), manager.ImageHeight()};
}

void CJqBrokenLine::PutBack(const VertexSnapshot& snapshot) {
  m_points = snapshot.points;
  m_read = snapshot.read;
  // A frame of another size came during the drag and rescaled the shape: so are the old vertices.
  const GraphObjectManager& manager = GraphObjectManager::Instance();
  if (manager.ImageWidth() == snapshot.imageWidth && manager.ImageHeight() == snapshot.imageHeight) return;
  // For example, a snapshot taken at 640 wide and put back at 1280 scales by 2.0.
  ScalePoints(static_cast<double>(manager.ImageWidth()) / snapshot.imageWidth,
              static_cast<double>(manager.ImageHeight()) / snapshot.imageHeight);
}

bool CJqBrokenLine::MoveWouldCross(int index, GraphPoint p) const {
  const int count = VertexCount();
  if (count < 3) return false;
  const auto at = [this](int i) { return m_points[static_cast<std::size_t>(i)]; };
  for (int i = 0; i + 1 < count; ++i) {
    // Segments index-1 and index touch the moved vertex; each other segment is tested against both
    // new segments of the vertex.
    if (i == index - 1 || i == index) continue;  // the moved vertex's own segments
    if (index > 0 && SegmentsIntersect(at(index - 1), p, at(i), at(i + 1))) return true;
    if (index + 1 < count && SegmentsIntersect(p, at(index + 1), at(i), at(i + 1))) return true;
  }
  return false;
}

bool CJqBrokenLine::InsertVertex(int x, int y) {
  if (m_points.size() < 2) return false;
  const GraphPoint p{x, y};
  const int tolerance = GraphObjectManager::Instance().Tolerance();
  int best = kFarAway;
  int segment = -1;
  for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
    const int distance = PointToSegmentDistance(p, m_points[i], m_points[i + 1]);
    // The strict comparison keeps the earlier segment on a tie, and a segment 100 or more away is
    // never chosen.
    if (distance < best) {
      best = distance;
      segment = static_cast<int>(i);
    }
  }
  if (segment < 0 || tolerance < best) return false;
  const auto start = static_cast<std::size_t>(segment);
  // A click near either end of the edge is a click on that vertex, not a new one.
  if (PointDistance(p, m_points[start]) < tolerance) return false;
  if (PointDistance(p, m_points[start + 1]) < tolerance) return false;
  InsertPoint(segment + 1, p);
  SetActiveVertex(segment + 1);
  return true;
}

int CJqBrokenLine::FindVertex(int x, int y, int radius) {
  const GraphPoint p{x, y};
  int found = -1;
  for (int i = 0; i < SearchedVertexCount(); ++i) {
    const int distance = PointDistance(p, m_points[static_cast<std::size_t>(i)]);
    // radius shrinks to each match, so the nearest vertex wins, and on equal distance the later
    // index does.
    if (distance <= radius) {
      radius = distance;
      found = i;
    }
  }
  return found;
}

void CJqBrokenLine::ScalePoints(double fx, double fy) {
  const auto scale = [fx, fy](GraphPoint& v) {
    // The casts truncate toward zero, so for example 333 × 0.5 = 166.5 becomes 166.
    v.x = static_cast<std::int32_t>(v.x * fx);
    v.y = static_cast<std::int32_t>(v.y * fy);
  };
  for (GraphPoint& v : m_points) scale(v);
  // Scaled the same way, a vertex that stood where it was read still does.
  for (std::optional<ReadVertex>& read : m_read) {
    // Because the stored pixel goes through the same truncation, it still equals the vertex, and
    // ReadPosition keeps returning the held value.
    if (read) scale(read->pixel);
  }
}

bool CJqBrokenLine::GetVertex(int i, GraphPoint& point) const {
  if (i < 0 || i >= VertexCount()) return false;
  point = m_points[static_cast<std::size_t>(i)];
  return true;
}

bool CJqBrokenLine::AppendVertex(GraphPoint p, std::optional<CameraClientPoint> read) {
  // Appending stops at 12 vertices, but InsertPoint and AppendCopyOf are not limited by this cap.
  if (VertexCount() >= kMaxAppendedVertices) return false;
  m_points.push_back(p);
  m_read.push_back(read ? std::optional<ReadVertex>(ReadVertex{*read, p}) : std::nullopt);
  return true;
}

std::optional<CameraClientPoint> CJqBrokenLine::ReadPosition(int i) const {
  if (i < 0 || i >= VertexCount()) return std::nullopt;
  const auto at = static_cast<std::size_t>(i);
  const std::optional<ReadVertex>& read = m_read[at];
  // Any difference between the vertex and the pixel it was read at means the vertex was moved, so
  // its held position no longer applies.
  if (!read || read->pixel != m_points[at]) return std::nullopt;
  return read->held;
}

void CJqBrokenLine::SetReadPosition(int i, CameraClientPoint held) {
  if (i < 0 || i >= VertexCount()) return;
  const auto at = static_cast<std::size_t>(i);
  // The vertex's current pixel is recorded, so the held value is valid only while the vertex stays
  // there.
  m_read[at] = ReadVertex{held, m_points[at]};
}

void CJqBrokenLine::ClearPoints() {
  m_points.clear();
  m_read.clear();
}

void CJqBrokenLine::MoveBy(int dx, int dy) {
  for (GraphPoint& v : m_points) {
    v.x += dx;
    v.y += dy;
  }
}

void CJqBrokenLine::CopyPoint(int from, int to) {
  m_points[static_cast<std::size_t>(to)] = m_points[static_cast<std::size_t>(from)];
  m_read[static_cast<std::size_t>(to)] = m_read[static_cast<std::size_t>(from)];
}

void CJqBrokenLine::AppendCopyOf(int i) {
  m_points.push_back(m_points[static_cast<std::size_t>(i)]);
  m_read.push_back(m_read[static_cast<std::size_t>(i)]);
}

void CJqBrokenLine::InsertPoint(int i, GraphPoint p) {
  m_points.insert(m_points.begin() + i, p);
  m_read.insert(m_read.begin() + i, std::nullopt);
}

void CJqBrokenLine::ErasePoint(int i) {
  m_points.erase(m_points.begin() + i);
  m_read.erase(m_read.begin() + i);
}
