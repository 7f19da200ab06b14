/*
 * Drives the real Qt message windows and file dialogs that QtMessageSink and QtFileDialogs open,
 * checking what each window shows and what the call returns. Each test first queues an inspector
 * with WhenModal, then makes the blocking call. The inspector runs inside the modal window's own
 * event loop, checks the window and closes it, and that close is what lets the call return. Texts
 * passed with "\r\n" are expected on screen with a plain "\n". A table test also pins how
 * pipe-separated filter strings become Qt name filters.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/qt_file_dialogs.h"
#include "app/qt_message_sink.h"

namespace vexlo::test {
namespace {

// Runs `inspect` on the modal window once it is up, from inside its own event loop.
void WhenModal(std::function<void(QWidget*)> inspect) {
  // A zero-delay timer fires only once an event loop runs, and that is the loop the blocking call
  // starts, so the lambda always runs while the window is up or about to be.
  QTimer::singleShot(0, [inspect = std::move(inspect)] {
    QWidget* modal = nullptr;
    (void)QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 5000);
    inspect(modal);
  });
}

TEST(AppMessageWindows, TheAlertWindowShowsTheTextAndClosesOnOk) {
  // Set only after the null check passes, so the check after the call also fails if the inspector
  // never ran or returned early.
  bool seen = false;
  WhenModal([&](QWidget* modal) {
    ASSERT_NE(modal, nullptr);
    seen = true;
    EXPECT_EQ(modal->objectName(), "Mesx");
    EXPECT_EQ(modal->windowTitle(), "Vexlo");
    EXPECT_EQ(modal->findChild<QLabel*>("Label1")->text(), "MIDI IN - MW Sysex\nInterface could not be set!");
    QTest::mouseClick(modal->findChild<QPushButton*>("OK"), Qt::LeftButton);
  });
  // Blocks until the inspector clicks OK; the "\r\n" here must come out as the single "\n" the
  // label check expects.
  QtMessageSink().ShowMessage("MIDI IN - MW Sysex\r\nInterface could not be set!");
  EXPECT_TRUE(seen);
}

TEST(AppMessageWindows, TheMessageBoxShowsBoldTextWithOnlyItsSecondButton) {
  bool seen = false;
  WhenModal([&](QWidget* modal) {
    ASSERT_NE(modal, nullptr);
    seen = true;
    EXPECT_EQ(modal->objectName(), "msbo");
    EXPECT_EQ(modal->windowTitle(), "Vexlo");
    auto* label = modal->findChild<QLabel*>("Label1");
    EXPECT_EQ(label->text(), "Sound Banks (A & B) not complete!");
    EXPECT_TRUE(label->font().bold());
    // Of the two buttons only the second, cokk1, may be visible.
    EXPECT_FALSE(modal->findChild<QPushButton*>("cokk0")->isVisible());
    auto* ok = modal->findChild<QPushButton*>("cokk1");
    EXPECT_TRUE(ok->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  QtMessageSink().ShowMessageBox("Sound Banks (A & B) not complete!");
  EXPECT_TRUE(seen);
}

TEST(AppMessageWindows, AQuestionAnswersYesOnlyWhenYesIsClicked) {
  // Enter takes the default button: a question that destroys something defaults to no.
  for (const bool click_yes : {false, true}) {
    // Two runs: first Enter, which takes the default button, then a real click on Yes.
    SCOPED_TRACE(click_yes ? "Yes clicked" : "Enter pressed");
    bool seen = false;
    WhenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->windowTitle(), "Vexlo");
      EXPECT_EQ(box->text(), "Reset it?\nAll is lost.");
      if (click_yes) {
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
      } else {
        QTest::keyClick(box, Qt::Key_Return);
      }
    });
    // With Enter the default No answers, so Ask must return false; only the clicked Yes gives
    // true.
    EXPECT_EQ(QtMessageSink().Ask("Reset it?\r\nAll is lost."), click_yes);
    EXPECT_TRUE(seen);
  }
}

// Each description|patterns| pair becomes "description (patterns)": the patterns replace whatever
// the description shows, ';' becomes a space and "*.*" becomes "*". For example, "Banks
// (*.zsb)|*.zmb|" gives "Banks (*.zmb)". A description without patterns, or an empty string, gives
// no filter.
TEST(AppFileDialogs, FiltersInQtForm) {
  struct Case {
    const char* filter;
    QStringList expected;
  };
  const Case cases[] = {
      {"Sound Banks(*.zsb)|*.zsb|Sysex (*.syx)|*.syx|", {"Sound Banks (*.zsb)", "Sysex (*.syx)"}},
      {"Single Sound|*.zss|", {"Single Sound (*.zss)"}},
      {"Banks (*.zsb;*.syx)|*.zsb;*.syx|", {"Banks (*.zsb *.syx)"}},
      // The pair's patterns win over what the description says.
      {"Banks (*.zsb)|*.zmb|", {"Banks (*.zmb)"}},
      // Every file, also one without a dot in its name.
      {"Sysex (*.syx)|*.syx|All files (*.*)|*.*|", {"Sysex (*.syx)", "All files (*)"}},
      {"Any (*.*)|*.zsb;*.*|", {"Any (*.zsb *)"}},
      {"Broken|", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter;
}

TEST(AppFileDialogs, OpenAsksForAnExistingFileInTheInitialFolder) {
  QTemporaryDir folder;
  // The file has to exist, since the open dialog only takes existing files; its QFile closes at
  // the end of the block.
  const QString existing = folder.filePath("bank.zsb");
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kOpen;
  request.title = "Load Sound Banks";
  request.filter = "Sound Banks(*.zsb)|*.zsb|Sysex (*.syx)|*.syx|";
  request.default_extension = "zsb";
  request.initial_directory = folder.path().toStdString();

  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Load Sound Banks");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->nameFilters(), QStringList({"Sound Banks (*.zsb)", "Sysex (*.syx)"}));
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
    dialog->selectFile(existing);
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(QtFileDialogs().Ask(request), std::filesystem::path(existing.toStdString()));

  // Rejecting the dialog is a cancel, which Ask returns as no path.
  WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(QtFileDialogs().Ask(request), std::nullopt);
}

TEST(AppFileDialogs, SaveAddsTheDefaultExtensionAndConfirmsOverwriting) {
  QTemporaryDir folder;
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kSave;
  request.title = "Save Single Sound";
  request.filter = "Single Sound(*.zss)|*.zss|";
  request.default_extension = "zss";
  request.initial_directory = folder.path().toStdString();

  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->defaultSuffix(), "zss");
    // Chosen without an extension: the default suffix turns "pad" into the "pad.zss" that Ask
    // returns, and overwrite confirmation stays on.
    dialog->selectFile(folder.filePath("pad"));
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(QtFileDialogs().Ask(request), std::filesystem::path(folder.filePath("pad.zss").toStdString()));
}

}  // namespace
}  // namespace vexlo::test
