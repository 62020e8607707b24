// ADM Basic Suite version 5: alerts, screen areas, units, the colour chooser, pop-up menus and
// the platform cursor.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMBasicSuite[] = "ADM Basic Suite";
constexpr ASInt32 kADMBasicSuiteVersion = 5;

typedef struct ADMBasicSuite {
    void *empty0_1[2];
    // Shows an error alert with the text (host platform encoding) through the host's user suite.
    void (*ErrorAlert)(const char *text);
    // Shows a message alert with the text, likewise.
    void (*MessageAlert)(const char *text);
    void *empty4;
    // Fills *dimensions with the workspace bounds; true when the point lies inside them.
    ASBoolean (*GetScreenDimensions)(const ADMPoint *point, ADMRect *dimensions);
    void *empty6_12[7];
    // Runs the colour dialog at a point; true when a colour was chosen (then in *outColor).
    ASBoolean (*ChooseColor)(ADMPoint where, const ADMRGBColor *inColor, ADMRGBColor *outColor);
    // Sets the current document's ruler units from actualUnits; returns the host's result.
    ASErr (*SetAppUnits)(ADMUnits appUnits, ADMUnits actualUnits);
    // The current document's ruler units as a units code (the argument is not used).
    ADMUnits (*GetAppUnits)(ADMUnits appUnits);
    void *empty16_22[7];
    // The usable screen area less the workspace insets. Always true.
    ASBoolean (*GetWorkspaceBounds)(ADMRect *bounds);
    // The usable screen area. Always true.
    ASBoolean (*GetPaletteLayoutBounds)(ADMRect *bounds);
    // Makes the bundle cursor with that id the current cursor (layered-output plug-in only).
    void (*SetPlatformCursor)(SPPluginRef pluginRef, ASInt32 cursorID);
    void *empty26_29[4];
    // Creates a pop-up menu list into *menu. Returns 0.
    ASErr (*CreateMenu)(ADMListRef *menu);
    // Pops the menu list up at a point of the dialog and records the chosen entry. Returns 0.
    ASErr (*DisplayMenu)(ADMListRef menu, ADMDialogRef dialog, ADMPoint where);
    // Destroys a pop-up menu list and its menu; any other list is left alone. Returns 0.
    ASErr (*DestroyMenu)(ADMListRef menu);
    void *empty33_34[2];
    // Asks a yes/no question through the host's user suite; true for yes (tools plug-in only).
    ASBoolean (*YesNoAlert)(const char *text);
} ADMBasicSuite;

static_assert(sizeof(ADMBasicSuite) == 36 * sizeof(void *));
