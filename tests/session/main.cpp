#include <gtest/gtest.h>

#include <QCoreApplication>

// The session posts what arrives on the MIDI threads to this thread's event loop.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
