// The graphics layer: modes, drawing, text in fonts, saved images and the chart's console.
#pragma once

#include "graphics/coordinates.h"
#include "graphics/drawing.h"
#include "graphics/fonts.h"
#include "graphics/graphics_console.h"
#include "graphics/graphics_state.h"
#include "graphics/images.h"
#include "graphics/modes.h"
#include "graphics/text.h"
