#pragma once
// The splash window shown over the main window at start-up for the splash
// interval (the setting "Splash_TimeInterval"); 0 shows none.
class QWidget;

// A frameless window centred over owner that closes itself after
// intervalMs milliseconds; null when intervalMs is not positive. It belongs
// to owner, so it goes with owner at the latest.
QWidget* ShowSplash(QWidget* owner, int intervalMs);
