#pragma once

#include <string>
#include <vector>

#include "core/parameter_numbers.h"
#include "windows/sound/routing_window.h"

namespace vexlo {

// The texts of the two windows' lists, as the windows show them.
const std::vector<std::string>& MatrixSources();
const std::vector<std::string>& MatrixDestinations();
const std::vector<std::string>& ModifierSources();
const std::vector<std::string>& ModifierTypes();
// Modifier types that use source 1 and the parameter instead of source 2.
bool ModifierTypeUsesParameter(int type);

// The sixteen slots of the modulation matrix: source, amount, destination.
class ModulationMatrixWindow : public RoutingWindow {
  Q_OBJECT

 public:
  explicit ModulationMatrixWindow(Session& session, QWidget* parent = nullptr);

 protected:
  int ResetValue(int p) const override;
};

// The four modifiers and the modifier delay.
class ModifiersWindow : public RoutingWindow {
  Q_OBJECT

 public:
  static constexpr int kDelaySource = 174;
  static constexpr int kDelayTime = 175;
  static constexpr int kModifiers = 4;
  static constexpr int Source1(int j) { return 176 + 4 * j; }
  static constexpr int Source2(int j) { return 177 + 4 * j; }
  static constexpr int Type(int j) { return 178 + 4 * j; }
  static constexpr int Parameter(int j) { return 179 + 4 * j; }

  explicit ModifiersWindow(Session& session, QWidget* parent = nullptr);

 protected:
  int ResetValue(int) const override { return 0; }
  void AfterShowing(int p) override;
};

}  // namespace vexlo
