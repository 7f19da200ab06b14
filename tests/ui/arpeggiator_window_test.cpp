/*
 * Exercises the arpeggiator window on a UiFixture. Tests write parameters straight into the stored
 * edit sound, open the window, drive its controls, step boxes and template grid, and compare the
 * captured output with the parameter messages they expect. The fixture's constructor and TakeSent
 * both empty the capture, so each comparison sees only what the latest actions sent.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include "core/file_io.h"
#include "library/pattern_templates.h"
#include "midi/messages.h"
#include "ui/ui_fixture.h"
#include "windows/parameter_control.h"
#include "windows/sound/arpeggiator_window.h"

namespace vexlo::test {
namespace {

using W = ArpeggiatorWindow;

// Each expected parameter message in these tests has this shape: the first two arguments fixed at
// 0, then the parameter number and its value.
Bytes Change(int p, int v) { return msg::SoundParameterChange(0, 0, p, v); }

class ArpeggiatorTest : public ::testing::Test {
 protected:
  ArpeggiatorTest() {
    fx.edit_path.SelectSound(0, 5);
    UiFixture::Settle();
    fx.output.Clear();
  }
  // Writes only the stored sound and sends nothing. Each value is narrowed to std::int16_t, so it
  // must fit that range.
  void Store(std::initializer_list<std::pair<int, int>> values) {
    for (const auto& [p, v] : values) fx.workspace.edit_sounds[p][0] = static_cast<std::int16_t>(v);
  }
  int Stored(int p) const { return fx.workspace.edit_sounds[p][0]; }
  // Empties the capture after reading it, so consecutive checks each see only what the actions
  // between them sent.
  std::vector<Bytes> TakeSent() {
    std::vector<Bytes> sent = fx.output.Sent();
    fx.output.Clear();
    return sent;
  }
  // Settles after showing, so whatever the window does on showing is finished before any check
  // runs.
  std::unique_ptr<W> Open() {
    auto window = std::make_unique<W>(fx.Context());
    window->show();
    UiFixture::Settle();
    return window;
  }
  std::filesystem::path Folder() const { return fx.workspace.data_dir; }

  UiFixture fx;
};

TEST_F(ArpeggiatorTest, ControlsShowTheirTextsAndSendTheirValues) {
  Store({{92, 0}, {93, 0}, {95, 0}, {96, 1}, {101, 3}, {99, 0}});
  auto window = Open();
  // A stored tempo and range of 0 show as 1; the sound keeps them until a slider moves.
  EXPECT_EQ(window->Control(W::kTempo)->PanelText(), "EXT");
  EXPECT_EQ(window->Control(W::kRange)->PanelText(), "1");
  EXPECT_EQ(Stored(93), 0);
  EXPECT_EQ(Stored(95), 0);
  EXPECT_TRUE(TakeSent().empty());
  const struct {
    int tempo;
    const char* text;
  } tempos[] = {{1, "EXT"}, {2, "50 bpm"}, {127, "300 bpm"}};
  QSlider* tempo = window->Control(W::kTempo)->Slider();
  for (const auto& t : tempos) {
    tempo->setValue(t.tempo);
    EXPECT_EQ(window->Control(W::kTempo)->PanelText(), t.text);
  }
  TakeSent();
  // Starting from the stored 0, the three clicks send parameter 92 as 1, then 2, then 0 again, and
  // 0 reads OFF.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(window->Active(), Qt::LeftButton);
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Change(92, 1), Change(92, 2), Change(92, 0)}));
  EXPECT_EQ(window->Active()->text(), "OFF");
  QTest::mouseClick(window->Velocity(), Qt::LeftButton);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Change(99, 1)});
  EXPECT_EQ(window->Velocity()->text(), "Last");
  // User length 3 shows "4" and only the first four steps.
  EXPECT_EQ(window->Control(W::kLength)->PanelText(), "4");
  for (int s = 0; s < 16; ++s) EXPECT_EQ(window->Step(s)->isVisible(), s <= 3) << s;
  // Slider value 4 is the preset labelled PATTERN - 3. With a preset chosen, the length control
  // hides and all sixteen boxes show, despite the stored length of 3.
  window->Control(W::kPattern)->Slider()->setValue(4);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Change(96, 4)});
  EXPECT_EQ(window->PatternLabel()->text(), "PATTERN - 3");
  EXPECT_FALSE(window->Control(W::kLength)->isVisible());
  for (int s = 0; s < 16; ++s) EXPECT_TRUE(window->Step(s)->isVisible()) << s;
  // PATTERN - 3 is x.x. x.xx x.x. x.xx.
  const char* const steps = "x.x.x.xxx.x.x.xx";
  for (int s = 0; s < 16; ++s) EXPECT_EQ(window->Step(s)->isChecked(), steps[s] == 'x') << s;
}

TEST_F(ArpeggiatorTest, StepBoxesSetTheirBitsAndAPresetFirstTurnsToTheUserPattern) {
  // Parameters 102 to 105 hold the user steps four to a group, with weights 8, 4, 2 and 1. Here
  // 103 = 0b0100 covers steps 4 to 7 and sets step 5.
  Store({{96, 4}, {101, 15}, {102, 0}, {103, 0b0100}, {104, 0}, {105, 0}});
  auto window = Open();
  // A click on a step of a preset only switches to the user pattern and shows it.
  QTest::mouseClick(window->Step(5), Qt::LeftButton);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Change(96, 1)});
  EXPECT_EQ(window->PatternLabel()->text(), "USER PATTERN");
  EXPECT_TRUE(window->Step(5)->isChecked());
  EXPECT_FALSE(window->Step(0)->isChecked());
  // Then each step is one bit of its group: the first of four weighs 8.
  const struct {
    int step;
    Bytes sent;
  } clicks[] = {{5, Change(103, 0)}, {4, Change(103, 8)}, {0, Change(102, 8)}, {15, Change(105, 1)},
                {10, Change(104, 2)}, {7, Change(103, 9)}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.step);
    QTest::mouseClick(window->Step(c.step), Qt::LeftButton);
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{c.sent});
  }
  // Opening the window again leaves the steps as they are.
  window->hide();
  window->show();
  UiFixture::Settle();
  EXPECT_EQ((std::array<int, 4>{Stored(102), Stored(103), Stored(104), Stored(105)}),
            (std::array<int, 4>{8, 9, 2, 1}));
  EXPECT_TRUE(TakeSent().empty());
}

// The step boxes as "x" for a checked one and "." for the others.
std::string Steps(const W& window) {
  std::string steps;
  for (int s = 0; s < 16; ++s) steps += window.Step(s)->isChecked() ? 'x' : '.';
  return steps;
}

TEST_F(ArpeggiatorTest, TheStepBoxesShowThePatternTheLabelNames) {
  // The values 102=8, 104=8 and 105=1 set the first step of steps 0-3, the first of 8-11 and the
  // last of 12-15, which are steps 0, 8 and 15.
  const char* const user = "x.......x......x";
  Store({{96, 4}, {101, 15}, {102, 8}, {103, 0}, {104, 8}, {105, 1}});
  auto window = Open();
  const auto expect = [&](const char* label, const std::string& steps) {
    EXPECT_EQ(window->PatternLabel()->text(), label);
    EXPECT_EQ(Steps(*window), steps);
  };
  {
    SCOPED_TRACE("opened on a preset");
    expect("PATTERN - 3", "x.x.x.xxx.x.x.xx");
  }
  {
    SCOPED_TRACE("changed and undone");
    // Value 1 is the user pattern. Undoing the edit must bring back the preset's boxes as well as
    // its label.
    window->Control(W::kPattern)->Slider()->setValue(1);
    expect("USER PATTERN", user);
    ASSERT_TRUE(fx.edit_path.Undo());
    expect("PATTERN - 3", "x.x.x.xxx.x.x.xx");
  }
  {
    SCOPED_TRACE("a sound received with another preset");
    // Byte 96 of the packed record becomes 15, and the received edit-buffer dump must refresh the
    // open window. Throughout these tests the label's number is the slider value minus one: 4
    // shows 3, and 15 shows 14.
    Bytes record = PackEditSound(fx.workspace.edit_sounds, 0);
    record[96] = 15;
    fx.incoming.HandleSysex({msg::SoundDump(0, msg::kEditBuffer, 0, record)});
    expect("PATTERN - 14", "x..x..x..x..x..x");
  }
  {
    SCOPED_TRACE("pattern off: the user steps a click edits");
    window->Control(W::kPattern)->Slider()->setValue(0);
    expect("OFF", user);
  }
}

TEST_F(ArpeggiatorTest, TemplatesAreCollectedAppliedSavedAndLoaded) {
  auto window = Open();
  QTableWidget* grid = window->Templates();
  // Saving nothing says so and asks for no file.
  window->Save();
  EXPECT_EQ(fx.messages.messages, std::vector<std::string>{"Nothing to save!"});
  EXPECT_TRUE(fx.dialogs.requests.empty());

  Store({{92, 1}, {96, 7}});
  // The record starts with the 16-byte name, followed by parameters from 92 on. So byte 16 holds
  // parameter 92 (1), and byte 20 holds parameter 96 (7).
  QTest::mouseClick(window->findChild<QPushButton*>("BankAdd"), Qt::LeftButton);
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 0)->text(), "001");
  const Bytes added = window->TemplateRecords()[0];
  EXPECT_EQ(added[16], 1);
  EXPECT_EQ(added[16 + 4], 7);

  // A bank gives 128 rows, also for slots without a sound.
  fx.workspace.sound_banks[1][3].clear();
  QTest::mouseClick(window->findChild<QPushButton*>("BankX1"), Qt::LeftButton);
  ASSERT_EQ(grid->rowCount(), 128);
  EXPECT_EQ(grid->item(127, 0)->text(), "128");
  EXPECT_EQ(window->TemplateRecords()[3], Bytes(16, ' '));

  // Saved and loaded again, byte for byte.
  const std::filesystem::path file = Folder() / "patterns.zpt";
  fx.dialogs.answers = {file};
  window->Save();
  ASSERT_EQ(fx.dialogs.requests.back().title, "Pattern Templates");
  EXPECT_EQ(fx.dialogs.requests.back().filter, "Save Pattern Templates (*.zpt)|*.zpt|");
  const std::vector<Bytes> saved = window->TemplateRecords();
  EXPECT_EQ(*ReadWholeFile(file), PatternTemplatesFile(saved));
  window->Clear();
  EXPECT_EQ(grid->rowCount(), 0);
  // A name of another kind brings the dialog back; an unreadable file leaves the list as it was.
  fx.dialogs.answers = {Folder() / "patterns.txt", Folder() / "missing.zpt"};
  window->Load();
  EXPECT_EQ(fx.dialogs.requests.size(), 3u);
  EXPECT_EQ(grid->rowCount(), 0);
  fx.dialogs.answers = {Folder() / "PATTERNS.ZPT"};
  // A file with an upper-case name and extension still loads, restoring every record byte for
  // byte.
  std::filesystem::rename(file, Folder() / "PATTERNS.ZPT");
  window->Load();
  EXPECT_EQ(window->TemplateRecords(), saved);
  EXPECT_EQ(grid->item(0, 1)->text().toStdString(), TemplateName(saved[0]));

  // A double click applies the row's values to the sound and sends it whole.
  Store({{92, 0}, {96, 0}});
  window->Clear();
  Store({{92, 2}, {96, 9}, {93, 20}});
  window->AddCurrent();
  Store({{92, 0}, {96, 0}, {93, 60}});
  TakeSent();
  const QRect cell = grid->visualItemRect(grid->item(0, 1));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  const std::vector<Bytes> sent = TakeSent();
  ASSERT_FALSE(sent.empty());
  // The 265-byte message is the whole sound sent at once. Active reads HOLD for the applied value
  // 92=2.
  EXPECT_EQ(sent.back().size(), 265u);
  EXPECT_EQ((std::array<int, 3>{Stored(92), Stored(96), Stored(93)}), (std::array<int, 3>{2, 9, 20}));
  EXPECT_EQ(window->Active()->text(), "HOLD");
}

TEST_F(ArpeggiatorTest, TemplatesAreRenamedInLatin1AndDeleted) {
  auto window = Open();
  window->AddCurrent();
  window->AddCurrent();
  // The é becomes the single Latin-1 byte 0xE9, and the name is padded with spaces to sixteen
  // bytes.
  EXPECT_TRUE(window->Rename(0, QString::fromUtf8("Café groove")));
  EXPECT_EQ(window->TemplateRecords()[0].substr(0, 16), "Caf\xE9 groove     ");
  EXPECT_FALSE(window->Rename(0, QString::fromUtf8("Ω pattern")));
  EXPECT_EQ(fx.messages.messages.back(), "A template name takes Latin-1 characters only.");
  EXPECT_EQ(window->Templates()->item(0, 1)->text(), QString::fromUtf8("Café groove     "));
  // Renaming in the grid itself, as the Rename entry of its menu starts it.
  QTableWidget* grid = window->Templates();
  // Pressing Return commits the line editor's text, and Settle lets that text reach the record,
  // padded to sixteen bytes.
  grid->editItem(grid->item(1, 1));
  auto* editor = grid->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "Typed");
  QTest::keyClick(editor, Qt::Key_Return);
  UiFixture::Settle();
  EXPECT_EQ(window->TemplateRecords()[1].substr(0, 16), "Typed           ");
  // The remaining row is renumbered 001.
  window->Delete(0);
  EXPECT_EQ(window->Templates()->rowCount(), 1);
  EXPECT_EQ(window->Templates()->item(0, 0)->text(), "001");
}

}  // namespace
}  // namespace vexlo::test
