/*
 * Builds, once per run, the list of editor windows that can be opened by id. Each entry is an id,
 * a caption and a factory that makes the window's widget for a session. The fixed order is the
 * sound parameters sheet, one entry per section table, one per envelope table, then DADSR,
 * Genetics and Patch View. FindEditorWindow scans this list and returns the first entry with a
 * matching id, or null.
 */
#include "editor/editor_windows.h"

#include <QWidget>

#include "editor/dadsr_window.h"
#include "editor/envelope_editor.h"
#include "editor/filter_editor.h"
#include "editor/fx_editor.h"
#include "editor/lfo_editor.h"
#include "editor/section_editor.h"
#include "editor/section_editor_rules.h"
#include "editor/section_table.h"
#include "editor/sound_parameters_sheet.h"
#include "genetics/ui/genetics_window.h"
#include "library/ui/patch_view_window.h"

namespace vexlo {

namespace {

// The section editors with rules beyond their table get their own class.
std::unique_ptr<SectionEditor> MakeSectionEditor(const SectionTable& section, Session& session) {
  // The ids are compared exactly. Any section id not listed here gets the plain SectionEditor,
  // which works from its table alone. The two LFO sections share one class and differ only in the
  // three integers passed.
  const std::string& id = section.id;
  if (id == "wave-1" || id == "wave-2") return std::make_unique<WaveEditor>(section, session);
  if (id == "mixer") return std::make_unique<MixerEditor>(section, session);
  if (id == "filter-1-2") return std::make_unique<FilterEditor>(section, session);
  if (id == "fx") return std::make_unique<FxEditor>(section, session);
  if (id == "lfo-1") return std::make_unique<LfoEditor>(section, session, 159, 162, 0);
  if (id == "lfo-2") return std::make_unique<LfoEditor>(section, session, 166, 169, 172);
  if (id == "quality") return std::make_unique<QualityEditor>(section, session);
  if (id == "voice") return std::make_unique<VoiceEditor>(section, session);
  return std::make_unique<SectionEditor>(section, session);
}

std::vector<EditorWindow> Build() {
  std::vector<EditorWindow> windows;
  // Listed without the blank that ends the sheet's caption.
  windows.push_back({SoundParametersSheet::kId, "Sound Parameters",
                     [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<SoundParametersSheet>(session);
                     }});
  for (const SectionTable& section : SectionTables()) {
    // The factory captures the table element by reference, so that element must still exist
    // whenever the factory is called, long after this loop ends.
    windows.push_back({section.id, section.caption, [&section](Session& session) -> std::unique_ptr<QWidget> {
                         return MakeSectionEditor(section, session);
                       }});
  }
  for (const EnvelopeTable& envelope : EnvelopeTables()) {
    // Envelope sections take their id and caption from the section table embedded in each envelope
    // table.
    windows.push_back({envelope.section.id, envelope.section.caption,
                       [&envelope](Session& session) -> std::unique_ptr<QWidget> {
                         return std::make_unique<EnvelopeEditor>(envelope, session);
                       }});
  }
  windows.push_back({"dadsr", "DADSR", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<DadsrWindow>(session);
                     }});
  // The librarian's windows.
  windows.push_back({GeneticsWindow::kId, "Genetics", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<GeneticsWindow>(session);
                     }});
  windows.push_back({PatchViewWindow::kId, "Patch View", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<PatchViewWindow>(session);
                     }});
  return windows;
}

}  // namespace

const std::vector<EditorWindow>& EditorWindows() {
  // A function-local static is built on the first call only, and later calls return the same
  // vector. Pointers handed out by FindEditorWindow therefore stay valid for the rest of the run.
  static const std::vector<EditorWindow> windows = Build();
  return windows;
}

const EditorWindow* FindEditorWindow(std::string_view id) {
  for (const EditorWindow& window : EditorWindows()) {
    // Returns the first matching entry; a later entry with a duplicate id could never be found.
    if (window.id == id) return &window;
  }
  return nullptr;
}

}  // namespace vexlo
