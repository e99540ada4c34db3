// Everything one run carries from its start to its end. A run creates one,
// so two runs in one process share nothing.
#pragma once

#include "config/store.h"
#include "layout/layout_state.h"

namespace orvex {

struct RunState {
  ConfigStore store;       // the loaded format.ini
  LayoutState layout;      // the style's tab text and the justification side
  bool terminate = false;  // the run ends without the final pause
  bool popup = false;      // the finished file is opened
};

}  // namespace orvex
