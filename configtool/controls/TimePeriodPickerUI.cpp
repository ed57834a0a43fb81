/*
 * Edits the packed weekly schedule as coloured bars on a grid of day rows and hour columns, one
 * bar slot per packed entry at the same index. SetSegments, SetPos and text edits only mark the
 * bars stale, and EnsureBars rebuilds them from the segments before any input or paint uses them.
 * A press picks a bar and a drag mode held in m_adjust: resize an end, move the whole bar, or draw
 * a new one. Moves reshape the bar in pixels. The release turns the ends that moved back into
 * times with StoreBar, or deletes a bar left too narrow. The selected entry's text goes to
 * m_pEdit, and valid text typed there replaces that entry.
 */
#include "configtool/controls/TimePeriodPickerUI.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "configtool/controls/PeriodColorPool.h"
#include "configtool/controls/TextScanner.h"
#include "platform/ui/controls/ControlHelpers.h"
#include "platform/ui/render/ClipScope.h"

using namespace ui;

namespace {

constexpr DWORD kGridColor = 0xFFAAAAAA;
constexpr DWORD kLabelColor = 0xFF555555;
constexpr int kLabelFont = 6;
// Alpha of the selected bar's fill; unselected bars use Argb() without an argument, and the
// selected outline is drawn at 255.
constexpr std::uint8_t kSelectedAlpha = 160;
constexpr int kGridBottom = 175;  // the vertical lines end here, below the top

// Seconds since midnight, for example 08:30:15 gives 28800 + 1800 + 15 = 30615; 24:00:00 gives
// 86400.
long Seconds(std::uint8_t hour, std::uint8_t minute, std::uint8_t second) { return hour * 3600L + minute * 60L + second; }

// Inverse of Seconds for non-negative input: 30615 gives hour 8, 1815 / 60 = 30 minutes and 15
// seconds, while 86400 gives 24:00:00.
void SetTime(std::uint8_t& hour, std::uint8_t& minute, std::uint8_t& second, long seconds) {
  hour = static_cast<std::uint8_t>(seconds / 3600);
  minute = static_cast<std::uint8_t>(seconds % 3600 / 60);
  second = static_cast<std::uint8_t>(seconds % 60);
}

// True for an empty view as well, so a parsed entry may be followed by blanks but by nothing else.
bool OnlyBlanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsAsciiBlank(c); });
}

// Contiguous day mask for rows firstRow..lastRow inclusive: rows 1..3 give 0b1110 = 14; firstRow >
// lastRow gives 0.
int RowBits(int firstRow, int lastRow) {
  int bits = 0;
  for (int row = firstRow; row <= lastRow; ++row) bits |= 1 << row;
  return bits;
}

}  // namespace

// Seeds the generator that PeriodColorPool::Take receives when a bar needs a colour.
CTimePeriodPickerUI::CTimePeriodPickerUI() : m_random(std::random_device{}()) { SetMouseEnabled(true); }

CTimePeriodPickerUI::~CTimePeriodPickerUI() {
  // Every slot's colour goes back to the process-wide pool, whether the slot is in use or not.
  for (TimePeriodBar& bar : m_bars) PeriodColorPool::Instance().Release(bar.color);
}

const char* CTimePeriodPickerUI::GetClass() const { return "TimePeriodPickerUI"; }

void* CTimePeriodPickerUI::GetInterface(const char* name) {
  // A null name skips the comparison and goes to the base class.
  if (name != nullptr && std::strcmp(name, "TimePeriodPicker") == 0) return this;
  return CControlUI::GetInterface(name);
}

void CTimePeriodPickerUI::SetSegments(const TimeSegmentsPacked& segments) {
  // Pixel positions depend on the grid, so they are computed at the next EnsureBars rather than
  // here.
  m_segments = segments;
  m_reload = true;
  Invalidate();
}

