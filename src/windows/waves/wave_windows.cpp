/*
 * Registers the four wave windows in the editor window list. Each entry pairs a window id and a
 * menu title with a factory that builds the window for a session. The Receive and Transmit entries
 * build the same WaveTransferWindow class and differ only in the Direction they pass.
 */
#include "windows/waves/wave_windows.h"

#include <QWidget>

#include "windows/waves/wave_editor_window.h"
#include "windows/waves/wave_transfer_window.h"
#include "windows/waves/wavetable_window.h"

namespace vexlo {

void AddWaveWindows(std::vector<EditorWindow>& windows) {
  using Direction = WaveTransferWindow::Direction;
  windows.push_back({WaveEditorWindow::kId, "Wave/Wavetable Editor", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<WaveEditorWindow>(session);
                     }});
  windows.push_back({WavetableWindow::kId, "WaveTable", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<WavetableWindow>(session);
                     }});
  windows.push_back({WaveTransferWindow::kReceiveId, "Receive", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<WaveTransferWindow>(Direction::kReceive, session);
                     }});
  windows.push_back({WaveTransferWindow::kTransmitId, "Transmit", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<WaveTransferWindow>(Direction::kTransmit, session);
                     }});
}

}  // namespace vexlo
