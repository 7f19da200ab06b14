#pragma once

#include <filesystem>

#include <QWidget>

namespace vexlo {

// The support information: what the program is, its version, and where it
// keeps its files.
class SupportWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SupportWindow(const std::filesystem::path& data_dir, QWidget* parent = nullptr);
};

}  // namespace vexlo
