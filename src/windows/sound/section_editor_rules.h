#pragma once

#include "windows/sound/section_editor.h"

class QLabel;

namespace vexlo {

class PanelLabel;

// A wave window: its panel asks for the wavetable chooser, "Env" for the wave envelope.
class WaveEditor : public SectionEditor {
  Q_OBJECT

 public:
  WaveEditor(const SectionTable& table, Session& session, QWidget* parent = nullptr);
};

// The mixer: a red bar warns while clipping overflows and the four levels add up to more than 128.
class MixerEditor : public SectionEditor {
  Q_OBJECT

 public:
  MixerEditor(const SectionTable& table, Session& session, QWidget* parent = nullptr);

  void ParameterChanged(int p, int instrument) override;

 protected:
  void AfterShowing() override;

 private:
  QLabel* overflow_ = nullptr;
};

// The quality window: "Microwave I" sets the four controls as the first instrument had them.
class QualityEditor : public SectionEditor {
  Q_OBJECT

 public:
  QualityEditor(const SectionTable& table, Session& session, QWidget* parent = nullptr);
};

// The voice window: detuning and panning show only for Dual and Unisono.
class VoiceEditor : public SectionEditor {
  Q_OBJECT

 public:
  // The window keeps the size of what it shows, so the hidden frame leaves no gap.
  VoiceEditor(const SectionTable& table, Session& session, QWidget* parent = nullptr);

 protected:
  void AfterShowing() override;
};

}  // namespace vexlo
