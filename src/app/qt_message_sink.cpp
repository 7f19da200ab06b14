/*
 * Shows the message sink's messages as modal Qt dialogs over the active window. The two plain
 * messages are built by hand from a label and buttons, so their object names are fixed; each hands
 * its own deletion to Qt once it closes. The two questions use QMessageBox. Every text goes
 * through MessageText first, so CR LF breaks show as single line breaks.
 */
#include "app/qt_message_sink.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vexlo {
namespace {

constexpr const char* kCaption = "Vexlo";

// The dialog owns the label, buttons and layouts made as its children, and WA_DeleteOnClose leaves
// its deletion to Qt, so callers never delete it.
QDialog* NewDialog(const char* name) {
  auto* dialog = new QDialog(QApplication::activeWindow());
  dialog->setObjectName(name);
  dialog->setWindowTitle(kCaption);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(true);
  return dialog;
}

QLabel* NewLabel(QDialog* dialog, const char* name, const std::string& text) {
  auto* label = new QLabel(MessageText(text), dialog);
  label->setObjectName(name);
  // Plain text keeps a message containing "<" or "&" from being read as markup; word wrap with a
  // 280-pixel minimum width keeps a long message from stretching into one wide line.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setMinimumWidth(280);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QPushButton* NewButton(QDialog* dialog, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, dialog);
  button->setObjectName(name);
  // Each button made here accepts the dialog, so any of them ends exec the same way, and the
  // messages report no choice.
  QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
  return button;
}

}  // namespace

QString MessageText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // Only CR LF pairs change; a lone CR stays as it is.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

void QtMessageSink::ShowMessage(const std::string& text) {
  QDialog* dialog = NewDialog("Mesx");
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(NewLabel(dialog, "Label1", text));
  QPushButton* ok = NewButton(dialog, "OK", QStringLiteral("OK"));
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // The beep belongs to the window's appearing, not to the call.
  QTimer::singleShot(0, dialog, [] { QApplication::beep(); });
  dialog->exec();
}

void QtMessageSink::ShowMessageBox(const std::string& text) {
  QDialog* dialog = NewDialog("msbo");
  auto* layout = new QVBoxLayout(dialog);
  QLabel* label = NewLabel(dialog, "Label1", text);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  layout->addWidget(label);
  auto* buttons = new QHBoxLayout;
  QPushButton* cancel = NewButton(dialog, "cokk0", QStringLiteral("Cancel"));
  QPushButton* ok = NewButton(dialog, "cokk1", QStringLiteral("OK"));
  // Cancel is made but hidden, so both named buttons exist while only OK shows.
  cancel->setVisible(false);
  ok->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  buttons->addStretch();
  layout->addLayout(buttons);
  dialog->exec();
}

// The result is the index of the clicked choice; if no choice button was clicked, it is the last
// index, which is -1 for an empty list.
int QtMessageSink::Choose(const std::string& text, const std::vector<std::string>& choices) {
  QMessageBox box(QMessageBox::Question, kCaption, MessageText(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  std::vector<QPushButton*> buttons;
  for (const std::string& choice : choices) {
    buttons.push_back(box.addButton(QString::fromStdString(choice), QMessageBox::AcceptRole));
  }
  // With no choices there is no button to make default or to answer Escape.
  if (!buttons.empty()) {
    box.setDefaultButton(buttons.back());
    box.setEscapeButton(buttons.back());
  }
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  }
  return static_cast<int>(buttons.size()) - 1;
}

bool QtMessageSink::Ask(const std::string& text) {
  // Only Yes gives true, so a closed box or the default No both answer false.
  return QMessageBox::question(QApplication::activeWindow(), kCaption, MessageText(text),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace vexlo
