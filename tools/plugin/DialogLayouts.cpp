/*
 * Merges the rows shared by several commands with the rows each command declares, producing the
 * dialog, pop-up, error and caution tables. Each table is built once, on first use, into a
 * function-local static vector and never changes afterwards, so the spans handed out stay valid.
 * Dialog rows are stable-sorted by layout number. Error and caution rows put the shared rows
 * first, then each command's rows in command-list order. Every lookup is a linear scan that
 * returns the first match.
 */
#include "DialogLayouts.h"

#include <algorithm>
#include <vector>

#include "frame/Language.h"
#include "tools/ErrorCodes.h"

namespace {

// The messages of the codes several commands, the helpers or the frame raise.
const ErrorTableRow kSharedErrors[] = {
    {kToolsUserCanceledErr, "<kUserCanceledMsg>"},
    {kToolsUnknownErr, "<kUnknownErrorMsg>"},
    {kToolsMenuItemNotFoundErr, "<kFileNotFoundMsg>"},
    {kNoLanguageFileError, "The language file used by Tessaline is not found."},
    {kImpossibleArtErr, "<kImpossibleArtErrMsg>"},
    {kImpossibleArt2Err, "<kImpossibleArt2ErrMsg>"},
    {kAINoDocumentError, "<kNoDocumentErrMsg>"},
    {kNoPrintableArtError, "<kNoDataError2Msg>"},
    {kInternetConnectError, "<kInternetConnectErrMsg>"},
    {kNotSpecialLayerError, "<kNotSpecialLayerMsg>"},
    {kNotGradientSpecialLayerError, "<kNotGradientSpecialLayerMsg>"},
    {kMultipleArtboardsError, "<kMultipleArtboardErrMsg>"},
    {kInIsolationError, "<kInIsolationErrMsg>"},
};

const CautionTableRow kSharedCautions[] = {
    {kPathNotSelect, "<kPathNotSelectMsg>"},
};

// The rows of one kind of every command, in the order of the command list.
template <class Row>
std::vector<Row> CommandRows(std::span<const Row> (*rowsOf)(const ToolsCommand &))
{
    // Rows are appended in ToolsCommands order; a command whose span is empty adds nothing.
    std::vector<Row> rows;
    for (const ToolsCommand *command : ToolsCommands()) {
        auto own = rowsOf(*command);
        rows.insert(rows.end(), own.begin(), own.end());
    }
    return rows;
}

const std::vector<DialogTableRow> &Dialogs()
{
    static const std::vector<DialogTableRow> dialogs = [] {
        auto rows = CommandRows<DialogTableRow>([](const ToolsCommand &c) { return c.dialogs; });
        // A stable sort keeps rows with equal layout numbers in command order, so FindDialog
        // returns the one declared first.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const DialogTableRow &a, const DialogTableRow &b) { return a.layout < b.layout; });
        return rows;
    }();
    return dialogs;
}

const std::vector<PopupMenuRow> &Popups()
{
    // Pop-ups are left unsorted; when two commands declare the same number, the one earlier in the
    // command list wins in PopupMenu.
    static const std::vector<PopupMenuRow> popups =
        CommandRows<PopupMenuRow>([](const ToolsCommand &c) { return c.popups; });
    return popups;
}

} // namespace

std::span<const DialogTableRow> DialogTable()
{
    // The span views the static vector, which lives and stays unchanged for the rest of the
    // process.
    return Dialogs();
}

const DialogTableRow *FindDialog(DialogID layout)
{
    for (auto &row : Dialogs())
        if (row.layout == layout)
            return &row;
    return nullptr;
}

std::span<const char *const> PopupMenu(std::int32_t menuNumber)
{
    for (auto &row : Popups())
        if (row.number == menuNumber)
            return row.entries;
    // An unknown menu number gives an empty span, which has no entries.
    return {};
}

std::span<const ErrorTableRow> ErrTbl()
{
    static const std::vector<ErrorTableRow> errors = [] {
        // Shared rows go first, so a search from the front meets a shared code's shared message
        // before any command's row for the same code.
        std::vector<ErrorTableRow> rows(std::begin(kSharedErrors), std::end(kSharedErrors));
        auto own = CommandRows<ErrorTableRow>([](const ToolsCommand &c) { return c.errors; });
        rows.insert(rows.end(), own.begin(), own.end());
        return rows;
    }();
    return errors;
}

std::span<const CautionTableRow> CautionMsgTbl()
{
    static const std::vector<CautionTableRow> cautions = [] {
        // Same order as the error table: kPathNotSelect, then each command's own cautions in list
        // order.
        std::vector<CautionTableRow> rows(std::begin(kSharedCautions), std::end(kSharedCautions));
        auto own = CommandRows<CautionTableRow>([](const ToolsCommand &c) { return c.cautions; });
        rows.insert(rows.end(), own.begin(), own.end());
        return rows;
    }();
    return cautions;
}
