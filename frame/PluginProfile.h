// What the frame and the dialog layer need to know of the plug-in they are built into: its
// profile. Each plug-in defines one constant `PluginProfile kProfile` in a header of its own;
// frame/Profile.h brings in the one of the plug-in being built.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Hooks.h"
#include "hostapi/ImportTables.h"

// How the plug-in asks the host for its suites at the first message.
enum class SuiteAcquisition {
    // A suite the host lacks at the asked version is taken at the previous one, which the row
    // then keeps; a suite it lacks at both stays empty and is no failure.
    OlderVersionFallback,
    // The first suite the host refuses ends the acquisition with the host's code; only the
    // suites acquired are released.
    AllRequired,
};

// Which codes a message's handling returns that the frame reports.
enum class ErrorReporting {
    AllButSuiteNotFound, // every code but kNoErr and kSPSuiteNotFoundError
    FromCodeTwo,         // codes 2 and above
};

// The languages whose names differ between plug-ins.
struct LanguageTableVariant {
    const char *simplifiedChineseName;    // the section name of Simplified Chinese
    const char *traditionalChineseName;   // the section name of Traditional Chinese
};

// How the dialog layer behaves where the plug-ins' dialog layers differ.
struct DialogVariant {
    bool offersYesNoAlert;           // the basic suite's yes/no alert slot is filled
    bool setsPlatformCursor;         // the basic suite's platform-cursor slot is filled
    bool bitmapPicturePushButtons;   // picture push buttons are bitmap buttons (else borderless buttons)
    bool rightAlignedSpinEdits;      // spin edits show their text right-aligned
    bool spinEditsCommitOnKey;       // Tab or Return commits a spin edit's typed text at once (else the
                                     // typed text waits for the commit)
    bool richTextMultiLineStatics;   // read-only multi-line statics are rich-text controls
    bool colouredMultiLineStatics;   // a disabled multi-line static's text takes the appearance's colours
    bool justifiesStaticTexts;       // static texts take the justification the layout leaves in the globals
    bool combosShrinkTheirFont;      // a combo box too narrow for its texts takes a smaller font
    bool cursorHotSpotsFromTable;    // bundle cursors take their hot spots from the cursor table (else 0, 0)
    bool modelessDialogsInKeptLocale; // modeless dialogs are built in the locale kept at start-up, as modal ones
    bool modalDialogsDeletedAtOnce;  // a modal dialog is deleted when it ends, so its items are gone on return
};

// How the plug-in's layout builder (dialog/MakeDialog) differs from the other plug-in's.
struct LayoutBuilderVariant {
    std::int32_t unknownLayoutCode;   // the code a layout number without a table raises
    bool sizedFromTable;              // the dialog takes its size from its table row and is centred on the
                                      // workspace (else it keeps the size its init procedure gave it, scaled)
    bool picturesInEveryState;        // picture items show the row's picture also selected and disabled
    bool narrowsToText;               // texts, check boxes and radio buttons narrow to their text unless the
                                      // row keeps its width
    std::int32_t widePushButtonItem;  // the push button whose text needs 40 pixels of room beside it, not 20
                                      // (-1: none)
};

struct PluginProfile {
    const char *name;                  // the name the plug-in gives itself at start-up
    PluginHooks hooks;                 // the plug-in's handling of the host's messages
    const DialogLayerEntry *dialogLayer; // the dialog layer's suite lookup and exit, as the plug-in hands it
    const char *globalsTag;            // the debug tag of the globals block
    std::int32_t startupOptions;       // the plug-in options it sets for itself at start-up; 0: none set
    ImportTable imports;               // the suites it asks the host for, per host version
    SuiteAcquisition acquisition;
    ErrorReporting errorReporting;
    bool freesLanguageTableAtShutdown; // shut-down disposes of the language table's block
    bool exitsToolkitAtShutdown;       // shut-down tells the toolkit's application object to exit
    bool wideLanguageCount;            // the globals' language count is 64 bits wide (else 32)
    bool keepsHostDetails;             // the globals keep the host's minor version and the system kind
    bool keepsOnlineInfoChoice;        // the globals keep the about box's online-information choice and
                                       // whether the information client starts hidden
    std::size_t languageMessageSize;   // a language table message's buffer, terminator included
    LanguageTableVariant languages;
    std::span<const int> darkAppearanceHostVersions; // the builds that follow the system's dark appearance
    std::span<const int> integerPngResolutionHostVersions; // the builds whose PNG export settings keep the
                                                           // resolution as an integer (the others as a real)
    DialogVariant dialogs;
    LayoutBuilderVariant layouts;

    // Whether the plug-in's build for this host version follows the system's dark appearance (and
    // uses the dark pictures); the others always draw as in the light appearance.
    constexpr bool FollowsDarkAppearance(int hostVersion) const
    {
        return std::ranges::find(darkAppearanceHostVersions, hostVersion) != darkAppearanceHostVersions.end();
    }
    constexpr bool StoresPngResolutionAsInteger(int hostVersion) const
    {
        return std::ranges::find(integerPngResolutionHostVersions, hostVersion) != integerPngResolutionHostVersions.end();
    }
    // Whether the plug-in has a build for this host version.
    constexpr bool BuildsFor(int hostVersion) const { return VersionColumn(imports.hostVersions, hostVersion) >= 0; }
};
