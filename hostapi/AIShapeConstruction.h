// AI Shape Construction: new paths of common shapes. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIShapeConstructionSuite[] = "AI Shape Construction Suite";

typedef struct AIShapeConstructionSuite {
    // Each makes a closed path in the current layer; reversed draws it counter-clockwise.
    ASErr (*NewRect)(AIReal top, AIReal left, AIReal bottom, AIReal right, AIBoolean reversed, AIArtHandle *newArt);
    ASErr (*NewRoundedRect)(AIReal top, AIReal left, AIReal bottom, AIReal right, AIReal horizontalRadius, AIReal verticalRadius, AIBoolean reversed, AIArtHandle *newArt);
    ASErr (*NewOval)(AIReal top, AIReal left, AIReal bottom, AIReal right, AIBoolean reversed, AIArtHandle *newArt);
    ASErr (*NewRegularPolygon)(ASInt32 sides, AIRealPoint center, AIReal radius, AIBoolean reversed, AIArtHandle *newArt);
    ASErr (*NewStar)(ASInt32 points, AIRealPoint center, AIReal outerRadius, AIReal innerRadius, AIBoolean reversed, AIArtHandle *newArt);
} AIShapeConstructionSuite;
