// The plug-in's tables as the command list builds them: every command's rows reach the table of
// their kind, where the look-ups find them, and no two rows of a table, of one command or of two,
// share the key a look-up goes by (the first would hide the other).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tools/plugin/Commands.h"
#include "tools/plugin/DialogLayouts.h"
#include "tools/plugin/Launcher.h"

namespace {

TEST(CommandTable, EveryCommandsRowsAreFoundInTheTablesOfTheirKind)
{
    for (const ToolsCommand *command : ToolsCommands()) {
        SCOPED_TRACE(command->textTag);
        EXPECT_NE(command->itemName, nullptr);
        EXPECT_NE(command->run, nullptr);
        // Each dialog row of a command must be found again by its layout number, carrying the same
        // items and name; if another command's row shared the layout, the look-up could return
        // that row instead and fail here.
        for (const DialogTableRow &dialog : command->dialogs) {
            const DialogTableRow *found = FindDialog(dialog.layout);
            ASSERT_NE(found, nullptr) << "layout " << dialog.layout;
            EXPECT_EQ(found->items, dialog.items) << "layout " << dialog.layout;
            EXPECT_STREQ(found->name, dialog.name);
        }
        // Comparing data() pointers requires the look-up to return this command's own entry
        // storage, not a separate list that merely has the same texts.
        for (const PopupMenuRow &popup : command->popups)
            EXPECT_EQ(PopupMenu(popup.number).data(), popup.entries.data()) << "pop-up " << popup.number;
        // Exactly one error row must match both code and message: zero means the command's row
        // never reached the table, and two means it was added twice.
        for (const ErrorTableRow &error : command->errors) {
            int found = 0;
            for (const ErrorTableRow &row : ErrTbl())
                found += row.code == error.code && row.message == error.message;
            EXPECT_EQ(found, 1) << "code " << error.code;
        }
        for (const CautionTableRow &caution : command->cautions) {
            int found = 0;
            for (const CautionTableRow &row : CautionMsgTbl())
                found += row.id == caution.id && row.message == caution.message;
            EXPECT_EQ(found, 1) << "caution " << caution.id;
        }
        // A button number of 0 means the command has no launcher button. Otherwise the button must
        // map back to this command, and exactly one launcher action must pair that number with the
        // command's action name, compared as text.
        if (const int number = command->button.buttonNumber; number != 0) {
            EXPECT_EQ(CommandOfButton(number), command) << "button " << number;
            int found = 0;
            for (const LauncherAction &action : LauncherActions())
                found += action.buttonNumber == number && std::strcmp(action.action, command->button.action) == 0;
            EXPECT_EQ(found, 1) << "button " << number;
        }
    }
}

// An empty key list fails, because a table that built no rows would otherwise pass the duplicate
// check. insert() reports a repeat, so keys {"3","5","3"} fail once, at the second "3".
void ExpectEachOnce(const char *table, const std::vector<std::string> &keys)
{
    EXPECT_FALSE(keys.empty()) << table;
    std::set<std::string> seen;
    for (const std::string &key : keys)
        EXPECT_TRUE(seen.insert(key).second) << table << ": " << key << " twice";
}

TEST(CommandTable, NoTwoRowsOfATableShareTheKeyItIsLookedUpBy)
{
    std::vector<std::string> commands, dialogs, popups, errors, cautions, buttons, actions, toolTips;
    for (const ToolsCommand *command : ToolsCommands()) {
        // Commands are keyed by their address, so the same command object listed twice in the
        // command list produces a repeated key.
        commands.push_back(std::to_string(reinterpret_cast<std::uintptr_t>(command)));
        // Pop-up numbers are gathered across all commands, so two commands that use the same
        // number collide here.
        for (const PopupMenuRow &row : command->popups)
            popups.push_back(std::to_string(row.number));
    }
    for (const DialogTableRow &row : DialogTable())
        dialogs.push_back(std::to_string(row.layout));
    for (const ErrorTableRow &row : ErrTbl())
        errors.push_back(std::to_string(row.code));
    for (const CautionTableRow &row : CautionMsgTbl())
        cautions.push_back(std::to_string(row.id));
    // Button numbers, action names and tool tip properties are each checked for repeats in their
    // own list.
    for (const LauncherAction &action : LauncherActions()) {
        buttons.push_back(std::to_string(action.buttonNumber));
        actions.push_back(action.action);
        toolTips.push_back(action.toolTipProperty);
    }
    ExpectEachOnce("commands", commands);
    ExpectEachOnce("dialog layouts", dialogs);
    ExpectEachOnce("pop-up menus", popups);
    ExpectEachOnce("error codes", errors);
    ExpectEachOnce("cautions", cautions);
    ExpectEachOnce("launcher button numbers", buttons);
    ExpectEachOnce("launcher button names", actions);
    ExpectEachOnce("launcher tool tip properties", toolTips);
}

} // namespace
