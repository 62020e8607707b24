// AI Assertion: asked for by the plug-in builds, none of its slots called yet. The struct stays
// incomplete until a plug-in calls it; the host serves the suite as a table without slots.
#pragma once

inline constexpr char kAIAssertionSuite[] = "AI Assertion Suite";

struct AIAssertionSuite;
