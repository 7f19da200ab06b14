/*
 * Gives the routing windows their shared parts: popup chooser lists, clickable value panels,
 * parameter bars and the Reset All, Restore and Done buttons over one contiguous parameter range.
 * A subclass calls AddChooser before AddPanel, because a panel is sized from and bound to a
 * chooser by index, then AddControl and Buttons. Refresh fixes the instrument shown and paints
 * every value; ParameterChanged and SoundUnderEditChanged repaint only for that instrument. A
 * panel click pops up its chooser, and Choose sends the picked row as the parameter's value
 * through the edit path.
 */
#include "windows/sound/routing_window.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "core/edit_mode.h"
#include "widgets/panel_label.h"
#include "widgets/popup_list.h"
#include "windows/parameter_control.h"
#include "windows/sound/section_restore.h"

namespace vexlo {

namespace {

constexpr int kRefreshMs = 10;

}  // namespace

RoutingWindow::RoutingWindow(Setup setup, Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), setup_(std::move(setup)) {
  setObjectName(QString::fromUtf8(WindowName(setup_.id)));
  setWindowTitle(QString::fromUtf8(WindowCaption(setup_.id)));
  // Single-shot: each Refresh paints at once and once more kRefreshMs later.
  refresh_ = new QTimer(this);
  refresh_->setSingleShot(true);
  refresh_->setInterval(kRefreshMs);
  connect(refresh_, &QTimer::timeout, this, &RoutingWindow::ShowValues);
  std::vector<int> parameters;
  for (int p = setup_.first; p <= setup_.last; ++p) parameters.push_back(p);
  // Values put back by Restore go through the edit path like any other change.
  restore_ = new SectionRestore(*this, session_, std::string(WindowCaption(setup_.id)), parameters, parameters,
                                [this](int p, int v) { session_.edit_path.SendParameter(p, v); });
}

// Reads the instrument fixed by the last Refresh, not the workspace's current one.
int RoutingWindow::Value(int p) const { return session_.workspace.edit_sounds[p][instrument_]; }

PanelLabel* RoutingWindow::Panel(int p) const {
  const auto found = panels_.find(p);
  return found == panels_.end() ? nullptr : found->second;
}

ParameterControl* RoutingWindow::Control(int p) const {
  const auto found = controls_.find(p);
  return found == controls_.end() ? nullptr : found->second;
}

int RoutingWindow::AddChooser(const std::vector<std::string>& entries, int max_value) {
  // For example 32 texts with a parameter maximum of 29 leave 30 entries.
  ChooserList chooser;
  // Entries past the parameter's range are never offered.
  chooser.entries.assign(entries.begin(), entries.begin() + std::min<std::size_t>(entries.size(), max_value + 1));
  chooser.list = new PopupList(this);
  chooser.list->setObjectName(QString("Chooser%1").arg(choosers_.size()));
  for (const std::string& entry : chooser.entries) chooser.list->addItem(QString::fromStdString(entry));
  // The handlers capture this number instead of a reference, since later push_back calls can move
  // the vector's elements.
  const int number = static_cast<int>(choosers_.size());
  connect(chooser.list, &QListWidget::itemClicked, this,
          [this, number](QListWidgetItem* item) { Choose(number, choosers_[number].list->row(item)); });
  connect(chooser.list, &QListWidget::itemActivated, this,
          [this, number](QListWidgetItem* item) { Choose(number, choosers_[number].list->row(item)); });
  choosers_.push_back(std::move(chooser));
  return number;
}

PanelLabel* RoutingWindow::AddPanel(int p, int chooser, std::optional<int> neutral) {
  auto* panel = new PanelLabel(this);
  panel->setObjectName(QString("p%1").arg(p));
  panel->SetClickable(true);
  int width = 0;
  for (const std::string& entry : choosers_[chooser].entries) {
    width = std::max(width, panel->fontMetrics().horizontalAdvance(QString::fromStdString(entry)));
  }
  // The widest entry plus 8 pixels, so the panel keeps its width whatever value it shows.
  panel->SetFixedTextWidth(width + 8);
  connect(panel, &PanelLabel::Clicked, this, [this, p] { OpenChooser(p); });
  if (neutral) {
    // Resets the value to the neutral, hiding the chooser and clearing the panel's mark; with no
    // neutral the right button is not connected here.
    connect(panel, &PanelLabel::RightPressed, this, [this, p, chooser, v = *neutral] {
      choosers_[chooser].list->hide();
      SetPanelColour(p, false);
      session_.edit_path.SendParameter(p, v);
    });
  }
  panels_[p] = panel;
  panel_chooser_[p] = chooser;
  return panel;
}

ParameterControl* RoutingWindow::AddControl(const SectionRow& row) {
  auto* control = new ParameterControl(row, session_, this);
  control->Slider()->setPageStep(5);
  controls_[row.p] = control;
  return control;
}

QLayout* RoutingWindow::Buttons() {
  auto* buttons = new QHBoxLayout;
  auto* reset = new QPushButton("Reset All", this);
  reset->setObjectName("ResetAll");
  reset->setToolTip("Reset all values to 0");
  connect(reset, &QPushButton::clicked, this, &RoutingWindow::ResetAll);
  auto* restore = new QPushButton("Restore", this);
  restore->setObjectName("Restore");
  connect(restore, &QPushButton::clicked, restore_, &SectionRestore::Restore);
  auto* done = new QPushButton("Done", this);
  done->setObjectName("Done");
  connect(done, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*done);
  buttons->addStretch(1);
  buttons->addWidget(reset);
  buttons->addWidget(restore);
  buttons->addWidget(done);
  return buttons;
}

void RoutingWindow::Refresh() {
  const Workspace& ws = session_.workspace;
  instrument_ = ws.current_instrument;
  // For instrument_ 2 in Multi mode with the caption "Modifiers (Inst " the title reads "Modifiers
  // (Inst 3)".
  setWindowTitle(InMultiMode(ws)
                     ? QString::fromStdString(setup_.multi_caption) + QString::number(instrument_ + 1) + ")"
                     : QString::fromUtf8(WindowCaption(setup_.id)));
  restore_->Shows(instrument_);
  ShowValues();
  refresh_->start();
}

void RoutingWindow::ShowValues() {
  for (int p = setup_.first; p <= setup_.last; ++p) ShowValue(p);
}

void RoutingWindow::ShowValue(int p) {
  const int v = Value(p);
  if (PanelLabel* panel = Panel(p)) {
    const std::vector<std::string>& entries = choosers_[panel_chooser_.at(p)].entries;
    // Values outside the chooser's entries, including those cut off by AddChooser, show as plain
    // numbers.
    panel->setText(v >= 0 && v < static_cast<int>(entries.size()) ? QString::fromStdString(entries[v])
                                                                 : QString::number(v));
  }
  if (ParameterControl* control = Control(p)) control->Show(v);
  // Runs for every parameter in the range, with or without a widget, so subclasses can react to
  // any of them.
  AfterShowing(p);
}

void RoutingWindow::OpenChooser(int p) {
  // Only one chooser is open at a time; target stays set afterwards, since a list is shared by all
  // its panels.
  for (ChooserList& chooser : choosers_) chooser.list->hide();
  ChooserList& chooser = choosers_[panel_chooser_.at(p)];
  chooser.target = p;
  {
    // Blocked so selecting the current value is not taken as a choice; a value outside the list
    // clears the selection.
    const QSignalBlocker blocker(chooser.list);
    const int v = Value(p);
    chooser.list->setCurrentRow(v >= 0 && v < chooser.list->count() ? v : -1);
  }
  PanelLabel* panel = panels_.at(p);
  chooser.list->PopUp(panel->mapToGlobal(QPoint(0, 0)));
}

void RoutingWindow::Choose(int number, int index) {
  ChooserList& chooser = choosers_[number];
  // Nothing is sent until some panel has set this list's target, nor for an item without a row.
  if (chooser.target < 0 || index < 0) return;
  const int p = chooser.target;
  chooser.list->hide();
  // Every mark is cleared first, so at most one panel is blue.
  for (const auto& [q, panel] : panels_) SetPanelColour(q, false);
  SetPanelColour(p, mark_chosen_);
  session_.edit_path.SendParameter(p, index);
}

void RoutingWindow::SetPanelColour(int p, bool chosen) {
  panels_.at(p)->setStyleSheet(chosen ? "color: blue;" : QString());
}

void RoutingWindow::ResetAll() {
  // The group lives until the function returns, so all the resets become one history step.
  const EditPath::Group step = session_.edit_path.BeginGroup("Reset All " + std::string(WindowCaption(setup_.id)));
  for (int p = setup_.first; p <= setup_.last; ++p) session_.edit_path.SendParameter(p, ResetValue(p));
}

void RoutingWindow::ParameterChanged(int p, int instrument) {
  // Parameters outside the window's range and notices for other instruments are ignored.
  if (p < setup_.first || p > setup_.last || instrument != instrument_) return;
  ShowValue(p);
}

void RoutingWindow::SoundUnderEditChanged(const StoredSound& shown) {
  if (shown.instrument != instrument_) return;
  restore_->Shows(instrument_);
  ShowValues();
}

void RoutingWindow::mousePressEvent(QMouseEvent* event) {
  // A right press on the background goes to the restore helper, with a callback that opens the
  // instrument switch at the same screen point.
  if (event->button() == Qt::RightButton) {
    const QPoint global = event->globalPosition().toPoint();
    restore_->BackgroundPressed(global,
                                [this, global] { session_.windows.InstrumentSwitch(*this, setup_.tag, global); });
  }
  QWidget::mousePressEvent(event);
}

}  // namespace vexlo
