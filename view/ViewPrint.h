#pragma once
// The print commands of the drawing view and the state of a print job; the
// view's printing itself is declared with the view (view/KorvalineView.h).
#include "platform/Types.h"

constexpr UINT kPrintSetupCommand = 57606;
constexpr UINT kPrintCommand = 57607;
constexpr UINT kPrintDirectCommand = 57608;
constexpr UINT kPrintPreviewCommand = 57609;

// The zoom of the running print job, 0 when none.
extern double s_printZoom;
// Between a job's preparation and its restoration.
bool IsPrintJobRunning();
