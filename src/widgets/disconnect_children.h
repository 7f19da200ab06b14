#pragma once

#include <QObject>

namespace vexlo {

// Qt destroys a widget's children only after the derived destructor has run.
// Their last signals (a name box losing the focus, a slider's value) must not
// reach handlers of a window part that is already gone: a derived destructor
// cuts them first.
inline void DisconnectChildren(QObject& owner) {
  for (QObject* child : owner.findChildren<QObject*>()) QObject::disconnect(child, nullptr, &owner, nullptr);
}

}  // namespace vexlo
