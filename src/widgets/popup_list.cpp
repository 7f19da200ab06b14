/*
 * Runs a list as a pop-up window. PopUp sizes it to its entries, clamps it onto the screen's
 * available area, shows it and gives it the focus. While it is up, event closes it on a press
 * outside its rectangle, and keyPressEvent closes it on the leaving keys, in both cases without
 * choosing anything. keyboardSearch gathers the characters typed within the application's keyboard
 * input interval and makes current the entry FindTypedEntry picks for them, using an entry's
 * kTypedTextRole text where it has one.
 */
#include "widgets/popup_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include "core/texts.h"

namespace vexlo {

PopupList::PopupList(QWidget* parent) : QListWidget(parent) {
  setWindowFlags(Qt::Popup);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void PopupList::FitWidthToEntries() {
  // The widest entry in column 0, plus the scroll bar's width, both frame edges and four pixels to
  // spare; the scroll bar is counted whether it shows or not.
  setFixedWidth(sizeHintForColumn(0) + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 4);
}

void PopupList::PopUp(const QPoint& global) {
  FitWidthToEntries();
  QPoint place = global;
  if (const QScreen* screen = QWidget::screen()) {
    const QRect area = screen->availableGeometry();
    // The std::max keeps clamp's upper bound from falling below its lower one when the list is
    // wider than the area; with an area from 0 to 1919 and a width of 300, x stays within 0..1619.
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - width())));
    place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() - height())));
  }
  move(place);
  show();
  setFocus(Qt::PopupFocusReason);
}

bool PopupList::event(QEvent* event) {
  // A pop-up gets every press while it is up; the scroll area drops the ones
  // that land outside it, which would leave the list up and the click lost.
  if (event->type() == QEvent::MouseButtonPress &&
      !rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    hide();
    // Returning true keeps QListWidget from handling the press at all.
    return true;
  }
  return QListWidget::event(event);
}

void PopupList::keyPressEvent(QKeyEvent* event) {
  // Any key with Alt held leaves, as do Escape and Tab in both directions; accepting the key keeps
  // it from going on to a parent.
  const bool leaves = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab ||
                      event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::AltModifier);
  if (leaves) {
    hide();
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void PopupList::keyboardSearch(const QString& search) {
  // With no earlier keystroke, or a pause longer than the keyboard input interval, the search
  // string starts empty.
  if (!since_typed_.isValid() || since_typed_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
  since_typed_.start();
  std::vector<std::string> entries;
  entries.reserve(count());
  for (int row = 0; row < count(); ++row) {
    const QVariant typed_text = item(row)->data(kTypedTextRole);
    // Texts are trimmed, so spaces around an entry's text do not stop a match.
    entries.push_back((typed_text.isValid() ? typed_text.toString() : item(row)->text()).trimmed().toStdString());
  }
  typed_ += search;
  int row = FindTypedEntry(entries, typed_.toStdString());
  if (row < 0) {
    // A character that fits nothing after the earlier ones starts afresh.
    typed_ = search;
    row = FindTypedEntry(entries, typed_.toStdString());
  }
  // Nothing matches even the last character on its own, so the current row stays where it was.
  if (row < 0) return;
  setCurrentRow(row);
  scrollToItem(item(row));
}

}  // namespace vexlo
