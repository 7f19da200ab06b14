/*
 * Decides whether a printable character typed at a widget is taken by that widget or goes nowhere.
 * SwallowsTypedCharacter checks the text first, then asks TakesTypedCharacter, which accepts
 * pop-ups, text fields, spin boxes, Space on buttons and editable combo boxes.
 */
#include "widgets/typed_characters.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace vexlo {

bool TakesTypedCharacter(const QObject* target, const QKeyEvent& event) {
  // Menus keep their mnemonics, pop-up lists their keys (Alt+letter closes them).
  if (const auto* widget = qobject_cast<const QWidget*>(target); widget && widget->window()->windowType() == Qt::Popup) {
    return true;
  }
  if (qobject_cast<const QLineEdit*>(target) || qobject_cast<const QAbstractSpinBox*>(target) ||
      qobject_cast<const QTextEdit*>(target) || qobject_cast<const QPlainTextEdit*>(target)) {
    return true;
  }
  // Only Space counts on a button; a letter typed at a focused button is not taken.
  if (event.key() == Qt::Key_Space && qobject_cast<const QAbstractButton*>(target)) return true;
  const auto* combo = qobject_cast<const QComboBox*>(target);
  return combo != nullptr && combo->isEditable();
}

bool SwallowsTypedCharacter(const QObject* target, const QKeyEvent& event) {
  // A key with no text (arrows, function keys), or whose first character is a control character,
  // is never swallowed.
  if (event.text().isEmpty() || !event.text().at(0).isPrint()) return false;
  return !TakesTypedCharacter(target, event);
}

}  // namespace vexlo
