/*
 * Checks the patch view window: listing either sound bank or the multi bank, writing Cubase and
 * Cakewalk name files through a file dialog or a stored path, refusing paths that can't be
 * written, cutting long shown text, and printing. The fixture fills both sound banks and the multi
 * bank with numbered test records, and gives sound A002 a name containing a NUL and an 8-bit
 * character. The dialog stub watches the input and keyboard ports, so a test can check they are
 * off while a dialog is up.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>

#include <filesystem>

#include "core/file_io.h"
#include "library/bank_files.h"
#include "library/patch_names.h"
#include "library/test_records.h"
#include "ui/ui_fixture.h"
#include "windows/library/patch_view_window.h"

namespace vexlo::test {
namespace {

// Exported text ends its lines with CR LF, while the text box shows plain newlines; AsShown
// converts the first into the second.
const std::string kEol = "\r\n";

class PatchViewTest : public ::testing::Test {
 protected:
  PatchViewTest() {
    for (int n = 0; n < kSoundsPerBank; ++n) {
      ui.workspace.sound_banks[0][n] = TestSound(n);
      ui.workspace.sound_banks[1][n] = TestSound(128 + n);
    }
    for (int n = 0; n < kMultiCount; ++n) ui.workspace.multi_bank[n] = TestMulti(n);
    // A name with NUL and 8-bit characters.
    ui.workspace.sound_banks[0][1].replace(kNameOffset, 6, std::string("Gr\xFC\0n ", 6));
    ui.dialogs.WatchInputs(ui.ports.Input(), ui.ports.Keyboard());
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void Click(const char* name) {
    QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
    UiFixture::Settle();
  }
  QAction* Entry(const QString& caption) {
    for (QAction* action : window.findChildren<QAction*>()) {
      if (action->text() == caption) return action;
    }
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
  }
  // Read as Latin-1 so the 8-bit character compares as the same single byte.
  std::string Shown() const { return window.Text()->toPlainText().toLatin1().toStdString(); }
  std::string Folder() const { return ui.workspace.data_dir.string(); }
  Bytes Cubase() const { return CubaseScript(ui.workspace.sound_banks, ui.workspace.multi_bank); }
  Bytes Cakewalk() const { return CakewalkInstruments(ui.workspace.sound_banks, ui.workspace.multi_bank); }
  static std::string AsShown(Bytes text) {
    // Replaces each CR LF with a newline, searching again from the start after each replacement:
    // "a\r\nb" becomes "a\nb".
    for (std::size_t at; (at = text.find(kEol)) != Bytes::npos;) text.replace(at, 2, "\n");
    return text;
  }

  UiFixture ui;
  PatchViewWindow window{ui.Context()};
};

TEST_F(PatchViewTest, ListsTheBanksAndTheMultis) {
  Click("BnkM1");
  EXPECT_EQ(window.windowTitle(), "Patch View - Bank  B");
  EXPECT_EQ(Shown().substr(0, 32), "Bank  B\n\nB001  " + SoundName(TestSound(128)) + "\n");
  Click("BnkM0");
  EXPECT_EQ(window.windowTitle(), "Patch View - Bank A");
  EXPECT_EQ(Shown(), AsShown(BankListing(ui.workspace.sound_banks, 0)));
  // The NUL in the name shows as a space.
  EXPECT_NE(Shown().find(std::string("A002  Gr\xFC n ", 12)), std::string::npos);
  Click("BnkMlt");
  EXPECT_EQ(window.windowTitle(), "Patch View - Multi Bank");
  EXPECT_EQ(Shown().substr(0, 34), "Multi Bank\n\n000  " + MultiName(TestMulti(0)) + "\n");
}

TEST_F(PatchViewTest, MenuCommandsAskForTheFileThenTheButtonsWriteThere) {
  const std::string cubase = Folder() + "/names.txt";
  ui.dialogs.answers = {cubase};
  // The menu entry asks for a file even though no path is stored yet, and the written file must
  // match CubaseScript for the same banks.
  Entry("Create Cubase Patchname file")->trigger();
  UiFixture::Settle();
  ASSERT_EQ(ui.dialogs.requests.size(), 1u);
  const FileDialogRequest& asked = ui.dialogs.requests[0];
  EXPECT_EQ(asked.title, "Create Cubase Patchname File");
  EXPECT_EQ(asked.filter, "Cubase Patchname File (*.txt)|*.txt|");
  EXPECT_EQ(asked.default_extension, "txt");
  // On this first request initial_directory holds a file name with the export's extension; once a
  // path is stored, it holds that path.
  EXPECT_EQ(asked.initial_directory, "Waldorf MicroWave XT.txt");
  // Input is switched off while the dialog is open, and the folder the other dialogs start in is
  // not changed.
  EXPECT_FALSE(ui.dialogs.input_on_during_dialog);
  EXPECT_EQ(ui.workspace.work_dir, ui.workspace.data_dir) << "the other dialogs' folder stays";
  EXPECT_EQ(ui.messages.messages,
            (std::vector<std::string>{"Cubase script should be created in " + kEol +
                                          "...\\CubaseXX\\Scripts\\patchnames folder",
                                      "Cubase script created in: " + kEol + cubase}));
  EXPECT_EQ(ReadWholeFile(cubase), Cubase());
  EXPECT_EQ(Shown(), AsShown(Cubase()));
  // The chosen path is stored and shown as the Command1 button's tooltip.
  EXPECT_EQ(ui.workspace.settings.export_path_1, cubase);
  EXPECT_EQ(window.findChild<QPushButton*>("Command1")->toolTip().toStdString(), cubase);

  // The button writes to the stored path at once, with the banks as they are now.
  ui.workspace.sound_banks[1][5] = TestSound(999);
  ui.messages.messages.clear();
  // The changed sound shows that the button writes the banks as they are at the click, without
  // asking again.
  Click("Command1");
  EXPECT_EQ(ui.dialogs.requests.size(), 1u);
  EXPECT_EQ(ReadWholeFile(cubase), Cubase());
  EXPECT_EQ(ui.messages.messages, std::vector<std::string>{"Cubase script created in: " + kEol + cubase});

  // Without a stored path the Cakewalk button asks first, without a message.
  const std::string cakewalk = Folder() + "/names.ins";
  ui.dialogs.answers = {cakewalk};
  ui.messages.messages.clear();
  Click("Command2");
  ASSERT_EQ(ui.dialogs.requests.size(), 2u);
  EXPECT_EQ(ui.dialogs.requests[1].title, "Create Cakewalk Instrument file");
  EXPECT_EQ(ui.dialogs.requests[1].initial_directory, "Waldorf MicroWave XT.ins");
  EXPECT_EQ(ReadWholeFile(cakewalk), Cakewalk());
  EXPECT_EQ(ui.messages.messages, std::vector<std::string>{"Cakewalk Instrument File created in: " + kEol + cakewalk});
  EXPECT_EQ(ui.workspace.settings.export_path_2, cakewalk);

  // Both paths travel through the configuration file, lines 33 and 34.
  const Bytes config = ui.config.Contents(ui.workspace.settings);
  EXPECT_NE(config.find("\n" + cubase + "\n" + cakewalk + "\n"), std::string::npos);
}

TEST_F(PatchViewTest, APathThatCannotBeWrittenIsInvalidAndChangesNothing) {
  const std::string stored = Folder() + "/kept.ins";
  ui.workspace.settings.export_path_2 = stored;
  // A file where the folder should be stops even a user who may write anywhere.
  const std::string not_a_folder = Folder() + "/plain";
  ASSERT_TRUE(WriteFileAtomically(not_a_folder, "x"));
  // Three refused choices: a path under a plain file, a path in a missing folder, and a bare
  // relative name.
  const struct {
    std::string chosen;
  } cases[] = {{not_a_folder + "/names.ins"}, {Folder() + "/missing/names.ins"}, {"a.ins"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    ui.dialogs.answers = {c.chosen};
    ui.messages.messages.clear();
    Entry("Create Cakewalk Instrument file")->trigger();
    UiFixture::Settle();
    EXPECT_EQ(ui.messages.messages,
              std::vector<std::string>{"Invalid Path" + kEol +
                                       "Use PatchView's File Menu to set new path to Cakewalk INS"});
    // Each refusal writes no file and keeps the stored path, but still shows the generated text.
    EXPECT_FALSE(std::filesystem::exists(c.chosen));
    EXPECT_EQ(ui.workspace.settings.export_path_2, stored);
    EXPECT_EQ(Shown(), AsShown(Cakewalk())) << "the text is shown all the same";
  }
  // Once a Cakewalk path is stored, the dialog starts from it.
  EXPECT_EQ(ui.dialogs.requests.back().initial_directory, stored);

  // A cancelled dialog writes nothing and keeps the paths.
  ui.messages.messages.clear();
  window.Text()->clear();
  Entry("Create Cubase Patchname file")->trigger();
  UiFixture::Settle();
  // Only the hint is shown, the Cubase path stays empty, and the cleared text box stays empty.
  EXPECT_EQ(ui.messages.messages.size(), 1u) << "only the hint where the script belongs";
  EXPECT_EQ(ui.workspace.settings.export_path_1, "");
  EXPECT_EQ(Shown(), "");
}

TEST_F(PatchViewTest, ShownExportsAreCutAfter32000Characters) {
  // Text of up to 32000 characters is shown unchanged. 32001 x's become 32000 x's, a CR LF and the
  // Cut marker line.
  EXPECT_EQ(ShownExportText("short\r\n"), "short\r\n");
  const Bytes long_text(32001, 'x');
  EXPECT_EQ(ShownExportText(long_text), Bytes(32000, 'x') + "\r\n--------------Cut--------------");
}

TEST_F(PatchViewTest, PrintsTheText) {
  Click("BnkM0");
  const std::string file = Folder() + "/names.pdf";
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file));
  // Printing to a PDF file and checking its opening bytes shows that PrintOn wrote a document.
  window.PrintOn(printer);
  const std::optional<Bytes> pdf = ReadWholeFile(file);
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace vexlo::test
