#pragma once

#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "midi/edit_path.h"
#include "midi/ports/recording_output.h"
#include "support/manual_timer.h"
#include "waves/wave_editor_model.h"
#include "waves/wave_library.h"

namespace vexlo::test {

// The Wave/Wavetable Editor's model over a workspace of its own, sending to a
// port that keeps what it sent.
struct WaveEditorParts {
  Workspace workspace;
  RecordingOutput output;
  WorkspaceObserver observer;
  ManualTimer timer;
  EditPath edit_path{workspace, output, observer, timer};
  WaveLibrary waves{workspace, output, timer};
  WaveEditorModel editor{workspace, edit_path, waves};
};

}  // namespace vexlo::test
