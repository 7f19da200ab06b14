#pragma once

#include <functional>
#include <string>

#include <QString>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace vexlo {

// What the write-sound and write-multi dialogs are both made of.

// The name box: 16 characters at most.
QLineEdit* NameBox(QWidget* parent, const char* name);
// The list of the 128 locations, wide enough for "A001  " and a name.
QComboBox* LocationList(QWidget* parent, const char* name);
// Its entries from the record names (Latin-1), keeping the selected row.
void FillLocationList(QComboBox* list, const std::function<std::string(int row)>& entry_of_row);
// OK (the default button, running `ok`) and Cancel (rejecting the dialog) at the right.
QHBoxLayout* OkCancelRow(QDialog* dialog, const std::function<void()>& ok);

inline QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vexlo
