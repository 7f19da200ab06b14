#include "widgets/knob.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "ui/turn_wheel.h"

namespace vexlo::test {
namespace {

void SendMouse(Knob& knob, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(at), knob.mapToGlobal(QPointF(at)), button, held, modifiers);
  QApplication::sendEvent(&knob, &event);
}

struct KnobFixture {
  KnobFixture() {
    knob.setRange(0, 127);
    knob.setValue(64);
    knob.resize(knob.sizeHint());
    knob.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&knob));
  }
  Knob knob;
};

TEST(Knob, DragsUpAndDownOverTheWholeRangeAndReportsEveryStep) {
  KnobFixture fx;
  QSignalSpy changes(&fx.knob, &QAbstractSlider::valueChanged);
  const QPoint start(20, 100);
  SendMouse(fx.knob, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(fx.knob.isSliderDown());
  EXPECT_TRUE(fx.knob.hasFocus());
  // Up turns it up: half the drag span is half the range.
  SendMouse(fx.knob, QEvent::MouseMove, start - QPoint(0, Knob::kDragSpan / 4), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(fx.knob.value(), 64 + 32);  // 127/4 = 31.75
  SendMouse(fx.knob, QEvent::MouseMove, start - QPoint(0, Knob::kDragSpan), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(fx.knob.value(), 127);  // held at the end
  SendMouse(fx.knob, QEvent::MouseMove, start + QPoint(0, Knob::kDragSpan), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(fx.knob.value(), 0);
  // With Shift the same way moves a quarter as far.
  SendMouse(fx.knob, QEvent::MouseMove, start - QPoint(0, Knob::kDragSpan / 4), Qt::NoButton, Qt::LeftButton,
            Qt::ShiftModifier);
  EXPECT_EQ(fx.knob.value(), 64 + 8);
  SendMouse(fx.knob, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(fx.knob.isSliderDown());
  EXPECT_EQ(changes.count(), 4);
  // A move without the button held turns nothing.
  SendMouse(fx.knob, QEvent::MouseMove, start - QPoint(0, 50), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(fx.knob.value(), 72);
}

TEST(Knob, TakesTheSliderKeysAndOneStepAWheelNotch) {
  KnobFixture fx;
  fx.knob.setFocus();
  const struct {
    Qt::Key key;
    int expected;
  } keys[] = {{Qt::Key_Up, 65},        {Qt::Key_Right, 66}, {Qt::Key_Down, 65}, {Qt::Key_Left, 64},
              {Qt::Key_PageUp, 72},    {Qt::Key_PageDown, 64}, {Qt::Key_End, 127}, {Qt::Key_Up, 127},
              {Qt::Key_Home, 0},       {Qt::Key_Down, 0}};
  for (const auto& k : keys) {
    QTest::keyClick(&fx.knob, k.key);
    EXPECT_EQ(fx.knob.value(), k.expected) << k.key;
  }
  TurnWheel(fx.knob, 120);
  EXPECT_EQ(fx.knob.value(), 1);
  TurnWheel(fx.knob, 240);
  EXPECT_EQ(fx.knob.value(), 3);
  // Half notches of a fine wheel add up.
  TurnWheel(fx.knob, 60);
  EXPECT_EQ(fx.knob.value(), 3);
  TurnWheel(fx.knob, 60);
  EXPECT_EQ(fx.knob.value(), 4);
  TurnWheel(fx.knob, -120);
  EXPECT_EQ(fx.knob.value(), 3);

  // A knob of four positions goes one position a notch.
  fx.knob.setRange(5, 8);
  fx.knob.setValue(5);
  TurnWheel(fx.knob, 120);
  EXPECT_EQ(fx.knob.value(), 6);
}

TEST(Knob, RightPressReportsAndLeavesTheValue) {
  KnobFixture fx;
  QSignalSpy right(&fx.knob, &Knob::RightPressed);
  QSignalSpy changes(&fx.knob, &QAbstractSlider::valueChanged);
  QTest::mouseClick(&fx.knob, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
  EXPECT_EQ(right.count(), 1);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(fx.knob.value(), 64);
}

TEST(Knob, ShowsItsValueTextAndCaption) {
  KnobFixture fx;
  EXPECT_EQ(fx.knob.ValueText(), "64");
  fx.knob.SetValueText([](int v) { return QString("%1'").arg(v - 64); });
  fx.knob.setValue(76);
  EXPECT_EQ(fx.knob.ValueText(), "12'");
  // A caption makes room for itself under the dial.
  const QSize bare = fx.knob.sizeHint();
  fx.knob.SetCaption("A rather long caption");
  EXPECT_GT(fx.knob.sizeHint().height(), bare.height());
  EXPECT_GE(fx.knob.sizeHint().width(), fx.knob.fontMetrics().horizontalAdvance("A rather long caption"));
}

// The dials share their pictures, which must still follow each knob's own
// look: the focus ring comes and goes with the focus of that knob alone.
TEST(Knob, TheFocusRingFollowsEachKnobThoughTheDialsShareTheirPicture) {
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* focused = new Knob;
  auto* other = new Knob;
  layout->addWidget(focused);
  layout->addWidget(other);
  for (Knob* knob : {focused, other}) {
    knob->setValue(64);
    knob->setFixedSize(knob->sizeHint());
  }
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  const QImage plain = focused->grab().toImage();
  const QImage ringed = other->grab().toImage();
  EXPECT_NE(plain, ringed);

  // The focus moved: each knob now looks exactly as the other did.
  focused->setFocus();
  ASSERT_TRUE(focused->hasFocus());
  EXPECT_EQ(focused->grab().toImage(), ringed);
  EXPECT_EQ(other->grab().toImage(), plain);
}

// A knob keeps its last picture for the next painting: whatever changes its
// look draws it anew, and changed back it looks as before.
TEST(Knob, EveryChangeOfItsLookIsPaintedThoughItKeepsItsPicture) {
  KnobFixture fx;
  // Without the focus, which disabling would take away.
  fx.knob.clearFocus();
  const QImage resting = fx.knob.grab().toImage();
  EXPECT_EQ(fx.knob.grab().toImage(), resting);
  const struct {
    const char* what;
    std::function<void(Knob&)> change;
    std::function<void(Knob&)> back;
  } cases[] = {
      {"value", [](Knob& k) { k.setValue(100); }, [](Knob& k) { k.setValue(64); }},
      {"range", [](Knob& k) { k.setMaximum(200); }, [](Knob& k) { k.setMaximum(127); }},
      {"enabled", [](Knob& k) { k.setEnabled(false); }, [](Knob& k) { k.setEnabled(true); }},
      {"colour", [](Knob& k) { k.SetColour(Qt::blue); }, [](Knob& k) { k.SetColour(QColor(255, 160, 40)); }},
      {"value text", [](Knob& k) { k.SetValueText([](int v) { return QString("%1'").arg(v - 64); }); },
       [](Knob& k) { k.SetValueText({}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(fx.knob);
    EXPECT_NE(fx.knob.grab().toImage(), resting);
    c.back(fx.knob);
    EXPECT_EQ(fx.knob.grab().toImage(), resting);
  }
}

}  // namespace
}  // namespace vexlo::test
