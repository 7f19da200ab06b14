/*
 * Draws 60 piano keys, black over white, and turns mouse presses and moves into key signals.
 * KeyRect places key i from the number of white keys before it, KeyAt tests the black rectangles
 * before the white ones, and paintEvent draws in the same order, whites first and blacks over
 * them. Which keys look pressed and which note key 0 is both come from the window through
 * SetPressed and SetFirstNote, each repainting only on a change.
 */
#include "windows/play/piano_keys.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/texts.h"

namespace vexlo {

namespace {

constexpr int kWhiteWidth = 18;
constexpr int kWhiteHeight = 96;
constexpr int kBlackWidth = 11;
constexpr int kBlackHeight = 60;
constexpr int kWhitesPerOctave = 7;
// 60 / 12 * 7 = 35 white keys.
constexpr int kWhiteCount = PianoKeys::kKeyCount / 12 * kWhitesPerOctave;

// White keys to the left of key i (for a black key: of the white key below it).
int WhitesBefore(int key) {
  static constexpr int kInOctave[12] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
  // Key 13, the second C sharp, has 1 * 7 + 1 = 8 whites before it, so KeyRect starts it at 8 * 18
  // - 5 = 139, straddling the line at 144 between whites 7 and 8.
  return key / 12 * kWhitesPerOctave + kInOctave[key % 12];
}

}  // namespace

PianoKeys::PianoKeys(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

bool PianoKeys::IsBlack(int key) {
  switch (key % 12) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10: return true;
    default: return false;
  }
}

QRect PianoKeys::KeyRect(int key) const {
  if (IsBlack(key)) {
    return QRect(WhitesBefore(key) * kWhiteWidth - kBlackWidth / 2, 0, kBlackWidth, kBlackHeight);
  }
  return QRect(WhitesBefore(key) * kWhiteWidth, 0, kWhiteWidth, kWhiteHeight);
}

int PianoKeys::KeyAt(const QPoint& point) const {
  // Black keys lie over the white ones.
  for (int key = 0; key < kKeyCount; ++key) {
    if (IsBlack(key) && KeyRect(key).contains(point)) return key;
  }
  for (int key = 0; key < kKeyCount; ++key) {
    if (!IsBlack(key) && KeyRect(key).contains(point)) return key;
  }
  // Over no key, e.g. to the right of the last white key.
  return -1;
}

void PianoKeys::SetFirstNote(int note) {
  if (note == first_note_) return;
  first_note_ = note;
  update();
}

void PianoKeys::SetPressed(const std::set<int>& keys) {
  if (keys == pressed_) return;
  pressed_ = keys;
  update();
}

// 35 * 18 + 1 = 631 by 97; the extra pixel holds the outline drawn along the right and bottom
// edges.
QSize PianoKeys::sizeHint() const { return {kWhiteCount * kWhiteWidth + 1, kWhiteHeight + 1}; }

void PianoKeys::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor edge(90, 90, 90);
  for (int key = 0; key < kKeyCount; ++key) {
    if (IsBlack(key)) continue;
    const bool down = pressed_.count(key) != 0;
    p.fillRect(KeyRect(key), down ? QColor(200, 215, 235) : Qt::white);
    p.setPen(edge);
    p.drawRect(KeyRect(key));
    if (!down) {
      // The bevel a pressed key loses.
      p.setPen(QColor(170, 170, 170));
      const QRect r = KeyRect(key);
      p.drawLine(r.left() + 1, r.bottom() - 2, r.right() - 1, r.bottom() - 2);
    }
    const int note = first_note_ + key;
    // Only C keys are named, and only for notes that NoteNames covers.
    if (key % 12 == 0 && note < static_cast<int>(NoteNames().size())) {
      p.setPen(QColor(90, 90, 90));
      p.drawText(KeyRect(key).adjusted(0, 0, 0, -5), Qt::AlignHCenter | Qt::AlignBottom,
                 QString::fromStdString(NoteNames()[note]));
    }
  }
  // Black keys are drawn after the white ones so that they cover them.
  for (int key = 0; key < kKeyCount; ++key) {
    if (!IsBlack(key)) continue;
    const bool down = pressed_.count(key) != 0;
    const QRect r = KeyRect(key);
    p.fillRect(r, down ? QColor(70, 90, 120) : QColor(25, 25, 25));
    if (!down) {
      p.setPen(QColor(110, 110, 110));
      p.drawLine(r.left() + 2, r.bottom() - 3, r.right() - 2, r.bottom() - 3);
    }
  }
}

void PianoKeys::mousePressEvent(QMouseEvent* event) {
  pressed_button_ = true;
  // The flag is set first, so leaving the keys during this drag does not end the sweep.
  if (const int key = KeyAt(event->position().toPoint()); key >= 0) emit Dragged(key);
}

void PianoKeys::mouseMoveEvent(QMouseEvent* event) {
  const int key = KeyAt(event->position().toPoint());
  // Over no key nothing is emitted, so a drag that strays off the keys keeps its notes.
  if (key < 0) return;
  if (event->buttons() != Qt::NoButton) {
    emit Dragged(key);
  } else {
    emit Hovered();
  }
}

void PianoKeys::mouseReleaseEvent(QMouseEvent*) { pressed_button_ = false; }

void PianoKeys::leaveEvent(QEvent*) {
  // With a button held the notes stay until a later hover or leave with no button held.
  if (!pressed_button_) emit Left();
}

}  // namespace vexlo
