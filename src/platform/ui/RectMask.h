#pragma once
// Limits the drawing and the hits of everything below its element to the element's rect (the
// viewport of a scroll view). It needs no graphic of its own.
#include "platform/core/Component.h"

class RectMask : public ComponentBase<RectMask> {};
