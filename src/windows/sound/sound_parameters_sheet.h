#pragma once

#include <array>
#include <initializer_list>
#include <map>

#include <QString>
#include <QWidget>

#include "core/window_id.h"
#include "session/session.h"
#include "windows/session_window.h"

class QGridLayout;
class QListWidgetItem;
class QVBoxLayout;

namespace vexlo {

class EnvelopeThumbnail;
class PanelLabel;
class ParameterControl;
class PopupList;

// The Sound Parameters sheet ("SND"): almost every parameter of the sound
// under edit on one page. A click on a value offers the parameter's values in
// the `Scroller`; check boxes edit at once; both write only through the edit
// path. Headings, caption labels and thumbnails ask for their section's
// editor. Activation shows the sound anew; a change made anywhere shows on
// its one control at once.
class SoundParametersSheet : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "Sound Parameters ";
  static constexpr int kTag = 19;

  explicit SoundParametersSheet(Session& session, QWidget* parent = nullptr);

  // The activation steps: caption, then every refresher in its order.
  void Refresh() override;

  // The value label of parameter p (sp, sv, hS, vs, Clip, Alloc, assig), or null.
  PanelLabel* ValueLabel(int p) const;
  ParameterControl* CheckControl(int p) const;
  PopupList* Scroller() const { return scroller_; }
  // The parameter the `Scroller` offers; -1 before first use.
  int ScrollerTag() const { return scroller_tag_; }
  // The heading of this index (0..19, 92), or null.
  PanelLabel* Heading(int index) const;
  EnvelopeThumbnail* Thumbnail(int heading) const;

  // WorkspaceObserver
  void SoundUnderEditChanged(const StoredSound& stored) override;
  void ParameterChanged(int p, int instrument) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct Value {
    const char* caption;
    int p;
  };
  struct Check {
    int p;
    const char* caption;
    const char* tool_tip;
    const char* name;
  };

  void Build();
  // A heading with its values below, caption beside value; the captions open
  // the window of `captions_open` (-1: the heading's own).
  QGridLayout* AddSection(QVBoxLayout* column, int heading, std::initializer_list<Value> values,
                          std::initializer_list<Check> checks = {}, int captions_open = -1);
  PanelLabel* AddHeading(int index);
  PanelLabel* AddCaption(const QString& text, int heading);
  PanelLabel* AddValueLabel(int p, const QString& name);
  ParameterControl* AddCheck(const Check& check);
  EnvelopeThumbnail* AddThumbnail(int heading, int units_wide, int units_high);
  void BuildWaveEnvelope(QGridLayout* block);
  void BuildFreeEnvelope(QGridLayout* block);
  // Opens the window of a heading, when it exists.
  void OpenSection(int heading);
  void Highlight(PanelLabel* heading);

  // The refreshers, each filling its part from EditSounds of the current instrument.
  void ShowSection(WindowId section);
  void ShowWave1();  // with the wavetable
  void ShowAmpEnvelope();
  void ShowFilterEnvelope();
  void ShowFreeEnvelope();
  void ShowWaveEnvelope();
  // The one control of parameter p, after a change made anywhere.
  void ShowParameter(int p);

  int Stored(int p) const;
  std::string Text(int p, int v) const;
  void ShowValueRange(int first, int last);

  // The values the chooser offers for parameter p, lowest first.
  std::vector<int> Choices(int p) const;
  void OpenScroller(int p);
  void FillScroller(int p);
  // A wheel over p's value moves it through its choices.
  void TurnValue(int p, int notches);
  void Picked(QListWidgetItem* item);

  Workspace& ws_;
  std::map<int, PanelLabel*> values_;
  // Advances of the Latin-1 characters of the value texts, measured as the
  // labels are made (-1 until then).
  std::array<qreal, 256> latin1_advances_;
  std::map<int, ParameterControl*> checks_;
  std::map<int, PanelLabel*> headings_;
  std::map<int, EnvelopeThumbnail*> thumbnails_;  // by heading: 7 filter, 8 amplifier, 9 wave, 15 free
  PanelLabel* wavetable_ = nullptr;                // WavTbl
  PanelLabel* highlighted_ = nullptr;
  PopupList* scroller_ = nullptr;
  int scroller_tag_ = -1;
};

}  // namespace vexlo
