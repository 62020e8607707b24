// AI Path: the segments of a path art (anchor, in and out handles, corner flag), its closed and
// clip flags, and measures of its outline. Every call takes a path art ('TYP?' otherwise); the clip
// flag calls also take a compound path, whose flag is that of its members.
#pragma once

#include "AITypes.h"

inline constexpr char kAIPathSuite[] = "AI Path Suite";

typedef struct AIPathSuite {
    ASErr (*GetPathSegmentCount)(AIArtHandle path, ASInt16 *count);
    // Grows the path with copies of its last segment (or zero segments) or cuts it short.
    ASErr (*SetPathSegmentCount)(AIArtHandle path, ASInt16 count);
    // count segments from segNumber on. 'IDX?' when the range leaves the path.
    ASErr (*GetPathSegments)(AIArtHandle path, ASInt16 segNumber, ASInt16 count, AIPathSegment *segments);
    // Overwrites count segments from segNumber on; segNumber + count may reach past the end, which
    // grows the path. 'IDX?' when segNumber is past the end.
    ASErr (*SetPathSegments)(AIArtHandle path, ASInt16 segNumber, ASInt16 count, const AIPathSegment *segments);
    // Inserts count segments before segment segNumber (segNumber = count of segments: at the end).
    ASErr (*InsertPathSegments)(AIArtHandle path, ASInt16 segNumber, ASInt16 count, const AIPathSegment *segments);
    ASErr (*DeletePathSegments)(AIArtHandle path, ASInt16 segNumber, ASInt16 count);
    ASErr (*GetPathClosed)(AIArtHandle path, AIBoolean *closed);
    ASErr (*SetPathClosed)(AIArtHandle path, AIBoolean closed);
    // The clip flag of the path's style: the path clips its clip group. A compound path answers
    // its first member's flag and sets every member's.
    ASErr (*GetPathIsClip)(AIArtHandle path, AIBoolean *isClip);
    ASErr (*SetPathIsClip)(AIArtHandle path, AIBoolean isClip);
    // Reverses the order of the segments, swapping each segment's in and out handles.
    ASErr (*ReversePathSegments)(AIArtHandle path);
    // Signed area of the outline flattened as docs/host.md says, always as if closed; positive when
    // the path runs clockwise (y grows upwards).
    ASErr (*GetPathArea)(AIArtHandle path, AIReal *area);
    // Length of the outline flattened to the flatness given (in points); closed paths include
    // the closing segment.
    ASErr (*GetPathLength)(AIArtHandle path, AIReal *length, AIReal flatness);
} AIPathSuite;
