/*
 * Builds the widgets the write-sound and write-multi dialogs share: a name box, a 128-row location
 * list filled from a row-to-text callback, and an OK/Cancel row. The dialogs create these once and
 * call FillLocationList on each showing.
 */
#include "windows/midi/write_dialog_parts.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/sound_record.h"

namespace vexlo {

namespace {
// FillLocationList fills exactly this many rows.
constexpr int kLocations = 128;
}  // namespace

QLineEdit* NameBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(kNameLength);
  // Wide enough for kNameLength + 2 'W' characters, a wide glyph, so a full name fits with room to
  // spare.
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(kNameLength + 2, 'W')));
  return box;
}

QComboBox* LocationList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setMinimumContentsLength(6 + kNameLength);
  list->setMaxVisibleItems(16);
  return list;
}

void FillLocationList(QComboBox* list, const std::function<std::string(int row)>& entry_of_row) {
  // Signals stay blocked while the list is refilled and reselected, so the dialog sees no
  // currentIndexChanged from it.
  const QSignalBlocker blocker(list);
  const int selected = list->currentIndex();
  // Every showing fills the list again: only the entries whose text changed
  // are set, so that an unchanged list costs no new items.
  for (int row = 0; row < kLocations; ++row) {
    const QString entry = Latin1(entry_of_row(row));
    if (row >= list->count()) {
      list->addItem(entry);
    } else if (list->itemText(row) != entry) {
      list->setItemText(row, entry);
    }
  }
  // On the first fill the index is -1, which becomes row 0.
  list->setCurrentIndex(selected < 0 ? 0 : selected);
}

QHBoxLayout* OkCancelRow(QDialog* dialog, const std::function<void()>& ok) {
  auto* oks = new QPushButton("OK", dialog);
  oks->setObjectName("oks");
  oks->setDefault(true);
  auto* scl = new QPushButton("Cancel", dialog);
  scl->setObjectName("scl");
  // OK does not accept the dialog by itself; `ok` has to do so, as the dialogs' Write does.
  QObject::connect(oks, &QPushButton::clicked, dialog, ok);
  QObject::connect(scl, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(oks);
  row->addWidget(scl);
  return row;
}

}  // namespace vexlo