void CTimePeriodPickerUI::SetPos(RECT rc, bool needInvalidate) {
  const RECT old = m_rcItem;
  CControlUI::SetPos(rc, needInvalidate);
  // Left, top and right are compared, so a change of height alone does not mark the bars stale.
  const bool moved = old.left != m_rcItem.left || old.top != m_rcItem.top || old.right != m_rcItem.right;
  // A drag under way keeps the pixels it started from; its bar is not stored yet.
  if (moved && (m_uButtonState & UISTATE_CAPTURED) == 0) m_reload = true;
}

// The bars follow the segments (after they were set or edited), with the grid as it is now. Input
// that acts on the selected bar calls it first: new segments may have taken that bar away.
void CTimePeriodPickerUI::EnsureBars() {
  if (!m_reload) return;
  m_reload = false;
  const TimePeriodGrid grid = Grid();
  for (int k = 0; k < kTimeSegmentCount; ++k) {
    const TimeSegmentEntry& entry = m_segments.entries[k];
    TimePeriodBar& bar = m_bars[k];
    // A cleared entry frees its bar slot, which StartNewBar can then reuse for a new bar.
    bar.inUse = entry.enable != 0;
    if (!bar.inUse) {
      PeriodColorPool::Instance().Release(bar.color);
      continue;
    }
    // Day bit 7 is dropped here, as kTimeSegmentDayMask keeps only the seven day bits.
    bar.days = entry.days & kTimeSegmentDayMask;
    bar.xStart = grid.XOfSeconds(Seconds(entry.startHour, entry.startMinute, entry.startSecond));
    bar.xEnd = grid.XOfSeconds(Seconds(entry.endHour, entry.endMinute, entry.endSecond));
    // A bar that already holds a colour keeps it across reloads, so editing its times does not
    // recolour it.
    if (!bar.color.HasColor()) PeriodColorPool::Instance().Take(bar.color, m_random);
    bar.RecomputeRows();
  }
  // Drops a selection whose entry was cleared, for example by SetSegments or a text edit.
  if (m_selected >= 0 && !m_bars[m_selected].inUse) m_selected = -1;
}

bool CTimePeriodPickerUI::HasSelectedBar() const { return m_selected >= 0 && m_bars[m_selected].inUse; }

void CTimePeriodPickerUI::DoEvent(TEventUI& event) {
  // Events handled by PassMouseToParent go no further, not even to the base class.
  if (PassMouseToParent(*this, event)) return;
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
      if (IsEnabled()) OnPress(event.ptMouse);
      return;
    case UIEVENT_MOUSEMOVE:
      // Moves and releases count only while a press holds the capture; DeleteBar clears it, which
      // ends a gesture early.
      if ((m_uButtonState & UISTATE_CAPTURED) != 0) OnMove(event.ptMouse);
      return;
    case UIEVENT_BUTTONUP:
      if ((m_uButtonState & UISTATE_CAPTURED) != 0) OnRelease(event.ptMouse);
      return;
    case UIEVENT_CONTEXTMENU:
      if (IsEnabled()) OnRightClick(event.ptMouse);
      return;
    case UIEVENT_KEYDOWN:
      // Delete removes the selected bar; every key, Delete included, then goes on to the base
      // handler.
      if (event.wParam != VK_DELETE) break;
      EnsureBars();
      if (HasSelectedBar()) DeleteBar(m_selected);
      break;
    default:
      break;
  }
  CControlUI::DoEvent(event);
}

void CTimePeriodPickerUI::OnPress(POINT pt) {
  EnsureBars();
  const TimePeriodGrid grid = Grid();
  m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
  m_adjust.Reset();
  m_dragged = false;
  m_created = false;
  m_ptPress = pt;
  // A press inside the already selected bar keeps it, even where bars overlap. Otherwise the
  // search runs from the last slot down, so the highest index wins, matching the paint order in
  // which later slots lie on top.
  if (!(HasSelectedBar() && m_bars[m_selected].Covers(grid, pt))) {
    m_selected = -1;
    for (int k = kTimeSegmentCount - 1; k >= 0; --k) {
      if (m_bars[k].Covers(grid, pt)) {
        m_selected = k;
        break;
      }
    }
  }
  if (m_selected >= 0) {
    const TimePeriodBar& bar = m_bars[m_selected];
    const int fromLeft = pt.x - bar.xStart;
    const int fromRight = bar.xEnd - pt.x;
    // Within kMinBarWidth of an end the press resizes that end; when both ends are that close, the
    // nearer one wins. Example: bar 100..110 pressed at 103 gives fromLeft 3 and fromRight 7, so
    // the left end is chosen.
    if (fromLeft < kMinBarWidth || fromRight < kMinBarWidth) {
      m_adjust.Set(fromLeft < fromRight ? AdjustType::kLeft : AdjustType::kRight);
    } else {
      m_adjust.Set(AdjustType::kMove);
    }
    // m_saved is the reference for the drag: DragWhole offsets from it, and OnRelease compares
    // with it to see which ends moved.
    SaveSelected();
  }
  Invalidate();
  // Clears the field when the press hit no bar.
  ShowSelectedText();
}

