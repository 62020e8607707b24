// AI Document View: asked for by the plug-in builds, none of its slots called yet. The struct stays
// incomplete until a plug-in calls it; the host serves the suite as a table without slots.
#pragma once

inline constexpr char kAIDocumentViewSuite[] = "AI Document View Suite";

struct AIDocumentViewSuite;
