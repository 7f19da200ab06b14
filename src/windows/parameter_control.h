#pragma once

#include <QWidget>

#include "midi/controller_to_slider.h"
#include "session/session.h"
#include "sound/section_table.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QSlider;

namespace vexlo {

class PanelLabel;

// The control of one sound parameter as a section table row describes it: a
// slider with its value panel, a list or a check box. A change by the user
// stores and sends the stored value through the edit path; showing a value
// stores and sends nothing. A slider takes its neutral position on a
// right-button press (on the slider or, as the row says, its panel) and, with
// the focus, is the slider a controller moves unless the row says otherwise.
class ParameterControl : public QWidget, public FocusedSlider {
  Q_OBJECT

 public:
  ParameterControl(const SectionRow& row, Session& session, QWidget* parent = nullptr);
  ~ParameterControl() override;

  const SectionRow& Row() const { return row_; }
  int Parameter() const { return row_.p; }

  // Shows stored value v; nothing is stored or sent.
  void Show(int v);
  // The stored value the control stands for now.
  int Value() const;
  // Takes stored value v as a user's change would: stores, shows and sends it
  // when it differs from what the control shows.
  void Apply(int v);
  // The value panel's text (sliders), to let a window override it.
  void SetPanelText(const QString& text);
  QString PanelText() const;

  QSlider* Slider() const { return slider_; }
  QListWidget* List() const { return list_; }
  QCheckBox* Check() const { return check_; }
  // The label above a slider whose row has a caption.
  QLabel* Caption() const { return caption_; }

  // FocusedSlider
  int Min() const override;
  int Max() const override;
  std::string ToolTip() const override;
  void SetValue(int value) override;

 signals:
  // The user is changing the value to v; nothing is stored or sent yet.
  void Changing(int p, int v);
  // The user changed the value; it is stored and sent.
  void Changed(int p, int v);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UserChanged();
  // The slider to its neutral position, as a user's change.
  void SetNeutral();

  SectionRow row_;
  Session& session_;
  QSlider* slider_ = nullptr;
  PanelLabel* panel_ = nullptr;
  QLabel* caption_ = nullptr;
  QListWidget* list_ = nullptr;
  QCheckBox* check_ = nullptr;
  bool showing_ = false;
};

}  // namespace vexlo