void CTimePeriodPickerUI::OnMove(POINT pt) {
  // A move to the exact press point does not yet start a drag; after the first real move, every
  // move counts.
  if (!m_dragged && pt.x == m_ptPress.x && pt.y == m_ptPress.y) return;
  m_dragged = true;
  EnsureBars();
  const TimePeriodGrid grid = Grid();
  // A press on empty space starts a new bar at the first real move. If the press lay outside the
  // grid or all slots are in use, the gesture does nothing.
  if (m_selected < 0 && !m_adjust.IsSet() && !StartNewBar(grid)) return;
  if (!m_adjust.IsSet() || !HasSelectedBar()) return;
  ApplyDrag(grid, pt);
  Invalidate();
}

bool CTimePeriodPickerUI::StartNewBar(const TimePeriodGrid& grid) {
  const auto row = grid.RowAt(m_ptPress.y);
  if (!grid.HasGrid() || !grid.InColumns(m_ptPress.x) || !row.has_value()) return false;
  const auto free = std::find_if(std::begin(m_bars), std::end(m_bars), [](const TimePeriodBar& bar) { return !bar.inUse; });
  if (free == std::end(m_bars)) return false;
  TimePeriodBar& bar = *free;
  bar.inUse = true;
  // The new bar starts as a single day row of zero width at the press point, so the drag only
  // grows it.
  bar.days = 1 << *row;
  bar.xStart = bar.xEnd = m_ptPress.x;
  bar.firstRow = bar.lastRow = *row;
  PeriodColorPool::Instance().Take(bar.color, m_random);
  m_adjust.Reset();
  // The drag tracks the right end and the bottom row; DragEnds and DragRows switch ends when the
  // pointer crosses the opposite edge.
  m_adjust.Set(AdjustType::kVertical);
  m_adjust.Set(AdjustType::kRight);
  m_adjust.Set(AdjustType::kBottom);
  m_selected = static_cast<int>(free - std::begin(m_bars));
  // Makes OnRelease treat both ends as moved, so a new bar is stored with both times or removed
  // when too narrow.
  m_created = true;
  SaveSelected();
  return true;
}

void CTimePeriodPickerUI::SaveSelected() {
  const TimePeriodBar& bar = m_bars[m_selected];
  m_saved = SavedBar{bar.xStart, bar.firstRow, bar.xEnd, bar.lastRow, bar.days};
}

void CTimePeriodPickerUI::ApplyDrag(const TimePeriodGrid& grid, POINT pt) {
  TimePeriodBar& bar = m_bars[m_selected];
  DragEnds(grid, bar, pt);
  if (m_adjust.Has(AdjustType::kVertical)) DragRows(grid, bar, pt);
  if (m_adjust.Has(AdjustType::kMove)) DragWhole(grid, bar, pt);
  // Restores xStart <= xEnd whatever mode ran, which PaintBar and StoreBar rely on.
  if (bar.xEnd < bar.xStart) std::swap(bar.xStart, bar.xEnd);
}

