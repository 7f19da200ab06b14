/*
 * Shows, as text, the patch names of one sound bank or of the multi bank, read from the session's
 * workspace. Every listing and export result arrives as Latin-1 bytes and goes through ShowText.
 * The File menu and the buttons write those names as Cubase or Cakewalk files, and the text can be
 * printed. The window keeps one printer, so choices made in Print Setup carry over to Print. The
 * first Refresh lists bank A, and each Refresh or export puts the export paths in the buttons'
 * tooltips.
 */
#include "windows/library/patch_view_window.h"

#include <QEvent>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "library/patch_names.h"

namespace vexlo {

namespace {

// Each byte becomes one character. The length is passed explicitly, so the bytes need no
// terminating zero.
QString Latin1(const Bytes& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

PatchViewWindow::PatchViewWindow(Session& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window), SessionWindow(*this, session), printer_(std::make_unique<QPrinter>()) {
  setObjectName("patch-view");
  setWindowTitle("Patch View");
  CloseOnEscape();

  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("Fo&nt", this, &PatchViewWindow::ChooseFont);
  file->addAction("Print Setup", this, &PatchViewWindow::PrintSetup);
  file->addAction("&Print", this, &PatchViewWindow::Print);
  file->addSeparator();
  // The menu entries pass ask as true, which reaches ExportPatchNames as false; the buttons
  // further down pass the opposite.
  file->addAction("Create Cubase Patchname file", this, [this] { Export(PatchNameFormat::kCubase, true); });
  file->addAction("Create Cakewalk Instrument file", this, [this] { Export(PatchNameFormat::kCakewalk, true); });
  file->addSeparator();
  file->addAction("E&xit", this, &QWidget::close);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* buttons = new QHBoxLayout;
  // Indexed by bank, so kBankCount must not exceed the two captions here.
  const char* bank_captions[] = {"Bank A", "Bank  B"};
  for (int bank = 0; bank < kBankCount; ++bank) {
    auto* button = new QPushButton(bank_captions[bank], central);
    button->setObjectName("BnkM" + QString::number(bank));
    connect(button, &QPushButton::clicked, this, [this, bank] { ListBank(bank); });
    buttons->addWidget(button);
  }
  auto* multis = new QPushButton("Multi Bank", central);
  multis->setObjectName("BnkMlt");
  connect(multis, &QPushButton::clicked, this, &PatchViewWindow::ListMultis);
  buttons->addWidget(multis);
  buttons->addStretch(1);
  cubase_ = new QPushButton("Create Cubase Script", central);
  cubase_->setObjectName("Command1");
  connect(cubase_, &QPushButton::clicked, this, [this] { Export(PatchNameFormat::kCubase, false); });
  cakewalk_ = new QPushButton("Create Cakewalk INS", central);
  cakewalk_->setObjectName("Command2");
  connect(cakewalk_, &QPushButton::clicked, this, [this] { Export(PatchNameFormat::kCakewalk, false); });
  buttons->addWidget(cubase_);
  buttons->addWidget(cakewalk_);
  layout->addLayout(buttons);

  text_ = new QPlainTextEdit(central);
  text_->setObjectName("Text1");
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the buttons rather than typing a tab into the names.
  text_->setTabChangesFocus(true);
  QFont font("Arial");
  font.setPointSizeF(8.25);
  text_->setFont(font);
  // Sized after the font is set, so the metrics are those of the 8.25-point font: wide enough for
  // 60 zeros and tall enough for 30 lines.
  text_->setMinimumSize(text_->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('0'))),
                        30 * text_->fontMetrics().lineSpacing());
  layout->addWidget(text_, 1);
  setCentralWidget(central);
}

PatchViewWindow::~PatchViewWindow() = default;

void PatchViewWindow::Refresh() {
  if (!shown_) {
    // Opened, it lists bank A rather than an empty box.
    shown_ = true;
    ListBank(0);
  }
  ShowPaths();
}

void PatchViewWindow::ShowPaths() {
  Settings& settings = session_.workspace.settings;
  // Each tooltip shows where that format's export goes, as the settings give it now.
  cubase_->setToolTip(QString::fromStdString(ExportPath(settings, PatchNameFormat::kCubase)));
  cakewalk_->setToolTip(QString::fromStdString(ExportPath(settings, PatchNameFormat::kCakewalk)));
}

void PatchViewWindow::ListBank(int bank) {
  // The title uses the same captions as the bank buttons.
  setWindowTitle(QString("Patch View - ") + (bank == 0 ? "Bank A" : "Bank  B"));
  ShowText(BankListing(session_.workspace.sound_banks, bank));
}

void PatchViewWindow::ListMultis() {
  setWindowTitle("Patch View - Multi Bank");
  ShowText(MultiListing(session_.workspace.multi_bank));
}

void PatchViewWindow::ShowText(const Bytes& latin1) {
  // The box breaks lines itself: CR LF would show as two breaks.
  QString text = Latin1(latin1);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text_->setPlainText(text);
}

void PatchViewWindow::Export(PatchNameFormat format, bool ask) {
  const std::optional<Bytes> text =
      ExportPatchNames(format, !ask, session_.workspace, session_.file_dialogs, session_.ports.Input(),
                       session_.ports.Keyboard(), session_.messages);
  // With no text returned, the box keeps its current listing. The tooltips are refreshed either
  // way.
  if (text) ShowText(ShownExportText(*text));
  ShowPaths();
}

void PatchViewWindow::ChooseFont() {
  bool chosen = false;
  // On cancel, chosen stays false and the box keeps its font.
  const QFont font = QFontDialog::getFont(&chosen, text_->font(), this, "Font");
  if (chosen) text_->setFont(font);
}

void PatchViewWindow::PrintSetup() {
  // The dialog edits printer_ in place, so whatever is chosen here is used by the next Print.
  QPrintDialog dialog(printer_.get(), this);
  dialog.setWindowTitle("Print Setup");
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.exec();
}

void PatchViewWindow::Print() {
  QPrintDialog dialog(printer_.get(), this);
  if (dialog.exec() == QDialog::Accepted) PrintOn(*printer_);
}

void PatchViewWindow::PrintOn(QPrinter& printer) const {
  // Only the family, point size and boldness of the box's font reach the printed page.
  QFont font(text_->font().family());
  font.setPointSizeF(text_->font().pointSizeF());
  font.setBold(text_->font().bold());
  // Prints whatever the box holds at that moment, including anything typed into it.
  QTextDocument document(text_->toPlainText());
  document.setDefaultFont(font);
  document.print(&printer);
}

}  // namespace vexlo
