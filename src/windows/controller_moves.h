#pragma once

#include <QVariant>
#include <QWidget>

namespace vexlo {

// Marks a control that becomes the slider an external controller moves when
// it gets the focus, so that a window can open with such a control focused.
inline constexpr char kMovedByController[] = "vexloMovedByController";

inline void MarkMovedByController(QWidget& control) { control.setProperty(kMovedByController, true); }

inline bool MovedByController(const QWidget& control) { return control.property(kMovedByController).toBool(); }

}  // namespace vexlo
