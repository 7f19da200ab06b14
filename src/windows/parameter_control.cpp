/*
 * Builds and runs the control for one section row: the constructor picks, from the row's kind, a
 * slider with its value panel and optional caption, a list, or a check box, and only that widget's
 * pointer is set. Show fills the control with its signals blocked and showing_ set, so nothing
 * reaches UserChanged. A user's edit goes through UserChanged, which emits Changing, hands the
 * value to the session's edit path, updates the moved panel and emits Changed. Controller sliders
 * also serve as the session's FocusedSlider: focus-in registers them and the destructor
 * unregisters.
 */
#include "windows/parameter_control.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "widgets/panel_label.h"
#include "widgets/slider.h"
#include "windows/controller_moves.h"

namespace vexlo {

namespace {

// Minimum height of a vertical slider; a horizontal slider takes half of it as its minimum width.
constexpr int kSliderHeight = 120;
constexpr int kPanelWidth = 46;
// Most list rows shown before a scroll bar is needed.
constexpr int kListRowsShown = 8;

}  // namespace

ParameterControl::ParameterControl(const SectionRow& row, Session& session, QWidget* parent)
    : QWidget(parent), row_(row), session_(session) {
  // Object names carry the parameter number, so parameter 12 gives "control12", "vs12" or "hs12",
  // "sv12", "list12" or "check12".
  setObjectName(QString("control%1").arg(row_.p));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  const QString tip = QString::fromStdString(row_.tool_tip);
  switch (row_.kind) {
    case RowKind::kSlider: {
      if (!row_.caption.empty()) {
        caption_ = new QLabel(QString::fromStdString(row_.caption), this);
        caption_->setAlignment(Qt::AlignCenter);
        layout->addWidget(caption_);
      }
      slider_ = new vexlo::Slider(row_.horizontal ? Qt::Horizontal : Qt::Vertical, this);
      slider_->setObjectName(QString(row_.horizontal ? "hs%1" : "vs%1").arg(row_.p));
      slider_->setRange(row_.min, row_.max);
      slider_->setToolTip(tip);
      if (row_.horizontal) {
        slider_->setMinimumWidth(kSliderHeight / 2);
      } else {
        slider_->setMinimumHeight(kSliderHeight);
      }
      // The filter below registers the slider on focus-in and handles right-button presses on it.
      slider_->installEventFilter(this);
      if (row_.controller_slider) MarkMovedByController(*slider_);
      connect(slider_, &QSlider::valueChanged, this, &ParameterControl::UserChanged);
      panel_ = new PanelLabel(this);
      panel_->setObjectName(QString("sv%1").arg(row_.p));
      panel_->setMinimumWidth(kPanelWidth);
      panel_->setAlignment(Qt::AlignCenter);
      // With neutral_on_panel a right press on the panel sets the neutral position; a right press
      // on the slider is then swallowed and does nothing.
      if (row_.neutral_on_panel) connect(panel_, &PanelLabel::RightPressed, this, &ParameterControl::SetNeutral);
      if (row_.horizontal) {
        layout->addWidget(slider_);
      } else {
        // A vertical slider takes the spare height and is centred across the column.
        layout->addWidget(slider_, 1, Qt::AlignHCenter);
      }
      layout->addWidget(panel_);
      break;
    }
    case RowKind::kList: {
      if (!row_.caption.empty()) layout->addWidget(new QLabel(QString::fromStdString(row_.caption), this));
      list_ = new QListWidget(this);
      list_->setObjectName(QString("list%1").arg(row_.p));
      list_->setToolTip(tip);
      const ParameterTable& tables = session_.workspace.tables;
      // A row with items_from replaces its own items with the table's display list, cut to
      // ParameterMax + 1 entries, and max follows: 20 texts with ParameterMax 15 give 16 items and
      // max 15.
      if (row_.items_from >= 0) {
        const auto& texts = tables.DisplayList(row_.items_from);
        const int count = std::min<int>(static_cast<int>(texts.size()), tables.ParameterMax(row_.items_from) + 1);
        row_.items.assign(texts.begin(), texts.begin() + count);
        row_.max = count - 1;
      }
      for (const std::string& item : row_.items) list_->addItem(QString::fromStdString(item));
      // Wide enough for the widest item plus room for the frame and a scroll bar.
      list_->setMinimumWidth(list_->sizeHintForColumn(0) + 30);
      // A short list shows all its items, a long one a few rows and a scroll bar.
      const int rows = std::min(list_->count(), kListRowsShown);
      // Example: 3 items with a row hint of 16 and a frame width of 1 give 3 * 16 + 2 + 2 = 52
      // pixels.
      list_->setFixedHeight(rows * list_->sizeHintForRow(0) + 2 * list_->frameWidth() + 2);
      // UserChanged ignores the signal's row argument and reads the value back through Value.
      connect(list_, &QListWidget::currentRowChanged, this, &ParameterControl::UserChanged);
      layout->addWidget(list_);
      break;
    }
    case RowKind::kCheck:
      check_ = new QCheckBox(QString::fromStdString(row_.caption), this);
      check_->setObjectName(QString("check%1").arg(row_.p));
      check_->setToolTip(tip);
      connect(check_, &QCheckBox::toggled, this, &ParameterControl::UserChanged);
      layout->addWidget(check_);
      break;
  }
}

ParameterControl::~ParameterControl() {
  // Only clears the registration when it is this control's, so another control's focus is left in
  // place.
  if (session_.slider.Focused() == this) session_.slider.SetFocusedSlider(nullptr);
}

void ParameterControl::Show(int v) {
  // Filling a control is no edit: its signals stay quiet.
  showing_ = true;
  if (slider_ != nullptr) {
    const QSignalBlocker blocker(slider_);
    // The slider holds a position, not the stored value; PositionOf maps one way and Value maps
    // back through ValueOf.
    slider_->setValue(row_.PositionOf(v));
    // The row's panel function gives the text when it has one, otherwise the plain number.
    panel_->setText(QString::fromStdString(row_.panel ? row_.panel(session_.workspace.tables, v) : std::to_string(v)));
  }
  if (list_ != nullptr) {
    const QSignalBlocker blocker(list_);
    // A value outside the list clears the selection instead of leaving the old row marked; Value
    // then returns -1.
    if (v >= 0 && v < list_->count()) {
      list_->setCurrentRow(v);
    } else {
      list_->setCurrentRow(-1);
    }
  }
  if (check_ != nullptr) {
    const QSignalBlocker blocker(check_);
    check_->setChecked(v != 0);
  }
  showing_ = false;
}

int ParameterControl::Value() const {
  // The check box is taken as the control when neither a slider nor a list was built.
  if (slider_ != nullptr) return row_.ValueOf(slider_->value());
  if (list_ != nullptr) return list_->currentRow();
  return check_->isChecked() ? 1 : 0;
}

// Unlike Show, no signal is blocked, so a change reaches UserChanged; Qt emits these signals only
// when the value actually changes, so an equal value stores and sends nothing. A list value out of
// range is ignored.
void ParameterControl::Apply(int v) {
  if (slider_ != nullptr) slider_->setValue(row_.PositionOf(v));
  if (list_ != nullptr && v >= 0 && v < list_->count()) list_->setCurrentRow(v);
  if (check_ != nullptr) check_->setChecked(v != 0);
}

void ParameterControl::SetPanelText(const QString& text) {
  if (panel_ != nullptr) panel_->setText(text);
}

QString ParameterControl::PanelText() const { return panel_ != nullptr ? panel_->text() : QString(); }

void ParameterControl::UserChanged() {
  if (showing_) return;
  // During a workspace refresh sliders and lists stay quiet, and check boxes only when their row
  // asks for it.
  if (session_.workspace.refreshing && (check_ == nullptr || row_.check_quiet_while_refreshing)) return;
  const int v = Value();
  // A list with no current row gives -1, which is neither stored nor sent.
  if (v < 0) return;
  emit Changing(row_.p, v);
  // The notice of the edit path shows the value here and everywhere else.
  session_.edit_path.SendParameter(row_.p, v);
  // After the send, a slider row with a moved_panel function shows that function's text for v in
  // its panel.
  if (slider_ != nullptr && row_.moved_panel) {
    panel_->setText(QString::fromStdString(row_.moved_panel(session_.workspace.tables, v)));
  }
  emit Changed(row_.p, v);
}

void ParameterControl::SetNeutral() {
  // Needs both a neutral value and an enabled slider; the unblocked setValue then runs through
  // UserChanged like any user edit.
  if (row_.neutral && slider_->isEnabled()) slider_->setValue(*row_.neutral);
}

// Lists and check boxes report 0 for both ends of the range.
int ParameterControl::Min() const { return slider_ != nullptr ? slider_->minimum() : 0; }

int ParameterControl::Max() const { return slider_ != nullptr ? slider_->maximum() : 0; }

std::string ParameterControl::ToolTip() const { return row_.tool_tip; }

void ParameterControl::SetValue(int value) {
  // Unblocked, so a controller's move is stored and sent as a user's edit.
  if (slider_ != nullptr) slider_->setValue(value);
}

bool ParameterControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == slider_) {
    // Only controller sliders become the one a controller moves.
    if (event->type() == QEvent::FocusIn && row_.controller_slider) session_.slider.SetFocusedSlider(this);
    // The right press is always consumed, so it never moves the slider itself.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      if (!row_.neutral_on_panel) SetNeutral();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vexlo
