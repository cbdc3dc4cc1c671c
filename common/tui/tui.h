// The text user interface's screen, keyboard and disk services in one include.
#pragma once

#include "common/tui/colour.h"
#include "common/tui/frame.h"
#include "common/tui/keyboard.h"
#include "common/tui/screen.h"
#include "common/tui/screen_rect.h"
#include "common/tui/system_services.h"
