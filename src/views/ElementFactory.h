#pragma once

#include "platform/Point.h"

#include <cstdint>
#include <memory>

class CElement;
class IUserInteraction;

// The element of the given kind code between two points, as the add mode sketches and creates it. A kind
// outside the known codes is an internal error that ends the program.
std::unique_ptr<CElement> CreateElement(int16_t kind, CPoint first, CPoint second, IUserInteraction& ui);