void CTimePeriodPickerUI::DragEnds(const TimePeriodGrid& grid, TimePeriodBar& bar, POINT pt) {
  const int x = static_cast<int>(pt.x);
  if (m_adjust.Has(AdjustType::kLeft)) {
    bar.xStart = x;
    // Crossing the other end pins the bar at zero width there instead of passing it, and adds
    // kRight to m_adjust.
    if (x > bar.xEnd) {
      bar.xStart = bar.xEnd;
      m_adjust.Set(AdjustType::kRight);
    } else if (x < grid.x0) {
      bar.xStart = grid.x0;
    }
  } else if (m_adjust.Has(AdjustType::kRight)) {
    bar.xEnd = x;
    if (x < bar.xStart) {
      bar.xEnd = bar.xStart;
      m_adjust.Set(AdjustType::kLeft);
    } else if (x > grid.x1) {
      bar.xEnd = grid.x1;
    }
  }
}

void CTimePeriodPickerUI::DragRows(const TimePeriodGrid& grid, TimePeriodBar& bar, POINT pt) {
  const int row = grid.ClampedRowAt(pt.y);
  if (m_adjust.Has(AdjustType::kTop)) {
    // The top row dragged below the last row swaps roles. Example: rows 2..4 with the top dragged
    // to row 6 become rows 4..6, and the bottom row is tracked from then on.
    if (row > bar.lastRow) {
      bar.firstRow = bar.lastRow;
      bar.lastRow = row;
      m_adjust.Set(AdjustType::kBottom);
    } else {
      bar.firstRow = row;
    }
  } else if (m_adjust.Has(AdjustType::kBottom)) {
    if (row < bar.firstRow) {
      bar.lastRow = bar.firstRow;
      bar.firstRow = row;
      m_adjust.Set(AdjustType::kTop);
    } else {
      bar.lastRow = row;
    }
  } else {
    return;
  }
  // A row resize always yields a contiguous day set, which drops any gaps a right-click made.
  bar.days = RowBits(bar.firstRow, bar.lastRow);
}

void CTimePeriodPickerUI::DragWhole(const TimePeriodGrid& grid, TimePeriodBar& bar, POINT pt) {
  int dx = static_cast<int>(pt.x - m_ptPress.x);
  // Offsets come from the press-time copy rather than the current bar, so clamping on one move
  // does not carry into the next.
  bar.xStart = m_saved.xStart + dx;
  if (bar.xStart < grid.x0) {
    bar.xStart = grid.x0;
    // Clamping the start also shortens dx, so the end moves by the same amount and the width is
    // kept. Example: saved 100..200, x0 80, dx -50 gives start 80, dx -20, end 180.
    dx = grid.x0 - m_saved.xStart;
  }
  bar.xEnd = m_saved.xEnd + dx;
  if (bar.xEnd > grid.x1) {
    bar.xEnd = grid.x1;
    // At the right limit the start is set one saved width back from x1.
    bar.xStart = grid.x1 - (m_saved.xEnd - m_saved.xStart);
  }
  // Rows move by whole multiples of rowHeight of vertical travel since the press.
  const int dr = static_cast<int>((pt.y - m_ptPress.y) / grid.rowHeight);
  const int first = m_saved.firstRow + dr;
  const int last = m_saved.lastRow + dr;
  // A move that would push any row off the grid leaves rows and days as they were; the horizontal
  // part still applies.
  if (first < 0 || first >= TimePeriodGrid::kRows || last < 0 || last >= TimePeriodGrid::kRows) return;
  // The days keep their gaps: the whole pattern moves by the rows moved.
  bar.days = (dr >= 0 ? m_saved.days << dr : m_saved.days >> -dr) & kTimeSegmentDayMask;
  bar.firstRow = first;
  bar.lastRow = last;
}

