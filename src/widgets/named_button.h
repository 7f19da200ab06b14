#pragma once

#include <QPushButton>
#include <QString>

namespace vexlo {

// A push button with the object name tests and the key handling find it by.
inline QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text, const QString& tip = {}) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  if (!tip.isEmpty()) button->setToolTip(tip);
  return button;
}

}  // namespace vexlo
