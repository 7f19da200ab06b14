/*
 * Filters the application's key events and turns them into the key player's presses and releases.
 * PlayKeyOf maps an event to a play key; KeyDown hands new presses to the player and records note
 * keys in down_; KeyUp holds back a note key's release for kRepeatPairWaitMs so that a press with
 * the same timestamp can cancel it. The timer, the next press or the next release ends a held-back
 * release through EndPendingRelease, and losing the active state releases everything.
 */
#include "windows/play/computer_keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

#include "widgets/typed_characters.h"

namespace vexlo {

namespace {

// Long enough for the press of a repeat pair to be read from the display.
constexpr int kRepeatPairWaitMs = 15;

bool PlaysFor(const QObject* target, const QKeyEvent& event) {
  const auto* widget = qobject_cast<const QWidget*>(target);
  // Targets that are not widgets, that take the typed character, or whose window is a modal dialog
  // do not play.
  if (widget == nullptr || TakesTypedCharacter(target, event)) return false;
  const QWidget* window = widget->window();
  return !(qobject_cast<const QDialog*>(window) && window->isModal());
}

}  // namespace

ComputerKeyboard::ComputerKeyboard(KeyPlayer& player, QObject* parent) : QObject(parent), player_(player) {
  release_wait_.setSingleShot(true);
  release_wait_.setInterval(kRepeatPairWaitMs);
  connect(&release_wait_, &QTimer::timeout, this, &ComputerKeyboard::EndPendingRelease);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) ProgramDeactivated();
  });
}

int ComputerKeyboard::PlayKeyOf(const QKeyEvent& event) {
  // The keypad flag is not a modifier here; any other modifier makes the event no play key.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier) return kPlayKeyNone;
  const int key = event.key();
  // On the keypad only minus and plus play; its other keys give no play key.
  if (event.modifiers() & Qt::KeypadModifier) {
    if (key == Qt::Key_Minus) return kPlayKeyPadMinus;
    if (key == Qt::Key_Plus) return kPlayKeyPadPlus;
    return kPlayKeyNone;
  }
  switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Comma:
    case Qt::Key_Period: return key;
    // Letters, Space, comma and period return their Qt key code as the play key.
    default: return key >= Qt::Key_A && key <= Qt::Key_Z ? key : kPlayKeyNone;
  }
}

bool ComputerKeyboard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto& key_event = *static_cast<QKeyEvent*>(event);
    if (PlaysFor(watched, key_event)) return type == QEvent::KeyPress ? KeyDown(key_event) : KeyUp(key_event);
  }
  return QObject::eventFilter(watched, event);
}

bool ComputerKeyboard::KeyDown(const QKeyEvent& event) {
  const int key = PlayKeyOf(event);
  if (key == kPlayKeyNone) return false;
  if (key == pending_key_ && event.timestamp() == pending_timestamp_) {
    // The second half of a repeat pair: the key never went up.
    release_wait_.stop();
    pending_key_ = kPlayKeyNone;
    return true;
  }
  // Any other press first completes the held-back release, so the player gets the release before
  // the new press.
  EndPendingRelease();
  // Only note keys are tracked for their release; other keys go to the player on their press
  // alone.
  if (KeyPlayer::NoteKeyOffset(key) >= 0) down_.insert(key);
  return player_.KeyPlayDown(key);
}

bool ComputerKeyboard::KeyUp(const QKeyEvent& event) {
  const int key = PlayKeyOf(event);
  // Releases of keys that are not note keys pass through to their target.
  if (KeyPlayer::NoteKeyOffset(key) < 0) return false;
  // The release of a press the player never saw is swallowed with it.
  if (event.isAutoRepeat() || !down_.contains(key)) return true;
  // Only one release waits at a time; an earlier one is completed first.
  EndPendingRelease();
  pending_key_ = key;
  pending_timestamp_ = event.timestamp();
  release_wait_.start();
  return true;
}

void ComputerKeyboard::EndPendingRelease() {
  release_wait_.stop();
  if (pending_key_ == kPlayKeyNone) return;
  const int key = pending_key_;
  pending_key_ = kPlayKeyNone;
  down_.erase(key);
  player_.KeyPlayUp(key);
}

void ComputerKeyboard::ProgramDeactivated() {
  EndPendingRelease();
  // The held-back release is sent first, then every tracked key is forgotten and the player
  // releases all it holds.
  down_.clear();
  player_.ReleaseHeldKeys();
}

}  // namespace vexlo
