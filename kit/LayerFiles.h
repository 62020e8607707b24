// What the outputs that write one file per layer share, in both plug-ins: the time tag of a run,
// the chosen path without its extension, the default file name, the layers' five states saved
// and put back around the run, the document's file format by name and the host's EPS write.
// Helpers that call the host raise a failing call to the caller's protected block.
#pragma once

#include <cstdint>
#include <string>

#include "hostapi/AITypes.h"

// The environment variable that fixes the time of day the file names carry ("HHMMSS"), so that a
// run's names can be known in advance (tests, reproducible runs). Unset: the local time.
inline constexpr const char *kFixedTimeVariable = "TSL_FIXED_TIME";

inline constexpr const char *kEpsExtension = ".eps";

// The host's save dialog with the prompt (platform encoding), the filter ("eps;pdf", or none), the
// default name and the start file or folder (platform encoding). True when a file was chosen: its
// full path in the composed Unicode form and the platform encoding is in *path. False when the
// user cancelled; a dialog that failed, and a path the platform encoding cannot hold (Cyrillic
// under a Western host), are raised: that is a failure the user is told of, not a cancel.
bool AskPathToWrite(const char *prompt, const char *filter, const char *defaultName, const char *start,
                    std::string *path);

// The local time of day (or the fixed one, see kFixedTimeVariable).
void GetCurrentDateTime(std::int16_t *hour, std::int16_t *minute, std::int16_t *second);
// The time of day as "HHMMSS".
std::string TimeTag();

// What the names of a run's files carry after the chosen name: the run's layer count (two digits)
// and its time tag ("_Tsl_LAYER_04_140509").
std::string LayerRunTag(int layerCount, const std::string &timeTag);
// What a file of one layer adds to the chosen name: the run's tag, the layer's position in the
// print order (two digits) and its ink code ("_Tsl_LAYER_04_140509_02_05").
std::string LayerFileSuffix(int layerCount, const std::string &timeTag, int position, const std::string &inkCode);

// A text in the platform encoding (a chosen path) in UTF-8, as the host takes paths. Raises the
// conversion's failure.
std::string PlatformToUtf8(const std::string &platform);

// The chosen path without its extension: a dot among the last five characters, after the last
// "/" and not at index 0, ends the name; otherwise the path stays whole.
std::string BaseNameOfPath(const std::string &path);

// The document's file name as the host shows it, without its extension: the host's own
// ".tdoc.json" counts as one extension, any other name loses a last "." and what follows it
// (not a leading one). Raises the host's failure.
std::string DocumentNameWithoutExtension();

// The document's file name without its extension, followed by ".eps".
std::string DefaultEpsFileName();

// Makes the host file format of that name the document's format and tells whether there is one;
// without it the format stays as it was.
bool SetDocumentFileFormat(const char *formatName);

// A new untitled layer above all layers holding the unpainted rectangle of the bounds, so that
// every file written while it exists has at least that bounding box.
void AddBoundsLayer(const AIRealRect &bounds);

// Writes the document as EPS to exactly the path (platform encoding), without asking.
void WriteEps(const std::string &path);

// The visible, preview, editable, printed and template states of every layer, held in a block
// of the host's block suite for one run.
class LayerAttributes {
public:
    LayerAttributes() = default;
    LayerAttributes(const LayerAttributes &) = delete;
    LayerAttributes &operator=(const LayerAttributes &) = delete;
    ~LayerAttributes();

    // Reads the states of every layer of the document, from the bottom layer up.
    void Save();
    // Writes them back to the layers at the same indices; failures are ignored, so a layer that
    // cannot be set keeps what the undo gave it.
    void Restore() const;

private:
    struct Record {
        AIBoolean visible, preview, editable, printed, isTemplate;
    };
    static_assert(sizeof(Record) == 5);
    ASInt32 count_ = 0;
    Record *records_ = nullptr;
};