void CTimePeriodPickerUI::OnRelease(POINT pt) {
  // Capture ends first, so every early return below leaves the control idle.
  m_uButtonState &= ~(UISTATE_CAPTURED | UISTATE_PUSHED);
  EnsureBars();
  // A click without movement, or one that selected nothing, stores nothing.
  if (!m_dragged || !m_adjust.IsSet() || !HasSelectedBar()) return;
  const TimePeriodGrid grid = Grid();
  // The release point is applied as a final move, so the stored times match where the button went
  // up.
  ApplyDrag(grid, pt);
  m_adjust.Clear(AdjustType::kVertical);
  Invalidate();
  const TimePeriodBar& bar = m_bars[m_selected];
  // Only ends that moved are converted from pixels, so an untouched end keeps its exact seconds
  // rather than a pixel-rounded value.
  const bool startMoved = m_created || bar.xStart != m_saved.xStart;
  const bool endMoved = m_created || bar.xEnd != m_saved.xEnd;
  // A new or resized bar narrower than kMinBarWidth is deleted with its entry; a row-only move
  // keeps a narrow bar.
  if ((startMoved || endMoved) && bar.xEnd - bar.xStart < kMinBarWidth) {
    DeleteBar(m_selected);
    return;
  }
  StoreBar(m_selected, startMoved, endMoved);
  ShowSelectedText();
}

void CTimePeriodPickerUI::OnRightClick(POINT pt) {
  EnsureBars();
  if (!HasSelectedBar()) return;
  const TimePeriodGrid grid = Grid();
  TimePeriodBar& bar = m_bars[m_selected];
  const auto row = grid.RowAt(pt.y);
  // Toggles a day only for a click on a grid row within the selected bar's horizontal span.
  if (!row.has_value() || pt.x < bar.xStart || pt.x > bar.xEnd) return;
  const int days = bar.days ^ (1 << *row);
  // Removing the last day is refused, so a bar keeps at least one day.
  if ((days & kTimeSegmentDayMask) == 0) return;
  bar.days = days;
  bar.RecomputeRows();
  Invalidate();
  // Only the days changed, so both times keep their stored seconds.
  StoreBar(m_selected, false, false);
  ShowSelectedText();
}

void CTimePeriodPickerUI::StoreBar(int index, bool startFromPixels, bool endFromPixels) {
  const TimePeriodBar& bar = m_bars[index];
  TimeSegmentEntry& entry = m_segments.entries[index];
  const TimePeriodGrid grid = Grid();
  // A new bar's slot is marked in use; an existing non-zero enable value is kept as it is.
  if (entry.enable == 0) entry.enable = 1;
  entry.days = static_cast<std::uint8_t>(bar.days);
  // Pixels are mapped to seconds by the grid, then split into hour, minute and second.
  if (startFromPixels) SetTime(entry.startHour, entry.startMinute, entry.startSecond, grid.SecondsOfX(bar.xStart));
  if (endFromPixels) SetTime(entry.endHour, entry.endMinute, entry.endSecond, grid.SecondsOfX(bar.xEnd));
}

void CTimePeriodPickerUI::DeleteBar(int index) {
  // Zeroes the whole entry, enable included, so the packed form and its text treat the slot as
  // empty.
  m_segments.entries[index] = TimeSegmentEntry{};
  m_bars[index].inUse = false;
  PeriodColorPool::Instance().Release(m_bars[index].color);
  if (m_selected == index) m_selected = -1;
  // A drag under way ends with the bar: the rest of the gesture draws nothing new.
  m_adjust.Reset();
  m_uButtonState &= ~(UISTATE_CAPTURED | UISTATE_PUSHED);
  if (m_pEdit != nullptr) m_pEdit->SetText("");
  Invalidate();
}

void CTimePeriodPickerUI::ShowSelectedText() {
  if (m_pEdit == nullptr) return;
  m_pEdit->SetText(HasSelectedBar() ? FormatTimeSegment(m_segments.entries[m_selected]).c_str() : "");
}

void CTimePeriodPickerUI::Notify(TNotifyUI& msg) {
  // Only text changes of the attached edit field are handled.
  if (msg.sType != "textchanged" || msg.pSender == nullptr || msg.pSender != m_pEdit) return;
  EnsureBars();
  if (!HasSelectedBar()) return;
  const std::string text = m_pEdit->GetText().Str();
  std::string_view rest = text;
  TimeSegmentEntry entry{};
  // While the text does not parse, or has anything but blanks after the entry, the schedule keeps
  // its last valid entry. Valid text replaces the whole entry with enable 1, and the bars reload
  // from it.
  if (!ParseTimeSegment(entry, rest) || !OnlyBlanks(rest)) return;
  m_segments.entries[m_selected] = entry;
  m_reload = true;
  Invalidate();
}

void CTimePeriodPickerUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  // m_rcPaint receives the overlap of the control and the dirty area; with no overlap nothing is
  // drawn.
  if (!IntersectRect(&m_rcPaint, rcPaint, m_rcItem)) return;
  PaintContent(hDC, rcPaint);
  PaintBorder(hDC);
  EnsureBars();
  const TimePeriodGrid grid = Grid();
  ClipScope clip(hDC, m_rcItem);
  PaintGrid(hDC, grid);
  // Bars need a grid to map onto; without one only the lines and labels are drawn.
  if (!grid.HasGrid()) return;
  for (int k = 0; k < kTimeSegmentCount; ++k) {
    if (k != m_selected && m_bars[k].inUse) PaintBar(hDC, grid, m_bars[k], false);
  }
  // The selected bar is painted last, so its outline lies over any bars it overlaps.
  if (HasSelectedBar()) PaintBar(hDC, grid, m_bars[m_selected], true);
}

void CTimePeriodPickerUI::PaintGrid(HDC hDC, const TimePeriodGrid& grid) {
  const long left = m_rcItem.left;
  const long top = m_rcItem.top;
  const long hourWidth = grid.hourWidth;
  CRenderEngine::DrawColor(hDC, RECT{left, top, grid.x1, top + 1}, kGridColor);
  for (int g = 1; g <= 8; ++g) {
    const long y = top + 22L * g - 1;
    CRenderEngine::DrawColor(hDC, RECT{left, y, grid.x1, y + 1}, kGridColor);
  }
  CRenderEngine::DrawColor(hDC, RECT{left, top, left + 1, top + kGridBottom}, kGridColor);
  // 25 hour lines starting at x0 - 1; the hour-24 line runs up through the header band, the others
  // start below it.
  for (int k = 0; k <= 24; ++k) {
    const long x = grid.x0 - 1 + k * hourWidth;
    CRenderEngine::DrawColor(hDC, RECT{x, k == 24 ? top : top + 22, x + 1, top + kGridBottom}, kGridColor);
  }
  const Font* font = m_pManager != nullptr ? m_pManager->GetFont(kLabelFont) : nullptr;
  for (int row = 0; row < TimePeriodGrid::kRows; ++row) {
    RECT rc{left + 4, top + 26 + 22L * row, left + 47, top + 45 + 22L * row};
    CRenderEngine::DrawText(hDC, font, rc, std::string("星期").append(TimeSegmentDayWords[row]), kLabelColor,
                            DT_SINGLELINE | DT_VCENTER);
  }
  // Hour labels need a positive column width; each label box is hourWidth - 6 pixels wide and
  // shifts by hourWidth per hour.
  if (hourWidth <= 0) return;
  for (int hour = 0; hour < 24; ++hour) {
    RECT rc{left - hourWidth / 2 + 54 + hour * hourWidth, top + 4, left - hourWidth / 2 + hourWidth + 48 + hour * hourWidth,
            top + 23};
    char text[8];
    std::snprintf(text, sizeof text, "%02d", hour);
    CRenderEngine::DrawText(hDC, font, rc, text, kLabelColor, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
}

void CTimePeriodPickerUI::PaintBar(HDC hDC, const TimePeriodGrid& grid, const TimePeriodBar& bar, bool selected) {
  for (int row = 0; row < TimePeriodGrid::kRows; ++row) {
    // One rectangle per set day bit, so a bar with gaps paints as separate pieces, each inset 2
    // pixels within its 22-pixel row.
    if ((bar.days & (1 << row)) == 0) continue;
    const long top = grid.y0 + 22L * row;
    const RECT rc{bar.xStart, top + 2, bar.xEnd, top + 20};
    CRenderEngine::DrawColor(hDC, rc, selected ? bar.color.Argb(kSelectedAlpha) : bar.color.Argb());
    if (selected) CRenderEngine::DrawRect(hDC, rc, 1, bar.color.Argb(255));
  }
}
