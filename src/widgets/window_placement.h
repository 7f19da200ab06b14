#pragma once

class QWidget;

namespace vexlo {

// Shows a secondary window raised and active: the first time centred on
// `main` and kept on its screen, afterwards where the user left it.
void ShowSecondaryWindow(QWidget& window, const QWidget& main);

}  // namespace vexlo
